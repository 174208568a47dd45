#pragma once
// "Extra Item Properties": a player's answer to one extra item of the entry form, shown by the item's field
// type as a quantity, a text or a yes/no box. The write never fails.
#include "players/PropertiesFrame.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TPlayerEntryFormItem;

class TfrmPlayerEntryFormItemProperties : public TPlayersPropertiesForm {
    Q_OBJECT
  public:
    explicit TfrmPlayerEntryFormItemProperties(QWidget* parent = nullptr);

    void SetPlayerEntryFormItem(TPlayerEntryFormItem* item);
    bool Store() override;

    TPlayerEntryFormItem* PlayerEntryFormItem = nullptr; // not owned
    QLabel* lblName;
    QSpinBox* edtQuantity;
    QLineEdit* edtText;
    QCheckBox* chkValue;
};
