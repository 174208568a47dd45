#pragma once
// Draw formats, seeding rules, leagues with their scoring formats, rubber templates, fixture
// templates and fixtures, and the small play-order and home/away counters of team events.
#include "model/core/ModelBase.h"

#include <utility>
#include <vector>

// A template of how events are drawn, by number of entries.
class TDrawFormat : public TModelItem {
public:
    explicit TDrawFormat(TModelCollectionBase* collection = nullptr);
    ~TDrawFormat() override;

    void Save();
    void Delete();
    bool CanDelete() const { return true; }
    // Gives a format without main-draw items the standard items of the sport and organisation,
    // each saved; a format that has main-draw items keeps them.
    void InitDefaultItems();
    // The item with the smallest maximum that takes the entries: main-draw items for stage type 1,
    // qualifying items for 2, none for other types or fewer than 2 entries. Leaves the list sorted.
    TDrawFormatItem* FindItem(int numEntries, int stageType);

    QString FName;  // name
    std::unique_ptr<TEventList> FEvents;  // events that use the format (list owned, events not; kept by `TEvent.DrawFormat`)
    std::unique_ptr<TLeagueList> FLeagues;  // leagues that use the format (list owned; kept by `TLeague.DrawFormat`)
    std::unique_ptr<TDrawFormatItemList> FMainDrawFormatItems;  // items for the main draw (stage type 1) (list owned, items not)
    bool FIsDefault{};  // this is the tournament's default format
    std::unique_ptr<TDrawFormatItemList> FQualDrawFormatItems;  // items for qualifying (every other stage type) (list owned)
};
// One line of a draw format: the draw to make up to a number of entries.
class TDrawFormatItem : public TModelItem {
public:
    explicit TDrawFormatItem(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetDrawFormat(TDrawFormat* value);
    void SetStageType(int value);
    void SetGroupMethod(int value);
    void SetNumQualifiers(int value);
    void SetNumToPlayoff(int value);
    bool IsRoundRobin() const;
    // The composition's name, with the consolation type's in brackets when there is one.
    QString FullName() const;

    TDrawFormat* FDrawFormat{};  // the format the item belongs to
    int FConsolation{};  // consolation type of a knock-out draw (0 none, 1 first round, 2 first match, 3 full feed-in
    int FDrawType{};  // draw type
    int FMaxGroupSize{};  // largest round-robin group
    int FMaxEntries{};  // the item applies up to this number of entries
    int FDrawComposition{};  // kind of draw, see below
    int FNumToPlayoff{};  // entries per group that go to the play-off; never 0
    int FStageType{};  // 1 main draw; any other value qualifying; never 0
    int FNumQualifiers{};  // qualifiers of a qualifying draw; never 0
    int FGroupMethod{};  // how entries are split into groups; never 0
    int FPlayoffSize{};  // play-off size
};
class TDrawFormats : public TModelCollection<TDrawFormat> {
public:
    using TModelCollection::TModelCollection;
    // The format marked default, else the first; a tournament without any gets a saved "Default"
    // format with the standard items.
    TDrawFormat* DefaultFormat();
};
class TDrawFormatItems : public TModelCollection<TDrawFormatItem> {
public:
    using TModelCollection::TModelCollection;
};
class TDrawFormatItemList : public TTypedList<TDrawFormatItem> {
public:
    TDrawFormatItem* GetDrawFormatItem(int index) const { return Get(index); }
    void SetDrawFormatItem(int index, TDrawFormatItem* item) { Put(index, item); }
    // Exchange sort by maximum number of entries, ascending.
    void Sort();
};

// How many seeds a draw gets, by number of entries.
class TSeedingRule : public TModelItem {
public:
    explicit TSeedingRule(TModelCollectionBase* collection = nullptr);
    ~TSeedingRule() override;

