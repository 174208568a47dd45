// The user's clearing of a row: what each clear resets and saves, the withdrawal of results that only
// byes carried on, the choice of clear by the kind of row, the twin row, and the properties request.
#include "tests/model/ModelFixture.h"

#include <functional>

namespace {

class MatchClearingTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        RecordEvents();
        T->FOnInvalidateDraw = [this](TDraw*) { Log << "InvalidateDraw"; };
        T->FOnSaveOrderOfPlayItem = [this](TOrderOfPlayItem*) { Log << "SaveOrderOfPlayItem"; };
        Link = T->Links->Add();
    }

    // A decided, scheduled match with everything a clear can take away.
    void Fill(TMatch* m, TEntry* winner)
    {
        m->SetEntry(winner);
        m->SetLink(Link);
        m->FWinner = wnSide1;
        m->FScoreStatus = ssRetired;
        m->FEndTime = 0.5;
        m->FDuration = 40;
        m->FStatus = 5;
        m->FMatchOrder = 3;
        m->FPlayTime = Day1->FDate + 0.4;
        m->SetCourt(Court1);
        m->SetLocation(Location);
        m->FScores.Set(1, 1, 6);
        m->FScores.Set(1, 3, 5);
        TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
        item->SetMatch(m);
        Item = item;
    }

    // A round robin of the first two entries and their group match.
    void BuildGroupOfTwo()
    {
        Group = T->Draws->Add();
        Group->FDrawType = dtRoundRobin;
        Group->FDrawSize = 2;
        Group->SetEvent(Event);
        Group->SetStage(Stage);
        Line1 = NewRow(1000, Group);
        Line1->SetEntry(EntryList[0]);
        Line2 = NewRow(2000, Group);
        Line2->SetEntry(EntryList[1]);
        Cell = NewRow(1002, Group);
        Cell->FSource1 = Line1;
        Cell->FSource2 = Line2;
    }

    TLink* Link = nullptr;
    TOrderOfPlayItem* Item = nullptr;
    TDraw* Group = nullptr;
    TMatch *Line1 = nullptr, *Line2 = nullptr, *Cell = nullptr;
};

bool ResultCleared(const TMatch* m)
{
    return m->FWinner == wnNone && m->FScoreStatus == ssNormal && m->FEndTime == 0 && m->FDuration == 0 &&
           m->FScores.Get(1, 1) == 0 && m->FScores.Get(1, 3) == -1;
}

} // namespace

TEST_F(MatchClearingTest, EachClearResetsItsPartAndSaves)
{
    struct Case {
        const char* Name;
        std::function<void(TMatch*)> Clear;
        bool Entry, Link, Result, Planning;
    } cases[] = {
        {"ClearEntry", [](TMatch* m) { m->ClearEntry(); }, true, false, false, false},
        {"ClearLink", [](TMatch* m) { m->ClearLink(); }, false, true, false, false},
        {"ClearScore", [](TMatch* m) { m->ClearScore(); }, true, true, true, false},
        {"ClearPlanning", [](TMatch* m) { m->ClearPlanning(); }, true, true, true, true},
    };
    for (const Case& c : cases) {
        Fill(Final, EntryList[0]);
        Log.clear();
        c.Clear(Final);
        EXPECT_EQ(Final->FEntry == nullptr, c.Entry) << c.Name;
        EXPECT_EQ(Final->FLink == nullptr, c.Link) << c.Name;
        EXPECT_EQ(ResultCleared(Final), c.Result) << c.Name;
        EXPECT_EQ(Final->FPlayTime == 0, c.Planning) << c.Name;
        EXPECT_EQ(Final->FCourt == nullptr && Final->FLocation == nullptr, c.Planning) << c.Name;
        EXPECT_EQ(Final->FStatus == 0 && Final->FMatchOrder == 0, c.Planning) << c.Name;
        EXPECT_EQ(Item->FMatch == nullptr, c.Planning) << c.Name;
        EXPECT_FALSE(Final->FModified) << c.Name;
        EXPECT_TRUE(Log.contains("SaveMatch")) << c.Name;
        EXPECT_EQ(Log.contains("SaveOrderOfPlayItem"), c.Planning) << c.Name;
        EXPECT_EQ(Log.last(), "InvalidateDraw") << c.Name;
    }
}

