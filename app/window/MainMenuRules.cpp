/*
 * Works out which menu commands, tabs and bars are shown, which are available and what a few are
 * called, as a table of states keyed by name. CurrentMenuSwitches takes a snapshot of the edition,
 * the tournament and the feature switches, and MenuStates turns it into states without reading
 * those globals itself. The rules write through TMenuRuleWriter, and a later write to the same
 * field replaces an earlier one, so their order decides every conflict. General, sport and
 * organisation rules come first, then the edition rules, then the rules that must win over the
 * edition.
 */
#include "app/window/MainMenuRules.h"

#include "app/window/MainActions.h"
#include "model/core/ModelTypes.h"
#include "model/core/Organizations.h"
#include "model/core/Tournament.h"
#include "platform/system/Edition.h"

#include <cstddef>
#include <initializer_list>

namespace {
// The loop in MenuStates that ties availability to an open file passes over these names. That does
// not shield them from the edition rules: "ExtraOptions" is listed here, yet HideDisable makes it
// unavailable in editions 1, 2, 5 and 7.
const char* const kKeepAvailability[] = {
    "TournamentNew",
    "TournamentOpen",
    "TournamentRestore",
    "ExtraOptions",
    "TournamentExit",
    "HelpContents",
    "HelpWebSite",
    "HelpAbout",
    "MatchShowInDraw",
    "DrawShowMatch",
    "NotesDelete",
    "NotesAdd",
    "NoteGotoSpeler",
    "MatchScoreSheet",
    "EntrySwitch12",
    "TournamentOpenLast1",
    "HelpSystemInfo",
    "MatchSign",
    "MatchSchedule",
    "PlayerSearch",
    "MatchSwitch12",
    "ReportMatchesPerEvent",
    "HelpAutoUpdate",
    "PlayerShowMatches",
    "PlayerFind",
    "EntryMoveToEvent",
    "DrawEntryProperties",
    "DrawScheduleRound",
    "DrawClearRoundSchedule",
    "DrawDeleteEntry",
    "DrawHighLightMatch",
    "DrawLinksThis",
    "DrawStandingsThis",
    "MatchMoveUp",
    "MatchMoveDown",
    "MessageGotoPlayer",
    "CourtOverviewFreeCourt",
    "PlayersGenerateClieOp",
    "TournamentBadmintonFinlandResults",
    "EntryChipNumbers",
    "OOPClearMatch",
    "oopClearRow",
    "oopFillRow",
    "EntryDeleteEntry",
    "OOPShowInDraw",
    "EntryCopyQualifyingFinalists",
    "OOPScoreSheet",
    "EntryPrintThis",
    "PlayerProperties",
    "PlayerShowInEntryList",
    "HelpWebsiteLogo",
    "EntryCopyToEvent",
    "EntryMakeDraw",
    "TournamentOpenLast2",
    "TournamentOpenLast3",
    "EntrySignInConsolationNone",
    "EntrySignInConsolationSignedIn",
    "EntryReValidate",
    "TournamentImport",
    "PlayerMerge",
    "DrawScheduleRoundRobin",
    "TournamentTennisFinlandResults",
    "ReportDailyMatches",
    "OOPMatchLivescore",
    "actJudoGotoDraw",
    "actJudoBlockProperties",
    "actJudoSplitItem",
    "actJudoClassifyPlayer",
    "actJudoDeleteDraws",
    "DrawGenerateSwissLadder",
    "actPlayerPrizeMoney",
    "HelpSelectSport",
    "actInternetSignIn",
    "TournamentQVFUpdates",
    "OOPMatchVideoStreaming",
    "OOPLock",
};

// The commands on the row a view has chosen: the view offers them only while a row is chosen (a scheduled
// match, a player with an address, a day of the mat schedule). The rules take them away with the file and
// otherwise leave them to the view, which would not have them offered with nothing to act on.
const char* const kChosenRowCommands[] = {
    "MatchPropertiesLV", "MatchToCourt",    "MatchFreeCourt",       "MatchAllMatchesOnCourt",    "PlayerSendEmail",
    "PlayerSendSMS",     "actJudoGenerate", "actJudoClearSchedule", "actJudoScheduleProperties",
};

// The edition rules that the federation editions share: hidden and unavailable, hidden only, shown.
const char* const kFederationHideDisable[] = {
    "PlayersCopyToDatabase",
    "PlayersGetFromDatabase",
    "PlayerExportPlayerDatabase",
    "DrawChangePartner",
    "DrawMakeDraw",
    "DrawScheduleTournament",
    "DrawScheduleRoundRobin",
    "DrawCheckConflicts",
    "DrawCheckRestTime",
    "DrawCalculate",
    "DrawAdd",
    "DrawProperties",
    "HelpAutoUpdate",
};
// Hiding leaves Enabled as it was, so these differ from the table above in visibility alone. The
// table is applied after the general rules and cancels what they showed: "ReportPaymentGroupList"
// is shown when UseGroupEntries is set, then hidden again in a federation edition.
const char* const kFederationHide[] = {
    "mnuPlayerDatabase",
    "mnuFirstMatches",
    "mnuPayments",
    "mnuPlayerMatches",
    KNoteDialHomeButton,
    KNoteDialWorkButton,
    KNoteDialMobileButton,
    KNoteShowPlayerButton,
    "TournamentIncome",
    "TournamentImportSchedule",
    "PlayerResetCheckin",
    "PlayerSendSMS",
    "PlayersEmailDB",
    "PlayersClearDatabase",
    "PlayersImport",
    "PlayerImportClub",
    "PlayerExportClub",
    "PlayersImportRanking",
    "PlayerMerge",
    "PlayersNotWarned",
    "PlayerCLubs",
    "EntrySwitch12",
    "EntryAutoSeed",
    "EntryAutoAccept",
    "DrawLinksThis",
    "DrawShowMatch",
    "MatchSwitch12",
    "DrawPrint",
    "actDrawMakeAllDraws",
    "DrawLinks",
    "DrawFixtures",
    "ReportDrawStandings",
    "ReportDrawList",
    "ReportPlayersPerClub",
    "ReportNotWarned",
    "ReportWinners",
    "ReportPartnerWanted",
    "ReportEntries",
    "ReportAddressLabels",
    "ReportCourtSchedule",
    "ReportExportPressResults",
    "ReportCheckPlayers",
    "ReportSeedingList",
    "ReportPress",
    "ReportMatchStatus",
    "ReportEntryStatus",
    "ReportDurationStats",
    "ReportOfficialStats",
    "ReportTournamentOverview",
    "ReportEventStrength",
    "ReportPlayers",
    "ReportPaymentGroupList",
    "ReportMatchCards",
    "ReportMatchSigns",
    "ReportMatchesPerLocation",
    "ReportEntryCards",
    "ReportLeagueSchedule",
    "ReportRoundRobinForm",
    "ReportRoundRobinOverview",
    "ReportDailyMatches",
    "ReportCodeViolations",
    "ReportCodeviolationsList",
    "actReportDrawGroups",
    "InternetEntries",
};

bool In(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

// Writes into the caller's table through a reference, so the table must outlive the writer. Each
// basic call sets one field and leaves the others alone, and the last call for a field wins. Names
// are not checked against the action table, so a misspelt one goes unnoticed here.
class TMenuRuleWriter {
  public:
    explicit TMenuRuleWriter(TMenuStates& states) : FStates(states) {}
    void Show(const char* name, bool visible) { FStates[QLatin1String(name)].Visible = visible; }
    void Show(std::initializer_list<const char*> names, bool visible)
    {
        for (const char* name : names)
            Show(name, visible);
    }
    // The array is taken by reference so that N is deduced from the table itself; a row can be
    // added to a table without adjusting a count.
    template <size_t N> void ShowAll(const char* const (&names)[N], bool visible)
    {
        for (const char* name : names)
            Show(name, visible);
    }
    void Enable(const QString& name, bool enabled) { FStates[name].Enabled = enabled; }
    // Sets both fields. A later Show(name, true) would bring the command back visible but still
    // unavailable, because Show does not touch Enabled.
    void HideDisable(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            Show(name, false);
            Enable(QLatin1String(name), false);
        }
    }
    template <size_t N> void HideDisableAll(const char* const (&names)[N])
    {
        for (const char* name : names) {
            Show(name, false);
            Enable(QLatin1String(name), false);
        }
    }
    void Caption(const char* name, const char* caption)
    {
        FStates[QLatin1String(name)].Caption = QString::fromUtf8(caption);
    }

  private:
    TMenuStates& FStates;
};

// The groups overlap, so one edition passes through several blocks and the later ones refine the
// earlier. An edition in none of the lists, such as 0, leaves the states unchanged.
void ApplyEditionRules(TMenuRuleWriter& r, int edition)
{
    if (In(edition, {1, 2, 5, 6, 7, 8})) {
        r.HideDisableAll(kFederationHideDisable);
        r.ShowAll(kFederationHide, false);
        r.Show({"ReportQVFList", "EntrySelectNationalRanking", "DrawRevisedDraw"}, true);
    }
    if (In(edition, {1, 2, 5, 6, 8}))
        r.HideDisable({"DrawDelete"});
    // Edition 6 is left out of this group: it keeps the scheduling commands, and the next block
    // shows part of the second list for it explicitly.
    if (In(edition, {1, 2, 5, 7, 8})) {
        r.HideDisable({"DrawSchedule", "DrawScheduleRound", "DrawClearRoundSchedule", "MatchSchedule"});
        r.Show({"TournamentImportResults", "EntryCopyToEvent", "DrawStandingsThis", "DrawLocation", "DrawUrgentMatches",
                "DrawMatchNrs", "DrawValidateSchedule", "DrawLayout", "DrawStandings", KOrderOfPlayFillButton,
                "ReportCheckin", "ReportMatchForm", "ReportMatchResultsForm", "ReportFeesReportJuniors"},
               false);
    }
    if (edition == 6) {
        r.Show({"EntryCopyToEvent", "DrawStandingsThis", "DrawValidateSchedule", "DrawStandings",
                KOrderOfPlayFillButton, "ReportCheckin", "ReportMatchForm", "ReportMatchResultsForm",
                "ReportFeesReportJuniors"},
               true);
        r.Caption("TournamentQVFResults", "Send QVF Results...");
    }
    if (In(edition, {1, 2, 6, 7, 8}))
        r.Show({"ImportQVFData", "actQVFReDownload", "TournamentQVFResults"}, true);
    // "actInternetSignIn" is shown here whatever UseInternetSignIn said, since this runs after the
    // rule that reads the switch.
    if (edition == 5) {
        r.Show({"ImportQVFData", "actQVFReDownload", "TournamentQVFResults", "InternetHTML"}, false);
        r.Show({"DrawSchedulePerDay", "actInternetSignIn"}, true);
    }
    // Edition 1 is not in this list, so these three reports keep whatever state they had there.
    if (In(edition, {2, 5, 6, 7, 8}))
        r.Show({"ReportCashFinesCollection", "ReportFinesList", "ReportPrizeMoney"}, false);
    if (In(edition, {1, 2, 5, 7}))
        r.HideDisable({"ExtraOptions"});
    if (In(edition, {1, 2, 7, 8}))
        r.Show("DrawSchedulePerDay", false);
    if (In(edition, {1, 2, 5}))
        r.Show({"PlayerSendEmail", "EntryMoveToEvent", "ReportMatches", "MessagesSend", "mnuMessages"}, false);
    if (In(edition, {1, 2, 7}))
        r.Show("PlayersImportEntries", false);
    if (In(edition, {6, 8}))
        r.Show("PlayersImportEntries", true);
    // Runs after the organisation rules, so organisation 17, which shows "InternetPublish", still
    // loses it in editions 1 and 2. Edition 5 is in neither this list nor the next and keeps the
    // earlier state.
    if (In(edition, {1, 2}))
        r.Show("InternetPublish", false);
    if (In(edition, {6, 7, 8}))
        r.Show("InternetPublish", true);
    if (edition == 1)
        r.Show("mnuInternet", false);
}
} // namespace

