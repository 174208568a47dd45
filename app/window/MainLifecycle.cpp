// The main window's life cycle: what its creation sets up and in which order, its first show (the data
// module, the player database, the overview page and the command line), the closing question, what closing
// and destruction save, dropped files and a change of the system's locale.
#include "app/window/Main.h"

#include "app/links/DisplayFeed.h"
#include "controls/OrvaneDraw.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "foundation/ArchiveGraphic.h"
#include "foundation/Configuration.h"
#include "foundation/DebugLog.h"
#include "foundation/Helpers.h"
#include "foundation/Progress.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/core/SportTerminology.h"
#include "model/events/Events.h"
#include "network/ZJLivescore.h"
#include "online/TournamentUploadThread.h"
#include "online/ui/ConfirmClose.h"
#include "online/XZJSync.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/IniFile.h"
#include "platform/system/Services.h"
#include "platform/ui/GeneralErrorHandler.h"
#include "reports/framework/LabelManager.h"
#include "views/messages/MessagesView.h"
#include "views/MainViews.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QWindow>

bool ShowMatchID = false;
bool ExternalFeed = false;
bool OverRuleApplicationDomain = false;
bool ZJSLogging = false;
bool LiveScoresEnabled = false;
bool FederationEdition = false;
bool VistaOrLater = true;
QString MemberIDCaption;
QString MemberIDShortCaption;
QStringList DeletedInternetPlayers;
int HighlightImageIndex = 0;

