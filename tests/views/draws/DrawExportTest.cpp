// Export To Excel of the draws: a sheet per event and stage holding draws, read back; sheet titles that
// are equal in their first 30 characters; the draw-name rows; and a cancelled chooser.
#include "tests/views/DrawsViewFixture.h"

#include "platform/sheet/XlsxReader.h"
#include "platform/sheet/XlsxWriter.h"
#include "platform/ui/FileChooser.h"
#include "tests/support/ScriptedFileChooser.h"
#include "views/draws/DrawExport.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class DrawExportTest : public DrawsViewTest {
  protected:
    void SetUp() override
    {
        DrawsViewTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        Info = T->TournamentInformations->Add();
        Info->FTournamentName = QStringLiteral("City Open");
        T->TournamentInformation = Info;
        T->FWebsite = QStringLiteral("www.example.org");
        Chooser = std::make_shared<ScriptedFileChooser>();
        Saved = SetFileChooser(Chooser);
    }
    void TearDown() override
    {
        SetFileChooser(Saved);
        DrawsViewTest::TearDown();
    }
    TStage* AddStage(TEvent* event, const QString& name, int stageType)
    {
        TStage* stage = T->Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stageType;
        stage->FName = name;
        return stage;
    }
    QString File(const QString& name) const { return Dir.filePath(name); }
    static QStringList ColumnA(const TSheet& sheet)
    {
        QStringList texts;
        for (int r = 0; r < sheet.RowCount(); ++r)
            texts << sheet.Text(r, 0);
        return texts;
    }

    QTemporaryDir Dir;
    TTournamentInformation* Info = nullptr;
    std::shared_ptr<ScriptedFileChooser> Chooser;
    std::shared_ptr<IFileChooser> Saved;
};

TEST_F(DrawExportTest, TwoEventsWithTwoStagesGiveFourSheets)
{
    for (const char* name : {"Men's Singles", "Women's Singles"}) {
        TEvent* event = AddEvent(QLatin1String(name));
        MainStage(event)->FName = QStringLiteral("Main Draw");
        TDraw* main = AddDraw(event, "Main");
        (void)main;
        TStage* qualifying = AddStage(event, QStringLiteral("Qualifying"), stQualifying);
        TDraw* q1 = AddDraw(event, "Q1");
        TDraw* q2 = AddDraw(event, "Q2");
        q1->SetStage(qualifying);
        q2->SetStage(qualifying);
    }
    AddEvent("Empty event"); // a stage without draws gets no sheet
    Chooser->Answers = {File("draws")};
    ScopedPrompter prompts;
    ASSERT_TRUE(ExportDrawsToExcel(nullptr));
    ASSERT_EQ(Chooser->Requests.size(), 1);
    EXPECT_EQ(Chooser->Requests[0].Start, "Draws City Open");
    EXPECT_EQ(prompts->Messages, QStringList({"Do you want to show the scheduled matches?"}));

    const TWorkbook book = ReadXlsxWorkbook(File("draws.xlsx"));
    // Sheet names drop what a file name cannot hold, the apostrophe too; the title rows keep it.
    EXPECT_EQ(book.SheetNames(), QStringList({"Mens Singles-Main Draw", "Mens Singles-Qualifying",
                                              "Womens Singles-Main Draw", "Womens Singles-Qualifying"}));
    const TSheet& one = book.Sheet(0);
    EXPECT_EQ(one.Text(0, 0), "City Open");
    EXPECT_TRUE(one.Cell(0, 0).Bold);
    EXPECT_EQ(one.Text(1, 0), "Men's Singles-Main Draw");
    EXPECT_TRUE(one.Text(2, 0).endsWith(" - www.example.org")) << one.Text(2, 0).toStdString();
    // One draw with one view: its table starts at once, no draw-name row.
    const TDraw* main = (*T->Events)[0]->FDraws->Get(0);
    EXPECT_NE(one.Text(3, 0), ViewOf(main)->DrawName());
    EXPECT_FALSE(ColumnA(one).contains(ViewOf(main)->DrawName()));
    // Each visible cell of the view's table is the next column of its row, as the view fills it.
    TOrvaneDraw* view = ViewOf(main);
    view->Exporting = true;
    int compared = 0;
    for (int r = 0; r < view->OrvaneTableRows().Count(); ++r) {
        int col = 0;
        for (TOrvaneTableCell* cell : view->OrvaneTableRows()[r]->OrvaneTableCells) {
            if (!cell->Visible)
                continue;
            view->FillCellInformation(cell);
            QStringList items;
            for (const TOrvaneTableCellItem* item : cell->Items)
                if (!item->Text.isEmpty())
                    items << QString(item->Text).replace("\r\n", "\n");
            if (!items.isEmpty()) {
                EXPECT_EQ(one.Text(3 + r, col).simplified(), items.join(' ').simplified()) << r << "," << col;
                ++compared;
            }
            ++col;
        }
    }
    view->Exporting = false;
    EXPECT_GT(compared, 8);
    // Two draws: each view gets its name row.
    const QStringList two = ColumnA(book.Sheet(1));
    TStage* qualifying = (*(*T->Events)[0]->FStages)[1];
    EXPECT_TRUE(two.contains(ViewOf(qualifying->FDrawList->Get(0))->DrawName()));
    EXPECT_TRUE(two.contains(ViewOf(qualifying->FDrawList->Get(1))->DrawName()));
    // The views are back to their screen state.
    EXPECT_FALSE(ViewOf(main)->Exporting);
    EXPECT_TRUE(ViewOf(main)->FPrintScheduledMatches);
}

TEST_F(DrawExportTest, TitlesEqualInTheirFirst30CharactersBothExport)
{
    TEvent* event = AddEvent("Mixed Doubles Under 17 Years [A]");
    MainStage(event)->FName = QStringLiteral("Main Draw");
    AddDraw(event, "Main");
    TStage* second = AddStage(event, QStringLiteral("Main Draw 2"), stMainDraw);
    AddDraw(event, "Other")->SetStage(second);
    Chooser->Answers = {File("long.xlsx")};
    ScopedPrompter prompts;
    prompts->Answers = {mrNo};
    ASSERT_TRUE(ExportDrawsToExcel(nullptr));
    const TWorkbook book = ReadXlsxWorkbook(File("long.xlsx"));
    ASSERT_EQ(book.SheetCount(), 2);
    EXPECT_EQ(book.Sheet(0).Name(), "Mixed Doubles Under 17 Years A");
    EXPECT_EQ(book.Sheet(1).Name(), "Mixed Doubles Under 17 Yea (2)");
    // The title row keeps the full title.
    EXPECT_EQ(book.Sheet(1).Text(1, 0), "Mixed Doubles Under 17 Years [A]-Main Draw 2");
}

TEST_F(DrawExportTest, ACancelledChooserWritesNothingAndAsksNothing)
{
    AddDraw(AddEvent("Singles"), "Main");
    ScopedPrompter prompts;
    EXPECT_FALSE(ExportDrawsToExcel(nullptr));
    EXPECT_TRUE(prompts->Messages.isEmpty());
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
