#pragma once
// The root of the data model: one open tournament with its settings, every collection of model
// records, the match lists derived from the matches, the save transaction and classify batch, and
// the events through which the database layer stores records and the window reacts to the model.
// The model never calls the window or the database; it fires these events.
#include "foundation/TournamentLog.h"
#include "model/core/ModelBase.h"

#include <QPoint>

class TTournament {
public:
    TTournament();
    ~TTournament();
    TTournament(const TTournament&) = delete;
    TTournament& operator=(const TTournament&) = delete;

    // Empties every collection and list of the open file (without delete events), the transaction's
    // queues and the report rows, so that nothing points at a freed record; keeps the settings.
    void Clear();

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate() { --FUpdateCount; }
    bool IsUpdating() const { return FUpdateCount > 0; }

    TOrvaneTransaction* Transaction() const { return FOrvaneTransaction.get(); }
    const TTournamentStates& State() const { return FState; }
    void SetState(const TTournamentStates& state) { FState = state; }
    bool Active() const { return FActive; }
    void SetActive(bool value) { FActive = value; }

    // Store the value; fire OnTournamentValueChanged (2 resp. 1) when the file is open and the
    // tournament not updating.
    void SetNumDrawsChanged(int value);
    // Nothing when unchanged; switching on re-applies the partner order of every entry.
    void SetShowPartnersAlpha(bool value);
    // Nothing when unchanged; a value other than 0 re-applies the order of every entry and rubber.
    void SetShowWomenFirst(int value);
    void SetNumResultsAutoPublished(int value);
    // Nothing when unchanged; unless loading, every round robin played once, three or five times
    // renumbers its rounds and has its rows stored.
    void SetBalanceHomeAway(bool value);

    // Match classification into the scheduled, unscheduled and finished lists.
    void ClassifyAllMatches();
    void ClassifyMatches(TMatchList* matchList);
    void ClassifyMatch(TMatch* match);
    void FilterMatchLists();
    // Location and court filter: nothing when unchanged, else store and refilter. The draw filter
    // always stores and refilters.
    void SetLocationFilter(TLocation* value);
    void SetCourtFilter(TCourt* value);
    void SetDrawFilter(TDraw* value);

    // The cell of a date-time in the time grid: X the time slot within the day, Y the day. (-1, -1)
    // for 0 or a date that is no tournament day; X -1 for a time of 00:00 or one that is no slot.
    QPoint DateTimeToXY(TDateTime value) const;
    // The cell of the last slot of the date's day not later than the time, else the last slot of the
    // day before; (-1, -1) for 0, a date that is no day, or an early time on the first day.
    QPoint DateTimeToNotBeforeXY(TDateTime value) const;
    // The cell of the first slot of the date's day not earlier than the time (hours and minutes), else
    // the first slot of the next day; (-1, -1) for 0, a date that is no day, or a late time on the last day.
    QPoint DateTimeToNotAfterXY(TDateTime value) const;
    // The slot of the date's day at exactly that time; none for 0 or when absent.
    TTournamenttime* DateTimeToTournamentTime(TDateTime value) const;
    // Each empties the list, fills it and sorts it; a missing day or slot leaves it empty.
    void GetMatchesPerDay(const TTournamentDay* tournamentDay, TMatchList* matchList) const;
    void GetMatchesPerTime(const TTournamenttime* tournamentTime, TMatchList* matchList) const;
    void GetMatchesPerEvent(const TEvent* event, TMatchList* matchList) const;
    void GetMatchesPerLocation(const TLocation* location, TMatchList* matchList) const;
    void GetNotScheduleMatches(TMatchList* matchList) const;
    // The first day, and " - " and the last day when there are more; empty without days.
    QString PlayingDates() const;
    // Today lies within the tournament's days.
    bool IsPlaying() const;
    // Whole days from the last day to now; 0 before then or without days.
    int DaysPastLastDay() const;
    // Recounts every slot's available and used courts for planning on the courts at the location (none:
    // everywhere), by the court availability mode, from the scheduled matches that are not completed.
    void CalculateCourtAvailability(const TCourtList* PlanCourts, TLocation* Location);
    // Adds one match that has just got its time to the counters of the last recount for the same courts,
    // leaving them as a recount would: a planner that places many matches then counts once, not once a
    // match. False (counters unchanged) when only a recount can tell: the match has a court or location of
    // its own or of its draw, or its slot has no court left.
    bool BookScheduledMatch(TMatch* match, const TCourtList* PlanCourts);

