// The binding of the tournament's save and delete events to the row writers of the data module. It is
// made once at start-up, before any file opens, and outlives every file.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

namespace {

// Sets an event of the tournament to a method of the data module.
template <class Event, class... Args>
void Bind(Event& event, TDM* module, void (TDM::*handler)(Args...))
{
    event = [module, handler](Args... args) { (module->*handler)(args...); };
}

} // namespace

void TDM::ConnectDB()
{
    if (!::Tournament)
        return;
    TTournament& t = *::Tournament;

    Bind(t.FOnSavePlayer, this, &TDM::SavePlayer);
    Bind(t.FOnSaveEntry, this, &TDM::SaveEntry);
    Bind(t.FOnSaveOnlineEntry, this, &TDM::SaveOnlineEntry);
    Bind(t.FOnSaveClub, this, &TDM::SaveClub);
    Bind(t.FOnSaveDistrict, this, &TDM::SaveDistrict);
    Bind(t.FOnSaveTournamentDay, this, &TDM::SaveTournamentDay);
    Bind(t.FOnSaveTournamentTime, this, &TDM::SaveTournamentTime);
    Bind(t.FOnSaveLocation, this, &TDM::SaveLocation);
    Bind(t.FOnSaveCourt, this, &TDM::SaveCourt);
    Bind(t.FOnSaveCourtType, this, &TDM::SaveCourtType);
    Bind(t.FOnSaveDraw, this, &TDM::SaveDraw);
    Bind(t.FOnSaveLink, this, &TDM::SaveLink);
    Bind(t.FOnSaveMatch, this, &TDM::SaveMatch);
    Bind(t.FOnSaveOrderOfPlay, this, &TDM::SaveOrderOfPlay);
    Bind(t.FOnSaveOrderOfPlayItem, this, &TDM::SaveOrderOfPlayItem);
    Bind(t.FOnSaveEntryFormItem, this, &TDM::SaveEntryFormItem);
    Bind(t.FOnSavePlayerEntryFormItem, this, &TDM::SavePlayerEntryFormItem);
    Bind(t.FOnSaveEventSchedule, this, &TDM::SaveEventSchedule);
    Bind(t.FOnSaveEventScheduleItem, this, &TDM::SaveEventScheduleItem);
    Bind(t.FOnSaveEventScheduleBlock, this, &TDM::SaveEventScheduleBlock);
    Bind(t.FOnSaveTournamentSchedule, this, &TDM::SaveTournamentSchedule);
    Bind(t.FOnSaveEntryStage, this, &TDM::SaveStageEntry);

    Bind(t.FOnDeletePlayer, this, &TDM::DeletePlayer);
    Bind(t.FOnDeleteEntry, this, &TDM::DeleteEntry);
    Bind(t.FOnDeleteOnlineEntry, this, &TDM::DeleteOnlineEntry);
    Bind(t.FOnDeleteClub, this, &TDM::DeleteClub);
    Bind(t.FOnDeleteDistrict, this, &TDM::DeleteDistrict);
    Bind(t.FOnDeleteTournamentDay, this, &TDM::DeleteTournamentDay);
    Bind(t.FOnDeleteTournamentTime, this, &TDM::DeleteTournamentTime);
    Bind(t.FOnDeleteLink, this, &TDM::DeleteLink);
    Bind(t.FOnDeleteCourt, this, &TDM::DeleteCourt);
    Bind(t.FOnDeleteCourtType, this, &TDM::DeleteCourtType);
    Bind(t.FOnDeleteLocation, this, &TDM::DeleteLocation);
    Bind(t.FOnDeleteDraw, this, &TDM::DeleteDraw);
    Bind(t.FOnDeleteMatch, this, &TDM::DeleteMatch);
    Bind(t.FOnDeleteOrderOfPlay, this, &TDM::DeleteOrderOfPlay);
    Bind(t.FOnDeleteOrderOfPlayItem, this, &TDM::DeleteOrderOfPlayItem);
    Bind(t.FOnDeleteEntryFormItem, this, &TDM::DeleteEntryFormItem);
    Bind(t.FOnDeletePlayerEntryFormItem, this, &TDM::DeletePlayerEntryFormItem);
    Bind(t.FOnDeleteEventSchedule, this, &TDM::DeleteEventSchedule);
    Bind(t.FOnDeleteEventScheduleItem, this, &TDM::DeleteEventScheduleItem);
    Bind(t.FOnDeleteEventScheduleBlock, this, &TDM::DeleteEventScheduleBlock);
    Bind(t.FOnDeleteTournamentSchedule, this, &TDM::DeleteTournamentSchedule);
    Bind(t.FOnDeleteEntryStage, this, &TDM::DeleteStageEntry);
}
