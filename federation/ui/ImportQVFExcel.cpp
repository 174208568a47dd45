/*
 * Runs a wizard that brings tournament data into the open tournament and the player database, from
 * the federation's web service or from XML files, and can fetch officials and master list again.
 * btnNextClick passes each page to a method that checks its input and starts a run. BeginRun and
 * EndRun frame a run and own its progress window; in between, the steps must complete the window's
 * lines in the order they were added. A failed tournament import ends the run, while most later
 * failures are collected in FIncomplete and told at the end.
 */
#include "federation/ui/ImportQVFExcel.h"

#include "database/Datamod.h"
#include "federation/FederationService.h"
#include "federation/MasterListUpdate.h"
#include "federation/PlayerDBImport.h"
#include "federation/PlayerDBImportRankings.h"
#include "federation/QVFImportData.h"
#include "federation/QVFTournamentImport.h"
#include "federation/ui/ServiceCallScope.h"
#include "foundation/Configuration.h"
#include "foundation/FProgress.h"
#include "foundation/SimpleXML.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/OptionsStore.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/ProgressBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace qvf_editions;

// What the player-database steps tell the wizard: the progress bar, the Cancel of the progress window, and
// which of their tasks completed, so that the wizard's task lines show it.
class TWizardImportSink : public TPlayerDBImportSink {
  public:
    // Not owned: BeginRun sets it and EndRun clears it, so the methods here test it first.
    TFormProgress* Window = nullptr;
    // Task names as the import steps report them. They are cleared before a rankings step, so that
    // its lines are judged by its own tasks.
    QStringList Done, Failed;

    void Progress(int position, int count) override
    {
        if (Window)
            Window->UpdateProgress(position, count);
    }
    bool Cancelled() override
    {
        // The import runs on this thread: the Cancel button is only seen when its click is delivered.
        QCoreApplication::processEvents();
        // Without a progress window there is no Cancel to read, and the step runs on.
        return Window && Window->Cancelled();
    }
    void TaskDone(const QString& task) override { Done << task; }
    void TaskFailed(const QString& task, const QString& message) override
    {
        // A cancelled task counts as failed, so its line gets no OK, but it adds no error text.
        Failed << task;
        if (Window && !message.isEmpty() && message != kStepCancelled)
            Window->AddError(message);
    }
    void ShowError(const QString& message) override
    {
        // The progress window is hidden so that it cannot cover the message the user has to
        // answer.
        if (Window)
            Window->hide();
        MessageDlg(message, TMsgDlgType::mtError, mbOK);
        if (Window)
            Window->show();
    }
};

namespace qvf_import_wizard {

// These names go into FIncomplete and are read by the user in the closing message.
const QString KStepTournament = QStringLiteral("Tournament Information");
const QString KStepMasterList = QStringLiteral("Master List");
const QString KStepOfficials = QStringLiteral("Officials");
const QString KStepRankings = QStringLiteral("Ranking Lists");
const QString KStepQVR = QStringLiteral("QVR");
const QString KStepEntries = QStringLiteral("Acceptance Lists");

const QString KLineDownloadTournament = QStringLiteral("Download Tournament Information");
const QString KLineImportTournament = QStringLiteral("Import Tournament Information");
const QString KLineDownloadMasterList = QStringLiteral("Download Master List (This may take several minutes!)");
const QString KLineImportMasterList = QStringLiteral("Import Master List");
const QString KLineDownloadOfficials = QStringLiteral("Download Officials");
const QString KLineImportOfficials = QStringLiteral("Import Officials");
const QString KLineDownloadRankings = QStringLiteral("Download Ranking Lists (This may take several minutes!)");
const QString KLineImportQVR = QStringLiteral("Import QVR");

const QString KPlayerDatabaseClosed = QStringLiteral("The player database is not open.");

// The prefix of each key type's tournament keys and the message of a key without it.
struct TKeyRule {
    // The type handed to the imports along with the key; it also decides which ranking lines a run
    // shows.
    int KeyType;
    const char* Prefix;
    const char* Message;
};
const TKeyRule KMensKey{fktMen, "M-", "The men's tournament key should start with M-."};
const TKeyRule KWomensKey{fktWomen, "W-", "The women's tournament key should start with W-."};

// The edition's single key; none in the professional and the non-federation editions.
const TKeyRule* EditionKey(int edition)
{
    static const TKeyRule juniors{fktJuniors, "J-", "The juniors tournament key should start with J-."};
    static const TKeyRule seniors{fktSeniors, "S-", "The masters tournament key should start with S-."};
    static const TKeyRule wheelchair{fktWheelchair, "WC-", "The wheelchair tournament key should start with WC-."};
    // The beach rule carries the wheelchair type, so a beach download runs as fktWheelchair. The
    // e-mailed files pass fktBeach instead, see NextOnEmailedFilesPage.
    static const TKeyRule beach{fktWheelchair, "B-", "The beach tournament key should start with B-."};
    switch (edition) {
    case KJuniors:
        return &juniors;
    case KSeniors:
        return &seniors;
    case KWheelchair:
        return &wheelchair;
    case KBeach:
        return &beach;
    default:
        return nullptr;
    }
}

// Case is ignored: "m-123" fits the rule of "M-". The same test serves typed keys and the names of
// chosen files.
bool HasPrefix(const QString& text, const TKeyRule& rule)
{
    return text.startsWith(QLatin1String(rule.Prefix), Qt::CaseInsensitive);
}

// Relies on the order of the key types: one placed between fktMen and fktSeniors would get a QVR
// line too.
bool KeyTypeHasQVR(int keyType)
{
    return keyType >= fktMen && keyType <= fktSeniors;
}

// A file of the folder by its name; on a file system that tells case apart, also a file whose name differs
// from it only in case, as the federation's files come from a system that does not. Empty when none.
QString SiblingFile(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // The exact name wins over one that differs in case, and the folder is listed only when the
    // exact name is missing.
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    for (const QString& each : dir.entryList(QDir::Files))
        if (each.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(each);
    return QString();
}

// Nodes whose names begin with "!" or "?", such as the XML declaration, stand beside the root and
// are passed over. Null when nothing else is there.
const TXMLNode* FirstElement(const TSimpleXML& document)
{
    for (const TXMLNode* node : document.Document()->Nodes())
        if (!node->Name().startsWith(QLatin1Char('!')) && !node->Name().startsWith(QLatin1Char('?')))
            return node;
    return nullptr;
}

// Needs a page that already has a layout. A hidden box still counts with its tick, so a step whose
// box is created ticked and hidden runs unless the user reveals the box and unticks it.
QCheckBox* AddCheck(QWidget* page, const char* name, const char* caption, bool checked, bool visible)
{
    auto* check = new QCheckBox(QString::fromLatin1(caption), page);
    check->setObjectName(QLatin1String(name));
    check->setChecked(checked);
    check->setVisible(visible);
    page->layout()->addWidget(check);
    return check;
}

// The label is handed out only on request, for captions that the constructor changes or hides by
// edition.
QLineEdit* AddEdit(QGridLayout* grid, QWidget* page, int row, const QString& caption, const char* name, bool password,
                   QLabel** label = nullptr)
{
    auto* l = new QLabel(caption, page);
    grid->addWidget(l, row, 0);
    auto* edit = new QLineEdit(page);
    edit->setObjectName(QLatin1String(name));
    if (password)
        edit->setEchoMode(QLineEdit::Password);
    grid->addWidget(edit, row, 1);
    if (label)
        *label = l;
    return edit;
}

} // namespace qvf_import_wizard

using namespace qvf_import_wizard;

QString ConnectionFailureText()
{
    return kConnectionFailure +
           QStringLiteral("\r\n\r\nPlease check your internet connection by opening the QVF's web sites in your "
                          "browser.\r\n\r\nMake sure that no firewall or security software blocks the QVF's "
                          "site.\r\n\r\nWhen the web sites open but this message persists, please contact the QVF.");
}

QString ReadXMLFileText(const QString& fileName)
{
    QFile file(fileName);
    // A file that cannot be opened gives an empty text and no message of its own.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return TSimpleXML::DecodeBytes(file.readAll());
}

// Follows the path from the root through Tournaments and TournamentDataContractV1 to
// ProviderTournamentId. A missing element on the way gives an empty key, and ImportXMLFiles then
// stops with a message.
QString TournamentKeyOfFile(const QString& xml)
{
    TSimpleXML document;
    document.LoadFromString(xml);
    const TXMLNode* root = FirstElement(document);
    const TXMLNode* tournaments = root ? root->FindNode(QStringLiteral("Tournaments")) : nullptr;
    const TXMLNode* tournament =
        tournaments ? tournaments->FindNode(QStringLiteral("TournamentDataContractV1")) : nullptr;
    const TXMLNode* id = tournament ? tournament->FindNode(QStringLiteral("ProviderTournamentId")) : nullptr;
    const QString key = id ? id->Text().trimmed() : QString();
    // The key names the sibling files: nothing that could lead out of the chosen file's folder.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    // "M-123" passes; "../M-123" or a key with a space inside gives an empty text.
    return safe.match(key).hasMatch() ? key : QString();
}

TfrmImportQVFExcel::TfrmImportQVFExcel(QWidget* parent)
    : TWizardForm(parent, QStringLiteral("Import QVF Data"), 12600, QStringLiteral("wizard\\importwizard.bmp")),
      FSink(std::make_unique<TWizardImportSink>())
{
    setObjectName(QStringLiteral("frmImportQVFExcel"));
    BuildPages();
    // During a run this Cancel is remembered in a flag that the run tests between its steps.
    // Outside a run there is no progress window and the flag stays as it is.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (FProgress)
            FClosedDuringRun = true;
    });
    setFixedSize(520, 380);

    const int edition = Edition();
    // The edition is one half of the condition for the QVR line; WithQVRLine adds the key type.
    ImportQVR = edition == KProfessional || edition == KJuniors || edition == KSeniors;
    const bool professional = edition == KProfessional;
    // The first key box serves each edition, so its caption has to name the edition's kind of key.
    switch (edition) {
    case KProfessional:
        lblTournamentKeyMen->setText(QStringLiteral("Mens Tournament Key:"));
        break;
    case KJuniors:
        lblTournamentKeyMen->setText(QStringLiteral("Junior Tournament Key:"));
        break;
    case KSeniors:
        lblTournamentKeyMen->setText(QStringLiteral("Masters Tournament Key:"));
        break;
    case KWheelchair:
        lblTournamentKeyMen->setText(QStringLiteral("Wheelchair Tournament Key:"));
        break;
    case KBeach:
        lblTournamentKeyMen->setText(QStringLiteral("Beach Tournament Key:"));
        break;
    default:
        break;
    }
    // The other federation editions work with one key and one file, so the women's controls go,
    // and with them the "Mens" caption that would be wrong there.
    if (IsQVFEdition(edition) && !professional) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblTournamentKeyWomen, edtTournamentKeyWomen, lblMens,
                                                          lblWomens, edtTournamentXMLFileWomen, btnBrowseWomen})
            w->setVisible(false);
    }

    connect(btnNext, &QPushButton::clicked, this, &TfrmImportQVFExcel::btnNextClick);
    connect(btnBack, &QPushButton::clicked, this, &TfrmImportQVFExcel::btnBackClick);
    connect(btnBrowseMen, &QPushButton::clicked, this, [this] { Browse(edtTournamentXMLFileMen); });
    connect(btnBrowseWomen, &QPushButton::clicked, this, [this] { Browse(edtTournamentXMLFileWomen); });

    // The wizard sees its keys before its controls do.
    installEventFilter(this);
    // A key press goes to the focused control, so the filter must sit on each of them. Controls
    // created later are not covered, which is why BuildPages has to run before this.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    ShowWizardPage(tsSource);
}

