// Figures over the whole tournament for the overview page and the list reports: per event entries,
// matches and results, duration or shuttle statistics per round, daily court data, winners and the
// played matches for the press. They are computed on request and never stored.
#include "model/OrvaneTournament.h"
#include "model/finance/ScheduledShare.h"

#include "platform/rtl/SysUtils.h"

namespace {

// The index of the tournament day the match is planned on; -1 without a play time or on no day of the
// tournament. The schedule list's day columns and its "Not Scheduled" column count by it, and so does the
// overview's scheduled share.
int PlannedDay(const TTournament& t, const TMatch* match)
{
    // 0 stands for no play time and must not be looked up as a date.
    if (match->FPlayTime == 0)
        return -1;
    // For a date outside the tournament the lookup has no day to offer and the index comes out as
    // -1, which callers test as below 0.
    return t.TournamentDays->IndexOf(t.TournamentDays->ItemByDate(match->FPlayTime));
}

bool IsWalkoverStatus(int scoreStatus)
{
    return scoreStatus == ssWalkover || scoreStatus == ssWalkoverUnacceptable || scoreStatus == ssWalkoverMedical;
}

void SetInfoAverage(TEventInfo* info)
{
    // Walkovers count as played but are left out of the divisor: 10 played with 2 walkovers and
    // 640 minutes average 80. When every played match was a walkover the average is 0.
    const int divisor = info->FNumPlayed - info->FWalkovers;
    info->FAvgMinutes = divisor > 0 ? double(info->FMinutes) / divisor : 0.0;
}

// Adds one event row's counts into the total row.
void AddInfoCounts(TEventInfo* total, const TEventInfo* row)
{
    // The average is not added up here; SetInfoAverage derives it from the summed counts once all
    // rows are in.
    total->FNumPlayed += row->FNumPlayed;
    total->FNumMatches += row->FNumMatches;
    total->FNumPlan += row->FNumPlan;
    total->FEntered += row->FEntered;
    total->FNotInDraw += row->FNotInDraw;
    total->FNumEntries += row->FNumEntries;
    total->FMinutes += row->FMinutes;
    total->FSets += row->FSets;
    total->FGames += row->FGames;
    total->FWalkovers += row->FWalkovers;
    total->FSubMatchType += row->FSubMatchType;
    total->FNumSubPlayed += row->FNumSubPlayed;
    total->FNumSubMatches += row->FNumSubMatches;
    // Both rows must have equally many slots, since the total's size also bounds the reads from
    // the event row.
    for (size_t slot = 0; slot < total->MatchesPerDay.size(); ++slot)
        total->MatchesPerDay[slot] += row->MatchesPerDay[slot];
}

// One measured match in a round of a statistics row.
void AddStatisticValue(TEventStatistic* row, int round, int value)
{
    // The count is raised before the division, so the divisor is at least 1.
    row->Matches[round] += 1;
    row->TotalTime[round] += value;
    row->Average[round] = double(row->TotalTime[round]) / row->Matches[round];
    // A value of 0 counts as a match but never as the minimum: 0, 60 and 90 give three matches,
    // average 50, minimum 60 and maximum 90.
    if (value > 0 && value < row->Minimum[round])
        row->Minimum[round] = value;
    if (value > row->Maximum[round])
        row->Maximum[round] = value;
}

// The "Total" row of a statistics collection, when it has rows.
void AddStatisticsTotal(TEventStatistics& rows)
{
    if (rows.Count() == 0)
        return;
    // Counted before the total row is added, so that the total is not summed into itself.
    const int eventRows = rows.Count();
    TEventStatistic* total = rows.Add();
    total->FCaption = QStringLiteral("Total");
    for (int i = 0; i < eventRows; ++i) {
        const TEventStatistic* row = rows.GetItem(i);
        for (int round = 1; round <= 10; ++round) {
            total->TotalTime[round] += row->TotalTime[round];
            total->Matches[round] += row->Matches[round];
            // Recomputed from the sums, because averaging the rows' averages would give small
            // events too much weight.
            total->Average[round] =
                total->Matches[round] > 0 ? double(total->TotalTime[round]) / total->Matches[round] : 0.0;
            if (row->Minimum[round] > 0 && row->Minimum[round] < total->Minimum[round])
                total->Minimum[round] = row->Minimum[round];
            if (row->Maximum[round] > total->Maximum[round])
                total->Maximum[round] = row->Maximum[round];
        }
    }
    // Rounds 1 to 10 are complete now, and slot 0 is derived from them.
    total->Totalize();
}

void AddWinnersAt(TEventWinnerList* winners, TDraw* draw, int position)
{
    TEntryList entries;
    draw->WinnerByPos(&entries, position);
    // Each entry found at the position gets its own row; places without an entry are skipped.
    for (TEntry* entry : entries) {
        if (!entry)
            continue;
        TEventWinner* winner = winners->Add();
        winner->FPosition = position;
        winner->FEntry = entry;
        winner->FEvent = draw->FEvent;
        winner->FDraw = draw;
    }
}

int MinutesBetweenRounded(TDateTime from, TDateTime to)
{
    // A TDateTime counts days and a day has 1440 minutes, so a difference of 0.0625 gives 90. The
    // result is negative when the second time is the earlier one.
    return int(Round((to - from) * 1440.0));
}

} // namespace

