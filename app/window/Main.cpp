#include "app/window/Main.h"
#include "app/window/OverviewPage.h"
#include "app/federation/FederationDrawLaunchers.h"
#include "app/players/PlayerImportLaunchers.h"
#include "app/money/BankFileLaunchers.h"
#include "app/money/PrizeMoneyLaunchers.h"
#include "app/federation/FederationFlagsLaunchers.h"
#include "federation/ui/ImportJuniorValidate.h"
#include "app/players/RankingImportLaunchers.h"
#include "app/reports/MainReportEntries.h"
#include "app/reports/MainReportStatus.h"
#include "app/reports/MainReportMatchLists.h"
#include "app/reports/MainReportTimes.h"
#include "app/reports/MainReportLists.h"
#include "app/draws/MainDrawPrinting.h"
#include "app/tournament/MainImports.h"
#include "app/draws/MainDrawWizards.h"
#include "app/players/MainPlayerDialogs.h"
#include "app/reports/LabelReports.h"
#include "app/reports/CoachReports.h"
#include "app/judo/JudoReports.h"
#include "app/money/MoneyReports.h"
#include "app/reports/DrawMakingReports.h" // ==== Draw-making reports ====
#include "app/draws/DrawDialogLaunchers.h"
#include "app/federation/FederationReports.h"
#include "app/reports/MedicalCertificateReports.h"
#include "app/federation/QVFListCommands.h"

