#pragma once
// "Automatic Seeding": the entries of one stage in a seeding order, and the buttons that seed the first N
// of them for an elimination draw or spread S seeds over G round-robin groups. Nothing changes until a
// seeding button is pressed; each press writes at once.
#include "model/core/ModelTypes.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class TEvent;
class TImageList;
class TStage;
class TStageEntry;

class TfrmAutoSeed : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmAutoSeed(QWidget* parent = nullptr);
    ~TfrmAutoSeed() override;

    void SetEvent(TEvent* event);
    void SetStage(TStage* stage);

    // The order of cbSeed in force, the list filled and sorted.
    void ApplyOrder();
    // An elimination seeding button; "0" removes every listed seed.
    void SeedElimination(int n);
    // "Seed": S seeds over G groups.
    void SeedRoundRobin();
    // A click on a column header.
    void HeaderClicked(int column);

    TStage* SelectedStage() const;
    // The stage entries as the list shows them.
    const std::vector<TStageEntry*>& Rows() const { return FRows; }
    int SeedType() const;

    TSeedMethod SeedOrder = smRanking;
    TEvent* Event = nullptr;
    TImageList* Images = nullptr;
    static constexpr int EntryImageIndex = 62;

  private:
    void FillList();
    void ShowRows();
    void SelectOrder(TSeedMethod order);

    std::vector<TStageEntry*> FRows;
    int FSortColumn = -1;
    QComboBox* cbStage = nullptr;
    QComboBox* cbSeed = nullptr;
    QComboBox* cbSeedType = nullptr;
    QCheckBox* chkBlanks = nullptr;
    QSpinBox* udNumSeedsRR = nullptr;
    QSpinBox* udNumGroups = nullptr;
    QTabWidget* FPage = nullptr;
    QTreeWidget* lvEntries = nullptr;
};