    void Save();
    void Delete();
    // A new item of the rule with the two values, saved.
    TSeedingRuleItem* AddSeedingRule(int maxEntries, int numSeeds);
    // Gives a rule without items 2 seeds up to 8 entries, 4 up to 16, ... 32 up to 128.
    void InitDefaultItems();
    // The item with the smallest maximum that takes the entries; none for fewer than 2 entries.
    // Leaves the item list sorted.
    TSeedingRuleItem* FindItem(int numEntries);

    QString FName;  // name
    std::unique_ptr<TSeedingRuleItemList> FSeedingRuleItems;  // the rule's items (list owned, items not)
    bool FIsDefault{};  // the tournament's default rule
    int FNumSeedsPerGroup{};  // seeds per round-robin group
    bool FSeedPerGroup{};  // round-robin draws get `NumSeedsPerGroup` seeds per group instead of the item's number
    int FNumSeedsPerSection{};  // seeds per section of a qualifying draw
    bool FSeedPerSection{};  // qualifying draws get `NumSeedsPerSection` seeds per section (per qualifier) instead of the
    TSeedMethod FSeedType{};  // what the seeds are ordered by; property `SeedMethod`
};
// One line of a seeding rule.
class TSeedingRuleItem : public TModelItem {
public:
    explicit TSeedingRuleItem(TModelCollectionBase* collection = nullptr) { (void)collection; }

    void Save();
    void Delete();
    void SetSeedingRule(TSeedingRule* value);

    int FNumSeeds = 0;
    int FMaxEntries = 0;  // the item applies up to this number of entries
    TSeedingRule* FSeedingRule = nullptr;
};

class TSeedingRules : public TModelCollection<TSeedingRule> {
public:
    using TModelCollection::TModelCollection;
};
class TSeedingRuleItems : public TModelCollection<TSeedingRuleItem> {
public:
    using TModelCollection::TModelCollection;
};
class TSeedingRuleItemList : public TTypedList<TSeedingRuleItem> {
public:
    TSeedingRuleItem* GetSeedingRuleItem(int index) const { return Get(index); }
    void SetSeedingRuleItem(int index, TSeedingRuleItem* item) { Put(index, item); }
    // Exchange sort by maximum number of entries, ascending.
    void Sort();
};

// A league (or sub-league) with its events.
class TLeague : public TModelItem {
public:
    explicit TLeague(TModelCollectionBase* collection = nullptr);
    ~TLeague() override;

    void Save();
    void Delete();
    void SetParent(TLeague* value);
    void SetEventType(int value);  // 0 is stored as 1
    void SetDrawFormat(TDrawFormat* value);
    // A league goes only together with its events, so each of them must be deletable.
    bool CanDelete() const;
    // Judo age classes up to 13 play a golden score of 1, up to 10 none; older classes 100.
    void InitGoldenScoreTime();

