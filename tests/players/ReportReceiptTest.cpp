/*
 * Prepares receipts for a list of players and checks them at two levels: the captions of the
 * report's labels and the texts recorded on the finished pages. SetUp builds one player with a
 * discount and two event entries, and the tests vary fees, extra items or the list. Init must
 * receive the list before Prepare lays out the pages, and pages can be read only after Prepare.
 * Captions hold what the last receipt left in them, whereas page texts cover all receipts on that
 * page.
 */
#include "players/ReportReceipt.h"

#include "foundation/Helpers.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/finance/Finance.h"
#include "model/finance/TournamentInformation.h"
#include "model/matches/Matches.h"
#include "model/players/Clubs.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "platform/report/Canvas.h"
#include "platform/system/Folders.h"
#include "tests/players/PlayersFixture.h"

namespace {
// The starting amounts are 25 + 15 = 40 in event fees and a discount of 5, which the expected
// totals below build on.
class ReportReceiptTest : public PlayersTest {
  protected:
    void SetUp() override
    {
        // Creates T, which the rest of this method fills.
        PlayersTest::SetUp();
        T->FFeeType = feeSumOfEventFees;
        T->ClubName = QStringLiteral("TC Host");
        T->FWebsite = QStringLiteral("www.host.example");
        if (T->TournamentInformation)
            T->TournamentInformation->FTournamentName = QStringLiteral("Spring Open");
        Player = AddPlayer(QStringLiteral("Ames"), gdWomen, QStringLiteral("Anna"));
        Player->FAddress = QStringLiteral("Main Street 1");
        Player->FPostalCode = QStringLiteral("1234");
        Player->FCity = QStringLiteral("Town");
        Player->FDiscount = Currency(5);
        Singles = AddEvent(QStringLiteral("Women's Singles"), Currency(25));
        Doubles = AddEvent(QStringLiteral("Women's Doubles"), Currency(15));
        TEntry* played = Enter(Singles);
        // Only the singles entry gets a match. The events line tells the two apart: the event with
        // a match is printed plain, the one without in brackets.
        played->FMatches->Add(T->Matches->Add());
        Enter(Doubles);
    }
    TEvent* AddEvent(const QString& name, Currency fee)
    {
        TEvent* e = T->Events->Add();
        e->FName = name;
        e->FFee = fee;
        return e;
    }
    TEntry* Enter(TEvent* event)
    {
        TEntry* e = T->Entries->Add();
        e->SetEvent(event);
        e->SetPlayer1(Player);
        return e;
    }
    // Items of type efNumber and efYesNo use the quantity, efText uses the text; the other value
    // is left at 0 or empty.
    TPlayerEntryFormItem* Choose(int type, const QString& name, Currency fee, int quantity, const QString& text = {})
    {
        TEntryFormItem* item = T->EntryFormItems->Add();
        item->FFieldType = type;
        item->FFieldName = name;
        item->FFee = fee;
        TPlayerEntryFormItem* choice = T->PlayerEntryFormItems->Add();
        choice->SetEntryFormItem(item);
        choice->SetPlayer(Player);
        choice->FQuantity = quantity;
        choice->FText = text;
        return choice;
    }

    // The texts printed in the band of the record (0-based) on the page, by the item that printed them:
    // each item's box on the page lies inside its band's box.
    static QStringList PageTexts(const TQuickRep& report, int page)
    {
        // Gathers the texts of the whole page, so with several receipts on a page a count covers
        // them together. Pages are numbered from 1.
        QStringList texts;
        for (const TCanvasOp* op : report.QRPrinter().Page(page).Texts())
            texts << op->Text;
        return texts;
    }

    // These pointers have no initial value; SetUp assigns them before a test body runs.
    TPlayer* Player;
    TEvent* Singles;
    TEvent* Doubles;
};
} // namespace

