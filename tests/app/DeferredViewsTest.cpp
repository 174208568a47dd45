// The views the window makes on first use (prize money, judo): until then their commands look and work as
// they would with the views made, a command run first makes its view and does its work, and a view made
// after a file was opened shows that file.
#include "app/window/Main.h"
#include "platform/system/Edition.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "views/MainViews.h"
#include "views/ViewIds.h"
#include "tests/views/judo/FakeJudoPlanningFrame.h"
#include "views/judo/JudoViews.h"
#include "views/prizemoney/PrizeMoneyView.h"

#include <QTreeWidget>
#include <any>

namespace {

// What a user can tell of a command: whether it is there, usable, and does something.
QStringList CommandStates(const TfrmMain& window)
{
    QStringList states;
    for (const TCommandAction* action : const_cast<TfrmMain&>(window).ActionManager().Actions())
        states << QStringLiteral("%1 handler=%2 available=%3 enabled=%4 visible=%5")
                      .arg(action->objectName().isEmpty() ? action->text() : action->objectName())
                      .arg(action->HasHandler())
                      .arg(action->Available())
                      .arg(action->isEnabled())
                      .arg(action->isVisible());
    return states;
}

class DeferredViewsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void OpenTournament()
    {
        Window->OpenFile(MakeFile(QStringLiteral("deferred.zj"), 202501), false);
        ASSERT_TRUE(FTournament.Active());
    }
    // Outlives the window, whose page takes its widget.
    FakeJudoPlanningFrame FFrame;
};

// The judo planning frame of the test in place of the program's while the object lives.
class ScopedPlanningFrame {
  public:
    explicit ScopedPlanningFrame(FakeJudoPlanningFrame& frame)
        : FSaved(Launchers().Exchange(JudoPlanningFrameName(),
                                      std::function<TJudoPlanningFrameMaker>([&frame](QWidget*) { return &frame; })))
    {
    }
    ~ScopedPlanningFrame() { Launchers().Exchange(JudoPlanningFrameName(), std::move(FSaved)); }

  private:
    std::any FSaved;
};

TEST_F(DeferredViewsTest, CommandsLookAndWorkTheSameBeforeAndAfterTheViewsAreMade)
{
    for (int edition : {6, 1, 0}) {
        SCOPED_TRACE(edition);
        const ScopedEdition scoped(edition);
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        Window->InitMenus();
        EXPECT_FALSE(Window->Views().PrizeMoneyViewMade());
        EXPECT_FALSE(Window->Views().JudoViewsMade());
        const QStringList before = CommandStates(*Window);
        Window->Views().PrizeMoneyView();
        Window->Views().JudoViews();
        EXPECT_TRUE(Window->Views().PrizeMoneyViewMade());
        EXPECT_TRUE(Window->Views().JudoViewsMade());
        EXPECT_EQ(CommandStates(*Window), before);
        // The menu rules keep their say over the commands of the views made since.
        Window->InitMenus();
        EXPECT_EQ(CommandStates(*Window), before);
    }
}

TEST_F(DeferredViewsTest, ACommandRunBeforeItsViewWasShownMakesTheViewAndDoesItsWork)
{
    const ScopedPlanningFrame scoped(FFrame);
    FakeJudoPlanningFrame& frame = FFrame;
    OpenTournament();
    ASSERT_FALSE(Window->Views().JudoViewsMade());
    TCommandAction* command = Window->Action(QStringLiteral("actJudoMakeEvent"));
    ASSERT_TRUE(command);
    EXPECT_TRUE(command->HasHandler());
    EXPECT_TRUE(command->Run());
    EXPECT_TRUE(Window->Views().JudoViewsMade());
    EXPECT_EQ(frame.Calls, QStringList({"MakeEvent"}));
    // From now on the view's own handler runs, once per command.
    EXPECT_TRUE(command->Run());
    EXPECT_EQ(frame.Calls, QStringList({"MakeEvent", "MakeEvent"}));
    EXPECT_EQ(frame.FWidget->parentWidget(), Window->ViewPage(viMatSchedule));
}

TEST_F(DeferredViewsTest, APageShownFirstAfterAFileWasOpenedShowsThatFile)
{
    OpenTournament();
    FTournament.FOrganization = 31;
    TPlayer* player = FTournament.Players->Add();
    player->FName = QStringLiteral("Ames");
    player->FFirstName = QStringLiteral("Anna");
    player->FGender = gdMen;
    player->Save();
    TEvent* event = FTournament.Events->Add();
    event->FName = QStringLiteral("Men's Singles");
    event->FEventType = gtSingles;
    TEntry* entry = FTournament.Entries->Add();
    entry->SetEvent(event);
    entry->SetPlayer1(player);
    FTournament.Matches->Add()->SetEntry(entry);
    Window->BuildNavigation();
    Window->show();
    ASSERT_FALSE(Window->Views().PrizeMoneyViewMade());

    Window->ShowView(viPrizeMoney);
    ASSERT_TRUE(Window->Views().PrizeMoneyViewMade());
    EXPECT_EQ(Window->ActivePage(), viPrizeMoney);
    EXPECT_EQ(Window->HeaderText().trimmed(), QStringLiteral("Prize Money"));
    const QTreeWidget* list = Window->Views().PrizeMoneyView().lvPrizeMoney();
    // On screen at once, as a view made with the window would be.
    EXPECT_TRUE(list->isVisible());
    // The player who played and the total row.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(TPrizeMoneyView::PlayerOf(list->topLevelItem(0)), player);
}

} // namespace