// Defined here because destroying FSink needs the complete TWizardImportSink, which this source
// file defines.
TfrmImportQVFExcel::~TfrmImportQVFExcel() = default;

void TfrmImportQVFExcel::BuildPages()
{
    QWidget* source = AddPage(QStringLiteral("tsSource"));
    AddText(source, QStringLiteral("Download and import tournament data through the QVF Webservices. Requires "
                                   "internet connection"));
    rbWebservices = new QRadioButton(QStringLiteral("Webservices"), source);
    rbWebservices->setObjectName(QStringLiteral("rbWebservices"));
    rbWebservices->setChecked(true);
    source->layout()->addWidget(rbWebservices);
    // Said before the user fills in a key: without the address no download can start.
    if (FederationServiceAddress().isEmpty())
        AddText(source, ServiceNotConfiguredText())->setObjectName(QStringLiteral("lblServiceNotConfigured"));
    AddText(source, QStringLiteral("If Web Services do not work, please contact QVF immediately. Then import "
                                   "tournament data files sent to you by email from QVF (don't forget to unzip "
                                   "the file first)."));
    rbEmailedFiles = new QRadioButton(QStringLiteral("Alternative option - Emailed files"), source);
    rbEmailedFiles->setObjectName(QStringLiteral("rbEmailedFiles"));
    source->layout()->addWidget(rbEmailedFiles);
    static_cast<QVBoxLayout*>(source->layout())->addStretch();

    QWidget* download = AddPage(QStringLiteral("tsDownload"));
    auto* grid = new QGridLayout;
    static_cast<QVBoxLayout*>(download->layout())->addLayout(grid);
    edtTournamentKeyMen = AddEdit(grid, download, 0, QStringLiteral("Tournament Key:"), "edtTournamentKeyMen", false,
                                  &lblTournamentKeyMen);
    edtTournamentKeyWomen = AddEdit(grid, download, 1, QStringLiteral("Womens Tournament Key:"),
                                    "edtTournamentKeyWomen", false, &lblTournamentKeyWomen);
    edtUsernameJunior = AddEdit(grid, download, 2, QStringLiteral("Username:"), "edtUsernameJunior", false);
    edtPasswordJunior = AddEdit(grid, download, 3, QStringLiteral("Password:"), "edtPasswordJunior", true);
    // DownLoadFiles stores the name after a successful download, so the next wizard opens with it
    // filled in.
    edtUsernameJunior->setText(FederationUserName());
    // These three are ticked and hidden: a normal download takes all three lists.
    // ShowHiddenOptions lets the user leave one out.
    chkDownloadMasterlist = AddCheck(download, "chkDownloadMasterlist", "Download Masterlist", true, false);
    chkDownloadRankings = AddCheck(download, "chkDownloadRankings", "Download Rankings", true, false);
    chkDownloadOfficials = AddCheck(download, "chkDownloadOfficials", "Download Officials", true, false);
    static_cast<QVBoxLayout*>(download->layout())->addStretch();

    QWidget* files = AddPage(QStringLiteral("tsEmailedFiles"));
    AddText(files, QStringLiteral("Tournament XML File:"));
    // Builds one row of caption, path and button and stores the new widgets in the members passed
    // by reference.
    const auto fileRow = [files](const char* caption, QLabel*& label, QLineEdit*& edit, const char* editName,
                                 QPushButton*& browse, const char* browseName) {
        auto* row = new QHBoxLayout;
        label = new QLabel(QString::fromLatin1(caption), files);
        label->setMinimumWidth(CaptionWidth);
        row->addWidget(label);
        edit = new QLineEdit(files);
        edit->setObjectName(QLatin1String(editName));
        // The path can only come from Browse, never from typing.
        edit->setReadOnly(true);
        row->addWidget(edit, 1);
        browse = new QPushButton(QStringLiteral("Browse"), files);
        browse->setObjectName(QLatin1String(browseName));
        // In a dialog an auto-default button would answer the Enter key when it has the focus;
        // this one should not.
        browse->setAutoDefault(false);
        row->addWidget(browse);
        static_cast<QVBoxLayout*>(files->layout())->addLayout(row);
    };
    fileRow("Mens", lblMens, edtTournamentXMLFileMen, "edtTournamentXMLFileMen", btnBrowseMen, "btnBrowseMen");
    fileRow("Womens", lblWomens, edtTournamentXMLFileWomen, "edtTournamentXMLFileWomen", btnBrowseWomen,
            "btnBrowseWomen");
    chkImportMasterlist = AddCheck(files, "chkImportMasterlist", "Import Masterlist", true, false);
    chkImportRankings = AddCheck(files, "chkImportRankings", "Import Rankings", true, false);
    chkImportOfficials = AddCheck(files, "chkImportOfficials", "Import Officials", true, false);
    chkImportEntries = AddCheck(files, "chkImportEntries", "Import Entries", true, false);
    static_cast<QVBoxLayout*>(files->layout())->addStretch();

    QWidget* officials = AddPage(QStringLiteral("tsOfficials"));
    auto* officialsGrid = new QGridLayout;
    static_cast<QVBoxLayout*>(officials->layout())->addLayout(officialsGrid);
    edtUsernameOfficials =
        AddEdit(officialsGrid, officials, 0, QStringLiteral("Username:"), "edtUsernameOfficials", false);
    edtPasswordOfficials =
        AddEdit(officialsGrid, officials, 1, QStringLiteral("Password:"), "edtPasswordOfficials", true);
    edtUsernameOfficials->setText(FederationUserName());
    // Unlike the hidden options, these start unticked and visible: the user has to say what to
    // fetch again, and NextOnOfficialsPage insists on at least one.
    chkOfficials = AddCheck(officials, "chkOfficials", "Officials", false, true);
    chkMasterList = AddCheck(officials, "chkMasterList", "MasterList", false, true);
    static_cast<QVBoxLayout*>(officials->layout())->addStretch();
}

