/*
 * Runs the dialog for one entry at a time. The constructor builds the widgets once; SetEntry
 * copies an entry into them, and Store copies them back and saves, so moving to another entry
 * reuses the same window. Walk joins the two: it stores the current entry, finds the neighbouring
 * row of the attached list and loads that row's entry. FLoading is set while SetEntry fills the
 * pickers, so that FWithdrawTouched records only what the user did. The tournament's organisation
 * decides whether the recent form or the withdrawal page is offered.
 */
#include "players/entries/EntryProperties.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"
#include "players/PlayerImages.h"
#include "players/entries/EntryDialogParts.h"
#include "players/entries/RowPointer.h"
#include "players/entries/StageEntryProperties.h"
#include "players/properties/PlayerHooks.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int KMaxWithdrawReasonLength = 80;
// The pre-qualifying order has no name among the stored accept types.
constexpr int KAcceptPreQual = 12;
constexpr int KImageEntryPrevious = 112;
constexpr int KImageEntryNext = 113;

// The constructor asks this to choose what is shown, and Store asks it to choose whether the
// recent form is written. Both need the same answer, or a field could be edited and then not
// saved.
bool EntryUsesRecentForm()
{
    return TournamentOrganization() == KOrganizationLTA;
}

} // namespace

// Lays out the rows in display order but loads nothing. SetEntry has to follow, since Store
// refuses while Entry is null.
TfrmEntryProperties::TfrmEntryProperties(QWidget* parent)
    : TPlayersPropertiesForm(parent, QStringLiteral("Entry Properties"))
{
    setObjectName(QStringLiteral("frmEntryProperties"));
    // A null item gives a null entry, at which Walk stops. The stage list below uses a different
    // role, Qt::UserRole itself, for its own pointers.
    RowEntry = [](const QTreeWidgetItem* item) {
        return item ? RowObject<TEntry>(item->data(0, Qt::UserRole + 1)) : nullptr;
    };
    auto readOnly = [this](const QString& name) {
        auto* edit = new QLineEdit(tsGeneral);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        return edit;
    };
    edtName = readOnly(QStringLiteral("edtName"));
    AddRow(tsGeneral, QString(), edtName);
    edtEvent = readOnly(QStringLiteral("edtEvent"));
    AddRow(tsGeneral, QStringLiteral("Event:"), edtEvent);
    edtEntryDate = readOnly(QStringLiteral("edtEntryDate"));
    AddRow(tsGeneral, QStringLiteral("Entry Date:"), edtEntryDate);
    cbPartner = new QComboBox(tsGeneral);
    cbPartner->setObjectName(QStringLiteral("cbPartner"));
    AddRow(tsGeneral, QStringLiteral("Partner:"), cbPartner);

    auto* acceptance = new QWidget(tsGeneral);
    acceptance->setObjectName(QStringLiteral("gbAcceptance"));
    auto* acceptLayout = new QHBoxLayout(acceptance);
    acceptLayout->setContentsMargins(0, 0, 0, 0);
    cbAccept = new QComboBox(acceptance);
    cbAccept->setObjectName(QStringLiteral("cbAccept"));
    // Each caption carries its stored number as item data. SetEntry looks the row up by that
    // number and Store reads it back, so the row order has no bearing on what is saved.
    const std::pair<const char*, int> orders[] = {
        {"<None>", acNone}, {"Main", acMain}, {"Qual", acQual}, {"PreQ", KAcceptPreQual}, {"Res", acAlternate}};
    for (const auto& [caption, number] : orders)
        cbAccept->addItem(QString::fromLatin1(caption), number);
    edtAcceptPosition = new QSpinBox(acceptance);
    edtAcceptPosition->setObjectName(QStringLiteral("edtAcceptPosition"));
    edtAcceptPosition->setRange(0, 999);
    acceptLayout->addWidget(new QLabel(QStringLiteral("Order:"), acceptance));
    acceptLayout->addWidget(cbAccept, 1);
    acceptLayout->addWidget(new QLabel(QStringLiteral("Position:"), acceptance));
    acceptLayout->addWidget(edtAcceptPosition);
    AddRow(tsGeneral, QStringLiteral("Acceptance"), acceptance);

    lvStageEntries = new QTreeWidget(tsGeneral);
    lvStageEntries->setObjectName(QStringLiteral("lvStageEntries"));
    lvStageEntries->setRootIsDecorated(false);
    lvStageEntries->setHeaderLabels({QStringLiteral("Stage"), QStringLiteral("Status"), QStringLiteral("Seed")});
    lvStageEntries->setColumnWidth(0, 80);
    lvStageEntries->setColumnWidth(1, 70);
    lvStageEntries->setColumnWidth(2, 60);
    lvStageEntries->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    AddRow(tsGeneral, QString(), lvStageEntries);

    pnlRecentForm = new QWidget(tsGeneral);
    pnlRecentForm->setObjectName(QStringLiteral("pnlRecentForm"));
    auto* recentLayout = new QHBoxLayout(pnlRecentForm);
    recentLayout->setContentsMargins(0, 0, 0, 0);
    recentLayout->addWidget(new QLabel(QStringLiteral("Recent Form:"), pnlRecentForm));
    edtRecentForm = new QLineEdit(pnlRecentForm);
    edtRecentForm->setObjectName(QStringLiteral("edtRecentForm"));
    edtRecentForm->setAlignment(Qt::AlignRight);
    recentLayout->addWidget(edtRecentForm, 1);
    AddRow(tsGeneral, QString(), pnlRecentForm);

    tsWithdrawal = AddPage(QStringLiteral("Withdrawal"), QStringLiteral("tsWithdrawal"));
    edtWithdrawReason = new QLineEdit(tsWithdrawal);
    edtWithdrawReason->setObjectName(QStringLiteral("edtWithdrawReason"));
    edtWithdrawReason->setMaxLength(KMaxWithdrawReasonLength);
    AddRow(tsWithdrawal, QStringLiteral("Reason:"), edtWithdrawReason);
    auto* when = new QWidget(tsWithdrawal);
    auto* whenLayout = new QHBoxLayout(when);
    whenLayout->setContentsMargins(0, 0, 0, 0);
    dtWithdrawDate = new QDateEdit(when);
    dtWithdrawDate->setObjectName(QStringLiteral("dtWithdrawDate"));
    dtWithdrawDate->setCalendarPopup(true);
    dtWithdrawTime = new QTimeEdit(when);
    dtWithdrawTime->setObjectName(QStringLiteral("dtWithdrawTime"));
    dtWithdrawTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    btnNow = new QPushButton(QStringLiteral("Now"), when);
    btnNow->setObjectName(QStringLiteral("btnNow"));
    // Enter triggers an auto-default button in a dialog; here that could overwrite the withdrawal
    // moment by accident.
    btnNow->setAutoDefault(false);
    whenLayout->addWidget(dtWithdrawDate, 1);
    whenLayout->addWidget(dtWithdrawTime, 1);
    whenLayout->addWidget(btnNow);
    AddRow(tsWithdrawal, QStringLiteral("Date:"), when);

    btnPrevious = new QPushButton(PlayersImage(KImageEntryPrevious), QString(), this);
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    btnNext = new QPushButton(PlayersImage(KImageEntryNext), QString(), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    for (QPushButton* b : {btnPrevious, btnNext}) {
        b->setAutoDefault(false);
        // The arrows stay hidden until SetListview receives a list to walk through.
        b->hide();
    }
    // The last item of the base form's layout is taken as its button row; if it is not a
    // horizontal layout the cast gives null and nothing is inserted. Both arrows go in at index 0,
    // Next first, so Previous ends up leftmost.
    if (auto* bottom = qobject_cast<QHBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout())) {
        bottom->insertWidget(0, btnNext);
        bottom->insertWidget(0, btnPrevious);
    }
    btnPrevious->setToolTip(QStringLiteral("Previous"));
    btnNext->setToolTip(QStringLiteral("Next"));

    const bool recentForm = EntryUsesRecentForm();
    pnlRecentForm->setVisible(recentForm);
    // The two are alternatives: where the recent form is shown, the withdrawal page is hidden. Its
    // widgets still exist and are still filled, so SetEntry and Store can use them in both cases.
    PageControl1->setTabVisible(PageControl1->indexOf(tsWithdrawal), !recentForm);

    // Filling the pickers from SetEntry raises the same signals as a change by the user; FLoading
    // keeps those from counting.
    const auto touched = [this] {
        if (!FLoading)
            FWithdrawTouched = true;
    };
    connect(dtWithdrawDate, &QDateEdit::dateChanged, this, touched);
    connect(dtWithdrawTime, &QTimeEdit::timeChanged, this, touched);
    connect(btnNow, &QPushButton::clicked, this, [this] {
        const TDateTime now = Now();
        dtWithdrawDate->setDate(DateTimeToQDate(now));
        dtWithdrawTime->setTime(DateTimeToQTime(now));
        // Set directly, because a picker emits nothing when its new value equals the old one. An
        // entry never withdrawn already shows the moment it was loaded, so pressing the button may
        // change neither picker.
        FWithdrawTouched = true;
    });
    connect(btnPrevious, &QPushButton::clicked, this, &TfrmEntryProperties::Previous);
    connect(btnNext, &QPushButton::clicked, this, &TfrmEntryProperties::Next);
    connect(lvStageEntries, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        auto* stageEntry = item ? RowObject<TStageEntry>(item->data(0, Qt::UserRole)) : nullptr;
        if (!stageEntry)
            return;
        // The pointer was read from the row beforehand, because the refill after acceptance
        // deletes the row that was double-clicked. The refill is needed since the rows hold copies
        // of the status and seed texts.
        TfrmStageEntryProperties dialog(this);
        dialog.SetStageEntry(stageEntry);
        if (dialog.exec() == QDialog::Accepted)
            FillStageEntries();
    });
    resize(420, 440);
}

