#pragma once
// The ranking import wizard: a workbook's rankings by ranking type or by ranking category, or a ranking
// downloaded from the online service, written into the tournament's players or ranking entries. Pages:
// 0 source, 1 file, 2 fields by type, 3 fields by category, 4 result, 5 importing, 6 download, 7 processing.
#include "controls/WizardForm.h"
#include "exchange/imports/ImportPlayer.h"
#include "exchange/ui/ImportClub.h"

#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class TExcelImport;
class TImageList;
class TPlayer;
class TXZJSync;

class TfrmImportRanking : public TWizardForm {
  public:
    enum TPage {
        pgSource = 0,
        pgFile,
        pgFieldsType,
        pgFieldsCategory,
        pgResult,
        pgImporting,
        pgDownload,
        pgProcessing
    };
    // The time the download of a whole ranking may take.
    static constexpr int DownloadTimeout = 120000;

    explicit TfrmImportRanking(QWidget* parent = nullptr, const TImageList* images = nullptr);
    ~TfrmImportRanking() override;

    void btnNextClick();
    void btnBackClick();
    void btnFileClick();
    // Opens the workbook; false (and no valid file) for an unknown extension or an unreadable file.
    bool OpenImportFile(const QString& fileName);
    void btnResetAllClick();
    // The ranking list of the organisation; true when it gave at least one ranking.
    bool GetRankingList();
    void FillPublications();
    void DownloadRanking();

    const TImportPlayers& ImportPlayers() const { return FImportPlayers; }
    const TImportRankings& ImportRankings() const { return FImportRankings; }

    std::unique_ptr<TExcelImport> ExcelImport;
    QList<TPlayer*> PlayerList;
    std::unique_ptr<TXZJSync> Sync;
    std::unique_ptr<TXZJSync> RankingSync;
    bool IsBWFJuniorRanking = false;
    TImportType ImportType = itNone;
    bool ValidFile = false;

    QRadioButton* rbExcel;
    QRadioButton* rbInternet;
    QLabel* lblInternet;
    QPushButton* btnResetAll;
    QCheckBox* chkSaveFiles;
    QListWidget* lbDefaultNames;
    QLineEdit* edtFileName;
    QPushButton* btnFile;
    QComboBox* cbMemberID;
    QComboBox* cbRanking1;
    QComboBox* cbPoints;
    QComboBox* cbRankingType;
    QRadioButton* rbResetRanking;
    QRadioButton* rbKeepRanking;
    QComboBox* cbRCMemberID;
    QComboBox* cbRCRanking;
    QComboBox* cbRCCategory;
    QComboBox* cbRCPoints;
    QListWidget* lbCategories;
    QRadioButton* rbRCResetRanking;
    QRadioButton* rbRCKeepRanking;
    QLineEdit* edtSearch;
    QTreeWidget* lvResult;
    QLabel* lblStatus;
    TProgressBar* pbImport;
    QComboBox* cbRanking;
    QComboBox* cbPublication;
    QCheckBox* chkReset;
    TProgressBar* pbCategory;
    TProgressBar* pbTotal;
    QTreeWidget* lvCategories;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowPage(int page);
    void UpdateButtons();
    void TakePlayerList();
    void ReadByType();
    void ReadByCategory();
    void FillResultByType();
    void FillResultByCategory();
    void SearchChanged(const QString& text);
    void DoImportRanking();
    void DoImportRankingCategories();
    void FinishImport(bool written);
    void SaveReply(const TXZJSync& sync, const QString& name) const;
    void MarkStep(int line, bool done);
    void SetCurrentProgress(int position, int maximum);
    TImportPlayers FImportPlayers;
    TImportRankings FImportRankings;
    const TImageList* FImages;
    int FFieldsPage = pgFieldsType;
    bool FWorking = false;
    bool FDone = false;
};
