// Events: creation defaults by edition, look-ups, orderings and moves, match type and icon, the
// national-rating rule, the draw format in use, entry counts and the judo start time.
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

namespace {

// Gives the tests short builders that put events, entries and stages straight into the tournament
// T, and records in Saved what the tournament reports through its save hook. A test builds its
// events, calls one look-up, sort, move or count, and compares the names in order or the recorded
// saves. The collection T->Events and a separate TEventList keep their own orders, so each has its
// own helper for reading names.
class EventLookupsTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Records the events in the order of the calls, so a test can check which ones were saved
        // and in what sequence. Nothing empties Saved between the steps of a test; a test that
        // needs a fresh record clears it itself.
        T->FOnSaveEvent = [this](TEvent* e) { Saved.push_back(e); };
    }

    // Name and sort order are written as plain fields, which does not reach the save hook: a test
    // that builds events this way still starts with Saved empty.
    TEvent* NewEvent(const QString& name, int sortOrder = 0)
    {
        TEvent* e = T->Events->Add();
        e->FName = name;
        e->FSortOrder = sortOrder;
        return e;
    }

    // Without a second player the entry stands for a singles entry, or in a doubles event for a
    // player who has no partner yet.
    TEntry* NewEntry(TEvent* event, TPlayer* player1, TPlayer* player2 = nullptr)
    {
        TEntry* e = T->Entries->Add();
        e->SetEvent(event);
        e->SetPlayer1(player1);
        e->SetPlayer2(player2);
        return e;
    }

    // Looks for a stage of that type in the entry's event and adds one if there is none, so
    // entries put in the same type share one stage. The entry must already have its event, since
    // the stage is looked up through it.
    void PutInStage(TEntry* entry, int stageType)
    {
        TStage* stage = entry->FEvent->FStages->ItemByStageType(stageType);
        if (!stage) {
            stage = T->Stages->Add();
            stage->FStageType = stageType;
            stage->SetEvent(entry->FEvent);
        }
        TStageEntry* se = T->StageEntries->Add();
        se->SetEntry(entry);
        se->SetStage(stage);
    }

    QStringList CollectionNames() const
    {
        QStringList names;
        for (const TEvent* e : *T->Events)
            names << e->FName;
        return names;
    }

    static QStringList ListNames(const TEventList& list)
    {
        QStringList names;
        for (const TEvent* e : list)
            names << e->FName;
        return names;
    }

    std::vector<TEvent*> Saved;
};

TEST_F(EventLookupsTest, ANewEventHasTheDefaultsOfTheEdition)
{
    struct Case {
        int edition;
        int mainDrawSize, qualDrawSize, qualEndSize, lastSortColumn;
    };
    // The sizes are set one by one, not as a block: edition 5 has no qualifying size yet keeps the
    // end size 8, edition 6 has a main draw size alone, and edition 0 leaves all of them at 0.
    const Case cases[] = {{0, 0, 0, 0, 0}, {1, 32, 32, 8, 7}, {5, 32, 0, 8, 7}, {6, 32, 0, 0, 7}, {8, 32, 32, 8, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edition);
        // Must stand before the Add calls of the loop body, because the defaults are taken when
        // the event or the stage is created. It lasts for one case.
        ScopedEdition edition(c.edition);
        TEvent* e = T->Events->Add();
        EXPECT_EQ(e->FEventType, 1);
        EXPECT_EQ(e->FGender, 1);
        EXPECT_TRUE(e->FAllowOnlineEntry);
        EXPECT_FALSE(e->FSeparateSeeding);
        EXPECT_EQ(e->FColor, clWhite);
        EXPECT_EQ(e->LastVisibleDraw, -1);
        EXPECT_EQ(e->FMainDrawSize, c.mainDrawSize);
        EXPECT_EQ(e->FQualDrawSize, c.qualDrawSize);
        EXPECT_EQ(e->FQualEndSize, c.qualEndSize);
        EXPECT_EQ(T->Stages->Add()->LastSortColumn, c.lastSortColumn);
    }
}

