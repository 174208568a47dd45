// The roster view: stage tabs and lists of the chosen event, the start tab, the columns and headers, the
// header clicks with the caption, the remembered sort column, refills keeping the selection, keys, entry
// properties, the draws list, and closing.
#include "tests/support/KeyPress.h"
#include "tests/views/roster/RosterFixture.h"

#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "views/roster/RosterEntryCommands.h"
#include "views/roster/RosterLaunchers.h"
#include "model/core/ModelRoutines.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedWidget>
#include <algorithm>
#include <optional>

namespace {

// Builds a small tournament in the model, shows it in the roster view and reads the result back
// from the widgets, the header caption and the model. The usual order is the edition, then events
// with stages and entries, then ShowRosterOf; entries added later reach the lists through
// RefreshStageEntryLists. Tabs, pages and lists run in parallel in the order the stages were
// given, so one index serves all three. Columns are looked up by ID through ColumnOf, which gives
// -1 where a list lacks the column, because the set of columns varies.
TEST_F(RosterViewTest, StageTabsCountTheirEntriesAndDriveTheirLists)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Singles", {stQualifying, stMainDraw, stAlternates, stExclude});
    for (int i = 0; i < 3; ++i)
        Enter(event, StageOf(event, stMainDraw), QStringLiteral("Main %1").arg(i));
    // The qualifier is entered last although its stage stands first, so the counts 1, 3, 0, 0
    // follow the stage order and not the order of entry.
    Enter(event, StageOf(event, stQualifying), "Qualifier");
    ShowRosterOf(event);
    EXPECT_EQ(TabTexts(), QStringList({"Qualifying - 1", "Main Draw - 3", "Alternates - 0", "Exclude - 0"}));
    ASSERT_EQ(Roster().EntryListviews().size(), 4);
    EXPECT_EQ(Roster().pgEntries()->count(), 4);
    EXPECT_EQ(Roster().EntryListviews()[1]->topLevelItemCount(), 3);
    EXPECT_EQ(Roster().EntryListviews()[2]->topLevelItemCount(), 0);
    // A row shows its number and its player.
    const TOrvaneListview* mainList = Roster().EntryListviews()[1];
    // Item index 2 shows "3": rows count from zero in the widget and from one in column 1.
    EXPECT_EQ(mainList->topLevelItem(2)->text(ColumnOf(mainList, 1)), "3");
    EXPECT_TRUE(mainList->topLevelItem(0)->text(ColumnOf(mainList, 4)).contains("Main 0"));
    // A new event opens on its Main Draw stage; choosing a tab shows its list and is remembered.
    EXPECT_EQ(Roster().TabSetEntries()->currentIndex(), 1);
    EXPECT_EQ(Roster().GetActiveEntryListview(), Roster().EntryListviews()[1]);
    EXPECT_EQ(Roster().GetSelectedStage(), StageOf(event, stMainDraw));
    Roster().TabSetEntries()->setCurrentIndex(0);
    EXPECT_EQ(Roster().GetActiveEntryListview(), Roster().EntryListviews()[0]);
    // The tab change writes its index back to the event, which is what a later display starts
    // from.
    EXPECT_EQ(event->LastVisibleRoster, 0);
    // Only the start is compared, because this edition may add the sort column's name after the
    // stage.
    EXPECT_TRUE(Host->HeaderCaption.startsWith("     Roster - Qualifying")) << Host->HeaderCaption.toStdString();
    EXPECT_FALSE(Host->HeaderCaption.contains("Qualifying-")) << Host->HeaderCaption.toStdString();
    // A stage entry more shows in the tab text after a refill.
    Enter(event, StageOf(event, stQualifying), "Second");
    Roster().RefreshStageEntryLists();
    EXPECT_EQ(TabTexts()[0], "Qualifying - 2");
    EXPECT_EQ(Roster().EntryListviews()[0]->topLevelItemCount(), 2);
}

