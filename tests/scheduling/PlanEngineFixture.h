#pragma once
// A tournament for the planning engine's tests: days from 1 May 2026 with a slot every half hour from
// 09:00 to 12:00, unlimited courts, and a clock fixed before the first day unless a test moves it.
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "scheduling/PlanEngine.h"
#include "tests/model/ModelFixture.h"

#include <string>

class PlanEngineTest : public ModelTest {
protected:
    static constexpr int SlotsADay = 7;

    void SetUp() override
    {
        ModelTest::SetUp();
        T->FCourtAvailability = caUnlimited;
        Ames = AddPlayer("Ames", 1);
        Ames->FFirstName = "Anna";
    }

    void AddDays(int count)
    {
        T->TournamentDays->SetNrOfTimesPerDay(SlotsADay);
        for (int d = 1; d <= count; ++d) {
            TTournamentDay* day = T->TournamentDays->Add();
            day->FDate = EncodeDate(2026, 5, d);
            for (int j = 0; j < SlotsADay; ++j)
                day->FTournamentTimes->GetItem(j)->FTime = EncodeTime(9 + j / 2, (j % 2) * 30, 0, 0);
        }
    }

    static TDateTime At(int day, int hour, int minute = 0)
    {
        return EncodeDate(2026, 5, day) + EncodeTime(hour, minute, 0, 0);
    }

    // An empty two-line knock-out draw on a new main-draw stage of the event.
    TDraw* DrawOnNewStage(TEvent* event)
    {
        TStage* stage = T->Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stMainDraw;
        TDraw* draw = T->Draws->Add();
        draw->FDrawType = dtElimination;
        draw->FDrawSize = 2;
        draw->SetEvent(event);
        draw->SetStage(stage);
        return draw;
    }

    // Another match of the entry in its event, in a draw of a stage of its own, at the time.
    TMatch* MatchInOwnStage(TEntry* entry, TDateTime time)
    {
        TEvent* event = entry->FEvent;
        TDraw* draw = DrawOnNewStage(event);
        TEntry* rival = AddEntry(event, AddPlayer(QStringLiteral("Rival %1").arg(T->Players->Count()), 1));
        return TwoLineMatch(draw, entry, rival, time);
    }

    // The engine as a planning dialog sets it up, before it builds its rows.
    void Start(TPlanEngine& engine, TMatch* match)
    {
        engine.SetTournament(T.get());
        engine.SetMatch(match);
    }

    // The day's slots in a row as "0110000", one digit per slot.
    static std::string Bits(const TPlanRows& rows, int day)
    {
        std::string text;
        for (int x = 0; x < SlotsADay; ++x)
            text += AvailabilityBitSet(rows[size_t(day)], x) ? '1' : '0';
        return text;
    }

    static bool DayBlocked(const TPlanRows& rows, int day)
    {
        return CountAvailabilityBits(rows[size_t(day)]) == 96;
    }

    static bool ValidAt(TPlanEngine& engine, int x, int y)
    {
        engine.Selection = QPoint(x, y);
        return engine.PlanningValid();
    }

    ScopedClock Clock{QDateTime(QDate(2026, 4, 20), QTime(8, 0))};
    TPlayer* Ames = nullptr;
};