TEST_F(EventLookupsTest, OnlyAnEventWithoutDrawsAndEntriesMayGo)
{
    TEvent* e = NewEvent("Men's Singles");
    EXPECT_TRUE(e->CanDelete());
    TEntry* entry = NewEntry(e, AddPlayer("Ames", 1));
    EXPECT_FALSE(e->CanDelete());
    // Taking the entry off the event makes it deletable again, so the answer follows the present
    // links and not what the event once held.
    entry->SetEvent(nullptr);
    EXPECT_TRUE(e->CanDelete());
    T->Draws->Add()->SetEvent(e);
    EXPECT_FALSE(e->CanDelete());
}

TEST_F(EventLookupsTest, MatchTypeAndIconFollowGenderAndGameType)
{
    struct Case {
        int gender;
        int singles, doubles, singlesIcon, doublesIcon;
    };
    // Type and icon do not run in step. Gender 4 has its own match types 11 and 13 but the icons 1
    // and 3 of gender 1, while gender 0 has the match types of gender 1 but the icons 6 and 7.
    const Case cases[] = {{0, 1, 3, 6, 7},     {1, 1, 3, 1, 3},       {2, 2, 4, 2, 4},   {3, 1, 5, 6, 5},
                          {4, 11, 13, 1, 3},   {5, 12, 14, 2, 4},     {6, 101, 102, 6, 7}, {7, 7, 17, 6, 7}};
    TEvent* e = NewEvent("Event");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gender);
        e->FGender = c.gender;
        e->FEventType = gtSingles;
        EXPECT_EQ(e->MatchType(), c.singles);
        EXPECT_EQ(e->MatchTypeIconIndex(), c.singlesIcon);
        e->FEventType = gtDoubles;
        EXPECT_EQ(e->MatchType(), c.doubles);
        EXPECT_EQ(e->MatchTypeIconIndex(), c.doublesIcon);
    }
}

TEST_F(EventLookupsTest, TheNationalRatingCountsOpenEventsOrTheGrade)
{
    TEvent* e = NewEvent("Open");
    TEvent* other = NewEvent("Other");
    T->FOrganization = 1;
    EXPECT_TRUE(e->IsNrt());
    e->FMaxAge = 18;
    EXPECT_FALSE(e->IsNrt());
    e->FMaxAge = 0;
    // One link rules out both events: e because it now has a child, other because it has a parent.
    other->SetParentEvent(e);
    EXPECT_FALSE(e->IsNrt());
    EXPECT_FALSE(other->IsNrt());
    other->SetParentEvent(nullptr);
    // A level limit alone is enough to lose the rating; the age limit and the child are gone by
    // now.
    e->FMaxLevel = T->PlayerLevels->Add();
    EXPECT_FALSE(e->IsNrt());

    // Under this organization the grade decides. The event still has the level limit that ruled it
    // out a moment ago, yet grade 3 counts and grade 2 does not.
    T->FOrganization = 104;
    e->FGrading = 3;
    EXPECT_TRUE(e->IsNrt());
    e->FGrading = 2;
    EXPECT_FALSE(e->IsNrt());
    // By now other has no age limit, level or parent, so it is the organization that makes the
    // answer false.
    T->FOrganization = 0;
    EXPECT_FALSE(other->IsNrt());
}

TEST_F(EventLookupsTest, TheFullNameShowsALeagueOfAnotherName)
{
    TEvent* e = NewEvent("Division 1");
    TLeague* league = T->Leagues->Add();
    // Differs from the event's name in case alone, which counts as the same name, so the league is
    // not put in front.
    league->FName = "DIVISION 1";
    e->SetLeague(league);
    EXPECT_EQ(e->FullName(), "Division 1");
    league->FName = "Seniors";
    EXPECT_EQ(e->FullName(), "Seniors Division 1");
}

TEST_F(EventLookupsTest, AnEventWithoutAFormatUsesTheTournamentsDefault)
{
    QStringList log;
    // Both save hooks write to one log, which shows that the format is saved before its items.
    T->FOnSaveDrawFormat = [&](TDrawFormat* f) { log << "SaveDrawFormat " + f->FName; };
    T->FOnSaveDrawFormatItem = [&](TDrawFormatItem*) { log << "SaveDrawFormatItem"; };
    TEvent* e = NewEvent("Men's Singles");

    // A tournament without formats gets its default one, once.
    TDrawFormat* made = e->GetDrawFormat();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->FName, "Default");
    EXPECT_TRUE(made->FIsDefault);
    EXPECT_EQ(made->FMainDrawFormatItems->Count(), 3);
    EXPECT_EQ(log.first(), "SaveDrawFormat Default");
    EXPECT_EQ(log.count("SaveDrawFormatItem"), 3);
    // The second call must find the format made by the first; making another would raise the count
    // to 2.
    EXPECT_EQ(e->GetDrawFormat(), made);
    EXPECT_EQ(T->DrawFormats->Count(), 1);

    // The event's own format wins although it is not marked as default and the tournament has a
    // marked one.
    TDrawFormat* own = T->DrawFormats->Add();
    e->SetDrawFormat(own);
    EXPECT_EQ(e->GetDrawFormat(), own);
}

