// The sources of the entries import read without the wizard: spreadsheet rows with their name, gender and
// date-of-birth rules, another tournament file read only, the accreditation list and the workbook per event.
#include "tests/exchange/imports/ImportFileFixture.h"

#include "exchange/imports/ImportDates.h"
#include "exchange/imports/ImportExcel.h"
#include "exchange/imports/entries/EntrySources.h"
#include "model/events/Events.h"
#include "model/players/Clubs.h"
#include "platform/db/Connection.h"
#include "platform/system/Services.h"
#include "tests/support/ScriptedPrompter.h"

#include <QCryptographicHash>
#include <QFile>

namespace {
// Writes source files for the entries import, reads them into the staging rows and checks the
// names, genders, dates and numbers found there. Spreadsheet rows go through Stage, which opens
// the workbook, finds the columns by heading and only then reads. The text list, the other
// tournament file and the workbook per event go straight to their own readers. Every reader starts
// FRows afresh, so a test can read several sources in turn. The clock is held in 2026 because
// two-digit years depend on it.
class EntrySourcesTest : public ImportFileTest {
  protected:
    // Reads the rows with every field in the column of its default heading.
    void Stage(const std::vector<TTestRow>& rows)
    {
        ASSERT_TRUE(FExcel.OpenFile(Workbook(rows)));
        TEntryImportColumns columns = NoEntryImportColumns();
        for (int f = 0; f < EntryImportFieldCount; ++f) {
            const char* name = EntryImportFields()[size_t(f)].DefaultName;
            // A field without a default heading keeps the value from NoEntryImportColumns. A
            // heading the sheet lacks gives -1, so its field counts as not mapped.
            if (*name)
                columns[size_t(f)] = FExcel.ColByName(QLatin1String(name));
        }
        ReadEntrySheet(FExcel, columns, FRows);
    }
    // Writes the bytes untouched, so that encoding and line ends are just what the test gives. The
    // file is closed on return, before a reader opens it, and a second call under the same name
    // replaces the content.
    QString TextFile(const QByteArray& bytes, const QString& name = QStringLiteral("list.csv"))
    {
        const QString file = FDir.filePath(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file;
    }
    TEvent* AddEvent(const QString& name, int gender, int gameType)
    {
        TEvent* e = FTournament.Events->Add();
        e->FName = name;
        e->FGender = gender;
        e->FEventType = gameType;
        // The event is not saved here, so it gets its id by hand: the count after adding, 1 for
        // the first event and 2 for the second. Distinct ids let a test tell which event a row was
        // given.
        e->SetID(FTournament.Events->Count());
        return e;
    }
    TExcelImport FExcel;
    TImportPlayers FRows;
    ScopedPrompter FPrompter;
    // Two-digit years are read against this year.
    ScopedClock FClock{QDateTime(QDate(2026, 6, 1), QTime(12, 0))};
};

QDate BirthDate(TDateTime d)
{
    // Day 0 marks a missing date. Converted, it would be a real day, 30 December 1899, so it is
    // turned into a null date that compares equal to QDate().
    return d == 0 ? QDate() : DateTimeToQDate(d);
}
} // namespace

TEST_F(EntrySourcesTest, RowsNeedAMappedNameAndANameWithACommaIsSplit)
{
    // "Surname" is not a default heading, so the name field stays unmapped and even a full row is
    // dropped.
    Stage({{"Member ID", "Surname", "Club"}, {"1", "Smith", "TC"}});
    EXPECT_EQ(FRows.Count(), 0) << "no column is headed Name";

    // The first row is split at the comma and both halves are trimmed. The second name is only
    // blanks, which counts as no name.
    Stage({{"Member ID", "Name", "Club"}, {"1", " Smith ,  John ", "TC"}, {"2", "  "}, {"3", "Jones"}});
    ASSERT_EQ(FRows.Count(), 2) << "the row without a name is passed over";
    EXPECT_EQ(FRows.Items(0)->Name, "Smith");
    EXPECT_EQ(FRows.Items(0)->FirstName, "John");
    EXPECT_EQ(FRows.Items(0)->MemberID, "1");
    EXPECT_EQ(FRows.Items(0)->Club, "TC");
    EXPECT_EQ(FRows.Items(1)->Name, "Jones");
    EXPECT_EQ(FRows.Items(1)->FirstName, "");

    Stage({{"Name", "Firstname"}, {"Smith, John", "Jack"}});
    ASSERT_EQ(FRows.Count(), 1);
    EXPECT_EQ(FRows.Items(0)->Name, "Smith");
    EXPECT_EQ(FRows.Items(0)->FirstName, "Jack") << "the first-name column wins over the split name";
}

TEST_F(EntrySourcesTest, DatesOfBirthFollowTheChainAndTwoDigitYearsTheClock)
{
    const QVariant dateCell = 36000.0; // 24 July 1998 as a date cell
    // Six digits are day, month and two-digit year: 310199 is 31 January 1999. Eight digits carry
    // the full year, and a year alone becomes its 1 January, though 1909 gives none. Day 32 and a
    // run of five digits match no form; their rows stay, without a date.
    Stage({{"Name", "DOB"},
           {"A", dateCell},
           {"B", "1998"},
           {"C", "1909"},
           {"D", "310199"},
           {"E", "010205"},
           {"F", "01021998"},
           {"G", "31/12/2001"},
           {"H", "320199"},
           {"I", "12345"}});
    ASSERT_EQ(FRows.Count(), 9);
    const QList<QDate> expected = {QDate(1998, 7, 24), QDate(1998, 1, 1), QDate(),
                                   QDate(1999, 1, 31), QDate(2005, 2, 1), QDate(1998, 2, 1),
                                   QDate(2001, 12, 31), QDate(), QDate()};
    for (int i = 0; i < FRows.Count(); ++i)
        EXPECT_EQ(BirthDate(FRows.Items(i)->DOB), expected[i]) << FRows.Items(i)->Name.toStdString();

    // The two-digit year turns with the clock: in 2004 "05" is still last century.
    ScopedClock earlier(QDateTime(QDate(2004, 1, 1), QTime(0, 0)));
    // A two-digit year later than the clock's goes back a century. Against 2004, 05 becomes 1905
    // while 04 is still 2004; against 2026, the same 05 was read as 2005 above.
    EXPECT_EQ(BirthDate(DateFromDigits("010205")), QDate(1905, 2, 1));
    EXPECT_EQ(BirthDate(DateFromDigits("010204")), QDate(2004, 2, 1));
}

TEST_F(EntrySourcesTest, GenderByFirstLetterAndTheOtherCells)
{
    // Both "h" and "m" give M, and "w", "v" and "f" give F. A blank in front is ignored, unlike in
    // TImportPlayer::GenderID, where " M" gives 0.
    const std::vector<std::pair<QString, QString>> cases = {
        {"h", "M"}, {"H", "M"}, {" man", "M"}, {"w", "F"}, {"v", "F"}, {"f", "F"}, {"X", ""}, {"", ""}};
    for (const auto& [cell, gender] : cases)
        EXPECT_EQ(SheetGender(cell), gender) << cell.toStdString();

    Stage({{"Name", "Gender", "AsianName", "Ranking1", "Rating1", "Points1", "Paid", "Seed", "Event", "Back nr"},
           {"Lee", "h", "yes", 12.0, "4,5", "10.25", 12.34567, "3/4", "MS", 7.0}});
    ASSERT_EQ(FRows.Count(), 1);
    const TImportPlayer& p = *FRows.Items(0);
    EXPECT_EQ(p.Gender, "M");
    EXPECT_TRUE(p.HasAsianName);
    EXPECT_EQ(p.Ranking1, 12);
    EXPECT_DOUBLE_EQ(p.Rating1, 4.5) << "ratings go through the model's rating reader";
    EXPECT_DOUBLE_EQ(p.Points1, 10.25);
    // Currency keeps four decimals, so 12.34567 is rounded up to 12.3457 rather than cut to
    // 12.3456.
    EXPECT_EQ(p.Paid, Currency::FromDouble(12.3457));
    EXPECT_EQ(p.Seed, "3/4");
    EXPECT_EQ(p.Event, "MS");
    EXPECT_EQ(p.BackNr, 7);
}

TEST_F(EntrySourcesTest, AccreditationListByHeaderNamesWithItsErrors)
{
    // Errors come back as text and an empty text means success. The rows must be empty after an
    // error, so that no part of a list is taken for the whole.
    EXPECT_EQ(ReadAccreditationList(TextFile("FAMILY_NAME|GIVEN_NAME\nSmith|John\n"), FRows),
              "Column AD_NO not found");
    EXPECT_EQ(FRows.Count(), 0);
    // The lower-case heading is found, so the complaint moves on to the next column that is
    // needed.
    EXPECT_EQ(ReadAccreditationList(TextFile("ad_no|GIVEN_NAME\n1|John\n"), FRows), "Column FAMILY_NAME not found");
    EXPECT_EQ(FRows.Count(), 0);

    // Windows-1252 without a byte-order mark: 0xE9 is e acute.
    const QByteArray list = "AD_NO|family_name|Given_Name|GENDER|DOB|IF NO|NOC_CD\r\n"
                            "101| M\xE9ndez |Ana|W|2001-03-04|M7|ESP\r\n"
                            "102|||M|2000-01-01||\r\n"
                            "103|Berg|Tom|m|1999-12-31 10:30:00|M9|NOR\r\n"
                            "104|Olsen||F|1999-13-01||DEN\r\n";
    EXPECT_EQ(ReadAccreditationList(TextFile(list), FRows), "");
    ASSERT_EQ(FRows.Count(), 3) << "the line without names is passed over";
    EXPECT_EQ(FRows.Items(0)->Name, QString::fromUtf8("M\xC3\xA9ndez"));
    EXPECT_EQ(FRows.Items(0)->FirstName, "Ana");
    // AD_NO goes to the foreign id and IF NO to the member id; mixing them up would spoil later
    // look-ups by member.
    EXPECT_EQ(FRows.Items(0)->ForeignID, "101");
    EXPECT_EQ(FRows.Items(0)->MemberID, "M7");
    EXPECT_EQ(FRows.Items(0)->Country, "ESP");
    EXPECT_EQ(FRows.Items(0)->Gender, "F");
    EXPECT_EQ(BirthDate(FRows.Items(0)->DOB), QDate(2001, 3, 4));
    EXPECT_EQ(FRows.Items(1)->Gender, "") << "a lower-case m is no gender";
    EXPECT_EQ(BirthDate(FRows.Items(1)->DOB), QDate(1999, 12, 31)) << "a time after the date is allowed";
    EXPECT_EQ(FRows.Items(2)->DOB, 0) << "no such month";

    // With a byte-order mark the list is UTF-8.
    EXPECT_EQ(ReadAccreditationList(TextFile("\xEF\xBB\xBF" "AD_NO|FAMILY_NAME\n1|M\xC3\xA9ndez\n"), FRows), "");
    // The mark must not be taken as part of the first heading, or AD_NO would not be found. The
    // literal is broken after the mark because a hex escape runs on through hex digits and would
    // swallow the A and D of AD_NO.
    ASSERT_EQ(FRows.Count(), 1);
    EXPECT_EQ(FRows.Items(0)->Name, QString::fromUtf8("M\xC3\xA9ndez"));
}

TEST_F(EntrySourcesTest, AListBeyondTheLimitsIsRefusedWholeWithTheLineNamed)
{
    const QString file = TextFile("AD_NO|FAMILY_NAME\n1|A\n2|B\n3|A very long name\n4|D\n");
    TEntrySourceLimits limits;
    limits.Lines = 4;
    EXPECT_EQ(ReadAccreditationList(file, FRows, limits), "Line 5: the list holds more than 4 lines and is not read.");
    EXPECT_EQ(FRows.Count(), 0);
    // Back to the defaults before the next limit is lowered, so that each refusal has one cause.
    limits = TEntrySourceLimits();
    limits.FieldChars = 11;
    EXPECT_EQ(ReadAccreditationList(file, FRows, limits),
              "Line 4: a field is longer than 11 characters; the list is not read.");
    EXPECT_EQ(FRows.Count(), 0);
    limits = TEntrySourceLimits();
    limits.FileBytes = 10;
    EXPECT_FALSE(ReadAccreditationList(file, FRows, limits).isEmpty());
    EXPECT_EQ(FRows.Count(), 0);
    // The same file is read whole under the default limits, which shows that the refusals came
    // from the limits and not from the content.
    EXPECT_EQ(ReadAccreditationList(file, FRows), "");
    EXPECT_EQ(FRows.Count(), 4);
}

TEST_F(EntrySourcesTest, AnotherTournamentFileIsReadOnlyAndMissingColumnsReadAsZero)
{
    const QString other = FDir.filePath(QStringLiteral("other.zj"));
    ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/empty.zj"), other));
    // QFile::copy takes the permissions of its source along, which may be read-only, while the
    // statements below have to write.
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The block closes the connection before the first digest is taken, so the changes made
        // here are in the file by then and do not count as changes by the reader.
        TDBConnection c;
        c.Open(other, DatabasePassword());
        // Leaves a player table without these columns; the reader must give 0 or an empty text for
        // them instead of failing.
        for (const char* column : {"points1", "points2", "points3", "address2", "address3"})
            c.Execute(QStringLiteral("ALTER TABLE player DROP COLUMN %1").arg(QLatin1String(column)));
        c.Execute("INSERT INTO club (id, name) VALUES (5, 'TC Rot')");
        c.Execute("INSERT INTO playerlevel (id, leveltype, name) VALUES (3, 1, 'A-level')");
        c.Execute("INSERT INTO player (id, name, firstname, gender, club, country, ranking1, rating1, address) "
                  "VALUES (1, 'Zed', 'Anna', 2, 5, 1, 4, 5.5, 'Main St 1')");
        c.Execute("INSERT INTO player (id, name, firstname, gender) VALUES (2, 'Abel', 'Kim', 0)");
        c.Execute("INSERT INTO playerlevelentry (playerid, leveltype, level1) VALUES (1, 1, 3)");
    }
    // A hash over the whole file shows any write, even one that leaves the records as they were.
    const auto digest = [&other] {
        QFile f(other);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    };
    const QByteArray before = digest();
    QList<int> progress;
    ReadTournamentPlayers(other, FRows, [&progress](int percent) { progress << percent; });
    ASSERT_EQ(FRows.Count(), 2);
    EXPECT_EQ(progress.last(), 100);
    // Abel was inserted second with id 2, so his first place can only come from the order by name.
    const TImportPlayer& abel = *FRows.Items(0);
    const TImportPlayer& zed = *FRows.Items(1);
    EXPECT_EQ(abel.Name, "Abel") << "ordered by name";
    EXPECT_EQ(abel.Gender, "") << "gender 0 is none";
    EXPECT_EQ(abel.Club, "");
    EXPECT_EQ(zed.Gender, "F");
    EXPECT_EQ(zed.FirstName, "Anna");
    EXPECT_EQ(zed.Club, "TC Rot");
    // The level takes two steps: the player's entry names level 3, and that record holds the text.
    EXPECT_EQ(zed.Level1, "A-level");
    EXPECT_EQ(zed.Ranking1, 4);
    EXPECT_DOUBLE_EQ(zed.Rating1, 5.5);
    EXPECT_EQ(zed.Address, "Main St 1");
    EXPECT_EQ(zed.Address2, "");
    EXPECT_EQ(zed.Country, FTournament.Countries->ItemByID(1)->FName);
    for (const TImportPlayer* p : FRows)
        EXPECT_EQ(p->Points1 + p->Points2 + p->Points3, 0.0);
    EXPECT_EQ(digest(), before) << "the other file keeps its bytes";

