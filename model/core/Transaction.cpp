/*
 * Runs nested changes to a tournament as one unit, counting levels in FUpdateCount so that only
 * the outermost commit does any work. Saved records and deleted IDs gather in the transaction's
 * queues until that commit fires the handler which writes them. TTransactionGuard remembers the
 * levels it found, opens the transaction and, if asked, the classify batch, and either commits
 * both or puts the levels back in its destructor. A failure at the outermost level also empties
 * the queues and fires the rollback event.
 */
#include "model/OrvaneTournament.h"

#include "platform/rtl/ExceptionText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <algorithm>

// The save lists are created once and stay for the object's lifetime, so Commit and ClearQueues
// use them without a null test. A new queue has to be added here, to the reports in Commit and to
// ClearQueues.
TOrvaneTransaction::TOrvaneTransaction()
    : PlayerListSave(std::make_unique<TPlayerList>()),
      TeamListSave(std::make_unique<TPlayerList>()),
      PlayerLevelEntryListSave(std::make_unique<TPlayerLevelEntryList>()),
      RatingEntryListSave(std::make_unique<TRatingEntryList>()),
      RankingEntryListSave(std::make_unique<TRankingEntryList>()),
      PlayerQVRListSave(std::make_unique<TPlayerQVRList>()),
      PlayerUTRListSave(std::make_unique<TPlayerUTRList>()),
      AvailabilityListSave(std::make_unique<TAvailabilityList>()),
      PlayerEntryFormItemListSave(std::make_unique<TPlayerEntryFormItemList>()),
      MatchWarningListSave(std::make_unique<TMatchWarningList>()),
      TournamentMessageListSave(std::make_unique<TTournamentMessageList>()),
      MessageMatchListSave(std::make_unique<TMessageMatchList>()),
      EntryListSave(std::make_unique<TEntryList>()),
      StageEntryListSave(std::make_unique<TStageEntryList>()),
      LinkListSave(std::make_unique<TLinkList>()),
      PaymentListSave(std::make_unique<TPaymentList>()),
      MatchListSave(std::make_unique<TMatchList>()),
      SubMatchListSave(std::make_unique<TSubMatchList>()),
      OOPItemListSave(std::make_unique<TOrderOfPlayItemList>()),
      ClubListSave(std::make_unique<TClubList>()),
      LeagueListSave(std::make_unique<TLeagueList>()),
      EventListSave(std::make_unique<TEventList>()),
      StageListSave(std::make_unique<TStageList>()),
      EventSubMatchListSave(std::make_unique<TEventSubMatchList>()),
      TournamentScheduleListSave(std::make_unique<TTournamentScheduleList>())
{
}

TOrvaneTransaction::~TOrvaneTransaction() = default;

void TOrvaneTransaction::BeginTransaction()
{
    ++FUpdateCount;
    // Every begin, a nested one too, resets the hints; a caller sets its own after its begin.
    MatchListType = mltBatch;
    EntryListType = eltComplete;
    PlayerListType = pltValidate;
}

void TOrvaneTransaction::UpdateEventStatusAtCommit(TTournament* tournament, TEvent* event)
{
    // The pair is only compared here. At commit the event is looked up by its pointer before it is
    // used, but the tournament is dereferenced at once and so must outlive the noted entry.
    const std::pair<TTournament*, TEvent*> item(tournament, event);
    if (std::find(FEventsToUpdate.begin(), FEventsToUpdate.end(), item) == FEventsToUpdate.end())
        FEventsToUpdate.push_back(item);
}

