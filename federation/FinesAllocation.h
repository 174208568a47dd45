#pragma once
// How the money a player handed over at the tournament is split over what he owed the federation, for the
// supervisor's fines and fees reports, and the sub-totals of those reports per payment-collected code.
#include "platform/rtl/Currency.h"

#include <QString>
#include <memory>
#include <vector>

class TPlayer;

// What one player owed and paid, in dollars.
struct TFinesPayment {
    Currency QVFIDFee;
    Currency HistoricFines;
    Currency CurrentYearFines;
    Currency OnSiteFines;    // the on-site fines the federation reported (FOnSiteFinesUSD)
    Currency CodeViolations; // the fines of the player's code violations here
    Currency PaidInCash;
    Currency RefundIssued;
    Currency RefundPaid;
    Currency Deduction; // taken from the prize money
};

// The player's amounts as the reports read them.
TFinesPayment FinesPaymentOf(const TPlayer& player);

// One row of the fines report.
struct TFinesAllocation {
    Currency TotalOwed;
    Currency CoveredFee;
    Currency CoveredHistoric;
    Currency CoveredCurrent; // current-year and on-site fines together
    // The refund column; blank (and 0) when no refund was paid.
    bool RefundBlank = true;
    Currency Refund;
    Currency Collected;
};

// The pool (cash, refund issued and deduction) covers, in edition 6 first the federation ID fee, then the
// historic fines, then the current-year fines with the code-violation fines; each as far as it reaches.
TFinesAllocation AllocateFines(const TFinesPayment& payment, int edition);

// One row of the fees report.
struct TFeesAllocation {
    Currency CoveredFee;
    bool RefundBlank = true;
    Currency Refund;
    Currency Collected;
};

// Cash and refund issued cover the federation ID fee as far as they reach.
TFeesAllocation AllocateFees(const TFinesPayment& payment);

// The sums of one group of a report.
class TCashSubTotal {
  public:
    int Issued = 0;
    int Gender = 0;
    Currency OnSiteFines;
    Currency PaidQVFID;
    Currency HistoricFines;
    Currency CurrentYearFines;
    Currency RefundPaid;
    Currency PaidInCash;
    Currency Deductions;
    Currency Collected;
};

// The sub-totals in creation order.
class TCashSubTotals {
  public:
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    // None outside the list.
    const TCashSubTotal* Get(int index) const;
    // The record of the code and gender, added at the end when new; the fees report matches on the code
    // alone (matchGender false), keeping the gender of the group's first player.
    TCashSubTotal& Find(int issued, int gender, bool matchGender);
    // The sums over all records.
    TCashSubTotal Total() const;

  private:
    std::vector<std::unique_ptr<TCashSubTotal>> FItems;
};

// The title of a payment-collected code's group; the fees report knows the midweek and final codes too.
// Any other code has a title of one blank.
QString PaymentIssuedTitle(int issued, bool feesReport);
