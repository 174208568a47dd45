// Orders of play with their courts and their items: loading hand-written rows, the row saves and
// deletes, and the commit's writer of queued items.
#include "OrderOfPlayFixture.h"
#include "RecordingViews.h"

#include <functional>

namespace {

using OrderOfPlayTest = OrderOfPlayTablesTest;

// These tests run the data module's loads, saves, deletes and batch writer for orders of play on a
// database file and compare the result with literal values. Load tests insert rows with Exec and
// put the days, courts and matches those rows name into FTournament first, because the load
// resolves ids against the model. Items are loaded after the orders of play they refer to. Save
// tests build the objects in FTournament, save them and read the table back through Rows, where
// NULL shows as "-".
QList<int> Ids(const TCourtList& courts)
{
    QList<int> ids;
    for (TCourt* c : courts)
        ids << c->ID();
    return ids;
}

// Row 1 gives every column a value, to show that each one reaches its field. Rows 2 to 5 fill in
// only the page sizes and show when the load replaces a stored size by 6 rounds or 4 courts.
TEST_F(OrderOfPlayTest, LoadReadsTheColumnsAndDefaultsThePageSizes)
{
    TTournamentDay* day = NewDay(10);
    // The value has both a date and a time of day, so a load that dropped the fraction would fail
    // the comparison below.
    const TDateTime released = EncodeDate(2026, 5, 2) + EncodeTime(9, 30, 0, 0);
    // Seventeen significant digits are enough for a double to survive the trip through text, which
    // lets the test compare the loaded release time exactly instead of within a tolerance.
    Exec(QStringLiteral("insert into orderofplay (id, day, numrounds, released, text1, text2, text3, headertext, "
                        "maxroundsperpage, maxcourtsperpage, landscape, headertextcolor, locked) values "
                        "(1, 10, 9, %1, 'one', 'two', 'three', 'Saturday', 8, 3, 1, 255, 1)")
             .arg(released, 0, 'g', 17));
    struct Case {
        int id;
        const char* rounds;
        const char* courts;
        int expectedRounds;
        int expectedCourts;
    };
    // Zero and NULL both count as "not set" and give 6 and 4, while 1 is already a valid size and
    // stays. The two columns default independently: row 5 stores 0 rounds and 7 courts and loads
    // as 6 and 7.
    const Case cases[] = {
        {2, "0", "0", 6, 4},
        {3, "NULL", "NULL", 6, 4},
        {4, "1", "1", 1, 1},
        {5, "0", "7", 6, 7},
    };
    // The sizes are put into the statement as text so that a case can say NULL as well as a
    // number; row 3 ends in "values (3, 10, NULL, NULL)".
    for (const Case& c : cases)
        Exec(QStringLiteral("insert into orderofplay (id, day, maxroundsperpage, maxcourtsperpage) values (%1, 10, %2, %3)")
                 .arg(c.id)
                 .arg(QLatin1String(c.rounds), QLatin1String(c.courts)));

    FModule.LoadOrdersOfPlay(Q);

    ASSERT_EQ(FTournament.OrderOfPlays->Count(), 5);
    TOrderOfPlay* first = FTournament.OrderOfPlays->ItemByID(1);
    // An ASSERT ends the test here, so the checks below never dereference a null pointer.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->FTournamentDay, day);
    EXPECT_EQ(first->FNumRounds, 9);
    EXPECT_EQ(first->FReleased, released);
    EXPECT_EQ(first->FText1, QStringLiteral("one"));
    EXPECT_EQ(first->FText2, QStringLiteral("two"));
    EXPECT_EQ(first->FText3, QStringLiteral("three"));
    EXPECT_EQ(first->FHeaderText, QStringLiteral("Saturday"));
    EXPECT_EQ(first->FMaxRoundsPerPage, 8);
    EXPECT_EQ(first->FMaxCourtsPerPage, 3);
    EXPECT_TRUE(first->FLandscape);
    EXPECT_EQ(first->FHeaderTextColor, TColor(255));
    EXPECT_TRUE(first->FLocked);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TOrderOfPlay* oop = FTournament.OrderOfPlays->ItemByID(c.id);
        ASSERT_NE(oop, nullptr);
        EXPECT_EQ(oop->FMaxRoundsPerPage, c.expectedRounds);
        EXPECT_EQ(oop->FMaxCourtsPerPage, c.expectedCourts);
        // A NULL column reads as the zero values, not the constructor's defaults.
        EXPECT_EQ(oop->FNumRounds, 0);
        EXPECT_FALSE(oop->FLandscape);
        EXPECT_TRUE(oop->FText1.isEmpty());
    }
}

