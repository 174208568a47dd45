// The final positions: the columns chosen, a page per event with partner lines, the stored choices and the
// workbook of shared places.
#include "reports/lists/entries/FinalPositions.h"
#include "platform/system/Edition.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/reports/lists/entries/EntryListFixture.h"
#include "tests/support/DrawRows.h"
#include "tests/support/PageTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Adds a played doubles event to the model graph of the base fixture, whose singles event,
// semi-finals, final and players the tests use after BuildGraph.
class FinalPositionsTest : public EntryListTest {
  protected:
    // Reduces the columns to their IDs in print order, so that one comparison covers both the
    // choice and the order.
    static QList<int> Ids(const QList<TPrintColumn>& columns)
    {
        QList<int> ids;
        for (const TPrintColumn& c : columns)
            ids << c.ColumnID;
        return ids;
    }
    // A doubles event whose two-line draw has been played: the P1/P2 team beat P3 with a wanted partner.
    TEvent* PlayedDoubles()
    {
        TEvent* event = T->Events->Add();
        event->FName = QStringLiteral("Men's Doubles");
        event->FEventType = gtDoubles;
        TStage* stage = T->Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stMainDraw;
        // The two entries differ on purpose: one has two players, the other one player and the
        // partner-wanted mark, for which the report prints "<Partner Wanted>".
        TEntry* team = AddEntry(event, P1, P2);
        TEntry* alone = AddEntry(event, P3);
        alone->FPartnerWanted = true;
        // Rows 2001 and 2002 both name 1001, and 1001 names them back, which links the two lines
        // to the final.
        TDraw* draw = MakeDrawOfRows(T.get(), dtElimination, 2, {{2001, 0, 0, 1001, 0}, {2002, 0, 0, 1001, 0},
                                                                  {1001, 2001, 2002, 0, 0}});
        draw->SetEvent(event);
        draw->SetStage(stage);
        RowOfDraw(draw, 2001)->SetEntry(team);
        RowOfDraw(draw, 2002)->SetEntry(alone);
        // Decided last, when both lines have their entry: side 1 is the team on 2001, which takes
        // first place and leaves P3 second.
        Decide(RowOfDraw(draw, 1001), wnSide1);
        return event;
    }
};

// Columns 199, 211 and 4 come in every case. The member ID flag adds 7, and the show value adds 15
// for 4, 19 for 1 and nothing for 0. An event with a para class adds 50 and 51 at the end.
TEST_F(FinalPositionsTest, ColumnsFollowTheChoicesAndParaEvents)
{
    ScopedEdition general(0);
    T->EntryColumns->InitEntryColumns();
    BuildGraph();
    EXPECT_EQ(Ids(FinalPositionColumns(*T, true, 4, {Event})), QList<int>({199, 211, 4, 7, 15}));
    EXPECT_EQ(Ids(FinalPositionColumns(*T, false, 1, {Event})), QList<int>({199, 211, 4, 19}));
    EXPECT_EQ(Ids(FinalPositionColumns(*T, false, 0, {Event})), QList<int>({199, 211, 4}));
    TParaClass* wheelchair = T->ParaClasses->Add();
    Event->FParaClass = wheelchair;
    const QList<TPrintColumn> para = FinalPositionColumns(*T, true, 4, {Event});
    EXPECT_EQ(Ids(para), QList<int>({199, 211, 4, 7, 15, 50, 51}));
    EXPECT_EQ(para[5].PrintCaption, QStringLiteral("P.CL"));
    EXPECT_EQ(para[6].PrintCaption, QStringLiteral("P.St"));
    EXPECT_EQ(para[1].PrintCaption, QStringLiteral("Position"));

    // "Show:" offers County for organisation 17, State for the others.
    const auto shows = [] {
        // Each call makes a new dialog, so a change of organisation made between two calls shows
        // in the list.
        TfrmPrintFinalPositions dialog;
        QStringList items;
        for (int i = 0; i < dialog.cbShow->count(); ++i)
            items << dialog.cbShow->itemText(i);
        return items;
    };
    EXPECT_EQ(shows(), QStringList({"<None>", "Country", "State", "Club"}));
    T->FOrganization = 17;
    EXPECT_EQ(shows(), QStringList({"<None>", "Country", "County", "Club"}));
}

