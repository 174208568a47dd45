// The draw lottery engine driven through Execute on small stages: the fill order, seeds and seed groups,
// byes, separation by club, doubles partners, the number of tries, and saving the best lottery.
#include "draws/DrawMakerEngine.h"
#include "model/draws/Byes.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/DrawRows.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>

namespace {

class DrawMakerTest : public ModelTest {
  protected:
    // Builds one singles event with a main stage and hands that stage to Maker. Execute and
    // SetFillOrder work on it, so the helpers below attach their draws to the same stage.
    void SetUp() override
    {
        ModelTest::SetUp();
        Event = T->Events->Add();
        Event->FName = QStringLiteral("Men's Singles");
        Event->FEventType = gtSingles;
        Stage = T->Stages->Add();
        Stage->SetEvent(Event);
        Stage->FStageType = stMainDraw;
        Stage->FName = QStringLiteral("Main Draw");
        Maker.Stage = Stage;
    }

    // Makes the rows from a generated knock-out skeleton. In a draw of 8 the first-round rows are
    // numbered 4001 to 4008, so the remainder by 1000 is the line.
    TDraw* AddEliminationDraw(int size)
    {
        TDraw* draw =
            MakeDrawOfRows(T.get(), dtElimination, size, Generate([&](TDrawGenerator& g) { g.MakeElimination(size); }));
        draw->FName = QStringLiteral("Main");
        draw->SetEvent(Event);
        draw->SetStage(Stage);
        return draw;
    }

    // Takes the rows ready-made, for draw types and sizes that AddEliminationDraw does not cover.
    // The name matters when a test compares FillLines, which tells draws apart by it.
    TDraw* AddDraw(int type, int size, const SkRows& rows, const QString& name)
    {
        TDraw* draw = MakeDrawOfRows(T.get(), type, size, rows);
        draw->FName = name;
        draw->SetEvent(Event);
        draw->SetStage(Stage);
        return draw;
    }

    // The fill order as draw name and line.
    std::vector<std::pair<QString, int>> FillLines() const
    {
        std::vector<std::pair<QString, int>> lines;
        for (const TMatch* row : *Maker.FillOrder)
            lines.emplace_back(row->FDraw->FName,
                               row->FDraw->IsRoundRobin() ? row->FPlanning / 1000 : row->FPlanning % 1000);
        return lines;
    }

    // Groups on the same stage are filled together, so a test adds all of its groups before it
    // runs the lottery.
    TDraw* AddGroup(int size, const QString& name)
    {
        TDraw* draw = MakeRoundRobinOfRows(T.get(), dtRoundRobin, size, 1);
        draw->FName = name;
        draw->SetEvent(Event);
        draw->SetStage(Stage);
        return draw;
    }

    // Looks the club up by name before adding it, so players entered under the same name share one
    // club object.
    TClub* Club(const QString& name)
    {
        for (TClub* club : *T->Clubs)
            if (club->FName == name)
                return club;
        TClub* club = T->Clubs->Add();
        club->FName = name;
        return club;
    }

    // A player of the club entered in the stage, with a seed when one is given.
    TStageEntry* Enter(const QString& club = QString(), int seed = 0)
    {
        // Names follow the number of players so far: P1, P2 and so on. An empty club name leaves
        // the player without a club, and seed 0 means unseeded.
        TPlayer* player = AddPlayer(QStringLiteral("P%1").arg(T->Players->Count() + 1), 1);
        if (!club.isEmpty())
            player->SetClub(Club(club));
        TStageEntry* stageEntry = AddStageEntry(player);
        stageEntry->FSeed1 = seed;
        return stageEntry;
    }

    void EnterClub(const QString& club, int count)
    {
        for (int i = 0; i < count; ++i)
            Enter(club);
    }

    // A draw of eight lines with entries of the clubs North and South, separated by club, "Optimal".
    TDraw* EightLinesOfTwoClubs(int north, int south)
    {
        // North is entered before South, so with four each the stage entry at index 4 is the first
        // one of South; the separation test relies on that.
        TDraw* draw = AddEliminationDraw(8);
        EnterClub(QStringLiteral("North"), north);
        EnterClub(QStringLiteral("South"), south);
        Maker.SeparationType = 1;
        Maker.SeparationOptimization = 2;
        return draw;
    }

    // The entry the best lottery put on the line of the draw; nil for a bye.
    TEntry* EntryOnLine(const TDraw* draw, int line) const
    {
        // Reads the kept lottery and not the rows of the draw, so it works before SaveLottery. A
        // line that is not found also gives nil and cannot be told from a bye.
        for (const TMatchPlaceHolder* position : Maker.LotteryDrawOrder)
            if (position->FMatch && position->FMatch->FDraw == draw && position->FMatch->FPlanning % 1000 == line)
                return position->FEntryPlaceHolder ? position->FEntryPlaceHolder->FEntry : nullptr;
        return nullptr;
    }

    // Searches the lines in ascending order and reads the seed from the entry's row in this stage.
    // 0 means that the seed stands on no line, as lines start at 1.
    int LineOfSeed(const TDraw* draw, int seed) const
    {
        for (int line = 1; line <= draw->FDrawSize; ++line)
            if (const TEntry* entry = EntryOnLine(draw, line))
                if (entry->FStageEntries->FindStage(Stage)->FSeed1 == seed)
                    return line;
        return 0;
    }

