#pragma once
// Entries of one or two players into an event, their collection and the typed entry lists.
#include "model/core/ModelBase.h"

#include <unordered_set>
#include <vector>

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
    // The pair in the order the file holds it, as the loader reads it: the partner order rules are not
    // applied, since that order may be a switch the user made.
    void SetPlayersAsStored(TPlayer* player1, TPlayer* player2);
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
    // The players' first-last or last-first names joined by "+", without countries.
    QString FLCaption() const;
    QString LFCaption() const;
    // LFCaption with the partner first; "+" only between two present parts.
    QString LFCaption21() const;
    // Player 1's value, then "/" and player 2's when it is set and differs (also after an empty first).
    QString CountryCode() const;
    QString StateCode() const;
    QString Club() const;
    // Player 1's member ID, then "/" and player 2's whenever that one is set, equal or not.
    QString MemberID() const;
    // Appends the entry's element of the draw feed as one line; values are escaped for XML.
    void DrawXML(TStringList* list) const;
    // The text, number or fraction an entry (and, for player columns, one of its players) yields in a
    // list or report column; stage columns need a stage.
    QString GetStringValue(int id, const TPlayer* player, const TStage* stage) const;
    int GetIntegerValue(int id, const TPlayer* player, const TStage* stage) const;
    double GetFloatValue(int id, const TPlayer* player, const TStage* stage) const;
    // The entry's final-position record in the first draw of the stage in which it has one.
    TDrawFinalPosition* StageFinalPosition(const TStage* stage) const;
    // The standings rank of the entry's last group line with statistics in the stage; 999 without one.
    int RoundRobinRanking(const TStage* stage) const;
    // The entry's stage entry of the stage, made and saved when it has none; nil for a nil stage.
    TStageEntry* AddToStage(TStage* stage);
    // The same for the first stage of that type in the entry's event; nil when the event has none.
    TStageEntry* AddToStageType(int stageType);
    // As AddToStageType, but a newly made stage entry becomes the entry's only one.
    TStageEntry* SetToStageType(int stageType);
    // The entry was put off a draw line of the stage and stands on none of its draws any more: the referee is
    // asked whether it leaves the stage's list, and on Yes it goes to the event's Exclude list, as a withdrawal
    // from the roster takes it. True when it moved; nothing is asked while it still stands in a draw of
    // the stage, or is not on the stage's list, or the event has no Exclude list.
    bool AskWithdrawnFromStage(TStage* stage);
    // The entry's stage entry of the stage carries a seed (the flag is not read).
    bool HasStageSeed(const TStage* stage, bool qualification) const;
    // The seed text of the entry's stage entry of the stage; empty without one.
    QString StageSeed(const TStage* stage) const;
    // Fills the list with the players the given player of this entry may pair with in its event:
    // the players still alone there, and the player's own partner.
    void GetPartners(const TPlayer* player, TPlayerList* list) const;
    // A judo tournament that weighs in needs the first player's weight checked, a doubles entry
    // its partner.
    bool IsComplete() const;
    // Moves the entry into another event (into its main draw) or enters its players there as a new
    // entry; both refuse through the prompter when a player has entered that event already, and
    // MoveTo also when the entry stands in a draw.
    void MoveTo(TEvent* event);
    void CopyTo(TEvent* event);
    int FlagStatusLTA() const { return FValidationStatus; }
    // Checks both players (each shows its own message when asked); true when either has a clash.
    bool CheckConflicts(bool showMessage) const;

    // What the entry still has to play, and where. Include-finished adds decided matches;
    // include-not-scheduled adds later unscheduled ones (the next match is always there). Matches of
    // a later stage that a link may bring the entry to count until it is placed in that stage.
    void GetMatchesToPlay(TMatchList* MatchList, bool IncludeFinished, bool IncludeNotScheduled) const;
    // Refill ScheduledMatches: the unfinished matches; the older rule only the scheduled ones.
    void GetScheduledMatches();
    void GetScheduledMatches_FirstMatch();
    // One starting row per draw (and kind of row) in which the entry plays.
    void FindInDraw(TMatchList* MatchList) const;
    // The court on which one of the entry's matches is now being played; nil when none.
    TCourt* IsOnCourt() const;
    // The entry still has a match to play.
    bool Active() const;
    // The entry is out of its event: it has nothing left to play and it lost there (a knock-out match, or a
    // group's place below the first that took it no further) or left (withdrawn or disqualified from a stage).
    // A champion, who has nothing left to play either, is not.
    bool OutOfEvent() const;
    // How many of ScheduledMatches (as last filled) lie on that day and weigh with the match: in an
    // elimination draw only those before or after it, else only those of its draw, from its own
    // event and stage; all others.
    int MatchesOnDate(TDateTime aDate, const TMatch* Match) const;
    // The same count for each of the dates at once, the match's path found once: counts[i] for dates[i].
    // A caller asking for many entries gives the path (MatchPath of the match) so that it is found once.
    void MatchesOnDates(const std::vector<TDateTime>& dates, const TMatch* Match, std::vector<int>& counts,
                        const std::unordered_set<const TMatch*>* path = nullptr) const;
    // The matches before and after the match in its elimination draw, that weigh with it; empty otherwise.
    static std::unordered_set<const TMatch*> MatchPath(const TMatch* Match);
    int MaxMatchesToFinal() const;
    // Decided matches that were played out (walkovers and matches not played do not count).
    int NumMatchesPlayedExclWalkovers() const;
    // Percentage (rounded half to even) of the time slots of the first MaxDays tournament days (0:
    // all) in which a player of the entry is unavailable; 100 without any slot.
    int NotAvailablePercentage(int MaxDays) const;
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
    // None for an empty (or blank) key; the key compares ignoring the case of A-Z.
    TEntry* ItemByForeignID(const QString& foreignID) const;
};

