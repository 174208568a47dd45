/*
 * Edits one prize money row through three text fields. SetEventPrizeMoney must run first: it keeps
 * the pointer and fills the fields, and the inherited Apply and OK buttons then reach
 * ApplyChanges, which writes the fields back and saves. Until a row is set, Apply does nothing and
 * OK leaves the dialog open.
 */
#include "setup/EventPrizeMoneyProperties.h"

#include "model/finance/Finance.h"
#include "setup/SetupAmounts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

TfrmEventPrizeMoneyProperties::TfrmEventPrizeMoneyProperties(QWidget* parent)
    : TSetupForm(parent, QStringLiteral("Event Prize Money Properties"))
{
    setObjectName(QStringLiteral("frmEventPrizeMoneyProperties"));
    edtAmount = new QLineEdit(this);
    edtAmount->setObjectName(QStringLiteral("edtAmount"));
    AddFieldRow(QStringLiteral("Amount:"), edtAmount);

    auto* positions = new QWidget(this);
    auto* row = new QHBoxLayout(positions);
    row->setContentsMargins(0, 0, 0, 0);
    edtPosition1 = new QLineEdit(positions);
    edtPosition1->setObjectName(QStringLiteral("edtPosition1"));
    edtPosition2 = new QLineEdit(positions);
    edtPosition2->setObjectName(QStringLiteral("edtPosition2"));
    row->addWidget(edtPosition1);
    row->addWidget(new QLabel(QStringLiteral("/"), positions));
    row->addWidget(edtPosition2);
    AddFieldRow(QStringLiteral("Position:"), positions);
    // The three names go to Apply, Cancel and OK in that order, so OK is Button3.
    AddFooter(true, "Button1", "Button2", "Button3");
    SetHelpContext(this, 11200);
    resize(320, 140);
}

void TfrmEventPrizeMoneyProperties::SetEventPrizeMoney(TEventPrizeMoney* aEventPrizeMoney)
{
    EventPrizeMoney = aEventPrizeMoney;
    if (!EventPrizeMoney)
        return;
    edtAmount->setText(AmountToLocaleText(EventPrizeMoney->FAmount, 2));
    edtPosition1->setText(QString::number(EventPrizeMoney->FPosition1));
    edtPosition2->setText(QString::number(EventPrizeMoney->FPosition2));
}

bool TfrmEventPrizeMoneyProperties::ApplyChanges()
{
    if (!EventPrizeMoney)
        return false;
    Currency amount;
    // An amount beyond the limit of LocaleTextToAmount, 9e14 either way, also ends up as zero
    // here.
    if (!LocaleTextToAmount(edtAmount->text(), amount))
        amount = Currency();
    EventPrizeMoney->FAmount = amount;
    // toInt takes whole numbers only: "3" stores 3, while "3.5" or an empty field stores 0.
    EventPrizeMoney->FPosition1 = edtPosition1->text().trimmed().toInt();
    EventPrizeMoney->FPosition2 = edtPosition2->text().trimmed().toInt();
    EventPrizeMoney->Save();
    return true;
}