// ==== Pages ====

namespace {
QString OfficialsPageTitle()
{
    return QStringLiteral("Officials");
}
QString OfficialsPageSubtitle()
{
    return QStringLiteral("Please enter your QVF login and choose what to download again");
}
} // namespace

void TfrmImportQVFExcel::ShowWizardPage(int page)
{
    // Each page is headed by what it asks for: a page that kept the source page's heading read "Source"
    // over a login or a file choice.
    if (page == tsSource)
        SetPage(page, QStringLiteral("Source"), QStringLiteral("Please select the source of the data"));
    else if (page == tsDownload)
        SetPage(page, QStringLiteral("Download"), QStringLiteral("Please enter the tournament key and your QVF login"));
    else if (page == tsEmailedFiles)
        SetPage(page, QStringLiteral("Emailed files"),
                QStringLiteral("Please select the tournament files sent to you by email"));
    else if (page == tsOfficials)
        SetPage(page, OfficialsPageTitle(), OfficialsPageSubtitle());
    else
        SetPage(page, lblPageTitle->text(), lblPageSubtitle->text());
    // Without a remembered user name the focus goes to the first key box, where filling in the
    // page begins.
    if (page == tsDownload && edtUsernameJunior->text().isEmpty()) {
        edtTournamentKeyMen->setFocus();
        return;
    }
    UpdateWizardButtons();
}

void TfrmImportQVFExcel::UpdateWizardButtons()
{
    // Back stays enabled on each page; btnBackClick ignores it where there is nothing to go back
    // to. The source page leads to another page, while the others start the work, hence "Finish".
    btnBack->setEnabled(true);
    btnNext->setText(ActivePage() == tsSource ? QStringLiteral("Next >") : QStringLiteral("Finish"));
}

// Opens the wizard on the officials page at once. Back does not lead away from it, so a wizard
// started this way stays with the re-download.
void TfrmImportQVFExcel::InitReDownload()
{
    SetPage(tsOfficials, OfficialsPageTitle(), OfficialsPageSubtitle());
}

void TfrmImportQVFExcel::btnBackClick()
{
    if (ActivePage() == tsDownload || ActivePage() == tsEmailedFiles)
        ShowWizardPage(tsSource);
}

void TfrmImportQVFExcel::btnNextClick()
{
    // Cleared for each click, so that a cancel in an earlier run does not close the wizard now.
    FRunCancelled = false;
    // Cancel is the user's word to stop: a run it ended, by the progress window's Cancel or the wizard's own,
    // leaves no wizard waiting for a second Cancel.
    const auto closeAfterCancel = qScopeGuard([this] {
        // Runs on each way out of this method, early returns of the page methods included. A
        // wizard that was accepted is not turned into a rejected one.
        if ((FRunCancelled || FClosedDuringRun) && result() != QDialog::Accepted)
            reject();
    });
    switch (ActivePage()) {
    case tsSource:
        ShowWizardPage(rbWebservices->isChecked() ? tsDownload : tsEmailedFiles);
        break;
    case tsDownload:
        NextOnDownloadPage();
        break;
    case tsEmailedFiles:
        NextOnEmailedFilesPage();
        break;
    case tsOfficials:
        NextOnOfficialsPage();
        break;
    default:
        break;
    }
}

