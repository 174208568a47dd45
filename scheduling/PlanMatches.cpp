#include "scheduling/PlanMatches.h"

#include "model/OrvaneTournament.h"
#include "scheduling/PlanEngine.h"
#include "scheduling/PlanningBatch.h"

#include <unordered_map>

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
    // The rounds to the final follow links into later stages recursively: count them once per match.
    std::unordered_map<const TMatch*, int> roundsToFinal;
    for (const TMatch* m : *PlanMatchList)
        roundsToFinal.emplace(m, m->MaxRoundsToFinal(false, false, true));
    PlanMatchList->ExchangeSort([&roundsToFinal](const TMatch* i, const TMatch* j) {
        if (AutoPlanEvent(i) == AutoPlanEvent(j)) {
            if (const int order = AutoPlanDisplayOrder(j) - AutoPlanDisplayOrder(i))
                return order;
        }
        if (const int rounds = roundsToFinal.at(j) - roundsToFinal.at(i))
            return rounds;
        if (const int draw = AutoPlanDrawID(i) - AutoPlanDrawID(j))
            return draw;
        return i->FMatchNr - j->FMatchNr;
    });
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
    if (!engine.GotoFirstAvailableTime() || !engine.PlanningValid())
        return false;
    match->SetPlayTime(engine.SelectedTime());
    match->CalculateMatchOrder();
    TMatch* twin = MirroredTwin(match);
    if (twin)
        twin->SetPlayTime(match->FPlayTime);
    // The next match sees this one in the counters without a recount of every scheduled match.
    if (FCourtCounts.Current)
        FCourtCounts.Current = FTournament->BookScheduledMatch(match, engine.PlanCourts()) &&
                               (!twin || FTournament->BookScheduledMatch(twin, engine.PlanCourts()));
    return true;
}

int TAutoPlan::PlanMatches(const std::function<void(int, int)>& progress)
{
    if (!FTournament)
        return 0;
    TMatchList planned;
    FCourtCounts.Current = false;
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
