#pragma once
// "Coach List": per tournament day the clubs with the number of coaches they may bring, the two numbers of
// the rule (kept per tournament file), and the coach list or the coach cards of the chosen day.
#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TQuickRep;
class TTournamentDay;

class TfrmPrintCoachList : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPrintCoachList(QWidget* parent = nullptr);

    QComboBox* cbDay = nullptr;
    QSpinBox* seMaxCoaches = nullptr;
    QSpinBox* sePlayersPerCoach = nullptr;
    QTreeWidget* lvClubs = nullptr;
    QPushButton* btnReport = nullptr;
    QPushButton* btnCards = nullptr;
    QPushButton* btnClose = nullptr;

    // Shows a report modally; the print preview unless a test answers it.
    std::function<void(TQuickRep& report)> ShowReport;

    // The chosen day; none when the tournament has no days.
    const TTournamentDay* Day() const;
    void LoadSettings();
    // Stores both numbers in the tournament file and hands them to the tournament.
    void SaveSettings();
    void FillClubs();
    void btnReportClick();
    void btnCardsClick();

  private:
    bool FLoading = false;
};
