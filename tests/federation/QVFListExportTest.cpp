// An entry list written to a workbook and read back: the titles, the headings, a row per entry with the list
// stage's values, a second row for a doubles partner, and a sheet name the format takes whatever the event
// is called.
#include "federation/QVFListExport.h"
#include "platform/sheet/XlsxReader.h"
#include "tests/model/ModelFixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Each test builds its data in a fixed order: NewEvent makes the event and leaves its main draw in
// Stage, Entered puts an entry's chip on that Stage, and Write saves the collected Entries and
// reads the file back. Entered therefore needs a NewEvent before it. The assertions run on the
// workbook that was read, so they cover what reached the file.
class QVFListExportTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        // The second text is the column's name and the third its short caption. Where the caption
        // is empty, as for 55, the sheet's heading falls back to the name, "Family Name".
        Columns.Add(1, "No.", "No.", 'L', 20, 20);
        Columns.Add(55, "Family Name", "", 'L', 100, 100);
        Columns.Add(56, "First Name", "", 'L', 100, 100);
        Columns.Add(0, "Hotel/Phone", "", 'C', 110, 110);
        // The carriage return is part of the case: the heading is expected back from the workbook
        // with a line feed, "Chip\nNo".
        Columns.Add(201, "Chip", "Chip\rNo", 'C', 30, 30);
        for (TReportColumn* column : Columns)
            List.Add(column);
    }
    TEvent* NewEvent(const QString& name, int eventType)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FGender = gdMen;
        event->FEventType = eventType;
        Stage = T->Stages->Add();
        Stage->SetEvent(event);
        Stage->FStageType = stMainDraw;
        return event;
    }
    TPlayer* Player(const QString& name, const QString& first)
    {
        TPlayer* player = AddPlayer(name, gdMen);
        player->FFirstName = first;
        return player;
    }
    TEntry* Entered(TEvent* event, TPlayer* p1, TPlayer* p2, int chip)
    {
        TEntry* entry = AddEntry(event, p1, p2);
        // The chip belongs to the entry's record on one stage, not to the entry, so a test must
        // also set Entries.FStage if it wants the chip in the sheet.
        OnStage(entry, Stage)->FChip = chip;
        Entries.Add(entry);
        return entry;
    }
    TWorkbook Write()
    {
        const QString file = Dir.filePath("list.xlsx");
        WriteEntryWorkbook(file, "Seniors Open", List, Entries);
        return ReadXlsxWorkbook(file);
    }

    QTemporaryDir Dir;
    TReportColumns Columns{nullptr};
    TReportColumnList List;
    TEntryList Entries;
    TStage* Stage = nullptr;
};

} // namespace

TEST_F(QVFListExportTest, SinglesOneRowPerEntryUnderTheTitles)
{
    TEvent* event = NewEvent("Men's Singles", gtSingles);
    Entered(event, Player("Ames", "Al"), nullptr, 2);
    Entered(event, Player("Baker", "Bo"), nullptr, 1);
    // Chips 2 and 1 were entered in that order, so the rows checked below also show that the sheet
    // follows the list's order and does not sort by chip.
    Entries.FStage = Stage;
    const TWorkbook book = Write();
    // This has to be an ASSERT, because the next line dereferences the result of FindSheet.
    ASSERT_EQ(book.SheetNames(), QStringList{"Men's Singles"});
    const ::TSheet& sheet = *book.FindSheet("Men's Singles");
    EXPECT_EQ(sheet.Text(0, 0), "Seniors Open");
    EXPECT_TRUE(sheet.Cell(0, 0).Bold);
    EXPECT_EQ(sheet.Text(1, 0), "Men's Singles");
    EXPECT_TRUE(sheet.Cell(1, 0).Bold);
    EXPECT_EQ((QStringList{sheet.Text(2, 0), sheet.Text(2, 1), sheet.Text(2, 3), sheet.Text(2, 4)}),
              (QStringList{"No.", "Family Name", "Hotel/Phone", "Chip\nNo"}));
    EXPECT_TRUE(sheet.Cell(2, 1).Bold);
    // The number and the made columns stay empty; the chip is the list stage's.
    EXPECT_EQ((QStringList{sheet.Text(3, 0), sheet.Text(3, 1), sheet.Text(3, 2), sheet.Text(3, 3), sheet.Text(3, 4)}),
              (QStringList{"", "Ames", "Al", "", "2"}));
    EXPECT_EQ(sheet.Text(4, 1), "Baker");
    EXPECT_EQ(sheet.Text(4, 4), "1");
    // Rows count from 0: two titles, the headings in row 2 and the entries in rows 3 and 4, so row
    // 5 must be empty.
    EXPECT_EQ(sheet.Text(5, 1), "");
}

TEST_F(QVFListExportTest, DoublesWriteTwoRowsPerEntryWithTheStageOnTheFirstOnly)
{
    TEvent* event = NewEvent("Men's Doubles", gtDoubles);
    Entered(event, Player("Ames", "Al"), Player("Baker", "Bo"), 1);
    Entered(event, Player("Clark", "Cy"), Player("Dunn", "Di"), 2);
    Entries.FStage = Stage;
    const TWorkbook book = Write();
    const ::TSheet& sheet = *book.FindSheet("Men's Doubles");
    QStringList rows;
    // Two entries with two players fill rows 3 to 6. Row 7 is read as well, and its "//" shows
    // that nothing follows the last partner.
    for (int r = 3; r <= 7; ++r)
        rows << sheet.Text(r, 1) + "/" + sheet.Text(r, 2) + "/" + sheet.Text(r, 4);
    EXPECT_EQ(rows, (QStringList{"Ames/Al/1", "Baker/Bo/", "Clark/Cy/2", "Dunn/Di/", "//"}));
}

// A name the workbook format refuses as a sheet name (too long, holding []:*?/\) no longer fails the export.
TEST_F(QVFListExportTest, AnEventNameTheFormatRefusesStillGivesASheet)
{
    TEvent* event = NewEvent("Men's Doubles [A]/B for the long sheet name", gtDoubles);
    Entered(event, Player("Ames", "Al"), Player("Baker", "Bo"), 1);
    const TWorkbook book = Write();
    // The brackets and the slash are dropped, not replaced, so "[A]/B" becomes "AB". What remains
    // is cut to 30 characters, which leaves the blank after "long" at the end. The title in row 1
    // keeps the full name.
    ASSERT_EQ(book.SheetNames(), QStringList{"Men's Doubles AB for the long "});
    const ::TSheet& sheet = *book.FindSheet("Men's Doubles AB for the long ");
    EXPECT_EQ(sheet.Text(1, 0), "Men's Doubles [A]/B for the long sheet name");
    EXPECT_EQ(sheet.Text(3, 1), "Ames");
}
