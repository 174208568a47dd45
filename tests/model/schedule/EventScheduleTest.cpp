// The judo mat schedule: parts of events, free mat times, placing parts on neighbouring mats,
// splitting items, and the orders and texts of schedules, blocks, items and parts.
#include "tests/model/ModelFixture.h"

#include "foundation/Helpers.h"

namespace {

// Builds one tournament day with a schedule, blocks, events and mats, then checks how MakeSchedule
// cuts events into parts and puts the parts on mats as timed items. The steps behind that result
// are also tried alone: CalculateAvailableCourtTimes finds the gaps on the mats, PlaceEventParts
// fills them from AvailableCourtTimes, and Split divides an item that holds several parts. Saves
// go through two tournament callbacks into Log, which is cleared just before a call whose saves
// are checked. The remaining tests cover sorting and the times and texts of schedules and blocks.
TDateTime MatTime(int hour, int minute = 0)
{
    return EncodeTime(hour, minute, 0, 0);
}

QString MatTimeText(TDateTime time)
{
    return FormatDateTime(QStringLiteral("hh:nn"), time);
}

// "court 09:00-10:00" for each free time or item, in list order.
QStringList FreeMatTimesText(const TAvailableCourtTimes& times)
{
    QStringList out;
    for (const TAvailableCourtTime* t : times)
        out << t->FCourt->FName + " " + MatTimeText(t->FStartTime) + "-" + MatTimeText(t->FEndTime);
    return out;
}

QString MatItemText(const TEventScheduleItem* item)
{
    return (item->FCourt ? item->FCourt->FName : QStringLiteral("-")) + " " + MatTimeText(item->FStartTime) + "-"
           + MatTimeText(item->FEndTime);
}

class EventScheduleTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Day = T->TournamentDays->Add();
        Day->FDate = EncodeDate(2026, 5, 1);
        Schedule = T->EventSchedules->Add();
        Schedule->FTournamentDay = Day;
        // The save callbacks only write to Log, so a test can count the saves and check their
        // order. Both capture this, so they must not run once the fixture is gone.
        T->FOnSaveEventPart = [this](TEventPart*) { Log << "SavePart"; };
        T->FOnSaveEventScheduleItem = [this](TEventScheduleItem*) { Log << "SaveItem"; };
    }

    // Mats "M0".."M<n-1>" without a location, each with its place as sort order.
    void AddMats(int count)
    {
        for (int i = 0; i < count; ++i) {
            TCourt* c = T->Courts->Add();
            c->FName = QStringLiteral("M%1").arg(i);
            c->FSortOrder = i;
            Mats.push_back(c);
        }
        Schedule->FNumCourts = count;
    }

    TEventScheduleBlock* AddBlock(TDateTime start, int maxDuration = 120)
    {
        TEventScheduleBlock* b = T->EventScheduleBlocks->Add();
        b->SetEventSchedule(Schedule);
        b->FStartTime = start;
        b->FMaxDuration = maxDuration;
        return b;
    }

    TEvent* AddEvent(TEventScheduleBlock* block, int duration, int totalMatches = 10)
    {
        TEvent* e = T->Events->Add();
        // Count is read after Add, so IDs and names start at 1: the first event is E1. The sort
        // test names its events by this order of creation.
        e->FID = T->Events->Count();
        e->FName = QStringLiteral("E%1").arg(e->FID);
        e->FDuration = duration;
        e->TotalMatches = totalMatches;
        e->FGender = 1;
        e->SetBlock(block);
        return e;
    }

    TEventScheduleItem* AddItem(TEventScheduleBlock* block, TCourt* court, TDateTime start, TDateTime end)
    {
        TEventScheduleItem* item = T->EventScheduleItems->Add();
        item->SetBlock(block);
        item->SetCourt(court);
        item->FStartTime = start;
        item->FEndTime = end;
        return item;
    }

    TEventPart* AddPart(TEvent* event, int nr, int duration, TEventScheduleBlock* block = nullptr)
    {
        TEventPart* p = T->EventParts->Add();
        p->SetEvent(event);
        p->SetBlock(block);
        p->FPartNr = nr;
        p->FDuration = duration;
        p->FActualDuration = duration;
        return p;
    }

    TTournamentDay* Day = nullptr;
    TEventSchedule* Schedule = nullptr;
    // Filled by AddMats only, so Mats[3] is the mat named M3 with sort order 3. Mats that a test
    // adds itself are not in it.
    std::vector<TCourt*> Mats;
};

