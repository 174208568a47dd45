#include "app/RestoreWizard.h"

#include "app/Main.h"
#include "foundation/Archive.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/Configuration.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
constexpr int RestoreWizardHelpContext = 10300;
const char* const NoTournamentBackupText = "This is not a valid tournament backup.";

// The entry's name comes from a file that may have been made anywhere: it becomes part of the path the
// tournament is written to, so only a plain file name in the archive's root is taken.
bool IsPlainBackupEntry(const TArchiveFATEntry& entry)
{
    const QString& name = entry.Name();
    return entry.Path().isEmpty() && !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

// Opens the backup and gives the name of its one tournament file; empty, after telling the user, when the
// file is no archive, holds other than one entry, or one whose name is no plain file name.
QString SingleBackupEntry(TArchive& archive, const QString& backupFile)
{
    try {
        archive.Open(backupFile);
        if (archive.FAT().Count() == 1 && IsPlainBackupEntry(*archive.FAT().Files(0)))
            return archive.FAT().Files(0)->Name();
    } catch (const std::exception&) {
    }
    MessageDlg(QLatin1String(NoTournamentBackupText), TMsgDlgType::mtError, mbOK);
    return QString();
}
} // namespace

TfrmRestoreWizard::TfrmRestoreWizard(TfrmMain& main)
    : TWizardForm(&main, QStringLiteral("Restore Wizard"), RestoreWizardHelpContext,
                  QStringLiteral("wizard\\restorewizard.bmp")),
      FMain(main)
{
    setObjectName(QStringLiteral("frmRestoreWizard"));

    QWidget* backup = AddPage(QStringLiteral("tsBackupFile"));
    edtBackupFileName = AddFileRow(backup, QStringLiteral("edtBackupFileName"), Button3, QStringLiteral("Button3"));
    static_cast<QVBoxLayout*>(backup->layout())->addStretch();
    Animate1 = AddBusyBar(AddPage(QStringLiteral("tsTesting")), QStringLiteral("Animate1"));
    QWidget* target = AddPage(QStringLiteral("tsTournamentFile"));
    edtTournamentFileName =
        AddFileRow(target, QStringLiteral("edtTournamentFileName"), Button4, QStringLiteral("Button4"));
    static_cast<QVBoxLayout*>(target->layout())->addStretch();
    Animate2 = AddBusyBar(AddPage(QStringLiteral("tsRestoring")), QStringLiteral("Animate2"));

    // An error the steps do not handle themselves is shown as the program shows any other.
    connect(btnNext, &QPushButton::clicked, this, [this] { FMain.RunFileCommand([this] { btnNextClick(); }); });
    connect(btnBack, &QPushButton::clicked, this, &TfrmRestoreWizard::btnBackClick);
    connect(Button3, &QPushButton::clicked, this, &TfrmRestoreWizard::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmRestoreWizard::Button4Click);

    ShowPage(0);
}

void TfrmRestoreWizard::ShowPage(int page)
{
    switch (page) {
    case 0:
        SetPage(page, QStringLiteral("File"), QStringLiteral("Select the backup file of your tournament"));
        btnBack->setEnabled(false);
        btnNext->setEnabled(true);
        break;
    case 1:
        SetPage(page, QStringLiteral("Testing"), QStringLiteral("Please wait while your backup is tested"));
        btnBack->setEnabled(false);
        btnNext->setEnabled(false);
        break;
    case 2:
        SetPage(page, QStringLiteral("File"), QStringLiteral("Select the filename for this tournament"));
        btnNext->setEnabled(true);
        btnNext->setText(QStringLiteral("Finish"));
        ProposeFileName();
        break;
    default:
        SetPage(page, lblPageTitle->text(), lblPageSubtitle->text());
        btnBack->setEnabled(false);
        btnNext->setEnabled(false);
        btnNext->setText(QStringLiteral("Close"));
        break;
    }
}

