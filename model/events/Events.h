#pragma once
// Events with their stages and stage entries, the draw statistics record and the event settings that
// the draw wizards fill.
#include "model/core/ModelBase.h"

#include <array>
#include <vector>

// The second sub-grade that marks an event of the federation's beach tour.
constexpr int QVFBeachSubGrading = 10001;

// An event (a discipline such as men's singles): its settings, stages, draws and entries.
class TEvent : public TModelItem {
public:
    explicit TEvent(TModelCollectionBase* collection = nullptr);
    ~TEvent() override;

    void Save();
    void Delete();
    // Only an event without draws and entries may go; others are merged first.
    bool CanDelete() const;
    // Moves the entries (a pair the other event has already gives that entry its rows), the stages that
    // hold draws or stage entries (the alternates and exclude lists join the other event's lists) and the
    // draws into NewEvent, then deletes this event. Nothing for the event itself.
    void MergeTo(TEvent* NewEvent);
    // Over the players of the entries that played a match not decided by walkover: the average event
    // rating of the four best rated, and the average event ranking of the eight best ranked, where each
    // missing place counts NumRanked (0 when NumRanked is 0).
    double Top4AVGRating() const;
    double Top8AVGRank();
    bool IsDoubles() const { return FEventType == gtDoubles; }
    // An event of the federation's beach tour, marked so by its second sub-grade.
    bool QVFBeachEvent() const { return FSubGrading2 == QVFBeachSubGrading; }
    // The event's name, preceded by its league's name when that differs (ignoring the case of A-Z).
    QString FullName() const;
    // The code that match rows and reports use for the event's gender and game type.
    int MatchType() const;
    int MatchTypeIconIndex() const;
    // Whether the event counts for the national rating of the tournament's organisation.
    bool IsNrt() const;
    // The event's own draw format, else the tournament's default one.
    TDrawFormat* GetDrawFormat() const;
    bool HasDuplicateDrawNames() const;

    // Gives the event the stages its setup needs (main draw, alternates, exclude and what the
    // organisation adds); stages the event has already are kept.
    void CheckStages();
    // The entries of the Lucky Losers list in the order the list shows them; empty without such a list.
    std::vector<TEntry*> LuckyLosersInListOrder() const;
    // The lucky loser who comes next into the stage's draws: the first of that list who is complete (a pair in
    // doubles) and stands on no line of the stage's draws yet; none when the list offers nobody.
    TEntry* NextLuckyLoser(const TStage* stage) const;
    // A new stage of the type, named after the type and numbered "#2", "#3" ... when that name is taken.
    TStage* AddStageType(int stageType);
    // A new stage played before OtherStage (none: the last-played stage that can hold draws).
    TStage* InsertStageTypeBefore(int stageType, TStage* otherStage);
    // A new stage played after OtherStage; a play-off stage plays with OtherStage's scoring formats.
    TStage* InsertStageTypeAfter(int stageType, TStage* otherStage);
    // A stage of the type without draws and stage entries, made when all of that type are in use;
    // none when the event has no stage of the type.
    TStage* GetEmptyStage(int stageType);
    // An event without a league gets a new league of its own name, gender and ages (both saved).
    void CheckLeagueType();

    // Counts of the entries; an entry is on the reserve list or excluded through its stage entries.
    int NumEntries() const;
    int NumChildEvents() const;
    int NumCompleteTeams() const;
    int NumIncompleteTeams() const;
    int NumExcludeTeams() const;
    int NumReserveTeams() const;
    int NumWeightChecked() const;
    int NumDirectAcceptanceTeams() const { return 0; }
    // The earliest start of the event's parts in the judo event schedule; 0 when none is placed.
    TDateTime JudoStartTime() const;
    // One line for the tournament's action log: gender and game type, then the level, ages and fee
    // that are set.
    QString PropertiesLog() const;

    // Whether a player fits the event: -1 too young, 1 too old, 0 fits (CheckVendraAge is the regional
    // federation's check of its 12 and 14 age groups); 1 a man in a women's or girls' event, 2 a woman
    // in a men's or boys' event; 1 a level outside the event's levels.
    int CheckPlayerAge(const TPlayer* player) const;
    int CheckVendraAge(const TPlayer* player) const;
    int CheckPlayerGender(const TPlayer* player) const;
    int CheckPlayerLevel(const TPlayer* player) const;
    // The earliest date of birth the maximum age admits (0: no limit) and the latest the minimum age
    // admits (31 December 3000: no limit), after the organisation's, edition's and sport's rules.
    TDateTime MaxDOB() const;
    TDateTime MinDOB() const;
    // The federation's default draw sizes of a new event, and the rounding of odd field sizes.
    void InitQVFDrawSize();
    void CheckQVFDrawSize();
    // Which extra rosters the acceptance view shows for the event.
    bool ShowConsolationRoster() const;
    bool ShowQualConsolationRoster() const;
    bool ShowPreQualificationRoster() const;

