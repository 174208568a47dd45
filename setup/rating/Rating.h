#pragma once
// The rating sections window of the open tournament: choose a rating event, divide its entries into
// sections and split the event or undo its split. The work is done by TRatingSectioning.
#include "setup/rating/RatingSections.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QSpinBox;
class QTreeWidget;

class TfrmRating : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmRating(QWidget* parent = nullptr);

    void LoadEntries();
    void AutoSections(int fromLine);
    bool IsSplit() const { return FSectioning.IsSplit(); }
    void UpdateButtons();
    int ReadMinEntries() const;
    TRatingSectioning& Sectioning() { return FSectioning; }
    // The line indexes of the selected entry lines, ascending.
    std::vector<int> SelectedLines() const;

    QComboBox* cbEvent;
    QSpinBox* seMinEntries;
    QPushButton* btnAddSection;
    QPushButton* btnDeleteSection;
    QPushButton* btnAutoSection;
    QPushButton* btnResetSection;
    QComboBox* cbTopShift;
    QCheckBox* cbDownShift;
    QTreeWidget* lvEntries;
    QPushButton* btnSplit;
    QPushButton* btnReset;
    QPushButton* btnClose;
    QMenu* pmEntries;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void EventChanged();
    void TakeSettings();
    int CurrentLine() const;

    TRatingSectioning FSectioning;
    bool FShown = false;
};