namespace {
// The synchronisation servers of the maker's online service. An installation names others in zj.ini
// (section "ORVANE"), so that no address is fixed in the program.
const char* const kProductionServiceAddress = "https://sync.orvanelumetry.com";
const char* const kAlternativeServiceAddress = "https://synctest.orvanelumetry.com";
const char* const kTemporaryServiceAddress = "https://synctemp.orvanelumetry.com";
const char* const kDevelopmentServiceAddress = "https://syncdev.orvanelumetry.com";

const char* const kCloseQuestion = "Do you want to close %1?";
const char* const kAutoDownloadPasswordRefused =
    "The online password is no longer taken from the command line, where every user of this computer can "
    "read it.\r\nStart with -autodownload, the file name, the tournament code and the user name, and give "
    "the password on standard input.";

// The overview's statistics columns: the event, then its counts, all but the first right-aligned.
const TListColumns kStatisticsColumns = {
    {QStringLiteral("Event"), 105, 0, Qt::AlignLeft},    {QStringLiteral("Entries"), 85, 1, Qt::AlignRight},
    {QStringLiteral("Not in Draw"), 85, 2, Qt::AlignRight}, {QStringLiteral("Entered"), 70, 3, Qt::AlignRight},
    {QStringLiteral("Matches"), 80, 4, Qt::AlignRight},  {QStringLiteral("Not Scheduled"), 80, 5, Qt::AlignRight},
    {QStringLiteral("Played"), 70, 6, Qt::AlignRight},   {QStringLiteral("Walkovers"), 65, 7, Qt::AlignRight},
    {QStringLiteral("Sets"), 55, 8, Qt::AlignRight},     {QStringLiteral("Games"), 55, 9, Qt::AlignRight},
    {QStringLiteral("Minutes"), 55, 10, Qt::AlignRight}, {QStringLiteral("Avg."), 55, 11, Qt::AlignRight},
};

// The dialling code of the user's country, by the tournament's organisation; empty for the others.
QString OrganizationCountryCode(int organization)
{
    static const struct {
        std::initializer_list<int> Organizations;
        const char* Code;
    } codes[] = {
        {{5, 13}, "1"}, {{14, 25}, "32"},           {{16}, "49"},      {{17, 42}, "44"}, {{18}, "64"},
        {{21}, "353"},  {{23, 31, 138, 145}, "61"}, {{27, 64}, "357"}, {{30}, "43"},     {{32, 97, 144}, "41"},
        {{34}, "34"},   {{54, 99}, "46"},           {{98}, "45"},
    };
    for (const auto& row : codes)
        for (int number : row.Organizations)
            if (number == organization)
                return QLatin1String(row.Code);
    return QString();
}

QString ServiceAddressSetting(const TIniFile& ini, const char* key, const char* def)
{
    const QString address = ini.ReadString(QStringLiteral("ORVANE"), QLatin1String(key), QString()).trimmed();
    return address.isEmpty() ? QLatin1String(def) : address;
}

// The first line of the input without its line end; empty when there is none.
QString ReadInputLine(QIODevice& input)
{
    if (!input.isOpen() && !input.open(QIODevice::ReadOnly))
        return QString();
    QByteArray line = input.readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromLocal8Bit(line);
}

bool IsSwitch(const QString& argument, const char* name)
{
    return argument.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

bool IsExistingFile(const QString& fileName)
{
    return !fileName.isEmpty() && QFileInfo(fileName).isFile();
}
} // namespace

QString OnlineServiceAddress = QLatin1String(kProductionServiceAddress);

void TfrmMain::FormCreate()
{
    const int edition = Edition();
    const bool federation = IsFederationEdition(edition);
    const bool qvf = IsQVFEdition(edition);
    // The settings files are read once for every switch creation sets.
    const TSettingsFileValues settings = ReadSettingsFiles();

    ShowMatchID = federation && settings.ShowMatchID;
    setAcceptDrops(true);
    if (federation)
        SetEnglishDateNames();
    VistaOrLater = true;
    InitProductTitle();

    FStatisticsColumns = kStatisticsColumns;
    FStatisticsColumns[8].Caption = QStringLiteral("Sets");
    FStatisticsColumns[9].Caption = QStringLiteral("Points");

    // The program block may have made the tournament already; otherwise the window makes and owns it.
    if (!::Tournament)
        FOwnTournament = std::make_unique<TTournament>();
    TTournament& t = *::Tournament;
    // The installation works for one organisation: the sport set-up, the columns and the profile below all
    // depend on it, so it is known before any of them.
    t.FOrganization = settings.Organization;
    t.FOnChangeSport = [this](TTournament*) { TournamentChangeSport(); };
    ResetSport();
    Configuration().Load(ActiveSportName);
    t.InitSport(t.FSport, ttRacquet);

    if (federation) {
        MemberIDCaption = QStringLiteral("QVFID");
        MemberIDShortCaption = QStringLiteral("QVFID");
    } else {
        MemberIDCaption = QStringLiteral("Member ID");
        MemberIDShortCaption = QStringLiteral("Mem.ID");
    }
    if (TReportColumn* memberID = t.EntryColumns->ItemByID(7))
        memberID->FCaption = MemberIDCaption;
    t.FWebsite = OrganizationHosts().GeneralHost;

    SelectServiceEnvironment(settings);
    BuildNavigation();
    InitPlayerColumns();
    InitMatchColumns();
    if (t.FOrganization == KOrganizationTennisAustralia)
        InitPrizeMoneyColumns();
    SetDefaultCountryCode();
    FederationEdition = federation;

    ReadSettingsFileSwitches(settings);
    if (LiveScoresEnabled)
        CreateLiveScoreClient(settings.LiveScoresServer);
    SetOrganizationDefaults();
    Action(QStringLiteral("HelpAbout"))->setText(QStringLiteral("&About ") + ApplicationTitle());
    Configure();
    ApplyProgramOptions();
    // The label sheets are read once, before any label dialog lists them.
    InitLabelManager();
    DeletedInternetPlayers.clear();

    AddHighlightImages();
    ShowView(viOverview);
    InitMenus();
    if (t.FOrganization == KOrganizationLTA)
        LevelTerm = QStringLiteral("Rating");
    if (Configuration().Maximized)
        setWindowState(windowState() | Qt::WindowMaximized);

    // The federation editions show neither the minutes nor their average.
    if (federation)
        FStatisticsColumns.remove(10, 2);
    InitEntryColumns();
    if (qvf) {
        Action(QStringLiteral("HelpWebSite"))->setText(QStringLiteral("Officiating Portal"));
        Action(QStringLiteral("HelpContents"))->setText(QStringLiteral("User Guide"));
    }
    ApplyEditionLook();
    // Saved results of a published file go online from here on, whichever file is open.
    CreateUploadThread([window = QPointer<TfrmMain>(this)] { return window ? window->LinkCode() : QString(); });
}

void TfrmMain::ReadSettingsFileSwitches(const TSettingsFileValues& settings)
{
    const int edition = Edition();
    const bool qvfResults = IsQVFEdition(edition);
    Action(QStringLiteral("HelpGenerateQVFResults"))->setVisible(qvfResults && settings.QVFExportResults);
    Action(QStringLiteral("TournamentUSTAResults"))->setVisible(qvfResults && settings.QVFUSTAResults);
    FHideQVFWarning = qvfResults && settings.QVFHideWarning;

    LiveScoresEnabled = settings.LiveScoresEnabled;
    try {
        StartDebugLog();
    } catch (const Exception&) {
        // Without a log folder the program runs without its daily log.
    }
    WriteDebugLog(ApplicationTitle() + QStringLiteral(" Started"));
    // An error that escaped a command goes into the same log as the session's start and stop.
    SetGeneralErrorLog([](const QString& text) { WriteDebugLog(text); });
    for (const QString& ignored : settings.IgnoredSettings)
        WriteDebugLog(ignored);

    ExternalFeed = settings.ExternalFeed;
    ApplyDisplayFeedSettings(settings);
    ::Tournament->FShowForeignID = settings.ShowForeignID;
    OverRuleApplicationDomain = settings.OverRuleApplicationDomain;
    OrvaneDebug = settings.OrvaneDebug;
    AllowCourtPlan = settings.AllowCourtPlan;
}

void TfrmMain::ApplyEditionLook()
{
    // The seniors edition prints the tour's logo; the other editions' logos are not in the system archive.
    if (Edition() == 6 && ::Tournament->FLogoPicture)
        LoadJPEGFromArchive(*::Tournament->FLogoPicture, QStringLiteral("logo\\QVFSenior_masters.jpg"));
}

void TfrmMain::SelectServiceEnvironment(const TSettingsFileValues& settings)
{
    const TIniFile ini(QDir(ProgramFolder()).filePath(QStringLiteral("zj.ini")));
    TestEnvironment = settings.TestVersion;
    if (TestEnvironment) {
        OnlineServiceAddress = ServiceAddressSetting(ini, "TestAddress", kAlternativeServiceAddress);
        ShowMessage(QStringLiteral("connected to ") + OnlineServiceAddress);
    }
    if (settings.TempServer) {
        OnlineServiceAddress = ServiceAddressSetting(ini, "TempAddress", kTemporaryServiceAddress);
        const QString host = QUrl(OnlineServiceAddress).host();
        ShowMessage(QStringLiteral("connected to ") + (host.isEmpty() ? OnlineServiceAddress : host));
    }
    DevEnvironment = settings.DevVersion;
    if (DevEnvironment) {
        OnlineServiceAddress = ServiceAddressSetting(ini, "DevAddress", kDevelopmentServiceAddress);
        ShowMessage(QStringLiteral("connected to ") + OnlineServiceAddress);
    }
    const bool production = !TestEnvironment && !settings.TempServer && !DevEnvironment;
    if (production)
        OnlineServiceAddress = ServiceAddressSetting(ini, "ProductionAddress", kProductionServiceAddress);
    // The exchanges go where the settings say; without any setting the online layer keeps its own default,
    // the same production host, which a stand-in service may have replaced before the window was made.
    if (!production || !ini.ReadString(QStringLiteral("ORVANE"), QStringLiteral("ProductionAddress"), QString()).trimmed().isEmpty())
        SetSyncBaseAddress(OnlineServiceAddress);
    ZJSLogging = settings.ZJSLogging;
    SetSyncLogging(ZJSLogging);
}

void TfrmMain::SetDefaultCountryCode()
{
    TConfiguration& options = Configuration();
    if (!options.CountryCode.isEmpty())
        return;
    options.CountryCode = OrganizationCountryCode(::Tournament ? ::Tournament->FOrganization : 0);
    options.Save();
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!FFirstShowDone) {
        FFirstShowDone = true;
        FormShow();
    }
}

