// The group labels for the notice board: the label's height by group size, rows of one event's groups as
// wide as the labels allow, the start line from the first scheduled match, the players with their extras,
// and the dialog that chooses events and extras.
#include "reports/draws/roundrobin/qrGroups.h"
#include "database/DatamodSettings.h"
#include "foundation/Helpers.h"
#include "model/core/SportTerminology.h"
#include "reports/draws/roundrobin/PrintDrawGroup.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/reports/draws/roundrobin/RoundRobinFixture.h"
#include "tests/support/PdfTools.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>
#include <map>
#include <set>

namespace {

// Checks the printed group labels at three levels: the label's own height and text functions
// called directly, a whole report read back from its recorded text operations, and the dialog
// driven through its widgets. The report test fills Draws, hands it to Init and then calls
// Prepare; the pages can be read through Rows and Texts only after that, because both walk what
// Prepare recorded. The dialog test leaves Draws empty: the dialog finds its groups in the
// tournament, and the Preview callback shows the report it built.
class GroupsTest : public RoundRobinTest {
  protected:
    // The group names printed, per page, grouped by the height they stand at: one entry per row of labels.
    static std::vector<QStringList> Rows(TqrGroups& report)
    {
        // Names are recognised by a leading space followed by "Group" or "Pool". Player texts such
        // as "Group F Player 03" have no leading space and so stay out.
        std::vector<QStringList> rows;
        for (int p = 1; p <= report.QRPrinter().RecordedPages(); ++p) {
            // A fresh map for each page keeps rows at equal heights on different pages apart. The
            // tops are rounded to whole units so that tiny floating-point differences do not split
            // one row in two.
            std::map<int, QStringList> byTop;
            for (const TCanvasOp* op : report.QRPrinter().Page(p).Texts())
                if (op->Text.startsWith(QStringLiteral(" Group")) || op->Text.startsWith(QStringLiteral(" Pool")))
                    byTop[int(std::lround(op->Rect.top()))] << op->Text.trimmed();
            // The map hands out its keys in ascending order, so rows come from top to bottom;
            // within a row the names keep the order in which they were recorded.
            for (auto& [top, names] : byTop)
                rows.push_back(names);
        }
        return rows;
    }
    static QStringList Texts(TqrGroups& report)
    {
        // Repeats and surrounding spaces are kept, so a caller can count a heading and must spell
        // a text like " 3. " with its spaces.
        QStringList texts;
        for (int p = 1; p <= report.QRPrinter().RecordedPages(); ++p)
            for (const TCanvasOp* op : report.QRPrinter().Page(p).Texts())
                texts << op->Text;
        return texts;
    }
    TDrawList Draws;
};

TEST_F(GroupsTest, TheLabelHeightCountsLinesAndDoublesTwice)
{
    TqrGroups report;
    report.Prepare(); // gives the canvas its resolution
    const TQRRoundRobinGroupLabel* label = report.LabelList.front();
    TCanvas& canvas = report.QRPrinter().Canvas();
    QFont font = label->Font;
    // The expected heights are built from the height of a "0" in the label's own font at 8 points,
    // measured on the report's canvas. They therefore follow the canvas resolution instead of
    // being fixed numbers.
    font.setPointSize(8);
    canvas.Font = font;
    const int h = int(std::lround(canvas.TextHeight(QStringLiteral("0"))));
    // With h at 0 or 1 the term h / 2 is zero and the sums below would prove little.
    ASSERT_GT(h, 1);
    // Two lines of overhead, one line per player and half a line of space. With h = 20, four
    // doubles entries give 40 + 160 + 10 = 210 and five singles entries give 40 + 100 + 10 = 150.
    EXPECT_EQ(label->CalculateGroupHeight(4, true), 2 * h + 8 * h + h / 2);
    EXPECT_EQ(label->CalculateGroupHeight(5, false), 2 * h + 5 * h + h / 2);
}

TEST_F(GroupsTest, SixGroupsAtFourPerRowPrintFourAndTwoAndTheNextEventStartsItsOwnRow)
{
    for (int g = 0; g < 6; ++g)
        Draws.Add(Group(QStringLiteral("Group %1").arg(QChar('A' + g)), 3));
    TEvent* doubles = AddEvent(QStringLiteral("Men's Doubles"));
    doubles->FEventType = gtDoubles;
    // The pools differ in size on purpose: the row's height has to come from the larger one, not
    // from the first.
    Draws.Add(Group(QStringLiteral("Pool 1"), 4, 1, doubles));
    Draws.Add(Group(QStringLiteral("Pool 2"), 5, 1, doubles));

    TqrGroups report;
    report.Init(&Draws);
    ASSERT_EQ(report.NumLabels(), 4);
    report.Prepare();
    const std::vector<QStringList> rows = Rows(report);
    // Six groups at four per row make rows of 4 and 2. The change of event closes the second row
    // with two places free; without that break the pools would fill it and there would be two
    // rows.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (QStringList{"Group A", "Group B", "Group C", "Group D"}));
    EXPECT_EQ(rows[1], (QStringList{"Group E", "Group F"}));
    EXPECT_EQ(rows[2], (QStringList{"Pool 1", "Pool 2"}));
    const QStringList texts = Texts(report);
    // The first event takes two rows, yet its name is printed once.
    EXPECT_EQ(texts.count(Event->FullName()), 1);
    EXPECT_EQ(texts.count(doubles->FullName()), 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("Group F Player 03")));
    EXPECT_TRUE(texts.contains(QStringLiteral(" 3. ")));
    // The doubles row is as high as its larger group: 2h + 10h + h div 2.
    const int height = report.LabelList[0]->CalculateGroupHeight(5, true);
    // The calculated height is in canvas units. XUnits converts it, and the division by ten brings
    // it to the band's unit; the tolerance is just for floating-point rounding.
    EXPECT_NEAR(report.DetailBand1->Height, report.QRPrinter().XUnits(height) / 10, 1e-9);

