/*
 * Downloads a tournament set-up from the online service and builds it into the open tournament.
 * btnNextClick() drives the pages: a typed key or a choice from the downloaded list leads to
 * ImportTournament(), which for some organisations also brings the master list and the entries.
 * When events must be mapped, building waits for the linking page, and FinishEventLinking()
 * applies the pairs before it builds. TournamentSync keeps the reply across these steps because
 * the linking page points into it, and FSetupDownloaded tells whether that reply may be used.
 * FormProgress is set only while an import runs.
 */
#include "online/ui/TournamentWizard.h"

#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/FProgress.h"
#include "foundation/Helpers.h"
#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/finance/TournamentInformation.h"
#include "online/MasterList.h"
#include "online/OnlineEntries.h"
#include "online/OnlineEntryTaking.h"
#include "online/SyncDump.h"
#include "online/SyncServices.h"
#include "online/TournamentSetup.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Opener.h"
#include "platform/system/Services.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/ProgressBar.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kHelpContext = 4100;
constexpr int kKNLTB = KOrganizationKNLTB;
constexpr int kLTA = 17;
constexpr int kRegionalEdition = 5;
// The federations whose import also brings the master list and the online entries.
constexpr int kMasterListOrganizations[] = {41, 83, 102, 126, 141};
constexpr int kTournamentImage = 48;
constexpr int kEventImage = 60;
// The tournament log's category "Download Tournament" and its action.
constexpr int kLogDownloadTournament = 3;
constexpr int kLogDownloadAction = 3;
// Acceptance types whose position the federation's renumbering clears: "Q WCM", "A WCM", "A WCQ".
constexpr int kWildCardAcceptTypes[] = {5, 6, 7};
const char* const kWebsite = "https://www.brackora.com";

const char* const kHint104 = "Vul hier de gebruikersnaam en het wachtwoord in waarmee u inlogt op "
                             "mijn.knltb.nl.";
const char* const kInfo104 =
    "LET OP: indien u gecombineerd toernooi heeft van OPEN met een NRT of JRT, download dan altijd eerst het OPEN "
    "toernooi.\r\nHet NRT/JRT toernooi kan pas worden gedownload als de acceptatie gedaan is.\r\n\r\nKlik hier voor "
    "meer uitleg over het downloaden van toernooi definities.";

// Taking the array by reference lets the compiler supply its length, so a number added to one of
// the lists above needs no other change.
template <std::size_t N> bool IsOneOf(int value, const int (&set)[N])
{
    for (int v : set)
        if (v == value)
            return true;
    return false;
}

bool MasterListOrganization()
{
    return ::Tournament && IsOneOf(::Tournament->FOrganization, kMasterListOrganizations);
}

// The open tournament's organisation, or 0 without one, so that callers need no null test of their
// own.
int Organization()
{
    return ::Tournament ? ::Tournament->FOrganization : 0;
}

// Boys count as men and girls as women.
int AdultGender(int gender)
{
    if (gender == gdBoys)
        return gdMen;
    if (gender == gdGirls)
        return gdWomen;
    return gender;
}

// 0 and 99 both mean that there is no upper age, so the comparisons below treat them as equal.
bool NoMaxAge(int age)
{
    return age == 0 || age == 99;
}

// The tree and model items carry plain void pointers. The const is dropped on the way in, so the
// reader has to restore the right type itself.
void* AsData(const void* p)
{
    return const_cast<void*>(p);
}
// The cast is unchecked: T must be the type that was stored in that column and role. An empty
// variant gives null.
template <class T> T* FromData(const QVariant& v)
{
    return static_cast<T*>(v.value<void*>());
}

// The event list of the linking page: accepts drags only from the list of the file's events.
class TDefinitionList : public QTreeWidget {
  public:
    TDefinitionList(QWidget* parent, TfrmTournamentWizard* wizard) : QTreeWidget(parent), FWizard(wizard)
    {
        setAcceptDrops(true);
        viewport()->setAcceptDrops(true);
        setDropIndicatorShown(false);
    }

  protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // The source is compared by widget, so drags from other programs, which have no source
        // widget here, are turned away.
        if (event->source() == FWizard->lvEvent)
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dragMoveEvent(QDragMoveEvent* event) override
    {
        if (event->source() == FWizard->lvEvent)
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override
    {
        if (event->source() != FWizard->lvEvent) {
            event->ignore();
            return;
        }
        // The base class is not called, so no row is copied into this list; the wizard only
        // records a link. Empty space below the rows gives a null item, which DropOnDefinition()
        // ignores.
        event->acceptProposedAction();
        FWizard->DropOnDefinition(itemAt(event->position().toPoint()));
    }

  private:
    TfrmTournamentWizard* FWizard;
};
} // namespace

// The virtual list of the organiser's tournaments: it reads the filtered list when it paints.
class TTournamentListModel : public QAbstractTableModel {
  public:
    // Both arguments are kept as references, so the model sees later changes to the wizard's list
    // and image pointer. They must outlive the model, and each change of the list needs a
    // Refresh().
    TTournamentListModel(QObject* parent, const QList<TTournamentApplication*>& list, const TImageList* const& images)
        : QAbstractTableModel(parent), FList(list), FImages(images)
    {
    }
    // A flat table: valid parents have no rows, or the tree view would show children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(FList.size()); }
    int columnCount(const QModelIndex&) const override { return 5; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= FList.size())
            return {};
        const TTournamentApplication* a = FList[index.row()];
        if (role == Qt::DecorationRole && index.column() == 0 && FImages)
            return FImages->Picture(kTournamentImage);
        if (role == Qt::UserRole)
            return QVariant::fromValue(AsData(a));
        if (role == Qt::TextAlignmentRole && index.column() == 4)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0:
            return a->TournamentName;
        case 1:
            return a->TournamentKey;
        case 2:
            return DateToStr(a->StartDate);
        case 3:
            return DateToStr(a->EndDate);
        default:
            return QString::number(a->NumEvents);
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char* const captions[] = {"Name", "Code", "Start", "End", "Events"};
        if (orientation != Qt::Horizontal || section < 0 || section > 4)
            return {};
        if (role == Qt::DisplayRole)
            return QString::fromLatin1(captions[section]);
        if (role == Qt::TextAlignmentRole && section == 4)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    void Refresh()
    {
        // A reset makes the view drop its indexes, current row and selection along with the old
        // rows, which is needed since the objects behind them may be gone.
        beginResetModel();
        endResetModel();
    }

