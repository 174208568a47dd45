// Every report command of the main window whose report or dialog is built, run against a seeded tournament:
// enabled, with a printer it opens its first window (picker, dialog or preview), and without a printer the
// commands with the printer test show only the information box while the others still open their window.
// Also "Print" by the active view.
#include "app/window/Main.h"
#include "app/window/OverviewPage.h"
#include "app/window/TournamentPrint.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/oop/OOPLaunchers.h"

#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTimer>

namespace {

const QString kNoPrinter = QStringLiteral("No printers are installed on this computer");

class ReportCommandsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        // The window is made in the edition of the test (the build's edition in the program).
        FEdition.emplace(6);
        TFileWindowTest<TfrmMain>::SetUp();
    }
    std::optional<ScopedEdition> FEdition;
    void OpenSeededFile()
    {
        const QString file =
            MakeFile(QStringLiteral("reports.zj"), 202501,
                     {QStringLiteral("insert into club (id, name) values (1, 'North')"),
                      QStringLiteral("insert into event (id, name, eventtype) values (1, 'Singles', 1)"),
                      QStringLiteral("insert into player (id, name, firstname, club) values (1, 'Ames', 'Ann', 1), "
                                     "(2, 'Baker', 'Bo', 1), (3, 'Cole', 'Cy', null)"),
                      QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2), (3, 1, 3)"),
                      QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                                     "values (5, 1, 'Main', 1, 1, 1, 2)"),
                      QStringLiteral("insert into playermatch (draw, event, planning, wn, roundnr) values "
                                     "(5, 1, 2001, 1001, 1), (5, 1, 2002, 1001, 1)"),
                      QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, roundnr) values "
                                     "(5, 1, 1001, 2001, 2002, 0)")});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
    }
    void WithPrinter(bool any)
    {
        auto service = std::make_shared<TTestPrinterService>();
        if (any)
            service->Add(Pdf);
        FService.reset();
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    // Runs the call; the object name of the first window it opens (a modal dialog or the report preview),
    // empty when none. Every window it opens is cancelled or closed.
    static QString FirstWindow(const std::function<void()>& call)
    {
        QString first;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String("QROrvanePreview") && w->isVisible())
                        shown = w;
            if (!shown)
                return;
            if (first.isEmpty())
                first = shown->objectName().isEmpty() ? QString::fromLatin1(shown->metaObject()->className())
                                                      : shown->objectName();
            if (auto* dialog = qobject_cast<QDialog*>(shown))
                dialog->done(QDialog::Rejected);
            else
                shown->close();
        });
        poll.start();
        call();
        poll.stop();
        return first;
    }
    QString Run(const QString& command)
    {
        return FirstWindow([&] { EXPECT_TRUE(Window->Action(command)->Execute()) << command.toStdString(); });
    }

    QTemporaryDir FPdf;
    std::shared_ptr<TPdfFilePrinter> Pdf =
        std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), FPdf.filePath(QStringLiteral("out.pdf")));
    std::unique_ptr<ScopedPrinterService> FService;
};

// A command, whether it tests the printer first, and the first window it opens against the seeded
// tournament (empty: none).
struct TCommandCase {
    const char* Name;
    bool PrinterTest;
    const char* Window;
};