namespace {
// The comparison is exact and case-sensitive, so the tables must spell a name just as the action
// table does, including mixed forms such as "oopClearRow".
template <std::size_t N> bool Names(const char* const (&names)[N], const QString& command)
{
    for (const char* name : names)
        if (command == QLatin1String(name))
            return true;
    return false;
}
} // namespace

// True means that opening or closing a file does not by itself change the command's Enabled state
// in MenuStates.
bool KeepsAvailability(const QString& command)
{
    return Names(kKeepAvailability, command);
}

// True means that MenuStates writes Enabled for the command just when no file is open; with a file
// open it writes nothing, so the view's own choice stands.
bool FollowsChosenRow(const QString& command)
{
    return Names(kChosenRowCommands, command);
}

// The result depends on the given switches and the action table alone, so the same switches give
// the same states. When adding a rule, place it by what it must override: before ApplyEditionRules
// the edition can still undo it, after it the rule beats the edition.
TMenuStates MenuStates(const TMenuSwitches& s)
{
    TMenuStates states;
    TMenuRuleWriter r(states);
    const int edition = s.Edition;
    const int sport = s.Sport;
    const int org = s.Organization;

    r.Show({"DrawCheckConflicts", "DrawCheckRestTime", "DrawConflictSingleDouble", "DrawCalculate", KOverviewLogTab},
           false);

    r.Show("actInternetResults", s.UseOnlineResults);
    // A starting value: the UseInternetSignIn rule below replaces it, and edition 5 then shows the
    // command regardless.
    r.Show("actInternetSignIn", false);

    r.Show({"OOPMatchLivescore", "OOPMatchVideoStreaming"}, In(edition, {1, 7}));

    // Not yet final for the federation editions. In edition 6 this gives true, the federation
    // branch below sets false, and the line after that branch sets true again; in edition 7 with
    // tennis it goes from true to false and stays there.
    r.Show("ReportFinalPositions", In(sport, {spTennis, spSquash, spBadminton, spTableTennis, spJudo, spPadel}) ||
                                       edition == 6 || In(org, {72, 98}));

    r.Show("TournamentBadmintonUSAResults", org == 13);
    r.Show("TournamentITTFResults", sport == spTableTennis);
    r.Show("TournamentFFBADResults", org == 65);

    // Must run before ApplyEditionRules: with a file open it enables "DrawDelete" and the like,
    // and HideDisable has to come later to take them away again.
    for (const TActionDef& def : MainActionDefs()) {
        const QString name = QLatin1String(def.Name);
        if (KeepsAvailability(name))
            continue;
        // With s.Open false every command reaching this point is disabled. With it true, an
        // ordinary command is enabled, while "MatchToCourt", a chosen-row command, is not written
        // at all.
        if (!FollowsChosenRow(name) || !s.Open)
            r.Enable(name, s.Open);
    }
    r.Enable(QLatin1String(KNavigationBar), s.Open);
    r.Enable(QLatin1String(KPlayerSearchBox), s.Open);
    r.Show("entryRenumber", org == 17);
    r.Show("actDrawRoundRobinResults", sport == spTableTennis);
    r.Show("actDrawLiveDraw", s.DrawFrame);
    r.Show("TournamentSubmitResults", s.UseSubmitResults);
    r.Show("ImportBadmintonDenmark", org == 123);
    r.Show("actInternetSignIn", s.UseInternetSignIn);
    r.Show("PlayerValidatePlayerDB", org == 52);
    r.Show("PlayerDatabaseDownload", s.UsePlayerDatabaseDownload);
    r.Show("ReportEventStrength", org == 26);
    r.Show("ReportLeagueSchedule", false);
    r.Show("ReportOutstandingFees", edition == 6);
    r.Show("ReportMedical", In(edition, {1, 2, 6, 7, 8}));
    // This command is on the keep list, so the loop above does not disable it without a file; it
    // is hidden instead. The federation editions hide it in either case.
    r.Show("ReportDailyMatches", s.Open);
    r.Show("ReportWithdrawals", In(edition, {1, 2, 6}));
    r.Show({"ReportWeighList", "ReportWeighCards", "actReportCoachList", "actReportMatScheduleJudo"}, sport == spJudo);
    // Only the general edition lets the user choose the sport; the federation editions run tennis.
    r.Show("HelpSelectSport", edition == 0);

    r.Show("DrawMakeDrawQualifiers", org == 31);
    r.Show({"MatchScoreSheet", "ReportScoreSheets", "ReportBlankScoreSheet"},
           In(sport, {spTennis, spSquash, spBadminton, spTableTennis}));
    r.Show({"TournamentBWFResults", "ReportShuttleStats"}, sport == spBadminton);

    r.Show("TournamentResultXLS", org == 47);
    r.Show("EntrySplitEvent", In(org, {26, 99}));
    r.Show("DrawRatingSections", In(org, {1, 104}));
    r.Show("TournamentSquashNLResults", org == 3);
    r.Show("TournamentDTBResult", org == 52);
    r.Show({"PlayersGenerateClieOp", "PlayersGenerateSEPA"}, false);
    r.Show("ReportPaymentGroupList", In(sport, {spSquash, spBadminton, spTableTennis}) || s.UseGroupEntries);
    r.Show("MatchAllMatchesOnCourt", sport == spTableTennis);
    r.Show("TournamentBadmintonFinlandResults", org == 27);
    r.Show("TournamentTennisFinlandResults", org == 64);

    // The code violation reports need no line in this branch, because kFederationHide hides them
    // later; in the other editions the switch decides.
    if (In(edition, {1, 2, 5, 6, 7, 8})) {
        r.Show("ReportOffences", true);
        r.Show({"TournamentSaveAs", "ReportFinalPositions"}, false);
    } else {
        r.Show("ReportOffences", false);
        r.Show({"ReportCodeViolations", "ReportCodeviolationsList"}, s.UseCodeViolations);
    }
    if (edition == 6)
        r.Show("ReportFinalPositions", true);

    r.Show({"TournamentLTAResults", "TournamentLTAPlayerValidation", "InternetLTAEntries"}, false);
    // "InternetPublish" is written for organisation 17 alone here; for the others its state is
    // left to the edition rules.
    if (org == 17) {
        r.Show({"InternetPublish", "ReportLTAAdministration"}, true);
        r.Show({"DrawMatchNrs", "DrawUrgentMatches"}, false);
    } else {
        r.Show("ReportLTAAdministration", false);
    }

    r.Show("TournamentImportTournament", s.UseTournamentImport);
    r.Show("TournamentPlayerValidation", s.UsePlayerValidation);
    r.Show("TournamentTAResults", org == 31);

    r.Show({"mnuKNLTB", "actTournamentDefinitions"}, false);
    // Overrides the two switches read just above: even with UseTournamentImport and
    // UsePlayerValidation set, organisation 104 does not see those commands.
    if (org == 104) {
        r.Show({"mnuKNLTB", "actTournamentDefinitions", "KNLTBUitslagen"}, true);
        r.Show({"TournamentImportTournament", "TournamentPlayerValidation"}, false);
    }

    // From here on the edition beats the sport, organisation and feature rules above.
    ApplyEditionRules(r, edition);

    // Edition 5 is missing from this list on top of the non-federation editions, so it enters the
    // block too. "DrawRevisedDraw", which the shared federation rules have just shown for it, is
    // hidden again here.
    if (!In(edition, {1, 2, 6, 7, 8})) {
        r.Show({"TournamentQVFResults", "EntrySelectNationalRanking", "DrawPrintQVF", "ImportQVFData",
                "actQVFReDownload", "ReportOfficials", "ReportPrizeMoney", "ReportFinesList",
                "ReportCashFinesCollection", "ReportFeesReportJuniors", "HelpGenerateQVFResults",
                "TournamentUSTAResults", "DrawRevisedDraw"},
               false);
        r.Show("EntryInsertEntry", true);
        r.Caption("ReportQVFList", "Sign In Lists...");
    }
    // Has to follow the block above, which hides "DrawPrintQVF" and "ReportOfficials" for edition
    // 5 as well; this brings them back.
    if (edition == 5) {
        r.Show({"ReportQVFList", "DrawPrintQVF", "DrawFooter", "ReportOfficials", "EntryInsertEntry"}, true);
        r.Show("DrawPrint", false);
    }

    // Placed after both rules that hide the report. With edition 0 and organisation 31 it is first
    // hidden by the block above and then shown here.
    if (org == 31)
        r.Show("ReportPrizeMoney", true);
    r.Show("TournamentLFSResults", org == 58);

    // Comes late for the same reason: "ReportFeesReportJuniors" has been hidden for most editions
    // by now, and these organisations get it in any edition.
    if (In(org, {83, 102, 126})) {
        r.Show("InternetEntries", false);
        r.Show("ReportFeesReportJuniors", true);
    }
    r.Show("InternetHTML", false);

    // Comes after the edition rules so that the sport wins: edition 5 shows "DrawSchedulePerDay",
    // and judo hides it again. Other sports keep what the earlier rules decided.
    if (sport == spJudo)
        r.Show({"EntryAutoAccept", "ReportRoundRobinOverview", "PlayersNotWarned", "DrawScheduleTournament",
                "DrawSchedulePerDay", "DrawUrgentMatches", "DrawMatchNrs", "DrawValidateSchedule", "DrawFixtures",
                "DrawLocation"},
               false);

    r.Show({"OOPPrint", "mnuOrderOfPlay"}, s.UseOOP);
    r.Show("mnuMatSchedule", sport == spJudo);
    return states;
}

// The result is a copy of the moment: after a file is opened or closed, or the sport or a feature
// switch changes, it has to be taken again before MenuStates is called. The two parameters are
// passed through unchanged.
TMenuSwitches CurrentMenuSwitches(bool useOOP, bool drawFrame)
{
    TMenuSwitches s;
    s.Edition = Edition();
    // Without a tournament object the sport, the organisation and Open keep the defaults of
    // TMenuSwitches.
    if (::Tournament) {
        s.Sport = ::Tournament->FSport;
        s.Organization = ::Tournament->FOrganization;
        s.Open = ::Tournament->Active();
    }
    s.UseOOP = useOOP;
    s.DrawFrame = drawFrame;
    s.UseOnlineResults = UseOnlineResults;
    s.UseInternetSignIn = UseInternetSignIn;
    s.UsePlayerValidation = UsePlayerValidation;
    s.UseTournamentImport = UseTournamentImport;
    s.UseGroupEntries = UseGroupEntries;
    s.UseCodeViolations = UseCodeViolations;
    s.UseSubmitResults = UseSubmitResults;
    s.UsePlayerDatabaseDownload = UsePlayerDatabaseDownload;
    return s;
}
