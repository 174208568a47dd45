#pragma once
// The main window: every command of the program as an action of one action manager, the main menu, the
// toolbars, the status bar and the popup menus that the views open. The bars are fixed: the user cannot
// customise, move, float or hide them. The window serves a few commands itself (exit, help, the web site);
// the other parts of the program attach the handlers of their commands to the action manager.
#include "app/commands/CommandHost.h"
#include "app/commands/ImageAtlas.h"
#include "app/commands/MainLifecycle.h"
#include "app/commands/TournamentFileStore.h"
#include "app/window/MainBars.h"
#include "platform/ui/ActionManager.h"
#include "platform/ui/Graphics.h"
#include "views/ViewIds.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QIODevice;
class QLabel;
class QListWidget;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolBar;
class TDraw;
class TViewHost;
class TMainViews;
class TMatch;
class TOrderOfPlay;
class TOverviewPage;
struct TSettingsFileValues;
class TTournament;
class TZJLivescore;

// The online service environment chosen at start-up; the window caption marks it.
extern bool TestEnvironment;
extern bool DevEnvironment;
// Settings-file switches read at window creation that some keys of the window depend on.
extern bool OrvaneDebug;
extern bool AllowCourtPlan;
// The per-file setting that records the sport a tournament file was made under.
inline constexpr char KFileSportSetting[] = "Sport";

// The pages of the page host, in their order; no view shows the officials page.
enum TPageIndex {
    piOverview,
    piPlayers,
    piRoster,
    piDraws,
    piMatches,
    piNotes,
    piMessages,
    piOfficials,
    piOrderOfPlay,
    piPrizeMoney,
    piJudoPlanning,
    piWeighIn,
    piCount
};

class TfrmMain : public QMainWindow, public TCommandHost {
    Q_OBJECT
  public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    TActionManager& ActionManager() override { return FActions; }
    TCommandAction* Action(const QString& name) const override { return FActions.Find(name); }
    void OnMenuStatesApplied(QObject* context, std::function<void()> handler) override;
    QWidget* DialogOwner() override { return this; }
    bool KeepsAvailability(const QString& command) const override;

    // The bar at a position of the bar manager's order: the menu bar, a toolbar or the status bar.
    QWidget* Bar(TBarPosition position) const { return FBars[position]; }
    QToolBar* Toolbar(TBarPosition position) const;
    // A popup menu of the window by name ("PopupDraw", "PopupEntry", ...), for the view that opens it.
    QMenu* Popup(const QString& name) const;

    // The status text field of the status bar.
    QString StatusText() const;
    void SetStatusText(const QString& text);

    // The small image list that menus, buttons and the views draw their pictures from.
    TImageList* SmallImages() override { return &imlSmall; }
    // The window's pictures at 32 pixels (the court overview's).
    TImageList* LargeImages() { return &imlLarge; }
    const TImageAtlas& Atlas() const override { return FAtlas; }

    // The handlers that the Matches view gives the court drop-downs (a court's database ID) and the "Find"
    // toggle (pressed or not); without them the courts are listed but cannot be chosen, and "Find" is
    // disabled.
    void SetCourtMenuHandlers(std::function<void(int)> matchToCourt, std::function<void(int)> freeCourt);
    void SetMatchSearchHandler(std::function<void(bool)> handler);

    // No bar is customised or hidden through a context menu.
    QMenu* createPopupMenu() override { return nullptr; }

    // Shows, hides, enables and re-captions the commands, submenus and controls for the edition, the
    // tournament and the organisation profile; renews the caption first.
    void InitMenus();
    void UpdateWindowCaption();

    // The order-of-play switch: always on in the federation editions, else the file's setting.
    bool UseOOP() const override;
    void SetUseOOP(bool value) { FUseOOP = value; }
    // The live draw switch of the open file.
    bool DrawFrame() const { return FDrawFrame; }
    void SetDrawFrame(bool value) { FDrawFrame = value; }
    // Whether the live-score link is on (the caption says so).
    void SetLiveScoreLinkOn(bool value) { FLiveScoreOn = value; }

