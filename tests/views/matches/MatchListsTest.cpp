// The three match lists: counts in the tabs, rows over the filtered lists, painting, search, check-in,
// highlight, showing a match and planning it.
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "tests/views/matches/MatchesViewFixture.h"
#include "views/ViewIds.h"
#include "views/matches/MatchLaunchers.h"
#include "views/matches/MatchRowDelegate.h"
#include "views/matches/MatchRules.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

TEST_F(MatchesViewTest, TabsCountTheFilteredListsAndRowsFollowTheirOrder)
{
    First[3]->FWinner = wnSide1; // finished
    Schedule({At(1, 10), At(1, 11), 0, At(1, 12)});
    EXPECT_EQ(View().TabSetMatches()->tabText(0), QStringLiteral("Scheduled - 2"));
    // The third first-round match and the later rounds, whose players can be traced, wait for a time.
    ASSERT_TRUE(T->FilteredUnscheduledMatches->Contains(First[2]));
    EXPECT_EQ(View().TabSetMatches()->tabText(1),
              QStringLiteral("Not Scheduled - %1").arg(T->FilteredUnscheduledMatches->Count()));
    EXPECT_EQ(View().TabSetMatches()->tabText(2), QStringLiteral("Finished - 1"));
    ASSERT_EQ(List(0)->model()->rowCount(), 2);
    EXPECT_EQ(View().ListModel(0)->MatchAt(0), First[0]);
    EXPECT_EQ(View().ListModel(0)->MatchAt(1), First[1]);
    EXPECT_EQ(View().ListModel(0)->MatchAt(2), nullptr) << "a row beyond the list is empty";

    // A court filter rebuilds the filtered lists; the counts follow.
    First[1]->SetCourt(Court(2));
    View().ShowCourts();
    Choose(View().CourtFilter(), QStringLiteral("Court 2"));
    EXPECT_EQ(T->FCourtFilter, Court(2));
    EXPECT_EQ(View().TabSetMatches()->tabText(0), QStringLiteral("Scheduled - 1"));
    EXPECT_EQ(View().ListModel(0)->MatchAt(0), First[1]);
    Choose(View().CourtFilter(), QString());
    EXPECT_EQ(View().TabSetMatches()->tabText(0), QStringLiteral("Scheduled - 2"));

    // The tab chooses the page; the active list is the one the match commands use.
    View().TabSetMatches()->setCurrentIndex(2);
    EXPECT_EQ(View().GetActiveMatchListview(), List(2));
    EXPECT_EQ(View().GetActiveMatchListview()->objectName(), QStringLiteral("lvMatch3"));
}

// A match placed in a day's order of play has that day and no time ("20 Dec 2026  #1"): it is known to be
// played that day, at no known hour, so it comes after the day's timed matches and before the next day's,
// the order of play's lines in their order. The scheduled list, the lists sorted by time alone and a match
// placed into the sorted list on its own agree.
TEST_F(MatchesViewTest, OrderOfPlayLinesComeAfterTheTimedMatchesOfTheirDayInLineOrder)
{
    TTournamentDay* day = T->TournamentDays->Add();
    day->FDate = At(1, 0);
    TOrderOfPlay* oop = T->OrderOfPlays->Add();
    oop->FTournamentDay = day;
    const auto line = [&](TMatch* match, int number) {
        TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
        item->FOrderOfPlay = oop;
        item->FPlanning = number * 1000 + 1;
        item->SetMatch(match);
    };
    // Rows of the case: the first-round match, its time (0: the order of play's day) and its line (0: none).
    const struct {
        int Match;
        TDateTime Time;
        int Line;
    } rows[] = {
        {0, At(1, 0), 2},
        {1, At(2, 9), 0},
        {2, At(1, 0), 1},
        {3, At(1, 16, 30), 0},
    };
    for (const auto& r : rows) {
        First[size_t(r.Match)]->FPlayTime = r.Time;
        if (r.Line > 0)
            line(First[size_t(r.Match)], r.Line);
    }
    T->ClassifyAllMatches();
    const QList<TMatch*> expected = {First[3], First[2], First[0], First[1]};
    const auto texts = [](const QList<TMatch*>& matches) {
        QStringList shown;
        for (const TMatch* m : matches)
            shown << m->PlayTimeAsString();
        return shown;
    };
    ASSERT_TRUE(texts(expected)[1].endsWith(QStringLiteral(" #1")));
    ASSERT_TRUE(texts(expected)[2].endsWith(QStringLiteral(" #2")));

    QList<TMatch*> listed;
    for (int row = 0; row < List(0)->model()->rowCount(); ++row)
        listed << View().ListModel(0)->MatchAt(row);
    EXPECT_EQ(texts(listed), texts(expected)) << "the Scheduled list";
    QStringList column;
    for (int row = 0; row < List(0)->model()->rowCount(); ++row)
        column << List(0)->model()->index(row, 1).data().toString();
    EXPECT_EQ(column, texts(expected)) << "the Time column";

    for (const TMatchSort sort : {msTime, msTimeMatchOrder}) {
        SCOPED_TRACE(int(sort));
        TMatchList sorted;
        sorted.FMatchSort = sort;
        for (const auto& r : rows)
            sorted.Add(First[size_t(r.Match)]);
        sorted.Sort();
        EXPECT_EQ(texts(QList<TMatch*>(sorted.begin(), sorted.end())), texts(expected));
        // Each match taken out and placed again on its own stands where the sort put it.
        for (TMatch* m : expected) {
            sorted.Remove(m);
            sorted.AddSorted(m);
            EXPECT_EQ(texts(QList<TMatch*>(sorted.begin(), sorted.end())), texts(expected));
        }
    }
}