// The sort keys are location name, court sort order, court name and finally id, with courts
// without a location in front. The stored sortorder column is deliberately at odds with that
// result.
TEST_F(OrderOfPlayTest, CourtsLoadInCourtOrderNotInTheirStoredSortOrder)
{
    NewDay(10);
    TLocation* b = NewLocation(1, QStringLiteral("B-Park"));
    TLocation* a = NewLocation(2, QStringLiteral("a-Hall")); // names compare without regard to case
    NewCourt(5, QStringLiteral("Court 1"), b, 0);
    NewCourt(6, QStringLiteral("Centre"), a, 1);
    NewCourt(7, QStringLiteral("Court 2"), a, 0);
    NewCourt(8, QStringLiteral("centre"), a, 1); // ties with 6 on every key but the id
    NewCourt(9, QStringLiteral("Outside"));      // no location sorts first
    // Two orders of play share court 9, so the test also shows that each list receives only the
    // rows with its own order of play id.
    Exec(QStringLiteral("insert into orderofplay (id, day) values (1, 10)"));
    Exec(QStringLiteral("insert into orderofplay (id, day) values (2, 10)"));
    // Stored in sortorder 1, 2, 3, ... but not in that order, with a court that is gone and a court
    // of another order of play.
    Exec(QStringLiteral("insert into orderofplaycourt (orderofplay, court, sortorder) values "
                        "(1, 8, 3), (1, 5, 1), (1, 999, 2), (1, 6, 4), (2, 9, 1), (1, 7, 5), (1, 9, 6)"));

    FModule.LoadOrdersOfPlay(Q);

    ASSERT_EQ(FTournament.OrderOfPlays->Count(), 2);
    // Court 9 has no location and leads. In a-Hall, court 7 has sort order 0; 6 and 8 both have 1
    // and names equal but for case, so the lower id wins although 8 is stored before 6. B-Park
    // with court 5 comes last. Court 999 is not in the model and is skipped.
    EXPECT_EQ(Ids(*FTournament.OrderOfPlays->ItemByID(1)->FCourts), (QList<int>{9, 7, 6, 8, 5}));
    EXPECT_EQ(Ids(*FTournament.OrderOfPlays->ItemByID(2)->FCourts), (QList<int>{9}));
    // Loading changes no court row.
    EXPECT_EQ(Count(QStringLiteral("orderofplaycourt")), 7);
}

// Day 99 is not in the model, so order of play 2 cannot be kept. The load deletes it, and the
// handler bound in the fixture's SetUp passes that delete on to the module, which removes the row.
TEST_F(OrderOfPlayTest, AnOrderOfPlayWithoutItsDayIsDeletedAndItsItemsLoadWithoutIt)
{
    NewDay(10);
    Exec(QStringLiteral("insert into orderofplay (id, day) values (1, 10), (2, 99), (3, 10)"));
    Exec(QStringLiteral("insert into orderofplaycourt (orderofplay, court, sortorder) values (2, 5, 1)"));
    Exec(QStringLiteral("insert into orderofplayitem (id, orderofplay, planning) values (1, 2, 1001), (2, 3, 1002)"));

    FModule.LoadOrdersOfPlay(Q);
    FModule.LoadOrderOfPlayItems(Q);

    ASSERT_EQ(FTournament.OrderOfPlays->Count(), 2);
    EXPECT_EQ(FTournament.OrderOfPlays->ItemByID(2), nullptr);
    // This checks the table and not the model: the row itself must be gone, or the next load would
    // meet it again.
    EXPECT_EQ(Rows(QStringLiteral("select id from orderofplay order by id")), (QStringList{"1", "3"}));
    ASSERT_EQ(FTournament.OrderOfPlayItems->Count(), 2);
    // The item is kept with a null owner instead of being dropped with its order of play, so code
    // that walks the items has to expect a null FOrderOfPlay.
    EXPECT_EQ(FTournament.OrderOfPlayItems->ItemByID(1)->FOrderOfPlay, nullptr);
    EXPECT_EQ(FTournament.OrderOfPlayItems->ItemByID(2)->FOrderOfPlay, FTournament.OrderOfPlays->ItemByID(3));
}