#include "app/players/DialogLaunchers.h"
#include "app/online/MessagingLaunchers.h"
#include "app/online/MessageSendingLaunchers.h"
#include "app/online/OnlineCommands.h"
#include "app/online/OnlineEntryCommands.h"
#include "app/online/PublicationCommands.h"
#include "app/federation/ValidationCommands.h"
#include "app/tournament/OfficialLaunchers.h"
#include "app/players/PlayerDatabaseLaunchers.h"
#include "app/players/PlayerListLaunchers.h"
#include "app/window/MainActions.h"
#include "app/orderofplay/CourtPlanningLaunchers.h"
#include "app/draws/FixtureLaunchers.h"
#include "app/tournament/EventPickerLaunchers.h"
#include "app/judo/JudoSetupLaunchers.h"
#include "app/draws/RatingLaunchers.h"
#include "app/federation/FederationImportLaunchers.h"
#include "app/federation/QVFMatchUpdatesLauncher.h"
#include "app/orderofplay/ScheduleLaunchers.h"
#include "app/reports/RoundRobinReports.h"
#include "app/matches/MatchCardReports.h"
#include "app/matches/MatchFormReports.h"
#include "app/matches/ScoreSheetLaunchers.h"
#include "app/window/TournamentPrint.h"
#include "app/orderofplay/OOPPrintLaunchers.h"
#include "app/tournament/SetupLaunchers.h"
#include "app/tournament/SetupImports.h"
#include "app/tournament/TournamentCopies.h"
#include "app/tournament/TournamentWizardCommands.h"
#include "app/federation/ResultExportCommands.h"
#include "app/federation/QVFResultsCommands.h"
#include "app/federation/QVFResultsLauncher.h"
#include "app/links/DisplayFeed.h"
#include "app/reports/HtmlPages.h"
#include "app/links/WorkstationNetwork.h"
#include "app/links/TVInterfaceLink.h"
#include "foundation/FSystemInfo.h"
#include "foundation/HTMLHelp.h"
#include "foundation/ShellHelpers.h"
#include "judo/ui/JudoPlanningLauncher.h"
#include "judo/ui/WeighInLauncher.h"
#include "model/core/Tournament.h"
#include "model/schedule/Schedule.h"
#include "network/ZJLivescore.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Opener.h"
#include "platform/system/Services.h"
#include "platform/ui/Forms.h"
#include "views/MainViews.h"
#include "views/ViewHost.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {
// F1 on a highlighted menu entry opens the help topic of its command.
class TMenuHelpKeyFilter : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
            return false;
        auto* menu = qobject_cast<QMenu*>(watched);
        QAction* entry = menu ? menu->activeAction() : nullptr;
        if (!entry)
            return false;
        auto* command = qobject_cast<TCommandAction*>(entry);
        if (!command && entry->property("command").isValid())
            command = MainActionManager() ? MainActionManager()->Find(entry->property("command").toString()) : nullptr;
        if (!command || command->HelpContext() == 0)
            return false;
        HTMLHelp().ShowContext(command->HelpContext());
        return true;
    }
};
} // namespace

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), FActions(this)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ApplicationTitle());
    resize(1024, 700);

    CreateMainActions(FActions);
    // Commands without a menu entry (F2, the recent-file links) still answer their keys in the window.
    for (TCommandAction* action : FActions.Actions())
        addAction(action);
    SetMainActionManager(&FActions);
    SetMainForm(this);

    LoadPictures();
    BuildMainMenu();
    BuildToolbars();
    BuildStatusBar();
    BuildPopups();
    AttachFrameCommands();
    AttachFileCommands();
    AttachSmallDialogCommands();
    AttachSportCommands();
    RegisterSetupLaunchers();
    RegisterDialogLaunchers();
    RegisterMessagingLaunchers(); // ==== Notes and messages views ====
    RegisterOnlineLaunchers();    // message confirmations and first-match texts, before the views attach them
    RegisterMessageSendingLaunchers(*this); // composing, sending and the not-warned list, before the views
    AttachOnlineCommands(*this);  // "Publish..." and the start question of new tournaments
    AttachTournamentWizardCommands(*this); // the set-up download: "Import Tournament Data..." and -autodownload
    AttachOnlineEntryCommands(*this); // the entries wizard, sign-in and acceptance downloads, entry cards
    AttachPlayerDialogs(*this);
    AttachImportCommands(FActions, this);
    AttachTournamentCopies(this); // results, schedule, Save As New Tournament, definitions
    AttachSetupImports(this);     // the Badminton Denmark tournament file
    AttachResultExportCommands(this); // the result workbooks for federations
    AttachQVFResultsCommands(this);   // the federation results file of "Generate XML"
    RegisterPlayerImportLaunchers();
    RegisterRankingImportLaunchers(); // the ranking import of the players view
    RegisterBankFileLaunchers(); // the SEPA and ClieOp collection dialogs of the players view
    RegisterPrizeMoneyLaunchers(); // the prize money dialogs of the prize money view
    RegisterFederationFlagsLaunchers(); // the per-player fees dialogs of the federation editions
    RegisterJuniorMatcher(); // the federation import's matching of juniors to the master list
    AttachDrawPrinting(FActions, this);
    AttachDrawMakingReports(); // ==== Draw-making reports: the player check ====
    AttachReportLists(*this); // ==== report lists ====
    AttachRoundRobinReports(); // the standings dialogs and the round-robin prints
    AttachMatchCardReports(); // court signs
    AttachMatchFormReports(); // result cards and match forms
    AttachMedicalCertificateReports(); // the on-site medical certificate and the player dialog's launcher
    AttachQVFListCommands(); // the federation's entry lists, chip list and national-ranking selection
    AttachFederationReports(*this); // the supervisor's fines, fees, offences and officials reports
    AttachReportEntries(FActions, this); // entry lists and final positions
    AttachReportStatus(FActions, this); // status lists and press outputs
    AttachReportMatchLists(FActions, this); // matches per location, sign-in sheets
    AttachReportTimes(FActions, this); // start and finishing times, match notes, first matches
    AttachLabelReports(FActions, this); // address, first-match and payment labels
    AttachCoachAndMailMergeReports(FActions, this); // the mail-merge workbooks and the judo coach list
    AttachJudoReports(*this); // the weigh list, the weigh cards and the judo pool form
    AttachMoneyReports(FActions, this); // prize money, payments, income and the national forms
    RegisterPlayerListLaunchers(); // the player picker and the player list report
    RegisterPlayerDatabaseLaunchers(); // the player database wizard, its e-mail and the validation
    RegisterOfficialLaunchers(); // the official dialogs of the officials pages
    AttachOOPPrintCommands(); // the court schedule and the order-of-play print
    RegisterScheduleLaunchers();
    RegisterCourtPlanningLaunchers();
    RegisterFixtureLaunchers(); // the fixture templates of the Draw menu
    RegisterEventPickerLaunchers();
    RegisterJudoSetupLaunchers(); // the judo age-class picker and the division dialog
    RegisterScoreSheetLaunchers(*this); // the umpires' score sheets
    RegisterRatingLaunchers();
    AttachDrawWizardCommands(*this);
    RegisterFederationImportLaunchers(); // "Import QVF Data" and "QVF Validation"
    RegisterQVFMatchUpdatesLauncher(); // "Download QVF Updates"
    RegisterQVFResultsLauncher();      // "QVF Results", the results submission wizard
    RegisterFederationDrawLaunchers(); // the federation draw wizard and the editions' entry dialogs
    // Draw dialogs: select entry, links, live draw, Swiss ladder rounds (and the event dialogs).
    RegisterDrawDialogLaunchers(this);
    RegisterWeighInFrame(); // the judo views place it on the weigh-in page
    RegisterJudoPlanningFrame(); // and the mat schedule on its page
    BuildViewArea();
    BuildLocationFilterBoxes();
    BuildOverviewPage();
    BuildViews();
    AttachTournamentProperties(); // after the overview page, whose links open it
    ConnectMatchMessages(); // ==== Notes and messages views ====
    AttachTournamentPrint(*this, [this] { return OverviewPage(); }); // "Print" by the active view
    AttachWorkstationNetwork(*this); // the endpoint, its receive handler and "Brackora Network..."
    AttachDisplayFeed(*this); // the Zizevizero RI senders and "Zizevizero RI..."
    AttachTVInterface(*this); // the TV client, the saved players and matches it sends, Ctrl+Alt+Shift+T
    AttachHtmlPages(*this); // "Generate HTML..." wherever the menu rules show it
    AttachPublicationCommands(*this); // "Publish...", the results exchanges and the publication warning
    AttachValidationCommands(*this); // player validation, the federation's import, submission and updates
    {
        // The sport and the first view each ask for the start page: it is built once, for both.
        const TOverviewPage::THold startPageOnce(*FOverviewPage);
        FormCreate();
    }
}

