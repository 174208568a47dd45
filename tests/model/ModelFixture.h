#pragma once
// A small tournament for the model tests: two players and a doubles team of them, entries in a
// singles event, a knock-out draw of four lines with its three matches, two courts at one location
// and two days. Every save and delete event is recorded by name.
#include "model/OrvaneTournament.h"
#include "tests/support/ScriptedPrompter.h"

#include <QStringList>
#include <gtest/gtest.h>

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        T = std::make_unique<TTournament>();
        ASSERT_EQ(::Tournament, T.get());
    }

    // Records every persistence event as "Save<Kind>" / "Delete<Kind>".
    void RecordEvents()
    {
        T->FOnSaveMatch = [this](TMatch*) { Log << "SaveMatch"; };
        T->FOnDeleteMatch = [this](TMatch*) { Log << "DeleteMatch"; };
        T->FOnSavePlayer = [this](TPlayer*) { Log << "SavePlayer"; };
        T->FOnDeletePlayer = [this](TPlayer*) { Log << "DeletePlayer"; };
        T->FOnSaveEntry = [this](TEntry*) { Log << "SaveEntry"; };
        T->FOnDeleteEntry = [this](TEntry*) { Log << "DeleteEntry"; };
        T->FOnSavePayment = [this](TPayment*) { Log << "SavePayment"; };
        T->FOnDeletePayment = [this](TPayment*) { Log << "DeletePayment"; };
        T->FOnSaveLink = [this](TLink*) { Log << "SaveLink"; };
        T->FOnDeleteLink = [this](TLink*) { Log << "DeleteLink"; };
        T->FOnDeleteDraw = [this](TDraw*) { Log << "DeleteDraw"; };
        T->FOnSaveDraw = [this](TDraw*) { Log << "SaveDraw"; };
        T->FOnDeleteEntryStage = [this](TStageEntry*) { Log << "DeleteStageEntry"; };
        T->FOnSaveClub = [this](TClub*) { Log << "SaveClub"; };
        T->FOnDeleteClub = [this](TClub*) { Log << "DeleteClub"; };
        T->FOnSaveCourt = [this](TCourt*) { Log << "SaveCourt"; };
    }

    TPlayer* AddPlayer(const QString& name, int gender)
    {
        TPlayer* p = T->Players->Add();
        p->FName = name;
        p->FGender = gender;
        return p;
    }

    // An entry of the player (and partner) in the event.
    TEntry* AddEntry(TEvent* event, TPlayer* player1, TPlayer* player2 = nullptr)
    {
        TEntry* e = T->Entries->Add();
        e->SetEvent(event);
        e->SetPlayer1(player1);
        if (player2)
            e->SetPlayer2(player2);
        return e;
    }

    // Marks the player unavailable for the hour from `hour` on that date.
    void MarkAway(TPlayer* player, TDateTime date, int hour)
    {
        TAvailability* a = player->FAvailability->ItemByDate(date);
        if (!a) {
            a = T->Availabilities->Add();
            a->FObjectType = 1;
            a->FDate = date;
            player->FAvailability->Add(a);
        }
        for (int q = hour * 4; q < hour * 4 + 4; ++q)
            a->AvailabilityBits.Set(q);
    }

    // The player's singles rating (rating type 1).
    void RateSingles(TPlayer* player, double rating)
    {
        TRatingEntry* r = T->RatingEntries->Add();
        r->FRatingType = 1;
        r->SetPlayer(player);
        r->FRating1 = rating;
    }

    // The entry's membership of the stage, with that entry status.
    TStageEntry* OnStage(TEntry* entry, TStage* stage, int status = 0)
    {
        TStageEntry* se = T->StageEntries->Add();
        se->SetEntry(entry);
        se->SetStage(stage);
        se->FStatus = status;
        return se;
    }

    // The player's entry in Event and its membership of the stage (Stage when none is named).
    TStageEntry* AddStageEntry(TPlayer* player, TStage* stage = nullptr)
    {
        return OnStage(AddEntry(Event, player), stage ? stage : Stage);
    }

    // The entry on a new stage of its event, of that type, with that entry status.
    TStageEntry* PutOnStage(TEntry* entry, int stageType, int status = 0)
    {
        TStage* stage = T->Stages->Add();
        stage->SetEvent(entry->FEvent);
        stage->FStageType = stageType;
        return OnStage(entry, stage, status);
    }

    // First names for the texts that print them: Anna Ames, Bea Baker, Cleo Clark, Dora Dunn.
    void GiveFirstNames()
    {
        P1->FFirstName = "Anna";
        P2->FFirstName = "Bea";
        P3->FFirstName = "Cleo";
        P4->FFirstName = "Dora";
    }

    // Four draw lines (3001..3004), two semi-finals (2001, 2002) and the final (1001), wired by
    // source and winner links as a knock-out skeleton is.
    void BuildGraph()
    {
        EntryList.clear();
        Lines.clear();
        P1 = AddPlayer("Ames", 1);
        P2 = AddPlayer("Baker", 1);
        P3 = AddPlayer("Clark", 1);
        P4 = AddPlayer("Dunn", 1);
        Event = T->Events->Add();
        Event->FName = "Men's Singles";
        Event->FEventType = gtSingles;
        Stage = T->Stages->Add();
        Stage->SetEvent(Event);
        Stage->FStageType = stMainDraw;
        for (TPlayer* p : {P1, P2, P3, P4})
            EntryList.push_back(AddStageEntry(p)->FEntry);
        Draw = T->Draws->Add();
        Draw->FName = "Main Draw";
        Draw->FDrawType = dtElimination;
        Draw->FDrawSize = 4;
        Draw->SetEvent(Event);
        Draw->SetStage(Stage);
        for (int i = 0; i < 4; ++i) {
            TMatch* line = T->Matches->Add();
            line->FPlanning = 3001 + i;
            line->SetDraw(Draw);
            line->SetEntry(EntryList[size_t(i)]);
            Lines.push_back(line);
        }
        Semi1 = AddRow(2001, Lines[0], Lines[1]);
        Semi2 = AddRow(2002, Lines[2], Lines[3]);
        Final = AddRow(1001, Semi1, Semi2);
        Location = T->Locations->Add();
        Location->FName = "Centre";
        Court1 = T->Courts->Add();
        Court1->FName = "Court 1";
        Court1->SetLocation(Location);
        Court2 = T->Courts->Add();
        Court2->FName = "Court 2";
        Court2->SetLocation(Location);
        T->TournamentDays->SetNrOfTimesPerDay(4);
        Day1 = T->TournamentDays->Add();
        Day1->FDate = EncodeDate(2026, 5, 1);
        Day2 = T->TournamentDays->Add();
        Day2->FDate = EncodeDate(2026, 5, 2);
    }

    // Two days (1 and 2 May 2026), each with slots at 09:00 and 10:00.
    void AddTwoDaysAtNineAndTen()
    {
        T->TournamentDays->SetNrOfTimesPerDay(2);
        for (int d : {1, 2}) {
            TTournamentDay* day = T->TournamentDays->Add();
            day->FDate = EncodeDate(2026, 5, d);
            day->FTournamentTimes->GetItem(0)->FTime = EncodeTime(9, 0, 0, 0);
            day->FTournamentTimes->GetItem(1)->FTime = EncodeTime(10, 0, 0, 0);
        }
    }

    // Days from 1 May 2026, each with eight hourly slots from 09:00.
    void AddDaysOfEightSlots(int count)
    {
        T->TournamentDays->SetNrOfTimesPerDay(8);
        for (int d = 1; d <= count; ++d) {
            TTournamentDay* day = T->TournamentDays->Add();
            day->FDate = EncodeDate(2026, 5, d);
            for (int j = 0; j < 8; ++j)
                day->FTournamentTimes->GetItem(j)->FTime = EncodeTime(9 + j, 0, 0, 0);
        }
    }

    // A row of the draw (the main draw when none is named), not wired to any other row.
    TMatch* NewRow(int planning, TDraw* draw = nullptr)
    {
        TMatch* m = T->Matches->Add();
        m->FPlanning = planning;
        m->SetDraw(draw ? draw : Draw);
        return m;
    }

    // A draw of Event's Stage, of that type and size, at that first place.
    TDraw* AddDraw(int drawType, int drawSize, int position = 1)
    {
        TDraw* d = T->Draws->Add();
        d->FDrawType = drawType;
        d->FDrawSize = drawSize;
        d->SetPosition(position);
        d->SetEvent(Event);
        d->SetStage(Stage);
        return d;
    }

    // The match is decided for the side, whose entry moves on to the row.
    static void Decide(TMatch* m, int side, int scoreStatus = ssNormal)
    {
        m->FWinner = side;
        m->FScoreStatus = scoreStatus;
        m->SetEntry(side == wnSide1 ? m->Entry1() : m->Entry2());
    }

    // A new event of the game type with a main-draw stage holding an empty knock-out draw of two lines.
    TDraw* NewEventDraw(const QString& name, int eventType)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FEventType = eventType;
        TStage* stage = T->Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stMainDraw;
        TDraw* draw = T->Draws->Add();
        draw->FName = "Main Draw";
        draw->FDrawType = dtElimination;
        draw->FDrawSize = 2;
        draw->SetEvent(event);
        draw->SetStage(stage);
        return draw;
    }

    // A new singles event with a two-line knock-out draw: the player (or team) on the first line against
    // a new opponent, their match at the time (0: unscheduled).
    TMatch* MatchInNewEvent(const QString& name, TPlayer* player, TDateTime time)
    {
        TDraw* draw = NewEventDraw(name, gtSingles);
        TEvent* event = draw->FEvent;
        TEntry* entry = AddEntry(event, player);
        TPlayer* opponent = AddPlayer("Opponent " + name, player->FGender);
        opponent->FPlayerType = player->FPlayerType;
        return TwoLineMatch(draw, entry, AddEntry(event, opponent), time);
    }

    // The match of a two-line knock-out draw between the two entries, at the time (0: unscheduled).
    TMatch* TwoLineMatch(TDraw* draw, TEntry* entry1, TEntry* entry2, TDateTime time)
    {
        TMatch* line1 = NewRow(2001, draw);
        TMatch* line2 = NewRow(2002, draw);
        TMatch* match = NewRow(1001, draw);
        match->FSource1 = line1;
        match->FSource2 = line2;
        line1->FWinnerTo = match;
        line2->FWinnerTo = match;
        line1->SetEntry(entry1);
        line2->SetEntry(entry2);
        match->FPlayTime = time;
        return match;
    }

    // The games of side 1 and side 2 of sets 1, 2, ... as entered.
    static void SetSets(TMatch* m, std::initializer_list<std::pair<int, int>> sets)
    {
        int s = 1;
        for (const auto& [side1, side2] : sets) {
            m->FScores.Set(s, 1, side1);
            m->FScores.Set(s, 2, side2);
            ++s;
        }
    }

    TMatch* AddRow(int planning, TMatch* source1, TMatch* source2)
    {
        TMatch* m = NewRow(planning);
        m->FSource1 = source1;
        m->FSource2 = source2;
        source1->FWinnerTo = m;
        source2->FWinnerTo = m;
        return m;
    }

    std::unique_ptr<TTournament> T;
    QStringList Log;
    TPlayer *P1 = nullptr, *P2 = nullptr, *P3 = nullptr, *P4 = nullptr;
    TEvent* Event = nullptr;
    TStage* Stage = nullptr;
    std::vector<TEntry*> EntryList;
    TDraw* Draw = nullptr;
    std::vector<TMatch*> Lines;
    TMatch *Semi1 = nullptr, *Semi2 = nullptr, *Final = nullptr;
    TLocation* Location = nullptr;
    TCourt *Court1 = nullptr, *Court2 = nullptr;
    TTournamentDay *Day1 = nullptr, *Day2 = nullptr;
};
