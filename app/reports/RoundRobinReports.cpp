/*
 * Prints round-robin draws and opens the dialogs around them. The first part registers launchers
 * that other code calls by name; the second attaches the report commands and is left out when
 * there is no action manager. The commands read the global tournament, so each tests that it is
 * there and active before anything else runs. The form and overview reports then go through the
 * draw picker, while the standings take the round-robin draws of all events without asking.
 */
#include "app/reports/RoundRobinReports.h"

#include "app/commands/MainLifecycle.h"

#include "controls/OrvaneDraw.h"
#include "draws/ui/SelectDraw.h"
#include "judo/JudoPlanning.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "reports/draws/DrawPrintJobs.h"
#include "reports/draws/roundrobin/PrintDrawGroup.h"
#include "reports/draws/roundrobin/RoundRobinPrintSettings.h"
#include "reports/draws/roundrobin/ScheduleJudo.h"
#include "reports/draws/roundrobin/Standings.h"
#include "reports/draws/roundrobin/qrDrawStandings.h"
#include "reports/draws/roundrobin/qrRoundRobinForm.h"
#include "reports/framework/ReportCommandSteps.h"
#include "views/draws/DrawCommandLaunchers.h"
#include "views/draws/DrawCommands.h"

namespace {

// A launcher may be called with no parent; the main form then takes its place.
QWidget* ParentOr(QWidget* parent)
{
    return parent ? parent : MainForm();
}

bool HasRoundRobins()
{
    // Stops at the first round-robin draw found. The tournament is dereferenced without a test, so
    // callers must have checked it.
    for (TEvent* event : *::Tournament->Events)
        for (TDraw* draw : *event->FDraws)
            if (draw->IsRoundRobin())
                return true;
    return false;
}

// The round-robin reports choose among the round-robin draws; without any their choice would open empty and
// leave the user guessing.
bool SayWhenNoRoundRobins()
{
    // The result is the reverse of HasRoundRobins: true means the message was shown and the caller
    // should stop.
    if (HasRoundRobins())
        return false;
    ShowInformation(QStringLiteral("The tournament has no round robin draws to print."));
    return true;
}

// Gathers the draws event by event and sorts them afterwards, so the report's order is that of the
// list's Sort and not of the events. It has an empty-list message of its own because it does not
// pass through PickRoundRobins.
void PreviewDrawStandings(THourglass& hourglass)
{
    TDrawList draws;
    for (TEvent* event : *::Tournament->Events)
        for (TDraw* draw : *event->FDraws)
            if (draw->IsRoundRobin())
                draws.Add(draw);
    draws.Sort();
    if (draws.Count() == 0) {
        hourglass.Reset();
        ShowInformation(QStringLiteral("The tournament has no round robin draws, so there are no standings to print."));
        return;
    }
    TqrDrawStandings report;
    report.AddColumns(::Tournament->StatList.get());
    report.Init(&draws);
    hourglass.Reset();
    PreviewReport(report);
}

// The round-robin draws the user picks; none when the picker is cancelled or nothing is chosen.
bool PickRoundRobins(TDrawList& draws)
{
    if (SayWhenNoRoundRobins())
        return false;
    QList<TDraw*> chosen;
    // Without a registered picker there is nothing to choose with, and this test keeps the call
    // below from dereferencing a failed lookup.
    if (!Launchers().Find<TDrawPickerLauncher>(DrawPickerLauncherName()))
        return false;
    if (!(*Launchers().Find<TDrawPickerLauncher>(DrawPickerLauncherName()))(MainForm(), true, true, chosen))
        return false;
    for (TDraw* draw : chosen)
        draws.Add(draw);
    // Accepting the picker with no draw chosen counts as a cancel, so no empty report is built.
    return draws.Count() > 0;
}

// Picks the draws, then previews the report of them.
template <class Report> void PreviewPickedRoundRobins(THourglass& hourglass)
{
    // Reset first, since the picker or the message about missing draws opens before any report
    // exists.
    hourglass.Reset();
    TDrawList draws;
    if (!PickRoundRobins(draws))
        return;
    Report report;
    report.Init(&draws);
    PreviewReport(report);
}

} // namespace