TfrmMain::~TfrmMain()
{
    // The program ends with this window: its tournament, left whole by the close, goes with the process.
    if (FClosedForGood && FEndsProgram)
        (void)FOwnTournament.release();
    FormDestroy();
    qApp->removeEventFilter(FKeyPreview);
    if (MainActionManager() == &FActions)
        SetMainActionManager(nullptr);
    if (MainForm() == this)
        SetMainForm(nullptr);
    if (MainViews() == FViews.get())
        SetMainViews(nullptr);
}

QToolBar* TfrmMain::Toolbar(TBarPosition position) const
{
    return qobject_cast<QToolBar*>(FBars[position]);
}

QMenu* TfrmMain::Popup(const QString& name) const
{
    for (QMenu* popup : FPopups)
        if (popup->objectName() == name)
            return popup;
    return nullptr;
}

QString TfrmMain::StatusText() const
{
    return FStatusText->text();
}

void TfrmMain::SetStatusText(const QString& text)
{
    FStatusText->setText(text);
}

void TfrmMain::SetCourtMenuHandlers(std::function<void(int)> matchToCourt, std::function<void(int)> freeCourt)
{
    FOnMatchToCourt = std::move(matchToCourt);
    FOnFreeCourt = std::move(freeCourt);
}

void TfrmMain::SetMatchSearchHandler(std::function<void(bool)> handler)
{
    FOnMatchSearch = std::move(handler);
    FMatchSearch->setEnabled(bool(FOnMatchSearch));
}

void TfrmMain::LoadPictures()
{
    FAtlas.LoadFromArchive(TImageAtlas::SmallMember());
    imlSmall.Clear();
    FAtlas.FillImageList(imlSmall);
    // Few of the big pictures are ever shown: each is drawn when first asked for.
    imlLarge.SetPictures(FAtlas.Count(), [this](int index) {
        if (FAtlas.HasPicture(index))
            return FAtlas.Picture(index, imlLarge.Width());
        QPixmap none(imlLarge.Width(), imlLarge.Height());
        none.fill(Qt::transparent);
        return none;
    });
    for (TCommandAction* action : FActions.Actions())
        action->setIcon(FAtlas.Icon(action->ImageIndex()));
}