TEST_F(MatchesViewTest, CellTextsByTag)
{
    Schedule({At(1, 10)});
    TMatch* match = First[0];
    EXPECT_EQ(TMatchListModel::CellText(match, mcNr), match->MatchNrStr());
    EXPECT_EQ(TMatchListModel::CellText(match, mcTime), match->PlayTimeAsString());
    EXPECT_EQ(TMatchListModel::CellText(match, mcDuration), QString()) << "below one minute the cell is empty";
    match->FDuration = 47;
    EXPECT_EQ(TMatchListModel::CellText(match, mcDuration), QStringLiteral("47"));
    match->SetCourt(Court(3));
    EXPECT_TRUE(TMatchListModel::CellText(match, mcCourt).endsWith(QStringLiteral("Court 3")));
    EXPECT_EQ(TMatchListModel::CellText(match, mcLocation), QStringLiteral("A"));
}

TEST_F(MatchesViewTest, PaintingDrawsSquaresClocksAndSeparators)
{
    Schedule({At(1, 10), At(2, 10), At(2, 11), At(2, 11)});
    TMatchRowDelegate* delegate = qobject_cast<TMatchRowDelegate*>(List(0)->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    TMatchPaintSettings settings;
    settings.ShowMatchFlags = false;
    delegate->Settings = [&settings] { return settings; };
    List(0)->grab();
    // Four rows, two players each.
    EXPECT_EQ(delegate->SquaresPainted, 8);
    settings.ShowMatchColors = false;
    delegate->SquaresPainted = 0;
    List(0)->grab();
    EXPECT_EQ(delegate->SquaresPainted, 0);

    // A player still resting shows his clock in every row he is in; flags only with the option.
    EXPECT_EQ(delegate->ClocksPainted, 0);
    Players[0]->FLastTimeOnCourt = Now();
    TCountry* country = T->Countries->Add();
    country->FCode = QStringLiteral("NED");
    Players[0]->FCountry = country;
    List(0)->grab();
    EXPECT_EQ(delegate->ClocksPainted, 1);
    EXPECT_EQ(delegate->FlagsPainted, 0);
    settings.ShowMatchFlags = true;
    List(0)->grab();
    EXPECT_EQ(delegate->FlagsPainted, 1);

    // The separators: rows 0|1 on two days get the 3 px black line, rows 1|2 two times of one day 1 px grey,
    // rows 2|3 the same time none. Read along the top of each row in the Draw column.
    settings.ShowMatchColors = true;
    const QImage image = List(0)->viewport()->grab().toImage();
    const int x = List(0)->columnViewportPosition(2) + 50;
    const auto top = [&](int row) { return List(0)->rowViewportPosition(row); };
    EXPECT_EQ(QColor(image.pixel(x, top(1))), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(x, top(1) + 2)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(x, top(2))), QColor(Qt::gray));
    EXPECT_NE(QColor(image.pixel(x, top(2) + 1)), QColor(Qt::gray));
    EXPECT_NE(QColor(image.pixel(x, top(3))), QColor(Qt::gray));
    EXPECT_NE(QColor(image.pixel(x, top(3))), QColor(Qt::black));
}

