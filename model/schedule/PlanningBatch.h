#pragma once
// One save transaction and classify batch around a whole run of match changes, shared by the draw maker
// and the planners.
#include "model/core/Tournament.h"
#include "model/core/Transaction.h"

// Runs the changes inside the tournament's save transaction and classify batch, so that every match and
// cell saved is written in one batch. Both are committed also when the changes raise.
template <class Changes> void RunInPlanningBatch(TTournament* tournament, Changes changes)
{
    TOrvaneTransaction* transaction = tournament->Transaction();
    transaction->BeginTransaction();
    tournament->ClassifyBatch->BeginTransaction();
    const auto commit = [&] {
        transaction->MatchListType = mltPlanningMakeDraw;
        transaction->Commit();
        tournament->ClassifyBatch->Commit();
    };
    try {
        changes();
    } catch (...) {
        commit();
        throw;
    }
    commit();
}
