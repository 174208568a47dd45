/*
 * Runs the dialog that edits a draw's footer data: date and time, last direct acceptance, two
 * representatives and the replacements. SetDraw copies the draw's values into the widgets and
 * members, and StoreFooter writes them back on Apply or OK, so the general page is a working copy
 * until then. Replacements take another path: their handlers act directly on the tournament's
 * objects, and the list is rebuilt from the draw afterwards. Each list row carries a raw pointer
 * to its replacement, which links a selection back to the object.
 */
#include "reports/draws/DrawFooterProperties.h"

#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "reports/draws/DrawPrintJobs.h"
#include "reports/draws/ReplacementProperties.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

QLineEdit* NamedEdit(const QString& name, QWidget* parent, bool readOnly)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    return edit;
}

// FillReplacements stores the pointer in column 0 as void*, made from a TReplacement*, so the cast
// back must name the same type. The row does not own the object. No row gives null.
TReplacement* RowReplacement(const QTreeWidgetItem* row)
{
    return row ? static_cast<TReplacement*>(row->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// Singles give one name; doubles join both with a slash and no spaces. Only the second player
// decides on the slash, so a missing first player with a second one gives "/" followed by the
// second name.
QString Pair(const TPlayer* first, const TPlayer* second)
{
    QString text = PlayerLFName(first);
    if (second)
        text += QLatin1Char('/') + PlayerLFName(second);
    return text;
}

} // namespace

// The picker is looked up by its registered name, which keeps this code free of its header. When
// nothing is registered under that name, the result is false, just as for a cancelled picker, and
// chosen keeps the caller's value.
bool PickPlayer(QWidget* parent, TPlayer*& chosen)
{
    auto launcher = Launchers().Find<bool(QWidget*, TPlayer*&)>(QStringLiteral("SelectPlayer"));
    return launcher && (*launcher)(parent, chosen);
}

QString PlayerLFName(const TPlayer* player)
{
    return player ? player->LFName() : QString();
}

// Builds both pages and the button row first and connects the signals last, because the
// connections use the widget pointers filled in on the way. The widgets have Qt parents, which
// delete them. No draw is known yet, so the fields stay without draw data until SetDraw.
TfrmDrawFooterProperties::TfrmDrawFooterProperties(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Draw Footer Properties"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    auto* general = new QWidget(PageControl1);
    auto* form = new QFormLayout(general);
    auto* dateRow = new QHBoxLayout;
    dtpDate = new QDateEdit(general);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpTime = new QTimeEdit(general);
    dtpTime->setObjectName(QStringLiteral("dtpTime"));
    dtpTime->setDisplayFormat(QStringLiteral("HH:mm"));
    btnNow = DialogButton(QStringLiteral("Now"), QStringLiteral("btnNow"), general);
    dateRow->addWidget(dtpDate);
    dateRow->addWidget(dtpTime);
    dateRow->addWidget(btnNow);
    form->addRow(QStringLiteral("Date:"), dateRow);

    // Fills the three member pointers through references and derives the object names from one
    // stem: "Representative1" gives edtRepresentative1, btnSelectRepresentative1 and
    // btnClearRepresentative1. The returned layout has no parent until the caller adds it to the
    // form.
    auto playerRow = [general](QLineEdit*& edit, QPushButton*& select, QPushButton*& clear, const QString& name,
                               bool readOnly) {
        auto* row = new QHBoxLayout;
        edit = NamedEdit(QStringLiteral("edt") + name, general, readOnly);
        select = DialogButton(QStringLiteral("..."), QStringLiteral("btnSelect") + name, general);
        clear = DialogButton(QStringLiteral("clr"), QStringLiteral("btnClear") + name, general);
        row->addWidget(edit, 1);
        row->addWidget(select);
        row->addWidget(clear);
        return row;
    };
    // This edit accepts typing because the draw keeps it as plain text. The representative edits
    // below are read-only, since they merely show the name of a player held as a pointer; typed
    // text there could not be turned back into one.
    form->addRow(QStringLiteral("Last direct Acceptance:"),
                 playerRow(edtLastDirectAcceptance, btnSelectLastDirectAcceptance, btnClearLastDirectAcceptance,
                           QStringLiteral("LastDirectAcceptance"), false));
    auto* representatives = new QVBoxLayout;
    representatives->addLayout(playerRow(edtRepresentative1, btnSelectRepresentative1, btnClearRepresentative1,
                                         QStringLiteral("Representative1"), true));
    representatives->addLayout(playerRow(edtRepresentative2, btnSelectRepresentative2, btnClearRepresentative2,
                                         QStringLiteral("Representative2"), true));
    form->addRow(QStringLiteral("Player Representatives:"), representatives);
    PageControl1->addTab(general, QStringLiteral("General"));

    auto* replacements = new QWidget(PageControl1);
    auto* replacementsLayout = new QVBoxLayout(replacements);
    lvReplacements = new QTreeWidget(replacements);
    lvReplacements->setObjectName(QStringLiteral("lvReplacements"));
    lvReplacements->setRootIsDecorated(false);
    lvReplacements->setHeaderLabels({QStringLiteral("Lucky Loser"), QStringLiteral("Replacing")});
    replacementsLayout->addWidget(lvReplacements, 1);
    auto* replacementButtons = new QHBoxLayout;
    btnAdd = DialogButton(QStringLiteral("Add"), QStringLiteral("btnAdd"), replacements);
    btnEdit = DialogButton(QStringLiteral("Edit"), QStringLiteral("btnEdit"), replacements);
    btnDelete = DialogButton(QStringLiteral("Delete"), QStringLiteral("btnDelete"), replacements);
    for (QPushButton* b : {btnAdd, btnEdit, btnDelete})
        replacementButtons->addWidget(b);
    replacementButtons->addStretch();
    replacementsLayout->addLayout(replacementButtons);
    PageControl1->addTab(replacements, QStringLiteral("Replacements"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = DialogButton(QStringLiteral("OK"), QStringLiteral("btnOK"), this);
    btnOK->setDefault(true);
    btnApply = DialogButton(QStringLiteral("Apply"), QStringLiteral("btnApply"), this);
    btnCancel = DialogButton(QStringLiteral("Cancel"), QStringLiteral("btnCancel"), this);
    for (QPushButton* b : {btnOK, btnApply, btnCancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    // The buttons of the general page change only the widgets and the representative members. The
    // draw itself stays untouched until StoreFooter runs.
    connect(btnNow, &QPushButton::clicked, this, [this] { ShowDateTime(Now()); });
    connect(btnSelectRepresentative1, &QPushButton::clicked, this, [this] {
        if (TPlayer* chosen = nullptr; PickPlayer(this, chosen)) {
            FRepresentative1 = chosen;
            ShowRepresentatives();
        }
    });
    connect(btnSelectRepresentative2, &QPushButton::clicked, this, [this] {
        if (TPlayer* chosen = nullptr; PickPlayer(this, chosen)) {
            FRepresentative2 = chosen;
            ShowRepresentatives();
        }
    });
    connect(btnClearRepresentative1, &QPushButton::clicked, this, [this] {
        FRepresentative1 = nullptr;
        ShowRepresentatives();
    });
    connect(btnClearRepresentative2, &QPushButton::clicked, this, [this] {
        FRepresentative2 = nullptr;
        ShowRepresentatives();
    });
    connect(btnSelectLastDirectAcceptance, &QPushButton::clicked, this, [this] { SelectLastDirectAcceptance(); });
    // Clearing the edit is enough here, as StoreFooter takes the value from its text; the
    // representatives need their pointer reset as well.
    connect(btnClearLastDirectAcceptance, &QPushButton::clicked, edtLastDirectAcceptance, &QLineEdit::clear);
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddClicked(); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { EditClicked(); });
    connect(lvReplacements, &QTreeWidget::itemDoubleClicked, this, [this] { EditClicked(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteClicked(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { StoreFooter(); });
    // The values are stored before accept(), so a caller waiting in exec() finds the draw already
    // updated.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        StoreFooter();
        accept();
    });
    // Cancel drops the general-page edits made since the last Apply. Replacements added or deleted
    // meanwhile stay as they are.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    PageControl1->setCurrentIndex(0);
}

void TfrmDrawFooterProperties::ShowDateTime(double dateTime)
{
    dtpDate->setDate(DateTimeToQDate(dateTime));
    dtpTime->setTime(DateTimeToQTime(dateTime));
}

// The draw must not be null, as its fields are read at once. FDraw is set first because
// FillReplacements lists the replacements of that draw.
void TfrmDrawFooterProperties::SetDraw(TDraw* draw)
{
    FDraw = draw;
    // A draw without a date shows the present moment, but keeps no date until the user stores one.
    ShowDateTime(draw->FDrawDate == 0 ? Now() : draw->FDrawDate);
    edtLastDirectAcceptance->setText(draw->FLastDirectAcceptance);
    FRepresentative1 = draw->FRepresentative1;
    FRepresentative2 = draw->FRepresentative2;
    ShowRepresentatives();
    FillReplacements();
}

// Must follow every change of the two members, otherwise the edits show a player other than the
// one StoreFooter will write.
void TfrmDrawFooterProperties::ShowRepresentatives()
{
    edtRepresentative1->setText(PlayerLFName(FRepresentative1));
    edtRepresentative2->setText(PlayerLFName(FRepresentative2));
}

void TfrmDrawFooterProperties::SelectLastDirectAcceptance()
{
    TPlayer* player = nullptr;
    // Both a cancelled picker and an accepted one without a player leave the present text alone.
    if (!PickPlayer(this, player) || !player)
        return;
    FLastEntry = player;
    TEvent* event = FDraw ? FDraw->FEvent : nullptr;
    // An entry can only come from an existing event, so past the check below the event is known to
    // be there.
    TEntry* entry = event ? event->FEntries->FindPlayer(player) : nullptr;
    if (!entry) {
        // A player who does not take part in the event also wipes the earlier text, so an old name
        // does not remain beside the error message.
        edtLastDirectAcceptance->clear();
        ShowError(QStringLiteral("Player %1 is not found in event %2.")
                      .arg(player->LFName(), event ? event->FullName() : QString()));
        return;
    }
    // The text comes from the entry, not from the picked player, so a doubles event gets a caption
    // of the entry found for either case.
    edtLastDirectAcceptance->setText(event->IsDoubles() ? entry->InitialCaption(true) : entry->Caption(true));
}

// Rebuilds all rows from the draw's list. Names are copied into the rows, so a changed replacement
// shows only after a refill. Clearing also loses the selection, which is why the callers then use
// SelectReplacement.
void TfrmDrawFooterProperties::FillReplacements()
{
    lvReplacements->clear();
    if (!FDraw)
        return;
    for (int i = 0; i < FDraw->FReplacements->Count(); ++i) {
        TReplacement* replacement = FDraw->FReplacements->Get(i);
        auto* row = new QTreeWidgetItem(lvReplacements);
        row->setData(0, Qt::UserRole, QVariant::fromValue<void*>(replacement));
        row->setText(0, Pair(replacement->FPlayer1, replacement->FPlayer2));
        row->setText(1, Pair(replacement->FReplacing1, replacement->FReplacing2));
    }
}

TReplacement* TfrmDrawFooterProperties::SelectedReplacement() const
{
    const QList<QTreeWidgetItem*> selected = lvReplacements->selectedItems();
    return selected.isEmpty() ? nullptr : RowReplacement(selected.front());
}

// Rows are new objects after a refill, so the row is found by the replacement pointer it carries.
// If no row carries it, the selection is left alone.
void TfrmDrawFooterProperties::SelectReplacement(TReplacement* replacement)
{
    for (int i = 0; i < lvReplacements->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvReplacements->topLevelItem(i);
        if (RowReplacement(row) == replacement) {
            lvReplacements->setCurrentItem(row);
            row->setSelected(true);
            lvReplacements->scrollToItem(row);
        }
    }
}

void TfrmDrawFooterProperties::AddClicked()
{
    if (!FDraw || !::Tournament)
        return;
    // The dialog works on an existing replacement, so one is created and tied to the draw before
    // it opens. Cancelling must therefore delete it again, or an empty replacement would be left
    // behind.
    TReplacement* replacement = ::Tournament->Replacements->Add();
    replacement->SetDraw(FDraw);
    TfrmReplacementProperties dialog(this);
    dialog.SetReplacement(FDraw, replacement);
    if (dialog.exec() == QDialog::Accepted) {
        FillReplacements();
        SelectReplacement(replacement);
    } else
        replacement->Delete();
}

void TfrmDrawFooterProperties::EditClicked()
{
    TReplacement* replacement = SelectedReplacement();
    if (!replacement)
        return;
    TfrmReplacementProperties dialog(this);
    dialog.SetReplacement(FDraw, replacement);
    if (dialog.exec() == QDialog::Accepted) {
        FillReplacements();
        SelectReplacement(replacement);
    }
}

void TfrmDrawFooterProperties::DeleteClicked()
{
    const QList<QTreeWidgetItem*> selected = lvReplacements->selectedItems();
    if (selected.isEmpty())
        return;
    if (MessageDlg(QStringLiteral("Are you sure you want to delete this replacement?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    // The pointer has to be read before the row is deleted, since it is stored in the row.
    // Deleting the item also takes it out of the tree, so no refill is needed.
    TReplacement* replacement = RowReplacement(selected.front());
    delete selected.front();
    replacement->Delete();
    // Selects the row that became current, so that Edit and Delete have a target again. After the
    // last row is gone there is none.
    if (QTreeWidgetItem* focused = lvReplacements->currentItem())
        focused->setSelected(true);
}

void TfrmDrawFooterProperties::StoreFooter()
{
    if (!FDraw)
        return;
    // A date-time is a number of days with the time as the fraction. Flooring keeps whole days, so
    // the time is added just once: day 45000 at 12:00 becomes 45000 + 0.5 = 45000.5.
    const double date = std::floor(QDateToDateTime(dtpDate->date()));
    const QTime time = dtpTime->time();
    FDraw->FDrawDate = date + EncodeTime(time.hour(), time.minute(), time.second(), 0);
    FDraw->FLastDirectAcceptance = edtLastDirectAcceptance->text();
    FDraw->FRepresentative1 = FRepresentative1;
    FDraw->FRepresentative2 = FRepresentative2;
    FDraw->Save();
}
