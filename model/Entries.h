#pragma once
// Entries of one or two players into an event, their collection and the typed entry lists.
#include "model/ModelBase.h"

class TEntry : public TModelItem {
public:
    explicit TEntry(TModelCollectionBase* collection = nullptr);
    ~TEntry() override;


    // Queues the entry once in the open transaction, else fires OnSaveEntry.
    void Save();
    // Leaves players and event, deletes the stage entries, persists the deletion and frees the entry.
    void Delete();
    bool CanDelete() const;
    // Asks the window to open the entry's properties.
    void Properties();

    void SetEvent(TEvent* value);
    void SetPlayer1(TPlayer* value);
    void SetPlayer2(TPlayer* value);
    void SetRatingSection(TRatingSection* value);
    void SetEntryType(int value) { FEntryType = value; }

    // Exchanges the two players through their setters; saves a stored entry.
    void Switch();
    // Re-apply the partner order of mixed doubles (women or men first) and of other doubles
    // (alphabetical), as the tournament's settings say.
    void ShowWomenFirst();
    void ShowPartnersAlpha();

    // The players' names in the tournament's name format joined by "+", each with its country code
    // when asked; a missing partner that is wanted shows as "<Partner Wanted>".
    QString Caption(bool showCountry) const;
    // The same with the players' short names.
    QString InitialCaption(bool showCountry) const;
    // The entry's stage entry of the stage, made and saved when it has none; nil for a nil stage.
    TStageEntry* AddToStage(TStage* stage);
    // The entry stands on a draw line of a draw of its event in that stage.
    bool IsInStageDraw(const TStage* stage) const;

    // The entry has a stage entry in a stage of that kind.
    bool IsOnMainList() const;
    bool IsOnQualList() const;
    bool IsOnPreQualList() const;
    bool IsOnReserveList() const;
    bool IsOnExcludeList() const;

    // Acceptance-method codes per rule set; their alphabetical order is the acceptance priority.
    // An empty code means the entry has no method under that rule set.
    QString AcceptMethod(int stageType) const;
    QString JuniorAcceptMethod() const;
    QString JuniorAcceptMethodDoubles() const;
    QString VendraAcceptMethod() const;
    QString VendraAcceptMethodDoubles() const;
    QString SeniorAcceptMethod() const;
    QString SeniorAcceptMethodDoubles() const;
    QString WheelAcceptMethod() const;
    QString WheelAcceptMethodDoubles() const;
    QString BeachAcceptMethod() const;
    // How many singles main-draw places (and qualifying or wild-card places) the pair holds in the
    // singles events of this event's age limit.
    void JuniorDoublesNumMainDraw(int& numSinglesMainDraw, int& numSinglesQualorMainWC) const;
    int JuniorDoublesNumRanked() const;
    QString QVFProDoublesSeedPrio() const;
    void CalculateMeritsMD(int& bestSiRnkUsed, int& combinedMerit, int& bestMerit, bool& protectedRankingUsedP1,
                           bool& protectedRankingUsedP2) const;

    // The entry's values over its players; a missing value becomes a substitute that sorts last.
    int Ranking() const;
    int RankingGroup() const;
    double QVR() const;
    int QVRConfidence() const;
    double UTR() const;
    int UTRStatus() const { return 0; }
    double Points() const;
    double Rating() const;
    double AvgRating() const;
    double LTAPseudoRating() const;
    int Level() const;
    double TeamRating() const;

    // Doubles rankings combined over both players; 0 in a singles event or without a partner.
    int BestSinglesRanking() const;
    int BestDoublesRanking() const;
    int CombinedProRanking() const;
    int CombinedPro_or_QVFRanking() const;
    int CombinedRanking() const;
    int CombinedAcceptRanking() const;
    int CombinedSeedRanking() const;
    int CombinedRankWheel() const;
    int CombinedJuniorRankingGroup() const;
    int CombinedSeedRankingJunior() const;
    int CombinedSeedRankingPro() const;
    int CombinedRankingJunior() const;
    int CombinedRankingPro() const;
    int VirtualSeedRankingJunior() const;

