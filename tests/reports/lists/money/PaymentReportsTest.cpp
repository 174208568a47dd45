// The entry-fee lists: the events a row names (played entries, or all of them when every entry pays), the
// totals, one sub-row per further payment, the players without club as the first group, the open federation
// ID fees (an empty row when none is open), the receipts' order for cutting, and the lists as PDF.
#include "reports/lists/money/ReportPayments.h"

#include "foundation/Helpers.h"
#include "model/core/Countries.h"
#include "model/finance/Finance.h"
#include "model/players/Clubs.h"
#include "platform/rtl/DateTime.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>

namespace {

// Sets up a tournament with a singles fee of 10 and a doubles fee of 6, then adds players,
// entries, payments and clubs through small helpers and checks the fee lists made from them. Most
// tests follow one path: fill a player or club list, pass it to the report, call Prepare, then
// compare the page's cells joined with bars. Texts and Pdf read the pages of the last Prepare, so
// they have to follow it. The order of the receipts and their number per page are checked on the
// functions alone, without a report.
class PaymentReportsTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Singles = AddEvent(QStringLiteral("Men's Singles"), gtSingles, 10);
        Doubles = AddEvent(QStringLiteral("Men's Doubles"), gtDoubles, 6);
    }
    TEvent* AddEvent(const QString& name, int type, int fee)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FEventType = type;
        event->FFee = fee;
        // Count is read after Add, so the numbers start at 1: the singles get 1 and the doubles 2.
        event->FID = T->Events->Count();
        return event;
    }
    TPlayer* Player(const QString& name, TClub* club = nullptr)
    {
        TPlayer* p = AddPlayer(name, gdMen);
        p->FMemberID = QStringLiteral("M-") + name;
        if (club)
            p->SetClub(club);
        return p;
    }
    TEntry* Enter(TPlayer* p, TEvent* event, bool played)
    {
        TEntry* entry = AddEntry(event, p);
        // A match that refers to the entry is what makes it played here; nothing else in the match
        // is filled in.
        if (played)
            T->Matches->Add()->SetEntry(entry);
        return entry;
    }
    TPayment* Pay(TPlayer* p, int amount, int method, const QString& code)
    {
        TPayment* payment = T->Payments->Add();
        payment->SetPlayer(p);
        payment->FAmount = amount;
        payment->FPaymentType = method;
        payment->FCode = code;
        // The day and the time of day add up to one value, which the details list prints as
        // "04-Mar-2025 10:30".
        payment->FPaymentDate = EncodeDate(2025, 3, 4) + EncodeTime(10, 30, 0, 0);
        return payment;
    }
    TClub* Club(const QString& name)
    {
        TClub* club = T->Clubs->Add();
        club->FName = name;
        club->FID = T->Clubs->Count();
        return club;
    }
    // Empty cells are kept, so a doubled bar in an expected string stands for one empty cell and
    // the position of each value in its row is checked as well.
    static QString Texts(TListReportBase& report, int page = 1)
    {
        return PageTexts(report.QRPrinter(), page).join(QLatin1Char('|'));
    }
    static int Prepare(TListReportBase& report)
    {
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        return report.Prepare();
    }
    // Each call writes to the same file name, so a second export within a test replaces the first.
    // The file lies in the fixture's temporary directory and goes away with it.
    QString Pdf(TListReportBase& report)
    {
        const QString file = Dir.filePath(QStringLiteral("list.pdf"));
        EXPECT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
        const PdfToolResult text = PdfText(file);
        EXPECT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
        return text.Output;
    }

    TEvent* Singles = nullptr;
    TEvent* Doubles = nullptr;
    QTemporaryDir Dir;
};

TEST_F(PaymentReportsTest, OnlyPlayedEntriesNameTheirEventsUnlessEveryEntryPays)
{
    TPlayer* p = Player(QStringLiteral("Adams"));
    Enter(p, Singles, true);
    Enter(p, Doubles, false);
    TPlayer* idle = Player(QStringLiteral("Baker"));
    Enter(idle, Doubles, false);

    T->FFeeCalculation = fcBasedOnParticipation;
    // Each event name is followed by a blank, even the last one. The doubles are missing because
    // that entry has no match.
    EXPECT_EQ(PaymentRow(*p, false).Events, Singles->FullName() + QLatin1Char(' '));
    EXPECT_EQ(PaymentRow(*idle, false).Events, QString());
    // With true as second argument the unplayed entry counts as well, even though the tournament
    // still charges by participation.
    EXPECT_EQ(PaymentRow(*idle, true).Events, Doubles->FullName() + QLatin1Char(' '));

    // The group list names all events when every entry pays, whether played or not.
    TPlayerList players;
    players.Add(idle);
    TClubList groups;
    // The null entry stands for the players without a club. Baker has none, so this is the group
    // he is printed in.
    groups.Add(nullptr);
    for (const int calculation : {int(fcBasedOnEntry), int(fcBasedOnParticipation)}) {
        T->FFeeCalculation = calculation;
        TqrGroupPayments report;
        report.SelectedPlayers->Add(idle);
        report.InitClub(&groups);
        ASSERT_EQ(Prepare(report), 1);
        // Baker has only an unplayed doubles entry, so the name has to appear in the first round
        // and be absent in the second.
        EXPECT_EQ(Texts(report).contains(Doubles->FullName()), calculation == fcBasedOnEntry) << calculation;
    }
}

