// The players view: the virtual list over the tournament's player list, its painting, tips, keys, sorting
// and the find box.
#include "views/players/PlayersView.h"

#include "foundation/FitColumns.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Graphics.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"
#include "views/players/PlayerDatabase.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <utility>

namespace {
constexpr int KPictureLeft = 2;
constexpr int KTextMargin = 4;

// Both the typed text and the names pass through here, so case and accents make no difference:
// "jan" and "Jansen" become "JAN" and "JANSEN", which match as a beginning.
QString SearchKeyOf(const QString& text)
{
    return RemoveAccents(text).toUpper();
}
} // namespace

// ==== The rows ====

void TPlayersViewModel::SetColumns(const QList<TPlayerViewColumn>& columns)
{
    // The reset brackets the change, because the view must not ask for cells while the number of
    // columns is changing.
    beginResetModel();
    FColumns = columns;
    endResetModel();
}

// Looks the list up afresh on every call instead of keeping a pointer, so the model follows a
// change of tournament. The result is nullptr without a tournament or without its list, and the
// callers test for that.
TPlayerList* TPlayersViewModel::Players()
{
    return ::Tournament && ::Tournament->PlayersList ? ::Tournament->PlayersList.get() : nullptr;
}

// A row is simply a position in the tournament's player list. Anything out of range gives nullptr,
// including the -1 of an invalid index, and painting, selecting and double-clicking rely on that.
TPlayer* TPlayersViewModel::PlayerAt(int row) const
{
    TPlayerList* list = Players();
    return list && row >= 0 && row < list->Count() ? list->GetPlayer(row) : nullptr;
}

// Searches from the top and compares pointers without looking into the player. Returns -1 for a
// null pointer or a player who is not in the list.
int TPlayersViewModel::RowOf(const TPlayer* player) const
{
    TPlayerList* list = Players();
    if (!list || !player)
        return -1;
    for (int i = 0; i < list->Count(); ++i)
        if (list->GetPlayer(i) == player)
            return i;
    return -1;
}

// The model stores no rows, so an empty reset is enough to make the view count and read them
// again. The reset also drops the view's selection, which LoadPlayers puts back.
void TPlayersViewModel::Refill()
{
    beginResetModel();
    endResetModel();
}

int TPlayersViewModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    if (parent.isValid())
        return 0;
    TPlayerList* list = Players();
    return list ? list->Count() : 0;
}

int TPlayersViewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(FColumns.size());
}

