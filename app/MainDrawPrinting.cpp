// The main window's draw printing: "Print Draws..." of the reports and of the draws view, the per-draw
// "Print..." and the draw's "Footer...".
#include "app/Main.h"

#include "controls/OrvaneDraw.h"
#include "model/OrvaneTournament.h"
#include "platform/report/Printers.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "reports/draws/DrawFooterProperties.h"
#include "reports/draws/PrintDraws.h"
#include "reports/draws/PrintDrawsQVF.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/framework/ReportCommandSteps.h"
#include "views/MainViews.h"

namespace {

bool TournamentOpen()
{
    return ::Tournament && ::Tournament->Active();
}

// Null when the views do not exist or none of them is an active draw view, so callers must test
// it.
TOrvaneDraw* ActiveDrawView()
{
    return MainViews() ? MainViews()->GetActiveDrawView() : nullptr;
}

// The federation dialog with only Export PDF in the previews it starts; the exports come back however it ends.
void RunFederationDialog(QWidget* owner, TOrvaneDraw* only)
{
    DisablePreviewExports();
    // The destructor restores the exports on every way out, an exception included. Being declared
    // before the dialog, it runs after the dialog is destroyed.
    struct TEnableExports {
        ~TEnableExports() { EnablePreviewExports(); }
    } enable;
    TfrmPrintDrawsQVF dialog(owner);
    if (only)
        dialog.CheckOnly(only);
    dialog.exec();
}

// With a draw view given, only that draw is checked; null leaves the dialog's own selection.
void RunGeneralDialog(QWidget* owner, TOrvaneDraw* only)
{
    TfrmPrintDraws dialog(owner);
    if (only)
        dialog.CheckOnly(only);
    dialog.exec();
}

} // namespace

// The federation branch goes through the attached command and so gets its test for an open
// tournament. The general branch has no test of its own and relies on the caller.
void TfrmMain::PrintSchemas()
{
    if (IsFederationEdition(Edition())) {
        if (TCommandAction* action = FActions.Find(QStringLiteral("DrawPrintQVF")))
            action->Run();
    } else
        RunGeneralDialog(this, nullptr);
}

void TfrmMain::AttachDrawPrinting()
{
    FActions.Attach(QStringLiteral("DrawPrintQVF"), [this] {
        if (TournamentOpen())
            RunFederationDialog(this, nullptr);
    });
    FActions.Attach(QStringLiteral("DrawPrint"), [this] {
        if (TournamentOpen())
            RunGeneralDialog(this, nullptr);
    });
    FActions.Attach(QStringLiteral("DrawPrintThis"), [this] {
        // The view is fetched on each run because the active draw can change between runs.
        TOrvaneDraw* view = ActiveDrawView();
        if (!TournamentOpen() || !view)
            return;
        if (IsFederationEdition(Edition()))
            RunFederationDialog(this, view);
        else
            RunGeneralDialog(this, view);
    });
    FActions.Attach(QStringLiteral("DrawFooter"), [this] {
        if (!TournamentOpen())
            return;
        TOrvaneDraw* view = ActiveDrawView();
        // An open tournament without a selected draw gets a message, whereas a missing tournament
        // ends the command silently.
        if (!view || !view->FDraw) {
            ShowError(QStringLiteral("Please select a draw"));
            return;
        }
        TfrmDrawFooterProperties dialog(this);
        dialog.SetDraw(view->FDraw);
        dialog.exec();
    });
    FActions.Attach(QStringLiteral("ReportDraws"), [this] {
        // The tournament is tested first, so printers are not looked for without one. This is the
        // only command here that tests for printers before it opens a dialog.
        if (TournamentOpen() && PrintersAvailable())
            PrintSchemas();
    });
}