// Every report command of the general edition whose report or dialog is built and that the menu rules show for
// a tennis tournament of no organisation.
const TCommandCase kShownCommands[] = {
    {"ReportEntries", true, "frmPrintEntries"},
    {"ReportWinners", true, "frmPrintWinners"},
    {"ReportActivePlayers", false, "frmActivePlayers"},
    {"ReportPlayersEliminationStatus", false, "QROrvanePreview"},
    {"ReportMatchStatus", true, "frmPrintWalkovers"},
    {"ReportEntryStatus", true, "frmPrintWithdrawn"},
    {"ReportDrawList", true, "QROrvanePreview"},
    {"ReportSeedingList", false, "QROrvanePreview"},
    {"ReportPartnerWanted", false, "QROrvanePreview"},
    {"ReportPlayersPerClub", true, "QROrvanePreview"},
    {"ReportTournamentOverview", true, "QROrvanePreview"},
    {"ReportNotes", true, "QROrvanePreview"},
    {"ReportDurationStats", true, "QROrvanePreview"},
    {"ReportPress", true, "QROrvanePreview"},
    {"ReportExportPressResults", true, "frmPressResults"},
    {"ReportPlayers", true, "frmSelectPlayers"},
    {"ReportCheckPlayers", true, "frmPlayerCheck"},
    {"ReportDraws", true, "TfrmPrintDraws"},
    {"ReportFinalPositions", true, "frmPrintFinalPositions"},
    // No round-robin draw in the file: the round-robin reports say so instead of opening a choice.
    {"ReportRoundRobinForm", true, ""},
    {"ReportRoundRobinOverview", true, ""},
    {"ReportDrawStandings", false, ""},
    {"actReportDrawGroups", false, ""},
    {"ReportMatches", true, "frmPrintMatches"},
    {"ReportMatchesAlphabeticalList", true, "frmMatchesAlphabeticalList"},
    {"ReportMatchForm", true, "frmMatchForm"},
    {"ReportMatchResultsForm", true, "frmMatchResultsForm"},
    {"ReportMatchCards", true, "frmSelectMatches"},
    {"ReportMatchSigns", true, "frmMatchSigns"},
    {"ReportCheckin", true, "frmCheckIn"},
    {"ReportMatchesPerLocation", false, "frmMatchesPerLocation"},
    {"ReportDailyMatches", true, "QROrvanePreview"},
    // No match has a note: the command says so instead of previewing a page of headings.
    {"ReportMatchNotes", true, ""},
    {"ReportAllPlayerMatches", true, "frmSelectPlayers"},
    {"ReportFirstMatchList", true, "frmSelectPlayers"},
    {"ReportNotWarned", true, "QROrvanePreview"},
    {"ReportOfficialStats", true, "QROrvanePreview"},
    {"ReportScoreSheets", true, "frmPrintScoreSheets"},
    {"ReportBlankScoreSheet", false, "QROrvanePreview"},
    {"ReportCourtSchedule", true, "frmCourtSchedule"},
};

// Attached, but shown only for another sport, organisation, edition or file setting; run as the program
// runs a command itself.
const TCommandCase kHiddenCommands[] = {
    {"ReportEventStrength", true, "QROrvanePreview"},       {"ReportShuttleStats", true, "QROrvanePreview"},
    {"ReportWithdrawals", false, "frmWithdrawalsOverview"}, {"actReportMatScheduleJudo", false, "frmPrintScheduleJudo"},
    {"ReportLeagueSchedule", true, "frmLeagueSchedule"},    {"ReportCodeViolations", false, "QROrvanePreview"},
    {"ReportCodeviolationsList", false, "QROrvanePreview"},
};

class GeneralReportCommandsTest : public ReportCommandsTest {
  protected:
    void SetUp() override
    {
        FEdition.emplace(0);
        TFileWindowTest<TfrmMain>::SetUp();
    }
    // The first window of the command with a printer, then without one, and the messages shown without.
    void Check(const TCommandCase& c, const std::function<void(const QString&)>& run)
    {
        SCOPED_TRACE(c.Name);
        WithPrinter(true);
        {
            ScopedPrompter prompter;
            prompter->Answers = {mrNo};
            EXPECT_EQ(FirstWindow([&] { run(QLatin1String(c.Name)); }), QLatin1String(c.Window));
        }
        WithPrinter(false);
        ScopedPrompter prompter;
        prompter->Answers = {mrNo};
        const QString without = FirstWindow([&] { run(QLatin1String(c.Name)); });
        if (c.PrinterTest) {
            EXPECT_EQ(without, QString());
            EXPECT_EQ(prompter->Messages, QStringList{kNoPrinter});
        } else {
            EXPECT_EQ(without, QLatin1String(c.Window));
            EXPECT_FALSE(prompter->Messages.contains(kNoPrinter));
        }
    }
};

