/*
 * Checks the rules that decide which menu items are shown, usable and renamed for a given edition,
 * sport, organisation and file state. The tests fill a TMenuSwitches, mostly through RuleSwitches,
 * hand it to MenuStates and look items up by name in the table it returns, so no window or
 * tournament is needed. A value in that table can be unset, meaning that the rules leave the item
 * as the window made it. Several tests walk whole ranges of editions and sports instead of single
 * cases.
 */
#include "app/window/MainActions.h"
#include "app/window/MainMenuRules.h"
#include "model/core/ModelTypes.h"

#include <gtest/gtest.h>

namespace {
// The loops below run over these numbers, so an edition missing here is not covered by them.
const int kEditions[] = {0, 1, 2, 5, 6, 7, 8};

// The starting point for the tests: order of play is on in the editions other than 0, online
// results are on, and the switches not named here keep the defaults of TMenuSwitches. Tests change
// single fields of the copy they get.
TMenuSwitches RuleSwitches(int edition, int sport, int organization, bool open)
{
    TMenuSwitches s;
    s.Edition = edition;
    s.Sport = sport;
    s.Organization = organization;
    s.Open = open;
    s.UseOOP = edition != 0;
    s.UseOnlineResults = true;
    return s;
}

// The visibility the rules give an item; unset when they leave it alone.
std::optional<bool> ShownBy(const TMenuStates& states, const char* name)
{
    // A name that is not in the table yields a default state, so it reads as unset, just like an
    // item the rules leave alone.
    return states.value(QLatin1String(name)).Visible;
}
std::optional<bool> EnabledBy(const TMenuStates& states, const char* name)
{
    return states.value(QLatin1String(name)).Enabled;
}
} // namespace

TEST(MenuRules, SeniorsEditionTennisOpen)
{
    const TMenuStates states = MenuStates(RuleSwitches(6, spTennis, 0, true));
    // Hidden by the federation line, shown again by the edition's own line.
    EXPECT_EQ(ShownBy(states, "ReportFinalPositions"), true);
    // An unset value is not equal to false, so EXPECT_EQ with false demands that a rule hides the
    // item. EXPECT_NE with false, as used for the options below, also accepts an item no rule
    // touches.
    EXPECT_EQ(ShownBy(states, "TournamentSaveAs"), false);
    EXPECT_EQ(states.value("TournamentQVFResults").Caption, QString("Send QVF Results..."));
    EXPECT_EQ(ShownBy(states, "TournamentQVFResults"), true);
    // Options stay as the window made them: shown and usable.
    EXPECT_NE(ShownBy(states, "ExtraOptions"), false);
    EXPECT_NE(EnabledBy(states, "ExtraOptions"), false);
    EXPECT_EQ(EnabledBy(states, "TournamentClose"), true);
    EXPECT_EQ(EnabledBy(states, KNavigationBar), true);
    EXPECT_EQ(ShownBy(states, "ReportOutstandingFees"), true);
    EXPECT_EQ(ShownBy(states, KOrderOfPlayFillButton), true);
    EXPECT_EQ(ShownBy(states, KOverviewLogTab), false);
}

TEST(MenuRules, ClosedDisablesAllButTheListedCommandsInEveryEdition)
{
    // The total is pinned so that a command cannot join or leave the kept group unnoticed; a
    // deliberate change to the group has to change the number too.
    int kept = 0;
    for (const TActionDef& def : MainActionDefs())
        kept += KeepsAvailability(QLatin1String(def.Name)) ? 1 : 0;
    // The commands on a draw of the open file come and go with the file like the commands not kept.
    EXPECT_EQ(kept, 76);
    for (const char* draw : {"DrawFooter", "DrawForwardByes", "DrawRevisedDraw", "actDrawScoringFormat"})
        EXPECT_FALSE(KeepsAvailability(QLatin1String(draw))) << draw;
    for (int edition : kEditions) {
        // The two tables differ in Open alone, so a difference between them comes from the file
        // being open or closed.
        const TMenuStates closed = MenuStates(RuleSwitches(edition, spTennis, 0, false));
        const TMenuStates open = MenuStates(RuleSwitches(edition, spTennis, 0, true));
        for (const TActionDef& def : MainActionDefs()) {
            const QString name = QLatin1String(def.Name);
            if (KeepsAvailability(name)) {
                // Open or closed makes no difference to them; only an edition rule may take them away.
                EXPECT_EQ(closed.value(name).Enabled, open.value(name).Enabled) << def.Name << " " << edition;
                // A kept command may be unset or false but not true: the rules can take it away,
                // while enabling it is left to others.
                EXPECT_NE(closed.value(name).Enabled, true) << def.Name << " " << edition;
            } else {
                EXPECT_EQ(closed.value(name).Enabled, false) << def.Name << " " << edition;
            }
        }
        EXPECT_EQ(EnabledBy(closed, KNavigationBar), false) << edition;
        EXPECT_EQ(EnabledBy(closed, KPlayerSearchBox), false) << edition;
        EXPECT_EQ(ShownBy(closed, "ReportDailyMatches"), false) << edition;
    }
    // The general edition's daily matches report comes and goes with the file.
    EXPECT_EQ(ShownBy(MenuStates(RuleSwitches(0, spTennis, 0, true)), "ReportDailyMatches"), true);
}

