// "Switch Player1 and Player2" works on the match chosen in the active draw view.
#include "platform/ui/ActionManager.h"
#include "tests/views/DrawsViewFixture.h"
#include "views/ViewIds.h"

TEST_F(DrawsViewTest, SwitchPlayersExchangesThePairOfTheChosenDrawLine)
{
    // The main views are set globally here and withdrawn at the end, so that no pointer to them
    // remains once the fixture destroys them.
    SetMainViews(Views.get());
    T->FShowPartnersAlpha = false;
    TEvent* doubles = AddEvent(QStringLiteral("Men's Doubles"), nullptr, gtDoubles);
    TDraw* draw = AddDraw(doubles, QStringLiteral("Main"));
    TPlayer* first = AddPlayer(QStringLiteral("Zed"), QStringLiteral("A"));
    TPlayer* second = AddPlayer(QStringLiteral("Adams"), QStringLiteral("B"));
    TEntry* pair = AddEntry(doubles, first, second);
    RowOfDraw(draw, 4001)->SetEntry(pair);
    Views->ShowEvents();
    Choose(doubles);
    Host->ShowView(viDraws);
    ASSERT_EQ(Views->GetActiveDrawView(), ViewOf(draw));
    // The action takes no argument and works on the active view's selection, so both must be in
    // place before Run. Row 4001 holds the pair's entry.
    ASSERT_TRUE(ViewOf(draw)->SelectMatch(RowOfDraw(draw, 4001)));
    TCommandAction* action = Host->Actions().Find(QStringLiteral("MatchSwitch12"));
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->Run());
    // The exchange is made inside the entry itself; the draw row keeps pointing to the same pair.
    EXPECT_EQ(pair->FPlayer1, second);
    EXPECT_EQ(pair->FPlayer2, first);
    SetMainViews(nullptr);
}
