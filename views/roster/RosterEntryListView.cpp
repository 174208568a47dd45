// The roster's stage lists drawn by their rules, their tips and double click, and where the popup starts.
#include "views/roster/RosterEntryLists.h"

#include "foundation/OrvaneListview.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Graphics.h"
#include "views/MainViews.h"
#include "views/ViewHost.h"
#include "views/players/PlayersView.h"
#include "views/roster/RosterEntryPaint.h"
#include "views/roster/RosterView.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The painter starts the second line this many pixels below the row's top, and PlayerAt splits the
// row at the same height, so drawing and hit-testing change together.
constexpr int LineHeight = 16;
// One pixel more than a line, so the two bands can overlap: in a row 32 high the upper covers
// pixels 0 to 16 and the lower 15 to 31.
constexpr int BandHeight = 17;
constexpr int FlagWidth = 21;
// The room left of and right of a cell's text.
constexpr int TextMargin = 4;

// The list carries its stage's ID in the "Tag" property. The stage is looked up anew on each call,
// so no stage pointer is kept between paints; null without a tournament.
const TStage* ListStage(const TOrvaneListview* list)
{
    return ::Tournament ? ::Tournament->Stages->ItemByID(list->property("Tag").toInt()) : nullptr;
}

// Draws every cell from the rules of its column, one line per player.
class TEntryRowDelegate : public QStyledItemDelegate {
  public:
    // The list becomes the delegate's QObject parent and deletes it, since setItemDelegate takes
    // no ownership.
    TEntryRowDelegate(TOrvaneListview* list, int rowHeight, std::function<QPixmap(int)> picture)
        : QStyledItemDelegate(list), FList(list), FRowHeight(rowHeight), FPicture(std::move(picture))
    {
    }
    // The width the cell's lines need as drawn, so that the list can widen a column to its texts.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        int width = 0;
        if (std::optional<TRosterCellInput> in = CellInput(index)) {
            const QFontMetrics metrics(option.font);
            // The same test as in paint: a doubles entry is measured on two lines even while its
            // partner is missing.
            const int lines = in->Entry->FPlayer2 || in->Entry->FEvent->IsDoubles() ? 2 : 1;
            for (in->Line = 1; in->Line <= lines; ++in->Line) {
                const TRosterCellLook look = RosterCellLook(*in);
                // The widest line wins. A text 50 pixels wide with a flag needs 8 + 22 + 50 = 80,
                // the same margins DrawLine takes off again; a line without text adds nothing.
                if (!look.Text.isEmpty())
                    width = std::max(width, 2 * TextMargin + (look.Flag ? FlagWidth + 1 : 0) +
                                                metrics.horizontalAdvance(look.Text));
            }
        }
        return QSize(width, FRowHeight);
    }
    // Layers go from back to front: base or highlight, the sort column's grey, then for each line
    // its rule fill, picture, flag and text. Another order would hide the earlier content.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QPalette& palette = option.palette;
        const bool selected = option.state & QStyle::State_Selected;
        const QRect rect = option.rect;
        painter->save();
        painter->fillRect(rect, selected ? palette.highlight() : palette.base());
        std::optional<TRosterCellInput> in = CellInput(index);
        if (!in) {
            // Leaving early must still balance the save above, or the painter's state would leak
            // into the next cells.
            painter->restore();
            return;
        }
        const int column = index.column();
        // Column 0 never gets the sort grey, and a selected row keeps its highlight.
        if (FList->SortColumn() > 0 && column == FList->SortColumn() && !selected)
            painter->fillRect(rect, RosterSortGrey);
        // Cells follow their header's horizontal alignment; the vertical part is masked out
        // because DrawLine sets its own top alignment.
        const Qt::Alignment alignment =
            Qt::Alignment(FList->headerItem()->textAlignment(column)) & Qt::AlignHorizontal_Mask;
        // RosterCellLook answers for one line at a time, so Line is set before each call.
        in->Line = 1;
        DrawLine(painter, palette, selected, rect, 0, RosterCellLook(*in), alignment);
        if (in->Entry->FPlayer2 || in->Entry->FEvent->IsDoubles()) {
            in->Line = 2;
            DrawLine(painter, palette, selected, rect, LineHeight, RosterCellLook(*in), alignment);
        }
        painter->restore();
    }

  private:
    // What the rules need to know of the cell; none for a row without an entry of this list's stage.
    std::optional<TRosterCellInput> CellInput(const QModelIndex& index) const
    {
        QTreeWidgetItem* item = index.parent().isValid() ? nullptr : FList->topLevelItem(index.row());
        const TEntry* entry = TRosterView::ItemEntry(item);
        const TStage* stage = ListStage(FList);
        const TStageEntry* stageEntry = entry && stage ? entry->FStageEntries->FindStage(stage) : nullptr;
        // Past this check the callers use the entry's event and stage entry without testing them
        // again.
        if (!entry || !entry->FPlayer1 || !stageEntry || !entry->FEvent)
            return std::nullopt;
        TRosterCellInput in;
        in.Edition = Edition();
        in.Organisation = ::Tournament ? ::Tournament->FOrganization : 0;
        in.Event = entry->FEvent;
        in.Entry = entry;
        in.Stage = stage;
        in.StageEntry = stageEntry;
        in.ColumnID = TRosterView::ColumnID(FList, index.column());
        in.RowIndex = index.row();
        // Without a stored image number the value is -1, which keeps a stored 0 distinct from
        // none.
        in.ItemImage = item->data(0, Qt::UserRole + 4).isValid() ? item->data(0, Qt::UserRole + 4).toInt() : -1;
        return in;
    }
    // The offset moves picture, flag and text down to the line, while the fill is measured from
    // the whole cell and its extent.
    void DrawLine(QPainter* painter, const QPalette& palette, bool selected, const QRect& cell, int offset,
                  const TRosterCellLook& look, Qt::Alignment alignment) const
    {
        QColor text = selected ? palette.color(QPalette::HighlightedText) : palette.color(QPalette::Text);
        if (look.Fill) {
            QRect fill = cell;
            if (look.Extent == TRosterFillExtent::UpperBand)
                fill.setHeight(BandHeight);
            else if (look.Extent == TRosterFillExtent::LowerBand)
                fill.setTop(cell.bottom() - BandHeight + 1);
            painter->fillRect(fill, *look.Fill);
            // The highlighted text colour is meant for the highlight, which the fill has just
            // covered, so even a selected row goes back to the normal text colour here.
            text = palette.color(QPalette::Text);
        }
        if (look.GreyText && !selected)
            text = palette.color(QPalette::Disabled, QPalette::Text);
        const int top = cell.top() + offset;
        if (look.Image >= 0) {
            // The picture leaves the text's start where it is; only a flag shifts it.
            const QPixmap picture = FPicture(look.Image);
            if (!picture.isNull())
                painter->drawPixmap(cell.left() + 1, top, picture);
        }
        int shift = 0;
        if (look.Flag) {
            // A badge with the country's code stands for its flag.
            const QRect flag(cell.left() + 2, top + 1, FlagWidth, 14);
            painter->setPen(palette.color(QPalette::Mid));
            // With a one pixel pen drawRect reaches one pixel past the given width and height,
            // hence the smaller rectangle.
            painter->drawRect(flag.adjusted(0, 0, -1, -1));
            QFont small = painter->font();
            // Two points smaller but never below 5: 9 becomes 7 and 6 becomes 5. A font sized in
            // pixels reports -1 and also gets 5.
            small.setPointSizeF(std::max(5.0, small.pointSizeF() - 2));
            // The small font must not last beyond the badge, as the text below is measured and
            // drawn with the painter's font.
            painter->save();
            painter->setFont(small);
            painter->setPen(palette.color(QPalette::Text));
            painter->drawText(flag, Qt::AlignCenter, look.Flag->FCode.left(3));
            painter->restore();
            shift = FlagWidth + 1;
        }
        if (look.Text.isEmpty())
            return;
        // A cell 100 wide with a flag leaves 100 - 8 - 22 = 70 pixels for the text, starting 26
        // from the left edge.
        const QRect area(cell.left() + TextMargin + shift, top, cell.width() - 2 * TextMargin - shift,
                         cell.bottom() - top + 1);
        if (area.width() <= 0)
            return;
        painter->setPen(text);
        const QString shown = painter->fontMetrics().elidedText(look.Text, Qt::ElideRight, area.width());
        painter->drawText(area, int(alignment | Qt::AlignTop) | Qt::TextSingleLine, shown);
    }

    TOrvaneListview* FList;
    int FRowHeight;
    std::function<QPixmap(int)> FPicture;
};

