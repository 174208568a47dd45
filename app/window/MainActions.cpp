/*
 * Builds the application's commands from one constant table and hands them to a TActionManager.
 * CreateMainActions walks the rows in order, has the manager make an action for each, and fills in
 * its text, hint, shortcut, help context and image; CaptionHint supplies a hint where the row has
 * none. MainActionDefs exposes the same rows to callers that want the data without the actions.
 * Three separate name lists refine the table: one is applied while the actions are made, the other
 * two are just answered as queries by IsInertAction and IsCodeOnlyAction. The command name ties
 * all of this together, so a rename must be made in the table, in the lists and in the name
 * lookups.
 */
#include "app/window/MainActions.h"

#include "platform/ui/ActionManager.h"

#include <QKeySequence>

namespace {
// Rows are initialised by position: name, category, caption, hint, shortcut, help context, image
// index. Hint and shortcut may be null, and CreateMainActions tests for that; the name, category
// and caption must be real strings because they are converted without a test. The category can't
// be derived from the name: PlayersMail sits under Messages and CourtOverviewFreeCourt under
// Match. Captions repeat, as with "Show Matches" on PlayerMatches and PlayerShowMatches, so code
// has to identify a command by its name. A new shortcut should differ from those already here,
// since Qt triggers neither of two active actions that share a key.
const TActionDef kMainActionDefs[] = {
    {"TournamentNew", "Tournament", "&New...", "New Tournament", "Ctrl+N", 0, 0},
    {"TournamentOpen", "Tournament", "&Open...", "Open Tournament", "Ctrl+O", 9300, 1},
    {"TournamentBackup", "Tournament", "Backup...", "Backup Tournament", "Ctrl+S", 9302, 2},
    {"TournamentRestore", "Tournament", "Restore...", "Restore Tournament", nullptr, 9304, 3},
    {"TournamentProperties", "Tournament", "&Properties...", "Tournament Properties", nullptr, 8100, 4},
    {"TournamentExit", "Tournament", "E&xit", nullptr, nullptr, 0, 75},
    {"TournamentOpenLast1", "Tournament", "Open Last Tournament", nullptr, nullptr, 0, -1},
    {"TournamentClose", "Tournament", "&Close", "Close Tournament", "Ctrl+F4", 0, 76},
    {"TournamentBWFResults", "Tournament", "BWF Results", nullptr, nullptr, 0, -1},
    {"TournamentPrint", "Tournament", "Print", nullptr, "Ctrl+P", 0, 5},
    {"TournamentSquashNLResults", "Tournament", "SBN Resultaten", nullptr, nullptr, 0, -1},
    {"TournamentLTAResults", "Tournament", "LTA Results", nullptr, nullptr, 0, -1},
    {"TournamentIncome", "Tournament", "Income and Expense...", nullptr, nullptr, 11200, -1},
    {"ImportQVFData", "Tournament", "Import QVF Data...", nullptr, nullptr, 0, -1},
    {"TournamentBadmintonFinlandResults", "Tournament", "Badminton Finland Results", nullptr, nullptr, 0, -1},
    {"TournamentLTAPlayerValidation", "Tournament", "LTA Player Validation...", nullptr, nullptr, 0, -1},
    {"TournamentQVFResults", "Tournament", "Submit Results and OP...", nullptr, nullptr, 0, 7},
    {"TournamentPlayerValidation", "Tournament", "Player Validation...", nullptr, nullptr, 0, -1},
    {"TournamentImportResults", "Tournament", "Import Results...", nullptr, nullptr, 0, 82},
    {"TournamentLFSResults", "Tournament", "LFS Results", nullptr, nullptr, 0, -1},
    {"TournamentUSTAResults", "Tournament", "USTA Officials Results", nullptr, nullptr, 0, -1},
    {"TournamentTAResults", "Tournament", "Tennis Australia Results", nullptr, nullptr, 0, -1},
    {"TournamentOpenLast2", "Tournament", "TournamentOpenLast2", nullptr, nullptr, 0, -1},
    {"TournamentOpenLast3", "Tournament", "TournamentOpenLast3", nullptr, nullptr, 0, -1},
    {"TournamentImportTournament", "Tournament", "Import Tournament Data...", nullptr, nullptr, 0, -1},
    {"TournamentResultXLS", "Tournament", "Result XLS", nullptr, nullptr, 0, -1},
    {"TournamentImportSchedule", "Tournament", "Import Schedule...", nullptr, nullptr, 0, -1},
    {"TournamentImport", "Tournament", "Import Tournament Settings", nullptr, nullptr, 0, -1},
    {"TournamentDTBResult", "Tournament", "DTB Results...", nullptr, nullptr, 0, -1},
    {"TournamentTennisFinlandResults", "Tournament", "Tennis Finland Results", nullptr, nullptr, 0, -1},
    {"TournamentSaveAs", "Tournament", "Save As New Tournament...", nullptr, nullptr, 0, -1},
    {"TournamentBadmintonUSAResults", "Tournament", "Badminton USA Results", nullptr, nullptr, 0, -1},
    {"TournamentITTFResults", "Tournament", "ITTF Results...", nullptr, nullptr, 0, -1},
    {"TournamentFFBADResults", "Tournament", "FFBAD Results...", nullptr, nullptr, 0, -1},
    {"actQVFReDownload", "Tournament", "Re-download...", nullptr, nullptr, 0, -1},
    {"ImportBadmintonDenmark", "Tournament", "Import Badminton Denmark Tournament", nullptr, nullptr, 0, -1},
    {"TournamentSubmitResults", "Tournament", "Submit Tournament Results...", nullptr, nullptr, 0, -1},
    {"TournamentQVFUpdates", "Tournament", "Download QVF Updates", nullptr, nullptr, 0, -1},
    {"PlayerAdd", "Player", "Add Player", nullptr, nullptr, 5100, 9},
    {"PlayerDelete", "Player", "Delete Player", nullptr, nullptr, 5101, 10},
    {"PlayerMatches", "Player", "Show Matches", "Matches Of Player", "F10", 0, 198},
    {"PlayerFindInDraw", "Player", "Find In Draw", "Find Player In Draw", "F9", 0, 20},
    {"PlayerSearch", "Player", "PlayerSearch", nullptr, "F2", 0, -1},
    {"PlayerShowMatches", "Player", "Show Matches", nullptr, nullptr, 0, 198},
    {"PlayerFind", "Player", "Find In Draw", nullptr, nullptr, 0, 20},
    {"PlayerImportClub", "Player", "Import Clubs...", nullptr, nullptr, 2450, 82},
    {"PlayerExportClub", "Player", "Export Clubs", nullptr, nullptr, 2460, 83},
    {"PlayerFindInEntryList", "Player", "Find In Roster", nullptr, "F8", 0, 56},
    {"PlayerProperties", "Player", "Properties...", nullptr, nullptr, 0, 91},
    {"PlayerShowInEntryList", "Player", "Show In Roster", nullptr, nullptr, 0, -1},
    {"PlayerSendEmail", "Player", "Send Email...", nullptr, nullptr, 0, 8},
    {"PlayerSendSMS", "Player", "Send SMS...", nullptr, nullptr, 0, 80},
    {"PlayerResetCheckin", "Player", "Reset Check In", nullptr, nullptr, 0, -1},
    {"PlayerMerge", "Player", "Merge...", nullptr, nullptr, 0, -1},
    {"PlayerCLubs", "Player", "Clubs...", nullptr, nullptr, 0, -1},
    {"PlayersCopyToDatabase", "Players", "Copy To Player Database", nullptr, nullptr, 8401, 86},
    {"PlayersGetFromDatabase", "Players", "Pickup From Player Database...", "Pickup Players From Player Database", "F3",
     8400, 85},
    {"PlayersImport", "Players", "Import To Player Database...", "Import Players", nullptr, 8500, 82},
    {"PlayerExportPlayerDatabase", "Players", "Export Player Database", nullptr, nullptr, 0, 83},
    {"PlayersImportEntries", "Players", "Import Entries...", nullptr, nullptr, 0, 82},
    {"PlayersImportRanking", "Players", "Import Ranking...", nullptr, nullptr, 2600, 82},
    {"PlayersGenerateClieOp", "Players", "Maak ClieOp Bestand...", nullptr, nullptr, 0, -1},
    {"PlayersGenerateSEPA", "Players", "Maak SEPA Incasso Bestand...", nullptr, nullptr, 0, -1},
    {"PlayersClearDatabase", "Players", "Clear Player Database", nullptr, nullptr, 0, -1},
    {"PlayersEmailDB", "Players", "Email Player Database...", nullptr, nullptr, 0, -1},
    {"PlayerValidatePlayerDB", "Players", "Validate Players...", nullptr, nullptr, 0, -1},
    {"PlayersNotWarned", "Players", "Not Warned...", nullptr, nullptr, 0, -1},
    {"PlayerDatabaseDownload", "Players", "Download Player Database...", nullptr, nullptr, 0, -1},
    {"actPlayerPrizeMoney", "Players", "Prizemoney", nullptr, nullptr, 0, -1},
    {"EntryListProperties", "Entry", "Properties...", "Entry Properties", nullptr, 0, 21},
    {"EntrySwitch12", "Entry", "Switch Player1 and Player2", nullptr, nullptr, 0, -1},
    {"EntryMoveToEvent", "Entry", "Move To Event...", nullptr, nullptr, 0, -1},
    {"EntryAutoSeed", "Entry", "Automatic Seeding...", "Seeding", nullptr, 0, 24},
    {"EntryChipNumbers", "Entry", "Chip List", nullptr, nullptr, 0, -1},
    {"EntryInsertEntry", "Entry", "Insert Entry...", nullptr, "Ins", 0, -1},
    {"EntryDeleteEntry", "Entry", "Delete Entry", nullptr, nullptr, 0, -1},
    {"EntryCopyQualifyingFinalists", "Entry", "Copy Qualifying Finalists", nullptr, nullptr, 0, -1},
    {"EntryPrintThis", "Entry", "Print...", nullptr, nullptr, 0, 5},
    {"EntryCopyToEvent", "Entry", "Copy To Event...", nullptr, nullptr, 0, -1},
    {"EntrySelectNationalRanking", "Entry", "Selection on National Ranking", nullptr, nullptr, 0, -1},
    {"EntryMakeDraw", "Entry", "Make Draw...", nullptr, nullptr, 0, -1},
    {"EntrySignInConsolationNone", "Entry", "<None>", nullptr, nullptr, 0, -1},
    {"EntrySignInConsolationSignedIn", "Entry", "Signed In", nullptr, nullptr, 0, -1},
    {"EntryReValidate", "Entry", "Re-validate...", nullptr, nullptr, 0, -1},
    {"EntrySplitEvent", "Entry", "Split Event...", nullptr, nullptr, 0, -1},
    {"EntryAutoAccept", "Entry", "Automatic Acceptance...", "Acceptance", nullptr, 0, 22},
    {"entryRenumber", "Entry", "Renumber", nullptr, nullptr, 0, -1},
    {"DrawAdd", "Draw", "Add Draw", nullptr, nullptr, 0, 25},
    {"DrawDelete", "Draw", "Delete Draw", nullptr, nullptr, 0, 28},
    {"DrawSchedule", "Draw", "Schedule Match...", nullptr, nullptr, 7200, 29},
    {"DrawClearMatch", "Draw", "Clear Match", nullptr, nullptr, 0, 43},
    {"DrawMatchProperties", "Draw", "Match Properties...", "Match Properties (F5)", nullptr, 7300, 44},
    {"DrawPrint", "Draw", "Print Draw...", nullptr, nullptr, 0, 5},
    {"DrawPrintQVF", "Draw", "Print Draw...", nullptr, nullptr, 0, 5},
    {"DrawMakeDraw", "Draw", "Make Draws...", nullptr, nullptr, 7000, 51},
    {"DrawScheduleTournament", "Draw", "Schedule Tournament...", nullptr, nullptr, 7100, 52},
    {"DrawChangePartner", "Draw", "Change Partner...", nullptr, nullptr, 7400, 53},
    {"DrawProperties", "Draw", "Properties...", nullptr, nullptr, 0, 21},
    {"DrawShowMatch", "Draw", "Show Match", "Show Match In Overview", nullptr, 0, 16},
    {"DrawClear", "Draw", "Clear Draws...", "Clear Draw", nullptr, 0, -1},
    {"DrawLinks", "Draw", "Links...", nullptr, nullptr, 0, -1},
    {"DrawSelectEntry", "Draw", "Select Entry", nullptr, nullptr, 0, 47},
    {"DrawStandings", "Draw", "Adjust Standings...", nullptr, nullptr, 0, -1},
    {"DrawExportExcel", "Draw", "Export To Excel", nullptr, nullptr, 0, 83},
    {"DrawEntryProperties", "Draw", "Entry Properties", nullptr, nullptr, 0, -1},
    {"DrawScheduleRound", "Draw", "Schedule Round...", nullptr, nullptr, 0, 42},
    {"DrawClearRoundSchedule", "Draw", "Clear Round Schedule", nullptr, nullptr, 0, -1},
    {"DrawDeleteEntry", "Draw", "Delete Entry From Draw", "Delete Entry", nullptr, 0, 50},
    {"DrawLayout", "Draw", "Layout...", nullptr, nullptr, 0, -1},
    {"DrawCheckConflicts", "Draw", "Conflicts...", nullptr, nullptr, 0, 92},
    {"DrawCalculate", "Draw", "Calculate...", nullptr, "F11", 0, -1},
    {"DrawPrintThis", "Draw", "Print...", nullptr, nullptr, 0, 5},
    {"DrawHighLightMatch", "Draw", "HighLight", "Highlight Match", nullptr, 0, 93},
    {"DrawLinksThis", "Draw", "Links...", nullptr, nullptr, 0, -1},
    {"DrawStandingsThis", "Draw", "Adjust Standings...", nullptr, nullptr, 0, -1},
    {"DrawCheckRestTime", "Draw", "Check Rest Time...", nullptr, nullptr, 0, -1},
    {"DrawForwardByes", "Draw", "Forward Byes", nullptr, nullptr, 0, -1},
    {"DrawFooter", "Draw", "Footer...", nullptr, nullptr, 0, -1},
    {"DrawConflictSingleDouble", "Draw", "Singles After Doubles...", nullptr, nullptr, 0, -1},
    {"DrawRevisedDraw", "Draw", "Revised", nullptr, nullptr, 0, -1},
    {"DrawLocation", "Draw", "Draw Location...", nullptr, nullptr, 0, -1},
    {"DrawMatchNrs", "Draw", "Match Numbers...", nullptr, nullptr, 0, -1},
    {"DrawScheduleRoundRobin", "Draw", "Schedule Round Robin...", nullptr, nullptr, 0, -1},
    {"DrawRatingSections", "Draw", "Rating Sections...", nullptr, nullptr, 0, -1},
    {"DrawMakeDrawQualifiers", "Draw", "Make Draw Qualifiers...", nullptr, nullptr, 0, -1},
    {"DrawValidateSchedule", "Draw", "Validate Schedule...", nullptr, nullptr, 0, -1},
    {"DrawFixtures", "Draw", "Fixtures...", nullptr, nullptr, 0, -1},
    {"DrawUrgentMatches", "Draw", "Urgent Matches...", nullptr, nullptr, 0, -1},
    {"actDrawRoundRobinResults", "Draw", "Round Robin Results...", nullptr, nullptr, 0, -1},
    {"DrawGenerateSwissLadder", "Draw", "Generate Swiss Ladder...", nullptr, nullptr, 0, -1},
    {"actDrawMakeAllDraws", "Draw", "Seed && Make all draws...", nullptr, nullptr, 0, -1},
    {"DrawExcludePlayers", "Draw", "Exclude Players...", nullptr, nullptr, 0, -1},
    {"DrawSchedulePerDay", "Draw", "Schedule Per Day...", nullptr, nullptr, 0, -1},
    {"actDrawLiveDraw", "Draw", "Live Draw...", nullptr, nullptr, 0, -1},
    {"actDrawScoringFormat", "Draw", "Scoring Format...", nullptr, nullptr, 0, -1},
    {"MatchPrint", "Match", "Print Matches...", nullptr, nullptr, 0, -1},
    {"MatchPropertiesLV", "Match", "Match Properties...", nullptr, nullptr, 7300, 44},
    {"MatchToCourt", "Match", "Match To Court", nullptr, nullptr, 0, 128},
    {"MatchFreeCourt", "Match", "Free Court", nullptr, nullptr, 0, 129},
    {"MatchShowInDraw", "Match", "Show Draw", "Show In Draw", nullptr, 0, 57},
    {"MatchScoreSheet", "Match", "ScoreSheet", nullptr, nullptr, 0, -1},
    {"MatchSign", "Match", "Match Sign", nullptr, nullptr, 0, -1},
    {"MatchSchedule", "Match", "Schedule Match...", nullptr, nullptr, 0, -1},
    {"MatchSwitch12", "Match", "Switch Player1 and Player2", nullptr, nullptr, 0, -1},
    {"MatchMoveUp", "Match", "Move Up", nullptr, nullptr, 0, -1},
    {"MatchMoveDown", "Match", "Move Down", nullptr, nullptr, 0, -1},
    {"CourtOverviewFreeCourt", "Match", "Free Court", nullptr, nullptr, 0, 129},
    {"MatchAllMatchesOnCourt", "Match", "All Matches On Court", nullptr, nullptr, 0, -1},
    {"OOPProperties", "OOP", "Order of Play Properties...", nullptr, nullptr, 0, 87},
    {"OOPPrint", "OOP", "Print...", nullptr, nullptr, 0, 5},
    {"OOPClear", "OOP", "Clear Order of Play", nullptr, nullptr, 0, -1},
    {"OOPFindPlayer", "OOP", "Find Player...", nullptr, "Shift+F8", 0, 56},
    {"OOPMatchList", "OOP", "Show Match List", nullptr, nullptr, 0, -1},
    {"OOPMatchSign", "OOP", "Print Match Sign", nullptr, nullptr, 0, -1},
    {"OOPDoMatchProperties", "OOP", "Match Properties...", nullptr, nullptr, 0, -1},
    {"OOPClearMatch", "OOP", "Clear Match", nullptr, nullptr, 0, -1},
    {"oopClearRow", "OOP", "Clear Row", nullptr, nullptr, 0, -1},
    {"OOPDoCellProperties", "OOP", "Cell Properties...", nullptr, nullptr, 0, -1},
    {"oopFillRow", "OOP", "Fill Entire Row", nullptr, nullptr, 0, -1},
    {"OOPShowInDraw", "OOP", "Show In Draw", nullptr, nullptr, 0, -1},
    {"OOPScoreSheet", "OOP", "ScoreSheet", nullptr, nullptr, 0, -1},
    {"OOPExportExcel", "OOP", "Export To Excel", nullptr, nullptr, 0, 83},
    {"OOPMatchSigns", "OOP", "Print All Match Signs", nullptr, nullptr, 0, -1},
    {"OOPMatchLivescore", "OOP", "Livescore", nullptr, nullptr, 0, 258},
    {"OOPMatchVideoStreaming", "OOP", "Videostreaming", nullptr, nullptr, 0, 257},
    {"OOPLock", "OOP", "Locked", nullptr, nullptr, 0, 94},
    {"NotesDelete", "Notes", "Delete", "Delete Note", nullptr, 0, 60},
    {"NotesAdd", "Notes", "Add", "Add Note", nullptr, 0, 58},
    {"NoteGotoSpeler", "Notes", "Show Player", nullptr, nullptr, 0, 90},
    {"PlayersMail", "Messages", "Send Players Email...", "E-mail Players", nullptr, 0, 8},
    {"PlayersSMS", "Messages", "Send Players SMS...", nullptr, nullptr, 0, 80},
    {"MessagesPickup", "Messages", "Pickup Confirmations", nullptr, nullptr, 7020, -1},
    {"MessagesSend", "Messages", "Send All...", "Send All Messages", nullptr, 7010, 8},
    {"MessagesDelete", "Messages", "Delete", nullptr, nullptr, 0, 60},
    {"MessageGotoPlayer", "Messages", "Show Player", nullptr, nullptr, 0, 90},
    {"InternetHTML", "Internet", "&Generate HTML...", nullptr, nullptr, 9002, -1},
    {"InternetEntries", "Internet", "Entries...", "Pickup Entries", nullptr, 9001, 81},
    {"InternetPublish", "Internet", "Publish...", "Publish your tournament online", nullptr, 9000, 6},
    {"InternetLTAEntries", "Internet", "Sync Entries...", nullptr, nullptr, 0, -1},
    {"actInternetResults", "Internet", "Download Results...", nullptr, nullptr, 0, 81},
    {"actInternetSignIn", "Internet", "Download Sign-In", nullptr, nullptr, 0, -1},
    {"ReportPlayers", "Report", "Players...", "List of Players", nullptr, 16011, 84},
    {"ReportCheckPlayers", "Report", "Check Players...", nullptr, nullptr, 16007, -1},
    {"ReportEntries", "Report", "Entries...", nullptr, nullptr, 16002, 84},
    {"ReportDraws", "Report", "Print Draws...", nullptr, nullptr, 16006, 5},
    {"ReportMatches", "Report", "Matches...", nullptr, nullptr, 16008, 240},
    {"ReportMatchForm", "Report", "Match Form...", nullptr, nullptr, 16009, -1},
    {"ReportTournamentOverview", "Report", "Tournament Overview", nullptr, nullptr, 16014, -1},
    {"ReportWinners", "Report", "Winners...", nullptr, nullptr, 16120, -1},
    {"ReportPlayersPerClub", "Report", "Players Per Club", nullptr, nullptr, 16015, -1},
    {"ReportAddressLabels", "Report", "Address Labels...", nullptr, nullptr, 16030, -1},
    {"ReportFirstMatchLabels", "Report", "Labels", "First Match Labels", nullptr, 16010, -1},
    {"ReportFirstMatchList", "Report", "List", "First Match List", nullptr, 16010, -1},
    {"ReportFirstMatchExport", "Report", "Excel File (mail merge)", nullptr, nullptr, 16010, -1},
    {"ReportFirstMatchMail", "Report", "E-mail", "First Match Mail", nullptr, 16010, -1},
    {"ReportFirstMatchSMS", "Report", "SMS", "First Match SMS", nullptr, 16010, -1},
    {"ReportPaymentLabels", "Report", "Labels", "Payment Labels", nullptr, 16020, -1},
    {"ReportPaymentList", "Report", "List", "Payments List", nullptr, 16020, -1},
    {"ReportPaymentGroupList", "Report", "Group List", "Payments per group list", nullptr, 0, -1},
    {"ReportPaymentReceipt", "Report", "Receipts", nullptr, nullptr, 16030, -1},
    {"ReportAllPlayerMatches", "Report", "Print", "Matches Per Player", nullptr, 16090, -1},
    {"ReportAllPlayerMatchesMail", "Report", "E-mail", nullptr, nullptr, 16090, -1},
    {"ReportPress", "Report", "Press Overview", nullptr, nullptr, 16115, -1},
    {"ReportNotes", "Report", "Notes", nullptr, nullptr, 16140, -1},
    {"ReportMatchCards", "Report", "Match Cards...", nullptr, nullptr, 0, -1},
    {"ReportDrawList", "Report", "Draw List", "List of Draws", nullptr, 16150, 84},
    {"ReportScoreSheets", "Report", "ScoreSheets...", nullptr, nullptr, 16160, -1},
    {"ReportPartnerWanted", "Report", "Partner Wanted", nullptr, nullptr, 16170, -1},
    {"ReportMatchesPerEvent", "Report", "Matches Per Event", nullptr, nullptr, 16180, -1},
    {"ReportNotWarned", "Report", "Not Warned", nullptr, nullptr, 16190, -1},
    {"ReportDrawStandings", "Report", "Draw Standings", nullptr, nullptr, 161200, -1},
    {"ReportMatchStatus", "Report", "Match Status...", nullptr, nullptr, 16210, -1},
    {"ReportActivePlayers", "Report", "Active Players...", nullptr, nullptr, 16220, -1},
    {"ReportCourtSchedule", "Report", "Court Schedule...", nullptr, nullptr, 16230, -1},
    {"ReportAllPlayerMatchesExport", "Report", "Excel File (mail merge)", nullptr, nullptr, 16090, -1},
    {"ReportDurationStats", "Report", "Duration Statistics", nullptr, nullptr, 16240, -1},
    {"ReportMatchNotes", "Report", "Match Notes", nullptr, nullptr, 16250, -1},
    {"ReportSeedingList", "Report", "Seeding List", nullptr, nullptr, 16260, -1},
    {"ReportMatchesPerLocation", "Report", "Matches Per Location...", nullptr, nullptr, 16230, -1},
    {"ReportBlankScoreSheet", "Report", "Blank Scoresheet", nullptr, nullptr, 16280, -1},
    {"ReportCheckin", "Report", "Sign In...", nullptr, nullptr, 16290, -1},
    {"ReportLTAAdministration", "Report", "LTA Administration Form", nullptr, nullptr, 0, -1},
    {"ReportShuttleStats", "Report", "Shuttle Statistics", nullptr, nullptr, 0, -1},
    {"ReportCodeViolations", "Report", "Code Violations", nullptr, nullptr, 0, -1},
    {"ReportCodeviolationsList", "Report", "Code Violations List", nullptr, nullptr, 0, -1},
    {"ReportOffences", "Report", "Offences Report", nullptr, nullptr, 0, -1},
    {"ReportExportPressResults", "Report", "Export Press Results...", nullptr, nullptr, 0, -1},
    {"ReportQVFList", "Report", "Player Lists...", nullptr, nullptr, 0, -1},
    {"ReportOfficials", "Report", "Officials", nullptr, nullptr, 0, -1},
    {"ReportPrizeMoney", "Report", "Prize Money List", nullptr, nullptr, 0, -1},
    {"ReportFinesList", "Report", "Outstanding Fines List", nullptr, nullptr, 0, -1},
    {"ReportCashFinesCollection", "Report", "Fines Report", nullptr, nullptr, 0, -1},
    {"ReportEntryCards", "Report", "Entry Cards...", nullptr, nullptr, 0, -1},
    {"ReportLeagueSchedule", "Report", "League Schedule...", nullptr, nullptr, 0, -1},
    {"ReportEntryStatus", "Report", "Entry Status...", nullptr, nullptr, 0, -1},
    {"ReportOfficialStats", "Report", "Official Statistics", nullptr, nullptr, 0, -1},
    {"ReportFeesReportJuniors", "Report", "Fees Report", nullptr, nullptr, 0, -1},
    {"ReportPlayersEliminationStatus", "Report", "Players Elimination Status", nullptr, nullptr, 0, -1},
    {"ReportRoundRobinForm", "Report", "Round Robin Form", nullptr, nullptr, 0, -1},
    {"ReportPaymentDetails", "Report", "Payment Details", nullptr, nullptr, 0, -1},
    {"ReportMatchesAlphabeticalList", "Report", "Alphabetical List...", nullptr, nullptr, 0, -1},
    {"ReportEventStrength", "Report", "Event Strength", nullptr, nullptr, 0, -1},
    {"ReportFinalPositions", "Report", "Final Positions...", nullptr, nullptr, 0, -1},
    {"ReportOutstandingFees", "Report", "Oustanding Fees", nullptr, nullptr, 0, -1},
    {"ReportMedical", "Report", "Medical Certificate", nullptr, nullptr, 0, -1},
    {"ReportMatchSigns", "Report", "Match Signs...", nullptr, nullptr, 0, -1},
    {"ReportDailyMatches", "Report", "Start and Finishing Times", nullptr, nullptr, 0, -1},
    {"ReportWithdrawals", "Report", "Withdrawals && Retirements...", nullptr, nullptr, 0, -1},
    {"ReportRoundRobinOverview", "Report", "Round Robin Overview", nullptr, nullptr, 0, -1},
    {"ReportWeighList", "Report", "Weigh List...", nullptr, nullptr, 0, -1},
    {"ReportWeighCards", "Report", "Weigh Cards...", nullptr, nullptr, 0, -1},
    {"actReportCoachList", "Report", "Coach List...", nullptr, nullptr, 0, -1},
    {"actReportDrawGroups", "Report", "Round Robin Groups", nullptr, nullptr, 0, -1},
    {"actReportMatScheduleJudo", "Report", "Mat Planning...", nullptr, nullptr, 0, -1},
    {"ReportMatchResultsForm", "Report", "Match Results Form...", nullptr, nullptr, 0, -1},
    {"KNLTBServitXML", "KNLTB", "SERVIT1: Toernooi uitslagen KNLTB...", nullptr, nullptr, 0, -1},
    {"KNLTBCheckTournament", "KNLTB", "SERVIT1: Inschrijving KNLTB...", nullptr, nullptr, 0, -1},
    {"KNLTBCheckTournament2", "KNLTB", "Controleer Inschrijvingen...", nullptr, nullptr, 0, -1},
    {"KNLTBAcceptatieDownload", "KNLTB", "Acceptatie Downloaden...", nullptr, nullptr, 0, -1},
    {"KNLTBUitslagen", "KNLTB", "Uitslagen versturen...", nullptr, nullptr, 0, -1},
    {"KNLTBDownloadDefinition", "KNLTB", "Toernooi definitie downloaden...", nullptr, nullptr, 0, -1},
    {"KNLTBCertificate", "KNLTB", "Certificate Management", nullptr, nullptr, 0, -1},
    {"actTournamentDefinitions", "KNLTB", "Tournament Definitions...", nullptr, nullptr, 0, -1},
    {"actDownloadAcceptance", "KNLTB", "Download Acceptance...", nullptr, nullptr, 0, -1},
    {"KNLTBDownloadDefinitie", "KNLTB", "Download Toernooi Definitie...", nullptr, nullptr, 0, -1},
    {"KNLTBControleerInschrijvingen", "KNLTB", "Controleer Inschrijvingen...", nullptr, nullptr, 0, -1},
    {"actJudoGenerate", "Judo", "Generate Schedule", nullptr, nullptr, 0, 63},
    {"actJudoClearSchedule", "Judo", "Clear Schedule", nullptr, nullptr, 0, 68},
    {"actJudoScheduleProperties", "Judo", "Schedule Properties...", nullptr, nullptr, 0, -1},
    {"actJudoMakeEvent", "Judo", "Make Draw", nullptr, nullptr, 0, 51},
    {"actJudoPrintDraw", "Judo", "Print Draw", nullptr, nullptr, 0, 5},
    {"actJudoPreviewDraw", "Judo", "Preview Draw", nullptr, nullptr, 0, -1},
    {"actJudoGotoDraw", "Judo", "Show Draw", nullptr, nullptr, 0, 57},
    {"actJudoBlockProperties", "Judo", "Block Properties...", nullptr, nullptr, 0, -1},
    {"actJudoSplitItem", "Judo", "Split", nullptr, nullptr, 0, -1},
    {"actJudoClassifyPlayer", "Judo", "Classify Player", nullptr, nullptr, 0, -1},
    {"actJudoDeleteDraws", "Judo", "Delete Draws", nullptr, nullptr, 0, -1},
    {"ExtraOptions", "Extra", "Options...", nullptr, nullptr, 8000, 78},
    {"ExtraTournamentTV", "Extra", "Zizevizero RI...", nullptr, nullptr, 0, -1},
    {"ExtraFinishedMatches", "Extra", "Finished Matches...", nullptr, nullptr, 0, 69},
    {"extraZJNetwork", "Extra", "Brackora Network...", nullptr, nullptr, 0, -1},
    {"HelpContents", "Help", "Contents", nullptr, "F1", 0, 70},
    {"HelpWebSite", "Help", "Internet Site", nullptr, nullptr, 0, 71},
    {"HelpAbout", "Help", "About", nullptr, nullptr, 0, 73},
    {"HelpSystemInfo", "Help", "System Info...", nullptr, nullptr, 0, 74},
    {"HelpAutoUpdate", "Help", "Check for updates...", nullptr, nullptr, 0, -1},
    {"HelpGenerateQVFResults", "Help", "Generate XML", nullptr, nullptr, 0, -1},
    {"HelpWebsiteLogo", "Help", "HelpWebsiteLogo", nullptr, nullptr, 0, -1},
    {"HelpSelectSport", "Help", "Select Sport...", nullptr, nullptr, 0, -1},
};

// These names also have rows in kMainActionDefs, and being listed here does not stop
// CreateMainActions from making, captioning or showing them. The list takes effect solely through
// IsInertAction, so what follows from it is up to the caller. Spelling matters:
// KNLTBDownloadDefinition is listed, while KNLTBDownloadDefinitie is a different command with its
// own row and is not.
const char* const kInertActions[] = {
    "KNLTBServitXML",          "KNLTBCheckTournament", "KNLTBCheckTournament2", "KNLTBAcceptatieDownload",
    "KNLTBDownloadDefinition", "KNLTBCertificate",     "TournamentImport",
};

// As with the inert list, membership changes nothing during creation. PlayerSearch, for example,
// is listed here and still gets its F2 shortcut from the table. A name added here needs a row in
// kMainActionDefs as well, because the list alone creates no action.
const char* const kCodeOnlyActions[] = {
    "MatchPrint",          "MatchSign",           "PlayerSearch",        "HelpWebsiteLogo",      "TournamentOpenLast1",
    "TournamentOpenLast2", "TournamentOpenLast3", "actPlayerPrizeMoney", "TournamentQVFUpdates",
};

// CreateMainActions hides these right after making them. The actions still exist in the manager,
// so later code can look one up and call setVisible(true) on it. This list is independent of
// kInertActions: KNLTBServitXML and KNLTBCheckTournament are in both, ExtraFinishedMatches and
// ReportEventStrength just in this one, so changing one list does not update the other.
const char* const kHiddenAtStart[] = {
    "KNLTBServitXML",
    "KNLTBCheckTournament",
    "ExtraFinishedMatches",
    "ReportEventStrength",
};

// Takes the list by reference to an array so that the compiler deduces N from it; a name can be
// added to a list without keeping a count or an end marker. A plain pointer would not compile
// here, which keeps the loop from running over a list of unknown length.
template <size_t N> bool CommandNameIn(const char* const (&names)[N], const QString& name)
{
    // A linear scan is enough for lists of a handful of names. The comparison covers the whole
    // string and is case-sensitive, so "oopmatchlist" would not match "OOPMatchList", and a prefix
    // such as "TournamentOpenLast" does not match "TournamentOpenLast1".
    for (const char* n : names)
        if (name == QLatin1String(n))
            return true;
    // Unknown and empty names end up here too, so callers can't tell a misspelled command from one
    // that is simply not listed.
    return false;
}
} // namespace

