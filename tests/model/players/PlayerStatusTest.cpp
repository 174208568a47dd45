// The player's status at the desk: the register validation's and the federation's findings as text and
// severity, the netting of payments against what is owed, the fee and amount due, the prize money
// statement and the singles status.
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

namespace {

// Sets fields on a player and compares the findings text with the severity, then checks the
// amounts and the singles status derived from such fields. Text and severity are asserted side by
// side because their rules differ in places, so one can't be deduced from the other. Severity runs
// from 0 for nothing, through 1 for attention and 2 for a warning, to 3 for a blocking finding.
// The rules depend on the edition, which a ScopedEdition sets, and on the player's gender, which
// picks the tournament record. StatusCents builds exact amounts from whole cents, so 60 becomes
// 0.60.
Currency StatusCents(int64_t cents)
{
    return Currency::FromRaw(cents * (Currency::Scale / 100));
}

class PlayerStatusTest : public ModelTest {
protected:
    // The base set-up comes first because the lines after it already use T. The three tournament
    // IDs differ so that a comparison with a player's concurrency reveals which record was
    // consulted.
    void SetUp() override
    {
        ModelTest::SetUp();
        T->TournamentInformations->Init();
        T->TournamentInformation->FTournamentID = "T-100";
        T->MensInformation->FTournamentID = "M-200";
        T->WomensInformation->FTournamentID = "W-300";
        Man = AddPlayer("Ames", gdMen);
    }

    // A player with nothing against him under the federation's rules.
    TPlayer* AddClearPlayer(const QString& name, int gender = gdMen)
    {
        TPlayer* p = AddPlayer(name, gender);
        // Left unset, these three would add the lines on registration, endorsement and the missing
        // account in the editions that check them, and would blur the finding under test.
        p->FMemberShipCompleted = true;
        p->FSanctioned = true;
        p->FHasOLAccount = true;
        return p;
    }

    // On-site fines are the sum of a player's code violations, so several calls add up.
    void AddFine(TPlayer* player, Currency fine)
    {
        TCodeViolation* cv = T->CodeViolations->Add();
        cv->FFine = fine;
        cv->SetPlayer(player);
    }

    // Makes a new event on each call, so a player can hold several entries of the same type. The
    // order of the calls matters to the singles status, which goes by the first singles entry. The
    // fee sits on the event and reaches the player's total through the entry.
    TEntry* EnterEvent(TPlayer* player, int gameType, Currency fee = Currency())
    {
        TEvent* event = T->Events->Add();
        event->FEventType = gameType;
        event->FFee = fee;
        TEntry* e = T->Entries->Add();
        e->SetEvent(event);
        e->SetPlayer1(player);
        return e;
    }

