// Every draw type at every size the draw dialogs offer is generated and checked as a whole: unique planning
// numbers, links to existing rows, targets that take the row, and winners' paths that end at a final.
#include "tests/support/DrawSkeleton.h"
#include "tests/support/BuildPaths.h"

#include <gtest/gtest.h>

namespace {

// Doubles from the first size until it passes the last, which is included: (2, 8) gives 2, 4, 8,
// and (2, 1) gives nothing. The start must be above 0, since doubling 0 would never end the loop.
std::vector<int> PowersOfTwo(int from, int to)
{
    std::vector<int> sizes;
    for (int s = from; s <= to; s *= 2)
        sizes.push_back(s);
    return sizes;
}

// Uses EXPECT rather than ASSERT, so a bad draw is reported under its name and the loops go on to
// the next. The numbers in dangling are handed on to StructureFaults as links that may name a
// missing row.
void ExpectSound(const SkRows& rows, const std::string& what, const std::set<int>& dangling = {})
{
    // Checked on its own, because a maker that returns no rows leaves no row in which a fault
    // could be found.
    EXPECT_FALSE(rows.empty()) << what;
    const QStringList faults = StructureFaults(rows, dangling);
    EXPECT_TRUE(faults.isEmpty()) << what << ": " << faults.mid(0, 10).join(QStringLiteral("; ")).toStdString();
}

// 0 asks for no play-off; the other values are numbers of places played off.
const int KPlayOffSizes[] = {0, 4, 8, 16, 32, 64};

} // namespace

TEST(DrawGeneratorStructure, KnockOutTypes)
{
    // For size 8 the play-offs 0, 4 and 8 remain, each with one elimination and the ends 2 and 4:
    // nine draws before the monrad.
    for (int size : PowersOfTwo(2, 512)) {
        for (int playOff : KPlayOffSizes) {
            // MakeProgressive itself accepts a play-off wider than the draw, so the limit has to
            // be kept here.
            if (playOff > size)
                continue;
            ExpectSound(Generate([&](TDrawGenerator& g) { g.MakeProgressive(size, 1, playOff, 0); }),
                        "elimination " + std::to_string(size) + " play-off " + std::to_string(playOff));
            // End 1 is the elimination above, so the ends run from 2 to half the size; size 2 has
            // none.
            for (int end : PowersOfTwo(2, size / 2))
                ExpectSound(Generate([&](TDrawGenerator& g) { g.MakeProgressive(size, end, playOff, 0); }),
                            "qualifying " + std::to_string(size) + "/" + std::to_string(end) + " play-off " +
                                std::to_string(playOff));
        }
        // Playing off as many places as there are lines also covers sizes the play-off list lacks:
        // 2 and 128 to 512.
        ExpectSound(Generate([&](TDrawGenerator& g) { g.MakeProgressive(size, 1, size, 0); }),
                    "monrad " + std::to_string(size));
        ExpectSound(Generate([&](TDrawGenerator& g) { g.MakeAMT(size); }), "AMT " + std::to_string(size));
        if (size >= 4)
            ExpectSound(Generate([&](TDrawGenerator& g) { g.MakeMatchplay(size); }),
                        "matchplay " + std::to_string(size));
    }
    for (int size : {2, 4, 8, 16, 32, 64})
        ExpectSound(Generate([&](TDrawGenerator& g) { g.MakeCompass(size); }), "compass " + std::to_string(size));
    // The losers' bracket winner is copied onto 3002 from 101001; its partner 101002 never exists.
    for (int size : PowersOfTwo(4, 64))
        ExpectSound(Generate([&](TDrawGenerator& g) { g.MakeDoubleElimination(size); }),
                    "double elimination " + std::to_string(size), {101002});
    ExpectSound(Generate([](TDrawGenerator& g) { g.MakeRankingSystem16_5(16); }), "ranking system 16/5");
    ExpectSound(Generate([](TDrawGenerator& g) { g.MakeContinuous(16); }), "continuous 16");
    ExpectSound(Generate([](TDrawGenerator& g) { g.MakeContinuous(32); }), "continuous 32");
}

