#include "app/window/Main.h"
#include "database/Datamod.h"
#include "federation/ui/FederationLaunchers.h"
#include "foundation/Configuration.h"
#include "foundation/OpenedFile.h"
#include "model/OrvaneTournament.h"
#include "platform/db/Command.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScopedDataDir.h"
#include "tests/support/ScriptedFileChooser.h"
#include "tests/support/ScriptedPrompter.h"

#include "federation/ui/FederationLaunchers.h"
#include "platform/ui/Launchers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>
#include <memory>

namespace {
// The main window with its compactions and the copies its upgrades work on counted.
class TCompactCountingMain : public TfrmMain {
  public:
    TCompactCountingMain() { SetFiles(std::make_unique<TCountingFiles>(*this)); }
    int Compactions = 0;
    int Copies = 0;

  private:
    class TCountingFiles : public TTournamentFileStore {
      public:
        explicit TCountingFiles(TCompactCountingMain& window) : FWindow(window) {}
        void Compact(const QString& fileName) override
        {
            ++FWindow.Compactions;
            TTournamentFileStore::Compact(fileName);
        }
        QString CopyForUpgrade(const QString& fileName) override
        {
            ++FWindow.Copies;
            return TTournamentFileStore::CopyForUpgrade(fileName);
        }

      private:
        TCompactCountingMain& FWindow;
    };
};

const char* const FileCommandReadOnlyText = "This file %1 is read-only and cannot be opened.";
const char* const PlayerListCorruptedText =
    "Your playerlist file has been corrupted.\r\nA new empty playerlist file will be automatically created.";

class FileCommandsTest : public TFileWindowTest<TCompactCountingMain> {
  protected:
    QString PlayerDatabase() const { return QDir(CommonAppDataFolder()).filePath(QStringLiteral("zj.pd")); }
};

// An entry excluded under the oldest layout (its flag) and one marked excluded by its entry type: the
// conversion for 200502 turns the flag into the type, the one for 200602 the type into the list.
const QStringList OldEntryRows = {
    QStringLiteral("insert into player (id, name, firstname) values (1, 'Smith', 'Ann')"),
    QStringLiteral("insert into event (id, name) values (1, 'Singles')"),
    QStringLiteral("insert into entry (id, event, player1, exclude, entrytype, entrylist) values (1, 1, 1, -1, 0, 1)"),
    QStringLiteral("insert into entry (id, event, player1, exclude, entrytype, entrylist) values (2, 1, 1, 0, 3, 1)"),
};

TEST_F(FileCommandsTest, TheVersionReadBeforeTheUpgradeChoosesTheConversions)
{
    struct TCase {
        int Version; // -1: no "Version" setting
        bool Force;
        int Copies;
        int FlagEntryType; // entry 1 after the open: 3 when the 200502 step ran
        int TypeEntryList; // entry 2 after the open: 16 when the 200602 step ran
        int FlagEntryList; // entry 1: 16 only when both ran, in that order
    } cases[] = {
        {-1, false, 1, 3, 16, 16},
        {0, false, 1, 3, 16, 16},
        {200502, false, 1, 0, 16, 1},
        {202501, false, 1, 0, 1, 1},
        {TfrmMain::CurrentStructureVersion, false, 0, 0, 1, 1},
        {TfrmMain::CurrentStructureVersion, true, 1, 0, 1, 1},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.Version << (c.Force ? " forced" : ""));
        const QString file = MakeFile(QStringLiteral("v%1.zj").arg(++n), c.Version, OldEntryRows);
        Window->Compactions = 0;
        Window->Copies = 0;
        Window->OpenFile(file, c.Force);
        ASSERT_TRUE(FTournament.Active());
        // One copy is upgraded and takes the file's place; the file is not compacted besides.
        EXPECT_EQ(Window->Copies, c.Copies);
        EXPECT_EQ(Window->Compactions, 0);
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("Version"), 0), TfrmMain::CurrentStructureVersion);
        Window->CloseTournament();
        EXPECT_EQ(Scalar(file, QStringLiteral("select entrytype from entry where id = 1")).toInt(), c.FlagEntryType);
        EXPECT_EQ(Scalar(file, QStringLiteral("select entrylist from entry where id = 2")).toInt(), c.TypeEntryList);
        EXPECT_EQ(Scalar(file, QStringLiteral("select entrylist from entry where id = 1")).toInt(), c.FlagEntryList);
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
        EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".tmp")));
    }
}

