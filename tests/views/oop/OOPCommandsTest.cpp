// The order-of-play commands: the heading submenu and the cell dialog, the lock's refusals, clearing the day,
// the commands that wait for their dialogs, the information panel, finding a player and the workbook export.
#include "tests/views/oop/OOPViewFixture.h"

#include "platform/rtl/DateTime.h"
#include "platform/sheet/XlsxReader.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Launchers.h"
#include "views/oop/OOPLaunchers.h"
#include "views/players/PlayerLaunchers.h"

#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace {
// Commands are run through the host's action manager, a menu or the view's own methods, and are
// judged by the cell, the match and the change codes that Changes() returns. Most act on the
// selected cell, so the tests place a match, show the day and select its cell before running one.
// Dialogs are lambdas registered for the life of a scoped launcher, which also decides whether
// some commands are enabled. The helper here finds a menu action by its exact caption and returns
// null when there is none, so a caller that triggers the result needs a caption that exists.
QAction* HeadingAction(QMenu& menu, const QString& caption)
{
    for (QAction* action : menu.actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}
} // namespace

TEST_F(OOPViewTest, TheHeadingSubmenuDropsTheTimeAndShowsAmpersands)
{
    QMenu menu;
    View->BuildHeadingMenu(&menu);
    QStringList captions;
    for (QAction* action : menu.actions())
        captions << action->text();
    // The order counts as well as the texts. Qt takes a single ampersand in a menu caption as the
    // mark of a shortcut key, so the doubled one is what displays as "Court & Time TBA".
    EXPECT_EQ(captions, (QStringList{"Starting at", "Followed by", "Not Before", "Not before , Court TBA",
                                     "After Rest, Not Before", "After rest, NB , Court TBA", "After Rest, Time TBA",
                                     "Court and Time TBA", "Time TBA", "After rest, Court && Time TBA"}));
}

TEST_F(OOPViewTest, OnlyHeadingsWithATimeOpenTheCellDialog)
{
    TOrderOfPlayItem* cell = Put(Oop, 2, 1, Semi1);
    ShowDay(Oop);
    // The heading actions are triggered without naming a cell, so the selection is what tells them
    // which one to change.
    ASSERT_TRUE(Grid(Oop)->SelectOOPItem(cell));
    std::vector<std::pair<int, int>> opened;
    TScopedLauncher<TOrderOfPlayItemPropertiesLauncher> dialog(OrderOfPlayItemPropertiesLauncherName(),
                                                               [&](QWidget*, TOrderOfPlay* oop, int col, int row) {
                                                                   EXPECT_EQ(oop, Oop);
                                                                   opened.push_back({col, row});
                                                                   return true;
                                                               });
    QMenu menu;
    View->BuildHeadingMenu(&menu);
    HeadingAction(menu, "Time TBA")->trigger();
    // The stored type is not the menu position: "Not Before" at index 2 stores 2, but "Time TBA"
    // at index 8 stores 9. Reordering the menu must not change these values.
    EXPECT_EQ(cell->FOrderOfPlayType, 9);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Changes(), std::vector<int>{oscCellHeadingChanged});
    HeadingAction(menu, "Not Before")->trigger();
    EXPECT_EQ(cell->FOrderOfPlayType, 2);
    // The dialog is told the cell by its court's column in the day's courts and its line.
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(Oop->FOrderOfPlayItems->ItemByCourtRound(Oop->FCourts->GetCourt(opened[0].first), opened[0].second),
              cell);
}

