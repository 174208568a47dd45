// The player list's member-ID finder and its sort orders.
#include "tests/model/ModelFixture.h"

namespace {

class PlayerListTest : public ModelTest {
  protected:
    // The player goes into the tournament and into List, and the ID is set by hand so that the
    // expected orders can be written as IDs.
    TPlayer* Add(const QString& name, const QString& firstName, int id)
    {
        TPlayer* p = AddPlayer(name, gdMen);
        p->FFirstName = firstName;
        p->FID = id;
        List.Add(p);
        return p;
    }

    // Results are compared by ID because some players share a name.
    std::vector<int> IDs() const
    {
        std::vector<int> out;
        for (const TPlayer* p : List)
            out.push_back(p->FID);
        return out;
    }

    TPlayerList List;
};

TEST_F(PlayerListTest, EmptyAndSingleListsStayAsTheyAre)
{
    List.SortName();
    List.SortPostalCode();
    List.SortCompany();
    EXPECT_EQ(List.Count(), 0);
    Add("Solo", "", 5);
    List.FSortAscending = false;
    List.SortEvents();
    List.SortPostalCode();
    EXPECT_EQ(IDs(), std::vector<int>({5}));
}

// The chain is name, first name, then ID, ignoring the case of A-Z. "smith john" and "Smith John"
// are equal, so ID 1 goes before 3, with Anna (9) ahead of both. Descending turns the ID tie-break
// round as well, giving 3 before 1.
TEST_F(PlayerListTest, SortNameBreaksTiesByIDAndReversesTheWholeChain)
{
    Add("Smith", "John", 3);
    Add("smith", "john", 1);
    Add("Adams", "Zoe", 7);
    Add("\u00c9mile", "", 2); // only A-Z fold: after every ASCII name
    Add("Smith", "Anna", 9);
    List.SortName();
    EXPECT_EQ(IDs(), std::vector<int>({7, 9, 1, 3, 2}));
    List.FSortAscending = false;
    List.SortName();
    EXPECT_EQ(IDs(), std::vector<int>({2, 3, 1, 9, 7}));
    // The direction is still descending, so the IDs run from high to low.
    List.SortNr();
    EXPECT_EQ(IDs(), std::vector<int>({9, 7, 3, 2, 1}));
}

// Rank 0 means unranked. Ascending, it sorts behind 4 and 20 and not before them, and the two
// unranked players follow by name: "Also unranked" (4), then "Unranked" (1). Descending is the
// exact reverse.
TEST_F(PlayerListTest, UnrankedPlayersLastAscendingAndFirstDescending)
{
    Add("Unranked", "", 1);
    TPlayer* second = Add("Second", "", 2);
    TPlayer* first = Add("First", "", 3);
    Add("Also unranked", "", 4);
    second->FRanking1 = 20;
    first->FRanking1 = 4;
    List.SortRanking1();
    EXPECT_EQ(IDs(), std::vector<int>({3, 2, 4, 1}));
    List.FSortAscending = false;
    List.SortRanking1();
    EXPECT_EQ(IDs(), std::vector<int>({1, 4, 2, 3}));
}

TEST_F(PlayerListTest, CompanyAndPostalCodeIgnoreTheDirection)
{
    Add("Baker", "", 1)->FCompany = "Acme";
    Add("Adams", "", 2)->FCompany = "acme";
    Add("Clark", "", 3)->FCompany = "Zed";
    // The index still equals the order of adding here; after the first sort GetPlayer would reach
    // other players.
    List.GetPlayer(0)->FPostalCode = "2000";
    List.GetPlayer(1)->FPostalCode = "1000";
    List.GetPlayer(2)->FPostalCode = "1000";
    for (bool ascending : {true, false}) {
        List.FSortAscending = ascending;
        List.SortCompany();
        // "Acme" and "acme" are one key, so the name decides and Adams goes before Baker. Postal
        // code 1000 is shared by Adams and Clark in the same way.
        EXPECT_EQ(IDs(), std::vector<int>({2, 1, 3}));
        List.SortPostalCode();
        EXPECT_EQ(IDs(), std::vector<int>({2, 3, 1}));
    }
}

TEST_F(PlayerListTest, EventRankingWithoutAnEventOrdersByName)
{
    Add("Clark", "", 1)->FRanking1 = 1;
    Add("Adams", "", 3);
    Add("Adams", "", 2);
    // Clark has rank 1 but comes last: without an event no rank is looked at, and the two Adams
    // players are split by ID.
    List.SortEventRanking(nullptr);
    EXPECT_EQ(IDs(), std::vector<int>({2, 3, 1}));
    EXPECT_EQ(List.RankingEvent, nullptr);

    TEvent* event = T->Events->Add();
    event->FEventType = gtSingles;
    List.SortEventRanking(event);
    // The list remembers the event it was last sorted for.
    EXPECT_EQ(List.RankingEvent, event);
}

TEST_F(PlayerListTest, SortingByEventsReordersEachPlayersEntries)
{
    TEvent* first = T->Events->Add();
    first->FName = "Zeta Singles";
    TEvent* second = T->Events->Add();
    second->FName = "Alpha Doubles";
    TPlayer* a = Add("Adams", "", 1);
    TPlayer* b = Add("Baker", "", 2);
    // Adams is entered for the second event first, so the entries start out of event order. The
    // sort has to move this one to the end.
    TEntry* late = AddEntry(second, a);
    AddEntry(first, a);
    AddEntry(second, b);
    // Baker's "Alpha Doubles" before Adams's "Zeta Singles; Alpha Doubles", in event order.
    List.SortEvents();
    EXPECT_EQ(IDs(), std::vector<int>({2, 1}));
    EXPECT_EQ(a->FEntries->Last(), late);
    List.FSortAscending = false;
    List.SortEvents();
    EXPECT_EQ(IDs(), std::vector<int>({1, 2}));
}

TEST_F(PlayerListTest, NumberAndFlagKeys)
{
    TPlayer* low = Add("Low", "", 1);
    TPlayer* none = Add("None", "", 2);
    TPlayer* high = Add("High", "", 3);
    low->FDrawID = 5;
    high->FDrawID = 2;
    List.SortDraw();
    // A draw ID of 0 sorts first as a plain number, unlike a missing ranking, which goes last.
    EXPECT_EQ(IDs(), std::vector<int>({2, 3, 1}));
    low->FBackNr = 8;
    high->FBackNr = 4;
    List.SortBackNr();
    EXPECT_EQ(IDs(), std::vector<int>({2, 3, 1}));
    // Players who are not checked in come first, so None stays ahead of the two who are.
    low->FCheckedIn = high->FCheckedIn = true;
    List.SortCheckedIn();
    EXPECT_EQ(IDs(), std::vector<int>({2, 3, 1}));
    // Points run highest first; a player without points after.
    low->FPoints1 = 10;
    high->FPoints1 = 90;
    // A negative result means that the first argument sorts first.
    EXPECT_LT(TPlayerList::ComparePoints1(high, low), 0);
    EXPECT_LT(TPlayerList::ComparePoints1(low, none), 0);
    low->FRanking1 = 5;
    EXPECT_GT(TPlayerList::CompareRanking1(none, low), 0);
}

TEST_F(PlayerListTest, ClubAndCountryKeysTreatNoneAsEmpty)
{
    TPlayer* a = Add("Adams", "", 1);
    TPlayer* b = Add("Baker", "", 2);
    TPlayer* c = Add("Clark", "", 3);
    TClub* club = T->Clubs->Add();
    club->FName = "Zed Club";
    a->SetClub(club);
    TCountry* country = T->Countries->Add();
    country->FCode = "BEL";
    c->FCountry = country;
    List.SortClub();
    // No club counts as an empty name and sorts before "Zed Club". Those without one follow by
    // name, as do the two players without a country below.
    EXPECT_EQ(IDs(), std::vector<int>({2, 3, 1}));
    List.SortCountry();
    EXPECT_EQ(IDs(), std::vector<int>({1, 2, 3}));
    EXPECT_EQ(TPlayerList::CompareCounty(a, b), 0);
}

TEST_F(PlayerListTest, ItemByMemberIDIgnoresCaseButNotBlanks)
{
    TPlayer* a = Add("Adams", "", 1);
    // The field is written directly, without SetMemberID, and the finder of this list must still
    // see it.
    a->FMemberID = "ab12";
    Add("Baker", "", 2); // no member ID: never found by a blank key
    EXPECT_EQ(List.ItemByMemberID("AB12"), a);
    EXPECT_EQ(List.ItemByMemberID(" AB12"), nullptr);
    EXPECT_EQ(List.ItemByMemberID(""), nullptr);
    EXPECT_EQ(List.ItemByMemberID("  "), nullptr);
    EXPECT_EQ(List.ItemByMemberID("zz"), nullptr);
}

} // namespace