// The index in LastVisibleRoster is tried first, then the Main Draw's tab, then tab 0. With three
// tabs 2 stands, while 7 falls back to 1, the Main Draw; in an event of two tabs without a Main
// Draw, 5 ends at 0.
TEST_F(RosterViewTest, StartTabIsTheRememberedOneInRangeElseTheMainDrawElseTheFirst)
{
    TEvent* withMain = AddEventWithStages("Men's Singles", {stQualifying, stMainDraw, stAlternates});
    TEvent* withoutMain = AddEventWithStages("Women's Singles", {stQualifying, stAlternates});
    withMain->LastVisibleRoster = 2;
    ShowRosterOf(withMain);
    EXPECT_EQ(Roster().TabSetEntries()->currentIndex(), 2);
    // A stage was deleted: the remembered tab lies past the tabs.
    withMain->LastVisibleRoster = 7;
    Roster().ShowEntries();
    EXPECT_EQ(Roster().TabSetEntries()->currentIndex(), 1);
    // The tab bar and the page stack keep separate indexes, so both are checked to have moved to
    // the same stage.
    EXPECT_EQ(Roster().pgEntries()->currentIndex(), 1);
    // The fallback is stored as well, so the stale 7 does not stay in the event.
    EXPECT_EQ(withMain->LastVisibleRoster, 1);
    withoutMain->LastVisibleRoster = 5;
    // Choosing the event in the trees is enough to show its roster, so the remembered index has to
    // be set before this call.
    Views->SelectEventInTrees(withoutMain);
    EXPECT_EQ(Roster().TabSetEntries()->currentIndex(), 0);
    EXPECT_EQ(TabTexts(), QStringList({"Qualifying - 0", "Alternates - 0"}));
}

// The two events differ in gender and in game type. Between them the heading of column 33 changes
// from "SR" to "PR" and the row height from 16 to 33, so neither may be carried over from the
// event shown before.
TEST_F(RosterViewTest, ListsTakeTheirEditionsColumnsHeadersAndRowHeights)
{
    UseEdition(1);
    TEvent* women = AddEventWithStages("Women's Singles", {stMainDraw}, gtSingles, gdWomen);
    TEvent* men = AddEventWithStages("Men's Doubles", {stMainDraw}, gtDoubles, gdMen);
    ShowRosterOf(women);
    TOrvaneListview* list = Roster().EntryListviews().value(0);
    ASSERT_NE(list, nullptr);
    // The lookups by position below need a real column, so an absent one (-1) ends the test here.
    ASSERT_GE(ColumnOf(list, 33), 0);
    EXPECT_EQ(list->headerItem()->text(ColumnOf(list, 33)), "SR");
    EXPECT_EQ(list->headerItem()->text(ColumnOf(list, 4)), T->EntryColumns->ItemByID(4)->FCaption);
    EXPECT_TRUE(list->HeaderMultiLine());
    EXPECT_TRUE(list->HeaderOwnerDraw());
    EXPECT_EQ(list->HeaderHeight(), 35);
    EXPECT_EQ(list->HeaderFont().pointSize(), 7);
    // The picture columns keep their design width, widened to their heading so that it shows whole.
    EXPECT_EQ(list->header()->sectionSize(ColumnOf(list, 1)),
              std::max(20, list->HeaderCaptionWidth(ColumnOf(list, 1))));
    // The same rule with a design width of 17: a heading 25 wide would give 25, one 12 wide would
    // leave 17.
    EXPECT_EQ(list->header()->sectionSize(ColumnOf(list, 57)),
              std::max(17, list->HeaderCaptionWidth(ColumnOf(list, 57))));
    EXPECT_EQ(Roster().EntryRowHeight(), 16);
    Enter(women, StageOf(women, stMainDraw), "Single");
    // The entry was made after the roster was shown, so row 0 exists for measuring only after this
    // refill.
    Roster().RefreshStageEntryLists();
    EXPECT_EQ(list->sizeHintForRow(0), 16);

    // The next event shows the catalogue's caption again, and a doubles event's rows are taller.
    TEntry* pair = Enter(men, StageOf(men, stMainDraw), "Pair");
    // The partner is set before the event is chosen, since that choice fills the row checked
    // below.
    pair->SetPlayer2(AddPlayer("Partner", "Second"));
    Views->SelectEventInTrees(men);
    // Another event gets lists of its own, so the pointer from the women's event is fetched anew.
    list = Roster().EntryListviews().value(0);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->headerItem()->text(ColumnOf(list, 33)), "PR");
    EXPECT_EQ(Roster().EntryRowHeight(), 33);
    EXPECT_EQ(list->sizeHintForRow(0), 33);
    // Both players of the pair, one a line.
    const QStringList names = list->topLevelItem(0)->text(ColumnOf(list, 4)).split('\n');
    ASSERT_EQ(names.size(), 2);
    EXPECT_TRUE(names[0].contains("Pair"));
    EXPECT_TRUE(names[1].contains("Partner"));
}

