#include "model/OrvaneTournament.h"

#include "platform/system/Edition.h"

#include <QImage>

using namespace model;

TTournament::TTournament()
{
    if (!::Tournament) {
        ::Tournament = this;
        // The action log is program-wide and reaches the database only through the open tournament.
        TheTournamentLog().SetOnSaveTournamentLog([this](int actionGroup, int action, const QString& log, int data) {
            if (FOnSaveTournamentLog)
                FOnSaveTournamentLog(actionGroup, action, log, data);
        });
    }
    NumSets = 5;
    FActive = false;
    Entries = std::make_unique<TEntries>(this);
    OnlineEntries = std::make_unique<TOnlineEntries>(this);
    Links = std::make_unique<TLinks>(this);
    Matches = std::make_unique<TMatches>(this);
    SubMatches = std::make_unique<TSubMatches>(this);
    Clubs = std::make_unique<TClubs>(this);
    Districts = std::make_unique<TDistricts>(this);
    Countries = std::make_unique<TCountries>(this);
    Counties = std::make_unique<TCountries>(this);
    Players = std::make_unique<TPlayers>(this);
    PlayerLevels = std::make_unique<TPlayerLevels>(this);
    ParaClasses = std::make_unique<TParaClasses>(this);
    EventPrizeMoneys = std::make_unique<TEventPrizeMoneys>(this);
    PlayerPrizeMoneys = std::make_unique<TPlayerPrizeMoneys>(this);
    Teams = std::make_unique<TPlayers>(this);
    TeamPlayers = std::make_unique<TTeamPlayers>(this);
    Events = std::make_unique<TEvents>(this);
    Stages = std::make_unique<TStages>(this);
    StageEntries = std::make_unique<TStageEntries>(this);
    Leagues = std::make_unique<TLeagues>(this);
    Draws = std::make_unique<TDraws>(this);
    Courts = std::make_unique<TCourts>(this);
    CourtTypes = std::make_unique<TCourtTypes>(this);
    Locations = std::make_unique<TLocations>(this);
    Officials = std::make_unique<TOfficials>(this);
    Notes = std::make_unique<TNotes>(this);
    ScoringFormats = std::make_unique<TScoringFormats>(this);
    LeagueScoringFormats = std::make_unique<TLeagueScoringFormats>(this);
    LeagueScoringFormatItems = std::make_unique<TLeagueScoringFormatItems>(this);
    DrawFormatItems = std::make_unique<TDrawFormatItems>(this);
    DrawFormats = std::make_unique<TDrawFormats>(this);
    SeedingRuleItems = std::make_unique<TSeedingRuleItems>(this);
    SeedingRules = std::make_unique<TSeedingRules>(this);
    LocationCapacities = std::make_unique<TLocationCapacities>(this);
    EventSubMatches = std::make_unique<TEventSubMatches>(this);
    EntryFormItems = std::make_unique<TEntryFormItems>(this);
    PlayerEntryFormItems = std::make_unique<TPlayerEntryFormItems>(this);
    FixtureTemplates = std::make_unique<TFixtureTemplates>(this);
    FixtureTemplateItems = std::make_unique<TFixtureTemplateItems>(this);
    Fixtures = std::make_unique<TFixtures>(this);
    FixtureItems = std::make_unique<TFixtureItems>(this);
    OfficialFunctions = std::make_unique<TOfficialFunctions>(this);
    MatchOfficials = std::make_unique<TMatchOfficials>(this);
    CodeViolations = std::make_unique<TCodeViolations>(this);
    Withdrawals = std::make_unique<TWithdrawals>(this);
    TournamentFiles = std::make_unique<TTournamentFiles>(this);
    MatchWarnings = std::make_unique<TMatchWarnings>(this);
    MailTemplates = std::make_unique<TMailTemplates>(this);
    TournamentDays = std::make_unique<TTournamentDays>(this);
    Availabilities = std::make_unique<TAvailabilities>(this);
    OrderOfPlays = std::make_unique<TOrderOfPlays>(this);
    OrderOfPlayItems = std::make_unique<TOrderOfPlayItems>(this);
    EventSchedules = std::make_unique<TEventSchedules>(this);
    EventScheduleItems = std::make_unique<TEventScheduleItems>(this);
    EventScheduleBlocks = std::make_unique<TEventScheduleBlocks>(this);
    EventParts = std::make_unique<TEventParts>(this);
    TournamentSchedules = std::make_unique<TTourmamentSchedules>(this);
    Payments = std::make_unique<TPayments>(this);
    DailyMatchDatas = std::make_unique<TDailyMatchDatas>(this);
    PlayerCheckList = std::make_unique<TPlayerCheckList>(this);
    EventInfoList = std::make_unique<TEventInfoList>(this);
    EventStatisticsM = std::make_unique<TEventStatistics>(this);
    EventStatisticsQ = std::make_unique<TEventStatistics>(this);
    RankingEntries = std::make_unique<TRankingEntries>(this);
    RankingCategories = std::make_unique<TRankingCategories>(this);
    RatingSections = std::make_unique<TRatingSections>(this);
    PlayerLevelEntries = std::make_unique<TPlayerLevelEntries>(this);
    RatingEntries = std::make_unique<TRatingEntries>(this);
    TournamentInformations = std::make_unique<TTournamentInformations>(this);
    MessageMatches = std::make_unique<TMessageMatches>(this);
    TournamentMessages = std::make_unique<TTournamentMessages>(this);
    Replacements = std::make_unique<TReplacements>(this);    FLocationFilter = nullptr;
    FCourtFilter = nullptr;
    ScheduledMatches = std::make_unique<TMatchList>();
    UnscheduledMatches = std::make_unique<TMatchList>();
    FinishedMatches = std::make_unique<TMatchList>();
    FilteredScheduledMatches = std::make_unique<TMatchList>();
    FilteredUnscheduledMatches = std::make_unique<TMatchList>();
    FilteredFinishedMatches = std::make_unique<TMatchList>();
    ScheduledMatches->FMatchSort = msTimeMatchOrder;
    FilteredScheduledMatches->FMatchSort = msTimeMatchOrder;
    PlayersList = std::make_unique<TPlayerList>();
    TeamsList = std::make_unique<TPlayerList>();
    Incomes = std::make_unique<TIncomes>(this);
    Expenses = std::make_unique<TIncomes>(this);
    FLogoPicture = std::make_unique<QImage>();
    FQVFRegionLogo = std::make_unique<QImage>();
    StatList = std::make_unique<TStatList>();
    SwissStatList = std::make_unique<TStatList>();
    Stats = std::make_unique<TStats>(this);
    InitStats();
    RuleList = std::make_unique<TRuleList>();
    Rules = std::make_unique<TRules>(this);
    InitRules();
    EntryColumnList = std::make_unique<TReportColumnList>();
    EntryColumns = std::make_unique<TReportColumns>(this);
    EntryColumns->InitEntryColumns();
    ClassifyBatch = std::make_unique<TClassifyBatch>();
    FOrvaneTransaction = std::make_unique<TOrvaneTransaction>();
    FNumResultsAutoPublished = 0;
}

