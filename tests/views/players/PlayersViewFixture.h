/*
 * Builds a tournament in memory with the main views over it, for the fixtures of the view tests to
 * derive from. SetUp makes the tournament first, since creating it also sets the global
 * Tournament, then the host and the views that attach their handlers to it. The helpers change the
 * tournament directly, so a test adds its data and then has the view load it.
 */
#pragma once
// The players view on a standalone host over a tournament made in memory.
#include "model/OrvaneTournament.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/MainViews.h"
#include "views/StandaloneViewHost.h"
#include "views/players/PlayersView.h"

#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

class PlayersViewTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        T = std::make_unique<TTournament>();
        ASSERT_EQ(::Tournament, T.get());
        T->SetActive(true);
        Host = std::make_unique<TStandaloneViewHost>();
        Views = std::make_unique<TMainViews>(*Host);
        Views->AssignTournamentHandlers(*T);
        // The third value is the column id, which Column() turns into a position: Column(14) is 3
        // here.
        View().SetColumns({
            {QString(), 20, 101, Qt::AlignLeft, true},
            {QString(), 20, 103, Qt::AlignLeft, true},
            {QStringLiteral("Name"), 132, 2},
            {QStringLiteral("Member ID"), 68, 14},
            {QStringLiteral("Events"), 150, 99},
        });
    }

    TPlayersView& View() const { return Views->PlayersView(); }
    int Column(int id) const
    {
        const auto& columns = View().Model().Columns();
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].Id == id)
                return i;
        return -1;
    }
    TPlayer* AddPlayer(const QString& name, const QString& firstName = QStringLiteral("A"))
    {
        TPlayer* p = T->Players->Add();
        p->FName = name;
        p->FFirstName = firstName;
        // Players and PlayersList are separate: without this call the player would be missing from
        // the list that ListOrder reads.
        p->CopyToPlayersList();
        return p;
    }
    TEvent* AddEvent(const QString& name)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        TStage* stage = T->Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stMainDraw;
        return event;
    }
    TEntry* AddEntry(TEvent* event, TPlayer* player)
    {
        TEntry* e = T->Entries->Add();
        e->SetEvent(event);
        e->SetPlayer1(player);
        return e;
    }
    // The player stands on a draw row, as a player of a draw does.
    void PutInDraw(TEntry* entry)
    {
        TMatch* match = T->Matches->Add();
        match->SetEntry(entry);
    }
    QList<TPlayer*> ListOrder() const
    {
        QList<TPlayer*> order;
        for (int i = 0; i < T->PlayersList->Count(); ++i)
            order << T->PlayersList->GetPlayer(i);
        return order;
    }
    void SelectRows(const QList<TPlayer*>& players)
    {
        QTreeView* list = View().lvPlayer();
        list->clearSelection();
        for (TPlayer* p : players) {
            const QModelIndex index = View().Model().index(View().Model().RowOf(p), 0);
            // Select without Clear adds the row to those before it; the last player given ends up
            // current.
            list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    // Destroyed from the last to the first, so the views and their host go before the tournament.
    std::unique_ptr<TTournament> T;
    std::unique_ptr<TStandaloneViewHost> Host;
    std::unique_ptr<TMainViews> Views;
};
