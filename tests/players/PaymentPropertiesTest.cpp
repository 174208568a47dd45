/*
 * Fills the payment dialog from a record, works its widgets and buttons directly, and checks what
 * comes back. A test adds a payment to the fixture's tournament, passes it to the form with
 * SetPayment, edits fields and clicks OK, Apply or Now. The outcome is read from the payment's own
 * fields, from the prompter's Messages and from Log, which the save callback fills. The methods
 * listed depend on T->FOrganization, so tests that need a particular organisation set it before
 * they create the form. A refused entry has to leave both the payment and Log as they were.
 */
#include "players/PaymentProperties.h"

#include "foundation/Helpers.h"
#include "model/finance/Finance.h"
#include "model/players/Clubs.h"
#include "model/players/Players.h"
#include "platform/system/Services.h"
#include "tests/players/PlayersFixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace {
// Reads the entries by index, so comparing with an expected list checks their order and number as
// well as their wording.
QStringList MethodTexts(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Gives the tests one player to attach payments to. Player is null until SetUp has run and belongs
// to the tournament made for that one test.
class PaymentPropertiesTest : public PlayersTest {
  protected:
    // The method is a plain int, so a test can also store one that the organisation does not
    // offer. The date is always 14 May 2026, 10:30:00, which the tests below rely on.
    TPayment* NewPayment(int method, Currency amount)
    {
        TPayment* payment = T->Payments->Add();
        payment->SetPlayer(Player);
        payment->FPaymentType = method;
        payment->FAmount = amount;
        payment->FPaymentDate = EncodeDateTime(2026, 5, 14, 10, 30, 0, 0);
        return payment;
    }
    void SetUp() override
    {
        // Has to come first: it creates T, which AddPlayer uses.
        PlayersTest::SetUp();
        Player = AddPlayer(QStringLiteral("Ames"), gdWomen, QStringLiteral("Anna"));
    }
    TPlayer* Player = nullptr;
};
} // namespace

TEST_F(PaymentPropertiesTest, OffersTheMethodsOfTheOrganisationInOrderEachCarryingItsNumber)
{
    // Names holds the expected entries in the order of the combo box.
    struct Case {
        int Organization;
        QStringList Names;
    };
    const Case cases[] = {
        {0, {"Cash", "Paypal", "CreditCard", "Bank"}},
        {17, {"Cash", "Paypal", "Stripe", "Admin", "CreditCard", "Bank", "Cheque"}},
        {31, {"Cash", "Paypal", "Active", "Stripe", "CreditCard", "Bank"}},
        {3, {"Cash", "Paypal", "CreditCard", "iDeal", "iDeal2", "Bank"}},
        {104, {"Cash", "Paypal", "CreditCard", "iDeal", "iDeal2", "Bank"}},
        {99, {"Cash", "Paypal", "PayEx", "CreditCard", "Bank"}},
    };
    for (const Case& c : cases) {
        T->FOrganization = c.Organization;
        TfrmPaymentProperties form;
        // Bank is in all six lists, so the same payment can be selected for every organisation.
        form.SetPayment(NewPayment(pmBank, Currency(10)));
        EXPECT_EQ(MethodTexts(form.cbPaymentType), c.Names) << "organisation " << c.Organization;
        EXPECT_EQ(form.cbPaymentType->currentText(), QStringLiteral("Bank"));
        // Bank stands at index 3 for organisation 0 but at index 5 for 17, so the method number
        // must come from the item data and cannot be derived from the index.
        EXPECT_EQ(form.cbPaymentType->currentData().toInt(), int(pmBank));
    }
    T->FOrganization = 17;
    TfrmPaymentProperties form;
    form.SetPayment(NewPayment(pmAdmin, Currency(10)));
    EXPECT_EQ(form.cbPaymentType->currentData().toInt(), int(pmAdmin));
    // Cash, Paypal and Stripe come before it for organisation 17, which puts Admin at index 3.
    EXPECT_EQ(form.cbPaymentType->currentIndex(), 3);
}

