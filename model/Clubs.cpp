/*
 * Keeps clubs, districts and countries linked to the rest of the tournament model and reports
 * their saves and deletions through the tournament's events. Links are changed through setters, so
 * that both the reference and the list on the other side stay in step. Deleting first undoes the
 * links, then fires the event, and takes the object out of its collection last.
 */
#include "model/OrvaneTournament.h"

#include "platform/rtl/SysUtils.h"

using namespace model;

TClub::TClub(TModelCollectionBase* collection)
    : FPlayers(std::make_unique<TPlayerList>()),
      FTeams(std::make_unique<TPlayerList>()),
      FDayHomeAwayCounters(std::make_unique<TDayHomeAwayCounters>()),
      FPayments(std::make_unique<TPaymentList>())
{
    (void)collection;
    FID = -1;
}

TClub::~TClub() = default;

void TClub::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    // Inside a transaction the club is queued and no event fires here. Two saves queue it twice,
    // which is why Delete removes all its occurrences.
    if (tr->InTransaction())
        tr->ClubListSave->Add(this);  // each save is written
    else
        Fire(t->FOnSaveClub, this);
}

void TClub::Delete()
{
    TTournament* t = GetTournament();
    SetDistrict(nullptr);
    DeleteAll(*FPayments);
    // Callers delete only clubs without players; a member left behind must not keep the club.
    DetachAll(*FPlayers, [&](TPlayer* p) {
        p->SetClub(nullptr);
    });
    DetachAll(*FTeams, [&](TPlayer* p) {
        p->SetClub(nullptr);
    });
    if (t) {
        // Officials refer to the club by a plain pointer with no list on the club's side, so all
        // of them are searched.
        for (TOfficial* o : *t->Officials)
            if (o->FClub == this)
                o->FClub = nullptr;
        RemoveAll<TClub>(*t->Transaction()->ClubListSave, this);
        Fire(t->FOnDeleteClub, this);
    }
    // Must stay the last step, as the code above still uses the club.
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
    SetRef(this, FDistrict, value, &TDistrict::FClubs);
}

int TClub::NumCourts(int index) const
{
    if (index < 1 || index > 7)
        throw ERangeError(QStringLiteral("Range check error"));
    // Callers count from 1 to 7 while the array counts from 0, so index 7 reads element 6.
    return FNumCourts[size_t(index - 1)];
}

void TClub::SetNumCourts(int index, int value)
{
    if (index < 1 || index > 7)
        throw ERangeError(QStringLiteral("Range check error"));
    FNumCourts[size_t(index - 1)] = value;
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

TCountry::TCountry(TModelCollectionBase* collection)
{
    (void)collection;
    FID = -1;
}
