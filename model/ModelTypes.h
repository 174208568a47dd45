#pragma once
// Shared vocabulary of the tournament data model: the declared enumerations and subranges, in one place so
// every unit uses the same member names and ordinal values (from 0, in the order given).
#include <cstdint>

enum TTournamentState { tsClosed, tsOpen, tsLoading };
enum TTournamentType { ttRacquet, ttRacquetLeague, ttTeamSport };
enum TLinkStatus { lsNotLinked, lsLinked, lsForwarded };
enum TFirstMatchStatus { fmNoDrawMade, fmNotInDraw, fmNotScheduled, fmScheduled, fmLost };
enum TOOPViewStyle { vsNormal, vsSchedule };
enum TSeedMethod { smRanking, smRating, smPoints, smLevel, smRecentForm, smQVR, smQVRRanking, smUTR, smRRPercentage };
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

// Sport of the tournament, 0..16, held in one unsigned byte.
using TSport = uint8_t;
// Draw type, 0..20, held in one unsigned byte.
using TDrawType = uint8_t;
