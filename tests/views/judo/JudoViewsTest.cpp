// The judo views: commands forwarded to the frames, the schedule commands only on a day's page, and the
// weigh-in list repainted only while it is on screen.
#include "tests/views/DrawsViewFixture.h"

#include "tests/views/judo/FakeJudoPlanningFrame.h"
#include "views/judo/JudoViews.h"

#include <QWidget>

namespace {

// Tests the judo views against two fake frames that record the calls they get. The fixture adds
// the judo commands to the host; they have no handlers until a planning frame and a weigh-in frame
// are set, and from then on executing a command ends in a call on one of the frames. The frame's
// active page decides whether the schedule commands are enabled and whether the weigh-in list is
// repainted.
class FakeWeighInFrame : public TWeighInFrame {
  public:
    QWidget* Widget() override { return &FWidget; }
    void ClassifyPlayerSelection() override { ++Classified; }
    void InitFrame() override { ++Inits; }
    void RepaintPlayerList() override { ++Repaints; }
    int ActivePage() const override { return Page; }
    int Classified = 0, Inits = 0, Repaints = 0, Page = 0;
    QWidget FWidget;
};

// The order matters: the forwarding test executes the commands in this order and compares it with
// the order of the recorded calls.
const char* const JudoCommands[] = {"actJudoGenerate",    "actJudoClearSchedule",   "actJudoScheduleProperties",
                                    "actJudoMakeEvent",   "actJudoPrintDraw",       "actJudoPreviewDraw",
                                    "actJudoGotoDraw",    "actJudoBlockProperties", "actJudoSplitItem",
                                    "actJudoDeleteDraws", "actJudoClassifyPlayer"};

class JudoViewsTest : public DrawsViewTest {
  protected:
    void SetUp() override
    {
        DrawsViewTest::SetUp();
        for (const char* name : JudoCommands)
            Host->Actions().Add(QLatin1String(name), QStringLiteral("Judo"));
    }
    TCommandAction* Command(const char* name) const { return Host->Actions().Find(QLatin1String(name)); }
    TJudoViews& Judo() const { return Views->JudoViews(); }
    FakeJudoPlanningFrame Planning;
    FakeWeighInFrame WeighIn;
};

TEST_F(JudoViewsTest, CommandsWaitForTheFramesAndForwardToThem)
{
    for (const char* name : JudoCommands)
        EXPECT_FALSE(Command(name)->HasHandler()) << name;
    Judo().SetPlanningFrame(&Planning);
    Judo().SetWeighInFrame(&WeighIn);
    EXPECT_EQ(Planning.FWidget->parentWidget(), Host->ViewPage(viMatSchedule));
    // On page 0 the three schedule commands are disabled, so the frame is moved to a day's page
    // before all commands are executed.
    Planning.ChangePage(1);
    for (const char* name : JudoCommands)
        EXPECT_TRUE(Command(name)->Execute()) << name;
    // Ten of the eleven commands reach the planning frame; the last one goes to the weigh-in frame
    // and is counted there. Init is not among the calls, as the mat schedule was not shown.
    EXPECT_EQ(Planning.Calls,
              QStringList({"GenerateSchedule", "ClearSchedule", "ScheduleProperties", "MakeEvent", "Print", "Preview",
                           "ShowEvent", "BlockProperties", "Split", "DeleteDraws"}));
    EXPECT_EQ(WeighIn.Classified, 1);
}

TEST_F(JudoViewsTest, ScheduleCommandsWorkOnADaysPageOnly)
{
    Judo().SetPlanningFrame(&Planning);
    Host->ShowView(viMatSchedule);
    for (const char* name : {"actJudoGenerate", "actJudoClearSchedule", "actJudoScheduleProperties"})
        EXPECT_FALSE(Command(name)->isEnabled()) << name;
    EXPECT_TRUE(Command("actJudoMakeEvent")->isEnabled());
    // The fake calls the handler set through SetOnPageChanged, so the commands must change state
    // at once, without the view being shown again.
    Planning.ChangePage(2);
    for (const char* name : {"actJudoGenerate", "actJudoClearSchedule", "actJudoScheduleProperties"})
        EXPECT_TRUE(Command(name)->isEnabled()) << name;
    Planning.ChangePage(0);
    EXPECT_FALSE(Command("actJudoGenerate")->isEnabled());
}

TEST_F(JudoViewsTest, ShowingTheMatScheduleBuildsItsFrameAfreshWhileAFileIsOpen)
{
    Judo().SetPlanningFrame(&Planning);
    // The tournament is global, so its active state is remembered here and put back at the end of
    // the test.
    const bool wasActive = ::Tournament->Active();
    ::Tournament->SetActive(false);
    Host->ShowView(viMatSchedule);
    EXPECT_TRUE(Planning.Calls.isEmpty());
    // Moves to another view, so that the next ShowView really shows the mat schedule anew, this
    // time with an active tournament.
    Host->ShowView(viDraws);
    ::Tournament->SetActive(true);
    Host->ShowView(viMatSchedule);
    ::Tournament->SetActive(wasActive);
    EXPECT_EQ(Planning.Calls, QStringList{"Init"});
}

TEST_F(JudoViewsTest, WeighInListRepaintsOnlyWhileItIsShown)
{
    Judo().SetWeighInFrame(&WeighIn);
    Host->ShowView(viDraws);
    Views->UpdateWeightScreen();
    EXPECT_EQ(WeighIn.Repaints, 0);
    Host->ShowView(viWeighIn);
    // Showing the view initialises the frame but does not repaint the list: the count below is 1
    // after one update.
    EXPECT_EQ(WeighIn.Inits, 1);
    Views->UpdateWeightScreen();
    EXPECT_EQ(WeighIn.Repaints, 1);
    // Another page of the frame is not its list.
    WeighIn.Page = 1;
    Views->UpdateWeightScreen();
    EXPECT_EQ(WeighIn.Repaints, 1);
}

} // namespace
