/*
 * Goes through the tournament's players one by one, gathers each one's matches in time order and
 * tests them singly, in pairs or as a whole day. The tests on matches only return an answer; the
 * functions that take the tournament turn those answers into rows through AddFinding. The
 * on-screen lists and the validation share the same collectors and differ in the bound, the reason
 * and the comment they pass. Rows are appended and the result is not cleared here, so several
 * checks can fill one collection in turn.
 */
#include "scheduling/ScheduleChecks.h"

#include <cmath>

namespace {

// The whole part of a TDateTime is its date and the fraction its time of day, so 45000.75, which
// is 18:00, gives 45000.
int DayNumber(TDateTime value)
{
    return int(std::floor(value));
}

// Times of day compared in whole seconds, so that 19:00 entered and 19:00 stored as part of a date
// compare equal.
qint64 SecondsOfDay(TDateTime value)
{
    return qint64(std::llround((value - std::floor(value)) * 86400.0));
}

// Returns the new row so that a caller can fill in more than these four fields, as the count rules
// do with FNumMatches and FEvent.
TMatchValidation* AddFinding(TMatchValidations& result, TPlayer* player, TMatch* match, int reason,
                             const QString& comment)
{
    TMatchValidation* v = result.Add();
    v->FPlayer = player;
    v->FMatch = match;
    v->FReason = reason;
    v->FComment = comment;
    return v;
}

// A match without a draw or an event is not doubles, so the callers here count it as singles.
bool IsDoublesMatch(const TMatch* match)
{
    return match->FDraw && match->FDraw->FEvent && match->FDraw->FEvent->IsDoubles();
}

} // namespace

int MatchOrderOfPlayLine(const TMatch* match)
{
    if (!match || match->FOrderOfPlayItems->IsEmpty())
        return -1;
    return match->FOrderOfPlayItems->Get(0)->RoundNr();
}

bool MatchOnDay(const TMatch* match, TDateTime day)
{
    return DayNumber(match->FPlayTime) == DayNumber(day);
}

// The sign is dropped, so the order of the two times does not matter. A day is 1440 minutes: times
// 0.0625 apart are 90 minutes apart.
int MinutesApart(TDateTime a, TDateTime b)
{
    // The default rounding mode rounds halves to the even neighbour.
    return int(std::nearbyint(std::fabs(a - b) * 1440.0));
}

void PlayerMatchesToPlay(const TPlayer* player, TMatchList& list, bool includeFinished)
{
    // The sort settings go in before the player fills the list; the pair checks below rely on the
    // earlier match having the lower index.
    list.FMatchSort = msTime;
    list.FSortAscending = true;
    player->MatchesToPlay(&list, includeFinished, false);
}

void PlayerMatchesOnDay(const TPlayer* player, TDateTime day, TMatchList& list)
{
    // Filters a full list of its own into the caller's list, which is cleared first so that one
    // list can serve player after player. The time order carries over.
    TMatchList all;
    PlayerMatchesToPlay(player, all);
    list.Clear();
    for (TMatch* m : all)
        if (MatchOnDay(m, day))
            list.Add(m);
}

bool TooLittleRest(const TMatch* a, const TMatch* b, int restMinutes, int lineDistance, TRestBound bound)
{
    const int lineA = MatchOrderOfPlayLine(a);
    const int lineB = MatchOrderOfPlayLine(b);
    if (lineA != -1 && lineB != -1)
        return std::abs(lineA - lineB) <= lineDistance;
    const int minutes = MinutesApart(a->FPlayTime, b->FPlayTime);
    // At 60 minutes apart with a rest time of 60, AtMost calls the pair too close and LessThan
    // does not.
    return bound == TRestBound::AtMost ? minutes <= restMinutes : minutes < restMinutes;
}