// Returns a view of the table, not a copy. The array has static storage, so the span stays valid
// for the whole run and callers may keep it; the elements are const, so they can't be altered
// through it. Rows come in the same order in which CreateMainActions creates the actions, and
// calling this does not require that the actions exist yet.
std::span<const TActionDef> MainActionDefs()
{
    return kMainActionDefs;
}

// Turns a menu caption into plain text for a tooltip in two passes: the loop resolves the
// ampersands, then the dots are removed. "&Generate HTML..." becomes "Generate HTML", and
// "Withdrawals && Retirements..." becomes "Withdrawals & Retirements". An empty caption gives an
// empty hint.
QString CaptionHint(const QString& caption)
{
    QString hint;
    // The index is advanced by hand inside the body when a doubled ampersand is met, which is why
    // this is a counting loop and not a range-based one.
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            // In Qt captions "&&" stands for one visible ampersand, while a single one marks the
            // mnemonic letter. For a pair, the pre-increment appends the second character and
            // steps past it, so that it isn't examined again as the start of another marker:
            // "&&&X" yields "&X". The bounds test comes first so that an ampersand at the very end
            // of the caption doesn't read beyond the string.
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                hint += caption[++i];
            // Reached for both cases. After a pair, one ampersand has already been appended; after
            // a single one nothing has, so the marker disappears and the letter behind it is
            // copied on the next pass, turning "E&xit" into "Exit".
            continue;
        }
        hint += caption[i];
    }
    // Removes every run of three full stops, wherever it stands, not just at the end of the
    // caption. A caption typed with the single ellipsis character would keep it. The call edits
    // the local string in place and returns a reference to it, from which the returned value is
    // made before the local goes away.
    return hint.remove(QStringLiteral("..."));
}