class TEntryList : public TTypedList<TEntry> {
public:
    TEntry* GetEntry(int index) const { return Get(index); }
    void SetEntry(int index, TEntry* entry) { Put(index, entry); }

    // Entries of singles and of doubles events.
    int NumSingles() const;
    int NumDoubles() const;
    // The full names of the entries' events, one per entry (repeats included), blank-separated.
    QString EventNames() const;
    // Finders; each gives nil for a nil argument or when nothing matches.
    TEntry* FindPlayer(const TPlayer* player) const;
    // The entry of exactly these two players, in either order (a nil second player: a lone entry).
    TEntry* FindPlayer(const TPlayer* Player1, const TPlayer* Player2) const;
    TEntry* FindEntry(const TEntry* entry) const;
    TEntry* FindEvent(const TEvent* event) const;
    // A doubles entry by both member IDs in either order, a singles entry by the first with the
    // second empty; IDs compare case-sensitively.
    TEntry* FindMemberID(const QString& ID1, const QString& ID2) const;
    // Reorders for printing in columns of NumPerPage: read NumPerPage places at a time, the former
    // order runs down the columns; unfilled places of the last row hold nil.
    void SortStacked(int NumPerPage);
    // A fresh random tag (1..10000) for every entry, then ascending by tag.
    void SortRandom();
    // Fresh random tags, then lighter first and equal weights by tag.
    void SortWeightRandom();
    // By the places of the entries' events in the tournament's events.
    void SortEventOrder();
    int CompareEventIndex(const TEntry* Entry1, const TEntry* Entry2) const;
    // Sorts by country and numbers the entries 1, 2, ... within each run of one country pair (the count
    // runs on across events); nothing is saved.
    void CalculateNationalOrder();
    // Draws the seeding tie-breaks of entries with equal ranking groups and seed rankings and saves them
    // on their stage entries of the list's stage; without a stage only the random tags change.
    void CheckSeedTB();

    // Acceptance orders of one event's entries. The caller sets the list's stage (and kind) first.
    void SortAcceptMethod();
    void SortStatusAcceptMethod();
    void SortQStatusAcceptMethod();
    void SortAcceptType();
    void SortQVFOrder();
    void SortNationalRanking();
    void SortLuckyLoser();
    void SortChip();
    void SortQChip();