bool TfrmRestoreWizard::TestBackup()
{
    SetBusy(Animate1, true);
    bool valid = false;
    try {
        valid = IsValidArchive(edtBackupFileName->text());
    } catch (const std::exception&) {
        // A file that is no archive at all is no valid backup either.
        valid = false;
    }
    SetBusy(Animate1, false);
    if (!valid)
        MessageDlg(QStringLiteral("This file cannot does not contain a valid backup. The tournament will not be "
                                  "restored."),
                   TMsgDlgType::mtError, mbOK);
    return valid;
}

bool TfrmRestoreWizard::ProposeFileName()
{
    TArchive archive;
    const QString entry = SingleBackupEntry(archive, edtBackupFileName->text());
    if (entry.isEmpty())
        return false;
    const QString folder = Configuration().TournamentFolder;
    TournamentFileName = folder.isEmpty() ? QString() : FileInFolder(folder, entry);
    edtTournamentFileName->setText(TournamentFileName);
    return true;
}

bool TfrmRestoreWizard::RestoreBackup()
{
    // Checked before anything is closed or written: Finish must not restore what the target page refused.
    TArchive archive;
    if (SingleBackupEntry(archive, edtBackupFileName->text()).isEmpty())
        return false;

    FMain.CloseTournament();
    SetBusy(Animate2, true);
    try {
        // The file takes its new contents only once they are complete: a backup that fails to extract must
        // not leave the tournament it was to replace half overwritten.
        TMemoryStream tournament;
        archive.ExtractFileToStream(tournament, 0);
        QSaveFile target(TournamentFileName);
        if (!target.open(QIODevice::WriteOnly) || target.write(tournament.Data()) != tournament.Size() ||
            !target.commit())
            throw Exception(target.errorString());
        archive.Close();
        SetBusy(Animate2, false);
        FMain.OpenFile(TournamentFileName, false);
    } catch (const std::exception&) {
        SetBusy(Animate2, false);
        MessageDlg(QLatin1String(NoTournamentBackupText), TMsgDlgType::mtError, mbOK);
    }
    btnNext->setEnabled(true);
    accept();
    return true;
}

void TfrmRestoreWizard::btnNextClick()
{
    switch (ActivePage()) {
    case 0:
        if (!QFileInfo(edtBackupFileName->text()).isFile()) {
            ShowInvalidFileName();
            edtBackupFileName->setFocus();
            return;
        }
        ShowPage(1);
        ProcessMessages();
        ShowPage(TestBackup() ? 2 : 0);
        break;
    case 2:
        if (edtTournamentFileName->text().trimmed().isEmpty()) {
            ShowInvalidFileName();
            return;
        }
        TournamentFileName = edtTournamentFileName->text();
        if (QFileInfo::exists(TournamentFileName) &&
            MessageDlg(QStringLiteral("%1 already exists.\r\nDo you want to replace it?").arg(TournamentFileName),
                       TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
            return;
        ShowPage(3);
        if (!RestoreBackup())
            ShowPage(0);
        break;
    default:
        break;
    }
}

void TfrmRestoreWizard::btnBackClick()
{
    switch (ActivePage()) {
    case 1:
    case 2:
        ShowPage(0);
        break;
    case 3:
        ShowPage(1);
        break;
    default:
        break;
    }
}

void TfrmRestoreWizard::Button3Click()
{
    const QString chosen = FileChooser().OpenFileName(this, QStringLiteral("Open Backup"), Configuration().BackupFolder,
                                                      QLatin1String(BackupFileFilter));
    if (!chosen.isEmpty())
        edtBackupFileName->setText(chosen);
}

void TfrmRestoreWizard::Button4Click()
{
    const QString chosen =
        ChooseFileToWrite(QStringLiteral("Restore Tournament"), Configuration().TournamentFolder,
                          QFileInfo(TournamentFileName).fileName(), TfrmMain::TournamentFilter, QStringLiteral(".zj"));
    if (chosen.isEmpty())
        return;
    edtTournamentFileName->setText(chosen);
    TournamentFileName = chosen;
}