TEST_F(OOPViewTest, ACellDialogChangingTimeAndHeadingReportsOnlyTheTime)
{
    TOrderOfPlayItem* cell = Put(Oop, 2, 1, Semi1);
    struct Case {
        bool time;
        bool heading;
        std::vector<int> expected;
    };
    // When both change, the time wins and the heading isn't reported separately. A dialog that is
    // accepted without a change reports nothing.
    const Case cases[] = {
        {true, true, {oscCellTimeChanged}},
        {false, true, {oscCellHeadingChanged}},
        {false, false, {}},
    };
    std::vector<TMatch*> tv;
    Hooks.TVMatchChanged = [&tv](TMatch* match) { tv.push_back(match); };
    for (const Case& c : cases) {
        // Registered anew in each round, so the lambda works with that round's case and is gone
        // before the next one starts.
        TScopedLauncher<TOrderOfPlayItemPropertiesLauncher> dialog(
            OrderOfPlayItemPropertiesLauncherName(), [&](QWidget*, TOrderOfPlay*, int, int) {
                // Times are fractions of a day, so 1.0 / 24 moves the cell by one hour.
                if (c.time)
                    cell->FTime += 1.0 / 24;
                // Turns 2 into 4 and anything else into 2, so the heading really differs after
                // each call, whatever the previous round left behind.
                if (c.heading)
                    cell->FOrderOfPlayType = cell->FOrderOfPlayType == 2 ? 4 : 2;
                return true;
            });
        // Without this, the codes of earlier rounds would still be in the list compared below.
        Reported.clear();
        View->DoOOPCellProperties(cell);
        EXPECT_EQ(Changes(), c.expected) << c.time << c.heading;
    }
    // One call per accepted dialog, including the round that changed nothing, unlike the change
    // codes.
    EXPECT_EQ(tv.size(), 3u);
    // Through the tournament's event too (Ctrl+Enter in the grid), once a window made the views' handlers.
}

TEST_F(OOPViewTest, TheLockRefusesClearingButNotTheOtherCommands)
{
    TOrderOfPlayItem* cell = Put(Oop, 2, 1, Semi1);
    ShowDay(Oop);
    ASSERT_TRUE(Grid(Oop)->SelectOOPItem(cell));
    Oop->FLocked = true;
    TActionManager& actions = Host->Actions();
    for (const char* name : {"OOPClear", "OOPClearMatch", "oopClearRow", "oopFillRow"}) {
        // A fresh prompter per command, so that exactly one message can be demanded of each.
        ScopedPrompter prompter;
        // A refused command still counts as run and returns true. The refusal shows only in the
        // message and in the untouched match.
        ASSERT_TRUE(actions.Find(QLatin1String(name))->Run()) << name;
        ASSERT_EQ(prompter->Messages.size(), 1) << name;
        EXPECT_TRUE(prompter->Messages[0].startsWith("You cannot move matches as this order of play is locked."));
        EXPECT_EQ(cell->FMatch, Semi1) << name;
    }
    // The lock itself still switches.
    actions.Find("OOPLock")->Run();
    // The command toggles, so true becomes false. If the lock refused this command too, it
    // couldn't be used to unlock the day again.
    EXPECT_FALSE(Oop->FLocked);
}

TEST_F(OOPViewTest, ClearingTheDayAsksEmptiesEveryCellAndBalancesTheTransaction)
{
    Put(Oop, 1, 1, Semi1);
    Put(Oop, 2, 2, Semi2);
    // Semi2 is now on both days. Clearing the first must take its count from 2 to 1 and leave this
    // cell alone.
    TOrderOfPlayItem* other = Put(Oop2, 1, 1, Semi2);
    ShowDay(Oop);
    {
        // The inner block ends this prompter's life before the one that agrees is made.
        ScopedPrompter no;
        no->Answers = {mrNo};
        View->ClearOrderOfPlay();
        EXPECT_EQ(no->Messages, QStringList{"Are you sure you want to clear the order of play?"});
        EXPECT_EQ(Semi1->FOrderOfPlayItems->Count(), 1);
    }
    ScopedPrompter yes;
    View->ClearOrderOfPlay();
    EXPECT_EQ(Semi1->FOrderOfPlayItems->Count(), 0);
    EXPECT_EQ(Semi2->FOrderOfPlayItems->Count(), 1);
    EXPECT_EQ(other->FMatch, Semi2);
    // Clearing must leave neither the tournament's transaction nor the classify batch open, or
    // later changes would still be held inside them.
    EXPECT_FALSE(T->Transaction()->InTransaction());
    EXPECT_FALSE(T->ClassifyBatch->InTransaction());
}