    // An empty line, an entry without a player and a player without a club all give an empty text,
    // so a caller that compares two lines must first check that both are filled.
    static QString ClubOf(const TEntry* entry)
    {
        return entry && entry->FPlayer1 && entry->FPlayer1->FClub ? entry->FPlayer1->FClub->FName : QString();
    }

    TDrawMaker Maker;
};

} // namespace

TEST_F(DrawMakerTest, AFullDrawFillsInTheOrderOfItsSizeAndTwoMissingEntriesLeaveTheSeedPartnerLinesEmpty)
{
    ScopedRandomSeed seed(7);
    TDraw* draw = AddEliminationDraw(32);
    for (int i = 0; i < 32; ++i)
        Enter();
    Maker.Execute();
    ASSERT_EQ(Maker.FillOrder->Count(), 32);
    // The k-th line to be filled is the k-th line of ByePosition for this size. When entries are
    // missing, it is therefore the end of this order that stays empty.
    for (int k = 1; k <= 32; ++k)
        EXPECT_EQ(Maker.FillOrder->GetMatch(k - 1)->FPlanning % 1000, ByePosition(32, k)) << k;
    std::set<const TEntry*> placed;
    for (int line = 1; line <= 32; ++line)
        placed.insert(EntryOnLine(draw, line));
    // 32 different pointers, none of them nil, mean that each line has an entry of its own.
    EXPECT_EQ(placed.size(), 32u);
    EXPECT_FALSE(placed.count(nullptr));
    EXPECT_EQ(Maker.BestNumErrors, 0);
    // Without separation the first try has no errors, and a try without errors ends the lottery.
    EXPECT_EQ(Maker.TriesRun(), 1);

    // Two entries fewer: the lines that would face seeds 1 and 2 stay empty.
    for (int i = 0; i < 2; ++i)
        Stage->FStageEntryList->Delete(Stage->FStageEntryList->Count() - 1);
    Maker.Execute();
    for (int line = 1; line <= 32; ++line)
        EXPECT_EQ(EntryOnLine(draw, line) == nullptr, line == 2 || line == 31) << line;
}

TEST_F(DrawMakerTest, FillOrdersOfMatchplayGroupsDrawsOfTwoSizesAndTheGeneralEditionsConsolation)
{
    using Lines = std::vector<std::pair<QString, int>>;
    const QString mp = QStringLiteral("MP");
    {
        // Matchplay: blocks of four lines, the same place of every block at a time.
        TDraw* draw = AddDraw(dtMatchplay, 8, Generate([](TDrawGenerator& g) { g.MakeMatchplay(8); }), mp);
        Maker.SetFillOrder(0);
        // Within each block of four the places come in the order 1, 4, 3, 2, and each place is
        // taken in both blocks before the next: 1 and 5, 4 and 8, 3 and 7, 2 and 6.
        EXPECT_EQ(FillLines(), (Lines{{mp, 1}, {mp, 5}, {mp, 4}, {mp, 8}, {mp, 3}, {mp, 7}, {mp, 2}, {mp, 6}}));
        // Takes the draw off the stage; otherwise its lines would turn up in the fill order of the
        // next block.
        draw->SetStage(nullptr);
    }
    {
        // Groups: line 1 in group order, line 2 reversed, then by the matches left (equal: reversed).
        const QString a = QStringLiteral("A"), b = QStringLiteral("B");
        TDraw* groupA = AddGroup(3, a);
        TDraw* groupB = AddGroup(3, b);
        Maker.SetFillOrder(0);
        EXPECT_EQ(FillLines(), (Lines{{a, 1}, {b, 1}, {b, 2}, {a, 2}, {b, 3}, {a, 3}}));
        // Squash snakes over the groups.
        T->FSport = spSquash;
        Maker.SetFillOrder(0);
        // The direction changes with each line: A B, B A, A B. Only the third line differs from
        // the tennis order above, where the tie was reversed again.
        EXPECT_EQ(FillLines(), (Lines{{a, 1}, {b, 1}, {b, 2}, {a, 2}, {a, 3}, {b, 3}}));
        T->FSport = spTennis;
        groupA->SetStage(nullptr);
        groupB->SetStage(nullptr);
    }
    {
        // Knock-out draws of 8 and 4 lines: each takes its own order and drops out after its size.
        const QString big = QStringLiteral("Big"), small = QStringLiteral("Small");
        TDraw* eight = AddDraw(dtElimination, 8, Generate([](TDrawGenerator& g) { g.MakeElimination(8); }), big);
        TDraw* four = AddDraw(dtElimination, 4, Generate([](TDrawGenerator& g) { g.MakeElimination(4); }), small);
        Maker.SetFillOrder(0);
        Lines expected;
        // Builds the expected order one round at a time. Round k has the k-th line of Big and, up
        // to k = 4, the k-th line of Small. From the second round on Small comes first. That makes
        // 8 + 4 = 12 lines.
        for (int k = 1; k <= 8; ++k) {
            Lines round;
            round.emplace_back(big, ByePosition(8, k));
            if (k <= 4)
                round.emplace_back(small, ByePosition(4, k));
            if (k > 1)
                std::reverse(round.begin(), round.end());
            expected.insert(expected.end(), round.begin(), round.end());
        }
        EXPECT_EQ(FillLines(), expected);
        eight->SetStage(nullptr);
        four->SetStage(nullptr);
    }
    {
        // The general edition fills a consolation of half the draw's size.
        ScopedEdition general(0);
        const SkRows main = Generate([](TDrawGenerator& g) { g.MakeElimination(32); });
        const SkRows consolation = Generate([](TDrawGenerator& g) { g.MakeConsolationFirstRound(32); });
        AddDraw(dtElimination, 32, WithConsolation(main, consolation), QStringLiteral("Main"))->FConsolation =
            ctFirstRound;
        // Switches the fill from the main draw to the consolation rows. The first round of 32 has
        // 16 losers, hence 16 lines, whose planning numbers lie above 100000 and still end in the
        // line.
        Maker.Consolation = true;
        Maker.SetFillOrder(0);
        ASSERT_EQ(Maker.FillOrder->Count(), 16);
        for (int k = 1; k <= 16; ++k) {
            EXPECT_GT(Maker.FillOrder->GetMatch(k - 1)->FPlanning, 100000);
            EXPECT_EQ(Maker.FillOrder->GetMatch(k - 1)->FPlanning % 1000, ByePosition(16, k));
        }
    }
}

