// Clashes of scheduled matches, neutral officials, the running order at one time and the court a team
// match takes from its rubbers.
#include "tests/model/ModelFixture.h"

namespace {

// Builds on the fixture's four-line draw, in which Semi1 is P1 against P2 and Semi2 is P3 against
// P4. Each test calls BuildGraph first, because the helpers here use the Event, Stage and Location
// it creates.
class MatchConflictsTest : public ModelTest {
protected:
    static TDateTime OnFirstDay(int hour, int minute = 0) { return EncodeDate(2026, 5, 1) + EncodeTime(hour, minute, 0, 0); }

    // A match of a second draw of the event, between two new draw lines.
    TMatch* MatchOfOtherDraw()
    {
        // The planning numbers repeat those of the main draw, so only the draw tells the rows
        // apart. The lines get no entries, which means the clash expected of this match needs no
        // player in common.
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
    // Semi2 and Final now share 10:00 with Semi1, so only their common draw keeps them from
    // clashing.
    Semi2->FPlayTime = OnFirstDay(10);
    Final->FPlayTime = OnFirstDay(10);
    EXPECT_FALSE(Semi1->Conflicts(Semi2));  // one draw never clashes
    EXPECT_FALSE(Semi1->Conflicts(Final));
    EXPECT_FALSE(Semi1->Conflicts(Semi1));
}

// The result reads the other way round from the name: true means the official is tied to a side,
// false means neutral. A null official gives false.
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
    // Both orders are equal, so swapping them would change nothing. Moving Semi2 up must break the
    // tie: it gets 2 while Semi1 keeps 3.
    Semi1->FMatchOrder = 3;
    Semi2->FMatchOrder = 3;
    T->ScheduledMatches->Add(Semi1);
    T->ScheduledMatches->Add(Semi2);

    EXPECT_FALSE(Semi1->MoveUp());  // first at its time
    // A refused move must not announce a change of the list; the successful one below does so
    // exactly once.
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

TEST_F(MatchConflictsTest, TeamMatchTakesTheFirstRubberCourt)
{
    BuildGraph();
    TCourt* court2 = AddCourt("2");
    TCourt* court5 = AddCourt("5");
    TCourt* court7 = AddCourt("7");
    // The first rubber is on court 2 and the second on court 5.
    for (TCourt* c : {court2, court5}) {
        TSubMatch* sub = T->SubMatches->Add();
        sub->SetMatch(Semi1);
        sub->SetCourt(c);
    }
    // Court 5 belongs to one of the rubbers, so the match keeps it even though the first rubber
    // plays on court 2.
    Semi1->SetCourt(court5);
    Semi1->CalculatePlayTimeFromSubMatches();
    EXPECT_EQ(court5, Semi1->FCourt);
    // No rubber plays on court 7, so the match gives it up for the first rubber's court 2.
    Semi1->SetCourt(court7);
    Semi1->CalculatePlayTimeFromSubMatches();
    EXPECT_EQ(court2, Semi1->FCourt);
}

}  // namespace
