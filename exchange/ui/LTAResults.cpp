/*
 * Shows a dialog that builds the LTA results workbook and lets the user save it or send it by FTP.
 * The first time the dialog is shown, FormShow lists the results of the checks and builds the
 * workbook into FWorkbook; saving and uploading both write that same object. The two buttons start
 * disabled and are released only after the build succeeded, so neither can act on a half-built
 * workbook. Execute is the entry point and blocks until the dialog is closed.
 */
#include "exchange/ui/LTAResults.h"

#include "exchange/exports/LTAResults.h"
#include "foundation/Configuration.h"
#include "platform/net/FtpUpload.h"
#include "platform/system/Edition.h"
#include "platform/system/OptionsStore.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryFile>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmLTAResults::TfrmLTAResults(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLTAResults"));
    setWindowTitle(QStringLiteral("LTA Results"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    auto* layout = new QVBoxLayout(this);
    lvLog = new QTreeWidget(this);
    lvLog->setObjectName(QStringLiteral("lvLog"));
    lvLog->setColumnCount(1);
    lvLog->setHeaderLabels({QStringLiteral("Log")});
    lvLog->setColumnWidth(0, 480);
    lvLog->setRootIsDecorated(false);
    lvLog->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(lvLog);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnUpload = new QPushButton(QStringLiteral("Upload"), this);
    btnUpload->setObjectName(QStringLiteral("btnUpload"));
    btnUpload->setEnabled(false);
    btnSave = new QPushButton(QStringLiteral("Save"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setEnabled(false);
    btnOK = new QPushButton(QStringLiteral("Close"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    for (QPushButton* b : {btnUpload, btnSave, btnOK})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnUpload, &QPushButton::clicked, this, [this] { btnUploadClick(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    resize(520, 360);
    // An empty writer from the start, so FWorkbook is not null even before FormShow has run.
    FWorkbook = std::make_unique<TXlsWriter>();
}

TfrmLTAResults::~TfrmLTAResults() = default;

void TfrmLTAResults::AddLog(const QString& text, bool error)
{
    auto* item = new QTreeWidgetItem(lvLog, {text});
    item->setIcon(0, style()->standardIcon(error ? QStyle::SP_MessageBoxCritical : QStyle::SP_MessageBoxInformation));
}

void TfrmLTAResults::BuildWorkbook()
{
    // A fresh writer replaces the old one, so building again does not add to sheets that are
    // already there.
    FWorkbook = std::make_unique<TXlsWriter>();
    BuildLTAWorkbook(*FWorkbook);
}

// The lines from the checks are shown as errors but do not hold the user back: the workbook is
// built all the same. Only an exception from the build returns early, and then both buttons stay
// disabled.
void TfrmLTAResults::FormShow()
{
    lvLog->clear();
    for (const QString& line : LTAResultsChecks())
        AddLog(line, true);
    try {
        BuildWorkbook();
    } catch (const Exception& error) {
        ShowError(error.Message());
        return;
    }
    btnSave->setEnabled(true);
    btnUpload->setEnabled(true);
}

void TfrmLTAResults::btnSaveClick()
{
    const QString fileName = SaveFileNameWithExtension(this, QStringLiteral("Save"), LTASaveName(),
                                                       QStringLiteral("XLS (*.xls)"), QStringLiteral(".xls"));
    // An empty name means that the user cancelled.
    if (fileName.isEmpty())
        return;
    try {
        FWorkbook->SaveToFile(fileName);
    } catch (const Exception& error) {
        ShowError(error.Message());
    }
}

// Names the section the account is read from. The message about an upload that is not set up shows
// the same name, so the user is sent to the section that is really read.
QString TfrmLTAResults::UploadAccountGroup()
{
    return QStringLiteral("LTAResultsUpload");
}

namespace {

// A stalled transfer or an unanswered connection gives up after a minute.
constexpr int kUploadTimeoutMs = 60000;

// Ties the wait cursor to a scope, so that each override is matched by one restore, also when the
// transfer throws.
class TUploadWaitCursor {
  public:
    TUploadWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TUploadWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// Checks the account first, then writes the workbook to a temporary file and sends that file. An
// incomplete account ends here with a message that tells where to enter it, before any file is
// made.
void TfrmLTAResults::btnUploadClick()
{
    TOptionsStore store(EditionCode(Edition()));
    const TFtpAccount account = ReadFtpAccount(store, UploadAccountGroup());
    if (!account.Configured()) {
        ShowError(QStringLiteral("Sending the results is not set up: enter the federation's results FTP server "
                                 "(Host), the account (User) and its password (Password) in the section [%1] of "
                                 "%2. Until then, save the workbook and send it yourself.")
                      .arg(UploadAccountGroup(), QDir::toNativeSeparators(store.SecretsFileName())));
        return;
    }
    // A file of our own in the temporary folder, gone again whatever the upload's outcome.
    QTemporaryFile file(QDir(QDir::tempPath()).filePath(QStringLiteral("~XXXXXX.xls")));
    if (!file.open()) {
        ShowError(QStringLiteral("No temporary file can be made in %1: %2")
                      .arg(QDir::toNativeSeparators(QDir::tempPath()), file.errorString()));
        return;
    }
    // open was needed only to create the file under a unique name. It is closed so that the
    // workbook can be written to it by name, which an open handle could prevent on Windows. The
    // object keeps the name and removes the file when this method ends.
    file.close();
    TFtpResult result;
    try {
        FWorkbook->SaveToFile(file.fileName());
        // Declared inside the try block, so the normal cursor is back before a message appears,
        // whether the upload returns or throws.
        TUploadWaitCursor wait;
        result = FtpUpload(account, file.fileName(), QStringLiteral("ASoR"), LTARemoteFileName(), kUploadTimeoutMs);
    } catch (const Exception& error) {
        ShowError(error.Message());
        return;
    }
    // A failure to connect shows the error of the transfer itself. Once connected, a failure with
    // the folder or the storing gives one fixed text that offers another way to hand in the
    // results.
    switch (result.Failure) {
    case TFtpFailure::None:
        MessageDlg(
            QStringLiteral("Your tournament results have been received and we will contact you with any issues."),
            TMsgDlgType::mtInformation, mbOK);
        break;
    case TFtpFailure::Connect:
        ShowError(result.Error);
        break;
    case TFtpFailure::Folder:
    case TFtpFailure::Store:
        MessageDlg(QStringLiteral("Auto Submit failed, your results did not load successfully, please check you are "
                                  "connected to the internet. If the problem persists please send the whole TZJ "
                                  "file to your local county office."),
                   TMsgDlgType::mtError, mbOK);
        break;
    }
}

void TfrmLTAResults::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event again when a hidden dialog is shown once more; the flag keeps the
    // checks and the build to the first time.
    if (!FShown) {
        FShown = true;
        FormShow();
    }
}

void TfrmLTAResults::Execute(QWidget* owner)
{
    TfrmLTAResults dialog(owner);
    // Places the dialog's centre on the owner's: with the owner's centre at (500, 400) and the
    // dialog's own at (260, 180), it moves to (240, 220). Without an owner the placing is left to
    // Qt.
    if (owner)
        dialog.move(owner->geometry().center() - dialog.rect().center());
    dialog.exec();
}
