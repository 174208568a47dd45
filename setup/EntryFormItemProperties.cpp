/*
 * Edits one extra item of the entry form. SetEntryFormItem copies the item into the controls, and
 * ApplyEntryFormItem checks name and fee before it writes the fields back and saves.
 */
#include "setup/EntryFormItemProperties.h"

#include "foundation/Helpers.h"
#include "model/players/PlayerRecords.h"
#include "setup/SetupAmounts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

TfrmEntryFormItemProperties::TfrmEntryFormItemProperties(QWidget* parent)
    : TSetupForm(parent, QStringLiteral("Extra Item Properties"))
{
    setObjectName(QStringLiteral("frmEntryFormItemProperties"));
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    AddFieldRow(QStringLiteral("Name:"), edtName);
    edtFee = new QLineEdit(this);
    edtFee->setObjectName(QStringLiteral("edtFee"));
    AddFieldRow(QStringLiteral("Fee:"), edtFee);
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    // Sorted by text.
    cbType->addItem(QStringLiteral("Number"), int(efNumber));
    cbType->addItem(QStringLiteral("Text"), int(efText));
    cbType->addItem(QStringLiteral("Yes/No"), int(efYesNo));
    AddFieldRow(QStringLiteral("Type:"), cbType);
    cbMandatory = new QCheckBox(this);
    cbMandatory->setObjectName(QStringLiteral("cbMandatory"));
    AddFieldRow(QStringLiteral("Mandatory:"), cbMandatory);
    AddFooter(true);
    resize(340, 180);
}

void TfrmEntryFormItemProperties::SetEntryFormItem(TEntryFormItem* aEntryFormItem)
{
    EntryFormItem = aEntryFormItem;
    // Without an item the controls stay as they are and ApplyEntryFormItem returns false.
    if (!EntryFormItem)
        return;
    edtName->setText(EntryFormItem->FFieldName);
    edtFee->setText(AmountToText(EntryFormItem->FFee));
    cbMandatory->setChecked(EntryFormItem->FMandatory);
    SelectItemData(cbType, EntryFormItem->FFieldType);
}

bool TfrmEntryFormItemProperties::ApplyEntryFormItem()
{
    if (!EntryFormItem)
        return false;
    // A name of nothing but spaces counts as empty.
    if (edtName->text().trimmed().isEmpty()) {
        ShowFieldError(QStringLiteral("Please enter a name"), edtName);
        return false;
    }
    Currency fee;
    // Text that cannot be read as an amount and negative amounts get the same message; a fee of
    // zero is accepted.
    if (!LocaleTextToAmount(edtFee->text(), fee) || fee < Currency()) {
        ShowFieldError(QStringLiteral("Invalid amount entered"), edtFee);
        return false;
    }
    EntryFormItem->FFee = fee;
    // With no type selected the item keeps the type it had.
    if (cbType->currentIndex() >= 0)
        EntryFormItem->FFieldType = cbType->currentData().toInt();
    EntryFormItem->FFieldName = edtName->text();
    EntryFormItem->FMandatory = cbMandatory->isChecked();
    EntryFormItem->Save();
    return true;
}
