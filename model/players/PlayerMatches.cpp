// A player's matches across all its entries: what is still to play and in which order, clashes, the
// first match to tell the player about, rest and availability, and the judo age and weight class.
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "model/core/ModelRoutines.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <algorithm>

bool TPlayer::HasMatches() const
{
    return EventsPlayed() > 0;
}

int TPlayer::EventsPlayed() const
{
    return int(
        std::count_if(FEntries->begin(), FEntries->end(), [](const TEntry* e) { return e->FMatches->Count() > 0; }));
}

int TPlayer::ActiveEvents() const
{
    return int(std::count_if(FEntries->begin(), FEntries->end(), [](const TEntry* e) { return e->Active(); }));
}

TCourt* TPlayer::IsOnCourt() const
{
    for (const TEntry* e : *FEntries)
        if (TCourt* court = e->IsOnCourt())
            return court;
    return nullptr;
}

int TPlayer::MatchesOnDate(TDateTime date, const TMatch* match) const
{
    int total = 0;
    for (const TEntry* e : *FEntries)
        total += e->MatchesOnDate(date, match);
    return total;
}

int TPlayer::MatchesOnDatePerEvent(TDateTime date, const TMatch* match) const
{
    int most = 0;
    for (const TEntry* e : *FEntries)
        most = std::max(most, e->MatchesOnDate(date, match));
    return most;
}

void TPlayer::ScheduledMatches(TMatchList* list) const
{
    list->Clear();
    for (TEntry* e : *FEntries) {
        e->GetScheduledMatches();
        for (TMatch* m : *e->FScheduledMatches)
            list->Add(m);
    }
    list->Sort();
}

void TPlayer::MatchesToPlay(TMatchList* list, bool includeFinished, bool includeNotScheduled) const
{
    list->Clear();
    for (const TEntry* e : *FEntries)
        e->GetMatchesToPlay(list, includeFinished, includeNotScheduled);
    list->Sort();
}

int TPlayer::MaxMatchesToFinal() const
{
    int total = 0;
    for (const TEntry* e : *FEntries)
        total += e->MaxMatchesToFinal();
    return total;
}

bool TPlayer::CheckConflicts(bool showMessage)
{
    Conflicts.clear();
    TMatchList matches;
    MatchesToPlay(&matches, false, false);
    bool found = false;
    for (int i = 0; i < matches.Count(); ++i)
        for (int j = i + 1; j < matches.Count(); ++j) {
            const TMatch* a = matches[i];
            const TMatch* b = matches[j];
            if (!a->Conflicts(b))
                continue;
            found = true;
            if (!Conflicts.isEmpty())
                Conflicts += QStringLiteral("\r\n");
            // One multi-argument pass, so a name holding "%1" is not substituted again.
            Conflicts += QStringLiteral("%1 has a conflicting match on %2 [%3 and %4]")
                             .arg(FLName(), DateTimeToDisplayText(a->FPlayTime), a->DrawName(), b->DrawName());
        }
    if (found && showMessage)
        MessageDlg(Conflicts, TMsgDlgType::mtWarning, mbOK);
    return found;
}

namespace {

// The warned bits of the match's presence flags for the player through the entry: 16 and 32 for the
// first and second player of side 1, 64 and 128 for side 2.
int PlayerWarnedBits(const TMatch* match, const TEntry* entry, const TPlayer* player)
{
    int bits = 0;
    const auto side = [&](const TMatch* source, int firstBit, int secondBit) {
        if (!source || source->FEntry != entry)
            return;
        if (entry->FPlayer1 == player)
            bits |= firstBit;
        if (entry->FPlayer2 == player)
            bits |= secondBit;
    };
    side(match->FSource1, 16, 32);
    side(match->FSource2, 64, 128);
    return bits;
}

// The status of a first-match record of an entry that stands on no draw row yet.
TFirstMatchStatus NoDrawRowStatus(const TEntry* entry)
{
    const int status = entry->FEvent ? int(entry->FEvent->FEventStatus) : int(esNoRoster);
    if ((status != esNoDraws && status != esNoPlayersInDraw) || entry->IsOnExcludeList())
        return fmNotInDraw;
    return fmNoDrawMade;
}

} // namespace

