// The stage draw maker of making all draws: the items it picks and the seeds and matches it counts,
// the plans it fills, and a whole stage made, seeded and drawn into a tournament file.
#include "database/DatamodSettings.h"
#include "draws/MakeAllDraws.h"
#include "platform/system/Services.h"
#include "tests/draws/DrawFileFixture.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Takes a stage from its entries to a finished draw. Calculate picks the format item and the
// seeding rule item that fit the number of entries and derives the seeds and matches from them;
// Execute then uses these results, so it has to come second. FillEventSettings stands apart from
// that path: it turns a given item and entry count into a plan, and some tests call it without
// Calculate. The fixture supplies one event with its main stage plus an empty format and an empty
// rule, and a test adds the items it needs. Where the lottery matters, the random seed is fixed.
class StageDrawMakerTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        Event = AddEvent(QStringLiteral("Men's Singles"));
        MainStage = Event->FStages->ItemByStageType(stMainDraw);
        Format = FTournament.DrawFormats->Add();
        Format->FName = QStringLiteral("Format");
        Format->Save();
        // The rule starts without items. A test that wants seeds must call InitDefaultItems or
        // AddSeedingRule first.
        Rule = FTournament.SeedingRules->Add();
        Rule->FName = QStringLiteral("Rule");
        Rule->Save();
    }

    TDrawFormatItem* AddItem(int composition, int maxEntries, int stageType = stMainDraw)
    {
        // The item belongs to the format once SetDrawFormat has run, and Calculate then finds it
        // through the format. Fields that a test sets later on the returned pointer are not saved
        // by this method.
        TDrawFormatItem* item = FTournament.DrawFormatItems->Add();
        item->FDrawComposition = composition;
        item->FMaxEntries = maxEntries;
        item->SetStageType(stageType);
        item->SetDrawFormat(Format);
        item->Save();
        return item;
    }

    // Entries ranked 1 .. count in the stage, added in a shuffled order.
    std::vector<TStageEntry*> AddRankedEntries(TStage* stage, int count)
    {
        std::vector<TStageEntry*> byRank(size_t(count), nullptr);
        for (int i = 0; i < count; ++i) {
            // Steps of 7 through the ranks meet each one exactly once as long as the count is not
            // a multiple of 7. With 10 the order is 1, 8, 5, 2, 9, 6, 3, 10, 7, 4. With 14 ranks
            // would repeat and leave null pointers in the result.
            const int rank = (i * 7) % count + 1;
            TStageEntry* stageEntry = AddStageEntry(stage, QStringLiteral("Player %1").arg(rank));
            stageEntry->FEntry->FPlayer1->FRanking1 = rank;
            stageEntry->FEntry->FPlayer1->Save();
            // The result is ordered by rank, not by the order of adding: the entry with rank 1 is
            // at index 0.
            byRank[size_t(rank - 1)] = stageEntry;
        }
        return byRank;
    }

    // An item of groups of at most the size, split with the fewest groups.
    static void SetGroupItem(TDrawFormatItem& item, int composition, int maxGroupSize)
    {
        item.FDrawComposition = composition;
        item.FMaxGroupSize = maxGroupSize;
        item.FGroupMethod = 1;
    }

    TEvent* Event = nullptr;
    TStage* MainStage = nullptr;
    TDrawFormat* Format = nullptr;
    TSeedingRule* Rule = nullptr;
};

