// How many courts each time slot offers and how many the scheduled matches already take, for the
// planners. Only the slots' and the location capacities' counters change: the number of courts a
// user entered per location and slot stays as entered, so that a planning pass in another mode never
// reaches the file with figures of its own.
#include "model/OrvaneTournament.h"

#include <vector>

namespace {

constexpr int UnlimitedCourts = 999999;

bool IsPlanCourt(const TCourtList* planCourts, const TCourt* court)
{
    return planCourts && court && planCourts->Contains(court);
}

// The first court of the list that the slot does not use yet; when all are used the first court.
template <class Courts>
TCourt* FreeCourtInSlot(const Courts& courts, const TTournamenttime* slot)
{
    TCourt* first = nullptr;
    for (TCourt* court : courts) {
        if (!first)
            first = court;
        if (!slot->FUsedCourts->Contains(court))
            return court;
    }
    return first;
}

// A match on a court of its own (or of its draw).
void BookMatchOnCourt(TTournamenttime* slot, TCourt* court, const TCourtList* planCourts)
{
    slot->FUsedCourts->Add(court);
    ++slot->FTotalCourtsUsed;
    if (IsPlanCourt(planCourts, court))
        ++slot->FPlanCourtsUsed;
    TLocationCapacity* capacity = slot->FindLocationCapacity(court->FLocation);
    capacity->FUsedCourts->Add(court);
    ++capacity->FPlanCourtsUsed;
}

// A match without a court takes a free one; when none could be taken it still occupies a place in
// the slot, and counts for planning when asked.
void BookMatchOnFreeCourt(TTournamenttime* slot, TCourt* court, TLocation* capacityLocation,
                          const TCourtList* planCourts, bool noCourtCountsForPlanning)
{
    if (court)
        slot->FUsedCourts->Add(court);
    ++slot->FTotalCourtsUsed;
    if (court ? IsPlanCourt(planCourts, court) : noCourtCountsForPlanning)
        ++slot->FPlanCourtsUsed;
    TLocationCapacity* capacity = slot->FindLocationCapacity(capacityLocation);
    if (court)
        capacity->FUsedCourts->Add(court);
    ++capacity->FPlanCourtsUsed;
}

}  // namespace

