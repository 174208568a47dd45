// The fines receipt and the fees receipt on the report canvas: the player box with the federation ID in a
// cell of its own, the boxes and their amounts in dollars and local currency, the refund box that only a paid
// refund brings (the balance box moves up without it), the balance's wording and sign, the seniors edition's
// fee rows, the notes by fee, cash, edition and payment code, the signature boxes, the header's title and
// event, and the written PDF read back.
#include "federation/FeesReceiptForm.h"
#include "federation/PlayerFees.h"
#include "federation/qrFinesFeesReceipt.h"
#include "federation/qrReceiptJuniorsFees.h"
#include "foundation/Helpers.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/PdfTools.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

namespace {

// Drives the two receipt reports against a small tournament model and checks what they draw,
// without comparing whole pages. A test picks an edition, sets money fields on a player and hands
// a report to Page, which prepares it and gives back the recorded canvas; Texts, Find and
// RowAmounts then look up drawn text by content and position. The note texts are also checked
// directly through their functions, apart from a page. The money fields stay on the player for the
// rest of a test, so a later step builds on what earlier ones set, while the next test starts from
// a new fixture.
const QString ThankYou = QString::fromUtf8("Thank you \u2013 you have now paid the annual QVFID Membership Fee.");

// Extends the model fixture with one tournament record, a player with complete personal data, a
// fixed clock and the helpers that read a prepared page.
class FeesReceiptTest : public ModelTest {
  protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the tournament and players changed below come
        // from the base fixture.
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        Men = T->TournamentInformations->Add();
        Men->FTournamentID = "M-2026-01";
        // A rate of 2 makes each local amount exactly double its dollar amount, such as 300.00 and
        // 600.00. A missing conversion or a swapped column then fails the row comparison.
        Men->FExchangeRate = 2;
        Men->FCurrency = "EUR";
        // The record just added is also set as the men's information. The on-site fines row and
        // the replacement note are expected to quote its ID, M-2026-01.
        T->MensInformation = Men;
        TCountry* country = T->Countries->Add();
        country->FCode = "NED";
        P1->FCountry = country;
        P1->SetMemberID("QV12345");
        // Day 4 and month 3 differ, so a receipt that swapped them could not match the expected 04
        // Mar 2001.
        P1->SetDateOfBirth(EncodeDate(2001, 3, 4));
    }

    // The page the report draws for the player.
    template <class Report> const TCanvasRecord& Page(Report& report, TPlayer* player)
    {
        // Init names the player before Prepare lays out the page. The receipt must fit on one
        // page, and pages are counted from 1. The check is an EXPECT because the fatal ASSERT
        // macros cannot be used in a function that returns a value. The record is handed on by
        // reference, so the report has to outlive every use of the page.
        report.Init(player);
        EXPECT_EQ(report.Prepare(), 1);
        return report.QRPrinter().Page(1);
    }
    static QStringList Texts(const TCanvasRecord& page)
    {
        // Repeated texts are kept, which lets the tests count the crosses in the signature cells.
        QStringList texts;
        for (const TCanvasOp* op : page.Texts())
            texts << op->Text;
        return texts;
    }
    // Matches the whole text, so the leading and trailing blanks of a label count. If a text is
    // drawn more than once the first one recorded is returned, and null if there is none.
    static const TCanvasOp* Find(const TCanvasRecord& page, const QString& text)
    {
        for (const TCanvasOp* op : page.Texts())
            if (op->Text == text)
                return op;
        return nullptr;
    }
    // The text drawn in the same row (same top), right of the label: the row's amounts left to right.
    static QStringList RowAmounts(const TCanvasRecord& page, const QString& label)
    {
        const TCanvasOp* at = Find(page, label);
        // A missing label gives a list that names it, not an empty list. A row that is expected to
        // have no amounts must therefore still have been drawn, and a failure message tells which
        // row is absent.
        if (!at)
            return {QStringLiteral("<no row ") + label + QStringLiteral(">")};
        QList<const TCanvasOp*> cells;
        for (const TCanvasOp* op : page.Texts())
            if (op != at && std::abs(op->Rect.top() - at->Rect.top()) < 1 && op->Rect.left() > at->Rect.left())
                cells << op;
        // Sorting by left edge gives dollars before local currency whatever order the report drew
        // the cells in.
        std::sort(cells.begin(), cells.end(),
                  [](const TCanvasOp* a, const TCanvasOp* b) { return a->Rect.left() < b->Rect.left(); });
        QStringList amounts;
        for (const TCanvasOp* op : cells)
            amounts << op->Text;
        return amounts;
    }
    // Null until SetUp, which points it at the record added to the tournament's list.
    TTournamentInformation* Men = nullptr;
    // Holds the time at 3 May 2026, 15:30 for the whole life of the fixture, so the date in the
    // signature box can be compared with a constant.
    const ScopedClock Clock{QDateTime(QDate(2026, 5, 3), QTime(15, 30))};
};

