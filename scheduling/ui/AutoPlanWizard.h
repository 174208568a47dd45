#pragma once
// "Automatic Scheduling": the wizard that gives times to the unplanned matches of many draws at once. Page 1
// picks the draws, page 2 the start, the rest time, which matches and the limits, page 3 shows the progress
// while the planner (scheduling/PlanMatches.h) runs. Its settings are stored when it closes, whether or not
// it scheduled anything.
#include "controls/WizardForm.h"
#include "model/core/ModelTypes.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTreeWidget;
class TPlanRefusals;
class TProgressBar;

class TfrmAutoPlan : public TWizardForm {
    Q_OBJECT
  public:
    explicit TfrmAutoPlan(QWidget* AOwner = nullptr);
    ~TfrmAutoPlan() override;

    void btnNextClick();
    void btnBackClick();
    void btnAllClick();
    void btnNoneClick();
    void cbDayChange();
    // The checked draws in list order.
    void CheckedDraws(TDrawList& Draws) const;
    // Asks, then collects, plans and closes; false when the user said No.
    bool Finish();
    // The matches the last run planned, in planning order.
    std::unique_ptr<TMatchList> PlanMatchList;
    int ScheduledCount = 0;

    QTreeWidget* lvDraw;
    QPushButton* btnAll;
    QPushButton* btnNone;
    QComboBox* cbDay;
    QComboBox* cbTime;
    QSpinBox* udRestTime;
    QComboBox* cbMatches;
    QSpinBox* udMaxMatches;
    QSpinBox* udMaxMatchesPerEvent;
    QComboBox* cbEventMaxMatchPeriod;
    QSpinBox* udMaxSingles;
    QCheckBox* chkForwardByes;
    TProgressBar* ProgressBar1;

  private:
    void ShowPage(int page);
    int SelectedPeriod() const;
    void StoreSettings();
    // Next leads on from the draws only while one is checked: scheduling none would do nothing.
    void UpdateNext();
    // How many of the collected matches got a time; when some did not, what kept them from every time (the
    // limits with the values used, no days, no court offered); when none was collected, why.
    void ReportResult(int placed, int total, TDateTime from, const TPlanRefusals& refusals);

    TTournament* FTournament;
};
