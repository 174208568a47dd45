// The entry tables: loading hand-written rows into the model, the row saves and deletes, and the
// writers of the commit with the column sets of the entry-list types.
#include "EntryDrawFixture.h"

#include <functional>
#include <set>

namespace {

// Checks the round trip between the entry tables of a tournament file and the model. The load
// tests insert rows with SQL, run a load step of the data module, and read the records and the
// lists that refer back to them. The save and delete tests go the other way: they build records in
// FTournament, hand them to FModule and read single columns back with Value. Both sides share one
// file and one tournament, so records that a row refers to have to exist in the model, with their
// ids, before the load that resolves them. Change counts and row counts show whether a step wrote,
// appended or edited.
class EntryTablesTest : public EntryDrawTest {
  protected:
    // Connects the tournament's entry callbacks to the row handlers of FModule, so that a delete
    // or save raised by the model reaches the entry table. Call it before the load whose side
    // effects the test wants to see. The lambdas capture this, so they must not be called after
    // the fixture is gone.
    void BindEntryDelete()
    {
        FTournament.FOnDeleteEntry = [this](TEntry* e) { FModule.DeleteEntry(e); };
        FTournament.FOnSaveEntry = [this](TEntry* e) { FModule.SaveEntry(e); };
    }
    // Adds an entry to the tournament without touching the file. Its id stays -1 until a save or a
    // batch write gives it one, unless the test sets an id by hand. A null event is allowed and is
    // used to test entries that the batch writer skips.
    TEntry* NewEntry(TEvent* event, TPlayer* p1, TPlayer* p2 = nullptr)
    {
        TEntry* e = FTournament.Entries->Add();
        e->SetEvent(event);
        e->SetPlayer1(p1);
        e->SetPlayer2(p2);
        return e;
    }
    // Every stored value of an entry set, none of them 0, empty or false.
    static void FillEntry(TEntry* e)
    {
        // The integers are all different, 1 to 16 without 10, so a value bound to the wrong
        // integer column shows up when it is read back. The booleans are all true and cannot
        // reveal such a swap among themselves. Event and players are not set here; they come from
        // NewEntry.
        e->FPartnerWanted = true;
        e->FEntryType = 2;
        e->FOnlinePartner = QStringLiteral("Pat");
        e->FWithDrawDate = 45000.5;
        e->FWithDrawReason = QStringLiteral("ill");
        e->FSignedIn = 1;
        e->FSignedInConsolation = 4;
        e->FAcceptTieBreak = 5;
        e->FSeedTieBreak = 6;
        e->FQSeedTieBreak = 7;
        e->FCSeedTieBreak = 8;
        e->FLuckyLoserTieBreak = 9;
        e->FEntered = true;
        e->FAcceptType = 3;
        e->FAcceptPosition = 11;
        e->FQVFOrder = 12;
        e->FProtectedRanking1 = true;
        e->FProtectedRanking2 = true;
        e->FProtectedRanking1D = true;
        e->FProtectedRanking2D = true;
        e->FChip = 13;
        e->FQChip = 14;
        e->FPlayUp = true;
        e->FRecentForm = 15;
        e->FValidationStatus = 16;
        e->FValidationMessage = QStringLiteral("checked");
    }
    // The columns of an entry row that hold a value.
    std::set<QString> StoredColumns(int id)
    {
        // A column counts as stored when its value is valid, so a stored 0 or false is included
        // and NULL is not. An id without a row gives an empty set.
        std::set<QString> stored;
        // Compared with an expected set, this list decides what can be noticed: a column not named
        // here could be written by mistake without failing a test. It therefore also names the two
        // validation columns, which no column set of the batch writer contains. Extend it when the
        // table gets a new column.
        for (const char* c : {"event", "player1", "player2", "entrylist", "partnerwanted", "entrytype",
                              "onlinepartner", "withdrawdate", "withdrawreason", "signedin", "signedinconsolation",
                              "accepttb", "seedtb", "qseedtb", "cseedtb", "lltb", "entered", "accepttype",
                              "acceptposition", "qvforder", "protectedranking", "protectedranking2",
                              "protectedrankingD", "protectedranking2D", "chip", "qchip", "playup", "recentform",
                              "validationstatus", "validationmessage"})
            if (Value(QStringLiteral("entry"), id, QLatin1String(c)).isValid())
                stored.insert(QLatin1String(c));
        return stored;
    }
};

TEST_F(EntryTablesTest, AnEntryRowLoadsEveryColumnAndItsReferences)
{
    // The event and both players get the ids that the rows below use, and exist before the load
    // because it looks references up in the model.
    TEvent* event = NewEvent(3, 2);
    TPlayer* anna = NewPlayer(10, QStringLiteral("Adams"));
    TPlayer* bea = NewPlayer(11, QStringLiteral("Brown"));
    // The protected ranking flags alternate 1, 0, 1, 0, so reading a neighbouring flag column by
    // mistake fails one of the four checks below. The tie-break values 5 to 9 differ for the same
    // reason.
    Exec(QStringLiteral(
        "insert into entry (id, event, player1, player2, entrylist, partnerwanted, entrytype, onlinepartner, "
        "withdrawdate, withdrawreason, signedin, signedinconsolation, accepttb, seedtb, qseedtb, cseedtb, lltb, "
        "entered, accepttype, acceptposition, qvforder, protectedranking, protectedranking2, protectedrankingD, "
        "protectedranking2D, chip, qchip, playup, recentform, validationstatus, validationmessage) values "
        "(40, 3, 10, 11, 7, 1, 2, 'Pat', 45000.5, 'ill', 1, 4, 5, 6, 7, 8, 9, 1, 3, 11, 12, 1, 0, 1, 0, 13, 14, "
        "1, 15, 16, 'checked')"));
    // Event 999 does not exist while player 10 does, which separates a missing event from a
    // missing first player; only the latter costs an entry its row.
    Exec(QStringLiteral("insert into entry (id, event, player1) values (41, 999, 10)"));
    Load(&TDM::LoadEntries);

    // This has to stop the test on failure, because items 0 and 1 are fetched without further
    // checks.
    ASSERT_EQ(FTournament.Entries->Count(), 2);
    TEntry* e = FTournament.Entries->GetItem(0);
    EXPECT_EQ(e->ID(), 40);
    EXPECT_EQ(e->FEvent, event);
    EXPECT_EQ(e->FPlayer1, anna);
    EXPECT_EQ(e->FPlayer2, bea);
    // The reference has to work in both directions: the entry points to its event and players, and
    // each of those lists the entry.
    EXPECT_TRUE(event->FEntries->Contains(e));
    EXPECT_TRUE(anna->FEntries->Contains(e));
    EXPECT_TRUE(bea->FEntries->Contains(e));
    EXPECT_TRUE(e->FPartnerWanted);
    EXPECT_EQ(e->FEntryType, 2);
    EXPECT_EQ(e->FOnlinePartner, QStringLiteral("Pat"));
    // An exact comparison works here, since 45000.5 has an exact binary representation.
    EXPECT_EQ(e->FWithDrawDate, 45000.5);
    EXPECT_EQ(e->FWithDrawReason, QStringLiteral("ill"));
    EXPECT_EQ(e->FSignedIn, 1);
    EXPECT_EQ(e->FSignedInConsolation, 4);
    EXPECT_EQ(e->FAcceptTieBreak, 5);
    EXPECT_EQ(e->FSeedTieBreak, 6);
    EXPECT_EQ(e->FQSeedTieBreak, 7);
    EXPECT_EQ(e->FCSeedTieBreak, 8);
    EXPECT_EQ(e->FLuckyLoserTieBreak, 9);
    EXPECT_TRUE(e->FEntered);
    EXPECT_EQ(e->FAcceptType, 3);
    EXPECT_EQ(e->FAcceptPosition, 11);
    EXPECT_EQ(e->FQVFOrder, 12);
    EXPECT_TRUE(e->FProtectedRanking1);
    EXPECT_FALSE(e->FProtectedRanking2);
    EXPECT_TRUE(e->FProtectedRanking1D);
    EXPECT_FALSE(e->FProtectedRanking2D);
    EXPECT_EQ(e->FChip, 13);
    EXPECT_EQ(e->FQChip, 14);
    EXPECT_TRUE(e->FPlayUp);
    EXPECT_EQ(e->FRecentForm, 15);
    EXPECT_EQ(e->FValidationStatus, 16);
    EXPECT_EQ(e->FValidationMessage, QStringLiteral("checked"));

    // An event the model does not have leaves the entry without one; the entry stays.
    TEntry* lost = FTournament.Entries->GetItem(1);
    EXPECT_EQ(lost->ID(), 41);
    EXPECT_EQ(lost->FEvent, nullptr);
    EXPECT_EQ(lost->FPlayer1, anna);
    EXPECT_EQ(lost->FPlayer2, nullptr);
}

TEST_F(EntryTablesTest, EntryRowsWithoutTheirFirstPlayerAreDeletedFromTheFile)
{
    // Bound before the load, because the rows are expected to leave the file while it runs.
    BindEntryDelete();
    NewEvent(3);
    TPlayer* anna = NewPlayer(10, QStringLiteral("Adams"));
    // The first three cases are the ways to lack a first player: NULL, zero, and an id that no
    // player has. Row 53 is the counterexample that must survive.
    const struct {
        int Id;
        const char* Player1;
    } cases[] = {{50, "NULL"}, {51, "0"}, {52, "999"}, {53, "10"}};
    // The first player is inserted as bare text so that NULL arrives as the SQL keyword and not as
    // a string. The partner is player 10 in each row, which shows that a valid partner does not
    // save an entry without a first player.
    for (const auto& c : cases)
        Exec(QStringLiteral("insert into entry (id, event, player1, player2) values (%1, 3, %2, 10)")
                 .arg(c.Id)
                 .arg(QLatin1String(c.Player1)));
    Load(&TDM::LoadEntries);

    // Only row 53 is left in the model; the loop below checks the same for the file.
    ASSERT_EQ(FTournament.Entries->Count(), 1);
    EXPECT_EQ(FTournament.Entries->GetItem(0)->ID(), 53);
    // Reading the id column tests for existence: it is valid for 53 and invalid for 50, 51 and 52,
    // whose rows are gone.
    for (const auto& c : cases)
        EXPECT_EQ(Value(QStringLiteral("entry"), c.Id, QStringLiteral("id")).isValid(), c.Id == 53)
            << "player1 " << c.Player1;
    // Adams is the partner in all four rows and also the first player of row 53. A count of 1
    // means that the dropped entries left nothing in her list and that the kept one is listed
    // once.
    EXPECT_EQ(anna->FEntries->Count(), 1);
}

// The row names player 10 twice. The load keeps the first reference and leaves the partner null,
// so the entry itself survives.
TEST_F(EntryTablesTest, APartnerEqualToTheFirstPlayerLoadsAsAnEntryOfOnePlayer)
{
    NewEvent(3, 2);
    TPlayer* anna = NewPlayer(10, QStringLiteral("Adams"));
    Exec(QStringLiteral("insert into entry (id, event, player1, player2) values (60, 3, 10, 10)"));
    Load(&TDM::LoadEntries);
    ASSERT_EQ(FTournament.Entries->Count(), 1);
    EXPECT_EQ(FTournament.Entries->GetItem(0)->FPlayer1, anna);
    EXPECT_EQ(FTournament.Entries->GetItem(0)->FPlayer2, nullptr);
    // With the duplicate partner dropped, the player lists the entry once and not twice.
    EXPECT_EQ(anna->FEntries->Count(), 1);
}

// The partner order rules are applied when a pair is made; a stored pair in another order is one the user
// switched, and loads as stored, whatever the rules say. Loading writes nothing.
TEST_F(EntryTablesTest, AStoredPairLoadsInItsStoredOrderWhateverThePartnerOrderRules)
{
    // Each pair is stored as Zed, then Amy. Applying the rules on load would swap the first case,
    // because Amy is the woman, and the last, because Amy sorts before Zed. The two middle cases
    // agree with the stored order or have no rule, and serve as controls.
    const struct {
        const char* Name;
        int WomenFirst;
        bool Alpha;
        int EventGender;
    } cases[] = {
        {"mixed, women first", 1, false, 3},
        {"mixed, men first", 2, false, 3},
        {"mixed, unchanged", 0, false, 3},
        {"doubles, alphabetical", 0, true, 1},
    };
    // With the save callback bound, a load that reordered a pair and saved it would raise the
    // change count checked below.
    BindEntryDelete();
    // Numbers the passes from 1 and keeps ids apart, because records of earlier passes stay in the
    // model. In the third pass the event is 3, the players are 30 and 31, and the entry is 73.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ++n;
        FTournament.FShowWomenFirst = c.WomenFirst;
        FTournament.FShowPartnersAlpha = c.Alpha;
        NewEvent(n, 2, c.EventGender);
        TPlayer* zed = NewPlayer(10 * n, QStringLiteral("Zed"), QString(), 1);    // a man
        TPlayer* amy = NewPlayer(10 * n + 1, QStringLiteral("Amy"), QString(), 2); // a woman
        const int id = 70 + n;
        Exec(QStringLiteral("insert into entry (id, event, player1, player2, accepttype, acceptposition, "
                            "partnerwanted) values (%1, %2, %3, %4, 2, 4, 1)")
                 .arg(id)
                 .arg(n)
                 .arg(zed->ID())
                 .arg(amy->ID()));
        // Taken after the insert, so that only writes made by the load can move the counter.
        const int64_t before = Changes();
        Load(&TDM::LoadEntries);

        // The model grows by one entry per pass, since the table holds just the row of this pass.
        // The new entry is therefore the last one, at n - 1.
        ASSERT_EQ(FTournament.Entries->Count(), n);
        TEntry* e = FTournament.Entries->GetItem(n - 1);
        EXPECT_EQ(e->FPlayer1, zed);
        EXPECT_EQ(e->FPlayer2, amy);
        EXPECT_TRUE(zed->FEntries->Contains(e));
        EXPECT_TRUE(amy->FEntries->Contains(e));
        EXPECT_EQ(e->ID(), id);
        EXPECT_EQ(e->FAcceptType, 2);
        // An equal counter proves that the load did not write the pair back, not even with the
        // same values.
        EXPECT_EQ(Changes(), before);

        // The next save keeps the order and everything else as it was.
        FModule.SaveEntry(e);
        EXPECT_EQ(Value(QStringLiteral("entry"), id, QStringLiteral("player1")).toInt(), zed->ID());
        EXPECT_EQ(Value(QStringLiteral("entry"), id, QStringLiteral("player2")).toInt(), amy->ID());
        EXPECT_EQ(Value(QStringLiteral("entry"), id, QStringLiteral("acceptposition")).toInt(), 4);
        EXPECT_TRUE(Value(QStringLiteral("entry"), id, QStringLiteral("partnerwanted")).toBool());
        // Empties the table but not the model. If the row stayed, the next load would read it a
        // second time and the count would no longer equal n.
        Exec(QStringLiteral("delete from entry"));
    }
}

