// Data migrations of older tournament files, on copies of the empty tournament file whose old columns
// are filled by SQL: which migrations a file's version runs, what each converts, the play-off repair,
// and a failed run that must leave the file as it was.
#include "TableFixture.h"

#include "database/DatamodSettings.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QDateTime>

namespace {

// What a migration leaves in a file filled by FillOneOldValueEach: a query giving 1 once it has run.
struct MigrationTrace {
    const char* Name;
    const char* Ran;
};

const MigrationTrace MigrationTraces[] = {
    {"UpdateMatchTable200310", "select scorestatus = 1 from playermatch where id = 1"},
    {"UpdateEntryTable200502", "select entrytype = 3 from entry where id = 1"},
    {"UpdateEntryTable200602", "select entrylist = 8 from entry where id = 2"},
    {"UpdateEventTable200604", "select allowonlineentry <> 0 from event where id = 1"},
    {"UpdateExtraItems200805", "select count(*) > 0 from entryformitem"},
    {"UpdatePayments200904", "select count(*) > 0 from payment"},
    {"UpdateScoring200907", "select count(*) > 0 from scoringformat"},
    {"UpdateLocationCourts200911", "select count(*) > 0 from location"},
    {"UpdateOOPCourts201104", "select count(*) > 0 from orderofplaycourt"},
    {"UpdateTTVDraw201105", "select showonttv <> 0 from draw where id = 1"},
    {"UpdateEvent201402", "select tag = 1 from files where id = 1"},
    {"UpdateLeague2014182", "select count(*) > 0 from league"},
    {"UpdateDraws20191VendraQvf", "select drawgroup = 2 from draw where id = 1"},
    {"UpdatePlayerLevelID20192", "select count(*) > 0 from playerlevelentry"},
    {"UpdatePlayerRankings20192", "select count(*) > 0 from rankingentry"},
    {"UpdatePlayerRating20193", "select count(*) > 0 from playerratingentry"},
    {"UpdateStagesDB2020", "select count(*) > 0 from stage"},
    {"UpdatePlayoff201011", "select planning = 3 from playermatch where id = 1"},
};

QStringList MigrationNames(int from, int count)
{
    QStringList names;
    for (int i = from; i < from + count; ++i)
        names << QLatin1String(MigrationTraces[i].Name);
    return names;
}

std::string JoinedMigrationList(const QStringList& list)
{
    return list.join(QStringLiteral("; ")).toStdString();
}

} // namespace

class DataMigrationTest : public TableTest {
  protected:
    // The state the structure upgrade leaves: the file already carries the current version.
    void SetUp() override
    {
        TableTest::SetUp();
        WriteSettingInteger(QStringLiteral("Version"), 202501);
    }

    // One old value for every migration to convert, visible through MigrationTraces.
    void FillOneOldValueEach()
    {
        Exec(QStringLiteral("insert into event (id, name) values (1, 'Singles');"
                            "insert into draw (id, event, name, drawgroup, qualification, drawtype, drawsize) values "
                            "(1, 1, 'Main', 1, 0, 1, 8);"
                            "insert into playermatch (id, draw, event, planning, walkover) values (1, 1, 1, 90001, 1);"
                            "insert into entry (id, event, exclude, entrylist) values (1, 1, 1, 1);"
                            "insert into entry (id, event, entrytype, entrylist) values (2, 1, 2, 1);"
                            "insert into player (id, gender, payed, item1, level1, rating1, ranking35) values "
                            "(1, 1, 10, 1, 3, 1.5, 7);"
                            "insert into court (id, name) values (1, 'Centre');"
                            "insert into orderofplay (id, courts) values (1, '1');"
                            "insert into files (id, filetype) values (1, 1)"));
        WriteSettingString(QStringLiteral("Item1Name"), QStringLiteral("Shirt"));
    }
    QStringList MigrationsThatRan()
    {
        QStringList ran;
        for (const MigrationTrace& trace : MigrationTraces)
            if (Scalar(QLatin1String(trace.Ran)).toInt() == 1)
                ran << QLatin1String(trace.Name);
        return ran;
    }
    QString StoredVersion()
    {
        return Scalar(QStringLiteral("select Value from Settings where name = 'Version'")).toString();
    }
    // Every row of every table but the settings, to compare a file before and after.
    QList<QStringList> Snapshot()
    {
        QList<QStringList> rows;
        for (const QString& table : FModule.ADOConnection1.GetTableNames())
            if (!table.startsWith(QLatin1String("Settings")))
                rows += Rows(QStringLiteral("select '%1', * from %1 order by rowid").arg(table));
        return rows;
    }
    QStringList Column(const QString& sql) { return FirstColumn(sql); }
    // Each row of the query as one text, columns separated by '|' and NULL as empty.
    QStringList Joined(const QString& sql)
    {
        QStringList lines;
        for (const QStringList& row : Rows(sql, QString()))
            lines << row.join(QLatin1Char('|'));
        return lines;
    }
};

