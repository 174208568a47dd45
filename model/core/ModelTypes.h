#pragma once
// Shared vocabulary of the tournament data model: the declared enumerations and subranges, in one place so
// every unit uses the same member names and ordinal values (from 0, in the order given); the small value
// types; forward declarations of every record class and the handler types of the tournament's events.
// Kept free of heavy includes: most headers of the model only need this one.
//
// Stored codes (score status, winner, draw and consolation type, match type, stage type, entry status, ...)
// have names below, with the values the files and peers carry. New code uses the names, never the bare
// numbers; a code without a name has no meaning of its own (or is a count or size) and stays a number.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>

class QImage;
class TStringList;
class TMemoryStream;

enum TTournamentState { tsClosed, tsOpen, tsLoading };
enum TTournamentType { ttRacquet, ttRacquetLeague, ttTeamSport };
enum TLinkStatus { lsNotLinked, lsLinked, lsForwarded };
enum TFirstMatchStatus { fmNoDrawMade, fmNotInDraw, fmNotScheduled, fmScheduled, fmLost };
enum TOOPViewStyle { vsNormal, vsSchedule };
enum TSeedMethod : uint8_t { smRanking, smRating, smPoints, smLevel, smRecentForm, smQVR, smQVRRanking, smUTR, smRRPercentage };
enum TMessageType { mtEmail, mtSMS };
enum TEmailType { emailMatch, emailOther };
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

enum TPrizeMoneyCurrency : uint8_t { pmUSD, pmEUR };

// ---- Stored codes, by name. The values are those stored in files and sent to peers: never renumber.

// Score status of a match or rubber (0 is a normal result).
enum TScoreStatusCode : int32_t {
    ssNormal = 0,
    ssWalkover = 1,         // "w.o."
    ssRetired = 2,          // "Ret."
    ssDisqualified = 3,     // "Dis."
    ssNoMatch = 4,          // "No Match"
    ssPenalties = 5,        // "Penalties"
    ssWalkoverUnacceptable = 6, // shown as "w.o."
    ssAbandoned = 7,        // "Abandoned"
    ssDefault = 8,          // "Def."
    ssNotPlayed = 9,        // "Not Played"
    ssDefaultMisconduct = 10, // "Def. Misconduct"
    ssDefaultOther = 11,    // "Def. Other"
    ssWithdrawal = 12,      // "Withdrawal"
    ssNoShow = 13,          // "No Show"
    ssExtraTime = 14,       // "Extra Time"
    ssWalkoverMedical = 15, // "w.o. Medical"
    ssResY = 16,
    ssResN = 17,
    ssDisY = 18,
    ssDisN = 19,
    ssPromoted = 21 // "Promoted"
};

// Kind of a player record (TPlayer::FPlayerType): a person, or a team of a team competition.
enum TPlayerTypeCode : int32_t { pkPerson = 1, pkTeam = 2 };

// Winner of a match or rubber, also the result of the score routines.
enum TWinnerCode : int32_t { wnNone = 0, wnSide1 = 1, wnSide2 = 2, wnDrawn = 3 };

// Heading type of an order-of-play cell (TOrderOfPlayItem::FOrderOfPlayType); the texts are OOPLineTypeText.
enum TOOPLineTypeCode : int32_t {
    oltFollowedBy = 0,
    oltStartingAt = 1,          // "Starting at %s"
    oltNotBefore = 2,           // "Not Before %s"
    oltAfterRestTimeTBA = 3,
    oltAfterRestNotBefore = 4,  // "After Rest, Not Before %s"
    oltCourtAndTimeTBA = 5,
    oltNotBeforeCourtTBA = 6,   // "Not before %s, Court TBA"
    oltAfterRestNBCourtTBA = 7, // "After rest, NB %s, Court TBA"
    oltAfterRestCourtTimeTBA = 8,
    oltTimeTBA = 9,
    oltAfter10Min = 10,
    oltAfter15Min = 11,
    oltAfter20Min = 12,
    oltAfter30Min = 13,
    oltAfter45Min = 14
};

// The text lines of an order-of-play cell (the kinds of TOrderOfPlayItem::GetString).
enum TOOPCellLineKind : int32_t {
    oclHeading = 1,
    oclEvent = 2,
    oclSideAUpper = 3,
    oclSideALower = 4,
    oclVersus = 5,
    oclSideBUpper = 6,
    oclSideBLower = 7,
    oclScoreUmpire = 8,
    oclSecondOfficial = 9,
    oclTeamDraw = 10,
    oclTeams = 11
};