TEST_F(StageDrawMakerTest, CountsTheMatchesAndSeedsOfTheItemThatFits)
{
    struct CountCase {
        int Composition;
        int Consolation;
        int MaxGroupSize;
        int GroupMethod;
        int Entries;
        int Matches;
    };
    // A knock-out loses one player per match, so 20 entries take 19. The first round of a draw of
    // 32 has 12 byes, which leaves 16 - 12 = 4 losers and 3 more matches for the consolation. Ten
    // entries in groups of 4, 3 and 3 play 6 + 3 + 3 = 12.
    const CountCase cases[] = {
        {dcElimination, ctNone, 5, 2, 20, 19},
        {dcElimination, ctFirstRound, 5, 2, 20, 22},    // 19 + (16 - 12 - 1)
        {dcElimination, ctFirstMatch, 5, 2, 20, 30},    // 19 + 8 + 7 - |24 - 20|
        {dcElimination, ctFullFeedIn, 5, 2, 32, 58},    // 31 + 1 + 2 + 8 + 16 - 0 byes
        {dcElimination, ctTriplePlate, 5, 2, 20, 19},   // not counted by making all draws
        {dcRoundRobin, ctNone, 4, 0, 10, 12},           // one group of 4, two of 3
        {dcRoundRobinPlayoff, ctNone, 4, 0, 10, 14},    // 12 in the groups, 2 in the play-off of 3
        {dcQualifyingDraw, ctNone, 5, 2, 20, 16},       // 20 less 4 qualifiers
        {dcMonrad, ctNone, 5, 2, 20, 0},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Composition << "/" << c.Consolation << " with " << c.Entries);
        TDrawFormatItem item;
        item.FDrawComposition = c.Composition;
        item.FConsolation = c.Consolation;
        item.FMaxGroupSize = c.MaxGroupSize;
        item.FGroupMethod = c.GroupMethod;
        EXPECT_EQ(DrawFormatItemMatches(&item, c.Entries), c.Matches);
    }
    // The count accepts a missing item and gives 0, which a stage without a fitting item relies
    // on.
    EXPECT_EQ(DrawFormatItemMatches(nullptr, 20), 0);

    // The stage's complete entries choose the items; the group split gives the seeds.
    AddItem(dcRoundRobin, 5);
    TDrawFormatItem* groups = AddItem(dcRoundRobinPlayoff, 12);
    groups->FMaxGroupSize = 4;
    groups->SetGroupMethod(1);
    AddItem(dcElimination, 256);
    // The default items include one for up to 16 entries with 4 seeds. That number differs from
    // the three groups, so the expectations below can tell the two sources of seeds apart.
    Rule->InitDefaultItems();
    Rule->FNumSeedsPerGroup = 1;
    AddRankedEntries(MainStage, 10);
    TStageDrawMaker maker(MainStage);
    maker.Calculate(Format, Rule);
    EXPECT_EQ(maker.FNumEntries, 10);
    EXPECT_EQ(maker.FDrawFormatItem, groups);
    ASSERT_TRUE(maker.FSeedingRuleItem);
    EXPECT_EQ(maker.FSeedingRuleItem->FMaxEntries, 16);
    EXPECT_EQ(maker.FNumSeeds, 3);  // three groups, one seed each
    EXPECT_EQ(maker.FNumMatches, 14);
    Rule->FSeedPerGroup = false;
    // Calculate may be called again on the same maker; the new results replace the earlier ones.
    maker.Calculate(Format, Rule);
    EXPECT_EQ(maker.FNumSeeds, 4);  // the rule item's own number
    // Without a rule nothing is seeded; without a format nothing is counted.
    maker.Calculate(Format, nullptr);
    EXPECT_EQ(maker.FNumSeeds, 0);
    // The rule is still given, but without a format there is no item, and without an item the
    // stage gets no seeds.
    maker.Calculate(nullptr, Rule);
    EXPECT_EQ(maker.FDrawFormatItem, nullptr);
    EXPECT_EQ(maker.FNumMatches, 0);
    EXPECT_EQ(maker.FNumSeeds, 0);
}