// A conversion that fails stops the open; the file keeps every byte it had, so the program that wrote it
// still reads it, and it is converted at the next open.
TEST_F(FileCommandsTest, AnUpgradeThatFailsLeavesTheFileAsItWas)
{
    QStringList rows = OldEntryRows;
    // The conversion for 2020 gives the event its main stage: the file refuses it.
    rows << QStringLiteral(
        "create trigger refuse_stage before insert on stage begin select raise(abort, 'refused'); end");
    const QString file = MakeFile(QStringLiteral("refused.zj"), 200502, rows);
    const auto bytes = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();
    ASSERT_FALSE(before.isEmpty());

    EXPECT_ANY_THROW(Window->OpenFile(file, false));
    EXPECT_FALSE(FTournament.Active());
    EXPECT_FALSE(FModule.ADOConnection1.Connected());
    EXPECT_EQ(FModule.TournamentFileName(), file);
    EXPECT_TRUE(bytes() == before) << "the file was changed";
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".tmp")));
    EXPECT_EQ(Scalar(file, QStringLiteral("select Value from Settings where name = 'Version'")).toInt(), 200502);

    {
        TDBConnection c;
        c.Open(file, DatabasePassword());
        c.Execute(QStringLiteral("drop trigger refuse_stage"));
    }
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("Version"), 0), TfrmMain::CurrentStructureVersion);
    EXPECT_GT(FTournament.Stages->Count(), 0) << "the conversion gives the event its stages";
    EXPECT_EQ(Scalar(file, QStringLiteral("select entrylist from entry where id = 2")).toInt(), 16);
}

TEST_F(FileCommandsTest, AnOldFilesDrawsAreNumberedOnceAndTheFileOpensWithoutWritingAfterwards)
{
    // A knock-out of four lines as a file from before round numbers holds it.
    const QString file =
        MakeFile(QStringLiteral("rounds.zj"), 201102,
                 {QStringLiteral("insert into event (id, name) values (1, 'Singles')"),
                  QStringLiteral("insert into draw (id, event, name, drawgroup, [position], drawtype, drawsize) "
                                 "values (5, 1, 'Main', 1, 1, 1, 4)"),
                  QStringLiteral("insert into playermatch (draw, event, planning, wn) values (5, 1, 3001, 2001), "
                                 "(5, 1, 3002, 2001), (5, 1, 3003, 2002), (5, 1, 3004, 2002)"),
                  QStringLiteral("insert into playermatch (draw, event, planning, van1, van2, wn) values "
                                 "(5, 1, 2001, 3001, 3002, 1001), (5, 1, 2002, 3003, 3004, 1001)"),
                  QStringLiteral(
                      "insert into playermatch (draw, event, planning, van1, van2) values (5, 1, 1001, 2001, 2002)")});
    const QString rows = QStringLiteral(
        "select group_concat(id || ':' || ifnull(roundnr, '-') || ':' || ifnull(matchnr, '-') || ':' || "
        "ifnull(code, '-') || ':' || ifnull(lastupdated, '-'), ' ') from (select * from playermatch order by id)");

    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(OpenedFileVersion, 201102);
    Window->CloseTournament();
    EXPECT_EQ(Scalar(file, QStringLiteral("select roundnr from playermatch where planning = 1001")).toInt(), 2);
    EXPECT_EQ(Scalar(file, QStringLiteral("select roundnr from playermatch where planning = 2001")).toInt(), 1);

    // The file as the program left it: an open writes its action log entry and nothing else, however
    // often it is opened.
    const QString stored = Scalar(file, rows).toString();
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE(open);
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        EXPECT_EQ(OpenedFileVersion, TfrmMain::CurrentStructureVersion);
        EXPECT_EQ(FModule.ADOConnection1.TotalChanges(), 1);
        Window->CloseTournament();
        EXPECT_EQ(Scalar(file, rows).toString(), stored);
    }
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
}

