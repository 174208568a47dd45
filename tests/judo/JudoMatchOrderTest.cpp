// The order of contests on the mats: pools of one category merged by relative position, categories sharing a
// mat merged on that mat only, pools spread over the category's mats by load, knock-out rounds split by halves.
#include "judo/JudoGroupDrawOrder.h"
#include "tests/judo/JudoPlanningFixture.h"

// Checks the comparer's three steps: the place in the list decides first, then the list size, and
// last the index of the draw. The later steps count only when the earlier ones tie.
TEST(JudoMatchPercentage, PlacesThatAreTheSameFractionTieThenTheShorterListGoesFirst)
{
    struct Case {
        double a;
        int sizeA, indexA;
        double b;
        int sizeB, indexB;
        int expected;
    };
    // In the first row 1/3 equals 2/6 and the list of 3 wins, although its draw index is the
    // higher one: size comes before index. In the last row the places differ by 1e-13 and still
    // count as equal, so the index decides; an exact comparison would give -1.
    const Case cases[] = {
        {1.0 / 3, 3, 1, 2.0 / 6, 6, 0, -1}, // equal places: the shorter list first
        {2.0 / 6, 6, 0, 1.0 / 3, 3, 1, 1},
        {1.0 / 6, 6, 0, 1.0 / 3, 3, 1, -1}, // an earlier place goes first whatever the list
        {0.5, 4, 1, 0.5, 4, 0, 1},          // same place and size: the added list first
        {1.0, 3, 1, 1.0 + 1e-13, 3, 0, 1},
    };
    for (const Case& c : cases) {
        TMatchPercentage a;
        a.FPercentage = c.a;
        a.FListSize = c.sizeA;
        a.FDrawIndex = c.indexA;
        TMatchPercentage b;
        b.FPercentage = c.b;
        b.FListSize = c.sizeB;
        b.FDrawIndex = c.indexB;
        EXPECT_EQ(TMatchPercentageComparer::Compare(&a, &b), c.expected) << c.a << " against " << c.b;
    }
}

TEST_F(JudoPlanningTest, PoolsOfThreeAndFourOnOneMatInterleaveByRelativePosition)
{
    // A group size of 4 splits the seven players into pools of 4 and 3.
    WriteSettingInteger(QStringLiteral("JudoMakeDrawGroupSize"), 4);
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 7);
    // The category is placed on a mat before its draws are made, because making them is what gives
    // the matches their mat, time and order.
    const auto items = Place(event, 1);
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdGroupByWeight));
    const TDraw* four = DrawNamed(event, QStringLiteral("Group A"));
    const TDraw* three = DrawNamed(event, QStringLiteral("Group B"));
    ASSERT_TRUE(four && three);
    const auto a = RealMatches(four);
    const auto b = RealMatches(three);
    // Everyone meets once: four players give 4 * 3 / 2 = 6 matches and three give 3.
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 3u);
    // A match stands at its number divided by the pool's match count. The pool of four has 1/6,
    // 2/6, up to 6/6 and the pool of three has 1/3, 2/3 and 3/3. At each tie the shorter list goes
    // first, so b[0] comes before a[1], b[1] before a[3] and b[2] before a[5].
    const std::vector<TMatch*> expected{a[0], b[0], a[1], a[2], b[1], a[3], a[4], b[2], a[5]};
    EXPECT_EQ(InMatchOrder(Joined(a, b)), expected);
    for (const TMatch* match : Joined(a, b)) {
        EXPECT_EQ(match->FCourt, Mats[0]);
        // The merge changes the order only; all nine matches keep the start time of the one item.
        EXPECT_DOUBLE_EQ(match->FPlayTime, PlayTimeOf(items[0]));
    }
}

