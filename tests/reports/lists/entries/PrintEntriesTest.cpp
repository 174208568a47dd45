// The entry-list dialog's stored choices, the report's wrapping columns and pages, and the workbook.
#include "platform/system/Edition.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/lists/entries/PrintEntries.h"
#include "tests/reports/lists/entries/EntryListFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Gives the positions of the ticked rows from top to bottom, counted from 0 and as text, the same
// numbers that the stored field choice holds.
QStringList CheckedRows(const QTreeWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            rows << QString::number(i);
    return rows;
}

// Runs every test in edition 0. The edition is a member and not set in SetUp, so it is already in
// force when SetUp runs and lasts as long as the fixture.
class PrintEntriesTest : public EntryListTest {
  protected:
    ScopedEdition General{0};
};

// Three dialogs are opened in turn: one without stored choices, one dismissed with reject and one
// closed with its button. Only the last may change the configuration.
TEST_F(PrintEntriesTest, FirstUseTicksEveryFieldAndOnlyCloseStoresTheChoice)
{
    BuildGraph();
    Stage->FName = QStringLiteral("Main Draw");
    // An event whose stage has no entries gets no row.
    TStage* empty = SinglesStage(QStringLiteral("Women's Singles"), QStringLiteral("Main Draw"), {});

    {
        TfrmPrintEntries dialog;
        ASSERT_EQ(dialog.lvEvent->topLevelItemCount(), 1);
        EXPECT_EQ(dialog.lvEvent->topLevelItem(0)->text(0), QStringLiteral("Men's Singles - Main Draw"));
        EXPECT_EQ(dialog.lvEvent->topLevelItem(0)->text(1), QStringLiteral("4"));
        EXPECT_TRUE(CheckedRows(dialog.lvEvent).isEmpty());
        // The fixture has cleared the stored fields, and with nothing stored every field is
        // ticked.
        EXPECT_EQ(CheckedRows(dialog.lvFields).size(), dialog.lvFields->topLevelItemCount());
        EXPECT_EQ(dialog.cbOrder->currentText(), QStringLiteral("Name"));
        // SetEvent only moves the current row. An event without a row leaves no row current, and
        // an event with one is made current but not ticked.
        dialog.SetEvent(empty->FEvent);
        EXPECT_EQ(dialog.lvEvent->currentItem(), nullptr);
        dialog.SetEvent(Event);
        EXPECT_EQ(dialog.lvEvent->currentItem(), dialog.lvEvent->topLevelItem(0));
        EXPECT_TRUE(CheckedRows(dialog.lvEvent).isEmpty());
    }

    // Positions beyond the list and texts are skipped; an order beyond the list leaves none chosen.
    Configuration().EntryFields = QStringLiteral("1,999,x,2");
    Configuration().EntryOrder = 99;
    {
        TfrmPrintEntries dialog;
        // From "1,999,x,2" only positions 1 and 2 are usable. The other two parts are passed over
        // without spoiling the rest.
        EXPECT_EQ(CheckedRows(dialog.lvFields), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(dialog.cbOrder->currentIndex(), -1);
        // Although the box has no current item and its index is -1, OrderNumber gives 0, so the
        // caller still gets a usable order.
        EXPECT_EQ(dialog.OrderNumber(), 0);
        dialog.lvFields->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        dialog.lvFields->topLevelItem(3)->setCheckState(0, Qt::Checked);
        dialog.cbOrder->setCurrentIndex(2);
        // Closed by the title bar: nothing is stored.
        dialog.reject();
    }
    // The text is the same to the letter, unusable parts included, so neither opening the dialog
    // nor rejecting it rewrites the choice.
    EXPECT_EQ(Configuration().EntryFields, QStringLiteral("1,999,x,2"));
    EXPECT_EQ(Configuration().EntryOrder, 99);
    {
        // The same changes as before, this time kept. Ticks 1 and 2 come from the stored text;
        // unticking 1 and ticking 3 leaves 2 and 3.
        TfrmPrintEntries dialog;
        dialog.lvFields->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        dialog.lvFields->topLevelItem(3)->setCheckState(0, Qt::Checked);
        dialog.cbOrder->setCurrentIndex(2);
        dialog.btnClose->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The button stores only what is ticked, so 999 and x disappear and the order 99 is replaced
    // by 2.
    EXPECT_EQ(Configuration().EntryFields, QStringLiteral("2,3"));
    EXPECT_EQ(Configuration().EntryOrder, 2);
}

// The offered columns and orders are computed from the tournament at each call, so changing the
// organisation or the sport changes both lists at once. Organisation 17 exchanges State for County
// and column 17 for column 18, and badminton adds column 204.
TEST_F(PrintEntriesTest, OfferedColumnsAndOrdersFollowTheOrganisationAndSport)
{
    const auto ids = [this] {
        QList<int> list;
        for (const TPrintColumn& c : OfferedEntryColumns(*T))
            list << c.ColumnID;
        return list;
    };
    const auto orders = [this] {
        QStringList list;
        for (const TEntryOrder& o : OfferedEntryOrders(*T))
            list << o.Caption;
        return list;
    };
    T->FOrganization = 0;
    EXPECT_TRUE(ids().contains(17));
    EXPECT_FALSE(ids().contains(18));
    EXPECT_FALSE(ids().contains(204));
    EXPECT_TRUE(orders().contains(QStringLiteral("State")));
    EXPECT_FALSE(orders().contains(QStringLiteral("County")));
    T->FOrganization = 17;
    EXPECT_FALSE(ids().contains(17));
    // Column 59 must stand directly after 18. If both were absent the comparison would be -1
    // against 0 and fail.
    EXPECT_EQ(ids().indexOf(59), ids().indexOf(18) + 1);
    EXPECT_TRUE(ids().contains(84));
    // The whole list is compared, so an extra order or a changed sequence fails too.
    EXPECT_EQ(orders(), QStringList({"Name", "Rating", "Ranking", "Points", "Club", "County", "Country", "Number",
                                     "Entry Date", "Accept Order"}));
    // Organisation 17 stays set here, so this shows the column together with County and not only
    // in the default case.
    T->FSport = spBadminton;
    EXPECT_TRUE(ids().contains(204));
}

// All offered columns are used at once, which is more than one line can hold. The test checks the
// layout before Prepare and then the two pages, one for each stage.
TEST_F(PrintEntriesTest, ManyColumnsWrapAndEveryStageStartsAPageNumberedFromOne)
{
    BuildGraph();
    Stage->FName = QStringLiteral("Main Draw");
    TStage* women = SinglesStage(QStringLiteral("Women's Singles"), QStringLiteral("Main Draw"),
                                 {AddPlayer(QStringLiteral("Evans"), 2), AddPlayer(QStringLiteral("Frost"), 2)});
    // Printing sorts each stage's own list: the roster shows that order too.
    SortStageEntries(*Stage->FStageEntryList, 0);
    EXPECT_EQ(Stage->FStageEntryList->GetStageEntry(0)->FEntry->FPlayer1, P1);

    TqrEntries report;
    const QList<TPrintColumn> columns = OfferedEntryColumns(*T);
    // BuildColumns fills the Layout that is checked below, so the checks can be made before any
    // page exists.
    report.BuildColumns(columns);
    report.Init({Stage, women});
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    // With a single line the checks below would say nothing about wrapping, so the test stops here
    // if the columns did not wrap.
    ASSERT_GE(report.NumLines, 2);
    // Headings stand on the same lines as the values, and both bands hold all lines.
    ASSERT_EQ(report.Layout.Headings.size(), size_t(columns.size()));
    double lastTop = 0;
    // Heading and value share an index, so each pair must agree in top and left or a value would
    // stand under the wrong heading. The loop also keeps the lowest top it meets.
    for (size_t i = 0; i < report.Layout.Headings.size(); ++i) {
        EXPECT_EQ(report.Layout.Headings[i]->Top, report.Layout.Values[i]->Top);
        EXPECT_EQ(report.Layout.Headings[i]->Left, report.Layout.Values[i]->Left);
        lastTop = std::max(lastTop, report.Layout.Values[i]->Top);
    }
    // The last line starts NumLines - 1 line heights down; with three lines that is two heights.
    EXPECT_NEAR(lastTop, (report.NumLines - 1) * ScreenTenths(report.Layout.LineHeight), 0.01);
    EXPECT_NEAR(report.ColumnHeaderBand1->Height, report.QRSubDetail1->Height, 0.001);
    EXPECT_TRUE(report.QRSubDetail1->Frame.DrawBottom);

    ASSERT_EQ(report.Prepare(), 2);
    // A singles row is NumLines lines high.
    EXPECT_NEAR(report.QRSubDetail1->Height * 10, report.NumLines * ScreenTenths(report.Layout.LineHeight), 0.01);
    const QStringList first = PageTexts(report.QRPrinter(), 1);
    const QStringList second = PageTexts(report.QRPrinter(), 2);
    EXPECT_TRUE(first.contains(QStringLiteral("Entries of Men's Singles - Main Draw")));
    EXPECT_TRUE(second.contains(QStringLiteral("Entries of Women's Singles - Main Draw")));
    // On a list, contains compares whole texts, so "4" must be a text of its own and is not found
    // inside a longer number.
    EXPECT_TRUE(first.contains(QStringLiteral("4")));
    // The women's page has the numbers 1 and 2 but no 3, so counting starts again for each stage
    // and does not go on from the four men.
    EXPECT_TRUE(second.contains(QStringLiteral("1")));
    EXPECT_TRUE(second.contains(QStringLiteral("2")));
    EXPECT_FALSE(second.contains(QStringLiteral("3")));
    EXPECT_FALSE(second.contains(QStringLiteral("Ames")));
    EXPECT_TRUE(InOrder(first.join(QLatin1Char('|')),
                        {QStringLiteral("Ames"), QStringLiteral("Baker"), QStringLiteral("Clark"),
                         QStringLiteral("Dunn")}));
}

// Three doubles entries cover the cases of the second row: a full team, a player who wants a
// partner and a player alone without that wish. Only the second prints "<Partner Wanted>".
TEST_F(PrintEntriesTest, DoublesEntriesPrintThePartnerRowWithPartnerWantedOnlyWhenWanted)
{
    BuildGraph();
    // The stage is made without players because SinglesStage enters them one by one; the doubles
    // entries are added by hand below.
    TStage* doubles = SinglesStage(QStringLiteral("Men's Doubles"), QStringLiteral("Main Draw"), {}, gtDoubles);
    OnStage(AddEntry(doubles->FEvent, P1, P2), doubles);
    TEntry* wanting = AddEntry(doubles->FEvent, P3);
    wanting->FPartnerWanted = true;
    OnStage(wanting, doubles);
    OnStage(AddEntry(doubles->FEvent, P4), doubles);

    TqrEntries report;
    QList<TPrintColumn> columns;
    // Column 4 is the name and 202 the seed, as the headings read back from the PDF show. The name
    // has a partner value and the seed has none.
    for (const TPrintColumn& c : OfferedEntryColumns(*T))
        if (c.ColumnID == 4 || c.ColumnID == 202)
            columns << c;
    report.BuildColumns(columns);
    // The seed prints on the entry row only.
    EXPECT_EQ(report.Layout.PartnerTags, std::vector<int>({1004}));
    report.Init({doubles});
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(report.Prepare(), 1);
    const QStringList texts = PageTexts(report.QRPrinter(), 1);
    EXPECT_EQ(texts.count(QStringLiteral("<Partner Wanted>")), 1);
    const QString joined = texts.join(QLatin1Char('|'));
    // P4 comes last with nothing after it; together with the count of 1 this shows that the
    // placeholder belongs to P3.
    EXPECT_TRUE(InOrder(joined, {P1->FName, P2->FName, P3->FName, QStringLiteral("<Partner Wanted>"), P4->FName}))
        << joined.toStdString();
    EXPECT_TRUE(report.QRSubDetail2->Frame.DrawBottom);

    // Read back from the PDF in column order.
    const QStringList pages = PdfPages(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("Entries of Men's Doubles - Main Draw"), QStringLiteral("Name"),
                                   QStringLiteral("Seed"), QStringLiteral("1"), P1->FName, P2->FName,
                                   QStringLiteral("2"), P3->FName, QStringLiteral("<Partner Wanted>")}))
        << pages[0].toStdString();
}

