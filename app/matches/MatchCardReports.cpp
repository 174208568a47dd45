/*
 * Offers match signs and match cards by two routes: launchers found by name, which preview signs
 * for the matches the caller supplies, and menu actions, which check for an open tournament and
 * then run a dialog. The launchers are registered first, so they exist even when there is no main
 * action manager to attach the actions to.
 */
#include "app/matches/MatchCardReports.h"

#include "app/matches/MatchSignPrinting.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/framework/ReportCommandSteps.h"
#include "reports/matches/cards/MatchCardsDialog.h"
#include "reports/matches/cards/MatchSigns.h"
#include "reports/matches/cards/MatchSignsDialog.h"
#include "reports/matches/cards/SelectMatchesDialog.h"
#include "views/matches/MatchLaunchers.h"
#include "views/oop/OOPLaunchers.h"

namespace {

// Each sign on a page of its own, the round as the file's setting says, match numbers not shown.
void PreviewSigns(TMatchList* matches)
{
    if (!matches || matches->Count() == 0) {
        // An empty preview would leave the user guessing.
        ShowInformation(QStringLiteral("The order of play has no matches, so there are no match signs to print."));
        return;
    }
    // The report can be a local because the modal preview is over before this function returns.
    TqrMatchSigns report;
    SetupMatchSigns(report, matches);
    TQRCustomPreviewInterface::ShowModal(report);
}

} // namespace

void AttachMatchCardReports()
{
    Launchers().Register<TMatchSignLauncher>(MatchSignLauncherName(),
                                             [](TMatch* match) { PrintMatchSign(match, true); });
    Launchers().Register<TMatchSignsLauncher>(MatchSignsLauncherName(),
                                              [](TMatchList* matches) { PreviewSigns(matches); });
    TActionManager* actions = MainActionManager();
    if (!actions)
        return;
    actions->Attach(QStringLiteral("ReportMatchSigns"), [] {
        if (!::Tournament || !::Tournament->Active())
            return;
        RunReportCommand({.PrinterTest = true, .NoDataExport = true}, [](THourglass& hourglass) {
            hourglass.Reset();
            TfrmMatchSigns dialog(MainForm());
            dialog.exec();
        });
    });
    // Completed matches get no card: the selection leaves them out.
    actions->Attach(QStringLiteral("ReportMatchCards"), [] {
        if (!::Tournament || !::Tournament->Active())
            return;
        RunReportCommand({.PrinterTest = true}, [](THourglass& hourglass) {
            hourglass.Reset();
            TfrmSelectMatches selection(MainForm());
            selection.SetIncludeFinishedMatches(false);
            if (selection.exec() != QDialog::Accepted)
                return;
            // Declared before the cards dialog, so it stays in place until that dialog has been
            // destroyed; the selection dialog above has already been run without it.
            TNoDataExports noExports;
            TfrmMatchCards cards(MainForm());
            cards.GroupType = selection.SortOrder;
            cards.NewPageAfterGroup = selection.NewPage;
            // Passes a raw pointer while the selection dialog keeps ownership of the list, so
            // selection must stay alive until the cards dialog is done.
            cards.MatchList = selection.MatchList.get();
            cards.exec();
        });
    });
}
