/*
 * Finds the player row that belongs to a junior and hands back its two ids. Init fills the top
 * list and runs RefreshMasterList, which queries the players table and keeps id and names in
 * FFound. The rest of a row is read by Member on first use and cached in FMembers until the next
 * search; the table model stores nothing and asks the form. The result leaves through
 * SelectedMemberID and SelectedForeignID, set by a single exact hit or by btnOKClick and emptied
 * by reject. RegisterJuniorMatcher supplies the function that runs this sequence for the import.
 */
#include "federation/ui/ImportJuniorValidate.h"

#include "database/Datamod.h"
#include "federation/MasterListUpdate.h"
#include "model/OrvaneTournament.h"
#include "platform/db/DataSet.h"
#include "platform/system/Edition.h"
#include "players/InsertPlayerMasterList.h"
#include "players/PlayerImages.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Images 180 to 183 of the main window's list stand for the status levels 0 to 3.
constexpr int KStatusImage = 180;
// The picture's index in the main window's image list, for the tests.
constexpr int ImageIndexRole = Qt::UserRole + 1;

// Both lists, the column widths and MemberCells rely on this order. Column 0 has no caption
// because it carries the status picture, and data() right-aligns from column 4 on.
const QStringList Headers = {QString(),
                             QStringLiteral("Name"),
                             QStringLiteral("Nationality"),
                             QStringLiteral("DOB"),
                             QStringLiteral("Rk Jun"),
                             QStringLiteral("Rk Pro")};

// A date of zero means that none is known and gives an empty cell instead of the calendar's start
// day.
QString DateText(TDateTime value)
{
    return value == 0 ? QString() : FormatDateTime(QStringLiteral("dd mmm yyyy"), value);
}
// Ranks below 1 count as unranked: 0 gives an empty cell, 1 gives "1".
QString RankText(int rank)
{
    return rank >= 1 ? QString::number(rank) : QString();
}
// Turns the ISO code of a players row into the country code of the open tournament. An empty code,
// no open tournament or an unknown country gives an empty cell.
QString CountryCode(const QString& iso)
{
    if (iso.isEmpty() || !::Tournament)
        return QString();
    const TCountry* country = ::Tournament->Countries->FindISOCode(iso);
    return country ? country->FCode : QString();
}

// The member is committed to another tournament than the open one's of his gender.
bool ConcurrencyFails(const TMasterListRow& r)
{
    // Without a recorded commitment or an open tournament there is nothing to compare, so the
    // check passes.
    if (r.Concurrency.isEmpty() || !::Tournament)
        return false;
    // A row that is neither men's nor women's gets no information to compare with and passes too.
    const TTournamentInformation* info = r.Gender == gdMen     ? ::Tournament->MensInformation
                                         : r.Gender == gdWomen ? ::Tournament->WomensInformation
                                                               : nullptr;
    // Case is ignored, so "j-12" and "J-12" are the same tournament. An open tournament without an
    // id differs from any recorded commitment, and the member then fails.
    return info && r.Concurrency.compare(info->FTournamentID, Qt::CaseInsensitive) != 0;
}

// The junior dialog's own scale: a suspension is told in the text but does not raise the level.
int StatusLevel(const TMasterListRow& r)
{
    // The tests run from the worst level down and the first hit decides: a member with an
    // incomplete membership and open fines gets 3, not 1.
    if (!r.MembershipCompleted || ConcurrencyFails(r))
        return 3;
    if (r.OnsiteIOSFee > Currency() || r.MinimumPayment > Currency())
        return 2;
    if (r.HistoricFines > Currency() || r.CurrentYearFines > Currency() || r.TotalAmountDue > Currency())
        return 1;
    return 0;
}

// Compares family and given name without regard to case; the middle name is left out. Accents
// still count, so "René" and "Rene" are different names.
bool SameNames(const QString& name, const QString& firstName, const TPlayer* player)
{
    return name.compare(player->FName, Qt::CaseInsensitive) == 0 &&
           firstName.compare(player->FFirstName, Qt::CaseInsensitive) == 0;
}
} // namespace

// One member as read by Member. Level runs from 0 to 3 and picks the picture; a member that could
// not be read keeps level 0.
struct TfrmImportJuniorValidate::TMember {
    TMasterListRow Row;
    QString StatusText;
    int Level = 0;
};

