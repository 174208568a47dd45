/*
 * Defines the plain values that records carry and the callback types through which a tournament
 * reports changes. State sets, scores and availability masks are small objects that copy and
 * compare by value. Record classes are only declared, which is enough for the handler types, as
 * these take pointers. A handler is a std::function, and calling an empty one throws, so code that
 * fires an event has to test for a handler first.
 */
#pragma once
// Shared vocabulary of the tournament data model: the declared enumerations and subranges, in one place so
// every unit uses the same member names and ordinal values (from 0, in the order given); the small value
// types; forward declarations of every record class and the handler types of the tournament's events.
// Kept free of heavy includes: most headers of the model only need this one.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>

// These names are enough for pointers and references. A unit that uses members of the classes
// needs their own headers.
class QImage;
class TStringList;
class TMemoryStream;

// The ordinals double as bit positions in TTournamentStates, whose single byte has room for eight
// states. Reordering the members would change the meaning of Bits().
enum TTournamentState { tsClosed, tsOpen, tsLoading };
enum TTournamentType { ttRacquet, ttRacquetLeague, ttTeamSport };
// lsNotLinked is 0, so a status used as a condition is false only for it; lsLinked and lsForwarded
// both count as true.
enum TLinkStatus { lsNotLinked, lsLinked, lsForwarded };
// The first three members each name a different reason why there is no scheduled first match: no
// draw, not in the draw, or no schedule.
enum TFirstMatchStatus { fmNoDrawMade, fmNotInDraw, fmNotScheduled, fmScheduled, fmLost };
enum TOOPViewStyle { vsNormal, vsSchedule };
// The fixed underlying type keeps a method in one byte wherever it is a field. Changing that type
// would alter the layout of structures that hold it.
enum TSeedMethod : uint8_t { smRanking, smRating, smPoints, smLevel, smRecentForm, smQVR, smQVRRanking, smUTR, smRRPercentage };
enum TMessageType { mtEmail, mtSMS };
enum TEmailType { emailMatch, emailOther };
// A new order belongs at the end: inserted after msTime, for example, it would move
// msTimeMatchOrder from 1 to 2 and shift all later members.
enum TMatchSort {
    msTime,
    msTimeMatchOrder,
    msMatchNrTime,
    msEventDrawTime,
    msDrawEventTime,
    msCourt,
    msLocation,
    msTeam1,
    msTeam2,
    msEndtime
};
// The members run from the least to the most complete stage, esNoRoster being 0 and esFinished 6,
// so a higher ordinal means further progress. A new status has to be put where it keeps that
// order.
enum TEventStatus {
    esNoRoster,
    esNoDraws,
    esNoPlayersInDraw,
    esNoSchedule,
    esPartialSchedule,
    esScheduled,
    esFinished
};
enum TMatchListType { mltRoundNr, mltPlanningMakeDraw, mltClearDraw, mltBatch, mltCode };
// Zero is eltComplete here, whereas in TPlayerListType zero is pltValidate and pltComplete stands
// last. A zeroed variable therefore means different things in the two enumerations.
enum TEntryListType { eltComplete, eltImport, eltQVFImport, eltAcceptance, eltStatusListType, eltSignIn, eltEvent };
enum TPlayerListType {
    pltValidate,
    pltImport,
    pltRanking,
    pltValidateDB,
    pltCheckIn,
    pltKNLTBCheck,
    pltQVFImport,
    pltWeightCheck,
    pltComplete
};

// Sport of the tournament, held in one unsigned byte: 0..17 (17 is bowls, which has a name but no
// settings of its own).
using TSport = uint8_t;
// Draw type, 0..20, held in one unsigned byte.
using TDrawType = uint8_t;

// Takes one byte, and a zeroed field reads as pmUSD, so an unset currency cannot be told from
// dollars.
enum TPrizeMoneyCurrency : uint8_t { pmUSD, pmEUR };

using TPointsType = uint16_t; // 0..999
using TColor = uint32_t;      // red in the lowest byte, then green, then blue (as platform/ui)
// With red lowest, the hexadecimal digits read blue, green, red. Red 255, green 128 and blue 0
// make 0x000080FF, the reverse of the order used in web colours. White and black look the same in
// both orders.
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clBlack = 0;

