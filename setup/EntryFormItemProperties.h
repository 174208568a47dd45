#pragma once
// "Extra Item Properties": an extra item of the tournament's entry form (a T-shirt, a dinner) with its
// fee, the kind of answer it asks for and whether an answer is required. Apply and OK save the item.
#include "setup/SetupForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class TEntryFormItem;

class TfrmEntryFormItemProperties : public TSetupForm {
    Q_OBJECT
  public:
    explicit TfrmEntryFormItemProperties(QWidget* parent = nullptr);

    void SetEntryFormItem(TEntryFormItem* aEntryFormItem);
    // Checks and stores; false (and the item unchanged) when a check fails.
    bool ApplyEntryFormItem();

    TEntryFormItem* EntryFormItem = nullptr; // not owned
    QLineEdit* edtName;
    QLineEdit* edtFee;
    QComboBox* cbType;
    QCheckBox* cbMandatory;

  protected:
    bool ApplyChanges() override { return ApplyEntryFormItem(); }
};