TEST_F(EntryTablesTest, StageEntryRowsLoadWithTheirReferencesOrNone)
{
    TEvent* event = NewEvent(3);
    TStage* stage = NewStage(5);
    TPlayer* anna = NewPlayer(10, QStringLiteral("Adams"));
    TEntry* entry = NewEntry(event, anna);
    // The id is set by hand so that the stage entry rows can refer to 40; the entry itself has no
    // row in the file.
    entry->SetID(40);
    // Row 80 has both references. The next two rows each lack one: 81 names a stage that does not
    // exist, 82 has no entry.
    Exec(QStringLiteral("insert into stageentry (id, entry, stage, seed1, seed2, status, chip, seedtb) values "
                        "(80, 40, 5, 1, 2, 3, 4, 5)"));
    Exec(QStringLiteral("insert into stageentry (id, entry, stage) values (81, 40, 999)"));
    Exec(QStringLiteral("insert into stageentry (id, entry, stage) values (82, NULL, 5)"));
    Load(&TDM::LoadStageEntries);

    ASSERT_EQ(FTournament.StageEntries->Count(), 3);
    TStageEntry* se = FTournament.StageEntries->GetItem(0);
    EXPECT_EQ(se->ID(), 80);
    EXPECT_EQ(se->FEntry, entry);
    EXPECT_EQ(se->FStage, stage);
    EXPECT_EQ(se->FSeed1, 1);
    EXPECT_EQ(se->FSeed2, 2);
    EXPECT_EQ(se->FStatus, escQualifier);
    EXPECT_EQ(se->FChip, 4);
    EXPECT_EQ(se->FSeedTB, 5);
    // Rows 80 and 81 belong to the entry and rows 80 and 82 to the stage, so each side lists two.
    // A record without one reference is still listed by the other.
    EXPECT_EQ(entry->FStageEntries->Count(), 2);
    EXPECT_EQ(stage->FStageEntryList->Count(), 2);

    // A stage that is gone: loaded without one, kept in the file, and saved with NULL.
    TStageEntry* orphan = FTournament.StageEntries->GetItem(1);
    EXPECT_EQ(orphan->FStage, nullptr);
    EXPECT_EQ(orphan->FEntry, entry);
    FModule.SaveStageEntry(orphan);
    // The id is unchanged, so the save edited row 81 and did not append a new one.
    EXPECT_EQ(orphan->ID(), 81);
    EXPECT_FALSE(Value(QStringLiteral("stageentry"), 81, QStringLiteral("stage")).isValid());
    EXPECT_EQ(Value(QStringLiteral("stageentry"), 81, QStringLiteral("entry")).toInt(), 40);

    EXPECT_EQ(FTournament.StageEntries->GetItem(2)->FEntry, nullptr);
    EXPECT_EQ(FTournament.StageEntries->GetItem(2)->FStage, stage);
}

