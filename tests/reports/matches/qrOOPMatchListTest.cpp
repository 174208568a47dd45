// The list report: one line per item, winners first and bold with their score, the event column by edition,
// and a blank gap before each new line number.
#include "tests/reports/matches/OOPReportFixture.h"

#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvaneLabel.h"
#include "reports/matches/qrOOPMatchList.h"

namespace {

// Prints order-of-play items as a list and checks the result in two places: the texts recorded on
// the page, and the report's labels, which after printing still hold what the last item put in
// them. The fixture names the rounds, and each test fills Items, may set report options, and then
// calls Print, which hands the list to the report and returns the page count. Items is shared by
// all reports of one test, so a loop that prints several cases has to empty it first.
class MatchListTest : public OOPReportTest {
  protected:
    void SetUp() override
    {
        OOPReportTest::SetUp();
        Semi1->FRoundName = QStringLiteral("SF");
        Semi2->FRoundName = QStringLiteral("SF");
        Final->FRoundName = QStringLiteral("F");
    }

    int Print(TqrOOPMatchList& report)
    {
        // ShowHeader is derived from the header text on every call, so a test that wants another
        // value must set it after Print and prepare the report itself.
        report.ShowHeader = !Oop->FHeaderText.isEmpty();
        report.Init(&Items);
        return Prepare(report);
    }

    // The first text of the first page with exactly this text.
    const TCanvasOp* Text(const TQuickRep& report, const QString& text) const { return FindText(report, 1, text); }