TEST_F(FileCommandsTest, OpenAndCloseAreLoggedAndTheFileBecomesRecent)
{
    const QString file = MakeFile(QStringLiteral("logged.zj"), 202501,
                                  {QStringLiteral("insert into Settings (name, Value) values ('Tournament', 'Spring Open')")});
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(FTournament.State(), TTournamentStates({tsOpen}));
    EXPECT_EQ(Configuration().TournamentFileName1, file);
    EXPECT_EQ(Configuration().Tournament1, QStringLiteral("Spring Open"));
    EXPECT_TRUE(Window->windowTitle().endsWith(QStringLiteral(" - Spring Open")));
    Window->CloseTournament();
    EXPECT_EQ(FTournament.State(), TTournamentStates({tsClosed}));
    EXPECT_FALSE(FTournament.Active());
    EXPECT_FALSE(FModule.ADOConnection1.Connected());
    // Closing again with nothing open writes nothing (the file is closed: a write would fail).
    Window->CloseTournament();

    EXPECT_EQ(Scalar(file, QStringLiteral("select count(*) from log where actiongroupid = 7 and actionid = 12")).toInt(), 1);
    EXPECT_EQ(Scalar(file, QStringLiteral("select count(*) from log where actiongroupid = 7 and actionid = 13")).toInt(), 1);
    const QString opened =
        Scalar(file, QStringLiteral("select description from log where actionid = 12")).toString();
    EXPECT_TRUE(opened.contains(QStringLiteral("Version 2025.3\r\n"))) << opened.toStdString();
    EXPECT_TRUE(opened.startsWith(QStringLiteral("COMPUTER: "))) << opened.toStdString();

    // The overview offers the recent file; its link opens it again.
    auto* overview = Window->findChild<QTextBrowser*>(QStringLiteral("HTMLViewer1"));
    ASSERT_NE(overview, nullptr);
    EXPECT_TRUE(overview->toPlainText().contains(QStringLiteral("Spring Open\n") + file));
    emit overview->anchorClicked(QUrl(QStringLiteral("openlast1")));
    EXPECT_TRUE(FTournament.Active());
    EXPECT_TRUE(overview->toPlainText().contains(QStringLiteral("Spring Open")));
    Window->CloseTournament();
    // The recent file opens from the list again; a recent file that is gone opens nothing.
    Window->TournamentOpenLast1Execute();
    EXPECT_TRUE(FTournament.Active());
    Window->CloseTournament();
    Configuration().AddRecentFile(QStringLiteral("Gone"), FDir.filePath(QStringLiteral("gone.zj")));
    Window->TournamentOpenLast1Execute();
    EXPECT_FALSE(FTournament.Active());
    EXPECT_FALSE(FModule.ADOConnection1.Connected());
    Window->TournamentOpenLast2Execute();
    EXPECT_TRUE(FTournament.Active());
    EXPECT_EQ(FModule.TournamentFileName(), file);
}

TEST_F(FileCommandsTest, AReadOnlyFileIsRefusedAndTheOpenTournamentStays)
{
    const QString open = MakeFile(QStringLiteral("open.zj"), 202501, OldEntryRows);
    const QString locked = MakeFile(QStringLiteral("locked.zj"), 202501);
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    Window->OpenFile(open, false);
    ASSERT_TRUE(FTournament.Active());
    // A process of the superuser may write the file all the same; the owner's permission decides.
    Window->OpenFile(locked, false);
    EXPECT_EQ(FPrompter->Messages, QStringList{QString::fromLatin1(FileCommandReadOnlyText).arg(locked)});
    EXPECT_TRUE(FTournament.Active());
    EXPECT_EQ(FModule.TournamentFileName(), open);
    EXPECT_TRUE(FModule.ADOConnection1.Connected());
    EXPECT_EQ(FTournament.Players->Count(), 1);
    EXPECT_EQ(FTournament.Entries->Count(), 2);
    EXPECT_EQ(Configuration().TournamentFileName1, open);
}

TEST_F(FileCommandsTest, AFileThatIsNoDatabaseIsReportedAfterTheOpenTournamentCloses)
{
    const QString open = MakeFile(QStringLiteral("open.zj"), 202501);
    const QString bad = FDir.filePath(QStringLiteral("bad.zj"));
    QFile text(bad);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no tournament in here");
    text.close();
    Window->OpenFile(open, false);
    Window->OpenFile(bad, false);
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages[0].startsWith(QStringLiteral(
        "This Brackora file could not be opened. Please check the *.zj filename for unusual characters.\r\n\r\n"
        "Database Error: ")));
    EXPECT_TRUE(FPrompter->Messages[0].endsWith(QStringLiteral("\r\n\r\n") + bad));
    EXPECT_FALSE(FTournament.Active());
    EXPECT_EQ(Scalar(open, QStringLiteral("select count(*) from log where actionid = 13")).toInt(), 1);
}

