// What an entry still has to play, where it plays now and how often its players are unavailable:
// read-only walks over the entry's draw rows and its players' availability records.
#include "model/OrvaneTournament.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

using namespace model;

namespace {

bool IsRoundRobinRow(const TMatch* row)
{
    return row->FDraw && row->FDraw->IsRoundRobin();
}

// The matches that one of the entry's rows leads to: its round-robin group's playable matches, or
// the next matches along the winner and loser rows, of which only the very next one may be
// unscheduled unless IncludeNotScheduled.
void CollectEntryRowMatches(const TEntry* entry, const TMatch* row, TMatchList* list, bool includeFinished,
                            bool includeNotScheduled)
{
    if (IsRoundRobinRow(row)) {
        TMatchList group;
        row->GetPouleMatches(&group);
        for (TMatch* m : group)
            if (m->IsPlayable() && (includeFinished || !m->Completed()))
                AddOnce(*list, m);
        return;
    }
    TMatchList following;
    row->GetFollowingMatches(entry, &following, includeFinished);
    for (int i = 0; i < following.Count(); ++i) {
        TMatch* m = following[i];
        if (m->IsMatch() && (includeFinished || m->FWinner == wnNone) &&
            (i == 0 || m->FPlayTime != 0 || includeNotScheduled))
            AddOnce(*list, m);
    }
}

// Whether the place a link takes can still fall to the entry: always from a draw that is no plain
// knock-out, else while the link's source match lies on the entry's way.
bool LinkCanConcernEntry(const TEntry* entry, const TLink* link)
{
    if (!link)
        return false;
    TMatchList reachable;
    for (const TMatch* row : *entry->FMatches) {
        const int drawType = row->FDraw ? int(row->FDraw->FDrawType) : dtNone;
        if (drawType != dtElimination && drawType != dtQualifying)
            return true;
        const TMatch* source = link->SourceMatch();
        if (!source)
            continue;
        CollectEntryRowMatches(entry, row, &reachable, false, true);
        if (reachable.Contains(source))
            return true;
    }
    return false;
}

bool IsWalkoverLike(int scoreStatus)
{
    return scoreStatus == ssWalkover || scoreStatus == ssNoMatch || scoreStatus == ssWalkoverUnacceptable ||
           scoreStatus == ssWalkoverMedical;
}

// The time slots of the day in which the player's record of that date marks the player unavailable;
// without a record the player is available all day.
const TAvailabilityBits* ConvertedDayBits(const TPlayer* player, const TTournamentDay* day)
{
    if (!player || !player->FAvailability)
        return nullptr;
    TAvailability* record = player->FAvailability->ItemByDate(day->FDate);
    if (!record)
        return nullptr;
    record->SetConvertedBits(false);
    return &record->ConvertedBits;
}

} // namespace

void TEntry::GetMatchesToPlay(TMatchList* MatchList, bool IncludeFinished, bool IncludeNotScheduled) const
{
    for (const TMatch* row : *FMatches) {
        CollectEntryRowMatches(this, row, MatchList, IncludeFinished, IncludeNotScheduled);
        if (!row->FDraw)
            continue;
        // Places of later stages the entry may still be brought to, until it stands in that stage.
        for (const TLink* link : *row->FDraw->FLinks) {
            if (!LinkCanConcernEntry(this, link))
                continue;
            for (const TMatch* target : *link->FMatches)
                if (!target->FEntry && !(target->FDraw && IsInStageDraw(target->FDraw->FStage)))
                    CollectEntryRowMatches(this, target, MatchList, IncludeFinished, IncludeNotScheduled);
        }
    }
}

void TEntry::GetScheduledMatches()
{
    FScheduledMatches->Clear();
    GetMatchesToPlay(FScheduledMatches.get(), false, false);
}

void TEntry::GetScheduledMatches_FirstMatch()
{
    FScheduledMatches->Clear();
    const auto take = [this](TMatch* m) {
        if (m->FPlayTime != 0 && m->FWinner == wnNone)
            AddOnce(*FScheduledMatches, m);
    };
    for (const TMatch* row : *FMatches) {
        if (IsRoundRobinRow(row)) {
            TMatchList group;
            row->GetPouleMatches(&group);
            for (TMatch* m : group)
                take(m);
        } else if (!row->FWinnerTo || row->FWinnerTo->FWinner == wnNone) {
            TMatchList following;
            row->GetFollowingMatches(this, &following, false);
            for (TMatch* m : following)
                if (m->IsMatch())
                    take(m);
        }
    }
}

