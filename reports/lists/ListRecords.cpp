/*
 * Collects tournament records into lists that the caller supplies. The functions only append, so a
 * list should arrive empty. Draws and events keep collection order, while the other lists are
 * sorted once filled.
 */
#include "reports/lists/ListRecords.h"

#include "model/OrvaneTournament.h"

void GatherDraws(const TTournament& tournament, TDrawList& draws)
{
    for (int i = 0; i < tournament.Events->Count(); ++i) {
        const TEvent* event = tournament.Events->GetItem(i);
        for (int k = 0; k < event->FDraws->Count(); ++k)
            draws.Add(event->FDraws->GetDraw(k));
    }
}

void GatherPartnerWanted(const TTournament& tournament, TEntryList& entries)
{
    for (int i = 0; i < tournament.Entries->Count(); ++i) {
        TEntry* entry = tournament.Entries->GetItem(i);
        // Entries without an event are skipped here too, before their event is asked whether it is
        // doubles.
        if (!entry->FEvent || !entry->FEvent->IsDoubles() || entry->FPlayer2)
            continue;
        // Null when the entry has no stage entries, which lets it pass the Exclude test below.
        const TStageEntry* first = entry->FStageEntries->Count() > 0 ? entry->FStageEntries->GetStageEntry(0) : nullptr;
        if (first && first->FStage && first->FStage->FStageType == stExclude)
            continue;
        entries.Add(entry);
    }
    entries.SortNr();
}

void GatherClubs(const TTournament& tournament, TClubList& clubs)
{
    for (int i = 0; i < tournament.Clubs->Count(); ++i) {
        TClub* club = tournament.Clubs->GetItem(i);
        if (club->FPlayers && club->FPlayers->Count() > 0)
            clubs.Add(club);
    }
    clubs.Sort();
    for (int i = 0; i < tournament.Players->Count(); ++i)
        if (!tournament.Players->GetItem(i)->FClub) {
            // Added after the sort so that it stays last. One null entry stands for all players
            // without a club, hence the break; whoever reads the list must expect it.
            clubs.Add(nullptr);
            break;
        }
}

void GatherEvents(const TTournament& tournament, TEventList& events)
{
    for (int i = 0; i < tournament.Events->Count(); ++i)
        events.Add(tournament.Events->GetItem(i));
}

void GatherNotes(const TTournament& tournament, TNoteList& notes)
{
    for (int i = 0; i < tournament.Notes->Count(); ++i)
        notes.Add(tournament.Notes->GetItem(i));
    notes.Sort();
}

void GatherPlayingPlayers(const TTournament& tournament, TPlayerList& players)
{
    for (int i = 0; i < tournament.Players->Count(); ++i) {
        TPlayer* player = tournament.Players->GetItem(i);
        if (player->EventsPlayed() > 0)
            players.Add(player);
    }
    players.SortName();
}