// A column that can be resized must be at least as wide as its heading, even where the catalogue's
// width is smaller.
TEST_F(RosterViewTest, NoHeadingIsCutWhereItsColumnCanGrow)
{
    for (int edition : {0, 6}) {
        UseEdition(edition);
        // Both passes share one tournament, so the edition in the name tells their events apart.
        TEvent* event = AddEventWithStages(QStringLiteral("Event %1").arg(edition), {stMainDraw});
        ShowRosterOf(event);
        TOrvaneListview* list = Roster().EntryListviews().value(0);
        ASSERT_NE(list, nullptr);
        int grown = 0;
        for (int c = 0; c < list->columnCount(); ++c) {
            // A fixed column cannot widen, so it may be narrower than its heading.
            if (list->header()->sectionResizeMode(c) == QHeaderView::Fixed)
                continue;
            EXPECT_GE(list->header()->sectionSize(c), list->HeaderCaptionWidth(c))
                << edition << " " << list->headerItem()->text(c).toStdString();
            // Adds 1 for a column wider than its catalogue width. ColumnID turns the position back
            // into the ID that the catalogue is searched by.
            grown += list->header()->sectionSize(c) > T->EntryColumns->ItemByID(TRosterView::ColumnID(list, c))->FWidth;
        }
        if (edition == 6) // the design's widths cut some of the federation's headings ("Ag…")
            EXPECT_GT(grown, 0);
    }
}

TEST_F(RosterViewTest, GeneralEditionListsHaveAPlainHeaderAndNoSortedOnCaption)
{
    UseEdition(0);
    TEvent* event = AddEventWithStages("Open Singles", {stMainDraw, stLuckyLosers});
    Enter(event, StageOf(event, stMainDraw), "Adams");
    ShowRosterOf(event);
    TOrvaneListview* main = Roster().EntryListviews().value(0);
    TOrvaneListview* ll = Roster().EntryListviews().value(1);
    ASSERT_TRUE(main && ll);
    EXPECT_FALSE(main->HeaderMultiLine());
    EXPECT_FALSE(main->HeaderOwnerDraw());
    EXPECT_EQ(main->HeaderHeight(), 13);
    EXPECT_GE(ColumnOf(main, 202), 0);
    // Lists of one event can differ in their columns: the Main Draw's has column 202, the Lucky
    // Losers' has not. A position taken from one list therefore need not fit the other.
    EXPECT_EQ(ColumnOf(ll, 202), -1);
    EXPECT_EQ(main->header()->sectionSize(ColumnOf(main, 98)),
              std::max(20, main->HeaderCaptionWidth(ColumnOf(main, 98))));
    // In edition 6 the same click adds "Sorted on Name" to the caption; here the stage stands
    // alone.
    ClickHeader(main, ColumnOf(main, 4));
    EXPECT_EQ(Host->HeaderCaption, "     Roster - Main Draw");
}

TEST_F(RosterViewTest, HeaderClickSortsReversesAndWritesTheCaption)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw, stQualifying});
    TStage* main = StageOf(event, stMainDraw);
    // The number is the seed: Baker is 1, Cole 2, and Adams and Dunn have none. The entries go in
    // out of order, so neither sort can pass by leaving the rows alone.
    Enter(event, main, "Cole", 2);
    Enter(event, main, "Adams");
    Enter(event, main, "Baker", 1);
    Enter(event, main, "Dunn");
    ShowRosterOf(event);
    TOrvaneListview* list = Roster().GetActiveEntryListview();
    ASSERT_NE(list, nullptr);

    const int seed = ColumnOf(list, 202);
    ClickHeader(list, seed);
    // Seeds come first in rising order, then the unseeded by name: Baker (1), Cole (2), Adams,
    // Dunn.
    EXPECT_EQ(Names(list), QStringList({"Baker", "Cole", "Adams", "Dunn"}));
    EXPECT_EQ(Host->HeaderCaption, "     Roster - Main Draw - Sorted on Seed Ranking");
    // The view remembers a position in the list, not a column ID.
    EXPECT_EQ(Roster().EntrySortColumn(), seed);
    // The second click reverses every key, the names that break the tie of the unseeded too.
    ClickHeader(list, seed);
    EXPECT_EQ(Names(list), QStringList({"Dunn", "Adams", "Cole", "Baker"}));

    const int name = ColumnOf(list, 4);
    // The previous sort was descending, yet the first click on a different column starts
    // ascending.
    ClickHeader(list, name);
    EXPECT_EQ(Names(list), QStringList({"Adams", "Baker", "Cole", "Dunn"}));
    EXPECT_EQ(Host->HeaderCaption, "     Roster - Main Draw - Sorted on Name");
    ClickHeader(list, name);
    EXPECT_EQ(Names(list), QStringList({"Dunn", "Cole", "Baker", "Adams"}));

    // A column without a sort name leaves the caption at the stage.
    std::optional<int> unnamed;
    // Finds the first column that is in the catalogue but has no sort name in edition 6. The
    // optional keeps "none found" apart from position 0.
    for (int c = 0; c < list->columnCount() && !unnamed; ++c)
        if (const TReportColumn* column = T->EntryColumns->ItemByID(TRosterView::ColumnID(list, c));
            column && TRosterView::SortName(6, column->FColumnID).isEmpty())
            unnamed = c;
    ASSERT_TRUE(unnamed);
    ClickHeader(list, *unnamed);
    EXPECT_EQ(Host->HeaderCaption, "     Roster - Main Draw");
    // The click on the unnamed column moved the remembered sort, so the name column is clicked
    // again for the checks below.
    ClickHeader(list, name);

    // The clicked column is where every list built later starts, ascending again.
    Roster().ShowEntries();
    // ShowEntries builds the lists anew, so the earlier pointer must not be used any more.
    list = Roster().GetActiveEntryListview();
    EXPECT_EQ(list->SortColumn(), name);
    EXPECT_TRUE(list->SortAscending());
    EXPECT_EQ(Names(list), QStringList({"Adams", "Baker", "Cole", "Dunn"}));
}

