// Making a backup of a tournament of 2,000 players and 4,000 match rows: the backup wizard's MakeBackup
// (close, compaction, the archive with its gzip entry, reopen, the backup time written) against SQLite's
// VACUUM INTO followed by plain zlib gzip of the compacted file, in the same run on copies of the same file.
// Prints both as MB/s of the tournament file and the ratio of their times. The archive's gzip entries are
// packed at zlib's highest level, so the plain run is also timed at that level to show what the level costs.
#include "app/window/BackupWizard.h"
#include "app/window/Main.h"
#include "benchmarks/support/OldTournamentFile.h"
#include "database/Datamod.h"
#include "foundation/Configuration.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <zlib.h>

using namespace bench_files;

namespace {

constexpr int BackupRuns = 5;

// The compacted copy written by SQLite, then packed by zlib alone.
void VacuumAndGzip(const QString& file, const QString& compacted, const QString& packed, const char* gzipMode)
{
    QFile::remove(compacted);
    sqlite3* db = nullptr;
    Check(sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db);
    sqlite3_stmt* vacuum = nullptr;
    Check(sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &vacuum, nullptr), db);
    const QByteArray target = QFile::encodeName(compacted);
    sqlite3_bind_text(vacuum, 1, target.constData(), int(target.size()), SQLITE_TRANSIENT);
    Check(sqlite3_step(vacuum), db);
    sqlite3_finalize(vacuum);
    sqlite3_close(db);

    QFile in(compacted);
    gzFile out = gzopen(QFile::encodeName(packed).constData(), gzipMode);
    if (!in.open(QIODevice::ReadOnly) || !out) {
        std::fprintf(stderr, "cannot pack %s\n", qPrintable(compacted));
        std::exit(1);
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (gzwrite(out, chunk.constData(), unsigned(chunk.size())) != int(chunk.size())) {
            std::fprintf(stderr, "gzip write failed\n");
            std::exit(1);
        }
    }
    gzclose(out);
}

double MegabytesPerSecond(qint64 bytes, double seconds)
{
    return double(bytes) / (1024.0 * 1024.0) / seconds;
}

} // namespace

int main(int argc, char** argv)
{
    TScratchProgram program(argc, argv);
    TDM& dm = program.Module();

    const TOldFileCopies files;
    const qint64 fileSize = QFileInfo(files.Source()).size();
    const QString backup = program.FilePath(QStringLiteral("run.ZJBackup"));
    const QString compacted = program.FilePath(QStringLiteral("vacuumed.zj"));
    const QString packed = program.FilePath(QStringLiteral("vacuumed.zj.gz"));

    TfrmMain window;
    Configuration().TournamentFileName1 = files.Copy();
    bool failed = false;
    qint64 backupSize = 0;
    std::unique_ptr<TfrmBackupWizard> backupWizard;
    const double wizard = BestOf(
        BackupRuns,
        [&] {
            files.FreshCopy();
            QFile::remove(backup);
            dm.SetTournamentFileName(files.Copy());
            dm.Open();
            backupWizard = std::make_unique<TfrmBackupWizard>(window);
            backupWizard->BackupFileName = backup;
        },
        [&] { failed = !backupWizard->MakeBackup() || failed; },
        [&] {
            backupWizard.reset();
            dm.Close();
            backupSize = QFileInfo(backup).size();
        });
    qint64 plainSize = 0;
    const double plain = BestOf(
        BackupRuns, [&] { files.FreshCopy(); }, [&] { VacuumAndGzip(files.Copy(), compacted, packed, "wb"); },
        [&] { plainSize = QFileInfo(packed).size(); });
    qint64 plainMaxSize = 0;
    const double plainMax = BestOf(
        BackupRuns, [&] { files.FreshCopy(); }, [&] { VacuumAndGzip(files.Copy(), compacted, packed, "wb9"); },
        [&] { plainMaxSize = QFileInfo(packed).size(); });
    if (failed) {
        std::fprintf(stderr, "a backup failed\n");
        return 1;
    }

    std::printf("tournament file: %d players, %d match rows, %.1f MB\n", Players, Matches,
                double(fileSize) / (1024.0 * 1024.0));
    std::printf("MakeBackup: %.1f ms, %.1f MB/s, backup %.1f KB\n", wizard * 1000.0,
                MegabytesPerSecond(fileSize, wizard), double(backupSize) / 1024.0);
    std::printf("VACUUM INTO + zlib gzip: %.1f ms, %.1f MB/s, packed %.1f KB\n", plain * 1000.0,
                MegabytesPerSecond(fileSize, plain), double(plainSize) / 1024.0);
    std::printf("VACUUM INTO + zlib gzip at level 9: %.1f ms, %.1f MB/s, packed %.1f KB\n", plainMax * 1000.0,
                MegabytesPerSecond(fileSize, plainMax), double(plainMaxSize) / 1024.0);
    std::printf("ratio (MakeBackup time / plain time): %.2f\n", wizard / plain);
    std::printf("ratio against plain at level 9: %.2f\n", wizard / plainMax);
    return 0;
}