// A set of small numbers 0..255 (entry statuses allowed per stage).
using TByteSet = std::bitset<256>;

// Set of tournament states; tsClosed is bit 0, tsOpen bit 1, tsLoading bit 2.
class TTournamentStates {
public:
    // Starts as the empty set, which contains no state at all, not even tsClosed.
    constexpr TTournamentStates() = default;
    // Not explicit, so a braced list can be passed where a set is expected. The states tsClosed
    // and tsLoading give 1 + 4 = 5, and naming a state twice changes nothing.
    constexpr TTournamentStates(std::initializer_list<TTournamentState> states)
    {
        for (TTournamentState s : states)
            FBits |= uint8_t(1u << s);
    }
    // Tests a single bit: in a set with the value 5, tsOpen gives 5 & 2 = 0 and so false.
    constexpr bool Contains(TTournamentState s) const { return FBits & (1u << s); }
    // Including a state that is already present has no effect, so callers need not test for it
    // first.
    constexpr void Include(TTournamentState s) { FBits |= uint8_t(1u << s); }
    // The complement is computed as an int with all its high bits set, and the cast keeps the low
    // byte. Taking tsOpen out of 7 leaves 7 & 0xFD = 5.
    constexpr void Exclude(TTournamentState s) { FBits &= uint8_t(~(1u << s)); }
    constexpr bool IsEmpty() const { return FBits == 0; }
    // Gives the raw mask, with values from 0 to 7 for the three states declared above.
    constexpr uint8_t Bits() const { return FBits; }
    // Sets are equal when their masks are, so the order in which states were included does not
    // matter.
    constexpr bool operator==(const TTournamentStates&) const = default;

private:
    // One bit per state, changed only through the constructor, Include and Exclude.
    uint8_t FBits = 0;
};

// A score: 7 sets of three values, indexed from 1 (games side 1, games side 2, tie-break points;
// -1 means no tie-break).
struct TScore {
    // The braces set all 21 values to 0. A plain TScore therefore has 0 as its tie-break value and
    // does not equal Cleared(), which has -1 there. Use Cleared() for a score that has not been
    // played.
    std::array<std::array<int, 3>, 7> Sets{};
    // A new or cleared score: 0, 0, -1 in every set.
    static TScore Cleared()
    {
        TScore s;
        // The reference matters: a copy of each set would be changed and thrown away, leaving
        // zeros.
        for (auto& set : s.Sets)
            set = {0, 0, -1};
        return s;
    }
    // Raises ERangeError for a set outside 1..7 or a value outside 1..3.
    int Get(int setNr, int valueNr) const;
    void Set(int setNr, int valueNr, int value);
    // Compares every value including the tie-break points, so 7-6 with a tie-break of 4 differs
    // from 7-6 with -1.
    bool operator==(const TScore&) const = default;
};

// 96 one-bit slots in 12 bytes; slot s is bit (s mod 8) of byte (s div 8). A set bit marks the slot
// as not available. The 12 bytes are the stored form.
struct TAvailabilityBits {
    // Slot 13 is bit 5 of byte 1, as 13 div 8 is 1 and 13 mod 8 is 5; alone it makes that byte 32.
    // All bits start at 0, so a new mask leaves every slot available. As the bytes are stored as
    // they are, another bit order would misread existing data.
    std::array<uint8_t, 12> Bytes{};
    // Raises ERangeError for an index outside 0..95.
    bool Get(int slot) const;
    // The default argument blocks the slot; pass false to make it available again.
    void Set(int slot, bool value = true);
    bool IsEmpty() const;
    // Compares the 12 bytes, so two masks are equal only when they block exactly the same slots.
    bool operator==(const TAvailabilityBits&) const = default;
};

