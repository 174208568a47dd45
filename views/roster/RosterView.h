#pragma once
// The roster view (page "TabRoster"): the event tree tvRosterEvent on the left; on the right the sheet
// "Entries" with one entry list per stage of the selected event (the tab strip TabSetEntries at the bottom
// drives the stack pgEntries, whose own tabs do not show) and the sheet "Draws" with the event's draws in
// lvRosterDraw. A list exists only for the selected event and is rebuilt when another event is chosen;
// what is kept is the model's: the stage tab per event, the selected entry per stage, and the sort column
// every new list starts with.
#include "foundation/OrvaneListview.h"
#include "views/roster/RosterOrdering.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <functional>
#include <memory>

class QTreeWidgetItem;
class TDraw;
class TEntry;
class TEntryList;
class TEvent;
class TEventTrees;
class TStage;
class TStageEntry;
class TStageEntryList;
class TViewHost;

class TRosterView : public QObject {
    Q_OBJECT
  public:
    TRosterView(TViewHost& host, TEventTrees& trees);
    ~TRosterView() override;

    QTabWidget* PageControl4() const { return FPageControl.data(); }
    QTabBar* TabSetEntries() const { return FTabSet.data(); }
    QStackedWidget* pgEntries() const { return FEntryPages.data(); }
    TOrvaneListview* lvRosterDraw() const { return FDrawList.data(); }
    // The list of each stage of the selected event, in the order of its stage list.
    QList<TOrvaneListview*> EntryListviews() const;
    // The sort column every newly built list starts with, in the direction last chosen.
    int EntrySortColumn() const { return FEntrySortColumn; }
    void SetEntrySortColumn(int column) { FEntrySortColumn = column; }
    // The row height of the stage lists: 33 for a doubles event, 16 for singles.
    int EntryRowHeight() const { return FEntryRowHeight; }

    // Rebuilds the stage tabs and lists of the event selected in tvRosterEvent, chooses a tab and fills
    // the lists; nothing when no event is selected.
    void ShowEntries();
    // Refills every stage list, selecting again each stage's remembered entry, and renews the tab texts.
    void RefreshStageEntryLists();
    void UpdateStageTabCaptions();
    // Refills lvRosterDraw with the draws of the selected event.
    void ShowRoster();
    // The list of the active stage page; none.
    TOrvaneListview* GetActiveEntryListview() const;
    // The stage of the active tab; none.
    TStage* GetSelectedStage() const;
    // Brings the stage entry's tab to the front and focuses, selects and scrolls to its entry's row in that
    // list; false when the selected event shows no such tab or row.
    bool ShowStageEntry(const TStageEntry* stageEntry);
    // Puts the stage's stage entries in the order its list shows them: the list's rows while the roster shows
    // the stage's event (the sort the referee left it in), else the order a new list of the stage starts in.
    void OrderStageEntries(const TStage* stage, TStageEntryList& entries);
    // Writes the roster caption into the window's header.
    void UpdateRosterCaption(int tabIndex);
    // The properties of the active list's selected entry.
    void EntryListPropertiesExecute();
    // The tournament is closing: no lists, tabs or rows keep its objects.
    void Clear();
    // ==== Entry summary ====
    // Recounts the active list into the summary panel; the commands that change sign-in, statuses or
    // entries call it.
    void ShowEntrySummary();
    QTextBrowser* HTMLViewer2() const { return FSummary.data(); }
    // ==== end Entry summary ====

    // ==== Roster entry lists ====
    // Every stage list is handed to this once made, for its painting, tips, double click and popup.
    void SetOnEntryListMade(std::function<void(TOrvaneListview*)> handler) { FOnEntryListMade = std::move(handler); }
    // ==== end Roster entry lists ====

    // The text of a sort column of the federation editions' caption; empty for a column without one.
    static QString SortName(int edition, int columnID);
    // The column ID a list column stands for; 0 for none.
    static int ColumnID(const TOrvaneListview* list, int column);
    // The entry a stage list's row stands for.
    static TEntry* ItemEntry(const QTreeWidgetItem* item);
    // ==== Draw commands ====
    // The draw a row of lvRosterDraw stands for.
    static TDraw* ItemDraw(const QTreeWidgetItem* item);

    static constexpr int EntryImageIndex = 62;
    static constexpr int DrawImageIndex = 57;
    // A round robin is a table, not a bracket: the table picture of the small list.
    static constexpr int RoundRobinImageIndex = 88;
    static constexpr int DoublesRowHeight = 33;
    static constexpr int SinglesRowHeight = 16;
    // The column every list starts on after a tournament closed in the federation editions.
    static constexpr int ClosedSortColumn = 7;

  private:
    void BuildPage();
    TOrvaneListview* MakeStageList(TStage* stage, QWidget* sheet);
    void ApplyColumns(TEvent* event);
    void TabSetEntriesChange(int index);
    int lvEntriesCompare(TOrvaneListview* list, QTreeWidgetItem* item1, QTreeWidgetItem* item2);
    void lvEntriesColumnClick(int column);
    void lvEntriesSelectionChanged(TOrvaneListview* list);
    bool lvEntriesKeyDown(TOrvaneListview* list, int key, Qt::KeyboardModifiers modifiers);
    bool lvRosterDrawKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void lvRosterDrawMouseDown(const QPoint& globalPosition);
    void RunAction(const char* name);
    void ClearStageLists();
    TEvent* SelectedEvent() const;

    TViewHost& FHost;
    TEventTrees& FTrees;
    QPointer<QSplitter> FSplitter;
    QPointer<QTabWidget> FPageControl;
    QPointer<QTabBar> FTabSet;
    QPointer<QStackedWidget> FEntryPages;
    QPointer<QTextBrowser> FSummary;
    QPointer<TOrvaneListview> FDrawList;
    QList<QPointer<TOrvaneListview>> FEntryListviews;
    int FEntrySortColumn = 0;
    bool FEntrySortAscending = true;
    int FEntryRowHeight = SinglesRowHeight;
    int FTabChangeDetached = 0;
    int FSelectDetached = 0;
    bool FPropertiesAttached = false;
    // Gives the model's list comparisons their stage; it holds no entries.
    std::unique_ptr<TEntryList> FCompareKeys;
    // The chain of the last sort, kept while the column and the list's kind stay the same.
    struct TChainKey {
        int Edition = -1, ColumnID = -1, MatchType = -1, StageType = -1;
        bool operator==(const TChainKey&) const = default;
    } FChainKey;
    TRosterKeyChain FChain;
    // ==== Roster entry lists ====
    std::function<void(TOrvaneListview*)> FOnEntryListMade;
    // ==== end Roster entry lists ====
};
