#pragma once
// The light placeholders the draw lottery works on instead of moving entries in the model while it
// searches: one entry placeholder per entry or qualifier link to place, one position placeholder per
// first-round line (or group line) of the stage's draws, their orders, the top-X ranking inside
// separation groups, and the sections of a qualifying draw.
#include "platform/rtl/Collection.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TDraw;
class TEntry;
class TLink;
class TMatch;
class TStage;

// The lottery engine of one stage. The placeholder orders read its stage.
class TDrawMaker {
public:
    TStage* FStage = nullptr;  // the stage whose draws the lottery fills; not owned
};

// What the top-X ranking reads of an entry beyond its own fields: the entries model's ranking values
// per edition, organisation and ranking settings, and its acceptance comparisons. The lottery engine
// hands these readers in; an unset reader reads "none" (ranking 999999, 0 otherwise) and an unset
// comparison finds two entries equal.
// The per-event values read from the entries model by default; a caller (or a test) may replace a reader.
struct TLotteryEntryValues {
    std::function<int(const TEntry*)> Ranking = ModelRanking;  // the entry's event ranking; 999999 unranked
    std::function<double(const TEntry*)> Points = ModelPoints;  // the entry's points for its event
    std::function<double(const TEntry*)> Rating = ModelRating;  // the entry's rating for its event
    std::function<int(const TEntry*)> CombinedJuniorRankingGroup = ModelCombinedJuniorRankingGroup;  // doubles, juniors
    std::function<int(const TEntry*)> CombinedRankingJunior = ModelCombinedRankingJunior;  // doubles, juniors/regional
    std::function<int(const TEntry*)> CombinedRankingPro = ModelCombinedRankingPro;  // doubles, juniors edition
    std::function<int(const TEntry*)> VirtualSeedRanking = ModelVirtualSeedRanking;  // first player's, juniors singles
    std::function<int(const TEntry*, const TEntry*)> CompareSeedRankingJunior = ModelCompareSeedRankingJunior;
    std::function<int(const TEntry*, const TEntry*)> CompareAcceptType = ModelCompareAcceptType;
    std::function<int(const TEntry*, const TEntry*)> CompareAcceptPosition = ModelCompareAcceptPosition;
    static int ModelRanking(const TEntry* entry);
    static double ModelPoints(const TEntry* entry);
    static double ModelRating(const TEntry* entry);
    static int ModelCombinedJuniorRankingGroup(const TEntry* entry);
    static int ModelCombinedRankingJunior(const TEntry* entry);
    static int ModelCombinedRankingPro(const TEntry* entry);
    static int ModelVirtualSeedRanking(const TEntry* entry);
    static int ModelCompareSeedRankingJunior(const TEntry* a, const TEntry* b);
    static int ModelCompareAcceptType(const TEntry* a, const TEntry* b);
    static int ModelCompareAcceptPosition(const TEntry* a, const TEntry* b);
};

class TEntryPlaceHolder : public TCollectionItem {
public:
    bool HasSeed() const { return FSeed1 >= 1 && FSeed1 <= 99998; }
    bool HasTopXRanking() const { return FTopXRanking >= 1 && FTopXRanking <= 999; }
    // The line of the lottery log: seed text in the stage (when the entry is in it), caption or link
    // name, separation and random number, each followed by two blanks.
    QString Caption(const TStage* stage) const;

    TEntry* FEntry = nullptr;  // the entry to place; nil for a qualifier link
    TLink* FLink = nullptr;  // the link to place instead of an entry; nil for an entry
    int FRandom = 0;  // random tie-break, 0..998
    int FSeed1 = 0;  // first seed number in the stage; 99999 when unseeded
    int FSeed2 = 0;  // second seed number; equal to FSeed1 when the stage gives none
    int FTopXRanking = 999999;  // rank inside its separation group (1..X), 999999 outside the top X, 0 exempt
    int FLevel = 0;  // sum of the players' level numbers
    int FHasBye = 0;  // 1 when the entry receives a bye in the current try
    int FRanking = 999999;  // ranking value of the top-X order
    int FRankingPro = 0;  // combined professional ranking (juniors edition)
    int FRankingJunior = 0;  // junior ranking (juniors and regional editions)
    int FRankingGroup = 0;  // combined junior ranking group (juniors edition)
    int FGender = 0;  // gender of the first player
    QString FSeparation;  // separation value compared during the lottery
    QString FSeparation2;  // value of the second separation type
    QString FDisplaySeparation;  // FSeparation as shown (without the random suffix of an odd couple)
    QString FDisplaySeparation2;
    int FTopXPoints = 0;  // kept with the placeholder; the lottery does not read it
    double FPoints = 0;  // points of the entry for the top-X order
    double FRating = 0;  // rating of the entry for the top-X order
};