    void BuildNavigation();
    QListWidget* Navigation() const { return FNavigation; }
    // Switches to a view: page, header, help topic, toolbar, the view's own refresh, status text.
    void ShowView(int view) override;
    int ActivePage() const override { return FActivePage; }
    // The page of the page host that a view places its widgets into.
    QWidget* Page(TPageIndex page) const;
    // The page that shows the view (a TViewId); none for an unknown id.
    QWidget* ViewPage(int view) const;
    // The views of the pages and the operations of theirs that other parts call.
    TMainViews& Views() const override { return *FViews; }
    QStackedWidget* PageHost() const { return FPages; }
    void RepaintPages() override;
    QString HeaderText() const;
    int HeaderPicture() const { return FHeaderPicture; }
    int HelpContext() const { return FHelpContext; }
    // The refresh that the switch to the view runs (after docking the toolbar for the roster and draws).
    void SetViewRefresh(int view, std::function<void()> refresh);
    // The active tab of the match lists (0 scheduled, 1 not scheduled, 2 finished), for the header.
    void SetMatchTabProvider(std::function<int()> provider) { FMatchTab = std::move(provider); }
    // Writes the active view's caption into the header; the match lists name their tab.
    void ShowHeaderCaption();
    // The order of play of the active day tab; none when no day tab is active.
    void SetActiveOrderOfPlayProvider(std::function<TOrderOfPlay*()> provider)
    {
        FActiveOrderOfPlay = std::move(provider);
    }
    // The sheets of the draws view and the day tabs of the order of play, which the keys step through.
    void SetDrawSheetTabs(QTabWidget* tabs) { FDrawSheets = tabs; }
    void SetOrderOfPlayDayTabs(QTabWidget* tabs) { FDayTabs = tabs; }
    // ==== The order-of-play view ====
    // The officials page, which the order of play's "Officials" button shows (it has no navigation entry).
    QWidget* OfficialsPage() const;
    void ShowOfficialsPage();
    void ConnectOrderOfPlayView();
    void SetFrameKeyCommand(TFrameKeyCommand command, std::function<void()> handler) override;

    // Writes the status text of the active view.
    void UpdateStatusBar();
    // The window's key handler, which sees every key before the focused control; true when it consumed
    // the key.
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // Keeps the event trees of the roster and draws views equally wide (100 to 300) and stores the width
    // in the open file.
    void SetEventTreeWidth(int width);
    int EventTreeWidth() const { return FEventTreeWidth; }
    // Dragging the splitter beside a view's event tree sets the width of both trees.
    void WatchEventTreeSplitter(QSplitter* splitter, QWidget* tree);

    // ==== Tournament files ====
    // The window serves the open tournament (::Tournament) through the data module (DM); both are made
    // by the program block before the window.

