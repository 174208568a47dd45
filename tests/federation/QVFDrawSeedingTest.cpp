// The federation seeding of a stage before its lottery: the seed counts of the editions' regulations, the
// numbering with its tie-break runs, and the referee's seed change and its refusals.
#include "federation/QVFDrawSeeding.h"
#include "platform/system/Edition.h"
#include "tests/draws/DrawFileFixture.h"

#include <vector>

namespace {

class QVFDrawSeedingTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        Event = AddEvent(QStringLiteral("Men's Singles"));
        Event->FGender = gdMen;
        Main = Event->FStages->ItemByStageType(stMainDraw);
    }

    TDraw* AddDraw(TStage* stage, TDrawType type, int size)
    {
        TDraw* draw = FTournament.Draws->Add();
        draw->FName = QStringLiteral("Draw");
        draw->FDrawType = type;
        draw->FDrawSize = size;
        draw->SetEvent(stage->FEvent);
        draw->SetStage(stage);
        return draw;
    }

    TStage* AddStage(int stageType)
    {
        TStage* stage = FTournament.Stages->Add();
        stage->FStageType = stageType;
        stage->FName = QStringLiteral("Stage %1").arg(stageType);
        stage->SetEvent(Event);
        return stage;
    }

    void Enter(TStage* stage, int count)
    {
        for (int i = 0; i < count; ++i)
            AddStageEntry(stage, QStringLiteral("Player %1").arg(stage->FStageEntryList->Count() + 1));
    }

    // Senior seed points of the event's category for the entry's player.
    void GivePoints(TStageEntry* stageEntry, double points)
    {
        TRankingEntry* ranking = FTournament.RankingEntries->Add();
        ranking->SetRankingCategory(Seniors45);
        ranking->SetPlayer(stageEntry->FEntry->FPlayer1);
        ranking->FPoints = points;
    }

    void UseSeniorPoints()
    {
        FTournament.FUseSeniorRanking = true;
        Event->FMinAge = 45;
        Seniors45 = FTournament.RankingCategories->Add();
        Seniors45->FGender = gdMen;
        Seniors45->FGameType = gtSingles;
        Seniors45->FMinAge = 45;
    }

    TEvent* Event = nullptr;
    TStage* Main = nullptr;
    TRankingCategory* Seniors45 = nullptr;
};

TEST_F(QVFDrawSeedingTest, SeedCountsFollowEachEditionsRegulations)
{
    struct TCase {
        int Edition;
        int StageType;
        TDrawType DrawType;
        int DrawSize;
        int Entries;
        int QualifierPlaces;
        int Expected;
    };
    const TCase cases[] = {
        {6, stMainDraw, dtElimination, 32, 15, 2, 4}, // 17 places
        {6, stMainDraw, dtElimination, 32, 0, 0, 0},  // nobody to seed
        {6, stMainDraw, dtElimination, 32, 10, 0, 2}, // the last count of two seeds
        {6, stMainDraw, dtRoundRobin, 8, 7, 0, 2},    // a round robin of 7
        {6, stMainDraw, dtRoundRobin, 8, 8, 0, 0},    // and of 8
        {8, stMainDraw, dtElimination, 4, 3, 0, 1},   // a beach main draw of 3
        {7, stMainDraw, dtElimination, 16, 3, 0, 0},  // too few wheelchair entries
        {7, stMainDraw, dtElimination, 16, 9, 0, 4},
    };
    for (const TCase& c : cases) {
        ScopedEdition edition(c.Edition);
        TStage* stage = AddStage(c.StageType);
        AddDraw(stage, c.DrawType, c.DrawSize);
        Enter(stage, c.Entries);
        EXPECT_EQ(qvf_seeding::SeedCount(c.Edition, *stage, c.StageType == stQualifying, c.QualifierPlaces), c.Expected)
            << "edition " << c.Edition << ", " << c.Entries << " entries, " << c.QualifierPlaces << " Q/LL";
    }

    // The professional tour counts on the event's main draw size, and seeds sixteen in a qualifying stage.
    ScopedEdition professional(1);
    Event->FMainDrawSize = 128;
    TStage* main = AddStage(stMainDraw);
    AddDraw(main, dtElimination, 128);
    EXPECT_EQ(qvf_seeding::SeedCount(1, *main, false, 0), 0);
    Event->FMainDrawSize = 32;
    EXPECT_EQ(qvf_seeding::SeedCount(1, *main, false, 0), 8);
    TStage* qualifying = AddStage(stQualifying);
    AddDraw(qualifying, dtQualifying, 32);
    EXPECT_EQ(qvf_seeding::SeedCount(1, *qualifying, true, 0), 16);
}

