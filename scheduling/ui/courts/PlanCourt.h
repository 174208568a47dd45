#pragma once
// The dialog around the court planner: a day to choose, the legend, the grid in which matches are dragged
// between cells, the list of rest-time and late-finish problems of the day beside it, and Save, Undo, OK and
// Cancel. Moves stay in memory until Save or OK writes them; Cancel puts back every day that was shown.
#include <QDialog>
#include <QPoint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/rtl/DateTime.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TCourt;
class TCourtPlanner;
class TImageList;
class TMatch;
class TMatchList;
class TMatchValidations;
class TTournament;
class TTournamentDay;

class TfrmPlanCourt : public QDialog {
    Q_OBJECT
  public:
    TfrmPlanCourt(QWidget* owner, TTournament* tournament, TImageList* images = nullptr,
                  TImageList* flagImages = nullptr);
    ~TfrmPlanCourt() override;

    TCourtPlanner* Planner() const { return FPlanner; }
    TTournamentDay* SelectedDay() const;
    TMatchValidations& MatchValidations() const { return *FMatchValidations; }
    TMatchList& ConflictMatches() const { return *FConflictMatches; }

    // The drag over the planner and the drop at a client point of the planner's cells.
    void DragOver(const QPoint& point);
    void DropAt(const QPoint& point);
    // "Save", "Undo", "OK", "Cancel".
    void Save();
    void Undo();
    void OK();
    void Cancel();
    // A double click on the side list's current row.
    void SelectListMatch();
    // Rebuilds the side list from the current, possibly moved, play times.
    void BuildList();

  protected:
    void reject() override;

  private:
    void DayChosen();
    void ShowSelectedMatch();
    void ReadSettings();
    void WriteSettings();
    void RecordDay(TTournamentDay* day);

    TTournament* FTournament;
    TImageList* FImages;
    TCourtPlanner* FPlanner = nullptr;
    QComboBox* cbDay = nullptr;
    QComboBox* cbSaveCourt = nullptr;
    QTreeWidget* lvMatch = nullptr;
    QCheckBox* chkShowFlags = nullptr;
    QCheckBox* chkLateFinish = nullptr;
    QSpinBox* udRestTime = nullptr;
    QLineEdit* edtTime1 = nullptr;
    QLineEdit* edtTime2 = nullptr;
    QLabel* lblMatchTitle = nullptr;
    QLabel* lblTeam1A = nullptr;
    QLabel* lblTeam1B = nullptr;
    QLabel* lblMatchTitle2 = nullptr;
    QLabel* lblTeam2A = nullptr;
    QLabel* lblTeam2B = nullptr;
    std::unique_ptr<TMatchValidations> FMatchValidations;
    std::unique_ptr<TMatchList> FConflictMatches;
    // The time and court of every match of each day shown, as they were when the day was first shown or
    // last saved: OK saves and Cancel undoes the moves of every day, not only of the day chosen last.
    std::map<TMatch*, std::pair<TDateTime, TCourt*>> FRecorded;
    std::vector<TMatch*> FRecordOrder; // OK saves in the order the matches were first shown
};
