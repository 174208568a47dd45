#pragma once
// A full empty tournament file with a tournament whose days, locations, courts and matches carry the
// ids the hand-written rows of the order-of-play and schedule tables refer to.
#include "TableFixture.h"

class OrderOfPlayTablesTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // What the event binding of the data module does for the deletes the load itself causes.
        FTournament.FOnDeleteOrderOfPlay = [this](TOrderOfPlay* o) { FModule.DeleteOrderOfPlay(o); };
    }

    TTournamentDay* NewDay(int id) { return AddWithID(*FTournament.TournamentDays, id); }
    TLocation* NewLocation(int id, const QString& name)
    {
        TLocation* l = AddWithID(*FTournament.Locations, id);
        l->FName = name;
        return l;
    }
    TCourt* NewCourt(int id, const QString& name, TLocation* location = nullptr, int sortOrder = 0)
    {
        TCourt* c = AddWithID(*FTournament.Courts, id);
        c->FName = name;
        c->SetLocation(location);
        c->FSortOrder = sortOrder;
        return c;
    }
    TMatch* NewMatch(int id) { return AddWithID(*FTournament.Matches, id); }

    // Each row of the query as its columns joined with '|', NULL as "-".
    QStringList Rows(const QString& sql)
    {
        QStringList rows;
        for (const QStringList& row : TableTest::Rows(sql, QStringLiteral("-")))
            rows << row.join(QLatin1Char('|'));
        return rows;
    }

    TDBQuery Q{&FModule.ADOConnection1};
};
