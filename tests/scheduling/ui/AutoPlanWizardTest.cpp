// The automatic scheduling wizard: its pages and buttons, what Finish plans, and the settings it stores
// however it closes.
#include "scheduling/ui/AutoPlanWizard.h"
#include "foundation/HTMLHelp.h"
#include "platform/system/Edition.h"
#include "platform/ui/ProgressBar.h"
#include "tests/scheduling/ui/PlanDialogFixture.h"
#include "tests/support/DrawRows.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Walks the wizard through its pages, draws (0), settings (1) and the end page (2), by ticking
// draws, setting fields and calling the button handlers. SetUp makes two unscheduled matches in
// draws of their own, so a test can tell from the play times which draws were planned. Questions
// and messages land in Prompter, which also hands out queued answers. What counts afterwards is
// read from the matches, the tournament and the stored settings rather than from the dialog alone.
class AutoPlanWizardTest : public PlanWindowTest {
  protected:
    void SetUp() override
    {
        PlanWindowTest::SetUp();
        // Courts set no limit here, so a match left without a time has another cause; the last
        // test chooses its own mode for each case.
        T->FCourtAvailability = caUnlimited;
        // A play time of 0 means not scheduled, which leaves both matches open for planning.
        First = MatchInNewEvent(QStringLiteral("Singles"), Ames, 0);
        Second = MatchInNewEvent(QStringLiteral("Doubles"), AddPlayer(QStringLiteral("Baker"), 1), 0);
    }
    static void Check(TfrmAutoPlan& wizard, int row)
    {
        // Rows follow the order in which the matches were made: row 0 is the draw of First, row 1
        // that of Second.
        wizard.lvDraw->topLevelItem(row)->setCheckState(0, Qt::Checked);
    }
    TMatch* First = nullptr;
    TMatch* Second = nullptr;
};

TEST_F(AutoPlanWizardTest, PagesButtonsAndHelp)
{
    TfrmAutoPlan wizard;
    EXPECT_EQ(wizard.windowTitle(), QStringLiteral("Automatic Scheduling"));
    EXPECT_EQ(wizard.lblPageTitle->text(), QStringLiteral("Draws"));
    EXPECT_FALSE(wizard.btnBack->isEnabled());
    EXPECT_EQ(wizard.HelpContextId(), 4320);
    ASSERT_EQ(wizard.lvDraw->topLevelItemCount(), 2);
    EXPECT_EQ(wizard.lvDraw->topLevelItem(0)->text(1), First->FDraw->DrawName());
    EXPECT_EQ(wizard.lvDraw->topLevelItem(0)->checkState(0), Qt::Unchecked);
    wizard.btnAllClick();
    EXPECT_EQ(wizard.lvDraw->topLevelItem(1)->checkState(0), Qt::Checked);
    wizard.btnNoneClick();
    EXPECT_EQ(wizard.lvDraw->topLevelItem(1)->checkState(0), Qt::Unchecked);
    // Without a draw there is nothing to schedule: Next waits for one.
    EXPECT_FALSE(wizard.btnNext->isEnabled());
    // Calling the handler directly gets past the disabled button, so this proves that the handler
    // itself refuses to move on.
    wizard.btnNextClick();
    EXPECT_EQ(wizard.ActivePage(), 0);
    wizard.lvDraw->topLevelItem(1)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(wizard.btnNext->isEnabled());

    wizard.btnNextClick();
    EXPECT_EQ(wizard.lblPageTitle->text(), QStringLiteral("Settings"));
    EXPECT_EQ(wizard.btnNext->text(), QStringLiteral("Finish"));
    EXPECT_TRUE(wizard.btnBack->isEnabled());
    EXPECT_EQ(wizard.HelpContextId(), 4310);
    EXPECT_EQ(wizard.cbDay->count(), 2);
    EXPECT_EQ(wizard.cbTime->count(), SlotsADay);
    EXPECT_EQ(wizard.cbTime->currentIndex(), 0);
    EXPECT_EQ(wizard.cbMatches->currentText(), QStringLiteral("Only first matches, also for players with a bye"));
    EXPECT_EQ(wizard.udRestTime->value(), 150);

    // No to the question stays on the settings.
    Prompter->Answers.push_back(mrNo);
    wizard.btnNextClick();
    EXPECT_EQ(wizard.ActivePage(), 1);
    // value(0) gives an empty string when no question was asked, so the check fails cleanly
    // instead of reading past the list.
    EXPECT_EQ(Prompter->Messages.value(0),
              QStringLiteral("You are about to schedule matches. Are you sure you want to continue?"));
    EXPECT_EQ(First->FPlayTime, 0);
    wizard.btnBackClick();
    EXPECT_EQ(wizard.ActivePage(), 0);
}

