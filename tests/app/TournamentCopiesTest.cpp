// The Tournament menu's commands for copies of the tournament file: each opens its window by name, and Save As
// New Tournament first refuses the federations' tournaments and asks.
#include "app/tournament/TournamentCopies.h"
#include "app/tournament/SetupImports.h"
#include "database/DatamodSettings.h"
#include "exchange/ui/copies/CopyLaunchers.h"
#include "exchange/ui/copies/TournamentSaveAs.h"
#include "exchange/ui/setup/ImportTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "setup/tournament/TournamentProperties.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Runs the copy and import commands against a main window that has a small tournament file open,
// and checks both the model in memory and the files on disk. A test sets the organisation on the
// model, calls InitMenus so that the menu follows it, and then executes an action. Where only the
// launch matters, Stand puts a recorder in place of the window and Launched collects the names.
// The other tests run the wizard, the import or the dialog itself and read the outcome back
// through Scalar, which opens a connection of its own. Prompts and chosen files are scripted.
class TournamentCopiesTest : public TFileWindowTest<TfrmMain> {
  protected:
    // The general edition shows Save As New Tournament and the schedule import; the window is made after it.
    ScopedEdition FEdition{0};
    // Later tests rely on these rows: the name Open becomes "Copy of Open", the one player must be
    // gone from a copy, and day 46000 is the base of the date checks.
    void SetUp() override
    {
        TFileWindowTest<TfrmMain>::SetUp();
        File = MakeFile("open.zj", TfrmMain::CurrentStructureVersion,
                        {"insert into Settings (name, Value) values ('Tournament', 'Open')",
                         "insert into player (id, name) values (1, 'Player')",
                         "insert into tournamentday (id, tournamentday) values (1, 46000)"});
        Window->OpenFile(File, false);
        ASSERT_TRUE(FTournament.Active());
        Window->InitMenus();
    }
    TCommandAction* Action(const char* name) const { return Window->Action(QLatin1String(name)); }
    // Stands in for a window's launcher and records its owners.
    TScopedLauncher<TCopyWindowLauncher> Stand(const char* name)
    {
        // The lambda keeps the pointer, not the text, so the name must outlive the launcher;
        // callers pass the launcher name constants. They also hold the returned object in a local
        // until their checks are done.
        return TScopedLauncher<TCopyWindowLauncher>(QLatin1String(name), [this, name](QWidget* owner) {
            Launched << QLatin1String(name);
            EXPECT_EQ(owner, Window.get());
        });
    }
    QString File;
    QStringList Launched;
};

TEST_F(TournamentCopiesTest, TheCommandsOpenTheirWindowsByName)
{
    for (const char* name : {ImportResultsLauncherName, ImportScheduleLauncherName, TournamentSaveAsLauncherName,
                             TournamentDefinitionsLauncherName})
        EXPECT_NE(Launchers().Find<TCopyWindowLauncher>(QLatin1String(name)), nullptr) << name;

    auto results = Stand(ImportResultsLauncherName);
    auto schedule = Stand(ImportScheduleLauncherName);
    auto definitions = Stand(TournamentDefinitionsLauncherName);
    // The definitions are a command of the Dutch tennis federation's menu.
    FTournament.FOrganization = 104;
    Window->InitMenus();
    for (const char* command : {"TournamentImportResults", "TournamentImportSchedule", "actTournamentDefinitions"}) {
        ASSERT_NE(Action(command), nullptr) << command;
        EXPECT_TRUE(Action(command)->Execute()) << command;
    }
    // Comparing the whole list shows that each command launched its own window once, in the order
    // executed.
    EXPECT_EQ(Launched,
              (QStringList{ImportResultsLauncherName, ImportScheduleLauncherName, TournamentDefinitionsLauncherName}));
}