// A draw size with no order of its own (12 lines on a skeleton of 16, a qualifying draw of four sections of
// six) names each line the draw has once, so every entry gets a line of its own.
TEST_F(DrawMakerTest, ADrawSizeWithoutAnOrderOfItsOwnNamesEachOfItsLinesOnce)
{
    struct Case {
        const char* Name;
        int Type;
        int Size;
        int Sections;
    };
    const Case cases[] = {
        {"knock-out of 12", dtElimination, 12, 0},
        {"knock-out of 24", dtElimination, 24, 0},
        {"qualifying of 24 into 4", dtQualifying, 24, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Loops over a copy, because SetStage(nullptr) changes the stage's own draw list while the
        // loop runs.
        for (TDraw* old : std::vector<TDraw*>(Stage->FDrawList->begin(), Stage->FDrawList->end()))
            old->SetStage(nullptr);
        TDraw* draw =
            c.Type == dtQualifying
                ? AddDraw(dtQualifying, c.Size,
                          Generate([&](TDrawGenerator& g) { g.MakeQualifying(c.Size, c.Sections); }), "Q")
                : AddDraw(c.Type, c.Size, Generate([&](TDrawGenerator& g) { g.MakeElimination(c.Size); }), "Main");
        // The number of sections for the qualifying case; the knock-out cases have 0 here.
        draw->FDrawEndSize = c.Sections;
        Maker.SetFillOrder(0);
        std::set<int> lines;
        for (const auto& [name, line] : FillLines())
            lines.insert(line);
        // A line named twice would make the set smaller than the fill order. The next check
        // compares with the size, so a line left out is noticed too.
        EXPECT_EQ(int(lines.size()), Maker.FillOrder->Count());
        EXPECT_EQ(int(lines.size()), c.Size);

        // A full draw and one with two entries fewer: every entry stands on a line of its own.
        for (const int missing : {0, 2}) {
            // The entries of the previous round are removed, so the count below is about this size
            // and this number of missing entries alone.
            while (Stage->FStageEntryList->Count() > 0)
                Stage->FStageEntryList->Delete(0);
            for (int i = 0; i < c.Size - missing; ++i)
                Enter();
            ScopedRandomSeed random(5);
            Maker.Execute();
            std::set<const TEntry*> placed;
            // Empty lines are skipped and an entry standing on two lines counts once, so the total
            // is right only if no entry was lost or doubled.
            for (int line = 1; line <= c.Size; ++line)
                if (const TEntry* entry = EntryOnLine(draw, line))
                    placed.insert(entry);
            EXPECT_EQ(int(placed.size()), c.Size - missing) << missing << " missing";
        }
    }
}

TEST_F(DrawMakerTest, OptimalClubSeparationPairsTwoEvenClubsAndRunsEveryTryWhenNoPerfectDrawExists)
{
    ScopedRandomSeed seed(11);
    TDraw* draw = EightLinesOfTwoClubs(4, 4);
    Maker.Execute();
    EXPECT_EQ(Maker.BestNumErrors, 0);
    for (int line = 1; line <= 8; line += 2) {
        const TEntry* a = EntryOnLine(draw, line);
        const TEntry* b = EntryOnLine(draw, line + 1);
        ASSERT_TRUE(a && b) << line;
        EXPECT_NE(ClubOf(a), ClubOf(b)) << line;
    }
    // The lottery stops at the first perfect try, so the log line without errors carries the same
    // number as TriesRun.
    EXPECT_TRUE(std::any_of(Maker.Log.begin(), Maker.Log.end(), [&](const QString& line) {
        return line.startsWith(QStringLiteral("--COMPLETE---- Try: %1 -- Errors: 0 ").arg(Maker.TriesRun()));
    }));

    // Five of one club cannot all avoid each other in four matches.
    Stage->FStageEntryList->Get(4)->FEntry->FPlayer1->SetClub(Club(QStringLiteral("North")));
    Maker.Execute();
    EXPECT_GT(Maker.BestNumErrors, 0);
    EXPECT_EQ(Maker.NumTries(), 5000);
    // No try can be perfect here, so nothing stops the lottery before its full 5000 tries.
    EXPECT_EQ(Maker.TriesRun(), 5000);
}

TEST_F(DrawMakerTest, TopTwoSeparationPutsTheBestTwoOfEachClubIntoDifferentHalves)
{
    TDraw* draw = EightLinesOfTwoClubs(4, 4);
    // Overrides the "Optimal" setting that the helper made, so that only the best two of each club
    // have to be kept apart.
    Maker.SeparationOptimization = 1;
    Maker.SeparateTopX = 2;
    for (uint64_t s = 1; s <= 10; ++s) {
        ScopedRandomSeed seed(s);
        Maker.Execute();
        // A perfect try ends the lottery, so the ranks of the last try are those of the kept one.
        ASSERT_EQ(Maker.BestNumErrors, 0);
        std::map<QString, std::set<int>> halvesOfTopTwo;
        for (int line = 1; line <= 8; ++line)
            for (const TEntryPlaceHolder* holder : Maker.EntryPlaceHolders)
                if (holder->FEntry == EntryOnLine(draw, line) && holder->HasTopXRanking() && holder->FTopXRanking <= 2)
                    halvesOfTopTwo[ClubOf(holder->FEntry)].insert((line - 1) / 4);
        // Both halves in the set mean one of the top two in each; two in the same half would leave
        // a single value.
        EXPECT_EQ(halvesOfTopTwo[QStringLiteral("North")], (std::set<int>{0, 1})) << s;
        EXPECT_EQ(halvesOfTopTwo[QStringLiteral("South")], (std::set<int>{0, 1})) << s;
    }
}

// The free lines are shared out among the clubs for the whole try before the entries are drawn, so a large draw
// of many clubs is perfect within a few tries instead of failing whenever another club has filled the half
// that a club still needs.
TEST_F(DrawMakerTest, ManyClubsInALargeDrawAreKeptApartWithinAFewTries)
{
    TDraw* draw = AddEliminationDraw(256);
    // The remainder deals 224 entries out to 16 clubs, 14 each. The first 16 are seeded 1 to 16,
    // so each club has exactly one seed, and 32 lines stay empty.
    for (int i = 0; i < 224; ++i)
        Enter(QStringLiteral("Club %1").arg(i % 16 + 1), i < 16 ? i + 1 : 0);
    Maker.SeparationType = 1;
    Maker.SeparationOptimization = 2;
    for (uint64_t s = 1; s <= 3; ++s) {
        ScopedRandomSeed seed(s);
        Maker.Execute();
        EXPECT_EQ(Maker.BestNumErrors, 0) << s;
        EXPECT_LE(Maker.TriesRun(), 20) << s;
        int pairs = 0, entries = 0;
        for (int line = 1; line < 256; line += 2) {
            const TEntry* a = EntryOnLine(draw, line);
            const TEntry* b = EntryOnLine(draw, line + 1);
            // Counts the filled lines next to the clashes, because a lottery that lost entries
            // could otherwise look free of clashes.
            entries += (a != nullptr) + (b != nullptr);
            pairs += a && b && ClubOf(a) == ClubOf(b);
        }
        EXPECT_EQ(entries, 224) << s;
        EXPECT_EQ(pairs, 0) << s;
    }
}

TEST_F(DrawMakerTest, MoreThan128PlaceholdersRunAFifthOfTheTries)
{
    ScopedRandomSeed seed(3);
    AddEliminationDraw(256);
    // 129 is the smallest number above 128, and it also rules out a perfect draw: 256 lines make
    // 128 matches, so at least two of the 129 club mates must meet.
    EnterClub(QStringLiteral("Only"), 129);
    Maker.SeparationType = 1;
    Maker.SeparationOptimization = 2;
    Maker.Execute();
    EXPECT_GT(Maker.BestNumErrors, 0);
    // A fifth of the 5000 tries that a small draw gets.
    EXPECT_EQ(Maker.NumTries(), 1000);
    EXPECT_EQ(Maker.TriesRun(), 1000);
}

TEST_F(DrawMakerTest, TennisSeedsTakeTheirGroupsLinesAndTheByesGoBesideTheBestSeeds)
{
    TDraw* draw = AddEliminationDraw(32);
    for (int seed = 1; seed <= 8; ++seed)
        Enter(QString(), seed);
    // Eight seeds and 21 others are 29 entries for 32 lines, which leaves three byes.
    for (int i = 0; i < 21; ++i)
        Enter();
    std::set<int> linesOfSeed3;
    for (uint64_t s = 1; s <= 12; ++s) {
        ScopedRandomSeed seed(s);
        Maker.Execute();
        EXPECT_EQ(LineOfSeed(draw, 1), 1);
        EXPECT_EQ(LineOfSeed(draw, 2), 32);
        // Compared as sets, since the lottery decides which seed of a group gets which line: seed
        // 3 may stand on 9 or on 24, and seed 4 takes the other one.
        EXPECT_EQ((std::set<int>{LineOfSeed(draw, 3), LineOfSeed(draw, 4)}), (std::set<int>{9, 24}));
        EXPECT_EQ((std::set<int>{LineOfSeed(draw, 5), LineOfSeed(draw, 6), LineOfSeed(draw, 7), LineOfSeed(draw, 8)}),
                  (std::set<int>{8, 16, 17, 25}));
        linesOfSeed3.insert(LineOfSeed(draw, 3));
        // The three byes face seeds 1 to 3, wherever seed 3 was drawn.
        std::set<int> empty;
        for (int line = 1; line <= 32; ++line)
            if (!EntryOnLine(draw, line))
                empty.insert(line);
        const int seed3 = LineOfSeed(draw, 3);
        EXPECT_EQ(empty, (std::set<int>{2, 31, seed3 % 2 == 1 ? seed3 + 1 : seed3 - 1}));
    }
    // Over the twelve random seeds both lines came up, so the check of the third bye was made for
    // both places.
    EXPECT_EQ(linesOfSeed3, (std::set<int>{9, 24}));
}

// As many byes as seeds or more, with the last seed group only partly filled: the lottery draws the last
// seeds onto any line of their group, and every seed up to the number of byes still faces one; the other
// byes never make a match of two empty lines, and no entry is lost.
TEST_F(DrawMakerTest, EverySeedUpToTheNumberOfByesFacesAByeWhereverItWasDrawn)
{
    struct Case {
        int Lines;
        int Seeds;
        int Byes;
    };
    // Each case leaves the last seed group partly filled: 3 seeds end inside 3/4, 5 to 7 inside
    // 5/8, and 10 to 12 inside 9/16.
    std::vector<Case> cases = {{16, 3, 3}};
    for (int seeds = 5; seeds <= 7; ++seeds)
        for (int byes = 6; byes <= 7; ++byes)
            cases.push_back({32, seeds, byes});
    for (int seeds = 10; seeds <= 12; ++seeds)
        for (int byes = 12; byes <= 14; ++byes)
            cases.push_back({64, seeds, byes});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Lines << " lines, " << c.Seeds << " seeds, " << c.Byes << " byes");
        while (Stage->FStageEntryList->Count() > 0)
            Stage->FStageEntryList->Delete(0);
        for (TDraw* old : std::vector<TDraw*>(Stage->FDrawList->begin(), Stage->FDrawList->end()))
            old->SetStage(nullptr);
        TDraw* draw = AddEliminationDraw(c.Lines);
        for (int seed = 1; seed <= c.Seeds; ++seed)
            Enter(QString(), seed);
        // Fills up to the lines minus the byes. With 16 lines, 3 seeds and 3 byes that is 10
        // unseeded entries, 13 in all.
        for (int i = c.Seeds; i < c.Lines - c.Byes; ++i)
            Enter();
        std::set<int> linesOfLastSeed;
        for (uint64_t s = 1; s <= 24; ++s) {
            SCOPED_TRACE(testing::Message() << "random seed " << s);
            ScopedRandomSeed random(s);
            Maker.Execute();
            std::set<const TEntry*> placed;
            for (int line = 1; line <= c.Lines; ++line)
                if (const TEntry* entry = EntryOnLine(draw, line))
                    placed.insert(entry);
            ASSERT_EQ(int(placed.size()), c.Lines - c.Byes);
            // The smaller number counts: with 7 seeds and 6 byes only seeds 1 to 6 can face an
            // empty line.
            for (int seed = 1; seed <= std::min(c.Seeds, c.Byes); ++seed) {
                const int line = LineOfSeed(draw, seed);
                ASSERT_GT(line, 0) << "seed " << seed;
                const int opponent = line % 2 == 1 ? line + 1 : line - 1;
                EXPECT_EQ(EntryOnLine(draw, opponent), nullptr) << "seed " << seed << " on line " << line;
            }
            // A match needs at least one entry; two byes together would send nobody to the next
            // round.
            for (int line = 1; line <= c.Lines; line += 2)
                EXPECT_TRUE(EntryOnLine(draw, line) || EntryOnLine(draw, line + 1)) << "two byes at line " << line;
            linesOfLastSeed.insert(LineOfSeed(draw, c.Seeds));
        }
        // The lotteries did draw the last seed onto more than one line of its group.
        EXPECT_GT(linesOfLastSeed.size(), 1u);
    }
}

