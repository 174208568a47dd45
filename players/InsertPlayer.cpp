/*
 * Lets the user pick one player, or two for a team, from the master list or the tournament's own
 * players, and enters them in an event. Init sets the event, stage and number of players and must
 * run before the dialog is used. Insert hands the selected row to the chooser of the visible tab;
 * this checks the player, copies master-list data into the tournament where needed, and either
 * asks for the partner or makes the entry and accepts. Both lists are models that ask the dialog
 * for their cells, so each refill ends with a model reset.
 */
#include "players/InsertPlayer.h"

#include "database/Datamod.h"
#include "federation/MasterListUpdate.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "players/PlayerImages.h"

#include <QAbstractTableModel>
#include <algorithm>
#include <QApplication>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {
constexpr int KAcceptDoubles = 10; // "Do"
constexpr int KStatusImage = 180;   // images 180 to 183: the federation status of a master-list row
const QColor KLightRed(0xFF, 0x80, 0x80); // colour value 8421631
// Organisations whose players take rankings of their own from the player database.
constexpr int KOrganizationJuniorRankings = 83;
const int KOrganizationsWithRankingEntries[] = {102, 126, 141};
// The seniors tournament types ("1A" to "2B") that sign their entries in otherwise than by asking.
enum TSeniorsTournamentType { st1A = 1, st1B = 2, st1C = 3, st2A = 4, st2B = 5 };

// The one hook shared by all dialogs of this class. As a static inside the function it is built at
// the first call, so it can be set before any dialog exists.
std::function<void(TEntry*, TStageEntry*)>& ShowInEntryListHook()
{
    static std::function<void(TEntry*, TStageEntry*)> hook;
    return hook;
}

QString MemberIDCaption()
{
    return IsFederationEdition(Edition()) ? QStringLiteral("QVFID") : QStringLiteral("Member ID");
}

// Surname in capitals, then the other names: Doe, Jane and M give "DOE, Jane M", and without a
// middle name no space is left at the end.
QString LFName(const QString& name, const QString& first, const QString& middle)
{
    QString s = name.toUpper() + QStringLiteral(", ") + first;
    if (!middle.isEmpty())
        s += QLatin1Char(' ') + middle;
    return s;
}

// Zero stands for no ranking and leaves the cell empty.
QString RankText(int value)
{
    return value == 0 ? QString() : QString::number(value);
}

// A country code of the tournament's countries, empty when the code finds none.
QString CountryCodeOf(TCountry* country)
{
    return country ? country->FCode : QString();
}

// Pads the ranking to three digits: code ABC with ranking 7 gives "ABC 007", and 1234 stays "ABC
// 1234". When the ranking country is not found the text is empty, whatever the ranking is.
QString NationalRankingText(const TMasterListRow& r)
{
    TCountry* c = ::Tournament->Countries->FindISOCode(r.RankingCountry);
    if (!c)
        return QString();
    return c->FCode + QLatin1Char(' ') + QStringLiteral("%1").arg(r.NationalRanking, 3, 10, QLatin1Char('0'));
}

bool IsMixed(const TEvent* event)
{
    return event && event->FGender == gdMixed;
}
} // namespace

// The rows of one list of the dialog, asked for by the view as it shows them.
class TInsertPlayerListModel : public QAbstractTableModel {
  public:
    TInsertPlayerListModel(QStringList headers, QObject* parent) : QAbstractTableModel(parent), Headers(headers) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // The table is flat: a valid parent is a row, and rows have no children. Without a
        // RowCount function the list is empty.
        return parent.isValid() || !RowCount ? 0 : RowCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(Headers.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return QVariant();
        // Cells builds the whole row again for each cell that is painted, so it should stay cheap.
        // value() gives an empty string past the end, which lets a row have fewer cells than there
        // are headers: in edition 6 the master list has ten headers and six cells.
        if (role == Qt::DisplayRole)
            return Cells(index.row()).value(index.column());
        if (role == Qt::DecorationRole && index.column() == 0 && Icon) {
            // A negative image number means no icon for this row.
            const int image = Icon(index.row());
            return image >= 0 ? QVariant(PlayersImage(image)) : QVariant();
        }
        if (role == Qt::BackgroundRole && Red && Red(index.row(), index.column()))
            return KLightRed;
        if (role == Qt::ToolTipRole && Tip)
            return Tip(index.row());
        // The first five columns are the same in all editions and hold the icon and text; from
        // index 5 on come rankings and age groups, which line up on the right.
        if (role == Qt::TextAlignmentRole && index.column() >= 5)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return Headers.value(section);
        return QVariant();
    }
    // A reset makes the view drop its selection and current row. Whoever refills a list and wants
    // a row chosen must select it afterwards, as RefillActive does.
    void Refresh()
    {
        beginResetModel();
        endResetModel();
    }

    QStringList Headers;
    // The dialog fills these in after construction. RowCount, Icon, Red and Tip may stay unset,
    // and the model then does without them; Cells is called unchecked and must be set before there
    // are rows.
    std::function<int()> RowCount;
    std::function<QStringList(int)> Cells;
    std::function<int(int)> Icon;
    std::function<bool(int, int)> Red;
    std::function<QString(int)> Tip;
};

