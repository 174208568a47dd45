// The main window as the host of the order-of-play view: the view on its page, the "Officials" button that
// shows the officials page, the day tabs and active day the window's keys and status line use, and the
// players' chooser of cells the view opens by name.
#include "tests/app/MainWindowFixture.h"

#include "app/MainPlayerDialogs.h"
#include "platform/ui/Launchers.h"
#include "views/MainViews.h"
#include "views/oop/OOPLaunchers.h"
#include "views/oop/OrderOfPlayView.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

using OrderOfPlayViewWiringTest = MainWindowTest;

TEST_F(OrderOfPlayViewWiringTest, TheOfficialsButtonShowsTheOfficialsPage)
{
    QWidget* oopPage = Window->PageHost()->widget(piOrderOfPlay);
    ASSERT_NE(oopPage->findChild<QTabWidget*>("pgOOP"), nullptr);
    auto* button = oopPage->findChild<QPushButton*>("btnOOPOfficials");
    ASSERT_NE(button, nullptr);
    button->click();
    EXPECT_EQ(Window->PageHost()->currentIndex(), int(piOfficials));
    EXPECT_EQ(Window->HeaderText(), "     Officials");
    EXPECT_NE(Window->PageHost()->widget(piOfficials)->findChild<QTreeWidget*>("lvOfficial"), nullptr);
}

TEST_F(OrderOfPlayViewWiringTest, TheCellChooserIsRegisteredWithTheSignatureTheViewLaunches)
{
    RegisterPlayerLaunchers();
    EXPECT_NE(Launchers().Find<TSelectOrderOfPlayItemLauncher>(SelectOrderOfPlayItemLauncherName()), nullptr);
}
