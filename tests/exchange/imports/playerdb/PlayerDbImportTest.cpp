// The import to the player database without its wizard: the spreadsheet, the German list and the Dutch member
// list read into staging rows, and the writing, which keeps unlinked columns, replaces one gender in one
// transaction and names the line that failed.
#include "tests/exchange/imports/ImportFileFixture.h"

#include "exchange/imports/ImportExcel.h"
#include "exchange/imports/playerdb/PlayerDbImport.h"
#include "model/core/Organizations.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "tests/support/ScriptedPrompter.h"

#include <QFile>

namespace {
// Tests run in two steps: a source is read into the staging rows FRows, and WritePlayerDbRows puts
// those into FPd. FPd is a player database of its own, apart from the fixture's tournament, so
// results are checked through PdScalar. FRows serves several reads in one test, so each read has
// to start it afresh.
class PlayerDbImportTest : public ImportFileTest {
  protected:
    void SetUp() override
    {
        ImportFileTest::SetUp();
        const QString file = FDir.filePath(QStringLiteral("zj.pd"));
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/zj.pd"), file));
        // The copy takes over the permissions of its source, and a source that is read-only would
        // give a database that cannot be written.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        FPd.Open(file, DatabasePassword());
    }
    // The bytes are written as given, so the caller decides the encoding. A second call with the
    // same name replaces the file, which the loops over cases rely on. The file is closed when f
    // goes out of scope, before the caller reads it.
    QString TextFile(const QByteArray& bytes, const QString& name)
    {
        const QString file = FDir.filePath(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return file;
    }
    // Reads the sheet with the given fields linked to the columns of their default names.
    QString ReadSheet(const std::vector<TTestRow>& rows)
    {
        EXPECT_TRUE(FExcel.OpenFile(Workbook(rows)));
        FColumns = NoPlayerDbColumns();
        // A default name that the header row does not hold leaves its field unlinked. The links
        // stay in FColumns, because the write needs them too, to tell an unlinked column from an
        // empty one.
        for (int f = 0; f < PlayerDbFieldCount; ++f)
            FColumns[size_t(f)] = FExcel.ColByName(QLatin1String(PlayerDbFields()[size_t(f)].DefaultName));
        return ReadPlayerDbSheet(FExcel, FColumns, FRows);
    }
    QVariant PdScalar(const QString& sql)
    {
        TDBCommand c(&FPd);
        c.SetCommandText(sql);
        return c.ExecuteScalar();
    }
    // A German list line with the member id, family name and DOB in their places and 36 fields in all.
    static QByteArray GermanLine(const QString& memberID, const QString& name, const QString& dob = QString(),
                                 int fields = 36)
    {
        // The guards let a caller build a line that is too short: with 30 fields the club at index
        // 35 is left out. The club is quoted and holds a semicolon, so a full line has 36
        // semicolons though it has 36 fields. The text passes through Latin-1, which has no euro
        // sign; a test that needs one must put it in afterwards.
        QStringList f(fields);
        f[0] = memberID;
        if (fields > 6)
            f[6] = name;
        if (fields > 7)
            f[7] = "Vorname";
        if (fields > 15)
            f[15] = dob;
        if (fields > 35)
            f[35] = "\"TC; Blau\"";
        return f.join(';').toLatin1() + "\r\n";
    }
    TDBConnection FPd;
    TExcelImport FExcel;
    TPlayerDbColumns FColumns;
    TPlayerDbRows FRows;
    ScopedPrompter FPrompter;
    // A fixed time makes the updated column predictable: noon on 1 June 2026 is stored as 46174.5.
    ScopedClock FClock{QDateTime(QDate(2026, 6, 1), QTime(12, 0))};
};

// The name goes into the failure messages, so that a failing pass of a loop can be told from the
// others.
struct TEncodedList {
    const char* name;
    QByteArray bytes;
};

// The same text as a file in each encoding a German list comes in.
std::vector<TEncodedList> InEveryEncoding(const QString& text)
{
    // The two marks tell UTF-8 and UTF-16 apart, and a file without one is taken as Windows-1252.
    // The text must keep to characters Windows-1252 has, or the first file would no longer hold
    // the same text as the others.
    return {
        {"Windows-1252 without a mark", ToWindows1252(text)},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-16 with its mark", TEncoding::Unicode().GetPreamble() + TEncoding::Unicode().GetBytes(text)},
    };
}

} // namespace

TEST_F(PlayerDbImportTest, SheetGendersDatesAndMemberIDs)
{
    // Without a member id column nothing can be matched, so the read refuses the sheet before it
    // stages a row.
    ASSERT_EQ(ReadSheet({{"Name", "Gender"}, {"A", "M"}}), NoMemberIDLinkedText);
    EXPECT_EQ(FRows.Rows.Count(), 0);

    // The dates are day, month, year without separators. Six digits take a century, so 310199 is
    // 1999 and 010205 is 2005; eight digits carry the full year. The rating has a decimal comma,
    // which must be read as 4.5.
    ASSERT_EQ(ReadSheet({{"Member ID", "Name", "Gender", "DOB", "Rating1"},
                         {"1", "Heer", "Heer", "310199", "4,5"},
                         {"", "NoID", "M"},
                         {"2", "Vrouw", "vrouw", "01021998"},
                         {"3", "W", "W", "1234567"},
                         {"4", "X", "X", "010205"}}),
              "");
    ASSERT_EQ(FRows.Rows.Count(), 4) << "the row without a member id is left out";
    EXPECT_EQ(FRows.Lines, QList<int>({2, 4, 5, 6}));
    const TImportPlayers& r = FRows.Rows;
    EXPECT_EQ(DateTimeToQDate(r.Items(0)->DOB), QDate(1999, 1, 31));
    EXPECT_EQ(DateTimeToQDate(r.Items(1)->DOB), QDate(1998, 2, 1));
    EXPECT_EQ(r.Items(2)->DOB, 0) << "seven characters give no date";
    EXPECT_EQ(DateTimeToQDate(r.Items(3)->DOB), QDate(2005, 2, 1));
    EXPECT_DOUBLE_EQ(r.Items(0)->Rating1, 4.5);

    TPlayerDbCounts counts;
    ASSERT_EQ(WritePlayerDbRows(FPd, FRows, TPlayerDbSourceKind::Sheet, FColumns, counts), "");
    EXPECT_EQ(PlayerDbImportStatus(counts), "Status: 4 players added, 0 players updated.");
    QStringList found;
    for (const char* id : {"1", "2", "3", "4"})
        found << PdScalar(QStringLiteral("select gender from players where memberid = '%1'").arg(id)).toString();
    // Heer is stored as 1, vrouw and W as 2, and the unknown X as 0.
    EXPECT_EQ(found, QStringList({"1", "2", "2", "0"}));
    EXPECT_EQ(PdScalar("select count(*) from players where updated is not null").toInt(), 4);
}

TEST_F(PlayerDbImportTest, AReimportLinkingOnlyIDAndRatingKeepsNamesAndAddresses)
{
    ASSERT_EQ(ReadSheet({{"Member ID", "Name", "Firstname", "Address", "City"}, {"AB1", "Smith", "Ann", "Main 1", "Town"}}),
              "");
    TPlayerDbCounts counts;
    ASSERT_EQ(WritePlayerDbRows(FPd, FRows, TPlayerDbSourceKind::Sheet, FColumns, counts), "");
    // Both rows mean the player AB1, so the write counts two updates of one player and the later
    // rating, 7, stays. FColumns now links just the id and the rating; the staging rows have empty
    // names and addresses, and those must not reach the database.
    ASSERT_EQ(ReadSheet({{"Member ID", "Rating1"}, {"ab1", "6.5"}, {"AB1", "7"}}), "");
    ASSERT_EQ(WritePlayerDbRows(FPd, FRows, TPlayerDbSourceKind::Sheet, FColumns, counts), "");
    EXPECT_EQ(PlayerDbImportStatus(counts), "Status: 0 players added, 2 players updated.")
        << "member ids are found ignoring case";
    EXPECT_EQ(PdScalar("select count(*) from players").toInt(), 1);
    EXPECT_EQ(PdScalar("select name || '/' || firstname || '/' || address || '/' || city from players").toString(),
              "Smith/Ann/Main 1/Town");
    EXPECT_DOUBLE_EQ(PdScalar("select rating1 from players").toDouble(), 7.0);
}

TEST_F(PlayerDbImportTest, GermanListReplacesOneGenderInOneTransaction)
{
    // One player of each gender is already there. The list below holds women, so the first must go
    // and the second must stay.
    for (const char* sql : {"insert into players (memberid, name, gender) values ('900', 'OldWoman', 2)",
                            "insert into players (memberid, name, gender) values ('901', 'OldMan', 1)"})
        FPd.Execute(QLatin1String(sql));

    TGermanList list;
    QString error;
    // The header name is checked with its case, so a lower case one is not taken for a German
    // list.
    EXPECT_FALSE(LoadGermanList(TextFile("spidnummer;x\r\n", "lower.csv"), list, error));
    EXPECT_EQ(error, "Error reading file.");

    const QByteArray header = "SPIDNUMMER;A;B\r\n";
    const QString file = TextFile(header + GermanLine("2001", "Meier", "31.12.1990") + GermanLine("2002", "") +
                                      GermanLine("2003", QString::fromLatin1("M\xFCller")) + GermanLine("2001", "Meyer"),
                                  "list.csv");
    ASSERT_TRUE(LoadGermanList(file, list, error)) << error.toStdString();
    ASSERT_EQ(ReadGermanList(list, FRows), "");
    ASSERT_EQ(FRows.Count(), 2) << "the empty family name is left out and the repeated id overwrites";
    ASSERT_EQ(FRows.German.size(), 2u);
    EXPECT_EQ(FRows.GermanTexts(0).Name, "Meyer");
    // These lines carry no gender field. It follows from the member id: ids that begin with 2 come
    // out as women in these tests, ids that begin with 1 as men.
    EXPECT_EQ(FRows.German[0].GenderText(), "F");
    EXPECT_EQ(FRows.GermanTexts(0).Club, "TC; Blau") << "a quoted field holds the separator";
    EXPECT_EQ(FRows.GermanTexts(1).Name, QString::fromUtf8("M\xC3\xBCller")) << "Windows-1252 without a mark";
    EXPECT_EQ(DateTimeToQDate(FRows.German[0].DOB), QDate(1990, 12, 31));

    // An insert that fails leaves every player of the gender in place.
    FPd.Execute("create trigger refuse before insert on players when new.name = 'M" + QString::fromUtf8("\xC3\xBC") +
                "ller' begin select raise(abort, 'the disk is full'); end");
    TPlayerDbCounts counts;
    const QString failed = WritePlayerDbRows(FPd, FRows, TPlayerDbSourceKind::GermanList, NoPlayerDbColumns(), counts);
    EXPECT_TRUE(failed.contains("Line 4: ")) << failed.toStdString();
    EXPECT_EQ(PdScalar("select count(*) from players where gender = 2").toInt(), 1);
    EXPECT_EQ(PdScalar("select name from players where gender = 2").toString(), "OldWoman");
    // The next write starts its own transaction, so the failed one must not leave its transaction
    // open.
    EXPECT_EQ(FPd.TransactionLevel(), 0);

    FPd.Execute("drop trigger refuse");
    // The failed write leaves FRows usable, so the same rows are written again without another
    // read.
    ASSERT_EQ(WritePlayerDbRows(FPd, FRows, TPlayerDbSourceKind::GermanList, NoPlayerDbColumns(), counts), "");
    EXPECT_EQ(PdScalar("select count(*) from players where gender = 2").toInt(), 2);
    EXPECT_EQ(PdScalar("select count(*) from players where name = 'OldWoman'").toInt(), 0) << "the gender is replaced";
    EXPECT_EQ(PdScalar("select count(*) from players where gender = 1").toInt(), 1) << "the other gender stays";
}

TEST_F(PlayerDbImportTest, GermanListEndsAtItsLastLineWithTextAndKeepsItsLimits)
{
    const QByteArray header = "SPIDNUMMER;A\r\n";
    // The header and two players make three lines, the number on which the line limits and the
    // percents below rest.
    const QByteArray two = header + GermanLine("1001", "A") + GermanLine("2002", "B");
    // Limits are the file size in bytes, then the number of lines; empty braces take the defaults.
    // Empty lines at the end do not count towards the line limit, while one between players is a
    // line with a single field and fails the read. When loadError is set the loop stops at the
    // load, so readError and rows are not looked at.
    const struct {
        const char* name;
        QByteArray text;
        TPlayerDbListLimits limits;
        QString loadError; // empty: the list loads
        QString readError;
        int rows;
    } cases[] = {
        {"empty lines at the end", two + "\r\n\n\r\n", {}, "", "", 2},
        {"no line break at the end", two.chopped(2), {}, "", "", 2},
        {"line breaks without returns", QByteArray(two).replace("\r\n", "\n"), {}, "", "", 2},
        {"an empty line between", header + GermanLine("1001", "A") + "\r\n" + GermanLine("2002", "B"), {}, "",
         "Line 3 has 1 fields; the list needs 36.", 0},
        {"the header alone", header + "\r\n", {}, "", "", 0},
        {"empty lines only", "\r\n\r\n", {}, "Error reading file.", "", 0},
        {"lines within the limit", two + "\r\n\r\n", {100LL << 20, 3}, "", "", 2},
        {"a line beyond the limit", two + GermanLine("1003", "C"), {100LL << 20, 3},
         "Line 4: the list holds more than 3 lines and is not read.", "", 0},
        {"a file beyond its size limit", two, {int(two.size()) - 1, 1048576},
         QStringLiteral("The file is larger than %1 bytes and is not read.").arg(two.size() - 1), "", 0},
    };
    for (const auto& c : cases) {
        TGermanList list;
        QString error;
        const bool loaded = LoadGermanList(TextFile(c.text, "list.csv"), list, error, c.limits);
        EXPECT_EQ(loaded, c.loadError.isEmpty()) << c.name;
        EXPECT_EQ(error, c.loadError) << c.name;
        if (!loaded)
            continue;
        QList<int> percents;
        EXPECT_EQ(ReadGermanList(list, FRows, [&](int percent) { percents << percent; }), c.readError) << c.name;
        // FRows still holds the rows of the case before. A count of 0 after a failed read shows
        // that those are gone, and so is the good line read before the bad one.
        EXPECT_EQ(FRows.Count(), c.rows) << c.name;
        if (c.rows > 0) {
            EXPECT_EQ(FRows.GermanTexts(size_t(c.rows - 1)).MemberID, "2002") << c.name;
            EXPECT_EQ(FRows.Lines.last(), 3) << c.name;
            // The header counts as one of the three lines, so the players are reported at 1/3 and
            // 2/3, rounded to 33 and 67. A list this short does not reach 100.
            EXPECT_EQ(percents, QList<int>({33, 67})) << c.name << ": each percent once, the header line not read";
        }
    }
}

TEST_F(PlayerDbImportTest, AGermanListIsDecodedByItsMarkOrAsWindows1252)
{
    // Over a thousand lines, longer than one block of the file read at a time, a euro sign and an umlaut in each.
    const QString name = QString(QChar(0x20AC)) + QStringLiteral("M") + QChar(0xFC) + QStringLiteral("ller");
    QString text = QStringLiteral("SPIDNUMMER;rest\r\n");
    for (int i = 0; i < 1200; ++i)
        text += QString::fromLatin1(GermanLine(QString::number(10000 + i), QStringLiteral("N%1").arg(i)))
                    .replace(QStringLiteral(";N%1;").arg(i), QStringLiteral(";%1%2;").arg(name).arg(i));
    for (const auto& c : InEveryEncoding(text)) {
        // The file must be longer than a block in every encoding. A character of several bytes can
        // then lie across the edge of two blocks, and decoding each block by itself would damage
        // it.
        ASSERT_GT(c.bytes.size(), 65536) << c.name;
        TGermanList list;
        QString error;
        ASSERT_TRUE(LoadGermanList(TextFile(c.bytes, "list.csv"), list, error)) << c.name;
        EXPECT_EQ(list.Text(), text) << c.name;
        // The header and 1200 players; the line break at the end does not open another line.
        EXPECT_EQ(list.Lines, 1201) << c.name;
        ASSERT_EQ(ReadGermanList(list, FRows), "") << c.name;
        ASSERT_EQ(FRows.Count(), 1200) << c.name;
        EXPECT_EQ(FRows.GermanTexts(FRows.German.size() - 1).Name, name + QStringLiteral("1199")) << c.name;
    }
}

// The texts of a list are written as they read, whatever the file's encoding: a name longer than its column
// is cut to it by characters, a quoted member id is the same player as the plain one, a number with spaces
// around it counts.
TEST_F(PlayerDbImportTest, AGermanListsTextsAreWrittenAsTheyReadInEveryEncoding)
{
    // The name has 1 + 60 + 60 = 121 characters, and its column takes 100. In UTF-8 the euro sign
    // has three bytes and each umlaut two, so a cut after 100 bytes would fall inside an umlaut
    // and keep far fewer characters.
    const QString longName = QString(QChar(0x20AC)) + QString(60, QChar(0xFC)) + QString(60, QLatin1Char('n'));
    // Both lines are the player 1010. The second overwrites the name but leaves index 18 empty, so
    // the 7 of the first must survive.
    QStringList first(36), second(36);
    first[0] = "\"1010\"";
    first[6] = "Alt";
    first[18] = " 7 ";
    second[0] = "1010";
    second[6] = longName;
    second[7] = "\"Ann;a\"";
    // More than a 32-bit int can hold; the number is then read as 0 and the line is still
    // accepted.
    second[29] = "12345678901";
    const QString text = "SPIDNUMMER\r\n" + first.join(';') + "\r\n" + second.join(';') + "\r\n";
    for (const auto& c : InEveryEncoding(text)) {
        TGermanList list;
        QString error;
        ASSERT_TRUE(LoadGermanList(TextFile(c.bytes, "list.csv"), list, error)) << c.name;
        ASSERT_EQ(ReadGermanList(list, FRows), "") << c.name;
        ASSERT_EQ(FRows.German.size(), 1u) << c.name << ": the quoted id is the same";
        EXPECT_EQ(FRows.GermanTexts(0).Name, longName) << c.name;
        EXPECT_EQ(FRows.German[0].DTBRGJUAK, 7) << c.name;
        EXPECT_EQ(FRows.German[0].NumWins, 0) << c.name << ": beyond an int";
        TPlayerDbCounts counts;
        // All three passes write to the same database. Each one replaces the player the pass
        // before it wrote, so the checks see the current encoding.
        ASSERT_EQ(WritePlayerDbRows(FPd, FRows, TPlayerDbSourceKind::GermanList, NoPlayerDbColumns(), counts), "")
            << c.name;
        EXPECT_EQ(PdScalar("select name from players where memberid = '1010'").toString(), longName.left(100))
            << c.name;
        EXPECT_EQ(PdScalar("select firstname || '/' || dtbrgjuak from players where memberid = '1010'").toString(),
                  "Ann;a/7")
            << c.name;
    }
}

TEST_F(PlayerDbImportTest, AGermanListReportsEachPercentOnceAndItsLastRow)
{
    QByteArray text = "SPIDNUMMER\r\n";
    for (int i = 0; i < 250; ++i)
        text += GermanLine(QString::number(10000 + i), QStringLiteral("Name%1").arg(i));
    TGermanList list;
    QString error;
    ASSERT_TRUE(LoadGermanList(TextFile(text, "list.csv"), list, error));
    QList<int> percents;
    ASSERT_EQ(ReadGermanList(list, FRows, [&](int percent) { percents << percent; }), "");
    ASSERT_EQ(FRows.Count(), 250);
    // The header is the first of 251 lines, so the players run from 1/251 to 250/251, which round
    // to 0 and 100. Each step is about 0.4 percent, so no percent is skipped, and most are reached
    // by two or three lines but reported at the first.
    EXPECT_EQ(percents.size(), 101) << "0 to 100, each once";
    EXPECT_EQ(percents.last(), 100);

    QList<int> indexes;
    TPlayerDbCounts counts;
    ASSERT_EQ(WritePlayerDbRows(FPd, FRows, TPlayerDbSourceKind::GermanList, NoPlayerDbColumns(), counts,
                                [&](int index, const TPlayerDbCounts& now) {
                                    // The report follows the row: when index 0 is reported, one
                                    // player has already been counted.
                                    indexes << index;
                                    EXPECT_EQ(now.Added, index + 1);
                                }),
              "");
    EXPECT_EQ(indexes.size(), 101) << "0 to 100 percent, each once";
    // The percent is index * 100 / 250, rounded. Index 1 gives 0.4 and stays at 0, index 2 gives
    // 0.8 and reaches 1, index 4 gives 1.6 and reaches 2. Index 249 gives 99.6, which rounds to
    // 100.
    EXPECT_EQ(indexes.mid(0, 3), QList<int>({0, 2, 4})) << "the rows that reach a new percent";
    EXPECT_EQ(indexes.last(), 249) << "the last row is always reported";
    EXPECT_EQ(counts.Added, 250);
    EXPECT_EQ(PdScalar("select count(*) from players").toInt(), 250);
}

// Every column the import writes, as SQLite holds it, for a list with a repeated member id, a line without a
// family name and both genders over players already there; then a list with a bad line changes nothing.
TEST_F(PlayerDbImportTest, AGermanListWritesEveryColumnOfItsPlayers)
{
    // 1001 is also in the list, 900 is not, and 2005 is of the other gender: one player to be
    // replaced, one to disappear and one to stay untouched.
    for (const char* sql : {"insert into players (memberid, name, gender) values ('1001', 'Alt', 1)",
                            "insert into players (memberid, name, gender) values ('900', 'OldMan', 1)",
                            "insert into players (memberid, name, gender) values ('2005', 'Frau', 2)"})
        FPd.Execute(QLatin1String(sql));
    // The first line fills the fields, among them a club with doubled quotes and a separator. 1002
    // has an x where a number belongs, which is written as 0. 2003 has a family name of one space,
    // which counts as none. The last line repeats 1001 with other values, leaving out the phone
    // numbers, the e-mail and the 12 at index 18.
    const QByteArray list =
        "SPIDNUMMER;rest\r\n"
        "1001;;;;;;Schmidt;Hans;Hauptstr. 1;10115;Berlin;030 1234;0170 5678;;hs@example.org;05.03.1980;GER;A;12;3;"
        "J;N;J;N;;;;;;7;11;;D1;Bezirk Nord;C77;\"TC \"\"Rot\"\"; Weiss\"\r\n"
        "1002;;;;;;Weber;;;;;;;;;;;;x;;;;;;;;;;;;;;;;;\r\n"
        "2003;;;;;; ;Anna;;;;;;;;;;;;;;;;;;;;;;;;;;;;\r\n"
        "1001;;;;;;Schmitt;Hans-Peter;Hauptstr. 2;10117;Berlin;;;;;1980-03-05;DEU;B;;4;N;J;N;J;;;;;;8;12;;D2;"
        "Bezirk S\xFC"
        "d;C78;TC Rot\r\n";
    const QStringList columns{
        "memberid", "name",     "firstname", "middlename", "address",    "address2",   "address3",
        "postalcode", "city",   "state",     "country",    "county",     "phonehome",  "phonework",
        "mobile",   "email",    "gender",    "dob",        "level1",     "level2",     "level3",
        "clubid",   "club",     "districtid", "district",  "rating1",    "rating2",    "rating3",
        "paraclass", "paraclassstatus", "rankingstatus", "dtbrlj", "dtbrlu", "dtbrla", "dtbrls",
        "dtbrgjuak", "dtbrgsen", "numwins",  "nummatches", "updated",    "playerid"};
    // SQLite's quote shows a text in quotes, a number bare and a null as the word NULL, so an
    // empty text and a null can be told apart. It also keeps the joining below working, since a
    // null joined with || would make the whole row null.
    QStringList quoted;
    for (const QString& c : columns)
        quoted << QStringLiteral("quote(%1)").arg(c);
    // Gives one text per player, ordered by member id. The rows are split at the line break that
    // group_concat puts between them, so no value may hold one itself.
    const auto dump = [&] {
        return PdScalar("select group_concat(row, char(10)) from (select " + quoted.join(" || '|' || ") +
                        " as row from players order by memberid)")
            .toString()
            .split('\n');
    };
    // 29285 is 5 March 1980 as a day number, and 46174.5 is the time of FClock. For 1001 the phone
    // and e-mail texts the later line leaves empty are written empty, while the number 12 of the
    // earlier line is kept. J is written as 1 and N as 0. 2005 keeps the nulls of its insert,
    // which shows that its row was not written at all.
    const QStringList expected{
        "'1001'|'Schmitt'|'Hans-Peter'|''|'Hauptstr. 2'|''|''|'10117'|'Berlin'|''|'DEU'|''|''|''|''|''|1|29285|''|''|"
        "''|'C78'|'TC Rot'|'D2'|'Bezirk S" +
            QString(QChar(0xFC)) + "d'|0.0|0.0|0.0|NULL|NULL|'B'|0|1|0|1|12|4|8|12|46174.5|NULL",
        "'1002'|'Weber'|''|''|''|''|''|''|''|''|''|''|''|''|''|''|1|NULL|''|''|''|''|''|''|''|0.0|0.0|0.0|NULL|NULL|''|"
        "0|0|0|0|0|0|0|0|46174.5|NULL",
        "'2005'|'Frau'|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|2|NULL|NULL|NULL|NULL|"
        "NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL"};

    TGermanList german;
    QString error;
    ASSERT_TRUE(LoadGermanList(TextFile(list, "list.csv"), german, error)) << error.toStdString();
    ASSERT_EQ(ReadGermanList(german, FRows), "");
    TPlayerDbCounts counts;
    ASSERT_EQ(WritePlayerDbRows(FPd, FRows, TPlayerDbSourceKind::GermanList, NoPlayerDbColumns(), counts), "");
    // 1001 was in the database before but counts as added, because the men are removed and
    // inserted again and not updated.
    EXPECT_EQ(PlayerDbImportStatus(counts), "Status: 2 players added, 0 players updated.");
    const QStringList written = dump();
    ASSERT_EQ(written.size(), expected.size()) << written.join('\n').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(written[i].toStdString(), expected[i].toStdString())
            << "row " << i
            << ": the men are replaced whole, the women stay; a repeated id keeps the earlier date and group its "
               "later line lacks";

    // With para classes the list writes their columns empty.
    const bool paraClasses = UseParaClasses;
    UseParaClasses = true;
    const QString withParaClasses =
        WritePlayerDbRows(FPd, FRows, TPlayerDbSourceKind::GermanList, NoPlayerDbColumns(), counts);
    UseParaClasses = paraClasses;
    ASSERT_EQ(withParaClasses, "");
    // Two quoted empty texts make four quote characters; nulls, as written without para classes,
    // would give NULLNULL.
    EXPECT_EQ(PdScalar("select quote(paraclass) || quote(paraclassstatus) from players where memberid = '1002'")
                  .toString(),
              "''''");

    // A line with too few fields: nothing is read, and writing what was read changes nothing.
    const QStringList before = dump();
    ASSERT_TRUE(LoadGermanList(TextFile("SPIDNUMMER\r\n" + GermanLine("1007", "Neu") + "1008;;;;;;Kurz\r\n", "bad.csv"),
                               german, error));
    EXPECT_EQ(ReadGermanList(german, FRows), "Line 3 has 7 fields; the list needs 36.");
    // With no rows there is no gender to replace, so the men stay. Deleting first and looking at
    // the rows afterwards would empty the table here.
    ASSERT_EQ(WritePlayerDbRows(FPd, FRows, TPlayerDbSourceKind::GermanList, NoPlayerDbColumns(), counts), "");
    EXPECT_EQ(PlayerDbImportStatus(counts), "Status: 0 players added, 0 players updated.");
    EXPECT_EQ(dump(), before);
}

TEST(GermanListLine, SplitsAtEverySeparatorOutsideQuotes)
{
    // A separator at either end of the line gives an empty field there, and an empty line gives
    // one empty field, not none. A quote has its special meaning at the start of a field, where a
    // doubled quote inside stands for one; in the middle, as in a"b, it is an ordinary character.
    const struct {
        const char* line;
        QStringList fields;
    } cases[] = {
        {"1001;Name;;Club", {"1001", "Name", "", "Club"}},
        {";a;", {"", "a", ""}},
        {"", {""}},
        {"1001;\"TC; Blau\";x", {"1001", "TC; Blau", "x"}},
        {"1001;\"say \"\"hi\"\"\";", {"1001", "say \"hi\"", ""}},
        {"1001;a\"b;c", {"1001", "a\"b", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitGermanLine(QLatin1String(c.line)), c.fields) << c.line;
}

TEST_F(PlayerDbImportTest, AShortGermanLineIsNamedWithItsFieldCount)
{
    TGermanList list;
    QString error;
    // The short line comes last, after three good ones, so the count of 0 below shows that a list
    // is taken whole or not at all.
    const QString file =
        TextFile("SPIDNUMMER\r\n" + GermanLine("1001", "A") + GermanLine("1002", "B") + GermanLine("1003", "C") +
                     GermanLine("1004", "D", "", 30),
                 "short.csv");
    ASSERT_TRUE(LoadGermanList(file, list, error));
    EXPECT_EQ(ReadGermanList(list, FRows), "Line 5 has 30 fields; the list needs 36.");
    EXPECT_EQ(FRows.Count(), 0);
}

TEST_F(PlayerDbImportTest, DutchMemberListWithTwoPlayers)
{
    // The second element is spelled Speler, so element names are matched without regard to case.
    // Street and house number are separate attributes that become one address, and the date of
    // birth comes in three parts that may not form a real day.
    const QString file = TextFile(
        "<?xml version=\"1.0\"?>\n<leden>\n"
        "<speler knltbnummer=\"123\" achternaam=\"Jansen\" voornaam=\"Jan\" geslacht=\"M\" adresstraat=\"Dorpsstraat\" "
        "adreshuisnummer=\"12a\" geboortedag=\"3\" geboortemaand=\"4\" geboortejaar=\"1990\"/>\n"
        "<Speler knltbnummer=\"124\" achternaam=\"Vries\" tussenvoegsels=\"de\" geslacht=\"V\" geboortedag=\"31\" "
        "geboortemaand=\"2\" geboortejaar=\"1990\"/>\n</leden>\n",
        "leden.xml");
    QString error;
    // The check reads the file before any row is staged, and gives its reason in error when the
    // XML is broken.
    ASSERT_TRUE(IsDutchList(file, error));
    ASSERT_EQ(ReadDutchList(file, FRows), "");
    ASSERT_EQ(FRows.Rows.Count(), 2);
    EXPECT_EQ(FRows.Rows.Items(0)->Address, "Dorpsstraat 12a");
    EXPECT_EQ(DateTimeToQDate(FRows.Rows.Items(0)->DOB), QDate(1990, 4, 3));
    EXPECT_EQ(FRows.Rows.Items(1)->DOB, 0) << "31 February is no date";
    TPlayerDbCounts counts;
    // A list has no linked columns, so none are passed; the source kind tells the write what the
    // rows carry, as the stored address shows.
    ASSERT_EQ(WritePlayerDbRows(FPd, FRows, TPlayerDbSourceKind::DutchList, NoPlayerDbColumns(), counts), "");
    EXPECT_EQ(PlayerDbImportStatus(counts), "Status: 2 players added, 0 players updated.");
    EXPECT_EQ(PdScalar("select address from players where memberid = '123'").toString(), "Dorpsstraat 12a");

    const QString broken = TextFile("<leden>\n<speler a=\"1\">\n</leden>\n", "broken.xml");
    EXPECT_FALSE(IsDutchList(broken, error));
    EXPECT_TRUE(error.contains("line 3")) << error.toStdString();
    EXPECT_FALSE(IsDutchList(TextFile("<leden><lid/></leden>", "other.xml"), error)) << "not a member list";
}