void TfrmImportQVFExcel::NextOnDownloadPage()
{
    // The login is checked before the keys, and a missing part puts the focus where it belongs.
    // Blanks alone count as empty.
    if (edtUsernameJunior->text().trimmed().isEmpty()) {
        ShowError(QStringLiteral("Please enter a username."));
        edtUsernameJunior->setFocus();
        return;
    }
    if (edtPasswordJunior->text().trimmed().isEmpty()) {
        ShowError(QStringLiteral("Please enter a password."));
        edtPasswordJunior->setFocus();
        return;
    }
    const int edition = Edition();
    if (edition == KProfessional) {
        const QString men = edtTournamentKeyMen->text().trimmed();
        const QString women = edtTournamentKeyWomen->text().trimmed();
        // One key is enough; with neither the page just stays open.
        if (men.isEmpty() && women.isEmpty())
            return;
        bool completed = true;
        if (!men.isEmpty()) {
            if (!HasPrefix(men, KMensKey)) {
                MessageDlg(QLatin1String(KMensKey.Message), TMsgDlgType::mtError, mbOK);
                return;
            }
            // The call stands before the &&, so the result of one key cannot suppress the run of
            // the other. Men's failed and women's done gives false, and the wizard stays open.
            // After a cancelled men's run the women's call returns at once, as DownLoadFiles tests
            // FRunCancelled.
            completed = DownLoadFiles(men, fktMen) && completed;
        }
        if (!women.isEmpty()) {
            if (!HasPrefix(women, KWomensKey)) {
                MessageDlg(QLatin1String(KWomensKey.Message), TMsgDlgType::mtError, mbOK);
                return;
            }
            completed = DownLoadFiles(women, fktWomen) && completed;
        }
        if (completed)
            accept();
        return;
    }
    // The remaining federation editions use the first key box and the rule of their edition; an
    // edition without a rule does nothing here.
    const TKeyRule* rule = EditionKey(edition);
    if (!rule)
        return;
    const QString key = edtTournamentKeyMen->text().trimmed();
    if (key.isEmpty()) {
        MessageDlg(QStringLiteral("Please specify a tournament key."), TMsgDlgType::mtError, mbOK);
        edtTournamentKeyMen->setFocus();
        return;
    }
    if (!HasPrefix(key, *rule)) {
        MessageDlg(QLatin1String(rule->Message), TMsgDlgType::mtError, mbOK);
        return;
    }
    // The result tells whether the entry lists came in. Steps that failed before them were named
    // in a message and do not keep the wizard open.
    if (DownLoadFiles(key, rule->KeyType))
        accept();
}

void TfrmImportQVFExcel::NextOnEmailedFilesPage()
{
    const int edition = Edition();
    if (edition == KProfessional) {
        const QString men = edtTournamentXMLFileMen->text();
        if (!men.isEmpty()) {
            // The prefix is tested on the bare file name: for "/mail/M-12-Tournament.xml" it is
            // "M-12-Tournament.xml" that must begin with "M-".
            if (!HasPrefix(QFileInfo(men).fileName(), KMensKey)) {
                MessageDlg(QLatin1String(KMensKey.Message), TMsgDlgType::mtError, mbOK);
                return;
            }
            // A failed men's file ends the page before the women's file is touched, whereas the
            // download page goes on to its second key.
            if (!ImportXMLFiles(men, fktMen))
                return;
        }
        const QString women = edtTournamentXMLFileWomen->text();
        if (!women.isEmpty()) {
            if (!HasPrefix(QFileInfo(women).fileName(), KWomensKey)) {
                MessageDlg(QLatin1String(KWomensKey.Message), TMsgDlgType::mtError, mbOK);
                return;
            }
            if (!ImportXMLFiles(women, fktWomen))
                return;
        }
        accept();
        return;
    }
    const TKeyRule* rule = EditionKey(edition);
    if (!rule)
        return;
    const QString file = edtTournamentXMLFileMen->text();
    if (!file.isEmpty()) {
        if (!HasPrefix(QFileInfo(file).fileName(), *rule)) {
            MessageDlg(QLatin1String(rule->Message), TMsgDlgType::mtError, mbOK);
            return;
        }
        // The beach files are imported under their own type, as the rule for the beach key carries
        // the wheelchair one.
        if (!ImportXMLFiles(file, edition == KBeach ? int(fktBeach) : rule->KeyType))
            return;
    }
    accept();
}

void TfrmImportQVFExcel::NextOnOfficialsPage()
{
    TTournament* t = ::Tournament;
    const TTournamentInformation* men = t ? t->MensInformation : nullptr;
    const TTournamentInformation* women = t ? t->WomensInformation : nullptr;
    // The re-download takes no key from the user: it works with the tournament ids already stored
    // in the open tournament. Without an open tournament both flags are false and the message
    // below appears.
    const bool menKey = men && !men->FTournamentID.isEmpty();
    const bool womenKey = women && !women->FTournamentID.isEmpty();
    if (!menKey && !womenKey) {
        MessageDlg(kNoPreviousDownload, TMsgDlgType::mtError, mbOK);
        return;
    }
    if (!chkOfficials->isChecked() && !chkMasterList->isChecked()) {
        MessageDlg(QStringLiteral("You must tick at least 1 box."), TMsgDlgType::mtError, mbOK);
        return;
    }
    // A missing login moves the focus to the empty box without a message, unlike on the download
    // page.
    if (edtUsernameOfficials->text().trimmed().isEmpty()) {
        edtUsernameOfficials->setFocus();
        return;
    }
    if (edtPasswordOfficials->text().trimmed().isEmpty()) {
        edtPasswordOfficials->setFocus();
        return;
    }
    bool completed = true;
    // The men's information also holds the id of the editions with a single key, so five types are
    // accepted here.
    const int menType = men ? men->FQVFKeyType : 0;
    if (menKey && (menType == fktMen || menType == fktJuniors || menType == fktSeniors || menType == fktWheelchair ||
                   menType == fktBeach))
        completed = DownloadOfficialsAndMasterList(men->FTournamentID, menType) && completed;
    // A women's tournament of its own exists only in the professional edition. It is fetched even
    // when the men's download failed, as the call stands before the &&.
    if (Edition() == KProfessional && womenKey && women->FQVFKeyType == fktWomen)
        completed = DownloadOfficialsAndMasterList(women->FTournamentID, fktWomen) && completed;
    if (completed)
        accept();
}

void TfrmImportQVFExcel::Browse(QLineEdit* edit)
{
    // The chooser opens in the folder of the current choice. The pattern names both spellings of
    // the extension for systems that tell case apart.
    const QString file = FileChooser().OpenFileName(this, QString(), QFileInfo(edit->text()).absolutePath(),
                                                    QStringLiteral("XML files (*Tournament.xml *Tournament.XML)"));
    // A cancelled chooser gives an empty name, and the earlier choice stays.
    if (!file.isEmpty())
        edit->setText(file);
}

bool TfrmImportQVFExcel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
        // Ctrl, Alt and Shift must be held together. The mask keeps other modifier bits, such as
        // the one for the keypad, from spoiling the comparison.
        if ((key->modifiers() & all) == all) {
            if (key->key() == Qt::Key_P) {
                FillServiceAccount();
                // Returning true swallows the key, so the focused box does not receive it as well.
                return true;
            }
            if (key->key() == Qt::Key_F5) {
                ShowHiddenOptions();
                return true;
            }
        }
    }
    return TWizardForm::eventFilter(watched, event);
}

void TfrmImportQVFExcel::FillServiceAccount()
{
    // The service account lives in the options store's secrets file, never in the program.
    const TOptionsStore& store = Configuration().Store();
    const QString user = store.ReadSecret(QStringLiteral("QVF"), QStringLiteral("ServiceUser")).value_or(QString());
    const QString password =
        store.ReadSecret(QStringLiteral("QVF"), QStringLiteral("ServicePassword")).value_or(QString());
    // Half an account is of no use: when either part is missing, what the user typed stays as it
    // is.
    if (user.isEmpty() || password.isEmpty())
        return;
    edtUsernameJunior->setText(user);
    edtPasswordJunior->setText(password);
}

