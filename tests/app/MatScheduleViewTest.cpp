// The judo mat schedule as the main window shows it: the navigation's "Mat Schedule" puts the mat schedule
// frame on its page with a tab per tournament day, and the schedule commands work on a day's tab only.
#include "controls/OrvaneEventSchedule.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "tests/app/FileWindowFixture.h"

#include <QListWidget>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

class MatScheduleViewTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        Window->OpenFile(MakeFile(QStringLiteral("judo.zj"), TfrmMain::CurrentStructureVersion), false);
        ASSERT_TRUE(FTournament.Active());
        FTournament.FSport = spJudo;
        SetOrganizationDefaults(0, spJudo);
        AddDay(EncodeDate(2026, 5, 9));
        AddDay(EncodeDate(2026, 5, 10));
    }
    void TearDown() override
    {
        TFileWindowTest::TearDown();
        SetOrganizationDefaults(0, 0);
    }
    void AddDay(TDateTime date)
    {
        TTournamentDay* day = FTournament.TournamentDays->Add();
        day->FDate = date;
        day->Save();
    }
    void ShowMatSchedule()
    {
        Window->BuildNavigation();
        for (int i = 0; i < Window->Navigation()->count(); ++i)
            if (Window->Navigation()->item(i)->text() == QLatin1String("Mat Schedule"))
                Window->Navigation()->itemClicked(Window->Navigation()->item(i));
    }
    TCommandAction* Action(const char* name) const { return Window->Action(QLatin1String(name)); }
};

} // namespace

TEST_F(MatScheduleViewTest, TheMatSchedulePageShowsTheFrameWithATabPerDay)
{
    ScopedEdition edition(6);
    ShowMatSchedule();
    ASSERT_EQ(Window->ActivePage(), viMatSchedule);
    QWidget* page = Window->PageHost()->currentWidget();
    ASSERT_EQ(page->objectName(), "tabJudoPlanning");
    auto* frame = page->findChild<QWidget*>(QStringLiteral("Frame_JudoPlanning1"));
    ASSERT_NE(frame, nullptr) << "the judo views placed the registered frame";
    EXPECT_TRUE(frame->isVisibleTo(Window.get()));
    auto* pages = frame->findChild<QTabWidget*>(QStringLiteral("pgJudoPlanning"));
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->count(), 3);
    EXPECT_EQ(pages->tabText(0), "Settings");
    EXPECT_EQ(frame->findChildren<TOrvaneEventSchedule*>().size(), 2);
    EXPECT_EQ(FTournament.EventSchedules->Count(), 2) << "each day got its schedule";
    EXPECT_EQ(Scalar(FModule.TournamentFileName(), QStringLiteral("select count(*) from eventscheduleblock")).toInt(),
              2);

    TCommandAction* generate = Action("actJudoGenerate");
    ASSERT_NE(generate, nullptr);
    EXPECT_FALSE(generate->isEnabled()) << "the settings tab";
    EXPECT_TRUE(Action("actJudoMakeEvent")->isEnabled());
    pages->setCurrentIndex(2);
    EXPECT_TRUE(generate->isEnabled());
    EXPECT_TRUE(Action("actJudoScheduleProperties")->isEnabled());
    pages->setCurrentIndex(0);
    EXPECT_FALSE(generate->isEnabled());

    // A day added while the view is away shows when it is shown again.
    AddDay(EncodeDate(2026, 5, 11));
    Window->ShowView(viOverview);
    ShowMatSchedule();
    EXPECT_EQ(pages->count(), 4);
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(" | ").toStdString();
}