TEST_F(MatchClearingTest, ClearScoreWithdrawsAResultOnlyByesCarriedOn)
{
    struct Case {
        bool ByeOnOtherSide;
        bool NextCleared;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        // Semi1 was won by the first entry; the final holds it too.
        Fill(Semi1, EntryList[0]);
        Final->SetEntry(EntryList[0]);
        Final->FWinner = wnSide1;
        if (c.ByeOnOtherSide) {
            // Both lines of the other half are empty: its row is decided without a participant.
            Semi2->SetEntry(nullptr);
            Semi2->FWinner = wnSide1;
            ASSERT_TRUE(Semi2->HasBye());
        } else {
            Semi2->SetEntry(EntryList[2]);
            Semi2->FWinner = wnSide1;
        }
        Semi1->ClearScore();
        EXPECT_EQ(Semi1->FEntry, nullptr);
        EXPECT_EQ(Final->FEntry == nullptr && Final->FWinner == wnNone, c.NextCleared) << c.ByeOnOtherSide;
        // A row the cleared one never fed keeps its result.
        EXPECT_EQ(Semi2->FWinner, wnSide1);
    }
}

TEST_F(MatchClearingTest, ClearScoreFollowsTheLoserRowToo)
{
    TMatch* loser = NewRow(102001);
    TMatch* empty = NewRow(103001);
    loser->FSource1 = Semi1;
    loser->FSource2 = empty;
    Semi1->FLoserTo = loser;
    Fill(Semi1, EntryList[0]);
    loser->SetEntry(EntryList[0]);
    loser->FWinner = wnSide1;
    Semi1->ClearScore();
    EXPECT_EQ(loser->FEntry, nullptr);
    EXPECT_EQ(loser->FWinner, wnNone);
}

TEST_F(MatchClearingTest, ClearChoosesByTheKindOfRow)
{
    struct Case {
        const char* Name;
        std::function<TMatch*()> Prepare;
        std::function<bool(TMatch*)> Cleared;
    } cases[] = {
        {"decided match: its score, the time stays",
         [this] {
             Fill(Final, EntryList[0]);
             return Final;
         },
         [](TMatch* m) { return ResultCleared(m) && m->FEntry == nullptr && m->FPlayTime != 0; }},
        {"match with only a score status: its score",
         [this] {
             Fill(Final, EntryList[0]);
             Final->FWinner = wnNone;
             return Final;
         },
         [](TMatch* m) { return ResultCleared(m) && m->FPlayTime != 0; }},
        {"undecided match: its planning",
         [this] {
             Fill(Final, nullptr);
             Final->FWinner = wnNone;
             Final->FScoreStatus = ssNormal;
             return Final;
         },
         [](TMatch* m) { return m->FPlayTime == 0 && m->FCourt == nullptr && m->FLink == nullptr; }},
        {"draw line with an entry: the entry, the link stays",
         [this] {
             Lines[1]->SetLink(Link);
             return Lines[1];
         },
         [this](TMatch* m) { return m->FEntry == nullptr && m->FLink == Link; }},
        {"draw line with a link only: the link",
         [this] {
             Lines[1]->SetEntry(nullptr);
             Lines[1]->SetLink(Link);
             return Lines[1];
         },
         [](TMatch* m) { return m->FLink == nullptr; }},
    };
    for (const Case& c : cases) {
        TMatch* row = c.Prepare();
        Log.clear();
        row->Clear();
        EXPECT_TRUE(c.Cleared(row)) << c.Name;
        EXPECT_EQ(Log.last(), "InvalidateDraw") << c.Name;
    }
}

TEST_F(MatchClearingTest, ClearTakesTheTwinRowAlong)
{
    // A round-robin grid of two lines: the match cell and its mirrored cell.
    BuildGroupOfTwo();
    TMatch* mirror = NewRow(2001, Group);
    mirror->FSource1 = Line2;
    mirror->FSource2 = Line1;
    ASSERT_EQ(Cell->GetReverseMatch(), mirror);

    for (TMatch* m : {Cell, mirror}) {
        m->SetEntry(EntryList[0]);
        m->FWinner = m == Cell ? 1 : 2;
        m->FScores.Set(1, 1, 6);
    }
    Cell->Clear();
    EXPECT_TRUE(ResultCleared(Cell));
    EXPECT_TRUE(ResultCleared(mirror));
    EXPECT_EQ(mirror->FEntry, nullptr);
    // The standings were recalculated with the result gone.
    ASSERT_EQ(Group->FRankingList->Count(), 2);
    EXPECT_EQ(Line1->FEntryStats->FNumPlayed, 0);
    EXPECT_FALSE(Group->IsRankingUnique());
}