// The number of parts doubles until one part is not over the block's maximum of 120. So 300
// minutes gives 150 per half, still too long, and then four parts of 75, not three of 100. The
// planned duration is the actual one rounded up to a quarter of an hour: 100 becomes 105, while 75
// and 120 stay.
TEST_F(EventScheduleTest, EventsAreCutIntoPartsThatFitTheLongestPart)
{
    struct Case {
        int duration;
        int parts;
        int planned;
        int actual;
    };
    // 241 minutes: 120.5 per half rounds to the even 120, which is not over the maximum.
    const Case cases[] = {
        {100, 1, 105, 100}, {200, 2, 105, 100}, {300, 4, 75, 75}, {241, 2, 120, 120}, {120, 1, 120, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        TEventScheduleBlock* block = AddBlock(MatTime(9));
        TEvent* event = AddEvent(block, c.duration);
        // Without this the saves of the previous case would be counted too.
        Log.clear();
        block->MakeSchedule();
        ASSERT_EQ(c.parts, event->FEventParts->Count());
        for (int i = 0; i < c.parts; ++i) {
            const TEventPart* part = event->FEventParts->Get(i);
            EXPECT_EQ(i + 1, part->FPartNr);
            EXPECT_EQ(c.parts, part->FTotalParts);
            EXPECT_EQ(c.planned, part->FDuration);
            EXPECT_EQ(c.actual, part->FActualDuration);
            EXPECT_EQ(block, part->FBlock);
        }
        EXPECT_EQ(c.parts, Log.count("SavePart"));
        // The total is that of the rounded parts: 241 minutes ends up as 2 times 120, so 240.
        EXPECT_EQ(c.parts * c.actual, block->FEventPartList->TotalActualDuration());
    }
}

// MakeSchedule can be called again on the same block: the parts it finds are replaced, not added
// to. An event with TotalMatches 0 gets no part, whatever its duration.
TEST_F(EventScheduleTest, MakeScheduleRebuildsThePartsAndLeavesEventsWithoutMatchesOut)
{
    TEventScheduleBlock* block = AddBlock(MatTime(9));
    TEvent* event = AddEvent(block, 200);
    TEvent* empty = AddEvent(block, 90, 0);
    block->MakeSchedule();
    EXPECT_EQ(0, empty->FEventParts->Count());
    ASSERT_EQ(2, event->FEventParts->Count());

    // A second run replaces the parts, also those of an event the block no longer cuts.
    AddPart(empty, 1, 30, block);
    block->FMaxDuration = 300;
    block->MakeSchedule();
    EXPECT_EQ(1, event->FEventParts->Count());
    EXPECT_EQ(0, empty->FEventParts->Count());
    EXPECT_EQ(1, block->FEventPartList->Count());
    // Counting in the tournament as well shows that the old parts are deleted there and not just
    // taken off the block.
    EXPECT_EQ(1, T->EventParts->Count());
}

// MakeSchedule also places the parts it cuts, event by event, longest event first. The events are
// added in another order, so the order of creation cannot produce this result.
TEST_F(EventScheduleTest, MakeSchedulePlacesTheLongestEventFirstOnNeighbouringMats)
{
    AddMats(5);
    Schedule->FNumCourts = 4;  // the fifth mat is not used that day
    TEventScheduleBlock* block = AddBlock(MatTime(9));
    TEvent* shorter = AddEvent(block, 200);  // 2 parts of 105
    TEvent* longer = AddEvent(block, 300);  // 4 parts of 75
    TEvent* single = AddEvent(block, 40);  // 1 part of 45
    block->MakeSchedule();

    const auto itemsOf = [](const TEvent* e) {
        QStringList out;
        for (const TEventPart* p : *e->FEventParts)
            out << (p->FEventScheduleItem ? MatItemText(p->FEventScheduleItem) : QStringLiteral("unplaced"));
        return out;
    };
    EXPECT_EQ(QStringList({"M0 09:00-10:15", "M1 09:00-10:15", "M2 09:00-10:15", "M3 09:00-10:15"}), itemsOf(longer));
    // Items last the planned 105 minutes and not the actual 100: 10:15 plus 105 minutes is 12:00.
    EXPECT_EQ(QStringList({"M0 10:15-12:00", "M1 10:15-12:00"}), itemsOf(shorter));
    // M0 and M1 are taken until 12:00, which leaves M2 as the first mat free at 10:15; the 40
    // minutes are planned as 45.
    EXPECT_EQ(QStringList({"M2 10:15-11:00"}), itemsOf(single));
    EXPECT_EQ(7, block->FEventScheduleItems->Count());
}

// M0 and M1 come before the hall's mats in sort order and are just as free, so the parts would
// land there if the event's location did not limit the choice.
TEST_F(EventScheduleTest, AnEventWithALocationIsPlacedOnItsLocationsMats)
{
    AddMats(2);
    TLocation* hall = T->Locations->Add();
    hall->FID = 4;
    for (const char* name : {"H1", "H2"}) {
        TCourt* c = T->Courts->Add();
        c->FName = name;
        c->FSortOrder = 10;
        c->SetLocation(hall);
    }
    TEventScheduleBlock* block = AddBlock(MatTime(10));
    TEvent* event = AddEvent(block, 200);
    event->FLocation = hall;
    block->MakeSchedule();
    ASSERT_EQ(2, block->FEventScheduleItems->Count());
    EXPECT_EQ("H1 10:00-11:45", MatItemText(event->FEventParts->Get(0)->FEventScheduleItem));
    EXPECT_EQ("H2 10:00-11:45", MatItemText(event->FEventParts->Get(1)->FEventScheduleItem));
}

// Free time on a mat runs from the block start, or from the end of an item still going on then, up
// to 23:45. In the first case the block starts at 09:30, during the item from 09:00 to 10:00, so
// the first gap is 10:00 to 11:00 and the second starts at 12:30. That case gives its items out of
// order on purpose.
TEST_F(EventScheduleTest, FreeMatTimesLieBetweenTheDaysItemsFromTheBlockStart)
{
    struct Case {
        const char* name;
        std::vector<std::pair<TDateTime, TDateTime>> items;
        QStringList expected;
    };
    const Case cases[] = {
        {"two items",
         {{MatTime(11), MatTime(12, 30)}, {MatTime(9), MatTime(10)}},
         {"M0 10:00-11:00", "M0 12:30-23:45"}},
        {"no items", {}, {"M0 09:30-23:45"}},
        {"an item ending before the block", {{MatTime(8), MatTime(9)}}, {"M0 09:30-23:45"}},
        {"an item from 23:45", {{MatTime(23, 45), MatTime(23, 55)}}, {"M0 09:30-23:45"}},
        {"an item up to 23:45", {{MatTime(22), MatTime(23, 45)}}, {"M0 09:30-22:00"}},
        // A stretched item overlapping its neighbour does not give the overlap back.
        {"an item inside another", {{MatTime(9), MatTime(11)}, {MatTime(9, 45), MatTime(10)}}, {"M0 11:00-23:45"}},
    };
    AddMats(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each Delete has to shorten the list, or this loop never ends. The expected times also
        // depend on the old items no longer counting for the day.
        while (T->EventScheduleBlocks->Count() > 0)
            T->EventScheduleBlocks->GetItem(0)->Delete();
        // The day's items count whichever block they belong to; items on other mats do not.
        TEventScheduleBlock* morning = AddBlock(MatTime(8));
        TEventScheduleBlock* block = AddBlock(MatTime(9, 30));
        for (const auto& [start, end] : c.items)
            AddItem(morning, Mats[0], start, end);
        AddItem(block, Mats[1], MatTime(12), MatTime(13));
        TCourtList courts;
        courts.Add(Mats[0]);
        block->CalculateAvailableCourtTimes(courts);
        EXPECT_EQ(c.expected, FreeMatTimesText(*block->AvailableCourtTimes));
    }
}

// Parts in one group start together on mats next to each other, or none of them is placed. With
// mats 1, 3 and 4 free, M1 has no free neighbour, so the pair goes to M3 and M4. From 23:00 a part
// of 60 minutes would end at 24:00, after the free time ends at 23:45, so nothing is placed.
TEST_F(EventScheduleTest, PartsOfOneEventNeedMatsThatFollowEachOther)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, TDateTime>> free;  // mat index and start of its free time
        QStringList expected;
    };
    const Case cases[] = {
        {"mats 3 and 5", {{3, MatTime(9)}, {5, MatTime(9)}}, {}},
        {"mats 4 and 5", {{5, MatTime(9)}, {4, MatTime(9)}}, {"M4 09:00-10:00", "M5 09:00-10:00"}},
        {"mats 1, 3, 4", {{1, MatTime(9)}, {3, MatTime(9)}, {4, MatTime(9)}}, {"M3 09:00-10:00", "M4 09:00-10:00"}},
        // The only start both mats share is that of the last free time.
        {"mats 4 and 5 from 09:00 and 10:00",
         {{4, MatTime(9)}, {5, MatTime(10)}},
         {"M4 10:00-11:00", "M5 10:00-11:00"}},
        {"mats 4 and 5 too short", {{4, MatTime(23)}, {5, MatTime(23)}}, {}},
    };
    AddMats(6);
    TEventScheduleBlock* block = AddBlock(MatTime(9));
    TEvent* event = AddEvent(block, 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Items and free times of the previous case have to go first. PlaceEventParts then works
        // on the free times set by hand below, without a call that calculates them.
        model::DeleteAll(*block->FEventScheduleItems);
        block->AvailableCourtTimes->Clear();
        for (const auto& [mat, start] : c.free) {
            TAvailableCourtTime* free = block->AvailableCourtTimes->Add();
            free->FCourt = Mats[size_t(mat)];
            free->FStartTime = start;
            free->FEndTime = MatTime(23, 45);
        }
        TEventPartList group;
        group.Add(AddPart(event, 1, 60, block));
        group.Add(AddPart(event, 2, 60, block));
        block->PlaceEventParts(group);
        QStringList placed;
        for (const TEventPart* p : group)
            if (p->FEventScheduleItem)
                placed << MatItemText(p->FEventScheduleItem);
        EXPECT_EQ(c.expected, placed);
    }
}