TEST_F(PaymentPropertiesTest, LoadsThePaymentAndTheClubAsPayerOfAClubPayment)
{
    // Raw amounts count ten-thousandths: 125000 / 10000 is 12.5, shown with two decimals as 12.50.
    TPayment* payment = NewPayment(pmCash, Currency::FromRaw(125000));
    payment->FCode = QStringLiteral("R-1");
    payment->FPayerID = QStringLiteral("NL01BANK");
    payment->FPayerName = QStringLiteral("A. Ames");
    TfrmPaymentProperties form;
    form.SetPayment(payment);
    EXPECT_EQ(form.lblPayer->text(), Player->FormatName());
    EXPECT_EQ(form.edtAmount->text(), QStringLiteral("12.50"));
    EXPECT_EQ(form.edtCode->text(), QStringLiteral("R-1"));
    EXPECT_EQ(form.edtAccount->text(), QStringLiteral("NL01BANK"));
    EXPECT_EQ(form.edtAccountName->text(), QStringLiteral("A. Ames"));
    EXPECT_EQ(form.dtPaymentDate->date(), QDate(2026, 5, 14));
    EXPECT_EQ(form.dtPaymentTime->time(), QTime(10, 30));

    TClub* club = AddClub(QStringLiteral("TC Noord"));
    TPayment* clubPayment = T->Payments->Add();
    clubPayment->SetClub(club);
    clubPayment->FPaymentType = pmCash;
    // The form is reused for a second payment, so the player's name from the first one must be
    // replaced by the club's.
    form.SetPayment(clubPayment);
    EXPECT_EQ(form.lblPayer->text(), QStringLiteral("TC Noord"));
}

TEST_F(PaymentPropertiesTest, AnOnlinePaymentIsShownOnlyAndOnlyItsTimeOfDayIsWritten)
{
    T->FOrganization = 17;
    // Neither method appears in the lists of the first test, so neither can be picked by hand.
    for (int method : {int(pmOnline), int(pmIncassoClieop)}) {
        TPayment* payment = NewPayment(method, Currency(20));
        TfrmPaymentProperties form;
        form.SetPayment(payment);
        // Organisation 17 offers seven methods; the eighth entry is the payment's own, added so
        // that it can be displayed.
        EXPECT_EQ(form.cbPaymentType->count(), 8);
        EXPECT_EQ(form.cbPaymentType->currentText(),
                  method == pmOnline ? QStringLiteral("Online") : QStringLiteral("Incasso CLIEOP (oud)"));
        EXPECT_TRUE(form.ReadOnlyPayment());
        for (QWidget* field :
             std::initializer_list<QWidget*>{form.cbPaymentType, form.dtPaymentDate, form.edtAmount, form.edtCode,
                                             form.edtAccount, form.edtAccountName, form.btnNow})
            EXPECT_FALSE(field->isEnabled()) << field->objectName().toStdString();
        EXPECT_TRUE(form.dtPaymentTime->isEnabled());

        // Only the time differs from the stored 14 May 10:30:00, so the check at the end also
        // shows that the date survives the write and that seconds are kept.
        form.dtPaymentTime->setTime(QTime(11, 45, 10));
        Log.clear();
        form.btnOK->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(Log, QStringList{"SavePayment"});
        EXPECT_EQ(payment->FPaymentType, method);
        EXPECT_EQ(payment->FAmount, Currency(20));
        EXPECT_EQ(DateTimeToQDateTime(payment->FPaymentDate), QDateTime(QDate(2026, 5, 14), QTime(11, 45, 10)));
    }
}