TEST_F(FileCommandsTest, AReportedLoadErrorLeavesNoHalfLoadedTournament)
{
    // A draw type the program does not know stops the load with an error that is shown at once.
    const QString file = MakeFile(QStringLiteral("broken.zj"), 202501,
                                  OldEntryRows + QStringList{QStringLiteral(
                                                     "insert into draw (id, event, drawtype) values (1, 1, 99)")});
    const QString before = Configuration().TournamentFileName1;
    Window->OpenFile(file, false);
    EXPECT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_FALSE(FTournament.Active());
    EXPECT_EQ(FTournament.State(), TTournamentStates({tsClosed}));
    EXPECT_EQ(FTournament.Players->Count(), 0);
    EXPECT_EQ(FTournament.Events->Count(), 0);
    EXPECT_FALSE(FModule.ADOConnection1.Connected());
    EXPECT_EQ(Configuration().TournamentFileName1, before);
    EXPECT_EQ(Scalar(file, QStringLiteral("select count(*) from log")).toInt(), 0);
}

// A file of the current version that lacks tables the program now stores: the first load stops at the
// missing column, the upgrade adds what is missing, and the second load starts again from an empty model.
TEST_F(FileCommandsTest, AFileLackingTablesGainsThemAndIsReadOnce)
{
    const QString file = MakeFile(
        QStringLiteral("older.zj"), TfrmMain::CurrentStructureVersion,
        OldEntryRows + QStringList{QStringLiteral("insert into club (id, name) values (1, 'Lawn Club')"),
                                   QStringLiteral("drop table teamplayer"), QStringLiteral("drop table submatch"),
                                   QStringLiteral("alter table player drop column playertype")});
    Window->Compactions = 0;
    Window->Copies = 0;
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    // The upgrade after the failed load works on a copy, as every upgrade does.
    EXPECT_EQ(Window->Copies, 1);
    EXPECT_EQ(Window->Compactions, 0);
    // The club was read before the first attempt stopped.
    EXPECT_EQ(FTournament.Clubs->Count(), 1);
    EXPECT_EQ(FTournament.Players->Count(), 1);
    EXPECT_EQ(FTournament.PlayersList->Count(), 1);
    EXPECT_EQ(FTournament.Events->Count(), 1);
    EXPECT_EQ(FTournament.Entries->Count(), 2);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    Window->CloseTournament();
    EXPECT_EQ(Scalar(file, QStringLiteral("select count(*) from teamplayer")).toInt(), 0);
    EXPECT_EQ(Scalar(file, QStringLiteral("select count(*) from player where playertype is null")).toInt(), 1);
}

