#pragma once
// One save transaction and classify batch around a whole run of match changes, shared by the draw maker
// and the planners; the classify batch alone for the loader's runs of saves.
#include "model/core/Tournament.h"
#include "model/core/Transaction.h"

// Runs the changes inside the tournament's classify batch, so that the matches saved are classified once
// at the end. The batch is committed also when the changes raise.
template <class Changes> void RunInClassifyBatch(TTournament* tournament, Changes changes)
{
    TClassifyBatch& batch = *tournament->ClassifyBatch;
    batch.BeginTransaction();
    try {
        changes();
    } catch (...) {
        batch.Commit();
        throw;
    }
    batch.Commit();
}

// Runs the changes inside the tournament's save transaction and classify batch, so that every match and
// cell saved is written in one batch: all of them, or none when the changes raise (the error goes on).
template <class Changes> void RunInPlanningBatch(TTournament* tournament, Changes changes)
{
    TTransactionGuard transaction(tournament, true);
    changes();
    transaction->MatchListType = mltPlanningMakeDraw;
    transaction.Commit();
}
