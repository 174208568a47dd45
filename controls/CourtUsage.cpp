/*
 * Fills a grid with one row per tournament day and one column per time slot, showing how many of
 * the chosen planning courts are free or used. Choosing a tournament builds the layout and then
 * the list of planning courts; a change to that list runs the recount, which has the tournament
 * refresh its availability, sums the totals and repaints. The cell texts and colours are not
 * stored by the count: UpdateCellInformation derives them from the day and slot figures. Row 0
 * holds headings, column 0 the days and column 1 the day totals, so day d and slot s sit at row d
 * + 1, column s + 2.
 */
#include "controls/CourtUsage.h"

#include "foundation/Helpers.h"

namespace {

// Put into Capacity under caUnlimited; the corner cell chooses its word by the mode, so this
// number is not printed there.
constexpr int CourtUsageUnlimited = 999999;
constexpr TColor CourtUsageWhite = RGB(255, 255, 255);
constexpr TColor CourtUsageBlack = RGB(0, 0, 0);
constexpr int CourtUsageDayWidth = 85;
constexpr int CourtUsageTotalWidth = 24;
constexpr int CourtUsageSlotWidth = 17;
constexpr int CourtUsageHeaderHeight = 50;
constexpr int CourtUsageRowHeight = 17;
// Column headers run top to bottom.
constexpr int CourtUsageVerticalText = 2700;

// True for the two modes in which slots add to the capacity. caUnlimited is handled apart by the
// callers, and under other modes the totals stay 0 and the cells get no numbers.
bool CountsCapacity(int mode)
{
    return mode == caByLocationCapacity || mode == caByCourtAvailability;
}

} // namespace

TCourtUsage::TCourtUsage(QWidget* AOwner) : TCustomOrvaneGrid(AOwner) {}

TCourtUsage::~TCourtUsage() = default;

// ---- properties ------------------------------------------------------------------------------------

void TCourtUsage::SetTournament(TTournament* Value)
{
    if (Value != FTournament) {
        // The filter, the planning courts and the prepared matches belong to the tournament shown;
        // none of them may reach the counting of another one.
        FLocation = nullptr;
        FPlanCourts.Clear();
        ScheduledMatches.Clear();
    }
    FTournament = Value;
    if (FTournament) {
        BuildGrid();
        UpdatePlanCourts(nullptr, nullptr);
    }
    // Without a tournament this is the call that zeroes the totals and repaints.
    Recalculate();
}

void TCourtUsage::SetCourtUsageType(TCourtUsageType Value)
{
    // A repaint is enough: free and used figures both come from the same count, and the type only
    // picks which one is written.
    FCourtUsageType = Value;
    Repaint();
}

void TCourtUsage::SetColorNoCourts(TColor Value)
{
    FColorNoCourts = Value;
    Repaint();
}

void TCourtUsage::SetColorCourtsBusy(TColor Value)
{
    FColorCourtsBusy = Value;
    Repaint();
}

void TCourtUsage::SetColorCourtsTooBusy(TColor Value)
{
    FColorCourtsTooBusy = Value;
    Repaint();
}

void TCourtUsage::SetColorCurrentSchedule(TColor Value)
{
    FColorCurrentSchedule = Value;
    Repaint();
}

void TCourtUsage::SetLocation(TLocation* Value)
{
    // Set before the update, because the recount it triggers passes FLocation on.
    FLocation = Value;
    UpdatePlanCourts(FLocation, nullptr);
}

// Row 1 is day 0. The heading row and rows past the last day give null, so callers must check.
TTournamentDay* TCourtUsage::DayOfRow(int ARow) const
{
    if (!FTournament || ARow < 1 || ARow > FTournament->TournamentDays->Count())
        return nullptr;
    return FTournament->TournamentDays->GetItem(ARow - 1);
}

TTournamentDay* TCourtUsage::TournamentDay() const
{
    return DayOfRow(Row());
}

TTournamenttime* TCourtUsage::TournamentTime() const
{
    const TTournamentDay* day = DayOfRow(Row());
    if (!day || Col() < 2 || Col() - 2 >= day->FTournamentTimes->Count())
        return nullptr;
    return day->FTournamentTimes->GetItem(Col() - 2);
}

