/*
 * Lays out one day's event schedule as a table and paints an item as a run of cells in its court's
 * column. Init works in a fixed order: courts first, because they give the columns, then the grid,
 * then the items. InitBlocks marks the cells an item covers with a pointer to it, its id and the
 * row's place within it. Selection, hit tests and painting all read those marks; texts, colours
 * and progress come from the model at paint time. The marks are plain pointers, so InitBlocks must
 * run again once items are replaced.
 */
#include "controls/OrvaneEventSchedule.h"

#include "controls/ScheduleHeading.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>

namespace {

// BuildGrid's four rows an hour and RowMinutes in the header rest on the same quarter hour, so
// this value cannot change alone.
constexpr int MatRowMinutes = 15;
constexpr int MatMinutesPerDay = 24 * 60;

// Minutes since midnight of the time of day of a date-time.
int MatMinutesOfDay(TDateTime value)
{
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
    DecodeTime(value, hour, minute, second, msec);
    // Seconds are dropped, so 9:14:59 counts as 9:14.
    return hour * 60 + minute;
}

// The colour of the band on top of a block, by its event's status.
TColor MatStatusColor(TEventStatus status)
{
    switch (status) {
    case esNoRoster:
        return RGB(192, 192, 192);
    case esNoDraws:
    case esNoPlayersInDraw:
        return RGB(255, 0, 0);
    case esNoSchedule:
    case esPartialSchedule:
    case esScheduled:
        return RGB(70, 230, 70);
    case esFinished:
        return RGB(128, 128, 128);
    }
    // Reached for a status without a case above, which then shows as a black band.
    return RGB(0, 0, 0);
}

// The window's button face, which greys the time before the day's first block.
TColor MatButtonFace()
{
    return QColorToColor(QGuiApplication::palette().color(QPalette::Button));
}

// Null both when the item has no part at the index and when that part has no event, so callers
// test the result once.
const TEvent* MatPartEvent(const TEventScheduleItem* item, int index)
{
    return index < item->FEventParts->Count() ? item->FEventParts->Get(index)->FEvent : nullptr;
}

// Percent of the matches of the item's events that have a result; 0 without matches.
int MatResultPercent(const TEventScheduleItem* item)
{
    int matches = 0;
    int results = 0;
    for (const TEventPart* part : *item->FEventParts)
        if (part->FEvent) {
            matches += part->FEvent->FDrawStats->FNumMatches;
            results += part->FEvent->FDrawStats->FNumResults;
        }
    return matches == 0 ? 0 : int(Round(double(results) * 100 / matches));
}

} // namespace

TOrvaneEventSchedule::TOrvaneEventSchedule(QWidget* AOwner)
    : TCustomOrvaneTable(AOwner), FVisibleCourts(std::make_unique<TCourtList>())
{
    // The host follows the mouse over the blocks, pressed or not.
    viewport()->setMouseTracking(true);
}

// Defined here because the header only forward-declares TCourtList, and the unique_ptr needs the
// complete type to delete it.
TOrvaneEventSchedule::~TOrvaneEventSchedule() = default;

// --- building

void TOrvaneEventSchedule::SetLocation(TLocation* value)
{
    // SetEventSchedule rebuilds nothing by itself, so a new schedule becomes visible through this
    // call or through Init.
    FLocation = value;
    Init();
    ResetRowCol();
}

void TOrvaneEventSchedule::Init()
{
    // Without a schedule BuildGrid returns at once and the table stays without rows. With one, it
    // adds texts to the cells and removes none, so cells kept from before would gather a second
    // set.
    SetRows(0);
    FillVisibleCourts();
    BuildGrid();
    InitBlocks();
}

void TOrvaneEventSchedule::FillVisibleCourts()
{
    // Cleared ahead of the checks, so that a missing schedule or tournament leaves no courts
    // instead of those of the day before.
    FVisibleCourts->Clear();
    if (!FEventSchedule)
        return;
    // The day's mats are the tournament's first courts; the location does not choose them.
    const TTournament* t = FEventSchedule->GetTournament();
    if (!t)
        return;
    // Both limits hold: of 6 courts with FNumCourts at 4 the first four are taken, of 3 courts all
    // three.
    for (int i = 0; i < t->Courts->Count() && i < FEventSchedule->FNumCourts; ++i)
        FVisibleCourts->Add(t->Courts->GetItem(i));
}