// Compares every pair, not just neighbours. With LessThan and 60 minutes, matches without lines at
// 10:00, 10:30 and 11:00 form the close pairs 1-2 and 2-3, and the middle one is joined once. The
// result must be another list than dayMatches, because it is emptied before the matches are read.
void TooLittleRestMatches(const TMatchList& dayMatches, int restMinutes, int lineDistance, TRestBound bound,
                          TMatchList& result)
{
    result.Clear();
    const int count = dayMatches.Count();
    const auto join = [&result](TMatch* m) {
        if (result.IndexOf(m) < 0)
            result.Add(m);
    };
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j)
            if (TooLittleRest(dayMatches.Get(i), dayMatches.Get(j), restMinutes, lineDistance, bound)) {
                join(dayMatches.Get(i));
                join(dayMatches.Get(j));
            }
}

int LateFinishEarlyStart(const TMatch* earlier, const TMatch* later, const TLateRule& rule)
{
    // Only matches on consecutive dates count, and the arguments must be in time order: swapped,
    // the day difference is -1 and the answer 0.
    if (DayNumber(later->FPlayTime) != DayNumber(earlier->FPlayTime) + 1)
        return 0;
    int holds = 0;
    const qint64 timeEarlier = SecondsOfDay(earlier->FPlayTime);
    const qint64 timeLater = SecondsOfDay(later->FPlayTime);
    // Zero seconds stands for a date without a time of day, so such a match cannot meet this rule.
    // With the default limits, 19:30 followed by 09:00 does: 70200 is at least 68400 and 32400 at
    // most 36000.
    if (timeEarlier != 0 && timeLater != 0 && timeEarlier >= SecondsOfDay(rule.FinishAfter) &&
        timeLater <= SecondsOfDay(rule.StartBefore))
        ++holds;
    const int lineEarlier = MatchOrderOfPlayLine(earlier);
    const int lineLater = MatchOrderOfPlayLine(later);
    // The tests for -1 are needed because a later match without a line would otherwise pass as
    // early, -1 being below OOPBefore.
    if (lineEarlier != -1 && lineLater != -1 && lineEarlier >= rule.OOPAfter && lineLater <= rule.OOPBefore)
        ++holds;
    return holds;
}

// One pass keeps the extremes by time and, separately, the extremes by line. The returned pair is
// therefore chosen by time even when only the lines put singles after doubles. On equal times the
// match met first stays.
bool SinglesAfterDoubles(const TMatchList& dayMatches, TMatch*& doubles, TMatch*& singles)
{
    TMatch* firstDoubles = nullptr;
    TMatch* lastSingles = nullptr;
    int smallestDoublesLine = -1;
    int largestSinglesLine = -1;
    for (TMatch* m : dayMatches) {
        const int line = MatchOrderOfPlayLine(m);
        if (IsDoublesMatch(m)) {
            if (!firstDoubles || m->FPlayTime < firstDoubles->FPlayTime)
                firstDoubles = m;
            if (line != -1 && (smallestDoublesLine == -1 || line < smallestDoublesLine))
                smallestDoublesLine = line;
        } else {
            if (!lastSingles || m->FPlayTime > lastSingles->FPlayTime)
                lastSingles = m;
            if (line != -1 && line > largestSinglesLine)
                largestSinglesLine = line;
        }
    }
    // Both outputs are set to none before the first return, so a caller never sees a pair left
    // from an earlier call.
    doubles = nullptr;
    singles = nullptr;
    if (!firstDoubles || !lastSingles)
        return false;
    const bool later = lastSingles->FPlayTime > firstDoubles->FPlayTime;
    const bool laterLine = smallestDoublesLine != -1 && largestSinglesLine != -1 &&
                           smallestDoublesLine < largestSinglesLine;
    if (!later && !laterLine)
        return false;
    doubles = firstDoubles;
    singles = lastSingles;
    return true;
}

void CheckConflicts(const TTournament& tournament, TMatchValidations& result)
{
    TMatchList matches;
    for (TPlayer* player : *tournament.Players) {
        // The pair comparison is done only for players whose own check reports a conflict; the
        // others add no rows.
        if (!player->CheckConflicts(false))
            continue;
        PlayerMatchesToPlay(player, matches);
        const int count = matches.Count();
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j)
                if (matches.Get(i)->Conflicts(matches.Get(j))) {
                    // Rows are not merged: three matches that all clash with each other make three
                    // pairs and so six rows, some naming the same match again.
                    AddFinding(result, player, matches.Get(i), 0, QString());
                    AddFinding(result, player, matches.Get(j), 0, QString());
                }
    }
}

