// The league tree: deletion checks, golden score, the order of the tournament's leagues, their
// look-ups, home and away counters, and the league look-ups of events.
#include "tests/model/ModelFixture.h"

#include <vector>

namespace {

// Builds small sets of leagues in the fixture's tournament T and checks what deletion, sorting,
// moving and look-up make of them. AddLeague turns a TLeagueSpec into a league of T->Leagues,
// while the hook set in SetUp writes the name of each saved league to Saved, so a test can check
// which leagues were saved and in what order. Names and ExpectDisplayOrdersArePositions read the
// collection back after a change. The last tests start from events instead and check how an event
// is found through its league or is given one.
struct TLeagueSpec {
    const char* Name;
    int MinAge;
    int MaxAge;
    // The defaults let a test name only the leading fields, as {"Class", 0, maxAge} does. The
    // braces fill the fields by position, so a new field belongs at the end.
    int Gender = 1;
    int EventType = 1;
    int DisplayOrder = 0;
};

class LeagueTreeTest : public ModelTest {
protected:
    void SetUp() override
    {
        // The override replaces the base version, so it has to call it itself before it uses T.
        ModelTest::SetUp();
        T->FOnSaveLeague = [this](TLeague* l) { Saved << l->FName; };
    }

    // Filling a league this way saves nothing: the sort test calls this four times and still
    // expects Saved to be empty.
    TLeague* AddLeague(const TLeagueSpec& spec)
    {
        TLeague* league = T->Leagues->Add();
        league->FName = spec.Name;
        league->FMinAge = spec.MinAge;
        league->FMaxAge = spec.MaxAge;
        league->FGender = spec.Gender;
        league->SetEventType(spec.EventType);
        league->FDisplayOrder = spec.DisplayOrder;
        return league;
    }

    QStringList Names() const
    {
        QStringList names;
        for (TLeague* l : *T->Leagues)
            names << l->FName;
        return names;
    }

    // Compares each league's stored number with its index, so both gaps and duplicates show up. An
    // empty collection passes.
    void ExpectDisplayOrdersArePositions() const
    {
        for (int i = 0; i < T->Leagues->Count(); ++i)
            EXPECT_EQ(T->Leagues->GetItem(i)->FDisplayOrder, i) << i;
    }