// The three tables share one rule: a row with unknown references is loaded and kept with null in
// their place, unlike an entry row without its first player.
TEST_F(EntryTablesTest, OnlineEntriesFormItemsAndChoicesLoadWithTheirReferencesOrNone)
{
    TEvent* event = NewEvent(3, 2);
    TPlayer* anna = NewPlayer(10, QStringLiteral("Adams"));
    Exec(QStringLiteral("insert into onlineentry (id, player, event, partner, partnermemberid) values "
                        "(90, 10, 3, 'Bea Brown', 'M-77')"));
    // Both ids are unknown to the model, so this row has to load with neither a player nor an
    // event.
    Exec(QStringLiteral("insert into onlineentry (id, player, event) values (91, 999, 998)"));
    Exec(QStringLiteral("insert into entryformitem (id, fieldname, fieldtype, displayorder, fee, mandatory) values "
                        "(20, 'T-shirt', 1, 2, 12.5, 1)"));
    Exec(QStringLiteral("insert into playerentryformitem (id, playerid, entryformitemid, quantity, textvalue) "
                        "values (30, 10, 20, 3, 'XL')"));
    Exec(QStringLiteral("insert into playerentryformitem (id, playerid, entryformitemid) values (31, 999, 998)"));
    Load(&TDM::LoadOnlineEntries);
    // The form items have to be loaded before the choices, because a choice finds its item in the
    // model by id. In the other order, row 30 would have no item to refer to.
    Load(&TDM::LoadEntryFormItems);
    Load(&TDM::LoadPlayerEntryFormItems);

    ASSERT_EQ(FTournament.OnlineEntries->Count(), 2);
    TOnlineEntry* online = FTournament.OnlineEntries->GetItem(0);
    EXPECT_EQ(online->ID(), 90);
    EXPECT_EQ(online->FPlayer, anna);
    EXPECT_EQ(online->FEvent, event);
    EXPECT_TRUE(anna->FOnlineEntries->Contains(online));
    EXPECT_TRUE(event->FOnlineEntries->Contains(online));
    EXPECT_EQ(online->FPartner, QStringLiteral("Bea Brown"));
    EXPECT_EQ(online->FPartnerMemberID, QStringLiteral("M-77"));
    EXPECT_EQ(FTournament.OnlineEntries->GetItem(1)->FPlayer, nullptr);
    EXPECT_EQ(FTournament.OnlineEntries->GetItem(1)->FEvent, nullptr);

    ASSERT_EQ(FTournament.EntryFormItems->Count(), 1);
    TEntryFormItem* item = FTournament.EntryFormItems->GetItem(0);
    EXPECT_EQ(item->ID(), 20);
    EXPECT_EQ(item->FFieldName, QStringLiteral("T-shirt"));
    EXPECT_EQ(item->FFieldType, 1);
    EXPECT_EQ(item->FDisplayOrder, 2);
    // The fee is compared as Currency, the type the model keeps, and not as the double read from
    // the file.
    EXPECT_EQ(item->FFee, Currency::FromDouble(12.5));
    EXPECT_TRUE(item->FMandatory);

    ASSERT_EQ(FTournament.PlayerEntryFormItems->Count(), 2);
    TPlayerEntryFormItem* choice = FTournament.PlayerEntryFormItems->GetItem(0);
    EXPECT_EQ(choice->ID(), 30);
    EXPECT_EQ(choice->FPlayer, anna);
    EXPECT_EQ(choice->FEntryFormItem, item);
    EXPECT_TRUE(item->PlayerEntryFormItems->Contains(choice));
    EXPECT_TRUE(anna->FPlayerEntryFormItems->Contains(choice));
    EXPECT_EQ(choice->FQuantity, 3);
    EXPECT_EQ(choice->FText, QStringLiteral("XL"));
    // The choice with two unknown references is still present, only without player and item.
    EXPECT_EQ(FTournament.PlayerEntryFormItems->GetItem(1)->FPlayer, nullptr);
    EXPECT_EQ(FTournament.PlayerEntryFormItems->GetItem(1)->FEntryFormItem, nullptr);
}