TEST_F(OOPViewTest, CommandsOfDialogsOfOtherPartsWaitForTheirLaunchers)
{
    TActionManager& actions = Host->Actions();
    // Looked up by object name, so renaming the button stops the test here.
    auto* fill = View->pnlOOPMatchList()->findChild<QPushButton*>("btnFillOOP");
    ASSERT_NE(fill, nullptr);
    View->UpdateActions();
    EXPECT_FALSE(actions.Find("OOPProperties")->isEnabled());
    EXPECT_FALSE(fill->isEnabled());
    // A command without a dialog of its own is enabled all along, so the two disabled ones above
    // are down to their launchers.
    EXPECT_TRUE(actions.Find("OOPClear")->isEnabled());

    int properties = 0;
    int fills = 0;
    TScopedLauncher<TOrderOfPlayPropertiesLauncher> dialog(OrderOfPlayPropertiesLauncherName(),
                                                           [&](QWidget*, TOrderOfPlay* oop) {
                                                               EXPECT_EQ(oop, View->ActiveOrderOfPlay());
                                                               ++properties;
                                                               return true;
                                                           });
    TScopedLauncher<TFillOrderOfPlayLauncher> filler(FillOrderOfPlayLauncherName(), [&](QWidget*, TOrderOfPlay*) {
        ++fills;
        return true;
    });
    // The enabled state is refreshed here and not by registering a launcher. Without this call the
    // button would stay disabled, and Qt ignores click() on a disabled button, leaving fills at 0.
    View->UpdateActions();
    EXPECT_TRUE(actions.Find("OOPProperties")->Execute());
    fill->click();
    EXPECT_EQ(properties, 1);
    EXPECT_EQ(fills, 1);
}

TEST_F(OOPViewTest, TheInformationPanelShowsNamesAsText)
{
    P1->FName = "<b>A & B</b>";
    // Without a first name, the text searched for isn't mixed with another name part.
    P1->FFirstName.clear();
    TOrderOfPlayItem* cell = Put(Oop, 1, 1, Semi1);
    View->ShowOOPMatchInfo(cell);
    const QString html = View->MatchInfoHTML(cell);
    // Names have to be escaped when the HTML is built. The source then holds entities, and the
    // rendered plain text shows the original characters again, tags included.
    EXPECT_FALSE(html.contains("<b>A & B</b>"));
    EXPECT_TRUE(html.contains("&lt;b&gt;A &amp; B&lt;/b&gt;"));
    EXPECT_TRUE(View->htmlOOPMatchInfo()->toPlainText().contains("<b>A & B</b>"));
    // Semi1 is still to play on this day: its line and court are listed.
    EXPECT_TRUE(html.contains("<td class=\"nr\">#1</td><td class=\"court\">Court 1</td>"));

    // A null cell is allowed and empties the panel.
    View->ShowOOPMatchInfo(nullptr);
    EXPECT_TRUE(View->htmlOOPMatchInfo()->toPlainText().isEmpty());
}

