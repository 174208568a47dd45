/*
 * Attaches the command that opens the HTML pages dialog over the window, or shows a message when
 * no tournament is open.
 */
#include "app/reports/HtmlPages.h"

#include "app/commands/CommandHost.h"
#include "model/OrvaneTournament.h"
#include "network/ui/MaakHTML.h"
#include "platform/system/Services.h"

void AttachHtmlPages(TCommandHost& window)
{
    // The window is captured by reference, so it has to outlive the handler.
    window.ActionManager().Attach(QStringLiteral("InternetHTML"), [&window] {
        if (!::Tournament || !::Tournament->Active()) {
            ShowMessage(QStringLiteral("Open a tournament first: the pages are made from it."));
            return;
        }
        TfrmMaakHTML form(window.DialogOwner());
        // Read at each run, so the dialog follows the window's present setting.
        form.UsesOrderOfPlay = window.UseOOP();
        form.exec();
    });
}
