#pragma once
// The draw dialogs' tournament: the lottery wizards' file with one singles event, and helpers that add
// entries to stages, a qualifying draw whose places feed a main draw through links, and group draws.
#include "tests/draws/ui/LotteryWizardFixture.h"

#include <QTreeWidget>

class DrawDialogTest : public LotteryWizardTest {
  protected:
    TEntry* AddEntry(const QString& name, const QString& partner = QString())
    {
        TPlayer* player = FTournament.Players->Add();
        player->FName = name;
        player->Save();
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(Event);
        entry->SetPlayer1(player);
        if (!partner.isEmpty()) {
            TPlayer* second = FTournament.Players->Add();
            second->FName = partner;
            second->Save();
            entry->SetPlayer2(second);
        }
        entry->Save();
        return entry;
    }

    TStageEntry* Join(TEntry* entry, TStage* stage)
    {
        TStageEntry* stageEntry = FTournament.StageEntries->Add();
        stageEntry->SetEntry(entry);
        stageEntry->SetStage(stage);
        stageEntry->Save();
        return stageEntry;
    }

    // A group draw of the size in the stage; its line n is the row with planning n × 1000.
    TDraw* MakeGroup(TStage* stage, int size, TDrawType type = dtRoundRobin, const QString& name = QStringLiteral("A"))
    {
        TEventSettings plan;
        plan.FMainDrawType = type;
        plan.FMainDrawSize = size;
        plan.FMainDrawName = name;
        plan.FMainDrawStage = stage;
        MakeDraws(stage->FEvent, &plan);
        return stage->FDrawList->GetDraw(stage->FDrawList->Count() - 1);
    }

    static TMatch* Line(const TDraw* draw, int line)
    {
        for (TMatch* row : *draw->FMatches)
            if (row->FPlanning == line * 1000)
                return row;
        return nullptr;
    }

    // A qualifying draw of eight lines into four places and an eight-line main draw; link k (1-based)
    // takes place k onto main line 2k.
    void MakeQualifying(int places)
    {
        Qualifying = Event->AddStageType(stQualifying);
        TEventSettings plan;
        plan.FMainDrawType = dtQualifying;
        plan.FMainDrawSize = 8;
        plan.FMainDrawEndSize = 4;
        plan.FMainDrawName = QStringLiteral("Qualifying");
        plan.FMainDrawStage = Qualifying;
        MakeDraws(Event, &plan);
        QualDraw = Qualifying->FDrawList->GetDraw(0);
        MainDraw = MakeDraw(Main, 8);
        for (int k = 1; k <= places; ++k) {
            TLink* link = FTournament.Links->Add();
            link->SetSourceDraw(QualDraw);
            link->FSourceRanking = k;
            link->FName = QStringLiteral("Q%1").arg(k);
            link->Save();
            TMatch* row = MainDraw->EntryMatchByLineNr(2 * k);
            row->SetLink(link);
            row->Save();
        }
    }

    // The entry on the row of the qualifying draw that fills the link's place.
    TEntry* AddQualifier(const QString& name, const TLink* link)
    {
        TEntry* entry = AddEntry(name);
        Join(entry, Qualifying);
        TMatch* row = link->SourceMatch();
        EXPECT_NE(row, nullptr) << "the link's place has a row";
        if (row) {
            row->SetEntry(entry);
            row->Save();
        }
        return entry;
    }

    TLink* LinkNamed(const QString& name) const
    {
        for (TLink* link : *FTournament.Links)
            if (link->FName == name)
                return link;
        return nullptr;
    }

    static QStringList Column(const QTreeWidget* list, int column)
    {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }

    TStage* Qualifying = nullptr;
    TDraw* QualDraw = nullptr;
    TDraw* MainDraw = nullptr;
};