class TEntryPlaceHolders : public TOwnedCollection<TEntryPlaceHolder> {
public:
    using TOwnedCollection::Add;
    TEntryPlaceHolder* Add() { return Emplace(); }
    TEntryPlaceHolder* Items(int index) const { return GetItem(index); }
    // A new random tie-break 0..998 for every item, and top-X ranking and ranking back to 0.
    void Randomize();
};

class TEntryPlaceHolderList : public TTypedList<TEntryPlaceHolder> {
public:
    TEntryPlaceHolder* GetEntryPlaceHolder(int index) const { return Get(index); }
    void SetEntryPlaceHolder(int index, TEntryPlaceHolder* item) { Put(index, item); }

    // Quicksorts; ties that survive every key fall to the random tie-break.
    void SortSeedLevelRandom();
    void SortSeedByeRandom();  // bye receivers first
    void SortSeedLevelGroup();
    void SortSeedByeGroup();
    // Exchange sorts keeping each separation group together, best first.
    void SortGroupRanking();
    void SortGroupPoints();
    void SortGroupRating();
    void SortGroupAcceptOrder();

    // Fills the ranking values of every item by edition, orders the list by SeparateTopXType (0 ranking,
    // 1 points, 2 rating, 3 acceptance, other values keep the order) and numbers the items of each
    // separation group: 1..TopX, then 999999.
    void SelectTopXPerGroup(int topX, int separateTopXType, bool secondStage);
    // Only seeds take part in top-X separation.
    void ClearTopXForNonSeeds();

    bool Doubles = false;  // the event is a doubles event
    TLotteryEntryValues EntryValues;

private:
    // Separation, then the value highest first (compared exactly), then the random number.
    void ExchangeSortGroupsByValue(double TEntryPlaceHolder::*value);
};

class TMatchPlaceHolder : public TCollectionItem {
public:
    TEntryPlaceHolder* FEntryPlaceHolder = nullptr;  // the entry drawn into this position; nil while free
    TMatch* FMatch = nullptr;  // the draw row of the position; may be nil
    int FRandom = 0;  // random tie-break, 0..998
    int FSeedGroup = 0;  // positions of one group are shuffled among themselves
    int FHasBye = 0;  // 1 when the position stays empty as a bye (qualifying draws)
};

class TMatchPlaceHolders : public TOwnedCollection<TMatchPlaceHolder> {
public:
    using TOwnedCollection::Add;
    TMatchPlaceHolder* Add() { return Emplace(); }
    TMatchPlaceHolder* Items(int index) const { return GetItem(index); }
};

class TMatchPlaceHolderList : public TTypedList<TMatchPlaceHolder> {
public:
    TMatchPlaceHolder* GetMatchPlaceHolder(int index) const { return Get(index); }
    void SetMatchPlaceHolder(int index, TMatchPlaceHolder* item) { Put(index, item); }

    TMatchPlaceHolder* FindMatch(const TMatch* match) const;
    int IndexOfMatch(const TMatch* match) const;
    // The first position whose row has that line (planning number modulo 1000).
    TMatchPlaceHolder* FindLineNr(int lineNr) const;
    TMatchPlaceHolder* FindEntryPlaceHolder(const TEntryPlaceHolder* entryPlaceHolder) const;
    // "draw-planning  " for every position with a row: the options written to the lottery log.
    QString AsString() const;

    // Draws in the seed order of the stage's draws (draw 1, the last draw, ...), then line order.
    void SortDrawPlaces(TDrawMaker* drawMaker);
    void SortDrawName();
    void SortSeedingRandom();

    TDrawMaker* MyDrawMaker = nullptr;  // the engine whose stage SortDrawPlaces reads
};

// One section of a qualifying draw during the lottery.
class TQualSection {
public:
    TQualSection();
    ~TQualSection();
    TQualSection(const TQualSection&) = delete;
    TQualSection& operator=(const TQualSection&) = delete;

    // Every position holds an entry or stays a bye.
    bool IsFull() const;

    int FNumSeparationEntries = 0;  // entries in the section sharing the separation of the one being placed
    int FSectionNr = 0;  // 0-based
    std::unique_ptr<TMatchPlaceHolderList> FMatchPlaceHolderList;  // the section's positions
};

// Owns its sections.
class TQualSections {
public:
    int Count() const { return int(FItems.size()); }
    TQualSection* Get(int index) const;
    TQualSection* operator[](int index) const { return Get(index); }
    TQualSection* Add();
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TQualSection>> FItems;
};

class TQualSectionList : public TTypedList<TQualSection> {};