    void SetBlock(TEventScheduleBlock* value);
    void SetDrawFormat(TDrawFormat* value);
    void SetLeague(TLeague* value);
    void SetLeagueScoringFormat(TLeagueScoringFormat* value);
    void SetParentEvent(TEvent* value);
    void SetTournamentInformation(TTournamentInformation* value);
    void SetSeparateSeeding(bool value) { FSeparateSeeding = value; }
    // Sums the statistics of the event's stages into FDrawStats.
    void CalculateStats();
    // Recomputes the statistics and from them the status; a changed status is reported to the window.
    void UpdateStatus();
    // After an entry or a draw moved from one event to another: both statuses count what they hold.
    static void UpdateStatusAfterMove(TEvent* former, TEvent* current);
    // Gives every entry that took part its place range over all draws and stages (0 for the others) and
    // appends those with a place to the list, each once; entries that only had walkovers and byes get none.
    void CalculateFinalPositions(TEntryList* EntryList);
    // Estimates the event's matches and minutes of play for the draw settings and the complete
    // entries; without settings only the counts become 0.
    void CalculateMatches(const TEventSettings* eventSettings);
    // Appends the event's element of the television feed: its stages, its entries and the draws shown on
    // the feed.
    void AsXML(TStringList* xml) const;
    // The same element in parts, for a feed that writes the draws one at a time: the opening (the event,
    // its stages and entries, the start of the draws), then each shown draw's own element, then the close.
    void FeedOpeningXML(TStringList* xml) const;
    static void FeedClosingXML(TStringList* xml);

