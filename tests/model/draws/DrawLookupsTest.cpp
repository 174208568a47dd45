// What a draw answers about its rows: the rows of its lines, its state, its matches by their sides, and
// the actions on all of its rows (consolation removal, fixture numbering).
#include "tests/support/DrawRows.h"
#include "tests/model/ModelFixture.h"

#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"

#include <functional>
#include <set>

namespace {

// Builds draws in memory from generator skeletons and checks what they answer about their rows and
// what their bulk actions leave behind. One group of tests makes a draw of a chosen type and size
// through the fixture's helpers and looks its rows up by line, round or planning number. The other
// calls BuildGraph first, which supplies Draw with Semi1, Semi2 and Final, and sets their fields
// by hand. Tests that count saves and deletions call RecordEvents before the action and read Log
// afterwards. Answers that depend on the edition are checked inside a ScopedEdition.
class DrawLookupsTest : public ModelTest {
protected:
    // The size is given twice, here and inside `make`, and the two must agree: this one is the
    // draw's own size, while the generator call decides which rows exist.
    TDraw* Drawn(int drawType, int size, const std::function<void(TDrawGenerator&)>& make, int consolation = 0)
    {
        return MakeDrawOfRows(T.get(), drawType, size, Generate(make), consolation);
    }
    // Single and home-and-away groups get the same skeleton; the draw type alone tells them apart,
    // which the fixture test relies on.
    TDraw* Group(int drawType, int size)
    {
        return Drawn(drawType, size, [&](TDrawGenerator& g) { g.MakeRoundRobin(size, 1); });
    }
};

// One question to EntryMatchByLineNr, with the skeleton to ask it of and the planning number
// expected back.
struct TLineCase {
    const char* Name;
    int DrawType;
    int Size;
    std::function<void(TDrawGenerator&)> Make;
    int Line;
    int Planning;  // 0: no row
};

TEST_F(DrawLookupsTest, LineRowsOfEveryDrawType)
{
    const std::vector<TLineCase> cases = {
        {"elimination", dtElimination, 32, [](TDrawGenerator& g) { g.MakeElimination(32); }, 1, 6001},
        {"elimination, last line", dtElimination, 32, [](TDrawGenerator& g) { g.MakeElimination(32); }, 32, 6032},
        {"elimination, beyond the size", dtElimination, 32, [](TDrawGenerator& g) { g.MakeElimination(32); }, 33, 0},
        {"round robin", dtRoundRobin, 4, [](TDrawGenerator& g) { g.MakeRoundRobin(4, 1); }, 1, 1000},
        {"round robin, last line", dtRoundRobin, 4, [](TDrawGenerator& g) { g.MakeRoundRobin(4, 1); }, 4, 4000},
        {"matchplay", dtMatchplay, 8, [](TDrawGenerator& g) { g.MakeMatchplay(8); }, 1, 5001},
        {"qualifying", dtQualifying, 16, [](TDrawGenerator& g) { g.MakeQualifying(16, 4); }, 3, 5003},
        {"double elimination", dtDoubleElimination, 8, [](TDrawGenerator& g) { g.MakeDoubleElimination(8); }, 1, 6001},
        {"progressive", dtProgressiveKnockout, 8, [](TDrawGenerator& g) { g.MakeElimination(8); }, 1, 0},
    };
    for (const TLineCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDraw* draw = Drawn(c.DrawType, c.Size, c.Make);
        TMatch* row = draw->EntryMatchByLineNr(c.Line);
        if (c.Planning == 0) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->FPlanning, c.Planning);
        }
    }
}

// The lines of an AMT below 16 lines sit higher than the size's logarithm says.
TEST_F(DrawLookupsTest, AMTLinesAreFoundForEverySize)
{
    for (int size : {2, 4, 8, 16, 32, 64}) {
        SCOPED_TRACE(size);
        TDraw* draw = Drawn(dtAMT, size, [&](TDrawGenerator& g) { g.MakeAMT(size); });
        // Collects the rows found, so that two line numbers leading to the same row show up as a
        // set smaller than the size.
        std::set<TMatch*> lines;
        for (int line = 1; line <= size; ++line) {
            TMatch* row = draw->EntryMatchByLineNr(line);
            ASSERT_NE(row, nullptr) << "line " << line;
            // The remainder drops the level, which differs by size, and leaves the line: 5001 %
            // 1000 is 1.
            EXPECT_EQ(row->FPlanning % 1000, line);
            // A draw line has no sources, and it feeds a match.
            EXPECT_EQ(row->FSource1, nullptr) << row->FPlanning;
            ASSERT_NE(row->FWinnerTo, nullptr) << row->FPlanning;
            lines.insert(row);
        }
        EXPECT_EQ(lines.size(), size_t(size));
    }
    TDraw* eight = Drawn(dtAMT, 8, [](TDrawGenerator& g) { g.MakeAMT(8); });
    // Pins the level for one small size: a plain knock-out of 8 has its lines at 4001, the AMT one
    // level higher.
    EXPECT_EQ(eight->EntryMatchByLineNr(1)->FPlanning, 5001);
}