TEST_F(FeesReceiptTest, FinesReceiptBoxesAndAmounts)
{
    const ScopedEdition edition(1);
    // The fee is set although this receipt must not show it: the missing fee row and the total of
    // 540 then prove that it is left out, not merely that it was zero.
    P1->FQVFIDFee = Currency(65);
    P1->FHistoricFines = Currency(300);
    P1->FCurrentYearFines = Currency(200);
    P1->FOnSiteFinesUSD = Currency(50);
    P1->FQVFRefundUSD = Currency(10);
    // Paid are 400 in cash and 100 from the prize money, together 500. With 540 owed this leaves a
    // balance of 40 dollars, or 80 in euros.
    P1->FPaidInCash = Currency(400);
    P1->FPrizeMoneyDeductionUSD = Currency(100);
    TqrFinesFeesReceipt report;
    const TCanvasRecord& page = Page(report, P1);
    const QStringList texts = Texts(page);
    for (const char* expected :
         {" PLAYER", " Name, Nationality", " Ames, Anna (NED)", " QVFID", " QV12345", " Date of Birth (Day/Mth/Yr)",
          " 04 Mar 2001", " FINES AMOUNTS OWED TO QVF", "USD ", "EUR ", " FINES PAID BY PLAYER", " BALANCE DUE",
          " Date", " Player's signature", " Supervisor's signature"})
        EXPECT_TRUE(texts.contains(expected)) << expected;
    // The list is searched for whole texts, so the heading for fines does not count as a hit for
    // the shorter heading without that word. A refund was issued above but none paid, hence no
    // refund box.
    for (const char* absent : {" QVFID Fee", " AMOUNTS OWED TO QVF", " REFUND PAID TO PLAYER "})
        EXPECT_FALSE(texts.contains(absent)) << absent;
    // Cash covering the fee thanks the player on any edition's fines receipt.
    EXPECT_TRUE(texts.contains(ThankYou));
    // Amounts are compared as drawn, including the blank after the number. An empty list stands
    // for a row that has a label and no amounts.
    const struct {
        const char* Label;
        QStringList Amounts;
    } rows[] = {
        {" Historic Fines", {"300.00 ", "600.00 "}},
        {" Current Year Fines", {"200.00 ", "400.00 "}},
        {" On-site Fines issued at M-2026-01", {"50.00 ", "100.00 "}},
        {" Refund Issued by QVF", {"10.00 ", "20.00 "}},
        // 300 + 200 + 50 - 10; the fee is not the fines receipt's outside the seniors edition.
        {" Total Fines owed ", {"540.00 ", "1080.00 "}},
        {" Amounts owed will de deducted/reduced by QVF in order: Historic Fines, Current Year Fines, On-site Fines",
         {}},
        {" Paid in Cash", {"400.00 ", "800.00 "}},
        {" Deducted from Prize Money", {"100.00 ", "200.00 "}},
        {" Total Fines Paid ", {"500.00 ", "1000.00 "}},
        {" Total Balance Due to QVF", {"40.00 ", "80.00 "}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(RowAmounts(page, row.Label), row.Amounts) << row.Label;
    // Bold totals, right-aligned in the label column.
    const TCanvasOp* total = Find(page, " Total Fines owed ");
    // Ends the test if the row is missing, since the next lines use the pointer.
    ASSERT_TRUE(total);
    EXPECT_TRUE(total->Font.bold());
    EXPECT_TRUE(total->Flags & Qt::AlignRight);
    EXPECT_FALSE(Find(page, " Historic Fines")->Font.bold());
    EXPECT_EQ(Find(page, " Amounts owed will de deducted/reduced by QVF in order: Historic Fines, Current Year Fines, "
                         "On-site Fines")
                  ->Font.pointSize(),
              6);
    // Today's date in the signature box; crosses in both signature cells.
    EXPECT_TRUE(texts.contains(DateToDisplayText(EncodeDate(2026, 5, 3))));
    EXPECT_EQ(texts.count(" X"), 2);
}

TEST_F(FeesReceiptTest, TheFederationIdHasACellOfItsOwnInThePlayerBox)
{
    const ScopedEdition edition(1);
    TqrFinesFeesReceipt report;
    const TCanvasRecord& page = Page(report, P1);
    const TQRPrinter& printer = report.QRPrinter();
    const TCanvasOp* name = Find(page, " Name, Nationality");
    const TCanvasOp* id = Find(page, " QVFID");
    const TCanvasOp* member = Find(page, " QV12345");
    const TCanvasOp* birth = Find(page, " Date of Birth (Day/Mth/Yr)");
    // All four cells must exist before their rectangles are compared.
    ASSERT_TRUE(name && id && member && birth);
    // name | 44 mm ID | 44 mm date of birth, the three cells side by side.
    EXPECT_NEAR(birth->Rect.width(), printer.XSize(440), 2);
    // XSize and YSize are given tenths of a millimetre here, so 440 is the 44 mm of the layout.
    // The tolerance of 2 leaves room for rounding to printer units.
    EXPECT_NEAR(id->Rect.width(), printer.XSize(440), 2);
    EXPECT_NEAR(id->Rect.right(), birth->Rect.left(), 2);
    EXPECT_NEAR(name->Rect.right(), id->Rect.left(), 2);
    EXPECT_EQ(member->Rect.left(), id->Rect.left());
    // The ID itself is drawn 3 mm below its small caption, in the same cell and from the same left
    // edge.
    EXPECT_NEAR(member->Rect.top() - id->Rect.top(), printer.YSize(30), 2);
    EXPECT_TRUE(member->Font.bold());
    EXPECT_EQ(member->Font.pointSize(), 12);
    EXPECT_EQ(id->Font.pointSize(), 6);
    // A player without a country prints the name alone.
    P2->SetMemberID("QV2");
    TqrFinesFeesReceipt second;
    const QStringList texts = Texts(Page(second, P2));
    EXPECT_TRUE(texts.contains(" Baker, Bea"));
    EXPECT_TRUE(texts.contains(" QV2"));
}

TEST_F(FeesReceiptTest, TheRefundBoxComesOnlyWithAPaidRefundAndTheBalanceBoxMovesUp)
{
    const ScopedEdition edition(1);
    P1->FHistoricFines = Currency(100);
    TqrFinesFeesReceipt without;
    const TCanvasRecord& plain = Page(without, P1);
    EXPECT_FALSE(Find(plain, " REFUND PAID TO PLAYER "));
    const TCanvasOp* paid = Find(plain, " FINES PAID BY PLAYER");
    const TCanvasOp* balance = Find(plain, " BALANCE DUE");
    ASSERT_TRUE(paid && balance);
    // The scale of the first report's printer also serves for the distances on the second page,
    // which relies on both reports using the same resolution.
    const TQRPrinter& printer = without.QRPrinter();
    // Paid box 22.5 mm, then 5 mm.
    EXPECT_NEAR(balance->Rect.top() - paid->Rect.top(), printer.YSize(275), 2);

    // A refund paid out is a different field from a refund issued: the issued one lowers what is
    // owed, while this one brings the box and raises the balance.
    P1->FQVFRefundPaid = Currency(30);
    TqrFinesFeesReceipt with;
    const TCanvasRecord& refunded = Page(with, P1);
    const TCanvasOp* refund = Find(refunded, " REFUND PAID TO PLAYER ");
    const TCanvasOp* moved = Find(refunded, " BALANCE DUE");
    ASSERT_TRUE(refund && moved);
    // The refund box takes the place that the balance box had on the plain page.
    EXPECT_NEAR(refund->Rect.top() - Find(refunded, " FINES PAID BY PLAYER")->Rect.top(), printer.YSize(275), 2);
    // The balance box follows 18.5 mm below the top of the refund box. It therefore starts 27.5 +
    // 18.5 = 46 mm below the paid box, against 27.5 mm without a refund.
    EXPECT_NEAR(moved->Rect.top() - refund->Rect.top(), printer.YSize(185), 2);
    EXPECT_EQ(RowAmounts(refunded, " Paid In Cash "), (QStringList{"30.00 ", "60.00 "}));
    EXPECT_EQ(RowAmounts(refunded, " Total Paid To Player"), (QStringList{"30.00 ", "60.00 "}));
    // 100 owed, nothing paid, 30 paid out: 130 due.
    EXPECT_EQ(RowAmounts(refunded, " Total Balance Due to QVF"), (QStringList{"130.00 ", "260.00 "}));
}

TEST_F(FeesReceiptTest, TheBalanceSaysWhoIsOwed)
{
    const ScopedEdition edition(1);
    // With 100 owed, the balance is 100 less the cash plus the refund paid. Cash of 130 gives -30,
    // drawn as 30.00 due to the player without a sign; a paid refund of 30 brings that back to
    // zero. Zero counts as due to QVF, so only a negative balance changes the wording.
    const struct {
        Currency Cash;
        Currency RefundPaid;
        QString Label;
        QStringList Amounts;
    } cases[] = {
        {Currency(100), Currency(), " Total Balance Due to QVF", {"0.00 ", "0.00 "}},
        {Currency(130), Currency(), " Total Balance Due to Player", {"30.00 ", "60.00 "}},
        {Currency(130), Currency(30), " Total Balance Due to QVF", {"0.00 ", "0.00 "}},
        {Currency(60), Currency(), " Total Balance Due to QVF", {"40.00 ", "80.00 "}},
    };
    for (const auto& c : cases) {
        P1->FHistoricFines = Currency(100);
        P1->FPaidInCash = c.Cash;
        P1->FQVFRefundPaid = c.RefundPaid;
        TqrFinesFeesReceipt report;
        const TCanvasRecord& page = Page(report, P1);
        EXPECT_EQ(RowAmounts(page, c.Label), c.Amounts) << c.Cash.ToString().toStdString();
        // The wording that does not apply must be absent, so a receipt drawing both lines would
        // fail.
        const QString other = c.Label.endsWith("QVF") ? " Total Balance Due to Player" : " Total Balance Due to QVF";
        EXPECT_FALSE(Find(page, other));
    }
}

TEST_F(FeesReceiptTest, TheSeniorsEditionCountsTheFeeOnTheFinesReceipt)
{
    const ScopedEdition edition(6);
    // Here the fee joins the debt: 40 + 100 = 140 owed, less 50 in cash leaves 90, or 180 in local
    // currency.
    P1->FQVFIDFee = Currency(40);
    P1->FHistoricFines = Currency(100);
    P1->FPaidInCash = Currency(50);
    TqrFinesFeesReceipt report;
    const TCanvasRecord& page = Page(report, P1);
    const QStringList texts = Texts(page);
    for (const char* expected : {" AMOUNTS OWED TO QVF", " FINES / FEES PAID BY PLAYER"})
        EXPECT_TRUE(texts.contains(expected)) << expected;
    EXPECT_FALSE(texts.contains(" FINES AMOUNTS OWED TO QVF"));
    EXPECT_EQ(RowAmounts(page, " QVFID Fee"), (QStringList{"40.00 ", "80.00 "}));
    EXPECT_EQ(RowAmounts(page, " Total Fees and Fines owed "), (QStringList{"140.00 ", "280.00 "}));
    EXPECT_EQ(RowAmounts(page, " Total Fees and Fines Paid "), (QStringList{"50.00 ", "100.00 "}));
    EXPECT_EQ(RowAmounts(page, " Total Balance Due to QVF"), (QStringList{"90.00 ", "180.00 "}));
    EXPECT_TRUE(texts.contains(" Amounts owed will de deducted/reduced by QVF in order: QVFID Fee, Historic Fines, "
                               "Current Year Fines, On-site Fines"));
    // Cash covering the fee brings the thank-you note.
    P1->FPaidInCash = Currency(40);
    TqrFinesFeesReceipt paid;
    // Cash equal to the fee is enough. Joining the drawn texts with blanks can find the sentence
    // even if word wrap has split it.
    EXPECT_TRUE(Texts(Page(paid, P1)).join(' ').contains(ThankYou));
}

TEST_F(FeesReceiptTest, FinesReceiptNotes)
{
    const ScopedEdition edition(1);
    // Thanks need a fee above zero and cash that covers it: 65 against 65 will do, 64.99 will not,
    // and 10 in cash without a fee brings nothing. The replacement text depends on the payment
    // code alone, so a receipt can carry both notes or just one.
    const struct {
        Currency Fee, Cash;
        int Code;
        bool Thanks, Replaces;
    } cases[] = {
        {Currency(65), Currency(65), pcNone, true, false},
        {Currency(65), Currency(100), pcBeforeMidweekReport, true, false},
        {Currency(65), Currency::FromRaw(649900), pcNone, false, false},
        {Currency(), Currency(10), pcNone, false, false},
        {Currency(), Currency(), pcChangedAfterMidweekReport, false, true},
        {Currency(65), Currency(65), pcChangedAfterMidweekReport, true, true},
    };
    for (const auto& c : cases) {
        P1->FQVFIDFee = c.Fee;
        P1->FPaidInCash = c.Cash;
        P1->FPaymentIssued = c.Code;
        // Calling the function directly checks the text before any word wrap, with its line breaks
        // still in place.
        const QString notes = FinesReceiptNotes(*P1);
        const std::string name =
            (c.Fee.ToString() + "/" + c.Cash.ToString()).toStdString() + "/" + std::to_string(c.Code);
        // Where both notes apply, the thanks come first.
        EXPECT_EQ(notes.startsWith(ThankYou), c.Thanks) << name;
        EXPECT_EQ(notes.contains("Please visit https://qvfid.example.org to login to the QVFID Online Service."),
                  c.Thanks)
            << name;
        // The thank-you part ends with three line breaks even when no replacement note follows it.
        EXPECT_EQ(notes.contains("online entry and withdrawal facility.\r\n\r\n\r\n"), c.Thanks) << name;
        // The tournament ID is put in square brackets inside the round ones.
        EXPECT_EQ(notes.contains("This Receipt replaces any previous Fines and Fees Receipt(s) issued at this "
                                 "tournament ([M-2026-01]). Any previous Receipt(s) issued during this tournament "
                                 "shall be considered null and void."),
                  c.Replaces)
            << name;
        // With neither note the result is an empty string, with no stray line breaks.
        EXPECT_EQ(notes.isEmpty(), !c.Thanks && !c.Replaces) << name;
    }
    // On the page, word-wrapped in 8 point below the signature box.
    P1->FQVFIDFee = Currency(65);
    // Raw currency values count ten-thousandths, so 649900 is 64.99, one cent below the fee of 65.
    P1->FPaidInCash = Currency::FromRaw(649900);
    P1->FPaymentIssued = pcNone;
    // The underscore is needed because short is a keyword.
    TqrFinesFeesReceipt short_;
    EXPECT_FALSE(Texts(Page(short_, P1)).join(' ').contains("Thank you"));
    P1->FPaidInCash = Currency(65);
    TqrFinesFeesReceipt paid;
    const TCanvasRecord& page = Page(paid, P1);
    // Find matches a whole drawn text, so this also requires the thank-you sentence to stand on
    // one line of its own, not broken by the word wrap.
    const TCanvasOp* thanks = Find(page, ThankYou);
    ASSERT_TRUE(thanks);
    EXPECT_EQ(thanks->Font.pointSize(), 8);
    EXPECT_GT(thanks->Rect.top(), Find(page, " Supervisor's signature")->Rect.top());
}

TEST_F(FeesReceiptTest, TheHeaderIsTitledAndShowsTheFirstEntrysEvent)
{
    TqrFinesFeesReceipt fines;
    // The header and the receipt part are read after the page has been prepared. The canvas record
    // itself is not needed here.
    Page(fines, P1);
    EXPECT_EQ(fines.QROrvaneHeader1->ReportTitle, "FINES RECEIPT");
    EXPECT_EQ(fines.QROrvaneHeader1->QVFEvent, Event);
    EXPECT_EQ(fines.QRFinesReceipt1->Player, P1);
    TqrReceiptJuniorsFees fees;
    Page(fees, P1);
    EXPECT_EQ(fees.QROrvaneHeader1->ReportTitle, "FEES RECEIPT");
    EXPECT_EQ(fees.QROrvaneHeader1->QVFEvent, Event);
    // Without entries the header names no event.
    TPlayer* single = AddPlayer("Solo", gdMen);
    TqrFinesFeesReceipt alone;
    Page(alone, single);
    EXPECT_EQ(alone.QROrvaneHeader1->QVFEvent, nullptr);
    TqrReceiptJuniorsFees aloneFees;
    Page(aloneFees, single);
    EXPECT_EQ(aloneFees.QROrvaneHeader1->QVFEvent, nullptr);
}

TEST_F(FeesReceiptTest, FeesReceiptBoxesAndBalance)
{
    const ScopedEdition edition(2);
    // The balance is the fee less the cash and keeps its sign: 40 - 100 gives -60.00, or -120.00
    // in local currency, under a label that names no party. A zero fee or zero cash leaves its
    // cells without text although the label is drawn, whereas a zero balance is printed as 0.00.
    const struct {
        Currency Fee, Cash;
        QStringList Fees, Collected, Balance;
    } cases[] = {
        {Currency(40), Currency(100), {"40.00 ", "80.00 "}, {"100.00 ", "200.00 "}, {"-60.00 ", "-120.00 "}},
        {Currency(40), Currency(40), {"40.00 ", "80.00 "}, {"40.00 ", "80.00 "}, {"0.00 ", "0.00 "}},
        {Currency(), Currency(), {}, {}, {"0.00 ", "0.00 "}},
        {Currency(40), Currency(), {"40.00 ", "80.00 "}, {}, {"40.00 ", "80.00 "}},
    };
    for (const auto& c : cases) {
        P1->FQVFIDFee = c.Fee;
        P1->FPaidInCash = c.Cash;
        // Refunds and prize money are not this receipt's.
        P1->FQVFRefundPaid = Currency(7);
        // If the refund and the deduction did count, the first balance would be 40 - 100 + 7 - 9 =
        // -62 and not the expected -60.
        P1->FPrizeMoneyDeductionUSD = Currency(9);
        TqrReceiptJuniorsFees report;
        const TCanvasRecord& page = Page(report, P1);
        const std::string name = (c.Fee.ToString() + "/" + c.Cash.ToString()).toStdString();
        EXPECT_EQ(RowAmounts(page, " QVFID Fee"), c.Fees) << name;
        EXPECT_EQ(RowAmounts(page, " Paid in Cash"), c.Collected) << name;
        EXPECT_EQ(RowAmounts(page, " Total Balance Due "), c.Balance) << name;
    }
    // The player still has the values of the last case, a fee of 40 and no cash, so the box for
    // collected fees is required even when nothing was collected.
    TqrReceiptJuniorsFees report;
    const TCanvasRecord& page = Page(report, P1);
    const QStringList texts = Texts(page);
    for (const char* expected : {" PLAYER", " QV12345", " AMOUNTS OWED TO QVF", " FEES COLLECTED", " BALANCE DUE",
                                 " Date", " Print Name", " Signature"})
        EXPECT_TRUE(texts.contains(expected)) << expected;
    // The refund of 7 and the deduction of 9 are still set, so these texts are missing because the
    // receipt leaves them out and not for want of an amount.
    for (const char* absent : {" REFUND PAID TO PLAYER ", " Deducted from Prize Money", " Player's signature"})
        EXPECT_FALSE(texts.contains(absent)) << absent;
    // This receipt has a single signature cell, against two on the fines receipt.
    EXPECT_EQ(texts.count(" X"), 1);
    // Each box 9 mm, 5 mm apart.
    const TQRPrinter& printer = report.QRPrinter();
    EXPECT_NEAR(Find(page, " FEES COLLECTED")->Rect.top() - Find(page, " AMOUNTS OWED TO QVF")->Rect.top(),
                printer.YSize(140), 2);
    EXPECT_NEAR(Find(page, " BALANCE DUE")->Rect.top() - Find(page, " FEES COLLECTED")->Rect.top(), printer.YSize(140),
                2);
}

TEST_F(FeesReceiptTest, FeesReceiptNotesByEdition)
{
    const QString service = "Please visit https://qvfid.example.org to login to the QVFID Online Service.";
    // Editions 1 and 2 thank the player and name the online service, edition 5 thanks without
    // naming it, and 6, 0, 7 and 8 do neither.
    const struct {
        int Edition;
        bool Thanks, Service;
    } cases[] = {{1, true, true},   {2, true, true},   {5, true, false}, {6, false, false},
                 {0, false, false}, {7, false, false}, {8, false, false}};
    for (const auto& c : cases) {
        // All three fields are set again on each pass, because the checks further down change
        // them.
        P1->FQVFIDFee = Currency(40);
        P1->FPaidInCash = Currency(40);
        P1->FPaymentIssued = pcNone;
        const QString notes = FeesReceiptNotes(*P1, c.Edition);
        EXPECT_EQ(notes.startsWith(ThankYou), c.Thanks) << c.Edition;
        EXPECT_EQ(notes.contains(service), c.Service) << c.Edition;
        EXPECT_EQ(notes.endsWith("\r\n\r\n\r\n"), c.Thanks) << c.Edition;
        // The sentence about online entry and withdrawal belongs to the fines receipt's notes and
        // must not slip in here, even in editions that name the service.
        EXPECT_FALSE(notes.contains("online entry and withdrawal")) << c.Edition;
        // Cash short of the fee, or no fee: no thanks.
        P1->FPaidInCash = Currency::FromRaw(399999);
        // A raw 399999 is 39.9999, the largest amount below the fee of 40, so even that shortfall
        // withholds the thanks.
        EXPECT_EQ(FeesReceiptNotes(*P1, c.Edition), QString()) << c.Edition;
        P1->FQVFIDFee = Currency();
        P1->FPaidInCash = Currency(40);
        EXPECT_EQ(FeesReceiptNotes(*P1, c.Edition), QString()) << c.Edition;
        P1->FPaymentIssued = pcChangedAfterMidweekReport;
        // The replacement note comes in each edition tested, also in those that thank nobody. As
        // there is no fee now, it opens the text.
        EXPECT_TRUE(FeesReceiptNotes(*P1, c.Edition).startsWith("This Receipt replaces")) << c.Edition;
    }
    // On the page: the seniors edition thanks nobody.
    P1->FQVFIDFee = Currency(40);
    P1->FPaidInCash = Currency(40);
    P1->FPaymentIssued = pcNone;
    {
        // The inner block ends the seniors edition before the next edition is set below.
        const ScopedEdition edition(6);
        TqrReceiptJuniorsFees report;
        EXPECT_FALSE(Texts(Page(report, P1)).join(' ').contains("Thank you"));
    }
    const ScopedEdition edition(2);
    TqrReceiptJuniorsFees report;
    EXPECT_TRUE(Find(Page(report, P1), ThankYou));
}

TEST_F(FeesReceiptTest, BothReceiptsAsPdf)
{
    const ScopedEdition edition(1);
    P1->FHistoricFines = Currency(100);
    TqrFinesFeesReceipt fines;
    // The page has to be prepared before the export, which takes the finished report from its
    // printer.
    Page(fines, P1);
    // The folder and the PDF files in it are deleted when the test ends.
    QTemporaryDir dir;
    const QString file = dir.filePath("fines.pdf");
    ASSERT_TRUE(ExportReportToPdf(fines.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    // Tells a text tool that could not run from a PDF without the expected text.
    ASSERT_TRUE(text.Ran);
    // The output is searched for parts of text, so these strings need no leading blanks. The two
    // amounts are the fine of 100 and its value at the rate of 2.
    for (const char* expected :
         {"FINES RECEIPT", "FINES AMOUNTS OWED TO QVF", "QV12345", "Total Balance Due to QVF", "100.00", "200.00"})
        EXPECT_TRUE(text.Output.contains(QLatin1String(expected))) << expected;

    TqrReceiptJuniorsFees fees;
    Page(fees, P1);
    const QString feesFile = dir.filePath("fees.pdf");
    ASSERT_TRUE(ExportReportToPdf(fees.QRPrinter(), feesFile));
    const PdfToolResult feesText = PdfText(feesFile);
    ASSERT_TRUE(feesText.Ran);
    for (const char* expected : {"FEES RECEIPT", "FEES COLLECTED", "QV12345", "Total Balance Due"})
        EXPECT_TRUE(feesText.Output.contains(QLatin1String(expected))) << expected;
}

TEST_F(FeesReceiptTest, TheServiceAddressComesFromZjIni)
{
    // Read once before the folder changes, so the test also shows that a later call looks the
    // address up again and does not keep the first answer.
    EXPECT_EQ(QVFIDServiceAddress(), "https://qvfid.example.org");
    QTemporaryDir folder;
    QFile ini(folder.filePath("zj.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The blanks around the address must be trimmed, or they would end up in the middle of the
    // notes' sentence.
    ini.write("[QVF]\nQVFIDServiceAddress= https://id.federation.test \n");
    // Closing writes the buffered text to disk, which must happen before the address is read.
    ini.close();
    SetProgramFolder(folder.path());
    P1->FQVFIDFee = Currency(40);
    P1->FPaidInCash = Currency(40);
    EXPECT_EQ(QVFIDServiceAddress(), "https://id.federation.test");
    EXPECT_TRUE(FinesReceiptNotes(*P1).contains("Please visit https://id.federation.test to login"));
    EXPECT_TRUE(FeesReceiptNotes(*P1, 1).contains("Please visit https://id.federation.test to login"));
    // The folder setting outlives the test object, so it must not go on pointing at a temporary
    // folder that is about to be deleted.
    SetProgramFolder(QString());
}

} // namespace
