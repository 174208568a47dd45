// Commands that are shown and enabled while there is nothing for them to act on: a tournament without days,
// without events or entries, without round robin draws, a dialog whose player or TV address is still to be
// chosen, a view with no row chosen. Each says what is missing instead of closing or doing nothing, or is not
// offered until there is something to act on.
#include "app/window/Main.h"
#include "app/window/MainBars.h"
#include "controls/OrvaneDraw.h"
#include "foundation/Configuration.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "network/TVFeed.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "reports/framework/DayChoice.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/app/SportChoice.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/ViewIds.h"
#include "views/matches/MatchesView.h"
#include "views/players/PlayersView.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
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
        {"EntrySwitch12", noEntries},
        {"DrawMakeDraw", QStringLiteral("The tournament has no events, so there are no draws to make.")},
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
        // Only what the federation editions take away is unavailable: the pair switch, Make Draws, the draw
        // list's commands and the round robin reports are not theirs.
        const QStringList federationOnly = {
            "EntrySwitch12",       "DrawMakeDraw",         "DrawProperties",           "DrawDelete",
            "ReportDrawStandings", "ReportRoundRobinForm", "ReportRoundRobinOverview", "actReportDrawGroups"};
        EXPECT_EQ(unavailable, edition == 0 ? QStringList() : federationOnly) << "edition " << edition;
        Window->CloseTournament();
    }
}

} // namespace

namespace {

QString SqlTime(TDateTime value)
{
    return QString::number(value, 'g', 17);
}

// Two players in a knock-out of two, the final on 12 May at 10:00 without a court; Ames has an e-mail
// address, Baker has none.
QStringList ScheduledFinal()
{
    return {
        QStringLiteral("insert into event (id, name, eventtype) values (1, 'Singles', 1)"),
        QStringLiteral("insert into player (id, name, firstname, email) values (1, 'Ames', 'Ann', 'ann@club.nl'), "
                       "(2, 'Baker', 'Bob', '')"),
        QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)"),
        QStringLiteral("insert into tournamentday (id, tournamentday) values (1, %1)")
            .arg(SqlTime(EncodeDate(2026, 5, 12))),
        QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                       "values (5, 1, 'Main', 1, 1, 1, 2)"),
        QStringLiteral("insert into playermatch (id, draw, event, planning, wn, roundnr, entry) values "
                       "(2001, 5, 1, 2001, 1001, 1, 1), (2002, 5, 1, 2002, 1001, 1, 2)"),
        QStringLiteral("insert into playermatch (id, draw, event, planning, van1, van2, roundnr, plandate) values "
                       "(1001, 5, 1, 1001, 2001, 2002, 0, %1)")
            .arg(SqlTime(EncodeDate(2026, 5, 12) + EncodeTime(10, 0, 0, 0))),
    };
}

} // namespace

// Make Draws, from the Draw menu and from the Draws view's button, and Make Draw Qualifiers work on the event
// chosen in the roster: on a new tournament, or with no event chosen, they say what is missing.
TEST_F(NothingToActOnTest, TheMakeDrawWizardsSayWhichEventTheyNeed)
{
    const QString noEvents = QStringLiteral("The tournament has no events, so there are no draws to make.");
    const QString choose = QStringLiteral("Please select an event in the Roster view.");
    const struct {
        int Edition;
        int Organization;
        const char* Command;
        bool ViewButton; // the Draws view's toolbar button instead of the menu command
        bool WithEvent;
        QString Told;
    } cases[] = {
        {0, 0, "DrawMakeDraw", false, false, noEvents},
        {0, 0, "DrawMakeDraw", true, false, noEvents},
        {0, 0, "DrawMakeDraw", false, true, choose},
        {0, 0, "DrawMakeDraw", true, true, choose},
        {6, 31, "DrawMakeDrawQualifiers", false, false, noEvents},
        {6, 31, "DrawMakeDrawQualifiers", false, true, choose},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition << " " << c.Command << " button " << c.ViewButton
                                        << " event " << c.WithEvent);
        ScopedEdition scoped(c.Edition);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->show();
        Open(QStringLiteral("draws%1.zj").arg(++file),
             c.WithEvent ? QStringList{QStringLiteral("insert into event (id, name) values (1, 'Singles')")}
                         : QStringList());
        FTournament.FOrganization = c.Organization;
        Window->InitMenus();
        Window->ShowView(c.ViewButton ? viDraws : viRoster);
        Window->Views().EventTrees().RosterTree()->setCurrentItem(nullptr);
        TCommandAction* action = Window->Action(QLatin1String(c.Command));
        ASSERT_TRUE(action);
        ASSERT_TRUE(action->isVisible() && action->isEnabled());
        FPrompter->Messages.clear();
        if (c.ViewButton) {
            auto* button = qobject_cast<QToolButton*>(Window->Toolbar(bpDraw)->widgetForAction(action));
            ASSERT_TRUE(button && button->isVisible());
            button->click();
        } else {
            EXPECT_TRUE(action->Execute());
        }
        EXPECT_EQ(FPrompter->Messages, QStringList{c.Told});
        Window->CloseTournament();
    }
}

