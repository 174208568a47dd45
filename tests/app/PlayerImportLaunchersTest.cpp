// The players view's imports open their wizards over the main window, by name.
#include "exchange/ui/entries/ImportEntries.h"
#include "exchange/ui/playerdb/ImportToPlayerDatabase.h"
#include "model/core/Tournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/MainWindowFixture.h"

#include <QApplication>
#include <QTimer>

// Checks that both player import launchers are found by name once a main window has set up its
// menus, and that their actions are enabled. Each test sets the edition first, then replaces the
// fixture's window, activates the tournament and calls InitMenus before it looks at an action. The
// first test also runs its action, the second stops at the enabled state.
TEST_F(MainWindowTest, ImportEntriesOpensTheEntriesWizardOverTheMainWindow)
{
    ScopedEdition general(0);
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    ::Tournament->SetActive(true);
    Window->InitMenus();
    ASSERT_NE(Launchers().Find<TImportEntriesLauncher>(QLatin1String(ImportEntriesLauncherName)), nullptr);
    ASSERT_TRUE(Action("PlayersImportEntries")->isEnabled());

    // The registered launcher shows the wizard modally; it is closed as soon as it shows.
    QString shown;
    QWidget* owner = nullptr;
    // Queued before Execute, which does not return while the wizard is open; the zero timer fires
    // inside the wizard's own event loop.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            owner = modal->parentWidget();
            modal->close();
        }
    });
    EXPECT_TRUE(Action("PlayersImportEntries")->Execute());
    EXPECT_EQ(shown, "frmImportEntries");
    EXPECT_EQ(owner, Window.get());
}

TEST_F(MainWindowTest, ImportToPlayerDatabaseIsRegisteredForThePlayersView)
{
    ScopedEdition general(0);
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    ::Tournament->SetActive(true);
    Window->InitMenus();
    ASSERT_NE(Launchers().Find<TImportToPlayerDatabaseLauncher>(QLatin1String(ImportToPlayerDatabaseLauncherName)),
              nullptr);
    EXPECT_TRUE(Action("PlayersImport")->isEnabled());
}
