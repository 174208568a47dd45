/*
 * Declares the window's menus, toolbars and popup menus as constant tables and turns such a table
 * into a live QMenu. The accessors near the end hand out views of the tables, and FillMenu walks
 * one entry by entry, calling itself for each nested submenu. Command entries are looked up by
 * name in the action manager, so the commands have to exist there before a menu is filled. Entries
 * that are not the command itself follow its state through MirrorCommandState, and unlinked
 * submenus filled at run time are switched on and off by TRuntimeSubmenuWatch.
 */
#include "app/window/MainBars.h"

#include "platform/ui/ActionManager.h"

#include <QEvent>
#include <QMenu>

namespace {
// The tree is written flat: meSubmenu opens a level and the matching meEnd closes it, so a missing
// or extra meEnd shifts everything after it to another level. A null caption puts the command
// itself in the menu, while a caption makes a separate entry that mirrors it. DrawPrintQVF and
// DrawPrint share one caption but are two entries, each shown or hidden with its own command.
const TMenuEntry kMainMenu[] = {
    {meSubmenu, "&Tournament", "mnuTournament"},
    {meAction, nullptr, "TournamentNew"},
    {meAction, nullptr, "TournamentOpen"},
    {meAction, nullptr, "TournamentSaveAs"},
    {meAction, nullptr, "TournamentClose"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "TournamentBackup"},
    {meAction, nullptr, "TournamentRestore"},
    {meSeparator, nullptr, nullptr},
    {meSubmenu, "KNLTB", "mnuKNLTB"},
    {meAction, nullptr, "KNLTBControleerInschrijvingen"},
    {meAction, nullptr, "KNLTBUitslagen"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "KNLTBDownloadDefinitie"},
    {meAction, nullptr, "actDownloadAcceptance"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "actTournamentDefinitions"},
    {meEnd, nullptr, nullptr},
    {meAction, nullptr, "TournamentLTAPlayerValidation"},
    {meAction, nullptr, "TournamentImportTournament"},
    {meAction, nullptr, "ImportQVFData"},
    {meAction, nullptr, "actQVFReDownload"},
    {meAction, nullptr, "TournamentQVFResults"},
    {meAction, nullptr, "TournamentPlayerValidation"},
    {meAction, nullptr, "TournamentSubmitResults"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "TournamentImportResults"},
    {meAction, nullptr, "TournamentImportSchedule"},
    {meAction, nullptr, "ImportBadmintonDenmark"},
    {meAction, nullptr, "TournamentResultXLS"},
    {meAction, nullptr, "TournamentBWFResults"},
    {meAction, nullptr, "TournamentLTAResults"},
    {meAction, nullptr, "TournamentTAResults"},
    {meAction, nullptr, "TournamentBadmintonFinlandResults"},
    {meAction, nullptr, "TournamentBadmintonUSAResults"},
    {meAction, nullptr, "TournamentTennisFinlandResults"},
    {meAction, nullptr, "TournamentLFSResults"},
    {meAction, nullptr, "TournamentSquashNLResults"},
    {meAction, nullptr, "TournamentUSTAResults"},
    {meAction, nullptr, "TournamentDTBResult"},
    {meAction, nullptr, "TournamentITTFResults"},
    {meAction, nullptr, "TournamentFFBADResults"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "TournamentProperties"},
    {meAction, nullptr, "TournamentIncome"},
    {meAction, nullptr, "TournamentExit"},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "&Player", "mnuPlayer"},
    {meAction, nullptr, "PlayerAdd"},
    {meAction, nullptr, "PlayerDelete"},
    {meAction, nullptr, "EntryInsertEntry"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "PlayerFindInEntryList"},
    {meAction, nullptr, "PlayerFindInDraw"},
    {meAction, nullptr, "PlayerMatches"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "PlayerSendEmail"},
    {meAction, nullptr, "PlayerSendSMS"},
    {meAction, nullptr, "PlayersNotWarned"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "PlayerResetCheckin"},
    {meSeparator, nullptr, nullptr},
    {meSubmenu, "Player Database", "mnuPlayerDatabase"},
    {meAction, nullptr, "PlayersCopyToDatabase"},
    {meAction, nullptr, "PlayersGetFromDatabase"},
    {meAction, nullptr, "PlayerValidatePlayerDB"},
    {meAction, nullptr, "PlayersEmailDB"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "PlayersImport"},
    {meAction, nullptr, "PlayerExportPlayerDatabase"},
    {meAction, nullptr, "PlayerDatabaseDownload"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "PlayersClearDatabase"},
    {meEnd, nullptr, nullptr},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "PlayersImportEntries"},
    {meAction, nullptr, "PlayersImportRanking"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "PlayerCLubs"},
    {meAction, nullptr, "PlayerImportClub"},
    {meAction, nullptr, "PlayerExportClub"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "PlayersGenerateClieOp"},
    {meAction, nullptr, "PlayersGenerateSEPA"},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "&Draw", "mnuDraw"},
    {meAction, "Print Draws...", "DrawPrintQVF"},
    {meAction, "Print Draws...", "DrawPrint"},
    {meAction, nullptr, "actDrawLiveDraw"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "actDrawMakeAllDraws"},
    {meAction, nullptr, "DrawMakeDraw"},
    {meAction, nullptr, "DrawMakeDrawQualifiers"},
    {meAction, nullptr, "DrawScheduleTournament"},
    {meAction, nullptr, "DrawSchedulePerDay"},
    {meAction, nullptr, "DrawUrgentMatches"},
    {meAction, nullptr, "DrawRatingSections"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "DrawClear"},
    {meAction, nullptr, "DrawLinks"},
    {meAction, nullptr, "DrawStandings"},
    {meAction, nullptr, "DrawMatchNrs"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "DrawCheckConflicts"},
    {meAction, nullptr, "DrawCheckRestTime"},
    {meAction, nullptr, "DrawConflictSingleDouble"},
    {meAction, nullptr, "DrawValidateSchedule"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "EntryAutoSeed"},
    {meAction, nullptr, "EntryAutoAccept"},
    {meAction, nullptr, "EntrySplitEvent"},
    {meAction, nullptr, "DrawExcludePlayers"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "DrawAdd"},
    {meAction, nullptr, "DrawDelete"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "DrawFixtures"},
    {meAction, nullptr, "DrawLocation"},
    {meAction, nullptr, "DrawCalculate"},
    {meAction, nullptr, "DrawLayout"},
    {meAction, nullptr, "DrawExportExcel"},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "&Order of play", "mnuOrderOfPlay"},
    {meAction, "Print Order of Play...", "OOPPrint"},
    {meAction, nullptr, "OOPMatchSign"},
    {meAction, nullptr, "OOPMatchSigns"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "OOPDoCellProperties"},
    {meAction, nullptr, "OOPDoMatchProperties"},
    {meAction, nullptr, "OOPProperties"},
    {meAction, nullptr, "OOPClear"},
    {meAction, nullptr, "OOPMatchList"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "OOPFindPlayer"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "OOPExportExcel"},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "Mat Schedule", "mnuMatSchedule"},
    {meAction, nullptr, "actJudoMakeEvent"},
    {meAction, nullptr, "actJudoPreviewDraw"},
    {meAction, nullptr, "actJudoPrintDraw"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "actJudoGenerate"},
    {meAction, nullptr, "actJudoClearSchedule"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "actJudoScheduleProperties"},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "&Report", "mnuReport"},
    {meSubmenu, "Matches", "mnuReportMatches"},
    {meAction, "Print Order of Play...", "OOPPrint"},
    {meAction, nullptr, "ReportMatches"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "ReportMatchResultsForm"},
    {meAction, nullptr, "ReportMatchForm"},
    {meAction, nullptr, "ReportMatchCards"},
    {meAction, nullptr, "ReportMatchSigns"},
    {meAction, nullptr, "ReportCourtSchedule"},
    {meAction, nullptr, "ReportMatchesPerLocation"},
    {meAction, nullptr, "ReportExportPressResults"},
    {meAction, nullptr, "ReportMatchNotes"},
    {meAction, nullptr, "ReportMatchesAlphabeticalList"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "ReportCheckin"},
    {meAction, nullptr, "ReportScoreSheets"},
    {meAction, nullptr, "ReportBlankScoreSheet"},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "Draws", "mnuReportDraws"},
    {meAction, nullptr, "ReportDraws"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "ReportDrawList"},
    {meAction, nullptr, "ReportDrawStandings"},
    {meAction, nullptr, "ReportLeagueSchedule"},
    {meAction, nullptr, "ReportRoundRobinForm"},
    {meAction, nullptr, "ReportRoundRobinOverview"},
    {meAction, nullptr, "actReportDrawGroups"},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "Players", "mnuReportPlayers"},
    {meAction, nullptr, "ReportPlayers"},
    {meSeparator, nullptr, nullptr},
    {meSubmenu, "First Matches", "mnuFirstMatches"},
    {meAction, nullptr, "ReportFirstMatchMail"},
    {meAction, nullptr, "ReportFirstMatchSMS"},
    {meAction, nullptr, "ReportFirstMatchList"},
    {meAction, nullptr, "ReportFirstMatchLabels"},
    {meAction, nullptr, "ReportFirstMatchExport"},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "Payments", "mnuPayments"},
    {meAction, nullptr, "ReportPaymentLabels"},
    {meAction, nullptr, "ReportPaymentList"},
    {meAction, nullptr, "ReportPaymentDetails"},
    {meAction, nullptr, "ReportPaymentGroupList"},
    {meAction, nullptr, "ReportPaymentReceipt"},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "Player Matches", "mnuPlayerMatches"},
    {meAction, nullptr, "ReportAllPlayerMatches"},
    {meAction, nullptr, "ReportAllPlayerMatchesMail"},
    {meAction, nullptr, "ReportAllPlayerMatchesExport"},
    {meEnd, nullptr, nullptr},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "ReportNotWarned"},
    {meAction, nullptr, "ReportActivePlayers"},
    {meAction, nullptr, "ReportPlayersEliminationStatus"},
    {meAction, nullptr, "ReportAddressLabels"},
    {meAction, nullptr, "ReportCheckPlayers"},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "Entries", "mnuReportEntries"},
    {meAction, nullptr, "ReportEntries"},
    {meAction, "Entry Lists...", "ReportQVFList"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "ReportEntryCards"},
    {meAction, nullptr, "ReportPartnerWanted"},
    {meAction, nullptr, "ReportSeedingList"},
    {meAction, nullptr, "ReportWeighList"},
    {meAction, nullptr, "ReportWeighCards"},
    {meAction, nullptr, "actReportCoachList"},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "Tournament", "mnuReportTournament"},
    {meAction, nullptr, "ReportOfficials"},
    {meAction, nullptr, "ReportFinesList"},
    {meAction, nullptr, "ReportCashFinesCollection"},
    {meAction, nullptr, "ReportFeesReportJuniors"},
    {meAction, nullptr, "ReportOutstandingFees"},
    {meAction, nullptr, "ReportOffences"},
    {meAction, nullptr, "ReportMedical"},
    {meAction, nullptr, "ReportWithdrawals"},
    {meAction, nullptr, "ReportLTAAdministration"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "ReportTournamentOverview"},
    {meAction, nullptr, "ReportEventStrength"},
    {meAction, nullptr, "ReportNotes"},
    {meAction, nullptr, "ReportDurationStats"},
    {meAction, nullptr, "ReportShuttleStats"},
    {meAction, nullptr, "ReportOfficialStats"},
    {meAction, nullptr, "ReportMatchStatus"},
    {meAction, nullptr, "ReportEntryStatus"},
    {meAction, nullptr, "ReportPress"},
    {meAction, nullptr, "ReportWinners"},
    {meAction, nullptr, "ReportPrizeMoney"},
    {meAction, nullptr, "ReportCodeviolationsList"},
    {meAction, nullptr, "ReportCodeViolations"},
    {meAction, nullptr, "ReportPlayersPerClub"},
    {meAction, nullptr, "ReportFinalPositions"},
    {meAction, nullptr, "ReportDailyMatches"},
    {meAction, nullptr, "actReportMatScheduleJudo"},
    {meEnd, nullptr, nullptr},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "&Internet", "mnuInternet"},
    {meAction, nullptr, "InternetPublish"},
    {meAction, nullptr, "InternetEntries"},
    {meAction, nullptr, "actInternetSignIn"},
    {meAction, nullptr, "actInternetResults"},
    {meAction, "LTA Sync Entries...", "InternetLTAEntries"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "InternetHTML"},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "&Messages", "mnuMessages"},
    {meAction, nullptr, "PlayersMail"},
    {meAction, nullptr, "PlayersSMS"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "MessagesSend"},
    {meAction, nullptr, "MessagesPickup"},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "&Extra", "mnuExtra"},
    {meAction, nullptr, "ExtraOptions"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "ExtraTournamentTV"},
    {meAction, nullptr, "extraZJNetwork"},
    {meEnd, nullptr, nullptr},
    {meSubmenu, "&Help", "mnuHelp"},
    {meAction, nullptr, "HelpContents"},
    {meAction, nullptr, "HelpWebSite"},
    {meAction, nullptr, "HelpAutoUpdate"},
    {meAction, nullptr, "HelpSelectSport"},
    {meAction, nullptr, "HelpGenerateQVFResults"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "HelpAbout"},
    {meEnd, nullptr, nullptr},
};