// The version read at open picks the migrations; with the version every migration after it runs, each
// under its own condition of edition, organisation and sport, and the play-off repair only below 201011.
TEST_F(DataMigrationTest, TheVersionAtOpenChoosesTheMigrations)
{
    const QStringList all = MigrationNames(0, 18);
    QStringList unconditional = all;
    for (const char* name : {"UpdateLeague2014182", "UpdateDraws20191VendraQvf", "UpdatePlayerRankings20192"})
        unconditional.removeOne(QLatin1String(name));
    struct RunOrderCase {
        const char* Name;
        int Version;
        int Edition;
        int Organization;
        int Sport;
        QStringList Ran;
    };
    const RunOrderCase cases[] = {
        {"version 0: every migration", 0, 6, KOrganizationLTA, spJudo, all},
        {"version 0 in the general edition, not LTA, not judo", 0, 0, 0, 0, unconditional},
        {"200502: from the entry list on", 200502, 6, KOrganizationLTA, spJudo, MigrationNames(2, 16)},
        {"201010: the court rows on, and the play-off repair", 201010, 6, 0, 0,
         QStringList{"UpdateOOPCourts201104", "UpdateTTVDraw201105", "UpdateEvent201402", "UpdateDraws20191VendraQvf",
                     "UpdatePlayerLevelID20192", "UpdatePlayerRating20193", "UpdateStagesDB2020",
                     "UpdatePlayoff201011"}},
        {"201011: without the play-off repair", 201011, 6, 0, 0,
         QStringList{"UpdateOOPCourts201104", "UpdateTTVDraw201105", "UpdateEvent201402", "UpdateDraws20191VendraQvf",
                     "UpdatePlayerLevelID20192", "UpdatePlayerRating20193", "UpdateStagesDB2020"}},
        {"202004: nothing left to convert", 202004, 6, KOrganizationLTA, spJudo, {}},
        {"202501: none", 202501, 6, KOrganizationLTA, spJudo, {}},
    };
    int file = 0;
    for (const RunOrderCase& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenEmptyTournament(QStringLiteral("version%1.zj").arg(++file));
        WriteSettingInteger(QStringLiteral("Version"), 202501);
        ScopedEdition edition(c.Edition);
        FTournament.FOrganization = c.Organization;
        FTournament.FSport = TSport(c.Sport);
        FTournament.FUseSeniorRanking = true;
        FillOneOldValueEach();

        FModule.UpdateDataOfVersion(c.Version);

        EXPECT_EQ(JoinedMigrationList(MigrationsThatRan()), JoinedMigrationList(c.Ran));
        EXPECT_EQ(StoredVersion(), QStringLiteral("202501"));
        EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
        // The LTA's default ranking categories went to the file, not into the model.
        EXPECT_EQ(FTournament.RankingCategories->Count(), 0);
    }
}

