// The per-file settings of the open tournament and the program options, as the main window applies them
// to the tournament and to itself.
#include "app/window/Main.h"
#include "app/links/WorkstationNetwork.h"

#include "database/DatamodSettings.h"
#include "foundation/Configuration.h"
#include "foundation/Helpers.h"
#include "foundation/Progress.h"
#include "foundation/ShellHelpers.h"
#include "model/core/Organizations.h"
#include "model/OrvaneTournament.h"
#include "online/Mail.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QStringList>

namespace {
// A tournament file without a unique code of at least this length gets a new one.
constexpr int MinUniCodeLength = 10;
constexpr int MaxPointsType = 999;

// The points type can hold 0 to 999 only; a stored value outside that is no points type at all.
int ReadPointsTypeSetting(int def)
{
    // The default serves twice: for a setting that is missing and for one out of range. With ptLTA
    // as default, a stored 999 is kept, while 1000 or -1 gives ptLTA.
    const int value = ReadSettingInteger(QStringLiteral("PointsType"), def);
    return value < 0 || value > MaxPointsType ? def : value;
}

// A time of day as the fraction of a day.
constexpr TDateTime TimeOfDay(int hours, int minutes)
{
    // The divisor is a floating-point number, so the minutes are not cut to a whole day: 23:59
    // gives 1439 / 1440, about 0.9993, where integer division would give 0.
    return (hours * 60 + minutes) / (24.0 * 60.0);
}

// The unique code of a tournament file: the moment and the tick count, so that two files made in one
// second still differ.
QString MakeUniCode()
{
    // Fourteen digits of date and time are followed by four of the tick count, padded with zeros
    // so that the length stays fixed: a remainder of 57 becomes 0057. The 18 characters exceed
    // MinUniCodeLength, so the next load keeps the code.
    return Clock().CurrentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
           QString::asprintf("%.4d", int(GetTickCount() % 10000));
}

// The settings of the men's and the women's information records differ in name only.
struct TGenderInformationKeys {
    // The two tables below fill these fields by position. They share one type, so a name put in
    // the wrong place still compiles and reads another setting; a new field needs its name at the
    // same position in both tables.
    const char* TournamentName;
    const char* TournamentID;
    const char* AcceptProRankingDate;
    const char* SeedProRankingDate;
    const char* PrizeMoney;
    const char* Hospitality;
    const char* Currency;
    const char* ExchangeRate;
    const char* MainDrawStart;
    const char* QualDrawStart;
};

// The names are written out in full because no rule derives them: most end in the gender, the draw
// starts begin with it, and the spelling varies (TournamentnameMens, TournamentNameWomens). Values
// already stored in a file are found under these names, so renaming one here cuts it off from
// them.
const TGenderInformationKeys MensInformationKeys = {
    "TournamentnameMens",     "TournamentIDMens", "AcceptProRankingDateMens", "SeedProRankingDateMens",
    "PrizeMoneyMens",         "HospitalityMens",  "CurrencyMens",             "ExchangeRateMens",
    "MensSiMainDrawStart",    "MensSiQualDrawStart",
};
const TGenderInformationKeys WomensInformationKeys = {
    "TournamentNameWomens",  "TournamentIDWomens", "AcceptProRankingDateWomens", "SeedProRankingDateWomens",
    "PrizeMoneyWomens",      "HospitalityWomens",  "CurrencyWomens",             "ExchangeRateWomens",
    "WomensSiMainDrawStart", "WomensSiQualDrawStart",
};

QString Key(const char* name)
{
    // Latin-1 is enough for the names in the tables, which are plain ASCII.
    return QLatin1String(name);
}

// Fills one gender's record from two kinds of settings: those named in keys, and those with a
// fixed name, such as Category, Referee and the two taxes, which come out the same for men and
// women. LoadTournamentSettings calls it once per gender and afterwards lets some editions replace
// the currency, exchange rate and referee title.
void ReadGenderInformation(TTournamentInformation& info, const TGenderInformationKeys& keys)
{
    info.FTournamentName = ReadSettingString(Key(keys.TournamentName), QString());
    info.FTournamentID = ReadSettingString(Key(keys.TournamentID), QString());
    info.FCategory = ReadSettingInteger(QStringLiteral("Category"), 0);
    // A date that is not stored becomes the moment of loading, so it differs from one load to the
    // next until a value is saved. The same holds for the other dates read here.
    info.FAcceptProRankingDate = ReadSettingFloat(Key(keys.AcceptProRankingDate), Now());
    info.FSeedProRankingDate = ReadSettingFloat(Key(keys.SeedProRankingDate), Now());
    info.SetPrizeMoney(ReadSettingInteger(Key(keys.PrizeMoney), 0));
    info.FHospitality = ReadSettingBool(Key(keys.Hospitality), false);
    info.FReferee = ReadSettingString(QStringLiteral("Referee"), QString());
    info.FCurrency = ReadSettingString(Key(keys.Currency), QStringLiteral("USD"));
    // A missing rate reads as 1, which leaves amounts unchanged when they are multiplied or
    // divided by it.
    info.FExchangeRate = ReadSettingCurrency(Key(keys.ExchangeRate), Currency(1)).ToDouble();
    info.SetPrizeMoneyCurrency(TPrizeMoneyCurrency(ReadSettingInteger(QStringLiteral("PrizeMoneyCurrency"), 0)));
    info.FMainDrawStart = ReadSettingFloat(Key(keys.MainDrawStart), Now());
    info.FResidentTax = ReadSettingCurrency(QStringLiteral("ResidentTax"), Currency()).ToDouble();
    info.FNonResidentTax = ReadSettingCurrency(QStringLiteral("NonResidentTax"), Currency()).ToDouble();
    // The title is fixed and not read from the file. For editions 5 to 8 SetRefereeTitles replaces
    // it later in the load.
    info.FRefereeTitle = QStringLiteral("QVF Supervisor");
    info.FQualDrawStart = ReadSettingFloat(Key(keys.QualDrawStart), Now());
}

// The junior currency and exchange rate of the federation editions, for both genders.
void ReadJuniorCurrency(TTournament& t)
{
    // One pair of settings fills both records. It has to run after ReadGenderInformation, which
    // writes the same two fields; a file with CurrencyMens but no CurrencyJunior therefore ends
    // with USD here.
    for (TTournamentInformation* info : {t.MensInformation, t.WomensInformation}) {
        info->FCurrency = ReadSettingString(QStringLiteral("CurrencyJunior"), QStringLiteral("USD"));
        info->FExchangeRate = ReadSettingCurrency(QStringLiteral("ExchangeRateJunior"), Currency(1)).ToDouble();
    }
}

void SetRefereeTitles(TTournament& t, const QString& title)
{
    // The general record is included, so this also replaces the title that LoadTournamentSettings
    // gave it earlier.
    for (TTournamentInformation* info : {t.TournamentInformation, t.MensInformation, t.WomensInformation})
        info->FRefereeTitle = title;
}
} // namespace

