#pragma once
// What the list pages of the main window (the notes and the messages) share: a list over a detail panel in
// a splitter on the view's page, the list's keys and presses handed to the view first, the window's
// commands attached while a tournament is open, the selected row, deleting the selected rows and showing a
// row's player in the players view.
#include "foundation/OrvaneListview.h"

#include <QObject>
#include <QPoint>
#include <QStringList>
#include <functional>
#include <initializer_list>

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TPlayer;
class TPlayersView;
class TViewHost;

// A column of a list page: its heading and width in pixels.
struct TListPageColumn {
    const char* Caption;
    int Width;
};

// A splitter on the view's page holding a list of the given name and columns (rows selected whole, several
// at a time, never edited in place); the caller adds the detail panel below the list.
TOrvaneListview* BuildListPage(QWidget* page, QSplitter*& splitter, const QString& name,
                               std::initializer_list<TListPageColumn> columns);

// Shares the splitter's height between the list (listShare parts) and the detail panel (one part).
void ShareListPage(QSplitter* splitter, int listShare);
// The window the page's list lies in; none before the list is built.
QWidget* ListPageWindow(const QWidget* list);

// Two rows' objects in the order of the list's sort column: the comparer of that column (the column's
// index in byColumn), or otherwise for the columns past it or without one (nullptr: equal); reversed while
// the list sorts descending. Rows without an object are equal.
template <class T> using TListPageComparer = int (*)(const T*, const T*);
template <class T>
int CompareListPageRows(const TOrvaneListview& list, const T* a, const T* b,
                        std::initializer_list<TListPageComparer<T>> byColumn, TListPageComparer<T> otherwise)
{
    if (!a || !b)
        return 0;
    const int column = list.SortColumn();
    TListPageComparer<T> compare = otherwise;
    if (column >= 0 && column < int(byColumn.size()) && byColumn.begin()[column])
        compare = byColumn.begin()[column];
    const int result = compare ? compare(a, b) : 0;
    return list.SortAscending() ? result : -result;
}

// Keys and mouse presses of a list, handed to the view first: each handler says whether it took the event.
class TListPageInput : public QObject {
  public:
    using TKeyHandler = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;
    using TPressHandler = std::function<bool(const QPoint& globalPosition, Qt::MouseButton button)>;
    TListPageInput(QTreeWidget* list, TKeyHandler key, TPressHandler press);
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    TKeyHandler FKey;
    TPressHandler FPress;
};

// The window's commands of a list page: each runs only while a tournament is open; a command another part
// has taken already is left to it. The names attached are kept for the detach.
class TListPageCommands {
  public:
    explicit TListPageCommands(TViewHost& host) : FHost(host) {}
    ~TListPageCommands();
    void Attach(const char* name, std::function<void()> handler);
    bool Attached(const char* name) const;
    // Enables or disables the window's commands of these names (attached here or not).
    void SetAvailable(std::initializer_list<const char*> names, bool available);

  private:
    TViewHost& FHost;
    QStringList FAttached;
};

// Whether a tournament is open, which every command of a list page needs.
bool ListPageTournamentOpen();

// The current row when it is selected, else the first selected row; none.
QTreeWidgetItem* SelectedListRow(const QTreeWidget& list);

// Takes every selected row out of the list, from the bottom up, and hands it to removed before freeing it;
// then selects the row that is current. Returns whether a row is current.
bool DeleteSelectedListRows(TOrvaneListview& list, const std::function<void(QTreeWidgetItem*)>& removed);

// Selects the player in the players view and shows that view; nothing without a player.
void ShowPlayerInPlayersView(TViewHost& host, TPlayersView& players, TPlayer* player);
