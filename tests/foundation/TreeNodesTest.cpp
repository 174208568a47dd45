#include "foundation/TreeNodes.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(TreeNodes, TheFirstNodeInTheTreesOrderThatStandsForTheObject)
{
    int eventA = 0, eventB = 0, missing = 0;
    QTreeWidget tree;
    auto* singles = new QTreeWidgetItem(&tree, {"Singles"});
    auto* mensSingles = new QTreeWidgetItem(singles, {"Men's singles"});
    SetTreeNodeData(mensSingles, &eventA);
    auto* doubles = new QTreeWidgetItem(&tree, {"Doubles"});
    auto* mixed = new QTreeWidgetItem(doubles, {"Mixed doubles"});
    SetTreeNodeData(mixed, &eventB);
    // The same event shown a second time, later in the tree.
    auto* again = new QTreeWidgetItem(doubles, {"Men's singles (again)"});
    SetTreeNodeData(again, &eventA);

    EXPECT_EQ(FindTreeNodeByData(&tree, &eventA), mensSingles);
    EXPECT_EQ(FindTreeNodeByData(&tree, &eventB), mixed);
    EXPECT_EQ(FindTreeNodeByData(&tree, &missing), nullptr);
    EXPECT_EQ(TreeNodeData(again), &eventA);
    // A parent stands for nothing until given an object; it comes before its children.
    SetTreeNodeData(doubles, &eventB);
    EXPECT_EQ(FindTreeNodeByData(&tree, &eventB), doubles);
    EXPECT_EQ(FindTreeNodeByData(nullptr, &eventA), nullptr);
}
