// The result workbook commands of the main window: the proposed file name, the written workbook, a
// cancelled choice and a file that cannot be written.
#include "app/federation/ResultExportCommands.h"
#include "model/OrvaneTournament.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/ui/Launchers.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ResultExportCommandsTest : public MainWindowTest {
  protected:
    void SetUp() override
    {
        // The base class goes first, because the global tournament is read straight after it.
        MainWindowTest::SetUp();
        T = ::Tournament;
        ASSERT_NE(T, nullptr);
        T->SetActive(true);
        T->TournamentInformation = T->TournamentInformations->Add();
        // The colon is deliberate test data: the proposals below read "Spring Open 2026", without
        // it.
        T->TournamentInformation->FTournamentName = "Spring Open: 2026";
    }
    // Undoes SetUp in reverse: the information pointer is cleared and the tournament closed while
    // T can still be used, and the base class comes last.
    void TearDown() override
    {
        T->TournamentInformation = nullptr;
        T->SetActive(false);
        MainWindowTest::TearDown();
    }
    TTournament* T = nullptr;
    ScopedFileChooser Chooser;
    ScopedPrompter Prompter;
    QTemporaryDir Dir;
};

TEST_F(ResultExportCommandsTest, EachCommandProposesItsNameAndWritesItsWorkbook)
{
    // Proposed is the name without an extension. Sheets lists all sheet names of the workbook in
    // their order, so an added, renamed or moved sheet fails its case.
    const struct {
        const char* Action;
        const char* Proposed;
        QStringList Sheets;
    } cases[] = {
        {"TournamentResultXLS", "Spring Open 2026", {"Results"}},
        {"TournamentBWFResults", "BWF Results Spring Open 2026", {"Singles", "Doubles"}},
        {"TournamentBadmintonFinlandResults", "Spring Open 2026", {"Results"}},
        {"TournamentBadmintonUSAResults", "Badminton USA Results Spring Open 2026", {"Results", "Events"}},
        {"TournamentITTFResults", "ITTF Results Spring Open 2026", {"Singles", "Doubles"}},
        {"TournamentTennisFinlandResults", "Spring Open 2026", {"Results"}},
        {"TournamentTAResults", "Spring Open 2026", {"Results"}},
        {"TournamentLFSResults", "Spring Open 2026", {"Results"}},
        {"TournamentSquashNLResults", "Spring Open 2026", {"Sheet1"}},
        {"TournamentUSTAResults", "Spring Open 2026", {"Results"}},
    };
    for (const auto& c : cases) {
        // Each command gets a file of its own, so a case cannot pass by reading a workbook that an
        // earlier one wrote.
        const QString file = Dir.filePath(QString::fromLatin1(c.Action) + ".xlsx");
        // Requests would otherwise pile up over the loop, and both the count of one and index 0
        // below refer to the current command.
        Chooser->Requests.clear();
        Chooser->Answers.push_back(file);
        ASSERT_TRUE(Action(c.Action)->HasHandler()) << c.Action;
        EXPECT_TRUE(Action(c.Action)->Run()) << c.Action;
        ASSERT_EQ(Chooser->Requests.size(), 1) << c.Action;
        EXPECT_EQ(Chooser->Requests[0].Kind, "save");
        EXPECT_EQ(Chooser->Requests[0].Start, c.Proposed) << c.Action;
        EXPECT_EQ(Chooser->Requests[0].Filter, "XLSX (*.xlsx)");
        EXPECT_EQ(ReadXlsxWorkbook(file).SheetNames(), c.Sheets) << c.Action;
    }
    // The messages are not cleared between the cases, so this one check covers the whole loop.
    EXPECT_TRUE(Prompter->Messages.isEmpty());
}

TEST_F(ResultExportCommandsTest, TheGermanResultFileIsOfferedAsCsv)
{
    // The answer has no extension on purpose: the export is expected in "dtb.csv".
    const QString file = Dir.filePath("dtb");
    Chooser->Answers.push_back(file);
    EXPECT_TRUE(Action("TournamentDTBResult")->Run());
    ASSERT_EQ(Chooser->Requests.size(), 1);
    EXPECT_EQ(Chooser->Requests[0].Start, "Spring Open 2026");
    EXPECT_EQ(Chooser->Requests[0].Filter, "CSV (*.csv)");
    QFile written(file + ".csv");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the extension is added";
    EXPECT_TRUE(written.readAll().startsWith("D;000;TZJ;20101;;100\r\n"));
}

TEST_F(ResultExportCommandsTest, TheFfbadFileIsOfferedAsXml)
{
    // This answer already ends in .xml, and the file is looked for under exactly that name.
    const QString file = Dir.filePath("ffbad.xml");
    Chooser->Answers.push_back(file);
    EXPECT_TRUE(Action("TournamentFFBADResults")->Run());
    ASSERT_EQ(Chooser->Requests.size(), 1);
    EXPECT_EQ(Chooser->Requests[0].Start, "FFBAD Resultats Spring Open 2026");
    EXPECT_EQ(Chooser->Requests[0].Filter, "XML (*.xml)");
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
}

TEST_F(ResultExportCommandsTest, CancellingWritesNothingAndAFailureIsShown)
{
    // No answer is queued, so the chooser is cancelled. Run still returns true, here and for the
    // failed write below, so its result does not tell whether a file was written.
    EXPECT_TRUE(Action("TournamentResultXLS")->Run());
    EXPECT_TRUE(QDir(Dir.path()).isEmpty());
    EXPECT_TRUE(Prompter->Messages.isEmpty());

    // The folder "missing" does not exist in the temporary folder, which makes the write fail.
    Chooser->Answers.push_back(Dir.filePath("missing/results.xlsx"));
    EXPECT_TRUE(Action("TournamentResultXLS")->Run());
    ASSERT_EQ(Prompter->Messages.size(), 1);
    EXPECT_TRUE(Prompter->Messages[0].contains("results.xlsx")) << Prompter->Messages[0].toStdString();
}

} // namespace

namespace {

TEST_F(ResultExportCommandsTest, LtaResultsChecksTheTournamentNumberBeforeItsDialog)
{
    int opened = 0;
    // Takes the place of the real dialog under its launcher name while this test runs, and counts
    // how often it is opened.
    TScopedLauncher<void(QWidget*)> dialog(QLatin1String(LTAResultsLauncherName), [&](QWidget*) { ++opened; });
    ASSERT_TRUE(Action("TournamentLTAResults")->HasHandler()) << "attached although the menus hide it";
    EXPECT_TRUE(Action("TournamentLTAResults")->Run());
    // SetUp fills in a tournament name but no number, so the command must stop at its message
    // before it reaches the launcher.
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(Prompter->Messages.size(), 1);
    EXPECT_EQ(Prompter->Messages[0], "Please specify the tournament number in the tournament properties.");
}

TEST_F(ResultExportCommandsTest, TheLtaDialogIsRegisteredByName)
{
    // No replacement is in place here, so this finds the program's own registration, by the same
    // name and signature that the test above replaces.
    EXPECT_NE(Launchers().Find<void(QWidget*)>(QLatin1String(LTAResultsLauncherName)), nullptr);
}

} // namespace