TEST_F(EventLookupsTest, TheDefaultFormatIsTheMarkedOneElseTheFirst)
{
    TDrawFormat* first = T->DrawFormats->Add();
    TDrawFormat* second = T->DrawFormats->Add();
    EXPECT_EQ(T->DrawFormats->DefaultFormat(), first);
    second->FIsDefault = true;
    EXPECT_EQ(T->DrawFormats->DefaultFormat(), second);
    // Asking for the default adds nothing once formats exist, and an empty format is not filled
    // with the standard items.
    EXPECT_EQ(T->DrawFormats->Count(), 2);
    EXPECT_EQ(first->FMainDrawFormatItems->Count(), 0);
}

TEST_F(EventLookupsTest, DrawNamesThatDifferOnlyInCaseAreDuplicates)
{
    TEvent* e = NewEvent("Men's Singles");
    EXPECT_FALSE(e->HasDuplicateDrawNames());
    for (const char* name : {"Main", "Main 2", "Consolation"}) {
        TDraw* d = T->Draws->Add();
        d->FName = name;
        d->SetEvent(e);
    }
    EXPECT_FALSE(e->HasDuplicateDrawNames());
    TDraw* d = T->Draws->Add();
    d->FName = "MAIN";
    d->SetEvent(e);
    EXPECT_TRUE(e->HasDuplicateDrawNames());
}

TEST_F(EventLookupsTest, EventsAreFoundByKeyAndNameIgnoringCase)
{
    TEvent* unkeyed = NewEvent("Men's Singles");
    TEvent* keyed = NewEvent("Women's Singles");
    keyed->FForeignID = "ws-2026";
    EXPECT_EQ(T->Events->ItemByForeignID("WS-2026"), keyed);
    // An empty key finds nothing, not the events without one.
    EXPECT_EQ(T->Events->ItemByForeignID(""), nullptr);
    EXPECT_EQ(T->Events->ItemByForeignID("   "), nullptr);
    // Part of a key is no match, just as part of a name is none below.
    EXPECT_EQ(T->Events->ItemByForeignID("ws"), nullptr);
    EXPECT_EQ(T->Events->ItemByName("MEN'S SINGLES"), unkeyed);
    EXPECT_EQ(T->Events->ItemByName("Men"), nullptr);
    EXPECT_EQ(T->Events->IndexOf(keyed), 1);
    // A second collection on the same tournament: its event belongs to the tournament too but has
    // no index in T->Events.
    TEvents elsewhere(T.get());
    EXPECT_EQ(T->Events->IndexOf(elsewhere.Add()), -1);
}

TEST_F(EventLookupsTest, TheSinglesEventOfADoublesPlayerHasItsAgesAndGender)
{
    // Type 1 is singles and type 2 doubles here; a maximum age of 0 means no limit.
    auto add = [&](const char* name, int type, int gender, int maxAge) {
        TEvent* e = NewEvent(name);
        e->FEventType = type;
        e->FGender = gender;
        e->FMaxAge = maxAge;
        return e;
    };
    TEvent* boys = add("BS14", 1, 4, 14);
    TEvent* menOpen = add("MS", 1, 1, 0);
    TEvent* girls = add("GS14", 1, 5, 14);
    TEvent* women14 = add("WS14", 1, 2, 14);
    TEvent* mixed = add("XD14", 2, 3, 14);
    TEvent* menDoubles = add("MD", 2, 1, 0);
    TEvent* boysDoubles = add("BD16", 2, 4, 16);

    // The number is the player's place in the pair. It matters for the mixed event, where 1 leads
    // to the boys' singles and 2 to the girls'; in a men's doubles player 2 still gets the men's
    // singles.
    EXPECT_EQ(T->Events->FindSinglesEvent(menDoubles, 2), menOpen);
    EXPECT_EQ(T->Events->FindSinglesEvent(mixed, 1), boys);
    // Both girls and women14 have the age limit 14; the one expected is the event of gender 5.
    EXPECT_EQ(T->Events->FindSinglesEvent(mixed, 2), girls);
    EXPECT_EQ(T->Events->FindSinglesEvent(mixed, 0), nullptr);
    // The gender fits boys, but the age limit is 16 against 14, and there is no fallback to
    // another age.
    EXPECT_EQ(T->Events->FindSinglesEvent(boysDoubles, 1), nullptr);
    (void)women14;
}