    // Report summaries, computed on request and never stored.
    void MakeEventInfoList();
    // Type 1 measures match durations, any other the shuttles used.
    void MakeEventStatistics(int aType);
    void MakeDailyMatchDataList();
    // Appends the winners and finalists (and on request semi-finalists and the consolation's first two)
    // of every event's final draw to the caller's list.
    void MakeEventWinnerList(TEventWinnerList* EventWinnerList, bool Semis, bool ConsWinner, bool ConsRunnerUp);
    void MakePressOverview(TMatchList* matchList);

    // Counts a change of an already published (or uploaded) match and reports the status change.
    void UpdateStatus(int updateType, TMatch* match);
    void UpdateStatus(int updateType, TSubMatch* subMatch);
    void UpdateStatus(int updateType, TDraw* draw);
    void ResetStatus();

    // What the entries cost under the fee type: the events' fees, or the first, second and further fee by
    // position in the list. With the fee calculation on participation only entries with matches count.
    Currency CalculateEntryFee(const TEntryList& entries) const;
    // The entries' fee plus the fees of the player's entry-form choices.
    Currency CalculateFee(const TEntryList& entries, const TPlayerEntryFormItemList& choices) const;
    // The age group of a birth date: the age at the last tournament day (31 December of that year for
    // players over 25), in the tournament year when one is set, mapped to its group; 0 for none.
    int CalcEntryAgeGroup(TDateTime dob, int gender) const;
    // Every player's and team's first-match list starts empty; then each listed player (with an
    // e-mail address, when asked) gets its first matches.
    void MakeFirstMatchList(const TPlayerList* playerList, bool setWarnedStatus, bool emailOnly);
    // One record per scheduled match per listed player not yet told of its current time.
    void MakeNotWarnedList(const TPlayerList* playerList);
    // The members of the teams assigned to the draw, each once.
    void GetTennisKidsPlayers(const TDraw* draw, TPlayerList* playerList) const;
    // Marks exactly the players of the matches and rubbers now on a court as playing.
    void InitIsPlaying();

    // Sport settings: rules, columns and their captions, scoring defaults; fires OnChangeSport.
    void InitSport(TSport aSport, TTournamentType tournamentType);
    // The entry statuses the main draw and the qualifying accept in the tournament's sport.
    void InitEntryStatus();
    // The standings rule and column catalogues, built when the tournament is created.
    void InitRules();
    void InitStats();
    // Writing the stored rule order: activates the rules it names, in its order, before the others.
    const QString& StandingRules() const { return FStandingRules; }
    void SetStandingRules(const QString& value);