TEST_F(DrawLookupsTest, ConsolationLinesFollowTheConsolationSize)
{
    const SkRows main = Generate([](TDrawGenerator& g) { g.MakeElimination(32); });
    const SkRows consolation = Generate([](TDrawGenerator& g) { g.MakeConsolationFirstRound(32); });
    TDraw* draw = MakeDrawOfRows(T.get(), dtElimination, 32, WithConsolation(main, consolation), ctFirstRound);
    {
        // Half the draw: 16 lines, level 5.
        ScopedEdition general(0);
        ASSERT_NE(draw->EntryConsolationMatchByLineNr(1), nullptr);
        EXPECT_EQ(draw->EntryConsolationMatchByLineNr(1)->FPlanning, 105001);
        EXPECT_EQ(draw->EntryConsolationMatchByLineNr(33), nullptr);
    }
    {
        // The federations keep the consolation's own size; none is set yet.
        ScopedEdition federation(6);
        EXPECT_EQ(draw->EntryConsolationMatchByLineNr(1), nullptr);
        // 16 is also half of the main draw's 32, so both editions must now arrive at the same row.
        draw->FConsolationSize = 16;
        ASSERT_NE(draw->EntryConsolationMatchByLineNr(1), nullptr);
        EXPECT_EQ(draw->EntryConsolationMatchByLineNr(1)->FPlanning, 105001);
    }
    ScopedEdition general(0);
    // A group has no consolation rows, so the lookup answers null instead of falling back to a
    // main row.
    EXPECT_EQ(Group(dtRoundRobin, 4)->EntryConsolationMatchByLineNr(1), nullptr);
}

TEST_F(DrawLookupsTest, FreeTeamOfAnOddGroup)
{
    TDraw* five = Group(dtRoundRobin, 5);
    // Lines 1 to 4 play in round 1: 1 against 2 and 3 against 4.
    RowOfDraw(five, 1002)->FRoundNr = 1;
    RowOfDraw(five, 3004)->FRoundNr = 1;
    EXPECT_EQ(five->FreeTeamInRound(1), 5);
    // A round nobody plays leaves every line free: the highest is reported.
    EXPECT_EQ(five->FreeTeamInRound(2), 5);

    // Scheduled by the circle method, each round leaves another line free.
    five->InitRoundNrs();
    std::set<int> free;
    for (int round = 1; round <= 5; ++round) {
        const int line = five->FreeTeamInRound(round);
        for (TMatch* m : *five->FMatches)
            if (m->IsMatch() && m->FRoundNr == round) {
                // The sources of a group match are its line rows, so dividing by 1000 gives the
                // line: 3000 / 1000 is 3. The line reported free must be on neither side.
                EXPECT_NE(m->FSource1->FPlanning / 1000, line) << "round " << round;
                EXPECT_NE(m->FSource2->FPlanning / 1000, line) << "round " << round;
            }
        free.insert(line);
    }
    // Five rounds giving five different lines means that each line sits out exactly once.
    EXPECT_EQ(free, (std::set<int>{1, 2, 3, 4, 5}));

    TDraw* four = Group(dtRoundRobin, 4);
    four->InitRoundNrs();
    // With an even number of lines everybody plays, and 0 stands for no free line.
    EXPECT_EQ(four->FreeTeamInRound(1), 0);
}

