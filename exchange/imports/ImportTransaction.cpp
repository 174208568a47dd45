#include "exchange/imports/ImportTransaction.h"

#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/ExceptionText.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"

#include <chrono>
#include <utility>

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

TImportBatch* CurrentBatch = nullptr;

qint64 MonotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const char* const ImportFailedText = "The import could not be completed, and nothing of it was written:\r\n%1";
} // namespace

TImportBatch::TImportBatch() : FOuter(CurrentBatch)
{
    CurrentBatch = this;
}

TImportBatch::~TImportBatch()
{
    CurrentBatch = FOuter;
    try {
        Commit();
    } catch (...) {
        // Commit tells its own failures; nothing may leave a destructor.
    }
}

bool TImportBatch::Commit()
{
    const int level = std::exchange(FLevel, 0);
    if (level == 0 || !DM)
        return true;
    TDBConnection& db = DM->ADOConnection1;
    QString failure;
    try {
        while (db.Connected() && db.TransactionLevel() >= level)
            db.CommitTrans();
        return true;
    } catch (...) {
        failure = ExceptionText(std::current_exception());
    }
    try {
        while (db.Connected() && db.TransactionLevel() >= level)
            db.RollbackTrans();
    } catch (...) {
        // The connection has ended the transaction itself; what it wrote is gone with it.
    }
    ReloadTournamentFromFile();
    MessageDlg(QStringLiteral("The last records taken in could not be written to the tournament file, and none of "
                              "them was kept:\r\n%1")
                   .arg(failure),
               TMsgDlgType::mtError, mbOK);
    return false;
}

void ReloadTournamentFromFile()
{
    if (Launch<TReloadTournamentLauncher>(QLatin1String(ReloadTournamentLauncherName)))
        return;
    TTournament& t = *::Tournament;
    t.Clear();
    DM->OpenTournament(2);
}

bool ImportQueuesEmpty()
{
    return AllQueuesEmpty(*::Tournament->Transaction());
}

bool RunImportTransaction(const std::function<void()>& writes, const std::function<void()>& completeRows)
{
    TOrvaneTransaction& tr = *::Tournament->Transaction();
    TDBConnection& db = DM->ADOConnection1;
    // A record of a batch runs in the batch's transaction; one run inside anything else nests in that.
    TImportBatch* batch = CurrentBatch;
    if (batch && batch->FLevel > db.TransactionLevel())
        batch->FLevel = 0; // the connection was closed under the batch: its transaction is gone
    if (batch && (tr.InTransaction() || db.TransactionLevel() != batch->FLevel))
        batch = nullptr;
    const bool nested = !batch && (tr.InTransaction() || db.TransactionLevel() > 0);
    const int modelLevel = tr.FUpdateCount;
    if (batch && batch->FLevel == 0) {
        batch->FLevel = db.BeginTrans();
        batch->FOpenedAt = MonotonicMs();
    }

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
        failure = ExceptionText(error);
    }
    if (failure.isEmpty())
        return !batch || MonotonicMs() - batch->FOpenedAt < batch->CommitInterval || batch->Commit();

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
    // The earlier records of a batch are kept, as if each had been committed on its own, before the reload
    // (which may open the file again) reads them back.
    if (batch && !batch->Commit())
        return false;
    ReloadTournamentFromFile();
    MessageDlg(QString::fromLatin1(ImportFailedText).arg(failure), TMsgDlgType::mtError, mbOK);
    return false;
}