TEST_F(TournamentCopiesTest, SaveAsRefusesFederationTournamentsAndAsksFirst)
{
    auto wizard = Stand(TournamentSaveAsLauncherName);
    const QString lta =
        "This tournament has been created using the webservice. You cannot save this as a new tournament.";
    const QString knltb =
        "Dit toernooi is gedownload van de KNLTB. U kunt dit toernooi niet opslaan als nieuw toernooi.";
    const QString question = "You will now save this tournament into a new file, with a new unique code.\r\r"
                             "Please note when you publish, it will come up as a new tournament separate from this "
                             "existing tournament.";
    // Both marks are set together and stay set for the whole test, so the organisation alone
    // decides the answer: 17 gets the webservice text, 1 and 104 the Dutch one, and 2 gets the
    // question in spite of both.
    WriteSettingString(QStringLiteral("LTASiebelID"), QStringLiteral("S-1"));
    WriteSettingBool(QStringLiteral("KNLTBDownload"), true);
    const struct {
        int organization;
        QString message;
    } refusals[] = {{17, lta}, {1, knltb}, {104, knltb}};
    for (const auto& r : refusals) {
        FTournament.FOrganization = r.organization;
        Window->InitMenus();
        // Messages pile up over the runs; clearing them lets the check below see this run's alone,
        // and so also that no question follows the refusal.
        FPrompter->Messages.clear();
        Action("TournamentSaveAs")->Execute();
        EXPECT_EQ(FPrompter->Messages, QStringList{r.message}) << r.organization;
    }
    EXPECT_TRUE(Launched.isEmpty());

    // Another organisation is asked; Cancel stops, OK opens the wizard.
    FTournament.FOrganization = 2;
    Window->InitMenus();
    FPrompter->Messages.clear();
    FPrompter->Answers = {mrCancel};
    Action("TournamentSaveAs")->Execute();
    EXPECT_EQ(FPrompter->Messages, QStringList{question});
    EXPECT_TRUE(Launched.isEmpty());
    FPrompter->Answers = {mrOk};
    Action("TournamentSaveAs")->Execute();
    EXPECT_EQ(Launched, QStringList{TournamentSaveAsLauncherName});
}

TEST_F(TournamentCopiesTest, SaveAsOpensTheNewFileInTheMainWindow)
{
    // The wizard is driven through its methods without being shown. The opener has to be set
    // before the save, as it is what brings the new file into the main window.
    TfrmTournamentSaveAs wizard(Window.get());
    wizard.OnOpenFile = MainWindowFileOpener(Window.get());
    const QString target = FDir.filePath(QStringLiteral("next.zj"));
    ASSERT_TRUE(wizard.ChooseTarget(target));
    // 16 December 2025 is day 46007, a week after the source's 46000, so the copy's single day
    // must move by seven.
    wizard.dtStartDate->setDate(QDate(2025, 12, 16));
    ASSERT_TRUE(wizard.SaveAsNewTournament());
    EXPECT_EQ(DM->TournamentFileName(), target);
    EXPECT_TRUE(FTournament.Active());
    EXPECT_EQ(FTournament.Players->Count(), 0);
    EXPECT_EQ(Scalar(target, "select count(*) from player").toInt(), 0);
    EXPECT_EQ(Scalar(target, "select Value from Settings where name = 'Tournament'").toString(), "Copy of Open");
    EXPECT_DOUBLE_EQ(Scalar(target, "select tournamentday from tournamentday").toDouble(), 46007);
    // The source file must come through unchanged: its player, its day and its name.
    EXPECT_EQ(Scalar(File, "select count(*) from player").toInt(), 1);
    EXPECT_DOUBLE_EQ(Scalar(File, "select tournamentday from tournamentday").toDouble(), 46000);
    EXPECT_EQ(Scalar(File, "select Value from Settings where name = 'Tournament'").toString(), "Open");
}

} // namespace

namespace {
TEST_F(TournamentCopiesTest, BadmintonDenmarkImportReadsTheChosenFileAndReopensTheTournament)
{
    ScopedFileChooser chooser;
    const QString xml = FDir.filePath(QStringLiteral("dk.xml"));
    QFile f(xml);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<tournamentresults><tournament tournamentname="DK Open" tournamentdaysFrom="10-12-2025"
        tournamentdaysTo="11-12-2025"/><clubs><club clubid="C1" clubname="Club"/></clubs></tournamentresults>)");
    // Closed before the import runs, so that the buffered text is on disk when the file is read.
    f.close();
    FTournament.FOrganization = 123;
    Window->InitMenus();
    ASSERT_TRUE(Action("ImportBadmintonDenmark")->isEnabled());