namespace {

void CollectRestTime(const TTournament& tournament, TDateTime day, int restMinutes, int lineDistance,
                     TRestBound bound, int reason, const QString& comment, TMatchValidations& result)
{
    TMatchList dayMatches;
    TMatchList close;
    for (TPlayer* player : *tournament.Players) {
        PlayerMatchesOnDay(player, day, dayMatches);
        TooLittleRestMatches(dayMatches, restMinutes, lineDistance, bound, close);
        for (TMatch* m : close)
            AddFinding(result, player, m, reason, comment);
    }
}

void CollectSinglesAfterDoubles(const TTournament& tournament, TDateTime day, int reason, const QString& comment,
                                TMatchValidations& result)
{
    TMatchList dayMatches;
    for (TPlayer* player : *tournament.Players) {
        PlayerMatchesOnDay(player, day, dayMatches);
        TMatch* doubles = nullptr;
        TMatch* singles = nullptr;
        if (SinglesAfterDoubles(dayMatches, doubles, singles)) {
            AddFinding(result, player, doubles, reason, comment);
            AddFinding(result, player, singles, reason, comment);
        }
    }
}

} // namespace

void CheckRestTime(const TTournament& tournament, TDateTime day, int restMinutes, int lineDistance,
                   TMatchValidations& result)
{
    // Reason 0 and an empty comment mark rows that belong to no validation rule.
    CollectRestTime(tournament, day, restMinutes, lineDistance, TRestBound::AtMost, 0, QString(), result);
}

void CheckSinglesAfterDoubles(const TTournament& tournament, TDateTime day, TMatchValidations& result)
{
    CollectSinglesAfterDoubles(tournament, day, 0, QString(), result);
}

void ValidateLateFinish(const TTournament& tournament, TDateTime day, const TLateRule& rule,
                        TMatchValidations& result)
{
    TMatchList matches;
    for (TPlayer* player : *tournament.Players) {
        // Finished matches are included, since a match already played last night still makes this
        // morning's start an early one.
        PlayerMatchesToPlay(player, matches, true);
        const int count = matches.Count();
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j) {
                TMatch* a = matches.Get(i);
                TMatch* b = matches.Get(j);
                // One match on the day is enough, so both the night before and the morning after
                // are covered: for the 10th, pairs 9-10 and 10-11 are examined.
                if (!MatchOnDay(a, day) && !MatchOnDay(b, day))
                    continue;
                // Each rule that holds adds its own two rows, so a pair that is late by time and
                // by line gives four.
                for (int n = LateFinishEarlyStart(a, b, rule); n > 0; --n) {
                    AddFinding(result, player, a, srLateFinish, QString());
                    AddFinding(result, player, b, srLateFinish, QString());
                }
            }
    }
}

void ValidateRestTime(const TTournament& tournament, TDateTime day, int restMinutes, int lineDistance,
                      TMatchValidations& result)
{
    CollectRestTime(tournament, day, restMinutes, lineDistance, TRestBound::LessThan, srRestTime,
                    QStringLiteral("Rest Time"), result);
}

void ValidateSinglesAfterDoubles(const TTournament& tournament, TDateTime day, TMatchValidations& result)
{
    CollectSinglesAfterDoubles(tournament, day, srSinglesAfterDoubles, QStringLiteral("Singles after doubles"),
                               result);
}