// Toolbars.
const TMenuEntry kTournamentBar[] = {
    {meAction, nullptr, "TournamentNew"},
    {meAction, nullptr, "TournamentOpen"},
    {meAction, nullptr, "TournamentBackup"},
    {meAction, nullptr, "TournamentRestore"},
    {meAction, nullptr, "TournamentProperties"},
    {meAction, nullptr, "TournamentPrint"},
    {meAction, nullptr, "InternetPublish"},
    {meAction, nullptr, "TournamentQVFResults"},
    {meAction, nullptr, "MessagesSend"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "PlayerAdd"},
    {meAction, nullptr, "PlayerDelete"},
    {meAction, nullptr, "PlayerFindInDraw"},
    {meAction, nullptr, "PlayerMatches"},
};
// These commands are also used elsewhere: EntryAutoSeed, for instance, is in the Draw menu and in
// the entry popup too. Enabling or hiding such a command therefore has an effect beyond this bar.
const TMenuEntry kRosterBar[] = {
    {meAction, nullptr, "EntryListProperties"}, {meAction, nullptr, "EntryAutoAccept"},
    {meAction, nullptr, "EntryAutoSeed"},       {meAction, nullptr, "DrawAdd"},
    {meAction, nullptr, "DrawDelete"},
};
// The separator divides the commands on matches from those on entries and on the draw.
// DrawMakeDraw and DrawScheduleTournament are repeated from the Draw menu, the other commands from
// kPopupDraw, so a renamed command has to be changed in each table that lists it.
const TMenuEntry kDrawBar[] = {
    {meAction, nullptr, "DrawSchedule"},      {meAction, nullptr, "DrawScheduleRound"},
    {meAction, nullptr, "DrawClearMatch"},    {meAction, nullptr, "DrawMatchProperties"},
    {meAction, nullptr, "DrawShowMatch"},     {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "DrawSelectEntry"},   {meAction, nullptr, "DrawDeleteEntry"},
    {meAction, nullptr, "DrawMakeDraw"},      {meAction, nullptr, "DrawScheduleTournament"},
    {meAction, nullptr, "DrawChangePartner"},
};
// The court drop-downs and the "Find" toggle of this bar are made by the window.
const TMenuEntry kMatchBar[] = {
    {meAction, nullptr, "MatchToCourt"},
    {meAction, nullptr, "MatchFreeCourt"},
    {meAction, nullptr, "MatchPropertiesLV"},
    {meAction, nullptr, "MatchShowInDraw"},
};
// A one-entry table still goes through the same span type as the longer ones, so the bar needs no
// special case in kBars.
const TMenuEntry kStatusBar[] = {
    {meAction, nullptr, "ExtraFinishedMatches"},
};
// The same two commands open kPopupNotes, which adds the jump to the player.
const TMenuEntry kNotesBar[] = {
    {meAction, nullptr, "NotesAdd"},
    {meAction, nullptr, "NotesDelete"},
};
// actJudoGotoDraw has no entry in the main menu; besides this bar it is offered by the two judo
// popups built from kPopupEventSchedule.
const TMenuEntry kJudoBar[] = {
    {meAction, nullptr, "actJudoGenerate"},
    {meAction, nullptr, "actJudoClearSchedule"},
    {meAction, nullptr, "actJudoMakeEvent"},
    {meAction, nullptr, "actJudoGotoDraw"},
};
// The rows must stand in the order of TBarPosition, because ToolbarDef uses the position directly
// as the index. The main menu's row holds an empty span, since its entries are handed out by
// MainMenuEntries. A row too many does not compile, but a row too few would leave an empty
// definition at the end.
const TBarDef kBars[bpCount] = {
    {"MainMenu", "barMainMenu", {}},     {"Tournament", "barTournament", kTournamentBar},
    {"Roster", "barRoster", kRosterBar}, {"Draw", "barDraw", kDrawBar},
    {"Match", "barMatch", kMatchBar},    {"Status", "barStatus", kStatusBar},
    {"Notes", "barNotes", kNotesBar},    {"Judo", "barJudo", kJudoBar},
};