// The walkover and retired flags become the score status; an exclude flag becomes entry type 3, and the
// entry types of the alternates and the excluded become their list.
TEST_F(DataMigrationTest, FlagsAndTypesBecomeCodes)
{
    Exec(QStringLiteral("insert into playermatch (id, walkover, retired, scorestatus) values "
                        "(1, 1, 0, null), (2, 0, 1, null), (3, 1, 1, null), (4, 0, 0, 5), (5, null, null, null)"));
    struct EntryCase {
        int ID;
        const char* Exclude;
        const char* EntryType;
        int EntryList;
        const char* Expected; // entrytype|entrylist
    };
    const EntryCase entries[] = {
        {1, "0", "3", 1, "3|16"},     {2, "0", "2", 1, "2|8"},     {3, "0", "1", 5, "1|5"},
        {4, "null", "null", 9, "|9"}, {5, "1", "null", 1, "3|16"}, {6, "1", "2", 1, "3|16"},
    };
    for (const EntryCase& e : entries)
        Exec(QStringLiteral("insert into entry (id, exclude, entrytype, entrylist) values (%1, %2, %3, %4)")
                 .arg(e.ID)
                 .arg(QLatin1String(e.Exclude), QLatin1String(e.EntryType))
                 .arg(e.EntryList));

    FModule.UpdateMatchTable200310();
    FModule.UpdateEntryTable200502();
    FModule.UpdateEntryTable200602();

    EXPECT_EQ(Column(QStringLiteral("select scorestatus from playermatch order by id")),
              (QStringList{"1", "2", "1", "5", ""}));
    for (const EntryCase& e : entries)
        EXPECT_EQ(Joined(QStringLiteral("select entrytype, entrylist from entry where id = %1").arg(e.ID)).value(0),
                  QLatin1String(e.Expected))
            << "entry " << e.ID;
}

TEST_F(DataMigrationTest, ExtraItemsBecomeEntryFormItems)
{
    WriteSettingString(QStringLiteral("Item1Name"), QStringLiteral("Shirt"));
    WriteSettingCurrency(QStringLiteral("Item1Fee"), Currency::FromDouble(12.5));
    WriteSettingString(QStringLiteral("Item3Name"), QStringLiteral("Dinner"));
    Exec(QStringLiteral("insert into player (id, item1, item2, item3) values (7, null, 2, 0), (8, 1, 0, 4)"));

    FModule.UpdateExtraItems200805();

    EXPECT_EQ(Joined(QStringLiteral("select fieldname, fieldtype, fee from entryformitem order by id")),
              (QStringList{"Shirt|1|12.5", "Dinner|1|"}));
    EXPECT_EQ(Joined(QStringLiteral("select playerid, entryformitemid, quantity from playerentryformitem order by id")),
              (QStringList{"7|2|2", "8|1|1", "8|3|4"}));
}

TEST_F(DataMigrationTest, PaidAmountsBecomePayments)
{
    ScopedClock clock(QDateTime(QDate(2009, 3, 14), QTime(10, 30)));
    Exec(QStringLiteral("insert into player (id, payed) values (1, 25.5), (2, 0), (3, null), (4, -3)"));

    FModule.UpdatePayments200904();

    EXPECT_EQ(Joined(QStringLiteral("select player, amount, paymenttype from payment")), (QStringList{"1|25.5|1"}));
    EXPECT_DOUBLE_EQ(Scalar(QStringLiteral("select paymentdate from payment")).toDouble(), Now());
}

TEST_F(DataMigrationTest, DefaultScoringFormatOnlyWhenThereIsNone)
{
    FTournament.DefaultScore = 21;
    WriteSettingInteger(QStringLiteral("BestOf"), 5);
    FModule.UpdateScoring200907();
    EXPECT_EQ(Joined(QStringLiteral("select name, numsets, score, coalesce(settype, 0), coalesce(lastsettype, 0), "
                                    "isdefault from scoringformat")),
              (QStringList{"Standard|5|21|0|0|True"}));

    // An existing format stays as it is, and no second one comes.
    Exec(QStringLiteral("update scoringformat set name = 'Kept', numsets = 3"));
    WriteSettingInteger(QStringLiteral("AutoScoreMS"), 11);
    const QList<QStringList> before = Rows(QStringLiteral("select * from scoringformat"));
    ExpectWritesNothing([&] { FModule.UpdateScoring200907(); });
    EXPECT_EQ(Rows(QStringLiteral("select * from scoringformat")), before);
}

