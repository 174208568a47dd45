// The entries import's writing: players found or created once, their details as far as the source carries
// them, payments and entries made once, seeds and accept types, partners linked by row, the gender rules, and
// a row the file refuses undoing the whole import.
#include "tests/exchange/imports/ImportFileFixture.h"

#include "exchange/imports/entries/EntryWriter.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/finance/Finance.h"
#include "model/players/Clubs.h"
#include "model/players/Players.h"
#include "tests/support/ScriptedPrompter.h"

namespace {
// Each test fills FRows with staging rows, wraps them in an input and runs ImportEntryRows against
// the fixture's tournament. It then checks the model objects, the database through Count, Scalar
// and Value, and the questions FPrompter recorded. The prompter is scripted, so a question the
// import asks is answered from Answers and kept in Messages.
class EntryWriterTest : public ImportFileTest {
  protected:
    TImportPlayer* Row(const QString& memberID, const QString& name, const QString& firstName,
                       const QString& gender = QString())
    {
        TImportPlayer* row = FRows.Add();
        row->MemberID = memberID;
        row->Name = name;
        row->FirstName = firstName;
        row->Gender = gender;
        return row;
    }
    // The qualifying flag sets FSeparateSeeding, and CheckStages then builds the stages from the
    // saved event. The seeding test relies on this: with the flag an entry of accept type Q gets a
    // stage entry in the qualifying stage, without it the entry falls back to the main draw.
    TEvent* AddEvent(const QString& name, int gender, int gameType, bool qualifying = false)
    {
        TEvent* e = FTournament.Events->Add();
        e->FName = name;
        e->FGender = gender;
        e->FEventType = gameType;
        e->FSeparateSeeding = qualifying;
        e->Save();
        e->CheckStages();
        return e;
    }
    // Gender takes the model's numbers, 1 for a man and 2 for a woman; the default 0 leaves it
    // open. The player is saved as well as added to the model, so counts taken from the database
    // include the players a test prepares here.
    TPlayer* AddPlayer(const QString& memberID, const QString& name, const QString& firstName, int gender = 0)
    {
        TPlayer* p = FTournament.Players->Add();
        p->SetMemberID(memberID);
        p->SetName(name);
        p->SetFirstName(firstName);
        p->FGender = gender;
        p->CopyToPlayersList();
        p->Save();
        return p;
    }
    // A spreadsheet whose columns are the given fields.
    TEntryImportInput SheetInput(std::initializer_list<TEntryImportField> mapped)
    {
        // A field's column is its place in the list, so {eifMemberID, eifName} gives columns 0 and
        // 1, and a field left out stays unlinked. The cells are not read from a sheet: the values
        // come from FRows, held by pointer, so rows cleared or added after this call are still the
        // ones imported.
        TEntryImportInput input;
        input.Rows = &FRows;
        int col = 0;
        for (TEntryImportField f : mapped)
            input.Columns[size_t(f)] = col++;
        return input;
    }
    // Looks at both places of an entry, so a doubles pair is found from either partner. It
    // compares pointers, so the player and event must come from the model as it stands, not from
    // before a reload.
    QList<TEntry*> EntriesOf(const TPlayer* p, const TEvent* event)
    {
        QList<TEntry*> found;
        for (TEntry* e : *FTournament.Entries)
            if (e->FEvent == event && (e->FPlayer1 == p || e->FPlayer2 == p))
                found << e;
        return found;
    }
    TImportPlayers FRows;
    ScopedPrompter FPrompter;
};
} // namespace

