#pragma once
// The update check: asks the online service which program updates exist for this product, version, sport
// and organisation, lets the user pick them, downloads them over HTTPS into the temporary folder and hands
// them to an installer. Nothing downloaded is ever run here: the hand-over goes through UpdateInstaller,
// whose default accepts nothing, so the files stay in the temporary folder for the user.
#include "platform/rtl/Collection.h"
#include "platform/rtl/DateTime.h"

#include <QDialog>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TAnimate;

class TProductUpdate : public TCollectionItem {
  public:
    int FVersionLo = 0;
    int FVersionHi = 0;
    QString FDescription;
    QString FDownload;
    QString FName;
    int FFilesize = 0; // kilobytes
    TDateTime FFiledate = 0;
    QString FFilename;
    int FResponseCode = 0;
    bool FDownloaded = false;
    QString FUpdateMessage;
};

class TProductUpdates : public TOwnedCollection<TProductUpdate> {
  public:
    TProductUpdate* Add() { return Emplace(); }
    TProductUpdate* Items(int index) const { return GetItem(index); }
};

// The installer program that takes the downloaded files. Its window answers the commands below with true
// when it accepts them.
class UpdateInstaller {
  public:
    enum TCommand { cmdAreYouThere = 1025, cmdInstallFile = 1026, cmdProgramFolder = 1027, cmdProcessID = 1028 };
    virtual ~UpdateInstaller() = default;
    // Starts the installer from the program's folder; its process ID, 0 when it could not be started.
    virtual qint64 Start(const QString& programFolder) = 0;
    // The visible top-level window of the process, 0 when it has none (yet).
    virtual quintptr FindWindow(qint64 processID) = 0;
    virtual bool SendCommand(quintptr window, int command, const QString& text) = 0;
    // Closes the window when known, else ends the process.
    virtual void Stop(qint64 processID, quintptr window) = 0;
    // The pause between the looks for the installer's window.
    virtual void Pause(int milliseconds) = 0;
};

// This platform has no installer program: the default starts nothing and so accepts nothing.
class TNoUpdateInstaller : public UpdateInstaller {
  public:
    qint64 Start(const QString&) override { return 0; }
    quintptr FindWindow(qint64) override { return 0; }
    bool SendCommand(quintptr, int, const QString&) override { return false; }
    void Stop(qint64, quintptr) override {}
    void Pause(int) override {}
};

// Size text of a size in kilobytes: "800 KB", "1.5 MB" (with the user's decimal separator).
QString FileSizeText(int kilobytes);

class TFormAutoUpdate : public QDialog {
    Q_OBJECT
  public:
    // usListFailed: the service could not be asked, so whether updates exist is not known.
    enum TUpdateStatus {
        usNotInstalled = 0,
        usCancelled = 1,
        usNoUpdates = 2,
        usHandedOver = 3,
        usFailed = 4,
        usListFailed = 5
    };

    explicit TFormAutoUpdate(QWidget* parent = nullptr);
    ~TFormAutoUpdate() override;

    bool UseProxy = false;
    QString ProxyServer;
    int ProxyPort = 0;
    int Product = 0;
    int VersionHi = 0;
    int VersionLo = 0;
    int Sport = 0;
    int Organization = 0;
    int Language = 0;
    // Where the downloads go: the system's temporary folder unless a test points it elsewhere.
    QString TempFolder;
    // The program's folder handed to the installer.
    QString ProgramFolder;

    TProductUpdates& ProductUpdates() { return FProductUpdates; }
    int UpdateStatus() const { return FUpdateStatus; }
    // Why the update list could not be fetched (with usListFailed).
    QString ListError() const { return FListError; }
    qint64 UpdaterProcessID() const { return FUpdaterProcessID; }
    void SetInstaller(std::shared_ptr<UpdateInstaller> installer);

    int CheckForUpdates();
    bool StartInstall();

    // The steps the window runs on its own; public so that tests drive them one at a time.
    void FormActivate();
    bool DownloadUpdate(TProductUpdate* update);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool GetUpdateList();
    void ShowProgress(qint64 position, qint64 maximum);
    void lvDownloadsChange();
    void btnDownloadClick();
    void btnExitClick();
    void btnCancelClick();
    bool InstallUpdate(TProductUpdate* update);
    bool StartUpdater();
    void StopUpdater();
    bool Command(int command, const QString& text);
    void CloseForm();

    TProductUpdates FProductUpdates;
    std::shared_ptr<UpdateInstaller> FInstaller;
    qint64 HTTPWorkCountMax = 0;
    int FUpdateStatus = usCancelled;
    QString FListError;
    qint64 FUpdaterProcessID = 0;
    quintptr FUpdaterHWnd = 0;
    bool FActivated = false;
    bool FDisconnected = false;

    QStackedWidget* pcMain;
    QWidget* tsProgress;
    QWidget* tsDownloads;
    QWidget* tsInstall;
    QLabel* lblAction;
    TAnimate* Animate;
    QProgressBar* ProgressBar;
    QPushButton* btnCancel;
    QTreeWidget* lvDownloads;
    QPushButton* btnDownload;
    QPushButton* btnExit;
};
