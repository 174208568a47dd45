// Reading database tables through mdb-export: the CSV it writes, and the child process kept in bounds when the
// program misbehaves or is missing.
#include "platform/db/MdbExport.h"
#include "tests/support/StandInProgram.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// One CSV text with the table expected from it. For a text that must be refused, columns and rows
// stay empty and are not compared.
struct CsvCase {
    const char* name;
    QByteArray text;
    bool ok;
    QStringList columns;
    QList<QStringList> rows;
};

TEST(MdbExportTest, ParsesTheCsvThatMdbExportWritesAndRefusesWhatIsNot)
{
    // A doubled quote inside a quoted field stands for one quote, and commas and line breaks there
    // belong to the field. A header without rows is a valid empty table, while an empty text is an
    // error because it has no header.
    const CsvCase cases[] = {
        {"plain", "indexnr,plr_lname\n1,\"Jansen\"\n2,\"de Vries\"\n", true, {"indexnr", "plr_lname"},
         {{"1", "Jansen"}, {"2", "de Vries"}}},
        {"quotes, commas and line breaks inside a field", "a,b\n\"say \"\"hi\"\", now\",\"two\nlines\"\n", true,
         {"a", "b"}, {{"say \"hi\", now", "two\nlines"}}},
        {"empty fields and CR LF", "a,b,c\r\n,,3\r\n\"\",x,\r\n", true, {"a", "b", "c"}, {{"", "", "3"}, {"", "x", ""}}},
        {"UTF-8 text", "naam\n\"M\xc3\xbcller\"\n", true, {"naam"}, {{QString::fromUtf8("M\xc3\xbcller")}}},
        {"a header alone", "a,b\n", true, {"a", "b"}, {}},
        {"an unclosed quote", "a,b\n1,\"open\n", false, {}, {}},
        {"a row with too few fields", "a,b\n1\n", false, {}, {}},
        {"a row with too many fields", "a,b\n1,2,3\n", false, {}, {}},
        {"text after a closing quote", "a\n\"x\"y\n", false, {}, {}},
        {"a quote inside an unquoted field", "a\nx\"y\n", false, {}, {}},
        {"nothing at all", "", false, {}, {}},
    };
    for (const CsvCase& c : cases) {
        TMdbTable table;
        QString error;
        EXPECT_EQ(ParseCsvTable(c.text, table, error), c.ok) << c.name << ": " << error.toStdString();
        if (c.ok) {
            EXPECT_EQ(table.Columns, c.columns) << c.name;
            EXPECT_EQ(table.Rows, c.rows) << c.name;
        } else {
            EXPECT_FALSE(error.isEmpty()) << c.name;
            // No rows may remain after a failure, even where some text before the fault could be
            // read.
            EXPECT_TRUE(table.Rows.isEmpty()) << c.name;
        }
    }
}

TEST(MdbExportTest, FieldsAreFoundByColumnNameIgnoringCase)
{
    TMdbTable table;
    QString error;
    ASSERT_TRUE(ParseCsvTable("Plr_Clb_Id,club\n7,\"Budo\"\n", table, error));
    EXPECT_EQ(table.Field(0, QStringLiteral("plr_clb_id")), QStringLiteral("7"));
    EXPECT_EQ(table.Field(0, QStringLiteral("CLUB")), QStringLiteral("Budo"));
    // An unknown column, and in the next line a row past the end, give an empty string instead of
    // an error. A caller cannot tell either from an empty field.
    EXPECT_EQ(table.Field(0, QStringLiteral("missing")), QString());
    EXPECT_EQ(table.Field(1, QStringLiteral("club")), QString());
}

class MdbExportProgramTest : public ::testing::Test {
  protected:
    // Writes a shell script under the name mdb-export into the test's own folder and returns its
    // path, which is empty on failure.
    QString StandIn(const QByteArray& script)
    {
        return WriteStandInProgram(FDir.path(), QStringLiteral("mdb-export"), script);
    }
    QTemporaryDir FDir;
};