void TfrmImportQVFExcel::ShowHiddenOptions()
{
    // Makes the options of the download page and of the files page visible and leaves their ticks
    // alone.
    for (QCheckBox* check : {chkDownloadMasterlist, chkDownloadRankings, chkDownloadOfficials, chkImportMasterlist,
                             chkImportRankings, chkImportOfficials, chkImportEntries})
        check->setVisible(true);
}

// ==== The run's progress window ====

void TfrmImportQVFExcel::BeginRun(const QString& caption, const QStringList& lines)
{
    // The list belongs to one run: with a men's and a women's key each run names its own failures.
    FIncomplete.clear();
    FProgress = std::make_unique<TFormProgress>(this);
    FProgress->setWindowTitle(caption);
    // The lines are completed one after another, so each step has to complete as many lines as
    // were added for it, also when it is skipped or fails. One too few would shift the marks of
    // the lines that follow.
    for (const QString& line : lines)
        FProgress->AddTask(line);
    FSink->Window = FProgress.get();
    FSink->Done.clear();
    FSink->Failed.clear();
    FProgress->ProgressBar->SetMax(100);
    FProgress->ProgressBar->SetPosition(0);
    FProgress->show();
    FProgress->BeginFirstTask();
    // The scope gets both Cancel buttons, so it can be made only once the progress window exists.
    FCallScope = std::make_unique<TServiceCallScope>(std::vector<QAbstractButton*>{btnCancel, FProgress->btnCancel});
    // The junior matching of the entry lists hides the window while the user chooses.
    SetImportProgressVisibility([this](bool visible) {
        if (FProgress)
            FProgress->setVisible(visible);
    });
}

void TfrmImportQVFExcel::EndRun()
{
    // Read before the window is destroyed, as its Cancel state goes with it. An earlier cancel is
    // kept.
    FRunCancelled = FRunCancelled || (FProgress && FProgress->Cancelled());
    // The scope goes before the window whose button it was given. The visibility callback and the
    // sink's pointer are cleared before the window too, so nothing is left pointing to it.
    FCallScope.reset();
    SetImportProgressVisibility(nullptr);
    FSink->Window = nullptr;
    FProgress.reset();
}

bool TfrmImportQVFExcel::Cancelled()
{
    // The run blocks this thread, so a click on either Cancel button is delivered here. The flag
    // and the window must be read after it.
    QCoreApplication::processEvents();
    return FClosedDuringRun || (FProgress && FProgress->Cancelled());
}

void TfrmImportQVFExcel::CompleteLine(bool done)
{
    // Passes 0 for a line that is done and 3 for one that failed or never ran.
    if (FProgress)
        FProgress->CompleteTask(done ? 0 : 3);
}

void TfrmImportQVFExcel::CompleteLines(int count, bool done)
{
    for (int i = 0; i < count; ++i)
        CompleteLine(done);
}

void TfrmImportQVFExcel::StepIncomplete(const QString& step)
{
    // A step is named once, in the order in which the failures came.
    if (!FIncomplete.contains(step))
        FIncomplete << step;
}

namespace {

// What the tournament's import could not build as its file describes it.
void ShowDrawNotes(const QStringList& notes)
{
    if (notes.isEmpty())
        return;
    MessageDlg(QStringLiteral("The import ended, but the draws of these events are not as the federation's data "
                              "describes them:\r\n") +
                   notes.join(QStringLiteral("\r\n")),
               TMsgDlgType::mtWarning, mbOK);
}

// The seniors', wheelchair and beach editions take the federation's lists by category: a list of a category
// the tournament does not have (the beach edition has no mixed one) reaches no player, which the user is told.
void ShowListsLeftOut()
{
    const int edition = Edition();
    if (edition != KSeniors && edition != KWheelchair && edition != KBeach)
        return;
    const QStringList lists = RankingListsWithoutCategory();
    if (lists.isEmpty())
        return;
    MessageDlg(QStringLiteral("The import ended, but these ranking lists have no ranking category in this tournament "
                              "and were left out:\r\n") +
                   lists.join(QStringLiteral("\r\n")),
               TMsgDlgType::mtWarning, mbOK);
}

} // namespace

void TfrmImportQVFExcel::ShowIncompleteSteps()
{
    if (FIncomplete.isEmpty())
        return;
    MessageDlg(QStringLiteral("The import ended, but these steps did not complete:\r\n") +
                   FIncomplete.join(QStringLiteral("\r\n")),
               TMsgDlgType::mtWarning, mbOK);
}

// Each pair holds the caption the user sees and the task name under which the sink reports that
// list. The same table announces the lines and completes them, so their number agrees: eight for
// juniors, seven each for men and women, one for the other types.
std::vector<std::pair<QString, QString>> TfrmImportQVFExcel::RankingLines(int keyType)
{
    const auto slot = [](TRankingSlot s) { return RankingSlotName(s); };
    switch (keyType) {
    case fktJuniors:
        return {{QStringLiteral("Import Boys Ranking"), slot(rsBS18_Ranking)},
                {QStringLiteral("Import Boys Acceptance Ranking"), slot(rsBS18_AcceptRanking)},
                {QStringLiteral("Import Girls Ranking"), slot(rsGS18_Ranking)},
                {QStringLiteral("Import Girls Acceptance Ranking"), slot(rsGS18_AcceptRanking)},
                {QStringLiteral("Import Men's Singles Ranking"), slot(rsMS_ProRanking)},
                {QStringLiteral("Import Men's Acceptance Ranking"), slot(rsMS_AcceptProRanking)},
                {QStringLiteral("Import Women's Singles Ranking"), slot(rsWS_ProRanking)},
                {QStringLiteral("Import Women's Acceptance Ranking"), slot(rsWS_AcceptProRanking)}};
    case fktMen:
        return {{QStringLiteral("Import Men's ATP Singles Ranking"), slot(rsMS_ProRanking)},
                {QStringLiteral("Import Men's ATP Acceptance Ranking"), slot(rsMS_AcceptProRanking)},
                {QStringLiteral("Import Men's ATP Doubles Ranking"), slot(rsMD_ProRanking)},
                {QStringLiteral("Import Men's QVF Singles Ranking"), slot(rsMS_Ranking)},
                {QStringLiteral("Import Men's QVF Acceptance Ranking"), slot(rsMS_AcceptRanking)},
                {QStringLiteral("Import Men's QVF Doubles Ranking"), slot(rsMD_Ranking)},
                {QStringLiteral("Import National Rankings"), kTaskNationalRankings}};
    case fktWomen:
        return {{QStringLiteral("Import Women's WTA Singles Ranking"), slot(rsWS_ProRanking)},
                {QStringLiteral("Import Women's WTA Acceptance Ranking"), slot(rsWS_AcceptProRanking)},
                {QStringLiteral("Import Women's WTA Doubles Ranking"), slot(rsWD_ProRanking)},
                {QStringLiteral("Import Women's QVF Singles Ranking"), slot(rsWS_Ranking)},
                {QStringLiteral("Import Women's QVF Acceptance Ranking"), slot(rsWS_AcceptRanking)},
                {QStringLiteral("Import Women's QVF Doubles Ranking"), slot(rsWD_Ranking)},
                {QStringLiteral("Import National Rankings"), kTaskNationalRankings}};
    default:
        return {{QStringLiteral("Import Rankings"), kTaskRankingCategories}};
    }
}