TEST_F(GeneralReportCommandsTest, EveryShownReportCommandIsEnabledAndOpensItsWindow)
{
    OpenSeededFile();
    for (const TCommandCase& c : kShownCommands) {
        TCommandAction* action = Window->Action(QLatin1String(c.Name));
        ASSERT_TRUE(action) << c.Name;
        EXPECT_TRUE(action->isEnabled()) << c.Name;
        Check(c, [&](const QString& name) { Run(name); });
    }
}

TEST_F(GeneralReportCommandsTest, TheReportCommandsShownElsewhereRunAsWell)
{
    OpenSeededFile();
    for (const TCommandCase& c : kHiddenCommands) {
        TCommandAction* action = Window->Action(QLatin1String(c.Name));
        ASSERT_TRUE(action && action->HasHandler()) << c.Name;
        Check(c, [&](const QString& name) { EXPECT_TRUE(Window->Action(name)->Run()); });
    }
}

TEST_F(GeneralReportCommandsTest, MatchesPerEventDoesNothingAndStaysDisabled)
{
    OpenSeededFile();
    TCommandAction* action = Window->Action(QStringLiteral("ReportMatchesPerEvent"));
    ASSERT_TRUE(action);
    EXPECT_FALSE(action->HasHandler());
    EXPECT_FALSE(action->isEnabled());
}

// "Print" by the active view and, on the overview, by its page.
TEST_F(GeneralReportCommandsTest, PrintRunsThePrintOfTheActiveView)
{
    OpenSeededFile();
    WithPrinter(true);
    ScopedPrompter prompter;
    TCommandAction* print = Window->Action(QStringLiteral("TournamentPrint"));
    ASSERT_TRUE(print->isEnabled());
    const std::pair<int, const char*> views[] = {
        {viPlayers, "frmSelectPlayers"}, {viRoster, "frmPrintEntries"}, {viDraws, "TfrmPrintDraws"},
        {viMatches, "frmPrintMatches"},  {viNotes, "QROrvanePreview"},
    };
    for (const auto& [view, window] : views) {
        Window->ShowView(view);
        ASSERT_EQ(Window->ActivePage(), view);
        EXPECT_EQ(FirstWindow([&] { EXPECT_TRUE(print->Execute()); }), QLatin1String(window)) << view;
    }
    // The roster prints the entry lists on its draws page too: its pages do not change the command.
    EXPECT_EQ(Pdf->Jobs, 0);
    EXPECT_TRUE(prompter->Messages.isEmpty());

    Window->ShowView(viOverview);
    QTabWidget* pages = Window->OverviewPage()->PageControl3;
    pages->setCurrentIndex(otStatistics);
    EXPECT_EQ(FirstWindow([&] { print->Execute(); }), QStringLiteral("QROrvanePreview"));
    pages->setCurrentIndex(otLog);
    EXPECT_EQ(FirstWindow([&] { print->Execute(); }), QString());
    EXPECT_EQ(Pdf->Jobs, 0);

    // The start page goes to the printer without a window, from the court usage page as well.
    pages->setCurrentIndex(otTournament);
    EXPECT_EQ(FirstWindow([&] { print->Execute(); }), QString());
    EXPECT_EQ(Pdf->Jobs, 1);
    const PdfToolResult text = PdfText(FPdf.filePath(QStringLiteral("out.pdf")));
    ASSERT_TRUE(text.Ran);
    EXPECT_FALSE(text.Output.trimmed().isEmpty());
    pages->setCurrentIndex(otCourtUsage);
    EXPECT_EQ(FirstWindow([&] { print->Execute(); }), QString());
    EXPECT_EQ(Pdf->Jobs, 2);
    EXPECT_TRUE(prompter->Messages.isEmpty());

    // Without a printer the start page is not printed, and the user is told why.
    WithPrinter(false);
    pages->setCurrentIndex(otTournament);
    print->Execute();
    EXPECT_EQ(prompter->Messages, QStringList{kNoPrinter});
}