// What the order of play shows in brackets behind a player's name (TTournament::FOOPExtra).
enum TOOPExtraCode : int32_t { oeNone = 0, oeCountry = 1, oeMemberID = 2, oeClub = 3, oeState = 4, oeCounty = 5 };

// Draw type (TDrawType). Type 16 has no kind of its own and no name.
enum TDrawTypeCode : uint8_t {
    dtNone = 0,
    dtElimination = 1,
    dtRoundRobin = 2,
    dtMonrad = 3,
    dtRoundRobinHomeAndAway = 4,
    dtCompass = 5,
    dtQualifying = 6,
    dtMatchplay = 7,
    dtRoundRobin3Times = 8,
    dtRoundRobin4Times = 9,
    dtContinuousFeedIn = 10,
    dtAMT = 11,
    dtRoundRobin5Times = 12,
    dtRoundRobin6Times = 13,
    dtRankingSystem16_5 = 14,
    dtProgressiveKnockout = 15,
    dtSwissLadder = 17,
    dtDoubleElimination = 18
};

// Consolation type of a draw (0 none).
enum TConsolationCode : int32_t {
    ctNone = 0,
    ctFirstRound = 1,
    ctFirstMatch = 2,
    ctFullFeedIn = 3,
    ctCustom = 4,
    ctTriplePlate = 5,
    ctRepechageSemiFinalist = 6,
    ctRepechageAllRounds = 7
};

// Which part of its draw a row belongs to (TMatch::MatchDrawType).
enum TMatchDrawTypeCode : int32_t { mdtMain = 0, mdtPlayOff = 1, mdtConsolation = 2 };

// Match type of an event, a rubber or a rubber template; the comment is the short name.
enum TMatchTypeCode : int32_t {
    mtcMenSingles = 1,     // "MS"
    mtcWomenSingles = 2,   // "WS"
    mtcMenDoubles = 3,     // "MD"
    mtcWomenDoubles = 4,   // "WD"
    mtcMixedDoubles = 5,   // "XD"
    mtcQuadSingles = 7,    // "QS"
    mtcBoysSingles = 11,   // "BS"
    mtcGirlsSingles = 12,  // "GS"
    mtcBoysDoubles = 13,   // "BD"
    mtcGirlsDoubles = 14,  // "GD"
    mtcQuadDoubles = 17,   // "QD"
    mtcSingles = 101,      // "S", any gender
    mtcDoubles = 102,      // "D", any gender
    mtcTriples = 103       // "T"
};

// Stage type of a stage, a draw setting or a draw-format item. Type 9 has no name.
enum TStageTypeCode : int32_t {
    stMainDraw = 1,
    stQualifying = 2,
    stLuckyLosers = 3,
    stPreQualifying = 4,
    stConsolation = 5,
    stQConsolation = 6,
    stSecondDraw = 7,
    stPlayoff = 8,
    stGroupStage = 10,
    stExtra = 99,
    stAlternates = 9998,
    stExclude = 9999
};

// The list bits of an entry's entrylist in files made before stages: every bit set names a list the
// entry stood in, and so the stage type it goes into.
enum TEntryListBitCode : int32_t {
    elbMainDraw = 1,
    elbQualifying = 2,
    elbLuckyLosers = 4,
    elbAlternates = 8,
    elbExclude = 16,
    elbConsolation = 32,
    elbQConsolation = 64,
    elbPreQualifying = 128
};

// Composition of a draw-format item: the kind of draw it makes. Codes 5 and 8 have no name.
enum TDrawCompositionCode : int32_t {
    dcElimination = 0,
    dcRoundRobinPlayoff = 1,
    dcMonrad = 2,
    dcRoundRobin = 3,
    dcRoundRobinAllPositions = 4,
    dcRoundRobinHomeAndAway = 6,
    dcRoundRobin3Times = 7,
    dcQualifyingDraw = 9,
    dcCompass = 10,
    dcRoundRobinCompass = 11,
    dcRoundRobinPlayoff2PerGroup = 12
};

// Draw structure of a plan (TEventSettings::FSelectedDrawStructure), as the draw wizard numbers its
// list of structures.
enum TDrawStructureCode : int32_t {
    dsElimination = 0,
    dsRoundRobin = 1,
    dsGroupsEliminationPlayoff = 2,
    dsGroupsRoundRobinPlayoff = 3,
    dsQualifyingThenMainDraw = 4,
    dsRoundRobinHomeAndAway = 5,
    dsMonrad = 6,
    dsCompass = 7,
    dsQualifying = 8,
    dsRoundRobinWithPlayoffs = 9,
    dsMatchplay = 10,
    dsContinuousFeedIn = 12,
    dsAMT = 15,
    dsRankingSystem16_5 = 18,
    dsSwissLadder = 19,
    dsGroupsCompassPlayoff = 20,
    dsDoubleElimination = 21
};