TEST_F(OOPViewTest, FindingAPlayerShowsTheFirstCellOfTheChosenMatch)
{
    {
        ScopedPrompter prompter;
        View->FindPlayerInOOP(P1);
        // With the match in no cell there is nothing to choose from, so the player gets this
        // message and no chooser is needed.
        EXPECT_EQ(prompter->Messages, QStringList{"This player is not found in any order of play."});
    }
    TOrderOfPlayItem* first = Put(Oop, 2, 1, Semi1);
    TOrderOfPlayItem* second = Put(Oop2, 1, 3, Semi1);
    // Starts on the second day, so ending on tab 0 proves that the command changed the tab.
    View->pgOOP()->setCurrentIndex(1);
    std::vector<TOrderOfPlayItem*> offered;
    // Each offered row is a tuple with the draw's name at position 0 and the cell at position 2.
    // The chosen cell goes back through the reference parameter.
    TScopedLauncher<TSelectOrderOfPlayItemLauncher> chooser(
        SelectOrderOfPlayItemLauncherName(), [&](QWidget*, const TFindOOPRowList& rows, TOrderOfPlayItem*& chosen) {
            for (const auto& row : rows)
                offered.push_back(std::get<2>(row));
            EXPECT_EQ(std::get<0>(rows.front()), Semi1->FDraw->DrawName());
            // Picks the cell on the second day on purpose. The view takes only the match from it
            // and goes to that match's first cell, so the checks below expect tab 0 and the cell
            // on the first day.
            chosen = offered.back();
            return true;
        });
    View->FindPlayerInOOP(P1);
    EXPECT_EQ(offered, (std::vector<TOrderOfPlayItem*>{first, second}));
    EXPECT_EQ(View->pgOOP()->currentIndex(), 0);
    EXPECT_EQ(Grid(Oop)->SelectedOOPItem(), first);
}

TEST_F(OOPViewTest, TheExportWritesASheetPerDayNamedByItsDate)
{
    TTournamentDay* day3 = T->TournamentDays->Add();
    // Dates count in whole days, so this is the day after Day2 and gives the third sheet its name.
    day3->FDate = Day2->FDate + 1;
    View->BuildOrderOfPlayTabs();
    Put(Oop, 1, 1, Semi1);
    // Without tournament information the export must still work. The line under the date then
    // stops at its separator, which the endsWith check below relies on.
    T->TournamentInformation = nullptr;
    // Sheet names contain day and month names, so the format is fixed to keep the result
    // independent of the machine's locale.
    ScopedFormatSettings english(TFormatSettings::Invariant());
    QTemporaryDir dir;
    const QString file = dir.filePath("oop.xlsx");
    ASSERT_TRUE(View->ExportToExcel(file));
    const TWorkbook book = ReadXlsxWorkbook(file);
    EXPECT_EQ(book.SheetNames(), (QStringList{"Friday 01 May 2026", "Saturday 02 May 2026", "Sunday 03 May 2026"}));
    const TSheet& sheet = book.Sheet(0);
    EXPECT_EQ(sheet.Text(1, 0), "Friday 01 May 2026");
    EXPECT_TRUE(sheet.Text(2, 0).endsWith(" - "));
    // The day's grid from row 3 on: somewhere the match's players.
    bool found = false;
    // Searches rows 3 to 59 and columns 0 to 7, so the test doesn't depend on the exact layout.
    // Both loops test found, because another pass of the inner one would overwrite a hit with
    // false.
    for (int r = 3; r < 60 && !found; ++r)
        for (int c = 0; c < 8 && !found; ++c)
            found = sheet.Text(r, c).contains("Ames");
    EXPECT_TRUE(found);
    EXPECT_FALSE(Oop->FIsPrinting);
}

TEST_F(OOPViewTest, LivescoreAndVideostreamingFlipTheCellsMatch)
{
    TOrderOfPlayItem* cell = Put(Oop, 2, 1, Semi1);
    ShowDay(Oop);
    ASSERT_TRUE(Grid(Oop)->SelectOOPItem(cell));
    View->UpdateActions();
    // Taken as a baseline, since preparing the cell may already have saved matches.
    const int saves = MatchSaves;
    ASSERT_TRUE(Host->Actions().Find("OOPMatchLivescore")->Execute());
    EXPECT_GT(Semi1->FLivescore, 0);
    ASSERT_TRUE(Host->Actions().Find("OOPMatchVideoStreaming")->Execute());
    EXPECT_GT(Semi1->FVideoStreaming, 0);
    Host->Actions().Find("OOPMatchLivescore")->Execute();
    EXPECT_EQ(Semi1->FLivescore, 0);
    // Switching livescore on, video streaming on and livescore off again saves the match once
    // each, so 3 more than the baseline.
    EXPECT_EQ(MatchSaves, saves + 3);
}
