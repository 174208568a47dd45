#pragma once
// The roster's stage lists as the user meets them: every row painted with its warning colours, the tips of
// the icon cells, the double click by cell, and the right-click menu PopupEntry with the sign-in states,
// statuses, tie-breaks, moves and copies between stages and the entry's players.
#include <QList>
#include <QPoint>
#include <QString>
#include <memory>

class QAction;
class QMenu;
class QTreeWidgetItem;
class TEntry;
class TMainViews;
class TOrvaneListview;
class TPlayer;
class TStage;
class TViewHost;

class TRosterEntryLists {
  public:
    TRosterEntryLists(TViewHost& host, TMainViews& views);
    ~TRosterEntryLists();
    TRosterEntryLists(const TRosterEntryLists&) = delete;
    TRosterEntryLists& operator=(const TRosterEntryLists&) = delete;

    // A stage list the roster made gets its painting, tips, double click and popup.
    void AttachList(TOrvaneListview* list);

    // ==== The popup ====
    // Builds PopupEntry for the active list's selected entry and shows it; nothing without a selected row
    // or stage. The built items are freed when the menu has closed.
    void lvEntriesMouseDown(TOrvaneListview* list, const QPoint& globalPosition);
    void MoveEntriesToStage(int stageID);
    void CopyEntriesToStage(int stageID);
    void SeedTieBreak(int value);
    void AcceptTieBreak(int value);
    void SignIn(int value);
    void StatusButton(int status);
    void ShowPlayerFromEntryPopup(TPlayer* player);

    // ==== Tips and double click ====
    // The tip of the icon cell at the point of the list's viewport; none (a null string) where the list's
    // own tip stands.
    QString lvEntriesInfoTip(const TOrvaneListview* list, const QPoint& position) const;
    void lvEntriesDblClick(TOrvaneListview* list, const QPoint& position);

  private:
    TOrvaneListview* ActiveList() const;
    TStage* SelectedStage() const;
    QList<TEntry*> SelectedEntriesBackwards() const;
    // The player on the line of the row at the point: the upper 16 pixels of a row are player 1.
    static TPlayer* PlayerAt(const TOrvaneListview* list, const QTreeWidgetItem* item, const QPoint& position);
    bool EntryOffenceDue(TEntry* entry, TPlayer* player, bool ask, const QString& question, bool& confirmed);

    TViewHost& FHost;
    TMainViews& FViews;
    // What the lists' handlers reach this through; emptied when this goes before its lists.
    std::shared_ptr<TRosterEntryLists*> FSelf;
};
