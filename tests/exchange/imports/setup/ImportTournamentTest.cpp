// The set-up copied from another tournament file: names already present are reported and left alone, courts
// come with their location and capacities only when both files have the same days and slots, settings are
// copied by key, and a source that is no tournament file is refused.
#include "tests/database/TableFixture.h"

#include "database/Datamod.h"
#include "exchange/imports/setup/ImportTournament.h"
#include "model/OrvaneTournament.h"
#include "platform/db/Connection.h"

#include <QFile>

namespace {

// Works with two files: FFile, opened as the tournament that receives the set-up, and FSource, a
// copy from which FImport reads. A test fills the receiving file with Exec and the source with
// InSource, then calls Load and finally Run.
class ImportTournamentTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FModule.ConnectDB();
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
        // The source starts as an empty file of the same build.
        FSource = FDir.filePath(QStringLiteral("earlier.zj"));
        // The copy is made before a test inserts anything, so rows added later with Exec stay out
        // of the source.
        ASSERT_TRUE(QFile::copy(FFile, FSource));
        // QFile::copy carries the permissions over, so a read-only original would give a source
        // that InSource cannot write to.
        QFile::setPermissions(FSource, QFile::ReadOwner | QFile::WriteOwner);
    }
    // Each statement gets its own connection, which ends with the call, so none is left open on
    // the source when the importer opens it.
    void InSource(const QString& sql)
    {
        TDBConnection c;
        c.Open(FSource, DatabasePassword());
        c.Execute(sql);
    }
    // Must come after the Exec calls of a test, because the model takes in rows when the
    // tournament is opened. A failed ASSERT leaves only this helper, not the test that called it.
    void Load() { ASSERT_EQ(FModule.OpenTournament(1), 0); }
    // Opens the source afresh on each call, then returns the importer's log lines in the order
    // they were reported. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    QStringList Run(const TSetupImportChoice& choice)
    {
        EXPECT_EQ(FImport.Open(FSource), TSetupSourceOpen::Opened);
        QStringList log;
        EXPECT_TRUE(FImport.Import(choice, [&log](const QString& line) { log << line; }));
        return log;
    }
    QString FSource;
    TTournamentSetupImport FImport;
};

TEST_F(ImportTournamentTest, AnEventOfAnExistingNameIsLoggedAndAnotherIsImportedWithItsStages)
{
    Exec("insert into event (id, name) values (1, 'Men Singles')");
    // Differs from the existing event only in letter case, so it has to count as the same name.
    InSource("insert into event (id, name, eventtype, gender, min_age, max_age) values (4, 'MEN SINGLES', 1, 1, 0, 0)");
    InSource("insert into event (id, name, eventtype, gender, min_age, max_age, separateseeding) "
             "values (5, 'Women Doubles', 2, 2, 12, 18, 0)");
    // Hangs under event 5 through parentevent, so Events() must leave it out of the list.
    InSource("insert into event (id, name, parentevent) values (6, 'Women Doubles Plate', 5)");
    Load();
    ASSERT_EQ(FImport.Open(FSource), TSetupSourceOpen::Opened);
    const QList<TSetupSourceRow> rows = FImport.Events();
    ASSERT_EQ(rows.size(), 2) << "an event under another is not offered";
    EXPECT_EQ(rows[1].Id, 5);
    EXPECT_EQ(rows[1].Texts, QStringList{QStringLiteral("Women Doubles")});

    TSetupImportChoice choice;
    choice.Events = true;
    // These are ids in the source file. The receiving tournament has its own numbering, which is
    // why the checks below find the new event by position and name.
    choice.EventIds = {4, 5};
    // The line for the skipped event shows the name as the open tournament spells it, not the
    // source's capitals.
    EXPECT_EQ(Run(choice), (QStringList{QStringLiteral("Event Men Singles already exists."),
                                        QStringLiteral("Event [Women Doubles] imported.")}));
    ASSERT_EQ(FTournament.Events->Count(), 2);
    const TEvent* e = FTournament.Events->GetItem(1);
    EXPECT_EQ(e->FName, QStringLiteral("Women Doubles"));
    EXPECT_EQ(e->FEventType, 2);
    EXPECT_EQ(e->FMinAge, 12);
    EXPECT_EQ(e->FMaxAge, 18);
    EXPECT_GT(e->FStages->Count(), 0);
    // The file is checked beside the model: the event must be stored exactly once, with as many
    // stage rows as the model holds for it.
    EXPECT_EQ(Scalar("select count(*) from event where name = 'Women Doubles'").toInt(), 1);
    EXPECT_EQ(Scalar("select count(*) from stage where event = " + QString::number(e->ID())).toInt(),
              e->FStages->Count());
}