// One row save per kind: a new record is appended and takes the row's id, a changed one edits the
// same row, an unchanged one writes nothing, a reference set to none is stored as NULL.
TEST_F(EntryTablesTest, RowSavesAppendThenEditAndWriteNothingWhenUnchanged)
{
    TEvent* event = NewEvent(3);
    TStage* stage = NewStage(5);
    TPlayer* anna = NewPlayer(10, QStringLiteral("Adams"));
    // Starts with one player; the partner is added just before the loop so that the first save has
    // a player2 to store.
    TEntry* entry = NewEntry(event, anna);
    FillEntry(entry);
    TStageEntry* stageEntry = FTournament.StageEntries->Add();
    stageEntry->SetEntry(entry);
    stageEntry->SetStage(stage);
    stageEntry->FSeed1 = 2;
    TOnlineEntry* online = FTournament.OnlineEntries->Add();
    online->SetPlayer(anna);
    online->SetEvent(event);
    online->FPartner = QStringLiteral("Bea");
    TEntryFormItem* item = FTournament.EntryFormItems->Add();
    item->FFieldName = QStringLiteral("Dinner");
    item->FFee = Currency::FromDouble(7.25);
    TPlayerEntryFormItem* choice = FTournament.PlayerEntryFormItems->Add();
    choice->SetPlayer(anna);
    choice->SetEntryFormItem(item);
    choice->FQuantity = 2;

    // The order of the cases matters. The form item is saved before the choice that refers to it,
    // so it has its row id by the time the choice stores entryformitemid.
    const struct {
        const char* Table;
        TModelItem* Item;
        // Save and Change capture the local records by reference and run later in the loop, so
        // they see what has been set on the records since the table was built.
        std::function<void()> Save;
        const char* Column;     // a column the change below writes
        QVariant Stored;        // its value after the first save
        std::function<void()> Change;
        QVariant Changed;       // its value after the change
        // Null for the form item, which has no reference to clear; the two reference checks are
        // then skipped.
        const char* Reference;  // a reference column the change clears
    } cases[] = {
        {"entry", entry, [&] { FModule.SaveEntry(entry); }, "accepttype", 3,
         [&] { entry->FAcceptType = 1; entry->SetPlayer2(nullptr); entry->FValidationMessage.clear(); }, 1,
         "player2"},
        {"stageentry", stageEntry, [&] { FModule.SaveStageEntry(stageEntry); }, "seed1", 2,
         [&] { stageEntry->FSeed1 = 4; stageEntry->SetStage(nullptr); }, 4, "stage"},
        {"onlineentry", online, [&] { FModule.SaveOnlineEntry(online); }, "partner", QStringLiteral("Bea"),
         [&] { online->FPartner = QStringLiteral("Cleo"); online->SetEvent(nullptr); }, QStringLiteral("Cleo"),
         "event"},
        {"entryformitem", item, [&] { FModule.SaveEntryFormItem(item); }, "fee", 7.25,
         [&] { item->FFee = Currency::FromDouble(8); }, 8.0, nullptr},
        {"playerentryformitem", choice, [&] { FModule.SavePlayerEntryFormItem(choice); }, "quantity", 2,
         [&] { choice->FQuantity = 5; choice->SetEntryFormItem(nullptr); }, 5, "entryformitemid"},
    };
    // Must come before the loop: the first save is expected to store player2, and the change of
    // the first case then clears it.
    entry->SetPlayer2(NewPlayer(11, QStringLiteral("Brown")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Table);
        const QString table = QLatin1String(c.Table);
        const QString column = QLatin1String(c.Column);
        // Counting relative to this number makes the checks independent of rows that are already
        // in the table.
        const int rowsBefore = Count(table);
        c.Save();
        const int id = c.Item->ID();
        EXPECT_GT(id, 0);
        EXPECT_EQ(Count(table), rowsBefore + 1);
        // QVariant compares numbers by value, so the int 3 of the case matches whichever integer
        // type the database returns.
        EXPECT_EQ(Value(table, id, column), c.Stored);
        if (c.Reference) {
            EXPECT_TRUE(Value(table, id, QLatin1String(c.Reference)).isValid());
        }

        // The counter is read between the two saves, so that the append is not counted as a write
        // of the unchanged save.
        const int64_t changes = Changes();
        c.Save();
        EXPECT_EQ(Changes(), changes) << "an unchanged save writes nothing";

        c.Change();
        c.Save();
        // The same id and the same row count together show that the change was made in place.
        EXPECT_EQ(c.Item->ID(), id);
        EXPECT_EQ(Count(table), rowsBefore + 1);
        EXPECT_EQ(Value(table, id, column), c.Changed);
        if (c.Reference) {
            EXPECT_FALSE(Value(table, id, QLatin1String(c.Reference)).isValid());
        }
        // A separate check from the one above, because NULL in the row now has to count as equal
        // to no reference in the record. If it did not, each further save would write the row
        // again.
        const int64_t afterChange = Changes();
        c.Save();
        EXPECT_EQ(Changes(), afterChange) << "a cleared reference is not cleared again";
    }
    // What the entry save writes besides: the list code, the validation, the other columns.
    EXPECT_EQ(Value(QStringLiteral("entry"), entry->ID(), QStringLiteral("entrylist")).toInt(), 1);
    // The change emptied only the validation message, so the status keeps the 16 of FillEntry.
    EXPECT_EQ(Value(QStringLiteral("entry"), entry->ID(), QStringLiteral("validationstatus")).toInt(), 16);
    EXPECT_EQ(Value(QStringLiteral("entry"), entry->ID(), QStringLiteral("withdrawdate")).toDouble(), 45000.5);
    EXPECT_EQ(Value(QStringLiteral("entry"), entry->ID(), QStringLiteral("event")).toInt(), 3);
    EXPECT_TRUE(Value(QStringLiteral("entry"), entry->ID(), QStringLiteral("protectedranking2D")).toBool());
}