TEST_F(DataMigrationTest, CourtsAndTimesWithoutLocationGoToTheMainLocation)
{
    Exec(QStringLiteral("insert into court (id, location) values (1, null), (2, 0), (3, 7);"
                        "insert into tournamenttime (id, location) values (1, null), (2, 0), (3, 7)"));
    FModule.UpdateLocationCourts200911();
    EXPECT_EQ(Joined(QStringLiteral("select id, name from location")), (QStringList{"1|Main Location"}));
    EXPECT_EQ(Column(QStringLiteral("select location from court order by id")), (QStringList{"1", "1", "7"}));
    EXPECT_EQ(Column(QStringLiteral("select location from tournamenttime order by id")), (QStringList{"1", "0", "7"}));

    // With locations the first row takes them; none is added.
    OpenEmptyTournament(QStringLiteral("locations.zj"));
    Exec(QStringLiteral("insert into location (id, name) values (4, 'Hall'), (9, 'Park');"
                        "insert into court (id, location) values (1, null)"));
    FModule.UpdateLocationCourts200911();
    EXPECT_EQ(Count(QStringLiteral("location")), 2);
    EXPECT_EQ(Column(QStringLiteral("select location from court")), (QStringList{"4"}));
}

// Items count from 1 in the list whether or not they name a court; the order of play's old court rows
// are replaced, those of others stay.
TEST_F(DataMigrationTest, CourtListsBecomeCourtRows)
{
    Exec(QStringLiteral("insert into court (id, name) values (3, 'C3'), (4, 'C4'), (5, 'C5');"
                        "insert into orderofplay (id, courts) values (1, '3,9,5'), (2, '\"5\", x, 3'), (3, null),"
                        " (4, '4');"
                        "insert into orderofplaycourt (orderofplay, court, sortorder) values (1, 4, 1), (3, 4, 1),"
                        " (8, 4, 1)"));

    FModule.UpdateOOPCourts201104();

    EXPECT_EQ(Joined(QStringLiteral("select orderofplay, court, sortorder from orderofplaycourt order by "
                                    "orderofplay, sortorder")),
              (QStringList{"1|3|1", "1|5|3", "2|5|1", "2|3|3", "4|4|1", "8|4|1"}));
}

TEST_F(DataMigrationTest, DrawsOnTvAndDownloadedEventsAndFiles)
{
    Exec(QStringLiteral("insert into draw (id) values (1), (2);"
                        "insert into event (id, foreignid, tournamentid) values (1, 'K1', 0), (2, 'K2', 5),"
                        " (3, '', 0), (4, 'K4', null);"
                        "insert into files (id, filetype, tag) values (1, 1, null), (2, 2, null), (3, 1, 7)"));
    FModule.UpdateTTVDraw201105();
    EXPECT_EQ(Column(QStringLiteral("select showonttv from draw order by id")), (QStringList{"True", "True"}));

    // Without the download setting the events stay; the files are marked in any case.
    FModule.UpdateEvent201402();
    EXPECT_EQ(Column(QStringLiteral("select tournamentid from event order by id")), (QStringList{"0", "5", "0", ""}));
    EXPECT_EQ(Column(QStringLiteral("select tag from files order by id")), (QStringList{"1", "", "1"}));

    WriteSettingBool(QStringLiteral("KNLTBDownload"), true);
    FModule.UpdateEvent201402();
    EXPECT_EQ(Column(QStringLiteral("select tournamentid from event order by id")), (QStringList{"1", "5", "0", "1"}));
}

