#pragma once
// An entry list to order: events, stages and entries of new players appended to the list, the general
// organisation profile, and the list read back as the first players' names.
#include "model/core/Organizations.h"
#include "tests/model/ModelFixture.h"

class EntryOrderTest : public ModelTest {
  protected:
    // The organisation profile is program-wide: start from the general one.
    void SetUp() override
    {
        ModelTest::SetUp();
        SetOrganizationDefaults(0, 0);
    }
    void TearDown() override { SetOrganizationDefaults(0, 0); }

    TEvent* NewEvent(int gender, int eventType, const QString& name = QString())
    {
        TEvent* e = T->Events->Add();
        e->FName = name;
        e->FGender = gender;
        e->FEventType = eventType;
        return e;
    }

    TStage* NewStage(TEvent* event, int stageType)
    {
        TStage* stage = T->Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stageType;
        return stage;
    }

    // The entry of a new player (and partner) in the event, appended to the list.
    TEntry* Enter(TEvent* event, const QString& name, bool withPartner = false)
    {
        TEntry* e = AddEntry(event, AddPlayer(name, gdMen), withPartner ? AddPlayer(name + "-2", gdMen) : nullptr);
        List.Add(e);
        return e;
    }

    TRankingCategory* Category(int gender, int gameType, int minAge)
    {
        TRankingCategory* c = T->RankingCategories->Add();
        c->FGender = gender;
        c->FGameType = gameType;
        c->FMinAge = minAge;
        return c;
    }

    // The player's rank and points in the category.
    void Rank(TPlayer* p, TRankingCategory* category, int rank, double points = 0)
    {
        TRankingEntry* re = T->RankingEntries->Add();
        re->SetRankingCategory(category);
        re->SetPlayer(p);
        re->FRank = rank;
        re->FPoints = points;
    }

    // The first players' names in list order.
    QStringList Names() const
    {
        QStringList names;
        for (const TEntry* e : List)
            names << e->FPlayer1->FName;
        return names;
    }

    TEntryList List;
};
