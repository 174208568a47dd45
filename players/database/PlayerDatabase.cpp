/*
 * Picks players from the player database and copies them into the current tournament, with entries
 * for the ticked events. The list model holds the ids that match the filters and reads a row when
 * it is first needed; Refill replaces the ids, which also empties the row cache and the selection.
 * VoegToe collects selected rows in a second list that outlasts a change of filters, and Finish
 * has Kopieer work through that list. Deleting and clearing change the player database at once,
 * while the tournament is changed in Kopieer, which gathers the players it creates in
 * AddedPlayers.
 */
#include "players/database/PlayerDatabase.h"

#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "model/core/NumberTexts.h"
#include "model/core/Organizations.h"
#include "model/entries/Entries.h"
#include "model/events/Events.h"
#include "model/players/Clubs.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "platform/db/DataSet.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "players/database/PlayerDBProperties.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Carries the database id both in the table model and in the items of lvPlayer, where CollectedIDs
// reads it back.
constexpr int DBRowIDRole = Qt::UserRole;

// ReadPlayerDBRow reads these by position, counted from 0, so a column inserted before the end
// shifts the numbers used there. Country at 12 and mobile at 14 are selected but not read.
const char* const WizardColumns =
    "id,name,firstname,middlename,memberID,gender,DOB,club,level1,level2,rating1,rating2,country,email,mobile";

// A rating of 0 counts as no rating and gives an empty cell.
QString RatingOrEmpty(double rating)
{
    return rating == 0 ? QString() : RatingToText(rating);
}

// The hourglass for as long as the guard lives, also when an error leaves.
struct TDBWaitCursor {
    // Qt stacks override cursors, so each one set needs its own restore; the constructor and
    // destructor keep the two in step.
    TDBWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TDBWaitCursor() { QApplication::restoreOverrideCursor(); }
};

void ShowDateValidity(QLineEdit* edit, bool valid)
{
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, valid ? Qt::black : Qt::red);
    edit->setPalette(palette);
}

// Null when there is no data module or its connection is closed. The read functions below accept
// null and find nothing, so the dialog still opens, with an empty list.
TDBConnection* PlayerDBConnection()
{
    return DM && DM->ADOConnection2.Connected() ? &DM->ADOConnection2 : nullptr;
}

} // namespace

QString TPlayerDBRow::Caption() const
{
    // Gives "Last, First", or "Last, First Middle" when there is a middle name. The collected
    // players are sorted by this text.
    QString caption = Name + QStringLiteral(", ") + FirstName;
    if (!MiddleName.isEmpty())
        caption += QLatin1Char(' ') + MiddleName;
    return caption;
}

QString PlayerDBMemberIDCaption()
{
    return IsFederationEdition(Edition()) ? QStringLiteral("QVFID") : QStringLiteral("Member ID");
}

// 0 stands for a text that could not be read, and in the filters it also means no limit. A caller
// that has to tell a bad text from no date passes ok and tests for blank text itself.
TDateTime PlayerDBDate(const QString& text, bool* ok)
{
    TDateTime date = 0;
    const bool read = TryStrToDate(text, date, YearOf(Now()));
    if (ok)
        *ok = read;
    return read ? date : 0;
}

// Reads the ids alone, in the order the filter's query gives them, so a long list costs one number
// per player until its rows are shown.
QVector<int> ReadPlayerDBIDs(TDBConnection* connection, const TPlayerDBFilter& filter)
{
    QVector<int> ids;
    if (!connection)
        return ids;
    TDBQuery q(connection);
    PreparePlayerDBQuery(q, QStringLiteral("id"), filter);
    q.Open();
    ids.reserve(q.RecordCount());
    // Fetched once: the field gives the value of whichever row the query stands on, so it follows
    // the loop.
    TDBField& id = q.Fields(0);
    for (q.First(); !q.Eof(); q.Next())
        ids.push_back(id.AsInteger());
    return ids;
}

