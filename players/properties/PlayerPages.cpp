// The player dialog's money and the records kept beside the player: the Fee page (summary, extra items,
// payments), the ranking-category panel of the Sport page, the Messages page and the Code Violations page.
// Each record is stored by its own dialog, opened by name, the moment it is made; only the discount field
// waits for the dialog's save step.
#include "dialogs/DialogLaunchers.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "players/ListItems.h"
#include "players/properties/MedicalCertificateLauncher.h"
#include "players/PlayerImages.h"
#include "players/properties/PlayerProperties.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Picture numbers for PlayersImage, passed through AddPageRow, where a negative number means a row
// without a picture.
constexpr int KExtraItemRowImage = 210;
constexpr int KPaymentRowImage = 54;
constexpr int KViolationFollowUpImage = 66;
constexpr int KViolationRowImage = 67;
// The payment method a new payment proposes ("Cash").
constexpr int KPaymentMethodCash = 1;

// The record dialogs answer OK or not; a dialog nobody registered counts as not OK, so that a new record made
// for it is taken back.
template <class Signature, class... Args> bool RunPageDialog(const QString& name, Args... args)
{
    // The null test must come first: without a registered launcher the call is skipped and the
    // answer is false, the same as a cancelled dialog.
    const auto* launcher = Launchers().Find<Signature>(name);
    return launcher && (*launcher)(args...);
}

using TPagePaymentDialog = bool(QWidget*, TPayment*);
using TPageEntryFormItemDialog = bool(QWidget*, TPlayerEntryFormItem*);
using TPageRankingEntryDialog = bool(QWidget*, TRankingEntry*);
using TPageReceiptPrint = void(const TPlayerList&, bool);

// Describes one column for NewPageList. Right aligns the heading alone; the cells below it are
// aligned by AddPageRow, so a right-aligned column has to be named in both places.
struct TPageColumn {
    const char* Caption;
    int Width; // 0 leaves the width to the list
    bool Right;
};

// Creates the list and stores it in the caller's member through the reference, returning the same
// pointer. The parent widget owns it, but the caller still has to put it in a layout. The order of
// the columns fixes the indexes that the Fill methods use for texts and alignment.
QTreeWidget* NewPageList(QWidget* parent, QTreeWidget*& list, const char* name, std::initializer_list<TPageColumn> columns)
{
    list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    QStringList captions;
    for (const TPageColumn& c : columns)
        captions << QLatin1String(c.Caption);
    list->setHeaderLabels(captions);
    int i = 0;
    for (const TPageColumn& c : columns) {
        if (c.Width)
            list->setColumnWidth(i, c.Width);
        if (c.Right)
            list->headerItem()->setTextAlignment(i, Qt::AlignRight | Qt::AlignVCenter);
        ++i;
    }
    return list;
}

// Appends a row and ties it to its record. The record goes in as an untyped pointer, so whoever
// reads it back must name the type the list was filled with; for lvEntryFormItems that is
// TEntryFormItem, not the player's answer.
TListItem* AddPageRow(QTreeWidget* list, void* record, const QStringList& texts, int image = -1,
                  std::initializer_list<int> rightColumns = {})
{
    auto* item = new TListItem(list, texts);
    item->SetRecord(record);
    if (image >= 0)
        item->setIcon(0, PlayersImage(image));
    for (int column : rightColumns)
        item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

QPushButton* NewPageButton(QWidget* parent, QPushButton*& button, const char* name, const QString& caption)
{
    button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // In a dialog, Qt makes push buttons auto-default, and Enter in a field such as the discount
    // could then press one of them.
    button->setAutoDefault(false);
    return button;
}

// Lays the buttons out from left to right in the order given; the stretch at the end takes the
// spare width, so they keep to the left. Callers create the buttons inside the braces, which C++
// evaluates in order, so they are also created in that order.
QHBoxLayout* PageButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch();
    return row;
}

// After a row is removed, the focused row (if any) becomes the selected one, as the list windows do.
void SelectFocusedRow(QTreeWidget* list)
{
    // There is no current item once the last row is gone, and then nothing is selected.
    if (QTreeWidgetItem* current = list->currentItem())
        current->setSelected(true);
}

