#pragma once
// A full empty tournament file with a tournament holding a few objects that table rows refer to, and
// the reads the table tests share.
#include "TableFixture.h"

class TableRowsTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        // Players ascend by id, as loaded ones do.
        FPlayer = AddWithID(*FTournament.Players, 5);
        FOtherPlayer = AddWithID(*FTournament.Players, 9);
        FClub = AddWithID(*FTournament.Clubs, 3);
        FCourt = AddWithID(*FTournament.Courts, 3);
        FEvent = AddWithID(*FTournament.Events, 4);
        FMatch = AddWithID(*FTournament.Matches, 7);
    }

    // Columns of one row as text made by the database, so that NULL and the kinds of numbers show.
    QString Row(const QString& columns, const QString& table, int id)
    {
        return Scalar(QStringLiteral("select (%1) || '' from %2 where id = %3").arg(columns, table).arg(id)).toString();
    }
    // A date-time as an exact number in a statement.
    static QString D(TDateTime value) { return QString::number(value, 'g', 17); }

    TPlayer* FPlayer = nullptr;
    TPlayer* FOtherPlayer = nullptr;
    TClub* FClub = nullptr;
    TCourt* FCourt = nullptr;
    TEvent* FEvent = nullptr;
    TMatch* FMatch = nullptr;
};