    std::unique_ptr<TEntryList> FEntries;  // the event's entries; the list is owned, the entries are not (they belong to the tournament
    std::unique_ptr<TDrawList> FDraws;  // the event's draws; list owned, draws not (kept up to date by `TDraw.Event`)
    QString FName;  // event name
    Currency FFee;  // entry fee; 0 = none
    int FEventType{};  // game type: 1 singles, 2 doubles (0 none); names from the game-type vocabulary ("Singles", 
    int FGender{};  // 0 none, 1 men, 2 women, 3 mixed, 4 boys, 5 girls, 6 any gender, 7 quad (names "Men", "Wome
    int FMinAge{};  // age limits in years; 0 = no limit
    int FMaxAge{};  // age limits in years; 0 = no limit
    TPlayerLevel* FMaxLevel{};  // upper level limit: levels that stand before it in the tournament's level collection are re
    int FNumMD{};  // team composition: numbers of men's doubles, women's singles, women's doubles, mixed double
    int FNumWS{};  // team composition: numbers of men's doubles, women's singles, women's doubles, mixed double
    int FNumWD{};  // team composition: numbers of men's doubles, women's singles, women's doubles, mixed double
    int FNumXD{};  // team composition: numbers of men's doubles, women's singles, women's doubles, mixed double
    int FNumMS{};  // team composition: numbers of men's doubles, women's singles, women's doubles, mixed double
    int FSortOrder{};  // position of the event in the user's ordering
    bool FSeparateSeeding{};  // separate seeding; when set, `CheckStages` gives the event qualifying and lucky-loser stage
    TEventStatus FEventStatus{};  // computed status, see below; read through the property `Status`
    bool FAllowOnlineEntry{};  // online entry allowed
    int FQualDrawSize{};  // qualifying draw size
    int FMainDrawSize{};  // main draw size
    int FQualEndSize{};  // number of qualifiers (places the qualifying draw ends with)
    int FQualMaxEntries{};  // most entries of the qualifying draw, set by `NormalizeQualDrawSize`
    QString FForeignID;  // key of the event at the online service or federation
    TLeague* FLeague{};  // league of a league event
    int FScoringFormat{};  // scoring format number of the event
    int FNumD{};  // team composition: numbers of doubles and singles
    int FNumS{};  // team composition: numbers of doubles and singles
    std::unique_ptr<TEventSubMatchList> FEventSubMatches;  // rubber templates of a team event (list owned)
    int FMainMaxEntries{};  // most entries of the main draw, set by `NormalizeMainDrawSize`
    int FConsolationSize{};  // consolation draw size
    TLeagueScoringFormat* FLeagueScoringFormat{};  // points scheme of a league event
    std::unique_ptr<TAvailabilityList> FAvailability;  // the event's availability records (list owned)
    int FMainDrawComposition{};  // draw composition of the main draw (the draw-format item vocabulary)
    int FGrading{};  // grade and sub-grade codes of the organisation profile
    int FSubGrading{};  // grade and sub-grade codes of the organisation profile
    std::unique_ptr<TRatingSectionList> FRatingSections;  // rating sections (list owned)
    TEvent* FParentEvent{};  // parent event
    std::unique_ptr<TEventPrizeMoneyList> FEventPrizeMoneys;  // prize money per place (list owned)
    std::unique_ptr<TPlayerPrizeMoneyList> FPlayerPrizeMoneys;  // prize money per player (list owned)
    int FNumRanked{};  // number of ranked players of the event (used by `Top8AVGRank`)
    double FPoints2{};  // two point values of the event (stored and edited; this Part does not use them)
    double FPoints1{};  // two point values of the event (stored and edited; this Part does not use them)
    std::unique_ptr<TStageList> FStages;  // the event's stages, ordered by display order (list owned, stages not)
    int FLeaguePlayFormat{};  // play format of a league event
    int FTournamentID{};  // tournament key of the event (stored; this Part does not use it)
    int FMinWeight{};  // weight limits of a judo weight category
    int FMaxWeight{};  // weight limits of a judo weight category
    int FMaxOnlineEntries{};  // most online entries
    int FMatchFormat{};  // match format code
    TDateTime FStartTime{};  // start time of the event (stored and edited)
    int FContestTime{};  // contest time per match in minutes, used by the match estimate
    TColor FColor{};  // display colour of the event; default white
    int FDuration{};  // estimated minutes of play, set by the match estimate
    std::unique_ptr<TEventPartList> FEventParts;  // the event's parts in the judo event schedule (list owned)
    TEventScheduleBlock* FBlock{};  // judo schedule block
    std::unique_ptr<TDrawStats> FDrawStats;  // summed statistics of the event's stages (owned)
    int FTieStructure{};  // tie structure code of a team event
    std::unique_ptr<TEventList> FChildEvents;  // events whose parent this is (list owned)
    TTournamentInformation* FTournamentInformation{};  // the tournament-information record (prize money, federation data) the event belongs to
    TParaClass* FParaClass{};  // para class
    TPlayerLevel* FMinLevel{};  // lower level limit: levels that stand after it in the level collection are refused (nil = n
    TLocation* FLocation{};  // default location
    TDrawFormat* FDrawFormat{};  // draw format of the event (nil = the tournament's default, see `GetDrawFormat`)
    TDateTime FEndDate{};  // dates of the event
    TDateTime FStartDate{};  // dates of the event
    std::unique_ptr<TOnlineEntryList> FOnlineEntries;  // entries received online (list owned)
    int FSubGrading2{};  // second sub-grade; 10001 marks a federation beach event
    int FMaxReserveEntries{};  // most reserve entries
    int FQualComposition{};  // draw composition of the qualifying draw
    TDateTime FEntryStartDate{};  // entry period and withdrawal deadline
    TDateTime FWithdrawalDate{};  // entry period and withdrawal deadline
    TDateTime FEntryEndDate{};  // entry period and withdrawal deadline
    int FLTAEntryRestrictions{};  // entry-restriction code of the LTA profile
    int LastVisibleDraw{};  // index of the draw and roster last shown for the event; -1 = none
    int LastVisibleRoster{};  // index of the draw and roster last shown for the event; -1 = none
    int TotalMatches{};  // results of the match estimate
    int NumMainDrawMatches{};  // results of the match estimate
    int NumQualificationMatches{};  // results of the match estimate
    int NumConsolationMatches{};  // results of the match estimate
};
// The matches of a consolation type beside a knock-out of M entries in S lines with B byes; never
// below 0.
int ConsolationMatchCount(int consolation, int m, int s, int byes);
// A field of 12, 24, 48 or 96 becomes the next draw size with the field as its maximum entries; other
// sizes stay and are their own maximum.
void NormalizeMainDrawSize(int& drawSize, int& maxEntries);
// The qualifying draw sizes that leave places free for the number of qualifiers; maximum entries 0
// when the size stays.
void NormalizeQualDrawSize(int& drawSize, int& numQualifiers, int& maxEntries);

