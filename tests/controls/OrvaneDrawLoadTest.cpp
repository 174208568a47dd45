// The draw views the data module makes for a draw loaded from a tournament file: which sheets, laid
// out how, numbered how, and bound to the draw's rows.
#include "controls/OrvaneDraw.h"
#include "database/DrawSheets.h"

#include "tests/draws/DrawFileFixture.h"

namespace {

class DrawViewLoadTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        FModule.SetDrawViewFactory(OrvaneDrawMaker({}));
        Event = AddEvent(QStringLiteral("Men's Singles"));
        for (TStage* stage : *Event->FStages)
            if (stage->FStageType == stMainDraw)
                MainStage = stage;
        ASSERT_NE(MainStage, nullptr);
    }

    // A draw of the main stage, stored with its rows, loaded again as opening the file loads it and its
    // sheets asked for as showing it asks.
    TDraw* LoadedDraw(int drawType, int size, int playOff = 0, int consolation = ctNone)
    {
        TDraw* draw = FTournament.Draws->Add();
        draw->SetEvent(Event);
        draw->SetStage(MainStage);
        draw->FDrawType = uint8_t(drawType);
        draw->FDrawSize = size;
        draw->FPlayOffSize = playOff;
        draw->FConsolation = consolation;
        draw->FDrawEndSize = 1;
        draw->Save();
        FModule.CreateDraw(draw);
        if (consolation != ctNone)
            FModule.AddConsolation(draw);
        FModule.LoadDraw(draw);
        DrawSheets(*draw);
        return draw;
    }
    static TOrvaneDraw& View(const TDraw& draw, int index)
    {
        return dynamic_cast<TOrvaneDraw&>(*draw.FOrvaneDraws.at(size_t(index)));
    }
    static QString Sheets(const TDraw& draw)
    {
        QStringList sheets;
        for (size_t i = 0; i < draw.FOrvaneDraws.size(); ++i) {
            const TOrvaneDraw& v = View(draw, int(i));
            sheets
                << QStringLiteral("%1/%2%3").arg(int(v.FDrawSubType)).arg(v.FSheetID).arg(v.IsConsolation ? "c" : "");
        }
        return sheets.join(QLatin1Char(' '));
    }
    // The cell of the sheet with the tag, none when no cell has it.
    static const TOrvaneTableCell* CellWithTag(const TOrvaneDraw& v, int tag)
    {
        for (int r = 1; r < v.Rows(); ++r)
            for (const TOrvaneTableCell* cell : v.OrvaneTableRows()[r]->OrvaneTableCells)
                if (cell->Tag == tag)
                    return cell;
        return nullptr;
    }
    static const TMatch* RowOf(const TDraw& draw, int planning)
    {
        return draw.FMatches->ItemByDrawPlanning(draw.ID(), planning);
    }

    TEvent* Event = nullptr;
    TStage* MainStage = nullptr;
};

TEST_F(DrawViewLoadTest, AnEliminationOf32WithAPlayOffOf8HasItsMainSheetAndThePlateFrom5)
{
    TDraw* draw = LoadedDraw(dtElimination, 32, 8);
    ASSERT_EQ(Sheets(*draw), QString("%1/1 %2/1").arg(int(odMain)).arg(int(vdPlate5_8)));
    const TOrvaneDraw& main = View(*draw, 0);
    EXPECT_EQ(main.font().family(), "Tahoma");
    EXPECT_NE(View(*draw, 1).font().family(), "Tahoma");
    // Both are laid out, and their places are bound to the draw's rows.
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(View(*draw, i).Rows(), 0) << i;
    const TOrvaneTableCell* first = CellWithTag(main, 6001);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(RowOf(*draw, 6001), nullptr);
    EXPECT_EQ(first->Data, RowOf(*draw, 6001));
    // The cursor starts on the first line of the first round.
    EXPECT_EQ(main.Col(), main.FHomePos.x());
    EXPECT_EQ(main.Row(), main.FHomePos.y());
    EXPECT_EQ(main.GetCell(main.Col(), main.Row())->Tag, 6001);

    TDraw* small = LoadedDraw(dtElimination, 32, 4);
    EXPECT_EQ(Sheets(*small), QString("%1/1").arg(int(odMain)));
}

