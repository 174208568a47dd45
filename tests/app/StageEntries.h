#pragma once
// Entries put into a stage of a test file, each player a new one named by the test, and the draw formats that
// make a stage's draws.
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"

#include <QString>

// Adds `count` entries of `players` players each (1 for singles, 2 for doubles pairs) to the stage; their
// players take the surnames from `surnames[next]` on, first name "Pat", and `next` moves past them.
inline void AddStageEntries(TTournament& tournament, TStage* stage, int count, int players, const char* const* surnames,
                            int& next)
{
    for (int i = 0; i < count; ++i) {
        TEntry* entry = tournament.Entries->Add();
        entry->SetEvent(stage->FEvent);
        for (int partner = 0; partner < players; ++partner) {
            TPlayer* player = tournament.Players->Add();
            player->FName = QLatin1String(surnames[next++]);
            player->FFirstName = QStringLiteral("Pat");
            player->Save();
            if (partner == 0)
                entry->SetPlayer1(player);
            else
                entry->SetPlayer2(player);
        }
        entry->Save();
        TStageEntry* stageEntry = tournament.StageEntries->Add();
        stageEntry->SetEntry(entry);
        stageEntry->SetStage(stage);
        stageEntry->Save();
    }
}

// The player entered alone into the stage's event and the stage, with the status.
inline TStageEntry* EnterPlayer(TTournament& tournament, TStage* stage, TPlayer* player, int status = escNone)
{
    TEntry* entry = tournament.Entries->Add();
    entry->SetEvent(stage->FEvent);
    entry->SetPlayer1(player);
    entry->Save();
    TStageEntry* stageEntry = tournament.StageEntries->Add();
    stageEntry->SetEntry(entry);
    stageEntry->SetStage(stage);
    stageEntry->FStatus = status;
    stageEntry->Save();
    return stageEntry;
}

// A validated man entered alone into the stage with the status, the ranking and, when given, the date of birth
// (the federation editions check both before a list is drawn or numbered).
inline TStageEntry* AddValidatedEntrant(TTournament& tournament, TStage* stage, const QString& name, int status,
                                        int ranking = 0, TDateTime dateOfBirth = 0)
{
    TPlayer* player = tournament.Players->Add();
    player->FName = name;
    player->FGender = gdMen;
    player->FValidated = true;
    player->FRanking1 = ranking;
    if (dateOfBirth != 0)
        player->SetDateOfBirth(dateOfBirth);
    player->Save();
    return EnterPlayer(tournament, stage, player, status);
}

inline void AddDoublesPairs(TTournament& tournament, TStage* stage, int count, const char* const* surnames, int& next)
{
    AddStageEntries(tournament, stage, count, 2, surnames, next);
}

// A draw format's item for the stage type: the composition its draws take, for up to 64 entries.
inline TDrawFormatItem* AddDrawFormatItem(TTournament& tournament, TDrawFormat* format, int composition, int stageType)
{
    TDrawFormatItem* item = tournament.DrawFormatItems->Add();
    item->FDrawComposition = composition;
    item->FMaxEntries = 64;
    item->SetStageType(stageType);
    item->SetDrawFormat(format);
    item->Save();
    return item;
}

// A singles event whose qualifying stage plays before its main draw, and the draw format that makes a qualifying
// draw of `qualifiers` places and a main knock-out.
struct TQualifyingEvent {
    TEvent* Event = nullptr;
    TDrawFormat* Format = nullptr;
    TStage* Main = nullptr;
    TStage* Qualifying = nullptr;
};

inline TQualifyingEvent AddQualifyingEvent(TTournament& tournament, int qualifiers)
{
    TQualifyingEvent made;
    made.Event = tournament.Events->Add();
    made.Event->FName = QStringLiteral("Singles");
    made.Event->FEventType = gtSingles;
    made.Event->Save();
    made.Event->CheckStages();
    made.Format = tournament.DrawFormats->Add();
    made.Format->FName = QStringLiteral("Format");
    made.Format->Save();
    made.Main = made.Event->FStages->ItemByStageType(stMainDraw);
    made.Qualifying = made.Event->InsertStageTypeBefore(stQualifying, made.Main);
    AddDrawFormatItem(tournament, made.Format, dcQualifyingDraw, stQualifying)->SetNumQualifiers(qualifiers);
    AddDrawFormatItem(tournament, made.Format, dcElimination, stMainDraw);
    return made;
}