    // Chooses a new file, fills it from the empty tournament of the system archive and opens it.
    void TournamentNewExecute();
    // Chooses a file and opens it; OpenWithUpgrade also upgrades a file of the current version.
    void TournamentOpenExecute();
    void OpenWithUpgrade();
    // Opens recent file 1, 2 or 3; nothing when there is none or it is gone.
    void TournamentOpenLast1Execute() { OpenRecentFile(1); }
    void TournamentOpenLast2Execute() { OpenRecentFile(2); }
    void TournamentOpenLast3Execute() { OpenRecentFile(3); }
    // The structure version this program writes (the file store's).
    static constexpr int CurrentStructureVersion = TTournamentFileStore::CurrentStructureVersion;
    // The tournament file and the player database on disk; a check may put in one that counts or fails.
    TTournamentFileStore& Files() const override { return *FFiles; }
    void SetFiles(std::unique_ptr<TTournamentFileStore> files) { FFiles = std::move(files); }
    // The file dialogs' filter of tournament files.
    static constexpr const char* TournamentFilter = "Tournaments (*.zj)";
    // Closes the open tournament, then connects the file, upgrades and converts it when it is older than
    // the program (or when forced), loads it, reads its settings and adds it to the recent files. A
    // read-only file is refused with the open tournament left as it was.
    // Virtual so that a check can count the files opened.
    void OpenFile(const QString& FileName, bool ForceUpdate) override;
    // Loads the connected file into the model: 0, or -1 for a database error on attempt 1 that nobody
    // was told of, or -2 for an error already reported.
    int LoadTournament(int AttemptNr);
    // Writes the close to the action log when a tournament is open, disconnects and empties the model.
    void CloseTournament() override;
    // A command whose transaction was rolled back left the model with changes the file has not: the file
    // is opened again once the command's dialogs have closed (they hold records of the model read before).
    void ReloadAfterUndoneCommand();
    bool ReloadPending() const { return FReloadPending; }
    // The backup and restore wizards; RestoreFromBackup opens the restore wizard on a backup file already
    // chosen (a dropped one).
    void TournamentBackupExecute();
    void TournamentRestoreExecute();
    void RestoreFromBackup(const QString& FileName);
    // Runs a file command the way the program block would handle an error leaving it: shown, not raised.
    void RunFileCommand(const std::function<void()>& command) override;
    // Reads the per-file settings of the open file into the tournament and the window.
    void LoadTournamentSettings() override;

    // ==== A new tournament's defaults ====

    // Fills the new file that New has just connected with the records and settings that the edition, the
    // sport and the organisation call for, opens it as the current tournament, asks the organisation's
    // questions and runs the tournament properties. Commands of parts not built yet are skipped.
    void InitNewTournament();
    // The league fixture templates of the organisation, from its semicolon file of the system archive.
    void AddDefaultFixtureTemplates();
    // The para classes of the organisation, from the para workbook of the system archive.
    void AddDefaultParaClasses();
    // The seven scoring formats of the LTA.
    void AddLTAScoringFormats();
    // The "Start Tournament" choice of the KNLTB's new tournaments: 1 for an official tournament, whose
    // definition is downloaded. Without one nothing is downloaded.
    void SetStartTournamentHandler(std::function<int()> handler) override { FOnStartTournament = std::move(handler); }
    // Rebuilds the view of an order of play after its courts changed; without one only the model changes.
    void SetOrderOfPlayViewInit(std::function<void(TOrderOfPlay*)> handler)
    {
        FOnInitOrderOfPlayView = std::move(handler);
    }

    // ==== Courts, surfaces and the live-score link ====

    // When the organisation asks for court surfaces and a court has none, asks for one surface and gives
    // it to every court without one. True when every court had a surface already.
    bool CheckCourtSurfaces();
    // Takes the match off every court that plays it and saves those courts.
    void MatchOffCourt(TMatch* match) override;
    // The live-score client; none while live score is off.
    TZJLivescore* LiveScoreClient() const override { return FZJClient.get(); }
    // Takes the client (none frees the one held) and lends it to the matches view.
    void SetLiveScoreClient(std::unique_ptr<TZJLivescore> client);
    // After a file opened, with the live-score link on: registers with the live-score server and defines
    // the tournament and its courts there. A server that cannot be registered with switches the link off
    // until the program restarts. The server is asked on the link's thread; its answers are told once they
    // are in, while this opening of the file is still open.
    void ConnectLivescore();
    // True, when called later, while the file open now is still open: not once it was closed, nor in a
    // later opening of the same file. A peer's late answer is told only while it holds.
    std::function<bool()> WhileThisFileIsOpen() const override;
    // "Finished Matches...": the matches the live-score courts reported finished, for their results to be
    // taken in; afterwards the command stays visible only while some are left.
    void FinishedMatchesExecute();
    // After a result: when the winner's next match has a play time and the tournament checks that its
    // players were told, asks whether the advancing side has been warned.
    void ShowNextMatchWarning(TMatch* match) override;
    // "Add" of the notes: a new note, due today, edited at once.
    void NotesAddExecute();
    // Applies the program options to the tournament and the window.
    void ApplyProgramOptions();

