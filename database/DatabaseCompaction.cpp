#include "database/DatabaseCompaction.h"

#include "foundation/ShellHelpers.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Stream.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
QString WorkFileOf(const QString& fileName)
{
    return fileName + QStringLiteral(".tmp");
}
} // namespace

QString CopyIntoWorkFile(const QString& AFileName, const QString& APassword, TDBConnection* AOpen)
{
    const QString work = WorkFileOf(AFileName);
    // A journal left beside an old work file would be played back into the new copy when it is opened.
    for (const QString& stale : {work, work + QStringLiteral("-journal")})
        if (QFileInfo::exists(stale) && !QFile::remove(stale))
            throw EProviderError(QStringLiteral("Could not delete the work file '%1'.").arg(stale));
    const bool useOpen = AOpen && AOpen->Connected() && AOpen->TransactionLevel() == 0 &&
                         QFileInfo(AOpen->FileName()) == QFileInfo(AFileName);
    TDBConnection own;
    TDBConnection& source = useOpen ? *AOpen : own;
    if (!useOpen)
        own.Open(AFileName, APassword);
    // The first read of the transaction takes the read lock, held until the end of the transaction.
    source.BeginTrans();
    try {
        {
            TDBStatement read(source, "SELECT count(*) FROM sqlite_master;");
            read.Step();
        }
        // Not synced on its own: the work copy is synced as a whole before it replaces the file.
        try {
            CopyFileByStream(AFileName, work);
        } catch (const Exception&) {
            throw EProviderError(QStringLiteral("Could not copy '%1' to the work file '%2'.").arg(AFileName, work));
        }
    } catch (...) {
        source.RollbackTrans();
        QFile::remove(work);
        throw;
    }
    source.RollbackTrans();
    TDBConnection::SetWorkCopy(work, true);
    return work;
}

void ReplaceByWorkFile(const QString& AFileName)
{
    const QString work = WorkFileOf(AFileName);
    try {
        {
            TFileStream copy(work, fmOpenReadWrite);
            if (!copy.FlushToDisk())
                throw EProviderError(QStringLiteral("Could not write the work file '%1'.").arg(work));
        }
        // A rename over the file replaces it in one step; deleting the file first would leave a moment
        // in which only the work file holds the tournament.
        if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(AFileName).constData()) != 0)
            throw EProviderError(QStringLiteral("Could not replace '%1' by its compacted copy.").arg(AFileName));
    } catch (...) {
        TDBConnection::SetWorkCopy(work, false);
        QFile::remove(work);
        throw;
    }
    TDBConnection::SetWorkCopy(work, false);
}

void CompactDatabaseFile(const QString& AFileName, const QString& APassword, const std::function<bool()>& AInterrupt)
{
    const QString work = WorkFileOf(AFileName);
    if (QFileInfo::exists(work) && !QFile::remove(work))
        throw EProviderError(QStringLiteral("Could not delete the work file '%1'.").arg(work));
    try {
        TDBConnection::CompactDatabase(AFileName, work, APassword, AInterrupt);
    } catch (...) {
        QFile::remove(work);
        throw;
    }
    ReplaceByWorkFile(AFileName);
}
