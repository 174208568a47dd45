// The organisation profile checked against a golden table: every value of the profile for every
// organisation number from -1 to 146 in several sports. The table states, per organisation, only what it
// changes against the defaults, in the words of the profile list; everything else must stay at its default.
#include "model/core/Organizations.h"
#include "model/core/Tournament.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The table below names only the fields an organisation changes.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Ties the text used in the table to the address of the live global. Because value is a pointer,
// reading it gives whatever the latest profile computation left there, so a profile must be
// computed before the comparison.
struct SwitchDef {
    const char* name;
    bool* value;
    bool byDefault;
};

// The counterpart of SwitchDef for whole numbers. The default stands beside the pointer so that
// the expected value can be built without first asking the code under test for it.
struct NumberDef {
    const char* name;
    int* value;
    int byDefault;
};

// Root settings come back in a returned structure and not in globals, so a row holds a pointer to
// member that is applied to each result. The fields are optional: an empty one means that the
// profile says nothing about the setting, which is different from false.
struct RootDef {
    const char* name;
    std::optional<bool> TOrganizationRootSettings::*field;
};

// The profile's switches with the defaults that the defaults step sets. The three switches that only
// organisations switch on are reset by the test before each computation and default to false here.
const SwitchDef kSwitches[] = {
    {"UsePlayerValidation", &UsePlayerValidation, false},
    {"ValidationNeedsLogin", &ValidationNeedsLogin, false},
    {"ValidateWithTournamentDefinitions", &ValidateWithTournamentDefinitions, false},
    {"UseMembershipStatus", &UseMembershipStatus, false},
    {"ValidationReadsLevels", &ValidationReadsLevels, false},
    {"UsePlayerDatabaseDownload", &UsePlayerDatabaseDownload, false},
    {"UseAsianNames", &UseAsianNames, false},
    {"UseTournamentImport", &UseTournamentImport, false},
    {"WizardNeedsUserName", &WizardNeedsUserName, true},
    {"WizardListsTournaments", &WizardListsTournaments, false},
    {"PublishNeedsSanction", &PublishNeedsSanction, false},
    {"UseOnlineRanking", &UseOnlineRanking, false},
    {"UseGroupEntries", &UseGroupEntries, false},
    {"UseEarlyBird", &UseEarlyBird, false},
    {"UseOnlineEntryLimits", &UseOnlineEntryLimits, false},
    {"UseWithdrawalDeadline", &UseWithdrawalDeadline, true},
    {"UseCodeViolations", &UseCodeViolations, false},
    {"UseStateList", &UseStateList, false},
    {"DayAllowsAvailability", &DayAllowsAvailability, true},
    {"PublishDrawPdfs", &PublishDrawPdfs, false},
    {"UseTournamentType", &UseTournamentType, false},
    {"DefaultUseOOP", &DefaultUseOOP, false},
    {"UseParaClasses", &UseParaClasses, false},
    {"UseCourtSurfaces", &UseCourtSurfaces, false},
    {"UseSeparateTopX", &UseSeparateTopX, true},
    {"UseSubmitResults", &UseSubmitResults, false},
    {"UseInternetSignIn", &UseInternetSignIn, false},
    {"ShowClubColumns", &ShowClubColumns, true},
    {"UseRating", &UseRating, true},
    {"UseLevel", &UseLevel, true},
    {"UseRanking", &UseRanking, true},
    {"UsePoints", &UsePoints, true},
    {"ShowScheduleColumn", &ShowScheduleColumn, false},
    {"UseRankingCategories", &UseRankingCategories, false},
    {"UseLevelRankingCategories", &UseLevelRankingCategories, false},
    {"UseQVR", &UseQVR, false},
    {"UseUTR", &UseUTR, false},
    {"UseStripe", &UseStripe, true},
    {"UseIdeal", &UseIdeal, false},
    {"UseOnlineResults", &UseOnlineResults, true},
};

// A profile may override these values one by one. Organisation 64, for instance, changes four of
// the six age values and leaves JuniorAgeTo at 18 and SeniorAgeStep at 5, and both of those are
// then checked against the defaults given here.
const NumberDef kNumbers[] = {
    {"SeniorAgeFrom", &SeniorAgeFrom, 35},  {"SeniorAgeTo", &SeniorAgeTo, 85}, {"SeniorAgeStep", &SeniorAgeStep, 5},
    {"JuniorAgeFrom", &JuniorAgeFrom, 12},  {"JuniorAgeTo", &JuniorAgeTo, 18}, {"JuniorAgeStep", &JuniorAgeStep, 2},
    {"RatingDecimals", &RatingDecimals, 2},
};

// The texts carry an F in front, as the tournament's own fields do, while the structure's members
// do not. The text serves only for matching against rootOn and rootOff, so it must be spelled the
// same way there. There is no default column, since nearly all of these settings start out empty.
const RootDef kRoot[] = {
    {"FUseBackNr", &TOrganizationRootSettings::UseBackNr},
    {"FUseMixedLevel", &TOrganizationRootSettings::UseMixedLevel},
    {"FUseMixedRanking", &TOrganizationRootSettings::UseMixedRanking},
    {"FUseMixedRating", &TOrganizationRootSettings::UseMixedRating},
    {"FUseMixedPoints", &TOrganizationRootSettings::UseMixedPoints},
    {"FUseJuniorRanking", &TOrganizationRootSettings::UseJuniorRanking},
    {"FUseSeniorRanking", &TOrganizationRootSettings::UseSeniorRanking},
    {"FUseJuniorDoublesRanking", &TOrganizationRootSettings::UseJuniorDoublesRanking},
    {"FUseSeniorDoublesRanking", &TOrganizationRootSettings::UseSeniorDoublesRanking},
    {"FUseSeniorMixedRanking", &TOrganizationRootSettings::UseSeniorMixedRanking},
    {"FUseDoublesRanking", &TOrganizationRootSettings::UseDoublesRanking},
    {"FUseDoublesLevel", &TOrganizationRootSettings::UseDoublesLevel},
    {"FUseDoublesRating", &TOrganizationRootSettings::UseDoublesRating},
    {"FUseGenderLessRanking", &TOrganizationRootSettings::UseGenderLessRanking},
    {"FRatingLowToHigh", &TOrganizationRootSettings::RatingLowToHigh},
};

// What an organisation does with the player level names.
struct Levels {
    // Separates a profile that empties the level names from one that leaves them alone. In both
    // cases names is empty, yet the first must produce an empty text and the second must keep the
    // names that the sport had set.
    bool touched = false;
    std::vector<std::string> names;
};
// Marks the list as touched but gives it no names, so the expected text is empty and not the
// sport's text.
Levels Cleared()
{
    return {true, {}};
}
// Takes the vector by value and moves it on, so a braced list in the table is not copied a second
// time. The order of the names is kept and is part of what gets compared.
Levels List(std::vector<std::string> names)
{
    return {true, std::move(names)};
}
// Builds the decimal texts from first to last, both ends included, in whichever direction the
// arguments run. NumberRange(1, 3) gives 1, 2, 3, while NumberRange(60, 2) counts down and gives
// 59 names.
Levels NumberRange(int first, int last)
{
    Levels levels{true, {}};
    // The direction is worked out again in each condition and step, but it cannot change because
    // first and last stay fixed. With equal arguments the upward branch is taken: one name is
    // added, n moves past last and the loop ends.
    for (int n = first; first <= last ? n <= last : n >= last; n += first <= last ? 1 : -1)
        levels.names.push_back(std::to_string(n));
    return levels;
}

// One row of the golden table. A default-constructed Profile describes an organisation that
// changes nothing, which is why each member starts out empty or false and a row has to name only
// its differences. Rows use designated initialisers, so their entries must follow the order in
// which the members are declared here.
struct Profile {
    // Usually a single number. Organisations with the same expectations can share a row, as 91 and
    // 93 do; they still get different websites, because the host is derived from the number and
    // not from the row.
    std::vector<int> orgs;
    // When true, the website must be the organisation's own host, otherwise the general one. The
    // test fixture gives a host to both kinds of organisation, so a wrong choice in either
    // direction shows up.
    bool own = false;
    Levels levels;
    // There is no touched flag here as there is for levels: with no states listed, the expected
    // text is empty, so states left over from an earlier profile would make the comparison fail.
    std::vector<std::string> states;
    // An empty hint is an expectation too: the profile must then leave CourtSurfaceHint empty,
    // even if the profile computed just before it had set a text.
    std::string hint;
    // Names from kSwitches. The golden test applies on first and off second, so a name placed in
    // both lists would be expected to be false.
    std::vector<std::string> on, off;
    // Pairs of a name from kNumbers and the expected value. If a name were given twice in one row,
    // the later pair would win, because each match overwrites the one before it.
    std::vector<std::pair<std::string, int>> numbers;
    // Names from kRoot. Listing a setting in rootOff demands an explicit false, and leaving it out
    // of both lists demands an empty optional. The two are not interchangeable, as only an
    // explicit value is carried over into the open tournament.
    std::vector<std::string> rootOn, rootOff;
};

