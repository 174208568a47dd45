#pragma once
// The organisation profile: program-wide values that follow from the organisation number and the sport.
// They are computed once at start-up by SetOrganizationDefaults and read everywhere; they are never stored
// in the tournament file.
#include <QHash>
#include <QString>
#include <optional>

class TTournament;

// Organisation numbers whose profile changes behaviour outside the profile itself.
constexpr int KOrganizationKNLTB = 104;
constexpr int KOrganizationLTA = 17;
constexpr int KOrganizationTennisAustralia = 31;
// Organisations that share the KNLTB member number rule, and one with plain eight-digit numbers.
constexpr int KOrganizationKNLTBRule1 = 1;
constexpr int KOrganizationKNLTBRule21 = 21;
constexpr int KOrganizationEightDigits = 65;

// The member number check of the organisation; true for an organisation without a rule.
bool IsValidMemberID(const QString& memberID, int organization);

// Level names offered for players, each followed by a carriage return. The sport set-up fills it; a profile
// may replace or clear it.
extern QString PlayerLevelNames;
// State or region names, each followed by a carriage return.
extern QString StateNames;

extern bool UsePlayerValidation;
extern bool ValidationNeedsLogin;
extern bool ValidateWithTournamentDefinitions;
extern bool UseMembershipStatus; // only switched on; the defaults step leaves it alone
extern bool ValidationReadsLevels;
extern bool UsePlayerDatabaseDownload;
extern bool UseAsianNames; // only switched on; the defaults step leaves it alone
extern bool UseTournamentImport;
extern bool WizardNeedsUserName;
extern bool WizardListsTournaments;
extern bool PublishNeedsSanction;
extern bool UseOnlineRanking;
extern bool UseGroupEntries;
extern bool UseEarlyBird;
extern bool UseOnlineEntryLimits;
extern bool UseWithdrawalDeadline;
extern bool UseCodeViolations;
extern bool UseStateList;
extern bool DayAllowsAvailability;
extern bool PublishDrawPdfs;
extern bool UseTournamentType;
extern bool DefaultUseOOP;
extern bool UseParaClasses;
extern bool UseCourtSurfaces;
extern QString CourtSurfaceHint;
// Whether a court of `sport` is asked for its surface: the organisation lists surfaces (UseCourtSurfaces), and
// they are those of courts, which the mats, tables and boards of judo, table tennis and darts are not.
bool AsksCourtSurface(int sport);
extern bool UseSeparateTopX;
extern bool UseSubmitResults; // only switched on; the defaults step leaves it alone
extern bool UseInternetSignIn;
extern bool ShowClubColumns;
extern bool UseRating;
extern bool UseLevel;
extern bool UseRanking;
extern bool UsePoints;
extern bool ShowScheduleColumn;
extern bool UseRankingCategories;
extern bool UseLevelRankingCategories;
extern int SeniorAgeFrom;
extern int SeniorAgeTo;
extern int SeniorAgeStep;
extern int JuniorAgeFrom;
extern int JuniorAgeTo;
extern int JuniorAgeStep;
extern bool UseQVR;
extern bool UseUTR;
extern int RatingDecimals;
extern bool UseStripe;
extern bool UseIdeal;
extern bool UseOnlineResults;

// Display name of an organisation number: "<None>" for -1, "-" for numbers without a name.
QString OrganizationName(int organization);

// Host names of the online tournament service. They are configuration of the installation: the start-up
// code may replace the general host and give organisations their own host before the profile is computed.
// An organisation marked as having its own host but with none configured gets the general host.
struct TOrganizationHosts {
    QString GeneralHost;
    QHash<int, QString> OwnHosts;
};
TOrganizationHosts& OrganizationHosts();
QString OrganizationOwnHost(int organization);

// The settings of the tournament root that a profile changes. A switch left unset keeps the tournament's
// current value; the web host and the organisation name are always given.
struct TOrganizationRootSettings {
    QString Website;
    QString OrganizationName;
    std::optional<bool> UseBackNr;
    std::optional<bool> UseMixedLevel;
    std::optional<bool> UseMixedRanking;
    std::optional<bool> UseMixedRating;
    std::optional<bool> UseMixedPoints;
    std::optional<bool> UseJuniorRanking;
    std::optional<bool> UseSeniorRanking;
    std::optional<bool> UseJuniorDoublesRanking;
    std::optional<bool> UseSeniorDoublesRanking;
    std::optional<bool> UseSeniorMixedRanking;
    std::optional<bool> UseDoublesRanking;
    std::optional<bool> UseDoublesLevel;
    std::optional<bool> UseDoublesRating;
    std::optional<bool> UseGenderLessRanking;
    std::optional<bool> RatingLowToHigh;
};

// Computes the profile of an organisation in a sport: writes the program-wide values above and returns the
// root settings for the tournament to take over.
TOrganizationRootSettings SetOrganizationDefaults(int organization, int sport);

// Writes the root settings into the tournament: the switches left unset keep their values.
void ApplyOrganizationRootSettings(const TOrganizationRootSettings& root, TTournament& tournament);
// Computes the profile for the open tournament's organisation and sport and applies its root settings.
// Without a tournament object nothing changes.
void SetOrganizationDefaults();
// The open tournament's organisation number, 0 when there is no tournament object.
int TournamentOrganization();
