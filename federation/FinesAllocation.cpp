/*
 * Splits a player's payments over his debts and sums the results per group for the reports.
 * FinesPaymentOf copies the player's amounts into a plain record, and AllocateFines or
 * AllocateFees turns that record into one report row without touching the player. Both draw on one
 * shrinking pool through Cover, so the order of the calls decides which debt is met first.
 * TCashSubTotals holds the group sums, which its callers add to through the record Find returns.
 */
#include "federation/FinesAllocation.h"

#include "model/OrvaneTournament.h"

namespace {

// What of the debt the pool covers; the pool shrinks by it. Nothing for a debt that is not above 0.
Currency Cover(Currency debt, Currency& pool)
{
    if (debt <= Currency())
        return {};
    // The pool is passed by reference, so each call leaves less for the next: with a pool of 100,
    // a debt of 60 takes 60, and a following debt of 70 gets only the remaining 40.
    const Currency covered = pool >= debt ? debt : pool;
    pool -= covered;
    return covered;
}

} // namespace

TFinesPayment FinesPaymentOf(const TPlayer& player)
{
    TFinesPayment p;
    p.QVFIDFee = player.FQVFIDFee;
    p.HistoricFines = player.FHistoricFines;
    p.CurrentYearFines = player.FCurrentYearFines;
    p.OnSiteFines = player.FOnSiteFinesUSD;
    p.CodeViolations = player.FCodeViolations ? player.FCodeViolations->TotalFines() : Currency();
    p.PaidInCash = player.FPaidInCash;
    p.RefundIssued = player.FQVFRefundUSD;
    p.RefundPaid = player.FQVFRefundPaid;
    p.Deduction = player.FPrizeMoneyDeductionUSD;
    return p;
}

TFinesAllocation AllocateFines(const TFinesPayment& p, int edition)
{
    TFinesAllocation a;
    a.TotalOwed = p.HistoricFines + p.CurrentYearFines + p.OnSiteFines - p.RefundIssued;
    if (edition == 6)
        a.TotalOwed += p.QVFIDFee;
    Currency pool = p.PaidInCash + p.RefundIssued + p.Deduction;
    if (edition == 6)
        a.CoveredFee = Cover(p.QVFIDFee, pool);
    a.CoveredHistoric = Cover(p.HistoricFines, pool);
    a.CoveredCurrent = Cover(p.CurrentYearFines + p.CodeViolations, pool);
    a.RefundBlank = p.RefundPaid.IsZero();
    // Works out to cash plus deduction, less what was covered and less the refund paid. With 100
    // in cash, 60 of historic fines covered and 30 refunded, it gives -(60 - 100 + 30) = 10.
    if (!a.RefundBlank)
        a.Refund = -(a.CoveredFee + a.CoveredHistoric + a.CoveredCurrent - (p.PaidInCash + p.Deduction) + p.RefundPaid);
    a.Collected = p.PaidInCash + p.Deduction - p.RefundPaid;
    return a;
}

TFeesAllocation AllocateFees(const TFinesPayment& p)
{
    TFeesAllocation a;
    Currency pool = p.PaidInCash + p.RefundIssued;
    a.CoveredFee = Cover(p.QVFIDFee, pool);
    a.RefundBlank = p.RefundIssued.IsZero();
    if (!a.RefundBlank)
        a.Refund = -(a.CoveredFee - p.PaidInCash + p.RefundPaid);
    a.Collected = p.PaidInCash + p.Deduction - p.RefundPaid;
    return a;
}

const TCashSubTotal* TCashSubTotals::Get(int index) const
{
    return index >= 0 && index < Count() ? FItems[size_t(index)].get() : nullptr;
}

// Records are held by pointer, so a returned reference stays valid while later calls add more
// groups; Clear ends it.
TCashSubTotal& TCashSubTotals::Find(int issued, int gender, bool matchGender)
{
    for (const auto& item : FItems)
        if (item->Issued == issued && (!matchGender || item->Gender == gender))
            return *item;
    auto item = std::make_unique<TCashSubTotal>();
    item->Issued = issued;
    item->Gender = gender;
    FItems.push_back(std::move(item));
    return *FItems.back();
}

TCashSubTotal TCashSubTotals::Total() const
{
    // Issued and Gender stay 0 in the total, as it belongs to no single group.
    TCashSubTotal total;
    for (const auto& item : FItems) {
        total.OnSiteFines += item->OnSiteFines;
        total.PaidQVFID += item->PaidQVFID;
        total.HistoricFines += item->HistoricFines;
        total.CurrentYearFines += item->CurrentYearFines;
        total.RefundPaid += item->RefundPaid;
        total.PaidInCash += item->PaidInCash;
        total.Deductions += item->Deductions;
        total.Collected += item->Collected;
    }
    return total;
}

QString PaymentIssuedTitle(int issued, bool feesReport)
{
    switch (issued) {
    case 1:
        return QStringLiteral("Before Midweek Report");
    case 2:
        return QStringLiteral("Changed after Midweek Report");
    case 3:
        return QStringLiteral("Added After Midweek Report");
    // Outside the fees report, codes 11 and 12 fall through to the blank title.
    case 11:
        if (feesReport)
            return QStringLiteral("Midweek Report");
        break;
    case 12:
        if (feesReport)
            return QStringLiteral("Final Report");
        break;
    case 99:
        return QStringLiteral("Refunds");
    default:
        break;
    }
    return QStringLiteral(" ");
}