// Holds the typed discount in the player's place for the life of the object; the stored one comes back
// however the work ends.
class TTypedDiscountStandIn {
  public:
    // The stored discount is read in the initializer list, before the body overwrites it. The
    // player must not be null and must outlive this object, since the destructor writes to it.
    TTypedDiscountStandIn(TPlayer* player, Currency typed) : FPlayer(player), FStored(player->FDiscount)
    {
        FPlayer->FDiscount = typed;
    }
    ~TTypedDiscountStandIn() { FPlayer->FDiscount = FStored; }
    // Not copyable: a copy would put the stored discount back a second time, possibly in the
    // middle of other work.
    TTypedDiscountStandIn(const TTypedDiscountStandIn&) = delete;
    TTypedDiscountStandIn& operator=(const TTypedDiscountStandIn&) = delete;

  private:
    TPlayer* FPlayer;
    Currency FStored;
};

// Chooses the row picture from the status and, for the first two cases, from whether the message
// is an SMS. A status not listed gives -1, which AddPageRow takes as no picture.
int MessageRowImage(const TTournamentMessage* m)
{
    const bool text = m->FMessageType == mtSMS;
    switch (m->FStatus) {
    case mstNotSent:
        return text ? 142 : 126;
    case mstSentEmail:
        return text ? 216 : 124;
    case mstAwaitingConfirmation:
        return 125;
    case mstSentSMS:
        return 216;
    case mstConfirmed:
        return 127;
    default:
        return -1;
    }
}
} // namespace

// --- building

QWidget* TfrmPlayerProperties::BuildFeePage()
{
    // Creates the widgets into the dialog's members and returns the page for the caller to place.
    // The page itself must become the tab's widget, because the tab-change handler below
    // recognizes it by comparing pointers.
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* summary = new QGridLayout;
    // Value is a reference to the dialog's label member, so assigning to it in the loop sets the
    // member itself, although the table is const.
    const struct {
        const char* Caption;
        QLabel*& Value;
        const char* Name;
    } figures[] = {{"Extra Items:", lblExtraItemsValue, "lblExtraItemsValue"},
                   {"Entry Fee:", lblEntryFeeValue, "lblEntryFeeValue"},
                   {"Total Fee:", lblTotalFeeValue, "lblTotalFeeValue"},
                   {"Paid:", lblPaidValue, "lblPaidValue"},
                   {"Balance Due:", lblBalanceDueValue, "lblBalanceDueValue"}};
    int row = 0;
    for (const auto& f : figures) {
        // Slips the discount field in between Entry Fee and Total Fee. Extra Items and Entry Fee
        // take rows 0 and 1, the discount takes row 2 and raises the counter, and Total Fee, Paid
        // and Balance Due follow in rows 3 to 5. The condition can't hold twice, since row is
        // already 3 when the figure is added.
        if (row == 2) {
            summary->addWidget(new QLabel(QStringLiteral("Discount:"), page), row, 0);
            edtDiscount = new QLineEdit(page);
            edtDiscount->setObjectName(QStringLiteral("edtDiscount"));
            edtDiscount->setAlignment(Qt::AlignRight);
            summary->addWidget(edtDiscount, row++, 1);
        }
        summary->addWidget(new QLabel(QLatin1String(f.Caption), page), row, 0);
        f.Value = new QLabel(page);
        f.Value->setObjectName(QLatin1String(f.Name));
        f.Value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        summary->addWidget(f.Value, row++, 1);
    }
    // An empty third column takes the spare width, so the values stay next to their captions.
    summary->setColumnStretch(2, 1);
    layout->addLayout(summary);
    layout->addWidget(new QLabel(QStringLiteral("Extra Items"), page));
    NewPageList(page, lvEntryFormItems, "lvEntryFormItems", {{"Name", 110, false}, {"Value", 120, false}, {"Fee", 70, true}});
    layout->addWidget(lvEntryFormItems, 1);
    layout->addWidget(new QLabel(QStringLiteral("Payments"), page));
    NewPageList(page, lvPayments, "lvPayments",
            {{"", 20, false}, {"Date", 120, false}, {"Type", 80, false}, {"Amount", 80, true}});
    layout->addWidget(lvPayments, 1);
    layout->addLayout(PageButtonRow({NewPageButton(page, btnAddPayment, "btnAddPayment", QStringLiteral("Add")),
                                 NewPageButton(page, btnReceipt, "btnReceipt", QStringLiteral("Receipt")),
                                 NewPageButton(page, btnDeletePayment, "btnDeletePayment", QStringLiteral("Delete"))}));

    // textChanged also fires when the program sets the text, so FLoading holds the calculation
    // back until LoadPages has filled the page.
    connect(edtDiscount, &QLineEdit::textChanged, this, [this] {
        if (!FLoading)
            CalculateFee();
    });
    // Works the figures out anew whenever the page comes to the front, since the player's entries
    // count in them and may have changed in the meantime.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this, page](int index) {
        if (PageControl1->widget(index) == page)
            CalculateFee();
    });
    connect(lvEntryFormItems, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { lvEntryFormItemsDblClick(item); });
    connect(lvPayments, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { lvPaymentsDblClick(item); });
    connect(btnAddPayment, &QPushButton::clicked, this, &TfrmPlayerProperties::btnAddPaymentClick);
    connect(btnReceipt, &QPushButton::clicked, this, &TfrmPlayerProperties::btnReceiptClick);
    connect(btnDeletePayment, &QPushButton::clicked, this, &TfrmPlayerProperties::btnDeletePaymentClick);
    return page;
}

