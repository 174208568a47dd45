// The player database commands on a copy of the empty player database the build makes: copying players,
// the workbook exports, clearing, and a download that fails.
#include "PlayersViewFixture.h"

#include "database/Datamod.h"
#include "platform/db/Command.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/ui/Launchers.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ScopedDataDir.h"
#include "tests/support/ScriptedFileChooser.h"
#include "views/players/PlayerDatabase.h"
#include "views/players/PlayerLaunchers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Runs the commands against a database file of the test's own. The global DM points at FModule
// during a test, so what the commands write can be counted through the same connection with
// Rows(). SetUp gives an open database without players, which is why the tests can expect exact
// counts.
class PlayerDatabaseTest : public PlayersViewTest {
  protected:
    void SetUp() override
    {
        PlayersViewTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        // The data folder must be redirected before the file name is asked for below, since
        // FillAndOpen deletes whatever stands under that name.
        FData = std::make_unique<ScopedDataDir>(FDir.path());
        // QFile::copy makes no missing folders, so the folder of the database has to exist first.
        QDir().mkpath(QFileInfo(TPlayerDatabaseCommands::PlayerDatabaseFileName()).absolutePath());
        FillAndOpen(TPlayerDatabaseCommands::PlayerDatabaseFileName());
        DM = &FModule;
    }
    void TearDown() override
    {
        // DM must not outlive FModule, which goes with the fixture. The connection closes here so
        // that the file is released before FDir removes the folder.
        DM = nullptr;
        FModule.ADOConnection2.Close();
    }
    void FillAndOpen(const QString& file)
    {
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/zj.pd"), file));
        // The copy takes over the permissions of its source; a read-only build file would
        // otherwise give a database the tests can't write.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        FModule.ADOConnection2.Close();
        FModule.ADOConnection2.Open(file, DatabasePassword());
    }
    // The condition is appended as it stands, so a caller passes the whole clause with its
    // "where"; without one, all players are counted.
    int Rows(const QString& where = QString())
    {
        TDBCommand c(&FModule.ADOConnection2);
        c.SetCommandText(QStringLiteral("select count(*) from players ") + where);
        return c.ExecuteScalar().toInt();
    }
    TPlayerDatabaseCommands& Commands() { return View().PlayerDatabase(); }

    // Members are destroyed from the last to the first: the module, then the redirected data
    // folder, then the temporary folder itself. Keep FDir first.
    QTemporaryDir FDir;
    std::unique_ptr<ScopedDataDir> FData;
    TDM FModule;
};

// The member ID decides between adding and changing: the second run finds 100, 101 and 102 already
// stored and changes them. With no scripted answer left, the prompter lets the question pass as
// Yes.
TEST_F(PlayerDatabaseTest, CopyingTwiceAddsThenChangesAndSkipsPlayersWithoutMemberID)
{
    ScopedPrompter prompter;
    for (const char* id : {"100", "101", "102"}) {
        TPlayer* p = AddPlayer(QStringLiteral("Player ") + QLatin1String(id));
        p->SetMemberID(QLatin1String(id));
        p->FGender = 2;
    }
    AddPlayer(QStringLiteral("Nobody"));
    // A name longer than its column is cut to size.
    (*T->Players)[0]->FName = QString(150, QLatin1Char('x'));
    TPlayerCopyCounts first = Commands().DoExportToPlayerDatabase();
    EXPECT_EQ(first.Added, 3);
    TPlayerCopyCounts second = Commands().DoExportToPlayerDatabase();
    EXPECT_EQ(second.Changed, 3);
    EXPECT_EQ(second.Added, 0);
    const QString question =
        QStringLiteral("Are you sure you want to copy all players of the current tournament into the player-database?");
    EXPECT_EQ(prompter->Messages,
              (QStringList{question, QStringLiteral("3 players added\r\n0 players changed\r\n1 players not added (No Member ID)"),
                           question, QStringLiteral("0 players added\r\n3 players changed\r\n1 players not added (No Member ID)")}));
    EXPECT_EQ(Rows(), 3);
    // One row for 101 after two runs shows that the second run did not insert it again.
    EXPECT_EQ(Rows(QStringLiteral("where gender = 2 and memberid = '101'")), 1);
    EXPECT_EQ(Rows(QStringLiteral("where length(name) = 100")), 1);

    // No answers Yes: nothing is copied.
    prompter->Answers.push_back(mrNo);
    // Extra has a member ID, so only the answer No can keep it out.
    TPlayer* extra = AddPlayer(QStringLiteral("Extra"));
    extra->SetMemberID(QStringLiteral("200"));
    EXPECT_EQ(Commands().DoExportToPlayerDatabase().Added, 0);
    EXPECT_EQ(Rows(), 3);
}

