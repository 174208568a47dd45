// Importing the German federation's list of 30,000 players into the player database (read, staged, one
// gender replaced and every row inserted in one transaction) against a plain SQLite insert of the same rows
// in one transaction (its texts made UTF-8 before it is timed), in the same run on fresh files of the same
// table. Prints both times and their ratio.
// Then the federation's master list: 100,000 play statuses of a reply in memory replace the master list of
// an empty and of a full player database of the program's structure, against plain SQLite deleting and
// inserting the same rows with one prepared statement in one transaction; and the compaction after it.
#include "exchange/imports/playerdb/PlayerDbImport.h"
#include "benchmarks/support/BenchPaths.h"
#include "database/ADODBStructure.h"
#include "database/StructureDescription.h"
#include "federation/FederationContractTypes.h"
#include "federation/PlayerDBImport.h"
#include "foundation/Helpers.h"
#include "platform/db/Connection.h"
#include "platform/rtl/DateTime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {
constexpr int ListLines = 30000;
constexpr const char* Password = "bench-password";

// These four lists, with id, dob and updated, make up the players table of both German list
// databases. PlainInsert names some of the columns in its own SQL, so renaming one of those here
// makes its prepare fail and ends the program.
const char* const TextColumns[] = {
    "memberid",   "name",   "firstname",     "middlename", "address",        "address2",  "address3",
    "postalcode", "city",   "state",         "country",    "phonehome",      "phonework", "mobile",
    "email",      "level1", "level2",        "level3",     "clubid",         "club",      "districtid",
    "district",   "county", "rankingstatus", "paraclass",  "paraclassstatus"};
const char* const IntegerColumns[] = {"gender", "dtbrgjuak", "dtbrgsen", "numwins", "nummatches"};
const char* const FloatColumns[] = {"rating1", "rating2", "rating3"};
const char* const BooleanColumns[] = {"dtbrlj", "dtbrlu", "dtbrla", "dtbrls"};

// Creates the file and its players table through a connection of its own, which is gone when the
// function returns. Handing the path back lets the caller open the new file in the same
// expression.
QString NewPlayerDatabase(const QString& file)
{
    TDBConnection::CreateDatabase(file, QLatin1String(Password));
    TDBConnection c;
    c.Open(file, QLatin1String(Password));
    QList<TDBColumnDef> columns{TDBColumnDef(QStringLiteral("id"), TFieldType::ftAutoInc)};
    for (const char* name : TextColumns)
        columns << TDBColumnDef(QLatin1String(name), TFieldType::ftWideString, 100);
    for (const char* name : IntegerColumns)
        columns << TDBColumnDef(QLatin1String(name), TFieldType::ftInteger);
    for (const char* name : FloatColumns)
        columns << TDBColumnDef(QLatin1String(name), TFieldType::ftFloat);
    for (const char* name : BooleanColumns)
        columns << TDBColumnDef(QLatin1String(name), TFieldType::ftBoolean);
    columns << TDBColumnDef(QStringLiteral("dob"), TFieldType::ftDateTime)
            << TDBColumnDef(QStringLiteral("updated"), TFieldType::ftDateTime);
    c.CreateTable(QStringLiteral("players"), columns);
    return file;
}

// Builds the list in memory: a header line, then 30,000 lines of 36 fields separated by
// semicolons. The values follow from the line number, so every run imports the same list.
QByteArray GermanList()
{
    QByteArray list = "SPIDNUMMER;rest\r\n";
    for (int i = 0; i < ListLines; ++i) {
        // All 36 fields start out empty and only some are filled. The empty ones still have to be
        // joined, because a field is known by its position in the line.
        QStringList f(36);
        // Numbers run from 10000000 to 10029999, so every line has a member ID of its own.
        f[0] = QString::number(10000000 + i);
        f[6] = QStringLiteral("Name%1").arg(i);
        f[7] = QStringLiteral("Vorname%1").arg(i % 97);
        f[8] = QStringLiteral("Hauptstrasse %1").arg(i % 300);
        f[9] = QString::number(10000 + i % 89999);
        f[10] = QStringLiteral("Stadt%1").arg(i % 500);
        f[14] = QStringLiteral("p%1@example.org").arg(i);
        f[15] = QStringLiteral("01.02.19%1").arg(50 + i % 50);
        f[16] = QStringLiteral("GER");
        f[20] = QStringLiteral("J");
        f[29] = QString::number(i % 40);
        f[30] = QString::number(i % 60);
        f[35] = QStringLiteral("TC %1").arg(i % 800);
        list += f.join(QLatin1Char(';')).toLatin1() + "\r\n";
    }
    return list;
}

