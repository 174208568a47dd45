/*
 * Edits one prize money item of a player: its event, its position and its amount. The event list
 * decides what the position list offers, and picking a position proposes that line's amount, which
 * can still be overtyped. Both lists carry raw pointers to model objects as item data, so those
 * objects must outlive the dialog. SetPlayerPrizeMoney has to supply the item before Apply or OK
 * can write anything, and ApplyPrizeMoney then moves the choices into the item and saves it.
 */
#include "federation/ui/PlayerPrizeMoneyProperties.h"

#include "federation/PrizeMoneyCalculation.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int ItemLineImageIndex = 54;

// Null when nothing is selected. The cast is valid because the constructor stores a TEvent pointer
// as void* for each item.
TEvent* EventOf(const QComboBox* list)
{
    return list->currentIndex() >= 0 ? static_cast<TEvent*>(list->currentData().value<void*>()) : nullptr;
}

// Null when no position is selected, which callers take as "leave the position alone";
// cbEventChange stores the pointers it casts back.
TEventPrizeMoney* LineOf(const QComboBox* list)
{
    return list->currentIndex() >= 0 ? static_cast<TEventPrizeMoney*>(list->currentData().value<void*>()) : nullptr;
}
} // namespace

TfrmPlayerPrizeMoneyProperties::TfrmPlayerPrizeMoneyProperties(QWidget* parent, const TImageList* images)
    : QDialog(parent), FImages(images)
{
    setObjectName(QStringLiteral("frmPlayerPrizeMoneyProperties"));
    setWindowTitle(QStringLiteral("Player Prize Money Properties"));
    cbEvent = new QComboBox(this);
    cbEvent->setObjectName(QStringLiteral("cbEvent"));
    cbEvent->setMaxVisibleItems(15);
    cbPosition = new QComboBox(this);
    cbPosition->setObjectName(QStringLiteral("cbPosition"));
    cbPosition->setMaxVisibleItems(15);
    edtAmount = new QLineEdit(this);
    edtAmount->setObjectName(QStringLiteral("edtAmount"));
    btnApply = new QPushButton(QStringLiteral("Apply"), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Event:"), cbEvent);
    form->addRow(QStringLiteral("Position:"), cbPosition);
    form->addRow(QStringLiteral("Amount:"), edtAmount);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnApply);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Without an open tournament the event list stays empty, and ApplyPrizeMoney then asks for an
    // event.
    if (::Tournament)
        for (TEvent* event : *::Tournament->Events) {
            // Events below a parent are left out, so an item that belongs to one finds no entry in
            // the list.
            if (event->FParentEvent)
                continue;
            if (FImages)
                cbEvent->addItem(QIcon(FImages->Picture(EventStatusImageIndex(event->FEventStatus))), event->FName,
                                 QVariant::fromValue<void*>(event));
            else
                cbEvent->addItem(event->FName, QVariant::fromValue<void*>(event));
        }
    if (cbEvent->count() > 0)
        cbEvent->setCurrentIndex(0);
    // Called directly because activated, connected below, is emitted only for a choice by the
    // user, not for setCurrentIndex.
    cbEventChange();

    connect(cbEvent, &QComboBox::activated, this, [this] { cbEventChange(); });
    connect(cbPosition, &QComboBox::activated, this, [this] { cbPositionChange(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { ApplyPrizeMoney(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (ApplyPrizeMoney())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Refills the positions for the selected event; with no event the list stays empty.
void TfrmPlayerPrizeMoneyProperties::cbEventChange()
{
    cbPosition->clear();
    TEvent* event = EventOf(cbEvent);
    if (!event)
        return;
    // The list shows the lines in the order of the collection, so the sort comes before the
    // filling.
    event->FEventPrizeMoneys->Sort();
    for (TEventPrizeMoney* line : *event->FEventPrizeMoneys) {
        if (FImages)
            cbPosition->addItem(QIcon(FImages->Picture(ItemLineImageIndex)), line->PositionAsString(),
                                QVariant::fromValue<void*>(line));
        else
            cbPosition->addItem(line->PositionAsString(), QVariant::fromValue<void*>(line));
    }
    // Qt selects the first item added to an empty combo box. Left so, ApplyPrizeMoney would write
    // that line's position into the item though nobody chose it.
    cbPosition->setCurrentIndex(-1);
}

// Replaces whatever stands in the amount box; without a selected line the amount stays.
void TfrmPlayerPrizeMoneyProperties::cbPositionChange()
{
    if (const TEventPrizeMoney* line = LineOf(cbPosition))
        edtAmount->setText(PrizeMoneyText(line->FAmount));
}

// Shows the item's own values. A null item is remembered, but the lists and the amount keep their
// state.
void TfrmPlayerPrizeMoneyProperties::SetPlayerPrizeMoney(TPlayerPrizeMoney* item)
{
    PlayerPrizeMoney = item;
    if (!item)
        return;
    if (item->FEvent) {
        // findData gives -1 for an event that is not listed; cbEventChange must follow, as the
        // position is looked up among the new event's lines.
        cbEvent->setCurrentIndex(cbEvent->findData(QVariant::fromValue<void*>(item->FEvent)));
        cbEventChange();
    }
    const TEvent* event = EventOf(cbEvent);
    const TEventPrizeMoney* line =
        event ? event->FEventPrizeMoneys->FindPosition(item->FPosition1, item->FPosition2) : nullptr;
    // No matching line leaves the position unselected, and ApplyPrizeMoney then keeps the item's
    // present positions.
    cbPosition->setCurrentIndex(
        line ? cbPosition->findData(QVariant::fromValue<void*>(const_cast<TEventPrizeMoney*>(line))) : -1);
    // The amount comes from the item and not from the line, so one that differs from the event's
    // standard amount is kept.
    edtAmount->setText(PrizeMoneyText(item->FAmount));
}

// False means nothing was written, and OK then keeps the dialog open.
bool TfrmPlayerPrizeMoneyProperties::ApplyPrizeMoney()
{
    TEvent* event = EventOf(cbEvent);
    // An item without an event would count in no column of the lists.
    if (!event) {
        ShowInformation(QStringLiteral("Please select an event."));
        return false;
    }
    if (!PlayerPrizeMoney)
        return false;
    PlayerPrizeMoney->SetEvent(event);
    PlayerPrizeMoney->FAmount = PrizeMoneyCellAmount(edtAmount->text());
    // Both ends of the position are copied together; with no line selected the former pair
    // remains.
    if (const TEventPrizeMoney* line = LineOf(cbPosition)) {
        PlayerPrizeMoney->FPosition1 = line->FPosition1;
        PlayerPrizeMoney->FPosition2 = line->FPosition2;
    }
    // Saving comes last, once event, amount and position are all set.
    PlayerPrizeMoney->Save();
    return true;
}