// Null detaches the list and hides the arrows again; the page keys still reach Walk, which then
// stops after storing.
void TfrmEntryProperties::SetListview(QTreeWidget* list)
{
    Listview = list;
    btnPrevious->setVisible(list != nullptr);
    btnNext->setVisible(list != nullptr);
}

void TfrmEntryProperties::FillStageEntries()
{
    FillEntryStageEntries(lvStageEntries, Entry);
}

// Null only drops the entry: the widgets keep their former contents, but Store no longer writes
// them. The member is assigned first because FillStageEntries reads it.
void TfrmEntryProperties::SetEntry(TEntry* entry)
{
    Entry = entry;
    if (!entry)
        return;
    FLoading = true;
    TPlayer* first = entry->FPlayer1;
    edtName->setText(first ? first->FormatName() : QString());
    edtEvent->setText(entry->FEvent ? entry->FEvent->FullName() : QString());
    // The date is the first player's, not one kept on the entry; 0 counts as no date and shows as
    // empty.
    edtEntryDate->setText(first && first->FEntryDate != 0 ? DateToShortDayText(first->FEntryDate) : QString());
    FillStageEntries();

    edtAcceptPosition->setValue(entry->FAcceptPosition);
    cbAccept->setCurrentIndex(cbAccept->findData(entry->FAcceptType));

    // For an entry never withdrawn the current moment is only a starting value in the pickers.
    const TDateTime when = entry->FWithDrawDate != 0 ? entry->FWithDrawDate : Now();
    dtWithdrawDate->setDate(DateTimeToQDate(when));
    dtWithdrawTime->setTime(DateTimeToQTime(when));
    edtWithdrawReason->setText(entry->FWithDrawReason);
    // Cleared for each entry loaded, so pickers changed on one entry cannot stamp a withdrawal on
    // the next one while walking.
    FWithdrawTouched = false;

    FillEntryPartners(cbPartner, entry);
    edtRecentForm->setText(entry->FRecentForm != 0 ? QString::number(entry->FRecentForm) : QString());
    // The partner can be changed only in a doubles event, and only while the entry has no matches
    // yet.
    cbPartner->setEnabled(entry->FMatches->IsEmpty() && entry->FEvent && entry->FEvent->IsDoubles());
    FLoading = false;
}

