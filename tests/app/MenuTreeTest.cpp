/*
 * Pins the layout of the main window's menus, popups, toolbars and status bar, and the behaviour
 * of the entries and pictures in them. Menus are compared as text: DumpMenu writes one line per
 * entry with its command in brackets, "---" for a separator and ">" for a submenu, whose entries
 * are indented, and MenuTreeLines cuts the expected text into the same lines. The tests work on
 * the fixture's window and, where data is needed, on the global tournament. Settings that live
 * outside the window, such as the program folder, are put back by the test that changes them.
 */
#include "app/commands/ImageAtlas.h"
#include "app/window/MainActions.h"
#include "foundation/Archive.h"
#include "foundation/Configuration.h"
#include "model/matches/Matches.h"
#include "model/schedule/Schedule.h"
#include "model/core/Tournament.h"
#include "tests/app/MainWindowFixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTemporaryDir>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {
// Skipping empty parts drops the line breaks next to the raw string's brackets, so the expected
// tree can start on a line of its own. Leading spaces are kept, which makes the indentation of
// submenus part of the comparison.
QStringList MenuTreeLines(const char* text)
{
    return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Every command that some menu, toolbar, popup or the status bar shows.
QSet<QString> PlacedCommands(const TfrmMain& window)
{
    // The walk calls itself for submenus, which is why it is a std::function captured by
    // reference: a lambda stored in auto could not name itself.
    QSet<QString> placed;
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
        for (QAction* entry : menu->actions()) {
            // An entry can carry a command and open a submenu at the same time, so the two are
            // looked at independently.
            if (!CommandOfEntry(entry).isEmpty())
                placed.insert(CommandOfEntry(entry));
            if (entry->menu())
                walk(entry->menu());
        }
    };
    // Each entry of the menu bar is expected to have a menu, since the walk uses the pointer
    // without a check.
    for (QAction* top : window.menuBar()->actions())
        walk(top->menu());
    for (const QToolBar* bar : window.findChildren<QToolBar*>())
        for (QAction* item : bar->actions())
            if (!CommandOfEntry(item).isEmpty())
                placed.insert(CommandOfEntry(item));
    // The buttons of the status bar hold their command as default action, so neither the menus nor
    // the toolbars above would reveal it.
    for (const QToolButton* button : window.statusBar()->findChildren<QToolButton*>())
        placed.insert(CommandOfEntry(button->defaultAction()));
    // Only the window's direct children are taken as popups; the submenus inside them are reached
    // by the walk.
    for (const QMenu* popup : window.findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        walk(popup);
    return placed;
}
} // namespace

TEST_F(MainWindowTest, MainMenuHoldsTheMenusInOrder)
{
    // The texts are compared with their ampersands, so a changed or lost keyboard mnemonic fails
    // the test as well.
    QStringList titles;
    for (QAction* top : Window->menuBar()->actions())
        titles << top->text();
    EXPECT_EQ(titles, QStringList({"&Tournament", "&Player", "&Draw", "&Order of play", "Mat Schedule", "&Report",
                                   "&Internet", "&Messages", "&Extra", "&Help"}));
    EXPECT_EQ(Window->Bar(bpMainMenu), Window->menuBar());
}