// A view onto the form's search result, addressed by row number. It keeps no copy, so Refresh must
// follow each change of FFound, or the view would go on asking for rows that are gone.
class TJuniorMasterListModel : public QAbstractTableModel {
  public:
    TJuniorMasterListModel(TfrmImportJuniorValidate* form) : QAbstractTableModel(form), FForm(form) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A flat table: Qt asks for the children of a row as well, and a row has none.
        return parent.isValid() ? 0 : FForm->MemberCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(Headers.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        switch (role) {
        case Qt::DisplayRole:
            // The cells come from Member, so the first paint of a row reads it from the database
            // and later paints use the cache.
            return FForm->MemberCells(index.row()).value(index.column());
        case Qt::DecorationRole:
            return index.column() == 0 ? QVariant(PlayersImage(FForm->MemberImageIndex(index.row()))) : QVariant();
        case ImageIndexRole:
            return FForm->MemberImageIndex(index.row());
        case Qt::ToolTipRole:
            return FForm->MemberStatusText(index.row()).trimmed();
        case Qt::TextAlignmentRole:
            return index.column() >= 4 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
        default:
            return QVariant();
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return Headers.value(section);
        return QVariant();
    }
    void Refresh()
    {
        // The reset drops the view's current row and selection, which is why RefreshMasterList
        // selects its row afterwards.
        beginResetModel();
        endResetModel();
    }

  private:
    TfrmImportJuniorValidate* FForm;
};

TfrmImportJuniorValidate::TfrmImportJuniorValidate(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportJuniorValidate"));
    setWindowTitle(QStringLiteral("Import Validation"));
    setProperty("HelpContext", 12100);
    // Without the data module the connection stays null and a search finds nobody.
    FConnection = DM ? &DM->ADOConnection2 : nullptr;

    auto* layout = new QVBoxLayout(this);
    lvPlayer = new QTreeWidget(this);
    lvPlayer->setObjectName(QStringLiteral("lvPlayer"));
    lvPlayer->setRootIsDecorated(false);
    lvPlayer->setHeaderLabels(Headers);
    lvPlayer->setMaximumHeight(60);
    layout->addWidget(lvPlayer);

    Label1 = new QLabel(QStringLiteral("The above player is listed in Excel, please locate the correct player below:"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);

    auto* criteria = new QHBoxLayout;
    // The tick is set before the signal is connected, so building the box starts no search while
    // FModel does not exist yet. Later toggles search at once.
    auto check = [&](QCheckBox*& box, const char* name, const char* caption, bool checked) {
        box = new QCheckBox(QLatin1String(caption), this);
        box->setObjectName(QLatin1String(name));
        box->setChecked(checked);
        criteria->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this] { RefreshMasterList(); });
    };
    // The first search goes by nationality and birth day, so a member whose name is spelt
    // differently still turns up.
    check(chkName, "chkName", "Family Name", false);
    check(chkFirstName, "chkFirstName", "Given Name", false);
    check(chkCountry, "chkCountry", "Nationality", true);
    check(chkDOB, "chkDOB", "DOB", true);
    criteria->addStretch();
    layout->addLayout(criteria);

    auto* pages = new QTabWidget(this);
    auto* page = new QWidget(pages);
    page->setObjectName(QStringLiteral("TabMasterlist"));
    auto* pageLayout = new QVBoxLayout(page);
    lvMasterlist = new QTreeView(page);
    lvMasterlist->setObjectName(QStringLiteral("lvMasterlist"));
    lvMasterlist->setRootIsDecorated(false);
    lvMasterlist->setUniformRowHeights(true);
    lvMasterlist->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvMasterlist->setSelectionMode(QAbstractItemView::SingleSelection);
    lvMasterlist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FModel = new TJuniorMasterListModel(this);
    lvMasterlist->setModel(FModel);
    pageLayout->addWidget(lvMasterlist);
    pages->addTab(page, QStringLiteral("Masterlist"));
    layout->addWidget(pages, 1);
    connect(lvMasterlist, &QTreeView::doubleClicked, this, [this] { btnOKClick(); });