void TEntry::FindInDraw(TMatchList* MatchList) const
{
    for (TMatch* row : *FMatches) {
        const TDraw* draw = row->FDraw;
        if (!draw)
            continue;
        const int kind = row->MatchDrawType();
        const auto listed = [&](bool sameKind) {
            for (const TMatch* m : *MatchList)
                if (m->FDraw == draw && (!sameKind || m->MatchDrawType() == kind))
                    return true;
            return false;
        };
        // The groups start on the row itself (a Swiss ladder has no starting row).
        if (draw->IsRoundRobin() && draw->FDrawType != dtSwissLadder) {
            if (!listed(true))
                MatchList->Add(row);
            continue;
        }
        switch (int(draw->FDrawType)) {
        case dtCompass:
        case dtMatchplay: {
            if (listed(false))
                break;
            // The latest block of the draw (its playing section), and the earliest row within it.
            TMatch* best = nullptr;
            for (TMatch* m : *FMatches) {
                if (m->FDraw != draw)
                    continue;
                const int block = m->FPlanning / 100000;
                const int bestBlock = best ? best->FPlanning / 100000 : 0;
                if (!best || block > bestBlock ||
                    (block == bestBlock && m->FPlanning % 100000 < best->FPlanning % 100000))
                    best = m;
            }
            MatchList->Add(best);
            break;
        }
        case dtElimination:
        case dtMonrad:
        case dtQualifying:
        case dtContinuousFeedIn:
        case dtAMT:
        case dtRankingSystem16_5: {
            if (listed(true))
                break;
            TMatch* best = nullptr;
            for (TMatch* m : *FMatches)
                if (m->FDraw == draw && m->MatchDrawType() == kind && (!best || m->FPlanning < best->FPlanning))
                    best = m;
            MatchList->Add(best);
            break;
        }
        default:
            break;
        }
    }
}

TCourt* TEntry::IsOnCourt() const
{
    const auto playingOn = [](TMatch* m) -> TCourt* {
        return m && m->FCourt && m->FCourt->FMatch == m ? m->FCourt : nullptr;
    };
    for (const TMatch* row : *FMatches) {
        if (IsRoundRobinRow(row)) {
            TMatchList group;
            row->GetPouleMatches(&group);
            for (TMatch* m : group)
                if (TCourt* court = playingOn(m))
                    return court;
        } else if (TCourt* court = playingOn(row->FWinnerTo)) {
            return court;
        }
    }
    return nullptr;
}

bool TEntry::Active() const
{
    for (const TMatch* row : *FMatches) {
        if (IsRoundRobinRow(row)) {
            TMatchList group;
            row->GetPouleMatches(&group);
            for (const TMatch* m : group)
                if (m->FWinner == wnNone && m->IsPlayable())
                    return true;
        } else if (const TMatch* next = row->FWinnerTo) {
            if (next->FWinner == wnNone && next->FScoreStatus == ssNormal)
                return true;
        }
    }
    return false;
}

namespace {

// A stage status with which the entry left the stage.
bool LeftStage(int status)
{
    return status == escDisqualified || status == escToWithdrew || status == escDidNotShow ||
           status == escWithdrawn || status == escForcedWithdrawal;
}

} // namespace

bool TEntry::OutOfEvent() const
{
    if (Active())
        return false;
    for (const TStageEntry* stageEntry : *FStageEntries)
        if (LeftStage(stageEntry->FStatus))
            return true;
    for (const TMatch* row : *FMatches) {
        if (IsRoundRobinRow(row)) {
            // A group's line: below the first place, unless a link of the group took the entry on, where its
            // later rows tell.
            if (row->FSource1 || !row->FEntryStats || row->FEntryStats->Ranking() <= row->FDraw->FirstPosition())
                continue;
            const bool wentOn = std::any_of(FMatches->begin(), FMatches->end(), [row](const TMatch* later) {
                return later->FLink && later->FLink->FSourceDraw == row->FDraw;
            });
            if (!wentOn)
                return true;
        } else if (const TMatch* next = row->FWinnerTo) {
            // Beaten: the match the row led to went to the other side, or ended by a status without the entry
            // going on.
            if ((next->FWinner != wnNone || next->FScoreStatus != ssNormal) && next->FEntry != this)
                return true;
        }
    }
    return false;
}