bool ReadPlayerDBRow(TDBConnection* connection, int id, TPlayerDBRow& r)
{
    // Reset first and given its id, so that after a failure the caller holds a blank row with the
    // right id and nothing left from an earlier one.
    r = TPlayerDBRow();
    r.ID = id;
    if (!connection)
        return false;
    TDBQuery q(connection);
    q.SetSQL(QStringLiteral("select ") + QString::fromLatin1(WizardColumns) +
             QStringLiteral(" from players where id = :id"));
    q.Parameters().ParamByName(QStringLiteral("id")).SetAsInteger(id);
    q.Open();
    if (q.IsEmpty())
        return false;
    q.First();
    // Column positions as selected above.
    r.Name = q.Fields(1).AsString();
    r.FirstName = q.Fields(2).AsString();
    r.MiddleName = q.Fields(3).AsString();
    r.MemberID = q.Fields(4).AsString();
    r.Gender = q.Fields(5).AsInteger();
    r.DOB = q.Fields(6).AsDateTime();
    r.Club = q.Fields(7).AsString();
    r.Level1 = q.Fields(8).AsString();
    r.Level2 = q.Fields(9).AsString();
    r.Rating1 = q.Fields(10).AsFloat();
    r.Rating2 = q.Fields(11).AsFloat();
    r.Email = q.Fields(13).AsString();
    return true;
}

TPlayerDBRowsModel::TPlayerDBRowsModel(QObject* parent, bool withEmail, bool withEntered)
    : QAbstractTableModel(parent), FWithEmail(withEmail)
{
    // The headers set the column order, and data() counts on it. Email, when present, stands at
    // column 3 and moves Club, L1 and L2 one place to the right.
    FHeaders << QStringLiteral("Name") << PlayerDBMemberIDCaption() << QStringLiteral("DOB");
    if (withEmail)
        FHeaders << QStringLiteral("Email");
    FHeaders << QStringLiteral("Club") << QStringLiteral("L1") << QStringLiteral("L2");
    if (withEntered)
        FHeaders << QStringLiteral("Entered");
}

void TPlayerDBRowsModel::SetRows(TDBConnection* connection, QVector<int> ids)
{
    // The reset makes an attached view drop its selection, so a caller that wants a row selected
    // does that afterwards. The cache is emptied as well, because a row can have been edited under
    // the same id.
    beginResetModel();
    FConnection = connection;
    FIDs = std::move(ids);
    FCache.clear();
    endResetModel();
}

const TPlayerDBRow& TPlayerDBRowsModel::Row(int index) const
{
    // index has to lie within the list. The row comes from the cache, or is read now and kept. A
    // row that has gone is kept too, as a blank one, so it costs one query and not one per
    // repaint.
    const int id = FIDs.at(index);
    auto found = FCache.find(id);
    if (found == FCache.end()) {
        TPlayerDBRow row;
        ReadPlayerDBRow(FConnection, id, row);
        found = FCache.insert(id, row);
    }
    return *found;
}

int TPlayerDBRowsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and a cell has no rows below it.
    return parent.isValid() ? 0 : FIDs.size();
}

int TPlayerDBRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FHeaders.size();
}

QVariant TPlayerDBRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return FHeaders.value(section);
    return {};
}

