// The order-of-play engine's first free cell and filling an order of play.
#include "model/matches/MatchByes.h"
#include "platform/rtl/SysUtils.h"
#include "scheduling/PlanOOPEngine.h"
#include "tests/scheduling/BatchPlanFixture.h"

#include <map>

namespace {

class PlanOOPEngineTest : public BatchPlanTest {
  protected:
    // The cell the engine finds for the match, as (line, court ID); (0, 0) when none.
    std::pair<int, int> FirstCell(TMatch* match, int restRounds, TLocation* location = nullptr)
    {
        const TOrderOfPlayItem* item = FirstFreeOOPItem(T.get(), Oop, match, location, restRounds);
        if (!item)
            return {0, 0};
        return {item->RoundNr(), item->FPlanning % 1000};
    }

    // Puts the match into the cell of the line on the court, as an earlier placing would have.
    void PlaceAt(TMatch* match, int line, TCourt* court)
    {
        TCourtList shown;
        Oop->InitVisibleCourts(nullptr, &shown);
        PlaceMatchInOOPItem(match, Oop->FOrderOfPlayItems->ItemByPlanning(line * 1000 + court->FID));
    }
};

TEST_F(PlanOOPEngineTest, RestRoundsKeepAPlayerOffTheLinesAroundHisOtherMatch)
{
    struct Case {
        int OtherLine;
        int RestRounds;
        int ExpectedLine;
    };
    for (const Case c : {Case{1, 0, 2}, Case{1, 1, 3}, Case{1, 2, 4}, Case{3, 1, 1}, Case{3, 2, 6}, Case{4, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << "other match on line " << c.OtherLine << ", rest " << c.RestRounds);
        TMatch* elsewhere = MatchInNewEvent(QStringLiteral("Other %1 %2").arg(c.OtherLine).arg(c.RestRounds), P1, 0);
        PlaceAt(elsewhere, c.OtherLine, Court1);
        TOrderOfPlayItem* other = elsewhere->FOrderOfPlayItems->Get(0);
        // Ames plays the first semi-final; the other courts of the other match's line are free.
        EXPECT_EQ(FirstCell(Semi1, c.RestRounds), std::make_pair(c.ExpectedLine, 1));
        other->SetMatch(nullptr);
        elsewhere->SetPlayTimeFromOOP();
    }
}

TEST_F(PlanOOPEngineTest, AnOpenSideBlocksTheLinesOfBothPlayersWhoMayFillIt)
{
    // The final waits for both semi-finals: Ames or Baker on one side, Clark or Dunn on the other.
    PlaceAt(MatchInNewEvent("Baker elsewhere", P2, 0), 1, Court1);
    PlaceAt(MatchInNewEvent("Dunn elsewhere", P4, 0), 2, Court1);
    EXPECT_EQ(FirstCell(Final, 0), std::make_pair(3, 1));
    // Once Ames has won, Baker's line no longer counts.
    Semi1->SetWinner(wnSide1);
    Semi1->ProcessWinner();
    EXPECT_EQ(FirstCell(Final, 0), std::make_pair(1, 2));
}

TEST_F(PlanOOPEngineTest, FinishedMatchesOfAPlayerBlockNoLine)
{
    TMatch* finished = MatchInNewEvent("Finished", P1, 0);
    PlaceAt(finished, 1, Court1);
    finished->SetWinner(wnSide1);
    EXPECT_EQ(FirstCell(Semi1, 1), std::make_pair(1, 2));
}

TEST_F(PlanOOPEngineTest, OnlyShownCourtsOfTheLocationAndCellsWithoutAMatchAreCandidates)
{
    TLocation* annex = T->Locations->Add();
    annex->FName = "Annex";
    TCourt* annexCourt = T->Courts->Add();
    annexCourt->FID = 4;
    annexCourt->FName = "Annex 1";
    annexCourt->SetLocation(annex);
    Oop->FCourts->Add(annexCourt);
    // "Annex" sorts before "Centre": its court is the leftmost shown column.
    EXPECT_EQ(FirstCell(Semi1, 0), std::make_pair(1, 4));
    EXPECT_EQ(FirstCell(Semi1, 0, Location), std::make_pair(1, 1));
    // A view limited to the centre shows no annex court, whatever location the engine asks for.
    ShowView(Oop);
    View.FLocation = Location;
    EXPECT_EQ(FirstCell(Semi1, 0, annex), std::make_pair(0, 0));
    // A court the order of play does not show is never used.
    View.FLocation = nullptr;
    Oop->FCourts->Remove(annexCourt);
    EXPECT_EQ(FirstCell(Semi1, 0, annex), std::make_pair(0, 0));
}

TEST_F(PlanOOPEngineTest, AnOrderOfPlayWithoutLinesOrWithTakenCellsOffersNothing)
{
    Oop->FNumRounds = 1;
    PlaceAt(OtherMatch("One"), 1, Court1);
    PlaceAt(OtherMatch("Two"), 1, Court2);
    EXPECT_EQ(FirstCell(Semi1, 0), std::make_pair(1, 3));
    PlaceAt(OtherMatch("Three"), 1, Court3);
    EXPECT_EQ(FirstCell(Semi1, 0), std::make_pair(0, 0));
    Oop->FNumRounds = 0;
    EXPECT_EQ(FirstCell(Semi2, 0), std::make_pair(0, 0));
}

TEST_F(PlanOOPEngineTest, FillingPlacesInOrderSavesOnceAndCountsTheMatchesLeftOver)
{
    Oop->FNumRounds = 2;
    TMatchList matches;
    for (TMatch* m : {Semi1, Semi2, Final})
        matches.Add(m);
    TMatch* extra[] = {OtherMatch("E1"), OtherMatch("E2"), OtherMatch("E3"), OtherMatch("E4"), OtherMatch("E5")};
    for (TMatch* m : extra)
        matches.Add(m);
    // The count of those left over is told once the placed ones are written, with no transaction open.
    std::vector<std::pair<bool, size_t>> asked;
    Prompts->OnMessage = [&](const QString&) {
        asked.push_back({T->Transaction()->InTransaction() || T->ClassifyBatch->InTransaction(), Commits.size()});
    };
    // Rest 1 keeps the final (players of both semi-finals) off line 2 too; the six cells take the others
    // but the last.
    const int placed = FillOrderOfPlay(T.get(), Oop, matches, nullptr, 1);
    EXPECT_EQ(asked, (std::vector<std::pair<bool, size_t>>{{false, 1u}}));
    EXPECT_EQ(placed, 6);
    EXPECT_EQ(Semi1->FOrderOfPlayItems->Get(0)->FPlanning, 1001);
    EXPECT_EQ(Semi2->FOrderOfPlayItems->Get(0)->FPlanning, 1002);
    EXPECT_EQ(Final->FOrderOfPlayItems->Count(), 0);
    EXPECT_EQ(Final->FPlayTime, 0);
    EXPECT_EQ(extra[0]->FOrderOfPlayItems->Get(0)->FPlanning, 1003);
    EXPECT_EQ(extra[1]->FOrderOfPlayItems->Get(0)->FPlanning, 2001);
    EXPECT_EQ(extra[3]->FOrderOfPlayItems->Get(0)->FPlanning, 2003);
    EXPECT_EQ(extra[4]->FOrderOfPlayItems->Count(), 0);
    EXPECT_EQ(extra[1]->FPlayTime, Day1->FDate);
    EXPECT_EQ(extra[1]->FCourt, Court1);
    EXPECT_EQ(Prompts->Messages, QStringList{"2 matches could not be scheduled with the current settings"});
    EXPECT_EQ(Prompts->Types.at(0), TMsgDlgType::mtError);
    ASSERT_EQ(Commits.size(), 1u);
    EXPECT_EQ(Commits[0].Cells, 6);
    EXPECT_EQ(SavedCells.size(), 6u);
    EXPECT_EQ(SavesOutsideABatch, 0);
}

// A court's first match starts at the cell's time; the matches after it follow; a heading set by hand stays.
// A bye against a bye is passed over without being counted as a match left over.
TEST_F(PlanOOPEngineTest, FillingHeadsEachCourtsFirstMatchAndPassesOverByeAgainstBye)
{
    Oop->FNumRounds = 2;
    TDraw* empty = NewEventDraw(QStringLiteral("Empty"), gtSingles);
    TMatch* byes = TwoLineMatch(empty, nullptr, nullptr, 0);
    ASSERT_TRUE(IsByeAgainstBye(*byes));
    EXPECT_FALSE(IsByeAgainstBye(*Semi1));
    TCourtList shown;
    Oop->InitVisibleCourts(nullptr, &shown);
    TOrderOfPlayItem* handSet = Oop->FOrderOfPlayItems->ItemByPlanning(1003);
    ASSERT_NE(handSet, nullptr);
    handSet->FOrderOfPlayType = oltNotBefore;
    TMatchList matches;
    matches.Add(byes);
    TMatch* others[] = {OtherMatch("O1"), OtherMatch("O2"), OtherMatch("O3"), OtherMatch("O4")};
    for (TMatch* m : others)
        matches.Add(m);
    EXPECT_EQ(FillOrderOfPlay(T.get(), Oop, matches, nullptr, 0), 4);
    EXPECT_EQ(byes->FOrderOfPlayItems->Count(), 0);
    EXPECT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages.join('|').toStdString();
    const struct {
        int Planning;
        int Heading;
    } cells[] = {{1001, oltStartingAt}, {1002, oltStartingAt}, {1003, oltNotBefore}, {2001, oltFollowedBy}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.Planning);
        const TOrderOfPlayItem* item = Oop->FOrderOfPlayItems->ItemByPlanning(c.Planning);
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->FMatch, nullptr);
        EXPECT_EQ(item->FOrderOfPlayType, c.Heading);
    }
}