bool TfrmImportQVFExcel::WithQVRLine(int keyType) const
{
    // Both must hold: a men's key in the professional edition has the line, a wheelchair key has
    // none in any edition.
    return ImportQVR && KeyTypeHasQVR(keyType);
}

// ==== Requests and their failures ====

bool TfrmImportQVFExcel::Request(const std::function<void()>& call)
{
    // Turns the outcome of a service call into a bool, so that the steps need no handlers of their
    // own. A true result says only that nothing was thrown; the callers still test whether a reply
    // came.
    try {
        call();
        return true;
    } catch (const EServiceCallCancelled&) {
        // The user cancelled: nothing to tell.
        return false;
    } catch (...) {
        ReportFailure(std::current_exception());
        return false;
    }
}

void ShowServiceFailure(std::exception_ptr failure, const QString& fallback)
{
    try {
        // Thrown again so that the handlers can sort the failure by its type. The first fitting
        // handler wins, so the special types must stay above the general ones.
        std::rethrow_exception(failure);
    } catch (const FatalFaultContract& e) {
        MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
    } catch (const NonFatalFaultContract& e) {
        // A fault that is not fatal is shown as information, not as an error.
        MessageDlg(e.Message(), TMsgDlgType::mtInformation, mbOK);
    } catch (const EDOMParseError&) {
        // A reply that cannot be parsed as XML is told as a connection problem, with the advice on
        // firewalls.
        MessageDlg(ConnectionFailureText(), TMsgDlgType::mtError, mbOK);
    } catch (const ERemotableException& e) {
        MessageDlg(e.ClassName() + QStringLiteral(": ") + e.Message(), TMsgDlgType::mtError, mbOK);
    } catch (const Exception& e) {
        MessageDlg(e.Message(), TMsgDlgType::mtError, mbOK);
    } catch (const std::exception& e) {
        MessageDlg(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, mbOK);
    } catch (...) {
        // The fallback is for a thrown object that fits none of the types above.
        MessageDlg(fallback, TMsgDlgType::mtError, mbOK);
    }
}

void TfrmImportQVFExcel::ReportFailure(std::exception_ptr failure)
{
    // Hidden for the time of the message and shown again after it. Failures outside a run have no
    // window, hence the tests.
    if (FProgress)
        FProgress->hide();
    ShowServiceFailure(failure, QStringLiteral("The import failed."));
    if (FProgress)
        FProgress->show();
}

bool TfrmImportQVFExcel::MakeClient(TClient& client, TCredentials& credentials, const QString& user,
                                    const QString& password)
{
    // Creating the client may throw as well, so it goes through Request and is reported like a
    // failed call. After a false result the client and the credentials must not be used.
    return Request([&] {
        client = GetTournamentManagementServiceContract(false, QString(), std::make_shared<TOrvaneHTTPRIO>());
        credentials = MakeClientCredentials(user, password);
    });
}

TDBConnection* TfrmImportQVFExcel::PlayerDatabase()
{
    // Asked anew by each step. A closed database is told at once and gives null, which the caller
    // turns into a step that did not complete.
    if (DM && DM->ADOConnection2.Connected())
        return &DM->ADOConnection2;
    if (FProgress)
        FProgress->hide();
    MessageDlg(KPlayerDatabaseClosed, TMsgDlgType::mtError, mbOK);
    if (FProgress)
        FProgress->show();
    return nullptr;
}

std::unique_ptr<TPlayerDBImport> TfrmImportQVFExcel::NewPlayerDBImport(TDBConnection& connection)
{
    // Each step gets a fresh import, while the sink is shared: progress, Cancel and task results
    // reach the run that is open.
    auto import = std::make_unique<TPlayerDBImport>(connection, *FSink);
    import->OnRecreatePlayerDatabase = OnRecreatePlayerDatabase;
    return import;
}

// ==== The three download steps ====

bool TfrmImportQVFExcel::DownloadMasterList(const TClient& client, const ClientCredentialsDataContract& credentials,
                                            int keyType, const QString& key)
{
    // Cancel is tested first, so that a user who has stopped the run is not told about a closed
    // database as well.
    TDBConnection* connection = Cancelled() ? nullptr : PlayerDatabase();
    if (!connection) {
        // The step owns two lines, download and import, and both have to be completed although
        // neither ran.
        CompleteLines(2, false);
        StepIncomplete(KStepMasterList);
        return false;
    }
    std::unique_ptr<TContract> reply;
    // How long the service takes cannot be told, so the bar only shows activity until the reply is
    // there.
    FProgress->SetMarquee(true);
    const bool downloaded = Request([&] { reply = client->GetPlayerPlayStatuses(&credentials, key); });
    FProgress->SetMarquee(false);
    // A call that ended without a reply counts as a failed download, too.
    CompleteLine(downloaded && reply);
    bool imported = false;
    // A reply that came after the user cancelled is not imported: the previous master list stays.
    if (downloaded && reply && !Cancelled()) {
        FProgress->UpdateProgress(0, 10);
        imported = NewPlayerDBImport(*connection)->ImportMasterList(keyType, *reply);
    }
    // Completed on each path, also when there was nothing to import, so that the next step finds
    // its own line.
    CompleteLine(imported);
    if (!imported)
        StepIncomplete(KStepMasterList);
    return imported;
}

// Goes the same way as DownloadMasterList, but without a tournament key: the request for officials
// carries the login alone.
bool TfrmImportQVFExcel::DownloadOfficials(const TClient& client, const ClientCredentialsDataContract& credentials)
{
    TDBConnection* connection = Cancelled() ? nullptr : PlayerDatabase();
    if (!connection) {
        CompleteLines(2, false);
        StepIncomplete(KStepOfficials);
        return false;
    }
    std::unique_ptr<TContract> reply;
    FProgress->SetMarquee(true);
    const bool downloaded = Request([&] { reply = client->GetOfficials(&credentials); });
    FProgress->SetMarquee(false);
    CompleteLine(downloaded && reply);
    bool imported = false;
    // Cancel is tested again because the call may have taken long; a late reply then leaves the
    // officials as they were.
    if (downloaded && reply && !Cancelled()) {
        FProgress->UpdateProgress(0, 10);
        imported = NewPlayerDBImport(*connection)->ImportOfficials(*reply);
    }
    CompleteLine(imported);
    if (!imported)
        StepIncomplete(KStepOfficials);
    return imported;
}

void TfrmImportQVFExcel::CompleteRankingLines(int keyType, bool withQVRLine, bool stepDone)
{
    // A list gets its OK when the step as a whole succeeded and its own task is not among the
    // failed ones. If only the men's doubles list failed, six of the seven men's lines are OK.
    for (const auto& line : RankingLines(keyType))
        CompleteLine(stepDone && !FSink->Failed.contains(line.second));
    // The QVR line asks for more: the ratings must have been reported as done, so a reply without
    // any leaves it without OK.
    if (withQVRLine)
        CompleteLine(stepDone && FSink->Done.contains(kTaskRatings));
}