QVariant TPlayerDBRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FIDs.size())
        return {};
    // Answered from the id list, without reading the row from the database.
    if (role == DBRowIDRole)
        return FIDs[index.row()];
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return {};
    const TPlayerDBRow& r = Row(index.row());
    // L1 and L2 are recognized by their header because their column numbers depend on whether
    // Email is shown.
    const QString header = FHeaders.value(index.column());
    if (role == DBRowIDRole)
        return r.ID;
    if (role == Qt::TextAlignmentRole && (header == QLatin1String("L1") || header == QLatin1String("L2")))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    // For this organization the L1 and L2 columns show the first two ratings in place of the
    // levels.
    const bool ratings = TournamentOrganization() == KOrganizationLTA;
    // Maps the column to the numbering without Email. With Email, column 3 becomes 2 and is told
    // apart from DOB inside that case, 4 becomes 3 (Club) and 6 becomes 5 (L2). Without Email the
    // numbers stay as they are, and 6 is Entered.
    switch (index.column() - (FWithEmail && index.column() >= 3 ? 1 : 0)) {
    case 0:
        return r.Caption();
    case 1:
        return r.MemberID;
    case 2:
        if (FWithEmail && index.column() == 3)
            return r.Email;
        return r.DOB == 0 ? QString() : DateToStr(r.DOB);
    case 3:
        return r.Club;
    case 4:
        return ratings ? RatingOrEmpty(r.Rating1) : r.Level1;
    case 5:
        return ratings ? RatingOrEmpty(r.Rating2) : r.Level2;
    case 6: {
        const TTournament* t = ::Tournament;
        // Looked up on each call and not cached, so it follows the tournament's players. It tells
        // whether the tournament has a player with this member number, not whether that player is
        // entered in an event.
        return t && t->Players->ItemByMemberID(r.MemberID) ? QStringLiteral("Yes") : QStringLiteral("No");
    }
    default:
        return {};
    }
}

