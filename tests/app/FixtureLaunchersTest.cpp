// The fixtures dialog as the main window reaches it: by name through the launcher registry, and from the Draw
// menu's "Fixtures..." in the sports whose menus offer it.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "views/draws/DrawCommandLaunchers.h"

#include <QAction>

namespace {

class FixtureLaunchersTest : public TFileWindowTest<TfrmMain> {
  protected:
    void Open()
    {
        Window->OpenFile(MakeFile(QStringLiteral("fixtures.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
    }

    static void CloseFixtures(QDialog* dialog)
    {
        dialog->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
    }
};

TEST_F(FixtureLaunchersTest, TheFixturesDialogOpensByName)
{
    bool closed = false;
    // Without a tournament there is nothing to show.
    EXPECT_FALSE(WithModalDialog(
        "frmFixtures",
        [&] { EXPECT_TRUE(Launch<TTournamentDialogLauncher>(FixturesLauncherName(), Window.get())); },
        CloseFixtures));

    Open();
    QString caption;
    EXPECT_TRUE(WithModalDialog(
        "frmFixtures",
        [&] {
            const auto* launcher = Launchers().Find<TTournamentDialogLauncher>(FixturesLauncherName());
            ASSERT_NE(launcher, nullptr);
            closed = (*launcher)(Window.get());
        },
        [&](QDialog* dialog) {
            caption = dialog->windowTitle();
            CloseFixtures(dialog);
        }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(caption, QStringLiteral("Fixtures"));
}

TEST_F(FixtureLaunchersTest, TheDrawMenusFixturesOpensTheDialogWhereverTheMenuOffersIt)
{
    // The federation editions hide the command; the general one offers it outside judo.
    ScopedEdition general(0);
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    Open();
    struct Case {
        int Sport;
        bool Offered;
    };
    for (const Case c : {Case{spTennis, true}, Case{spBadminton, true}, Case{spJudo, false}}) {
        FTournament.FSport = TSport(c.Sport);
        Window->InitMenus();
        TCommandAction* action = Window->Action(QStringLiteral("DrawFixtures"));
        ASSERT_TRUE(action);
        EXPECT_EQ(action->isVisible(), c.Offered) << c.Sport;
        if (!c.Offered)
            continue;
        EXPECT_TRUE(action->isEnabled()) << c.Sport;
        EXPECT_TRUE(WithModalDialog("frmFixtures", [&] { EXPECT_TRUE(action->Execute()); }, CloseFixtures))
            << c.Sport;
    }
}

} // namespace
