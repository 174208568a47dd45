#pragma once
// The club import wizard: a workbook's clubs, with their districts, into the open tournament. Pages: 0 file,
// 1 fields, 2 result, 3 importing.
#include "controls/ImportWizard.h"
#include "exchange/imports/ImportClub.h"

enum TImportType { itNone, itDbase, itExcel, itTournament };

// The wizard opened modally over the owner, by name.
inline constexpr const char* ImportClubsLauncherName = "ImportClubs";

class TfrmImportClubs : public TImportWizard {
  public:
    explicit TfrmImportClubs(QWidget* parent = nullptr);
    ~TfrmImportClubs() override;

    // Opens the workbook; false (and the file not taken) for an unknown extension or an unreadable file.
    bool OpenImportFile(const QString& fileName) override;
    // Reads the sheet into the staging rows and shows them.
    bool ReadFile() override;
    // Writes the staged clubs into the tournament.
    void DoImport() override;
    const TImportPlayers& ImportPlayers() const { return FImportPlayers; }

    TImportType ImportType = itNone;

  private:
    TImportPlayers FImportPlayers;
};
