// The judo mat schedule view offscreen: the categories' and blocks' durations, the calculation settings, the
// blocks' dialogs and the category locations, a tab per day with its mat schedule, drops on blocks and on
// the day views (through the drop handler with a point and the Ctrl state), splitting, and the pool forms.
#include "judo/ui/FrameJudoPlanning.h"
#include "controls/OrvaneEventSchedule.h"
#include "foundation/Helpers.h"
#include "judo/ui/JudoPlanningDialogs.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Launchers.h"
#include "tests/judo/JudoPlanningFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The helpers below count times of day in whole minutes since midnight, so the tests compare
// integers instead of fractional TDateTime values. Item and ShowDay prepare what PointOf needs: an
// item at a known place and a view large enough to be searched for it.
class FrameJudoPlanningTest : public JudoPlanningTest {
  protected:
    static int Clock(int hour, int minute = 0) { return hour * 60 + minute; }
    // A TDateTime counts days, so a minute is 1/1440: At(540), 9 o'clock, gives 0.375 with no date
    // part.
    static TDateTime At(int minutes) { return minutes / (24.0 * 60); }
    // TimeOf drops the date, so a block's time compares equal on any day. Rounding is needed
    // because 570/1440 has no exact binary value; a product just under 570 would be cut to 569 by
    // the conversion to int alone.
    static int Minutes(TDateTime time) { return int(Round(TimeOf(time) * 24 * 60)); }

    // Rows are found by the text of column 0, so the categories of one test need different full
    // names; with equal ones the first row wins. A category the list does not show gives nullptr,
    // and the tests that select a row use the result unchecked, so they add the category before
    // Init.
    QTreeWidgetItem* EventRow(const TFrame_JudoPlanning& frame, const TEvent* event) const
    {
        for (int i = 0; i < frame.lvEvent->topLevelItemCount(); ++i)
            if (frame.lvEvent->topLevelItem(i)->text(0) == event->FullName())
                return frame.lvEvent->topLevelItem(i);
        return nullptr;
    }
    QString EventCell(const TFrame_JudoPlanning& frame, const TEvent* event, int column) const
    {
        // A missing row becomes a readable text, so the comparison fails with "<no row>" instead
        // of the test crashing on a null row.
        const QTreeWidgetItem* row = EventRow(frame, event);
        return row ? row->text(column) : QStringLiteral("<no row>");
    }
    // A point of the view's cells on the mat at the minute.
    static QPoint PointOf(const TOrvaneEventSchedule* view, const TCourt* mat, int minutes)
    {
        // The search asks the view itself which mat and minute each point has, so the tests hold
        // no pixel positions of their own. Steps of 4 and 10 pixels find only cells at least that
        // large, and only the visible viewport is searched: call ShowDay first. The first hit is
        // moved 2 pixels inwards, off the cell's edge. Without a hit the failure is recorded but
        // the test goes on with the point (0, 0).
        for (int y = 0; y < view->viewport()->height(); y += 4)
            for (int x = 0; x < view->viewport()->width(); x += 10)
                if (view->CourtAt(x, y) == mat && view->MinutesAt(x, y) == minutes)
                    return {x + 2, y + 2};
        ADD_FAILURE() << "no cell for the mat at " << minutes;
        return {};
    }
    // Puts one category on a mat as an item with a single part. start and minutes place the item,
    // while actual is the part's own net duration, so a test can give an item more time than its
    // contests take.
    TEventScheduleItem* Item(TEvent* event, int mat, int start, int minutes, int actual)
    {
        TEventScheduleItem* item = FTournament.EventScheduleItems->Add();
        item->SetBlock(Block);
        item->SetCourt(Mats[size_t(mat)]);
        item->FStartTime = At(start);
        item->FEndTime = At(start + minutes);
        item->Save();
        TEventPart* part = AddPart(event, item, 1, 1);
        part->FActualDuration = actual;
        // The planned duration is the actual one rounded up to a quarter hour by integer division:
        // 40 gives 54 / 15 = 3 quarters, 45 minutes, and 30 gives 44 / 15 = 2 quarters and stays
        // 30.
        part->FDuration = (actual + 14) / 15 * 15;
        part->Save();
        return item;
    }
    // The frame on screen with a day's tab current, its view large enough for the morning.
    void ShowDay(TFrame_JudoPlanning& frame, int day = 1)
    {
        // Tab 0 holds the settings, so day 1 is the first tournament day. The tabs must exist
        // already, which means Init comes before this call.
        frame.resize(1200, 1000);
        frame.show();
        frame.pgJudoPlanning->setCurrentIndex(day);
    }
};

} // namespace