// Settles the points type in layers: general default, organisation, sport, then edition. Without a
// stored value, a badminton tournament of KOrganizationLTA goes from 0 to ptLTA to ptBWF.
// Organisation and sport must be known before the call.
void TfrmMain::ReadPointsType()
{
    TTournament& t = *::Tournament;
    // Each read replaces the one before: a stored value wins everywhere, else the last default that applies.
    int pointsType = ReadPointsTypeSetting(0);
    // Cleared first, so that a tournament of an organisation other than the two below holds 0 and
    // not an earlier date.
    t.FPreviousWeekDate = 0;
    if (t.FOrganization == KOrganizationKNLTBRule1 || t.FOrganization == KOrganizationKNLTB) {
        pointsType = ReadPointsTypeSetting(ptKNLTB);
        t.FPreviousWeekDate = ReadSettingFloat(QStringLiteral("PreviousWeekDate"), 0);
    }
    if (t.FOrganization == KOrganizationLTA)
        pointsType = ReadPointsTypeSetting(ptLTA);
    if (t.FSport == spBadminton)
        pointsType = ReadPointsTypeSetting(ptBWF);
    if (t.FSport == spTableTennis)
        pointsType = ReadPointsTypeSetting(ptITTF);
    if (t.FSport == spSquash)
        pointsType = ReadPointsTypeSetting(ptWSF);
    // The edition has the last word, and no setting is read here: in editions 1, 2, 5, 6, 7 and 8
    // even a valid stored points type is passed over.
    const int edition = Edition();
    if (edition == 5 || edition == 1 || edition == 2 || edition == 7 || edition == 8)
        pointsType = ptQVF;
    else if (edition == 6)
        pointsType = ptQVFJunior;
    t.FPointsType = TPointsType(pointsType);
}

