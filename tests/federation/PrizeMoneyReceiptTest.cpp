// The prize money receipt on the report canvas: the deduction statement of the editions that calculate by
// round (the grand total's and the payment's sign texts, the rounds' texts, the descriptions of other items,
// blank zeros, the short form without address and bank section), the item statement of the other editions
// (every item above the grand total strip), the header's title and event, and the written PDF read back.
#include "federation/ReportPrizeMoneyReceipt.h"
#include "federation/qrPrizeMoney.h"
#include "platform/system/Edition.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/PageTexts.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>

namespace {

class PrizeMoneyReceiptTest : public ModelTest {
  protected:
    // A euro table with rate 1 keeps the printed amounts equal to the amounts the tests type in.
    // The currency text "EUR" reappears in the captions, and the country code follows P1's name in
    // brackets.
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        T->TournamentInformations->Init();
        T->MensInformation->FCurrency = "EUR";
        T->MensInformation->SetPrizeMoneyCurrency(pmEUR);
        T->MensInformation->FExchangeRate = 1;
        TCountry* country = T->Countries->Add();
        country->FCode = "NED";
        country->FName = "Netherlands";
        P1->FCountry = country;
    }
    // Fills and prepares the report, which must fit on one page. The page returned belongs to the
    // report's printer, so the caller has to keep the report alive as long as it reads the page.
    const TCanvasRecord& Page(TqrPrizeMoneyReceipt& report, TPlayer* player)
    {
        report.Init(player);
        EXPECT_EQ(report.Prepare(), 1);
        return report.QRPrinter().Page(1);
    }
    // Copies the texts out, because the report and its page are gone when the method returns.
    QStringList Texts(TPlayer* player, bool showAddress = true)
    {
        TqrPrizeMoneyReceipt report;
        report.QRPrizeMoney1->ShowAddress = showAddress;
        QStringList texts;
        for (const TCanvasOp* op : Page(report, player).Texts())
            texts << op->Text;
        return texts;
    }
    // Returns the first text that matches exactly, including leading and trailing blanks, or
    // nullptr when there is none. Callers use the null result to check that a caption is absent.
    static const TCanvasOp* Find(const TCanvasRecord& page, const QString& text)
    {
        for (const TCanvasOp* op : page.Texts())
            if (op->Text == text)
                return op;
        return nullptr;
    }
};

// An entry fee of 12.50 without any prize money makes the grand total -12.50. The sign moves into
// the caption, "paid by player", and the amount prints without a minus.
TEST_F(PrizeMoneyReceiptTest, ANegativeGrandTotalIsPaidByThePlayer)
{
    const ScopedEdition edition(1);
    P1->FQVFEntryFee = Currency::FromDouble(12.5);
    const QStringList texts = Texts(P1);
    EXPECT_TRUE(texts.contains("Amount paid by player, EUR ")) << texts.join('|').toStdString();
    EXPECT_FALSE(texts.contains("Amount to receive by player, EUR "));
    EXPECT_TRUE(texts.contains("12.50 "));
    // Nothing paid yet: the payment box shows what the grand total asks, as received.
    EXPECT_TRUE(texts.contains(" Received by player"));
    EXPECT_TRUE(texts.contains("EUR 12.50 "));
}

TEST_F(PrizeMoneyReceiptTest, ARecordedPaymentShowsItsOwnSign)
{
    const ScopedEdition edition(1);
    P1->FPrizeMoneySinglesInput = 300;
    struct Case {
        int Paid;
        const char* Caption;
        const char* Absent;
    };
    // A recorded payment takes its caption from its own sign, not from the grand total's. Both 100
    // and -100 print as "EUR 100.00 "; only the caption differs. The grand total stays at 300.00
    // to receive, since the payment is not deducted from it.
    for (const Case& c :
         {Case{100, " Received by player", " Paid by player"}, Case{-100, " Paid by player", " Received by player"}}) {
        P1->FTotalPrizeMoneyPaid = c.Paid;
        const QStringList texts = Texts(P1);
        EXPECT_TRUE(texts.contains(c.Caption)) << c.Paid;
        EXPECT_FALSE(texts.contains(c.Absent)) << c.Paid;
        EXPECT_TRUE(texts.contains("EUR 100.00 ")) << c.Paid;
        EXPECT_TRUE(texts.contains("Amount to receive by player, EUR ")) << c.Paid;
        EXPECT_TRUE(texts.contains("300.00 ")) << c.Paid;
    }
}

