// The per-player fees dialogs open from the main window: a double click on a player's flags cell in the
// players view, or on his validation cell in the roster, opens the edition's dialog on that player.
#include "app/window/Main.h"
#include "federation/ui/PlayerFeesDialog.h"
#include "foundation/OrvaneListview.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/ModalDialog.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/players/PlayerLaunchers.h"
#include "views/players/PlayersView.h"
#include "views/roster/RosterView.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// Open builds a window and a one-player file for an edition; Opens then runs a click helper, waits
// for the named dialog and reports whose fees it showed. An ASSERT in a helper leaves only that
// helper, so the tests still compare the result afterwards.
class FederationFlagsLaunchersTest : public TFileWindowTest<TfrmMain> {
  protected:
    // The window of the edition on a tournament of one player entered in one event.
    void Open(int edition)
    {
        // emplace ends the previous case's edition before the new one starts, and the new window
        // is constructed with it in force. Window must already exist here, since its tournament is
        // closed first.
        Edition.emplace(edition);
        Window->CloseTournament();
        Window = std::make_unique<TfrmMain>();
        // The rows form a chain: stage entry 1 puts entry 1, whose player1 is player 1, into stage
        // 1 of event 1. Without the stage entry ClickValidationCell has nothing to show in the
        // roster.
        const QString file = MakeFile(
            QStringLiteral("flags%1.zj").arg(edition), 202501,
            {QStringLiteral("insert into event (id, name) values (1, 'Singles')"),
             QStringLiteral("insert into stage (id, name, event, displayorder, stagetype) values (1, 'Main', 1, 1, 1)"),
             QStringLiteral("insert into player (id, name, firstname, gender) values (1, 'Adams', 'Ann', 1)"),
             QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1)"),
             QStringLiteral("insert into stageentry (id, entry, stage) values (1, 1, 1)")});
        Window->show();
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        ASSERT_EQ(FTournament.Players->Count(), 1);
        Player = FTournament.Players->GetItem(0);
    }
    static void DoubleClick(QWidget* viewport, const QPoint& at)
    {
        // The position must be in viewport coordinates. sendEvent delivers synchronously, so it
        // returns only after a modal dialog opened by the click has closed.
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &click);
    }
    // The dialog a double click opened, and the player it showed.
    std::pair<bool, TPlayer*> Opens(const char* dialog, const std::function<void()>& click)
    {
        // Stays null when no dialog comes up, so a missing dialog also fails the player
        // comparison.
        TPlayer* shown = nullptr;
        const bool opened = WithModalDialog(dialog, click, [&](QDialog* window) {
            auto* fees = dynamic_cast<TPlayerFeesDialog*>(window);
            ASSERT_NE(fees, nullptr);
            shown = fees->Player;
            EXPECT_EQ(window->parentWidget(), Window.get());
            window->reject();
        });
        return {opened, shown};
    }
    void ClickFlagsCell()
    {
        Window->ShowView(viPlayers);
        TPlayersView& view = Window->Views().PlayersView();
        view.LoadPlayers();
        int column = -1;
        const auto& columns = view.Model().Columns();
        // The column is looked up by its id, not by a fixed position; -1 remains when the list
        // lacks it.
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].Id == 103)
                column = i;
        ASSERT_GE(column, 0) << "the flags column";
        QTreeView* list = view.lvPlayer();
        ASSERT_EQ(view.Model().PlayerAt(0), Player);
        const QModelIndex cell = view.Model().index(0, column);
        // Scrolls first: visualRect is in viewport coordinates, and a cell out of view would give
        // a point outside the viewport.
        list->scrollTo(cell);
        DoubleClick(list->viewport(), list->visualRect(cell).center());
    }
    void ClickValidationCell()
    {
        Window->Views().ShowPlayerInEntryList(Player->FEntries->Get(0), FTournament.StageEntries->GetItem(0));
        ASSERT_EQ(Window->ActivePage(), viRoster);
        TOrvaneListview* list = Window->Views().RosterView().GetActiveEntryListview();
        ASSERT_NE(list, nullptr);
        int column = -1;
        // Either id counts as the validation column; if a list had both, the last one would be
        // taken.
        for (int c = 0; c < list->columnCount(); ++c)
            if (TRosterView::ColumnID(list, c) == 57 || TRosterView::ColumnID(list, c) == 93)
                column = c;
        ASSERT_GE(column, 0) << "the validation column";
        QTreeWidgetItem* row = list->topLevelItem(0);
        ASSERT_NE(row, nullptr);
        list->setCurrentItem(row);
        row->setSelected(true);
        list->scrollToItem(row);
        // This rectangle spans all columns, so only its vertical middle is used; the header gives
        // the column's left edge, and 3 pixels more land inside the cell. A row from 20 with
        // height 18 is clicked at y 29.
        const QRect at = list->visualItemRect(row);
        DoubleClick(list->viewport(),
                    QPoint(list->header()->sectionViewportPosition(column) + 3, at.top() + at.height() / 2));
    }

    std::optional<ScopedEdition> Edition;
    TPlayer* Player = nullptr;
};

TEST_F(FederationFlagsLaunchersTest, TheThreeDialogsAreRegistered)
{
    for (const QString& name : {PlayerQVFFlagsName(), PlayerQVFSeniorsFlagsName(), PlayerQVFJuniorsFlagsName()})
        EXPECT_NE(Launchers().Find<TPlayerFlagsLauncher>(name), nullptr) << name.toStdString();
}

TEST_F(FederationFlagsLaunchersTest, TheFlagsAndValidationCellsOpenTheEditionsDialogOnThePlayer)
{
    const struct {
        int Edition;
        const char* Dialog;
    } cases[] = {{6, "frmPlayerQVFSeniorsFlags"}, {1, "frmPlayerQVFFlags"}, {2, "frmPlayerQVFJuniorsFlags"}};
    for (const auto& c : cases) {
        // Open replaces the tournament, so Player is set anew in each case and is compared only
        // with what this case's dialogs showed.
        Open(c.Edition);
        const auto [fromList, listPlayer] = Opens(c.Dialog, [this] { ClickFlagsCell(); });
        EXPECT_TRUE(fromList) << c.Edition;
        EXPECT_EQ(listPlayer, Player) << c.Edition;
        const auto [fromRoster, rosterPlayer] = Opens(c.Dialog, [this] { ClickValidationCell(); });
        EXPECT_TRUE(fromRoster) << c.Edition;
        EXPECT_EQ(rosterPlayer, Player) << c.Edition;
    }
}

} // namespace
