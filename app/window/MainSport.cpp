// The main window follows the tournament's sport: its title, the options of that sport, the captions
// that name the sport's courts, the statistics captions, the sport's pictures, the navigation and the
// column sets. The general edition lets the user choose the sport; a tournament file keeps the sport it was
// made under and brings it back while it is open: closing it returns the program to its own sport.
#include "app/window/Main.h"

#include "app/extras/SelectSport.h"
#include "database/DatamodSettings.h"
#include "foundation/Configuration.h"
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"
#include "online/Mail.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"

#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

namespace {
// The overview's tab of the court usage.
constexpr int kOverviewCourtUsageTabIndex = 1;
constexpr int kStatisticsSetsColumn = 8;
constexpr int kStatisticsGamesColumn = 9;

// The sports that count games and points where tennis counts sets and games.
bool CountsGamesAndPoints(int sport)
{
    return sport == spSquash || sport == spBadminton || sport == spSpeedminton || sport == spPickleball;
}
} // namespace

void TfrmMain::ResetSport()
{
    ::Tournament->FSport = TSport(StartSport());
    InitSportTerms();
}

int TfrmMain::StartSport()
{
    // The federation editions run tennis; only the general edition offers the choice.
    if (IsFederationEdition(Edition()))
        return spTennis;
    const int last = Configuration().GetLastUsedSport();
    return HasSportTerms(last) ? last : int(spTennis);
}

void TfrmMain::AttachSportCommands()
{
    FActions.Attach(QStringLiteral("HelpSelectSport"), [this] { RunFileCommand([this] { HelpSelectSportExecute(); }); });
}

void TfrmMain::HelpSelectSportExecute()
{
    TTournament& t = *::Tournament;
    TfrmSelectSport form(t.FSport, this);
    if (form.exec() != QDialog::Accepted || !HasSportTerms(form.SelectedSport))
        return;
    const int sport = form.SelectedSport;
    // The choice is the program's own sport from now on, which a file's close returns to.
    Configuration().SetLastUsedSport(sport);
    if (sport != t.FSport) {
        // An open file's tables and words are its own sport's: it is closed before the words change.
        if (t.Active() || t.State().Contains(tsOpen))
            CloseTournament();
        if (sport != t.FSport)
            ChangeSport(sport);
    }
}

void TfrmMain::ChangeSport(int sport)
{
    // The sport left keeps its options in its own group; the new sport's are read by the change.
    Configuration().Save();
    ::Tournament->InitSport(TSport(sport), ttRacquet);
    SetOrganizationDefaults();
    ApplyProgramOptions();
    InitEntryColumns();
    InitMenus();
}

void TfrmMain::WriteFileSport()
{
    WriteSettingInteger(QLatin1String(KFileSportSetting), ::Tournament->FSport);
}

void TfrmMain::ReturnToOwnSport()
{
    // A file's sport lasts while the file is open; the next file without a record of its own is read under
    // the program's sport, not the last file's.
    const int own = StartSport();
    if (::Tournament->FSport != own)
        ChangeSport(own);
}

void TfrmMain::TakeFileSport()
{
    // A file without the record, or with a sport the program has no words for, opens under the current sport.
    const int sport = ReadSettingInteger(QLatin1String(KFileSportSetting), -1);
    if (HasSportTerms(sport) && sport != ::Tournament->FSport)
        ChangeSport(sport);
}

void TfrmMain::TournamentChangeSport()
{
    InitSportTerms();
    ProductTitle = GetProductTitle();
    SetApplicationTitle(ProductTitle);
    Configuration().Load(ActiveSportName);
    // Each sport keeps its own e-mail options.
    ConfigureMailOAuth();
    UpdateWindowCaption();
    ApplySportCaptions();
    SetStatisticsSportCaptions();
    ApplySportPictures();
    BuildNavigation();
    InitPlayerColumns();
    InitMatchColumns();
    if (::Tournament->FOrganization == KOrganizationTennisAustralia)
        InitPrizeMoneyColumns();
    ShowOverviewHTML();
}

void TfrmMain::ApplySportCaptions()
{
    const QString& court = CourtTerms[0];
    const QString& courts = CourtTerms[3];
    FCourtCaptions.CourtUsage = QStringLiteral("%1 Usage").arg(court);
    FCourtCaptions.NoCourts = QStringLiteral("No %1").arg(courts);
    FCourtCaptions.AllCourtsUsed = QStringLiteral("All %1 used").arg(courts);
    if (auto* overview = findChild<QTabWidget*>(QStringLiteral("PageControl3"));
        overview && overview->count() > kOverviewCourtUsageTabIndex)
        overview->setTabText(kOverviewCourtUsageTabIndex, FCourtCaptions.CourtUsage);
    Action(QStringLiteral("ReportCourtSchedule"))->setText(QStringLiteral("%1 Schedule...").arg(court));
    Action(QStringLiteral("MatchToCourt"))->setText(QStringLiteral("Match To %1").arg(court));
    for (const char* name : {"MatchFreeCourt", "CourtOverviewFreeCourt"})
        Action(QLatin1String(name))->setText(QStringLiteral("Free %1").arg(court));
    // The program is called after its sport, so About follows a change of sport too.
    Action(QStringLiteral("HelpAbout"))->setText(QStringLiteral("&About ") + ApplicationTitle());
}

void TfrmMain::SetStatisticsSportCaptions()
{
    TTournament& t = *::Tournament;
    const bool gamesAndPoints = CountsGamesAndPoints(t.FSport);
    if (FStatisticsColumns.size() > kStatisticsGamesColumn) {
        FStatisticsColumns[kStatisticsSetsColumn].Caption =
            gamesAndPoints ? QStringLiteral("Games") : QStringLiteral("Sets");
        FStatisticsColumns[kStatisticsGamesColumn].Caption =
            gamesAndPoints ? QStringLiteral("Points") : QStringLiteral("Games");
    }
    if (t.FSport == spBadminton || t.FSport == spSpeedminton) {
        t.FUseMixedRating = true;
        t.FUseMixedRanking = true;
        t.FUseMixedPoints = true;
    }
}

void TfrmMain::ApplySportPictures()
{
    const auto picture = [this](const char* name, int index) {
        TCommandAction* action = Action(QLatin1String(name));
        action->SetImageIndex(index);
        action->setIcon(FAtlas.Icon(index));
    };
    picture("DrawShowMatch", SportMatchImage);
    if (auto* matches = menuBar()->findChild<QMenu*>(QStringLiteral("mnuReportMatches")))
        matches->menuAction()->setIcon(FAtlas.Icon(SportMatchImage));
    picture("PlayerMatches", SportPlayerMatchesImage);
    picture("PlayerShowMatches", SportPlayerMatchesImage);
    picture("MatchToCourt", SportToCourtImage);
    picture("MatchFreeCourt", SportToCourtImage + 1);
    picture("CourtOverviewFreeCourt", SportToCourtImage + 1);
    picture("ReportMatches", SportMatchReportImage);
}
