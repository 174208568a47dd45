// The league schedule prints: only the round robins played once to four times are offered, the composition
// prints every line of a draw, and the schedule prints the ticked draws' timed matches a column per date with
// the sides by name.
#include "draws/ui/LeagueScheduleDialog.h"
#include "foundation/Helpers.h"
#include "reports/drawmaking/qrLeagueSchedule.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/draws/ui/DrawDialogFixture.h"
#include "tests/support/PdfTools.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

// Makes round robins with named entries, opens the league schedule dialog and presses its print
// buttons with OnPreview replaced by a handler. The handler gets the report, hooks a band's
// AfterPrint to count what is printed, prepares the pages and copies their texts into variables of
// the test. The press returns after the handler has run, so the checks follow directly on the
// click. Hooks must be set before Prepare, because that is when the bands are printed.
class LeagueScheduleTest : public DrawDialogTest {
  protected:
    // A group of the size with a named entry on each of the first filled lines.
    TDraw* Group(const QString& name, int size, int filled, TDrawType type = dtRoundRobin)
    {
        TDraw* draw = MakeGroup(Main, size, type, name);
        for (int line = 1; line <= filled; ++line)
            Line(draw, line)->FEntry = AddEntry(QStringLiteral("%1 Player %2").arg(name).arg(line));
        return draw;
    }

    static QStringList Captions(const QTreeWidget* list)
    {
        QStringList captions;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            captions << list->topLevelItem(i)->text(0);
        return captions;
    }

    // The trimmed texts of every page of a prepared report.
    static QList<QStringList> PageTexts(TQuickRep& report, int pages)
    {
        // Pages are numbered from 1 and exist only after Prepare, whose return value is the count
        // to pass in. The texts are trimmed so that padding does not spoil an exact comparison.
        QList<QStringList> all;
        for (int page = 1; page <= pages; ++page) {
            QStringList texts;
            for (const TCanvasOp* op : report.QRPrinter().Page(page).Texts())
                texts << op->Text.trimmed();
            all << texts;
        }
        return all;
    }
};

TEST_F(LeagueScheduleTest, OnlyRoundRobinsPlayedOnceToFourTimesAreOfferedTicked)
{
    Group(QStringLiteral("B"), 4, 0, dtRoundRobin);
    // Made after B but expected before it, so the order in the list cannot simply be the order of
    // creation.
    Group(QStringLiteral("A"), 4, 0, dtRoundRobinHomeAndAway);
    Group(QStringLiteral("C"), 4, 0, dtRoundRobin5Times);
    Group(QStringLiteral("D"), 4, 0, dtRoundRobin6Times);
    // Made as a round robin and then given the Swiss type. With C and D, which are played five and
    // six times, it must be left out, so that A and B are the 2 offered.
    Group(QStringLiteral("E"), 4, 0, dtRoundRobin4Times)->FDrawType = dtSwissLadder;
    TfrmLeagueSchedule dialog;
    ASSERT_EQ(dialog.lvDraw->topLevelItemCount(), 2);
    const QStringList captions = Captions(dialog.lvDraw);
    EXPECT_TRUE(captions[0] < captions[1]) << "sorted by caption";
    EXPECT_TRUE(captions[0].contains(QLatin1Char('A')));
    EXPECT_EQ(dialog.TickedDraws().size(), 2);
    dialog.btnNone->click();
    EXPECT_TRUE(dialog.TickedDraws().isEmpty());
    dialog.btnAll->click();
    EXPECT_EQ(dialog.TickedDraws().size(), 2);
}

TEST_F(LeagueScheduleTest, ACompositionPrintsEveryLineOfTheDrawWithTheEntriesAndMobiles)
{
    TDraw* draw = Group(QStringLiteral("A"), 8, 5);
    Line(draw, 1)->FEntry->FPlayer1->FMobile = QStringLiteral("0612345678");
    TfrmLeagueSchedule dialog;
    int lines = 0;
    QStringList texts;
    dialog.OnPreview = [&](TQuickRep& report) {
        // Casting to a reference throws if the button handed over another report, which fails the
        // test at once instead of following a null pointer.
        auto& composition = dynamic_cast<TqrRoundRobinComposition&>(report);
        // The band is also printed in passes before the final one, so only the final pass is
        // counted; otherwise a line could count more than once. The flag leaves out bands that
        // were skipped.
        composition.SubDetail1->AfterPrint = [&](TQRBand*, bool printed) {
            lines += printed && report.QRPrinter().FinalPass() ? 1 : 0;
        };
        const int pages = report.Prepare();
        for (const QStringList& page : PageTexts(report, pages))
            texts << page;
        // A failing ASSERT inside a lambda returns from the lambda only. The checks after the
        // click still run.
        ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), FDir.filePath(QStringLiteral("composition.pdf"))));
    };
    dialog.btnComposition->click();
    EXPECT_EQ(lines, 8) << "empty lines included";
    EXPECT_TRUE(texts.contains(QStringLiteral("Round Robin Composition")));
    EXPECT_TRUE(texts.contains(draw->DrawName()));
    EXPECT_TRUE(texts.contains(Line(draw, 1)->FEntry->Caption(false)));
    EXPECT_TRUE(texts.contains(QStringLiteral("0612345678")));
    // Reads the names back from the exported file with an outside tool, which shows that they are
    // in the PDF as real text and not only on the prepared page.
    const PdfToolResult pdf = PdfText(FDir.filePath(QStringLiteral("composition.pdf")));
    ASSERT_TRUE(pdf.Ran) << "pdftotext (poppler-utils) must be installed";
    EXPECT_TRUE(pdf.Output.contains(Line(draw, 1)->FEntry->Caption(false)));
}

