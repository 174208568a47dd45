/*
 * Holds the profile of an organisation as global switches and hands its tournament-specific part
 * to a tournament. SetOrganizationDefaults(organization, sport) first writes common values through
 * SetDefaults, then the sport's changes, then the organisation's, so a later step wins; it returns
 * the tournament's part as root settings. ApplyOrganizationRootSettings copies these into a
 * tournament, and the overload without arguments does both for the open one. Hosts must be
 * configured in OrganizationHosts before that, because the website is copied while the profile is
 * built. Member number checks go by the organisation passed in, while AsksCourtSurface reads a
 * global switch.
 */
#include "model/core/Organizations.h"

#include "model/core/ModelBase.h"
#include "model/core/Tournament.h"
#include "foundation/Helpers.h"

#include <algorithm>
#include <initializer_list>

// Level names in list order, each closed by a carriage return. SetDefaults leaves this text alone,
// so a profile that is to have no levels clears it itself.
QString PlayerLevelNames;
// Filled together with UseStateList, in the same carriage-return form, and emptied by SetDefaults.
QString StateNames;
// The switches start as off and the numbers as 0, which are not the common values. UseRating, for
// example, becomes true and SeniorAgeFrom 35 only when SetDefaults has run, so code that reads
// them earlier sees a different profile.
bool UsePlayerValidation = false;
bool ValidationNeedsLogin = false;
bool ValidateWithTournamentDefinitions = false;
bool UseMembershipStatus = false;
bool ValidationReadsLevels = false;
bool UsePlayerDatabaseDownload = false;
bool UseAsianNames = false;
bool UseTournamentImport = false;
bool WizardNeedsUserName = false;
bool WizardListsTournaments = false;
bool PublishNeedsSanction = false;
bool UseOnlineRanking = false;
bool UseGroupEntries = false;
bool UseEarlyBird = false;
bool UseOnlineEntryLimits = false;
bool UseWithdrawalDeadline = false;
bool UseCodeViolations = false;
bool UseStateList = false;
bool DayAllowsAvailability = false;
bool PublishDrawPdfs = false;
bool UseTournamentType = false;
bool DefaultUseOOP = false;
bool UseParaClasses = false;
bool UseCourtSurfaces = false;
// Stays empty for a profile that turns on court surfaces but gives no hint, as 31, 41 and 131 do.
QString CourtSurfaceHint;
// Decided by the sport alone: on by default, off for tennis and padel, and no organisation changes
// it.
bool UseSeparateTopX = false;
bool UseSubmitResults = false;
bool UseInternetSignIn = false;
bool ShowClubColumns = false;
bool UseRating = false;
bool UseLevel = false;
bool UseRanking = false;
bool UsePoints = false;
bool ShowScheduleColumn = false;
bool UseRankingCategories = false;
bool UseLevelRankingCategories = false;
// From, to and step describe a run of ages: 35, 85 and 5 give 35, 40 and so on to 85. The profiles
// here keep the span a whole number of steps, so a change to one value has to suit the other two.
int SeniorAgeFrom = 0;
int SeniorAgeTo = 0;
int SeniorAgeStep = 0;
int JuniorAgeFrom = 0;
int JuniorAgeTo = 0;
int JuniorAgeStep = 0;
bool UseQVR = false;
bool UseUTR = false;
// The number of decimals QVRToText prints; 2 by default, 1 for organisations 17 and 72.
int RatingDecimals = 0;
bool UseStripe = false;
bool UseIdeal = false;
bool UseOnlineResults = false;

namespace {

// Used until the installation configures its own host.
const char* const kDefaultGeneralHost = "www.orvanelumetry.com";

// Lists in the profile are names each followed by a carriage return.
QString Names(std::initializer_list<const char*> names)
{
    QString result;
    // The last name gets a carriage return too, so "A" and "B" give two closed entries, and an
    // empty list gives an empty text.
    for (const char* name : names)
        result += QLatin1String(name) + QChar(13);
    return result;
}

// Numbered level names, counting up or down from the first to the last.
QString NumberNames(int first, int last)
{
    QString result;
    const int step = first <= last ? 1 : -1;
    // The end test comes after the append, so equal bounds give one name. The step leads towards
    // last in both directions, so the loop meets it exactly: 60 and 2 give 59 names.
    for (int n = first;; n += step) {
        result += QString::number(n) + QChar(13);
        if (n == last)
            break;
    }
    return result;
}

// The base from which the profiles state their differences. The globals outlive a change of
// organisation, so a value written here drops what the previous profile left in it.
void SetDefaults()
{
    StateNames.clear();
    UsePlayerValidation = false;
    ValidationNeedsLogin = false;
    ValidateWithTournamentDefinitions = false;
    ValidationReadsLevels = false;
    UsePlayerDatabaseDownload = false;
    UseTournamentImport = false;
    WizardNeedsUserName = true;
    WizardListsTournaments = false;
    PublishNeedsSanction = false;
    UseOnlineRanking = false;
    UseGroupEntries = false;
    UseEarlyBird = false;
    UseOnlineEntryLimits = false;
    UseWithdrawalDeadline = true;
    UseCodeViolations = false;
    UseStateList = false;
    DayAllowsAvailability = true;
    PublishDrawPdfs = false;
    UseTournamentType = false;
    DefaultUseOOP = false;
    UseParaClasses = false;
    UseCourtSurfaces = false;
    CourtSurfaceHint.clear();
    UseSeparateTopX = true;
    UseInternetSignIn = false;
    ShowClubColumns = true;
    UseRating = true;
    UseLevel = true;
    UseRanking = true;
    UsePoints = true;
    ShowScheduleColumn = false;
    UseRankingCategories = false;
    UseLevelRankingCategories = false;
    SeniorAgeFrom = 35;
    SeniorAgeTo = 85;
    SeniorAgeStep = 5;
    JuniorAgeFrom = 12;
    JuniorAgeTo = 18;
    JuniorAgeStep = 2;
    UseQVR = false;
    UseUTR = false;
    RatingDecimals = 2;
    UseStripe = true;
    UseIdeal = false;
    UseOnlineResults = true;
}

} // namespace