// The two ways to write an entry cover different columns. The row save stores the validation but
// not the entry type; the batch with the complete set stores the entry type but not the
// validation. A change to either column list has to keep this split.
TEST_F(EntryTablesTest, TheRowSaveLeavesTheEntryTypeAndTheBatchTheValidation)
{
    TEntry* entry = NewEntry(NewEvent(3), NewPlayer(10, QStringLiteral("Adams")));
    FillEntry(entry);
    FModule.SaveEntry(entry);
    EXPECT_FALSE(Value(QStringLiteral("entry"), entry->ID(), QStringLiteral("entrytype")).isValid());

    // Changed in the model only, after the row save, so that a batch that wrote the validation
    // would replace the stored 16 and "checked".
    entry->FValidationStatus = 99;
    entry->FValidationMessage = QStringLiteral("changed");
    TEntryList list;
    list.Add(entry);
    FModule.WriteEntryBatch(list, eltComplete);
    // The 2 comes from the batch, since the column was still NULL after the row save.
    EXPECT_EQ(Value(QStringLiteral("entry"), entry->ID(), QStringLiteral("entrytype")).toInt(), 2);
    EXPECT_EQ(Value(QStringLiteral("entry"), entry->ID(), QStringLiteral("validationstatus")).toInt(), 16);
    EXPECT_EQ(Value(QStringLiteral("entry"), entry->ID(), QStringLiteral("validationmessage")).toString(),
              QStringLiteral("checked"));
}