// In the federation editions the roster prints the federation's entry lists; until their dialog is built, the
// entry lists every edition has, rather than nothing. The players' list, which these editions leave out of the
// menus, still prints from "Print".
TEST_F(ReportCommandsTest, FederationPrintRunsHiddenCommandsAndTheEntryListsUntilTheFederationsDialogIsThere)
{
    OpenSeededFile();
    WithPrinter(true);
    ScopedPrompter prompter;
    Window->ShowView(viPlayers);
    ASSERT_FALSE(Window->Action(QStringLiteral("ReportPlayers"))->isVisible());
    EXPECT_EQ(FirstWindow([&] { Window->Action(QStringLiteral("TournamentPrint"))->Execute(); }),
              QStringLiteral("frmSelectPlayers"));
    Window->ShowView(viRoster);
    const bool listsAttached = Window->Action(QStringLiteral("ReportQVFList"))->isEnabled();
    const QString shown = FirstWindow([&] { Window->Action(QStringLiteral("TournamentPrint"))->Execute(); });
    if (!listsAttached) {
        EXPECT_EQ(shown, QStringLiteral("frmPrintEntries"));
        EXPECT_FALSE(Window->Action(QStringLiteral("ReportEntries"))->isVisible()) << "hidden, still printing";
    } else {
        EXPECT_EQ(shown, QStringLiteral("frmPrintQVFList"));
    }
    EXPECT_EQ(Pdf->Jobs, 0);
}

// The order of play of a tournament without days has nothing to print: its "Print" and the toolbar's say so
// instead of doing nothing.
TEST_F(ReportCommandsTest, PrintOnAnOrderOfPlayWithoutDaysSaysWhy)
{
    OpenSeededFile();
    WithPrinter(true);
    ScopedPrompter prompter;
    ASSERT_EQ(FTournament.TournamentDays->Count(), 0);
    Window->ShowView(viOrderOfPlay);
    ASSERT_EQ(Window->ActivePage(), viOrderOfPlay);
    EXPECT_EQ(FirstWindow([&] { EXPECT_TRUE(Window->Action(QStringLiteral("TournamentPrint"))->Execute()); }),
              QString());
    EXPECT_TRUE(Window->Action(QStringLiteral("OOPPrint"))->Run());
    EXPECT_EQ(prompter->Messages, QStringList(2, NoOrderOfPlayToPrintText()));
    EXPECT_EQ(Pdf->Jobs, 0);
}

// The messages have no printed list: "Print" on their page says so instead of doing nothing, and opens no
// window and no print job.
TEST_F(ReportCommandsTest, PrintOnTheMessagesViewSaysWhy)
{
    OpenSeededFile();
    WithPrinter(true);
    ScopedPrompter prompter;
    Window->ShowView(viMessages);
    ASSERT_EQ(Window->ActivePage(), viMessages);
    TCommandAction* print = Window->Action(QStringLiteral("TournamentPrint"));
    ASSERT_TRUE(print->isEnabled());
    EXPECT_EQ(FirstWindow([&] { EXPECT_TRUE(print->Execute()); }), QString());
    EXPECT_EQ(prompter->Messages, QStringList{NothingToPrintOnMessagesText()});
    EXPECT_EQ(Pdf->Jobs, 0);
}

} // namespace

// The judo pages print their own lists: the mat schedule its mat planning, the weigh-in its weigh list.
TEST_F(ReportCommandsTest, PrintOnTheJudoPagesOpensTheirLists)
{
    OpenSeededFile();
    WithPrinter(true);
    ScopedPrompter prompter;
    FTournament.FSport = spJudo;
    Window->InitMenus();
    TCommandAction* print = Window->Action(QStringLiteral("TournamentPrint"));
    const std::pair<int, const char*> views[] = {{viMatSchedule, "frmPrintScheduleJudo"},
                                                 {viWeighIn, "frmPrintWeighList"}};
    for (const auto& [view, window] : views) {
        Window->ShowView(view);
        ASSERT_EQ(Window->ActivePage(), view);
        ASSERT_TRUE(print->isEnabled());
        EXPECT_EQ(FirstWindow([&] { EXPECT_TRUE(print->Execute()); }), QLatin1String(window)) << view;
    }
    EXPECT_TRUE(prompter->Messages.isEmpty()) << prompter->Messages.join(QLatin1Char('|')).toStdString();
}