TEST_F(RosterViewTest, RememberedSortColumnBeyondAListsColumnsBecomesItsLastColumn)
{
    UseEdition(0);
    TEvent* event = AddEventWithStages("Open Singles", {stMainDraw, stAlternates});
    TStage* alternates = StageOf(event, stAlternates);
    TEntry* late = Enter(event, alternates, "Adams");
    TEntry* early = Enter(event, alternates, "Baker");
    // The dates run against the names: by name Adams comes first, by date Baker (45000 before
    // 46000). The order at the end thus shows which column was sorted.
    late->FPlayer1->FEntryDate = 46000;
    early->FPlayer1->FEntryDate = 45000;
    // The position is set before the roster is shown, because the lists take it when they are
    // built.
    Roster().SetEntrySortColumn(40);
    ShowRosterOf(event);
    // The limit is each list's own last column, so 40 becomes columnCount() - 1 of that list.
    for (TOrvaneListview* list : Roster().EntryListviews())
        EXPECT_EQ(list->SortColumn(), list->columnCount() - 1);
    TOrvaneListview* list = Roster().EntryListviews().value(1);
    ASSERT_NE(list, nullptr);
    // The last column of the general set is the entry date.
    EXPECT_EQ(TRosterView::ColumnID(list, list->SortColumn()), 20);
    EXPECT_EQ(Names(list), QStringList({"Baker", "Adams"}));
}

// Each stage holds its own SelectedEntry. It follows the selection in the stage's list and is what
// a refilled or rebuilt list searches for, so a selection survives although the row items are
// replaced.
TEST_F(RosterViewTest, RefillSelectsEachStagesRememberedEntryAgain)
{
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw, stQualifying});
    TStage* main = StageOf(event, stMainDraw);
    Enter(event, main, "Adams");
    TEntry* baker = Enter(event, main, "Baker");
    TEntry* gone = Enter(event, StageOf(event, stQualifying), "Cole");
    ShowRosterOf(event);
    TOrvaneListview* list = Roster().GetActiveEntryListview();
    ASSERT_NE(list, nullptr);
    // The row is found by name, since the sort decides where Baker stands.
    QTreeWidgetItem* row = list->topLevelItem(Names(list).indexOf("Baker"));
    list->setCurrentItem(row);
    EXPECT_EQ(main->SelectedEntry, baker);
    // Qt keeps the current item when the selection is cleared, so the null below shows that
    // SelectedEntry follows the selection and not the current row.
    list->clearSelection();
    EXPECT_EQ(main->SelectedEntry, nullptr);
    // Selecting the row again gives the refill an entry to restore.
    list->setCurrentItem(row);

    Roster().RefreshStageEntryLists();
    EXPECT_EQ(main->SelectedEntry, baker);
    // The current item is read afresh and compared by its entry, because the earlier row pointer
    // need not outlive the refill.
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(TRosterView::ItemEntry(list->currentItem()), baker);
    EXPECT_TRUE(list->currentItem()->isSelected());
    // Another event and back: the rebuilt list selects it again.
    TEvent* other = AddEventWithStages("Women's Singles", {stMainDraw});
    // The event was added after the trees were filled, so they are filled again before it is
    // chosen.
    Views->ShowEvents();
    Views->SelectEventInTrees(other);
    Views->SelectEventInTrees(event);
    list = Roster().EntryListviews().value(0);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->currentItem(), nullptr);
    EXPECT_EQ(TRosterView::ItemEntry(list->currentItem()), baker);
    // An entry that left its stage is simply not found.
    StageOf(event, stQualifying)->SelectedEntry = gone;
    // Cole moves to the Main Draw while Qualifying still remembers it, so the refill searches for
    // an entry its list no longer holds. The selection must then stay empty rather than fall on
    // another row.
    gone->FStageEntries->GetStageEntry(0)->SetStage(main);
    Roster().RefreshStageEntryLists();
    EXPECT_TRUE(Roster().EntryListviews()[1]->selectedItems().isEmpty());
}

