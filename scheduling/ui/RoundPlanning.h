#pragma once
// "Planning" of a whole round: every unplanned match of a round (or of a round-robin draw) gets a time, and
// optionally a court, from a start slot picked in the court usage grid. The times stay tentative in memory
// until OK, which saves them in one batch; any other close gives every match back the time, court and
// location it had when the dialog took it. Two pickers belong to it: the allowed courts and the matches.
#include "model/core/ModelTypes.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <unordered_map>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class TCourtUsage;
class TImageList;
class TOrvaneComboBoxEx;

class TfrmPlanRound : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPlanRound(QWidget* AOwner = nullptr, TImageList* Images = nullptr);
    ~TfrmPlanRound() override;

    // The openers' steps between creating and showing: the settings, the plan type, the usage grid's
    // tournament, the match, the matches and the first slot with a free court, inside one update of the
    // usage grid whose end plans the round.
    void Prepare(TMatch* aMatch, const TMatchList& Matches, int aPlanType);

    void LoadSettings();
    void SetMatch(TMatch* aMatch);
    void SetMatchList(const TMatchList& Matches);
    void BuildScheduledMatches();
    void PlanScheduledMatches();
    bool PlanOneMatch(TMatch* aMatch);
    // Takes the tentative results off the matches of the planning order.
    void ClearScheduledTimes();

    void Button1Click();
    void cbLocationFilterChange();
    void cbCourtFilterChange();
    void BtnSelectCourtsClick();
    void btnMatchFilterClick();
    void CourtUsage1Change();
    void OrderChange(); // skip byes, court assignment, reverse, start court
    void LimitChange(); // the limit edits and the period

    TMatch* Match = nullptr;
    int PlanType = 0; // 0 a round, 1 a round-robin draw
    std::unique_ptr<TMatchList> RoundMatches;
    std::unique_ptr<TMatchList> AllowedMatches;
    std::unique_ptr<TMatchList> FilteredAllowedMatches;
    std::unique_ptr<TMatchList> ScheduledMatches;
    std::unique_ptr<TCourtList> AllowedCourts;
    int PlannedCount = 0;
    int UnplannedCount = 0;

    QSpinBox* udRestTime;
    QSpinBox* udMaxMatchesPerTimeSlot;
    QSpinBox* udMaxMatches;
    QSpinBox* udMaxMatchesPerEvent;
    QComboBox* cbEventMaxMatchPeriod;
    QSpinBox* udMaxSingles;
    QCheckBox* chkSkipByes;
    QCheckBox* chkForwardByes;
    QCheckBox* chkAssignCourts;
    QCheckBox* chkReverseMatches;
    QComboBox* cbCourt;
    TOrvaneComboBoxEx* cbLocationFilter;
    TOrvaneComboBoxEx* cbCourtFilter;
    QPushButton* BtnSelectCourts;
    QPushButton* btnMatchFilter;
    TCourtUsage* CourtUsage1;
    QTreeWidget* lvMatch;
    QLabel* lblMatches;
    QPushButton* btn1;
    QPushButton* Button1;
    QPushButton* Button2;

  protected:
    void done(int r) override;
    void showEvent(QShowEvent* event) override;

  private:
    struct TTakenFrom {
        TCourt* Court = nullptr;
        TLocation* Location = nullptr;
    };
    void FillCourtFilter();
    void FillStartCourts();
    void FillMatchList();
    void UpdateCourtsButton();
    // Time 0 and the court and location the match had when the dialog took it.
    void GiveBack(TMatch* aMatch);
    TLocation* SelectedLocation() const;
    TCourt* SelectedFilterCourt() const;
    int SelectedPeriod() const;
    QIcon Picture(int index) const;

    TImageList* FImages;
    std::unordered_map<TMatch*, TTakenFrom> FTakenFrom;
    bool FEditsAttached = false; // the limit edits plan only once the dialog shows
    bool FLoading = false;
};

// "Select Courts": the courts round planning may hand out.
class TfrmSelectCourts : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectCourts(QWidget* AOwner = nullptr, TImageList* Images = nullptr);
    ~TfrmSelectCourts() override;
    // Lists every court of the tournament, checked when in CourtList.
    void FillCourts(TTournament* aTournament);
    // Replaces CourtList by the checked courts in list order and closes with OK.
    void btnOKClick();

    std::unique_ptr<TCourtList> CourtList;
    QTreeWidget* lvCourts;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  private:
    TImageList* FImages;
};

// "Select Matches": which of the round's matches round planning takes.
class TfrmSelectRoundMatches : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSelectRoundMatches(QWidget* AOwner = nullptr, TImageList* Images = nullptr);
    ~TfrmSelectRoundMatches() override;
    void SetMatches(const TMatchList& All, const TMatchList& Selected);
    void btnAllClick();
    void btnNoneClick();
    void btnTopHalfClick();
    void btnBottomHalfClick();
    void btnOKClick();
    int CheckedCount() const;

    std::unique_ptr<TDrawList> DrawList;
    std::unique_ptr<TMatchList> SelectedMatchList;
    QTreeWidget* lvMatches;
    QTreeWidget* lvDraws;
    QPushButton* btnAll;
    QPushButton* btnNone;
    QPushButton* btnTopHalf;
    QPushButton* btnBottomHalf;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  private:
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    void UpdateCaption();
    void DrawItemChanged(QTreeWidgetItem* item);
    void CheckHalf(bool top);

    int FUpdateCount = 0;
    TImageList* FImages;
};