    // Three labels per row: the same event now takes two rows of three.
    TqrGroups three;
    three.Init(&Draws);
    // The number per row has to be set before Prepare, which lays out the rows.
    three.SetNumLabels(3);
    three.Prepare();
    const std::vector<QStringList> rowsOfThree = Rows(three);
    // The total is three rows again (3, 3 and 2 instead of 4, 2 and 2), so the row sizes below are
    // what tells the two layouts apart.
    ASSERT_EQ(rowsOfThree.size(), 3u);
    EXPECT_EQ(rowsOfThree[0].size(), 3);
    EXPECT_EQ(rowsOfThree[1].size(), 3);
    // The second label starts where the first one's width ends, with no gap between them.
    EXPECT_DOUBLE_EQ(three.LabelList[1]->Left, three.LabelList[0]->Width);

    // The report reads back from its PDF.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("groups.pdf"));
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Group E Player 01")));
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Men's Doubles")));
}

TEST_F(GroupsTest, TheStartLineShowsTheFirstScheduledMatchAndItsCourtsAsChosen)
{
    TDraw* draw = Group(QStringLiteral("Group A"), 3);
    TQRRoundRobinGroupLabel label;
    // The label is used without a report: its start text needs just the draw and the show flags.
    label.FDraw = draw;
    EXPECT_EQ(label.StartText(), QString()) << "nothing scheduled yet";

    // C2 is added first and also gets the earlier match. The expected text still names C1 first,
    // so neither the order of adding nor the order of play decides the order of the courts.
    TCourt* court2 = FTournament.Courts->Add();
    court2->FName = QStringLiteral("C2");
    TCourt* court1 = FTournament.Courts->Add();
    court1->FName = QStringLiteral("C1");
    TMatch* early = MatchOf(draw, 1, 2);
    TMatch* late = MatchOf(draw, 2, 3);
    const TDateTime day = EncodeDate(2026, 6, 1);
    early->FPlayTime = day + EncodeTime(10, 0, 0, 0);
    early->SetCourt(court2);
    late->FPlayTime = day + EncodeTime(11, 30, 0, 0);
    late->SetCourt(court1);

    // With matches scheduled but both flags off the text is a single space, unlike the empty
    // string of an unscheduled draw.
    EXPECT_EQ(label.StartText(), QStringLiteral(" "));
    label.FShowStartTime = true;
    label.FShowCourt = true;
    // Day and time come from the 10:00 match alone, while the courts are gathered from both
    // matches.
    EXPECT_EQ(label.StartText(), QStringLiteral(" ") + DayNameText(early->FPlayTime) + QLatin1Char(' ') +
                                     TimeToDisplayText(early->FPlayTime) + QStringLiteral("  ") + CourtTerms[0] +
                                     QStringLiteral(": C1  C2 "));
}