void TOrvaneTransaction::Commit()
{
    // Still inside the transaction, so that what the new statuses save joins the batch. An event deleted
    // since it was noted is no longer in the tournament and is skipped.
    while (FUpdateCount == 1 && !FEventsToUpdate.empty()) {
        // Swapping into a local vector keeps this iteration valid if a status update notes further
        // events. Those land in the emptied member and the while loop takes them in another pass.
        std::vector<std::pair<TTournament*, TEvent*>> events;
        events.swap(FEventsToUpdate);
        for (const auto& [tournament, event] : events)
            if (tournament->Events->IndexOf(event) >= 0)
                event->UpdateStatus();
    }
    if (FUpdateCount > 0)
        --FUpdateCount;
    // A nested commit ends here: from level 2 the count drops to 1 and nothing is written. At the
    // outermost level the count is already 0 when the handler runs, so Queues() returns false for
    // a save made inside it.
    if (InTransaction())
        return;
    if (::Tournament)
        model::Fire(::Tournament->FOnCommitTransaction);

    // The handler empties what it has written; whatever is left is reported and kept.
    const auto report = [](bool filled, const char* name) {
        // A filled queue only causes a message and does not raise, so the commit still counts as
        // done and the leftovers meet the handler again at the next outermost commit.
        if (filled)
            ShowMessage(QString::fromLatin1(name) + QStringLiteral(" not empty"));
    };
    report(!MatchListDelete.isEmpty(), "MatchListDelete");
    report(!EventListDelete.isEmpty(), "EventListDelete");
    report(!StageListDelete.isEmpty(), "StageListDelete");
    report(!DrawListDelete.isEmpty(), "DrawListDelete");
    report(!LinkListDelete.isEmpty(), "LinkListDelete");
    report(!PlayerListDelete.isEmpty(), "PlayerListDelete");
    report(!TeamListDelete.isEmpty(), "TeamListDelete");
    report(!EntryListDelete.isEmpty(), "EntryListDelete");
    report(!StageEntryListDelete.isEmpty(), "StageEntryListDelete");
    report(!RankingEntryListDelete.isEmpty(), "RankingEntryListDelete");
    report(!AvailabilityListDelete.isEmpty(), "AvailabilityListDelete");
    report(!MatchWarningListDelete.isEmpty(), "MatchWarningListDelete");
    report(!PlayerListSave->IsEmpty(), "PlayerListSave");
    report(!TeamListSave->IsEmpty(), "TeamListSave");
    report(!PlayerLevelEntryListSave->IsEmpty(), "PlayerLevelEntryListSave");
    report(!RatingEntryListSave->IsEmpty(), "RatingEntryListSave");
    report(!RankingEntryListSave->IsEmpty(), "RankingEntryListSave");
    report(!PlayerQVRListSave->IsEmpty(), "PlayerQVRListSave");
    report(!PlayerUTRListSave->IsEmpty(), "PlayerUTRListSave");
    report(!AvailabilityListSave->IsEmpty(), "AvailabilityListSave");
    report(!PlayerEntryFormItemListSave->IsEmpty(), "PlayerEntryFormItemListSave");
    report(!MatchWarningListSave->IsEmpty(), "MatchWarningListSave");
    report(!TournamentMessageListSave->IsEmpty(), "TournamentMessageListSave");
    report(!MessageMatchListSave->IsEmpty(), "MessageMatchListSave");
    report(!MatchListSave->IsEmpty(), "MatchListSave");
    report(!SubMatchListSave->IsEmpty(), "SubMatchListSave");
    report(!ClubListSave->IsEmpty(), "ClubListSave");
    report(!LeagueListSave->IsEmpty(), "LeagueListSave");
    report(!EventListSave->IsEmpty(), "EventListSave");
    report(!StageListSave->IsEmpty(), "StageListSave");
    report(!EventSubMatchListSave->IsEmpty(), "EventSubMatchListSave");
    report(!OOPItemListSave->IsEmpty(), "OOPItemListSave");
    report(!TournamentScheduleListSave->IsEmpty(), "TournamentScheduleListSave");
    report(!EntryListSave->IsEmpty(), "EntryListSave");
    report(!StageEntryListSave->IsEmpty(), "StageEntryListSave");
    report(!LinkListSave->IsEmpty(), "LinkListSave");
    report(!PaymentListSave->IsEmpty(), "PaymentListSave");
}