TEST(MenuRules, ExactlyOnePrintDrawsInEveryEdition)
{
    for (int edition : kEditions) {
        for (int sport : {spTennis, spBadminton, spJudo}) {
            const TMenuStates states = MenuStates(RuleSwitches(edition, sport, 0, true));
            // Unset counts as shown here, because an item without a rule stays visible. With two
            // plain bools, the inequality below means that exactly one of the printouts shows.
            const bool qvf = ShownBy(states, "DrawPrintQVF").value_or(true);
            const bool general = ShownBy(states, "DrawPrint").value_or(true);
            EXPECT_NE(qvf, general) << edition;
            EXPECT_EQ(qvf, edition != 0) << edition;
        }
    }
}

TEST(MenuRules, GenerateHtmlIsHiddenInEveryConfiguration)
{
    // 7 editions, 6 sports, 5 organisations and 2 file states make 420 configurations. In all of
    // them a rule has to say false; unset would fail.
    for (int edition : kEditions)
        for (int sport : {spTennis, spSquash, spBadminton, spTableTennis, spJudo, spPadel})
            for (int organization : {0, 17, 31, 83, 104})
                for (bool open : {false, true})
                    EXPECT_EQ(ShownBy(MenuStates(RuleSwitches(edition, sport, organization, open)), "InternetHTML"),
                              false)
                        << edition << " " << sport << " " << organization;
}

TEST(MenuRules, OnlyTheGeneralEditionOffersTheChoiceOfSportOpenOrNot)
{
    for (int edition : kEditions)
        for (int sport : {spTennis, spTableTennis, spJudo})
            for (bool open : {false, true}) {
                const TMenuStates states = MenuStates(RuleSwitches(edition, sport, 0, open));
                EXPECT_EQ(ShownBy(states, "HelpSelectSport"), edition == 0) << edition << " " << sport << " " << open;
                // Usable without a file: the choice comes before the first tournament.
                EXPECT_NE(EnabledBy(states, "HelpSelectSport"), false) << edition;
            }
}

TEST(MenuRules, KnltbOrganisationInTheGeneralEdition)
{
    // Import and validation are switched on, so if their commands are hidden below it is the
    // organisation that hides them and not the profile.
    TMenuSwitches s = RuleSwitches(0, spTennis, 104, true);
    s.UseTournamentImport = true;
    s.UsePlayerValidation = true;
    const TMenuStates states = MenuStates(s);
    EXPECT_EQ(ShownBy(states, "mnuKNLTB"), true);
    EXPECT_EQ(ShownBy(states, "actTournamentDefinitions"), true);
    EXPECT_EQ(ShownBy(states, "KNLTBUitslagen"), true);
    EXPECT_EQ(ShownBy(states, "TournamentImportTournament"), false);
    EXPECT_EQ(ShownBy(states, "TournamentPlayerValidation"), false);
    EXPECT_EQ(ShownBy(states, "DrawRatingSections"), true);

    // Any other organisation: the submenu goes, the profile decides the two commands.
    s.Organization = 3;
    // The switches are the same apart from the organisation, which ties the changed results to it.
    const TMenuStates other = MenuStates(s);
    EXPECT_EQ(ShownBy(other, "mnuKNLTB"), false);
    EXPECT_EQ(ShownBy(other, "actTournamentDefinitions"), false);
    EXPECT_EQ(ShownBy(other, "TournamentImportTournament"), true);
    EXPECT_EQ(ShownBy(other, "TournamentPlayerValidation"), true);
    EXPECT_EQ(ShownBy(other, "TournamentSquashNLResults"), true);
}

