// The import commands of the main window and the launchers through which the import engines reach it.
#include "exchange/imports/ImportClub.h"
#include "exchange/imports/ImportExcel.h"
#include "exchange/imports/ImportTransaction.h"
#include "exchange/ui/ImportClub.h"
#include "model/core/Tournament.h"
#include "model/players/Clubs.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/MainWindowFixture.h"

TEST_F(MainWindowTest, ImportClubsOpensTheClubWizardOverTheMainWindow)
{
    // The federation editions hide the command from the window they make.
    ScopedEdition general(0);
    // The old window is destroyed before the new one is made; assigning alone would construct the
    // second while the first still existed.
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    ::Tournament->SetActive(true);
    Window->InitMenus();
    QList<QWidget*> owners;
    // Takes the wizard's place while in scope, so Execute records the owner it passes and no
    // dialog has to be answered.
    TScopedLauncher<void(QWidget*)> wizard(QLatin1String(ImportClubsLauncherName),
                                           [&](QWidget* owner) { owners << owner; });
    ASSERT_TRUE(Action("PlayerImportClub")->isEnabled());
    EXPECT_TRUE(Action("PlayerImportClub")->Execute());
    // Comparing the whole list checks the number of calls as well as the owner: a second launch
    // would make it two entries long.
    EXPECT_EQ(owners, QList<QWidget*>({Window.get()}));
}

TEST_F(MainWindowTest, ImportEnginesFindTheSheetChoiceAndTheReload)
{
    // A launcher is looked up by its name together with its function signature, so each lookup has
    // to give the matching type.
    EXPECT_NE(Launchers().Find<TSelectSheetLauncher>(QLatin1String(SelectSheetLauncherName)), nullptr);
    EXPECT_NE(Launchers().Find<TReloadTournamentLauncher>(QLatin1String(ReloadTournamentLauncherName)), nullptr);
    EXPECT_NE(Launchers().Find<void(QWidget*)>(QLatin1String(ImportClubsLauncherName)), nullptr);
}

namespace {
class ImportReloadTest : public TFileWindowTest<TfrmMain> {};
} // namespace

TEST_F(ImportReloadTest, AFailedImportReopensTheFileInTheMainWindow)
{
    // The trigger aborts only the insert of a club named Second, so the failure comes from the
    // database while the import is writing.
    const QString file = MakeFile("clubs.zj", TfrmMain::CurrentStructureVersion,
                                  {"create trigger refuse_second before insert on club when new.name = 'Second' "
                                   "begin select raise(abort, 'the disk is full'); end"});
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    TImportPlayers rows;
    rows.Add()->Club = "First";
    rows.Add()->Club = "Second";
    rows.Items(1)->FirstName = "North";
    TClubImportCounts counts;
    EXPECT_FALSE(ImportClubRows(rows, counts));
    EXPECT_TRUE(FTournament.Active()) << "the file is open again";
    EXPECT_EQ(DM->TournamentFileName(), file);
    // Zero, not one: the row for First is valid by itself, yet it must not survive the failure of
    // Second.
    EXPECT_EQ(FTournament.Clubs->Count(), 0);
    EXPECT_EQ(FTournament.Districts->Count(), 0);
    // Queries the file as well as the model, since an empty model alone would not show that the
    // tables are empty.
    EXPECT_EQ(Scalar(file, "select count(*) from club").toInt(), 0);
    EXPECT_EQ(Scalar(file, "select count(*) from district").toInt(), 0);
    ASSERT_FALSE(FPrompter->Messages.isEmpty());
    EXPECT_TRUE(FPrompter->Messages.last().startsWith("The import could not be completed"));
}
