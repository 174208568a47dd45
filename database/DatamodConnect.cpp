// The binding of the tournament's save and delete events to the row writers of the data module. It is
// made once at start-up, before any file opens, and outlives every file.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

namespace {

// Sets an event of the tournament to a method of the data module.
template <class Event, class... Args>
void Bind(Event& event, TDM* module, void (TDM::*handler)(Args...))
{
    // The lambda copies the two pointers and owns nothing, so the data module must live as long as
    // the tournament can raise the event. Args is deduced from the handler (for SaveLocation the
    // single type TLocation*), and the event's signature has to fit it. A handler must be a
    // non-const void method, and an overloaded name needs a cast first. The assignment replaces
    // what the event held, so a second binding takes the place of the first.
    event = [module, handler](Args... args) { (module->*handler)(args...); };
}

} // namespace

// Each line below is a plain assignment, so their order has no effect on the order in which rows
// are written; for the queued kinds CommitTransaction decides that. Running it again on the same
// tournament just sets the same handlers once more. A new kind of record needs its save and its
// delete event bound here to reach the row writers.
void TDM::ConnectDB()
{
    // Without a tournament object the method returns silently with no event bound, so the global
    // must be set before the call.
    if (!::Tournament)
        return;
    // The handlers go into the object the global points to now; another TTournament put in its
    // place needs this call again.
    TTournament& t = *::Tournament;

    // The log is the one kind here with a save event and no delete event among the bindings below.
    Bind(t.FOnSaveTournamentLog, this, &TDM::SaveTournamentLog);
    Bind(t.FOnSavePlayer, this, &TDM::SavePlayer);
    Bind(t.FOnSaveEntry, this, &TDM::SaveEntry);
    Bind(t.FOnSaveOnlineEntry, this, &TDM::SaveOnlineEntry);
    Bind(t.FOnSavePlayerLevel, this, &TDM::SavePlayerLevel);
    Bind(t.FOnSaveClub, this, &TDM::SaveClub);
    Bind(t.FOnSaveDistrict, this, &TDM::SaveDistrict);
    Bind(t.FOnSaveAvailability, this, &TDM::SaveAvailability);
    // Days, time slots, locations, courts and court types have no queue in CommitTransaction.
    // Their handlers in DatamodCourts.cpp go through SaveRow and give the object the id it
    // returns.
    Bind(t.FOnSaveTournamentDay, this, &TDM::SaveTournamentDay);
    Bind(t.FOnSaveTournamentTime, this, &TDM::SaveTournamentTime);
    Bind(t.FOnSaveLocation, this, &TDM::SaveLocation);
    Bind(t.FOnSaveCourt, this, &TDM::SaveCourt);
    Bind(t.FOnSaveCourtType, this, &TDM::SaveCourtType);
    Bind(t.FOnSaveEvent, this, &TDM::SaveEvent);
    Bind(t.FOnSaveLeague, this, &TDM::SaveLeague);
    Bind(t.FOnSaveLeagueScoringFormat, this, &TDM::SaveLeagueScoringFormat);
    Bind(t.FOnSaveLeagueScoringFormatItem, this, &TDM::SaveLeagueScoringFormatItem);
    // CommitTransaction has a queue for the ids of deleted draws but none for saved draws, so none
    // of its batches stands in for this handler.
    Bind(t.FOnSaveDraw, this, &TDM::SaveDraw);
    Bind(t.FOnSaveLink, this, &TDM::SaveLink);
    Bind(t.FOnSavePayment, this, &TDM::SavePayment);
    Bind(t.FOnSaveMatch, this, &TDM::SaveMatch);
    Bind(t.FOnSaveNote, this, &TDM::SaveNote);
    Bind(t.FOnSaveOrderOfPlay, this, &TDM::SaveOrderOfPlay);
    Bind(t.FOnSaveOrderOfPlayItem, this, &TDM::SaveOrderOfPlayItem);
    Bind(t.FOnSaveIncome, this, &TDM::SaveIncome);
    Bind(t.FOnSaveCodeViolation, this, &TDM::SaveCodeViolation);
    // Event and method differ in name here, TournamentMessage against Message, and so do their
    // delete partners. In the commit, messages are written before message links because a link
    // stores the message's id.
    Bind(t.FOnSaveTournamentMessage, this, &TDM::SaveMessage);
    Bind(t.FOnSaveMessageMatch, this, &TDM::SaveMessageMatch);
    Bind(t.FOnSaveReplacement, this, &TDM::SaveReplacement);
    Bind(t.FOnSaveEntryFormItem, this, &TDM::SaveEntryFormItem);
    Bind(t.FOnSavePlayerEntryFormItem, this, &TDM::SavePlayerEntryFormItem);
    Bind(t.FOnSaveScoringFormat, this, &TDM::SaveScoringFormat);
    Bind(t.FOnSaveRankingCategory, this, &TDM::SaveRankingCategory);
    Bind(t.FOnSaveRankingEntry, this, &TDM::SaveRankingEntry);
    Bind(t.FOnSavePlayerLevelEntry, this, &TDM::SavePlayerLevelEntry);
    Bind(t.FOnSaveRatingEntry, this, &TDM::SaveRatingEntry);
    Bind(t.FOnSaveRatingSection, this, &TDM::SaveRatingSection);
    Bind(t.FOnSaveEventPrizeMoney, this, &TDM::SaveEventPrizeMoney);
    Bind(t.FOnSavePlayerPrizeMoney, this, &TDM::SavePlayerPrizeMoney);
    Bind(t.FOnSaveWithdrawal, this, &TDM::SaveWithdrawal);
    Bind(t.FOnSaveMatchWarning, this, &TDM::SaveMatchWarning);
    Bind(t.FOnSaveTournamentFile, this, &TDM::SaveTournamentFile);
    Bind(t.FOnSaveTournamentInformation, this, &TDM::SaveTournamentInformation);
    Bind(t.FOnSavePlayerQVR, this, &TDM::SavePlayerQVR);
    Bind(t.FOnSavePlayerUTR, this, &TDM::SavePlayerUTR);
    Bind(t.FOnSaveOfficial, this, &TDM::SaveOfficial);
    Bind(t.FOnSaveFixtureTemplate, this, &TDM::SaveFixtureTemplate);
    Bind(t.FOnSaveFixtureTemplateItem, this, &TDM::SaveFixtureTemplateItem);
    Bind(t.FOnSaveFixture, this, &TDM::SaveFixture);
    Bind(t.FOnSaveFixtureItem, this, &TDM::SaveFixtureItem);
    Bind(t.FOnSaveEventSchedule, this, &TDM::SaveEventSchedule);
    Bind(t.FOnSaveEventScheduleItem, this, &TDM::SaveEventScheduleItem);
    Bind(t.FOnSaveEventScheduleBlock, this, &TDM::SaveEventScheduleBlock);
    Bind(t.FOnSaveEventPart, this, &TDM::SaveEventPart);
    Bind(t.FOnSaveDrawFormat, this, &TDM::SaveDrawFormat);
    Bind(t.FOnSaveDrawFormatItem, this, &TDM::SaveDrawFormatItem);
    Bind(t.FOnSaveSeedingRule, this, &TDM::SaveSeedingRule);
    Bind(t.FOnSaveSeedingRuleItem, this, &TDM::SaveSeedingRuleItem);
    Bind(t.FOnSaveMailTemplate, this, &TDM::SaveMailTemplate);
    Bind(t.FOnSaveTournamentSchedule, this, &TDM::SaveTournamentSchedule);
    Bind(t.FOnSaveStage, this, &TDM::SaveStage);
    // The words are swapped between the two names: the event says EntryStage, the method
    // StageEntry. The delete binding does the same, so a search for one name misses the other.
    Bind(t.FOnSaveEntryStage, this, &TDM::SaveStageEntry);
    // Teams share the player table with persons: CommitTransaction writes their queue as a
    // TPlayerList and deletes their ids from "player". Only the events and the queues keep the two
    // apart.
    Bind(t.FOnSaveTeam, this, &TDM::SaveTeam);
    // A membership needs the ids of both its team and its person. One saved before either has a
    // row waits for StoreWaitingTeamPlayers, which the commit calls after all its batches.
    Bind(t.FOnSaveTeamPlayer, this, &TDM::SaveTeamPlayer);
    Bind(t.FOnSaveEventSubMatch, this, &TDM::SaveEventSubMatch);
    Bind(t.FOnSaveSubMatch, this, &TDM::SaveSubMatch);

    // The delete half covers the same kinds as the save half, the log excepted, but not in the
    // same order: TournamentDay, for instance, comes after the leagues here. Look for a partner by
    // name, not by position.
    Bind(t.FOnDeletePlayer, this, &TDM::DeletePlayer);
    Bind(t.FOnDeleteEntry, this, &TDM::DeleteEntry);
    Bind(t.FOnDeleteOnlineEntry, this, &TDM::DeleteOnlineEntry);
    Bind(t.FOnDeletePlayerLevel, this, &TDM::DeletePlayerLevel);
    // Saved clubs are queued for the commit, but it has no queue for deleted ones; the same holds
    // for leagues and payments.
    Bind(t.FOnDeleteClub, this, &TDM::DeleteClub);
    Bind(t.FOnDeleteDistrict, this, &TDM::DeleteDistrict);
    Bind(t.FOnDeleteAvailability, this, &TDM::DeleteAvailability);
    Bind(t.FOnDeleteEvent, this, &TDM::DeleteEvent);
    Bind(t.FOnDeleteLeague, this, &TDM::DeleteLeague);
    Bind(t.FOnDeleteLeagueScoringFormat, this, &TDM::DeleteLeagueScoringFormat);
    Bind(t.FOnDeleteLeagueScoringFormatItem, this, &TDM::DeleteLeagueScoringFormatItem);
    Bind(t.FOnDeleteTournamentDay, this, &TDM::DeleteTournamentDay);
    Bind(t.FOnDeleteTournamentTime, this, &TDM::DeleteTournamentTime);
    Bind(t.FOnDeleteLink, this, &TDM::DeleteLink);
    Bind(t.FOnDeletePayment, this, &TDM::DeletePayment);
    Bind(t.FOnDeleteCourt, this, &TDM::DeleteCourt);
    Bind(t.FOnDeleteCourtType, this, &TDM::DeleteCourtType);
    // This handler removes the time slot rows of the location as well as its own row, so one event
    // changes two tables.
    Bind(t.FOnDeleteLocation, this, &TDM::DeleteLocation);
    Bind(t.FOnDeleteDraw, this, &TDM::DeleteDraw);
    Bind(t.FOnDeleteMatch, this, &TDM::DeleteMatch);
    Bind(t.FOnDeleteNote, this, &TDM::DeleteNote);
    Bind(t.FOnDeleteIncome, this, &TDM::DeleteIncome);
    Bind(t.FOnDeleteCodeViolation, this, &TDM::DeleteCodeViolation);
    Bind(t.FOnDeleteOrderOfPlay, this, &TDM::DeleteOrderOfPlay);
    Bind(t.FOnDeleteOrderOfPlayItem, this, &TDM::DeleteOrderOfPlayItem);
    Bind(t.FOnDeleteOfficial, this, &TDM::DeleteOfficial);
    Bind(t.FOnDeleteTournamentMessage, this, &TDM::DeleteMessage);
    Bind(t.FOnDeleteMessageMatch, this, &TDM::DeleteMessageMatch);
    Bind(t.FOnDeleteReplacement, this, &TDM::DeleteReplacement);
    Bind(t.FOnDeleteEntryFormItem, this, &TDM::DeleteEntryFormItem);
    Bind(t.FOnDeletePlayerEntryFormItem, this, &TDM::DeletePlayerEntryFormItem);
    Bind(t.FOnDeleteScoringFormat, this, &TDM::DeleteScoringFormat);
    Bind(t.FOnDeleteRankingCategory, this, &TDM::DeleteRankingCategory);
    Bind(t.FOnDeleteRankingEntry, this, &TDM::DeleteRankingEntry);
    Bind(t.FOnDeletePlayerLevelEntry, this, &TDM::DeletePlayerLevelEntry);
    Bind(t.FOnDeleteRatingEntry, this, &TDM::DeleteRatingEntry);
    Bind(t.FOnDeleteRatingSection, this, &TDM::DeleteRatingSection);
    Bind(t.FOnDeleteEventPrizeMoney, this, &TDM::DeleteEventPrizeMoney);
    Bind(t.FOnDeletePlayerPrizeMoney, this, &TDM::DeletePlayerPrizeMoney);
    Bind(t.FOnDeleteWithdrawal, this, &TDM::DeleteWithdrawal);
    Bind(t.FOnDeleteMatchWarning, this, &TDM::DeleteMatchWarning);
    Bind(t.FOnDeleteFixtureTemplate, this, &TDM::DeleteFixtureTemplate);
    Bind(t.FOnDeleteFixtureTemplateItem, this, &TDM::DeleteFixtureTemplateItem);
    Bind(t.FOnDeleteFixture, this, &TDM::DeleteFixture);
    Bind(t.FOnDeleteFixtureItem, this, &TDM::DeleteFixtureItem);
    Bind(t.FOnDeleteTournamentFile, this, &TDM::DeleteTournamentFile);
    Bind(t.FOnDeleteEventSchedule, this, &TDM::DeleteEventSchedule);
    Bind(t.FOnDeleteEventScheduleItem, this, &TDM::DeleteEventScheduleItem);
    Bind(t.FOnDeleteEventScheduleBlock, this, &TDM::DeleteEventScheduleBlock);
    Bind(t.FOnDeleteEventPart, this, &TDM::DeleteEventPart);
    Bind(t.FOnDeleteTournamentInformation, this, &TDM::DeleteTournamentInformation);
    Bind(t.FOnDeleteDrawFormat, this, &TDM::DeleteDrawFormat);
    Bind(t.FOnDeleteDrawFormatItem, this, &TDM::DeleteDrawFormatItem);
    Bind(t.FOnDeleteSeedingRule, this, &TDM::DeleteSeedingRule);
    Bind(t.FOnDeleteSeedingRuleItem, this, &TDM::DeleteSeedingRuleItem);
    Bind(t.FOnDeleteMailTemplate, this, &TDM::DeleteMailTemplate);
    Bind(t.FOnDeleteTournamentSchedule, this, &TDM::DeleteTournamentSchedule);
    Bind(t.FOnDeleteStage, this, &TDM::DeleteStage);
    Bind(t.FOnDeleteEntryStage, this, &TDM::DeleteStageEntry);
    Bind(t.FOnDeletePlayerQVR, this, &TDM::DeletePlayerQVR);
    Bind(t.FOnDeletePlayerUTR, this, &TDM::DeletePlayerUTR);
    Bind(t.FOnDeleteTeam, this, &TDM::DeleteTeam);
    Bind(t.FOnDeleteTeamPlayer, this, &TDM::DeleteTeamPlayer);
    Bind(t.FOnDeleteEventSubMatch, this, &TDM::DeleteEventSubMatch);
    Bind(t.FOnDeleteSubMatch, this, &TDM::DeleteSubMatch);
}
