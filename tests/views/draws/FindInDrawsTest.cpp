// Finding a match or a player in the draws: the view switch, the event's tabs, the cell of the match, and
// the choice of draw when a player stands in several.
#include "tests/views/DrawsViewFixture.h"

#include "platform/ui/Launchers.h"
#include "views/draws/DrawLaunchers.h"

namespace {

// Tests the ways from a match or a player to a cell in the draws. ShowMatchInDraw switches to the
// draws view, selects the match's event, opens the tab of its draw and selects the match there.
// FindPlayerInDraws collects the player's positions first: none gives a message, one is shown at
// once, and several are offered through the select-draw launcher, whose returned match is then
// shown. A scoped launcher takes the dialog's place, so the tests can read the offered rows and
// answer for the user.
TEST_F(DrawsViewTest, AMatchIsShownInItsDrawOnTheTabThatHoldsIt)
{
    TEvent* other = AddEvent("Men's Singles");
    TEvent* event = AddEvent("Women's Singles");
    AddDraw(other, "Main");
    AddDraw(event, "Main");
    TDraw* plate = AddDraw(event, "Plate");
    Views->ShowEvents();
    Choose(other);
    // The match lies in the event that is not chosen and in that event's second draw, so both the
    // tree node and the tab have to change.
    TMatch* match = RowOfDraw(plate, 3002);
    // The tournament's event reaches the view too.
    T->FOnShowMatchInDraw(match);
    EXPECT_EQ(Host->ActiveView(), viDraws);
    EXPECT_EQ(TEventTrees::GetSelectedEvent(DrawTree()), event);
    EXPECT_EQ(Pages()->currentIndex(), 1);
    ASSERT_EQ(Draws().GetActiveDrawView(), ViewOf(plate));
    EXPECT_EQ(ViewOf(plate)->SelectedMatch(), match);
    // A match of no draw switches the view only.
    TMatch loose(nullptr);
    // Goes back to the overview first, as otherwise the switch caused by the loose match could not
    // be seen.
    Host->ShowView(viOverview);
    Views->ShowMatchInDraw(&loose);
    EXPECT_EQ(Host->ActiveView(), viDraws);
    // Nothing is expected of a null match except that the call returns.
    Views->ShowMatchInDraw(nullptr);
}

TEST_F(DrawsViewTest, APlayerInTwoDrawsGetsTheChoiceWithTheFirstRowSelected)
{
    ScopedPrompter prompter;
    TEvent* singles = AddEvent("Men's Singles");
    TEvent* doubles = AddEvent("Men's Doubles", nullptr, gtDoubles);
    TDraw* singlesDraw = AddDraw(singles, "Main");
    TDraw* doublesDraw = AddDraw(doubles, "Main");
    TPlayer* smith = AddPlayer("Smith", "John");
    TEntry* single = AddEntry(singles, smith);
    // Smith is the second player of the pair, so the search has to look at both players of an
    // entry.
    TEntry* pair = AddEntry(doubles, AddPlayer("Young", "Tom"), smith);
    RowOfDraw(singlesDraw, 4003)->SetEntry(single);
    // The entry also won its first match: the line with the lower planning number is the one shown.
    RowOfDraw(singlesDraw, 3002)->SetEntry(single);
    RowOfDraw(doublesDraw, 4006)->SetEntry(pair);
    Views->ShowEvents();

    QList<TOrvaneDraw*> views;
    QList<TMatch*> matches;
    // The two lists run in parallel: the match at an index belongs to the view at the same index.
    // Smith stands on two lines of the singles draw, 3002 and 4003, but gets one position there,
    // 3002.
    Draws().CollectPlayerDrawPositions(smith, views, matches);
    EXPECT_EQ(views, QList<TOrvaneDraw*>({ViewOf(singlesDraw), ViewOf(doublesDraw)}));
    EXPECT_EQ(matches, QList<TMatch*>({RowOfDraw(singlesDraw, 3002), RowOfDraw(doublesDraw, 4006)}));

    QList<TSelectDrawRow> offered;
    int selected = -1;
    TScopedLauncher<TSelectDrawLauncher> dialog(SelectDrawLauncherName(),
                                                [&](const QList<TSelectDrawRow>& rows, int selectedRow) -> TMatch* {
                                                    offered = rows;
                                                    selected = selectedRow;
                                                    // Answers with the second row although the first was
                                                    // preselected, so the draw shown afterwards must
                                                    // come from the answer.
                                                    return rows.at(1).Match;
                                                });
    Views->FindPlayerInDraws(smith);
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(offered[0].Caption, ViewOf(singlesDraw)->DrawName());
    EXPECT_EQ(offered[1].Caption, ViewOf(doublesDraw)->DrawName());
    EXPECT_EQ(offered[0].ImageIndex, TDrawsView::DrawsImageIndex);
    EXPECT_EQ(offered[1].Match, RowOfDraw(doublesDraw, 4006));
    EXPECT_TRUE(prompter->Messages.isEmpty());
    // The chosen draw is shown at the player's line.
    EXPECT_EQ(TEventTrees::GetSelectedEvent(DrawTree()), doubles);
    EXPECT_EQ(ViewOf(doublesDraw)->SelectedMatch(), RowOfDraw(doublesDraw, 4006));
}

TEST_F(DrawsViewTest, APlayerInOneDrawIsShownThereAndAPlayerInNoneIsToldSo)
{
    ScopedPrompter prompter;
    // Counts calls of the dialog; with one position or none there is nothing to choose, so it must
    // stay 0.
    int asked = 0;
    TScopedLauncher<TSelectDrawLauncher> dialog(SelectDrawLauncherName(),
                                                [&](const QList<TSelectDrawRow>&, int) -> TMatch* {
                                                    ++asked;
                                                    return nullptr;
                                                });
    TEvent* event = AddEvent("Men's Singles");
    TDraw* draw = AddDraw(event, "Main");
    TPlayer* smith = AddPlayer("Smith", "John");
    RowOfDraw(draw, 4005)->SetEntry(AddEntry(event, smith));
    TPlayer* absent = AddPlayer("Jones", "Tom");
    // Jones is entered in the event but stands on no line of the draw, and an entry alone does not
    // count as found.
    AddEntry(event, absent);
    Views->ShowEvents();
    Views->FindPlayerInDraws(smith);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(ViewOf(draw)->SelectedMatch(), RowOfDraw(draw, 4005));
    Views->FindPlayerInDraws(absent);
    EXPECT_EQ(asked, 0);
    // The list holds this one message, so the successful search for Smith said nothing.
    EXPECT_EQ(prompter->Messages, QStringList({"This player is not found in any draw."}));
}

} // namespace
