// The main window's "Generate XML" in a federation edition with the results export switched on: the save
// dialog proposes the tournament key's file in the tournament folder and the results file is written there;
// without a key the command says so and writes nothing.
#include "federation/QVFResultsBuilder.h"
#include "foundation/Configuration.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QDir>

namespace {

// Runs each test in edition 2 with a program folder of its own and a tournament that holds one
// played boys' match. The dialog and the message boxes are scripted, so a test queues its answers
// before it triggers the command.
class QVFResultsCommandsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        // The base makes a window before the edition and the settings file are in place. That
        // window is dropped and a new one made at the end of the preparations, since the export
        // switch is read only at start-up.
        TFileWindowTest::SetUp();
        FEdition = std::make_unique<ScopedEdition>(2);
        Window.reset();
        // The switch is read from the program's settings file at start-up.
        ASSERT_TRUE(FProgram.isValid());
        QFile ini(FProgram.filePath(QStringLiteral("zj.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[QVF]\nExportResults=1\n");
        ini.close();
        // The program folder is moved to the temporary folder below, so the system archive has to
        // lie there as well.
        ASSERT_TRUE(QFile::copy(build_paths::SystemArchive(),
                                FProgram.filePath(QFileInfo(build_paths::SystemArchive()).fileName())));
        SetProgramFolder(FProgram.path());
        Window = std::make_unique<TfrmMain>();
        // The ampersand in the key shows the two treatments it gets: it stays as it is in the
        // proposed file name and becomes "&amp;" in the XML.
        Window->OpenFile(MakeFile(QStringLiteral("juniors.zj"), 202501,
                                  {QStringLiteral("insert into Settings (name, Value) values "
                                                  "('TournamentIDMens', 'J&2026')")}),
                         false);
        ASSERT_TRUE(FTournament.Active());
        Window->InitMenus();
        AddPlayedDraw();
    }
    void TearDown() override
    {
        // The base's tear-down still runs in edition 2; the edition is put back only afterwards.
        TFileWindowTest::TearDown();
        FEdition.reset();
    }

    // A boys' event with a two-line draw whose match has been played.
    void AddPlayedDraw()
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = QStringLiteral("Boys 14");
        event->FGender = gdBoys;
        TDraw* draw = FTournament.Draws->Add();
        draw->FDrawType = dtElimination;
        draw->FDrawSize = 2;
        draw->SetEvent(event);
        TMatch* lines[2] = {};
        for (int i = 0; i < 2; ++i) {
            TPlayer* player = FTournament.Players->Add();
            player->FName = QStringLiteral("Boy%1").arg(i + 1);
            player->FForeignID = QStringLiteral("Q%1").arg(i + 1);
            player->CopyToPlayersList();
            TEntry* entry = FTournament.Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(player);
            lines[i] = FTournament.Matches->Add();
            // The two lines get planning 2001 and 2002; the match they feed gets 1001 and points
            // back to them through its sources.
            lines[i]->FPlanning = 2001 + i;
            lines[i]->SetDraw(draw);
            lines[i]->SetEntry(entry);
        }
        TMatch* match = FTournament.Matches->Add();
        match->FPlanning = 1001;
        match->SetDraw(draw);
        match->FSource1 = lines[0];
        match->FSource2 = lines[1];
        // The arguments are set, side and games: 6-3 in the first set for side 1, which the export
        // must show as Set1Side1Score 6.
        match->FScores.Set(1, 1, 6);
        match->FScores.Set(1, 2, 3);
        match->FWinner = wnSide1;
        // The match carries its winner's entry. Side 1 comes from the first line, so that is
        // Boy1's, in step with FWinner.
        match->SetEntry(lines[0]->FEntry);
    }

    QByteArray ExpectedText()
    {
        // Builds the text directly from the open tournament, past the command. Comparing with it
        // proves that the command writes the builder's output unchanged; it does not prove that
        // output right, so the test also looks for a few fixed fragments.
        TQVFResultsBuilder builder(&FTournament);
        TEventList events;
        for (TEvent* event : *FTournament.Events)
            events.Add(event);
        TStringList lines;
        builder.ExportQVFJunior_Results(&lines, &events);
        return TQVFResultsBuilder::JuniorResultsText(lines);
    }

    // Held by pointer because the edition has to start in the middle of SetUp and end after the
    // base's TearDown.
    std::unique_ptr<ScopedEdition> FEdition;
    QTemporaryDir FProgram;
    ScopedFileChooser FChooser;
};

