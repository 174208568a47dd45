// The lottery's entry and position placeholders: their orders, the top-X ranking inside separation
// groups, the look-ups and the log texts.
#include "draws/DrawMakerEngine.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "tests/model/ModelFixture.h"

#include <map>
#include <set>

namespace {

// Exercises the lottery's placeholders and their lists on a small model graph. Placeholders are
// created through Holders or Positions and then added separately to List or PositionList, and the
// rankings, sorts and look-ups under test run on those two lists. Because a list holds the same
// pointers the test keeps, a test calls a sort and then compares pointers to check the order, or
// reads the ranking fields straight from the placeholders. Ranking values come from the readers in
// List.EntryValues, which a test may replace before it calls SelectTopXPerGroup.
class PlaceHoldersTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
    }

    // An entry placeholder of a new player's entry in the event.
    TEntryPlaceHolder* AddEntry(const QString& separation, int random, TEntry* entry = nullptr)
    {
        TEntryPlaceHolder* item = Holders.Add();
        // The placeholder is already in Holders when the name is built, so the count includes it
        // and the first player is P1, not P0. A caller that passes its own entry creates no
        // player.
        item->FEntry = entry ? entry : AddStageEntry(AddPlayer(QStringLiteral("P%1").arg(Holders.Count()), 1))->FEntry;
        item->FSeparation = separation;
        item->FRandom = random;
        List.Add(item);
        return item;
    }

    // Leaves FEntry null, so these placeholders suit only operations that work from the
    // placeholder's own fields, such as the seed orders and ClearTopXForNonSeeds.
    TEntryPlaceHolder* AddSeeded(int seed1, int seed2, int level, int bye, int random)
    {
        TEntryPlaceHolder* item = Holders.Add();
        item->FSeed1 = seed1;
        item->FSeed2 = seed2;
        item->FLevel = level;
        item->FHasBye = bye;
        item->FRandom = random;
        List.Add(item);
        return item;
    }

    // Reads each entry's event ranking from a table, as the entries model would give it.
    void RankEntries(const std::map<const TEntry*, int>& rankings)
    {
        // The table is captured by copy because List keeps the reader after this method returns.
        // An entry missing from the table reads as 999999, the value that stands for no ranking.
        List.EntryValues.Ranking = [rankings](const TEntry* entry) {
            const auto it = rankings.find(entry);
            return it == rankings.end() ? 999999 : it->second;
        };
    }

    std::vector<TEntryPlaceHolder*> Items() const { return List.Items(); }

    TEntryPlaceHolders Holders;
    TEntryPlaceHolderList List;
    TMatchPlaceHolders Positions;
    TMatchPlaceHolderList PositionList;
};

}  // namespace

TEST_F(PlaceHoldersTest, NewPlaceholdersStartEmpty)
{
    TEntryPlaceHolder* entry = Holders.Add();
    EXPECT_EQ(entry->FEntry, nullptr);
    EXPECT_EQ(entry->FLink, nullptr);
    EXPECT_EQ(entry->FTopXRanking, 999999);
    EXPECT_EQ(entry->FRanking, 999999);
    EXPECT_EQ(entry->FSeed1, 0);
    EXPECT_FALSE(entry->HasSeed());
    // Both 0 and 99999 mean no seed, so 99998 is the highest number that still counts as one.
    entry->FSeed1 = 99999;
    EXPECT_FALSE(entry->HasSeed());
    entry->FSeed1 = 99998;
    EXPECT_TRUE(entry->HasSeed());
    EXPECT_FALSE(entry->HasTopXRanking());
    // A new placeholder's 999999 means outside the top X, while 999 still counts as a ranking.
    entry->FTopXRanking = 999;
    EXPECT_TRUE(entry->HasTopXRanking());
    TMatchPlaceHolder* position = Positions.Add();
    EXPECT_EQ(position->FMatch, nullptr);
    EXPECT_EQ(position->FEntryPlaceHolder, nullptr);
    EXPECT_EQ(position->FHasBye, 0);
}

