#include "scheduling/PlanOOPEngine.h"

#include "model/OrvaneTournament.h"
#include "model/core/OrvaneViews.h"
#include "model/matches/MatchByes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "scheduling/PlanningBatch.h"

#include <algorithm>

TPlanOOPEngine::TPlanOOPEngine() : FPlayers(std::make_unique<TPlayerList>()) {}

TPlanOOPEngine::~TPlanOOPEngine() = default;

void TPlanOOPEngine::SetOrderOfPlay(TOrderOfPlay* value)
{
    FOrderOfPlay = value;
    OrvaneOrderOfPlay = value ? value->FOrvaneOrderOfPlay : nullptr;
}

void TPlanOOPEngine::SetMatch(TMatch* value)
{
    FMatch = value;
    FPlayers->Clear();
    if (value)
        value->FindMatchPlayers(FPlayers.get());
}

void TPlanOOPEngine::SetRestRounds(int value)
{
    FRestRounds = value;
    SetRestAvailability();
}

int TPlanOOPEngine::LineCount() const
{
    return FOrderOfPlay ? std::clamp(FOrderOfPlay->FNumRounds, 0, 96) : 0;
}

void TPlanOOPEngine::InitAvailability()
{
    SetMatchAvailability();
    SetRestAvailability();
}

void TPlanOOPEngine::SetMatchAvailability()
{
    if (!FTournament)
        return;
    ClearAvailabilityBits(MatchAvailability);
    for (TPlayer* player : *FPlayers)
        for (TEntry* entry : *player->FEntries) {
            entry->GetScheduledMatches();
            // A copy: another player's refresh may refill the list of a shared entry.
            const std::vector<TMatch*> toPlay = entry->FScheduledMatches->Items();
            for (const TMatch* m : toPlay)
                for (const TOrderOfPlayItem* item : *m->FOrderOfPlayItems) {
                    const int line = item->RoundNr();
                    if (item->FOrderOfPlay == FOrderOfPlay && line >= 1 && line <= 96)
                        SetAvailabilityBit(MatchAvailability, line - 1);
                }
        }
}

void TPlanOOPEngine::SetRestAvailability()
{
    ClearAvailabilityBits(RestAvailability);
    const int lines = LineCount();
    for (int i = 0; i < lines; ++i) {
        if (!AvailabilityBitSet(MatchAvailability, i))
            continue;
        for (int k = std::max(0, i - FRestRounds); k <= std::min(lines - 1, i + FRestRounds); ++k)
            SetAvailabilityBit(RestAvailability, k);
    }
}

bool TPlanOOPEngine::GotoFirstAvailableTime()
{
    InitAvailability();
    SelectedOOPItem = nullptr;
    if (!FOrderOfPlay)
        return false;
    TCourtList visibleCourts;
    FOrderOfPlay->InitVisibleCourts(OrvaneOrderOfPlay ? OrvaneOrderOfPlay->FLocation : nullptr, &visibleCourts);
    const int lines = LineCount();
    for (int i = 0; i < lines; ++i) {
        if (AvailabilityBitSet(MatchAvailability, i) || AvailabilityBitSet(RestAvailability, i))
            continue;
        for (TCourt* court : visibleCourts) {
            if (FLocation && court->FLocation != FLocation)
                continue;
            TOrderOfPlayItem* item = FOrderOfPlay->FOrderOfPlayItems->ItemByPlanning(OrderOfPlayCellCode(i + 1, court));
            if (item && !item->FMatch) {
                SelectedOOPItem = item;
                return true;
            }
        }
    }
    return false;
}

TOrderOfPlayItem* FirstFreeOOPItem(TTournament* tournament, TOrderOfPlay* orderOfPlay, TMatch* match,
                                   TLocation* location, int restRounds)
{
    TPlanOOPEngine engine;
    engine.SetTournament(tournament);
    engine.SetOrderOfPlay(orderOfPlay);
    engine.SetMatch(match);
    engine.SetLocation(location);
    engine.SetRestRounds(restRounds);
    return engine.GotoFirstAvailableTime() ? engine.SelectedOOPItem : nullptr;
}

void PlaceMatchInOOPItem(TMatch* match, TOrderOfPlayItem* item)
{
    // A court's first match follows nothing: it starts at the cell's time, as a dropped match does.
    if (item->RoundNr() == 1 && !item->FMatch && !item->FSubMatch && item->FOrderOfPlayType == oltFollowedBy)
        item->FOrderOfPlayType = oltStartingAt;
    item->SetMatch(match);
    match->SetPlayTimeFromOOP();
    item->Save();
}

int FillOrderOfPlay(TTournament* tournament, TOrderOfPlay* orderOfPlay, const TMatchList& matchList,
                    TLocation* location, int restRounds)
{
    if (!tournament)
        return 0;
    // A court whose ID the cell code cannot hold would stop the search at its first cell, with part of the
    // list planned: it is found before anything changes.
    if (orderOfPlay)
        for (const TCourt* court : *orderOfPlay->FCourts)
            try {
                OrderOfPlayCellCode(1, court);
            } catch (const ERangeError& e) {
                MessageDlg(e.Message() + QStringLiteral("\r\nNo match was planned."), TMsgDlgType::mtError, mbOK);
                return 0;
            }
    int placed = 0, playable = 0;
    RunInPlanningBatch(tournament, [&] {
        for (TMatch* m : matchList) {
            // Nobody plays a bye against a bye, nor a match a side of which nobody can reach: it takes no cell
            // and is no match that failed to find one.
            if (CanNeverBePlayed(*m))
                continue;
            ++playable;
            if (TOrderOfPlayItem* item = FirstFreeOOPItem(tournament, orderOfPlay, m, location, restRounds)) {
                PlaceMatchInOOPItem(m, item);
                ++placed;
            }
        }
    });
    // Told after the commit: nothing waits on the user with the transaction open.
    if (placed < playable)
        MessageDlg(QStringLiteral("%1 matches could not be scheduled with the current settings")
                       .arg(playable - placed),
                   TMsgDlgType::mtError, mbOK);
    return placed;
}
