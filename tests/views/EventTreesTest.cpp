// The event trees of the roster and draws views: leagues as roots with their events below, events
// without a league as roots, both trees in step, status icons and hints.
#include "tests/views/DrawsViewFixture.h"

#include "model/core/EnumTexts.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// Lists the tree as text, children indented by two spaces, so that one comparison checks names,
// order and nesting. It goes one level below the roots and no deeper.
QStringList Outline(const QTreeWidget* tree)
{
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* root = tree->topLevelItem(i);
        lines << root->text(0);
        for (int k = 0; k < root->childCount(); ++k)
            lines << QStringLiteral("  ") + root->child(k)->text(0);
    }
    return lines;
}

TEST_F(DrawsViewTest, LeaguesAreRootsWithTheirEventsBelowAndALeaguelessEventIsARoot)
{
    TLeague* seniors = AddLeague("Seniors");
    TEvent* ms = AddEvent("Men's Singles", seniors);
    AddEvent("Open Doubles", nullptr, gtDoubles);
    // Added after the leagueless event on purpose: the expected outline still has it under
    // Seniors, so the grouping cannot come from the order of adding alone.
    AddEvent("Women's Singles", seniors);
    Views->ShowEvents();
    for (const QTreeWidget* tree : {DrawTree(), RosterTree()}) {
        EXPECT_EQ(Outline(tree), QStringList({"Seniors", "  Men's Singles", "  Women's Singles", "Open Doubles"}))
            << tree->objectName().toStdString();
        EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    }
    EXPECT_EQ(TEventTrees::NodeKind(DrawTree()->topLevelItem(0)), TEventTreeNode::League);
    const QTreeWidgetItem* node = TEventTrees::FindTreeNodeByData(DrawTree(), ms);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(TEventTrees::NodeKind(node), TEventTreeNode::Event);
    // The hint tells the event's status.
    ms->FEventStatus = esNoSchedule;
    // The status was written straight into the field, with no notification and no second
    // ShowEvents, so the hint has to reflect the event as it is when asked.
    EXPECT_EQ(node->toolTip(0), "Men's Singles [" + EventStatusText(esNoSchedule) + "]");
}

TEST_F(DrawsViewTest, SelectingAnEventInOneTreeSelectsItInTheOther)
{
    TEvent* first = AddEvent("Men's Singles");
    TEvent* second = AddEvent("Women's Singles");
    Views->ShowEvents();
    // Sets the current item of the draws tree only; the roster's tree can follow only through the
    // views' own handling.
    Choose(second);
    EXPECT_EQ(TEventTrees::GetSelectedEvent(RosterTree()), second);
    // And from the roster's tree back.
    RosterTree()->setCurrentItem(TEventTrees::FindTreeNodeByData(RosterTree(), first));
    EXPECT_EQ(TEventTrees::GetSelectedEvent(DrawTree()), first);
    EXPECT_GE(Host->StatusBarUpdates, 1);
    // A rebuild keeps the selection, and the handlers work again afterwards.
    Views->ShowEvents();
    // Compares events and not nodes, since node pointers taken before a rebuild need not hold
    // after it.
    EXPECT_EQ(TEventTrees::GetSelectedEvent(DrawTree()), first);
    EXPECT_EQ(TEventTrees::GetSelectedEvent(RosterTree()), first);
    // The other event is chosen, so the check below cannot pass on the selection the rebuild kept.
    Choose(second);
    EXPECT_EQ(TEventTrees::GetSelectedEvent(RosterTree()), second);
}

TEST_F(DrawsViewTest, NothingIsSelectedWhileNoTournamentIsOpen)
{
    TEvent* event = AddEvent("Men's Singles");
    Views->ShowEvents();
    // Closed only after the trees were filled, so the request to select comes for an event they
    // have already shown.
    T->SetActive(false);
    Views->SelectEventInTrees(event);
    EXPECT_EQ(DrawTree()->currentItem(), nullptr);
    EXPECT_EQ(RosterTree()->currentItem(), nullptr);
}

