#pragma once
// The tournament file and the player database on disk, apart from the window that shows them: a new file
// from the system archive, an older file brought up to this program's structure on a copy, compaction, and
// the player database beside the common data. The window holds one and drives it through the file commands;
// what it shows around these steps (closing the open tournament, the views, the menus) stays the window's.
#include <QString>

class TTournamentFileStore {
  public:
    virtual ~TTournamentFileStore() = default;

    // The structure version this program writes; older files are upgraded and converted when opened.
    // Raised with every table or column added to the structure: a file written before the addition but
    // stamped with the same version would else fail its first load before it is upgraded.
    static constexpr int CurrentStructureVersion = 202601;

    // The owner may not write the file (a read-only tournament is refused rather than opened half-usable).
    static bool IsReadOnly(const QString& fileName);
    // Writes the empty tournament of the system archive to the file, replacing it; false when the archive
    // holds none.
    bool WriteEmptyTournament(const QString& fileName);

    // Upgrades the structure of the closed file, and with Migrate converts its data from FileVersion, on a
    // copy that takes the file's place when every step succeeded; then connects the file. When a step fails
    // the file stays as it was, closed, and the error reaches the caller.
    void UpgradeOnCopy(const QString& fileName, int FileVersion, bool Migrate);
    // Brings the connected file up to the structure of the system archive and marks it current.
    void UpgradeStructure();
    // Compacts a closed tournament file in place; virtual so that a check can count or fail the compactions.
    virtual void Compact(const QString& fileName);
    // The copy of a closed tournament file that an upgrade works on, beside the file; its name is returned.
    // Virtual so that a check can count the copies.
    virtual QString CopyForUpgrade(const QString& fileName);

    // Opens the player database beside the program's common data, making it from the system archive when
    // it is missing, and setting a damaged one aside; a busy one is reported and left alone.
    void OpenPlayerDatabase();
    // Makes the player database again, empty, from the system archive (an older structure is not upgraded
    // before a whole master list replaces its rows).
    void RecreatePlayerDatabase();

  private:
    void UpgradePlayerDatabaseStructure();
};