// ---- counting --------------------------------------------------------------------------------------

void TCourtUsage::UpdatePlanCourts(TLocation* ALocation, TCourt* ACourt)
{
    // The narrowest choice wins: a single court, else the location's courts, else all courts of
    // the tournament. With none of them the list stays empty.
    FPlanCourts.Clear();
    if (ACourt) {
        FPlanCourts.Add(ACourt);
    } else if (ALocation) {
        for (TCourt* court : *ALocation->FCourts)
            FPlanCourts.Add(court);
    } else if (FTournament) {
        for (TCourt* court : *FTournament->Courts)
            FPlanCourts.Add(court);
    }
    Recalculate();
}

void TCourtUsage::Recalculate()
{
    Capacity = 0;
    UsedCourts = 0;
    if (FTournament) {
        // Called before the loop, which reads the slots' planning figures.
        FTournament->CalculateCourtAvailability(&FPlanCourts, FLocation);
        const int mode = FTournament->FCourtAvailability;
        for (const TTournamentDay* day : *FTournament->TournamentDays)
            for (const TTournamenttime* slot : *day->FTournamentTimes) {
                // Capacity is summed over slots, not courts: six slots with 4 courts available
                // each give 24. Under caUnlimited it is assigned instead, so it doesn't grow with
                // the slots.
                if (CountsCapacity(mode))
                    Capacity += slot->PlanCourtsAvailable();
                else if (mode == caUnlimited)
                    Capacity = CourtUsageUnlimited;
                else
                    continue;
                UsedCourts += slot->FPlanCourtsUsed;
            }
    }
    Repaint();
}

// Searches day by day, then slot by slot, and skips overbooked slots, whose free count is
// negative. The second day's fourth slot (d = 1, s = 3) selects row 2, column 5. When nothing is
// free the selection stays put.
bool TCourtUsage::GotoFirstAvailableTime()
{
    if (!FTournament)
        return false;
    const TTournamentDays& days = *FTournament->TournamentDays;
    for (int d = 0; d < days.Count(); ++d) {
        const TTournamentTimes& times = *days.GetItem(d)->FTournamentTimes;
        for (int s = 0; s < times.Count(); ++s) {
            if (times.GetItem(s)->PlanCourtsFree() <= 0)
                continue;
            BeginUpdate();
            SetRow(d + 1);
            SetCol(s + 2);
            EndUpdate();
            return true;
        }
    }
    return false;
}

// ---- layout and cells ------------------------------------------------------------------------------

void TCourtUsage::BuildGrid()
{
    SetRows(FTournament->TournamentDays->Count() + 1);
    SetColumns(FTournament->TournamentDays->FNrOfTimesPerDay + 2);
    SetColWidth(0, DayHeadingsWidth(*FTournament->TournamentDays, CourtUsageDayWidth));
    SetColWidth(1, CourtUsageTotalWidth);
    for (int c = 2; c < Columns(); ++c)
        SetColWidth(c, CourtUsageSlotWidth);
    SetRowHeight(0, CourtUsageHeaderHeight);
    for (int r = 1; r < Rows(); ++r)
        SetRowHeight(r, CourtUsageRowHeight);
    for (int r = 0; r < Rows(); ++r)
        for (int c = 0; c < Columns(); ++c) {
            TOrvaneGridCell* cell = GetCell(c, r);
            // UpdateCellInformation writes into the cell's first item and skips cells that have
            // none.
            TOrvaneGridCellItem* item = cell->Items.Add();
            cell->FrameRight = true;
            cell->FrameBottom = true;
            if (c >= 1) {
                if (r == 0)
                    item->FontRotation = CourtUsageVerticalText;
                else
                    item->HorizontalAlignment = haCenter;
            }
        }
    // The bars were measured before the cells got their sizes.
    UpdateScrollBars();
}

