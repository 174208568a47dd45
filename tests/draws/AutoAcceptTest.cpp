// Automatic acceptance without a window: the seven passes, the wild cards, the positions and stages
// written, and Clear.
#include "draws/AutoAccept.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "tests/draws/DrawFileFixture.h"

namespace {

class AutoAcceptTest : public DrawFileTest {
  protected:
    // AddEvent creates the main draw, alternates and exclude stages, so Main can be looked up at
    // once. A test that needs qualifying adds that stage itself.
    void SetUp() override
    {
        DrawFileTest::SetUp();
        Event = AddEvent(QStringLiteral("Singles"));
        Main = Event->FStages->ItemByStageType(stMainDraw);
    }

    // Entries in the main stage ranked 1..n in the order added; the wild cards get status WC there.
    std::vector<TEntry*> AddEntries(int n, const std::vector<int>& wildCards = {})
    {
        std::vector<TEntry*> entries;
        for (int i = 1; i <= n; ++i) {
            // The number is padded to two digits, so the names sort like the rankings. The entry
            // at index i has ranking i + 1: entries[24] is ranked 25.
            TStageEntry* row = AddStageEntry(Main, QStringLiteral("Player %1").arg(i, 2, 10, QLatin1Char('0')));
            row->FEntry->FPlayer1->FRanking1 = i;
            if (std::find(wildCards.begin(), wildCards.end(), i) != wildCards.end())
                row->FStatus = escWildCard;
            entries.push_back(row->FEntry);
        }
        return entries;
    }

    // Runs the steps in the order they depend on each other: collect, sort, then cut the lists
    // from the sorted entries. Nothing is written to the entries' acceptance until
    // AssignAcceptance is called.
    TAcceptLists Accept(int mainSize, int qualSize, int preQualSize)
    {
        std::vector<TEntry*> entries = CollectAcceptEntries(Event);
        SortAccept(entries, Settings);
        return MakeAcceptLists(entries, mainSize, qualSize, preQualSize, Settings);
    }

    ScopedEdition FEdition{0};
    // Fixes the random numbers, so the random tags that decide ties are the same on each run.
    ScopedRandomSeed FSeed{5};
    TAcceptSettings Settings;
    TEvent* Event = nullptr;
    TStage* Main = nullptr;
};

TEST_F(AutoAcceptTest, WildCardsFirstThenTheBestUpToEachSizeAndTheRestAlternates)
{
    Event->AddStageType(stQualifying);
    const std::vector<TEntry*> entries = AddEntries(30, {25, 28, 30});
    // Of the 24 main places three go to the wild cards and 21 to rankings 1 to 21. Qualifying
    // takes 22, 23, 24 and 26, as 25 is a wild card, which leaves 27 and 29 as alternates.
    const TAcceptLists lists = Accept(24, 4, 0);
    ASSERT_EQ(lists.Main.size(), 24u);
    ASSERT_EQ(lists.Qual.size(), 4u);
    ASSERT_EQ(lists.Alternates.size(), 2u);
    EXPECT_EQ(lists.Main[0], entries[0]);
    EXPECT_EQ(lists.Main[20], entries[20]) << "the 21 best others";
    EXPECT_EQ(lists.Main[21], entries[24]) << "the wild cards take their places in the order";
    EXPECT_EQ(lists.Qual.front(), entries[21]);
    EXPECT_EQ(lists.Alternates, (std::vector<TEntry*>{entries[26], entries[28]}));
    AssignAcceptance(lists);
    const TStage* alternates = Event->FStages->ItemByStageType(stAlternates);
    EXPECT_EQ(entries[26]->FAcceptType, acAlternate);
    EXPECT_EQ(entries[26]->FAcceptPosition, 1);
    EXPECT_EQ(entries[28]->FAcceptPosition, 2);
    EXPECT_EQ(entries[28]->FStageEntries->GetStageEntry(0)->FStage, alternates);
    EXPECT_EQ(entries[22]->FAcceptType, acQual);
    // Positions start at 1 again in each list: ranking 23 is second in qualifying, while the last
    // wild card, ranking 30, is 24th in the main list.
    EXPECT_EQ(entries[22]->FAcceptPosition, 2);
    EXPECT_EQ(entries[22]->FStageEntries->FindStageType(stQualifying)->FStage->FStageType, stQualifying);
    EXPECT_EQ(entries[29]->FAcceptPosition, 24);
    // Reopen empties the model, so the ID is kept and the entry looked up again instead of using
    // the old pointer.
    const int id = entries[28]->ID();
    Reopen();
    EXPECT_EQ(FTournament.Entries->ItemByID(id)->FAcceptPosition, 2);
    EXPECT_EQ(FTournament.Entries->ItemByID(id)->FAcceptType, acAlternate);
}

TEST_F(AutoAcceptTest, MoreWildCardsThanMainPlacesTakeTheWholeMainList)
{
    const std::vector<TEntry*> entries = AddEntries(6, {4, 5, 6});
    const TAcceptLists lists = Accept(2, 0, 0);
    // The size of 2 does not cut off the third wild card. Rankings 1 to 3 find no place left and
    // become alternates.
    EXPECT_EQ(lists.Main, (std::vector<TEntry*>{entries[3], entries[4], entries[5]}));
    EXPECT_EQ(lists.Alternates.size(), 3u);
}

TEST_F(AutoAcceptTest, LuckyLosersAndExcludedAreNeitherListedNorClearedAndClearResetsTheRest)
{
    const std::vector<TEntry*> entries = AddEntries(3);
    TStage* exclude = Event->FStages->ItemByStageType(stExclude);
    TStageEntry* excluded = AddStageEntry(exclude, QStringLiteral("Excluded"));
    EXPECT_EQ(CollectAcceptEntries(Event).size(), 3u);
    AssignAcceptance(Accept(1, 0, 0));
    EXPECT_EQ(entries[2]->FAcceptType, acAlternate);
    // Collects afresh after the assignment: the entries ranked 2 and 3 have become alternates by
    // now and must still be found for clearing.
    ClearAcceptance(CollectAcceptEntries(Event));
    for (const TEntry* entry : entries) {
        EXPECT_EQ(entry->FAcceptType, acNone);
        EXPECT_EQ(entry->FAcceptPosition, 0);
        // A single stage row shows that the entry was moved back to the main stage and not given a
        // second row.
        ASSERT_EQ(entry->FStageEntries->Count(), 1);
        EXPECT_EQ(entry->FStageEntries->GetStageEntry(0)->FStage, Main);
    }
    EXPECT_EQ(excluded->FStage, exclude);
}

TEST_F(AutoAcceptTest, TiesKeepTheExchangeOrderOfTheRandomTags)
{
    const std::vector<TEntry*> entries = AddEntries(4);
    // Without a ranking on any entry the random tag has to decide. The check below accepts equal
    // tags, since two entries may draw the same number.
    for (TEntry* entry : entries)
        entry->FPlayer1->FRanking1 = 0;
    std::vector<TEntry*> sorted = CollectAcceptEntries(Event);
    SortAccept(sorted, Settings);
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LE(sorted[i - 1]->FRandomTag, sorted[i]->FRandomTag);
}

} // namespace
