// Splitting an event into sections without a window: the preview, the split, its refusal and unsplitting.
#include "draws/SplitEvent.h"
#include "platform/system/Edition.h"
#include "tests/draws/DrawFileFixture.h"
#include "tests/support/ScriptedPrompter.h"

namespace {

// Splits one event into section events and joins them again, through the same calls in the same
// order: SetSectionCount makes the rating sections, MakeSplitPreview assigns the entries to them
// without moving any, and SplitEvent carries the preview out. UnsplitEvent goes the other way. The
// entries are built in a known order, so a test can tell from an entry's index which section it
// must land in. Questions and refusals reach the scripted prompter, whose recorded messages are
// compared with exact texts.
class SplitEventTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        // The base SetUp comes first because AddEvent needs the tournament it prepares. Main is
        // the main draw stage that the new event already has.
        DrawFileTest::SetUp();
        Event = AddEvent(QStringLiteral("Open"));
        Main = Event->FStages->ItemByStageType(stMainDraw);
    }

    // Entries with points n, n-1, ... 1 so that the points order keeps them as added.
    std::vector<TEntry*> AddEntries(int n)
    {
        std::vector<TEntry*> entries;
        for (int i = 0; i < n; ++i) {
            // The number is padded to two digits, so Player 02 sorts before Player 10 and the
            // order by name agrees with the order by points up to 99 entries.
            TStageEntry* row = AddStageEntry(Main, QStringLiteral("Player %1").arg(i + 1, 2, 10, QLatin1Char('0')));
            row->FEntry->FPlayer1->FPoints1 = n - i;
            entries.push_back(row->FEntry);
        }
        return entries;
    }

    TEvent* EventNamed(const QString& name) const
    {
        // Gives the null pointer when no event has the name, which the unsplit test uses to show
        // that the section events are gone.
        for (TEvent* event : *FTournament.Events)
            if (event->FName == name)
                return event;
        return nullptr;
    }

    static int InSection(const TSplitPreview& preview, int section)
    {
        // Section -1 stands for the reserve, the entries that found no place in a section.
        return int(std::count_if(preview.Rows.begin(), preview.Rows.end(),
                                 [section](const TSplitRow& row) { return row.Section == section; }));
    }

    ScopedEdition FEdition{0};
    ScopedPrompter FPrompter;
    TEvent* Event = nullptr;
    TStage* Main = nullptr;
};

TEST_F(SplitEventTest, FortyEntriesInTwoSectionsOfSixteenLeaveEightInTheReserve)
{
    const std::vector<TEntry*> entries = AddEntries(40);
    // New sections of this type take 16 entries each, so two of them hold 32 of the 40.
    SetSectionCount(Event, 2, stpNumberOfEntries);
    ASSERT_EQ(Event->FRatingSections->Count(), 2);
    const TSplitPreview preview = MakeSplitPreview(Event, stpNumberOfEntries);
    EXPECT_EQ(InSection(preview, 0), 16);
    EXPECT_EQ(InSection(preview, 1), 16);
    EXPECT_EQ(InSection(preview, -1), 8);
    EXPECT_EQ(preview.Used, 32);
    EXPECT_EQ(preview.EntriesLeft, 8);
    // The rows lie section after section: 0 to 15 are A, 16 to 31 are B, and 32 to 39 are the
    // reserve. The reserve's first number is therefore B's 16 + 1 = 17.
    EXPECT_EQ(preview.Rows[16].Number, 1) << "numbers start again in section B";
    EXPECT_EQ(preview.Rows[32].Number, 17) << "the reserve goes on from the last section";

    ASSERT_TRUE(SplitEvent(Event, preview));
    EXPECT_EQ(FPrompter->Messages,
              QStringList{"You have 8 entries left unassigned.\r\nAre you sure you want to split this event?"});
    TEvent* a = EventNamed(QStringLiteral("Open A"));
    TEvent* b = EventNamed(QStringLiteral("Open B"));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->FParentEvent, Event);
    EXPECT_EQ(a->FEntries->Count(), 16);
    EXPECT_EQ(b->FEntries->Count(), 16);
    EXPECT_EQ(Event->FEntries->Count(), 8);
    EXPECT_EQ(entries[0]->FEvent, a);
    // One stage entry, and that in the new event's main draw: the entry was moved along with its
    // place in the stage, not copied.
    ASSERT_EQ(entries[0]->FStageEntries->Count(), 1);
    EXPECT_EQ(entries[0]->FStageEntries->GetStageEntry(0)->FStage, a->FStages->ItemByStageType(stMainDraw));
    EXPECT_EQ(entries[39]->FEvent, Event);

    FPrompter->Messages.clear();
    // A fresh preview does not help: the event is refused because it has been split before,
    // although eight entries are still in it.
    EXPECT_FALSE(SplitEvent(Event, MakeSplitPreview(Event, stpNumberOfEntries)));
    EXPECT_EQ(FPrompter->Messages.last(), "This event has been split already.");
}

