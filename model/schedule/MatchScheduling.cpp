// The questions the planners ask a match before they give it a day, a time or a court, and the walks
// over the rows tied to it through the draw tree, round-robin groups and links between draws. The
// walks run on every planning question: they only follow the rows in memory and are guarded by the
// caller's list alone.
#include "model/OrvaneTournament.h"

#include <algorithm>

#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

using model::Fire;

namespace {

// A first-match consolation row whose side 1 is itself fed: its losers only come in after byes.
bool IsByeGuardedConsolationRow(const TMatch* row)
{
    return row->IsConsolation() && row->FDraw && row->FDraw->FConsolation == ctFirstMatch && row->FSource1 &&
           row->FSource1->FSource1;
}

// aTime takes the time when it is earlier, or when no bound is set yet.
void TakeEarlierTime(TDateTime& aTime, TDateTime time)
{
    if (aTime == 0 || time < aTime)
        aTime = time;
}

bool IsKnockOutType(const TDraw* draw)
{
    // A null draw is not a knock-out, so CanReachLink lets a match without a draw reach any link.
    return draw && (draw->FDrawType == dtElimination || draw->FDrawType == dtQualifying);
}

}  // namespace

int TMatch::NotAvailablePercentage() const
{
    // With one side still unknown there is nobody to compare yet, and the match counts as fully
    // available.
    if (!Entry1() || !Entry2())
        return 0;
    const TTournament* t = GetTournament();
    if (!t)
        return 100;
    const TDateTime today = DateOf(Date());
    const TPlayer* players[] = {Player1(), Player2(), Player3(), Player4()};
    int slotCount = 0;
    int blocked = 0;
    for (const TTournamentDay* day : *t->TournamentDays) {
        // Days already over can no longer be planned and would distort the share.
        if (DateOf(day->FDate) < today)
            continue;
        TAvailability combined;
        // The bits of up to four players are gathered in one record, so a slot counts once however
        // many of them are blocked there. A player without availability for the day adds nothing.
        combined.FDate = day->FDate;
        for (const TPlayer* p : players)
            if (p && p->FAvailability)
                if (const TAvailability* a = p->FAvailability->ItemByDate(day->FDate))
                    AddAvailabilityBits(combined.AvailabilityBits, a->AvailabilityBits);
        // The conversion must follow the merging, because the loop below reads only the converted
        // bits.
        combined.SetConvertedBits(false);
        const TTournamentTimes& times = *day->FTournamentTimes;
        for (int j = 0; j < times.Count(); ++j) {
            if (!times[j]->HasTime())
                continue;
            ++slotCount;
            // The index check keeps the read within the first 96 bits; a later slot still counts
            // in the total but not as blocked.
            if (j < 96 && combined.ConvertedBits.Get(j))
                ++blocked;
        }
    }
    // With no slot left from today on, the match cannot be placed at all, hence 100 and no
    // division by zero.
    if (slotCount == 0)
        return 100;
    // 10 blocked slots of 40 give 25.
    return int(Round(blocked * 100.0 / slotCount));
}

int TMatch::CalculateSchedulePriority()
{
    // Only an empty side 1 lets side 2's seed count.
    const TEntry* seedSide = Entry1() ? Entry1() : Entry2();
    int priority = seedSide && FDraw && seedSide->HasStageSeed(FDraw->FStage, false) ? 4 : 0;
    priority += NotAvailablePercentage() / 4;
    int mostToFinal = 0;
    for (const TPlayer* p : {Player1(), Player2(), Player3(), Player4()})
        if (p)
            mostToFinal = std::max(mostToFinal, p->MaxMatchesToFinal());
    // A seeded match with 50 percent blocked and a player up to 3 matches from the final scores 4
    // + 12 + 12 = 28; the quarter of the percentage is cut to a whole number.
    priority += 4 * mostToFinal;
    SchedulePriority = priority;
    return priority;
}