TEST_F(MainWindowTest, DrawMenuHasBothDrawPrintouts)
{
    // Both "Print Draws..." entries are in the tree at once, and the menu rules decide by
    // visibility which one the user gets. The doubled ampersand in "Seed && Make" is how Qt writes
    // a literal one.
    EXPECT_EQ(DumpMenu(MainMenu("mnuDraw")), MenuTreeLines(R"(
Print Draws... [DrawPrintQVF]
Print Draws... [DrawPrint]
Live Draw... [actDrawLiveDraw]
---
Seed && Make all draws... [actDrawMakeAllDraws]
Make Draws... [DrawMakeDraw]
Make Draw Qualifiers... [DrawMakeDrawQualifiers]
Schedule Tournament... [DrawScheduleTournament]
Schedule Per Day... [DrawSchedulePerDay]
Urgent Matches... [DrawUrgentMatches]
Rating Sections... [DrawRatingSections]
---
Clear Draws... [DrawClear]
Links... [DrawLinks]
Adjust Standings... [DrawStandings]
Match Numbers... [DrawMatchNrs]
---
Conflicts... [DrawCheckConflicts]
Check Rest Time... [DrawCheckRestTime]
Singles After Doubles... [DrawConflictSingleDouble]
Validate Schedule... [DrawValidateSchedule]
---
Automatic Seeding... [EntryAutoSeed]
Automatic Acceptance... [EntryAutoAccept]
Split Event... [EntrySplitEvent]
Exclude Players... [DrawExcludePlayers]
---
Add Draw [DrawAdd]
Delete Draw [DrawDelete]
---
Fixtures... [DrawFixtures]
Draw Location... [DrawLocation]
Calculate... [DrawCalculate]
Layout... [DrawLayout]
Export To Excel [DrawExportExcel]
)"));
    // The entries with their own caption follow their command's state.
    QAction* qvfEntry = MainMenu("mnuDraw")->actions().at(0);
    // The entry is a different QAction from the command, because it has its own caption. What
    // follows therefore checks that visibility, availability and triggering pass from one to the
    // other.
    TCommandAction* qvfPrint = Action("DrawPrintQVF");
    // The draw printing attaches the real dialog; the test's own handler stands in for it.
    Window->ActionManager().Detach("DrawPrintQVF");
    // Without a handler the command cannot run, and the entry has to show this by being disabled.
    EXPECT_FALSE(qvfEntry->isEnabled());
    qvfPrint->setVisible(false);
    EXPECT_FALSE(qvfEntry->isVisible());
    qvfPrint->setVisible(true);
    EXPECT_TRUE(qvfEntry->isVisible());
    int runs = 0;
    TTournament& tournament = *::Tournament;
    // The tournament is made active and the menus are set up again before the handler is attached,
    // because the entry should then be usable as it is with a file open.
    tournament.SetActive(true);
    Window->InitMenus();
    Window->ActionManager().Attach("DrawPrintQVF", [&runs] { ++runs; });
    EXPECT_TRUE(qvfEntry->isEnabled());
    qvfEntry->trigger();
    // Exactly one run: an entry that both forwards the click and is connected to the command
    // directly would give 2.
    EXPECT_EQ(runs, 1);
}

TEST_F(MainWindowTest, OrderOfPlayHelpAndSmallerMenus)
{
    EXPECT_EQ(DumpMenu(MainMenu("mnuOrderOfPlay")), MenuTreeLines(R"(
Print Order of Play... [OOPPrint]
Print Match Sign [OOPMatchSign]
Print All Match Signs [OOPMatchSigns]
---
Cell Properties... [OOPDoCellProperties]
Match Properties... [OOPDoMatchProperties]
Order of Play Properties... [OOPProperties]
Clear Order of Play [OOPClear]
Show Match List [OOPMatchList]
---
Find Player... [OOPFindPlayer]
---
Export To Excel [OOPExportExcel]
)"));
    // The seniors edition names its help and site after the federation's; "About" names the program.
    EXPECT_EQ(DumpMenu(MainMenu("mnuHelp")), MenuTreeLines(R"(
User Guide [HelpContents]
Officiating Portal [HelpWebSite]
Check for updates... [HelpAutoUpdate]
Select Sport... [HelpSelectSport]
Generate XML [HelpGenerateQVFResults]
---
&About QVF Masters Brackora [HelpAbout]
)"));
    // The two entries after the separator open further programs or windows through commands like
    // any other, so they too carry a name in brackets.
    EXPECT_EQ(DumpMenu(MainMenu("mnuExtra")), MenuTreeLines(R"(
Options... [ExtraOptions]
---
Zizevizero RI... [ExtraTournamentTV]
Brackora Network... [extraZJNetwork]
)"));
    // "Generate HTML" belongs to the tree although the menu rules hide it in all the
    // configurations tested for it. Being in the menu and being shown are separate matters, and
    // the dump is about the first.
    EXPECT_EQ(DumpMenu(MainMenu("mnuInternet")), MenuTreeLines(R"(
Publish... [InternetPublish]
Entries... [InternetEntries]
Download Sign-In [actInternetSignIn]
Download Results... [actInternetResults]
LTA Sync Entries... [InternetLTAEntries]
---
&Generate HTML... [InternetHTML]
)"));
    EXPECT_EQ(DumpMenu(MainMenu("mnuMessages")), MenuTreeLines(R"(
Send Players Email... [PlayersMail]
Send Players SMS... [PlayersSMS]
---
Send All... [MessagesSend]
Pickup Confirmations [MessagesPickup]
)"));
    EXPECT_EQ(DumpMenu(MainMenu("mnuMatSchedule")), MenuTreeLines(R"(
Make Draw [actJudoMakeEvent]
Preview Draw [actJudoPreviewDraw]
Print Draw [actJudoPrintDraw]
---
Generate Schedule [actJudoGenerate]
Clear Schedule [actJudoClearSchedule]
---
Schedule Properties... [actJudoScheduleProperties]
)"));
}

TEST_F(MainWindowTest, TournamentAndPlayerMenusWithTheirSubmenus)
{
    const QStringList tournament = DumpMenu(MainMenu("mnuTournament"));
    // Ensures that the slice of the last 4 lines further down starts inside the list.
    ASSERT_GE(tournament.size(), 20);
    EXPECT_EQ(tournament.mid(0, 17), MenuTreeLines(R"(
&New... [TournamentNew]
&Open... [TournamentOpen]
Save As New Tournament... [TournamentSaveAs]
&Close [TournamentClose]
---
Backup... [TournamentBackup]
Restore... [TournamentRestore]
---
KNLTB >
  Controleer Inschrijvingen... [KNLTBControleerInschrijvingen]
  Uitslagen versturen... [KNLTBUitslagen]
  ---
  Download Toernooi Definitie... [KNLTBDownloadDefinitie]
  Download Acceptance... [actDownloadAcceptance]
  ---
  Tournament Definitions... [actTournamentDefinitions]
LTA Player Validation... [TournamentLTAPlayerValidation]
)"));
    EXPECT_EQ(tournament.mid(tournament.size() - 4), MenuTreeLines(R"(
---
&Properties... [TournamentProperties]
Income and Expense... [TournamentIncome]
E&xit [TournamentExit]
)"));
    // The first 17 and the last 4 lines are compared by text; the 23 between them are covered by
    // this total only, so a renamed entry there passes while an added or removed one fails.
    EXPECT_EQ(tournament.size(), 44);

    const QStringList player = DumpMenu(MainMenu("mnuPlayer"));
    // The submenu is looked up by its caption, so entries may be added above it without breaking
    // the test. A missing caption gives -1, which the assertion stops before it is used as a start
    // position.
    const int database = int(player.indexOf("Player Database >"));
    ASSERT_GE(database, 0);
    // 11 lines: the caption of the submenu and the 10 indented lines under it, separators
    // included.
    EXPECT_EQ(player.mid(database, 11), MenuTreeLines(R"(
Player Database >
  Copy To Player Database [PlayersCopyToDatabase]
  Pickup From Player Database... [PlayersGetFromDatabase]
  Validate Players... [PlayerValidatePlayerDB]
  Email Player Database... [PlayersEmailDB]
  ---
  Import To Player Database... [PlayersImport]
  Export Player Database [PlayerExportPlayerDatabase]
  Download Player Database... [PlayerDatabaseDownload]
  ---
  Clear Player Database [PlayersClearDatabase]
)"));
    // Checks both ends of the menu, so an entry put before the first or after the last one is
    // noticed.
    EXPECT_EQ(player.first(3), QStringList({"Add Player [PlayerAdd]", "Delete Player [PlayerDelete]",
                                            "Insert Entry... [EntryInsertEntry]"}));
    EXPECT_EQ(player.last(), "Maak SEPA Incasso Bestand... [PlayersGenerateSEPA]");
}

TEST_F(MainWindowTest, ReportMenuRepeatsTheOrderOfPlayPrintout)
{
    QStringList submenus;
    for (QAction* entry : MainMenu("mnuReport")->actions())
        submenus << entry->text();
    EXPECT_EQ(submenus, QStringList({"Matches", "Draws", "Players", "Entries", "Tournament"}));
    // The order of play printout sits here under the same command name as in the Order of play
    // menu, so both entries share one handler and one state.
    const QStringList matches = DumpMenu(MainMenu("mnuReportMatches"));
    EXPECT_EQ(matches.first(3),
              QStringList({"Print Order of Play... [OOPPrint]", "Matches... [ReportMatches]", "---"}));
    // Of the 16 lines only the first 3 and the two at positions 7 and 8 are compared by text; the
    // total guards the others against additions and removals.
    EXPECT_EQ(matches.size(), 16);
    // The list of a location's matches sits with the court schedule, the report it shares its help with.
    EXPECT_EQ(matches.mid(7, 2), QStringList({"Court Schedule... [ReportCourtSchedule]",
                                              "Matches Per Location... [ReportMatchesPerLocation]"}));
    EXPECT_FALSE(MainMenu("mnuReportMatches")->menuAction()->icon().isNull());
    EXPECT_EQ(DumpMenu(MainMenu("mnuReportEntries")).first(2),
              QStringList({"Entries... [ReportEntries]", "Entry Lists... [ReportQVFList]"}));
    const QStringList players = DumpMenu(MainMenu("mnuReportPlayers"));
    // The slice skips the first 2 lines and takes the caption "First Matches" with its 5 entries.
    EXPECT_EQ(players.mid(2, 6), MenuTreeLines(R"(
First Matches >
  E-mail [ReportFirstMatchMail]
  SMS [ReportFirstMatchSMS]
  List [ReportFirstMatchList]
  Labels [ReportFirstMatchLabels]
  Excel File (mail merge) [ReportFirstMatchExport]
)"));
    EXPECT_EQ(DumpMenu(MainMenu("mnuReportTournament")).last(), "Mat Planning... [actReportMatScheduleJudo]");
    EXPECT_EQ(DumpMenu(MainMenu("mnuReportTournament")).size(), 27);
    // The federation's returned forms close the group of the federations' paper forms.
    EXPECT_EQ(DumpMenu(MainMenu("mnuReportTournament")).mid(7, 3),
              QStringList({"Withdrawals && Retirements... [ReportWithdrawals]",
                           "LTA Administration Form [ReportLTAAdministration]", "---"}));
}

TEST_F(MainWindowTest, InertAndCodeOnlyCommandsAppearNowhere)
{
    // All places are collected once, and then the window's full list of commands is held against
    // them. This catches both directions: a command that should be nowhere but is placed, and one
    // that should be somewhere but is not.
    const QSet<QString> placed = PlacedCommands(*Window);
    QStringList unplaced;
    for (const TCommandAction* action : Window->ActionManager().Actions()) {
        const QString name = action->objectName();
        // Inert and code-only commands must not be placed. The others are gathered when they have
        // no place, so that the failure message lists them together instead of stopping at one.
        if (IsInertAction(name) || IsCodeOnlyAction(name))
            EXPECT_FALSE(placed.contains(name)) << name.toStdString();
        else if (!placed.contains(name))
            unplaced << name;
    }
    // The match lists put their commands into their popup menu when they open it; the others are reached
    // from the windows that show them.
    EXPECT_EQ(unplaced, QStringList({"MatchScoreSheet", "MatchSchedule", "MatchMoveUp", "MatchMoveDown",
                                     "MatchAllMatchesOnCourt", "ReportMatchesPerEvent", "HelpSystemInfo"}));
}

TEST_F(MainWindowTest, PopupMenusBelongToTheWindow)
{
    const char* const names[] = {"PopupDraw",      "PopupSchemas",       "PopupMatch",  "PopupEntry",
                                 "PopupCourts",    "PopupCourtsFree",    "PopupNotes",  "PopupPlayer",
                                 "PopupMessages",  "PopupCourtoverview", "PopupOOP",    "popupEventSchedule",
                                 "popupJudoEvent", "popupBlock",         "popupWeighIn"};
    for (const char* name : names) {
        QMenu* popup = Window->Popup(QLatin1String(name));
        ASSERT_NE(popup, nullptr) << name;
        // Being children of the window, the popups are deleted with it. PlacedCommands depends on
        // this as well, because it looks for popups among the window's direct children.
        EXPECT_EQ(popup->parent(), Window.get()) << name;
    }
    // An unknown name gives a null pointer; no empty menu is created for it.
    EXPECT_EQ(Window->Popup("NoSuchPopup"), nullptr);
    EXPECT_TRUE(Window->Popup("PopupMatch")->actions().isEmpty());

    // "Highlight >" is a submenu with a command behind it, so its line ends in a name in brackets,
    // unlike the submenus of the other popups.
    EXPECT_EQ(DumpMenu(Window->Popup("PopupDraw")), MenuTreeLines(R"(
Match Properties... [DrawMatchProperties]
Schedule Match... [DrawSchedule]
Schedule Round... [DrawScheduleRound]
Schedule Round Robin... [DrawScheduleRoundRobin]
---
Show Match [DrawShowMatch]
Clear Match [DrawClearMatch]
Clear Round Schedule [DrawClearRoundSchedule]
---
Round Robin Results... [actDrawRoundRobinResults]
Generate Swiss Ladder... [DrawGenerateSwissLadder]
---
Print... [DrawPrintThis]
---
Select Entry [DrawSelectEntry]
Delete Entry From Draw [DrawDeleteEntry]
Switch Player1 and Player2 [MatchSwitch12]
Entry Properties [DrawEntryProperties]
Change Partner... [DrawChangePartner]
---
Forward Byes [DrawForwardByes]
Footer... [DrawFooter]
Links... [DrawLinksThis]
Adjust Standings... [DrawStandingsThis]
---
Revised [DrawRevisedDraw]
Highlight > [DrawHighLightMatch]
)"));
    // Submenus without indented lines, such as "Sign In" or "Move To", are empty at this point and
    // get their entries at run time. "Sign In Consolation" has two fixed entries from the start.
    EXPECT_EQ(DumpMenu(Window->Popup("PopupEntry")), MenuTreeLines(R"(
Sign In >
Sign In Consolation >
  <None> [EntrySignInConsolationNone]
  Signed In [EntrySignInConsolationSignedIn]
Main Draw Status >
Qualifying Draw Status >
Accept TB >
Seed TB >
---
Move To >
Copy To >
Insert Entry... [EntryInsertEntry]
Delete Entry [EntryDeleteEntry]
Re-validate... [EntryReValidate]
---
Switch Player1 and Player2 [EntrySwitch12]
Split Event... [EntrySplitEvent]
Move To Event... [EntryMoveToEvent]
Copy To Event... [EntryCopyToEvent]
Automatic Seeding... [EntryAutoSeed]
Renumber [entryRenumber]
Selection on National Ranking [EntrySelectNationalRanking]
Make Draw... [EntryMakeDraw]
Chip List [EntryChipNumbers]
Copy Qualifying Finalists [EntryCopyQualifyingFinalists]
Print... [EntryPrintThis]
---
Properties... [EntryListProperties]
)"));
    EXPECT_EQ(DumpMenu(Window->Popup("PopupOOP")), MenuTreeLines(R"(
Match Properties... [OOPDoMatchProperties]
Heading >
Cell Properties... [OOPDoCellProperties]
Fill Entire Row [oopFillRow]
Order of Play Properties... [OOPProperties]
Locked [OOPLock]
---
Livescore [OOPMatchLivescore]
Videostreaming [OOPMatchVideoStreaming]
---
Show In Draw [OOPShowInDraw]
Clear Match [OOPClearMatch]
Clear Row [oopClearRow]
Clear Order of Play [OOPClear]
Find Player... [OOPFindPlayer]
Show Match List [OOPMatchList]
---
Print Order of Play... [OOPPrint]
Print Match Sign [OOPMatchSign]
ScoreSheet [OOPScoreSheet]
)"));
    // "Not Sent" and "Confirmed" have no brackets because they are plain entries without a
    // command. They are found by object name instead, as the test of the run-time submenus does.
    EXPECT_EQ(DumpMenu(Window->Popup("PopupMessages")), MenuTreeLines(R"(
Send Players Email... [PlayersMail]
Send Players SMS... [PlayersSMS]
---
Set Status >
  Not Sent
  Confirmed
---
Delete [MessagesDelete]
---
Show Player [MessageGotoPlayer]
)"));
    EXPECT_EQ(DumpMenu(Window->Popup("PopupPlayer")), MenuTreeLines(R"(
Properties... [PlayerProperties]
---
Find In Draw [PlayerFind]
Show Matches [PlayerShowMatches]
Show In Roster [PlayerShowInEntryList]
---
Send Email... [PlayerSendEmail]
Send SMS... [PlayerSendSMS]
---
Add Player [PlayerAdd]
Delete Player [PlayerDelete]
Merge... [PlayerMerge]
)"));
    EXPECT_EQ(DumpMenu(Window->Popup("PopupSchemas")),
              QStringList({"Add Draw [DrawAdd]", "Delete Draw [DrawDelete]", "---", "Properties... [DrawProperties]",
                           "---", "Scoring Format... [actDrawScoringFormat]"}));
    EXPECT_EQ(DumpMenu(Window->Popup("PopupNotes")),
              QStringList({"Add [NotesAdd]", "Delete [NotesDelete]", "---", "Show Player [NoteGotoSpeler]"}));
    EXPECT_EQ(DumpMenu(Window->Popup("PopupCourtoverview")), QStringList({"Free Court [CourtOverviewFreeCourt]"}));
    EXPECT_EQ(DumpMenu(Window->Popup("popupJudoEvent")),
              QStringList({"Show Draw [actJudoGotoDraw]", "---", "Print Draw [actJudoPrintDraw]",
                           "Preview Draw [actJudoPreviewDraw]", "Make Draw [actJudoMakeEvent]", "---",
                           "Delete Draws [actJudoDeleteDraws]"}));
    // Only the number of lines is checked for this popup, so a changed caption in it goes
    // unnoticed here.
    EXPECT_EQ(DumpMenu(Window->Popup("popupEventSchedule")).size(), 14);
    EXPECT_EQ(DumpMenu(Window->Popup("popupBlock")), QStringList({"Block Properties... [actJudoBlockProperties]"}));
    EXPECT_EQ(DumpMenu(Window->Popup("popupWeighIn")), QStringList({"Classify Player [actJudoClassifyPlayer]"}));
}

TEST_F(MainWindowTest, SubmenusFilledAtRunTimeAreUsableOnlyWhenFilled)
{
    QMenu* moveTo = Window->Popup("PopupEntry")->findChild<QMenu*>("dxBarSubEntryMoveTo");
    ASSERT_NE(moveTo, nullptr);
    // An empty submenu is disabled. The state has to follow at once when an entry is added or the
    // menu is cleared, since nothing opens the menu between these steps.
    EXPECT_FALSE(moveTo->menuAction()->isEnabled());
    moveTo->addAction("Qualifying");
    EXPECT_TRUE(moveTo->menuAction()->isEnabled());
    moveTo->clear();
    EXPECT_FALSE(moveTo->menuAction()->isEnabled());

    // The highlight submenu stands for its command.
    QMenu* highlight = Window->Popup("PopupDraw")->findChild<QMenu*>("dxBarSubDrawHighlight");
    ASSERT_NE(highlight, nullptr);
    // The window has attached its own handler already, so it is removed to see the disabled state
    // and then replaced by an empty one.
    Window->ActionManager().Detach("DrawHighLightMatch");
    EXPECT_FALSE(highlight->menuAction()->isEnabled());
    Window->ActionManager().Attach("DrawHighLightMatch", [] {});
    // The draw commands make it available once a cell is chosen.
    Window->ActionManager().Find("DrawHighLightMatch")->SetAvailable(true);
    // No entry was added to this submenu, yet it is enabled: its state comes from the command and
    // not from its contents, the opposite of "Move To" above.
    EXPECT_TRUE(highlight->menuAction()->isEnabled());

    // The messages view gives the status items their handlers and enables them.
    for (const char* name : {"dxBarBtnMessageNotSent", "dxBarBtnMessageConfirmed"}) {
        // These entries have no command, so findChild on the popup is the way to them; it also
        // searches the "Set Status" submenu.
        auto* item = Window->Popup("PopupMessages")->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_FALSE(item->isEnabled());
    }
}

TEST_F(MainWindowTest, ToolbarsInTheirOrderAndFixed)
{
    const std::pair<TBarPosition, const char*> bars[] = {
        {bpTournament, "Tournament"}, {bpRoster, "Roster"}, {bpDraw, "Draw"},
        {bpMatch, "Match"},           {bpNotes, "Notes"},   {bpJudo, "Judo"},
    };
    QList<QToolBar*> inOrder;
    for (const auto& [position, caption] : bars) {
        QToolBar* bar = Window->Toolbar(position);
        ASSERT_NE(bar, nullptr) << caption;
        EXPECT_EQ(bar->windowTitle(), caption);
        EXPECT_FALSE(bar->isMovable());
        EXPECT_FALSE(bar->isFloatable());
        EXPECT_EQ(Window->toolBarArea(bar), Qt::TopToolBarArea);
        // No break before any of the six bars means that they share a single row at the top.
        EXPECT_FALSE(Window->toolBarBreak(bar));
        inOrder << bar;
    }
    // Equals the number of bars in the table above, so a toolbar missing from the table makes this
    // fail.
    EXPECT_EQ(Window->findChildren<QToolBar*>().size(), 6);
    EXPECT_EQ(Window->Bar(bpStatus), Window->statusBar());
    // Bar gives any of the window's bars, while Toolbar is limited to real toolbars and answers
    // null for the status bar.
    EXPECT_EQ(Window->Toolbar(bpStatus), nullptr);
    // No menu to hide or customise the bars.
    QMenu* customise = Window->createPopupMenu();
    // QMainWindow asks this function for the menu of a right click on a bar, and null means that
    // none appears.
    EXPECT_EQ(customise, nullptr);
    // At the start no view is active: only the Tournament toolbar shows.
    Window->show();
    // isVisible is true only for a widget on a window that is itself shown, hence the call to show
    // before this loop.
    for (QToolBar* bar : inOrder)
        EXPECT_EQ(bar->isVisible(), bar == Window->Toolbar(bpTournament)) << bar->windowTitle().toStdString();

    // Gives the object names of a bar's entries from left to right, with "|" for a separator, so
    // both order and grouping are compared. For a command the object name is the command's name;
    // the search toggle "dxBarBtnSearchMatch" is a plain action with its own.
    auto items = [](QToolBar* bar) {
        QStringList names;
        for (QAction* item : bar->actions())
            names << (item->isSeparator() ? QStringLiteral("|") : item->objectName());
        return names;
    };
    EXPECT_EQ(items(Window->Toolbar(bpTournament)),
              QStringList({"TournamentNew", "TournamentOpen", "TournamentBackup", "TournamentRestore",
                           "TournamentProperties", "TournamentPrint", "InternetPublish", "TournamentQVFResults",
                           "MessagesSend", "|", "PlayerAdd", "PlayerDelete", "PlayerFindInDraw", "PlayerMatches"}));
    EXPECT_EQ(items(Window->Toolbar(bpRoster)),
              QStringList({"EntryListProperties", "EntryAutoAccept", "EntryAutoSeed", "DrawAdd", "DrawDelete"}));
    EXPECT_EQ(items(Window->Toolbar(bpDraw)),
              QStringList({"DrawSchedule", "DrawScheduleRound", "DrawClearMatch", "DrawMatchProperties",
                           "DrawShowMatch", "|", "DrawSelectEntry", "DrawDeleteEntry", "DrawMakeDraw",
                           "DrawScheduleTournament", "DrawChangePartner"}));
    EXPECT_EQ(items(Window->Toolbar(bpMatch)), QStringList({"MatchToCourt", "MatchFreeCourt", "MatchPropertiesLV",
                                                            "MatchShowInDraw", "dxBarBtnSearchMatch"}));
    EXPECT_EQ(items(Window->Toolbar(bpNotes)), QStringList({"NotesAdd", "NotesDelete"}));
    EXPECT_EQ(items(Window->Toolbar(bpJudo)),
              QStringList({"actJudoGenerate", "actJudoClearSchedule", "actJudoMakeEvent", "actJudoGotoDraw"}));
}

TEST_F(MainWindowTest, FindToggleShowsTheMatchesSearchBar)
{
    QAction* find = Window->Toolbar(bpMatch)->findChild<QAction*>("dxBarBtnSearchMatch");
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(find->text(), "Find");
    EXPECT_TRUE(find->isCheckable());
    // The matches view gives the handler.
    EXPECT_TRUE(find->isEnabled());
    // The options say whether the search bar starts shown.
    const bool initially = find->isChecked();
    EXPECT_EQ(initially, Configuration().ShowMatchSearch);
    QWidget* bar = Window->findChild<QWidget*>("pnlSearchMatch");
    ASSERT_NE(bar, nullptr);
    find->setChecked(true);
    // The window is not shown in this test, so isVisible would be false in either case; visibility
    // relative to the parent gives the state the toggle has set.
    EXPECT_TRUE(bar->isVisibleTo(bar->parentWidget()));
    find->setChecked(false);
    EXPECT_FALSE(bar->isVisibleTo(bar->parentWidget()));
    // Toggle and setting are put back to where they started, as the configuration lives outside
    // the window and later tests may read it.
    find->setChecked(initially);
    Configuration().ShowMatchSearch = initially;
    QList<bool> shown;
    // From here on the test's handler receives the new state at each toggle. If the bar started
    // hidden, two triggers give true and then false; if it started shown, the other way round.
    Window->SetMatchSearchHandler([&shown](bool down) { shown << down; });
    EXPECT_TRUE(find->isEnabled());
    find->trigger();
    find->trigger();
    EXPECT_EQ(shown, QList<bool>({!initially, initially}));
}

TEST_F(MainWindowTest, CourtDropDownsListTheCourtsEachTimeTheyOpen)
{
    for (const char* name : {"MatchToCourt", "MatchFreeCourt"}) {
        auto* button = qobject_cast<QToolButton*>(Window->Toolbar(bpMatch)->widgetForAction(Action(name)));
        ASSERT_NE(button, nullptr) << name;
        // This mode splits the button: a click on the picture runs the command itself, and only
        // the arrow opens the list of courts.
        EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    }
    // The lists are filled when the menu announces that it is about to open. The test emits that
    // signal itself, so no popup has to be opened on the screen.
    QMenu* courts = Window->Popup("PopupCourts");
    QMenu* freeCourts = Window->Popup("PopupCourtsFree");
    EXPECT_EQ(qobject_cast<QToolButton*>(Window->Toolbar(bpMatch)->widgetForAction(Action("MatchToCourt")))->menu(),
              courts);
    EXPECT_EQ(qobject_cast<QToolButton*>(Window->Toolbar(bpMatch)->widgetForAction(Action("MatchFreeCourt")))->menu(),
              freeCourts);

    // Without courts there is nothing to list.
    emit courts->aboutToShow();
    EXPECT_TRUE(courts->actions().isEmpty());
    TTournament& tournament = *::Tournament;
    TCourt* one = tournament.Courts->Add();
    one->FID = 11;
    one->FName = "Centre Court";
    TCourt* two = tournament.Courts->Add();
    two->FID = 12;
    two->FName = "Court 2";
    TMatch* playing = tournament.Matches->Add();
    // A match on the court makes it occupied, which shows below in its picture.
    two->FMatch = playing;

    emit courts->aboutToShow();
    ASSERT_EQ(courts->actions().size(), 2);
    EXPECT_EQ(courts->actions()[0]->text(), "Centre Court");
    // The entry carries the court's id, 12, and not its position in the list, which is 1.
    EXPECT_EQ(courts->actions()[1]->data().toInt(), 12);
    // Choosable: the Matches view gives the handlers.
    EXPECT_TRUE(courts->actions()[0]->isEnabled());
    const TImageAtlas& atlas = Window->Atlas();
    const int courtImage = Action("MatchToCourt")->ImageIndex();
    // Icons have no comparison of their contents, so they are drawn at 16 pixels and compared as
    // images. A free court has the command's own picture, and an occupied one has the next picture
    // in the atlas.
    EXPECT_EQ(courts->actions()[0]->icon().pixmap(16).toImage(), atlas.Picture(courtImage, 16).toImage());
    EXPECT_EQ(courts->actions()[1]->icon().pixmap(16).toImage(), atlas.Picture(courtImage + 1, 16).toImage());

    QList<int> toCourt, freed;
    // Both handlers take a court's id; separate lists show that neither menu calls the handler of
    // the other.
    Window->SetCourtMenuHandlers([&toCourt](int id) { toCourt << id; }, [&freed](int id) { freed << id; });
    TCourt* three = tournament.Courts->Add();
    three->FID = 13;
    three->FName = "Court 3";
    // The match leaves the second court, so the next filling has to give it the picture of a free
    // court again.
    two->FMatch = nullptr;
    emit courts->aboutToShow();
    emit freeCourts->aboutToShow();
    // The list is rebuilt and not extended: with the 2 old entries left in place, there would be 5
    // instead of 3.
    ASSERT_EQ(courts->actions().size(), 3);
    ASSERT_EQ(freeCourts->actions().size(), 3);
    EXPECT_EQ(courts->actions()[1]->icon().pixmap(16).toImage(), atlas.Picture(courtImage, 16).toImage());
    // The third entry must report id 13 to the one handler, and the first entry of the other menu
    // id 11 to the other.
    courts->actions()[2]->trigger();
    freeCourts->actions()[0]->trigger();
    EXPECT_EQ(toCourt, QList<int>({13}));
    EXPECT_EQ(freed, QList<int>({11}));
    courts->clear();
    freeCourts->clear();
}

// The header's picture and the side bar's are drawn each in its own cell until a size is asked for often:
// the pixels are the ones the whole sheet of that size gives, at every size the window uses.
TEST_F(MainWindowTest, AtlasPicturesDrawnAloneMatchTheWholeSheet)
{
    // Both atlases read the same drawing. The first is asked for three pictures per size, few
    // enough to be drawn cell by cell, while the second is asked for many so that it draws the
    // sheet as a whole.
    TImageAtlas alone;
    TImageAtlas sheet;
    ASSERT_TRUE(alone.LoadFromArchive(TImageAtlas::SmallMember()));
    ASSERT_TRUE(sheet.LoadFromArchive(TImageAtlas::SmallMember()));
    QList<int> pictures;
    // Cells of the sheet can be empty, so only the indexes that hold a picture are collected.
    for (int index = 0; index < alone.Count(); ++index)
        if (alone.HasPicture(index))
            pictures << index;
    // More than 20 are needed because the loop below reads positions 0 to 19 of this list without
    // a check.
    ASSERT_GT(pictures.size(), 20);
    for (const int size : {24, 32, 48}) {
        // Enough pictures of the size for the second atlas to draw its whole sheet.
        for (int i = 0; i < 20; ++i)
            sheet.Picture(pictures[i], size);
        // The first, the middle and the last picture lie far apart on the sheet, so an offset that
        // grows with the position would show in at least one of them.
        for (const int index : {pictures.first(), pictures[pictures.size() / 2], pictures.last()}) {
            const QImage one = alone.Picture(index, size).toImage();
            EXPECT_EQ(one.size(), QSize(size, size));
            EXPECT_EQ(one, sheet.Picture(index, size).toImage()) << "picture " << index << " at " << size;
        }
    }
    // The window's own header picture is the cell of the overview's picture.
    const QLabel* header = Window->findChild<QLabel*>(QStringLiteral("imgOutlookCaption"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->pixmap().toImage(), sheet.Picture(48, 24).toImage());
}

// The window's drawing is read and drawn beside the start; the window takes it only from the archive it reads
// itself, and not from one the archive's check has set aside.
TEST_F(MainWindowTest, AnAtlasPreparedBesideTheStartIsTakenOnlyFromTheArchiveInUse)
{
    // One row of cells with pictures in the first and the third.
    const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='256' height='16' viewBox='0 0 256 16'>"
                           "<rect x='1' y='1' width='14' height='14' fill='#c00000'/>"
                           "<circle cx='40' cy='8' r='6' fill='#0060c0'/></svg>";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString drawing = folder.filePath(QStringLiteral("cells.svg"));
    {
        // The inner block ends the life of the file object, which writes out its buffer and closes
        // it before the drawing is packed into the archive.
        QFile file(drawing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(svg);
    }
    ArchiveOneFile(QDir(folder.path()).filePath(QString::fromLatin1(SystemArchiveName)), drawing);
    const QString member = QStringLiteral("cells.svg");
    // Loaded straight from the bytes, this atlas is the reference for the one that goes through
    // the archive.
    TImageAtlas direct;
    ASSERT_TRUE(direct.Load(svg));
    // Cells are 16 wide: the rectangle lies in cell 0 and the circle, from x 34 to 46, in cell 2,
    // which runs from 32 to 48. The count ends at the last filled cell, so it is 3 although the
    // drawing has room for 16.
    ASSERT_EQ(direct.Count(), 3);

    // From the archive in use: the same pictures as the drawing read at once.
    SetProgramFolder(folder.path());
    // Preparing only starts the work for this folder and member; LoadFromArchive then asks for the
    // same member and must end up with the same pictures as the direct load.
    TImageAtlas::PrepareFromArchive(folder.path(), member);
    TImageAtlas prepared;
    ASSERT_TRUE(prepared.LoadFromArchive(member));
    ASSERT_EQ(prepared.Count(), 3);
    EXPECT_TRUE(prepared.HasPicture(0));
    // The empty cell in the middle is counted but reports no picture, so indexes stay tied to the
    // position on the sheet.
    EXPECT_FALSE(prepared.HasPicture(1));
    EXPECT_TRUE(prepared.HasPicture(2));
    for (const int size : {16, 32})
        for (const int index : {0, 2})
            EXPECT_EQ(prepared.Picture(index, size).toImage(), direct.Picture(index, size).toImage())
                << "picture " << index << " at " << size;

    // Set aside by the check meanwhile: nothing, as the window's own read finds.
    TImageAtlas::PrepareFromArchive(folder.path(), member);
    // The archive is set aside after the preparation, because the point is that a drawing already
    // prepared is turned down when the archive is no longer in use.
    SetAsideSystemArchive(true);
    TImageAtlas asideAtlas;
    EXPECT_FALSE(asideAtlas.LoadFromArchive(member));
    EXPECT_EQ(asideAtlas.Count(), 0);
    // The mark is not part of the atlas or the window, so it is cleared for what follows.
    SetAsideSystemArchive(false);

    // Another folder's archive: the program's own archive has no such member.
    SetProgramFolder(BuildFolder());
    // The program folder already points to the build folder again, so this drawing is prepared
    // from an archive the program does not use. Returning to the build folder also leaves the
    // tests after this one with their usual archive.
    TImageAtlas::PrepareFromArchive(folder.path(), member);
    TImageAtlas other;
    EXPECT_FALSE(other.LoadFromArchive(member));
    EXPECT_EQ(other.Count(), 0);
}

TEST_F(MainWindowTest, StatusBarHoldsTheFinishedMatchesButtonAndTheText)
{
    // The window has to be shown, since the checks of the button use isVisible, which is false for
    // everything on a hidden window.
    Window->show();
    auto* finished = Window->statusBar()->findChild<QToolButton*>("btnFinishedMatches");
    ASSERT_NE(finished, nullptr);
    // As the command is the button's default action, the button takes its text and visibility from
    // it; making the command visible is enough to bring up the button.
    EXPECT_EQ(finished->defaultAction(), Action("ExtraFinishedMatches"));
    EXPECT_FALSE(finished->isVisible());
    Action("ExtraFinishedMatches")->setVisible(true);
    EXPECT_TRUE(finished->isVisible());
    EXPECT_EQ(finished->text(), "Finished Matches");

    EXPECT_TRUE(Window->StatusText().isEmpty());
    Window->SetStatusText("12 Players");
    EXPECT_EQ(Window->StatusText(), "12 Players");
    // The label is read as well as the window's own accessor, so the text is known to reach the
    // status bar and not just a stored value.
    auto* field = Window->statusBar()->findChild<QLabel*>("lblStatusText");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "12 Players");
}