TEST_F(RosterViewTest, KeysRunTheEntryCommandsAndReturnWithoutASelectionAsksForOne)
{
    // Takes the place of the message boxes and records their text and type, so nothing waits for
    // an answer.
    ScopedPrompter prompter;
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw});
    TEntry* adams = Enter(event, StageOf(event, stMainDraw), "Adams");
    Enter(event, StageOf(event, stMainDraw), "Baker");
    QList<TEntry*> opened;
    T->FOnEntryProperties = [&opened](TEntry* entry) { opened << entry; };
    int deletes = 0;
    // The key's command is counted in place of the roster's own delete.
    Host->Actions().Detach("EntryDeleteEntry");
    ASSERT_TRUE(Host->Actions().Attach("EntryDeleteEntry", [&deletes] { ++deletes; }));
    // Return runs Properties, which the edition's entry dialog makes available.
    TScopedLauncher<TEntryPropertiesLauncher> entryDialog(EntryPropertiesLauncherName(Edition()),
                                                          [](QWidget*, TEntry*, QTreeWidget*) { return true; });
    ShowRosterOf(event);
    // Availability is worked out again after the dialog's launcher is registered; Return would
    // otherwise meet a state from before it.
    Views->RosterEntryCommands().UpdateEntryActions();
    TOrvaneListview* list = Roster().GetActiveEntryListview();
    ASSERT_NE(list, nullptr);

    // Nothing is selected yet, so Return must lead to the message and must not open an entry.
    PressKey(list, Qt::Key_Return);
    EXPECT_EQ(prompter->Messages, QStringList({"Please select an entry"}));
    EXPECT_EQ(prompter->Types, std::vector<TMsgDlgType>({TMsgDlgType::mtInformation}));
    EXPECT_TRUE(opened.isEmpty());

    list->setCurrentItem(list->topLevelItem(Names(list).indexOf("Adams")));
    PressKey(list, Qt::Key_Return);
    EXPECT_EQ(opened, QList<TEntry*>({adams}));
    // The count is still the one from the first Return: with a selection no question is asked.
    EXPECT_EQ(prompter->Messages.size(), 1);
    PressKey(list, Qt::Key_Delete);
    EXPECT_EQ(deletes, 1);
    PressKey(list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(list->selectedItems().size(), 2);
}