class TEvents : public TModelCollection<TEvent> {
public:
    using TModelCollection::TModelCollection;
    // None for an empty (or blank) key; the key compares ignoring the case of A-Z.
    TEvent* ItemByForeignID(const QString& foreignID) const;
    TEvent* ItemByName(const QString& name) const;
    // The event of that name in the league of that name; a blank league name means events without a
    // league, and a league name the tournament does not know finds nothing.
    TEvent* ItemByLeagueName(const QString& leagueName, const QString& eventName) const;
    // The singles event of the same ages for a player of a doubles event: of the event's own gender,
    // or for mixed the men's (boys') or women's (girls') event as Gender says.
    TEvent* FindSinglesEvent(const TEvent* event, int gender) const;
    // Swap with the neighbour and renumber every SortOrder to its position (saving the changed).
    void MoveUp(TEvent* event);
    void MoveDown(TEvent* event);
    // Tournament information (newest first), children after their parent, league, sort order, and the
    // restrictions; Reverse turns every comparison round.
    void Sort(bool reverse);
};
class TEventList : public TTypedList<TEvent> {
public:
    TEvent* GetEvent(int index) const { return Get(index); }
    void SetEvent(int index, TEvent* item) { Put(index, item); }
    void MoveUp(TEvent* event);
    void MoveDown(TEvent* event);
    void SortDisplayOrder();
    void SortGenderAge();
    void SortWeight();
    void SortAgeWeight();
    // Most entries first.
    void SortNumEntries();
    // Each ascending: place in the tournament's events, entries, weighed-in entries, judo start time.
    static int CompareEventOrder(const TEvent* event1, const TEvent* event2);
    static int CompareNumEntries(const TEvent* event1, const TEvent* event2);
    static int CompareNumApproved(const TEvent* event1, const TEvent* event2);
    static int CompareJudoStartTime(const TEvent* event1, const TEvent* event2);
};

// A stage of an event (main draw, qualifying, ...) with its draws and stage entries.
class TStage : public TModelItem {
public:
    explicit TStage(TModelCollectionBase* collection = nullptr);
    ~TStage() override;

    void Save();
    void Delete();
    void SetEvent(TEvent* value);
    void SetScoringFormat(TScoringFormat* value);
    void SetScoringFormatCons(TScoringFormat* value);
    // The alternates (9998) and exclude (9999) lists always stand last, whatever order is asked.
    void SetDisplayOrder(int value);
    // Sums the statistics of the stage's draws and derives the stage's status from them.
    void CalculateStats();
    // The lucky-loser, alternates and exclude stages are lists without draws.
    bool CanHaveDraws() const { return FStageType != stLuckyLosers && !IsExclusive(); }
    bool IsExclusive() const { return FStageType == stAlternates || FStageType == stExclude; }
    bool IsNonExclusive() const { return FStageType == stLuckyLosers; }
    bool IsFinal() const { return FStageType == stMainDraw; }
    bool CanDelete() const;

    std::unique_ptr<TStageEntryList> FStageEntryList;  // the stage entries of this stage (list owned, items not); property `StageEntries`
    int FStageType{};  // stage type (table above)
    TEvent* FEvent{};  // owning event, set through `Event`
    std::unique_ptr<TDrawList> FDrawList;  // the draws of this stage (list owned, draws not); property `Draws`; kept by `TDraw.Stage` (
    int FDrawGroup{};  // draw group number, 0 by default
    QString FName;  // name shown for the stage
    int FDisplayOrder{};  // position among the event's stages; set through `DisplayOrder`
    TScoringFormat* FScoringFormatCons{};  // scoring format of the stage's consolation and play-off rows; set through `ScoringFormatCon
    TScoringFormat* FScoringFormat{};  // scoring format of the stage's matches; set through `ScoringFormat`
    std::unique_ptr<TDrawStats> FDrawStats;  // summed statistics of the stage's draws (owned)
    TEventStatus FEventStatus{};  // status derived from the statistics; property `Status`, read-only
    int LastSortColumn{};  // the column by which a view last sorted the stage's entries: 7 in the QVF and Tennis Vendra
    TEntry* SelectedEntry{};  // the entry last selected in a view of the stage
};
// An entry's place in one stage: its seed, status and chip.
class TStageEntry : public TModelItem {
public:
    explicit TStageEntry(TModelCollectionBase* collection = nullptr);

