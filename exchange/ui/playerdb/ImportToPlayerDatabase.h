#pragma once
// The wizard that imports a list of people into the player database: pages 0 file, 1 person fields,
// 2 levels and ratings, 3 result, 4 importing. The readers and the writing are exchange/imports/playerdb.
#include "controls/WizardForm.h"
#include "exchange/imports/playerdb/PlayerDbImport.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QTreeWidget;
class TDBConnection;
class TExcelImport;

// The wizard opened modally over the owner, by name (the players view's "Import To Player Database...").
using TImportToPlayerDatabaseLauncher = void(QWidget* owner);
inline constexpr const char* ImportToPlayerDatabaseLauncherName = "ImportToPlayerDatabase";

class TfrmImport : public TWizardForm {
    Q_OBJECT
  public:
    enum TImportType { itNone, itExcel, itTennisGermany, itTASXML, itKNLTB };
    static constexpr int ImageIndexRole = Qt::UserRole + 1;

    // database: the player database written to.
    explicit TfrmImport(TDBConnection& database, QWidget* parent = nullptr);
    ~TfrmImport() override;

    void btnFileClick();
    // Accepts the file by its extension and content; false (Next disabled) when it is not taken.
    bool OpenImportFile(const QString& fileName);
    void btnNextClick();
    void btnBackClick();
    void ReadFile();
    void DoImport();
    TPlayerDbColumns MappedColumns() const;
    const TPlayerDbRows& Rows() const { return FRows; }

    std::unique_ptr<TExcelImport> ExcelImport;
    TImportType ImportType = itNone;
    bool ValidFile = false;
    QString FileName;
    QStringList ImportFile; // the lines of a German list

    QLineEdit* edtFileName;
    QPushButton* btnFile;
    std::array<QComboBox*, PlayerDbFieldCount> Combos{};
    std::array<QLabel*, PlayerDbFieldCount> Labels{};
    QTreeWidget* lvResult;
    QLabel* lblStatus;
    TProgressBar* pbImport;

  private:
    void ShowPage(int page);
    void UpdateButtons();
    void FillResult();
    TDBConnection& FDatabase;
    TPlayerDbRows FRows;
    bool FBusy = false;
    bool FImporting = false;
};
