// The tournament file commands of the main window: new, open (with the structure upgrade and the data
// conversions of older files), load, close and compaction, backup and restore, the recent files and the player
// database.
#include "app/window/Main.h"

#include "app/window/BackupWizard.h"
#include "app/online/OnlineEntryCommands.h"
#include "app/window/OverviewPage.h"
#include "app/window/RestoreWizard.h"
#include "app/commands/TournamentFileStore.h"
#include "app/links/WorkstationNetwork.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/Configuration.h"
#include "foundation/OpenedFile.h"
#include "foundation/Progress.h"
#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "network/ui/TVInterfaceFeed.h"
#include "online/TournamentUploadThread.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "platform/ui/FileChooser.h"
#include "platform/ui/Forms.h"
#include "views/MainViews.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <utility>

namespace {
// The program's own version, written to the action log at every open.
constexpr int ProgramVersionMajor = 2025;
constexpr int ProgramVersionMinor = 3;

// Action log codes of the file commands.
constexpr int LogCategoryFile = 7;
constexpr int LogActionOpenFile = 12;
constexpr int LogActionCloseFile = 13;

constexpr int KNLTBDownloadFileType = 1;

void ReportUnopenableFile(const QString& fileName, const QString& error)
{
    SetScreenCursor(Qt::ArrowCursor);
    MessageDlg(QStringLiteral("This Brackora file could not be opened. Please check the *.zj filename for unusual "
                              "characters.\r\n\r\nDatabase Error: ") +
                   error + QStringLiteral("\r\n\r\n") + fileName,
               TMsgDlgType::mtInformation, mbOK);
}

} // namespace

void TfrmMain::AttachFileCommands()
{
    const auto attach = [this](const char* name, void (TfrmMain::*command)()) {
        FActions.Attach(QLatin1String(name),
                        [this, command] { RunFileCommand([this, command] { (this->*command)(); }); });
    };
    attach("TournamentNew", &TfrmMain::TournamentNewExecute);
    attach("TournamentOpen", &TfrmMain::TournamentOpenExecute);
    attach("TournamentClose", &TfrmMain::CloseTournament);
    attach("TournamentOpenLast1", &TfrmMain::TournamentOpenLast1Execute);
    attach("TournamentOpenLast2", &TfrmMain::TournamentOpenLast2Execute);
    attach("TournamentOpenLast3", &TfrmMain::TournamentOpenLast3Execute);
    attach("TournamentBackup", &TfrmMain::TournamentBackupExecute);
    attach("TournamentRestore", &TfrmMain::TournamentRestoreExecute);
    SetRestoreBackupHandler([this](const QString& fileName) { RestoreFromBackup(fileName); });
    SetFrameKeyCommand(fkOpenWithUpgrade, [this] { RunFileCommand([this] { OpenWithUpgrade(); }); });
}

void TfrmMain::RunFileCommand(const std::function<void()>& command)
{
    try {
        command();
    } catch (const EAbort&) {
    } catch (const Exception& e) {
        SetScreenCursor(Qt::ArrowCursor);
        ShowError(e.Message());
    } catch (const std::exception& e) {
        SetScreenCursor(Qt::ArrowCursor);
        ShowError(QString::fromLocal8Bit(e.what()));
    }
}

