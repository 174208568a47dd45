// The player database wizard's list over 100,000 players (about 60 % with e-mail) with a tournament of 2,000
// players holding member numbers: each filter refilled as a user gets it (the statement built, opened and
// counted, the first 40 rows read through the list's model) against plain SQLite running the same statement
// with the same bound values, stepping every row and reading those 40 rows by key, in the same run.
#include "model/OrvaneTournament.h"
#include "model/players/Players.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/DateTime.h"
#include "players/database/PlayerDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {
constexpr int KPlayers = 100000;
constexpr int KTournamentPlayers = 2000;
constexpr int KShownRows = 40;
constexpr int KRepeats = 5;

// Derives every value from the loop counter, so each run gets the same table and expected row
// counts can be worked out by hand. The connection must be open on a database that has no players
// table yet.
void Fill(TDBConnection& c)
{
    c.Execute(QStringLiteral(
        "create table players (id integer primary key autoincrement, memberid text collate nocase, "
        "name text collate nocase, firstname text collate nocase, middlename text collate nocase, "
        "gender integer, dob double, club text collate nocase, level1 text, level2 text, rating1 double, "
        "rating2 double, country text, email text, mobile text)"));
    c.Execute(QStringLiteral("create index memberid on players (memberid)"));
    c.Execute(QStringLiteral("create index name on players (name)"));
    const char* const names[] = {"Jansen", "de Vries", "van Dam", "Bakker", "Visser", "Smit", "Meijer", "Hanson"};
    // Without the transaction SQLite would commit each of the 100,000 inserts by itself, which is
    // far slower.
    c.BeginTrans();
    TDBCommand insert(&c);
    insert.SetCommandText(QStringLiteral("insert into players (memberid, name, firstname, gender, dob, club, "
                                         "level1, email, mobile) values (:m, :n, :f, :g, :d, :c, :l, :e, :p)"));
    for (int i = 0; i < KPlayers; ++i) {
        TDBParameters& p = insert.Parameters();
        p.ParamByName(QStringLiteral("m")).SetAsString(QString::number(1000000 + i * 7));
        // The product stays within an int (99999 * 7919 = 791,892,081). Names repeat every 5,000
        // players, so each one is shared by 20 of them: players 3 and 5003 are both "Bakker3757".
        p.ParamByName(QStringLiteral("n"))
            .SetAsString(QLatin1String(names[i % 8]) + QString::number((i * 7919) % 5000));
        p.ParamByName(QStringLiteral("f")).SetAsString(QStringLiteral("First%1").arg(i % 97));
        p.ParamByName(QStringLiteral("g")).SetAsInteger(1 + i % 2);
        // Days stop at 28, so every combination is a valid date, February included. Birth years
        // run from 1950 to 2009.
        p.ParamByName(QStringLiteral("d")).SetAsFloat(EncodeDate(1950 + i % 60, 1 + i % 12, 1 + i % 28));
        p.ParamByName(QStringLiteral("c")).SetAsString(QStringLiteral("Club %1").arg(i % 300));
        p.ParamByName(QStringLiteral("l")).SetAsString(QStringLiteral("L%1").arg(i % 9));
        p.ParamByName(QStringLiteral("e"))
            .SetAsString(i % 5 < 3 ? QStringLiteral("p%1@example.org").arg(i) : QString());
        p.ParamByName(QStringLiteral("p")).SetAsString(i % 3 == 0 ? QStringLiteral("06%1").arg(i) : QString());
        insert.Execute();
    }
    c.CommitTrans();
}

// Returns the mean with the first run included, not the best run. What f stores by reference holds
// the result of its last run.
double Milliseconds(const std::function<void()>& f)
{
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < KRepeats; ++i)
        f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() / KRepeats;
}

