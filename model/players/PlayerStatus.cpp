// What stands between a player and the court: the federation's findings and the register validation as
// text and severity, the player's fee and amount due, the prize money statement and the singles status.
#include "model/OrvaneTournament.h"

#include "model/core/ModelRoutines.h"
#include "model/finance/PrizeMoneyRule.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Terminates every line of the flag text, the last one included, so a text with no findings is
// empty and one with two findings holds two of these characters.
constexpr QChar KFlagLineEnd = QLatin1Char('\r');

// What the player still owes the federation after the payments are set against it. The text and the
// severity net a little differently (see NetFederationAmounts).
struct TFederationOwed {
    Currency IDFee;
    Currency Historic;
    Currency CurrentYear;
    Currency OnSite;
    Currency Total;
    Currency Minimum;
};

// Selects the netting rules: Text feeds the lines of QVFFlags, Severity feeds the number from
// QVFFlagStatus. Both start from the same payments but may end with different remainders.
enum class TOwedFor { Text, Severity };

// Spends one pot of credit on the debts in a fixed order. With an ID fee of 50, historic fines of
// 30, current fines of 40 and 60 paid, Severity leaves 0, 20 and 40. Text outside edition 6 leaves
// the fee at 50 and the fines at 0 and 10.
TFederationOwed NetFederationAmounts(const TPlayer& p, TOwedFor use)
{
    const Currency zero;
    const Currency paid = p.FPaidInCash + p.FPrizeMoneyDeductionUSD + p.FQVFRefundUSD;
    Currency credit = paid;
    // Pays one debt from the shared credit, so the order of the calls decides which debt stays
    // open. A zero or negative debt is left as it is; otherwise a negative one would add to the
    // credit.
    const auto consume = [&credit, zero](Currency& owed) {
        if (owed <= zero)
            return;
        if (owed <= credit) {
            credit -= owed;
            owed = zero;
        } else {
            // The credit does not cover this debt, so it is used up here and the debts that follow
            // keep their full amount.
            owed -= credit;
            credit = zero;
        }
    };
    TFederationOwed owed{p.FQVFIDFee, p.FHistoricFines, p.FCurrentYearFines, p.FCodeViolations->TotalFines(),
                         zero, p.FMinimumPayment};
    // Kept before the on-site fines are netted, because the Text total adds them in full and then
    // takes off the whole payment. Using the netted figure would count the same money twice.
    const Currency onSiteBefore = owed.OnSite;
    // The status text shows the ID fee as still open except in the seniors edition; the severity
    // always pays it first.
    if (use == TOwedFor::Severity || Edition() == 6)
        consume(owed.IDFee);
    consume(owed.Historic);
    consume(owed.CurrentYear);
    if (owed.OnSite > zero)
        owed.OnSite = owed.OnSite <= credit ? zero : owed.OnSite - credit;
    if (use == TOwedFor::Text) {
        // For example, on-site fines of 20 and an amount due of 100 with 50 paid give a total of
        // 70.
        owed.Total = onSiteBefore + p.FTotalAmountDue;
        if (owed.Total > zero)
            owed.Total = owed.Total <= paid ? zero : owed.Total - paid;
        // Measured against the whole payment and not the credit left over. The breakdown, the
        // total and the minimum are separate views of the same money and must not be added up.
        if (owed.Minimum > zero)
            owed.Minimum = owed.Minimum <= paid ? zero : owed.Minimum - paid;
    } else {
        // Unlike the Text total, this one leaves out the on-site fines and may drop below zero
        // after an overpayment; QVFFlagStatus only reacts to values above zero.
        owed.Total = p.FTotalAmountDue;
        if (owed.Total > zero)
            owed.Total -= paid;
        if (owed.Minimum > zero)
            owed.Minimum = owed.Minimum <= p.FPaidInCash ? zero : owed.Minimum - paid;
    }
    return owed;
}

// The main-draw, qualifying and total wild-card counters of the entry's kind; none without an entry.
std::optional<std::array<int, 3>> EntryWildCardCounters(const TPlayer& p, const TEntry* entry)
{
    // An entry not linked to an event has no kind to choose counters by, so it is treated like no
    // entry at all.
    if (!entry || !entry->FEvent)
        return std::nullopt;
    if (entry->FEvent->IsDoubles())
        return std::array<int, 3>{p.FWCDoublesMain, p.FWCDoublesQual, p.FWCUsageAllowanceDoubles};
    return std::array<int, 3>{p.FWCSinglesMain, p.FWCSinglesQual, p.FWCUsageAllowanceSingles};
}