// Only a few numbers have a name. -1 has its own text, while a number without an entry, 0
// included, gives "-". The profiles go by the number and do not depend on this text.
QString OrganizationName(int organization)
{
    switch (organization) {
    case 17:
        return QStringLiteral("LTA");
    case 24:
        return QStringLiteral("BWF");
    case 31:
        return QStringLiteral("Tennis Australia");
    case 41:
        return QStringLiteral("Tennis Vendra");
    case 98:
        return QStringLiteral("DTF");
    case 104:
        return QStringLiteral("KNLTB");
    case 121:
        return QStringLiteral("BWF PARA");
    case -1:
        return QStringLiteral("<None>");
    default:
        return QStringLiteral("-");
    }
}

// One instance for the whole program, made on the first call and handed out by reference, so the
// general host can be replaced and own hosts added in place. The empty second member means that no
// organisation has an own host at the start.
TOrganizationHosts& OrganizationHosts()
{
    static TOrganizationHosts hosts{QLatin1String(kDefaultGeneralHost), {}};
    return hosts;
}

QString OrganizationOwnHost(int organization)
{
    const TOrganizationHosts& hosts = OrganizationHosts();
    // An organisation without an entry gives an empty text here, and an entry stored as empty
    // counts the same: both fall back to the general host.
    const QString own = hosts.OwnHosts.value(organization);
    return own.isEmpty() ? hosts.GeneralHost : own;
}

