// The main window registers the record dialogs that the match and player dialogs and the views open by name,
// with the signatures they call them by; a launcher opens its dialog on the record given.
#include "dialogs/DialogLaunchers.h"
#include "dialogs/match/MatchProperties.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "tests/app/MainWindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

using DialogLaunchersTest = MainWindowTest;

// Looks the record dialogs up by name and launcher type, then runs two of them on records added to
// the global tournament. A launcher blocks until its dialog closes, so each opening test queues a
// zero-delay timer first. The timer fires inside the dialog's own event loop, reads the widgets
// and clicks Cancel, which the launcher then reports as false.
TEST_F(DialogLaunchersTest, TheRecordDialogsAreRegistered)
{
    EXPECT_NE(Launchers().Find<TViolationDialogLauncher>(CodeViolationPropertiesLauncher), nullptr);
    EXPECT_NE(Launchers().Find<TViolationDialogLauncher>(EntryOffencePropertiesLauncher), nullptr);
    EXPECT_NE(Launchers().Find<TMessageDialogLauncher>(MessagePropertiesLauncher), nullptr);
    EXPECT_NE(Launchers().Find<TMatchDialogLauncher>(MatchPropertiesLauncher), nullptr);
}

TEST_F(DialogLaunchersTest, TheCodeViolationLauncherOpensTheDialogOnTheViolation)
{
    TCodeViolation* violation = ::Tournament->CodeViolations->Add();
    TPlayer* player = ::Tournament->Players->Add();
    player->FName = "Ames";
    violation->SetPlayer(player);
    QString seen;
    // A combo box count is never negative, so -1 still standing at the end means the timer did not
    // read the dialog.
    int players = -1;
    // The dialog is modal: once it runs, read it and close it with Cancel.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Leaves the test to fail on the untouched seen and players instead of dereferencing a
        // null dialog.
        if (!dialog)
            return;
        seen = dialog->objectName();
        players = dialog->findChild<QComboBox*>("cbPlayer")->count();
        dialog->findChild<QPushButton*>("btnCancel")->click();
    });
    const auto* launcher = Launchers().Find<TViolationDialogLauncher>(CodeViolationPropertiesLauncher);
    ASSERT_NE(launcher, nullptr);
    EXPECT_FALSE((*launcher)(Window.get(), violation));
    EXPECT_EQ(seen, "frmCodeViolationProperties");
    EXPECT_EQ(players, 1);
    violation->Delete();
}

TEST_F(DialogLaunchersTest, TheMatchLauncherOpensTheDialogWithTheLiveScoreResult)
{
    TMatch* match = ::Tournament->Matches->Add();
    TLiveScoreResult live;
    live.Duration = 47;
    QString seen;
    int duration = -1;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = dialog->objectName();
        duration = dialog->findChild<QSpinBox*>("udDuration")->value();
        dialog->findChild<QPushButton*>("btnCancel")->click();
    });
    const auto* launcher = Launchers().Find<TMatchDialogLauncher>(MatchPropertiesLauncher);
    ASSERT_NE(launcher, nullptr);
    // The third argument carries live score data apart from the match: its 47 must appear in
    // udDuration although the match itself has no duration yet.
    EXPECT_FALSE((*launcher)(Window.get(), match, &live));
    EXPECT_EQ(seen, "frmMatchProperties");
    EXPECT_EQ(duration, 47);
    // Cancel must leave the record alone: the 47 went into the spin box and no further.
    EXPECT_EQ(match->FDuration, 0);
}
