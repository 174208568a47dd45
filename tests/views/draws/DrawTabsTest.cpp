// The draw tabs of the selected event: one per draw view, their texts, the remembered tab, the tab of an
// event without draws, and the views that stay their draws' whatever happens to the tabs.
#include "tests/views/DrawsViewFixture.h"

#include <QLabel>
#include <QPointer>

namespace {

// Tests how the draw tabs follow the node chosen in the draw tree. A test adds events and draws,
// calls ShowEvents to fill the tree and then chooses a node, which builds the tabs and makes each
// draw view a child of its tab page. The pages merely borrow the views: when the tabs change, a
// view is left without a parent, and it is destroyed with its draw. The event's LastVisibleDraw
// carries the chosen tab from one build of the tabs to the next.
TEST_F(DrawsViewTest, AnEventWithoutDrawsShowsOneUntitledNoDrawsTab)
{
    TEvent* event = AddEvent("Men's Singles");
    Views->ShowEvents();
    Choose(event);
    ASSERT_EQ(Pages()->count(), 1);
    EXPECT_EQ(Pages()->tabText(0), QString());
    auto* label = Pages()->widget(0)->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "No draws");
    EXPECT_EQ(label->pos(), QPoint(8, 16));
    EXPECT_FALSE(Pages()->isHidden());
    EXPECT_EQ(Draws().GetActiveDrawView(), nullptr);
}

TEST_F(DrawsViewTest, EachDrawViewGetsATabInDrawOrderAndAnAmpersandShowsLiterally)
{
    TEvent* event = AddEvent("Open");
    TDraw* second = AddDraw(event, "Consolation");
    TDraw* first = AddDraw(event, "A & B", dtElimination, 8, {odMain, vdPlayOff});
    // The positions reverse the order of creation, so the test tells draw order from insertion
    // order. The draw with two options has two views and takes tabs 0 and 1, which leaves tab 2 to
    // the other draw.
    first->SetPosition(1);
    second->SetPosition(2);
    Views->ShowEvents();
    Choose(event);
    ASSERT_EQ(Pages()->count(), 3);
    // A tab shows a doubled "&" as one.
    EXPECT_EQ(Pages()->tabText(0), ViewOf(first, 0)->TabName().replace("&", "&&"));
    EXPECT_TRUE(Pages()->tabText(0).startsWith("A && B")) << Pages()->tabText(0).toStdString();
    EXPECT_EQ(ViewOf(first, 0)->parentWidget(), Pages()->widget(0));
    EXPECT_EQ(ViewOf(first, 1)->parentWidget(), Pages()->widget(1));
    EXPECT_EQ(ViewOf(second, 0)->parentWidget(), Pages()->widget(2));
    EXPECT_EQ(Draws().GetActiveDrawView(), ViewOf(first, 0));
    // Changing the tab is remembered for the event.
    Pages()->setCurrentIndex(2);
    EXPECT_EQ(event->LastVisibleDraw, 2);
    EXPECT_EQ(Draws().GetActiveDrawView(), ViewOf(second, 0));
}