// Popup menus.
const TMenuEntry kPopupDraw[] = {
    {meAction, nullptr, "DrawMatchProperties"},
    {meAction, nullptr, "DrawSchedule"},
    {meAction, nullptr, "DrawScheduleRound"},
    {meAction, nullptr, "DrawScheduleRoundRobin"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "DrawShowMatch"},
    {meAction, nullptr, "DrawClearMatch"},
    {meAction, nullptr, "DrawClearRoundSchedule"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "actDrawRoundRobinResults"},
    {meAction, nullptr, "DrawGenerateSwissLadder"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "DrawPrintThis"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "DrawSelectEntry"},
    {meAction, nullptr, "DrawDeleteEntry"},
    {meAction, nullptr, "MatchSwitch12"},
    {meAction, nullptr, "DrawEntryProperties"},
    {meAction, nullptr, "DrawChangePartner"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "DrawForwardByes"},
    {meAction, nullptr, "DrawFooter"},
    {meAction, nullptr, "DrawLinksThis"},
    {meAction, nullptr, "DrawStandingsThis"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "DrawRevisedDraw"},
    {meRuntime, "Highlight", "dxBarSubDrawHighlight", "DrawHighLightMatch"},
};
// Two entries are written per line, but the order is still read left to right: add, delete,
// separator, properties, separator, scoring format.
const TMenuEntry kPopupSchemas[] = {
    {meAction, nullptr, "DrawAdd"},  {meAction, nullptr, "DrawDelete"},
    {meSeparator, nullptr, nullptr}, {meAction, nullptr, "DrawProperties"},
    {meSeparator, nullptr, nullptr}, {meAction, nullptr, "actDrawScoringFormat"},
};
// A meRuntime entry starts as an empty submenu and takes no meEnd, as its items are not in the
// table. "Sign In Consolation" has fixed items, so it is a meSubmenu with its own meEnd. The
// runtime submenus here name no linked command, so each is disabled until it holds an item.
const TMenuEntry kPopupEntry[] = {
    {meRuntime, "Sign In", "dxBarSubEntrySignIn"},
    {meSubmenu, "Sign In Consolation", "dxBarSubEntrySignInConsolation"},
    {meAction, nullptr, "EntrySignInConsolationNone"},
    {meAction, nullptr, "EntrySignInConsolationSignedIn"},
    {meEnd, nullptr, nullptr},
    {meRuntime, "Main Draw Status", "dxBarSubEntryStatus"},
    {meRuntime, "Qualifying Draw Status", "dxBarSubEntryQStatus"},
    {meRuntime, "Accept TB", "dxBarSubEntryAcceptTB"},
    {meRuntime, "Seed TB", "dxBarSubEntrySeedTB"},
    {meSeparator, nullptr, nullptr},
    {meRuntime, "Move To", "dxBarSubEntryMoveTo"},
    {meRuntime, "Copy To", "dxBarSubEntryCopyTo"},
    {meAction, nullptr, "EntryInsertEntry"},
    {meAction, nullptr, "EntryDeleteEntry"},
    {meAction, nullptr, "EntryReValidate"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "EntrySwitch12"},
    {meAction, nullptr, "EntrySplitEvent"},
    {meAction, nullptr, "EntryMoveToEvent"},
    {meAction, nullptr, "EntryCopyToEvent"},
    {meAction, nullptr, "EntryAutoSeed"},
    {meAction, nullptr, "entryRenumber"},
    {meAction, nullptr, "EntrySelectNationalRanking"},
    {meAction, nullptr, "EntryMakeDraw"},
    {meAction, nullptr, "EntryChipNumbers"},
    {meAction, nullptr, "EntryCopyQualifyingFinalists"},
    {meAction, nullptr, "EntryPrintThis"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "EntryListProperties"},
};
// Adding and deleting share their commands with the notes toolbar, so both places are enabled and
// disabled together.
const TMenuEntry kPopupNotes[] = {
    {meAction, nullptr, "NotesAdd"},
    {meAction, nullptr, "NotesDelete"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "NoteGotoSpeler"},
};
// Sending mail or SMS and adding or deleting a player are the same commands as in the Player menu,
// so their state agrees in both places.
const TMenuEntry kPopupPlayer[] = {
    {meAction, nullptr, "PlayerProperties"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "PlayerFind"},
    {meAction, nullptr, "PlayerShowMatches"},
    {meAction, nullptr, "PlayerShowInEntryList"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "PlayerSendEmail"},
    {meAction, nullptr, "PlayerSendSMS"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "PlayerAdd"},
    {meAction, nullptr, "PlayerDelete"},
    {meAction, nullptr, "PlayerMerge"},
};
// The two status items are mePlain: no command stands behind them, so the action manager has no
// part in their state or in running them. They are identified by their object names, and a changed
// name here must be changed wherever the item is looked up.
const TMenuEntry kPopupMessages[] = {
    {meAction, nullptr, "PlayersMail"},
    {meAction, nullptr, "PlayersSMS"},
    {meSeparator, nullptr, nullptr},
    {meSubmenu, "Set Status", "dxBarSubMessageStatus"},
    {mePlain, "Not Sent", "dxBarBtnMessageNotSent"},
    {mePlain, "Confirmed", "dxBarBtnMessageConfirmed"},
    {meEnd, nullptr, nullptr},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "MessagesDelete"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "MessageGotoPlayer"},
};
// The menu has a single command, so when that command is hidden nothing remains to be shown.
const TMenuEntry kPopupCourtoverview[] = {
    {meAction, nullptr, "CourtOverviewFreeCourt"},
};
// OOPPrint has its own caption here, as it has in two places of the main menu. That gives three
// separate entries, all following the one command. "Heading" is filled at run time and stays
// disabled while it is empty.
const TMenuEntry kPopupOOP[] = {
    {meAction, nullptr, "OOPDoMatchProperties"},
    {meRuntime, "Heading", "dxBarSubOOPHeading"},
    {meAction, nullptr, "OOPDoCellProperties"},
    {meAction, nullptr, "oopFillRow"},
    {meAction, nullptr, "OOPProperties"},
    {meAction, nullptr, "OOPLock"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "OOPMatchLivescore"},
    {meAction, nullptr, "OOPMatchVideoStreaming"},
    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "OOPShowInDraw"},
    {meAction, nullptr, "OOPClearMatch"},
    {meAction, nullptr, "oopClearRow"},
    {meAction, nullptr, "OOPClear"},
    {meAction, nullptr, "OOPFindPlayer"},
    {meAction, nullptr, "OOPMatchList"},
    {meSeparator, nullptr, nullptr},
    {meAction, "Print Order of Play...", "OOPPrint"},
    {meAction, nullptr, "OOPMatchSign"},
    {meAction, nullptr, "OOPScoreSheet"},
};
// The judo event list offers the draw half of the mat schedule's menu: its first seven entries.
constexpr size_t kJudoEventEntries = 7;
// The order matters beyond this menu, because popupJudoEvent shows the first kJudoEventEntries of
// this table. Those are indexes 0 to 6, ending with actJudoDeleteDraws; the separator at index 7
// is left out. An entry inserted before that point would push actJudoDeleteDraws out of the judo
// event list unless the constant grows with it. A submenu must not straddle the cut, or its meEnd
// would be lost.
const TMenuEntry kPopupEventSchedule[] = {
    {meAction, nullptr, "actJudoGotoDraw"},    {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "actJudoPrintDraw"},   {meAction, nullptr, "actJudoPreviewDraw"},
    {meAction, nullptr, "actJudoMakeEvent"},   {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "actJudoDeleteDraws"}, {meSeparator, nullptr, nullptr},
    {meAction, nullptr, "actJudoGenerate"},    {meAction, nullptr, "actJudoClearSchedule"},
    {meSeparator, nullptr, nullptr},           {meAction, nullptr, "actJudoSplitItem"},
    {meSeparator, nullptr, nullptr},           {meAction, nullptr, "actJudoScheduleProperties"},
};
const TMenuEntry kPopupBlock[] = {
    {meAction, nullptr, "actJudoBlockProperties"},
};
const TMenuEntry kPopupWeighIn[] = {
    {meAction, nullptr, "actJudoClassifyPlayer"},
};
// A popup with an empty span gets no entries from a table: FillMenu leaves such a menu as it is.
// popupJudoEvent needs an explicit span with a length, since the plain array would convert to a
// span over the whole table.
const TPopupDef kPopups[] = {
    {"PopupDraw", kPopupDraw},
    {"PopupSchemas", kPopupSchemas},
    {"PopupMatch", {}},
    {"PopupEntry", kPopupEntry},
    {"PopupCourts", {}},
    {"PopupCourtsFree", {}},
    {"PopupNotes", kPopupNotes},
    {"PopupPlayer", kPopupPlayer},
    {"PopupMessages", kPopupMessages},
    {"PopupCourtoverview", kPopupCourtoverview},
    {"PopupOOP", kPopupOOP},
    {"popupEventSchedule", kPopupEventSchedule},
    {"popupJudoEvent", std::span<const TMenuEntry>(kPopupEventSchedule, kJudoEventEntries)},
    {"popupBlock", kPopupBlock},
    {"popupWeighIn", kPopupWeighIn},
};