TEST_F(FrameJudoPlanningTest, ABlocksTimePerMatIsItsCategoriesTimeOverTheMatsUpToAQuarterHour)
{
    // No break between contests: 7 contests of 40 minutes and 3 of 10 make 5:10.
    TLeague* noBreak = FTournament.Leagues->Add();
    noBreak->FName = QStringLiteral("Seniors");
    noBreak->FMatchBreak = 0;
    noBreak->Save();
    AddRule(dcElimination, 64);
    TEvent* eight = AddCategory(QStringLiteral("-60 kg"), noBreak);
    eight->FContestTime = 40;
    AddJudokas(eight, 8);
    TEvent* four = AddCategory(QStringLiteral("-66 kg"), noBreak);
    four->FContestTime = 10;
    AddJudokas(four, 4);
    Block->FStartTime = EncodeTime(9, 30, 0, 0);
    Block->FWeighStart = EncodeTime(8, 0, 0, 0);
    Block->FWeighFinish = EncodeTime(9, 0, 0, 0);
    // Written before Init, which takes the number of mats from the settings into the spin box.
    WriteSettingInteger(QStringLiteral("JudoCalcMats"), 4);

    TFrame_JudoPlanning frame;
    frame.Init();
    EXPECT_EQ(frame.edtCalcMats->value(), 4);
    ASSERT_EQ(frame.lvBlocks->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = frame.lvBlocks->topLevelItem(0);
    EXPECT_EQ(row->text(0), "1");
    EXPECT_EQ(row->text(1), Day->AsString());
    EXPECT_EQ(row->text(2), "5:10");
    // 7 x 40 + 3 x 10 = 310 minutes over 4 mats are 77.5, rounded up to the next quarter hour: 90
    // minutes.
    EXPECT_EQ(row->text(3), "1:30");
    // The expected times are formatted with the same short time format as the list's, so the test
    // does not depend on the machine's locale.
    EXPECT_EQ(row->text(4), FormatDateTime(QStringLiteral("t"), EncodeTime(9, 30, 0, 0)));
    // The block's end is its start plus the time per mat, 9:30 + 1:30, not plus the 5:10 of all
    // contests.
    EXPECT_EQ(row->text(5), FormatDateTime(QStringLiteral("t"), EncodeTime(11, 0, 0, 0)));
    EXPECT_EQ(row->text(6), FormatDateTime(QStringLiteral("t"), EncodeTime(8, 0, 0, 0)) + " - " +
                                FormatDateTime(QStringLiteral("t"), EncodeTime(9, 0, 0, 0)));
    EXPECT_EQ(EventCell(frame, eight, 7), "7");
    EXPECT_EQ(EventCell(frame, eight, 8), "4:40");
    EXPECT_EQ(EventCell(frame, four, 8), "0:30");
    EXPECT_EQ(EventCell(frame, four, 1), Block->AsDateString());

    // More mats: the time per mat shrinks, and the number is kept in the file's settings.
    frame.edtCalcMats->setValue(8);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("JudoCalcMats"), 0), 8);
    // 310 minutes over 8 mats are 38.75, rounded up to 45. The row is fetched again because a list
    // that is filled anew would leave the earlier row pointer dangling.
    EXPECT_EQ(frame.lvBlocks->topLevelItem(0)->text(3), "0:45");
}

