#pragma once
// How much of the tournament is scheduled, by the rule the overview's schedule list counts its days with:
// a match is scheduled when its play time falls on one of the tournament's days. A played match without
// such a time was never scheduled, and a tournament without days has nothing scheduled.
class TTournament;
class TMatch;

struct TScheduledShare {
    int Matches = 0;   // the playable matches of the events' draws
    int Scheduled = 0; // those of them with a play time on one of the tournament's days, played or not
};

TScheduledShare ScheduledShare(const TTournament& tournament);

// The one rule every scheduled or not-scheduled figure counts by: the match's play time falls on one of the
// tournament's days. A time on a day the tournament does not have (a day removed, a typing slip) is not a
// schedule the tournament can keep.
bool IsOnTournamentDay(const TTournament& tournament, const TMatch* match);