TEST_F(MatchClearingTest, PropertiesRecalculatesAfterTheWindowAndRepaints)
{
    BuildGroupOfTwo();
    T->SetStandingRules("1");
    // The window enters the result while the event runs.
    T->FOnMatchProperties = [&](TMatch* m) {
        Log << "MatchProperties";
        m->FWinner = wnSide2;
        m->FScores.Set(1, 2, 6);
    };
    Log.clear();
    Cell->Properties();
    EXPECT_EQ(Log, QStringList({"MatchProperties", "InvalidateDraw"}));
    ASSERT_EQ(Group->FRankingList->Count(), 2);
    EXPECT_EQ(Group->FRankingList->First(), Line2);
    EXPECT_EQ(Line2->FEntryStats->FMatchesWon, 1);
}

// Entering a result stamps the end of play and the minutes played; every road that takes the result away takes
// them too, so that no list or print shows a finish time for a match without a result. A road that keeps a
// winner keeps them.
TEST_F(MatchClearingTest, EveryRoadThatTakesTheResultAwayTakesTheFinishTimeAndDuration)
{
    const auto takenBack = [this](int winner) {
        Final->SetWinner(winner);
        Final->ProcessWinner();
    };
    struct Case {
        const char* Name;
        std::function<void()> Road;
        bool Cleared;
    } cases[] = {
        {"the winner taken back (result dialog, live score, workstations, imports)", [&] { takenBack(wnNone); }, true},
        {"the winner kept", [&] { takenBack(wnSide1); }, false},
        {"the winner changed", [&] { takenBack(wnSide2); }, false},
        {"the clear of the draw view", [this] { Final->Clear(); }, true},
        {"the score cleared", [this] { Final->ClearScore(); }, true},
        {"the planning cleared", [this] { Final->ClearPlanning(); }, true},
        {"the row reset", [this] { Final->ClearAll(); }, true},
        {"the draw's results cleared", [this] { Final->ClearMatch(false, true, false, false, false, false); }, true},
        {"the draw's players cleared", [this] { Final->ClearMatch(false, false, false, true, false, false); }, true},
        {"the draw's times cleared", [this] { Final->ClearMatch(true, false, false, false, false, false); }, false},
    };
    for (const Case& c : cases) {
        Fill(Final, EntryList[0]);
        c.Road();
        EXPECT_EQ(Final->FEndTime == 0, c.Cleared) << c.Name;
        EXPECT_EQ(Final->FDuration == 0, c.Cleared) << c.Name;
    }

    // A match that never had a winner keeps the minutes it was given (a live-score court's unfinished item).
    Semi2->SetWinner(wnNone);
    Semi2->SetDuration(35);
    Semi2->ProcessWinner();
    EXPECT_EQ(Semi2->FDuration, 35);
}

// A group match taken back takes its mirrored cell's finish along.
TEST_F(MatchClearingTest, TheTwinRowOfAResultTakenBackHasNoFinishEither)
{
    BuildGroupOfTwo();
    TMatch* mirror = NewRow(2001, Group);
    mirror->FSource1 = Line2;
    mirror->FSource2 = Line1;
    ASSERT_EQ(Cell->GetReverseMatch(), mirror);
    for (TMatch* m : {Cell, mirror}) {
        m->FWinner = m == Cell ? wnSide1 : wnSide2;
        m->FEndTime = 0.5;
        m->FDuration = 40;
    }
    Cell->SetWinner(wnNone);
    Cell->ProcessWinner();
    EXPECT_EQ(mirror->FWinner, wnNone);
    EXPECT_EQ(mirror->FEndTime, 0);
    EXPECT_EQ(mirror->FDuration, 0);
}