// Ends the program on any result other than success, a finished step or a returned row, so the
// plain side can't report a time for work that failed. Taking the step codes as well lets one
// helper serve open, exec, prepare and step.
void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The texts of the staged rows as SQLite stores them (UTF-8), made before the plain insert is timed.
struct TPlainRow {
    QByteArray MemberID, Name, FirstName, Address, PostalCode, City, Email, Country, Club;
    // Points into the staged rows for the values that need no conversion. The TPlayerDbRows must
    // stay alive and its German list unchanged for as long as this row is used.
    const TGermanListRow* Row;
};

// Pairs the texts of each staged row with a pointer to that row, by the same index. The UTF-8
// bytes are owned here, which is what lets PlainInsert bind them without copying.
std::vector<TPlainRow> PlainRows(const TPlayerDbRows& rows)
{
    std::vector<TPlainRow> plain;
    plain.reserve(rows.German.size());
    for (size_t i = 0; i < rows.German.size(); ++i) {
        const TGermanListTexts t = rows.GermanTexts(i);
        plain.push_back({t.MemberID.toUtf8(), t.Name.toUtf8(), t.FirstName.toUtf8(), t.Address.toUtf8(),
                         t.PostalCode.toUtf8(), t.City.toUtf8(), t.Email.toUtf8(), t.Country.toUtf8(),
                         t.Club.toUtf8(), &rows.German[i]});
    }
    return plain;
}

// The same staged rows inserted by SQLite alone: one prepared statement, one transaction, the texts bound
// where they lie.
void PlainInsert(const QString& file, const std::vector<TPlainRow>& rows)
{
    sqlite3* db = nullptr;
    // Opened without the create flag, so the file and its players table must exist already; main
    // makes them with NewPlayerDatabase.
    Check(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO players (memberid, name, firstname, address, postalcode, city, email, dob, "
                             "country, dtbrlj, numwins, nummatches, club, gender, updated) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)",
                             -1, &insert, nullptr),
          db);
    // SQLITE_STATIC tells SQLite not to copy the bytes. That holds because the rows outlive the
    // statement and nothing changes them while it runs. The explicit size spares SQLite from
    // looking for the end of the text.
    const auto text = [&](int i, const QByteArray& v) {
        sqlite3_bind_text(insert, i, v.constData(), int(v.size()), SQLITE_STATIC);
    };
    for (const TPlainRow& t : rows) {
        const TGermanListRow& p = *t.Row;
        text(1, t.MemberID);
        text(2, t.Name);
        text(3, t.FirstName);
        text(4, t.Address);
        text(5, t.PostalCode);
        text(6, t.City);
        text(7, t.Email);
        sqlite3_bind_double(insert, 8, p.DOB);
        text(9, t.Country);
        sqlite3_bind_int(insert, 10, p.DTBRLJ ? 1 : 0);
        sqlite3_bind_int(insert, 11, p.NumWins);
        sqlite3_bind_int(insert, 12, p.NumMatches);
        text(13, t.Club);
        sqlite3_bind_int(insert, 14, p.Gender);
        // The updated column gets the same fixed value in every row, so no clock is read inside
        // the loop.
        sqlite3_bind_double(insert, 15, 46000.5);
        Check(sqlite3_step(insert), db);
        // The statement can take the next row's values only after a reset. Old bindings survive
        // it, but all fifteen are replaced on each pass.
        sqlite3_reset(insert);
    }
    // Finalized before the close, since SQLite won't close a handle that still has open
    // statements.
    sqlite3_finalize(insert);
    // The commit is part of the measured time, and with it the writing of the rows to the file.
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}
constexpr int PlayStatuses = 100000;