    TPlayer* Man = nullptr;
};

TEST_F(PlayerStatusTest, RegisterValidationNamesOnlyTheStrongerMembershipFinding)
{
    ScopedEdition edition(0);
    Man->FValidated = true;
    // Both membership bits are set, but the text names just the missing membership. With that bit
    // gone the type finding appears, and the severity falls from 3 to 2.
    Man->FValidationFlags = vfNoActiveMembership | vfInvalidMembershipType;
    EXPECT_EQ(Man->Flags(nullptr), "No active membership\r");
    EXPECT_EQ(Man->FlagStatus(nullptr), 3);

    Man->FValidationFlags = vfInvalidMembershipType;
    EXPECT_EQ(Man->Flags(nullptr), "Invalid membership type\r");
    EXPECT_EQ(Man->FlagStatus(nullptr), 2);
}

TEST_F(PlayerStatusTest, AgeDispensationIsOnlyAttentionUnlessThePlayerIsNotValidated)
{
    ScopedEdition edition(0);
    Man->FValidationFlags = vfAgeDispensation;
    Man->FValidated = true;
    EXPECT_EQ(Man->Flags(nullptr), "Has age dispensation\r");
    EXPECT_EQ(Man->FlagStatus(nullptr), 1);

    // The missing validation adds its line after the dispensation and lifts the severity from 1 to
    // 3, since the gravest finding decides.
    Man->FValidated = false;
    EXPECT_EQ(Man->Flags(nullptr), "Has age dispensation\rNot validated\r");
    EXPECT_EQ(Man->FlagStatus(nullptr), 3);
}

TEST_F(PlayerStatusTest, RegisterValidationListsEveryFindingInItsOrder)
{
    ScopedEdition edition(0);
    Man->FValidated = false;
    // Sets seven flag bits at once. The membership type still gets no line, because it gives way
    // to the missing membership. The foreign tournament's ID is shown in brackets within its own
    // line.
    Man->FValidationFlags = 127;
    Man->FConcurrency = "X-9";
    EXPECT_EQ(Man->Flags(nullptr),
              "No active membership\rHas age dispensation\rSuspension active\rMax tournaments reached\r"
              "Medicial certificate not valid\rSafe sport certificate not valid\r"
              "Accepted in other tournament(X-9)\rNot validated\r");

    // Each blocking finding alone gives 3.
    Man->FValidated = true;
    Man->FConcurrency.clear();
    for (int bit : {vfSuspension, vfNoActiveMembership, vfMedicalCertificate, vfMaxTournaments, vfSafeSportCertificate}) {
        // The dispensation, worth 1 by itself, is mixed in to show that it doesn't pull a blocking
        // 3 down.
        Man->FValidationFlags = bit | vfAgeDispensation;
        EXPECT_EQ(Man->FlagStatus(nullptr), 3) << bit;
    }
    Man->FValidationFlags = 0;
    EXPECT_EQ(Man->Flags(nullptr), QString());
    EXPECT_EQ(Man->FlagStatus(nullptr), 0);
    Man->FConcurrency = "t-100";  // this tournament, in other letter case
    EXPECT_FALSE(Man->HasCommittedTournament());
    EXPECT_EQ(Man->FlagStatus(nullptr), 0);
    // One character away from T-100 makes it another tournament, which gives 3 without any flag
    // bit set.
    Man->FConcurrency = "T-101";
    EXPECT_TRUE(Man->HasCommittedTournament());
    EXPECT_EQ(Man->FlagStatus(nullptr), 3);
}

TEST_F(PlayerStatusTest, FederationRulesHoldInTheFederationEditionsAndForSomeOrganisations)
{
    TPlayer* p = AddClearPlayer("Baker");
    p->FMemberShipCompleted = false;
    // Keeps "Not validated" out of the result for edition 0, which has to be empty.
    p->FValidated = true;
    for (int editionNr : {1, 2, 5, 6, 7, 8}) {
        ScopedEdition edition(editionNr);
        EXPECT_EQ(p->Flags(nullptr), "QVFID not registered\r") << editionNr;
        EXPECT_EQ(p->FlagStatus(nullptr), 3) << editionNr;
    }
    ScopedEdition edition(0);
    EXPECT_EQ(p->Flags(nullptr), QString());
    EXPECT_EQ(p->FlagStatus(nullptr), 0);
    // Edition 0 is still in force here, so the organisation number alone brings the federation's
    // rules in.
    for (int organization : {83, 102, 126, 141}) {
        T->FOrganization = organization;
        EXPECT_EQ(p->Flags(nullptr), "QVFID not registered\r") << organization;
    }
}

TEST_F(PlayerStatusTest, TheTextNetsTheIDFeeOnlyInTheSeniorsEditionTheSeverityAlways)
{
    TPlayer* p = AddClearPlayer("Baker");
    // In edition 6 the 60 paid first covers the ID fee of 50, and the remaining 10 reduces the
    // historic fines from 30 to 20. In edition 2 the text sets the 60 against the fines alone,
    // which settles them and leaves the fee shown in full. The severity nets the fee in both, so
    // the 20 still open gives 1 each time.
    p->FQVFIDFee = 50;
    p->FHistoricFines = 30;
    p->FPaidInCash = 60;
    {
        ScopedEdition edition(6);
        EXPECT_EQ(p->QVFFlags(nullptr), "Historic Fines: 20.00\r");
        EXPECT_EQ(p->QVFFlagStatus(nullptr), 1);
    }
    {
        ScopedEdition edition(2);
        EXPECT_EQ(p->QVFFlags(nullptr), "QVFID Fee: 50.00\r");
        EXPECT_EQ(p->QVFFlagStatus(nullptr), 1);
    }
    // Unpaid, the ID fee is a warning.
    p->FPaidInCash = 0;
    ScopedEdition edition(6);
    EXPECT_EQ(p->QVFFlags(nullptr), "QVFID Fee: 50.00\rHistoric Fines: 30.00\r");
    // The open ID fee gives 2 and outweighs the fines, which alone give 1.
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 2);
}