// The picture a node shows, comparable with the host's pictures.
QImage NodePicture(const QTreeWidgetItem* node)
{
    // Images of different formats do not compare equal, so both sides are brought to the same one;
    // the picture helper in the test below does likewise.
    return node->icon(0).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(DrawsViewTest, AStatusChangeSetsTheEventIconInBothTreesAndALeagueIconFollowsItsState)
{
    const auto picture = [this](int index) {
        return Host->SmallImages().Picture(index).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    TLeague* league = AddLeague("Juniors");
    TEvent* event = AddEvent("Boys U14", league);
    Views->ShowEvents();
    QTreeWidgetItem* drawNode = TEventTrees::FindTreeNodeByData(DrawTree(), event);
    QTreeWidgetItem* rosterNode = TEventTrees::FindTreeNodeByData(RosterTree(), event);
    ASSERT_TRUE(drawNode && rosterNode);
    // The starting picture, so that the change below is seen against a known state.
    EXPECT_EQ(NodePicture(drawNode), picture(EventStatusImageIndex(esNoRoster)));
    event->FEventStatus = esFinished;
    // Writing the field tells nobody, so the test raises the notification itself.
    T->FOnEventStatusChanged(event);
    EXPECT_EQ(NodePicture(drawNode), picture(EventStatusImageIndex(esFinished)));
    EXPECT_EQ(NodePicture(rosterNode), picture(EventStatusImageIndex(esFinished)));

    QTreeWidgetItem* leagueNode = TEventTrees::FindTreeNodeByData(DrawTree(), league);
    // Without an open node the collapse below would change nothing and so could not switch the
    // icon.
    ASSERT_TRUE(leagueNode->isExpanded());
    leagueNode->setExpanded(false);
    EXPECT_EQ(NodePicture(leagueNode), picture(TEventTrees::LeagueImageIndex));
    leagueNode->setExpanded(true);
    EXPECT_EQ(NodePicture(leagueNode), picture(TEventTrees::ExpandedLeagueImageIndex));
}

// A click of the left button at a point of the widget, pressed and released.
void Click(QWidget* widget, const QPoint& point)
{
    // Mouse events carry the global position besides the one within the widget.
    const QPointF global = widget->mapToGlobal(QPointF(point));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), global, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &press);
    // The last button argument is the state after the event, so a release has none held. sendEvent
    // returns once the event is handled, so a caller can check the result at once.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), global, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(widget, &release);
}

TEST_F(DrawsViewTest, AClickLeftOfTheSelectedNodesTextOpensOrClosesItAndAnotherSelectionRefreshesTheRoster)
{
    int rosterRefreshes = 0;
    // The counter is captured by reference and must outlive the views' calls to it within this
    // test.
    Views->SetOnShowRoster([&rosterRefreshes] { ++rosterRefreshes; });
    TLeague* league = AddLeague("Juniors");
    AddEvent("Boys U14", league);
    Views->ShowEvents();
    // The page gets a size and is shown so that the rows have real positions for the clicks.
    Host->PageHost()->resize(600, 400);
    Host->ShowView(viDraws);
    Host->PageHost()->show();
    QTreeWidgetItem* node = TEventTrees::FindTreeNodeByData(DrawTree(), league);
    DrawTree()->setCurrentItem(node);
    // Selecting the league refreshes the roster once; the same count at the end shows that clicks
    // on the node already selected add none.
    EXPECT_EQ(rosterRefreshes, 1);
    ASSERT_TRUE(node->isExpanded());
    // The rectangle is in the viewport's coordinates, which is why the clicks go to the viewport
    // and not to the tree. 4 pixels from its left edge lies on the icon, 40 on the text.
    const QRect row = DrawTree()->visualItemRect(node);
    // On the icon: closes, and again: opens.
    Click(DrawTree()->viewport(), QPoint(row.left() + 4, row.center().y()));
    EXPECT_FALSE(node->isExpanded());
    Click(DrawTree()->viewport(), QPoint(row.left() + 4, row.center().y()));
    EXPECT_TRUE(node->isExpanded());
    // On the text: stays.
    Click(DrawTree()->viewport(), QPoint(row.left() + 40, row.center().y()));
    EXPECT_TRUE(node->isExpanded());
    EXPECT_EQ(rosterRefreshes, 1);
}

} // namespace
