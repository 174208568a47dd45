// The judo views: the frames on their pages and the commands forwarded to them.
#include "views/judo/JudoViews.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "views/ViewHost.h"
#include "views/ViewIds.h"

#include <QLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace {
// The guard shared by the commands and the schedule's refresh: a tournament must exist and be
// active.
bool JudoOpen()
{
    return ::Tournament && ::Tournament->Active();
}

// Reuses a layout the page already has, so a second placement adds to it instead of replacing it.
// The margins are cleared in both cases, and the frame fills the page to its edges.
void PlaceOnPage(QWidget* page, QWidget* widget)
{
    if (!page || !widget)
        return;
    if (!page->layout())
        new QVBoxLayout(page);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    page->layout()->addWidget(widget);
}

// These three names also stand in the planning list. They are the ones UpdateJudoActions switches
// by page, so a name added here belongs in both lists.
const char* const KDayPageCommands[] = {"actJudoGenerate", "actJudoClearSchedule", "actJudoScheduleProperties"};
const char* const KPlanningCommands[] = {
    "actJudoGenerate",    "actJudoClearSchedule", "actJudoScheduleProperties", "actJudoMakeEvent",
    "actJudoPrintDraw",   "actJudoPreviewDraw",   "actJudoGotoDraw",           "actJudoBlockProperties",
    "actJudoSplitItem",   "actJudoDeleteDraws",
};
const char* const KWeighInCommands[] = {"actJudoClassifyPlayer"};
} // namespace

// Goes by the registered makers, not by frames, so it can be asked before a TJudoViews exists.
QStringList TJudoViews::CommandNames()
{
    QStringList names;
    if (Launchers().Has(JudoPlanningFrameName()))
        for (const char* name : KPlanningCommands)
            names << QLatin1String(name);
    if (Launchers().Has(WeighInFrameName()))
        for (const char* name : KWeighInCommands)
            names << QLatin1String(name);
    return names;
}

QStringList TJudoViews::DayPageCommandNames()
{
    QStringList names;
    if (Launchers().Has(JudoPlanningFrameName()))
        for (const char* name : KDayPageCommands)
            names << QLatin1String(name);
    return names;
}

// Without a registered maker the frame pointer stays null and none of its commands is attached.
// The refresh handlers are set regardless and test for the frame each time they run.
TJudoViews::TJudoViews(TViewHost& host) : FHost(host)
{
    if (auto maker = Launchers().Find<TJudoPlanningFrameMaker>(JudoPlanningFrameName()))
        SetPlanningFrame((*maker)(FHost.ViewPage(viMatSchedule)));
    if (auto maker = Launchers().Find<TWeighInFrameMaker>(WeighInFrameName()))
        SetWeighInFrame((*maker)(FHost.ViewPage(viWeighIn)));
    FHost.SetViewRefresh(viMatSchedule, [this] {
        // Init reads the tournament, so it waits for an open one; the commands are brought up to
        // date either way.
        if (FPlanning && JudoOpen())
            FPlanning->Init();
        UpdateJudoActions();
    });
    FHost.SetViewRefresh(viWeighIn, [this] {
        if (FWeighIn)
            FWeighIn->InitFrame();
    });
}

// The refresh handlers and the attached commands capture this, so all of them are withdrawn here.
TJudoViews::~TJudoViews()
{
    FHost.SetViewRefresh(viMatSchedule, nullptr);
    FHost.SetViewRefresh(viWeighIn, nullptr);
    for (const QString& name : FAttached)
        FHost.Actions().Detach(name);
}

void TJudoViews::Attach(const char* name, std::function<void()> handler)
{
    const QString command = QLatin1String(name);
    // A command is attached once, even when another frame is set later. The handlers read the
    // frame pointer when they run, so they then reach the newer frame.
    if (FAttached.contains(command))
        return;
    // Whether a tournament is open is tested at each trigger, not when attaching. Only names the
    // action manager accepted are remembered, and the destructor detaches just those.
    if (FHost.Actions().Attach(command, [handler = std::move(handler)] {
            if (JudoOpen())
                handler();
        }))
        FAttached << command;
}

void TJudoViews::SetPlanningFrame(TJudoPlanningFrame* frame)
{
    FPlanning = frame;
    if (!frame)
        return;
    frame->SetImages(&FHost.SmallImages());
    FPlanningWidget = frame->Widget();
    // A widget that is parentless or sits directly on the page is put into the page's layout; one
    // that has been placed inside another widget is left where it is.
    if (FPlanningWidget &&
        (!FPlanningWidget->parentWidget() || FPlanningWidget->parentWidget() == FHost.ViewPage(viMatSchedule)))
        PlaceOnPage(FHost.ViewPage(viMatSchedule), FPlanningWidget);
    Attach("actJudoGenerate", [this] { FPlanning->GenerateSchedule(); });
    Attach("actJudoClearSchedule", [this] { FPlanning->ClearSchedule(); });
    Attach("actJudoScheduleProperties", [this] { FPlanning->ScheduleProperties(); });
    Attach("actJudoMakeEvent", [this] { FPlanning->MakeEvent(); });
    // Printing and previewing share one method of the frame; the argument is true for the preview.
    Attach("actJudoPrintDraw", [this] { FPlanning->PrintEvent(false); });
    Attach("actJudoPreviewDraw", [this] { FPlanning->PrintEvent(true); });
    Attach("actJudoGotoDraw", [this] { FPlanning->ShowEvent(); });
    Attach("actJudoBlockProperties", [this] { FPlanning->lvBlockProperties(); });
    Attach("actJudoSplitItem", [this] { FPlanning->SplitESItem(); });
    Attach("actJudoDeleteDraws", [this] { FPlanning->DeleteEventDraws(); });
    // The frame may outlive the views while the window goes.
    frame->SetOnPageChanged([views = QPointer<TJudoViews>(this)] {
        if (views)
            views->UpdateJudoActions();
    });
    UpdateJudoActions();
}

void TJudoViews::SetWeighInFrame(TWeighInFrame* frame)
{
    FWeighIn = frame;
    if (!frame)
        return;
    FWeighInWidget = frame->Widget();
    if (FWeighInWidget &&
        (!FWeighInWidget->parentWidget() || FWeighInWidget->parentWidget() == FHost.ViewPage(viWeighIn)))
        PlaceOnPage(FHost.ViewPage(viWeighIn), FWeighInWidget);
    Attach("actJudoClassifyPlayer", [this] { FWeighIn->ClassifyPlayerSelection(); });
}

void TJudoViews::UpdateJudoActions()
{
    // Page 0 holds the settings, so the schedule commands are available from page 1 on, and
    // without a frame not at all.
    const bool dayPage = FPlanning && FPlanning->ActivePage() != 0;
    for (const char* name : KDayPageCommands)
        if (TCommandAction* action = FHost.Actions().Find(QLatin1String(name)))
            action->SetAvailable(dayPage);
}

// Repaints only when the weigh-in is the active view and its player list, page 0, is in front.
// Otherwise nothing is drawn.
void TJudoViews::UpdateWeightScreen()
{
    if (FWeighIn && FHost.ActiveView() == viWeighIn && FWeighIn->ActivePage() == 0)
        FWeighIn->RepaintPlayerList();
}
