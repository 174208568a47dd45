// The rough multi-day plan (which draw round is played where and on which day) and the orders of the
// players' first-match records.
#include "model/OrvaneTournament.h"

#include "platform/rtl/DateTime.h"

using model::FirstDifference;

namespace {

// Compares rather than subtracts, since a difference of two ints can overflow.
int CompareInts(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Play times to the minute; a time of 00:00 (a day without a time) counts as the end of its day.
int CompareFirstMatchTimes(const TFirstMatch* a, const TFirstMatch* b)
{
    // The key is the date plus the minutes as a fraction of a day, so 10:30 adds 630 / 1440 =
    // 0.4375 and seconds play no part. A day without a time adds 1439.5 / 1440, which puts it
    // after 23:59 and before the next day. A record without a match or play time gets 0 and comes
    // first.
    const auto minuteKey = [](const TFirstMatch* record) -> double {
        const TDateTime time = record->FMatch ? record->FMatch->FPlayTime : 0;
        if (time == 0)
            return 0;
        const TDateTime day = DateOf(time);
        if (TimeOf(time) == 0)
            return day + (24 * 60 - 1) / (24.0 * 60) + 0.5 / (24 * 60);
        int hour, minute, second, msec;
        DecodeTime(TimeOf(time), hour, minute, second, msec);
        return day + (hour * 60 + minute) / (24.0 * 60);
    };
    const double x = minuteKey(a);
    const double y = minuteKey(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// The FID keeps two players of the same name apart, so that the records of one player stay
// together, in order of time. A record without a player counts as an empty name with FID 0.
int CompareFirstMatchPlayers(const TFirstMatch* a, const TFirstMatch* b)
{
    const QString nameA = a->FPlayer ? a->FPlayer->LFName() : QString();
    const QString nameB = b->FPlayer ? b->FPlayer->LFName() : QString();
    return FirstDifference({nameA.compare(nameB, Qt::CaseInsensitive),
                            CompareInts(a->FPlayer ? a->FPlayer->FID : 0, b->FPlayer ? b->FPlayer->FID : 0),
                            CompareFirstMatchTimes(a, b)});
}

}  // namespace

void TTournamentSchedule::GetMatches(TMatchList* matchList) const
{
    matchList->Clear();
    if (!FMatch)
        return;
    FMatch->MatchesInSameRoundName(matchList, true);
    matchList->FilterMatches(FMatchFilter);
}

// Counts afresh on each call. Matches that are not playable enter neither figure: of 8 matches
// with 2 not playable and 3 of the rest timed, FNumMatches is 6 and FNumScheduled 3.
void TTournamentSchedule::Calculate()
{
    FNumMatches = 0;
    FNumScheduled = 0;
    if (!FMatch)
        return;
    TMatchList matches;
    GetMatches(&matches);
    for (const TMatch* m : matches) {
        if (!m->IsPlayable())
            continue;
        ++FNumMatches;
        if (m->FPlayTime != 0)
            ++FNumScheduled;
    }
}

// Several rows can belong to one round, so the draw and round name are compared, not the match
// itself.
void TTourmamentSchedules::Find(const TMatch* match, TTournamentScheduleList* list) const
{
    list->Clear();
    if (!match)
        return;
    for (TTournamentSchedule* row : *this)
        if (row->FMatch && row->FMatch->FDraw == match->FDraw && row->FMatch->FRoundName == match->FRoundName)
            list->Add(row);
}

// A row without a day or location gets 0 for that key.
void TTourmamentSchedules::Sort()
{
    ExchangeSort([](const TTournamentSchedule* a, const TTournamentSchedule* b) {
        const double dayA = a->FTournamentDay ? DateOf(a->FTournamentDay->FDate) : 0;
        const double dayB = b->FTournamentDay ? DateOf(b->FTournamentDay->FDate) : 0;
        return FirstDifference({dayA < dayB ? -1 : (dayA > dayB ? 1 : 0),
                                CompareInts(a->FLocation ? a->FLocation->FID : 0, b->FLocation ? b->FLocation->FID : 0),
                                CompareInts(a->FSortOrder, b->FSortOrder)});
    });
}

void TTournamentScheduleList::SortDisplayOrder()
{
    ExchangeSort([](const TTournamentSchedule* a, const TTournamentSchedule* b) {
        const int location = a->FLocation && b->FLocation ? CompareInts(a->FLocation->FID, b->FLocation->FID) : 0;
        return FirstDifference({location, CompareInts(a->FSortOrder, b->FSortOrder)});
    });
}

// Keeps the players in the order of their first record and pulls their later records up behind it.
// The search starts at i + 2 because a record at i + 1 is already in place. A player's later
// records can change order among themselves: A1 B A2 A3 becomes A1 A3 A2 B.
void TFirstMatchList::GroupPlayers()
{
    for (int i = 0; i < Count(); ++i)
        for (int j = i + 2; j < Count(); ++j)
            if (Get(j)->FPlayer == Get(i)->FPlayer)
                Move(j, i + 1);
}

void TFirstMatchList::SortPlayerName()
{
    ExchangeSort(CompareFirstMatchPlayers);
}

void TFirstMatchList::SortPostalCode()
{
    // Codes are compared as text, so "10" comes before "9"; equal codes fall back on the order of
    // SortPlayerName.
    ExchangeSort([](const TFirstMatch* a, const TFirstMatch* b) {
        const QString codeA = a->FPlayer ? a->FPlayer->FPostalCode : QString();
        const QString codeB = b->FPlayer ? b->FPlayer->FPostalCode : QString();
        return FirstDifference({codeA.compare(codeB, Qt::CaseInsensitive), CompareFirstMatchPlayers(a, b)});
    });
}

void TFirstMatchList::SortTime()
{
    ExchangeSort(CompareFirstMatchTimes);
}