void TTournament::CalculateCourtAvailability(const TCourtList* PlanCourts, TLocation* Location)
{
    for (TTournamentDay* day : *TournamentDays)
        for (TTournamenttime* slot : *day->FTournamentTimes) {
            slot->FUsedCourts->Clear();
            slot->FCourtsOfSameRound = 0;
            slot->FTotalCourtsAvailable = 0;
            slot->FTotalCourtsUsed = 0;
            slot->ResetPlanCourts();
        }

    switch (FCourtAvailability) {
    case caUnlimited:
        for (TTournamentDay* day : *TournamentDays)
            for (TTournamenttime* slot : *day->FTournamentTimes) {
                slot->FTotalCourtsAvailable = UnlimitedCourts;
                slot->FPlanCourtsAvailable = UnlimitedCourts;
                for (TLocation* location : *Locations)
                    slot->FindLocationCapacity(location)->FPlanCourtsAvailable = UnlimitedCourts;
            }
        break;
    case caByLocationCapacity:
        for (TTournamentDay* day : *TournamentDays)
            for (TTournamenttime* slot : *day->FTournamentTimes) {
                slot->FTotalCourtsAvailable = slot->GetLocationCapacity(Location);
                slot->FPlanCourtsAvailable = slot->FTotalCourtsAvailable;
            }
        break;
    default: {
        // By the courts' own availability (and any other mode). Every pass counts the available courts
        // of each location from nothing, so that repeated passes agree.
        for (TTournamentDay* day : *TournamentDays)
            for (TTournamenttime* slot : *day->FTournamentTimes)
                for (TLocationCapacity* capacity : *slot->FLocationCapacityList)
                    capacity->FPlanCourtsAvailable = 0;
        for (TCourt* court : *Courts)
            court->SetConvertedBits();
        for (TCourt* court : *Courts) {
            const bool planCourt = IsPlanCourt(PlanCourts, court);
            for (int d = 0; d < TournamentDays->Count(); ++d) {
                const TTournamentTimes& times = *TournamentDays->GetItem(d)->FTournamentTimes;
                for (int x = 0; x < times.Count(); ++x) {
                    if (AvailabilityBitSet(court->PlanAvailability[size_t(d)], x))
                        continue;
                    TTournamenttime* slot = times[x];
                    ++slot->FTotalCourtsAvailable;
                    if (planCourt)
                        ++slot->FPlanCourtsAvailable;
                    if (court->FLocation)
                        ++slot->FindLocationCapacity(court->FLocation)->FPlanCourtsAvailable;
                }
            }
        }
        break;
    }
    }

    // Which matches hold a court depends only on their play time: a scheduled match occupies a
    // court of its slot even before it has one. Matches with a court of their own go first, so the
    // others take the courts that remain.
    std::vector<TMatch*> onCourt, atLocation, inDrawWithCourt, inDrawAtLocation, nowhere;
    for (TMatch* match : *Matches) {
        if (!match->IsMatch() || match->Completed() || match->FPlayTime == 0)
            continue;
        if (match->FCourt)
            onCourt.push_back(match);
        else if (match->FLocation)
            atLocation.push_back(match);
        else if (match->FDraw && match->FDraw->FCourt)
            inDrawWithCourt.push_back(match);
        else if (match->FDraw && match->FDraw->FLocation)
            inDrawAtLocation.push_back(match);
        else
            nowhere.push_back(match);
    }
    for (TMatch* match : onCourt)
        if (TTournamenttime* slot = DateTimeToTournamentTime(match->FPlayTime))
            BookMatchOnCourt(slot, match->FCourt, PlanCourts);
    for (TMatch* match : atLocation)
        if (TTournamenttime* slot = DateTimeToTournamentTime(match->FPlayTime))
            BookMatchOnFreeCourt(slot, FreeCourtInSlot(*match->FLocation->FCourts, slot), match->FLocation,
                                 PlanCourts, false);
    for (TMatch* match : inDrawWithCourt)
        if (TTournamenttime* slot = DateTimeToTournamentTime(match->FPlayTime))
            BookMatchOnCourt(slot, match->FDraw->FCourt, PlanCourts);
    for (TMatch* match : inDrawAtLocation)
        if (TTournamenttime* slot = DateTimeToTournamentTime(match->FPlayTime)) {
            TLocation* location = match->FDraw->FLocation;
            BookMatchOnFreeCourt(slot, FreeCourtInSlot(*location->FCourts, slot), location, PlanCourts, false);
        }
    for (TMatch* match : nowhere)
        if (TTournamenttime* slot = DateTimeToTournamentTime(match->FPlayTime)) {
            TCourt* court = FreeCourtInSlot(*Courts, slot);
            BookMatchOnFreeCourt(slot, court, court ? court->FLocation : match->CalcLocation(), PlanCourts, true);
        }
}

bool TTournament::BookScheduledMatch(TMatch* match, const TCourtList* PlanCourts)
{
    if (!match->IsMatch() || match->Completed() || match->FPlayTime == 0)
        return true;
    // A recount books the matches with a court or location before the others; only the last kind, which
    // takes the first court its slot has free, ends the same whichever of them is booked last.
    if (match->FCourt || match->FLocation || (match->FDraw && (match->FDraw->FCourt || match->FDraw->FLocation)))
        return false;
    TTournamenttime* slot = DateTimeToTournamentTime(match->FPlayTime);
    if (!slot)
        return true;
    if (Courts->Count() == 0) {
        BookMatchOnFreeCourt(slot, nullptr, match->CalcLocation(), PlanCourts, true);
        return true;
    }
    TCourt* court = FreeCourtInSlot(*Courts, slot);
    if (slot->FUsedCourts->Contains(court))
        return false;
    BookMatchOnFreeCourt(slot, court, court->FLocation, PlanCourts, true);
    return true;
}