TTournament::~TTournament()
{
    if (::Tournament == this) {
        ::Tournament = nullptr;
        TheTournamentLog().SetOnSaveTournamentLog(nullptr);
    }
}

void TTournament::Clear()
{
    TournamentSchedules->Clear();
    PlayerLevelEntries->Clear();
    RatingEntries->Clear();
    RatingSections->Clear();
    RankingEntries->Clear();
    RankingCategories->Clear();
    Payments->Clear();
    CodeViolations->Clear();
    Withdrawals->Clear();
    Replacements->Clear();
    StageEntries->Clear();
    Entries->Clear();
    OnlineEntries->Clear();
    Links->Clear();
    MatchWarnings->Clear();
    Matches->Clear();
    SubMatches->Clear();
    Clubs->Clear();
    Districts->Clear();
    Countries->Clear();
    EventSubMatches->Clear();
    PlayerEntryFormItems->Clear();
    EntryFormItems->Clear();
    Counties->Clear();
    TeamPlayers->Clear();
    Teams->Clear();
    Players->Clear();
    PlayerLevels->Clear();
    ParaClasses->Clear();
    EventPrizeMoneys->Clear();
    PlayerPrizeMoneys->Clear();
    Stages->Clear();
    Events->Clear();
    LeagueScoringFormatItems->Clear();
    LeagueScoringFormats->Clear();
    ScoringFormats->Clear();
    DrawFormatItems->Clear();
    DrawFormats->Clear();
    SeedingRuleItems->Clear();
    SeedingRules->Clear();
    Draws->Clear();
    Courts->Clear();
    CourtTypes->Clear();
    Locations->Clear();
    Officials->Clear();
    OfficialFunctions->Clear();
    MatchOfficials->Clear();
    LocationCapacities->Clear();
    TournamentDays->Clear();
    OrderOfPlays->Clear();
    OrderOfPlayItems->Clear();
    EventSchedules->Clear();
    EventParts->Clear();
    EventScheduleBlocks->Clear();
    EventScheduleItems->Clear();
    TournamentMessages->Clear();
    MessageMatches->Clear();
    ScheduledMatches->Clear();
    UnscheduledMatches->Clear();
    FinishedMatches->Clear();
    FilteredScheduledMatches->Clear();
    FilteredUnscheduledMatches->Clear();
    FilteredFinishedMatches->Clear();
    PlayersList->Clear();
    TeamsList->Clear();
    Notes->Clear();
    Leagues->Clear();
    FixtureTemplates->Clear();
    FixtureTemplateItems->Clear();
    Fixtures->Clear();
    FixtureItems->Clear();
    TournamentFiles->Clear();
    MailTemplates->Clear();
    Availabilities->Clear();
    RatingSections->Clear();
    Incomes->Clear();
    Expenses->Clear();
    TournamentInformations->Clear();
    TournamentInformation = nullptr;
    MensInformation = nullptr;
    WomensInformation = nullptr;

    // Nothing that outlives the file may keep a pointer to one of its records: the queues of the
    // transaction and the classify batch, the report rows, the filters and the player-list context.
    FOrvaneTransaction->ClearQueues();
    ClassifyBatch->MatchListSave->Clear();
    DailyMatchDatas->Clear();
    EventInfoList->Clear();
    EventStatisticsM->Clear();
    EventStatisticsQ->Clear();
    PlayerCheckList->Clear();
    FLocationFilter = nullptr;
    FCourtFilter = nullptr;
    FDrawFilter = nullptr;
    PlayersList->RankingEvent = nullptr;
    TeamsList->RankingEvent = nullptr;

    ResetStatus();
}

