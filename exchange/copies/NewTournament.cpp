/*
 * Makes a new tournament out of the open one and clears what should not carry over.
 * MakeNewTournamentFile compacts the open database into a side file, checks and changes that copy
 * and then moves it to the target. RenewTournamentInformations and EmptyNewTournament work on the
 * loaded Tournament instead, each inside an import transaction.
 */
#include "exchange/copies/NewTournament.h"

#include "database/Datamod.h"
#include "exchange/imports/ImportTransaction.h"
#include "model/OrvaneTournament.h"
#include "platform/db/DataSet.h"
#include "platform/system/Services.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <filesystem>

namespace {
// Binds each value by its QVariant type: double as float, int as integer, the rest as text.
// ChangeCopy makes its day shift a double to get the first of these.
void RunBound(TDBConnection& db, const QString& sql, const QList<std::pair<const char*, QVariant>>& params)
{
    TDBQuery q(&db);
    q.SetSQL(sql);
    for (const auto& [name, value] : params) {
        TDBParameter& p = q.Parameters().ParamByName(QLatin1String(name));
        if (value.typeId() == QMetaType::Double)
            p.SetAsFloat(value.toDouble());
        else if (value.typeId() == QMetaType::Int)
            p.SetAsInteger(value.toInt());
        else
            p.SetAsString(value.toString());
    }
    q.ExecSQL();
}

void ChangeCopy(TDBConnection& copy, int dayShift, const QString& uniCode, const QString& name)
{
    RunBound(copy, QStringLiteral("update settings set Value = :value where name = :name"),
             {{"value", uniCode}, {"name", QStringLiteral("UniCode")}});
    // Nothing has been written on this connection before the update, so a total of 0 means that it
    // found no UniCode row. A write placed ahead of it would break the test.
    if (copy.TotalChanges() == 0)
        RunBound(copy, QStringLiteral("insert into settings (name, Value) values (:name, :value)"),
                 {{"name", QStringLiteral("UniCode")}, {"value", uniCode}});
    RunBound(copy, QStringLiteral("delete from settings where name = :name"), {{"name", QStringLiteral("Tournament")}});
    RunBound(copy, QStringLiteral("insert into settings (name, Value) values (:name, :value)"),
             {{"name", QStringLiteral("Tournament")}, {"value", QStringLiteral("Copy of ") + name}});
    for (const QString& setting : NewTournamentDroppedSettings())
        RunBound(copy, QStringLiteral("delete from settings where name = :name"), {{"name", setting}});
    RunBound(copy, QStringLiteral("delete from settingsmemo where name = :name"),
             {{"name", QStringLiteral("DeletedInternetPlayers")}});
    if (dayShift == 0)
        return;
    const QVariant shift = double(dayShift);
    RunBound(copy, QStringLiteral("update tournamentday set tournamentday = tournamentday + :shift"),
             {{"shift", shift}});
    RunBound(copy, QStringLiteral("update tournamenttime set tournamentday = tournamentday + :shift"),
             {{"shift", shift}});
    // A plandate of 0 is skipped; with a shift of 7 it would otherwise become 7 and no longer
    // count as empty here.
    RunBound(copy, QStringLiteral("update playermatch set plandate = plandate + :shift where plandate <> 0"),
             {{"shift", shift}});
    RunBound(copy, QStringLiteral("update availability set day = day + :shift"), {{"shift", shift}});
}

void CheckCopy(TDBConnection& copy)
{
    TDBQuery q(&copy);
    q.SetSQL(QStringLiteral("pragma quick_check"));
    q.Open();
    const QString verdict = q.Eof() ? QString() : q.Fields(0).AsString();
    if (verdict.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0)
        throw Exception(QStringLiteral("The copy of the tournament file is damaged: %1").arg(verdict));
}
} // namespace

QStringList NewTournamentDroppedSettings()
{
    return {QStringLiteral("TournamentNr"),    QStringLiteral("LinkCode"),        QStringLiteral("WebID"),
            QStringLiteral("SiteCode"),        QStringLiteral("LastPublication"), QStringLiteral("LastEntryPickup"),
            QStringLiteral("IncassoApproved"), QStringLiteral("KNLTBDownload")};
}