TEST_F(GroupsTest, PlayersShowTheChosenExtrasOnlyWhereTheyHaveThem)
{
    TClub* club = FTournament.Clubs->Add();
    club->FName = QStringLiteral("TC Alpha");
    TPlayer* member = FTournament.Players->Add();
    member->FName = QStringLiteral("Ames");
    member->SetClub(club);
    member->FState = QStringLiteral("NY");
    TPlayer* loner = FTournament.Players->Add();
    loner->FName = QStringLiteral("Baker");
    TQRRoundRobinGroupLabel label;
    label.FShowClub = true;
    label.FShowState = true;
    // Each extra stands in its own parentheses, the club before the state. A player with neither
    // gets the bare name, without empty parentheses.
    EXPECT_EQ(label.PlayerText(member),
              member->FormatName() + QStringLiteral(" (") + club->DisplayName() + QStringLiteral(") (NY)"));
    EXPECT_EQ(label.PlayerText(loner), loner->FormatName());
}

TEST_F(GroupsTest, TheDialogPrintsTheTickedEventsWithTheChosenExtraAndStoresTheChoices)
{
    Group(QStringLiteral("Group A"), 3);
    Group(QStringLiteral("Group B"), 3);
    TEvent* other = AddEvent(QStringLiteral("Women's Singles"));
    Group(QStringLiteral("Group W"), 3, 1, other);
    // An event without groups is not offered, so three events give two lines in the list.
    AddEvent(QStringLiteral("No Groups"));

    // The second argument becomes the caption of the third entry of the extras box.
    TfrmPrintDrawGroup dialog(nullptr, QStringLiteral("QVFID"));
    auto* events = dialog.findChild<QTreeWidget*>(QStringLiteral("lvEvents"));
    ASSERT_EQ(events->topLevelItemCount(), 2);
    EXPECT_EQ(events->topLevelItem(0)->text(0), Event->FullName());
    EXPECT_EQ(events->topLevelItem(1)->checkState(0), Qt::Checked);
    auto* extra = dialog.findChild<QComboBox*>(QStringLiteral("cbExtra"));
    EXPECT_EQ(extra->itemText(2), QStringLiteral("QVFID"));
    EXPECT_EQ(extra->currentIndex(), 0);
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("chkStartTime"))->isChecked());

    // Clearing all ticks first and then setting one proves that the printed draws follow the
    // ticks, since both events could be ticked at the start.
    dialog.findChild<QPushButton*>(QStringLiteral("btnNone"))->click();
    events->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // Entry 3 is the club. Choosing an extra also lowers the labels per row from four to three.
    extra->setCurrentIndex(3);
    dialog.findChild<QCheckBox*>(QStringLiteral("chkCourt"))->setChecked(false);
    // The start values are the opposite of what is expected, so the checks fail if the callback
    // never runs.
    int labels = 0;
    bool club = false;
    bool court = true;
    QStringList names;
    // The values are copied out inside the callback, where the report is at hand.
    dialog.Preview = [&](TqrGroups& report) {
        labels = report.NumLabels();
        club = report.ShowClub;
        court = report.ShowCourt;
        for (const TDraw* draw : *report.DrawList)
            names << draw->FName;
    };
    dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(labels, 3);
    EXPECT_TRUE(club);
    EXPECT_FALSE(court);
    EXPECT_EQ(names, QStringList{QStringLiteral("Group W")});
    // The defaults passed here, 0 and true, differ from the expected values, so a setting that was
    // never stored cannot pass.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("DrawGroupExtra"), 0), 3);
    EXPECT_FALSE(ReadSettingBool(QStringLiteral("ShowDrawGroupCourt"), true));

    // "<None>" prints four per row; the choices come back with the next dialog.
    TfrmPrintDrawGroup again;
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("cbExtra"))->currentIndex(), 3);
    again.findChild<QComboBox*>(QStringLiteral("cbExtra"))->setCurrentIndex(0);
    again.Preview = [&](TqrGroups& report) { labels = report.NumLabels(); };
    again.Print();
    EXPECT_EQ(labels, 4);
}

} // namespace
