/*
 * Two dialogs edit a seeding rule and its items directly through pointers to the model objects,
 * without a working copy. SetSeedingRule or SetSeedingRuleItem loads the widgets and has to be
 * called before a save can do anything. The rule dialog lists the items as ranges of entries, and
 * each row carries the pointer of its item, which the edit and delete commands read back. Every
 * command that may have changed an item ends in FillItems, because both the ranges and the row
 * pointers depend on the current set of items.
 */
#include "draws/ui/SeedingRuleProperties.h"

#include "draws/ui/DrawDialogParts.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/system/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace draw_dialogs;

namespace {

const QString Caption = QStringLiteral("Seeding Rule Properties");

// Values set later are clamped to low and high, so a number outside the range is shown, and then
// saved, as the nearest bound.
QSpinBox* SpinBox(QWidget* parent, const char* name, int low, int high)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    return box;
}

// The reverse of the setData call in FillItems. The row holds an untyped pointer, so it is valid
// only as long as its item exists; no row gives null.
TSeedingRuleItem* ItemOf(const QTreeWidgetItem* line)
{
    return line ? static_cast<TSeedingRuleItem*>(line->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

} // namespace

// --- one item

TfrmSeedingRuleItemProperties::TfrmSeedingRuleItemProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSeedingRuleItemProperties"));
    setWindowTitle(Caption);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // A new item arrives with a maximum of 0, which this range turns into 2, the smallest number
    // of entries that can be stored.
    edtMaxEntries = SpinBox(this, "edtMaxEntries", 2, 256);
    edtNumSeeds = SpinBox(this, "edtNumSeeds", 0, 64);
    form->addRow(QStringLiteral("Max Entries:"), edtMaxEntries);
    form->addRow(QStringLiteral("Seeds:"), edtNumSeeds);
    layout->addLayout(form);
    const TButtonRow row = AddButtonRow(this, layout);
    btnApply = row.btnApply;
    btnCancel = row.btnCancel;
    btnOK = row.btnOK;
    // Apply stores and leaves the dialog open whatever Save returns, whereas OK closes only when
    // Save succeeded, so a refused maximum can be corrected on the spot.
    connect(btnApply, &QPushButton::clicked, this, [this] { Save(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
}

// The item is kept by pointer and must outlive the dialog's use of it. After null, Save returns
// false and stores nothing.
void TfrmSeedingRuleItemProperties::SetSeedingRuleItem(TSeedingRuleItem* item)
{
    FItem = item;
    if (!item)
        return;
    edtMaxEntries->setValue(item->FMaxEntries);
    edtNumSeeds->setValue(item->FNumSeeds);
}

// The duplicate test comes before the first assignment, so a refusal leaves the item exactly as it
// was.
bool TfrmSeedingRuleItemProperties::Save()
{
    if (!FItem)
        return false;
    const int maxEntries = edtMaxEntries->value();
    // The item itself is skipped, otherwise changing only its seeds would clash with its own
    // maximum. With maxima 8 and 16, changing the 16 to 8 is refused, while saving 16 again
    // passes. An item that belongs to no rule is stored without this test.
    if (const TSeedingRule* rule = FItem->FSeedingRule)
        for (const TSeedingRuleItem* other : *rule->FSeedingRuleItems)
            if (other != FItem && other->FMaxEntries == maxEntries) {
                MessageDlg(QStringLiteral("You already have a seedingrule with this number of max entries."),
                           TMsgDlgType::mtError, mbOK);
                return false;
            }
    FItem->FMaxEntries = maxEntries;
    FItem->FNumSeeds = edtNumSeeds->value();
    FItem->Save();
    return true;
}

// --- the rule

TfrmSeedingRuleProperties::TfrmSeedingRuleProperties(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSeedingRuleProperties"));
    setWindowTitle(Caption);
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    auto* general = new QWidget(pages);
    general->setObjectName(QStringLiteral("tsGeneral"));
    pages->addTab(general, QStringLiteral("General"));
    layout->addWidget(pages);

    auto* page = new QVBoxLayout(general);
    auto* form = new QFormLayout;
    edtName = new QLineEdit(general);
    edtName->setObjectName(QStringLiteral("edtName"));
    cbSeedType = new QComboBox(general);
    cbSeedType->setObjectName(QStringLiteral("cbSeedType"));
    form->addRow(QStringLiteral("Name:"), edtName);
    form->addRow(QStringLiteral("Type:"), cbSeedType);
    page->addLayout(form);

    auto* items = new QHBoxLayout;
    lvSeedingRuleItem = new QTreeWidget(general);
    lvSeedingRuleItem->setObjectName(QStringLiteral("lvSeedingRuleItem"));
    lvSeedingRuleItem->setHeaderLabels({QStringLiteral("Entries"), QStringLiteral("Seeds")});
    lvSeedingRuleItem->setRootIsDecorated(false);
    items->addWidget(lvSeedingRuleItem);
    auto* itemButtons = new QVBoxLayout;
    // Push buttons in a QDialog are auto-default unless told otherwise; switching that off keeps
    // Enter in the name field from starting an item command.
    const auto button = [general, itemButtons](const char* name, const QString& text) {
        auto* b = new QPushButton(text, general);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        itemButtons->addWidget(b);
        return b;
    };
    btnAdd = button("btnAdd", QStringLiteral("Add"));
    btnEdit = button("btnEdit", QStringLiteral("Edit"));
    btnDelete = button("btnDelete", QStringLiteral("Delete"));
    itemButtons->addStretch();
    items->addLayout(itemButtons);
    page->addLayout(items);

    // Takes the two member pointers by reference and assigns them, so a call both builds the group
    // box and sets the members that SetSeedingRule and Save use later.
    const auto seedBox = [general, page](const QString& title, QSpinBox*& seeds, const char* seedsName, int high,
                                         QCheckBox*& check, const char* checkName, const QString& checkText) {
        auto* box = new QGroupBox(title, general);
        auto* boxLayout = new QHBoxLayout(box);
        boxLayout->addWidget(new QLabel(QStringLiteral("Seeds:"), box));
        seeds = SpinBox(box, seedsName, 0, high);
        boxLayout->addWidget(seeds);
        check = new QCheckBox(checkText, box);
        check->setObjectName(QLatin1String(checkName));
        boxLayout->addWidget(check);
        boxLayout->addStretch();
        page->addWidget(box);
    };
    seedBox(QStringLiteral("Groups"), edtGroupSeeds, "edtGroupSeeds", 4, chkSeedPerGroup, "chkSeedPerGroup",
            QStringLiteral("Seed per group"));
    seedBox(QStringLiteral("Qualifying"), edtSectionSeeds, "edtSectionSeeds", 8, chkSeedPerSection, "chkSeedPerSection",
            QStringLiteral("Seed per section"));

    const TButtonRow row = AddButtonRow(this, layout);
    btnApply = row.btnApply;
    btnCancel = row.btnCancel;
    btnOK = row.btnOK;

    // The choices depend on the organisation and on the Use... settings. Each entry carries its
    // seed method as item data, so the code works with that value and not with the position in the
    // list, which shifts as entries are left out.
    const int org = DialogOrganization();
    if (UseRanking)
        cbSeedType->addItem(QStringLiteral("Ranking"), int(smRanking));
    if (UsePoints)
        cbSeedType->addItem(QStringLiteral("Points"), int(smPoints));
    if (org == KOrganizationLTA)
        cbSeedType->addItem(QStringLiteral("QVR & Ranking"), int(smQVRRanking));
    if (UseRating)
        cbSeedType->addItem(QStringLiteral("Rating"), int(smRating));
    if (UseQVR)
        cbSeedType->addItem(QStringLiteral("QVR"), int(smQVR));
    if (org == KOrganizationLTA)
        cbSeedType->addItem(QStringLiteral("Recent form"), int(smRecentForm));

    // The item is edited in place through its pointer; the return value only tells whether the
    // dialog was closed with OK, not whether Apply stored something before.
    RunItemDialog = [this](TSeedingRuleItem* item) {
        TfrmSeedingRuleItemProperties dialog(this);
        dialog.SetSeedingRuleItem(item);
        return dialog.exec() == QDialog::Accepted;
    };
    connect(btnAdd, &QPushButton::clicked, this, &TfrmSeedingRuleProperties::AddItem);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmSeedingRuleProperties::EditItem);
    connect(lvSeedingRuleItem, &QTreeWidget::itemDoubleClicked, this, [this] { EditItem(); });
    connect(btnDelete, &QPushButton::clicked, this, &TfrmSeedingRuleProperties::DeleteItem);
    connect(btnApply, &QPushButton::clicked, this, &TfrmSeedingRuleProperties::Save);
    // Save of the rule has no refusal to report, so unlike in the item dialog OK closes in any
    // case.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        Save();
        accept();
    });
}

