/*
 * Keeps clubs, districts and countries linked to the rest of the tournament and works out a club's
 * fees, coach cards and home and away counts. Links to players, teams and districts are changed
 * through setters, so that the lists on the other side stay in step, and deleting a record first
 * undoes its links, then fires the delete event, then leaves the collection. Clubs save through
 * the open transaction when it queues, while districts fire their event at once. The fee and count
 * methods walk from the club's players or teams to their entries or matches and rely on the
 * tournament for its settings. The text look-ups all go through one shared helper that is told
 * which field to compare.
 */
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

using namespace model;

// The lists are created here and never replaced in this file, so the methods below use them
// without a null test. The ID stays -1 until one is assigned.
TClub::TClub(TModelCollectionBase* collection)
    : FPlayers(std::make_unique<TPlayerList>()),
      FTeams(std::make_unique<TPlayerList>()),
      FDayHomeAwayCounters(std::make_unique<TDayHomeAwayCounters>()),
      FPayments(std::make_unique<TPaymentList>())
{
    (void)collection;
    FID = -1;
}

// Defined here, where the types held by the unique_ptr members are complete, as destroying them
// requires.
TClub::~TClub() = default;

void TClub::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    // The queue holds the bare pointer, so a club deleted before the queue is written has to be
    // taken out again, which Delete does.
    if (tr->Queues())
        tr->ClubListSave->Add(this);  // each save is written
    else
        Fire(t->FOnSaveClub, this);
}

