// The federation player-database import on a copy of the empty player database the build makes, opened on
// the data module's second connection: master list, officials, ranking lists and ratings from replies and
// from e-mailed files, and what a failed, refused or cancelled step leaves behind.
#include "federation/PlayerDBImport.h"

#include "database/Datamod.h"
#include "federation/FederationContractTypes.h"
#include "federation/FederationSoap.h"
#include "foundation/SimpleXML.h"
#include "platform/db/DataSet.h"
#include "platform/system/Edition.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// Keeps what the import reports in plain lists, in the order it comes, so a test can compare whole
// lists. Tests start a new case by assigning a fresh TRecordingSink to the fixture's Sink. That
// resets the object in place, and the import, which was given this same object at SetUp, goes on
// reporting to it.
struct TRecordingSink : TPlayerDBImportSink {
    // Cancelled answers true from the question after this many (-1: never).
    int CancelAfter = -1;
    // Counts questions only while CancelAfter is 0 or more, because the check in Cancelled stops
    // before the increment when it is -1.
    int Asked = 0;
    QStringList Done, Failed, Errors;
    QList<std::pair<int, int>> Progressed;
    void Progress(int position, int count) override { Progressed.append({position, count}); }
    // With CancelAfter = 1 the first question compares 0 >= 1 and is answered false, the second
    // compares 1 >= 1 and is answered true, and so are the later ones. A test picks the number to
    // let a step get under way before it is stopped.
    bool Cancelled() override { return CancelAfter >= 0 && Asked++ >= CancelAfter; }
    void TaskDone(const QString& task) override { Done << task; }
    void TaskFailed(const QString& task, const QString& message) override
    {
        // The message is joined even when it is empty, so a task that failed without a reason is
        // recorded with a bare colon and space at the end, as in "WS_ProRanking: ". The
        // expectations below rely on that form.
        Failed << task + QStringLiteral(": ") + message;
    }
    void ShowError(const QString& message) override { Errors << message; }
};

// A whole day without a time. DayText is the same day at 10:30, so a list dated DayText matches a
// setting of Day only if the import compares days and ignores the time.
const TDateTime Day = EncodeDate(2026, 6, 1);
const QString DayText = QStringLiteral("2026-06-01T10:30:00");
// Exactly a week before Day, for lists that must not match a seeding date of Day.
const QString OtherDayText = QStringLiteral("2026-05-25T00:00:00");
} // namespace

