#pragma once
// The money records of a tournament: payments, incomes and expenses, and prize money.
#include "model/core/ModelBase.h"

// A payment of a player or a club; named by a GUID fixed at creation.
class TPayment : public TModelItem {
public:
    explicit TPayment(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetPlayer(TPlayer* value);
    void SetClub(TClub* value);

    TPlayer* FPlayer{};  // the paying player, or none for a club payment
    Currency FAmount;  // amount paid
    TDateTime FPaymentDate{};  // date and time of the payment
    int FPaymentType{};  // payment method (the payment-method codes of : 1 "Cash", 2 "Online", 5 "Incasso C
    QString FCode;  // payment reference code (for example the reference of a direct-debit collection)
    int FOnlinePaymentID{};  // number of the payment at the online payment service
    QString FPayerID;  // the payer's bank account number
    QString FPayerName;  // the name of the account holder
    TClub* FClub{};  // the paying club, or none for a player payment
    QString FGUID;  // globally unique identifier of the payment, fixed at creation
};
class TPayments : public TModelCollection<TPayment> {
public:
    using TModelCollection::TModelCollection;
    // The first payment with the GUID in any letter case; none for an empty text.
    TPayment* ItemByGUID(const QString& guid) const;
};
class TPaymentList : public TLockedList<TPayment> {
public:
    TPayment* GetPayment(int index) const { return Get(index); }
    void SetPayment(int index, TPayment* item) { Put(index, item); }
    Currency Total() const;
    // By the paying player's name, last name first, ignoring case; equal names by player ID. A club payment
    // has no player: it sorts as the empty name, ahead of players' payments of an equal name, and club
    // payments among themselves by their own ID.
    void SortPlayerName();
};

// An income (IncomeType 0) or expense (IncomeType 1) line.
class TIncome : public TModelItem {
public:
    explicit TIncome(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();

    Currency FAmount;  // amount
    int FIncomeType{};  // 0 for an income (item of `Incomes`), 1 for an expenditure (item of `Expenses`)
    QString FName;  // description shown in the income and expenditure lists
    int FSortOrder{};  // position in its list as the user arranged it
};
class TIncomes : public TModelCollection<TIncome> {
public:
    using TModelCollection::TModelCollection;
    // The amounts as stored: expenses are not negated.
    Currency Total() const;
};

// Prize money of an event per position range.
class TEventPrizeMoney : public TModelItem {
public:
    explicit TEventPrizeMoney(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetEvent(TEvent* value);
    // "" without a position, "3" for a single position, "5/8" for a range.
    QString PositionAsString() const;

    Currency FAmount;  // prize money for each position of the range
    int FPosition2{};  // last position of the range; 0 when the row is for the single position `FPosition1`
    int FPosition1{};  // first (best) position of the range; 0 means no position
    TEvent* FEvent{};  // the event
};
// Prize money a player won in an event.
class TPlayerPrizeMoney : public TModelItem {
public:
    explicit TPlayerPrizeMoney(TModelCollectionBase* collection = nullptr);

    void Save();
    void Delete();
    void SetEvent(TEvent* value);
    void SetPlayer(TPlayer* value);
    QString PositionAsString() const;

    Currency FAmount;  // prize money won
    int FPosition2{};  // last position of the range won for; 0 for a single position
    int FPosition1{};  // first position of the range
    TEvent* FEvent{};  // the event
    TPlayer* FPlayer{};  // the player
};
class TEventPrizeMoneys : public TModelCollection<TEventPrizeMoney> {
public:
    using TModelCollection::TModelCollection;
};
class TPlayerPrizeMoneys : public TModelCollection<TPlayerPrizeMoney> {
public:
    using TModelCollection::TModelCollection;
};
class TEventPrizeMoneyList : public TTypedList<TEventPrizeMoney> {
public:
    TEventPrizeMoney* GetPrizeMoney(int index) const { return Get(index); }
    void SetPrizeMoney(int index, TEventPrizeMoney* item) { Put(index, item); }
    // The first row for the range; a row for a single position is the range from it to itself.
    TEventPrizeMoney* FindPosition(int position1, int position2) const;
    // By first position, then last position.
    void Sort();
};
class TPlayerPrizeMoneyList : public TTypedList<TPlayerPrizeMoney> {
public:
    TPlayerPrizeMoney* GetPrizeMoney(int index) const { return Get(index); }
    void SetPrizeMoney(int index, TPlayerPrizeMoney* item) { Put(index, item); }
    TPlayerPrizeMoney* FindEvent(const TEvent* event) const;
    // Sums by the kind of the row's event; a row without an event counts in the total only.
    Currency SinglesPrizeMoney() const;
    Currency DoublesPrizeMoney() const;  // doubles events other than mixed
    Currency MixedPrizeMoney() const;
    Currency Total() const;
};