void TfrmMain::BuildMainMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QLatin1String(ToolbarDef(bpMainMenu).Name));
    bar->setWindowTitle(QLatin1String(ToolbarDef(bpMainMenu).Caption));
    FBars[bpMainMenu] = bar;
    const std::span<const TMenuEntry> entries = MainMenuEntries();
    size_t i = 0;
    while (i < entries.size()) {
        const TMenuEntry& top = entries[i++];
        Q_ASSERT(top.Kind == meSubmenu);
        QMenu* menu = bar->addMenu(QString::fromUtf8(top.Caption));
        menu->setObjectName(QLatin1String(top.Name));
        i += FillMenu(menu, entries.subspan(i), FActions);
    }
    // The report menu's "Matches" shows the sport's match picture, as the "Show Match" command does.
    if (auto* matches = bar->findChild<QMenu*>(QStringLiteral("mnuReportMatches")))
        matches->menuAction()->setIcon(Action(QStringLiteral("DrawShowMatch"))->icon());
    for (QMenu* menu : bar->findChildren<QMenu*>())
        WatchMenuHelpKeys(menu);
}

void TfrmMain::BuildToolbars()
{
    for (int p = bpTournament; p < bpCount; ++p) {
        const auto position = TBarPosition(p);
        if (position == bpStatus)
            continue;
        const TBarDef& def = ToolbarDef(position);
        auto* bar = new QToolBar(QLatin1String(def.Caption), this);
        bar->setObjectName(QLatin1String(def.Name));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setAllowedAreas(Qt::TopToolBarArea);
        bar->toggleViewAction()->setEnabled(false);
        bar->setIconSize(QSize(TImageAtlas::CellSize, TImageAtlas::CellSize));
        for (const TMenuEntry& item : def.Items) {
            if (item.Kind == meSeparator)
                bar->addSeparator();
            else if (item.Kind == meAction)
                bar->addAction(Action(QLatin1String(item.Name)));
        }
        addToolBar(Qt::TopToolBarArea, bar);
        FBars[position] = bar;
        // The views show their own toolbar when they become active; at the start none is active.
        if (position != bpTournament)
            bar->hide();
    }

    // "Match To Court" and "Free Court" drop down the courts of the tournament.
    QToolBar* matchBar = Toolbar(bpMatch);
    const std::pair<const char*, const char*> dropDowns[] = {
        {"MatchToCourt", "PopupCourts"},
        {"MatchFreeCourt", "PopupCourtsFree"},
    };
    for (const auto& [actionName, popupName] : dropDowns) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QLatin1String(popupName));
        const bool freeCourts = QLatin1String(popupName) == QLatin1String("PopupCourtsFree");
        connect(menu, &QMenu::aboutToShow, this, [this, menu, freeCourts] { FillCourtMenu(menu, freeCourts); });
        FPopups.append(menu);
        if (auto* button = qobject_cast<QToolButton*>(matchBar->widgetForAction(Action(QLatin1String(actionName))))) {
            button->setMenu(menu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
    FMatchSearch = matchBar->addAction(QStringLiteral("Find"));
    FMatchSearch->setObjectName(QStringLiteral("dxBarBtnSearchMatch"));
    FMatchSearch->setCheckable(true);
    FMatchSearch->setIcon(FAtlas.Icon(Action(QStringLiteral("OOPFindPlayer"))->ImageIndex()));
    FMatchSearch->setEnabled(false);
    connect(FMatchSearch, &QAction::toggled, this, [this](bool down) {
        if (FOnMatchSearch)
            FOnMatchSearch(down);
    });
}

void TfrmMain::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QLatin1String(ToolbarDef(bpStatus).Name));
    bar->setWindowTitle(QLatin1String(ToolbarDef(bpStatus).Caption));
    bar->setSizeGripEnabled(true);
    FBars[bpStatus] = bar;
    auto* finished = new QToolButton(bar);
    finished->setObjectName(QStringLiteral("btnFinishedMatches"));
    finished->setDefaultAction(Action(QStringLiteral("ExtraFinishedMatches")));
    finished->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    finished->setAutoRaise(true);
    // The button follows its command's visibility: shown only while finished matches wait.
    auto followVisible = [finished, this] {
        finished->setVisible(Action(QStringLiteral("ExtraFinishedMatches"))->isVisible());
    };
    followVisible();
    connect(Action(QStringLiteral("ExtraFinishedMatches")), &QAction::changed, finished, followVisible);
    bar->addWidget(finished);
    FStatusText = new QLabel(bar);
    FStatusText->setObjectName(QStringLiteral("lblStatusText"));
    bar->addWidget(FStatusText, 1);
}