void TPlayer::MakeFirstMatches(bool setWarnedStatus)
{
    for (TEntry* e : *FEntries) {
        const bool hasRows = e->FMatches->Count() > 0;
        if (hasRows && !e->Active())
            continue;
        auto record = std::make_unique<TFirstMatch>();
        record->FPlayer = this;
        record->FEntry = e;
        if (hasRows) {
            e->GetScheduledMatches_FirstMatch();
            if (e->FScheduledMatches->Count() > 0) {
                e->FScheduledMatches->Sort();
                record->FMatch = e->FScheduledMatches->First();
                record->FStatus = fmScheduled;
            } else {
                record->FStatus = fmNotScheduled;
            }
        } else {
            record->FStatus = NoDrawRowStatus(e);
        }
        if (setWarnedStatus && record->FMatch) {
            TMatch* m = record->FMatch;
            // The bits are set, not added: a player told twice keeps the same status, and the match
            // is saved only when a bit is new.
            const int status = m->FStatus | PlayerWarnedBits(m, e, this);
            if (status != m->FStatus) {
                m->FStatus = status;
                m->Save();
            }
            m->SetPlayerWarned(this, true);
        }
        FirstMatches.push_back(std::move(record));
    }
}

int TPlayer::BreakTime() const
{
    const TTournament* t = GetTournament();
    const int breakMinutes = t ? t->FPlayerBreakTime : 0;
    const TDateTime endOfRest = FLastTimeOnCourt + breakMinutes / 1440.0;
    const TDateTime now = Now();
    if (now >= endOfRest)
        return 0;
    // Whole minutes from whole milliseconds, so a rest of exactly 30 minutes does not read 29.
    const int64_t msecs = Round((endOfRest - now) * MSecsPerDay);
    return int(msecs / 60000);
}

int TPlayer::NotAvailablePercentage(bool fromToday) const
{
    const TDateTime today = Date();
    return UnavailableSlotPercentage(GetTournament(), {this}, [&](int, const TTournamentDay* day) {
        return !fromToday || DateOf(day->FDate) >= today;
    });
}

double TPlayer::CurrentWeight() const
{
    if (FWeight2 != 0)
        return FWeight2;
    if (FWeight != 0)
        return FWeight;
    return FEntryWeight;
}

TLeague* TPlayer::CalculateJudoLeague() const
{
    const TTournament* t = GetTournament();
    if (!t)
        return nullptr;
    TLeagueList kept;
    for (TLeague* league : *t->Leagues) {
        const int gender = AdultGender(league->FGender);
        if ((FGender == gdMen && gender == gdWomen) || (FGender == gdWomen && gender == gdMen))
            continue;
        if (league->FEvents->Count() == 0)
            continue;
        const TEvent* first = league->FEvents->First();
        if (FDateOfBirth <= first->MinDOB() && FDateOfBirth >= first->MaxDOB())
            kept.Add(league);
    }
    if (kept.Count() == 0)
        return nullptr;
    kept.SortAge();
    return kept.First();
}

TEvent* TPlayer::CalculateJudoEvent(const TLeague* league) const
{
    if (!league)
        return nullptr;
    const double weight = CurrentWeight();
    const auto openClass = [](const TEvent* event) { return event->FMaxWeight <= event->FMinWeight; };
    TEvent* taken = nullptr;
    for (TEvent* event : *league->FEvents) {
        if (weight < event->FMinWeight || (!openClass(event) && weight > event->FMaxWeight))
            continue;
        // A class whose maximum holds the weight comes before an open class, whichever was made first: a
        // judoka at the open class's minimum belongs to the class below it, which the open class refuses him.
        if (!taken || (!openClass(event) && (openClass(taken) || event->FMaxWeight < taken->FMaxWeight)))
            taken = event;
    }
    return taken;
}

TEvent* TPlayer::CalculateJudoEvent() const
{
    if (FGender == 0 || FDateOfBirth == 0 || CurrentWeight() == 0)
        return nullptr;
    return CalculateJudoEvent(CalculateJudoLeague());
}

bool TEntry::CheckConflicts(bool showMessage) const
{
    const bool first = FPlayer1 && FPlayer1->CheckConflicts(showMessage);
    const bool second = FPlayer2 && FPlayer2->CheckConflicts(showMessage);
    return first || second;
}
