#pragma once
// The light placeholders the draw lottery works on instead of moving entries in the model while it
// searches: one entry placeholder per entry or qualifier link to place, one position placeholder per
// first-round line (or group line) of the stage's draws, their orders, the top-X ranking inside
// separation groups, and the sections of a qualifying draw.
#include "platform/rtl/Collection.h"

#include <QString>

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TDrawMaker;

class TDraw;
class TDrawList;
class TEntry;
class TLink;
class TLinkList;
class TEntryList;
class TMatch;
class TMatchList;
class TMatchPlaceHolder;
class TStage;
class TStringList;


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

    // The lottery's working values. The separation values interned as numbers (0 for an empty value):
    // one key ignoring case and one exact, so the searches of every try compare integers.
    int FSeparationKey = 0;
    int FSeparationExact = 0;
    int FSeparation2Key = 0;
    TMatchPlaceHolder* FPlacedAt = nullptr;  // the position of the current try; nil while unplaced
};

// Saving a lottery: the row takes the placeholder's entry, or its link; a link whose place its source has
// already decided brings that participant with it. Without a placeholder the row empties. The row is not saved.
void PutPlaceHolderOnRow(const TEntryPlaceHolder* holder, TMatch* row);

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

    // The lottery's working values of the current try.
    int FLine = 0;  // the draw line of the row; 0 without a row
    int FRandomIndex = 0;  // index in the lottery order; the entries go into the first ones, byes stay last
    int FFillIndex = 0;  // index in LotteryFillOrder (the seed group slots)
    int FDrawIndex = 0;  // index in LotteryDrawOrder
    int FCandidateMark = 0;  // equals the engine's current mark while the position is a candidate
    int FOrderIndex = -1;  // index of the row in the engine's fill order
    TMatchPlaceHolder* FPartner = nullptr;  // the other line of the row's first-round match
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
    // That text of one row; empty without a row.
    static QString OptionText(const TMatch* row);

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

// The draw lottery engine of one stage: it fills the first-round lines (or group lines) of the stage's
// empty draws with its entries and qualifier links, seeds on their seed lines, byes beside the best
// entries and entries of one separation value kept apart. It runs many random tries, scores each by
// its separation errors, keeps the best and stops at a perfect one. Nothing reaches the model before
// SaveLottery. The caller shows the busy cursor.
class TDrawMaker {
public:
    TDrawMaker();
    ~TDrawMaker();
    TDrawMaker(const TDrawMaker&) = delete;
    TDrawMaker& operator=(const TDrawMaker&) = delete;

    // Prepares the entries and the fill order and runs the lottery; the best one is then in
    // LotteryFillOrder and LotteryDrawOrder.
    void Execute();
    void PrepareEntries();
    // The order does not depend on the number of entries.
    void SetFillOrder(int numEntries);
    void DoLottery();
    // Writes the best lottery into the draw rows in one transaction of the model. Entries (and qualifier
    // links) beyond the draws' lines stay in the stage's entry list; the user is told which and why.
    void SaveLottery();
    // The entries and links of the best lottery that found no line, as their captions in alphabetical order.
    QStringList NotPlaced() const;
    // Why the best lottery must not be saved as the stage's made draw, naming the draw: it has no line to fill,
    // or it left out entries while lines stayed free (a lottery that placed nobody included). Empty when it
    // may be saved.
    QString SaveRefusal() const;
    // Clears the result of every row of the stage's draws that holds an entry, a link or a winner.
    void ClearDraws();

    bool ShowWarnings() const { return FShowWarnings; }
    void SetShowWarnings(bool value) { FShowWarnings = value; }
    // The tries the last lottery ran, and the tries it may run.
    int TriesRun() const { return FTriesRun; }
    int NumTries() const { return FNumTries; }