TEST_F(FrameJudoPlanningTest, ExpectedWithdrawalsAndApprovedPlayersChangeWhatIsCalculated)
{
    AddRule(dcRoundRobin, 64, 10);
    TEvent* ten = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(ten, 7);
    // The last argument leaves these three unapproved: the category has 10 players entered (column
    // 5) of whom 7 are approved (column 6).
    for (int k = 0; k < 3; ++k)
        AddJudoka(ten, QStringLiteral("Waiting %1").arg(k), 30, nullptr, false);
    TEvent* nine = AddCategory(QStringLiteral("-40 kg"));
    AddJudokas(nine, 9, 36);

    // The file is open.
    FTournament.SetActive(true);
    TFrame_JudoPlanning frame;
    frame.Init();
    // The default of -1 tells a setting that was never written from a stored 0. Filling the
    // controls in Init must not count as a change by the user.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("JudoCalcWithdrawals"), -1), -1) << "nothing stored by showing";
    EXPECT_EQ(EventCell(frame, ten, 5), "10");
    EXPECT_EQ(EventCell(frame, ten, 6), "7");
    const QString tenMatches = EventCell(frame, ten, 7);
    const QString nineMatches = EventCell(frame, nine, 7);
    ASSERT_NE(tenMatches, nineMatches);

    // In a pool everyone meets everyone once, n x (n - 1) / 2 contests: 10 x 9 / 2 = 45, and 9 x 8
    // / 2 = 36 for the other category.
    EXPECT_EQ(tenMatches, "45") << "one pool of 10";
    EXPECT_EQ(nineMatches, "36") << "one pool of 9";
    // 15 % of 10 expected to withdraw: the pool is made for all 10, and the estimate takes the 15 % off
    // once: 9 fight 36 contests (taken off twice, 8 would fight 28).
    frame.edtCalcWithdrawal->setValue(15);
    EXPECT_EQ(FTournament.FJudoCalculationWithDrawals, 15);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("JudoCalcWithdrawals"), 0), 15);
    // 10 less 1.5 leaves 8.5, which counts as 9 fighters and 9 x 8 / 2 = 36 contests. For the
    // other category 9 less 1.35 leaves 7.65, counted as 8 fighters with 8 x 7 / 2 = 28 contests.
    EXPECT_EQ(EventCell(frame, ten, 7), "36");
    EXPECT_EQ(EventCell(frame, nine, 7), "28") << "9 less 15 %: 8 fight";
    frame.edtCalcWithdrawal->setValue(0);
    // Back at 0 % the first number returns, so the percentage is applied to the entries each time
    // and not to an already reduced result.
    EXPECT_EQ(EventCell(frame, ten, 7), tenMatches);

    frame.cbJudoCalculationType->setCurrentIndex(1);
    EXPECT_EQ(frame.cbJudoCalculationType->currentText(), "Based on approved players");
    EXPECT_EQ(FTournament.FJudoCalculationType, 1);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("JudoCalculationType"), 0), 1);
    // Column 5 follows the calculation type: only the 7 approved players count now, and the 10
    // entered ones again after switching back.
    EXPECT_EQ(EventCell(frame, ten, 5), "7");
    frame.cbJudoCalculationType->setCurrentIndex(0);
    EXPECT_EQ(EventCell(frame, ten, 5), "10");
}

TEST_F(FrameJudoPlanningTest, EveryDayHasATabWithItsScheduleAndADayWithoutOneGetsItsFirstBlock)
{
    // Only the fixture's own day has a schedule at this point. Sunday gets a day record and
    // nothing else, so its schedule and first block below can only come from Init.
    TTournamentDay* sunday = FTournament.TournamentDays->Add();
    sunday->FDate = EncodeDate(2026, 3, 15);
    sunday->Save();
    TFrame_JudoPlanning frame;
    frame.Init();
    ASSERT_EQ(frame.pgJudoPlanning->count(), 3);
    EXPECT_EQ(frame.pgJudoPlanning->tabText(0), "Settings");
    EXPECT_EQ(frame.pgJudoPlanning->tabText(1), DateToShortDayText(Day->FDate));
    EXPECT_EQ(frame.pgJudoPlanning->tabText(2), DateToShortDayText(sunday->FDate));
    ASSERT_EQ(frame.ScheduleViews().size(), 2u);
    EXPECT_EQ(frame.ScheduleViews()[0]->EventSchedule(), Schedule);
    TEventSchedule* made = FTournament.EventSchedules->ItemByDay(sunday);
    ASSERT_NE(made, nullptr);
    // The views stand in the order of the day tabs, one position lower because the settings tab
    // has no view: tab 2 belongs to view 1.
    EXPECT_EQ(frame.ScheduleViews()[1]->EventSchedule(), made);
    EXPECT_EQ(made->FNumCourts, 4);
    ASSERT_EQ(made->FBlocks->Count(), 1);
    const TEventScheduleBlock* first = made->FBlocks->Get(0);
    // A schedule made by Init starts with one block at 9:30 and a weigh-in from 8:00 to 9:00, so
    // the day can be planned on at once.
    EXPECT_EQ(Minutes(first->FStartTime), Clock(9, 30));
    EXPECT_EQ(Minutes(first->FWeighStart), Clock(8));
    EXPECT_EQ(Minutes(first->FWeighFinish), Clock(9));

    // Built again: still one tab per day and no second schedule.
    const int schedules = FTournament.EventSchedules->Count();
    // Init may run repeatedly on the same frame. It must replace its tabs and find Sunday's
    // schedule again, otherwise each run would add a tab and a schedule per day.
    frame.Init();
    EXPECT_EQ(frame.pgJudoPlanning->count(), 3);
    EXPECT_EQ(FTournament.EventSchedules->Count(), schedules);
    EXPECT_EQ(frame.ActivePage(), 0);
    // The settings tab has no schedule, so callers of ActiveScheduleView must expect nullptr while
    // it is current.
    EXPECT_EQ(frame.ActiveScheduleView(), nullptr);
}