TEST_F(StageDrawMakerTest, QualifyingItemsServeQualifyingStagesAndSeedPerSection)
{
    TStage* qualifying = Event->InsertStageTypeBefore(stQualifying, MainStage);
    TDrawFormatItem* item = AddItem(dcQualifyingDraw, 64, stQualifying);
    // This item has the same maximum but belongs to main draw stages, so the qualifying stage must
    // pass it over.
    AddItem(dcElimination, 64);
    Rule->InitDefaultItems();
    AddRankedEntries(qualifying, 20);
    TStageDrawMaker maker(qualifying);
    maker.Calculate(Format, Rule);
    EXPECT_EQ(maker.FDrawFormatItem, item);
    // The number comes from the qualifiers and not from the rule item: 4 sections with 2 seeds
    // each give 8. The matches are 20 - 4 = 16, since play stops when four are left.
    EXPECT_EQ(maker.FNumSeeds, 8);  // two per section, four qualifiers
    EXPECT_EQ(maker.FNumMatches, 16);

    TEventSettings plan;
    // The draw size is the next power of two above the 20 entries, 32, and the draw ends with the
    // 4 who qualify.
    maker.FillEventSettings(plan, item, 20, Event);
    EXPECT_EQ(plan.FMainDrawType, dtQualifying);
    EXPECT_EQ(plan.FMainDrawSize, 32);
    EXPECT_EQ(plan.FMainDrawEndSize, 4);
    EXPECT_EQ(plan.FMainDrawName, QStringLiteral("Qualification"));
    EXPECT_EQ(plan.FMainDrawStage, qualifying);

    // A knock-out item of a qualifying stage makes its draw in that stage, not in the main draw's.
    TDrawFormatItem elimination;
    elimination.FDrawComposition = dcElimination;
    TEventSettings knockOut;
    maker.FillEventSettings(knockOut, &elimination, 20, Event);
    EXPECT_EQ(knockOut.FMainDrawSize, 32);
    EXPECT_EQ(knockOut.FMainDrawStage, qualifying);
}

TEST_F(StageDrawMakerTest, FillsThePlanOfEachComposition)
{
    // Stored before the plans are filled, because the number of columns comes from this setting
    // and not from the item.
    WriteSettingInteger(QStringLiteral("DefaultDrawColumns"), 6);
    TDrawFormatItem elimination;
    elimination.FDrawComposition = dcElimination;
    elimination.FConsolation = ctFirstRound;
    elimination.FPlayoffSize = 8;
    TStageDrawMaker maker(MainStage);
    struct SizeCase {
        int Entries;
        int Size;
        int PlayOff;
    };
    // The size is rounded up to a power of two, with 4 as the smallest: 2 entries give 4, and 17
    // give 32. The play-off size of 8 is cut to the draw size, so it becomes 4 in a draw of 4.
    // Above 256 entries no size is left and both values are 0.
    for (const SizeCase& c : {SizeCase{2, 4, 4}, SizeCase{5, 8, 8}, SizeCase{17, 32, 8}, SizeCase{256, 256, 8},
                              SizeCase{257, 0, 0}}) {
        SCOPED_TRACE(c.Entries);
        // A fresh plan for each case keeps a value of the case before from passing for a result of
        // this one.
        TEventSettings plan;
        maker.FillEventSettings(plan, &elimination, c.Entries, Event);
        EXPECT_EQ(plan.FMainDrawSize, c.Size);
        EXPECT_EQ(plan.FPlayOffSize, c.PlayOff);
        EXPECT_EQ(plan.FConsolation, ctFirstRound);
        EXPECT_EQ(plan.FColumns, 6);
        EXPECT_EQ(plan.FMainDrawName, QStringLiteral("Men's Singles"));
        EXPECT_EQ(plan.FMainDrawStage, MainStage);
    }

    // Groups with two each into a play-off: the play-off of the event's play-off stage.
    TStage* playoff = Event->InsertStageTypeAfter(stPlayoff, MainStage);
    TDrawFormatItem groups;
    SetGroupItem(groups, dcRoundRobinCompass, 4);
    groups.FNumToPlayoff = 2;
    TEventSettings plan;
    // Ten entries in groups of at most 4 make three groups, and the group size in the plan is that
    // of the largest, 4. Two from each group go on, which makes 3 * 2 = 6 places in a play-off
    // draw of 8.
    maker.FillEventSettings(plan, &groups, 10, Event);
    EXPECT_EQ(plan.FSelectedDrawStructure, dsGroupsEliminationPlayoff);
    EXPECT_EQ(plan.FNumQualifications, 3);
    EXPECT_EQ(plan.FQualificationSize, 4);
    EXPECT_EQ(plan.FQualificationName, QStringLiteral("Group"));
    EXPECT_EQ(plan.FQualificationStage, MainStage);
    EXPECT_EQ(plan.FMainDrawType, dtCompass);
    EXPECT_EQ(plan.FNumLinks, 2);
    EXPECT_EQ(plan.FMainDrawSize, 8);  // six places
    EXPECT_EQ(plan.FMainDrawStage, playoff);
    EXPECT_FALSE(plan.FNumbers);
    // With this setting at 2 the groups get numbers; the plan filled before it was stored left
    // FNumbers off.
    WriteSettingInteger(QStringLiteral("GroupNames"), 2);
    TEventSettings numbered;
    maker.FillEventSettings(numbered, &groups, 10, Event);
    EXPECT_TRUE(numbered.FNumbers);

    // A round robin is the main draw of a main stage and groups of a qualifying one.
    TDrawFormatItem roundRobin;
    SetGroupItem(roundRobin, dcRoundRobin, 4);
    TEventSettings main;
    // In a main stage the round robin stays one draw of all five, although the item's largest
    // group is 4. Its size is the entry count itself, not a power of two.
    maker.FillEventSettings(main, &roundRobin, 5, Event);
    EXPECT_EQ(main.FMainDrawType, dtRoundRobin);
    EXPECT_EQ(main.FMainDrawSize, 5);
    TStage* qualifying = Event->InsertStageTypeBefore(stQualifying, MainStage);
    TStageDrawMaker qualifyingMaker(qualifying);
    TEventSettings groupsOnly;
    // The same item in a qualifying stage makes no main draw at all. The ten entries become three
    // groups, and their name comes from the stage.
    qualifyingMaker.FillEventSettings(groupsOnly, &roundRobin, 10, Event);
    EXPECT_EQ(groupsOnly.FNumMainDraws, 0);
    EXPECT_EQ(groupsOnly.FNumQualifications, 3);
    EXPECT_EQ(groupsOnly.FQualificationName, QStringLiteral("Qualification"));
    EXPECT_EQ(groupsOnly.FQualificationStage, qualifying);
    EXPECT_EQ(groupsOnly.FMainDrawSize, 0);
}

