#pragma once
// The ranking import wizard: a workbook's rankings by ranking type or by ranking category, or a ranking
// downloaded from the online service, written into the tournament's players or ranking entries. Pages:
// 0 source, 1 file, 2 fields by type, 3 fields by category, 4 result, 5 importing, 6 download, 7 processing.
#include "controls/ImportWizard.h"
#include "exchange/imports/ImportPlayer.h"

#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class QListWidget;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class TImageList;
class TPlayer;
class TXZJSync;

class TfrmImportRanking : public TImportWizard {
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

    // Links the columns on the fields page by category or by type, whichever the tournament ranks by.
    void LinkFields() override;
    void btnResetAllClick();
    // The ranking list of the organisation; true when it gave at least one ranking.
    bool GetRankingList();
    void FillPublications();
    void DownloadRanking();

    const TImportPlayers& ImportPlayers() const { return FImportPlayers; }
    const TImportRankings& ImportRankings() const { return FImportRankings; }

    QList<TPlayer*> PlayerList;
    std::unique_ptr<TXZJSync> Sync;
    std::unique_ptr<TXZJSync> RankingSync;
    bool IsBWFJuniorRanking = false;

    QRadioButton* rbExcel;
    QRadioButton* rbInternet;
    QLabel* lblInternet;
    QPushButton* btnResetAll;
    QCheckBox* chkSaveFiles;
    QListWidget* lbDefaultNames;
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
    QComboBox* cbRanking;
    QComboBox* cbPublication;
    QCheckBox* chkReset;
    TProgressBar* pbCategory;
    TProgressBar* pbTotal;
    QTreeWidget* lvCategories;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // A ranking type must be chosen, or the member id, ranking and category columns linked.
    bool FieldsComplete() override;
    bool ReadFile() override;
    void DoImport() override;
    // The source, download and processing pages.
    void ShowOtherPage(int page) override;
    void OtherNext(int page) override;
    void OtherBack(int page) override;

  private:
    void TakePlayerList();
    void FillResultByType();
    void FillResultByCategory();
    void FinishImport(bool written);
    void SaveReply(const TXZJSync& sync, const QString& name) const;
    void MarkStep(int line, bool done);
    void SetCurrentProgress(int position, int maximum);
    TImportPlayers FImportPlayers;
    TImportRankings FImportRankings;
    const TImageList* FImages;
};