void TOrvaneEventSchedule::BuildGrid()
{
    if (!FEventSchedule)
        return;
    // The first block replaces the preset start whatever it is, and later blocks can only lower
    // it. Without blocks the present start hour stays.
    bool found = false;
    int start = FStartHour * 60;
    for (const TEventScheduleBlock* block : *FEventSchedule->FBlocks) {
        const int blockStart = MatMinutesOfDay(block->FStartTime);
        if (!found || blockStart < start)
            start = blockStart;
        found = true;
    }
    // Cut to the full hour: a first block at 8:45 is minute 525, which gives 8, and the grid opens
    // at 8:00.
    FStartHour = start / 60;
    constexpr int EndHour = 23;
    // A start at 23 would leave no time rows at all, so twelve hours are laid out in that case.
    int hours = EndHour - FStartHour;
    if (hours == 0)
        hours = 12;

    const int courts = FVisibleCourts->Count();
    // A day without courts still gets one column beside the times. That column has no title, and
    // CourtAt answers null for it.
    const int cols = std::max(courts + 1, 2);
    TOrvaneTableRows& rows = OrvaneTableRows();
    // One title row comes on top of the quarter hours. From 9 to 23 that is 14 * 4 + 1 = 57 rows,
    // the last of which starts at 22:45.
    rows.SetCount(hours * 4 + 1);
    SetFixedRows(1);
    const int last = rows.Count() - 1;
    for (int r = 0; r <= last; ++r) {
        TOrvaneTableRow* row = rows[r];
        row->Height = r == 0 ? 32 : 20;
        row->SetCols(cols);
        for (int i = 0; i < cols; ++i) {
            TOrvaneTableCell* cell = row->OrvaneTableCells[i];
            cell->SetWidth(i == 0 ? 60 : 120);
            cell->FrameRight = true;
            cell->FrameLeft = i == 0;
            if (r == 0) {
                cell->FrameTop = true;
                cell->FrameBottom = true;
                if (i >= 1 && i <= courts) {
                    TOrvaneTableCellItem* item = cell->Items.Add();
                    item->FontBold = true;
                    item->FontSize = 16;
                    item->Text = FVisibleCourts->GetCourt(i - 1)->FName;
                    item->HorizontalAlignment = haCenter;
                    item->VerticalAlignment = vaCenter;
                    item->MultiLine = false;
                }
                continue;
            }
            cell->FrameBottom = r == last;
            // InitBlocks numbers this first item through ItemType, and FillItemCell writes the
            // event names into it. It has to stay at index 0.
            TOrvaneTableCellItem* item = cell->Items.Add();
            item->FontBold = true;
            item->FontSize = 10;
            item->HorizontalAlignment = haCenter;
            item->MultiLine = false;
            item->ShrinkToFit = true;
            if (i == 0) {
                const int m = RowMinutes(r);
                // The label is a second item beside the empty one above. InitBlocks starts
                // clearing at column 1, so the labels outlast its runs.
                TOrvaneTableCellItem* time = cell->Items.Add();
                time->Text = QString::asprintf("%.2d:%.2d", m / 60, m % 60);
                time->HorizontalAlignment = haCenter;
                time->VerticalAlignment = vaCenter;
                time->FontSize = 8;
            }
        }
    }
    UpdateScrollRange();
    Repaint();
}

