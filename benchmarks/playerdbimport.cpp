// Importing the German federation's list of 30,000 players into the player database (read, staged, one
// gender replaced and every row inserted in one transaction) against a plain SQLite insert of the same rows
// in one transaction, in the same run on fresh files of the same table. Prints both times and their ratio.
#include "exchange/imports/playerdb/PlayerDbImport.h"
#include "platform/db/Connection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {
constexpr int ListLines = 30000;
constexpr const char* Password = "bench-password";

const char* const TextColumns[] = {"memberid", "name", "firstname", "middlename", "address", "address2", "address3",
                                   "postalcode", "city", "state", "country", "phonehome", "phonework", "mobile",
                                   "email", "level1", "level2", "level3", "clubid", "club", "districtid", "district",
                                   "county", "rankingstatus", "paraclass", "paraclassstatus"};
const char* const IntegerColumns[] = {"gender", "dtbrgjuak", "dtbrgsen", "numwins", "nummatches"};
const char* const FloatColumns[] = {"rating1", "rating2", "rating3"};
const char* const BooleanColumns[] = {"dtbrlj", "dtbrlu", "dtbrla", "dtbrls"};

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

QByteArray GermanList()
{
    QByteArray list = "SPIDNUMMER;rest\r\n";
    for (int i = 0; i < ListLines; ++i) {
        QStringList f(36);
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

void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The same staged rows inserted by SQLite alone: one prepared statement, one transaction.
void PlainInsert(const QString& file, const TPlayerDbRows& rows)
{
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    Check(sqlite3_prepare_v2(db,
                             "INSERT INTO players (memberid, name, firstname, address, postalcode, city, email, dob, "
                             "country, dtbrlj, numwins, nummatches, club, gender, updated) "
                             "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)",
                             -1, &insert, nullptr),
          db);
    const auto text = [&](int i, const QString& v) {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(insert, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    };
    for (const TImportPlayer* p : rows.Rows) {
        text(1, p->MemberID);
        text(2, p->Name);
        text(3, p->FirstName);
        text(4, p->Address);
        text(5, p->PostalCode);
        text(6, p->City);
        text(7, p->Email);
        sqlite3_bind_double(insert, 8, p->DOB);
        text(9, p->Country);
        sqlite3_bind_int(insert, 10, p->DTBRLJ ? 1 : 0);
        sqlite3_bind_int(insert, 11, p->NumWins);
        sqlite3_bind_int(insert, 12, p->NumMatches);
        text(13, p->Club);
        sqlite3_bind_int(insert, 14, p->GenderID());
        sqlite3_bind_double(insert, 15, 46000.5);
        Check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString listFile = dir.filePath(QStringLiteral("list.csv"));
    {
        QFile f(listFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(GermanList()) < 0)
            return 1;
    }

    QElapsedTimer timer;
    timer.start();
    QStringList lines;
    QString error;
    TPlayerDbRows rows;
    if (!LoadGermanList(listFile, lines, error) || !ReadGermanList(lines, rows).isEmpty())
        return 1;
    TDBConnection db;
    db.Open(NewPlayerDatabase(dir.filePath(QStringLiteral("import.pd"))), QLatin1String(Password));
    TPlayerDbCounts counts;
    if (!WritePlayerDbRows(db, rows, TPlayerDbSourceKind::GermanList, NoPlayerDbColumns(), counts).isEmpty())
        return 1;
    const double importMs = timer.nsecsElapsed() / 1e6;

    const QString plainFile = NewPlayerDatabase(dir.filePath(QStringLiteral("plain.pd")));
    timer.restart();
    PlainInsert(plainFile, rows);
    const double plainMs = timer.nsecsElapsed() / 1e6;

    std::printf("German list of %d lines: import %.1f ms, plain SQLite insert %.1f ms, ratio %.2f\n", ListLines,
                importMs, plainMs, plainMs > 0 ? importMs / plainMs : 0.0);
    return counts.Added == rows.Rows.Count() ? 0 : 1;
}