void TTournament::MakeEventInfoList()
{
    // The list is rebuilt from scratch, so repeated calls do not pile up rows.
    EventInfoList->Clear();
    const size_t daySlots = size_t(TournamentDays->Count());
    for (TEvent* event : *Events) {
        TEventInfo* info = EventInfoList->Add();
        info->FEvent = event;
        info->FEventName = event->FullName();
        for (const TEntry* entry : *event->FEntries) {
            ++info->FNumEntries;
            if (entry->FMatches->Count() > 0)
                ++info->FEntered;
            else
                ++info->FNotInDraw;
        }
        // One slot per day, then the matches on no day, then the total.
        info->MatchesPerDay.assign(daySlots + 2, 0);
        for (const TDraw* draw : *event->FDraws)
            for (const TMatch* match : *draw->FMatches) {
                if (!match->IsMatch())
                    continue;
                const bool playable = match->IsPlayable();
                const bool completed = match->Completed();
                const int day = PlannedDay(*this, match);
                if (playable) {
                    ++info->FNumMatches;
                    if (completed) {
                        ++info->FNumPlayed;
                        if (IsWalkoverStatus(match->FScoreStatus))
                            ++info->FWalkovers;
                        info->FSets += match->SetCount();
                        info->FGames += match->GamesFor() + match->GamesAgainst();
                        info->FMinutes += match->FDuration;
                    } else if (day < 0) {
                        // Only matches still to be played count as unplanned; a completed match
                        // without a day is left out.
                        ++info->FNumPlan;
                    }
                }
                // A match on a tournament day is counted there even when it is completed or not
                // playable, while the slot for no day takes only open playable matches. The sum of
                // the slots can therefore differ from FNumMatches.
                if (day >= 0)
                    ++info->MatchesPerDay[size_t(day)];
                else if (playable && !completed)
                    ++info->MatchesPerDay[daySlots];
            }
        // Runs up to and including the slot for no day and adds into the one after it. With two
        // days, counts of 3, 2 and 1 unplanned give a total of 6.
        for (size_t slot = 0; slot <= daySlots; ++slot)
            info->MatchesPerDay[daySlots + 1] += info->MatchesPerDay[slot];
        SetInfoAverage(info);
    }
    // Taken before the total row is added, which keeps that row out of its own sum.
    const int eventRows = EventInfoList->Count();
    TEventInfo* total = EventInfoList->Add();
    total->FEventName = QStringLiteral("Total");
    total->MatchesPerDay.assign(daySlots + 2, 0);
    for (int i = 0; i < eventRows; ++i)
        AddInfoCounts(total, EventInfoList->GetItem(i));
    SetInfoAverage(total);
}

bool IsOnTournamentDay(const TTournament& tournament, const TMatch* match)
{
    // Shares PlannedDay with the other counts, so the figures cannot drift apart.
    return PlannedDay(tournament, match) >= 0;
}

TScheduledShare ScheduledShare(const TTournament& tournament)
{
    TScheduledShare share;
    for (const TEvent* event : *tournament.Events)
        for (const TDraw* draw : *event->FDraws)
            for (const TMatch* match : *draw->FMatches) {
                // Only playable matches enter the share, planned or not, so Scheduled never
                // exceeds Matches.
                if (!match->IsMatch() || !match->IsPlayable())
                    continue;
                ++share.Matches;
                if (PlannedDay(tournament, match) >= 0)
                    ++share.Scheduled;
            }
    return share;
}

void TTournament::MakeEventStatistics(int aType)
{
    EventStatisticsM->Clear();
    EventStatisticsQ->Clear();
    for (TEvent* event : *Events) {
        // Both rows are added up front because the draws may come in any order of stage; a row
        // that no draw used is removed again below.
        TEventStatistic* qualifying = EventStatisticsQ->Add();
        qualifying->FCaption = event->FullName() + QStringLiteral(" - ") + QStringLiteral("Qualification");
        TEventStatistic* main = EventStatisticsM->Add();
        main->FCaption = event->FullName();
        bool mainUsed = false;
        bool qualifyingUsed = false;
        for (const TDraw* draw : *event->FDraws) {
            // A draw without a stage falls under qualifying.
            const bool isMain = draw->FStage && draw->FStage->FStageType == stMainDraw;
            // Having a draw is enough to keep the row, even if none of its matches is measured.
            TEventStatistic* row = isMain ? main : qualifying;
            (isMain ? mainUsed : qualifyingUsed) = true;
            for (const TMatch* match : *draw->FMatches) {
                // Only matches with a winner and a normal score are measured, so walkovers and
                // other special endings do not distort the averages.
                if (!match->IsMatch() || !match->IsPlayable() || match->FWinner == wnNone ||
                    match->FScoreStatus != ssNormal)
                    continue;
                int round = match->MaxRoundsToFinal(true, false, false);
                // The round number stored in the match stands in when no distance to the final is
                // found.
                if (round == 0)
                    round = match->FRoundNr;
                // The arrays hold rounds 1 to 10 and slot 0 belongs to the total, so any other
                // round is skipped.
                if (round < 1 || round > 10)
                    continue;
                // Type 1 measures minutes; any other type measures shuttles.
                AddStatisticValue(row, round, aType == 1 ? match->FDuration : match->FShuttles);
            }
            // Several draws can share a row. Totalize starts slot 0 afresh each time, so the last
            // call covers them all.
            row->Totalize();
        }
        if (!mainUsed)
            EventStatisticsM->Remove(main);
        if (!qualifyingUsed)
            EventStatisticsQ->Remove(qualifying);
    }
    // Comes after the unused rows are gone, so a collection that ended up empty gets no total row.
    AddStatisticsTotal(*EventStatisticsM);
    AddStatisticsTotal(*EventStatisticsQ);
}