// Gives each test its own temporary folder, database copy, data module, recording sink and
// settings map, so no test sees rows or dates left by another. Tests feed Import with contracts or
// files built by the helpers, then read the outcome back from the database with Value, Count and
// Column and from Sink.
class PlayerDBImportTest : public ::testing::Test {
  protected:
    // A failed assertion here ends the set-up and skips the test body, but TearDown still runs,
    // possibly with Import unset.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        const QString file = FDir.filePath(QStringLiteral("zj.pd"));
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/zj.pd"), file));
        // QFile::copy passes the permissions of the source on to the copy. The import has to
        // write, so the copy is made writable whatever the built file allows.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        FModule.ADOConnection2.Open(file, DatabasePassword());
        // The global data module points at this fixture's own module for the length of the test.
        // TearDown has to clear it, since FModule dies with the fixture.
        DM = &FModule;
        Import = std::make_unique<TPlayerDBImport>(FModule.ADOConnection2, Sink);
        // The seeding and acceptance dates live in the Settings map instead of a real settings
        // store. A name that was not put there reads as 0, which the tests use for "no date set".
        Import->ReadFloatSetting = [this](const QString& name) { return Settings.value(name); };
        Import->WriteFloatSetting = [this](const QString& name, double value) { Settings[name] = value; };
    }
    // The order matters: the import was built on the connection and goes first, then the global
    // pointer is cleared, and only then is the connection closed, which also frees the database
    // file before the folder is removed.
    void TearDown() override
    {
        Import.reset();
        DM = nullptr;
        FModule.ADOConnection2.Close();
    }
    TDBConnection& Db() { return FModule.ADOConnection2; }
    void Execute(const QString& sql) { Db().Execute(sql); }
    // A statement the layer's dialect does not speak (a trigger), straight to SQLite.
    void ExecuteRaw(const char* sql)
    {
        // A failed ASSERT leaves only this helper, not the test that called it. The test is still
        // marked as failed, but it runs on.
        ASSERT_EQ(sqlite3_exec(Db().Handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // The database refuses the row with this id, as a full disk would in the middle of a step.
    void RefuseRow(const char* table, const char* column, const char* value)
    {
        // The trigger takes its name from the table, so RefuseRow("players", ...) makes
        // refuse_players. A test must drop it by that name before it refuses a row in the same
        // table again. The abort text becomes the database error that the failure messages are
        // compared with. The arguments go into the SQL as they stand, so the value must contain no
        // quote.
        const QByteArray sql = QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON %1 WHEN NEW.%2 = '%3' BEGIN "
                                              "SELECT RAISE(ABORT, 'database or disk is full'); END")
                                   .arg(QLatin1String(table), QLatin1String(column), QLatin1String(value))
                                   .toUtf8();
        ExecuteRaw(sql.constData());
    }
    // Gives the first column of the first row. A query without rows gives the text "<no row>"
    // rather than an empty variant, so an expectation of null fails when the row itself is missing
    // instead of passing by accident.
    QVariant Value(const QString& sql)
    {
        TDBQuery q(&Db());
        q.SetSQL(sql);
        q.Open();
        if (q.IsEmpty())
            return QVariant(QStringLiteral("<no row>"));
        q.First();
        return q.Fields(0).Value();
    }
    // The argument is everything after "from", so it can carry a where clause, as in "players
    // where ranking1 > 0".
    int Count(const QString& sql) { return Value(QStringLiteral("select count(*) from ") + sql).toInt(); }
    // Collects the first column of the whole result as text, in the order of the query. Queries
    // that can give more than one row need an "order by" to compare reliably; tests that want
    // several fields join them with || in the SQL.
    QStringList Column(const QString& sql)
    {
        QStringList out;
        TDBQuery q(&Db());
        q.SetSQL(sql);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            out << q.Fields(0).AsString();
        return out;
    }
    // Writing to a name already used replaces that file. The file is closed when f goes out of
    // scope at the return, so the text is on disk before the caller hands the path to the import.
    // EXPECT is used because ASSERT cannot return from a function with a result.
    QString WriteFile(const char* name, const QString& text)
    {
        const QString path = FDir.filePath(QLatin1String(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        return path;
    }

    // An empty member or family leaves the field out of the contract altogether, which is how the
    // tests build players without an id or a name. The reference points into the reply, so further
    // fields can be set on it while the reply lives.
    static TContract& AddPlayStatus(TContract& reply, const QString& member, const QString& family, int gender)
    {
        TContract& p = reply.AddItem("Players");
        if (!member.isEmpty())
            p.SetString("MembershipId", member);
        if (!family.isEmpty())
            p.SetString("FamilyName", family);
        p.SetInt("GenderId", gender);
        return p;
    }
    // Adds one ranking list with its players to the package. Points follow from the rank as rank *
    // 10.5, so rank 2 is sent as "21" and rank 9 as "94.5"; the seniors' test expects those
    // numbers. A rank of 0 is sent like the others.
    static TContract& AddRanking(TContract& package, int age, int body, int playerType, int category,
                                 const QString& date, std::initializer_list<std::pair<const char*, int>> ranks)
    {
        TContract& list = package.AddItem("WorldRankings");
        list.SetInt("AgeCategoryId", age);
        list.SetInt("TennisBodyId", body);
        list.SetInt("PlayerTypeId", playerType);
        list.SetInt("RankCategoryId", category);
        list.SetDateTime("RankDate", TXSDateTime{date});
        for (const auto& [id, rank] : ranks) {
            TContract& p = list.AddItem("WorldRankingPlayers");
            p.SetString("PlayerId", QLatin1String(id));
            p.SetInt("Rank", rank);
            p.SetDecimal("TotalPoints", TXSDecimal{QString::number(rank * 10.5)});
        }
        return list;
    }
    // Ratings are given as text, so a test decides the exact decimal that is sent, including "0".
    static void AddRatings(TContract& package, int playerType,
                           std::initializer_list<std::pair<const char*, const char*>> ratings)
    {
        TContract& list = package.AddItem("WorldRatings");
        list.SetInt("PlayerTypeId", playerType);
        for (const auto& [id, rating] : ratings) {
            TContract& p = list.AddItem("WorldRatingPlayers");
            p.SetString("PlayerId", QLatin1String(id));
            p.SetDecimal("Rating", TXSDecimal{QLatin1String(rating)});
        }
    }
    // Two players of gender 1 and one of gender 2. Ranking lists refer to players by playerid
    // ('QB1'), while the tests look the result up by memberid ('B1'), so a rank that arrives shows
    // that the match by playerid worked.
    void AddMembers()
    {
        Execute(QStringLiteral("insert into players (memberid, playerid, name, gender) values ('B1', 'QB1', 'Boy', 1), "
                               "('G1', 'QG1', 'Girl', 2), ('B2', 'QB2', 'Other', 1)"));
    }

    // Members are destroyed in reverse order: the import before the sink, settings and module it
    // works with, and the folder last, after the module that had its database open.
    QTemporaryDir FDir;
    TDM FModule;
    TRecordingSink Sink;
    QMap<QString, double> Settings;
    std::unique_ptr<TPlayerDBImport> Import;
};

// ==== Helpers of the e-mailed files ====

TEST(PlayerDBImportHelpers, PhoneNumbersKeepTheirDigitsBracketsSignsAndHyphens)
{
    // Letters, spaces and dots go, and what remains is run together. The digits of an extension
    // therefore end up directly behind the number: "+31 6 1234 5678 ext. 1234" becomes
    // "+316123456781234".
    const struct {
        const char* In;
        const char* Out;
    } cases[] = {
        {"+31 6 1234 5678 ext. 1234", "+316123456781234"}, {"(020) 123-4567", "(020)123-4567"}, {"x1", "1"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CleanPhoneNumber(QLatin1String(c.In)), QLatin1String(c.Out)) << c.In;
}

// Zero stands for "no date" and "no number" alike. It is the answer for a missing element, for
// text that is neither, for month 00 and for a day that does not exist, such as 30 February. A
// time behind the date is dropped, a decimal comma reads like a point, and blanks around a number
// are ignored.
TEST(PlayerDBImportHelpers, DatesAndNumbersOfElementsReadTheirTextOrGiveZero)
{
    TSimpleXML xml;
    xml.LoadFromString(QStringLiteral(
        "<?xml version=\"1.0\"?><p><a>2024-02-29</a><b>2024-00-10</b><c>no date</c><d>2023-02-30T00:00:00</d>"
        "<e>1999-12-31T23:59:59</e><f>12.5</f><g>12,25</g><h>abc</h><i> 7 </i></p>"));
    const TXMLNode* p = xml.Document()->Nodes().Items(0);
    const struct {
        const char* Child;
        TDateTime Date;
    } dates[] = {{"a", EncodeDate(2024, 2, 29)},  {"b", 0},      {"c", 0}, {"d", 0},
                 {"e", EncodeDate(1999, 12, 31)}, {"missing", 0}};
    for (const auto& c : dates)
        EXPECT_EQ(XMLNodeDate(p, QLatin1String(c.Child)), c.Date) << c.Child;
    const struct {
        const char* Child;
        double Value;
    } numbers[] = {{"f", 12.5}, {"g", 12.25}, {"h", 0}, {"i", 7}, {"missing", 0}};
    for (const auto& c : numbers)
        EXPECT_DOUBLE_EQ(XMLNodeFloat(p, QLatin1String(c.Child)), c.Value) << c.Child;
    // A missing parent node is allowed too and gives 0, so a caller need not check the node first.
    EXPECT_EQ(XMLNodeDate(nullptr, QStringLiteral("a")), 0);
}

// The order of the nine names is the contract here: the position in the array is the kind number.
// The two calls after the loop check the numbers just outside the range, 9 and -1, which give an
// empty name instead of a column.
TEST(PlayerDBImportHelpers, RankingKindsNameTheirColumnsAndNoOther)
{
    const char* const columns[] = {"qvf18ranking",     "proranking1",        "proranking2",
                                   "acceptproranking", "qvf18acceptranking", "ranking1",
                                   "ranking2",         "acceptranking",      "acceptrankingD"};
    for (int kind = 0; kind < 9; ++kind)
        EXPECT_EQ(RankingKindColumn(kind), QLatin1String(columns[kind]));
    EXPECT_TRUE(RankingKindColumn(9).isEmpty());
    EXPECT_TRUE(RankingKindColumn(-1).isEmpty());
}

// ==== The master list ====

TEST_F(PlayerDBImportTest, TheServicesPlayStatusesAndThePlayerListFileFillTheMasterList)
{
    // Four players are sent and two must arrive. M1 has nearly all fields, M4 has amounts but no
    // birth date, one has no membership id and M3 has no family name; the service path leaves the
    // last two out.
    auto reply = MakeContract(PlayerPlayStatusesDataContractType());
    TContract& jan = AddPlayStatus(*reply, QStringLiteral("M1"), QStringLiteral("Jansen"), 1);
    jan.SetString("PublicPlayerId", QStringLiteral("Q1"));
    jan.SetString("GivenName", QStringLiteral("Jan"));
    jan.SetString("NationalityCountryCode", QStringLiteral("NL"));
    jan.SetDateTime("BirthDate", TXSDateTime{QStringLiteral("1990-05-01T00:00:00")});
    jan.SetString("LandlineTelephoneNumber", QStringLiteral("+31 6 1234 5678 ext. 1234"));
    jan.SetString("MobileTelephoneNumber", QStringLiteral("+31 (20) 123-4567"));
    jan.SetDecimal("MembershipFeesOutstanding", TXSDecimal{QStringLiteral("100")});
    jan.SetBoolean("MembershipRegistrationCompletedFlag", true);
    jan.SetBoolean("SuspendedFlag", true);
    jan.SetInt("SinglesWildCardAllowance", 2);
    TContract& anna = AddPlayStatus(*reply, QStringLiteral("M4"), QStringLiteral("de Vries"), 2);
    anna.SetDecimal("MembershipFeesOutstanding", TXSDecimal{QStringLiteral("10")});
    anna.SetDecimal("PreviousYearsFinesOutstanding", TXSDecimal{QStringLiteral("5.5")});
    anna.SetDecimal("CurrentYearFinesOutstanding", TXSDecimal{QStringLiteral("2")});
    anna.SetDecimal("MinimumPaymentRequired", TXSDecimal{QStringLiteral("99")});
    AddPlayStatus(*reply, QString(), QStringLiteral("Nobody"), 1);
    AddPlayStatus(*reply, QStringLiteral("M3"), QString(), 1);
    // OLD has gender 1 and is replaced by a juniors' import. OTHER has gender 0, belongs to
    // neither gender that is replaced, and must still be there after both imports.
    Execute(QStringLiteral("insert into players (memberid, name, gender) values ('OLD', 'Old', 1), ('OTHER', 'O', 0)"));

    ASSERT_TRUE(Import->ImportMasterList(fktJuniors, *reply));
    EXPECT_EQ(Sink.Failed, QStringList());
    EXPECT_EQ(Column(QStringLiteral("select memberid from players order by memberid")),
              (QStringList{QStringLiteral("M1"), QStringLiteral("M4"), QStringLiteral("OTHER")}));
    // The landline number is cleaned like CleanPhoneNumber does it, while the mobile number is
    // stored exactly as it was sent, with its blanks and brackets.
    EXPECT_EQ(Value(QStringLiteral("select phonehome from players where memberid = 'M1'")).toString(),
              QStringLiteral("+316123456781234"));
    EXPECT_EQ(Value(QStringLiteral("select mobile from players where memberid = 'M1'")).toString(),
              QStringLiteral("+31 (20) 123-4567"));
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select totalamountdue from players where memberid = 'M1'")).toDouble(), 100);
    // The reply had no fines for M1, so the service path stores null for them, yet the total is
    // still the 100 of the fees. The file path below stores 0 instead.
    EXPECT_TRUE(Value(QStringLiteral("select historicfines from players where memberid = 'M1'")).isNull());
    EXPECT_TRUE(Value(QStringLiteral("select currentyearfines from players where memberid = 'M1'")).isNull());
    EXPECT_TRUE(Value(QStringLiteral("select dob from players where memberid = 'M4'")).isNull());
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select dob from players where memberid = 'M1'")).toDouble(),
                     EncodeDate(1990, 5, 1));
    // The total is the sum of the three outstanding amounts, 10 + 5.5 + 2 = 17.5. The minimum
    // payment of 99 has its own column and does not enter the sum.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select totalamountdue from players where memberid = 'M4'")).toDouble(),
                     17.5);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select minimumpayment from players where memberid = 'M4'")).toDouble(), 99);
    // In SQL, joining with a null gives null, so one column left unfilled would spoil the whole
    // text and fail the comparison. The column qvfidobtained is 1 although the reply sets no field
    // of that name, so the import fills it in itself.
    EXPECT_EQ(
        Value(QStringLiteral("select playerid || '/' || country || '/' || firstname || '/' || suspended || '/' || "
                             "membershipcompleted || '/' || qvfidobtained || '/' || wcusageallowancesingles "
                             "from players where memberid = 'M1'"))
            .toString(),
        QStringLiteral("Q1/NL/Jan/1/1/1/2"));

    // The e-mailed twin of the same players: the family name may be empty, absent amounts are 0 and the
    // wild-card limits per draw come along.
    const QString file = WriteFile("PlayerList.xml", QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<PlayerList><Players>
<PlayerPlayStatusDataContractV1><MembershipId>M1</MembershipId><PublicPlayerId>Q1</PublicPlayerId>
<FamilyName>Jansen</FamilyName><GivenName>Jan</GivenName><GenderId>1</GenderId><BirthDate>1990-05-01</BirthDate>
<LandlineTelephoneNumber>+31 6 1234 5678 ext. 1234</LandlineTelephoneNumber>
<MobileTelephoneNumber>+31 (20) 123-4567</MobileTelephoneNumber><MembershipFeesOutstanding>100</MembershipFeesOutstanding>
<MembershipRegistrationCompletedFlag>True</MembershipRegistrationCompletedFlag><SinglesMainDrawWildCardAllowance>3</SinglesMainDrawWildCardAllowance>
</PlayerPlayStatusDataContractV1>
<PlayerPlayStatusDataContractV1><FamilyName>Nobody</FamilyName><GenderId>1</GenderId></PlayerPlayStatusDataContractV1>
<PlayerPlayStatusDataContractV1><MembershipId>M3</MembershipId><GenderId>1</GenderId>
<PreviousYearsFinesOutstanding>1,5</PreviousYearsFinesOutstanding></PlayerPlayStatusDataContractV1>
</Players></PlayerList>)"));
    ASSERT_TRUE(Import->ImportMasterListXML(fktJuniors, file));
    // M4 came from the service and is gone, because the file replaces the list as well. M3 is
    // accepted without a family name here, whereas the service path dropped it; a player without a
    // membership id is left out on both paths.
    EXPECT_EQ(Column(QStringLiteral("select memberid from players order by memberid")),
              (QStringList{QStringLiteral("M1"), QStringLiteral("M3"), QStringLiteral("OTHER")}));
    EXPECT_EQ(Value(QStringLiteral("select phonehome from players where memberid = 'M1'")).toString(),
              QStringLiteral("+316123456781234"));
    EXPECT_EQ(Value(QStringLiteral("select mobile from players where memberid = 'M1'")).toString(),
              QStringLiteral("+31 (20) 123-4567"));
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select totalamountdue from players where memberid = 'M1'")).toDouble(), 100);
    const QVariant fines = Value(QStringLiteral("select historicfines from players where memberid = 'M1'"));
    EXPECT_FALSE(fines.isNull());
    EXPECT_DOUBLE_EQ(fines.toDouble(), 0);
    // The file writes this amount as "1,5". It is the only amount of M3, so the total shows that
    // the decimal comma was understood and that absent amounts count as 0.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select totalamountdue from players where memberid = 'M3'")).toDouble(), 1.5);
    EXPECT_EQ(Value(QStringLiteral("select wcsinglesmain from players where memberid = 'M1'")).toInt(), 3);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select dob from players where memberid = 'M1'")).toDouble(),
                     EncodeDate(1990, 5, 1));
    EXPECT_EQ(Value(QStringLiteral("select membershipcompleted from players where memberid = 'M1'")).toInt(), 1);
}

// Feeds each key type an empty list and looks at which of two earlier players, one per gender,
// survives. An empty list still clears the genders of its key. Beach is the exception that needs
// two cases: the service replaces nothing for it, while the file replaces both genders.
TEST_F(PlayerDBImportTest, EachKeyTypeReplacesTheMasterListOfItsGendersOnly)
{
    const struct {
        int KeyType;
        bool File;
        const char* Left; // the earlier rows still there
    } cases[] = {{fktMen, false, "W"},       {fktWomen, false, "M"},   {fktJuniors, false, ""}, {fktSeniors, false, ""},
                 {fktWheelchair, false, ""}, {fktBeach, false, "M W"}, {fktBeach, true, ""}};
    for (const auto& c : cases) {
        Execute(QStringLiteral("delete from players"));
        Execute(QStringLiteral("insert into players (memberid, name, gender) values ('M', 'm', 1), ('W', 'w', 2)"));
        if (c.File) {
            ASSERT_TRUE(Import->ImportMasterListXML(
                c.KeyType, WriteFile("empty.xml", QStringLiteral("<PlayerList><Players/></PlayerList>"))));
        } else {
            auto reply = MakeContract(PlayerPlayStatusesDataContractType());
            ASSERT_TRUE(Import->ImportMasterList(c.KeyType, *reply));
        }
        EXPECT_EQ(Column(QStringLiteral("select memberid from players order by memberid")).join(QLatin1Char(' ')),
                  QLatin1String(c.Left))
            << c.KeyType << (c.File ? " file" : " service");
    }
}

// Three ways to stop halfway, each with the same demands: the call returns false, one failed task
// is reported with its reason, and the earlier list is intact. KEEP has gender 1, so a men's
// import would normally replace it, and finding it alone proves that both the delete and the new
// rows were undone.
TEST_F(PlayerDBImportTest, AFailedRefusedOrCancelledMasterListKeepsThePreviousOne)
{
    const struct {
        const char* Name;
        bool Fault;
        bool DatabaseError;
        int CancelAfter;
        const char* Reason;
    } cases[] = {{"fault on the request", true, false, -1, "MasterList: Service unavailable"},
                 {"database error", false, true, -1, "MasterList: database or disk is full"},
                 {"cancel", false, false, 1, "MasterList: Cancelled by the user."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Execute(QStringLiteral("delete from players"));
        Execute(QStringLiteral("insert into players (memberid, name, gender) values ('KEEP', 'Kept', 1)"));
        Sink = TRecordingSink();
        Sink.CancelAfter = c.CancelAfter;
        // Only this case makes BOOM a refused id; in the cancel case it is an ordinary player. It
        // stands between M1 and M2, so a row has already been handled when the error strikes.
        if (c.DatabaseError)
            RefuseRow("players", "memberid", "BOOM");
        // The callback stands for the request to the service. A fault thrown from it must not
        // reach the caller of DownloadMasterList but has to end as a failed task.
        const bool ok = Import->DownloadMasterList(fktMen, [&]() -> std::unique_ptr<TContract> {
            if (c.Fault)
                throw FatalFaultContract(QStringLiteral("Service unavailable"), QStringLiteral("ref"),
                                         QStringLiteral("s:Server"));
            auto reply = MakeContract(PlayerPlayStatusesDataContractType());
            for (const char* id : {"M1", "BOOM", "M2"})
                AddPlayStatus(*reply, QLatin1String(id), QStringLiteral("Name"), 1);
            return reply;
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(Column(QStringLiteral("select memberid from players")), QStringList{QStringLiteral("KEEP")});
        ASSERT_EQ(Sink.Failed.size(), 1);
        // Only the start is compared, since further text may follow the reason.
        EXPECT_TRUE(Sink.Failed[0].startsWith(QLatin1String(c.Reason))) << Sink.Failed[0].toStdString();
        // The trigger has to go before another case, which inserts the same id and must not be
        // refused for it.
        if (c.DatabaseError)
            ExecuteRaw("DROP TRIGGER refuse_players");
    }
}

// ==== Officials ====

TEST_F(PlayerDBImportTest, OfficialsAreFoundByTheirIdUpdatedOrAddedAndTheListReplaced)
{
    Execute(QStringLiteral("insert into officials (officialid, name) values ('GONE', 'Gone')"));
    auto reply = MakeContract(OfficialsDataContractV1Type());
    // The second O1 updates the row that the first one added, so "First again" with 4 is what
    // remains. The entry with an empty id gets no id field at all and is skipped.
    const struct {
        const char* ID;
        const char* Name;
        int Chair;
    } officials[] = {{"O1", "First", 1}, {"O2", "Second", 2}, {"", "Without id", 3}, {"O1", "First again", 4}};
    for (const auto& o : officials) {
        TContract& c = reply->AddItem("Officials");
        if (*o.ID)
            c.SetString("PublicOfficialId", QLatin1String(o.ID));
        c.SetString("FamilyName", QLatin1String(o.Name));
        c.SetInt("ChairUmpireCertificationId", o.Chair);
        c.SetInt("GenderId", 2);
    }
    ASSERT_TRUE(Import->ImportOfficials(*reply));
    EXPECT_EQ(Column(QStringLiteral("select officialid || ' ' || name || ' ' || chairumpirecertification || ' ' || "
                                    "gender from officials order by officialid")),
              (QStringList{QStringLiteral("O1 First again 4 2"), QStringLiteral("O2 Second 2 2")}));

    // The file spells the element PublicOfficialID, with a capital D, where the service contract
    // has PublicOfficialId. Both must end up in officialid.
    const QString file = WriteFile(
        "Officiallist.xml",
        QStringLiteral(
            "<OfficialList><Officials><OfficialDataContractV1><PublicOfficialID>F1</PublicOfficialID>"
            "<FamilyName>File</FamilyName><RefereeCertificationId>5</RefereeCertificationId></OfficialDataContractV1>"
            "<OfficialDataContractV1><FamilyName>No "
            "id</FamilyName></OfficialDataContractV1></Officials></OfficialList>"));
    ASSERT_TRUE(Import->ImportOfficialsXML(file));
    EXPECT_EQ(Column(QStringLiteral("select officialid || ' ' || name || ' ' || refereecertification from officials")),
              QStringList{QStringLiteral("F1 File 5")});

    // A row the database refuses is left out; the others are stored.
    RefuseRow("officials", "officialid", "BAD");
    auto refused = MakeContract(OfficialsDataContractV1Type());
    for (const char* id : {"A1", "BAD", "A2"})
        refused->AddItem("Officials").SetString("PublicOfficialId", QLatin1String(id));
    // The call still succeeds with a refused row. This differs from the master list, where one
    // refused row undoes the whole step.
    ASSERT_TRUE(Import->ImportOfficials(*refused));
    EXPECT_EQ(Column(QStringLiteral("select officialid from officials order by officialid")),
              (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    ExecuteRaw("DROP TRIGGER refuse_officials");
    // Puts the single official F1 back, so that the count of 1 below shows that the bad file
    // removed nothing.
    ASSERT_TRUE(Import->ImportOfficialsXML(file));

    // A file without its officials list changes nothing.
    EXPECT_FALSE(Import->ImportOfficialsXML(WriteFile("bad.xml", QStringLiteral("<OfficialList/>"))));
    EXPECT_EQ(Count(QStringLiteral("officials")), 1);
    EXPECT_EQ(Sink.Errors.value(0), QStringLiteral("Officials node not found in XML"));
}

// ==== Ranking lists ====

TEST_F(PlayerDBImportTest, AJuniorsDownloadStopsAtAMissingRequiredListAndWritesNoColumn)
{
    ScopedEdition edition(2);
    AddMembers();
    // All six dates are set to Day, so a list of another day counts as not delivered.
    for (const char* name : {"SeedRankingDateBoys", "AcceptRankingDateBoys", "SeedRankingDateGirls",
                             "AcceptRankingDateGirls", "SeedProRankingDateMens", "AcceptProRankingDateMens"})
        Settings[QLatin1String(name)] = Day;
    // In the first case the boys' list exists but is a week old; in the second it matches and the
    // men's professional list is absent. The error names the first required list that was not
    // found, and the failed task carries the slot of that list.
    const struct {
        const char* Name;
        bool BoysOnDay;
        bool MensPro;
        const char* Message;
        const char* FailedSlot;
    } cases[] = {{"boys' list of another day", false, true, "Boys ranking not found.", "BS18_Ranking"},
                 {"no men's professional list", true, false, "Men's Singles ranking not found.", "MS_ProRanking"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Sink = TRecordingSink();
        auto package = MakeContract(RankingPackageDataContractType());
        AddRanking(*package, 1, 1, 4, 1, c.BoysOnDay ? DayText : OtherDayText, {{"QB1", 3}});
        AddRanking(*package, 1, 1, 5, 1, DayText, {{"QG1", 4}});
        if (c.MensPro)
            AddRanking(*package, 0, 2, 1, 1, DayText, {{"QB2", 120}});
        EXPECT_FALSE(Import->ImportRankings(fktJuniors, *package));
        EXPECT_EQ(Sink.Errors, QStringList{QLatin1String(c.Message)});
        EXPECT_EQ(Sink.Failed.value(0),
                  QStringLiteral("%1: %2").arg(QLatin1String(c.FailedSlot), QLatin1String(c.Message)));
        // The girls' list is valid in both cases and the boys' list in the second, yet no rank may
        // be stored. The columns are written only after the required lists have been found, so a
        // stopped import leaves no half-updated players.
        EXPECT_EQ(Count(QStringLiteral("players where qvf18ranking > 0 or qvf18acceptranking > 0 or proranking1 > 0")),
                  0);
    }

    // With every required list the columns are written; of two lists of one slot the later counts.
    Sink = TRecordingSink();
    auto package = MakeContract(RankingPackageDataContractType());
    AddRanking(*package, 1, 1, 4, 1, DayText, {{"QB1", 3}});
    AddRanking(*package, 1, 1, 5, 1, DayText, {{"QG1", 4}});
    AddRanking(*package, 0, 2, 1, 1, DayText, {{"QB2", 120}});
    // This list falls in the same slot as the one before it. QB2 gets 99 instead of 120, and the
    // rank 0 of QB1 counts as no rank, so the column stays null.
    AddRanking(*package, 0, 3, 1, 1, DayText, {{"QB2", 99}, {"QB1", 0}});
    ASSERT_TRUE(Import->ImportRankings(fktJuniors, *package));
    EXPECT_EQ(Value(QStringLiteral("select qvf18ranking from players where memberid = 'B1'")).toInt(), 3);
    // One girls' list serves two columns, seeding and acceptance, because both dates are set to
    // its day.
    EXPECT_EQ(Value(QStringLiteral("select qvf18acceptranking from players where memberid = 'G1'")).toInt(), 4);
    EXPECT_EQ(Value(QStringLiteral("select proranking1 from players where memberid = 'B2'")).toInt(), 99);
    EXPECT_TRUE(Value(QStringLiteral("select proranking1 from players where memberid = 'B1'")).isNull());
    // The women's professional lists are absent but not required for juniors. Their tasks are
    // marked failed with an empty message while the import as a whole succeeds.
    EXPECT_EQ(Sink.Failed, (QStringList{QStringLiteral("WS_ProRanking: "), QStringLiteral("WS_AcceptProRanking: ")}));
}

TEST_F(PlayerDBImportTest, AWomensDownloadWithoutItsListsGoesOnAndMarksItsTasksFailed)
{
    ScopedEdition edition(1);
    AddMembers();
    Settings[QStringLiteral("SeedRankingDateWomens")] = Day;
    auto package = MakeContract(RankingPackageDataContractType());
    // The only world list is a week older than the seeding date, so its rank 5 must not reach
    // ranking1.
    AddRanking(*package, 0, 1, 2, 1, OtherDayText, {{"QG1", 5}});
    TContract& national = package->AddItem("NationalRankings");
    national.SetString("CountryCode", QStringLiteral("NL"));
    TContract& p = national.AddItem("NationalRankingPlayers");
    p.SetString("PlayerId", QStringLiteral("QG1"));
    p.SetInt("Rank", 7);
    // Unlike the juniors' import, this one returns true without a matching world list. The absence
    // shows only in the six failed tasks, and the national ranking is still stored.
    ASSERT_TRUE(Import->ImportRankings(fktWomen, *package));
    EXPECT_EQ(Sink.Failed.value(0), QStringLiteral("WS_ProRanking: "));
    EXPECT_EQ(Sink.Failed.size(), 6);
    EXPECT_EQ(Count(QStringLiteral("players where ranking1 > 0")), 0);
    // The country code of the list and the rank of the player are stored side by side: "NL" and 7
    // read as "NL7".
    EXPECT_EQ(Value(QStringLiteral("select rankingcountry || nationalranking from players where memberid = 'G1'")),
              QVariant(QStringLiteral("NL7")));
    EXPECT_TRUE(Sink.Done.contains(kTaskNationalRankings));
}

// No dates are set at the start, so lists of both days are accepted. Age category 7 becomes "50"
// in the name and in minage, 15 becomes "30", and 0 adds no age. The two lists of kind "MS 50"
// share one category, which is why P5 appears next to P1 and P2. P3 with rank 0 and the rating 0
// of P1 are not stored.
TEST_F(PlayerDBImportTest, SeniorsWithoutSeedingDatesStoreEveryListAsOneCategoryPerKind)
{
    ScopedEdition edition(6);
    auto package = MakeContract(RankingPackageDataContractType());
    AddRanking(*package, 7, 1, 1, 1, DayText, {{"P1", 1}, {"P2", 2}, {"P3", 0}});
    AddRanking(*package, 15, 1, 2, 2, OtherDayText, {{"P4", 1}});
    AddRanking(*package, 0, 1, 1, 5, DayText, {{"P1", 3}});
    AddRanking(*package, 7, 1, 1, 1, DayText, {{"P5", 9}});
    AddRatings(*package, 0, {{"P1", "0"}, {"P2", "12.5"}});
    // The second run must give the same rows, which shows that an import replaces categories,
    // entries and ratings rather than adding to them. It also runs with the seniors' date that the
    // first run stored, and that date does not filter out the older list.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(Import->ImportRankings(fktSeniors, *package)) << run;
        EXPECT_EQ(
            Column(QStringLiteral("select name || ' ' || gender || ' ' || gametype || ' ' || minage || ' ' || "
                                  "maxage || ' ' || rankingtype || ' ' || edition from rankingcategory order by name")),
            (QStringList{QStringLiteral("MS 50 1 1 50 0 0 0"), QStringLiteral("WD 30 2 2 30 0 0 0"),
                         QStringLiteral("XD 3 2 0 0 0 0")}));
        // The points are the rank times 10.5, so rank 2 reads as 21.0 and rank 9 as 94.5. P1 has
        // two entries, one for each category it is ranked in.
        EXPECT_EQ(Column(QStringLiteral("select c.name || ':' || e.playerid || ':' || e.rank || ':' || e.points from "
                                        "rankingentry e join rankingcategory c on c.id = e.rankingcategory order by "
                                        "e.playerid, c.name")),
                  (QStringList{QStringLiteral("MS 50:P1:1:10.5"), QStringLiteral("XD:P1:3:31.5"),
                               QStringLiteral("MS 50:P2:2:21.0"), QStringLiteral("WD 30:P4:1:10.5"),
                               QStringLiteral("MS 50:P5:9:94.5")}));
        EXPECT_EQ(Column(QStringLiteral("select playerid || ':' || singlespoints from playerqvr")),
                  QStringList{QStringLiteral("P2:12.5")});
    }
    // The import records the day of the lists itself, without the 10:30 they carry.
    EXPECT_DOUBLE_EQ(Settings.value(QStringLiteral("SeedRankingDateSeniors")), Day);

    // A seeding date keeps only the lists of its day.
    Settings[QStringLiteral("SeedProRankingDateWomens")] = EncodeDate(2026, 5, 25);
    ASSERT_TRUE(Import->ImportRankings(fktSeniors, *package));
    // Only the list dated 25 May survives, and the categories of the earlier runs are gone. The
    // setting is named after the women, but here it also shuts out the men's and mixed lists of 1
    // June.
    EXPECT_EQ(Column(QStringLiteral("select name from rankingcategory")), QStringList{QStringLiteral("WD 30")});
}

TEST_F(PlayerDBImportTest, AFailedRefusedOrCancelledRankingStepKeepsThePreviousCategoriesAndRatings)
{
    ScopedEdition edition(6);
    Execute(QStringLiteral("insert into rankingcategory (name, gender, gametype) values ('OLD', 1, 1)"));
    // The entry refers to category 1, the id the row above gets as the first one in the empty
    // table.
    Execute(QStringLiteral("insert into rankingentry (rankingcategory, playerid, rank) values (1, 'OLDP', 1)"));
    Execute(QStringLiteral("insert into playerqvr (playerid, singlespoints) values ('OLDQ', 3)"));
    // Categories and ratings are kept or replaced together: in the two ratings cases the
    // categories had already been handled, and the old ones must still come back. The cancel
    // counts 2 and 6 are tuned to how often the import asks during the small package below, so
    // changing the package or the places where it asks means choosing them again.
    const struct {
        const char* Name;
        bool Fault;
        const char* RefusedTable; // its row of the player BOOM
        int CancelAfter;
        const char* Reason;
    } cases[] = {{"fault on the request", true, nullptr, -1, "RankingCategories: Service unavailable"},
                 {"category entry refused", false, "rankingentry", -1, "RankingCategories: database or disk is full"},
                 {"rating refused", false, "playerqvr", -1, "Ratings: database or disk is full"},
                 {"cancel among the categories", false, nullptr, 2, "RankingCategories: Cancelled by the user."},
                 {"cancel among the ratings", false, nullptr, 6, "Ratings: Cancelled by the user."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Sink = TRecordingSink();
        Sink.CancelAfter = c.CancelAfter;
        if (c.RefusedTable)
            RefuseRow(c.RefusedTable, "playerid", "BOOM");
        // The fault thrown here is of the non-fatal kind, whereas the master list test throws a
        // fatal one. Both must end the same way, as a failed task and a false result.
        const bool ok = Import->DownloadRankings(fktSeniors, [&]() -> std::unique_ptr<TContract> {
            if (c.Fault)
                throw NonFatalFaultContract(QStringLiteral("Service unavailable"), 1, QStringLiteral("s:Client"));
            auto package = MakeContract(RankingPackageDataContractType());
            AddRanking(*package, 7, 1, 1, 1, DayText, {{"P1", 1}});
            // BOOM is in the second ranking list and in the ratings, so one package serves both
            // refused tables. In each case an accepted row comes before it and has to be undone.
            AddRanking(*package, 8, 1, 1, 1, DayText, {{"P2", 1}, {"BOOM", 2}});
            AddRatings(*package, 0, {{"P1", "5"}, {"BOOM", "6"}});
            return package;
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(Column(QStringLiteral("select name from rankingcategory")), QStringList{QStringLiteral("OLD")});
        EXPECT_EQ(Column(QStringLiteral("select playerid from rankingentry")), QStringList{QStringLiteral("OLDP")});
        EXPECT_EQ(Column(QStringLiteral("select playerid from playerqvr")), QStringList{QStringLiteral("OLDQ")});
        EXPECT_EQ(Sink.Failed.value(0).left(int(strlen(c.Reason))), QLatin1String(c.Reason));
        // The seniors' date is stored only by an import that succeeds. Otherwise the settings
        // would name a day whose lists are not in the database.
        EXPECT_TRUE(Settings.isEmpty());
        if (c.RefusedTable)
            ExecuteRaw(
                QStringLiteral("DROP TRIGGER refuse_%1").arg(QLatin1String(c.RefusedTable)).toUtf8().constData());
    }
}

TEST_F(PlayerDBImportTest, TheRankingFileFillsTheSameColumnsAndItsRatingsEveryList)
{
    ScopedEdition edition(2);
    AddMembers();
    for (const char* name :
         {"SeedRankingDateBoys", "AcceptRankingDateBoys", "SeedRankingDateGirls", "AcceptRankingDateGirls"})
        Settings[QLatin1String(name)] = Day;
    // Builds one list of the ranking file with a single player. The player types 4 and 5 make it
    // the boys' and the girls' list, as in the service test above.
    auto list = [](int playerType, const char* date, const char* id, int rank) {
        return QStringLiteral(
                   "<WorldRankingDataContract><AgeCategoryId>1</AgeCategoryId><TennisBodyId>1</TennisBodyId>"
                   "<PlayerTypeId>%1</PlayerTypeId><RankCategoryId>1</RankCategoryId><RankDate>%2</RankDate>"
                   "<WorldRankingPlayers><WorldRankingPlayerDataContract><PlayerId>%3</PlayerId><Rank>%4</Rank>"
                   "</WorldRankingPlayerDataContract></WorldRankingPlayers></WorldRankingDataContract>")
            .arg(playerType)
            .arg(QLatin1String(date), QLatin1String(id))
            .arg(rank);
    };
    // The first list has no player type and the second has type 2, and the ratings of both must be
    // stored. "10,5" tests the decimal comma, and the 0 of QB2 must be dropped.
    const QString ratings = QStringLiteral(
        "<WorldRatings><WorldRatingDataContract><WorldRatingPlayers>"
        "<WorldRatingPlayerDataContract><PlayerId>QB1</PlayerId><Rating>10,5</Rating></WorldRatingPlayerDataContract>"
        "<WorldRatingPlayerDataContract><PlayerId>QB2</PlayerId><Rating>0</Rating></WorldRatingPlayerDataContract>"
        "</WorldRatingPlayers></WorldRatingDataContract><WorldRatingDataContract><PlayerTypeId>2</PlayerTypeId>"
        "<WorldRatingPlayers><WorldRatingPlayerDataContract><PlayerId>QG1</PlayerId><Rating>4</Rating>"
        "</WorldRatingPlayerDataContract></WorldRatingPlayers></WorldRatingDataContract></WorldRatings>");
    // Without its boys' list the juniors' file stops and writes nothing.
    const QString withoutBoys =
        WriteFile("RankingList1.xml", QStringLiteral("<RankingList><WorldRankings>") + list(5, "2026-06-01", "QG1", 4) +
                                          QStringLiteral("</WorldRankings></RankingList>"));
    // The file holds only the girls' list. It passes over nothing silently here: the error is the
    // same as on the service path, and the valid girls' ranks are not written either.
    EXPECT_FALSE(Import->ImportRankingsXML(withoutBoys, fktJuniors));
    EXPECT_EQ(Sink.Errors, QStringList{QStringLiteral("Boys ranking not found.")});
    EXPECT_EQ(Count(QStringLiteral("players where qvf18ranking > 0")), 0);

    Sink = TRecordingSink();
    const QString file =
        WriteFile("RankingList2.xml", QStringLiteral("<RankingList><WorldRankings>") + list(4, "2026-06-01", "QB1", 3) +
                                          list(5, "2026-06-01", "QG1", 4) + QStringLiteral("</WorldRankings>") +
                                          ratings + QStringLiteral("</RankingList>"));
    ASSERT_TRUE(Import->ImportRankingsXML(file, fktJuniors));
    EXPECT_EQ(Value(QStringLiteral("select qvf18ranking from players where memberid = 'B1'")).toInt(), 3);
    EXPECT_EQ(Value(QStringLiteral("select qvf18acceptranking from players where memberid = 'G1'")).toInt(), 4);
    // Only the junior lists are required in a file; the other empty slots are passed over.
    EXPECT_EQ(Sink.Failed, QStringList());

    ASSERT_TRUE(Import->ImportRatingListsXML(file));
    // Ratings from both lists go into singlespoints, including those of the list with player type
    // 2.
    EXPECT_EQ(Column(QStringLiteral("select playerid || ':' || singlespoints from playerqvr order by playerid")),
              (QStringList{QStringLiteral("QB1:10.5"), QStringLiteral("QG1:4.0")}));
    // The task is reported once by the ranking import, which takes the ratings of the file along,
    // and once by the import of the ratings alone.
    EXPECT_EQ(Sink.Done.count(kTaskRatings), 2);

    // A file that cannot be read fails the step, tells why and keeps the ratings it held.
    Sink = TRecordingSink();
    const QString broken = WriteFile("RankingList3.xml", QStringLiteral("no rankings today"));
    EXPECT_FALSE(Import->ImportRatingListsXML(broken));
    EXPECT_EQ(Sink.Errors.size(), 1);
    EXPECT_EQ(Sink.Failed.size(), 1);
    EXPECT_TRUE(Sink.Failed.value(0).startsWith(QStringLiteral("Ratings: "))) << Sink.Failed.join(u'|').toStdString();
    // The two ratings of the previous file are still there, so an unreadable file is noticed
    // before anything is lost.
    EXPECT_EQ(Count(QStringLiteral("playerqvr")), 2);

    // The rating lists are optional: a file without them, or with an empty list of them, is a step done that
    // rated nobody; the ratings of the last import do not stay behind.
    for (const QString& none : {withoutBoys, WriteFile("RankingList4.xml", QStringLiteral(
                                                                             "<RankingList><WorldRankings/>"
                                                                             "<WorldRatings/></RankingList>"))}) {
        SCOPED_TRACE(none.toStdString());
        // Fills the table again for each of the two files; without rows to remove, the final count
        // of 0 would prove nothing.
        ASSERT_TRUE(Import->ImportRatingListsXML(file));
        ASSERT_EQ(Count(QStringLiteral("playerqvr")), 2);
        Sink = TRecordingSink();
        EXPECT_TRUE(Import->ImportRatingListsXML(none));
        // The call succeeds and shows no error, yet the task is marked failed with an empty
        // message and not as done. That is how "nothing to rate" is told from an unreadable file,
        // which gives a message and returns false.
        EXPECT_EQ(Sink.Failed, QStringList{QStringLiteral("Ratings: ")});
        EXPECT_EQ(Sink.Errors, QStringList());
        EXPECT_EQ(Sink.Done.count(kTaskRatings), 0);
        EXPECT_EQ(Count(QStringLiteral("playerqvr")), 0);
    }
}

TEST_F(PlayerDBImportTest, EachPathNamesTheCategoriesOfMixedAndWheelchairListsItsOwnWay)
{
    // The same player type and category give different rows depending on edition and path. Type 1
    // with category 5 is "XD 3 2" from the service in edition 6, "M 1 5" from the service in
    // edition 7, and "XD 3 2" again from a file in edition 7. A change to the naming of one path
    // must not be carried over to the other unnoticed. Player type 9 shows the fallback: gender 0
    // and a plain "S".
    const struct {
        int Edition;
        bool File;
        int PlayerType;
        int Category;
        const char* Row; // name, gender, game type
    } cases[] = {
        {6, false, 1, 5, "XD 3 2"}, {7, false, 1, 5, "M 1 5"},  {7, true, 1, 5, "XD 3 2"},
        {8, true, 2, 5, "XD 3 2"},  {7, false, 7, 1, "S 6 1"},  {7, true, 7, 1, "XS 3 1"},
        {8, false, 6, 2, "QD 7 2"}, {6, false, 4, 1, "BS 4 1"}, {6, false, 9, 1, "S 0 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("edition %1 %2 type %3 category %4")
                         .arg(c.Edition)
                         .arg(c.File ? "file" : "service")
                         .arg(c.PlayerType)
                         .arg(c.Category)
                         .toStdString());
        ScopedEdition edition(c.Edition);
        if (c.File) {
            // The element is written playerId with a small p here, while the file in the test
            // above has PlayerId; the import has to read both. The points use a decimal point, and
            // age category 0 keeps an age out of the name.
            const QString file = WriteFile(
                "RankingList.xml",
                QStringLiteral("<RankingList><WorldRankings><WorldRankingDataContract><AgeCategoryId>0</AgeCategoryId>"
                               "<TennisBodyId>1</TennisBodyId><PlayerTypeId>%1</PlayerTypeId><RankCategoryId>%2"
                               "</RankCategoryId><RankDate>2026-06-01</RankDate><WorldRankingPlayers>"
                               "<WorldRankingPlayerDataContract><playerId>P1</playerId><Rank>1</Rank><TotalPoints>"
                               "12.75</TotalPoints></WorldRankingPlayerDataContract></WorldRankingPlayers>"
                               "</WorldRankingDataContract></WorldRankings></RankingList>")
                    .arg(c.PlayerType)
                    .arg(c.Category));
            // The key type is the same for each case, so the differences come only from the
            // edition, the path and the list itself.
            ASSERT_TRUE(Import->ImportRankingsXML(file, fktWheelchair));
            EXPECT_EQ(Value(QStringLiteral("select points from rankingentry")).toDouble(), 12.75);
        } else {
            auto package = MakeContract(RankingPackageDataContractType());
            AddRanking(*package, 0, 1, c.PlayerType, c.Category, DayText, {{"P1", 1}});
            ASSERT_TRUE(Import->ImportRankings(fktWheelchair, *package));
        }
        // One row is expected although the loop does not clear the table, because each import
        // replaces the categories of the case before it.
        EXPECT_EQ(Column(QStringLiteral("select name || ' ' || gender || ' ' || gametype from rankingcategory")),
                  QStringList{QLatin1String(c.Row)});
        EXPECT_EQ(Count(QStringLiteral("rankingentry where playerid = 'P1' and rank = 1")), 1);
    }
}

TEST_F(PlayerDBImportTest, AFileIsReadWithoutItsDocumentTypeOrEntities)
{
    // The entity declared in the document type must not be expanded: "&big;" stays as literal text
    // in the name. The predefined "&amp;" is still decoded, so "A &amp; B" is read as "A & B".
    const QString file = WriteFile("PlayerList.xml", QStringLiteral(R"(<?xml version="1.0"?>
<!DOCTYPE PlayerList [<!ENTITY big "Expanded">]>
<PlayerList><Players><PlayerPlayStatusDataContractV1><MembershipId>M1</MembershipId>
<FamilyName>&big;</FamilyName><GivenName>A &amp; B</GivenName><GenderId>1</GenderId>
</PlayerPlayStatusDataContractV1></Players></PlayerList>)"));
    ASSERT_TRUE(Import->ImportMasterListXML(fktMen, file));
    EXPECT_EQ(Column(QStringLiteral("select name || '|' || firstname from players")),
              QStringList{QStringLiteral("&big;|A & B")});
}

TEST_F(PlayerDBImportTest, TheMasterListMovesTheProgressBarEveryHundredthElementAndAtTheLast)
{
    auto reply = MakeContract(PlayerPlayStatusesDataContractType());
    for (int i = 0; i < 250; ++i)
        AddPlayStatus(*reply, QStringLiteral("M%1").arg(i), QStringLiteral("Name"), 1);
    ASSERT_TRUE(Import->ImportMasterList(fktMen, *reply));
    // With 250 elements the bar moves at 100 and 200 and once more at 250, so it reaches its end
    // although 250 is not a multiple of 100.
    EXPECT_EQ(Sink.Progressed, (QList<std::pair<int, int>>{{100, 250}, {200, 250}, {250, 250}}));
    EXPECT_EQ(Count(QStringLiteral("players")), 250);
}

TEST_F(PlayerDBImportTest, APlayerDatabaseWithIntegerRatingIdsIsRecreatedBeforeTheMasterList)
{
    int recreated = 0;
    // The callback only counts. It does not rebuild anything, so the old table stays in place and
    // the later calls meet the same structure.
    Import->OnRecreatePlayerDatabase = [&] { ++recreated; };
    auto reply = MakeContract(PlayerPlayStatusesDataContractType());
    AddPlayStatus(*reply, QStringLiteral("M1"), QStringLiteral("Name"), 1);
    // The database made by the build keeps the player id of the ratings as text, so the first
    // import has no reason to ask for a new one.
    ASSERT_TRUE(Import->ImportMasterList(fktMen, *reply));
    EXPECT_EQ(recreated, 0);
    // The older structure kept the federation player id of the ratings as a number.
    ExecuteRaw("DROP TABLE playerqvr");
    ExecuteRaw("CREATE TABLE playerqvr (id INTEGER PRIMARY KEY AUTOINCREMENT, playerid INTEGER, singlespoints DOUBLE, "
               "doublespoints DOUBLE)");
    ASSERT_TRUE(Import->ImportMasterList(fktMen, *reply));
    EXPECT_EQ(recreated, 1);
    // The service's beach key replaces no master list, so nothing is recreated for it.
    ASSERT_TRUE(Import->ImportMasterList(fktBeach, *reply));
    EXPECT_EQ(recreated, 1);
}
