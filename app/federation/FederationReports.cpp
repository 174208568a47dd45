/*
 * Attaches the federation's report commands to their actions and gathers the data each one prints.
 * A command first checks that a tournament is open, then runs through RunReportCommand, where it
 * builds a temporary sorted list from the global tournament, fills a report with it and previews
 * it. The cash fines and juniors fees commands share a path that asks for a sub-title first; the
 * cash fines and offences commands preview once per gender that has a tournament ID. Sorting works
 * on the temporary lists, so the tournament's own order stays as it is.
 */
#include "app/federation/FederationReports.h"

#include "app/commands/CommandHost.h"
#include "federation/ReportCashFinesCollection.h"
#include "federation/ReportFeesJuniors.h"
#include "federation/ReportFinesList.h"
#include "federation/ReportOfficials.h"
#include "federation/ReportQVFCodeViolationList.h"
#include "federation/ui/FinesFooterProperties.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "reports/framework/ReportCommandSteps.h"

#include <QPointer>

namespace {

// The pointer is tested before Active(), so after a true result the commands use ::Tournament
// without a null check of their own.
bool SupervisorTournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

bool HasTournamentID(const TTournamentInformation* information)
{
    return information && !information->FTournamentID.isEmpty();
}

// The footer dialog; false when it was cancelled. The header chosen becomes the sub-title.
bool AskFooter(QWidget* owner, QString& subTitle)
{
    TfrmFinesFooterProperties dialog(owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    subTitle = dialog.HeaderText();
    return true;
}

// The qualifying players of the gender (0: any), sorted, with one empty entry when there is none.
void GatherAccountPlayers(TPlayerList& players, int gender, bool feesReport)
{
    for (TPlayer* player : *::Tournament->Players)
        if ((gender == 0 || player->FGender == gender) && QualifiesForFinesReport(*player, feesReport))
            players.Add(player);
    players.SortGenderIssued();
    // The report's Init thus gets at least one entry, and code that walks the list must expect a
    // null player.
    if (players.Count() == 0)
        players.Add(nullptr);
}

// The supervisor's account reports: in an open tournament, after the printer test, the footer dialog gives
// the sub-title they preview with; cancelling it previews nothing.
void RunAccountReport(const THostPointer& window, const std::function<void(const QString& subTitle)>& preview)
{
    if (!SupervisorTournamentOpen())
        return;
    // The hourglass is reset before the footer dialog, which waits for the user.
    RunReportCommand({.PrinterTest = true}, [&window, &preview](THourglass& hourglass) {
        hourglass.Reset();
        QString subTitle;
        if (AskFooter(window.Owner(), subTitle))
            preview(subTitle);
    });
}

void PreviewFinesReport(int gender, const QString& subTitle)
{
    TPlayerList players;
    GatherAccountPlayers(players, gender, false);
    TqrCashFinesCollection report;
    report.SubTitle = subTitle;
    report.Gender = gender;
    report.Init(&players);
    PreviewReport(report);
}

// The violations of all players of one gender go into a single list, so a player with three
// violations gives three entries.
void PreviewOffences(int gender)
{
    TCodeViolationList violations;
    for (const TPlayer* player : *::Tournament->Players)
        if (player->FGender == gender)
            for (TCodeViolation* violation : *player->FCodeViolations)
                violations.Add(violation);
    violations.SortQVF();
    if (violations.Count() == 0)
        violations.Add(nullptr);
    // The report takes the first event of the gender in the tournament's order; the pointer stays
    // null when there is none, and Init is called with that.
    const TEvent* event = nullptr;
    for (const TEvent* candidate : *::Tournament->Events)
        if (candidate->FGender == gender) {
            event = candidate;
            break;
        }
    TqrQVFCodeViolationList report;
    report.Init(&violations, event);
    PreviewReport(report);
}

// The supervisor's reports are made per tournament ID; a command that has none to report on says so rather
// than ending without a word.
void SayNoTournamentID(const QString& report)
{
    ShowInformation(QStringLiteral("No tournament ID has been entered in the tournament properties, so there is no "
                                   "%1 to show.")
                        .arg(report));
}
} // namespace

// One non-zero amount is enough. The refund already paid counts for the fees report alone: a
// player whose only amount is an FQVFRefundPaid of 20 is in the fees report and left out of the
// fines report.
bool QualifiesForFinesReport(const TPlayer& player, bool feesReport)
{
    return !player.FPaidInCash.IsZero() || !player.FCodeViolations->TotalFines().IsZero() ||
           !player.FPrizeMoneyDeductionUSD.IsZero() || !player.FQVFRefundUSD.IsZero() ||
           (feesReport && !player.FQVFRefundPaid.IsZero());
}

// Unlike GatherAccountPlayers this adds no empty entry, so the list stays empty when nobody has an
// amount.
void GatherOutstandingFines(const TTournament& tournament, TPlayerList& players)
{
    for (TPlayer* player : *tournament.Players)
        if (!player->FCurrentYearFines.IsZero() || !player->FQVFIDFee.IsZero() || !player->FCurrentYearPF.IsZero() ||
            !player->FTotalAmountDue.IsZero() || !player->FMinimumPayment.IsZero() ||
            !player->FHistoricFines.IsZero() || !player->FQVFRefundPaid.IsZero())
            players.Add(player);
    players.SortGender();
}

// Goes by violation, not by player: someone with two violations marked for follow-up is named
// twice.
QString FollowUpNames(const TTournament& tournament)
{
    QStringList names;
    for (const TCodeViolation* violation : *tournament.CodeViolations)
        if (violation->FFollowUp)
            names << (violation->FPlayer ? violation->FPlayer->FLName() : QString());
    return names.join(QStringLiteral("\r\n"));
}

void AttachFederationReports(TCommandHost& main)
{
    TActionManager* actions = MainActionManager();
    if (!actions)
        return;
    // The handlers run after this function has returned, so they capture copies of this pointer
    // rather than the reference; it can be empty by then.
    THostPointer window(main);

    actions->Attach(QStringLiteral("ReportFinesList"), [] {
        if (!SupervisorTournamentOpen())
            return;
        RunReportCommand({.PrinterTest = true}, [](THourglass& hourglass) {
            TPlayerList players;
            GatherOutstandingFines(*::Tournament, players);
            TqrFinesList report;
            report.Init(&players);
            hourglass.Reset();
            PreviewReport(report);
        });
    });

    actions->Attach(QStringLiteral("ReportCashFinesCollection"), [window] {
        // The footer is asked once for both genders. With an ID for each, the men's preview comes
        // first and the women's follows with the same sub-title.
        RunAccountReport(window, [](const QString& subTitle) {
            const bool men = HasTournamentID(::Tournament->MensInformation);
            const bool women = HasTournamentID(::Tournament->WomensInformation);
            if (men)
                PreviewFinesReport(gdMen, subTitle);
            if (women)
                PreviewFinesReport(gdWomen, subTitle);
            if (!men && !women)
                SayNoTournamentID(QStringLiteral("fines report"));
        });
    });

    actions->Attach(QStringLiteral("ReportFeesReportJuniors"), [window] {
        RunAccountReport(window, [](const QString& subTitle) {
            if (!HasTournamentID(::Tournament->MensInformation)) {
                SayNoTournamentID(QStringLiteral("fees report"));
                return;
            }
            // Gender 0 takes men and women together, so there is one report for both.
            TPlayerList players;
            GatherAccountPlayers(players, 0, true);
            TqrFeesJuniors report;
            report.SubTitle = subTitle;
            report.Gender = gdMen;
            report.Init(&players);
            PreviewReport(report);
        });
    });

    actions->Attach(QStringLiteral("ReportOffences"), [] {
        if (!SupervisorTournamentOpen() || !IsFederationEdition(Edition()))
            return;
        RunReportCommand({}, [](THourglass& hourglass) {
            hourglass.Reset();
            const QString names = FollowUpNames(*::Tournament);
            if (!names.isEmpty())
                ShowWarning(QStringLiteral("The following players need follow-up.\r\n") + names);
            const bool men = HasTournamentID(::Tournament->MensInformation);
            const bool women = HasTournamentID(::Tournament->WomensInformation);
            if (men)
                PreviewOffences(gdMen);
            if (women)
                PreviewOffences(gdWomen);
            // A warning already shown counts as an answer: with no ID but one name to follow up,
            // this message is left out.
            if (!men && !women && names.isEmpty())
                SayNoTournamentID(QStringLiteral("offences report"));
        });
    });

    actions->Attach(QStringLiteral("ReportOfficials"), [window] {
        if (!SupervisorTournamentOpen() || !window)
            return;
        RunReportCommand({.PrinterTest = true}, [window](THourglass& hourglass) {
            hourglass.Reset();
            // The officials are completed on the properties' officials page first.
            window->ShowTournamentProperties(13);
            // The check is repeated after the properties dialog, because the state tested before
            // it need not hold any more.
            if (!SupervisorTournamentOpen())
                return;
            TOfficialList officials;
            for (TOfficial* official : *::Tournament->Officials)
                officials.Add(official);
            officials.SortFunction();
            TqrOfficials report;
            report.Init(&officials);
            PreviewReport(report);
        });
    });
}
