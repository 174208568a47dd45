// The money rules of the per-player fees dialogs: amounts read and written in the locale, the information
// record and rate of the player's gender, totals and minimum payment, balances, the checks before storing in
// their order, what each dialog stores (handled bits, payment codes, zeroed seniors amounts), and the unlock
// of the federation ID with its fee by organisation.
#include "federation/PlayerFees.h"
#include "platform/rtl/DateTime.h"
#include "tests/model/ModelFixture.h"

namespace {

// Currency's raw value counts ten-thousandths of a unit, so a cent is 100 raw: Cents(1250) is raw
// 125000, or 12.50. Whole amounts use Currency(n) directly.
Currency Cents(int64_t cents)
{
    return Currency::FromRaw(cents * 100);
}

// Each test starts with two information records, one per gender, and one male player with member
// ID AB12. The rates differ (1.5 and 0.8) and just the men's record has a currency, so the two
// records cannot be confused.
class PlayerFeesTest : public ModelTest {
  protected:
    void SetUp() override
    {
        // The base setup has to come first, because the lines below already work on T.
        ModelTest::SetUp();
        Men = T->TournamentInformations->Add();
        Men->FTournamentID = "M-2026-01";
        Men->FExchangeRate = 1.5;
        Men->FCurrency = "EUR";
        Women = T->TournamentInformations->Add();
        Women->FTournamentID = "W-2026-01";
        Women->FExchangeRate = 0.8;
        T->MensInformation = Men;
        T->WomensInformation = Women;
        Player = AddPlayer("Lee", gdMen);
        Player->SetMemberID("AB12");
        // Recording starts after the records and the player are in place, so their creation does
        // not show up in Log. The unlock test relies on this: it expects an empty Log without
        // clearing it first.
        RecordEvents();
    }
    TTournamentInformation* Men = nullptr;
    TTournamentInformation* Women = nullptr;
    TPlayer* Player = nullptr;
};

TEST_F(PlayerFeesTest, AmountsAreReadInTheLocaleAndJunkCountsZero)
{
    // Pins the decimal separator to a point, so that the expectations do not depend on the
    // regional settings of the machine running the test.
    const ScopedFormatSettings invariant(TFormatSettings::Invariant());
    EXPECT_EQ(AmountFromText("12.5"), Cents(1250));
    EXPECT_EQ(AmountFromText(" 199.99 "), Cents(19999));
    EXPECT_EQ(AmountFromText("-3"), Currency(-3));
    // Text that is not a number as a whole gives zero rather than the part that could be read:
    // "1.2.3" does not become 1.2, and "12,5" fails because the comma is not the separator here.
    for (const char* junk : {"", "abc", "12,5", "1.2.3"})
        EXPECT_EQ(AmountFromText(junk), Currency()) << junk;
    // Reading keeps all four decimals that Currency can hold; nothing is rounded to cents on
    // input.
    EXPECT_EQ(AmountFromText("0.1234"), Currency::FromRaw(1234));
    // The two writers differ at zero: AmountText leaves the text empty, while PlainAmountText
    // writes the digits out.
    EXPECT_EQ(AmountText(Currency()), "");
    EXPECT_EQ(PlainAmountText(Currency()), "0.00");
    EXPECT_EQ(AmountText(Cents(-1050)), "-10.50");
    // Raw 650049 is 65.0049; the text carries two decimals, so the remainder below a cent is not
    // shown.
    EXPECT_EQ(AmountText(Currency::FromRaw(650049)), "65.00");

    TFormatSettings comma = TFormatSettings::Invariant();
    comma.DecimalSeparator = QLatin1Char(',');
    // From here on the comma settings replace the invariant ones, and the same two inputs swap
    // roles: "12,5" is now 12.50 and "12.5" is junk that counts as zero.
    const ScopedFormatSettings scoped(comma);
    EXPECT_EQ(AmountFromText("12,5"), Cents(1250));
    EXPECT_EQ(AmountFromText("12.5"), Currency());
    EXPECT_EQ(PlainAmountText(Cents(1250)), "12,50");
}

TEST_F(PlayerFeesTest, TheInformationRecordAndRateFollowTheGender)
{
    // Only gdWomen leads to the women's record. Values that are neither gender, here 0 and 3, fall
    // back to the men's record instead of giving null.
    const struct {
        int Gender;
        TTournamentInformation* Expected;
    } cases[] = {{gdMen, Men}, {gdWomen, Women}, {0, Men}, {3, Men}};
    for (const auto& c : cases) {
        Player->FGender = c.Gender;
        EXPECT_EQ(PlayerInformation(Player), c.Expected) << c.Gender;
    }
    EXPECT_EQ(InformationRate(Men), Cents(150));
    // A missing record gives a zero rate, so callers need no null check of their own before asking
    // for the rate.
    EXPECT_EQ(InformationRate(nullptr), Currency());
    Men->FExchangeRate = 1.23456789;
    // The double is rounded to Currency's four decimals: 1.23456789 becomes 1.2346, raw 12346.
    EXPECT_EQ(InformationRate(Men), Currency::FromRaw(12346));
    // The conversion uses the rounded rate: 10 x 1.2346 = 12.346, raw 123460. Multiplying by the
    // unrounded double would give about 12.3457 instead.
    EXPECT_EQ(LocalAmount(Currency(10), InformationRate(Men)), Currency::FromRaw(123460));
    // A zero rate makes the local amount zero; the original amount is not passed through.
    EXPECT_EQ(LocalAmount(Currency(10), Currency()), Currency());
}

TEST_F(PlayerFeesTest, TotalsAndMinimumPayment)
{
    // The professional total is historic plus current-year fines and leaves the fee of 65 out.
    // With 300 + 200 = 500 the minimum is the whole total; one cent less, 300 + 199.99, and it
    // drops to the historic 300. Juniors and seniors ignore the fines: total and minimum are both
    // the fee.
    const struct {
        TFeesForm Form;
        Currency Fee, Historic, Current, Total, Minimum;
    } cases[] = {
        {TFeesForm::Professional, Currency(65), Currency(300), Currency(200), Currency(500), Currency(500)},
        {TFeesForm::Professional, Currency(65), Currency(300), Cents(19999), Cents(49999), Currency(300)},
        {TFeesForm::Professional, Currency(), Currency(), Currency(600), Currency(600), Currency(600)},
        {TFeesForm::Professional, Currency(), Currency(), Currency(), Currency(), Currency()},
        {TFeesForm::Professional, Currency(65), Currency(10), Currency(20), Currency(30), Currency(10)},
        {TFeesForm::Juniors, Currency(40), Currency(300), Currency(200), Currency(40), Currency(40)},
        {TFeesForm::Seniors, Currency(25), Currency(300), Currency(200), Currency(25), Currency(25)},
        {TFeesForm::Seniors, Currency(), Currency(), Currency(), Currency(), Currency()},
    };
    for (const auto& c : cases) {
        TPlayerFees fees(c.Form);
        fees.QVFIDFee = c.Fee;
        fees.HistoricFines = c.Historic;
        fees.CurrentYearFines = c.Current;
        // CalculateTotals reads the fee and fines from the object and writes both results back
        // into it, so the inputs must be set before the call.
        fees.CalculateTotals();
        const std::string name = (c.Historic.ToString() + " + " + c.Current.ToString()).toStdString();
        EXPECT_EQ(fees.TotalAmountDue, c.Total) << name;
        EXPECT_EQ(fees.MinimumPayment, c.Minimum) << name;
    }
}

TEST_F(PlayerFeesTest, Balances)
{
    // First row: 500 + 50 - 100 - 200 - 30 + 10 = 230, with the fee of 65 playing no part. A
    // balance may go below zero, as a refund of 20 against nothing due gives -20. First seniors
    // row: 40 - 25 - 5 + 3 = 13, whatever the total of 999 says. The juniors row expects zero
    // although its amounts would not cancel out under either formula.
    const struct {
        TFeesForm Form;
        Currency Total, Fee, OnSite, Cash, Deduction, Refund, Refunded, Balance;
    } cases[] = {
        // total + on-site - cash - deduction - refund issued + refunded to player
        {TFeesForm::Professional, Currency(500), Currency(65), Currency(50), Currency(100), Currency(200), Currency(30),
         Currency(10), Currency(230)},
        {TFeesForm::Professional, Currency(100), Currency(), Currency(), Currency(100), Currency(), Currency(),
         Currency(), Currency()},
        {TFeesForm::Professional, Currency(), Currency(), Currency(), Currency(), Currency(), Currency(20), Currency(),
         Currency(-20)},
        // fee - cash - refund issued + refunded to player; fines play no part
        {TFeesForm::Seniors, Currency(999), Currency(40), Currency(50), Currency(25), Currency(7), Currency(5),
         Currency(3), Currency(13)},
        {TFeesForm::Seniors, Currency(), Currency(40), Currency(), Currency(40), Currency(), Currency(), Currency(),
         Currency()},
        {TFeesForm::Juniors, Currency(40), Currency(40), Currency(5), Currency(1), Currency(1), Currency(1),
         Currency(1), Currency()},
    };
    for (const auto& c : cases) {
        TPlayerFees fees(c.Form);
        // The total is set by hand instead of through CalculateTotals: Balance takes
        // TotalAmountDue as it stands and does not work it out again from the fines.
        fees.TotalAmountDue = c.Total;
        fees.QVFIDFee = c.Fee;
        fees.OnSiteFines = c.OnSite;
        fees.PaidInCash = c.Cash;
        fees.PrizeMoneyDeduction = c.Deduction;
        fees.RefundIssued = c.Refund;
        fees.RefundedToPlayer = c.Refunded;
        EXPECT_EQ(fees.Balance(), c.Balance) << c.Balance.ToString().toStdString();
    }
    // A new object holds zero amounts, so its balance can be read before anything is loaded.
    TPlayerFees even(TFeesForm::Seniors);
    EXPECT_EQ(PlainAmountText(even.Balance()), "0.00");
}

// Check looks for negative amounts first, then for money that moved, then at the payment code. The
// "deduction" row shows the first step winning: it has a report selected, yet the negative amount
// is what gets reported.
TEST_F(PlayerFeesTest, ChecksBeforeStoringInTheirOrder)
{
    using V = TPlayerFees::TVerdict;
    // The checks depend on the sign and on being non-zero, so one negative and one positive amount
    // are enough for the whole table.
    const Currency minus = Currency(-1);
    const Currency some = Currency(5);
    // Money that moved needs a payment code: pcNone and no selection both lead to
    // SelectPaymentCode, a real report to ConfirmPaymentCode. For professionals a refund issued
    // does not count as movement. For seniors neither do on-site fines or a deduction, and of the
    // amounts only the two refunds are tested for their sign, so cash of -1 simply counts as
    // moved. Several rows hold more than one negative amount to fix which box is named first.
    const struct {
        const char* Name;
        TFeesForm Form;
        Currency OnSite, Refund, Refunded, Cash, Deduction;
        std::optional<int> Code;
        V Verdict;
        TFeesBox Box;
    } cases[] = {
        {"nothing moved", TFeesForm::Professional, {}, {}, {}, {}, {}, pcNone, V::Store, {}},
        {"nothing moved, nothing selected", TFeesForm::Professional, {}, {}, {}, {}, {}, std::nullopt, V::Store, {}},
        {"a refund issued alone moves no money", TFeesForm::Professional, {}, some, {}, {}, {}, pcNone, V::Store, {}},
        {"cash without a report", TFeesForm::Professional, {}, {}, {}, some, {}, pcNone, V::SelectPaymentCode, {}},
        {"cash, nothing selected",
         TFeesForm::Professional,
         {},
         {},
         {},
         some,
         {},
         std::nullopt,
         V::SelectPaymentCode,
         {}},
        {"deduction with a report",
         TFeesForm::Professional,
         {},
         {},
         {},
         {},
         some,
         pcBeforeMidweekReport,
         V::ConfirmPaymentCode,
         {}},
        {"on-site fines",
         TFeesForm::Professional,
         some,
         {},
         {},
         {},
         {},
         pcAddedAfterMidweekReport,
         V::ConfirmPaymentCode,
         {}},
        {"refunded to player", TFeesForm::Professional, {}, {}, some, {}, {}, pcNone, V::SelectPaymentCode, {}},
        {"all negative: on-site first", TFeesForm::Professional, minus, minus, minus, minus, minus, pcNone,
         V::NegativeAmount, TFeesBox::OnSiteFines},
        {"refund issued before refunded",
         TFeesForm::Professional,
         {},
         minus,
         minus,
         minus,
         minus,
         pcNone,
         V::NegativeAmount,
         TFeesBox::RefundIssued},
        {"refunded before cash",
         TFeesForm::Professional,
         {},
         {},
         minus,
         minus,
         minus,
         pcNone,
         V::NegativeAmount,
         TFeesBox::RefundedToPlayer},
        {"cash before deduction",
         TFeesForm::Professional,
         {},
         {},
         {},
         minus,
         minus,
         pcNone,
         V::NegativeAmount,
         TFeesBox::PaidInCash},
        {"deduction",
         TFeesForm::Professional,
         {},
         {},
         {},
         {},
         minus,
         pcChangedAfterMidweekReport,
         V::NegativeAmount,
         TFeesBox::PrizeMoneyDeduction},
        {"seniors: nothing moved", TFeesForm::Seniors, some, some, {}, {}, some, pcNone, V::Store, {}},
        {"seniors: cash without a report", TFeesForm::Seniors, {}, {}, {}, some, {}, pcNone, V::SelectPaymentCode, {}},
        {"seniors: cash with the final report",
         TFeesForm::Seniors,
         {},
         {},
         {},
         some,
         {},
         pcFinalReport,
         V::ConfirmPaymentCode,
         {}},
        {"seniors: refund issued first",
         TFeesForm::Seniors,
         minus,
         minus,
         minus,
         {},
         {},
         pcNone,
         V::NegativeAmount,
         TFeesBox::RefundIssued},
        {"seniors: then refunded",
         TFeesForm::Seniors,
         {},
         {},
         minus,
         {},
         {},
         pcMidweekReport,
         V::NegativeAmount,
         TFeesBox::RefundedToPlayer},
        {"seniors check no cash sign",
         TFeesForm::Seniors,
         {},
         {},
         {},
         minus,
         {},
         pcMidweekReport,
         V::ConfirmPaymentCode,
         {}},
        {"juniors check nothing", TFeesForm::Juniors, minus, minus, minus, minus, minus, std::nullopt, V::Store, {}},
    };
    for (const auto& c : cases) {
        TPlayerFees fees(c.Form);
        fees.OnSiteFines = c.OnSite;
        fees.RefundIssued = c.Refund;
        fees.RefundedToPlayer = c.Refunded;
        fees.PaidInCash = c.Cash;
        fees.PrizeMoneyDeduction = c.Deduction;
        fees.SelectedPaymentCode = c.Code;
        EXPECT_EQ(fees.Check(), c.Verdict) << c.Name;
        // Box has a meaning only together with NegativeAmount. The other rows leave it at its
        // default value, which must not be compared.
        if (c.Verdict == V::NegativeAmount) {
            EXPECT_EQ(fees.NegativeBox, c.Box) << c.Name;
        }
    }
}

TEST_F(PlayerFeesTest, NegativeAmountTextsNameTheBox)
{
    // The quoted part is the label of the box the user has to correct, so each text must match its
    // own box word for word.
    const std::pair<TFeesBox, QString> cases[] = {
        {TFeesBox::OnSiteFines, "You cannot enter a negative amount for \"On-site Fines Issued\"."},
        {TFeesBox::RefundIssued, "You cannot enter a negative amount for \"Refund Issued by QVF\"."},
        {TFeesBox::RefundedToPlayer, "You cannot enter a negative amount for \"Refunded to player\"."},
        {TFeesBox::PaidInCash, "You cannot enter a negative amount for \"Payment from player (cash)\"."},
        {TFeesBox::PrizeMoneyDeduction, "You cannot enter a negative amount for \"Deducted from Prize Money\"."},
    };
    for (const auto& [box, text] : cases)
        EXPECT_EQ(NegativeAmountText(box), text);
}

TEST_F(PlayerFeesTest, PaymentCollectedItemsByDialog)
{
    using Items = std::vector<std::pair<int, QString>>;
    // Comparing whole vectors fixes the order of the list as well as its codes and captions. These
    // lists also decide which stored codes Load can select.
    EXPECT_EQ(PaymentCollectedItems(TFeesForm::Professional),
              (Items{{pcNone, "<None>"},
                     {pcBeforeMidweekReport, "Before Midweek Report"},
                     {pcChangedAfterMidweekReport, "Changed after Midweek Report"},
                     {pcAddedAfterMidweekReport, "Added After Midweek Report"}}));
    EXPECT_EQ(PaymentCollectedItems(TFeesForm::Seniors),
              (Items{{pcNone, "<None>"}, {pcMidweekReport, "Midweek Report"}, {pcFinalReport, "Final Report"}}));
    // Juniors have no payment list at all, which fits Check asking them for no code.
    EXPECT_TRUE(PaymentCollectedItems(TFeesForm::Juniors).empty());
}

TEST_F(PlayerFeesTest, LoadTakesTheStoredAmountsAndTheCodeViolationFines)
{
    Player->FQVFIDFee = Currency(65);
    Player->FHistoricFines = Currency(300);
    Player->FCurrentYearFines = Currency(200);
    Player->FOnSiteFinesUSD = Currency(999); // stale: the code violations count
    Player->FQVFRefundUSD = Currency(7);
    Player->FQVFRefundPaid = Currency(3);
    Player->FPaidInCash = Currency(100);
    Player->FPrizeMoneyDeductionUSD = Currency(50);
    // The stored minimum and total, 11 and 22, deliberately disagree with the fines of 300 and
    // 200. Getting them back unchanged shows that Load copies them and does not run
    // CalculateTotals.
    Player->FMinimumPayment = Currency(11);
    Player->FTotalAmountDue = Currency(22);
    Player->FPaymentIssued = pcAddedAfterMidweekReport;
    // Two violations are needed to show that the fines are added up: 25 + 10.50 = 35.50, expected
    // below as Cents(3550) in place of the stored 999.
    for (const Currency fine : {Currency(25), Cents(1050)}) {
        TCodeViolation* cv = T->CodeViolations->Add();
        cv->FFine = fine;
        cv->SetPlayer(Player);
    }
    TPlayerFees fees(TFeesForm::Professional);
    fees.Load(*Player);
    EXPECT_EQ(fees.QVFIDFee, Currency(65));
    EXPECT_EQ(fees.HistoricFines, Currency(300));
    EXPECT_EQ(fees.CurrentYearFines, Currency(200));
    EXPECT_EQ(fees.OnSiteFines, Cents(3550));
    EXPECT_EQ(fees.RefundIssued, Currency(7));
    EXPECT_EQ(fees.RefundedToPlayer, Currency(3));
    EXPECT_EQ(fees.PaidInCash, Currency(100));
    EXPECT_EQ(fees.PrizeMoneyDeduction, Currency(50));
    EXPECT_EQ(fees.MinimumPayment, Currency(11));
    EXPECT_EQ(fees.TotalAmountDue, Currency(22));
    EXPECT_EQ(fees.SelectedPaymentCode, std::optional<int>(pcAddedAfterMidweekReport));

    // A code the list does not offer selects nothing.
    for (const int code : {int(pcRefunds), int(pcMidweekReport), int(pcFinalReport)}) {
        Player->FPaymentIssued = code;
        // The same object is loaded again while it still holds the selection from the load before,
        // so this also shows that Load clears an old selection when the new code is not in the
        // list.
        fees.Load(*Player);
        EXPECT_FALSE(fees.SelectedPaymentCode.has_value()) << code;
        // The code is still remembered when it cannot be selected. Store needs it to write the old
        // value back if the user picks nothing.
        EXPECT_EQ(fees.StoredPaymentCode, code);
    }
    // The offer depends on the dialog: pcFinalReport, which selected nothing in the professional
    // dialog, is selected here, while pcBeforeMidweekReport is not.
    TPlayerFees seniors(TFeesForm::Seniors);
    Player->FPaymentIssued = pcFinalReport;
    seniors.Load(*Player);
    EXPECT_EQ(seniors.SelectedPaymentCode, std::optional<int>(pcFinalReport));
    EXPECT_EQ(seniors.PaidInCash, Currency(100));
    Player->FPaymentIssued = pcBeforeMidweekReport;
    seniors.Load(*Player);
    EXPECT_FALSE(seniors.SelectedPaymentCode.has_value());
}

TEST_F(PlayerFeesTest, StoreWritesEachDialogsFieldsAndKeepsTheOtherBits)
{
    // Bits that belong to none of the check boxes. They are set before every store and must come
    // out unchanged, so Store may change single bits but must not overwrite the whole value.
    const int others = 2 | 4 | qfhRegistration | 2048;
    struct Case {
        TFeesForm Form;
        bool Checks; // every check box ticked
        int FlagsBefore;
        int FlagsAfter;
    };
    // Each dialog is stored once with all boxes ticked and once with none, because a cleared box
    // has to remove its bit just as a ticked one has to set it.
    const Case cases[] = {
        {TFeesForm::Professional, true, others, others | qfhConcurrency | qfhAgeEligibility},
        // The professional dialog has no suspension or endorsement boxes: their bits stay.
        {TFeesForm::Professional, false, others | qfhConcurrency | qfhSuspension | qfhEndorsement | qfhAgeEligibility,
         others | qfhSuspension | qfhEndorsement},
        {TFeesForm::Seniors, true, others,
         others | qfhConcurrency | qfhSuspension | qfhEndorsement | qfhAgeEligibility},
        {TFeesForm::Seniors, false, others | qfhConcurrency | qfhSuspension | qfhEndorsement | qfhAgeEligibility,
         others},
        {TFeesForm::Juniors, true, others,
         others | qfhConcurrency | qfhSuspension | qfhEndorsement | qfhAgeEligibility},
        {TFeesForm::Juniors, false, others | qfhSuspension, others},
    };
    for (const Case& c : cases) {
        TPlayer* p = AddPlayer("Case", gdMen);
        // The values put on the player differ from those put in the fees below, so each field
        // shows afterwards whether it was written, zeroed or left alone: historic fines end as 300
        // if written and as 7 if not.
        p->FQVFFlagsHandled = c.FlagsBefore;
        p->FOnSiteFinesUSD = Currency(9);
        p->FPrizeMoneyDeductionUSD = Currency(8);
        p->FHistoricFines = Currency(7);
        p->FPaidInCash = Currency(6);
        p->FMinimumPayment = Currency(5);
        p->FPaymentIssued = pcRefunds;
        TPlayerFees fees(c.Form);
        fees.QVFIDFee = Currency(40);
        fees.HistoricFines = Currency(300);
        fees.CurrentYearFines = Currency(200);
        fees.OnSiteFines = Currency(30);
        fees.RefundIssued = Currency(4);
        fees.RefundedToPlayer = Currency(3);
        fees.PaidInCash = Currency(100);
        fees.PrizeMoneyDeduction = Currency(50);
        // SelectedPaymentCode stays empty here, so Store has to fall back on the stored code.
        fees.StoredPaymentCode = pcRefunds;
        // Store writes the total and minimum it finds in the object, so they are worked out first:
        // 500 and 500 for professionals, 40 and 40 for the others.
        fees.CalculateTotals();
        // Drops whatever adding the player and setting it up has logged, so that the check below
        // sees the events of Store alone.
        Log.clear();
        fees.Store(*p, c.Checks, c.Checks, c.Checks, c.Checks);
        const int form = int(c.Form);
        EXPECT_EQ(p->FQVFFlagsHandled, c.FlagsAfter) << form;
        // Exactly one save is expected, however many fields were changed.
        EXPECT_EQ(Log, QStringList{"SavePlayer"}) << form;
        EXPECT_EQ(p->FQVFIDFee, Currency(40)) << form;
        EXPECT_EQ(p->FTotalAmountDue, c.Form == TFeesForm::Professional ? Currency(500) : Currency(40)) << form;
        // Nothing was picked: the stored refunds code survives.
        EXPECT_EQ(p->FPaymentIssued, pcRefunds) << form;
        switch (c.Form) {
        case TFeesForm::Professional:
            EXPECT_EQ(p->FHistoricFines, Currency(300));
            EXPECT_EQ(p->FCurrentYearFines, Currency(200));
            EXPECT_EQ(p->FOnSiteFinesUSD, Currency(30));
            EXPECT_EQ(p->FPrizeMoneyDeductionUSD, Currency(50));
            EXPECT_EQ(p->FPaidInCash, Currency(100));
            EXPECT_EQ(p->FQVFRefundUSD, Currency(4));
            EXPECT_EQ(p->FQVFRefundPaid, Currency(3));
            EXPECT_EQ(p->FMinimumPayment, Currency(500));
            break;
        // On-site fines and the deduction go from 9 and 8 to zero, even though the fees hold 30
        // and 50. The historic fines keep their 7, since this dialog does not write them.
        case TFeesForm::Seniors:
            EXPECT_EQ(p->FHistoricFines, Currency(7));
            EXPECT_EQ(p->FOnSiteFinesUSD, Currency());
            EXPECT_EQ(p->FPrizeMoneyDeductionUSD, Currency());
            EXPECT_EQ(p->FPaidInCash, Currency(100));
            EXPECT_EQ(p->FQVFRefundUSD, Currency(4));
            EXPECT_EQ(p->FQVFRefundPaid, Currency(3));
            EXPECT_EQ(p->FMinimumPayment, Currency(40));
            break;
        // Juniors store the fee, the total and the check boxes. The amounts compared here keep
        // their old values, including the minimum of 5, although CalculateTotals had set 40 in the
        // fees.
        case TFeesForm::Juniors:
            EXPECT_EQ(p->FHistoricFines, Currency(7));
            EXPECT_EQ(p->FOnSiteFinesUSD, Currency(9));
            EXPECT_EQ(p->FPrizeMoneyDeductionUSD, Currency(8));
            EXPECT_EQ(p->FPaidInCash, Currency(6));
            EXPECT_EQ(p->FMinimumPayment, Currency(5));
            break;
        }
    }
    // A picked item is stored, <None> too.
    for (const int picked : {int(pcNone), int(pcChangedAfterMidweekReport)}) {
        TPlayerFees fees(TFeesForm::Professional);
        // The stored code differs from both picks, so the result shows that a selection takes
        // precedence. <None> is a selection of its own and replaces the refunds code; it is not
        // the same as having picked nothing.
        fees.StoredPaymentCode = pcRefunds;
        fees.SelectedPaymentCode = picked;
        fees.Store(*Player, false, false, false, false);
        EXPECT_EQ(Player->FPaymentIssued, picked);
    }
}

TEST_F(PlayerFeesTest, UnlockFeeByOrganisationAndDialog)
{
    // An empty optional means that the organisation sets no fee and the player's present one
    // stays. That is different from a fee of zero, which would overwrite it.
    const std::optional<Currency> keep;
    // The professional fee is 65 for every organisation in the table, even 0 and 1, which set
    // nothing for the other dialogs. Juniors and seniors pay the same except at 126 and 141, where
    // only juniors have a fee.
    const struct {
        int Organization;
        std::optional<Currency> Professional, Juniors, Seniors;
    } cases[] = {
        {39, Currency(65), Currency(40), Currency(40)},
        {83, Currency(65), Currency(40), Currency(40)},
        {102, Currency(65), Currency(40), Currency(40)},
        {126, Currency(65), Currency(40), keep},
        {141, Currency(65), Currency(40), keep},
        {57, Currency(65), Currency(25), Currency(25)},
        {85, Currency(65), Currency(25), Currency(25)},
        {59, Currency(65), Currency(10), Currency(10)},
        {0, Currency(65), keep, keep},
        {1, Currency(65), keep, keep},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TPlayerFees::UnlockFee(TFeesForm::Professional, c.Organization), c.Professional) << c.Organization;
        EXPECT_EQ(TPlayerFees::UnlockFee(TFeesForm::Juniors, c.Organization), c.Juniors) << c.Organization;
        EXPECT_EQ(TPlayerFees::UnlockFee(TFeesForm::Seniors, c.Organization), c.Seniors) << c.Organization;
    }
}