    TPlayer* FPlayer1{};  // first player; set for every entry in use
    TPlayer* FPlayer2{};  // partner in a doubles event; nil in singles and while the partner is missing
    TEvent* FEvent{};  // the event entered
    std::unique_ptr<TMatchList> FMatches;  // the draw rows on which the entry stands; maintained by the match's entry setter
    std::unique_ptr<TMatchList> FScheduledMatches;  // working list refilled by `GetScheduledMatches`
    bool FPartnerWanted{};  // doubles entry still looking for a partner
    bool FChecked{};  // check mark of the entry in the entry list views; true for a new entry
    bool FExclude{};  // false for a new entry; no rule of the model reads it
    int FNationalOrder{};  // national order number (column "Nat #.")
    int FEntryType{};  // entry type, a plain value set through the property setter and used by the entry-list order
    bool FEntered{};  // true: entered by the entry deadline and accepted on the entry rankings; false: signed in o
    int FSeedTieBreak{};  // seeding tie-break of the main draw
    int FAcceptTieBreak{};  // acceptance tie-break
    int FSignedIn{};  // sign-in status: 0 none, 1 "Signed-in", 2 "Pres Elig", 3 "Apply SE", 4 "MDO", 5 "Not Req.",
    int FAcceptPosition{};  // position within the accept type (0 = none)
    int FAcceptType{};  // accept type: 0 none, 1 "Main", 2 "Qual", 3 alternate ("Alt" or "Res" by edition and organi
    bool FProtectedRanking1{};  // player 1 is accepted on a protected singles ranking
    bool FProtectedRanking2{};  // player 2 is accepted on a protected singles ranking
    int FChip{};  // chip number of the main draw
    int FQChip{};  // chip number of the qualifying
    int FQSeedTieBreak{};  // seeding tie-break of the qualifying
    int FLuckyLoserTieBreak{};  // lucky-loser tie-break
    int FQVFOrder{};  // order number given by the federation
    int FReserve{};  // reserve number (0 = none)
    bool FProtectedRanking2D{};  // player 2 is accepted on a protected doubles ranking
    bool FProtectedRanking1D{};  // player 1 is accepted on a protected doubles ranking
    int FSignedInConsolation{};  // sign-in status for the consolation, same values as `FSignedIn`
    TDateTime FWithDrawDate{};  // moment of withdrawal; 0 = not withdrawn
    QString FWithDrawReason;  // reason of the withdrawal
    bool FPlayUp{};  // the entry may play up (column "Can Play up")
    QString FOnlinePartner;  // partner named in an online entry, before a partner record is linked
    int FRecentForm{};  // recent-form value (0 = none)
    int FCSeedTieBreak{};  // seeding tie-break of the consolation
    int FPosition2{};  // last place of the entry's final position range
    int FPosition1{};  // first place of the entry's final position range
    int FRandomTag{};  // random number drawn by the entry-list orders for random tie-breaks
    std::unique_ptr<TStageEntryList> FStageEntries;  // the entry's stage entries (non-owning: the stage entries belong to the tournament's stage-
    QString FForeignID;  // identifier of the entry in an outside system (imports)
    int FSectionWildCard{};  // section wild-card value; carried, no rule of the model reads it
    TRatingSection* FRatingSection{};  // rating section of the event in which the entry is placed
    bool FStartRatingSection{};  // true for the entry that opens a rating section (set when the rating dialog divides an even
    QString FValidationMessage;  // validation message stored with the entry
    int FValidationStatus{};  // validation status stored with the entry (read back by `FlagStatusLTA`)
};

class TEntries : public TModelCollection<TEntry> {
public:
    using TModelCollection::TModelCollection;
};

class TEntryList : public TTypedList<TEntry> {
public:
    TEntry* GetEntry(int index) const { return Get(index); }
    void SetEntry(int index, TEntry* entry) { Put(index, entry); }

    // Orders that need no list: the lottery calls them on bare entries. Negative puts Entry1 first.
    static int CompareAcceptType(const TEntry* Entry1, const TEntry* Entry2);
    static int CompareAcceptPosition(const TEntry* Entry1, const TEntry* Entry2);
    static int CompareSeedRankingJunior(const TEntry* Entry1, const TEntry* Entry2);
    static int CompareRankingGroup(const TEntry* Entry1, const TEntry* Entry2);

    // The first entry of the event; none for no event.
    TEntry* FindEvent(const TEvent* event) const;

    bool FVisible = false;
    int FEntryListType = eltComplete;
    TStage* FStage = nullptr;  // stage context of the stage-aware orders; not owned
};

class TEntryListList : public TTypedList<TEntryList> {
public:
    TEntryList* GetEntryList(int index) const { return Get(index); }
    void SetEntryList(int index, TEntryList* list) { Put(index, list); }
};
