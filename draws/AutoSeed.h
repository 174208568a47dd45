#pragma once
// Automatic seeding of one stage's entries: the seeding orders, the entries without a value for an order,
// and the seed numbers of an elimination draw or of round-robin groups. The seeding dialog lists and
// shows; these functions order and write, so that tests run them without a window.
#include "model/core/ModelTypes.h"

#include <vector>

class TEntry;
class TEvent;
class TStage;
class TStageEntry;

struct TSeedNumbers {
    int Seed1 = 0;
    int Seed2 = 0;
    bool operator==(const TSeedNumbers&) const = default;
};

// Numbering types: one by one, or in blocks ("3/4", "5/8").
constexpr int SeedTypeSingle = 1;
constexpr int SeedTypeBlocks = 2;

// The n-th seed (1-based) of an elimination draw.
TSeedNumbers EliminationSeed(int n, int seedType);
// The n-th seed (1-based) of S seeds spread over G round-robin groups.
TSeedNumbers RoundRobinSeed(int n, int groups, int seeds, int seedType);

// The entry has no value for the order (such entries stay unseeded when the dialog says so).
bool HasNoSeedValue(const TEntry* entry, TSeedMethod order);

// The stage's entries the seeding lists, in the stage's order: a doubles entry without a partner is left out.
std::vector<TStageEntry*> SeedableStageEntries(const TStage* stage);

// Sorts ascending in the order (best first); entries equal after the order's chain by name. The random
// step of a chain draws one key per entry for this sort from the random service.
void SortSeedOrder(std::vector<TStageEntry*>& rows, TSeedMethod order);

// Seeds the first N rows of an elimination draw; with `blanks` rows without a value lose their seed and
// take no number. Only stage entries whose seed changes are saved, in one model transaction.
void SeedElimination(const std::vector<TStageEntry*>& rows, int n, int seedType, bool blanks, TSeedMethod order);
// Clears every listed seed, then seeds the first S rows over G groups; one model transaction.
void SeedRoundRobin(const std::vector<TStageEntry*>& rows, int seeds, int groups, int seedType, bool blanks,
                    TSeedMethod order);