// Writes into the model object and saves it last, after StoreEntryPartner, which leaves the saving
// to its caller. The withdrawal moment is whole days from the date picker plus a fraction of a day
// from the time picker: day 45000 at 18:00 gives 45000 + 0.75 = 45000.75.
bool TfrmEntryProperties::Store()
{
    if (!Entry)
        return false;
    StoreEntryPartner(cbPartner, Entry);
    Entry->FAcceptType = cbAccept->currentIndex() < 0 ? 0 : cbAccept->currentData().toInt();
    Entry->FAcceptPosition = edtAcceptPosition->value();
    // An entry never withdrawn keeps no moment unless the user set one.
    if (Entry->FWithDrawDate != 0 || FWithdrawTouched)
        Entry->FWithDrawDate = QDateToDateTime(dtWithdrawDate->date()) + QTimeToDateTime(dtWithdrawTime->time());
    Entry->FWithDrawReason = edtWithdrawReason->text();
    // Blank or non-numeric text becomes 0, which SetEntry shows as an empty field.
    if (EntryUsesRecentForm())
        Entry->FRecentForm = edtRecentForm->text().trimmed().toInt();
    Entry->Save();
    return true;
}

// Stores before any check, so the entry is saved even when there is nowhere to go. From row 0 a
// step of -1 gives row -1, which fails the range test, and the dialog stays on its entry.
void TfrmEntryProperties::Walk(int step)
{
    Store();
    if (!Listview)
        return;
    QTreeWidgetItem* current = Listview->currentItem();
    // The list's current item need not be selected; in that case the first selected row is the
    // starting point.
    if (!current || !current->isSelected()) {
        const QList<QTreeWidgetItem*> selected = Listview->selectedItems();
        current = selected.isEmpty() ? nullptr : selected.first();
    }
    if (!current)
        return;
    const int row = Listview->indexOfTopLevelItem(current) + step;
    if (row < 0 || row >= Listview->topLevelItemCount())
        return;
    QTreeWidgetItem* target = Listview->topLevelItem(row);
    TEntry* entry = RowEntry ? RowEntry(target) : nullptr;
    if (!entry)
        return;
    SetEntry(entry);
    // The selection is reduced to the target row and made current, so the next step starts from
    // there.
    Listview->clearSelection();
    Listview->setCurrentItem(target);
    target->setSelected(true);
    Listview->scrollToItem(target);
}

void TfrmEntryProperties::Previous()
{
    Walk(-1);
}

void TfrmEntryProperties::Next()
{
    Walk(1);
}

// Page keys that the focused widget leaves unhandled arrive here and are used up; other keys go on
// to the base form.
void TfrmEntryProperties::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp) {
        Previous();
        return;
    }
    if (event->key() == Qt::Key_PageDown) {
        Next();
        return;
    }
    TPlayersPropertiesForm::keyPressEvent(event);
}