TEST_F(EventLookupsTest, MovingAnEventRenumbersEverySortOrderToItsPosition)
{
    TEvent* a = NewEvent("A", 5);
    TEvent* b = NewEvent("B", 1);
    TEvent* c = NewEvent("C", 2);
    // The first event cannot go up and the last cannot go down. Such a move must neither renumber
    // nor save, so A keeps its 5 although it stands at position 0.
    T->Events->MoveUp(a);
    T->Events->MoveDown(c);
    EXPECT_EQ(CollectionNames(), QStringList({"A", "B", "C"}));
    EXPECT_TRUE(Saved.empty());
    EXPECT_EQ(a->FSortOrder, 5);

    // The new order B, A, C gives the numbers 0, 1, 2: B goes from 1 to 0, A from 5 to 1, and C
    // keeps its 2 and is not saved.
    T->Events->MoveDown(a);
    EXPECT_EQ(CollectionNames(), QStringList({"B", "A", "C"}));
    EXPECT_EQ(b->FSortOrder, 0);
    EXPECT_EQ(a->FSortOrder, 1);
    EXPECT_EQ(c->FSortOrder, 2);
    EXPECT_EQ(a->Index(), 1);
    // C already stood at its number.
    EXPECT_EQ(Saved, (std::vector<TEvent*>{b, a}));

    // Starts as C, A, B, unlike the collection, to show that a move in a list numbers the events
    // by their positions in that list.
    TEventList list;
    for (TEvent* e : {c, a, b})
        list.Add(e);
    Saved.clear();
    list.MoveUp(c);
    list.MoveDown(b);
    // An event that is not in the list is ignored, without a save.
    list.MoveDown(NewEvent("elsewhere"));
    EXPECT_TRUE(Saved.empty());
    list.MoveUp(b);
    EXPECT_EQ(ListNames(list), QStringList({"C", "B", "A"}));
    EXPECT_EQ(c->FSortOrder, 0);
    EXPECT_EQ(b->FSortOrder, 1);
    EXPECT_EQ(a->FSortOrder, 2);
}

TEST_F(EventLookupsTest, TheCollectionSortsChildrenAfterTheirParent)
{
    // Its sort order 0 is the lowest of the three and would put it first, were it not placed by
    // its parent.
    TEvent* child = NewEvent("Child", 0);
    TEvent* late = NewEvent("Late", 2);
    TEvent* parent = NewEvent("Parent", 1);
    child->SetParentEvent(parent);
    T->Events->Sort(false);
    EXPECT_EQ(CollectionNames(), QStringList({"Parent", "Child", "Late"}));
    EXPECT_EQ(late->Index(), 2);
    // Reversed, every comparison is turned round, the parent's too.
    T->Events->Sort(true);
    EXPECT_EQ(CollectionNames(), QStringList({"Late", "Child", "Parent"}));
}

TEST_F(EventLookupsTest, TheCollectionSortsByTournamentInformationNewestFirstThenByTheEventsKeys)
{
    TTournamentInformation* older = T->TournamentInformations->Add();
    older->SetID(1);
    TTournamentInformation* newer = T->TournamentInformations->Add();
    // The higher ID counts as the newer information, so its events lead even though First has the
    // sort order 9.
    newer->SetID(2);
    TEvent* charlie = NewEvent("Charlie");
    TEvent* alpha = NewEvent("Alpha");
    TEvent* bravo = NewEvent("bravo");
    TEvent* first = NewEvent("First", 9);
    // Gets no tournament information of its own, just the parent.
    TEvent* firstChild = NewEvent("A child", 0);
    TEvent* heavy = NewEvent("Heavy");
    charlie->SetTournamentInformation(older);
    alpha->SetTournamentInformation(older);
    bravo->SetTournamentInformation(older);
    first->SetTournamentInformation(newer);
    firstChild->SetParentEvent(first);
    heavy->SetTournamentInformation(older);
    heavy->FMinWeight = 90;
    // Alpha, bravo and Charlie share information and sort order, so the name decides. A comparison
    // by character code would put bravo after Charlie.
    T->Events->Sort(false);
    // The child sorts with its parent's information; the names compare ignoring case.
    EXPECT_EQ(CollectionNames(), QStringList({"First", "A child", "Alpha", "bravo", "Charlie", "Heavy"}));
}

