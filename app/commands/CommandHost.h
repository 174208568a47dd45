#pragma once
// What a command family of the main window may use of the window: the command set, the views, the owner of
// its dialogs and the pictures, the tournament file's commands, and the few hand-overs by which the window
// runs a family's work at its own moments. The window implements it; a family attaches its commands through
// it and never sees the window's class, so that a family is read, changed and tested on its own. The
// tournament itself is the program's one model root (::Tournament), as everywhere below the window.
#include "app/commands/MainLifecycle.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QObject;
class TActionManager;
class TCommandAction;
class TDraw;
class TImageAtlas;
class TImageList;
class TMainViews;
class TMatch;
class TTournamentFileStore;
class TZJLivescore;

// What the developer keys of the window open; the families that own them register them.
enum TFrameKeyCommand {
    fkCompetitionImport, // the online competition import, then the players list and event trees refilled
    fkClearAllCourts,
    fkOpenWithUpgrade,
    fkCourtPlanning,
    fkOrderOfPlayConversion,
    fkDumpFinishedMatches,
    fkLiveDraw,
    fkTVInterface,
    fkCount
};

class TCommandHost {
  public:
    // ==== The command set ====
    virtual TActionManager& ActionManager() = 0;
    // The command of that name; none when no command has it.
    virtual TCommandAction* Action(const QString& name) const = 0;
    virtual void SetFrameKeyCommand(TFrameKeyCommand command, std::function<void()> handler) = 0;
    // Whether the availability rules leave the command's availability to its views alone.
    virtual bool KeepsAvailability(const QString& command) const = 0;
    // Runs the handler after each pass of the availability rules, while the context lives: for a command
    // that also waits for a window of another part.
    virtual void OnMenuStatesApplied(QObject* context, std::function<void()> handler) = 0;
    // The order-of-play switch: always on in the federation editions, else the file's setting.
    virtual bool UseOOP() const = 0;
    // In the professional edition, zj.ini may keep the warning about results still to be submitted hidden.
    virtual bool HideQVFWarning() const = 0;

    // ==== The views ====
    // The views of the pages and the operations of theirs that the commands call.
    virtual TMainViews& Views() const = 0;
    // Switches to a view (a TViewId).
    virtual void ShowView(int view) = 0;
    virtual int ActivePage() const = 0;
    // Draws the overview page again: the tournament when one is open, else the links to start from.
    virtual void ShowOverviewHTML() = 0;
    // Paints the pages again, after a change that their drawing reads (the publication state).
    virtual void RepaintPages() = 0;
    // The column set of the overview's statistics.
    virtual const TListColumns& StatisticsColumns() const = 0;

    // ==== Dialogs and pictures ====
    // The owner of the families' dialogs and panels: the window itself.
    virtual QWidget* DialogOwner() = 0;
    // The small image list that menus, buttons and dialogs draw their pictures from, and its drawing.
    virtual TImageList* SmallImages() = 0;
    virtual const TImageAtlas& Atlas() const = 0;
    // The options dialog opened on a page, and the tournament properties of the edition on a page.
    virtual void ShowOptions(int page) = 0;
    virtual void ShowTournamentProperties(int page) = 0;
    // The address the "Internet Site" command opens; empty when there is none to open.
    static QString WebSiteAddress();
    // The address of the tournament's web host ("http://" and the host); empty without a host.
    static QString TournamentWebHostAddress();

    // ==== The tournament file ====
    // The tournament file and the player database on disk.
    virtual TTournamentFileStore& Files() const = 0;
    // Closes the open tournament and opens the file; see the window for the upgrade and refusals.
    virtual void OpenFile(const QString& FileName, bool ForceUpdate) = 0;
    virtual void CloseTournament() = 0;
    // Runs a file command the way the program block would handle an error leaving it: shown, not raised.
    virtual void RunFileCommand(const std::function<void()>& command) = 0;
    // Reads the per-file settings of the open file into the tournament and the window.
    virtual void LoadTournamentSettings() = 0;
    // True, when called later, while the file open now is still open: not once it was closed, nor in a
    // later opening of the same file.
    virtual std::function<bool()> WhileThisFileIsOpen() const = 0;

    // ==== Courts and results ====
    // Takes the match off every court that plays it and saves those courts.
    virtual void MatchOffCourt(TMatch* match) = 0;
    // After a result: asks, where the tournament checks it, whether the advancing side has been warned.
    virtual void ShowNextMatchWarning(TMatch* match) = 0;
    // The live-score client; none while live score is off.
    virtual TZJLivescore* LiveScoreClient() const = 0;

    // ==== What the window hands over to a family at its own moments ====
    // The "Start Tournament" choice of the KNLTB's new tournaments: 1 for an official tournament.
    virtual void SetStartTournamentHandler(std::function<int()> handler) = 0;
    // The download of the "-autodownload" start: whether the set-up came down, and else why not.
    using TAutoDownloadHandler = std::function<bool(const TAutoDownloadRequest&, QString& error)>;
    virtual void SetAutoDownloadHandler(TAutoDownloadHandler handler) = 0;
    // The draw simulations of "-BWFDRAW" and "-QVFDRAW".
    virtual void SetDrawSimulationHandler(std::function<void(TDraw*, TDrawSimulation)> handler) = 0;
    // Runs after a file's settings were read and after the file was closed (the publication warning).
    virtual void SetPublicationStateHandler(std::function<void()> handler) = 0;
    // The link code of the tournament on the online service (setting "LinkCode").
    virtual const QString& LinkCode() const = 0;
    virtual void SetLinkCode(const QString& code) = 0;
    // The workstation network settings of the open file; the endpoint takes them when it starts.
    struct TWorkstationNetwork {
        bool Enabled = false;
        QString Password;
        QString TournamentCode;
    };
    virtual const TWorkstationNetwork& WorkstationNetwork() const = 0;
    virtual void SetWorkstationNetwork(const TWorkstationNetwork& value) = 0;

  protected:
    ~TCommandHost() = default;
};

// The host of the main window that is open now (the one the launchers' dialogs belong to); none without one.
TCommandHost* MainCommandHost();
// The small pictures of that window (the one open when a dialog is, not the one that registered a launcher);
// none without one.
TImageList* MainSmallImages();
// The owner given, else the main window.
QWidget* OwnerOr(QWidget* owner);

// A host for a late callback: null once the window it belongs to is gone.
class THostPointer {
  public:
    THostPointer() = default;
    explicit THostPointer(TCommandHost& host) : FOwner(host.DialogOwner()), FHost(&host) {}
    TCommandHost* get() const { return FOwner ? FHost : nullptr; }
    // The window as the owner of dialogs; none once it is gone.
    QWidget* Owner() const { return FOwner; }
    TCommandHost* operator->() const { return get(); }
    TCommandHost& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    QPointer<QWidget> FOwner;
    TCommandHost* FHost = nullptr;
};
