/*
 * Guides the user through a backup in three pages: choosing the file, waiting, and the result. The
 * Finish button checks the chosen name, stores it in BackupFileName and runs MakeBackup between
 * the waiting and the result page. MakeBackup does its work in the same call, with the tournament
 * closed for as long as its file is compacted and packed, and opens it again whether or not that
 * succeeded. It also sets the result label for a failure, so the last page needs no outcome passed
 * to it.
 */
#include "app/window/BackupWizard.h"

#include "app/window/Main.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Archive.h"
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "model/core/Tournament.h"
#include "model/finance/TournamentInformation.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"

#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int BackupWizardHelpContext = 10200;

// The tournament and its information can each be null; the name is then empty and the proposed
// file name starts with just "Backup of ".
QString BackupTournamentName()
{
    return ::Tournament && ::Tournament->TournamentInformation ? ::Tournament->TournamentInformation->FTournamentName
                                                               : QString();
}

// "Backup of <name>", the name without the characters file names cannot hold.
QString BackupBaseName(const QString& tournamentName)
{
    return QStringLiteral("Backup of %1").arg(RemoveInvalidFileNameChars(tournamentName));
}
} // namespace

QLineEdit* TfrmBackupWizard::AddShownValue(QGroupBox* box, const char* caption, const char* name)
{
    QLineEdit* edit = nullptr;
    AddValueRow(box, QString::fromLatin1(caption), edit, QLatin1String(name));
    // No focus by tab or click, so the text cannot be typed over; the window's own colour as
    // background shows this to the user.
    edit->setFocusPolicy(Qt::NoFocus);
    QPalette grey = edit->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    edit->setPalette(grey);
    return edit;
}

TfrmBackupWizard::TfrmBackupWizard(TfrmMain& main)
    : TWizardForm(&main, QStringLiteral("Backup Wizard"), BackupWizardHelpContext,
                  QStringLiteral("wizard\\backupwizard.bmp")),
      FMain(main)
{
    setObjectName(QStringLiteral("frmBackupWizard"));
    btnNext->setDefault(true);

    // The pages are added in the order of the numbers ShowPage and btnNextClick work with: tsFile
    // is 0, tsWait 1 and tsResult 2. A page put in between shifts these numbers.
    QWidget* file = AddPage(QStringLiteral("tsFile"));
    auto* current = new QGroupBox(QStringLiteral("Current Tournament"), file);
    new QVBoxLayout(current);
    edtTournament = AddShownValue(current, "Tournament:", "edtTournament");
    edtTournamentFileName = AddShownValue(current, "Filename:", "edtTournamentFileName");
    file->layout()->addWidget(current);
    auto* backup = new QGroupBox(QStringLiteral("Backup"), file);
    new QVBoxLayout(backup);
    edtBackupFileName = AddFileRow(backup, QStringLiteral("edtBackupFileName"), Button3, QStringLiteral("Button3"));
    file->layout()->addWidget(backup);
    static_cast<QVBoxLayout*>(file->layout())->addStretch();

    Animate1 = AddBusyBar(AddPage(QStringLiteral("tsWait")), QStringLiteral("Animate1"));

    QWidget* result = AddPage(QStringLiteral("tsResult"));
    // "Finished!" is the text for success; MakeBackup replaces it with a red "Error" when the
    // backup fails.
    lblResult = new QLabel(QStringLiteral("Finished!"), result);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    QFont large = lblResult->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.5);
    lblResult->setFont(large);
    Label5 = new QLabel(QStringLiteral("Click close to return to your tournament"), result);
    Label5->setObjectName(QStringLiteral("Label5"));
    result->layout()->addWidget(lblResult);
    result->layout()->addWidget(Label5);
    static_cast<QVBoxLayout*>(result->layout())->addStretch();

    // An error the steps do not handle themselves is shown as the program shows any other.
    connect(btnNext, &QPushButton::clicked, this, [this] { FMain.RunFileCommand([this] { btnNextClick(); }); });
    connect(btnBack, &QPushButton::clicked, this, &TfrmBackupWizard::btnBackClick);
    connect(Button3, &QPushButton::clicked, this, &TfrmBackupWizard::Button3Click);

    // Called once the pages and labels exist, to set the first page's title and buttons.
    ShowPage(0);
    const TConfiguration& options = Configuration();
    edtTournament->setText(options.Tournament1);
    edtTournamentFileName->setText(options.TournamentFileName1);
    const QString tournamentName = BackupTournamentName();
    // Has no time or extension, unlike the name put in the edit below; Button3Click falls back on
    // it when that edit is empty.
    FSaveDialogFileName = BackupBaseName(tournamentName);
    edtBackupFileName->setText(DefaultBackupFileName(tournamentName, options.BackupFolder, Clock().CurrentDateTime()));
}

QString TfrmBackupWizard::DefaultBackupFileName(const QString& tournamentName, const QString& backupFolder,
                                                const QDateTime& now)
{
    // The time goes down to the minute: a backup of "Open" at 14:07 ends in "-1407.ZJBackup", and
    // a second one within that minute is proposed under the same name.
    return FileInFolder(backupFolder, BackupBaseName(tournamentName) + QLatin1Char('-') +
                                          now.toString(QStringLiteral("yyyyMMdd-hhmm")) + QStringLiteral(".ZJBackup"));
}

