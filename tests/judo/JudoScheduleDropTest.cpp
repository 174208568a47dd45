// Moving, swapping, merging and splitting the items of a day's mat schedule by hand: the refusals before a
// block's start and in too short a window, the free windows of a mat, and the later items moved down behind
// an item that grew.
#include "model/core/ModelTypes.h"
#include "tests/judo/JudoPlanningFixture.h"

namespace {

// Lets the tests write times as whole minutes after midnight. Item and Drop turn them into day
// fractions for the planner, and Span turns the result back, so expectations compare integers and
// not floating-point values.
class JudoScheduleDropTest : public JudoPlanningTest {
  protected:
    // A TDateTime counts days, so 540 minutes become 540 / 1440 = 0.375, which is 09:00.
    static TDateTime At(int minutes) { return minutes / (24.0 * 60); }
    // Rounding is needed: a fraction such as 555 / 1440 may come back a hair under 555, and plain
    // truncation would then give 554. TimeOf drops a date part first.
    static int Minutes(TDateTime time) { return int(Round(TimeOf(time) * 24 * 60)); }
    static int Clock(int hour, int minute = 0) { return hour * 60 + minute; }

    // An item of its own category on the mat, its one part lasting the given actual minutes.
    TEventScheduleItem* Item(int mat, int start, int minutes, int actual = 0, TEventScheduleBlock* block = nullptr)
    {
        // The counter gives categories of one test different names: "-5 kg", "-10 kg" and so on.
        TEvent* event = AddCategory(QStringLiteral("-%1 kg").arg(++FCategories * 5));
        if (block)
            event->SetBlock(block);
        TEventScheduleItem* item = FTournament.EventScheduleItems->Add();
        item->SetBlock(block ? block : Block);
        item->SetCourt(Mats[size_t(mat)]);
        item->FStartTime = At(start);
        item->FEndTime = At(start + minutes);
        item->Save();
        // The item's span and the part's actual minutes can differ, as with a 45-minute slot for
        // 40 minutes of contests. Zero stands for "the same as the span".
        AddMinutesPart(item, event, actual ? actual : minutes);
        return item;
    }
    TEventPart* AddMinutesPart(TEventScheduleItem* item, TEvent* event, int actual)
    {
        TEventPart* part = AddPart(event, item, 1, 1);
        part->FActualDuration = actual;
        // Whole-number division rounds the planned time up to a quarter hour: 40 gives 54 / 15 = 3
        // quarters, so 45, while 45 stays 45.
        part->FDuration = (actual + 14) / 15 * 15;
        part->Save();
        return part;
    }
    static std::pair<int, int> Span(const TEventScheduleItem* item)
    {
        return {Minutes(item->FStartTime), Minutes(item->FEndTime)};
    }
    // A null target means a drop on free time, where minutes is the wanted start. With a target,
    // ctrl asks for a merge and no ctrl for a swap.
    TScheduleDrop Drop(TEventScheduleItem* dragged, TEventScheduleItem* target, int mat, int minutes, bool ctrl)
    {
        return TJudoPlanning::DropScheduleItem(dragged, Schedule, target, Mats[size_t(mat)], minutes, ctrl);
    }
    // Looks at the first part only, which is enough for items holding one category.
    static TEvent* EventOf(const TEventScheduleItem* item) { return item->FEventParts->Get(0)->FEvent; }

    int FCategories = 0;
};

} // namespace

TEST_F(JudoScheduleDropTest, ACategoryIsNeverPutBeforeItsBlocksStart)
{
    TEventScheduleBlock* afternoon = AddBlock(EncodeTime(14, 0, 0, 0));
    TEventScheduleItem* late = Item(0, Clock(14), 60, 0, afternoon);
    // The expected text names the afternoon category, and the same text is expected for the third
    // drop too, although there the morning item is the one dragged.
    const QString message =
        QStringLiteral("You cannot put event %1 before the starttime(%2) of the assigned block.")
            .arg(EventOf(late)->FullName(), FormatDateTime(QStringLiteral("t"), afternoon->FStartTime));
    // On free time.
    EXPECT_EQ(Drop(late, nullptr, 1, Clock(13), false), TScheduleDrop::Refused);
    ASSERT_EQ(Prompter->Messages, QStringList{message});
    EXPECT_EQ(Span(late), std::make_pair(Clock(14), Clock(15)));
    EXPECT_EQ(late->FCourt, Mats[0]);

    // Onto an earlier item: the dragged item would take the target's start.
    TEventScheduleItem* early = Item(1, Clock(10), 30);
    // The target starts at 10:00, four hours before the 14:00 block of the dragged category.
    EXPECT_EQ(Drop(late, early, 1, Clock(10), false), TScheduleDrop::Refused);
    // Swapping into the afternoon item's place would put the afternoon item's category before it too.
    EXPECT_EQ(Drop(early, late, 0, Clock(14), false), TScheduleDrop::Refused);
    // Messages pile up over the test, so three refusals leave three equal texts.
    EXPECT_EQ(Prompter->Messages, (QStringList{message, message, message}));
    EXPECT_EQ(EventOf(late)->FBlock, afternoon);
    EXPECT_EQ(Span(early), std::make_pair(Clock(10), Clock(10, 30)));
    EXPECT_EQ(Span(late), std::make_pair(Clock(14), Clock(15)));
}