    void Save();
    // Asks the window to open the stage entry's properties.
    void Properties();
    void Delete();
    void SetEntry(TEntry* value);
    void SetStage(TStage* value);
    // Empty when unseeded, "5", or a joint seed "5/8".
    QString Seed() const;
    // The short code of the status; StatusName leaves out the plain acceptances (direct, qualifying).
    QString StatusString() const;
    QString StatusName() const;

    int FSeedTB{};  // seeding tie-break number among entries with equal seeding keys
    int FStatus{};  // entry status code in this stage (entry-status vocabulary, : 1 "WC", 2 "LL", 3 "Q",
    TEntry* FEntry{};  // the entry; set through `Entry`
    int FSeed2{};  // second seed number (a joint seed such as 5/8), 0 for none
    TStage* FStage{};  // the stage; set through `Stage`
    int FSeed1{};  // seed number, 0 for unseeded
    int FRandomTag{};  // random number used by the random ordering
    int FChip{};  // chip number, 0 for none
};
class TStages : public TModelCollection<TStage> {
public:
    using TModelCollection::TModelCollection;
    // Exchange sort of the collection by display order, then name (ignoring the case of A-Z).
    void Sort();
};
class TStageEntries : public TModelCollection<TStageEntry> {
public:
    using TModelCollection::TModelCollection;
};
class TStageList : public TTypedList<TStage> {
public:
    TStage* GetStage(int index) const { return Get(index); }
    void SetStage(int index, TStage* item) { Put(index, item); }
    // Exchange sort by the sort order of the stages' events, then by display order.
    void Sort();
    // Sorts, then numbers the display orders 1, 2, ... (alternates and exclude keep 9998 and 9999),
    // saving each stage whose number changed.
    void CheckDisplayOrder();
    TStage* ItemByID(int id) const;
    TStage* ItemByStageType(int stageType) const;
    // The display order a new stage gets: after every stage but the alternates and exclude lists.
    int NewStageOrder() const;
    // The stage played last that can hold draws (not a consolation), optionally only one with draws.
    TStage* LastStage(bool ignoreNoDraws) const;
    // Swap with the neighbour and number the display orders from 0 (saving the changed); the
    // alternates and exclude lists stay where they are, which the user is told.
    void MoveUp(TStage* stage);
    void MoveDown(TStage* stage);
};
class TStageEntryList : public TTypedList<TStageEntry> {
public:
    TStageEntry* GetStageEntry(int index) const { return Get(index); }
    void SetStageEntry(int index, TStageEntry* item) { Put(index, item); }
    TStageEntry* FindEntry(const TEntry* entry) const;
    // On an entry's stage entries: its membership of the stage, or of a stage of the type (none for 0).
    TStageEntry* FindStage(const TStage* stage) const;
    TStageEntry* FindStageType(int stageType) const;
    // Stage entries whose entry is complete (a doubles entry has both players).
    int NumCompleteEntries() const;

    // Comparers of two stage entries: negative when the first comes first. The acceptance keys read
    // the entries (equal when a stage entry has none).
    static int CompareSeedTB(const TStageEntry* StageEntry1, const TStageEntry* StageEntry2);
    // Seed first, then second seed, an unseeded one (0) counted as 999.
    static int CompareSeed(const TStageEntry* StageEntry1, const TStageEntry* StageEntry2);
    static int CompareAcceptType(const TStageEntry* StageEntry1, const TStageEntry* StageEntry2);
    static int CompareAcceptPosition(const TStageEntry* StageEntry1, const TStageEntry* StageEntry2);
    static int CompareAcceptTypeVendraImport(const TStageEntry* StageEntry1, const TStageEntry* StageEntry2);

    // Every order is an exchange sort whose order of ties is kept. Sort: the display order of the
    // stages; the list orders: the event order, then their own keys.
    void Sort();
    void SortAcceptType();
    void SortChip();
    void SortClub();
    void SortCountry();
    void SortCounty();
    void SortDistrict();
    void SortEntryDate();
    void SortLevel();
    void SortName();
    void SortNr();
    void SortState();
    // A fresh random tag (1..10000) for every stage entry, then ascending by tag.
    void SortRandom();
    // Draws the tie-breaks 1, 2, 3 ... of every group of entries with equal ranking group and seed
    // rankings (ranked groups only) and saves each stage entry it numbers.
    void CheckSeedTB();
    // The seeding orders of the seed methods: the event order, the seeds, then the method's value.
    void SortSeedRanking();
    void SortSeedRating();
    void SortSeedPoints();
    void SortSeedLevel();
    void SortRecentForm();
    void SortSeedQVR();
};

