// What the order-of-play grids do with the mouse: a press shows the cell's players and may start a drag of
// its match, a right press opens the popup; and what a drop on a cell does with a match, an umpire or another
// cell. Besides, the information panel's page about the players of a cell.
#include "views/oop/OrderOfPlayView.h"

#include "controls/OrvaneOrderOfPlay.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "views/ViewHost.h"

#include <QAbstractScrollArea>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <cmath>

namespace {
// Pixels the mouse moves with the button down before a cell's drag starts.
constexpr int DragThreshold = 5;
// Value put in a cell's FOrderOfPlayType when a match lands in an empty cell of the court's first
// row.
constexpr int HeadingStartingAt = 1;

const QString LockedMessage = QStringLiteral(
    "You cannot move matches as this order of play is locked. Use the right mouse menu to set the lock status.");

// The filter sees the events of a grid's viewport, not of the grid, so the grid is looked up as
// the viewport's parent. Null for a watched object that is no widget or whose parent is no
// order-of-play grid.
TOrvaneOrderOfPlay* GridOfViewport(QObject* watched)
{
    auto* viewport = qobject_cast<QWidget*>(watched);
    return viewport ? qobject_cast<TOrvaneOrderOfPlay*>(viewport->parentWidget()) : nullptr;
}

// Null when the drag carries another kind of mime data, for example one begun in another program;
// callers test for that before reading Source.
const TOOPDragData* DragDataOf(const QMimeData* data)
{
    return qobject_cast<const TOOPDragData*>(data);
}

// The rows keep their object as a number in column 0 under Qt::UserRole. The cast back is
// unchecked, so T must be the type the list was filled with. Null without a current row.
template <class T> T* SelectedData(const QTreeWidget* list)
{
    const QTreeWidgetItem* row = list->currentItem();
    return row ? reinterpret_cast<T*>(row->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}
} // namespace

// Tells the tournament first and the view's own listener second; either may be absent. The match
// may be null, as GridClearMatch can pass one.
void TOrderOfPlayView::ReportStatus(int change, TMatch* match)
{
    if (::Tournament)
        ::Tournament->UpdateStatus(change, match);
    if (OnStatusReported)
        OnStatusReported(change, match);
}

// True means the caller must stop, and the user has then been told why. A missing day counts as
// not locked.
bool TOrderOfPlayView::RefuseLocked(const TOrderOfPlay* orderOfPlay) const
{
    if (!orderOfPlay || !orderOfPlay->FLocked)
        return false;
    MessageDlg(LockedMessage, TMsgDlgType::mtError, mbOK);
    return true;
}

// Common end of a drop that was carried out: conflicts are checked again before the grid is
// redrawn, then the match list, the counts and the TV output follow. Call it after the cells have
// been changed and saved.
void TOrderOfPlayView::AfterScheduleChange(TOrvaneOrderOfPlay* grid)
{
    if (grid) {
        grid->CheckConflicts();
        grid->viewport()->update();
    }
    RepaintMatchList();
    UpdateOOPMatchCount();
    CallTVHook(FTVHooks.SendTournamentTV);
}

// --- the grid's mouse

bool TOrderOfPlayView::eventFilter(QObject* watched, QEvent* event)
{
    // The tab row is handled before the grids, because the tab bar is not a grid's viewport and
    // GridOfViewport would find nothing for it.
    if (FPages && watched == FPages->tabBar()) {
        // A cell carried over the tab row opens the day under the mouse, so that it can go to another day.
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            const TOOPDragData* data = DragDataOf(drag->mimeData());
            // Just cells dragged from a grid turn the pages; a match or an official dragged from
            // its list leaves the tab row alone.
            if (data && qobject_cast<TOrvaneOrderOfPlay*>(data->Source.data())) {
                // tabAt gives -1 beside the tabs, which must not reach setCurrentIndex. The test
                // against the current index avoids switching again on each move over the same tab.
                const int tab = FPages->tabBar()->tabAt(drag->position().toPoint());
                if (tab >= 0 && tab != FPages->currentIndex())
                    FPages->setCurrentIndex(tab);
                drag->accept();
                return true;
            }
        }
        return false;
    }
    TOrvaneOrderOfPlay* grid = GridOfViewport(watched);
    if (!grid)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both event types.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        const TOOPDragData* data = DragDataOf(drag->mimeData());
        QObject* source = data ? data->Source.data() : nullptr;
        const QPoint p = drag->position().toPoint();
        const bool known =
            source && (source == FMatchList || source == FOfficialList || qobject_cast<TOrvaneOrderOfPlay*>(source));
        // The enter is accepted anywhere on the grid, since Qt sends no moves to a widget that
        // refused it. After that a move is accepted just where there is a cell under the mouse.
        if (known && (event->type() == QEvent::DragEnter || grid->ItemAt(p.x(), p.y())))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const TOOPDragData* data = DragDataOf(drop->mimeData());
        // The source decides what a drop means, so without one there is nothing to carry out.
        if (!data || !data->Source) {
            drop->ignore();
            return true;
        }
        const QPoint p = drop->position().toPoint();
        OrderOfPlayDragDrop(grid, data->Source.data(), p.x(), p.y());
        drop->acceptProposedAction();
        return true;
    }
    case QEvent::MouseButtonPress:
        // An event filter runs before the watched widget handles the event, so the press point is
        // stored before the grid reacts. Returning false lets the grid have the press as well.
        FPressPoint = static_cast<QMouseEvent*>(event)->position().toPoint();
        return false;
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        // A drag needs a press that GridMouseDown accepted on a cell with a match, in this same
        // grid, with the left button still down. The distance is the sum of both directions: from
        // (100,50) to (103,52) is 3 + 2 = 5 and starts it, to (102,52) is 4 and does not.
        if (FOOPMouseDown && FDragItem && FDragGrid == grid && !FDragging && (move->buttons() & Qt::LeftButton) &&
            (move->position().toPoint() - FPressPoint).manhattanLength() >= DragThreshold) {
            // Set for the length of StartDrag, so that mouse events arriving meanwhile neither
            // start a second drag nor, through GridMouseDown, replace the dragged cell.
            FDragging = true;
            if (StartDrag)
                StartDrag(grid, new TOOPDragData(grid));
            FDragging = false;
            // The button's release may go to the drag and not to the grid, so the press is ended
            // here too; otherwise the next move could start another drag.
            FOOPMouseDown = false;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        FOOPMouseDown = false;
        return false;
    case QEvent::MouseButtonDblClick:
        // The grid opens result entry itself; the double click must not also carry the match away.
        FOOPDBlClick = true;
        FOOPMouseDown = false;
        FDragItem = nullptr;
        return false;
    default:
        return false;
    }
}