// Follows the button to a real preview window, which has to open on page 1 for a list of one page.
TEST_F(PrintEntriesTest, PreviewOpensAtTheFirstPageOfTheList)
{
    BuildGraph();
    Stage->FName = QStringLiteral("Main Draw");
    TfrmPrintEntries dialog;
    // A new dialog has no stage ticked, so one is ticked before the preview is asked for.
    dialog.lvEvent->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QString status;
    // Queued before the click, since the click returns only when the preview is closed. The
    // function runs while the window is open, takes the page text and closes it.
    QTimer::singleShot(0, [&status] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<TQROrvanePreview*>(w); preview && preview->isVisible()) {
                status = preview->findChild<QLabel*>(QStringLiteral("dxBarStatic2"))->text();
                preview->close();
            }
    });
    dialog.btnPreview->click();
    EXPECT_EQ(status, QStringLiteral("Page 1 of 1"));
}

// Two singles stages test the sheet names and one doubles stage tests the contents. Rows and
// columns of the sheet count from 0 here, while cell references such as F6 count rows from 1.
TEST_F(PrintEntriesTest, WorkbookHasASheetPerStageWithDoublesBlocksAndTheAvailabilityGrid)
{
    BuildGraph();
    T->TournamentInformation = T->TournamentInformations->Add();
    T->TournamentInformation->FTournamentName = QStringLiteral("Spring Open");
    T->FWebsite = QStringLiteral("www.example.org");
    // Two stage names that agree in their first 31 characters.
    const QString longName = QStringLiteral("Boys Under Eighteen Championship Singles");
    TStage* first = SinglesStage(longName + QStringLiteral(" A"), QStringLiteral("Main Draw"), {P1});
    TStage* second = SinglesStage(longName + QStringLiteral(" B"), QStringLiteral("Main Draw"), {P2});
    TStage* doubles = SinglesStage(QStringLiteral("Men's Doubles"), QStringLiteral("Main Draw"), {}, gtDoubles);
    OnStage(AddEntry(doubles->FEvent, P1, P2), doubles);
    OnStage(AddEntry(doubles->FEvent, P3, P4), doubles);
    // Two days: 10:00 and 14:00 on the first, 10:00 on the second; slots without a time get no column.
    Day1->FTournamentTimes->GetItem(0)->FTime = EncodeTime(10, 0, 0, 0);
    // Together with 10:00 on the second day this makes three slots with a time, which become
    // columns 4, 5 and 6 of the grid.
    Day1->FTournamentTimes->GetItem(1)->FTime = EncodeTime(14, 0, 0, 0);
    Day2->FTournamentTimes->GetItem(0)->FTime = EncodeTime(10, 0, 0, 0);
    // P2 is away from the 14:00 hour on the first day and P3 from the 10:00 hour on the second,
    // one call for each hour. Each absence covers just one of the three slots.
    for (int hour = 14; hour < 20; ++hour)
        MarkAway(P2, EncodeDate(2026, 5, 1), hour);
    for (int hour = 10; hour < 16; ++hour)
        MarkAway(P3, EncodeDate(2026, 5, 2), hour);

    // Columns 4, 11 and 299 give the headings Name, Ranking and Availability, in this order after
    // the number column.
    QList<TPrintColumn> fields;
    for (const TPrintColumn& c : OfferedEntryColumns(*T))
        if (c.ColumnID == 4 || c.ColumnID == 11 || c.ColumnID == 299)
            fields << c;
    const QString file = Dir.filePath(QStringLiteral("entries.xlsx"));
    WriteEntriesWorkbook(file, *T, {first, second, doubles}, fields, 0);
    const TWorkbook book = ReadXlsxWorkbook(file);
    ASSERT_EQ(book.SheetCount(), 3);
    // Sheet names may have at most 31 characters and must differ within a workbook. Both event
    // names share their first 40, so cutting alone would give the same name twice. Only the first
    // 20 are compared, which leaves room for whatever tells the two apart.
    EXPECT_NE(book.Sheet(0).Name(), book.Sheet(1).Name());
    EXPECT_LE(book.Sheet(1).Name().size(), 31);
    EXPECT_TRUE(book.Sheet(1).Name().startsWith(longName.left(20)));

    const TSheet& sheet = book.Sheet(2);
    EXPECT_EQ(sheet.Name(), QStringLiteral("Men's Doubles - Main Draw"));
    EXPECT_EQ(sheet.Text(0, 0), QStringLiteral("Spring Open"));
    EXPECT_TRUE(sheet.Cell(0, 0).Bold);
    EXPECT_EQ(sheet.Text(1, 0), QStringLiteral("Men's Doubles - Main Draw"));
    // Only the end of this line is compared, so what stands before the website is left open.
    EXPECT_TRUE(sheet.Text(2, 0).endsWith(QStringLiteral(" - www.example.org")));
    EXPECT_EQ(sheet.Text(3, 0), QStringLiteral("No."));
    EXPECT_EQ(sheet.Text(3, 1), QStringLiteral("Name"));
    EXPECT_EQ(sheet.Text(3, 2), QStringLiteral("Ranking"));
    EXPECT_EQ(sheet.Text(3, 3), QStringLiteral("Availability"));
    EXPECT_TRUE(sheet.Cell(3, 1).Bold);
    // Two rows per doubles entry, numbered on the first.
    EXPECT_EQ(sheet.Text(4, 0), QStringLiteral("1"));
    EXPECT_EQ(sheet.Text(4, 1), P1->FName);
    EXPECT_EQ(sheet.Text(5, 1), P2->FName);
    EXPECT_EQ(sheet.Text(6, 0), QStringLiteral("2"));
    EXPECT_EQ(sheet.Text(7, 1), P4->FName);
    EXPECT_EQ(sheet.Cell(4, 2).Kind, TSheetCellKind::Number);
    // The availability (ID 299) is on the entry row only.
    EXPECT_EQ(sheet.Cell(4, 3).Kind, TSheetCellKind::Number);
    // The partner's cell is empty and not 0, so the entry's availability is given once.
    EXPECT_EQ(sheet.Cell(5, 3).Kind, TSheetCellKind::Empty);
    // The grid: three slot columns from column 4, the days in row 2, the times in row 3.
    EXPECT_EQ(sheet.Text(2, 4), Day1->AsString());
    // A day is written above its first slot only, so the cell over the 14:00 slot stays empty.
    EXPECT_EQ(sheet.Text(2, 5), QString());
    EXPECT_EQ(sheet.Text(2, 6), Day2->AsString());
    EXPECT_EQ(sheet.Text(3, 5), Day1->FTournamentTimes->GetItem(1)->AsString());
    EXPECT_FALSE(sheet.Text(3, 5).isEmpty());
    // One number column, three fields and three slots make 7. A slot without a time would have
    // raised the count.
    EXPECT_EQ(sheet.ColCount(), 7);
    const QString red = QStringLiteral("FFFF0000");
    QStringList reds;
    // Collects the red cells row by row from left to right, so the result lists them in reading
    // order and an extra one would show as well.
    for (int row = 4; row <= 7; ++row)
        for (int col = 4; col <= 6; ++col)
            if (sheet.Cell(row, col).Fill == red)
                reds << CellReference(row, col);
    // P2 is the partner in the first entry, on row 5, and misses the slot in column 5, which is
    // F6. P3 opens the second entry, on row 6, and misses the slot in column 6, which is G7.
    EXPECT_EQ(reds, QStringList({QStringLiteral("F6"), QStringLiteral("G7")}));
}

