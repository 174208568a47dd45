#pragma once
// The entry dialogs on a tournament of their own: the player dialog's fixture, the partner changes the
// entry dialog asks of the main window recorded instead of run, and two-line draws that give an entry a
// match at a chosen moment.
#include "foundation/Helpers.h"
#include "tests/players/properties/PlayerDialogFixture.h"

struct TPartnerCall {
    TEntry* Entry;
    TPlayer* Player;
    bool PartnerWanted;
    TPlayer* NewPartner;
};

class EntryDialogsTest : public PlayerDialogTest {
  protected:
    void SetUp() override
    {
        PlayerDialogTest::SetUp();
        T->FOnSaveEntryStage = [this](TStageEntry*) { Log << "SaveStageEntry"; };
        SetEntryPartnerHandler([this](TEntry* e, TPlayer* p, bool wanted, TPlayer* partner) {
            PartnerCalls.push_back({e, p, wanted, partner});
        });
    }
    void TearDown() override
    {
        SetEntryPartnerHandler(nullptr);
        PlayerDialogTest::TearDown();
    }

    static QStringList ChoiceTexts(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
    static TDateTime May(int day, int hour, int minute = 0)
    {
        return EncodeDate(2026, 5, day) + EncodeTime(hour, minute, 0, 0);
    }
    TStage* StageOf(TEvent* event, int stageType)
    {
        for (TStage* stage : *event->FStages)
            if (stage->FStageType == stageType)
                return stage;
        TStage* stage = T->Stages->Add();
        stage->SetEvent(event);
        stage->FStageType = stageType;
        stage->FName = QStringLiteral("Stage %1").arg(stageType);
        return stage;
    }
    // A match of the two entries in a new two-line draw of the event's main stage, at that moment.
    TMatch* MatchAt(TEvent* event, TEntry* a, TEntry* b, TDateTime when)
    {
        TDraw* draw = T->Draws->Add();
        draw->FName = QStringLiteral("Draw %1").arg(T->Draws->Count());
        draw->FDrawType = dtElimination;
        draw->FDrawSize = 2;
        draw->SetEvent(event);
        draw->SetStage(StageOf(event, stMainDraw));
        auto row = [&](int planning) {
            TMatch* m = T->Matches->Add();
            m->FPlanning = planning;
            m->SetDraw(draw);
            return m;
        };
        TMatch* line1 = row(2001);
        TMatch* line2 = row(2002);
        TMatch* match = row(1001);
        match->FSource1 = line1;
        match->FSource2 = line2;
        line1->FWinnerTo = match;
        line2->FWinnerTo = match;
        line1->SetEntry(a);
        line2->SetEntry(b);
        match->FPlayTime = when;
        return match;
    }

    std::vector<TPartnerCall> PartnerCalls;
};