// The three spellings of Club X must form one group, since the separation is compared without
// regard to case. With a limit of two, rankings 5 and 9 get places 1 and 2, and 12 stays outside.
TEST_F(PlaceHoldersTest, TopXRanksEachClubsBestAndLeavesTheUnrankedOutside)
{
    ScopedEdition general(0);
    TEntryPlaceHolder* x12 = AddEntry("Club X", 1);
    TEntryPlaceHolder* y1 = AddEntry("Club Y", 2);
    TEntryPlaceHolder* x5 = AddEntry("club x", 3);
    TEntryPlaceHolder* yUnranked = AddEntry("Club Y", 0);
    TEntryPlaceHolder* x9 = AddEntry("CLUB X", 5);
    // A link has no entry to rank, yet it shares Club Y's separation. It must stay at 999999 and
    // sort behind even the unranked entry of that club.
    TEntryPlaceHolder* link = Holders.Add();
    link->FSeparation = "Club Y";
    List.Add(link);
    yUnranked->FEntry->FAcceptType = 1;
    yUnranked->FEntry->FAcceptPosition = 3;
    // yUnranked is left out of the table on purpose. Club Y then has one ranked entry for two
    // places, and the spare place must not go to the unranked one.
    RankEntries({{x12->FEntry, 12}, {y1->FEntry, 1}, {x5->FEntry, 5}, {x9->FEntry, 9}});

    List.SelectTopXPerGroup(2, 0, false);

    EXPECT_EQ(x5->FTopXRanking, 1);
    EXPECT_EQ(x9->FTopXRanking, 2);
    EXPECT_EQ(x12->FTopXRanking, 999999);
    EXPECT_EQ(y1->FTopXRanking, 1);
    EXPECT_EQ(yUnranked->FTopXRanking, 999999);
    EXPECT_EQ(link->FTopXRanking, 999999);
    // The unranked entry ranks among its club by its acceptance place: type 1, position 3.
    EXPECT_EQ(yUnranked->FRanking, 10003);
    // The list ends grouped by club, best first.
    EXPECT_EQ(Items(), (std::vector<TEntryPlaceHolder*>{x5, x9, x12, y1, yUnranked, link}));
}

TEST_F(PlaceHoldersTest, TopXFollowsTheEditionsRankingValues)
{
    {
        // The seniors edition ranks by seed; an unseeded entry falls outside.
        ScopedEdition seniors(6);
        TEntryPlaceHolder* seed3 = AddEntry("A", 1);
        TEntryPlaceHolder* unseeded = AddEntry("A", 2);
        TEntryPlaceHolder* seed1 = AddEntry("A", 3);
        seed3->FSeed1 = 3;
        // Seed 0 has to become ranking 999999. Taken as a plain number it would sort ahead of seed
        // 1.
        unseeded->FSeed1 = 0;
        seed1->FSeed1 = 1;
        List.SelectTopXPerGroup(2, 0, false);
        EXPECT_EQ(seed1->FTopXRanking, 1);
        EXPECT_EQ(seed3->FTopXRanking, 2);
        EXPECT_EQ(unseeded->FRanking, 999999);
        EXPECT_EQ(unseeded->FTopXRanking, 999999);
    }
    // Empties the list so that the entries ranked by seed take no part in the second ranking.
    List.Clear();
    {
        // The regional edition's under-12 events rank by national ranking; an unranked player is exempt.
        ScopedEdition regional(5);
        Event->FMaxAge = 12;
        TEntryPlaceHolder* ranked = AddEntry("B", 1);
        TEntryPlaceHolder* unranked = AddEntry("B", 2);
        ranked->FEntry->FPlayer1->FNationalRanking = 4;
        List.SelectTopXPerGroup(2, 0, false);
        EXPECT_EQ(ranked->FRankingJunior, 4);
        EXPECT_EQ(ranked->FTopXRanking, 1);
        EXPECT_EQ(unranked->FRankingJunior, 999999);
        // Exempt is stored as 0, which differs from the 999999 given to an entry that was ranked
        // and fell outside the top X.
        EXPECT_EQ(unranked->FTopXRanking, 0);
    }
}

