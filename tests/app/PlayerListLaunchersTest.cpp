// The player picker under its launcher name, and "Players..." of the report menu: the printer test, the
// picker and the print dialog with the chosen players.
#include "app/window/Main.h"
#include "model/OrvaneTournament.h"
#include "model/players/Players.h"
#include "platform/ui/Launchers.h"
#include "players/lists/PrintPlayers.h"
#include "players/lists/SelectPlayers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/messages/MessageLaunchers.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Opens a file with three players and drives the picker, first straight through its launcher and
// then through the ReportPlayers action, with a printer list the test chooses. Open comes first,
// because the rest works on the players of that file. Dialogs are answered from a callback or a
// timer, while the call that opened them is still waiting. Messages land in Prompts, where a test
// can compare them.
class PlayerListLaunchersTest : public TFileWindowTest<TfrmMain> {
  protected:
    void Open()
    {
        const QString file =
            MakeFile(QStringLiteral("players.zj"), 202501,
                     {QStringLiteral("insert into player (id, name, gender) values (1, 'Ames', 2), (2, 'Baker', 1), "
                                     "(3, 'Clark', 1)")});
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
    }
    void WithPrinter(bool any)
    {
        auto service = std::make_shared<TTestPrinterService>();
        if (any)
            service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdf.filePath("out.pdf")));
        // The old scope must end before the new one begins. Assigning over it would build the new
        // service scope first and destroy the old one afterwards, so the old one's clean-up would
        // run last.
        FService.reset();
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    QTemporaryDir FPdf;
    std::unique_ptr<ScopedPrinterService> FService;
    ScopedPrompter Prompts;
};

TEST_F(PlayerListLaunchersTest, ThePickerOpensByNameAndHandsBackTheTickedPlayers)
{
    Open();
    ASSERT_TRUE(Launchers().Has(SelectPlayersName()));
    QList<TPlayer*> players;
    bool chosen = false;
    EXPECT_TRUE(WithModalDialog(
        "frmSelectPlayers",
        [&] { chosen = (*Launchers().Find<TSelectPlayersLauncher>(SelectPlayersName()))(Window.get(), players); },
        [](QDialog* dialog) {
            // The cast is unchecked and relies on the object name given above to pick the right
            // dialog.
            auto* form = static_cast<TfrmSelectPlayers*>(dialog);
            form->btnAll->click();
            form->btnOK->click();
        }));
    EXPECT_TRUE(chosen);
    ASSERT_EQ(players.size(), 3);
    EXPECT_EQ(players[0]->FName.toUpper(), QStringLiteral("AMES")); // by caption

    // Emptied so that the check after Cancel means something: the three players of the first run
    // would still be in the list.
    players.clear();
    EXPECT_TRUE(WithModalDialog(
        "frmSelectPlayers",
        [&] { chosen = (*Launchers().Find<TSelectPlayersLauncher>(SelectPlayersName()))(Window.get(), players); },
        [](QDialog* dialog) { static_cast<TfrmSelectPlayers*>(dialog)->btnCancel->click(); }));
    EXPECT_FALSE(chosen);
    EXPECT_TRUE(players.isEmpty());
}

TEST_F(PlayerListLaunchersTest, PlayersWithoutAPrinterSaysSoAndShowsNoPicker)
{
    Open();
    WithPrinter(false);
    TCommandAction* command = Window->Action(QStringLiteral("ReportPlayers"));
    ASSERT_TRUE(command->HasHandler());
    // Nothing is clicked in the callback, because the expected outcome is that no picker appears
    // and the result is false.
    const bool shown = WithModalDialog(
        "frmSelectPlayers", [&] { command->Run(); }, [](QDialog*) {});
    EXPECT_FALSE(shown);
    EXPECT_EQ(Prompts->Messages, QStringList{QStringLiteral("No printers are installed on this computer")});
}

TEST_F(PlayerListLaunchersTest, PlayersOpensThePrintDialogWithTheChosenPlayers)
{
    Open();
    WithPrinter(true);
    QStringList seen;
    // Starts at -1 so that a print dialog that never came differs from one with an empty list,
    // which gives 0.
    int listed = -1;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The timer fires over and over while a dialog is open; the name in seen makes sure each
        // dialog is answered once.
        if (!dialog || !dialog->isVisible() || seen.contains(dialog->objectName()))
            return;
        seen << dialog->objectName();
        if (auto* picker = qobject_cast<TfrmSelectPlayers*>(dialog)) {
            // Two of the three players are ticked, so a count of 2 in the print dialog shows that
            // the choice was passed on, not the whole list.
            picker->SetChecked(FTournament.Players->GetItem(1), true);
            picker->SetChecked(FTournament.Players->GetItem(2), true);
            picker->btnOK->click();
        } else if (auto* print = qobject_cast<TfrmPrintPlayers*>(dialog)) {
            listed = print->PlayerList->Count();
            print->reject();
        } else {
            // An unexpected dialog is closed so that Run can return; its name stays in seen and
            // fails the comparison below.
            dialog->reject();
        }
    });
    poll.start();
    Window->Action(QStringLiteral("ReportPlayers"))->Run();
    poll.stop();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("frmSelectPlayers"), QStringLiteral("frmPrintPlayers")}));
    EXPECT_EQ(listed, 2);
    EXPECT_TRUE(Prompts->Messages.isEmpty());
}

} // namespace