TEST_F(PaymentReportsTest, ThePaymentsListTotalsItsColumnsAndLeavesZerosEmpty)
{
    TClub* club = Club(QStringLiteral("TC Alpha"));
    TPlayer* adams = Player(QStringLiteral("Adams"), club);
    Enter(adams, Singles, true);
    Pay(adams, 4, 1, QStringLiteral("A1"));
    TPlayer* baker = Player(QStringLiteral("Baker"));
    Enter(baker, Doubles, true);
    baker->FDiscount = 1;
    TPlayerList players;
    players.Add(adams);
    players.Add(baker);

    TqrPayments report;
    report.Init(&players);
    ASSERT_EQ(Prepare(report), 1);
    const QString texts = Texts(report);
    EXPECT_TRUE(texts.contains(QStringLiteral("|Name|Member ID|Club|Events|Items|Total|Discount|Paid|Balance|")))
        << texts.toStdString();
    // Adams owes 10 for the singles and has paid 4, which leaves 6. The doubled bars are his empty
    // Items and Discount cells.
    EXPECT_TRUE(texts.contains(adams->LFName() + "|M-Adams|TC Alpha|" + Singles->FullName() + "||" +
                               CurrencyToText(10) + "||" + CurrencyToText(4) + "|" + CurrencyToText(6)))
        << texts.toStdString();
    // Baker owes 6 less a discount of 1, which leaves 5. Club, Items and Paid stay empty, and no
    // cell shows a zero amount.
    EXPECT_TRUE(texts.contains(baker->LFName() + "|M-Baker||" + Doubles->FullName() + "||" + CurrencyToText(6) + "|" +
                               CurrencyToText(1) + "||" + CurrencyToText(5)))
        << texts.toStdString();
    // The fees add up to 10 + 6 = 16. With the discount of 1 and the 4 paid, 11 remain, which is
    // also the sum of the two balances, 6 + 5.
    EXPECT_EQ(report.TotalTotal, Currency(16));
    EXPECT_EQ(report.TotalDiscount, Currency(1));
    EXPECT_EQ(report.TotalPaid, Currency(4));
    EXPECT_EQ(report.TotalBalance, Currency(11));
    // The summary: no items, then the four totals, under "Total".
    EXPECT_TRUE(texts.endsWith(CurrencyToText(5) + "||" + CurrencyToText(16) + "|" + CurrencyToText(1) + "|" +
                               CurrencyToText(4) + "|" + CurrencyToText(11) + "|Total"))
        << texts.toStdString();
    EXPECT_TRUE(Pdf(report).contains(QStringLiteral("Payments")));
}

TEST_F(PaymentReportsTest, FurtherPaymentsPrintAsSubRowsUnderThePlayersRow)
{
    TPlayer* three = Player(QStringLiteral("Adams"));
    // The three payments differ in type: 1 is printed as "Cash", 4 as "Bank" and 5 as "Incasso
    // CLIEOP (oud)".
    Pay(three, 10, 1, QStringLiteral("T1"));
    Pay(three, 20, 4, QStringLiteral("T2"));
    // A direct debit shows the paying player's account instead of its code.
    three->FBankAccount = QStringLiteral("NL99BANK");
    Pay(three, 30, 5, QStringLiteral("ignored"));
    TPlayer* one = Player(QStringLiteral("Baker"));
    TPayment* single = Pay(one, 5, 1, QStringLiteral("B1"));
    // The payer's account and name fill the last two cells of a player's row.
    single->FPayerID = QStringLiteral("ACC-1");
    single->FPayerName = QStringLiteral("B. Baker");
    TPlayer* none = Player(QStringLiteral("Clark"));
    TPlayerList players;
    for (TPlayer* p : {three, one, none})
        players.Add(p);

    TqrPaymentDetails report;
    report.Init(&players);
    ASSERT_EQ(Prepare(report), 1);
    const QString texts = Texts(report);
    const QString date = QStringLiteral("04-Mar-2025 10:30");
    // After the 10 come two empty payer cells, and then the second payment starts. Sub-rows hold
    // only type, date, code and amount, so the 20 is followed directly by the type of the third
    // payment.
    EXPECT_TRUE(texts.contains(three->LFName() + "|M-Adams|Cash|" + date + "|T1|" + CurrencyToText(10) + "|||Bank|" +
                               date + "|T2|" + CurrencyToText(20) + "|Incasso CLIEOP (oud)|" + date + "|NL99BANK|" +
                               CurrencyToText(30) + "|" + one->LFName()))
        << texts.toStdString();
    // Clark has paid nothing but still gets a row, with all six payment cells empty.
    EXPECT_TRUE(texts.contains(one->LFName() + "|M-Baker|Cash|" + date + "|B1|" + CurrencyToText(5) +
                               "|ACC-1|B. Baker|" + none->LFName() + "|M-Clark||||||"))
        << texts.toStdString();
    // Three payments by Adams and one by Baker: a payment printed both in the main row and in a
    // sub-row would raise the count.
    EXPECT_EQ(texts.count(date), 4);
    EXPECT_TRUE(Pdf(report).contains(QStringLiteral("Payment Details")));
}