QVariant TPlayersViewModel::data(const QModelIndex& index, int role) const
{
    TPlayer* player = PlayerAt(index.row());
    if (!player || index.column() >= FColumns.size())
        return {};
    const TPlayerViewColumn& column = FColumns[index.column()];
    switch (role) {
    case Qt::DisplayRole:
        return CellText(*player, column.Id);
    case Qt::ToolTipRole: {
        const QString tip = CellTip(*player, column.Id);
        // An empty tip becomes an invalid value, so that the view sees no tip at all instead of an
        // empty one.
        return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.Alignment | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TPlayersViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= FColumns.size())
        return {};
    if (role == Qt::DisplayRole)
        return FColumns[section].Caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(FColumns[section].Alignment | Qt::AlignVCenter);
    return {};
}

// Painting and measuring both take their text from here, so the two agree. Ids not listed give an
// empty text; among them are 26, 42, 44, 101 and 103, which the delegate shows as pictures.
QString TPlayersViewModel::CellText(const TPlayer& player, int id)
{
    switch (id) {
    case 2:
        return player.LFName();
    case 31:
        // The county column shows the county's code.
        return player.GetStringValue(35);
    case 6:
    case 10:
    case 12:
    case 14:
    case 15:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
    case 22:
    case 28:
    case 29:
    case 30:
    case 34:
    case 45:
    case 46:
    case 53:
    case 62:
    case 99:
    case 102:
        return player.GetStringValue(id);
    default:
        return QString();
    }
}

// Gives the text behind three of the picture columns, whose cells show no text themselves. The
// trimming makes a memo of blanks count as none, as the painting does.
QString TPlayersViewModel::CellTip(const TPlayer& player, int id)
{
    switch (id) {
    case 26:
        return player.FMemo.trimmed();
    case 42:
        return player.FOnlineEntryInfo.trimmed();
    case 103:
        return player.Flags(nullptr).trimmed();
    default:
        return QString();
    }
}

// ==== Painting ====

void TPlayerItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Draws the whole cell itself without calling the base class, in layers: background, warning
    // colour, picture, text. The player is read directly, because the pictures and warning colours
    // do not come through the model's roles.
    TPlayer* player = FModel.PlayerAt(index.row());
    if (!player || index.column() >= FModel.Columns().size())
        return;
    const TPlayerViewColumn& column = FModel.Columns()[index.column()];
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    QColor background = selected ? palette.color(QPalette::Highlight) : palette.color(QPalette::Base);
    QColor foreground = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
    // The sort column is tinted a little darker, as the list control does.
    if (!selected && index.column() == FSortColumn)
        background = background.darker(104);
    QRect cell = option.rect;
    // The painter is shared with the other cells, so its pen and font must be put back. The early
    // return stands before this line, which keeps save and restore paired.
    painter->save();
    painter->fillRect(cell, background);

    const TImageList& images = FHost.SmallImages();
    // Stays -1 for cells without a picture; the range test below then skips the drawing and the
    // indent.
    int picture = -1;
    switch (column.Id) {
    case 2:
        // This colour also covers the highlight of a selected row. The text turns black with it,
        // since the highlighted text colour is meant for another background.
        if (UsePlayerValidation && !player->FValidated) {
            painter->fillRect(cell, TPlayersView::NotValidatedColor());
            foreground = Qt::black;
        }
        break;
    case 14:
        // An empty member ID is not marked as invalid; just one that is filled in and fails the
        // organisation's check.
        if (!player->FMemberID.isEmpty() && ::Tournament &&
            !IsValidMemberID(player->FMemberID, ::Tournament->FOrganization))
            painter->fillRect(cell, TPlayersView::InvalidMemberIDColor());
        break;
    case 26:
        if (!player->FMemo.trimmed().isEmpty())
            picture = TPlayersView::MemoImageIndex;
        break;
    case 42:
        if (!player->FOnlineEntryInfo.trimmed().isEmpty())
            picture = TPlayersView::OnlineEntryImageIndex;
        break;
    case 44:
        if (player->FCodeViolations && player->FCodeViolations->Count() > 0) {
            picture = TPlayersView::CodeViolationImageIndex;
            // One violation to follow up is enough to change the picture for the whole cell,
            // wherever it stands in the list.
            for (const TCodeViolation* violation : *player->FCodeViolations)
                if (violation->FFollowUp)
                    picture = TPlayersView::FollowUpImageIndex;
        }
        break;
    case 101:
        picture = player->FGender == 2 ? TPlayersView::FemaleImageIndex : TPlayersView::MaleImageIndex;
        break;
    case 103:
        // The status is added to the first index, so the flag pictures must stand one after the
        // other in the image list, in the order of the status values.
        picture = TPlayersView::FlagStatusImageIndex + player->FlagStatus(nullptr);
        break;
    default:
        break;
    }
    int textLeft = cell.left();
    // An index beyond the image list draws nothing and leaves the text at the cell's edge.
    if (picture >= 0 && picture < images.Count()) {
        images.Draw(*painter, cell.left() + KPictureLeft, cell.top(), picture);
        // With a cell starting at 100 and pictures 16 wide, textLeft becomes 100 + 2 + 16 = 118,
        // and the text itself starts at 122 after the margin.
        textLeft += KPictureLeft + images.Width();
    }
    const QString text = TPlayersViewModel::CellText(*player, column.Id);
    if (!text.isEmpty()) {
        const QRect textRect(QPoint(textLeft + KTextMargin, cell.top()),
                             QPoint(cell.right() - KTextMargin, cell.bottom()));
        painter->setPen(foreground);
        painter->setFont(option.font);
        // The text is plain: an "&" is shown as it is, never as a mnemonic.
        const QString shown = option.fontMetrics.elidedText(text, Qt::ElideRight, textRect.width());
        painter->drawText(textRect, int(column.Alignment | Qt::AlignVCenter | Qt::TextSingleLine), shown);
    }
    painter->restore();
}

QSize TPlayerItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base class supplies the height; the width is replaced when the cell has text. It must
    // allow for the same margins as paint: a text of 50 pixels asks for 50 + 8 + 2 = 60.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const TPlayer* player = FModel.PlayerAt(index.row());
    if (!player || index.column() >= FModel.Columns().size())
        return size;
    const QString text = TPlayersViewModel::CellText(*player, FModel.Columns()[index.column()].Id);
    // Two pixels more than the rounded advance, which the eliding would find too narrow by a fraction.
    if (!text.isEmpty())
        size.setWidth(option.fontMetrics.horizontalAdvance(text) + 2 * KTextMargin + 2);
    return size;
}

