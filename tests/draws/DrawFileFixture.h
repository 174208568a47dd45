#pragma once
// A tournament file made from the empty template in a temporary folder, connected to the tournament
// through the one data module so that every save reaches the file, and opened again on demand.
#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class DrawFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_EQ(::Tournament, &FTournament);
        ASSERT_TRUE(FDir.isValid());
        FFile = FDir.filePath(QStringLiteral("draws.zj"));
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/empty.zj"), FFile));
        QFile::setPermissions(FFile, QFile::ReadOwner | QFile::WriteOwner);
        FModule.SetTournamentFileName(FFile);
        FModule.Open();
        DM = &FModule;
        FModule.ConnectDB();
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
    }
    void TearDown() override
    {
        FModule.Close();
        DM = nullptr;
    }

    // Closes the file, empties the model and loads the file again.
    void Reopen()
    {
        FModule.Close();
        FTournament.Clear();
        FModule.Open();
        ASSERT_EQ(FModule.OpenTournament(1), 0);
    }

    // A saved singles event with the stages every event has (main draw, alternates, exclude).
    TEvent* AddEvent(const QString& name)
    {
        TEvent* event = FTournament.Events->Add();
        event->FName = name;
        event->FEventType = gtSingles;
        event->Save();
        event->CheckStages();
        return event;
    }

    // A saved entry of a new player into the stage.
    TStageEntry* AddStageEntry(TStage* stage, const QString& playerName, TClub* club = nullptr)
    {
        TPlayer* player = FTournament.Players->Add();
        player->FName = playerName;
        player->SetClub(club);
        player->Save();
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(stage->FEvent);
        entry->SetPlayer1(player);
        entry->Save();
        TStageEntry* stageEntry = FTournament.StageEntries->Add();
        stageEntry->SetEntry(entry);
        stageEntry->SetStage(stage);
        stageEntry->Save();
        return stageEntry;
    }

    TTournament FTournament;
    QTemporaryDir FDir;
    QString FFile;
    TDM FModule;
};