void TMatch::Plan()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    if (t->TournamentDays->Count() == 0) {
        MessageDlg(QStringLiteral("This tournament does not have any days to schedule matches.\r\n"
                                  "Please check the tournament properties."),
                   TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // The planning itself is left to the handler of the event; the draw is invalidated afterwards
    // so that it reflects the result.
    Fire(t->FPlanEvent, this);
    if (FDraw)
        FDraw->Invalidate();
}

// Raises aTime to the latest play time among the matches that must come first, and never lowers
// it, so the caller sets the starting value. An unscheduled feeder is searched further back: with
// one feeder at 10:00 and another without a time whose own feeder plays at 11:30, the result is
// 11:30.
void TMatch::FindMatchFirstTime(TDateTime& aTime) const
{
    for (const TMatch* side : {FSource1, FSource2}) {
        if (!side)
            continue;
        // A feeder whose entry is known holds nothing up; a scheduled one counts only while it has
        // no winner.
        if (!side->FEntry) {
            if (side->FPlayTime == 0)
                side->FindMatchFirstTime(aTime);
            else if (side->FPlayTime > aTime && side->FWinner == wnNone)
                aTime = side->FPlayTime;
        }
        // A loser row waits for the match its feeders play against each other, which is the row
        // their winner goes to.
        if (IsLoser()) {
            const TMatch* losing = side->FWinnerTo;
            if (losing && losing->FPlayTime > aTime && losing->FWinner == wnNone)
                aTime = losing->FPlayTime;
        }
    }
    if (FSource1 || !FLink || !FLink->FSourceDraw)
        return;
    // Who comes out of a round robin is known only after its last match, so that one sets the
    // bound.
    if (FLink->FSourceDraw->IsRoundRobin()) {
        if (const TMatch* last = FLink->FSourceDraw->LastScheduledMatch(); last && last->FPlayTime > aTime)
            aTime = last->FPlayTime;
    } else if (const TMatch* source = FLink->SourceMatch()) {
        if (source->FPlayTime == 0)
            source->FindMatchFirstTime(aTime);
        else if (source->FPlayTime > aTime)
            aTime = source->FPlayTime;
    }
}

// Lowers aTime to the earliest play time among the matches that follow; 0 means no bound yet.
// StartRecursion is true only for the match being asked about, and the inner calls pass false.
void TMatch::FindMatchLastTime(TDateTime& aTime, bool StartRecursion) const
{
    const auto takeOrFollow = [&aTime](const TMatch* next) {
        // A scheduled row ends the walk on its branch; only a row without a time is followed
        // further.
        if (next->FPlayTime != 0)
            TakeEarlierTime(aTime, next->FPlayTime);
        else
            next->FindMatchLastTime(aTime, false);
    };
    if (FWinnerTo) {
        takeOrFollow(FWinnerTo);
    } else if (FDraw && FDraw->FLinks) {
        for (const TLink* link : *FDraw->FLinks) {
            if (!CanReachLink(link))
                continue;
            for (const TMatch* row : *link->FMatches) {
                // A row that already has an entry no longer waits for this draw.
                if (!link->IsLaterStage(row) || row->FEntry)
                    continue;
                row->FindMatchLastTime(aTime, false);
                // The newcomer may meet anyone in the group, so each open, scheduled match there
                // is a bound.
                if (row->FDraw && row->FDraw->IsRoundRobin()) {
                    TMatchList group;
                    row->GetPouleMatches(&group);
                    for (const TMatch* m : group)
                        if (m->IsMatch() && m->IsPlayable() && m->FWinner == wnNone && m->FPlayTime != 0)
                            TakeEarlierTime(aTime, m->FPlayTime);
                }
            }
        }
    }
    const TMatch* loserRow = FLoserTo;
    if (StartRecursion) {
        if (FLoserTo)
            takeOrFollow(FLoserTo);
        // The match's own loser row was handled just above, so the first call goes on with the row
        // that takes the losers of its side 1.
        loserRow = FSource1 ? FSource1->FLoserTo : nullptr;
    }
    if (!loserRow || (IsByeGuardedConsolationRow(loserRow) && FeederByeCount() == 0))
        return;
    if (loserRow->IsMatch() && loserRow->FPlayTime != 0)
        TakeEarlierTime(aTime, loserRow->FPlayTime);
    else
        loserRow->FindMatchLastTime(aTime, false);
}

// Adds the players who may still reach this match, without clearing the list, and returns true
// only when both sides could be followed to the end.
bool TMatch::FindMatchPlayers(TPlayerList* players) const
{
    // Adds what is known of one side; `traced` tells whether the side could be followed.
    const auto sidePlayers = [this, players](const TMatch* side, bool& recursed) {
        recursed = false;
        if (side->FEntry) {
            side->GetEntryPlayers(players);
            return true;
        }
        // A decided side without an entry counts as known although it adds nobody; a linked side
        // adds whoever may come through the link.
        if (side->FWinner != wnNone || side->FLink) {
            if (side->FLink)
                FindLinkPlayers(players, side->FLink);
            return true;
        }
        recursed = true;
        return side->FindMatchPlayers(players);
    };
    bool side1Known = false;
    bool recursed = false;
    if (FSource1)
        side1Known = sidePlayers(FSource1, recursed);
    // The players of side 1 have already been added here, even though the answer is false.
    if (!FSource2)
        return false;
    const bool side2 = sidePlayers(FSource2, recursed);
    // When side 2 was not followed deeper its answer was true anyway, so both forms mean that both
    // sides are known.
    return recursed ? side1Known && side2 : side1Known;
}

void TMatch::FindLinkPlayers(TPlayerList* players, const TLink* link) const
{
    if (!link || !link->FSourceDraw)
        return;
    if (link->FSourceDraw->IsRoundRobin()) {
        TMatchList lines;
        // Any entry of the round robin may still take the linked place, so all of them are added.
        link->FSourceDraw->GetRoundRobinEntryMatches(&lines);
        for (const TMatch* line : lines)
            line->GetEntryPlayers(players);
        return;
    }
    const TMatch* source = link->SourceMatch();
    if (!source)
        return;
    if (source->FEntry)
        source->GetEntryPlayers(players);
    else
        source->FindMatchPlayers(players);
}

bool TMatch::CanReachLink(const TLink* link) const
{
    // Outside knock-out draws the link is not tied to one path, so every match of the draw may
    // lead to it.
    if (!IsKnockOutType(FDraw))
        return true;
    const TMatch* source = link ? link->SourceMatch() : nullptr;
    if (!source)
        return false;
    if (source == this)
        return true;
    TMatchList following;
    // Without an entry the walk stops at decided rows, so a link behind a finished match counts as
    // out of reach. Loser rows are followed too.
    GetFollowingMatches(nullptr, &following, false);
    return following.Contains(const_cast<TMatch*>(source));
}

void TMatch::GetFollowingMatches(const TEntry* entry, TMatchList* matchList, bool includeFinished) const
{
    if (TMatch* next = FWinnerTo) {
        // The next row was won by someone else, so the path ends here; the return also skips the
        // loser row.
        if (next->FWinner != wnNone && next->FEntry != entry) {
            if (includeFinished && !matchList->Contains(next))
                matchList->Add(next);
            return;
        }
        if (!matchList->Contains(next)) {
            matchList->Add(next);
            next->GetFollowingMatches(entry, matchList, includeFinished);
        }
    }
    TMatch* loser = FLoserTo;
    // Rows already in the list are not walked again, which keeps branches that meet from being
    // repeated.
    if (!loser || matchList->Contains(loser))
        return;
    // A decided loser row is followed only when the given entry is the one standing in it.
    if (loser->FWinner != wnNone && !(entry && loser->FEntry == entry))
        return;
    if (IsByeGuardedConsolationRow(loser) && loser->FeederByeCount() == 0)
        return;
    matchList->Add(loser);
    loser->GetFollowingMatches(entry, matchList, includeFinished);
}

void TMatch::GetMatchesBefore(TMatchList* matchList) const
{
    for (TMatch* side : {FSource1, FSource2}) {
        if (!side)
            continue;
        // A loser side is not a match played earlier; the match lost is the one its own feeder's
        // winner goes to.
        TMatch* before = side->IsLoser() ? (side->FSource1 ? side->FSource1->FWinnerTo : nullptr) : side;
        if (!before || matchList->Contains(before))
            continue;
        // A row that is no real match is left out of the list but still walked through to what
        // lies before it.
        if (before->IsMatch())
            matchList->Add(before);
        before->GetMatchesBefore(matchList);
    }
    if (FEntry || !FLink)
        return;
    if (FLink->FSourceDraw && FLink->FSourceDraw->IsRoundRobin()) {
        // All matches of the round robin come before this one; the walk does not go back beyond
        // that draw.
        for (TMatch* m : *FLink->FSourceDraw->FMatches)
            if (m->IsMatch() && !matchList->Contains(m))
                matchList->Add(m);
        return;
    }
    TMatch* source = FLink->SourceMatch();
    if (!source || matchList->Contains(source))
        return;
    if (source->IsMatch())
        matchList->Add(source);
    source->GetMatchesBefore(matchList);
}

void TMatch::GetMatchesAfter(TMatchList* matchList) const
{
    for (TMatch* next : {FWinnerTo, FLoserTo}) {
        if (!next || matchList->Contains(next))
            continue;
        if (next->IsMatch())
            matchList->Add(next);
        next->GetMatchesAfter(matchList);
    }
    // Links are considered only where the path inside the draw ends.
    if (FWinnerTo || !FDraw || !FDraw->FLinks)
        return;
    // The linked rows themselves are not added; the walk goes on from those still without an
    // entry.
    for (const TLink* link : *FDraw->FLinks)
        if (link->SourceMatch() == this)
            for (const TMatch* row : *link->FMatches)
                if (!row->FEntry)
                    row->GetMatchesAfter(matchList);
    // This pass does not ask which match feeds the link: the open matches of any round-robin group
    // linked to the draw count as later ones.
    for (const TLink* link : *FDraw->FLinks) {
        for (const TMatch* row : *link->FMatches) {
            if (!row->FDraw || !row->FDraw->IsRoundRobin())
                continue;
            TMatchList group;
            row->GetPouleMatches(&group);
            for (TMatch* m : group)
                if (m->IsMatch() && m->IsPlayable() && m->FWinner == wnNone && !matchList->Contains(m))
                    matchList->Add(m);
        }
    }
}

void TMatch::GetOtherRoundRobinMatches(TMatchList* matchList, bool includeLinks) const
{
    if (!FDraw || !FDraw->IsRoundRobin())
        return;
    // Two matches of a round robin share a participant when they share a feeder row, on whichever
    // side it stands.
    const auto sharesFeeder = [this](const TMatch* m) {
        for (const TMatch* s : {m->FSource1, m->FSource2})
            if (s && (s == FSource1 || s == FSource2))
                return true;
        return false;
    };
    // Matches are appended without a look at what the list holds, and the list is not cleared
    // first.
    for (TMatch* m : *FDraw->FMatches)
        if (m != this && m->IsMatch() && sharesFeeder(m))
            matchList->Add(m);
    if (!includeLinks || !FDraw->FLinks)
        return;
    for (const TLink* link : *FDraw->FLinks) {
        for (const TMatch* row : *link->FMatches) {
            if (row->FEntry || !link->IsLaterStage(row))
                continue;
            // A linked round robin is searched in the same way, including its own links, so a
            // chain of stages is followed to its end.
            if (row->FDraw && row->FDraw->IsRoundRobin())
                row->GetOtherRoundRobinMatches(matchList, true);
            else
                row->GetMatchesAfter(matchList);
        }
    }
}

void TMatch::GetSwissByeMatches(TMatchList* matchList) const
{
    matchList->Clear();
    if (!FDraw || FDraw->FDrawType != dtSwissLadder)
        return;
    // A bye row is recognised by having this row as its only feeder, on side 1.
    for (TMatch* m : *FDraw->FMatches)
        if (m->FSource1 == this && !m->FSource2)
            matchList->Add(m);
}

namespace {

// The real matches of the match's event and stage whose round (by the test) and kind of row match its
// own; main and play-off rows count as one kind.
template <class SameRound>
void CollectSameRoundMatches(const TMatch* match, TMatchList* matchList, bool onlyThisDraw, SameRound sameRound)
{
    matchList->Clear();
    const TDraw* own = match->FDraw;
    if (!own || !own->FEvent)
        return;
    const bool consolation = match->MatchDrawType() == 2;
    for (const TDraw* draw : *own->FEvent->FDraws) {
        // By default the other draws of the event in the same stage take part as well.
        if ((onlyThisDraw && draw != own) || !draw->IsSameStage(own))
            continue;
        // The match itself is not left out, so it is in the list when it is a real match. Without
        // a draw or event the list stays empty.
        for (TMatch* m : *draw->FMatches)
            if (m->IsMatch() && sameRound(m) && (m->MatchDrawType() == 2) == consolation)
                matchList->Add(m);
    }
}

}  // namespace

void TMatch::MatchesInSameRound(TMatchList* matchList, bool onlyThisDraw) const
{
    CollectSameRoundMatches(this, matchList, onlyThisDraw, [this](const TMatch* m) { return m->FRoundNr == FRoundNr; });
}

void TMatch::MatchesInSameRoundName(TMatchList* matchList, bool onlyThisDraw) const
{
    // Rows with the same round name belong together here even when their round numbers differ.
    CollectSameRoundMatches(this, matchList, onlyThisDraw,
                            [this](const TMatch* m) { return m->FRoundName == FRoundName; });
}

// True when neither match lies on the other's path within one draw. Two first-round matches are
// exclusive; a first-round match and the final it can lead to are not.
bool TMatch::IsExclusiveWith(const TMatch* match) const
{
    if (!match || match == this || match->FDraw != FDraw || !FDraw || FDraw->IsRoundRobin())
        return false;
    TMatch* other = const_cast<TMatch*>(match);
    TMatchList related;
    GetMatchesBefore(&related);
    if (related.Contains(other))
        return false;
    // The list still holds the earlier matches, but the other one was not among them, so finding
    // it now means that it comes later.
    GetMatchesAfter(&related);
    return !related.Contains(other);
}

QString TMatch::DebugInfo() const
{
    const auto num = [](int value) { return QString::number(value); };
    // Related rows are shown by their planning number, with 0 for a missing one.
    const auto planningOf = [](const TMatch* row) { return QString::number(row ? row->FPlanning : 0); };
    const auto yesNo = [](bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); };
    static const char* const kinds[] = {"MAIN", "PLAYOFF", "CONSOLATION"};
    const int kind = MatchDrawType();
    QStringList lines;
    lines << "ID: " + num(FID) << "Planning: " + num(FPlanning) << "Winner: " + num(FWinner)
          << "Round: " + num(FRoundNr) << "RoundName: " + FRoundName << "MatchNr: " + num(FMatchNr)
          << "FixtureMatchNr: " + num(FFixtureMatchNr) << "MatchOrder: " + num(FMatchOrder)
          << "RoundsToFinal: " + num(MaxRoundsToFinal(false, false, true))
          << "MatchDrawType : " + QLatin1String(kinds[kind >= 0 && kind <= 2 ? kind : 0])
          << "Section: " + num(EliminationSection()) << "Source1: " + planningOf(FSource1)
          << "Source2: " + planningOf(FSource2) << "WinnerTo: " + planningOf(FWinnerTo)
          << "LoserTo: " + planningOf(FLoserTo) << "Playable : " + yesNo(IsPlayable())
          << "IsMatch : " + yesNo(IsMatch()) << "IsLoser : " + yesNo(IsLoser());
    const TMatch* reverse = GetReverseMatch();
    lines << (reverse ? "ReverseMatch : " + num(reverse->FPlanning) : QStringLiteral("ReverseMatch : -"));
    lines << (FReverseHomeAway ? QStringLiteral("ReverseHomeAway : YES") : QStringLiteral("ReverseHomeAway : NO"));
    if (FEntry)
        lines << "Matchmatches for entry : " + num(FEntry->MaxMatchesToFinal()) << "Entry : " + num(FEntry->FID);
    else
        lines << QStringLiteral("Entry : -");
    lines << (FLink ? "Link : " + num(FLink->FID) : QStringLiteral("Link : -"));
    lines << "Court : " + (FCourt ? FCourt->FName : QString());
    lines << "Location : " + (FLocation ? FLocation->FName : QString());
    lines << "OOP : " + num(FOrderOfPlayItems ? FOrderOfPlayItems->Count() : 0);
    lines << "CODE: " + QVFMatchID();
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

void TMatch::ShowDebugInfo() const
{
    ShowMessage(DebugInfo());
}