// A knock-out of 8 whose lines 5 to 8 are empty, the rows between them not decided yet (a file written before
// such rows were): the matches those rows feed ("?? or ??", and the final they lead to) can never be played.
// Filling takes no cell for them and counts none of them as left over; the matches of the first half go in.
TEST_F(PlanOOPEngineTest, FillingPassesOverMatchesThatOnlyRowsBetweenByesFeed)
{
    Oop->FNumRounds = 3;
    TDraw* draw = NewEventDraw(QStringLiteral("Side by side"), gtSingles);
    draw->FDrawSize = 8;
    std::map<int, TMatch*> rows;
    for (int line = 1; line <= 8; ++line) {
        rows[4000 + line] = NewRow(4000 + line, draw);
        if (line <= 4)
            rows[4000 + line]->SetEntry(AddEntry(draw->FEvent, AddPlayer(QStringLiteral("L%1").arg(line), 1)));
    }
    const auto row = [&](int planning, int source1, int source2) {
        TMatch* m = NewRow(planning, draw);
        m->FSource1 = rows.at(source1);
        m->FSource2 = rows.at(source2);
        rows.at(source1)->FWinnerTo = m;
        rows.at(source2)->FWinnerTo = m;
        return rows[planning] = m;
    };
    for (int k = 1; k <= 4; ++k)
        row(3000 + k, 4000 + 2 * k - 1, 4000 + 2 * k);
    row(2001, 3001, 3002);
    row(2002, 3003, 3004);
    row(1001, 2001, 2002);
    for (const int never : {3003, 3004, 2002, 1001})
        EXPECT_TRUE(CanNeverBePlayed(*rows.at(never))) << never;
    for (const int playable : {3001, 3002, 2001})
        EXPECT_FALSE(CanNeverBePlayed(*rows.at(playable))) << playable;
    EXPECT_FALSE(IsByeAgainstBye(*rows.at(2002))) << "the rows are not decided: no bye against bye";

    TMatchList matches;
    for (const int planning : {3001, 3003, 2002, 1001, 2001})
        matches.Add(rows.at(planning));
    EXPECT_EQ(FillOrderOfPlay(T.get(), Oop, matches, nullptr, 0), 2);
    for (const int never : {3003, 2002, 1001})
        EXPECT_EQ(rows.at(never)->FOrderOfPlayItems->Count(), 0) << never;
    EXPECT_EQ(rows.at(3001)->FOrderOfPlayItems->Count(), 1);
    EXPECT_EQ(rows.at(2001)->FOrderOfPlayItems->Count(), 1);
    EXPECT_TRUE(Prompts->Messages.isEmpty()) << Prompts->Messages.join('|').toStdString();
}