    // Set by the caller before Execute.
    TStage* Stage = nullptr;
    bool Consolation = false;
    std::unique_ptr<TLinkList> LinkList;  // the list is the engine's, the links are not
    std::unique_ptr<TEntryList> SecondStageEntries;  // the list is the engine's, the entries are not
    TStage* PreviousStage = nullptr;
    int SeparationType = 0;
    int SeparationType2 = 0;
    int SeparationOptimization = 0;  // 1 "First Round", 2 "Optimal"
    bool SeparateOddCouples = false;
    bool SeparateQualifiers = false;
    bool SeparateDoublesPartners = false;
    int SeparateTopX = 0;
    int SeparateTopXType = 0;
    bool SeparateTopXSeedOnly = false;
    bool UseSeedGroups = true;
    bool FShowWarnings = true;
    // Checks a newly placed entry's players for schedule conflicts, telling the user (the entry's own check
    // by default); unset checks nothing.
    std::function<void(TEntry*)> CheckEntryConflicts;

    // Read after Execute.
    std::unique_ptr<TMatchList> FillOrder;
    TEntryPlaceHolders EntryPlaceHolders;
    TEntryPlaceHolderList EntryPlaceHolderList;
    TMatchPlaceHolders MatchPlaceHolders;
    TMatchPlaceHolderList RandomFillOrder;
    TMatchPlaceHolderList LotteryFillOrder;
    TMatchPlaceHolderList LotteryDrawOrder;
    std::vector<std::pair<TMatch*, TEntryPlaceHolder*>> BestLottery;
    int BestNumErrors = 99999;
    QStringList Log;
    QStringList LotteryLog;

private:
    struct TGroupOrder;

    // One try with the random generator seeded with the seed; with logging on it writes LotteryLog
    // and the error text (a try is replayed with logging when it improves on the best).
    int RunTry(int tryNr, int seed, bool logging, QString& errorText);
    void GetSeparationValue(TEntryPlaceHolder* holder, int separationType, const TDrawList& previousDraws,
                            QString& value, QString& value2);
    bool IsQualifyingLottery() const;
    void LogDrawMade();
    void InternSeparations();

    void MergeSeedGroups(int numSeeds);
    void GroupEqualSeeds();
    void GiveByesToSeeds(int byes, int numSeeds);
    void SpreadByes(int byes, int numSeeds);
    void FindByeCandidates(int a, int lo, int hi, std::vector<TMatchPlaceHolder*>& candidates);
    void MoveFirstRoundPartnerToEnd(TMatchPlaceHolder* position);

    void PlaceSeeds(int numSeeds, int& errors, QString& errorText);
    void PlaceEntries(int tryNr, int& errors, QString& errorText);
    void PlaceEntry(TEntryPlaceHolder* entry, int& errors, QString& errorText);
    void ForceEntry(TEntryPlaceHolder* entry, int& errors);
    void Place(TEntryPlaceHolder* entry, TMatchPlaceHolder* position);
    void NoteHeld(const TEntryPlaceHolder* entry);
    int CountHeld(int key, int lo, int hi) const;
    void SortIntoDrawPlaces(TMatchPlaceHolderList& list) const;
    // The log line of the candidates of the entry being placed.
    QString CandidatesText() const;

    // The free positions that can take an entry this try, by draw-place index: the lowest lottery index
    // and the number of them in a range in logarithmic time, kept while the unseeded entries are placed.
    void BuildFreeTree();
    void TakeFromFreeTree(const TMatchPlaceHolder* position);
    int FirstFreeIn(int lo, int hi) const;  // lowest lottery index of a free position in lo..hi, else INT_MAX
    int FreeCountIn(int lo, int hi) const;
    // The position of lo..hi that FindSpreadPlaces followed by the pick of PlaceEntry would choose, found
    // without listing the candidates: its lottery index, and the blocks whose spread it breaks.
    static constexpr int NoSpreadPlace = 1 << 29;
    struct TSpreadPlace {
        int Breaks;
        int Index;
    };
    TSpreadPlace BestSpreadPlace(int key, int lo, int hi) const;
    bool PlaceEntryQuickly(TEntryPlaceHolder* entry, int& errors);