    // Draws the overview page: the tournament when one is open, else the links to start from.
    void ShowOverviewHTML() override;
    TOverviewPage* OverviewPage() const { return FOverviewPage; }
    // The options dialog opened on a page; the options are applied however it closes and the active view
    // is refreshed.
    void ShowOptions(int page) override;
    void DoAbout();

    // The link code of the tournament on the online service (setting "LinkCode").
    const QString& LinkCode() const override { return FLinkCode; }
    void SetLinkCode(const QString& code) override { FLinkCode = code; }
    // Runs after a file's settings were read and after the file was closed (the publication warning).
    void SetPublicationStateHandler(std::function<void()> handler) override
    {
        FOnPublicationState = std::move(handler);
    }
    const TWorkstationNetwork& WorkstationNetwork() const override { return FWorkstationNetwork; }
    void SetWorkstationNetwork(const TWorkstationNetwork& value) override { FWorkstationNetwork = value; }

    // ==== Life cycle: creation, first show, command line, dropped files and closing ====

    // The arguments after the program name; the first show carries them out.
    void SetCommandLine(const QStringList& arguments) { FCommandLine = arguments; }
    // The program ends once the first show has carried out the command line ("--quit").
    void SetQuitAfterCommandLine(bool value) { FQuitAfterCommandLine = value; }
    // Set by the program's start for the one window it runs: when that window closes for good, the program
    // ends, and the tournament's objects are left to the end of the process instead of being freed one by
    // one (the file is closed and everything is stored before).
    void SetEndsProgram(bool value) { FEndsProgram = value; }
    // One existing file opens; "-autodownload" makes a tournament file and hands it to the tournament
    // wizard with the online password read from input; "-BWFDRAW" and "-QVFDRAW" open a file and hand its
    // draw to a draw simulation.
    void HandleCommandLine(const QStringList& arguments, QIODevice& input);
    // One ".zj" file opens, one ".zjbackup" file is restored; anything else, or more than one file, is left.
    void HandleDroppedFiles(const QStringList& fileNames);
    // Chooses the online service by the settings files' switches (read once by the creation) and the
    // addresses zj.ini names.
    void SelectServiceEnvironment(const TSettingsFileValues& settings);
    void SetDefaultCountryCode();
    // The hand-overs to the restore of a backup, the tournament wizard's download and the draw wizards.
    void SetRestoreBackupHandler(std::function<void(const QString&)> handler)
    {
        FOnRestoreBackup = std::move(handler);
    }
    // The download answers whether the set-up came down, and else why not.
    void SetAutoDownloadHandler(TAutoDownloadHandler handler) override { FOnAutoDownload = std::move(handler); }
    // What the program ends with: not 0 after a command-line mode failed, so that the calling script sees it.
    int ExitStatus() const { return FExitStatus; }
    void SetDrawSimulationHandler(std::function<void(TDraw*, TDrawSimulation)> handler) override
    {
        FOnDrawSimulation = std::move(handler);
    }
    // Closes the window without the closing question (the command-line modes end the program so).
    void CloseWithoutAsking();
    // In the professional edition, zj.ini may keep the warning about results still to be submitted hidden.
    bool HideQVFWarning() const override { return FHideQVFWarning; }

    // ==== The sport's words and the column sets of the lists ====