void TTournament::MakeDailyMatchDataList()
{
    DailyMatchDatas->Clear();
    TMatchList matches;
    // The sums below need both the planned and the actual times as well as the court, so a match
    // lacking one of them is left out.
    for (TMatch* match : *Matches)
        if (match->IsMatch() && match->FWinner != wnNone && match->FPlayTime != 0 && match->FStartTime != 0 &&
            match->FEndTime != 0 && match->FCourt)
            matches.Add(match);
    // The gaps are measured between neighbours in this list, so matches of one day and court must
    // stand together in order of time.
    matches.SortDateCourtTime();
    const TMatch* previous = nullptr;
    for (TMatch* match : matches) {
        const TMatch* before = previous;
        // Moved on before a match can be skipped, so the next match is compared with its direct
        // neighbour in the sorted list.
        previous = match;
        // Creates the row at the first match of a day and court; there is none when the play time
        // falls on no tournament day.
        TDailyMatchData* row = DailyMatchDatas->Find(TournamentDays->ItemByDate(match->FPlayTime), match->FCourt);
        if (!row)
            continue;
        // 0 means that no start is recorded yet and would otherwise win as the earliest time. The
        // end needs no such test, because later times replace it.
        if (row->FStartTime == 0 || row->FStartTime > match->FStartTime)
            row->FStartTime = match->FStartTime;
        if (match->FEndTime > row->FEndTime)
            row->FEndTime = match->FEndTime;
        ++row->FNumMatches;
        row->FDuration += match->FDuration;
        // A match planned for a day without a time of day has no time to be late against.
        if (CompareDateTime(TimeOf(match->FPlayTime), 0) != 0) {
            // Early starts count as negative delay: 15 minutes late and 10 early sum to 5 over two
            // matches, which AvgDelay rounds from 2.5 to 2.
            row->FDelay += MinutesBetweenRounded(match->FPlayTime, match->FStartTime);
            ++row->FNumDelay;
        }
        // The first match of a court's day has no predecessor there, so the time before it is not
        // counted as empty.
        if (before && IsSameDay(before->FPlayTime, match->FPlayTime) && before->FCourt == match->FCourt) {
            const int gap = MinutesBetweenRounded(before->FEndTime, match->FStartTime);
            // Matches that overlap or follow directly add no gap, so AvgEmpty averages real breaks
            // only. An end at 11:00 and a start at 11:20 add 20 minutes.
            if (gap > 0) {
                row->FEmptyTime += gap;
                ++row->FNumEmpty;
            }
        }
    }
}

void TTournament::MakeEventWinnerList(TEventWinnerList* EventWinnerList, bool Semis, bool ConsWinner, bool ConsRunnerUp)
{
    // Sorts the tournament's own event list, so the new order remains after the call. The rows are
    // appended to the list passed in, which is not cleared here.
    Events->Sort(FSport != spJudo);
    for (TEvent* event : *Events) {
        const TStage* finalStage = event->FStages->LastStage(true);
        if (!finalStage)
            continue;
        for (TDraw* draw : *event->FDraws) {
            // Only the draw at position 1 of the final stage names the winners, and only once it
            // is ready.
            if (draw->FStage != finalStage || !draw->Ready() || draw->FPosition != 1)
                continue;
            AddWinnersAt(EventWinnerList, draw, 1);
            AddWinnersAt(EventWinnerList, draw, 2);
            if (Semis) {
                AddWinnersAt(EventWinnerList, draw, 3);
                AddWinnersAt(EventWinnerList, draw, 4);
            }
            // Consolation places use negative positions, which keeps them apart from the main
            // places in the same list.
            if (draw->FConsolation != ctNone) {
                if (ConsWinner)
                    AddWinnersAt(EventWinnerList, draw, -1);
                if (ConsRunnerUp)
                    AddWinnersAt(EventWinnerList, draw, -2);
            }
        }
    }
}

void TTournament::MakePressOverview(TMatchList* matchList)
{
    // The list then follows the order of events, draws and matches. Having a winner is the only
    // test of the result, so walkovers with a winner are included.
    matchList->Clear();
    for (const TEvent* event : *Events)
        for (const TDraw* draw : *event->FDraws)
            for (TMatch* match : *draw->FMatches)
                if (match->IsMatch() && match->FWinner != wnNone)
                    matchList->Add(match);
}