TEST_F(MdbExportProgramTest, TheProgramOnTheSearchPathGetsTheAbsoluteFileAndTheTableAsArguments)
{
    // The stand-in answers with its own arguments, so the test sees exactly what the program was given.
    ASSERT_FALSE(StandIn("printf 'args\\n\"%s|%s|%s|%s\"\\n' \"$1\" \"$2\" \"$3\" \"$4\"").isEmpty());
    ScopedSearchPath path(FDir.path());
    TMdbExport reader;
    ASSERT_TRUE(reader.Available());
    TMdbTable table;
    QString error;
    // A file name that looks like an option still reaches the program as a file.
    ASSERT_TRUE(reader.ReadTable(QStringLiteral("-judo's $(data).mdb"), QStringLiteral("selected judokas"), table,
                                 error))
        << error.toStdString();
    // The script prints the header "args" and one quoted field with its first four arguments
    // joined by bars.
    ASSERT_EQ(table.Rows.size(), 1);
    const QStringList args = table.Rows[0][0].split(QLatin1Char('|'));
    ASSERT_EQ(args.size(), 4);
    EXPECT_EQ(args[0], QStringLiteral("-b"));
    EXPECT_EQ(args[1], QStringLiteral("strip"));
    // The relative name was made absolute. It now starts with a slash, so its leading dash cannot
    // be taken for an option.
    EXPECT_TRUE(args[2].startsWith(QLatin1Char('/'))) << args[2].toStdString();
    EXPECT_TRUE(args[2].endsWith(QStringLiteral("/-judo's $(data).mdb"))) << args[2].toStdString();
    // The blank does not split the table name, and the quote and $(data) above arrive unchanged,
    // so no shell has worked on the arguments.
    EXPECT_EQ(args[3], QStringLiteral("selected judokas"));
}

TEST_F(MdbExportProgramTest, AMisbehavingProgramGivesAReasonAndNoTable)
{
    struct Case {
        const char* name;
        QByteArray script;
        const char* reasonHas;
    };
    // Each script fails in its own way, and the reason must name it. Ending without an error is
    // not enough if nothing was written, and for a failed run the program's own error text is
    // passed on. The hang first writes a complete table, so output must not be accepted before the
    // program has ended. Its exec turns the shell into the sleep, so ending the child leaves no
    // second process behind.
    const Case cases[] = {
        {"malformed output", "printf 'a,b\\n1,\"open\\n'", "never closed"},
        {"no output", "exit 0", "no header"},
        {"oversized output", "printf 'a\\n'; head -c 5000 /dev/zero | tr '\\0' 'x'; printf '\\n'", "larger than"},
        {"a failure", "echo 'Error: Table selected judokas not found' >&2; exit 1", "not found"},
        {"a hang", "printf 'a\\n1\\n'; exec sleep 30", "took longer"},
    };
    for (const Case& c : cases) {
        TMdbExport reader;
        reader.Program = StandIn(c.script);
        // The oversized case writes about 5000 bytes against this limit; the other outputs stay
        // far below it.
        reader.OutputLimit = 1000;
        // Only the hang waits for the time-out; the others get time enough on a loaded machine to be read.
        reader.TimeoutMs = QByteArray(c.script).contains("sleep") ? 300 : 20000;
        TMdbTable table;
        QString error;
        EXPECT_FALSE(reader.ReadTable(QStringLiteral("judo.mdb"), QStringLiteral("clubs"), table, error)) << c.name;
        EXPECT_TRUE(error.contains(QLatin1String(c.reasonHas))) << c.name << ": " << error.toStdString();
        // The table stays empty even for the hang, whose output would have parsed.
        EXPECT_TRUE(table.Columns.isEmpty() && table.Rows.isEmpty()) << c.name;
    }
}

TEST_F(MdbExportProgramTest, AMissingProgramSaysWhatToInstall)
{
    TMdbExport reader;
    // A name that is not on the search path, so the result does not depend on whether the real
    // program is installed.
    reader.Program = QStringLiteral("zj-no-such-mdb-export");
    EXPECT_FALSE(reader.Available());
    TMdbTable table;
    QString error;
    EXPECT_FALSE(reader.ReadTable(QStringLiteral("judo.mdb"), QStringLiteral("Judokas"), table, error));
    // ReadTable gives this same text without the caller having to ask Available first.
    EXPECT_EQ(error, TMdbExport::MissingProgramText());
    EXPECT_TRUE(error.contains(QLatin1String("mdbtools")));
}
} // namespace
