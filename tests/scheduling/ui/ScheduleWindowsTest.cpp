// The check lists, the schedule validation and the urgent matches on the planning windows' tournament (two
// days from 1 May 2026), with a file that keeps their settings. Reports are taken instead of previewed.
#include "reports/framework/QROrvaneHeader.h"
#include "reports/schedule/qrConflicts.h"
#include "scheduling/ScheduleChecks.h"
#include "scheduling/ui/MatchPriorities.h"
#include "scheduling/ui/ScheduleCheckLists.h"
#include "scheduling/ui/ScheduleValidation.h"
#include "tests/scheduling/ui/PlanDialogFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QKeyEvent>
#include <QTreeWidget>

namespace {

// sendEvent delivers the key at once and straight to the widget, without focus, so its handler has
// run when this returns. The event can live on the stack because sendEvent does not take it over.
void PressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Printing is caught by a preview hook that notes the report's title and its number of records.
// Titles and Records grow together, one entry for each report, so a test can tell both what was
// printed and how often.
class ScheduleWindowsTest : public PlanWindowTest {
  protected:
    void SetUp() override
    {
        PlanWindowTest::SetUp();
        // The hook captures this fixture, so the one it replaces is kept and has to go back before
        // the fixture is gone.
        Saved = SetConflictsReportPreview([this](TqrConflicts& report) {
            Titles << report.QROrvaneHeader1->ReportTitle;
            // -1 tells a report without a list from one whose list is empty, which gives 0.
            Records << (report.MatchValidations ? report.MatchValidations->Count() : -1);
        });
    }
    void TearDown() override
    {
        SetConflictsReportPreview(Saved);
        PlanWindowTest::TearDown();
    }

    TMatch* Singles(TDateTime time)
    {
        // These matches are all Ames's, each in an event of its own, so two at one time clash
        // through the player and not through a draw.
        return MatchInNewEvent(QStringLiteral("S%1").arg(T->Events->Count()), Ames, time);
    }

    // The texts of a column of the list's rows (group headers left out).
    static QStringList Column(const QTreeWidget* list, int column)
    {
        QStringList texts;
        // The iterator visits group headers and rows alike; a header is told apart by not being
        // selectable. The cast is there because the iterator takes a non-const list, which is not
        // changed here.
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(list)); *it; ++it)
            if ((*it)->flags() & Qt::ItemIsSelectable)
                texts << (*it)->text(column);
        return texts;
    }
    // In a grouped list the headers are the top-level items, so this gives them in order,
    // including those of groups without rows.
    static QStringList Groups(const QTreeWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(0);
        return texts;
    }

    TConflictsReportPreview Saved;
    QStringList Titles;
    QList<int> Records;
};

TEST_F(ScheduleWindowsTest, ConflictsListEveryClashingPairAndPrintTheRows)
{
    // Three matches at one time make three pairs, and a pair fills two rows, one for each of its
    // matches: six rows, all naming Ames.
    for (int i = 0; i < 3; ++i)
        Singles(At(1, 10))->FID = 100 + i;
    TfrmConflicts list;
    EXPECT_EQ(list.windowTitle(), "Conflicts");
    EXPECT_EQ(Column(list.List(), 1), QStringList(6, QStringLiteral("Anna Ames")));
    EXPECT_EQ(list.ConflictMatches().Count(), 6);
    list.show();
    ASSERT_NE(list.SelectedMatch(), nullptr) << "the first row is selected when shown";
    EXPECT_EQ(list.SelectedMatch(), list.ConflictMatches().Get(0));
    list.Command(QStringLiteral("Print"))->trigger();
    EXPECT_EQ(Titles, QStringList{"Conflicts"});
    // One report with six records: the rows are printed, not the three matches.
    EXPECT_EQ(Records, QList<int>{6});
}