    // Settings. The properties of the same names without F read and write them directly, except
    // where an operation above is the write path.
    int FPointsMatchDraw = 1;
    int FPointsMatchWon = 3;
    int FPointsMatchLost = 0;
    bool FActive = false;
    TSport FSport = 0;
    QString FStandingRules;
    int FPointsSetWon2 = 2;
    int FPointsSetWon1 = 2;
    int FPointsSetLost1 = 0;
    int FPointsSetDraw = 1;
    int FPointsSetLost2 = 0;
    TPointsType FPointsType = ptPointsPerMatch;
    int FPointsSubMatchDraw = 1;
    int FPointsSubMatchWon = 2;
    int FPointsSubMatchLost = 0;
    int FPlayerNameFormat = 0;
    bool FShow0_0 = false;
    bool FShowMatchNrsInDraws = false;
    bool FShowRoundRobinRounds = false;
    int FShowWomenFirst = 0;
    int FFeeType = 0;
    Currency FFee3;
    Currency FFee2;
    Currency FFee1;
    QString FCategory;
    QString FLocation;
    bool FBalanceHomeAway = false;
    QString FPictureDir;
    int FLastNameFormat = 0;
    int FFirstNameFormat = 0;
    int FTournamentType = 0;
    int FPointsSetWon3 = 2;
    int FPointsSetLost3 = 0;
    int FFeeCalculation = 0;
    int FScoreSheetInfo = 0;
    QString FWebsite;
    QString FReportAppTitle;
    bool FShowDurationInDraws = false;
    int FMaxTVScheduledMatches = 0;
    int FMaxTVFinishedMatches = 0;
    TDateTime FTVScheduledTime2 = 0;
    TDateTime FTVScheduledTime1 = 0;
    TDateTime FTVFinishedTime1 = 0;
    TDateTime FTVFinishedTime2 = 0;
    QString FLogo;
    bool FShowSeedsBold = false;
    bool FShowByeNrs = false;
    TPointsType FSubPointsType = 0;
    bool FUseMixedLevel = false;
    bool FUseMixedRanking = false;
    bool FUseMixedRating = false;
    bool FShowPartnersAlpha = true;
    std::unique_ptr<QImage> FLogoPicture;
    bool FShowOfficials = false;
    std::unique_ptr<QImage> FQVFRegionLogo;
    int FRegion = 0;
    TDateTime FWeekOf = 0;
    QString FDrawBanner;
    QString FDrawNationalLogo;
    QString FTournamentWebsite;
    bool FShowLocationInDraws = false;
    int FOOPExtra = 1;
    int FCourtAvailability = 0;
    int FPlayerBreakTime = 30;
    bool FUseMixedPoints = false;
    bool FShowCourtInDraws = false;
    TLocation* FLocationFilter = nullptr;
    int FBonusPointsDraw = 0;
    int FBonusPointsLost = 0;
    int FBonusPointsWon = 0;
    int FBonusPointsRubbersDraw = 0;
    int FBonusPointsRubbersLost = 0;
    int FBonusPointsRubbersWon = 0;
    bool FShowPlayerOrder = false;
    bool FShowReportMemberID = false;
    QString FCity;
    QString FCountry;
    int FTournamentSeason = 0;
    int FCheckInType = 0;
    int FShootoutBonus = 0;
    int FOrganization = 0;
    bool FUseBackNr = false;
    bool FNoLoserPointsWalkover = false;
    bool FUseJuniorRanking = false;
    bool FUseSeniorRanking = false;
    int FMatchPointsDifferenceDraw = 0;
    int FMatchPointsDifferenceLost2 = 0;
    int FMatchPointsDifferenceLost3 = 0;
    int FMatchPointsDifferenceLost1 = 0;
    int FMatchPointsDifferenceWon2 = 0;
    int FMatchPointsDifferenceLost4 = 0;
    int FMatchPointsDifferenceWon3 = 0;
    int FMatchPointsDifferenceLost5 = 0;
    int FMatchPointsDifferenceWon1 = 0;
    int FMatchPointsDifferenceWon4 = 0;
    int FMatchPointsDifferenceWon5 = 0;
    int FTournamentYear = 0;
    int FAverageRating = 0;
    int FUpdateCount = 0;
    TDateTime FPreviousWeekDate = 0;
    bool FOfficialNeutrality = false;
    TDateTime FPublishedUntil = 0;
    int FStatusUpdate2 = 0;
    int FStatusUpdate1 = 0;
    TTournamentStates FState;
    TDraw* FDrawFilter = nullptr;
    bool FUseSeniorDoublesRanking = false;
    bool FUseJuniorDoublesRanking = false;
    bool FUseDoublesLevel = true;
    bool FShowForeignID = false;
    int FJudoCalculationType = 0;
    TCourt* FCourtFilter = nullptr;
    bool FUseSeniorMixedRanking = false;
    bool FUseDoublesRanking = true;
    int FTVDisplayDays = 0;
    int FJudoCalculationWithDrawals = 0;
    int FSetsDifferenceLost2 = 0;
    int FSetsDifferenceLost3 = 0;
    int FSetsDifferenceLost1 = 0;
    int FSetsDifferenceWon2 = 0;
    int FSetsDifferenceWon3 = 0;
    int FSetsDifferenceWon1 = 0;
    int FSetsDifferenceDraw = 0;
    int FMaxCoaches = 5;
    int FPlayersPerCoach = 5;
    bool FUseGenderLessRanking = false;
    bool FShowFirstCheckIn = false;
    bool FAutoUploadResults = false;
    bool FCheckNextMatchWarned = false;
    QString FOrganizationName;
    bool FRememberMaxMatches = false;
    int FMaxMatchesPerDay = 0;
    int FMaxMatchesPerEventPerDay = 0;
    bool FCheckNextMatchScheduled = false;
    int FMaxSinglesPerDay = 0;
    int FScheduleMatchDuration = 0;
    bool FEnableBonusMatchSelection = false;
    int FPointsBonusSubMatchLost = 0;
    int FPointsBonusSubMatchWon = 0;
    int FPointsBonusSubMatchDraw = 0;
    int FEventMaxMatchesPeriod = 0;
    bool FUseDoublesRating = true;
    int FNumResultsAutoPublished = 0;
    int FNumDrawsChanged = 0;
    bool FCheckSwapMatches = false;
    std::unique_ptr<TOrvaneTransaction> FOrvaneTransaction;
    bool FRatingLowToHigh = false;
    int FEntryCategory = 0;
    int FMatchPointsDifferenceLost8 = 0;
    int FMatchPointsDifferenceWon8 = 0;
    int FMatchPointsDifferenceLost6 = 0;
    int FMatchPointsDifferenceLost7 = 0;
    int FMatchPointsDifferenceWon6 = 0;
    int FMatchPointsDifferenceWon7 = 0;
    int NumSets = 5;
    int DefaultScore = 0;
    TByteSet MainStatus;
    TByteSet QualStatus;

