// The prize money list of all players: who is listed, the rows and totals of both editions' reports (blank
// for nothing, the paid total of the calculating edition), the PDF read back, and the workbook read back
// from the file (title rows, money format, the sums below an empty row).
#include "reports/lists/money/PrizeMoneyLists.h"
#include "reports/lists/money/ReportPrizeMoney.h"

#include "model/core/Countries.h"
#include "model/finance/Finance.h"
#include "model/finance/TournamentInformation.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PageTexts.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>

namespace {

// Gives players singles, doubles and mixed prize money and checks who is collected, what the two
// reports print and what the two sheets contain. The plain report and sheet add up prize money
// items per player and event, while the calculating ones work from amounts and deductions stored
// on the player. Reports are prepared first and then read back from their pages or the PDF; sheets
// are written to a file and read again. Most tests get their players from CollectPlayers, which
// requires a match, so Player adds one by default.
class PrizeMoneyListTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        T->TournamentInformations->Init();
        T->TournamentInformation->FTournamentName = QStringLiteral("Spring Open");
        T->MensInformation->FCurrency = QStringLiteral("EUR");
        T->MensInformation->SetPrizeMoneyCurrency(pmEUR);
        // With one currency and a rate of 1, the expected figures below equal the amounts put in.
        T->MensInformation->FExchangeRate = 1;
        Singles = AddEvent(QStringLiteral("MS"), gtSingles, gdMen);
        Doubles = AddEvent(QStringLiteral("MD"), gtDoubles, gdMen);
        // Mixed has the same event type as Doubles; its gender sets it apart, so the type alone
        // can't choose the column.
        Mixed = AddEvent(QStringLiteral("XD"), gtDoubles, gdMixed);
    }
    TEvent* AddEvent(const QString& name, int type, int gender)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FEventType = type;
        event->FGender = gender;
        return event;
    }
    // A man entered in the singles; with a match unless told otherwise.
    TPlayer* Player(const QString& name, bool withMatch = true)
    {
        TPlayer* p = AddPlayer(name, gdMen);
        TEntry* entry = AddEntry(Singles, p);
        if (withMatch) {
            TMatch* m = T->Matches->Add();
            m->SetEntry(entry);
        }
        return p;
    }
    void Item(TPlayer* player, TEvent* event, int amount)
    {
        TPlayerPrizeMoney* item = T->PlayerPrizeMoneys->Add();
        item->SetPlayer(player);
        item->SetEvent(event);
        item->FAmount = amount;
    }
    static QStringList Names(const TPlayerList& players)
    {
        QStringList names;
        for (int i = 0; i < players.Count(); ++i)
            names << players.GetPlayer(i)->FName;
        return names;
    }
    static QString Joined(TListReportBase& report, int page = 1)
    {
        return PageTexts(report.QRPrinter(), page).join(QLatin1Char('|'));
    }
    TWorkbook Workbook(const TPlayerList& players, bool calculated)
    {
        const QString file = Dir.filePath(QStringLiteral("prize.xlsx"));
        {
            // The inner block ends the writer's life before the file is opened for reading.
            TXlsxWriter book(file);
            if (calculated)
                WritePrizeMoneySheetQVF(book, *T, players);
            else
                WritePrizeMoneySheet(book, *T, players);
            book.Save();
        }
        return ReadXlsxWorkbook(file);
    }

    TEvent* Singles = nullptr;
    TEvent* Doubles = nullptr;
    TEvent* Mixed = nullptr;
    QTemporaryDir Dir;
};