void TfrmMain::TournamentNewExecute()
{
    // The chooser's own overwrite prompt comes first; losing a tournament deserves a second question.
    const QString fileName =
        SaveFileNameWithExtension(this, QStringLiteral("New Tournament"), Configuration().TournamentFolder,
                                  QLatin1String(TournamentFilter), QStringLiteral(".zj"));
    if (fileName.isEmpty())
        return;
    if (QFileInfo::exists(fileName) &&
        MessageDlg(QStringLiteral("If you overwrite the file %1, all existing data in that tournament will be "
                                  "lost.\r\nDo you want to continue?")
                       .arg(fileName),
                   TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes)
        return;
    // The defaults are written into the new file before it is opened as a tournament.
    if (ConnectEmptyTournament(fileName))
        InitNewTournament();
}

bool TfrmMain::ConnectEmptyTournament(const QString& fileName)
{
    CloseTournament();
    if (!FFiles->WriteEmptyTournament(fileName))
        return false;
    CloseTournament();
    DM->SetTournamentFileName(fileName);
    DM->Open();
    WriteFileSport();
    return true;
}

bool TfrmMain::CreateFromEmptyTournament(const QString& fileName)
{
    if (!ConnectEmptyTournament(fileName))
        return false;
    OpenFile(fileName, false);
    return true;
}

void TfrmMain::TournamentOpenExecute()
{
    ChooseAndOpenFile(false);
}

void TfrmMain::OpenWithUpgrade()
{
    ChooseAndOpenFile(true);
}

void TfrmMain::ChooseAndOpenFile(bool forceUpdate)
{
    const QString fileName = FileChooser().OpenFileName(
        this, QStringLiteral("Open Tournament"), Configuration().TournamentFolder, QLatin1String(TournamentFilter));
    if (!fileName.isEmpty())
        OpenFile(fileName, forceUpdate);
}

void TfrmMain::OpenRecentFile(int index)
{
    const TConfiguration& options = Configuration();
    const QString fileName = index == 1   ? options.TournamentFileName1
                             : index == 2 ? options.TournamentFileName2
                                          : options.TournamentFileName3;
    if (!fileName.isEmpty() && QFileInfo::exists(fileName))
        OpenFile(fileName, false);
}

void TfrmMain::OpenFile(const QString& FileName, bool ForceUpdate)
{
    if (TTournamentFileStore::IsReadOnly(FileName) && QFileInfo::exists(FileName)) {
        MessageDlg(QStringLiteral("This file %1 is read-only and cannot be opened.").arg(FileName),
                   TMsgDlgType::mtError, mbOK);
        return;
    }
    TTournament& t = *::Tournament;
    // The close, the load and the views each ask for the start page; it is built once, at the end.
    const TOverviewPage::THold overviewOnce(*FOverviewPage);
    {
        TScreenWaitCursor wait;
        CloseTournament();
        DM->SetTournamentFileName(FileName);
        try {
            DM->Open();
        } catch (const EProviderError& e) {
            ReportUnopenableFile(FileName, e.Message());
            return;
        } catch (const EDatabaseError& e) {
            ReportUnopenableFile(FileName, e.Message());
            return;
        }
        // The sport decides which tables are read and how the upgrade converts: a file made under another
        // sport brings its sport first.
        TakeFileSport();
        // The conversions are chosen by the version the file had before the upgrade wrote the current one.
        const int fileVersion = ReadSettingInteger(QStringLiteral("Version"), 0);
        // The loader numbers the draws of files from before round numbers were kept, and stores them;
        // the upgrade writes the current version, so the next open finds the numbers and writes nothing.
        OpenedFileVersion = fileVersion;
        if (ForceUpdate || fileVersion < CurrentStructureVersion)
            FFiles->UpgradeOnCopy(FileName, fileVersion, true);
        t.SetState({tsOpen, tsLoading});
    }

    TScreenWaitCursor wait;
    int result = LoadTournament(1);
    if (result == -1) {
        // A first attempt that failed in the database usually meets a file whose structure is behind.
        // The load only appends: what the failed attempt read must not be there twice.
        t.Clear();
        FFiles->UpgradeOnCopy(FileName, OpenedFileVersion, false);
        result = LoadTournament(2);
    }
    if (result < 0) {
        // The loader has told the user; a half-read model must not be shown or worked on. Nothing was
        // opened, so the close writes no log entry.
        t.SetState({tsClosed});
        CloseTournament();
        return;
    }
    // A file opened for the first time gets the window's defaults written: in one write of the file.
    WriteSettingsTogether([this] { LoadTournamentSettings(); });
    LoadDeletedInternetPlayers();
    ConnectUploadFeeds(t);
    ConnectLivescore();
    ApplyTVServerSetting();
    // The order-of-play view made its day tabs while the file was read, before its settings said whether the
    // tournament uses an order of play: a general-edition file that does gets them now.
    if (UseOOP() && FDayTabs && FDayTabs->count() == 0)
        FViews->BuildOrderOfPlayTabs();
    if (t.TournamentInformation)
        Configuration().AddRecentFile(t.TournamentInformation->FTournamentName, FileName);
    else
        Configuration().AddRecentFile(QString(), FileName);
    BuildNavigation();
    InitMenus();
    ShowView(viOverview);
    ShowOverviewHTML();
}

void TfrmMain::ReloadAfterUndoneCommand()
{
    // Taken at the rollback, while the command's file is still the one open; a later undone command of
    // another file replaces it.
    FReloadFile = DM ? DM->TournamentFileName() : QString();
    FReloadOpening = FFileOpening;
    if (std::exchange(FReloadPending, true))
        return;
    QTimer::singleShot(0, this, [this] { ReloadWhenCommandClosed(); });
}

void TfrmMain::ReloadWhenCommandClosed()
{
    // The message that tells why, and the command's own dialog, close first.
    if (QApplication::activeModalWidget()) {
        QTimer::singleShot(50, this, [this] { ReloadWhenCommandClosed(); });
        return;
    }
    FReloadPending = false;
    const QString fileName = std::exchange(FReloadFile, QString());
    if (FReloadOpening != FFileOpening || fileName.isEmpty() || !DM || DM->TournamentFileName() != fileName)
        return;
    if (::Tournament && ::Tournament->Active())
        OpenFile(fileName, false);
}

int TfrmMain::LoadTournament(int AttemptNr)
{
    TTournament& t = *::Tournament;
    t.FOnBeginTransaction = [] { DM->BeginTransaction(); };
    t.FOnCommitTransaction = [] { DM->CommitTransaction(); };
    // The tournament outlives a window made and freed by a check.
    t.FOnRollbackTransaction = [window = QPointer<TfrmMain>(this)] {
        DM->RollbackTransaction();
        if (window)
            window->ReloadAfterUndoneCommand();
    };
    // Status and value changes of the load itself are no news.
    const TTournamentEvent statusChanged = t.FOnTournamentStatusChanged;
    const TTournamentValueEvent valueChanged = t.FOnTournamentValueChanged;
    t.FOnTournamentStatusChanged = nullptr;
    t.FOnTournamentValueChanged = nullptr;

    // The draws and events of the file call the views as soon as they are there.
    FViews->AssignTournamentHandlers(t);
    ShowProgressWindow(QStringLiteral("Open Tournament"));
    int result = 0;
    try {
        result = DM->OpenTournament(AttemptNr);
    } catch (...) {
        CloseProgressWindow();
        t.FOnTournamentStatusChanged = statusChanged;
        t.FOnTournamentValueChanged = valueChanged;
        throw;
    }
    CloseProgressWindow();
    if (result < 0) {
        t.FOnTournamentStatusChanged = statusChanged;
        t.FOnTournamentValueChanged = valueChanged;
        return result;
    }

    TTournamentLog& log = TheTournamentLog();
    log.AddComputerInfo();
    log.Add(QStringLiteral("Version %1.%2").arg(ProgramVersionMajor).arg(ProgramVersionMinor));
    SaveTournamentLog(LogCategoryFile, LogActionOpenFile, 0);

    if (t.FOrganization == KOrganizationKNLTB)
        for (TTournamentFile* file : *t.TournamentFiles)
            if (file->FFileType == KNLTBDownloadFileType) {
                DM->KNLTBCleanUp();
                break;
            }

    for (TEntry* entry : *t.Entries)
        if (entry->FStageEntries->Count() == 0)
            entry->AddToStageType(stMainDraw);
    for (int i = t.StageEntries->Count() - 1; i >= 0; --i) {
        TStageEntry* stageEntry = (*t.StageEntries)[i];
        if (!stageEntry->FEntry)
            stageEntry->Delete();
    }

    t.SetActive(true);
    FViews->TournamentOpened();
    InitMenus();
    BuildNavigation();
    t.InitIsPlaying();
    ShowOverviewHTML();
    t.PlayersList->SortName();
    InitRankingCategories();

    TTournamentStates state = t.State();
    state.Exclude(tsLoading);
    t.SetState(state);
    t.FOnTournamentStatusChanged = statusChanged;
    t.FOnTournamentValueChanged = valueChanged;
    CheckCourtSurfaces();
    return 0;
}

void TfrmMain::CloseTournament()
{
    TTournament& t = *::Tournament;
    if (t.State().Contains(tsOpen)) {
        TheTournamentLog().AddComputerInfo();
        SaveTournamentLog(LogCategoryFile, LogActionCloseFile, 0);
    }
    FWorkstationNetwork = TWorkstationNetwork();
    ApplyWorkstationNetwork(*this);
    t.FAutoUploadResults = false;
    if (TTournamentUploadThread* upload = UploadThread())
        upload->ClearCache();
    // The TV system's answers still to come are not logged into a closed file.
    TVTournamentClosing();
    // No tree node or tab may keep an object of the tournament that is emptied now.
    FViews->TournamentClosing();
    ++FFileOpening;
    if (DM)
        DM->Close();
    t.SetState({tsClosed});
    // What waited for the closed file's next publication is no news of the next file, nor of Exit: closed,
    // nothing stores these counters.
    t.SetNumDrawsChanged(0);
    t.SetNumResultsAutoPublished(0);
    t.FPublishedUntil = 0;
    if (!(FClosedForGood && FEndsProgram && FOwnTournament.get() == &t))
        t.Clear();
    t.SetActive(false);
    // The boxes must not keep the locations just freed.
    FillLocationFilters();
    FDrawFrame = false;
    FLinkCode.clear();
    if (FOnPublicationState)
        FOnPublicationState();
    // A window closed for good shows nothing more: its view, menus and start page are not made again.
    if (FClosedForGood)
        return;
    ReturnToOwnSport();
    ShowView(viOverview);
    InitMenus();
    ShowOverviewHTML();
}

void TfrmMain::TournamentBackupExecute()
{
    TfrmBackupWizard wizard(*this);
    wizard.exec();
}

void TfrmMain::TournamentRestoreExecute()
{
    TfrmRestoreWizard wizard(*this);
    wizard.exec();
}

void TfrmMain::RestoreFromBackup(const QString& FileName)
{
    TfrmRestoreWizard wizard(*this);
    // The backup is what is restored from; the file restored to is chosen in the wizard.
    wizard.edtBackupFileName->setText(FileName);
    wizard.exec();
}
