/*
 * Draws the slot picker for one match and turns its current cell into a day and time.
 * SetTournament sizes the grid and gives each cell its text items, and from then on
 * UpdateCellInformation only rewrites those items from the bit rows and marker cells held in
 * PlanEngine. The limit setters pass their value to the engine before repainting, so the paint
 * reads the rebuilt rows. The grid has one heading row and one heading column that the engine
 * lacks, so each crossing between the two shifts by one: PlanningValid subtracts it, MoveTo adds
 * it back.
 */
#include "scheduling/ui/PlanGrid.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"

namespace {

constexpr int DayColumnWidth = 100;
constexpr int HeadingRowHeight = 55;
constexpr int CellSize = 17;
constexpr int VerticalTextRotation = 2700; // slot times read top to bottom
constexpr TColor White = RGB(255, 255, 255);

// The engine marks "no such cell" with -1, and one coordinate of -1 is enough to reject the point.
bool IsCell(const QPoint& cell)
{
    return cell.x() != -1 && cell.y() != -1;
}

// Compares in reading order, day first and slot second, with the cell itself included. For cell
// (3, 2), slot 9 of day 1 and slot 3 of day 2 pass, while slot 4 of day 2 does not.
bool OnOrBefore(int x, int y, const QPoint& cell)
{
    return y < cell.y() || (y == cell.y() && x <= cell.x());
}

bool OnOrAfter(int x, int y, const QPoint& cell)
{
    return y > cell.y() || (y == cell.y() && x >= cell.x());
}

// Rows the engine has not built read as "not blocked". The sign of y is tested before the cast,
// because a negative value would become a huge size_t.
bool RowBit(const TPlanRows& rows, int x, int y)
{
    return y >= 0 && size_t(y) < rows.size() && x >= 0 && AvailabilityBitSet(rows[size_t(y)], x);
}

} // namespace

TPlanGrid::TPlanGrid(QWidget* AOwner) : TCustomOrvaneGrid(AOwner)
{
    SetRows(11);
    SetColumns(11);
    PlanEngine.SetTournament(nullptr);
}

TPlanGrid::~TPlanGrid() = default;

void TPlanGrid::SetTournament(TTournament* Value)
{
    FTournament = Value;
    if (Value) {
        SetRows(Value->TournamentDays->Count() + 1);
        // The first day sets the number of slot columns for the whole grid, and FNrOfTimesPerDay
        // stands in when there are no days. Seven days with 20 slots on the first give 8 rows and
        // 21 columns.
        const int slotCount = Value->TournamentDays->Count() > 0
                                  ? Value->TournamentDays->GetItem(0)->FTournamentTimes->Count()
                                  : Value->TournamentDays->FNrOfTimesPerDay;
        SetColumns(slotCount + 1);
        SetColWidth(0, DayColumnWidth);
        SetRowHeight(0, HeadingRowHeight);
        for (int r = 1; r < Rows(); ++r)
            SetRowHeight(r, CellSize);
        for (int c = 1; c < Columns(); ++c)
            SetColWidth(c, CellSize);
        for (int r = 0; r < Rows(); ++r)
            for (int c = 0; c < Columns(); ++c) {
                TOrvaneGridCell* cell = GetCell(c, r);
                // Emptied first so that setting a tournament again does not stack a second item in
                // the cell. UpdateCellInformation writes to item 0 and leaves a cell without items
                // alone.
                cell->Items.Clear();
                TOrvaneGridCellItem* item = cell->Items.Add();
                cell->FrameRight = true;
                cell->FrameBottom = true;
                if (r == 0 && c >= 1)
                    item->FontRotation = VerticalTextRotation;
                if (r >= 1 && c >= 1) {
                    item->HorizontalAlignment = haCenter;
                    item->VerticalAlignment = vaCenter;
                    item->FontSize = 7;
                }
            }
        PlanEngine.SetTournament(Value);
        UpdateScrollBars();
    }
    Repaint();
}

void TPlanGrid::SetRestTime(int Value)
{
    FRestTime = Value;
    PlanEngine.SetRestTime(Value);
    Repaint();
}

void TPlanGrid::SetMaxMatchesPerDay(int Value)
{
    FMaxMatchesPerDay = Value;
    PlanEngine.SetMaxMatchesPerDay(Value);
    Repaint();
}

