#pragma once
// A judo tournament of the Dutch federation's profile in a file made from the empty template: every save
// reaches the file, the prompter answers, and divisions and weight categories are made as the program makes
// them.
#include "foundation/Helpers.h"
#include "setup/events/judo/JudoEventProperties.h"
#include "tests/setup/SetupFileFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

class JudoFileTest : public SetupFileTest {
  protected:
    void SetUp() override
    {
        SetupFileTest::SetUp();
        FSavedSport = FTournament.FSport;
        FTournament.FSport = spJudo;
        FTournament.FOrganization = 91;
    }
    void TearDown() override
    {
        FTournament.FSport = FSavedSport;
        SetupFileTest::TearDown();
    }

    TLeague* AddLeague(const QString& name, int gender, int minAge, int maxAge, int fee = 0)
    {
        TLeague* league = FTournament.Leagues->Add();
        league->FName = name;
        league->FGender = gender;
        league->FMinAge = minAge;
        league->FMaxAge = maxAge;
        league->FFee = Currency(fee);
        league->Save();
        return league;
    }
    // A saved weight category of the league with the stages every event has.
    TEvent* AddWeight(TLeague* league, int minWeight, int maxWeight, const QString& name = QString())
    {
        TEvent* event = FTournament.Events->Add();
        event->SetLeague(league);
        event->FGender = league ? league->FGender : gdMen;
        event->FEventType = gtSingles;
        event->FMinWeight = minWeight;
        event->FMaxWeight = maxWeight;
        event->FName = name.isNull() ? JudoWeightLabel(minWeight, maxWeight) : name;
        event->Save();
        event->CheckStages();
        return event;
    }
    TStage* MainDraw(TEvent* event)
    {
        for (TStage* stage : *event->FStages)
            if (stage->FStageType == stMainDraw)
                return stage;
        return nullptr;
    }
    // The weight categories of the league of that name as the model holds them, "name min-max" in display
    // order; after Reopen this is what the file keeps.
    QStringList Weights(const QString& leagueName)
    {
        QStringList rows;
        TLeague* league = FTournament.Leagues->ItemByName(leagueName);
        if (!league)
            return {QStringLiteral("no league ") + leagueName};
        league->FEvents->SortDisplayOrder();
        for (const TEvent* event : *league->FEvents)
            rows << QStringLiteral("%1 %2-%3").arg(event->FName).arg(event->FMinWeight).arg(event->FMaxWeight);
        return rows;
    }

  private:
    TSport FSavedSport = 0;
};
