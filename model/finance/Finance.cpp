/*
 * Stores, removes, links and totals the money records of a tournament. Saving and deleting reach
 * storage through the tournament's event handlers, so without a tournament a save does nothing.
 * Payments differ from the other records: while the transaction queues, their saves wait in its
 * PaymentListSave instead of firing at once. Deleting drops the links to player, club or event
 * first and leaves the collection last.
 */
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"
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
    // The transaction decides the route: queued for later, or handed to the save handler right
    // now.
    TOrvaneTransaction* tr = t->Transaction();
    if (tr->Queues())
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
        // The same payment may be queued several times, so every entry goes; otherwise a pending
        // save would still refer to the deleted payment.
        RemoveAll<TPayment>(*t->Transaction()->PaymentListSave, this);
        Fire(t->FOnDeletePayment, this);
    }
    if (Collection())
        Collection()->Remove(this);
}

void TPayment::SetPlayer(TPlayer* value)
{
    // The player's FPayments goes along so that field and list change together; assigning FPlayer
    // directly would bypass the list.
    SetRef(this, FPlayer, value, &TPlayer::FPayments);
}

void TPayment::SetClub(TClub* value)
{
    SetRef(this, FClub, value, &TClub::FPayments);
}

TPayment* TPayments::ItemByGUID(const QString& guid) const
{
    // The check keeps an empty text from matching a payment whose FGUID is blank.
    return guid.isEmpty() ? nullptr : FirstWithText(*this, guid, &TPayment::FGUID);
}

Currency TPaymentList::Total() const
{
    Currency result;
    for (const TPayment* p : *this)
        result += p->FAmount;
    return result;
}

void TPaymentList::SortPlayerName()
{
    ExchangeSort([](const TPayment* a, const TPayment* b) {
        const TPlayer* pa = a->FPlayer;
        const TPlayer* pb = b->FPlayer;
        int order = AnsiCompareText(pa ? pa->LFName() : QString(), pb ? pb->LFName() : QString());
        // On equal names false sorts before true, which puts a club payment ahead of a player's.
        if (order == 0)
            order = CompareValues(pa != nullptr, pb != nullptr);
        // Here both have a player or neither has, so player IDs are never compared with payment
        // IDs. Two payments of one player stay equal.
        if (order == 0)
            order = CompareValues(pa ? pa->FID : a->FID, pb ? pb->FID : b->FID);
        return order;
    });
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

Currency TIncomes::Total() const
{
    Currency result;
    // FIncomeType is not looked at: amounts of 10 and 5 give 15 whatever their types.
    for (const TIncome* i : *this)
        result += i->FAmount;
    return result;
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
