#pragma once
// "Finished Matches": the matches that the live-score courts reported finished and that belong to the
// open tournament, each checked; "Process Score" takes the checked ones into the tournament (sets,
// winner, score status, duration), forwards their winners and frees their courts.
#include <QDialog>

class QPushButton;
class QTreeWidget;
class TCommandHost;
class TMatch;
class TZJLivescore;
namespace ZJLivescore {
class TMatch;
}

class TfrmFinishedMatches : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmFinishedMatches(TCommandHost& main);

    // Refills the list from the client's finished matches whose ID is a match of the tournament.
    void RefreshList();
    // Takes the checked matches in, from the last row to the first, and closes the window. A result that
    // would take away or turn one whose players have played on, or that goes into a match whose players are
    // not both known yet or that a bye decides, changes nothing of its match: those refused are written to the
    // daily log, named in one message and stay with the client, so that the command offers them again.
    void ProcessScores();
    // Gives the tournament's match the live-score match's sets (the games of its first set), winner, score
    // status and duration, forwards the winner and, when there is one, takes the match off its court.
    void ProcessLiveScore(const ZJLivescore::TMatch& liveMatch, TMatch& match);

    TZJLivescore* ZJClient = nullptr; // the live-score client whose finished matches are shown; not owned
    QTreeWidget* lvMatches;
    QPushButton* btnRefresh;
    QPushButton* btnProcessScore;
    QPushButton* btnClose;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    TCommandHost& FMain;
};