// Tips and double clicks of a list's viewport, handed to the lists' owner while it lives.
class TEntryListMouse : public QObject {
  public:
    // The filter is a child of the list and dies with it. It holds the shared pointer cell rather
    // than the owner itself, because the owner may go first.
    TEntryListMouse(TOrvaneListview* list, std::shared_ptr<TRosterEntryLists*> owner)
        : QObject(list), FList(list), FOwner(std::move(owner))
    {
        // An item view's mouse and help events arrive at its viewport, so the positions passed on
        // are viewport coordinates, as itemAt and columnAt expect.
        list->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        TRosterEntryLists* owner = *FOwner;
        if (!owner)
            return false;
        if (event->type() == QEvent::ToolTip) {
            const auto* help = static_cast<QHelpEvent*>(event);
            const QString tip = owner->lvEntriesInfoTip(FList, help->pos());
            // A null tip lets the list handle the event with its own tip, while an empty one hides
            // any tip and ends the event here.
            if (tip.isNull())
                return false;
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), tip, FList->viewport());
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A left double click is consumed, so the list's own double click handling does not
            // run; other buttons pass through.
            if (mouse->button() == Qt::LeftButton) {
                owner->lvEntriesDblClick(FList, mouse->position().toPoint());
                return true;
            }
        }
        return false;
    }

  private:
    TOrvaneListview* FList;
    std::shared_ptr<TRosterEntryLists*> FOwner;
};