TEST_F(EntryTablesTest, DeletesRemoveTheOneRowOfTheirRecord)
{
    // Each record is a local one with nothing but an id, which shows that a delete needs no
    // references, no other values and no place in the tournament's lists.
    const struct {
        const char* Table;
        std::function<void(int id)> Delete;
    } cases[] = {
        {"entry", [&](int id) { TEntry e; e.SetID(id); FModule.DeleteEntry(&e); }},
        {"stageentry", [&](int id) { TStageEntry s; s.SetID(id); FModule.DeleteStageEntry(&s); }},
        {"onlineentry", [&](int id) { TOnlineEntry o; o.SetID(id); FModule.DeleteOnlineEntry(&o); }},
        {"entryformitem", [&](int id) { TEntryFormItem i; i.SetID(id); FModule.DeleteEntryFormItem(&i); }},
        {"playerentryformitem",
         [&](int id) { TPlayerEntryFormItem p; p.SetID(id); FModule.DeletePlayerEntryFormItem(&p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Table);
        const QString table = QLatin1String(c.Table);
        // The rows hold only an id. Row 8 is the neighbour that must survive, so a delete without
        // a proper condition would fail the counts.
        Exec(QStringLiteral("insert into %1 (id) values (7)").arg(table));
        Exec(QStringLiteral("insert into %1 (id) values (8)").arg(table));
        // A record that was not saved has the id -1, and deleting it must leave both rows alone.
        c.Delete(-1); // never stored: removes nothing
        EXPECT_EQ(Count(table), 2);
        c.Delete(7);
        EXPECT_EQ(Count(table), 1);
        EXPECT_TRUE(Value(table, 8, QStringLiteral("id")).isValid());
    }
}

TEST_F(EntryTablesTest, TheEntryWriterBindsTheColumnsOfItsListType)
{
    TEvent* event = NewEvent(3, 2);
    TPlayer* anna = NewPlayer(10, QStringLiteral("Adams"));
    TPlayer* bea = NewPlayer(11, QStringLiteral("Brown"));
    // These are the 28 of the 30 columns in StoredColumns that a complete write binds; the
    // validation status and message are the two left out.
    const std::set<QString> complete = {
        "event", "player1", "player2", "entrylist", "partnerwanted", "entrytype", "onlinepartner", "withdrawdate",
        "withdrawreason", "signedin", "signedinconsolation", "accepttb", "seedtb", "qseedtb", "cseedtb", "lltb",
        "entered", "accepttype", "acceptposition", "qvforder", "protectedranking", "protectedranking2",
        "protectedrankingD", "protectedranking2D", "chip", "qchip", "playup", "recentform"};
    // Each list type names exactly the columns it may write. The narrow ones do not include the
    // event or the players, so a row they insert lacks those references even though the entry has
    // them in the model.
    const struct {
        TEntryListType Type;
        std::set<QString> Columns;
    } cases[] = {
        {eltComplete, complete},
        {eltImport, {"event", "player1", "player2", "entrytype", "entrylist", "accepttype", "acceptposition"}},
        {eltQVFImport, {"event", "player1", "player2", "qvforder", "entrylist", "signedin", "accepttype",
                        "acceptposition", "protectedranking", "entered"}},
        {eltAcceptance, {"entrylist", "accepttype", "acceptposition"}},
        {eltStatusListType, {"entrylist"}},
        {eltSignIn, {"signedin", "signedinconsolation"}},
        {eltEvent, {"event"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Type));
        // Each type gets a new entry with both players and all values filled, so a column that is
        // NULL afterwards was left out by the writer and not empty in the record.
        TEntry* entry = NewEntry(event, anna, bea);
        FillEntry(entry);
        TEntryList list;
        list.Add(entry);
        FModule.WriteEntryBatch(list, c.Type);
        ASSERT_GT(entry->ID(), 0) << "a new entry takes the id of its row";
        // The sets have to be equal, so a column too many fails just as a missing one does.
        EXPECT_EQ(StoredColumns(entry->ID()), c.Columns);

        // An update binds the same set: the columns outside it keep what the row holds.
        Exec(QStringLiteral("update entry set onlinepartner='kept', entrylist=5, signedin=8 where id=%1")
                 .arg(entry->ID()));
        // The row now holds 8 and the record 2, so the value read back tells which side won. For
        // eltSignIn, signedin becomes 2 while entrylist stays 5 and onlinepartner stays 'kept';
        // for eltEvent all three keep the values of the row.
        entry->FSignedIn = 2;
        // The entry has its id from the first write, so the same call now updates the row instead
        // of inserting one.
        FModule.WriteEntryBatch(list, c.Type);
        EXPECT_EQ(Value(QStringLiteral("entry"), entry->ID(), QStringLiteral("onlinepartner")).toString(),
                  c.Columns.count(QStringLiteral("onlinepartner")) ? QStringLiteral("Pat") : QStringLiteral("kept"));
        EXPECT_EQ(Value(QStringLiteral("entry"), entry->ID(), QStringLiteral("entrylist")).toInt(),
                  c.Columns.count(QStringLiteral("entrylist")) ? 1 : 5);
        EXPECT_EQ(Value(QStringLiteral("entry"), entry->ID(), QStringLiteral("signedin")).toInt(),
                  c.Columns.count(QStringLiteral("signedin")) ? 2 : 8);
    }
    // The references as the complete set writes them.
    TEntry* single = NewEntry(event, anna);
    TEntryList list;
    list.Add(single);
    FModule.WriteEntryBatch(list, eltComplete);
    EXPECT_EQ(Value(QStringLiteral("entry"), single->ID(), QStringLiteral("event")).toInt(), 3);
    EXPECT_EQ(Value(QStringLiteral("entry"), single->ID(), QStringLiteral("player1")).toInt(), 10);
    // An entry without a partner stores NULL, not 0.
    EXPECT_FALSE(Value(QStringLiteral("entry"), single->ID(), QStringLiteral("player2")).isValid());
}

// An entry without an event is passed over both as an insert and as an update, and does not stop
// the entries after it in the list.
TEST_F(EntryTablesTest, TheEntryWriterSkipsEntriesWithoutAnEvent)
{
    TEvent* event = NewEvent(3);
    TPlayer* anna = NewPlayer(10, QStringLiteral("Adams"));
    // The insert side: this entry has no row and must come out still without an id.
    TEntry* homeless = NewEntry(nullptr, anna);
    TEntry* stored = NewEntry(nullptr, anna);
    // The update side: this entry has a row, and accepttype differs between the row (1) and the
    // record (3). Reading 1 afterwards shows that no update ran.
    stored->SetID(44);
    Exec(QStringLiteral("insert into entry (id, accepttype) values (44, 1)"));
    stored->FAcceptType = 3;
    TEntry* fine = NewEntry(event, anna);
    TEntryList list;
    list.Add(homeless);
    list.Add(stored);
    list.Add(fine);
    FModule.WriteEntryBatch(list, eltComplete);
    EXPECT_EQ(homeless->ID(), -1);
    EXPECT_EQ(stored->ID(), 44);
    EXPECT_EQ(Value(QStringLiteral("entry"), 44, QStringLiteral("accepttype")).toInt(), 1);
    // The valid entry comes last in the list and is still written; its new row gets an id above
    // the existing 44.
    EXPECT_GT(fine->ID(), 44);
    // Row 44, inserted by hand, and the row of the valid entry; none was added for the entry
    // without an id.
    EXPECT_EQ(Count(QStringLiteral("entry")), 2);
}

TEST_F(EntryTablesTest, TheStageEntryWriterInsertsAndUpdatesWithItsColumns)
{
    TEvent* event = NewEvent(3);
    TStage* stage = NewStage(5);
    TEntry* entry = NewEntry(event, NewPlayer(10, QStringLiteral("Adams")));
    // Set by hand so that the stage entries have an id to store; the entry is not in the entry
    // table.
    entry->SetID(40);
    TStageEntry* a = FTournament.StageEntries->Add();
    a->SetEntry(entry);
    a->SetStage(stage);
    a->FSeed1 = 1;
    a->FSeed2 = 2;
    a->FStatus = escQualifier;
    a->FSeedTB = 4;
    a->FChip = 5;
    TStageEntry* b = FTournament.StageEntries->Add();
    // Has an entry but no stage, seeds or status, to show what the writer stores for values that
    // were not set.
    b->SetEntry(entry);
    TStageEntryList list;
    list.Add(a);
    list.Add(b);
    FModule.WriteStageEntryBatch(list);
    ASSERT_GT(a->ID(), 0);
    // New rows get rising ids in the order of the list.
    EXPECT_GT(b->ID(), a->ID());
    const QString table = QStringLiteral("stageentry");
    EXPECT_EQ(Value(table, a->ID(), QStringLiteral("entry")).toInt(), 40);
    EXPECT_EQ(Value(table, a->ID(), QStringLiteral("stage")).toInt(), 5);
    EXPECT_EQ(Value(table, a->ID(), QStringLiteral("seed1")).toInt(), 1);
    EXPECT_EQ(Value(table, a->ID(), QStringLiteral("seed2")).toInt(), 2);
    // The status is stored as the number of the enumerator, 3 for escQualifier.
    EXPECT_EQ(Value(table, a->ID(), QStringLiteral("status")).toInt(), 3);
    EXPECT_EQ(Value(table, a->ID(), QStringLiteral("seedtb")).toInt(), 4);
    EXPECT_EQ(Value(table, a->ID(), QStringLiteral("chip")).toInt(), 5);
    EXPECT_FALSE(Value(table, b->ID(), QStringLiteral("stage")).isValid());
    // Every bound column is written, zeros as zeros.
    EXPECT_EQ(Value(table, b->ID(), QStringLiteral("seed1")), QVariant(0));

    // Clears a reference and changes a value in one go; the update has to write the NULL over the
    // stored 5 as well as the new chip.
    a->SetStage(nullptr);
    a->FChip = 9;
    const int id = a->ID();
    // Only the first record is written again. The count of 2 below shows that it was updated and
    // not inserted once more.
    TStageEntryList again;
    again.Add(a);
    FModule.WriteStageEntryBatch(again);
    EXPECT_EQ(a->ID(), id);
    EXPECT_EQ(Count(table), 2);
    EXPECT_FALSE(Value(table, id, QStringLiteral("stage")).isValid());
    EXPECT_EQ(Value(table, id, QStringLiteral("chip")).toInt(), 9);
}

TEST_F(EntryTablesTest, TheChoiceWriterInsertsAndUpdatesWithItsColumns)
{
    TPlayer* anna = NewPlayer(10, QStringLiteral("Adams"));
    TEntryFormItem* item = FTournament.EntryFormItems->Add();
    // The choice stores this id in entryformitemid; the item needs no row of its own for that.
    item->SetID(20);
    TPlayerEntryFormItem* a = FTournament.PlayerEntryFormItems->Add();
    a->SetPlayer(anna);
    a->SetEntryFormItem(item);
    a->FQuantity = 3;
    a->FText = QStringLiteral("XL");
    // Left without player and item, so that both reference columns have to come out as NULL.
    TPlayerEntryFormItem* b = FTournament.PlayerEntryFormItems->Add();
    TPlayerEntryFormItemList list;
    list.Add(a);
    list.Add(b);
    FModule.WritePlayerEntryFormItemBatch(list);
    ASSERT_GT(a->ID(), 0);
    EXPECT_GT(b->ID(), a->ID());
    const QString table = QStringLiteral("playerentryformitem");
    EXPECT_EQ(Value(table, a->ID(), QStringLiteral("playerid")).toInt(), 10);
    EXPECT_EQ(Value(table, a->ID(), QStringLiteral("entryformitemid")).toInt(), 20);
    EXPECT_EQ(Value(table, a->ID(), QStringLiteral("quantity")).toInt(), 3);
    EXPECT_EQ(Value(table, a->ID(), QStringLiteral("textvalue")).toString(), QStringLiteral("XL"));
    EXPECT_FALSE(Value(table, b->ID(), QStringLiteral("playerid")).isValid());
    EXPECT_FALSE(Value(table, b->ID(), QStringLiteral("entryformitemid")).isValid());
    EXPECT_EQ(Value(table, b->ID(), QStringLiteral("textvalue")), QVariant(QString()));

    // The record has its id from the first batch, so this write has to change the quantity from 3
    // to 4 in the same row and leave two rows in the table.
    a->FQuantity = 4;
    TPlayerEntryFormItemList again;
    again.Add(a);
    FModule.WritePlayerEntryFormItemBatch(again);
    EXPECT_EQ(Count(table), 2);
    EXPECT_EQ(Value(table, a->ID(), QStringLiteral("quantity")).toInt(), 4);
}

} // namespace