TEST_F(OrderOfPlayTest, EachOrderOfPlayWithADayGetsItsGridView)
{
    // The factory has to be set before the load, since it is the load that asks it for a view per
    // order of play.
    FModule.SetOrderOfPlayViewFactory(
        []() -> std::unique_ptr<TOrderOfPlayViewBase> { return std::make_unique<RecordingOrderOfPlayView>(); });
    NewDay(10);
    NewDay(11);
    Exec(QStringLiteral("insert into orderofplay (id, day) values (1, 10), (2, 99), (3, 11)"));

    FModule.LoadOrdersOfPlay(Q);

    ASSERT_EQ(FTournament.OrderOfPlays->Count(), 2);
    // The order of play the load deleted for its missing day got none.
    ASSERT_EQ(FModule.OrderOfPlayViews().size(), 2u);
    // View i belongs to order of play i: with ids 1 and 3 left, the deleted order of play 2 leaves
    // no gap in either list.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        TOrderOfPlay* oop = FTournament.OrderOfPlays->GetItem(i);
        // The cast holds because the factory set above makes no other type of view.
        auto* view = static_cast<RecordingOrderOfPlayView*>(FModule.OrderOfPlayViews()[size_t(i)].get());
        EXPECT_EQ(oop->FOrvaneOrderOfPlay, view);
        EXPECT_EQ(view->FOrderOfPlay, oop);
        EXPECT_EQ(view->FontName, QStringLiteral("Tahoma"));
        EXPECT_TRUE(view->Print.Fit);
        // Conflicts are marked once every table is read, not here.
        EXPECT_TRUE(view->Calls.isEmpty());
    }
    // The grid outlives its order of play.
    FTournament.OrderOfPlays->GetItem(0)->Delete();
    // The module holds the views through owning pointers, so deleting the model object leaves both
    // in place.
    EXPECT_EQ(FModule.OrderOfPlayViews().size(), 2u);
}

// The counterpart of the test above: with no factory set, the load still makes the order of play
// but leaves its view pointer null, so users of FOrvaneOrderOfPlay must allow for that.
TEST_F(OrderOfPlayTest, WithoutAMakerNoGridIsMade)
{
    NewDay(10);
    Exec(QStringLiteral("insert into orderofplay (id, day) values (1, 10)"));
    FModule.LoadOrdersOfPlay(Q);
    ASSERT_EQ(FTournament.OrderOfPlays->Count(), 1);
    EXPECT_EQ(FTournament.OrderOfPlays->GetItem(0)->FOrvaneOrderOfPlay, nullptr);
    EXPECT_TRUE(FModule.OrderOfPlayViews().empty());
}

