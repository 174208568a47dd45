/*
 * Turns position ranges into text, finds and sorts prize rows, and sums a player's prize money by
 * kind of event. Both row types share one text helper, and the three sums by kind share one
 * filter. A last position of 0 means a single position throughout.
 */
#include "model/OrvaneTournament.h"

#include "foundation/Helpers.h"

namespace {

QString PrizePositionText(int position1, int position2)
{
    if (position1 == 0)
        return {};
    // Positions (3, 0) and (3, 3) both give "3"; (5, 8) gives "5/8".
    if (position2 == 0 || position2 == position1)
        return QString::number(position1);
    return QString::number(position1) + QLatin1Char('/') + QString::number(position2);
}

// The sum of the amounts of the rows whose event passes the test; rows without an event never do.
template <class Test>
Currency PrizeMoneySumWhere(const TPlayerPrizeMoneyList& rows, Test test)
{
    Currency sum;
    for (const TPlayerPrizeMoney* row : rows)
        if (row->FEvent && test(*row->FEvent))
            sum += row->FAmount;
    return sum;
}

}  // namespace

QString TEventPrizeMoney::PositionAsString() const
{
    return PrizePositionText(FPosition1, FPosition2);
}

QString TPlayerPrizeMoney::PositionAsString() const
{
    return PrizePositionText(FPosition1, FPosition2);
}

TEventPrizeMoney* TEventPrizeMoneyList::FindPosition(int position1, int position2) const
{
    // A row stored as (3, 0) is found by asking for (3, 3), not for (3, 0), because its last
    // position counts as 3.
    for (TEventPrizeMoney* row : *this)
        if (row->FPosition1 == position1 && (row->FPosition2 != 0 ? row->FPosition2 : row->FPosition1) == position2)
            return row;
    return nullptr;
}

void TEventPrizeMoneyList::Sort()
{
    ExchangeSort([](const TEventPrizeMoney* a, const TEventPrizeMoney* b) {
        const int order = CompareValues(a->FPosition1, b->FPosition1);
        // Compares the stored value, so a single position kept as 0 comes before ranges with the
        // same start: (5, 0), then (5, 8).
        return order != 0 ? order : CompareValues(a->FPosition2, b->FPosition2);
    });
}

TPlayerPrizeMoney* TPlayerPrizeMoneyList::FindEvent(const TEvent* event) const
{
    // A null event finds the first row without an event.
    for (TPlayerPrizeMoney* row : *this)
        if (row->FEvent == event)
            return row;
    return nullptr;
}

Currency TPlayerPrizeMoneyList::SinglesPrizeMoney() const
{
    // Gender plays no part here, so each row with an event falls into exactly one of the three
    // sums.
    return PrizeMoneySumWhere(*this, [](const TEvent& ev) { return !ev.IsDoubles(); });
}

Currency TPlayerPrizeMoneyList::DoublesPrizeMoney() const
{
    return PrizeMoneySumWhere(*this, [](const TEvent& ev) { return ev.IsDoubles() && ev.FGender != gdMixed; });
}

Currency TPlayerPrizeMoneyList::MixedPrizeMoney() const
{
    return PrizeMoneySumWhere(*this, [](const TEvent& ev) { return ev.IsDoubles() && ev.FGender == gdMixed; });
}

Currency TPlayerPrizeMoneyList::Total() const
{
    Currency sum;
    // Rows without an event count too, so this can differ from the three sums added up.
    for (const TPlayerPrizeMoney* row : *this)
        sum += row->FAmount;
    return sum;
}
