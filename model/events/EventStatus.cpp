// The statistics of draws, stages and events and the status derived from them, and the orderings of an
// event's draw and stage lists that the load and the views rely on.
#include "model/OrvaneTournament.h"
#include "model/finance/ScheduledShare.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"

#include <QSet>

namespace {

// Gives a whole percentage: 1 result in 3 matches is 33. The test for matches prevents a division
// by zero, and a draw without matches stands at 0.
int ProgressOf(const TDrawStats& stats)
{
    return stats.FNumMatches > 0 ? int(Round(double(stats.FNumResults) * 100.0 / double(stats.FNumMatches))) : 0;
}

// The numbers of entries and draws and the progress are left out, because the callers set these
// themselves. Entries in draws are simply added, so an entry in two draws counts twice.
void AddCounts(TDrawStats& sum, const TDrawStats& part)
{
    sum.FNumScheduled += part.FNumScheduled;
    sum.FNumNotScheduled += part.FNumNotScheduled;
    sum.FNumMatches += part.FNumMatches;
    sum.FNumResults += part.FNumResults;
    sum.FNumEntriesInDraw += part.FNumEntriesInDraw;
    sum.FNumEmptyDraws += part.FNumEmptyDraws;
}

} // namespace

// The order of the tests decides the status. With 10 results in 10 matches and one empty draw, the
// finished and scheduled tests both fail on the empty draw, and the result is esPartialSchedule.
TEventStatus EventStatusOfStats(const TDrawStats& stats)
{
    if (stats.FNumMatches > 0) {
        if (stats.FNumEntriesInDraw == 0)
            return esNoPlayersInDraw;
        // A draw not made yet has matches still to come that count nowhere: while there is one, the rest
        // being decided or scheduled does not make the whole finished or scheduled.
        const bool unmade = stats.FNumEmptyDraws > 0;
        if (stats.FNumResults == stats.FNumMatches && !unmade)
            return esFinished;
        if (stats.FNumScheduled == 0 && stats.FNumResults == 0)
            return esNoSchedule;
        if (stats.FNumNotScheduled == 0 && !unmade)
            return esScheduled;
        return esPartialSchedule;
    }
    // Here no playable match exists: entries without a draw give esNoDraws, entries with a draw
    // give esNoPlayersInDraw.
    if (stats.FNumEntries > 0)
        return stats.FNumDraws < 1 ? esNoDraws : esNoPlayersInDraw;
    return esNoRoster;
}

void TDraw::CalculateStats()
{
    TDrawStats& stats = *FDrawStats;
    stats = TDrawStats();
    stats.FNumDraws = 1;
    QSet<const TEntry*> entries;
    const TTournament* tournament = GetTournament();
    for (TMatch* match : *FMatches) {
        // Entries are collected before the filter below, so one whose row is not a playable match
        // still counts as in the draw; the set counts each only once.
        if (match->FEntry)
            entries.insert(match->FEntry);
        if (!match->IsMatch() || !match->IsPlayable())
            continue;
        ++stats.FNumMatches;
        // A completed match counts as a result whether or not it has a time, so results, scheduled
        // and not scheduled always add up to the number of matches. Without a tournament any play
        // time counts as scheduled.
        if (match->Completed())
            ++stats.FNumResults;
        else if (tournament ? IsOnTournamentDay(*tournament, match) : match->FPlayTime != 0)
            ++stats.FNumScheduled;
        else
            ++stats.FNumNotScheduled;
    }
    stats.FNumEntriesInDraw = int(entries.size());
    stats.FNumEmptyDraws = HasEntries() ? 0 : 1;
    stats.FProgress = ProgressOf(stats);
}

// Recalculates each draw before adding it, so the draws need no update beforehand. The stage's
// status is set without firing a handler.
void TStage::CalculateStats()
{
    TDrawStats& stats = *FDrawStats;
    stats = TDrawStats();
    stats.FNumEntries = FStageEntryList->Count();
    stats.FNumDraws = FDrawList->Count();
    for (TDraw* draw : *FDrawList) {
        draw->CalculateStats();
        AddCounts(stats, *draw->FDrawStats);
    }
    stats.FProgress = ProgressOf(stats);
    FEventStatus = EventStatusOfStats(stats);
}

// Entries are summed over the stages, so one in both qualifying and the main draw counts twice.
// Progress comes from the summed matches, not from an average: 2 of 2 and 0 of 6 give 25.
void TEvent::CalculateStats()
{
    TDrawStats& stats = *FDrawStats;
    stats = TDrawStats();
    stats.FNumDraws = FDraws->Count();
    for (TStage* stage : *FStages) {
        stage->CalculateStats();
        AddCounts(stats, *stage->FDrawStats);
        stats.FNumEntries += stage->FDrawStats->FNumEntries;
    }
    stats.FProgress = ProgressOf(stats);
}

void TEvent::UpdateStatus()
{
    CalculateStats();
    const TEventStatus status = EventStatusOfStats(*FDrawStats);
    if (status == FEventStatus)
        return;
    // The new status is stored before the handler fires, so a handler that reads it sees the
    // current value. Recalculating without a change fires nothing.
    FEventStatus = status;
    if (TTournament* t = GetTournament())
        model::Fire(t->FOnEventStatusChanged, this);
}

void TEvent::UpdateStatusAfterMove(TEvent* former, TEvent* current)
{
    // When both are the same event it is updated once, by the second test; either may be null.
    if (former && former != current)
        former->UpdateStatus();
    if (current)
        current->UpdateStatus();
}

void TDrawList::Sort()
{
    ExchangeSort([](const TDraw* a, const TDraw* b) {
        // Draws without an event or a stage compare as 0 at that level instead of being
        // dereferenced.
        if (int c = CompareValues(a->FEvent ? a->FEvent->ID() : 0, b->FEvent ? b->FEvent->ID() : 0))
            return c;
        if (int c = CompareValues(a->FStage ? a->FStage->FDisplayOrder : 0, b->FStage ? b->FStage->FDisplayOrder : 0))
            return c;
        if (int c = CompareValues(a->FPosition, b->FPosition))
            return c;
        return CompareText(a->FName, b->FName);
    });
}

// Stages are grouped by the sort order of their event first, so a list spanning several events
// stays together event by event.
void TStageList::Sort()
{
    ExchangeSort([](const TStage* a, const TStage* b) {
        if (int c = CompareValues(a->FEvent ? a->FEvent->FSortOrder : 0, b->FEvent ? b->FEvent->FSortOrder : 0))
            return c;
        return CompareValues(a->FDisplayOrder, b->FDisplayOrder);
    });
}

void TStageList::CheckDisplayOrder()
{
    // The numbers follow list positions, so the sort has to come first. Alternates and exclude
    // stages use up a number although they do not take it, so the others may show gaps.
    Sort();
    for (int k = 1; k <= Count(); ++k) {
        TStage* stage = Get(k - 1);
        // The setter keeps the alternates and exclude stages at their fixed places.
        const int before = stage->FDisplayOrder;
        stage->SetDisplayOrder(k);
        if (stage->FDisplayOrder != before)
            stage->Save();
    }
}