TEST_F(PrizeMoneyListTest, OnlyPlayersWithAMatchAreCollectedSortedByName)
{
    TPlayer* walker = Player(QStringLiteral("Walker"));
    Item(walker, Singles, 100);
    TPlayer* idle = Player(QStringLiteral("Idle"), false);
    Item(idle, Singles, 500); // items, but never played
    Player(QStringLiteral("Adams"));
    TPlayer* baker = Player(QStringLiteral("Baker"));
    Item(baker, Doubles, 40);

    TPlayerList all;
    CollectPlayers(*T, false, all);
    // The players were created as Walker, Idle, Adams, Baker, so this order comes from sorting.
    // Adams is listed although he has no prize money.
    EXPECT_EQ(Names(all), (QStringList{"Adams", "Baker", "Walker"}));
    TPlayerList paid;
    // With true, players without prize money drop out, here Adams. Idle stays out in spite of his
    // 500, so the match is required in both modes.
    CollectPlayers(*T, true, paid);
    EXPECT_EQ(Names(paid), (QStringList{"Baker", "Walker"}));
}

TEST_F(PrizeMoneyListTest, TheItemsAreSummedBySinglesDoublesAndMixedAndZeroPrintsBlank)
{
    TPlayer* p = Player(QStringLiteral("Adams"));
    p->FFirstName = QStringLiteral("Ann");
    TCountry* country = T->Countries->Add();
    country->FCode = QStringLiteral("NED");
    p->FCountry = country;
    Item(p, Singles, 100);
    Item(p, Doubles, 30);
    Item(p, Mixed, 20);
    p->FTotalPrizeMoneyPaid = 150;
    TPlayer* q = Player(QStringLiteral("Baker"));
    Item(q, Singles, 50);

    TPlayerList players;
    CollectPlayers(*T, false, players);
    TqrPrizeMoney report;
    report.Init(&players);
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(report.Prepare(), 1);
    const QString texts = Joined(report);
    EXPECT_TRUE(texts.contains(QStringLiteral("|Name|Nat|DOB|Singles|Doubles|Mixed|Total|Paid|"))) << texts.toStdString();
    // 100 + 30 + 20 gives 150, and the paid amount repeats it. The doubled bar after NED is the
    // missing date of birth.
    EXPECT_TRUE(texts.contains(p->LFName() + QStringLiteral("|NED||100.00|30.00|20.00|150.00|150.00|")))
        << texts.toStdString();
    // Nothing in doubles, mixed or paid prints nothing.
    EXPECT_TRUE(texts.contains(q->LFName() + QStringLiteral("|||50.00|||50.00||Total"))) << texts.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("|Total|||150.00|30.00|20.00|200.00|150.00"))) << texts.toStdString();
    // The totals come in column order: singles 100 + 50, doubles 30, mixed 20, the total 150 + 50,
    // and paid 150, since Baker has received nothing.
    EXPECT_EQ(report.Totals(), (std::vector<Currency>{150, 30, 20, 200, 150}));

    const QString pdf = Dir.filePath(QStringLiteral("prize.pdf"));
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), pdf));
    const PdfToolResult read = PdfText(pdf);
    ASSERT_TRUE(read.Ran) << "pdftotext (poppler-utils) must be installed";
    EXPECT_TRUE(read.Output.contains(QStringLiteral("Prize Money")));
    EXPECT_TRUE(read.Output.contains(QStringLiteral("200.00")));
}

