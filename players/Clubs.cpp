/*
 * Lists a tournament's clubs and districts on two tabs, lets the user add, edit, delete and merge
 * them, and hands the chosen club to the caller in Club. Each row carries a pointer to its record;
 * the commands fetch the selected record through it, change the model, and then refill the list or
 * remove the row. FillClubs runs the tournament's clubs through the search text into ClubList and
 * builds the rows from that, while the district list is unfiltered and its search only moves the
 * selection. New records are created before their dialog opens and deleted again when it is
 * cancelled.
 */
#include "players/Clubs.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/finance/Finance.h"
#include "model/players/Clubs.h"
#include "model/players/Players.h"
#include "platform/system/Services.h"
#include "players/ClubProperties.h"
#include "players/DistrictProperties.h"
#include "players/ListItems.h"
#include "players/PlayerImages.h"
#include "players/SelectClub.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <vector>

namespace {
constexpr int KFeeColumnWidth = 72;

// Asked when the columns are made and again at each fill; columns 4 and 5 exist only if the answer
// was yes in the constructor.
bool ShowsClubFees()
{
    return ::Tournament && ::Tournament->FSport == spJudo;
}

// A zero amount gives an empty cell, so only clubs with something to show have figures in the fee
// columns.
QString BlankZero(Currency amount)
{
    return amount.IsZero() ? QString() : CurrencyToText(amount);
}

// The list starts sorted by its first column. Sorting stays on for the user's clicks on the
// headers, so code that adds rows must switch it off meanwhile.
QTreeWidget* AddList(QWidget* page, const QString& name, const QStringList& columns)
{
    auto* list = new QTreeWidget(page);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHeaderLabels(columns);
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    return list;
}

QPushButton* AddButton(QWidget* page, QHBoxLayout* row, const QString& caption, const QString& name)
{
    auto* button = new QPushButton(caption, page);
    button->setObjectName(name);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}
} // namespace

