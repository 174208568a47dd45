#pragma once
// "SEPA Incasso": the SEPA direct-debit file of the entry fees still owed by players with an IBAN, and the
// recording of those fees as paid. The organiser's account and bank settings belong to the tournament file;
// the account holder is the one the ClieOp dialog uses as its company name.
#include "federation/ui/SEPACollection.h"

class QComboBox;

class TfrmSEPAProperties : public TCollectionForm {
    Q_OBJECT

  public:
    explicit TfrmSEPAProperties(QWidget* parent = nullptr);
    // Stores the settings, whether or not a file was made.
    ~TfrmSEPAProperties() override;

    // Opens the dialog modally over the window (the players view's command).
    static void Execute(QWidget* parent);

    QComboBox* cbBank = nullptr;
    QLineEdit* edtAccountName = nullptr;
    QLineEdit* edtAccountIBAN = nullptr;
    QLineEdit* edtAccountBIC = nullptr;
    QLineEdit* edtIncassantID = nullptr;
    QComboBox* cbStatus = nullptr;

  protected:
    void btnSaveClick() override;

  private:
    bool CheckAccounts();
};