void TfrmPlayerProperties::BuildRankingCategories()
{
    // Fills a panel that already exists instead of making a page, so pnlRankingCategories must
    // have been created before this runs and must not have a layout yet.
    auto* layout = new QVBoxLayout(pnlRankingCategories);
    layout->setContentsMargins(0, 0, 0, 0);
    NewPageList(pnlRankingCategories, lvRankings, "lvRankings", {{"Category", 80, false}, {"Rank", 0, false}, {"Points", 70, true}});
    layout->addWidget(lvRankings, 1);
    layout->addLayout(PageButtonRow({NewPageButton(pnlRankingCategories, btnAddRanking, "btnAddRanking", QStringLiteral("Add")),
                                 NewPageButton(pnlRankingCategories, btnDeleteRanking, "btnDeleteRanking",
                                           QStringLiteral("Delete"))}));
    connect(btnAddRanking, &QPushButton::clicked, this, &TfrmPlayerProperties::btnAddRankingClick);
    connect(btnDeleteRanking, &QPushButton::clicked, this, &TfrmPlayerProperties::btnDeleteRankingClick);
    connect(lvRankings, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { lvRankingsDblClick(item); });
}

QWidget* TfrmPlayerProperties::BuildMessagesPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    NewPageList(page, lvMessage, "lvMessage",
            {{"", 20, false}, {"Type", 80, false}, {"Created", 120, false}, {"Subject", 240, false}});
    layout->addWidget(lvMessage);
    connect(lvMessage, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { lvMessageDblClick(item); });
    return page;
}

QWidget* TfrmPlayerProperties::BuildCodeViolationsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    NewPageList(page, lvCodeViolation, "lvCodeViolation", {{"Code", 80, false}, {"Date", 140, false}});
    layout->addWidget(lvCodeViolation, 1);
    layout->addLayout(
        PageButtonRow({NewPageButton(page, btnAddCodeViolation, "btnAddCodeViolation", QStringLiteral("Add")),
                   NewPageButton(page, btnDeleteCodeViolation, "btnDeleteCodeViolation", QStringLiteral("Delete")),
                   NewPageButton(page, btnEditCodeViolation, "btnEditCodeViolation", QStringLiteral("Edit")),
                   NewPageButton(page, btnAddEntryOffence, "btnAddEntryOffence", QStringLiteral("Add Entry Off")),
                   NewPageButton(page, btnMedicalCert, "btnMedicalCert", QStringLiteral("Medical Cert."))}));
    connect(btnAddCodeViolation, &QPushButton::clicked, this, [this] { AddCodeViolation(false); });
    connect(btnAddEntryOffence, &QPushButton::clicked, this, [this] { AddCodeViolation(true); });
    connect(btnEditCodeViolation, &QPushButton::clicked, this, &TfrmPlayerProperties::btnEditCodeViolationClick);
    // The clicked item isn't passed on, because the edit method works from the selected row, and
    // the double-click has already selected it.
    connect(lvCodeViolation, &QTreeWidget::itemDoubleClicked, this, [this] { btnEditCodeViolationClick(); });
    connect(btnDeleteCodeViolation, &QPushButton::clicked, this, &TfrmPlayerProperties::btnDeleteCodeViolationClick);
    // Player is read at the moment of the click, not when the page is built, so the button serves
    // whichever player is loaded then.
    connect(btnMedicalCert, &QPushButton::clicked, this, [this] {
        if (Player)
            Launch<TMedicalCertificateLauncher>(MedicalCertificateName(), this, Player);
    });
    return page;
}