void TOrvaneEventSchedule::InitBlocks()
{
    TOrvaneTableRows& rows = OrvaneTableRows();
    for (int r = FixedRows(); r < rows.Count(); ++r)
        for (TOrvaneTableCell* cell : rows[r]->OrvaneTableCells) {
            if (cell->Col() < 1)
                continue;
            // Items may have moved or gone since the last run, so their traces are wiped before
            // anything is placed. Data and Tag matter most, because a stale value would keep a
            // vanished item selectable.
            cell->Color = clWindow;
            cell->HeaderStatus = hsNotVisible;
            cell->FrameBottom = false;
            cell->FrameTop = false;
            // A cell that showed the dotted quarter-hour line gets a solid frame again when a block ends in it.
            cell->BottomPenStyle = psSolid;
            cell->Data = nullptr;
            cell->Tag = 0;
            cell->Progress = 0;
            for (TOrvaneTableCellItem* item : cell->Items)
                item->Text.clear();
        }
    if (!FEventSchedule || rows.Count() == 0)
        return;
    const int fixed = FixedRows();
    const int last = rows.Count() - 1;
    for (const TEventScheduleBlock* block : *FEventSchedule->FBlocks)
        for (TEventScheduleItem* item : *block->FEventScheduleItems) {
            const int s = MatMinutesOfDay(item->FStartTime);
            const int e = MatMinutesOfDay(item->FEndTime);
            // A court that is not among the visible ones gives column 0. Such an item is skipped,
            // which also keeps items out of the time column.
            const int column = FVisibleCourts->IndexOf(item->FCourt) + 1;
            if (column < 1)
                continue;
            // Starts go to the nearest quarter hour. With start hour 9, an item at 9:40 lies 40
            // minutes in, 2.67 rounds to 3, and the title row makes it row 4, labelled 09:45. A
            // start before the grid is held at the first time row.
            const int first = std::max(int(Round(double(s - FStartHour * 60) / MatRowMinutes)) + fixed, fixed);
            if (first > last)
                continue;
            // The rounded end belongs to the next row, hence the 1 taken off below: with start
            // hour 9, an end at 10:30 is 6 quarter hours in, so row 6, from 10:15 to 10:30, is the
            // last.
            int lastRow = last;
            // An item that ends past midnight runs to the end of the grid. Any other takes at least its first
            // row: one shorter than half a quarter hour would round to no row at all.
            if (e >= s)
                lastRow = std::clamp(int(Round(double(e - FStartHour * 60) / MatRowMinutes)) + fixed - 1, first, last);
            for (int r = first; r <= lastRow; ++r) {
                TOrvaneTableCell* cell = GetCell(column, r);
                if (!cell)
                    continue;
                // Only the outer edges get a frame, which makes the run of cells look like one
                // block.
                cell->FrameTop = r == first;
                cell->FrameBottom = r == lastRow;
                if (cell->Items.Count() > 0)
                    cell->Items[0]->ItemType = r - first + 1;
                // All cells of an item share its id, which is how IsCellSelected recognises the
                // whole block. Where two items overlap on a court, the later one in the loop takes
                // the cell over.
                cell->Tag = item->FID;
                cell->Data = item;
            }
        }
}

// --- looking up cells

TEventScheduleItem* TOrvaneEventSchedule::SelectedEventScheduleItem() const
{
    // Data is written by InitBlocks alone in this view, with an item or null, which is what makes
    // the cast valid. An empty current cell therefore gives null.
    const TOrvaneTableCell* cell = GetCell(Col(), Row());
    return cell ? static_cast<TEventScheduleItem*>(cell->Data) : nullptr;
}

TEventScheduleItem* TOrvaneEventSchedule::EventScheduleItemAt(int X, int Y) const
{
    const TOrvaneTableCell* cell = ItemAt(X, Y);
    return cell ? static_cast<TEventScheduleItem*>(cell->Data) : nullptr;
}

TCourt* TOrvaneEventSchedule::CourtAt(int X, int Y) const
{
    const TOrvaneTableCell* cell = ItemAt(X, Y);
    // The last test covers the spare column of a day without courts.
    if (!cell || cell->Col() == 0 || cell->Col() - 1 >= FVisibleCourts->Count())
        return nullptr;
    return FVisibleCourts->GetCourt(cell->Col() - 1);
}

int TOrvaneEventSchedule::MinutesAt(int X, int Y) const
{
    const TOrvaneTableCell* cell = ItemAt(X, Y);
    // RowMinutes would place the title row a quarter hour before the start hour. With a start hour
    // of 0 the first time row gives 0 as well.
    if (!cell || cell->Row() == 0)
        return 0;
    return RowMinutes(cell->Row());
}

bool TOrvaneEventSchedule::SelectItem(TEventScheduleItem* EventScheduleItem)
{
    return SelectCellOfData(EventScheduleItem);
}

void TOrvaneEventSchedule::ShowDraw()
{
    const TEventScheduleItem* item = SelectedEventScheduleItem();
    if (!item || item->FEventParts->Count() == 0)
        return;
    if (OnShowDraw)
        OnShowDraw(item->FEventParts->Get(0)->FEvent);
}

// --- painting