TEST_F(ReportReceiptTest, PrintsTheFeeLessDiscountTheEventsAndTheExtraItems)
{
    // Dinner costs 2 x 10 = 20 and Parking 3, which gives 23. Lunch with quantity 0 and Note with
    // no text count as not chosen: they are neither printed nor charged.
    Choose(efNumber, QStringLiteral("Dinner"), Currency(10), 2);
    Choose(efNumber, QStringLiteral("Lunch"), Currency(7), 0);
    Choose(efYesNo, QStringLiteral("Parking"), Currency(3), 1);
    Choose(efText, QStringLiteral("Shirt"), Currency(0), 0, QStringLiteral("M"));
    Choose(efText, QStringLiteral("Note"), Currency(1), 0);
    TPayment* paid = T->Payments->Add();
    paid->SetPlayer(Player);
    paid->FAmount = Currency(20);

    // Declared before the report and therefore destroyed after it, so the pointer given to Init
    // stays valid throughout.
    TPlayerList list;
    list.Add(Player);
    TqrReceipt report;
    report.Init(&list);
    // Prepare returns the number of pages. An ASSERT stops the test here, since reading page 1
    // makes no sense without it.
    ASSERT_EQ(report.Prepare(), 1);

    // 40.00 of events and 23.00 of extra items, less the discount of 5.00; the payment changes nothing.
    EXPECT_EQ(Player->TotalFee(), Currency(63));
    // If the payment of 20 counted, this would be 38 and not 58.
    EXPECT_EQ(report.qrlAmount->Caption, CurrencyToText(Currency(58)));
    EXPECT_EQ(report.qrlEntryFee->Caption, CurrencyToText(Currency(40)));
    EXPECT_EQ(report.qrlEvents->Caption,
              Singles->FullName() + QStringLiteral(" (") + Doubles->FullName() + QStringLiteral(") "));
    EXPECT_EQ(report.qrmExtraItems->Caption, QStringLiteral("Dinner (2)\nParking (1)\nShirt (M)"));
    // Holds one line for each item in the same order as the names, so name and fee stand side by
    // side. Shirt keeps its line although its fee is 0.
    EXPECT_EQ(report.qrmExtraItemFees->Caption,
              QStringList({CurrencyToText(Currency(20)), CurrencyToText(Currency(3)), CurrencyToText(Currency(0))})
                  .join(QLatin1Char('\n')));
    EXPECT_EQ(report.qrlPlayer->Caption, Player->FormatName());
    EXPECT_EQ(report.qrlCity->Caption, QStringLiteral("1234 Town"));
    EXPECT_EQ(report.qrlCountry->Caption, QString());

    const QStringList texts = PageTexts(report, 1);
    for (const QString& expected :
         {QStringLiteral("Receipt"), CurrencyToText(Currency(58)), QStringLiteral("TC Host"),
          QStringLiteral("www.host.example"), QStringLiteral("Main Street 1"), ApplicationTitle()})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    // The texts are joined because contains on a list matches only whole entries and would miss
    // "Lunch (0)".
    EXPECT_FALSE(texts.join(QLatin1Char('|')).contains(QStringLiteral("Lunch")));
    EXPECT_FALSE(texts.join(QLatin1Char('|')).contains(QStringLiteral("Note")));
    EXPECT_EQ(report.ReportTitle, ApplicationTitle());
}

// A website or program title longer than the 81 and 116 pixels of its label prints whole, ending at the
// band's right edge.
TEST_F(ReportReceiptTest, ALongWebsiteAndTheProgramTitlePrintWholeAtTheRightEdge)
{
    T->FWebsite = QStringLiteral("www.orvanelumetry.example.com");
    TPlayerList list;
    list.Add(Player);
    TqrReceipt report;
    report.Init(&list);
    ASSERT_EQ(report.Prepare(), 1);
    const TCanvasRecord& page = report.QRPrinter().Page(1);
    for (const QString& text : {T->FWebsite, ApplicationTitle()}) {
        SCOPED_TRACE(text.toStdString());
        const TCanvasOp* printed = nullptr;
        for (const TCanvasOp* op : page.Texts())
            if (op->Text == text)
                printed = op;
        ASSERT_NE(printed, nullptr);
        // The canvas serves only to measure, so its size does not matter, but it needs the page's
        // Dpi to make the widths comparable.
        TRecordingCanvas measure(QSizeF(1, 1), page.Dpi);
        measure.Font = printed->Font;
        // The 0.5 allows for rounding in the layout.
        EXPECT_GE(printed->Rect.width() + 0.5, measure.TextWidth(text));
        // Right-aligned at the band's right edge, where the label ends.
        EXPECT_TRUE(printed->Flags & Qt::AlignRight);
    }
}

TEST_F(ReportReceiptTest, AFeeOfFortyWithADiscountOfFivePrintsThirtyFive)
{
    // 40 + 0 - 5 = 35, with both entries still in place.
    Singles->FFee = Currency(40);
    Doubles->FFee = Currency(0);
    TPlayerList list;
    list.Add(Player);
    TqrReceipt report;
    report.Init(&list);
    report.Prepare();
    EXPECT_EQ(report.qrlAmount->Caption, CurrencyToText(Currency(35)));
    // Checks the digits literally as well, so a mistake in CurrencyToText cannot cancel itself out
    // on both sides.
    EXPECT_TRUE(report.qrlAmount->Caption.contains(QStringLiteral("35.00")));
    EXPECT_TRUE(PageTexts(report, 1).contains(CurrencyToText(Currency(35))));
}

TEST_F(ReportReceiptTest, AnEmptyPlacePrintsABlankBlockAndTheFlagPutsEachReceiptOnItsOwnPage)
{
    TPlayerList list;
    list.Add(Player);
    // A null player keeps its place in the list and still yields a receipt block.
    list.Add(nullptr);
    TqrReceipt report;
    report.Init(&list);
    ASSERT_EQ(report.Prepare(), 1);
    const QStringList texts = PageTexts(report, 1);
    // Both blocks carry the heading and the club, but the player's name occurs once.
    EXPECT_EQ(texts.count(QStringLiteral("Receipt")), 2);
    EXPECT_EQ(texts.count(Player->FormatName()), 1);
    EXPECT_EQ(texts.count(QStringLiteral("TC Host")), 2);
    // The second block is blank where the first names the player.
    EXPECT_EQ(report.qrlPlayer->Caption, QString());
    // The null entry comes last, so its empty values must have replaced the first player's
    // captions.
    EXPECT_EQ(report.qrlAmount->Caption, QString());
    EXPECT_EQ(report.qrmExtraItems->Caption, QString());

    TqrReceipt perPage;
    perPage.Init(&list);
    // Set before Prepare, which divides the receipts over the pages: the same list now takes two
    // pages where one was enough.
    perPage.SetNewPagePerReceipt(true);
    EXPECT_EQ(perPage.Prepare(), 2);
    EXPECT_EQ(PageTexts(perPage, 2).count(QStringLiteral("Receipt")), 1);
}