void TfrmPlayerProperties::ApplyPagesAppearance()
{
    // Runs after BuildCodeViolationsPage, whose buttons it changes. An LTA tournament in another
    // edition gets both "Add Code V." and "Withdrawal"; a federation edition with another
    // organization gets the first caption and keeps "Add Entry Off".
    const int edition = Edition();
    const bool federation = IsFederationEdition(edition);
    const bool lta = TournamentOrganization() == KOrganizationLTA;
    if (federation || lta)
        btnAddCodeViolation->setText(QStringLiteral("Add Code V."));
    if (lta)
        btnAddEntryOffence->setText(QStringLiteral("Withdrawal"));
    btnAddEntryOffence->setVisible(federation || lta);
    // The juniors' supervisors hand the on-site medical certificate out from the player's offences; it prints
    // through the federation administration's window, without which the button does nothing.
    btnMedicalCert->setVisible(edition == 2);
    // Asked here and not at the click, so a launcher registered later doesn't enable the button
    // until this method runs again.
    btnMedicalCert->setEnabled(Launchers().Has(MedicalCertificateName()));
}

// --- loading

void TfrmPlayerProperties::LoadPages()
{
    // Player must be set before this is called: the Fill methods return quietly without one, but
    // the discount line reads it directly. FLoading keeps setText from starting a calculation, and
    // CalculateFee then runs once, after the field holds the stored discount that it reads back.
    FLoading = true;
    FillRankings();
    FillEntryFormItems();
    FillPayments();
    edtDiscount->setText(FloatToStrF(Player->FDiscount.ToDouble(), ffFixed, 15, 2));
    FLoading = false;
    CalculateFee();
    FillMessages();
    FillCodeViolations();
}

Currency TfrmPlayerProperties::TypedDiscount() const
{
    // Text that isn't a number, such as "12x", counts as no discount, so the totals can follow the
    // typing without an error message. The value is set to zero again in case the failed
    // conversion touched it.
    double value = 0;
    if (!TryStrToFloat(edtDiscount->text(), value))
        value = 0;
    return Currency::FromDouble(value);
}

void TfrmPlayerProperties::CalculateFee()
{
    TTournament* t = ::Tournament;
    if (!Player || !t)
        return;
    // The typed discount must be in place before TotalFee and AmountDue are asked, as they work on
    // the player and not on the field. It is taken out again on return, so calculating doesn't
    // change the player's record.
    TTypedDiscountStandIn discount(Player, TypedDiscount());
    lblExtraItemsValue->setText(CurrencyToText(Player->FPlayerEntryFormItems->TotalFee()));
    lblEntryFeeValue->setText(CurrencyToText(t->CalculateEntryFee(*Player->FEntries)));
    lblTotalFeeValue->setText(CurrencyToText(Player->TotalFee()));
    lblBalanceDueValue->setText(CurrencyToText(Player->AmountDue()));
    lblPaidValue->setText(CurrencyToText(Player->FPayments->Total()));
}