void TfrmInsertPlayer::SetShowPlayerInEntryList(std::function<void(TEntry*, TStageEntry*)> hook)
{
    ShowInEntryListHook() = std::move(hook);
}

// Does nothing as long as no hook has been set.
void TfrmInsertPlayer::ShowInEntryList(TEntry* entry, TStageEntry* stageEntry)
{
    if (ShowInEntryListHook())
        ShowInEntryListHook()(entry, stageEntry);
}

// Without a data module the search gets a null connection. The models and signal connections are
// set up here, but the lists are first filled by Init, which knows the event.
TfrmInsertPlayer::TfrmInsertPlayer(QWidget* parent)
    : QDialog(parent), PlayerList(std::make_unique<TPlayerList>()), Search(DM ? &DM->ADOConnection2 : nullptr)
{
    setObjectName(QStringLiteral("frmInsertPlayer"));
    setWindowTitle(QStringLiteral("Insert Player"));
    auto* layout = new QVBoxLayout(this);
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    layout->addWidget(edtSearch);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Builds one tab page with its list and hands both back through the reference parameters, so
    // the two tabs behave alike.
    auto makePage = [&](QWidget*& page, QTreeView*& view, const char* pageName, const char* viewName,
                        const QString& caption) {
        page = new QWidget(PageControl1);
        page->setObjectName(QLatin1String(pageName));
        auto* pageLayout = new QVBoxLayout(page);
        view = new QTreeView(page);
        view->setObjectName(QLatin1String(viewName));
        view->setRootIsDecorated(false);
        // The view takes the height of one row for all, which saves it from measuring every row of
        // a long list.
        view->setUniformRowHeights(true);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        pageLayout->addWidget(view);
        PageControl1->addTab(page, caption);
    };
    makePage(TabMasterList, lvMasterlist, "TabMasterList", "lvMasterlist", QStringLiteral("Masterlist"));
    makePage(TabPlayerList, lvPlayerList, "TabPlayerList", "lvPlayerList", QStringLiteral("Playerlist"));
    layout->addWidget(PageControl1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnBack = new QPushButton(QStringLiteral("< Back"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnNext = new QPushButton(QStringLiteral("Insert"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    // As the default button it also answers Enter in the search field, so a player can be found
    // and inserted without the mouse.
    btnNext->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(btnBack);
    buttons->addWidget(btnNext);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
    resize(720, 480);

    // The master list's edition columns follow the edition; the other editions show the first five only.
    QStringList master = {QString(), MemberIDCaption(), QStringLiteral("Name"), QStringLiteral("Nationality"),
                          QStringLiteral("DOB")};
    // Titles and cells are matched by position only. A column added or moved here needs the same
    // change in the switch of MasterListCells, and the red and alignment rules go by column index
    // too.
    switch (Edition()) {
    case 1:
        master << "Si PRO" << "Si QVF" << "Do PRO" << "Do QVF" << "Nat Rk";
        break;
    case 2:
        master << "QVF Jr" << "PRO" << "NAT" << QString() << QString();
        break;
    case 5:
        master << "Rk 14" << "Rk 16" << QString() << QString() << QString();
        break;
    case 6:
        master << "Age Group" << QString() << QString() << QString() << QString();
        break;
    case 7:
    case 8:
        master << QString() << QString() << QString() << QString() << QString();
        break;
    default:
        break;
    }
    FMasterModel = new TInsertPlayerListModel(master, this);
    FMasterModel->RowCount = [this] { return Search.Count(); };
    FMasterModel->Cells = [this](int row) { return MasterListCells(row); };
    FMasterModel->Icon = [this](int row) {
        // The status is added to the first image number, so status 2 shows image 182. Outside the
        // federation editions -1 leaves the column empty.
        return IsFederationEdition(Edition()) ? KStatusImage + MasterListRowStatus(row) : -1;
    };
    FMasterModel->Red = [this](int row, int column) { return MasterListCellRed(row, column); };
    FMasterModel->Tip = [this](int row) {
        if (!IsFederationEdition(Edition()))
            return QString();
        QString text;
        MasterListRowStatus(row, &text);
        return text.trimmed();
    };
    lvMasterlist->setModel(FMasterModel);

    QStringList players = {QString(), MemberIDCaption(), QStringLiteral("Name"), QStringLiteral("Nationality"),
                           QStringLiteral("DOB")};
    if (Edition() == 6)
        players << QStringLiteral("Age Group");
    FPlayerModel = new TInsertPlayerListModel(players, this);
    FPlayerModel->RowCount = [this] { return PlayerList->Count(); };
    FPlayerModel->Cells = [this](int row) {
        const TPlayer* p = PlayerList->GetPlayer(row);
        // In a federation edition the number is shown only once the membership is completed;
        // MasterListCells keeps the same rule.
        const bool showID = !IsFederationEdition(Edition()) || p->FMemberShipCompleted;
        QStringList cells = {QString(), showID ? p->FMemberID : QString(), p->LFName(), CountryCodeOf(p->FCountry),
                             p->FDateOfBirth != 0 ? DateToStr(p->FDateOfBirth) : QString()};
        if (Edition() == 6)
            cells << QString::number(::Tournament->CalcEntryAgeGroup(p->FDateOfBirth, p->FGender));
        return cells;
    };
    FPlayerModel->Red = [this](int row, int column) {
        // Column 5 is the age group, which only edition 6 has. It turns red when the group is
        // below the event's minimum: with FMinAge 35, group 30 is red and 35 is not.
        if (Edition() != 6 || column != 5 || !Event)
            return false;
        const TPlayer* p = PlayerList->GetPlayer(row);
        return ::Tournament->CalcEntryAgeGroup(p->FDateOfBirth, p->FGender) < Event->FMinAge;
    };
    lvPlayerList->setModel(FPlayerModel);
    for (QTreeView* view : {lvMasterlist, lvPlayerList}) {
        view->setColumnWidth(0, 20);
        view->setColumnWidth(1, 80);
        view->setColumnWidth(2, 160);
        view->setColumnWidth(4, 80);
        for (int c = 5; c < view->model()->columnCount(); ++c)
            view->setColumnWidth(c, 55);
    }

    // Typing and changing tabs refill only the visible list. The hidden one may show an older
    // search, and is brought up to date when its tab is opened.
    connect(edtSearch, &QLineEdit::textChanged, this, [this] { RefillActive(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { RefillActive(); });
    connect(btnNext, &QPushButton::clicked, this, &TfrmInsertPlayer::Insert);
    connect(lvMasterlist, &QTreeView::doubleClicked, this, &TfrmInsertPlayer::Insert);
    connect(lvPlayerList, &QTreeView::doubleClicked, this, &TfrmInsertPlayer::Insert);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBack, &QPushButton::clicked, this, &TfrmInsertPlayer::Back);
    CenterOnMainForm(this);
}

TfrmInsertPlayer::~TfrmInsertPlayer() = default;

// Prepares the dialog for one event, and the order of the steps matters. The match type gives
// Gender first, then NumPlayers is set, and only then SetCurrentPlayer runs, as it replaces Gender
// for mixed events and reads NumPlayers for the button text. The refills come last because they
// use all of these. A null event is handled as singles with no gender.
void TfrmInsertPlayer::Init(TEvent* aEvent, int aEntryList, TStage* aStage)
{
    Event = aEvent;
    EntryList = aEntryList;
    Stage = aStage;
    const int matchType = Event ? Event->MatchType() : 0;
    switch (matchType) {
    case mtcMenSingles:
    case mtcMenDoubles:
    case mtcMixedDoubles:
    case mtcBoysSingles:
    // Mixed doubles get the men's gender here only for a moment: for an event whose FGender is
    // gdMixed, SetCurrentPlayer(1) turns it to women below.
    case mtcBoysDoubles:
        Gender = gdMen;
        break;
    case mtcWomenSingles:
    case mtcWomenDoubles:
    case mtcGirlsSingles:
    case mtcGirlsDoubles:
        Gender = gdWomen;
        break;
    default:
        Gender = gdNone;
    }
    const bool doubles = Event && Event->IsDoubles();
    setWindowTitle(doubles ? QStringLiteral("Insert Team") : QStringLiteral("Insert Player"));
    NumPlayers = doubles ? 2 : 1;
    SetCurrentPlayer(1);
    btnBack->setVisible(doubles);
    Quad = Edition() == 7 && Event && Event->FGender == gdQuad;
    // Teams start on the tournament's players and singles on the master list. Edition 8 goes by
    // the event kind instead: beach events start on the master list, others on the player list.
    QWidget* page = doubles ? TabPlayerList : TabMasterList;
    if (Edition() == 8)
        page = Event && Event->QVFBeachEvent() ? TabMasterList : TabPlayerList;
    {
        // With signals on, changing the page would run RefillActive, which fills one list and
        // selects its first row. Both lists are filled just below, so that would be double work.
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentWidget(page);
    }
    RefillMasterList();
    RefillPlayerList();
    edtSearch->setFocus();
}

// Keeps the step, the gender and the button in agreement. A mixed team is picked woman first, then
// man. The button says "Next >" only at the first of two players, since the next click then makes
// no entry yet.
void TfrmInsertPlayer::SetCurrentPlayer(int value)
{
    FCurrentPlayer = value;
    if (IsMixed(Event))
        Gender = value == 1 ? gdWomen : gdMen;
    btnNext->setText(NumPlayers == 2 && value == 1 ? QStringLiteral("Next >") : QStringLiteral("Insert"));
}

void TfrmInsertPlayer::RefillMasterList()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The gender limits the search in the database itself, so a change of Gender shows only after
    // another refill.
    Search.Refill(edtSearch->text(), Gender, Quad);
    FMasterModel->Refresh();
    QApplication::restoreOverrideCursor();
}

// Filters the tournament's players by event and search text. Only the opposite gender is left out,
// so a player whose gender is not set stays in the list: a women's event drops gdMen and keeps
// gdNone. For mixed events the step decides, which is why FCurrentPlayer must be set before this
// runs. The search text may stand anywhere in FName or FMemberID, case aside.
void TfrmInsertPlayer::RefillPlayerList()
{
    PlayerList->Clear();
    const QString search = edtSearch->text().toUpper();
    const int eventGender = Event ? Event->FGender : gdNone;
    const TPlayerList& all = *::Tournament->PlayersList;
    for (int i = 0; i < all.Count(); ++i) {
        TPlayer* p = all.GetPlayer(i);
        if ((eventGender == gdMen || eventGender == gdBoys) && p->FGender == gdWomen)
            continue;
        if ((eventGender == gdWomen || eventGender == gdGirls) && p->FGender == gdMen)
            continue;
        if (eventGender == gdMixed && ((FCurrentPlayer == 1 && p->FGender == gdMen) ||
                                       (FCurrentPlayer == 2 && p->FGender == gdWomen)))
            continue;
        if (!search.isEmpty() && !p->FName.toUpper().contains(search) && !p->FMemberID.toUpper().contains(search))
            continue;
        PlayerList->Add(p);
    }
    FPlayerModel->Refresh();
}

// Selecting the first row after each refill means that Enter takes the top match of what was
// typed.
void TfrmInsertPlayer::RefillActive()
{
    QTreeView* view = PageControl1->currentWidget() == TabMasterList ? lvMasterlist : lvPlayerList;
    if (view == lvMasterlist)
        RefillMasterList();
    else
        RefillPlayerList();
    SelectFirst(view);
}

void TfrmInsertPlayer::SelectFirst(QTreeView* view)
{
    if (view->model()->rowCount() == 0)
        return;
    const QModelIndex first = view->model()->index(0, 0);
    // The whole row has to be selected, not just its first cell, because SelectedRow asks for
    // selectedRows, which returns only rows selected in full.
    view->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Gives -1 without a selection. The lists allow several rows to be selected, but only the first
// one reported is used.
int TfrmInsertPlayer::SelectedRow(QTreeView* view) const
{
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QStringList TfrmInsertPlayer::MasterListCells(int row)
{
    const TMasterListRow& r = Search.Row(row);
    const int edition = Edition();
    const bool federation = IsFederationEdition(edition);
    TCountries& countries = *::Tournament->Countries;
    // These editions keep ISO country codes in the master list; the others are looked up with
    // FindCode. A code that is not found gives an empty cell. PlayerFromMasterList has to read the
    // country in the same way, or the player would get another country than the list showed.
    const bool iso = edition == 1 || edition == 2 || edition == 6 || edition == 7 || edition == 8;
    QStringList cells = {QString(), !federation || r.MembershipCompleted ? r.MemberID : QString(),
                         LFName(r.Name, r.FirstName, r.MiddleName),
                         CountryCodeOf(iso ? countries.FindISOCode(r.Country) : countries.FindCode(r.Country)),
                         r.DOB != 0 ? DateToStr(r.DOB) : QString()};
    switch (edition) {
    case 2:
        cells << RankText(r.QVF18Ranking) << RankText(r.Ranking1) << NationalRankingText(r);
        break;
    case 1:
        // The national ranking is shown only for a player without Ranking1. PlayerFromMasterList
        // takes it over under the same condition.
        cells << RankText(r.ProRanking1) << RankText(r.Ranking1) << RankText(r.ProRanking2) << RankText(r.Ranking2)
              << (r.Ranking1 != 0 ? QString() : NationalRankingText(r));
        break;
    case 5:
        cells << RankText(r.VDR14SeedRanking) << RankText(r.VDR16SeedRanking) << QString();
        break;
    case 6:
        cells << QString::number(::Tournament->CalcEntryAgeGroup(r.DOB, r.Gender));
        break;
    default:
        break;
    }
    return cells;
}

// The status number picks the icon and the text becomes the tooltip; callers that need only the
// number leave text null.
int TfrmInsertPlayer::MasterListRowStatus(int row, QString* text)
{
    QString t;
    const int status = MasterListStatus(Search.Row(row), Edition(), t);
    if (text)
        *text = t;
    return status;
}

bool TfrmInsertPlayer::MasterListCellRed(int row, int column)
{
    const TMasterListRow& r = Search.Row(row);
    if (column == 1 && IsFederationEdition(Edition())) {
        QString text;
        MasterListStatus(r, Edition(), text);
        // This depends on the wording that MasterListStatus puts in its text. If the message
        // changes there, this must change with it, or the cell no longer turns red.
        return text.contains(QStringLiteral("QVFID not registered"));
    }
    if (column == 4 && r.DOB != 0 && Event) {
        // By these tests MaxDOB is the earliest birth date allowed and MinDOB the latest, and 0
        // leaves that side open. With limits 30000 and 35000, the dates 29999 and 35001 are red,
        // while 30000 and 35000 are not.
        const TDateTime maxDOB = Event->MaxDOB();
        const TDateTime minDOB = Event->MinDOB();
        return (maxDOB != 0 && r.DOB < maxDOB) || (minDOB != 0 && r.DOB > minDOB);
    }
    return false;
}

void TfrmInsertPlayer::Insert()
{
    if (PageControl1->currentWidget() == TabMasterList)
        ChooseFromMasterList();
    else
        ChooseFromPlayerList();
    // A choice that closed the dialog leaves the search as it was.
    if (result() == 0)
        edtSearch->clear();
}

// Moves on to the second player. Player1 must be set already, as the title names him. Dropping
// both selections keeps the first player's row from standing as the choice for the partner, and
// the selected search text is replaced by the next key typed.
void TfrmInsertPlayer::AskPartner()
{
    SetCurrentPlayer(2);
    setWindowTitle(QStringLiteral("Insert Team") + QStringLiteral(", ") +
                   QStringLiteral("Select partner for %1").arg(Player1->LFName()));
    lvMasterlist->clearSelection();
    lvPlayerList->clearSelection();
    edtSearch->setFocus();
    edtSearch->selectAll();
}

// Takes the selected master-list row through one of three cases: the only player, the first of a
// team, or the partner. The entry is made only in the first and the last case; the first of a team
// is just remembered in Player1 and MemberID1.
void TfrmInsertPlayer::ChooseFromMasterList()
{
    const int row = SelectedRow(lvMasterlist);
    if (row < 0)
        return;
    const QString memberID = Search.Row(row).MemberID;
    TPlayer* existing = ::Tournament->Players->ItemByMemberID(memberID);
    if (existing) {
        // A player already in the tournament is checked before made() runs, because made()
        // overwrites his data from the player database. A refused player thus keeps the data he
        // had.
        const TCheck check = CheckPlayer(existing);
        if (check == TCheck::RefuseAndClose)
            reject();
        if (check != TCheck::Pass)
            return;
    }
    // A row without a member number, or one removed since the list was filled, makes no player: the dialog
    // stays on the same player instead of closing without an entry.
    auto made = [&]() -> TPlayer* {
        TPlayer* p = memberID.trimmed().isEmpty() ? nullptr : PlayerFromMasterList(memberID);
        if (!p)
            MessageDlg(QStringLiteral("This player can no longer be found in the player database."),
                       TMsgDlgType::mtInformation, mbOK);
        // A player new to the tournament is checked like one already in it, now that it has its data.
        else if (!existing && CheckPlayer(p) != TCheck::Pass)
            return nullptr;
        return p;
    };
    if (NumPlayers == 1) {
        MemberID1 = memberID;
        Player1 = made();
        if (!Player1)
            return;
        InsertEntry(Player1, nullptr);
        accept();
    } else if (FCurrentPlayer == 1) {
        MemberID1 = memberID;
        Player1 = made();
        if (!Player1)
            return;
        AskPartner();
        // AskPartner has switched Gender by now, so the list must be searched again. Only a mixed
        // team changes gender between the players; other teams can go on with the same rows.
        if (IsMixed(Event))
            RefillMasterList();
    } else {
        MemberID2 = memberID;
        // Compared before made(), so a second pick of the same player changes nothing. MemberID1
        // is also set when the first player came from the player list, so the test works across
        // both tabs. "ab12" and "AB12" count as one number.
        if (MemberID2.compare(MemberID1, Qt::CaseInsensitive) == 0) {
            MessageDlg(QStringLiteral("You must select 2 different players"), TMsgDlgType::mtInformation, mbOK);
            return;
        }
        Player2 = made();
        if (!Player2)
            return;
        InsertEntry(Player1, Player2);
        accept();
    }
}

// Works like the master-list choice, but the player already belongs to the tournament, so nothing
// is read from the database and one check is enough.
void TfrmInsertPlayer::ChooseFromPlayerList()
{
    const int row = SelectedRow(lvPlayerList);
    if (row < 0 || row >= PlayerList->Count())
        return;
    TPlayer* player = PlayerList->GetPlayer(row);
    const TCheck check = CheckPlayer(player);
    if (check == TCheck::RefuseAndClose)
        reject();
    if (check != TCheck::Pass)
        return;
    if (NumPlayers == 1) {
        Player1 = player;
        InsertEntry(player, nullptr);
        accept();
    } else if (FCurrentPlayer == 1) {
        Player1 = player;
        MemberID1 = player->FMemberID;
        AskPartner();
        // Must follow AskPartner, which makes FCurrentPlayer 2: for a mixed team the list now has
        // to offer men instead of women.
        RefillPlayerList();
    } else {
        MemberID2 = player->FMemberID;
        // Compares the records, not the member numbers, so two players who both lack a number
        // still count as different.
        if (player == Player1) {
            MessageDlg(QStringLiteral("You must select 2 different players"), TMsgDlgType::mtInformation, mbOK);
            return;
        }
        Player2 = player;
        InsertEntry(Player1, Player2);
        accept();
    }
}

// Returns to the first step. There is no entry to undo, as InsertEntry runs only once the partner
// is chosen. Forgetting the member number matters too, since the next partner is compared with it.
void TfrmInsertPlayer::Back()
{
    SetCurrentPlayer(1);
    Player1 = nullptr;
    MemberID1.clear();
    setWindowTitle(QStringLiteral("Insert Team"));
    RefillPlayerList();
}

// Decides whether the player may enter the event and tells the user why not. Pass lets the caller
// go on, Refuse keeps the dialog open for another choice, and RefuseAndClose asks the caller to
// reject the dialog; nothing is closed here. The age and number rules hold for edition 6 only, the
// search for an earlier entry in the same event for all editions.
TfrmInsertPlayer::TCheck TfrmInsertPlayer::CheckPlayer(TPlayer* player)
{
    if (!player || !Event)
        return TCheck::Refuse;
    const QString name = player->FLName();
    const QString eventName = Event->FullName();
    if (Edition() == 6) {
        const int ageGroup = player->entryAgeGroup();
        // Without a date of birth there is no age group to compare: saying "agegroup 0" would be untrue, and
        // letting the entry in would only stop the draw later.
        if (player->FDateOfBirth == 0 && Event->FMinAge > 0) {
            MessageDlg(QStringLiteral("%1 has no date of birth, so the age cannot be checked for %2. Enter the date "
                                      "of birth in the player's properties first.")
                           .arg(name, eventName),
                       TMsgDlgType::mtInformation, mbOK);
            return TCheck::Refuse;
        }
        if (ageGroup < Event->FMinAge) {
            MessageDlg(QStringLiteral("%1 has agegroup %2 and is too young to play in %3.")
                           .arg(name)
                           .arg(ageGroup)
                           .arg(eventName),
                       TMsgDlgType::mtInformation, mbOK);
            return TCheck::Refuse;
        }
        // Doubles have a hard limit: with two doubles entries the player passes, with three he is
        // refused. Further singles are only asked about.
        if (Event->IsDoubles() && player->FEntries->NumDoubles() >= 3) {
            MessageDlg(QStringLiteral("%1 is already playing in [%2] and cannot enter %3 as well.")
                           .arg(name, player->FEntries->EventNames(), eventName),
                       TMsgDlgType::mtInformation, mbOK);
            return TCheck::Refuse;
        }
        // The question comes only when there is a singles entry already, as && stops before it
        // otherwise. Any answer but Yes refuses the player.
        if (!Event->IsDoubles() && player->FEntries->NumSingles() > 0 &&
            MessageDlg(QStringLiteral("%1 is already playing in [%2].\r\nAre you sure you want to enter %3 as well?")
                           .arg(name, player->FEntries->EventNames(), eventName),
                       TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
            return TCheck::Refuse;
    }
    for (int i = 0; i < player->FEntries->Count(); ++i) {
        TEntry* entry = player->FEntries->GetEntry(i);
        if (entry->FEvent == Event) {
            TStageEntry* first = entry->FStageEntries->Count() > 0 ? entry->FStageEntries->Get(0) : nullptr;
            // Someone on the exclude list of a doubles event may be used for a new team. Pass
            // leaves the old entry as it is for now; InsertEntry later takes him out of it through
            // TakeOutOfEvent.
            if (Event->IsDoubles() && first && first->FStage && first->FStage->FStageType == stExclude) {
                if (MessageDlg(QStringLiteral("%1 is on the exclude list of %2. Do you want to re-use this player to "
                                              "make a new team?")
                                   .arg(name, eventName),
                               TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes)
                    return TCheck::Pass;
                return TCheck::RefuseAndClose;
            }
            MessageDlg(QStringLiteral("%1 is already listed in event %2").arg(name, eventName),
                       TMsgDlgType::mtInformation, mbOK);
            // Brings up the existing entry through the hook. first is null when the entry is on no
            // stage, so the hook has to cope with that.
            ShowInEntryList(entry, first);
            return TCheck::RefuseAndClose;
        }
        // Reached for entries in other events only, since the same event has returned above.
        if (Edition() == 5 && entry->FEvent && entry->FEvent->IsDoubles()) {
            MessageDlg(QStringLiteral("%1 is already listed in doubles-event %2").arg(name, entry->FEvent->FullName()),
                       TMsgDlgType::mtInformation, mbOK);
            return TCheck::Refuse;
        }
    }
    return TCheck::Pass;
}

// Copies a player from the database into the tournament, as a new player or over the one with the
// same member number. The row is read again instead of taken from the search, so it is current,
// and null is returned when it is gone. Nothing in the tournament is touched before that read
// succeeds.
TPlayer* TfrmInsertPlayer::PlayerFromMasterList(const QString& memberID)
{
    TMasterListRow r;
    if (!DM || !ReadMasterListRow(&DM->ADOConnection2, memberID, r))
        return nullptr;
    TPlayer* player = ::Tournament->Players->ItemByMemberID(memberID);
    const bool isNew = player == nullptr;
    // Remembered now, because once the player is added he can no longer be told from one who was
    // there before, and settle needs to know.
    if (isNew) {
        player = ::Tournament->Players->Add();
        player->FPlayerType = pkPerson;
        player->FEntryDate = Now();
    }
    // A player already in the tournament keeps what was settled with him here: fines, fees and the rest.
    // The master-list update of some editions copies them too, so they are put back after it.
    struct TKept {
        bool QVFIDObtained;
        QString Concurrency;
        Currency CurrentYearPF, QVFIDFee, HistoricFines, USD500Fines, CurrentYearFines, TotalAmountDue, MinimumPayment;
    };
    // Must be taken before the first assignment to the player below, or it would hold the new
    // values.
    const TKept kept{player->FQVFIDObtained,    player->FConcurrency,   player->FCurrentYearPF,
                     player->FQVFIDFee,         player->FHistoricFines, player->FUSD500Fines,
                     player->FCurrentYearFines, player->FTotalAmountDue, player->FMinimumPayment};
    // The conditional makes a temporary row, and binding it to a const reference keeps it alive
    // until the function ends. For an existing player it is an empty row that settle does not
    // read.
    const TMasterListRow& source = isNew ? r : TMasterListRow{};
    // Sets the fees, fines and the fields that go with them: a new player gets those of the
    // database row, an existing one gets back what was kept. If 50 was due here and an update puts
    // 0, settle makes it 50 again. It can be run repeatedly with the same result, but has to come
    // after whatever may overwrite these fields.
    auto settle = [&] {
        if (isNew) {
            player->FQVFIDObtained = source.QVFIDObtained;
            player->FConcurrency = source.Concurrency;
            player->FCurrentYearPF = source.CurrentYearPF;
            player->FQVFIDFee = source.OnsiteIOSFee;
            player->FHistoricFines = source.HistoricFines;
            player->FUSD500Fines = source.USD500Fines;
            player->FCurrentYearFines = source.CurrentYearFines;
            player->FTotalAmountDue = source.TotalAmountDue;
            player->FMinimumPayment = source.MinimumPayment;
            return;
        }
        player->FQVFIDObtained = kept.QVFIDObtained;
        player->FConcurrency = kept.Concurrency;
        player->FCurrentYearPF = kept.CurrentYearPF;
        player->FQVFIDFee = kept.QVFIDFee;
        player->FHistoricFines = kept.HistoricFines;
        player->FUSD500Fines = kept.USD500Fines;
        player->FCurrentYearFines = kept.CurrentYearFines;
        player->FTotalAmountDue = kept.TotalAmountDue;
        player->FMinimumPayment = kept.MinimumPayment;
    };
    player->SetMemberID(r.MemberID);
    player->FForeignID = r.PlayerID;
    player->SetName(r.Name);
    player->SetFirstName(r.FirstName);
    player->SetMiddleName(r.MiddleName);
    player->FGender = r.Gender;
    player->SetDateOfBirth(r.DOB);
    player->FPhone = r.Phone;
    player->FMobile = r.Mobile;
    TCountries& countries = *::Tournament->Countries;
    const int edition = Edition();
    // Each edition takes its own rankings and reads the country by its own code system. The
    // updates called for editions 6 and 8 may change the settled fields, which is why settle comes
    // after this switch.
    switch (edition) {
    case 1:
        player->FCountry = countries.FindISOCode(r.Country);
        player->FRanking1 = r.Ranking1;
        player->FRanking2 = r.Ranking2;
        player->FProRanking1 = r.ProRanking1;
        player->FProRanking2 = r.ProRanking2;
        player->FRankingSi7Day = r.Ranking1;
        player->FRankingDo7Day = r.Ranking2;
        player->FProRankingSi7Day = r.ProRanking1;
        player->FProRankingDo7Day = r.ProRanking2;
        // Without Ranking1 the national ranking is used in its place. Otherwise this block leaves
        // both national fields as they were.
        if (player->FRanking1 == 0) {
            player->FRankingCountry = countries.FindISOCode(r.RankingCountry);
            player->FNationalRanking = r.NationalRanking;
        }
        break;
    case 2:
        player->FCountry = countries.FindISOCode(r.Country);
        player->FSeedRankingJunior = r.QVF18Ranking;
        player->FSeedRankingPro = r.Ranking1;
        player->FAcceptRankingJunior = r.QVF18Ranking;
        player->FRankingCountry = countries.FindISOCode(r.RankingCountry);
        player->FNationalRanking = r.NationalRanking;
        player->FAcceptNationalRanking = r.NationalRanking;
        LoadPlayerRatingFromPlayerDB(player);
        break;
    case 6:
        player->FCountry = countries.FindISOCode(r.Country);
        UpdatePlayerFromMasterList(player);
        LoadPlayerRatingFromPlayerDB(player);
        break;
    case 8:
        player->FCountry = countries.FindISOCode(r.Country);
        UpdatePlayerFromMasterList(player);
        break;
    case 5:
        player->FCountry = countries.FindCode(r.Country);
        player->FSeedRankingJunior14 = r.VDR14SeedRanking;
        player->FSeedRankingJunior16 = r.VDR16SeedRanking;
        player->FHasOLAccount = r.HasOLAccount;
        player->FRankingCountry = countries.FindCode(r.RankingCountry);
        player->FNationalRanking = r.NationalRanking;
        break;
    case 7:
        // Takes nothing here; the update for this edition runs further down, after the common
        // fields.
        break;
    default:
        player->FCountry = countries.FindOrvaneCode(r.Country);
        break;
    }
    // Runs after the edition switch on purpose: the organisation's rankings replace those just
    // set. In edition 1 with organisation 83, FRanking1 first gets Ranking1 and then
    // VDR14SeedRanking.
    const int organization = ::Tournament->FOrganization;
    if (organization == KOrganizationJuniorRankings) {
        player->FRanking1 = r.VDR14SeedRanking;
        player->FRanking2 = r.VDR14SeedRanking;
        player->FRankingCountry = countries.FindOrvaneCode(r.RankingCountry);
        player->FNationalRanking = r.NationalRanking;
    } else if (std::find(std::begin(KOrganizationsWithRankingEntries), std::end(KOrganizationsWithRankingEntries),
                         organization) != std::end(KOrganizationsWithRankingEntries)) {
        LoadPlayerRankingsFromPlayerDB(player);
    }
    settle();
    // Unlike the settled fields, these follow the master list for players already in the
    // tournament as well.
    player->FSuspended = r.Suspended;
    player->FMaxTournaments = r.MaxTournaments;
    player->FSanctioned = r.Sanctioned;
    player->FAgeFlag = r.AgeFlag;
    player->FWCSinglesMain = r.WCSinglesMain;
    player->FWCSinglesQual = r.WCSinglesQual;
    player->FWCDoublesMain = r.WCDoublesMain;
    player->FWCDoublesQual = r.WCDoublesQual;
    player->FMemberShipCompleted = r.MembershipCompleted;
    player->FWCUsageAllowanceSingles = r.WCUsageAllowanceSingles;
    player->FWCUsageAllowanceDoubles = r.WCUsageAllowanceDoubles;
    player->FValidated = true;
    if (edition == 7)
        UpdatePlayerFromMasterList(player);
    // Edition 7 has run its update only after the first settle, so the settled fields need putting
    // back once more. For editions 6 and 8 this repeats the same values.
    if (edition == 6 || edition == 7 || edition == 8)
        settle();
    player->CopyToPlayersList();
    player->Save();
    return player;
}

// Frees the player from an entry he already has in this event, so that he does not stand in two
// teams. A null player or one without such an entry is passed over, which lets InsertEntry call it
// for a missing partner.
void TfrmInsertPlayer::TakeOutOfEvent(TPlayer* player)
{
    if (!player)
        return;
    TEntry* entry = player->FEntries->FindEvent(Event);
    if (!entry)
        return;
    if (entry->FPlayer2 == player) {
        entry->SetPlayer2(nullptr);
    } else {
        // The partner moves up to the first place, so an entry never keeps only a second player.
        // From team A and B, taking out A leaves B as player 1 and the second place empty. The
        // second place is cleared first, so B is not in both at once.
        TPlayer* partner = entry->FPlayer2;
        entry->SetPlayer2(nullptr);
        entry->SetPlayer1(partner);
        // Nobody is left, so the whole entry goes. The return is needed to keep the deleted entry
        // from being saved below.
        if (!partner) {
            entry->Delete();
            return;
        }
    }
    entry->Save();
}

// Makes the entry, puts it on the stage and settles sign-in, accept type and accept position.
// player2 is null for singles. The entry is saved before it goes on the stage and again at the
// end, because the later fields are set in between.
void TfrmInsertPlayer::InsertEntry(TPlayer* player1, TPlayer* player2)
{
    if (!player1 || !Event)
        return;
    // The old entries must go before the new one is made: FindEvent looks by event, and could
    // otherwise find the new entry and empty it.
    TakeOutOfEvent(player1);
    TakeOutOfEvent(player2);
    Entry = ::Tournament->Entries->Add();
    Entry->SetEvent(Event);
    Entry->SetPlayer1(player1);
    Entry->SetPlayer2(player2);
    Entry->Save();
    Entry->AddToStage(Stage);
    const int edition = Edition();
    const bool doubles = Event->IsDoubles();
    if (edition == 1 || edition == 2 || edition == 5 || edition == 6 || edition == 8) {
        bool signedIn = false;
        // No question for singles put straight into a main draw when the event also has a
        // qualifying draw; the entry then counts as not signed in. Doubles are asked about on
        // every stage, unless the category test below stops it.
        bool ask = !(Stage && Stage->FStageType == stMainDraw && !doubles && Event->FQualDrawSize > 0);
        if (ask && edition == 6) {
            const int category = ::Tournament->FEntryCategory;
            // In edition 6 the tournament category can drop the question: 1B and 2B do so for
            // doubles and singles, 1A and 2A for singles only.
            if (doubles)
                ask = category != st1B && category != st2B;
            else
                ask = category != st1A && category != st1B && category != st2A && category != st2B;
        }
        if (ask)
            signedIn = MessageDlg(QStringLiteral("Do you also want to sign-in ") + Entry->Caption(false) +
                                      QStringLiteral("?"),
                                  TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
        if (signedIn)
            Entry->FSignedIn = sicSignedIn;
        // Doubles get their own type whatever the answer. In singles a signed-in player becomes an
        // on-site alternate and any other an on-site wild card, also when no question was asked.
        Entry->FAcceptType = doubles ? KAcceptDoubles : (signedIn ? acOnSiteAlternate : acOnSiteWildCard);
    }
    if (edition == 1 && doubles) {
        player1->CalculateSinglesStatus();
        if (player2)
            player2->CalculateSinglesStatus();
    }
    if (Event->FEntries) {
        const int type = doubles ? KAcceptDoubles : acOnSiteAlternate;
        // The entry goes behind the last one of that type: positions 0, 1 and 4 give 5, so gaps
        // are not filled. -1 marks that none was found, and the numbering then starts at 0.
        int highest = -1;
        for (int i = 0; i < Event->FEntries->Count(); ++i) {
            const TEntry* e = Event->FEntries->GetEntry(i);
            if (e->FAcceptType == type)
                highest = std::max(highest, e->FAcceptPosition);
        }
        Entry->FAcceptPosition = highest < 0 ? 0 : highest + 1;
    }
    // These two editions replace the type and position worked out above, so this has to stay
    // behind both blocks. Edition 7 uses neither. Edition 8 goes by the sign-in alone, for doubles
    // too, and sets every position to 0.
    if (edition == 7) {
        Entry->FAcceptType = acNone;
        Entry->FAcceptPosition = 0;
    } else if (edition == 8) {
        Entry->FAcceptType = acOnSiteAlternate;
        Entry->FAcceptPosition = 0;
        if (Entry->FSignedIn != sicSignedIn)
            Entry->FAcceptType = acOnSiteWildCard;
    }
    Entry->Save();
}
