#pragma once
// The club import wizard: a workbook's clubs, with their districts, into the open tournament. Pages: 0 file,
// 1 fields, 2 result, 3 importing.
#include "controls/WizardForm.h"
#include "exchange/imports/ImportClub.h"

#include <array>
#include <memory>

class QComboBox;
class QTreeWidget;
class TExcelImport;

enum TImportType { itNone, itDbase, itExcel, itTournament };

// The wizard opened modally over the owner, by name.
inline constexpr const char* ImportClubsLauncherName = "ImportClubs";

class TfrmImportClubs : public TWizardForm {
  public:
    explicit TfrmImportClubs(QWidget* parent = nullptr);
    ~TfrmImportClubs() override;

    // Asks for the workbook through the file chooser and opens it.
    void btnFileClick();
    // Opens the workbook; false (and the file not taken) for an unknown extension or an unreadable file.
    bool OpenImportFile(const QString& fileName);
    void btnNextClick();
    void btnBackClick();
    // Reads the sheet into the staging rows and shows them.
    void ReadFile();
    // Writes the staged clubs into the tournament.
    void DoImport();
    const TImportPlayers& ImportPlayers() const { return FImportPlayers; }

    std::unique_ptr<TExcelImport> ExcelImport;
    TImportType ImportType = itNone;
    bool ValidFile = false;

    QLineEdit* edtFileName;
    QPushButton* btnFile;
    std::array<QComboBox*, ClubImportFieldCount> Combos{};
    QTreeWidget* lvResult;
    QLabel* lblStatus;
    TProgressBar* pbImport;

  private:
    void ShowPage(int page);
    void UpdateButtons();
    TImportPlayers FImportPlayers;
    bool FImporting = false;
};