TEST_F(PlanOOPEngineTest, ACourtIDTheCellsCannotHoldIsToldBeforeAnythingIsPlanned)
{
    Oop->FNumRounds = 2;
    // The last court sorts last, so a search would have placed matches on the other courts first.
    Court3->FID = 1000;
    TMatchList matches;
    for (TMatch* m : {Semi1, Semi2})
        matches.Add(m);
    const int cells = T->OrderOfPlayItems->Count();
    int placed = -1;
    EXPECT_NO_THROW(placed = FillOrderOfPlay(T.get(), Oop, matches, nullptr, 0));
    EXPECT_EQ(placed, 0);
    ASSERT_EQ(Prompts->Messages.size(), 1);
    EXPECT_TRUE(Prompts->Messages.at(0).contains(QStringLiteral("ID 1000"))) << Prompts->Messages.at(0).toStdString();
    EXPECT_TRUE(Prompts->Messages.at(0).endsWith(QStringLiteral("No match was planned.")));
    EXPECT_EQ(Prompts->Types.at(0), TMsgDlgType::mtError);
    EXPECT_EQ(Semi1->FOrderOfPlayItems->Count(), 0);
    EXPECT_EQ(Semi2->FOrderOfPlayItems->Count(), 0);
    EXPECT_EQ(T->OrderOfPlayItems->Count(), cells) << "no cell made";
    EXPECT_TRUE(Commits.empty());
    EXPECT_FALSE(T->Transaction()->InTransaction());

    // The model's own making of the cells refuses the court before it makes any.
    TCourtList shown;
    EXPECT_THROW(Oop->InitVisibleCourts(nullptr, &shown), ERangeError);
    EXPECT_EQ(T->OrderOfPlayItems->Count(), cells);
}

} // namespace