// Needs an open tournament whose organisation, sport and draws are already in place, because
// defaults depend on the first two and the draws are ranked near the end. The order matters:
// general values come first, then those of sport and edition, which overwrite some of them.
void TfrmMain::LoadTournamentSettings()
{
    TTournament& t = *::Tournament;
    const int edition = Edition();
    const bool federation = IsFederationEdition(edition);
    TTournamentInformation& main = *t.TournamentInformation;

    t.FReportAppTitle = ApplicationTitle();
    t.FScoreSheetInfo = ReadSettingInteger(QStringLiteral("ScoreSheetShow"), 0);
    // A code of nine characters is replaced, one of ten stays. The new code is written to the
    // settings at once, because the workstation network reads it back from there further down.
    if (ReadSettingString(QStringLiteral("UniCode"), QString()).length() < MinUniCodeLength)
        WriteSettingString(QStringLiteral("UniCode"), MakeUniCode());
    FLinkCode = ReadSettingString(QStringLiteral("LinkCode"), QString());
    // A federation edition uses the order of play whatever the file says; the setting counts for
    // the others.
    SetUseOOP(federation || ReadSettingBool(QStringLiteral("UseOOP"), false));
    SetDrawFrame(ReadSettingBool(QStringLiteral("DrawFrame"), false));
    SetEventTreeWidth(ReadSettingInteger(QStringLiteral("EventWidth"), 100));
    main.FTournamentName = ReadSettingString(QStringLiteral("Tournament"), QString());
    main.FTournamentID = ReadSettingString(QStringLiteral("TournamentNr"), QString());
    UpdateWindowCaption();
    t.FAutoUploadResults = ReadSettingBool(QStringLiteral("AutoUploadResults"), false);
    t.SetNumResultsAutoPublished(ReadSettingInteger(QStringLiteral("NumResultsPublished"), 0));
    t.SetNumDrawsChanged(ReadSettingInteger(QStringLiteral("NumDrawsChanged"), 0));
    t.FStatusUpdate1 = ReadSettingInteger(QStringLiteral("TournamentStatus1"), 0);
    t.FStatusUpdate2 = ReadSettingInteger(QStringLiteral("TournamentStatus2"), 0);
    t.FPointsMatchWon = ReadSettingInteger(QStringLiteral("MatchPointsWon"), 2);
    t.FPointsMatchLost = ReadSettingInteger(QStringLiteral("MatchPointsLost"), 0);
    t.FPointsMatchDraw = ReadSettingInteger(QStringLiteral("MatchPointsDraw"), 1);
    t.FNoLoserPointsWalkover = ReadSettingBool(QStringLiteral("NoLoserPointsWalkover"), false);
    // The same three settings are read again with other defaults: 1, 0, 0 for won, lost and drawn
    // in place of 2, 0, 1. Stored values come out the same both times, so only files without them
    // are affected.
    if (federation) {
        t.FPointsMatchWon = ReadSettingInteger(QStringLiteral("MatchPointsWon"), 1);
        t.FPointsMatchLost = ReadSettingInteger(QStringLiteral("MatchPointsLost"), 0);
        t.FPointsMatchDraw = ReadSettingInteger(QStringLiteral("MatchPointsDraw"), 0);
    }
    t.FPointsSetWon1 = ReadSettingInteger(QStringLiteral("SetPointsWon1"), 3);
    t.FPointsSetWon2 = ReadSettingInteger(QStringLiteral("SetPointsWon2"), 2);
    // The default is the value just read for the second set count, so that line must come first:
    // with SetPointsWon2 stored as 4 and SetPointsWon3 missing, both become 4. FPointsSetLost3
    // follows FPointsSetLost2 in the same way.
    t.FPointsSetWon3 = ReadSettingInteger(QStringLiteral("SetPointsWon3"), t.FPointsSetWon2);
    t.FPointsSetLost1 = ReadSettingInteger(QStringLiteral("SetPointsLost1"), 1);
    t.FPointsSetLost2 = ReadSettingInteger(QStringLiteral("SetPointsLost2"), 0);
    t.FPointsSetLost3 = ReadSettingInteger(QStringLiteral("SetPointsLost3"), t.FPointsSetLost2);
    t.FPointsSetDraw = ReadSettingInteger(QStringLiteral("SetPointsDraw"), 1);
    ReadPointsType();

    t.FAverageRating = ReadSettingInteger(QStringLiteral("AverageRating"), 0);
    // The default is the number already in the tournament, so a missing setting leaves it
    // unchanged.
    t.NumSets = ReadSettingInteger(QStringLiteral("BestOf"), t.NumSets);
    t.SetStandingRules(ReadSettingString(QStringLiteral("StandingRules"), QStringLiteral("1,5,6,7,10")));
    t.FShowMatchNrsInDraws = ReadSettingBool(QStringLiteral("ShowMatchNrsInDraws"), false);
    t.FShowDurationInDraws = ReadSettingBool(QStringLiteral("ShowDurationInDraws"), false);
    t.FShowCourtInDraws = ReadSettingBool(QStringLiteral("ShowCourtInDraws"), false);
    t.FShowLocationInDraws = ReadSettingBool(QStringLiteral("ShowLocationInDraws"), false);
    t.FPlayerBreakTime = ReadSettingInteger(QStringLiteral("PlayerBreakTime"), 30);
    t.FBalanceHomeAway = ReadSettingBool(QStringLiteral("BalanceHomeAway"), false);
    t.FRememberMaxMatches = ReadSettingBool(QStringLiteral("RememberMaxMatches"), true);
    t.FMaxMatchesPerDay = ReadSettingInteger(QStringLiteral("MaxMatchesPerDay"), 3);
    t.FMaxMatchesPerEventPerDay = ReadSettingInteger(QStringLiteral("MaxMatchesPerEvent"), 2);
    t.FEventMaxMatchesPeriod = ReadSettingInteger(QStringLiteral("EventMaxMatchesPeriod"), 0);
    t.FMaxSinglesPerDay = ReadSettingInteger(QStringLiteral("MaxSinglesPerDay"), 2);
    t.FScheduleMatchDuration = ReadSettingInteger(QStringLiteral("ScheduleMatchDuration"), 75);
    // Not taken from the file: it is off after each load.
    t.FCheckNextMatchScheduled = false;
    // Judo shows the court whatever is stored, so this has to follow the read of ShowCourtInDraws.
    if (t.FSport == spJudo)
        t.FShowCourtInDraws = true;
    // The sport decides the default alone: 0 for tennis and padel, 1 for the others. A stored
    // value wins for any sport.
    t.FCheckInType =
        ReadSettingInteger(QStringLiteral("CheckIn"), t.FSport == spTennis || t.FSport == spPadel ? 0 : 1);
    t.FShowFirstCheckIn = ReadSettingBool(QStringLiteral("FirstCheckIn"), false);
    t.FCheckNextMatchWarned = ReadSettingBool(QStringLiteral("CheckNextMatchWarned"), false);
    t.FCheckSwapMatches = ReadSettingBool(QStringLiteral("CheckSwapMatches"), true);

    // Both branches share some settings but differ in their defaults, as with ShowSeedBold. Where
    // a branch assigns a constant, the stored value has no effect in that kind of edition.
    if (federation) {
        t.SetShowWomenFirst(1);
        t.FShowSeedsBold = ReadSettingBool(QStringLiteral("ShowSeedBold"), true);
        t.FShowByeNrs = false;
        t.FShowOfficials = ReadSettingBool(QStringLiteral("ShowOfficials"), true);
        t.FShowRoundRobinRounds = ReadSettingBool(QStringLiteral("ShowRoundRobinRounds"), false);
        t.SetShowPartnersAlpha(true);
        // Replaces the break read from PlayerBreakTime above, so it must stay below that line.
        t.FPlayerBreakTime = 0;
        t.FTournamentYear = ReadSettingInteger(QStringLiteral("TournamentYear"), 0);
    } else {
        t.SetShowWomenFirst(ReadSettingInteger(QStringLiteral("ShowWomenFirst"), 2));
        t.FShowSeedsBold = ReadSettingBool(QStringLiteral("ShowSeedBold"), false);
        t.FShowByeNrs = ReadSettingBool(QStringLiteral("ShowByeNrs"), true);
        t.FShowOfficials = false;
        t.FShowRoundRobinRounds = ReadSettingBool(QStringLiteral("ShowRoundRobinRounds"), true);
        t.SetShowPartnersAlpha(ReadSettingBool(QStringLiteral("ShowPartnersAlpha"), true));
        t.FOfficialNeutrality = ReadSettingBool(QStringLiteral("OfficialNeutrality"), false);
        t.FCourtAvailability = ReadSettingInteger(QStringLiteral("CourtAvailability"), 0);
        t.FTournamentYear = 0;
    }

    t.FOOPExtra = ReadSettingInteger(QStringLiteral("OOPExtra"), 1);
    t.FFeeType = ReadSettingInteger(QStringLiteral("FeeType"), 0);
    t.FFeeCalculation = ReadSettingInteger(QStringLiteral("FeeCalculation"), 0);
    t.FFee1 = ReadSettingCurrency(QStringLiteral("Fee1"), Currency());
    t.FFee2 = ReadSettingCurrency(QStringLiteral("Fee2"), Currency());
    t.FFee3 = ReadSettingCurrency(QStringLiteral("Fee3"), Currency());
    t.FJudoCalculationType = ReadSettingInteger(QStringLiteral("JudoCalculationType"), 0);
    t.FJudoCalculationWithDrawals = ReadSettingInteger(QStringLiteral("JudoCalcWithdrawals"), 0);
    main.FTournamentID = ReadSettingString(QStringLiteral("TournamentNr"), QString());
    // Category is kept here as text. The same setting is read as a number for the gender records
    // and, depending on the edition, for the general record's category or the tournament type.
    t.FCategory = ReadSettingString(QStringLiteral("Category"), QString());
    main.FReferee = ReadSettingString(QStringLiteral("Referee"), QString());
    main.FDirector = ReadSettingString(QStringLiteral("director"), QString());
    if (federation) {
        // The comma only between a city and a nation that are both given: never a lone ", " in the header.
        QStringList place;
        // Trimming makes a value of blanks count as not given. Oslo and Norway give "Oslo,
        // Norway"; with a blank city the result is "Norway".
        for (const char* key : {"LocationCity", "HostNation"})
            if (const QString part = ReadSettingString(QLatin1String(key), QString()).trimmed(); !part.isEmpty())
                place << part;
        t.FLocation = place.join(QStringLiteral(", "));
    } else {
        t.FLocation = ReadSettingString(QStringLiteral("Location"), QString());
    }
    t.FTournamentWebsite = ReadSettingString(QStringLiteral("LocationWebsite"), QString());
    t.FCity = ReadSettingString(QStringLiteral("LocationCity"), QString());
    t.FCountry = ReadSettingString(QStringLiteral("LocationCountry"), QString());
    t.FWeekOf = ReadSettingFloat(QStringLiteral("WeekOf"), Now());
    t.FLogo = ReadSettingMemoString(QStringLiteral("TournamentLogo"));
    t.FDrawBanner = ReadSettingMemoString(QStringLiteral("DrawBanner"));
    // Starts at 0 and may be replaced twice: by the TournamentType setting if UseTournamentType is
    // on, then by Category in editions 6, 7 and 8.
    t.FTournamentType = 0;
    if (t.FOrganization == KOrganizationLTA)
        t.FTournamentSeason = ReadSettingInteger(QStringLiteral("TournamentSeason"), 0);
    if (UseTournamentType)
        t.FTournamentType = ReadSettingInteger(QStringLiteral("TournamentType"), 0);
    // The logo file is optional: without it in the program folder the region logo stays as it is.
    const QString regionLogo = QDir(ProgramFolder()).filePath(QStringLiteral("drawlogo.jpg"));
    if (QFileInfo::exists(regionLogo))
        t.FQVFRegionLogo->load(regionLogo);
    // This title lasts for editions outside 5 to 8; those set it again in the switch below.
    main.FRefereeTitle =
        edition == 1 || edition == 2 || edition == 8 ? QStringLiteral("QVF Supervisor") : QStringLiteral("Referee");

    // Both records are read for every edition, and before the switch, whose cases overwrite parts
    // of them. Moved below it, these calls would undo the junior currency and the referee titles.
    ReadGenderInformation(*t.MensInformation, MensInformationKeys);
    ReadGenderInformation(*t.WomensInformation, WomensInformationKeys);
    // Editions 2, 5, 6, 7 and 8 take the general tournament ID from the men's setting, in place of
    // TournamentNr read above. The others keep TournamentNr.
    switch (edition) {
    case 2:
        main.FTournamentID = ReadSettingString(QStringLiteral("TournamentIDMens"), QString());
        main.FCategory = ReadSettingInteger(QStringLiteral("Category"), 0);
        ReadJuniorCurrency(t);
        break;
    case 6:
    case 7:
    case 8:
        main.FTournamentID = ReadSettingString(QStringLiteral("TournamentIDMens"), QString());
        t.FTournamentType = ReadSettingInteger(QStringLiteral("Category"), 0);
        // Here the TournamentType setting holds the entry category, since the tournament type
        // itself comes from Category.
        if (edition == 6)
            t.FEntryCategory = ReadSettingInteger(QStringLiteral("TournamentType"), 1);
        ReadJuniorCurrency(t);
        SetRefereeTitles(t, edition == 8 ? QStringLiteral("QVF Supervisor") : QStringLiteral("QVF Referee"));
        // Overrides the stored ShowMatchNrsInDraws, which was read earlier.
        if (edition == 6)
            t.FShowMatchNrsInDraws = true;
        break;
    case 5:
        main.FTournamentID = ReadSettingString(QStringLiteral("TournamentIDMens"), QString());
        ReadJuniorCurrency(t);
        SetRefereeTitles(t, QStringLiteral("Referee"));
        break;
    default:
        break;
    }

    t.FMaxTVScheduledMatches = ReadSettingInteger(QStringLiteral("MaxTVScheduledMatches"), 30);
    // Together with the next default this spans the day from 0:00 to 23:59, so no time of day is
    // cut off before someone sets a narrower window.
    t.FTVScheduledTime1 = ReadSettingFloat(QStringLiteral("TVScheduledTime1"), TimeOfDay(0, 0));
    t.FTVScheduledTime2 = ReadSettingFloat(QStringLiteral("TVScheduledTime2"), TimeOfDay(23, 59));
    t.FMaxTVFinishedMatches = ReadSettingInteger(QStringLiteral("MaxTVFinishedMatches"), 30);
    t.FTVFinishedTime1 = ReadSettingFloat(QStringLiteral("TVFinishedTime1"), TimeOfDay(0, 0));
    t.FTVFinishedTime2 = ReadSettingFloat(QStringLiteral("TVFinishedTime2"), TimeOfDay(23, 59));
    // The number of days is stored under a name that speaks of matches; it is a different setting
    // from MaxTVScheduledMatches.
    t.FTVDisplayDays = ReadSettingInteger(QStringLiteral("TVScheduledMatches"), 0);
    t.FPublishedUntil = ReadSettingFloat(QStringLiteral("LastPublicationCompleted"), 0);

    t.FMaxCoaches = ReadSettingInteger(QStringLiteral("MaxCoaches"), 5);
    // The coach card rule divides by it: a stored number below 1 reads as 1.
    t.FPlayersPerCoach = std::max(1, ReadSettingInteger(QStringLiteral("PlayersPerCoach"), 5));
    // Ranks the draws once the points and standing rules above are in the tournament; done
    // earlier, the ranking could rest on values from before this load.
    for (TDraw* draw : *t.Draws)
        draw->CalculateRanking();
    // The password stays in memory only: it is never written to a log or shown.
    FWorkstationNetwork.Password = ReadSettingString(QStringLiteral("MCPassword"), QString());
    // Read from the settings again, not kept from above, so a code made during this load arrives
    // here too. The network's fields are filled before ApplyWorkstationNetwork is called.
    FWorkstationNetwork.TournamentCode = ReadSettingString(QStringLiteral("UniCode"), QString());
    FWorkstationNetwork.Enabled = ReadSettingBool(QStringLiteral("MCEnabled"), false);
    ApplyWorkstationNetwork(*this);
    FillLocationFilters();
    // The callback is optional, and it runs last so that it finds the settings loaded.
    if (FOnPublicationState)
        FOnPublicationState();
}