// The organisations that change something, as the profile list gives them.
const std::vector<Profile>& Profiles()
{
    // Built once, on the first call, and kept until the program ends, so the addresses of its rows
    // stay valid for the map in the golden test. A row may repeat a default, but a real change
    // that is missing from a row makes that test fail. As an example, the row for 52 expects
    // eleven-plus-twelve numbered levels, 1 to 23, and SeniorAgeFrom 30; its website must be the
    // general host because own is not given.
    static const std::vector<Profile> profiles = {
        {.orgs = {1},
         .hint = "Voor Smash-court, French-court en dergelijke kiest u Roodzand Kunstgras. Voor binnenbanen kiest u "
                 "hardcourt.",
         .on = {"UseTournamentType", "UseCourtSurfaces", "UseIdeal"},
         .off = {"UsePoints", "UseStripe"}},
        {.orgs = {2},
         .own = true,
         .levels = NumberRange(1, 11),
         .on = {"UsePlayerValidation", "UseOnlineRanking", "UseRankingCategories", "UseIdeal"},
         .off = {"UseStripe"}},
        {.orgs = {3},
         .own = true,
         .levels = NumberRange(1, 9),
         .on = {"UseTournamentImport", "UseTournamentType", "ValidationReadsLevels", "UsePlayerValidation",
                "UseOnlineRanking", "UseRankingCategories", "UseIdeal"},
         .off = {"UseStripe"},
         .rootOn = {"FUseMixedLevel"}},
        {.orgs = {4}, .own = true, .on = {"UseIdeal"}, .off = {"DayAllowsAvailability", "UseStripe"}},
        {.orgs = {5},
         .own = true,
         .levels = List({"A", "B", "C"}),
         .on = {"UseOnlineEntryLimits", "UsePlayerValidation", "UseMembershipStatus", "UseTournamentType",
                "UseOnlineRanking", "UseRankingCategories", "UseParaClasses"},
         .off = {"DayAllowsAvailability"},
         .numbers = {{"JuniorAgeFrom", 8}, {"SeniorAgeFrom", 30}},
         .rootOn = {"FUseMixedRanking", "FUseJuniorRanking", "FUseJuniorDoublesRanking", "FUseSeniorRanking",
                    "FUseSeniorDoublesRanking", "FUseSeniorMixedRanking"}},
        {.orgs = {13},
         .on = {"UsePlayerValidation", "UseOnlineRanking"},
         .off = {"DayAllowsAvailability"},
         .rootOn = {"FUseMixedLevel", "FUseMixedRanking", "FUseMixedPoints"}},
        {.orgs = {14},
         .levels = NumberRange(1, 12),
         .on = {"UsePlayerValidation", "ValidationReadsLevels", "UseMembershipStatus", "UseOnlineRanking",
                "UseRankingCategories", "UseTournamentImport", "UseParaClasses", "UseOnlineEntryLimits",
                "UseSubmitResults"},
         .rootOn = {"FRatingLowToHigh", "FUseMixedRanking", "FUseMixedLevel", "FUseMixedRating"}},
        {.orgs = {16},
         .own = true,
         .on = {"UsePlayerValidation", "UseGroupEntries", "UseTournamentType", "UseRankingCategories",
                "UseOnlineRanking"},
         .off = {"DayAllowsAvailability"},
         .rootOn = {"FUseMixedLevel", "FUseMixedPoints"}},
        {.orgs = {17},
         .own = true,
         .levels = List({"1.1",  "1.2", "2.1",  "2.2",  "3.1",  "3.2",  "4.1",  "4.2",  "5.1",  "5.2",  "6.1",  "6.2",
                         "7.1",  "7.2", "8.1",  "8.2",  "9.1",  "9.2",  "10.1", "10.2", "11",   "11.1", "11.2", "11.3",
                         "11.4", "12",  "12.1", "12.2", "12.3", "12.4", "13.1", "13.2", "13.3", "13.4"}),
         .on = {"UseOnlineRanking", "UseRankingCategories", "UseSubmitResults", "UseTournamentImport",
                "PublishNeedsSanction", "UsePlayerValidation", "UseMembershipStatus", "UseCodeViolations",
                "UseTournamentType", "UseQVR"},
         .off = {"UsePoints", "UseRating", "UseLevel", "DayAllowsAvailability", "UseStripe"},
         .numbers = {{"RatingDecimals", 1}},
         .rootOn = {"FUseJuniorRanking", "FUseSeniorRanking", "FUseDoublesLevel"},
         .rootOff = {"FUseDoublesRanking", "FUseMixedLevel"}},
        {.orgs = {18},
         .own = true,
         .on = {"UsePlayerValidation", "UseOnlineRanking", "UseRankingCategories", "UseTournamentType"},
         .off = {"UseRating"},
         .rootOn = {"FUseJuniorRanking", "FUseJuniorDoublesRanking", "FUseMixedRanking"}},
        {.orgs = {20},
         .own = true,
         .on = {"UsePlayerValidation", "UseOnlineRanking", "UseTournamentType", "UseRankingCategories"},
         .off = {"DayAllowsAvailability", "UseLevel"}},
        {.orgs = {21},
         .own = true,
         .on = {"UseTournamentImport", "UseTournamentType", "UsePlayerValidation", "UseCodeViolations",
                "UseOnlineEntryLimits", "UseOnlineRanking", "UseRankingCategories", "UseLevelRankingCategories",
                "UseQVR"},
         .numbers = {{"SeniorAgeFrom", 30}, {"SeniorAgeTo", 90}},
         .rootOn = {"FUseDoublesRanking", "FUseMixedRanking", "FUseJuniorRanking", "FUseJuniorDoublesRanking",
                    "FUseSeniorRanking", "FUseSeniorDoublesRanking", "FUseSeniorMixedRanking"}},
        {.orgs = {23}, .own = true, .on = {"UsePlayerValidation"}, .off = {"DayAllowsAvailability"}},
        {.orgs = {24},
         .own = true,
         .on = {"UsePlayerValidation", "UseAsianNames", "UseTournamentType", "UseOnlineRanking", "UseTournamentImport",
                "PublishNeedsSanction", "UseParaClasses"},
         .off = {"ShowClubColumns", "UseRating", "UseLevel"}},
        {.orgs = {25},
         .own = true,
         .on = {"UsePlayerValidation", "UseOnlineRanking", "UseRankingCategories"},
         .rootOff = {"FUseJuniorRanking", "FUseSeniorRanking"}},
        {.orgs = {26},
         .own = true,
         .on = {"UsePlayerValidation", "UseMembershipStatus", "UseOnlineRanking", "UseCodeViolations",
                "UsePlayerDatabaseDownload", "UseRankingCategories"},
         .off = {"DayAllowsAvailability"},
         .numbers = {{"SeniorAgeFrom", 30}},
         .rootOn = {"FUseDoublesRanking", "FUseMixedRanking", "FUseJuniorDoublesRanking", "FUseSeniorRanking",
                    "FUseSeniorDoublesRanking"},
         .rootOff = {"FUseJuniorRanking", "FUseSeniorMixedRanking"}},
        {.orgs = {27},
         .own = true,
         .levels = List({"V", "A", "B", "C", "D"}),
         .on = {"UseTournamentImport", "UsePlayerValidation", "UseOnlineRanking", "UseRankingCategories"},
         .off = {"DayAllowsAvailability"},
         .numbers = {{"SeniorAgeTo", 80}, {"JuniorAgeFrom", 8}},
         .rootOn = {"FUseMixedLevel", "FUseDoublesRating", "FUseMixedRating", "FUseMixedRanking", "FUseMixedPoints",
                    "FUseDoublesRanking", "FUseSeniorRanking", "FUseSeniorDoublesRanking", "FUseSeniorMixedRanking",
                    "FUseJuniorRanking", "FUseJuniorDoublesRanking"}},
        {.orgs = {28},
         .on = {"UsePlayerValidation", "UseCodeViolations"},
         .off = {"UseOnlineResults", "UseLevel", "UseRating", "UseStripe"}},
        {.orgs = {29}, .own = true, .on = {"UsePlayerValidation"}},
        {.orgs = {30},
         .own = true,
         .levels = List({"TOP", "A", "B", "C", "D", "E"}),
         .on = {"UsePlayerValidation", "UseRankingCategories", "UseOnlineRanking", "UseGroupEntries",
                "UseTournamentImport"},
         .rootOn = {"FUseMixedLevel", "FUseMixedRanking"}},
        {.orgs = {31},
         .own = true,
         .states = {"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"},
         .on = {"UseTournamentImport", "PublishNeedsSanction", "UsePlayerValidation", "UseOnlineRanking",
                "UseRankingCategories", "UseCodeViolations", "UseStateList", "UseTournamentType", "UseMembershipStatus",
                "UseCourtSurfaces", "UseUTR"},
         .off = {"UsePoints", "UseLevel", "DayAllowsAvailability", "UseStripe"},
         .rootOn = {"FRatingLowToHigh"},
         .rootOff = {"FUseDoublesRanking"}},
        {.orgs = {33},
         .own = true,
         .levels = List({"OPEN", "A", "B", "C", "D"}),
         .on = {"UsePlayerValidation", "UseOnlineRanking", "UseRankingCategories", "UseEarlyBird"},
         .off = {"DayAllowsAvailability"},
         .rootOn = {"FUseDoublesRanking", "FUseMixedRanking", "FUseMixedLevel", "FUseMixedPoints"}},
        {.orgs = {34},
         .on = {"UsePlayerValidation", "UseMembershipStatus", "UseOnlineRanking", "UseGroupEntries",
                "UseTournamentType", "UseRankingCategories", "UseParaClasses"},
         .off = {"UseRating"},
         .numbers = {{"SeniorAgeFrom", 30}, {"JuniorAgeFrom", 10}},
         .rootOn = {"FUseJuniorRanking", "FUseJuniorDoublesRanking", "FUseSeniorRanking", "FUseSeniorDoublesRanking",
                    "FUseSeniorMixedRanking", "FUseMixedRanking", "FUseMixedPoints"}},
        {.orgs = {35},
         .own = true,
         .levels = Cleared(),
         .on = {"UsePlayerValidation", "UseOnlineRanking", "UseRankingCategories"},
         .off = {"DayAllowsAvailability", "UseRating"}},
        {.orgs = {36},
         .on = {"UseRankingCategories"},
         .numbers = {{"JuniorAgeFrom", 8}},
         .rootOn = {"FUseDoublesRanking", "FUseMixedRanking", "FUseMixedPoints", "FUseJuniorRanking",
                    "FUseJuniorDoublesRanking", "FUseSeniorRanking", "FUseSeniorDoublesRanking",
                    "FUseSeniorMixedRanking"}},
        {.orgs = {39},
         .own = true,
         .on = {"UsePlayerValidation", "UseCodeViolations"},
         .off = {"UseOnlineResults", "UseLevel", "UseRating", "UseStripe"}},
        {.orgs = {41},
         .own = true,
         .on = {"PublishNeedsSanction", "UseOnlineRanking", "UsePlayerValidation", "UseMembershipStatus",
                "UseTournamentImport", "UseCodeViolations", "PublishDrawPdfs", "UseCourtSurfaces"},
         .off = {"UseWithdrawalDeadline", "UseLevel", "UseRating", "UseOnlineResults", "UseStripe"}},
        {.orgs = {42},
         .own = true,
         .levels = List({"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"}),
         .on = {"UseTournamentImport", "UseTournamentType", "UseGroupEntries", "UseRankingCategories",
                "UseOnlineRanking", "UsePlayerValidation", "ValidationNeedsLogin", "ValidationReadsLevels",
                "UseMembershipStatus"},
         .off = {"DayAllowsAvailability"},
         .rootOn = {"FUseDoublesRating", "FUseMixedRating", "FUseMixedRanking", "FUseMixedLevel"}},
        {.orgs = {43},
         .on = {"UseRankingCategories"},
         .numbers = {{"JuniorAgeFrom", 10}},
         .rootOn = {"FUseMixedRanking", "FUseJuniorRanking", "FUseJuniorDoublesRanking", "FUseSeniorRanking",
                    "FUseSeniorDoublesRanking", "FUseSeniorMixedRanking"}},
        {.orgs = {47},
         .own = true,
         .levels = NumberRange(1, 12),
         .on = {"UseTournamentImport", "UsePlayerValidation", "UseOnlineEntryLimits", "UseCodeViolations", "UseQVR"},
         .off = {"DayAllowsAvailability"}},
        {.orgs = {48},
         .own = true,
         .on = {"UseRankingCategories", "UseOnlineRanking", "UsePlayerValidation", "UseTournamentType", "UseQVR"},
         .off = {"DayAllowsAvailability"},
         .rootOn = {"FUseDoublesRanking", "FUseJuniorRanking", "FUseJuniorDoublesRanking", "FUseSeniorRanking",
                    "FUseSeniorDoublesRanking"},
         .rootOff = {"FUseSeniorMixedRanking"}},
        {.orgs = {52}, .levels = NumberRange(1, 23), .numbers = {{"SeniorAgeFrom", 30}}},
        {.orgs = {53},
         .own = true,
         .on = {"UsePlayerValidation", "UseOnlineRanking", "UseRankingCategories", "UseQVR"},
         .rootOn = {"FUseJuniorRanking", "FUseSeniorRanking"}},
        {.orgs = {54},
         .own = true,
         .on = {"UsePlayerValidation", "UseMembershipStatus", "UseOnlineRanking", "UseGroupEntries",
                "UseRankingCategories"},
         .off = {"UseRating"},
         .rootOff = {"FUseJuniorRanking", "FUseJuniorDoublesRanking", "FUseSeniorRanking", "FUseSeniorDoublesRanking",
                     "FUseSeniorMixedRanking"}},
        {.orgs = {57},
         .own = true,
         .on = {"UsePlayerValidation", "UseCodeViolations", "UseRankingCategories", "ShowScheduleColumn"},
         .off = {"UseLevel", "UseRating", "UseStripe", "UseOnlineResults"}},
        {.orgs = {59},
         .own = true,
         .on = {"UsePlayerValidation", "UseCodeViolations"},
         .off = {"UseOnlineResults", "UseLevel", "UseRating", "UseStripe"}},
        {.orgs = {60},
         .own = true,
         .levels = List({"P", "A", "B", "C", "D", "E", "F", "G", "H", "S", "J", "NC"}),
         .on = {"UsePlayerValidation", "UseOnlineRanking", "ValidationReadsLevels", "UseMembershipStatus",
                "UseRankingCategories"},
         .rootOn = {"FUseMixedRanking", "FUseMixedPoints", "FUseJuniorRanking", "FUseJuniorDoublesRanking",
                    "FUseSeniorRanking", "FUseSeniorDoublesRanking", "FUseSeniorMixedRanking"}},
        {.orgs = {63}, .own = true, .on = {"UsePlayerValidation", "UseOnlineRanking", "UseRankingCategories"}},
        {.orgs = {64},
         .own = true,
         .levels = List({"A1", "A2", "A3", "B1", "B2", "B3", "C1", "C2", "C3", "D1", "D2", "E1", "E2"}),
         .on = {"UsePlayerValidation", "UseOnlineRanking", "UseTournamentImport", "UseRankingCategories",
                "UseTournamentType", "UseEarlyBird", "UseOnlineEntryLimits", "UseQVR"},
         .off = {"DayAllowsAvailability"},
         .numbers = {{"JuniorAgeFrom", 9}, {"JuniorAgeStep", 1}, {"SeniorAgeFrom", 30}, {"SeniorAgeTo", 90}},
         .rootOn = {"FUseSeniorRanking", "FUseDoublesRanking", "FRatingLowToHigh"},
         .rootOff = {"FUseJuniorRanking"}},
        {.orgs = {65},
         .own = true,
         .levels = List({"N1", "N2", "N3", "R4", "R5", "R6", "D7", "D8", "D9", "P10", "P11", "P12", "NC"}),
         .on = {"UsePlayerValidation", "ValidationReadsLevels", "UseOnlineRanking", "UseGroupEntries"},
         .rootOn = {"FUseMixedLevel", "FUseMixedRanking", "FUseMixedPoints"}},
        {.orgs = {66},
         .on = {"UseRankingCategories"},
         .rootOn = {"FUseDoublesRanking", "FUseMixedRanking", "FUseMixedPoints", "FUseJuniorRanking",
                    "FUseJuniorDoublesRanking", "FUseSeniorRanking", "FUseSeniorDoublesRanking",
                    "FUseSeniorMixedRanking"}},
        {.orgs = {67},
         .own = true,
         .levels = Cleared(),
         .on = {"UsePlayerValidation", "UseOnlineRanking", "UseRankingCategories", "UseTournamentImport",
                "UseMembershipStatus"},
         .off = {"DayAllowsAvailability"},
         .rootOn = {"FUseJuniorRanking"},
         .rootOff = {"FUseSeniorRanking", "FUseDoublesRanking", "FUseMixedRanking", "FUseJuniorDoublesRanking"}},
        {.orgs = {69},
         .own = true,
         .levels = Cleared(),
         .on = {"UsePlayerValidation", "UseAsianNames", "UseOnlineRanking", "UseRankingCategories",
                "UseTournamentImport", "UseTournamentType", "DefaultUseOOP"},
         .off = {"UseRating", "UseLevel", "DayAllowsAvailability"},
         .numbers = {{"JuniorAgeStep", 1}},
         .rootOn = {"FUseJuniorRanking", "FUseJuniorDoublesRanking"}},
        {.orgs = {70},
         .own = true,
         .on = {"UsePlayerValidation", "UseMembershipStatus", "UseOnlineRanking"},
         .off = {"DayAllowsAvailability"}},
        {.orgs = {71},
         .own = true,
         .on = {"UseGroupEntries", "UseRankingCategories", "UseOnlineRanking", "UsePlayerValidation", "UseParaClasses"},
         .off = {"UseRating", "DayAllowsAvailability"},
         .numbers = {{"SeniorAgeTo", 35}},
         .rootOn = {"FUseMixedRanking", "FUseMixedLevel", "FUseSeniorRanking", "FUseSeniorDoublesRanking",
                    "FUseSeniorMixedRanking"}},
        {.orgs = {72},
         .own = true,
         .levels = List({"Open", "5.0", "4.5", "4.0", "3.5", "3.0", "2.5"}),
         .on = {"UsePlayerValidation", "UseMembershipStatus", "UseOnlineRanking", "UseTournamentType",
                "UseCodeViolations", "UseOnlineEntryLimits", "UseEarlyBird", "UseRankingCategories",
                "UseLevelRankingCategories", "UseQVR"},
         .off = {"UseRating"},
         .numbers = {{"SeniorAgeFrom", 30}, {"RatingDecimals", 1}},
         .rootOn = {"FUseDoublesRanking", "FUseMixedRanking", "FUseJuniorRanking", "FUseJuniorDoublesRanking",
                    "FUseSeniorRanking", "FUseSeniorDoublesRanking", "FUseSeniorMixedRanking"}},
        {.orgs = {81},
         .own = true,
         .levels = Cleared(),
         .on = {"UsePlayerValidation"},
         .off = {"DayAllowsAvailability"}},
        {.orgs = {83},
         .own = true,
         .on = {"UseOnlineRanking", "UsePlayerValidation", "UseTournamentImport", "UseMembershipStatus",
                "DefaultUseOOP", "UseRankingCategories"},
         .off = {"UseWithdrawalDeadline", "ShowClubColumns", "UseRating", "UseLevel"},
         .numbers = {{"JuniorAgeFrom", 14}, {"JuniorAgeTo", 16}},
         .rootOn = {"FUseJuniorRanking"},
         .rootOff = {"FUseJuniorDoublesRanking"}},
        {.orgs = {84},
         .own = true,
         .on = {"UsePlayerValidation", "UseCodeViolations", "UseOnlineEntryLimits"},
         .off = {"DayAllowsAvailability"}},
        {.orgs = {85},
         .own = true,
         .on = {"UseRankingCategories", "UsePlayerValidation"},
         .off = {"UseOnlineResults", "UseLevel", "UseRating", "UseStripe"},
         .rootOn = {"FUseJuniorRanking", "FUseJuniorDoublesRanking"}},
        {.orgs = {88},
         .own = true,
         .levels = List({"A", "B", "C", "D", "E"}),
         .on = {"UsePlayerValidation", "UseOnlineRanking", "UseRankingCategories", "UseMembershipStatus"},
         .off = {"UseRating", "UseLevel", "DayAllowsAvailability"},
         .rootOn = {"FUseMixedRanking", "FUseSeniorMixedRanking"}},
        {.orgs = {89},
         .own = true,
         .on = {"UsePlayerValidation", "UseOnlineRanking"},
         .off = {"DayAllowsAvailability"},
         .rootOff = {"FUseDoublesRanking", "FUseMixedRanking", "FUseMixedPoints"}},
        {.orgs = {91, 93},
         .own = true,
         .levels =
             List({"10D", "9D", "8D", "7D", "6D", "5D", "4D", "3D", "2D", "1D", "1K", "2K", "3K", "4K", "5K", "6K"}),
         .on = {"UsePlayerValidation", "UseTournamentImport", "UseGroupEntries", "UseTournamentType", "UseIdeal"},
         .off = {"UseRating", "DayAllowsAvailability"},
         .rootOff = {"FUseDoublesLevel", "FUseMixedLevel"}},
        {.orgs = {94},
         .own = true,
         .levels = List({"A", "B", "C", "D", "E"}),
         .on = {"UsePlayerValidation", "UseOnlineRanking", "UseRankingCategories"},
         .off = {"UseRating", "UseLevel", "DayAllowsAvailability"},
         .rootOn = {"FUseMixedRanking"}},
        {.orgs = {96},
         .own = true,
         .levels = Cleared(),
         .on = {"UseTournamentType", "UseRankingCategories", "UsePlayerValidation", "UseMembershipStatus",
                "UseOnlineRanking"},
         .off = {"UseRating", "UseLevel", "DayAllowsAvailability"},
         .rootOn = {"FUseJuniorRanking"}},
        {.orgs = {97},
         .own = true,
         .levels = List({"TOP", "A", "B", "C", "D", "NL"}),
         .on = {"UsePlayerValidation", "ValidationReadsLevels", "UseOnlineRanking", "UseRankingCategories",
                "UseGroupEntries", "UseTournamentType", "UseTournamentImport"},
         .off = {"DayAllowsAvailability"},
         .rootOn = {"FUseMixedLevel", "FUseMixedRanking", "FUseMixedPoints"}},
        {.orgs = {98},
         .own = true,
         .levels = Cleared(),
         .on = {"UseRankingCategories", "UseCodeViolations", "UseTournamentImport", "UsePlayerValidation",
                "UseOnlineRanking", "UseQVR"},
         .off = {"UseRating", "UseLevel", "DayAllowsAvailability"},
         .numbers = {{"JuniorAgeFrom", 10}},
         .rootOff = {"FUseDoublesRanking", "FUseMixedRanking", "FUseJuniorRanking"}},
        {.orgs = {99},
         .own = true,
         .levels = NumberRange(1, 7),
         .on = {"UseOnlineEntryLimits", "UseInternetSignIn", "UsePlayerValidation", "UseTournamentImport",
                "UseOnlineRanking", "UseRankingCategories", "UseSubmitResults", "UseQVR"},
         .off = {"UseRating", "UseRanking", "UsePoints", "DayAllowsAvailability", "UseStripe"},
         .rootOn = {"FUseDoublesRating", "FUseGenderLessRanking"},
         .rootOff = {"FUseDoublesRanking", "FUseMixedRanking", "FUseMixedPoints"}},
        {.orgs = {101},
         .own = true,
         .on = {"UsePlayerValidation", "UseGroupEntries", "UseOnlineRanking", "UseRankingCategories"},
         .off = {"DayAllowsAvailability"},
         .numbers = {{"JuniorAgeFrom", 6}},
         .rootOn = {"FUseJuniorRanking", "FUseJuniorDoublesRanking", "FUseMixedRanking"},
         .rootOff = {"FUseSeniorRanking"}},
        {.orgs = {102},
         .own = true,
         .on = {"UseOnlineRanking", "UsePlayerValidation", "UseTournamentImport", "UseMembershipStatus",
                "DefaultUseOOP", "PublishDrawPdfs", "UseRankingCategories"},
         .off = {"UseWithdrawalDeadline", "ShowClubColumns", "UseRating", "UseLevel"},
         .numbers = {{"JuniorAgeFrom", 14}, {"JuniorAgeTo", 16}},
         .rootOn = {"FUseJuniorRanking"},
         .rootOff = {"FUseJuniorDoublesRanking"}},
        {.orgs = {103},
         .own = true,
         .on = {"UsePlayerValidation", "UseGroupEntries", "UseOnlineRanking", "UseRankingCategories"},
         .off = {"DayAllowsAvailability"}},
        {.orgs = {104},
         .hint = "Voor Smash-court, French-court en dergelijke kiest u Roodzand Kunstgras. Voor binnenbanen kiest u "
                 "hardcourt.",
         .on = {"UsePlayerValidation", "ValidateWithTournamentDefinitions", "UseMembershipStatus",
                "UseTournamentImport", "WizardListsTournaments", "UseOnlineRanking", "UseRankingCategories",
                "UseTournamentType", "UseCourtSurfaces", "UseIdeal"},
         .off = {"UseStripe"},
         .rootOn = {"FUseDoublesRating", "FUseDoublesRanking", "FUseJuniorRanking", "FUseSeniorRanking"},
         .rootOff = {"FUseMixedRanking", "FUseJuniorDoublesRanking", "FUseSeniorDoublesRanking",
                     "FUseSeniorMixedRanking"}},
        {.orgs = {105}, .own = true, .on = {"UseRankingCategories"}},
        {.orgs = {106},
         .own = true,
         .on = {"UsePlayerValidation", "UseRankingCategories", "UseOnlineRanking"},
         .off = {"DayAllowsAvailability", "UseRating", "UseLevel"},
         .numbers = {{"JuniorAgeStep", 1}, {"JuniorAgeFrom", 10}, {"SeniorAgeTo", 55}, {"SeniorAgeStep", 10}},
         .rootOn = {"FUseDoublesRanking", "FUseJuniorRanking", "FUseSeniorRanking", "FUseSeniorDoublesRanking"},
         .rootOff = {"FUseMixedRanking", "FUseJuniorDoublesRanking"}},
        {.orgs = {108},
         .own = true,
         .on = {"UsePlayerValidation", "UseRankingCategories", "UseOnlineRanking", "UseTournamentType", "UseQVR"},
         .off = {"DayAllowsAvailability"},
         .numbers = {{"JuniorAgeFrom", 6}},
         .rootOff = {"FUseJuniorRanking", "FUseJuniorDoublesRanking"}},
        {.orgs = {109}, .own = true, .on = {"UseRankingCategories"}, .off = {"DayAllowsAvailability"}},
        {.orgs = {111},
         .own = true,
         .on = {"UseRankingCategories", "UsePlayerValidation", "UseSubmitResults"},
         .off = {"DayAllowsAvailability"},
         .rootOn = {"FUseSeniorRanking", "FUseSeniorDoublesRanking", "FUseSeniorMixedRanking"}},
        {.orgs = {113},
         .own = true,
         .levels = NumberRange(60, 2),
         .on = {"UseRankingCategories", "UsePlayerValidation"}},
        {.orgs = {114},
         .own = true,
         .levels = Cleared(),
         .on = {"UseRankingCategories", "UsePlayerValidation"},
         .off = {"UseRating", "UseLevel", "DayAllowsAvailability"},
         .rootOn = {"FUseJuniorRanking"},
         .rootOff = {"FUseJuniorDoublesRanking"}},
        {.orgs = {116},
         .own = true,
         .on = {"UsePlayerValidation", "UseGroupEntries", "UseRankingCategories"},
         .numbers = {{"JuniorAgeFrom", 10}},
         .rootOn = {"FUseJuniorRanking", "FUseSeniorRanking"}},
        {.orgs = {117},
         .own = true,
         .on = {"UsePlayerValidation", "UseRankingCategories"},
         .off = {"UseLevel", "DayAllowsAvailability"}},
        {.orgs = {118},
         .own = true,
         .on = {"UsePlayerValidation", "UseMembershipStatus", "UseOnlineRanking", "UseGroupEntries",
                "UseRankingCategories"},
         .rootOn = {"FUseJuniorRanking"},
         .rootOff = {"FUseSeniorRanking"}},
        {.orgs = {119},
         .on = {"UseRankingCategories", "UseIdeal"},
         .numbers = {{"JuniorAgeFrom", 8}},
         .rootOn = {"FUseDoublesRanking", "FUseMixedRanking", "FUseMixedPoints", "FUseJuniorRanking",
                    "FUseJuniorDoublesRanking", "FUseSeniorRanking", "FUseSeniorDoublesRanking",
                    "FUseSeniorMixedRanking"}},
        {.orgs = {120}, .own = true, .on = {"UseGroupEntries"}},
        {.orgs = {121},
         .own = true,
         .on = {"UsePlayerValidation", "UseAsianNames", "UseTournamentType", "UseOnlineRanking", "UseRankingCategories",
                "UseTournamentImport", "PublishNeedsSanction", "UseParaClasses"},
         .off = {"ShowClubColumns", "UseRating", "UseLevel"}},
        {.orgs = {122},
         .own = true,
         .levels = Cleared(),
         .on = {"UseTournamentType", "UseRankingCategories"},
         .off = {"UseRating", "UseLevel", "DayAllowsAvailability"}},
        {.orgs = {123},
         .own = true,
         .levels = List({"E", "M", "A", "B", "C", "D"}),
         .on = {"UseRankingCategories"},
         .off = {"UseRating"},
         .rootOn = {"FUseMixedRanking"},
         .rootOff = {"FUseJuniorRanking", "FUseSeniorRanking"}},
        {.orgs = {124},
         .own = true,
         .on = {"UseRankingCategories", "UsePlayerValidation"},
         .off = {"DayAllowsAvailability"},
         .rootOn = {"FUseSeniorDoublesRanking", "FUseSeniorMixedRanking"}},
        {.orgs = {125},
         .own = true,
         .levels = Cleared(),
         .on = {"UseRankingCategories"},
         .off = {"UseRating", "UseLevel", "DayAllowsAvailability"}},
        {.orgs = {126},
         .own = true,
         .on = {"UseQVR", "UseOnlineRanking", "UsePlayerValidation", "UseTournamentImport", "UseMembershipStatus",
                "DefaultUseOOP", "UseRankingCategories"},
         .off = {"UseWithdrawalDeadline", "ShowClubColumns", "UseRating", "UseLevel"},
         .numbers = {{"JuniorAgeFrom", 14}, {"JuniorAgeTo", 16}},
         .rootOn = {"FUseJuniorRanking"},
         .rootOff = {"FUseJuniorDoublesRanking"}},
        {.orgs = {127},
         .own = true,
         .levels = Cleared(),
         .on = {"UseTournamentType", "UseRankingCategories", "UsePlayerValidation", "UseMembershipStatus",
                "UseOnlineRanking", "UseQVR"},
         .off = {"UseRating", "UseLevel", "DayAllowsAvailability"},
         .rootOn = {"FUseJuniorRanking"}},
        {.orgs = {128},
         .own = true,
         .on = {"UsePlayerValidation", "UseRankingCategories", "UseTournamentType", "UseTournamentImport",
                "UseOnlineRanking"},
         .off = {"ShowClubColumns", "UseRating", "UseLevel"},
         .rootOn = {"FUseMixedRanking", "FUseJuniorRanking", "FUseJuniorDoublesRanking", "FUseSeniorRanking",
                    "FUseSeniorDoublesRanking", "FUseSeniorMixedRanking"}},
        {.orgs = {129},
         .own = true,
         .levels = List({"A00", "A05", "B10", "B15", "C20", "C25", "D30", "D35"}),
         .on = {"UsePlayerValidation", "UseGroupEntries", "UseRankingCategories", "UseTournamentType"},
         .off = {"UseRating"},
         .rootOn = {"FUseMixedRanking"},
         .rootOff = {"FUseJuniorRanking", "FUseSeniorRanking"}},
        {.orgs = {130},
         .own = true,
         .levels = List({"ABS", "C", "D"}),
         .on = {"UsePlayerValidation", "UseOnlineRanking", "UseGroupEntries", "UseRankingCategories"},
         .off = {"UseRating"},
         .rootOn = {"FUseMixedRanking"},
         .rootOff = {"FUseJuniorRanking", "FUseSeniorRanking"}},
        {.orgs = {131},
         .own = true,
         .levels = Cleared(),
         .on = {"UseTournamentType", "UseRankingCategories", "UsePlayerValidation", "UseMembershipStatus",
                "UseOnlineRanking", "UseCourtSurfaces", "UseQVR"},
         .off = {"UseRating", "UseLevel", "DayAllowsAvailability"},
         .numbers = {{"JuniorAgeFrom", 10}},
         .rootOn = {"FUseJuniorRanking"},
         .rootOff = {"FUseDoublesRanking"}},
        {.orgs = {133},
         .own = true,
         .on = {"UsePlayerValidation", "UseRankingCategories"},
         .off = {"DayAllowsAvailability"}},
        {.orgs = {134},
         .own = true,
         .levels = Cleared(),
         .on = {"UseRankingCategories", "UsePlayerValidation", "UseOnlineRanking", "UseTournamentImport"},
         .off = {"UseRating", "UseLevel", "DayAllowsAvailability"}},
        {.orgs = {135},
         .own = true,
         .on = {"UsePlayerValidation", "UseMembershipStatus", "UseOnlineRanking", "UseGroupEntries"},
         .off = {"DayAllowsAvailability"},
         .rootOn = {"FUseJuniorRanking", "FUseSeniorRanking"}},
        {.orgs = {136},
         .own = true,
         .levels = Cleared(),
         .on = {"UsePlayerValidation", "UseRankingCategories"},
         .off = {"UseRating", "UseLevel", "DayAllowsAvailability"}},
        {.orgs = {137},
         .own = true,
         .levels = NumberRange(1, 3),
         .on = {"UseRankingCategories", "UsePlayerValidation"},
         .off = {"UseRating", "UseLevel", "DayAllowsAvailability"}},
        {.orgs = {138},
         .own = true,
         .states = {"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"},
         .on = {"UsePlayerValidation", "UseRankingCategories", "UseStateList"},
         .off = {"DayAllowsAvailability"},
         .rootOn = {"FUseDoublesRanking"}},
        {.orgs = {139},
         .own = true,
         .on = {"UsePlayerValidation", "UseRankingCategories"},
         .off = {"UseLevel", "DayAllowsAvailability"}},
        {.orgs = {140},
         .own = true,
         .levels = List({"S", "A+", "A-", "B+", "B-", "C+", "C-", "D+", "D-", "E"}),
         .on = {"UsePlayerValidation", "UseRankingCategories"},
         .off = {"DayAllowsAvailability"}},
        {.orgs = {141}, .own = true, .on = {"UsePlayerValidation", "UseQVR"}, .off = {"UseLevel", "UseRating"}},
        {.orgs = {142},
         .own = true,
         .levels = Cleared(),
         .on = {"UseRankingCategories", "UseTournamentType", "UsePlayerValidation", "UseQVR"},
         .off = {"UseRating", "UseLevel", "DayAllowsAvailability"}},
        {.orgs = {143},
         .on = {"UseRankingCategories"},
         .numbers = {{"JuniorAgeFrom", 8}},
         .rootOn = {"FUseDoublesRanking", "FUseMixedRanking", "FUseMixedPoints", "FUseJuniorRanking",
                    "FUseJuniorDoublesRanking", "FUseSeniorRanking", "FUseSeniorDoublesRanking",
                    "FUseSeniorMixedRanking"}},
        {.orgs = {144},
         .own = true,
         .on = {"UseTournamentImport", "UsePlayerValidation", "UseOnlineRanking", "UseRankingCategories",
                "UseTournamentType"},
         .off = {"DayAllowsAvailability"},
         .rootOn = {"FUseDoublesRanking"}},
        {.orgs = {145},
         .own = true,
         .states = {"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"},
         .on = {"UsePlayerValidation", "UseRankingCategories", "UseStateList"},
         .off = {"DayAllowsAvailability"},
         .rootOn = {"FUseDoublesRanking"}},
    };
    return profiles;
}