TEST_F(PlayerFeesTest, UnlockMatchesTheMemberIdIgnoringCase)
{
    // Case is the only difference that is forgiven: a leading space in the typed text already
    // fails. Blank text never matches, not even an equally blank member ID, so a player without an
    // ID cannot be unlocked by typing nothing.
    const struct {
        const char* Typed;
        const char* Member;
        bool Matches;
    } cases[] = {
        {"ab12", "AB12", true}, {"AB12", "AB12", true}, {"AB13", "AB12", false}, {" AB12", "AB12", false},
        {"", "", false},        {"  ", "  ", false},    {"", "AB12", false},     {"ab12", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPlayerFees::UnlockMatches(c.Typed, c.Member), c.Matches) << c.Typed << " / " << c.Member;
}

TEST_F(PlayerFeesTest, UnlockSavesTheFlagAndFeeAtOnceOrChangesNothing)
{
    // A bit and a fee are set beforehand, so that the failed attempt has something it could damage
    // and the successful one has a bit to preserve.
    Player->FQVFFlagsHandled = qfhSuspension;
    Player->FQVFIDFee = Currency(1);
    // A wrong ID must be turned down before anything is written: flags and fee stay as they were
    // and no save is logged.
    EXPECT_FALSE(TPlayerFees::Unlock(*Player, TFeesForm::Juniors, "AB13", 39));
    EXPECT_EQ(Player->FQVFFlagsHandled, qfhSuspension);
    EXPECT_EQ(Player->FQVFIDFee, Currency(1));
    EXPECT_TRUE(Log.isEmpty());
    // Visibility follows the registration bit: with just the suspension bit set the ID is hidden,
    // and it shows once Unlock has added qfhRegistration.
    EXPECT_FALSE(Player->QVFIDVisible());

    EXPECT_TRUE(TPlayerFees::Unlock(*Player, TFeesForm::Juniors, "ab12", 39));
    EXPECT_EQ(Player->FQVFFlagsHandled, qfhSuspension | qfhRegistration);
    EXPECT_EQ(Player->FQVFIDFee, Currency(40));
    // One save covers both the flag and the fee, so the two are never stored separately.
    EXPECT_EQ(Log, QStringList{"SavePlayer"});
    EXPECT_TRUE(Player->QVFIDVisible());

    // Where the organisation sets no fee the fee stays.
    Player->FQVFIDFee = Currency(1);
    // Unlock still succeeds when there is no fee to set: organisation 126 has none for seniors, so
    // the result is true and the fee of 1 remains.
    EXPECT_TRUE(TPlayerFees::Unlock(*Player, TFeesForm::Seniors, "AB12", 126));
    EXPECT_EQ(Player->FQVFIDFee, Currency(1));
}

} // namespace