// The rows follow the stored values: round codes become suffixes, the description goes in
// brackets, and 200 earned less 40 of other items paid gives the 160.00 of the grand total.
TEST_F(PrizeMoneyReceiptTest, TheDeductionStatementsRowsAndTexts)
{
    const ScopedEdition edition(1);
    P1->FSinglesRound = prQualFinal;
    P1->FDoublesRound = prDoubles2nd;
    P1->FPrizeMoneySinglesInput = 200;
    P1->FOtherItemsPaid = 40;
    P1->FOtherItemsPaidDescription = "Hotel";
    P1->FPrizeMoneyComment = "Paid on Sunday";
    const QStringList texts = Texts(P1);
    for (const char* expected :
         {" Name, Nationality", " Ames, Anna (NED)", " PLAYER DATA", " PRIZE MONEY EARNED", " Singles (Qual.Fin)",
          " Doubles (2nd)", " Other items paid by player (Hotel)", " Other items collected by player", "-40.00 ",
          " Paid on Sunday", " BANK TRANSFER DETAILS", " IBAN Number (EU-transfers only)",
          " Date of Birth (Day/Mth/Yr)", "Circle as applicable", "ON-SITE      TRANSFER", " GRAND TOTAL", "160.00 "})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
    // Amounts of 0 print as the blank alone: no "0.00" anywhere.
    EXPECT_FALSE(texts.contains("0.00 "));
    EXPECT_TRUE(texts.contains("ALWAYS MAKE A COPY OF THE DOCUMENT AND HAND OVER TO THE PLAYER"));
    // Without a country the name has no code; an empty description adds nothing.
    P1->FCountry = nullptr;
    const QStringList plain = Texts(P1);
    EXPECT_TRUE(plain.contains(" Ames, Anna"));
    EXPECT_TRUE(plain.contains(" Other items collected by player"));
}

TEST_F(PrizeMoneyReceiptTest, WithoutAddressThePlayerFrameIsShortAndTheBankSectionGone)
{
    const ScopedEdition edition(1);
    for (bool showAddress : {true, false}) {
        TqrPrizeMoneyReceipt report;
        report.QRPrizeMoney1->ShowAddress = showAddress;
        const TCanvasRecord& page = Page(report, P1);
        const TCanvasOp* title = Find(page, " PLAYER DATA");
        ASSERT_TRUE(title);
        // The section's frame starts where its title strip does.
        const TCanvasOp* frame = nullptr;
        // Takes the first rectangle whose top left corner lies within 1 of the title strip's. The
        // strip and its frame start at the same point, so the position identifies the frame
        // without knowing its place in the drawing order.
        for (const TCanvasOp& op : page.Ops)
            if (op.Kind == TCanvasOpKind::Rectangle && qAbs(op.Rect.top() - title->Rect.top()) < 1 &&
                qAbs(op.Rect.left() - title->Rect.left()) < 1) {
                frame = &op;
                break;
            }
        ASSERT_TRUE(frame) << showAddress;
        // The height is compared in the printer's own units: 270 with the address and 120 without,
        // each converted by YSize, with 1.5 allowed for rounding.
        EXPECT_NEAR(frame->Rect.height(), report.QRPrinter().YSize(showAddress ? 270 : 120), 1.5) << showAddress;
        EXPECT_EQ(Find(page, " BANK TRANSFER DETAILS") != nullptr, showAddress);
        EXPECT_EQ(Find(page, " Date of Birth (Day/Mth/Yr)") != nullptr, showAddress);
        EXPECT_EQ(Find(page, " Address") != nullptr, showAddress);
        // This row belongs to both forms, so shortening the frame must not remove it.
        EXPECT_TRUE(Find(page, " Currency Used"));
    }
}

TEST_F(PrizeMoneyReceiptTest, TheEditionsChooseTheLayout)
{
    // Editions 1, 2, 5 and 6 print the deduction statement, and 0, 7 and 8 the item statement.
    for (int edition : {0, 1, 2, 5, 6, 7, 8}) {
        const ScopedEdition scoped(edition);
        const QStringList texts = Texts(P1);
        const bool deduction = edition == 1 || edition == 2 || edition == 5 || edition == 6;
        EXPECT_EQ(TQRPrizeMoney::DeductionLayout(edition), deduction) << edition;
        EXPECT_EQ(texts.contains(" ENTRY FEE, FINES AND OTHER ITEMS"), deduction) << edition;
        // The item statement's caption names no currency. The deduction statement's has ", EUR"
        // after "player", so an exact match tells the two apart.
        EXPECT_EQ(texts.contains("Amount to receive by player "), !deduction) << edition;
    }
}

TEST_F(PrizeMoneyReceiptTest, EveryItemPrintsAboveTheGrandTotal)
{
    const ScopedEdition edition(7);
    P1->SetMemberID("QV12345");
    P1->FCity = "Utrecht";
    // Twelve items are more than fit at the full row height, which still holds for nine. Their
    // amounts run from 10 to 21 and their positions from 1 to 12, so each row has a caption of its
    // own.
    for (int i = 0; i < 12; ++i) {
        TPlayerPrizeMoney* item = T->PlayerPrizeMoneys->Add();
        item->SetPlayer(P1);
        item->SetEvent(Event);
        item->FPosition1 = i + 1;
        item->FAmount = 10 + i;
    }
    TqrPrizeMoneyReceipt report;
    const TCanvasRecord& page = Page(report, P1);
    const TCanvasOp* total = Find(page, " GRAND TOTAL");
    ASSERT_TRUE(total);
    for (int i = 0; i < 12; ++i) {
        const TCanvasOp* row = Find(page, QStringLiteral(" Men's Singles (%1)").arg(i + 1));
        ASSERT_TRUE(row) << i;
        // Rows that kept their full height would run into the grand total strip; the bottom of
        // each must lie above its top, give or take 0.5.
        EXPECT_LE(row->Rect.bottom(), total->Rect.top() + 0.5) << i;
    }
    EXPECT_TRUE(Find(page, QString::number(10 + 11) + ".00 "));
    EXPECT_TRUE(Find(page, "186.00 ")); // 10 + 11 + ... + 21
    EXPECT_TRUE(Find(page, " QV12345"));
    EXPECT_TRUE(Find(page, " Utrecht"));
    EXPECT_TRUE(Find(page, " Netherlands"));
    // Nine items keep their rows of four millimetres.
    EXPECT_EQ(TQRPrizeMoney::ItemRowHeight(9), 4);
    // Beyond nine items the rows shrink so that all of them still fit in the same space.
    EXPECT_LT(TQRPrizeMoney::ItemRowHeight(12), 4);
}

