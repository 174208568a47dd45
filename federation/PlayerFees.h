#pragma once
// The money a player settles with the federation at the desk: the federation ID fee, fines carried over and
// issued on site, cash taken, prize money withheld and refunds. The three fees dialogs (professional, juniors,
// seniors) read their boxes into a TPlayerFees and let it compute the totals and the balance, check the
// amounts and store them; the unlock of the federation ID lives here too. Amounts are US dollars.
#include "platform/rtl/Currency.h"

#include <QString>
#include <optional>
#include <utility>
#include <vector>

class TPlayer;
class TTournamentInformation;

// Which of the three dialogs: they differ in what they show, check and store.
enum class TFeesForm { Professional, Juniors, Seniors };

// The report in which a payment is declared (TPlayer::FPaymentIssued). The professional dialog offers the
// first four, the seniors dialog none, the midweek and the final report; refunds are only reported.
enum TPaymentCollectedCode : int {
    pcNone = 0,
    pcBeforeMidweekReport = 1,
    pcChangedAfterMidweekReport = 2,
    pcAddedAfterMidweekReport = 3,
    pcMidweekReport = 11,
    pcFinalReport = 12,
    pcRefunds = 99
};
// The codes a dialog lists, in list order, with their texts; the juniors dialog lists none.
std::vector<std::pair<int, QString>> PaymentCollectedItems(TFeesForm form);

// An amount typed in a box, with the locale's decimal separator; text that is no number counts as 0.
Currency AmountFromText(const QString& text);
// Two decimals in fixed notation, the locale's separator; empty for 0.
QString AmountText(Currency amount);
// The same, also for 0 ("0.00").
QString PlainAmountText(Currency amount);

// The information record of the player's gender: the women's for a woman, the men's for anyone else; none
// without a tournament.
const TTournamentInformation* PlayerInformation(const TPlayer* player);
// The record's exchange rate (local units per dollar) as a fixed-point value; 0 without a record.
Currency InformationRate(const TTournamentInformation* info);
// The local amount of a dollar amount at the rate.
Currency LocalAmount(Currency usd, Currency rate);

// The boxes whose amounts may not be negative, in the order they are checked.
enum class TFeesBox { OnSiteFines, RefundIssued, RefundedToPlayer, PaidInCash, PrizeMoneyDeduction };
// "You cannot enter a negative amount for "<name>"." for the box.
QString NegativeAmountText(TFeesBox box);

class TPlayerFees {
  public:
    explicit TPlayerFees(TFeesForm form) : Form(form) {}

    // What Apply decides before storing anything.
    enum class TVerdict {
        Store,              // store at once
        NegativeAmount,     // refuse: the box NegativeBox holds a negative amount
        ConfirmPaymentCode, // ask whether the chosen report is right; store on Yes
        SelectPaymentCode   // refuse: money moved but no report was chosen
    };

    const TFeesForm Form;

    // The values of the boxes.
    Currency QVFIDFee;
    Currency HistoricFines;
    Currency CurrentYearFines;
    Currency OnSiteFines;
    Currency RefundIssued;
    Currency RefundedToPlayer;
    Currency PaidInCash;
    Currency PrizeMoneyDeduction;
    // The payment-collected item the list shows: none when the stored code is not one the dialog lists, until
    // the user picks an item.
    std::optional<int> SelectedPaymentCode;
    // The player's code when loaded: what is stored back while no item is selected.
    int StoredPaymentCode = pcNone;

    // Derived by CalculateTotals.
    Currency TotalAmountDue;
    Currency MinimumPayment;
    // The first negative box Check found.
    TFeesBox NegativeBox = TFeesBox::OnSiteFines;

    // Takes the player's stored amounts and code; the on-site fines of the professional dialog are the
    // player's code-violation fines. Minimum and total are the stored ones until CalculateTotals.
    void Load(const TPlayer& player);
    // Professional: the total is historic plus current-year fines (the fee is paid online, not here), and the
    // minimum is the historic fines, or the whole total from 500.00 on. Juniors and seniors: both are the fee.
    void CalculateTotals();
    // Positive when the player owes, negative when he is owed. Professional: total + on-site fines - cash -
    // deduction - refund issued + refunded to player; seniors: fee - cash - refund issued + refunded to
    // player; juniors keep no balance (0).
    Currency Balance() const;
    // The checks of Apply in their order; the juniors dialog checks nothing.
    TVerdict Check();
    // Writes what the dialog stores into the player and saves him. The handled bits come from the check
    // boxes: the professional dialog writes only bits 0 and 10, the others 0, 8, 9 and 10; every other bit
    // stays.
    void Store(TPlayer& player, bool concurrency, bool suspension, bool endorsement, bool ageEligibility) const;

    // The fee an unlock sets for the tournament's organisation profile; none where it keeps the fee.
    static std::optional<Currency> UnlockFee(TFeesForm form, int organization);
    // Whether the typed ID unlocks the member ID: not blank, and equal ignoring letter case.
    static bool UnlockMatches(const QString& typed, const QString& memberID);
    // The unlock: marks the ID as unlocked, sets the fee of the organisation and saves the player at once,
    // so that cancelling the dialog keeps it. False, changing nothing, when the typed ID does not match.
    static bool Unlock(TPlayer& player, TFeesForm form, const QString& typed, int organization);
};