  private:
    const QList<TTournamentApplication*>& FList;
    const TImageList* const& FImages;
};

// Builds the pages before anything touches their controls, starts on the logon page and creates
// the request object that later downloads reuse. Event mapping is decided here by organisation and
// later chooses between building at once and building after the linking page.
TfrmTournamentWizard::TfrmTournamentWizard(QWidget* parent)
    : TWizardForm(parent, QStringLiteral("Tournament Wizard"), kHelpContext, QStringLiteral("wizard\\importwizard.bmp"))
{
    setObjectName(QStringLiteral("frmTournamentWizard"));
    BuildLogonPage();
    BuildTournamentPage();
    BuildEventsPage();
    setFixedSize(560, 420);

    const int organization = Organization();
    if (organization == kLTA) {
        QImage picture;
        LoadGraphicFromArchive(picture, QStringLiteral("wizard\\lta_wizard_.bmp"));
        if (!picture.isNull())
            imgHeader->setPixmap(QPixmap::fromImage(picture));
    }
    ShowPage(0);
    edtFee1->setText(AmountToText(Currency()));
    edtFee2->setText(AmountToText(Currency()));
    // When the wizard offers a list, the key comes from the chosen row and the field is not
    // needed.
    if (WizardListsTournaments) {
        edtTournamentKey->hide();
        lblTournamentKey->hide();
    }
    const bool knltb = organization == kKNLTB;
    lblUsernameHint->setVisible(knltb);
    lblInfo->setVisible(knltb);
    imgInfo->setVisible(knltb);
    if (knltb) {
        lblUsernameHint->setText(QLatin1String(kHint104));
        lblInfo->setText(QString::fromLatin1(kInfo104).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    }
    dtStartDate->setDate(DateTimeToQDate(IncMonth(Date(), -1)));
    TournamentSync = std::make_unique<TXZJSync>(QString::fromLatin1(TournamentSetupAction));
    MappingCompleted = false;
    UseEventMapping = organization == kKNLTB;

    connect(btnNext, &QPushButton::clicked, this, [this] { btnNextClick(); });
    connect(btnBack, &QPushButton::clicked, this, [this] { btnBackClick(); });
}

TfrmTournamentWizard::~TfrmTournamentWizard() = default;

void TfrmTournamentWizard::BuildLogonPage()
{
    QWidget* page = AddPage(QStringLiteral("tsLogon"));
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    auto* grid = new QGridLayout;
    const auto edit = [page](const char* name) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    lblUserName = new QLabel(QStringLiteral("Username:"), page);
    lblPassword = new QLabel(QStringLiteral("Password:"), page);
    lblTournamentKey = new QLabel(QStringLiteral("Tournament Key:"), page);
    lblTournamentKey->setObjectName(QStringLiteral("lblTournamentKey"));
    edtUserName = edit("edtUserName");
    edtPassword = edit("edtPassword");
    edtPassword->setEchoMode(QLineEdit::Password);
    edtTournamentKey = edit("edtTournamentKey");
    grid->addWidget(lblUserName, 0, 0);
    grid->addWidget(edtUserName, 0, 1);
    grid->addWidget(lblPassword, 1, 0);
    grid->addWidget(edtPassword, 1, 1);
    grid->addWidget(lblTournamentKey, 2, 0);
    grid->addWidget(edtTournamentKey, 2, 1);
    layout->addLayout(grid);
    lblUsernameHint = new QLabel(page);
    lblUsernameHint->setObjectName(QStringLiteral("lblUsernameHint"));
    lblUsernameHint->setWordWrap(true);
    lblUsernameHint->hide();
    layout->addWidget(lblUsernameHint);

    auto* info = new QHBoxLayout;
    imgInfo = new QLabel(page);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    imgInfo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    imgInfo->setCursor(Qt::PointingHandCursor);
    // Labels have no click signal, so their mouse events go through eventFilter(), as does the
    // Return key of the password field.
    imgInfo->installEventFilter(this);
    lblInfo = new QLabel(page);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setCursor(Qt::PointingHandCursor);
    lblInfo->installEventFilter(this);
    info->addWidget(imgInfo, 0, Qt::AlignTop);
    info->addWidget(lblInfo, 1);
    layout->addLayout(info);
    imgInfo->hide();
    lblInfo->hide();

    auto* support = new QHBoxLayout;
    chkSaveFiles = new QCheckBox(QStringLiteral("SaveFiles"), page);
    chkSaveFiles->setObjectName(QStringLiteral("chkSaveFiles"));
    chkMasterList = new QCheckBox(QStringLiteral("Master list"), page);
    chkMasterList->setObjectName(QStringLiteral("chkMasterList"));
    // Ticked although hidden: ImportTournament() reads this box, so an ordinary run includes the
    // master list where the organisation has one.
    chkMasterList->setChecked(true);
    Button1 = new QPushButton(QStringLiteral("List"), page);
    Button1->setObjectName(QStringLiteral("Button1"));
    lblFromDate = new QLabel(QStringLiteral("From date:"), page);
    lblFromDate->setObjectName(QStringLiteral("lblFromDate"));
    dtStartDate = new QDateEdit(page);
    dtStartDate->setObjectName(QStringLiteral("dtStartDate"));
    dtStartDate->setCalendarPopup(true);
    btnMasterlist = new QPushButton(QStringLiteral("MasterList"), page);
    btnMasterlist->setObjectName(QStringLiteral("btnMasterlist"));
    // These controls start hidden and are brought up by the key combinations in keyPressEvent().
    for (QWidget* w : std::initializer_list<QWidget*>{chkSaveFiles, chkMasterList, Button1, lblFromDate, dtStartDate,
                                                      btnMasterlist}) {
        support->addWidget(w);
        w->hide();
    }
    support->addStretch();
    layout->addLayout(support);
    layout->addStretch();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btnMasterlist, &QPushButton::clicked, this, [this] { btnMasterlistClick(); });
    edtPassword->installEventFilter(this);
}

