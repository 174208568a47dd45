// Which draw-format item and which seeding-rule item fit a number of entries, and the names of
// draw-format items.
#include "tests/model/ModelFixture.h"

namespace {

// Checks how a draw format and a seeding rule pick the item for a number of entries. Both take the
// smallest maximum that is not below the entries, and give null when none is large enough or when
// fewer than two enter. Items may be added in any order, since a search leaves the list sorted.
// The tests work on the fixture's tournament T; naming is tested apart, on one item whose fields
// are changed in place.
class DrawFormatsTest : public ModelTest {
  protected:
    // The maximum is assigned after the item has joined the format, so the format cannot place it
    // by size on joining; the sorting test depends on that.
    TDrawFormatItem* AddItem(TDrawFormat* format, int maxEntries, int composition, int stageType = 1)
    {
        TDrawFormatItem* item = T->DrawFormatItems->Add();
        item->SetStageType(stageType);
        item->SetDrawFormat(format);
        item->FMaxEntries = maxEntries;
        item->FDrawComposition = composition;
        return item;
    }
};

TEST_F(DrawFormatsTest, TheDefaultFormatFindsTheSmallestItemThatTakesTheEntries)
{
    TDrawFormat* format = T->DrawFormats->DefaultFormat();
    struct Case {
        int entries;
        int maxEntries;  // 0: no item
    };
    // Values on both sides of a maximum show that it is inclusive: 5 still takes the item for 5,
    // while 6 moves on to 8.
    const Case cases[] = {{1, 0}, {2, 5}, {5, 5}, {6, 8}, {8, 8}, {9, 256}, {256, 256}, {300, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        TDrawFormatItem* item = format->FindItem(c.entries, 1);
        if (c.maxEntries == 0) {
            EXPECT_EQ(item, nullptr);
        } else {
            // A null item ends the test here, before the next line would read through it.
            ASSERT_TRUE(item);
            EXPECT_EQ(item->FMaxEntries, c.maxEntries);
        }
    }
    EXPECT_TRUE(format->FindItem(5, 1)->IsRoundRobin());
    EXPECT_EQ(format->FindItem(5, 1)->FDrawComposition, 3);
    // The default format has no qualifying items, and no stage type but 1 and 2 has any.
    EXPECT_EQ(format->FindItem(5, 2), nullptr);
    // The same five entries now find this item under stage type 2, as 5 is within 16, while stage
    // type 4 still finds nothing.
    AddItem(format, 16, dcQualifyingDraw, stQualifying);
    EXPECT_EQ(format->FindItem(5, 2)->FMaxEntries, 16);
    EXPECT_EQ(format->FindItem(5, 4), nullptr);
}

TEST_F(DrawFormatsTest, ItemsAreSortedByTheirMaximumBeforeTheSearch)
{
    TDrawFormat* format = T->DrawFormats->Add();
    // Added as 64, 12a, 12b, 4. Swapping a place with each smaller later item gives 12a 64 12b 4,
    // then 4 64 12b 12a, then 4 12b 64 12a, and at last 4 12b 12a 64, so the equal pair ends up
    // reversed.
    TDrawFormatItem* knockOut = AddItem(format, 64, 0);
    TDrawFormatItem* groups = AddItem(format, 12, 1);
    TDrawFormatItem* sameMaximum = AddItem(format, 12, 4);
    TDrawFormatItem* small = AddItem(format, 4, 3);
    // Of two items with one maximum the one the exchange sort leaves first is found: here the later one.
    EXPECT_EQ(format->FindItem(10, 1), sameMaximum);
    const TDrawFormatItemList& items = *format->FMainDrawFormatItems;
    EXPECT_EQ(items.Get(0), small);
    EXPECT_EQ(items.Get(1), sameMaximum);
    EXPECT_EQ(items.Get(2), groups);
    EXPECT_EQ(items.Get(3), knockOut);
    // Fewer than two entries make no draw.
    EXPECT_EQ(format->FindItem(1, 1), nullptr);
    EXPECT_EQ(format->FindItem(0, 1), nullptr);
}

TEST_F(DrawFormatsTest, AnItemsNameIsItsCompositionWithItsConsolation)
{
    struct Case {
        int composition, consolation;
        const char* name;
        bool roundRobin;
    };
    const Case cases[] = {{0, 3, "Elimination (Full Feed-In)", false},
                          {0, 0, "Elimination", false},
                          {1, 0, "Round Robin + playoff", true},
                          {2, 0, "Monrad", false},
                          {3, 0, "Round Robin", true},
                          {4, 0, "Round Robin + all positions", true},
                          {6, 0, "Round Robin - Home and Away", true},
                          {7, 0, "Round Robin - 3 Times", true},
                          {9, 0, "Qualifying Draw", false},
                          {11, 0, "Round Robin + compass", false},
                          {0, 7, "Elimination (Repechage (All rounds))", false}};
    TDrawFormatItem* item = T->DrawFormatItems->Add();
    // One item serves all cases, so the name and the round-robin flag must follow the current
    // fields. Composition 11 has Round Robin in its name and yet does not count as one.
    for (const Case& c : cases) {
        item->FDrawComposition = c.composition;
        item->FConsolation = c.consolation;
        EXPECT_EQ(item->FullName(), c.name);
        EXPECT_EQ(item->IsRoundRobin(), c.roundRobin) << c.composition;
    }
}

TEST_F(DrawFormatsTest, TheDefaultSeedingRuleSeedsByTheSmallestItemThatTakesTheEntries)
{
    TSeedingRule* rule = T->SeedingRules->Add();
    rule->InitDefaultItems();
    struct Case {
        int entries;
        int maxEntries, seeds;  // 0: no item
    };
    const Case cases[] = {{2, 8, 2}, {8, 8, 2}, {9, 16, 4}, {33, 64, 16}, {128, 128, 32}, {129, 0, 0}, {1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        TSeedingRuleItem* item = rule->FindItem(c.entries);
        if (c.maxEntries == 0) {
            EXPECT_EQ(item, nullptr);
        } else {
            ASSERT_TRUE(item);
            EXPECT_EQ(item->FMaxEntries, c.maxEntries);
            EXPECT_EQ(item->FNumSeeds, c.seeds);
        }
    }
}

TEST_F(DrawFormatsTest, SeedingRuleItemsAddedOutOfOrderAreSortedFirst)
{
    TSeedingRule* rule = T->SeedingRules->Add();
    TSeedingRuleItem* large = rule->AddSeedingRule(32, 8);
    TSeedingRuleItem* small = rule->AddSeedingRule(6, 2);
    TSeedingRuleItem* middle = rule->AddSeedingRule(12, 4);
    // This first search has to sort: in the order of adding, 32 would be the first maximum that
    // takes 7, not 12.
    EXPECT_EQ(rule->FindItem(7), middle);
    EXPECT_EQ(rule->FSeedingRuleItems->Get(0), small);
    EXPECT_EQ(rule->FSeedingRuleItems->Get(2), large);
    EXPECT_EQ(rule->FindItem(6), small);
    EXPECT_EQ(rule->FindItem(33), nullptr);
}

} // namespace