TEST_F(JudoPlanningTest, TheMergedOrderNamesEachContestsDrawOnALine)
{
    WriteSettingInteger(QStringLiteral("JudoMakeDrawGroupSize"), 4);
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 7);
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdGroupByWeight));
    // Uses the merge class directly, with no mat or item placed: the draws are added first and
    // CalculateDraws then works on that list.
    TJudoMatchOrder order;
    order.DrawList()->Add(DrawNamed(event, QStringLiteral("Group A")));
    order.DrawList()->Add(DrawNamed(event, QStringLiteral("Group B")));
    order.CalculateDraws();
    const QString a = DrawNamed(event, QStringLiteral("Group A"))->DrawName();
    const QString b = DrawNamed(event, QStringLiteral("Group B"))->DrawName();
    const QStringList lines{a, b, a, a, b, a, a, b, a};
    // The last line ends with a line break too, which join does not add.
    EXPECT_EQ(order.AsString(), lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

TEST_F(JudoPlanningTest, OnePoolKeepsItsOwnMatchNumberOrder)
{
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 4);
    Place(event, 1);
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdGroupByWeight));
    ASSERT_EQ(event->FDraws->Count(), 1);
    const auto pool = RealMatches(event->FDraws->GetDraw(0));
    ASSERT_EQ(pool.size(), 6u);
    // RealMatches gives the pool in its own order, so equality means that ordering a single pool
    // changes nothing.
    EXPECT_EQ(InMatchOrder(pool), pool);
    // The numbers must also follow each other without gaps.
    for (size_t k = 1; k < pool.size(); ++k)
        EXPECT_EQ(pool[k]->FMatchOrder, pool[k - 1]->FMatchOrder + 1);
}

TEST_F(JudoPlanningTest, TwoCategoriesSharingAnItemInterleaveOnThatMatOnly)
{
    // Eight heavy players make two pools of four, one for each mat. The three light ones make a
    // single pool.
    WriteSettingInteger(QStringLiteral("JudoMakeDrawGroupSize"), 4);
    TEvent* heavy = AddCategory(QStringLiteral("-40 kg"));
    AddJudokas(heavy, 8, 35);
    const auto items = Place(heavy, 2);
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(light, 3);
    // The light category gets its part on the first item only, so the second mat stays with the
    // heavy one.
    AddPart(light, items[0], 1, 1);

    // Made one after the other, the categories' orders on the second mat are fixed before they share the first.
    ASSERT_TRUE(Planning.MakeEventDraws(heavy, jmdGroupByWeight));
    const auto second = RealMatches(DrawNamed(heavy, QStringLiteral("Group B")));
    ASSERT_EQ(second.size(), 6u);
    // The order numbers themselves are kept, since a merge that renumbered this mat could leave
    // the sequence the same.
    std::vector<int> secondOrders;
    for (const TMatch* match : second) {
        EXPECT_EQ(match->FCourt, Mats[1]);
        secondOrders.push_back(match->FMatchOrder);
    }
    ASSERT_TRUE(Planning.MakeEventDraws(light, jmdGroupByWeight));
    // Orders the shared item again now that both categories have their draws.
    Planning.OrderItemMatches(items[0]);

    const auto a = RealMatches(DrawNamed(heavy, QStringLiteral("Group A")));
    const auto b = RealMatches(DrawNamed(light, QStringLiteral("Group A")));
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 3u);
    // Six matches against three, so the places and ties fall as they do for two pools of one
    // category.
    const std::vector<TMatch*> expected{a[0], b[0], a[1], a[2], b[1], a[3], a[4], b[2], a[5]};
    EXPECT_EQ(InMatchOrder(Joined(a, b)), expected);
    std::vector<int> after;
    for (const TMatch* match : second)
        after.push_back(match->FMatchOrder);
    EXPECT_EQ(after, secondOrders);
}

TEST_F(JudoPlanningTest, PoolsGoToTheLeastLoadedMatTheLowestOnATie)
{
    WriteSettingInteger(QStringLiteral("JudoMakeDrawGroupSize"), 4);
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 17);
    Place(event, 4);
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdGroupByWeight));
    // Pools of 4, 4, 3, 3 and 3: the fifth joins the third mat, which ties with the fourth for the least load.
    const struct {
        const char* pool;
        size_t matches;
        int mat;
    } expected[] = {{"Group A", 6, 0}, {"Group B", 6, 1}, {"Group C", 3, 2}, {"Group D", 3, 3}, {"Group E", 3, 2}};
    for (const auto& e : expected) {
        const TDraw* draw = DrawNamed(event, QLatin1String(e.pool));
        ASSERT_NE(draw, nullptr) << e.pool;
        const auto matches = RealMatches(draw);
        EXPECT_EQ(matches.size(), e.matches) << e.pool;
        for (const TMatch* match : matches)
            EXPECT_EQ(match->FCourt, Mats[size_t(e.mat)]) << e.pool;
    }
}