TEST_F(FrameJudoPlanningTest, CategoriesDroppedOnABlockTakeItOnlyFromTheCategoryList)
{
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    TEvent* heavy = AddCategory(QStringLiteral("-40 kg"));
    TEventScheduleBlock* afternoon = AddBlock(EncodeTime(14, 0, 0, 0));
    TFrame_JudoPlanning frame;
    frame.Init();
    // ListedBlocks gives the blocks in the order of their rows, which lets a test name the drop
    // target without searching the list's texts.
    ASSERT_EQ(frame.ListedBlocks().size(), 2u);
    EXPECT_EQ(frame.ListedBlocks()[1], afternoon);
    EventRow(frame, light)->setSelected(true);
    EventRow(frame, heavy)->setSelected(true);
    // Blocks dragged from their own list are refused twice: the drag-over says no, and the drop,
    // called here all the same, checks its source itself and leaves the category's block alone.
    EXPECT_FALSE(frame.BlockDragOver(frame.lvBlocks));
    frame.BlockDragDrop(frame.lvBlocks, afternoon);
    EXPECT_EQ(light->FBlock, Block);
    EXPECT_TRUE(frame.BlockDragOver(frame.lvEvent));
    // One drop moves every selected category, so both get the afternoon block, and the rows show
    // the new block without another Init.
    frame.BlockDragDrop(frame.lvEvent, afternoon);
    EXPECT_EQ(light->FBlock, afternoon);
    EXPECT_EQ(heavy->FBlock, afternoon);
    EXPECT_EQ(EventCell(frame, light, 1), afternoon->AsDateString());
}

// The dialog is modal, so click() returns only after it has closed. Whatever is to happen inside
// must be queued beforehand with a zero timer, which then fires in the dialog's own event loop.
TEST_F(FrameJudoPlanningTest, AddingABlockNeedsADayAndKeepsTheBlockOnlyAfterOK)
{
    TFrame_JudoPlanning frame;
    frame.Init();
    const int blocks = FTournament.EventScheduleBlocks->Count();
    // Cancelled: the new block goes again.
    QTimer::singleShot(0, [] {
        // Nothing is pressed when some other widget, or none, is the active modal one. The cast
        // keeps the lambda from using a null pointer in that case.
        if (auto* dialog = qobject_cast<TfrmBlockProperties*>(QApplication::activeModalWidget()))
            dialog->btnCancel->click();
    });
    frame.btnAddBlock->click();
    EXPECT_EQ(FTournament.EventScheduleBlocks->Count(), blocks);
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<TfrmBlockProperties*>(QApplication::activeModalWidget())) {
            // A new block comes with a proposed weigh-in start of 8:00. Only the start is typed
            // here, and OK still succeeds without a message, as the check after the click shows.
            EXPECT_EQ(dialog->edtWeighStart->text(), TimeToDisplayText(EncodeTime(8, 0, 0, 0)));
            dialog->edtStart->setText(QStringLiteral("13:15"));
            dialog->btnOK->click();
        }
    });
    frame.btnAddBlock->click();
    ASSERT_EQ(FTournament.EventScheduleBlocks->Count(), blocks + 1);
    EXPECT_EQ(frame.lvBlocks->topLevelItemCount(), blocks + 1);
    EXPECT_TRUE(Prompter->Messages.isEmpty());

    // Deleting shortens the list, so the loop takes the first schedule until none is left instead
    // of counting an index upwards.
    while (FTournament.EventSchedules->Count() > 0)
        FTournament.EventSchedules->GetItem(0)->Delete();
    ASSERT_EQ(FTournament.EventSchedules->Count(), 0);
    // Called without a timer: with no schedule to hold the block, the message must come before any
    // dialog opens, since an open modal dialog would block the test here.
    frame.AddBlock();
    EXPECT_EQ(Prompter->Messages,
              QStringList{QStringLiteral("In Tournament Properties you first need to add 1 or more days.")});
}

