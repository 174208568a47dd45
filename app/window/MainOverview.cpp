// The overview view of the main window: its page control with the start page and the tabs of the open
// tournament.
#include "app/window/Main.h"

#include "app/window/OverviewPage.h"

#include <QLayout>

void TfrmMain::BuildOverviewPage()
{
    QWidget* page = Page(piOverview);
    FOverviewPage = new TOverviewPage(*this, page, LocationFilterBox(lfCourtUsage), CourtCaptions().CourtUsage);
    page->layout()->addWidget(FOverviewPage);
    // Switching to the view rebuilds the start page and fills the tab that is shown.
    SetViewRefresh(viOverview, [this] {
        ShowOverviewHTML();
        FOverviewPage->RefreshActiveTab();
    });
    // Commands change the courts, the times and the schedule while the overview is shown (properties,
    // schedule imports, the planners): its court usage counts again after each one. The action runs its
    // handler through a connection made before this one, so the count comes after the command's work.
    for (TCommandAction* action : FActions.Actions())
        connect(action, &QAction::triggered, FOverviewPage, [this] {
            if (FActivePage == viOverview)
                FOverviewPage->RefreshCourtUsage();
        });
}

void TfrmMain::ShowOverviewHTML()
{
    FOverviewPage->ShowOverviewHTML();
}