// Three rows cover the three situations: item 7 has every column filled and its references known,
// item 4 has NULL in all optional columns, and item 5 names an order of play and a match that do
// not exist.
TEST_F(OrderOfPlayTest, ItemsLoadWithTheirCellTheirMatchAndTheirTexts)
{
    NewDay(10);
    TMatch* match = NewMatch(21);
    Exec(QStringLiteral("insert into orderofplay (id, day) values (1, 10)"));
    // A time without a date is the bare fraction of a day: 14:15 is 14.25 / 24 = 0.59375.
    const TDateTime at = EncodeTime(14, 15, 0, 0);
    Exec(QStringLiteral("insert into orderofplayitem (id, orderofplay, planning, match, freetext, time, "
                        "orderofplaytype, tofinish) values "
                        "(7, 1, 3005, 21, 'Final', %1, 2, 1), (4, 1, 1005, NULL, NULL, NULL, NULL, NULL), "
                        "(5, 77, 2005, 888, '', 0, 9, 0)")
             .arg(at, 0, 'g', 17));

    FModule.LoadOrdersOfPlay(Q);
    FModule.LoadOrderOfPlayItems(Q);

    ASSERT_EQ(FTournament.OrderOfPlayItems->Count(), 3);
    // The items keep the order of the rows.
    QStringList loaded;
    for (TOrderOfPlayItem* item : *FTournament.OrderOfPlayItems)
        loaded << QString::number(item->ID());
    QStringList stored; // in the order of the load's own query
    // The id is the first column of the table, so cutting each joined row at its first '|' gives
    // the id whatever the later texts contain. Reading the order back avoids assuming one, as the
    // query has no "order by".
    for (const QString& row : Rows(QStringLiteral("select * from orderofplayitem")))
        stored << row.section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(loaded, stored);
    TOrderOfPlayItem* cell = FTournament.OrderOfPlayItems->ItemByID(7);
    // Third line of the court with id 5.
    EXPECT_EQ(cell->FPlanning, 3005);
    EXPECT_EQ(cell->RoundNr(), 3);
    EXPECT_EQ(cell->FPlanning % 1000, 5);
    EXPECT_EQ(cell->FMatch, match);
    // The links must exist in both directions: the item points at its match and its order of play,
    // and both of them list the item.
    EXPECT_TRUE(match->FOrderOfPlayItems->Contains(cell));
    EXPECT_TRUE(FTournament.OrderOfPlays->ItemByID(1)->FOrderOfPlayItems->Contains(cell));
    EXPECT_EQ(cell->FText, QStringLiteral("Final"));
    EXPECT_EQ(cell->FTime, at);
    EXPECT_EQ(cell->FOrderOfPlayType, 2);
    EXPECT_TRUE(cell->FToFinish);

    TOrderOfPlayItem* empty = FTournament.OrderOfPlayItems->ItemByID(4);
    EXPECT_EQ(empty->FMatch, nullptr);
    EXPECT_EQ(empty->FTime, 0.0); // NULL reads as the zero time, not the new item's 10:00
    EXPECT_FALSE(empty->FToFinish);
    TOrderOfPlayItem* orphan = FTournament.OrderOfPlayItems->ItemByID(5);
    EXPECT_EQ(orphan->FMatch, nullptr);
    EXPECT_EQ(orphan->FOrderOfPlay, nullptr);
    // Only item 7 is attached; item 5 with the unknown match 888 must not end up with this one.
    EXPECT_EQ(match->FOrderOfPlayItems->Count(), 1);
}

