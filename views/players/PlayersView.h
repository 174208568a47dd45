#pragma once
// The players view (page "TabPlayers"): the find box edtPlayerSearch above the list lvPlayer, which is
// virtual over the tournament's ordered player list. No object stands for a row: the list asks the model
// for the row count, and every cell's text and picture is read from the row's player while it is painted.
// Sorting re-orders the tournament's player list itself; the selected player is kept. Besides, the player
// commands of the "Player" menu and of the list's popup that act on the selected rows.
#include <QAbstractTableModel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <functional>
#include <memory>

class TDrawsView;
class TEvent;
class TPlayer;
class TPlayerDatabaseCommands;
class TPlayerList;
class TStageEntry;
class TViewHost;

// One column of the list: its caption, width, the id that decides its text, picture and sort, its
// alignment, and whether the user may not resize it (the picture columns).
struct TPlayerViewColumn {
    QString Caption;
    int Width = 0;
    int Id = 0;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool Fixed = false;
};

// The rows of the list: the players of the tournament's ordered list, read on demand.
class TPlayersViewModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit TPlayersViewModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void SetColumns(const QList<TPlayerViewColumn>& columns);
    const QList<TPlayerViewColumn>& Columns() const { return FColumns; }
    // The list shown; none shows no rows.
    static TPlayerList* Players();
    TPlayer* PlayerAt(int row) const;
    int RowOf(const TPlayer* player) const;
    // The row count and every cell are taken anew from the player list.
    void Refill();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The text of a cell by its column id; empty for the picture columns.
    static QString CellText(const TPlayer& player, int id);
    // The tip of a cell: the memo, the online-entry information or the flags; empty for other columns.
    static QString CellTip(const TPlayer& player, int id);

  private:
    QList<TPlayerViewColumn> FColumns;
};

class TPlayersView : public QObject {
    Q_OBJECT
  public:
    TPlayersView(TViewHost& host, TDrawsView& draws);
    ~TPlayersView() override;

    QTreeView* lvPlayer() const { return FList.data(); }
    QLineEdit* edtPlayerSearch() const { return FSearch.data(); }
    TPlayersViewModel& Model() { return FModel; }

    // The column set of the sport, edition and organisation (the window builds it and hands it over); the
    // sort column goes back to the first.
    void SetColumns(const QList<TPlayerViewColumn>& columns);
    // The index of the column the list is sorted by, and the direction.
    int SortColumn() const { return FSortColumn; }
    bool SortAscending() const { return FSortAscending; }
    // What a click on a column's header does: the same column turns the direction, another sorts
    // ascending by it; then the list is refilled.
    void ColumnClick(int column);

    // Sorts the player list by the sort column and refills the list, keeping the selected player.
    void LoadPlayers();
    // The tournament is closing: no rows, no selection.
    void Clear();
    // The player of the current row; none.
    TPlayer* SelectedPlayer() const;
    // The selected players in list order.
    QList<TPlayer*> SelectedPlayers() const;
    // Selects only the player's row, scrolls to it and makes it current.
    void SelectPlayer(TPlayer* player);
    // The find box: the first player in list order whose last name starts with the text (accents and case
    // ignored) is selected; a blank text changes nothing.
    void Search(const QString& text);
    // Keys of the find box with a row selected: Enter opens the properties, Up and Down step the row.
    // True when the key was taken.
    bool SearchKeyDown(int key);
    // "PlayerSearch": the view is shown and the find box focused with its text selected.
    void PlayerSearch();
    // A double click at a point of the list's viewport: the flags on the flag-status cell, else the
    // properties.
    void ListDoubleClick(const QPoint& position);

    // ==== The player commands ====
    // The player's properties dialog (on the event's page when one is given); true on OK, which refreshes
    // the list.
    bool DoPlayerProperties(TPlayer* player, TEvent* event = nullptr);
    void ShowPlayerCodeViolations(TPlayer* player);
    void PlayerProperties();
    void PlayerAdd();
    void PlayerDelete();
    // Deletes one player, keeping an online player's member id in the deleted online players.
    void DeletePlayer(TPlayer* player);
    void PlayerMerge();
    void PlayerResetCheckin();
    void ShowPlayerMatches(TPlayer* player);
    void FindPlayerInRoster(TPlayer* player);
    // The fees and flags dialogs of the edition and organisation.
    void ShowPlayerFlags(TPlayer* player);
    // "Pickup From Player Database...": the chosen players are added and the last one selected.
    void PlayersGetFromDatabase();
    TPlayerDatabaseCommands& PlayerDatabase() const { return *FDatabase; }

    // Enables the commands whose dialog is there, and the popup's e-mail and SMS for the selected player.
    void UpdatePlayerActions();

    // The member ids of the deleted online players and where they are kept; the window hands over its own
    // list. Without one the ids are only written to the file's setting.
    void SetDeletedInternetPlayers(QStringList* list) { FDeletedInternetPlayers = list; }
    // Shows a place in the roster; none until the roster view hands one over.
    void SetOnShowPlayerInEntryList(std::function<void(TStageEntry*)> handler)
    {
        FOnShowPlayerInEntryList = std::move(handler);
        UpdatePlayerActions();
    }

    // The colours of the name cell of a player still to be validated, and of an invalid member id.
    static QColor NotValidatedColor() { return QColor(255, 228, 128); }
    static QColor InvalidMemberIDColor() { return QColor(255, 128, 128); }
    // Pictures of the small image list.
    static constexpr int MaleImageIndex = 172;
    static constexpr int FemaleImageIndex = 173;
    static constexpr int MemoImageIndex = 59;
    static constexpr int OnlineEntryImageIndex = 136;
    static constexpr int CodeViolationImageIndex = 110;
    static constexpr int FollowUpImageIndex = 111;
    static constexpr int FlagStatusImageIndex = 160;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildPage();
    void AttachCommands();
    void ListKeyDown(QKeyEvent* event);
    void ListMouseDown(QMouseEvent* event);
    void ApplyColumnWidths();
    void SortPlayerList(int id);
    // Makes the row current and selects it alone.
    void SelectRow(int row);
    QWidget* Window() const;

    TViewHost& FHost;
    TDrawsView& FDraws;
    TPlayersViewModel FModel;
    QPointer<QWidget> FPanel;
    QPointer<QTreeView> FList;
    QPointer<QLineEdit> FSearch;
    int FSortColumn = 0;
    bool FSortAscending = true;
    // Refilled while out of sight: the columns are fitted to the rows when the list is shown.
    bool FFitPending = false;
    QStringList* FDeletedInternetPlayers = nullptr;
    std::function<void(TStageEntry*)> FOnShowPlayerInEntryList;
    std::unique_ptr<TPlayerDatabaseCommands> FDatabase;
    // The commands this view attached; they are taken back when it goes.
    QStringList FAttached;
};

// Paints the rows of lvPlayer: selection or window colours, the pictures, the coloured cells and the
// texts cut with an ellipsis.
class TPlayerItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    TPlayerItemDelegate(TViewHost& host, const TPlayersViewModel& model, const int& sortColumn, QObject* parent)
        : QStyledItemDelegate(parent), FHost(host), FModel(model), FSortColumn(sortColumn)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The width the cell's text needs between the paint's margins, so that a fitted column shows it whole.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  private:
    TViewHost& FHost;
    const TPlayersViewModel& FModel;
    const int& FSortColumn;
};