TEST_F(PlayerStatusTest, PaymentsOfEveryKindAreSetAgainstTheFinesInOrder)
{
    ScopedEdition edition(6);
    TPlayer* p = AddClearPlayer("Baker");
    p->FHistoricFines = 30;
    p->FCurrentYearFines = 40;
    p->FPaidInCash = 20;
    p->FPrizeMoneyDeductionUSD = 15;
    p->FQVFRefundUSD = 5;  // 40 paid: historic settled, 30 of the current year left
    EXPECT_EQ(p->QVFFlags(nullptr), "Current Year Fines: 30.00\r");
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 1);

    // 30 and 10 owed equal the 40 paid, so an exact payment leaves neither a line nor a severity.
    p->FCurrentYearFines = 10;  // everything paid
    EXPECT_EQ(p->QVFFlags(nullptr), QString());
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 0);
}

TEST_F(PlayerStatusTest, OnSiteFinesOfOneDollarOrLessAreNoFinding)
{
    ScopedEdition edition(6);
    TPlayer* p = AddClearPlayer("Baker");
    // 0.60 and 0.40 add up to exactly 1.00, the highest sum that still has severity 0.
    AddFine(p, StatusCents(60));
    AddFine(p, StatusCents(40));
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 0);
    // The text shows them, and counts them into the total due as well.
    EXPECT_EQ(p->QVFFlags(nullptr), "On-site Fines: 1.00\rTotal Amount Due: 1.00\r");

    // One more cent makes 1.01 and crosses the limit.
    AddFine(p, StatusCents(1));
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 1);

    // Paying the full 1.01 removes the fines line and the total due line together.
    p->FPaidInCash = StatusCents(101);
    EXPECT_EQ(p->QVFFlags(nullptr), QString());
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 0);
}

TEST_F(PlayerStatusTest, TotalDueAndMinimumPaymentAreNettedAgainstEverythingPaid)
{
    ScopedEdition edition(2);
    TPlayer* p = AddClearPlayer("Baker");
    p->FTotalAmountDue = 100;
    p->FMinimumPayment = 50;
    // Cash and refund make 30, which is taken from both figures separately: 100 becomes 70 and 50
    // becomes 20. The open minimum payment gives 2, whereas an open total alone gives 1.
    p->FPaidInCash = 20;
    p->FQVFRefundUSD = 10;
    EXPECT_EQ(p->QVFFlags(nullptr), "Total Amount Due: 70.00\rMinimum Payment: 20.00\r");
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 2);

    p->FPaidInCash = 0;
    // A deduction of 50 meets the minimum exactly, so only the rest of the total remains and the
    // severity is 1.
    p->FPrizeMoneyDeductionUSD = 50;
    p->FQVFRefundUSD = 0;
    EXPECT_EQ(p->QVFFlags(nullptr), "Total Amount Due: 50.00\r");
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 1);
    p->FTotalAmountDue = 0;
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 0);
    // One dollar short of the minimum is already a warning, even with no total due. The tolerance
    // of one dollar for on-site fines doesn't apply here.
    p->FPrizeMoneyDeductionUSD = 49;
    EXPECT_EQ(p->QVFFlags(nullptr), "Minimum Payment: 1.00\r");
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 2);
}

TEST_F(PlayerStatusTest, FederationFindingsByEdition)
{
    TPlayer* p = AddClearPlayer("Baker");
    p->FSuspended = true;
    p->FSanctioned = false;
    p->FMaxTournaments = true;
    p->FHasOLAccount = false;
    struct Case {
        int edition;
        const char* text;
        int severity;
    };
    // The player has all four findings at once, so each row shows which of them its edition
    // reports and how it words the suspension. Endorsement appears in editions 2 and 6, the
    // tournament limit and the account in 5. The suspension keeps the severity at 3 throughout.
    const Case cases[] = {
        {1, "Suspended - See separate document\r", 3},
        {2, "Suspended - See QVF Suspension List\rNot endorsed\r", 3},
        {6, "Suspended - See separate document\rNot endorsed\r", 3},
        {7, "Suspended - See separate document\r", 3},
        {8, "Suspended - See separate document\r", 3},
        {5, "Suspended\rMax tournaments reached\rNo Tennis Vendra Account\r", 3},
    };
    for (const Case& c : cases) {
        ScopedEdition edition(c.edition);
        EXPECT_EQ(p->QVFFlags(nullptr), c.text) << c.edition;
        EXPECT_EQ(p->QVFFlagStatus(nullptr), c.severity) << c.edition;
    }

    // Marked as dealt with, suspension and endorsement neither show nor count.
    p->FQVFFlagsHandled = qfhSuspension | qfhEndorsement;
    for (int editionNr : {1, 2, 6}) {
        ScopedEdition edition(editionNr);
        EXPECT_EQ(p->QVFFlags(nullptr), QString()) << editionNr;
        EXPECT_EQ(p->QVFFlagStatus(nullptr), 0) << editionNr;
    }
    ScopedEdition edition(5);
    EXPECT_EQ(p->QVFFlags(nullptr), "Max tournaments reached\rNo Tennis Vendra Account\r");
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 3);
    p->FMaxTournaments = false;
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 1);  // no account: attention
}