// Works with or without an open tournament: without one the name formats and the picture folder
// are skipped, while the display styles, folders and search box are still set. ShowOptions calls
// it each time its dialog closes, so repeated calls with unchanged options must stay cheap.
void TfrmMain::ApplyProgramOptions()
{
    TConfiguration& options = Configuration();
    if (TTournament* t = ::Tournament) {
        t->FPlayerNameFormat = options.NaamDisplay;
        // Rewriting the names saves each player, so it is done only when one of the two stored
        // formats differs. FPlayerNameFormat is assigned above without such work.
        if (t->FLastNameFormat != options.LastNameFormat || t->FFirstNameFormat != options.FirstNameFormat) {
            // Both formats are set before the loop, so the names are written under the new ones.
            // It also makes the next call find no difference and skip the loop.
            t->FLastNameFormat = options.LastNameFormat;
            t->FFirstNameFormat = options.FirstNameFormat;
            const int count = t->Players->Count();
            if (count > 0) {
                // Opened only if there are players, so an empty tournament shows no progress
                // window.
                ShowProgressWindow(QString());
                for (int i = 0; i < count; ++i) {
                    TPlayer* player = (*t->Players)[i];
                    // The share of players already done: the second of three shows 33. The last
                    // one stays below 100, and the window then closes.
                    SetProgressPosition(int(Round(i * 100.0 / count)));
                    // Writing the names again stores them in the new formats.
                    player->SetFirstName(player->FFirstName);
                    player->SetName(player->FName);
                    player->Save();
                }
                CloseProgressWindow();
            }
        }
        // filePath leaves no slash at the end, so one is added and a file name can be appended
        // directly.
        t->FPictureDir = QDir(ProgramFolder()).filePath(QStringLiteral("pictures")) + QLatin1Char('/');
    }
    DateDisplayStyle = uint8_t(options.DatumDisplay);
    TimeDisplayStyle = uint8_t(options.TimeFormat);
    // The loop goes over pointers, so a replacement folder is written into the configuration
    // itself. An existing directory is kept; an empty path, a missing folder or a path to a plain
    // file is replaced. If neither folder is usable, both end up on the same Tournaments folder.
    for (QString* folder : {&options.TournamentFolder, &options.BackupFolder}) {
        if (!folder->isEmpty() && QFileInfo(*folder).isDir())
            continue;
        // If the system reports no documents folder, the root of the file system takes its place.
        QString documents = GetSpecialFolderPath(CSIDL_PERSONAL);
        if (documents.isEmpty())
            documents = QDir::rootPath();
        *folder = QDir(documents).filePath(QStringLiteral("Tournaments"));
        // mkpath also creates missing parent folders and accepts a folder that already exists, so
        // no test is needed before it.
        QDir().mkpath(*folder);
    }
    FMatchSearch->setChecked(options.ShowMatchSearch);
    // The e-mail method may have changed: the cloud mailer starts afresh, without the old sign-in.
    ConfigureMailOAuth();
}
