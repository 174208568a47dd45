// The master-list refill of the insert player dialog over 100,000 players of the player database: an empty
// search, "van" (last names starting with it or member IDs containing it) and "12", each followed by reading
// the rows a list shows, against the same statements stepped through plain SQLite in the same run.
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "players/InsertPlayerMasterList.h"

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr int KPlayers = 100000;
constexpr int KShownRows = 30;
constexpr int KRepeats = 5;

const char* const KColumns =
    "id integer primary key autoincrement, memberid text, playerid text, name text, firstname text, "
    "middlename text, country text, rankingcountry text, concurrency text, phonehome text, mobile text, "
    "gender integer, dob double, nationalranking integer, ranking1 integer, ranking2 integer, proranking1 integer, "
    "proranking2 integer, qvf18ranking integer, vdr14seedranking integer, vdr16seedranking integer, "
    "hasolaccount integer, quadplayer integer, membershipcompleted integer, qvfidobtained integer, "
    "suspended integer, maxtournaments integer, sanctioned integer, ageflag integer, currentyearpf double, "
    "onsiteiosfee double, historicfines double, usd500fines double, currentyearfines double, "
    "totalamountdue double, minimumpayment double, wcsinglesmain integer, wcsinglesqual integer, "
    "wcdoublesmain integer, wcdoublesqual integer, wcusageallowancesingles integer, wcusageallowancedoubles integer";

void Fill(TDBConnection& c)
{
    c.Execute(QStringLiteral("create table players (%1)").arg(QLatin1String(KColumns)));
    c.Execute(QStringLiteral("create index memberid on players (memberid); create index gender on players (gender)"));
    // Searching "van" finds the first and fourth prefix, since LIKE ignores the case of ASCII
    // letters: "van Name0" and "VanName23757" both match. That is every third player, 33,334 in
    // all.
    const char* const prefixes[] = {"van ", "de ", "", "Van", "ter ", ""};
    c.BeginTrans();
    TDBCommand insert(&c);
    insert.SetCommandText(QStringLiteral("insert into players (memberid, name, firstname, gender, membershipcompleted) "
                                         "values (:m, :n, :f, :g, 1)"));
    for (int i = 0; i < KPlayers; ++i) {
        insert.Parameters().ParamByName(QStringLiteral("m")).SetAsString(QString::number(1000000 + i * 7));
        // 7919 shares no factor with 100,000, so each number from 0 to 99,999 occurs once and no
        // two players have the same name. The numbers jump about, so insertion order is not name
        // order and the sort has real work to do.
        insert.Parameters().ParamByName(QStringLiteral("n")).SetAsString(
            QLatin1String(prefixes[i % 6]) + QStringLiteral("Name%1").arg((i * 7919) % KPlayers));
        insert.Parameters().ParamByName(QStringLiteral("f")).SetAsString(QStringLiteral("First%1").arg(i % 97));
        insert.Parameters().ParamByName(QStringLiteral("g")).SetAsInteger(1 + i % 2);
        insert.Execute();
    }
    c.CommitTrans();
}

template <class F> double Milliseconds(F&& f)
{
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < KRepeats; ++i)
        f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count() / KRepeats;
}

// The same statements through plain SQLite: the keys in name order, then the shown rows by key.
int PlainRefill(sqlite3* db, const QByteArray& search, int& shown)
{
    // This text is written out by hand, not taken from the dialog's search, so a change to that
    // search's statement has to be repeated here. A difference in the rows found shows as
    // differing counts in main.
    QByteArray sql = "select id from players Where 1=1 ";
    if (!search.isEmpty())
        sql += "AND (name like ?1 escape '\\' OR memberid like ?2 escape '\\') ";
    sql += "order by name,firstname,middlename";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    // For "van" these are "van%" for the name and "%van%" for the member ID. The search goes in
    // unescaped, so it must hold no %, _ or backslash. Searching "12" can match member IDs only,
    // because no name written by Fill starts with a digit.
    const QByteArray start = search + "%", inside = "%" + search + "%";
    // Without a search the statement has no parameters, so there is nothing to bind and all
    // players are returned.
    if (!search.isEmpty()) {
        sqlite3_bind_text(st, 1, start.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, inside.constData(), -1, SQLITE_TRANSIENT);
    }
    std::vector<int> ids;
    // No index covers the name order, so SQLite sorts the matches before it returns the first row;
    // stepping on to the end adds the cost of the full key list.
    while (sqlite3_step(st) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db, "select * from players where id = ?1", -1, &row, nullptr);
    // Set back on each call, because the repeats all pass the same variable.
    shown = 0;
    for (size_t i = 0; i < ids.size() && i < size_t(KShownRows); ++i) {
        sqlite3_bind_int(row, 1, ids[i]);
        if (sqlite3_step(row) == SQLITE_ROW) {
            for (int col = 0; col < sqlite3_column_count(row); ++col)
                sqlite3_column_value(row, col);
            ++shown;
        }
        // The reset must come before the next id is bound; SQLite rejects a binding on a statement
        // that is still being stepped.
        sqlite3_reset(row);
    }
    sqlite3_finalize(row);
    return int(ids.size());
}
} // namespace

int main()
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath(QStringLiteral("zj.pd"));
    TDBConnection::CreateDatabase(file, QString());
    TDBConnection connection;
    connection.Open(file, QString());
    Fill(connection);
    sqlite3* db = nullptr;
    // This handle is opened once Fill has committed, so the plain side reads the same rows as the
    // program.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
        return 1;
    }
    std::printf("master list refill over %d players, %d rows shown, mean of %d runs\n", KPlayers, KShownRows, KRepeats);
    std::printf("%-8s %8s %10s %10s %7s\n", "search", "rows", "ours ms", "plain ms", "ratio");
    // One search object serves all three texts, so each Refill replaces the result of the one
    // before. It holds on to the connection, which is declared earlier and so outlives it.
    TMasterListSearch search(&connection);
    for (const char* text : {"", "van", "12"}) {
        int rows = 0, plainRows = 0, shown = 0;
        // Fetching the first rows belongs to the timed part, just as PlainRefill reads its rows by
        // key. The loop also stops at Count, for searches with fewer than 30 hits.
        const double ours = Milliseconds([&] {
            search.Refill(QString::fromLatin1(text), 0, false);
            for (int i = 0; i < search.Count() && i < KShownRows; ++i)
                search.Row(i);
            rows = search.Count();
        });
        const double plain = Milliseconds([&] { plainRows = PlainRefill(db, QByteArray(text), shown); });
        // The first character decides the label: an empty text is printed as "(empty)" so that the
        // column is not left blank.
        std::printf("%-8s %8d %10.1f %10.1f %7.2f%s\n", *text ? text : "(empty)", rows, ours, plain,
                    plain > 0 ? ours / plain : 0.0, rows == plainRows ? "" : "  (row counts differ)");
    }
    sqlite3_close(db);
    return 0;
}