// Events of one gender and age range share a league. A gender without a league text starts the name
// from nothing; events whose gender and ages were never written share one league too.
TEST_F(DataMigrationTest, JudoEventsGetOneLeaguePerGenderAndAges)
{
    Exec(
        QStringLiteral("insert into event (id, gender, min_age, max_age) values (1, 1, 0, 18), (2, 1, 12, 18),"
                       " (3, 2, 40, 0), (4, 9, 0, 21), (5, 6, 0, 0), (6, null, null, null), (7, 0, 0, 0), (8, 7, 0, 0),"
                       " (9, 2, 40, 0);"
                       "insert into league (id, name, gender, min_age, max_age) values (50, 'Existing', 5, 0, 0);"
                       "insert into event (id, gender, min_age, max_age) values (10, 5, 0, 0)"));
    FTournament.FSport = spTennis;
    ExpectWritesNothing([&] { FModule.UpdateLeague2014182(); });

    FTournament.FSport = spJudo;
    FModule.UpdateLeague2014182();

    EXPECT_EQ(Joined(QStringLiteral("select name, eventtype, coalesce(gender, 0), coalesce(min_age, 0), "
                                    "coalesce(max_age, 0) from league where id <> 50 order by id")),
              (QStringList{"Men's -18|1|1|0|18", "Men's -18|1|1|12|18", "Women's +40|1|2|40|0", " -21|1|9|0|21",
                           "|1|6|0|0", "|1|0|0|0", "Quad|1|7|0|0"}));
    const QStringList leagueOf = Column(QStringLiteral("select l.name from event e join league l on l.id = e.league "
                                                       "order by e.id"));
    EXPECT_EQ(leagueOf, (QStringList{"Men's -18", "Men's -18", "Women's +40", " -21", "", "", "", "Quad", "Women's +40",
                                     "Existing"}));
    EXPECT_EQ(Scalar(QStringLiteral("select count(distinct league) from event where id in (6, 7)")).toInt(), 1);
}

TEST_F(DataMigrationTest, FederationEditionsRenumberDrawGroups)
{
    struct GroupCase {
        const char* Name;
        int Edition;
        int Type1; // 0: no draw in group 1
        bool Qualification;
        int Type2;          // 0: no draw in group 2
        const char* Groups; // draw groups after, in the order of the draws: two of group 1, then group 2
    };
    const GroupCase cases[] = {
        {"no group 2", 6, 1, false, 0, "2|2"},
        {"a qualifying group 2 plays first", 1, 1, false, dtQualifying, "2|2|1"},
        {"another group 2", 5, 1, false, dtRoundRobin, "3|3|2"},
        {"group 1 is a qualification", 6, 1, true, 0, "1|1"},
        {"group 1 without a type", 6, 0, false, 0, "1|1"},
        {"the general edition", 0, 1, false, 0, "1|1"},
    };
    int event = 0;
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ++event;
        Exec(QStringLiteral("insert into event (id) values (%1);"
                            "insert into draw (event, drawgroup, drawtype, qualification) values (%1, 1, %2, %3),"
                            " (%1, 1, 1, 0)")
                 .arg(event)
                 .arg(c.Type1)
                 .arg(c.Qualification ? 1 : 0));
        if (c.Type2 != 0)
            Exec(QStringLiteral("insert into draw (event, drawgroup, drawtype) values (%1, 2, %2)")
                     .arg(event)
                     .arg(c.Type2));
        ScopedEdition edition(c.Edition);
        FModule.UpdateDraws20191VendraQvf();
        EXPECT_EQ(Column(QStringLiteral("select drawgroup from draw where event = %1 order by id").arg(event))
                      .join(QLatin1Char('|')),
                  QLatin1String(c.Groups));
    }
}

// Levels and ratings of each player go into its entry of type 1: an existing one is edited, never doubled.
// Levels of 0 leave the entry's level alone; ratings are copied as they are.
TEST_F(DataMigrationTest, PlayerLevelsAndRatingsBecomeEntries)
{
    Exec(QStringLiteral("insert into playerlevel (id, leveltype, name) values (1, 0, 'A'), (2, null, 'B'), (3, 2, 'C');"
                        "insert into player (id, level1, level2, level3, rating1, rating2, rating3) values"
                        " (1, 3, 0, 5, 1.5, 0, 2.25), (2, 0, 4, 0, 0, 0, 0);"
                        "insert into playerlevelentry (playerid, leveltype, level1, level2) values (2, 2, 9, 9),"
                        " (2, 1, 7, 8);"
                        "insert into playerratingentry (playerid, ratingtype, rating1) values (2, 1, 9.5)"));

    FModule.UpdatePlayerLevelID20192();
    FModule.UpdatePlayerRating20193();

    EXPECT_EQ(Column(QStringLiteral("select leveltype from playerlevel order by id")), (QStringList{"1", "1", "2"}));
    EXPECT_EQ(Joined(QStringLiteral("select playerid, leveltype, level1, level2, level3 from playerlevelentry "
                                    "order by id")),
              (QStringList{"2|2|9|9|", "2|1|7|4|", "1|1|3||5"}));
    EXPECT_EQ(Joined(QStringLiteral("select playerid, ratingtype, coalesce(rating1, 0), coalesce(rating2, 0), "
                                    "coalesce(rating3, 0) from playerratingentry order by id")),
              (QStringList{"2|1|0|0|0", "1|1|1.5|0|2.25"}));
}

