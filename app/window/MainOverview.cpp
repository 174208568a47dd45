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
}

void TfrmMain::ShowOverviewHTML()
{
    FOverviewPage->ShowOverviewHTML();
}