TEST_F(DrawMakerTest, SpreadByesPutTheThirdAndFourthByeIntoTheQuartersWithoutASeed)
{
    T->FOrganization = 31;
    TDraw* draw = AddEliminationDraw(32);
    Enter(QString(), 1);
    Enter(QString(), 2);
    // Two seeds and 24 others are 26 entries, so the draw has six byes.
    for (int i = 0; i < 24; ++i)
        Enter();
    for (uint64_t s = 1; s <= 10; ++s) {
        ScopedRandomSeed seed(s);
        Maker.Execute();
        std::map<int, int> byesPerQuarter;
        for (int line = 1; line <= 32; ++line)
            if (!EntryOnLine(draw, line))
                ++byesPerQuarter[(line - 1) / 8];
        EXPECT_FALSE(EntryOnLine(draw, 2));
        EXPECT_FALSE(EntryOnLine(draw, 31));
        // Seed 1 stands in quarter 0 and seed 2 in quarter 3, so quarters 1 and 2 are the ones
        // without a seed. Where the last two byes go is left open; only the total of six is
        // checked.
        EXPECT_GE(byesPerQuarter[1], 1);
        EXPECT_GE(byesPerQuarter[2], 1);
        EXPECT_EQ(byesPerQuarter[0] + byesPerQuarter[1] + byesPerQuarter[2] + byesPerQuarter[3], 6);
    }
}

