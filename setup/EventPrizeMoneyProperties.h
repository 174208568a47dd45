#pragma once
// "Event Prize Money Properties": the amount for a range of final positions of an event. Nothing is
// checked: a text that is no number stores 0. Apply and OK save the row.
#include "setup/SetupForm.h"

class QLineEdit;
class TEventPrizeMoney;

class TfrmEventPrizeMoneyProperties : public TSetupForm {
    Q_OBJECT
  public:
    explicit TfrmEventPrizeMoneyProperties(QWidget* parent = nullptr);

    void SetEventPrizeMoney(TEventPrizeMoney* aEventPrizeMoney);

    TEventPrizeMoney* EventPrizeMoney = nullptr; // not owned
    QLineEdit* edtAmount;
    QLineEdit* edtPosition1;
    QLineEdit* edtPosition2;

  protected:
    bool ApplyChanges() override;
};
