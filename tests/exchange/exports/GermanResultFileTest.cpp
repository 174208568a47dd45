// The German tennis result file: its bytes, records, round codes, result codes and set fields.
#include "exchange/exports/GermanResultFile.h"
#include "platform/system/Services.h"
#include "tests/exchange/exports/ResultExportFixture.h"

#include <QFile>

namespace {

// Tests either write the whole file and split it into records and fields, or call the functions
// for single records directly. A singles match record has 40 fields: 5 for the match, 7 for the
// winner from index 5, 7 for the loser from index 12, the result code at 19 and five sets of 4
// fields from index 20.
class GermanResultFileTest : public ResultExportTest {
  protected:
    void SetUp() override
    {
        // The order matters: the base prepares the model, BuildGraph creates the players and
        // matches, and only then can they be named and numbered.
        ResultExportTest::SetUp();
        BuildGraph();
        NamePlayers();
        Event->FGender = gdMen;
        // RecordOf builds its search number from the round number, so these values keep the
        // semi-finals (101, 102) apart from the final (201).
        Semi1->FRoundNr = 1;
        Semi2->FRoundNr = 1;
        Final->FRoundNr = 2;
    }
    QByteArray Written()
    {
        // Every call exports again, so a test can change the model and call once more to see the
        // effect.
        ExportTennisGermanyResultFile(Path("results.csv"));
        QFile file(Path("results.csv"));
        // An ASSERT would not compile here, because GoogleTest's fatal checks need a function that
        // returns void.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // The lines of the file (as Windows-1252 text), each of which must end with CR LF.
    QStringList Lines()
    {
        const QByteArray bytes = Written();
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = FromWindows1252(bytes).split(QStringLiteral("\r\n"));
        // Splitting after the final CR LF leaves one empty string at the end, which is not a
        // record.
        lines.removeLast();
        return lines;
    }
    // A plain split that knows nothing of quotes: a quoted field containing a semicolon would come
    // out as two.
    static QStringList Fields(const QString& line) { return line.split(QLatin1Char(';')); }
    // The match record of the match (by its match number field).
    static QString RecordOf(const QStringList& lines, const TMatch* m)
    {
        // The round times 100 plus the position in the round: round 1 with planning 2001 gives 100
        // + 1 = 101.
        const QString number = QString::number(m->FRoundNr * 100 + m->FPlanning % 1000);
        for (const QString& line : lines)
            if (line.startsWith(QLatin1String("E;")) && Fields(line).value(3) == number)
                return line;
        // An empty record still splits into one field, so a missing match shows up as a wrong
        // field count. Check the size before indexing.
        return {};
    }
};

TEST_F(GermanResultFileTest, HeaderTournamentAndCompetitionRecords)
{
    Event->FMaxAge = 14;
    Event->FGender = gdBoys;
    const QByteArray bytes = Written();
    EXPECT_TRUE(bytes.startsWith("D;000;TZJ;20101;;100\r\n")) << bytes.left(40).constData();
    const QStringList lines = FromWindows1252(bytes).split(QStringLiteral("\r\n"));
    // Tournament days 1 and 2 May 2026; no file open, so the settings are empty.
    EXPECT_EQ(lines[1],
              QStringLiteral("T;%1;;;01.05.2026;02.05.2026").arg(DateTimeToQDate(Date()).toString("dd.MM.yyyy")));
    // A maximum age of 14 with boys gives age class J and code M14. The H marks the main part,
    // where the consolation part has C.
    EXPECT_EQ(lines[2], "K;T;1;J;M14;E;H;KO;4");
    EXPECT_EQ(Fields(lines[3]).size(), 40);
}

TEST_F(GermanResultFileTest, CompetitionCodesAndTheConsolationPart)
{
    // The code joins a D for doubles, the gender letter and the age, while mixed has only X. A
    // minimum age of 45 gives class S and X45, but 29 still gives class A and 00. Without a gender
    // both the number and the letter are missing.
    const struct {
        int EventType, Gender, MinAge, MaxAge;
        const char* Fields; // gender, age class, code, discipline
    } cases[] = {{gtSingles, gdMen, 0, 0, "1;A;M00;E"},
                 {gtDoubles, gdWomen, 0, 0, "2;A;DW00;D"},
                 {gtDoubles, gdMixed, 45, 0, "3;S;X45;X"},
                 {gtSingles, gdGirls, 0, 18, "2;J;W18;E"},
                 {gtSingles, gdAnyGender, 29, 0, ";A;00;E"}};
    for (const auto& c : cases) {
        Event->FEventType = c.EventType;
        Event->FGender = c.Gender;
        Event->FMinAge = c.MinAge;
        Event->FMaxAge = c.MaxAge;
        QStringList lines;
        AddResultFileCompetition(lines, Draw, false);
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(Fields(lines[0]).mid(2, 4).join(';'), c.Fields) << c.Fields;
    }
    Draw->FDrawSize = 9;
    QStringList lines;
    // The last argument asks for the consolation part. With a draw size of 9 its size field is
    // expected to be 4.
    AddResultFileCompetition(lines, Draw, true);
    EXPECT_EQ(Fields(lines[0]).mid(6), QStringList({"C", "KO", "4"}));
    EXPECT_EQ(lines.size(), 1) << "no consolation rows";
}

TEST_F(GermanResultFileTest, RoundCodes)
{
    // The thousands of the planning number give the round counted back from the final, the rest
    // the position in it. 3004 is within the four quarter-finals and gives VF; 3006 lies beyond
    // them and gives VF5. The leading digits of 102001 do not count, so it is read like 2001 and
    // gives HF.
    const struct {
        int DrawType, Planning;
        const char* Code;
    } cases[] = {{dtElimination, 1001, "FIN"},  {dtElimination, 2001, "HF"}, {dtElimination, 2002, "HF"},
                 {dtMonrad, 2003, "HF3"},       {dtElimination, 3004, "VF"}, {dtElimination, 3006, "VF5"},
                 {dtElimination, 4001, "8F"},   {dtElimination, 1003, "KF"}, {dtElimination, 91001, "KF"},
                 {dtElimination, 102001, "HF"}, {dtRoundRobin, 1002, ""},    {dtCompass, 2001, "Named"}};
    TMatch* m = NewRow(0);
    // The name is set for all cases but expected only for the compass draw, which shows that the
    // other types ignore it.
    m->FRoundName = "Named";
    for (const auto& c : cases) {
        Draw->FDrawType = c.DrawType;
        m->FPlanning = c.Planning;
        EXPECT_EQ(ResultFileRoundCode(m), c.Code) << c.Planning;
    }
}

TEST_F(GermanResultFileTest, SetFieldsFromTheWinnersSideWithTiebreaks)
{
    Decide(Semi1, wnSide2);
    SetSets(Semi1, {{4, 6}, {7, 6}, {6, 7}});
    // Index 3 of a set holds only the tie-break points of the side that lost it; the winner's
    // points have to be worked out.
    Semi1->FScores.Set(2, 3, 5); // side 2 lost the second set's tie-break at 5
    Semi1->FScores.Set(3, 3, 8); // side 1 lost the third set's at 8
    P1->FName = "Müller";
    const QStringList lines = Lines();
    const QStringList fields = Fields(RecordOf(lines, Semi1));
    ASSERT_EQ(fields.size(), 40);
    EXPECT_EQ(fields.mid(0, 5), QStringList({"E", "1", "HF", "101", ""}));
    // The winner (side 2, Baker) first, then the loser.
    EXPECT_EQ(fields.mid(5, 7), QStringList({"102", "", "", "", "Baker", "Bea", "30.12.1899"}));
    // The loser's block starts at index 12 and the last name is its fifth field, hence 16.
    EXPECT_EQ(fields[16], "Müller");
    EXPECT_EQ(fields[19], "3S");
    EXPECT_EQ(fields.mid(20, 4).join(';'), "6;4;;");
    // Turned to the winner's side, 7:6 becomes 6;7. The loser of the tie-break had 5, so the other
    // side gets 7.
    EXPECT_EQ(fields.mid(24, 4).join(';'), "6;7;5;7");
    // A tie-break lost at 8 must have been won by two points, so the winner's figure is 10, not 7.
    EXPECT_EQ(fields.mid(28, 4).join(';'), "7;6;10;8");
    // Sets four and five were not played, but their 8 fields stay in the record as blanks.
    EXPECT_EQ(fields.mid(32), QStringList(8, QString()));
    // "ü" is one byte in the ANSI code page.
    EXPECT_TRUE(Written().contains(QByteArray("M\xFCller", 6)));
}

TEST_F(GermanResultFileTest, WalkoverRetirementUndecidedAndDoubles)
{
    Decide(Semi1, wnSide1, ssWalkover);
    // The walkover gets a set on purpose: the record must leave it out, as the 20 blank set fields
    // below check.
    SetSets(Semi1, {{6, 0}});
    Decide(Semi2, wnSide2, ssRetired);
    SetSets(Semi2, {{3, 6}, {1, 0}});
    P2->SetDateOfBirth(EncodeDate(1990, 3, 4));
    QStringList lines = Lines();
    const QStringList walkover = Fields(RecordOf(lines, Semi1));
    EXPECT_EQ(walkover[19], "NB");
    EXPECT_EQ(walkover.mid(20), QStringList(20, QString()));
    // P2 lost the walkover, so the birth date is in the last field of the loser's block.
    EXPECT_EQ(walkover[18], "04.03.1990");
    const QStringList retired = Fields(RecordOf(lines, Semi2));
    EXPECT_EQ(retired[19], "AV");
    // The unfinished set is written as it stood: 1:0 for side 1 becomes 0;1 seen from side 2,
    // which won by the retirement.
    EXPECT_EQ(retired.mid(20, 8).join(';'), "6;3;;;0;1;;");
    const QStringList undecided = Fields(RecordOf(lines, Final));
    // Both player blocks and the result code, 7 + 7 + 1 = 15 fields, stay blank without a winner
    // to put first.
    EXPECT_EQ(undecided.mid(5, 15), QStringList(15, QString()));

    Event->FEventType = gtDoubles;
    lines = Lines();
    // Each side's partner adds a block of 7 fields: 40 + 2 * 7 = 54.
    EXPECT_EQ(Fields(RecordOf(lines, Semi1)).size(), 54);
}

TEST_F(GermanResultFileTest, FieldsWithBlanksOrQuotesAreQuoted)
{
    // A quote inside a field is doubled and the whole field is put in quotes. A blank, semicolon
    // or tab also calls for quotes, while an empty field stays bare.
    EXPECT_EQ(ResultFileRecord({"a b", "x;y", "say \"hi\"", "", "tab\there", "plain"}),
              "\"a b\";\"x;y\";\"say \"\"hi\"\"\";;\"tab\there\";plain");
}

TEST_F(GermanResultFileTest, WithoutDaysTheTournamentRecordHasFourFields)
{
    // Deleting moves the remaining days down, so index 0 is taken until the list is empty.
    while (T->TournamentDays->Count() > 0)
        T->TournamentDays->Delete(0);
    QStringList lines;
    AddResultFileTournament(lines);
    EXPECT_EQ(Fields(lines[0]).size(), 4);
}

TEST_F(GermanResultFileTest, AFileThatCannotBeWrittenIsAnError)
{
    // The expected type is the general Exception, as this is a text file and not a workbook with
    // its ESheetError.
    EXPECT_THROW(ExportTennisGermanyResultFile(Path("missing/results.csv")), Exception);
}

} // namespace
