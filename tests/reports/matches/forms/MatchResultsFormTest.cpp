// The day's matches for the results form: completed ones left out, the window inclusive to the millisecond,
// the location; the dialog starts on today, refuses a time that is none without storing anything, and keeps
// "Show:" for the next dialog that offers it.
#include "reports/matches/forms/MatchResultsForm.h"
#include "database/DatamodSettings.h"
#include "platform/system/Services.h"
#include "reports/matches/forms/MatchForm.h"
#include "reports/matches/forms/MatchFormChoices.h"
#include "reports/matches/forms/MatchFormLabel.h"
#include "reports/matches/forms/MatchResultLabel.h"
#include "tests/draws/DrawFileFixture.h"
#include "tests/support/DrawRows.h"
#include "tests/support/ScriptedPrompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// A clock that stands still at the moment it is given, so "today" is the same day however long a
// test runs and whenever it is run.
class TFormClock : public IClock {
  public:
    explicit TFormClock(QDateTime at) : At(std::move(at)) {}
    QDateTime CurrentDateTime() override { return At; }
    QDateTime At;
};

// Each test starts with three tournament days, 1 to 3 June 2026, the clock at 08:00 on the second
// of them, and an elimination draw whose matches have yet to be scheduled through At.
class MatchResultsFormTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        // SetClock hands back the clock it replaces. It is kept for TearDown, because the fixed
        // clock would otherwise stay in force for the tests that follow. The date is the middle
        // day, so a dialog that merely picked the first or last day would not pass for one that
        // picks today.
        FPreviousClock = SetClock(std::make_shared<TFormClock>(QDateTime(QDate(2026, 6, 2), QTime(8, 0))));
        for (int d = 1; d <= 3; ++d) {
            TTournamentDay* day = FTournament.TournamentDays->Add();
            day->FDate = EncodeDate(2026, 6, d);
            Days.push_back(day);
        }
        TEvent* event = FTournament.Events->Add();
        event->FEventType = gtSingles;
        Draw = MakeEliminationDraw8(&FTournament);
        Draw->SetEvent(event);
    }
    void TearDown() override
    {
        SetClock(FPreviousClock);
        DrawFileTest::TearDown();
    }
    // Schedules one row of the draw: the play time is the date plus the time as a fraction of a
    // day, so At(3003, 2, 10, 0, 1) plays on 2 June at 10:00:01. Within a test each planning
    // number is used once, since a second call would move the same match.
    TMatch* At(int planning, int day, int hour, int minute, int second = 0)
    {
        TMatch* m = RowOfDraw(Draw, planning);
        m->FPlayTime = EncodeDate(2026, 6, day) + EncodeTime(hour, minute, second, 0);
        FTournament.ScheduledMatches->Add(m);
        return m;
    }
    // Days count from one here and from zero in the vector, so Day(2) is Days[1], 2 June. Only 1
    // to 3 are valid; nothing checks the range.
    TTournamentDay* Day(int d) const { return Days[d - 1]; }
    TDraw* Draw = nullptr;
    std::vector<TTournamentDay*> Days;
    std::shared_ptr<IClock> FPreviousClock;
};