TEST_F(MatchesViewTest, SearchFindsSideTwoAndPreviousWithoutSelectionLooksAtRowZeroOnly)
{
    Schedule({At(1, 10), At(1, 11), At(1, 12)});
    // Row 1 is Name3 against Name4: Name4 is only in side 2.
    View().SearchBox()->setText(QStringLiteral("  name4 "));
    EXPECT_EQ(View().MatchSearchText(), QStringLiteral("name4"));
    EXPECT_EQ(SelectedRow(0), 1);

    // Next runs on after the selection; nothing further leaves it.
    View().SetSearchText(QStringLiteral("Name"));
    EXPECT_EQ(SelectedRow(0), 0);
    View().SearchMatch(1);
    EXPECT_EQ(SelectedRow(0), 1);
    View().SearchMatch(1);
    EXPECT_EQ(SelectedRow(0), 2);
    View().SearchMatch(-1);
    EXPECT_EQ(SelectedRow(0), 1);

    // Previous without a selection: only row 0 is looked at.
    List(0)->selectionModel()->clearSelection();
    View().SetSearchText(QString());
    EXPECT_EQ(SelectedRow(0), -1) << "an empty text matches nothing";
    View().SetSearchText(QStringLiteral("Name6"));
    List(0)->selectionModel()->clearSelection();
    View().SearchMatch(-1);
    EXPECT_EQ(SelectedRow(0), -1) << "row 2 holds it, but Previous looks at row 0 only";
    View().SetSearchText(QStringLiteral("Name2"));
    List(0)->selectionModel()->clearSelection();
    View().SearchMatch(-1);
    EXPECT_EQ(SelectedRow(0), 0);

    // Releasing "Find" clears the text.
    View().ShowSearch(false);
    EXPECT_TRUE(View().MatchSearchText().isEmpty());
    EXPECT_FALSE(View().SearchPanel()->isVisibleTo(View().SearchPanel()->parentWidget()));
}

// The user types into the search box and clicks Next and Previous: every key reaches the box, so that a whole
// name or number is typed, while the row found becomes the list's current and selected row, scrolled into view.
TEST_F(MatchesViewTest, TheSearchBoxKeepsTheKeysWhileTheFoundRowBecomesCurrent)
{
    Players[0]->FName = QStringLiteral("Jones777");
    Players[6]->FName = QStringLiteral("Smith777");
    Schedule({At(1, 10), At(1, 11), At(1, 12), At(1, 13)});
    View().ShowSearch(true);
    QWidget* window = Host->PageHost()->window();
    window->activateWindow();
    QApplication::processEvents();
    QTableView* list = List(0);
    // Room for two rows: the fourth is out of sight until it is scrolled to.
    list->setFixedHeight(list->horizontalHeader()->height() + 2 * list->verticalHeader()->defaultSectionSize() + 4);
    QApplication::processEvents();
    const auto inSight = [list](int row) {
        return list->viewport()->rect().contains(list->visualRect(list->model()->index(row, 0)));
    };
    ASSERT_FALSE(inSight(3));
    View().SearchBox()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), View().SearchBox());
    const auto current = [list] { return list->currentIndex().row(); };

    for (const QChar c : QStringLiteral("777")) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QString(c));
        QApplication::sendEvent(focus, &release);
        QApplication::processEvents();
    }
    EXPECT_EQ(View().SearchBox()->text(), QStringLiteral("777"));
    EXPECT_EQ(QApplication::focusWidget(), View().SearchBox());
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(SelectedRow(0), 0);

    // A click on a button, as the mouse gives it.
    const auto click = [](const char* name, QWidget* in) {
        auto* button = in->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        const QPointF at(button->rect().center());
        QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(button, &release);
        QApplication::processEvents();
    };
    click("btnMatchSearchNext", View().SearchPanel());
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(SelectedRow(0), 3);
    EXPECT_TRUE(inSight(3)) << "scrolled into view";
    EXPECT_EQ(QApplication::focusWidget(), View().SearchBox());
    click("btnMatchSearchPrevious", View().SearchPanel());
    EXPECT_EQ(current(), 0);
    EXPECT_EQ(QApplication::focusWidget(), View().SearchBox());
    // The user types on.
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &backspace);
    EXPECT_EQ(View().SearchBox()->text(), QStringLiteral("77"));
}