TEST_F(EntryWriterTest, ImportingTwiceMakesNoSecondPlayerPaymentOrEntry)
{
    // Five rows cover the ways a player is found: A1 by member id, Named Two by name because the
    // id is empty, and N1 to N3 not at all. That gives 2 updated and 3 added.
    TEvent* ms = AddEvent("MS", gdMen, gtSingles);
    AddPlayer("A1", "Known", "One", 1);
    AddPlayer("", "Named", "Two", 1);
    for (const auto& [id, name, first] : std::vector<std::tuple<QString, QString, QString>>{
             {"A1", "Known", "One"}, {"", "Named", "Two"}, {"N1", "New", "Ann"}, {"N2", "New", "Bea"},
             {"N3", "New", "Cid"}}) {
        TImportPlayer* row = Row(id, name, first, "M");
        // The event is called MS; the lower case here checks that its name is matched without
        // regard to case.
        row->Event = "ms";
        row->Paid = Currency::FromDouble(12.5);
    }
    TEntryImportInput input = SheetInput({eifMemberID, eifName, eifFirstName, eifGender, eifEvent, eifPaid});
    TEntryImportCounts counts;
    QList<int> progress;
    ASSERT_TRUE(ImportEntryRows(input, counts, [&](int index, const TEntryImportCounts&) { progress << index; }));
    EXPECT_EQ(EntryImportStatus(counts), "Status: 3 players added, 2 players updated.");
    EXPECT_EQ(progress, QList<int>({0, 1, 2, 3, 4}));
    EXPECT_EQ(Count("player"), 5);
    EXPECT_EQ(Count("payment"), 5);
    EXPECT_EQ(Count("entry"), 5);
    EXPECT_EQ(ms->FEntries->Count(), 5);

    // The counts still hold 3 and 2 from the first run, so the expected 0 and 5 also show that an
    // import starts its counts anew. All five players now exist and are matched.
    ASSERT_TRUE(ImportEntryRows(input, counts));
    EXPECT_EQ(EntryImportStatus(counts), "Status: 0 players added, 5 players updated.");
    EXPECT_EQ(Count("player"), 5);
    EXPECT_EQ(Count("payment"), 5) << "the same amount is not paid twice";
    EXPECT_EQ(Count("entry"), 5);
    EXPECT_EQ(FTournament.Players->Count(), 5);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
}

TEST_F(EntryWriterTest, SeedTextsAcceptTypesAndPositions)
{
    // Each half of a seed text is read by itself: a half that is no number gives 0 and does not
    // spoil the other, so x/2 gives 0 and 2. A text without a slash sets the first seed and clears
    // the second.
    const std::vector<std::tuple<QString, int, int>> seeds = {{"3/4", 3, 4}, {"5", 5, 0}, {"", 0, 0}, {"x/2", 0, 2}};
    TStageEntry stageEntry;
    for (const auto& [text, seed1, seed2] : seeds) {
        // Starting from 99 shows that a 0 was really written and not just left over from the case
        // before.
        stageEntry.FSeed1 = stageEntry.FSeed2 = 99;
        ApplySeedText(text, &stageEntry);
        EXPECT_EQ(stageEntry.FSeed1, seed1) << text.toStdString();
        EXPECT_EQ(stageEntry.FSeed2, seed2) << text.toStdString();
    }
    ApplySeedText("1/2", nullptr); // no stage entry: nothing happens

    TEvent* withQualifying = AddEvent("MS", gdMen, gtSingles, true);
    TEvent* mainOnly = AddEvent("MS2", gdMen, gtSingles);
    // The same accept type and seed go to an event with a qualifying stage and to one without it.
    // The ids Q-MS and Q-MS2 keep the rows two separate players.
    for (const char* event : {"MS", "MS2"}) {
        TImportPlayer* row = Row(QStringLiteral("Q-%1").arg(event), "Quinn", event, "M");
        row->Event = event;
        row->AcceptType = "Q7";
        row->Seed = "3/4";
    }
    TImportPlayer* main = Row("M1", "Main", "Max", "M");
    main->Event = "MS";
    main->AcceptType = "M";
    // The position comes from the row's own field here, as the accept type M has no digits; Q7
    // above supplies type 2 and position 7 in one text.
    main->AcceptPosition = 2;
    TEntryImportCounts counts;
    ASSERT_TRUE(ImportEntryRows(SheetInput({eifMemberID, eifName, eifFirstName, eifEvent, eifAcceptType, eifSeed}),
                                counts));

    // Entries stand in the order of the rows, so Quinn of row 0 is entry 0 of this event and Max
    // of row 2 is entry 1.
    const TEntry* q = withQualifying->FEntries->GetEntry(0);
    EXPECT_EQ(q->FAcceptType, 2);
    EXPECT_EQ(q->FAcceptPosition, 7) << "the digits of the accept type";
    EXPECT_TRUE(q->FEntered);
    ASSERT_EQ(q->FStageEntries->Count(), 1);
    EXPECT_EQ(q->FStageEntries->GetStageEntry(0)->FStage->FStageType, stQualifying);
    EXPECT_EQ(q->FStageEntries->GetStageEntry(0)->FSeed1, 3);
    EXPECT_EQ(q->FStageEntries->GetStageEntry(0)->FSeed2, 4);
    const TEntry* m = mainOnly->FEntries->GetEntry(0);
    EXPECT_EQ(m->FAcceptType, 2);
    ASSERT_EQ(m->FStageEntries->Count(), 1);
    EXPECT_EQ(m->FStageEntries->GetStageEntry(0)->FStage->FStageType, stMainDraw) << "no qualifying stage";
    const TEntry* mm = withQualifying->FEntries->GetEntry(1);
    EXPECT_EQ(mm->FAcceptType, 1);
    EXPECT_EQ(mm->FAcceptPosition, 2);
    // The two Quinn rows carry the seed 3/4 and Max carries none, so two stored stage entries show
    // that the seeds reached the database and not just the model.
    EXPECT_EQ(Scalar("select count(*) from stageentry where seed1 = 3 and seed2 = 4").toInt(), 2);
}