    QString FName;  // name
    TLeague* FParent{};  // parent league, nil for a top league
    std::unique_ptr<TLeagueList> FLeagues;  // sub-leagues (list owned, leagues not; kept by the children's `Parent` setter)
    std::unique_ptr<TEventList> FEvents;  // events of the league (list owned, events not; kept by `TEvent.League`)
    int FDisplayOrder{};  // position in displays, 0-based
    QString FForeignID;  // id of the league in an outside system
    int FMaxAge{};  // maximum age
    Currency FFee;  // fee
    int FMinAge{};  // minimum age
    int FGender{};  // gender of the league (codes of events)
    int FEventType{};  // event type; never 0 (the setter turns 0 into 1)
    int FContestTime{};  // contest time of the age class
    TColor FColor{};  // display colour
    TPlayerLevel* FMaxLevel{};  // highest player level, nil for none
    TPlayerLevel* FMinLevel{};  // lowest player level, nil for none
    TDrawFormat* FDrawFormat{};  // draw format of the league
    int FMatchBreak{};  // break between matches
    int FGrading{};  // grading code (as for events)
    int FGoldenScoreTime{};  // golden-score time
};
class TLeagues : public TModelCollection<TLeague> {
public:
    using TModelCollection::TModelCollection;
    // Orders the collection by display order, then ages, event type, gender and name; the display
    // orders themselves stay.
    void Sort();
    // Orders by ages, event type, gender and name, then numbers the display orders 0, 1, ... and
    // saves every league.
    void SetDefaultOrder();
    // Gives every league whose display order is not its position that position, and saves it.
    void CheckDisplayOrder();
    // Swap with the neighbour (nothing at the end of the collection), then CheckDisplayOrder.
    void MoveUp(TLeague* league);
    void MoveDown(TLeague* league);
    TLeague* ItemByDisPlayOrder(int displayOrder) const;
    // None for an empty (or blank) key; keys and names compare ignoring the case of A-Z.
    TLeague* ItemByForeignID(const QString& foreignID) const;
    TLeague* ItemByName(const QString& name) const;
    TLeague* ItemByGenderAge(int gender, int minAge, int maxAge) const;
};
class TLeagueList : public TTypedList<TLeague> {
public:
    TLeague* GetLeague(int index) const { return Get(index); }
    void SetLeague(int index, TLeague* item) { Put(index, item); }
    // Exchange sorts: by ages then name; by gender, ages, then name.
    void SortAge();
    void SortGenderAge();
};

// A points scheme of league events: a scoring format per rubber match type.
class TLeagueScoringFormat : public TModelItem {
public:
    explicit TLeagueScoringFormat(TModelCollectionBase* collection = nullptr);
    ~TLeagueScoringFormat() override;

    void Save();
    void Delete();
    bool CanDelete() const { return true; }
    // Adds (and saves) an item without a scoring format for every rubber match type it lacks.
    void InitDefaultItems();
    // The scoring format of the first item of that match type; none when there is no such item.
    TScoringFormat* MatchTypeScoringFormat(int matchType) const;

    QString FName;
    std::unique_ptr<TEventList> FEvents;  // the events that use it
    std::unique_ptr<TLeagueScoringFormatItemList> FLeagueScoringFormatItems;
    bool FIsDefault = false;
};

class TLeagueScoringFormatItem : public TModelItem {
public:
    explicit TLeagueScoringFormatItem(TModelCollectionBase* collection = nullptr) { (void)collection; }

    void Save();
    void Delete();
    void SetLeagueScoringFormat(TLeagueScoringFormat* value);
    void SetScoringFormat(TScoringFormat* value);

    int FMatchType = 0;  // a rubber match type
    TScoringFormat* FScoringFormat = nullptr;
    TLeagueScoringFormat* FLeagueScoringFormat = nullptr;
};

class TLeagueScoringFormats : public TModelCollection<TLeagueScoringFormat> {
public:
    using TModelCollection::TModelCollection;
    // The first format marked default, else the first, else a new saved format "Default".
    TLeagueScoringFormat* DefaultScoring();
};
class TLeagueScoringFormatItems : public TModelCollection<TLeagueScoringFormatItem> {
public:
    using TModelCollection::TModelCollection;
};
class TLeagueScoringFormatItemList : public TTypedList<TLeagueScoringFormatItem> {
public:
    TLeagueScoringFormatItem* GetLeagueScoringFormatItem(int index) const { return Get(index); }
    void SetLeagueScoringFormatItem(int index, TLeagueScoringFormatItem* item) { Put(index, item); }
    TLeagueScoringFormatItem* FindMatchType(int matchType) const;
};

// A rubber template of a team event.
class TEventSubMatch : public TModelItem {
public:
    explicit TEventSubMatch(TModelCollectionBase* collection = nullptr) { (void)collection; }

    void Save();
    void Delete();
    void SetEvent(TEvent* value);
    // The short name of the match type, followed by the number when that is not 0.
    QString GetMatchTypeName() const;