// An empty start is asked for by name, never reported as " is not a valid time."; empty weigh-in times are
// none, as a block without them shows them.
TEST_F(FrameJudoPlanningTest, TheBlockDialogAsksForAMissingStartAndTakesNoWeighInAsNone)
{
    // One row holds the three typed texts and the expected message. The message also decides the
    // outcome: a row without one must be applied.
    struct Case {
        QString Start, WeighStart, WeighEnd;
        QString Message; // empty: applied
    };
    const Case cases[] = {
        {QString(), QStringLiteral("8:00"), QStringLiteral("8:45"),
         QStringLiteral("Please enter the block's start time.")},
        {QStringLiteral("  "), QString(), QString(), QStringLiteral("Please enter the block's start time.")},
        {QStringLiteral("10:00"), QString(), QString(), QString()},
        {QStringLiteral("10:00"), QStringLiteral("abc"), QString(), QStringLiteral("abc is not a valid time.")},
    };
    for (const Case& c : cases) {
        // The block is shared by all rows and the third one changes it, so each round starts again
        // from 9:00 with a weigh-in from 7:00 to 7:30.
        Block->FStartTime = EncodeTime(9, 0, 0, 0);
        Block->FWeighStart = EncodeTime(7, 0, 0, 0);
        Block->FWeighFinish = EncodeTime(7, 30, 0, 0);
        // Cleared in each round, so that the comparison below sees only the messages of this row.
        Prompter->Messages.clear();
        TfrmBlockProperties dialog;
        dialog.SetBlock(Block);
        dialog.edtStart->setText(c.Start);
        dialog.edtWeighStart->setText(c.WeighStart);
        dialog.edtWeighFinish->setText(c.WeighEnd);
        const bool applied = dialog.ValidateAndApply();
        EXPECT_EQ(applied, c.Message.isEmpty()) << c.Start.toStdString();
        if (!applied) {
            EXPECT_EQ(Prompter->Messages, QStringList{c.Message});
            // In the last row the start, 10:00, is readable and only the weigh-in is not. The
            // block still keeps 9:00, so the three times are read completely before the first of
            // them is stored.
            EXPECT_EQ(Minutes(Block->FStartTime), Clock(9)) << "nothing changes";
            EXPECT_EQ(Minutes(Block->FWeighStart), Clock(7));
        } else {
            EXPECT_EQ(Prompter->Messages, QStringList());
            EXPECT_EQ(Minutes(Block->FStartTime), Clock(10));
            // No weigh-in is stored as time 0, and the dialog turns that back into an empty field
            // rather than into midnight.
            EXPECT_EQ(Minutes(Block->FWeighStart), 0);
            EXPECT_EQ(Minutes(Block->FWeighFinish), 0);
            dialog.SetBlock(Block);
            EXPECT_EQ(dialog.edtWeighStart->text(), QString()) << "no weigh-in shows empty again";
        }
    }
}

TEST_F(FrameJudoPlanningTest, TheBlockDialogReportsTheFirstUnreadableTimeAndChangesNothing)
{
    Block->FWeighStart = EncodeTime(8, 0, 0, 0);
    Block->FWeighFinish = EncodeTime(8, 45, 0, 0);
    TfrmBlockProperties dialog;
    dialog.SetBlock(Block);
    EXPECT_EQ(dialog.edtStart->text(), TimeToDisplayText(Block->FStartTime));
    EXPECT_EQ(dialog.cbDay->currentText(), DateToShortDayText(Day->FDate));
    dialog.edtStart->setText(QStringLiteral("10:00"));
    // Two fields are unreadable. Only the first in the dialog's order is named, so the user gets
    // one message for each press of OK and not a series of them.
    dialog.edtWeighStart->setText(QStringLiteral("25:99"));
    dialog.edtWeighFinish->setText(QStringLiteral("later"));
    EXPECT_FALSE(dialog.ValidateAndApply());
    EXPECT_EQ(Prompter->Messages, QStringList{QStringLiteral("25:99 is not a valid time.")});
    // The start was readable but is not taken over either: the block changes as a whole or not at
    // all.
    EXPECT_EQ(Minutes(Block->FStartTime), Clock(9));
    EXPECT_EQ(Minutes(Block->FWeighStart), Clock(8));

    // Written with the locale's own separator.
    dialog.edtWeighStart->setText(QLocale().toString(QTime(7, 30), QLocale::ShortFormat));
    dialog.edtWeighFinish->setText(QStringLiteral("8:15"));
    // The same dialog is validated again after its refusal, with the start of 10:00 still in its
    // field, and now applies all three times.
    EXPECT_TRUE(dialog.ValidateAndApply());
    EXPECT_EQ(Minutes(Block->FStartTime), Clock(10));
    EXPECT_EQ(Minutes(Block->FWeighStart), Clock(7, 30));
    EXPECT_EQ(Minutes(Block->FWeighFinish), Clock(8, 15));
}

