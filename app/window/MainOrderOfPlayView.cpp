// The main window as the host of the order-of-play view: its day tabs and active day for the keys and the
// status line, the officials page it opens, the data module's maker of the days' grids, and the setting
// that says whether the tournament uses an order of play.
#include "app/window/Main.h"
#include "app/window/MainViewHost.h"

#include "controls/OrvaneOrderOfPlay.h"
#include "database/Datamod.h"
#include "views/MainViews.h"
#include "views/oop/OrderOfPlayView.h"

#include <QLabel>
#include <QStackedWidget>

void TMainViewHost::SetOrderOfPlayDayTabs(QTabWidget* tabs)
{
    FWindow.SetOrderOfPlayDayTabs(tabs);
}

void TMainViewHost::SetActiveOrderOfPlayProvider(std::function<TOrderOfPlay*()> provider)
{
    FWindow.SetActiveOrderOfPlayProvider(std::move(provider));
}

QWidget* TMainViewHost::OfficialsPage() const
{
    return FWindow.OfficialsPage();
}

void TMainViewHost::ShowOfficialsPage()
{
    FWindow.ShowOfficialsPage();
}

QWidget* TfrmMain::OfficialsPage() const
{
    return FPages ? FPages->widget(piOfficials) : nullptr;
}

void TfrmMain::ShowOfficialsPage()
{
    FPages->setCurrentIndex(piOfficials);
    FHeaderText->setText(QStringLiteral("     Officials"));
}

void TfrmMain::ConnectOrderOfPlayView()
{
    TOrderOfPlayView& view = FViews->OrderOfPlayView();
    view.SetUseOrderOfPlay([this] { return UseOOP(); });
    if (DM) {
        // Loading a tournament makes the days' grids; the view binds their events when it shows them.
        TOrvaneOrderOfPlayWindowParts parts;
        parts.Images = SmallImages();
        DM->SetOrderOfPlayViewFactory(OrvaneOrderOfPlayMaker(parts));
    }
}