// Every record class of the model, so that headers can refer to each other by pointer.
class TAvailabilities;
// This is the single record; names that differ by just a plural or List, such as the ones around
// it, are separate classes and cannot stand in for each other.
class TAvailability;
class TAvailabilityList;
class TAvailableCourtTime;
class TAvailableCourtTimes;
class TAvailableCourtTimesList;
class TClassifyBatch;
class TClub;
class TClubList;
class TClubs;
class TCodeViolation;
class TCodeViolationList;
class TCodeViolations;
class TCountries;
class TCountry;
class TCountryList;
class TCourt;
class TCourtList;
class TCourtType;
class TCourtTypes;
class TCourts;
class TDailyMatchData;
class TDailyMatchDatas;
class TDayHomeAwayCounter;
class TDayHomeAwayCounters;
class TDistrict;
class TDistrictList;
class TDistricts;
class TDraw;
class TDrawFinalPosition;
class TDrawFinalPositionList;
class TDrawFormat;
class TDrawFormatItem;
class TDrawFormatItemList;
class TDrawFormatItems;
class TDrawFormats;
class TDrawList;
class TDrawSetting;
class TDrawSettings;
class TDrawStats;
class TDraws;
class TEntries;
class TEntry;
class TEntryFormItem;
class TEntryFormItemList;
class TEntryFormItems;
class TEntryList;
class TEntryListList;
class TEntryStats;
class TEvent;
class TEventInfo;
class TEventInfoList;
class TEventList;
class TEventPart;
class TEventPartList;
class TEventParts;
class TEventPrizeMoney;
class TEventPrizeMoneyList;
class TEventPrizeMoneys;
class TEventSchedule;
class TEventScheduleBlock;
class TEventScheduleBlockList;
class TEventScheduleBlocks;
class TEventScheduleItem;
class TEventScheduleItemList;
class TEventScheduleItems;
class TEventSchedules;
class TEventSettings;
class TEventStatistic;
class TEventStatistics;
class TEventSubMatch;
class TEventSubMatchList;
class TEventSubMatches;
class TEventWinner;
class TEventWinnerList;
class TEvents;
class TFirstMatch;
class TFirstMatchList;
class TFixture;
class TFixtureItem;
class TFixtureItems;
class TFixtureItemsList;
class TFixtureTemplate;
class TFixtureTemplateItem;
class TFixtureTemplateItems;
class TFixtureTemplateItemsList;
class TFixtureTemplateList;
class TFixtureTemplates;
class TFixtures;
class TIncome;
class TIncomes;
class TLeague;
class TLeagueList;
class TLeagueScoringFormat;
class TLeagueScoringFormatItem;
class TLeagueScoringFormatItemList;
class TLeagueScoringFormatItems;
class TLeagueScoringFormats;
class TLeagues;
class TLink;
class TLinkList;
class TLinks;
class TLocation;
class TLocationCapacities;
class TLocationCapacityList;
class TLocationList;
class TLocations;
class TMailTemplate;
class TMailTemplates;
class TMatch;
class TMatchList;
class TMatchOfficial;
class TMatchOfficialList;
class TMatchOfficials;
class TMatchPlayOrder;
class TMatchPlayerOrderList;
class TMatchPlayerOrderListCollection;
class TMatchValidation;
class TMatchValidations;
class TMatchWarning;
class TMatchWarningList;
class TMatchWarnings;
class TMatches;
class TMessageMatch;
class TMessageMatchList;
class TMessageMatches;
class TNote;
class TNoteList;
class TNotes;
class TOfficial;
class TOfficialFunctions;
class TOfficialList;
// Written with a small f, unlike TOfficialFunctions. C++ tells the two spellings apart, so
// TOfficialFunction would be an unknown name.
class TOfficialfunction;
class TOfficials;
class TOnlineEntries;
class TOnlineEntry;
class TOnlineEntryList;
class TOrderOfPlay;
class TOrderOfPlayItem;
class TOrderOfPlayItemList;
class TOrderOfPlayItems;
class TOrderOfPlays;
class TOrvaneTimeZone;
class TOrvaneTimeZones;
class TOrvaneTransaction;
class TParaClass;
class TParaClassList;
class TParaClasses;
class TPayment;
class TPaymentList;
class TPayments;
class TPlayer;
class TPlayerCheck;
class TPlayerCheckList;
class TPlayerEntryFormItem;
class TPlayerEntryFormItemList;
class TPlayerEntryFormItems;
class TPlayerLevel;
class TPlayerLevelEntries;
class TPlayerLevelEntry;
class TPlayerLevelEntryList;
class TPlayerLevelList;
class TPlayerLevels;
class TPlayerList;
class TPlayerPrizeMoney;
class TPlayerPrizeMoneyList;
class TPlayerPrizeMoneys;
class TPlayerQVR;
class TPlayerQVRList;
class TPlayerUTR;
class TPlayerUTRList;
class TPlayers;
class TRankingCategories;
class TRankingCategory;
class TRankingCategoryList;
class TRankingEntries;
class TRankingEntry;
class TRankingEntryList;
class TRatingEntries;
class TRatingEntry;
class TRatingEntryList;
class TRatingSection;
class TRatingSectionList;
class TRatingSections;
class TReplacement;
class TReplacementList;
class TReplacements;
class TReportColumn;
class TReportColumnList;
class TReportColumns;
class TRoundRobinMatch;
class TRule;
class TRuleList;
class TRules;
class TScoringFormat;
class TScoringFormatList;
class TScoringFormats;
class TSeedingRule;
class TSeedingRuleItem;
class TSeedingRuleItemList;
class TSeedingRuleItems;
class TSeedingRules;
class TStage;
class TStageEntries;
class TStageEntry;
class TStageEntryList;
class TStageList;
class TStages;
class TStat;
class TStatList;
class TStats;
class TSubMatch;
class TSubMatchList;
class TSubMatches;
class TTeamPlayer;
class TTeamPlayerList;
class TTeamPlayers;
class TTimeHomeAwayCounter;
class TTimeHomeAwayCounters;
// The spelling with Tourmament is the actual class name and has to match its definition, although
// TTournamentSchedule is spelled differently.
class TTourmamentSchedules;
class TTournament;
class TTournamentDay;
class TTournamentDays;
class TTournamentFile;
class TTournamentFiles;
class TTournamentInformation;
class TTournamentInformationList;
class TTournamentInformations;
class TTournamentMessage;
class TTournamentMessageList;
class TTournamentMessages;
class TTournamentSchedule;
class TTournamentScheduleList;
class TTournamentTimeList;
class TTournamentTimes;
// Ends in a small time, while TTournamentTimes and TTournamentTimeList have the capital T.
// TTournamentTimeEvent takes a pointer to this class.
class TTournamenttime;
// Has a capital D that TWithdrawals and TWithdrawalList lack; TWithdrawalEvent passes a pointer to
// this spelling.
class TWithDrawal;
class TWithdrawalList;
class TWithdrawals;