int TEntry::MatchesOnDate(TDateTime aDate, const TMatch* Match) const
{
    const TDraw* draw = Match ? Match->FDraw : nullptr;
    const TStage* stage = draw ? draw->FStage : nullptr;
    const TEvent* event = draw ? draw->FEvent : nullptr;
    // In a knock-out draw only the matches on the same path weigh with the match.
    TMatchList path;
    const bool elimination = draw && draw->IsElimination();
    if (elimination) {
        Match->GetMatchesBefore(&path);
        Match->GetMatchesAfter(&path);
    }
    int count = 0;
    for (const TMatch* m : *FScheduledMatches) {
        if (!IsSameDay(m->FPlayTime, aDate))
            continue;
        const bool sameEventAndStage = draw && m->FDraw && m->FDraw->FEvent == event && m->FDraw->FStage == stage;
        if (!sameEventAndStage || (elimination ? path.Contains(m) : m->FDraw == draw))
            ++count;
    }
    return count;
}

std::unordered_set<const TMatch*> TEntry::MatchPath(const TMatch* Match)
{
    std::unordered_set<const TMatch*> path;
    if (Match && Match->FDraw && Match->FDraw->IsElimination()) {
        TMatchList list;
        Match->GetMatchesBefore(&list);
        Match->GetMatchesAfter(&list);
        path.insert(list.begin(), list.end());
    }
    return path;
}

void TEntry::MatchesOnDates(const std::vector<TDateTime>& dates, const TMatch* Match, std::vector<int>& counts,
                            const std::unordered_set<const TMatch*>* path) const
{
    counts.assign(dates.size(), 0);
    const TDraw* draw = Match ? Match->FDraw : nullptr;
    const TStage* stage = draw ? draw->FStage : nullptr;
    const TEvent* event = draw ? draw->FEvent : nullptr;
    const bool elimination = draw && draw->IsElimination();
    // The path is built once for every date rather than once a date, and looked up by hashing.
    std::unordered_set<const TMatch*> ownPath;
    if (!path) {
        ownPath = MatchPath(Match);
        path = &ownPath;
    }
    for (const TMatch* m : *FScheduledMatches) {
        const bool sameEventAndStage = draw && m->FDraw && m->FDraw->FEvent == event && m->FDraw->FStage == stage;
        if (sameEventAndStage && !(elimination ? path->count(m) > 0 : m->FDraw == draw))
            continue;
        for (size_t i = 0; i < dates.size(); ++i)
            if (IsSameDay(m->FPlayTime, dates[i]))
                ++counts[i];
    }
}

int TEntry::MaxMatchesToFinal() const
{
    int total = 0;
    for (const TMatch* row : *FMatches) {
        const bool movedOn =
            (row->FWinnerTo && row->FWinnerTo->FEntry == this) || (row->FLoserTo && row->FLoserTo->FEntry == this);
        if (IsRoundRobinRow(row) || !movedOn)
            total += row->MaxRoundsToFinal(false, false, false);
    }
    return total;
}

int TEntry::NumMatchesPlayedExclWalkovers() const
{
    TMatchList matches;
    GetMatchesToPlay(&matches, true, false);
    int played = 0;
    for (const TMatch* m : matches)
        if (m->FWinner != wnNone && !IsWalkoverLike(m->FScoreStatus))
            ++played;
    return played;
}

int UnavailableSlotPercentage(const TTournament* tournament, std::initializer_list<const TPlayer*> players,
                              const std::function<bool(int dayIndex, const TTournamentDay* day)>& countDay)
{
    int slotCount = 0;
    int unavailable = 0;
    if (tournament) {
        int dayIndex = 0;
        for (const TTournamentDay* day : *tournament->TournamentDays) {
            if (!countDay(dayIndex++, day))
                continue;
            std::vector<const TAvailabilityBits*> dayBits;
            for (const TPlayer* player : players)
                if (const TAvailabilityBits* bits = ConvertedDayBits(player, day))
                    dayBits.push_back(bits);
            const TTournamentTimes& times = *day->FTournamentTimes;
            for (int j = 0; j < times.Count(); ++j) {
                if (!times[j]->HasTime())
                    continue;
                ++slotCount;
                // A day has at most 96 slots that a bitmap can mark.
                if (j < 96 && std::any_of(dayBits.begin(), dayBits.end(),
                                          [j](const TAvailabilityBits* bits) { return AvailabilityBitSet(*bits, j); }))
                    ++unavailable;
            }
        }
    }
    if (slotCount == 0)
        return 100;
    return int(Round(unavailable * 100.0 / slotCount));
}

int TEntry::NotAvailablePercentage(int MaxDays) const
{
    return UnavailableSlotPercentage(
        GetTournament(), {FPlayer1, FPlayer2},
        [MaxDays](int dayIndex, const TTournamentDay*) { return MaxDays <= 0 || dayIndex < MaxDays; });
}
