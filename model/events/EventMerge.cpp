// Merging one event into another, and the rating and ranking averages of the players who played in an
// event.
#include "model/OrvaneTournament.h"

using namespace model;

namespace {

// The old entry of a pair the new event already has: its place in the stages the other entry is not in
// goes to that entry with its rows, so that seeds and statuses in the moved draws are kept.
void HandStageEntriesOver(TEntry* from, TEntry* to)
{
    const std::vector<TStageEntry*> stageEntries = from->FStageEntries->Items();
    for (TStageEntry* se : stageEntries)
        if (se->FStage && !se->FStage->IsExclusive() && !to->FStageEntries->FindStage(se->FStage)) {
            se->SetEntry(to);
            se->Save();
        }
}

// An alternates or exclude list joins the other event's list of that type; an entry already on it
// keeps its place there.
void JoinStageEntries(TStage* from, TStage* into)
{
    DetachAll(*from->FStageEntryList, [into](TStageEntry* se) {
        if (se->FEntry && se->FEntry->FStageEntries->FindStage(into)) {
            se->Delete();
        } else {
            se->SetStage(into);
            se->Save();
        }
    });
}

// The distinct players of the entries that played at least one match not decided by walkover.
void PlayersWhoPlayed(const TEvent& event, TPlayerList& players)
{
    for (const TEntry* entry : *event.FEntries) {
        if (entry->NumMatchesPlayedExclWalkovers() <= 0)
            continue;
        for (TPlayer* p : {entry->FPlayer1, entry->FPlayer2})
            if (p)
                AddOnce(players, p);
    }
}

} // namespace

void TEvent::MergeTo(TEvent* NewEvent)
{
    if (!NewEvent || NewEvent == this)
        return;
    DetachAll(*FEntries, [&](TEntry* entry) {
        TEntry* same = NewEvent->FEntries->FindPlayer(entry->FPlayer1, entry->FPlayer2);
        if (!same) {
            entry->SetEvent(NewEvent);
            entry->Save();
            return;
        }
        DetachAll(*entry->FMatches, [same](TMatch* m) {
            m->SetEntry(same);
            m->Save();
        });
        HandStageEntriesOver(entry, same);
        entry->Delete();
    });

    // Deleting the stages would take the draws' stage and the entries' seeds, statuses and acceptances
    // with them: every stage still in use moves instead.
    const std::vector<TStage*> stages = FStages->Items();
    for (TStage* stage : stages) {
        if (stage->IsExclusive())
            if (TStage* into = NewEvent->FStages->ItemByStageType(stage->FStageType)) {
                JoinStageEntries(stage, into);
                continue;
            }
        if (!stage->CanDelete()) {
            stage->SetEvent(NewEvent);
            stage->Save();
        }
    }
    NewEvent->FStages->CheckDisplayOrder();

    DetachAll(*FDraws, [NewEvent](TDraw* draw) {
        draw->SetEvent(NewEvent);
        draw->Save();
    });
    Delete();
}

double TEvent::Top4AVGRating() const
{
    TPlayerList players;
    PlayersWhoPlayed(*this, players);
    if (IsDoubles())
        players.SortRating2();
    else
        players.SortRating1();
    double sum = 0;
    int counted = 0;
    for (const TPlayer* p : players) {
        if (counted == 4)
            break;
        const double rating = p->EventRating(this);
        if (rating != 0) {
            sum += rating;
            ++counted;
        }
    }
    return counted == 0 ? 0 : sum / counted;
}

double TEvent::Top8AVGRank()
{
    if (FNumRanked == 0)
        return 0;
    TPlayerList players;
    PlayersWhoPlayed(*this, players);
    players.SortEventRanking(this);
    int sum = 0;
    int counted = 0;
    for (const TPlayer* p : players) {
        if (counted == 8)
            break;
        if (const int ranking = p->EventRanking(this)) {
            sum += ranking;
            ++counted;
        }
    }
    sum += (8 - counted) * FNumRanked;
    return sum / 8.0;
}