TEST_F(LeagueScheduleTest, TheScheduleGivesEachDateAColumnWithTheSidesByName)
{
    TDraw* draw = Group(QStringLiteral("A"), 4, 4);
    TDraw* other = Group(QStringLiteral("B"), 4, 4);
    QList<TMatch*> matches;
    for (TMatch* row : *draw->FMatches)
        if (row->IsMatch() && row->IsPlayable())
            matches << row;
    // Three matches get a date and at least one more must remain without, or the test could not
    // show that undated matches are left out.
    ASSERT_GE(matches.size(), 4);
    // One match on each of three successive days, 1 to 3 May, so that every column holds a single
    // line.
    for (int i = 0; i < 3; ++i)
        matches[i]->FPlayTime = EncodeDate(2024, 5, 1 + i) + EncodeTime(10, 0, 0, 0);
    // The fourth match has no play time and is left out; the other draw is not ticked.
    for (TMatch* row : *other->FMatches)
        if (row->IsMatch())
            row->FPlayTime = EncodeDate(2024, 5, 1) + EncodeTime(9, 0, 0, 0);
    TfrmLeagueSchedule dialog;
    // The draws start out ticked, so the other one is unticked by its name. Its matches have play
    // times as well and would raise the count above 3 if they were printed.
    for (int i = 0; i < dialog.lvDraw->topLevelItemCount(); ++i)
        if (dialog.lvDraw->topLevelItem(i)->text(0) == other->DrawName())
            dialog.lvDraw->topLevelItem(i)->setCheckState(0, Qt::Unchecked);

    int printed = 0;
    int linesToFoot = 0;
    std::vector<int> dateLefts;
    QStringList texts;
    dialog.OnPreview = [&](TQuickRep& report) {
        auto& schedule = dynamic_cast<TqrLeagueSchedule&>(report);
        schedule.DetailBand1->AfterPrint = [&](TQRBand*, bool wasPrinted) {
            printed += wasPrinted && report.QRPrinter().FinalPass() ? 1 : 0;
            // A date's last line reaches down to the foot of its column.
            if (wasPrinted && report.QRPrinter().FinalPass())
                linesToFoot += schedule.SpaceLeft() < 0.5 ? 1 : 0;
        };
        // The handler reads page 1 only, so the schedule has to fit on one page for the columns to
        // be compared.
        ASSERT_EQ(report.Prepare(), 1);
        for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts()) {
            texts << op->Text.trimmed();
            // The left edge is noted wherever one of the three dates stands as a text of its own,
            // in printing order. Exactly 3 edges, each further right than the one before, mean one
            // heading and one column per date.
            for (int i = 0; i < 3; ++i)
                if (op->Text.trimmed() == DateToDisplayText(matches[i]->FPlayTime))
                    dateLefts.push_back(op->Rect.left());
        }
    };
    dialog.btnSchedule->click();
    EXPECT_EQ(printed, 3);
    ASSERT_EQ(dateLefts.size(), 3u);
    EXPECT_LT(dateLefts[0], dateLefts[1]) << "each date starts its own column";
    EXPECT_LT(dateLefts[1], dateLefts[2]);
    EXPECT_EQ(linesToFoot, 3) << "each date's only line is its last";
    EXPECT_TRUE(texts.contains(matches[0]->Entry1()->Caption(false)));
    EXPECT_TRUE(texts.contains(matches[0]->Entry2()->Caption(false)));
    EXPECT_FALSE(texts.contains(QString::number(matches[0]->Entry1()->ID()))) << "never the record number";

    // Nothing ticked: an empty schedule.
    dialog.btnNone->click();
    // The counter still holds 3 from the first print, and the old handler expects exactly one
    // page, so both are replaced before the second press.
    printed = 0;
    dialog.OnPreview = [&](TQuickRep& report) {
        dynamic_cast<TqrLeagueSchedule&>(report).DetailBand1->AfterPrint = [&](TQRBand*, bool p) {
            printed += p && report.QRPrinter().FinalPass();
        };
        report.Prepare();
    };
    dialog.btnSchedule->click();
    EXPECT_EQ(printed, 0);
}

} // namespace