TEST_F(PaymentReportsTest, AnExportOfThePaymentDetailsHoldsOnlyTheRows)
{
    // Keeps each text the export hands over, so the test can look up single cells without writing
    // a file.
    struct TCollect : TQRExportFilter {
        QStringList Texts;
        void AddText(const TQRExportText& text) override { Texts << text.Text; }
    };
    TPlayer* p = Player(QStringLiteral("Adams"));
    Pay(p, 10, 1, QStringLiteral("T1"));
    Pay(p, 20, 4, QStringLiteral("T2"));
    TPlayerList players;
    players.Add(p);
    TqrPaymentDetails report;
    report.Init(&players);
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    TCollect exported;
    // The export is run before any Prepare, so it must not depend on a preview having been made.
    report.ExportToFilter(exported);
    EXPECT_TRUE(exported.Texts.contains(p->LFName()));
    EXPECT_TRUE(exported.Texts.contains(QStringLiteral("T2")));
    // The title and two column headings stand for everything that is not a row. The list compares
    // whole texts, so a cell merely containing such a word would not count.
    for (const char* banned : {"Payment Details", "Transaction ID", "Accountname"})
        EXPECT_FALSE(exported.Texts.contains(QString::fromLatin1(banned))) << banned;
    // The preview of the same report still has its heads.
    ASSERT_EQ(Prepare(report), 1);
    EXPECT_TRUE(Texts(report).contains(QStringLiteral("Transaction ID")));
}

TEST_F(PaymentReportsTest, PlayersWithoutClubFormTheFirstGroupWithTheGroupsTotals)
{
    TClub* beta = Club(QStringLiteral("TC Beta"));
    TPlayer* zed = Player(QStringLiteral("Zed"), beta);
    Enter(zed, Singles, true);
    TPlayer* amy = Player(QStringLiteral("Amy"), beta);
    Enter(amy, Doubles, true);
    TPlayer* loner = Player(QStringLiteral("Loner"));
    Enter(loner, Singles, true);
    TClubList clubs;
    // The null club comes first in the list and is printed as "<None>".
    clubs.Add(nullptr);
    clubs.Add(beta);

    TqrGroupPayments report;
    // The selection is neither grouped by club nor sorted by name, so the order on the page has to
    // come from the report.
    for (TPlayer* p : {zed, loner, amy})
        report.SelectedPlayers->Add(p);
    report.InitClub(&clubs);
    ASSERT_EQ(Prepare(report), 1);
    const QString texts = Texts(report);
    const qsizetype none = texts.indexOf(QStringLiteral("<None>"));
    const qsizetype club = texts.indexOf(QStringLiteral("TC Beta"));
    // A text that isn't found has position -1, so this has to hold before the position of the club
    // can be compared with it.
    ASSERT_GE(none, 0) << texts.toStdString();
    ASSERT_GT(club, none);
    EXPECT_LT(texts.indexOf(loner->LFName()), club);
    // Within the group by name, whatever the selection's order.
    EXPECT_GT(texts.indexOf(zed->LFName()), texts.indexOf(amy->LFName()));
    EXPECT_GT(texts.indexOf(amy->LFName()), club);
    // Zed's 10 and Amy's 6 make 16. Nobody has paid, so the balance equals the total. The figure
    // covers the last group alone; with Loner's 10 it would be 26.
    EXPECT_TRUE(texts.endsWith("|Total|||" + CurrencyToText(16) + "|||" + CurrencyToText(16))) << texts.toStdString();
    // Loner's 10 is the whole first group, and its total line stands right before the caption of
    // the next group.
    EXPECT_TRUE(texts.contains("|Total|||" + CurrencyToText(10) + "|||" + CurrencyToText(10) + "|TC Beta|")) << texts.toStdString();

    // One group a page: two groups, two pages, the first group on the first.
    report.GroupHeaderBand1->ForceNewPage = true;
    // The same report is prepared again after the change. The pages of the first run are replaced,
    // so the result is 2 and not 3.
    ASSERT_EQ(Prepare(report), 2);
    EXPECT_TRUE(Texts(report, 1).contains(QStringLiteral("<None>")));
    EXPECT_FALSE(Texts(report, 1).contains(QStringLiteral("TC Beta")));
    EXPECT_TRUE(Texts(report, 2).contains(QStringLiteral("TC Beta")));
}

