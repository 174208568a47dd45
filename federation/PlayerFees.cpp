/*
 * Holds the amounts and rules behind the player fee forms, separate from any window. TPlayerFees
 * copies a player's values with Load, derives totals and a balance, judges the input with Check
 * and puts the values back with Store, which also saves the player. Form decides which fields take
 * part, so it must be set before these calls. Unlocking is a separate path that works on the
 * player directly. The free functions convert amounts to and from text and find the exchange rate.
 */
#include "federation/PlayerFees.h"

#include "model/OrvaneTournament.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Changes the given bit alone and returns the new flags, so calls can be chained as Store does.
int SetHandledBit(int flags, int bit, bool on)
{
    return on ? (flags | bit) : (flags & ~bit);
}

} // namespace

// Supplies the payment codes a form offers. Load uses the same list to decide whether a stored
// code can be shown as selected; juniors have no codes, so their list is empty.
std::vector<std::pair<int, QString>> PaymentCollectedItems(TFeesForm form)
{
    switch (form) {
    case TFeesForm::Professional:
        return {{pcNone, QStringLiteral("<None>")},
                {pcBeforeMidweekReport, QStringLiteral("Before Midweek Report")},
                {pcChangedAfterMidweekReport, QStringLiteral("Changed after Midweek Report")},
                {pcAddedAfterMidweekReport, QStringLiteral("Added After Midweek Report")}};
    case TFeesForm::Seniors:
        return {{pcNone, QStringLiteral("<None>")},
                {pcMidweekReport, QStringLiteral("Midweek Report")},
                {pcFinalReport, QStringLiteral("Final Report")}};
    case TFeesForm::Juniors:
        break;
    }
    return {};
}

// Text that cannot be read as an amount counts as zero, without an error, so a caller cannot tell
// it apart from a typed zero.
Currency AmountFromText(const QString& text)
{
    Currency value;
    if (!TryStrToCurr(text, value, FormatSettings()))
        return {};
    return value;
}

// Shows zero as an empty box; use PlainAmountText where a zero has to be visible with its two
// decimals.
QString AmountText(Currency amount)
{
    return amount.IsZero() ? QString() : PlainAmountText(amount);
}

QString PlainAmountText(Currency amount)
{
    return FloatToStrFixed(amount.ToDouble(), 15, 2);
}

// Prefers the player's own tournament and falls back on the global one. A null player, or one
// whose gender is not gdWomen, gets the men's information.
const TTournamentInformation* PlayerInformation(const TPlayer* player)
{
    const TTournament* t = player ? player->GetTournament() : nullptr;
    if (!t)
        t = ::Tournament;
    if (!t)
        return nullptr;
    return player && player->FGender == gdWomen ? t->WomensInformation : t->MensInformation;
}

// Without information the rate is zero, so LocalAmount then gives zero and not the unconverted
// amount.
Currency InformationRate(const TTournamentInformation* info)
{
    return info ? Currency::FromDouble(info->FExchangeRate) : Currency();
}

Currency LocalAmount(Currency usd, Currency rate)
{
    return usd * rate.ToDouble();
}

QString NegativeAmountText(TFeesBox box)
{
    QString name;
    switch (box) {
    case TFeesBox::OnSiteFines:
        name = QStringLiteral("On-site Fines Issued");
        break;
    case TFeesBox::RefundIssued:
        name = QStringLiteral("Refund Issued by QVF");
        break;
    case TFeesBox::RefundedToPlayer:
        name = QStringLiteral("Refunded to player");
        break;
    case TFeesBox::PaidInCash:
        name = QStringLiteral("Payment from player (cash)");
        break;
    case TFeesBox::PrizeMoneyDeduction:
        name = QStringLiteral("Deducted from Prize Money");
        break;
    }
    return QStringLiteral("You cannot enter a negative amount for \"") + name + QStringLiteral("\".");
}