// Handles a press after the grid has chosen its cell: SelectedOOPItem is read here, so the
// selection must be up to date by then. A right press opens the popup and leaves the drag state
// and the information panel as they are.
void TOrderOfPlayView::GridMouseDown(TOrvaneOrderOfPlay* grid, Qt::MouseButton button)
{
    if (!grid)
        return;
    if (button == Qt::RightButton) {
        ShowPopup(grid);
        return;
    }
    // Qt delivers the second press of a double click as the double click itself (which cancelled the drag
    // above), so every press that reaches here is a new one.
    FOOPMouseDown = true;
    FOOPDBlClick = false;
    TOrderOfPlayItem* item = grid->SelectedOOPItem();
    ShowOOPMatchInfo(item && item->FMatch ? item : nullptr);
    // Remembers the cell and its grid together; OrderOfPlayDragDrop uses the cell just when the
    // drag's source is this same grid. An empty cell clears both, so that an earlier one cannot be
    // dragged by mistake.
    if (item && item->FMatch && !FDragging) {
        FDragItem = item;
        FDragGrid = grid;
    } else {
        FDragItem = nullptr;
        FDragGrid = nullptr;
    }
}

void TOrderOfPlayView::GridClearMatch(TOrderOfPlayItem* item)
{
    // The grid has emptied the cell already: the match is the one the cell showed when it was chosen.
    TMatch* match = item ? item->FMatch : nullptr;
    // FShownMatch was stored by ShowOOPMatchInfo when the cell was pressed and outlives the
    // emptying. It is used just for that same cell; for another one the status goes out with a
    // null match.
    if (!match && item && item == FShownItem)
        match = FShownMatch;
    RepaintMatchList();
    ReportStatus(oscMatchRemoved, match);
    FHost.UpdateStatusBar();
}

// --- drops