TEST_F(PlayerStatusTest, AgeEligibilityNeverLowersABlockingFinding)
{
    TPlayer* p = AddClearPlayer("Baker");
    p->FAgeFlag = true;
    {
        ScopedEdition edition(6);
        EXPECT_EQ(p->QVFFlags(nullptr), "Age Eligibility check\r");
        EXPECT_EQ(p->QVFFlagStatus(nullptr), 2);
    }
    {
        ScopedEdition edition(2);
        // The same age finding blocks in edition 2 but is a warning in editions 6 and 5.
        EXPECT_EQ(p->QVFFlagStatus(nullptr), 3);
    }
    ScopedEdition edition(5);
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 2);
    // The age finding is still present with its 2, and the suspension's 3 must survive beside it.
    // The tournament limit is tried the same way below.
    p->FSuspended = true;
    EXPECT_EQ(p->QVFFlags(nullptr), "Age Eligibility check\rSuspended\r");
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 3);
    p->FSuspended = false;
    p->FMaxTournaments = true;
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 3);
    // Unlike concurrency, an age finding marked as handled vanishes from the text as well as from
    // the severity.
    p->FQVFFlagsHandled = qfhAgeEligibility;
    p->FMaxTournaments = false;
    EXPECT_EQ(p->QVFFlags(nullptr), QString());
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 0);
}

TEST_F(PlayerStatusTest, ConcurrencyIsCheckedAgainstTheTournamentOfThePlayersGender)
{
    ScopedEdition edition(6);
    TPlayer* man = AddClearPlayer("Baker");
    TPlayer* woman = AddClearPlayer("Clark", gdWomen);
    TPlayer* unknown = AddClearPlayer("Dunn", gdNone);
    for (TPlayer* p : {man, woman, unknown})
        p->FConcurrency = "m-200";

    EXPECT_EQ(man->QVFFlags(nullptr), QString());
    EXPECT_EQ(man->QVFFlagStatus(nullptr), 0);
    EXPECT_EQ(woman->QVFFlags(nullptr), "Concurrency: m-200\r");
    EXPECT_EQ(woman->QVFFlagStatus(nullptr), 3);
    EXPECT_EQ(unknown->QVFFlags(nullptr), QString());
    EXPECT_EQ(unknown->QVFFlagStatus(nullptr), 0);

    // Dealt with: the line stays, the severity drops it.
    woman->FQVFFlagsHandled = qfhConcurrency;
    EXPECT_EQ(woman->QVFFlags(nullptr), "Concurrency: m-200\r");
    EXPECT_EQ(woman->QVFFlagStatus(nullptr), 0);
}

TEST_F(PlayerStatusTest, WildCardLimitsCountOnlyForTheEntrysKind)
{
    ScopedEdition edition(6);
    TPlayer* p = AddClearPlayer("Baker");
    TEntry* singles = EnterEvent(p, gtSingles);
    TEntry* doubles = EnterEvent(p, gtDoubles);
    // Four different numbers, so the value in brackets tells which field a line came from.
    p->FWCSinglesMain = 1;
    p->FWCSinglesQual = 2;
    p->FWCUsageAllowanceSingles = 3;
    p->FWCDoublesQual = 4;

    // Without an entry there is no kind to check, so none of the limits is reported.
    EXPECT_EQ(p->QVFFlags(nullptr), QString());
    EXPECT_EQ(p->QVFFlagStatus(nullptr), 0);
    EXPECT_EQ(p->QVFFlags(singles),
              "Max Main Draw WC reached (1)\rMax Qualifying WC reached (2)\rMax total WC reached (3)\r");
    EXPECT_EQ(p->QVFFlagStatus(singles), 2);
    EXPECT_EQ(p->QVFFlags(doubles), "Max Qualifying WC reached (4)\r");
    EXPECT_EQ(p->QVFFlagStatus(doubles), 2);
    // Zero means that no limit was reached. The singles fields are still set, so the result 0 also
    // shows that they don't count for a doubles entry.
    p->FWCDoublesQual = 0;
    EXPECT_EQ(p->QVFFlagStatus(doubles), 0);
}