// Entry status of an entry in a stage (TStageEntry::FStatus; also the sets MainStatus and QualStatus).
// Code 9 ("IR") has no name of its own.
enum TEntryStatusCode : int32_t {
    escNone = 0,
    escWildCard = 1,                 // "WC"
    escLuckyLoser = 2,               // "LL"
    escQualifier = 3,                // "Q"
    escDirectAcceptance = 4,         // "DA"
    escQualifyingAcceptance = 5,     // "QA"
    escToMainDraw = 6,               // ">MD"
    escDisqualified = 7,             // "DSQ"
    escJuniorReserved = 8,           // "JR"
    escIR = 9,                       // "IR"
    escJuniorRegionalReserved = 10,  // "JRR"
    escProtectedRanking = 21,        // "PR"
    escSpecialRanking = 22,          // "SR"
    escSpecialExempt = 23,           // "SE"
    escJuniorExempt = 24,            // "JE"
    escAlternate = 25,               // "A"
    escToAlternateList = 26,         // ">Alt"
    escToWithdrew = 27,              // ">W/D"
    escToMedical = 28,               // ">Med"
    escToQualifyingList = 29,        // ">Qual"
    escUnder16Exempt = 30,           // "16E"
    escHostCountryPlace = 31,        // "HP"
    escNOCUniversalityPlace = 32,    // "NP"
    escFeedUp = 33,                  // "FU"
    escJuniorGrandSlamExempt = 34,   // "JGSE"
    escQVRDA = 35,                   // "QVR"
    escU16QVRRR = 36,                // "16R"
    escPromotedToMainDraw = 104,     // "PMD"
    escSubstitution = 105,           // "SUB"
    escPromotedFromReserves = 106,   // "PFR"
    escPromotedFromQualifying = 107, // "PFQ"
    escDidNotShow = 108,             // "DNS"
    escWithdrawn = 109,              // "WDN"
    escForcedWithdrawal = 110,       // "FWDN"
    escSeedWithdrawalMove = 111      // "SWM"
};

// Gender of an event (all codes) or a player (none, men, women).
enum TGenderCode : int32_t {
    gdNone = 0,
    gdMen = 1,
    gdWomen = 2,
    gdMixed = 3,
    gdBoys = 4,
    gdGirls = 5,
    gdAnyGender = 6,
    gdQuad = 7
};

// How an entry was accepted (TEntry::FAcceptType).
enum TAcceptTypeCode : int32_t {
    acNone = 0,
    acMain = 1,
    acQual = 2,
    acAlternate = 3,
    acOnSiteAlternate = 4,  // "OSA"
    acQualWildCardMain = 5,  // "Q WCM"
    acAltWildCardMain = 6,  // "A WCM"
    acAltWildCardQual = 7,  // "A WCQ"
    acOnSiteWildCard = 11,  // "OSWC"
};

// Sign-in status of an entry (TEntry::FSignedIn, FSignedInConsolation); the codes the orders single out.
enum TSignedInCode : int32_t {
    sicNone = 0,
    sicSignedIn = 1,  // "Signed-in"
    sicApplySE = 3,   // "Apply SE"
};

// Kind of a code violation record (TCodeViolation::FOffenceType): an on-court code violation, or an entry
// offence of a player in an event; any other value is a code violation in a match as well.
enum TOffenceTypeCode : int32_t { otCodeViolation = 0, otEntryOffence = 1 };

// Kind of an entry offence (TCodeViolation::FEntryOffence). Kind 7 has no name.
enum TEntryOffenceCode : int32_t {
    eoLateWithdrawalBeforeDraw = 1, // before the draw, or before the qualifying sign-in deadline
    eoLateWithdrawalPUN15 = 2,
    eoLateWithdrawalAfterDraw = 3,  // after the draw, or after the qualifying sign-in
    eoNoShow = 4,
    eoLateWithdrawalDoubles = 5,
    eoNoShowEntryFee = 6,
    eoLateWithdrawal = 8,
    eoLateWithdrawalOneTournament = 9,
    eoLTABeforeEvent = 51,          // the three offences of organisation 17
    eoLTADuringEvent = 52,
    eoLTAFailingToAppear = 53
};