TEST_F(RosterViewTest, DrawsListShowsTheEventsDrawsAndReachesTheDrawCommands)
{
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw, stQualifying});
    // The draw's name differs from its stage's name, "Main Draw", so columns 0 and 4 cannot be
    // confused.
    TDraw* main = AddDraw(event, "Main");
    main->SetStage(StageOf(event, stMainDraw));
    // The two sizes differ so that their columns can be told apart: 4 is read in column 5, 2 in
    // column 7 as "Top 2".
    main->FPlayOffSize = 4;
    main->FConsolationPlayOffSize = 2;
    main->SetPosition(1);
    ShowRosterOf(event);
    TOrvaneListview* draws = Roster().lvRosterDraw();
    ASSERT_EQ(draws->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = draws->topLevelItem(0);
    EXPECT_EQ(row->text(0), "Main");
    EXPECT_EQ(row->text(1), "Main");
    EXPECT_EQ(row->text(2), DrawTypeName(main->FDrawType));
    EXPECT_EQ(row->text(3), main->DrawSizeString());
    EXPECT_EQ(row->text(4), "Main Draw");
    EXPECT_EQ(row->text(5), PlayOffPlacesText(4));
    EXPECT_EQ(row->text(7), "Top 2");
    EXPECT_EQ(row->text(8), "1");
    EXPECT_EQ(draws->headerItem()->text(9), "Scoring Format");

    QStringList ran;
    // The keys reach whatever handler the commands have; a recording one stands in for the draw commands'.
    for (const char* name : {"DrawProperties", "DrawDelete"}) {
        Host->Actions().Detach(name);
        // The name is captured by value, as the loop variable is gone by the time a key runs the
        // handler; the list outlives the handlers' use and is captured by reference.
        ASSERT_TRUE(Host->Actions().Attach(name, [&ran, name] { ran << name; }));
    }
    PressKey(draws, Qt::Key_Return);
    PressKey(draws, Qt::Key_Delete);
    // A double click runs the same command as Return, hence the second "DrawProperties" at the end
    // of the list.
    emit draws->itemDoubleClicked(draws->topLevelItem(0), 1);
    EXPECT_EQ(ran, QStringList({"DrawProperties", "DrawDelete", "DrawProperties"}));
    QMenu* shown = nullptr;
    // The host hands the menu to this hook, so the test can identify it by its object name.
    Host->OnPopup = [&shown](QMenu* menu) { shown = menu; };
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // The event goes to the viewport because a Qt item view receives its mouse input there, not on
    // the frame around it.
    QApplication::sendEvent(draws->viewport(), &right);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), "PopupSchemas");
}

TEST_F(RosterViewTest, ClosingEmptiesTheViewAndTheFederationEditionsStartOnColumnSeven)
{
    UseEdition(6);
    TEvent* event = AddEventWithStages("Men's Singles", {stMainDraw});
    // Gives the draws list a row, so that its count of 0 after closing means something.
    AddDraw(event, "Main");
    ShowRosterOf(event);
    ASSERT_EQ(Roster().EntryListviews().size(), 1);
    Views->TournamentClosing();
    EXPECT_TRUE(Roster().EntryListviews().isEmpty());
    EXPECT_EQ(Roster().TabSetEntries()->count(), 0);
    EXPECT_EQ(Roster().pgEntries()->count(), 0);
    EXPECT_EQ(Roster().lvRosterDraw()->topLevelItemCount(), 0);
    // In this edition closing resets the sort position to a fixed start, while edition 0 keeps the
    // position in use.
    EXPECT_EQ(Roster().EntrySortColumn(), TRosterView::ClosedSortColumn);
    // With no tabs left there is no active list, so callers must expect null after closing.
    EXPECT_EQ(Roster().GetActiveEntryListview(), nullptr);
}

// No roster is shown here: the sort position belongs to the view itself, so it can be set, and
// must last, without any lists.
TEST_F(RosterViewTest, GeneralEditionKeepsTheSortColumnWhenClosing)
{
    UseEdition(0);
    Roster().SetEntrySortColumn(3);
    Views->TournamentClosing();
    EXPECT_EQ(Roster().EntrySortColumn(), 3);
}

// SortName depends only on the edition and the column ID, so no roster is needed. One ID can read
// differently by edition: 202 is "Seed Ranking" in 6 but "Seed Ranking Points" in 8, and 29 is
// "Order" in 5 but "QVF Order" in 2.
TEST_F(RosterViewTest, CaptionNamesTheSortColumnOfTheEdition)
{
    EXPECT_EQ(TRosterView::SortName(6, 202), "Seed Ranking");
    EXPECT_EQ(TRosterView::SortName(8, 202), "Seed Ranking Points");
    EXPECT_EQ(TRosterView::SortName(8, 22), "Accept. Method and Ranking Points");
    EXPECT_EQ(TRosterView::SortName(1, 71), "Accept. Method and Ranking");
    EXPECT_EQ(TRosterView::SortName(5, 29), "Order");
    EXPECT_EQ(TRosterView::SortName(2, 29), "QVF Order");
    EXPECT_EQ(TRosterView::SortName(7, 89), "Quad");
    EXPECT_EQ(TRosterView::SortName(1, 201), "Chip Number");
    EXPECT_EQ(TRosterView::SortName(6, 208), "Draw Status");
    EXPECT_EQ(TRosterView::SortName(6, 206), "Lucky Loser");
    EXPECT_EQ(TRosterView::SortName(6, 14), "Date of Birth");
    EXPECT_EQ(TRosterView::SortName(6, 19), "Nationality");
    // An empty name means the column has no sort text, and the caption then stops at the stage.
    EXPECT_EQ(TRosterView::SortName(6, 83), "");
}

} // namespace