    TOrderOfPlayItemList Items;
};

TEST_F(MatchListTest, AMatchWonBySideTwoIsListedWinnerFirstBoldWithItsScore)
{
    struct Case {
        int Winner;
        QString First, Second, Score;
        bool Bold;
    };
    // The same sets, 3-6 4-6 as seen from side 1, are used in each row. With side 2 as winner the
    // names swap and the score turns round to 6-3 6-4; without a winner side 1 stays first and
    // nothing is bold. The space at the end belongs to the caption.
    const Case cases[] = {
        {wnSide2, "Bea Baker", "Anna Ames", "6-3 6-4 ", true},
        {wnSide1, "Anna Ames", "Bea Baker", "3-6 4-6 ", true},
        {wnNone, "Anna Ames", "Bea Baker", "3-6 4-6 ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Winner);
        Score(Semi1, {{3, 6}, {4, 6}});
        // Set after the score, so the second row can pair side 1 as winner with sets it lost:
        // order and bold type follow FWinner, not the sets.
        Semi1->FWinner = c.Winner;
        Items.Clear();
        Items.Add(Place(1, Court1, Semi1));
        TqrOOPMatchList report;
        report.ShowScore = true;
        ASSERT_EQ(Print(report), 1);
        // Cell texts are printed with a space in front, and the search wants the exact text, so
        // the space is part of it.
        const TCanvasOp* first = Text(report, QLatin1Char(' ') + c.First);
        const TCanvasOp* second = Text(report, QLatin1Char(' ') + c.Second);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // Tenths of a millimetre: the 12.7 mm margin plus 85.5 mm puts the column at 98.2 mm.
        EXPECT_EQ(first->Rect.left(), report.QRPrinter().XSize(127 + 855)) << "team 1 column";
        EXPECT_LT(first->Rect.left(), second->Rect.left());
        EXPECT_EQ(first->Font.bold(), c.Bold);
        EXPECT_FALSE(second->Font.bold());
        EXPECT_EQ(report.lblScore->Caption, c.Score);
        EXPECT_NE(Text(report, QLatin1Char(' ') + c.Score), nullptr) << report.lblScore->Caption.toStdString();
    }
}

TEST_F(MatchListTest, TheScoreColumnStaysEmptyUnlessAskedFor)
{
    Score(Semi1, {{6, 3}, {6, 4}});
    Semi1->FWinner = wnSide1;
    Items.Add(Place(1, Court1, Semi1));
    TqrOOPMatchList report;
    // ShowScore is left untouched here, so this pins its default: a match with a winner and a full
    // score still prints none.
    ASSERT_EQ(Print(report), 1);
    EXPECT_EQ(Text(report, QStringLiteral(" 6-3 6-4 ")), nullptr);
    EXPECT_TRUE(report.lblScore->Caption.isEmpty());
}

TEST_F(MatchListTest, TheTimeAndEventColumnsFollowTheCellAndTheEdition)
{
    T->FShowMatchNrsInDraws = true;
    Semi1->FMatchNr = 12;
    TOrderOfPlayItem* item = Place(2, Court1, Semi1);
    item->FOrderOfPlayType = oltNotBefore;
    item->FTime = EncodeTime(11, 30, 0, 0);
    Items.Add(item);
    struct Case {
        int Edition;
        QString Event;
    };
    // Editions 0 and 6 print event, two spaces, round and match number; edition 1 prints the short
    // event name alone, although match numbers are switched on.
    const Case cases[] = {{0, "Men's Singles  SF #12"}, {6, "Men's Singles  SF #12"}, {1, Semi1->ShortEventName()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Edition);
        // Declared before the report, so the edition is already in force when the report is built.
        ScopedEdition edition(c.Edition);
        TqrOOPMatchList report;
        ASSERT_EQ(Print(report), 1);
        EXPECT_EQ(report.lblEvent->Caption, c.Event);
        EXPECT_EQ(report.lblType->Caption, QStringLiteral("Not Before 11:30"));
        EXPECT_EQ(report.QROrvaneHeader1->ReportTitle, QStringLiteral("ORDER OF PLAY \rFriday 01 May 2026"));
        EXPECT_EQ(report.Page.Orientation, QPageLayout::Landscape);
    }
}

TEST_F(MatchListTest, ABlankGapPrecedesEachNewLineNumber)
{
    TDraw* second = NewEventDraw(QStringLiteral("Women's Singles"), gtSingles);
    TMatch* other = TwoLineMatch(second, AddEntry(second->FEvent, P2), AddEntry(second->FEvent, P3), 0);
    Items.Add(Place(3, Court1, Semi1));
    Items.Add(Place(3, Court2, Semi2));
    Items.Add(Place(4, Court1, other));
    // One type for all items gives every printed line the same text, whose top edges then serve as
    // the line positions.
    for (int i = 0; i < Items.Count(); ++i)
        Items[i]->FOrderOfPlayType = oltFollowedBy;
    TqrOOPMatchList report;
    ASSERT_EQ(Print(report), 1);
    std::vector<double> tops;
    for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
        if (op->Text == QStringLiteral(" Followed by"))
            tops.push_back(op->Rect.top());
    ASSERT_EQ(tops.size(), 3u);
    // One line is 4.2 mm high. The third item starts line number 4, so it lies two lines below the
    // second: one blank, one its own.
    const double line = report.QRPrinter().YSize(42);
    EXPECT_NEAR(tops[1] - tops[0], line, 1) << "same line number: no gap";
    EXPECT_NEAR(tops[2] - tops[1], 2 * line, 1) << "a gap before line 4";
    // The first line number has its gap under the column header too.
    const double bodyTop = report.QRPrinter().YSize((12.7 + report.PageHeaderBand1->Height + 4.2 + 4.2) * 10);
    // Margin, page header, a 4.2 mm column header and a 4.2 mm gap, times ten for tenths of a
    // millimetre; one pixel is allowed for rounding.
    EXPECT_NEAR(tops[0], bodyTop, 1);
    EXPECT_EQ(report.GROUPOOPMATCHLIST(), QStringLiteral("4"));
}

TEST_F(MatchListTest, AnEmptyListPrintsAnEmptyPageAndTheHeaderTextOnlyWhenAsked)
{
    TqrOOPMatchList empty;
    ASSERT_EQ(Print(empty), 1);
    EXPECT_EQ(FindText(empty, 1, QStringLiteral("Followed by")), nullptr);

    Oop->FHeaderText = QStringLiteral("Finals Day");
    Items.Add(Place(1, Court1, Semi1));
    TqrOOPMatchList headed;
    ASSERT_EQ(Print(headed), 1);
    EXPECT_NE(FindText(headed, 1, QStringLiteral("Finals Day")), nullptr);
    // Print would switch the header on again because the text is still set, so the report is
    // prepared directly. It needs no second Init.
    headed.ShowHeader = false;
    headed.Prepare();
    EXPECT_EQ(FindText(headed, 1, QStringLiteral("Finals Day")), nullptr);
}

} // namespace
