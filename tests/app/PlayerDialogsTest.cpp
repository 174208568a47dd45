/*
 * Drives the player, club and insert dialogs through the main window's commands or through
 * launchers looked up by name. Each test opens an empty tournament file, adds what it needs to
 * FTournament and hands WithModalDialog two callbacks: one opens the dialog, the other works its
 * widgets while it is shown. Results are then compared in the model and often in the file too,
 * read back with Rows. Tests that depend on an edition set it before they open the file.
 */
#include "app/window/Main.h"
#include "app/players/MainPlayerDialogs.h"
#include "app/players/NoteProperties.h"
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "model/players/Clubs.h"
#include "model/players/Players.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"

#include "views/MainViews.h"
#include "views/draws/DrawLaunchers.h"
#include "views/players/PlayerLaunchers.h"
#include "views/roster/RosterLaunchers.h" // ==== insert player ====

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget> // ==== insert player ====
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace player_dialogs_test {

class PlayerDialogsTest : public TFileWindowTest<TfrmMain> {
  protected:
    // Called by each test and not from SetUp, because some tests must first choose an edition or
    // build a new window. The path stays in File so that Rows can read back what was stored.
    void Open()
    {
        File = MakeFile(QStringLiteral("players.zj"), 202501);
        Window->OpenFile(File, false);
        ASSERT_TRUE(FTournament.Active());
    }
    QString File;
};

TEST_F(PlayerDialogsTest, ClubsCommandOpensTheClubsWindowOnTheOpenTournament)
{
    // The federation editions leave the command out of their menus; the general edition shows it.
    EXPECT_FALSE(Window->Action(QStringLiteral("PlayerCLubs"))->isVisible());
    // The edition has to change before the window is built again, as the window made under the
    // earlier edition keeps the command hidden. The action is looked up afresh below because the
    // old window and its actions are gone.
    ScopedEdition edition(0);
    Window = std::make_unique<TfrmMain>();
    TCommandAction* clubs = Window->Action(QStringLiteral("PlayerCLubs"));
    ASSERT_NE(clubs, nullptr);
    EXPECT_TRUE(clubs->isVisible());
    EXPECT_FALSE(clubs->isEnabled()); // no tournament yet
    Open();
    // The row is checked in the file before the dialog opens; otherwise the empty result at the
    // end could just mean that the club was never stored.
    TClub* club = FTournament.Clubs->Add();
    club->FName = QStringLiteral("TC Noord");
    club->Save();
    ASSERT_EQ(Rows(File, QStringLiteral("select name from club")), QStringList{"TC Noord"});
    // The action fetched before Open() is still the live one: opening a tournament enables it in
    // place.
    EXPECT_TRUE(clubs->isEnabled());
    QStringList shown;
    const bool opened = WithModalDialog(
        "frmClub", [&] { clubs->Execute(); },
        [&](QDialog* dialog) {
            auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvClub"));
            // ASSERT_NE returns from this callback only, so the test still reaches the checks
            // after the dialog.
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                shown << list->topLevelItem(i)->text(0);
            // The change is stored at once, whatever closes the window.
            list->topLevelItem(0)->setSelected(true);
            dialog->findChild<QPushButton*>(QStringLiteral("btnDeleteClub"))->click();
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(shown, QStringList{"TC Noord"});
    // The deletion must show both in the model and in the file, although the window was left with
    // btnCancel.
    EXPECT_EQ(FTournament.Clubs->Count(), 0);
    EXPECT_TRUE(Rows(File, QStringLiteral("select name from club")).isEmpty());
}

// Launchers are found by name at run time, so a missing registration would not stop the build.
// This test catches that, then uses one launcher for real.
TEST_F(PlayerDialogsTest, TheDialogsAreRegisteredByNameAndTheNotesChooseTheirPlayerWithThePicker)
{
    for (const char* name :
         {"PaymentProperties", "PlayerEntryFormItemProperties", "RankingEntryProperties", "WithdrawalProperties",
          "ClubProperties", "DistrictProperties", "Clubs", "SelectClub", "SelectPlayer", "FindPlayerInDraw",
          "FindPlayerInOOP", "FindPlayerInEntryLists", "Receipt"})
        EXPECT_TRUE(Launchers().Has(QLatin1String(name))) << name;
    // Has() looks at the name alone. This lookup also spells out the signature that a caller has
    // to use.
    EXPECT_NE((Launchers().Find<bool(QWidget*, const TFindDrawRows&, TMatch*&)>(QStringLiteral("FindPlayerInDraw"))),
              nullptr);

    Open();
    TPlayer* player = FTournament.Players->Add();
    player->FName = QStringLiteral("Ames");
    player->Save();
    // The player is the only one in the tournament, so btnOK can be clicked without selecting a
    // row first.
    const auto* launcher = Launchers().Find<bool(QWidget*, TPlayer*&)>(QStringLiteral("SelectPlayer"));
    ASSERT_NE(launcher, nullptr);
    TPlayer* chosen = nullptr;
    bool result = false;
    const bool opened = WithModalDialog(
        "frmSelectPlayer", [&] { result = (*launcher)(Window.get(), chosen); },
        [](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click(); });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(result);
    // Compares pointers: the picker must hand back the tournament's own player and not a copy.
    EXPECT_EQ(chosen, player);

    // The note dialog is only constructed, not shown, as the state of its button can be read
    // straight away.
    TfrmNoteProperties note(Window.get());
    EXPECT_TRUE(note.btnSelectPlayer->isEnabled());
}

// The code-violation picture in the entry lists opens the player's dialog on its code violations page; the
// launcher it asks for is registered, so the double click no longer does nothing.
TEST_F(PlayerDialogsTest, TheCodeViolationPictureOpensThePlayerOnItsCodeViolationsPage)
{
    ASSERT_TRUE(Launchers().Has(PlayerCodeViolationsName()));
    Open();
    TPlayer* player = FTournament.Players->Add();
    player->FName = QStringLiteral("Ames");
    player->Save();
    // Filled while the dialog is open and compared after it has closed, when its widgets may no
    // longer exist.
    QString page, name;
    const bool opened = WithModalDialog(
        "frmPlayerProperties", [&] { Window->Views().ShowPlayerCodeViolations(player); },
        [&](QDialog* dialog) {
            auto* pages = dialog->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
            ASSERT_NE(pages, nullptr);
            // Read before anything is clicked, so it is the page the dialog opened on.
            page = pages->currentWidget()->objectName();
            name = dialog->findChild<QLineEdit*>(QStringLiteral("edtName"))->text();
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
    EXPECT_TRUE(opened);
    EXPECT_EQ(page, QStringLiteral("tsCodeViolations"));
    EXPECT_EQ(name, QStringLiteral("Ames"));
}

// The cancelled run comes first, while the tournament is still empty. The count of exactly 1 after
// the second run therefore also shows that the cancelled player did not come back.
TEST_F(PlayerDialogsTest, AddPlayerKeepsTheNewPlayerOnlyWhenTheDialogClosesWithOK)
{
    Open();
    TCommandAction* add = Window->Action(QStringLiteral("PlayerAdd"));
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->isEnabled());
    const bool cancelled = WithModalDialog(
        "frmPlayerProperties", [&] { add->Execute(); },
        [&](QDialog* dialog) { dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click(); });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(FTournament.Players->Count(), 0);
    EXPECT_TRUE(Rows(File, QStringLiteral("select id from player")).isEmpty());

    // The last check compares the whole list of messages, so anything left by the cancelled run
    // must go.
    FPrompter->Messages.clear();
    const bool accepted = WithModalDialog(
        "frmPlayerProperties", [&] { add->Execute(); },
        [&](QDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("edtName"))->setText(QStringLiteral("Nieuw"));
            dialog->findChild<QComboBox*>(QStringLiteral("cbGender"))->setCurrentIndex(2);
            dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
    EXPECT_TRUE(accepted);
    ASSERT_EQ(FTournament.Players->Count(), 1);
    // The test never fills in an entry date, so a value above 0 has to come from adding the
    // player.
    EXPECT_GT(FTournament.Players->GetItem(0)->FEntryDate, 0);
    // Stored as the tournament's name format writes it.
    EXPECT_EQ(FTournament.Players->GetItem(0)->FName.compare(QStringLiteral("Nieuw"), Qt::CaseInsensitive), 0);
    // Compared with the name in the model and not with the typed "Nieuw", because the stored
    // spelling may differ in case.
    EXPECT_EQ(Rows(File, QStringLiteral("select name from player")),
              QStringList{FTournament.Players->GetItem(0)->FName});
    // This edition reminds of the roster.
    EXPECT_EQ(FPrompter->Messages, QStringList{"Please do not forget to insert this player into a roster."});
}

// The event argument is nullptr, so this covers the dialog for a player opened outside an event.
// The title must start with FormatName(), not with the raw FName.
TEST_F(PlayerDialogsTest, ThePlayerPropertiesLauncherOpensTheDialogOnThePlayerAndEvent)
{
    Open();
    TPlayer* player = FTournament.Players->Add();
    player->FName = QStringLiteral("Visser");
    player->Save();
    ASSERT_TRUE(Launchers().Has(PlayerPropertiesLauncherName()));
    QString caption;
    const bool opened = WithModalDialog(
        "frmPlayerProperties",
        [&] { Launch<TPlayerPropertiesLauncher>(PlayerPropertiesLauncherName(), Window.get(), player, nullptr); },
        [&](QDialog* dialog) { caption = dialog->windowTitle(); });
    EXPECT_TRUE(opened);
    EXPECT_EQ(caption, player->FormatName() + QStringLiteral(" Properties"));
}

// The dialog is opened three times on one player: to type the ID, to see that it is hidden, and to
// see it once the membership is completed. Each visit ends with btnOK, so the second also tests
// that saving an empty field does not wipe the stored ID.
TEST_F(PlayerDialogsTest, AFederationIDKeptFromViewSaysSoInItsEmptyField)
{
    ScopedEdition seniors(6);
    Open();
    TPlayer* player = FTournament.Players->Add();
    player->FName = QStringLiteral("Visser");
    player->FGender = gdMen;
    player->Save();
    // The rest of the test depends on the ID being hidden for this player in this edition, so it
    // stops here if that is not so.
    ASSERT_FALSE(player->QVFIDVisible());
    // Typed and saved, then opened again: the ID is stored but not shown, and the empty field says why.
    const auto open = [&](const std::function<void(QLineEdit*)>& act) {
        EXPECT_TRUE(WithModalDialog(
            "frmPlayerProperties",
            [&] { Launch<TPlayerPropertiesLauncher>(PlayerPropertiesLauncherName(), Window.get(), player, nullptr); },
            [&](QDialog* dialog) {
                auto* id = dialog->findChild<QLineEdit*>(QStringLiteral("edtMemberID"));
                ASSERT_NE(id, nullptr);
                act(id);
                dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            }));
    };
    QString before, after, afterText;
    // The hint is read before the text is set, as it must describe a player who has no ID yet.
    open([&](QLineEdit* id) {
        before = id->placeholderText();
        id->setText(QStringLiteral("Q-77"));
    });
    EXPECT_EQ(player->FMemberID, QStringLiteral("Q-77"));
    open([&](QLineEdit* id) {
        afterText = id->text();
        after = id->placeholderText();
    });
    EXPECT_EQ(before, QStringLiteral("A typed QVFID is kept, but hidden here until the membership is completed"));
    EXPECT_EQ(afterText, QString());
    EXPECT_EQ(after, QStringLiteral("QVFID on file, hidden until the membership is completed"));
    // The second visit was closed with OK while the field was empty. Taking that field at face
    // value would have replaced Q-77 with nothing.
    EXPECT_EQ(player->FMemberID, QStringLiteral("Q-77"));

    // Once the membership is completed the ID shows, without a hint.
    player->FMemberShipCompleted = true;
    // The flag was set on the player without Save(), so the dialog must take it from the object in
    // memory.
    open([&](QLineEdit* id) {
        afterText = id->text();
        after = id->placeholderText();
    });
    EXPECT_EQ(afterText, QStringLiteral("Q-77"));
    EXPECT_EQ(after, QString());
}
} // namespace player_dialogs_test

// ==== insert player ====
namespace player_dialogs_test {
// The same dialog is left once without and once with entering the player. The player is a man and
// the event is for men, so he fits the event, and as the only player he needs no selecting in the
// list.
TEST_F(PlayerDialogsTest, TheInsertPlayerLauncherEntersTheChosenPlayerAndReturnsTheEntry)
{
    ScopedEdition edition(0);
    Open();
    TEvent* event = FTournament.Events->Add();
    event->FName = QStringLiteral("HE");
    event->FEventType = gtSingles;
    event->FGender = gdMen;
    TStage* stage = event->AddStageType(stMainDraw);
    TPlayer* player = FTournament.Players->Add();
    player->FPlayerType = pkPerson;
    player->FName = QStringLiteral("Visser");
    player->FGender = gdMen;
    player->Save();
    ASSERT_TRUE(Launchers().Has(InsertPlayerLauncherName()));
    // Leaving without an entry comes first, so that the single row counted in the second pass also
    // proves that the first pass stored none.
    for (bool insert : {false, true}) {
        SCOPED_TRACE(insert);
        // Reset for each pass, so a pointer from an earlier pass cannot satisfy the checks.
        TEntry* entry = nullptr;
        bool ok = false;
        const bool opened = WithModalDialog(
            "frmInsertPlayer",
            [&] {
                ok = (*Launchers().Find<TInsertPlayerLauncher>(InsertPlayerLauncherName()))(Window.get(), event,
                                                                                            stage->ID(), stage, entry);
            },
            [&](QDialog* dialog) {
                auto* pages = dialog->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
                // The player list page is brought to the front before a button is clicked, so the
                // outcome does not depend on the page the dialog opens on.
                pages->setCurrentWidget(dialog->findChild<QWidget*>(QStringLiteral("TabPlayerList")));
                if (insert)
                    dialog->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
                else
                    dialog->findChild<QPushButton*>(QStringLiteral("Button2"))->click();
            });
        EXPECT_TRUE(opened);
        EXPECT_EQ(ok, insert);
        // A pass that enters nobody must return false and leave the entry null; the checks below
        // would dereference it, so the pass ends here.
        if (!insert) {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->FPlayer1, player);
        EXPECT_EQ(entry->FEvent, event);
        // The entry is already in the file when the launcher returns; the test does not save it.
        EXPECT_EQ(Rows(File, QStringLiteral("select count(*) from entry")), QStringList{"1"});
    }
}
} // namespace player_dialogs_test
// ==== end insert player ====
