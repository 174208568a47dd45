#pragma once
// A tournament with one singles event in a main stage, and draws of it with a view of one sheet each, not
// yet laid out: the fixture of the draw sheet layout, name and heading tests.
#include "controls/OrvaneDraw.h"
#include "model/OrvaneTournament.h"

#include <gtest/gtest.h>
#include <memory>

class DrawSheetTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        T = std::make_unique<TTournament>();
        ASSERT_EQ(::Tournament, T.get());
        Stage = T->Stages->Add();
        Stage->FStageType = stMainDraw;
        Event = T->Events->Add();
        Event->FEventType = gtSingles;
        Event->FName = QStringLiteral("Men's Singles");
    }

    TDraw* AddDraw(uint8_t drawType, int size, const QString& name = QStringLiteral("Main Draw"))
    {
        TDraw* d = T->Draws->Add();
        d->SetID(T->Draws->Count());
        d->FDrawType = drawType;
        d->FDrawSize = size;
        d->FName = name;
        d->SetPosition(1);
        d->SetStage(Stage);
        d->SetEvent(Event);
        return d;
    }
    static std::unique_ptr<TOrvaneDraw> Sheet(TDraw* draw, TOrvaneDrawSubType subType = odMain)
    {
        auto view = std::make_unique<TOrvaneDraw>();
        view->FDraw = draw;
        view->FDrawSubType = subType;
        return view;
    }
    std::unique_ptr<TOrvaneDraw> ViewOf(uint8_t drawType, int size, TOrvaneDrawSubType subType = odMain)
    {
        return Sheet(AddDraw(drawType, size), subType);
    }
    // A row of the draw with the planning number, fed by the sources.
    TMatch* AddRow(TDraw* draw, int planning, TMatch* source1 = nullptr, TMatch* source2 = nullptr)
    {
        TMatch* m = T->Matches->Add();
        m->SetDraw(draw);
        m->FPlanning = planning;
        m->FSource1 = source1;
        m->FSource2 = source2;
        return m;
    }

    std::unique_ptr<TTournament> T;
    TStage* Stage = nullptr;
    TEvent* Event = nullptr;
};
