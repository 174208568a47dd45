#pragma once
// A copy of the open tournament file in an archive, for uploads: the data module is closed while the file is
// read, so that the archive holds it whole, and opened again on every path.
#include <QString>

// Raises what the archive raised, after the file is open again.
void ArchiveOpenTournament(const QString& archivePath);
