// Drops on the order-of-play grids: a match from the list (re-scheduling on the same day, scheduling on a
// second day, the first-line heading, a displaced match), cells swapped across days, umpires, the lock, and
// the mouse that opens result entry on a double click without carrying the match away.
#include "tests/views/oop/OOPViewFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>

// A drop is described by its source widget, the target day and a cell given as line and court; the
// source decides whether a listed match, a dragged cell or an umpire lands there. The tests select
// the source item first, drop it, and then check the cells, the match's own list of cells, the
// saves and the reported changes, which must all agree. Some drops ask a question first, and a
// refused one must leave everything as it was. The last tests send real Qt events to the grid in
// place of calling the drop, to cover the way from mouse, key and drag data to the same results.
TEST_F(OOPViewTest, BuildsATabPerDayWithItsGridAndMakesAMissingOrderOfPlay)
{
    ASSERT_EQ(View->pgOOP()->count(), 2);
    EXPECT_TRUE(View->pgOOP()->widget(0)->isAncestorOf(Grid(Oop)));
    EXPECT_TRUE(View->pgOOP()->widget(1)->isAncestorOf(Grid(Oop2)));

    // A third day without an order of play gets one with every court; rebuilding keeps the grids alive.
    TTournamentDay* day3 = T->TournamentDays->Add();
    day3->FDate = Day2->FDate + 1;
    int daySaves = 0;
    // Counts from here on, so the single save expected below is the new day's. The two existing
    // orders of play must not be saved again by a rebuild.
    T->FOnSaveOrderOfPlay = [&daySaves](TOrderOfPlay*) { ++daySaves; };
    TOrvaneOrderOfPlay* first = Grid(Oop);
    View->BuildOrderOfPlayTabs();
    ASSERT_EQ(View->pgOOP()->count(), 3);
    TOrderOfPlay* made = T->OrderOfPlays->ItemByDay(day3);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(daySaves, 1);
    EXPECT_EQ(made->FCourts->Count(), T->Courts->Count());
    EXPECT_TRUE(View->pgOOP()->widget(2)->isAncestorOf(Grid(made)));
    EXPECT_EQ(Grid(Oop), first);
    EXPECT_TRUE(View->pgOOP()->widget(0)->isAncestorOf(first));
}

TEST_F(OOPViewTest, AMatchAlreadyOnTheDayIsMovedAfterAYes)
{
    TOrderOfPlayItem* old = Put(Oop, 2, 1, Semi1);
    ASSERT_EQ(old->FMatch, Semi1);
    SelectInList(Semi1);

    ScopedPrompter no;
    no->Answers = {mrNo};
    Drop(View->lvOOPMatch(), Oop, 2, 2);
    ASSERT_EQ(no->Messages.size(), 1);
    // Built from the old cell's name and the match's current play time, so the question tells
    // where the match is now and not where it is going.
    EXPECT_EQ(no->Messages[0], QStringLiteral("This match is already on this order of play (%1,%2).\r\nAre you sure "
                                              "you want to re-schedule this match?")
                                   .arg(old->Name(), Semi1->PlayTimeAsString()));
    EXPECT_EQ(old->FMatch, Semi1);
    EXPECT_EQ(CellAt(Oop, 2, 2)->FMatch, nullptr);

    ScopedPrompter yes;
    // The same drop with consent. The old cell is emptied as the new one is filled, so the match
    // still has exactly one cell.
    Drop(View->lvOOPMatch(), Oop, 2, 2);
    EXPECT_EQ(old->FMatch, nullptr);
    EXPECT_EQ(CellAt(Oop, 2, 2)->FMatch, Semi1);
    EXPECT_EQ(Semi1->FOrderOfPlayItems->Count(), 1);
    // A move is reported as one placement, with no separate removal for the old cell. The refused
    // drop before it reported nothing.
    EXPECT_EQ(Changes(), std::vector<int>{oscMatchPlaced});
}

TEST_F(OOPViewTest, AMatchOnAnotherDayIsScheduledAsWellAndKeepsBothCells)
{
    TOrderOfPlayItem* other = Put(Oop2, 2, 1, Semi1);
    SelectInList(Semi1);
    ScopedPrompter yes;
    Drop(View->lvOOPMatch(), Oop, 2, 3);
    ASSERT_EQ(yes->Messages.size(), 1);
    // The line breaks here are bare \r, while the re-schedule question uses \r\n. The comparison
    // is exact, so changing either one breaks its test.
    EXPECT_EQ(yes->Messages[0], QStringLiteral("This match is already scheduled:\r\r%1 [%2]\rAre you sure you want to "
                                               "schedule this match on %3 as well?")
                                    .arg(other->Name(), Day2->AsString(), Day1->AsString()));
    EXPECT_EQ(other->FMatch, Semi1);
    EXPECT_EQ(CellAt(Oop, 2, 3)->FMatch, Semi1);
    // Unlike a move within one day, this adds a cell: the one on the second day plus the new one
    // makes 2.
    EXPECT_EQ(Semi1->FOrderOfPlayItems->Count(), 2);
}