TEST(MenuRules, SportsEditionsAndOrganisations)
{
    // One row sets the switches and names one item with its expected visibility. Neighbouring rows
    // often differ in a single value: volleyball hides ReportFinalPositions for organisation 0 and
    // shows it for 98, and in edition 0 tennis gets ReportPaymentGroupList only once GroupEntries
    // is true.
    struct Case {
        int Edition, Sport, Organization;
        bool GroupEntries;
        const char* Item;
        bool Shown;
    };
    const Case cases[] = {
        // Judo in edition 1: hidden by both the edition and the sport; the mat schedule menu shows.
        {1, spJudo, 0, false, "DrawScheduleTournament", false},
        {1, spJudo, 0, false, "mnuMatSchedule", true},
        {1, spJudo, 0, false, "ReportWeighList", true},
        {1, spTennis, 0, false, "mnuMatSchedule", false},
        {1, spTennis, 0, false, "mnuInternet", false},
        {1, spTennis, 0, false, "mnuMessages", false},
        {1, spTennis, 0, false, "OOPMatchLivescore", true},
        {6, spTennis, 0, false, "OOPMatchLivescore", false},
        {6, spTennis, 0, false, "mnuMessages", true},
        {0, spBadminton, 0, false, "TournamentBWFResults", true},
        {0, spBadminton, 0, false, "ReportShuttleStats", true},
        {0, spBadminton, 0, false, "ReportPaymentGroupList", true},
        {0, spTennis, 0, false, "TournamentBWFResults", false},
        {0, spTennis, 0, false, "ReportShuttleStats", false},
        {0, spTennis, 0, false, "ReportPaymentGroupList", false},
        {0, spTennis, 0, true, "ReportPaymentGroupList", true},
        {0, spTennis, 0, false, "ReportOffences", false},
        {5, spTennis, 0, false, "ReportOffences", true},
        {5, spTennis, 0, false, "ImportQVFData", false},
        {5, spTennis, 0, false, "DrawSchedulePerDay", true},
        {5, spTennis, 0, false, "ReportQVFList", true},
        {0, spTennis, 17, false, "ReportLTAAdministration", true},
        {0, spTennis, 17, false, "DrawMatchNrs", false},
        {0, spTennis, 17, false, "entryRenumber", true},
        {0, spTennis, 83, false, "InternetEntries", false},
        {0, spTennis, 83, false, "ReportFeesReportJuniors", true},
        {0, spTennis, 31, false, "ReportPrizeMoney", true},
        {0, spTableTennis, 0, false, "MatchAllMatchesOnCourt", true},
        {0, spVolleyball, 0, false, "ReportFinalPositions", false},
        {0, spVolleyball, 98, false, "ReportFinalPositions", true},
        {0, spTennis, 0, false, "mnuOrderOfPlay", false},
        {2, spTennis, 0, false, "mnuOrderOfPlay", true},
    };
    for (const Case& c : cases) {
        TMenuSwitches s = RuleSwitches(c.Edition, c.Sport, c.Organization, true);
        s.UseGroupEntries = c.GroupEntries;
        // A row expecting true also passes when no rule touches the item, whereas a row expecting
        // false needs a rule that hides it.
        EXPECT_EQ(ShownBy(MenuStates(s), c.Item).value_or(true), c.Shown)
            << c.Item << " edition " << c.Edition << " sport " << c.Sport << " organisation " << c.Organization;
    }
}

TEST(MenuRules, CaptionsFollowTheEdition)
{
    for (int edition : kEditions) {
        const TMenuStates states = MenuStates(RuleSwitches(edition, spTennis, 0, true));
        // An unset caption is read as an empty string, so the editions other than 0 and 5 must not
        // rename the item.
        EXPECT_EQ(states.value("ReportQVFList").Caption.value_or(QString()),
                  edition == 0 || edition == 5 ? QString("Sign In Lists...") : QString())
            << edition;
        EXPECT_EQ(states.value("TournamentQVFResults").Caption.has_value(), edition == 6) << edition;
    }
}

TEST(MenuRules, ProfileAndFileSwitches)
{
    // RuleSwitches turns online results on, so they have to be turned off by hand to see the items
    // disappear.
    TMenuSwitches s = RuleSwitches(0, spTennis, 0, true);
    s.UseOnlineResults = false;
    EXPECT_EQ(ShownBy(MenuStates(s), "actInternetResults"), false);
    EXPECT_EQ(ShownBy(MenuStates(s), "actInternetSignIn"), false);
    EXPECT_EQ(ShownBy(MenuStates(s), "actDrawLiveDraw"), false);
    EXPECT_EQ(ShownBy(MenuStates(s), "ReportCodeViolations"), false);
    s.UseOnlineResults = true;
    s.UseInternetSignIn = true;
    s.DrawFrame = true;
    s.UseCodeViolations = true;
    s.UseSubmitResults = true;
    s.UsePlayerDatabaseDownload = true;
    // Edition 0 starts without order of play, which is why mnuOrderOfPlay is hidden for it in the
    // table of cases above; this switch alone brings the menu back.
    s.UseOOP = true;
    const TMenuStates states = MenuStates(s);
    for (const char* item : {"actInternetResults", "actInternetSignIn", "actDrawLiveDraw", "ReportCodeViolations",
                             "ReportCodeviolationsList", "TournamentSubmitResults", "PlayerDatabaseDownload",
                             "OOPPrint", "mnuOrderOfPlay"})
        EXPECT_EQ(ShownBy(states, item), true) << item;
}