TEST_F(MatchResultsFormTest, TheWindowIsInclusiveToTheMillisecondAndCompletedMatchesAreLeftOut)
{
    TMatch* ten = At(3001, 2, 10, 0);
    TMatch* tenAgain = At(3002, 2, 10, 0);
    TMatch* tenPast = At(3003, 2, 10, 0, 1);
    TMatch* late = At(3004, 2, 23, 59, 30);
    // Exactly on the end of the window and therefore in it, while the match at 23:59:30 is out
    // although a clock without seconds would show the same minute.
    TMatch* lastMinute = At(2001, 2, 23, 59);
    TMatch* done = At(2002, 2, 10, 0);
    // Having a winner is what makes this match completed. Its time, 10:00, lies inside the window,
    // so nothing else can keep it out.
    done->FWinner = wnSide1;
    At(1001, 3, 10, 0); // another day
    TMatchList matches;
    // Seven matches are scheduled and four remain: the two at 10:00:00, the one at 10:00:01 and
    // the one at 23:59:00. A null location means no filter by location.
    SelectFormMatches(Day(2), QTime(0, 0), QTime(23, 59), nullptr, matches);
    EXPECT_EQ(matches.Count(), 4);
    EXPECT_LT(matches.IndexOf(late), 0) << "after 23:59:00";
    EXPECT_GE(matches.IndexOf(lastMinute), 0);
    EXPECT_LT(matches.IndexOf(done), 0);

    // Start and end are equal, yet both matches at exactly 10:00 are found and the one a second
    // later is not. The same list is passed again, and a count of 2 rather than 6 shows that a
    // selection replaces what the list held.
    SelectFormMatches(Day(2), QTime(10, 0), QTime(10, 0), nullptr, matches);
    EXPECT_EQ(matches.Count(), 2);
    EXPECT_GE(matches.IndexOf(ten), 0);
    EXPECT_GE(matches.IndexOf(tenAgain), 0);
    EXPECT_LT(matches.IndexOf(tenPast), 0);

    TLocation* hall = FTournament.Locations->Add();
    // Only this match gets the hall. The others on the day keep no location, so choosing the hall
    // must drop them.
    ten->FLocation = hall;
    SelectFormMatches(Day(2), QTime(0, 0), QTime(23, 59), hall, matches);
    ASSERT_EQ(matches.Count(), 1);
    EXPECT_EQ(matches.Get(0), ten);
}

TEST_F(MatchResultsFormTest, PrintStoresTheChoicesAndABadTimeStoresNothing)
{
    // One match on each side of 10:30, so the window typed below decides how many cards are
    // printed.
    At(3001, 2, 10, 0);
    At(3002, 2, 11, 0);
    ScopedPrompter prompter;
    {
        // The block ends this dialog's life before the next one is made, so what the second dialog
        // shows can only have come from what was stored.
        TfrmMatchResultsForm dialog;
        auto* days = dialog.findChild<QTreeWidget*>(QStringLiteral("lvDay"));
        ASSERT_EQ(days->topLevelItemCount(), 3);
        EXPECT_EQ(days->currentItem(), days->topLevelItem(1)) << "today";
        auto* time1 = dialog.findChild<QLineEdit*>(QStringLiteral("Time1"));
        auto* time2 = dialog.findChild<QLineEdit*>(QStringLiteral("Time2"));
        EXPECT_EQ(time1->text(), QStringLiteral("00:00"));
        EXPECT_EQ(time2->text(), QStringLiteral("23:59"));
        auto* show = dialog.findChild<QComboBox*>(QStringLiteral("cbShow"));
        ASSERT_EQ(show->count(), 4);
        int previews = 0;
        // Start values that differ from the expected ones, so the checks after Print prove that
        // the callback set them.
        int cards = -1;
        bool matchNrs = false;
        int extra = -1;
        // Takes the place of the preview window and copies what the report was given. It writes to
        // locals of this block by reference, so it may run only while the block is active.
        dialog.Preview = [&](TqrMatchResults& report) {
            ++previews;
            cards = report.MatchList->Count();
            matchNrs = report.ShowMatchNr;
            extra = report.ShowExtraInfo;
        };
        // The first time is valid and only the second is not. Print has to check both before it
        // stores either, or 10:30 would be kept from a refused attempt.
        time1->setText(QStringLiteral("10:30"));
        time2->setText(QStringLiteral("99:00"));
        show->setCurrentIndex(3);
        EXPECT_FALSE(dialog.Print());
        EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("Not a valid time")});
        EXPECT_EQ(previews, 0);
        // The -1 is the default handed back when the setting does not exist, so getting it means
        // that no value was written.
        EXPECT_EQ(ReadSettingFloat(QStringLiteral("MatchFormTime1"), -1), -1) << "nothing stored";
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("ScoreSheetShow"), -1), -1);

        // Only the bad field is corrected. The 10:30 and the "Show:" choice are still in the
        // dialog after the refusal, and the second Print uses them.
        time2->setText(QStringLiteral("12:00"));
        dialog.findChild<QCheckBox*>(QStringLiteral("chkMatchNrs"))->setChecked(true);
        EXPECT_TRUE(dialog.Print());
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(cards, 1) << "only the 11:00 match is in 10:30-12:00";
        EXPECT_TRUE(matchNrs);
        // The combo box index and the stored value differ: index 3, "Club", becomes 4 both in the
        // report and in the tournament.
        EXPECT_EQ(extra, 4) << "Club applies at once";
        EXPECT_EQ(FTournament.FScoreSheetInfo, 4);
    }
    TfrmMatchResultsForm again;
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("Time1"))->text(), QStringLiteral("10:30"));
    EXPECT_EQ(again.findChild<QLineEdit*>(QStringLiteral("Time2"))->text(), QStringLiteral("12:00"));
    EXPECT_EQ(again.findChild<QComboBox*>(QStringLiteral("cbShow"))->currentText(), QStringLiteral("Club"));
    // The match numbers were switched on for the first print, but unlike the times and "Show:"
    // that choice is not carried over.
    EXPECT_FALSE(again.findChild<QCheckBox*>(QStringLiteral("chkMatchNrs"))->isChecked());
}