TEST_F(PlaceHoldersTest, TopXOrdersByPointsRatingOrAcceptance)
{
    ScopedEdition general(0);
    TEntryPlaceHolder* low = AddEntry("A", 1);
    TEntryPlaceHolder* high = AddEntry("A", 2);
    RankEntries({{low->FEntry, 3}, {high->FEntry, 4}});
    // Points and rating put the larger value first, whereas ranking and acceptance type put the
    // smaller first.
    List.EntryValues.Points = [high](const TEntry* e) { return e == high->FEntry ? 250.5 : 100.0; };
    List.EntryValues.Rating = [low](const TEntry* e) { return e == low->FEntry ? 9.5 : 2.0; };
    List.EntryValues.CompareAcceptType = [](const TEntry* a, const TEntry* b) {
        return a->FAcceptType - b->FAcceptType;
    };
    low->FEntry->FAcceptType = 2;
    high->FEntry->FAcceptType = 1;

    // The expected winner changes with every case: ranking 3 beats 4, points 250.5 beat 100,
    // rating 9.5 beats 2, and acceptance type 1 beats 2. An order left over from the previous case
    // would therefore fail.
    const std::pair<int, TEntryPlaceHolder*> cases[] = {{0, low}, {1, high}, {2, low}, {3, high}};
    for (const auto& [type, best] : cases) {
        SCOPED_TRACE(type);
        List.SelectTopXPerGroup(1, type, false);
        EXPECT_EQ(List[0], best);
        EXPECT_EQ(best->FTopXRanking, 1);
        // The loser held place 1 in the case before, so this also shows that each call resets
        // earlier results.
        EXPECT_EQ(List[1]->FTopXRanking, 999999);
    }
}

TEST_F(PlaceHoldersTest, ClearTopXForNonSeedsLeavesSeedsAlone)
{
    TEntryPlaceHolder* seed = AddSeeded(2, 2, 0, 0, 1);
    TEntryPlaceHolder* other = AddSeeded(99999, 99999, 0, 0, 2);
    seed->FTopXRanking = 1;
    other->FTopXRanking = 1;
    List.ClearTopXForNonSeeds();
    EXPECT_EQ(seed->FTopXRanking, 1);
    // The cleared value is 0, not the 999999 of an entry outside the top X.
    EXPECT_EQ(other->FTopXRanking, 0);
}

TEST_F(PlaceHoldersTest, SeedOrdersBreakTiesByTheRandomNumber)
{
    TEntryPlaceHolder* late = AddSeeded(5, 5, 0, 0, 700);
    TEntryPlaceHolder* unseeded = AddSeeded(99999, 99999, 0, 0, 1);
    TEntryPlaceHolder* early = AddSeeded(5, 5, 0, 0, 20);
    TEntryPlaceHolder* first = AddSeeded(1, 1, 0, 0, 999);
    // The random numbers work against the seeds: seed 1 has 999 and the unseeded entry has 1. Only
    // the two entries with seed 5 are decided by them, 20 before 700.
    List.SortSeedLevelRandom();
    EXPECT_EQ(Items(), (std::vector<TEntryPlaceHolder*>{first, early, late, unseeded}));

    // A bye receiver comes first, even unseeded.
    unseeded->FHasBye = 1;
    List.SortSeedByeRandom();
    EXPECT_EQ(Items(), (std::vector<TEntryPlaceHolder*>{unseeded, first, early, late}));

    // The group orders put the separation before the random number.
    early->FSeparation = "Zeta";
    // By random number early (20) would precede late (700), so the separation must decide. Mixed
    // case matters too: a case-sensitive order would put "Zeta" before "alpha".
    late->FSeparation = "alpha";
    List.SortSeedLevelGroup();
    EXPECT_EQ(Items(), (std::vector<TEntryPlaceHolder*>{first, late, early, unseeded}));
    List.SortSeedByeGroup();
    EXPECT_EQ(Items(), (std::vector<TEntryPlaceHolder*>{unseeded, first, late, early}));
}

TEST_F(PlaceHoldersTest, RandomizeDrawsNewTieBreaks)
{
    ScopedRandomSeed seed(7);
    for (int i = 0; i < 50; ++i)
        AddSeeded(0, 0, 0, 0, 0);
    // Randomize runs on Holders, so it reaches the placeholders whatever order List has. It also
    // sets both rankings to 0, where a new placeholder starts at 999999.
    Holders.Randomize();
    std::set<int> seen;
    for (TEntryPlaceHolder* item : Holders) {
        EXPECT_GE(item->FRandom, 0);
        EXPECT_LE(item->FRandom, 998);
        EXPECT_EQ(item->FTopXRanking, 0);
        EXPECT_EQ(item->FRanking, 0);
        seen.insert(item->FRandom);
    }
    // Fifty draws from 999 possible values should differ widely. The low bound only rules out a
    // constant or nearly constant number, and the fixed seed keeps the result repeatable.
    EXPECT_GT(seen.size(), 10u);
}

