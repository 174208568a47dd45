#pragma once
// A full empty tournament file with a tournament model, for the tests of the format, level, ranking,
// rating, official and violation tables: rows written by hand, one load step run, saves counted.
#include "TableFixture.h"

#include <initializer_list>

class TableStepTest : public TableTest {
  protected:
    using TLoadStep = void (TDM::*)(TDBQuery&);
    // Runs load steps of the data module on one query into a model over the same file (another one for
    // a reload); the fixture's tournament is the program's one again afterwards.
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
        ExpectWritesNothing(save);
    }
    // The save events of the formats and seeding rules, as the module binds them at start-up.
    void BindFormatEvents()
    {
        FTournament.FOnSaveDrawFormat = [this](TDrawFormat* f) { FModule.SaveDrawFormat(f); };
        FTournament.FOnSaveDrawFormatItem = [this](TDrawFormatItem* i) { FModule.SaveDrawFormatItem(i); };
        FTournament.FOnSaveSeedingRule = [this](TSeedingRule* r) { FModule.SaveSeedingRule(r); };
        FTournament.FOnSaveSeedingRuleItem = [this](TSeedingRuleItem* i) { FModule.SaveSeedingRuleItem(i); };
    }
    TPlayer* AddPlayer(int id) { return AddWithID(*FTournament.Players, id); }
};
