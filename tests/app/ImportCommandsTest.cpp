// The import commands of the main window and the launchers through which the import engines reach it.
#include "exchange/imports/ImportExcel.h"
#include "exchange/imports/ImportTransaction.h"
#include "exchange/ui/ImportClub.h"
#include "model/core/Tournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/MainWindowFixture.h"

TEST_F(MainWindowTest, ImportClubsOpensTheClubWizardOverTheMainWindow)
{
    // The federation editions hide the command from the window they make.
    ScopedEdition general(0);
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    ::Tournament->SetActive(true);
    Window->InitMenus();
    QList<QWidget*> owners;
    TScopedLauncher<void(QWidget*)> wizard(QLatin1String(ImportClubsLauncherName),
                                           [&](QWidget* owner) { owners << owner; });
    ASSERT_TRUE(Action("PlayerImportClub")->isEnabled());
    EXPECT_TRUE(Action("PlayerImportClub")->Execute());
    EXPECT_EQ(owners, QList<QWidget*>({Window.get()}));
}

TEST_F(MainWindowTest, ImportEnginesFindTheSheetChoiceAndTheReload)
{
    EXPECT_NE(Launchers().Find<TSelectSheetLauncher>(QLatin1String(SelectSheetLauncherName)), nullptr);
    EXPECT_NE(Launchers().Find<TReloadTournamentLauncher>(QLatin1String(ReloadTournamentLauncherName)), nullptr);
    EXPECT_NE(Launchers().Find<void(QWidget*)>(QLatin1String(ImportClubsLauncherName)), nullptr);
}
