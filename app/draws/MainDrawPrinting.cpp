// The main window's draw printing: "Print Draws..." of the reports and of the draws view, the per-draw
// "Print..." and the draw's "Footer...".
#include "app/draws/MainDrawPrinting.h"

#include "controls/OrvaneDraw.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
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

TOrvaneDraw* ActiveDrawView()
{
    return MainViews() ? MainViews()->GetActiveDrawView() : nullptr;
}

// The federation dialog with only Export PDF in the previews it starts; the exports come back however it ends.
void RunFederationDialog(QWidget* owner, TOrvaneDraw* only)
{
    DisablePreviewExports();
    struct TEnableExports {
        ~TEnableExports() { EnablePreviewExports(); }
    } enable;
    TfrmPrintDrawsQVF dialog(owner);
    if (only)
        dialog.CheckOnly(only);
    dialog.exec();
}

void RunGeneralDialog(QWidget* owner, TOrvaneDraw* only)
{
    TfrmPrintDraws dialog(owner);
    if (only)
        dialog.CheckOnly(only);
    dialog.exec();
}

// The draw print dialog of the edition, modally: the federation one through its command, whose preview has
// the data exports off.
void PrintSchemas(TActionManager& actions, QWidget* owner)
{
    if (IsFederationEdition(Edition())) {
        if (TCommandAction* action = actions.Find(QStringLiteral("DrawPrintQVF")))
            action->Run();
    } else
        RunGeneralDialog(owner, nullptr);
}

} // namespace

void AttachDrawPrinting(TActionManager& actions, QWidget* owner)
{
    actions.Attach(QStringLiteral("DrawPrintQVF"), [owner] {
        if (TournamentOpen())
            RunFederationDialog(owner, nullptr);
    });
    actions.Attach(QStringLiteral("DrawPrint"), [owner] {
        if (TournamentOpen())
            RunGeneralDialog(owner, nullptr);
    });
    actions.Attach(QStringLiteral("DrawPrintThis"), [owner] {
        if (!TournamentOpen())
            return;
        TOrvaneDraw* view = ActiveDrawView();
        if (!view || !view->FDraw) {
            ShowError(QStringLiteral("Please select a draw"));
            return;
        }
        if (IsFederationEdition(Edition()))
            RunFederationDialog(owner, view);
        else
            RunGeneralDialog(owner, view);
    });
    actions.Attach(QStringLiteral("DrawFooter"), [owner] {
        if (!TournamentOpen())
            return;
        TOrvaneDraw* view = ActiveDrawView();
        if (!view || !view->FDraw) {
            ShowError(QStringLiteral("Please select a draw"));
            return;
        }
        TfrmDrawFooterProperties dialog(owner);
        dialog.SetDraw(view->FDraw);
        dialog.exec();
    });
    actions.Attach(QStringLiteral("ReportDraws"), [&actions, owner] {
        if (TournamentOpen() && PrintersAvailable())
            PrintSchemas(actions, owner);
    });
}
