// The mail-merge workbooks read back: headings, the address repeated on each row of a player with more than
// five first matches, blocks of records without a match, the sport's court word, the county heading, the
// wrapped matches cell, and the command's question, proposed name and told marks.
#include "reports/lists/mailmerge/MailMergeWorkbooks.h"
#include "foundation/Progress.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"
#include "reports/lists/times/FirstMatches.h"
#include "tests/reports/lists/entries/EntryListFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <unzip.h>

namespace {

// One part of the written file as it lies in the archive.
QByteArray ZipPart(const QString& file, const char* part)
{
    // The result stays empty when the archive cannot be opened or has no such part, so a test that
    // looks for text in it fails instead of crashing.
    QByteArray data;
    unzFile zip = unzOpen64(QFile::encodeName(file).constData());
    if (!zip)
        return data;
    // Locating makes the part the current one, and opening works on the current one, so the two
    // calls must stay in this order.
    if (unzLocateFile(zip, part, 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[4096];
        int read = 0;
        // The read returns the number of bytes, 0 at the end and a negative value on an error;
        // both of the latter end the loop.
        while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, read);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}

// The width the sheet gives the 1-based column, 0 when it keeps the default.
double ColumnWidth(const QByteArray& sheetXml, int column)
{
    // The column number is put in as both min and max, so only an element for that single column
    // matches. A column inside a wider range would count as having no width of its own.
    const QRegularExpression col(QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"([0-9.]+)\"").arg(column));
    const QRegularExpressionMatch match = col.match(QString::fromUtf8(sheetXml));
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

// Adds a court with a location, players with a full address and helpers that read a written
// workbook back, so the tests compare cells and not the writer's internals.
class MailMergeWorkbooksTest : public EntryListTest {
  protected:
    void SetUp() override
    {
        EntryListTest::SetUp();
        // SetSportTerminology changes words shared by the whole program. They are copied before
        // the first change and put back in TearDown, so that no other test sees the words of this
        // one.
        SavedTerms = CourtTerms;
        SetSportTerminology(spTennis);
        Location = T->Locations->Add();
        Location->FName = QStringLiteral("Sportpark");
        Court = T->Courts->Add();
        Court->FName = QStringLiteral("7");
        Court->SetLocation(Location);
    }
    void TearDown() override
    {
        CourtTerms = SavedTerms;
        EntryListTest::TearDown();
    }
    TPlayer* AddAddressedPlayer(const QString& name)
    {
        TPlayer* p = AddPlayer(name, 1);
        p->FFirstName = QStringLiteral("Jan");
        p->FAddress = QStringLiteral("1 Main Street");
        p->FPostalCode = QStringLiteral("1234 AB");
        p->FCity = QStringLiteral("Leiden");
        p->FState = QStringLiteral("Kent");
        p->FEmail = name.toLower() + QStringLiteral("@example.org");
        return p;
    }
    // The player's first match in a new event of the name at 9:00 plus the hour, on the court.
    TMatch* Scheduled(TPlayer* player, const QString& event, int hour)
    {
        // Hour 0 is nine o'clock and hour 6 is 15:00. The number must stay at 14 or below, since 9
        // + 14 is the last hour of the day.
        TMatch* m = MatchInNewEvent(event, player, EncodeDateTime(2026, 5, 2, 9 + hour, 0, 0, 0));
        m->FCourt = Court;
        return m;
    }
    // An entry in a new event that has no draw yet.
    TEvent* EnterWithoutDraw(TPlayer* player, const QString& name)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FEventType = gtSingles;
        AddEntry(event, player);
        event->FEventStatus = esNoDraws;
        return event;
    }
    static TSheet ReadBack(const QString& file)
    {
        const TWorkbook book = ReadXlsxWorkbook(file);
        // A fatal assertion cannot be used in a function that returns a value. A wrong count is
        // therefore only recorded, and an empty sheet is returned when there is none to take.
        EXPECT_EQ(book.SheetCount(), 1);
        return book.SheetCount() ? book.Sheet(0) : TSheet(QString());
    }
    static QStringList Row(const TSheet& sheet, int row, int from, int to)
    {
        // Both ends are included, so 13 to 17 gives the five cells of one match block.
        QStringList texts;
        for (int col = from; col <= to; ++col)
            texts << sheet.Text(row, col);
        return texts;
    }
    QString File(const QString& name) const { return Dir.filePath(name); }

    ScopedPrompter Prompter;
    std::array<QString, 4> SavedTerms;
    TLocation* Location = nullptr;
    TCourt* Court = nullptr;
};

TEST_F(MailMergeWorkbooksTest, SevenFirstMatchesTakeTwoRowsThatBothCarryTheAddress)
{
    // Smith is added and chosen before Adams, so the rows can only come out by name if the export
    // sorts them.
    TPlayer* smith = AddAddressedPlayer(QStringLiteral("Smith"));
    TPlayer* adams = AddAddressedPlayer(QStringLiteral("Adams"));
    std::vector<TMatch*> matches;
    // Seven matches are two more than the five blocks of a row, which forces a second row for the
    // same player.
    for (int i = 0; i < 7; ++i)
        matches.push_back(Scheduled(smith, QStringLiteral("Event %1").arg(i + 1), i));
    const TEvent* waiting = EnterWithoutDraw(adams, QStringLiteral("Veterans"));
    TPlayerList chosen;
    chosen.Add(smith);
    chosen.Add(adams);

    Prompter->Answers = {mrNo};
    Chooser->Answers = {File(QStringLiteral("first.xlsx"))};
    ASSERT_TRUE(ExportFirstMatchWorkbook(nullptr, *T, chosen));
    ASSERT_EQ(Prompter->Messages, QStringList{QStringLiteral(
                                      "Would you like to set the player status as warned for their first matches?")});
    ASSERT_EQ(Chooser->Requests.size(), 1);
    // The date's separators cannot stand in a file name.
    EXPECT_EQ(Chooser->Requests[0].Start,
              RemoveInvalidFileNameChars(QStringLiteral("First Matches ") + DateToStr(Date())));
    EXPECT_FALSE(Chooser->Requests[0].Start.contains(QLatin1Char('/')));
    EXPECT_EQ(Chooser->Requests[0].Filter, QStringLiteral("XLSX (*.xlsx)"));
    EXPECT_FALSE(matches[0]->IsPlayerWarned(smith));

    const TSheet sheet = ReadBack(File(QStringLiteral("first.xlsx")));
    // 13 address columns, 0 to 12, and 5 blocks of 5 make 38. Block n starts at column 13 + 5 * (n
    // - 1), so the fifth starts at 33 and ends with its status at 37.
    ASSERT_EQ(sheet.ColCount(), 38);
    EXPECT_EQ(sheet.Text(0, 0), QStringLiteral("Name"));
    EXPECT_EQ(sheet.Text(0, 37), QStringLiteral("Status5"));
    EXPECT_EQ(Row(sheet, 0, 13, 17),
              (QStringList{QStringLiteral("Event1"), QStringLiteral("Time1"), QStringLiteral("Court1"),
                           QStringLiteral("Location1"), QStringLiteral("Status1")}));
    EXPECT_EQ(sheet.Text(0, 8), QStringLiteral("State"));
    for (int col = 0; col < 38; ++col)
        EXPECT_TRUE(sheet.Cell(0, col).Bold) << col;
    // One heading row, one row for Adams and two for Smith.
    ASSERT_EQ(sheet.RowCount(), 4);

    // Sorted by name: Adams's one record without a match fills only its event and status.
    EXPECT_EQ(Row(sheet, 1, 0, 11),
              (QStringList{QStringLiteral("Adams"), QStringLiteral("Jan"), QString(), QStringLiteral("1 Main Street"),
                           QString(), QString(), QStringLiteral("1234 AB"), QStringLiteral("Leiden"),
                           QStringLiteral("Kent"), QString(), QStringLiteral("adams@example.org"), QString()}));
    EXPECT_EQ(Row(sheet, 1, 13, 17),
              (QStringList{waiting->FullName(), QString(), QString(), QString(), QStringLiteral("No draw made")}));
    // Column 12 is left out of the texts compared above. It must hold a real number and not a text
    // that looks like one.
    EXPECT_EQ(sheet.Cell(1, 12).Kind, TSheetCellKind::Number);
    // The joined text is empty only when every cell of blocks 2 to 5 is.
    EXPECT_TRUE(Row(sheet, 1, 18, 37).join(QString()).isEmpty());

    // Smith: blocks 1 to 5 on the first row, 1 and 2 on the second, the address on both.
    for (int row : {2, 3}) {
        EXPECT_EQ(sheet.Text(row, 0), QStringLiteral("Smith")) << row;
        EXPECT_EQ(sheet.Text(row, 3), QStringLiteral("1 Main Street")) << row;
        EXPECT_EQ(sheet.Text(row, 10), QStringLiteral("smith@example.org")) << row;
    }
    const TMatch* first = matches[0];
    EXPECT_EQ(
        Row(sheet, 2, 13, 17),
        (QStringList{first->FDraw->FEvent->FullName(),
                     DateToShortDayText(first->FPlayTime) + QLatin1Char(' ') + TimeToDisplayText(first->FPlayTime),
                     QStringLiteral("7"), QStringLiteral("Sportpark"), QStringLiteral("Scheduled")}));
    // Column 33 opens the fifth block, the last on this row. The sixth match goes on in the first
    // block of the next row, at column 13, and the seventh in the second, at 18.
    EXPECT_EQ(sheet.Text(2, 33), matches[4]->FDraw->FEvent->FullName());
    EXPECT_EQ(sheet.Text(3, 13), matches[5]->FDraw->FEvent->FullName());
    EXPECT_EQ(sheet.Text(3, 18), matches[6]->FDraw->FEvent->FullName());
    EXPECT_TRUE(Row(sheet, 3, 23, 37).join(QString()).isEmpty());
}

TEST_F(MailMergeWorkbooksTest, YesMarksTheChosenPlayersToldEvenWhenNoFileIsChosen)
{
    TPlayer* smith = AddAddressedPlayer(QStringLiteral("Smith"));
    TPlayer* other = AddAddressedPlayer(QStringLiteral("Other"));
    TMatch* match = Scheduled(smith, QStringLiteral("Singles"), 0);
    TMatch* unchosen = Scheduled(other, QStringLiteral("Doubles"), 1);
    TPlayerList chosen;
    chosen.Add(smith);
    Prompter->Answers = {mrYes};
    // An empty name stands for a cancelled save dialog.
    Chooser->Answers = {QString()};
    EXPECT_FALSE(ExportFirstMatchWorkbook(nullptr, *T, chosen));
    // The players are marked although the export returns false: the question is settled before a
    // file is chosen, and cancelling does not undo the answer.
    EXPECT_TRUE(match->IsPlayerWarned(smith));
    EXPECT_FALSE(unchosen->IsPlayerWarned(other));
    EXPECT_EQ(smith->FirstMatches.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("First Matches.xlsx"))));
    // No workbook may be left in the folder under any name, not just the one checked above.
    EXPECT_TRUE(QDir(Dir.path()).entryList({QStringLiteral("*.xlsx")}).isEmpty());
}

