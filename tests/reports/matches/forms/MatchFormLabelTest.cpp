// Match forms: the set columns of the standard form by number of sets, the consolation wording by edition,
// the shown time from the order of play, and one strip per match on a landscape page.
#include "reports/matches/forms/MatchFormLabel.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "tests/support/DrawRows.h"

#include <gtest/gtest.h>

namespace {

TEST(MatchFormSetColumns, WidthsRoundHalfToEvenAndEndAt2150)
{
    struct Case {
        int Sets;
        int Width;
        int Left;
    };
    for (const Case& c : {Case{5, 90, 1700}, Case{3, 150, 1700}, Case{1, 450, 1700}, Case{4, 112, 1702},
                          Case{0, 450, 1700}}) {
        int width = 0;
        int left = 0;
        MatchFormSetColumns(c.Sets, width, left);
        EXPECT_EQ(width, c.Width) << c.Sets << " sets";
        EXPECT_EQ(left, c.Left) << c.Sets << " sets";
    }
}

class MatchFormLabelTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(::Tournament, &T);
        Event = T.Events->Add();
        Event->FName = QStringLiteral("MS");
        Event->FEventType = gtSingles;
        Draw = MakeDrawOfRows(&T, dtElimination, 2,
                              {{2001, 0, 0, 1001, 0}, {2002, 0, 0, 1001, 0}, {1001, 2001, 2002, 0, 0}});
        Draw->FName = QStringLiteral("Main Draw A");
        Draw->SetEvent(Event);
        Final = RowOfDraw(Draw, 1001);
    }
    TTournament T;
    TEvent* Event = nullptr;
    TDraw* Draw = nullptr;
    TMatch* Final = nullptr;
};

TEST_F(MatchFormLabelTest, AConsolationDrawNameFollowsTheEdition)
{
    ASSERT_FALSE(Final->IsConsolation());
    EXPECT_EQ(MatchFormDrawName(Final, 6), Draw->DrawName()) << "not a consolation match";
    Final->FPlanning = 101001;
    ASSERT_TRUE(Final->IsConsolation());
    const QString name = Draw->DrawName();
    ASSERT_TRUE(name.contains(QStringLiteral("Main Draw")));
    QString dropped = name + QStringLiteral("Consolation");
    dropped.remove(dropped.indexOf(QStringLiteral("Main Draw")), 9);
    EXPECT_EQ(MatchFormDrawName(Final, 6), dropped);
    EXPECT_TRUE(MatchFormDrawName(Final, 6).endsWith(QStringLiteral("Consolation")));
    EXPECT_FALSE(MatchFormDrawName(Final, 6).contains(QStringLiteral("Main Draw")));
    EXPECT_EQ(MatchFormDrawName(Final, 1), name + QStringLiteral("Consolation")) << "keeps Main Draw";
    EXPECT_EQ(MatchFormDrawName(Final, 0), name);
}

TEST_F(MatchFormLabelTest, OneStripPerMatchWithItsSetColumns)
{
    TScoringFormat* format = T.ScoringFormats->Add();
    format->FNumSets = 4;
    Final->FScoringFormat = format;
    Final->FPlayTime = EncodeDate(2026, 6, 1) + EncodeTime(10, 0, 0, 0);
    TMatchList matches;
    for (int i = 0; i < 3; ++i)
        matches.Add(Final);
    TqrMatchForm report;
    report.Init(&matches);
    ASSERT_EQ(report.Prepare(), 1);
    EXPECT_EQ(report.Page.Orientation, QPageLayout::Landscape);
    EXPECT_NEAR(report.DetailBand1->Height, 24.606, 1e-9);
    int cuts = 0;
    int setNumbers = 0;
    for (const TCanvasOp& op : report.QRPrinter().Page(1).Ops) {
        cuts += op.Kind == TCanvasOpKind::Line && op.Pen.style() == Qt::DashLine ? 1 : 0;
        setNumbers += op.Kind == TCanvasOpKind::Text && op.Text == QStringLiteral("4") ? 1 : 0;
    }
    EXPECT_EQ(cuts, 3);
    EXPECT_EQ(setNumbers, 3) << "the fourth set column on every strip";
}

} // namespace