// The LTA's ranking columns go into entries of its default categories, which the run writes first. A
// column whose category another column already filled for the player adds nothing.
TEST_F(DataMigrationTest, LtaRankingsBecomeRankingEntries)
{
    ScopedEdition edition(0);
    SetOrganizationDefaults(KOrganizationLTA, spTennis);
    FTournament.FOrganization = KOrganizationLTA;
    FTournament.FUseDoublesRanking = true;
    FTournament.FUseMixedRanking = true;
    FTournament.FUseSeniorRanking = true;
    struct RankingCase {
        const char* Name;
        bool JuniorRanking;
        QStringList Entries; // category name|player|rank
    };
    const RankingCase cases[] = {
        {"with junior rankings",
         true,
         {"MS|1|5", "MD|1|6", "XD|1|7", "BS 14|1|8", "MS 35|1|9", "MS 80|1|10", "WS|3|4"}},
        {"without junior rankings the junior column ranks in the adult category",
         false,
         {"MS|1|5", "MD|1|6", "XD|1|7", "MS 35|1|9", "MS 80|1|10", "WS|3|4"}},
    };
    int file = 0;
    for (const RankingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenEmptyTournament(QStringLiteral("rankings%1.zj").arg(++file));
        FTournament.FUseJuniorRanking = c.JuniorRanking;
        Exec(QStringLiteral("insert into player (id, gender, ranking1, ranking2, ranking3, ranking14, ranking35, "
                            "ranking80) values (1, 1, 5, 6, 7, 8, 9, 10), (2, 0, 5, 0, 0, 0, 0, 0), "
                            "(3, 2, 4, 0, 0, 0, 0, 0)"));

        FModule.UpdateDataOfVersion(201901);

        EXPECT_EQ(
            JoinedMigrationList(Joined(QStringLiteral("select c.name, e.playerid, e.rank from rankingentry e join "
                                                      "rankingcategory c on c.id = e.rankingcategory order by e.id"))),
            JoinedMigrationList(c.Entries));
        EXPECT_GT(Count(QStringLiteral("rankingcategory")), 5);
        EXPECT_EQ(FTournament.RankingCategories->Count(), 0);
    }
    SetOrganizationDefaults(0, spTennis);
}

TEST_F(DataMigrationTest, PlayoffRepairShiftsOldPlayoffNumbers)
{
    struct ShiftCase {
        int Old;
        int New;
    };
    const ShiftCase shifts[] = {{90001, 3},     {92999, 3001},  {93002, 100004}, {98999, 106001}, {90000, 90000},
                                {93000, 93000}, {99000, 99000}, {1002, 1002},    {0, 0}};
    int id = 0;
    for (const ShiftCase& s : shifts) {
        ++id;
        Exec(
            QStringLiteral("insert into playermatch (id, planning, van1, van2, wn, vn) values (%1, %2, %2, %2, %2, %2)")
                .arg(id)
                .arg(s.Old));
    }
    Exec(QStringLiteral("insert into draw (id, playoff, playoffsize, consolationplayoff, consolationplayoffsize) "
                        "values (1, 1, 2, 1, 2), (2, 0, 8, 1, 2), (3, 0, 8, 0, 16)"));

    FModule.UpdatePlayoff201011();

    id = 0;
    for (const ShiftCase& s : shifts) {
        const QString n = QString::number(s.New);
        EXPECT_EQ(Joined(QStringLiteral("select planning, van1, van2, wn, vn from playermatch where id = %1").arg(++id))
                      .value(0),
                  QStringList({n, n, n, n, n}).join(QLatin1Char('|')))
            << s.Old;
    }
    EXPECT_EQ(Joined(QStringLiteral("select playoff, playoffsize, consolationplayoff, consolationplayoffsize "
                                    "from draw order by id")),
              (QStringList{"False|4|False|4", "False|8|False|4", "False|8|False|16"}));
}