TEST_F(MailMergeWorkbooksTest, TheCourtWordFollowsTheSportAndTheCountyOrganisationHeadsTheStateColumn)
{
    struct Case {
        TSport sport;
        int organisation;
        QString court;
        QString state;
    };
    // The first two cases change the court word and keep the plain state heading; the third keeps
    // the usual court word and changes the organisation, so the two effects are seen apart.
    const Case cases[] = {{spTableTennis, 0, QStringLiteral("Table"), QStringLiteral("State")},
                          {spJudo, 0, QStringLiteral("Mat"), QStringLiteral("State")},
                          {spTennis, KOrganizationLTA, QStringLiteral("Court"), QStringLiteral("County")}};
    TPlayer* smith = AddAddressedPlayer(QStringLiteral("Smith"));
    // Without records the workbook still gets its heading row, which is all this test reads from
    // it.
    TFirstMatchList none;
    TPlayerList players;
    players.Add(smith);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.court.toStdString());
        // The terms and the organisation have to be set before the workbooks are written, as the
        // headings are made from them at that moment.
        SetSportTerminology(c.sport);
        T->FOrganization = c.organisation;
        const QString first = File(QStringLiteral("first-%1.xlsx").arg(int(c.sport)));
        WriteFirstMatchWorkbook(first, *T, none);
        const TSheet headings = ReadBack(first);
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(headings.Text(0, 5 * n + 10), c.court + QString::number(n));
        EXPECT_EQ(headings.Text(0, 8), c.state);

        const QString all = File(QStringLiteral("all-%1.xlsx").arg(int(c.sport)));
        WritePlayerMatchesWorkbook(all, *T, players);
        const TSheet sheet = ReadBack(all);
        EXPECT_EQ(sheet.Text(0, 8), c.state);
        // The cells keep the player's state whatever the heading.
        EXPECT_EQ(sheet.Text(1, 8), QStringLiteral("Kent"));
    }
}

