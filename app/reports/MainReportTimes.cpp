// The Report menu's times and notes commands: each gathers from the open tournament and previews its report
// through the shared report steps.
#include "app/reports/MainReportTimes.h"
#include "app/commands/ReportPlayerPicker.h"

#include "model/OrvaneTournament.h"

#include <QPointer>
#include <QWidget>
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "reports/framework/ReportCommandSteps.h"
#include "platform/ui/Launchers.h"
#include "players/matches/ReportPlayerMatches.h"
#include "reports/lists/times/DailyMatchData.h"
#include "reports/lists/times/FirstMatches.h"
#include "views/messages/MessageLaunchers.h"
#include "reports/lists/times/MatchNotes.h"
#include "reports/lists/times/MatchesAlphabeticalList.h"
#include "reports/lists/times/PlayerMatchesAll.h"

namespace {



// Shared by the first-match command and the not-warned one: the same report class shows both, and
// only the records and the title differ. Init is given the address of the caller's list, so that
// list must stay alive until PreviewReport returns; both callers keep it on their stack.
void TimesPreviewFirstMatches(TFirstMatchList& records, const QString& title, THourglass& hourglass)
{
    TqrFirstMatches report;
    // An empty title leaves the report's own in place: the first-match command passes {}, the
    // not-warned one passes its own wording.
    if (!title.isEmpty())
        report.Title = title;
    report.Init(&records);
    hourglass.Reset();
    PreviewReport(report);
}

} // namespace

void AttachReportTimes(TActionManager& actions, QWidget* owner)
{
    // The alphabetical list's handler runs long after this function returns. A QPointer turns null
    // once the window is deleted, so the dialog then opens without a parent instead of on a
    // dangling pointer.
    QPointer<QWidget> main(owner);
    AttachPlayerReport(actions, QStringLiteral("ReportFirstMatchList"), owner, {.PrinterTest = true},
                       [](QWidget*, TPlayerList& players) {
                           // This callback receives no hourglass, unlike those given to
                           // RunReportCommand, so it makes one for the helper to reset.
                           THourglass busy;
                           TFirstMatchList records;
                           MakeFirstMatchRecords(*::Tournament, players, records);
                           TimesPreviewFirstMatches(records, {}, busy);
                       });
    AttachPlayerReport(actions, QStringLiteral("ReportAllPlayerMatches"), owner, {.PrinterTest = true},
                       [](QWidget* parent, TPlayerList& players) {
                           TfrmPlayerMatchesAll dialog(parent);
                           for (TPlayer* player : players)
                               dialog.PlayerList.Add(player);
                           // Set before exec, which returns only when the dialog closes. It
                           // captures nothing: the players and both options arrive as arguments
                           // when the dialog calls it.
                           dialog.PreviewMatches = [](const TPlayerList& chosen, bool showAddress,
                                                      bool onePlayerPerPage) {
                               PreviewPlayerMatches(chosen, showAddress, onePlayerPerPage);
                           };
                           dialog.exec();
                       });
    actions.Attach(QStringLiteral("ReportMatchesAlphabeticalList"), [main] {
        if (!ReportTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [main](THourglass& hourglass) {
            hourglass.Reset();
            TfrmMatchesAlphabeticalList dialog(main);
            dialog.exec();
        });
    });
    actions.Attach(QStringLiteral("ReportNotWarned"), [] {
        // Comes first because the gathering below dereferences ::Tournament with no test of its
        // own.
        if (!ReportTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [](THourglass& hourglass) {
            TFirstMatchList records;
            MakeNotWarnedRecords(*::Tournament, records);
            TimesPreviewFirstMatches(records, QStringLiteral("Not Warned"), hourglass);
        });
    });
    actions.Attach(QStringLiteral("ReportDailyMatches"), [] {
        if (!ReportTournamentOpen())
            return;
        // The rows are rebuilt from the played matches before the printer is asked for.
        ::Tournament->MakeDailyMatchDataList();
        RunReportCommand({.PrinterTest = true}, [](THourglass& hourglass) {
            TqrDailyMatchData report;
            // The list stays with the tournament: get() only lends it to the report, and nothing
            // is freed here.
            report.Init(::Tournament->DailyMatchDatas.get());
            hourglass.Reset();
            PreviewReport(report);
        });
    });
    actions.Attach(QStringLiteral("ReportMatchNotes"), [] {
        if (!ReportTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [](THourglass& hourglass) {
            // Declared before the report, so it is destroyed after it and the pointer given to
            // Init holds for the report's whole life.
            TMatchList matches;
            GatherMatchNotes(*::Tournament, matches);
            // A list without notes would only be headings: say why instead.
            if (matches.Count() == 0) {
                hourglass.Reset();
                ShowInformation(QStringLiteral("There are no match notes to print: no match has a note."));
                return;
            }
            TqrMatchNotes report;
            report.Init(&matches);
            hourglass.Reset();
            PreviewReport(report);
        });
    });
}
