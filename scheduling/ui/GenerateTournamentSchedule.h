#pragma once
// "Generate Daily Schedule": plans every open match of one day's schedule rows, on times or on the day's
// order of play (scheduling/DailyMatchList.h). "Tournament Schedule Properties": the match filter of one row.
#include "model/core/ModelTypes.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QSpinBox;
class QWidget;

class TfrmGenerateTournamentSchedule : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmGenerateTournamentSchedule(QWidget* AOwner = nullptr);
    ~TfrmGenerateTournamentSchedule() override;

    // Keeps the day and counts the locations of its rows; with two or more the location is always assigned.
    void SetTournamentDay(TTournamentDay* ADay);
    // 0 plans on times, 1 on the order of play.
    void SetScheduleType(int AType);
    void cbCourtChange();
    void btnOKClick();

    TTournamentDay* FTournamentDay = nullptr;
    int FScheduleType = 0;
    int NumLocations = 0;
    int Placed = -1; // what the last generation placed

    QComboBox* cbMatchOrder;
    QSpinBox* udMaxMatchesPerTimeSlot;
    QSpinBox* udRestTime;
    QComboBox* cbCourt;
    QComboBox* cbLocation;
    QSpinBox* udRoundsBetweenMatches;
    QWidget* pnlTimes;
    QWidget* pnlOOP;
    QPushButton* btnOK;
    QPushButton* btnCancel;

  private:
    void UpdateLocationChoice();
};

class TfrmTournamentScheduleProperties : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmTournamentScheduleProperties(QWidget* AOwner = nullptr);
    ~TfrmTournamentScheduleProperties() override;

    void SetTournamentSchedule(TTournamentSchedule* ASchedule);
    // OK and Apply: false when no filter is chosen.
    bool Store();
    void btnOKClick();

    TTournamentSchedule* TournamentSchedule = nullptr;
    QComboBox* cbMatchFilter;
    QPushButton* btnOK;
    QPushButton* btnApply;
    QPushButton* btnCancel;
};
