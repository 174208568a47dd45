// The commit of a model transaction: every queue the model filled while the transaction was open is
// written in one batch per kind, in a fixed order of kinds, then the queued ids are deleted.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"

#include <utility>

void TDM::BeginTransaction()
{
    if (!ADOConnection1.Connected() || FCommandTransactionLevel > 0)
        return;
    FCommandTransactionLevel = ADOConnection1.BeginTrans();
}

void TDM::RollbackTransaction()
{
    const int level = std::exchange(FCommandTransactionLevel, 0);
    // The connection may have ended the transaction itself (a closed file, a statement error); what it
    // wrote is gone with it.
    while (level > 0 && ADOConnection1.Connected() && ADOConnection1.TransactionLevel() >= level) {
        try {
            ADOConnection1.RollbackTrans();
        } catch (...) {
        }
    }
}

// The command's transaction of the file ends with the commit of the model: what the batches stored is
// written together.
void TDM::CommitCommandTransaction()
{
    // A commit that fails keeps the level, so that the guard's rollback still ends the transaction.
    const int level = FCommandTransactionLevel;
    while (level > 0 && ADOConnection1.Connected() && ADOConnection1.TransactionLevel() >= level)
        ADOConnection1.CommitTrans();
    FCommandTransactionLevel = 0;
}

void TDM::CommitTransaction()
{
    if (!::Tournament)
        return;
    TOrvaneTransaction& tr = *::Tournament->Transaction();

    // Calls the writer of a non-empty queue and empties the queue once its rows are stored. A queue whose
    // rows were rolled back stays filled: the model reports what is left after the commit, and the next
    // commit writes it again, so a failed write never loses a change without a word. A writer that
    // raises leaves its queue, and every later one, filled for the next commit.
    const auto WriteQueue = [this](auto& queue, auto write) {
        if (queue.IsEmpty())
            return;
        FBatchRolledBack = false;
        write(queue);
        if (!FBatchRolledBack)
            queue.Clear();
    };

    // The order matters: a record is written after the records it refers to, so that a reference
    // binds the id its partner has just received (a message before its message links).
    WriteQueue(*tr.LeagueListSave, [this](TLeagueList& q) { WriteLeagueBatch(q, 0); });
    WriteQueue(*tr.EventListSave, [this](TEventList& q) { WriteEventBatch(q); });
    WriteQueue(*tr.StageListSave, [this](TStageList& q) { WriteStageBatch(q); });
    WriteQueue(*tr.EventSubMatchListSave, [this](TEventSubMatchList& q) { WriteEventSubMatchBatch(q); });
    WriteQueue(*tr.ClubListSave, [this](TClubList& q) { WriteClubBatch(q, 0); });
    WriteQueue(*tr.PlayerListSave, [this, &tr](TPlayerList& q) { WritePlayerBatch(q, tr.PlayerListType); });
    // Teams before the entries that name them.
    WriteQueue(*tr.TeamListSave, [this](TPlayerList& q) { WriteTeamBatch(q); });
    WriteQueue(*tr.AvailabilityListSave, [this](TAvailabilityList& q) { WriteAvailabilityBatch(q); });
    WriteQueue(*tr.OOPItemListSave, [this](TOrderOfPlayItemList& q) { WriteOrderOfPlayItemBatch(q); });
    WriteQueue(*tr.EntryListSave, [this, &tr](TEntryList& q) { WriteEntryBatch(q, tr.EntryListType); });
    WriteQueue(*tr.StageEntryListSave, [this](TStageEntryList& q) { WriteStageEntryBatch(q); });
    WriteQueue(*tr.LinkListSave, [this](TLinkList& q) { WriteLinkBatch(q); });
    WriteQueue(*tr.PaymentListSave, [this](TPaymentList& q) { WritePaymentBatch(q); });
    WriteQueue(*tr.PlayerLevelEntryListSave, [this](TPlayerLevelEntryList& q) { WritePlayerLevelEntryBatch(q); });
    WriteQueue(*tr.RatingEntryListSave, [this](TRatingEntryList& q) { WriteRatingEntryBatch(q); });
    WriteQueue(*tr.RankingEntryListSave, [this](TRankingEntryList& q) { WriteRankingEntryBatch(q); });
    WriteQueue(*tr.PlayerQVRListSave, [this](TPlayerQVRList& q) { WritePlayerQVRBatch(q); });
    WriteQueue(*tr.PlayerUTRListSave, [this](TPlayerUTRList& q) { WritePlayerUTRBatch(q); });
    WriteQueue(*tr.PlayerEntryFormItemListSave,
               [this](TPlayerEntryFormItemList& q) { WritePlayerEntryFormItemBatch(q); });
    WriteQueue(*tr.MatchListSave, [this, &tr](TMatchList& q) { WriteMatchBatch(q, tr.MatchListType); });
    WriteQueue(*tr.SubMatchListSave, [this](TSubMatchList& q) { WriteSubMatchBatch(q); });
    WriteQueue(*tr.TournamentMessageListSave, [this](TTournamentMessageList& q) { WriteMessageBatch(q); });
    WriteQueue(*tr.MessageMatchListSave, [this](TMessageMatchList& q) { WriteMessageMatchBatch(q); });
    WriteQueue(*tr.MatchWarningListSave, [this](TMatchWarningList& q) { WriteMatchWarningBatch(q); });
    WriteQueue(*tr.TournamentScheduleListSave,
               [this](TTournamentScheduleList& q) { WriteTournamentScheduleBatch(q); });

    // Dependent rows go before the rows they depend on.
    const std::pair<QList<int>*, const char*> deletes[] = {
        {&tr.StageEntryListDelete, "stageentry"}, {&tr.EntryListDelete, "entry"},
        {&tr.RankingEntryListDelete, "rankingentry"}, {&tr.AvailabilityListDelete, "availability"},
        {&tr.PlayerListDelete, "player"}, {&tr.TeamListDelete, "player"}, {&tr.LinkListDelete, "link"},
        {&tr.MatchListDelete, "playermatch"}, {&tr.DrawListDelete, "draw"},
        {&tr.StageListDelete, "stage"}, {&tr.EventListDelete, "event"},
        {&tr.MatchWarningListDelete, "matchwarning"}};
    for (const auto& [queue, table] : deletes) {
        if (queue->isEmpty())
            continue;
        FBatchRolledBack = false;
        DeleteBatch(QLatin1String(table), *queue);
        if (!FBatchRolledBack)
            queue->clear();
    }
    // Memberships saved while their new team or person had no row wait for the rows written above.
    StoreWaitingTeamPlayers();
    CommitCommandTransaction();
}