// One report covers a singles event and a doubles event. The four singles entries and the two
// doubles entries make the 6 items of the list, and each event gets its own page.
TEST_F(FinalPositionsTest, EachEventStartsAPageWithItsTitleAndDoublesPrintThePartnerLine)
{
    ScopedEdition general(0);
    T->EntryColumns->InitEntryColumns();
    BuildGraph();
    // Both semi-finals are decided before the final, which needs their winners. P1 comes through
    // the first and P4 through the second, so side 1 in the final puts P1 first and P4 second.
    Decide(Semi1, wnSide1);
    Decide(Semi2, wnSide2);
    Decide(Final, wnSide1);
    TEvent* doubles = PlayedDoubles();
    Event->FID = 1;
    doubles->FID = 2;
    P1->SetMemberID(QStringLiteral("M-100"));

    TqrFinalPositions report;
    // The columns are laid out first, then the events are loaded and the font is chosen; Prepare
    // comes last because it makes the pages from all three.
    report.LayoutColumns(FinalPositionColumns(*T, true, 0, {Event, doubles}));
    report.Init({Event, doubles});
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(report.EntryList->Count(), 6);
    ASSERT_EQ(report.Prepare(), 2);
    // The texts of a page are joined into one string, since InOrder searches a single text.
    const QString first = PageTexts(report.QRPrinter(), 1).join(QLatin1Char('|'));
    const QString second = PageTexts(report.QRPrinter(), 2).join(QLatin1Char('|'));
    EXPECT_TRUE(first.contains(QStringLiteral("Final Positions of Men's Singles"))) << first.toStdString();
    EXPECT_TRUE(InOrder(first, {QStringLiteral("Position"), QStringLiteral("Name"), QStringLiteral("Member ID"),
                                QStringLiteral("1"), P1->FName, QStringLiteral("M-100"), QStringLiteral("2"),
                                P4->FName}))
        << first.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Final Positions of Men's Doubles"))) << second.toStdString();
    // The headings repeat on the new page; the partner line follows the team, "<Partner Wanted>" the single.
    EXPECT_TRUE(InOrder(second, {QStringLiteral("Position"), P1->FName, P2->FName, P3->FName,
                                 QStringLiteral("<Partner Wanted>")}))
        << second.toStdString();

    const QStringList pages = PdfPages(report);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(InOrder(pages[1], {QStringLiteral("Final Positions of Men's Doubles"), QStringLiteral("Position"),
                                   QStringLiteral("Name"), P1->FName, P2->FName, P3->FName}))
        << pages[1].toStdString();
}

// The stored column widths leave the bold "Position" no room: every heading shows whole (written smaller),
// and a name longer than its column ends in an ellipsis instead of a cut-off letter.
TEST_F(FinalPositionsTest, HeadingsShowWholeAndLongNamesEndInAnEllipsis)
{
    ScopedEdition general(0);
    T->EntryColumns->InitEntryColumns();
    BuildGraph();
    Decide(Semi1, wnSide1);
    Decide(Semi2, wnSide2);
    Decide(Final, wnSide1);
    // The name is far longer than the column in each of the three layouts, so it has to be
    // shortened whatever the show value is.
    P1->FName = QStringLiteral("Wolfeschlegelsteinhausenbergerdorff-Featherstonehaugh-Cholmondeley");
    struct Case {
        int Show;
    };
    // The values 0, 1 and 4 give three sets of columns: no extra column, column 19 and column 15.
    for (const Case& c : {Case{0}, Case{1}, Case{4}}) {
        TqrFinalPositions report;
        report.LayoutColumns(FinalPositionColumns(*T, true, c.Show, {Event}));
        report.Init({Event});
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        ASSERT_EQ(report.Prepare(), 1);
        const TCanvasRecord& page = report.QRPrinter().Page(1);
        EXPECT_EQ(CutTexts(page), QStringList()) << c.Show;
        ASSERT_NE(FirstText(page, QStringLiteral("Position")), nullptr) << c.Show;
        bool elided = false;
        // The start of the name and a closing ellipsis are checked, not where the cut falls, which
        // depends on the column width. The ellipsis is the single character U+2026, not three
        // dots.
        for (const TCanvasOp* op : page.Texts())
            elided =
                elided || (op->Text.startsWith(QStringLiteral("Wolfeschlegel")) && op->Text.endsWith(QChar(0x2026)));
        EXPECT_TRUE(elided) << c.Show;
    }
}

