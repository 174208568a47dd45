#pragma once
// A judo federation's competition database as a source of the set-up import: its categories become leagues, its
// weight classes events, its selected judokas players (with their clubs) and entries. The database holds many
// competitions; only the rows of game index 93 are read. Found leagues, events, clubs and players are reused by
// their keys, so a second run adds only what is new. One run is one transaction: all of it or nothing.
#include "platform/db/MdbExport.h"

#include <QHash>
#include <QString>
#include <functional>

// The five tables of the database, by the names the database gives them.
inline constexpr const char* JudoJudokasTable = "Judokas";
inline constexpr const char* JudoClubsTable = "clubs";
inline constexpr const char* JudoSelectedTable = "selected judokas";
inline constexpr const char* JudoCategoriesTable = "tournament data";
inline constexpr const char* JudoWeightsTable = "weight categories";
inline constexpr int JudoGameIndex = 93;

// Where the tables come from: the database file (or, in tests, tables held in memory).
class IJudoSource {
  public:
    virtual ~IJudoSource() = default;
    // False with a reason when the table cannot be read.
    virtual bool Table(const QString& name, TMdbTable& table, QString& error) = 0;
};

// The tables of an .mdb file, read by mdb-export; a table read once (the check of the file reads the
// judokas) is kept for the import.
class TMdbJudoSource : public IJudoSource {
  public:
    explicit TMdbJudoSource(QString fileName, TMdbExport reader = TMdbExport())
        : FFileName(std::move(fileName)), FReader(std::move(reader))
    {
    }
    bool Table(const QString& name, TMdbTable& table, QString& error) override
    {
        const auto kept = FTables.constFind(name);
        if (kept != FTables.constEnd()) {
            table = *kept;
            return true;
        }
        if (!FReader.ReadTable(FFileName, name, table, error))
            return false;
        FTables.insert(name, table);
        return true;
    }

  private:
    QString FFileName;
    TMdbExport FReader;
    QHash<QString, TMdbTable> FTables;
};

// Whether the source is such a database: its judokas table can be read.
bool IsJudoDatabase(IJudoSource& source);

// The gender of a category or weight class by its name: "Dames" women, else "Heren" men, else any gender
// (the letter case as written).
int JudoGenderOfName(const QString& name);

// Reads the five tables, then imports them into the open tournament, telling each step to log. True when it
// all reached the file; a table that cannot be read stops the import before anything is written, with the
// reason shown.
bool ImportJudoDatabase(IJudoSource& source, const std::function<void(const QString&)>& log);