TEST_F(FrameJudoPlanningTest, TheBlockDialogMovesABlockOnlyToADayWithASchedule)
{
    TTournamentDay* sunday = FTournament.TournamentDays->Add();
    sunday->FDate = EncodeDate(2026, 3, 15);
    sunday->Save();
    TfrmBlockProperties dialog;
    dialog.SetBlock(Block);
    dialog.edtWeighStart->setText(QStringLiteral("8:00"));
    dialog.edtWeighFinish->setText(QStringLiteral("8:30"));
    // The days are listed in order, so index 1 is Sunday.
    dialog.cbDay->setCurrentIndex(1);
    // Choosing a day without a schedule is no error: the call succeeds and the times are taken,
    // but the block stays in the schedule it has.
    EXPECT_TRUE(dialog.ValidateAndApply());
    EXPECT_EQ(Block->FEventSchedule, Schedule) << "Sunday has no schedule yet";

    TEventSchedule* sundaySchedule = FTournament.EventSchedules->Add();
    sundaySchedule->FTournamentDay = sunday;
    sundaySchedule->Save();
    // Sunday is still chosen in the dialog, so the same call now moves the block. Its own pointer
    // and the block lists of both schedules must agree afterwards.
    EXPECT_TRUE(dialog.ValidateAndApply());
    EXPECT_EQ(Block->FEventSchedule, sundaySchedule);
    EXPECT_TRUE(sundaySchedule->FBlocks->Contains(Block));
    EXPECT_FALSE(Schedule->FBlocks->Contains(Block));
}

TEST_F(FrameJudoPlanningTest, DeletingABlockInTheDaysDialogLeavesItsCategoriesWithoutBlock)
{
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    TEventScheduleBlock* afternoon = AddBlock(EncodeTime(14, 0, 0, 0));
    event->SetBlock(afternoon);
    TfrmEventScheduleProperties dialog;
    dialog.SetEventSchedule(Schedule);
    int changed = 0;
    // Counts the notifications; one deletion must report exactly one change.
    dialog.OnBlocksChanged = [&] { ++changed; };
    EXPECT_EQ(dialog.lblName->text(), Day->AsString());
    ASSERT_EQ(dialog.lvBlock->topLevelItemCount(), 2);
    EXPECT_EQ(dialog.lvBlock->topLevelItem(1)->text(0), "14:00");
    // The delete button works on the current row, here the 14:00 block, which follows the
    // fixture's 9:00 block in the list.
    dialog.lvBlock->setCurrentItem(dialog.lvBlock->topLevelItem(1));
    dialog.btnDelete->click();
    EXPECT_EQ(dialog.lvBlock->topLevelItemCount(), 1);
    // The category outlives its block, so its pointer has to be cleared; otherwise it would lead
    // to a deleted object.
    EXPECT_EQ(event->FBlock, nullptr);
    EXPECT_EQ(changed, 1) << "the day's views rebuild before they paint a deleted item";
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << "deleted without asking";
}

TEST_F(FrameJudoPlanningTest, ClearingAnAgeClassesLocationRemovesItFromEveryCategoryOfThatClass)
{
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    TEvent* heavy = AddCategory(QStringLiteral("-40 kg"));
    for (TEvent* event : {light, heavy}) {
        event->FLocation = Dojo;
        event->Save();
    }
    TfrmLeagueLocation dialog;
    // Both categories belong to one age class and share one row. What is set or cleared there
    // applies to the two of them.
    ASSERT_EQ(dialog.lvLeague->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.lvLeague->topLevelItem(0)->text(1), "Dojo");
    // No row is current yet, so the button asks for a selection and changes nothing.
    dialog.btnSet->click();
    EXPECT_EQ(Prompter->Messages, QStringList{QStringLiteral("Please select a category.")});
    dialog.lvLeague->setCurrentItem(dialog.lvLeague->topLevelItem(0));
    // Clear empties the row's location; the categories themselves are checked after OK has stored
    // the change.
    dialog.btnClear->click();
    EXPECT_TRUE(dialog.lvLeague->topLevelItem(0)->text(1).isEmpty());
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(light->FLocation, nullptr);
    EXPECT_EQ(heavy->FLocation, nullptr);

    TfrmLeagueLocation again;
    again.lvLeague->setCurrentItem(again.lvLeague->topLevelItem(0));
    // No location is picked here before the button is pressed, so the dialog must already offer
    // one, and that is Dojo.
    again.btnSet->click();
    EXPECT_EQ(again.lvLeague->topLevelItem(0)->text(1), "Dojo");
    again.btnOK->click();
    EXPECT_EQ(light->FLocation, Dojo);
    EXPECT_EQ(heavy->FLocation, Dojo);
}

