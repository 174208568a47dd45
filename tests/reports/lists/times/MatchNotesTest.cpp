/*
 * Checks which matches count as having a note, in what order they are gathered and how the report
 * lays them out. A test writes notes and play times on the matches of the model graph,
 * GatherMatchNotes fills a list from them, and Init hands that list to the report. After Prepare,
 * texts on page 1 are found by their exact wording and compared by position.
 */
#include "platform/rtl/DateTime.h"
#include "reports/lists/times/MatchNotes.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ListReport.h"

#include <gtest/gtest.h>

namespace {

class MatchNotesTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
    }
    // The text op of the page that reads exactly the text; none when absent.
    static const TCanvasOp* Op(TqrMatchNotes& report, const QString& text)
    {
        for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
            if (op->Text == text)
                return op;
        return nullptr;
    }
};

TEST_F(MatchNotesTest, NotesOfOnlyBlanksAndBreaksAreLeftOutAndTheRestSortByTime)
{
    // Spaces, tabs and line breaks alone do not make a note, so Semi1 has to be missing from the
    // list.
    Semi1->FNote = QStringLiteral(" \r\n\t \r\n ");
    Semi2->FNote = QStringLiteral("Late start");
    Semi2->FPlayTime = EncodeDateTime(2026, 5, 1, 11, 0, 0, 0);
    Final->FNote = QStringLiteral("  Umpire changed\r\n");
    // Final is an hour earlier than Semi2, so it has to come first although its note is set last.
    Final->FPlayTime = EncodeDateTime(2026, 5, 1, 10, 0, 0, 0);

    TMatchList matches;
    GatherMatchNotes(*T, matches);
    ASSERT_EQ(matches.Count(), 2);
    EXPECT_EQ(matches[0], Final);
    EXPECT_EQ(matches[1], Semi2);
    EXPECT_FALSE(HasMatchNote(Semi1));
    EXPECT_FALSE(HasMatchNote(Lines[0]));
}

TEST_F(MatchNotesTest, ATenLineNoteStretchesItsBandAndTheNextMatchStartsBelowIt)
{
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << QStringLiteral("Line %1").arg(i);
    Semi1->FNote = ten.join(QStringLiteral("\r\n"));
    Semi1->FMatchNr = 7;
    Semi1->FPlayTime = EncodeDateTime(2026, 5, 1, 9, 0, 0, 0);
    Semi2->FNote = QStringLiteral("One line");
    Semi2->FMatchNr = 8;
    Semi2->FPlayTime = EncodeDateTime(2026, 5, 1, 10, 0, 0, 0);

    TMatchList matches;
    GatherMatchNotes(*T, matches);
    TqrMatchNotes report;
    report.Init(&matches);
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    ASSERT_EQ(report.Prepare(), 1);

    const TCanvasOp* first = Op(report, QStringLiteral("Line 1"));
    const TCanvasOp* last = Op(report, QStringLiteral("Line 10"));
    const TCanvasOp* next = Op(report, QStringLiteral("#8"));
    // Fatal, because the position checks below dereference all three pointers; the message lists
    // the page's texts to show what was printed instead.
    ASSERT_TRUE(first && last && next) << PageTexts(report.QRPrinter(), 1).join(QLatin1Char('|')).toStdString();
    EXPECT_NE(Op(report, QStringLiteral("#7")), nullptr);
    EXPECT_NE(Op(report, QStringLiteral("Modified:")), nullptr);
    EXPECT_NE(Op(report, QStringLiteral("Match Notes")), nullptr);
    // Every line has its own place below the one before, and the next match starts below the last.
    EXPECT_GE(last->Rect.top() - first->Rect.top(), 9 * first->Rect.height() - 1);
    EXPECT_GE(next->Rect.top(), last->Rect.bottom() - 0.5);
}

TEST_F(MatchNotesTest, WithoutNotesOnlyTheHeaderAndFooterPrint)
{
    TMatchList matches;
    GatherMatchNotes(*T, matches);
    EXPECT_EQ(matches.Count(), 0);
    TqrMatchNotes report;
    report.Init(&matches);
    report.UseFontFamily(QStringLiteral("DejaVu Sans"));
    // An empty list still prepares one page, which carries the title but no match band.
    ASSERT_EQ(report.Prepare(), 1);
    EXPECT_NE(Op(report, QStringLiteral("Match Notes")), nullptr);
    EXPECT_EQ(Op(report, QStringLiteral("Modified:")), nullptr);
}

} // namespace
