#pragma once
// The federation editions' seeding of one stage before its draw lottery: how many seeds the regulations of
// the edition allow, the order the seeds are numbered in, the numbering with its tie-break runs, and the
// referee's change of a seed number by hand. The draw wizard shows and asks; these functions order and
// write, so that tests run them without a window.
#include <QString>

#include <vector>

class TEntry;
class TStage;
class TStageEntry;
class TStageEntryList;

namespace qvf_seeding {

// The seeds the edition's regulations allow in the stage, with the Q/LL places reserved on top of its
// entries.
int SeedCount(int edition, const TStage& stage, bool qualifying, int qualifierPlaces);

// The edition's seeding order of the stage entries (best first), an exchange sort whose order of ties is
// kept; entries still equal fall to their random tags.
void SortSeedOrder(TStageEntryList& list, int edition);

// The entry has nothing to be seeded on: it keeps no seed and takes no part in tie-breaks.
bool HasNoSeedValue(int edition, const TEntry& entry);
// The value equal entries tie on; 0 for none.
double SeedTieValue(int edition, const TEntry& entry);

// Both seed numbers of every stage entry of the stage back to 0, saving those that change; the seed
// tie-breaks stay.
void ClearSeeds(const TStage& stage);

// Numbers the first seeds of the sorted stage entries (position + 1 while below the seed count; an entry
// without a seeding value leaves its number unused) and gives each run of equal tie values the tie-breaks
// 1, 2, 3 ...; every stage entry it reaches is saved.
void NumberSeeds(const TStageEntryList& sorted, int numSeeds, int edition);

// The whole calculation of the wizard: sorts the stage's entries, counts, clears and numbers the seeds.
// Returns the seed count.
int CalculateSeeds(TStage& stage, bool qualifying, int qualifierPlaces, int edition);

// The order of the seeds page: seeds first (consolation stages by their consolation seeds), then the
// edition's seeding keys, then the name.
void SortSeedsPage(std::vector<TStageEntry*>& rows, int edition, bool consolation);

// A seed typed by the referee: either the seed or the message that refuses it. The upper limit is the seed
// count, and no further than one place after the entries seeded so far (the seed list has no gaps).
struct TSeedInput {
    int Seed = 0;
    QString Error;
    bool Valid() const { return Error.isEmpty(); }
};
TSeedInput ReadSeed(const QString& text, int numSeeds, int seededOthers);

// Puts the selected stage entry at that seed among the seeded rows (in the page's order), moving it when it
// is already seeded, then numbers them 1, 2 ... (0 beyond the seed count) and saves each.
void ChangeSeed(const std::vector<TStageEntry*>& rows, TStageEntry* selected, int seed, int numSeeds);

} // namespace qvf_seeding