// Summed statistics of a draw, a stage or an event.
class TDrawStats {
public:
    int FProgress = 0;  // percentage of counted matches with a result
    int FNumEntriesInDraw = 0;
    int FNumMatches = 0;  // counted matches (real and playable)
    int FNumResults = 0;
    int FNumScheduled = 0;
    int FNumNotScheduled = 0;
    int FNumEntries = 0;  // entries of the stage or event (0 for a single draw)
    int FNumDraws = 0;
    int FNumEmptyDraws = 0; // draws none of whose lines holds a participant or a link yet: not made
};

// The status that draws, stages and events share, derived from their summed statistics.
TEventStatus EventStatusOfStats(const TDrawStats& stats);

// One draw the wizard is to make.
class TDrawSetting : public TModelItem {
public:
    explicit TDrawSetting(TModelCollectionBase* collection = nullptr) { (void)collection; }
    int FConsolation = ctNone;
    TDrawType FDrawType = dtNone;
    int FDrawSize = 0;
    QString FName;
    int FLastFeedInRound = 0;
    int FDrawGroup = 0;
    int FConsolationPlayOffSize = 0;
    int FPlayOffSize = 0;
    bool FQualification = false;
    int FDrawEndSize = 0;
    int FPosition = 1;
    int FStageType = 0;
};

class TDrawSettings : public TModelCollection<TDrawSetting> {
public:
    using TModelCollection::TModelCollection;
    // A new item with every argument stored in the field of its name.
    TDrawSetting* AddDrawSetting(const QString& name, TDrawType drawType, int drawSize, int drawEndSize,
                                 int drawGroup, bool qualification, int stageType, int playOffSize,
                                 int consolation, int consolationPlayOffSize, int lastFeedInRound, int position);
};

// A band of entry counts of the match estimate, the name of its stored settings and their default.
struct TEventSettingsBand {
    const char* Name;     // "Event4" ... "Event256"
    const char* Caption;  // "2-4" ... "129-256"
    const char* Default;  // comma text
};
const std::array<TEventSettingsBand, 8>& EventSettingsBands();

// What the draw wizards are asked to make for one event.
class TEventSettings {
public:
    TEventSettings();
    ~TEventSettings();

    // Main draw type and size, consolation, play-off size, qualifying type, number and size, then the
    // consolation's play-off size. Reading takes a missing or non-numeric item as its default, a text
    // of seven items the consolation's play-off size from the fourth, and derives NumLinks.
    QString CommaText() const;
    void SetCommaText(const QString& value);

    int FConsolation = ctNone;
    int FQualificationType = 0;  // 0 = no qualifying
    int FQualificationSize = 8;
    int FNumQualifications = 0;
    int FMainDrawType = 1;
    int FMainDrawSize = 32;
    int FColumns = 0;
    int FHeader = 0;
    QString FMainDrawName;
    QString FQualificationName;
    bool FNumbers = false;
    int FConsolationPlayOffSize = 0;
    int FMainDrawEndSize = 0;
    bool FLinkBestNr3 = false;
    bool FLinkBestNr2 = false;
    int FPreQualificationType = 0;
    int FPreQualificationSize = 4;
    int FNumPreQualifications = 0;
    int FLastFeedInRound = 0;
    int FPlayOffSize = 0;
    int FNumMainDraws = 1;
    std::unique_ptr<TDrawSettings> FDraws;  // the single draw settings
    int FFooter = 0;
    int FMatchBreak = 0;  // seconds
    int FSelectedMainDrawSize = 0;
    int FSelectedDrawStructure = 0;
    int FQualificationEndSize = 0;
    int FMainDrawRounds = 0;
    TStage* FPreQualificationStage = nullptr;
    TStage* FQualificationStage = nullptr;
    TStage* FMainDrawStage = nullptr;
    int FNumLinks = 1;
    int FMainDrawPosition = 1;
    bool FSetupLinks = true;
    bool FExtraPlayoffs = false;
    bool FExtraPlayoffsOtherStage = false;
};
