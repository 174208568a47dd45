// A lottery saved into a real tournament file: the rows it wrote in its one transaction read back with
// the same entries after the file is opened again.
#include "draws/DrawMakerEngine.h"
#include "platform/system/Services.h"
#include "tests/draws/DrawFileFixture.h"
#include "tests/support/DrawRows.h"

#include <map>

TEST_F(DrawFileTest, TheSavedLotteryReadsBackFromTheTournamentFile)
{
    TTournament& tournament = FTournament;
    TClub* club = tournament.Clubs->Add();
    club->FName = QStringLiteral("Lawn Club");
    club->Save();
    TEvent* event = tournament.Events->Add();
    event->FName = QStringLiteral("Men's Singles");
    event->FEventType = gtSingles;
    event->Save();
    TStage* stage = tournament.Stages->Add();
    stage->FName = QStringLiteral("Main Draw");
    stage->FStageType = stMainDraw;
    stage->FDisplayOrder = 1;
    stage->SetEvent(event);
    stage->Save();
    TDraw* draw =
        MakeDrawOfRows(&tournament, dtElimination, 8, Generate([](TDrawGenerator& g) { g.MakeElimination(8); }));
    draw->FID = -1;
    draw->FName = QStringLiteral("Main");
    draw->SetEvent(event);
    draw->SetStage(stage);
    draw->Save();
    // Twice: the first pass gives every row its id, the second writes the links between the rows.
    for (int pass = 0; pass < 2; ++pass)
        for (TMatch* row : *draw->FMatches) {
            row->FStoreDrawInfo = true;
            row->Save();
        }
    for (int i = 0; i < 7; ++i) {
        TPlayer* player = tournament.Players->Add();
        player->FName = QStringLiteral("Player %1").arg(i + 1);
        player->SetClub(i < 3 ? club : nullptr);
        player->Save();
        TEntry* entry = tournament.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        entry->Save();
        TStageEntry* stageEntry = tournament.StageEntries->Add();
        stageEntry->SetEntry(entry);
        stageEntry->SetStage(stage);
        stageEntry->FSeed1 = i == 0 ? 1 : 0;
        stageEntry->Save();
    }

    ScopedRandomSeed seed(17);
    TDrawMaker maker;
    maker.Stage = stage;
    maker.SeparationType = 1;
    maker.SeparationOptimization = 2;
    maker.Execute();
    EXPECT_EQ(maker.BestNumErrors, 0);
    maker.SaveLottery();

    std::map<int, QString> saved;
    for (const TMatch* row : *draw->FMatches)
        saved[row->FPlanning] = row->FEntry ? row->FEntry->FPlayer1->FName : QString();
    EXPECT_EQ(saved[4001], QStringLiteral("Player 1")); // seed 1 on line 1
    EXPECT_EQ(saved[4002], QString());                  // the one bye beside it
    EXPECT_EQ(saved[3001], QStringLiteral("Player 1")); // and carried on

    Reopen();
    const TDraw* loaded = tournament.Draws->Count() == 1 ? tournament.Draws->GetItem(0) : nullptr;
    ASSERT_TRUE(loaded);
    std::map<int, QString> readBack;
    for (const TMatch* row : *loaded->FMatches)
        readBack[row->FPlanning] = row->FEntry ? row->FEntry->FPlayer1->FName : QString();
    EXPECT_EQ(readBack, saved);
}