TEST_F(DrawLookupsTest, ReadyWhenEveryCountedMatchIsDecided)
{
    BuildGraph();
    // Draw lines alone are no matches.
    TDraw* lines = MakeDrawOfRows(T.get(), dtElimination, 2, SkRows{{2001}, {2002}});
    // A draw without any match is not ready, although nothing in it is left undecided.
    EXPECT_FALSE(lines->Ready());

    EXPECT_FALSE(Draw->Ready());
    Semi1->SetEntry(EntryList[0]);
    Semi1->FWinner = wnSide1;
    Semi2->SetEntry(EntryList[3]);
    Semi2->FWinner = wnSide2;
    EXPECT_FALSE(Draw->Ready()) << "the final is still open";
    Final->FScoreStatus = ssRetired;  // decided without a winner yet
    EXPECT_TRUE(Draw->Ready());

    // A round without matches counts as completed, unlike a draw without matches, which is not
    // ready.
    EXPECT_TRUE(Draw->IsRoundCompleted(7)) << "no match carries round 7";
    Semi1->FRoundNr = Semi2->FRoundNr = 1;
    EXPECT_TRUE(Draw->IsRoundCompleted(1));
    Semi2->FWinner = wnNone;
    // The answer follows the present winners: taking one back reopens the round.
    EXPECT_FALSE(Draw->IsRoundCompleted(1));
}

TEST_F(DrawLookupsTest, EmptyAndFilledDraws)
{
    TDraw* draw = Drawn(dtElimination, 4, [](TDrawGenerator& g) { g.MakeElimination(4); });
    EXPECT_TRUE(draw->IsEmpty());
    EXPECT_FALSE(draw->HasEntries());
    TLink* link = T->Links->Add();
    draw->EntryMatchByLineNr(2)->SetLink(link);
    // IsEmpty and HasEntries are not opposites. A row holding just a link counts as having
    // entries, yet the draw stays empty until a real entry is placed.
    EXPECT_TRUE(draw->IsEmpty());
    EXPECT_TRUE(draw->HasEntries());
    draw->EntryMatchByLineNr(3)->SetEntry(T->Entries->Add());
    EXPECT_FALSE(draw->IsEmpty());
}

TEST_F(DrawLookupsTest, MatchesBySides)
{
    BuildGraph();
    // Names are compared without regard to case, but the order counts: the first name must be on
    // side 1. The reversed pair below finds nothing, and neither does a blank name.
    EXPECT_EQ(Draw->FindMatch("ames", "BAKER"), Semi1);
    EXPECT_EQ(Draw->FindMatch("Baker", "Ames"), nullptr);
    EXPECT_EQ(Draw->FindMatch("  ", "Baker"), nullptr);
    TMatchList found;
    // Puts an unrelated match in the list first: the count of 1 below shows that FindMatches
    // replaces the old contents instead of adding to them.
    found.Add(Final);
    Draw->FindMatches("Clark", "Dunn", &found);
    ASSERT_EQ(found.Count(), 1);
    EXPECT_EQ(found.First(), Semi2);

    // The lookup by player keeps the same side order as the one by name, and a null player matches
    // no row.
    EXPECT_EQ(Draw->FindMatchHomeAway(P3, P4), Semi2);
    EXPECT_EQ(Draw->FindMatchHomeAway(P4, P3), nullptr);
    EXPECT_EQ(Draw->FindMatchHomeAway(nullptr, P4), nullptr);
}

TEST_F(DrawLookupsTest, LastScheduledMatchSkipsFinishedOnes)
{
    BuildGraph();
    EXPECT_EQ(Draw->LastScheduledMatch(), nullptr);
    const TDateTime day = EncodeDate(2026, 5, 1);
    Semi1->FPlayTime = day + EncodeTime(10, 0, 0, 0);
    Semi2->FPlayTime = day + EncodeTime(10, 0, 0, 0);
    EXPECT_EQ(Draw->LastScheduledMatch(), Semi1) << "equal times: the first row";
    Final->FPlayTime = day + EncodeTime(16, 0, 0, 0);
    // The final has the latest time, but with a winner it is passed over and the answer falls back
    // to the semi-finals.
    Final->FWinner = wnSide1;
    EXPECT_EQ(Draw->LastScheduledMatch(), Semi1);
    Final->FWinner = wnNone;
    EXPECT_EQ(Draw->LastScheduledMatch(), Final);
}

TEST_F(DrawLookupsTest, OneMatchForEachRoundNotYetListed)
{
    BuildGraph();
    Semi1->FRoundNr = Semi2->FRoundNr = 1;
    Final->FRoundNr = 2;
    TMatchList list;
    // Semi2 already stands for round 1, so Semi1 must not be added. In contrast to FindMatches,
    // the list keeps its contents and gains just the missing round's match.
    list.Add(Semi2);
    Draw->GetMatchForEachRound(&list);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(0), Semi2);
    EXPECT_EQ(list.Get(1), Final);
}

