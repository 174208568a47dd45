// The players view's "Maak SEPA Incasso Bestand..." and "Maak ClieOp Bestand..." reach the collection dialogs by
// name. The availability rules keep both commands out of every edition's menus; the launchers make them ready.
#include "model/core/Tournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/SettingsFile.h"
#include "views/MainViews.h"
#include "views/players/PlayerLaunchers.h"
#include "views/players/PlayersView.h"

#include <QApplication>
#include <QTimer>

TEST_F(MainWindowTest, TheCollectionCommandsAreReadyButHiddenInEveryEdition)
{
    for (int edition : {0, 1, 2, 5, 6, 7, 8}) {
        ScopedEdition scoped(edition);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        ::Tournament->SetActive(true);
        // As an opened file: the views load, then the menus follow the rules.
        Window->Views().PlayersView().LoadPlayers();
        Window->InitMenus();
        for (const char* name : {"PlayersGenerateSEPA", "PlayersGenerateClieOp"}) {
            EXPECT_TRUE(Action(name)->HasHandler()) << name << " in edition " << edition;
            EXPECT_TRUE(Action(name)->Available()) << name << " in edition " << edition;
            EXPECT_FALSE(Action(name)->isVisible()) << name << " in edition " << edition;
        }
    }
}

TEST_F(MainWindowTest, TheCollectionCommandsOpenTheirDialogsOverTheMainWindow)
{
    ::Tournament->SetActive(true);
    Window->Views().PlayersView().LoadPlayers();
    Window->InitMenus();
    // The dialogs keep their settings in the open tournament file.
    ScopedSettingsFile settings;
    struct Case {
        const char* Command;
        const char* Dialog;
    };
    for (const Case& c :
         {Case{"PlayersGenerateSEPA", "frmSEPAProperties"}, Case{"PlayersGenerateClieOp", "frmClieOpProperties"}}) {
        // The launcher shows the dialog modally; it is closed as soon as it shows.
        QString shown;
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = modal->objectName();
                owner = modal->parentWidget();
                modal->close();
            }
        });
        EXPECT_TRUE(Action(c.Command)->Run()) << c.Command;
        EXPECT_EQ(shown, QLatin1String(c.Dialog)) << c.Command;
        EXPECT_EQ(owner, Window.get()) << c.Command;
    }
}
