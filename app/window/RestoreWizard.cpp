#include "app/window/RestoreWizard.h"

#include "app/window/Main.h"
#include "database/Datamod.h"
#include "foundation/Archive.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/Configuration.h"
#include "model/core/Tournament.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ProgressBar.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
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

    // The tournament open now is opened again when the restore fails.
    const QString previous = ::Tournament && ::Tournament->Active() ? DM->TournamentFileName() : QString();
    FMain.CloseTournament();
    SetBusy(Animate2, true);
    // The backup's file is written beside the target and opened there first: only a file that opens as a
    // tournament takes the target's name, so a backup holding anything else leaves the target as it was.
    const QString restoring = TournamentFileName + QStringLiteral(".restoring");
    bool restored = false;
    try {
        TMemoryStream tournament;
        archive.ExtractFileToStream(tournament, 0);
        archive.Close();
        QSaveFile written(restoring);
        if (!written.open(QIODevice::WriteOnly) || written.write(tournament.Data()) != tournament.Size() ||
            !written.commit())
            throw Exception(written.errorString());
        restored = OpensAsTournament(restoring) && RenameOver(restoring, TournamentFileName);
    } catch (const std::exception&) {
        restored = false;
    }
    if (!restored)
        QFile::remove(restoring);
    SetBusy(Animate2, false);
    if (restored) {
        FMain.OpenFile(TournamentFileName, false);
    } else {
        MessageDlg(QLatin1String(NoTournamentBackupText), TMsgDlgType::mtError, mbOK);
        if (!previous.isEmpty())
            FMain.OpenFile(previous, false);
    }
    btnNext->setEnabled(true);
    accept();
    return true;
}

bool TfrmRestoreWizard::OpensAsTournament(const QString& fileName)
{
    // The trial open is no visit of the user's: the recent files stay as they were.
    TConfiguration& options = Configuration();
    const QString recent[] = {options.Tournament1,         options.TournamentFileName1, options.Tournament2,
                              options.TournamentFileName2, options.Tournament3,         options.TournamentFileName3};
    FMain.OpenFile(fileName, false);
    const bool opened = ::Tournament && ::Tournament->Active();
    FMain.CloseTournament();
    options.Tournament1 = recent[0];
    options.TournamentFileName1 = recent[1];
    options.Tournament2 = recent[2];
    options.TournamentFileName2 = recent[3];
    options.Tournament3 = recent[4];
    options.TournamentFileName3 = recent[5];
    return opened;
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
    // Without a target yet the dialog proposes the tournament's own name, the one it has in the backup.
    QString proposal = QFileInfo(TournamentFileName).fileName();
    if (proposal.isEmpty()) {
        TArchive archive;
        try {
            archive.Open(edtBackupFileName->text());
            if (archive.FAT().Count() > 0 && IsPlainBackupEntry(*archive.FAT().Files(0)))
                proposal = archive.FAT().Files(0)->Name();
        } catch (const std::exception&) {
        }
    }
    const QString chosen = ChooseFileToWrite(QStringLiteral("Restore Tournament"), Configuration().TournamentFolder,
                                             proposal, TfrmMain::TournamentFilter, QStringLiteral(".zj"));
    if (chosen.isEmpty())
        return;
    edtTournamentFileName->setText(chosen);
    TournamentFileName = chosen;
}
