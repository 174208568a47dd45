#pragma once
// "Planning": plans one match. The user picks a day and slot on the planning grid, sees why slots are
// blocked, picks a court, sets the limits and a note, and confirms; or swaps the match with another one.
// While the dialog is open the match carries no time, court or location in memory (so it blocks nothing);
// OK writes and saves the new values, any other close puts the saved ones back.
#include "model/core/ModelTypes.h"

#include <QDialog>
#include <QString>
#include <QStyledItemDelegate>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TCourtUsageGraph;
class TImageList;
class TOrvaneComboBoxEx;
class TPlanEngine;
class TPlanGrid;


// Roles of the plan-info lines.
enum TPlanInfoRole {
    PlanInfoFlaggedRole = Qt::UserRole + 1, // the line names a reason that blocks the slot: red
    PlanInfoObjectRole,                     // the player or event of the line, as a pointer
    PlanInfoKindRole                        // TPlanInfoKind
};
enum TPlanInfoKind { pikCourts, pikEvent, pikPlayer };

// Paints flagged plan-info lines red and the others black.
class TPlanInfoDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static QColor TextColor(const QModelIndex& index);

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

class TfrmPlan : public QDialog {
    Q_OBJECT
  public:
    // The main window's small pictures (none: no pictures) and the index of the first of its six highlight
    // swatches.
    explicit TfrmPlan(QWidget* AOwner = nullptr, TImageList* Images = nullptr, int HighlightImageIndex = -1);
    ~TfrmPlan() override;

    // Prepares the dialog for the match; called once, before showing.
    void SetMatch(TMatch* aMatch);
    void LoadSettings();

    void FormActivate();
    void Button1Click();
    void btnSwapClick();
    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void chkForcerenClick();
    void chkSinglesBeforeDoublesClick();
    void chkAssignCourtClick();
    void cbEventMaxMatchPeriodChange();
    void cbLocationFilterChange();
    void cbCourtFilterChange();
    void cbSwapLocationFilterChange();
    void pgMainChange();
    void PlanGrid1Change();
    void PlanGrid1DblClick();
    void lvPlanInfoSelectItem();
    void TabSet1Change();
    void MemoMatchChange();

    TPlanEngine& Engine() const;
    TMatch* CurrentMatch() const { return Match; }

    QTabWidget* pgMain;
    QWidget* tabPlanning;
    QWidget* tabSwap;
    QWidget* Panel4;
    QLabel* lblNoCourts;
    QLabel* lblNoAvailableCourts;
    TOrvaneComboBoxEx* cbLocationFilter;
    TOrvaneComboBoxEx* cbCourtFilter;
    QLabel* lblCourtFilter;
    TCourtUsageGraph* CourtUsageGraph1;
    TPlanGrid* PlanGrid1;
    QTreeWidget* lvPlanInfo;
    QTabBar* TabSet1;
    QStackedWidget* PageControl1;
    QPlainTextEdit* MemoMatch;
    QComboBox* cbHighLight;
    QLabel* lblMemoTimeStamp;
    QLabel* lblPhone;
    QPlainTextEdit* MemoPlayer;
    QLabel* lblCourt;
    QComboBox* cbCourt;
    QCheckBox* chkAssignCourt;
    QSpinBox* udRestTime;
    QSpinBox* udMaxMatches;
    QSpinBox* udMaxMatchesPerEvent;
    QComboBox* cbEventMaxMatchPeriod;
    QSpinBox* udMaxSingles;
    QCheckBox* chkSinglesBeforeDoubles;
    QCheckBox* chkForceren;
    QPushButton* Button1;
    QPushButton* Button2;
    QTreeWidget* lvMatch;
    TOrvaneComboBoxEx* cbSwapLocationFilter;
    QPushButton* btnSwap;

  protected:
    // Every close but OK puts the match's saved time, court and location back.
    void done(int r) override;
    void showEvent(QShowEvent* event) override;

  private:
    void FormCreate();
    void FillCourtFilter();
    void FillCourtList();
    void UpdateCourtChoice();
    void FillSwapList();
    void FillPlanInfo(TTournamentDay* D, TTournamenttime* T);
    void AddPlayerLine(TPlayer* player, TTournamentDay* D, TTournamenttime* T);
    QTreeWidgetItem* AddInfoLine(const QString& text, int image, bool flagged, TPlanInfoKind kind, void* object);
    // The time the court list is for: the grid's day with its slot's time of day.
    TDateTime CourtListTime() const;
    TLocation* SelectedLocation() const;
    TCourt* SelectedFilterCourt() const;
    QIcon Picture(int index) const;

    TMatch* Match = nullptr;
    bool MatchMemoChanged = false;
    bool FLoading = false; // the dialog fills its own controls: no handler reacts
    TImageList* FImages;
};