    // Owned collections, in the order the tournament creates them.
    std::unique_ptr<TEntries> Entries;
    std::unique_ptr<TOnlineEntries> OnlineEntries;
    std::unique_ptr<TLinks> Links;
    std::unique_ptr<TMatches> Matches;
    std::unique_ptr<TSubMatches> SubMatches;
    std::unique_ptr<TClubs> Clubs;
    std::unique_ptr<TDistricts> Districts;
    std::unique_ptr<TCountries> Countries;
    std::unique_ptr<TCountries> Counties;
    std::unique_ptr<TPlayers> Players;
    std::unique_ptr<TPlayerLevels> PlayerLevels;
    std::unique_ptr<TParaClasses> ParaClasses;
    std::unique_ptr<TEventPrizeMoneys> EventPrizeMoneys;
    std::unique_ptr<TPlayerPrizeMoneys> PlayerPrizeMoneys;
    std::unique_ptr<TPlayers> Teams;
    std::unique_ptr<TTeamPlayers> TeamPlayers;
    std::unique_ptr<TEvents> Events;
    std::unique_ptr<TStages> Stages;
    std::unique_ptr<TStageEntries> StageEntries;
    std::unique_ptr<TLeagues> Leagues;
    std::unique_ptr<TDraws> Draws;
    std::unique_ptr<TCourts> Courts;
    std::unique_ptr<TCourtTypes> CourtTypes;
    std::unique_ptr<TLocations> Locations;
    std::unique_ptr<TOfficials> Officials;
    std::unique_ptr<TNotes> Notes;
    std::unique_ptr<TScoringFormats> ScoringFormats;
    std::unique_ptr<TLeagueScoringFormats> LeagueScoringFormats;
    std::unique_ptr<TLeagueScoringFormatItems> LeagueScoringFormatItems;
    std::unique_ptr<TDrawFormatItems> DrawFormatItems;
    std::unique_ptr<TDrawFormats> DrawFormats;
    std::unique_ptr<TSeedingRuleItems> SeedingRuleItems;
    std::unique_ptr<TSeedingRules> SeedingRules;
    std::unique_ptr<TLocationCapacities> LocationCapacities;
    std::unique_ptr<TEventSubMatches> EventSubMatches;
    std::unique_ptr<TEntryFormItems> EntryFormItems;
    std::unique_ptr<TPlayerEntryFormItems> PlayerEntryFormItems;
    std::unique_ptr<TFixtureTemplates> FixtureTemplates;
    std::unique_ptr<TFixtureTemplateItems> FixtureTemplateItems;
    std::unique_ptr<TFixtures> Fixtures;
    std::unique_ptr<TFixtureItems> FixtureItems;
    std::unique_ptr<TOfficialFunctions> OfficialFunctions;
    std::unique_ptr<TMatchOfficials> MatchOfficials;
    std::unique_ptr<TCodeViolations> CodeViolations;
    std::unique_ptr<TWithdrawals> Withdrawals;
    std::unique_ptr<TTournamentFiles> TournamentFiles;
    std::unique_ptr<TMatchWarnings> MatchWarnings;
    std::unique_ptr<TMailTemplates> MailTemplates;
    std::unique_ptr<TTournamentDays> TournamentDays;
    std::unique_ptr<TAvailabilities> Availabilities;
    std::unique_ptr<TOrderOfPlays> OrderOfPlays;
    std::unique_ptr<TOrderOfPlayItems> OrderOfPlayItems;
    std::unique_ptr<TEventSchedules> EventSchedules;
    std::unique_ptr<TEventScheduleItems> EventScheduleItems;
    std::unique_ptr<TEventScheduleBlocks> EventScheduleBlocks;
    std::unique_ptr<TEventParts> EventParts;
    std::unique_ptr<TTourmamentSchedules> TournamentSchedules;
    std::unique_ptr<TPayments> Payments;
    std::unique_ptr<TDailyMatchDatas> DailyMatchDatas;
    std::unique_ptr<TPlayerCheckList> PlayerCheckList;
    std::unique_ptr<TEventInfoList> EventInfoList;
    std::unique_ptr<TEventStatistics> EventStatisticsM;
    std::unique_ptr<TEventStatistics> EventStatisticsQ;
    std::unique_ptr<TRankingEntries> RankingEntries;
    std::unique_ptr<TRankingCategories> RankingCategories;
    std::unique_ptr<TRatingSections> RatingSections;
    std::unique_ptr<TPlayerLevelEntries> PlayerLevelEntries;
    std::unique_ptr<TRatingEntries> RatingEntries;
    std::unique_ptr<TTournamentInformations> TournamentInformations;
    std::unique_ptr<TMessageMatches> MessageMatches;
    std::unique_ptr<TTournamentMessages> TournamentMessages;
    std::unique_ptr<TReplacements> Replacements;