void TfrmMain::FormShow()
{
    // ==== The order-of-play view ====
    ConnectOrderOfPlayView();
    if (DM) {
        // Loading a tournament makes real sheets of its draws, with the draws view's handlers.
        DM->SetDrawViewFactory(OrvaneDrawMaker(FViews->DrawViewParts()));
        DM->ConnectDB();
        RunFileCommand([this] { FFiles->OpenPlayerDatabase(); });
    }
    ShowOverviewHTML();
    if (FCommandLine.isEmpty() && !FQuitAfterCommandLine)
        return;
    // The command line runs once the window is up, so that a mode that ends the program closes a shown
    // window from the message loop. "--quit" ends the program after it: a quit waiting in the message
    // loop would otherwise be handled by the busy window of the open in the middle of the open.
    QTimer::singleShot(0, this, [this] {
        // The window is painted before the command line's work, which may keep the message loop busy for
        // a while: a file opened from the command line opens in a window that is there. The window system's
        // news of the shown window comes first, or there would be nothing to paint on yet.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Shown, the window was painted by those events, and only what they left to paint is painted now; not
        // shown yet, it is painted whole.
        if (windowHandle() && windowHandle()->isExposed())
            QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
        else
            repaint();
        if (!FCommandLine.isEmpty()) {
            QFile input;
            input.open(stdin, QIODevice::ReadOnly);
            HandleCommandLine(FCommandLine, input);
        }
        if (FQuitAfterCommandLine)
            QCoreApplication::quit();
    });
}

