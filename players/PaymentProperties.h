#pragma once
// "Payment Properties": the amount, method, date and time, code and account of one payment of a player or a
// club. Openers make a new payment before opening the dialog and delete it again when it is cancelled.
// Online payments and old direct-debit collections can only be viewed: their time of day stays editable.
#include "players/PropertiesFrame.h"

#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTimeEdit;
class TPayment;

// The payment methods as their numbers are stored.
enum TPaymentMethodCode : int {
    pmCash = 1,
    pmOnline = 2,
    pmCreditCard = 3,
    pmBank = 4,
    pmIncassoClieop = 5,
    pmPaypal = 6,
    pmActive = 7,
    pmNuPay = 8,
    pmCheque = 9,
    pmIDeal = 10,
    pmGMO = 13,
    pmMTC = 14,
    pmIDeal2 = 16,
    pmStripe = 17,
    pmPayEx = 18,
    pmAdmin = 1000
};

// The methods the dialog offers to the organisation, in the order shown.
std::vector<int> OfferedPaymentMethods(int organization);

class TfrmPaymentProperties : public TPlayersPropertiesForm {
    Q_OBJECT
  public:
    explicit TfrmPaymentProperties(QWidget* parent = nullptr);

    void SetPayment(TPayment* aPayment);
    bool Store() override;
    // Whether the payment is one the dialog only shows (an online payment or an old collection).
    bool ReadOnlyPayment() const { return FReadOnly; }

    TPayment* Payment = nullptr; // not owned
    QLabel* lblPayer;
    QLineEdit* edtAmount;
    QComboBox* cbPaymentType;
    QDateEdit* dtPaymentDate;
    QTimeEdit* dtPaymentTime;
    QPushButton* btnNow;
    QLineEdit* edtCode;
    QLineEdit* edtAccount;
    QLineEdit* edtAccountName;

  private:
    void FillMethods();
    void SetReadOnly(bool readOnly);
    bool FReadOnly = false;
};
