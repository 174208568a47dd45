// The tournament schedule and the event (mat) schedule tables, the row save and delete of every kind
// of the order-of-play and schedule tables, and the commit of queued items and schedule rows.
#include "OrderOfPlayFixture.h"

#include <functional>

namespace {

using ScheduleTablesTest = OrderOfPlayTablesTest;

// References are looked up by id among objects that already exist, so the day, location and match
// are made before the load. Row 5 names all three. Row 6 names ids 99, 98 and 97, which no object
// has, and row 7 holds nulls. Both still load as objects, with null pointers for the references.
TEST_F(ScheduleTablesTest, TournamentScheduleRowsLoadWithTheirReferences)
{
    TTournamentDay* day = NewDay(10);
    TLocation* location = NewLocation(3, QStringLiteral("Park"));
    TMatch* match = NewMatch(21);
    Exec(QStringLiteral("insert into tournamentschedule (id, tournamentday, location, match, matchfilter, matchorder, "
                        "sortorder) values (5, 10, 3, 21, 2, 4, 6), (6, 99, 98, 97, 0, 0, 0), "
                        "(7, NULL, NULL, NULL, NULL, NULL, NULL)"));

    FModule.LoadTournamentSchedules(Q);

    ASSERT_EQ(FTournament.TournamentSchedules->Count(), 3);
    TTournamentSchedule* row = FTournament.TournamentSchedules->GetItem(0);
    EXPECT_EQ(row->ID(), 5);
    EXPECT_EQ(row->FTournamentDay, day);
    EXPECT_EQ(row->FLocation, location);
    EXPECT_EQ(row->FMatch, match);
    // The link runs both ways: loading the row also sets the match's pointer back to it.
    EXPECT_EQ(match->FTournamentSchedule, row);
    EXPECT_EQ(row->FMatchFilter, 2);
    EXPECT_EQ(row->FMatchOrder, 4);
    EXPECT_EQ(row->FSortOrder, 6);
    for (int id : {6, 7}) {
        SCOPED_TRACE(id);
        TTournamentSchedule* unknown = FTournament.TournamentSchedules->ItemByID(id);
        // The checks below read through this pointer, so a row that was dropped must stop the test
        // here.
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(unknown->FTournamentDay, nullptr);
        EXPECT_EQ(unknown->FLocation, nullptr);
        EXPECT_EQ(unknown->FMatch, nullptr);
    }
}

// The three loads run from owner to owned: a block looks for its schedule and an item for its
// block among the objects loaded before it. An owner that is not found leaves the pointer null and
// the object in the tournament's list only.
TEST_F(ScheduleTablesTest, EventScheduleBlocksAndItemsLoadIntoTheirOwnersLists)
{
    TTournamentDay* day = NewDay(10);
    TCourt* mat = NewCourt(4, QStringLiteral("Mat 1"));
    // A TDateTime counts days, with the time as the fraction, so times can be added and
    // subtracted. From 9:00 this gives a weigh-in from 7:30 to 8:30 and an item that ends at
    // 10:45.
    const TDateTime start = EncodeDate(2026, 6, 6) + EncodeTime(9, 0, 0, 0);
    const TDateTime weighStart = start - EncodeTime(1, 30, 0, 0);
    const TDateTime weighFinish = start - EncodeTime(0, 30, 0, 0);
    const TDateTime end = start + EncodeTime(1, 45, 0, 0);
    Exec(QStringLiteral("insert into eventschedule (id, day, numcourts) values (1, 10, 3), (2, 99, 0)"));
    // Seventeen significant digits are enough to bring a double back bit for bit. With fewer, the
    // exact comparisons of the times below could fail on the last digit.
    Exec(QStringLiteral("insert into eventscheduleblock (id, eventschedule, starttime, weighstart, weighfinish) values "
                        "(11, 1, %1, %2, %3), (12, 55, NULL, NULL, NULL)")
             .arg(start, 0, 'g', 17)
             .arg(weighStart, 0, 'g', 17)
             .arg(weighFinish, 0, 'g', 17));
    Exec(QStringLiteral("insert into eventscheduleitem (id, block, court, starttime, endtime) values "
                        "(21, 11, 4, %1, %2), (22, 66, 77, NULL, NULL), (23, 11, NULL, 0, 0)")
             .arg(start, 0, 'g', 17)
             .arg(end, 0, 'g', 17));

    // Keep this order: blocks need the schedules, and items need the blocks.
    FModule.LoadEventSchedules(Q);
    FModule.LoadEventScheduleBlocks(Q);
    FModule.LoadEventScheduleItems(Q);

    ASSERT_EQ(FTournament.EventSchedules->Count(), 2);
    TEventSchedule* schedule = FTournament.EventSchedules->ItemByID(1);
    EXPECT_EQ(schedule->FTournamentDay, day);
    EXPECT_EQ(schedule->FNumCourts, 3);
    EXPECT_EQ(FTournament.EventSchedules->ItemByID(2)->FTournamentDay, nullptr);

    ASSERT_EQ(FTournament.EventScheduleBlocks->Count(), 2);
    TEventScheduleBlock* block = FTournament.EventScheduleBlocks->ItemByID(11);
    EXPECT_EQ(block->FEventSchedule, schedule);
    // Block 12 names schedule 55, which does not exist, so only block 11 is in the list.
    ASSERT_EQ(schedule->FBlocks->Count(), 1);
    EXPECT_EQ(schedule->FBlocks->First(), block);
    EXPECT_EQ(block->FStartTime, start);
    EXPECT_EQ(block->FWeighStart, weighStart);
    EXPECT_EQ(block->FWeighFinish, weighFinish);
    EXPECT_EQ(FTournament.EventScheduleBlocks->ItemByID(12)->FEventSchedule, nullptr);

    ASSERT_EQ(FTournament.EventScheduleItems->Count(), 3);
    TEventScheduleItem* item = FTournament.EventScheduleItems->ItemByID(21);
    EXPECT_EQ(item->FBlock, block);
    EXPECT_EQ(item->FCourt, mat);
    EXPECT_EQ(item->FStartTime, start);
    EXPECT_EQ(item->FEndTime, end);
    // Items 21 and 23 both name block 11. Item 23 has no court, which does not keep it out of the
    // block; item 22 names block 66 and is in no block.
    EXPECT_EQ(block->FEventScheduleItems->Count(), 2);
    TEventScheduleItem* lost = FTournament.EventScheduleItems->ItemByID(22);
    EXPECT_EQ(lost->FBlock, nullptr);
    EXPECT_EQ(lost->FCourt, nullptr);
}

// Times must be stored as numbers and not as date texts, and come back as exactly the same double.
// The block is given no schedule, so that column must be null.
TEST_F(ScheduleTablesTest, EventScheduleTimesAreStoredAsTheirDayCount)
{
    TEventScheduleBlock* block = FTournament.EventScheduleBlocks->Add();
    block->FStartTime = EncodeDate(2026, 6, 6) + EncodeTime(9, 15, 0, 0);
    block->FWeighStart = EncodeDate(2026, 6, 6) + EncodeTime(7, 0, 0, 0);
    block->FWeighFinish = EncodeDate(2026, 6, 6) + EncodeTime(8, 0, 0, 0);
    FModule.SaveEventScheduleBlock(block);
    // typeof gives the storage class of the value itself, so a time written as text would show up
    // here even if it still converted to the right number.
    EXPECT_EQ(Rows(QStringLiteral("select typeof(starttime), typeof(weighstart), typeof(weighfinish), "
                                  "typeof(eventschedule) from eventscheduleblock")),
              QStringList{QStringLiteral("real|real|real|null")});
    EXPECT_EQ(Scalar(QStringLiteral("select starttime from eventscheduleblock")).toDouble(), block->FStartTime);
    EXPECT_EQ(Scalar(QStringLiteral("select weighfinish from eventscheduleblock")).toDouble(), block->FWeighFinish);

    TEventScheduleItem* item = FTournament.EventScheduleItems->Add();
    // The block was saved above and so has its id by now; the item's row stores that id.
    item->SetBlock(block);
    item->SetCourt(NewCourt(4, QStringLiteral("Mat 1")));
    item->FStartTime = block->FStartTime;
    item->FEndTime = block->FStartTime + EncodeTime(0, 45, 0, 0);
    FModule.SaveEventScheduleItem(item);
    EXPECT_EQ(Rows(QStringLiteral("select block, court, typeof(starttime), typeof(endtime) from eventscheduleitem")),
              QStringList{QStringLiteral("%1|4|real|real").arg(block->ID())});
    EXPECT_EQ(Scalar(QStringLiteral("select endtime from eventscheduleitem")).toDouble(), item->FEndTime);
}

// One case per kind: make a new object, change one of its values, and read that value's column (times
// as plain numbers).
struct RowCase {
    const char* table;
    // Makes the object without saving it. Its id must be zero or less, which marks an object that
    // has no row yet.
    std::function<TModelItem*(TTournament&)> make;
    std::function<void(TDM&, TModelItem*)> save;
    std::function<void(TDM&, TModelItem*)> remove;
    // Changes one stored value of the object in memory only; the caller saves it afterwards.
    std::function<void(TModelItem*)> change;
    // An SQL expression pasted into a select, so it can be more than a column name, such as
    // "starttime * 1".
    const char* column;
    // The column's text after the first save, with "-" for null. The after member is the same for
    // the save that follows the change.
    const char* before;
    const char* after;
};

// Each kind goes through the same life: a first save appends a row and gives the object its id, a
// second save without a change writes nothing, a save after a change updates the same row, and the
// delete takes that row alone.
TEST_F(ScheduleTablesTest, EveryKindAppendsThenEditsWritesNothingUnchangedAndDeletesItsRow)
{
    // The cases look these days up by id: 10 when an object is made, 11 for the changed event
    // schedule.
    NewDay(10);
    NewDay(11);
    const RowCase cases[] = {
        {"orderofplay",
         [](TTournament& t) -> TModelItem* {
             TOrderOfPlay* o = t.OrderOfPlays->Add();
             o->FTournamentDay = t.TournamentDays->ItemByID(10);
             return o;
         },
         Handler(&TDM::SaveOrderOfPlay), Handler(&TDM::DeleteOrderOfPlay),
         [](TModelItem* i) { static_cast<TOrderOfPlay*>(i)->FHeaderText = QStringLiteral("Sunday"); }, "headertext",
         "-", "Sunday"},
        {"orderofplayitem",
         [](TTournament& t) -> TModelItem* {
             TOrderOfPlayItem* o = t.OrderOfPlayItems->Add();
             // The loop requires an id of zero or less before the first save.
             o->SetID(-1);
             o->FPlanning = 1002;
             return o;
         },
         Handler(&TDM::SaveOrderOfPlayItem), Handler(&TDM::DeleteOrderOfPlayItem),
         [](TModelItem* i) { static_cast<TOrderOfPlayItem*>(i)->FPlanning = 4002; }, "planning", "1002", "4002"},
        {"tournamentschedule",
         [](TTournament& t) -> TModelItem* {
             TTournamentSchedule* o = t.TournamentSchedules->Add();
             o->FTournamentDay = t.TournamentDays->ItemByID(10);
             return o;
         },
         Handler(&TDM::SaveTournamentSchedule), Handler(&TDM::DeleteTournamentSchedule),
         [](TModelItem* i) { static_cast<TTournamentSchedule*>(i)->FTournamentDay = nullptr; }, "tournamentday", "10",
         "-"},
        {"eventschedule",
         [](TTournament& t) -> TModelItem* {
             TEventSchedule* o = t.EventSchedules->Add();
             o->SetID(-1);
             o->FTournamentDay = t.TournamentDays->ItemByID(10);
             return o;
         },
         Handler(&TDM::SaveEventSchedule), Handler(&TDM::DeleteEventSchedule),
         [](TModelItem* i) {
             // This function gets only the item, so it reaches the days through the global
             // tournament, which must be the one the fixture filled.
             static_cast<TEventSchedule*>(i)->FTournamentDay = ::Tournament->TournamentDays->ItemByID(11);
         },
         "day", "10", "11"},
        {"eventscheduleblock",
         [](TTournament& t) -> TModelItem* { return t.EventScheduleBlocks->Add(); },
         Handler(&TDM::SaveEventScheduleBlock), Handler(&TDM::DeleteEventScheduleBlock),
         [](TModelItem* i) { static_cast<TEventScheduleBlock*>(i)->FStartTime = 2.5; }, "starttime * 1", "-", "2.5"},
        {"eventscheduleitem",
         [](TTournament& t) -> TModelItem* {
             TEventScheduleItem* o = t.EventScheduleItems->Add();
             // 0.75 is 18:00 as a fraction of a day. Both this and the later 1.25 are exact in
             // binary, so they print without rounding.
             o->FEndTime = 0.75;
             return o;
         },
         Handler(&TDM::SaveEventScheduleItem), Handler(&TDM::DeleteEventScheduleItem),
         [](TModelItem* i) { static_cast<TEventScheduleItem*>(i)->FEndTime = 1.25; }, "endtime * 1", "0.75", "1.25"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QLatin1String(c.table);
        const QString column = QStringLiteral("select %1 from %2").arg(QLatin1String(c.column), table);
        // A row of the same table that is not the object's must survive everything below.
        Exec(QStringLiteral("insert into %1 (id) values (1000)").arg(table));
        TModelItem* object = c.make(FTournament);
        const int fresh = object->ID();
        // A positive id here would make the first save look like an update of an existing row.
        ASSERT_LE(fresh, 0);

        c.save(FModule, object);
        const int id = object->ID();
        ASSERT_GT(id, 0);
        EXPECT_NE(id, 1000);
        EXPECT_EQ(Rows(column + QStringLiteral(" where id = %1").arg(id)), QStringList{QLatin1String(c.before)});

        // The object must know that it equals its stored row, so that saving it again costs no
        // write and keeps its id.
        ExpectWritesNothing([&] { c.save(FModule, object); });
        EXPECT_EQ(object->ID(), id);

        c.change(object);
        c.save(FModule, object);
        EXPECT_EQ(object->ID(), id);
        // Row 1000 and the object's row. A third row would mean that the changed object was
        // appended again instead of updated.
        EXPECT_EQ(Count(table), 2);
        EXPECT_EQ(Rows(column + QStringLiteral(" where id = %1").arg(id)), QStringList{QLatin1String(c.after)});

        c.remove(FModule, object);
        // Only row 1000 is left, so the delete was limited to the object's own id.
        EXPECT_EQ(Rows(QStringLiteral("select id from %1").arg(table)), QStringList{QStringLiteral("1000")});
    }
}

// One batch can append and a later one update: the id of each object decides. The first batch
// holds two new objects, one with every reference set and one with none; the second holds only the
// first object, now with its own id.
TEST_F(ScheduleTablesTest, TheScheduleWriterBindsEveryColumnWithNullForMissingReferences)
{
    NewDay(10);
    NewLocation(3, QStringLiteral("Park"));
    TMatch* match = NewMatch(21);
    TTournamentSchedule* full = FTournament.TournamentSchedules->Add();
    full->FTournamentDay = FTournament.TournamentDays->ItemByID(10);
    full->FLocation = FTournament.Locations->ItemByID(3);
    full->SetMatch(match);
    full->FMatchFilter = 3;
    full->FMatchOrder = 1;
    full->FSortOrder = 2;
    TTournamentSchedule* bare = FTournament.TournamentSchedules->Add();
    TTournamentScheduleList list;
    list.Add(full);
    list.Add(bare);

    FModule.WriteTournamentScheduleBatch(list);

    ASSERT_GT(full->ID(), 0);
    // Ids are given in the order of the list, which the select ordered by id relies on.
    ASSERT_GT(bare->ID(), full->ID());
    EXPECT_EQ(Rows(QStringLiteral("select tournamentday, location, match, matchfilter, matchorder, sortorder "
                                  "from tournamentschedule order by id")),
              (QStringList{"10|3|21|3|1|2", "-|-|-|0|0|0"}));

    // A reference that is cleared must overwrite the stored location 3 with null, not leave the
    // old value in the row.
    full->FLocation = nullptr;
    full->FSortOrder = 9;
    TTournamentScheduleList again;
    again.Add(full);
    FModule.WriteTournamentScheduleBatch(again);
    // The first row now has no location and sort order 9. The bare row was not in the second list
    // and keeps its 0.
    EXPECT_EQ(Rows(QStringLiteral("select id, location, sortorder from tournamentschedule order by id")),
              (QStringList{QStringLiteral("%1|-|9").arg(full->ID()), QStringLiteral("%1|-|0").arg(bare->ID())}));
}

TEST_F(ScheduleTablesTest, ANewObjectQueuedInATransactionGetsItsIdAtCommitAndIsUpdatedLater)
{
    // The part of the commit that writes these two queues.
    TOrvaneTransaction* tr = FTournament.Transaction();
    // Each queue is cleared after it is written, or the second commit would start with the objects
    // of the first still in it. The queues only refer to the objects: item and row are used again
    // after the clear.
    FTournament.FOnCommitTransaction = [&] {
        if (!tr->OOPItemListSave->IsEmpty())
            FModule.WriteOrderOfPlayItemBatch(*tr->OOPItemListSave);
        tr->OOPItemListSave->Clear();
        if (!tr->TournamentScheduleListSave->IsEmpty())
            FModule.WriteTournamentScheduleBatch(*tr->TournamentScheduleListSave);
        tr->TournamentScheduleListSave->Clear();
    };
    NewDay(10);
    TOrderOfPlay* oop = FTournament.OrderOfPlays->Add();
    oop->FTournamentDay = FTournament.TournamentDays->ItemByID(10);
    // Saved directly, before the transaction, so that the order of play has its row when the
    // queued item is written.
    FModule.SaveOrderOfPlay(oop);
    TOrderOfPlayItem* item = FTournament.OrderOfPlayItems->Add();
    item->SetID(-1);
    item->SetOrderOfPlay(oop);
    item->FPlanning = 1001;
    TTournamentSchedule* row = FTournament.TournamentSchedules->Add();
    row->FSortOrder = 1;

    tr->BeginTransaction();
    // Inside a transaction Save only queues the object: no row is written and the id stays zero or
    // less until the commit runs the handler above.
    item->Save();
    row->Save();
    EXPECT_LE(item->ID(), 0);
    EXPECT_EQ(Count(QStringLiteral("orderofplayitem")), 0);
    tr->Commit();
    const int itemID = item->ID();
    const int rowID = row->ID();
    ASSERT_GT(itemID, 0);
    ASSERT_GT(rowID, 0);

    // Both objects now have positive ids, so the same queues and the same batch writers must
    // update the rows. The selects below would show a second row if either object were appended
    // again.
    item->FPlanning = 2001;
    row->FSortOrder = 2;
    tr->BeginTransaction();
    item->Save();
    row->Save();
    tr->Commit();
    EXPECT_EQ(item->ID(), itemID);
    EXPECT_EQ(row->ID(), rowID);
    EXPECT_EQ(Rows(QStringLiteral("select id, planning from orderofplayitem")),
              QStringList{QStringLiteral("%1|2001").arg(itemID)});
    EXPECT_EQ(Rows(QStringLiteral("select id, sortorder from tournamentschedule")),
              QStringList{QStringLiteral("%1|2").arg(rowID)});
}

} // namespace
