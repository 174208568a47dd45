// The "Optimal" lottery over many random seeds: whenever it reports no errors, every block of lines (halves,
// quarters, ... down to the first-round pairs) holds the entries of each club or country, and the separated
// qualifier links, evenly between its two halves (at most one apart), and the lottery finds such a draw for
// every seed, both when the free lines are shared out for the whole try and when each entry is drawn on its own.
#include "draws/DrawMakerEngine.h"
#include "platform/system/Services.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/DrawRows.h"

#include <map>
#include <string>

namespace {

struct SpreadCase {
    const char* Name;
    int Lines;
    int Entries;
    int Seeds;        // the first entries, in order
    int Groups;       // clubs or countries dealt round the entries; 0: the entries have none
    int Separation;   // 1 club, 4 country
    int Qualifiers;   // qualifier links of a qualifying draw, separated as qualifiers
    bool OneAtATime;  // the partner rule is on, so each entry is drawn into its place on its own
};

const SpreadCase SpreadCases[] = {
    {"SixteenLinesNineEntriesThreeCountries", 16, 9, 3, 3, 4, 0, false},
    {"SixteenLinesNineEntriesThreeCountriesOneAtATime", 16, 9, 3, 3, 4, 0, true},
    {"EightLinesTwoQualifiersEntriesFree", 8, 6, 2, 0, 1, 2, false},
    {"EightLinesTwoQualifiersEntriesFreeOneAtATime", 8, 6, 2, 0, 1, 2, true},
    {"EightLinesTwoQualifiersTwoClubs", 8, 6, 2, 2, 1, 2, false},
    {"SixteenLinesFourQualifiersThreeClubs", 16, 11, 4, 3, 1, 4, false},
    {"ThirtyTwoLinesSixteenClubs", 32, 28, 8, 16, 1, 0, false},
    {"OneHundredTwentyEightLinesSixteenClubs", 128, 112, 32, 16, 1, 0, false},
    {"FiveHundredTwelveLinesSixteenClubs", 512, 448, 32, 16, 1, 0, false},
};

constexpr uint64_t RandomSeeds = 200;

// The first block whose halves hold numbers of one group more than one apart, as "lines a-b: group x/y";
// empty when every block is spread.
std::string UnevenBlock(const std::vector<QString>& groups, int lines)
{
    for (int size = 2; size <= lines; size *= 2)
        for (int start = 1; start <= lines; start += size) {
            std::map<QString, std::pair<int, int>> halves;
            for (int line = start; line < start + size; ++line)
                if (!groups[size_t(line)].isEmpty())
                    ++(line < start + size / 2 ? halves[groups[size_t(line)]].first
                                               : halves[groups[size_t(line)]].second);
            for (const auto& [group, count] : halves)
                if (std::abs(count.first - count.second) > 1)
                    return QStringLiteral("lines %1-%2: %3 %4/%5")
                        .arg(start)
                        .arg(start + size - 1)
                        .arg(group)
                        .arg(count.first)
                        .arg(count.second)
                        .toStdString();
        }
    return {};
}

class LotterySpreadTest : public ModelTest, public ::testing::WithParamInterface<SpreadCase> {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        const SpreadCase& c = GetParam();
        Event = T->Events->Add();
        Event->FName = QStringLiteral("Men's Singles");
        Event->FEventType = gtSingles;
        Stage = T->Stages->Add();
        Stage->SetEvent(Event);
        Stage->FStageType = stMainDraw;
        Stage->FName = QStringLiteral("Main Draw");
        Draw = MakeDrawOfRows(T.get(), dtElimination, c.Lines,
                              Generate([&](TDrawGenerator& g) { g.MakeElimination(c.Lines); }));
        Draw->FName = QStringLiteral("Main");
        Draw->SetEvent(Event);
        Draw->SetStage(Stage);
        for (int i = 0; i < c.Entries; ++i) {
            TPlayer* player = AddPlayer(QStringLiteral("P%1").arg(i + 1), 1);
            if (c.Groups > 0) {
                const QString group = QStringLiteral("G%1").arg(i % c.Groups + 1);
                if (c.Separation == 4) {
                    if (!Countries.count(group)) {
                        Countries[group] = T->Countries->Add();
                        Countries[group]->FName = group;
                    }
                    player->FCountry = Countries[group];
                } else {
                    if (!Clubs.count(group)) {
                        Clubs[group] = T->Clubs->Add();
                        Clubs[group]->FName = group;
                    }
                    player->SetClub(Clubs[group]);
                }
            }
            AddStageEntry(player)->FSeed1 = i < c.Seeds ? i + 1 : 0;
        }
        for (int i = 0; i < c.Qualifiers; ++i) {
            TLink* link = T->Links->Add();
            link->FName = QStringLiteral("Q%1").arg(i + 1);
            Maker.LinkList->Add(link);
        }
        Maker.Stage = Stage;
        Maker.SeparationType = c.Separation;
        Maker.SeparationOptimization = 2;
        Maker.SeparateQualifiers = c.Qualifiers > 0;
        Maker.SeparateDoublesPartners = c.OneAtATime;
    }

