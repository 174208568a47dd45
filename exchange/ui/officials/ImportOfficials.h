#pragma once
// The officials import wizard: a workbook's rows, checked and ticked, added to the tournament as new
// officials. Pages: 0 file, 1 fields, 2 result, 3 importing.
#include "controls/WizardForm.h"
#include "exchange/imports/ImportOfficial.h"
#include "exchange/ui/ImportClub.h"

#include <array>
#include <memory>

class QComboBox;
class QTreeWidget;
class TExcelImport;

// The wizard opened modally over the main window, by name; the caller refreshes its officials afterwards.
using TImportOfficialsLaunch = void();
inline constexpr const char* ImportOfficialsLauncherName = "Import Officials";

class TfrmImportOfficials : public TWizardForm {
  public:
    explicit TfrmImportOfficials(QWidget* parent = nullptr);
    ~TfrmImportOfficials() override;

    // Asks for the workbook through the file chooser and opens it.
    void btnFileClick();
    // Opens the workbook; false (and no valid file) for an unknown extension or an unreadable file.
    bool OpenImportFile(const QString& fileName);
    void btnNextClick();
    void btnBackClick();
    // Reads the sheet into the staging rows and lists them, ticked and sorted by last name.
    void ReadFile();
    // Adds the ticked rows as officials.
    void DoImport();
    const TImportOfficials& ImportOfficials() const { return FImportOfficials; }

    std::unique_ptr<TExcelImport> ExcelImport;
    TImportType ImportType = itNone;
    bool ValidFile = false;

    QLineEdit* edtFileName;
    QPushButton* btnFile;
    std::array<QComboBox*, OfficialImportFieldCount> Combos{};
    QLabel* lblAsianName;
    QTreeWidget* lvResult;
    QPushButton* btnAll;
    QPushButton* btnNone;
    QLineEdit* edtSearch;
    QLabel* lblStatus;
    TProgressBar* pbImport;

  private:
    void ShowPage(int page);
    void UpdateButtons();
    void TickAll(bool ticked);
    void SearchChanged(const QString& text);
    TImportOfficials FImportOfficials;
    bool FImporting = false;
    bool FImported = false;
    bool FBadminton = false;
};
