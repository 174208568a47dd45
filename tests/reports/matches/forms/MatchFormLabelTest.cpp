// Match forms: the set columns of the standard form by number of sets, the consolation wording by edition,
// the shown time from the order of play, and one strip per match on a landscape page.
#include "reports/matches/forms/MatchFormLabel.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "tests/support/DrawRows.h"

#include <gtest/gtest.h>

namespace {

// The width is 450 divided by the sets, and the left edge is 2150 less all the widths. Four sets
// give 112.5, rounded to the even 112, so the columns start at 2150 - 448 = 1702. Zero sets are
// laid out as one.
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

// A draw of two entries: rows 2001 and 2002 are the sides, and both lead to the final in 1001. The
// entries are left empty, so a test that prints names must fill them itself.
class MatchFormLabelTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The global Tournament must already point to T, or code that reads the global would work
        // on another tournament than the one filled here.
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

// Three outcomes for one consolation match: edition 6 replaces "Main Draw" by the suffix
// "Consolation", edition 1 adds the suffix and keeps "Main Draw", and edition 0 leaves the name
// alone.
TEST_F(MatchFormLabelTest, AConsolationDrawNameFollowsTheEdition)
{
    ASSERT_FALSE(Final->IsConsolation());
    EXPECT_EQ(MatchFormDrawName(Final, 6), Draw->DrawName()) << "not a consolation match";
    // The changed planning number alone turns the final into a consolation match; the draw and its
    // name stay as they were.
    Final->FPlanning = 101001;
    ASSERT_TRUE(Final->IsConsolation());
    const QString name = Draw->DrawName();
    ASSERT_TRUE(name.contains(QStringLiteral("Main Draw")));
    QString dropped = name + QStringLiteral("Consolation");
    // The 9 is the length of "Main Draw". The rest of the name, such as the " A" at its end, stays
    // in front of the suffix.
    dropped.remove(dropped.indexOf(QStringLiteral("Main Draw")), 9);
    EXPECT_EQ(MatchFormDrawName(Final, 6), dropped);
    EXPECT_TRUE(MatchFormDrawName(Final, 6).endsWith(QStringLiteral("Consolation")));
    EXPECT_FALSE(MatchFormDrawName(Final, 6).contains(QStringLiteral("Main Draw")));
    EXPECT_EQ(MatchFormDrawName(Final, 1), name + QStringLiteral("Consolation")) << "keeps Main Draw";
    EXPECT_EQ(MatchFormDrawName(Final, 0), name);
}

// The same match is listed three times, which must still give three strips: the report doesn't
// merge duplicates.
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
        // The dashed pen tells the cutting lines from the ruled ones. Three are expected for three
        // strips, so the last strip has one too.
        cuts += op.Kind == TCanvasOpKind::Line && op.Pen.style() == Qt::DashLine ? 1 : 0;
        setNumbers += op.Kind == TCanvasOpKind::Text && op.Text == QStringLiteral("4") ? 1 : 0;
    }
    EXPECT_EQ(cuts, 3);
    EXPECT_EQ(setNumbers, 3) << "the fourth set column on every strip";
}

// One side has two players of the same club and the other two of different clubs, so a single page
// shows both cases.
TEST_F(MatchFormLabelTest, ABadmintonSideWritesASharedClubOnceAndTwoClubsOnTwoLines)
{
    T.FSport = 2;
    Event->FEventType = gtDoubles;
    TClub* north = T.Clubs->Add();
    north->FName = QStringLiteral("North");
    TClub* south = T.Clubs->Add();
    south->FName = QStringLiteral("South");
    const auto side = [&](int planning, TClub* first, TClub* second) {
        TEntry* entry = T.Entries->Add();
        entry->SetEvent(Event);
        for (TClub* club : {first, second}) {
            TPlayer* p = T.Players->Add();
            p->FName = QStringLiteral("P%1").arg(T.Players->Count());
            p->SetClub(club);
            // A new entry has no first player, so the first club's player becomes player 1 and the
            // second club's player 2.
            entry->FPlayer1 ? entry->SetPlayer2(p) : entry->SetPlayer1(p);
        }
        RowOfDraw(Draw, planning)->SetEntry(entry);
    };
    side(2001, north, north);
    side(2002, north, south);
    ASSERT_FALSE(north->DisplayName().isEmpty());
    TMatchList matches;
    matches.Add(Final);
    TqrMatchForm report;
    report.ShowExtraInfo = 4;
    report.Init(&matches);
    report.Prepare();
    // The club texts by their left edge: the left side from x 770, the right side from x 1670.
    const QRect cell = report.QRMatchFormLabel1->PrintRect(report.Page.LeftMargin * 10, 0);
    // The 1450 lies between the two left edges, 770 and 1670, in a label 2717 units wide. It is
    // scaled by the label's real width, so the split holds at the printer's resolution.
    const double middle = cell.left() + report.QRPrinter().XSize(1450 * std::lround(report.QRMatchFormLabel1->Width) / 2717.0);
    QStringList left;
    QStringList right;
    for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
        if (op->Text == north->DisplayName() || op->Text == south->DisplayName())
            (op->Rect.left() < middle ? left : right) << op->Text;
    EXPECT_EQ(left, QStringList{north->DisplayName()}) << "two equal texts written once";
    EXPECT_EQ(right, (QStringList{north->DisplayName(), south->DisplayName()}));
}

} // namespace
