// The players view's "Import Ranking..." opens the ranking wizard over the main window, by name.
#include "model/core/Tournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/MainWindowFixture.h"
#include "views/players/PlayerLaunchers.h"

#include <QApplication>
#include <QTimer>

TEST_F(MainWindowTest, ImportRankingOpensTheRankingWizardOverTheMainWindow)
{
    ScopedEdition general(0);
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    ::Tournament->SetActive(true);
    Window->InitMenus();
    ASSERT_NE(Launchers().Find<TPlainDialogLauncher>(ImportRankingName()), nullptr);
    ASSERT_TRUE(Action("PlayersImportRanking")->isEnabled());

    // The launcher shows the wizard modally; it is closed as soon as it shows.
    QString shown;
    QWidget* owner = nullptr;
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = modal->objectName();
            owner = modal->parentWidget();
            modal->close();
        }
    });
    EXPECT_TRUE(Action("PlayersImportRanking")->Execute());
    EXPECT_EQ(shown, "frmImportRanking");
    EXPECT_EQ(owner, Window.get());
}