TEST_F(QVFResultsCommandsTest, GenerateXmlWritesTheResultsFileChosenInTheTournamentFolder)
{
    TCommandAction* command = Window->Action(QStringLiteral("HelpGenerateQVFResults"));
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isVisible());
    EXPECT_TRUE(command->isEnabled());
    const QString file = FDir.filePath(QStringLiteral("chosen.xml"));
    FChooser->Answers.push_back(file);
    command->trigger();
    ASSERT_EQ(FChooser->Requests.size(), 1);
    EXPECT_EQ(FChooser->Requests[0].Kind, "save");
    EXPECT_EQ(FChooser->Requests[0].Start,
              QDir(Configuration().TournamentFolder).filePath(QStringLiteral("J&2026-Results.XML")));
    EXPECT_EQ(FChooser->Requests[0].Filter, "XML (*.xml)");
    QFile written(file);
    // Opened without the text flag, so the line ends are compared as the bytes in the file, "\r\n"
    // included.
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_EQ(text, ExpectedText());
    EXPECT_TRUE(text.contains("<RequesterTournamentId>J&amp;2026</RequesterTournamentId>\r\n"));
    EXPECT_TRUE(text.contains("<Set1Side1Score>6</Set1Side1Score>"));
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

// The file holds no scoring format (an old file): the export reads the federation's plain format for the
// match and writes nothing into the file.
TEST_F(QVFResultsCommandsTest, GenerateXmlLeavesTheTournamentFileAsItWas)
{
    ASSERT_EQ(FTournament.ScoringFormats->Count(), 0);
    const QString tournamentFile = DM->TournamentFileName();
    const QString count = QStringLiteral("select count(*) from scoringformat");
    // Counted in the file itself besides the list in memory, because a format could be added to
    // either one without the other.
    ASSERT_EQ(Scalar(tournamentFile, count).toInt(), 0);
    const QString file = FDir.filePath(QStringLiteral("chosen.xml"));
    FChooser->Answers.push_back(file);
    Window->Action(QStringLiteral("HelpGenerateQVFResults"))->trigger();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(FTournament.ScoringFormats->Count(), 0);
    EXPECT_EQ(Scalar(tournamentFile, count).toInt(), 0);
}

TEST_F(QVFResultsCommandsTest, WithoutAKeyGenerateXmlSaysSoAndWritesNothing)
{
    // A key of blanks only must count as no key, just like an empty one.
    FTournament.MensInformation->FTournamentID = QStringLiteral("   ");
    // This answer must stay unused. If the dialog did open, never.xml would be written and the
    // checks below would fail.
    FChooser->Answers.push_back(FDir.filePath(QStringLiteral("never.xml")));
    Window->Action(QStringLiteral("HelpGenerateQVFResults"))->trigger();
    EXPECT_TRUE(FChooser->Requests.isEmpty());
    EXPECT_FALSE(QFile::exists(FDir.filePath(QStringLiteral("never.xml"))));
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0], "No valid tournamentkey has been found for your tournament in the tournament "
                                      "properties.\rThe results cannot be sent to the QVF.");
}

TEST_F(QVFResultsCommandsTest, CancellingTheSaveDialogWritesNothing)
{
    // No answer is queued, which the scripted dialog takes as a cancel.
    Window->Action(QStringLiteral("HelpGenerateQVFResults"))->trigger();
    ASSERT_EQ(FChooser->Requests.size(), 1);
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
    EXPECT_TRUE(QDir(FDir.path()).entryList({QStringLiteral("*.XML"), QStringLiteral("*.xml")}).isEmpty());
}

TEST_F(QVFResultsCommandsTest, TheMensAndWomensFilesAreOfferedOneByOneAndAMissingKeyStopsOnlyItsOwn)
{
    // Laid over the fixture's edition 2 and gone when the test body ends, so the editions are
    // undone in reverse order.
    ScopedEdition seniorsAndJuniors(1);
    TEvent* women = FTournament.Events->Add();
    women->FName = QStringLiteral("Girls 14");
    women->FGender = gdWomen;
    // The played boys' event becomes the men's, so the only draw in the tournament belongs to the
    // gender without a key.
    FTournament.Events->GetItem(0)->FGender = gdMen;
    FTournament.MensInformation->FTournamentID.clear();
    FTournament.WomensInformation->FTournamentID = QStringLiteral("W-26");
    const QString file = FDir.filePath(QStringLiteral("women.xml"));
    FChooser->Answers.push_back(file);
    Window->Action(QStringLiteral("HelpGenerateQVFResults"))->trigger();
    // One box for the men, and the command goes on to the women instead of ending there.
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_EQ(FPrompter->Messages[0], "No valid tournamentkey has been found for your mens tournament in the "
                                      "tournament properties.\rThe results cannot be sent to the QVF.");
    ASSERT_EQ(FChooser->Requests.size(), 1) << "the women's file is still offered";
    EXPECT_EQ(FChooser->Requests[0].Start,
              QDir(Configuration().TournamentFolder).filePath(QStringLiteral("W-26-Results.XML")));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("<RequesterTournamentId>W-26</RequesterTournamentId>"));
    EXPECT_FALSE(text.contains("<DrawsheetDataContractV1>")) << "the men's draw is not in the women's file";
}

} // namespace