    // The same widths in both lists put the player's values above those of the members. The cast
    // gives the braced list one element type.
    for (QTreeView* view : {static_cast<QTreeView*>(lvPlayer), lvMasterlist}) {
        view->setColumnWidth(0, 20);
        view->setColumnWidth(1, 160);
        view->setColumnWidth(2, 80);
        // wide enough for "dd mmm yyyy" in the platform's font
        view->setColumnWidth(3, 96);
        view->setColumnWidth(4, 60);
        view->setColumnWidth(5, 60);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(btnOK);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    resize(640, 420);
}

TfrmImportJuniorValidate::~TfrmImportJuniorValidate()
{
    // FMembers owns its entries as plain pointers and does not free them itself.
    qDeleteAll(FMembers);
}

void TfrmImportJuniorValidate::Init(TPlayer* player, bool autoSelect)
{
    // Cleared first, so that a second Init cannot return the member of the player before.
    SelectedMemberID.clear();
    SelectedForeignID.clear();
    Player = player;
    AutoSelect = autoSelect;
    lvPlayer->clear();
    if (player) {
        auto* item = new QTreeWidgetItem(lvPlayer);
        item->setText(1, player->LFName());
        item->setText(2, player->FCountry ? player->FCountry->FCode : QString());
        item->setText(3, DateText(player->FDateOfBirth));
        item->setText(4, RankText(player->FAcceptRankingJunior));
        item->setText(5, RankText(player->FAcceptRankingPro));
        item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
    }
    RefreshMasterList();
    // Nobody found: fall back to family name and birth day. Each box that changes starts its own
    // search, so from the constructor's ticks two more run, first with the name added, then
    // without the nationality; the last one fills the list.
    if (FFound.isEmpty()) {
        chkName->setChecked(true);
        chkFirstName->setChecked(false);
        chkCountry->setChecked(false);
        chkDOB->setChecked(true);
    }
    InitFinished = true;
}

void TfrmImportJuniorValidate::RefreshMasterList()
{
    // References handed out by Member end here, as the cached members are deleted.
    FFound.clear();
    qDeleteAll(FMembers);
    FMembers.clear();
    AutoSelectItem = -1;
    if (Player && FConnection && FConnection->Connected()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool byName = chkName->isChecked();
        const bool byFirstName = chkFirstName->isChecked();
        // A ticked criterion for which the player has no value is left out of the search. Gender
        // has no box and is applied whenever it is known.
        const bool byCountry = chkCountry->isChecked() && Player->FCountry;
        const bool byGender = Player->FGender != 0;
        const bool byDOB = chkDOB->isChecked() && Player->FDateOfBirth != 0;
        // The condition that is true for each row lets the optional ones all begin with AND.
        QString sql = QStringLiteral("select id, name, firstname from players Where 1=1 ");
        if (byName)
            sql += QStringLiteral(" AND name = :name ");
        if (byFirstName)
            sql += QStringLiteral(" AND firstname = :firstname ");
        if (byCountry)
            sql += QStringLiteral(" AND country = :country ");
        if (byGender)
            sql += QStringLiteral(" AND gender = :gender ");
        // The birth day as a range, so that a time of day stored with it still matches.
        if (byDOB)
            sql += QStringLiteral(" AND dob >= :dobfrom AND dob < :dobto ");
        sql += QStringLiteral(" order by name,firstname,middlename");
        TDBQuery q(FConnection);
        q.SetSQL(sql);
        // Parameters are bound under the same flags that added their conditions; the two sets must
        // change together.
        TDBParameters& p = q.Parameters();
        if (byName)
            p.ParamByName(QStringLiteral("name")).SetAsString(Player->FName);
        if (byFirstName)
            p.ParamByName(QStringLiteral("firstname")).SetAsString(Player->FFirstName);
        // The table keeps ISO codes, so the player's own FCode would not do here.
        if (byCountry)
            p.ParamByName(QStringLiteral("country")).SetAsString(Player->FCountry->FISOCode);
        if (byGender)
            p.ParamByName(QStringLiteral("gender")).SetAsInteger(Player->FGender);
        if (byDOB) {
            // A birth date of 39500.75 gives the day 39500 and matches from 39500 up to, but not
            // including, 39501.
            const TDateTime day = DateOf(Player->FDateOfBirth);
            p.ParamByName(QStringLiteral("dobfrom")).SetAsFloat(day);
            p.ParamByName(QStringLiteral("dobto")).SetAsFloat(day + 1);
        }
        try {
            q.Open();
            for (q.First(); !q.Eof(); q.Next())
                FFound.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString()});
        } catch (...) {
            // The cursor has to be restored before the exception goes on, or the wait cursor would
            // stay.
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
        // One single hit with the same names is taken without asking. Two namesakes leave the ids
        // empty, and the matcher then opens the dialog.
        if (FFound.size() == 1 && SameNames(FFound[0].Name, FFound[0].FirstName, Player)) {
            SelectedMemberID = MemberID(0);
            SelectedForeignID = MemberForeignID(0);
        }
        // This marks the first member of the same name as a suggestion; the ids are not set by it
        // and wait for OK.
        if (AutoSelect)
            for (int i = 0; i < FFound.size(); ++i)
                if (SameNames(FFound[i].Name, FFound[i].FirstName, Player)) {
                    AutoSelectItem = i;
                    break;
                }
    }
    FModel->Refresh();
    if (AutoSelectItem >= 0) {
        const QModelIndex index = FModel->index(AutoSelectItem, 0);
        lvMasterlist->setCurrentIndex(index);
        lvMasterlist->scrollTo(index);
        lvMasterlist->setFocus();
    }
}