TEST_F(EventLookupsTest, EventListsSortByTheirChosenKeys)
{
    struct Row {
        const char* name;
        int gender, minAge, maxAge, eventType, minWeight, maxWeight, sortOrder, entries;
    };
    // Ties are built in: c and B have the same weights, a and B the same sort order, and three
    // rows the same maximum age, so a sort cannot get by on its first key everywhere.
    const Row rows[] = {
        {"d", 2, 0, 14, 1, 0, 0, 3, 1},  {"c", 1, 0, 14, 2, 60, 66, 2, 0}, {"B", 1, 0, 12, 1, 60, 66, 1, 3},
        {"a", 1, 0, 14, 1, 50, 0, 1, 2},
    };
    TEventList list;
    TPlayer* p = AddPlayer("Ames", 1);
    for (const Row& r : rows) {
        TEvent* e = NewEvent(r.name, r.sortOrder);
        e->FGender = r.gender;
        e->FMinAge = r.minAge;
        e->FMaxAge = r.maxAge;
        e->FEventType = r.eventType;
        e->FMinWeight = r.minWeight;
        e->FMaxWeight = r.maxWeight;
        for (int i = 0; i < r.entries; ++i)
            NewEntry(e, p);
        list.Add(e);
    }
    struct Case {
        void (TEventList::*sort)();
        QStringList order;
    };
    // By entries the largest event comes first: 3, 2, 1, 0 gives B, a, d, c. The other sorts run
    // upwards; by age and weight, B leads with 12, then d, a and c follow at 14 with minimum
    // weights 0, 50 and 60.
    const Case cases[] = {
        {&TEventList::SortGenderAge, {"B", "a", "c", "d"}},    {&TEventList::SortWeight, {"d", "a", "B", "c"}},
        {&TEventList::SortAgeWeight, {"B", "d", "a", "c"}},    {&TEventList::SortNumEntries, {"B", "a", "d", "c"}},
        {&TEventList::SortDisplayOrder, {"B", "a", "c", "d"}},
    };
    // The same list is sorted again and again, so each case starts from the order the one before
    // it left.
    for (const Case& c : cases) {
        (list.*c.sort)();
        EXPECT_EQ(ListNames(list), c.order);
    }
}

TEST_F(EventLookupsTest, TheComparersOrderByPlaceEntriesWeighInAndStart)
{
    TEvent* first = NewEvent("First");
    TEvent* second = NewEvent("Second");
    TPlayer* weighed = AddPlayer("Ames", 1);
    weighed->FWeightChecked = true;
    NewEntry(first, weighed);
    NewEntry(first, AddPlayer("Baker", 1));
    NewEntry(second, weighed);
    NewEntry(second, weighed);
    EXPECT_LT(TEventList::CompareEventOrder(first, second), 0);
    EXPECT_GT(TEventList::CompareEventOrder(second, first), 0);
    EXPECT_EQ(TEventList::CompareNumEntries(first, second), 0);
    // Both events have two entries, but one is weighed in for the first and two for the second;
    // the smaller number comes first.
    EXPECT_LT(TEventList::CompareNumApproved(first, second), 0);
    // Neither event is scheduled, so their start times are equal.
    EXPECT_EQ(TEventList::CompareJudoStartTime(first, second), 0);
}