TEST_F(ScheduleWindowsTest, ShowMatchAndShowDrawReachTheViewsAndCloseTheList)
{
    Singles(At(1, 10));
    Singles(At(1, 10));
    QList<TMatch*> shown;
    QList<TMatch*> inDraw;
    // Both hooks write to local lists, so they are cleared at the end of the test; the tournament
    // outlives its body.
    T->FShowMatchEvent = [&](TMatch* m) { shown << m; };
    T->FOnShowMatchInDraw = [&](TMatch* m) { inDraw << m; };
    {
        TfrmConflicts list;
        list.show();
        // Read before Enter is pressed, because the key closes the list.
        TMatch* first = list.SelectedMatch();
        PressKey(&list, Qt::Key_Return);
        EXPECT_EQ(shown, QList<TMatch*>{first}) << "Enter runs Show Match";
        EXPECT_FALSE(list.isVisible());
        EXPECT_EQ(list.result(), QDialog::Accepted);
    }
    {
        TfrmConflicts list;
        list.show();
        list.Command(QStringLiteral("Show Draw"))->trigger();
        EXPECT_EQ(inDraw.size(), 1);
        EXPECT_FALSE(list.isVisible());
    }
    {
        // Without a selected row the commands do nothing.
        TfrmConflicts list;
        list.show();
        // Showing the list selected its first row, so the selection has to be taken away by hand.
        list.List()->clearSelection();
        list.Command(QStringLiteral("Show Match"))->trigger();
        EXPECT_TRUE(list.isVisible());
        // Still the one match from the first block.
        EXPECT_EQ(shown.size(), 1);
    }
    T->FShowMatchEvent = nullptr;
    T->FOnShowMatchInDraw = nullptr;
}

TEST_F(ScheduleWindowsTest, RestTimeListFollowsItsLimitsAndRemembersThemAndTheDay)
{
    // Both matches are on the second day, so the list for the first day stays empty until the day
    // is changed.
    Singles(At(2, 9));
    Singles(At(2, 10));
    TTournamentDay* day2 = T->TournamentDays->GetItem(1);
    // The days get different IDs because the chosen day is remembered by its ID, here 22, and not
    // by its index.
    day2->FID = 22;
    T->TournamentDays->GetItem(0)->FID = 21;
    {
        TfrmPlayerRestTime list;
        EXPECT_EQ(list.cbDay->currentIndex(), 0) << "nothing remembered: the first day";
        EXPECT_EQ(list.cbDay->count(), 2);
        EXPECT_EQ(list.cbDay->itemText(1), CheckDayText(day2->FDate));
        EXPECT_EQ(list.List()->topLevelItemCount(), 0);
        list.cbDay->setCurrentIndex(1);
        EXPECT_EQ(list.List()->topLevelItemCount(), 2) << "60 minutes apart with a rest of 60";
        // The starts are 60 minutes apart: at a limit of 60 both matches are listed, at 55 neither
        // is.
        list.udRestTime->setValue(55);
        EXPECT_EQ(list.List()->topLevelItemCount(), 0);
        list.Print();
        EXPECT_EQ(Titles, QStringList{"Rest Time " + CheckDayText(day2->FDate) + " (55')"});
        list.udOOP->setValue(4);
        // Reject stores the limits and the day as well; no OK is needed.
        list.reject();
    }
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("checkresttime"), 0), 55);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("checkresttimeOOP"), 0), 4);
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("checkresttimeday"), 0), 22);
    TfrmPlayerRestTime again(nullptr, nullptr, false);
    EXPECT_EQ(again.cbDay->currentIndex(), 1);
    EXPECT_EQ(again.udRestTime->value(), 55);
    EXPECT_TRUE(again.udOOP->isHidden()) << "without the order of play";
}

TEST_F(ScheduleWindowsTest, SinglesAfterDoublesPrintsWithTheDay)
{
    TfrmConflictSingleDouble list;
    EXPECT_EQ(list.windowTitle(), "Singles After Doubles...");
    list.Print();
    EXPECT_EQ(Titles, QStringList{"Singles after doubles " + CheckDayText(T->TournamentDays->GetItem(0)->FDate)});
    // An empty list is still printed, as a report with 0 records.
    EXPECT_EQ(Records, QList<int>{0});
}