// The other mat is free from 09:00 to 11:00. A 60-minute item dropped at 10:45 would run to 11:45,
// so it is pushed back to 10:00.
TEST_F(JudoScheduleDropTest, AnItemDroppedNearAWindowsEndMovesEarlierToEndThere)
{
    TEventScheduleItem* dragged = Item(0, Clock(9), 60);
    Item(1, Clock(11), 60);
    EXPECT_EQ(Drop(dragged, nullptr, 1, Clock(10, 45), false), TScheduleDrop::Moved);
    EXPECT_EQ(dragged->FCourt, Mats[1]);
    EXPECT_EQ(Span(dragged), std::make_pair(Clock(10), Clock(11)));
    // Room enough: it starts where it is dropped.
    EXPECT_EQ(Drop(dragged, nullptr, 2, Clock(12, 15), false), TScheduleDrop::Moved);
    EXPECT_EQ(dragged->FCourt, Mats[2]);
    EXPECT_EQ(Span(dragged), std::make_pair(Clock(12, 15), Clock(13, 15)));
    EXPECT_TRUE(Prompter->Messages.isEmpty());
}

// The gap on the second mat runs from 10:00 to 10:30, so 60 minutes do not fit however far the
// item is pushed back. The refusal must leave both its mat and its times alone.
TEST_F(JudoScheduleDropTest, AWindowTooShortForTheItemRefusesIt)
{
    TEventScheduleItem* dragged = Item(0, Clock(9), 60);
    Item(1, Clock(9), 60);
    Item(1, Clock(10, 30), 90);
    EXPECT_EQ(Drop(dragged, nullptr, 1, Clock(10, 15), false), TScheduleDrop::Refused);
    EXPECT_EQ(Prompter->Messages, QStringList{QStringLiteral("There is not enough time available here.")});
    EXPECT_EQ(dragged->FCourt, Mats[0]);
    EXPECT_EQ(Span(dragged), std::make_pair(Clock(9), Clock(10)));
}

TEST_F(JudoScheduleDropTest, CtrlMergesTheDraggedPartsIntoTheTargetAndMovesWhatFollows)
{
    TEventScheduleItem* dragged = Item(0, Clock(9), 30);
    TEventScheduleItem* target = Item(1, Clock(9), 45, 40);
    TEventScheduleItem* next = Item(1, Clock(9, 45), 30);
    // Read before the drop, because the merge deletes the dragged item.
    TEvent* moved = EventOf(dragged);
    const int items = FTournament.EventScheduleItems->Count();
    EXPECT_EQ(Drop(dragged, target, 1, Clock(9, 15), true), TScheduleDrop::Merged);
    // 30 and 40 actual minutes, up to a whole quarter hour.
    EXPECT_EQ(Span(target), std::make_pair(Clock(9), Clock(10, 15)));
    ASSERT_EQ(target->FEventParts->Count(), 2);
    // The dragged part is added behind the target's own, so it sits at index 1.
    EXPECT_EQ(target->FEventParts->Get(1)->FEvent, moved);
    EXPECT_EQ(FTournament.EventScheduleItems->Count(), items - 1) << "the dragged item is deleted";
    // The target now ends at 10:15 instead of 09:45, so the follower starts there and keeps its 30
    // minutes.
    EXPECT_EQ(Span(next), std::make_pair(Clock(10, 15), Clock(10, 45)));
}