TEST_F(JudoPlanningTest, AKnockOutOverTwoMatsPlaysEachRoundsUpperHalfOnTheFirst)
{
    AddRule(dcElimination, 64);
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 8);
    const auto items = Place(event, 2);
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdNormal));
    ASSERT_EQ(event->FDraws->Count(), 1);
    // Grouped by round, because the split between the mats is made within each round and not over
    // the whole draw.
    std::map<int, std::vector<const TMatch*>> rounds;
    for (const TMatch* match : *event->FDraws->GetDraw(0)->FMatches)
        if (match->IsMatch()) {
            rounds[match->FRoundNr].push_back(match);
            EXPECT_DOUBLE_EQ(match->FPlayTime, PlayTimeOf(items[0]));
        }
    ASSERT_EQ(rounds.size(), 3u);
    for (auto& [round, matches] : rounds) {
        // FPlanning puts a round's matches in order from top to bottom, which gives the upper half
        // a meaning.
        std::sort(matches.begin(), matches.end(),
                  [](const TMatch* a, const TMatch* b) { return a->FPlanning < b->FPlanning; });
        // Rounding up gives an odd match to the first mat. Eight players make rounds of 4, 2 and 1
        // matches, so 2, 1 and 1 are played there, the final included.
        const size_t upper = (matches.size() + 1) / 2;
        for (size_t k = 0; k < matches.size(); ++k)
            EXPECT_EQ(matches[k]->FCourt, k < upper ? Mats[0] : Mats[1]) << "round " << round << " match " << k;
    }
}

TEST_F(JudoPlanningTest, AKnockOutOverThreeMatsKeepsItsMatsAndOneTime)
{
    AddRule(dcElimination, 64);
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 8);
    const auto items = Place(event, 3);
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdNormal));
    int matches = 0;
    for (const TMatch* match : *event->FDraws->GetDraw(0)->FMatches)
        if (match->IsMatch()) {
            ++matches;
            // With three mats no split by halves is made: the matches get the item's time but no
            // mat.
            EXPECT_EQ(match->FCourt, nullptr);
            EXPECT_DOUBLE_EQ(match->FPlayTime, PlayTimeOf(items[0]));
        }
    // A knock-out of eight needs seven matches, one for each player who goes out. The count also
    // proves that the checks in the loop ran.
    EXPECT_EQ(matches, 7);
}

TEST_F(JudoPlanningTest, ACategoryWithoutAPlacedPartIsLeftUntouched)
{
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 4);
    // Place is not called here. The draws are made all the same, but the matches keep time 0 and
    // no mat.
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdGroupByWeight));
    for (const TMatch* match : RealMatches(event->FDraws->GetDraw(0))) {
        EXPECT_EQ(match->FPlayTime, 0);
        EXPECT_EQ(match->FCourt, nullptr);
    }
}

TEST_F(JudoPlanningTest, ACategoryWhosePartsShareOneItemIsNotMergedWithItself)
{
    WriteSettingInteger(QStringLiteral("JudoMakeDrawGroupSize"), 4);
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 8);
    const auto items = Place(event, 1);
    // A second part of the same category on the same item, so the item refers to this category
    // twice.
    AddPart(event, items[0], 2, 2);
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdGroupByWeight));
    std::vector<TMatch*> matches;
    for (const TDraw* draw : *event->FDraws)
        matches = Joined(matches, RealMatches(draw));
    // Two pools of four with six matches each; a pool taken twice would show in this count.
    ASSERT_EQ(matches.size(), 12u);
    const std::vector<TMatch*> before = InMatchOrder(matches);
    std::vector<int> orders;
    for (const TMatch* match : before)
        orders.push_back(match->FMatchOrder);
    // Ordering again must change nothing: the item holds two parts but only one category.
    Planning.OrderItemMatches(items[0]);
    std::vector<int> after;
    // Read in the sequence saved before the call, so each number is compared with that of the same
    // match.
    for (const TMatch* match : before)
        after.push_back(match->FMatchOrder);
    EXPECT_EQ(after, orders);
}
