// Excluding entries without a window: moving them to and from the Exclude stage, entries with matches,
// events without an Exclude stage, the counts and the order of the candidates.
#include "draws/EntryExclude.h"
#include "tests/draws/DrawFileFixture.h"

namespace {

class EntryExcludeTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        Event = AddEvent(QStringLiteral("Singles"));
        Main = Event->FStages->ItemByStageType(stMainDraw);
    }
    TEvent* Event = nullptr;
    TStage* Main = nullptr;
};

TEST_F(EntryExcludeTest, ExcludingTwiceBringsTheEntriesBackAndAnEntryWithAMatchStays)
{
    TEntry* first = AddStageEntry(Main, QStringLiteral("First"))->FEntry;
    TEntry* second = AddStageEntry(Main, QStringLiteral("Second"))->FEntry;
    TEntry* playing = AddStageEntry(Main, QStringLiteral("Playing"))->FEntry;
    TDraw* draw = FTournament.Draws->Add();
    draw->SetEvent(Event);
    TMatch* line = FTournament.Matches->Add();
    line->SetDraw(draw);
    line->SetEntry(playing);
    const std::vector<TEntry*> selection{first, second, playing};
    ToggleExclusion(selection);
    EXPECT_TRUE(IsExcluded(first));
    EXPECT_TRUE(IsExcluded(second));
    EXPECT_FALSE(IsExcluded(playing));
    EXPECT_EQ(CountExclusion(Event).Excluded, 2);
    EXPECT_EQ(CountExclusion(Event).Entries, 1);
    ToggleExclusion(selection);
    EXPECT_FALSE(IsExcluded(first));
    EXPECT_EQ(first->FStageEntries->GetStageEntry(0)->FStage, Main);
    EXPECT_EQ(CountExclusion(Event).Excluded, 0);
    EXPECT_EQ(CountExclusion(Event).Entries, 3);
}

TEST_F(EntryExcludeTest, AnEventWithoutAnExcludeStageKeepsItsEntriesAndCountsNone)
{
    TEntry* entry = AddStageEntry(Main, QStringLiteral("Kept"))->FEntry;
    TStage* exclude = Event->FStages->ItemByStageType(stExclude);
    ASSERT_NE(exclude, nullptr);
    exclude->Delete();
    ASSERT_EQ(Event->FStages->ItemByStageType(stExclude), nullptr);
    ToggleExclusion({entry});
    EXPECT_EQ(entry->FStageEntries->GetStageEntry(0)->FStage, Main);
    EXPECT_EQ(CountExclusion(Event).Excluded, 0);
}

TEST_F(EntryExcludeTest, CandidatesWithTheSameNumberOfEventsFallBackToTheName)
{
    TEntry* b = AddStageEntry(Main, QStringLiteral("Bravo"))->FEntry;
    TEntry* a = AddStageEntry(Main, QStringLiteral("Alpha"))->FEntry;
    TEvent* doubles = AddEvent(QStringLiteral("Doubles"));
    TEntry* more = FTournament.Entries->Add();
    more->SetEvent(doubles);
    more->SetPlayer1(b->FPlayer1);
    std::vector<TEntry*> entries{a, b};
    SortExcludeCandidates(entries, eoNumEvents);
    EXPECT_EQ(entries, (std::vector<TEntry*>{b, a})) << "the player of two events first";
    more->SetEvent(nullptr);
    more->SetPlayer1(nullptr);
    std::vector<TEntry*> tied{b, a};
    SortExcludeCandidates(tied, eoAvailability);
    EXPECT_EQ(tied, (std::vector<TEntry*>{a, b}));
}

} // namespace