TEST_F(JudoScheduleDropTest, ASwapKeepsThePlacesWithExchangedLengthsAndPacksBothMats)
{
    TEventScheduleItem* shortItem = Item(0, Clock(9), 30);
    TEventScheduleItem* afterShort = Item(0, Clock(9, 30), 30);
    TEventScheduleItem* longItem = Item(1, Clock(9), 60);
    TEventScheduleItem* afterLong = Item(1, Clock(10), 30);
    // Both events are noted before the drop, since the swap exchanges what the two items hold.
    TEvent* shortEvent = EventOf(shortItem);
    TEvent* longEvent = EventOf(longItem);
    EXPECT_EQ(Drop(shortItem, longItem, 1, Clock(9, 30), false), TScheduleDrop::Swapped);
    // The items themselves stay on their mats; their categories and lengths change places.
    EXPECT_EQ(shortItem->FCourt, Mats[0]);
    EXPECT_EQ(longItem->FCourt, Mats[1]);
    EXPECT_EQ(EventOf(shortItem), longEvent);
    EXPECT_EQ(EventOf(longItem), shortEvent);
    EXPECT_EQ(Span(shortItem), std::make_pair(Clock(9), Clock(10)));
    EXPECT_EQ(Span(longItem), std::make_pair(Clock(9), Clock(9, 30)));
    // The first item grew from 30 to 60 minutes and now ends at 10:00, over the old 09:30 start of
    // this one.
    EXPECT_EQ(Span(afterShort), std::make_pair(Clock(10), Clock(10, 30))) << "overlapped: moved down";
    // The item before it shrank and left a gap from 09:30 to 10:00. Packing moves items down to
    // clear an overlap but does not pull them up into a gap.
    EXPECT_EQ(Span(afterLong), std::make_pair(Clock(10), Clock(10, 30))) << "not overlapped: stays";
}

TEST_F(JudoScheduleDropTest, TheFreeWindowsOfAMatLeaveOneItemOutAndEndAtElevenAtNight)
{
    Item(0, Clock(10), 60);
    TEventScheduleItem* noon = Item(0, Clock(12), 60);
    // Lies wholly after 23:00, so it must neither cut the last window nor open one behind it.
    Item(0, Clock(23, 15), 30);
    Item(1, Clock(9), 600); // another mat
    // Collects the windows as minute pairs for one mat, checking on the way that each belongs to
    // that mat.
    const auto windows = [&](const TEventScheduleItem* leftOut) {
        TAvailableCourtTimes times;
        TJudoPlanning::GetAvailableMatTimes(Schedule, Mats[0], leftOut, times);
        std::vector<std::pair<int, int>> spans;
        for (const TAvailableCourtTime* time : times) {
            EXPECT_EQ(time->FCourt, Mats[0]);
            spans.emplace_back(Minutes(time->FStartTime), Minutes(time->FEndTime));
        }
        return spans;
    };
    using Spans = std::vector<std::pair<int, int>>;
    EXPECT_EQ(windows(nullptr), (Spans{{Clock(9), Clock(10)}, {Clock(11), Clock(12)}, {Clock(13), Clock(23)}}));
    // With the noon item left out its own hour counts as free, so 11:00-12:00 and 13:00-23:00 join
    // into one window.
    EXPECT_EQ(windows(noon), (Spans{{Clock(9), Clock(10)}, {Clock(11), Clock(23)}}));
}

TEST_F(JudoScheduleDropTest, SplittingAnItemOfThreePartsPlaysThemOneAfterTheOtherAndPacksTheMat)
{
    // The slot is 60 minutes long, but with the two parts added below the contests take 30 + 45 +
    // 30 = 105.
    TEventScheduleItem* item = Item(0, Clock(9), 60, 30);
    AddMinutesPart(item, AddCategory(QStringLiteral("Second")), 45);
    AddMinutesPart(item, AddCategory(QStringLiteral("Third")), 30);
    TEventScheduleItem* next = Item(0, Clock(10), 30);
    // A copy of the list taken before the split, because the item keeps just its first part
    // afterwards.
    const std::vector<TEventPart*> parts = item->FEventParts->Items();
    TJudoPlanning::SplitItem(item);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]->FEventScheduleItem, item);
    EXPECT_EQ(Span(parts[0]->FEventScheduleItem), std::make_pair(Clock(9), Clock(9, 30)));
    EXPECT_EQ(Span(parts[1]->FEventScheduleItem), std::make_pair(Clock(9, 30), Clock(10, 15)));
    EXPECT_EQ(Span(parts[2]->FEventScheduleItem), std::make_pair(Clock(10, 15), Clock(10, 45)));
    for (const TEventPart* part : parts) {
        EXPECT_EQ(part->FEventScheduleItem->FCourt, Mats[0]);
        EXPECT_EQ(part->FEventScheduleItem->FEventParts->Count(), 1);
    }
    // The last part ends at 10:45, so the item that stood at 10:00 is moved there with its length
    // unchanged.
    EXPECT_EQ(Span(next), std::make_pair(Clock(10, 45), Clock(11, 15)));
}