// An item without a position prints its event alone, never "Men's Singles ()"; one with a position names it.
TEST_F(PrizeMoneyReceiptTest, AnItemWithoutAPositionPrintsNoEmptyBrackets)
{
    struct Case {
        int Position1, Position2;
        bool WithEvent;
        const char* Caption;
    };
    // The third case has neither event nor position and gives an empty caption, which must not
    // turn into a pair of brackets either.
    const Case cases[] = {
        {0, 0, true, "Men's Singles"},
        {3, 0, true, "Men's Singles (3)"},
        {0, 0, false, ""},
    };
    for (const Case& c : cases) {
        // The items stay with P1 after the loop, so the report printed below contains all three
        // cases at once.
        TPlayerPrizeMoney* item = T->PlayerPrizeMoneys->Add();
        item->SetPlayer(P1);
        item->SetEvent(c.WithEvent ? Event : nullptr);
        item->FPosition1 = c.Position1;
        item->FPosition2 = c.Position2;
        EXPECT_EQ(PrizeItemCaption(*item), QLatin1String(c.Caption)) << c.Position1;
        EXPECT_FALSE(PrizeItemCaption(*item).contains(QStringLiteral("()")));
    }
    // Edition 0 prints the item statement, the layout in which these captions appear.
    const ScopedEdition edition(0);
    const QStringList texts = Texts(P1);
    EXPECT_TRUE(texts.contains(QStringLiteral(" Men's Singles"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral(" Men's Singles (3)")));
    for (const QString& text : texts)
        EXPECT_FALSE(text.contains(QStringLiteral("()"))) << text.toStdString();
}

// Every caption of either statement shows whole in its box: " TOTAL AMOUNT" beside the payment method, the
// signature heads, the grand total's texts.
TEST_F(PrizeMoneyReceiptTest, NoCaptionIsCutAtItsBoxInAnyLayout)
{
    // A six-digit amount and a description make the texts long, so that a box that is too narrow
    // would cut them.
    P1->FPrizeMoneySinglesInput = 123456;
    P1->FOtherItemsPaidDescription = QStringLiteral("Hotel");
    // Edition 1 stands for the deduction statement, 0 and 7 for the item statement; each is tried
    // with and without the address.
    for (int edition : {0, 1, 7}) {
        for (bool showAddress : {true, false}) {
            const ScopedEdition scoped(edition);
            TqrPrizeMoneyReceipt report;
            report.QRPrizeMoney1->ShowAddress = showAddress;
            const TCanvasRecord& page = Page(report, P1);
            EXPECT_EQ(CutTexts(page), QStringList()) << edition << " " << showAddress;
            EXPECT_TRUE(Find(page, QStringLiteral(" TOTAL AMOUNT"))) << edition;
        }
    }
}

TEST_F(PrizeMoneyReceiptTest, TheTitleTheEventAndThePdf)
{
    const ScopedEdition edition(1);
    P1->FPrizeMoneySinglesInput = 250;
    TqrPrizeMoneyReceipt report;
    // Called for its effect: the report has to be prepared before its header can be checked and
    // its pages exported.
    Page(report, P1);
    EXPECT_EQ(report.QROrvaneHeader1->ReportTitle, "PRIZE MONEY RECEIPT");
    EXPECT_EQ(report.QROrvaneHeader1->QVFEvent, Event);
    EXPECT_EQ(report.QRPrizeMoney1->Player, P1);
    QTemporaryDir dir;
    const QString file = dir.filePath("receipt.pdf");
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    // Stops here if the tool that reads the PDF could not run, since its output would say nothing
    // about the file.
    ASSERT_TRUE(text.Ran);
    // The expected texts have no surrounding blanks, because the PDF's text is searched for parts
    // rather than compared as whole texts.
    for (const char* expected : {"PRIZE MONEY EARNED", "GRAND TOTAL", "250.00", "BANK TRANSFER DETAILS",
                                 "ALWAYS MAKE A COPY OF THE DOCUMENT AND HAND OVER TO THE PLAYER"})
        EXPECT_TRUE(text.Output.contains(QLatin1String(expected))) << expected;
}

} // namespace
