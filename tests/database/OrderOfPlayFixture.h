#pragma once
// A full empty tournament file with a tournament whose days, locations, courts and matches carry the
// ids the hand-written rows of the order-of-play and schedule tables refer to.
#include "DatabaseFixture.h"

#include "model/OrvaneTournament.h"

#include <QStringList>

class OrderOfPlayTablesTest : public DataModuleTest {
  protected:
    void SetUp() override
    {
        OpenEmptyTournament();
        // What the event binding of the data module does for the deletes the load itself causes.
        FTournament.FOnDeleteOrderOfPlay = [this](TOrderOfPlay* o) { FModule.DeleteOrderOfPlay(o); };
    }

    TTournamentDay* NewDay(int id)
    {
        TTournamentDay* d = FTournament.TournamentDays->Add();
        d->SetID(id);
        return d;
    }
    TLocation* NewLocation(int id, const QString& name)
    {
        TLocation* l = FTournament.Locations->Add();
        l->SetID(id);
        l->FName = name;
        return l;
    }
    TCourt* NewCourt(int id, const QString& name, TLocation* location = nullptr, int sortOrder = 0)
    {
        TCourt* c = FTournament.Courts->Add();
        c->SetID(id);
        c->FName = name;
        c->SetLocation(location);
        c->FSortOrder = sortOrder;
        return c;
    }
    TMatch* NewMatch(int id)
    {
        TMatch* m = FTournament.Matches->Add();
        m->SetID(id);
        return m;
    }

    // Rows a statement changed on the connection since it was opened (inserts, updates, deletes).
    int Changes() { return Scalar(QStringLiteral("select total_changes()")).toInt(); }
    // Each row of the query as its columns joined with '|', NULL as "-".
    QStringList Rows(const QString& sql)
    {
        TDBQuery q(&FModule.ADOConnection1);
        q.SetSQL(sql);
        q.Open();
        QStringList rows;
        for (; !q.Eof(); q.Next()) {
            QStringList cols;
            for (int i = 0; i < q.FieldCount(); ++i)
                cols << (q.Fields(i).IsNull() ? QStringLiteral("-") : q.Fields(i).AsString());
            rows << cols.join(QLatin1Char('|'));
        }
        return rows;
    }

    TTournament FTournament;
    TDBQuery Q{&FModule.ADOConnection1};
};