void TfrmPlayerProperties::FillEntryFormItems()
{
    TTournament* t = ::Tournament;
    // The selected record is noted before clear() removes the rows, and its row is looked up again
    // after the refill. No type is needed, as the pointer serves just to find the row.
    void* selected = SelectedRecord<void>(lvEntryFormItems);
    lvEntryFormItems->clear();
    if (!t || !Player)
        return;
    // The rows come from the tournament's items and not from the player's answers. An item without
    // an answer therefore still appears, with empty value and fee, and can be double-clicked to
    // answer it.
    for (TEntryFormItem* item : *t->EntryFormItems) {
        QStringList texts{item->FFieldName, QString(), QString()};
        for (TPlayerEntryFormItem* answer : *Player->FPlayerEntryFormItems) {
            if (answer->FEntryFormItem != item)
                continue;
            if (item->FFieldType == efNumber)
                texts[1] = QString::number(answer->FQuantity);
            else if (item->FFieldType == efText)
                texts[1] = answer->FText;
            else if (item->FFieldType == efYesNo)
                texts[1] = answer->FQuantity > 0 ? QStringLiteral("Yes") : QStringLiteral("No");
            // The fee is counted per unit: an item of 5.00 with quantity 3 shows 15.00. A fee of
            // zero, as with a "No" answer of quantity 0, leaves the column empty.
            const Currency fee = item->FFee * int64_t(answer->FQuantity);
            if (fee > Currency())
                texts[2] = CurrencyToText(fee);
            // The first answer found for the item is the one shown; lvEntryFormItemsDblClick looks
            // for it in the same way, so the dialog opens on the answer in the row.
            break;
        }
        AddPageRow(lvEntryFormItems, item, texts, KExtraItemRowImage, {2});
    }
    if (selected)
        SelectRecord(lvEntryFormItems, selected);
}

void TfrmPlayerProperties::FillPayments()
{
    // Taken before the list is emptied, so that a refill after an edit keeps the user's row.
    void* selected = SelectedRecord<void>(lvPayments);
    lvPayments->clear();
    if (!Player)
        return;
    for (TPayment* p : *Player->FPayments)
        AddPageRow(lvPayments, p,
               {QString(), DateTimeToStr(p->FPaymentDate), PaymentMethodName(p->FPaymentType), CurrencyToText(p->FAmount)},
               KPaymentRowImage, {3});
    if (selected)
        SelectRecord(lvPayments, selected);
}

void TfrmPlayerProperties::FillRankings()
{
    // Unlike the payments, the selection isn't kept over a refill. An entry without a category
    // gets an empty name, and -1 is spelled out as the picture just to reach the list of
    // right-aligned columns.
    lvRankings->clear();
    if (!Player)
        return;
    for (TRankingEntry* r : *Player->FRankingEntries)
        AddPageRow(lvRankings, r,
               {r->FRankingCategory ? r->FRankingCategory->FName : QString(), QString::number(r->FRank),
                r->PointsAsString()},
               -1, {2});
}

void TfrmPlayerProperties::FillMessages()
{
    lvMessage->clear();
    if (!Player)
        return;
    // Sorts the player's own message list, newest first, so the new order lasts beyond this fill.
    Player->FTournamentMessages->SortCreated_Desc();
    for (TTournamentMessage* m : *Player->FTournamentMessages) {
        // Anything other than mtSMS is shown as e-mail.
        const QString type = m->FMessageType == mtSMS ? QStringLiteral("SMS") : QStringLiteral("E-mail");
        AddPageRow(lvMessage, m, {QString(), type, DateTimeToStr(m->FCreated), m->FSubject}, MessageRowImage(m));
    }
}

void TfrmPlayerProperties::FillCodeViolations()
{
    lvCodeViolation->clear();
    if (!Player)
        return;
    // Rows follow the order of the player's list, and a violation with FFollowUp set gets a
    // different picture.
    for (TCodeViolation* cv : *Player->FCodeViolations)
        AddPageRow(lvCodeViolation, cv,
               {CodeViolationOffenceCode(cv->FCode), FormatDateTime(QStringLiteral("dd mmm yyyy"), cv->FDate)},
               cv->FFollowUp ? KViolationFollowUpImage : KViolationRowImage);
}

// --- extra items and payments

