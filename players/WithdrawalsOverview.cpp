/*
 * Shows the tournament's withdrawals as rows that each carry a pointer to their record, and lets
 * the user open, delete or print them. FillList builds the rows from the global tournament;
 * opening a record refills the list when the dialog reports success, while deleting removes just
 * the one row. The properties dialog and the report are looked up by name in the launcher
 * registry, so this code does not depend on either being present. Printing works from the
 * tournament's records and not from the rows or the selection.
 */
#include "players/WithdrawalsOverview.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Launchers.h"
#include "players/ListItems.h"
#include "players/PlayerImages.h"
#include "players/WithdrawalReportLauncher.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The main window's image of a withdrawal: the code-violation picture without follow-up.
constexpr int KWithdrawalRowImage = 67;

using TOverviewWithdrawalDialog = bool(QWidget*, TWithDrawal*);

QString OverviewYesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}
} // namespace

TfrmWithdrawalsOverview::TfrmWithdrawalsOverview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWithdrawalsOverview"));
    setWindowTitle(QStringLiteral("Withdrawals"));
    resize(640, 400);
    auto* layout = new QVBoxLayout(this);
    lvWithdrawal = new QTreeWidget(this);
    lvWithdrawal->setObjectName(QStringLiteral("lvWithdrawal"));
    lvWithdrawal->setRootIsDecorated(false);
    lvWithdrawal->setSelectionMode(QAbstractItemView::SingleSelection);
    lvWithdrawal->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvWithdrawal->setHeaderLabels({QStringLiteral("Player"), QStringLiteral("Round"), QStringLiteral("Date"),
                                   QStringLiteral("Type"), QStringLiteral("Medical"), QStringLiteral("Follow up")});
    lvWithdrawal->setColumnWidth(0, 180);
    layout->addWidget(lvWithdrawal, 1);
    auto* buttons = new QHBoxLayout;
    const struct {
        // A reference to the member pointer, so that the loop below can assign btnPrint, btnDelete
        // and btnClose through a constant table. The layout and the connects need those members,
        // so they come after the loop.
        QPushButton*& Button;
        const char* Name;
        const char* Caption;
    } defs[] = {{btnPrint, "btnPrint", "Print"}, {btnDelete, "btnDelete", "Delete"}, {btnClose, "btnClose", "Close"}};
    for (const auto& d : defs) {
        d.Button = new QPushButton(QLatin1String(d.Caption), this);
        d.Button->setObjectName(QLatin1String(d.Name));
        d.Button->setAutoDefault(false);
    }
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnDelete);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmWithdrawalsOverview::btnPrintClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmWithdrawalsOverview::btnDeleteClick);
    connect(lvWithdrawal, &QTreeWidget::itemDoubleClicked, this, &TfrmWithdrawalsOverview::lvWithdrawalDblClick);
    FillList();
}

void TfrmWithdrawalsOverview::FillList()
{
    // Clearing deletes the row items along with the selection, so a caller must not use an old
    // item afterwards and has to select again itself. Without a tournament the list stays empty.
    lvWithdrawal->clear();
    TTournament* t = ::Tournament;
    if (!t)
        return;
    for (TWithDrawal* w : *t->Withdrawals) {
        // A record without a player still gets a row, with a blank name, so it can be opened or
        // deleted.
        auto* item = new TListItem(lvWithdrawal,
                                   {w->FPlayer ? w->FPlayer->FormatName() : QString(), w->FRound,
                                    DateToDisplayText(w->FDate), WithdrawalTypeName(w->FWithdrawalType),
                                    OverviewYesNo(w->FMedicalCertificate), OverviewYesNo(w->FFollowUp)});
        item->SetRecord(w);
        item->setIcon(0, PlayersImage(KWithdrawalRowImage));
    }
}

void TfrmWithdrawalsOverview::lvWithdrawalDblClick(QTreeWidgetItem* row)
{
    auto* item = dynamic_cast<TListItem*>(row);
    if (!item)
        return;
    // The record is fetched into its own variable because FillList deletes item; SelectRecord then
    // finds the new row by the record.
    auto* withdrawal = item->Record<TWithDrawal>();
    const auto* launcher = Launchers().Find<TOverviewWithdrawalDialog>(QStringLiteral("WithdrawalProperties"));
    // Without a registered dialog a double click does nothing. When the dialog returns false the
    // rows are left as they are.
    if (launcher && (*launcher)(this, withdrawal)) {
        FillList();
        SelectRecord(lvWithdrawal, withdrawal);
    }
}

void TfrmWithdrawalsOverview::btnDeleteClick()
{
    auto* withdrawal = SelectedRecord<TWithDrawal>(lvWithdrawal);
    if (!withdrawal)
        return;
    if (MessageDlg(QStringLiteral("Are you sure you want to delete this withdrawal?"), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    withdrawal->Delete();
    // The row goes together with its record, since it still holds the pointer. The selection
    // cannot be empty here: the record came from the selected row.
    delete lvWithdrawal->selectedItems().first();
    // Removing a row can leave a current row that is not selected; selecting it lets the user go
    // on with Delete or see where the list stands.
    if (QTreeWidgetItem* current = lvWithdrawal->currentItem())
        current->setSelected(true);
}

QStringList TfrmWithdrawalsOverview::FollowUpNames()
{
    QStringList names;
    if (TTournament* t = ::Tournament)
        for (TWithDrawal* w : *t->Withdrawals)
            if (w->FFollowUp && w->FPlayer)
                names << w->FPlayer->FLName();
    return names;
}

// The names needing follow-up are shown first, whether or not a report can be printed afterwards.
// With no report types for this edition, printing then ends without a further message.
void TfrmWithdrawalsOverview::btnPrintClick()
{
    const QStringList names = FollowUpNames();
    if (!names.isEmpty())
        MessageDlg(QStringLiteral("The following players need follow-up.\r\n") + names.join(QStringLiteral("\r\n")),
                   TMsgDlgType::mtWarning, mbOK);
    const QList<int> types = WithdrawalReportTypes();
    if (types.isEmpty())
        return;
    // The report prints through the federation's list printing; a build without it says so rather than
    // leaving the user with nothing.
    const auto* report = Launchers().Find<TWithdrawalReportLauncher>(WithdrawalReportLauncherName());
    if (!report) {
        ShowInformation(QStringLiteral("The withdrawal report is not available in this version."));
        return;
    }
    // The reports run one after another, and the result of one does not stop the next.
    for (int type : types)
        (*report)(this, type);
}

// Chooses the report types by edition. For edition 1 each of the two tournament IDs brings its own
// report, and an ID of blanks counts as missing: a men's ID with a blank women's ID gives just
// 101, both IDs give 101 and then 102. Editions 2 and 6 have one fixed type and do not look at the
// tournament; any other edition has none.
QList<int> TfrmWithdrawalsOverview::WithdrawalReportTypes()
{
    QList<int> types;
    const TTournament* t = ::Tournament;
    switch (Edition()) {
    case 1:
        if (t && t->MensInformation && !t->MensInformation->FTournamentID.trimmed().isEmpty())
            types << 101;
        if (t && t->WomensInformation && !t->WomensInformation->FTournamentID.trimmed().isEmpty())
            types << 102;
        break;
    case 2:
        types << 103;
        break;
    case 6:
        types << 104;
        break;
    default:
        break;
    }
    return types;
}