// Split follows the durations of the parts, not the length of the item. The item runs from 09:00
// to 11:00, but its parts of 45 and 60 minutes end at 10:45. The first part keeps the old item,
// which shrinks, and the second gets a new one in the same block.
TEST_F(EventScheduleTest, SplitPlaysThePartsOfAnItemOneAfterTheOther)
{
    AddMats(1);
    TEventScheduleBlock* block = AddBlock(MatTime(9));
    TEvent* event = AddEvent(block, 105);
    TEventScheduleItem* item = AddItem(block, Mats[0], MatTime(9), MatTime(11));
    TEventPart* first = AddPart(event, 1, 45, block);
    TEventPart* second = AddPart(event, 2, 60, block);
    first->SetEventScheduleItem(item);
    second->SetEventScheduleItem(item);
    Log.clear();
    item->Split();

    ASSERT_EQ(2, block->FEventScheduleItems->Count());
    EXPECT_EQ("M0 09:00-09:45", MatItemText(item));
    EXPECT_EQ(item, first->FEventScheduleItem);
    ASSERT_NE(item, second->FEventScheduleItem);
    EXPECT_EQ("M0 09:45-10:45", MatItemText(second->FEventScheduleItem));
    EXPECT_EQ(block, second->FEventScheduleItem->FBlock);
    // Both items are saved before the part. Only one part is saved, as the first still has its old
    // item.
    EXPECT_EQ(QStringList({"SaveItem", "SaveItem", "SavePart"}), Log);

    // One part: nothing to split.
    Log.clear();
    item->Split();
    EXPECT_EQ("M0 09:00-09:45", MatItemText(item));
    EXPECT_TRUE(Log.isEmpty());
}