// Loads a row when it is first needed and caches it by player id. The reference holds until the
// next RefreshMasterList.
const TfrmImportJuniorValidate::TMember& TfrmImportJuniorValidate::Member(int row) const
{
    // Rows out of range share this blank member, so callers need no check of their own.
    static const TMember none;
    if (row < 0 || row >= FFound.size())
        return none;
    const int id = FFound[row].ID;
    if (TMember* known = FMembers.value(id))
        return *known;
    // The unique_ptr frees the member if the query throws; after a good read the hash takes it
    // over.
    auto member = std::make_unique<TMember>();
    TDBQuery q(FConnection);
    q.SetSQL(QStringLiteral("select * from players where id = :id"));
    q.Parameters().ParamByName(QStringLiteral("id")).SetAsInteger(id);
    q.Open();
    // A player deleted since the search gives a blank member, which is cached too and not asked
    // for again.
    if (!q.IsEmpty()) {
        q.First();
        ReadMasterListRow(q, member->Row);
        MasterListStatus(member->Row, Edition(), member->StatusText);
        member->Level = StatusLevel(member->Row);
    }
    return *FMembers.insert(id, member.release()).value();
}

int TfrmImportJuniorValidate::MemberCount() const
{
    return int(FFound.size());
}

QStringList TfrmImportJuniorValidate::MemberCells(int row) const
{
    // Name "Smith", first name "Ann" and middle name "Marie" give "SMITH, Ann Marie".
    const TMasterListRow& r = Member(row).Row;
    QString name = r.Name.toUpper() + QStringLiteral(", ") + r.FirstName;
    if (!r.MiddleName.isEmpty())
        name += QLatin1Char(' ') + r.MiddleName;
    return {QString(), name, CountryCode(r.Country), DateText(r.DOB), RankText(r.QVF18Ranking), RankText(r.Ranking1)};
}

QString TfrmImportJuniorValidate::MemberStatusText(int row) const
{
    return Member(row).StatusText;
}

int TfrmImportJuniorValidate::MemberImageIndex(int row) const
{
    // Level 2, for example, gives image 182.
    return KStatusImage + Member(row).Level;
}

QString TfrmImportJuniorValidate::MemberID(int row) const
{
    return Member(row).Row.MemberID;
}

QString TfrmImportJuniorValidate::MemberForeignID(int row) const
{
    return Member(row).Row.PlayerID;
}

void TfrmImportJuniorValidate::btnOKClick()
{
    const QModelIndex current = lvMasterlist->currentIndex();
    // A view can have a current row that is not selected; OK needs both.
    if (!current.isValid() || !lvMasterlist->selectionModel()->isRowSelected(current.row(), QModelIndex()))
        return;
    const int row = current.row();
    // A row whose player could not be read has no id to hand back, and the dialog stays open.
    if (row < 0 || row >= MemberCount() || Member(row).Row.ID == 0)
        return;
    SelectedMemberID = MemberID(row);
    SelectedForeignID = MemberForeignID(row);
    accept();
}

void TfrmImportJuniorValidate::Button2Click()
{
    reject();
}

void TfrmImportJuniorValidate::reject()
{
    // Ids set earlier by the search are dropped as well, so a cancelled dialog reports no match.
    SelectedMemberID.clear();
    SelectedForeignID.clear();
    QDialog::reject();
}

void RegisterJuniorMatcher()
{
    SetJuniorMatcher([](TPlayer* player) {
        TfrmImportJuniorValidate dialog(QApplication::activeWindow());
        dialog.Init(player, true);
        // Init may have chosen already; the user is asked only when it has not.
        if (dialog.SelectedMemberID.isEmpty()) {
            // The import's progress window steps aside while the user chooses and returns
            // afterwards.
            ShowImportProgress(false);
            dialog.exec();
            ShowImportProgress(true);
        }
        return TMasterListMatch{dialog.SelectedMemberID, dialog.SelectedForeignID};
    });
}