TEST_F(AutoPlanWizardTest, FinishPlansTheCheckedDrawsFromTheChosenStart)
{
    {
        // The inner block destroys the wizard before the play times are read, so the checks below
        // see what outlives it.
        TfrmAutoPlan wizard;
        Check(wizard, 1);
        wizard.btnNextClick();
        wizard.cbDay->setCurrentIndex(1);
        // Day index 1 is the second day and time index 2 the third half-hour slot from nine (9:00,
        // 9:30, 10:00), which gives day two at ten.
        wizard.cbTime->setCurrentIndex(2);
        // No answer is queued here, so the test counts on the fixture agreeing to the confirmation
        // question.
        wizard.btnNextClick();
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
        EXPECT_EQ(wizard.ActivePage(), 2);
        EXPECT_FALSE(wizard.btnCancel->isEnabled());
        EXPECT_EQ(wizard.HelpContextId(), 4300);
        // One draw with one match was checked, so the bar ends at 1.
        EXPECT_EQ(wizard.ProgressBar1->Position(), 1);
    }
    EXPECT_EQ(Second->FPlayTime, At(2, 10));
    EXPECT_EQ(First->FPlayTime, 0) << "its draw was not checked";
}

TEST_F(AutoPlanWizardTest, WithNoDrawCheckedNextLeadsNowhereAndNothingIsScheduled)
{
    TfrmAutoPlan wizard;
    wizard.btnNextClick();
    // If the first call had slipped through to the settings, this second one would be Finish and
    // would schedule; both have to be refused.
    wizard.btnNextClick();
    EXPECT_EQ(wizard.ActivePage(), 0);
    EXPECT_NE(wizard.result(), QDialog::Accepted);
    EXPECT_TRUE(Prompter->Messages.isEmpty());
    EXPECT_EQ(wizard.ScheduledCount, 0);
    EXPECT_EQ(wizard.PlanMatchList->Count(), 0);
    EXPECT_EQ(First->FPlayTime, 0);
    EXPECT_EQ(Second->FPlayTime, 0);
}

TEST_F(AutoPlanWizardTest, CancelOnTheSettingsStillStoresThem)
{
    const struct {
        bool remember;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        // The -1 is a marker: reading it back later proves that nothing was written, since the
        // read itself falls back to 0.
        WriteSettingInteger(QStringLiteral("MaxMatchesPerDay"), -1);
        T->FRememberMaxMatches = c.remember;
        T->FMaxMatchesPerDay = 4;
        T->FMaxMatchesPerEventPerDay = 3;
        T->FMaxSinglesPerDay = 2;
        T->FEventMaxMatchesPeriod = empPerDay;
        {
            TfrmAutoPlan wizard;
            wizard.btnNextClick();
            // The tournament's own limit of 4 appears only when it remembers its limits; otherwise
            // the field starts from the general default.
            EXPECT_EQ(wizard.udMaxMatches->value(), c.remember ? 4 : DefaultMaxMatchesPerDay);
            wizard.udRestTime->setValue(45);
            wizard.udMaxMatches->setValue(7);
            wizard.cbEventMaxMatchPeriod->setCurrentIndex(wizard.cbEventMaxMatchPeriod->findText("Per 2 weeks"));
            wizard.btnCancel->click();
            EXPECT_EQ(wizard.result(), QDialog::Rejected);
        }
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("RoundPlanningRestTime"), 0), 45);
        // The rest time above is stored in both cases, but the limit only when remembered. Without
        // that, the marker -1 and the tournament's 4 both stay, although the field was set to 7.
        EXPECT_EQ(ReadSettingInteger(QStringLiteral("MaxMatchesPerDay"), 0), c.remember ? 7 : -1);
        EXPECT_EQ(T->FMaxMatchesPerDay, c.remember ? 7 : 4);
        if (c.remember) {
            EXPECT_EQ(ReadSettingInteger(QStringLiteral("EventMaxMatchesPeriod"), 0), empPer2Weeks);
        }
    }
}

} // namespace