// The organisations that the profile list names as keeping the defaults (besides those below 0 and above 145).
std::vector<int> DefaultOrganizations()
{
    // Together with the three loops this yields 47 numbers. The coverage test wants each number
    // from 0 to 145 exactly once, so the table has to supply the other 99. An organisation that
    // gets a row in the table must therefore be taken out of this function.
    std::vector<int> orgs = {0,  15, 19, 22, 32, 37, 38, 40,  55,  56,  58,  61,  62,
                             68, 82, 86, 87, 90, 92, 95, 100, 107, 110, 112, 115, 132};
    // Both ends belong to the range, so this adds seven numbers. The neighbours 5 and 13 have rows
    // in the table and must stay outside.
    for (int n = 6; n <= 12; ++n)
        orgs.push_back(n);
    // These are listed singly because 47 and 48 lie between them and have rows of their own.
    for (int n : {44, 45, 46, 49, 50, 51})
        orgs.push_back(n);
    // Adds eight numbers, 73 to 80, between the rows for 72 and 81.
    for (int n = 73; n <= 80; ++n)
        orgs.push_back(n);
    return orgs;
}

// Gives the text form in which the profile stores its lists: a carriage return follows each name,
// the last one included. The names V and A become "V\rA\r", and an empty list becomes an empty
// text. The comparisons are made on the whole text, so a missing final return counts as a
// difference.
QString Joined(const std::vector<std::string>& names)
{
    QString text;
    for (const std::string& name : names)
        text += QString::fromStdString(name) + QChar(13);
    return text;
}