void TOrvaneTransaction::ClearQueues()
{
    // FUpdateCount is left alone; the guard's destructor restores the level itself before calling
    // this.
    FEventsToUpdate.clear();
    for (QList<int>* q : {&MatchListDelete, &EventListDelete, &StageListDelete, &DrawListDelete, &LinkListDelete,
                          &PlayerListDelete, &TeamListDelete, &EntryListDelete, &StageEntryListDelete,
                          &MatchWarningListDelete, &RankingEntryListDelete, &AvailabilityListDelete})
        q->clear();
    PlayerListSave->Clear();
    TeamListSave->Clear();
    PlayerLevelEntryListSave->Clear();
    RatingEntryListSave->Clear();
    RankingEntryListSave->Clear();
    PlayerQVRListSave->Clear();
    PlayerUTRListSave->Clear();
    AvailabilityListSave->Clear();
    PlayerEntryFormItemListSave->Clear();
    MatchWarningListSave->Clear();
    TournamentMessageListSave->Clear();
    MessageMatchListSave->Clear();
    EntryListSave->Clear();
    StageEntryListSave->Clear();
    LinkListSave->Clear();
    PaymentListSave->Clear();
    MatchListSave->Clear();
    SubMatchListSave->Clear();
    OOPItemListSave->Clear();
    ClubListSave->Clear();
    LeagueListSave->Clear();
    EventListSave->Clear();
    StageListSave->Clear();
    EventSubMatchListSave->Clear();
    TournamentScheduleListSave->Clear();
}

TClassifyBatch::TClassifyBatch() : MatchListSave(std::make_unique<TMatchList>()) {}

TClassifyBatch::~TClassifyBatch() = default;

void TClassifyBatch::Commit()
{
    // Needs a matching BeginTransaction, as there is no test for 0 here, unlike in the
    // transaction's Commit.
    --FUpdateCount;
    if (InTransaction())
        return;
    if (!MatchListSave->IsEmpty() && ::Tournament) {
        ::Tournament->ClassifyMatches(MatchListSave.get());
        // Emptied only after classification returns. If that raises, the matches stay queued until
        // the guard that began the batch drops them.
        MatchListSave->Clear();
    }
}

TTransactionGuard::TTransactionGuard(TTournament* tournament, bool classifyBatch)
    : FTournament(tournament), FTransaction(tournament ? tournament->Transaction() : nullptr),
      FBatch(tournament && classifyBatch ? tournament->ClassifyBatch.get() : nullptr)
{
    // Without a tournament the guard does nothing: Commit merely marks it ended and the destructor
    // returns at once.
    if (!FTransaction)
        return;
    FLevel = FTransaction->FUpdateCount;
    // The file's own transaction opens before anything is queued or written at once.
    if (FLevel == 0)
        model::Fire(FTournament->FOnBeginTransaction);
    // Counted only after the begin event has returned. If that event raises, the constructor fails
    // and no destructor runs, so a level counted earlier would stay open.
    FTransaction->BeginTransaction();
    if (FBatch) {
        // The batch has its own level because an outer guard may have opened the transaction
        // without it: FLevel is then 1 while FBatchLevel is 0.
        FBatchLevel = FBatch->FUpdateCount;
        FBatch->BeginTransaction();
    }
}

TTransactionGuard::~TTransactionGuard()
{
    if (FEnded || !FTransaction)
        return;
    // Assigned rather than decremented, because Commit may already have lowered the count. With
    // FLevel 0, an error during the work finds 1 and one from the commit handler finds 0; both end
    // at 0.
    FTransaction->FUpdateCount = FLevel;
    if (FBatch) {
        FBatch->FUpdateCount = FBatchLevel;
        if (FBatchLevel == 0)
            FBatch->MatchListSave->Clear();
    }
    // Inside another command's transaction the error travels on to that command's guard, which undoes all.
    if (FLevel > 0)
        return;
    FTransaction->ClearQueues();
    // Destructors are noexcept by default, so an exception leaving this one would terminate the
    // program.
    try {
        model::Fire(FTournament->FOnRollbackTransaction);
    } catch (...) {
        // The error that ended the command is the one its window reports; the file ends its own
        // transaction when the rollback itself fails.
    }
}

void TTransactionGuard::Commit()
{
    if (FEnded || !FTransaction) {
        // A repeated Commit must not reach the transaction: inside an outer command at level 1 it
        // would lower the count to 0 and write that command's unfinished changes.
        FEnded = true;
        return;
    }
    FTransaction->Commit();
    if (FBatch)
        FBatch->Commit();
    // Reached only when both commits returned. If the batch raises after the outermost transaction
    // has committed, the flag is still false and the destructor fires the rollback event.
    FEnded = true;
}

QString UndoneCommandText(const std::exception_ptr& error)
{
    // The wording holds only once the outermost guard has rolled back, so build it after that
    // guard is gone.
    return QStringLiteral("The changes could not be completed, and none of them was stored:\r\n%1")
        .arg(ExceptionText(error));
}
