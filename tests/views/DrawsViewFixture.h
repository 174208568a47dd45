#pragma once
// The views on a standalone host over a tournament made in memory: events (with or without a league), each
// with a main stage, and draws of real rows whose sheets are laid out and bound as loading them does.
#include "controls/OrvaneDraw.h"
#include "model/OrvaneTournament.h"
#include "tests/support/DrawRows.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/EventTrees.h"
#include "views/MainViews.h"
#include "views/StandaloneViewHost.h"
#include "views/ViewIds.h"
#include "views/draws/DrawsView.h"

#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

class DrawsViewTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        T = std::make_unique<TTournament>();
        ASSERT_EQ(::Tournament, T.get());
        T->SetActive(true);
        Host = std::make_unique<TStandaloneViewHost>();
        Views = std::make_unique<TMainViews>(*Host);
        Views->AssignTournamentHandlers(*T);
    }

    TLeague* AddLeague(const QString& name)
    {
        TLeague* league = T->Leagues->Add();
        league->FName = name;
        return league;
    }
    TEvent* AddEvent(const QString& name, TLeague* league = nullptr, int eventType = gtSingles)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FEventType = eventType;
        if (league)
            event->SetLeague(league);
        TStage* stage = T->Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stMainDraw;
        return event;
    }
    static TStage* MainStage(const TEvent* event) { return event->FStages->Count() ? (*event->FStages)[0] : nullptr; }

    // A draw of the event with one sheet per sub-type given, each laid out by the draw's type and bound.
    TDraw* AddDraw(TEvent* event, const QString& name, int drawType = dtElimination, int size = 8,
                   std::initializer_list<TOrvaneDrawSubType> sheets = {odMain})
    {
        TDraw* draw = drawType == dtElimination ? MakeEliminationDraw8(T.get())
                                                : MakeRoundRobinOfRows(T.get(), drawType, size, 1);
        draw->FName = name;
        draw->SetEvent(event);
        draw->SetStage(MainStage(event));
        draw->SetPosition(event->FDraws->Count());
        const TOrvaneDrawWindowParts parts = Views->DrawViewParts();
        for (TOrvaneDrawSubType subType : sheets) {
            draw->FOrvaneDraws.push_back(OrvaneDrawMaker(parts)());
            auto* view = static_cast<TOrvaneDraw*>(draw->FOrvaneDraws.back().get());
            view->FDraw = draw;
            view->FDrawSubType = subType;
            if (drawType == dtElimination)
                view->DrawGeneric(size, 1);
            else
                view->DrawRoundRobin(size, 1);
            view->InitMatches();
        }
        return draw;
    }
    static TOrvaneDraw* ViewOf(const TDraw* draw, size_t index = 0)
    {
        return static_cast<TOrvaneDraw*>(draw->FOrvaneDraws.at(index).get());
    }
    TPlayer* AddPlayer(const QString& name, const QString& firstName)
    {
        TPlayer* p = T->Players->Add();
        p->FName = name;
        p->FFirstName = firstName;
        return p;
    }
    TEntry* AddEntry(TEvent* event, TPlayer* player1, TPlayer* player2 = nullptr)
    {
        TEntry* e = T->Entries->Add();
        e->SetEvent(event);
        e->SetPlayer1(player1);
        if (player2)
            e->SetPlayer2(player2);
        return e;
    }

    QTreeWidget* DrawTree() const { return Views->EventTrees().DrawTree(); }
    QTreeWidget* RosterTree() const { return Views->EventTrees().RosterTree(); }
    QTabWidget* Pages() const { return Views->DrawsView().pgDraw(); }
    TDrawsView& Draws() const { return Views->DrawsView(); }
    // Selects the event as a click on its node in the draws view's tree does.
    void Choose(TModelItem* object) const
    {
        QTreeWidgetItem* node = TEventTrees::FindTreeNodeByData(DrawTree(), object);
        ASSERT_NE(node, nullptr);
        DrawTree()->setCurrentItem(node);
    }
    QStringList TabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Pages()->count(); ++i)
            texts << Pages()->tabText(i);
        return texts;
    }

    // Destroyed in this order: the views, their host, then the tournament with its draws and their views.
    std::unique_ptr<TTournament> T;
    std::unique_ptr<TStandaloneViewHost> Host;
    std::unique_ptr<TMainViews> Views;
};