    // What the rule keeps apart on each line of the kept lottery: the club or country of its entry, "Q" for a
    // qualifier link, empty for a bye or an entry without one.
    std::vector<QString> GroupsOnLines() const
    {
        std::vector<QString> groups(size_t(GetParam().Lines) + 1);
        for (const TMatchPlaceHolder* position : Maker.LotteryDrawOrder) {
            const TEntryPlaceHolder* holder = position->FEntryPlaceHolder;
            if (!holder || !position->FMatch)
                continue;
            QString group;
            if (holder->FLink)
                group = QStringLiteral("Q");
            else if (const TPlayer* player = holder->FEntry->FPlayer1)
                group = GetParam().Separation == 4 ? (player->FCountry ? player->FCountry->FName : QString())
                                                   : (player->FClub ? player->FClub->FName : QString());
            groups[size_t(position->FMatch->FPlanning % 1000)] = group;
        }
        return groups;
    }

    TDraw* Draw = nullptr;
    std::map<QString, TClub*> Clubs;
    std::map<QString, TCountry*> Countries;
    TDrawMaker Maker;
};

} // namespace

TEST_P(LotterySpreadTest, EveryRandomSeedGivesALotteryWithoutErrorsThatSpreadsEveryBlock)
{
    const SpreadCase& c = GetParam();
    int placed = 0;
    for (uint64_t s = 1; s <= RandomSeeds; ++s) {
        ScopedRandomSeed seed(s);
        Maker.Execute();
        const std::vector<QString> groups = GroupsOnLines();
        placed = 0;
        for (const TMatchPlaceHolder* position : Maker.LotteryDrawOrder)
            placed += position->FEntryPlaceHolder != nullptr;
        ASSERT_EQ(placed, c.Entries + c.Qualifiers) << "seed " << s;
        EXPECT_EQ(Maker.BestNumErrors, 0) << "seed " << s;
        EXPECT_EQ(UnevenBlock(groups, c.Lines), std::string()) << "seed " << s;
        if (c.Qualifiers == 2) {
            int top = 0;
            for (int line = 1; line <= c.Lines / 2; ++line)
                top += groups[size_t(line)] == QStringLiteral("Q");
            EXPECT_EQ(top, 1) << "seed " << s << ": the two qualifiers share a half";
        }
    }
}

TEST(LotterySpreadCheckTest, FindsTheFirstBlockWhoseHalvesHoldOneGroupMoreThanOneApart)
{
    std::vector<QString> groups(9);
    groups[1] = groups[2] = QStringLiteral("A");
    EXPECT_EQ(UnevenBlock(groups, 8), "lines 1-4: A 2/0");
    groups[2].clear();
    groups[6] = groups[7] = groups[8] = QStringLiteral("A");
    EXPECT_EQ(UnevenBlock(groups, 8), "lines 1-8: A 1/3");
    groups[6].clear();
    groups[7].clear();
    groups[3] = groups[5] = QStringLiteral("B");
    EXPECT_EQ(UnevenBlock(groups, 8), std::string());
}

INSTANTIATE_TEST_SUITE_P(Configurations, LotterySpreadTest, ::testing::ValuesIn(SpreadCases),
                         [](const ::testing::TestParamInfo<SpreadCase>& info) { return std::string(info.param.Name); });
