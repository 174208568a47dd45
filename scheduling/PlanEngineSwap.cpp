// The swap search: for every slot, the scheduled matches that could give the planned match their
// slot, by taking its former time or by moving on to a slot of their own.
#include "scheduling/PlanEngine.h"

#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"

namespace {

bool IsSwapCell(const QPoint& cell) { return cell.x() != -1 && cell.y() != -1; }

bool SwapRowBlocks(const TPlanRows& rows, const QPoint& cell)
{
    return cell.y() >= 0 && size_t(cell.y()) < rows.size() && AvailabilityBitSet(rows[size_t(cell.y())], cell.x());
}

// The cell lies strictly after the bound (a later day, or a later slot of its day).
bool SwapCellAfter(const QPoint& cell, const QPoint& bound)
{
    return cell.y() > bound.y() || (cell.y() == bound.y() && cell.x() > bound.x());
}

}  // namespace

void TPlanEngine::CalculateSwapMatches()
{
    if (FInitPlanning || !FUseSwapMatches || !FTournament)
        return;
    // An engine made by a swap search never searches itself, so it never gets here.
    PrepareSwapDays();
    for (const auto& day : SwapDays)
        for (const auto& time : day->SwapTimes)
            time->SwapMatches.clear();
    const TDateTime now = Now();
    const std::vector<TMatch*> scheduled(FTournament->ScheduledMatches->begin(), FTournament->ScheduledMatches->end());
    for (TMatch* m : scheduled) {
        if (m == FMatch || CompareDateTime(m->FPlayTime, orgPlayTime) == 0 || m->FPlayTime < now)
            continue;
        const QPoint cell = FTournament->DateTimeToXY(m->FPlayTime);
        const bool validCell = IsSwapCell(cell);
        if (!FForcePlanning) {
            if (IsSwapCell(StartDateXY) && !SwapCellAfter(cell, StartDateXY))
                continue;
            if (IsSwapCell(EndDateXY) && !SwapCellAfter(EndDateXY, cell))
                continue;
            // The court row does not count: a moved match loses its court.
            if (validCell && (SwapRowBlocks(PlayerAvailability, cell) || SwapRowBlocks(MatchAvailability, cell) ||
                              SwapRowBlocks(EventAvailability, cell) || SwapRowBlocks(RestAvailability, cell)))
                continue;
            if (IsSwapCell(MatchCurrentXY) && SwapRowBlocks(SinglesDoublesAvailability, MatchCurrentXY))
                continue;
        }
        // A match without a slot has nothing to give; the engine for it would find nothing to offer.
        if (!validCell)
            continue;
        if ((IsSwapCell(MatchBeforeXY) && !SwapCellAfter(cell, MatchBeforeXY)) ||
            (IsSwapCell(MatchAfterXY) && !SwapCellAfter(MatchAfterXY, cell)))
            continue;
        if (size_t(cell.y()) >= SwapDays.size() || size_t(cell.x()) >= SwapDays[size_t(cell.y())]->SwapTimes.size())
            continue;

        TPlanEngine other;
        other.FInitPlanning = true;
        other.FParentPlanEngine = this;
        other.SetTournament(FTournament);
        other.FUseSwapMatches = false;
        other.FBlockOriginalSwapTime = true;
        other.SetMatch(m);
        other.FMaxMatchesPerTimeSlot = 0;
        other.SetRestTime(FRestTime);
        other.SetMaxMatchesPerDay(FMaxMatchesPerDay);
        other.SetMaxMatchesPerEvent(FMaxMatchesPerEvent);
        other.SetMaxSinglesPerDay(FMaxSinglesPerDay);
        other.FInitPlanning = false;
        other.SetDay(orgPlayTime);
        other.SetTime(orgPlayTime);

        other.BackupPlanning();
        other.InitAvailability();
        other.SetCurrentDateTimeAvailability();
        auto candidate = std::make_unique<TSwapMatch>();
        candidate->FMatch = m;
        if (other.PlanningValid()) {
            candidate->FSwapType = smSwap;
            candidate->FPlayTime = orgPlayTime;
        } else if (other.GotoFirstAvailableTime() && other.PlanningValid()) {
            candidate->FSwapType = smShift;
            candidate->FPlayTime = other.SelectedTime();
        } else {
            candidate.reset();
        }
        other.RestorePlanning();
        if (candidate)
            SwapDays[size_t(cell.y())]->SwapTimes[size_t(cell.x())]->SwapMatches.push_back(std::move(candidate));
    }
}
