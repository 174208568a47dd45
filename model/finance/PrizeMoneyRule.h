#pragma once
// The professional edition's prize money calculation: from the amounts won in the table's currency to what
// is paid out in the local currency after taxes, the entry fee, fines and other items. The player's stored
// figures and the prize money dialog's grid both come from this one rule, so the statement, the lists and
// the dialog never disagree.
#include "model/core/ModelTypes.h"
#include "platform/rtl/Currency.h"

struct TPrizeMoneyInputs {
    TPrizeMoneyCurrency Table = pmUSD; // the currency of the prize money table
    Currency Rate;                     // local currency per unit of the table's currency
    Currency Singles;                  // amounts won, in the table's currency
    Currency Doubles;
    double TaxPercentage = 0;
    Currency TaxAmount;      // fixed tax, local
    Currency EntryFee;       // the federation's entry fee, local
    Currency DeductionUSD;   // fines deducted from the prize money, in dollars
    Currency OtherPaid;      // other items paid by the player, local
    Currency OtherCollected; // other items collected by the player, local
};

struct TPrizeMoneyFigures {
    Currency TotalInput; // singles + doubles in the table's currency
    Currency Singles;    // the rest local
    Currency Doubles;
    Currency Total;
    Currency PercentageTax;
    Currency TotalTax;
    Currency Deduction;
    Currency TotalAfterTaxesAndFee;
    Currency TotalDeductions;
    Currency GrandTotal;
};

// Rounded to the cent, half to even, as the statement shows it.
Currency RoundToCents(double amount);
TPrizeMoneyFigures CalculatePrizeMoneyFigures(const TPrizeMoneyInputs& in);
