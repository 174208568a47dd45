// Clashes of scheduled matches, neutrality of officials, the running order of the matches that share
// one start time, and the day and court a team match takes from its rubbers.
#include "model/OrvaneTournament.h"

#include "platform/rtl/DateTime.h"

using model::Fire;

namespace {

// The order-of-play round of the match's first cell; -1 without one.
int FirstOrderOfPlayRound(const TMatch* match)
{
    // The list itself can be missing as well as empty. Both give -1, which Conflicts has to rule
    // out before it compares two rounds.
    if (!match->FOrderOfPlayItems || match->FOrderOfPlayItems->Count() == 0)
        return -1;
    return match->FOrderOfPlayItems->Get(0)->RoundNr();
}

// Exchanges the running order of the match with its neighbour at exactly the same time (step -1 the
// one before it in the scheduled list, +1 the one after it) and tells the lists once.
bool SwapMatchOrderWithNeighbour(TMatch* match, int step)
{
    TTournament* t = match->GetTournament();
    if (!t || !t->ScheduledMatches)
        return false;
    TMatchList& scheduled = *t->ScheduledMatches;
    const int index = scheduled.IndexOf(match);
    const int other = index + step;
    // A match that is not in the list has index -1, and one step down from there would be 0, a
    // valid place. That is why index is tested as well as other.
    if (index < 0 || other < 0 || other >= scheduled.Count())
        return false;
    TMatch* neighbour = scheduled[other];
    // Running order only means something among matches at one time, so the first and last of such
    // a group cannot move out of it.
    if (neighbour->FPlayTime != match->FPlayTime)
        return false;
    const int own = match->FMatchOrder;
    match->FMatchOrder = neighbour->FMatchOrder;
    neighbour->FMatchOrder = own;
    // Equal numbers make the exchange a no-op, so the match is moved by the step instead. With
    // both at 0, moving up leaves the neighbour at 0 and gives the match -1.
    if (own == match->FMatchOrder)
        match->FMatchOrder = own + step;
    // The handler is taken off while both matches are saved and the lists sorted, so that
    // listeners do not act on a half-finished order. It must be put back before it is fired below.
    const TUpdateMatchListEvent handler = std::move(t->FOnUpdateMatchList);
    t->FOnUpdateMatchList = nullptr;
    match->Save();
    neighbour->Save();
    if (t->FilteredScheduledMatches)
        t->FilteredScheduledMatches->Sort();
    // Later calls find the neighbour by its position in this list, so it has to be in the new
    // order before the function returns.
    scheduled.Sort();
    t->FOnUpdateMatchList = handler;
    Fire(t->FOnUpdateMatchList, &scheduled);
    return true;
}

// The scheduled matches at the match's time in running order.
void ScheduledAtSameTime(const TMatch* match, TMatchList& list)
{
    const TTournament* t = match->GetTournament();
    if (!t || !t->ScheduledMatches)
        return;
    // Collects into the caller's own list, so sorting it leaves the tournament's list alone. The
    // match itself is among the results if it is scheduled.
    for (TMatch* m : *t->ScheduledMatches)
        if (m->FPlayTime == match->FPlayTime)
            list.Add(m);
    list.SortTimeMatchOrder();
}

// The order-of-play round of the match's cell on the day of the date; -1 without one.
int OrderOfPlayRoundOnDay(const TMatch* match, TDateTime date)
{
    const TOrderOfPlayItem* item = match->FOrderOfPlayItems ? match->FOrderOfPlayItems->ItemByDate(date) : nullptr;
    return item ? item->RoundNr() : -1;
}

}  // namespace

// A match with a time of day clashes with a match of another draw at exactly that moment. One with
// only a day clashes when both stand in the same order-of-play round on that day. Matches that
// exclude each other never clash.
bool TMatch::Conflicts(const TMatch* match) const
{
    if (!match)
        return false;
    bool clash;
    if (TimeOf(FPlayTime) != 0) {
        clash = FPlayTime == match->FPlayTime && match != this && match->FDraw != FDraw;
    } else {
        const int round = FirstOrderOfPlayRound(this);
        // Without the test for -1, two matches that have no order-of-play cell would count as
        // being in the same round.
        clash = round != -1 && round == FirstOrderOfPlayRound(match) && IsSameDay(FPlayTime, match->FPlayTime);
    }
    return clash && !IsExclusiveWith(match);
}

// True means that the official is not neutral: he shares the country or the club of at least one
// player. Without an official the answer is false.
bool TMatch::CheckOfficalNeutrality(const TOfficial* official) const
{
    if (!official)
        return false;
    for (const TPlayer* p : {Player1(), Player2(), Player3(), Player4()}) {
        if (!p)
            continue;
        // The official's own country and club are tested first, since two missing ones would
        // otherwise compare as equal.
        if ((official->FCountry && p->FCountry == official->FCountry) || (official->FClub && p->FClub == official->FClub))
            return true;
    }
    return false;
}