// Shows the state of a command on an entry that is not the command itself (an entry with its own caption,
// a submenu standing for the command). The entry keeps its own caption until the command is re-captioned.
void MirrorCommandState(QAction* entry, QAction* command)
{
    // The lambda carries the command's last known text as its own state, hence mutable. Comparing
    // with that text, and not with the entry's, lets the two captions differ: "Print Order of
    // Play..." survives when OOPPrint is merely disabled. Once the command's text changes, the
    // entry takes it over and follows it from then on; its own caption does not return, even if
    // the command gets its old text back.
    auto sync = [entry, command, caption = command->text()]() mutable {
        if (command->text() != caption) {
            caption = command->text();
            entry->setText(caption);
        }
        // Checked state and shortcut are not copied. The key stays with the command, because two
        // active actions with the same shortcut in one window are ambiguous to Qt and neither
        // would be triggered.
        entry->setEnabled(command->isEnabled());
        entry->setVisible(command->isVisible());
        entry->setIcon(command->icon());
        // If the command has no tooltip set, Qt derives one from its text, so the entry's tooltip
        // can name the command while the entry shows its own caption.
        entry->setToolTip(command->toolTip());
        entry->setStatusTip(command->statusTip());
    };
    // The first call brings the entry in line at once, as the signal reports only later changes.
    // It cannot alter the caption, because the stored text was read from the command just before.
    // The connection then keeps its own copy of the lambda and of that text.
    sync();
    // With the entry as context object, the connection ends when the entry is destroyed, so the
    // lambda does not touch a deleted entry. It ends with the command as well, being the sender.
    // The setters change the entry and not the command, so they do not set off this signal again.
    QObject::connect(command, &QAction::changed, entry, sync);
}

