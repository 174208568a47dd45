/*
 * Fetches the list of program updates, lets the user pick from it, downloads the picked files and
 * hands them to a separate updater process. CheckForUpdates runs the dialog; the first show event
 * queues FormActivate, which fills the list, and btnDownloadClick then drives DownloadUpdate,
 * InstallUpdate and StartInstall in that order. The work blocks the window's thread, so
 * ShowProgress pumps the event queue to keep the Cancel button alive. FUpdateStatus carries the
 * outcome and is set before CloseForm ends the dialog; FUpdaterProcessID and FUpdaterHWnd, zero
 * when unset, stand for the running updater.
 */
#include "app/extras/FAutoUpdate.h"

#include "foundation/ShellHelpers.h"
#include "foundation/VersionInfo.h"
#include "online/HttpsTransfer.h"
#include "online/SyncServices.h"
#include "online/XZJSync.h"
#include "platform/system/Folders.h"
#include "platform/ui/Animate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

namespace {
constexpr int kReadTimeoutMs = 20000;
constexpr int kWindowTries = 10;
constexpr int kTryPauseMs = 100;

// The service's file name may only name a file in the temporary folder: no folder part, no "..", no
// absolute path.
bool IsPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == u'.' || name == QStringLiteral(".."))
        return false;
    // Both slashes and the colon are refused on every platform, so "setup.exe" passes while
    // "sub/setup.exe" and "C:setup.exe" do not.
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name.contains(QChar(0)))
        return false;
    return !QDir::isAbsolutePath(name);
}
} // namespace

// Takes kilobytes: 1023 gives "1023 KB", 1024 gives "1.0 MB" and 1536 gives "1.5 MB", with the
// decimal separator of the format settings.
QString FileSizeText(int kilobytes)
{
    if (kilobytes < 1024)
        return QString::number(kilobytes) + QStringLiteral(" KB");
    QString text = QString::number(kilobytes / 1024.0, 'f', 1);
    text.replace(u'.', FormatSettings().DecimalSeparator);
    return text + QStringLiteral(" MB");
}