void TfrmTournamentWizard::BuildTournamentPage()
{
    QWidget* page = AddPage(QStringLiteral("tsTournament"));
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->setContentsMargins(8, 8, 8, 8);
    edtSearch = new QLineEdit(page);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setPlaceholderText(QStringLiteral("Search"));
    layout->addWidget(edtSearch);
    lvTournament = new QTreeView(page);
    lvTournament->setObjectName(QStringLiteral("lvTournament"));
    lvTournament->setRootIsDecorated(false);
    lvTournament->setSelectionMode(QAbstractItemView::SingleSelection);
    lvTournament->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvTournament->setUniformRowHeights(true);
    // The model gets the member list itself, not a copy; FilterTournaments() refills that list and
    // refreshes the model.
    FListModel = new TTournamentListModel(this, TournamentApplicationListFiltered, FImages);
    lvTournament->setModel(FListModel);
    const int widths[] = {200, 80, 70, 70};
    for (int i = 0; i < 4; ++i)
        lvTournament->setColumnWidth(i, widths[i]);
    layout->addWidget(lvTournament, 1);
    connect(edtSearch, &QLineEdit::textChanged, this, [this] { FilterTournaments(); });
    connect(lvTournament, &QTreeView::doubleClicked, this, [this] { btnNextClick(); });
}

void TfrmTournamentWizard::BuildEventsPage()
{
    QWidget* page = AddPage(QStringLiteral("tsEvents"));
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->setContentsMargins(8, 8, 8, 8);
    auto* lists = new QHBoxLayout;
    lvOnderdeel = new TDefinitionList(page, this);
    lvOnderdeel->setObjectName(QStringLiteral("lvOnderdeel"));
    lvOnderdeel->setHeaderLabels({QStringLiteral("Definitie"), QStringLiteral("Event")});
    lvOnderdeel->setRootIsDecorated(false);
    lvEvent = new QTreeWidget(page);
    lvEvent->setObjectName(QStringLiteral("lvEvent"));
    lvEvent->setHeaderLabels({QStringLiteral("Event")});
    lvEvent->setRootIsDecorated(false);
    lvEvent->setDragEnabled(true);
    // Rows leave this list as drags onto the definition list; nothing can be dropped here.
    lvEvent->setDragDropMode(QAbstractItemView::DragOnly);
    auto* buttons = new QVBoxLayout;
    btnLink = new QPushButton(QStringLiteral("Link"), page);
    btnLink->setObjectName(QStringLiteral("btnLink"));
    btnClear = new QPushButton(QStringLiteral("Clear"), page);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    buttons->addStretch();
    buttons->addWidget(btnLink);
    buttons->addWidget(btnClear);
    buttons->addStretch();
    lists->addWidget(lvOnderdeel, 3);
    lists->addLayout(buttons);
    lists->addWidget(lvEvent, 2);
    layout->addLayout(lists, 1);
    auto* fees = new QHBoxLayout;
    edtFee1 = new QLineEdit(page);
    edtFee1->setObjectName(QStringLiteral("edtFee1"));
    edtFee2 = new QLineEdit(page);
    edtFee2->setObjectName(QStringLiteral("edtFee2"));
    fees->addWidget(new QLabel(QStringLiteral("Prijs Enkel:"), page));
    fees->addWidget(edtFee1);
    fees->addWidget(new QLabel(QStringLiteral("Prijs Dubbel:"), page));
    fees->addWidget(edtFee2);
    layout->addLayout(fees);
    connect(btnLink, &QPushButton::clicked, this, [this] { btnLinkClick(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { btnClearClick(); });
}

// ==== Pages and buttons ====

void TfrmTournamentWizard::ShowPage(int PageNr)
{
    switch (PageNr) {
    case 0:
        SetPage(0, QStringLiteral("Logon"), QStringLiteral("Enter your username and password"));
        break;
    case 1:
        SetPage(1, QStringLiteral("Tournament"), QStringLiteral("Please select your tournament."));
        btnNext->setText(QStringLiteral("Finish"));
        edtSearch->setFocus();
        break;
    case 2:
        SetPage(2, QStringLiteral("Events"), QStringLiteral("Please make sure your events are linked correctly."));
        btnNext->setText(QStringLiteral("Finish"));
        // The order matters: the automatic links are set on the events first, the definition list
        // then shows them, and the event list leaves out what the definition list already holds.
        AutoLinkEvents();
        FillDefinitionEventList();
        FillEventList();
        break;
    default:
        return;
    }
    UpdateButtons();
}

void TfrmTournamentWizard::UpdateButtons()
{
    btnBack->setEnabled(true);
    btnCancel->setEnabled(true);
    if (ActivePage() == 0)
        btnBack->setEnabled(false);
    // The linking page can be left only by finishing, so both ways out are disabled, in line with
    // CanClose().
    if (ActivePage() == 2) {
        btnBack->setEnabled(false);
        btnCancel->setEnabled(false);
    }
}

void TfrmTournamentWizard::btnBackClick()
{
    if (ActivePage() == 1)
        ShowPage(0);
}

bool TfrmTournamentWizard::CanClose() const
{
    // MappingCompleted is set at the end of FinishEventLinking(); until then the linking page
    // refuses to close.
    return !(ActivePage() == 2 && !MappingCompleted);
}

void TfrmTournamentWizard::closeEvent(QCloseEvent* event)
{
    if (!CanClose()) {
        event->ignore();
        return;
    }
    TWizardForm::closeEvent(event);
}

void TfrmTournamentWizard::reject()
{
    // Escape and the window's close button end here too: the linking page is left only by "Finish".
    if (!CanClose())
        return;
    TWizardForm::reject();
}

void TfrmTournamentWizard::showEvent(QShowEvent* event)
{
    TWizardForm::showEvent(event);
    if (ActivePage() == 0) {
        edtUserName->setFocus();
        // The key field wins the focus when it is shown. isVisible() also needs the window itself
        // to be visible, so this test would fail in the constructor.
        if (edtTournamentKey->isVisible())
            edtTournamentKey->setFocus();
    }
}

void TfrmTournamentWizard::keyPressEvent(QKeyEvent* event)
{
    // Other modifiers, such as the keypad flag, are masked out. The comparisons then want exactly
    // the named keys, so Ctrl+Alt+Shift+D does not count as Ctrl+Shift+D.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    if (event->key() == Qt::Key_F5 && mods == (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
        chkSaveFiles->show();
        chkSaveFiles->setChecked(true);
        chkMasterList->show();
        // This combination starts without the master list, the reverse of an ordinary run; the
        // box, now visible, can be ticked again by hand.
        chkMasterList->setChecked(false);
        Button1->show();
        lblFromDate->show();
        dtStartDate->show();
        return;
    }
    if (event->key() == Qt::Key_D && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        lblFromDate->show();
        dtStartDate->show();
        return;
    }
    if (event->key() == Qt::Key_M && mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        btnMasterlist->show();
        return;
    }
    TWizardForm::keyPressEvent(event);
}

bool TfrmTournamentWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtPassword && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btnNext->click();
            // Returning true swallows the key, so the dialog does not act on Return a second time.
            return true;
        }
    }
    if ((watched == lblInfo || watched == imgInfo) && event->type() == QEvent::MouseButtonRelease) {
        InfoClick();
        return true;
    }
    return TWizardForm::eventFilter(watched, event);
}

