// The availability bitmaps and the notes: load steps, row saves and deletes, and the availability batch.
#include "TableRowsFixture.h"

namespace {

// Checks how availability bitmaps and notes travel between the database and the tournament's
// collections, in both directions. The save tests read rows back through SQL, so that the stored
// values are compared and not the object that wrote them. A bitmap holds twelve bytes for the
// slots 0 to 95, and the low bit of each byte is its first slot. Rows whose owner is missing are
// still loaded but linked to no one, and an object's id decides whether saving it appends a row or
// edits one.
const TDateTime Day = 46207; // 2026-07-04

class AvailabilityTablesTest : public TableRowsTest {
  protected:
    void LoadAvailabilities(int objectType)
    {
        TDBQuery q(&FModule.ADOConnection1);
        FModule.LoadAvailabilities(q, objectType);
    }
    TAvailability* Loaded(int id) { return FTournament.Availabilities->ItemByID(id); }
    // A stored availability as "objecttype|objectid|day is Day|bitmap in hex".
    QString Stored(int id)
    {
        // The day is compared inside SQL and yields 1 or 0, so no date text has to be matched:
        // type 3, object 3 on that day with slot 0 set starts as "3|3|1|01".
        return Row(QStringLiteral("objecttype || '|' || objectid || '|' || (day = %1) || '|' || hex(availability)")
                       .arg(D(Day)),
                   QStringLiteral("availability"), id);
    }
};

TEST_F(AvailabilityTablesTest, EachObjectTypeLoadsItsRowsAndLinksThemToTheirObjects)
{
    const QString day = D(Day);
    // The rows are, in order, a player that exists, a player that does not (77), a null blob, a
    // blob longer than twelve bytes, and an object type the loads below never ask for.
    Exec(QStringLiteral("insert into availability (id, objecttype, objectid, day, availability) values "
                        "(1, 1, 5, %1, x'010000000000000000000080'), (2, 1, 77, %1, x'ff'), "
                        "(3, 3, 3, %1, null), (4, 4, 4, %1, x'00000000000000000000000002ffff'), "
                        "(5, 5, 1, %1, x'01')")
             .arg(day));
    // The first id of each case is the row whose object exists, which the link check in the loop
    // relies on.
    const struct {
        int objectType;
        QList<int> ids;
        TAvailabilityList* list;
    } cases[] = {{3, {3}, FCourt->FAvailability.get()},
                 {1, {1, 2}, FPlayer->FAvailability.get()},
                 {4, {4}, FEvent->FAvailability.get()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.objectType);
        // The collection keeps growing over the cases, so only the difference tells what one load
        // added.
        const int before = FTournament.Availabilities->Count();
        LoadAvailabilities(c.objectType);
        EXPECT_EQ(FTournament.Availabilities->Count() - before, c.ids.size());
        for (int id : c.ids) {
            ASSERT_NE(Loaded(id), nullptr);
            EXPECT_EQ(Loaded(id)->FObjectType, c.objectType);
            EXPECT_EQ(Loaded(id)->FDate, Day);
        }
        ASSERT_EQ(c.list->Count(), 1);
        EXPECT_EQ(c.list->GetAvailability(0), Loaded(c.ids.first()));
    }
    TAvailability* player = Loaded(1);
    EXPECT_EQ(player->FObjectID, 5);
    EXPECT_TRUE(player->AvailabilityBits.Get(0)) << "slot 0 is bit 0 of the first byte";
    EXPECT_TRUE(player->AvailabilityBits.Get(95)) << "slot 95 is bit 7 of the twelfth byte";
    EXPECT_FALSE(player->AvailabilityBits.Get(1));
    EXPECT_FALSE(player->AvailabilityBits.Get(94));
    // The deleted player's row is loaded and belongs to no one; a short blob fills what it has.
    EXPECT_EQ(Loaded(2)->AvailabilityBits.Bytes[0], 0xff);
    EXPECT_FALSE(Loaded(2)->AvailabilityBits.Get(8));
    EXPECT_TRUE(Loaded(3)->AvailabilityBits.IsEmpty()) << "a NULL blob is all available";
    EXPECT_EQ(Loaded(4)->AvailabilityBits.Bytes[11], 0) << "bytes after the twelfth are ignored";
    EXPECT_TRUE(Loaded(4)->AvailabilityBits.IsEmpty());
    EXPECT_EQ(Loaded(5), nullptr) << "a location's row stays in the file only";
    EXPECT_EQ(Count(QStringLiteral("availability")), 5);
}

TEST_F(AvailabilityTablesTest, ASaveAppendsThenEditsAndRewritesTheBitmapEveryTime)
{
    TAvailability* a = FTournament.Availabilities->Add();
    a->FObjectType = 3;
    a->FObjectID = 3;
    a->FDate = Day;
    a->AvailabilityBits.Set(0);
    a->AvailabilityBits.Set(95);
    // An id of 0 marks an availability without a row; a new note has -1 instead.
    ASSERT_EQ(a->ID(), 0);
    FModule.SaveAvailability(a);
    const int id = a->ID();
    EXPECT_GT(id, 0);
    EXPECT_EQ(Stored(id), QStringLiteral("3|3|1|010000000000000000000080"));

    const int64_t before = Changes();
    FModule.SaveAvailability(a);
    EXPECT_EQ(Changes(), before + 1) << "the blob is written on every save";

    // Only slot 95 stays set, so the first byte must fall back from 01 to 00 while the last keeps
    // 80.
    a->AvailabilityBits.Set(0, false);
    a->FDate = Day + 1;
    FModule.SaveAvailability(a);
    EXPECT_EQ(a->ID(), id);
    EXPECT_EQ(Count(QStringLiteral("availability")), 1);
    EXPECT_EQ(Row(QStringLiteral("hex(availability)"), QStringLiteral("availability"), id),
              QStringLiteral("000000000000000000000080"));

    TAvailability* never = FTournament.Availabilities->Add();
    FModule.DeleteAvailability(never);
    EXPECT_EQ(Count(QStringLiteral("availability")), 1) << "an id of 0 matches no row";
    FModule.DeleteAvailability(a);
    EXPECT_EQ(Count(QStringLiteral("availability")), 0);
}

TEST_F(AvailabilityTablesTest, TheBatchInsertsNewAndUpdatesStoredAvailabilities)
{
    TAvailability* stored = FTournament.Availabilities->Add();
    stored->FObjectType = 1;
    stored->FObjectID = 5;
    // Saved before its bitmap and date are set, so the values expected at the end can reach the
    // row only through the batch.
    FModule.SaveAvailability(stored);
    TAvailability* fresh = FTournament.Availabilities->Add();
    fresh->FObjectType = 4;
    fresh->FObjectID = 4;
    fresh->FDate = Day;
    // Slot 8 is bit 0 of the second byte (8 / 8 = 1, remainder 0), hence 0001 at the start of the
    // hex text.
    fresh->AvailabilityBits.Set(8);
    stored->AvailabilityBits.Set(95);
    stored->FDate = Day;

    TAvailabilityList list;
    // The new object goes first, so the batch has to insert and then update within one list.
    list.Add(fresh);
    list.Add(stored);
    FModule.WriteAvailabilityBatch(list);
    ASSERT_GT(fresh->ID(), stored->ID());
    EXPECT_EQ(Count(QStringLiteral("availability")), 2);
    EXPECT_EQ(Stored(fresh->ID()), QStringLiteral("4|4|1|000100000000000000000000"));
    EXPECT_EQ(Stored(stored->ID()), QStringLiteral("1|5|1|000000000000000000000080"));
}

TEST_F(AvailabilityTablesTest, NotesLoadWithTheirPlayerAndSaveNullWithoutOne)
{
    Exec(QStringLiteral("insert into notes (id, player, timestamp, duedate, checked, note) values "
                        "(1, 5, %1, %2, 1, 'Call about the doubles'), (2, 404, 0, 0, 0, 'Racket')")
             .arg(D(Day), D(Day + 2)));
    Load(&TDM::LoadNotes);
    ASSERT_EQ(FTournament.Notes->Count(), 2);
    TNote* note = FTournament.Notes->GetItem(0);
    EXPECT_EQ(note->ID(), 1);
    EXPECT_EQ(note->FPlayer, FPlayer);
    EXPECT_EQ(note->FTimeStamp, Day);
    EXPECT_EQ(note->FDueDate, Day + 2);
    EXPECT_TRUE(note->FChecked);
    EXPECT_EQ(note->FNote, QStringLiteral("Call about the doubles"));
    TNote* orphan = FTournament.Notes->GetItem(1);
    EXPECT_EQ(orphan->FPlayer, nullptr) << "the note's player was deleted";

    // The row still holds player 404 while the object holds none, so this save writes null. After
    // it row and object agree, and the saves that follow have nothing to write.
    FModule.SaveNote(orphan);
    EXPECT_EQ(Row(QStringLiteral("player is null"), QStringLiteral("notes"), 2), QStringLiteral("1"));
    ExpectWritesNothing([&] {
        FModule.SaveNote(orphan);
        FModule.SaveNote(note);
    });

    TNote* fresh = FTournament.Notes->Add();
    ASSERT_EQ(fresh->ID(), -1);
    fresh->FPlayer = FPlayer;
    fresh->FNote = QString(5000, QLatin1Char('n'));
    fresh->FChecked = true;
    FModule.SaveNote(fresh);
    EXPECT_GT(fresh->ID(), 2);
    EXPECT_EQ(
        Row(QStringLiteral("player || '|' || checked || '|' || length(note)"), QStringLiteral("notes"), fresh->ID()),
        QStringLiteral("5|1|5000"));
    // Player and check mark go back to null and 0, so the edit must store cleared values too.
    fresh->FPlayer = nullptr;
    fresh->FChecked = false;
    FModule.SaveNote(fresh);
    EXPECT_EQ(Row(QStringLiteral("(player is null) || '|' || checked"), QStringLiteral("notes"), fresh->ID()),
              QStringLiteral("1|0"));
    EXPECT_EQ(Count(QStringLiteral("notes")), 3);

    FModule.DeleteNote(fresh);
    EXPECT_EQ(Count(QStringLiteral("notes")), 2);
}

} // namespace