TEST_F(StageDrawMakerTest, ExecuteMakesSeedsAndDrawsTheStage)
{
    TDrawFormatItem* item = AddItem(dcElimination, 32);
    item->FConsolation = ctFirstRound;
    // Up to 32 entries with 4 seeds, so just the ranks 1 to 4 may hold a seed afterwards.
    TSeedingRuleItem* ruleItem = Rule->AddSeedingRule(32, 4);
    ASSERT_EQ(Rule->FSeedType, smRanking);
    const std::vector<TStageEntry*> byRank = AddRankedEntries(MainStage, 20);
    // Seeds given beforehand go.
    byRank[9]->FSeed1 = 3;
    byRank[9]->Save();
    byRank[14]->FSeed1 = 7;
    byRank[14]->FSeed2 = 8;
    byRank[14]->Save();
    // Collects the events whose status change is reported, so the test can see that listeners are
    // told and not just that the field has changed.
    std::vector<TEvent*> statusChanged;
    FTournament.FOnEventStatusChanged = [&](TEvent* event) { statusChanged.push_back(event); };
    ASSERT_EQ(Event->FEventStatus, esNoDraws);

    // Must be in place before Execute draws the lottery, so that each run places the entries
    // alike.
    ScopedRandomSeed seed(61);
    TStageDrawMaker maker(MainStage);
    maker.Calculate(Format, Rule);
    ASSERT_EQ(maker.FDrawFormatItem, item);
    ASSERT_EQ(maker.FSeedingRuleItem, ruleItem);
    EXPECT_EQ(maker.FNumSeeds, 4);
    EXPECT_EQ(maker.FNumMatches, 22);
    maker.Execute();

    // Ranks 10 and 15 held seeds before and must end at 0 like the rest, so seeding clears old
    // values and does not just write new ones. Setting both seed fields on rank 15 shows that the
    // second is cleared too.
    for (int rank = 1; rank <= 20; ++rank) {
        SCOPED_TRACE(rank);
        EXPECT_EQ(byRank[size_t(rank - 1)]->FSeed1, rank <= 4 ? rank : 0);
        EXPECT_EQ(byRank[size_t(rank - 1)]->FSeed2, 0);
    }
    ASSERT_EQ(MainStage->FDrawList->Count(), 1);
    const TDraw* draw = MainStage->FDrawList->GetDraw(0);
    EXPECT_EQ(draw->FDrawSize, 32);
    EXPECT_EQ(draw->FConsolation, ctFirstRound);
    int placed = 0;
    // Twenty entries in 32 lines leave 12 without an entry, so a line may have no match or an
    // empty one; neither is counted.
    for (int line = 1; line <= 32; ++line)
        if (const TMatch* row = draw->EntryMatchByLineNr(line); row && row->FEntry)
            ++placed;
    EXPECT_EQ(placed, 20);
    EXPECT_EQ(draw->EntryMatchByLineNr(1)->FEntry, byRank[0]->FEntry);  // seed 1 on line 1
    EXPECT_EQ(draw->EntryMatchByLineNr(32)->FEntry, byRank[1]->FEntry); // seed 2 on the last line
    EXPECT_NE(Event->FEventStatus, esNoDraws);
    EXPECT_NE(std::find(statusChanged.begin(), statusChanged.end(), Event), statusChanged.end());

    // The seeds and the lottery are in the file.
    const int drawID = draw->ID();
    std::map<int, int> seeds;
    for (const TStageEntry* se : byRank)
        seeds[se->ID()] = se->FSeed1;
    Reopen();
    std::map<int, int> storedSeeds;
    for (int i = 0; i < FTournament.StageEntries->Count(); ++i) {
        const TStageEntry* se = FTournament.StageEntries->GetItem(i);
        storedSeeds[se->ID()] = se->FSeed1;
    }
    // Comparing whole maps catches a missing or an additional stage entry as well as a wrong seed.
    EXPECT_EQ(storedSeeds, seeds);
    const TDraw* stored = FTournament.Draws->ItemByID(drawID);
    ASSERT_TRUE(stored);
    int storedPlaced = 0;
    for (int line = 1; line <= 32; ++line)
        if (const TMatch* row = stored->EntryMatchByLineNr(line); row && row->FEntry)
            ++storedPlaced;
    EXPECT_EQ(storedPlaced, 20);
}