TEST_F(ScheduleWindowsTest, ValidationGroupsFollowTheRulesAndTheSettingsSurvive)
{
    // Ames has three matches on one day, 120 and 240 minutes apart. That breaks the limit of two a
    // day but keeps the hour of rest, until the rest is raised to 125 below.
    Singles(At(1, 9));
    Singles(At(1, 11));
    Singles(At(1, 15));
    // The schedule is judged by the planners' limits: two matches a day, an hour of rest.
    T->FRememberMaxMatches = true;
    T->FMaxMatchesPerDay = 2;
    WriteSettingInteger(QStringLiteral("RoundPlanningRestTime"), 60);
    {
        TfrmScheduleValidation dialog;
        dialog.show();
        EXPECT_EQ(dialog.udMaxMatches->value(), 2);
        // A rule that is switched on has its group whether or not the schedule breaks it.
        EXPECT_EQ(Groups(dialog.List()),
                  (QStringList{"Late Finish - Early Start", "Singles after doubles", "Rest Time", "Max matches",
                               "Max singles", "Max matches per event", "Playing on multiple locations",
                               "Availability"}));
        EXPECT_TRUE(Column(dialog.List(), 5).contains("3 Matches"));
        EXPECT_EQ(dialog.SelectedMatch(), nullptr) << "the first row is the count row, without match";

        // The rules are edited on the second page, and the list is read after going back to the
        // first.
        dialog.PageControl1->setCurrentIndex(1);
        dialog.chkMaxMatches->setChecked(false);
        dialog.chkMaxSingles->setChecked(false);
        dialog.chkMaxMatchesPerEvent->setChecked(false);
        dialog.chkLateFinish->setChecked(false);
        // 125 is more than the 120 minutes from nine to eleven and less than the 240 from eleven
        // to three, so one pair, two rows, is left under Rest Time.
        dialog.udRestTime->setValue(125);
        dialog.edtTime1->setText(QStringLiteral("18:30"));
        // An unfilled mask is not a time. It must not overwrite the stored one, which the second
        // dialog shows as 10:00.
        dialog.edtTime2->setText(QStringLiteral("__:__"));
        dialog.PageControl1->setCurrentIndex(0);
        // Four of the eight rules are off, and their groups go with their headers.
        EXPECT_EQ(Groups(dialog.List()), (QStringList{"Singles after doubles", "Rest Time",
                                                      "Playing on multiple locations", "Availability"}));
        EXPECT_EQ(Column(dialog.List(), 5), (QStringList{"Rest Time", "Rest Time"}));
        dialog.cbDay->setCurrentIndex(1);
        EXPECT_TRUE(Column(dialog.List(), 5).isEmpty());
        dialog.Print();
        EXPECT_EQ(Titles, QStringList{"Conflicts " + CheckDayText(T->TournamentDays->GetItem(1)->FDate)});
        // Reject stores the rules, the limits and the day here too, and the next dialog reads them
        // back.
        dialog.reject();
    }
    TfrmScheduleValidation again;
    EXPECT_EQ(again.cbDay->currentIndex(), 1) << "the remembered day";
    EXPECT_EQ(again.property("HelpContext").toInt(), 4430);
    EXPECT_FALSE(again.chkMaxMatches->isChecked());
    EXPECT_FALSE(again.chkLateFinish->isChecked());
    EXPECT_TRUE(again.chkRestTime->isChecked());
    EXPECT_EQ(again.udRestTime->value(), 125);
    EXPECT_EQ(again.edtTime1->text(), "18:30");
    EXPECT_EQ(again.edtTime2->text(), "10:00") << "an invalid time keeps the old setting";
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("checkresttime"), 0), 125) << "shared with the rest-time list";
    TDateTime time = 0;
    EXPECT_FALSE(ParseValidationTime(QStringLiteral("25:00"), time));
    EXPECT_EQ(again.Rules().Late.FinishAfter, EncodeTime(18, 30, 0, 0));
    again.edtTime1->setText(QStringLiteral("__:__"));
    // Rules reads the box as it stands and falls back on 20:00, not on the 18:30 loaded before;
    // storing, as seen above, keeps the old setting instead.
    EXPECT_EQ(again.Rules().Late.FinishAfter, EncodeTime(20, 0, 0, 0)) << "an invalid time counts as 20:00";
}