// The number is part of the host name, so a profile that picked another organisation's host could
// not pass by accident.
QString OwnHostOf(int org)
{
    return QStringLiteral("org%1.example.test").arg(org);
}
// Differs from every text that OwnHostOf can produce, so an equality check also tells which of the
// two kinds of host was chosen.
const QString kGeneral = QStringLiteral("general.example.test");
// A marker that no row uses as a level name. If it is still there after the computation, the
// profile did not touch the level names. It ends in a carriage return, like the lists that the
// profile itself writes.
const QString kSportLevels = QStringLiteral("sport level\r");

// Replaces the global host configuration with a predictable one for the length of a test and
// offers Compute as the usual way to obtain a profile. GoogleTest makes a new fixture object for
// each test, so the saved hosts are never carried from one test to the next.
class OrganizationProfile : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Must come before the assignments below, because OrganizationHosts() hands out the shared
        // object itself and they would otherwise overwrite the values to be restored.
        FSavedHosts = OrganizationHosts();
        OrganizationHosts().GeneralHost = kGeneral;
        // Removes hosts that were configured earlier, so that the entries added next are the only
        // ones a profile can find.
        OrganizationHosts().OwnHosts.clear();
        // Covers the same range as the golden test, with one number beyond each end. Organisations
        // that should use the general host get an entry as well; without it, a profile that
        // wrongly asked for its own host would fall back to the general one and the mistake would
        // go unnoticed.
        for (int org = -1; org <= 146; ++org)
            OrganizationHosts().OwnHosts.insert(org, OwnHostOf(org));
    }
    void TearDown() override
    {
        // Puts back the whole structure, the general host as well as the map. The switches and
        // numbers are not restored here, so a test has to compute a profile before it relies on
        // their values.
        OrganizationHosts() = FSavedHosts;
        PlayerLevelNames.clear();
    }

    // Computes the profile as it is at start-up: the sport's level names set, the sticky switches off.
    static TOrganizationRootSettings Compute(int org, int sport)
    {
        // Has to be set before the call, because a profile either replaces this text, empties it
        // or leaves it as it is. Resetting it each time also keeps the levels of the previous
        // organisation out of the next result.
        PlayerLevelNames = kSportLevels;
        // The profile turns these three on but does not turn them off again. Without this line,
        // the first organisation that uses one of them would make it true for all that follow, and
        // the result would depend on the order of the loop.
        UseMembershipStatus = UseAsianNames = UseSubmitResults = false;
        // Only the root settings are returned. The switches, numbers, level names, states and hint
        // arrive in globals, so they must be read before the next call overwrites them.
        return SetOrganizationDefaults(org, sport);
    }

  private:
    // Filled in SetUp and written back in TearDown. It is a separate object and not a reference,
    // so changes that a test makes to the live hosts do not reach it.
    TOrganizationHosts FSavedHosts;
};