void TOrderOfPlayView::OrderOfPlayDragDrop(TOrvaneOrderOfPlay* grid, QObject* source, int x, int y)
{
    TOrderOfPlayItem* cell = grid ? grid->OrderOfPlayItemAt(x, y) : nullptr;
    if (!cell)
        return;
    TOrderOfPlay* orderOfPlay = grid->OrderOfPlay();
    // Asked before the source is looked at, so a locked day refuses officials as well as matches.
    if (RefuseLocked(orderOfPlay))
        return;
    if (source == FOfficialList) {
        // An official goes to the match of the cell, so an empty cell takes none. The dropped
        // official is the list's current row and lands in the first place, FOfficial1.
        if (cell->FMatch) {
            if (TOfficial* official = SelectedData<TOfficial>(FOfficialList)) {
                cell->FMatch->SetOfficial1(official);
                cell->FMatch->Save();
            }
        }
    } else if (source == FMatchList) {
        TMatch* match = SelectedListMatch();
        if (!match)
            return;
        // A match with cells already needs the user's consent. A cell on this same day means
        // moving it; cells on other days alone mean scheduling it once more. Answering no leaves
        // everything as it was.
        if (match->FOrderOfPlayItems->Count() > 0) {
            TOrderOfPlayItem* sameDay = nullptr;
            for (TOrderOfPlayItem* item : *match->FOrderOfPlayItems)
                if (item->FOrderOfPlay == orderOfPlay) {
                    sameDay = item;
                    break;
                }
            if (sameDay) {
                if (MessageDlg(QStringLiteral("This match is already on this order of play (%1,%2).\r\nAre you sure "
                                              "you want to re-schedule this match?")
                                   .arg(sameDay->Name(), match->PlayTimeAsString()),
                               TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
                    return;
                // The old cell is emptied and saved before the new one is filled, so that the
                // match does not stand twice on one day.
                sameDay->SetMatch(nullptr);
                sameDay->Save();
            } else {
                QString text = QStringLiteral("This match is already scheduled:\r\r");
                for (const TOrderOfPlayItem* item : *match->FOrderOfPlayItems) {
                    const TTournamentDay* day = item->FOrderOfPlay ? item->FOrderOfPlay->FTournamentDay : nullptr;
                    text += QStringLiteral("%1 [%2]\r").arg(item->Name(), day ? day->AsString() : QString());
                }
                const TTournamentDay* thisDay = orderOfPlay ? orderOfPlay->FTournamentDay : nullptr;
                text += QStringLiteral("Are you sure you want to schedule this match on %1 as well?")
                            .arg(thisDay ? thisDay->AsString() : QString());
                if (MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
                    return;
            }
        }
        // Both are read before SetMatch replaces the cell's match: the former match needs a new
        // play time and a status report below, and wasEmpty decides about the heading.
        TMatch* former = cell->FMatch;
        const bool wasEmpty = !former && !cell->FSubMatch;
        cell->SetMatch(match);
        // Comes after SetMatch, as the time is taken from the order of play and the match must
        // already stand in its new cell. The match pushed out gets the same treatment below.
        match->SetPlayTimeFromOOP();
        if (wasEmpty && cell->RoundNr() == 1)
            cell->FOrderOfPlayType = HeadingStartingAt;
        cell->Save();
        ReportStatus(oscMatchPlaced, match);
        if (former) {
            former->SetPlayTimeFromOOP();
            ReportStatus(oscMatchRemoved, former);
        }
    } else if (auto* sourceGrid = qobject_cast<TOrvaneOrderOfPlay*>(source)) {
        // The dragged cell counts just if it was pressed in the grid the drag comes from. Without
        // one, or when the cell is dropped on itself, nothing is changed or saved.
        TOrderOfPlayItem* from = FDragGrid == sourceGrid ? FDragItem : nullptr;
        if (!from || from == cell)
            return;
        TMatch* moving = from->FMatch;
        TMatch* displaced = cell->FMatch;
        // Both cells are emptied before either is filled, so that no match stands in two cells in
        // between. With M1 dragged onto M2 the cells end as M2 and M1; onto an empty cell,
        // displaced is null and the dragged cell ends empty.
        from->SetMatch(nullptr);
        cell->SetMatch(nullptr);
        cell->SetMatch(moving);
        from->SetMatch(displaced);
        if (moving)
            moving->SetPlayTimeFromOOP();
        if (displaced)
            displaced->SetPlayTimeFromOOP();
        if (!displaced && cell->RoundNr() == 1)
            cell->FOrderOfPlayType = HeadingStartingAt;
        // The cells' texts change places along with their matches. This precedes the two saves, so
        // that both cells are stored complete.
        std::swap(from->FText, cell->FText);
        from->Save();
        cell->Save();
        // The source grid may be another day's, so it is checked and redrawn here; the target grid
        // gets the same from AfterScheduleChange.
        sourceGrid->CheckConflicts();
        sourceGrid->viewport()->update();
        ReportStatus(oscCellsSwapped, cell->FMatch);
        // The drag is used up: the remembered cell now holds another match or none.
        FDragItem = nullptr;
        FDragGrid = nullptr;
    } else {
        return;
    }
    AfterScheduleChange(grid);
}

// --- the information panel

void TOrderOfPlayView::ShowOOPMatchInfo(TOrderOfPlayItem* item)
{
    FShownItem = item;
    FShownMatch = item ? item->FMatch : nullptr;
    const QString html = MatchInfoHTML(item);
    if (html.isEmpty())
        FMatchInfo->clear();
    else
        FMatchInfo->setHtml(html);
}

// Builds a table for the players who may play in the cell's match: a heading per player, below it
// one per active entry's event, and below that the player's matches of that event on the cell's
// day. Empty without a match, which makes the caller clear the panel.
QString TOrderOfPlayView::MatchInfoHTML(const TOrderOfPlayItem* item) const
{
    if (!item || !item->FMatch)
        return {};
    // Names are plain text, so characters such as & and < must be escaped before they go into the
    // markup.
    const auto esc = [](const QString& text) { return text.toHtmlEscaped(); };
    const TOrderOfPlay* orderOfPlay = item->FOrderOfPlay;
    // The whole part of a date value is its day, the fraction the time: 45000.25 and 45000.75 both
    // give 45000. Without a day, -1 equals no play time of zero or later, so no matches are
    // listed.
    const double day = orderOfPlay && orderOfPlay->FTournamentDay ? std::trunc(orderOfPlay->FTournamentDay->FDate) : -1;
    const TCourt* clickedCourt = item->Court();
    const TLocation* clickedLocation = clickedCourt ? clickedCourt->FLocation : nullptr;
    QString html = QStringLiteral(
        "<html><head><title>Untitled Page</title><style type=\"text/css\">"
        "html, body { margin: 0; padding: 0; } body { margin: 0 4px; } "
        "body, table, tr, td { font: normal 12px \"Segoe UI\", sans-serif; line-height: 14px; } "
        "table { width: auto; border-collapse: collapse; margin: 0 0 20px 0; } td, th { padding: 0 2px; } "
        "h3 { font-weight: bold; text-align: left; font-size: 12px; margin: 20px 0 0 0; } "
        "h4 { min-width: 40px; text-align: center; float: left; color: white; background: #0f9fea; "
        "padding: 4px 6px; margin: 8px 0 1px 0; } "
        ".single { background: #0f9fea; } .double { background: #0ac568; } .mix { background: #ea940f; } "
        "td.nr, td.court, td.location { padding: 3px 6px; border-bottom: 1px solid #e8e9e4; } "
        "td.nr { width: 14px; font-weight: bold; border-left: 2px solid white; } "
        "td.location.highlight { background: #e8e9e4; }"
        "</style></head><body><table>");
    TPlayerList players;
    item->FMatch->GetPotentialPlayers(&players);
    for (TPlayer* player : players) {
        html += QStringLiteral("<tr><td colspan=\"3\"><h3>%1</h3></td></tr>").arg(esc(player->FormatName()));
        for (TEntry* entry : *player->FEntries) {
            if (!entry->Active() || !entry->FEvent)
                continue;
            const TEvent* event = entry->FEvent;
            // The class picks the heading's colour from the style sheet above. Singles are tested
            // first, so the gender matters just for the other events.
            const QString kind = event->FEventType == gtSingles ? QStringLiteral("single")
                                 : event->FGender == 3          ? QStringLiteral("mix")
                                                                : QStringLiteral("double");
            html +=
                QStringLiteral("<tr><td colspan=\"3\"><h4 class=\"%1\">%2</h4></td></tr>").arg(kind, esc(event->FName));
            TMatchList matches;
            // This gives the player's matches across events; the test below keeps those of the
            // current event and day, so that a match stands under its own event's heading.
            player->MatchesToPlay(&matches, false, false);
            for (TMatch* match : matches) {
                if (!match->FDraw || match->FDraw->FEvent != event || std::trunc(match->FPlayTime) != day)
                    continue;
                const TOrderOfPlayItem* here = nullptr;
                // A match can have cells on several days; the one on the clicked cell's day is
                // wanted.
                for (const TOrderOfPlayItem* other : *match->FOrderOfPlayItems)
                    if (other->FOrderOfPlay == orderOfPlay) {
                        here = other;
                        break;
                    }
                if (here) {
                    const TCourt* court = here->Court();
                    // Marks a match at another location than the clicked cell's. Without a court
                    // it stays unmarked.
                    const bool elsewhere = court && court->FLocation != clickedLocation;
                    // The number is filled in first and the three texts in one call, so that a
                    // percent sign with a digit in a court's name is not taken for a placeholder.
                    html += QStringLiteral("<tr><td class=\"nr\">#%1</td><td class=\"court\">%2</td>"
                                           "<td class=\"location%3\">%4</td></tr>")
                                .arg(here->RoundNr())
                                .arg(esc(here->CourtName()), elsewhere ? QStringLiteral(" highlight") : QString(),
                                     esc(here->LocationName()));
                } else {
                    // Has a play time on this day but no cell in its order of play, so the time
                    // stands in for line and court.
                    html += QStringLiteral("<tr><td colspan=\"3\">%1</td></tr>").arg(esc(match->PlayTimeAsString()));
                }
            }
        }
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}
