#include "database/DatabaseCompaction.h"

#include "platform/db/Connection.h"
#include "platform/rtl/Stream.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

void CompactDatabaseFile(const QString& AFileName, const QString& APassword, const std::function<bool()>& AInterrupt)
{
    const QString work = AFileName + QStringLiteral(".tmp");
    if (QFileInfo::exists(work) && !QFile::remove(work))
        throw EProviderError(QStringLiteral("Could not delete the work file '%1'.").arg(work));
    try {
        TDBConnection::CompactDatabase(AFileName, work, APassword, AInterrupt);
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
        QFile::remove(work);
        throw;
    }
}
