#include "scheduling/PlanMatches.h"

#include "model/OrvaneTournament.h"
#include "scheduling/PlanEngine.h"
#include "scheduling/PlanningBatch.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

// A side that can already name its participant: a draw line with a player or a qualifier link, or a
// decided match (one decided against a bye by forwarding, too).
bool AutoPlanSourceKnown(const TMatch* source)
{
    return source && (source->FEntry || source->FLink);
}

int AutoPlanDisplayOrder(const TMatch* match)
{
    return match->FDraw && match->FDraw->FStage ? match->FDraw->FStage->FDisplayOrder : 0;
}

const TEvent* AutoPlanEvent(const TMatch* match)
{
    return match->FDraw ? match->FDraw->FEvent : nullptr;
}

int AutoPlanDrawID(const TMatch* match)
{
    return match->FDraw ? match->FDraw->FID : 0;
}

} // namespace

TAutoPlan::TAutoPlan(TTournament* tournament, const TAutoPlanSettings& settings)
    : PlanMatchList(std::make_unique<TMatchList>()), FTournament(tournament), FSettings(settings),
      FDraws(std::make_unique<TDrawList>())
{
}

TAutoPlan::~TAutoPlan() = default;

bool TAutoPlan::PassesSelection(const TMatch* match) const
{
    const bool known1 = AutoPlanSourceKnown(match->FSource1);
    const bool known2 = AutoPlanSourceKnown(match->FSource2);
    switch (FSettings.Selection) {
    case pmsFirstMatches:
        return known1 || known2;
    case pmsBothPlayersKnown:
        return known1 && known2;
    default:
        return true;
    }
}

void TAutoPlan::CollectPlanMatches(const TDrawList& draws)
{
    PlanMatchList->Clear();
    FDraws->Clear();
    for (TDraw* draw : draws) {
        FDraws->Add(draw);
        if (FSettings.ForwardByes && draw->IsElimination() && FTournament)
            RunInPlanningBatch(FTournament, [draw] {
                for (TMatch* m : *draw->FMatches)
                    if (m->IsMatch())
                        m->ForwardBye();
            });
        for (TMatch* m : *draw->FMatches)
            if (m->IsMatch() && m->IsPlayable() && PassesSelection(m) && m->FWinner == wnNone && m->FPlayTime == 0)
                PlanMatchList->Add(m);
    }
    SortPlanMatches();
}