// The same object is saved three times, with five courts, two and none, so that the court rows
// have to shrink as well as grow with the list.
TEST_F(OrderOfPlayTest, SaveWritesEveryColumnAndMirrorsTheCourtList)
{
    TTournamentDay* day = NewDay(10);
    TOrderOfPlay* oop = FTournament.OrderOfPlays->Add();
    // An id of -1 marks an object without a row; the save inserts one and puts the new id in the
    // object, which the ASSERT_GT below relies on.
    oop->SetID(-1);
    oop->FTournamentDay = day;
    oop->FNumRounds = 7;
    oop->FReleased = EncodeDate(2026, 5, 2) + EncodeTime(8, 0, 0, 0);
    oop->FText1 = QStringLiteral("one");
    oop->FText2 = QStringLiteral("two");
    oop->FText3 = QStringLiteral("three");
    oop->FHeaderText = QStringLiteral("head");
    oop->FMaxRoundsPerPage = 5;
    oop->FMaxCourtsPerPage = 2;
    oop->FLandscape = true;
    oop->FHeaderTextColor = 0x0000FF;
    oop->FLocked = true;
    QList<TCourt*> courts;
    for (int i = 0; i < 5; ++i)
        courts << NewCourt(30 + i, QStringLiteral("C%1").arg(i));
    for (TCourt* c : courts)
        oop->FCourts->Add(c);

    FModule.SaveOrderOfPlay(oop);

    ASSERT_GT(oop->ID(), 0);
    const QString id = QString::number(oop->ID());
    EXPECT_EQ(Rows(QStringLiteral("select day, numrounds, text1, text2, text3, headertext, maxroundsperpage, "
                                  "maxcourtsperpage, landscape, headertextcolor, locked from orderofplay")),
              QStringList{QStringLiteral("10|7|one|two|three|head|5|2|True|255|True")});
    // The release time is compared as a number, apart from the joined row, so the result does not
    // depend on how a date is formatted as text.
    EXPECT_EQ(Scalar(QStringLiteral("select released from orderofplay")).toDouble(), oop->FReleased);
    // The stored sortorder is the position in the list counted from 1, so courts 30 to 34 get 1 to
    // 5.
    EXPECT_EQ(Rows(QStringLiteral("select orderofplay, court, sortorder from orderofplaycourt order by sortorder")),
              (QStringList{id + "|30|1", id + "|31|2", id + "|32|3", id + "|33|4", id + "|34|5"}));

    // The list shrank from five courts to two, in a new order.
    oop->FCourts->Clear();
    oop->FCourts->Add(courts[3]);
    oop->FCourts->Add(courts[1]);
    FModule.SaveOrderOfPlay(oop);
    // The rows of courts 30, 32 and 34 are gone and the numbering starts at 1 again: court 33
    // moved from 4 to 1, while court 31 keeps 2.
    EXPECT_EQ(Rows(QStringLiteral("select orderofplay, court, sortorder from orderofplaycourt order by sortorder")),
              (QStringList{id + "|33|1", id + "|31|2"}));

    // Without courts no court row is left.
    oop->FCourts->Clear();
    FModule.SaveOrderOfPlay(oop);
    EXPECT_EQ(Count(QStringLiteral("orderofplaycourt")), 0);
}

// A save replaces court rows, so it must limit that to its own id. The rows of order of play 500
// are planted first and must come through the save of another one.
TEST_F(OrderOfPlayTest, TheCourtRowsOfAnotherOrderOfPlayAreLeftAlone)
{
    NewDay(10);
    Exec(QStringLiteral("insert into orderofplaycourt (orderofplay, court, sortorder) values (500, 1, 1), (500, 2, 2)"));
    TOrderOfPlay* oop = FTournament.OrderOfPlays->Add();
    oop->FTournamentDay = FTournament.TournamentDays->ItemByID(10);
    oop->FCourts->Add(NewCourt(3, QStringLiteral("C")));
    FModule.SaveOrderOfPlay(oop);
    EXPECT_EQ(Rows(QStringLiteral("select orderofplay, court from orderofplaycourt where orderofplay = 500")),
              (QStringList{"500|1", "500|2"}));
    // Two planted rows and the single court of the saved order of play.
    EXPECT_EQ(Count(QStringLiteral("orderofplaycourt")), 3);
}