    chooser->Answers.push_back(QString()); // cancelled: nothing happens
    Action("ImportBadmintonDenmark")->Execute();
    EXPECT_EQ(Scalar(File, "select count(*) from club").toInt(), 0);

    chooser->Answers.push_back(xml);
    Action("ImportBadmintonDenmark")->Execute();
    EXPECT_EQ(Scalar(File, "select count(*) from club").toInt(), 1);
    // The dates are read day first: 10 and 11 December 2025 add two days, 46001 and 46002, to the
    // file's own 46000, which makes three.
    EXPECT_EQ(Scalar(File, "select count(*) from tournamentday").toInt(), 3);
    EXPECT_TRUE(FTournament.Active());
    EXPECT_EQ(FTournament.Clubs->Count(), 1) << "the tournament is read again";
    EXPECT_EQ(FTournament.TournamentDays->Count(), 3);
}
} // namespace

namespace {
TEST_F(TournamentCopiesTest, CtrlShiftGOpensTheOnlineCompetitionImportOnlyInDebugMode)
{
    ASSERT_NE(Launchers().Find<void(QWidget*)>(QLatin1String(OnlineCompetitionLauncherName)), nullptr);
    int opened = 0;
    TScopedLauncher<void(QWidget*)> window(QLatin1String(OnlineCompetitionLauncherName), [&](QWidget* owner) {
        ++opened;
        EXPECT_EQ(owner, Window.get());
    });
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and the count is ready when press returns.
    const auto press = [this] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier);
        QCoreApplication::sendEvent(Window.get(), &key);
    };
    OrvaneDebug = false;
    press();
    EXPECT_EQ(opened, 0);
    OrvaneDebug = true;
    press();
    // The flag is global and would otherwise stay on for the tests that follow.
    OrvaneDebug = false;
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(FTournament.Active()) << "the file is read again afterwards";
}
} // namespace

namespace {
// The tournament properties dialog finds the set-up wizard by name and learns which parts it copied.
TEST_F(TournamentCopiesTest, TheSetUpWizardOpensByNameAndTellsThePartsItCopied)
{
    const auto* launcher = Launchers().Find<TImportTournamentPropertiesLaunch>(ImportTournamentPropertiesLauncher);
    ASSERT_NE(launcher, nullptr);
    const QString source = MakeFile("earlier.zj", TfrmMain::CurrentStructureVersion,
                                    {"insert into Settings (name, Value) values ('director', 'Ida Lund')"});
    Window->OpenFile(File, false);
    ASSERT_TRUE(FTournament.Active());
    // The cancelled run must come first: the finished one writes the director into the open file,
    // and the check for an empty value would then fail.
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "run to the end" : "cancelled");
        TImportTournamentParts parts;
        // Starts as the opposite of what is expected, so a launcher that never ran cannot pass.
        bool result = !finish;
        EXPECT_TRUE(WithModalDialog(
            "frmImportTournament", [&] { result = (*launcher)(Window.get(), parts); },
            [&](QDialog* dialog) {
                auto* wizard = qobject_cast<TfrmImportTournament*>(dialog);
                ASSERT_NE(wizard, nullptr);
                if (!finish)
                    return;
                // Only the organizer part is ticked before the two Next clicks take the wizard to
                // its end, hence Organizer is reported and Events is not.
                ASSERT_TRUE(wizard->AcceptSource(source));
                wizard->cbOrganizer->setChecked(true);
                wizard->btnNext->click();
                wizard->btnNext->click();
            }));
        EXPECT_EQ(result, finish);
        EXPECT_EQ(parts.Organizer, finish);
        EXPECT_FALSE(parts.Events);
        EXPECT_EQ(ReadSettingString(QStringLiteral("director"), QString()),
                  finish ? QStringLiteral("Ida Lund") : QString());
    }
}
} // namespace
