// Courts, court types and locations: names, orders and moves, the checks before deleting, look-ups,
// and a court's planning availability per day and time slot.
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

#include <vector>

namespace {

class CourtsTest : public ModelTest {
  protected:
    TLocation* AddLocation(const QString& name)
    {
        TLocation* l = T->Locations->Add();
        l->FName = name;
        return l;
    }

    TCourt* AddCourt(const QString& name, TLocation* location = nullptr)
    {
        TCourt* c = T->Courts->Add();
        c->FName = name;
        c->SetLocation(location);
        return c;
    }

    // Records the names of the courts saved, in order.
    void RecordSavedCourts()
    {
        // The handler stands in for saving and adds the name to the fixture's log, so a test can
        // check which courts were saved and in what order.
        T->FOnSaveCourt = [this](TCourt* c) { Log << c->FName; };
    }

    // A template, because both the tournament's collection and a court list can be walked as
    // pointers to courts.
    template <class Courts>
    static QStringList Names(const Courts& courts)
    {
        QStringList names;
        for (const TCourt* c : courts)
            names << c->FName;
        return names;
    }
};

TEST_F(CourtsTest, FullNameAddsTheLocationWhereTheEditionShowsIt)
{
    TCourt* court = AddCourt("Court 1", AddLocation("Park"));
    TCourt* alone = AddCourt("Court 2");
    struct Case {
        int edition;
        const char* expected;
    };
    // The location is shown for editions 0, 6 and 7 and left out for 1, 2 and 5. A court without a
    // location never gets the dash.
    const Case cases[] = {{0, "Court 1 - Park"}, {6, "Court 1 - Park"}, {7, "Court 1 - Park"},
                          {1, "Court 1"},        {2, "Court 1"},        {5, "Court 1"}};
    for (const Case& c : cases) {
        ScopedEdition edition(c.edition);
        EXPECT_EQ(court->FullName(), QString::fromLatin1(c.expected)) << c.edition;
        EXPECT_EQ(alone->FullName(), QStringLiteral("Court 2")) << c.edition;
    }
}

TEST_F(CourtsTest, CourtsSortByLocationThenSortOrderThenName)
{
    AddCourt("b", AddLocation("West"));
    AddCourt("a", AddLocation("east"));
    AddCourt("c");
    // The separate list is filled before the collection is sorted, so it starts as b, a, c and has
    // to be put in order by its own sort.
    TCourtList list;
    for (TCourt* c : *T->Courts)
        list.Add(c);
    T->Courts->Sort();
    // The court without a location comes first. Then "east" precedes "West", which holds only when
    // case is ignored, since a capital W has a lower code than a small e.
    EXPECT_EQ(Names(*T->Courts), QStringList({"c", "a", "b"}));
    EXPECT_EQ(T->Courts->GetItem(0)->Index(), 0) << "the collection's places follow the exchange";
    list.Sort();
    EXPECT_EQ(Names(list), QStringList({"c", "a", "b"}));

    TLocation* park = AddLocation("Park");
    TCourt* second = AddCourt("A", park);
    // By name A would come first. B keeps the sort order 0 and so goes ahead of it.
    second->FSortOrder = 1;
    AddCourt("B", park);
    park->FCourts->Sort();
    EXPECT_EQ(Names(*park->FCourts), QStringList({"B", "A"})) << "the sort order comes before the name";
}

TEST_F(CourtsTest, CourtListBreaksTiesByID)
{
    TLocation* park = AddLocation("Park");
    TCourt* high = AddCourt("Court", park);
    high->FID = 7;
    // The names differ only in case and so count as equal; location and sort order are equal too.
    // Only the ID is left to decide, and 3 goes before 7 although it was added later.
    TCourt* low = AddCourt("COURT", park);
    low->FID = 3;
    park->FCourts->Sort();
    EXPECT_EQ(park->FCourts->GetCourt(0), low);
    T->Courts->Sort();
    EXPECT_EQ(T->Courts->GetItem(0), high) << "the collection has no ID key and keeps equal courts in place";
}

TEST_F(CourtsTest, MovingSavesOnlyTheCourtsWhoseSortOrderChanged)
{
    TLocation* park = AddLocation("Park");
    int order = 0;
    // The sort orders start as 0, 1 and 2, equal to the places, so a move changes only the two
    // courts it exchanges.
    for (const char* name : {"One", "Two", "Three"})
        AddCourt(name, park)->FSortOrder = order++;
    RecordSavedCourts();
    TCourtList& courts = *park->FCourts;

    courts.MoveDown(courts.GetCourt(0));
    EXPECT_EQ(Names(courts), QStringList({"Two", "One", "Three"}));
    // Courts are renumbered and saved in list order. Two goes from 1 to 0 and One from 0 to 1,
    // while Three already has 2 and is not saved.
    EXPECT_EQ(Log, QStringList({"Two", "One"}));
    EXPECT_EQ(courts.GetCourt(0)->FSortOrder, 0);
    EXPECT_EQ(courts.GetCourt(1)->FSortOrder, 1);

    Log.clear();
    // Three moves that cannot be made: the last court down, the first court up, and a court that
    // is not in the list. None may change the order or save anything.
    courts.MoveDown(courts.GetCourt(2));
    courts.MoveUp(courts.GetCourt(0));
    courts.MoveUp(AddCourt("Elsewhere"));
    EXPECT_EQ(Names(courts), QStringList({"Two", "One", "Three"}));
    EXPECT_TRUE(Log.isEmpty()) << Log.join(',').toStdString();

    courts.MoveUp(courts.GetCourt(2));
    EXPECT_EQ(Names(courts), QStringList({"Two", "Three", "One"}));
    EXPECT_EQ(Log, QStringList({"Three", "One"}));
}

TEST_F(CourtsTest, MovingInTheCollectionNumbersByCollectionPlace)
{
    for (const char* name : {"One", "Two", "Three"})
        AddCourt(name);
    // The sort orders are now 0, 0 and 2. After the exchange Two stands at place 0 with 0, One at
    // place 1 must change from 0 to 1, and Three already fits, so one court is saved.
    T->Courts->GetItem(2)->FSortOrder = 2;
    RecordSavedCourts();
    T->Courts->MoveUp(T->Courts->GetItem(1));
    EXPECT_EQ(Names(*T->Courts), QStringList({"Two", "One", "Three"}));
    EXPECT_EQ(Log, QStringList({"One"})) << "Two keeps 0 at place 0";
    Log.clear();
    T->Courts->MoveDown(T->Courts->GetItem(2));
    EXPECT_TRUE(Log.isEmpty());
}

TEST_F(CourtsTest, CourtsTypesAndLocationsInUseCannotBeDeleted)
{
    TLocation* park = AddLocation("Park");
    TCourt* court = AddCourt("Court 1", park);
    TCourt* other = AddCourt("Court 2", park);
    TCourtType* clay = T->CourtTypes->Add();
    EXPECT_TRUE(court->CanDelete());
    EXPECT_TRUE(park->CanDelete());
    EXPECT_TRUE(clay->CanDelete());

    other->SetCourtType(clay);
    EXPECT_FALSE(clay->CanDelete());

    TMatch* match = T->Matches->Add();
    match->SetCourt(court);
    EXPECT_FALSE(court->CanDelete());
    EXPECT_TRUE(other->CanDelete());
    EXPECT_FALSE(park->CanDelete()) << "a court of the location is in use";
    // Each use is taken back before the next is tried, so every refusal has a single cause.
    match->SetCourt(nullptr);

    TSubMatch* rubber = T->SubMatches->Add();
    rubber->SetCourt(court);
    EXPECT_FALSE(court->CanDelete());
    rubber->SetCourt(nullptr);

    // This match is at the location without a court. The location is held by it directly, while
    // its courts stay free to be deleted.
    match->SetLocation(park);
    EXPECT_TRUE(court->CanDelete());
    EXPECT_FALSE(park->CanDelete()) << "a match is at the location";
}

TEST_F(CourtsTest, CourtsAreFoundByTheMatchOrRubberOnThem)
{
    TCourt* first = AddCourt("Court 1");
    TCourt* second = AddCourt("Court 2");
    // Its ID is 0, so a search for 0 would hit this court if the look-up did not rule that value
    // out.
    first->FMatch = T->Matches->Add();  // a match without an ID yet
    second->FMatch = T->Matches->Add();
    second->FMatch->FID = 17;
    second->FSubMatch = T->SubMatches->Add();
    // The rubber's ID differs from the match's, so each search proves that it looks at its own
    // kind: 5 finds nothing among the matches, nor 17 among the rubbers.
    second->FSubMatch->FID = 5;
    EXPECT_EQ(T->Courts->FindMatch(17), second);
    EXPECT_EQ(T->Courts->FindMatch(0), nullptr);
    EXPECT_EQ(T->Courts->FindMatch(5), nullptr);
    EXPECT_EQ(T->Courts->FindSubMatch(5), second);
    EXPECT_EQ(T->Courts->FindSubMatch(17), nullptr);
}

TEST_F(CourtsTest, BusyWhenAScheduledMatchStartsAtThatMoment)
{
    TCourt* court = AddCourt("Court 1");
    TMatch* match = T->Matches->Add();
    match->SetCourt(court);
    const TDateTime ten = EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0);
    match->FPlayTime = ten;
    EXPECT_TRUE(court->Busy(ten));
    // One second after the start the court no longer counts as busy. The check compares the
    // starting moment only and knows nothing of how long a match lasts.
    EXPECT_FALSE(court->Busy(ten + EncodeTime(0, 0, 1, 0)));
    EXPECT_FALSE(court->Busy(EncodeDate(2026, 5, 1)));
    EXPECT_FALSE(AddCourt("Court 2")->Busy(ten));
}