TfrmPlayerDatabase::TfrmPlayerDatabase(QWidget* parent) : QDialog(parent), AddedPlayers(std::make_unique<TPlayerList>())
{
    setObjectName(QStringLiteral("frmPlayerDatabase"));
    setWindowTitle(QStringLiteral("Select Players"));
    setProperty("HelpContext", 12100);

    pcWizard = new QStackedWidget(this);
    pcWizard->setObjectName(QStringLiteral("pcWizard"));

    // Selection page.
    auto* selection = new QWidget(pcWizard);
    auto* filters = new QGridLayout;
    // Fills the member passed by reference and returns the control, so that it can be created and
    // placed in one call.
    auto box = [selection](QCheckBox*& b, const char* name, const QString& caption) {
        b = new QCheckBox(caption, selection);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto edit = [selection](QLineEdit*& e, const char* name) {
        e = new QLineEdit(selection);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    int row = 0;
    filters->addWidget(box(chkMen, "chkMen", QStringLiteral("Men")), row++, 0, 1, 2);
    filters->addWidget(box(chkWomen, "chkWomen", QStringLiteral("Women")), row++, 0, 1, 2);
    filters->addWidget(new QLabel(QStringLiteral("Dob From:"), selection), row, 0);
    filters->addWidget(edit(edtMinDob, "edtMinDob"), row++, 1);
    filters->addWidget(new QLabel(QStringLiteral("Dob To:"), selection), row, 0);
    filters->addWidget(edit(edtMaxDob, "edtMaxDob"), row++, 1);
    filters->addWidget(box(chkEmail, "chkEmail", QStringLiteral("Players with e-mail")), row++, 0, 1, 2);
    filters->addWidget(box(chkNoEmail, "chkNoEmail", QStringLiteral("Players without e-mail")), row++, 0, 1, 2);
    filters->addWidget(box(chkMobile, "chkMobile", QStringLiteral("Players with mobile")), row++, 0, 1, 2);
    filters->addWidget(box(chkNoMobile, "chkNoMobile", QStringLiteral("Players without mobile")), row++, 0, 1, 2);
    filters->addWidget(box(chkNotEntered, "chkNotEntered", QStringLiteral("Not Entered")), row++, 0, 1, 2);
    lblCount = new QLabel(selection);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    filters->addWidget(lblCount, row++, 0, 1, 2);
    filters->setRowStretch(row, 1);

    auto* searches = new QHBoxLayout;
    searches->addWidget(edit(edtSearchName, "edtSearchName"), 2);
    searches->addWidget(edit(edtSearchNr, "edtSearchNr"), 1);
    lvMember = new QTreeView(selection);
    lvMember->setObjectName(QStringLiteral("lvMember"));
    lvMember->setRootIsDecorated(false);
    lvMember->setUniformRowHeights(true);
    lvMember->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvMember->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The flags leave out the Email column and ask for the Entered column.
    FModel = new TPlayerDBRowsModel(this, false, true);
    lvMember->setModel(FModel);
    auto* middle = new QVBoxLayout;
    middle->addLayout(searches);
    middle->addWidget(lvMember, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Add to tournament:"), selection));
    auto* moves = new QHBoxLayout;
    btnAdd = new QPushButton(QStringLiteral("Add ->"), selection);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnRemove = new QPushButton(QStringLiteral("<- Remove"), selection);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    btnRemove->setAutoDefault(false);
    moves->addWidget(btnAdd);
    moves->addWidget(btnRemove);
    right->addLayout(moves);
    lvPlayer = new QListWidget(selection);
    lvPlayer->setObjectName(QStringLiteral("lvPlayer"));
    lvPlayer->setSortingEnabled(true);
    right->addWidget(lvPlayer, 1);

    auto* selectionRow = new QHBoxLayout(selection);
    selectionRow->addLayout(filters);
    selectionRow->addLayout(middle, 3);
    selectionRow->addLayout(right, 1);
    pcWizard->addWidget(selection);

    // Events page.
    auto* events = new QWidget(pcWizard);
    auto* eventColumn = new QVBoxLayout(events);
    eventColumn->addWidget(new QLabel(QStringLiteral("Please select the events for these entries"), events));
    lvEvent = new QListWidget(events);
    lvEvent->setObjectName(QStringLiteral("lvEvent"));
    eventColumn->addWidget(lvEvent, 1);
    pcWizard->addWidget(events);

    auto button = [this](QPushButton*& b, const char* name, const QString& caption) {
        b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(button(btnHelp, "btnHelp", QStringLiteral("Help")));
    buttons->addWidget(button(btnDelete, "btnDelete", QStringLiteral("Delete Player")));
    buttons->addWidget(button(btnClearDB, "btnClearDB", QStringLiteral("Clear DB")));
    buttons->addWidget(button(btnEdit, "btnEdit", QStringLiteral("Edit")));
    buttons->addStretch(1);
    buttons->addWidget(button(btnBack, "btnBack", QStringLiteral("< Back")));
    buttons->addWidget(button(btnNext, "btnNext", QStringLiteral("Next >")));
    buttons->addWidget(button(btnCancel, "btnCancel", QStringLiteral("Cancel")));
    // Add is the default, and the other buttons have auto-default off, so Enter in a search edit
    // adds the selected player.
    btnAdd->setDefault(true);

    auto* root = new QVBoxLayout(this);
    root->addWidget(pcWizard, 1);
    root->addLayout(buttons);

    for (QCheckBox* b : {chkMen, chkWomen, chkEmail, chkNoEmail, chkMobile, chkNoMobile, chkNotEntered})
        connect(b, &QCheckBox::toggled, this, &TfrmPlayerDatabase::Refill);
    for (QLineEdit* e : {edtMinDob, edtMaxDob})
        connect(e, &QLineEdit::textChanged, this, &TfrmPlayerDatabase::Refill);
    // Refill drops the selection, so the first match is selected again after each change of the
    // text and Enter can add it straight away. The focus returns to the edit so that typing can go
    // on.
    for (QLineEdit* e : {edtSearchName, edtSearchNr}) {
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            Refill();
            if (RowCount() > 0)
                SelectRow(0);
            e->setFocus();
        });
        // eventFilter notes which search edit has the focus and turns Up and Down in the name
        // search into moves through the list.
        e->installEventFilter(this);
    }
    connect(btnAdd, &QPushButton::clicked, this, &TfrmPlayerDatabase::VoegToe);
    connect(btnRemove, &QPushButton::clicked, this, &TfrmPlayerDatabase::RemoveClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmPlayerDatabase::EditClick);
    connect(lvMember, &QTreeView::doubleClicked, this, &TfrmPlayerDatabase::EditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmPlayerDatabase::DeleteClick);
    connect(btnClearDB, &QPushButton::clicked, this, &TfrmPlayerDatabase::ClearDBClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmPlayerDatabase::NextClick);
    connect(btnBack, &QPushButton::clicked, this, &TfrmPlayerDatabase::BackClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    if (const TTournament* t = ::Tournament)
        for (TEvent* event : *t->Events) {
            auto* item = new QListWidgetItem(event->FullName(), lvEvent);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            // The item keeps the event's address as a number, which Kopieer turns back into a
            // pointer. The tournament's events therefore have to stay in place while the dialog is
            // open.
            item->setData(Qt::UserRole, QVariant::fromValue(quintptr(event)));
        }
    pcWizard->setCurrentIndex(0);
    UpdateButtons();
    Refill();
    resize(980, 560);
}

// Defined here, where TPlayerList is a complete type, as destroying AddedPlayers requires.
TfrmPlayerDatabase::~TfrmPlayerDatabase() = default;

void TfrmPlayerDatabase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reads the rows again in case the database changed since the constructor. Focusing the name
    // search then also sets NameFocus, through eventFilter.
    Refill();
    edtSearchName->setFocus();
}

TPlayerDBFilter TfrmPlayerDatabase::Filter() const
{
    TPlayerDBFilter f;
    // Ticking both boxes of a pair gives 0, the same as ticking neither, and so sets no condition.
    // The email and mobile pairs below work alike.
    f.Gender = PairChoice(chkMen->isChecked(), chkWomen->isChecked());
    bool ok = false;
    // An unreadable date gives 0, thus no limit, and shows in red; a blank edit gives no limit as
    // well but stays black.
    f.MinDob = PlayerDBDate(edtMinDob->text(), &ok);
    ShowDateValidity(edtMinDob, ok || edtMinDob->text().trimmed().isEmpty());
    f.MaxDob = PlayerDBDate(edtMaxDob->text(), &ok);
    ShowDateValidity(edtMaxDob, ok || edtMaxDob->text().trimmed().isEmpty());
    f.Email = PairChoice(chkEmail->isChecked(), chkNoEmail->isChecked());
    f.Mobile = PairChoice(chkMobile->isChecked(), chkNoMobile->isChecked());
    f.NameContains = edtSearchName->text();
    f.MemberContains = edtSearchNr->text();
    f.NotEntered = chkNotEntered->isChecked();
    if (f.NotEntered && ::Tournament)
        f.TournamentMemberIDs = TournamentMemberIDs(*::Tournament);
    return f;
}

void TfrmPlayerDatabase::Refill()
{
    FModel->SetRows(PlayerDBConnection(), ReadPlayerDBIDs(PlayerDBConnection(), Filter()));
    lblCount->setText(QStringLiteral("%1 Players").arg(RowCount()));
}

int TfrmPlayerDatabase::RowCount() const
{
    return FModel->Count();
}

const TPlayerDBRow& TfrmPlayerDatabase::Row(int index) const
{
    return FModel->Row(index);
}

QList<int> TfrmPlayerDatabase::SelectedRows() const
{
    QList<int> rows;
    // selectedRows promises no order. Once sorted, the first entry is the topmost row, which is
    // the one EditClick and DeleteClick act on.
    for (const QModelIndex& index : lvMember->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TfrmPlayerDatabase::SelectRow(int row)
{
    // A row outside the list is ignored, so the -1 of FindMemberID can be passed straight in.
    if (row < 0 || row >= RowCount())
        return;
    const QModelIndex index = FModel->index(row, 0);
    // Replaces the selection by this whole row and also makes it the current one, from which the
    // arrow keys in eventFilter go on.
    lvMember->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvMember->scrollTo(index);
}

int TfrmPlayerDatabase::FindMemberID(const QString& memberID) const
{
    // Row reads from the database on first use, so a search can load the rows up to the match, or
    // the whole list when there is none.
    for (int i = 0; i < RowCount(); ++i)
        if (Row(i).MemberID.compare(memberID, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The list widget itself is the record of the collected players. The ids come in its sorted order,
// which is also the order in which Kopieer handles them.
QList<int> TfrmPlayerDatabase::CollectedIDs() const
{
    QList<int> ids;
    for (int i = 0; i < lvPlayer->count(); ++i)
        ids << lvPlayer->item(i)->data(DBRowIDRole).toInt();
    return ids;
}

void TfrmPlayerDatabase::VoegToe()
{
    // Players already collected are recognized by database id and not by caption, so two players
    // with the same name can both be added.
    const QList<int> present = CollectedIDs();
    for (int row : SelectedRows()) {
        const TPlayerDBRow& r = Row(row);
        if (present.contains(r.ID) || CollectedIDs().contains(r.ID))
            continue;
        // Built without a parent; addItem hands it to the list, which sorts it in and owns it from
        // then on.
        auto* item = new QListWidgetItem(r.Caption());
        item->setData(DBRowIDRole, r.ID);
        item->setData(Qt::UserRole + 1, r.Gender == 2 ? 173 : 172);
        lvPlayer->addItem(item);
    }
    // NameFocus remembers the search edit used last, since a click on Add or on a row takes the
    // focus away. With the old text selected, the next search overwrites it.
    QLineEdit* search = NameFocus ? edtSearchName : edtSearchNr;
    search->setFocus();
    search->selectAll();
}

void TfrmPlayerDatabase::RemoveClick()
{
    // Deleting an item also takes it out of the list. Without a current item this deletes null,
    // which does nothing.
    delete lvPlayer->currentItem();
}

void TfrmPlayerDatabase::EditClick()
{
    // Reached by the Edit button and by a double click. With several rows selected, the topmost is
    // edited.
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) {
        ShowInformation(QStringLiteral("Please select a player."));
        return;
    }
    TfrmPlayerDBProperties dialog(this);
    dialog.SetPlayer(Row(rows.first()).ID);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The refill drops the selection, so the row is looked up again by the member number, which
    // the properties dialog does not let the user change. If that number is no longer in the list,
    // because the new values fail the filters, no row is selected.
    Refill();
    SelectRow(FindMemberID(dialog.lblMemberID->text()));
}

void TfrmPlayerDatabase::DeleteClick()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) {
        ShowInformation(QStringLiteral("Please select a player."));
        return;
    }
    // A copy and not a reference, because the model can change its cache while the message box is
    // open. With several rows selected, the topmost is the one named and deleted.
    const TPlayerDBRow r = Row(rows.first());
    if (MessageDlg(QStringLiteral("Delete %1 from player database?").arg(r.Caption()), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    if (TDBConnection* connection = PlayerDBConnection()) {
        TDBCommand c(connection);
        c.SetCommandText(QStringLiteral("delete from players where id = :id"));
        c.ParamByName(QStringLiteral("id")).SetAsInteger(r.ID);
        c.Execute();
    }
    Refill();
}

// Empties the whole table: the filters play no part, so players that are not listed go too.
void TfrmPlayerDatabase::ClearDBClick()
{
    if (MessageDlg(QStringLiteral("This will delete ALL the players from the database.\r\nAre you sure you want to "
                                  "continue?"),
                   TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
        return;
    {
        TDBWaitCursor wait;
        if (TDBConnection* connection = PlayerDBConnection())
            connection->Execute(QStringLiteral("delete from players"));
    }
    Refill();
}

void TfrmPlayerDatabase::UpdateButtons()
{
    const bool first = pcWizard->currentIndex() == 0;
    btnBack->setEnabled(!first);
    btnNext->setText(first ? QStringLiteral("Next >") : QStringLiteral("Finish"));
    // These three buttons work on the list of the first page and are hidden while the events are
    // shown.
    btnDelete->setVisible(first);
    btnClearDB->setVisible(first);
    btnEdit->setVisible(first);
}

void TfrmPlayerDatabase::BackClick()
{
    // The collected players and the ticked events live in their list widgets, so going back loses
    // neither.
    pcWizard->setCurrentIndex(0);
    UpdateButtons();
}

void TfrmPlayerDatabase::NextClick()
{
    // The first click just turns to the events page; nothing is copied before the second, labelled
    // Finish.
    if (pcWizard->currentIndex() == 0) {
        pcWizard->setCurrentIndex(1);
        UpdateButtons();
        return;
    }
    {
        // The inner block puts the normal cursor back before accept closes the dialog.
        TDBWaitCursor wait;
        Kopieer();
    }
    accept();
}

// Works through the collected ids. A player whose member number the tournament already has keeps
// the data it has there and gets just the missing entries; any other is first created from the
// database row. With no event ticked, players are added without entries.
void TfrmPlayerDatabase::Kopieer()
{
    TTournament* t = ::Tournament;
    TDBConnection* connection = PlayerDBConnection();
    if (!t || !connection)
        return;
    TDBQuery q(connection);
    // The full rows are needed here, as the list model reads just the columns it shows and a few
    // more.
    q.SetSQL(QStringLiteral("select * from players"));
    q.Open();
    QList<TEvent*> ticked;
    for (int i = 0; i < lvEvent->count(); ++i)
        if (lvEvent->item(i)->checkState() == Qt::Checked)
            ticked << reinterpret_cast<TEvent*>(lvEvent->item(i)->data(Qt::UserRole).value<quintptr>());
    const int organization = t->FOrganization;
    for (const int id : CollectedIDs()) {
        // A player deleted from the database after being collected is passed over.
        if (!q.Locate(QStringLiteral("id"), id))
            continue;
        auto text = [&q](const char* column) { return q.FieldByName(QLatin1String(column)).AsString(); };
        TPlayer* player = t->Players->ItemByMemberID(text("memberid"));
        if (!player) {
            player = t->Players->Add();
            player->FEntryDate = Now();
            player->SetMemberID(text("memberid"));
            player->SetName(text("name"));
            player->SetFirstName(text("firstname"));
            player->SetMiddleName(text("middlename"));
            player->FAddress = text("address");
            player->FAddress2 = text("address2");
            player->FAddress3 = text("address3");
            player->FPostalCode = text("postalcode");
            player->FCity = text("city");
            player->FState = text("state");
            player->FCountry = t->Countries->FindCode(text("country"));
            player->FPhone = text("phonehome");
            player->FPhoneOffice = text("phonework");
            player->FMobile = text("mobile");
            player->FEmail = text("email");
            player->FGender = q.FieldByName(QLatin1String("gender")).AsInteger();
            player->SetDateOfBirth(q.FieldByName(QLatin1String("dob")).AsDateTime());

            // A rating entry of type 1 that the new player already has is reused, so that no
            // second one of that type arises. The level entry below follows the same pattern.
            TRatingEntry* rating = player->FRatingEntries->FindRatingType(1);
            if (!rating) {
                rating = t->RatingEntries->Add();
                rating->SetPlayer(player);
                rating->FRatingType = 1;
            }
            rating->FRating1 = q.FieldByName(QLatin1String("rating1")).AsFloat();
            rating->FRating2 = q.FieldByName(QLatin1String("rating2")).AsFloat();
            rating->FRating3 = q.FieldByName(QLatin1String("rating3")).AsFloat();

            TPlayerLevelEntry* level = player->FPlayerLevelEntries->FindPlayerLevelType(1);
            if (!level) {
                level = t->PlayerLevelEntries->Add();
                level->SetPlayer(player);
                level->FLevelType = 1;
            }
            // Levels are links to the tournament's own player levels, looked up by the name stored
            // in the database row.
            level->FLevel1 = t->PlayerLevels->FindName(1, text("level1"));
            level->FLevel2 = t->PlayerLevels->FindName(1, text("level2"));
            level->FLevel3 = t->PlayerLevels->FindName(1, text("level3"));

            const QString clubID = text("clubid");
            const QString clubName = text("club");
            // The club is sought by its id first and by its name second. If neither finds one and
            // the row has a name that is not blank, a club is created from the row and saved
            // before the player is linked to it. A row with neither leaves the player without a
            // club.
            TClub* club = clubID.isEmpty() ? nullptr : t->Clubs->FindClubID(clubID);
            if (!club && !clubName.isEmpty())
                club = t->Clubs->FindName(clubName);
            if (!club && !clubName.trimmed().isEmpty()) {
                club = t->Clubs->Add();
                club->FName = clubName;
                club->FClubID = clubID;
                club->Save();
            }
            player->SetClub(club);
            if (organization == KOrganizationLTA) {
                const QString county = text("county");
                // The column is tried as a county code first and as a county name when no code
                // matches.
                player->FCounty = t->Counties->FindCode(county);
                if (!player->FCounty)
                    player->FCounty = t->Counties->FindName(county);
            }
            player->FRankingStatus = text("rankingstatus");
            player->FDTBRLJ = q.FieldByName(QLatin1String("dtbrlj")).AsBoolean();
            player->FDTBRLU = q.FieldByName(QLatin1String("dtbrlu")).AsBoolean();
            player->FDTBRLA = q.FieldByName(QLatin1String("dtbrla")).AsBoolean();
            player->FDTBRLS = q.FieldByName(QLatin1String("dtbrls")).AsBoolean();
            player->FDTBRGJUAK = q.FieldByName(QLatin1String("dtbrgjuak")).AsInteger();
            player->FDTBRGSEN = q.FieldByName(QLatin1String("dtbrgsen")).AsInteger();
            player->FNumWins = q.FieldByName(QLatin1String("numwins")).AsInteger();
            player->FNumMatches = q.FieldByName(QLatin1String("nummatches")).AsInteger();
            if (UseParaClasses) {
                player->FParaClass = t->ParaClasses->FindName(text("paraclass"));
                player->FParaClassStatus = ParaClassStatusFromCode(text("paraclassstatus"));
            }
            player->CopyToPlayersList();
            // The player is saved ahead of the level and rating entries that point to it.
            player->Save();
            level->Save();
            rating->Save();
            // Holds just the players created here, not those the tournament already had.
            AddedPlayers->Add(player);
        }
        for (TEvent* event : ticked) {
            bool entered = false;
            // An event the player is already in is skipped, so running the wizard again for the
            // same player adds no second entry.
            for (const TEntry* entry : *player->FEntries)
                entered = entered || entry->FEvent == event;
            if (entered)
                continue;
            TEntry* entry = t->Entries->Add();
            entry->SetEvent(event);
            entry->SetPlayer1(player);
            // Event and player are set before the save, and the entry joins the main draw once it
            // has been saved.
            entry->Save();
            entry->AddToStageType(stMainDraw);
        }
    }
}

bool TfrmPlayerDatabase::eventFilter(QObject* watched, QEvent* event)
{
    // The event is noted and passed on, so the edit still takes the focus as usual.
    if ((watched == edtSearchName || watched == edtSearchNr) && event->type() == QEvent::FocusIn)
        NameFocus = watched == edtSearchName;
    if (watched == edtSearchName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QList<int> rows = SelectedRows();
        if (!rows.isEmpty() && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            const int current = lvMember->currentIndex().isValid() ? lvMember->currentIndex().row() : rows.first();
            // The clamp stops at both ends: with 5 rows and row 4 current, Down gives 5, which
            // becomes 4. A selected row means RowCount is at least 1, so the upper bound is not
            // below 0.
            SelectRow(std::clamp(current + (key == Qt::Key_Down ? 1 : -1), 0, RowCount() - 1));
            // The key is used up here, so the edit does not see it and the cursor stays where it
            // is in the text.
            return true;
        }
        // Any other key first reduces the selection to the current row and then goes on to the
        // edit. Enter thus adds that one player, even if several rows were selected before.
        if (!rows.isEmpty()) {
            SelectRow(lvMember->currentIndex().isValid() ? lvMember->currentIndex().row() : rows.first());
        }
    }
    return QDialog::eventFilter(watched, event);
}
