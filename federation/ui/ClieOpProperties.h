#pragma once
// "ClieOp": the older Dutch collection file of the entry fees still owed by players with a national account
// number, and the recording of those fees as paid. Its company name is the SEPA dialog's account holder.
#include "federation/ui/SEPACollection.h"

class TfrmClieOpProperties : public TCollectionForm {
    Q_OBJECT

  public:
    explicit TfrmClieOpProperties(QWidget* parent = nullptr);
    // Stores the settings, whether or not a file was made.
    ~TfrmClieOpProperties() override;

    // Opens the dialog modally over the window (the players view's command).
    static void Execute(QWidget* parent);

    QLineEdit* edtCompanyName = nullptr;
    QLineEdit* edtAccount = nullptr;

  protected:
    void btnSaveClick() override;

  private:
    bool CheckAccounts();
};