QString TfrmTournamentWizard::InfoAddress()
{
    return QLatin1String(kWebsite) + QStringLiteral("/link/redirect.aspx?id=tzj001");
}

void TfrmTournamentWizard::InfoClick()
{
    Opener().OpenUrl(QUrl(InfoAddress()));
}

// Cuts blanks and control characters, all codes up to 32, from both ends, as a pasted key may
// carry a tab or line break. Blanks inside stay: " AB 12" followed by a tab becomes "AB 12".
QString TfrmTournamentWizard::CleanKey(const QString& key)
{
    qsizetype start = 0;
    qsizetype end = key.size();
    while (start < end && key[start].unicode() <= 32)
        ++start;
    while (end > start && key[end - 1].unicode() <= 32)
        --end;
    return key.mid(start, end - start);
}

// Handles the Next or Finish button of the current page. ImportTournament() builds at once when no
// mapping is needed; otherwise it only downloads, and the linking page follows.
void TfrmTournamentWizard::btnNextClick()
{
    switch (ActivePage()) {
    case 0: {
        if (WizardListsTournaments) {
            // On failure the message has been shown and the logon page stays, so that the user can
            // correct the login.
            if (DownloadTournamentList())
                ShowPage(1);
            return;
        }
        if (edtUserName->text().isEmpty()) {
            ShowError(QStringLiteral("Please enter a username."));
            edtUserName->setFocus();
            return;
        }
        const QString key = CleanKey(edtTournamentKey->text());
        if (key.isEmpty()) {
            ShowError(QStringLiteral("Please enter a tournament key."));
            edtTournamentKey->setFocus();
            return;
        }
        // The linking page follows only a set-up that came down.
        if (ImportTournament(key, !UseEventMapping) && UseEventMapping)
            ShowEventLinking();
        return;
    }
    case 1: {
        const QModelIndex current = lvTournament->currentIndex();
        // A selected row goes before the current one, since the view may have a current row that
        // is not selected. The bounds test below keeps the row within the filtered list.
        const QModelIndexList selected =
            lvTournament->selectionModel() ? lvTournament->selectionModel()->selectedRows() : QModelIndexList();
        const QModelIndex row = !selected.isEmpty() ? selected.first() : current;
        if (!row.isValid() || row.row() >= TournamentApplicationListFiltered.size()) {
            ShowError(QStringLiteral("Please select your tournament."));
            return;
        }
        const QString key = TournamentApplicationListFiltered[row.row()]->TournamentKey;
        // After a failed download the wizard stays here: the linking page of an empty or error reply would
        // unlink every event of the file.
        if (ImportTournament(key, !UseEventMapping) && UseEventMapping)
            ShowEventLinking();
        return;
    }
    case 2: {
        // Both fees are checked before anything is applied, because FinishEventLinking() passes
        // over a fee it cannot read.
        for (QLineEdit* fee : {edtFee1, edtFee2}) {
            Currency amount;
            if (!TryStrToCurr(fee->text().trimmed(), amount, FormatSettings())) {
                ShowError(QStringLiteral("Invalid amount entered"));
                fee->setFocus();
                return;
            }
        }
        FinishEventLinking();
        return;
    }
    default:
        return;
    }
}

void TfrmTournamentWizard::Button1Click()
{
    ShowPage(1);
    DownloadTournamentList();
}

void TfrmTournamentWizard::btnMasterlistClick()
{
    DownloadMasterList();
}

// ==== Failures ====

void TfrmTournamentWizard::Fail(const QString& text)
{
    // A set OnError takes the place of the message box; only one of the two gets the text.
    if (OnError)
        OnError(text);
    else
        ShowError(text);
}

void TfrmTournamentWizard::ShowSyncFailure(const TXZJSync& sync)
{
    if (OnError)
        OnError(SyncErrorText(sync));
    else
        ShowSyncError(sync);
}

bool TfrmTournamentWizard::SaveReplies() const
{
    return chkSaveFiles->isChecked();
}

// ==== The organiser's list ====

bool TfrmTournamentWizard::DownloadTournamentList()
{
    // A request of its own, so the reply kept in TournamentSync is not disturbed by loading the
    // list.
    TXZJSync sync(QString::fromLatin1(TournamentSetupAction));
    sync.ApplySyncLogging();
    AddSyncHeader(sync, false);
    sync.AddLogin(edtUserName->text(), edtPassword->text());
    sync.AddActionData(QStringLiteral("StartDate"), QDateToDateTime(dtStartDate->date()));
    sync.AddActionData(QStringLiteral("EndDate"), IncMonth(Now(), 24));

    // The filtered list holds bare pointers to objects of the owning list, so it is emptied first.
    TournamentApplicationListFiltered.clear();
    TournamentApplicationList.clear();
    {
        // Without the blocker, clearing the field would run FilterTournaments() through
        // textChanged.
        const QSignalBlocker quiet(edtSearch);
        edtSearch->clear();
    }
    FListModel->Refresh();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int result = sync.Synchronize();
    QApplication::restoreOverrideCursor();
    if (result != 0) {
        ShowSyncFailure(sync);
        return false;
    }
    if (SaveReplies())
        SaveSyncDump(sync, QStringLiteral("tournamentlist"));
    if (TXMLNode* group = sync.ResultNode())
        for (TXMLNode* node : group->Nodes()) {
            if (node->Name().compare(QLatin1String("GROUP"), Qt::CaseInsensitive) != 0)
                continue;
            // Moving the pointer into the owning list leaves the object at its address, which is
            // what lets the filtered list point to it.
            auto application = std::make_unique<TTournamentApplication>();
            application->StartDate = sync.GetItemAsDateTime(node, QStringLiteral("StartDate"));
            application->EndDate = sync.GetItemAsDateTime(node, QStringLiteral("EndDate"));
            application->TournamentKey = sync.GetItemAsString(node, QStringLiteral("Number"));
            application->TournamentName = sync.GetItemAsString(node, QStringLiteral("Name"));
            application->NumEvents = sync.GetItemAsInteger(node, QStringLiteral("NumEvents"));
            application->GroupName = sync.GetItemAsString(node, QStringLiteral("GroupName"));
            application->GroupNumber = sync.GetItemAsString(node, QStringLiteral("GroupNumber"));
            TournamentApplicationList.push_back(std::move(application));
        }
    FilterTournaments();
    return true;
}

