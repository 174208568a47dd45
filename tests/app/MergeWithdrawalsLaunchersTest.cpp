// The merge dialog is reachable by name for the players view's "Merge...", and "Withdrawals && Retirements..."
// opens the withdrawals overview on the open tournament.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "views/players/PlayerLaunchers.h"

#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace merge_withdrawals_test {

// Fixture for both tests: Open puts a new file in the window, Stored adds saved players to it, and
// File keeps the path so that a test can query the file itself with Rows.
class MergeWithdrawalsLaunchersTest : public TFileWindowTest<TfrmMain> {
  protected:
    void Open()
    {
        File = MakeFile(QStringLiteral("merge.zj"), 202501);
        Window->OpenFile(File, false);
        ASSERT_TRUE(FTournament.Active());
    }
    TPlayer* Stored(const QString& name)
    {
        TPlayer* p = FTournament.Players->Add();
        p->FName = name;
        p->FGender = gdMen;
        p->Save();
        return p;
    }
    QString File;
};

TEST_F(MergeWithdrawalsLaunchersTest, MergePlayerLauncherMergesIntoTheChosenPlayerOnOk)
{
    Open();
    TPlayer* first = Stored(QStringLiteral("Smith"));
    TPlayer* second = Stored(QStringLiteral("Smyth"));
    TWithDrawal* withdrawal = FTournament.Withdrawals->Add();
    withdrawal->SetPlayer(first);
    withdrawal->Save();
    ASSERT_TRUE(Launchers().Has(MergePlayerName()));
    const auto* launcher = Launchers().Find<TMergePlayerLauncher>(MergePlayerName());
    ASSERT_NE(launcher, nullptr);
    // The launcher's own result is taken inside the callback, because WithModalDialog only tells
    // whether the dialog appeared.
    bool merged = false;
    const bool opened = WithModalDialog(
        "frmMergePlayer", [&] { merged = (*launcher)(Window.get(), first, second); },
        [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click(); });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(merged);
    // The second argument is the player who stays. The withdrawal was made for the first player,
    // so it must now point at the second, and the query shows that the removal reached the file,
    // not just the list in memory.
    ASSERT_EQ(FTournament.Players->Count(), 1);
    EXPECT_EQ(FTournament.Players->GetItem(0), second);
    EXPECT_EQ(withdrawal->FPlayer, second);
    EXPECT_EQ(Rows(File, QStringLiteral("select name from player")), QStringList{"Smyth"});
}

TEST_F(MergeWithdrawalsLaunchersTest, WithdrawalsCommandOpensTheOverview)
{
    ScopedEdition edition(1);
    // The fixture's window is replaced by one built while the edition is in force. Open has to
    // follow, since it loads the file into whatever Window holds.
    Window = std::make_unique<TfrmMain>();
    Open();
    TPlayer* player = Stored(QStringLiteral("Lee"));
    TWithDrawal* withdrawal = FTournament.Withdrawals->Add();
    withdrawal->SetPlayer(player);
    withdrawal->Save();
    TCommandAction* command = Window->Action(QStringLiteral("ReportWithdrawals"));
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isEnabled());
    // Starts at -1 so that a callback that never ran cannot be taken for an empty overview.
    int rows = -1;
    const bool opened = WithModalDialog(
        "frmWithdrawalsOverview", [&] { command->Execute(); },
        [&](QDialog* dialog) { rows = dialog->findChild<QTreeWidget*>(QStringLiteral("lvWithdrawal"))->topLevelItemCount(); });
    EXPECT_TRUE(opened);
    EXPECT_EQ(rows, 1);
}
} // namespace merge_withdrawals_test
