#pragma once
// A full empty tournament file and a tournament with the records a match row refers to: two draws of
// one event, entries, a link, a court at a location, officials and a scoring format, each with a
// fixed id as if loaded. Match saves go to the data module.
#include "DatabaseFixture.h"

#include "foundation/OpenedFile.h"
#include "model/OrvaneTournament.h"

#include <QVariantMap>

class MatchTableFixture : public DataModuleTest {
  protected:
    void SetUp() override
    {
        OpenEmptyTournament();
        T.FOnSaveMatch = [this](TMatch* m) { FModule.SaveMatch(m); };
        T.FOnDeleteMatch = [this](TMatch* m) { FModule.DeleteMatch(m); };
        // As the data module's commit handler does: the queued matches go out in one batch of the
        // transaction's kind.
        T.FOnCommitTransaction = [this] {
            TOrvaneTransaction* transaction = T.Transaction();
            if (transaction->MatchListSave->Count() > 0)
                FModule.WriteMatchBatch(*transaction->MatchListSave, transaction->MatchListType);
            transaction->MatchListSave->Clear();
            transaction->MatchListType = mltBatch;
        };
        // A file of the current structure: draws are numbered only when they have no round numbers.
        OpenedFileVersion = 201103;
        Event = T.Events->Add();
        Event->SetID(3);
        Draw = AddDraw(5, 1);
        OtherDraw = AddDraw(6, 1);
        for (int id : {21, 22, 23, 24}) {
            TEntry* e = T.Entries->Add();
            e->SetID(id);
            e->SetEvent(Event);
            Entries << e;
        }
        Link = T.Links->Add();
        Link->SetID(31);
        Location = T.Locations->Add();
        Location->SetID(51);
        Court = T.Courts->Add();
        Court->SetID(41);
        Court->SetLocation(Location);
        Official1 = T.Officials->Add();
        Official1->SetID(61);
        Official2 = T.Officials->Add();
        Official2->SetID(62);
        Format = T.ScoringFormats->Add();
        Format->SetID(71);
    }

    TDraw* AddDraw(int id, int drawType)
    {
        TDraw* d = T.Draws->Add();
        d->SetID(id);
        d->FDrawType = TDrawType(drawType);
        d->SetEvent(Event);
        return d;
    }

    // A match of the draw in the model only.
    TMatch* AddMatch(TDraw* draw, int planning)
    {
        TMatch* m = T.Matches->Add();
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

    void Exec(const QString& sql) { FModule.ADOConnection1.Execute(sql); }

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

    int RowCount() { return Scalar(QStringLiteral("select count(*) from playermatch")).toInt(); }
    int TotalChanges() { return Scalar(QStringLiteral("select total_changes()")).toInt(); }

    TTournament T;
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
