// "Download QVF Updates" in the main window: Ctrl+Alt+Shift+I opens "Online Results" through its launcher with the
// keys of the open tournament, and Cancel leaves the stored checkpoint alone.
#include "app/window/Main.h"
#include "database/DatamodSettings.h"
#include "federation/FederationService.h"
#include "federation/ui/FederationLaunchers.h"
#include "federation/ui/OnlineResultsQVF.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

class QVFMatchUpdatesLauncherTest : public TFileWindowTest<TfrmMain> {
  protected:
    // The log-on name is set through a reference that outlives the window, so it is emptied here;
    // otherwise a later test in the same process would start with "director" already filled in.
    void TearDown() override
    {
        FederationUserName().clear();
        TFileWindowTest::TearDown();
    }
    ScopedEdition FEdition{6};
};

TEST_F(QVFMatchUpdatesLauncherTest, CtrlAltShiftIOpensOnlineResultsWithTheTournamentsKeys)
{
    Window->OpenFile(MakeFile(QStringLiteral("updates.zj"), TfrmMain::CurrentStructureVersion), false);
    ASSERT_TRUE(FTournament.Active());
    Window->InitMenus();
    ASSERT_NE(FTournament.MensInformation, nullptr);
    // The blanks around the key are part of the test: the dialog must end up with "S-123", so the
    // key has to be trimmed on its way there.
    FTournament.MensInformation->FTournamentID = QStringLiteral(" S-123 ");
    // A day number with half a day as its fraction. It is read again after Cancel with 0 as the
    // default, so both a changed and a lost checkpoint would be noticed.
    WriteSettingFloat(kQVFChangeDeltaDownload, 46357.5);
    FederationUserName() = QStringLiteral("director");

    TCommandAction* action = Window->Action(QStringLiteral("TournamentQVFUpdates"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(Launchers().Has(QVFMatchUpdatesLauncherName()));
    action->SetAvailable(true);
    EXPECT_TRUE(action->isEnabled()) << "the window is there, so the command is usable";

    QString caption, key, user;
    const bool opened = WithModalDialog(
        "frmOnlineResultsQVF",
        [&] {
            // sendEvent delivers the key at once and returns when the dialog it opened has closed,
            // so the event can live on the stack.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_I, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
            QCoreApplication::sendEvent(Window.get(), &press);
        },
        [&](QDialog* dialog) {
            auto* online = static_cast<TfrmOnlineResultsQVF*>(dialog);
            // The values are copied while the dialog is open and compared after it has closed.
            caption = online->windowTitle();
            key = online->MensTournamentKey;
            user = online->edtUsername->text();
            online->Button2->click();
        });
    ASSERT_TRUE(opened);
    EXPECT_EQ(caption, QStringLiteral("Online Results"));
    EXPECT_EQ(key, QStringLiteral("S-123"));
    EXPECT_EQ(user, QStringLiteral("director"));
    EXPECT_DOUBLE_EQ(ReadSettingFloat(kQVFChangeDeltaDownload, 0), 46357.5);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(u'|').toStdString();
}

} // namespace