// A file written before the teams, the rubbers and the league scoring formats were stored carries the
// version of then and lacks their tables and columns: its first open upgrades it once, before anything is
// read, so no load fails and is read again; what it held is all there, and the next open upgrades nothing.
TEST_F(FileCommandsTest, AFileOfThePreviousVersionIsUpgradedBeforeItsFirstLoad)
{
    const QString file = MakeFile(
        QStringLiteral("previous.zj"), 202501,
        OldEntryRows + QStringList{QStringLiteral("insert into club (id, name) values (1, 'Lawn Club')"),
                                   QStringLiteral("update player set club = 1, dob = 30000 where id = 1"),
                                   QStringLiteral("insert into draw (id, event, name, drawtype, drawsize) "
                                                  "values (5, 1, 'Main', 1, 2)"),
                                   QStringLiteral("insert into playermatch (id, draw, event, planning, entry, "
                                                  "team1set1, team2set1) values (9, 5, 1, 1001, 1, 6, 4)"),
                                   QStringLiteral("drop table teamplayer"), QStringLiteral("drop table submatch"),
                                   QStringLiteral("drop table eventsubmatch"),
                                   QStringLiteral("drop table leaguescoringformatitem"),
                                   QStringLiteral("drop table leaguescoringformat"),
                                   QStringLiteral("alter table player drop column playertype"),
                                   QStringLiteral("alter table event drop column leaguescoringformat"),
                                   QStringLiteral("alter table event drop column sortorder"),
                                   QStringLiteral("alter table playermatch drop column team1penaltypoints"),
                                   QStringLiteral("alter table playermatch drop column team2penaltypoints"),
                                   QStringLiteral("alter table playermatch drop column team1penaltypointsrubbers"),
                                   QStringLiteral("alter table playermatch drop column team2penaltypointsrubbers"),
                                   QStringLiteral("drop table SettingsFloat")});
    Window->Compactions = 0;
    Window->Copies = 0;
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    // The upgrade made the float settings' table, and the open file's settings use it.
    WriteSettingFloat(QStringLiteral("Rate"), 2.5);
    EXPECT_EQ(ReadSettingFloat(QStringLiteral("Rate"), 0), 2.5);
    // One copy for the structure upgrade and the conversions; a failed load would add another.
    EXPECT_EQ(Window->Copies, 1);
    EXPECT_EQ(Window->Compactions, 0);
    EXPECT_EQ(OpenedFileVersion, 202501);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("Version"), 0), TfrmMain::CurrentStructureVersion);
    ASSERT_EQ(FTournament.Players->Count(), 1);
    const TPlayer* player = FTournament.Players->ItemByID(1);
    ASSERT_NE(player, nullptr);
    // The edition may show last names in capitals.
    EXPECT_EQ(player->FName.toUpper(), QStringLiteral("SMITH"));
    EXPECT_EQ(player->FFirstName, QStringLiteral("Ann"));
    ASSERT_NE(player->FClub, nullptr);
    EXPECT_EQ(player->FClub->FName, QStringLiteral("Lawn Club"));
    EXPECT_EQ(FTournament.Events->Count(), 1);
    EXPECT_EQ(FTournament.Entries->Count(), 2);
    ASSERT_EQ(FTournament.Draws->Count(), 1);
    const TMatch* match = FTournament.Matches->ItemByID(9);
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->FDraw, FTournament.Draws->ItemByID(5));
    EXPECT_EQ(match->FEntry, FTournament.Entries->ItemByID(1));
    EXPECT_EQ(match->GetScores(1, 1), 6);
    EXPECT_EQ(match->GetScores(1, 2), 4);
    EXPECT_EQ(player->FDateOfBirth, 30000);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    Window->CloseTournament();
    for (const char* table :
         {"teamplayer", "submatch", "eventsubmatch", "leaguescoringformat", "leaguescoringformatitem"})
        EXPECT_EQ(Scalar(file, QStringLiteral("select count(*) from %1").arg(QLatin1String(table))).toInt(), 0)
            << table;
    EXPECT_EQ(Scalar(file, QStringLiteral("select count(*) from playermatch where team1penaltypoints is null "
                                          "and team2penaltypointsrubbers is null"))
                  .toInt(),
              1);
    EXPECT_EQ(Scalar(file, QStringLiteral("select dob from player where id = 1")).toDouble(), 30000);

    Window->Compactions = 0;
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(Window->Compactions, 0);
    EXPECT_EQ(OpenedFileVersion, TfrmMain::CurrentStructureVersion);
    EXPECT_EQ(FTournament.Players->Count(), 1);
    EXPECT_NE(FTournament.Matches->ItemByID(9), nullptr);
}