// For juniors just the three shared amounts are read; the other members keep their earlier values.
void TPlayerFees::Load(const TPlayer& player)
{
    QVFIDFee = player.FQVFIDFee;
    MinimumPayment = player.FMinimumPayment;
    TotalAmountDue = player.FTotalAmountDue;
    if (Form == TFeesForm::Juniors)
        return;
    if (Form == TFeesForm::Professional) {
        HistoricFines = player.FHistoricFines;
        CurrentYearFines = player.FCurrentYearFines;
        // Taken from the total of the code violations and not from FOnSiteFinesUSD, the field that
        // Store writes, so newly recorded violations show up at the next load.
        OnSiteFines = player.FCodeViolations->TotalFines();
        PrizeMoneyDeduction = player.FPrizeMoneyDeductionUSD;
    }
    RefundIssued = player.FQVFRefundUSD;
    RefundedToPlayer = player.FQVFRefundPaid;
    PaidInCash = player.FPaidInCash;
    StoredPaymentCode = player.FPaymentIssued;
    // The selection is cleared first and set again only if the form offers the stored code. An
    // unlisted code thus stays in StoredPaymentCode with nothing selected, and Store can still
    // write it back.
    SelectedPaymentCode.reset();
    for (const auto& [code, text] : PaymentCollectedItems(Form))
        if (code == StoredPaymentCode)
            SelectedPaymentCode = code;
}

// Outside the professional form the fee is both the total and the minimum. For professionals,
// fines of 200 and 299 total 499 and leave a minimum of 200, while 200 and 300 reach 500 and make
// the whole 500 due.
void TPlayerFees::CalculateTotals()
{
    if (Form != TFeesForm::Professional) {
        TotalAmountDue = QVFIDFee;
        MinimumPayment = QVFIDFee;
        return;
    }
    TotalAmountDue = HistoricFines + CurrentYearFines;
    // From this total on the player must settle everything before he may play.
    MinimumPayment = TotalAmountDue >= Currency(500) ? TotalAmountDue : HistoricFines;
}

// What the player still owes: payments, deductions and issued refunds lower it, and money handed
// back raises it. With 300 due, 50 in on-site fines, 100 in cash, 50 deducted and 20 refunded to
// the player, the result is 220. It uses the stored TotalAmountDue, so run CalculateTotals after
// changing a fine.
Currency TPlayerFees::Balance() const
{
    switch (Form) {
    case TFeesForm::Professional:
        return TotalAmountDue + OnSiteFines - PaidInCash - PrizeMoneyDeduction - RefundIssued + RefundedToPlayer;
    case TFeesForm::Seniors:
        return QVFIDFee - PaidInCash - RefundIssued + RefundedToPlayer;
    case TFeesForm::Juniors:
        break;
    }
    return {};
}

// Judges the form in a fixed order: negative amounts first, then whether money moved, then the
// payment code. A refund issued is tested for its sign but does not by itself call for a code.
TPlayerFees::TVerdict TPlayerFees::Check()
{
    if (Form == TFeesForm::Juniors)
        return TVerdict::Store;
    std::vector<std::pair<TFeesBox, Currency>> checked;
    bool moved = false;
    if (Form == TFeesForm::Professional) {
        checked = {{TFeesBox::OnSiteFines, OnSiteFines},
                   {TFeesBox::RefundIssued, RefundIssued},
                   {TFeesBox::RefundedToPlayer, RefundedToPlayer},
                   {TFeesBox::PaidInCash, PaidInCash},
                   {TFeesBox::PrizeMoneyDeduction, PrizeMoneyDeduction}};
        moved = !PaidInCash.IsZero() || !PrizeMoneyDeduction.IsZero() || !OnSiteFines.IsZero() ||
                !RefundedToPlayer.IsZero();
    } else {
        checked = {{TFeesBox::RefundIssued, RefundIssued}, {TFeesBox::RefundedToPlayer, RefundedToPlayer}};
        moved = !PaidInCash.IsZero() || !RefundedToPlayer.IsZero();
    }
    for (const auto& [box, amount] : checked)
        if (amount < Currency()) {
            // The first negative amount in list order is reported. NegativeBox is set on this path
            // alone, so read it only after a NegativeAmount verdict.
            NegativeBox = box;
            return TVerdict::NegativeAmount;
        }
    if (!moved)
        return TVerdict::Store;
    // A chosen code still has to be confirmed; no selection and an explicit pcNone are treated
    // alike and ask for a choice.
    if (SelectedPaymentCode && *SelectedPaymentCode != pcNone)
        return TVerdict::ConfirmPaymentCode;
    return TVerdict::SelectPaymentCode;
}

