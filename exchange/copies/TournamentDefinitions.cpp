/*
 * Lists the downloaded information records of the open tournament, none when no tournament is
 * open, and removes one of them together with the links its events have to it.
 */
#include "exchange/copies/TournamentDefinitions.h"

#include "exchange/imports/ImportTransaction.h"
#include "model/OrvaneTournament.h"

QList<TTournamentInformation*> TournamentDefinitions()
{
    QList<TTournamentInformation*> list;
    if (!::Tournament)
        return list;
    const TTournamentInformations& all = *::Tournament->TournamentInformations;
    for (int i = 0; i < all.Count(); ++i)
        if (all.GetItem(i)->FTournamentInformationType == titDownloaded)
            list << all.GetItem(i);
    return list;
}

bool DeleteTournamentDefinition(TTournamentInformation* definition)
{
    return RunImportTransaction([definition] {
        TEvents& events = *::Tournament->Events;
        for (int i = 0; i < events.Count(); ++i) {
            TEvent* event = events.GetItem(i);
            if (event->FTournamentInformation != definition)
                continue;
            // The events let go of the record before it is deleted, so none is left pointing at a
            // deleted object.
            event->SetTournamentInformation(nullptr);
            event->FForeignID.clear();
            event->Save();
        }
        definition->Delete();
    });
}