// The source has two days of three slots; its hall has two courts and 4 courts in the first slot of each day.
struct GridCase {
    // Days and slots per day of the receiving tournament, followed by the capacity expected for
    // the hall in the first slot of each day. Zero means that the capacities were not taken over.
    int openDays;
    int openSlots;
    int expectedCourts;
};
// Adds the parameter to the ordinary fixture, so each GridCase runs with fresh files.
class ImportTournamentGridTest : public ImportTournamentTest, public testing::WithParamInterface<GridCase> {};

TEST_P(ImportTournamentGridTest, CourtsComeWithTheirLocationAndCapacitiesOnlyForTheSameDaysAndSlots)
{
    const GridCase& c = GetParam();
    {
        InSource("insert into settings (name, Value) values ('NrTimes', '3')");
        InSource("insert into location (id, name, city, address) values (7, 'Hall', 'Aarhus', 'Vej 1')");
        InSource("insert into location (id, name) values (8, 'Park')");
        InSource("insert into court (id, name, location, sortorder) values (70, 'Court A', 7, 1)");
        InSource("insert into court (id, name, location, sortorder) values (71, 'Court B', 7, 2)");
        InSource("insert into court (id, name, location, sortorder) values (80, 'Lawn', 8, 1)");
        // Days 46000 and 46001 each get one capacity row, for slot 0 at 0.375 of a day, which is
        // 09:00. Slots 1 and 2 have no row.
        for (int d = 0; d < 2; ++d) {
            InSource(QStringLiteral("insert into tournamentday (id, tournamentday) values (%1, %2)")
                         .arg(d + 1)
                         .arg(46000 + d));
            InSource(
                QStringLiteral("insert into tournamenttime (tournamentday, indexnr, tournamenttime, location, courts) "
                               "values (%1, 0, 0.375, 7, 4)")
                    .arg(46000 + d));
        }
        // Has to be written before Load, so that the tournament is opened with this number of
        // slots per day.
        WriteSettingInteger(QStringLiteral("NrTimes"), c.openSlots);
        // The receiving days start at 47000 and share no date with the source. The case of two
        // days and three slots still expects capacities, so the grids are compared by their counts
        // and not by date.
        for (int d = 0; d < c.openDays; ++d)
            Exec(QStringLiteral("insert into tournamentday (id, tournamentday) values (%1, %2)")
                     .arg(d + 1)
                     .arg(47000 + d));
        Load();
        ASSERT_EQ(FTournament.TournamentDays->Count(), c.openDays);

        TSetupImportChoice choice;
        choice.Locations = true;
        // Only the hall is chosen; the Park and its Lawn court must stay behind.
        choice.LocationIds = {7};
        EXPECT_EQ(Run(choice), QStringList{QStringLiteral("Location [Hall] imported.")});
        ASSERT_EQ(FTournament.Locations->Count(), 1);
        TLocation* hall = FTournament.Locations->GetItem(0);
        EXPECT_EQ(hall->FCity, QStringLiteral("Aarhus"));
        // The number of courts and the capacity are separate: the hall has two court rows, yet its
        // capacity in a slot can be 4.
        ASSERT_EQ(hall->FCourts->Count(), 2) << "only the hall's courts";
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from court where location = %1").arg(hall->ID())).toInt(), 2);
        for (int d = 0; d < c.openDays; ++d) {
            TTournamentDay* day = FTournament.TournamentDays->GetItem(d);
            EXPECT_EQ(day->FTournamentTimes->GetItem(0)->GetLocationCapacity(hall), c.expectedCourts);
            // Zero in all three cases: either the capacities are not copied, or the source has no
            // row for this slot.
            EXPECT_EQ(day->FTournamentTimes->GetItem(1)->GetLocationCapacity(hall), 0);
        }
        // The list of the source still offers both locations after the import, including the one
        // just taken over.
        EXPECT_EQ(FImport.Locations().size(), 2);
    }
}

// The first case matches the source in days and slots and expects its 4 courts. The second has one
// day instead of two and the third has four slots instead of three; either difference alone gives
// 0.
INSTANTIATE_TEST_SUITE_P(SameOrOtherGrid, ImportTournamentGridTest,
                         testing::Values(GridCase{2, 3, 4}, GridCase{1, 3, 0}, GridCase{2, 4, 0}));