TEST_F(CourtsTest, LocationsAreFoundByNameAndForeignIDIgnoringLatinCase)
{
    TLocation* park = AddLocation("Park");
    park->FForeignID = "P-1";
    TLocation* field = AddLocation(QStringLiteral("\u00c9t\u00e9"));
    // A second location whose name differs only in case; the look-up by name returns the one added
    // first.
    AddLocation("park");
    EXPECT_EQ(T->Locations->ItemByName("PARK"), park);
    EXPECT_EQ(T->Locations->ItemByName(QStringLiteral("\u00c9t\u00e9")), field);
    EXPECT_EQ(T->Locations->ItemByName(QStringLiteral("\u00e9t\u00e9")), nullptr) << "only A-Z fold";
    EXPECT_EQ(T->Locations->ItemByName("Lake"), nullptr);
    EXPECT_EQ(T->Locations->ItemByForeignID("p-1"), park);
    // Without a special case for the empty text, this search would return the first location that
    // has no foreign ID.
    EXPECT_EQ(T->Locations->ItemByForeignID(""), nullptr) << "other locations have an empty foreign ID";
}

// Two days with slots at 09:00 and 10:00, and one court of the tournament.
class CourtAvailabilityTest : public CourtsTest {
  protected:
    void SetUp() override
    {
        CourtsTest::SetUp();
        AddTwoDaysAtNineAndTen();
        Court = AddCourt("Court 1");
    }