    QStringList Saved;
};

TEST_F(LeagueTreeTest, GoldenScoreTimeFollowsTheMaximumAge)
{
    // The pairs sit on both sides of each step: 10 still gives 0, 11 to 13 give 1, and 14 gives
    // 100. A maximum age of 0 falls in the lowest group.
    const std::vector<std::pair<int, int>> cases = {
        {0, 0}, {10, 0}, {11, 1}, {12, 1}, {13, 1}, {14, 100}, {18, 100}};
    for (auto [maxAge, expected] : cases) {
        TLeague* league = AddLeague({"Class", 0, maxAge});
        // No case expects -5, so a call that left the field untouched would fail even where 0 is
        // expected.
        league->FGoldenScoreTime = -5;
        league->InitGoldenScoreTime();
        EXPECT_EQ(league->FGoldenScoreTime, expected) << "max age " << maxAge;
    }
}

TEST_F(LeagueTreeTest, LeagueCanGoOnlyWhenEveryEventCan)
{
    TLeague* league = AddLeague({"Premier", 0, 0});
    EXPECT_TRUE(league->CanDelete());
    TEvent* free = T->Events->Add();
    free->SetLeague(league);
    EXPECT_TRUE(league->CanDelete());
    // One event with an entry is enough to block the league, although the free event beside it
    // does not. The entry hangs on the event alone, so the league has to ask its events.
    TEvent* entered = T->Events->Add();
    entered->SetLeague(league);
    TEntry* entry = T->Entries->Add();
    entry->SetEvent(entered);
    EXPECT_FALSE(league->CanDelete());
}

// The keys apply in the order minimum age, maximum age, event type, gender, name. The type comes
// before the gender: "U14 girls" (type 1, gender 2) stands ahead of "U14 Boys doubles" (type 2,
// gender 1). Names compare without case, otherwise "U14 boys B" would precede "u14 boys".
TEST_F(LeagueTreeTest, DefaultOrderSortsByAgesTypeGenderAndNameAndNumbersEveryLeague)
{
    AddLeague({"U14 girls", 0, 14, 2, 1, 0});
    AddLeague({"Open", 0, 0, 1, 1, 1});
    AddLeague({"u14 boys", 0, 14, 1, 1, 2});
    AddLeague({"U14 Boys doubles", 0, 14, 1, 2, 3});
    AddLeague({"U10", 0, 10, 1, 1, 4});
    AddLeague({"U14 boys B", 0, 14, 1, 1, 5});
    // The minimum age of 35 puts this league last even though its maximum age is 0. It keeps
    // display order 6, as "u14 boys" keeps 2, and both must still be saved.
    AddLeague({"Veterans", 35, 0, 1, 1, 6});
    T->Leagues->SetDefaultOrder();
    EXPECT_EQ(Names(), QStringList({"Open", "U10", "u14 boys", "U14 boys B", "U14 girls", "U14 Boys doubles",
                                    "Veterans"}));
    ExpectDisplayOrdersArePositions();
    // Every league is saved, also those whose order did not change.
    EXPECT_EQ(Saved.size(), 7);
}

// Only the tie on display order 1 is settled by the other keys: A and B share their ages, type and
// gender, so the name decides. D comes last despite the lowest maximum age. Unlike
// SetDefaultOrder, this sort leaves the duplicate 1 in place and saves nothing.
TEST_F(LeagueTreeTest, SortPutsTheDisplayOrderFirstAndKeepsIt)
{
    AddLeague({"B", 0, 12, 1, 1, 1});
    AddLeague({"C", 0, 10, 1, 1, 0});
    AddLeague({"A", 0, 12, 1, 1, 1});
    AddLeague({"D", 0, 8, 1, 1, 2});
    T->Leagues->Sort();
    EXPECT_EQ(Names(), QStringList({"C", "A", "B", "D"}));
    EXPECT_EQ(T->Leagues->GetItem(1)->FDisplayOrder, 1);
    EXPECT_EQ(T->Leagues->GetItem(2)->FDisplayOrder, 1);
    EXPECT_TRUE(Saved.isEmpty());
}

TEST_F(LeagueTreeTest, MovesSwapNeighboursAndRenumberTheDisplayOrders)
{
    TLeague* a = AddLeague({"A", 0, 0, 1, 1, 0});
    TLeague* b = AddLeague({"B", 0, 0, 1, 1, 1});
    TLeague* c = AddLeague({"C", 0, 0, 1, 1, 1});  // out of line before any move
    T->Leagues->MoveUp(a);
    T->Leagues->MoveDown(c);
    EXPECT_EQ(Names(), QStringList({"A", "B", "C"}));
    EXPECT_EQ(c->FDisplayOrder, 1) << "the ends do not move and renumber nothing";

    T->Leagues->MoveUp(b);
    EXPECT_EQ(Names(), QStringList({"B", "A", "C"}));
    ExpectDisplayOrdersArePositions();
    // The renumbering covers the whole list, not just the swapped pair: B goes from 1 to 0, A from
    // 0 to 1, and C from 1 to 2. All three changed, so all three are saved, in list order.
    EXPECT_EQ(Saved, QStringList({"B", "A", "C"}));

    Saved.clear();
    T->Leagues->MoveDown(b);
    T->Leagues->MoveDown(b);
    EXPECT_EQ(Names(), QStringList({"A", "C", "B"}));
    ExpectDisplayOrdersArePositions();
    // Only leagues whose number changes are saved. The first move gives A 0 and B 1 while C keeps
    // 2; the second gives C 1 and B 2 while A keeps 0.
    EXPECT_EQ(Saved, QStringList({"A", "B", "C", "B"}));
}

TEST_F(LeagueTreeTest, LookUpsFindTheFirstMatchingLeague)
{
    TLeague* first = AddLeague({"Premier", 0, 14, 2, 1, 3});
    first->FForeignID = "L-17";
    TLeague* second = AddLeague({"Première", 0, 14, 2, 1, 4});
    TLeague* third = AddLeague({"premier", 10, 14, 2, 1, 3});
    third->FForeignID = "x";
    EXPECT_EQ(T->Leagues->ItemByName("PREMIER"), first);
    // Case is ignored for the plain letters, but a capital È does not match the stored è. The next
    // look-up has the same letter and succeeds.
    EXPECT_EQ(T->Leagues->ItemByName("PREMIÈRE"), nullptr);
    EXPECT_EQ(T->Leagues->ItemByName("Premi\u00e8re"), second);
    EXPECT_EQ(T->Leagues->ItemByDisPlayOrder(3), first);
    EXPECT_EQ(T->Leagues->ItemByDisPlayOrder(4), second);
    EXPECT_EQ(T->Leagues->ItemByDisPlayOrder(7), nullptr);
    // Gender and both ages must match exactly. The minimum age of 10 singles out the third league;
    // with 0 the first two both match and the earlier one is returned.
    EXPECT_EQ(T->Leagues->ItemByGenderAge(2, 10, 14), third);
    EXPECT_EQ(T->Leagues->ItemByGenderAge(2, 0, 14), first);
    EXPECT_EQ(T->Leagues->ItemByGenderAge(1, 0, 14), nullptr);
    EXPECT_EQ(T->Leagues->ItemByForeignID("l-17"), first);
    EXPECT_EQ(T->Leagues->ItemByForeignID("X"), third);
    // Blank keys find nothing, not even the league without one.
    EXPECT_EQ(T->Leagues->ItemByForeignID(""), nullptr);
    EXPECT_EQ(T->Leagues->ItemByForeignID("  "), nullptr);
}

TEST_F(LeagueTreeTest, LeagueListsSortByAgeAndByGender)
{
    TLeague* girls12 = AddLeague({"Girls 12", 0, 12, 2});
    TLeague* boys14 = AddLeague({"boys 14", 0, 14, 1});
    TLeague* boys12 = AddLeague({"Boys 12", 0, 12, 1});
    // Gender 2 places this league after both boys' leagues in the second sort, while its maximum
    // age of 0 places it first in the sort by age.
    TLeague* open = AddLeague({"Open", 0, 0, 2});
    TLeagueList list;
    for (TLeague* l : {girls12, boys14, boys12, open})
        list.Add(l);
    list.SortAge();
    EXPECT_EQ(list.Items(), (std::vector<TLeague*>{open, boys12, girls12, boys14}));
    list.SortGenderAge();
    EXPECT_EQ(list.Items(), (std::vector<TLeague*>{boys12, boys14, open, girls12}));
}

TEST_F(LeagueTreeTest, HomeAwayCountersHoldEachDaysOwnTimes)
{
    AddTwoDaysAtNineAndTen();
    const TDateTime day1At19 = EncodeDateTime(2026, 5, 1, 19, 0, 0, 0);
    const TDateTime day1At18 = EncodeDateTime(2026, 5, 1, 18, 0, 0, 0);
    const TDateTime day2At20 = EncodeDateTime(2026, 5, 2, 20, 0, 0, 0);
    const TDateTime otherDay = EncodeDateTime(2026, 5, 3, 20, 0, 0, 0);
    TDayHomeAwayCounters counters;
    counters.Init({day1At19});
    // Leaves a count behind so that the second Init has something to discard; the loop below
    // expects 0 again.
    counters.Items.front()->Home = 3;
    // The time on the third of May matches neither tournament day and gets no counter. The two
    // times of the first day keep the order given here, 19:00 before 18:00.
    counters.Init({day1At19, otherDay, day2At20, day1At18});
    ASSERT_EQ(counters.Items.size(), 2u);
    const std::vector<std::vector<TDateTime>> expected = {{day1At19, day1At18}, {day2At20}};
    for (size_t d = 0; d < 2; ++d) {
        const TDayHomeAwayCounter& day = *counters.Items[d];
        EXPECT_EQ(day.TournamentDay, T->TournamentDays->GetItem(int(d)));
        EXPECT_EQ(day.Home, 0);
        EXPECT_EQ(day.Away, 0);
        ASSERT_EQ(day.TimeHomeAwayCounters.Items.size(), expected[d].size());
        for (size_t i = 0; i < expected[d].size(); ++i) {
            EXPECT_EQ(day.TimeHomeAwayCounters.Items[i]->Time, expected[d][i]);
            EXPECT_EQ(day.TimeHomeAwayCounters.Items[i]->Home, 0);
        }
    }
}

// --- leagues of events

TEST_F(LeagueTreeTest, EventByLeagueNameLooksInThatLeagueOnly)
{
    TLeague* north = AddLeague({"North", 0, 0});
    TLeague* south = AddLeague({"South", 0, 0});
    TEvent* alone = T->Events->Add();
    alone->FName = "Division 1";
    TEvent* inNorth = T->Events->Add();
    inNorth->FName = "Division 1";
    inNorth->SetLeague(north);
    TEvent* inSouth = T->Events->Add();
    inSouth->FName = "division 1";
    inSouth->SetLeague(south);
    EXPECT_EQ(T->Events->ItemByLeagueName(" north ", "DIVISION 1"), inNorth);
    EXPECT_EQ(T->Events->ItemByLeagueName("South", "Division 1"), inSouth);
    // A blank league name selects events without a league. An unknown name such as "East" finds
    // nothing and does not fall back to them.
    EXPECT_EQ(T->Events->ItemByLeagueName("  ", "Division 1"), alone);
    EXPECT_EQ(T->Events->ItemByLeagueName("", "division 1"), alone);
    EXPECT_EQ(T->Events->ItemByLeagueName("East", "Division 1"), nullptr);
    EXPECT_EQ(T->Events->ItemByLeagueName("North", "Division 2"), nullptr);
}

TEST_F(LeagueTreeTest, EventWithoutLeagueGetsALeagueOfItsOwn)
{
    QStringList savedEvents;
    T->FOnSaveEvent = [&](TEvent* e) { savedEvents << e->FName; };
    TEvent* event = T->Events->Add();
    event->FName = "Girls U16";
    event->FGender = gdGirls;
    event->FMinAge = 12;
    event->FMaxAge = 16;
    event->CheckLeagueType();
    ASSERT_EQ(T->Leagues->Count(), 1);
    TLeague* league = T->Leagues->GetItem(0);
    EXPECT_EQ(event->FLeague, league);
    // The link has to exist in both directions: the event points to the league and the league
    // lists the event.
    EXPECT_TRUE(league->FEvents->Contains(event));
    EXPECT_EQ(league->FName, "Girls U16");
    EXPECT_EQ(league->FGender, gdGirls);
    EXPECT_EQ(league->FMinAge, 12);
    EXPECT_EQ(league->FMaxAge, 16);
    EXPECT_EQ(Saved, QStringList({"Girls U16"}));
    EXPECT_EQ(savedEvents, QStringList({"Girls U16"}));
    // An event with a league keeps it.
    event->CheckLeagueType();
    EXPECT_EQ(T->Leagues->Count(), 1);
    EXPECT_EQ(savedEvents.size(), 1);
}

} // namespace