class UrgentMatchesTest : public ScheduleWindowsTest {
  protected:
    // A knock-out match of the event's draw between the two players, unscheduled.
    TMatch* Match(TPlayer* side1, TPlayer* side2, bool seed1, bool seed2)
    {
        // Each match gets an event and a draw of its own, so the seeds of one cannot touch the
        // other.
        TDraw* draw = NewEventDraw(QStringLiteral("U%1").arg(T->Events->Count()), gtSingles);
        TEntry* e1 = AddEntry(draw->FEvent, side1);
        TEntry* e2 = AddEntry(draw->FEvent, side2);
        // The seed is kept with the entry's place on the draw's stage, so it is set there and not
        // on the entry itself; 0 means unseeded.
        OnStage(e1, draw->FStage)->FSeed1 = seed1 ? 1 : 0;
        OnStage(e2, draw->FStage)->FSeed1 = seed2 ? 2 : 0;
        return TwoLineMatch(draw, e1, e2, 0);
    }
};

TEST_F(UrgentMatchesTest, SeedsCountThroughSideOneAndPlanningRebuildsTheList)
{
    TMatch* seeded1 = Match(Ames, AddPlayer("Baker", 1), true, false);
    TMatch* seeded2 = Match(AddPlayer("Clark", 2), AddPlayer("Dunn", 1), false, true);
    T->ClassifyAllMatches();
    // A seed on side 1 is worth 4. Taking it off gives the base that the second match, seeded on
    // side 2 alone, has to equal.
    const int base1 = seeded1->CalculateSchedulePriority() - 4;
    EXPECT_EQ(seeded2->CalculateSchedulePriority(), base1) << "a seeded side 2 against an entered side 1 adds nothing";

    TfrmMatchPriorities urgent;
    urgent.show();
    ASSERT_EQ(urgent.MatchList().Count(), 2);
    EXPECT_EQ(urgent.MatchList().Get(0), seeded1) << "the highest priority first";
    EXPECT_EQ(urgent.SelectedMatch(), seeded1);
    // Column 7 shows the priority that the list is sorted by.
    EXPECT_EQ(urgent.lvMatch->topLevelItem(0)->text(7), QString::number(base1 + 4));
    EXPECT_EQ(urgent.lvPlayer->topLevelItemCount(), 2);

    // A cancelled plan leaves the list; a plan that gives a time rebuilds it without the match.
    TMatch* planned = nullptr;
    T->FPlanEvent = [&](TMatch* m) { planned = m; };
    PressKey(urgent.lvMatch, Qt::Key_F7);
    EXPECT_EQ(planned, seeded1);
    EXPECT_EQ(urgent.MatchList().Count(), 2);
    T->FPlanEvent = [&](TMatch* m) {
        m->FPlayTime = At(1, 10);
        // The time is written straight to the field, so the match is classified again by hand
        // before the list is rebuilt.
        T->ClassifyMatch(m);
    };
    urgent.Command(QStringLiteral("Plan Match"))->trigger();
    ASSERT_EQ(urgent.MatchList().Count(), 1);
    EXPECT_EQ(urgent.MatchList().Get(0), seeded2);
    // The selected match has left the list, so the selection moves to the one that remains.
    EXPECT_EQ(urgent.SelectedMatch(), seeded2);
    // The first hook wrote to a local variable; no hook may stay behind when the test body ends.
    T->FPlanEvent = nullptr;
}

} // namespace
