/*
 * Lends the window's live-score client and courts to the match dialog and to result entry by
 * filling their hooks, and adds a key command that dumps the finished matches to a text file. The
 * match dialog's hooks hold the window through a pointer that may be null, while result entry's
 * hold a plain reference and must not run after the window is gone. A true from a hook that sends
 * to the server means the request was handed over, not that it was accepted.
 */
#include "app/matches/MainResultEntry.h"

#include "app/commands/CommandHost.h"
#include "dialogs/match/MatchProperties.h"
#include "foundation/DebugLog.h"
#include "model/OrvaneTournament.h"
#include "network/ZJCommon.h"
#include "network/ZJLivescore.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/scoresheets/ScoreSheetPrinting.h"
#include "views/MainViews.h"
#include "views/matches/MatchLaunchers.h"
#include "views/matches/MatchesView.h"
#include "views/results/ResultEntry.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTextStream>

namespace {

// Gives null for a missing window as well as for missing courts, so callers have one pointer to
// test.
ILivescoreCourts* LiveScoreCourts(TCommandHost* window)
{
    return window ? window->Views().MatchesView().Courts().Livescore() : nullptr;
}

} // namespace

void ConnectResultEntry(TCommandHost& window)
{
    // The dialog's hooks outlive a window (tests make several): they look the window up each time.
    THostPointer main(window);
    TMatchDialogHooks& dialog = MatchDialogHooks();
    // The dialog's button prints straight to the printer, without a preview.
    dialog.PrintScoreSheet = [](TMatch* match) {
        if (match)
            RunReportCommand({}, [match](THourglass& hourglass) {
                hourglass.Reset();
                PrintScoreSheet(match, false);
            });
    };
    dialog.RepaintCourtOverview = [main] {
        if (main)
            if (const auto& changed = main->Views().MatchesView().Courts().OnOverviewChanged)
                changed();
    };
    dialog.LiveScoreCourtCarries = [main](int courtID, int matchID) {
        ILivescoreCourts* courts = LiveScoreCourts(main.get());
        ZJCommon::TCourt* court = courts ? courts->FindCourt(courtID) : nullptr;
        // A cleared court carries match -1, which no stored match has.
        return court && matchID > 0 && court->FMatchID == matchID;
    };
    dialog.LiveScoreClearCourt = [main](int courtID) {
        ILivescoreCourts* courts = LiveScoreCourts(main.get());
        ZJCommon::TCourt* court = courts ? courts->FindCourt(courtID) : nullptr;
        if (!court)
            return false;
        // The server answers later, off the window's thread; a refusal is told then.
        courts->ClearCourt(*court, [](bool sent) {
            if (!sent)
                MessageDlg("Livescore clear court Failed", TMsgDlgType::mtError, TMsgDlgButtons(mbOK));
        });
        return true;
    };
    dialog.LiveScoreClearLocalCourt = [main](int courtID) {
        // Clears the court object directly instead of going through ClearCourt, so there is no
        // answer to wait for and nothing to tell the user.
        ILivescoreCourts* courts = LiveScoreCourts(main.get());
        if (ZJCommon::TCourt* court = courts ? courts->FindCourt(courtID) : nullptr)
            court->Clear();
    };

    // These hooks belong to the window's own result entry, unlike the shared ones of the match
    // dialog above, so they capture the window by reference.
    TResultEntryHooks& results = window.Views().ResultEntry().Hooks();
    results.LiveScoreClient = [&window] { return window.LiveScoreClient(); };
    results.LiveScoreCourts = [&window] { return LiveScoreCourts(&window); };
    results.SetMatchWalkover = [&window](ZJCommon::TCourt& court, int winner, int winnerScoreStatus) {
        TZJLivescore* client = window.LiveScoreClient();
        if (!client)
            return false;
        // The result is written into the court first because SetMatchWalkover receives it through
        // the court object. The values are not put back here if the server refuses.
        court.FWinner = winner;
        court.FWinnerScoreStatus = winnerScoreStatus;
        // The server answers later, off the window's thread; a refusal is told then, while the file is open.
        client->SetMatchWalkover(court, [open = window.WhileThisFileIsOpen()](bool sent) {
            // The open test was obtained when the request was sent, so it stands for the file of
            // that moment; if that file has been closed since, the message is dropped.
            if (!sent && open())
                ShowError(QStringLiteral("Livescore match walkover Failed"));
        });
        return true;
    };
    results.UpdateMatchInformation = [&window](ZJCommon::TCourt& court) {
        TZJLivescore* client = window.LiveScoreClient();
        if (!client)
            return false;
        client->UpdateMatchInformation(court, nullptr);
        return true;
    };
    results.ShowNextMatchWarned = [&window](TMatch* match) { window.ShowNextMatchWarning(match); };

    window.SetFrameKeyCommand(fkDumpFinishedMatches, [&window] {
        if (TZJLivescore* client = window.LiveScoreClient()) {
            // An empty path means that nothing was written, and then the log stays silent too.
            const QString written = DumpFinishedMatches(*client, CommonAppDataFolder());
            if (!written.isEmpty())
                WriteDebugLog(QStringLiteral("Finished matches written to ") + written);
        }
    });
}

void LivescoreMatchFinished(TCommandHost& window)
{
    TZJLivescore* client = window.LiveScoreClient();
    // Works out the visibility anew at each call, so the command is also hidden again when the
    // list is empty or the client or tournament is missing.
    if (TCommandAction* action = window.Action(QStringLiteral("ExtraFinishedMatches")))
        action->setVisible(::Tournament && ::Tournament->FSport == spTableTennis && client &&
                           client->FinishedMatches().Count() > 0);
    window.Views().MatchesView().RepaintScheduled();
}

QString DumpFinishedMatches(const TZJLivescore& client, const QString& folder)
{
    // A support aid: whatever goes wrong is swallowed.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    const QString path = QDir(folder).filePath(QStringLiteral("finished.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return QString();
    QTextStream out(&file);
    const ZJLivescore::TMatches& list = client.FinishedMatches();
    for (int i = 0; i < list.Count(); ++i) {
        const ZJLivescore::TMatch* m = list[i];
        // Both names go into one arg call, which fills its markers together: a first name
        // containing %5 stays as it is instead of having the second name put into it.
        out << QStringLiteral("ID:%1 CourtID:%2 Winner:%3 T1P1:%4 T2P1:%5")
                   .arg(m->FID)
                   .arg(m->FCourtID)
                   .arg(m->FWinner)
                   .arg(m->FTeam1Player1, m->FTeam2Player1)
            << '\n';
    }
    // Text still buffered in the stream could fail to be written after the check; flushing first
    // lets file.error() report it.
    out.flush();
    return file.error() == QFileDevice::NoError ? path : QString();
}