bool TCourtUsage::InSchedule(const TTournamenttime* Slot) const
{
    const TDateTime time = Slot->DateTime();
    // Date and time must both match a slot's start: a match at 10:30 marks the 10:30 slot, not the
    // 10:00 one.
    for (const TMatch* match : ScheduledMatches)
        if (CompareDateTime(match->FPlayTime, time) == 0)
            return true;
    return false;
}

void TCourtUsage::UpdateSlotCell(TOrvaneGridCell* Cell, TOrvaneGridCellItem* Item, TTournamenttime* Slot)
{
    const int mode = FTournament->FCourtAvailability;
    const int free = Slot->PlanCourtsFree();
    if (CountsCapacity(mode))
        Item->Text = QString::number(FCourtUsageType == cuFree ? free : Slot->FPlanCourtsUsed);
    else if (mode == caUnlimited)
        Item->Text = FCourtUsageType == cuFree ? QStringLiteral("*") : QString::number(Slot->FTotalCourtsUsed);

    // Later colours override earlier ones: busy at 0 free, too busy below 0, then no courts, and
    // last the current schedule.
    Cell->Color = CourtUsageWhite;
    if (free == 0)
        Cell->Color = FColorCourtsBusy;
    else if (free < 0)
        Cell->Color = FColorCourtsTooBusy;
    if (Slot->PlanCourtsAvailable() > 0) {
        Item->FontColor = CourtUsageBlack;
    } else {
        Cell->Color = FColorNoCourts;
        Item->FontColor = CourtUsageWhite;
        // Only a zero is blanked; courts used in a slot without available courts still show.
        if (Item->Text == QLatin1String("0"))
            Item->Text.clear();
    }
    if (InSchedule(Slot))
        Cell->Color = FColorCurrentSchedule;
}

void TCourtUsage::UpdateCellInformation(TOrvaneGridCell* Cell)
{
    if (Cell->Items.Count() == 0)
        return;
    TOrvaneGridCellItem* item = Cell->Items[0];
    const int c = Cell->Col();
    const int n = Cell->Row();
    // Every paint starts from the layout, so nothing of an earlier count or tournament stays.
    item->Text.clear();
    if (n > 0 && c > 0) {
        Cell->Color = CourtUsageWhite;
        item->FontColor = CourtUsageBlack;
    }
    if (!FTournament)
        return;
    const int mode = FTournament->FCourtAvailability;

    // Handled before the check for days, so a tournament without days still shows its totals.
    if (c == 0 && n == 0) {
        const QString capacity = mode == caUnlimited ? QStringLiteral("Unlimited") : QString::number(Capacity);
        item->Text = QStringLiteral(" ") + QStringLiteral("Capacity: %1").arg(capacity) + QStringLiteral("\r\n") +
                     QStringLiteral(" ") + QStringLiteral("Used: %1").arg(UsedCourts);
        return;
    }
    if (FTournament->TournamentDays->Count() == 0)
        return;

    // The time headings follow the selected row's day, so they change with the selection and stay
    // blank while row 0 is selected.
    if (n == 0) {
        if (c == 1) {
            item->Text = QStringLiteral(" ") + QStringLiteral("Total");
        } else if (const TTournamentDay* day = DayOfRow(Row())) {
            if (c - 2 < day->FTournamentTimes->Count())
                item->Text = QStringLiteral(" ") + day->FTournamentTimes->GetItem(c - 2)->AsString();
        }
        return;
    }
    const TTournamentDay* day = DayOfRow(n);
    if (!day)
        return;
    if (c == 0) {
        item->Text = DayHeading(day->FDate);
        item->MultiLine = false;
    } else if (c == 1) {
        if (CountsCapacity(mode))
            item->Text = QString::number(FCourtUsageType == cuFree ? day->FreeCourts() : day->UsedCourts());
        else if (mode == caUnlimited)
            item->Text = FCourtUsageType == cuFree ? QStringLiteral("*") : QString::number(day->UsedCourts());
    } else if (c - 2 < day->FTournamentTimes->Count()) {
        UpdateSlotCell(Cell, item, day->FTournamentTimes->GetItem(c - 2));
    }
}