// Handler types of the tournament's events: one handler per event, empty means none installed.
using TDrawEvent = std::function<void(TDraw*)>;
using TEntryEvent = std::function<void(TEntry*)>;
using TEventEvent = std::function<void(TEvent*)>;
using TPlayerEvent = std::function<void(TPlayer*)>;
using TMatchEvent = std::function<void(TMatch*)>;
using TCourtEvent = std::function<void(TCourt*)>;
using TClubEvent = std::function<void(TClub*)>;
using TTournamentDayEvent = std::function<void(TTournamentDay*)>;
using TTournamentTimeEvent = std::function<void(TTournamenttime*)>;
using TOfficialEvent = std::function<void(TOfficial*)>;
using TCountryEvent = std::function<void(TCountry*)>;
using TLinkEvent = std::function<void(TLink*)>;
using TOfficialFunctionEvent = std::function<void(TOfficialfunction*)>;
using TMatchOfficialEvent = std::function<void(TMatchOfficial*)>;
using TLocationEvent = std::function<void(TLocation*)>;
using TCourtTypeEvent = std::function<void(TCourtType*)>;
using TDistrictEvent = std::function<void(TDistrict*)>;
using TAvailabilityEvent = std::function<void(TAvailability*)>;
using TSubMatchEvent = std::function<void(TSubMatch*)>;
using TNoteEvent = std::function<void(TNote*)>;
using TPlayerLevelEvent = std::function<void(TPlayerLevel*)>;
using TTeamPlayerEvent = std::function<void(TTeamPlayer*)>;
using TIncomeEvent = std::function<void(TIncome*)>;
using TOrderOfPlayEvent = std::function<void(TOrderOfPlay*)>;
using TOrderOfPlayItemEvent = std::function<void(TOrderOfPlayItem*)>;
using TCodeViolationEvent = std::function<void(TCodeViolation*)>;
using TTournamentMessageEvent = std::function<void(TTournamentMessage*)>;
using TMessageMatchEvent = std::function<void(TMessageMatch*)>;
using TReplacementEvent = std::function<void(TReplacement*)>;
using TLeagueEvent = std::function<void(TLeague*)>;
using TEventSubMatchEvent = std::function<void(TEventSubMatch*)>;
using TFixtureTemplateEvent = std::function<void(TFixtureTemplate*)>;
using TFixtureTemplateItemEvent = std::function<void(TFixtureTemplateItem*)>;
using TFixtureItemEvent = std::function<void(TFixtureItem*)>;
using TFixtureEvent = std::function<void(TFixture*)>;
using TEntryFormItemEvent = std::function<void(TEntryFormItem*)>;
using TPlayerEntryFormItemEvent = std::function<void(TPlayerEntryFormItem*)>;
using TScoringFormatEvent = std::function<void(TScoringFormat*)>;
using TPaymentEvent = std::function<void(TPayment*)>;
using TLeagueScoringFormatEvent = std::function<void(TLeagueScoringFormat*)>;
using TRankingCategoryEvent = std::function<void(TRankingCategory*)>;
using TRankingEntryEvent = std::function<void(TRankingEntry*)>;
using TRatingSectionEvent = std::function<void(TRatingSection*)>;
using TEventPrizeMoneyEvent = std::function<void(TEventPrizeMoney*)>;
using TPlayerPrizeMoneyEvent = std::function<void(TPlayerPrizeMoney*)>;
using TWithdrawalEvent = std::function<void(TWithDrawal*)>;
using TMatchWarningEvent = std::function<void(TMatchWarning*)>;
using TTournamentFileEvent = std::function<void(TTournamentFile*)>;
using TStageEntryEvent = std::function<void(TStageEntry*)>;
using TStageEvent = std::function<void(TStage*)>;
using TEventScheduleEvent = std::function<void(TEventSchedule*)>;
using TEventScheduleItemEvent = std::function<void(TEventScheduleItem*)>;
using TEventScheduleBlockEvent = std::function<void(TEventScheduleBlock*)>;
using TEventPartEvent = std::function<void(TEventPart*)>;
using TTournamentInformationEvent = std::function<void(TTournamentInformation*)>;
using TLeagueScoringFormatItemEvent = std::function<void(TLeagueScoringFormatItem*)>;
using TParaClassEvent = std::function<void(TParaClass*)>;
using TDrawFormatItemEvent = std::function<void(TDrawFormatItem*)>;
using TDrawFormatEvent = std::function<void(TDrawFormat*)>;
using TOnlineEntryEvent = std::function<void(TOnlineEntry*)>;
using TPlayerLevelEntryEvent = std::function<void(TPlayerLevelEntry*)>;
using TMailTemplateEvent = std::function<void(TMailTemplate*)>;
using TRatingEntryEvent = std::function<void(TRatingEntry*)>;
using TTournamentScheduleEvent = std::function<void(TTournamentSchedule*)>;
using TSeedingRuleEvent = std::function<void(TSeedingRule*)>;
using TSeedingRuleItemEvent = std::function<void(TSeedingRuleItem*)>;
using TPlayerQVREvent = std::function<void(TPlayerQVR*)>;
using TPlayerUTREvent = std::function<void(TPlayerUTR*)>;
using TMatchListEvent = std::function<void(TMatchList*)>;
using TUpdateMatchListEvent = std::function<void(TMatchList*)>;
using TTournamentEvent = std::function<void()>;
using TTournamentValueEvent = std::function<void(int valueID)>;
using TNotifyEvent = std::function<void(TTournament*)>;
using TDrawTemplateEvent = std::function<void(TDraw*, TStringList*)>;
// match, stage entries to offer, all stage entries, links
using TSelectEntryEvent = std::function<void(TMatch*, TStageEntryList*, TStageEntryList*, TLinkList*)>;