TEST_F(FileCommandsTest, NewTournamentAsksBeforeOverwritingAndOpensTheEmptyTournament)
{
    ScopedEdition edition(6);
    ScopedFileChooser chooser;
    // The properties dialog that ends a new tournament is answered with Cancel.
    Window->ActionManager().Detach("TournamentProperties");
    Window->ActionManager().Attach("TournamentProperties", [] {});
    // Yes to the federation's data opens the import wizard, which is counted here instead of shown.
    int imports = 0;
    TScopedLauncher<TImportQVFLauncher> import(ImportQVFLauncherName(), [&imports](QWidget*, bool) {
        ++imports;
        return false;
    });
    const QString existing = MakeFile(QStringLiteral("existing.zj"), 202501, OldEntryRows);
    chooser->Answers = {existing};
    FPrompter->Answers = {mrNo};
    Window->TournamentNewExecute();
    ASSERT_EQ(chooser->Requests.size(), 1);
    EXPECT_EQ(chooser->Requests[0].Kind, "save");
    EXPECT_EQ(chooser->Requests[0].Caption, "New Tournament");
    EXPECT_EQ(chooser->Requests[0].Filter, "Tournaments (*.zj)");
    EXPECT_EQ(FPrompter->Messages,
              QStringList{QStringLiteral("If you overwrite the file %1, all existing data in that tournament will be "
                                         "lost.\r\nDo you want to continue?")
                              .arg(existing)});
    EXPECT_FALSE(FTournament.Active());
    EXPECT_EQ(Scalar(existing, QStringLiteral("select count(*) from entry")).toInt(), 2);

    // Yes replaces it by an empty tournament; a name without extension gets ".zj".
    chooser->Answers = {existing};
    FPrompter->Answers = {mrYes};
    Window->TournamentNewExecute();
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(FTournament.Entries->Count(), 0);
    EXPECT_EQ(Scalar(existing, QStringLiteral("select count(*) from entry")).toInt(), 0);

    chooser->Answers = {FDir.filePath(QStringLiteral("fresh"))};
    Window->TournamentNewExecute();
    EXPECT_TRUE(FTournament.Active());
    EXPECT_EQ(FModule.TournamentFileName(), FDir.filePath(QStringLiteral("fresh.zj")));
    // Besides the second overwrite question, each new tournament of this edition offered the federation's data.
    ASSERT_EQ(FPrompter->Messages.size(), 4);
    EXPECT_EQ(FPrompter->Messages[2], "Do you want to import data from the QVF?");
    EXPECT_EQ(FPrompter->Messages[3], FPrompter->Messages[2]);
    EXPECT_EQ(imports, 2);

    // Cancelling the chooser leaves everything as it is.
    Window->TournamentNewExecute();
    EXPECT_TRUE(FTournament.Active());
    EXPECT_EQ(FModule.TournamentFileName(), FDir.filePath(QStringLiteral("fresh.zj")));

    // Open chooses among the tournaments of the same folder.
    chooser->Answers = {existing};
    Window->TournamentOpenExecute();
    EXPECT_EQ(chooser->Requests.back().Kind, "open");
    EXPECT_EQ(chooser->Requests.back().Filter, "Tournaments (*.zj)");
    EXPECT_EQ(chooser->Requests.back().Start, chooser->Requests[0].Start);
    EXPECT_EQ(FModule.TournamentFileName(), existing);
    EXPECT_TRUE(FTournament.Active());
}