TEST_F(DrawViewLoadTest, TheViewsOfDraw12AreNumbered120001On)
{
    TDraw* draw = FTournament.Draws->Add();
    draw->SetID(12);
    draw->SetEvent(Event);
    draw->SetStage(MainStage);
    draw->FDrawType = dtElimination;
    draw->FDrawSize = 32;
    draw->FPlayOffSize = 32;
    FModule.LoadOrvaneDraw(draw);
    ASSERT_EQ(draw->FOrvaneDraws.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(View(*draw, i).FID, 120001 + i);
        EXPECT_EQ(View(*draw, i).FSheetID, 1);
    }
    // Made again, they are numbered the same.
    draw->FOrvaneDraws.clear();
    FModule.LoadOrvaneDraw(draw);
    EXPECT_EQ(View(*draw, 2).FID, 120003);
}

TEST_F(DrawViewLoadTest, ATriplePlateOf32HasItsPlateAndTwoSmallerPlatesOnTheConsolationSheet)
{
    TDraw* draw = LoadedDraw(dtElimination, 32, 0, ctTriplePlate);
    ASSERT_EQ(Sheets(*draw), QString("%1/1 %2/3c %3/3 %4/3")
                                 .arg(int(odMain))
                                 .arg(int(vdPlate))
                                 .arg(int(vdSpecialPlate))
                                 .arg(int(vdConsolationPlate)));
    // The plate: one bracket of 16 numbered from 100000, without extra columns.
    const TOrvaneDraw& plate = View(*draw, 1);
    int numbered = 0;
    for (int r = 1; r < plate.Rows(); ++r)
        numbered += plate.GetCell(0, r)->Items.Count();
    EXPECT_EQ(numbered, 16);
    const TOrvaneTableCell* plateFirst = CellWithTag(plate, 105001);
    ASSERT_NE(plateFirst, nullptr);
    EXPECT_EQ(plateFirst->Col(), 1);
    // The special plate of 16 and the consolation plate of 8, four rows a place.
    const TOrvaneDraw& special = View(*draw, 2);
    EXPECT_EQ(special.Rows(), 64);
    EXPECT_EQ(special.GetCell(1, 2)->Tag, 205001);
    EXPECT_EQ(special.GetCell(5, 0)->Items[0]->Text, "Winner");
    const TOrvaneDraw& consolationPlate = View(*draw, 3);
    EXPECT_EQ(consolationPlate.Rows(), 32);
    EXPECT_EQ(consolationPlate.GetCell(1, 2)->Tag, 304001);
    EXPECT_EQ(consolationPlate.GetCell(4, 16)->Tag, 301001);
    // Every place of the sheets that the skeleton has is bound to its row.
    for (int i = 1; i < 4; ++i) {
        const TOrvaneDraw& v = View(*draw, i);
        int bound = 0;
        for (int r = 1; r < v.Rows(); ++r)
            for (const TOrvaneTableCell* cell : v.OrvaneTableRows()[r]->OrvaneTableCells) {
                EXPECT_EQ(cell->Data, cell->Tag != 0 ? RowOf(*draw, cell->Tag) : nullptr) << i;
                bound += cell->Data != nullptr;
            }
        EXPECT_GT(bound, 0) << i;
    }
}

TEST_F(DrawViewLoadTest, DrawsWithoutALayoutGetOneEmptySheet)
{
    // A progressive knock-out of a size without template, and the round robins played five and six
    // times.
    for (const auto& [type, size] : {std::pair{int(dtProgressiveKnockout), 12}, std::pair{int(dtRoundRobin5Times), 4},
                                     std::pair{int(dtRoundRobin6Times), 4}}) {
        TDraw* draw = LoadedDraw(type, size);
        // A skeleton without rows loads no rows, and so no views: the draw's views are made on their own.
        draw->FOrvaneDraws.clear();
        FModule.LoadOrvaneDraw(draw);
        ASSERT_EQ(draw->FOrvaneDraws.size(), 1u) << type;
        TOrvaneDraw& v = View(*draw, 0);
        EXPECT_EQ(v.Rows(), 0) << type;
        v.resize(200, 200);
        v.show();
        v.repaint();
    }
}

} // namespace