// Linear search for the row with the given name, usable for all three definition types because
// each has a name member. It returns a pointer into the array, or nullptr when no row matches. The
// end pointer lies one past the last row and is never read.
template <typename Def> const Def* Find(const Def* begin, const Def* end, const std::string& name)
{
    // The left side of the comparison is a std::string, so the characters are compared and not the
    // addresses of the two literals.
    for (const Def* d = begin; d != end; ++d)
        if (name == d->name)
            return d;
    return nullptr;
}

// Guards the table itself and computes no profile. The golden test finds names by comparing text,
// so a misspelt name there would match no row and its expectation would quietly not be applied.
// This test turns such a slip into a failure that prints the name.
TEST_F(OrganizationProfile, TableNamesOnlyKnownValuesAndCoversEveryNumberOnce)
{
    // A multiset keeps duplicates, so a number that has two rows, or a row and a place among the
    // defaults, is counted twice and reported.
    std::multiset<int> seen;
    for (const Profile& p : Profiles()) {
        // Adds the numbers of a shared row separately, so the row for 91 and 93 counts for both.
        seen.insert(p.orgs.begin(), p.orgs.end());
        // The list holds pointers to the row's own vectors, so one loop body serves both and
        // nothing is copied.
        for (const auto* list : {&p.on, &p.off})
            for (const std::string& name : *list)
                EXPECT_NE(Find(std::begin(kSwitches), std::end(kSwitches), name), nullptr) << name;
        for (const auto& [name, value] : p.numbers)
            EXPECT_NE(Find(std::begin(kNumbers), std::end(kNumbers), name), nullptr) << name;
        // Searches kRoot, whose texts start with F. A switch name placed here by mistake, or a
        // root name placed among the switches, is not found and so fails.
        for (const auto* list : {&p.rootOn, &p.rootOff})
            for (const std::string& name : *list)
                EXPECT_NE(Find(std::begin(kRoot), std::end(kRoot), name), nullptr) << name;
    }
    // The organisations without a row are counted in the same set, so one check covers gaps as
    // well as overlaps between the table and the defaults.
    for (int org : DefaultOrganizations())
        seen.insert(org);
    // A count of 0 means that an organisation was forgotten, and 2 or more that it is described
    // twice. The failure message ends with the number concerned.
    for (int org = 0; org <= 145; ++org)
        EXPECT_EQ(seen.count(org), 1u) << org;
    // The loop above looks only at 0 to 145. Once each of those 146 numbers is known to occur
    // once, a larger total can only come from a number outside that range.
    EXPECT_EQ(seen.size(), 146u);
}

