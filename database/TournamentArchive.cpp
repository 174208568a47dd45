/*
 * Copies the open tournament file into an archive. A copy error is held back until the data module
 * is open again, then passed on.
 */
#include "database/TournamentArchive.h"

#include "database/Datamod.h"
#include "foundation/Archive.h"

#include <exception>

void ArchiveOpenTournament(const QString& archivePath)
{
    const QString tournamentFile = DM->TournamentFileName();
    DM->Close();
    std::exception_ptr failure;
    try {
        ArchiveOneFile(archivePath, tournamentFile);
    } catch (...) {
        failure = std::current_exception();
    }
    DM->Open();
    if (failure)
        std::rethrow_exception(failure);
}