// Builds the federation's reply in memory, so no network time enters the measurement. The field
// names must match those that PlainMasterList reads.
std::unique_ptr<TContract> PlayStatusesReply()
{
    auto reply = MakeContract(PlayerPlayStatusesDataContractType());
    for (int i = 0; i < PlayStatuses; ++i) {
        TContract& p = reply->AddItem("Players");
        p.SetString("MembershipId", QStringLiteral("M%1").arg(i));
        p.SetString("PublicPlayerId", QStringLiteral("P%1").arg(i));
        p.SetString("FamilyName", QStringLiteral("Family%1").arg(i));
        p.SetString("GivenName", QStringLiteral("Given%1").arg(i % 97));
        p.SetString("NationalityCountryCode", QStringLiteral("NL"));
        // Month and day are put together from one digit each, giving months 01 to 09 and days 10
        // to 19, which are valid in any year. Item 12 becomes 1962-04-12.
        p.SetDateTime("BirthDate",
                      TXSDateTime{QStringLiteral("19%1-0%2-1%3T00:00:00").arg(50 + i % 50).arg(1 + i % 9).arg(i % 10)});
        p.SetInt("GenderId", 1 + i % 2);
        // Every third item gets a number of 25 characters, the others one of 15. PlainMasterList
        // cleans numbers longer than 20 characters, so both of its branches are used.
        p.SetString("LandlineTelephoneNumber",
                    i % 3 ? QStringLiteral("+31 20 123 4567") : QStringLiteral("+31 6 1234 5678 ext. 1234"));
        p.SetString("EmailAddress", QStringLiteral("p%1@example.org").arg(i));
        p.SetBoolean("MembershipRegistrationCompletedFlag", i % 5 != 0);
        // Fees are set on every fourth item and fines on every seventh; the rest leave the field
        // unset. Item 28 has both and comes to a total of 125.50.
        if (i % 4 == 0)
            p.SetDecimal("MembershipFeesOutstanding", TXSDecimal{QStringLiteral("100.00")});
        if (i % 7 == 0)
            p.SetDecimal("CurrentYearFinesOutstanding", TXSDecimal{QStringLiteral("25.50")});
        p.SetInt("SinglesWildCardAllowance", i % 3);
        p.SetBoolean("SuspendedFlag", i % 50 == 0);
    }
    return reply;
}

// Gives both master list files the structure described in the source tree, so that folder has to
// be present when the benchmark runs.
QString MasterListDatabase(const QString& file)
{
    TDBStructure structure;
    LoadStructureDescription(bench_paths::SourceDir() + QStringLiteral("/data/structure/pd.txt"), structure);
    structure.CreateMDB(file, true);
    return file;
}