    // A record of the court for the date, unavailable from `from` for `quarters` quarter-hours.
    void Unavailable(TDateTime date, int fromHour, int quarters)
    {
        TAvailability* a = T->Availabilities->Add();
        a->FDate = date;
        for (int q = 0; q < quarters; ++q)
            SetAvailabilityBit(a->AvailabilityBits, fromHour * 4 + q);
        Court->FAvailability->Add(a);
    }

    static TDateTime At(int day, int hour, int minute = 0) { return EncodeDate(2026, 5, day) + EncodeTime(hour, minute, 0, 0); }

    TCourt* Court = nullptr;
};

TEST_F(CourtAvailabilityTest, ACourtIsAvailableUntilItsPlanningAvailabilityIsWorkedOut)
{
    Unavailable(EncodeDate(2026, 5, 2), 10, 4);
    // The record alone has no effect. Available reads the planning availability, which is empty
    // until SetConvertedBits has run, and an empty one counts as available.
    EXPECT_TRUE(Court->Available(At(2, 10)));
    Court->SetConvertedBits();
    // There is one bitmap for each tournament day, in the order of the days, with one bit for each
    // slot.
    ASSERT_EQ(Court->PlanAvailability.size(), 2u);
    EXPECT_FALSE(Court->Available(At(2, 10)));
    EXPECT_TRUE(Court->Available(At(2, 9)));
    EXPECT_TRUE(Court->Available(At(1, 10))) << "another day";
    // Only an exact slot time can be blocked. 10:30 lies in the blocked hour but is no slot, so
    // the answer falls back to available.
    EXPECT_TRUE(Court->Available(At(2, 10, 30))) << "a time that is no slot";
    EXPECT_TRUE(Court->Available(EncodeDate(2026, 5, 2))) << "a date without a time";
    EXPECT_TRUE(Court->Available(At(3, 10))) << "a date that is no tournament day";
}

TEST_F(CourtAvailabilityTest, TheRecordsOfADayAreMergedAndOthersIgnored)
{
    Unavailable(EncodeDate(2026, 5, 1), 9, 4);
    // The same date with a time of noon; it has to count for 1 May all the same. Its single
    // quarter-hour is a quarter of the hour from 10:00, enough to mark that slot.
    Unavailable(EncodeDate(2026, 5, 1) + EncodeTime(12, 0, 0, 0), 10, 1);
    // 9 May is no tournament day, so this record must leave no trace.
    Unavailable(EncodeDate(2026, 5, 9), 9, 8);
    // Leftovers of an earlier state: too many days and a bit on the second one. The conversion
    // must bring the size back to 2 and clear the bit.
    Court->PlanAvailability.resize(5);
    SetAvailabilityBit(Court->PlanAvailability[1], 0);
    Court->SetConvertedBits();
    ASSERT_EQ(Court->PlanAvailability.size(), 2u);
    // One slot comes from each of the two records of the day, 09:00 from the first and 10:00 from
    // the second.
    EXPECT_EQ(CountAvailabilityBits(Court->PlanAvailability[0]), 2);
    EXPECT_TRUE(AvailabilityBitsEmpty(Court->PlanAvailability[1])) << "rebuilt from nothing";
    EXPECT_FALSE(Court->Available(At(1, 9)));
    EXPECT_FALSE(Court->Available(At(1, 10)));
}

} // namespace