// Copies the values to the player and saves once at the end, after all fields are set. It does not
// run Check itself, so the caller must act on the verdict first.
void TPlayerFees::Store(TPlayer& player, bool concurrency, bool suspension, bool endorsement, bool ageEligibility) const
{
    // Each dialog writes only the bits of its own check boxes: a bit another window set survives OK.
    int flags = SetHandledBit(player.FQVFFlagsHandled, qfhConcurrency, concurrency);
    flags = SetHandledBit(flags, qfhAgeEligibility, ageEligibility);
    // The professional form leaves the suspension and endorsement bits as they are and ignores
    // those two arguments.
    if (Form != TFeesForm::Professional) {
        flags = SetHandledBit(flags, qfhSuspension, suspension);
        flags = SetHandledBit(flags, qfhEndorsement, endorsement);
    }
    player.FQVFFlagsHandled = flags;
    player.FQVFIDFee = QVFIDFee;
    player.FTotalAmountDue = TotalAmountDue;
    // A code the list does not offer (a refund's, or another dialog's) stays until the user picks an item.
    const int code = SelectedPaymentCode.value_or(StoredPaymentCode);
    switch (Form) {
    case TFeesForm::Professional:
        player.FHistoricFines = HistoricFines;
        player.FCurrentYearFines = CurrentYearFines;
        player.FOnSiteFinesUSD = OnSiteFines;
        player.FQVFRefundUSD = RefundIssued;
        player.FQVFRefundPaid = RefundedToPlayer;
        player.FPaidInCash = PaidInCash;
        player.FPrizeMoneyDeductionUSD = PrizeMoneyDeduction;
        player.FPaymentIssued = code;
        player.FMinimumPayment = MinimumPayment;
        break;
    case TFeesForm::Seniors:
        // The seniors edition issues no fines on site and withholds no prize money.
        player.FOnSiteFinesUSD = Currency();
        player.FPrizeMoneyDeductionUSD = Currency();
        player.FPaidInCash = PaidInCash;
        player.FQVFRefundUSD = RefundIssued;
        player.FQVFRefundPaid = RefundedToPlayer;
        player.FPaymentIssued = code;
        player.FMinimumPayment = MinimumPayment;
        break;
    // Juniors get just the flags, the fee and the total stored above; their payment fields and
    // minimum stay untouched.
    case TFeesForm::Juniors:
        break;
    }
    player.Save();
}

// An empty result means that no fixed fee applies, which differs from a fee of zero: Unlock then
// keeps the player's present fee. Organizations 126 and 141 have a fee for juniors only, and the
// professional fee does not depend on the organization.
std::optional<Currency> TPlayerFees::UnlockFee(TFeesForm form, int organization)
{
    if (form == TFeesForm::Professional)
        return Currency(65);
    switch (organization) {
    case 39:
    case 83:
    case 102:
        return Currency(40);
    case 126:
    case 141:
        if (form == TFeesForm::Juniors)
            return Currency(40);
        return std::nullopt;
    case 57:
    case 85:
        return Currency(25);
    case 59:
        return Currency(10);
    default:
        return std::nullopt;
    }
}

// Upper and lower case are equal, but blanks around the text are not ignored: "ab12" matches
// "AB12" while "ab12 " does not. Blank input is refused even when the member ID is empty as well.
bool TPlayerFees::UnlockMatches(const QString& typed, const QString& memberID)
{
    return !typed.trimmed().isEmpty() && QString::compare(typed, memberID, Qt::CaseInsensitive) == 0;
}

// On a mismatch it returns false before anything is changed or saved. On a match it adds the
// registration bit to the flags already set, replaces the fee if UnlockFee gives one, and saves.
bool TPlayerFees::Unlock(TPlayer& player, TFeesForm form, const QString& typed, int organization)
{
    if (!UnlockMatches(typed, player.FMemberID))
        return false;
    player.FQVFFlagsHandled |= qfhRegistration;
    if (const std::optional<Currency> fee = UnlockFee(form, organization))
        player.FQVFIDFee = *fee;
    player.Save();
    return true;
}
