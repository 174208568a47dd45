// The three classified match lists (scheduled, unscheduled, finished), their filtered twins, and the
// tournament status counters.
#include "model/OrvaneTournament.h"

#include "platform/system/Edition.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace model;

TMatchList* TTournament::ClassOf(TMatch* match) const
{
    if (!match->IsMatch() || !match->IsPlayable())
        return nullptr;
    if (match->FWinner != wnNone || match->FScoreStatus != ssNormal)
        return FinishedMatches.get();
    if (match->FPlayTime == 0)
        return UnscheduledMatches.get();
    return ScheduledMatches.get();
}

TMatchList* TTournament::FilteredTwin(TMatchList* list) const
{
    if (list == ScheduledMatches.get())
        return FilteredScheduledMatches.get();
    if (list == UnscheduledMatches.get())
        return FilteredUnscheduledMatches.get();
    return FilteredFinishedMatches.get();
}

// The incremental form leaves the draw filter out; the full form (refilter) applies it too.
bool TTournament::PassesFilter(TMatch* match, TLocation* location, bool withDraw) const
{
    if (FLocationFilter && location != FLocationFilter)
        return false;
    if (FCourtFilter && match->FCourt != FCourtFilter)
        return false;
    if (withDraw && FDrawFilter && match->FDraw != FDrawFilter)
        return false;
    return true;
}

void TTournament::FilterMatchLists()
{
    FilteredScheduledMatches->Clear();
    FilteredUnscheduledMatches->Clear();
    FilteredFinishedMatches->Clear();
    for (TMatchList* list : {ScheduledMatches.get(), UnscheduledMatches.get(), FinishedMatches.get()}) {
        TMatchList* twin = FilteredTwin(list);
        for (TMatch* m : *list)
            if (PassesFilter(m, m->CalcLocation(), true))
                twin->Add(m);
    }
    if (FOnUpdateMatchList) {
        FOnUpdateMatchList(FinishedMatches.get());
        FOnUpdateMatchList(ScheduledMatches.get());
        FOnUpdateMatchList(UnscheduledMatches.get());
    }
}

void TTournament::ClassifyAllMatches()
{
    ScheduledMatches->Clear();
    UnscheduledMatches->Clear();
    FinishedMatches->Clear();
    for (TMatch* m : *Matches)
        if (TMatchList* list = ClassOf(m))
            list->Add(m);
    FinishedMatches->Sort();
    UnscheduledMatches->Sort();
    ScheduledMatches->SortTimeMatchOrder();
    FilterMatchLists();
}

namespace {

// Takes the matches out of the list in one pass; true when any was in it.
bool RemoveMatches(TMatchList& list, const QSet<const TMatch*>& matches)
{
    std::vector<TMatch*> kept;
    kept.reserve(size_t(list.Count()));
    for (TMatch* m : list)
        if (!matches.contains(m))
            kept.push_back(m);
    if (int(kept.size()) == list.Count())
        return false;
    list.Clear();
    for (TMatch* m : kept)
        list.Add(m);
    return true;
}

} // namespace

void TTournament::ClassifyMatches(TMatchList* matchList)
{
    // Each match once, in the order of its last place in the queue: a match queued twice is taken out
    // and appended again at its second turn. The lists are cleared of them in one pass each, so that a
    // batch of every match of a large file costs a pass and a sort per list, not a search per match.
    QSet<const TMatch*> queued;
    std::vector<TMatch*> order;
    for (int i = matchList->Count() - 1; i >= 0; --i) {
        TMatch* m = matchList->Get(i);
        if (!queued.contains(m)) {
            queued.insert(m);
            order.push_back(m);
        }
    }
    std::reverse(order.begin(), order.end());

    TMatchList* lists[3] = {FinishedMatches.get(), ScheduledMatches.get(), UnscheduledMatches.get()};
    bool flagged[3] = {false, false, false};
    for (int i = 0; i < 3; ++i) {
        flagged[i] = RemoveMatches(*lists[i], queued);
        RemoveMatches(*FilteredTwin(lists[i]), queued);
    }
    for (TMatch* m : order) {
        TMatchList* list = ClassOf(m);
        if (!list)
            continue;
        TLocation* location = m->CalcLocation();
        list->Add(m);
        for (int i = 0; i < 3; ++i)
            if (lists[i] == list)
                flagged[i] = true;
        if (PassesFilter(m, location, false))
            FilteredTwin(list)->Add(m);
    }
    for (int i = 0; i < 3; ++i)
        if (flagged[i]) {
            lists[i]->Sort();
            FilteredTwin(lists[i])->Sort();
        }
    if (FOnUpdateMatchList)
        for (int i = 0; i < 3; ++i)
            if (flagged[i])
                FOnUpdateMatchList(lists[i]);
}