TEST_F(MailMergeWorkbooksTest, ThePlayerMatchesWorkbookListsEachPlayersMatchesInOneWrappedCell)
{
    TPlayer* smith = AddAddressedPlayer(QStringLiteral("Smith"));
    TPlayer* idle = AddAddressedPlayer(QStringLiteral("Idle"));
    TMatch* early = Scheduled(smith, QStringLiteral("Singles"), 0);
    TMatch* late = Scheduled(smith, QStringLiteral("Doubles"), 2);
    // Without a court there is no location to name, so the line of this match ends after its time.
    late->FCourt = nullptr;
    TPlayerList chosen;
    // Smith goes in before Idle, the reverse of the name order, to show that this workbook keeps
    // the order it is given.
    chosen.Add(smith);
    chosen.Add(idle);
    Chooser->Answers = {File(QStringLiteral("matches.xlsx"))};
    ASSERT_TRUE(ExportPlayerMatchesWorkbook(nullptr, *T, chosen));
    EXPECT_EQ(Chooser->Requests[0].Start,
              RemoveInvalidFileNameChars(QStringLiteral("Player Matches ") + DateToStr(Date())));

    const TSheet sheet = ReadBack(File(QStringLiteral("matches.xlsx")));
    // One row for each player below the heading, however many matches he has. A player without any
    // still gets his address, with the matches cell empty.
    ASSERT_EQ(sheet.RowCount(), 3);
    EXPECT_EQ(sheet.Text(0, 13), QStringLiteral("Matches"));
    EXPECT_TRUE(sheet.Cell(0, 13).Bold);
    // The picker's order, not the names'.
    EXPECT_EQ(sheet.Text(1, 0), QStringLiteral("Smith"));
    // Each match ends with a line feed, the last one too, so the cell always closes with an empty
    // line.
    EXPECT_EQ(sheet.Text(1, 13), early->FDraw->DrawName() + QLatin1Char(' ') + early->PlayTimeAsString() +
                                     QStringLiteral(" (Sportpark)\n") + late->FDraw->DrawName() + QLatin1Char(' ') +
                                     late->PlayTimeAsString() + QLatin1Char('\n'));
    EXPECT_EQ(sheet.Text(2, 0), QStringLiteral("Idle"));
    EXPECT_EQ(sheet.Text(2, 3), QStringLiteral("1 Main Street"));
    EXPECT_TRUE(sheet.Text(2, 13).isEmpty());

    // The matches cell wraps; every column but the first is as wide as its longest line.
    const QString file = File(QStringLiteral("matches.xlsx"));
    EXPECT_TRUE(ZipPart(file, "xl/styles.xml").contains("wrapText=\"1\""));
    const QByteArray xml = ZipPart(file, "xl/worksheets/sheet1.xml");
    // The helper returns 0 here because the first column is given no width of its own.
    EXPECT_EQ(ColumnWidth(xml, 1), 0);
    // The width follows the longest single line, not the whole text of the cell. The empty piece
    // after the last line feed has length 0 and does not count.
    int longestLine = 0;
    for (const QString& line : sheet.Text(1, 13).split(QLatin1Char('\n')))
        longestLine = std::max(longestLine, int(line.size()));
    EXPECT_NEAR(ColumnWidth(xml, 14), longestLine + 2, 1);
    // Column 11 counted from 1 is the e-mail column, index 10. The longest entry has 17
    // characters, so about 19 is expected, with 1 to spare.
    EXPECT_NEAR(ColumnWidth(xml, 11), QStringLiteral("smith@example.org").size() + 2, 1);

    // Nothing is written when the save dialog is cancelled.
    Chooser->Answers = {QString()};
    EXPECT_FALSE(ExportPlayerMatchesWorkbook(nullptr, *T, chosen));
}

TEST_F(MailMergeWorkbooksTest, AFileThatCannotBeWrittenRaisesAfterTheBusyWindowHasClosed)
{
    TPlayer* smith = AddAddressedPlayer(QStringLiteral("Smith"));
    Scheduled(smith, QStringLiteral("Singles"), 0);
    TPlayerList chosen;
    chosen.Add(smith);
    const QString nowhere = File(QStringLiteral("missing/folder/out.xlsx"));
    // The folder is missing, so writing fails. The error must reach the caller, and on its way out
    // the progress window must be gone, or it would stay on the screen.
    EXPECT_THROW(WritePlayerMatchesWorkbook(nowhere, *T, chosen), ESheetError);
    EXPECT_EQ(ProgressWindow(), nullptr);
    Prompter->Answers = {mrNo};
    // The same failure is now met through the whole command, after the question has been answered
    // and a name chosen. There too the exception passes on to the caller and is not turned into a
    // false result.
    Chooser->Answers = {nowhere};
    EXPECT_THROW(ExportFirstMatchWorkbook(nullptr, *T, chosen), ESheetError);
    EXPECT_EQ(ProgressWindow(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

} // namespace