TEST_F(EventLookupsTest, TheCountsLeaveTheReserveAndExcludedEntriesOut)
{
    TEvent* e = NewEvent("Men's Doubles");
    e->FEventType = gtDoubles;
    // Partners stand in name order, so the first player of a pair is the first by name.
    TPlayer* a = AddPlayer("Ames", 1);
    TPlayer* b = AddPlayer("Baker", 1);
    a->FWeightChecked = true;
    NewEntry(e, a, b);                                             // complete
    TEntry* weighedAlone = NewEntry(e, a);                         // no partner yet
    NewEntry(e, AddPlayer("Clark", 1), AddPlayer("Dunn", 1));      // complete, not weighed in
    PutInStage(NewEntry(e, a, b), stAlternates);                           // reserve
    PutInStage(NewEntry(e, b), stExclude);                              // excluded
    // Being in the main draw does not make the entry a complete team, nor a direct acceptance.
    PutInStage(weighedAlone, stMainDraw);

    EXPECT_EQ(e->NumEntries(), 5);
    EXPECT_EQ(e->NumCompleteTeams(), 2);
    EXPECT_EQ(e->NumIncompleteTeams(), 1);
    EXPECT_EQ(e->NumReserveTeams(), 1);
    EXPECT_EQ(e->NumExcludeTeams(), 1);
    // The weigh-in count does not leave the reserve out: Ames stands in the complete pair, in the
    // entry without a partner and in the reserve pair, which makes 3.
    EXPECT_EQ(e->NumWeightChecked(), 3);
    EXPECT_EQ(e->NumDirectAcceptanceTeams(), 0);
    // With the judo weigh-in only weighed-in entries are complete.
    T->FJudoCalculationType = 1;
    // Ames and Baker remain, although Baker is not weighed in: the first player's check is enough.
    // Clark's pair drops out for want of a check, and Ames alone still lacks a partner.
    EXPECT_EQ(e->NumCompleteTeams(), 1);
    // In singles the partner is not asked for.
    T->FJudoCalculationType = 0;
    e->FEventType = gtSingles;
    // The two pairs and Ames alone; reserve and excluded stay out as before.
    EXPECT_EQ(e->NumCompleteTeams(), 3);
    EXPECT_EQ(e->NumIncompleteTeams(), 0);
}

TEST_F(EventLookupsTest, ChildEventsAreCountedOverTheTournament)
{
    TEvent* parent = NewEvent("Parent");
    NewEvent("Child 1")->SetParentEvent(parent);
    NewEvent("Child 2")->SetParentEvent(parent);
    NewEvent("Other");
    EXPECT_EQ(parent->NumChildEvents(), 2);
    EXPECT_EQ(T->Events->GetItem(1)->NumChildEvents(), 0);
}

TEST_F(EventLookupsTest, TheJudoStartIsTheEarliestPlacedPart)
{
    TEvent* e = NewEvent("-60 kg");
    TEvent* other = NewEvent("-66 kg");
    EXPECT_EQ(e->JudoStartTime(), 0);

    T->TournamentDays->SetNrOfTimesPerDay(4);
    TTournamentDay* day = T->TournamentDays->Add();
    day->FDate = EncodeDate(2026, 5, 2);
    TEventSchedule* schedule = T->EventSchedules->Add();
    schedule->FTournamentDay = day;
    TEventScheduleBlock* block = T->EventScheduleBlocks->Add();
    block->SetEventSchedule(schedule);
    // Links a part of the event to an item in the shared block. The item holds just the time of
    // day; the date comes from the day of the block's schedule.
    auto place = [&](TEvent* event, TDateTime start) {
        TEventScheduleItem* item = T->EventScheduleItems->Add();
        item->SetBlock(block);
        item->FStartTime = start;
        TEventPart* part = T->EventParts->Add();
        part->SetEvent(event);
        part->SetEventScheduleItem(item);
    };
    // A part whose item has no start time is not placed yet.
    place(e, 0);
    EXPECT_EQ(e->JudoStartTime(), 0);
    // The later part is placed first, so taking the first one found would give 11:00 instead of
    // 9:30.
    place(e, EncodeTime(11, 0, 0, 0));
    place(e, EncodeTime(9, 30, 0, 0));
    place(other, EncodeTime(10, 0, 0, 0));
    // Date and time add up because a TDateTime counts days: 9:30 is 9.5 / 24, about 0.396 of a
    // day. The 10:00 part belongs to the other event and plays no role here.
    EXPECT_DOUBLE_EQ(e->JudoStartTime(), EncodeDate(2026, 5, 2) + EncodeTime(9, 30, 0, 0));
    EXPECT_LT(TEventList::CompareJudoStartTime(e, other), 0);
}

} // namespace
