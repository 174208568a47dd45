#pragma once
// "Stage Entry Properties": an entry's place in one stage of its event (seeds, status, seed tie-break).
// The statuses offered follow the edition; a stored status the list does not offer is shown by its name
// and kept, so opening and closing the dialog never changes a status nobody touched.
#include "players/PropertiesFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TStageEntry;

class TfrmStageEntryProperties : public TPlayersPropertiesForm {
    Q_OBJECT
  public:
    explicit TfrmStageEntryProperties(QWidget* parent = nullptr);

    void SetStageEntry(TStageEntry* stageEntry);
    bool Store() override;

    TStageEntry* StageEntry = nullptr; // not owned
    QLineEdit* edtName;
    QLineEdit* edtEvent;
    QLineEdit* edtStage;
    QLabel* lblSeed;
    QLineEdit* edtSeed1;
    QLineEdit* edtSeed2;
    QComboBox* cbStatus;
    QSpinBox* edtSeedTB;

  private:
    void FillStatuses();
    void SetRowShown(QWidget* field, bool shown);
    QLabel* LabelOf(QWidget* field) const;
};

// The status numbers the stage's list offers in this edition, in their order.
QList<int> StageEntryStatusChoices(const TStageEntry* stageEntry, int edition);