void TPlanGrid::SetMaxMatchesPerEvent(int Value)
{
    FMaxMatchesPerEvent = Value;
    PlanEngine.SetMaxMatchesPerEvent(Value);
    Repaint();
}

void TPlanGrid::SetEventMaxMatchesPeriod(int Value)
{
    FEventMaxMatchesPeriod = Value;
    PlanEngine.SetEventMaxMatchesPeriod(Value);
    Repaint();
}

void TPlanGrid::SetMaxSinglesPerDay(int Value)
{
    FMaxSinglesPerDay = Value;
    PlanEngine.SetMaxSinglesPerDay(Value);
    Repaint();
}

void TPlanGrid::SetSinglesBeforeDoubles(bool Value)
{
    FSinglesBeforeDoubles = Value;
    PlanEngine.SetSinglesBeforeDoubles(Value);
    Repaint();
}

// Unlike the other limits, this flag is also read while painting: it switches off the colours for
// slots outside the draw and for slots without courts.
void TPlanGrid::SetForcePlanning(bool Value)
{
    FForcePlanning = Value;
    PlanEngine.SetForcePlanning(Value);
    Repaint();
}

void TPlanGrid::SetPlanImageIndex(int Value)
{
    FPlanImageIndex = Value;
    Repaint();
}

// Row 0 is the heading, so day n of the tournament sits in row n + 1 and the heading row itself
// yields 0.
TDateTime TPlanGrid::Day() const
{
    if (!FTournament || Row() < 1 || Row() > FTournament->TournamentDays->Count())
        return 0;
    return DateOf(FTournament->TournamentDays->GetItem(Row() - 1)->FDate);
}

TDateTime TPlanGrid::Time() const
{
    if (!FTournament || Row() < 1 || Row() > FTournament->TournamentDays->Count())
        return 0;
    const TTournamentTimes& times = *FTournament->TournamentDays->GetItem(Row() - 1)->FTournamentTimes;
    // Checked against the slots of this very day, since the column count comes from the first day
    // and another day may have fewer.
    if (Col() < 1 || Col() > times.Count())
        return 0;
    return times[Col() - 1]->FTime;
}

// Overwrites the engine's Selection with the grid's current cell, so the answer concerns what the
// user has selected and not a cell the engine chose earlier.
bool TPlanGrid::PlanningValid()
{
    PlanEngine.Selection = QPoint(Col() - 1, Row() - 1);
    return PlanEngine.PlanningValid();
}

void TPlanGrid::MoveTo(int x, int y)
{
    BeginUpdate();
    SetRow(y + 1);
    SetCol(x + 1);
    EndUpdate();
}

// The engine leaves the slot it found in its own Selection, and the grid then follows it. When
// nothing is found the current cell stays where it is.
bool TPlanGrid::GotoFirstAvailableTime()
{
    const bool found = PlanEngine.GotoFirstAvailableTime();
    if (found)
        MoveTo(PlanEngine.Selection.x(), PlanEngine.Selection.y());
    return found;
}

void TPlanGrid::GotoExistingTime()
{
    if (!PlanEngine.FMatch || PlanEngine.FMatchCurrent == 0 || !IsCell(PlanEngine.MatchCurrentXY))
        return;
    MoveTo(PlanEngine.MatchCurrentXY.x(), PlanEngine.MatchCurrentXY.y());
}