// A Swiss ladder of 96 lines numbers its rows up to line 96 times 1000: in a current file the repair must
// never see them, however often the file is opened.
TEST_F(DataMigrationTest, LargeDrawsOfCurrentFilesKeepTheirNumbers)
{
    Exec(QStringLiteral("insert into draw (id, drawtype, drawsize) values (1, %1, 96)").arg(dtSwissLadder));
    TDBCommand insert(&FModule.ADOConnection1);
    insert.SetCommandText(QStringLiteral("insert into playermatch (draw, planning, van1, wn) values (1, @p, @v, @w)"));
    for (int line = 1; line <= 96; ++line)
        for (int column = 1; column <= 2; ++column) {
            ParamOf(insert, "@p").SetAsInteger(line * 1000 + column);
            ParamOf(insert, "@v").SetAsInteger(line * 1000 + column - 1);
            ParamOf(insert, "@w").SetAsInteger(((line + 1) / 2) * 1000 + column + 1);
            insert.Execute();
        }
    const QList<QStringList> numbers = Rows(QStringLiteral("select planning, van1, wn from playermatch order by id"));

    for (int open = 1; open <= 2; ++open)
        ExpectWritesNothing([&] { FModule.UpdateDataOfVersion(202501); });
    EXPECT_EQ(Rows(QStringLiteral("select planning, van1, wn from playermatch order by id")), numbers);

    // The same rows in a file from before the repair's version would be renumbered.
    FModule.UpdateDataOfVersion(201010);
    EXPECT_NE(Rows(QStringLiteral("select planning, van1, wn from playermatch order by id")), numbers);
}

// An error in a migration that stops at errors undoes every migration of the run and sets the version
// back, so that the next open converts the file again; where a migration skips failing rows, the others
// are still converted.
TEST_F(DataMigrationTest, FailedRunLeavesTheFileAsItWas)
{
    ScopedEdition edition(6);
    FTournament.FOrganization = KOrganizationLTA;
    FTournament.FSport = spJudo;
    FTournament.FUseSeniorRanking = true;
    FillOneOldValueEach();
    Exec(
        QStringLiteral("create trigger refuse_stage before insert on stage begin select raise(abort, 'refused'); end"));
    const QList<QStringList> before = Snapshot();

    EXPECT_ANY_THROW(FModule.UpdateDataOfVersion(0));

    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(StoredVersion(), QStringLiteral("0"));
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
    EXPECT_EQ(FTournament.RankingCategories->Count(), 0);

    // A refused row of a migration that skips failing rows does not stop the run.
    Exec(QStringLiteral("drop trigger refuse_stage;"
                        "create trigger refuse_entry before update of entrylist on entry when old.id = 2 "
                        "begin select raise(abort, 'refused'); end"));
    WriteSettingInteger(QStringLiteral("Version"), 202501);
    FModule.UpdateDataOfVersion(0);
    QStringList ran = MigrationNames(0, 18);
    ran.removeOne(QStringLiteral("UpdateEntryTable200602"));
    EXPECT_EQ(JoinedMigrationList(MigrationsThatRan()), JoinedMigrationList(ran));
    EXPECT_EQ(Scalar(QStringLiteral("select entrylist from entry where id = 1")).toInt(), elbExclude);
    EXPECT_EQ(StoredVersion(), QStringLiteral("202501"));
}

// A refused row stops a migration that does not skip rows, and the error reaches the caller.
TEST_F(DataMigrationTest, MigrationsWithoutRowSkippingStopAtTheFirstError)
{
    Exec(QStringLiteral("insert into court (id, location) values (1, 0), (2, 0), (3, 0);"
                        "create trigger refuse_court before update on court when old.id = 2 "
                        "begin select raise(abort, 'refused'); end"));
    EXPECT_ANY_THROW(FModule.UpdateLocationCourts200911());
    EXPECT_EQ(Column(QStringLiteral("select coalesce(location, 0) from court order by id")),
              (QStringList{"1", "0", "0"}));
}
