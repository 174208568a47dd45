#pragma once
// Round-robin groups of a real tournament file, with the draw views the data module makes for them and
// players "Player 01", "Player 02" ... on their lines.
#include "controls/OrvaneDraw.h"
#include "database/DrawSheets.h"
#include "tests/draws/DrawFileFixture.h"

class RoundRobinTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        FModule.SetDrawViewFactory(OrvaneDrawMaker({}));
        Event = AddEvent(QStringLiteral("Men's Singles"));
        for (TStage* stage : *Event->FStages)
            if (stage->FStageType == stMainDraw)
                MainStage = stage;
        ASSERT_NE(MainStage, nullptr);
        // The sport's ranking rules, and two standings columns, one of them with an ID above 50.
        FTournament.InitSport(spTennis, ttRacquet);
        FTournament.StatList->Clear();
        for (int id : {3, 51}) {
            TStat* stat = FTournament.Stats->ItemByID(id);
            ASSERT_NE(stat, nullptr) << id;
            FTournament.StatList->Add(stat);
        }
    }

    // A stored round robin of the size with entries on every line, loaded as opening the file loads it.
    TDraw* Group(const QString& name, int size, int position = 1, TEvent* event = nullptr)
    {
        TStage* stage = MainStage;
        if (event)
            for (TStage* s : *event->FStages)
                if (s->FStageType == stMainDraw)
                    stage = s;
        TDraw* draw = FTournament.Draws->Add();
        draw->FName = name;
        draw->SetEvent(stage->FEvent);
        draw->SetStage(stage);
        draw->FDrawType = uint8_t(dtRoundRobin);
        draw->FDrawSize = size;
        draw->SetPosition(position);
        draw->Save();
        FModule.CreateDraw(draw);
        FModule.LoadDraw(draw);
        // Its sheet, as showing it asks for it.
        DrawSheets(*draw);
        for (int line = 1; line <= size; ++line) {
            TMatch* row = draw->EntryMatchByLineNr(line);
            EXPECT_NE(row, nullptr);
            if (!row)
                continue;
            row->SetEntry(
                AddStageEntry(stage, QStringLiteral("%1 Player %2").arg(name).arg(line, 2, 10, QLatin1Char('0')))
                    ->FEntry);
            row->Save();
        }
        draw->CalculateRanking();
        return draw;
    }
    static TOrvaneDraw* ViewOf(const TDraw* draw)
    {
        for (const auto& view : draw->FOrvaneDraws)
            if (view->FDrawSubType == odMain)
                return dynamic_cast<TOrvaneDraw*>(view.get());
        return nullptr;
    }
    // The real match between two lines.
    static TMatch* MatchOf(const TDraw* draw, int line1, int line2)
    {
        for (TMatch* m : *draw->FMatches)
            if (m->IsMatch() && m->FSource1 && m->FSource2 &&
                ((m->FSource1->FPlanning == line1 * 1000 && m->FSource2->FPlanning == line2 * 1000) ||
                 (m->FSource1->FPlanning == line2 * 1000 && m->FSource2->FPlanning == line1 * 1000)))
                return m;
        return nullptr;
    }
    // Plays the match so that the first line wins.
    static void Beat(const TDraw* draw, int winnerLine, int loserLine)
    {
        TMatch* m = MatchOf(draw, winnerLine, loserLine);
        ASSERT_NE(m, nullptr);
        const bool side1 = m->FSource1->FPlanning == winnerLine * 1000;
        m->SetWinner(side1 ? wnSide1 : wnSide2);
        m->FScores.Set(1, 1, side1 ? 6 : 2);
        m->FScores.Set(1, 2, side1 ? 2 : 6);
        m->ProcessWinner();
    }
    // A final of two lines after the group, its first line fed by the link of the group's first place and
    // holding `carried` (put there by hand, so that a test may carry any entry of the group), its second line
    // `other`; the first line has won it. Returns the final, or nullptr when the final has no such lines.
    TMatch* WonFinalAfter(TDraw* group, const QString& name, TEntry* carried, TEntry* other)
    {
        TDraw* next = FTournament.Draws->Add();
        next->FName = name;
        next->SetEvent(Event);
        next->SetStage(MainStage);
        next->FDrawType = dtElimination;
        next->FDrawSize = 2;
        next->SetPosition(2);
        next->Save();
        FModule.CreateDraw(next);
        FModule.LoadDraw(next);
        TMatch* first = next->EntryMatchByLineNr(1);
        TMatch* second = next->EntryMatchByLineNr(2);
        EXPECT_TRUE(first && second && first->FWinnerTo);
        if (!first || !second || !first->FWinnerTo)
            return nullptr;
        TLink* link = FTournament.Links->Add();
        link->SetSourceDraw(group);
        link->FSourceRanking = 1;
        link->Save();
        first->SetLink(link);
        first->SetEntry(carried);
        second->SetEntry(other);
        TMatch* final = first->FWinnerTo;
        final->SetWinner(wnSide1);
        final->ProcessWinner();
        return final;
    }

    TEvent* Event = nullptr;
    TStage* MainStage = nullptr;
};
