#pragma once
// A tournament file as an old version of the program left it, for the benchmarks of the conversions
// that run when such a file is opened, and what those benchmarks share to time a conversion against
// plain SQLite reading the same rows.
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

class QApplication;
class TDM;
class TTournament;
struct sqlite3;
struct sqlite3_stmt;

namespace bench_files {

constexpr int Events = 60;
constexpr int Players = 2000;
constexpr int EntriesPerEvent = 50;
constexpr int Matches = 4000;

// Makes a tournament file, which must not exist yet, with every table of a tournament file (from the
// structure description under data/) and no rows.
void MakeEmptyTournamentFile(const QString& fileName);
// Makes the file, which must not exist yet, with every table of a tournament file (from the structure
// description under data/) and fills the columns kept from before stages: every event has a main draw
// (group 1) and a qualifying draw (group 2); its first entries play the main draw, the rest the
// qualifying, and some stand in the alternates or lucky-loser lists.
void MakeOldTournamentFile(const QString& fileName);

// The old file, made in a temporary folder, and the copy of it that each timed run works on.
class TOldFileCopies {
  public:
    TOldFileCopies();
    const QString& Source() const { return FSource; }
    const QString& Copy() const { return FCopy; }
    // Replaces the copy by a fresh one; ends the program when that fails.
    void FreshCopy() const;

  private:
    QTemporaryDir FDir;
    QString FSource;
    QString FCopy;
};
// The shortest time in seconds of runs of work, each run after prepare and followed by finish.
double BestOf(int runs, const std::function<void()>& prepare, const std::function<void()>& work,
              const std::function<void()>& finish);
// The program as the benchmarks that make the main window start it, in this order: no window system and the
// program's data and options in a scratch folder, the application object, the program folder at the system
// data archive (beside the benchmark or one folder up: benchmarks have a folder of their own), then the
// tournament and the data module with its player database connected. DM points at the module while it lives.
class TScratchProgram {
  public:
    TScratchProgram(int& argc, char** argv);
    ~TScratchProgram();
    // A file in the scratch folder.
    QString FilePath(const QString& name) const { return FData.filePath(name); }
    TTournament& Tournament() { return *FTournament; }
    TDM& Module() { return *FModule; }

  private:
    QTemporaryDir FData;
    std::unique_ptr<QApplication> FApplication;
    std::unique_ptr<TTournament> FTournament;
    std::unique_ptr<TDM> FModule;
};
// Ends the program with SQLite's message when the result code is an error.
void Check(int rc, sqlite3* db);
// Steps through every row of the statement, with key bound to its first parameter unless negative,
// reading each column and counting the non-empty values; returns the first column of each row.
std::vector<int> ReadAll(sqlite3* db, sqlite3_stmt* stmt, int key, long& values);
// The best time of read on a fresh copy opened through a plain connection; values gets what read counted.
double TimePlainRead(const TOldFileCopies& files, int runs, const std::function<long(sqlite3*)>& read, long& values);

} // namespace bench_files
