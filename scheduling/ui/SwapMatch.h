#pragma once
// "Match swap": shows the planned match on top and the match that makes room for it below, with their
// old and new times, and carries the swap out on OK.
#include <QDialog>

class QLabel;
class QPushButton;
class TMatch;
class TSwapMatch;

class TfrmSwapMatch : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmSwapMatch(QWidget* AOwner = nullptr);

    // The planned match (with its saved time back in place) and the chosen candidate, not owned.
    void SetSwapMatches(TMatch* aMatch, TSwapMatch* aSwapMatch);
    // OK: both matches move and are saved, and the dialog closes with OK.
    void Button3Click();

    QLabel* lblEvent1;
    QLabel* lblTeam1A;
    QLabel* lblTeam1B;
    QLabel* lblPlayTime1;
    QLabel* lblMoveTo1;
    QLabel* lblEvent2;
    QLabel* lblTeam2A;
    QLabel* lblTeam2B;
    QLabel* lblMoveTo2;
    QLabel* lblInfo;
    QPushButton* Button3;
    QPushButton* Button2;

  private:
    TMatch* Match = nullptr;
    TSwapMatch* SwapMatch = nullptr;
};
