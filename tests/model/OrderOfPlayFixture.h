#pragma once
// The model fixture with an order of play on its first day: courts 1 to 3 (IDs 1 to 3) in column order, the
// players named in full, and cells placed by round and court.
#include "foundation/Helpers.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

class OrderOfPlayTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        Court1->FID = 1;
        Court2->FID = 2;
        Court3 = T->Courts->Add();
        Court3->FID = 3;
        Court3->FName = "Court 3";
        Court3->SetLocation(Location);
        Oop = DayOrder(Day1);
        Oop->FID = 7;
        SavedTimeStyle = TimeDisplayStyle;
        TimeDisplayStyle = 1;
        T->FOOPExtra = oeNone;
    }
    void TearDown() override { TimeDisplayStyle = SavedTimeStyle; }

    // A new order of play of the day showing courts 1 to 3.
    TOrderOfPlay* DayOrder(TTournamentDay* day)
    {
        TOrderOfPlay* oop = T->OrderOfPlays->Add();
        oop->FTournamentDay = day;
        for (TCourt* c : {Court1, Court2, Court3})
            oop->FCourts->Add(c);
        return oop;
    }

    // A cell of the day (the first day's when none is named) in that round on the court, holding the match.
    TOrderOfPlayItem* Place(int round, TCourt* court, TMatch* match = nullptr, TOrderOfPlay* oop = nullptr)
    {
        TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
        item->SetOrderOfPlay(oop ? oop : Oop);
        item->FPlanning = round * 1000 + court->FID;
        item->SetMatch(match);
        return item;
    }

    // A doubles event whose main draw holds one match of the two pairs, each pair on the draw's stage.
    TMatch* DoublesMatch(TPlayer* a1, TPlayer* a2, TPlayer* b1, TPlayer* b2)
    {
        TDraw* draw = NewEventDraw("Men's Doubles", gtDoubles);
        TEvent* event = draw->FEvent;
        TMatch* match = TwoLineMatch(draw, AddEntry(event, a1, a2), AddEntry(event, b1, b2), 0);
        for (TMatch* line : {match->FSource1, match->FSource2})
            OnStage(line->FEntry, draw->FStage);
        return match;
    }

    // Seeds the entry of the row in the stage of its draw.
    static void Seed(const TMatch* row, int seed)
    {
        row->FEntry->FStageEntries->FindStage(row->FDraw->FStage)->FSeed1 = seed;
    }

    // Entered and calculated score alike, so that both the text and HasScore see it.
    static void Score(TMatch* m, std::initializer_list<std::pair<int, int>> sets)
    {
        SetSets(m, sets);
        m->FCalcScores = m->FScores;
    }

    TCourt* Court3 = nullptr;
    TOrderOfPlay* Oop = nullptr;
    ScopedEdition General{0};
    uint8_t SavedTimeStyle = 0;
};
