// The match panel of the order-of-play view: the draw and round filters, the round's matches with their
// counter and texts, the umpires of the federation editions, and going to a match's cell.
#include "tests/views/oop/OOPViewFixture.h"

#include "platform/system/Edition.h"

#include <QComboBox>
#include <QDragMoveEvent>
#include <QLabel>
#include <QTabBar>

namespace {
// The round numbers and names a loaded draw has: the model fixture makes its rows without them.
void NumberRounds(const std::vector<TMatch*>& lines, TMatch* semi1, TMatch* semi2, TMatch* final)
{
    for (TMatch* line : lines)
        line->FRoundNr = 0;
    semi1->FRoundNr = semi2->FRoundNr = 1;
    final->FRoundNr = 2;
    semi1->FRoundName = semi2->FRoundName = QStringLiteral("SF");
    final->FRoundName = QStringLiteral("F");
}
} // namespace

TEST_F(OOPViewTest, TheRoundFilterListsTheRoundsOpenMatchesAndCountsTheUnscheduled)
{
    NumberRounds(Lines, Semi1, Semi2, Final);
    Final->FWinner = wnNone;
    View->FillOOPMatchFilters();
    ASSERT_GE(View->cbOOPDraw()->count(), 1);
    EXPECT_EQ(View->cbOOPDraw()->itemText(0), Draw->DrawName());
    ASSERT_GE(View->cbOOPRound()->count(), 1);
    // Choose the semi-finals' round.
    const int semis = View->cbOOPRound()->findText(Semi1->FRoundName);
    ASSERT_GE(semis, 0);
    View->cbOOPRound()->setCurrentIndex(semis);
    emit View->cbOOPRound()->activated(semis);
    ASSERT_EQ(View->lvOOPMatch()->topLevelItemCount(), 2);
    EXPECT_EQ(View->lblInfo()->text(), "Total matches: 2, Not scheduled: 2");

    Put(Oop, 2, 1, Semi1);
    View->UpdateOOPMatchCount();
    EXPECT_EQ(View->lblInfo()->text(), "Total matches: 2, Not scheduled: 1");
    View->RepaintMatchList();
    QTreeWidgetItem* row = View->lvOOPMatch()->topLevelItem(0);
    EXPECT_EQ(row->text(1), Semi1->Team1(false, false, false));
    EXPECT_EQ(row->text(3), CellAt(Oop, 2, 1)->Name());
    EXPECT_EQ(row->text(4), Day1->AsString());

    // A completed match leaves the list; the choice of draw and round survives a refill.
    Semi2->FWinner = wnSide1;
    View->FillOOPMatchFilters();
    EXPECT_EQ(View->cbOOPRound()->currentText(), Semi1->FRoundName);
    EXPECT_EQ(View->lvOOPMatch()->topLevelItemCount(), 1);
    // The general edition lists no umpires.
    EXPECT_EQ(View->lvOOPOfficial()->topLevelItemCount(), 0);

    // A bye against a bye has nobody to schedule: it is no (blank) row of the list.
    Semi2->FWinner = wnNone;
    Semi2->FSource1->SetEntry(nullptr);
    Semi2->FSource2->SetEntry(nullptr);
    View->FillOOPMatchFilters();
    ASSERT_EQ(View->lvOOPMatch()->topLevelItemCount(), 1);
    EXPECT_EQ(View->lvOOPMatch()->topLevelItem(0)->text(1), Semi1->Team1(false, false, false));
}

TEST_F(OOPViewTest, TheFinalShowsWhoCanStillReachIt)
{
    NumberRounds(Lines, Semi1, Semi2, Final);
    View->FillOOPMatchFilters();
    const int final = View->cbOOPRound()->findText(Final->FRoundName);
    ASSERT_GE(final, 0);
    View->cbOOPRound()->setCurrentIndex(final);
    emit View->cbOOPRound()->activated(final);
    ASSERT_EQ(View->lvOOPMatch()->topLevelItemCount(), 1);
    QString a;
    QString b;
    Final->PossibleTeam1(a, b);
    EXPECT_EQ(View->lvOOPMatch()->topLevelItem(0)->text(1), QStringLiteral("%1 or %2").arg(a, b));
}

TEST_F(OOPViewTest, ShowingAMatchGoesToTheTabOfItsLastDay)
{
    Put(Oop, 2, 1, Semi1);
    TOrderOfPlayItem* later = Put(Oop2, 3, 2, Semi1);
    Host->ShowView(1);
    View->pgOOP()->setCurrentIndex(0);
    T->FShowOOPMatchEvent = [this](TMatch* match) { View->ShowOOPMatch(match); };
    Semi1->ShowOOP();
    EXPECT_EQ(Host->ActiveView(), 8);
    EXPECT_EQ(View->pgOOP()->currentIndex(), 1);
    EXPECT_EQ(Grid(Oop2)->SelectedOOPItem(), later);

    // Without cells nothing moves.
    View->pgOOP()->setCurrentIndex(0);
    View->ShowOOPMatch(Semi2);
    EXPECT_EQ(View->pgOOP()->currentIndex(), 0);
}

TEST_F(OOPViewTest, ACellCarriedOverTheTabRowOpensTheDayUnderTheMouse)
{
    QTabBar* bar = View->pgOOP()->tabBar();
    View->pgOOP()->setCurrentIndex(0);
    const QPoint over = bar->tabRect(1).center();
    TOOPDragData fromList(View->lvOOPMatch());
    QDragMoveEvent listMove(over, Qt::MoveAction, &fromList, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &listMove);
    EXPECT_EQ(View->pgOOP()->currentIndex(), 0);
    TOOPDragData fromGrid(Grid(Oop));
    QDragEnterEvent gridEnter(over, Qt::MoveAction, &fromGrid, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &gridEnter);
    EXPECT_EQ(View->pgOOP()->currentIndex(), 1);
}
