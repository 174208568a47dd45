#include "app/reports/HtmlPages.h"

#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "network/ui/MaakHTML.h"
#include "platform/system/Services.h"

void AttachHtmlPages(TfrmMain& window)
{
    window.ActionManager().Attach(QStringLiteral("InternetHTML"), [&window] {
        if (!::Tournament || !::Tournament->Active()) {
            ShowMessage(QStringLiteral("Open a tournament first: the pages are made from it."));
            return;
        }
        TfrmMaakHTML form(&window);
        form.UsesOrderOfPlay = window.UseOOP();
        form.exec();
    });
}
