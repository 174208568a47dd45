// "Find In Roster" and "Show In Roster" of the players view, and the insert-player dialog's jump to a
// player already entered, end in the roster on the entry's event, stage tab and row.
#include "app/window/Main.h"
#include "foundation/OrvaneListview.h"
#include "model/OrvaneTournament.h"
#include "players/InsertPlayer.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/players/PlayerLaunchers.h"
#include "views/players/PlayersView.h"
#include "views/roster/RosterView.h"

#include <QTabBar>
#include <QTreeWidget>

namespace {

// The tests compare what the roster shows with the stage entries read from a prepared file.
class ShowInRosterTest : public TFileWindowTest<TfrmMain> {
  protected:
    // Cole is the player in several lists: entry 3 stands in the main stage (stage entry 3) and in
    // the qualifying (4) of Singles, and entry 4 in the main stage of Veterans (5). Adams and
    // Brown each have one entry in one stage, stage entries 1 and 2.
    void OpenEntries()
    {
        const QString file = MakeFile(
            QStringLiteral("roster.zj"), 202501,
            {QStringLiteral("insert into event (id, name) values (1, 'Singles'), (2, 'Veterans')"),
             QStringLiteral("insert into stage (id, name, event, displayorder, stagetype) values "
                            "(1, 'Qualifying', 1, 1, 2), (2, 'Main', 1, 2, 1), (3, 'Main', 2, 1, 1)"),
             QStringLiteral("insert into player (id, name, firstname) values (1, 'Adams', 'Ann'), "
                            "(2, 'Brown', 'Bea'), (3, 'Cole', 'Cy')"),
             QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2), (3, 1, 3), "
                            "(4, 2, 3)"),
             QStringLiteral("insert into stageentry (id, entry, stage) values (1, 1, 2), (2, 2, 2), (3, 3, 2), "
                            "(4, 3, 1), (5, 4, 3)")});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
    }
    // Searches by database id, which the insert statements fix. Null when no stage entry has it,
    // so callers assert first.
    TStageEntry* StageEntryOf(int id) const
    {
        for (TStageEntry* stageEntry : *FTournament.StageEntries)
            if (stageEntry->ID() == id)
                return stageEntry;
        return nullptr;
    }
    // The entry of the selected row of the active stage list, and the stage of the active tab.
    std::pair<TEntry*, TStage*> Shown() const
    {
        TRosterView& roster = Window->Views().RosterView();
        TOrvaneListview* list = roster.GetActiveEntryListview();
        // A current row that is not selected counts as nothing shown; the same goes for no active
        // list and no current row. The entry is then null.
        TEntry* entry = list && list->currentItem() && list->currentItem()->isSelected()
                            ? TRosterView::ItemEntry(list->currentItem())
                            : nullptr;
        return {entry, roster.GetSelectedStage()};
    }
};

TEST_F(ShowInRosterTest, AStageEntryIsShownOnItsEventTabAndRowWhateverWasShownBefore)
{
    OpenEntries();
    Window->ShowView(viPlayers);
    // From another event and stage: the roster follows the stage entry, not what it showed last.
    for (const int id : {5, 4, 2, 3}) {
        // The ids are ordered so that each step changes something else: 5 is in Veterans, 4 in the
        // qualifying of Singles, 2 on the main tab of the same event, and 3 on that same tab in
        // another row.
        TStageEntry* stageEntry = StageEntryOf(id);
        ASSERT_NE(stageEntry, nullptr) << id;
        Window->Views().ShowPlayerInEntryList(stageEntry->FEntry, stageEntry);
        EXPECT_EQ(Window->ActivePage(), viRoster) << id;
        // Event, tab and row are checked apart, as a right tab in the wrong event would hold other
        // entries.
        EXPECT_EQ(TEventTrees::GetSelectedEvent(Window->Views().EventTrees().RosterTree()),
                  stageEntry->FStage->FEvent)
            << id;
        const auto [entry, stage] = Shown();
        EXPECT_EQ(stage, stageEntry->FStage) << id;
        EXPECT_EQ(entry, stageEntry->FEntry) << id;
    }

    // Without a stage entry nothing changes.
    Window->ShowView(viPlayers);
    // Starting from the players page makes an unwanted jump to the roster visible.
    Window->Views().ShowPlayerInEntryList(nullptr, nullptr);
    EXPECT_EQ(Window->ActivePage(), viPlayers);
}

TEST_F(ShowInRosterTest, FindInRosterAsksForTheListOnlyWhenThePlayerStandsInSeveral)
{
    OpenEntries();
    TPlayersView& players = Window->Views().PlayersView();
    int asked = 0;
    // Stands in for the choice dialog while this object lives, so the test counts the questions
    // without opening a window.
    TScopedLauncher<TFindPlayerInEntryListsLauncher> picker(
        FindPlayerInEntryListsName(), [&](QWidget*, const TPlayerEntryListRows& rows, TStageEntry*& chosen) {
            ++asked;
            // Cole's three stage entries, 3, 4 and 5.
            EXPECT_EQ(rows.size(), 3u);
            // The third part of a row is its stage entry; returning true below accepts it.
            chosen = std::get<2>(rows.back());
            return true;
        });
    // Ids 1 and 3 are Adams and Cole in the prepared file.
    TPlayer* ann = FTournament.Players->ItemByID(1);
    TPlayer* cy = FTournament.Players->ItemByID(3);
    ASSERT_TRUE(ann && cy);

    players.FindPlayerInRoster(ann);
    EXPECT_EQ(asked, 0) << "one entry list: shown at once";
    EXPECT_EQ(Shown().first, ann->FEntries->GetEntry(0));

    players.FindPlayerInRoster(cy);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Window->ActivePage(), viRoster);
    // Every row offered belongs to Cole, so the player is enough to check here, whichever row came
    // last.
    EXPECT_EQ(Shown().first->FPlayer1, cy);
}

TEST_F(ShowInRosterTest, TheInsertPlayerDialogsJumpReachesTheRoster)
{
    OpenEntries();
    Window->ShowView(viPlayers);
    TStageEntry* stageEntry = StageEntryOf(1);
    ASSERT_NE(stageEntry, nullptr);
    // Called on the class without a dialog object: the jump needs just the entry, its stage entry
    // and the connection to the main window.
    TfrmInsertPlayer::ShowInEntryList(stageEntry->FEntry, stageEntry);
    EXPECT_EQ(Window->ActivePage(), viRoster);
    EXPECT_EQ(Shown().first, stageEntry->FEntry);
}

} // namespace