TEST_F(QVFDrawSeedingTest, EqualSeniorPointsRunTheirTieBreaksAndTheUnrankedKeepTheirSeedUnused)
{
    ScopedEdition seniors(6);
    UseSeniorPoints();
    AddDraw(Main, dtElimination, 16);
    Enter(Main, 5);
    auto* list = Main->FStageEntryList.get();
    TStageEntry* best = list->GetStageEntry(0);
    TStageEntry* tie1 = list->GetStageEntry(1);
    TStageEntry* tie2 = list->GetStageEntry(2);
    TStageEntry* tie3 = list->GetStageEntry(3);
    TStageEntry* none = list->GetStageEntry(4);
    GivePoints(best, 500);
    for (TStageEntry* tied : {tie1, tie2, tie3})
        GivePoints(tied, 200);
    // A seed left over from an earlier calculation goes.
    none->FSeed1 = 3;

    EXPECT_EQ(qvf_seeding::CalculateSeeds(*Main, false, 0, 6), 2) << "5 entries: two seeds";
    EXPECT_EQ(list->GetStageEntry(0), best);
    EXPECT_EQ(best->FSeed1, 1);
    EXPECT_EQ(best->FSeedTB, 0);
    const QList<TStageEntry*> tied{list->GetStageEntry(1), list->GetStageEntry(2), list->GetStageEntry(3)};
    EXPECT_EQ(tied[0]->FSeed1, 2);
    EXPECT_EQ(tied[1]->FSeed1, 0);
    EXPECT_EQ(tied[2]->FSeed1, 0);
    EXPECT_EQ(tied[0]->FSeedTB, 1);
    EXPECT_EQ(tied[1]->FSeedTB, 2);
    EXPECT_EQ(tied[2]->FSeedTB, 3);
    EXPECT_EQ(none->FSeed1, 0);
    EXPECT_EQ(none->FSeedTB, 0);
}

TEST_F(QVFDrawSeedingTest, BeachSinglesAreSeededByTheirRankAndAnUnrankedEntryKeepsNoSeed)
{
    ScopedEdition beach(8);
    AddDraw(Main, dtElimination, 16);
    Enter(Main, 9);
    // The beach edition's men's singles list; the random tags alone would seed the list's first four.
    TRankingCategory* singles = FTournament.RankingCategories->Add();
    singles->FName = QStringLiteral("MS");
    singles->FGender = gdMen;
    singles->FGameType = gtSingles;
    const int ranks[] = {7, 0, 3, 0, 0, 1, 0, 0, 0};
    std::vector<TStageEntry*> byLine;
    for (int i = 0; i < Main->FStageEntryList->Count(); ++i) {
        TStageEntry* stageEntry = Main->FStageEntryList->GetStageEntry(i);
        byLine.push_back(stageEntry);
        stageEntry->FEntry->FRandomTag = i + 1;
        if (ranks[i] == 0)
            continue;
        TRankingEntry* ranking = FTournament.RankingEntries->Add();
        ranking->SetRankingCategory(singles);
        ranking->SetPlayer(stageEntry->FEntry->FPlayer1);
        ranking->FRank = ranks[i];
    }
    EXPECT_EQ(byLine[5]->FEntry->FPlayer1->EventRanking(Event), 1);
    EXPECT_TRUE(qvf_seeding::HasNoSeedValue(8, *byLine[1]->FEntry));
    EXPECT_FALSE(qvf_seeding::HasNoSeedValue(8, *byLine[0]->FEntry));
    EXPECT_EQ(qvf_seeding::CalculateSeeds(*Main, false, 0, 8), 4);
    // Rank 1, 3 and 7 take the seeds 1 to 3; the fourth seed finds nobody ranked and stays unused.
    QList<int> seeds;
    for (const TStageEntry* stageEntry : byLine)
        seeds << stageEntry->FSeed1;
    EXPECT_EQ(seeds, QList<int>({3, 0, 2, 0, 0, 1, 0, 0, 0}));
}