    // A file that is not ours, or is not there, is refused.
    const QString text = FDir.filePath(QStringLiteral("notours.zj"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("plain text");
    // Closed first, so that the text is on disk when the reader opens the file.
    f.close();
    // This reader throws where the accreditation list returns its error as text, so callers must
    // handle the two differently.
    EXPECT_THROW(ReadTournamentPlayers(text, FRows), Exception);
    EXPECT_THROW(ReadTournamentPlayers(FDir.filePath(QStringLiteral("missing.zj")), FRows), Exception);

    TEntrySourceLimits limits;
    // The line limit counts players here: two are more than one. The rows of the earlier read must
    // be gone as well.
    limits.Lines = 1;
    EXPECT_THROW(ReadTournamentPlayers(other, FRows, {}, limits), Exception);
    EXPECT_EQ(FRows.Count(), 0) << "nothing is half read";
}

TEST_F(EntrySourcesTest, AWorkbookPerEventNumbersAcceptTypesAndSkipsDoubles)
{
    TEvent* boys = AddEvent("BS U12", gdBoys, gtSingles);
    AddEvent("BD U12", gdBoys, gtDoubles);
    std::vector<TTestRow> boysRows = {{"Nr", "Name", "First", "Country", "DOB", "Acc", "Type", "Seed"},
                                      {1.0, "Ann", "A", "NEDx", 38000.0, 5.0, "M", 2.0},
                                      {2.0, "Bob", "B", "GER", "", "x", "M", ""},
                                      {3.0, "", "skipped"},
                                      {4.0, "Cid", "C", "", "", 1.0, "Q", ""},
                                      {5.0, "Dan", "D", "", "", 2.0, "M", ""}};
    std::vector<TTestRow> doublesRows = {{"Nr", "Name"}, {1.0, "Eve"}};
    std::vector<TTestRow> large = {{"Nr", "Name"}};
    for (int i = 0; i < 300; ++i)
        large.push_back({double(i), QStringLiteral("P%1").arg(i)});
    const QString file = FDir.filePath(QStringLiteral("vendra.xlsx"));
    // The sheet name picks the event, without regard to case. The doubles sheet is passed over,
    // and so is "Unknown", which has no event although its rows are good.
    WriteTestWorkbook(file, {{"bs u12", boysRows}, {"BD U12", doublesRows}, {"Unknown", boysRows}});
    ReadEventWorkbook(file, FRows);
    // Five rows less the one without a name.
    ASSERT_EQ(FRows.Count(), 4);
    QList<int> positions;
    for (const TImportPlayer* p : FRows) {
        positions << p->AcceptPosition;
        EXPECT_EQ(p->EventID, boys->ID());
        EXPECT_EQ(p->Gender, "M");
    }
    // The position starts again at 1 whenever the type changes from one row to the next: M, M, Q,
    // M give 1, 2, 1, 1. The row without a name uses up no number.
    EXPECT_EQ(positions, QList<int>({1, 2, 1, 1}));
    // Cut to three letters from "NEDx".
    EXPECT_EQ(FRows.Items(0)->Country, "NED");
    EXPECT_EQ(FRows.Items(0)->AcceptRankingJunior, 5);
    EXPECT_EQ(FRows.Items(0)->SeedRankingJunior, 2);
    EXPECT_EQ(BirthDate(FRows.Items(0)->DOB), BirthDate(38000.0));
    EXPECT_EQ(FRows.Items(1)->AcceptRankingJunior, 0) << "a text is no number";

    // The same file is written anew, with 300 rows under the heading, and the four rows of the
    // first read must not remain.
    WriteTestWorkbook(file, {{"BS U12", large}});
    ReadEventWorkbook(file, FRows);
    EXPECT_EQ(FRows.Count(), 300) << "every row to the sheet's last";
}
