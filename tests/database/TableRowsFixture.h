#pragma once
// A full empty tournament file with a tournament holding a few objects that table rows refer to, and
// the reads the table tests share.
#include "DatabaseFixture.h"

#include "model/OrvaneTournament.h"

class TableRowsTest : public DataModuleTest {
  protected:
    void SetUp() override
    {
        OpenEmptyTournament();
        // Players ascend by id, as loaded ones do.
        FPlayer = FTournament.Players->Add();
        FPlayer->SetID(5);
        FOtherPlayer = FTournament.Players->Add();
        FOtherPlayer->SetID(9);
        FClub = FTournament.Clubs->Add();
        FClub->SetID(3);
        FCourt = FTournament.Courts->Add();
        FCourt->SetID(3);
        FEvent = FTournament.Events->Add();
        FEvent->SetID(4);
        FMatch = FTournament.Matches->Add();
        FMatch->SetID(7);
    }

    // Columns of one row as text made by the database, so that NULL and the kinds of numbers show.
    QString Row(const QString& columns, const QString& table, int id)
    {
        return Scalar(QStringLiteral("select (%1) || '' from %2 where id = %3").arg(columns, table).arg(id)).toString();
    }
    // A date-time as an exact number in a statement.
    static QString D(TDateTime value) { return QString::number(value, 'g', 17); }

    TTournament FTournament;
    TPlayer* FPlayer = nullptr;
    TPlayer* FOtherPlayer = nullptr;
    TClub* FClub = nullptr;
    TCourt* FCourt = nullptr;
    TEvent* FEvent = nullptr;
    TMatch* FMatch = nullptr;
};