TEST_F(PlaceHoldersTest, DrawPlacesTakeTheStagesDrawsInSeedOrder)
{
    // One draw: plain line order.
    for (int line : {3, 1, 4, 2}) {
        TMatchPlaceHolder* p = Positions.Add();
        p->FMatch = Lines[size_t(line - 1)];
        PositionList.Add(p);
    }
    TDrawMaker maker;
    // The stage is set before the sort because the order of places depends on the stage's draws,
    // and the sort takes the maker as its argument.
    maker.Stage = Stage;
    PositionList.SortDrawPlaces(&maker);
    EXPECT_EQ(PositionList.MyDrawMaker, &maker);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PositionList[i]->FMatch, Lines[size_t(i)]);

    // Four draws: 1, 4, 3, 2, each in line order; a position without a row comes first.
    std::vector<TDraw*> draws{Draw};
    for (int d = 2; d <= 4; ++d) {
        TDraw* draw = T->Draws->Add();
        draw->FName = QStringLiteral("Draw %1").arg(d);
        draw->SetEvent(Event);
        draw->SetStage(Stage);
        draws.push_back(draw);
        for (int line : {2, 1}) {
            TMatchPlaceHolder* p = Positions.Add();
            p->FMatch = NewRow(3000 + line, draw);
            PositionList.Add(p);
        }
    }
    // A position without a match tests the null case in both sorts: SortDrawPlaces puts it first
    // and SortDrawName puts it last.
    TMatchPlaceHolder* free = Positions.Add();
    PositionList.Add(free);
    PositionList.SortDrawPlaces(&maker);
    QStringList order;
    for (TMatchPlaceHolder* p : PositionList)
        order << (p->FMatch ? p->FMatch->FDraw->FName + "/" + QString::number(p->FMatch->FPlanning) : "none");
    EXPECT_EQ(order, QStringList({"none", "Main Draw/3001", "Main Draw/3002", "Main Draw/3003", "Main Draw/3004",
                                  "Draw 4/3001", "Draw 4/3002", "Draw 3/3001", "Draw 3/3002", "Draw 2/3001",
                                  "Draw 2/3002"}));

    // By name: draws alphabetically (ignoring case), a position without a row last.
    PositionList.SortDrawName();
    // draws[1] is "Draw 2", which comes before "Draw 3", "Draw 4" and "Main Draw" by name,
    // although the place order above puts it last.
    EXPECT_EQ(PositionList[0]->FMatch->FDraw, draws[1]);
    EXPECT_EQ(PositionList[PositionList.Count() - 1], free);
}

TEST_F(PlaceHoldersTest, SeedingOrderShufflesInsideSeedGroups)
{
    const int groups[] = {2, 1, 2, 1};
    const int randoms[] = {5, 9, 1, 3};
    for (int i = 0; i < 4; ++i) {
        TMatchPlaceHolder* p = Positions.Add();
        p->FSeedGroup = groups[i];
        p->FRandom = randoms[i];
        PositionList.Add(p);
    }
    PositionList.SortSeedingRandom();
    std::vector<int> got;
    for (TMatchPlaceHolder* p : PositionList)
        got.push_back(p->FSeedGroup * 100 + p->FRandom);
    // Each number packs group and random as group * 100 + random, so 103 is group 1 with random 3.
    // Groups ascend first, then the random numbers inside each group.
    EXPECT_EQ(got, (std::vector<int>{103, 109, 201, 205}));
}