void TfrmMain::HandleCommandLine(const QStringList& arguments, QIODevice& input)
{
    if (arguments.isEmpty())
        return;
    const QString& first = arguments.first();
    if (IsSwitch(first, "-autodownload")) {
        if (arguments.size() == 5) {
            ShowMessage(QLatin1String(kAutoDownloadPasswordRefused));
            return;
        }
        if (arguments.size() != 4)
            return;
        TAutoDownloadRequest request;
        request.FileName = QFileInfo(arguments[1]).absoluteFilePath();
        request.TournamentCode = arguments[2];
        request.UserName = arguments[3];
        request.Password = ReadInputLine(input);
        AutoDownload(request);
        return;
    }
    if (IsSwitch(first, "-BWFDRAW") || IsSwitch(first, "-QVFDRAW")) {
        if (arguments.size() >= 2 && IsExistingFile(arguments[1])) {
            const bool bwf = IsSwitch(first, "-BWFDRAW");
            RunDrawSimulation(QFileInfo(arguments[1]).absoluteFilePath(),
                              bwf ? QStringLiteral("MD") : QStringLiteral("MS"), bwf ? dsBWF : dsQVF);
        }
        return;
    }
    if (arguments.size() == 1 && IsExistingFile(first))
        RunFileCommand([this, &first] { OpenFile(QFileInfo(first).absoluteFilePath(), false); });
}

void TfrmMain::AutoDownload(const TAutoDownloadRequest& request)
{
    QString error;
    bool made = false;
    bool downloaded = false;
    RunFileCommand([this, &request, &error, &made, &downloaded] {
        if (!CreateFromEmptyTournament(request.FileName))
            return;
        made = true;
        TTournament& t = *::Tournament;
        if (!t.Active())
            return;
        const QString name = QFileInfo(request.FileName).completeBaseName();
        t.TournamentInformation->FTournamentName = name;
        WriteSettingString(QStringLiteral("Tournament"), name);
        Configuration().AddRecentFile(name, request.FileName);
        if (!FOnAutoDownload) {
            error = QStringLiteral("This program cannot download a tournament set-up.");
            return;
        }
        downloaded = FOnAutoDownload(request, error);
    });
    CloseWithoutAsking();
    if (downloaded)
        return;
    // The calling script sees the failure: an empty file would pass for a downloaded tournament.
    if (error.isEmpty())
        error = QStringLiteral("The tournament file could not be made.");
    const QString line = QStringLiteral("Automatic download of tournament %1 into %2 failed: %3")
                             .arg(request.TournamentCode, request.FileName, error);
    WriteDebugLog(line);
    QTextStream(stderr) << line << Qt::endl;
    if (made)
        for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(request.FileName + suffix);
    FExitStatus = 1;
}