// Rebuilds the visible list from the owning one; the order is kept and nothing is deleted. Names
// lose case and accents first, so "zurich" finds "Zürich"; an empty search passes all rows.
void TfrmTournamentWizard::FilterTournaments()
{
    TournamentApplicationListFiltered.clear();
    const QString search = edtSearch->text().toLower().trimmed();
    for (const auto& a : TournamentApplicationList) {
        const bool passes = search.isEmpty() || a->TournamentKey.toLower().contains(search) ||
                            RemoveAccents(a->TournamentName.toLower()).contains(search) ||
                            RemoveAccents(a->GroupName.toLower()).contains(search) ||
                            a->GroupNumber.toLower().contains(search);
        if (passes)
            TournamentApplicationListFiltered.append(a.get());
    }
    FListModel->Refresh();
}

// ==== The import ====

bool TfrmTournamentWizard::ImportTournament(const QString& TournamentKey, bool AutoProcess)
{
    // Runs the whole download under one progress window and returns true once the set-up itself
    // has come down. Trouble with the master list or the entries marks the task but does not turn
    // the result into false. With AutoProcess the tournament is built and the wizard closes.
    if (!::Tournament)
        return false;
    int definitions = 0;
    bool sameKey = false;
    for (const TTournamentInformation* info : *::Tournament->TournamentInformations)
        if (info->FTournamentInformationType == DownloadedTournamentInformation) {
            ++definitions;
            if (info->FTournamentID == TournamentKey)
                sameKey = true;
        }
    // Importing a key that the file already holds needs no question. A file holding A asks for B;
    // a file holding A and B asks for neither.
    if (definitions > 0 && !sameKey &&
        MessageDlg(QStringLiteral("This tournament already has a tournament-definition imported. Are you sure you "
                                  "want to import another tournament-definition with ID [%1]?")
                       .arg(TournamentKey),
                   TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
        return false;

    const bool masterList = MasterListOrganization();
    TFormProgress progress(this);
    progress.setWindowTitle(QStringLiteral("Importing") + QLatin1Char(' ') + TournamentKey);
    progress.AddTask(QStringLiteral("Import Tournament Information"));
    // The tasks must be added in the order in which the steps below complete them.
    if (masterList) {
        progress.AddTask(QStringLiteral("Import Master List"));
        progress.AddTask(QStringLiteral("Import Entries"));
    }
    FormProgress = &progress;
    // Clears FormProgress on each way out. It is declared after the window and so destroyed before
    // it, which leaves no moment with a pointer to a dead window.
    struct TRelease {
        TFormProgress*& P;
        ~TRelease() { P = nullptr; }
    } release{FormProgress};
    progress.show();
    progress.BeginFirstTask();

    if (UseRankingCategories)
        InitMasterListRankingCategories();
    if (!DownloadTournament(TournamentKey, AutoProcess)) {
        // Task results in this code: 0 for done, 2 for failed; a state of 1 is a task still
        // running.
        progress.CompleteTask(2);
        return false;
    }
    progress.CompleteTask(0);
    if (masterList) {
        if (OnClearMasterList)
            OnClearMasterList();
        // An unticked box skips the master list but still lets the entries come; a list that was
        // asked for and not stored holds them back.
        bool listed = true;
        if (chkMasterList->isChecked())
            listed = DownloadMasterList();
        progress.CompleteTask(listed ? 0 : 2);
        if (listed) {
            DownloadEntries();
            // DownloadEntries marks its task itself: failed when the entries did not come down.
            if (progress.CurrentTask >= 0 && progress.TaskState(progress.CurrentTask) == 1)
                progress.CompleteTask(0);
        }
    }
    TheTournamentLog().AddComputerInfo();
    TheTournamentLog().Add(QStringLiteral("Tournament key: ") + TournamentKey);
    SaveTournamentLog(kLogDownloadTournament, kLogDownloadAction, 0);
    if (AutoProcess) {
        // The result is set by itself because accept() is called only on a visible wizard; a
        // caller that never showed it can still read the outcome.
        setResult(QDialog::Accepted);
        if (isVisible())
            accept();
    }
    return true;
}

bool TfrmTournamentWizard::DownloadTournament(const QString& TournamentKey, bool AutoProcess)
{
    if (!::Tournament)
        return false;
    // Lowered first, so that a failed download does not leave the linking page working on the
    // previous reply.
    FSetupDownloaded = false;
    TDateTime start = 0;
    TDateTime end = 0;
    bool first = true;
    // Collects the span of the definitions already in the file: records of 1 to 5 June and 3 to 9
    // June give 1 to 9 June. The first flag keeps the starting zeros from counting as the earliest
    // date.
    for (const TTournamentInformation* info : *::Tournament->TournamentInformations) {
        if (info->FTournamentInformationType != DownloadedTournamentInformation)
            continue;
        if (first || info->FStartDate < start)
            start = info->FStartDate;
        if (first || info->FEndDate > end)
            end = info->FEndDate;
        first = false;
    }
    TXZJSync& sync = *TournamentSync;
    sync.Init(QString::fromLatin1(TournamentSetupAction));
    sync.ApplySyncLogging();
    AddSyncHeader(sync, false);
    sync.AddActionData(QStringLiteral("Code"), TournamentKey);
    sync.AddLogin(edtUserName->text(), edtPassword->text());
    sync.AddActionData(QStringLiteral("XZJCode"), ReadSettingString(QStringLiteral("UniCode"), QString()));
    // Without an earlier definition both dates are 0 and no span is sent.
    if (start != 0 && end != 0) {
        sync.AddActionData(QStringLiteral("StartDate"), start);
        sync.AddActionData(QStringLiteral("EndDate"), end);
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int result = sync.Synchronize();
    QApplication::restoreOverrideCursor();
    if (result != 0) {
        ShowSyncFailure(sync);
        return false;
    }
    if (SaveReplies())
        SaveSyncDump(sync, QStringLiteral("tournament_") + TournamentKey);
    // From here the reply may be used. The information is stored even when building waits, since
    // the linking steps look up its record by the definition's number.
    FSetupDownloaded = true;
    TTournamentSetup setup(sync);
    setup.StoreTournamentInformation();
    if (AutoProcess)
        setup.BuildTournament();
    return true;
}

// ==== The master list and the online entries ====

void TfrmTournamentWizard::InitMasterListRankingCategories()
{
    if (!DM || !DM->ADOConnection2.Connected())
        return;
    TMasterListDownload download(DM->ADOConnection2);
    download.InitMasterListRankingCategories();
}

bool TfrmTournamentWizard::DownloadMasterList()
{
    if (!DM || !DM->ADOConnection2.Connected()) {
        Fail(QStringLiteral("The player database is not open."));
        return false;
    }
    TMasterListDownload download(DM->ADOConnection2);
    // The callbacks let the download report through this wizard and stop when the user cancels.
    // IsCancelled also copes with a missing progress window, as when the list is fetched by its
    // own button.
    download.OnProgress = [this](int position, int maximum) { SetProgress(position, maximum); };
    download.IsCancelled = [this] { return FormProgress && FormProgress->Cancelled(); };
    if (SaveReplies())
        download.ReplyCopyFile = SyncDumpFileName(QStringLiteral("MasterList"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TMasterListResult result = download.DownloadMasterList();
    QApplication::restoreOverrideCursor();
    if (result == TMasterListResult::Failed) {
        Fail(download.ErrorText());
        return false;
    }
    // Only a stored list counts as success. An outcome other than Failed or Stored returns false
    // without a message.
    return result == TMasterListResult::Stored;
}

void TfrmTournamentWizard::DownloadEntries()
{
    TXZJSync sync(QString::fromLatin1(OnlineEntriesAction));
    // Restores the cursor on each return below, including the one on cancel and the one after a
    // failure.
    struct TWait {
        TWait() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~TWait() { QApplication::restoreOverrideCursor(); }
    } wait;
    if (RequestOnlineEntries(sync, ReadSettingString(QStringLiteral("SiteCode"), QString())) != 0) {
        // A failed download is no success: the task says so, and why.
        if (FormProgress) {
            FormProgress->AddError(SyncErrorText(sync));
            FormProgress->CompleteTask(2);
        }
        ShowSyncFailure(sync);
        return;
    }
    if (SaveReplies())
        SaveSyncDump(sync, QStringLiteral("entries"));
    const QList<TXMLNode*> records = OnlineEntryRecords(sync);
    TOnlineEntryTaker taker(sync);
    for (int i = 0; i < records.size(); ++i) {
        if (FormProgress) {
            // Clicks on Cancel arrive only when events are processed, so this has to come before
            // the test.
            QApplication::processEvents();
            if (FormProgress->Cancelled())
                return;
        }
        SetProgress(i, int(records.size()) - 1);
        TXMLNode* record = records[i];
        record->Attributes().AddAttribute(QStringLiteral("IsNew"), QStringLiteral("true"));
        taker.EntryToTournament(record);
    }
    taker.FinishTakeIn();
    SetProgress(100, 100);
    // The pickup time moves on only after the loop has run through; a failed or cancelled run does
    // not reach this stamp.
    StampLastEntryPickup(Now());
    if (Edition() == kRegionalEdition)
        RenumberQVFOrder();
}

// Numbers the entries of each event anew in one run, main draw first and qualifying after it. With
// three main draw entries and two in qualifying they get 1 to 3 and 4 to 5. An entry standing in
// both ends up with its later number.
void TfrmTournamentWizard::RenumberQVFOrder()
{
    for (TEvent* event : *::Tournament->Events) {
        int counter = 0;
        // Looping over the types outside and the stages inside keeps this order whatever order the
        // stages have in the file.
        for (const int stageType : {int(stMainDraw), int(stQualifying)})
            for (TStage* stage : *event->FStages) {
                if (stage->FStageType != stageType || !stage->FStageEntryList || stage->FStageEntryList->Count() == 0)
                    continue;
                stage->FStageEntryList->SortAcceptType();
                for (TStageEntry* stageEntry : *stage->FStageEntryList) {
                    TEntry* entry = stageEntry->FEntry;
                    // Places without an entry are passed over and use no number.
                    if (!entry)
                        continue;
                    entry->FQVFOrder = ++counter;
                    if (IsOneOf(entry->FAcceptType, kWildCardAcceptTypes))
                        entry->FAcceptPosition = 0;
                    entry->Save();
                }
            }
    }
}

void TfrmTournamentWizard::SetProgress(int Position, int Maximum)
{
    // Does nothing without a running import, so the callbacks need no test of their own.
    if (!FormProgress)
        return;
    TProgressBar* bar = FormProgress->ProgressBar;
    bar->SetMax(Maximum);
    // Both branches go one step past the target and come back. For 3 of 10 the bar moves to 4 and
    // then 3; for 10 of 10 the maximum is first raised to 11 to make room for that step.
    if (Position < Maximum) {
        bar->SetPosition(Position + 1);
        bar->SetPosition(Position);
    } else {
        bar->SetMax(Position + 1);
        bar->SetPosition(Position + 1);
        bar->SetMax(Position);
    }
    bar->repaint();
    // Keeps the window alive and lets a click on Cancel through; it also means that other handlers
    // may run inside this call.
    QApplication::processEvents();
}

// ==== Event linking ====

QString TfrmTournamentWizard::DefinitionNumber() const
{
    TXMLNode* result = TournamentSync->ResultNode();
    return result ? TournamentSync->GetItemAsString(result, QStringLiteral("Number")) : QString();
}

QList<TXMLNode*> TfrmTournamentWizard::DefinitionEvents() const
{
    // Without a good download there are no definition events, and the linking page stays empty
    // instead of showing a failed reply.
    if (!FSetupDownloaded)
        return {};
    TXMLNode* result = TournamentSync->ResultNode();
    return result ? ReplyLines(*TournamentSync, result, QStringLiteral("Events")) : QList<TXMLNode*>();
}

TXMLNode* TfrmTournamentWizard::FindDefinitionEvent(const QString& code) const
{
    for (TXMLNode* definition : DefinitionEvents())
        if (TournamentSync->GetItemAsString(definition, QStringLiteral("Code")) == code)
            return definition;
    return nullptr;
}

void TfrmTournamentWizard::ShowEventLinking()
{
    ShowPage(2);
}

// Gives each definition event without a linked event the code of the single file event that fits
// it. Two or more candidates are left for the user to decide. Only the event in memory changes;
// saving is left to ApplyEventLinks().
void TfrmTournamentWizard::AutoLinkEvents()
{
    if (!::Tournament)
        return;
    TTournament& t = *::Tournament;
    const TXZJSync& r = *TournamentSync;
    for (TXMLNode* definition : DefinitionEvents()) {
        const QString code = r.GetItemAsString(definition, QStringLiteral("Code"));
        if (t.Events->ItemByForeignID(code))
            continue;
        const int gender = AdultGender(r.GetItemAsInteger(definition, QStringLiteral("GenderID")));
        const int gameType = r.GetItemAsInteger(definition, QStringLiteral("GameTypeID"));
        const int minAge = r.GetItemAsInteger(definition, QStringLiteral("Min_Age"));
        const int maxAge = r.GetItemAsInteger(definition, QStringLiteral("Max_Age"));
        TPlayerLevel* level = t.PlayerLevels->ItemByID(r.GetItemAsInteger(definition, QStringLiteral("LevelID")));
        TEvent* only = nullptr;
        int candidates = 0;
        for (TEvent* event : *t.Events) {
            // Events that already have a code and those under a parent event are no candidates, so
            // an event that has just received a code is not offered to the next definition.
            if (!event->FForeignID.isEmpty() || event->FParentEvent)
                continue;
            if (AdultGender(event->FGender) != gender || event->FEventType != gameType || event->FMaxLevel != level)
                continue;
            // The minimum age counts only when the upper age is open or above 18. A definition of
            // 35 to 99 needs a minimum of 35, while one up to 14 takes an event with another
            // minimum.
            if (maxAge <= 0 ? event->FMinAge != minAge : (maxAge > 18 && event->FMinAge != minAge))
                continue;
            // Two open upper ages fit each other even if one is 0 and the other 99; otherwise they
            // must be equal, so 14 fits 14 and not 16.
            if (!((NoMaxAge(maxAge) && NoMaxAge(event->FMaxAge)) || maxAge == event->FMaxAge))
                continue;
            only = event;
            ++candidates;
        }
        if (candidates == 1)
            only->FForeignID = code;
    }
}

TXMLNode* TfrmTournamentWizard::DefinitionOf(QTreeWidgetItem* item) const
{
    return item ? FromData<TXMLNode>(item->data(0, Qt::UserRole)) : nullptr;
}

// Column 0 of a definition row carries the definition node and column 1 the linked event, which is
// null for an unlinked row.
TEvent* TfrmTournamentWizard::LinkedEventOf(QTreeWidgetItem* item) const
{
    return item ? FromData<TEvent>(item->data(1, Qt::UserRole)) : nullptr;
}

TEvent* TfrmTournamentWizard::EventOf(QTreeWidgetItem* item) const
{
    return item ? FromData<TEvent>(item->data(0, Qt::UserRole)) : nullptr;
}

void TfrmTournamentWizard::FillDefinitionEventList()
{
    lvOnderdeel->clear();
    if (!::Tournament)
        return;
    for (TXMLNode* definition : DefinitionEvents()) {
        auto* item = new QTreeWidgetItem(lvOnderdeel);
        item->setText(0, TournamentSync->GetItemAsString(definition, QStringLiteral("Name")));
        if (FImages)
            item->setIcon(0, FImages->Picture(kEventImage));
        item->setData(0, Qt::UserRole, QVariant::fromValue(AsData(definition)));
        const QString code = TournamentSync->GetItemAsString(definition, QStringLiteral("Code"));
        // Events that are not linked have an empty code themselves, so a definition without a code
        // must not be looked up.
        if (TEvent* event = code.isEmpty() ? nullptr : ::Tournament->Events->ItemByForeignID(code))
            LinkEvent(item, event);
    }
}

// Changes the row only; the event itself is written by ApplyEventLinks(). A null event removes the
// link.
void TfrmTournamentWizard::LinkEvent(QTreeWidgetItem* definitionItem, TEvent* event)
{
    definitionItem->setText(1, event ? event->FName : QString());
    definitionItem->setData(1, Qt::UserRole, event ? QVariant::fromValue(AsData(event)) : QVariant());
}

// The rows of the definition list are the record of the links here, not the events' codes, so a
// link made or cleared on this page counts at once.
bool TfrmTournamentWizard::IsEventLinked(const TEvent* event) const
{
    for (int i = 0; i < lvOnderdeel->topLevelItemCount(); ++i)
        if (LinkedEventOf(lvOnderdeel->topLevelItem(i)) == event)
            return true;
    return false;
}

void TfrmTournamentWizard::FillEventList()
{
    lvEvent->clear();
    if (!::Tournament)
        return;
    TTournamentInformation* record = ::Tournament->TournamentInformations->ItemByTypeTournamentID(
        DownloadedTournamentInformation, DefinitionNumber());
    for (TEvent* event : *::Tournament->Events) {
        if (IsEventLinked(event) || event->FParentEvent)
            continue;
        // An event that belongs to another downloaded definition is kept out. ApplyEventLinks()
        // clears what stands in this list, so showing it would cost it its link.
        if (event->FTournamentInformation && event->FTournamentInformation != record)
            continue;
        auto* item = new QTreeWidgetItem(lvEvent);
        item->setText(0, event->FName);
        if (FImages)
            item->setIcon(0, FImages->Picture(kEventImage));
        item->setData(0, Qt::UserRole, QVariant::fromValue(AsData(event)));
    }
}

bool TfrmTournamentWizard::CanLinkEvent(TEvent* event, TXMLNode* definition)
{
    const TXZJSync& r = *TournamentSync;
    const int gender = r.GetItemAsInteger(definition, QStringLiteral("GenderID"));
    const int gameType = r.GetItemAsInteger(definition, QStringLiteral("GameTypeID"));
    const int minAge = r.GetItemAsInteger(definition, QStringLiteral("Min_Age"));
    int maxAge = r.GetItemAsInteger(definition, QStringLiteral("Max_Age"));
    const int levelID = r.GetItemAsInteger(definition, QStringLiteral("LevelID"));
    // An open range such as 35 to 99 is turned into 35 to 0, so that the questions below treat it
    // as having no upper age.
    if (maxAge == 99 && minAge != 0)
        maxAge = 0;
    const auto refuse = [](const char* text) {
        MessageDlg(QString::fromUtf8(text), TMsgDlgType::mtError, mbOK);
        return false;
    };
    // Gender, game type and level must match and cannot be overruled; the age limits below only
    // ask for confirmation.
    if (AdultGender(event->FGender) != AdultGender(gender))
        return refuse("Het geslacht komt niet overeen. U kunt dit onderdeel niet koppelen");
    if (event->FEventType != gameType)
        return refuse("Het type(enkel/dubbel) komt niet overeen. U kunt dit onderdeel niet koppelen");
    if (event->FMaxLevel != ::Tournament->PlayerLevels->ItemByID(levelID))
        return refuse("De speelsterkte komt niet overeen. U kunt dit onderdeel niet koppelen");
    // With an upper age of 1 to 18 a differing minimum is accepted without a question, as in
    // AutoLinkEvents().
    if ((maxAge <= 0 || maxAge > 18) && event->FMinAge != minAge &&
        MessageDlg(QStringLiteral("De minimumleeftijd in de definitie(%1) komt niet overeen met de minimumleeftijd in "
                                  "het onderdeel(%2).\r\n\r\nWeet u zeker dat u dit onderdeel wilt koppelen?")
                       .arg(minAge)
                       .arg(event->FMinAge),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return false;
    if (!(NoMaxAge(maxAge) && NoMaxAge(event->FMaxAge)) && maxAge != event->FMaxAge)
        return MessageDlg(QStringLiteral("De maximumleeftijd in de definitie(%1) komt niet overeen met de "
                                         "maximumleeftijd in het onderdeel(%2).\r\n\r\nWeet u zeker dat u dit "
                                         "onderdeel wilt koppelen?")
                              .arg(maxAge)
                              .arg(event->FMaxAge),
                          TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    return true;
}

void TfrmTournamentWizard::btnLinkClick()
{
    QTreeWidgetItem* definition = lvOnderdeel->currentItem();
    if (!definition) {
        ShowError(QStringLiteral("U moet links een definitie-onderdeel kiezen."));
        return;
    }
    TEvent* event = EventOf(lvEvent->currentItem());
    if (!event) {
        ShowError(QStringLiteral("U moet rechts een bestaand toernooi-onderdeel kiezen."));
        return;
    }
    if (!CanLinkEvent(event, DefinitionOf(definition)))
        return;
    LinkEvent(definition, event);
    // Refilling takes the linked event out of the list and brings back one that it replaced.
    FillEventList();
}

void TfrmTournamentWizard::DropOnDefinition(QTreeWidgetItem* target)
{
    TEvent* event = EventOf(lvEvent->currentItem());
    // Unlike the button, a drop on nothing ends without a message. The dragged event is taken to
    // be the current row of the event list.
    if (!target || !event || !CanLinkEvent(event, DefinitionOf(target)))
        return;
    LinkEvent(target, event);
    FillEventList();
}

void TfrmTournamentWizard::btnClearClick()
{
    QTreeWidgetItem* definition = lvOnderdeel->currentItem();
    if (!definition) {
        ShowError(QStringLiteral("U moet links een definitie-onderdeel kiezen."));
        return;
    }
    LinkEvent(definition, nullptr);
    lvOnderdeel->viewport()->update();
    // Brings the freed event back into the right-hand list.
    FillEventList();
}

// Carries the rows of both lists over to the events and saves them. Clearing goes first and covers
// the events left unlinked; the second loop then writes code and record for the linked ones. An
// event that is in neither list is not touched.
void TfrmTournamentWizard::ApplyEventLinks()
{
    // Nothing came down: applying would unlink every event of the file.
    if (!FSetupDownloaded || !::Tournament)
        return;
    TTournamentInformation* record = ::Tournament->TournamentInformations->ItemByTypeTournamentID(
        DownloadedTournamentInformation, DefinitionNumber());
    for (int i = 0; i < lvEvent->topLevelItemCount(); ++i)
        if (TEvent* event = EventOf(lvEvent->topLevelItem(i))) {
            event->FForeignID.clear();
            event->FTournamentInformation = nullptr;
            event->FGrading = 0;
            event->FSubGrading = 0;
            event->FSubGrading2 = 0;
            event->Save();
        }
    for (int i = 0; i < lvOnderdeel->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvOnderdeel->topLevelItem(i);
        TEvent* event = LinkedEventOf(item);
        TXMLNode* definition = DefinitionOf(item);
        if (!event || !definition)
            continue;
        event->FForeignID = TournamentSync->GetItemAsString(definition, QStringLiteral("Code"));
        // When no record is found the event keeps the one it had, but still gets the new code.
        if (record)
            event->FTournamentInformation = record;
        event->Save();
    }
}

// Applies the links, builds the tournament from the kept reply and closes the wizard. The links
// are written before the build, which is told through UseEventMapping whether events are mapped.
void TfrmTournamentWizard::FinishEventLinking()
{
    if (!FSetupDownloaded)
        return;
    TFormProgress progress(this);
    progress.setWindowTitle(QStringLiteral("Importing"));
    progress.AddTask(QStringLiteral("Import Tournament Information"));
    FormProgress = &progress;
    struct TRelease {
        TFormProgress*& P;
        ~TRelease() { P = nullptr; }
    } release{FormProgress};
    ApplyEventLinks();
    progress.show();
    progress.BeginFirstTask();
    TTournamentSetup setup(*TournamentSync);
    setup.UseEventMapping = UseEventMapping;
    Currency fee;
    // Fees go out as text with four decimals and a point: 12.5 becomes "12.5000". A fee that
    // cannot be read leaves the set-up's own text.
    if (TryStrToCurr(edtFee1->text().trimmed(), fee, FormatSettings()))
        setup.SinglesFeeText = QString::number(fee.ToDouble(), 'f', 4);
    if (TryStrToCurr(edtFee2->text().trimmed(), fee, FormatSettings()))
        setup.DoublesFeeText = QString::number(fee.ToDouble(), 'f', 4);
    setup.OnProgress = [this](int position, int maximum) { SetProgress(position, maximum); };
    setup.BuildTournament();
    progress.CompleteTask(0);
    // Must be set before the dialog closes, since CanClose() refuses to leave the linking page
    // until then.
    MappingCompleted = true;
    setResult(QDialog::Accepted);
    if (isVisible())
        accept();
}
