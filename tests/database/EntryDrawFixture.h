#pragma once
// A full empty tournament file with a tournament in memory, for the tests of the entry, draw and link
// tables: rows written by hand, the records they refer to made in the model, values read back.
#include "DatabaseFixture.h"

#include "model/OrvaneTournament.h"

#include <QStringList>

class EntryDrawTest : public DataModuleTest {
  protected:
    void SetUp() override { OpenEmptyTournament(); }

    // One column of one row; null for NULL and for a missing row.
    QVariant Value(const QString& table, int id, const QString& column)
    {
        return Scalar(QStringLiteral("select %1 from %2 where id=%3").arg(column, table).arg(id));
    }
    int64_t Changes() const { return FModule.ADOConnection1.TotalChanges(); }

    TPlayer* NewPlayer(int id, const QString& name, const QString& firstName = QString(), int gender = 0)
    {
        TPlayer* p = FTournament.Players->Add();
        p->SetID(id);
        p->FName = name;
        p->FFirstName = firstName;
        p->FGender = gender;
        return p;
    }
    TEvent* NewEvent(int id, int eventType = 1, int gender = 0)
    {
        TEvent* e = FTournament.Events->Add();
        e->SetID(id);
        e->FEventType = eventType;
        e->FGender = gender;
        return e;
    }
    TStage* NewStage(int id)
    {
        TStage* s = FTournament.Stages->Add();
        s->SetID(id);
        return s;
    }

    TTournament FTournament;
};