TEST_F(DrawMakerTest, FourGroupsSpreadTheEntriesOfEachClub)
{
    std::vector<TDraw*> groups;
    for (int g = 1; g <= 4; ++g)
        groups.push_back(AddGroup(4, QStringLiteral("Group %1").arg(g)));
    // Four clubs with four entries fill the 16 places of the groups exactly, so a perfect lottery
    // has to put one entry of each club into each group.
    for (const char* club : {"A", "B", "C", "D"})
        EnterClub(QLatin1String(club), 4);
    Maker.SeparationType = 1;
    Maker.SeparationOptimization = 2;
    for (uint64_t s = 1; s <= 5; ++s) {
        ScopedRandomSeed seed(s);
        Maker.Execute();
        EXPECT_EQ(Maker.BestNumErrors, 0);
        for (const TDraw* group : groups) {
            std::set<QString> clubs;
            for (const TMatchPlaceHolder* position : Maker.LotteryDrawOrder)
                if (position->FMatch->FDraw == group && position->FEntryPlaceHolder)
                    clubs.insert(ClubOf(position->FEntryPlaceHolder->FEntry));
            // Four different clubs among four places leave no room for a club to appear twice.
            EXPECT_EQ(clubs.size(), 4u) << group->FName.toStdString();
        }
    }
}