// The delete removes the orderofplay row but not its court rows, and leaves the object and its id
// usable. Leftover court rows are cleared only by a later save under the same id.
TEST_F(OrderOfPlayTest, DeletingAnOrderOfPlayKeepsItsCourtRowsUntilItsIdIsSavedAgain)
{
    NewDay(10);
    TOrderOfPlay* oop = FTournament.OrderOfPlays->Add();
    oop->FTournamentDay = FTournament.TournamentDays->ItemByID(10);
    oop->FCourts->Add(NewCourt(3, QStringLiteral("C3")));
    oop->FCourts->Add(NewCourt(4, QStringLiteral("C4")));
    FModule.SaveOrderOfPlay(oop);
    const int id = oop->ID();

    FModule.DeleteOrderOfPlay(oop);
    EXPECT_EQ(Count(QStringLiteral("orderofplay")), 0);
    EXPECT_EQ(Count(QStringLiteral("orderofplaycourt")), 2);

    // An order of play with that id saved again replaces them.
    oop->FCourts->Remove(FTournament.Courts->ItemByID(3));
    // The row is put back by hand under the old id, which the object still carries, so that the
    // save below finds it and keeps that id.
    Exec(QStringLiteral("insert into orderofplay (id, day) values (%1, 10)").arg(id));
    FModule.SaveOrderOfPlay(oop);
    EXPECT_EQ(oop->ID(), id);
    // The leftovers were court 3 at 1 and court 4 at 2. Had the save only added rows, more than
    // this one would be found.
    EXPECT_EQ(Rows(QStringLiteral("select orderofplay, court, sortorder from orderofplaycourt")),
              QStringList{QStringLiteral("%1|4|1").arg(id)});
}

TEST_F(OrderOfPlayTest, AnItemWithoutAMatchIsStoredWithNullAndLoadsWithoutOne)
{
    NewDay(10);
    TMatch* match = NewMatch(21);
    TOrderOfPlay* oop = FTournament.OrderOfPlays->Add();
    oop->FTournamentDay = FTournament.TournamentDays->ItemByID(10);
    // The order of play is saved first because the item's row stores its id, which is assigned by
    // that save.
    FModule.SaveOrderOfPlay(oop);
    TOrderOfPlayItem* item = FTournament.OrderOfPlayItems->Add();
    item->SetID(-1);
    item->SetOrderOfPlay(oop);
    item->FPlanning = 3005;
    item->SetMatch(match);
    item->FText = QStringLiteral("QF");
    item->FTime = EncodeTime(11, 0, 0, 0);
    item->FOrderOfPlayType = 1;
    item->FToFinish = true;
    FModule.SaveOrderOfPlayItem(item);
    ASSERT_GT(item->ID(), 0);
    EXPECT_EQ(Rows(QStringLiteral("select orderofplay, planning, match, freetext, orderofplaytype, tofinish "
                                  "from orderofplayitem")),
              QStringList{QStringLiteral("%1|3005|21|QF|1|True").arg(oop->ID())});
    EXPECT_EQ(Scalar(QStringLiteral("select time from orderofplayitem")).toDouble(), item->FTime);

    item->SetMatch(nullptr);
    FModule.SaveOrderOfPlayItem(item);
    EXPECT_EQ(Rows(QStringLiteral("select match from orderofplayitem")), QStringList{QStringLiteral("-")});

    FModule.LoadOrderOfPlayItems(Q);
    // The load adds to the list without clearing it, so index 0 is the item made above and index 1
    // the copy read from the file. Both have the same id, hence the access by index.
    TOrderOfPlayItem* loaded = FTournament.OrderOfPlayItems->GetItem(1);
    EXPECT_EQ(loaded->ID(), item->ID());
    EXPECT_EQ(loaded->FMatch, nullptr);
    EXPECT_EQ(loaded->FOrderOfPlay, oop);
}