TEST_F(OOPViewTest, AnEmptyFirstLineCellStartsTheDayAndADisplacedMatchIsReported)
{
    SelectInList(Semi1);
    Drop(View->lvOOPMatch(), Oop, 1, 1);
    EXPECT_EQ(CellAt(Oop, 1, 1)->FOrderOfPlayType, 1);
    Drop(View->lvOOPMatch(), Oop, 2, 1); // asks, and moves it down
    EXPECT_EQ(CellAt(Oop, 2, 1)->FOrderOfPlayType, 0);

    // Semi2 takes Semi1's cell: Semi1 leaves the day and its time follows its cells (none left).
    SelectInList(Semi2);
    // Drops the reports of the two placements above, so that only the displacement is compared.
    Reported.clear();
    Drop(View->lvOOPMatch(), Oop, 2, 1);
    EXPECT_EQ(CellAt(Oop, 2, 1)->FMatch, Semi2);
    EXPECT_EQ(Semi1->FOrderOfPlayItems->Count(), 0);
    EXPECT_EQ(Semi1->FPlayTime, 0);
    // The order is fixed: first the match that was placed, then the one that had to leave. The
    // next check takes index 1 because of it.
    EXPECT_EQ(Changes(), (std::vector<int>{oscMatchPlaced, oscMatchRemoved}));
    EXPECT_EQ(Reported[1].second, Semi1);
}

TEST_F(OOPViewTest, ALockedDayAnswersOnlyWithTheLockedMessage)
{
    Oop->FLocked = true;
    SelectInList(Semi1);
    ScopedPrompter prompter;
    const int saves = ItemSaves;
    // Semi1 isn't in a cell yet, so no question about re-scheduling could appear. The lock's
    // message has to be the only one.
    Drop(View->lvOOPMatch(), Oop, 1, 1);
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_EQ(prompter->Messages[0], QStringLiteral("You cannot move matches as this order of play is locked. Use the "
                                                    "right mouse menu to set the lock status."));
    EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtError);
    EXPECT_EQ(CellAt(Oop, 1, 1)->FMatch, nullptr);
    // A refusal leaves no trace: the cell stays empty, no item is saved and no change is reported.
    EXPECT_EQ(ItemSaves, saves);
    EXPECT_TRUE(Reported.empty());
}

TEST_F(OOPViewTest, CellsOnTwoDaysSwapMatchesAndTexts)
{
    TOrderOfPlayItem* a = Put(Oop, 2, 1, Semi1);
    TOrderOfPlayItem* b = Put(Oop2, 3, 2, Semi2);
    a->FText = "first";
    b->FText = "second";
    // A press on a's cell makes it the cell to drag.
    ShowDay(Oop);
    // The selection comes first, because the press is passed on without a position and takes the
    // selected cell as the one to drag.
    ASSERT_TRUE(Grid(Oop)->SelectOOPItem(a));
    View->GridMouseDown(Grid(Oop), Qt::LeftButton);
    ASSERT_EQ(View->DragItem(), a);

    // Onto itself: nothing.
    Drop(Grid(Oop), Oop, 2, 1);
    EXPECT_EQ(a->FMatch, Semi1);
    EXPECT_TRUE(Reported.empty());

    // The drag item is still a after the drop onto itself, so the same source now lands on the
    // other day.
    Drop(Grid(Oop), Oop2, 3, 2);
    EXPECT_EQ(a->FMatch, Semi2);
    EXPECT_EQ(b->FMatch, Semi1);
    EXPECT_EQ(a->FText, "second");
    EXPECT_EQ(b->FText, "first");
    EXPECT_EQ(Semi1->FOrderOfPlayItems->Count(), 1);
    // One report covers both cells, and it carries the match that was dragged, not the one that
    // came back in exchange.
    EXPECT_EQ(Changes(), std::vector<int>{oscCellsSwapped});
    EXPECT_EQ(Reported[0].second, Semi1);
}