TEST_F(FileCommandsTest, ADamagedPlayerDatabaseIsKeptAsideAndMadeAgain)
{
    QDir().mkpath(CommonAppDataFolder());
    QFile damaged(PlayerDatabase());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();

    Window->Files().OpenPlayerDatabase();
    EXPECT_EQ(FPrompter->Messages, QStringList{QLatin1String(PlayerListCorruptedText)});
    const QStringList aside =
        QDir(CommonAppDataFolder()).entryList({QStringLiteral("zj.pd.damaged-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QDir(CommonAppDataFolder()).filePath(aside[0]));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(4096, 'x'));
    ASSERT_TRUE(FModule.ADOConnection2.Connected());
    EXPECT_TRUE(FModule.ADOConnection2.TableExists(QStringLiteral("players")));

    // The general edition says "player database" (and keeps its data in a folder of its own title).
    FModule.ADOConnection2.Close();
    ScopedEdition general(0);
    // The window took its edition's title; a program of the general edition has the title of its own.
    SetApplicationTitle(QString());
    QDir().mkpath(CommonAppDataFolder());
    QFile other(PlayerDatabase());
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("garbage");
    other.close();
    Window->Files().OpenPlayerDatabase();
    ASSERT_EQ(FPrompter->Messages.size(), 2);
    EXPECT_TRUE(FPrompter->Messages[1].startsWith(QStringLiteral("Your player database file has been corrupted.")));
    EXPECT_TRUE(FModule.ADOConnection2.Connected());
}

TEST_F(FileCommandsTest, APlayerDatabaseLockedElsewhereIsNeitherDeletedNorReplaced)
{
    Window->Files().OpenPlayerDatabase();
    ASSERT_TRUE(FModule.ADOConnection2.Connected());
    FModule.ADOConnection2.Execute(
        QStringLiteral("insert into players (name, firstname) values ('Keep', 'Me')"));
    FModule.ADOConnection2.Close();
    EXPECT_TRUE(FPrompter->Messages.isEmpty());

    // Another program holds the file locked for its writes.
    TDBConnection other;
    other.Open(PlayerDatabase(), DatabasePassword());
    other.Execute(QStringLiteral("BEGIN EXCLUSIVE"));
    other.Execute(QStringLiteral("update players set firstname = 'Still' where name = 'Keep'"));
    Window->Files().OpenPlayerDatabase();
    ASSERT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_TRUE(FPrompter->Messages[0].contains(QStringLiteral("in use"))) << FPrompter->Messages[0].toStdString();
    EXPECT_FALSE(FModule.ADOConnection2.Connected());
    other.Execute(QStringLiteral("ROLLBACK"));
    other.Close();

    EXPECT_TRUE(QDir(CommonAppDataFolder()).entryList({QStringLiteral("zj.pd.damaged-*")}, QDir::Files).isEmpty());
    EXPECT_EQ(Scalar(PlayerDatabase(), QStringLiteral("select firstname from players where name = 'Keep'")).toString(),
              QStringLiteral("Me"));
}

TEST_F(FileCommandsTest, AnEmptyFileTakesTheEditionsDefaults)
{
    ScopedEdition edition(6);
    const QDateTime fixed(QDate(2026, 3, 9), QTime(14, 5, 7));
    ScopedClock clock(fixed);
    const QString file = MakeFile(QStringLiteral("defaults.zj"), 202501,
                                  {QStringLiteral("insert into Settings (name, Value) values ('UniCode', '123456789')"),
                                   QStringLiteral("insert into Settings (name, Value) values ('EventWidth', '50')")});
    Window->OpenFile(file, false);
    ASSERT_TRUE(FTournament.Active());
    EXPECT_EQ(FTournament.FPointsType, 18);
    EXPECT_EQ(FTournament.FPointsMatchWon, 1);
    EXPECT_EQ(FTournament.FPointsMatchLost, 0);
    EXPECT_EQ(FTournament.FPointsMatchDraw, 0);
    EXPECT_EQ(FTournament.FShowWomenFirst, 1);
    EXPECT_TRUE(FTournament.FShowSeedsBold);
    EXPECT_TRUE(FTournament.FShowOfficials);
    EXPECT_TRUE(FTournament.FShowMatchNrsInDraws);
    for (TTournamentInformation* info :
         {FTournament.TournamentInformation, FTournament.MensInformation, FTournament.WomensInformation})
        EXPECT_EQ(info->FRefereeTitle, QStringLiteral("QVF Referee"));
    const QString code = QStringLiteral("20260309140507") + QString::asprintf("%.4d", int(GetTickCount() % 10000));
    EXPECT_EQ(ReadSettingString(QStringLiteral("UniCode"), QString()), code);
    EXPECT_EQ(code.length(), 18);
    EXPECT_EQ(Window->WorkstationNetwork().TournamentCode, code);
    EXPECT_FALSE(Window->WorkstationNetwork().Enabled);
    EXPECT_EQ(Window->EventTreeWidth(), 100);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("EventWidth"), 0), 100);
    Window->CloseTournament();

    // A code of ten characters stays; a width above the range is brought down to it.
    TDBConnection c;
    c.Open(file, DatabasePassword());
    c.Execute(QStringLiteral("update Settings set Value = '0123456789' where name = 'UniCode';"
                             "update Settings set Value = '500' where name = 'EventWidth'"));
    c.Close();
    Window->OpenFile(file, false);
    EXPECT_EQ(ReadSettingString(QStringLiteral("UniCode"), QString()), QStringLiteral("0123456789"));
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("EventWidth"), 0), 300);
}

TEST_F(FileCommandsTest, AStoredPointsTypeOutsideItsRangeKeepsTheDefault)
{
    ScopedEdition edition(0);
    struct TCase {
        const char* Stored; // nullptr: no setting
        int Expected;
    } cases[] = {{nullptr, 0}, {"4", 4}, {"999", 999}, {"5000", 0}, {"-1", 0}};
    int n = 0;
    for (const TCase& c : cases) {
        QStringList statements = {QStringLiteral("insert into Settings (name, Value) values ('SetPointsWon2', '4')")};
        if (c.Stored)
            statements << QStringLiteral("insert into Settings (name, Value) values ('PointsType', '%1')")
                              .arg(QLatin1String(c.Stored));
        const QString file = MakeFile(QStringLiteral("points%1.zj").arg(++n), 202501, statements);
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        EXPECT_EQ(FTournament.FPointsType, c.Expected) << (c.Stored ? c.Stored : "none");
        // A missing third set value follows the second.
        EXPECT_EQ(FTournament.FPointsSetWon3, 4);
        EXPECT_EQ(FTournament.FPointsMatchWon, 2);
        EXPECT_EQ(FTournament.FPointsMatchDraw, 1);
    }
}
} // namespace
