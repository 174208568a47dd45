/*
 * Checks the program-wide tournament log and its export to a workbook. Lines added to the log
 * gather there until SaveTournamentLog() joins them into one text, passes that to the handler with
 * the group, action and data numbers, and empties the log. Since TheTournamentLog() is shared by
 * the tests, the first fixture clears it before and after a test. The export tests work on a
 * database of their own: they export its log table and read the workbook back.
 */
#include "foundation/TournamentLog.h"
#include "foundation/Helpers.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/sheet/XlsxReader.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Holds one call of the handler. Connect() fills it by position, so the members must keep the
// order of the handler's arguments.
struct SavedEntry {
    int ActionGroup, Action;
    QString Log;
    int Data;
};
} // namespace

class TournamentLogTest : public ::testing::Test {
  protected:
    void SetUp() override { TheTournamentLog().Clear(); }
    void TearDown() override
    {
        // The handler from Connect() captures this fixture, so it has to go before the fixture
        // does; a later save would otherwise write to a destroyed Saved.
        TheTournamentLog().SetOnSaveTournamentLog(nullptr);
        TheTournamentLog().Clear();
    }
    void Connect()
    {
        TheTournamentLog().SetOnSaveTournamentLog([this](int g, int a, const QString& log, int d) {
            Saved.push_back({g, a, log, d});
        });
    }
    std::vector<SavedEntry> Saved;
};

TEST_F(TournamentLogTest, SaveHandsTheLinesOverAndEmptiesTheLog)
{
    Connect();
    TheTournamentLog().Add("Event: Men's Singles");
    TheTournamentLog().Add("Draw size: 32");
    SaveTournamentLog(4, 4, 17);
    ASSERT_EQ(Saved.size(), 1u);
    EXPECT_EQ(Saved[0].ActionGroup, 4);
    EXPECT_EQ(Saved[0].Action, 4);
    EXPECT_EQ(Saved[0].Log, "Event: Men's Singles\r\nDraw size: 32\r\n");
    EXPECT_EQ(Saved[0].Data, 17);
    EXPECT_EQ(TheTournamentLog().Count(), 0);

    SaveTournamentLog(7, 13, 0); // an entry without detail lines
    // The handler is called even with no lines, and the empty text shows that the first entry's
    // lines are gone.
    ASSERT_EQ(Saved.size(), 2u);
    EXPECT_EQ(Saved[1].Log, "");
}

TEST_F(TournamentLogTest, WithoutAHandlerTheEntryIsLostAndTheLogEmptied)
{
    TheTournamentLog().Add("nobody listens");
    SaveTournamentLog(7, 12, 0);
    EXPECT_EQ(TheTournamentLog().Count(), 0);
}

TEST_F(TournamentLogTest, AFailingHandlerLeavesNoLinesForTheNextEntry)
{
    TheTournamentLog().SetOnSaveTournamentLog([](int, int, const QString&, int) { throw Exception("disk full"); });
    TheTournamentLog().Add("first");
    EXPECT_THROW(SaveTournamentLog(2, 2, 0), Exception);
    // If the lines stayed after the exception, "first" would turn up in the next saved entry.
    EXPECT_EQ(TheTournamentLog().Count(), 0);
}

TEST_F(TournamentLogTest, ComputerInfoGivesTwoLines)
{
    Connect();
    TheTournamentLog().AddComputerInfo();
    SaveTournamentLog(6, 8, 5);
    ASSERT_EQ(Saved.size(), 1u);
    const QStringList lines = Saved[0].Log.split("\r\n");
    ASSERT_EQ(lines.size(), 3); // two lines, each ended
    EXPECT_EQ(lines[0], "COMPUTER: " + QSysInfo::machineHostName());
    EXPECT_TRUE(lines[1].startsWith("USER: "));
    // The label with its blank is 6 characters long, so more than 6 means a name follows.
    EXPECT_GT(lines[1].size(), 6);
    EXPECT_EQ(lines[2], "");
}

TEST(TournamentLogNames, CategoriesAndActions)
{
    const QStringList categories{
        "", "Ranking", "Internet", "Download Tournament", "Draw", "Validate", "Upload", "File", "SignIn", "Event", ""};
    // The position in the list is the category number. Numbers without a name, here 0, 10 and -1,
    // give an empty text instead of failing.
    for (int i = 0; i < categories.size(); ++i)
        EXPECT_EQ(LogCategoryName(i), categories[i]) << i;
    EXPECT_EQ(LogCategoryName(-1), "");
    const QStringList actions{"",
                              "Download Ranking",
                              "Publish",
                              "Download Tournament",
                              "Make Draw",
                              "Make Draw Button pushed",
                              "",
                              "",
                              "",
                              "Select player/link in draw",
                              "Delete player/link from draw",
                              "",
                              "Open File",
                              "Close File",
                              "",
                              "",
                              "Download Sign-In",
                              "Delete Event",
                              "Import Event",
                              "Add Event",
                              "Edit Event",
                              ""};
    for (int i = 0; i < actions.size(); ++i)
        EXPECT_EQ(LogActionName(i), actions[i]) << i;
}

class LogExportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Comes first, since both creating and opening the database read DatabasePassword().
        SetDatabasePassword(QStringLiteral("test-only"));
        TDBConnection::CreateDatabase(FDir.filePath("t.zj"), DatabasePassword());
        FConn.Open(FDir.filePath("t.zj"), DatabasePassword());
    }
    // The password is kept outside the fixture, so it is reset for the tests that follow.
    void TearDown() override { SetDatabasePassword(QString()); }
    void CreateTable()
    {
        FConn.Execute("create table log (id integer primary key, timestamp real, actiongroupid integer, "
                      "actionid integer, description text)");
    }
    void Insert(TDateTime when, int group, int action, const QString& description)
    {
        // The id is left unset; SQLite numbers an integer primary key itself, so ids follow the
        // order of insertion.
        TDBTable table(&FConn);
        table.SetTableName("log");
        table.Open();
        table.Append();
        table.FieldByName("timestamp").SetAsDateTime(when);
        table.FieldByName("actiongroupid").SetAsInteger(group);
        table.FieldByName("actionid").SetAsInteger(action);
        table.FieldByName("description").SetAsString(description);
        table.Post();
    }
    static void ExpectHeader(const TSheet& sheet)
    {
        const QStringList titles{"Date-Time", "Category", "Action", "Details"};
        for (int col = 0; col < 4; ++col) {
            EXPECT_EQ(sheet.Text(0, col), titles[col]);
            EXPECT_TRUE(sheet.Cell(0, col).Bold) << col;
        }
    }
    QString File() const { return FDir.filePath("log.xlsx"); }
    // Declared before FConn, so the connection is destroyed before the folder with its file is
    // removed.
    QTemporaryDir FDir;
    TDBConnection FConn;
};

TEST_F(LogExportTest, RowsAreWrittenNewestFirst)
{
    CreateTable();
    const TDateTime opened = EncodeDateTime(2026, 2, 3, 9, 15, 0, 0);
    const TDateTime upload = EncodeDateTime(2026, 2, 3, 17, 40, 12, 0);
    const TDateTime draw = EncodeDateTime(2026, 2, 3, 11, 0, 0, 0);
    // Inserted neither in time order nor in its reverse: ids 1, 2, 3 stand for 9:15, 17:40 and
    // 11:00. Newest first gives 2, 3, 1, so sorting by id in either direction would fail.
    Insert(opened, 7, 12, "COMPUTER: desk\r\nUSER: anna\r\n");
    Insert(upload, 6, 8, "");
    Insert(draw, 4, 4, "Men's Singles <A & B>");

    ExportTournamentLog(File(), FConn);

    const TWorkbook wb = ReadXlsxWorkbook(File());
    ASSERT_EQ(wb.SheetNames(), QStringList{"Log"});
    const TSheet& s = wb.Sheet(0);
    ExpectHeader(s);
    ASSERT_EQ(s.RowCount(), 4);
    EXPECT_EQ(s.Text(1, 0), DateTimeToDisplayText(upload));
    EXPECT_EQ(s.Text(1, 1), "Upload");
    EXPECT_EQ(s.Text(1, 2), ""); // uploads have no action text
    EXPECT_EQ(s.Text(2, 0), DateTimeToDisplayText(draw));
    EXPECT_EQ(s.Text(2, 1), "Draw");
    EXPECT_EQ(s.Text(2, 2), "Make Draw");
    // Angle brackets and ampersands have a meaning in the sheet's XML, so this text shows that
    // they are escaped and restored.
    EXPECT_EQ(s.Text(2, 3), "Men's Singles <A & B>");
    EXPECT_FALSE(s.Cell(2, 3).Bold);
    EXPECT_EQ(s.Text(3, 1), "File");
    EXPECT_EQ(s.Text(3, 2), "Open File");
    EXPECT_EQ(s.Text(3, 3), "COMPUTER: desk\r\nUSER: anna\r\n");
}

TEST_F(LogExportTest, AnEmptyLogGivesTheHeaderOnly)
{
    CreateTable();
    ExportTournamentLog(File(), FConn);
    const TWorkbook wb = ReadXlsxWorkbook(File());
    ASSERT_EQ(wb.SheetNames(), QStringList{"Log"});
    ExpectHeader(wb.Sheet(0));
    EXPECT_EQ(wb.Sheet(0).RowCount(), 1);
}

// The header is written and the file saved even though the query fails, and the error still
// reaches the caller.
TEST_F(LogExportTest, AFailingQueryStillWritesTheFile)
{
    // No log table in this database.
    EXPECT_THROW(ExportTournamentLog(File(), FConn), EProviderError);
    ASSERT_TRUE(QFile::exists(File()));
    const TWorkbook wb = ReadXlsxWorkbook(File());
    ASSERT_EQ(wb.SheetNames(), QStringList{"Log"});
    ExpectHeader(wb.Sheet(0));
    EXPECT_EQ(wb.Sheet(0).RowCount(), 1);

    // Without this, the file left by the first export would satisfy the last check.
    QFile::remove(File());
    FConn.Close();
    EXPECT_THROW(ExportTournamentLog(File(), FConn), Exception);
    EXPECT_TRUE(QFile::exists(File()));
}
