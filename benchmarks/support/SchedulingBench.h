#pragma once
// The planning benchmarks' tournament of about a thousand matches: two draws of 128 and two of 64 with
// first-round consolations, a qualifying draw of 64 whose eight qualifiers are linked into the first main
// draw, and 24 groups of 6; 20 courts, three days of 20 half-hour slots. The planners' benchmark and the
// planning windows' benchmark time their work on the same tournament.
#include "model/OrvaneTournament.h"
#include "tests/support/DrawRows.h"

#include <algorithm>
#include <vector>

struct SchedulingBench {
    TTournament T;
    TEvent* Event = nullptr;
    std::vector<TMatch*> Matches; // the real matches of every draw

    TStage* AddStage(int stageType)
    {
        TStage* stage = T.Stages->Add();
        stage->SetEvent(Event);
        stage->FStageType = stageType;
        return stage;
    }

    // A player with an entry on each draw line of the draw; every third player is away for two
    // hours of the first day and every fifth for one of the second.
    void FillLines(TDraw* draw, TStage* stage)
    {
        for (TMatch* row : *draw->FMatches) {
            if (row->FSource1 || row->MatchDrawType() != mdtMain || row->FLink)
                continue;
            TPlayer* player = T.Players->Add();
            player->FID = T.Players->Count();
            TEntry* entry = T.Entries->Add();
            entry->SetEvent(Event);
            entry->SetPlayer1(player);
            TStageEntry* stageEntry = T.StageEntries->Add();
            stageEntry->SetEntry(entry);
            stageEntry->SetStage(stage);
            row->SetEntry(entry);
            const auto away = [&](int dayIndex, int fromQuarter, int quarters) {
                TAvailability* a = T.Availabilities->Add();
                a->FObjectType = 1;
                a->FObjectID = player->FID;
                a->FDate = T.TournamentDays->GetItem(dayIndex)->FDate;
                for (int q = fromQuarter; q < fromQuarter + quarters; ++q)
                    a->AvailabilityBits.Set(q);
                player->FAvailability->Add(a);
            };
            if (player->FID % 3 == 0)
                away(0, 10 * 4, 8);
            if (player->FID % 5 == 0)
                away(1, 14 * 4, 4);
        }
    }

    TDraw* AddDraw(TStage* stage, int drawType, int size, const SkRows& rows, int consolation = ctNone)
    {
        TDraw* draw = MakeDrawOfRows(&T, drawType, size, rows, consolation);
        draw->SetEvent(Event);
        draw->SetStage(stage);
        return draw;
    }

    TDraw* AddKnockOut(TStage* stage, int size)
    {
        const SkRows main = Generate([size](TDrawGenerator& g) { g.MakeElimination(size); });
        const SkRows consolation = Generate([size](TDrawGenerator& g) { g.MakeConsolationFirstRound(size); });
        return AddDraw(stage, dtElimination, size, WithConsolation(main, consolation), ctFirstRound);
    }

    // Every other match gets a time: the first day for the early rounds, later days for the later
    // ones, so that the walks meet scheduled and unscheduled matches.
    void ScheduleHalf()
    {
        int n = 0;
        for (TMatch* m : Matches) {
            if (n++ % 2 != 0)
                continue;
            const int rounds = m->MaxRoundsToFinal(false, false, true);
            const int day = std::clamp(2 - rounds / 3, 0, 2);
            m->FPlayTime = T.TournamentDays->GetItem(day)->FDate + EncodeTime(9 + n % 8, 0, 0, 0);
        }
    }

    void Build(bool scheduleHalf = true)
    {
        T.TournamentDays->SetNrOfTimesPerDay(20);
        for (int d = 0; d < 3; ++d) {
            TTournamentDay* day = T.TournamentDays->Add();
            day->FDate = EncodeDate(2026, 5, 1 + d);
            for (int j = 0; j < 20; ++j)
                day->FTournamentTimes->GetItem(j)->FTime = EncodeTime(9 + j / 2, (j % 2) * 30, 0, 0);
        }
        T.FCourtAvailability = caByCourtAvailability;
        TLocation* location = T.Locations->Add();
        for (int c = 0; c < 20; ++c) {
            TCourt* court = T.Courts->Add();
            court->FID = c + 1; // the order-of-play cells are keyed by court ID
            court->FName = QStringLiteral("Court %1").arg(c + 1);
            court->SetLocation(location);
        }
        Event = T.Events->Add();
        Event->FName = "Singles";
        TStage* main = AddStage(stMainDraw);
        TStage* qualifying = AddStage(stQualifying);
        TStage* groups = AddStage(stGroupStage);

        TDraw* first = AddKnockOut(main, 128);
        AddKnockOut(main, 128);
        AddKnockOut(main, 64);
        AddKnockOut(main, 64);
        TDraw* qual =
            AddDraw(qualifying, dtQualifying, 64, Generate([](TDrawGenerator& g) { g.MakeProgressive(64, 8, 0, 0); }));
        // The qualifiers take every sixteenth line of the first main draw.
        for (int place = 1; place <= 8; ++place) {
            TLink* link = T.Links->Add();
            link->SetSourceDraw(qual);
            link->FSourceRanking = place;
            link->FInternalSourceRanking = place;
            if (TMatch* line = first->EntryMatchByLineNr(16 * place))
                line->SetLink(link);
        }
        for (int g = 0; g < 24; ++g)
            MakeRoundRobinOfRows(&T, dtRoundRobin, 6, 1)->SetStage(groups);
        for (TDraw* draw : *T.Draws) {
            draw->SetEvent(Event);
            FillLines(draw, draw->FStage);
        }
        for (TMatch* m : *T.Matches)
            if (m->IsMatch())
                Matches.push_back(m);
        if (scheduleHalf)
            ScheduleHalf();
        T.ClassifyAllMatches();
    }
};