TEST_F(MatchResultsFormTest, TheMatchFormSharesTheWindowAndShowAndSortsByCourt)
{
    // The later match is added first, so ascending times in the report must come from sorting and
    // not from the order of adding.
    At(3001, 2, 11, 0);
    At(3002, 2, 10, 0);
    ScopedPrompter prompter;
    {
        TfrmMatchResultsForm cards;
        // The preview does nothing: this dialog is printed only so that its choices are stored for
        // the other dialog to pick up.
        cards.Preview = [](TqrMatchResults&) {};
        cards.findChild<QComboBox*>(QStringLiteral("cbShow"))->setCurrentIndex(3);
        cards.findChild<QLineEdit*>(QStringLiteral("Time1"))->setText(QStringLiteral("09:00"));
        ASSERT_TRUE(cards.Print());
    }
    TfrmMatchForm dialog;
    EXPECT_EQ(dialog.findChild<QComboBox*>(QStringLiteral("cbShow"))->currentText(), QStringLiteral("Club"));
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("Time1"))->text(), QStringLiteral("09:00"));
    auto* order = dialog.findChild<QComboBox*>(QStringLiteral("cbSortering"));
    ASSERT_EQ(order->count(), 2);
    EXPECT_EQ(order->currentText(), QStringLiteral("Time"));
    QList<double> times;
    int extra = -1;
    // Collects the play times in the order of the report's list, which is what the sorting check
    // below compares.
    dialog.Preview = [&](TqrMatchForm& report) {
        extra = report.ShowExtraInfo;
        for (const TMatch* m : *report.MatchList)
            times << m->FPlayTime;
    };
    dialog.findChild<QLineEdit*>(QStringLiteral("Time2"))->setText(QStringLiteral("ab:cd"));
    EXPECT_FALSE(dialog.Print());
    // The cards dialog printed without a message, so the single entry belongs to this refusal.
    EXPECT_EQ(prompter->Messages, QStringList{QStringLiteral("Not a valid time")});
    EXPECT_TRUE(times.isEmpty());
    dialog.findChild<QLineEdit*>(QStringLiteral("Time2"))->setText(QStringLiteral("23:00"));
    // With the start of 09:00 taken over from the cards dialog and the end now 23:00, both matches
    // are inside the window.
    EXPECT_TRUE(dialog.Print());
    ASSERT_EQ(times.size(), 2);
    EXPECT_LT(times[0], times[1]) << "by time";
    EXPECT_EQ(extra, 4);
}

} // namespace
