#pragma once
// What the planners share when they save: one save transaction and classify batch around a whole run,
// and the twin that follows a planned match.
#include "model/OrvaneTournament.h"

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

// The mirrored cell of a round-robin grid, which is played together with the match; none otherwise (a
// knock-out match's loser row is a row of its own and keeps its time).
TMatch* MirroredTwin(const TMatch* match);