// The event's duration decides, since every part here lasts 30 minutes. E3 comes first for its
// hall in spite of being the shortest, and E5 comes before E4 because age is compared before
// gender.
TEST_F(EventScheduleTest, PartsSortByLocationDurationAgesGenderAndEvent)
{
    TLocation* hall = T->Locations->Add();
    hall->FID = 2;
    TEventScheduleBlock* block = AddBlock(MatTime(9));
    TEvent* shortEvent = AddEvent(block, 60);
    TEvent* longEvent = AddEvent(block, 90);
    TEvent* inHall = AddEvent(block, 30);
    inHall->FLocation = hall;
    TEvent* older = AddEvent(block, 60);
    older->FMinAge = 18;
    TEvent* women = AddEvent(block, 60);
    women->FGender = 2;
    TEventPartList parts;
    for (TEvent* e : {women, shortEvent, older, longEvent, inHall})
        for (int nr : {2, 1})
            parts.Add(AddPart(e, nr, 30));
    parts.Sort();
    QStringList order;
    for (const TEventPart* p : parts)
        order << QStringLiteral("%1/%2").arg(p->FEvent->FName).arg(p->FPartNr);
    // Gender 1 (the default) before 2; no minimum age before 18.
    EXPECT_EQ(QStringList({"E3/1", "E3/2", "E2/1", "E2/2", "E1/1", "E1/2", "E5/1", "E5/2", "E4/1", "E4/2"}), order);

    // The tournament's own collection sorts by another rule: E3 with its 30 minutes is last, so
    // the hall gives no priority, and E4 comes before E5.
    T->EventParts->Sort();
    QStringList collection;
    for (const TEventPart* p : *T->EventParts)
        collection << QStringLiteral("%1/%2").arg(p->FEvent->FName).arg(p->FPartNr);
    EXPECT_EQ(QStringList({"E2/1", "E2/2", "E1/1", "E1/2", "E4/1", "E4/2", "E5/1", "E5/2", "E3/1", "E3/2"}),
              collection);
}