    int FMatchOrder = 0;  // play order in the team match
    int FMatchType = 0;
    int FMatchTypeNo = 0;  // number within the type, 0 when the type occurs once
    TEvent* FEvent = nullptr;
};

class TEventSubMatches : public TModelCollection<TEventSubMatch> {
public:
    using TModelCollection::TModelCollection;
};
class TEventSubMatchList : public TTypedList<TEventSubMatch> {
public:
    TEventSubMatch* GetEventSubMatch(int index) const { return Get(index); }
    void SetEventSubMatch(int index, TEventSubMatch* item) { Put(index, item); }
    // Exchange sorts: by play order, match type and number; by match type and number.
    void SortMatchOrder();
    void SortMatchType();
    // The names of the templates run together, in list order.
    QString AsString() const;
};

class TMatchPlayOrder {
public:
    int MatchType = 0;
    int MatchTypeNo = 0;
    int PlayOrder = 0;
};

// An owning list of play orders (one order template).
class TMatchPlayerOrderList {
public:
    void AddPlayOrder(int matchType, int matchTypeNo, int playOrder);
    // Every two neighbouring play orders name rubbers of the team match without a shared player.
    bool CheckMatch(const TMatch* match) const;
    // Gives the team match's rubbers these play orders, saving those that changed, and lists them
    // in play order.
    void SetMatchPlayOrder(TMatch* match) const;
    bool IsDefault() const { return FIsDefault; }

    std::vector<std::unique_ptr<TMatchPlayOrder>> Items;
    bool FIsDefault = false;
};

class TMatchPlayerOrderListCollection {
public:
    // The first list marked default; none when no list is.
    TMatchPlayerOrderList* GetDefault() const;

    std::vector<std::unique_ptr<TMatchPlayerOrderList>> Items;
};

class TTimeHomeAwayCounter {
public:
    TDateTime Time = 0;
    int Home = 0;
    int Away = 0;
};

class TTimeHomeAwayCounters {
public:
    std::vector<std::unique_ptr<TTimeHomeAwayCounter>> Items;
};

class TDayHomeAwayCounter {
public:
    TTimeHomeAwayCounters TimeHomeAwayCounters;
    TTournamentDay* TournamentDay = nullptr;
    int Home = 0;
    int Away = 0;
};

// Per tournament day a home and away counter of a club.
class TDayHomeAwayCounters {
public:
    // Starts over with zero counters: one per tournament day, each with a counter for every time of
    // TimeList that falls on that day, in list order.
    void Init(const std::vector<TDateTime>& timeList);

    std::vector<std::unique_ptr<TDayHomeAwayCounter>> Items;
};

// A fixture template: the pairings of a league round robin per round.
class TFixtureTemplate : public TModelItem {
public:
    explicit TFixtureTemplate(TModelCollectionBase* collection = nullptr);
    ~TFixtureTemplate() override;

    void Save();
    void Delete();
    // Checks the rows against the template's size and legs: every fault is written to ValidationLog
    // (errors counted in ValidationErrors, notes not). True when no error was found.
    bool Validate();
    // Gives the draw's cells their rounds, legs, match numbers and locations from the rows. Saves
    // nothing: the caller saves the draw's rows.
    void Execute(TDraw* draw);
    // The legs a template must have to play a draw of the type; 0 for draws no template plays, and
    // an impossible count for Swiss ladders.
    static int LegsOfDrawType(int drawType);
    // The template has the draw's size and the legs of its type.
    bool FitsDraw(const TDraw* draw) const;

