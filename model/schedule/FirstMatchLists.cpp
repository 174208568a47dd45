// The tournament's lists of whom to tell about which match (first matches, matches not yet told), the
// players of a youth team draw, and who is on court now.
#include "model/OrvaneTournament.h"

using namespace model;

namespace {

// Rebuilds what players carry about their matches from the tournament's current rows: the
// FirstMatches lists and the FIsPlaying flags, and it also collects the players of a draw's teams.
// Old contents are wiped first, so repeated runs do not pile up. MakeFirstMatchList and
// MakeNotWarnedList fill the same FirstMatches of the players, so the last one run decides what is
// there.
void ClearFirstMatches(const TPlayers& players)
{
    for (TPlayer* p : players)
        p->FirstMatches.clear();
}

} // namespace

void TTournament::MakeFirstMatchList(const TPlayerList* playerList, bool setWarnedStatus, bool emailOnly)
{
    ClearFirstMatches(*Teams);
    ClearFirstMatches(*Players);
    // The lists were emptied for everyone, so a player outside playerList or skipped for lack of
    // an email ends up with none.
    for (TPlayer* p : *playerList)
        if (!emailOnly || !p->FEmail.isEmpty())
            p->MakeFirstMatches(setWarnedStatus);
}

void TTournament::MakeNotWarnedList(const TPlayerList* playerList)
{
    ClearFirstMatches(*Players);
    for (TMatch* m : *ScheduledMatches) {
        // Players 1 and 2 belong to the first entry, 3 and 4 to the second; a missing partner is
        // null and is skipped below.
        const std::pair<TPlayer*, TEntry*> sides[] = {{m->Player1(), m->Entry1()},
                                                      {m->Player2(), m->Entry1()},
                                                      {m->Player3(), m->Entry2()},
                                                      {m->Player4(), m->Entry2()}};
        for (const auto& [player, entry] : sides) {
            if (!player || !playerList->Contains(player) || m->IsPlayerWarned(player))
                continue;
            auto record = std::make_unique<TFirstMatch>();
            record->FMatch = m;
            record->FPlayer = player;
            record->FEntry = entry;
            record->FStatus = fmScheduled;
            // The player owns the record; a player gets one for each scheduled match not yet told.
            player->FirstMatches.push_back(std::move(record));
        }
    }
}

void TTournament::GetTennisKidsPlayers(const TDraw* draw, TPlayerList* playerList) const
{
    playerList->Clear();
    if (!draw)
        return;
    for (const TPlayer* team : *Teams) {
        if (team->FDrawID != draw->FID)
            continue;
        for (const TTeamPlayer* membership : *team->FTeamPlayers)
            if (membership->FTeam == team && membership->FPlayer)
                AddOnce(*playerList, membership->FPlayer);
    }
}

void TTournament::InitIsPlaying()
{
    // All flags are reset before any is set; resetting court by court could wipe a flag just
    // given.
    for (TPlayer* p : *Players)
        p->FIsPlaying = false;
    for (TPlayer* team : *Teams)
        team->FIsPlaying = false;
    const auto setPlaying = [](TPlayer* player) {
        if (player)
            player->FIsPlaying = true;
    };
    for (const TCourt* court : *Courts) {
        if (const TMatch* m = court->FMatch)
            for (TPlayer* player : {m->Player1(), m->Player2(), m->Player3(), m->Player4()})
                setPlaying(player);
        // A court can hold a match and a rubber at once, and the players of both are then marked.
        if (const TSubMatch* rubber = court->FSubMatch)
            for (TPlayer* player : {rubber->FTeam1Player1, rubber->FTeam1Player2, rubber->FTeam1Player3,
                                    rubber->FTeam2Player1, rubber->FTeam2Player2, rubber->FTeam2Player3})
                setPlaying(player);
    }
}