    // Seeding orders and the list orders of views and prints.
    void SortSeedRanking();
    void SortSeedPoints();
    void SortSeedRating();
    void SortSeedSeniorPoints();
    void SortSeniorSeedPoints();
    void SortVendraSeedOrder();
    void SortQVFRanking();
    void SortTSACombinedRanking();
    void SortRanking();
    void SortRatingRanking();
    void SortRatingRecentForm();
    void SortAvgRating();
    void SortPoints();
    void SortQVR();
    void SortLevel();
    void SortName();
    void SortPlayerName();
    void SortNr();
    void SortState();
    void SortEntryDate();
    void SortClub();
    void SortClubPlayer();
    void SortCountry();
    void SortCounty();
    void SortDistrict();
    void SortFinalPosition();
    // Entries without a final position in the stage keep the place the exchange gives them.
    void SortDrawFinalPosition(const TStage* Stage);
    void SortRoundRobinRanking(const TStage* DrawStage);

    // Acceptance comparers of the rule sets; those with a stage type take the list kind too, which never
    // decides. An empty acceptance-method code sorts as "zzzz".
    int CompareAcceptMethodMS(const TEntry* Entry1, const TEntry* Entry2, int listType, int stageType) const;
    int CompareAcceptMethodWS(const TEntry* Entry1, const TEntry* Entry2, int listType, int stageType) const;
    int CompareAcceptMethodMD(const TEntry* Entry1, const TEntry* Entry2, int listType, int stageType) const;
    int CompareAcceptMethodWD(const TEntry* Entry1, const TEntry* Entry2, int listType, int stageType) const;
    int CompareJuniorAcceptMethod(const TEntry* Entry1, const TEntry* Entry2, int listType, int stageType) const;
    int CompareJuniorAcceptMethodDoubles(const TEntry* Entry1, const TEntry* Entry2, int listType,
                                         int stageType) const;
    int CompareSeniorAcceptMethod(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareSeniorAcceptMethodDoubles(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareWheelsAcceptMethod(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareWheelsAcceptMethodDoubles(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareBeachAcceptMethod(const TEntry* Entry1, const TEntry* Entry2, int listType, int stageType) const;
    int CompareBeachAcceptMethodDoubles(const TEntry* Entry1, const TEntry* Entry2, int listType,
                                        int stageType) const;
    int CompareVendraAcceptMethod(const TEntry* Entry1, const TEntry* Entry2, int listType, int stageType) const;
    int CompareVendraAcceptMethodDoubles(const TEntry* Entry1, const TEntry* Entry2, int listType,
                                         int stageType) const;
    // Fewer protected doubles rankings first, then the pair's best 7-day pro and federation rankings.
    int CompareBestDoublesAcceptRanking(const TEntry* Entry1, const TEntry* Entry2) const;
    // The merit order of professional men's doubles pairs of the same acceptance code.
    int CompareNumRankingsMD(const TEntry* Entry1, const TEntry* Entry2) const;

    // Seeding comparers.
    int CompareSeedRankWheel(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareSeedRankWheelDoubles(const TEntry* Entry1, const TEntry* Entry2) const;
    // The first players' beach seed ranks, unranked last.
    int CompareSeedRankBeach(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareSeedRankBeachDoubles(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareSeedPointsSeniorDoubles(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareSeedRankingPROQvf(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareSeedRankingBySource(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareSeedRankingPROQvfDoubles(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareJuniorDoublesSeedRanking(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareJuniorDoublesGroupRanking(const TEntry* Entry1, const TEntry* Entry2) const;
    // A stage-entry key on the two entries' stage entries in the list's stage; 0 unless the list has a
    // stage and both entries stand in it.
    int CompareInStage(const TEntry* Entry1, const TEntry* Entry2,
                       int (*key)(const TStageEntry*, const TStageEntry*)) const;

    // Orders that need no list: the lottery calls them on bare entries. Negative puts Entry1 first.
    static int CompareAcceptType(const TEntry* Entry1, const TEntry* Entry2);
    static int CompareAcceptPosition(const TEntry* Entry1, const TEntry* Entry2);
    static int CompareSeedRankingJunior(const TEntry* Entry1, const TEntry* Entry2);
    static int CompareRankingGroup(const TEntry* Entry1, const TEntry* Entry2);

    // Sort keys of the list's orders; each reads the two entries (and, for the lost-in-round key, the
    // list's stage). The list kind passed to the sign-in key never decides anything.
    int CompareGender(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareEntryType(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareDOB(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareNotAvailable(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareNumEvents(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareRandom(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareMemberID(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareLTAPseudoRating(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareAvgRating(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareTeamRating(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareRecentForm(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareOwnAgeGroup(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareReserve(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareRGJUAK(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareRGSEN(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareNumWins(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareNumMatches(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareWeight(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareStagetype(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareFinalPosition(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareAcceptMethod(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareQAcceptMethod(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareQVR(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareAcceptTB(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareEntered(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareLostInRound(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareSignedIn(const TEntry* Entry1, const TEntry* Entry2, int listType, int stageType) const;
    int CompareSignedInConsolation(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareNationalRanking(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareAcceptNationalRanking(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareAcceptanceProRanking(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareAcceptanceRanking(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareProRanking7Day(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareRanking7Day(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareBestPro_or_QVFRanking(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareBestProRanking(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareCombinedRanking(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareCombinedSeedRanking(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareBestSinglesRanking(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareBestDoublesRanking(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareAcceptRankingJunior(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareAcceptRankingPro(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareSeedRankingQVFPro(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareSeedRankingQVFJunior(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareVirtualJuniorDoublesSeedRanking(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareQVFOrder(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareHasOSWC(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareAcceptTypeVendraImport(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareQuad(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareAgeGroup(const TEntry* Entry1, const TEntry* Entry2) const;
    int CompareSeedPointsSenior(const TEntry* Entry1, const TEntry* Entry2) const;
    // Unranked seniors (rank 0) come before rank 1.
    int CompareSeedRankingSenior(const TEntry* Entry1, const TEntry* Entry2) const;

    bool FVisible = false;
    int FEntryListType = eltComplete;
    TStage* FStage = nullptr;  // stage context of the stage-aware orders; not owned
};

// Sort keys on two entries that need no list; negative puts the first entry first. Missing values take
// substitutes that sort them last in the ascending keys; texts compare folding A-Z only.
int CompareEntryEventOrder(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryName(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryPlayerID(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryMatchPercentage(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntrySetPercentage(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryGamePercentage(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryRating(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryQVR(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryColorBallRating(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryUTR(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryUTRStatus(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryRanking(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryRandomTag(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryRecentForm(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryPoints(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryLevel(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntrySinglesLevel(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryDoublesLevel(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryMixedLevel(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryClub(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryDistrict(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryState(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryCountry(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryCounty(const TEntry* Entry1, const TEntry* Entry2);
int CompareEntryEntryDate(const TEntry* Entry1, const TEntry* Entry2);
// The accept types in the order the regional federation's import lists them.
int CompareEntryAcceptTypeVendraImport(const TEntry* Entry1, const TEntry* Entry2);
// A set flag sorts after a clear one.
int CompareBoolean(bool value1, bool value2);

// Sort keys on two stage entries; a nil one on either side makes them equal (except the tie-break key).
int CompareStageEntrySeed(const TStageEntry* Item1, const TStageEntry* Item2);
int CompareStageEntrySeedTB(const TStageEntry* Item1, const TStageEntry* Item2);
int CompareStageEntryChip(const TStageEntry* Item1, const TStageEntry* Item2);
int CompareStageEntryStatus(const TStageEntry* Item1, const TStageEntry* Item2);
int CompareStageEntryStatusOrder(const TStageEntry* Item1, const TStageEntry* Item2);
// The place of a stage-entry status in the status order; 100 for a status outside it.
int EntryStatusOrder(int status);

// What makes entries equal for the drawn seeding tie-break: the ranking group and the two seed rankings,
// of the first player in singles and combined over the pair in doubles. Only groups 1 to 998 are drawn.
struct TSeedTieBreakKey {
    int Group = 0;
    int Junior = 0;
    int Pro = 0;
    bool operator==(const TSeedTieBreakKey&) const = default;
    bool IsDrawn() const { return Group >= 1 && Group <= 998; }
};
TSeedTieBreakKey SeedTieBreakKeyOf(const TEntry* entry);

class TEntryListList : public TTypedList<TEntryList> {
public:
    TEntryList* GetEntryList(int index) const { return Get(index); }
    void SetEntryList(int index, TEntryList* list) { Put(index, list); }
};
