/*
 * Edits one answer through whichever of three fields suits its type. The constructor puts all
 * three in a single row, SetPlayerEntryFormItem shows and fills the matching one, and Store works
 * out the type again and writes back from that same field. Numbers and yes/no answers share the
 * record's quantity, while a text has a member of its own.
 */
#include "players/PlayerEntryFormItemProperties.h"

#include "foundation/Helpers.h"
#include "model/players/PlayerRecords.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

namespace {
// Checks both pointers, so that callers can compare the type without tests of their own.
int FieldType(const TPlayerEntryFormItem* item)
{
    return item && item->FEntryFormItem ? item->FEntryFormItem->FFieldType : 0;
}
} // namespace

TfrmPlayerEntryFormItemProperties::TfrmPlayerEntryFormItemProperties(QWidget* parent)
    : TPlayersPropertiesForm(parent, QStringLiteral("Extra Item Properties"))
{
    setObjectName(QStringLiteral("frmPlayerEntryFormItemProperties"));
    lblName = new QLabel(tsGeneral);
    lblName->setObjectName(QStringLiteral("lblName"));
    AddRow(tsGeneral, QString(), lblName);

    auto* value = new QWidget(tsGeneral);
    auto* layout = new QHBoxLayout(value);
    layout->setContentsMargins(0, 0, 0, 0);
    edtQuantity = new QSpinBox(value);
    edtQuantity->setObjectName(QStringLiteral("edtQuantity"));
    // The spin box keeps its value within this range: setting 120 shows 100.
    edtQuantity->setRange(0, 100);
    edtText = new QLineEdit(value);
    edtText->setObjectName(QStringLiteral("edtText"));
    chkValue = new QCheckBox(value);
    chkValue->setObjectName(QStringLiteral("chkValue"));
    layout->addWidget(edtQuantity);
    layout->addWidget(edtText, 1);
    layout->addWidget(chkValue);
    layout->addStretch(0);
    AddRow(tsGeneral, QStringLiteral("Value:"), value);
    resize(360, 180);
}

void TfrmPlayerEntryFormItemProperties::SetPlayerEntryFormItem(TPlayerEntryFormItem* item)
{
    PlayerEntryFormItem = item;
    const int type = FieldType(item);
    edtQuantity->setVisible(type == efNumber);
    edtText->setVisible(type == efText);
    chkValue->setVisible(type == efYesNo);
    if (!item)
        return;
    QString name = item->FEntryFormItem ? item->FEntryFormItem->FFieldName : QString();
    // The fee is added to the name only when it is above zero.
    if (item->FEntryFormItem && item->FEntryFormItem->FFee > Currency())
        name += QStringLiteral(" (%1)").arg(CurrencyToText(item->FEntryFormItem->FFee));
    lblName->setText(name);
    if (type == efNumber)
        edtQuantity->setValue(item->FQuantity);
    else if (type == efText)
        edtText->setText(item->FText);
    else if (type == efYesNo)
        chkValue->setChecked(item->FQuantity > 0);
}

bool TfrmPlayerEntryFormItemProperties::Store()
{
    if (!PlayerEntryFormItem)
        return false;
    // Only the member that belongs to the type is written; the other keeps its value. A yes/no
    // answer is brought down to 1 or 0, so a stored quantity of 3 shows as ticked and is saved as
    // 1.
    const int type = FieldType(PlayerEntryFormItem);
    if (type == efNumber)
        PlayerEntryFormItem->FQuantity = edtQuantity->value();
    else if (type == efText)
        PlayerEntryFormItem->FText = edtText->text();
    else if (type == efYesNo)
        PlayerEntryFormItem->FQuantity = chkValue->isChecked() ? 1 : 0;
    PlayerEntryFormItem->Save();
    return true;
}