bool TMatch::MoveUp()
{
    return SwapMatchOrderWithNeighbour(this, -1);
}

bool TMatch::MoveDown()
{
    return SwapMatchOrderWithNeighbour(this, +1);
}

// Moves a match whose line-up is complete ahead of the incomplete ones at its time, but not past
// another complete one, so complete matches keep their order. After A complete, B and C
// incomplete, the complete match D goes up twice and ends behind A.
void TMatch::MoveCompleteMatch()
{
    if (FWinner != wnNone || FPlayTime == 0 || !IsComplete())
        return;
    TMatchList sameTime;
    ScheduledAtSameTime(this, sameTime);
    // The starting index limits the number of moves, so the loop ends even if a sort does not
    // bring the match forward.
    for (int moves = sameTime.IndexOf(this); moves > 0; --moves) {
        const int index = sameTime.IndexOf(this);
        if (index <= 0 || sameTime[index - 1]->IsComplete() || !MoveUp())
            break;
        // MoveUp changes the order numbers and the tournament's lists, not this local list, which
        // must be sorted again to find the next neighbour.
        sameTime.SortTimeMatchOrder();
    }
}

// The counterpart of MoveCompleteMatch: an incomplete match goes down past the complete ones
// directly behind it and stops at the first incomplete one or at the end of its time.
void TMatch::MoveIncompleteMatch()
{
    if (FPlayTime == 0 || IsComplete())
        return;
    TMatchList sameTime;
    ScheduledAtSameTime(this, sameTime);
    for (int moves = sameTime.Count() - 1 - sameTime.IndexOf(this); moves > 0; --moves) {
        const int index = sameTime.IndexOf(this);
        if (index < 0 || index + 1 >= sameTime.Count() || !sameTime[index + 1]->IsComplete() || !MoveDown())
            break;
        sameTime.SortTimeMatchOrder();
    }
}

// The day becomes the earliest one among the order-of-play cells of all rubbers, without a time of
// day, or 0 when there is none. The court stays if at least one rubber is played on it; otherwise
// the first court found among the rubbers is taken.
void TMatch::CalculatePlayTimeFromSubMatches()
{
    TDateTime earliest = 0;
    TCourt* firstCourt = nullptr;
    bool onRubberCourt = false;
    for (const TSubMatch* sub : *FSubMatches) {
        if (sub->FCourt) {
            if (!firstCourt)
                firstCourt = sub->FCourt;
            if (sub->FCourt == FCourt)
                onRubberCourt = true;
        }
        if (!sub->FOrderOfPlayItems)
            continue;
        for (const TOrderOfPlayItem* item : *sub->FOrderOfPlayItems) {
            const TTournamentDay* day = item->FOrderOfPlay ? item->FOrderOfPlay->FTournamentDay : nullptr;
            if (day && (earliest == 0 || DateOf(day->FDate) < earliest))
                earliest = DateOf(day->FDate);
        }
    }
    if (!FCourt || !onRubberCourt) {
        SetCourt(firstCourt);
        Save();
    }
    if (FPlayTime != earliest) {
        SetPlayTime(earliest);
        Save();
        // The mirrored match is given the same day, so that both show one schedule. The test
        // against this avoids setting and saving the same match twice.
        if (TMatch* twin = GetReverseMatch(); twin && twin != this) {
            twin->SetPlayTime(earliest);
            twin->Save();
        }
    }
}

// Looks through the player's scheduled matches for those on the same day that are not earlier than
// this one, and returns the first by time, or null.
TMatch* TMatch::PlayerNextMatchOnThisDay(const TPlayer* player) const
{
    if (!player)
        return nullptr;
    TMatchList scheduled;
    player->ScheduledMatches(&scheduled);
    const int ownRound = OrderOfPlayRoundOnDay(this, FPlayTime);
    TMatchList later;
    for (TMatch* m : scheduled) {
        if (m == this || !IsSameDay(m->FPlayTime, FPlayTime) || TimeOf(m->FPlayTime) < TimeOf(FPlayTime))
            continue;
        const int round = OrderOfPlayRoundOnDay(m, FPlayTime);
        // Rounds decide only when both matches have one that day. If neither has a time of day and
        // this match is in round 2, a match in round 1 is dropped, while one without a round
        // stays.
        if (ownRound != -1 && round != -1 && round < ownRound)
            continue;
        later.Add(m);
    }
    later.SortTime();
    return later.IsEmpty() ? nullptr : later[0];
}