void AttachRoundRobinReports()
{
    Launchers().Register<TStandingsLauncher>(StandingsLauncherName(), [](QWidget* parent, TDraw* draw) {
        TfrmStandings dialog(ParentOr(parent));
        // Without a draw the dialog keeps its own starting choice.
        if (draw)
            dialog.ShowDraw(draw);
        return dialog.exec() == QDialog::Accepted;
    });
    Launchers().Register<TRoundRobinResultsLauncher>(RoundRobinResultsLauncherName(),
                                                     [](QWidget* parent, TOrvaneDraw* view) {
                                                         TfrmRoundRobinResults dialog(ParentOr(parent));
                                                         dialog.SetOrvaneDraw(view);
                                                         return dialog.exec() == QDialog::Accepted;
                                                     });
    Launchers().Register<bool(QWidget*)>(RoundRobinPrintSettingsLauncherName(), [](QWidget* parent) {
        TfrmRoundRobinPrintSettings dialog(ParentOr(parent));
        return dialog.exec() == QDialog::Accepted;
    });
    TActionManager* actions = MainActionManager();
    if (!actions)
        return;
    actions->Attach(QStringLiteral("ReportDrawStandings"), [] {
        if (::Tournament && ::Tournament->Active())
            RunReportCommand({}, [](THourglass& hourglass) { PreviewDrawStandings(hourglass); });
    });
    // Captured by value below: the handlers outlive this function, so a reference to this local
    // would dangle.
    const TReportCommand printer{.PrinterTest = true};
    actions->Attach(QStringLiteral("ReportRoundRobinForm"), [printer] {
        if (!::Tournament || !::Tournament->Active())
            return;
        // The judo pool sheets print through the judo form's report where it is registered; until then judo
        // prints the general form, whose group blocks hold the same matches.
        RunReportCommand(printer, [](THourglass& hourglass) {
            if (::Tournament->FSport == spJudo &&
                Launchers().Find<TJudoRoundRobinFormLauncher>(JudoRoundRobinFormLauncherName())) {
                hourglass.Reset();
                TDrawList draws;
                if (PickRoundRobins(draws))
                    Launch<TJudoRoundRobinFormLauncher>(JudoRoundRobinFormLauncherName(),
                                                        static_cast<const TDrawList*>(&draws), true);
                // Judo ends here even when the pick is cancelled; falling through would open the
                // picker a second time for the general form.
                return;
            }
            PreviewPickedRoundRobins<TqrRoundRobinForm>(hourglass);
        });
    });
    actions->Attach(QStringLiteral("ReportRoundRobinOverview"), [printer] {
        if (::Tournament && ::Tournament->Active())
            RunReportCommand(printer,
                             [](THourglass& hourglass) { PreviewPickedRoundRobins<TqrRoundRobinOverview>(hourglass); });
    });
    actions->Attach(QStringLiteral("actReportDrawGroups"), [] {
        // The order matters: SayWhenNoRoundRobins walks the tournament's events, so it may run
        // only after both tests before it have passed.
        if (!::Tournament || !::Tournament->Active() || SayWhenNoRoundRobins())
            return;
        // An empty MemberIDCaption would hand the dialog a blank caption, so a fixed wording
        // stands in.
        TfrmPrintDrawGroup dialog(MainForm(),
                                  MemberIDCaption.isEmpty() ? QStringLiteral("Member ID") : MemberIDCaption);
        dialog.exec();
    });
    actions->Attach(QStringLiteral("actReportMatScheduleJudo"), [] {
        if (!::Tournament || !::Tournament->Active())
            return;
        // The categories' lengths are estimates that only the planning view made so far: a file just opened
        // would list every block as lasting nothing.
        for (TEventScheduleBlock* block : *::Tournament->EventScheduleBlocks)
            for (TEvent* event : *block->FEvents)
                TJudoPlanning::CalculateEventDuration(event);
        TfrmPrintScheduleJudo dialog(MainForm());
        dialog.exec();
    });
}
