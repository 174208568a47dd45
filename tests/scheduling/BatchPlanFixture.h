#pragma once
// The order-of-play fixture of the model tests (courts 1 to 3 at one location, an order of play of six
// lines on the first day, the four-line knock-out draw of Ames, Baker, Clark and Dunn) for the planners
// that place many matches at once: a stand-in for the order-of-play view, a recorder of the one save
// batch, and a scripted prompter.
#include "tests/model/OrderOfPlayFixture.h"

#include "model/core/OrvaneViews.h"
#include "tests/support/ScriptedPrompter.h"

#include <set>

// The window's order-of-play grid as far as the planners use it.
class StubOrderOfPlayView : public TOrderOfPlayViewBase {
  public:
    void CheckConflicts() override { ++ConflictChecks; }
    void SetFontName(const QString&) override {}
    void InitCursor() override {}
    int GetPrintZoom() const override { return 100; }
    void SetPrintZoom(int) override {}
    bool GetFitToPage() const override { return false; }
    void SetFitToPage(bool) override {}
    bool GetCenter() const override { return false; }
    void SetCenter(bool) override {}
    TPaperOrientation GetPaperOrientation() const override { return TPaperOrientation::Portrait; }
    void SetPaperOrientation(TPaperOrientation) override {}
    int ConflictChecks = 0;
};

class BatchPlanTest : public OrderOfPlayTest {
  protected:
    void SetUp() override
    {
        OrderOfPlayTest::SetUp();
        // What the data module does at a commit: write the queued rows (here: note them) and empty the queues.
        T->FOnCommitTransaction = [this] {
            TOrvaneTransaction* tr = T->Transaction();
            Commits.push_back({tr->MatchListSave->Count(), tr->OOPItemListSave->Count()});
            for (TMatch* m : *tr->MatchListSave)
                SavedMatches.insert(m);
            for (TOrderOfPlayItem* item : *tr->OOPItemListSave)
                SavedCells.insert(item);
            tr->MatchListSave->Clear();
            tr->OOPItemListSave->Clear();
            tr->TournamentScheduleListSave->Clear();
        };
        T->FOnSaveMatch = [this](TMatch*) { ++SavesOutsideABatch; };
        T->FOnSaveOrderOfPlayItem = [this](TOrderOfPlayItem*) { ++SavesOutsideABatch; };
    }

    void TearDown() override
    {
        for (TOrderOfPlay* oop : *T->OrderOfPlays)
            oop->FOrvaneOrderOfPlay = nullptr;
        OrderOfPlayTest::TearDown();
    }

    void ShowView(TOrderOfPlay* oop)
    {
        View.FOrderOfPlay = oop;
        oop->FOrvaneOrderOfPlay = &View;
    }

    // A new singles event with a two-line draw: a new player against a new opponent, unscheduled.
    TMatch* OtherMatch(const QString& name) { return MatchInNewEvent(name, AddPlayer(name, 1), 0); }

    // The cells of the order of play that hold a match.
    int FilledCells(const TOrderOfPlay* oop) const
    {
        int filled = 0;
        for (const TOrderOfPlayItem* item : *oop->FOrderOfPlayItems)
            filled += item->FMatch != nullptr;
        return filled;
    }

    struct CommitCounts {
        int Matches;
        int Cells;
    };
    std::vector<CommitCounts> Commits;
    std::set<TMatch*> SavedMatches;
    std::set<TOrderOfPlayItem*> SavedCells;
    int SavesOutsideABatch = 0;
    StubOrderOfPlayView View;
    ScopedPrompter Prompts;
};