TEST_F(DrawMakerTest, FourGroupsTakeTheirSeedsOnTheFirstTwoLines)
{
    std::vector<TDraw*> groups;
    for (int g = 1; g <= 4; ++g)
        groups.push_back(AddGroup(4, QStringLiteral("Group %1").arg(g)));
    for (int seed = 1; seed <= 8; ++seed)
        Enter(QString(), seed);
    for (int i = 0; i < 8; ++i)
        Enter();
    ScopedRandomSeed seed(5);
    Maker.Execute();
    // Compares the position's own FLine, because the planning numbers of a group do not end in the
    // line as those of a knock-out draw do. -1 means no entry was found, which differs from 0 for
    // an unseeded entry.
    const auto seedAt = [&](const TDraw* group, int line) {
        for (const TMatchPlaceHolder* position : Maker.LotteryDrawOrder)
            if (position->FMatch->FDraw == group && position->FLine == line && position->FEntryPlaceHolder)
                return position->FEntryPlaceHolder->FEntry->FStageEntries->FindStage(Stage)->FSeed1;
        return -1;
    };
    EXPECT_EQ(seedAt(groups[0], 1), 1);
    EXPECT_EQ(seedAt(groups[1], 1), 2);
    // Seeds 1 and 2 have fixed groups, while 3 and 4 are drawn between the last two, so only the
    // pair can be checked. The same holds for seeds 5 to 8 on the second lines.
    EXPECT_EQ((std::set<int>{seedAt(groups[2], 1), seedAt(groups[3], 1)}), (std::set<int>{3, 4}));
    std::set<int> secondLine;
    for (const TDraw* group : groups)
        secondLine.insert(seedAt(group, 2));
    EXPECT_EQ(secondLine, (std::set<int>{5, 6, 7, 8}));
}

TEST_F(DrawMakerTest, AQualifyingDrawIsFilledSectionBySectionAndSpreadsEachClubOverTheSections)
{
    TDraw* draw =
        AddDraw(dtQualifying, 16, Generate([](TDrawGenerator& g) { g.MakeQualifying(16, 4); }), QStringLiteral("Q"));
    // Four sections of four lines each. Section s, counted from 0, covers lines s * 4 + 1 to s * 4
    // + 4.
    draw->FDrawEndSize = 4;
    for (const char* club : {"A", "B", "C", "D"})
        EnterClub(QLatin1String(club), 4);
    Maker.SeparationType = 1;
    Maker.SeparationOptimization = 2;
    ScopedRandomSeed seed(23);
    Maker.Execute();
    // The first line of every section in section order, then the other lines section by section backwards.
    ASSERT_EQ(Maker.FillOrder->Count(), 16);
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(Maker.FillOrder->GetMatch(s)->FPlanning % 1000, s * 4 + ByePosition(4, 1));
    EXPECT_EQ(Maker.FillOrder->GetMatch(4)->FPlanning % 1000, 3 * 4 + ByePosition(4, 2));
    EXPECT_EQ(Maker.BestNumErrors, 0);
    for (int section = 0; section < 4; ++section) {
        std::set<QString> clubs;
        for (int line = section * 4 + 1; line <= section * 4 + 4; ++line)
            clubs.insert(ClubOf(EntryOnLine(draw, line)));
        // Each section has four lines and each club four entries, so four clubs per section means
        // that every club is in every section once.
        EXPECT_EQ(clubs.size(), 4u) << section;
    }
}