// The commands on a row chosen in a view (a scheduled match, a player with an address, a day of the mat
// schedule) are offered while the row is chosen, and not before: the menu rules that run when a file opens,
// or after its properties, no longer offer them over the view. With a row, those that still lack something
// say what.
TEST_F(NothingToActOnTest, TheCommandsOnAChosenRowWaitForTheRow)
{
    const auto offered = [this](std::initializer_list<const char*> names) {
        QStringList enabled;
        for (const char* name : names)
            if (Window->Action(QLatin1String(name))->isEnabled())
                enabled << QLatin1String(name);
        return enabled;
    };
    // A new tournament: nothing chosen, in the general and in a federation edition.
    for (const int edition : {0, 6}) {
        SCOPED_TRACE(testing::Message() << "edition " << edition);
        ScopedEdition scoped(edition);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->show();
        Open(QStringLiteral("new%1.zj").arg(edition));
        for (const int view : {viPlayers, viMatches}) {
            Window->ShowView(view);
            Window->InitMenus();
            EXPECT_EQ(offered({"MatchToCourt", "MatchFreeCourt", "MatchPropertiesLV", "PlayerSendEmail"}),
                      QStringList())
                << "view " << view;
        }
        Window->CloseTournament();
    }

    // The general edition with a scheduled final and two players.
    ScopedEdition general(0);
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    Window->show();
    Open(QStringLiteral("final.zj"), ScheduledFinal());
    Window->ShowView(viMatches);
    TMatchesView& matches = Window->Views().MatchesView();
    ASSERT_EQ(matches.MatchList(0)->model()->rowCount(), 1);
    EXPECT_EQ(offered({"MatchToCourt", "MatchFreeCourt", "MatchPropertiesLV"}), QStringList());
    matches.MatchList(0)->selectRow(0);
    Window->InitMenus();
    EXPECT_EQ(offered({"MatchToCourt", "MatchFreeCourt", "MatchPropertiesLV"}),
              QStringList({"MatchToCourt", "MatchFreeCourt", "MatchPropertiesLV"}));
    // The final has no court, and the tournament none to put it on. A list of courts that drops down instead
    // is closed again, so that the test never waits on it.
    FPrompter->Messages.clear();
    QTimer closePopups;
    closePopups.setInterval(0);
    QObject::connect(&closePopups, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    closePopups.start();
    EXPECT_TRUE(Window->Action(QStringLiteral("MatchFreeCourt"))->Execute());
    EXPECT_TRUE(Window->Action(QStringLiteral("MatchToCourt"))->Execute());
    closePopups.stop();
    EXPECT_EQ(FPrompter->Messages, QStringList({QStringLiteral("The match has no court, so there is no court to free."),
                                                QStringLiteral("The tournament has no courts to put the match on.")}));
    matches.MatchList(0)->clearSelection();
    EXPECT_EQ(offered({"MatchToCourt", "MatchFreeCourt", "MatchPropertiesLV"}), QStringList());

    // Send Email waits for a player with an address.
    Window->ShowView(viPlayers);
    const auto choosePlayer = [&](const QString& name) {
        for (TPlayer* player : *FTournament.Players)
            if (player->FName.compare(name, Qt::CaseInsensitive) == 0) {
                Window->Views().PlayersView().SelectPlayer(player);
                return Window->Views().PlayersView().SelectedPlayer() == player;
            }
        return false;
    };
    ASSERT_TRUE(choosePlayer(QStringLiteral("Ames")));
    Window->InitMenus();
    EXPECT_EQ(offered({"PlayerSendEmail"}), QStringList{QStringLiteral("PlayerSendEmail")});
    ASSERT_TRUE(choosePlayer(QStringLiteral("Baker")));
    EXPECT_EQ(offered({"PlayerSendEmail"}), QStringList());
    ASSERT_TRUE(choosePlayer(QStringLiteral("Ames")));

    // Closing the file takes them all away.
    Window->ShowView(viMatches);
    matches.MatchList(0)->selectRow(0);
    Window->CloseTournament();
    EXPECT_EQ(offered({"MatchToCourt", "MatchFreeCourt", "MatchPropertiesLV", "PlayerSendEmail"}), QStringList());
}

// With judo chosen, the Mat Schedule menu's Generate, Clear Schedule and Schedule Properties work on the day
// shown in the Mat Schedule view: on the Overview of a file with days, before a day is shown there, they are
// not offered; once a day is shown they work on it from the Overview too; closing the file takes them away.
TEST_F(NothingToActOnTest, TheMatScheduleDayCommandsWaitForADay)
{
    ScopedEdition general(0);
    ScopedLastSport lastSport;
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    Window->show();
    ChooseSport(*Window, QStringLiteral("Judo"));
    Open(QStringLiteral("judo.zj"),
         {QStringLiteral("insert into tournamentday (id, tournamentday) values (1, %1), (2, %2)")
              .arg(SqlTime(EncodeDate(2026, 5, 9)), SqlTime(EncodeDate(2026, 5, 10)))});
    ASSERT_EQ(FTournament.FSport, spJudo);
    const auto offered = [this] {
        QStringList enabled;
        for (const char* name : {"actJudoGenerate", "actJudoClearSchedule", "actJudoScheduleProperties"}) {
            TCommandAction* action = Window->Action(QLatin1String(name));
            EXPECT_TRUE(action->isVisible()) << name;
            if (action->isEnabled())
                enabled << QLatin1String(name);
        }
        return enabled;
    };
    Window->ShowView(viOverview);
    Window->InitMenus();
    EXPECT_EQ(offered(), QStringList());

    // A day shown in the Mat Schedule view: its blocks are there, and the commands work on them.
    Window->ShowView(viMatSchedule);
    auto* days = Window->ViewPage(viMatSchedule)->findChild<QTabWidget*>(QStringLiteral("pgJudoPlanning"));
    ASSERT_TRUE(days);
    ASSERT_EQ(days->count(), 3);
    EXPECT_EQ(offered(), QStringList());
    days->setCurrentIndex(1);
    Window->ShowView(viOverview);
    Window->InitMenus();
    EXPECT_EQ(offered(), QStringList({"actJudoGenerate", "actJudoClearSchedule", "actJudoScheduleProperties"}));
    FPrompter->Messages.clear();
    EXPECT_TRUE(WithModalDialog(
        "frmEventScheduleProperties",
        [&] { EXPECT_TRUE(Window->Action(QStringLiteral("actJudoScheduleProperties"))->Execute()); },
        [](QDialog* dialog) { dialog->reject(); }));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();

    Window->CloseTournament();
    EXPECT_EQ(offered(), QStringList());
    SetOrganizationDefaults(0, spTennis);
}

// Forward Byes on the draw on show: a knock-out without a bye to forward and a round robin say why nothing
// changes; a knock-out with a bye forwards it without a word.
TEST_F(NothingToActOnTest, ForwardByesSaysWhenTheDrawHasNoByeToForward)
{
    ScopedEdition general(0);
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    Window->show();
    Open(QStringLiteral("byes.zj"),
         {QStringLiteral("insert into event (id, name) values (1, 'Empty'), (2, 'Group'), (3, 'Byes')"),
          QStringLiteral("insert into player (id, name) values (1, 'Ames')"),
          QStringLiteral("insert into entry (id, event, player1) values (1, 3, 1)"),
          QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) values "
                         "(5, 1, 'Main', 1, 1, 1, 2), (6, 2, 'Pool', 1, 1, 2, 3), (7, 3, 'Main', 1, 1, 1, 2)"),
          QStringLiteral("insert into playermatch (draw, event, planning, wn, roundnr, entry) values "
                         "(5, 1, 2001, 1001, 1, 0), (5, 1, 2002, 1001, 1, 0), (7, 3, 2001, 1001, 1, 1), "
                         "(7, 3, 2002, 1001, 1, 0)"),
          QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, roundnr) values "
                         "(5, 1, 1001, 2001, 2002, 0), (7, 3, 1001, 2001, 2002, 0)")});
    TCommandAction* forward = Window->Action(QStringLiteral("DrawForwardByes"));
    ASSERT_TRUE(forward);
    Window->ShowView(viDraws);
    QTreeWidget* events = Window->Views().EventTrees().DrawTree();
    const struct {
        const char* Event;
        QString Told;
    } cases[] = {
        {"Empty", QStringLiteral("Empty - Main has no byes to forward.")},
        {"Group", QStringLiteral("Group - Pool is a round robin: byes are forwarded in knock-out draws only.")},
        {"Byes", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Event);
        events->setCurrentItem(events->findItems(QLatin1String(c.Event), Qt::MatchExactly).value(0));
        TOrvaneDraw* view = Window->Views().GetActiveDrawView();
        ASSERT_TRUE(view && view->FDraw && view->FDraw->FEvent);
        ASSERT_EQ(view->FDraw->FEvent->FName, QLatin1String(c.Event));
        FPrompter->Messages.clear();
        EXPECT_TRUE(forward->Execute());
        EXPECT_EQ(FPrompter->Messages, c.Told.isEmpty() ? QStringList() : QStringList{c.Told});
    }
    // Ames went through to the final of the draw with the bye.
    TDraw* byes = Window->Views().GetActiveDrawView()->FDraw;
    TMatch* final = byes->FMatches->ItemByDrawPlanning(byes->ID(), 1001);
    ASSERT_TRUE(final);
    EXPECT_NE(final->FEntry, nullptr);
}