// The batch writer takes a list of items and inserts or updates each by its id. The first call
// here gets two new items, the second the same two after their rows exist.
TEST_F(OrderOfPlayTest, TheItemWriterBindsEveryColumnAndTakesTheNewIds)
{
    NewDay(10);
    TMatch* match = NewMatch(21);
    TOrderOfPlay* oop = FTournament.OrderOfPlays->Add();
    // The writer needs only the id of the order of play; no row 40 is ever stored.
    oop->SetID(40);
    TOrderOfPlayItem* a = FTournament.OrderOfPlayItems->Add();
    a->SetOrderOfPlay(oop);
    a->FPlanning = 2003;
    a->SetMatch(match);
    a->FText = QStringLiteral("Not before 12");
    a->FTime = EncodeTime(12, 0, 0, 0);
    a->FOrderOfPlayType = 2;
    a->FToFinish = true;
    TOrderOfPlayItem* b = FTournament.OrderOfPlayItems->Add();
    b->SetID(-1);
    b->SetOrderOfPlay(oop);
    b->FPlanning = 1003;
    // Set explicitly because a new item starts with a time of 10:00, and the case is about zero
    // values.
    b->FTime = 0;
    TOrderOfPlayItemList list;
    list.Add(a);
    list.Add(b);

    FModule.WriteOrderOfPlayItemBatch(list);

    ASSERT_GT(a->ID(), 0);
    // Ids are handed out in list order, which the "order by id" checks below depend on.
    ASSERT_GT(b->ID(), a->ID());
    // Every column is written, the zero values as such rather than NULL.
    EXPECT_EQ(Rows(QStringLiteral("select orderofplay, planning, match, freetext, orderofplaytype, tofinish "
                                  "from orderofplayitem order by id")),
              (QStringList{"40|2003|21|Not before 12|2|True", "40|1003|-||0|False"}));
    EXPECT_EQ(Scalar(QStringLiteral("select time from orderofplayitem where id = %1").arg(a->ID())).toDouble(),
              a->FTime);

    // Stored items are updated under their id.
    b->SetMatch(match);
    b->FToFinish = true;
    a->SetMatch(nullptr);
    // The list is reversed on purpose: rows must be matched by id, not by their place in the
    // batch. Item a, now without a match, has to end with NULL there, and b with 21.
    TOrderOfPlayItemList again;
    again.Add(b);
    again.Add(a);
    FModule.WriteOrderOfPlayItemBatch(again);
    EXPECT_EQ(Rows(QStringLiteral("select id, match, tofinish from orderofplayitem order by id")),
              (QStringList{QStringLiteral("%1|-|True").arg(a->ID()), QStringLiteral("%1|21|True").arg(b->ID())}));
}

// The model saves an order of play and a mat schedule only with their day and an item only with its
// order of play; one that lost it (an item loaded without its order of play, say) stores NULL there.
TEST_F(OrderOfPlayTest, ARecordWithoutItsOwnerIsStoredWithNullThere)
{
    TOrderOfPlay* oop = FTournament.OrderOfPlays->Add();
    TOrderOfPlayItem* item = FTournament.OrderOfPlayItems->Add();
    item->FPlanning = 1001;
    TEventSchedule* schedule = FTournament.EventSchedules->Add();
    schedule->FNumCourts = 2;
    TOrderOfPlayItem* queued = FTournament.OrderOfPlayItems->Add();
    queued->FPlanning = 1002;
    TOrderOfPlayItemList list;
    list.Add(queued);
    // Each case pairs the tail of a select with a save and a way to get the id. The id is a
    // function because it is known only after the save has run; the captured objects are read at
    // that moment.
    const struct {
        const char* column;
        std::function<void()> save;
        std::function<int()> id;
    } cases[] = {
        {"day from orderofplay", [&] { FModule.SaveOrderOfPlay(oop); }, [&] { return oop->ID(); }},
        {"orderofplay from orderofplayitem", [&] { FModule.SaveOrderOfPlayItem(item); }, [&] { return item->ID(); }},
        {"day from eventschedule", [&] { FModule.SaveEventSchedule(schedule); }, [&] { return schedule->ID(); }},
        {"orderofplay from orderofplayitem", [&] { FModule.WriteOrderOfPlayItemBatch(list); },
         [&] { return queued->ID(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_NO_THROW(c.save());
        ASSERT_GT(c.id(), 0);
        // The first case becomes "select day from orderofplay where id = ..." and must give "-",
        // so a missing owner is stored as NULL and not as 0 or -1.
        EXPECT_EQ(Rows(QStringLiteral("select %1 where id = %2").arg(QLatin1String(c.column)).arg(c.id())),
                  QStringList{QStringLiteral("-")});
    }
}

} // namespace