    int FStages{};  // number of legs (each pair of teams meets this many times)
    int FDrawSize{};  // number of teams (lines)
    QString FName;  // name
    std::unique_ptr<TFixtureTemplateItemsList> FFixtureTemplateItems;  // its rows (list owned, rows not; kept by the rows' `FixtureTemplate` setter)
    bool FIsDefault{};  // applied automatically to fitting draws
    QString ValidationLog;  // the log of the last `Validate`
    int ValidationErrors{};  // the number of errors found by the last `Validate`
};
// One pairing row of a fixture template.
class TFixtureTemplateItem : public TModelItem {
public:
    explicit TFixtureTemplateItem(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetFixtureTemplate(TFixtureTemplate* value);

    int FRound{};  // round (matchday), 1 to the number of rounds of the template
    int FTeam2{};  // away team: a line of the draw, 1 to `DrawSize`
    int FTeam1{};  // home team: a line of the draw, 1 to `DrawSize`
    int FLocation{};  // location value of the match (copied to `TMatch.TeamLocation`); 0 = the location is chosen 
    int FStage{};  // leg, 1 to `Stages`
    int FRowNr{};  // row number of the row as entered or imported
    TFixtureTemplate* FFixtureTemplate{};  // its template
    int FMatchNr{};  // match number
};
// A league fixture: the dated rounds of a fixture template.
class TFixture : public TModelItem {
public:
    explicit TFixture(TModelCollectionBase* collection = nullptr);
    ~TFixture() override;

    void Save();
    void Delete();
    // Applies the template of the draw's fixture and dates the matches from that fixture's rounds,
    // moved to the home team's weekday and time as this fixture's settings say. Saves nothing.
    void Execute(TDraw* draw);

    QString FName;
    TFixtureTemplate* FFixtureTemplate = nullptr;  // plain reference, no back list
    std::unique_ptr<TFixtureItemsList> FFixtureItems;  // its dated rounds
    int FTimeSetting = 0;  // 1 = time of day from the home team's planned time
    int FDateSetting = 0;  // 1 = date moved to the home team's weekday
};

class TFixtureItem : public TModelItem {
public:
    explicit TFixtureItem(TModelCollectionBase* collection = nullptr) { (void)collection; }

    void Save();
    void Delete();
    void SetFixture(TFixture* value);

    int FRound = 0;
    TFixture* FFixture = nullptr;
    TDateTime FPlayTime = 0;  // date and time of that round
};

class TFixtureTemplates : public TModelCollection<TFixtureTemplate> {
public:
    using TModelCollection::TModelCollection;
    // None for an empty (or blank) name; names compare ignoring the case of A-Z.
    TFixtureTemplate* FindName(const QString& name) const;
};
class TFixtureTemplateItems : public TModelCollection<TFixtureTemplateItem> {
public:
    using TModelCollection::TModelCollection;
};
class TFixtures : public TModelCollection<TFixture> {
public:
    using TModelCollection::TModelCollection;
    // None for an empty (or blank) name; names compare ignoring the case of A-Z.
    TFixture* FindName(const QString& name) const;
};
class TFixtureItems : public TModelCollection<TFixtureItem> {
public:
    using TModelCollection::TModelCollection;
};
class TFixtureTemplateItemsList : public TTypedList<TFixtureTemplateItem> {
public:
    TFixtureTemplateItem* GetFixtureTemplateItem(int index) const { return Get(index); }
    void SetFixtureTemplateItem(int index, TFixtureTemplateItem* item) { Put(index, item); }
};
class TFixtureItemsList : public TTypedList<TFixtureItem> {
public:
    TFixtureItem* GetFixtureItem(int index) const { return Get(index); }
    void SetFixtureItem(int index, TFixtureItem* item) { Put(index, item); }
};
class TFixtureTemplateList : public TTypedList<TFixtureTemplate> {
public:
    TFixtureTemplate* GetFixtureTemplate(int index) const { return Get(index); }
    void SetFixtureTemplate(int index, TFixtureTemplate* item) { Put(index, item); }
};

// A pairing of two lines; Team1 plays at home.
class TRoundRobinMatch {
public:
    void SwapHomeAway() { std::swap(Team1, Team2); }

    int Team1 = 0;
    int Team2 = 0;
};