void TfrmBackupWizard::ShowPage(int page)
{
    switch (page) {
    case 0:
        SetPage(page, QStringLiteral("File"), QStringLiteral("Select the filename for the backup"));
        btnBack->setEnabled(false);
        btnNext->setEnabled(true);
        btnNext->setText(QStringLiteral("Finish"));
        break;
    // Back and Next are both off, since nothing can be chosen until MakeBackup returns; the
    // default case turns Next on again.
    case 1:
        SetPage(page, QStringLiteral("Wait"), QStringLiteral("Please hold on while your backup is created"));
        btnBack->setEnabled(false);
        btnNext->setEnabled(false);
        break;
    // The result page is the end of the road: Back and Cancel are hidden and no other case shows
    // them again, which leaves Close.
    default:
        SetPage(page, QString(), QString());
        btnBack->setVisible(false);
        btnCancel->setVisible(false);
        btnNext->setEnabled(true);
        btnNext->setText(QStringLiteral("Close"));
        break;
    }
}

void TfrmBackupWizard::btnNextClick()
{
    // The one button serves all pages: on the result page it closes the wizard, on the waiting
    // page it does nothing, and on the file page it goes on to the backup.
    if (ActivePage() != 0) {
        if (ActivePage() == 2)
            accept();
        return;
    }
    BackupFileName = edtBackupFileName->text();
    // Packing the tournament into its own file would empty it before it is read.
    const bool isTournamentFile = QFileInfo(BackupFileName).absoluteFilePath() ==
                                  QFileInfo(Configuration().TournamentFileName1).absoluteFilePath();
    // Trimming serves the test alone, so a name of three spaces is refused while any other name is
    // used exactly as typed. A refusal stays on the file page with the cursor in the edit.
    if (BackupFileName.trimmed().isEmpty() || isTournamentFile) {
        ShowInvalidFileName();
        edtBackupFileName->setFocus();
        return;
    }
    // The waiting page comes first so that MakeBackup can have it painted. The result page follows
    // failure as well as success, so the return value is not needed here.
    ShowPage(1);
    MakeBackup();
    ShowPage(2);
}

void TfrmBackupWizard::btnBackClick()
{
    if (ActivePage() == 1)
        ShowPage(0);
}

void TfrmBackupWizard::Button3Click()
{
    // The dialog starts from the name now in the edit, so choosing twice continues from the first
    // choice.
    const QString start = edtBackupFileName->text().isEmpty() ? FSaveDialogFileName : edtBackupFileName->text();
    const QString chosen = ChooseFileToWrite(QStringLiteral("Backup Tournament"), Configuration().BackupFolder, start,
                                             BackupFileFilter, QStringLiteral(".ZJBackup"));
    if (!chosen.isEmpty())
        edtBackupFileName->setText(chosen);
}

bool TfrmBackupWizard::MakeBackup()
{
    const QString tournamentFile = Configuration().TournamentFileName1;
    SetScreenCursor(Qt::WaitCursor);
    // Lets the waiting page paint before the long work, which runs in this thread and holds up the
    // event loop.
    ProcessMessages();
    // Keeps clicks and keys away from the wizard until the work is done.
    setEnabled(false);
    // Compact and the archive need the file to themselves, so the data module closes it first.
    DM->Close();
    SetBusy(Animate1, true);

    // The archive is written under a name of its own and takes the chosen name only when whole: a write that
    // fails midway leaves nothing under that name, and an earlier backup of that name as it was.
    const QString partName = BackupFileName + QStringLiteral(".part");
    // A failed compaction is as much a failed backup as a failed write: the file may still be whole, but
    // no backup of it was made.
    bool failed = false;
    try {
        // Compacting comes before packing, so that the archive holds the compacted file.
        FMain.Files().Compact(tournamentFile);
        ArchiveOneFile(partName, tournamentFile);
        // A rename that reports false is turned into an exception, so that it ends in the same
        // clean-up as a failed write.
        if (!RenameOver(partName, BackupFileName))
            throw EArchiveError(QStringLiteral("Write error."));
    } catch (const std::exception&) {
        failed = true;
        // Harmless when compaction failed before a part file was made: removing a file that does
        // not exist just returns false.
        QFile::remove(partName);
    }

    SetBusy(Animate1, false);
    setEnabled(true);
    if (failed) {
        MessageDlg(QStringLiteral("An error occurred during the backup.\r\nThe disk might be full or corrupt."),
                   TMsgDlgType::mtError, mbOK);
        lblResult->setText(QStringLiteral("Error"));
        QPalette red = lblResult->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        lblResult->setPalette(red);
    }
    // Runs after failure too, so the user returns to an open tournament either way.
    DM->Open();
    if (!failed)
        WriteSettingFloat(QStringLiteral("LastBackup"), Now());
    return !failed;
}