void TfrmMain::RunDrawSimulation(const QString& fileName, const QString& eventName, TDrawSimulation simulation)
{
    RunFileCommand([this, &fileName] { OpenFile(fileName, false); });
    if (!::Tournament->Active())
        return;
    ShowView(viDraws);
    TEvent* event = nullptr;
    for (TEvent* candidate : *::Tournament->Events)
        if (candidate->FName == eventName) {
            event = candidate;
            break;
        }
    if (!event)
        return;
    TDraw* draw = nullptr;
    for (TDraw* candidate : *event->FDraws)
        if (candidate->FStage && candidate->FStage->FStageType == stMainDraw) {
            draw = candidate;
            break;
        }
    // The simulation runs in the draw wizards; without one the file stays open for the user.
    if (!draw || !FOnDrawSimulation)
        return;
    FOnDrawSimulation(draw, simulation);
    CloseWithoutAsking();
}

void TfrmMain::CloseWithoutAsking()
{
    FCloseWithoutAsking = true;
    close();
}

bool TfrmMain::FormCloseQuery()
{
    // Unsent messages are offered once: by the confirmation window's "Send Messages", or, where the close is a
    // plain question, by a question of their own before it.
    if (!CloseIsConfirmedByWindow() && FViews && ::Tournament && ::Tournament->Active())
        FViews->MessagesView().CheckUnsentMessages();
    // The confirmation also offers what is still waiting to go online.
    return ConfirmProgramClose(this, QString::fromLatin1(kCloseQuestion).arg(ApplicationTitle()));
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // While the busy window shows, an operation (an open, an import) runs below the message loop that
    // delivered the close: closing the tournament now would pull the file from under it.
    if (ProgressWindow()) {
        event->ignore();
        return;
    }
    if (!FCloseWithoutAsking && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TfrmMain::FormClose()
{
    TConfiguration& options = Configuration();
    if (options.WColWidths) {
        QString* const stored[mlCount] = {&options.MatchColWidth1, &options.MatchColWidth2, &options.MatchColWidth3};
        for (int list = 0; list < mlCount; ++list) {
            QString text;
            for (const TListColumn& column : FMatchColumns[list])
                text += QString::number(column.Width) + QStringLiteral("\r\n");
            *stored[list] = text;
        }
    }
    options.Maximized = isMaximized();
    options.Save();
    FClosedForGood = true;
    RunFileCommand([this] { CloseTournament(); });
}

void TfrmMain::FormDestroy()
{
    // The live-score client's calls reach the window and the views: it goes before them.
    SetLiveScoreClient(nullptr);
    FreeUploadThread();
    Configuration().Save();
    WriteDebugLog(ApplicationTitle() + QStringLiteral(" Stopped"));
    DeletedInternetPlayers.clear();
    if (::Tournament && !FOwnTournament) {
        ::Tournament->FOnChangeSport = nullptr;
        ::Tournament->FPlanEvent = nullptr;
    }
}

void TfrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::LocaleChange)
        return;
    // A change of the system's settings brings the locale's formats back, with its own month and day names.
    FormatSettings() = TFormatSettings::FromLocale(QLocale::system());
    if (IsQVFEdition(Edition()))
        SetEnglishDateNames();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent* event)
{
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        files << (url.isLocalFile() ? url.toLocalFile() : QString());
    event->acceptProposedAction();
    HandleDroppedFiles(files);
}

void TfrmMain::HandleDroppedFiles(const QStringList& fileNames)
{
    if (fileNames.size() != 1 || fileNames.first().isEmpty())
        return;
    const QString fileName = fileNames.first();
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("zj"))
        RunFileCommand([this, &fileName] { OpenFile(fileName, false); });
    else if (extension == QLatin1String("zjbackup") && FOnRestoreBackup)
        RunFileCommand([this, &fileName] { FOnRestoreBackup(fileName); });
}