TEST_F(PrintEntriesTest, AWorkbookWithoutStagesKeepsOneEmptySheetAndCancelWritesNothing)
{
    BuildGraph();
    const QString file = Dir.filePath(QStringLiteral("none.xlsx"));
    WriteEntriesWorkbook(file, *T, {}, OfferedEntryColumns(*T), 0);
    const TWorkbook book = ReadXlsxWorkbook(file);
    // A workbook needs at least one sheet, so without stages a single empty one is written.
    ASSERT_EQ(book.SheetCount(), 1);
    EXPECT_EQ(book.Sheet(0).RowCount(), 0);

    // The dialog proposes the name through the chooser; cancelled, nothing is written.
    T->TournamentInformation = T->TournamentInformations->Add();
    T->TournamentInformation->FTournamentName = QStringLiteral("Open: 2026?");
    TfrmPrintEntries dialog;
    // No answer has been scripted yet, so this first request counts as cancelled; the chooser
    // still records what it was asked.
    dialog.btnExcel->click();
    ASSERT_EQ(Chooser->Requests.size(), 1);
    // The proposed name leaves out the colon and the question mark of the tournament name,
    // characters that not every file system accepts.
    EXPECT_EQ(Chooser->Requests[0].Start, QStringLiteral("Entries Open 2026"));
    EXPECT_EQ(Chooser->Requests[0].Filter, QStringLiteral("XLSX (*.xlsx)"));
    const QString chosen = Dir.filePath(QStringLiteral("chosen.xlsx"));
    // The answer has to be waiting before the click, because the chooser is asked during it.
    Chooser->Answers.push_back(chosen);
    dialog.lvEvent->topLevelItem(0)->setCheckState(0, Qt::Checked);
    dialog.btnExcel->click();
    EXPECT_EQ(ReadXlsxWorkbook(chosen).SheetCount(), 1);
    // Row 4 is the first row below the three title rows and the headings, and column 1 holds the
    // name, so P1 leads the list.
    EXPECT_EQ(ReadXlsxWorkbook(chosen).Sheet(0).Text(4, 1), P1->FName);
}

} // namespace