void TTournament::SetNumDrawsChanged(int value)
{
    FNumDrawsChanged = value;
    if (FState.Contains(tsOpen) && !IsUpdating())
        Fire(FOnTournamentValueChanged, 2);
}

void TTournament::SetNumResultsAutoPublished(int value)
{
    FNumResultsAutoPublished = value;
    if (FState.Contains(tsOpen) && !IsUpdating())
        Fire(FOnTournamentValueChanged, 1);
}

void TTournament::SetShowPartnersAlpha(bool value)
{
    if (value == FShowPartnersAlpha)
        return;
    FShowPartnersAlpha = value;
    if (value)
        for (TEntry* e : *Entries)
            e->ShowPartnersAlpha();
}

void TTournament::SetBalanceHomeAway(bool value)
{
    if (value == FBalanceHomeAway)
        return;
    FBalanceHomeAway = value;
    // The rows read while loading already carry the round numbers of the stored setting.
    if (FState.Contains(tsLoading))
        return;
    for (TDraw* draw : *Draws)
        if (draw->FDrawType == dtRoundRobin || draw->FDrawType == dtRoundRobin3Times ||
            draw->FDrawType == dtRoundRobin5Times) {
            draw->InitRoundNrs();
            Fire(FOnSaveMatchList, draw->FMatches.get());
        }
}

void TTournament::SetShowWomenFirst(int value)
{
    if (value == FShowWomenFirst)
        return;
    FShowWomenFirst = value;
    if (value != 0) {
        for (TEntry* e : *Entries)
            e->ShowWomenFirst();
        for (TSubMatch* sm : *SubMatches)
            sm->ArrangePartners();
    }
}
