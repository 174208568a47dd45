// The player database windows under the names the players view launches.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/players/PlayerLaunchers.h"

#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class PlayerDatabaseLaunchersTest : public TFileWindowTest<TfrmMain> {
  protected:
    // One player is stored in the file before it is opened, which is why the validation window is
    // expected to list exactly one row.
    void Open()
    {
        Window->OpenFile(MakeFile(QStringLiteral("pd.zj"), 202501,
                                  {QStringLiteral("insert into player (id, name) values (1, 'Ames')")}),
                         false);
        ASSERT_TRUE(FTournament.Active());
    }
    ScopedPrompter Prompts;
};

TEST_F(PlayerDatabaseLaunchersTest, TheWizardTheMailAndTheValidationOpenByName)
{
    Open();
    // A non-null marker that is never dereferenced. Starting from nullptr would prove nothing;
    // this way the cancelled wizard must itself set the result to null.
    TPlayer* added = reinterpret_cast<TPlayer*>(1);
    EXPECT_TRUE(WithModalDialog(
        "frmPlayerDatabase",
        [&] { added = (*Launchers().Find<TPlayerDatabaseLauncher>(PlayerDatabaseName()))(Window.get()); },
        [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); }));
    EXPECT_EQ(added, nullptr);

    // Launch() is expected to return true although the dialog is rejected, so its result does not
    // tell how the dialog was closed.
    EXPECT_TRUE(WithModalDialog(
        "frmEmailPlayerDatabase",
        [&] { EXPECT_TRUE(Launch<TPlainDialogLauncher>(EmailPlayerDatabaseName(), Window.get())); },
        [](QDialog* dialog) { dialog->reject(); }));

    // Starts at -1 so that a callback that never ran cannot be mistaken for an empty list.
    int rows = -1;
    EXPECT_TRUE(WithModalDialog(
        "frmPlayerValidationDB",
        [&] { EXPECT_TRUE(Launch<TPlainDialogLauncher>(PlayerValidationDBName(), Window.get())); },
        [&](QDialog* dialog) {
            QApplication::processEvents(); // the run starts once the window is shown
            // Read before btnNext is clicked, so the count belongs to the first run and not to
            // whatever the button does.
            rows = dialog->findChild<QTreeWidget*>(QStringLiteral("lvPlayer"))->topLevelItemCount();
            dialog->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
        }));
    EXPECT_EQ(rows, 1);
}

} // namespace
