#pragma once
// Renumbers the matches of one tournament day (optionally of one location only) in the order they are
// scheduled, from a start value up: the numbers that order-of-play sheets, match cards and lists show.
#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class TImageList;
class TLocation;
class TMatchList;
class TOrvaneComboBoxEx;
class TTournament;
class TTournamentDay;

class TfrmMatchNumbers : public QDialog {
    Q_OBJECT
  public:
    TfrmMatchNumbers(QWidget* owner, TTournament* tournament, TImageList* images = nullptr);
    ~TfrmMatchNumbers() override;

    TTournamentDay* SelectedDay() const;
    TLocation* SelectedLocation() const;
    // The day's scheduled and finished matches, only those of the chosen location when one is chosen.
    void MatchesConcerned(TMatchList& list) const;
    // Numbers the matches concerned and closes; nothing without a chosen day.
    void OK();

  private:
    void ShowCount();

    TTournament* FTournament;
    QTreeWidget* lvDay = nullptr;
    TOrvaneComboBoxEx* cbLocation = nullptr;
    QSpinBox* udStartValue = nullptr;
    QLabel* lblMatches = nullptr;
    QPushButton* btnOK = nullptr;
};
