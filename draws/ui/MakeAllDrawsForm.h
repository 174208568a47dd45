#pragma once
// "Make all draws": makes, seeds and draws every chosen main, qualifying and pre-qualifying stage of every
// event in one go, with the chosen draw format and seeding rule; shows per stage the draw, the seeds and
// the matches it would give against the courts' capacity, and can delete the draws or reset the seeds of
// the chosen stages.
#include "controls/WizardForm.h"
#include "draws/MakeAllDraws.h"

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TImageList;

class TfrmMakeAllDraws : public TWizardForm {
    Q_OBJECT
  public:
    explicit TfrmMakeAllDraws(QWidget* parent = nullptr);
    ~TfrmMakeAllDraws() override;

    void RefreshStageList();
    void btnGenerateClick();
    void btnSettingsClick();
    void btnAllClick();
    void btnNoneClick();
    void BtnDeleteDrawsClick();
    void BtnResetSeedsClick();
    // Ctrl+Alt+Shift+S: the shared lottery engine's log to a dated file in the log folder; the file's name,
    // empty when there is no engine or the file could not be written.
    static QString SaveSharedDrawLog();

    TDrawFormat* SelectedDrawFormat() const;
    TSeedingRule* SelectedSeedingRule() const;
    // The task names of "<event> - <stage>".
    static QString StageTaskName(const TStage* stage);

    // The settings dialog, modally; tests replace it.
    std::function<void()> RunSettingsDialog;
    // The small images of the main window (status pictures); none shows none.
    TImageList* Images = nullptr;

    TStageDrawMakers MakeStages;
    int Capacity = 0;

    QComboBox* cbDrawFormat;
    QComboBox* cbSeeding;
    QTreeWidget* lvStage;
    QLabel* lblMatches;
    QLabel* lblCapacity;
    QLabel* lblStages;
    QPushButton* btnGenerate;
    QPushButton* btnSettings;
    QPushButton* btnAll;
    QPushButton* btnNone;
    QPushButton* btnDeleteDraws;
    QPushButton* btnResetSeeds;
    QPushButton* btnClose;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FillCombos();
    void UpdateIcon(QTreeWidgetItem* item);
    std::vector<std::pair<QTreeWidgetItem*, TStageDrawMaker*>> CheckedStages() const;
};