TEST_F(MatchesViewTest, CheckInPerPlayerMakesHimGreenInAllHisMatches)
{
    // Name1 plays the first-round match and (as its winner) the semi-final.
    T->FCheckInType = 1;
    Schedule({At(1, 10), At(1, 10)});
    TMatch* semi = RowOfDraw(Draw, 2001);
    TPlayer* name1 = Players[0];
    View().CheckIn(First[0], 1);
    EXPECT_TRUE(name1->FCheckedIn);
    EXPECT_EQ(First[0]->FStatus, 0) << "the match's own bits stay";
    EXPECT_EQ(MatchRules::PlayerStatusColor(*First[0], 1, name1, true, 1), MatchRules::CheckedInColor);
    EXPECT_EQ(MatchRules::PlayerStatusColor(*semi, 1, name1, true, 1), MatchRules::CheckedInColor);
    View().CheckIn(First[0], 1);
    EXPECT_FALSE(name1->FCheckedIn);

    // Per match the bit of the position flips.
    T->FCheckInType = 0;
    View().CheckIn(First[0], 3);
    EXPECT_EQ(First[0]->FStatus, 4);
    EXPECT_FALSE(Players[1]->FCheckedIn);
    View().CheckIn(First[0], 3);
    EXPECT_EQ(First[0]->FStatus, 0);
}

TEST_F(MatchesViewTest, LastMissingTennisPlayerMovesTheMatchBeforeTheIncompleteOnes)
{
    Schedule({At(1, 10), At(1, 10), At(1, 10)});
    ASSERT_EQ(T->ScheduledMatches->IndexOf(First[2]), 2);
    View().CheckIn(First[2], 1);
    EXPECT_EQ(T->ScheduledMatches->IndexOf(First[2]), 2) << "one player still missing";
    View().CheckIn(First[2], 3);
    T->ScheduledMatches->SortTimeMatchOrder();
    EXPECT_EQ(T->ScheduledMatches->IndexOf(First[2]), 0);
    EXPECT_LT(First[2]->FMatchOrder, First[0]->FMatchOrder);
}

TEST_F(MatchesViewTest, PopupCheckInAndHighlightWorkOnTheRowUnderTheMouse)
{
    Schedule({At(1, 10), At(1, 11)});
    QStringList seen;
    Host->OnPopup = [&](QMenu* menu) {
        for (QAction* action : menu->actions())
            seen << action->text();
        auto* checkIn = menu->findChild<QMenu*>(QStringLiteral("dxBarSubMatchCheckIn"));
        ASSERT_NE(checkIn, nullptr);
        ASSERT_EQ(checkIn->actions().size(), 2);
        EXPECT_EQ(checkIn->actions()[1]->text(), Players[3]->FormatName());
        checkIn->actions()[1]->trigger();
        auto* highlight = menu->findChild<QMenu*>(QStringLiteral("dxBarSubMatchHighlight"));
        ASSERT_NE(highlight, nullptr);
        ASSERT_EQ(highlight->actions().size(), 7);
        EXPECT_TRUE(highlight->actions()[0]->isChecked());
        highlight->actions()[5]->trigger();
    };
    const QPoint second(300, List(0)->rowViewportPosition(1) + 5);
    View().PopupMatch(List(0), second);
    EXPECT_EQ(Host->PopupsShown, 1);
    EXPECT_EQ(First[1]->FStatus, 4) << "Name4 checked in for the match of row 1";
    EXPECT_EQ(First[1]->FHighlight, 5);
    EXPECT_EQ(First[0]->FHighlight, 0);
    EXPECT_TRUE(seen.contains(QStringLiteral("Move Up")) || seen.contains(QStringLiteral("MatchMoveUp")) ||
                seen.size() > 8);
    // Taken down again: nothing of this match is left in the menu.
    EXPECT_EQ(View().findChild<QMenu*>(QStringLiteral("PopupMatch")), nullptr);
    QMenu* popup = Host->Popup(QStringLiteral("PopupMatch"));
    EXPECT_EQ(popup, nullptr) << "the standalone host has no match popup; the view's own one is used";

    // Below the last row there is no match and no menu.
    View().PopupMatch(List(0), QPoint(300, List(0)->rowViewportPosition(1) + 60));
    EXPECT_EQ(Host->PopupsShown, 1);
}