void TPlanGrid::UpdateCellInformation(TOrvaneGridCell* Cell)
{
    const int c = Cell->Col();
    const int r = Cell->Row();
    if (Cell->Items.Count() == 0)
        return;
    TOrvaneGridCellItem* item = Cell->Items[0];
    const TTournamentDays* days = FTournament ? FTournament->TournamentDays.get() : nullptr;
    if (c == 0) {
        if (r >= 1 && days && r - 1 < days->Count()) {
            const int y = r - 1;
            item->Text = QLatin1Char(' ') + DateToShortDayText(days->GetItem(y)->FDate);
            item->MultiLine = false;
            // Cells outlive a paint, so the right-aligned icon item is added once and reused
            // afterwards.
            if (Cell->Items.Count() < 2)
                Cell->Items.Add()->HorizontalAlignment = haRight;
            const bool unknown =
                size_t(y) < PlanEngine.MatchUnknownTime.size() && PlanEngine.MatchUnknownTime[size_t(y)];
            Cell->Items[1]->ImageIndex = unknown ? FPlanImageIndex : -1;
        }
        return;
    }
    if (r == 0) {
        // The headings follow the day of the current row.
        const int day = std::max(Row() - 1, 0);
        if (days && day < days->Count()) {
            const TTournamentTimes& times = *days->GetItem(day)->FTournamentTimes;
            item->Text = c - 1 < times.Count() ? QLatin1Char(' ') + times[c - 1]->AsString() : QString();
        }
        return;
    }
    // Colour and corner are reset on each call, because the cell still carries those of the
    // previous paint.
    Cell->Color = White;
    Cell->ShowBottomRightColor = false;
    if (!FTournament)
        return;
    const TPlanEngine& e = PlanEngine;
    const int x = c - 1, y = r - 1;
    // Several constraints can hold for one slot, and the last assignment wins, so the tests run
    // from weakest to strongest. A slot blocked by both rest time and player availability ends in
    // the player colour.
    if (y < days->Count()) {
        if (RowBit(e.RestAvailability, x, y))
            Cell->Color = ColorRestPeriod;
        if (RowBit(e.SinglesDoublesAvailability, x, y))
            Cell->Color = ColorSinglesBeforeDoubles;
        if (RowBit(e.PlayerAvailability, x, y))
            Cell->Color = ColorPlayerNotAvailable;
        if (RowBit(e.EventAvailability, x, y))
            Cell->Color = ColorPlayerNotAvailable;
        // Busy courts would hide that a player is unavailable too, so that second reason goes into
        // the bottom right corner.
        if (RowBit(e.CourtAvailability, x, y)) {
            Cell->Color = ColorCourtsBusy;
            if (RowBit(e.PlayerAvailability, x, y)) {
                Cell->ShowBottomRightColor = true;
                Cell->BottomRightColor = ColorPlayerNotAvailable;
            }
        }
        if (RowBit(e.MatchAvailability, x, y))
            Cell->Color = ColorPlayerNotAvailable;
    }
    if (!FForcePlanning && ((IsCell(e.StartDateXY) && OnOrBefore(x, y, e.StartDateXY)) ||
                            (IsCell(e.EndDateXY) && OnOrAfter(x, y, e.EndDateXY))))
        Cell->Color = ColorOutsideDraw;
    // These limits replace the constraint colours above, and both ends count: the slot of
    // MatchBeforeXY itself is already coloured.
    if ((IsCell(e.MatchBeforeXY) && OnOrBefore(x, y, e.MatchBeforeXY)) ||
        (IsCell(e.MatchAfterXY) && OnOrAfter(x, y, e.MatchAfterXY)))
        Cell->Color = ColorPreviousMatch;
    if (IsCell(e.MatchCurrentXY) && e.MatchCurrentXY == QPoint(x, y))
        Cell->Color = ColorCurrentSchedule;
    const TTournamenttime* slot = nullptr;
    if (y < days->Count() && x < days->GetItem(y)->FTournamentTimes->Count())
        slot = days->GetItem(y)->FTournamentTimes->GetItem(x);
    // Tested last, so a slot without courts overrides even the match's current slot. With
    // unlimited courts the number is not looked at.
    if (!FForcePlanning && FTournament->FCourtAvailability != caUnlimited && slot && slot->PlanCourtsAvailable() == 0)
        Cell->Color = ColorNoCourts;

    // The number counts all candidates for the slot; bold tells that at least one of them is a
    // swap.
    int count = 0;
    bool swap = false;
    if (size_t(y) < e.SwapDays.size() && size_t(x) < e.SwapDays[size_t(y)]->SwapTimes.size())
        for (const auto& candidate : e.SwapDays[size_t(y)]->SwapTimes[size_t(x)]->SwapMatches) {
            ++count;
            swap = swap || candidate->FSwapType == smSwap;
        }
    item->Text = count > 0 ? QString::number(count) : QString();
    item->FontBold = count > 0 && swap;
    if (Images())
        item->ImageIndex = RowBit(e.MatchAvailability, x, y) ? FPlanImageIndex : -1;
}
