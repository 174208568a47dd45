#include "exchange/imports/ImportTransaction.h"

#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"

namespace {
// Whether the commit stored every queue: a batch that rolled back leaves its queue filled.
bool AllQueuesEmpty(const TOrvaneTransaction& tr)
{
    const QList<int>* deletes[] = {&tr.MatchListDelete,      &tr.EventListDelete,       &tr.StageListDelete,
                                   &tr.DrawListDelete,       &tr.LinkListDelete,        &tr.PlayerListDelete,
                                   &tr.TeamListDelete,       &tr.EntryListDelete,       &tr.StageEntryListDelete,
                                   &tr.MatchWarningListDelete, &tr.RankingEntryListDelete, &tr.AvailabilityListDelete};
    for (const QList<int>* q : deletes)
        if (!q->isEmpty())
            return false;
    return tr.PlayerListSave->IsEmpty() && tr.TeamListSave->IsEmpty() && tr.PlayerLevelEntryListSave->IsEmpty() &&
           tr.RatingEntryListSave->IsEmpty() && tr.RankingEntryListSave->IsEmpty() &&
           tr.PlayerQVRListSave->IsEmpty() && tr.PlayerUTRListSave->IsEmpty() &&
           tr.AvailabilityListSave->IsEmpty() && tr.PlayerEntryFormItemListSave->IsEmpty() &&
           tr.MatchWarningListSave->IsEmpty() && tr.TournamentMessageListSave->IsEmpty() &&
           tr.MessageMatchListSave->IsEmpty() && tr.EntryListSave->IsEmpty() && tr.StageEntryListSave->IsEmpty() &&
           tr.LinkListSave->IsEmpty() && tr.PaymentListSave->IsEmpty() && tr.MatchListSave->IsEmpty() &&
           tr.SubMatchListSave->IsEmpty() && tr.OOPItemListSave->IsEmpty() && tr.ClubListSave->IsEmpty() &&
           tr.LeagueListSave->IsEmpty() && tr.EventListSave->IsEmpty() && tr.StageListSave->IsEmpty() &&
           tr.EventSubMatchListSave->IsEmpty() && tr.TournamentScheduleListSave->IsEmpty();
}

} // namespace

void ReloadTournamentFromFile()
{
    if (Launch<TReloadTournamentLauncher>(QLatin1String(ReloadTournamentLauncherName)))
        return;
    TTournament& t = *::Tournament;
    t.Clear();
    DM->OpenTournament(2);
}

QString WhatFailed(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown Error");
    }
}

bool ImportQueuesEmpty()
{
    return AllQueuesEmpty(*::Tournament->Transaction());
}

bool RunImportTransaction(const std::function<void()>& writes, const std::function<void()>& completeRows)
{
    TOrvaneTransaction& tr = *::Tournament->Transaction();
    TDBConnection& db = DM->ADOConnection1;
    const bool nested = tr.InTransaction() || db.TransactionLevel() > 0;
    const int modelLevel = tr.FUpdateCount;

    db.BeginTrans();
    tr.BeginTransaction();
    QString failure;
    std::exception_ptr error;
    try {
        writes();
        tr.Commit();
        if (!nested && !AllQueuesEmpty(tr))
            failure = QStringLiteral("Not every record could be written to the tournament file.");
        if (failure.isEmpty() && completeRows)
            completeRows();
        if (failure.isEmpty())
            db.CommitTrans();
    } catch (...) {
        error = std::current_exception();
        failure = WhatFailed(error);
    }
    if (failure.isEmpty())
        return true;

    tr.FUpdateCount = modelLevel;
    try {
        db.RollbackTrans();
    } catch (...) {
        // The connection has ended the transaction itself; what it wrote is gone with it.
    }
    if (nested) {
        if (error)
            std::rethrow_exception(error);
        throw Exception(failure);
    }
    ReloadTournamentFromFile();
    MessageDlg(QStringLiteral("The import could not be completed, and nothing of it was written:\r\n%1").arg(failure),
               TMsgDlgType::mtError, mbOK);
    return false;
}