TEST_F(ImportTournamentTest, TimesPairDaysByPositionAndSkipSlotsBeyondTheDay)
{
    InSource("insert into settings (name, Value) values ('NrTimes', '2')");
    InSource("insert into tournamentday (id, tournamentday) values (1, 46000)");
    InSource("insert into tournamenttime (tournamentday, indexnr, tournamenttime) values (46000, 0, 0.375)");
    InSource("insert into tournamenttime (tournamentday, indexnr, tournamenttime) values (46000, 1, 0.5)");
    // Index 5 lies outside the two slots per day that NrTimes sets, so this time must be dropped
    // and must not extend the day.
    InSource("insert into tournamenttime (tournamentday, indexnr, tournamenttime) values (46000, 5, 0.75)");
    // The ids run against the dates here, and neither date occurs in the source.
    Exec("insert into tournamentday (id, tournamentday) values (1, 47001)");
    Exec("insert into tournamentday (id, tournamentday) values (2, 47000)");
    Load();
    TSetupImportChoice choice;
    choice.Times = true;
    EXPECT_EQ(Run(choice), QStringList{QStringLiteral("Times imported.")});
    // The number of slots is taken over along with the times, both in the stored settings and in
    // the model's FNrOfTimesPerDay.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("NrTimes"), 0), 2);
    ASSERT_EQ(FTournament.TournamentDays->FNrOfTimesPerDay, 2);
    // The source's only day lends its times to both days of the open tournament.
    for (int d = 0; d < 2; ++d) {
        const TTournamentDay* day = FTournament.TournamentDays->GetItem(d);
        ASSERT_EQ(day->FTournamentTimes->Count(), 2);
        // 0.375 and 0.5 are fractions of a day: 09:00 and 12:00.
        EXPECT_DOUBLE_EQ(day->FTournamentTimes->GetItem(0)->FTime, 0.375);
        EXPECT_DOUBLE_EQ(day->FTournamentTimes->GetItem(1)->FTime, 0.5);
    }
}