bool TfrmImportQVFExcel::DownloadRankings(const TClient& client, const ClientCredentialsDataContract& credentials,
                                          int keyType, const QString& key, bool withQVRLine)
{
    TDBConnection* connection = Cancelled() ? nullptr : PlayerDatabase();
    if (!connection) {
        // One line for the download itself; the lines of the single lists follow from the table.
        CompleteLine(false);
        CompleteRankingLines(keyType, withQVRLine, false);
        StepIncomplete(KStepRankings);
        return false;
    }
    std::unique_ptr<TContract> reply;
    FProgress->SetMarquee(true);
    const bool downloaded = Request([&] { reply = client->GetTournamentRankings(&credentials, key, nullptr); });
    FProgress->SetMarquee(false);
    CompleteLine(downloaded && reply);
    bool imported = false;
    // Results of the master list or the officials must not decide the marks of the ranking lines.
    FSink->Done.clear();
    FSink->Failed.clear();
    if (downloaded && reply && !Cancelled()) {
        FProgress->UpdateProgress(0, 10);
        imported = NewPlayerDBImport(*connection)->ImportRankings(keyType, *reply);
    }
    CompleteRankingLines(keyType, withQVRLine, imported);
    if (!imported)
        StepIncomplete(KStepRankings);
    return imported;
}

bool TfrmImportQVFExcel::ImportEntries(const std::function<void()>& run)
{
    // Shared by the download and the e-mailed files. It does not use Request because a failure
    // must also complete the line and name the step.
    try {
        run();
        CompleteLine(true);
        return true;
    } catch (...) {
        ReportFailure(std::current_exception());
        CompleteLine(false);
        StepIncomplete(KStepEntries);
        return false;
    }
}

// ==== The service path ====

bool TfrmImportQVFExcel::DownLoadFiles(const QString& key, int keyType)
{
    // The tests on the flags make a second key do nothing once the run of the first was cancelled.
    if (!::Tournament || FClosedDuringRun || FRunCancelled)
        return false;
    const bool withQVR = WithQVRLine(keyType);
    // Seven fixed lines, then the ranking lists, the QVR line where it applies and the acceptance
    // lists. A men's key in the professional edition gives 7 + 7 + 1 + 1 = 16.
    QStringList lines{KLineDownloadTournament, KLineImportTournament, KLineDownloadMasterList, KLineImportMasterList,
                      KLineDownloadOfficials,  KLineImportOfficials,  KLineDownloadRankings};
    for (const auto& line : RankingLines(keyType))
        lines << line.first;
    if (withQVR)
        lines << KLineImportQVR;
    lines << QStringLiteral("Import Acceptance Lists");
    BeginRun(QStringLiteral("Importing ") + key, lines);

    const QString user = edtUsernameJunior->text();
    TClient client;
    TCredentials credentials;
    bool downloadable = false;
    std::unique_ptr<TContract> package;
    FProgress->SetMarquee(true);
    // The && keeps the calls from starting without a client. The tournament is fetched only after
    // the service said that it may be, and the user name is remembered only after the fetch went
    // through.
    const bool downloaded = MakeClient(client, credentials, user, edtPasswordJunior->text()) && Request([&] {
                                downloadable = client->IsTournamentDownloadable(credentials.get(), key);
                                if (downloadable) {
                                    package = client->GetTournament(credentials.get(), key);
                                    FederationUserName() = user;
                                }
                            });
    FProgress->SetMarquee(false);
    // Request has already told a failure, or the user cancelled, so this ends without a further
    // message.
    if (!downloaded || FClosedDuringRun) {
        EndRun();
        return false;
    }
    if (!downloadable || !package) {
        FProgress->hide();
        // Two cases share this exit: the service does not release the tournament, or it does and
        // yet sent none.
        MessageDlg(downloadable ? QStringLiteral("The QVF sent no tournament.") : kNotDownloadable,
                   TMsgDlgType::mtError, mbOK);
        EndRun();
        return false;
    }
    // Cancelled while the tournament came down: nothing of it is taken.
    if (Cancelled()) {
        EndRun();
        return false;
    }
    CompleteLine(true);

    // Lives until the end of the method, as the entry lists and the notes on the draws are taken
    // from the same object later.
    TQVFTournamentImport import;
    import.OnProgress = [this](int position, int maximum) { if (FProgress) FProgress->UpdateProgress(position, maximum);
};
try {
    ::Tournament->BeginUpdate();
    // Ends the update when the block is left, also by an exception. The unwinding comes before the
    // handler, so the update has ended by the time the failure message opens.
    struct TEnd {
        ~TEnd() { ::Tournament->EndUpdate(); }
    } end;
    import.ImportTournament(*package, keyType);
} catch (...) {
    // Without the tournament the later steps are not tried; the run ends here.
    ReportFailure(std::current_exception());
    EndRun();
    return false;
}
CompleteLine(true);

// The results of the three steps below are not used here: a step that fails has put itself into
// FIncomplete, and the run goes on with the next one.
if (chkDownloadMasterlist->isChecked()) {
    FProgress->UpdateProgress(0, 10);
    DownloadMasterList(client, *credentials, keyType, key);
} else {
    // A step the user left out still has its lines in the window, and they are completed as done.
    CompleteLines(2, true);
}
if (chkDownloadOfficials->isChecked()) {
    DownloadOfficials(client, *credentials);
} else {
    CompleteLines(2, true);
}
if (chkDownloadRankings->isChecked()) {
    DownloadRankings(client, *credentials, keyType, key, withQVR);
} else {
    // Must equal what was announced: the download line, the ranking lists and the QVR line, for a
    // men's key with QVR 1 + 7 + 1 = 9.
    CompleteLines(1 + int(RankingLines(keyType).size()) + (withQVR ? 1 : 0), true);
}

// The entry lists came with the tournament: they are taken also after a cancel of the progress window,
// but not once the wizard itself was cancelled (its tournament may be closed by now).
if (FClosedDuringRun) {
    EndRun();
    return false;
}
const bool entries = ImportEntries([&] { import.InitQVFEntries(*package); });
// The progress window is gone before the closing messages open.
EndRun();
ShowIncompleteSteps();
ShowDrawNotes(import.Notes());
if (chkDownloadRankings->isChecked())
    ShowListsLeftOut();
// The entry lists alone decide the result, and with it whether the page may close the wizard.
return entries;
}

// ==== The re-download ====