void TTournament::ClassifyMatch(TMatch* match)
{
    if (!match)
        return;
    TClassifyBatch* batch = ::Tournament ? ::Tournament->ClassifyBatch.get() : ClassifyBatch.get();
    if (batch->InTransaction()) {
        batch->MatchListSave->Add(match);
        return;
    }
    TLocation* location = match->CalcLocation();
    bool flagged[3] = {false, false, false};  // finished, scheduled, unscheduled
    TMatchList* lists[3] = {FinishedMatches.get(), ScheduledMatches.get(), UnscheduledMatches.get()};
    for (int i = 0; i < 3; ++i) {
        if (lists[i]->Remove(match) >= 0)
            flagged[i] = true;
        FilteredTwin(lists[i])->Remove(match);
    }
    // The lists stay sorted: the one match moves to its place instead of a sort of the whole list at
    // every save, which a file of thousands of matches cannot afford.
    if (TMatchList* list = ClassOf(match)) {
        list->AddSorted(match);
        for (int i = 0; i < 3; ++i)
            if (lists[i] == list)
                flagged[i] = true;
        if (PassesFilter(match, location, false))
            FilteredTwin(list)->AddSorted(match);
    }
    if (FOnUpdateMatchList)
        for (int i = 0; i < 3; ++i)
            if (flagged[i])
                FOnUpdateMatchList(lists[i]);
}

void TTournament::SetLocationFilter(TLocation* value)
{
    if (value == FLocationFilter)
        return;
    FLocationFilter = value;
    FilterMatchLists();
}

void TTournament::SetCourtFilter(TCourt* value)
{
    if (value == FCourtFilter)
        return;
    FCourtFilter = value;
    FilterMatchLists();
}

void TTournament::SetDrawFilter(TDraw* value)
{
    FDrawFilter = value;
    FilterMatchLists();
}

void TTournament::UpdateStatus(int updateType, TMatch* match)
{
    if (IsUpdating())
        return;
    if (Edition() == 1) {
        if (match) {
            TDateTime playTime = match->FPlayTime;
            if ((updateType == 31 || updateType == 32) && match->FWinnerTo)
                playTime = match->FWinnerTo->FPlayTime;
            const double publishedDay = std::trunc(FPublishedUntil);
            const double playDay = std::trunc(playTime);
            if (publishedDay > 0 && playDay > 0 && publishedDay >= playDay) {
                switch (updateType) {
                case 21: case 31: case 32: case 91: case 93: case 103: case 104:
                    ++FStatusUpdate1;
                    break;
                case 22: case 90: case 92: case 101: case 102: case 105:
                    ++FStatusUpdate2;
                    break;
                default:
                    break;
                }
            }
        }
    } else if (updateType == 202) {
        ++FStatusUpdate1;
    }
    if (!(::Tournament && ::Tournament->IsUpdating()))
        Fire(FOnTournamentStatusChanged);
}

void TTournament::UpdateStatus(int updateType, TSubMatch* subMatch)
{
    (void)updateType;
    (void)subMatch;
    if (IsUpdating() || (::Tournament && ::Tournament->IsUpdating()))
        return;
    Fire(FOnTournamentStatusChanged);
}

void TTournament::UpdateStatus(int updateType, TDraw* draw)
{
    (void)draw;
    if (IsUpdating())
        return;
    if (Edition() != 1 && updateType == 201)
        SetNumDrawsChanged(FNumDrawsChanged + 1);
    if (!(::Tournament && ::Tournament->IsUpdating()))
        Fire(FOnTournamentStatusChanged);
}

void TTournament::ResetStatus()
{
    FStatusUpdate1 = 0;
    FStatusUpdate2 = 0;
    if (!(::Tournament && ::Tournament->IsUpdating()))
        Fire(FOnTournamentStatusChanged);
}
