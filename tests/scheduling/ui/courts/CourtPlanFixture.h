#pragma once
// The planning windows' tournament (two days of seven half-hour slots from 09:00, courts 1 and 2 at North and
// court 3 at South) with every saved match noted, in or outside a save transaction, and the list kind of each
// commit.
#include "model/core/Transaction.h"
#include "tests/scheduling/ui/PlanDialogFixture.h"

#include <vector>

class CourtPlanTest : public PlanWindowTest {
  protected:
    void SetUp() override
    {
        PlanWindowTest::SetUp();
        T->FOnCommitTransaction = [this] {
            TOrvaneTransaction* tr = T->Transaction();
            CommitKinds.push_back(tr->MatchListType);
            for (TMatch* m : *tr->MatchListSave)
                Saved.push_back(m);
            tr->MatchListSave->Clear();
        };
        T->FOnSaveMatch = [this](TMatch* m) { Saved.push_back(m); };
        T->FOnSaveDraw = [this](TDraw* d) { SavedDraws.push_back(d); };
        T->FOnSaveTournamentDay = [this](TTournamentDay*) { ++SavedDays; };
    }

    TMatch* Singles(TDateTime time, TPlayer* player = nullptr)
    {
        return MatchInNewEvent(QStringLiteral("S%1").arg(T->Events->Count()), player ? player : Ames, time);
    }
    // A doubles match of Ames and a partner against two others.
    TMatch* Doubles(TDateTime time)
    {
        TDraw* draw = NewEventDraw(QStringLiteral("D%1").arg(T->Events->Count()), gtDoubles);
        TEvent* event = draw->FEvent;
        TEntry* ours = AddEntry(event, Ames, AddPlayer(QStringLiteral("Partner"), 1));
        TEntry* theirs = AddEntry(event, AddPlayer(QStringLiteral("Other 1"), 1), AddPlayer(QStringLiteral("Other 2"), 1));
        return TwoLineMatch(draw, ours, theirs, time);
    }
    int SaveCount(const TMatch* m) const { return int(std::count(Saved.begin(), Saved.end(), m)); }

    std::vector<TMatch*> Saved;
    std::vector<TDraw*> SavedDraws;
    std::vector<TMatchListType> CommitKinds;
    int SavedDays = 0;
};
