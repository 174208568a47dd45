#pragma once
// Pairing of one round of a Swiss ladder: the participants are ordered by byes, wins and seeds, then a
// depth-first search with backtracking pairs them so that nobody meets an earlier opponent again.
// Pure data in memory: the rounds dialog builds the input from the draw and writes the result back.
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TEntry;
class TEntryList;

class TSwissEntry {
public:
    TSwissEntry();
    ~TSwissEntry();
    TSwissEntry(const TSwissEntry&) = delete;
    TSwissEntry& operator=(const TSwissEntry&) = delete;

    bool HasSeed() const { return FSeed1 != 0; }

    TEntry* FEntry = nullptr;  // nil for the bye entry, which stands for the absence of an opponent
    std::unique_ptr<TEntryList> FOpponents;  // entries this one may still meet, all after it in the order
    int FOpponentIndex = 0;  // the candidate of FOpponents the search is trying
    bool FHasByeInCurrentRound = false;  // the bye entry and the entry chosen for the bye
    int FNumWins = 0;
    int FRank = 0;  // standing in the draw, 1 = best
    int FShadowSeed = 0;  // own seed, or the seed of the seeded entry this one is set against; 0 = none
    int FRandomTag = 0;  // random tie-break, 1..10000
    QString FSeed;  // seed text as shown ("5" or "5/8"), empty when unseeded
    int FSeedFriend = 0;  // 1-based place tying a seeded entry to its shadow partner; 0 = none
    int FNumByesInPreviousRounds = 0;
    bool FWonPreviousRound = false;
    int FSeed2 = 0;
    int FSeed1 = 0;  // 0 = unseeded
};

class TSwissMatch {
public:
    bool HasEntry(const TSwissEntry* entry) const { return FSwissEntry1 == entry || FSwissEntry2 == entry; }

    TSwissEntry* FSwissEntry1 = nullptr;  // not owned
    TSwissEntry* FSwissEntry2 = nullptr;  // not owned
};

class TSwissMatchList {
public:
    int Count() const { return int(FItems.size()); }
    TSwissMatch* Get(int index) const;
    TSwissMatch* operator[](int index) const { return Get(index); }
    // Either side may be nil for an earlier pairing of an entry that is not in the round.
    TSwissMatch* AddMatch(TSwissEntry* side1, TSwissEntry* side2);
    void Delete(int index);
    void Clear() { FItems.clear(); }
    // The first pairing with a side of that entry; nil finds the pairing of the bye entry.
    TSwissMatch* FindEntry(const TEntry* entry) const;
    // True when a pairing joins the two entries in either order, compared by their entries.
    bool FindMatchBetween(const TSwissEntry* a, const TSwissEntry* b) const;

private:
    std::vector<std::unique_ptr<TSwissMatch>> FItems;
};

class TSwissEntries {
public:
    int Count() const { return int(FItems.size()); }
    TSwissEntry* Get(int index) const;
    TSwissEntry* operator[](int index) const { return Get(index); }
    TSwissEntry* Add(std::unique_ptr<TSwissEntry> entry);
    TSwissEntry* Add() { return Add(std::make_unique<TSwissEntry>()); }
    void Clear() { FItems.clear(); }
    int IndexOf(const TSwissEntry* entry) const;
    // The first participant with that entry; nil finds the bye entry.
    TSwissEntry* FindEntry(const TEntry* entry) const;

    void SortRank();
    // The pairing order: bye holders, then wins descending; inside a score group each seed beside its
    // shadow partner, seeds in order, then the rest at random. Expects the list sorted by SortRank.
    void SortByeWinsSeedRandom();

private:
    template <class Comparer>
    void SortBy(const Comparer& comparer);
    std::vector<std::unique_ptr<TSwissEntry>> FItems;
};

// The comparers of the orders (<0, 0, >0). Where a flag or seed comes first, entries with it precede
// the others; a seed key with zero last counts zero as the largest number.
struct TSwissEntryRankComparer {
    // Rank ascending, seeded entries first, random tag.
    int Compare(const TSwissEntry* a, const TSwissEntry* b) const;
};
struct TSwissEntryByeWinsRandomComparer {
    // Bye holders first, wins descending, random tag.
    int Compare(const TSwissEntry* a, const TSwissEntry* b) const;
};
struct TSwissEntryByeSeedComparer {
    // Bye holders first, wins descending, shadow seed (zero last), seed friend (zero last), random tag.
    int Compare(const TSwissEntry* a, const TSwissEntry* b) const;
};

class TSwissEngine {
public:
    TSwissEngine();
    ~TSwissEngine();
    TSwissEngine(const TSwissEngine&) = delete;
    TSwissEngine& operator=(const TSwissEngine&) = delete;

    // Takes copies of the participants, in the order given, and offers each the later ones it has
    // not met in PreviousMatches.
    void InitSwissEntries(const TSwissEntries& entries);
    // Pairs the participants into CurrentMatches. False, with CurrentMatches empty, when no pairing
    // exists or when the search used up its step budget (GaveUp tells the two apart).
    bool GenerateMatches();

    bool GaveUp() const { return FGaveUp; }
    int64_t StepBudget() const { return FStepBudget; }
    void SetStepBudget(int64_t budget) { FStepBudget = budget; }
    // Candidate tries the last GenerateMatches made.
    int64_t Steps() const { return FSteps; }

    TSwissEntries SwissEntries;  // the engine's copies, in pairing order
    TSwissMatchList PreviousMatches;  // earlier rounds; sides are the caller's participants
    TSwissMatchList CurrentMatches;  // the pairings of the last GenerateMatches, in the order made

private:
    // The search is exponential in its worst case; a late round of a large ladder could otherwise
    // keep the window frozen for hours. Ten million tries take a few seconds.
    int64_t FStepBudget = 10'000'000;
    int64_t FSteps = 0;
    bool FGaveUp = false;
};