void TfrmMain::BuildPopups()
{
    for (const TPopupDef& def : PopupDefs()) {
        if (Popup(QLatin1String(def.Name)))
            continue; // the court drop-downs exist already
        auto* popup = new QMenu(this);
        popup->setObjectName(QLatin1String(def.Name));
        FillMenu(popup, def.Entries, FActions);
        FPopups.append(popup);
        WatchMenuHelpKeys(popup);
        for (QMenu* sub : popup->findChildren<QMenu*>())
            WatchMenuHelpKeys(sub);
    }
}

void TfrmMain::FillCourtMenu(QMenu* menu, bool freeCourts)
{
    menu->clear();
    if (!::Tournament || !::Tournament->Courts)
        return;
    const int courtImage = Action(QStringLiteral("MatchToCourt"))->ImageIndex();
    const bool chosen = bool(freeCourts ? FOnFreeCourt : FOnMatchToCourt);
    for (TCourt* court : *::Tournament->Courts) {
        QAction* item = menu->addAction(court->FName);
        item->setData(court->FID);
        // A court with a match on it shows the busy picture, the one after the court's.
        item->setIcon(FAtlas.Icon(court->FMatch ? courtImage + 1 : courtImage));
        item->setEnabled(chosen);
        const int id = court->FID;
        connect(item, &QAction::triggered, this, [this, freeCourts, id] {
            const std::function<void(int)>& handler = freeCourts ? FOnFreeCourt : FOnMatchToCourt;
            if (handler)
                handler(id);
        });
    }
}

void TfrmMain::WatchMenuHelpKeys(QMenu* menu)
{
    if (!FMenuHelpKeys)
        FMenuHelpKeys = new TMenuHelpKeyFilter(this);
    menu->installEventFilter(FMenuHelpKeys);
}

void TfrmMain::AttachFrameCommands()
{
    FActions.Attach(QStringLiteral("TournamentExit"), [this] { TournamentExitExecute(); });
    FActions.Attach(QStringLiteral("HelpContents"), [this] { HelpContentsExecute(); });
    FActions.Attach(QStringLiteral("HelpWebSite"), [this] { HelpWebSiteExecute(); });
    FActions.Attach(QStringLiteral("HelpWebsiteLogo"), [this] { HelpWebsiteLogoExecute(); });
    FActions.Attach(QStringLiteral("HelpSystemInfo"), [this] { HelpSystemInfoExecute(); });
    FActions.Attach(QStringLiteral("HelpAutoUpdate"), [this] { HelpAutoUpdateExecute(); });
    FActions.Attach(QStringLiteral("ExtraOptions"), [this] { ShowOptions(0); });
    FActions.Attach(QStringLiteral("HelpAbout"), [this] { DoAbout(); });
}

void TfrmMain::TournamentExitExecute()
{
    close();
}

void TfrmMain::HelpContentsExecute()
{
    HTMLHelp().ShowContext(1);
}

void TfrmMain::HelpWebSiteExecute()
{
    const QString address = WebSiteAddress();
    if (address.isEmpty())
        ShowInformation(QStringLiteral("There is no website address to open."));
    else
        OpenInBrowser(QUrl(address));
}

void TfrmMain::HelpWebsiteLogoExecute()
{
    const QString address = TournamentWebHostAddress();
    if (!address.isEmpty())
        OpenInBrowser(QUrl(address));
}

void TfrmMain::HelpSystemInfoExecute()
{
    ShowSystemInfo(this);
}
