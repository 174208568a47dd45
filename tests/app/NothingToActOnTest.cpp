// Commands that are shown and enabled while there is nothing for them to act on: a tournament without days,
// without events or entries, without round robin draws, a dialog whose player or TV address is still to be
// chosen. Each says what is missing instead of closing or doing nothing.
#include "app/window/Main.h"
#include "foundation/Configuration.h"
#include "model/OrvaneTournament.h"
#include "network/TVFeed.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "reports/framework/DayChoice.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/ViewIds.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

class NothingToActOnTest : public TFileWindowTest<TfrmMain> {
  protected:
    void Open(const QString& name, const QStringList& statements = {})
    {
        Window->OpenFile(MakeFile(name, 202501, statements), false);
        ASSERT_TRUE(FTournament.Active());
    }
    // Runs the command, presses the button (or the toolbar action of that text) of its dialog and gives back
    // what the user was told; the dialog is closed afterwards whatever happened.
    QStringList PressIn(const char* command, const char* dialogName, const char* button, bool& opened)
    {
        FPrompter->Messages.clear();
        TCommandAction* action = Window->Action(QLatin1String(command));
        EXPECT_TRUE(action && action->HasHandler()) << command;
        if (!action)
            return {};
        opened = WithModalDialog(
            dialogName, [&] { action->Run(); },
            [&](QDialog* dialog) {
                if (auto* push = dialog->findChild<QPushButton*>(QLatin1String(button))) {
                    push->click();
                    return;
                }
                for (QAction* a : dialog->findChildren<QAction*>())
                    if (a->objectName() == QLatin1String(button) || a->text() == QLatin1String(button)) {
                        a->trigger();
                        return;
                    }
                ADD_FAILURE() << "no " << button << " in " << dialogName;
            });
        return FPrompter->Messages;
    }
};

// The eight dialogs that print or plan one day share one cause: without days (or without a chosen day)
// their OK or Print did nothing at all.
TEST_F(NothingToActOnTest, TheDayDialogsSayThatTheTournamentHasNoDays)
{
    auto service = std::make_shared<TTestPrinterService>();
    service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FDir.filePath("days.pdf")));
    ScopedPrinterService printers(service);
    Open(QStringLiteral("nodays.zj"));
    ASSERT_EQ(FTournament.TournamentDays->Count(), 0);
    const struct {
        const char* Command;
        const char* Dialog;
        const char* Button;
    } cases[] = {
        {"ReportMatchResultsForm", "frmMatchResultsForm", "Button1"},
        {"ReportMatchForm", "frmMatchForm", "Button1"},
        {"ReportMatchesAlphabeticalList", "frmMatchesAlphabeticalList", "btnPrint"},
        {"ReportCheckin", "frmCheckIn", "Button1"},
        {"ReportScoreSheets", "frmPrintScoreSheets", "Button1"},
        {"DrawMatchNrs", "frmMatchNumbers", "btnOK"},
        {"DrawSchedulePerDay", "frmPlanMultiRound", "btnSchedule"},
        {"DrawValidateSchedule", "frmScheduleValidation", "Print"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        bool opened = false;
        const QStringList told = PressIn(c.Command, c.Dialog, c.Button, opened);
        EXPECT_TRUE(opened);
        EXPECT_EQ(told, QStringList{NoTournamentDaysText()});
    }
}

// With days but none chosen the same dialogs ask for one.
TEST_F(NothingToActOnTest, ADayDialogWithoutAChosenDayAsksForOne)
{
    auto service = std::make_shared<TTestPrinterService>();
    service->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FDir.filePath("chosen.pdf")));
    ScopedPrinterService printers(service);
    Open(QStringLiteral("days.zj"));
    TTournamentDay* day = FTournament.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 6, 10);
    day->Save();
    FPrompter->Messages.clear();
    TCommandAction* action = Window->Action(QStringLiteral("ReportMatchForm"));
    ASSERT_TRUE(action);
    EXPECT_TRUE(WithModalDialog("frmMatchForm", [&] { action->Run(); }, [](QDialog* dialog) {
        dialog->findChild<QTreeWidget*>(QStringLiteral("lvDay"))->clearSelection();
        dialog->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    }));
    EXPECT_EQ(FPrompter->Messages, QStringList{NoDayChosenText()});
}

