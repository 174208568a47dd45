#pragma once
// A full empty tournament file with a tournament in memory, for the tests of the entry, draw and link
// tables: rows written by hand, the records they refer to made in the model, values read back.
#include "TableFixture.h"

class EntryDrawTest : public TableTest {
  protected:
    TPlayer* NewPlayer(int id, const QString& name, const QString& firstName = QString(), int gender = 0)
    {
        TPlayer* p = AddWithID(*FTournament.Players, id);
        p->FName = name;
        p->FFirstName = firstName;
        p->FGender = gender;
        return p;
    }
    TEvent* NewEvent(int id, int eventType = 1, int gender = 0)
    {
        TEvent* e = AddWithID(*FTournament.Events, id);
        e->FEventType = eventType;
        e->FGender = gender;
        return e;
    }
    TStage* NewStage(int id) { return AddWithID(*FTournament.Stages, id); }
};