// The tournament ID of the information record of the player's gender; none for a player without gender.
std::optional<QString> GenderTournamentID(const TPlayer& p)
{
    const TTournament* t = p.GetTournament();
    const TTournamentInformation* info = nullptr;
    if (p.FGender == gdMen)
        info = t ? t->MensInformation : nullptr;
    else if (p.FGender == gdWomen)
        info = t ? t->WomensInformation : nullptr;
    else
        return std::nullopt;
    // A gender with no information record gives an empty ID, which differs from no ID:
    // HasConcurrentTournament then treats any non-empty concurrency as another tournament.
    return info ? info->FTournamentID : QString();
}

// The concurrency names another tournament than the one of the player's gender; never for a player
// without gender.
bool HasConcurrentTournament(const TPlayer& p)
{
    const std::optional<QString> ownID = GenderTournamentID(p);
    // An empty concurrency also differs from a filled-in ID and would count as concurrent, so
    // callers test for an empty text first.
    return ownID && !SameText(p.FConcurrency, *ownID);
}

bool FlagHandled(const TPlayer& p, TQVFFlagHandledBit bit)
{
    // A set bit means the finding was dealt with, and callers then leave it out. Each finding has
    // its own bit, so clearing one does not touch the others.
    return (p.FQVFFlagsHandled & bit) != 0;
}

QString MoneyFlagLine(const char* caption, Currency amount)
{
    // The line end is already part of the result, so callers append it directly; passing it
    // through their add helper would produce a blank line.
    return QLatin1String(caption) + QStringLiteral(": ") + FloatToStrFixed(amount.ToDouble(), 5, 2) + KFlagLineEnd;
}

bool UsesFederationFlags(const TPlayer& p)
{
    const TTournament* t = p.GetTournament();
    return UsesFederationRules(Edition(), t ? t->FOrganization : 0);
}

} // namespace

// Builds the text from the validation bits unless federation rules apply, in which case QVFFlags
// takes over completely. FlagStatus branches on the same test, so text and severity come from the
// same set of rules.
QString TPlayer::Flags(const TEntry* entry) const
{
    if (UsesFederationFlags(*this))
        return QVFFlags(entry);
    QString text;
    const auto add = [&text](const QString& line) { text += line + KFlagLineEnd; };
    // The two membership findings share one line: when both bits are set, only the missing
    // membership is reported.
    if (FValidationFlags & vfNoActiveMembership)
        add(QStringLiteral("No active membership"));
    else if (FValidationFlags & vfInvalidMembershipType)
        add(QStringLiteral("Invalid membership type"));
    if (FValidationFlags & vfAgeDispensation)
        add(QStringLiteral("Has age dispensation"));
    if (FValidationFlags & vfSuspension)
        add(QStringLiteral("Suspension active"));
    if (FValidationFlags & vfMaxTournaments)
        add(QStringLiteral("Max tournaments reached"));
    if (FValidationFlags & vfMedicalCertificate)
        add(QStringLiteral("Medicial certificate not valid"));
    if (FValidationFlags & vfSafeSportCertificate)
        add(QStringLiteral("Safe sport certificate not valid"));
    if (HasCommittedTournament())
        add(QStringLiteral("Accepted in other tournament(%1)").arg(FConcurrency));
    if (!FValidated)
        add(QStringLiteral("Not validated"));
    return text;
}

// Returns 0 for no finding up to 3 for a blocking one. The checks run from mild to severe and
// simply overwrite the status, so their order matters: age dispensation with a suspension gives 1
// and then 3.
int TPlayer::FlagStatus(const TEntry* entry) const
{
    if (UsesFederationFlags(*this))
        return QVFFlagStatus(entry);
    int status = 0;
    if (FValidationFlags & vfAgeDispensation)
        status = 1;
    if (FValidationFlags & vfInvalidMembershipType)
        status = 2;
    const int blocking = vfNoActiveMembership | vfSuspension | vfMaxTournaments | vfMedicalCertificate
        | vfSafeSportCertificate;
    if ((FValidationFlags & blocking) != 0 || HasCommittedTournament() || !FValidated)
        status = 3;
    return status;
}