TEST_F(StageDrawMakerTest, AnEntryWithoutAValueForTheSeedMethodKeepsNoSeed)
{
    AddItem(dcElimination, 16);
    Rule->AddSeedingRule(16, 4);
    const std::vector<TStageEntry*> byRank = AddRankedEntries(MainStage, 12);
    // Only three entries are ranked: the fourth seed stays unused.
    for (size_t i = 3; i < byRank.size(); ++i) {
        // A ranking of 0 counts as no ranking. If it were taken as a number, these nine players
        // would come before rank 1 and get the seeds.
        byRank[i]->FEntry->FPlayer1->FRanking1 = 0;
        byRank[i]->FEntry->FPlayer1->Save();
    }
    TStageDrawMaker maker(MainStage);
    maker.Calculate(Format, Rule);
    // Calculate still gives the 4 of the rule item, since it goes by the number of entries. That
    // one of the four cannot be handed out shows in Execute.
    ASSERT_EQ(maker.FNumSeeds, 4);
    ScopedRandomSeed seed(3);
    maker.Execute();
    int seeded = 0;
    for (size_t i = 0; i < byRank.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(byRank[i]->FSeed1, i < 3 ? int(i) + 1 : 0);
        seeded += byRank[i]->FSeed1 > 0 ? 1 : 0;
    }
    EXPECT_EQ(seeded, 3);
}

TEST_F(StageDrawMakerTest, WithoutAFittingItemTheStageGetsNoDrawAndNoSeeds)
{
    // The rule item for 16 fits the 12 entries while this one does not, so the two lookups come
    // out differently and the missing draw item must decide.
    AddItem(dcElimination, 8);  // too small for 12 entries
    Rule->AddSeedingRule(16, 4);
    const std::vector<TStageEntry*> byRank = AddRankedEntries(MainStage, 12);
    byRank[5]->FSeed1 = 1;
    byRank[5]->Save();
    TStageDrawMaker maker(MainStage);
    maker.Calculate(Format, Rule);
    EXPECT_EQ(maker.FDrawFormatItem, nullptr);
    ASSERT_TRUE(maker.FSeedingRuleItem);
    EXPECT_EQ(maker.FNumSeeds, 0);
    // Execute may be called without a format item. It makes no draw, but it still goes through the
    // seeding and so removes the seed set above.
    maker.Execute();
    EXPECT_EQ(MainStage->FDrawList->Count(), 0);
    EXPECT_EQ(FTournament.Draws->Count(), 0);
    // The stage is still seeded, with the no seeds the missing item gives.
    for (const TStageEntry* se : byRank)
        EXPECT_EQ(se->FSeed1, 0);
}