// The other commands of the same kind, each with its own missing piece.
TEST_F(NothingToActOnTest, TheOtherCommandsSayWhatIsMissing)
{
    // The TV computers are the program's options, kept from whatever ran before in this process.
    struct TNoTVComputers {
        QString Saved = Configuration().CableNewsIP;
        TNoTVComputers() { Configuration().CableNewsIP.clear(); }
        ~TNoTVComputers()
        {
            Configuration().CableNewsIP = Saved;
            TournamentTVClients().LoadConfiguration();
        }
    } noTVComputers;
    Open(QStringLiteral("empty.zj"));
    TournamentTVClients().Clear();
    const struct {
        const char* Command;
        const char* Dialog; // empty: the command says it without a dialog
        const char* Button;
        QString Told;
    } cases[] = {
        {"DrawStandings", "frmStandings", "actCalculate",
         QStringLiteral("The tournament has no round robin draws: only their standings can be adjusted.")},
        {"DrawStandings", "frmStandings", "actMoveUp",
         QStringLiteral("The tournament has no round robin draws: only their standings can be adjusted.")},
        {"ReportMedical", "frmPrintMedical", "btnOK",
         QStringLiteral("Please choose the player whose medical certificate is printed.")},
        {"ExtraTournamentTV", "frmTournamentTV", "Button3",
         QStringLiteral("There is no IP address to test: add the address of the TV computer first.")},
        {"EntryInsertEntry", "", "",
         QStringLiteral("The tournament has no events: add an event before inserting entries.")},
        {"EntryListProperties", "", "", QStringLiteral("The tournament has no events, so there are no entries.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Command << " " << c.Button);
        if (*c.Dialog) {
            bool opened = false;
            const QStringList told = PressIn(c.Command, c.Dialog, c.Button, opened);
            EXPECT_TRUE(opened);
            EXPECT_EQ(told, QStringList{c.Told});
        } else {
            FPrompter->Messages.clear();
            TCommandAction* action = Window->Action(QLatin1String(c.Command));
            ASSERT_TRUE(action && action->HasHandler());
            action->Run();
            EXPECT_EQ(FPrompter->Messages, QStringList{c.Told});
        }
    }
}

// The judo weigh list and weigh cards print nothing when nothing is ticked, or when what is ticked has no
// entries: OK says so and the dialog stays open for another choice.
TEST_F(NothingToActOnTest, TheWeighPrintsSayWhatToTickAndStayOpen)
{
    Open(QStringLiteral("weigh.zj"));
    const struct {
        const char* Command;
        const char* Dialog;
        QString Told;
    } cases[] = {
        {"ReportWeighList", "frmPrintWeighList", QStringLiteral("Please tick one or more blocks to print.")},
        {"ReportWeighCards", "frmPrintWeighCards", QStringLiteral("Please tick one or more blocks to print.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        TCommandAction* action = Window->Action(QLatin1String(c.Command));
        ASSERT_TRUE(action && action->HasHandler());
        FPrompter->Messages.clear();
        bool open = false;
        EXPECT_TRUE(WithModalDialog(
            c.Dialog, [&] { action->Run(); },
            [&](QDialog* dialog) {
                dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
                open = dialog->isVisible();
            }));
        EXPECT_TRUE(open);
        EXPECT_EQ(FPrompter->Messages, QStringList{c.Told});
    }
}

// On a new tournament without players, events, draws, notes or messages, every command of the players,
// roster, draws, notes and messages that acts on a chosen thing is unavailable, says what is missing, or
// opens its dialog: none of them does nothing. Both the general and a federation edition are tried, as the
// federation editions ask their own questions first.
TEST_F(NothingToActOnTest, EveryCommandOnANewTournamentSaysWhatIsMissing)
{
    const QString noEntries = QStringLiteral("The tournament has no events, so there are no entries.");
    const struct {
        const char* Command;
        QString Told;
    } cases[] = {
        {"PlayerDelete", QStringLiteral("The tournament has no players to delete.")},
        {"PlayerProperties", QStringLiteral("The tournament has no players yet: add a player first.")},
        {"EntryMoveToEvent", noEntries},
        {"EntryCopyToEvent", noEntries},
        {"EntryChipNumbers", noEntries},
        {"EntryDeleteEntry", noEntries},
        {"EntryCopyQualifyingFinalists",
         QStringLiteral("The tournament has no events, so there are no qualifying finalists.")},
        {"EntryMakeDraw", noEntries},
        {"EntrySignInConsolationNone", noEntries},
        {"EntrySignInConsolationSignedIn", noEntries},
        {"EntryReValidate", noEntries},
        {"DrawPrintThis", QStringLiteral("Please select a draw")},
        {"DrawExcludePlayers", QStringLiteral("The tournament has no events, so there are no players to exclude.")},
        {"DrawProperties", QStringLiteral("Please select a draw")},
        {"DrawDelete", QStringLiteral("There are no draws to delete: the draw list of the Roster view is empty.")},
        {"ReportDrawStandings",
         QStringLiteral("The tournament has no round robin draws, so there are no standings to print.")},
        {"ReportRoundRobinForm", QStringLiteral("The tournament has no round robin draws to print.")},
        {"ReportRoundRobinOverview", QStringLiteral("The tournament has no round robin draws to print.")},
        {"actReportDrawGroups", QStringLiteral("The tournament has no round robin draws to print.")},
        {"NotesDelete", QStringLiteral("There are no notes to delete.")},
        {"NoteGotoSpeler", QStringLiteral("There are no notes, so there is no player to show.")},
        {"MessagesDelete", QStringLiteral("There are no messages to delete.")},
        {"MessageGotoPlayer", QStringLiteral("There are no messages, so there is no player to show.")},
    };
    for (const int edition : {0, 6}) {
        // The window of the edition, as the program makes it.
        ScopedEdition scoped(edition);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->show();
        Open(QStringLiteral("new%1.zj").arg(edition));
        // The user has looked at the views the commands belong to.
        for (const int view : {viPlayers, viRoster, viDraws, viNotes, viMessages})
            Window->ShowView(view);
        QStringList unavailable;
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "edition " << edition << " " << c.Command);
            TCommandAction* action = Window->Action(QLatin1String(c.Command));
            ASSERT_TRUE(action && action->HasHandler());
            FPrompter->Messages.clear();
            // Any dialog that opens is noted and closed.
            QStringList dialogs;
            QTimer poll;
            poll.setInterval(0);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    dialogs << dialog->objectName();
                    dialog->done(QDialog::Rejected);
                }
            });
            poll.start();
            const bool ran = action->Execute();
            poll.stop();
            if (!ran) {
                unavailable << QLatin1String(c.Command);
                continue;
            }
            EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join(u' ').toStdString();
            EXPECT_EQ(FPrompter->Messages, QStringList{c.Told});
        }
        // Only what the federation editions take away is unavailable: the draw list's commands and the round
        // robin reports are not theirs.
        const QStringList federationOnly = {"DrawProperties",           "DrawDelete",
                                            "ReportDrawStandings",      "ReportRoundRobinForm",
                                            "ReportRoundRobinOverview", "actReportDrawGroups"};
        EXPECT_EQ(unavailable, edition == 0 ? QStringList() : federationOnly) << "edition " << edition;
        Window->CloseTournament();
    }
}

} // namespace