TEST_F(PlaceHoldersTest, LookupsAndLogTexts)
{
    for (int i = 0; i < 3; ++i) {
        TMatchPlaceHolder* p = Positions.Add();
        p->FMatch = Lines[size_t(i)];
        PositionList.Add(p);
    }
    TMatchPlaceHolder* free = Positions.Add();
    PositionList.Add(free);
    TEntryPlaceHolder* drawn = AddEntry("Club", 42, EntryList[0]);
    PositionList[1]->FEntryPlaceHolder = drawn;

    EXPECT_EQ(PositionList.FindMatch(Lines[2]), PositionList[2]);
    EXPECT_EQ(PositionList.IndexOfMatch(Lines[3]), -1);
    EXPECT_EQ(PositionList.FindLineNr(2), PositionList[1]);
    EXPECT_EQ(PositionList.FindLineNr(4), nullptr);
    EXPECT_EQ(PositionList.FindEntryPlaceHolder(drawn), PositionList[1]);
    // Every position with a match ends in two spaces, and the one without a match adds no text.
    EXPECT_EQ(PositionList.AsString(), "Main Draw-3001  Main Draw-3002  Main Draw-3003  ");

    // The log line: seed in the stage (only for an entry of the stage), caption, separation, random.
    const QString caption = EntryList[0]->Caption(false);
    // The entry has no seed in the stage yet, so the seed column is empty but its two separating
    // spaces remain.
    EXPECT_EQ(drawn->Caption(Stage), "  " + caption + "  Club  42  ");
    // The caption takes the seed from the stage entry, since the placeholder's own FSeed1 is never
    // set here.
    EntryList[0]->FStageEntries->FindStage(Stage)->FSeed1 = 3;
    EXPECT_EQ(drawn->Caption(Stage), "3  " + caption + "  Club  42  ");
    // Without a stage the whole seed column goes, including its separator.
    EXPECT_EQ(drawn->Caption(nullptr), caption + "  Club  42  ");
    TLink* link = T->Links->Add();
    link->FName = "Q1";
    TEntryPlaceHolder* linked = Holders.Add();
    linked->FLink = link;
    // A link shows its name and no seed column, even with a stage given. The four spaces are two
    // separators around an empty separation, followed by the random number 0.
    EXPECT_EQ(linked->Caption(Stage), "Q1    0  ");
}

TEST_F(PlaceHoldersTest, QualifyingSectionIsFullWhenEveryPositionIsTakenOrABye)
{
    TQualSections sections;
    TQualSection* section = sections.Add();
    EXPECT_EQ(section->FNumSeparationEntries, 0);
    // A section without positions has none left to fill, so it counts as full.
    EXPECT_TRUE(section->IsFull());
    TMatchPlaceHolder* taken = Positions.Add();
    TMatchPlaceHolder* bye = Positions.Add();
    section->FMatchPlaceHolderList->Add(taken);
    section->FMatchPlaceHolderList->Add(bye);
    bye->FHasBye = 1;
    // The bye already counts as filled, so the one position without an entry keeps the section
    // open.
    EXPECT_FALSE(section->IsFull());
    taken->FEntryPlaceHolder = Holders.Add();
    EXPECT_TRUE(section->IsFull());
    EXPECT_EQ(sections[0], section);
    EXPECT_THROW(sections.Get(1), EListError);
}

TEST_F(PlaceHoldersTest, TopXReadsTheEntriesModelWhenNoReaderIsGiven)
{
    // The lottery ranks by the entries' own event ranking unless a caller replaces the reader.
    ScopedEdition general(0);
    SetOrganizationDefaults(0, 0);
    TEntryPlaceHolder* third = AddEntry("Club X", 1);
    TEntryPlaceHolder* first = AddEntry("Club X", 2);
    // This player gets no ranking below and must end last, outside the top X.
    TEntryPlaceHolder* unranked = AddEntry("Club X", 3);
    TEntryPlaceHolder* second = AddEntry("Club X", 4);
    third->FEntry->FPlayer1->FRanking1 = 30;
    first->FEntry->FPlayer1->FRanking1 = 4;
    second->FEntry->FPlayer1->FRanking1 = 17;

    // No reader was assigned to List.EntryValues in this test, so the values 4, 17 and 30 must
    // come from the players' FRanking1 through the default reader.
    List.SelectTopXPerGroup(2, 0, false);

    EXPECT_EQ(first->FRanking, 4);
    EXPECT_EQ(second->FRanking, 17);
    EXPECT_EQ(first->FTopXRanking, 1);
    EXPECT_EQ(second->FTopXRanking, 2);
    EXPECT_EQ(third->FTopXRanking, 999999);
    EXPECT_EQ(unranked->FTopXRanking, 999999);
    EXPECT_EQ(Items(), (std::vector<TEntryPlaceHolder*>{first, second, third, unranked}));
}