TEST_F(EntryWriterTest, OddRowsJoinTheirEvenPartnerInACheckedDoublesEvent)
{
    TEvent* md = AddEvent("MD", gdMen, gtDoubles);
    Row("P0", "Even", "Eric", "M");
    Row("P1", "Odd", "Oscar", "M");
    TEntryImportInput input = SheetInput({eifMemberID, eifName, eifFirstName, eifGender});
    // These rows name no event; they are entered in the events checked here, in the main draw.
    input.Events = {{md, stMainDraw, true}};
    // Partners are found by row index: 0 goes with 1, 2 with 3. The even row has no partner yet
    // when it is imported, so the entry is made or completed at the odd row.
    input.LinkPartners = true;
    TEntryImportCounts counts;
    ASSERT_TRUE(ImportEntryRows(input, counts));
    ASSERT_EQ(md->FEntries->Count(), 1);
    const TEntry* pair = md->FEntries->GetEntry(0);
    EXPECT_EQ(pair->FPlayer1, FRows.Items(1)->Player) << "row 1's player first";
    EXPECT_EQ(pair->FPlayer2, FRows.Items(0)->Player);
    EXPECT_EQ(Count("entry"), 1);

    // An unchecked row keeps its index: row 2 unchecked, so row 3 still links to row 2's even partner.
    FRows.Clear();
    Row("P2", "Third", "Tim", "M");
    Row("P3", "Fourth", "Fred", "M");
    Row("P4", "Fifth", "Finn", "M");
    Row("P5", "Sixth", "Sam", "M");
    // One flag per row, by the same index as FRows. The first run left the list empty, and both of
    // its rows were imported.
    input.Checked = {true, true, false, true};
    ASSERT_TRUE(ImportEntryRows(input, counts));
    EXPECT_EQ(FTournament.Players->ItemByMemberID("P4"), nullptr) << "the unchecked row is not imported";
    const TPlayer* sixth = FTournament.Players->ItemByMemberID("P5");
    ASSERT_NE(sixth, nullptr);
    // If unchecked rows were dropped before pairing, P5 would move to index 2 and lose its link to
    // P4. If the last imported row were taken as partner, P5 would be joined to P3 instead.
    EXPECT_TRUE(EntriesOf(sixth, md).isEmpty()) << "its even partner (row 2) was not imported";
    const TPlayer* third = FTournament.Players->ItemByMemberID("P2");
    const TPlayer* fourth = FTournament.Players->ItemByMemberID("P3");
    const QList<TEntry*> pairOfRows01 = EntriesOf(third, md);
    ASSERT_EQ(pairOfRows01.size(), 1);
    EXPECT_EQ(pairOfRows01[0]->FPlayer1, fourth);
    EXPECT_EQ(pairOfRows01[0]->FPlayer2, third) << "the pair of rows 0 and 1 is not broken up by row 3";
}

TEST_F(EntryWriterTest, GenderFollowsTheCheckedEventsAndAMismatchIsAsked)
{
    TEvent* ws = AddEvent("WS", gdWomen, gtSingles);
    TPlayer* man = AddPlayer("M1", "Man", "Adam", 1);
    // Kim has no gender in the row or the model, so it is taken from the checked events. Adam is
    // known as a man, so the F in his row does not count and he does not fit the ladies' event.
    Row("", "Nogender", "Kim");
    Row("M1", "Man", "Adam", "F");
    TEntryImportInput input = SheetInput({eifMemberID, eifName, eifFirstName, eifGender});
    input.Events = {{ws, stMainDraw, true}};
    // One answer is enough, as Kim's derived gender fits the event and raises no question.
    FPrompter->Answers = {mrNo};
    TEntryImportCounts counts;
    ASSERT_TRUE(ImportEntryRows(input, counts));
    const TPlayer* kim = FRows.Items(0)->Player;
    ASSERT_NE(kim, nullptr);
    EXPECT_EQ(kim->FGender, 2) << "only a ladies' event is checked";
    EXPECT_EQ(EntriesOf(kim, ws).size(), 1);
    EXPECT_EQ(man->FGender, 1) << "a known gender is never changed";
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0], QStringLiteral("%1 has the wrong gender for event %2.\r\nAre you sure you want "
                                                     "to create this entry?")
                                          .arg(man->FormatName(), ws->FullName()));
    EXPECT_TRUE(EntriesOf(man, ws).isEmpty()) << "No leaves him without the entry";

    // The same rows run again. Adam has no entry after the No, so the import has one to make for
    // him now; Kim is already entered.
    FPrompter->Answers = {mrYes};
    ASSERT_TRUE(ImportEntryRows(input, counts));
    EXPECT_EQ(EntriesOf(man, ws).size(), 1) << "Yes creates it";
}

