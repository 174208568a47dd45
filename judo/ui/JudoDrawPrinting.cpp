#include "judo/ui/JudoDrawPrinting.h"

#include "controls/OrvaneDraw.h"
#include "database/DrawSheets.h"
#include "judo/ui/JudoPlanningLauncher.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "reports/draws/PrintDraws.h"
#include "reports/framework/ReportCommandSteps.h"

namespace {

void PrintDraw(TDraw* draw, bool preview, QWidget* owner)
{
    if (draw->IsRoundRobin()) {
        TDrawList one;
        one.Add(draw);
        if (Launch<TJudoRoundRobinFormLauncher>(JudoRoundRobinFormLauncherName(), static_cast<const TDrawList*>(&one),
                                                preview))
            return;
    }
    // Other draws, and pools while the pool form is not there, print in sections as on the draws page. A
    // draw made a moment ago has no sheets yet: they are made for the print.
    TDrawViewList views;
    for (const auto& view : DrawSheets(*draw))
        if (auto* sheet = dynamic_cast<TOrvaneDraw*>(view.get()))
            views << sheet;
    if (views.isEmpty()) {
        MessageDlg(QStringLiteral("The draw %1 cannot be printed: it has no draw sheet.").arg(draw->DrawName()),
                   TMsgDlgType::mtInformation, mbOK);
        return;
    }
    TfrmPrintDraws dialog(owner);
    dialog.PrintSections(views, preview);
}

} // namespace

void PrintJudoEventDraws(TEvent* event, bool preview, QWidget* owner)
{
    if (!event)
        return;
    // A draw the printer refuses is reported, and the category's next draw still prints.
    for (TDraw* draw : *event->FDraws)
        RunReportCommand({}, [&](THourglass& hourglass) {
            hourglass.Reset();
            PrintDraw(draw, preview, owner);
        });
}