// Fills the manager from the table in two stages: a loop that treats the rows alike, then
// adjustments for single commands that need a check state, which the table has no column for. The
// second stage looks actions up by name, so it has to stay after the loop. Code elsewhere that
// finds these commands through the manager likewise has to run after this function.
void CreateMainActions(TActionManager& manager)
{
    for (const TActionDef& def : kMainActionDefs) {
        // The name passed here is the key that the later Find calls use. Names and categories are
        // converted as Latin-1, so they should stay plain ASCII. The returned pointer is used at
        // once without a test, so the loop depends on Add giving back an action for each row.
        TCommandAction* action = manager.Add(QLatin1String(def.Name), QLatin1String(def.Category));
        // Captions and hints are read as UTF-8, unlike the names, so a translated caption with
        // accented letters works as long as the source text is stored in UTF-8.
        const QString caption = QString::fromUtf8(def.Caption);
        // The caption goes in with its ampersands intact because Qt itself interprets them,
        // underlining the mnemonic letter in menus. The cleaned form is used just for the hint;
        // passing it here would lose the keyboard mnemonics.
        action->setText(caption);
        // The test is for null, not for emptiness: a row with "" as its hint would get an empty
        // hint and bypass CaptionHint. An explicit hint is used exactly as written, without
        // stripping, so it should hold no mnemonic marker. TournamentNew shows "New Tournament"
        // from its hint column, whereas TournamentIncome has none and gets "Income and Expense"
        // from its caption.
        const QString hint = def.Hint ? QString::fromUtf8(def.Hint) : CaptionHint(caption);
        // Tooltip and status tip are separate Qt properties, shown beside the pointer and in the
        // status bar, so the same text is set on both. Changing the wording later means setting
        // the two again, as neither follows the other.
        action->setToolTip(hint);
        action->setStatusTip(hint);
        // Rows without a shortcut skip this call, which also avoids building a string from a null
        // pointer. PortableText makes Qt read "Ctrl+F4" or "Shift+F8" the same way under any user
        // language; with the native format, the key names expected would depend on the locale and
        // platform. New rows must therefore use the portable English key names.
        if (def.Shortcut)
            action->setShortcut(QKeySequence(QLatin1String(def.Shortcut), QKeySequence::PortableText));
        // Passed on unchanged, including 0. Values need not be unique: the five ReportFirstMatch
        // commands share 16010, so a help context can't be used to find its command.
        action->SetHelpContext(def.HelpContext);
        // Zero is an index in real use here, on TournamentNew, so code that reads this value must
        // not treat 0 as absent. Rows with -1 pass that through as it is. Several commands may
        // share one index, as the print commands do with 5.
        action->SetImageIndex(def.ImageIndex);
        // The check reads the name back from the action instead of using def.Name, so it relies on
        // Add having stored the command name as the object name. If the two differed, no entry
        // would match and these commands would be visible from the start. Hiding comes last in the
        // loop, after the action has its text, hint and indexes, so one that is shown later needs
        // no further setup.
        if (CommandNameIn(kHiddenAtStart, action->objectName()))
            action->setVisible(false);
    }
    // Find is tested for null, so removing or renaming this row in the table does not crash here;
    // the command would merely lose its check mark without any message. Keep the literal equal to
    // the name in the table, including its case.
    if (TCommandAction* matchList = manager.Find(QStringLiteral("OOPMatchList"))) {
        // A check mark that each run of the command toggles.
        matchList->setCheckable(true);
        // Has to follow setCheckable, because Qt lets just checkable actions be checked. The
        // command thus starts out on, and its first run switches it off. Setting the state from
        // code emits toggled but not triggered, so a handler connected to triggered does not run
        // because of this line.
        matchList->setChecked(true);
    }
    // Made checkable as well, but without an initial setChecked, so it begins in Qt's default
    // unchecked state, the opposite of OOPMatchList. The same rule applies if the row is missing:
    // the step is skipped.
    if (TCommandAction* locked = manager.Find(QStringLiteral("OOPLock")))
        locked->setCheckable(true);
}

// Answers from the constant list alone, without a manager, so it can be called before
// CreateMainActions. The argument is the command name, not the caption: "KNLTBCertificate" gives
// true, "Certificate Management" gives false. A name that exists nowhere also gives false, so a
// negative answer does not prove that the command exists.
bool IsInertAction(const QString& name)
{
    return CommandNameIn(kInertActions, name);
}

// Works like IsInertAction on its own list, with the same exact, case-sensitive match. The two
// answers are independent and the lists currently share no name: "TournamentImport" is true for
// the other query and false here, while "MatchSign" is the reverse. Most commands are in neither
// list, so false from both is the ordinary result.
bool IsCodeOnlyAction(const QString& name)
{
    return CommandNameIn(kCodeOnlyActions, name);
}