// A submenu that its view fills is usable only while it holds something.
class TRuntimeSubmenuWatch : public QObject {
  public:
    // The watch is a child of the menu it observes, so Qt deletes it along with the menu and the
    // creator keeps no pointer to it.
    explicit TRuntimeSubmenuWatch(QMenu* menu) : QObject(menu), FMenu(menu)
    {
        // The filter is installed on the menu itself, as that is the widget receiving the events
        // about added and removed actions. The Update that follows sets the starting state: a menu
        // still empty is disabled right away, before any event arrives.
        menu->installEventFilter(this);
        Update();
    }
    // Reacts after the fact: Qt has already changed the menu's action list when it sends these
    // events, so Update counts the new contents. Showing, hiding or disabling an existing item is
    // a different event and does not cause a recount.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FMenu && (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved))
            Update();
        // Returning false passes the event on to the menu, which needs it to update its own
        // layout.
        return false;
    }

  private:
    // Counts afresh each time instead of keeping a running total, so clearing and refilling the
    // menu cannot put the count out of step.
    void Update()
    {
        int count = 0;
        // Separators do not count: a menu with two separators gives 0 and is disabled, and one
        // command added to it gives 1 and enables it. Hidden and disabled items do count, so a
        // submenu holding just those stays enabled.
        for (QAction* a : FMenu->actions())
            if (!a->isSeparator())
                ++count;
        // The menu's own action is its title line in the parent menu; disabling that greys the
        // line out and keeps the submenu from opening.
        FMenu->menuAction()->setEnabled(count > 0);
    }
    // Not owned. The pointer stays valid for the watch's working life because the menu is the
    // watch's parent.
    QMenu* FMenu;
};
} // namespace

