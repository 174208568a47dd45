// Commands that are shown and enabled while there is nothing for them to act on: a tournament without days,
// without events or entries, without round robin draws, a dialog whose player or TV address is still to be
// chosen. Each says what is missing instead of closing or doing nothing.
#include "app/window/Main.h"
#include "foundation/Configuration.h"
#include "model/OrvaneTournament.h"
#include "network/TVFeed.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/ActionManager.h"
#include "reports/framework/DayChoice.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/ScriptedPrompter.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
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

} // namespace