    // In an "Optimal" knock-out whose entries left to place have no top-X rank, second separation or partner
    // rule, the free positions are first shared out among the separation values, from the whole draw down
    // to single lines, so that every value keeps the halves of every block at most one apart wherever the
    // free lines allow; each entry then takes the first free position of its value in lottery order. Placed
    // one at a time, the entries of a large draw fill halves that another value still needs, and such a
    // draw then needs hundreds of tries to find one that keeps the spread.
    struct TShare {
        int Key;  // separation key; 0 no value; -1 a free position left empty
        int Count;
    };
    struct TSpreadPlan;
    bool CanPlanSpread() const;
    int PlanSpread(QString& errorText);  // the breaks of the spread the plan cannot avoid
    void ShareOut(TSpreadPlan& plan, int node, int lo, int hi, const std::vector<TShare>& shares);
    void AddPlannedCandidates(const TEntryPlaceHolder* entry);
    TMatchPlaceHolder* NextPlannedPlace(const TEntryPlaceHolder* entry);
    void AddCandidate(TMatchPlaceHolder* position);
    void DropCandidates(size_t from, size_t to);
    void AddFreeSpreadCandidates(int slotCount, int slotStart, int lo, int hi);
    // Adds the positions of lo..hi that keep the entry's separation value spread over the halves of every
    // block; where none can, those that break the spread of the fewest blocks. Returns that number of blocks
    // (0 when the spread holds), NoSpreadPlace when it added nothing.
    int FindSpreadPlaces(const TEntryPlaceHolder* entry, int slotCount, int slotStart, int lo, int hi, int& errors);
    void FindSpreadPlaces2(const TEntryPlaceHolder* entry, int slotCount, int slotStart, int lo, int hi);
    void FindFirstRoundPlaces(const TEntryPlaceHolder* entry, int lo, int hi);
    int FindSectionPlaces(const TEntryPlaceHolder* entry, int& errors);
    void FindQualifyingPlaces(const TEntryPlaceHolder* entry, int slotCount, int slotStart, int& errors);
    void FindGroupPlaces(const TEntryPlaceHolder* entry, int slotCount, int slotStart);
    void FindGroupSpreadPlaces(const TEntryPlaceHolder* entry, const TGroupOrder& order, int slotCount,
                               int slotStart, int lo, int hi);
    void GetGroupOrder(TGroupOrder& order) const;
    void FilterTopX(const TEntryPlaceHolder* entry, int sections);
    void FilterPartners(const TEntryPlaceHolder* entry);
    void CountPairError(const TEntryPlaceHolder* entry, const TMatchPlaceHolder* position, int& errors) const;
    int NumSections() const;
    void RefreshIndexes();
    bool InSlot(const TMatchPlaceHolder* position, int slotCount, int slotStart) const;
    bool FirstDrawIsElimination() const;
    TDraw* FirstDraw() const;

    int FNumTries = 0;
    int FTriesRun = 0;
    int FEntryCount = 0;  // E: entries of the current try; only the first E lottery positions take one
    std::vector<int> FDrawPlaceOrder;  // the fill-order indexes in draw-place order, the same in every try
    // By fill-order index the row's text among a logged entry's options. A logged try lists every free
    // line for every entry placed without separation, so the texts are made once a lottery, not per entry,
    // and lie one after the other in one text: copied from texts of their own, each a heap block of its own,
    // the lists cost a cache miss a line.
    QString FOptionTexts;
    std::vector<std::pair<qsizetype, qsizetype>> FOptionSpans; // start and length in FOptionTexts
    // Per separation key the draw-place indexes of the positions holding it, sorted: the halving
    // searches count a range by two binary searches instead of walking it.
    std::vector<std::vector<int>> FHeldByKey;
    int FMark = 0;
    std::vector<int> FFreeTree;  // the minimum tree over draw-place indexes; empty while not kept
    std::vector<int> FFreeCount;  // and the count tree beside it
    bool FSpreadPlanned = false;
    std::vector<int> FPlannedKey;  // by draw-place index: the separation key a free position is kept for; -1 none
    std::vector<std::vector<int>> FPlannedByKey;  // by key: the lottery indexes kept for it, ascending
    std::vector<size_t> FPlannedNext;  // by key: the first of them that may still be free
    size_t FFreeLeaves = 0;

    bool FLogging = false;
    std::vector<TMatchPlaceHolder*> FCandidates;
};

// The engine that a wizard shares across its pages; cleared when that engine is destroyed.
TDrawMaker* SharedDrawMaker();
void SetSharedDrawMaker(TDrawMaker* drawMaker);
