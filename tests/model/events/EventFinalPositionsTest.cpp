// The final places of an event's entries over its draws: knock-out rows, later draws of places, full
// feed-in and repechage consolations, round-robin groups, and entries that never played.
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/DrawRows.h"

#include <utility>

namespace {

using TPlaces = std::pair<int, int>;

class EventFinalPositionsTest : public ModelTest {
  protected:
    static TPlaces PlacesOf(const TEntry* e) { return {e->FPosition1, e->FPosition2}; }

    TEntry* NewEntry(const QString& name, TEvent* event = nullptr)
    {
        return AddEntry(event ? event : Event, AddPlayer(name, gdMen));
    }

    // A knock-out draw of the event's stage, of that size, at that first place.
    TDraw* NewDraw(int drawSize, int position, int consolation = ctNone)
    {
        TDraw* draw = AddDraw(dtElimination, drawSize, position);
        draw->FConsolation = consolation;
        return draw;
    }

    // An event with its main-draw stage and no draw.
    void NewEvent()
    {
        Event = T->Events->Add();
        Event->FName = "Singles";
        Stage = T->Stages->Add();
        Stage->SetEvent(Event);
        Stage->FStageType = stMainDraw;
    }

    ScopedEdition GeneralEdition{0};
    TEntryList Placed;
};

TEST_F(EventFinalPositionsTest, FinalistsShareFirstAndSecondUntilTheFinalIsPlayed)
{
    BuildGraph();
    Decide(Semi1, wnSide1);
    Decide(Semi2, wnSide2);
    Event->CalculateFinalPositions(&Placed);
    EXPECT_EQ(PlacesOf(EntryList[0]), TPlaces(1, 2));
    EXPECT_EQ(PlacesOf(EntryList[3]), TPlaces(1, 2));
    EXPECT_EQ(PlacesOf(EntryList[1]), TPlaces(3, 4));
    EXPECT_EQ(PlacesOf(EntryList[2]), TPlaces(3, 4));
    EXPECT_EQ(Placed.Count(), 4);

    // Once the final is played its winner's single place survives the wider ranges of its earlier rows.
    Decide(Final, wnSide1);
    TEntryList again;
    again.Add(EntryList[1]); // the list is not cleared: an entry there is not added twice
    Event->CalculateFinalPositions(&again);
    EXPECT_EQ(PlacesOf(EntryList[0]), TPlaces(1, 1));
    EXPECT_EQ(PlacesOf(EntryList[3]), TPlaces(2, 2));
    EXPECT_EQ(again.Count(), 4);
    EXPECT_EQ(again[0], EntryList[1]);
}

TEST_F(EventFinalPositionsTest, ASecondDrawPlacesFromItsPosition)
{
    BuildGraph();
    TDraw* second = NewDraw(2, 9);
    TEntry* winner = NewEntry("Evans");
    TEntry* loser = NewEntry("Frost");
    TMatch* match = TwoLineMatch(second, winner, loser, 0);
    Decide(match, wnSide1);
    Decide(Semi1, wnSide1);
    Event->CalculateFinalPositions(&Placed);
    EXPECT_EQ(PlacesOf(winner), TPlaces(9, 9));
    EXPECT_EQ(PlacesOf(loser), TPlaces(10, 10));
    EXPECT_EQ(PlacesOf(EntryList[1]), TPlaces(3, 4));
}

TEST_F(EventFinalPositionsTest, AnEntryWithOnlyWalkoversAndByesGetsNoPlace)
{
    BuildGraph();
    TEntry* byeWinner = EntryList[0];
    Lines[1]->SetEntry(nullptr); // a bye against the first line
    Decide(Semi1, wnSide1);
    Decide(Semi2, wnSide2);
    Decide(Final, wnSide2, ssWalkover);
    Event->CalculateFinalPositions(&Placed);
    EXPECT_EQ(PlacesOf(byeWinner), TPlaces(0, 0));
    EXPECT_FALSE(Placed.Contains(byeWinner));
    // The other finalist played its semi-final.
    EXPECT_EQ(PlacesOf(EntryList[3]), TPlaces(1, 1));
    // Three entries on the lines: the draw gives no fourth place.
    EXPECT_EQ(PlacesOf(EntryList[2]), TPlaces(3, 3));
    EXPECT_EQ(Placed.Count(), 2);
}

// A full feed-in consolation row holding an entry that still has a match to play there.
struct FeedInCase {
    const char* Name;
    int LastFeedInRound; // stored value; 0 counts as 8
    int Planning;
    int LineEntries; // entries on the 16 draw lines: the last place the draw gives
    bool LostNext;   // the row's next match is decided against the entry
    TPlaces Expected;
};

TEST_F(EventFinalPositionsTest, FullFeedInPlacesByRoundAndLastFeedInRound)
{
    const FeedInCase cases[] = {
        {"unset counts as 8: round 3 is 5-8 behind the first 4", 0, 104001, 16, false, {9, 12}},
        {"16: round 3 is the block", 16, 104001, 16, false, {9, 16}},
        {"16: cut at the last place the draw gives", 16, 104001, 12, false, {9, 12}},
        {"2: round 0 is the line's own place", 2, 101002, 16, false, {3, 3}},
        {"4: round 2", 4, 103003, 16, false, {5, 6}},
        {"8: round 1 before its match", 8, 102003, 16, false, {7, 8}},
        {"8: round 1 after losing", 8, 102003, 16, true, {8, 8}},
        {"32: round 8 lies beyond the draw", 32, 109001, 16, false, {0, 0}},
    };
    for (const FeedInCase& c : cases) {
        SCOPED_TRACE(c.Name);
        NewEvent();
        TDraw* draw = NewDraw(16, 1, ctFullFeedIn);
        draw->FLastFeedInRound = c.LastFeedInRound;
        for (int line = 1; line <= c.LineEntries; ++line)
            NewRow(5000 + line, draw)->SetEntry(NewEntry(QString("Line%1").arg(line)));
        TEntry* entry = NewEntry("Consolation");
        TEntry* opponent = NewEntry("Opponent");
        Draw = draw;
        TMatch* row = NewRow(c.Planning);
        TMatch* partner = NewRow(c.Planning + 1);
        TMatch* next = AddRow(c.Planning - 1000, row, partner);
        row->SetEntry(entry);
        partner->SetEntry(opponent);
        if (c.LostNext)
            Decide(next, wnSide2);
        Placed.Clear();
        Event->CalculateFinalPositions(&Placed);
        EXPECT_EQ(PlacesOf(entry), c.Expected);
        EXPECT_TRUE(Placed.Contains(entry));
        EXPECT_EQ(draw->FLastFeedInRound, c.LastFeedInRound == 0 ? 8 : c.LastFeedInRound);
    }
}

TEST_F(EventFinalPositionsTest, RepechageRowsPlaceOnlyTheRoundsTheyDecide)
{
    NewEvent();
    TDraw* draw = MakeEliminationDraw8(T.get());
    draw->FConsolation = ctRepechageSemiFinalist;
    draw->SetEvent(Event);
    draw->SetStage(Stage);
    TEntry* lines[8];
    for (int i = 0; i < 8; ++i) {
        lines[i] = NewEntry(QString("Line%1").arg(i + 1));
        RowOfDraw(draw, 4001 + i)->SetEntry(lines[i]);
    }
    for (int m = 3001; m <= 3004; ++m)
        Decide(RowOfDraw(draw, m), wnSide1);
    // The quarter-final losers to the finalists play the repechage: one reached its final (5), the other
    // stands in its first round, where no place is decided yet.
    TMatch* repechageFinal = NewRow(102001, draw);
    repechageFinal->SetEntry(lines[1]);
    TMatch* repechageFirst = NewRow(103003, draw);
    repechageFirst->SetEntry(lines[5]);
    Event->CalculateFinalPositions(&Placed);
    EXPECT_EQ(PlacesOf(lines[1]), TPlaces(5, 5));
    EXPECT_EQ(PlacesOf(lines[5]), TPlaces(5, 8)) << "a first-round repechage row is no first place";
    EXPECT_EQ(PlacesOf(lines[3]), TPlaces(5, 8));
    EXPECT_EQ(PlacesOf(lines[0]), TPlaces(1, 4));
}

TEST_F(EventFinalPositionsTest, EqualPlacesOfRoundRobinGroupsShareTheirRange)
{
    NewEvent();
    Stage->FStageType = stGroupStage;
    QList<TEntry*> winners;
    QList<TEntry*> runnersUp;
    for (int group = 0; group < 2; ++group) {
        TDraw* draw = MakeRoundRobinOfRows(T.get(), dtRoundRobin, 2, 1);
        draw->FName = QString("Group %1").arg(group + 1);
        draw->SetEvent(Event);
        draw->SetStage(Stage);
        TMatch* line1 = RowOfDraw(draw, 1000);
        TMatch* line2 = RowOfDraw(draw, 2000);
        ASSERT_TRUE(line1 && line2);
        winners << NewEntry(QString("Winner%1").arg(group + 1));
        runnersUp << NewEntry(QString("Second%1").arg(group + 1));
        line1->SetEntry(winners.last());
        line2->SetEntry(runnersUp.last());
        for (TMatch* line : {line1, line2})
            line->AddRankingStats();
        line1->FEntryStats->FManualRanking = 1;
        line2->FEntryStats->FManualRanking = 2;
        for (TMatch* m : *draw->FMatches)
            if (m->IsMatch())
                m->FWinner = wnSide1;
    }
    Event->CalculateFinalPositions(&Placed);
    for (TEntry* e : winners)
        EXPECT_EQ(PlacesOf(e), TPlaces(1, 2));
    for (TEntry* e : runnersUp)
        EXPECT_EQ(PlacesOf(e), TPlaces(3, 4));
    EXPECT_EQ(Placed.Count(), 4);
}

} // namespace