// Changes the globals at once but only returns the tournament's part, so a caller that wants just
// the root settings still switches the whole program to this organisation. In the root settings an
// unset flag means the tournament keeps its own value, while false overwrites it; leaving out a
// line and writing false are different choices.
TOrganizationRootSettings SetOrganizationDefaults(int organization, int sport)
{
    TOrganizationRootSettings root;
    // Must come first: the lines after it name differences only, and running it later would wipe
    // them.
    SetDefaults();
    // Given a value for each organisation, so this flag is never left unset; 99 is the one that
    // turns it to true further down.
    root.UseGenderLessRanking = false;

    // The sport comes before the organisation, so a profile can still override what is set here.
    switch (sport) {
    case spTennis:
    case spPadel:
        UseSeparateTopX = false;
        break;
    case spTableTennis:
        // No other place sets this flag. For other sports it stays unset and the tournament keeps
        // its value.
        root.UseBackNr = true;
        break;
    default:
        break;
    }

    // A starting value that profiles with an own host replace. A profile without its own Website
    // line, such as 1, 13 or 104, stays on the general host even if an own host is configured for
    // it.
    root.Website = OrganizationHosts().GeneralHost;
    root.OrganizationName = OrganizationName(organization);

    // Every organisation not named here keeps the defaults.
    switch (organization) {
    case 1:
        // The Dutch hint tells the user to choose Roodzand Kunstgras for Smash-court, French-court
        // and the like, and hardcourt for indoor courts. 104 has the same text, so a change of
        // wording belongs in both.
        CourtSurfaceHint = QStringLiteral("Voor Smash-court, French-court en dergelijke kiest u Roodzand Kunstgras. "
                                          "Voor binnenbanen kiest u hardcourt.");
        // A chained assignment stores the last value in each name to its left. To turn a switch
        // the other way, move its name to the chain that ends in the other value.
        UseTournamentType = UseCourtSurfaces = UseIdeal = true;
        UsePoints = UseStripe = false;
        break;
    case 2:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames = NumberNames(1, 11);
        UsePlayerValidation = UseOnlineRanking = UseRankingCategories = UseIdeal = true;
        UseStripe = false;
        break;
    case 3:
        PlayerLevelNames = NumberNames(1, 9);
        root.Website = OrganizationOwnHost(organization);
        UseTournamentImport = UseTournamentType = ValidationReadsLevels = UsePlayerValidation = UseOnlineRanking =
            UseRankingCategories = UseIdeal = true;
        UseStripe = false;
        root.UseMixedLevel = true;
        break;
    case 4:
        root.Website = OrganizationOwnHost(organization);
        UseIdeal = true;
        DayAllowsAvailability = UseStripe = false;
        break;
    case 5:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames = Names({"A", "B", "C"});
        UseOnlineEntryLimits = UsePlayerValidation = UseMembershipStatus = UseTournamentType = UseOnlineRanking =
            UseRankingCategories = UseParaClasses = true;
        DayAllowsAvailability = false;
        // With the common step of 2 and end of 18 this gives 8, 10, 12, 14, 16 and 18. The senior
        // run below starts one step earlier than usual, at 30.
        JuniorAgeFrom = 8;
        SeniorAgeFrom = 30;
        // UseDoublesRanking is not in this list, so the tournament keeps its own value for it
        // while the six named here are overwritten.
        root.UseMixedRanking = root.UseJuniorRanking = root.UseJuniorDoublesRanking = root.UseSeniorRanking =
            root.UseSeniorDoublesRanking = root.UseSeniorMixedRanking = true;
        break;
    case 13:
        UsePlayerValidation = UseOnlineRanking = true;
        DayAllowsAvailability = false;
        root.UseMixedLevel = root.UseMixedRanking = root.UseMixedPoints = true;
        break;
    case 14:
        PlayerLevelNames = NumberNames(1, 12);
        UsePlayerValidation = ValidationReadsLevels = UseMembershipStatus = UseOnlineRanking = UseRankingCategories =
            UseTournamentImport = UseParaClasses = UseOnlineEntryLimits = UseSubmitResults = true;
        // RatingLowToHigh is set here and for 31 and 64 alone; elsewhere it is unset and the
        // tournament's own value stands.
        root.RatingLowToHigh = root.UseMixedRanking = root.UseMixedLevel = root.UseMixedRating = true;
        break;
    case 16:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseGroupEntries = UseTournamentType = UseRankingCategories = UseOnlineRanking = true;
        DayAllowsAvailability = false;
        root.UseMixedLevel = root.UseMixedPoints = true;
        break;
    case 17:
        root.Website = OrganizationOwnHost(organization);
        // The same 34 ratings in the same order as the list behind LTARatingIndex in
        // NumberTexts.cpp, so index 21 goes with "11" and index 34 with "13.4". A name added or
        // moved here has to be matched there.
        PlayerLevelNames =
            Names({"1.1",  "1.2", "2.1",  "2.2",  "3.1",  "3.2",  "4.1",  "4.2",  "5.1",  "5.2",  "6.1",  "6.2",
                   "7.1",  "7.2", "8.1",  "8.2",  "9.1",  "9.2",  "10.1", "10.2", "11",   "11.1", "11.2", "11.3",
                   "11.4", "12",  "12.1", "12.2", "12.3", "12.4", "13.1", "13.2", "13.3", "13.4"});
        UseOnlineRanking = UseRankingCategories = UseSubmitResults = UseTournamentImport = PublishNeedsSanction =
            UsePlayerValidation = UseMembershipStatus = UseCodeViolations = UseTournamentType = UseQVR = true;
        UsePoints = UseRating = UseLevel = DayAllowsAvailability = UseStripe = false;
        // QVRToText now prints one decimal where the common value gives two.
        RatingDecimals = 1;
        root.UseJuniorRanking = root.UseSeniorRanking = root.UseDoublesLevel = true;
        // Written as false rather than left out, so these two are cleared in a tournament that had
        // them on.
        root.UseDoublesRanking = root.UseMixedLevel = false;
        break;
    case 18:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseOnlineRanking = UseRankingCategories = UseTournamentType = true;
        UseRating = false;
        root.UseJuniorRanking = root.UseJuniorDoublesRanking = root.UseMixedRanking = true;
        break;
    case 20:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseOnlineRanking = UseTournamentType = UseRankingCategories = true;
        DayAllowsAvailability = UseLevel = false;
        break;
    case 21:
        root.Website = OrganizationOwnHost(organization);
        UseTournamentImport = UseTournamentType = UsePlayerValidation = UseCodeViolations = UseOnlineEntryLimits =
            UseOnlineRanking = UseRankingCategories = UseLevelRankingCategories = UseQVR = true;
        // 30 to 90 in steps of 5, thirteen ages. Both ends move by one step, so the step still
        // fits.
        SeniorAgeFrom = 30;
        SeniorAgeTo = 90;
        root.UseDoublesRanking = root.UseMixedRanking = root.UseJuniorRanking = root.UseJuniorDoublesRanking =
            root.UseSeniorRanking = root.UseSeniorDoublesRanking = root.UseSeniorMixedRanking = true;
        break;
    case 23:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = true;
        DayAllowsAvailability = false;
        break;
    case 24:
        root.Website = OrganizationOwnHost(organization);
        // 121 has the same switches and adds only UseRankingCategories, so a change for one has to
        // be weighed for the other.
        UsePlayerValidation = UseAsianNames = UseTournamentType = UseOnlineRanking = UseTournamentImport =
            PublishNeedsSanction = UseParaClasses = true;
        ShowClubColumns = UseRating = UseLevel = false;
        break;
    case 25:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseOnlineRanking = UseRankingCategories = true;
        root.UseJuniorRanking = root.UseSeniorRanking = false;
        break;
    case 26:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseMembershipStatus = UseOnlineRanking = UseCodeViolations = UsePlayerDatabaseDownload =
            UseRankingCategories = true;
        DayAllowsAvailability = false;
        SeniorAgeFrom = 30;
        root.UseDoublesRanking = root.UseMixedRanking = root.UseJuniorDoublesRanking = root.UseSeniorRanking =
            root.UseSeniorDoublesRanking = true;
        // With the line above, this fixes seven ranking flags, so the tournament's earlier choices
        // for them do not survive.
        root.UseJuniorRanking = root.UseSeniorMixedRanking = false;
        break;
    case 27:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames = Names({"V", "A", "B", "C", "D"});
        UseTournamentImport = UsePlayerValidation = UseOnlineRanking = UseRankingCategories = true;
        DayAllowsAvailability = false;
        SeniorAgeTo = 80;
        JuniorAgeFrom = 8;
        root.UseMixedLevel = root.UseDoublesRating = root.UseMixedRating = root.UseMixedRanking = root.UseMixedPoints =
            root.UseDoublesRanking = root.UseSeniorRanking = root.UseSeniorDoublesRanking = root.UseSeniorMixedRanking =
                root.UseJuniorRanking = root.UseJuniorDoublesRanking = true;
        break;
    case 28:
        // 39 and 59 have the same switches, but with an own host; 28 stays on the general one.
        UsePlayerValidation = UseCodeViolations = true;
        UseOnlineResults = UseLevel = UseRating = UseStripe = false;
        break;
    case 29:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = true;
        break;
    case 30:
        PlayerLevelNames = Names({"TOP", "A", "B", "C", "D", "E"});
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseRankingCategories = UseOnlineRanking = UseGroupEntries = UseTournamentImport = true;
        root.UseMixedLevel = root.UseMixedRanking = true;
        break;
    case 31:
        // The same eight codes in the same order as for 138 and 145, so a correction belongs in
        // both lists.
        StateNames = Names({"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"});
        root.Website = OrganizationOwnHost(organization);
        UseTournamentImport = PublishNeedsSanction = UsePlayerValidation = UseOnlineRanking = UseRankingCategories =
            UseCodeViolations = UseStateList = UseTournamentType = UseMembershipStatus = UseCourtSurfaces = UseUTR =
                true;
        UsePoints = UseLevel = DayAllowsAvailability = UseStripe = false;
        root.RatingLowToHigh = true;
        // False clears the doubles ranking in the tournament; leaving the line out would keep
        // whatever it had.
        root.UseDoublesRanking = false;
        break;
    case 33:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames = Names({"OPEN", "A", "B", "C", "D"});
        UsePlayerValidation = UseOnlineRanking = UseRankingCategories = UseEarlyBird = true;
        DayAllowsAvailability = false;
        root.UseDoublesRanking = root.UseMixedRanking = root.UseMixedLevel = root.UseMixedPoints = true;
        break;
    case 34:
        UsePlayerValidation = UseMembershipStatus = UseOnlineRanking = UseGroupEntries = UseTournamentType =
            UseRankingCategories = UseParaClasses = true;
        UseRating = false;
        SeniorAgeFrom = 30;
        JuniorAgeFrom = 10;
        root.UseJuniorRanking = root.UseJuniorDoublesRanking = root.UseSeniorRanking = root.UseSeniorDoublesRanking =
            root.UseSeniorMixedRanking = root.UseMixedRanking = root.UseMixedPoints = true;
        break;
    case 35:
        // Without this line the levels of the organisation chosen before would still stand. The
        // other profiles that clear the list do it to the same effect.
        PlayerLevelNames.clear();
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseOnlineRanking = UseRankingCategories = true;
        DayAllowsAvailability = UseRating = false;
        break;
    case 36:
    case 143:
        // Player validation and online ranking are not named here, so both stay off from the
        // defaults.
        UseRankingCategories = true;
        JuniorAgeFrom = 8;
        // 66 and 119 set the same eight flags to true, so a change to this group concerns those
        // profiles as well.
        root.UseDoublesRanking = root.UseMixedRanking = root.UseMixedPoints = root.UseJuniorRanking =
            root.UseJuniorDoublesRanking = root.UseSeniorRanking = root.UseSeniorDoublesRanking =
                root.UseSeniorMixedRanking = true;
        break;
    case 39:
    case 59:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseCodeViolations = true;
        UseOnlineResults = UseLevel = UseRating = UseStripe = false;
        break;
    case 41:
        root.Website = OrganizationOwnHost(organization);
        PublishNeedsSanction = UseOnlineRanking = UsePlayerValidation = UseMembershipStatus = UseTournamentImport =
            UseCodeViolations = PublishDrawPdfs = UseCourtSurfaces = true;
        UseWithdrawalDeadline = UseLevel = UseRating = UseOnlineResults = UseStripe = false;
        break;
    case 42:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames = Names({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"});
        // ValidationNeedsLogin is on for this profile only, and in the same statement as
        // UsePlayerValidation and ValidationReadsLevels.
        UseTournamentImport = UseTournamentType = UseGroupEntries = UseRankingCategories = UseOnlineRanking =
            UsePlayerValidation = ValidationNeedsLogin = ValidationReadsLevels = UseMembershipStatus = true;
        DayAllowsAvailability = false;
        root.UseDoublesRating = root.UseMixedRating = root.UseMixedRanking = root.UseMixedLevel = true;
        break;
    case 43:
        UseRankingCategories = true;
        JuniorAgeFrom = 10;
        root.UseMixedRanking = root.UseJuniorRanking = root.UseJuniorDoublesRanking = root.UseSeniorRanking =
            root.UseSeniorDoublesRanking = root.UseSeniorMixedRanking = true;
        break;
    case 47:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames = NumberNames(1, 12);
        UseTournamentImport = UsePlayerValidation = UseOnlineEntryLimits = UseCodeViolations = UseQVR = true;
        DayAllowsAvailability = false;
        break;
    case 48:
        root.Website = OrganizationOwnHost(organization);
        UseRankingCategories = UseOnlineRanking = UsePlayerValidation = UseTournamentType = UseQVR = true;
        DayAllowsAvailability = false;
        root.UseDoublesRanking = root.UseJuniorRanking = root.UseJuniorDoublesRanking = root.UseSeniorRanking =
            root.UseSeniorDoublesRanking = true;
        // Stands apart from the chain above because it needs the opposite value: the senior mixed
        // ranking is cleared while the other two senior rankings are turned on.
        root.UseSeniorMixedRanking = false;
        break;
    case 52:
        // Twenty-three names, "1" to "23". Apart from these and the senior start at 30, the
        // organisation has the common profile.
        PlayerLevelNames = NumberNames(1, 23);
        SeniorAgeFrom = 30;
        break;
    case 53:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseOnlineRanking = UseRankingCategories = UseQVR = true;
        root.UseJuniorRanking = root.UseSeniorRanking = true;
        break;
    case 54:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseMembershipStatus = UseOnlineRanking = UseGroupEntries = UseRankingCategories = true;
        UseRating = false;
        // Five flags are forced off. Without these lines a tournament that had junior or senior
        // rankings on under another organisation would keep them.
        root.UseJuniorRanking = root.UseJuniorDoublesRanking = root.UseSeniorRanking = root.UseSeniorDoublesRanking =
            root.UseSeniorMixedRanking = false;
        break;
    case 57:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseCodeViolations = UseRankingCategories = ShowScheduleColumn = true;
        UseLevel = UseRating = UseStripe = UseOnlineResults = false;
        break;
    case 60:
        PlayerLevelNames = Names({"P", "A", "B", "C", "D", "E", "F", "G", "H", "S", "J", "NC"});
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseOnlineRanking = ValidationReadsLevels = UseMembershipStatus = UseRankingCategories =
            true;
        root.UseMixedRanking = root.UseMixedPoints = root.UseJuniorRanking = root.UseJuniorDoublesRanking =
            root.UseSeniorRanking = root.UseSeniorDoublesRanking = root.UseSeniorMixedRanking = true;
        break;
    case 63:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseOnlineRanking = UseRankingCategories = true;
        break;
    case 64:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames = Names({"A1", "A2", "A3", "B1", "B2", "B3", "C1", "C2", "C3", "D1", "D2", "E1", "E2"});
        UsePlayerValidation = UseOnlineRanking = UseTournamentImport = UseRankingCategories = UseTournamentType =
            UseEarlyBird = UseOnlineEntryLimits = UseQVR = true;
        DayAllowsAvailability = false;
        JuniorAgeFrom = 9;
        // The step has to be 1: from 9 in steps of 2 the run would go 15, 17, 19 and miss the end
        // at 18.
        JuniorAgeStep = 1;
        SeniorAgeFrom = 30;
        SeniorAgeTo = 90;
        root.UseSeniorRanking = root.UseDoublesRanking = root.RatingLowToHigh = true;
        root.UseJuniorRanking = false;
        break;
    case 65:
        PlayerLevelNames = Names({"N1", "N2", "N3", "R4", "R5", "R6", "D7", "D8", "D9", "P10", "P11", "P12", "NC"});
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = ValidationReadsLevels = UseOnlineRanking = UseGroupEntries = true;
        root.UseMixedLevel = root.UseMixedRanking = root.UseMixedPoints = true;
        break;
    case 66:
        UseRankingCategories = true;
        root.UseDoublesRanking = root.UseMixedRanking = root.UseMixedPoints = root.UseJuniorRanking =
            root.UseJuniorDoublesRanking = root.UseSeniorRanking = root.UseSeniorDoublesRanking =
                root.UseSeniorMixedRanking = true;
        break;
    case 67:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames.clear();
        UsePlayerValidation = UseOnlineRanking = UseRankingCategories = UseTournamentImport = UseMembershipStatus =
            true;
        DayAllowsAvailability = false;
        root.UseJuniorRanking = true;
        // The junior ranking is on and the four here are cleared, while the senior doubles and
        // senior mixed flags stay as the tournament has them.
        root.UseSeniorRanking = root.UseDoublesRanking = root.UseMixedRanking = root.UseJuniorDoublesRanking = false;
        break;
    case 69:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames.clear();
        UsePlayerValidation = UseAsianNames = UseOnlineRanking = UseRankingCategories = UseTournamentImport =
            UseTournamentType = DefaultUseOOP = true;
        UseRating = UseLevel = DayAllowsAvailability = false;
        // 12 to 18 by 1 makes seven ages instead of four. PointsToText also treats this
        // organisation apart, with four decimals.
        JuniorAgeStep = 1;
        root.UseJuniorRanking = root.UseJuniorDoublesRanking = true;
        break;
    case 70:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseMembershipStatus = UseOnlineRanking = true;
        DayAllowsAvailability = false;
        break;
    case 71:
        root.Website = OrganizationOwnHost(organization);
        UseGroupEntries = UseRankingCategories = UseOnlineRanking = UsePlayerValidation = UseParaClasses = true;
        UseRating = DayAllowsAvailability = false;
        // Equal to the common SeniorAgeFrom of 35, so the run holds that one age and the step of 5
        // has no effect. A later start would put the end before the beginning.
        SeniorAgeTo = 35;
        root.UseMixedRanking = root.UseMixedLevel = root.UseSeniorRanking = root.UseSeniorDoublesRanking =
            root.UseSeniorMixedRanking = true;
        break;
    case 72:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames = Names({"Open", "5.0", "4.5", "4.0", "3.5", "3.0", "2.5"});
        UsePlayerValidation = UseMembershipStatus = UseOnlineRanking = UseTournamentType = UseCodeViolations =
            UseOnlineEntryLimits = UseEarlyBird = UseRankingCategories = UseLevelRankingCategories = UseQVR = true;
        UseRating = false;
        SeniorAgeFrom = 30;
        RatingDecimals = 1;
        root.UseDoublesRanking = root.UseMixedRanking = root.UseJuniorRanking = root.UseJuniorDoublesRanking =
            root.UseSeniorRanking = root.UseSeniorDoublesRanking = root.UseSeniorMixedRanking = true;
        break;
    case 81:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames.clear();
        UsePlayerValidation = true;
        DayAllowsAvailability = false;
        break;
    case 83:
        root.Website = OrganizationOwnHost(organization);
        UseOnlineRanking = UsePlayerValidation = UseTournamentImport = UseMembershipStatus = DefaultUseOOP =
            UseRankingCategories = true;
        UseWithdrawalDeadline = ShowClubColumns = UseRating = UseLevel = false;
        // With the step of 2 just 14 and 16 remain. 102 and 126 repeat this whole profile, 102
        // with PublishDrawPdfs and 126 with UseQVR added, so a change here has to be weighed for
        // all three.
        JuniorAgeFrom = 14;
        JuniorAgeTo = 16;
        root.UseJuniorRanking = true;
        root.UseJuniorDoublesRanking = false;
        break;
    case 84:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseCodeViolations = UseOnlineEntryLimits = true;
        DayAllowsAvailability = false;
        break;
    case 85:
        root.Website = OrganizationOwnHost(organization);
        UseRankingCategories = UsePlayerValidation = true;
        UseOnlineResults = UseLevel = UseRating = UseStripe = false;
        root.UseJuniorRanking = root.UseJuniorDoublesRanking = true;
        break;
    case 88:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames = Names({"A", "B", "C", "D", "E"});
        UsePlayerValidation = UseOnlineRanking = UseRankingCategories = UseMembershipStatus = true;
        UseRating = UseLevel = DayAllowsAvailability = false;
        root.UseMixedRanking = root.UseSeniorMixedRanking = true;
        break;
    case 89:
        root.Website = OrganizationOwnHost(organization);
        // RatingToText prints this organisation's ratings with two decimals instead of four, by
        // its number and not through RatingDecimals, which serves QVRToText.
        UsePlayerValidation = UseOnlineRanking = true;
        DayAllowsAvailability = false;
        root.UseDoublesRanking = root.UseMixedRanking = root.UseMixedPoints = false;
        break;
    case 91:
    case 93:
        root.Website = OrganizationOwnHost(organization);
        // The D names count down from 10 to 1 and the K names then count up from 1 to 6, sixteen
        // in one order. NumberNames cannot build them, since it adds no letter.
        PlayerLevelNames =
            Names({"10D", "9D", "8D", "7D", "6D", "5D", "4D", "3D", "2D", "1D", "1K", "2K", "3K", "4K", "5K", "6K"});
        UsePlayerValidation = UseTournamentImport = UseGroupEntries = UseTournamentType = UseIdeal = true;
        UseRating = DayAllowsAvailability = false;
        root.UseDoublesLevel = root.UseMixedLevel = false;
        break;
    case 94:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames = Names({"A", "B", "C", "D", "E"});
        UsePlayerValidation = UseOnlineRanking = UseRankingCategories = true;
        UseRating = UseLevel = DayAllowsAvailability = false;
        root.UseMixedRanking = true;
        break;
    case 96:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames.clear();
        // 127 is this profile with UseQVR added. 131 adds to that court surfaces, a junior start
        // at 10 and a cleared doubles ranking.
        UseTournamentType = UseRankingCategories = UsePlayerValidation = UseMembershipStatus = UseOnlineRanking = true;
        UseRating = UseLevel = DayAllowsAvailability = false;
        root.UseJuniorRanking = true;
        break;
    case 97:
        PlayerLevelNames = Names({"TOP", "A", "B", "C", "D", "NL"});
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = ValidationReadsLevels = UseOnlineRanking = UseRankingCategories = UseGroupEntries =
            UseTournamentType = UseTournamentImport = true;
        DayAllowsAvailability = false;
        root.UseMixedLevel = root.UseMixedRanking = root.UseMixedPoints = true;
        break;
    case 98:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames.clear();
        UseRankingCategories = UseCodeViolations = UseTournamentImport = UsePlayerValidation = UseOnlineRanking =
            UseQVR = true;
        UseRating = UseLevel = DayAllowsAvailability = false;
        JuniorAgeFrom = 10;
        root.UseDoublesRanking = root.UseMixedRanking = root.UseJuniorRanking = false;
        break;
    case 99:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames = NumberNames(1, 7);
        UseOnlineEntryLimits = UseInternetSignIn = UsePlayerValidation = UseTournamentImport = UseOnlineRanking =
            UseRankingCategories = UseSubmitResults = UseQVR = true;
        // The sole profile with UseRanking off, although online ranking and ranking categories are
        // on. The switches are set one by one, and none is derived from another.
        UseRating = UseRanking = UsePoints = DayAllowsAvailability = UseStripe = false;
        root.UseDoublesRating = root.UseGenderLessRanking = true;
        root.UseDoublesRanking = root.UseMixedRanking = root.UseMixedPoints = false;
        break;
    case 101:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseGroupEntries = UseOnlineRanking = UseRankingCategories = true;
        DayAllowsAvailability = false;
        JuniorAgeFrom = 6;
        root.UseJuniorRanking = root.UseJuniorDoublesRanking = root.UseMixedRanking = true;
        root.UseSeniorRanking = false;
        break;
    case 102:
        root.Website = OrganizationOwnHost(organization);
        UseOnlineRanking = UsePlayerValidation = UseTournamentImport = UseMembershipStatus = DefaultUseOOP =
            PublishDrawPdfs = UseRankingCategories = true;
        UseWithdrawalDeadline = ShowClubColumns = UseRating = UseLevel = false;
        JuniorAgeFrom = 14;
        JuniorAgeTo = 16;
        root.UseJuniorRanking = true;
        root.UseJuniorDoublesRanking = false;
        break;
    case 103:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseGroupEntries = UseOnlineRanking = UseRankingCategories = true;
        DayAllowsAvailability = false;
        break;
    case 104:
        CourtSurfaceHint = QStringLiteral("Voor Smash-court, French-court en dergelijke kiest u Roodzand Kunstgras. "
                                          "Voor binnenbanen kiest u hardcourt.");
        // ValidateWithTournamentDefinitions and WizardListsTournaments are turned on here and for
        // no other organisation.
        UsePlayerValidation = ValidateWithTournamentDefinitions = UseMembershipStatus = UseTournamentImport =
            WizardListsTournaments = UseOnlineRanking = UseRankingCategories = UseTournamentType = UseCourtSurfaces =
                UseIdeal = true;
        UseStripe = false;
        root.UseDoublesRating = root.UseDoublesRanking = root.UseJuniorRanking = root.UseSeniorRanking = true;
        // Together with the line above this gives a value to the doubles, mixed, junior and senior
        // ranking flags alike, so the ranking setup does not depend on what the tournament had.
        root.UseMixedRanking = root.UseJuniorDoublesRanking = root.UseSeniorDoublesRanking =
            root.UseSeniorMixedRanking = false;
        break;
    case 105:
        root.Website = OrganizationOwnHost(organization);
        UseRankingCategories = true;
        break;
    case 106:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseRankingCategories = UseOnlineRanking = true;
        DayAllowsAvailability = UseRating = UseLevel = false;
        // 10 to 18 by 1 makes nine ages. The seniors get 35, 45 and 55: with a step of 10 the
        // common end of 85 would fit as well, and 55 cuts the run to three.
        JuniorAgeStep = 1;
        JuniorAgeFrom = 10;
        SeniorAgeTo = 55;
        SeniorAgeStep = 10;
        root.UseDoublesRanking = root.UseJuniorRanking = root.UseSeniorRanking = root.UseSeniorDoublesRanking = true;
        root.UseMixedRanking = root.UseJuniorDoublesRanking = false;
        break;
    case 108:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseRankingCategories = UseOnlineRanking = UseTournamentType = UseQVR = true;
        DayAllowsAvailability = false;
        JuniorAgeFrom = 6;
        root.UseJuniorRanking = root.UseJuniorDoublesRanking = false;
        break;
    case 109:
        root.Website = OrganizationOwnHost(organization);
        UseRankingCategories = true;
        DayAllowsAvailability = false;
        break;
    case 111:
        root.Website = OrganizationOwnHost(organization);
        UseRankingCategories = UsePlayerValidation = UseSubmitResults = true;
        DayAllowsAvailability = false;
        root.UseSeniorRanking = root.UseSeniorDoublesRanking = root.UseSeniorMixedRanking = true;
        break;
    case 113:
        root.Website = OrganizationOwnHost(organization);
        // First is higher than last, so the names count down: 60, 59 and on to 2. The list has no
        // "1".
        PlayerLevelNames = NumberNames(60, 2);
        UseRankingCategories = UsePlayerValidation = true;
        break;
    case 114:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames.clear();
        UseRankingCategories = UsePlayerValidation = true;
        UseRating = UseLevel = DayAllowsAvailability = false;
        root.UseJuniorRanking = true;
        root.UseJuniorDoublesRanking = false;
        break;
    case 116:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseGroupEntries = UseRankingCategories = true;
        JuniorAgeFrom = 10;
        root.UseJuniorRanking = root.UseSeniorRanking = true;
        break;
    case 117:
    case 139:
        // One profile for both numbers, yet each can get its own website, as the host is looked up
        // by the number passed in.
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseRankingCategories = true;
        UseLevel = DayAllowsAvailability = false;
        break;
    case 118:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseMembershipStatus = UseOnlineRanking = UseGroupEntries = UseRankingCategories = true;
        root.UseJuniorRanking = true;
        root.UseSeniorRanking = false;
        break;
    case 119:
        UseRankingCategories = UseIdeal = true;
        JuniorAgeFrom = 8;
        root.UseDoublesRanking = root.UseMixedRanking = root.UseMixedPoints = root.UseJuniorRanking =
            root.UseJuniorDoublesRanking = root.UseSeniorRanking = root.UseSeniorDoublesRanking =
                root.UseSeniorMixedRanking = true;
        break;
    case 120:
        root.Website = OrganizationOwnHost(organization);
        UseGroupEntries = true;
        break;
    case 121:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseAsianNames = UseTournamentType = UseOnlineRanking = UseRankingCategories =
            UseTournamentImport = PublishNeedsSanction = UseParaClasses = true;
        ShowClubColumns = UseRating = UseLevel = false;
        break;
    case 122:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames.clear();
        // 125 is the same without UseTournamentType, and 136 has UsePlayerValidation in its place.
        UseTournamentType = UseRankingCategories = true;
        UseRating = UseLevel = DayAllowsAvailability = false;
        break;
    case 123:
        PlayerLevelNames = Names({"E", "M", "A", "B", "C", "D"});
        root.Website = OrganizationOwnHost(organization);
        UseRankingCategories = true;
        UseRating = false;
        root.UseMixedRanking = true;
        root.UseJuniorRanking = root.UseSeniorRanking = false;
        break;
    case 124:
        root.Website = OrganizationOwnHost(organization);
        UseRankingCategories = UsePlayerValidation = true;
        DayAllowsAvailability = false;
        // UseSeniorRanking is not named and stays as the tournament has it; only the doubles and
        // mixed forms are turned on.
        root.UseSeniorDoublesRanking = root.UseSeniorMixedRanking = true;
        break;
    case 125:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames.clear();
        UseRankingCategories = true;
        UseRating = UseLevel = DayAllowsAvailability = false;
        break;
    case 126:
        root.Website = OrganizationOwnHost(organization);
        UseQVR = UseOnlineRanking = UsePlayerValidation = UseTournamentImport = UseMembershipStatus = DefaultUseOOP =
            UseRankingCategories = true;
        UseWithdrawalDeadline = ShowClubColumns = UseRating = UseLevel = false;
        JuniorAgeFrom = 14;
        JuniorAgeTo = 16;
        root.UseJuniorRanking = true;
        root.UseJuniorDoublesRanking = false;
        break;
    case 127:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames.clear();
        UseTournamentType = UseRankingCategories = UsePlayerValidation = UseMembershipStatus = UseOnlineRanking =
            UseQVR = true;
        UseRating = UseLevel = DayAllowsAvailability = false;
        root.UseJuniorRanking = true;
        break;
    case 128:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseRankingCategories = UseTournamentType = UseTournamentImport = UseOnlineRanking = true;
        ShowClubColumns = UseRating = UseLevel = false;
        root.UseMixedRanking = root.UseJuniorRanking = root.UseJuniorDoublesRanking = root.UseSeniorRanking =
            root.UseSeniorDoublesRanking = root.UseSeniorMixedRanking = true;
        break;
    case 129:
        PlayerLevelNames = Names({"A00", "A05", "B10", "B15", "C20", "C25", "D30", "D35"});
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseGroupEntries = UseRankingCategories = UseTournamentType = true;
        UseRating = false;
        root.UseMixedRanking = true;
        root.UseJuniorRanking = root.UseSeniorRanking = false;
        break;
    case 130:
        PlayerLevelNames = Names({"ABS", "C", "D"});
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseOnlineRanking = UseGroupEntries = UseRankingCategories = true;
        UseRating = false;
        root.UseMixedRanking = true;
        root.UseJuniorRanking = root.UseSeniorRanking = false;
        break;
    case 131:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames.clear();
        // UseCourtSurfaces lets AsksCourtSurface answer true for the sports it does not rule out.
        UseTournamentType = UseRankingCategories = UsePlayerValidation = UseMembershipStatus = UseOnlineRanking =
            UseCourtSurfaces = UseQVR = true;
        UseRating = UseLevel = DayAllowsAvailability = false;
        JuniorAgeFrom = 10;
        root.UseJuniorRanking = true;
        root.UseDoublesRanking = false;
        break;
    case 133:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseRankingCategories = true;
        DayAllowsAvailability = false;
        break;
    case 134:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames.clear();
        UseRankingCategories = UsePlayerValidation = UseOnlineRanking = UseTournamentImport = true;
        UseRating = UseLevel = DayAllowsAvailability = false;
        break;
    case 135:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseMembershipStatus = UseOnlineRanking = UseGroupEntries = true;
        DayAllowsAvailability = false;
        root.UseJuniorRanking = root.UseSeniorRanking = true;
        break;
    case 136:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames.clear();
        UsePlayerValidation = UseRankingCategories = true;
        UseRating = UseLevel = DayAllowsAvailability = false;
        break;
    case 137:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames = NumberNames(1, 3);
        UseRankingCategories = UsePlayerValidation = true;
        UseRating = UseLevel = DayAllowsAvailability = false;
        break;
    case 138:
    case 145:
        StateNames = Names({"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"});
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseRankingCategories = UseStateList = true;
        DayAllowsAvailability = false;
        root.UseDoublesRanking = true;
        break;
    case 140:
        root.Website = OrganizationOwnHost(organization);
        // Within a letter the plus form stands before the minus form; "S" and "E" have neither.
        PlayerLevelNames = Names({"S", "A+", "A-", "B+", "B-", "C+", "C-", "D+", "D-", "E"});
        UsePlayerValidation = UseRankingCategories = true;
        DayAllowsAvailability = false;
        break;
    case 141:
        root.Website = OrganizationOwnHost(organization);
        UsePlayerValidation = UseQVR = true;
        UseLevel = UseRating = false;
        break;
    case 142:
        root.Website = OrganizationOwnHost(organization);
        PlayerLevelNames.clear();
        UseRankingCategories = UseTournamentType = UsePlayerValidation = UseQVR = true;
        UseRating = UseLevel = DayAllowsAvailability = false;
        break;
    case 144:
        root.Website = OrganizationOwnHost(organization);
        UseTournamentImport = UsePlayerValidation = UseOnlineRanking = UseRankingCategories = UseTournamentType = true;
        DayAllowsAvailability = false;
        root.UseDoublesRanking = true;
        break;
    // A number without a case, such as 0, ends here with the common values, the sport's changes
    // and the general host.
    default:
        break;
    }
    // No tournament has been changed at this point; ApplyOrganizationRootSettings has to be called
    // for the flags to reach one.
    return root;
}

namespace {
// Copies a flag only if the profile gave one. An unset value leaves the field alone, and a set
// false is written just like a true.
void Apply(const std::optional<bool>& value, bool& field)
{
    if (value)
        field = *value;
}
} // namespace

// Works on the tournament passed in, open or not, and changes none of the global switches. A new
// root flag needs its own line here, or this function will not carry it to the tournament.
void ApplyOrganizationRootSettings(const TOrganizationRootSettings& root, TTournament& tournament)
{
    // Website and name are not optional like the flags, so they are replaced each time, including
    // a website the tournament had before.
    tournament.FWebsite = root.Website;
    tournament.FOrganizationName = root.OrganizationName;
    Apply(root.UseBackNr, tournament.FUseBackNr);
    Apply(root.UseMixedLevel, tournament.FUseMixedLevel);
    Apply(root.UseMixedRanking, tournament.FUseMixedRanking);
    Apply(root.UseMixedRating, tournament.FUseMixedRating);
    Apply(root.UseMixedPoints, tournament.FUseMixedPoints);
    Apply(root.UseJuniorRanking, tournament.FUseJuniorRanking);
    Apply(root.UseSeniorRanking, tournament.FUseSeniorRanking);
    Apply(root.UseJuniorDoublesRanking, tournament.FUseJuniorDoublesRanking);
    Apply(root.UseSeniorDoublesRanking, tournament.FUseSeniorDoublesRanking);
    Apply(root.UseSeniorMixedRanking, tournament.FUseSeniorMixedRanking);
    Apply(root.UseDoublesRanking, tournament.FUseDoublesRanking);
    Apply(root.UseDoublesLevel, tournament.FUseDoublesLevel);
    Apply(root.UseDoublesRating, tournament.FUseDoublesRating);
    Apply(root.UseGenderLessRanking, tournament.FUseGenderLessRanking);
    Apply(root.RatingLowToHigh, tournament.FRatingLowToHigh);
}

// Reads organisation and sport from the open tournament, so both must be set before the call.
// Without an open tournament it returns at once, and the globals keep the values of the last
// profile.
void SetOrganizationDefaults()
{
    if (!Tournament)
        return;
    ApplyOrganizationRootSettings(SetOrganizationDefaults(Tournament->FOrganization, Tournament->FSport), *Tournament);
}

// 0 stands for no open tournament. It matches no profile and no special format, so the number
// texts come out in the general form and OrganizationName gives "-".
int TournamentOrganization()
{
    return Tournament ? Tournament->FOrganization : 0;
}

namespace {

// The text read as a whole number; 0 when it is not one.
int64_t MemberIDNumber(const QString& memberID)
{
    bool ok = false;
    // The whole text has to be a number, so a letter anywhere gives 0, which lies below the ranges
    // the callers accept. Leading zeros vanish in the value, so the callers count the digits of
    // the value and not of the text.
    const qlonglong value = memberID.toLongLong(&ok);
    return ok ? value : 0;
}

// The ninth digit is a check digit over the first eight. Digits at even indexes from 0 count as
// they are, the others as the digital root of seven times the digit. For 123456783 the eight terms
// are 1, 5, 3, 1, 5, 6, 7 and 2, their sum is 30, its digital root is 3, and that equals the last
// digit.
bool IsValidLTAMemberID(const QString& memberID)
{
    const int64_t value = MemberIDNumber(memberID);
    // Exactly nine digits, which the indexing from 0 to 8 below relies on.
    if (value < 100000000 || value > 999999999)
        return false;
    const QString digits = QString::number(value);
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        const int digit = digits[i].unicode() - '0';
        sum += i % 2 == 1 ? DigitalRoot(7 * digit) : digit;
    }
    return DigitalRoot(sum) == digits[8].unicode() - '0';
}

} // namespace

// Tests the form of a number only; no lookup takes place. An organisation without a rule accepts
// any text, the empty one included, so true does not mean that a check was made.
bool IsValidMemberID(const QString& memberID, int organization)
{
    switch (organization) {
    case KOrganizationKNLTBRule1:
    case KOrganizationKNLTB:
    case KOrganizationKNLTBRule21: {
        const int64_t value = MemberIDNumber(memberID);
        // The range ensures eight digits before the eleven test runs. The test gets the number
        // written out anew, without leading zeros from the input.
        return value >= 10000000 && value <= 99999999 && PassesElevenTest(QString::number(value));
    }
    case KOrganizationLTA:
        return IsValidLTAMemberID(memberID);
    case KOrganizationTennisAustralia:
        // Checked as text, so the length counts each character, and a number typed with spaces
        // between its digits comes out too long.
        return memberID.size() == 11 &&
               (memberID.startsWith(QStringLiteral("61")) || memberID.startsWith(QStringLiteral("66")));
    case KOrganizationEightDigits:
        // Leading zeros are accepted here, unlike in the numeric checks above. The bounds "0" and
        // "9" admit just those ten characters, whereas QChar's own digit test also takes digits of
        // other scripts.
        return memberID.size() == 8 && std::all_of(memberID.begin(), memberID.end(), [](QChar c) {
                   return c >= QLatin1Char('0') && c <= QLatin1Char('9');
               });
    default:
        return true;
    }
}

// Needs the profile to be in place, as UseCourtSurfaces is false until SetOrganizationDefaults has
// run for an organisation that turns it on. The three sports named are left out whatever the
// organisation says.
bool AsksCourtSurface(int sport)
{
    return UseCourtSurfaces && sport != spJudo && sport != spTableTennis && sport != spDarts;
}