void TClub::Delete()
{
    TTournament* t = GetTournament();
    SetDistrict(nullptr);
    // Payments belong to the club and are deleted with it, while players and teams are only
    // detached and live on.
    DeleteAll(*FPayments);
    // Callers delete only clubs without players; a member left behind must not keep the club.
    DetachAll(*FPlayers, [&](TPlayer* p) {
        p->SetClub(nullptr);
    });
    DetachAll(*FTeams, [&](TPlayer* p) {
        p->SetClub(nullptr);
    });
    if (t) {
        // An official points to the club directly and the club keeps no list of its officials, so
        // all of them are searched to clear the pointer.
        for (TOfficial* o : *t->Officials)
            if (o->FClub == this)
                o->FClub = nullptr;
        // Removes every occurrence, because a club saved twice in one transaction is queued twice.
        RemoveAll<TClub>(*t->Transaction()->ClubListSave, this);
        Fire(t->FOnDeleteClub, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

bool TClub::CanDelete() const
{
    return FPlayers->IsEmpty() && FTeams->IsEmpty();
}

QString TClub::DisplayName() const
{
    return FAbbreviation.isEmpty() ? FName : FAbbreviation;
}

void TClub::SetDistrict(TDistrict* value)
{
    // One call changes both ends of the link, the club's district and the FClubs lists, so
    // assigning FDistrict directly would leave the lists out of step. Null takes the club out of
    // its district.
    SetRef(this, FDistrict, value, &TDistrict::FClubs);
}

int TClub::NumCourts(int index) const
{
    // Index 1 is stored at element 0 and index 7 at element 6; 0 and 8 throw.
    if (index < 1 || index > 7)
        throw ERangeError(QStringLiteral("Range check error"));
    return FNumCourts[size_t(index - 1)];
}

void TClub::SetNumCourts(int index, int value)
{
    if (index < 1 || index > 7)
        throw ERangeError(QStringLiteral("Range check error"));
    FNumCourts[size_t(index - 1)] = value;
}

Currency TClub::TotalFee() const
{
    // Only FPlayers is walked, so entries held by the club's teams add nothing here. Without a
    // tournament there are no fee rules and a default Currency comes back.
    TEntryList entries;
    for (const TPlayer* p : *FPlayers)
        for (TEntry* e : *p->FEntries)
            entries.Add(e);
    const TTournament* t = GetTournament();
    return t ? t->CalculateEntryFee(entries) : Currency();
}

Currency TClub::AmountDue() const
{
    return TotalFee() - FPayments->Total();
}

int TClub::JudoPlayers(const TTournamentDay* day) const
{
    int result = 0;
    for (const TPlayer* p : *FPlayers)
        for (const TEntry* e : *p->FEntries) {
            // An entry without an event, or whose event has no block or no schedule, lies on no
            // day and is not counted.
            const TEventScheduleBlock* block = e->FEvent ? e->FEvent->FBlock : nullptr;
            if (block && block->FEventSchedule && block->FEventSchedule->FTournamentDay == day)
                ++result;
        }
    return result;
}

int TClub::CoachCards(const TTournamentDay* day) const
{
    const TTournament* t = GetTournament();
    if (!t)
        return 0;
    const int players = JudoPlayers(day);
    // A club that has judo players on the day needs its coaches even when no group size is set.
    if (t->FPlayersPerCoach <= 0)
        return players > 0 ? t->FMaxCoaches : 0;
    // Rounds up: with 5 players per coach, 10 players need (10 + 4) / 5 = 2 cards, 11 need 3, and
    // none need 0. A maximum of 2 would cut the 3 to 2.
    return std::min((players + t->FPlayersPerCoach - 1) / t->FPlayersPerCoach, t->FMaxCoaches);
}

void TClub::CountHomeAway()
{
    const TTournament* t = GetTournament();
    if (!t)
        return;
    TMatchList matches;
    for (const TPlayer* team : *FTeams) {
        team->MatchesToPlay(&matches, true, false);
        for (const TMatch* m : matches) {
            const TTournamentDay* day = t->TournamentDays->ItemByDate(m->FPlayTime);
            if (!day)
                continue;
            // Days for which the caller made no counter are skipped, so the prepared counters
            // decide which days are counted.
            const auto counter = std::find_if(FDayHomeAwayCounters->Items.begin(), FDayHomeAwayCounters->Items.end(),
                                              [day](const auto& c) { return c->TournamentDay == day; });
            if (counter == FDayHomeAwayCounters->Items.end())
                continue;
            // Players 1 and 2 form side 1, players 3 and 4 side 2.
            const bool side1 = m->Player1() == team || m->Player2() == team;
            // A match the team may still reach but does not stand in yet counts for neither side.
            if (!side1 && m->Player3() != team && m->Player4() != team)
                continue;
            // Side 1 is at home unless the match is reversed: side 1 reversed is away, and side 2
            // reversed is at home.
            const bool home = side1 != m->FReverseHomeAway;
            TDayHomeAwayCounter& dayCounter = **counter;
            ++(home ? dayCounter.Home : dayCounter.Away);
            for (const auto& timeCounter : dayCounter.TimeHomeAwayCounters.Items)
                if (CompareDateTime(timeCounter->Time, m->FPlayTime) == 0)
                    ++(home ? timeCounter->Home : timeCounter->Away);
        }
    }
}

TClub* TClubs::ItemByForeignID(const QString& foreignID) const
{
    return ItemWithText(*this, foreignID, &TClub::FForeignID);
}

TClub* TClubs::FindForeignID(const QString& foreignID) const
{
    return ItemByForeignID(foreignID);
}

TClub* TClubs::FindName(const QString& name) const
{
    return ItemWithText(*this, name, &TClub::FName);
}

TClub* TClubs::FindClubID(const QString& clubID) const
{
    return ItemWithText(*this, clubID, &TClub::FClubID);
}

TClub* TClubs::FindAbbreviation(const QString& abbreviation) const
{
    return ItemWithText(*this, abbreviation, &TClub::FAbbreviation);
}

void TClubList::Sort()
{
    ExchangeSort([](const TClub* a, const TClub* b) {
        const int order = CompareText(a->FName, b->FName);
        // The ID gives clubs with the same name a fixed order; a club still at -1 comes before one
        // with a positive ID.
        return order != 0 ? order : CompareValues(a->FID, b->FID);
    });
}

TDistrict::TDistrict(TModelCollectionBase* collection) : FClubs(std::make_unique<TClubList>())
{
    (void)collection;
    FID = -1;
}

TDistrict::~TDistrict() = default;

void TDistrict::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveDistrict, this);
}

void TDistrict::Delete()
{
    // Callers delete only districts without clubs; a club left behind must not keep the district.
    DetachAll(*FClubs, [&](TClub* c) {
        c->SetDistrict(nullptr);
    });
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteDistrict, this);
    if (Collection())
        Collection()->Remove(this);
}

bool TDistrict::CanDelete() const
{
    return FClubs->IsEmpty();
}

QString TDistrict::DisplayName() const
{
    return FAbbreviation.isEmpty() ? FName : FAbbreviation;
}

TDistrict* TDistricts::FindDistrictCode(const QString& code) const
{
    return ItemWithText(*this, code, &TDistrict::FCode);
}

TDistrict* TDistricts::FindName(const QString& name) const
{
    return ItemWithText(*this, name, &TDistrict::FName);
}

TCountry::TCountry(TModelCollectionBase* collection)
{
    (void)collection;
    FID = -1;
}

TCountry* TCountries::FindCode(const QString& code) const
{
    return ItemWithText(*this, code, &TCountry::FCode);
}

TCountry* TCountries::FindOrvaneCode(const QString& code) const
{
    return ItemWithText(*this, code, &TCountry::FOrvaneCode);
}

TCountry* TCountries::FindISOCode(const QString& code) const
{
    return ItemWithText(*this, code, &TCountry::FISOCode);
}

TCountry* TCountries::FindName(const QString& name) const
{
    return ItemWithText(*this, name, &TCountry::FName);
}

void TCountryList::Sort()
{
    // CompareText ignores case, so names that differ only in case count as equal.
    ExchangeSort([](const TCountry* a, const TCountry* b) { return CompareText(a->FName, b->FName); });
}
