#pragma once
// A small judo tournament for the weigh-in tests: the age class "U18 Boys" with the weight classes -55,
// 55-60, 60-66 and +66 kg, each with its main-draw stage, and judokas born in 2010. Every commit of the
// model's transaction is recorded with its hints and its queued saves, then emptied as the file's commit
// handler does; saves outside a transaction are counted by kind.
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "tests/support/ScriptedPrompter.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <vector>

// Failures show the texts of a list.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '"' << list.join(QStringLiteral("\", \"")).toStdString() << '"';
}

class JudoTest : public ::testing::Test {
  protected:
    struct TCommitRecord {
        TEntryListType Entries;
        TPlayerListType Players;
        int PlayersSaved;
        int EntriesSaved;
    };

    void SetUp() override
    {
        T = std::make_unique<TTournament>();
        ASSERT_EQ(::Tournament, T.get());
        T->FSport = spJudo;
        T->FOnSavePlayer = [this](TPlayer* player) { SavedPlayers << player->FFirstName; };
        T->FOnSaveEntry = [this](TEntry*) { ++SavedEntries; };
        T->FOnCommitTransaction = [this] {
            TOrvaneTransaction& tr = *T->Transaction();
            Commits.push_back(
                {tr.EntryListType, tr.PlayerListType, tr.PlayerListSave->Count(), tr.EntryListSave->Count()});
            tr.ClearQueues();
        };
        U18 = AddLeague("U18 Boys", gdBoys);
        Under55 = AddClass(U18, "-55 kg", 0, 55);
        From55 = AddClass(U18, "-60 kg", 55, 60);
        From60 = AddClass(U18, "-66 kg", 60, 66);
        Over66 = AddClass(U18, "+66 kg", 66, 0);
    }
    void TearDown() override { T.reset(); }

    TLeague* AddLeague(const QString& name, int gender)
    {
        TLeague* league = T->Leagues->Add();
        league->FName = name;
        league->FGender = gender;
        return league;
    }
    TEvent* AddClass(TLeague* league, const QString& name, int minWeight, int maxWeight)
    {
        TEvent* event = T->Events->Add();
        event->FName = name;
        event->FGender = league ? league->FGender : gdMen;
        event->FMinWeight = minWeight;
        event->FMaxWeight = maxWeight;
        event->SetLeague(league);
        AddStage(event, stMainDraw);
        return event;
    }
    TStage* AddStage(TEvent* event, int stageType)
    {
        TStage* stage = T->Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stageType;
        return stage;
    }
    // A boy born in 2010 with the weighing, entered in the event when one is given (in its main draw).
    TPlayer* Judoka(const QString& firstName, double weight, TEvent* event, bool approved = false)
    {
        TPlayer* player = T->Players->Add();
        player->FName = QStringLiteral("Judoka");
        player->FFirstName = firstName;
        player->FGender = gdMen;
        player->FDateOfBirth = EncodeDate(2010, 5, 6);
        player->FWeight = weight;
        player->FWeightChecked = approved;
        if (event)
            Enter(player, event);
        return player;
    }
    TEntry* Enter(TPlayer* player, TEvent* event)
    {
        TEntry* entry = T->Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        entry->SetToStageType(stMainDraw);
        return entry;
    }
    // The player's first entry stands on a draw row of its event.
    void PutInDraw(TPlayer* player)
    {
        TEntry* entry = player->FEntries->GetEntry(0);
        TDraw* draw = T->Draws->Add();
        draw->FName = QStringLiteral("Pool A");
        draw->SetEvent(entry->FEvent);
        TMatch* line = T->Matches->Add();
        line->FPlanning = 3001;
        line->SetDraw(draw);
        line->SetEntry(entry);
    }
    static TStage* StageOf(const TEntry* entry)
    {
        return entry->FStageEntries->Count() ? entry->FStageEntries->Get(0)->FStage : nullptr;
    }

    std::unique_ptr<TTournament> T;
    ScopedPrompter Prompter;
    QStringList SavedPlayers;
    int SavedEntries = 0;
    std::vector<TCommitRecord> Commits;
    TLeague* U18 = nullptr;
    TEvent* Under55 = nullptr;
    TEvent* From55 = nullptr;
    TEvent* From60 = nullptr;
    TEvent* Over66 = nullptr;
};