TEST_F(OOPViewTest, AnUmpireGoesOnlyOntoACellWithAMatch)
{
    ScopedEdition federation{6};
    TOfficial* umpire = T->Officials->Add();
    umpire->FName = "Ump";
    umpire->FQVFfunction = 10;
    Put(Oop, 2, 1, Semi1);
    auto* row = new QTreeWidgetItem(View->lvOOPOfficial(), {umpire->LFName()});
    // The row carries the official's address as a quintptr under UserRole. The drop gets the
    // official from there, since the row's text is only a name, so the stored type has to match
    // what the view reads.
    row->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(umpire)));
    View->lvOOPOfficial()->setCurrentItem(row);

    const int saves = MatchSaves;
    Drop(View->lvOOPOfficial(), Oop, 1, 1);
    EXPECT_EQ(MatchSaves, saves);
    EXPECT_EQ(umpire->FMatches->Count(), 0);
    Drop(View->lvOOPOfficial(), Oop, 2, 1);
    EXPECT_EQ(Semi1->FOfficial1, umpire);
    EXPECT_EQ(MatchSaves, saves + 1);
}

TEST_F(OOPViewTest, SyntheticDropEventsReachTheDropOnlyFromTheViewsSources)
{
    SelectInList(Semi1);
    TOrvaneOrderOfPlay* grid = Grid(Oop);
    const QPoint p = CellPoint(Oop, 1, 2);
    // Sends the events of a whole drag to the viewport, because that is the widget on which Qt
    // delivers drops for a scrolling view. The events only point to the data, so it must outlive
    // the call.
    const auto send = [&](QMimeData* data) {
        QDragEnterEvent enter(p, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &enter);
        QDragMoveEvent move(p, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
        QDropEvent drop(QPointF(p), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &drop);
    };
    QMimeData foreign;
    // The text even names the match, yet it must be ignored: only data made by the view counts.
    foreign.setText("Semi1");
    send(&foreign);
    EXPECT_EQ(CellAt(Oop, 1, 2)->FMatch, nullptr);
    // The position and events are the same as before, so only the data's type and source widget
    // make the difference.
    TOOPDragData fromList(View->lvOOPMatch());
    send(&fromList);
    EXPECT_EQ(CellAt(Oop, 1, 2)->FMatch, Semi1);
}

TEST_F(OOPViewTest, ADoubleClickOpensResultEntryOnceAndStartsNoDrag)
{
    Put(Oop, 2, 1, Semi1);
    ShowDay(Oop);
    QWidget* viewport = Grid(Oop)->viewport();
    const QPointF p = CellPoint(Oop, 2, 1);
    // The last argument holds the buttons still down during the event, so a release passes
    // NoButton and a dragging move passes LeftButton.
    const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    };
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, p, Qt::NoButton);
    // Qt delivers the second press of a double click as this event instead of a normal press, so
    // the sequence has only one MouseButtonPress.
    mouse(QEvent::MouseButtonDblClick, p, Qt::LeftButton);
    // 20 pixels is far beyond the drag distance, so only the double click keeps this move from
    // carrying the match away.
    mouse(QEvent::MouseMove, p + QPointF(20, 0), Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, p + QPointF(20, 0), Qt::NoButton);
    EXPECT_EQ(ResultEntries, 1);
    EXPECT_EQ(DragsStarted, 0);

    // A press and a move of fewer than 5 pixels starts nothing; 5 pixels start the drag.
    mouse(QEvent::MouseButtonPress, p, Qt::LeftButton);
    mouse(QEvent::MouseMove, p + QPointF(3, 0), Qt::LeftButton);
    EXPECT_EQ(DragsStarted, 0);
    // Measured from the press at p and not from the previous move: the step from 3 to 5 is only 2
    // pixels, but the distance to p is 5.
    mouse(QEvent::MouseMove, p + QPointF(5, 0), Qt::LeftButton);
    EXPECT_EQ(DragsStarted, 1);
}

TEST_F(OOPViewTest, DeleteInTheGridReportsTheRemovedMatch)
{
    TOrderOfPlayItem* cell = Put(Oop, 2, 1, Semi1);
    ShowDay(Oop);
    ASSERT_TRUE(Grid(Oop)->SelectOOPItem(cell));
    ScopedPrompter yes;
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(Grid(Oop), &del);
    EXPECT_EQ(cell->FMatch, nullptr);
    // Stops the test unless exactly one change was reported, so reading index 0 next is valid.
    ASSERT_EQ(Changes(), std::vector<int>{oscMatchRemoved});
    EXPECT_EQ(Reported[0].second, Semi1);
}