// The view refers to a table with static storage, so it can be kept for as long as the program
// runs; nothing is copied.
std::span<const TMenuEntry> MainMenuEntries()
{
    return kMainMenu;
}

// The position is not checked, so it must be a real bar position below bpCount. The reference
// stays valid for the whole run.
const TBarDef& ToolbarDef(TBarPosition position)
{
    return kBars[position];
}

// Includes the popups without entries, so a caller going through the list also meets those and can
// create them by name.
std::span<const TPopupDef> PopupDefs()
{
    return kPopups;
}

// Adds the entries to the menu and returns how many it used up, including a closing meEnd. The
// outer call needs that count to continue behind a submenu it handed to a nested call. An empty
// span adds nothing and returns 0. Entries are appended, so filling the same menu twice doubles
// them.
int FillMenu(QMenu* menu, std::span<const TMenuEntry> entries, TActionManager& actions)
{
    size_t i = 0;
    while (i < entries.size()) {
        // The index moves on before the entry is handled. In the submenu case it therefore already
        // points at the first child, and at meEnd it already counts the meEnd itself.
        const TMenuEntry& e = entries[i++];
        switch (e.Kind) {
        case meEnd:
            // Ends one level, at the first meEnd not used up by a deeper call. In a table handed
            // in from outside, a stray meEnd would end the filling there and drop the rest.
            return int(i);
        case meSeparator:
            // Separators are added without looking at their neighbours. When the commands between
            // two of them are hidden, QMenu by default collapses the separators into one and hides
            // those at the start or end.
            menu->addSeparator();
            break;
        case meAction: {
            TCommandAction* command = actions.Find(QLatin1String(e.Name));
            // An unknown name is a mistake in the table and stops a debug build. Where asserts are
            // compiled out, the entry is skipped and the rest of the menu is still built.
            Q_ASSERT(command);
            if (!command)
                break;
            // Without a caption the command's own QAction goes into the menu, so text, state,
            // shortcut and triggering come with it. Qt allows one action in several menus and does
            // not make the menu its owner.
            if (!e.Caption) {
                menu->addAction(command);
                break;
            }
            QAction* entry = menu->addAction(QString::fromUtf8(e.Caption));
            // The entry is a QAction of its own and gets no object name, so this property is what
            // tells which command it stands for.
            entry->setProperty("command", command->objectName());
            MirrorCommandState(entry, command);
            // Clicking the entry runs the command. The command is the context object here, so the
            // connection is gone once the command is destroyed and the captured pointer is not
            // used after that.
            QObject::connect(entry, &QAction::triggered, command, [command] { command->Execute(); });
            break;
        }
        case meSubmenu: {
            QMenu* sub = menu->addMenu(QString::fromUtf8(e.Caption));
            sub->setObjectName(QLatin1String(e.Name));
            // The nested call sees the table from the first child on and returns its count
            // including the meEnd. In kPopupEntry, "Sign In Consolation" is at index 1, so i is 2;
            // its two commands and the meEnd give 3, and i becomes 5, which is "Main Draw Status".
            // Without adding the count, the children would be added a second time to the outer
            // menu.
            i += FillMenu(sub, entries.subspan(i), actions);
            break;
        }
        case meRuntime: {
            QMenu* sub = menu->addMenu(QString::fromUtf8(e.Caption));
            sub->setObjectName(QLatin1String(e.Name));
            // The enabled state of the submenu has one source: the linked command if there is one,
            // otherwise the contents. Using both would let the watch and the mirroring overwrite
            // each other. DrawHighLightMatch under "Highlight" is the one link in these tables.
            if (e.Link) {
                TCommandAction* command = actions.Find(QLatin1String(e.Link));
                Q_ASSERT(command);
                sub->menuAction()->setProperty("command", command->objectName());
                // The title line of the submenu is mirrored like an entry with its own caption.
                // Its trigger is not connected to the command, so opening the submenu does not run
                // it.
                MirrorCommandState(sub->menuAction(), command);
            } else {
                // Not a leak: the watch makes itself a child of the submenu in its constructor.
                new TRuntimeSubmenuWatch(sub);
            }
            break;
        }
        case mePlain: {
            QAction* item = menu->addAction(QString::fromUtf8(e.Caption));
            // The name is the item's only identity, because there is no command to ask for. The
            // menu owns the action, so it can be found among the menu's children.
            item->setObjectName(QLatin1String(e.Name));
            // Its view enables it with its handler.
            item->setEnabled(false);
            break;
        }
        }
    }
    // Reached when the entries run out without a meEnd, which is the normal end of a whole table:
    // kPopupNotes, with four entries, returns 4.
    return int(i);
}