    // The tournament's sport changed: title, options, captions, pictures, navigation and columns follow it.
    void TournamentChangeSport();
    // The start sport, with the sport's words, at creation.
    void ResetSport();
    // The general edition starts in the sport last chosen (tennis when none was); the others in tennis.
    static int StartSport();
    // "Select Sport...": the choice of sport; a change closes the open tournament first. The choice is kept
    // for the next start.
    void HelpSelectSportExecute();
    // Makes the sport the program's: its words, options, captions, pictures, navigation, columns and menus.
    void ChangeSport(int sport);
    // The open file's record of the sport it was made under: written when a file is made, taken (by a change
    // of sport) when a file recorded under another sport is opened, before its tables are read; it lasts
    // while that file is open.
    void WriteFileSport();
    void TakeFileSport();
    // After a close: back to the program's own sport (`StartSport`) when a file brought another.
    void ReturnToOwnSport();
    void InitEntryColumns();
    void InitPlayerColumns();
    void InitPrizeMoneyColumns();
    void InitMatchColumns();
    const TListColumns& EntryListColumns() const { return FEntryListColumns; }
    const TListColumns& PlayerColumns() const { return FPlayerColumns; }
    const TListColumns& PrizeMoneyColumns() const { return FPrizeMoneyColumns; }
    // The views keep the widths the user drags into these sets; closing stores them.
    TListColumns& MatchColumns(TMatchListKind list) { return FMatchColumns[list]; }
    const TListColumns& StatisticsColumns() const override { return FStatisticsColumns; }
    const TCourtCaptions& CourtCaptions() const { return FCourtCaptions; }
    // The location filter boxes; the views place them on their pages.
    QComboBox* LocationFilterBox(TLocationFilterBox box) const { return FLocationBoxes[box]; }
    void FillLocationFilters();
    void AddHighlightImages();
    // Restores the window size and the match lists' column widths from the options.
    void Configure();

  signals:
    // After each pass of the availability rules, for the commands that also wait for a window of another part.
    void MenuStatesApplied();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void ReloadWhenCommandClosed();
    bool FReloadPending = false;
    // The file the undone command ran on and the opening of it: the reload reads that file, and nothing
    // when it was closed meanwhile (another file open by then was not touched by the command).
    QString FReloadFile;
    int FReloadOpening = 0;
    // Counts the closes of a tournament file, so that an opening of the same file later is another one.
    int FFileOpening = 0;
    void FormCreate();
    void ReadSettingsFileSwitches(const TSettingsFileValues& settings);
    void ApplyEditionLook();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    void AutoDownload(const TAutoDownloadRequest& request);
    void RunDrawSimulation(const QString& fileName, const QString& eventName, TDrawSimulation simulation);
    void ApplySportCaptions();
    void ApplySportPictures();
    void SetStatisticsSportCaptions();
    void BuildLocationFilterBoxes();

    std::unique_ptr<TTournament> FOwnTournament;
    std::unique_ptr<TTournamentFileStore> FFiles = std::make_unique<TTournamentFileStore>();
    QStringList FCommandLine;
    bool FFirstShowDone = false;
    bool FCloseWithoutAsking = false;
    bool FQuitAfterCommandLine = false;
    // Set when the window closes for good: closing the tournament then leaves the views as they are.
    bool FClosedForGood = false;
    bool FEndsProgram = false;
    bool FHideQVFWarning = false;
    std::function<void(const QString&)> FOnRestoreBackup;
    TAutoDownloadHandler FOnAutoDownload;
    int FExitStatus = 0;
    std::function<void(TDraw*, TDrawSimulation)> FOnDrawSimulation;
    std::function<void()> FOnPublicationState;
    TListColumns FEntryListColumns;
    TListColumns FPlayerColumns;
    TListColumns FPrizeMoneyColumns;
    std::array<TListColumns, mlCount> FMatchColumns;
    TListColumns FStatisticsColumns;
    TCourtCaptions FCourtCaptions;
    std::array<QComboBox*, lfCount> FLocationBoxes{};

    void AttachFileCommands();
    void AttachSmallDialogCommands();
    void AttachSportCommands();
    // --- tournament properties
  public:
    // The tournament properties dialog of the edition on the page, then the refresh of what it changed.
    void ShowTournamentProperties(int page) override;