TEST_F(EntryWriterTest, AMatchedPlayerKeepsWhatTheSourceDoesNotCarry)
{
    TPlayer* known = AddPlayer("A1", "Known", "Kate", 2);
    TClub* club = FTournament.Clubs->Add();
    club->FName = "TC Rot";
    club->Save();
    known->FAddress = "Main St 1";
    known->FEmail = "kate@example.org";
    known->FCity = "Town";
    known->SetClub(club);
    known->Save();

    TImportPlayer* row = Row("A1", "Known", "Kate", "F");
    row->ForeignID = "77";
    // No columns are linked in this input: for an accreditation list the Kind decides which fields
    // the source carries.
    TEntryImportInput input;
    input.Rows = &FRows;
    input.Kind = TEntrySourceKind::Accreditation;
    TEntryImportCounts counts;
    ASSERT_TRUE(ImportEntryRows(input, counts));
    EXPECT_EQ(known->FAddress, "Main St 1");
    EXPECT_EQ(known->FEmail, "kate@example.org");
    EXPECT_EQ(known->FClub, club);
    EXPECT_EQ(known->FForeignID, "77") << "the list carries the accreditation number";
    // The model could be right while the save wrote blanks, so the stored row is checked too.
    EXPECT_EQ(Value("player", known->ID(), "address").toString(), "Main St 1");
    EXPECT_EQ(Value("player", known->ID(), "club").toInt(), club->ID());

    // A sheet with a mapped but empty e-mail column clears the e-mail; its unmapped city stays.
    TEntryImportInput sheet = SheetInput({eifMemberID, eifName, eifFirstName, eifEmail});
    ASSERT_TRUE(ImportEntryRows(sheet, counts));
    EXPECT_EQ(known->FEmail, "");
    EXPECT_EQ(known->FCity, "Town");
    EXPECT_EQ(known->FClub, club);
}

TEST_F(EntryWriterTest, ARowTheFileRefusesUndoesTheWholeImportAndIsNamed)
{
    AddEvent("MS", gdMen, gtSingles);
    AddPlayer("K1", "Kept", "Karl", 1);
    // The trigger lets three rows write their player, payment and entry before it stops the
    // fourth, so there is something to roll back.
    Exec(QStringLiteral("create trigger refuse_fourth before insert on player when new.name = 'Fourth' "
                        "begin select raise(abort, 'the disk is full'); end"));
    for (const char* name : {"First", "Second", "Third", "Fourth", "Fifth"}) {
        TImportPlayer* row = Row(QLatin1String(name).left(2), name, "X", "M");
        row->Event = "MS";
        row->Paid = Currency::FromDouble(5);
    }
    // Karl, who was there before the import, must outlast the rollback.
    const int players = Count("player");
    TEntryImportCounts counts;
    EXPECT_FALSE(ImportEntryRows(SheetInput({eifMemberID, eifName, eifFirstName, eifGender, eifEvent, eifPaid}),
                                 counts));
    EXPECT_EQ(Count("player"), players);
    EXPECT_EQ(Count("entry"), 0);
    EXPECT_EQ(Count("payment"), 0);
    // Rolling back the database does not take the new players out of memory; without the reload
    // the model would still list them. Pointers to players and events from before the import must
    // not be used after this.
    EXPECT_EQ(FTournament.Players->Count(), 1) << "the model was read again from the file";
    EXPECT_EQ(FTournament.Entries->Count(), 0);
    ASSERT_FALSE(FPrompter->Messages.isEmpty());
    // Rows are counted from 1 in the message, so index 3 is named as row 4.
    EXPECT_TRUE(FPrompter->Messages.last().contains("Row 4: ")) << FPrompter->Messages.last().toStdString();
    EXPECT_TRUE(FPrompter->Messages.last().startsWith("The import could not be completed"));
    // A transaction left open would take in whatever is written next.
    EXPECT_FALSE(FModule.ADOConnection1.TransactionLevel() > 0);
}