// Builds the expected value of each setting in layers, first the default, then the sport, then the
// organisation's row, and compares it with what the computation left behind. Settings that a row
// does not mention are checked as well, so a profile that changes too much fails just like one
// that changes too little.
TEST_F(OrganizationProfile, GoldenTableForEveryOrganizationAndSport)
{
    // Turns the rows around so that they can be looked up by number. The pointers refer to the
    // static table, so they stay valid throughout. If a number had two rows, the later one would
    // win here; the coverage test rules that out.
    std::map<int, const Profile*> byOrg;
    for (const Profile& p : Profiles())
        for (int org : p.orgs)
            byOrg[org] = &p;
    // Stands in for organisations without a row, so that they run through the same comparisons and
    // must show the plain defaults.
    static const Profile kNone;

    // Sports 0 and 15 expect UseSeparateTopX to be off, and sport 3 expects a back number setting.
    // Sports 1, 2 and 16 have no expectation of their own and show that the other values do not
    // vary with the sport.
    for (int sport : {0, 1, 2, 3, 15, 16}) {
        // Includes -1 and 146, one number beyond each end of the table, which must give the
        // defaults too. With six sports this makes 6 × 148 = 888 computed profiles.
        for (int org = -1; org <= 146; ++org) {
            // Adds the organisation and the sport to each failure inside the loop body. The
            // messages below name only the setting, which would not be enough to find the case
            // among so many.
            SCOPED_TRACE(testing::Message() << "organisation " << org << ", sport " << sport);
            // The count is checked first because operator[] on a missing key would insert a null
            // pointer, and that would then be dereferenced.
            const Profile& p = byOrg.count(org) ? *byOrg[org] : kNone;
            // Must run before the comparisons below, since these read the globals that this call
            // writes. Nothing later in the loop body computes another profile, so all of them look
            // at the same result.
            const TOrganizationRootSettings root = Compute(org, sport);

            for (const SwitchDef& s : kSwitches) {
                // The later steps override the earlier ones, in the order default, sport, on, off.
                // For organisation 17, UseRating starts out true and ends up false through off,
                // while UseQVR starts out false and ends up true through on.
                bool expected = s.byDefault;
                // The only switch whose default depends on the sport. No row in the table names
                // it, so the sport alone decides the expected value here.
                if (std::string(s.name) == "UseSeparateTopX" && (sport == 0 || sport == 15))
                    expected = false;
                for (const std::string& name : p.on)
                    if (name == s.name)
                        expected = true;
                for (const std::string& name : p.off)
                    if (name == s.name)
                        expected = false;
                // Reads the global through the stored pointer. The switch name is added to the
                // message because the expression itself looks the same for each row.
                EXPECT_EQ(*s.value, expected) << s.name;
            }
            for (const NumberDef& n : kNumbers) {
                // Starts again from the default for each number, so a value that the previous
                // organisation had set must have been put back. After 72 has set RatingDecimals to
                // 1, for example, 73 has to show 2 again.
                int expected = n.byDefault;
                for (const auto& [name, value] : p.numbers)
                    if (name == n.name)
                        expected = value;
                EXPECT_EQ(*n.value, expected) << n.name;
            }
            // Three outcomes are possible. An untouched list leaves the sport's marker in place, a
            // cleared one gives an empty text, and a filled one gives its names joined with
            // carriage returns, such as "1\r2\r3\r" for organisation 137.
            EXPECT_EQ(PlayerLevelNames, p.levels.touched ? Joined(p.levels.names) : kSportLevels);
            // Most rows list no states, and then the text must be empty. Rows 31, 138 and 145
            // expect the same eight names, in the same order.
            EXPECT_EQ(StateNames, Joined(p.states));
            // Only rows 1 and 104 carry a text. The conversion is from UTF-8, as
            // QString::fromStdString defines it.
            EXPECT_EQ(CourtSurfaceHint, QString::fromStdString(p.hint));

            for (const RootDef& r : kRoot) {
                // Starts out empty, not false. A setting that neither the sport nor the row names
                // must come back without a value.
                std::optional<bool> expected;
                // The exception among the root settings: it comes back as an explicit false even
                // when the organisation says nothing about it. Only the row for 99 turns it into
                // true.
                if (std::string(r.name) == "FUseGenderLessRanking")
                    expected = false;
                // This value comes from the sport alone, since no row names it. In the other
                // sports the optional must be empty, so false is not an acceptable result there.
                if (std::string(r.name) == "FUseBackNr" && sport == 3)
                    expected = true;
                // Applied after the sport's value and before rootOff, so a name present in both
                // lists would end as false, just as with the switches.
                for (const std::string& name : p.rootOn)
                    if (name == r.name)
                        expected = true;
                for (const std::string& name : p.rootOff)
                    if (name == r.name)
                        expected = false;
                // Two optionals are equal only if both are empty or both hold the same value. An
                // empty result where false is expected therefore fails, and so does the reverse.
                EXPECT_EQ(root.*r.field, expected) << r.name;
            }
            // For organisation 17 the expected host is the one made from its number; for 1, which
            // has no own flag, it is the general host, even though the fixture also registered a
            // host for 1.
            EXPECT_EQ(root.Website, p.own ? OwnHostOf(org) : kGeneral);
            // Checks only that the returned name agrees with the function of the same name. The
            // actual texts are fixed separately, in the DisplayNames test.
            EXPECT_EQ(root.OrganizationName, OrganizationName(org));
        }
    }
}