// The cells of a row whose tips and double clicks mean something.
struct TIconCells {
    // Column positions, with -1 for a column the list does not have.
    int Note = -1, Validation = -1, CodeViolation = -1, Online = -1;
};

TIconCells FindIconCells(const TOrvaneListview* list)
{
    TIconCells cells;
    for (int c = 0; c < list->columnCount(); ++c) {
        const int id = TRosterView::ColumnID(list, c);
        // The first column with ID 0 ends the search; columns after it are not looked at.
        if (id == 0)
            break;
        if (id == 3)
            cells.Note = c;
        else if (id == 57 || id == 93)
            cells.Validation = c;
        else if (id == 70)
            cells.CodeViolation = c;
        else if (id == 98)
            cells.Online = c;
    }
    return cells;
}

} // namespace

// Lists made later arrive through the handler, and those already there are attached in the loop;
// both are needed to reach every list.
TRosterEntryLists::TRosterEntryLists(TViewHost& host, TMainViews& views)
    : FHost(host), FViews(views), FSelf(std::make_shared<TRosterEntryLists*>(this))
{
    FViews.RosterView().SetOnEntryListMade([this](TOrvaneListview* list) { AttachList(list); });
    for (TOrvaneListview* list : FViews.RosterView().EntryListviews())
        if (list)
            AttachList(list);
}

TRosterEntryLists::~TRosterEntryLists()
{
    *FSelf = nullptr;
    // The handler captures this object, so it must not stay registered after it. The lists' own
    // handlers find the emptied pointer instead.
    FViews.RosterView().SetOnEntryListMade(nullptr);
}

