#pragma once
// The save transaction of the model and the classify batch. Between begin and the outermost commit
// the transaction queues saved records and deleted IDs per kind; the database layer's commit handler
// writes them in one batch and empties the queues. The classify batch defers re-sorting matches
// into the match lists to its outermost commit.
#include "model/core/ModelTypes.h"

#include <QList>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TClassifyBatch;

class TOrvaneTransaction {
public:
    TOrvaneTransaction();
    ~TOrvaneTransaction();

    void BeginTransaction();
    // Fires OnCommitTransaction at the outermost level, then reports every queue left filled.
    void Commit();
    bool InTransaction() const { return FUpdateCount > 0; }
    // Whether a record's save or delete goes to the queues (inside the transaction) rather than to the file
    // at once. Each one that does passes FOnQueue first: empty in the program; a test raises there to make a
    // command fail part-way through its own work, as a save that cannot be made would.
    bool Queues()
    {
        if (!InTransaction())
            return false;
        if (FOnQueue)
            FOnQueue();
        return true;
    }
    std::function<void()> FOnQueue;
    // Empties every queue (closing a file: no queued pointer may outlive its record).
    void ClearQueues();

    int FUpdateCount = 0;
    // An event whose status a save inside the transaction changed: its status is recomputed once, at the
    // outermost commit before the rows are written, rather than at every save of its matches.
    void UpdateEventStatusAtCommit(TTournament* tournament, TEvent* event);

    QList<int> MatchListDelete;
    QList<int> EventListDelete;
    QList<int> StageListDelete;
    QList<int> DrawListDelete;
    QList<int> LinkListDelete;
    QList<int> PlayerListDelete;
    QList<int> TeamListDelete;
    QList<int> EntryListDelete;
    QList<int> StageEntryListDelete;
    QList<int> MatchWarningListDelete;
    QList<int> RankingEntryListDelete;
    QList<int> AvailabilityListDelete;

    std::unique_ptr<TPlayerList> PlayerListSave;
    std::unique_ptr<TPlayerList> TeamListSave;
    std::unique_ptr<TPlayerLevelEntryList> PlayerLevelEntryListSave;
    std::unique_ptr<TRatingEntryList> RatingEntryListSave;
    std::unique_ptr<TRankingEntryList> RankingEntryListSave;
    std::unique_ptr<TPlayerQVRList> PlayerQVRListSave;
    std::unique_ptr<TPlayerUTRList> PlayerUTRListSave;
    std::unique_ptr<TAvailabilityList> AvailabilityListSave;
    std::unique_ptr<TPlayerEntryFormItemList> PlayerEntryFormItemListSave;
    std::unique_ptr<TMatchWarningList> MatchWarningListSave;
    std::unique_ptr<TTournamentMessageList> TournamentMessageListSave;
    std::unique_ptr<TMessageMatchList> MessageMatchListSave;
    std::unique_ptr<TEntryList> EntryListSave;
    std::unique_ptr<TStageEntryList> StageEntryListSave;
    std::unique_ptr<TLinkList> LinkListSave;
    std::unique_ptr<TPaymentList> PaymentListSave;
    std::unique_ptr<TMatchList> MatchListSave;
    std::unique_ptr<TSubMatchList> SubMatchListSave;
    std::unique_ptr<TOrderOfPlayItemList> OOPItemListSave;
    std::unique_ptr<TClubList> ClubListSave;
    std::unique_ptr<TLeagueList> LeagueListSave;
    std::unique_ptr<TEventList> EventListSave;
    std::unique_ptr<TStageList> StageListSave;
    std::unique_ptr<TEventSubMatchList> EventSubMatchListSave;
    std::unique_ptr<TTournamentScheduleList> TournamentScheduleListSave;

    // Hints for the commit handler: which columns it writes of the queued records.
    TMatchListType MatchListType = mltBatch;
    TPlayerListType PlayerListType = pltValidate;
    TEntryListType EntryListType = eltComplete;

private:
    std::vector<std::pair<TTournament*, TEvent*>> FEventsToUpdate;  // not owned; each once
};

// One command's run of changes in the tournament's save transaction (and, when asked, its classify batch):
// begun when the guard is made, written by Commit. Left without Commit, because a save or a model call
// between raised, the guard takes both back to the levels it found; when it began the outermost level it
// also drops what the command queued and fires the tournament's OnRollbackTransaction, by which the data
// module undoes what reached the file. A transaction left open would queue every later save and never
// write it. At the outermost level it fires OnBeginTransaction when made.
class TTransactionGuard {
public:
    explicit TTransactionGuard(TTournament* tournament, bool classifyBatch = false);
    ~TTransactionGuard();
    TTransactionGuard(const TTransactionGuard&) = delete;
    TTransactionGuard& operator=(const TTransactionGuard&) = delete;

    // The transaction, to set the commit's hints; null without a tournament.
    TOrvaneTransaction* operator->() const { return FTransaction; }
    // Commits the transaction, then the classify batch. Raising, it leaves the guard to roll back.
    void Commit();

private:
    TTournament* FTournament = nullptr;
    TOrvaneTransaction* FTransaction = nullptr;
    TClassifyBatch* FBatch = nullptr;
    int FLevel = 0;
    int FBatchLevel = 0;
    bool FEnded = false;
};

// What a window tells the user when its command was undone: the reason, and that nothing of it was stored.
QString UndoneCommandText(const std::exception_ptr& error);

class TClassifyBatch {
public:
    TClassifyBatch();
    ~TClassifyBatch();

    void BeginTransaction() { ++FUpdateCount; }
    // At the outermost level classifies the queued matches in one pass and empties the queue.
    void Commit();
    bool InTransaction() const { return FUpdateCount > 0; }

    int FUpdateCount = 0;
    // The matches waiting for classification, in the order queued; duplicates allowed.
    std::unique_ptr<TMatchList> MatchListSave;
};