// Reason of a late withdrawal (TCodeViolation::FReason) where the model tells them apart.
enum TLateWithdrawalReasonCode : int32_t {
    lwrValidOSMReceived = 2,
    lwrOnSiteMedicalIssued = 3,
    lwrPlayingPreviousWeek = 5
};

// Offence codes (TCodeViolation::FCode) that entry offences get; the comment is the short code.
enum TOffenceCode : int32_t {
    ocNoShow = 25,           // "NS"
    ocPunctuality15 = 35,    // "PUN15"
    ocNoShowEntryFee = 45,   // "NSEF"
    ocWQ12QS = 101,
    ocWQ57QS = 102,
    ocZQ12AS = 103,
    ocZQ57AS = 104,
    ocWM12QS = 105,
    ocWM57QS = 106,
    ocWM12S = 107,
    ocWM57S = 108,
    ocZM12S = 109,
    ocZM57S = 110,
    ocWQ12S = 111,
    ocWQ57S = 112,
    ocLWFD = 121,
    ocLWQSD = 122,
    ocLWSD = 123,
    ocDM12S = 131,
    ocDM57S = 132,
    ocLWDSD = 133,
    ocLWDD = 134,
    ocDM12DS = 135,
    ocDM57DS = 136,
    ocWDB = 151,
    ocWDD = 152,
    ocWDF = 153
};

// Type of a withdrawal record (TWithDrawal::FWithdrawalType).
enum TWithdrawalTypeCode : int32_t { wtWithdrawal = 1, wtRetirement = 2 };

// Game type of an event (TEvent::FEventType).
enum TGameTypeCode : int32_t { gtNone = 0, gtSingles = 1, gtDoubles = 2 };

// Sport of the tournament (TSport). Number 14 has no sport.
enum TSportCode : uint8_t {
    spTennis = 0,
    spSquash = 1,
    spBadminton = 2,
    spTableTennis = 3,
    spVolleyball = 4,
    spSoccer = 5,
    spHockey = 6,
    spBasketball = 7,
    spHandball = 8,
    spKorfball = 9,
    spSpeedminton = 10,
    spDarts = 11,
    spRacketlon = 12,
    spJudo = 13,
    spPadel = 15,
    spPickleball = 16,
    spBowls = 17
};

// Points types that have a name in the tournament properties; the others are plain numbers.
enum TPointsTypeCode : uint16_t {
    ptPointsPerMatch = 0,
    ptPointsPerSet = 1,
    ptKNLTBTimed = 2, // "KNLTB - spelen op tijd"
    ptKNLTB = 3,
    ptPointsPerGame = 4,
    ptLTA = 10,
    ptQVF = 13,
    ptDTF = 15,
    ptNTF = 17,
    ptQVFJunior = 18,
    ptBWF = 100,
    ptITTF = 300,
    ptWSF = 400,
    ptJudo = 600
};

// How rubbers give points to their sides and to the team match (TTournament::FSubPointsType).
enum TSubPointsTypeCode : uint16_t {
    sptPerRubber = 0,
    sptPerSet = 1,
    sptPerGame = 4,
    sptFirstSet = 106,     // the first set of the last decided rubber
    sptEveryFifthRubber = 108, // the first sets of the 5th, 10th, ... rubbers
    sptSixGameSets = 999
};

// Set types whose games count only in some rubbers of a team match.
enum TTeamSetTypeCode : int32_t {
    sttLastRubberOnly = 308,  // counted in the team match's last rubber
    sttEveryFifthRubber = 310 // counted in its 5th, 10th and 15th rubbers
};

// Columns of the standings table (TStat::FStatID); 0 and 1 are the rank and name columns outside the
// catalogue.
enum TStandingStatCode : int32_t {
    sstRanking = 0,
    sstName = 1,
    sstMatchPoints = 2,
    sstNumPlayed = 3,
    sstMatchesWon = 4,
    sstMatchesDraw = 5,
    sstMatchesLost = 6,
    sstSetsFor = 7,
    sstSetsAgainst = 8,
    sstGamesFor = 9,
    sstGamesAgainst = 10,
    sstSetDifference = 11,
    sstGameDifference = 12,
    sstSetRatio = 13,
    sstGameRatio = 14,
    sstRubbersFor = 15,
    sstRubbersAgainst = 16,
    sstTeamSetsFor = 17,
    sstTeamSetsAgainst = 18,
    sstTeamGamesFor = 19,
    sstTeamGamesAgainst = 20,
    sstSetPercentage = 21,
    sstGamePercentage = 22,
    sstBHZ = 23,
    sstMatchPercentage = 24,
    sstSets = 51,
    sstGames = 52,
    sstRubbers = 53,
    sstTeamSets = 54,
    sstTeamGames = 55
};