TEST_F(StageDrawMakerTest, GroupsIntoAPlayoffAreMadeAndDrawnIntoTheirStages)
{
    // Twelve entries in groups of at most 4 make three groups, and their three winners need a
    // play-off draw of 4.
    TDrawFormatItem* item = AddItem(dcRoundRobinPlayoff, 16);
    item->FMaxGroupSize = 4;
    item->SetGroupMethod(1);
    Rule->AddSeedingRule(16, 4);
    AddRankedEntries(MainStage, 12);
    TStageDrawMaker maker(MainStage);
    maker.Calculate(Format, Rule);
    // Three groups with one seed each, although the rule item would allow 4.
    EXPECT_EQ(maker.FNumSeeds, 3);
    ScopedRandomSeed seed(7);
    maker.Execute();

    ASSERT_EQ(MainStage->FDrawList->Count(), 3);
    EXPECT_EQ(MainStage->FDrawList->GetDraw(0)->FName, QStringLiteral("Group A"));
    // The test adds no play-off stage of its own, so the stage found here has to come from
    // Execute.
    const TStage* playoff = Event->FStages->ItemByStageType(stPlayoff);
    ASSERT_TRUE(playoff);
    ASSERT_EQ(playoff->FDrawList->Count(), 1);
    const TDraw* playoffDraw = playoff->FDrawList->GetDraw(0);
    EXPECT_EQ(playoffDraw->FDrawSize, 4);
    // The group winners wait on the play-off's lines for their groups to finish.
    int linked = 0;
    for (int line = 1; line <= 4; ++line)
        if (const TMatch* row = playoffDraw->EntryMatchByLineNr(line); row && row->FLink)
            ++linked;
    // Three winners on four lines: one line has no link and is left free.
    EXPECT_EQ(linked, 3);
    // Every entry was drawn into a group line, each seed heading its own group.
    int placed = 0;
    std::vector<int> seedsPerGroup;
    for (const TDraw* group : *MainStage->FDrawList) {
        int seeds = 0;
        for (int line = 1; line <= group->FDrawSize; ++line)
            if (const TMatch* row = group->EntryMatchByLineNr(line); row && row->FEntry) {
                ++placed;
                // The seed belongs to the entry's place in a stage and not to the entry itself, so
                // it is looked up for the main stage.
                const TStageEntry* se = row->FEntry->FStageEntries->FindStage(MainStage);
                seeds += se && se->FSeed1 > 0 ? 1 : 0;
            }
        seedsPerGroup.push_back(seeds);
    }
    EXPECT_EQ(placed, 12);
    // Counting per group matters here: three seeds in total would also be reached with two of them
    // in the same group.
    EXPECT_EQ(seedsPerGroup, (std::vector<int>{1, 1, 1}));

    // Deleting the main stage's draws takes the play-off's along; resetting clears the seeds.
    DeleteStageDraws(MainStage);
    ResetStageSeeds({MainStage});
    EXPECT_EQ(MainStage->FDrawList->Count(), 0);
    EXPECT_EQ(playoff->FDrawList->Count(), 0);
    EXPECT_EQ(Event->FEventStatus, esNoDraws);
    Reopen();
    EXPECT_EQ(FTournament.Draws->Count(), 0);
    EXPECT_EQ(FTournament.Links->Count(), 0);
    for (int i = 0; i < FTournament.StageEntries->Count(); ++i)
        EXPECT_EQ(FTournament.StageEntries->GetItem(i)->FSeed1, 0);
}