// The rule is kept by pointer and written back only by Save. After null, Save, AddItem and
// DeleteItem return without doing anything.
void TfrmSeedingRuleProperties::SetSeedingRule(TSeedingRule* rule)
{
    FRule = rule;
    if (!rule)
        return;
    edtName->setText(rule->FName);
    SelectComboValue(cbSeedType, int(rule->FSeedType));
    chkSeedPerGroup->setChecked(rule->FSeedPerGroup);
    edtGroupSeeds->setValue(rule->FNumSeedsPerGroup);
    chkSeedPerSection->setChecked(rule->FSeedPerSection);
    edtSectionSeeds->setValue(rule->FNumSeedsPerSection);
    FillItems();
}

// Only the upper bound of a range is stored; the lower one is derived from the item before it.
// Maxima 8, 16 and 32 give the rows 2-8, 9-16 and 17-32. This needs Sort to leave the maxima
// ascending, and it reorders the rule's own list, not a copy.
void TfrmSeedingRuleProperties::FillItems()
{
    // Cleared before the test for a rule, so that without one the list ends up empty. The current
    // row is lost here as well.
    lvSeedingRuleItem->clear();
    if (!FRule)
        return;
    FRule->FSeedingRuleItems->Sort();
    int from = 2;
    for (TSeedingRuleItem* item : *FRule->FSeedingRuleItems) {
        auto* line = new QTreeWidgetItem(lvSeedingRuleItem, {QStringLiteral("%1-%2").arg(from).arg(item->FMaxEntries),
                                                             QString::number(item->FNumSeeds)});
        line->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(item)));
        from = item->FMaxEntries + 1;
    }
}