TEST_F(PrizeMoneyListTest, TheCalculatedListCountsTheGrandTotalOfAPlayerPaidNothingAsPaid)
{
    // The edition has to be in force before the factory is called, because the factory takes no
    // argument that would tell it which report to build.
    ScopedEdition edition(1);
    TPlayer* paid = Player(QStringLiteral("Adams"));
    paid->FPrizeMoneySinglesInput = 100;
    paid->FQVFEntryFee = 10;
    paid->FTotalPrizeMoneyPaid = 90;
    TPlayer* unpaid = Player(QStringLiteral("Baker"));
    unpaid->FPrizeMoneySinglesInput = 200;
    unpaid->FPrizeMoneyComment = QStringLiteral("by bank");

    TPlayerList players;
    CollectPlayers(*T, false, players);
    ASSERT_EQ(players.Count(), 2);
    std::unique_ptr<TPrizeMoneyListReport> report = CreatePrizeMoneyReport();
    // The cast gives null for any other report type, so this proves the factory's choice and not
    // merely that it returned something.
    ASSERT_NE(dynamic_cast<TqrPrizeMoneyQVF*>(report.get()), nullptr);
    report->Init(&players);
    report->UseFontFamily(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(report->Prepare(), 1);
    const QString texts = Joined(*report);
    EXPECT_TRUE(texts.contains(QStringLiteral("Prize Money (EUR)"))) << texts.toStdString();
    // "USD Fines" and "Deductions" are one column: its heading has two lines, and each is drawn as
    // a text of its own.
    EXPECT_TRUE(texts.contains(QStringLiteral("|Taxes|Entry Fee|USD Fines|Deductions|Other P|Other C|Total|Paid|Comment|")))
        << texts.toStdString();
    EXPECT_TRUE(texts.contains(unpaid->LFName() + QStringLiteral("|||200.00|||||||200.00||by bank")))
        << texts.toStdString();
    // The entry fee is stored as 10 but printed as -10.00, so the cells of a row add up to its
    // total: 100 - 10 = 90.
    EXPECT_TRUE(texts.contains(paid->LFName() + QStringLiteral("|||100.00|||-10.00||||90.00|90.00|")))
        << texts.toStdString();
    // The blank paid cell of Baker still counts his 200.00 in the paid total.
    EXPECT_TRUE(texts.contains(QStringLiteral("|Total|||300.00|||-10.00||||290.00|290.00|")))
        << texts.toStdString();
    // The two-line heading and every amount show whole in their columns.
    EXPECT_EQ(CutTexts(report->QRPrinter().Page(1)), QStringList());
}

TEST_F(PrizeMoneyListTest, TheSheetSumsBelowAnEmptyRowWhateverTheNumberOfPlayers)
{
    struct Case {
        int Players;
        int SumsRow; // 0-based
        const char* Formula;
    };
    // The title, name and heading rows take indexes 0 to 2, the players start at 3, and one row
    // stays empty, so the sums stand at 3 + players + 1: 14 for ten players. Formulas count rows
    // from 1, hence D4 to D13. Without players the range runs backwards, D4:D3; a spreadsheet
    // reads it as the heading and the empty row, and the sum is 0.
    for (const Case c : {Case{10, 14, "SUM(D4:D13)"}, Case{0, 4, "SUM(D4:D3)"}, Case{1, 5, "SUM(D4:D4)"}}) {
        TPlayerList players;
        for (int i = 0; i < c.Players; ++i) {
            // The tournament keeps the players of earlier rounds, but the sheet is given only this
            // round's list, so they don't disturb the row count.
            TPlayer* p = Player(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')));
            Item(p, Singles, 10 * (i + 1));
            players.Add(p);
        }
        const TWorkbook book = Workbook(players, false);
        ASSERT_EQ(book.SheetCount(), 1);
        const TSheet& sheet = book.Sheet(0);
        EXPECT_EQ(sheet.Name(), "Prize Money");
        EXPECT_EQ(sheet.RowCount(), c.SumsRow + 1) << c.Players;
        EXPECT_EQ(sheet.Cell(c.SumsRow, 3).FormulaText, c.Formula) << c.Players;
        // Column 7 is Paid, so the plain sheet sums it too. The formula text has no other D that
        // the replacement could hit.
        EXPECT_EQ(sheet.Cell(c.SumsRow, 7).FormulaText, QString(c.Formula).replace('D', 'H')) << c.Players;
        EXPECT_EQ(sheet.Cell(c.SumsRow - 1, 3).Kind, TSheetCellKind::Empty) << c.Players;
        // Column 8 lies beyond the last heading, so the sums must stop before it.
        EXPECT_FALSE(sheet.Cell(c.SumsRow, 8).Formula);
    }
}

TEST_F(PrizeMoneyListTest, TheSheetHasItsTitleRowsHeadingsAndZerosAsNumbers)
{
    TPlayer* p = Player(QStringLiteral("Adams"));
    Item(p, Singles, 1250);
    TPlayerList players;
    players.Add(p);
    const TWorkbook book = Workbook(players, false);
    const TSheet& sheet = book.Sheet(0);
    EXPECT_EQ(sheet.Text(0, 0), "Spring Open");
    EXPECT_TRUE(sheet.Cell(0, 0).Bold);
    EXPECT_EQ(sheet.Text(1, 0), "Prize Money");
    const QStringList headings{"Name", "Nat", "DOB", "Singles", "Doubles", "Mixed", "Total", "Paid"};
    for (int col = 0; col < headings.size(); ++col)
        EXPECT_EQ(sheet.Text(2, col), headings[col]);
    EXPECT_EQ(sheet.Text(3, 0), p->LFName());
    // The cell holds the plain number and leaves separators and decimals to its format, so the
    // sums can work with it.
    EXPECT_EQ(sheet.Cell(3, 3).Number, 1250);
    EXPECT_EQ(sheet.Cell(3, 3).NumberFormat, "#,##0.00");
    // Nothing in doubles is the number 0, not a blank cell.
    EXPECT_EQ(sheet.Cell(3, 4).Kind, TSheetCellKind::Number);
    EXPECT_EQ(sheet.Cell(3, 4).Number, 0);
    EXPECT_EQ(PrizeMoneyWorkbookName(*T), "Prize Money Spring Open");
    // A slash or a colon has a special meaning in file paths, so neither may get from the
    // tournament's name into the workbook's.
    T->TournamentInformation->FTournamentName = QStringLiteral("Open: A/B");
    EXPECT_FALSE(PrizeMoneyWorkbookName(*T).contains(QLatin1Char('/')));
    EXPECT_FALSE(PrizeMoneyWorkbookName(*T).contains(QLatin1Char(':')));
}

TEST_F(PrizeMoneyListTest, TheCalculatedSheetSumsSinglesToTotalButNotPaid)
{
    ScopedEdition edition(1);
    TPlayer* p = Player(QStringLiteral("Adams"));
    p->FPrizeMoneySinglesInput = 100;
    // The tax is stored as a positive 5 and shows up as -5 in column 5; 100 - 5 gives the 95 in
    // the total, column 10.
    p->FTaxAmount = 5;
    p->FTotalPrizeMoneyPaid = 95;
    p->FPrizeMoneyComment = QStringLiteral("cash");
    TPlayerList players;
    CollectPlayers(*T, false, players);
    const TWorkbook book = Workbook(players, true);
    const TSheet& sheet = book.Sheet(0);
    // On the sheet this heading is one shortened text, whereas the printed report splits it into
    // two lines.
    EXPECT_EQ(sheet.Text(2, 7), "USD Fines Ded.");
    EXPECT_EQ(sheet.Text(2, 12), "Comment");
    EXPECT_EQ(sheet.Cell(3, 5).Number, -5);
    EXPECT_EQ(sheet.Cell(3, 10).Number, 95);
    EXPECT_EQ(sheet.Cell(3, 11).Number, 95);
    EXPECT_EQ(sheet.Text(3, 12), "cash");
    // One player in row 3 and the empty row 4 put the sums in row 5. They run from column D, the
    // singles, to column K, the total.
    EXPECT_EQ(sheet.Cell(5, 3).FormulaText, "SUM(D4:D4)");
    EXPECT_EQ(sheet.Cell(5, 10).FormulaText, "SUM(K4:K4)");
    // Column 11 is Paid. Unlike the plain sheet, this one leaves it without a sum.
    EXPECT_FALSE(sheet.Cell(5, 11).Formula);
}

} // namespace