QString TPlayer::QVFFlags(const TEntry* entry) const
{
    const TFederationOwed owed = NetFederationAmounts(*this, TOwedFor::Text);
    QString text;
    const auto add = [&text](const QString& line) { text += line + KFlagLineEnd; };
    // The line shows even when the desk marked the concurrency as dealt with; only the severity drops it.
    if (!FConcurrency.isEmpty() && HasConcurrentTournament(*this))
        add(QStringLiteral("Concurrency: ") + FConcurrency);
    if (!FMemberShipCompleted && !FlagHandled(*this, qfhRegistration))
        add(QStringLiteral("QVFID not registered"));
    if (FAgeFlag && !FlagHandled(*this, qfhAgeEligibility))
        add(QStringLiteral("Age Eligibility check"));
    const bool suspended = FSuspended && !FlagHandled(*this, qfhSuspension);
    const bool notEndorsed = !FSanctioned && !FlagHandled(*this, qfhEndorsement);
    const int edition = Edition();
    if (edition == 5) {
        if (suspended)
            add(QStringLiteral("Suspended"));
        if (FMaxTournaments)
            add(QStringLiteral("Max tournaments reached"));
        if (!FHasOLAccount)
            add(QStringLiteral("No Tennis Vendra Account"));
    } else if (IsQVFEdition(edition)) {
        if (suspended)
            add(edition == 2 ? QStringLiteral("Suspended - See QVF Suspension List")
                             : QStringLiteral("Suspended - See separate document"));
        if (notEndorsed && (edition == 2 || edition == 6))
            add(QStringLiteral("Not endorsed"));
    }
    const std::pair<const char*, Currency> money[] = {
        {"QVFID Fee", owed.IDFee},       {"Historic Fines", owed.Historic}, {"Current Year Fines", owed.CurrentYear},
        {"On-site Fines", owed.OnSite},  {"Total Amount Due", owed.Total},  {"Minimum Payment", owed.Minimum}};
    // Tests for non-zero, not for above zero, so a negative stored amount that the netting left
    // alone is printed too.
    for (const auto& [caption, amount] : money)
        if (!amount.IsZero())
            text += MoneyFlagLine(caption, amount);
    // The captions below follow the order of the counters, main draw, qualifying, total; changing
    // one order means changing the other. A counter of 2 in first place gives "Max Main Draw WC
    // reached (2)".
    if (const auto counters = EntryWildCardCounters(*this, entry)) {
        const char* captions[] = {"Max Main Draw WC reached (%1)", "Max Qualifying WC reached (%1)",
                                  "Max total WC reached (%1)"};
        for (size_t i = 0; i < counters->size(); ++i)
            if ((*counters)[i] > 0)
                add(QString::fromLatin1(captions[i]).arg((*counters)[i]));
    }
    return text;
}

int TPlayer::QVFFlagStatus(const TEntry* entry) const
{
    const TFederationOwed owed = NetFederationAmounts(*this, TOwedFor::Severity);
    const Currency zero;
    // Each finding can only raise the severity: a later, milder finding must not hide a blocking one.
    int status = 0;
    const auto raise = [&status](int severity) { status = std::max(status, severity); };
    // Open debts are the mildest finding. On-site fines have a tolerance of one unit: a remainder
    // of 0.80 gets its line in the text but does not raise the severity by itself.
    if (owed.Historic > zero || owed.CurrentYear > zero || owed.OnSite > Currency(1) || owed.Total > zero)
        raise(1);
    if (const auto counters = EntryWildCardCounters(*this, entry))
        if (std::any_of(counters->begin(), counters->end(), [](int used) { return used > 0; }))
            raise(2);
    // An open ID fee or minimum payment weighs more than open fines, and gives at least 2 even
    // when the fines are settled.
    if (owed.IDFee > zero || owed.Minimum > zero)
        raise(2);
    const int edition = Edition();
    const bool suspended = FSuspended && !FlagHandled(*this, qfhSuspension);
    const bool notEndorsed = !FSanctioned && !FlagHandled(*this, qfhEndorsement);
    if (edition == 5) {
        if (!FHasOLAccount && status == 0)
            raise(1);
        if (suspended || FMaxTournaments)
            raise(3);
    }
    // The same open age check blocks in edition 2 but only reaches 2 elsewhere.
    if (FAgeFlag && !FlagHandled(*this, qfhAgeEligibility))
        raise(edition == 2 ? 3 : 2);
    if (suspended && IsQVFEdition(edition))
        raise(3);
    if (notEndorsed && (edition == 2 || edition == 6))
        raise(3);
    if (!FMemberShipCompleted && !FlagHandled(*this, qfhRegistration))
        raise(3);
    // The text is trimmed first, so a concurrency made up of blanks does not block the player.
    if (!Trim(FConcurrency).isEmpty() && HasConcurrentTournament(*this) && !FlagHandled(*this, qfhConcurrency))
        raise(3);
    return status;
}

