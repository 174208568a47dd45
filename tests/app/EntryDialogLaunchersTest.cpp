// The entry dialogs and the player matches window open by the names the roster and the players view launch.
#include "app/Main.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "views/players/PlayerLaunchers.h"
#include "views/roster/RosterLaunchers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace entry_dialog_launchers_test {

class EntryDialogLaunchersTest : public TFileWindowTest<TfrmMain> {
  protected:
    void Open()
    {
        File = MakeFile(QStringLiteral("entries.zj"), 202501);
        Window->OpenFile(File, false);
        ASSERT_TRUE(FTournament.Active());
        Doubles = FTournament.Events->Add();
        Doubles->FName = QStringLiteral("Doubles");
        Doubles->FEventType = gtDoubles;
        Doubles->FGender = gdMen;
        Doubles->Save();
        Ann = NewPlayer(QStringLiteral("Abe"));
        Bob = NewPlayer(QStringLiteral("Bay"));
        Cid = NewPlayer(QStringLiteral("Cox"));
        Pair = Enter(Ann, Bob);
        Enter(Cid, nullptr);
    }
    TPlayer* NewPlayer(const QString& name)
    {
        TPlayer* p = FTournament.Players->Add();
        p->FName = name;
        p->FFirstName = QStringLiteral("Ann");
        p->FGender = gdMen;
        p->Save();
        return p;
    }
    TEntry* Enter(TPlayer* first, TPlayer* second)
    {
        TEntry* e = FTournament.Entries->Add();
        e->SetEvent(Doubles);
        e->SetPlayer1(first);
        if (second)
            e->SetPlayer2(second);
        e->Save();
        return e;
    }
    QString File;
    TEvent* Doubles = nullptr;
    TPlayer *Ann = nullptr, *Bob = nullptr, *Cid = nullptr;
    TEntry* Pair = nullptr;
};

TEST_F(EntryDialogLaunchersTest, TheRostersEntryDialogsOpenByName)
{
    ASSERT_TRUE(Launchers().Has(EntryPropertiesLauncherName(0)));
    ASSERT_TRUE(Launchers().Has(ReplacePartnerLauncherName()));
    EXPECT_TRUE(Launchers().Has(QStringLiteral("StageEntryProperties")));
    Open();

    QTreeWidget list;
    QString name;
    bool buttonsShown = false;
    EXPECT_TRUE(WithModalDialog(
        "frmEntryProperties",
        [&] { Launch<TEntryPropertiesLauncher>(EntryPropertiesLauncherName(0), Window.get(), Pair, &list); },
        [&](QDialog* dialog) {
            name = dialog->findChild<QLineEdit*>(QStringLiteral("edtName"))->text();
            buttonsShown = !dialog->findChild<QPushButton*>(QStringLiteral("btnNext"))->isHidden();
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        }));
    EXPECT_EQ(name, Ann->FormatName());
    EXPECT_TRUE(buttonsShown);

    // The replace-partner command of a draw row hands over the row's match.
    TMatch* row = FTournament.Matches->Add();
    row->FEntry = Pair;
    QStringList offered;
    QString replaced;
    EXPECT_TRUE(WithModalDialog(
        "frmReplacePartner", [&] { Launch<TReplacePartnerLauncher>(ReplacePartnerLauncherName(), Window.get(), row); },
        [&](QDialog* dialog) {
            auto* partners = dialog->findChild<QComboBox*>(QStringLiteral("cbPartners"));
            for (int i = 0; i < partners->count(); ++i)
                offered << partners->itemText(i);
            for (auto* radio : dialog->findChildren<QRadioButton*>())
                if (radio->isChecked())
                    replaced = radio->text();
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        }));
    EXPECT_EQ(offered, QStringList{Cid->LFName()});
    EXPECT_EQ(replaced, Bob->FormatName());
    row->FEntry = nullptr;
}

TEST_F(EntryDialogLaunchersTest, ShowMatchesChoosesThePlayerAndOpensHisMatches)
{
    ASSERT_TRUE(Launchers().Has(PlayerMatchesName()));
    Open();
    TCommandAction* show = Window->Action(QStringLiteral("PlayerMatches"));
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->HasHandler());
    EXPECT_EQ(show->shortcut(), QKeySequence(Qt::Key_F10));
    QString caption;
    const bool matchesShown = WithModalDialog(
        "frmPlayerMatches",
        [&] {
            WithModalDialog("frmSelectPlayer", [&] { show->Run(); },
                            [&](QDialog* dialog) {
                                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("edtName"));
                                ASSERT_NE(name, nullptr);
                                name->setText(QStringLiteral("Cox"));
                                dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                            });
        },
        [&](QDialog* dialog) {
            caption = dialog->windowTitle();
            dialog->reject();
        });
    EXPECT_TRUE(matchesShown);
    EXPECT_EQ(caption, QStringLiteral("Matches of ") + Cid->FLName());
}
} // namespace entry_dialog_launchers_test