TEST_F(DrawLookupsTest, RemovingTheConsolationLeavesNoWayIntoIt)
{
    RecordEvents();
    const SkRows main = Generate([](TDrawGenerator& g) { g.MakeElimination(16); });
    const SkRows consolation = Generate([](TDrawGenerator& g) { g.MakeConsolationFirstRound(16); });
    TDraw* draw = MakeDrawOfRows(T.get(), dtElimination, 16, WithConsolation(main, consolation), ctFirstRound);
    // Counted before the removal, because the links are gone afterwards; each of these rows is
    // expected to be saved once.
    int losers = 0;
    for (TMatch* m : *draw->FMatches)
        if (m->FLoserTo)
            ++losers;
    ASSERT_GT(losers, 0);

    draw->RemoveConsolation();
    EXPECT_EQ(draw->FMatches->Count(), int(main.size()));
    for (TMatch* m : *draw->FMatches) {
        EXPECT_LE(m->FPlanning, 100000);
        EXPECT_EQ(m->FLoserTo, nullptr) << m->FPlanning;
    }
    // The rows must leave the tournament's list as well as the draw's.
    EXPECT_EQ(T->Matches->Count(), int(main.size()));
    EXPECT_EQ(Log.count("DeleteMatch"), int(consolation.size()));
    // A save is expected for each row that lost its loser link, not for every main row left.
    EXPECT_EQ(Log.count("SaveMatch"), losers);
    // The loading flag must be off again afterwards; UpdateDrawStructure leaves a draw alone while
    // it is set.
    EXPECT_FALSE(draw->FDrawLoading);
}

TEST_F(DrawLookupsTest, RemovingTheConsolationPlayOffKeepsTheConsolation)
{
    const SkRows main = Generate([](TDrawGenerator& g) { g.MakeElimination(16); });
    const SkRows consolation = Generate([](TDrawGenerator& g) { g.MakeConsolationFirstRound(16); });
    const SkRows playOff = Generate([](TDrawGenerator& g) { g.MakeConsolationPlayOff(); });
    TDraw* draw = MakeDrawOfRows(T.get(), dtElimination, 16, WithPlayOff(WithConsolation(main, consolation), playOff), ctFirstRound);
    // Makes sure the play-off was there to begin with, or the null checks below would prove
    // nothing.
    ASSERT_NE(RowOfDraw(draw, 101002), nullptr);

    draw->RemoveConsolationPlayoff();
    for (int planning : {101002, 101003, 101004, 102003, 102004})
        EXPECT_EQ(RowOfDraw(draw, planning), nullptr) << planning;
    EXPECT_EQ(draw->FMatches->Count(), int(main.size() + consolation.size()));
    for (TMatch* m : *draw->FMatches)
        if (m->FLoserTo) {
            // Loser links into the consolation may stay, but one into the play-off would point at
            // a removed row.
            EXPECT_FALSE(TDraw::IsConsolationPlayoff(m->FLoserTo->FPlanning)) << m->FPlanning;
        }
    // 101001 shares its level with the play-off row 101002 but belongs to the consolation, so
    // removing by level would take too much.
    EXPECT_NE(RowOfDraw(draw, 101001), nullptr);
}

