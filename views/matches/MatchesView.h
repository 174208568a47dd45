#pragma once
// The Matches view (page "TabMatches"): the court overview strip, the search and filter bar, and the three
// match lists Scheduled, Not Scheduled and Finished over the tournament's filtered match lists, with the
// tabs that choose among them. Besides, the match commands of the view, the court commands and the
// handlers the window gives the tournament for showing and planning a match and for a changed list.
#include "views/ViewTVHooks.h"
#include "views/matches/CourtAssignment.h"
#include "views/matches/MatchListModel.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableView;
class QTimer;
class QWidget;
class TCourt;
class TCourtOverview;
class TMatch;
class TMatchList;
class TMatchRowDelegate;
class TPlayer;
class TViewHost;

class TMatchesView : public QObject {
    Q_OBJECT
  public:
    TMatchesView(TViewHost& host, const TViewTVHooks& tvHooks);
    ~TMatchesView() override;

    // The lists: 0 Scheduled, 1 Not Scheduled, 2 Finished.
    static constexpr int ListCount = 3;
    QTableView* MatchList(int list) const { return FLists[list]; }
    TMatchListModel* ListModel(int list) const { return FModels[list]; }
    QTabBar* TabSetMatches() const { return FTabs; }
    TCourtOverview* CourtOverview() const { return FOverview; }
    QWidget* SearchPanel() const { return FSearchPanel; }
    QLineEdit* SearchBox() const { return FSearchBox; }
    QComboBox* LocationFilter() const { return FLocationBox; }
    QComboBox* CourtFilter() const { return FCourtBox; }
    QTimer* Timer() const { return FTimer; }
    TCourtAssignment& Courts() { return FCourts; }
    const QString& MatchSearchText() const { return FMatchSearchText; }

    // The columns the frame builds for each list (the finished list has its own).
    void SetColumns(int list, const TMatchColumns& columns);
    // The tournament's handler of a changed model list (scheduled, unscheduled or finished).
    void UpdateMatchList(TMatchList* list);
    // All three lists counted and repainted again, as after opening a file.
    void UpdateAllMatchLists();
    void TabSetMatchesChange(int tab);
    // The list of the active tab.
    QTableView* GetActiveMatchListview() const;
    int ActiveList() const;
    TMatch* SelectedMatch(int list) const;
    TMatch* SelectedMatchOfActiveList() const;
    // Looks for the match in the three lists and shows, selects and focuses its row.
    void ShowMatch(TMatch* match);
    // The tournament's plan event: asks for a match that is not playable yet, then opens the planning dialog.
    void PlanMatch(TMatch* match);
    // Repaints the Scheduled list (the timer's tick).
    void MatchesTimer();
    void RepaintScheduled();

    // Search: direction 0 from the first row (a changed text), 1 next, -1 previous.
    void SearchMatch(int direction);
    void SetSearchText(const QString& text);
    // "Find" pressed or released.
    void ShowSearch(bool shown);

    // The filters; the frame fills the locations, ShowCourts the courts.
    void FillLocations();
    void LocationFilterChange(int index);
    void CourtFilterChange(int index);
    // Refills the court filter and lets the overview compute its size.
    void ShowCourts();

    // The match commands are available with a selected row of the list they work on.
    void UpdateMatchActions();

    // The check-in button of the popup: the player at that position of the match (1 to 4).
    void CheckIn(TMatch* match, int position);
    // The highlight of the selected match of the active list.
    void SetListMatchHighlight(int highlight);
    // Move Up / Move Down of the selected scheduled match.
    void MoveSelected(bool up);

    // The court commands.
    void MatchToCourtExecute();
    void MatchToCourtByID(int courtID);
    void FreeCourtByID(int courtID);
    void MatchFreeCourtExecute();
    void AllMatchesOnCourtExecute();
    void ClearAllCourts() { FCourts.ClearAllCourts(); }

    // The court overview's events.
    // A click and a double click on a court of the overview (none when the mouse is over no court).
    void OverviewClick(TCourt* court);
    void OverviewDblClick(TCourt* court);
    bool OverviewDragOver(QObject* source) const;
    void OverviewDrop(QObject* source, int x, int y);
    void OverviewRightClick(const QPoint& position);
    void OverviewFreeCourt();

    // The popup of a list for the row at the point (in the list's viewport).
    void PopupMatch(QTableView* list, const QPoint& position);
    // The keys of the lists; true when consumed.
    bool ListKey(QTableView* list, int key, Qt::KeyboardModifiers modifiers);

    // The tournament is closing: no rows, no overview courts.
    void Clear();

    // The popup's note image of a player with a memo.
    static constexpr int NoteImageIndex = 59;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildPage();
    void AttachActions();
    int ListOf(const QTableView* list) const;
    void SelectRow(int list, int row);
    QTableView* Scheduled() const { return FLists[0]; }
    void AddPopupItems(QMenu* popup, TMatch* match, int list, QList<QAction*>& made);

    TViewHost& FHost;
    const TViewTVHooks& FTVHooks;
    TCourtAssignment FCourts;
    QPointer<QWidget> FRoot;
    QWidget* FSearchPanel = nullptr;
    QLineEdit* FSearchBox = nullptr;
    QPushButton* FPrevious = nullptr;
    QPushButton* FNext = nullptr;
    QComboBox* FLocationBox = nullptr;
    QComboBox* FCourtBox = nullptr;
    QLabel* FCourtLabel = nullptr;
    TCourtOverview* FOverview = nullptr;
    QStackedWidget* FPages = nullptr;
    QTabBar* FTabs = nullptr;
    QTimer* FTimer = nullptr;
    std::array<QTableView*, ListCount> FLists{};
    std::array<QWidget*, ListCount> FViewports{};
    std::array<TMatchListModel*, ListCount> FModels{};
    std::array<TMatchRowDelegate*, ListCount> FDelegates{};
    // Refilled while out of sight: the columns are fitted to the rows when the list is shown.
    std::array<bool, ListCount> FFitPending{};
    std::unique_ptr<QMenu> FOwnPopup;
    QString FMatchSearchText;
    QPoint FCourtOverviewPos;
    bool FFilling = false;
    // The drag over the overview carries a match of the Scheduled list.
    bool FDragHasMatch = false;
};
