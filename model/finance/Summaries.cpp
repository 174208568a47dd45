/*
 * Works out the totals and averages of the report rows and looks up rows, rules and columns by
 * linear search.
 */
#include "model/OrvaneTournament.h"

TEventStatistic::TEventStatistic(TModelCollectionBase* collection)
{
    (void)collection;
    // 9999 means no minimum yet; the first smaller positive value replaces it.
    Minimum.fill(9999);
}

void TEventStatistic::Totalize()
{
    // Slot 0 is reset first, so the call can be repeated as rounds fill up without counting them
    // twice.
    Matches[0] = 0;
    TotalTime[0] = 0;
    Minimum[0] = 9999;
    Maximum[0] = 0;
    for (int round = 1; round <= 10; ++round) {
        Matches[0] += Matches[round];
        TotalTime[0] += TotalTime[round];
        if (Minimum[round] > 0 && Minimum[round] < Minimum[0])
            Minimum[0] = Minimum[round];
        if (Maximum[round] > Maximum[0])
            Maximum[0] = Maximum[round];
    }
    // Weighted by matches: one match of 60 minutes and three totalling 240 give 300 / 4 = 75.
    Average[0] = Matches[0] > 0 ? double(TotalTime[0]) / Matches[0] : 0.0;
}

namespace {

int RoundedDailyAverage(int total, int count) { return count == 0 ? 0 : int(Round(double(total) / count)); }

}  // namespace

int TDailyMatchData::AvgEmpty() const { return RoundedDailyAverage(FEmptyTime, FNumEmpty); }
int TDailyMatchData::AvgDelay() const { return RoundedDailyAverage(FDelay, FNumDelay); }
int TDailyMatchData::AvgDuration() const { return RoundedDailyAverage(FDuration, FNumMatches); }

TDailyMatchData* TDailyMatchDatas::Find(TTournamentDay* tournamentDay, TCourt* court)
{
    if (!tournamentDay || !court)
        return nullptr;
    for (TDailyMatchData* row : *this)
        if (row->FTournamentDay == tournamentDay && row->FCourt == court)
            return row;
    // A lookup can therefore grow the list; the new row starts with zero counts.
    TDailyMatchData* row = Add();
    row->FTournamentDay = tournamentDay;
    row->FCourt = court;
    return row;
}

TRule* TRules::ItemByID(int id) const
{
    // 0 is the default FRuleID, so a rule without an ID must not match.
    if (id == 0)
        return nullptr;
    for (TRule* r : *this)
        if (r->FRuleID == id)
            return r;
    return nullptr;
}

TStat* TStats::ItemByID(int id) const
{
    if (id == 0)
        return nullptr;
    for (TStat* s : *this)
        if (s->FStatID == id)
            return s;
    return nullptr;
}