TEST_F(PaymentPropertiesTest, RefusesAMissingMethodAndAnUnreadableOrZeroAmountAndAcceptsANegativeOne)
{
    // Raw is the expected amount in ten-thousandths and is read only for accepted input.
    struct Case {
        const char* Amount;
        bool Accepted;
        int64_t Raw;
    };
    // An accepted amount keeps its sign and four decimals, and surrounding spaces do not matter:
    // "12.3456" gives 123456 and " 7 " gives 70000.
    const Case cases[] = {{"0", false, 0},      {"0.00", false, 0},        {"abc", false, 0},   {"", false, 0},
                          {"-5", true, -50000}, {"12.3456", true, 123456}, {" 7 ", true, 70000}};
    for (const Case& c : cases) {
        TPayment* payment = NewPayment(pmCash, Currency(30));
        TfrmPaymentProperties form;
        form.SetPayment(payment);
        form.edtAmount->setText(QString::fromLatin1(c.Amount));
        // Messages and Log belong to the fixture and outlive each form, so they are emptied for
        // every case.
        Prompts->Messages.clear();
        Log.clear();
        form.btnOK->click();
        if (c.Accepted) {
            EXPECT_EQ(form.result(), QDialog::Accepted) << c.Amount;
            EXPECT_EQ(payment->FAmount, Currency::FromRaw(c.Raw)) << c.Amount;
            EXPECT_EQ(Log, QStringList{"SavePayment"});
            EXPECT_TRUE(Prompts->Messages.isEmpty());
        } else {
            EXPECT_NE(form.result(), QDialog::Accepted) << c.Amount;
            EXPECT_EQ(Prompts->Messages, QStringList{"Invalid amount entered"}) << c.Amount;
            EXPECT_EQ(Prompts->Types.back(), TMsgDlgType::mtError);
            // The 30 set by NewPayment is still there, so the refusal came before anything was
            // written.
            EXPECT_EQ(payment->FAmount, Currency(30));
            EXPECT_TRUE(Log.isEmpty());
        }
    }

    // A method the organisation no longer offers shows none; OK asks for one until it is chosen.
    T->FOrganization = 0;
    TPayment* stripe = NewPayment(pmStripe, Currency(15));
    TfrmPaymentProperties form;
    form.SetPayment(stripe);
    // Organisation 0 lists no Stripe, and unlike the online methods above it is not added for
    // display, so nothing is selected.
    EXPECT_EQ(form.cbPaymentType->currentIndex(), -1);
    Prompts->Messages.clear();
    Log.clear();
    form.btnApply->click();
    EXPECT_EQ(Prompts->Messages, QStringList{"Please select a payment type"});
    EXPECT_TRUE(Log.isEmpty());
    // Looks the entry up by method number, which gives index 3 here, because positions differ
    // between organisations.
    form.cbPaymentType->setCurrentIndex(form.cbPaymentType->findData(int(pmBank)));
    form.edtAmount->setText(QStringLiteral("-5"));
    form.btnApply->click();
    // Log was not cleared after the refused click, so the single entry covers both clicks on
    // Apply.
    EXPECT_EQ(Log, QStringList{"SavePayment"});
    EXPECT_EQ(stripe->FPaymentType, int(pmBank));
    EXPECT_EQ(AmountToText(stripe->FAmount), QStringLiteral("-5.00"));
    EXPECT_NE(form.result(), QDialog::Accepted); // Apply does not close
}

TEST_F(PaymentPropertiesTest, NowSetsDateAndTimeAndTheWriteJoinsThem)
{
    // Fixes the time that the Now button reads, so the widgets can be compared with exact values.
    ScopedClock clock(QDateTime(QDate(2026, 7, 1), QTime(9, 15, 30)));
    TPayment* payment = NewPayment(pmCash, Currency(10));
    TfrmPaymentProperties form;
    form.SetPayment(payment);
    form.btnNow->click();
    EXPECT_EQ(form.dtPaymentDate->date(), QDate(2026, 7, 1));
    EXPECT_EQ(form.dtPaymentTime->time(), QTime(9, 15, 30));
    form.edtCode->setText(QStringLiteral("X9"));
    form.edtAccount->setText(QStringLiteral("123"));
    form.edtAccountName->setText(QStringLiteral("Holder"));
    form.btnOK->click();
    // Date and time sit in two widgets but end up in the single FPaymentDate, replacing the 14 May
    // 10:30 it started with.
    EXPECT_EQ(DateTimeToQDateTime(payment->FPaymentDate), QDateTime(QDate(2026, 7, 1), QTime(9, 15, 30)));
    EXPECT_EQ(payment->FCode, QStringLiteral("X9"));
    EXPECT_EQ(payment->FPayerID, QStringLiteral("123"));
    EXPECT_EQ(payment->FPayerName, QStringLiteral("Holder"));
}