TEST(DrawGeneratorStructure, ConsolationsUnderTheirMainDraws)
{
    for (int size : PowersOfTwo(2, 512)) {
        const SkRows main = Generate([&](TDrawGenerator& g) { g.MakeProgressive(size, 1, 0, 0); });
        // Looked up for each consolation row's first source; 0 and numbers from 100000 up are
        // exempt, as they name no main meeting.
        std::set<int> mainPlannings;
        for (const SkRow& r : main)
            mainPlannings.insert(r.Planning);
        std::vector<std::pair<std::string, SkRows>> consolations = {
            {"first round", Generate([&](TDrawGenerator& g) { g.MakeConsolationFirstRound(size); })},
            {"custom", Generate([&](TDrawGenerator& g) { g.MakeConsolationCustom(size, 0); })},
        };
        // With two lines there is no second round: the first match's feed level would name a missing row.
        if (size >= 4)
            consolations.emplace_back("first match",
                                      Generate([&](TDrawGenerator& g) { g.MakeConsolationFirstMatch(size); }));
        // The round is not tied to the size: even two lines are tried with 64.
        for (int round : PowersOfTwo(2, 64))
            consolations.emplace_back("full feed-in " + std::to_string(round),
                                      Generate([&](TDrawGenerator& g) { g.MakeConsolationFullFeedIn(size, round); }));
        if (size >= 4) {
            consolations.emplace_back("triple plate",
                                      Generate([&](TDrawGenerator& g) { g.MakeConsolationTriplePlate(size); }));
            consolations.emplace_back("all rounds",
                                      Generate([&](TDrawGenerator& g) { g.MakeConsolationFullRepechage(size); }));
        }
        if (size >= 8 && size <= 128)
            consolations.emplace_back("semi-finalists",
                                      Generate([&](TDrawGenerator& g) { g.MakeConsolationRepechage(size); }));

        const SkRows playOff = Generate([](TDrawGenerator& g) { g.MakeConsolationPlayOff(); });
        for (const auto& [name, rows] : consolations) {
            const std::string what = name + " " + std::to_string(size);
            // Links cross from the consolation into the main draw, so the two are checked
            // together; alone, the consolation would name missing rows.
            const SkRows draw = WithConsolation(main, rows);
            ExpectSound(draw, what);
            // Every loser who enters the consolation comes from an existing main meeting.
            for (const SkRow& r : rows)
                EXPECT_TRUE(r.Source1 >= 100000 || r.Source1 == 0 || mainPlannings.count(r.Source1))
                    << what << ": " << r;
            // A play-off on top of a consolation with semi-finals.
            if (FindRow(rows, 103004) && !FindRow(rows, 101002))
                ExpectSound(WithPlayOff(draw, playOff), what + " with play-off");
        }
    }
}

TEST(DrawGeneratorStructure, GroupsLaddersAndTemplates)
{
    std::vector<int> sizes;
    for (int lines = 1; lines <= 16; ++lines)
        sizes.push_back(lines);
    // Two cycles of 99 lines need columns up to 198, still below the 1000 that separates one
    // line's rows from the next.
    sizes.insert(sizes.end(), {32, 64, 99});
    for (int lines : sizes) {
        for (int doubles : {1, 2}) {
            const SkRows rows = Generate([&](TDrawGenerator& g) { g.MakeRoundRobin(lines, doubles); });
            const std::string what = "round robin " + std::to_string(lines) + "x" + std::to_string(doubles);
            ExpectSound(rows, what);
            // Holds pointers into rows, which is const and outlives the map, so they stay valid.
            std::unordered_map<int, const SkRow*> byPlanning;
            for (const SkRow& r : rows)
                byPlanning.emplace(r.Planning, &r);
            // Each pairing has its mirrored twin in the opponent's line.
            for (const SkRow& r : rows) {
                // A row without sources stands for the line itself, not for a pairing, and has no
                // twin.
                if (r.Source1 == 0)
                    continue;
                // Columns run on through the cycles. With 5 lines, row 2006 is in column 6, and (6
                // - 1) / 5 puts it in cycle 1, the second.
                const int cycle = (r.Planning % 1000 - 1) / lines;
                // The opponent's line number plus the column of this row's line in the same cycle:
                // 2006 has Source2 1000, so its twin is 1000 + 5 + 2 = 1007.
                const int twin = r.Source2 + cycle * lines + r.Planning / 1000;
                const auto t = byPlanning.find(twin);
                // Must stop the test on failure, as the next line dereferences the iterator.
                ASSERT_NE(t, byPlanning.end()) << what << ": " << r;
                EXPECT_EQ(t->second->Source2, r.Source1) << what << ": " << r;
            }
        }
        ExpectSound(Generate([&](TDrawGenerator& g) { g.MakeSwissLadder(lines, 12); }),
                    "swiss ladder " + std::to_string(lines));
    }
    for (int size : {8, 16, 32}) {
        TDrawGenerator g;
        g.ReadFromTemplate(build_paths::SourceDir() + QStringLiteral("/data/drawtemplates/ProgressiveKnockout%1.csv").arg(size));
        ExpectSound(RowsOf(g.DBMatches), "progressive knockout " + std::to_string(size));
    }
}