void TfrmPlayerProperties::lvEntryFormItemsDblClick(QTreeWidgetItem* row)
{
    // The cast gives null for a null row or one that isn't a TListItem, and the test below covers
    // both.
    auto* listItem = dynamic_cast<TListItem*>(row);
    TTournament* t = ::Tournament;
    if (!listItem || !t || !Player)
        return;
    // The row carries the tournament's item, so the player's answer to it has to be searched for.
    auto* item = listItem->Record<TEntryFormItem>();
    TPlayerEntryFormItem* answer = nullptr;
    for (TPlayerEntryFormItem* a : *Player->FPlayerEntryFormItems)
        if (a->FEntryFormItem == item) {
            answer = a;
            break;
        }
    if (!answer) {
        // Made at once and kept even when the dialog is cancelled: an empty answer costs nothing.
        answer = t->PlayerEntryFormItems->Add();
        answer->SetEntryFormItem(item);
        answer->SetPlayer(Player);
        answer->Save();
    }
    if (RunPageDialog<TPageEntryFormItemDialog>(QStringLiteral("PlayerEntryFormItemProperties"), this, answer))
        FillEntryFormItems();
    // Runs after a cancelled dialog too, whereas the rows are rebuilt on OK alone.
    CalculateFee();
}

void TfrmPlayerProperties::btnAddPaymentClick()
{
    TTournament* t = ::Tournament;
    if (!t || !Player)
        return;
    // The inner block limits the typed discount to the moment the amount is proposed. The new
    // payment thus starts from a balance that takes the unsaved discount into account, while the
    // stored discount is back before the dialog opens.
    TPayment* payment = nullptr;
    {
        TTypedDiscountStandIn discount(Player, TypedDiscount());
        payment = t->Payments->Add();
        payment->SetPlayer(Player);
        payment->FPaymentDate = Now();
        payment->FAmount = Player->AmountDue();
        payment->FPaymentType = KPaymentMethodCash;
    }
    if (!RunPageDialog<TPagePaymentDialog>(PaymentPropertiesLauncher, this, payment)) {
        payment->Delete();
        // Cleared so that the code below doesn't look for the row of a deleted payment.
        payment = nullptr;
    }
    FillPayments();
    if (payment)
        SelectRecord(lvPayments, payment);
    CalculateFee();
}

void TfrmPlayerProperties::lvPaymentsDblClick(QTreeWidgetItem* row)
{
    auto* listItem = dynamic_cast<TListItem*>(row);
    if (!listItem)
        return;
    auto* payment = listItem->Record<TPayment>();
    // The answer is ignored: the list and figures are refreshed either way, and the payment's row
    // is selected again.
    RunPageDialog<TPagePaymentDialog>(PaymentPropertiesLauncher, this, payment);
    FillPayments();
    CalculateFee();
    SelectRecord(lvPayments, payment);
}