TEST_F(PlayerDatabaseTest, AnEmptyDatabaseExportsTheHeaderRowOnly)
{
    ScopedPrompter prompter;
    ScopedFileChooser chooser;
    const QString file = FDir.filePath(QStringLiteral("export.xlsx"));
    chooser->Answers.push_back(file);
    Commands().ExportPlayerDatabase();
    // The message does not stop the export: the workbook is still written, with one row.
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("Your player database is empty. You can fill the database by "
                                                             "opening tournaments and copying the players into the database.")});
    ASSERT_EQ(chooser->Requests.size(), 1);
    EXPECT_TRUE(chooser->Requests[0].Start.startsWith(QStringLiteral("Player Database")));
    const TWorkbook book = ReadXlsxWorkbook(file);
    const TSheet& sheet = book.Sheet(0);
    EXPECT_EQ(sheet.RowCount(), 1);
    const QStringList headers = TPlayerDatabaseCommands::PlayerDatabaseHeaders();
    EXPECT_EQ(headers.first(), QStringLiteral("Member ID"));
    EXPECT_EQ(headers.last(), QStringLiteral("Entered"));
    // The order of PlayerDatabaseHeaders() is the order of the columns, which the next test relies
    // on to find a column by its heading.
    for (int col = 0; col < headers.size(); ++col) {
        EXPECT_EQ(sheet.Text(0, col), headers[col]);
        EXPECT_TRUE(sheet.Cell(0, col).Bold);
    }
}

TEST_F(PlayerDatabaseTest, ExportedRowsTellGenderDateAndWhetherThePlayerIsEntered)
{
    ScopedPrompter prompter;
    TPlayer* p = AddPlayer(QStringLiteral("Adams"));
    p->SetMemberID(QStringLiteral("A1"));
    p->FGender = 1;
    p->FDateOfBirth = 36526.0;
    Commands().DoExportToPlayerDatabase();
    // Z9 goes straight into the table, so it has a row but no player in the tournament. That makes
    // its Entered cell No, while A1 gets Yes.
    FModule.ADOConnection2.Execute(
        QStringLiteral("insert into players (memberid, name, gender) values ('Z9', 'Elsewhere', 0)"));
    ScopedFileChooser chooser;
    const QString file = FDir.filePath(QStringLiteral("rows.xlsx"));
    chooser->Answers.push_back(file);
    Commands().ExportPlayerDatabase();
    const TWorkbook book = ReadXlsxWorkbook(file);
    const TSheet& sheet = book.Sheet(0);
    const QStringList headers = TPlayerDatabaseCommands::PlayerDatabaseHeaders();
    const auto col = [&](const char* header) { return int(headers.indexOf(QLatin1String(header))); };
    ASSERT_EQ(sheet.RowCount(), 3);
    EXPECT_EQ(sheet.Text(1, col("Member ID")), QStringLiteral("A1"));
    EXPECT_EQ(sheet.Text(1, col("Gender")), QStringLiteral("M"));
    EXPECT_DOUBLE_EQ(sheet.Cell(1, col("DOB")).Number, 36526.0);
    EXPECT_EQ(sheet.Text(1, col("Entered")), QStringLiteral("Yes"));
    // Gender 0 leaves the cell empty, where 1 gave M.
    EXPECT_EQ(sheet.Cell(2, col("Gender")).Kind, TSheetCellKind::Empty);
    EXPECT_EQ(sheet.Text(2, col("Entered")), QStringLiteral("No"));
}