  private:
    void AttachTournamentProperties();
    // --- end tournament properties
    // Extracts the empty tournament of the system archive to the file and connects it; false when the
    // archive holds none.
    bool ConnectEmptyTournament(const QString& fileName);
    // Runs a command of another part of the program when one is registered, whatever the menus offer now;
    // false when nothing ran.
    bool RunRegisteredCommand(const char* name);
    // The organisation's settings, questions and downloads of a new tournament; true when the tournament
    // definition is to be downloaded afterwards.
    bool AddOrganizationSettings();
    void AddOrganization123Settings();
    void AddLTADefaults();
    std::function<int()> FOnStartTournament;
    std::function<void(TOrderOfPlay*)> FOnInitOrderOfPlayView;
    std::unique_ptr<TZJLivescore> FZJClient;
    // The client for the tournament's sport with the window's handlers, listening for its server.
    void CreateLiveScoreClient(const QString& server);
    void SwitchLiveScoreOff();
    // Writes the empty tournament of the system archive to the file and opens it; false when the archive
    // holds none.
    bool CreateFromEmptyTournament(const QString& fileName);
    void OpenRecentFile(int index);
    void ChooseAndOpenFile(bool forceUpdate);
    void ReadInformationSettings();
    void ReadPointsType();

    void BuildViewArea();
    void BuildOverviewPage();
    void ApplyMenuStates();
    void LoadPictures();
    void BuildMainMenu();
    void BuildToolbars();
    void BuildStatusBar();
    void BuildPopups();
    void FillCourtMenu(QMenu* menu, bool freeCourts);
    void AttachFrameCommands();
    void WatchMenuHelpKeys(QMenu* menu);

    void TournamentExitExecute();
    void HelpContentsExecute();
    void HelpWebSiteExecute();
    void HelpWebsiteLogoExecute();
    void HelpSystemInfoExecute();
    void HelpAutoUpdateExecute();

    TActionManager FActions;
    TImageAtlas FAtlas;
    TImageList imlSmall;
    TImageList imlLarge{32, 32};
    std::array<QWidget*, bpCount> FBars{};
    QList<QMenu*> FPopups;
    QLabel* FStatusText = nullptr;
    QAction* FMatchSearch = nullptr;
    QObject* FMenuHelpKeys = nullptr;
    std::function<void(int)> FOnMatchToCourt;
    std::function<void(int)> FOnFreeCourt;
    std::function<void(bool)> FOnMatchSearch;

    QListWidget* FNavigation = nullptr;
    QStackedWidget* FPages = nullptr;
    QLabel* FHeaderText = nullptr;
    QLabel* FHeaderImage = nullptr;
    QObject* FKeyPreview = nullptr;
    int FActivePage = 0;
    int FHelpContext = 0;
    int FHeaderPicture = -1;
    int FEventTreeWidth = 100;
    bool FUseOOP = false;
    bool FDrawFrame = false;
    bool FLiveScoreOn = false;
    QString FLinkCode;
    TOverviewPage* FOverviewPage = nullptr;
    TWorkstationNetwork FWorkstationNetwork;
    std::array<std::function<void()>, viWeighIn + 1> FViewRefresh{};
    std::array<std::function<void()>, fkCount> FFrameKeys{};
    std::function<int()> FMatchTab;
    std::function<TOrderOfPlay*()> FActiveOrderOfPlay;
    QPointer<QTabWidget> FDrawSheets;
    QPointer<QTabWidget> FDayTabs;
    // Last: the views go before their host, and both before the window's widgets.
    void BuildViews();
    std::unique_ptr<TViewHost> FViewHost;
    std::unique_ptr<TMainViews> FViews;

    // ==== The matches view ====
  public:
    // The window's parts of the Matches view: court drop-downs, "Find", the clear-all key, the header's tab.
    void ConnectMatchesView();
    // The match column sets go to the view's lists whenever the frame builds them.
    void PushMatchColumnsToView();
};