// How the tournament counts the courts a time slot offers (TTournament::FCourtAvailability).
enum TCourtAvailabilityCode : int32_t {
    caByLocationCapacity = 0,  // the capacities entered per location and slot
    caByCourtAvailability = 1,  // the courts' own availability
    caUnlimited = 2
};

// Period over which the planners count a player's matches of one event
// (TTournament::FEventMaxMatchesPeriod).
enum TEventMaxMatchesPeriodCode : int32_t {
    empPerDay = 0,
    empPer2Days = 1,
    empPer3Days = 2,
    empPerWeek = 101,
    empPer2Weeks = 102,
    empPer3Weeks = 103,
    empPer4Weeks = 104
};

// Order in which the daily schedule generation places a day's matches (setting "MultiRoundMatchOrder").
enum TMultiRoundMatchOrderCode : int32_t {
    mroTopToBottom = 1,
    mroBottomToTop = 2,
    mroPrioNumMatchesPerPlayer = 3,
    mroShuffle = 4
};

// Status of a player notification about a match.
// Codes 9 and 10 both mean sent; the table tells them no further apart.
enum TMatchWarningStatusCode : int32_t { mwsNew = 0, mwsSent1 = 9, mwsSent2 = 10, mwsConfirmed = 100 };

// Delivery status of a tournament message (TTournamentMessage::FStatus).
enum TMessageStatusCode : int32_t {
    mstNotSent = 0,
    mstSentEmail = 1,
    mstAwaitingConfirmation = 2,
    mstSentSMS = 3,
    mstConfirmed = 100
};

// Kind of a tournament information record (TTournamentInformation::FTournamentInformationType).
enum TTournamentInformationTypeCode : int32_t {
    titGeneral = 1,
    titMen = 2,
    titWomen = 3,
    titDownloaded = 5  // a tournament downloaded from the online service; carries the organisation number
};

// Rounds of the official prize money breakdown (TTournamentInformation::RoundMoney).
enum TPrizeRoundCode : int32_t {
    prWinner = 1,
    prFinalist = 2,
    prSemifinal = 3,
    prQuarterfinal = 4,
    prR16 = 5,
    prR32 = 6,
    prR48 = 7,
    prDoublesWinner = 101,
    prDoublesFinalist = 102,
    prDoublesSemifinal = 103,
    prDoubles2nd = 104,
    prDoubles1st = 105,
    prQualFinal = 1001,   // "Qual.Fin"
    prQualR24_32 = 1002,  // "Qual.R24/32"
    prQualR48_64 = 1003   // "Qual.R48/64"
};

// What the score sheets show as a player's region (TTournament::FScoreSheetInfo); 0 nothing.
enum TRegionKindCode : int32_t { rkCountry = 1, rkCounty = 2, rkState = 3, rkClub = 4 };

// How a player's or club's entry fee is computed (TTournament::FFeeType).
enum TFeeTypeCode : int32_t { feeSumOfEventFees = 0, feeNumberOfEvents = 1 };

// Which entries pay (TTournament::FFeeCalculation); any value but 0 charges only entries with matches.
enum TFeeCalculationCode : int32_t { fcBasedOnEntry = 0, fcBasedOnParticipation = 1 };

// Kind of an entry-form item (TEntryFormItem::FFieldType).
enum TEntryFormFieldTypeCode : int32_t { efNumber = 1, efText = 2, efYesNo = 3 };

// Federation findings the desk marked as dealt with (bits of TPlayer::FQVFFlagsHandled).
enum TQVFFlagHandledBit : int32_t {
    qfhConcurrency = 1,
    qfhRegistration = 128,
    qfhSuspension = 256,
    qfhEndorsement = 512,
    qfhAgeEligibility = 1024
};

// Findings of the register validation (bits of TPlayer::FValidationFlags).
enum TValidationFlagBit : int32_t {
    vfSuspension = 1,
    vfNoActiveMembership = 2,
    vfInvalidMembershipType = 4,
    vfMedicalCertificate = 8,
    vfMaxTournaments = 16,
    vfAgeDispensation = 32,
    vfSafeSportCertificate = 64
};