// Finish says how many matches got a time; when none did because no court is offered at those times, it says
// so and names the setting to change instead of leaving the user with nothing scheduled.
TEST_F(AutoPlanWizardTest, FinishSaysHowManyWereScheduledAndWhyNone)
{
    // The general edition, whose dialog has the court availability setting the message names.
    ScopedEdition general(0);
    const QString shortage = QStringLiteral("No courts are available at those times: the number of courts available "
                                            "per time has not been entered.\r\nPlease enter it in the location's "
                                            "properties (Tournament Properties, Locations/Courts), or choose another "
                                            "\"Court availability\" there.");
    const QString noCourts = QStringLiteral("No courts are available at those times: there are no courts, or their "
                                            "own availability leaves none free.\r\nPlease add courts or change their "
                                            "availability (Tournament Properties, Locations/Courts), or choose "
                                            "another \"Court availability\" there.");
    // One draw with one match is checked in each case, hence "of 1". The first two modes find a
    // court; the last two fail for different reasons and must each name their own remedy.
    const struct {
        int Mode;
        bool CourtsAway; // every court marked not available all day
        QString Message;
        TMsgDlgType Type;
    } cases[] = {
        {caUnlimited, false, QStringLiteral("1 of 1 matches scheduled."), TMsgDlgType::mtInformation},
        {caByCourtAvailability, false, QStringLiteral("1 of 1 matches scheduled."), TMsgDlgType::mtInformation},
        {caByLocationCapacity, false, QStringLiteral("0 of 1 matches scheduled.\r\n\r\n") + shortage,
         TMsgDlgType::mtError},
        {caByCourtAvailability, true, QStringLiteral("0 of 1 matches scheduled.\r\n\r\n") + noCourts,
         TMsgDlgType::mtError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        T->FCourtAvailability = c.Mode;
        // Nothing in the loop gives the courts back, so the case that takes them away has to stay
        // last. Every day is covered, because a free court on a later day could otherwise still
        // take the match.
        if (c.CourtsAway)
            for (TTournamentDay* day : *T->TournamentDays)
                for (TCourt* court : {Court1, Court2, Court3})
                    for (int hour = 9; hour <= 12; ++hour)
                        CourtAway(court, day->FDate, hour);
        // The time the case before gave, taken back in memory only: no save waits for the next batch.
        First->FPlayTime = 0;
        // Messages and their types are separate lists, and both must be emptied so that each case
        // is judged on its own output.
        Prompter->Messages.clear();
        Prompter->Types.clear();
        TfrmAutoPlan wizard;
        Check(wizard, 0);
        wizard.btnNextClick();
        wizard.btnNextClick();
        // The wizard closes as accepted even when no match got a time; only the message tells the
        // two outcomes apart.
        EXPECT_EQ(wizard.result(), QDialog::Accepted);
        ASSERT_FALSE(Prompter->Messages.isEmpty());
        // The confirmation question is in the list as well, so the report is the last entry. Plain
        // strings keep a failed comparison readable.
        EXPECT_EQ(Prompter->Messages.last().toStdString(), c.Message.toStdString());
        EXPECT_EQ(Prompter->Types.back(), c.Type);
    }
}
