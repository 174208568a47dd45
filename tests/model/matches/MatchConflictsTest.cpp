// Clashes of scheduled matches, neutral officials, the running order at one time and the court a team
// match takes from its rubbers.
#include "tests/model/ModelFixture.h"

#include <map>

namespace {

class MatchConflictsTest : public ModelTest {
protected:
    static TDateTime OnFirstDay(int hour, int minute = 0) { return EncodeDate(2026, 5, 1) + EncodeTime(hour, minute, 0, 0); }

    // A match of a second draw of the event, between two new draw lines.
    TMatch* MatchOfOtherDraw()
    {
        TDraw* other = T->Draws->Add();
        other->FDrawType = dtElimination;
        other->SetEvent(Event);
        other->SetStage(Stage);
        TMatch* m = NewRow(2001, other);
        m->FSource1 = NewRow(3001, other);
        m->FSource2 = NewRow(3002, other);
        m->FSource1->FWinnerTo = m;
        m->FSource2->FWinnerTo = m;
        return m;
    }

    TCourt* AddCourt(const QString& name)
    {
        TCourt* c = T->Courts->Add();
        c->FName = name;
        c->SetLocation(Location);
        return c;
    }
};

TEST_F(MatchConflictsTest, TimedMatchesClashOnlyAtTheSameTimeInDifferentDraws)
{
    BuildGraph();
    TMatch* other = MatchOfOtherDraw();
    Semi1->FPlayTime = OnFirstDay(10);
    other->FPlayTime = OnFirstDay(10);
    EXPECT_TRUE(Semi1->Conflicts(other));
    EXPECT_TRUE(other->Conflicts(Semi1));
    other->FPlayTime = OnFirstDay(10, 30);
    EXPECT_FALSE(Semi1->Conflicts(other));
    Semi2->FPlayTime = OnFirstDay(10);
    Final->FPlayTime = OnFirstDay(10);
    EXPECT_FALSE(Semi1->Conflicts(Semi2));  // one draw never clashes
    EXPECT_FALSE(Semi1->Conflicts(Final));
    EXPECT_FALSE(Semi1->Conflicts(Semi1));
}

TEST_F(MatchConflictsTest, DayOnlyMatchesClashInTheSameOrderOfPlayRound)
{
    BuildGraph();
    TMatch* other = MatchOfOtherDraw();
    TOrderOfPlay* day1 = T->OrderOfPlays->Add();
    day1->FTournamentDay = Day1;
    // The match is in the cell of that round (cell code round * 1000 + court) on the day.
    const auto placeInRound = [&](TMatch* m, TDateTime day, int round) {
        model::DetachAll(*m->FOrderOfPlayItems, [](TOrderOfPlayItem* item) { item->SetMatch(nullptr); });
        TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
        item->SetOrderOfPlay(day1);
        item->FPlanning = round * 1000 + 1;
        item->SetMatch(m);
        m->FPlayTime = day;
    };
    struct Case {
        const char* name;
        TMatch* match;
        int round;
        TDateTime day;
        bool clash;
    };
    const Case cases[] = {
        {"another draw, same round and day", other, 2, Day1->FDate, true},
        {"another draw, other round", other, 3, Day1->FDate, false},
        {"another draw, other day", other, 2, Day2->FDate, false},
        {"the final its winner plays", Final, 2, Day1->FDate, true},
        {"the other branch of the draw", Semi2, 2, Day1->FDate, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeInRound(Semi1, Day1->FDate, 2);
        placeInRound(c.match, c.day, c.round);
        EXPECT_EQ(c.clash, Semi1->Conflicts(c.match));
    }
    // Without an order-of-play cell a day-only match clashes with nothing.
    model::DetachAll(*Semi1->FOrderOfPlayItems, [](TOrderOfPlayItem* item) { item->SetMatch(nullptr); });
    placeInRound(other, Day1->FDate, 2);
    EXPECT_FALSE(Semi1->Conflicts(other));
}

TEST_F(MatchConflictsTest, OfficialNeutrality)
{
    BuildGraph();
    TClub* club = T->Clubs->Add();
    P2->FClub = club;
    TOfficial* official = T->Officials->Add();
    EXPECT_FALSE(Semi1->CheckOfficalNeutrality(official));  // no country, no club: neutral
    EXPECT_FALSE(Semi1->CheckOfficalNeutrality(nullptr));
    official->FClub = club;
    EXPECT_TRUE(Semi1->CheckOfficalNeutrality(official));  // side 2's club
    EXPECT_FALSE(Semi2->CheckOfficalNeutrality(official));
}

TEST_F(MatchConflictsTest, MoveUpWithinOneTime)
{
    BuildGraph();
    int updates = 0;
    T->FOnUpdateMatchList = [&updates](TMatchList*) { ++updates; };
    Semi1->FPlayTime = OnFirstDay(14);
    Semi2->FPlayTime = OnFirstDay(14);
    Semi1->FMatchOrder = 3;
    Semi2->FMatchOrder = 3;
    T->ScheduledMatches->Add(Semi1);
    T->ScheduledMatches->Add(Semi2);

    EXPECT_FALSE(Semi1->MoveUp());  // first at its time
    EXPECT_EQ(0, updates);
    EXPECT_TRUE(Semi2->MoveUp());
    EXPECT_EQ(2, Semi2->FMatchOrder);
    EXPECT_EQ(3, Semi1->FMatchOrder);
    EXPECT_EQ(1, updates);
    EXPECT_TRUE(T->FOnUpdateMatchList != nullptr);

    // A neighbour at another time is no neighbour.
    Final->FPlayTime = OnFirstDay(15);
    T->ScheduledMatches->Add(Final);
    T->ScheduledMatches->Sort();
    EXPECT_FALSE(Final->MoveUp());
    EXPECT_FALSE(Final->MoveDown());
}

// Four undecided matches at 14:00 in running order; complete ones have both players present.
TEST_F(MatchConflictsTest, PresentPlayersMoveAheadAndAbsentOnesBack)
{
    BuildGraph();
    T->ScheduledMatches->FMatchSort = msTimeMatchOrder;
    std::map<const TMatch*, QChar> names;
    const auto addAtTwo = [&](char name, bool complete) {
        const int nr = T->ScheduledMatches->Count();
        TMatch* line1 = NewRow(5001 + 2 * nr);
        TMatch* line2 = NewRow(5002 + 2 * nr);
        line1->SetEntry(EntryList[0]);
        line2->SetEntry(EntryList[1]);
        TMatch* m = AddRow(4001 + nr, line1, line2);
        names[m] = QLatin1Char(name);
        m->FPlayTime = OnFirstDay(14);
        m->FMatchOrder = T->ScheduledMatches->Count() + 1;
        m->FStatus = complete ? 1 | 4 : 1;
        T->ScheduledMatches->Add(m);
        return m;
    };
    TMatch* a = addAtTwo('A', false);
    TMatch* b = addAtTwo('B', true);
    TMatch* c = addAtTwo('C', false);
    TMatch* d = addAtTwo('D', true);
    const auto order = [&] {
        QString text;
        for (const TMatch* m : *T->ScheduledMatches)
            text += names[m];
        return text;
    };

    d->MoveCompleteMatch();  // passes C, stops behind B
    EXPECT_EQ("ABDC", order());
    b->MoveCompleteMatch();
    EXPECT_EQ("BADC", order());
    a->MoveCompleteMatch();  // not complete: stays
    c->MoveIncompleteMatch();  // already last
    EXPECT_EQ("BADC", order());
    a->MoveIncompleteMatch();  // passes D, stops before C
    EXPECT_EQ("BDAC", order());
    d->MoveIncompleteMatch();  // complete: stays
    EXPECT_EQ("BDAC", order());

    c->FWinner = wnSide1;  // a decided match no longer moves
    c->FStatus = 1 | 4;
    c->MoveCompleteMatch();
    EXPECT_EQ("BDAC", order());
}

TEST_F(MatchConflictsTest, TeamMatchTakesTheFirstRubberCourt)
{
    BuildGraph();
    TCourt* court2 = AddCourt("2");
    TCourt* court5 = AddCourt("5");
    TCourt* court7 = AddCourt("7");
    for (TCourt* c : {court2, court5}) {
        TSubMatch* sub = T->SubMatches->Add();
        sub->SetMatch(Semi1);
        sub->SetCourt(c);
    }
    Semi1->SetCourt(court5);
    Semi1->CalculatePlayTimeFromSubMatches();
    EXPECT_EQ(court5, Semi1->FCourt);
    Semi1->SetCourt(court7);
    Semi1->CalculatePlayTimeFromSubMatches();
    EXPECT_EQ(court2, Semi1->FCourt);
}

TEST_F(MatchConflictsTest, PlayerNextMatchOnThisDayIsTheNextOneInTimeAndRound)
{
    BuildGraph();
    TPlayer* player = AddPlayer("Evans", gdMen);
    TMatch* current = MatchInNewEvent("Current", player, OnFirstDay(10));
    TMatch* sameTime = MatchInNewEvent("SameTime", player, OnFirstDay(10));
    TMatch* eleven = MatchInNewEvent("Eleven", player, OnFirstDay(11));
    MatchInNewEvent("Twelve", player, OnFirstDay(12));
    MatchInNewEvent("Earlier", player, OnFirstDay(9));
    MatchInNewEvent("NextDay", player, EncodeDate(2026, 5, 2) + EncodeTime(8, 0, 0, 0));
    EXPECT_EQ(current->PlayerNextMatchOnThisDay(player), sameTime);

    // In an earlier round of the day's order of play than this match, the same time does not follow it.
    TOrderOfPlay* day1 = T->OrderOfPlays->Add();
    day1->FTournamentDay = Day1;
    const auto placeInRound = [&](TMatch* m, int round) {
        TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
        item->SetOrderOfPlay(day1);
        item->FPlanning = round * 1000 + 1;
        item->SetMatch(m);
    };
    placeInRound(current, 3);
    placeInRound(sameTime, 2);
    EXPECT_EQ(current->PlayerNextMatchOnThisDay(player), eleven);
    // A match in a later round at the same time does follow.
    EXPECT_EQ(sameTime->PlayerNextMatchOnThisDay(player), current);

    EXPECT_EQ(current->PlayerNextMatchOnThisDay(nullptr), nullptr);
    EXPECT_EQ(current->PlayerNextMatchOnThisDay(P1), nullptr) << "a player without matches that day";
}

}  // namespace
