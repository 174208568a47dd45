#include "reports/matches/courtschedule/CourtScheduleSections.h"

#include "model/core/Tournament.h"
#include "model/matches/Matches.h"
#include "model/schedule/Schedule.h"
#include "platform/rtl/SysUtils.h"
#include "reports/matches/OOPGrid.h"

#include <algorithm>

TCourtScheduleSection::TCourtScheduleSection() : CourtList(std::make_unique<TCourtList>()) {}

TCourtScheduleSection::~TCourtScheduleSection() = default;

void GetCourtScheduleTimes(const TTournamentDay* day, TTournamentTimeList& times)
{
    times.Clear();
    if (!day)
        return;
    for (int i = 0; i < day->FTournamentTimes->Count(); ++i) {
        TTournamenttime* slot = day->FTournamentTimes->GetItem(i);
        if (slot->HasTime())
            times.Add(slot);
    }
}

void GetSlotMatches(const TMatchList& dayMatches, TDateTime slotTime, TMatchList& slotMatches)
{
    slotMatches.Clear();
    for (int i = 0; i < dayMatches.Count(); ++i) {
        TMatch* match = dayMatches.GetMatch(i);
        if (CompareDateTime(TimeOf(match->FPlayTime), TimeOf(slotTime)) == 0)
            slotMatches.Add(match);
    }
}

int CourtScheduleColumnCount(const TTournament& tournament, const TTournamentDay* day)
{
    int columns = std::max(1, tournament.Courts->Count());
    TTournamentTimeList times;
    GetCourtScheduleTimes(day, times);
    if (times.Count() == 0)
        return columns;
    TMatchList dayMatches;
    tournament.GetMatchesPerDay(day, &dayMatches);
    TMatchList slotMatches;
    for (int i = 0; i < times.Count(); ++i) {
        GetSlotMatches(dayMatches, times.GetTournamentTime(i)->FTime, slotMatches);
        columns = std::max(columns, slotMatches.Count());
    }
    return columns;
}

void BuildCourtScheduleSections(TCourtScheduleSectionList& list, TCourtScheduleSectionStore& store,
                                const TTournament& tournament, TTournamentDay* day, int courtsPerPage,
                                int roundsPerPage)
{
    // A limit of 0 would divide by zero below; the dialog keeps its spin boxes at 1 or more.
    if (courtsPerPage < 1 || roundsPerPage < 1)
        throw ERangeError(QStringLiteral("Court schedule pages need at least one court and one time slot"));
    TTournamentTimeList times;
    GetCourtScheduleTimes(day, times);
    const int slotCount = times.Count();
    const int columns = CourtScheduleColumnCount(tournament, day);
    for (const TGridSectionBounds& bounds : CutGridSections(columns, slotCount, courtsPerPage, roundsPerPage)) {
        auto section = std::make_unique<TCourtScheduleSection>();
        section->TournamentDay = day;
        section->X1 = bounds.X1;
        section->X2 = bounds.X2;
        section->Y1 = bounds.Y1;
        section->Y2 = bounds.Y2;
        for (int k = 0; k < tournament.Courts->Count(); ++k)
            section->CourtList->Add(tournament.Courts->GetItem(k));
        while (section->CourtList->Count() < columns)
            section->CourtList->Add(nullptr);
        list.Add(section.get());
        store.push_back(std::move(section));
    }
}

std::vector<TMatch*> AssignSlotMatchesToColumns(const TCourtList& courts, const TMatchList& slotMatches)
{
    std::vector<TMatch*> row(size_t(courts.Count()), nullptr);
    std::vector<TMatch*> rest;
    for (int i = 0; i < slotMatches.Count(); ++i) {
        TMatch* match = slotMatches.GetMatch(i);
        const int place = match->FCourt ? courts.IndexOf(match->FCourt) : -1;
        if (place >= 0 && !row[size_t(place)])
            row[size_t(place)] = match;
        else
            rest.push_back(match);
    }
    auto free = row.begin();
    for (TMatch* match : rest) {
        free = std::find(free, row.end(), nullptr);
        if (free == row.end())
            break;
        *free = match;
    }
    return row;
}