// The dialog shares the ScoreSheetShow setting and FScoreSheetInfo with the score sheets. Where
// its "Show:" box is hidden it must not store its own 0 over them; where the box is visible, the
// choice is stored in both.
TEST_F(FinalPositionsTest, TheHiddenShowChoiceOfTheFederationEditionsLeavesTheScoreSheetsAlone)
{
    BuildGraph();
    // Setting and field start at 4, which differs from the 0 of the hidden box, so an unwanted
    // write would be noticed.
    WriteSettingInteger(QStringLiteral("ScoreSheetShow"), 4);
    T->FScoreSheetInfo = 4;
    const auto previewOnce = [](TfrmPrintFinalPositions& dialog) {
        QString status;
        // The timer is set before the click, because the click does not return until the preview
        // is closed. The timer fires while the preview is open, reads the page text and closes the
        // window; started after the click it would come too late.
        QTimer::singleShot(0, [&status] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* preview = qobject_cast<TQROrvanePreview*>(w); preview && preview->isVisible()) {
                    status = preview->findChild<QLabel*>(QStringLiteral("dxBarStatic2"))->text();
                    preview->close();
                }
        });
        dialog.btnPreview->click();
        return status;
    };
    {
        // The block ends both the dialog and the edition before the general edition is tried on
        // the stored values.
        ScopedEdition federation(6);
        TfrmPrintFinalPositions dialog;
        EXPECT_TRUE(dialog.cbShow->isHidden());
        EXPECT_EQ(dialog.ShowValue(), 0);
        // Ticking the member ID gives this run something to store. The setting is found
        // afterwards, so the choices were written and only the show value was left out.
        dialog.chkMemberID->setChecked(true);
        EXPECT_EQ(previewOnce(dialog), QStringLiteral("Page 1 of 1"));
    }
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("ScoreSheetShow"), 0), 4);
    EXPECT_EQ(T->FScoreSheetInfo, 4);
    EXPECT_TRUE(ReadSettingBool(QStringLiteral("FinalPositionsMemberID"), false));
    {
        ScopedEdition general(0);
        TfrmPrintFinalPositions dialog;
        // A new dialog in the general edition still finds the stored 4 and the member ID ticked in
        // the run before.
        EXPECT_EQ(dialog.ShowValue(), 4);
        EXPECT_TRUE(dialog.chkMemberID->isChecked());
        // Index 1 is "Country", which stands for show value 1, and after the preview both places
        // hold that 1.
        dialog.cbShow->setCurrentIndex(1);
        previewOnce(dialog);
    }
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("ScoreSheetShow"), 0), 1);
    EXPECT_EQ(T->FScoreSheetInfo, 1);
}

TEST_F(FinalPositionsTest, WorkbookHoldsTheSharedPlacesOfEachEvent)
{
    ScopedEdition general(0);
    T->EntryColumns->InitEntryColumns();
    BuildGraph();
    // An eight-line draw whose first quarter-final is played: its loser shares places 5 to 8.
    TEvent* event = T->Events->Add();
    event->FName = QStringLiteral("Boys Singles");
    TStage* stage = T->Stages->Add();
    stage->SetEvent(event);
    stage->FStageType = stMainDraw;
    TDraw* draw = MakeEliminationDraw8(T.get());
    draw->SetEvent(event);
    draw->SetStage(stage);
    TEntry* loser = nullptr;
    // Line1 to Line8 go on rows 4001 to 4008. Line2, on 4002, is the opponent of Line1 in match
    // 3001 and will be its loser.
    for (int i = 0; i < 8; ++i) {
        TEntry* entry = AddEntry(event, AddPlayer(QStringLiteral("Line%1").arg(i + 1), 1));
        RowOfDraw(draw, 4001 + i)->SetEntry(entry);
        if (i == 1)
            loser = entry;
    }
    // The member ID marks the loser's row, so that it can be found in the sheet later.
    loser->FPlayer1->SetMemberID(QStringLiteral("77"));
    // All four quarter-finals are won by side 1. No semi-final is decided, so Line2 cannot be
    // placed more exactly than 5 to 8.
    for (int m = 3001; m <= 3004; ++m)
        Decide(RowOfDraw(draw, m), wnSide1);

    const QString file = Dir.filePath(QStringLiteral("final.xlsx"));
    WriteFinalPositionsWorkbook(file, {Event, event});
    const TWorkbook book = ReadXlsxWorkbook(file);
    // Sheets follow the order of the events and count from 0, so Sheet(1) belongs to the second
    // event.
    ASSERT_EQ(book.SheetCount(), 2);
    EXPECT_EQ(book.Sheet(1).Name(), QStringLiteral("Boys Singles - Boys Singles"));
    const TSheet& sheet = book.Sheet(1);
    EXPECT_EQ(sheet.Text(0, 0), QStringLiteral("Member ID1"));
    EXPECT_EQ(sheet.Text(0, 5), QStringLiteral("Position2"));
    EXPECT_TRUE(sheet.Cell(0, 2).Bold);
    // The row is looked up by member ID because the order among shared places is not what this
    // test is about. The row count is checked first in the condition, so the search stops at the
    // end, and the ASSERT then reports a missing row.
    int row = 1;
    while (row < sheet.RowCount() && sheet.Text(row, 0) != QStringLiteral("77"))
        ++row;
    ASSERT_LT(row, sheet.RowCount());
    EXPECT_EQ(sheet.Text(row, 2), loser->FPlayer1->FormatName());
    // A shared place is written as two cells, the first and the last position, and the first is
    // checked to be a real number and not text.
    EXPECT_EQ(sheet.Cell(row, 4).Number, 5);
    EXPECT_EQ(sheet.Cell(row, 5).Number, 8);
    EXPECT_EQ(sheet.Cell(row, 4).Kind, TSheetCellKind::Number);

    // No event ticked: one empty sheet.
    WriteFinalPositionsWorkbook(file, {});
    EXPECT_EQ(ReadXlsxWorkbook(file).SheetCount(), 1);
}

} // namespace
