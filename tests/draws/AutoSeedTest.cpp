// Automatic seeding without a window: the seed numbers of elimination draws and round-robin groups, the
// entries without a value, and what a seeding press writes.
#include "draws/AutoSeed.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "tests/draws/DrawFileFixture.h"

namespace {

// Writes a seed as the expected lists show it: no text when Seed1 is 0, "5" when Seed2 is 0,
// otherwise both ends of the block, as in "5/8".
QString SeedText(const TSeedNumbers& seed)
{
    if (seed.Seed1 == 0)
        return QString();
    return seed.Seed2 ? QStringLiteral("%1/%2").arg(seed.Seed1).arg(seed.Seed2) : QString::number(seed.Seed1);
}

TEST(SeedNumbersTest, EliminationBlocksAndRoundRobinGroups)
{
    QStringList blocks;
    for (int n = 1; n <= 9; ++n)
        blocks << SeedText(EliminationSeed(n, SeedTypeBlocks));
    // After seeds 1 and 2 each block ends at a power of two and starts one above the previous one:
    // 9 opens 9/16, and 300 lies between 256 and 512, hence "257/512".
    EXPECT_EQ(blocks, (QStringList{"1", "2", "3/4", "3/4", "5/8", "5/8", "5/8", "5/8", "9/16"}));
    EXPECT_EQ(SeedText(EliminationSeed(300, SeedTypeBlocks)), "257/512");
    EXPECT_EQ(SeedText(EliminationSeed(6, SeedTypeSingle)), "6");

    QStringList six;
    for (int n = 1; n <= 6; ++n)
        six << SeedText(RoundRobinSeed(n, 4, 6, SeedTypeBlocks));
    // With four groups the first four seeds stand alone. The next block would be 5 to 8 but ends
    // at the number of seeds, here 6.
    EXPECT_EQ(six, (QStringList{"1", "2", "3", "4", "5/6", "5/6"}));
    // A block cut down to one seed still has both numbers, so it reads "5/5" and not "5".
    EXPECT_EQ(SeedText(RoundRobinSeed(5, 4, 5, SeedTypeBlocks)), "5/5");
    EXPECT_EQ(SeedText(RoundRobinSeed(9, 4, 12, SeedTypeBlocks)), "9/12");
    EXPECT_EQ(SeedText(RoundRobinSeed(5, 4, 6, SeedTypeSingle)), "5");
}

class AutoSeedTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        Event = AddEvent(QStringLiteral("Singles"));
        Main = Event->FStages->ItemByStageType(stMainDraw);
    }

    // Entries ranked 1, 2, ... in the order added (0: unranked).
    std::vector<TStageEntry*> AddRanked(const std::vector<int>& rankings)
    {
        // The row at index i has rankings[i] until SortSeedOrder rearranges the vector; from then
        // on the index is the place in the seeding order.
        std::vector<TStageEntry*> rows;
        for (size_t i = 0; i < rankings.size(); ++i) {
            TStageEntry* row = AddStageEntry(Main, QStringLiteral("Player %1").arg(i + 1, 2, 10, QLatin1Char('0')));
            row->FEntry->FPlayer1->FRanking1 = rankings[i];
            rows.push_back(row);
        }
        return rows;
    }

    // Lists the seed texts in the present order of the rows, so what a test expects depends on the
    // last sort.
    static QStringList Seeds(const std::vector<TStageEntry*>& rows)
    {
        QStringList seeds;
        for (const TStageEntry* row : rows)
            seeds << row->Seed();
        return seeds;
    }

    ScopedEdition FEdition{0};
    ScopedRandomSeed FSeed{3};
    TEvent* Event = nullptr;
    TStage* Main = nullptr;
};