    // The classified match lists and their twins under the location, court and draw filters.
    std::unique_ptr<TMatchList> ScheduledMatches;
    std::unique_ptr<TMatchList> UnscheduledMatches;
    std::unique_ptr<TMatchList> FinishedMatches;
    std::unique_ptr<TMatchList> FilteredScheduledMatches;
    std::unique_ptr<TMatchList> FilteredUnscheduledMatches;
    std::unique_ptr<TMatchList> FilteredFinishedMatches;
    // Sorted views of the players and of the teams (a player joins on its first save).
    std::unique_ptr<TPlayerList> PlayersList;
    std::unique_ptr<TPlayerList> TeamsList;
    std::unique_ptr<TIncomes> Incomes;
    std::unique_ptr<TIncomes> Expenses;
    // Standings columns and rules with their orders of use; the entry column catalogue.
    std::unique_ptr<TStatList> StatList;
    std::unique_ptr<TStatList> SwissStatList;
    std::unique_ptr<TStats> Stats;
    std::unique_ptr<TRuleList> RuleList;
    std::unique_ptr<TRules> Rules;
    std::unique_ptr<TReportColumnList> EntryColumnList;
    std::unique_ptr<TReportColumns> EntryColumns;
    std::unique_ptr<TClassifyBatch> ClassifyBatch;
    // The general, men's and women's information records (items of TournamentInformations).
    TTournamentInformation* TournamentInformation = nullptr;
    TTournamentInformation* MensInformation = nullptr;
    TTournamentInformation* WomensInformation = nullptr;
    // The information record that applies to the event (none: to the tournament's events as a whole).
    TTournamentInformation* EventTournamentInformation(const TEvent* event) const;
    QString ClubName;    // name of the organising club
    QString PointsName;  // what a scoring unit is called in the sport