// The same rows by SQLite alone: the earlier master list of both genders deleted, then one prepared INSERT.
void PlainMasterList(const QString& file, const TContract& reply)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    // The reply holds only genders 1 and 2, so these two deletes clear everything an earlier run
    // inserted. They share the transaction with the inserts: until the commit the file still holds
    // the old list.
    Check(sqlite3_exec(db, "DELETE FROM players WHERE gender = 1; DELETE FROM players WHERE gender = 2", nullptr,
                       nullptr, nullptr),
          db);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO players (memberid, playerid, qvfidobtained, name, firstname, country, dob, "
                             "gender, phonehome, mobile, email, concurrency, onsiteiosfee, historicfines, "
                             "currentyearfines, minimumpayment, totalamountdue, suspended, sanctioned, ageflag, "
                             "membershipcompleted, wcusageallowancesingles, wcusageallowancedoubles, quadplayer, "
                             "paraclass, playedpreviousweek, updated) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
                             "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27)",
                             -1, &insert, nullptr),
          db);
    // The UTF-8 bytes end with each call, so SQLite has to copy them. Unlike the German list, the
    // conversion happens inside the measured time here.
    const auto text = [&](int i, const QString& v) {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(insert, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    };
    // Binds one amount and also returns it, so the caller can add up the total without reading the
    // field again. A missing amount is stored as null but counts as 0.0 in the sum.
    const auto amount = [&](int i, const TContract& p, const char* name) {
        const auto v = p.Decimal(name);
        if (v)
            sqlite3_bind_double(insert, i, TextToFloat(v->Text));
        else
            sqlite3_bind_null(insert, i);
        return v ? TextToFloat(v->Text) : 0.0;
    };
    for (const auto& item : reply.Items("Players")) {
        const TContract& p = *item;
        text(1, p.String("MembershipId"));
        text(2, p.String("PublicPlayerId"));
        sqlite3_bind_int(insert, 3, p.Boolean("MembershipRegistrationCompletedFlag"));
        text(4, p.String("FamilyName"));
        text(5, p.String("GivenName"));
        text(6, p.String("NationalityCountryCode"));
        const auto dob = p.DateTime("BirthDate");
        // Only the date part is stored; the time of day in the reply is dropped. A missing birth
        // date must be bound as null, or the previous row's date would remain in the parameter.
        if (dob)
            sqlite3_bind_double(insert, 7, QDateToDateTime(dob->AsDateTime().date()));
        else
            sqlite3_bind_null(insert, 7);
        sqlite3_bind_int(insert, 8, int(p.Int("GenderId")));
        const QString phone = p.String("LandlineTelephoneNumber");
        // A number of up to 20 characters is stored as it came. The 25 characters of "+31 6 1234
        // 5678 ext. 1234" go through CleanPhoneNumber first.
        text(9, phone.size() > 20 ? CleanPhoneNumber(phone) : phone);
        text(10, p.String("MobileTelephoneNumber"));
        text(11, p.String("EmailAddress"));
        text(12, p.String("TournamentCommitment"));
        // C++ doesn't fix the order in which the three calls run, but each binds a parameter of
        // its own, so neither the row nor the sum depends on it.
        const double total = amount(13, p, "MembershipFeesOutstanding") +
                             amount(14, p, "PreviousYearsFinesOutstanding") +
                             amount(15, p, "CurrentYearFinesOutstanding");
        // Called for its binding alone: the minimum payment is not part of the total.
        amount(16, p, "MinimumPaymentRequired");
        sqlite3_bind_double(insert, 17, total);
        sqlite3_bind_int(insert, 18, p.Boolean("SuspendedFlag"));
        sqlite3_bind_int(insert, 19, p.Boolean("SanctionedFlag"));
        sqlite3_bind_int(insert, 20, p.Boolean("AgeEligibilityRulesBreachedFlag"));
        // The same flag also fills qvfidobtained, parameter 3.
        sqlite3_bind_int(insert, 21, p.Boolean("MembershipRegistrationCompletedFlag"));
        sqlite3_bind_int(insert, 22, int(p.Int("SinglesWildCardAllowance")));
        sqlite3_bind_int(insert, 23, int(p.Int("DoublesWildCardAllowance")));
        sqlite3_bind_int(insert, 24, p.Boolean("QuadPlayerFlag"));
        text(25, p.String("DisabilitySportsClassificationCode"));
        sqlite3_bind_int(insert, 26, p.Boolean("SeniorsPlayedInPreviousWeeksWorldTeamChampsFlag"));
        sqlite3_bind_double(insert, 27, 46000.5);
        Check(sqlite3_step(insert), db);
        // Bindings outlive the reset, so each of the 27 parameters has to be set again on every
        // pass, with null where a value is missing.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

// The master list of the reply into the player database at the file, twice: into the empty one, then over
// the full one. Returns false when a step failed.
bool MasterListImport(const QString& dir)
{
    // Built once, before any timing, and read by both sides in both runs.
    const std::unique_ptr<TContract> reply = PlayStatusesReply();
    const QString ours = MasterListDatabase(dir + QStringLiteral("/masterlist.pd"));
    const QString plain = MasterListDatabase(dir + QStringLiteral("/plainmasterlist.pd"));
    TDBConnection db;
    db.Open(ours, DatabasePassword());
    TPlayerDBImportSink sink;
    // The import's own compaction is switched off right after this, so that it doesn't count
    // towards the import times; it is called and timed separately after the runs. The import uses
    // the connection and the sink, which are declared first and so outlive it.
    TPlayerDBImport import(db, sink);
    import.CompactAfterStep = false;
    QElapsedTimer timer;
    double oursMs[2], plainMs[2];
    // Run 0 meets an empty player database. Run 1 finds the 100,000 rows of run 0 and has to
    // remove them first, which is why the run number also picks the "empty" or "full" label below.
    for (int run = 0; run < 2; ++run) {
        timer.restart();
        if (!import.ImportMasterList(fktJuniors, *reply))
            return false;
        oursMs[run] = timer.nsecsElapsed() / 1e6;
        timer.restart();
        // Opening and closing the file falls within the plain time, whereas the program's
        // connection was opened before the first run.
        PlainMasterList(plain, *reply);
        plainMs[run] = timer.nsecsElapsed() / 1e6;
    }
    timer.restart();
    import.CompactPlayerDatabase();
    const double compactMs = timer.nsecsElapsed() / 1e6;
    const char* const kinds[] = {"empty", "full"};
    for (int run = 0; run < 2; ++run)
        std::printf("Master list of %d play statuses into the %s player database: import %.1f ms, plain SQLite %.1f "
                    "ms, ratio %.2f\n",
                    PlayStatuses, kinds[run], oursMs[run], plainMs[run],
                    plainMs[run] > 0 ? oursMs[run] / plainMs[run] : 0.0);
    std::printf("Compaction of the player database after it: %.1f ms\n", compactMs);
    // After the compaction the connection must still be open for the benchmark to count as
    // successful.
    return db.Connected();
}
} // namespace

// "german" as the argument (for profiling) runs the German list only.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool germanOnly = argc > 1 && QByteArray(argv[1]) == "german";
    QTemporaryDir dir;
    const QString listFile = dir.filePath(QStringLiteral("list.csv"));
    {
        // The inner block closes the file, and so flushes it, before LoadGermanList reads it.
        QFile f(listFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(GermanList()) < 0)
            return 1;
    }

    // The player database exists before an import: making and opening it is timed apart, and the plain insert
    // is given an existing file too.
    QElapsedTimer timer;
    timer.start();
    TDBConnection db;
    // Creating the table and opening the connection are both inside openMs, which is printed
    // separately and left out of the ratio.
    db.Open(NewPlayerDatabase(dir.filePath(QStringLiteral("import.pd"))), QLatin1String(Password));
    const double openMs = timer.nsecsElapsed() / 1e6;

    timer.restart();
    TGermanList list;
    QString error;
    TPlayerDbRows rows;
    if (!LoadGermanList(listFile, list, error))
        return 1;
    // The timer keeps running after this reading, so readMs below includes loadMs.
    const double loadMs = timer.nsecsElapsed() / 1e6;
    // The function returns an error text, and an empty one means success. WritePlayerDbRows is
    // checked the same way.
    if (!ReadGermanList(list, rows).isEmpty())
        return 1;
    const double readMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    TPlayerDbCounts counts;
    if (!WritePlayerDbRows(db, rows, TPlayerDbSourceKind::GermanList, NoPlayerDbColumns(), counts).isEmpty())
        return 1;
    const double writeMs = timer.nsecsElapsed() / 1e6;
    // loadMs is not added, since readMs already contains it: 20 ms to load, 50 ms read and 100 ms
    // written make 150 ms, not 170.
    const double importMs = readMs + writeMs;

    const QString plainFile = NewPlayerDatabase(dir.filePath(QStringLiteral("plain.pd")));
    // Converted before the timer restarts. These rows point into the staged rows, which stay alive
    // until main ends.
    const std::vector<TPlainRow> plainRows = PlainRows(rows);
    timer.restart();
    PlainInsert(plainFile, plainRows);
    const double plainMs = timer.nsecsElapsed() / 1e6;

    std::printf("German list of %d lines: import %.1f ms (read and staged %.1f ms, of it the file read and decoded "
                "%.1f ms; written %.1f ms), plain SQLite insert %.1f ms, ratio %.2f; making and opening the player "
                "database %.1f ms\n",
                ListLines, importMs, readMs, loadMs, writeMs, plainMs, plainMs > 0 ? importMs / plainMs : 0.0, openMs);
    // The database started out empty, so every staged row must have been added. A shortfall makes
    // the program fail even though the times have been printed.
    if (counts.Added != rows.Count())
        return 1;
    // The master list import is skipped when only the German list was asked for; the conditional
    // applies to the whole "or" expression, giving exit code 0 on success.
    return germanOnly || MasterListImport(dir.path()) ? 0 : 1;
}