// Creates both tabs, connects the commands and then fills the lists. The fills come last because
// they read the search edit and write to the list widgets.
TfrmClub::TfrmClub(QWidget* parent) : QDialog(parent), ClubList(std::make_unique<TClubList>())
{
    setObjectName(QStringLiteral("frmClub"));
    setProperty("HelpContext", 2110);
    setWindowTitle(QStringLiteral("Clubs"));
    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);

    tsClubs = new QWidget(PageControl1);
    tsClubs->setObjectName(QStringLiteral("tsClubs"));
    auto* clubs = new QVBoxLayout(tsClubs);
    auto* clubFind = new QFormLayout;
    edtClub = new QLineEdit(tsClubs);
    edtClub->setObjectName(QStringLiteral("edtClub"));
    clubFind->addRow(QStringLiteral("Find:"), edtClub);
    clubs->addLayout(clubFind);
    QStringList clubColumns{QStringLiteral("Club"), QStringLiteral("ID"), QStringLiteral("District"),
                            QStringLiteral("Players")};
    if (ShowsClubFees())
        clubColumns << QStringLiteral("Fee") << QStringLiteral("Due");
    lvClub = AddList(tsClubs, QStringLiteral("lvClub"), clubColumns);
    lvClub->setColumnWidth(0, 160);
    if (ShowsClubFees()) {
        for (int column : {4, 5}) {
            lvClub->setColumnWidth(column, KFeeColumnWidth);
            lvClub->headerItem()->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    clubs->addWidget(lvClub, 1);
    auto* clubButtons = new QHBoxLayout;
    btnNewClub = AddButton(tsClubs, clubButtons, QStringLiteral("New"), QStringLiteral("btnNewClub"));
    btnEditClub = AddButton(tsClubs, clubButtons, QStringLiteral("Edit"), QStringLiteral("btnEditClub"));
    btnDeleteClub = AddButton(tsClubs, clubButtons, QStringLiteral("Delete"), QStringLiteral("btnDeleteClub"));
    btnMergeClub = AddButton(tsClubs, clubButtons, QStringLiteral("Merge"), QStringLiteral("btnMergeClub"));
    clubButtons->addStretch(1);
    clubs->addLayout(clubButtons);
    PageControl1->addTab(tsClubs, QStringLiteral("Clubs"));

    tsDistricts = new QWidget(PageControl1);
    tsDistricts->setObjectName(QStringLiteral("tsDistricts"));
    tsDistricts->setProperty("HelpContext", 2120);
    auto* districts = new QVBoxLayout(tsDistricts);
    auto* districtFind = new QFormLayout;
    edtDistrict = new QLineEdit(tsDistricts);
    edtDistrict->setObjectName(QStringLiteral("edtDistrict"));
    districtFind->addRow(QStringLiteral("Find:"), edtDistrict);
    districts->addLayout(districtFind);
    lvDistrict = AddList(tsDistricts, QStringLiteral("lvDistrict"),
                         {QStringLiteral("District"), QStringLiteral("Code"), QStringLiteral("Abbreviation")});
    lvDistrict->setColumnWidth(0, 180);
    lvDistrict->setColumnWidth(1, 80);
    districts->addWidget(lvDistrict, 1);
    auto* districtButtons = new QHBoxLayout;
    btnNewDistrict = AddButton(tsDistricts, districtButtons, QStringLiteral("New"), QStringLiteral("btnNewDistrict"));
    btnEditDistrict =
        AddButton(tsDistricts, districtButtons, QStringLiteral("Edit"), QStringLiteral("btnEditDistrict"));
    btnDeleteDistrict =
        AddButton(tsDistricts, districtButtons, QStringLiteral("Delete"), QStringLiteral("btnDeleteDistrict"));
    districtButtons->addStretch(1);
    districts->addLayout(districtButtons);
    PageControl1->addTab(tsDistricts, QStringLiteral("Districts"));

    // Has to run before the connections below, which use btnOK and btnCancel.
    AddOkCancelRow(this, layout, btnOK, btnCancel);

    // textChanged also reports text set by code, so the club rows always follow the edit's
    // content. The district search listens to textEdited, which reports only what the user types.
    connect(edtClub, &QLineEdit::textChanged, this, &TfrmClub::FillClubs);
    connect(edtDistrict, &QLineEdit::textEdited, this, &TfrmClub::FindDistrict);
    connect(btnNewClub, &QPushButton::clicked, this, &TfrmClub::NewClub);
    connect(btnEditClub, &QPushButton::clicked, this, &TfrmClub::EditClub);
    connect(btnDeleteClub, &QPushButton::clicked, this, &TfrmClub::DeleteClub);
    connect(btnMergeClub, &QPushButton::clicked, this, &TfrmClub::MergeClub);
    connect(lvClub, &QTreeWidget::itemDoubleClicked, this, [this] { EditClub(); });
    connect(btnNewDistrict, &QPushButton::clicked, this, &TfrmClub::NewDistrict);
    connect(btnEditDistrict, &QPushButton::clicked, this, &TfrmClub::EditDistrict);
    connect(btnDeleteDistrict, &QPushButton::clicked, this, &TfrmClub::DeleteDistrict);
    connect(lvDistrict, &QTreeWidget::itemDoubleClicked, this, [this] { EditDistrict(); });
    connect(btnOK, &QPushButton::clicked, this, &TfrmClub::Choose);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    FillClubs();
    FillDistricts();
    // Makes room for the two fee columns: 520 + 2 × 72 = 664 pixels wide with them, 520 without.
    resize(ShowsClubFees() ? 520 + 2 * KFeeColumnWidth : 520, 440);
}

// Defined here, where TClubList is a complete type, as deleting it through a unique_ptr requires.
TfrmClub::~TfrmClub() = default;

void TfrmClub::FillClubs()
{
    // Both search text and names are compared in capitals and without accents, anywhere in the
    // name: " dojo " becomes "DOJO" and finds "City Dojo". A search of blanks only is trimmed to
    // nothing and shows every club.
    const QString search = RemoveAccents(edtClub->text().toUpper()).trimmed();
    ClubList->Clear();
    if (::Tournament)
        for (TClub* club : *::Tournament->Clubs)
            if (search.isEmpty() || RemoveAccents(club->FName).toUpper().contains(search))
                ClubList->Add(club);
    const bool judo = ShowsClubFees();
    // With sorting on, rows could change places while their texts are being set. Switching it on
    // again at the end sorts once, by the column the user last chose.
    lvClub->setSortingEnabled(false);
    lvClub->clear();
    for (int i = 0; i < ClubList->Count(); ++i) {
        TClub* club = ClubList->GetClub(i);
        auto* item = new TListItem(lvClub);
        item->SetRecord(club);
        item->setIcon(0, PlayersImage(KImageClub));
        item->setText(0, club->FName);
        item->setText(1, club->FClubID);
        // A club may have no district; its cell then stays empty.
        item->setText(2, club->FDistrict ? club->FDistrict->FCode : QString());
        item->setText(3, QString::number(club->FPlayers->Count()));
        if (judo) {
            item->setText(4, BlankZero(club->TotalFee()));
            item->setText(5, BlankZero(club->AmountDue()));
            item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    lvClub->setSortingEnabled(true);
}

void TfrmClub::FillDistricts()
{
    lvDistrict->setSortingEnabled(false);
    lvDistrict->clear();
    if (::Tournament)
        for (TDistrict* district : *::Tournament->Districts) {
            auto* item = new TListItem(lvDistrict);
            item->SetRecord(district);
            item->setIcon(0, PlayersImage(KImageDistrict));
            item->setText(0, district->FName);
            item->setText(1, district->FCode);
            item->setText(2, district->FAbbreviation);
        }
    lvDistrict->setSortingEnabled(true);
}

// Refills before selecting, because the refill deletes the old rows and with them the selection.
// The search still applies, so a club whose name does not match it has no row to select.
void TfrmClub::ShowClub(TClub* club)
{
    FillClubs();
    SelectRecord(lvClub, club);
}

void TfrmClub::ShowDistrict(TDistrict* district)
{
    FillDistricts();
    SelectRecord(lvDistrict, district);
}

// Selects the topmost row, in the order now shown, whose name starts with the text: with East,
// North and Northwest, typing "no" stops at North. Empty text or no match leaves the selection
// alone.
void TfrmClub::FindDistrict(const QString& text)
{
    if (text.isEmpty())
        return;
    for (int i = 0; i < lvDistrict->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvDistrict->topLevelItem(i);
        if (item->text(0).startsWith(text, Qt::CaseInsensitive)) {
            lvDistrict->setCurrentItem(item);
            item->setSelected(true);
            lvDistrict->scrollToItem(item);
            return;
        }
    }
}

void TfrmClub::NewClub()
{
    if (!::Tournament)
        return;
    // The properties dialog edits an existing record, so the club is added first and deleted below
    // if the dialog is not accepted.
    TClub* club = ::Tournament->Clubs->Add();
    TfrmClubProperties form(this);
    form.SetClub(club);
    if (form.exec() == QDialog::Accepted)
        ShowClub(club);
    else
        club->Delete();
}

void TfrmClub::EditClub()
{
    TClub* club = SelectedRecord<TClub>(lvClub);
    if (!club)
        return;
    TfrmClubProperties form(this);
    form.SetClub(club);
    if (form.exec() == QDialog::Accepted)
        ShowClub(club);
}

void TfrmClub::DeleteClub()
{
    TClub* club = SelectedRecord<TClub>(lvClub);
    if (!club)
        return;
    // Tested before the question, so the user is not asked to confirm a deletion that would be
    // refused anyway.
    if (!club->CanDelete()) {
        MessageDlg(QStringLiteral("This club still has players assigned"), TMsgDlgType::mtError, mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to delete club %1?").arg(club->FName),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The row and the ClubList entry go first; afterwards neither refers to the club when it is
    // deleted.
    delete lvClub->selectedItems().first();
    ClubList->Remove(club);
    club->Delete();
}

// Dissolves the club picked in the second dialog into the selected one. The selected club keeps
// its own name, district and contact data; only players, teams and payments are moved over.
void TfrmClub::MergeClub()
{
    TClub* club = SelectedRecord<TClub>(lvClub);
    if (!club) {
        MessageDlg(QStringLiteral("Please select a club"), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    TfrmSelectClub picker(this);
    // Picking the selected club itself ends here too, since the steps below would otherwise delete
    // the club that is to be kept.
    if (picker.exec() != QDialog::Accepted || !picker.Club || picker.Club == club)
        return;
    TClub* merged = picker.Club;
    // Deleting the merged club would clear the club of its teams and delete its payments: they go over to
    // the kept club with its players.
    std::vector<TPlayer*> members;
    // Collects players and teams before moving any, because SetClub may change the very lists
    // being walked. Three players and one team, for example, give four members to move and save.
    for (const TPlayerList* list : {merged->FPlayers.get(), merged->FTeams.get()})
        for (int i = 0; i < list->Count(); ++i)
            members.push_back(list->GetPlayer(i));
    for (TPlayer* player : members) {
        player->SetClub(club);
        player->Save();
    }
    // Payments are copied out first for the same reason.
    std::vector<TPayment*> payments;
    for (int i = 0; i < merged->FPayments->Count(); ++i)
        payments.push_back(merged->FPayments->GetPayment(i));
    for (TPayment* payment : payments) {
        payment->SetClub(club);
        payment->Save();
    }
    // Comes only after everything has been moved to the kept club. ShowClub then rebuilds ClubList
    // and the rows, so the merged club need not be taken out of them by hand as in DeleteClub.
    merged->Delete();
    ShowClub(club);
}

// Follows the same pattern as NewClub: the district exists while its dialog is open and is deleted
// unless the dialog is accepted.
void TfrmClub::NewDistrict()
{
    if (!::Tournament)
        return;
    TDistrict* district = ::Tournament->Districts->Add();
    TfrmDistrictProperties form(this);
    form.SetDistrict(district);
    if (form.exec() == QDialog::Accepted)
        ShowDistrict(district);
    else
        district->Delete();
}

// Refills the list after a cancelled dialog as well; ShowDistrict then restores the selection that
// the refill lost.
void TfrmClub::EditDistrict()
{
    TDistrict* district = SelectedRecord<TDistrict>(lvDistrict);
    if (!district)
        return;
    TfrmDistrictProperties form(this);
    form.SetDistrict(district);
    form.exec();
    ShowDistrict(district);
}

// A district that still has clubs is refused before any question is asked. There is no filtered
// list to update here, so only the row has to go before the record.
void TfrmClub::DeleteDistrict()
{
    TDistrict* district = SelectedRecord<TDistrict>(lvDistrict);
    if (!district)
        return;
    if (!district->CanDelete()) {
        MessageDlg(QStringLiteral("This district still has clubs assigned"), TMsgDlgType::mtError, mbOK);
        return;
    }
    if (MessageDlg(QStringLiteral("Are you sure you want to delete district %1?").arg(district->FName),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    delete lvDistrict->selectedItems().first();
    district->Delete();
}

// The OK button leads here instead of straight to accept, so the dialog is accepted only with a
// club selected. Without one it stays open after the message. Club is set before accept, ready for
// the caller when exec returns.
void TfrmClub::Choose()
{
    TClub* club = SelectedRecord<TClub>(lvClub);
    if (!club) {
        MessageDlg(QStringLiteral("Please select a club"), TMsgDlgType::mtInformation, mbOK);
        return;
    }
    Club = club;
    accept();
}