void ValidateMatchCounts(const TTournament& tournament, TDateTime day, const TScheduleValidationRules& rules,
                         TMatchValidations& result)
{
    TMatchList dayMatches;
    for (TPlayer* player : *tournament.Players) {
        PlayerMatchesOnDay(player, day, dayMatches);
        // The limit itself is allowed: with a maximum of 2, a third match is what triggers the
        // finding. The row names no match because it concerns the player's whole day.
        if (rules.MaxMatches && dayMatches.Count() > rules.MaxMatchesNr) {
            const int n = dayMatches.Count();
            AddFinding(result, player, nullptr, srMaxMatches, QStringLiteral("%1 Matches").arg(n))->FNumMatches = n;
        }
        if (rules.MaxSingles) {
            int singles = 0;
            for (const TMatch* m : dayMatches)
                if (!IsDoublesMatch(m))
                    ++singles;
            if (singles > rules.MaxSinglesNr)
                AddFinding(result, player, nullptr, srMaxSingles, QStringLiteral("%1 Singles matches").arg(singles))
                    ->FNumMatches = singles;
        }
        if (rules.MaxPerEvent) {
            // Counts the day's matches for the event of each of the player's entries; the comment
            // and FEvent tell which event went over the limit.
            for (const TEntry* entry : *player->FEntries) {
                TEvent* event = entry->FEvent;
                int n = 0;
                for (const TMatch* m : dayMatches)
                    if (m->FDraw && m->FDraw->FEvent == event)
                        ++n;
                if (n > rules.MaxPerEventNr) {
                    TMatchValidation* v = AddFinding(result, player, nullptr, srMaxPerEvent,
                                                     QStringLiteral("%1 Matches in %2")
                                                         .arg(n)
                                                         .arg(event ? event->FullName() : QString()));
                    v->FNumMatches = n;
                    v->FEvent = event;
                }
            }
        }
    }
}

void ValidateLocations(const TTournament& tournament, TDateTime day, TMatchValidations& result)
{
    TMatchList dayMatches;
    for (TPlayer* player : *tournament.Players) {
        PlayerMatchesOnDay(player, day, dayMatches);
        // Collects the distinct locations of the day; a match without one does not add to them.
        QList<const TLocation*> locations;
        for (const TMatch* m : dayMatches)
            if (const TLocation* l = m->CalcLocation(); l && !locations.contains(l))
                locations << l;
        if (locations.size() <= 1)
            continue;
        // Once there are two locations, every match of the day gets a row, including one without a
        // location, whose brackets stay empty.
        for (TMatch* m : dayMatches) {
            const TLocation* l = m->CalcLocation();
            AddFinding(result, player, m, srMultipleLocations,
                       QStringLiteral("Playing on multiple locations [%1]").arg(l ? l->FName : QString()));
        }
    }
}

void ValidateAvailability(const TTournament& tournament, TDateTime day, TMatchValidations& result)
{
    TMatchList dayMatches;
    for (TPlayer* player : *tournament.Players) {
        PlayerMatchesOnDay(player, day, dayMatches);
        for (TMatch* m : dayMatches)
            for (TAvailability* a : *player->FAvailability) {
                a->SetConvertedBits(true);
                if (DayNumber(a->FDate) != DayNumber(m->FPlayTime))
                    continue;
                // The index of the time slot is the bit tested in the availability of that date. A
                // play time that maps to no slot gives no finding.
                TTournamenttime* slot = tournament.DateTimeToTournamentTime(m->FPlayTime);
                if (slot && AvailabilityBitSet(a->ConvertedBits, slot->Index()))
                    AddFinding(result, player, m, srAvailability, QStringLiteral("Not available"));
            }
    }
}

void ValidateSchedule(const TTournament& tournament, TDateTime day, const TScheduleValidationRules& rules,
                      TMatchValidations& result)
{
    if (rules.LateFinish)
        ValidateLateFinish(tournament, day, rules.Late, result);
    if (rules.RestTime)
        ValidateRestTime(tournament, day, rules.RestMinutes, rules.RestLines, result);
    if (rules.SinglesDoubles)
        ValidateSinglesAfterDoubles(tournament, day, result);
    // The three counts share one pass over the players, so any of them being on starts it;
    // ValidateMatchCounts then tests each flag again.
    if (rules.MaxMatches || rules.MaxSingles || rules.MaxPerEvent)
        ValidateMatchCounts(tournament, day, rules, result);
    if (rules.MultipleLocations)
        ValidateLocations(tournament, day, result);
    if (rules.Availability)
        ValidateAvailability(tournament, day, result);
}
