/*
 * Shows one player's prize money items in a tree list and lets the user add, edit, delete or
 * derive them from results. SetPlayer fills the labels and calls FillPrizeMoneyList, which
 * rebuilds the rows from the player's own item list; the handlers change the items and then call
 * it again, so the rows and the total follow the model. Each row carries a plain pointer to its
 * item, and SelectedItem reads it back for editing and deleting. The paid amount stays in its edit
 * field until SavePlayer writes it to the player, which OK and both receipt buttons do.
 */
#include "federation/ui/PrizeMoneyProperties.h"

#include "federation/PrizeMoneyCalculation.h"
#include "federation/ui/PlayerPrizeMoneyProperties.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int PrizeItemImageIndex = 54;
constexpr int KPrizeItemRole = Qt::UserRole;

// The pointer is borrowed from the model, so a row must not outlive its item: whoever deletes an
// item has to remove or refill the rows as well. A null row gives null.
TPlayerPrizeMoney* ItemOf(const QTreeWidgetItem* row)
{
    return row ? static_cast<TPlayerPrizeMoney*>(row->data(0, KPrizeItemRole).value<void*>()) : nullptr;
}
} // namespace

// The image list is optional and not owned. It has to live as long as the dialog, because each
// refill draws from it and the item dialog gets it too; without it the rows simply have no icon.
TfrmPrizeMoneyProperties::TfrmPrizeMoneyProperties(QWidget* parent, const TImageList* images)
    : QDialog(parent), FImages(images)
{
    setObjectName(QStringLiteral("frmPrizeMoneyProperties"));
    setWindowTitle(QStringLiteral("Prize Money Properties"));
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    lblEvents = new QLabel(this);
    lblEvents->setObjectName(QStringLiteral("lblEvents"));
    lvPrizeMoney = new QTreeWidget(this);
    lvPrizeMoney->setObjectName(QStringLiteral("lvPrizeMoney"));
    lvPrizeMoney->setRootIsDecorated(false);
    lvPrizeMoney->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvPrizeMoney->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvPrizeMoney->setColumnCount(4);
    lvPrizeMoney->setHeaderLabels(
        {QString(), QStringLiteral("Event"), QStringLiteral("Position"), QStringLiteral("Amount")});
    lvPrizeMoney->header()->resizeSection(0, 20);
    lvPrizeMoney->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    lvPrizeMoney->header()->resizeSection(1, 220);
    lvPrizeMoney->header()->resizeSection(2, 70);
    lvPrizeMoney->header()->resizeSection(3, 90);
    for (int c : {2, 3})
        lvPrizeMoney->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    btnAdd = new QPushButton(QStringLiteral("Add"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnEdit = new QPushButton(QStringLiteral("Edit"), this);
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnDelete = new QPushButton(QStringLiteral("Delete"), this);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnAutoResult = new QPushButton(QStringLiteral("Auto Result"), this);
    btnAutoResult->setObjectName(QStringLiteral("btnAutoResult"));
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    QFont big = lblTotal->font();
    big.setBold(true);
    big.setPointSize(16);
    lblTotal->setFont(big);
    edtPrizeMoneyPaid = new QLineEdit(this);
    edtPrizeMoneyPaid->setObjectName(QStringLiteral("edtPrizeMoneyPaid"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnPreview = new QPushButton(QStringLiteral("Preview"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPrint = new QPushButton(QStringLiteral("Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));

    auto* listButtons = new QVBoxLayout;
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete, btnAutoResult})
        listButtons->addWidget(b);
    listButtons->addStretch();
    auto* list = new QHBoxLayout;
    list->addWidget(lvPrizeMoney, 1);
    list->addLayout(listButtons);
    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Total:"), this));
    totals->addWidget(lblTotal);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("Paid:"), this));
    totals->addWidget(edtPrizeMoneyPaid);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnPrint);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblName);
    layout->addWidget(lblEvents);
    layout->addLayout(list, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    resize(520, 360);

    connect(btnAdd, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { EditClick(); });
    connect(lvPrizeMoney, &QTreeWidget::itemDoubleClicked, this, [this] { EditClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(btnAutoResult, &QPushButton::clicked, this, [this] { AutoResultClick(); });
    // The amount has to be saved before accept closes the dialog. Cancel goes straight to reject
    // and so drops only a typed amount that has not been saved yet.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        SavePlayer();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPreview, &QPushButton::clicked, this, [this] { PrintReceipt(true); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { PrintReceipt(false); });
    // Set here and not in the header, where the item dialog's class is only forward-declared and
    // exec could not be called.
    OnItemDialog = [](TfrmPlayerPrizeMoneyProperties& dialog) { return dialog.exec(); };
}

// The result of exec is dropped because the handlers have already written every change to the
// model by the time it returns.
void TfrmPrizeMoneyProperties::Execute(QWidget* parent, TPlayer* player, const TImageList* images)
{
    TfrmPrizeMoneyProperties dialog(parent, images);
    dialog.SetPlayer(player);
    dialog.exec();
}

// A null player leaves the labels and the list as they were. For a player without a tournament
// TournamentInformation is not touched; otherwise any gender but gdWomen gets the men's
// information.
void TfrmPrizeMoneyProperties::SetPlayer(TPlayer* player)
{
    Player = player;
    if (!Player)
        return;
    if (const TTournament* t = Player->GetTournament())
        TournamentInformation = Player->FGender == gdWomen ? t->WomensInformation : t->MensInformation;
    // With the country code FRA the label ends in " FRA"; a player without a country shows the
    // name alone.
    QString name = Player->LFName();
    if (Player->FCountry)
        name += QLatin1Char(' ') + Player->FCountry->FCode;
    lblName->setText(name);
    lblEvents->setText(Player->FEntries->EventNames());
    edtPrizeMoneyPaid->setText(PrizeMoneyText(Player->FTotalPrizeMoneyPaid));
    FillPrizeMoneyList();
}

void TfrmPrizeMoneyProperties::FillPrizeMoneyList()
{
    // Clearing destroys all row objects, so row pointers taken earlier are invalid after a refill
    // and the selection is lost.
    lvPrizeMoney->clear();
    if (!Player)
        return;
    for (TPlayerPrizeMoney* item : *Player->FPlayerPrizeMoneys) {
        auto* row = new QTreeWidgetItem(lvPrizeMoney);
        row->setData(0, KPrizeItemRole, QVariant::fromValue<void*>(item));
        if (FImages)
            row->setIcon(0, QIcon(FImages->Picture(PrizeItemImageIndex)));
        row->setText(1, item->FEvent ? item->FEvent->FName : QString());
        row->setText(2, item->PositionAsString());
        row->setText(3, PrizeMoneyText(item->FAmount));
        for (int c : {2, 3})
            row->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Two decimals whatever the size of the total.
    lblTotal->setText(PrizeMoneyText(Player->FPlayerPrizeMoneys->Total()));
}

// In Qt a row can stay current after it has been deselected, so both are checked. Otherwise Edit
// or Delete could act on a row that is not highlighted.
TPlayerPrizeMoney* TfrmPrizeMoneyProperties::SelectedItem() const
{
    QTreeWidgetItem* row = lvPrizeMoney->currentItem();
    return row && row->isSelected() ? ItemOf(row) : nullptr;
}

// With OnItemDialog unset the answer is Rejected, so AddClick takes its new item away again and
// EditClick changes nothing in the list.
int TfrmPrizeMoneyProperties::RunItemDialog(TPlayerPrizeMoney* item)
{
    TfrmPlayerPrizeMoneyProperties dialog(this, FImages);
    dialog.SetPlayerPrizeMoney(item);
    return OnItemDialog ? OnItemDialog(dialog) : QDialog::Rejected;
}

void TfrmPrizeMoneyProperties::AddClick()
{
    TTournament* t = Player ? Player->GetTournament() : nullptr;
    if (!t)
        return;
    // The item is created and tied to the player before the dialog opens, because the dialog works
    // on an existing item. Any answer but Accepted therefore has to delete it again, or an empty
    // item would stay in the tournament.
    TPlayerPrizeMoney* item = t->PlayerPrizeMoneys->Add();
    item->SetPlayer(Player);
    if (RunItemDialog(item) != QDialog::Accepted)
        item->Delete();
    FillPrizeMoneyList();
}

void TfrmPrizeMoneyProperties::EditClick()
{
    TPlayerPrizeMoney* item = SelectedItem();
    if (!item || RunItemDialog(item) != QDialog::Accepted)
        return;
    // The refill replaces every row, so the edited one is found again by its item pointer and not
    // by its old position or row object, then selected and scrolled into view.
    FillPrizeMoneyList();
    for (int i = 0; i < lvPrizeMoney->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* row = lvPrizeMoney->topLevelItem(i); ItemOf(row) == item) {
            lvPrizeMoney->setCurrentItem(row);
            row->setSelected(true);
            lvPrizeMoney->scrollToItem(row);
        }
}

void TfrmPrizeMoneyProperties::DeleteClick()
{
    TPlayerPrizeMoney* item = SelectedItem();
    if (!item)
        return;
    // The row goes first, so that no row points to a deleted item. The item pointer was read
    // before that and stays valid, and the current row is the right one because SelectedItem
    // returns an item only for a current, selected row.
    delete lvPrizeMoney->currentItem();
    item->Delete();
    FillPrizeMoneyList();
}

void TfrmPrizeMoneyProperties::AutoResultClick()
{
    if (!Player)
        return;
    QStringList unmatched;
    // Both outcomes can occur together: with two items added and one result unmatched, the list is
    // refilled and the message names the unmatched one. With nothing added and nothing unmatched,
    // the message depends on whether the player has any entries.
    const int added = AddAutoResultItems(*Player, &unmatched);
    if (added > 0)
        FillPrizeMoneyList();
    // A result that finds no amount is told: the list alone would not show why nothing came.
    if (!unmatched.isEmpty())
        ShowInformation(unmatched.join(QStringLiteral("\r\n")));
    else if (added == 0)
        ShowInformation(Player->FEntries->Count() == 0
                            ? QStringLiteral("%1 has no entries, so there is no result to add.").arg(Player->LFName())
                            : QStringLiteral("%1 already has prize money for each event.").arg(Player->LFName()));
}

void TfrmPrizeMoneyProperties::SavePlayer()
{
    if (!Player)
        return;
    // Reads back the text that SetPlayer wrote with PrizeMoneyText, or whatever the user typed
    // over it.
    Player->FTotalPrizeMoneyPaid = PrizeMoneyCellAmount(edtPrizeMoneyPaid->text());
    Player->Save();
}

void TfrmPrizeMoneyProperties::PrintReceipt(bool preview)
{
    // Saved first so that the receipt is built from a player who already has the typed amount. A
    // later Cancel does not take this amount back.
    SavePlayer();
    PrintPrizeMoneyReceipt(Player, preview, OnOutput);
}
