#pragma once
// The officials import wizard: a workbook's rows, checked and ticked, added to the tournament as new
// officials. Pages: 0 file, 1 fields, 2 result, 3 importing.
#include "controls/ImportWizard.h"
#include "exchange/imports/ImportOfficial.h"
#include "exchange/ui/ImportClub.h"

// The wizard opened modally over the main window, by name; the caller refreshes its officials afterwards.
using TImportOfficialsLaunch = void();
inline constexpr const char* ImportOfficialsLauncherName = "Import Officials";

class TfrmImportOfficials : public TImportWizard {
  public:
    explicit TfrmImportOfficials(QWidget* parent = nullptr);
    ~TfrmImportOfficials() override;

    // Opens the workbook; false (and no valid file) for an unknown extension or an unreadable file.
    bool OpenImportFile(const QString& fileName) override;
    // Reads the sheet into the staging rows and lists them, ticked and sorted by last name.
    bool ReadFile() override;
    // Adds the ticked rows as officials.
    void DoImport() override;
    const TImportOfficials& ImportOfficials() const { return FImportOfficials; }

    TImportType ImportType = itNone;
    QLabel* lblAsianName;

  private:
    TImportOfficials FImportOfficials;
    // The name order only matters in badminton.
    const bool FBadminton;
};