TEST_F(QVFDrawSeedingTest, ATypedSeedIsANumberWithinTheSeedsAndMovesTheEntryThere)
{
    struct TCase {
        QString Text;
        int NumSeeds;
        int SeededOthers;
        QString Error;
    };
    const TCase cases[] = {
        {"x", 4, 4, "x is not a valid seed value."},
        {"0", 4, 4, "The seed value should be between 1 and 4."},
        {"5", 4, 4, "The seed value should be between 1 and 4."},
        {"3", 4, 1, "The seed value should be between 1 and 2."},
        {"4", 4, 4, ""},
        {" 2 ", 4, 1, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(qvf_seeding::ReadSeed(c.Text, c.NumSeeds, c.SeededOthers).Error, c.Error) << c.Text.toStdString();

    Enter(Main, 4);
    std::vector<TStageEntry*> rows(Main->FStageEntryList->begin(), Main->FStageEntryList->end());
    rows[0]->FSeed1 = 1;
    rows[1]->FSeed1 = 2;
    rows[2]->FSeed1 = 3;
    // The unseeded last row becomes seed 1; the others move down, and the third falls out of the seeds.
    qvf_seeding::ChangeSeed(rows, rows[3], 1, 3);
    EXPECT_EQ(rows[3]->FSeed1, 1);
    EXPECT_EQ(rows[0]->FSeed1, 2);
    EXPECT_EQ(rows[1]->FSeed1, 3);
    EXPECT_EQ(rows[2]->FSeed1, 0);
    // A seeded row moves within the seeds.
    qvf_seeding::ChangeSeed(rows, rows[3], 3, 3);
    EXPECT_EQ(rows[0]->FSeed1, 1);
    EXPECT_EQ(rows[1]->FSeed1, 2);
    EXPECT_EQ(rows[3]->FSeed1, 3);
}

TEST_F(QVFDrawSeedingTest, TheWheelchairSeedsPageSortsDoublesWithTheDoublesRanks)
{
    ScopedEdition wheelchair(7);
    TEvent* doubles = AddEvent(QStringLiteral("Men's Doubles"));
    doubles->FEventType = gtDoubles;
    TStage* stage = doubles->FStages->ItemByStageType(stMainDraw);
    TRankingCategory* category = FTournament.RankingCategories->Add();
    category->FGender = gdMen;
    category->FGameType = gtDoubles;
    std::vector<TStageEntry*> rows;
    // Pair A: one player ranked 1, the other unranked; pair B: ranks 5 and 6. The pair rule puts two
    // ranked players first; the singles rank of the first player alone would put pair A first.
    const std::pair<int, int> ranks[] = {{1, 0}, {5, 6}};
    for (const auto& [rank1, rank2] : ranks) {
        TStageEntry* stageEntry = AddStageEntry(stage, QStringLiteral("Pair %1").arg(rank1));
        TPlayer* partner = FTournament.Players->Add();
        partner->FName = QStringLiteral("Partner %1").arg(rank1);
        stageEntry->FEntry->SetPlayer2(partner);
        for (const auto& [player, rank] : {std::pair{stageEntry->FEntry->FPlayer1, rank1}, std::pair{partner, rank2}}) {
            player->FGender = gdMen;
            if (rank == 0)
                continue;
            TRankingEntry* ranking = FTournament.RankingEntries->Add();
            ranking->SetRankingCategory(category);
            ranking->SetPlayer(player);
            ranking->FRank = rank;
        }
        rows.push_back(stageEntry);
    }
    TEntryList context;
    ASSERT_GT(context.CompareSeedRankWheelDoubles(rows[0]->FEntry, rows[1]->FEntry), 0)
        << "the pair rule must put the fully ranked pair first for this case to tell the keys apart";
    ASSERT_LT(context.CompareSeedRankWheel(rows[0]->FEntry, rows[1]->FEntry), 0);
    qvf_seeding::SortSeedsPage(rows, 7, false);
    EXPECT_EQ(rows[0]->FEntry->FPlayer1->FName, "Pair 5");
}

} // namespace