bool TOrvaneEventSchedule::IsCellSelected(TOrvaneTableCell* OrvaneTableCell)
{
    if (!OrvaneTableCell)
        return false;
    const TOrvaneTableCell* current = GetCell(Col(), Row());
    // Cells without an item all have Tag 0, so without the Data test a cursor on one of them would
    // select them all.
    if (OrvaneTableCell->Data && current && OrvaneTableCell->Tag == current->Tag)
        return true;
    return OrvaneTableCell->Col() == Col() && OrvaneTableCell->Row() == Row();
}

bool TOrvaneEventSchedule::CanSelectCell(TOrvaneTableCell* Cell)
{
    // Without the program's tournament (a view shown on its own) any cell may be picked.
    if (!::Tournament)
        return true;
    return Cell && Cell->Data;
}

void TOrvaneEventSchedule::UpdateCellInformation(TOrvaneTableCell* OrvaneTableCell, QPainter*)
{
    TOrvaneTableCell* cell = OrvaneTableCell;
    if (!cell)
        return;
    const auto* S = static_cast<const TEventScheduleItem*>(cell->Data);
    if (S) {
        // Worked out once for the cell, since the selection is the same for each of its texts.
        const bool selected = IsCellSelected(cell);
        const TEventScheduleItem* selectedItem = SelectedEventScheduleItem();
        const TEvent* selectedEvent = selectedItem ? MatPartEvent(selectedItem, 0) : nullptr;
        for (TOrvaneTableCellItem* item : cell->Items)
            FillItemCell(cell, item, S, selected, selectedEvent);
        return;
    }
    if (cell->Row() < 1 || cell->Col() < 1 || !FEventSchedule)
        return;
    cell->FrameBottom = true;
    cell->BottomPenStyle = psUserStyle;
    const int m = RowMinutes(cell->Row());
    // A row is grey when it starts before each block of the day: with the first block at 8:45,
    // rows 8:00 to 8:30 are grey. Rows past midnight, from minute 1440 on, keep the window colour.
    bool beforeEveryBlock = m < MatMinutesPerDay;
    for (const TEventScheduleBlock* block : *FEventSchedule->FBlocks)
        if (m >= MatMinutesOfDay(block->FStartTime))
            beforeEveryBlock = false;
    cell->Color = beforeEveryBlock ? MatButtonFace() : clWindow;
}

void TOrvaneEventSchedule::FillItemCell(TOrvaneTableCell* Cell, TOrvaneTableCellItem* Item, const TEventScheduleItem* S,
                                        bool Selected, const TEvent* SelectedEvent)
{
    Cell->Color = clWindow;
    Cell->HeaderStatus = hsNotVisible;
    // The row's place within the item, counted from 1. Row 1 names the first event. Row 2 shows
    // which part this is, such as 1/3, when a lone part belongs to a split event, and otherwise
    // the second event. Rows 3 to 20 name one further event each, so an item with more parts than
    // rows does not show them all.
    const int k = Item->ItemType;
    const int parts = S->FEventParts->Count();
    const TEvent* E = nullptr;
    if (k == 1) {
        E = MatPartEvent(S, 0);
        if (E)
            Item->Text = E->FullName();
    } else if (k == 2) {
        const TEventPart* only = parts == 1 ? S->FEventParts->Get(0) : nullptr;
        if (only && only->FTotalParts > 1) {
            Item->Text = QString::asprintf("%d/%d", only->FPartNr, only->FTotalParts);
        } else if (parts >= 2) {
            E = MatPartEvent(S, 1);
            if (E)
                Item->Text = E->FullName();
        }
    } else if (k >= 3 && k <= 20 && parts >= k) {
        E = MatPartEvent(S, k - 1);
        if (E)
            Item->Text = E->FullName();
    }
    // Rows without an event of their own take the first one's colour, band and weight.
    if (!E && parts > 0)
        E = MatPartEvent(S, 0);

    if (parts > 0) {
        if (E) {
            Cell->Color = E->FColor;
            if (k == 1) {
                Cell->HeaderStatus = hsVisible;
                Cell->HeaderColor = MatStatusColor(E->FEventStatus);
            }
        }
        // The rows darken one after the other from the top as results come in.
        const int p = MatResultPercent(S);
        // An item from 23:30 to 0:15 gives 15 - 1410 = -1395, and adding a day makes it 45
        // minutes, or three rows.
        int minutes = MatMinutesOfDay(S->FEndTime) - MatMinutesOfDay(S->FStartTime);
        if (minutes < 0)
            minutes += MatMinutesPerDay;
        // An item shorter than half a quarter hour still has its one row.
        const int itemRows = std::max(int(Round(double(minutes) / MatRowMinutes)), 1);
        // Each row stands for an equal share of the percentage. With four rows and 40 percent, a
        // share is 25: row 1 comes to 160 and is held at 100, row 2 gets (40 - 25) * 100 / 25 =
        // 60, and rows 3 and 4 fall below 0 and stay empty.
        const double share = 100.0 / itemRows;
        Cell->Progress = std::clamp(int(Round((p - (k - 1) * share) * 100 / share)), 0, 100);
    }

    Item->FontBold = false;
    Item->FontItalic = false;
    Item->FontColor = RGB(0, 0, 0);
    if (Selected) {
        Item->FontBold = true;
        Item->FontColor = RGB(255, 255, 255);
    }
    // Bold also marks the other items of the selected event, which keep their black text.
    if (E == SelectedEvent)
        Item->FontBold = true;
    if (k == 1) {
        Cell->Indicator = false;
        Item->ImageIndex = -1;
    }
}