void TfrmPlayerProperties::btnDeletePaymentClick()
{
    auto* payment = SelectedRecord<TPayment>(lvPayments);
    if (!payment)
        return;
    if (MessageDlg(QStringLiteral("Are you sure you want to delete this payment?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    // The row goes first, while the payment it points to still exists. selectedItems() can't be
    // empty here, because SelectedRecord has just found a payment. Qt then moves the current item
    // to a remaining row, which SelectFocusedRow selects.
    delete lvPayments->selectedItems().first();
    payment->Delete();
    SelectFocusedRow(lvPayments);
    CalculateFee();
}

void TfrmPlayerProperties::btnReceiptClick()
{
    if (!Player)
        return;
    // The discount and the player list are locals that end with this method, so the launcher must
    // have finished with both when it returns.
    TTypedDiscountStandIn discount(Player, TypedDiscount());
    TPlayerList players;
    players.Add(Player);
    Launch<TPageReceiptPrint>(ReceiptLauncher, players, false);
}

// --- ranking categories

void TfrmPlayerProperties::btnAddRankingClick()
{
    TTournament* t = ::Tournament;
    if (!t || !Player)
        return;
    // The entry is created before the dialog opens, so the dialog works on a real record; if it
    // isn't confirmed, the entry is deleted again. The refill comes after that, so no row is left
    // pointing to a deleted entry.
    TRankingEntry* entry = t->RankingEntries->Add();
    entry->SetPlayer(Player);
    if (!RunPageDialog<TPageRankingEntryDialog>(QStringLiteral("RankingEntryProperties"), this, entry))
        entry->Delete();
    FillRankings();
}

void TfrmPlayerProperties::btnDeleteRankingClick()
{
    // Deletes without asking, unlike payments and code violations, and does nothing without a
    // selection. The refill replaces the row that pointed to the deleted entry.
    if (auto* entry = SelectedRecord<TRankingEntry>(lvRankings)) {
        entry->Delete();
        FillRankings();
    }
}

void TfrmPlayerProperties::lvRankingsDblClick(QTreeWidgetItem* row)
{
    auto* listItem = dynamic_cast<TListItem*>(row);
    if (!listItem)
        return;
    RunPageDialog<TPageRankingEntryDialog>(QStringLiteral("RankingEntryProperties"), this, listItem->Record<TRankingEntry>());
    FillRankings();
}

// --- messages

void TfrmPlayerProperties::lvMessageDblClick(QTreeWidgetItem* row)
{
    auto* listItem = dynamic_cast<TListItem*>(row);
    // The dialog gets the list view along with the message; the list isn't refilled here
    // afterwards.
    if (listItem)
        Launch<TMessageDialogLauncher>(MessagePropertiesLauncher, this, listItem->Record<TTournamentMessage>(),
                                       static_cast<QAbstractItemView*>(lvMessage));
}

// --- code violations and offences

void TfrmPlayerProperties::AddCodeViolation(bool entryOffence)
{
    TTournament* t = ::Tournament;
    if (!t || !Player)
        return;
    // Both values are taken before the new violation is attached to the player, so it can't be
    // counted itself. The number continues from the last one in the list: after 1, 2 and 5 comes
    // 6, where the count would give 4, and an empty list starts at 1. This relies on the list
    // standing in FSortOrder order.
    const int count = Player->FCodeViolations->Count();
    const int sortOrder = count > 0 ? Player->FCodeViolations->Get(count - 1)->FSortOrder + 1 : 1;
    TCodeViolation* cv = t->CodeViolations->Add();
    // A violation added from this dialog belongs to the player and to no match.
    cv->SetMatch(nullptr);
    cv->SetPlayer(Player);
    cv->FSortOrder = sortOrder;
    if (entryOffence)
        cv->FOffenceType = otEntryOffence;
    // Decided by the same distinction as in btnEditCodeViolationClick, so that a record is later
    // edited in the dialog that made it.
    const QString dialog = entryOffence ? EntryOffencePropertiesLauncher : CodeViolationPropertiesLauncher;
    if (RunPageDialog<TViolationDialogLauncher>(dialog, this, cv)) {
        FillCodeViolations();
        SelectRecord(lvCodeViolation, cv);
    } else {
        // Deleted before the refill, so that the rejected violation doesn't come back as a row.
        cv->Delete();
        FillCodeViolations();
    }
}

void TfrmPlayerProperties::btnEditCodeViolationClick()
{
    auto* cv = SelectedRecord<TCodeViolation>(lvCodeViolation);
    if (!cv)
        return;
    // Any offence type other than otCodeViolation opens the entry-offence dialog, not just
    // otEntryOffence.
    const QString dialog = cv->FOffenceType != otCodeViolation ? EntryOffencePropertiesLauncher : CodeViolationPropertiesLauncher;
    if (RunPageDialog<TViolationDialogLauncher>(dialog, this, cv)) {
        FillCodeViolations();
        SelectRecord(lvCodeViolation, cv);
    }
}

void TfrmPlayerProperties::btnDeleteCodeViolationClick()
{
    auto* cv = SelectedRecord<TCodeViolation>(lvCodeViolation);
    if (!cv)
        return;
    if (MessageDlg(QStringLiteral("Are you sure you want to delete this code violation?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    cv->Delete();
    // The row is found through the selection and not through cv, which must not be used once it
    // has been deleted.
    delete lvCodeViolation->selectedItems().first();
    SelectFocusedRow(lvCodeViolation);
}