TEST_F(DrawMakerTest, DoublesPartnersNeverMeetInTheFirstRoundWhileALineIsFree)
{
    TDraw* draw = AddEliminationDraw(8);
    for (int i = 0; i < 8; ++i)
        Enter();
    TEvent* doubles = T->Events->Add();
    doubles->FEventType = gtDoubles;
    // The partnership exists only in another event: the players of the first two singles entries
    // form a pair there. The lottery has to find it through the players, as nothing in the singles
    // event links them.
    TEntry* pair = AddEntry(doubles, Stage->FStageEntryList->Get(0)->FEntry->FPlayer1,
                            Stage->FStageEntryList->Get(1)->FEntry->FPlayer1);
    ASSERT_TRUE(pair);
    const TEntry* a = Stage->FStageEntryList->Get(0)->FEntry;
    const TEntry* b = Stage->FStageEntryList->Get(1)->FEntry;
    const auto partnersMeet = [&] {
        for (int line = 1; line <= 8; line += 2) {
            // A set ignores who stands on the upper line, so one comparison covers both ways the
            // partners can meet.
            const std::set<const TEntry*> match{EntryOnLine(draw, line), EntryOnLine(draw, line + 1)};
            if (match == std::set<const TEntry*>{a, b})
                return true;
        }
        return false;
    };
    int metWithoutFilter = 0;
    for (uint64_t s = 1; s <= 30; ++s) {
        ScopedRandomSeed seed(s);
        Maker.SeparateDoublesPartners = false;
        Maker.Execute();
        metWithoutFilter += partnersMeet() ? 1 : 0;
        // Starts the random numbers again from the same seed, so both lotteries of a round begin
        // alike and differ only in the setting.
        ScopedRandomSeed again(s);
        Maker.SeparateDoublesPartners = true;
        Maker.Execute();
        EXPECT_FALSE(partnersMeet()) << s;
    }
    // The filter is what keeps them apart: some lotteries without it pair them.
    EXPECT_GT(metWithoutFilter, 0);
}

TEST_F(DrawMakerTest, TheSameSeedRepeatsTheLotteryAndTheLogNamesEachTrysSeed)
{
    TDraw* draw = AddEliminationDraw(16);
    // Twelve entries for 16 lines leave four byes, so the comparison also covers which lines stay
    // empty.
    EnterClub(QStringLiteral("North"), 7);
    EnterClub(QStringLiteral("South"), 5);
    Maker.SeparationType = 1;
    Maker.SeparationOptimization = 2;
    const auto lottery = [&] {
        std::vector<const TEntry*> lines;
        for (int line = 1; line <= 16; ++line)
            lines.push_back(EntryOnLine(draw, line));
        return lines;
    };
    std::vector<const TEntry*> first;
    {
        ScopedRandomSeed seed(42);
        Maker.Execute();
        first = lottery();
    }
    {
        // The same Maker runs again, so the equal result also shows that nothing left over from
        // the first Execute influences the second.
        ScopedRandomSeed seed(42);
        Maker.Execute();
        EXPECT_EQ(lottery(), first);
    }
    EXPECT_TRUE(std::any_of(Maker.Log.begin(), Maker.Log.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("--COMPLETE---- Try: 1 -- Errors: ")) &&
               line.contains(QStringLiteral("--- Random: "));
    }));
}

// Each entry's options line in the log names every line it could take as "draw-planning", in the order
// the search found them; without separation that is every free line, one fewer for each entry placed.
TEST_F(DrawMakerTest, TheLogListsEachEntrysOptionsAsDrawAndPlanning)
{
    AddEliminationDraw(8);
    // An empty club name enters eight players without a club. With no separation set, nothing but
    // occupied lines reduces the choice.
    EnterClub(QString(), 8);
    ScopedRandomSeed seed(7);
    Maker.Execute();
    std::vector<QStringList> options;
    for (const QString& line : Maker.Log)
        if (line.startsWith(QStringLiteral("LotteryOptions: ")))
            options.push_back(line.mid(16).split(QStringLiteral("  "), Qt::SkipEmptyParts));
    // One line per entry also shows that there was a single try, since a further one would log its
    // own options.
    ASSERT_EQ(options.size(), 8u);
    const QStringList all = {"Main-4001", "Main-4002", "Main-4003", "Main-4004",
                             "Main-4005", "Main-4006", "Main-4007", "Main-4008"};
    QStringList first = options.front();
    // Sorted in a copy, because the order of the search is not the subject here, only that all
    // eight lines are offered.
    first.sort();
    EXPECT_EQ(first, all);
    for (size_t i = 0; i < options.size(); ++i) {
        // The first entry can choose among eight lines, the second among seven, and the last has
        // one left.
        EXPECT_EQ(options[i].size(), qsizetype(8 - i)) << i;
        for (const QString& option : options[i])
            EXPECT_TRUE(all.contains(option)) << option.toStdString();
    }
    // Every option, the last too, ends with its two-space separator.
    const auto firstLine = std::find_if(Maker.Log.begin(), Maker.Log.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("LotteryOptions: "));
    });
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^LotteryOptions: (Main-400[1-8]  ){8}$")).match(*firstLine).hasMatch())
        << firstLine->toStdString();
}