TEST_F(DrawsViewTest, TheRememberedTabOpensWhenItExistsAndTheFirstOtherwise)
{
    struct Case {
        int LastVisibleDraw;
        int Expected;
    };
    // Two draws give the valid tabs 0 and 1. A remembered 1 is opened, while 7 and -1 lie outside
    // the range and fall back to tab 0.
    for (const Case& c : {Case{1, 1}, Case{7, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.LastVisibleDraw);
        TEvent* event = AddEvent(QStringLiteral("Event %1").arg(c.LastVisibleDraw));
        AddDraw(event, "Main");
        AddDraw(event, "Plate");
        event->LastVisibleDraw = c.LastVisibleDraw;
        // The event was added in this pass, so the tree has to be filled again before the event
        // can be chosen.
        Views->ShowEvents();
        Choose(event);
        ASSERT_EQ(Pages()->count(), 2);
        EXPECT_EQ(Pages()->currentIndex(), c.Expected);
        // Building the tabs does not overwrite what was remembered.
        EXPECT_EQ(event->LastVisibleDraw, c.LastVisibleDraw);
    }
}

TEST_F(DrawsViewTest, ALeagueNodeHidesTheTabsAndAnotherEventTakesTheViewsAwayWithoutFreeingThem)
{
    TLeague* league = AddLeague("Seniors");
    TEvent* first = AddEvent("Men 45", league);
    TEvent* second = AddEvent("Men 55", league);
    TDraw* draw = AddDraw(first, "Main");
    AddDraw(second, "Main");
    Views->ShowEvents();
    Choose(first);
    // A QPointer turns null when its widget is destroyed, which tells a view that was merely
    // detached from one that was freed.
    QPointer<TOrvaneDraw> view(ViewOf(draw));
    EXPECT_FALSE(Pages()->isHidden());
    Choose(league);
    EXPECT_TRUE(Pages()->isHidden());
    EXPECT_EQ(Pages()->count(), 0);
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(view->parentWidget(), nullptr);
    Choose(second);
    EXPECT_EQ(Pages()->count(), 1);
    EXPECT_FALSE(view.isNull());
    // The other event builds its own tab, yet the first event's view stays alive and without a
    // parent until its event is chosen again.
    EXPECT_EQ(view->parentWidget(), nullptr);
    Choose(first);
    EXPECT_EQ(view->parentWidget(), Pages()->widget(0));
}

TEST_F(DrawsViewTest, ADrawFreedWhileShownLeavesNothingBehindAndTheNextRebuildWorks)
{
    TEvent* event = AddEvent("Men's Singles");
    TDraw* kept = AddDraw(event, "Main");
    TDraw* freed = AddDraw(event, "Plate");
    Views->ShowEvents();
    Choose(event);
    ASSERT_EQ(Pages()->count(), 2);
    // Brings the tab of the draw that is about to go to the front, so the active view is the one
    // destroyed.
    Pages()->setCurrentIndex(1);
    QPointer<TOrvaneDraw> view(ViewOf(freed));
    freed->Delete();
    EXPECT_TRUE(view.isNull());
    // With its view gone the current tab must report no active view, not a pointer to the
    // destroyed one.
    EXPECT_EQ(Draws().GetActiveDrawView(), nullptr);
    Views->ShowDraws();
    ASSERT_EQ(Pages()->count(), 1);
    EXPECT_EQ(Draws().GetActiveDrawView(), ViewOf(kept));
}

TEST_F(DrawsViewTest, ShowingTheViewSelectsTheFirstNodeAndShowingAnEventsDrawsSelectsIt)
{
    TEvent* first = AddEvent("Men's Singles");
    TEvent* second = AddEvent("Women's Singles");
    TDraw* draw = AddDraw(second, "Main");
    Views->ShowEvents();
    Host->ShowView(viDraws);
    EXPECT_EQ(TEventTrees::GetSelectedEvent(DrawTree()), first);
    // Leaves the draws view, so ShowEventDraws has to switch the view as well as select the event.
    Host->ShowView(viOverview);
    Views->ShowEventDraws(second);
    EXPECT_EQ(Host->ActiveView(), viDraws);
    EXPECT_EQ(TEventTrees::GetSelectedEvent(DrawTree()), second);
    EXPECT_EQ(Draws().GetActiveDrawView(), ViewOf(draw));
    EXPECT_EQ(Host->DrawSheetTabs, Pages());
}

TEST_F(DrawsViewTest, ClosingTheTournamentEmptiesTreesAndTabsAndLeavesTheViewsToTheirDraws)
{
    TEvent* event = AddEvent("Men's Singles");
    TDraw* draw = AddDraw(event, "Main");
    Views->ShowEvents();
    Choose(event);
    QPointer<TOrvaneDraw> view(ViewOf(draw));
    // Closing empties the trees and tabs but just detaches the view; it is the later T->Clear,
    // which removes the draws, that destroys it.
    Views->TournamentClosing();
    EXPECT_EQ(DrawTree()->topLevelItemCount(), 0);
    EXPECT_EQ(RosterTree()->topLevelItemCount(), 0);
    EXPECT_EQ(Pages()->count(), 0);
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(view->parentWidget(), nullptr);
    T->Clear();
    EXPECT_TRUE(view.isNull());
}

} // namespace
