// How a player's cash, refund and prize-money deduction are split over what he owed, for the fines and fees
// reports, and the sub-totals per payment-collected code.
#include "federation/FinesAllocation.h"

#include <gtest/gtest.h>

namespace {

// Feeds payments to the allocation functions and compares the split with amounts worked out by
// hand. AllocateFines and AllocateFees take a payment as input and return the result, so these
// tests need neither a database nor a fixture. The sub-total tests then collect amounts in groups
// the way a report would, adding through the reference that Find returns.
Currency Usd(double value)
{
    return Currency::FromDouble(value);
}

TEST(FinesAllocationTest, ThePoolCoversTheDebtsInTheirOrderAsFarAsItReaches)
{
    struct Case {
        const char* Name;
        int Edition;
        TFinesPayment Payment;
        Currency Fee, Historic, Current;
    };
    // Fields that are not set count as zero, so a case names just the amounts that matter. Cash of
    // 60 against 100 in historic fines is used up there and leaves nothing for the current year.
    TFinesPayment below;
    below.HistoricFines = Usd(100);
    below.CurrentYearFines = Usd(50);
    below.PaidInCash = Usd(60);
    TFinesPayment equal = below;
    equal.PaidInCash = Usd(100);
    // The issued refund of 40 works like money paid in: 30 goes to the historic fines and the
    // remaining 10 to the current year's 20.
    TFinesPayment refundOnly;
    refundOnly.HistoricFines = Usd(30);
    refundOnly.CurrentYearFines = Usd(20);
    refundOnly.RefundIssued = Usd(40);
    // In edition 6 the fee takes 50 of the 60 and leaves 10 for the historic fines. In edition 1
    // the fee is passed over and the historic 30 is covered in full.
    TFinesPayment withFee;
    withFee.QVFIDFee = Usd(50);
    withFee.HistoricFines = Usd(30);
    withFee.PaidInCash = Usd(60);
    // The current fines of 10 and the code violations of 25 form one debt of 35, of which the
    // deduction covers 30.
    TFinesPayment onSite;
    onSite.CurrentYearFines = Usd(10);
    onSite.CodeViolations = Usd(25);
    onSite.Deduction = Usd(30);
    const Case cases[] = {
        {"cash below the historic fines", 1, below, Usd(0), Usd(60), Usd(0)},
        {"cash equal to the historic fines", 1, equal, Usd(0), Usd(100), Usd(0)},
        {"a refund issued without cash", 1, refundOnly, Usd(0), Usd(30), Usd(10)},
        {"the fee first in the seniors edition", 6, withFee, Usd(50), Usd(10), Usd(0)},
        {"no fee in the other editions", 1, withFee, Usd(0), Usd(30), Usd(0)},
        {"current and on-site fines together from the deduction", 1, onSite, Usd(0), Usd(0), Usd(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFinesAllocation a = AllocateFines(c.Payment, c.Edition);
        EXPECT_EQ(a.CoveredFee, c.Fee);
        EXPECT_EQ(a.CoveredHistoric, c.Historic);
        EXPECT_EQ(a.CoveredCurrent, c.Current);
    }
}

TEST(FinesAllocationTest, TotalOwedRefundColumnAndCollected)
{
    TFinesPayment p;
    p.QVFIDFee = Usd(20);
    p.HistoricFines = Usd(50);
    p.CurrentYearFines = Usd(10);
    p.OnSiteFines = Usd(5);
    p.RefundIssued = Usd(15);
    p.PaidInCash = Usd(100);
    p.Deduction = Usd(8);
    // Without a refund paid the column stays blank.
    TFinesAllocation a = AllocateFines(p, 1);
    EXPECT_EQ(a.TotalOwed, Usd(50 + 10 + 5 - 15));
    EXPECT_TRUE(a.RefundBlank);
    // Collected is the cash plus the deduction, 100 + 8. The issued refund lowers the debt but is
    // not money received.
    EXPECT_EQ(a.Collected, Usd(108));
    EXPECT_EQ(AllocateFines(p, 6).TotalOwed, Usd(20 + 50 + 10 + 5 - 15));

    p.RefundPaid = Usd(12);
    a = AllocateFines(p, 1);
    EXPECT_FALSE(a.RefundBlank);
    // Covered 50 + 10 of a pool of 123; the refund column gives back what the cash and deduction left over.
    EXPECT_EQ(a.CoveredHistoric, Usd(50));
    EXPECT_EQ(a.CoveredCurrent, Usd(10));
    // That is -(60 - 108 + 12) = 36, a positive amount.
    EXPECT_EQ(a.Refund, -(Usd(60) - Usd(108) + Usd(12)));
    // The refund paid out is taken off again: 108 - 12 = 96.
    EXPECT_EQ(a.Collected, Usd(96));
}

TEST(FinesAllocationTest, TheFeesReportCoversTheFeeFromCashAndRefund)
{
    TFinesPayment p;
    p.QVFIDFee = Usd(40);
    p.PaidInCash = Usd(25);
    TFeesAllocation a = AllocateFees(p);
    EXPECT_EQ(a.CoveredFee, Usd(25));
    EXPECT_TRUE(a.RefundBlank);
    EXPECT_EQ(a.Collected, Usd(25));

    p.RefundIssued = Usd(30);
    p.RefundPaid = Usd(15);
    a = AllocateFees(p);
    // Cash of 25 and an issued refund of 30 make 55, but no more than the fee of 40 can be
    // covered.
    EXPECT_EQ(a.CoveredFee, Usd(40));
    EXPECT_FALSE(a.RefundBlank);
    // Here the result is negative, -(40 - 25 + 15) = -30, because the cash alone did not reach the
    // fee.
    EXPECT_EQ(a.Refund, -(Usd(40) - Usd(25) + Usd(15)));
    EXPECT_EQ(a.Collected, Usd(10));

    TFinesPayment noFee;
    noFee.PaidInCash = Usd(10);
    EXPECT_EQ(AllocateFees(noFee).CoveredFee, Usd(0));
}

TEST(FinesAllocationTest, SubTotalsKeepCreationOrderAndMatchOnCodeAndGender)
{
    TCashSubTotals fines;
    // Find returns the group for a code and gender, creating it if there is none. The fourth call
    // meets the first group again, so that one holds 5 + 1 = 6 and the count stays at 3.
    fines.Find(2, 1, true).Collected += Usd(5);
    fines.Find(1, 1, true).Collected += Usd(7);
    fines.Find(2, 2, true).Collected += Usd(11);
    fines.Find(2, 1, true).Collected += Usd(1);
    ASSERT_EQ(fines.Count(), 3);
    EXPECT_EQ(fines.Get(0)->Issued, 2);
    EXPECT_EQ(fines.Get(0)->Collected, Usd(6));
    EXPECT_EQ(fines.Get(1)->Issued, 1);
    EXPECT_EQ(fines.Get(2)->Gender, 2);
    // An index past the end gives null.
    EXPECT_EQ(fines.Get(3), nullptr);
    EXPECT_EQ(fines.Total().Collected, Usd(24));

    // The fees report matches on the code alone and keeps the gender of the group's first player.
    TCashSubTotals fees;
    fees.Find(11, 1, false).PaidQVFID += Usd(3);
    // With the last argument false the other gender does not open a second group, so 3 + 4 are
    // added up under the first.
    fees.Find(11, 2, false).PaidQVFID += Usd(4);
    ASSERT_EQ(fees.Count(), 1);
    EXPECT_EQ(fees.Get(0)->Gender, 1);
    EXPECT_EQ(fees.Get(0)->PaidQVFID, Usd(7));
    fees.Clear();
    EXPECT_EQ(fees.Count(), 0);
}

TEST(FinesAllocationTest, GroupTitlesByCode)
{
    EXPECT_EQ(PaymentIssuedTitle(1, false), "Before Midweek Report");
    EXPECT_EQ(PaymentIssuedTitle(2, false), "Changed after Midweek Report");
    EXPECT_EQ(PaymentIssuedTitle(3, true), "Added After Midweek Report");
    EXPECT_EQ(PaymentIssuedTitle(99, false), "Refunds");
    // Codes 11 and 12 have titles when the flag is true, while 11 without it falls back to the
    // title for unknown codes, a single blank and not an empty string.
    EXPECT_EQ(PaymentIssuedTitle(11, true), "Midweek Report");
    EXPECT_EQ(PaymentIssuedTitle(12, true), "Final Report");
    EXPECT_EQ(PaymentIssuedTitle(11, false), " ");
    EXPECT_EQ(PaymentIssuedTitle(0, false), " ");
    EXPECT_EQ(PaymentIssuedTitle(7, true), " ");
}

} // namespace