TEST_F(OrganizationProfile, DisplayNames)
{
    // Most of the rows are organisations with a name of their own or numbers that get a dash. Of
    // the negative numbers, -1 has a text of its own while -2 falls back to the dash, so the two
    // must not be treated alike.
    const std::pair<int, const char*> cases[] = {{17, "LTA"},
                                                 {24, "BWF"},
                                                 {31, "Tennis Australia"},
                                                 {41, "Tennis Vendra"},
                                                 {98, "DTF"},
                                                 {104, "KNLTB"},
                                                 {121, "BWF PARA"},
                                                 {-1, "<None>"},
                                                 {0, "-"},
                                                 {1, "-"},
                                                 {145, "-"},
                                                 {-2, "-"}};
    for (const auto& [org, name] : cases)
        EXPECT_EQ(OrganizationName(org), QString::fromUtf8(name)) << org;
}

// Spells out the result for organisation 17 in literals. The golden test builds its expectations
// with helper functions, so a mistake in Joined, for example, could hide there but not here.
TEST_F(OrganizationProfile, LtaInTennis)
{
    // Sport 0 matters for the first check, because it is the sport that turns UseSeparateTopX off;
    // the organisation's row does not mention that switch.
    const TOrganizationRootSettings root = Compute(17, 0);
    EXPECT_FALSE(UseSeparateTopX);
    EXPECT_TRUE(UseQVR);
    EXPECT_FALSE(UseRating);
    EXPECT_FALSE(UseLevel);
    EXPECT_FALSE(UsePoints);
    EXPECT_EQ(RatingDecimals, 1);
    // The text ends in a carriage return, so a plain split would add an empty thirty-fifth part.
    // Empty parts are skipped to count only real names.
    const QStringList names = PlayerLevelNames.split(QChar(13), Qt::SkipEmptyParts);
    // An ASSERT and not an EXPECT, because first() and last() require a list that is not empty;
    // with a wrong size the test stops here.
    ASSERT_EQ(names.size(), 34);
    EXPECT_EQ(names.first(), QStringLiteral("1.1"));
    EXPECT_EQ(names.last(), QStringLiteral("13.4"));
    // The split above would accept a text without the final return, so the ending is checked on
    // its own.
    EXPECT_TRUE(PlayerLevelNames.endsWith(QChar(13)));
    EXPECT_EQ(root.OrganizationName, QStringLiteral("LTA"));
}

