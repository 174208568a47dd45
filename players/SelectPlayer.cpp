/*
 * Keeps two player lists: Playerlist, filled and sorted once in the constructor, and
 * FilteredPlayerList, the subset that matches the search text. TPlayerListModel holds no rows of
 * its own but reads the filtered list by row number, so a row in the view and an index in that
 * list are the same thing. ApplyFilter rebuilds the subset at each text change, resets the model
 * and then restores a selection. Choose looks the selected row up in the same list and leaves the
 * player in Player.
 */
#include "players/SelectPlayer.h"
#include "players/ListItems.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/players/Players.h"
#include "platform/rtl/SysUtils.h"
#include "players/PlayerImages.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

// The rows of the filtered list, made when the view asks for them.
class TPlayerListModel : public QAbstractTableModel {
  public:
    // Keeps a reference to the list, not a copy: the list must outlive the model's use by a view,
    // and a change to it has to be followed by Refresh.
    explicit TPlayerListModel(const TPlayerList& players, QObject* parent)
        : QAbstractTableModel(parent), FPlayers(players)
    {
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A valid parent is a cell of the table, and cells have no children; this keeps the tree
        // view flat.
        return parent.isValid() ? 0 : FPlayers.Count();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= FPlayers.Count())
            return QVariant();
        const TPlayer* player = FPlayers.GetPlayer(index.row());
        if (role == Qt::DisplayRole)
            return index.column() == 0 ? player->LFName() : player->FMemberID;
        // Any gender other than gdWomen gets the male picture.
        if (role == Qt::DecorationRole && index.column() == 0)
            return PlayersImage(player->FGender == gdWomen ? KImagePlayerFemale : KImagePlayerMale);
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QVariant();
        return section == 0 ? QStringLiteral("Player") : QStringLiteral("Member ID");
    }
    // The list changed size or content: the view asks for its rows again.
    void Refresh()
    {
        // A reset makes the view drop its selection and current row, so a caller that wants to
        // keep them must note the player beforehand and select again afterwards, as ApplyFilter
        // does.
        beginResetModel();
        endResetModel();
    }

  private:
    const TPlayerList& FPlayers;
};

TfrmSelectPlayer::TfrmSelectPlayer(QWidget* parent)
    : QDialog(parent), Playerlist(std::make_unique<TPlayerList>()), FilteredPlayerList(std::make_unique<TPlayerList>())
{
    setObjectName(QStringLiteral("frmSelectPlayer"));
    setWindowTitle(QStringLiteral("Select Player"));
    auto* layout = new QVBoxLayout(this);
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    layout->addWidget(edtName);
    lvPlayer = new QTreeView(this);
    lvPlayer->setObjectName(QStringLiteral("lvPlayer"));
    lvPlayer->setRootIsDecorated(false);
    lvPlayer->setUniformRowHeights(true);
    lvPlayer->setSelectionMode(QAbstractItemView::SingleSelection);
    lvPlayer->setSelectionBehavior(QAbstractItemView::SelectRows);
    FModel = new TPlayerListModel(*FilteredPlayerList, this);
    // The view's selection model exists for FModel from here on. SelectedRow and SelectRow depend
    // on it, so the first ApplyFilter has to come later.
    lvPlayer->setModel(FModel);
    lvPlayer->setColumnWidth(0, 220);
    layout->addWidget(lvPlayer, 1);
    AddOkCancelRow(this, layout, btnOK, btnCancel);

    if (::Tournament)
        for (TPlayer* player : *::Tournament->Players)
            Playerlist->Add(player);
    // One sort is enough: ApplyFilter walks this list from front to back, so the filtered rows
    // keep the name order.
    Playerlist->SortName();
    Player = nullptr;
    ApplyFilter();

    edtName->installEventFilter(this);
    lvPlayer->installEventFilter(this);
    connect(edtName, &QLineEdit::textChanged, this, &TfrmSelectPlayer::ApplyFilter);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSelectPlayer::Choose);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lvPlayer, &QTreeView::doubleClicked, this, [this] { Choose(); });
    resize(380, 460);
}

TfrmSelectPlayer::~TfrmSelectPlayer()
{
    // The rows' model reads FilteredPlayerList, which goes before the view does.
    lvPlayer->setModel(nullptr);
}

void TfrmSelectPlayer::ApplyFilter()
{
    // The selected player is remembered by pointer before the list is cleared, because the row
    // number means something else once the filter has changed.
    const int previousRow = SelectedRow();
    const TPlayer* previous = previousRow >= 0 ? FilteredPlayerList->GetPlayer(previousRow) : nullptr;
    const QString typed = Trim(edtName->text());
    // Names are compared without accents or case: " José " is trimmed to "José" for the member ID
    // and becomes "JOSE" for the name. A text of blanks only gives an empty search, which lets
    // every player through.
    const QString search = RemoveAccents(typed).toUpper();
    FilteredPlayerList->Clear();
    for (int i = 0; i < Playerlist->Count(); ++i) {
        TPlayer* player = Playerlist->GetPlayer(i);
        // Member IDs are compared with the text as typed and stored, case and all: some federations tell
        // their members apart by case.
        if (search.isEmpty() || RemoveAccents(player->FormatName()).toUpper().contains(search) ||
            player->FMemberID.contains(typed))
            FilteredPlayerList->Add(player);
    }
    FModel->Refresh();
    // The same player stays selected if still listed: one who was in row 7 and is now in row 2
    // gives row 2. Otherwise the first row is taken, so that OK has a player to return; an empty
    // result leaves nothing selected.
    const int row = previous ? FilteredPlayerList->IndexOf(previous) : -1;
    if (row >= 0)
        SelectRow(row);
    else if (FilteredPlayerList->Count() > 0)
        SelectRow(0);
}

int TfrmSelectPlayer::SelectedRow() const
{
    // selectedRows() reports a row only when all its columns are selected, which the view's
    // SelectRows behaviour provides.
    const QModelIndexList rows = lvPlayer->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TfrmSelectPlayer::SelectRow(int row)
{
    const QModelIndex index = FModel->index(row, 0);
    // The Rows flag extends the selection from column 0 over the whole row; without it SelectedRow
    // would not find the row.
    lvPlayer->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvPlayer->scrollTo(index);
}

void TfrmSelectPlayer::Choose()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    Player = FilteredPlayerList->GetPlayer(row);
    accept();
}

bool TfrmSelectPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == edtName || watched == lvPlayer) && event->type() == QEvent::KeyPress) {
        const int row = SelectedRow();
        const int count = FilteredPlayerList->Count();
        // Without rows or a selection the key goes on to its usual handling. Otherwise the step is
        // clamped: with 3 rows, Down on row 2 gives min(3, 2) = 2, and Up on row 0 gives max(-1,
        // 0) = 0.
        if (count > 0 && row >= 0) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Down || key == Qt::Key_Up) {
                SelectRow(key == Qt::Key_Down ? std::min(row + 1, count - 1) : std::max(row - 1, 0));
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}
