/*
 * Saves, deletes and links the money records of a tournament: payments, income and prize money.
 * Save hands the record to the tournament's handler, except that a payment saved during a
 * transaction is queued instead. Delete clears any references to player, club or event, fires the
 * delete handler, and takes the record out of its collection last, after which nothing touches it.
 * A record without a tournament skips queue and handlers but still leaves its collection.
 */
#include "model/OrvaneTournament.h"

#include "platform/rtl/SysUtils.h"

using namespace model;

TPayment::TPayment(TModelCollectionBase* collection)
{
    (void)collection;
    FGUID = NewGuidString();
}

void TPayment::Save()
{
    TTournament* t = GetTournament();
    if (!t)
        return;
    TOrvaneTransaction* tr = t->Transaction();
    if (tr->InTransaction())
        tr->PaymentListSave->Add(this);  // each save is written
    else
        Fire(t->FOnSavePayment, this);
}

void TPayment::Delete()
{
    TTournament* t = GetTournament();
    SetPlayer(nullptr);
    SetClub(nullptr);
    if (t) {
        // A payment saved several times is queued several times, so every occurrence has to go
        // before the record does. The delete handler fires at once, even during a transaction.
        RemoveAll<TPayment>(*t->Transaction()->PaymentListSave, this);
        Fire(t->FOnDeletePayment, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TPayment::SetPlayer(TPlayer* value)
{
    // SetRef gets both ends of the link, the pointer here and the player's payment list. Assigning
    // FPlayer directly would bypass that list.
    SetRef(this, FPlayer, value, &TPlayer::FPayments);
}

void TPayment::SetClub(TClub* value)
{
    SetRef(this, FClub, value, &TClub::FPayments);
}

TIncome::TIncome(TModelCollectionBase* collection)
{
    (void)collection;
}

void TIncome::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveIncome, this);
}

void TIncome::Delete()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteIncome, this);
    if (Collection())
        Collection()->Remove(this);
}

TEventPrizeMoney::TEventPrizeMoney(TModelCollectionBase* collection)
{
    (void)collection;
}

void TEventPrizeMoney::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSaveEventPrizeMoney, this);
}

void TEventPrizeMoney::Delete()
{
    // The link is cleared first, so the delete handler receives the record already detached from
    // its event.
    SetEvent(nullptr);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeleteEventPrizeMoney, this);
    if (Collection())
        Collection()->Remove(this);
}

void TEventPrizeMoney::SetEvent(TEvent* value)
{
    SetRef(this, FEvent, value, &TEvent::FEventPrizeMoneys);
}

TPlayerPrizeMoney::TPlayerPrizeMoney(TModelCollectionBase* collection)
{
    (void)collection;
}

void TPlayerPrizeMoney::Save()
{
    if (TTournament* t = GetTournament())
        Fire(t->FOnSavePlayerPrizeMoney, this);
}

void TPlayerPrizeMoney::Delete()
{
    SetEvent(nullptr);
    SetPlayer(nullptr);
    if (TTournament* t = GetTournament())
        Fire(t->FOnDeletePlayerPrizeMoney, this);
    if (Collection())
        Collection()->Remove(this);
}

void TPlayerPrizeMoney::SetEvent(TEvent* value)
{
    SetRef(this, FEvent, value, &TEvent::FPlayerPrizeMoneys);
}

void TPlayerPrizeMoney::SetPlayer(TPlayer* value)
{
    SetRef(this, FPlayer, value, &TPlayer::FPlayerPrizeMoneys);
}