// --- the cursor

void TOrvaneEventSchedule::MoveDown()
{
    MoveDownToNextTag();
}

void TOrvaneEventSchedule::MoveUp()
{
    MoveUpToNextTag();
}

void TOrvaneEventSchedule::MoveLeft()
{
    if (FEventSchedule)
        MoveLeftToNextTag(0);
}

void TOrvaneEventSchedule::MoveRight()
{
    if (FEventSchedule)
        MoveRightToNextTag();
}

// --- keys and mouse

void TOrvaneEventSchedule::keyPressEvent(QKeyEvent* event)
{
    // The base class goes first, so that the accept for F6 below has the last word on the event.
    TCustomOrvaneTable::keyPressEvent(event);
    if (event->key() == Qt::Key_F6) {
        ShowDraw();
        event->accept();
    }
    Repaint();
}

void TOrvaneEventSchedule::mouseMoveEvent(QMouseEvent* event)
{
    // The base class is not told of moves. Qt reports NoButton as the button of a move event, so
    // the handler cannot recognise a drag from that argument.
    const QPoint p = event->position().toPoint();
    if (OnMouseMove)
        OnMouseMove(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TOrvaneEventSchedule::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (OnMouseUp)
        OnMouseUp(this, event->button(), event->modifiers(), p.x(), p.y());
}

void TOrvaneEventSchedule::mouseDoubleClickEvent(QMouseEvent* event)
{
    TCustomOrvaneTable::mouseDoubleClickEvent(event);
    if (OnDblClick)
        OnDblClick(this);
}

// --- the print heading

void TOrvaneEventSchedule::PaintHeader(QPainter& Canvas, int X, int Y, int AWidth, int AHeight)
{
    PaintHeaderToCanvas(Canvas, X, Y, AWidth, AHeight);
}

void TOrvaneEventSchedule::PaintHeaderToCanvas(QPainter& ACanvas, int Xoffset, int Yoffset, int AWidth, int)
{
    if (!FEventSchedule)
        return;
    const TTournament* t = FEventSchedule->GetTournament();
    if (!t)
        return;
    // The professional edition keeps its logo in the tournament and names it from the information that
    // belongs to no particular event.
    const bool professional = Edition() == 1;
    const TTournamentInformation* info =
        professional ? t->EventTournamentInformation(nullptr) : t->TournamentInformation;
    TScheduleHeading heading;
    heading.Logo = ScheduleHeadingLogo(*t, professional);
    // Without tournament information the heading is still painted, with an empty title. A missing
    // day likewise leaves just the fixed words of the subtitle.
    heading.Title = info ? info->FTournamentName : QString();
    heading.TitleSize = 16;
    heading.Subtitle = QStringLiteral("Order of play ") +
                       (FEventSchedule->FTournamentDay ? FEventSchedule->FTournamentDay->AsString() : QString());
    heading.Website = t->FWebsite;
    PaintScheduleHeading(ACanvas, Xoffset, Yoffset, AWidth, heading);
}