TEST_F(PaymentReportsTest, OpenFederationIDFeesAreListedAndNoneGivesOneEmptyRow)
{
    {
        TPlayerList players;
        CollectOutstandingFees(*T, players);
        ASSERT_EQ(players.Count(), 1);
        // Without an open fee the list holds one null player instead of being empty. The report
        // turns it into the empty row, and other code that walks this list has to expect the null.
        EXPECT_EQ(players.GetPlayer(0), nullptr);
        TqrOutstandingFees report;
        report.Init(&players);
        ASSERT_EQ(Prepare(report), 1);
        EXPECT_TRUE(Texts(report).endsWith(QStringLiteral("|QVFID|Name|Nat|QVFID Fee||||"))) << Texts(report).toStdString();
    }
    TPlayer* open = Player(QStringLiteral("Open"));
    // 5 of 25 is paid, so the fee is still open; the second player has paid 25 of 25 and must not
    // be collected.
    open->FQVFIDFee = 25;
    open->FPaidInCash = 5;
    TCountry* country = T->Countries->Add();
    country->FCode = QStringLiteral("GER");
    open->FCountry = country;
    TPlayer* settled = Player(QStringLiteral("Settled"));
    settled->FQVFIDFee = 25;
    settled->FPaidInCash = 25;
    TPlayerList players;
    CollectOutstandingFees(*T, players);
    ASSERT_EQ(players.Count(), 1);
    EXPECT_EQ(players.GetPlayer(0), open);
    TqrOutstandingFees report;
    report.Init(&players);
    ASSERT_EQ(Prepare(report), 1);
    // The fee column shows the full 25.00, not the 20 that remain after the 5 paid.
    EXPECT_TRUE(Texts(report).endsWith("|M-Open|" + open->LFName() + "|GER|25.00")) << Texts(report).toStdString();
    EXPECT_TRUE(Pdf(report).contains(QStringLiteral("OUTSTANDING FEES REPORT")));
}

TEST_F(PaymentReportsTest, CollatedReceiptsGiveTheSelectionBackWhenThePilesAreStacked)
{
    TPlayerList selection;
    QList<TPlayer*> players;
    for (int i = 1; i <= 7; ++i) {
        players << Player(QStringLiteral("P%1").arg(i));
        selection.Add(players.back());
    }
    TPlayerList collated;
    ReceiptPrintOrder(selection, 3, true, collated);
    // Seven receipts at three a page need three pages, and neighbours in the selection go to the
    // same place on successive pages: P1, P4, P7, then P2, P5 and a blank, then P3, P6 and a
    // blank. Cut apart, the piles are P1 to P3, P4 to P6 and P7; stacked, they run from P1 to P7.
    // The nulls keep the places, without them P3 would move up to the second page.
    const QList<TPlayer*> expected{players[0], players[3], players[6], players[1], players[4],
                                   nullptr,    players[2], players[5], nullptr};
    ASSERT_EQ(collated.Count(), expected.size());
    for (int i = 0; i < collated.Count(); ++i)
        EXPECT_EQ(collated.GetPlayer(i), expected[i]) << i;

    TPlayerList plain;
    ReceiptPrintOrder(selection, 3, false, plain);
    // Uncollated, the selection is copied as it is, and the last page is not filled up with nulls.
    ASSERT_EQ(plain.Count(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(plain.GetPlayer(i), players[i]);

    struct Case {
        double Page, Top, Bottom, Height;
        int PerPage;
    };
    // The margins leave 297 - 10 - 10 = 277. A height of 92 fits three times (276), 93 only twice
    // (279 is too much), and 400 doesn't fit at all but still gives 1, so the result can serve as
    // a divisor.
    for (const Case c : {Case{297, 10, 10, 92, 3}, Case{297, 10, 10, 93, 2}, Case{297, 10, 10, 400, 1}})
        EXPECT_EQ(ReceiptsPerPage(c.Page, c.Top, c.Bottom, c.Height), c.PerPage) << c.Height;
}

} // namespace