TEST_F(ImportTournamentTest, SettingsAreCopiedByKeyAndAMissingKeyLeavesTheOpenValue)
{
    // The source has no DirectorPhone, so importing the organizer must not blank the 555.
    // LocationCity is in both files, but belongs to a part that is not chosen.
    WriteSettingString(QStringLiteral("DirectorPhone"), QStringLiteral("555"));
    WriteSettingString(QStringLiteral("LocationCity"), QStringLiteral("Odense"));
    InSource("insert into settings (name, Value) values ('director', 'Søren')");
    InSource("insert into settings (name, Value) values ('LocationCity', 'Aarhus')");
    InSource("insert into settings (name, Value) values ('FeeType', '2')");
    // The fee amount is kept in settingsfloat and FeeType in settings, so the entry fee has to be
    // gathered from both tables.
    InSource("insert into settingsfloat (name, Value) values ('Fee2', 12.5)");
    Load();
    TSetupImportChoice choice;
    choice.Organizer = true;
    choice.EntryFee = true;
    EXPECT_EQ(Run(choice), (QStringList{QStringLiteral("Organizer imported."), QStringLiteral("Entry fee imported.")}));
    EXPECT_EQ(ReadSettingString(QStringLiteral("director"), QString()), QStringLiteral("Søren"));
    EXPECT_EQ(ReadSettingString(QStringLiteral("DirectorPhone"), QString()), QStringLiteral("555"));
    EXPECT_EQ(ReadSettingString(QStringLiteral("FeeType"), QString()), QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(ReadSettingCurrency(QStringLiteral("Fee2"), Currency()).ToDouble(), 12.5);
    EXPECT_EQ(ReadSettingString(QStringLiteral("LocationCity"), QString()), QStringLiteral("Odense"))
        << "the address was not ticked";
}

TEST_F(ImportTournamentTest, ExistingNamesOfItemsFormatsAndOfficialsAreLeftAlone)
{
    // One existing row of each kind, against which the source holds a namesake in other letter
    // case and one new row.
    Exec("insert into scoringformat (id, name, numsets, settype, lastsettype, score) values (1, 'Best of 3', 3, 1, 1, "
         "21)");
    Exec("insert into entryformitem (id, fieldname, fieldtype) values (1, 'T-shirt', 1)");
    Exec("insert into official (id, lastname, firstname) values (1, 'Berg', 'Bo')");
    InSource("insert into scoringformat (id, name, numsets, settype, lastsettype, score) values (3, 'Three games', 3, "
             "1, 1, 21)");
    InSource("insert into scoringformat (id, name, numsets, settype, lastsettype, score) values (4, 'best OF 3', 1, 1, "
             "1, 11)");
    // Differs from the existing T-shirt in field type, fee and mandatory flag, so an overwrite
    // would show in the stored row.
    InSource("insert into entryformitem (id, fieldname, fieldtype, fee, mandatory) values (5, 't-shirt', 2, 3, 1)");
    InSource("insert into entryformitem (id, fieldname, fieldtype, fee, mandatory, displayorder) values (6, 'Dinner', "
             "1, 15, 1, 2)");
    // Officials have two name fields; here both match the existing Bo Berg once case is ignored.
    InSource("insert into official (id, lastname, firstname) values (8, 'BERG', 'bo')");
    InSource("insert into official (id, lastname, firstname, email) values (9, 'Lund', 'Ida', 'i@dk')");
    Load();
    TSetupImportChoice choice;
    choice.ExtraItems = choice.ScoringFormats = choice.Officials = true;
    // The ids refer to the source's rows: one known and one new for each kind.
    choice.ExtraItemIds = {5, 6};
    choice.ScoringFormatIds = {3, 4};
    choice.OfficialIds = {8, 9};
    // The log follows a fixed order of kinds: extra items, scoring formats, officials. New extra
    // items share one closing line, whereas a new format or official is reported by name.
    EXPECT_EQ(Run(choice), (QStringList{QStringLiteral("Extra item t-shirt already exists."),
                                        QStringLiteral("Extra items imported."),
                                        QStringLiteral("Scoringformat Best of 3 already exists."),
                                        QStringLiteral("Scoring format [Three games] imported."),
                                        QStringLiteral("Scoringformat best OF 3 already exists."),
                                        QStringLiteral("Official BERG, bo already exists."),
                                        QStringLiteral("Official [Lund, Ida] imported.")}));
    EXPECT_EQ(FirstColumn("select fieldname from entryformitem order by id"),
              (QStringList{QStringLiteral("T-shirt"), QStringLiteral("Dinner")}));
    // The source's t-shirt has field type 2, so a 1 here shows that the stored row kept its own
    // values.
    EXPECT_EQ(Value("entryformitem", 1, "fieldtype").toInt(), 1) << "the existing item is not overwritten";
    EXPECT_EQ(FirstColumn("select name from scoringformat order by id"),
              (QStringList{QStringLiteral("Best of 3"), QStringLiteral("Three games")}));
    EXPECT_EQ(FirstColumn("select email from official order by id"), (QStringList{QString(), QStringLiteral("i@dk")}));
}

TEST_F(ImportTournamentTest, ASourceThatIsNoTournamentFileIsRefused)
{
    Load();
    TTournamentSetupImport import;
    // No players.xls is ever created, so this answer comes from the extension and not from the
    // contents.
    EXPECT_EQ(import.Open(FDir.filePath(QStringLiteral("players.xls"))), TSetupSourceOpen::UnknownExtension);
    EXPECT_FALSE(import.Valid());
    // The upper-case extension is accepted, which takes this file past the extension check; it is
    // then refused for its contents.
    const QString junk = FDir.filePath(QStringLiteral("junk.ZJ"));
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database");
    // Closing flushes the text, so the importer meets the junk and not an empty file.
    f.close();
    EXPECT_EQ(import.Open(junk), TSetupSourceOpen::Unreadable);
    EXPECT_FALSE(import.Valid());
    // Importing without a valid source returns false; the empty log callback is not needed for
    // that.
    EXPECT_FALSE(import.Import(TSetupImportChoice{}, {}));
    // The same object can open a proper file after two refusals, so a failed Open leaves no
    // lasting state behind.
    EXPECT_EQ(import.Open(FSource), TSetupSourceOpen::Opened);
    EXPECT_TRUE(import.Valid());
    // Read after Open and before Import, so the comparison at the end covers what the import
    // itself does to the source.
    const QByteArray before = [&] {
        QFile s(FSource);
        return s.open(QIODevice::ReadOnly) ? s.readAll() : QByteArray();
    }();
    TSetupImportChoice choice;
    choice.Organizer = true;
    // An empty callback is accepted in a successful import as well; logging is optional.
    EXPECT_TRUE(import.Import(choice, {}));
    QFile s(FSource);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    EXPECT_EQ(s.readAll(), before) << "the source keeps its bytes";
}

} // namespace