// Insert Entry on a tournament without events: the general edition adds its events itself; the federation
// editions have no command for it, and the message names where their events come from, a command each of
// them shows.
TEST_F(NothingToActOnTest, InsertEntryWithoutEventsSaysWhereTheEditionsEventsComeFrom)
{
    const struct {
        int Edition;
        QString Told;
    } cases[] = {
        {0, QStringLiteral("The tournament has no events: add an event before inserting entries.")},
        {6, QStringLiteral("The tournament has no events: they come with the federation's tournament data. Import "
                           "it with Tournament > Import QVF Data before inserting entries.")},
        {8, QStringLiteral("The tournament has no events: they come with the federation's tournament data or are "
                           "picked on the Events page of Tournament > Properties. Import the data with Tournament > "
                           "Import QVF Data, or pick the events, before inserting entries.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Edition);
        ScopedEdition scoped(c.Edition);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->show();
        Open(QStringLiteral("insert%1.zj").arg(c.Edition));
        Window->ShowView(viRoster);
        TCommandAction* insert = Window->Action(QStringLiteral("EntryInsertEntry"));
        ASSERT_TRUE(insert && insert->isVisible());
        FPrompter->Messages.clear();
        EXPECT_TRUE(insert->Execute());
        EXPECT_EQ(FPrompter->Messages, QStringList{c.Told});
        // What the message names is there to use.
        TCommandAction* import = Window->Action(QStringLiteral("ImportQVFData"));
        EXPECT_EQ(import->isVisible() && import->isEnabled(), c.Edition != 0);
        if (c.Edition == 8) {
            bool pick = false;
            EXPECT_TRUE(WithModalDialog(
                "frmQVFTournamentProperties",
                [&] { EXPECT_TRUE(Window->Action(QStringLiteral("TournamentProperties"))->Execute()); },
                [&](QDialog* dialog) {
                    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("btnPick"));
                    pick = button && !button->isHidden() && button->isEnabled();
                }));
            EXPECT_TRUE(pick);
        }
        Window->CloseTournament();
    }
}

// The federation editions' Tournament Properties: Edit on the Events page with no event chosen says what to
// do, on a tournament without events where they come from. The regional edition's come with its federation's
// tournament data, which only an installation of that organisation downloads: with none in particular (0)
// the command is not there, and the message says what offers it.
TEST_F(NothingToActOnTest, TheFederationEventsPageSaysWhatEditWorksOn)
{
    const struct {
        int Edition;
        bool WithEvent;
        QString Told;
    } cases[] = {
        {6, false,
         QStringLiteral("The tournament has no events: they come with the federation's tournament data. Import it "
                        "with Tournament > Import QVF Data before editing them.")},
        {6, true, QStringLiteral("Please select an event")},
        {5, false,
         QStringLiteral("The tournament has no events: they come with the tournament data of Tennis Vendra. Import "
                        "it with Tournament > Import Tournament Data before editing them; the command is offered "
                        "where the installation works for Tennis Vendra (Organization=41 in section MAIN of "
                        "zjsettings.ini).")},
        {5, true, QStringLiteral("Please select an event")},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition << (c.WithEvent ? " with an event" : ""));
        ScopedEdition edition(c.Edition);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->show();
        ASSERT_EQ(FTournament.FOrganization, 0);
        Open(QStringLiteral("events%1.zj").arg(++file),
             c.WithEvent ? QStringList{QStringLiteral("insert into event (id, name) values (1, 'MS45')")}
                         : QStringList());
        FPrompter->Messages.clear();
        bool shown = false;
        EXPECT_TRUE(WithModalDialog(
            "frmQVFTournamentProperties",
            [&] { EXPECT_TRUE(Window->Action(QStringLiteral("TournamentProperties"))->Execute()); },
            [&](QDialog* dialog) {
                auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lvEvent"));
                auto* edit = dialog->findChild<QPushButton*>(QStringLiteral("Button4"));
                ASSERT_TRUE(list && edit);
                ASSERT_EQ(list->topLevelItemCount(), c.WithEvent ? 1 : 0);
                list->clearSelection();
                shown = !edit->isHidden() && edit->isEnabled();
                edit->click();
            }));
        EXPECT_TRUE(shown);
        EXPECT_EQ(FPrompter->Messages, QStringList{c.Told});
        // Without the organisation the regional edition offers no import, as the message says.
        if (c.Edition == 5)
            EXPECT_FALSE(Window->Action(QStringLiteral("TournamentImportTournament"))->isVisible());
        Window->CloseTournament();
    }
}

