/*
 * Turns the amounts won in the table's currency into local payout figures, where each figure
 * builds on earlier ones and the computed taxes and fines are rounded to whole cents.
 */
#include "model/finance/PrizeMoneyRule.h"

#include "platform/rtl/SysUtils.h"

Currency RoundToCents(double amount)
{
    // Rounds the number of cents first and only then scales it to raw units, so 10.125 becomes
    // 1012 cents, that is 10.12.
    return Currency::FromRaw(Round(amount * 100) * (Currency::Scale / 100));
}

TPrizeMoneyFigures CalculatePrizeMoneyFigures(const TPrizeMoneyInputs& in)
{
    TPrizeMoneyFigures f;
    const double rate = in.Rate.ToDouble();
    f.TotalInput = in.Singles + in.Doubles;
    if (in.Table == pmUSD) {
        f.Singles = in.Singles * rate;
        f.Doubles = in.Doubles * rate;
        f.Total = f.TotalInput * rate;
    } else {
        // A euro table is paid out as it stands.
        f.Singles = in.Singles;
        f.Doubles = in.Doubles;
        f.Total = f.TotalInput;
    }
    f.PercentageTax = RoundToCents(in.TaxPercentage * f.Total.ToDouble() / 100);
    f.TotalTax = RoundToCents((f.PercentageTax + in.TaxAmount).ToDouble());
    f.Deduction = RoundToCents(in.DeductionUSD.ToDouble() * rate);
    f.TotalAfterTaxesAndFee = f.Total - f.PercentageTax - in.TaxAmount - in.EntryFee;
    f.TotalDeductions = f.Deduction + in.OtherPaid - in.OtherCollected;
    // Equals TotalAfterTaxesAndFee less TotalDeductions, so a change to either must be repeated
    // here.
    f.GrandTotal = f.TotalAfterTaxesAndFee - f.Deduction - in.OtherPaid + in.OtherCollected;
    return f;
}