// Writes the rule's own fields only. Items are changed at the moment of their command, so Cancel
// in this dialog does not take those changes back.
void TfrmSeedingRuleProperties::Save()
{
    if (!FRule)
        return;
    FRule->FName = edtName->text().trimmed();
    FRule->FSeedType = TSeedMethod(ComboValue(cbSeedType, int(smRanking)));
    FRule->FSeedPerGroup = chkSeedPerGroup->isChecked();
    FRule->FNumSeedsPerGroup = edtGroupSeeds->value();
    FRule->FSeedPerSection = chkSeedPerSection->isChecked();
    FRule->FNumSeedsPerSection = edtSectionSeeds->value();
    FRule->Save();
}

// Null when the list has no current row, which EditItem and DeleteItem treat as nothing to do.
TSeedingRuleItem* TfrmSeedingRuleProperties::SelectedItem() const
{
    return ItemOf(lvSeedingRuleItem->currentItem());
}

// The item is created first so that the dialog has an object to edit. Its maximum of 0 lies below
// the smallest value the dialog can store, so it cannot collide with a real maximum in the
// meantime.
void TfrmSeedingRuleProperties::AddItem()
{
    if (!FRule)
        return;
    TSeedingRuleItem* item = FRule->AddSeedingRule(0, 0);
    if (!item)
        return;
    // An item left without OK would hold no maximum at all.
    if (!RunItemDialog(item))
        item->Delete();
    FillItems();
}

// The result of the dialog is ignored on purpose of the refresh: Apply may have stored new values
// even when the dialog was then cancelled, so the rows are rebuilt either way.
void TfrmSeedingRuleProperties::EditItem()
{
    if (TSeedingRuleItem* item = SelectedItem()) {
        RunItemDialog(item);
        FillItems();
    }
}

// The last item is refused before the question is asked: with one item the error appears, with two
// the user is asked and one remains.
void TfrmSeedingRuleProperties::DeleteItem()
{
    TSeedingRuleItem* item = SelectedItem();
    if (!item || !FRule)
        return;
    if (FRule->FSeedingRuleItems->Count() <= 1) {
        MessageDlg(QStringLiteral("You must keep at least 1 item."), TMsgDlgType::mtError, mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to delete this item?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    item->Delete();
    // The deleted item's row still holds its pointer and must go. The ranges close up too: without
    // the 16, maxima 8, 16 and 32 become 2-8 and 9-32.
    FillItems();
}