TEST_F(PlayerDatabaseTest, ClubsWorkbookHasMemoOrJudoPlayerCounts)
{
    TClub* club = T->Clubs->Add();
    club->FName = QStringLiteral("TC Oak");
    club->FMemo = QStringLiteral("courts 1-4");
    TPlayer* p = AddPlayer(QStringLiteral("Adams"));
    p->SetClub(club);
    ScopedFileChooser chooser;
    const QString tennis = FDir.filePath(QStringLiteral("clubs.xlsx"));
    const QString judo = FDir.filePath(QStringLiteral("judo.xlsx"));
    chooser->Answers = {tennis, judo};
    Commands().ExportClubs();
    // Club and player stay the same, so the sport alone turns column 8 from Memo into Players.
    T->FSport = spJudo;
    Commands().ExportClubs();
    const TWorkbook plainBook = ReadXlsxWorkbook(tennis);
    const TSheet& plain = plainBook.Sheet(0);
    EXPECT_EQ(plain.Text(0, 8), QStringLiteral("Memo"));
    EXPECT_EQ(plain.Text(1, 1), QStringLiteral("TC Oak"));
    EXPECT_EQ(plain.Text(1, 8), QStringLiteral("courts 1-4"));
    const TWorkbook judoBook = ReadXlsxWorkbook(judo);
    const TSheet& judoSheet = judoBook.Sheet(0);
    EXPECT_EQ(judoSheet.Text(0, 8), QStringLiteral("Players"));
    EXPECT_EQ(judoSheet.Text(0, 11), QStringLiteral("Balance"));
    EXPECT_DOUBLE_EQ(judoSheet.Cell(1, 8).Number, 1.0);
}

TEST_F(PlayerDatabaseTest, ClearEmptiesTheDatabaseOnlyOnYes)
{
    ScopedPrompter prompter;
    FModule.ADOConnection2.Execute(QStringLiteral("insert into players (memberid) values ('A1')"));
    prompter->Answers.push_back(mrNo);
    Commands().ClearDatabase();
    EXPECT_EQ(Rows(), 1);
    // The single No is used up, so this question passes as Yes.
    Commands().ClearDatabase();
    EXPECT_EQ(Rows(), 0);
}

TEST_F(PlayerDatabaseTest, AFailingDownloadLeavesTheOldDatabaseInPlace)
{
    ScopedPrompter prompter;
    const QString file = TPlayerDatabaseCommands::PlayerDatabaseFileName();
    FModule.ADOConnection2.Execute(QStringLiteral("insert into players (memberid) values ('KEEP')"));
    int opened = 0;
    // Stands in for the application's opening of the database. A missing file means the old one
    // was set aside, so an empty one is made; a file that is there, as after a failed download, is
    // opened with its rows kept.
    Commands().SetOnOpenPlayerDatabase([&] {
        ++opened;
        if (!QFileInfo::exists(file))
            FillAndOpen(file);
        else
            FModule.ADOConnection2.Open(file, DatabasePassword());
    });
    bool succeed = false;
    // -1 would show that the download was not run, since a count can't be negative.
    int rowsSeenByDownload = -1;
    TScopedLauncher<TDownloadMasterListLauncher> download(DownloadMasterListName(), [&](QWidget*, QString& error) {
        // The download fills a fresh database.
        rowsSeenByDownload = Rows();
        if (!succeed)
            error = QStringLiteral("The server did not answer.");
        return succeed;
    });
    EXPECT_TRUE(Commands().CanDownload());
    Commands().DownloadPlayerDatabase();
    EXPECT_EQ(rowsSeenByDownload, 0);
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("The server did not answer.")});
    ASSERT_TRUE(FModule.ADOConnection2.Connected());
    EXPECT_EQ(Rows(QStringLiteral("where memberid = 'KEEP'")), 1);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".old")));

    succeed = true;
    Commands().DownloadPlayerDatabase();
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral(".old")));
    // One opening for the first download, one to bring the old database back after it failed, and
    // one for the second download.
    EXPECT_EQ(opened, 3);
}