// Mats are compared by sort order first and then by name: z has sort order -1 and leads, and A
// comes before b although b has the lower ID.
TEST_F(EventScheduleTest, FreeTimesSortByStartThenMat)
{
    TCourt* b = T->Courts->Add();
    b->FName = "b";
    b->FID = 1;
    TCourt* a = T->Courts->Add();
    a->FName = "A";
    a->FID = 2;
    TCourt* first = T->Courts->Add();
    first->FName = "z";
    first->FSortOrder = -1;
    TAvailableCourtTimes times;
    TAvailableCourtTimesList list;
    const std::vector<std::pair<TCourt*, TDateTime>> starts = {
        {b, MatTime(9)}, {a, MatTime(10)}, {a, MatTime(9)}, {first, MatTime(10)}};
    for (const auto& [court, start] : starts) {
        TAvailableCourtTime* t = times.Add();
        t->FCourt = court;
        t->FStartTime = start;
        t->FEndTime = MatTime(23, 45);
        list.Add(t);
    }
    const auto text = [&list] {
        QStringList out;
        for (const TAvailableCourtTime* t : list)
            out << t->FCourt->FName + MatTimeText(t->FStartTime);
        return out;
    };
    list.SortTime();
    EXPECT_EQ(QStringList({"A09:00", "b09:00", "z10:00", "A10:00"}), text());
    list.SortCourt();
    EXPECT_EQ(QStringList({"z10:00", "A09:00", "A10:00", "b09:00"}), text());
    EXPECT_EQ(825, list[0]->Duration());
    // Both ends belong to the free time, so a range that fills it exactly is available, while one
    // that starts a minute too early is not.
    EXPECT_TRUE(list[0]->IsAvailable(MatTime(10), MatTime(23, 45)));
    EXPECT_FALSE(list[0]->IsAvailable(MatTime(9, 59), MatTime(11)));
}