TEST_F(StageDrawMakerTest, TheMainDrawTakesTheQualifiersOfTheOneQualifyingDraw)
{
    TStage* qualifying = Event->InsertStageTypeBefore(stQualifying, MainStage);
    TDrawFormatItem* qualifyingItem = AddItem(dcQualifyingDraw, 64, stQualifying);
    // Two qualifiers together with the six direct entries fill a main draw of 8 exactly.
    qualifyingItem->SetNumQualifiers(2);
    AddItem(dcElimination, 64);
    AddRankedEntries(qualifying, 12);
    AddRankedEntries(MainStage, 6);
    ScopedRandomSeed seed(11);
    // The qualifying stage has to be made first: the main draw's qualifier lines link to its draw,
    // which must exist by then.
    for (TStage* stage : {qualifying, MainStage}) {
        TStageDrawMaker maker(stage);
        maker.Calculate(Format, Rule);
        maker.Execute();
    }
    ASSERT_EQ(qualifying->FDrawList->Count(), 1);
    const TDraw* qualifyingDraw = qualifying->FDrawList->GetDraw(0);
    EXPECT_EQ(qualifyingDraw->FName, QStringLiteral("Qualification"));
    // Twelve entries are rounded up to 16 lines, and play ends when 2 are left.
    EXPECT_EQ(qualifyingDraw->FDrawSize, 16);
    EXPECT_EQ(qualifyingDraw->FDrawEndSize, 2);
    ASSERT_EQ(MainStage->FDrawList->Count(), 1);
    const TDraw* main = MainStage->FDrawList->GetDraw(0);
    ASSERT_EQ(main->FDrawSize, 8);
    // Six entries and the two qualifier places fill the eight lines; the losers' links stay out.
    int entries = 0;
    std::set<int> qualifierPlaces;
    for (int line = 1; line <= 8; ++line) {
        const TMatch* row = main->EntryMatchByLineNr(line);
        ASSERT_TRUE(row);
        entries += row->FEntry ? 1 : 0;
        if (row->FLink) {
            // FSourceRanking tells which place in the qualifying draw fills the line. Places 1 and
            // 2 are expected, one for each qualifier.
            EXPECT_EQ(row->FLink->FSourceDraw, qualifyingDraw);
            qualifierPlaces.insert(row->FLink->FSourceRanking);
        }
    }
    EXPECT_EQ(entries, 6);
    EXPECT_EQ(qualifierPlaces, (std::set<int>{1, 2}));
}

TEST_F(StageDrawMakerTest, MakeStagesTakesEachEventsStagesFromTheLastToTheFirst)
{
    TStage* qualifying = Event->InsertStageTypeBefore(stQualifying, MainStage);
    TStage* preQualifying = Event->InsertStageTypeBefore(stPreQualifying, qualifying);
    Event->InsertStageTypeAfter(stPlayoff, MainStage);
    TEvent* second = AddEvent(QStringLiteral("Women's Singles"));
    // The expected order is pre-qualifying, qualifying, main draw, so a stage comes before the one
    // it feeds. The play-off stage gets no maker of its own, since the groups' maker fills it. The
    // second event follows after the first is complete.
    const TStageDrawMakers makers = MakeStages(&FTournament);
    std::vector<TStage*> stages;
    for (const auto& maker : makers)
        stages.push_back(maker->FStage);
    EXPECT_EQ(stages, (std::vector<TStage*>{preQualifying, qualifying, MainStage,
                                            second->FStages->ItemByStageType(stMainDraw)}));

    // The items are added after the makers were created, which works because the lookup takes
    // place in CalculateStages.
    AddItem(dcElimination, 64);
    AddItem(dcQualifyingDraw, 64, stQualifying);
    AddRankedEntries(MainStage, 20);
    AddRankedEntries(qualifying, 5);
    // The sum runs over all makers: 20 entries in the main draw give 19 matches, and 5 entries
    // playing for 4 qualifying places give 1. The two stages without entries add nothing.
    EXPECT_EQ(CalculateStages(makers, Format, Rule), 19 + 1);
    EXPECT_EQ(makers[0]->FDrawFormatItem, nullptr);  // no entries in the pre-qualifying stage
}

} // namespace
