#pragma once
// The order-of-play view on a standalone host over the model's order-of-play tournament: the first day's order
// of play (courts 1 to 3) and one made for the second day, each with a real grid, shown offscreen so that
// points of cells can be dropped on.
#include "controls/OrvaneOrderOfPlay.h"
#include "tests/model/OrderOfPlayFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "views/StandaloneViewHost.h"
#include "views/oop/OfficialsView.h"
#include "views/oop/OrderOfPlayView.h"

#include <QTabWidget>
#include <QTreeWidget>
#include <memory>
#include <vector>

class OOPViewTest : public OrderOfPlayTest {
  protected:
    void SetUp() override
    {
        OrderOfPlayTest::SetUp();
        Oop2 = DayOrder(Day2);
        for (TOrderOfPlay* oop : {Oop, Oop2})
            oop->FNumRounds = 3;
        T->FOnSaveOrderOfPlayItem = [this](TOrderOfPlayItem*) { ++ItemSaves; };
        T->FOnSaveMatch = [this](TMatch*) { ++MatchSaves; };
        T->FOnOOPMatchProperties = [this](TOrderOfPlayItem*) { ++ResultEntries; };
        Host = std::make_unique<TStandaloneViewHost>();
        View = std::make_unique<TOrderOfPlayView>(*Host, Hooks);
        View->SetOrderOfPlayLoader([this](TOrderOfPlay* oop) { MakeGrid(oop); });
        View->StartDrag = [this](QWidget*, TOOPDragData* data) {
            ++DragsStarted;
            delete data;
        };
        View->OnStatusReported = [this](int change, TMatch* match) { Reported.push_back({change, match}); };
        for (TOrderOfPlay* oop : {Oop, Oop2})
            MakeGrid(oop);
        Host->PageHost()->resize(1600, 1000);
        Host->PageHost()->show();
        Host->ShowView(8);
        View->BuildOrderOfPlayTabs();
    }
    void TearDown() override
    {
        View.reset();
        Host.reset();
        Grids.clear();
        OrderOfPlayTest::TearDown();
    }

    void MakeGrid(TOrderOfPlay* oop)
    {
        auto grid = std::make_unique<TOrvaneOrderOfPlay>();
        grid->FOrderOfPlay = oop;
        oop->FOrvaneOrderOfPlay = grid.get();
        Grids.push_back(std::move(grid));
    }
    TOrvaneOrderOfPlay* Grid(const TOrderOfPlay* oop) const
    {
        return static_cast<TOrvaneOrderOfPlay*>(oop->FOrvaneOrderOfPlay);
    }

    // The middle of the block of the round (from 1) in the column (from 1) of the day's grid, shown first.
    QPoint CellPoint(TOrderOfPlay* oop, int round, int column)
    {
        ShowDay(oop);
        TOrvaneOrderOfPlay* grid = Grid(oop);
        const int row = (round - 1) * 8 + 1;
        const TOrvaneTableRow* r = grid->OrvaneTableRows()[row];
        return {r->ColLeft(column) + r->OrvaneTableCells[column]->Width() / 2, grid->RowTop(row) + r->Height / 2};
    }
    TOrderOfPlayItem* CellAt(TOrderOfPlay* oop, int round, int column)
    {
        const QPoint p = CellPoint(oop, round, column);
        return Grid(oop)->OrderOfPlayItemAt(p.x(), p.y());
    }
    void ShowDay(TOrderOfPlay* oop)
    {
        QTabWidget* tabs = View->pgOOP();
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->widget(tab)->isAncestorOf(Grid(oop)))
                tabs->setCurrentIndex(tab);
    }
    // The grid's own cell of the round and column, given the match.
    TOrderOfPlayItem* Put(TOrderOfPlay* oop, int round, int column, TMatch* match)
    {
        TOrderOfPlayItem* item = CellAt(oop, round, column);
        item->SetMatch(match);
        match->SetPlayTimeFromOOP();
        return item;
    }
    // Puts the match as the selected row of the match list.
    void SelectInList(TMatch* match)
    {
        QTreeWidget* list = View->lvOOPMatch();
        list->clear();
        auto* row = new QTreeWidgetItem(list, {QString(), match->Team1(false, false, false)});
        row->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(match)));
        list->setCurrentItem(row);
    }
    void Drop(QObject* source, TOrderOfPlay* oop, int round, int column)
    {
        const QPoint p = CellPoint(oop, round, column);
        View->OrderOfPlayDragDrop(Grid(oop), source, p.x(), p.y());
    }
    std::vector<int> Changes() const
    {
        std::vector<int> changes;
        for (const auto& r : Reported)
            changes.push_back(r.first);
        return changes;
    }

    TOrderOfPlay* Oop2 = nullptr;
    TViewTVHooks Hooks;
    std::unique_ptr<TStandaloneViewHost> Host;
    std::vector<std::unique_ptr<TOrvaneOrderOfPlay>> Grids;
    std::unique_ptr<TOrderOfPlayView> View;
    std::vector<std::pair<int, TMatch*>> Reported;
    int ItemSaves = 0;
    int MatchSaves = 0;
    int ResultEntries = 0;
    int DragsStarted = 0;
};