bool TPlayerItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index)
{
    // Handled here so that moving onto a cell without a tip hides the one of the cell before.
    // Returning true keeps the base class from handling the event a second time.
    if (event->type() == QEvent::ToolTip) {
        const QString tip = index.data(Qt::ToolTipRole).toString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(event->globalPos(), tip, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// ==== The view ====

TPlayersView::TPlayersView(TViewHost& host, TDrawsView& draws)
    : FHost(host), FDraws(draws), FDatabase(std::make_unique<TPlayerDatabaseCommands>(host, [this] { return Window(); }))
{
    // The page is built first, so the list and the find box exist by the time the commands are
    // attached.
    BuildPage();
    AttachCommands();
}

TPlayersView::~TPlayersView()
{
    for (const QString& name : std::as_const(FAttached))
        FHost.Actions().Detach(name);
    // The filters go before the panel is deleted, otherwise the dying widgets could still send
    // events to this half-destroyed view.
    if (FList)
        FList->removeEventFilter(this);
    if (FList && FList->viewport())
        FList->viewport()->removeEventFilter(this);
    if (FSearch)
        FSearch->removeEventFilter(this);
    // Takes the list and the find box along as its children. If the panel is already gone the
    // pointer is null, and deleting that does nothing.
    delete FPanel.data();
}

void TPlayersView::BuildPage()
{
    QWidget* page = FHost.ViewPage(viPlayers);
    FPanel = new QWidget(page);
    FPanel->setObjectName(QStringLiteral("pnlPlayers"));
    auto* column = new QVBoxLayout(FPanel);
    column->setContentsMargins(0, 0, 0, 0);
    auto* findRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Find:"), FPanel);
    label->setObjectName(QStringLiteral("lblPlayerSearch"));
    FSearch = new QLineEdit(FPanel);
    FSearch->setObjectName(QStringLiteral("edtPlayerSearch"));
    label->setBuddy(FSearch);
    findRow->addWidget(label);
    findRow->addWidget(FSearch);
    findRow->addStretch(1);
    column->addLayout(findRow);

    FList = new QTreeView(FPanel);
    FList->setObjectName(QStringLiteral("lvPlayer"));
    FList->setRootIsDecorated(false);
    FList->setItemsExpandable(false);
    // Lets the tree measure one row and use that height for the rest, which matters in a long
    // list.
    FList->setUniformRowHeights(true);
    FList->setAllColumnsShowFocus(true);
    FList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FList->setSelectionBehavior(QAbstractItemView::SelectRows);
    FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FList->setModel(&FModel);
    // A view does not own its delegate, so the list is given as the parent to free it.
    FList->setItemDelegate(new TPlayerItemDelegate(FHost, FModel, FSortColumn, FList));
    FList->header()->setSectionsMovable(false);
    // Just the arrow is switched on, not Qt's own sorting: ColumnClick sorts the player list
    // itself and LoadPlayers sets the arrow.
    FList->header()->setSortIndicatorShown(true);
    FList->header()->setSectionsClickable(true);
    connect(FList->header(), &QHeaderView::sectionClicked, this, &TPlayersView::ColumnClick);
    // Keys arrive at the list and mouse events at its viewport, so both need the filter. The find
    // box has it as well, to pass the arrow keys and Enter on to the list.
    FList->installEventFilter(this);
    FList->viewport()->installEventFilter(this);
    FSearch->installEventFilter(this);
    connect(FSearch, &QLineEdit::textChanged, this, &TPlayersView::Search);
    // Must come after setModel, which gives the list a new selection model; a connection made
    // earlier would be to the old one.
    connect(FList->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { UpdatePlayerActions(); });
    column->addWidget(FList, 1);
    // Without a page the panel has no parent and is shown nowhere, but the other methods can still
    // use its widgets.
    if (page) {
        if (!page->layout())
            new QVBoxLayout(page);
        page->layout()->addWidget(FPanel);
    }
    FHost.SetViewRefresh(viPlayers, [this] {
        // Showing the view empties the find box and focuses it.
        FSearch->clear();
        FSearch->setFocus();
    });
}

// The sort goes back to the first column, because the old position may now belong to another
// column or to none. The model gets the columns before the widths are set, since the header has no
// sections to resize until then.
void TPlayersView::SetColumns(const QList<TPlayerViewColumn>& columns)
{
    FSortColumn = 0;
    FSortAscending = true;
    FModel.SetColumns(columns);
    ApplyColumnWidths();
    LoadPlayers();
}

void TPlayersView::ApplyColumnWidths()
{
    QHeaderView* header = FList->header();
    // A stretched last section would take the spare room and ignore its own width.
    header->setStretchLastSection(false);
    for (int i = 0; i < FModel.Columns().size(); ++i) {
        const TPlayerViewColumn& column = FModel.Columns()[i];
        header->setSectionResizeMode(i, column.Fixed ? QHeaderView::Fixed : QHeaderView::Interactive);
        header->resizeSection(i, column.Width);
    }
}

// A click on the sorted column turns the direction round; a click on another one starts ascending.
// LoadPlayers then does the sorting.
void TPlayersView::ColumnClick(int column)
{
    if (column == FSortColumn)
        FSortAscending = !FSortAscending;
    else {
        FSortColumn = column;
        FSortAscending = true;
    }
    LoadPlayers();
}

// Reorders the tournament's own list, not a copy, so rows change their players and the model must
// be refilled afterwards, as LoadPlayers does.
void TPlayersView::SortPlayerList(int id)
{
    TPlayerList* list = TPlayersViewModel::Players();
    if (!list)
        return;
    // Set before the sort is called, because the Sort methods get no direction of their own.
    list->FSortAscending = FSortAscending;
    switch (id) {
    case 6:
        list->SortState();
        break;
    case 12:
        list->SortDOB();
        break;
    case 14:
    case 34:
        list->SortMemberID();
        break;
    case 15:
        list->SortClub();
        break;
    case 17:
        list->SortLevel1();
        break;
    case 18:
        list->SortLevel2();
        break;
    case 19:
        list->SortLevel3();
        break;
    case 20:
        list->SortRating1();
        break;
    case 21:
        list->SortRating2();
        break;
    case 22:
        list->SortRating3();
        break;
    case 26:
        list->SortMemo();
        break;
    case 28:
        list->SortTotalFee();
        break;
    case 29:
        list->SortAmountDue();
        break;
    case 30:
        list->SortEntryDate();
        break;
    case 31:
        list->SortCounty();
        break;
    case 45:
        list->SortBackNr();
        break;
    case 99:
        list->SortEvents();
        break;
    case 102:
        list->SortCountry();
        break;
    // Columns without a sort of their own fall back to the name, and so does the id 0 that
    // LoadPlayers passes when there is no such column.
    default:
        list->SortName();
        break;
    }
}

void TPlayersView::LoadPlayers()
{
    // Remembered as a player and not as a row, and before the sorting: the player in row 3 may
    // stand in row 40 afterwards.
    TPlayer* selected = SelectedPlayer();
    const QList<TPlayerViewColumn>& columns = FModel.Columns();
    const int id = FSortColumn >= 0 && FSortColumn < columns.size() ? columns[FSortColumn].Id : 0;
    SortPlayerList(id);
    FModel.Refill();
    // Measuring the names of the rows is the costly part of a refill: a list out of sight (an open refills
    // it) has its columns fitted when it is shown.
    if (FList->isVisible())
        FitColumnsToContents(FList);
    else
        FFitPending = true;
    if (FSortColumn < columns.size())
        FList->header()->setSortIndicator(FSortColumn, FSortAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // The refill has dropped the selection. A player who is no longer in the list is not looked
    // for, and nothing is selected then. Of several selected players, the current one alone comes
    // back.
    if (selected && FModel.RowOf(selected) >= 0)
        SelectPlayer(selected);
    FList->viewport()->update();
    FHost.UpdateStatusBar();
    UpdatePlayerActions();
}

void TPlayersView::Clear()
{
    // Blocked so that emptying the box does not start a search while the tournament is closing.
    FSearch->blockSignals(true);
    FSearch->clear();
    FSearch->blockSignals(false);
    FModel.Refill();
    UpdatePlayerActions();
    // The tournament is closing: nothing to find any more.
    if (TCommandAction* search = FHost.Actions().Find(QStringLiteral("PlayerSearch")))
        search->SetAvailable(false);
}

// The current row alone is not enough: a Ctrl+click can take a row out of the selection and still
// leave it current. Such a row gives nullptr.
TPlayer* TPlayersView::SelectedPlayer() const
{
    const QModelIndex current = FList->currentIndex();
    if (!current.isValid() || !FList->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return nullptr;
    return FModel.PlayerAt(current.row());
}

QList<TPlayer*> TPlayersView::SelectedPlayers() const
{
    QList<int> rows;
    for (const QModelIndex& index : FList->selectionModel()->selectedRows())
        rows << index.row();
    // Qt does not promise an order for selectedRows; sorting returns the players in the order the
    // list shows them.
    std::sort(rows.begin(), rows.end());
    QList<TPlayer*> players;
    for (int row : rows)
        if (TPlayer* player = FModel.PlayerAt(row))
            players << player;
    return players;
}

void TPlayersView::SelectRow(int row)
{
    const QModelIndex index = FModel.index(row, 0);
    if (!index.isValid())
        return;
    // Replaces the whole selection by this row. When the current index changes, the connection
    // made in BuildPage also updates the player actions.
    FList->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FList->scrollTo(index);
}

void TPlayersView::SelectPlayer(TPlayer* player)
{
    const int row = FModel.RowOf(player);
    if (row >= 0)
        SelectRow(row);
}

// Runs at each change of the find box and selects the first player, in the present sort order,
// whose FName begins with the typed text. When none does, the selection stays as it was.
void TPlayersView::Search(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    const QString key = SearchKeyOf(text.trimmed());
    TPlayerList* list = TPlayersViewModel::Players();
    if (!list)
        return;
    for (int i = 0; i < list->Count(); ++i) {
        if (SearchKeyOf(list->GetPlayer(i)->FName).startsWith(key)) {
            SelectRow(i);
            return;
        }
    }
}

// Lets the find box drive the list while it keeps the focus. True means the key was used up here;
// false leaves it to the box, as for ordinary typing or when no row is selected.
bool TPlayersView::SearchKeyDown(int key)
{
    const QModelIndex current = FList->currentIndex();
    if (!current.isValid() || !FList->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return false;
    int row = current.row();
    bool taken = true;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PlayerProperties();
        break;
    case Qt::Key_Up:
        // Up and Down stop at the ends: with 10 rows, Down on row 9 gives min(9, 10) = 9.
        row = std::max(0, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(FModel.rowCount() - 1, row + 1);
        break;
    default:
        taken = false;
        break;
    }
    // Tested again, because the properties opened by Enter may have left fewer rows than before.
    if (row >= 0 && row < FModel.rowCount())
        SelectRow(row);
    return taken;
}

// The view is shown first, since a widget on a hidden page cannot take the focus.
void TPlayersView::PlayerSearch()
{
    FHost.ShowView(viPlayers);
    FSearch->setFocus();
    FSearch->selectAll();
}

void TPlayersView::ListDoubleClick(const QPoint& position)
{
    const QModelIndex index = FList->indexAt(position);
    // A double-click below the last row gives an invalid index with row -1, for which PlayerAt
    // returns nullptr.
    TPlayer* player = FModel.PlayerAt(index.row());
    if (!player)
        return;
    const int column = index.column();
    // The flags column opens the flags, and the repaint shows a changed flag picture. Any other
    // column opens the properties.
    if (column >= 0 && column < FModel.Columns().size() && FModel.Columns()[column].Id == 103) {
        ShowPlayerFlags(player);
        FList->viewport()->update();
        return;
    }
    DoPlayerProperties(player, nullptr);
}

// Returning true stops an event here; what falls through goes on to the widget as usual.
bool TPlayersView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FSearch && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (SearchKeyDown(key->key()))
            return true;
    }
    // The exchange clears the mark while reading it, so a fit put off by LoadPlayers is made up
    // once, at the next showing. The event itself goes on.
    if (watched == FList && event->type() == QEvent::Show && std::exchange(FFitPending, false))
        FitColumnsToContents(FList);
    if (watched == FList && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Handled before the tree sees the key, which would otherwise treat Enter as activating
        // the item.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            PlayerProperties();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            PlayerDelete();
            return true;
        }
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier)) {
            FList->selectAll();
            return true;
        }
    }
    if (FList && watched == FList->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            ListDoubleClick(static_cast<QMouseEvent*>(event)->position().toPoint());
            return true;
        }
        // Not stopped here: the list still handles the press itself after ListMouseDown has run.
        if (event->type() == QEvent::MouseButtonPress)
            ListMouseDown(static_cast<QMouseEvent*>(event));
    }
    return QObject::eventFilter(watched, event);
}

void TPlayersView::ListMouseDown(QMouseEvent* event)
{
    const QModelIndex index = FList->indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    // A row that is already selected is left alone, so a right click inside a selection of several
    // players keeps them all for the popup's commands.
    if (!FList->selectionModel()->isRowSelected(index.row(), QModelIndex()))
        SelectRow(index.row());
    // Comes before the popup, so that its commands are up to date for the row under the mouse.
    UpdatePlayerActions();
    if (event->button() == Qt::RightButton) {
        if (QMenu* popup = FHost.Popup(QStringLiteral("PopupPlayer")))
            FHost.RunPopup(popup, FList->viewport()->mapToGlobal(event->position().toPoint()));
    }
}

// FDatabase calls this through its lambda each time it needs a parent, so it gets the window the
// list is in at that moment, or nullptr when there is no list.
QWidget* TPlayersView::Window() const
{
    return FList ? FList->window() : nullptr;
}
