#pragma once
// A full empty tournament file with a tournament model, for the tests of the format, level, ranking,
// rating, official and violation tables: rows written by hand, one load step run, saves counted.
#include "DatabaseFixture.h"

#include "model/OrvaneTournament.h"

#include <QStringList>
#include <initializer_list>

class TableStepTest : public DataModuleTest {
  protected:
    void SetUp() override { OpenEmptyTournament(); }

    void Exec(const QString& sql) { Scalar(sql); }
    // Rows written on the connection since it opened: an unchanged save must not move it.
    int Changes() { return Scalar(QStringLiteral("select total_changes()")).toInt(); }
    int Count(const QString& table) { return Scalar(QStringLiteral("select count(*) from ") + table).toInt(); }
    // One column of the row with that id (or the first row the condition selects).
    QVariant Cell(const QString& table, const QString& column, int id)
    {
        return Scalar(QStringLiteral("select %1 from %2 where id=%3").arg(column, table).arg(id));
    }
    using TLoadStep = void (TDM::*)(TDBQuery&);
    // Runs load steps of the data module on one query into the fixture's tournament.
    void Load(TLoadStep step) { LoadInto(FTournament, {step}); }
    // The same into another model over the same file (a reload); the fixture's tournament is the
    // program's one again afterwards.
    void LoadInto(TTournament& tournament, std::initializer_list<TLoadStep> steps)
    {
        struct Restore {
            TTournament* Saved;
            ~Restore() { Tournament = Saved; }
        } restore{&FTournament};
        Tournament = &tournament;
        TDBQuery q(&FModule.ADOConnection1);
        for (const TLoadStep step : steps)
            (FModule.*step)(q);
    }
    // Deletes the row of a record that only carries its id.
    template <class T>
    void DeleteByID(void (TDM::*del)(T*), int id)
    {
        T record;
        record.SetID(id);
        (FModule.*del)(&record);
    }
    // Saves an object twice: the second save, with nothing changed, writes no row.
    template <class Save>
    void ExpectUnchangedSaveWritesNothing(Save save)
    {
        save();
        const int before = Changes();
        save();
        EXPECT_EQ(Changes(), before);
    }
    // The save events of the formats and seeding rules, as the module binds them at start-up.
    void BindFormatEvents()
    {
        FTournament.FOnSaveDrawFormat = [this](TDrawFormat* f) { FModule.SaveDrawFormat(f); };
        FTournament.FOnSaveDrawFormatItem = [this](TDrawFormatItem* i) { FModule.SaveDrawFormatItem(i); };
        FTournament.FOnSaveSeedingRule = [this](TSeedingRule* r) { FModule.SaveSeedingRule(r); };
        FTournament.FOnSaveSeedingRuleItem = [this](TSeedingRuleItem* i) { FModule.SaveSeedingRuleItem(i); };
    }
    // A new record of a collection with that id.
    template <class Collection>
    auto* AddWithID(Collection& collection, int id)
    {
        auto* record = collection.Add();
        record->SetID(id);
        return record;
    }
    TPlayer* AddPlayer(int id) { return AddWithID(*FTournament.Players, id); }

    TTournament FTournament;
};
