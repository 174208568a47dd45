#pragma once
// "Player Matches": the matches a player still has to play, with times, courts and scores; clashing matches
// in red. From a match it opens the match dialog, or closes and shows the match in its draw or in the
// matches view, through the tournament's events that the main window handles.
#include <QDialog>

class QAction;
class QToolBar;
class QTreeWidget;
class TMatch;
class TMatchList;
class TPlayer;

class TfrmPlayerMatches : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmPlayerMatches(QWidget* parent = nullptr);

    // The player and the matches to show (not owned; the opener frees them); both before the window shows.
    void SetPlayer(TPlayer* player, TMatchList* matches);
    // Fills the list from MatchList; showing the window does it too.
    void FillList();
    TMatch* SelectedMatch() const;
    // The row of the match is drawn in red: it clashes with another listed match.
    bool IsMarked(int row) const;

    void PrintMatches();
    void MatchProperties();
    void ShowDraw();
    void ShowMatch();

    TPlayer* Player = nullptr;
    TMatchList* MatchList = nullptr;
    QToolBar* tbMatch;
    QAction* tbPrint;
    QAction* tbMatchProperties;
    QAction* tbShowDraw;
    QAction* tbShowMatch;
    QAction* tbClose;
    QTreeWidget* lvMatch;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