TEST_F(OrganizationProfile, TennisAustraliaPicksStatesFromAListAndRatesLowToHigh)
{
    const TOrganizationRootSettings root = Compute(31, 0);
    // The full text is written out, including the return after the last state, which fixes the
    // stored format independently of Joined.
    EXPECT_EQ(StateNames, QStringLiteral("ACT\rNSW\rNT\rQLD\rSA\rTAS\rVIC\rWA\r"));
    EXPECT_TRUE(UseStateList);
    EXPECT_TRUE(UseUTR);
    EXPECT_TRUE(UseCourtSurfaces);
    EXPECT_FALSE(UseStripe);
    // This organisation has no level list of its own, so the sport's names must survive although
    // UseLevel is switched off for it.
    EXPECT_EQ(PlayerLevelNames, kSportLevels);
    EXPECT_EQ(root.RatingLowToHigh, std::optional<bool>(true));
    // This line and the next show the difference between the two kinds of "not on": doubles
    // ranking is explicitly set to false, while mixed ranking is not mentioned and stays empty.
    EXPECT_EQ(root.UseDoublesRanking, std::optional<bool>(false));
    EXPECT_EQ(root.UseMixedRanking, std::nullopt);
}

// Compares two results with each other and not with the table. Only the level names and two root
// settings are compared besides the host; the remaining values of both organisations are covered
// by the golden test.
TEST_F(OrganizationProfile, DemonstrationHostIsTheOnlyDifferenceBetween91And93)
{
    const TOrganizationRootSettings a = Compute(91, 2);
    // The copy is needed because the next Compute first puts the marker back into PlayerLevelNames
    // and then writes the levels of 93. Without it, the comparison below would set the global
    // against itself.
    const QString levels91 = PlayerLevelNames;
    const TOrganizationRootSettings b = Compute(93, 2);
    // The fixture gives each number a different host, so the two can be told apart here.
    EXPECT_NE(a.Website, b.Website);
    EXPECT_EQ(levels91, PlayerLevelNames);
    EXPECT_EQ(a.UseDoublesLevel, b.UseDoublesLevel);
    EXPECT_EQ(a.UseMixedLevel, b.UseMixedLevel);
}

TEST_F(OrganizationProfile, UnconfiguredOwnHostFallsBackToGeneralHost)
{
    // Organisation 17 normally asks for its own host. Taking away its entry leaves the profile
    // with nothing to find, and it must then return the general host and not an empty text.
    // TearDown restores the full set of hosts.
    OrganizationHosts().OwnHosts.remove(17);
    EXPECT_EQ(Compute(17, 0).Website, kGeneral);
    // The entry for 0 is still present, so here the general host is chosen because the profile
    // does not ask for its own, and not because the host is missing.
    EXPECT_EQ(Compute(0, 0).Website, kGeneral);
}

// Records that the three sticky switches survive a change of organisation, which is the reason why
// Compute resets them by hand. Anyone who makes the profile reset them must also change this test.
TEST_F(OrganizationProfile, SwitchesOnlyOrganizationsTurnOnAreNotResetByALaterProfile)
{
    // Goes through Compute so that the three switches are known to start out as false; whatever is
    // true at the end was therefore set within this test.
    Compute(17, 0);                 // membership status and submit results
    // From here on the function is called directly, because Compute would clear the switches and
    // remove the very effect that is being checked.
    SetOrganizationDefaults(24, 2); // Asian names
    // Organisation 0 keeps the defaults and turns on none of the three, so the values checked
    // below can only come from the two earlier calls.
    SetOrganizationDefaults(0, 0);
    EXPECT_TRUE(UseMembershipStatus);
    EXPECT_TRUE(UseSubmitResults);
    EXPECT_TRUE(UseAsianNames);
}

} // namespace

namespace {

// Adds nothing to the base fixture and takes over its prepared hosts. The separate name groups the
// tests of the overload without arguments, which works on the open tournament.
class OpenTournamentProfile : public OrganizationProfile {};

TEST_F(OpenTournamentProfile, AppliesTheRootSettingsToTheOpenTournament)
{
    // Creating the object is enough to make it the open tournament; nothing in the test assigns
    // the global pointer. The unique_ptr destroys it when the test ends.
    auto tournament = std::make_unique<TTournament>();
    ASSERT_EQ(Tournament, tournament.get());
    tournament->FOrganization = 17;
    tournament->FSport = 3;
    // Starts as true so that the change to false is visible later. The profile of 17 does not name
    // this setting, but it always comes with an explicit value, so it overwrites what the
    // tournament had.
    tournament->FUseGenderLessRanking = true;
    tournament->FUseMixedRating = true; // not named by the profile: kept
    tournament->FUseMixedLevel = true;  // switched off by the profile
    // Emptied so that the 34 names counted below can only come from the profile.
    PlayerLevelNames.clear();

    // This overload takes the organisation and the sport from the open tournament and writes the
    // root settings back into it. A setting with a value replaces the tournament's field, and an
    // empty one leaves the field as it was.
    SetOrganizationDefaults();
    EXPECT_EQ(tournament->FWebsite, OwnHostOf(17));
    EXPECT_EQ(tournament->FOrganizationName, QStringLiteral("LTA"));
    // Comes from sport 3 and not from the organisation, which shows that the sport is read from
    // the tournament as well.
    EXPECT_TRUE(tournament->FUseBackNr);
    EXPECT_TRUE(tournament->FUseJuniorRanking);
    EXPECT_TRUE(tournament->FUseSeniorRanking);
    EXPECT_TRUE(tournament->FUseDoublesLevel);
    // An explicit false in the profile, so it has to reach the tournament just as a true value
    // does.
    EXPECT_FALSE(tournament->FUseDoublesRanking);
    EXPECT_FALSE(tournament->FUseMixedLevel);
    EXPECT_FALSE(tournament->FUseGenderLessRanking);
    EXPECT_TRUE(tournament->FUseMixedRating);
    EXPECT_TRUE(tournament->FUseDoublesRating); // the tournament's default
    EXPECT_TRUE(UseQVR);
    EXPECT_TRUE(UseSeparateTopX); // table tennis
    // Each name is followed by one carriage return, so counting the returns counts the names
    // without splitting the text.
    EXPECT_EQ(PlayerLevelNames.count(QChar(13)), 34);
    EXPECT_EQ(TournamentOrganization(), 17);

    // Uses the same tournament object again, so that the second half shows what a change of
    // organisation replaces and what it leaves behind.
    tournament->FOrganization = 0;
    tournament->FSport = 0;
    SetOrganizationDefaults();
    // The website is always written, so the host of 17 must not remain. The same goes for the
    // display name on the next line, which returns to the dash.
    EXPECT_EQ(tournament->FWebsite, kGeneral);
    EXPECT_EQ(tournament->FOrganizationName, QStringLiteral("-"));
    EXPECT_TRUE(tournament->FUseBackNr); // no profile resets it
    // Back to sport 0, which turns off the switch that sport 3 had left on.
    EXPECT_FALSE(UseSeparateTopX);
    // Unlike the three sticky switches, this one is set back to its default with each computation.
    EXPECT_FALSE(UseQVR);
}

TEST_F(OpenTournamentProfile, WithoutATournamentNothingChanges)
{
    // The test has a meaning only without an open tournament, so it stops at once if one is still
    // registered.
    ASSERT_EQ(Tournament, nullptr);
    // Leaves UseQVR on as a trace. If the next call computed the defaults for organisation 0
    // instead of returning early, the switch would be off again and the check below would fail.
    Compute(17, 0);
    SetOrganizationDefaults();
    EXPECT_TRUE(UseQVR);
    // With no tournament open the answer is 0, the number of an organisation that keeps the
    // defaults, so callers get a usable number in that case too.
    EXPECT_EQ(TournamentOrganization(), 0);
}

} // namespace