TEST_F(FrameJudoPlanningTest, TheCategoryLocationDialogStaysOpenAndSaysWhySavingFailed)
{
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    // The fixture's handler is kept so that saving can work again later in the same dialog.
    const TEventEvent saved = FTournament.FOnSaveEvent;
    // Every save of a category fails from here on. The dialog has to catch the exception and show
    // its text, and must not close as though the change had been stored.
    FTournament.FOnSaveEvent = [](TEvent*) { throw Exception(QStringLiteral("The tournament file is read-only.")); };
    TfrmLeagueLocation dialog;
    dialog.show();
    dialog.lvLeague->setCurrentItem(dialog.lvLeague->topLevelItem(0));
    dialog.btnSet->click();
    dialog.btnOK->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Prompter->Messages, QStringList{QStringLiteral("The tournament file is read-only.")});
    // The location had to be set in memory before the save failed, or not at all; in either case
    // it must be back at nullptr, so that memory and file agree.
    EXPECT_EQ(event->FLocation, nullptr) << "the category keeps what its file holds";

    FTournament.FOnSaveEvent = saved;
    // The dialog still holds the chosen location after the failure: OK alone repeats the save,
    // without another press of the set button.
    dialog.btnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(event->FLocation, Dojo);
}

TEST_F(FrameJudoPlanningTest, TheDropHandlerMergesWithCtrlAndRefusesHeaderCells)
{
    TEvent* light = AddCategory(QStringLiteral("-30 kg"));
    TEvent* heavy = AddCategory(QStringLiteral("-40 kg"));
    // The dragged item takes 9:00 to 9:30 on the first mat and the target 9:00 to 9:45 on the
    // second, with 40 actual minutes in it.
    TEventScheduleItem* dragged = Item(light, 0, Clock(9), 30, 30);
    TEventScheduleItem* target = Item(heavy, 1, Clock(9), 45, 40);
    TFrame_JudoPlanning frame;
    QLabel status;
    frame.StatusBar = &status;
    frame.Init();
    ShowDay(frame);
    TOrvaneEventSchedule* view = frame.ActiveScheduleView();
    ASSERT_EQ(view, frame.ScheduleViews()[0]);
    EXPECT_EQ(frame.ScheduleDragOver(view, QPoint(2, 2), false), TScheduleDragOver::Refused) << "the mats' row";
    // 9:15 on the second mat lies within the target item, while the third mat at 10:00 is empty.
    // PointOf needs the laid-out view, hence ShowDay before it.
    const QPoint onTarget = PointOf(view, Mats[1], Clock(9, 15));
    const QPoint free = PointOf(view, Mats[2], Clock(10));
    // Ctrl alone does not make a merge: it needs an item under the pointer. Over a free cell the
    // drop stays a move, as it does over an item without Ctrl.
    EXPECT_EQ(frame.ScheduleDragOver(view, onTarget, true), TScheduleDragOver::Merge);
    EXPECT_EQ(frame.ScheduleDragOver(view, onTarget, false), TScheduleDragOver::Move);
    EXPECT_EQ(frame.ScheduleDragOver(view, free, true), TScheduleDragOver::Move);
    EXPECT_FALSE(frame.MoveCursorPicture().toImage() == frame.MergeCursorPicture().toImage());

    // The drop handler gets only views and a point, so the item that moves is the one selected in
    // the source view.
    ASSERT_TRUE(view->SelectItem(dragged));
    frame.ScheduleDragDrop(view, view, onTarget, true);
    // From 9:00 the merged item runs 75 minutes. The planned 45 and 30 add up to that, and so do
    // the actual 40 and 30 once their 70 minutes are rounded up to a quarter hour.
    EXPECT_EQ(Minutes(target->FEndTime), Clock(10, 15));
    EXPECT_EQ(target->FEventParts->Count(), 2);
    // The dragged item has gone into the target and is no longer in the block, so its pointer must
    // not be used after the drop.
    EXPECT_EQ(Block->FEventScheduleItems->Count(), 1);
    EXPECT_EQ(view->SelectedEventScheduleItem(), target);
    // The status line describes the target's categories, now including the merged one, which has
    // no players and therefore 0 approved.
    EXPECT_TRUE(status.text().contains(light->FullName() + QStringLiteral(" #Approved: 0")));
}

