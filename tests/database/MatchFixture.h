#pragma once
// A full empty tournament file and a tournament with the records a match row refers to: two draws of
// one event, entries, a link, a court at a location, officials and a scoring format, each with a
// fixed id as if loaded. Match saves go to the data module.
#include "TableFixture.h"

#include "foundation/OpenedFile.h"

#include <QVariantMap>

class MatchTableFixture : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FTournament.FOnSaveMatch = [this](TMatch* m) { FModule.SaveMatch(m); };
        FTournament.FOnDeleteMatch = [this](TMatch* m) { FModule.DeleteMatch(m); };
        // As the data module's commit handler does: the queued matches go out in one batch of the
        // transaction's kind.
        FTournament.FOnCommitTransaction = [this] {
            TOrvaneTransaction* transaction = FTournament.Transaction();
            if (transaction->MatchListSave->Count() > 0)
                FModule.WriteMatchBatch(*transaction->MatchListSave, transaction->MatchListType);
            transaction->MatchListSave->Clear();
            transaction->MatchListType = mltBatch;
        };
        // A file of the current structure: draws are numbered only when they have no round numbers.
        OpenedFileVersion = 201103;
        Event = AddWithID(*FTournament.Events, 3);
        Draw = AddDraw(5, 1);
        OtherDraw = AddDraw(6, 1);
        for (int id : {21, 22, 23, 24}) {
            TEntry* e = AddWithID(*FTournament.Entries, id);
            e->SetEvent(Event);
            Entries << e;
        }
        Link = AddWithID(*FTournament.Links, 31);
        Location = AddWithID(*FTournament.Locations, 51);
        Court = AddWithID(*FTournament.Courts, 41);
        Court->SetLocation(Location);
        Official1 = AddWithID(*FTournament.Officials, 61);
        Official2 = AddWithID(*FTournament.Officials, 62);
        Format = AddWithID(*FTournament.ScoringFormats, 71);
    }
    void TearDown() override
    {
        OpenedFileVersion = 0;
        TableTest::TearDown();
    }

    TDraw* AddDraw(int id, int drawType)
    {
        TDraw* d = AddWithID(*FTournament.Draws, id);
        d->FDrawType = TDrawType(drawType);
        d->SetEvent(Event);
        return d;
    }

    // A match of the draw in the model only.
    TMatch* AddMatch(TDraw* draw, int planning)
    {
        TMatch* m = FTournament.Matches->Add();
        m->SetDraw(draw);
        m->FPlanning = planning;
        return m;
    }

    // Inserts a row straight into the file ("col=value" pairs as SQL literals); returns its id.
    int InsertRow(const QStringList& assignments)
    {
        QStringList columns, values;
        for (const QString& a : assignments) {
            columns << a.section(QLatin1Char('='), 0, 0);
            values << a.section(QLatin1Char('='), 1);
        }
        Exec(QStringLiteral("insert into playermatch (%1) values (%2)").arg(columns.join(','), values.join(',')));
        return Scalar(QStringLiteral("select max(id) from playermatch")).toInt();
    }
    // A row given as "col=value,col=value".
    int Insert(const QString& row) { return InsertRow(row.split(QLatin1Char(','))); }
    // The start of a row of Draw (id 5).
    static QString Draw5(int planning) { return QStringLiteral("draw=5,planning=%1").arg(planning); }

    // Every column of a row by its lower-case name; null values stay invalid.
    QVariantMap Row(int id)
    {
        TDBQuery q(&FModule.ADOConnection1);
        q.SetSQL(QStringLiteral("select * from playermatch where id=%1").arg(id));
        q.Open();
        QVariantMap row;
        if (q.Eof())
            return row;
        for (int i = 0; i < q.FieldCount(); ++i)
            row.insert(q.Fields(i).FieldName().toLower(), q.Fields(i).Value());
        return row;
    }

    int RowCount() { return Count(QStringLiteral("playermatch")); }

    TEvent* Event = nullptr;
    TDraw* Draw = nullptr;
    TDraw* OtherDraw = nullptr;
    QList<TEntry*> Entries;
    TLink* Link = nullptr;
    TLocation* Location = nullptr;
    TCourt* Court = nullptr;
    TOfficial* Official1 = nullptr;
    TOfficial* Official2 = nullptr;
    TScoringFormat* Format = nullptr;
};