// The wizard's statement with its bound values, stepped through plain SQLite: every row counted, the first rows
// read column by column.
int PlainRefill(sqlite3* db, TDBQuery& prepared)
{
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = prepared.SQL().toUtf8();
    // No row count can be -1, so a statement that fails to prepare shows up in main as differing
    // row counts.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        return -1;
    TDBParameters& params = prepared.Parameters();
    for (int i = 0; i < params.Count(); ++i) {
        TDBParameter& p = params.Items(i);
        // SQLite looks the parameter up with its leading colon, while the parameter list holds the
        // name without it.
        const int index = sqlite3_bind_parameter_index(st, (QLatin1Char(':') + p.Name()).toUtf8().constData());
        const QVariant& v = p.Value();
        // The bound type follows the variant's type, because SQLite does not treat the text '2'
        // and the number 2 as equal in every comparison. Whatever is neither text nor double goes
        // in as a 64-bit integer.
        if (v.typeId() == QMetaType::QString) {
            const QByteArray text = v.toString().toUtf8();
            // The byte array ends with this block, before the statement is stepped, so SQLite has
            // to take its own copy.
            sqlite3_bind_text(st, index, text.constData(), -1, SQLITE_TRANSIENT);
        } else if (v.typeId() == QMetaType::Double) {
            sqlite3_bind_double(st, index, v.toDouble());
        } else {
            sqlite3_bind_int64(st, index, v.toLongLong());
        }
    }
    std::vector<int> ids;
    // Column 0 is read as the player's id, which relies on main having the statement built with
    // "id". Stepping to the end gives the full count, not just the rows shown.
    while (sqlite3_step(st) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    // The rows a list shows, by key.
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db,
                       "select id,name,firstname,middlename,memberID,gender,DOB,club,level1,level2,rating1,"
                       "rating2,country,email,mobile from players where id = ?1",
                       -1, &row, nullptr);
    for (size_t i = 0; i < ids.size() && i < size_t(KShownRows); ++i) {
        sqlite3_bind_int(row, 1, ids[i]);
        if (sqlite3_step(row) == SQLITE_ROW)
            for (int col = 0; col < sqlite3_column_count(row); ++col)
                sqlite3_column_value(row, col);
        // A stepped statement refuses new bindings until it is reset.
        sqlite3_reset(row);
    }
    sqlite3_finalize(row);
    return int(ids.size());
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("zj.pd"));
    TDBConnection::CreateDatabase(file, QString());
    TDBConnection connection;
    connection.Open(file, QString());
    Fill(connection);
    TTournament tournament;
    for (int i = 0; i < KTournamentPlayers; ++i) {
        TPlayer* p = tournament.Players->Add();
        p->FName = QStringLiteral("Player%1").arg(i);
        // The step of 7 * 13 lands on every thirteenth member ID that Fill wrote: tournament
        // player 2 gets 1000182, the ID of database player 26. The last one maps to database
        // player 25987, so all 2,000 exist there.
        p->FMemberID = QString::number(1000000 + i * 7 * 13);
    }
    sqlite3* db = nullptr;
    // Opened after Fill has committed, so this second handle sees every row.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
        return 1;
    }
    struct Case {
        const char* Name;
        TPlayerDBFilter Filter;
    };
    TPlayerDBFilter none;
    TPlayerDBFilter name;
    name.NameContains = QStringLiteral("an");
    TPlayerDBFilter women;
    // Fill gives odd players gender 2, and 9,999 of its rows combine that gender with a birth year
    // from 1980 to 1999 and an e-mail text.
    women.Gender = 2;
    women.MinDob = EncodeDate(1980, 1, 1);
    women.MaxDob = EncodeDate(1999, 12, 31);
    women.Email = 1;
    TPlayerDBFilter notEntered;
    notEntered.NotEntered = true;
    notEntered.TournamentMemberIDs = TournamentMemberIDs(tournament);
    const Case cases[] = {{"no filter", none},
                          {"name contains \"an\"", name},
                          {"women 1980-1999 with e-mail", women},
                          {"not entered", notEntered}};

    std::printf("player database list over %d players (%d in the tournament), %d rows shown, mean of %d runs\n",
                KPlayers, KTournamentPlayers, KShownRows, KRepeats);
    std::printf("%-30s %8s %10s %10s %7s\n", "filter", "rows", "ours ms", "plain ms", "ratio");
    TPlayerDBRowsModel model(nullptr, false, true);
    for (const Case& c : cases) {
        int rows = 0, plainRows = 0;
        // The statement is built and run again in every repeat, and the cells are read through the
        // model inside the timed part, because a model may fetch a row only when it is asked for.
        const double ours = Milliseconds([&] {
            model.SetRows(&connection, ReadPlayerDBIDs(&connection, c.Filter));
            rows = model.rowCount();
            for (int r = 0; r < rows && r < KShownRows; ++r)
                for (int col = 0; col < model.columnCount(); ++col)
                    model.data(model.index(r, col), Qt::DisplayRole);
        });
        TDBQuery prepared(&connection);
        // Built once, outside the timed part. The plain side takes only the SQL text and the bound
        // values from it and prepares its own statement in each repeat.
        PreparePlayerDBQuery(prepared, QStringLiteral("id"), c.Filter);
        const double plain = Milliseconds([&] { plainRows = PlainRefill(db, prepared); });
        // A ratio of 1.50 means the program took half as long again as plain SQLite. It is
        // comparable only while both sides return the same number of rows, hence the note at the
        // end of the line.
        std::printf("%-30s %8d %10.1f %10.1f %7.2f%s\n", c.Name, rows, ours, plain, plain > 0 ? ours / plain : 0.0,
                    rows == plainRows ? "" : "  (row counts differ)");
    }
    sqlite3_close(db);
    return 0;
}
