// Player notifications of match times: the history kept per player and match, and the match's side of
// it (checking, confirming, cleaning up), plus the running order of matches that share a time.
#include "foundation/Helpers.h"
#include "model/draws/Draws.h"
#include "model/matches/Matches.h"
#include "model/players/Messages.h"
#include "model/players/Players.h"
#include "model/schedule/Schedule.h"
#include "model/core/Tournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QHash>

namespace {

// The two sent statuses count as one state in the searches and the clean-up below.
bool IsSentStatus(int status)
{
    return status == mwsSent1 || status == mwsSent2;
}

// Walks a list from its end deleting what the predicate picks; deleting takes the warning out of the
// list itself, so indexes above the current one are never visited again.
template <class Pred>
void DeleteFromEnd(TMatchWarningList& list, Pred pick)
{
    for (int i = list.Count() - 1; i >= 0; --i) {
        // One deletion may take more than one warning out of the list, so the index can lie past
        // the end and is skipped until it is valid again.
        if (i >= list.Count())
            continue;
        TMatchWarning* w = list[i];
        if (pick(w))
            w->Delete();
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// A warning

bool TMatchWarning::IsLastWarning() const
{
    // Without a player there is no history to compare with, so the warning counts as the last.
    if (!FPlayer)
        return true;
    // The newest is the one with the highest ID; time stamps and the order of the list play no
    // part.
    for (TMatchWarning* w : *FPlayer->FMatchWarnings)
        if (w != this && w->FMatch == FMatch && w->FID > FID)
            return false;
    return true;
}

TMatchWarning* TMatchWarning::LastConfirmation() const
{
    if (!FMatch || !FPlayer)
        return nullptr;
    // Any status other than mwsNew counts here, so a sent warning qualifies too, and the last in
    // the list's present order wins. The method of the same name on the list accepts only
    // mwsConfirmed and sorts first.
    TMatchWarning* result = nullptr;
    for (TMatchWarning* w : *FPlayer->FMatchWarnings)
        if (w->FMatch == FMatch && w->FStatus != mwsNew)
            result = w;
    return result;
}

QString TMatchWarning::ShortDescription() const
{
    QString result;
    if (FMatch)
        result = (FMatch->FDraw ? FMatch->FDraw->DrawName() : QString()) + QLatin1Char(' ') + FMatch->FRoundName +
                 QStringLiteral(": ");
    // The text depends on two times, this warning's own and the one last told to the player: both
    // set means moved, only the own one scheduled, an own time of 0 with an earlier warning
    // cancelled, and neither not scheduled.
    const TMatchWarning* c = LastConfirmation();
    if (FPlayTime != 0 && c && c->FPlayTime != 0)
        result += QStringLiteral("Match %1 moved to %2")
                      .arg(DateTimeToDisplayText(c->FPlayTime), DateTimeToDisplayText(FPlayTime));
    else if (FPlayTime != 0)
        result += QStringLiteral("Match scheduled %1").arg(DateTimeToDisplayText(FPlayTime));
    else if (c)
        result += QStringLiteral("Match %1 cancelled").arg(DateTimeToDisplayText(c->FPlayTime));
    else
        result += QStringLiteral("Not scheduled");
    return result;
}

TMatchWarning* TMatchWarnings::ItemByGUID(const QString& guid) const
{
    // An empty GUID finds nothing, so it cannot pick out a warning that has no GUID yet.
    return guid.isEmpty() ? nullptr : FirstWithText(*this, guid, &TMatchWarning::FGUID);
}

// ---------------------------------------------------------------------------------------------------
// Lists of warnings

void TMatchWarningList::Sort()
{
    // Oldest first; LastOf and CheckMatchPlayerWarnings depend on this when they take the last hit
    // as the newest.
    ExchangeSort([](const TMatchWarning* a, const TMatchWarning* b) { return CompareDateTime(a->FTimeStamp, b->FTimeStamp); });
}

namespace {
// Sorts the caller's list by time stamp, even for a null match, and lets later hits replace
// earlier ones, so the newest one that fits is returned.
template <class Pred>
TMatchWarning* LastOf(TMatchWarningList& list, const TMatch* match, Pred pred)
{
    list.Sort();
    if (!match)
        return nullptr;
    TMatchWarning* result = nullptr;
    for (TMatchWarning* w : list)
        if (w->FMatch == match && pred(w))
            result = w;
    return result;
}
} // namespace

TMatchWarning* TMatchWarningList::LastConfirmation(const TMatch* match)
{
    return LastOf(*this, match, [](const TMatchWarning* w) { return w->FStatus == mwsConfirmed; });
}

TMatchWarning* TMatchWarningList::FindLastSent(const TMatch* match)
{
    // A confirmed warning also counts as sent, since confirmation goes beyond sending.
    return LastOf(*this, match,
                  [](const TMatchWarning* w) { return IsSentStatus(w->FStatus) || w->FStatus == mwsConfirmed; });
}

TMatchWarning* TMatchWarningList::FindMatchPlayTime(const TMatch* match)
{
    // Accepts every status. The match is read only inside the predicate, which LastOf does not
    // call for a null match.
    return LastOf(*this, match, [match](const TMatchWarning* w) { return w->FPlayTime == match->FPlayTime; });
}

void TMatchWarningList::SortWarningTime()
{
    // A warning's sort time depends on its player's list only, so it is fixed for the whole sort.
    QHash<const TMatchWarning*, TDateTime> sortTime;
    for (TMatchWarning* w : *this) {
        TDateTime t = w->FPlayTime;
        // The earlier of the two times counts: a match moved from 10:00 to 14:00 sorts at 10:00. A
        // cancelled match has time 0 and takes the time last told to the player.
        if (const TMatchWarning* c = w->LastConfirmation(); c && c->FPlayTime != 0)
            t = (t == 0) ? c->FPlayTime : std::min(t, c->FPlayTime);
        sortTime.insert(w, t);
    }
    ExchangeSort([&](const TMatchWarning* a, const TMatchWarning* b) {
        const int r = CompareDateTime(sortTime.value(a), sortTime.value(b));
        // Warnings at the same time are grouped by match ID; if one of them has no match they stay
        // equal.
        if (r != 0 || !a->FMatch || !b->FMatch)
            return r;
        return CompareValues(a->FMatch->FID, b->FMatch->FID);
    });
}

// ---------------------------------------------------------------------------------------------------
// The match's side

TMatchWarning* TMatch::CheckMatchPlayerWarnings(TPlayer* player)
{
    if (!player)
        return nullptr;
    TMatchWarningList& list = *player->FMatchWarnings;
    // Warnings that are still new but carry an old time have not gone out, so they are dropped,
    // not kept as history. This comes before the winner test, so a decided match is cleared of
    // them too.
    DeleteFromEnd(list, [this](const TMatchWarning* w) {
        return w->FMatch == this && w->FStatus == mwsNew && w->FPlayTime != FPlayTime;
    });
    if (FWinner != wnNone)
        return nullptr;
    list.Sort();
    TMatchWarning* confirmed = nullptr;
    TMatchWarning* unconfirmed = nullptr;
    for (TMatchWarning* w : list) {
        if (w->FMatch != this)
            continue;
        if (w->FStatus == mwsConfirmed)
            confirmed = w;
        else if (w->FPlayTime == FPlayTime)
            unconfirmed = w;
    }
    // A confirmation counts only for the present time. If the match moved after it, the code goes
    // on to look for, or create, a warning with the new time.
    if (confirmed && confirmed->FPlayTime == FPlayTime)
        return confirmed;
    if (unconfirmed)
        return unconfirmed;
    // A player who never confirmed a time need not hear that there is none. After a confirmation,
    // a play time of 0 does lead to a new warning, which then stands for the cancellation.
    if (!confirmed && FPlayTime == 0)
        return nullptr;
    TTournament* t = GetTournament();
    if (!t)
        return nullptr;
    TMatchWarning* w = t->MatchWarnings->Add();
    w->SetPlayer(player);
    w->SetMatch(this);
    w->FDrawName = DrawName();
    w->FPlayTime = FPlayTime;
    w->FTimeStamp = Now();
    w->FStatus = mwsNew;
    w->Save();
    return w;
}

void TMatch::CleanMatchWarnings(TPlayer* player)
{
    if (!player)
        return;
    TMatchWarningList& list = *player->FMatchWarnings;
    TMatchWarning* confirmed = nullptr;
    TMatchWarning* other = nullptr;
    TMatchWarning* sent = nullptr;
    // Keeps the last confirmed, the last unconfirmed and the last sent warning in the list's
    // present order; the last two may be the same one. This method does not sort the list itself.
    for (TMatchWarning* w : list) {
        if (w->FMatch != this)
            continue;
        if (w->FStatus == mwsConfirmed)
            confirmed = w;
        else
            other = w;
        if (IsSentStatus(w->FStatus))
            sent = w;
    }
    // An unconfirmed warning older than the confirmation is out of date, so it is deleted below
    // unless it is also the last one sent.
    if (confirmed && other && CompareDateTime(confirmed->FTimeStamp, other->FTimeStamp) > 0)
        other = nullptr;
    DeleteFromEnd(list, [&](const TMatchWarning* w) {
        return w->FMatch == this && w != confirmed && w != other && w != sent;
    });
}

void TMatch::CheckMatchWarnings()
{
    // Entries may be null, as for a match with fewer than four players, because both methods
    // called below return at once on null.
    TPlayer* players[] = {Player1(), Player2(), Player3(), Player4()};
    for (TPlayer* p : players)
        CheckMatchPlayerWarnings(p);
    for (TPlayer* p : players)
        CleanMatchWarnings(p);
}

void TMatch::SetPlayerWarned(TPlayer* player, bool warned)
{
    // Ignores anyone who does not play in this match, so that no warning is created for an
    // outsider.
    if (!player || (player != Player1() && player != Player2() && player != Player3() && player != Player4()))
        return;
    // Finds or creates the warning for the present play time; null means that there is nothing to
    // confirm, for instance once the match has a winner.
    TMatchWarning* w = CheckMatchPlayerWarnings(player);
    if (!w)
        return;
    // Taking a confirmation back makes the warning new again, but a sent one keeps its status, so
    // the record of the sending is not lost.
    if (warned)
        w->FStatus = mwsConfirmed;
    else if (w->FStatus != mwsNew && !IsSentStatus(w->FStatus))
        w->FStatus = mwsNew;
    w->Save();
    if (warned)
        CleanMatchWarnings(player);
}

bool TMatch::IsPlayerWarned(TPlayer* player) const
{
    if (!player)
        return false;
    const TMatchWarning* c = player->FMatchWarnings->LastConfirmation(this);
    // A confirmation for an earlier time does not count, so moving the match makes the player
    // unwarned without any warning being changed.
    return c && c->FPlayTime == FPlayTime;
}

// ---------------------------------------------------------------------------------------------------
// Running order and the time taken from the order of play

const TMatch* TMatch::LastMatchAtTime() const
{
    // Found in one pass rather than by sorting. Matches that compare equal share their match order, so
    // which of them is taken does not matter.
    const TMatch* last = this;
    if (TTournament* t = GetTournament())
        for (const TMatch* m : *t->Matches)
            if (m->FPlayTime == FPlayTime && TMatchList::CompareTimeMatchOrder(m, last) > 0)
                last = m;
    return last;
}

void TMatch::CalculateMatchOrder()
{
    // An unscheduled match keeps the order it has, since there is no time to share with others.
    if (FPlayTime == 0 || !GetTournament())
        return;
    // Goes behind the last match at the same time: if that one has order 4, this match gets 5.
    // When this match is itself the last, its own order rises by one.
    FMatchOrder = LastMatchAtTime()->FMatchOrder + 1;
}

void TMatch::SetPlayTimeFromOOP()
{
    // The old time, court and location are cleared and saved first, so a match without a scheduled
    // item ends up with none of them.
    SetPlayTime(0);
    SetCourt(nullptr);
    SetLocation(nullptr);
    Save();
    TDateTime playTime = 0;
    TCourt* court = nullptr;
    if (const TOrderOfPlayItem* item = FOrderOfPlayItems->LastScheduledItem()) {
        // Only the date is taken from the tournament day. The court comes from the item even when
        // the day is missing.
        if (item->FOrderOfPlay && item->FOrderOfPlay->FTournamentDay)
            playTime = DateOf(item->FOrderOfPlay->FTournamentDay->FDate);
        court = item->Court();
    }
    SetPlayTime(playTime);
    SetCourt(court);
    // Must follow SetPlayTime, because the order is worked out among the matches that share the
    // new time.
    CalculateMatchOrder();
    Save();
    // The reverse match gets the same date but no court or location. The test against this match
    // prevents the court that was just set from being cleared again.
    if (TMatch* reverse = GetReverseMatch(); reverse && reverse != this) {
        reverse->SetPlayTime(playTime);
        reverse->SetCourt(nullptr);
        reverse->SetLocation(nullptr);
        reverse->Save();
    }
}