TEST_F(SplitEventTest, AnExcludedEntryKeepsItsPositionSoSectionAGetsFifteen)
{
    const std::vector<TEntry*> entries = AddEntries(40);
    // The third entry gets no row but still uses up the third place of section A. That leaves 15
    // in A, 16 in B and 8 in reserve, 39 rows in all.
    entries[2]->SetToStageType(stExclude);
    SetSectionCount(Event, 2, stpNumberOfEntries);
    const TSplitPreview preview = MakeSplitPreview(Event, stpNumberOfEntries);
    EXPECT_EQ(InSection(preview, 0), 15);
    EXPECT_EQ(InSection(preview, 1), 16);
    EXPECT_EQ(preview.Rows.size(), 39u);
}

TEST_F(SplitEventTest, LoweringTheCountDeletesTheLastSections)
{
    SetSectionCount(Event, 4, stpNumberOfEntries);
    ASSERT_EQ(Event->FRatingSections->Count(), 4);
    // The pointers are kept to show that lowering the count leaves the first sections as the same
    // objects instead of building all of them anew.
    TRatingSection* a = Event->FRatingSections->GetRatingSection(0);
    TRatingSection* b = Event->FRatingSections->GetRatingSection(1);
    SetSectionCount(Event, 2, stpNumberOfEntries);
    ASSERT_EQ(Event->FRatingSections->Count(), 2);
    EXPECT_EQ(Event->FRatingSections->GetRatingSection(0), a);
    EXPECT_EQ(Event->FRatingSections->GetRatingSection(1), b);
    // The type passed here sets the starting value of the added section alone: the third one
    // begins at 0 for ranking, while A keeps its 16.
    SetSectionCount(Event, 3, stpRanking);
    EXPECT_EQ(Event->FRatingSections->GetRatingSection(2)->FRating1, 0);
    EXPECT_EQ(a->FRating1, 16);
}

TEST_F(SplitEventTest, UnsplitIsRefusedWithDrawsAndDeletesAPairEnteredAgain)
{
    const std::vector<TEntry*> entries = AddEntries(4);
    SetSectionCount(Event, 2, stpNumberOfEntries);
    // With the default of 16 all four entries would land in A. Two per section puts entries 0 and
    // 1 in A and 2 and 3 in B.
    Event->FRatingSections->GetRatingSection(0)->FRating1 = 2;
    Event->FRatingSections->GetRatingSection(1)->FRating1 = 2;
    ASSERT_TRUE(SplitEvent(Event, MakeSplitPreview(Event, stpNumberOfEntries)));
    TEvent* a = EventNamed(QStringLiteral("Open A"));
    ASSERT_NE(a, nullptr);
    // The first player of A enters the split event again.
    TEntry* again = FTournament.Entries->Add();
    again->SetEvent(Event);
    again->SetPlayer1(entries[0]->FPlayer1);
    again->Save();
    // A draw in one of the two section events is enough to refuse the whole unsplit.
    TDraw* draw = FTournament.Draws->Add();
    draw->SetEvent(a);
    FPrompter->Messages.clear();
    EXPECT_FALSE(UnsplitEvent(Event));
    EXPECT_EQ(FPrompter->Messages, QStringList{"One or more events have draws already.\r\rPlease remove the draws in "
                                               "those events before unsplitting this event."});
    // The draw is taken out of its event before it is deleted, so section A has no draws left and
    // the next attempt goes through.
    draw->SetEvent(nullptr);
    draw->Delete();
    // Entry 0 is deleted here, since its player already stands in the event through the new entry,
    // so its pointer must not be used from here on. The other three move back: 3 + 1 = 4.
    ASSERT_TRUE(UnsplitEvent(Event));
    EXPECT_EQ(EventNamed(QStringLiteral("Open A")), nullptr);
    EXPECT_EQ(EventNamed(QStringLiteral("Open B")), nullptr);
    EXPECT_EQ(Event->FEntries->Count(), 4) << "three moved back, the pair entered again deleted";
    EXPECT_TRUE(Event->FEntries->Contains(again));
    EXPECT_EQ(entries[1]->FEvent, Event);
}

} // namespace