TEST_F(PlayerStatusTest, FederationIDAndCollectedFines)
{
    TPlayer* p = AddPlayer("Baker", gdMen);
    p->FMemberID = "Q123";
    // The ID is stored but stays hidden while the registration is neither completed nor marked as
    // handled; either of the two is enough to show it.
    EXPECT_FALSE(p->QVFIDVisible());
    EXPECT_EQ(p->QVFIDDisplay(), QString());
    p->FQVFFlagsHandled = qfhRegistration;
    EXPECT_EQ(p->QVFIDDisplay(), "Q123");
    p->FQVFFlagsHandled = 0;
    p->FMemberShipCompleted = true;
    EXPECT_EQ(p->QVFIDDisplay(), "Q123");

    p->FPaidInCash = 40;
    p->FPrizeMoneyDeductionUSD = 25;
    p->FQVFRefundPaid = 15;
    // Cash and deduction are added and the refund paid out is taken off: 40 + 25 - 15 = 50.
    EXPECT_EQ(p->QVFCollectedFines(), Currency(50));
}

TEST_F(PlayerStatusTest, AmountDueIsTheFeeLessPaymentsAndDiscountAndMayBeNegative)
{
    TPlayer* p = AddPlayer("Baker", gdMen);
    EnterEvent(p, gtSingles, 100);
    TPayment* payment = T->Payments->Add();
    payment->FAmount = 80;
    payment->SetPlayer(p);
    p->FDiscount = 30;

    EXPECT_EQ(p->TotalFee(), Currency(100));
    // 100 - 80 - 30 = -10. An overpayment stays negative instead of stopping at zero, and the
    // total fee remains 100 because the discount enters only here.
    EXPECT_EQ(p->AmountDue(), Currency(-10));
}

TEST_F(PlayerStatusTest, PrizeMoneyStatementInDollars)
{
    T->MensInformation->FPrizeMoneyCurrency = pmUSD;
    T->MensInformation->FExchangeRate = 0.9;
    // A different rate on the women's record, so using the wrong record for this man would double
    // the inputs instead of giving 900 and 450.
    T->WomensInformation->FExchangeRate = 2;
    TPlayer* p = AddPlayer("Baker", gdMen);
    p->FPrizeMoneySinglesInput = 1000;
    p->FPrizeMoneyDoublesInput = 500;
    p->FTaxPercentage = 10;
    p->FTaxAmount = 5;
    // The inputs are converted before tax: 1000 and 500 at 0.9 give 1350, from which 10 percent
    // and the fixed 5 are taken.
    p->CalculatePrizeMoney();

    EXPECT_EQ(p->FExchangeRate, StatusCents(90));
    EXPECT_EQ(p->FSinglesPrizeMoney, Currency(900));
    EXPECT_EQ(p->FDoublesPrizeMoney, Currency(450));
    EXPECT_EQ(p->FTotalPrizeMoneyInput, Currency(1500));
    EXPECT_EQ(p->FTotalPrizeMoney, Currency(1350));
    EXPECT_EQ(p->FTotalTax, Currency(140));  // 135 of percentage tax and 5 fixed
    EXPECT_EQ(p->FTotalAfterTaxesAndFee, Currency(1210));
    EXPECT_EQ(p->FPrizeMoneyGrandTotal, Currency(1210));

    // Fines deducted in dollars, other items and the federation's entry fee.
    p->FPrizeMoneyDeductionUSD = StatusCents(1010);  // 10.10 x 0.9
    p->FOtherItemsPaid = 20;
    p->FOtherItemsCollected = 7;
    p->FQVFEntryFee = 10;
    // A second call works everything out afresh from the inputs, not on top of the first result.
    // The entry fee lowers 1210 to 1200 ahead of the deductions. These are 9.09 + 20 - 7 = 22.09,
    // since collected items count in the player's favour, and the grand total is 1177.91.
    p->CalculatePrizeMoney();
    EXPECT_EQ(p->FPrizeMoneyDeduction, StatusCents(909));
    EXPECT_EQ(p->FTotalAfterTaxesAndFee, Currency(1200));
    EXPECT_EQ(p->FTotalDeductions, StatusCents(909 + 2000 - 700));
    EXPECT_EQ(p->FPrizeMoneyGrandTotal, StatusCents(120000 - 909 - 2000 + 700));
}