TEST_F(DrawMakerTest, SavingWritesTheBestLotteryInOneTransactionAndLogsTheDraw)
{
    ScopedRandomSeed seed(9);
    TDraw* draw = EightLinesOfTwoClubs(3, 3);
    Maker.Execute();

    int commits = 0;
    // Starts with a type other than the expected one, so the test fails if the commit hook does
    // not run; -1 does the same for the logged ID.
    TMatchListType commitType = mltBatch;
    int savedMatches = 0;
    // Stands in for the commit. The transaction is read inside the hook, before its save list is
    // emptied, and clearing the list keeps the rows from being counted again by another commit.
    T->FOnCommitTransaction = [&] {
        ++commits;
        commitType = T->Transaction()->MatchListType;
        savedMatches = T->Transaction()->MatchListSave->Count();
        T->Transaction()->MatchListSave->Clear();
    };
    QString logText;
    int category = 0, action = 0, data = -1;
    T->FOnSaveTournamentLog = [&](int group, int act, const QString& text, int id) {
        category = group;
        action = act;
        logText = text;
        data = id;
    };
    Maker.SaveLottery();

    EXPECT_EQ(commits, 1);
    EXPECT_EQ(commitType, mltPlanningMakeDraw);
    // At least the eight first-round rows; rows of the next round that receive an entry through a
    // bye may come on top.
    EXPECT_GE(savedMatches, 8);
    EXPECT_EQ(category, 4);
    EXPECT_EQ(action, 4);
    EXPECT_EQ(data, Event->ID());
    const QStringList lines = logText.split(QStringLiteral("\r\n"));
    for (const char* expected : {"Draw Made", "Separation:Club", "Optimization:Optimal", "Stage:Main Draw"})
        EXPECT_TRUE(lines.contains(QLatin1String(expected))) << expected;
    // The rows now hold the lottery's entries, and the byes went on to the next round.
    for (int line = 1; line <= 8; ++line)
        EXPECT_EQ(RowOfDraw(draw, 4000 + line)->FEntry, EntryOnLine(draw, line)) << line;
    EXPECT_EQ(RowOfDraw(draw, 4001)->FEntry != nullptr, true);
    int forwarded = 0;
    for (int m = 1; m <= 4; ++m)
        if (RowOfDraw(draw, 3000 + m)->FEntry)
            ++forwarded;
    // Six entries on eight lines make two byes, so exactly two of the second-round rows 3001 to
    // 3004 already have their entry.
    EXPECT_EQ(forwarded, 2);

    Maker.ClearDraws();
    // Goes through the rows of all rounds, so the entries carried on by a bye must be gone as
    // well.
    for (TMatch* row : *draw->FMatches)
        EXPECT_EQ(row->FEntry, nullptr) << row->FPlanning;
}

TEST_F(DrawMakerTest, SavingWarnsOfAPlacedPlayersScheduleClash)
{
    ScopedPrompter prompter;
    ScopedRandomSeed seed(3);
    AddEliminationDraw(8);
    TEntry* busy = Enter()->FEntry;
    Enter();
    // The busy player is already due on two courts at 10:00 in two other events.
    const TDateTime ten = EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0);
    MatchInNewEvent(QStringLiteral("Plate"), busy->FPlayer1, ten);
    MatchInNewEvent(QStringLiteral("Mixed"), busy->FPlayer1, ten);
    T->FOnCommitTransaction = [&] { T->Transaction()->MatchListSave->Clear(); };

    Maker.Execute();
    Maker.SaveLottery();
    // Only the placed entry with a clash is reported, once, as a warning naming the player.
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_TRUE(prompter->Messages[0].startsWith(busy->FPlayer1->FLName() + " has a conflicting match on "))
        << prompter->Messages[0].toStdString();
    EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtWarning);
}

TEST_F(DrawMakerTest, EntriesBeyondTheLinesAreNamedAndStayInTheEntryList)
{
    ScopedPrompter prompter;
    ScopedRandomSeed seed(5);
    TDraw* draw = AddEliminationDraw(4);
    for (int i = 0; i < 6; ++i)
        Enter();
    T->FOnCommitTransaction = [&] { T->Transaction()->MatchListSave->Clear(); };
    Maker.Execute();
    Maker.SaveLottery();

    std::set<const TEntry*> placed;
    for (int line = 1; line <= 4; ++line)
        placed.insert(RowOfDraw(draw, 3000 + line)->FEntry);
    ASSERT_EQ(placed.size(), 4u);
    ASSERT_FALSE(placed.count(nullptr));
    // Works out the entries left over from the saved rows, independently of NotPlaced, and sorts
    // them without regard to case, the order in which NotPlaced and the message must list them.
    QStringList left;
    for (const TStageEntry* stageEntry : *Stage->FStageEntryList)
        if (!placed.count(stageEntry->FEntry))
            left << stageEntry->FEntry->Caption(false);
    ASSERT_EQ(left.size(), 2);
    left.sort(Qt::CaseInsensitive);
    EXPECT_EQ(Maker.NotPlaced(), left);
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_EQ(prompter->Messages[0], QStringLiteral("The draw has 4 lines for 6 entries. These entries were not placed "
                                                    "and stay in the entry list:\r\n") +
                                         left.join(QStringLiteral("\r\n")));
    EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtWarning);
    EXPECT_EQ(Stage->FStageEntryList->Count(), 6) << "nothing left the entry list";

    // A draw with room for everyone says nothing.
    prompter->Messages.clear();
    // Two deletions bring the six entries down to the four lines of the draw. The rows are then
    // cleared, so the second lottery does not start from the saved one.
    Stage->FStageEntryList->Delete(Stage->FStageEntryList->Count() - 1);
    Stage->FStageEntryList->Delete(Stage->FStageEntryList->Count() - 1);
    Maker.ClearDraws();
    Maker.Execute();
    Maker.SaveLottery();
    EXPECT_TRUE(Maker.NotPlaced().isEmpty());
    EXPECT_TRUE(prompter->Messages.isEmpty());
}

TEST_F(DrawMakerTest, TheSharedEngineIsForgottenWhenItDies)
{
    {
        TDrawMaker shared;
        SetSharedDrawMaker(&shared);
        EXPECT_EQ(SharedDrawMaker(), &shared);
    }
    // The inner block has destroyed the engine, so the shared pointer must have been reset;
    // otherwise it would point to an object that no longer exists.
    EXPECT_EQ(SharedDrawMaker(), nullptr);
}