TEST_F(MatchesViewTest, ShowMatchSelectsItsRowAndPlanMatchAsksForAnUnplayableMatch)
{
    // The last first-round match has an empty line: not playable.
    RowOfDraw(Draw, 4008)->SetEntry(nullptr);
    Schedule({At(1, 10), 0});
    T->FShowMatchEvent(First[1]);
    EXPECT_EQ(Host->ActiveView(), viMatches);
    EXPECT_EQ(View().TabSetMatches()->currentIndex(), 1);
    EXPECT_EQ(View().SelectedMatch(1), First[1]);

    QList<TMatch*> planned;
    TScopedLauncher<TPlanMatchLauncher> plan(PlanMatchLauncherName(), [&planned](TMatch* m) {
        planned << m;
        return true;
    });
    ScopedPrompter prompter;
    View().PlanMatch(First[0]);
    EXPECT_TRUE(prompter->Messages.isEmpty());
    TMatch* semi = First[3];
    ASSERT_FALSE(semi->IsPlayable());
    prompter->Answers = {mrNo};
    View().PlanMatch(semi);
    prompter->Answers = {mrYes};
    View().PlanMatch(semi);
    EXPECT_EQ(prompter->Messages.size(), 2);
    EXPECT_EQ(prompter->Messages[0], QStringLiteral("Not enough players are available for this match.\r\nDo you want "
                                                    "to schedule this match anyway?"));
    EXPECT_EQ(planned, (QList<TMatch*>{First[0], semi}));
}

TEST_F(MatchesViewTest, TimerRepaintsTheScheduledListAndKeysAreRouted)
{
    Schedule({At(1, 10), At(1, 10)});
    EXPECT_EQ(View().Timer()->interval(), 30000);
    auto* delegate = qobject_cast<TMatchRowDelegate*>(List(0)->itemDelegate());
    List(0)->viewport()->repaint();
    delegate->SquaresPainted = 0;
    View().MatchesTimer();
    QApplication::processEvents();
    EXPECT_GT(delegate->SquaresPainted, 0) << "the tick repaints the rows";

    // The match commands wait for a selected row.
    TCommandAction* moveDown = Host->Actions().Find(QStringLiteral("MatchMoveDown"));
    ASSERT_NE(moveDown, nullptr);
    List(0)->selectionModel()->clearSelection();
    EXPECT_FALSE(moveDown->isEnabled());
    EXPECT_FALSE(Host->Actions().Find(QStringLiteral("MatchSign"))->isEnabled()) << "no launcher";

    // Ctrl+Down moves the selected scheduled match and keeps it selected; the key is consumed.
    Select(0, 0);
    EXPECT_TRUE(moveDown->isEnabled());
    EXPECT_TRUE(View().ListKey(List(0), Qt::Key_Down, Qt::ControlModifier));
    EXPECT_EQ(View().ListModel(0)->MatchAt(1), First[0]);
    EXPECT_EQ(SelectedRow(0), 1);
    EXPECT_FALSE(View().ListKey(List(0), Qt::Key_A, Qt::NoModifier));
}

// A list refilled while another tab is shown keeps its widths until it comes into sight (an open refills
// every list more than once); then its columns fit its rows as a list refilled on screen does.
TEST_F(MatchesViewTest, AListRefilledOutOfSightFitsItsColumnsWhenShown)
{
    constexpr int DrawColumn = 2;
    Event->FName = QStringLiteral("Men's Singles of the Lawn Tennis Club Championships");
    Draw->FName = QStringLiteral("Main Draw of the Championships");
    ASSERT_EQ(View().TabSetMatches()->currentIndex(), 0);
    // The classification refills the lists, the Not Scheduled one behind the Scheduled tab.
    Schedule({At(1, 10)});
    QTableView* waiting = List(1);
    ASSERT_GT(waiting->model()->rowCount(), 0);
    ASSERT_FALSE(waiting->isVisible());
    EXPECT_EQ(waiting->columnWidth(DrawColumn), 100);

    View().TabSetMatches()->setCurrentIndex(1);
    ASSERT_TRUE(waiting->isVisible());
    EXPECT_GT(waiting->columnWidth(DrawColumn), 100);
}