TEST_F(PlayerStatusTest, PrizeMoneyStatementInEurosTakesTheInputsAndTheWomensRecord)
{
    T->WomensInformation->SetPrizeMoneyCurrency(pmEUR);
    // The rate is copied to the player but not applied: with pmEUR the inputs pass through
    // unchanged, so 1000 stays 1000 and not 500.
    T->WomensInformation->FExchangeRate = 0.5;
    TPlayer* p = AddPlayer("Clark", gdWomen);
    p->FPrizeMoneySinglesInput = 1000;
    p->FPrizeMoneyDoublesInput = 333;
    p->FTaxPercentage = 12.5;
    p->CalculatePrizeMoney();

    EXPECT_EQ(p->FExchangeRate, StatusCents(50));
    EXPECT_EQ(p->FSinglesPrizeMoney, Currency(1000));
    EXPECT_EQ(p->FDoublesPrizeMoney, Currency(333));
    EXPECT_EQ(p->FTotalPrizeMoney, Currency(1333));
    // 12.5 percent of 1333 lies exactly between two cents. Rounding half up would give 166.63, so
    // this value pins the rounding to the even cent.
    EXPECT_EQ(p->FTotalTax, StatusCents(16662));  // 166.625 to the even cent
    EXPECT_EQ(p->FTotalAfterTaxesAndFee, StatusCents(133300 - 16662));
}

class SinglesStatusTest : public PlayerStatusTest {
protected:
    // Recording starts after the base set-up, so nothing done while creating Man can end up in the
    // Log that the save test expects to be empty.
    void SetUp() override
    {
        PlayerStatusTest::SetUp();
        RecordEvents();
    }
};

TEST_F(SinglesStatusTest, FromTheFirstSinglesEntrysPlaceInTheDraws)
{
    struct Case {
        const char* what;
        int mainStatus;  // -1: no main-draw place
        bool qualifying;
        int acceptType;
        int status;
    };
    // A place in a draw outranks the accept type, and the main draw outranks the qualifying. The
    // first row has both places and gives 1; the third is accepted for the main draw but placed in
    // the qualifying, so it gives 2 and not 3.
    const Case cases[] = {
        {"direct acceptance in the main draw", escDirectAcceptance, true, acNone, 1},
        {"main-draw wild card", escWildCard, false, acNone, 2},
        {"qualifying place", -1, true, acMain, 2},
        {"accepted for the main draw, not placed", -1, false, acMain, 3},
        {"accepted for the qualifying, not placed", -1, false, acQual, 3},
        {"alternate", -1, false, acAlternate, 0},
    };
    for (const Case& c : cases) {
        TPlayer* p = AddPlayer(c.what, gdMen);
        EnterEvent(p, gtDoubles);  // doubles entries do not count
        TEntry* singles = EnterEvent(p, gtSingles);
        singles->FAcceptType = c.acceptType;
        // The accept status is passed on as it is, so -1 marks a missing place and 0 remains
        // usable as a real status.
        if (c.mainStatus >= 0)
            PutOnStage(singles, stMainDraw, c.mainStatus);
        if (c.qualifying)
            PutOnStage(singles, stQualifying, escQualifyingAcceptance);
        // Taken alone, this entry would give 3, so the alternate's 0 shows that the search stops
        // at the first singles entry.
        EnterEvent(p, gtSingles)->FAcceptType = acMain;  // a later singles entry does not count
        // 9 is not an expected result in any row, so even the 0 for the alternate must have been
        // written by the calculation.
        p->FQVFSinglesStatus = 9;
        p->CalculateSinglesStatus();
        EXPECT_EQ(p->FQVFSinglesStatus, c.status) << c.what;
    }
}

TEST_F(SinglesStatusTest, SavesOnlyWhenTheStatusChanges)
{
    EXPECT_EQ(Man->FQVFSinglesStatus, 0);
    // The stored status already equals the calculated one, and that comparison is what suppresses
    // the save.
    Man->CalculateSinglesStatus();  // no singles entry: 0, unchanged
    EXPECT_TRUE(Log.isEmpty());

    EnterEvent(Man, gtSingles)->FAcceptType = acQual;
    Man->CalculateSinglesStatus();
    EXPECT_EQ(Man->FQVFSinglesStatus, 3);
    EXPECT_EQ(Log, QStringList{"SavePlayer"});
    // The status is 3 before and after, so the Log keeps its single entry from the change from 0
    // to 3.
    Man->CalculateSinglesStatus();
    EXPECT_EQ(Log, QStringList{"SavePlayer"});
}

}  // namespace
