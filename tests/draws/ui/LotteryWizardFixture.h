#pragma once
// A tournament file with one singles event whose main draw the lottery wizards fill, the prompts answered
// by the test and the lottery seeded.
#include "draws/DrawWizard.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/system/Services.h"
#include "tests/draws/DrawFileFixture.h"
#include "tests/support/ScriptedPrompter.h"

class LotteryWizardTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        Event = AddEvent(QStringLiteral("Men's Singles"));
        Main = Event->FStages->ItemByStageType(stMainDraw);
    }

    // An elimination draw of the size in the stage, its rows in the file.
    TDraw* MakeDraw(TStage* stage, int size, int consolation = ctNone, const QString& name = QStringLiteral("Main"))
    {
        TEventSettings plan;
        plan.FMainDrawType = dtElimination;
        plan.FMainDrawSize = size;
        plan.FMainDrawName = name;
        plan.FMainDrawStage = stage;
        plan.FConsolation = consolation;
        MakeDraws(stage->FEvent, &plan);
        return stage->FDrawList->GetDraw(stage->FDrawList->Count() - 1);
    }

    TClub* AddClub(const QString& name)
    {
        TClub* club = FTournament.Clubs->Add();
        club->FName = name;
        club->Save();
        return club;
    }

    // The first value of a query on the file, read beside the open connection.
    QVariant Scalar(const QString& sql) const
    {
        TDBConnection c;
        c.Open(FFile, DatabasePassword());
        TDBCommand command(&c);
        command.SetCommandText(sql);
        return command.ExecuteScalar();
    }

    static TEntry* EntryOnLine(const TDraw* draw, int line)
    {
        const TMatch* row = draw->EntryMatchByLineNr(line);
        return row ? row->FEntry : nullptr;
    }

    TEvent* Event = nullptr;
    TStage* Main = nullptr;
    ScopedPrompter FPrompter;
    ScopedRandomSeed FSeed{7};
};