TFormAutoUpdate::TFormAutoUpdate(QWidget* parent)
    : QDialog(parent), TempFolder(GetTempDirectory()), ProgramFolder(::ProgramFolder()),
      FInstaller(std::make_shared<TNoUpdateInstaller>())
{
    setObjectName(QStringLiteral("FormAutoUpdate"));
    setWindowTitle(QStringLiteral("Auto Update"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    pcMain = new QStackedWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    tsProgress = new QWidget;
    tsProgress->setObjectName(QStringLiteral("tsProgress"));
    auto* progress = new QVBoxLayout(tsProgress);
    lblAction = new QLabel(tsProgress);
    lblAction->setObjectName(QStringLiteral("lblAction"));
    Animate = new TAnimate(tsProgress);
    Animate->setObjectName(QStringLiteral("Animate"));
    ProgressBar = new QProgressBar(tsProgress);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    btnCancel = new QPushButton(QStringLiteral("Cancel"), tsProgress);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    progress->addWidget(lblAction);
    progress->addWidget(Animate);
    progress->addWidget(ProgressBar);
    progress->addWidget(btnCancel, 0, Qt::AlignRight);
    pcMain->addWidget(tsProgress);

    tsDownloads = new QWidget;
    tsDownloads->setObjectName(QStringLiteral("tsDownloads"));
    auto* downloads = new QVBoxLayout(tsDownloads);
    lvDownloads = new QTreeWidget(tsDownloads);
    lvDownloads->setObjectName(QStringLiteral("lvDownloads"));
    lvDownloads->setRootIsDecorated(false);
    lvDownloads->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDownloads->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDownloads->setHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Version"), QStringLiteral("Date"), QStringLiteral("Size")});
    const int widths[] = {250, 75, 120, 75};
    for (int i = 0; i < 4; ++i)
        lvDownloads->setColumnWidth(i, widths[i]);
    downloads->addWidget(lvDownloads);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnDownload = new QPushButton(QStringLiteral("Download"), tsDownloads);
    btnDownload->setObjectName(QStringLiteral("btnDownload"));
    btnDownload->setDefault(true);
    btnExit = new QPushButton(QStringLiteral("Cancel"), tsDownloads);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    buttons->addWidget(btnDownload);
    buttons->addWidget(btnExit);
    downloads->addLayout(buttons);
    pcMain->addWidget(tsDownloads);

    tsInstall = new QWidget;
    tsInstall->setObjectName(QStringLiteral("tsInstall"));
    pcMain->addWidget(tsInstall);

    // Qt sends itemChanged for changes made in code too, so code that fills the list has to block
    // the signals.
    connect(lvDownloads, &QTreeWidget::itemChanged, this, [this] { lvDownloadsChange(); });
    connect(btnDownload, &QPushButton::clicked, this, [this] { btnDownloadClick(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

TFormAutoUpdate::~TFormAutoUpdate() = default;

void TFormAutoUpdate::SetInstaller(std::shared_ptr<UpdateInstaller> installer)
{
    FInstaller = installer ? std::move(installer) : std::make_shared<TNoUpdateInstaller>();
}

int TFormAutoUpdate::CheckForUpdates()
{
    // A new run must not address an updater remembered from an earlier one.
    FUpdaterProcessID = 0;
    FUpdaterHWnd = 0;
    pcMain->setCurrentWidget(tsProgress);
    lblAction->setText(QStringLiteral("Checking for updates"));
    exec();
    return FUpdateStatus;
}

void TFormAutoUpdate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Qt sends a show event each time the window is shown again, so the flag lets only the first
    // one request the list.
    if (!FActivated) {
        FActivated = true;
        // After the window is on screen, as the list request blocks while it runs.
        QMetaObject::invokeMethod(
            this, [this] { FormActivate(); }, Qt::QueuedConnection);
    }
}

void TFormAutoUpdate::CloseForm()
{
    // Unchecking items while the window goes away means nothing any more.
    lvDownloads->blockSignals(true);
    done(FUpdateStatus);
}

void TFormAutoUpdate::ShowProgress(qint64 position, qint64 maximum)
{
    // The bar takes an int; large transfers are shown in kilobytes.
    const int shift = maximum > std::numeric_limits<int>::max() ? 10 : 0;
    // Both values are shifted alike, so the proportion holds: 3,000,000,000 bytes exceed the int
    // range and become 2,929,687 kilobytes.
    ProgressBar->setMaximum(int(maximum >> shift));
    ProgressBar->setValue(int(position >> shift));
    ProgressBar->repaint();
    lblAction->repaint();
    // Lets clicks and repaints through while a transfer blocks. btnCancelClick can therefore run
    // inside this call, before it returns to the download.
    QCoreApplication::processEvents();
}

bool TFormAutoUpdate::GetUpdateList()
{
    FProductUpdates.Clear();
    FListError.clear();
    // The build the About box names: the block is in the program, or in a tree of shared libraries in the
    // library that holds it.
    TVSFixedFileInfo info;
    const bool hasVersion = ReadFixedFileInfo(ProgramVersionFileName(), info);
    // The low half of the file version holds its third and fourth parts: 2025.3.9485.18566 gives
    // 9485 and 18566. Without a version block both are sent as 0.
    const int buildHi = hasVersion ? HiWord(info.dwFileVersionLS) : 0;
    const int buildLo = hasVersion ? LoWord(info.dwFileVersionLS) : 0;
    TXZJSync sync(QStringLiteral("AUTOUPDATE"));
    sync.AddActionProductInfo(Organization, Product, Sport, VersionHi, VersionLo, buildHi, buildLo, Language);
    if (UseProxy) {
        sync.SetProxyServer(ProxyServer);
        sync.SetProxyPort(ProxyPort);
    }
    // False means the list could not be fetched, with the reason in FListError; an answer without
    // groups is a success with an empty list.
    if (sync.Synchronize() != SYNC_OK) {
        FListError = SyncErrorText(sync);
        return false;
    }
    TXMLNode* result = sync.ResultNode();
    TXMLNodes& groups = result->Nodes();
    for (int i = 0; i < groups.Count(); ++i) {
        TXMLNode* group = groups.Items(i);
        if (group->Name().compare(QStringLiteral("GROUP"), Qt::CaseInsensitive) != 0)
            continue;
        TProductUpdate* u = FProductUpdates.Add();
        u->FName = sync.GetItemAsString(group, QStringLiteral("Name"));
        u->FDescription = sync.GetItemAsString(group, QStringLiteral("Description"));
        u->FDownload = sync.GetItemAsString(group, QStringLiteral("URL"));
        u->FFilename = sync.GetItemAsString(group, QStringLiteral("Filename"));
        u->FFiledate = sync.GetItemAsDateTime(group, QStringLiteral("Filedate"));
        u->FFilesize = sync.GetItemAsInteger(group, QStringLiteral("Filesize"));
        u->FUpdateMessage = sync.GetItemAsString(group, QStringLiteral("Message"));
        u->FVersionHi = sync.GetItemAsInteger(group, QStringLiteral("VersionHi"));
        u->FVersionLo = sync.GetItemAsInteger(group, QStringLiteral("VersionLo"));
    }
    return true;
}

void TFormAutoUpdate::FormActivate()
{
    FActivated = true;
    Animate->SetActive(true);
    repaint();
    ShowProgress(1, 2);
    bool listed = false;
    try {
        listed = GetUpdateList();
    } catch (const std::exception&) {
        // A request that could not be built or read leaves the window on the progress page; Cancel leaves it.
        return;
    }
    // A list that could not be fetched says nothing about updates: "none available" would not be true.
    if (!listed) {
        FUpdateStatus = usListFailed;
        // Queued, so this method has returned before the dialog ends.
        QMetaObject::invokeMethod(
            this, [this] { CloseForm(); }, Qt::QueuedConnection);
        return;
    }
    ShowProgress(2, 2);
    // Each setText and setCheckState below would otherwise run lvDownloadsChange on a half-filled
    // list. The button is therefore enabled by hand afterwards.
    const QSignalBlocker blocker(lvDownloads);
    lvDownloads->clear();
    for (int i = 0; i < FProductUpdates.Count(); ++i) {
        TProductUpdate* u = FProductUpdates.Items(i);
        // Row i stands for update i; btnDownloadClick pairs them by index, so the list must not be
        // sorted or filtered.
        auto* item = new QTreeWidgetItem(lvDownloads);
        item->setText(0, u->FName);
        item->setText(1, QString::number(u->FVersionHi) + u'.' + QString::number(u->FVersionLo));
        item->setText(2, FormatDateTime(QStringLiteral("dd-mmm-yyyy"), u->FFiledate));
        item->setText(3, FileSizeText(u->FFilesize));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
    }
    btnDownload->setEnabled(FProductUpdates.Count() > 0);
    if (FProductUpdates.Count() == 0) {
        FUpdateStatus = usNoUpdates;
        QMetaObject::invokeMethod(
            this, [this] { CloseForm(); }, Qt::QueuedConnection);
        return;
    }
    pcMain->setCurrentWidget(tsDownloads);
}

void TFormAutoUpdate::lvDownloadsChange()
{
    bool any = false;
    for (int i = 0; i < lvDownloads->topLevelItemCount(); ++i)
        any = any || lvDownloads->topLevelItem(i)->checkState(0) == Qt::Checked;
    btnDownload->setEnabled(any);
}

void TFormAutoUpdate::btnDownloadClick()
{
    FUpdateStatus = usCancelled;
    // Clears a cancel left from an earlier attempt, which would stop the first transfer at its
    // first progress report.
    FDisconnected = false;
    ShowProgress(0, 2);
    pcMain->setCurrentWidget(tsProgress);
    repaint();
    for (int i = 0; i < FProductUpdates.Count() && i < lvDownloads->topLevelItemCount(); ++i) {
        if (lvDownloads->topLevelItem(i)->checkState(0) != Qt::Checked)
            continue;
        TProductUpdate* u = FProductUpdates.Items(i);
        lblAction->setText(QStringLiteral("Downloading") + u' ' + u->FName);
        ShowProgress(0, 2);
        // One failed download ends the run before the updater is started, so a partial set is not
        // handed over.
        if (!DownloadUpdate(u)) {
            FUpdateStatus = usFailed;
            return;
        }
    }
    ShowProgress(0, 2);
    // Goes by FDownloaded, not by the check marks, and only after the whole download loop has
    // passed.
    for (int i = 0; i < FProductUpdates.Count(); ++i)
        if (FProductUpdates.Items(i)->FDownloaded)
            InstallUpdate(FProductUpdates.Items(i));
    // The status rests on the updater taking the two closing commands; without an updater Command
    // returns false and the result is usNotInstalled.
    FUpdateStatus = StartInstall() ? usHandedOver : usNotInstalled;
    CloseForm();
}

bool TFormAutoUpdate::DownloadUpdate(TProductUpdate* u)
{
    u->FDownloaded = false;
    u->FResponseCode = 0;
    if (!IsPlainFileName(u->FFilename))
        return false;
    if (!QDir().mkpath(TempFolder))
        return false;
    const QString path = QDir(TempFolder).filePath(u->FFilename);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const THttpProxy proxy = UseProxy ? THttpProxy{ProxyServer, ProxyPort} : THttpProxy{};
    const THttpResult r = HttpGetToFile(
        u->FDownload, file, proxy, kReadTimeoutMs,
        [this](qint64 total) {
            HTTPWorkCountMax = total;
            ShowProgress(0, HTTPWorkCountMax);
        },
        [this](qint64 done, qint64) {
            // ShowProgress handles waiting clicks, so a Cancel made there already shows in the
            // value returned next, which stops the transfer.
            ShowProgress(done, HTTPWorkCountMax);
            return !FDisconnected;
        });
    u->FResponseCode = int(r.Status);
    // The status counts too: a 404 page that arrived completely is not the update.
    u->FDownloaded = r.Completed() && r.Status == 200;
    // Closing flushes the data and releases the file before it is removed or the updater is told
    // of it.
    file.close();
    if (!u->FDownloaded)
        file.remove();
    return u->FDownloaded;
}

bool TFormAutoUpdate::Command(int command, const QString& text)
{
    return FUpdaterHWnd != 0 && FInstaller->SendCommand(FUpdaterHWnd, command, text);
}

bool TFormAutoUpdate::InstallUpdate(TProductUpdate* u)
{
    if (!StartUpdater())
        return false;
    // Builds the path as DownloadUpdate did, so TempFolder must stay the same between the two
    // calls.
    return Command(UpdateInstaller::cmdInstallFile, QDir(TempFolder).filePath(u->FFilename));
}

bool TFormAutoUpdate::StartUpdater()
{
    // Several updates share one updater as long as it answers; one that does not is stopped and
    // replaced.
    if (FUpdaterProcessID != 0) {
        if (FUpdaterHWnd != 0 && Command(UpdateInstaller::cmdAreYouThere, QString()))
            return true;
        StopUpdater();
    }
    FUpdaterProcessID = FInstaller->Start(ProgramFolder);
    FUpdaterHWnd = 0;
    if (FUpdaterProcessID == 0)
        return false;
    FInstaller->Pause(kTryPauseMs);
    // One pause before the loop and one after each failed try make 11 of 100 ms, so the wait lasts
    // about 1.1 seconds plus the calls themselves before giving up.
    for (int i = 0; i < kWindowTries; ++i) {
        FUpdaterHWnd = FInstaller->FindWindow(FUpdaterProcessID);
        if (FUpdaterHWnd != 0 && Command(UpdateInstaller::cmdAreYouThere, QString()))
            return true;
        FInstaller->Pause(kTryPauseMs);
    }
    // A window that was found but has not answered still counts as started. Without a window in
    // the last try the process is stopped, which also clears the ID for the next start.
    const bool found = FUpdaterHWnd != 0;
    if (!found)
        StopUpdater();
    return found;
}

void TFormAutoUpdate::StopUpdater()
{
    // ID 0 stands for no updater, which makes a second call do nothing.
    if (FUpdaterProcessID == 0)
        return;
    FInstaller->Stop(FUpdaterProcessID, FUpdaterHWnd);
    FUpdaterProcessID = 0;
    FUpdaterHWnd = 0;
}

bool TFormAutoUpdate::StartInstall()
{
    ShowProgress(0, 2);
    pcMain->setCurrentWidget(tsProgress);
    repaint();
    QString folder = QDir::toNativeSeparators(ProgramFolder);
    // The updater is sent the folder with a closing separator, "C:\App" as "C:\App\"; the check
    // keeps a root such as "C:\" from getting two.
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    if (!Command(UpdateInstaller::cmdProgramFolder, folder))
        return false;
    return Command(UpdateInstaller::cmdProcessID, QString::number(QCoreApplication::applicationPid()));
}

void TFormAutoUpdate::btnExitClick()
{
    FUpdateStatus = usCancelled;
    CloseForm();
}

// May run from ShowProgress in the middle of DownloadUpdate, whose frames are still on the stack,
// so nothing that the transfer uses may be freed here.
void TFormAutoUpdate::btnCancelClick()
{
    // The running transfer sees this at its next block and fails.
    FDisconnected = true;
    lblAction->setText(QStringLiteral("Operation Cancelled"));
    FUpdateStatus = usCancelled;
    CloseForm();
}