TEST_F(AutoSeedTest, SeedingSinglyThenInBlocksRenumbersTheLowerSeeds)
{
    // The rankings are deliberately out of order, so the front and back checks show that the
    // vector itself was sorted.
    std::vector<TStageEntry*> rows = AddRanked({5, 1, 3, 2, 8, 4, 7, 6, 9, 10});
    SortSeedOrder(rows, smRanking);
    EXPECT_EQ(rows.front()->FEntry->FPlayer1->FRanking1, 1);
    EXPECT_EQ(rows.back()->FEntry->FPlayer1->FRanking1, 10);
    SeedElimination(rows, 8, SeedTypeSingle, false, smRanking);
    EXPECT_EQ(Seeds(rows), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "", ""}));
    SeedElimination(rows, 8, SeedTypeBlocks, false, smRanking);
    EXPECT_EQ(Seeds(rows), (QStringList{"1", "2", "3/4", "3/4", "5/8", "5/8", "5/8", "5/8", "", ""}));
    // Going down to six seeds clears the seventh and eighth row. The block keeps its full name,
    // 5/8, unlike a round-robin block, which would end at 6.
    SeedElimination(rows, 6, SeedTypeBlocks, false, smRanking);
    EXPECT_EQ(Seeds(rows), (QStringList{"1", "2", "3/4", "3/4", "5/8", "5/8", "", "", "", ""}));
    SeedElimination(rows, 0, SeedTypeBlocks, false, smRanking);
    // The joined text is empty only when each single seed is.
    EXPECT_EQ(Seeds(rows).join(QString()), QString());
}

TEST_F(AutoSeedTest, WithBlanksLeftOutOnlyRankedEntriesAreSeeded)
{
    std::vector<TStageEntry*> rows = AddRanked({0, 7, 0, 3, 0});
    // An old seed on an unranked entry. It must disappear although the entry gets no new one.
    rows[0]->FSeed1 = 9;
    SortSeedOrder(rows, smRanking);
    SeedElimination(rows, 4, SeedTypeSingle, true, smRanking);
    // Four seeds are asked for, but only rankings 3 and 7 exist, so two are given.
    EXPECT_EQ(Seeds(rows), (QStringList{"1", "2", "", "", ""}));
    EXPECT_EQ(rows[0]->FEntry->FPlayer1->FRanking1, 3);
    // Round robin groups leave them out as well.
    SeedRoundRobin(rows, 4, 2, SeedTypeBlocks, true, smRanking);
    EXPECT_EQ(Seeds(rows), (QStringList{"1", "2", "", "", ""}));
    SeedRoundRobin(rows, 4, 2, SeedTypeBlocks, false, smRanking);
    // With blanks allowed, two unranked entries fill up the four seeds. With two groups, seeds 1
    // and 2 stand alone and the next two share 3/4; the fifth row is beyond the number asked for.
    EXPECT_EQ(Seeds(rows), (QStringList{"1", "2", "3/4", "3/4", ""}));
}

TEST_F(AutoSeedTest, ADoublesEntryWithoutAPartnerIsNotListedAndKeepsItsSeed)
{
    Event->FEventType = gtDoubles;
    TStageEntry* alone = AddStageEntry(Main, QStringLiteral("Alone"));
    alone->FSeed1 = 3;
    TStageEntry* pair = AddStageEntry(Main, QStringLiteral("Pair"));
    TPlayer* partner = FTournament.Players->Add();
    partner->FName = QStringLiteral("Partner");
    pair->FEntry->SetPlayer2(partner);
    const std::vector<TStageEntry*> rows = SeedableStageEntries(Main);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], pair);
    // Zero seeds clears the rows it is given. The entry without a partner is not among them, so
    // its seed 3 stays.
    SeedElimination(rows, 0, SeedTypeSingle, false, smRanking);
    EXPECT_EQ(alone->Seed(), "3");
}

TEST_F(AutoSeedTest, TheSeedsReachTheFile)
{
    std::vector<TStageEntry*> rows = AddRanked({2, 1});
    SortSeedOrder(rows, smRanking);
    SeedElimination(rows, 2, SeedTypeSingle, false, smRanking);
    // After sorting, rows[1] is the entry ranked 2. Its ID is taken before Reopen empties the
    // model. No save is called here, so the seeding itself has to write the seed.
    const int id = rows[1]->ID();
    Reopen();
    EXPECT_EQ(FTournament.StageEntries->ItemByID(id)->Seed(), "2");
}

} // namespace
