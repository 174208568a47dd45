#pragma once
// The checks of a schedule over the players of a tournament: clashing matches, too little rest, singles
// played after doubles, a late finish followed by an early start, too many matches a day, several
// locations a day and playing while not available. Each check appends its findings to a TMatchValidations
// collection (player, match or none, reason, count, event, comment) in the order the lists show them; the
// check windows, the validation dialog, the printed report and the court planner share them. Nothing here
// changes the model.
#include "model/OrvaneTournament.h"

class TMatchList;
class TMatchValidations;
class TPlayer;
class TTournament;

// The reasons of the validation rules, also the group of a finding in the validation list.
enum TScheduleReason {
    srLateFinish = 1,
    srSinglesAfterDoubles = 2,
    srRestTime = 3,
    srMaxMatches = 5,
    srMaxSingles = 6,
    srMaxPerEvent = 7,
    srMultipleLocations = 8,
    srAvailability = 9,
};

// The order-of-play line of a match: its first order-of-play item's line; -1 when it has none.
int MatchOrderOfPlayLine(const TMatch* match);
// The match is played on the calendar date of `day`.
bool MatchOnDay(const TMatch* match, TDateTime day);
// Whole minutes between two play times, rounded half to even.
int MinutesApart(TDateTime a, TDateTime b);
// The player's scheduled matches, unfinished ones only unless asked, sorted by play time (a date without a
// time of day last on its date).
void PlayerMatchesToPlay(const TPlayer* player, TMatchList& list, bool includeFinished = false);
// The player's unfinished scheduled matches on the date, in time order.
void PlayerMatchesOnDay(const TPlayer* player, TDateTime day, TMatchList& list);

// The two rest-time bounds: the rest-time list takes a pair that is exactly the rest time apart as too
// close, the validation only a pair that is less apart.
enum class TRestBound { AtMost, LessThan };

// Two matches of one player are too close: by lines when both have an order-of-play line (at most
// `lineDistance` lines apart), else by minutes against the rest time with the bound.
bool TooLittleRest(const TMatch* a, const TMatch* b, int restMinutes, int lineDistance, TRestBound bound);
// The matches of the list (one player's matches of one day, in time order) that belong to a pair that is
// too close, each once, in the order in which they first join.
void TooLittleRestMatches(const TMatchList& dayMatches, int restMinutes, int lineDistance, TRestBound bound,
                          TMatchList& result);

// The limits of the late-finish, early-start rule.
struct TLateRule {
    TDateTime FinishAfter = 19.0 / 24;  // a match at or after this time of day finishes late
    TDateTime StartBefore = 10.0 / 24;  // a match the next day at or before this time starts early
    int OOPAfter = 2;                   // a match on this line or later finishes late
    int OOPBefore = 2;                  // a match the next day on this line or earlier starts early
};
// How many of the two late rules (by time of day, by line) hold for the pair: the earlier match late on
// its day, the later one early on the next. 0, 1 or 2.
int LateFinishEarlyStart(const TMatch* earlier, const TMatch* later, const TLateRule& rule);

// For one player's matches of one day in time order: the earliest doubles match and the latest singles
// match when the singles match is played after it (later in time, else on a later line than the
// smallest doubles line); both none otherwise.
bool SinglesAfterDoubles(const TMatchList& dayMatches, TMatch*& doubles, TMatch*& singles);

// The rows of the conflicts list: for every player with clashing matches, both matches of every clashing
// pair of its matches to play.
void CheckConflicts(const TTournament& tournament, TMatchValidations& result);
// The rows of the rest-time list of the day (the bound "at most"), one per match.
void CheckRestTime(const TTournament& tournament, TDateTime day, int restMinutes, int lineDistance,
                   TMatchValidations& result);
// The rows of the singles-after-doubles list of the day: the earliest doubles then the latest singles
// match of each player concerned.
void CheckSinglesAfterDoubles(const TTournament& tournament, TDateTime day, TMatchValidations& result);

// The validation rules that are on and their limits.
struct TScheduleValidationRules {
    bool RestTime = true;
    int RestMinutes = 60;
    int RestLines = 2;
    bool SinglesDoubles = true;
    bool LateFinish = true;
    TLateRule Late;
    bool MaxMatches = true;
    int MaxMatchesNr = 2;
    bool MaxSingles = true;
    int MaxSinglesNr = 1;
    bool MaxPerEvent = true;
    int MaxPerEventNr = 1;
    bool MultipleLocations = true;
    bool Availability = true;
};

// The late-finish, early-start findings of the day (pairs of which at least one match is on the day).
void ValidateLateFinish(const TTournament& tournament, TDateTime day, const TLateRule& rule,
                        TMatchValidations& result);
// Rest time with the strict bound; comment "Rest Time".
void ValidateRestTime(const TTournament& tournament, TDateTime day, int restMinutes, int lineDistance,
                      TMatchValidations& result);
void ValidateSinglesAfterDoubles(const TTournament& tournament, TDateTime day, TMatchValidations& result);
// The three count rules of the day, each only when on.
void ValidateMatchCounts(const TTournament& tournament, TDateTime day, const TScheduleValidationRules& rules,
                         TMatchValidations& result);
void ValidateLocations(const TTournament& tournament, TDateTime day, TMatchValidations& result);
void ValidateAvailability(const TTournament& tournament, TDateTime day, TMatchValidations& result);
// Every rule that is on, in the validation's order: late finish, rest time, singles after doubles, the
// counts, locations, availability.
void ValidateSchedule(const TTournament& tournament, TDateTime day, const TScheduleValidationRules& rules,
                      TMatchValidations& result);