    // Persistence events, one save and one delete handler per record kind.
    TDrawEvent FOnSaveDraw;
    TDrawEvent FOnDeleteDraw;
    TEntryEvent FOnSaveEntry;
    TEntryEvent FOnDeleteEntry;
    TEventEvent FOnSaveEvent;
    TEventEvent FOnDeleteEvent;
    TPlayerEvent FOnSavePlayer;
    TPlayerEvent FOnDeletePlayer;
    TMatchEvent FOnSaveMatch;
    TMatchEvent FOnDeleteMatch;
    TCourtEvent FOnSaveCourt;
    TCourtEvent FOnDeleteCourt;
    TClubEvent FOnSaveClub;
    TClubEvent FOnDeleteClub;
    TTournamentDayEvent FOnSaveTournamentDay;
    TTournamentDayEvent FOnDeleteTournamentDay;
    TTournamentTimeEvent FOnSaveTournamentTime;
    TTournamentTimeEvent FOnDeleteTournamentTime;
    TOfficialEvent FOnSaveOfficial;
    TOfficialEvent FOnDeleteOfficial;
    TCountryEvent FOnSaveCountry;
    TCountryEvent FOnDeleteCountry;
    TLinkEvent FOnSaveLink;
    TLinkEvent FOnDeleteLink;
    TOfficialFunctionEvent FOnSaveOfficialFunction;
    TOfficialFunctionEvent FOnDeleteOfficialFunction;
    TMatchOfficialEvent FOnSaveMatchOfficial;
    TMatchOfficialEvent FOnDeleteMatchOfficial;
    TLocationEvent FOnSaveLocation;
    TLocationEvent FOnDeleteLocation;
    TCourtTypeEvent FOnSaveCourtType;
    TCourtTypeEvent FOnDeleteCourtType;
    TDistrictEvent FOnSaveDistrict;
    TDistrictEvent FOnDeleteDistrict;
    TAvailabilityEvent FOnSaveAvailability;
    TAvailabilityEvent FOnDeleteAvailability;
    TSubMatchEvent FOnSaveSubMatch;
    TSubMatchEvent FOnDeleteSubMatch;
    TNoteEvent FOnSaveNote;
    TNoteEvent FOnDeleteNote;
    TPlayerLevelEvent FOnSavePlayerLevel;
    TPlayerLevelEvent FOnDeletePlayerLevel;
    TTeamPlayerEvent FOnSaveTeamPlayer;
    TTeamPlayerEvent FOnDeleteTeamPlayer;
    TIncomeEvent FOnSaveIncome;
    TIncomeEvent FOnDeleteIncome;
    TOrderOfPlayEvent FOnSaveOrderOfPlay;
    TOrderOfPlayEvent FOnDeleteOrderOfPlay;
    TOrderOfPlayItemEvent FOnSaveOrderOfPlayItem;
    TOrderOfPlayItemEvent FOnDeleteOrderOfPlayItem;
    TCodeViolationEvent FOnSaveCodeViolation;
    TCodeViolationEvent FOnDeleteCodeViolation;
    TTournamentMessageEvent FOnSaveTournamentMessage;
    TTournamentMessageEvent FOnDeleteTournamentMessage;
    TMessageMatchEvent FOnSaveMessageMatch;
    TMessageMatchEvent FOnDeleteMessageMatch;
    TReplacementEvent FOnSaveReplacement;
    TReplacementEvent FOnDeleteReplacement;
    TLeagueEvent FOnSaveLeague;
    TLeagueEvent FOnDeleteLeague;
    TEventSubMatchEvent FOnSaveEventSubMatch;
    TEventSubMatchEvent FOnDeleteEventSubMatch;
    TFixtureTemplateEvent FOnSaveFixtureTemplate;
    TFixtureTemplateEvent FOnDeleteFixtureTemplate;
    TFixtureTemplateItemEvent FOnSaveFixtureTemplateItem;
    TFixtureTemplateItemEvent FOnDeleteFixtureTemplateItem;
    TFixtureItemEvent FOnSaveFixtureItem;
    TFixtureItemEvent FOnDeleteFixtureItem;
    TFixtureEvent FOnSaveFixture;
    TFixtureEvent FOnDeleteFixture;
    TEntryFormItemEvent FOnSaveEntryFormItem;
    TEntryFormItemEvent FOnDeleteEntryFormItem;
    TPlayerEntryFormItemEvent FOnSavePlayerEntryFormItem;
    TPlayerEntryFormItemEvent FOnDeletePlayerEntryFormItem;
    TScoringFormatEvent FOnSaveScoringFormat;
    TScoringFormatEvent FOnDeleteScoringFormat;
    TPaymentEvent FOnSavePayment;
    TPaymentEvent FOnDeletePayment;
    TLeagueScoringFormatEvent FOnSaveLeagueScoringFormat;
    TLeagueScoringFormatEvent FOnDeleteLeagueScoringFormat;
    TRankingCategoryEvent FOnSaveRankingCategory;
    TRankingCategoryEvent FOnDeleteRankingCategory;
    TRankingEntryEvent FOnSaveRankingEntry;
    TRankingEntryEvent FOnDeleteRankingEntry;
    TRatingSectionEvent FOnSaveRatingSection;
    TRatingSectionEvent FOnDeleteRatingSection;
    TEventPrizeMoneyEvent FOnSaveEventPrizeMoney;
    TEventPrizeMoneyEvent FOnDeleteEventPrizeMoney;
    TPlayerPrizeMoneyEvent FOnSavePlayerPrizeMoney;
    TPlayerPrizeMoneyEvent FOnDeletePlayerPrizeMoney;
    TWithdrawalEvent FOnSaveWithdrawal;
    TWithdrawalEvent FOnDeleteWithdrawal;
    TMatchWarningEvent FOnSaveMatchWarning;
    TMatchWarningEvent FOnDeleteMatchWarning;
    TPlayerEvent FOnSaveTeam;
    TPlayerEvent FOnDeleteTeam;
    TTournamentFileEvent FOnSaveTournamentFile;
    TTournamentFileEvent FOnDeleteTournamentFile;
    TStageEntryEvent FOnSaveEntryStage;  // property OnSaveStageEntry
    TStageEntryEvent FOnDeleteEntryStage;  // property OnDeleteStageEntry
    TStageEvent FOnSaveStage;
    TStageEvent FOnDeleteStage;
    TEventScheduleEvent FOnSaveEventSchedule;
    TEventScheduleEvent FOnDeleteEventSchedule;
    TEventScheduleItemEvent FOnSaveEventScheduleItem;
    TEventScheduleItemEvent FOnDeleteEventScheduleItem;
    TEventScheduleBlockEvent FOnSaveEventScheduleBlock;
    TEventScheduleBlockEvent FOnDeleteEventScheduleBlock;
    TEventPartEvent FOnSaveEventPart;
    TEventPartEvent FOnDeleteEventPart;
    TTournamentInformationEvent FOnSaveTournamentInformation;
    TTournamentInformationEvent FOnDeleteTournamentInformation;
    TLeagueScoringFormatItemEvent FOnSaveLeagueScoringFormatItem;
    TLeagueScoringFormatItemEvent FOnDeleteLeagueScoringFormatItem;
    TParaClassEvent FOnSaveParaClass;
    TParaClassEvent FOnDeleteParaClass;
    TDrawFormatItemEvent FOnSaveDrawFormatItem;
    TDrawFormatItemEvent FOnDeleteDrawFormatItem;
    TDrawFormatEvent FOnSaveDrawFormat;
    TDrawFormatEvent FOnDeleteDrawFormat;
    TOnlineEntryEvent FOnSaveOnlineEntry;
    TOnlineEntryEvent FOnDeleteOnlineEntry;
    TPlayerLevelEntryEvent FOnSavePlayerLevelEntry;
    TPlayerLevelEntryEvent FOnDeletePlayerLevelEntry;
    TMailTemplateEvent FOnSaveMailTemplate;
    TMailTemplateEvent FOnDeleteMailTemplate;
    TRatingEntryEvent FOnSaveRatingEntry;
    TRatingEntryEvent FOnDeleteRatingEntry;
    TTournamentScheduleEvent FOnSaveTournamentSchedule;
    TTournamentScheduleEvent FOnDeleteTournamentSchedule;
    TSeedingRuleEvent FOnSaveSeedingRule;
    TSeedingRuleEvent FOnDeleteSeedingRule;
    TSeedingRuleItemEvent FOnSaveSeedingRuleItem;
    TSeedingRuleItemEvent FOnDeleteSeedingRuleItem;
    TPlayerQVREvent FOnSavePlayerQVR;
    TPlayerQVREvent FOnDeletePlayerQVR;
    TPlayerUTREvent FOnSavePlayerUTR;
    TPlayerUTREvent FOnDeletePlayerUTR;
    TMatchListEvent FOnSaveMatchList;
    TTournamentLogEvent FOnSaveTournamentLog;