TEST_F(DrawLookupsTest, ScheduledFixtureFollowsThePlayTimes)
{
    struct TCase {
        int DrawType;
        int Size;
        int Matches;
        // Half the size, rounded up: 3 for five lines and 2 for four.
        int Half;  // matches per round
        int Legs;
    };
    for (const TCase& c : {TCase{dtRoundRobin, 5, 10, 3, 1}, TCase{dtRoundRobinHomeAndAway, 4, 12, 2, 2}}) {
        SCOPED_TRACE(c.DrawType);
        RecordEvents();
        // Both passes share one log, so it is emptied to let the save count start at zero.
        Log.clear();
        TDraw* draw = Group(c.DrawType, c.Size);
        std::vector<TMatch*> matches;
        for (TMatch* m : *draw->FMatches)
            if (m->IsMatch())
                matches.push_back(m);
        ASSERT_EQ(int(matches.size()), c.Matches);
        // The last row is played first.
        const TDateTime day = EncodeDate(2026, 5, 1);
        // Times count in days, so 1 / 24 is an hour. With 10 matches the first row gets 10:00 and
        // the last 1:00, which makes the play order the reverse of the row order.
        for (size_t i = 0; i < matches.size(); ++i)
            matches[i]->FPlayTime = day + double(matches.size() - i) / 24.0;
        draw->GenerateScheduledFixture();
        for (int k = 0; k < c.Matches; ++k) {
            TMatch* m = matches[matches.size() - 1 - size_t(k)];
            SCOPED_TRACE(m->FPlanning);
            EXPECT_EQ(m->FMatchNr, k + 1);
            EXPECT_EQ(m->FFixtureMatchNr, k + 1);
            // Rounds are filled in play order: with 3 per round, k = 0 to 2 give round 1 and k = 9
            // gives round 4.
            EXPECT_EQ(m->FRoundNr, k / c.Half + 1);
            // In a single group the mirrored cell stands for the same match and must carry the
            // same numbers.
            if (TMatch* twin = m->GetReverseMatch()) {
                EXPECT_EQ(twin->FMatchNr, m->FMatchNr);
                EXPECT_EQ(twin->FRoundNr, m->FRoundNr);
                EXPECT_EQ(twin->FStage, m->FStage);
            }
        }
        // The leg changes after every full round of the group.
        EXPECT_EQ(matches.back()->FStage, 1);
        // The front row is played last, so it lies in the last leg: stage 2 for home and away, 1
        // for a single group.
        EXPECT_EQ(matches.front()->FStage, c.Legs);
        // A single group of five saves its 10 matches and their 10 mirrored cells, 20 in all. In a
        // home-and-away group both cells of a pair are matches of their own, so 12 saves are
        // enough.
        const int twins = c.DrawType == dtRoundRobin ? c.Matches : 0;
        EXPECT_EQ(Log.count("SaveMatch"), c.Matches + twins);
    }

    // Knock-out draws keep their numbers.
    BuildGraph();
    Final->FMatchNr = 3;
    Draw->GenerateScheduledFixture();
    EXPECT_EQ(Final->FMatchNr, 3);
}

TEST_F(DrawLookupsTest, DrawTexts)
{
    BuildGraph();
    // Differs from the draw size of 4, so the text shows which of the two numbers an edition uses.
    Draw->FMaxEntries = 28;
    {
        ScopedEdition general(0);
        EXPECT_EQ(Draw->DrawSizeString(), "4");
    }
    {
        ScopedEdition seniors(6);
        EXPECT_EQ(Draw->DrawSizeString(), "28");
    }
    ScopedEdition general(0);
    TDraw* qualifying = Drawn(dtQualifying, 16, [](TDrawGenerator& g) { g.MakeQualifying(16, 4); });
    qualifying->FDrawEndSize = 4;
    // A qualifying draw names its size and the number it plays down to.
    EXPECT_EQ(qualifying->DrawSizeString(), "16 > 4");

    EXPECT_EQ(Draw->FullDrawName(), Event->FullName() + " - Main Draw");
    TStringList html;
    Draw->AsHTML(&html);
    ASSERT_EQ(html.Count(), 1);
    EXPECT_EQ(html.Strings(0), "not implemented");
}

TEST_F(DrawLookupsTest, StageQuestions)
{
    BuildGraph();
    TDraw* other = T->Draws->Add();
    EXPECT_FALSE(Draw->IsSameStage(other));
    other->SetStage(Stage);
    EXPECT_TRUE(Draw->IsSameStage(other));
    TDraw* loose1 = T->Draws->Add();
    TDraw* loose2 = T->Draws->Add();
    // Two draws without a stage count as being in the same one, while a draw with a stage and one
    // without do not.
    EXPECT_TRUE(loose1->IsSameStage(loose2));

    for (auto [stageType, qualification] : std::vector<std::pair<int, bool>>{
             {stMainDraw, false}, {stQualifying, true}, {stPreQualifying, true}, {stLuckyLosers, false}}) {
        Stage->FStageType = stageType;
        EXPECT_EQ(Draw->ShowAsQualification(), qualification) << stageType;
    }
    // Without a stage there is no type to ask, and the answer is no.
    EXPECT_FALSE(loose1->ShowAsQualification());
}

TEST_F(DrawLookupsTest, DrawsByOutsideIdentifier)
{
    TDraw* a = T->Draws->Add();
    a->FForeignID = "";
    TDraw* b = T->Draws->Add();
    b->FForeignID = "Grp-7";
    b->FID = 12;
    // An identifier of nothing but white space finds no draw.
    EXPECT_EQ(T->Draws->ItemByForeignID(" \t"), nullptr);
    // Outside identifiers are matched without regard to case.
    EXPECT_EQ(T->Draws->ItemByForeignID("grp-7"), b);
    EXPECT_EQ(T->Draws->ItemByID(0), nullptr);
    EXPECT_EQ(T->Draws->ItemByID(12), b);
}

} // namespace