// Help > "Select Sport...": OK with no sport chosen asks for one and keeps the choice open.
TEST_F(NothingToActOnTest, SelectSportAsksForASportToChoose)
{
    ScopedEdition general(0);
    ScopedLastSport lastSport;
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    Window->show();
    FPrompter->Messages.clear();
    bool open = false;
    EXPECT_TRUE(WithModalDialog(
        "frmSelectSport", [&] { EXPECT_TRUE(Window->Action(QStringLiteral("HelpSelectSport"))->Execute()); },
        [&](QDialog* dialog) {
            dialog->findChild<QListWidget*>(QStringLiteral("lvSport"))->clearSelection();
            dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
            open = dialog->isVisible();
        }));
    EXPECT_TRUE(open);
    EXPECT_EQ(FPrompter->Messages, QStringList{QStringLiteral("Please select a sport")});
}

// The order of play's "Print All Match Signs" on a day without matches says so instead of showing nothing.
TEST_F(NothingToActOnTest, TheMatchSignsOfAnOrderOfPlayWithoutMatchesSayThereAreNone)
{
    ScopedEdition seniors(6);
    Window.reset();
    Window = std::make_unique<TfrmMain>();
    Window->resize(1400, 900);
    Window->show();
    Open(QStringLiteral("signs.zj"), {QStringLiteral("insert into tournamentday (id, tournamentday) values (1, %1)")
                                          .arg(SqlTime(EncodeDate(2026, 5, 12)))});
    Window->ShowView(viOrderOfPlay);
    TCommandAction* signs = Window->Action(QStringLiteral("OOPMatchSigns"));
    ASSERT_TRUE(signs && signs->isVisible() && signs->isEnabled());
    FPrompter->Messages.clear();
    EXPECT_TRUE(signs->Execute());
    EXPECT_EQ(FPrompter->Messages,
              QStringList{QStringLiteral("The order of play has no matches, so there are no match signs to print.")});
}