bool TfrmImportQVFExcel::DownloadOfficialsAndMasterList(const QString& tournamentId, int keyType)
{
    QStringList lines;
    const bool officials = chkOfficials->isChecked();
    const bool masterList = chkMasterList->isChecked();
    // Only the ticked parts get lines, as nothing is skipped within a re-download.
    if (officials)
        lines << KLineDownloadOfficials << KLineImportOfficials;
    if (masterList) {
        lines << KLineDownloadMasterList << KLineImportMasterList << KLineDownloadRankings;
        if (keyType != fktBeach)
            for (const auto& line : RankingLines(keyType))
                lines << line.first;
    }
    BeginRun(QStringLiteral("Importing ") + tournamentId, lines);
    TClient client;
    TCredentials credentials;
    if (!MakeClient(client, credentials, edtUsernameOfficials->text(), edtPasswordOfficials->text())) {
        EndRun();
        return false;
    }
    bool completed = true;
    // Failed officials end the re-download: the master list is not tried, although it was ticked.
    if (officials && !DownloadOfficials(client, *credentials)) {
        EndRun();
        ShowIncompleteSteps();
        return false;
    }
    if (masterList) {
        completed = DownloadMasterList(client, *credentials, keyType, tournamentId) && completed;
        // The rankings are fetched even when the master list failed, as the call stands before the
        // &&. The false says that no QVR line was announced.
        completed = DownloadRankings(client, *credentials, keyType, tournamentId, false) && completed;
    }
    EndRun();
    ShowIncompleteSteps();
    return completed;
}

// ==== The e-mailed files ====

bool TfrmImportQVFExcel::ImportXMLFiles(const QString& fileName, int keyType)
{
    if (!::Tournament)
        return false;
    if (!QFileInfo::exists(fileName)) {
        MessageDlg(QStringLiteral("File not found: ") + fileName, TMsgDlgType::mtError, mbOK);
        return false;
    }
    const QString text = ReadXMLFileText(fileName);
    // The key comes from the file's content, not from its name. With the key M-123 the player list
    // is looked for as M-123-PlayerList.XML.
    const QString key = TournamentKeyOfFile(text);
    if (key.isEmpty()) {
        MessageDlg(kNoTournamentKey, TMsgDlgType::mtError, mbOK);
        return false;
    }
    // The sibling files come from the chosen file's folder only.
    const QString folder = QFileInfo(fileName).absolutePath();
    const QString playerList = SiblingFile(folder, key + QStringLiteral("-PlayerList.XML"));
    const QString rankingList = SiblingFile(folder, key + QStringLiteral("-RankingList.XML"));
    const QString officialList = SiblingFile(folder, key + QStringLiteral("-Officiallist.XML"));
    // The player list and the ranking list are demanded whatever is ticked. A missing officials
    // list is let through here and shows up at the end as a step that did not complete.
    if (Edition() != KWheelchair) {
        if (playerList.isEmpty()) {
            MessageDlg(QStringLiteral("The PlayerList XML of this tournament could not be located in this folder."),
                       TMsgDlgType::mtError, mbOK);
            return false;
        }
        if (rankingList.isEmpty()) {
            MessageDlg(QStringLiteral("The RankingList XML of this tournament could not be located in this folder."),
                       TMsgDlgType::mtError, mbOK);
            return false;
        }
    }

    // The ticks are read once, before the run. Events are handled while it works, and a box
    // changed meanwhile must not alter the number of lines to complete.
    const bool masterList = chkImportMasterlist->isChecked();
    const bool officials = chkImportOfficials->isChecked();
    const bool rankings = chkImportRankings->isChecked();
    const bool entries = chkImportEntries->isChecked();
    const bool withQVR = WithQVRLine(keyType);
    // There is nothing to download here, and an unticked step gets no line at all, so the steps
    // below complete lines only when they are ticked.
    QStringList lines{KLineImportTournament};
    if (masterList)
        lines << KLineImportMasterList;
    if (officials)
        lines << KLineImportOfficials;
    if (rankings) {
        for (const auto& line : RankingLines(keyType))
            lines << line.first;
        if (withQVR)
            lines << KLineImportQVR;
    }
    if (entries)
        lines << QStringLiteral("Import Acceptance List");
    BeginRun(QStringLiteral("Importing ") + key, lines);

    TQVFTournamentImport import;
    import.OnProgress = [this](int position, int maximum) { if (FProgress) FProgress->UpdateProgress(position, maximum);
};
bool imported = false;
try {
    ::Tournament->BeginUpdate();
    // The same guard as in DownLoadFiles: the update is ended before a failure message opens.
    struct TEnd {
        ~TEnd() { ::Tournament->EndUpdate(); }
    } end;
    imported = import.ImportTournamentXML(text, keyType);
} catch (...) {
    ReportFailure(std::current_exception());
    EndRun();
    return false;
}
// A file without a usable tournament is reported by the return value and not by an exception, so
// it needs its own way out.
if (!imported) {
    FProgress->AddError(QStringLiteral("The file holds no tournament with details."));
    FProgress->CompleteTask(2);
    FProgress->hide();
    MessageDlg(QStringLiteral("The file holds no tournament with details."), TMsgDlgType::mtError, mbOK);
    EndRun();
    return false;
}
CompleteLine(true);

// A step whose file is missing (the wheelchair edition does not ask for them) or that comes after a
// cancel is left out and named at the end.
const auto playerDatabaseFor = [this](const QString& file) -> TDBConnection* {
    // The file and the Cancel are tested before the database, so a step that cannot run anyway
    // brings no message about a closed database.
    if (file.isEmpty() || Cancelled())
        return nullptr;
    return PlayerDatabase();
};
if (masterList) {
    TDBConnection* connection = playerDatabaseFor(playerList);
    // A null connection stops the && before the import, and done stays false.
    const bool done = connection && NewPlayerDBImport(*connection)->ImportMasterListXML(keyType, playerList);
    CompleteLine(done);
    if (!done)
        StepIncomplete(KStepMasterList);
}
if (officials) {
    TDBConnection* connection = playerDatabaseFor(officialList);
    const bool done = connection && NewPlayerDBImport(*connection)->ImportOfficialsXML(officialList);
    CompleteLine(done);
    if (!done)
        StepIncomplete(KStepOfficials);
}
if (rankings) {
    // Cleared so that the lines below are judged by the tasks of this step alone.
    FSink->Done.clear();
    FSink->Failed.clear();
    TDBConnection* connection = playerDatabaseFor(rankingList);
    const bool done = connection && NewPlayerDBImport(*connection)->ImportRankingsXML(rankingList, keyType);
    // CompleteRankingLines would not do here, because the QVR line depends on a second pass
    // through the file.
    for (const auto& line : RankingLines(keyType))
        CompleteLine(done && !FSink->Failed.contains(line.second));
    if (!done)
        StepIncomplete(KStepRankings);
    if (withQVR) {
        FSink->Done.clear();
        FSink->Failed.clear();
        // Asked again, so that a cancel during the rankings also stops the ratings. They come from
        // the same ranking file.
        TDBConnection* qvr = playerDatabaseFor(rankingList);
        const bool rated = qvr && NewPlayerDBImport(*qvr)->ImportRatingListsXML(rankingList);
        // A file without rating lists leaves the line without its OK, as a reply without them does, but the step
        // did its work: only a file that could not be read or written is a step that did not complete.
        CompleteLine(rated && FSink->Done.contains(kTaskRatings));
        if (!rated)
            StepIncomplete(KStepQVR);
    }
}
// The entry lists stand in the tournament file itself, so they need neither a sibling file nor the
// connection the steps above ask for.
if (entries)
    ImportEntries([&] { import.ImportEntryListsXML(text); });
EndRun();
ShowIncompleteSteps();
ShowDrawNotes(import.Notes());
if (rankings)
    ShowListsLeftOut();
// Steps that did not complete were named above and do not change the result: the file counts as
// handled and the page goes on.
return true;
}