// The federation's junior result number of a match (TMatch::QVFJuniorMatchStatus); 0 for the score
// statuses it has no number for.
enum TQVFJuniorMatchStatusCode : int32_t {
    qjmNone = 0,
    qjmNotStarted = 1,
    qjmPlayed = 2,
    qjmAbandoned = 3,
    qjmBye = 4,
    qjmWalkover = 5,
    qjmNotPlayed = 6,
    qjmDefaulted = 7,
    qjmInProgress = 8,
    qjmRetired = 9
};

// The federation's junior status of a draw (TDraw::QVFJuniorStatusCode).
enum TQVFJuniorDrawStatusCode : int32_t { qjdNotStarted = 1, qjdInProgress = 2, qjdComplete = 3 };

using TPointsType = uint16_t; // 0..999
using TColor = uint32_t;      // red in the lowest byte, then green, then blue (as platform/ui)
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clBlack = 0;

// A set of small numbers 0..255 (entry statuses allowed per stage).
using TByteSet = std::bitset<256>;

// Set of tournament states; tsClosed is bit 0, tsOpen bit 1, tsLoading bit 2.
class TTournamentStates {
public:
    constexpr TTournamentStates() = default;
    constexpr TTournamentStates(std::initializer_list<TTournamentState> states)
    {
        for (TTournamentState s : states)
            FBits |= uint8_t(1u << s);
    }
    constexpr bool Contains(TTournamentState s) const { return FBits & (1u << s); }
    constexpr void Include(TTournamentState s) { FBits |= uint8_t(1u << s); }
    constexpr void Exclude(TTournamentState s) { FBits &= uint8_t(~(1u << s)); }
    constexpr bool IsEmpty() const { return FBits == 0; }
    constexpr uint8_t Bits() const { return FBits; }
    constexpr bool operator==(const TTournamentStates&) const = default;

private:
    uint8_t FBits = 0;
};

// A score: 7 sets of three values, indexed from 1 (games side 1, games side 2, tie-break points;
// -1 means no tie-break).
struct TScore {
    std::array<std::array<int, 3>, 7> Sets{};
    // A new or cleared score: 0, 0, -1 in every set.
    static TScore Cleared()
    {
        TScore s;
        for (auto& set : s.Sets)
            set = {0, 0, -1};
        return s;
    }
    // Raises ERangeError for a set outside 1..7 or a value outside 1..3.
    int Get(int setNr, int valueNr) const;
    void Set(int setNr, int valueNr, int value);
    bool operator==(const TScore&) const = default;
};

// 96 one-bit slots in 12 bytes; slot s is bit (s mod 8) of byte (s div 8). A set bit marks the slot
// as not available. The 12 bytes are the stored form.
struct TAvailabilityBits {
    std::array<uint8_t, 12> Bytes{};
    // Raises ERangeError for an index outside 0..95.
    bool Get(int slot) const;
    void Set(int slot, bool value = true);
    bool IsEmpty() const;
    bool operator==(const TAvailabilityBits&) const = default;
};
// The bitmap operations by their own names; an index outside 0..95 raises ERangeError and changes nothing.
void ClearAvailabilityBits(TAvailabilityBits& bits);
void FillAvailabilityBits(TAvailabilityBits& bits);
void SetAvailabilityBit(TAvailabilityBits& bits, int index);
void ClearAvailabilityBit(TAvailabilityBits& bits, int index);
bool AvailabilityBitSet(const TAvailabilityBits& bits, int index);
// Bitwise or of the other bitmap into this one.
void AddAvailabilityBits(TAvailabilityBits& bits, const TAvailabilityBits& other);
bool AvailabilityBitsEmpty(const TAvailabilityBits& bits);
int CountAvailabilityBits(const TAvailabilityBits& bits);

// Every record class of the model, so that headers can refer to each other by pointer.
class TAvailabilities;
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
class TTournamenttime;
class TWithDrawal;
class TWithdrawalList;
class TWithdrawals;

// Handler types of the tournament's events: one handler per event, empty means none installed.
using TDrawEvent = std::function<void(TDraw*)>;
using TEntryEvent = std::function<void(TEntry*)>;
using TEventEvent = std::function<void(TEvent*)>;
using TPlayerEvent = std::function<void(TPlayer*)>;
using TMatchEvent = std::function<void(TMatch*)>;
// The width of a text as a canvas would draw it; the model measures through it without knowing fonts.
using TTextWidth = std::function<double(const QString&)>;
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
// a stage, its stage entries to put in the order its list shows them
using TStageEntryOrderEvent = std::function<void(const TStage*, TStageEntryList&)>;