// floor drops the time of day on both sides so that whole days are counted: 45300.25 against
// 45292.75 gives 45300 - 45292 = 8, where the plain difference is 7.5. The shift is negative for
// an earlier start and 0 when the tournament has no days.
int NewTournamentDayShift(TDateTime newStart)
{
    TTournament& t = *::Tournament;
    if (t.TournamentDays->Count() == 0)
        return 0;
    return int(std::floor(newStart) - std::floor(t.TournamentDays->GetItem(0)->FDate));
}

QString NewTournamentUniCode()
{
    // The tick count adds four digits after the 14 of the time, padded with zeros: 20042 % 10000 =
    // 42 becomes 0042, so the length stays 18.
    return Clock().CurrentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
           QStringLiteral("%1").arg(GetTickCount() % 10000, 4, 10, QLatin1Char('0'));
}

void MakeNewTournamentFile(const QString& target, int dayShift, const QString& uniCode)
{
    const QString source = DM->ADOConnection1.FileName();
    const QString name = ReadSettingString(QStringLiteral("Tournament"), QString());
    // Beside the target, so that the final move stays on one file system and replaces the target at once.
    const QString part = target + QStringLiteral(".saving");
    QFile::remove(part);
    try {
        TDBConnection::CompactDatabase(source, part, DatabasePassword());
        TDBConnection copy;
        copy.Open(part, DatabasePassword());
        CheckCopy(copy);
        copy.BeginTrans();
        ChangeCopy(copy, dayShift, uniCode, name);
        copy.CommitTrans();
        // Closed before the move, so that the connection no longer holds the file when it is
        // renamed.
        copy.Close();
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(target).toStdString(), error);
        if (error)
            throw Exception(QStringLiteral("The new tournament file %1 could not be written: %2")
                                .arg(target, QString::fromLocal8Bit(error.message().c_str())));
    } catch (const Exception&) {
        // The local copy object is destroyed before a handler runs, so the half-made file can go.
        // Exception is caught first to keep its own message; other standard exceptions are wrapped
        // below.
        QFile::remove(part);
        throw;
    } catch (const std::exception& e) {
        QFile::remove(part);
        throw Exception(QStringLiteral("The new tournament file %1 could not be made: %2")
                            .arg(target, QString::fromLocal8Bit(e.what())));
    }
}

void RenewTournamentInformations()
{
    TTournament& t = *::Tournament;
    RunImportTransaction([&t] {
        while (t.TournamentInformations->Count() > 0) {
            TTournamentInformation* info = t.TournamentInformations->GetItem(0);
            // The events are collected before Delete, as info is not used after it, and are saved
            // once it is gone.
            QList<TEvent*> linked;
            for (int i = 0; i < info->FEvents->Count(); ++i)
                linked << info->FEvents->Get(i);
            info->Delete();
            for (TEvent* event : linked)
                event->Save();
        }
    });
    t.TournamentInformations->Init();
}

// clearCourt matters only together with one of the two delete flags: with both false the method
// returns true and touches nothing.
bool EmptyNewTournament(bool deletePlayers, bool deleteOfficials, bool clearCourt)
{
    if (!deletePlayers && !deleteOfficials)
        return true;
    TTournament& t = *::Tournament;
    return RunImportTransaction([&] {
        t.ClassifyBatch->BeginTransaction();
        try {
            for (int i = 0; i < t.Draws->Count(); ++i) {
                TDraw* draw = t.Draws->GetItem(i);
                draw->ClearOptions(false, deletePlayers, clearCourt, deletePlayers, false, deleteOfficials);
                if (draw->FEvent)
                    draw->FEvent->UpdateStatus();
            }
        } catch (...) {
            // The batch must be closed on failure too, before the exception goes on to
            // RunImportTransaction.
            t.ClassifyBatch->Commit();
            throw;
        }
        t.Transaction()->MatchListType = mltClearDraw;
        t.ClassifyBatch->Commit();
        if (deletePlayers) {
            // Each Delete must take the player out of the list, or the loop would not end. The
            // draws are cleared first, above.
            while (t.Players->Count() > 0)
                t.Players->GetItem(0)->Delete();
            DeleteSettingMemo(QStringLiteral("DeletedInternetPlayers"));
        }
        if (deleteOfficials)
            while (t.Officials->Count() > 0)
                t.Officials->GetItem(0)->Delete();
    });
}