    // Notification and window events.
    TMatchEvent FPlanEvent;                      // property OnPlanEvent
    TMatchEvent FShowMatchEvent;                 // property OnShowMatch
    TMatchEvent FOnShowMatchInDraw;
    TMatchEvent FShowOOPMatchEvent;              // property OnShowOOPMatch
    TMatchEvent FOnMatchProperties;
    TEntryEvent FOnEntryProperties;
    TStageEntryEvent FOnStageEntryProperties;
    TOrderOfPlayItemEvent FOnOOPCellProperties;
    TOrderOfPlayItemEvent FOnOOPMatchProperties;
    TOrderOfPlayItemEvent FOnOOPSubMatchProperties;
    TMatchEvent FOnReplacePartner;
    TSelectEntryEvent FOnSelectEntry;
    TSelectEntryEvent FOnSelectConsolationEntry;
    // The order the window shows a stage's list in (the referee's sort); unset, the list keeps its stored order.
    TStageEntryOrderEvent FOnOrderStageEntries;
    TUpdateMatchListEvent FOnUpdateMatchList;
    TDrawEvent FOnInvalidateDraw;
    TEventEvent FOnEventStatusChanged;
    TTournamentEvent FOnTournamentStatusChanged;
    TTournamentValueEvent FOnTournamentValueChanged;
    TDrawTemplateEvent FOnReadDrawTemplate;
    TNotifyEvent FOnChangeSport;
    TTournamentEvent FOnBeginTransaction;
    TTournamentEvent FOnCommitTransaction;
    // A command's transaction that ended without its commit: what the command wrote is to be undone.
    TTournamentEvent FOnRollbackTransaction;
    TMatchEvent FOnUploadMatch;
    TSubMatchEvent FOnUploadSubMatch;
    TCourtEvent FOnUploadCourt;
    TLocationEvent FOnUploadLocation;

private:
    bool PassesFilter(TMatch* match, TLocation* location, bool withDraw) const;
    TMatchList* ClassOf(TMatch* match) const;
    TMatchList* FilteredTwin(TMatchList* list) const;
};