// Meant to run once per list: a second call would connect the popup handler again and add another
// event filter.
void TRosterEntryLists::AttachList(TOrvaneListview* list)
{
    // The delegate keeps this pointer for painting, so the host's image list has to outlive the
    // lists.
    const TImageList* images = &FHost.SmallImages();
    list->setItemDelegate(new TEntryRowDelegate(list, FViews.RosterView().EntryRowHeight(),
                                                [images](int index) { return images->Picture(index); }));
    new TEntryListMouse(list, FSelf);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    std::shared_ptr<TRosterEntryLists*> self = FSelf;
    // For a scroll area Qt reports this position in viewport coordinates, which is why the
    // viewport maps it to the screen.
    QObject::connect(list, &QWidget::customContextMenuRequested, list, [self, list](const QPoint& position) {
        if (*self)
            (*self)->lvEntriesMouseDown(list, list->viewport()->mapToGlobal(position));
    });
}

// With the row's top at 40, a point at y 55 gives player 1 and one at 56 player 2, who may be
// null. Events other than doubles always give player 1.
TPlayer* TRosterEntryLists::PlayerAt(const TOrvaneListview* list, const QTreeWidgetItem* item, const QPoint& position)
{
    TEntry* entry = TRosterView::ItemEntry(item);
    if (!entry)
        return nullptr;
    const QRect row = list->visualItemRect(item);
    const bool doubles = entry->FEvent && entry->FEvent->IsDoubles();
    if (doubles && position.y() - row.top() >= LineHeight)
        return entry->FPlayer2;
    return entry->FPlayer1;
}

QString TRosterEntryLists::lvEntriesInfoTip(const TOrvaneListview* list, const QPoint& position) const
{
    const QTreeWidgetItem* item = list->itemAt(position);
    if (!item)
        return QString();
    const TIconCells cells = FindIconCells(list);
    const int column = list->columnAt(position.x());
    // Both an absent icon column and a point beyond the last column are -1, so without the first
    // test they would match each other.
    if (column < 0 || !QList<int>{cells.Note, cells.Validation, cells.CodeViolation, cells.Online}.contains(column))
        return QString();
    const TEntry* entry = TRosterView::ItemEntry(item);
    const TPlayer* player = PlayerAt(list, item, position);
    // Not null but empty: on a line without a player the tip is hidden instead of falling back to
    // the list's own.
    if (!player)
        return QStringLiteral("");
    if (column == cells.Note)
        return player->FMemo.trimmed();
    if (column == cells.Validation)
        return player->Flags(entry).trimmed();
    if (column == cells.CodeViolation)
        return player->CodeViolationAsString().trimmed();
    return player->FOnlineEntryInfo.trimmed();
}

// The row comes from the selection, the current item first if it is selected; the position decides
// only the column and the player's line.
void TRosterEntryLists::lvEntriesDblClick(TOrvaneListview* list, const QPoint& position)
{
    QTreeWidgetItem* item = list->currentItem();
    if (!item || !item->isSelected()) {
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        item = selected.isEmpty() ? nullptr : selected.first();
    }
    if (!item)
        return;
    const TIconCells cells = FindIconCells(list);
    const int column = list->columnAt(position.x());
    TPlayer* player = PlayerAt(list, item, position);
    if (player && column >= 0 && column == cells.Validation) {
        FViews.PlayersView().ShowPlayerFlags(player);
        // The dialog may have changed what the row's colours depend on, so the visible rows are
        // painted again.
        list->viewport()->update();
        return;
    }
    if (player && column >= 0 && column == cells.CodeViolation) {
        FViews.ShowPlayerCodeViolations(player);
        list->viewport()->update();
        return;
    }
    // Every other cell, and an icon cell on a line without a player, opens the entry's properties;
    // nothing happens if that action is not registered.
    if (TCommandAction* properties = FHost.Actions().Find(QStringLiteral("EntryListProperties")))
        properties->Run();
}
