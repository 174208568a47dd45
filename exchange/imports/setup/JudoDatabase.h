#pragma once
// A judo federation's competition database as a source of the set-up import: its categories become leagues, its
// weight classes events, its selected judokas players (with their clubs) and entries. The database holds many
// competitions; only the rows of game index 93 are read. Found leagues, events, clubs and players are reused by
// their keys, so a second run adds only what is new. One run is one transaction: all of it or nothing.
#include "platform/db/MdbExport.h"

#include <QMap>
#include <QString>
#include <functional>

// The five tables of the database, by the names the database gives them.
inline constexpr const char* JudoJudokasTable = "Judokas";
inline constexpr const char* JudoClubsTable = "clubs";
inline constexpr const char* JudoSelectedTable = "selected judokas";
inline constexpr const char* JudoCategoriesTable = "tournament data";
inline constexpr const char* JudoWeightsTable = "weight categories";
inline constexpr int JudoGameIndex = 93;

// Where the tables come from: the database file, or tables held in memory.
class IJudoSource {
  public:
    virtual ~IJudoSource() = default;
    // False with a reason when the table cannot be read.
    virtual bool Table(const QString& name, TMdbTable& table, QString& error) = 0;
};

// The tables of an .mdb file, read by mdb-export.
class TMdbJudoSource : public IJudoSource {
  public:
    explicit TMdbJudoSource(QString fileName, TMdbExport reader = TMdbExport())
        : FFileName(std::move(fileName)), FReader(std::move(reader))
    {
    }
    bool Table(const QString& name, TMdbTable& table, QString& error) override
    {
        return FReader.ReadTable(FFileName, name, table, error);
    }

  private:
    QString FFileName;
    TMdbExport FReader;
};

// Tables held in memory, by name (ignoring case).
class TMemoryJudoSource : public IJudoSource {
  public:
    void Put(const QString& name, TMdbTable table) { FTables.insert(name.toLower(), std::move(table)); }
    bool Table(const QString& name, TMdbTable& table, QString& error) override
    {
        const auto found = FTables.constFind(name.toLower());
        if (found == FTables.constEnd()) {
            error = QStringLiteral("The table \"%1\" does not exist.").arg(name);
            return false;
        }
        table = *found;
        return true;
    }

  private:
    QMap<QString, TMdbTable> FTables;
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