TEST_F(FrameJudoPlanningTest, SplitOnADayTabPlaysThePartsOneAfterTheOther)
{
    TEvent* first = AddCategory(QStringLiteral("-30 kg"));
    // The item is planned for 60 minutes, but with the two parts added below it holds three parts
    // of 30. After the split the last one ends at 10:30, beyond the item's former end.
    TEventScheduleItem* item = Item(first, 0, Clock(9), 60, 30);
    for (const char* name : {"-40 kg", "-50 kg"}) {
        TEventPart* part = AddPart(AddCategory(QLatin1String(name)), item, 1, 1);
        part->FActualDuration = 30;
        part->FDuration = 30;
    }
    TFrame_JudoPlanning frame;
    frame.Init();
    ShowDay(frame);
    ASSERT_TRUE(frame.ActiveScheduleView()->SelectItem(item));
    frame.SplitESItem();
    ASSERT_EQ(Block->FEventScheduleItems->Count(), 3);
    TEventScheduleItemList items;
    // The parts are copied into a list of their own and sorted by time, so the test does not rely
    // on the order in which the block keeps its items.
    for (TEventScheduleItem* each : *Block->FEventScheduleItems)
        items.Add(each);
    items.SortTime();
    for (int k = 0; k < 3; ++k) {
        // The parts follow each other without a gap on the same mat: 9:00, 9:30 and 10:00, each 30
        // minutes long.
        EXPECT_EQ(Minutes(items[k]->FStartTime), Clock(9) + 30 * k);
        EXPECT_EQ(Minutes(items[k]->FEndTime), Clock(9, 30) + 30 * k);
        EXPECT_EQ(items[k]->FCourt, Mats[0]);
    }
    // The view must know the new items too: at 10:00 it has to find the third part there, which it
    // could not if it still held the picture from before the split.
    EXPECT_EQ(
        frame.ActiveScheduleView()->EventScheduleItemAt(PointOf(frame.ActiveScheduleView(), Mats[0], Clock(10)).x(),
                                                        PointOf(frame.ActiveScheduleView(), Mats[0], Clock(10)).y()),
        items[2]);
}

TEST_F(FrameJudoPlanningTest, CommandsOnTheSettingsTabNeedASelectedCategory)
{
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    TFrame_JudoPlanning frame;
    std::vector<TEvent*> shown;
    frame.OnShowEventDraws = [&](TEvent* e) { shown.push_back(e); };
    frame.Init();
    frame.ShowEvent();
    frame.DeleteEventDraws();
    frame.PrintEvent(true);
    // One message for each of the three commands. None of them may go on to its work without a
    // category, and the callback has not been called either, as the single entry in shown proves
    // below.
    EXPECT_EQ(Prompter->Messages, QStringList(3, QStringLiteral("Please select an event")));
    EventRow(frame, event)->setSelected(true);
    frame.ShowEvent();
    EXPECT_EQ(shown, std::vector<TEvent*>{event});
    frame.PrintEvent(true);
    // With a category selected the command gets one step further and stops at the missing draws,
    // naming the category.
    EXPECT_EQ(Prompter->Messages.last(), QStringLiteral("Event %1 does not have any draws.").arg(event->FullName()));
}

TEST_F(FrameJudoPlanningTest, ACategorysPoolsPrintThroughThePoolFormOneDrawEach)
{
    WriteSettingInteger(QStringLiteral("JudoMakeDrawGroupSize"), 3);
    TEvent* event = AddCategory(QStringLiteral("-30 kg"));
    AddJudokas(event, 9);
    // 9 judokas in groups of 3 make the 3 pools that the loops below count on.
    ASSERT_TRUE(Planning.MakeEventDraws(event, jmdGroupByWeight));
    ASSERT_EQ(event->FDraws->Count(), 3);
    std::vector<std::vector<TDraw*>> printed;
    std::vector<bool> previewed;
    // Registers a form under this name for as long as the object lives, so printing ends in the
    // two vectors instead of on paper. The lambda refers to them, so they are declared before it
    // and outlive it.
    TScopedLauncher<bool(const TDrawList*, bool)> form(QStringLiteral("Judo Round Robin Form"),
                                                       [&](const TDrawList* draws, bool preview) {
                                                           // The draws are copied out of the list, so the
                                                           // checks do not depend on the list still existing
                                                           // after the call.
                                                           printed.push_back(draws->Items());
                                                           previewed.push_back(preview);
                                                           return true;
                                                       });
    TFrame_JudoPlanning frame;
    frame.Init();
    EventRow(frame, event)->setSelected(true);
    // "Print Draw" prints, "Preview Draw" previews.
    for (const bool preview : {false, true}) {
        SCOPED_TRACE(preview ? "preview" : "print");
        printed.clear();
        previewed.clear();
        frame.PrintEvent(preview);
        // Three calls with one draw each, not one call with three. The size is asserted first
        // because the loop indexes the vector.
        ASSERT_EQ(printed.size(), 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(printed[size_t(k)], std::vector<TDraw*>{event->FDraws->GetDraw(k)});
        EXPECT_EQ(previewed, std::vector<bool>(3, preview));
    }
}