bool TPlayer::HasCommittedTournament() const
{
    const TTournament* t = GetTournament();
    const QString ownID = t && t->TournamentInformation ? t->TournamentInformation->FTournamentID : QString();
    // Compares with the tournament's general information record, not the one for the player's
    // gender. Without a tournament or record the own ID is empty, so any non-empty concurrency
    // counts as a commitment.
    return !FConcurrency.isEmpty() && !SameText(FConcurrency, ownID);
}

bool TPlayer::QVFIDVisible() const
{
    // The exact opposite of the condition for the "QVFID not registered" line, so the ID is hidden
    // precisely while that finding is open.
    return FMemberShipCompleted || FlagHandled(*this, qfhRegistration);
}

QString TPlayer::QVFIDDisplay() const
{
    return QVFIDVisible() ? FMemberID : QString();
}

Currency TPlayer::QVFCollectedFines() const
{
    // Subtracts the refund paid out, whereas the netting of debts adds a different refund field to
    // the credit; the two sums are not interchangeable.
    return FPaidInCash + FPrizeMoneyDeductionUSD - FQVFRefundPaid;
}

Currency TPlayer::TotalFee() const
{
    const TTournament* t = GetTournament();
    return t ? t->CalculateFee(*FEntries, *FPlayerEntryFormItems) : Currency();
}

Currency TPlayer::AmountDue() const
{
    // Goes negative when the player has overpaid: a fee of 100 with payments of 80 and a discount
    // of 30 gives -10. Without a tournament the fee counts as zero.
    return TotalFee() - FPayments->Total() - FDiscount;
}

// Gathers the player's inputs, has CalculatePrizeMoneyFigures work them out and copies the results
// back. The input fields are not overwritten, so it can be repeated after any input changes. It
// does not call Save itself.
void TPlayer::CalculatePrizeMoney()
{
    const TTournament* t = GetTournament();
    // Everyone not marked as a woman uses the men's record, including a player without gender, for
    // whom GenderTournamentID returns none.
    const TTournamentInformation* info = t ? (FGender == gdWomen ? t->WomensInformation : t->MensInformation)
                                           : nullptr;
    // With no record there is no table or rate, and the figures from an earlier calculation stay
    // in place.
    if (!info)
        return;
    FExchangeRate = Currency::FromDouble(info->FExchangeRate);
    TPrizeMoneyInputs in;
    in.Table = info->FPrizeMoneyCurrency;
    in.Rate = FExchangeRate;
    in.Singles = FPrizeMoneySinglesInput;
    in.Doubles = FPrizeMoneyDoublesInput;
    in.TaxPercentage = FTaxPercentage;
    in.TaxAmount = FTaxAmount;
    in.EntryFee = FQVFEntryFee;
    in.DeductionUSD = FPrizeMoneyDeductionUSD;
    in.OtherPaid = FOtherItemsPaid;
    in.OtherCollected = FOtherItemsCollected;
    const TPrizeMoneyFigures f = CalculatePrizeMoneyFigures(in);
    FTotalPrizeMoneyInput = f.TotalInput;
    FSinglesPrizeMoney = f.Singles;
    FDoublesPrizeMoney = f.Doubles;
    FTotalPrizeMoney = f.Total;
    FTotalTax = f.TotalTax;
    FPrizeMoneyDeduction = f.Deduction;
    FTotalAfterTaxesAndFee = f.TotalAfterTaxesAndFee;
    FTotalDeductions = f.TotalDeductions;
    FPrizeMoneyGrandTotal = f.GrandTotal;
}

void TPlayer::CalculateSinglesStatus()
{
    const TEntry* singles = nullptr;
    // The first entry with a singles event decides; later singles entries are ignored.
    for (const TEntry* entry : *FEntries)
        if (entry->FEvent && !entry->FEvent->IsDoubles()) {
            singles = entry;
            break;
        }
    int status = 0;
    if (singles) {
        const TStageEntry* main = singles->FStageEntries->FindStageType(stMainDraw);
        const TStageEntry* qualifying = singles->FStageEntries->FindStageType(stQualifying);
        // A main draw place counts as 1 only without a wild card. A wild card in the main draw
        // gives 2, as qualifying does, and the accept type matters only when neither stage entry
        // exists.
        if (main && main->FStatus != escWildCard)
            status = 1;
        else if (qualifying || main)
            status = 2;
        else if (singles->FAcceptType == acMain || singles->FAcceptType == acQual)
            status = 3;
    }
    // Saves only on a real change, so repeated calls cause no needless writes. A player whose
    // singles entry is gone falls back to 0, and that is saved as well.
    if (status != FQVFSinglesStatus) {
        FQVFSinglesStatus = status;
        Save();
    }
}
