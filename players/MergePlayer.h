#pragma once
// "Merge Player": one person entered twice as two players becomes one. The user keeps one of the two; the
// other's entries, payments, messages and the records of what happened to it (code violations and entry
// offences, withdrawals, match notifications, prize money) move to the kept player, and the other player
// is deleted with the rest (its rankings, levels, ratings and extra-item answers).
#include <QDialog>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class TPlayer;

class TfrmMergePlayer : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmMergePlayer(QWidget* parent = nullptr);

    void SetPlayers(TPlayer* player1, TPlayer* player2);
    // Merges into the chosen player and closes with OK.
    void btnOKClick();

    TPlayer* Player1 = nullptr; // not owned
    TPlayer* Player2 = nullptr; // not owned
    QLabel* lblPlayer1;
    QLabel* lblPlayer2;
    QListWidget* lbEvents1;
    QListWidget* lbEvents2;
    QGroupBox* rgPlayer;
    QRadioButton* rbPlayer1;
    QRadioButton* rbPlayer2;
    QPushButton* btnCancel;
    QPushButton* btnOK;
};

// Moves everything of merged that tells what happened to the person to kept, each record saved, then
// deletes merged; all of it or nothing reaches the open tournament file. When the file refuses any of it,
// nothing is written, the tournament is read again from the file (so every record pointer held before is
// gone), the user is told, and the result is false.
bool MergePlayers(TPlayer* kept, TPlayer* merged);