void TAutoPlan::SortPlanMatches()
{
    // The keys of each match, taken once and kept beside it: the rounds to the final follow links into later
    // stages.
    struct TKeyed {
        const TEvent* Event;
        int DisplayOrder, RoundsToFinal, DrawID, MatchNr;
        TMatch* Match;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(size_t(PlanMatchList->Count()));
    for (TMatch* m : *PlanMatchList)
        keyed.push_back({AutoPlanEvent(m), AutoPlanDisplayOrder(m), m->MaxRoundsToFinal(false, false, true),
                         AutoPlanDrawID(m), m->FMatchNr, m});
    // When no event brings matches of two display orders, the order is a plain one by rounds (most first),
    // draw and number, which a merge sort follows without comparing every pair; matches that tie (no numbers
    // yet) keep the order of their draws. Otherwise the stages of one event go by their display order, which
    // can contradict the rounds, and only the exchange sort gives such a comparison one defined result.
    std::unordered_map<const TEvent*, int> eventOrder;
    bool plain = true;
    for (const TKeyed& k : keyed) {
        const auto [seen, added] = eventOrder.emplace(k.Event, k.DisplayOrder);
        if (!added && seen->second != k.DisplayOrder) {
            plain = false;
            break;
        }
    }
    const auto compare = [](const TKeyed& i, const TKeyed& j) {
        if (i.Event == j.Event) {
            if (const int order = j.DisplayOrder - i.DisplayOrder)
                return order;
        }
        if (const int rounds = j.RoundsToFinal - i.RoundsToFinal)
            return rounds;
        if (const int draw = i.DrawID - j.DrawID)
            return draw;
        return i.MatchNr - j.MatchNr;
    };
    if (plain) {
        std::stable_sort(keyed.begin(), keyed.end(),
                         [&compare](const TKeyed& a, const TKeyed& b) { return compare(a, b) < 0; });
    } else {
        for (size_t i = 0; i + 1 < keyed.size(); ++i)
            for (size_t j = i + 1; j < keyed.size(); ++j)
                if (compare(keyed[i], keyed[j]) > 0)
                    std::swap(keyed[i], keyed[j]);
    }
    PlanMatchList->Clear();
    for (const TKeyed& k : keyed)
        PlanMatchList->Add(k.Match);
}

bool TAutoPlan::PlanMatch(TMatch* match)
{
    TPlanEngine engine;
    engine.SetTournament(FTournament);
    engine.FSharedCourtCounts = &FCourtCounts;
    engine.SetMatch(match);
    engine.SetMatchNotBefore(FSettings.StartFrom);
    engine.SetRestTime(FSettings.RestTime);
    engine.SetMaxMatchesPerDay(FSettings.MaxMatchesPerDay);
    engine.SetMaxMatchesPerEvent(FSettings.MaxMatchesPerEvent);
    engine.SetEventMaxMatchesPeriod(FSettings.EventMaxMatchesPeriod);
    engine.SetMaxSinglesPerDay(FSettings.MaxSinglesPerDay);
    // The first free slot ignores the draw's end and the matches the participants go on to; the
    // validity test does not, and a match it refuses stays unplanned rather than land out of order.
    const bool found = engine.GotoFirstAvailableTime();
    if (!found || !engine.PlanningValid()) {
        FRefusals.Add(engine, found);
        return false;
    }
    match->SetPlayTime(engine.SelectedTime());
    SetMatchOrder(match);
    TMatch* twin = MirroredTwin(match);
    if (twin) {
        twin->SetPlayTime(match->FPlayTime);
        NoteMatchAtTime(twin);
    }
    // The next match sees this one in the counters without a recount of every scheduled match.
    if (FCourtCounts.Current)
        FCourtCounts.Current = FTournament->BookScheduledMatch(match, engine.PlanCourts()) &&
                               (!twin || FTournament->BookScheduledMatch(twin, engine.PlanCourts()));
    return true;
}

const TMatch* TAutoPlan::LastAtTime(const TMatch* match)
{
    // The index holds every time that has a match; a time it lacks has none yet.
    const auto kept = FLastAtTime.find(match->FPlayTime);
    if (kept == FLastAtTime.end())
        return match;
    // A kept match that has left the time since is no longer its last: the time is looked at anew.
    if (kept->second->FPlayTime != match->FPlayTime)
        kept->second = match->LastMatchAtTime();
    return TMatchList::CompareTimeMatchOrder(match, kept->second) > 0 ? match : kept->second;
}

void TAutoPlan::SetMatchOrder(TMatch* match)
{
    if (match->FPlayTime == 0)
        return;
    const TMatch* last = LastAtTime(match);
    match->FMatchOrder = last->FMatchOrder + 1;
    FLastAtTime[match->FPlayTime] = TMatchList::CompareTimeMatchOrder(match, last) > 0 ? match : last;
}

void TAutoPlan::NoteMatchAtTime(const TMatch* match)
{
    if (match->FPlayTime != 0)
        FLastAtTime[match->FPlayTime] = LastAtTime(match);
}

int TAutoPlan::PlanMatches(const std::function<void(int, int)>& progress)
{
    if (!FTournament)
        return 0;
    // The last match of every time, found in one pass; each placed match then updates its own time.
    FLastAtTime.clear();
    for (const TMatch* m : *FTournament->Matches) {
        if (m->FPlayTime == 0)
            continue;
        const TMatch*& last = FLastAtTime[m->FPlayTime];
        if (!last || TMatchList::CompareTimeMatchOrder(m, last) > 0)
            last = m;
    }
    TMatchList planned;
    FCourtCounts.Current = false;
    FRefusals.Clear();
    const int total = PlanMatchList->Count();
    int done = 0;
    for (TMatch* m : *PlanMatchList) {
        if (PlanMatch(m)) {
            planned.Add(m);
            if (TMatch* twin = MirroredTwin(m))
                planned.Add(twin);
        }
        if (progress)
            progress(++done, total);
    }
    RunInPlanningBatch(FTournament, [&planned] {
        for (TMatch* m : planned)
            m->Save();
    });
    FTournament->ClassifyMatches(&planned);
    for (TDraw* draw : *FDraws)
        if (draw->FEvent)
            draw->FEvent->UpdateStatus();
    int count = 0;
    for (TMatch* m : *PlanMatchList)
        count += m->FPlayTime != 0;
    return count;
}