// DateDisplayStyle is global and is put back by hand in the last line. The checks in between are
// all EXPECT, which go on after a failure; an ASSERT would return early and leave the style
// changed for later tests.
TEST_F(EventScheduleTest, ScheduleTimesUseAndBlockTexts)
{
    ScopedFormatSettings format(TFormatSettings::Invariant());
    const uint8_t savedStyle = DateDisplayStyle;
    DateDisplayStyle = 3;
    EXPECT_EQ("09:00", MatTimeText(Schedule->StartTime()));
    EXPECT_EQ("23:00", MatTimeText(Schedule->EndTime()));
    EXPECT_EQ(Schedule, T->EventSchedules->ItemByDay(Day));
    EXPECT_EQ(nullptr, T->EventSchedules->ItemByDay(nullptr));

    TEventScheduleBlock* late = AddBlock(MatTime(13, 30));
    EXPECT_EQ("13:30", MatTimeText(Schedule->StartTime()));
    TEventScheduleBlock* early = AddBlock(MatTime(9, 15));
    EXPECT_EQ("09:15", MatTimeText(Schedule->StartTime()));
    // Both blocks now start after 23:45, and the schedule's start is held at that time.
    early->FStartTime = MatTime(23, 50);
    late->FStartTime = MatTime(23, 55);
    EXPECT_EQ("23:45", MatTimeText(Schedule->StartTime()));
    early->FStartTime = MatTime(9, 15);

    EXPECT_EQ("09:15", early->AsString());
    EXPECT_EQ("01 May 2026 09:15", early->AsDateString());

    TEvent* e1 = AddEvent(early, 100);
    TEvent* e2 = AddEvent(early, 50);
    EXPECT_EQ(150, early->TotalDuration());
    EXPECT_EQ(0.0, early->Progress());
    e1->FDrawStats->FNumMatches = 6;
    e1->FDrawStats->FNumResults = 3;
    e2->FDrawStats->FNumMatches = 2;
    e2->FDrawStats->FNumResults = 1;
    EXPECT_DOUBLE_EQ(0.5, early->Progress());

    AddMats(1);
    TEventScheduleItem* item = AddItem(early, Mats[0], MatTime(9, 15), MatTime(10));
    // An item alone does not make the schedule used; it takes a part placed on it.
    EXPECT_FALSE(Schedule->IsUsed());
    AddPart(e1, 1, 45, early)->SetEventScheduleItem(item);
    EXPECT_TRUE(Schedule->IsUsed());
    Schedule->Clear();
    EXPECT_FALSE(Schedule->IsUsed());
    EXPECT_EQ(0, T->EventScheduleItems->Count());
    EXPECT_EQ(1, early->FEventPartList->Count());  // the part stays, unplaced
    DateDisplayStyle = savedStyle;
}

// Date goes before time: b3 has the latest start, 14:00, but is moved to the earlier day and so
// comes first. That day is added after the fixture's day, so the order of adding does not matter.
TEST_F(EventScheduleTest, BlocksSortByDayThenStart)
{
    TTournamentDay* earlier = T->TournamentDays->Add();
    earlier->FDate = EncodeDate(2026, 4, 30);
    TEventSchedule* earlierSchedule = T->EventSchedules->Add();
    earlierSchedule->FTournamentDay = earlier;
    TEventScheduleBlock* b1 = AddBlock(MatTime(9));
    TEventScheduleBlock* b2 = AddBlock(MatTime(8));
    TEventScheduleBlock* b3 = AddBlock(MatTime(14));
    b3->SetEventSchedule(earlierSchedule);
    T->EventScheduleBlocks->Sort();
    EXPECT_EQ(b3, T->EventScheduleBlocks->GetItem(0));
    EXPECT_EQ(b2, T->EventScheduleBlocks->GetItem(1));
    EXPECT_EQ(b1, T->EventScheduleBlocks->GetItem(2));
    TEventScheduleBlockList list;
    for (TEventScheduleBlock* b : {b1, b2, b3})
        list.Add(b);
    list.Sort();
    EXPECT_EQ(QList<TEventScheduleBlock*>({b3, b2, b1}), QList<TEventScheduleBlock*>(list.begin(), list.end()));
}

}  // namespace
