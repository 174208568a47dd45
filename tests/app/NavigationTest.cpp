/*
 * Drives the main window through its menus, navigation list, views, splitters and shortcut keys,
 * and checks what a user would see. The tests fill the global Tournament and switch it on or off,
 * then call InitMenus, BuildNavigation or ShowView, because menus, captions and navigation are
 * worked out at those calls and not when the model changes. Edition, organisation defaults and a
 * few flags are global too, so a test that changes them has to put them back. Key events go to the
 * focused control, and handlers that only record a name stand in for real commands, so the order
 * in which they ran can be compared.
 */
#include "app/window/MainMenuRules.h"
#include "federation/ui/FederationLaunchers.h"
#include "platform/ui/Launchers.h"
#include "database/Datamod.h"
#include "database/DatamodSettings.h"
#include "model/matches/Matches.h"
#include "model/players/Messages.h"
#include "model/core/Organizations.h"
#include "model/players/PlayerRecords.h"
#include "model/players/Players.h"
#include "model/schedule/Schedule.h"
#include "model/core/Tournament.h"
#include "model/finance/TournamentInformation.h"
#include "platform/system/Edition.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
QStringList NavigationCaptions(const TfrmMain& window)
{
    QStringList captions;
    for (int i = 0; i < window.Navigation()->count(); ++i)
        captions << window.Navigation()->item(i)->text();
    return captions;
}

// The window as a user sees it: an open tournament of a sport and organisation, the profile computed.
class NavigationTest : public MainWindowTest {
  protected:
    // The organisation defaults are global and outlive the window. Without the reset a test would
    // start with the imports and menus of the one before it.
    void TearDown() override
    {
        MainWindowTest::TearDown();
        SetOrganizationDefaults(0, 0);
    }
    // Organisation and sport go both into the tournament and into the global defaults.
    // SetOrganizationDefaults takes them in the opposite order to this helper.
    void OpenTournament(TTournament& tournament, int sport, int organization)
    {
        tournament.FSport = TSport(sport);
        tournament.FOrganization = organization;
        tournament.SetActive(true);
        SetOrganizationDefaults(organization, sport);
    }
    // Sends a key to whatever has the focus, as the keyboard does.
    void Press(int key, Qt::KeyboardModifiers modifiers, const QString& text = QString())
    {
        // With no focused control the window itself receives the key.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Window.get();
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and its effects can be checked as soon as Press returns.
        QCoreApplication::sendEvent(target, &press);
    }
    // Showing and activating a window take effect through events. They are processed before
    // setFocus, since a control gets the real focus only in an active window, and once more so
    // that the focus change has arrived.
    void ShowAndFocus(QWidget* control)
    {
        Window->show();
        Window->activateWindow();
        QApplication::processEvents();
        control->setFocus();
        QApplication::processEvents();
    }
    // The object name is what marks this edit as the players' search box. The page is its parent
    // and deletes it.
    QLineEdit* AddPlayerSearchBox()
    {
        auto* search = new QLineEdit(Window->Page(piPlayers));
        search->setObjectName(KPlayerSearchBox);
        Window->Page(piPlayers)->layout()->addWidget(search);
        return search;
    }
    // The visible entries of a main menu that show the caption.
    int VisibleEntries(const char* menu, const QString& caption)
    {
        // Counting, where a search would stop at the first hit, also reveals two commands that
        // show the same caption at once.
        int count = 0;
        for (QAction* entry : MainMenu(menu)->actions())
            if (entry->isVisible() && entry->text() == caption)
                ++count;
        return count;
    }
};
} // namespace

TEST_F(NavigationTest, SeniorsEditionTennisOpenAndClosed)
{
    ScopedEdition edition(6);
    TTournament& tournament = *::Tournament;
    OpenTournament(tournament, spTennis, 0);
    // Empty handlers are enough, since the test only asks whether these commands are shown and
    // enabled and never runs them.
    Window->ActionManager().Attach("ExtraOptions", [] {});
    Window->ActionManager().Attach("TournamentClose", [] {});
    Window->InitMenus();
    EXPECT_TRUE(Action("ReportFinalPositions")->isVisible());
    EXPECT_FALSE(Action("TournamentSaveAs")->isVisible());
    EXPECT_EQ(Action("TournamentQVFResults")->text(), "Send QVF Results...");
    EXPECT_TRUE(Action("ExtraOptions")->isVisible());
    EXPECT_TRUE(Action("ExtraOptions")->isEnabled());
    EXPECT_TRUE(Action("TournamentClose")->isEnabled());
    EXPECT_TRUE(Window->Navigation()->isEnabled());
    // The federation editions' tournament dialog has its launcher: the command is attached.
    EXPECT_TRUE(Action("TournamentProperties")->Available());
    EXPECT_TRUE(Action("TournamentProperties")->isEnabled());

    tournament.SetActive(false);
    Window->InitMenus();
    // With the tournament closed every command has to be disabled, except those that
    // KeepsAvailability names.
    for (const TCommandAction* action : Window->ActionManager().Actions())
        if (!KeepsAvailability(action->objectName())) {
            EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
        }
    // One command from each side of the rule is checked by name. If the rule exempted everything,
    // the loop above would check nothing and still pass.
    EXPECT_FALSE(Action("TournamentClose")->isEnabled());
    EXPECT_TRUE(Action("ExtraOptions")->isEnabled());
    EXPECT_FALSE(Window->Navigation()->isEnabled());
    // The toolbar and menu entries follow their commands.
    EXPECT_FALSE(MainMenu("mnuTournament")->actions().at(3)->isEnabled());
}

TEST_F(NavigationTest, CaptionIsTheTitleTheTournamentAndTheMarks)
{
    TTournament& tournament = *::Tournament;
    // The name is filled in while the tournament is still closed, so the first caption shows that
    // a name alone does not reach the title.
    TTournamentInformation* information = tournament.TournamentInformations->Add();
    information->FTournamentName = "Spring Open";
    tournament.TournamentInformation = information;
    Window->InitMenus();
    EXPECT_EQ(Window->windowTitle(), ApplicationTitle());

    OpenTournament(tournament, spTennis, 0);
    Window->InitMenus();
    EXPECT_EQ(Window->windowTitle(), ApplicationTitle() + " - Spring Open");

    tournament.SetActive(false);
    // The marks do not depend on an open tournament. They follow the title in a fixed order: live
    // score, test, development.
    Window->SetLiveScoreLinkOn(true);
    TestEnvironment = true;
    DevEnvironment = true;
    Window->InitMenus();
    // The flags are global, so they go back to false as soon as the caption has been computed.
    TestEnvironment = false;
    DevEnvironment = false;
    EXPECT_EQ(Window->windowTitle(),
              ApplicationTitle() + " - LIVESCORE - *** TESTOMGEVING *** - *** DEV ENVIRONMENT ***");
}

TEST_F(NavigationTest, OnePrintDrawsEntryInEveryEdition)
{
    TTournament& tournament = *::Tournament;
    OpenTournament(tournament, spTennis, 0);
    for (int edition : {0, 1, 2, 5, 6, 7, 8}) {
        // The edition is fixed for the life of the program.
        ScopedEdition scoped(edition);
        // No InitMenus follows: the window must settle its menus while it is built, from the
        // tournament that is already open.
        Window = std::make_unique<TfrmMain>();
        // DrawPrintQVF and DrawPrint both stand for printing draws. Edition 0 shows the second and
        // the other editions the first, so exactly one entry may carry the caption.
        EXPECT_EQ(VisibleEntries("mnuDraw", "Print Draws..."), 1) << edition;
        EXPECT_EQ(Action("DrawPrintQVF")->isVisible(), edition != 0) << edition;
        EXPECT_EQ(Action("DrawPrint")->isVisible(), edition == 0) << edition;
        EXPECT_FALSE(Action("InternetHTML")->isVisible()) << edition;
    }
}

TEST_F(NavigationTest, KnltbSubmenuForOrganisation104)
{
    ScopedEdition edition(0);
    TTournament& tournament = *::Tournament;
    OpenTournament(tournament, spTennis, 104);
    // OpenTournament has just set the defaults for organisation 104, and they must have switched
    // the import on. The submenu checks below build on that.
    ASSERT_TRUE(UseTournamentImport);
    Window->InitMenus();
    QMenu* knltb = MainMenu("mnuKNLTB");
    EXPECT_TRUE(knltb->menuAction()->isVisible());
    // The names are gathered in menu order without separators, so the comparison covers the order
    // as well as the choice of entries.
    QStringList shown;
    for (QAction* entry : knltb->actions())
        if (!entry->isSeparator() && entry->isVisible())
            shown << entry->objectName();
    EXPECT_EQ(shown, QStringList({"KNLTBControleerInschrijvingen", "KNLTBUitslagen", "KNLTBDownloadDefinitie",
                                  "actDownloadAcceptance", "actTournamentDefinitions"}));
    EXPECT_FALSE(Action("TournamentImportTournament")->isVisible());
    EXPECT_FALSE(Action("TournamentPlayerValidation")->isVisible());
    // The entry with a caption of its own takes the caption the rules give its command.
    const QStringList entries = DumpMenu(MainMenu("mnuReportEntries"));
    // A dumped line is the caption followed by the command's name in brackets, which ties the
    // caption to the command that supplies it.
    EXPECT_TRUE(entries.contains("Sign In Lists... [ReportQVFList]")) << entries.join('\n').toStdString();

    // The tournament's field and the global defaults change together, as in OpenTournament, before
    // the menus are computed again.
    tournament.FOrganization = 0;
    SetOrganizationDefaults(0, spTennis);
    Window->InitMenus();
    EXPECT_FALSE(knltb->menuAction()->isVisible());
}

TEST_F(NavigationTest, JudoSeniorsNavigation)
{
    ScopedEdition edition(6);
    TTournament& tournament = *::Tournament;
    OpenTournament(tournament, spJudo, 0);
    Window->BuildNavigation();
    EXPECT_EQ(NavigationCaptions(*Window), QStringList({"Overview", "Players", "Roster", "Weigh In", "Mat Schedule",
                                                        "Draws", "Order of play", "Matches", "Notes", "Messages"}));
    // Each item carries its view id and a picture of the atlas.
    for (int i = 0; i < Window->Navigation()->count(); ++i)
        EXPECT_FALSE(Window->Navigation()->item(i)->icon().isNull()) << i;
    // Calling the signal acts as a click on the item. Items count from 0, so number 4 is Mat
    // Schedule.
    Window->Navigation()->itemClicked(Window->Navigation()->item(4));
    EXPECT_EQ(Window->ActivePage(), viMatSchedule);
    EXPECT_EQ(Window->PageHost()->currentWidget()->objectName(), "tabJudoPlanning");
    // The window is never shown in this test, so isVisible would be false for any toolbar.
    // isVisibleTo asks whether it would be seen once the window is.
    EXPECT_TRUE(Window->Toolbar(bpJudo)->isVisibleTo(Window.get()));
}

TEST_F(NavigationTest, MessagesOnlyWhereTheEditionSendsThem)
{
    TTournament& tournament = *::Tournament;
    OpenTournament(tournament, spTennis, 31);
    // One window serves all the editions here, because BuildNavigation reads the edition each time
    // it builds the list.
    for (int edition : {0, 1, 2, 5, 6, 7, 8}) {
        ScopedEdition scoped(edition);
        Window->BuildNavigation();
        const QStringList captions = NavigationCaptions(*Window);
        EXPECT_EQ(captions.contains("Messages"), edition == 0 || edition == 6) << edition;
        // The list of edition 0 has no order of play here; the next test brings it in with
        // SetUseOOP.
        EXPECT_EQ(captions.contains("Order of play"), edition != 0) << edition;
        EXPECT_TRUE(captions.contains("Prize Money")) << edition;
    }
}

TEST_F(NavigationTest, OrderOfPlaySwitchedOffLeavesItsView)
{
    ScopedEdition edition(0);
    TTournament& tournament = *::Tournament;
    OpenTournament(tournament, spTennis, 0);
    Window->SetUseOOP(true);
    Window->BuildNavigation();
    ASSERT_TRUE(NavigationCaptions(*Window).contains("Order of play"));
    Window->ShowView(viOrderOfPlay);
    EXPECT_EQ(Window->PageHost()->currentIndex(), piOrderOfPlay);
    EXPECT_EQ(Window->HeaderText(), "     Order of play");
    EXPECT_EQ(Window->HelpContext(), 8000);

    // The view is switched off while it is on screen. Rebuilding the navigation has to move the
    // window to the overview, as the list no longer has an item for the old view.
    Window->SetUseOOP(false);
    Window->BuildNavigation();
    EXPECT_FALSE(NavigationCaptions(*Window).contains("Order of play"));
    EXPECT_EQ(Window->ActivePage(), viOverview);
    EXPECT_EQ(Window->PageHost()->currentIndex(), piOverview);
    EXPECT_EQ(Window->HeaderText(), "     Overview");
}

TEST_F(NavigationTest, ShowViewSetsPageHeaderToolbarAndRunsTheViewsRefresh)
{
    ScopedEdition edition(0);
    TTournament& tournament = *::Tournament;
    OpenTournament(tournament, spTennis, 0);
    // One row holds everything ShowView has to set for a view. Toolbar is -1 where the view has
    // none of its own.
    struct Case {
        int View;
        TPageIndex Page;
        const char* Header;
        int HelpContext;
        int Picture;
        int Toolbar;
    };
    // The picture comes from the command, so the expectation follows if that command gets another
    // image.
    const int matchPicture = Action("DrawShowMatch")->ImageIndex();
    const Case cases[] = {
        {viOverview, piOverview, "     Overview", 1000, 48, -1},
        {viPlayers, piPlayers, "     Players", 2000, 172, -1},
        {viRoster, piRoster, "     Roster", 3000, 61, bpRoster},
        {viDraws, piDraws, "     Draws", 4000, 57, bpDraw},
        {viMatches, piMatches, "     Matches - Scheduled", 5000, matchPicture, bpMatch},
        {viNotes, piNotes, "     Notes", 6000, 104, bpNotes},
        {viMessages, piMessages, "     Messages", 7000, 55, -1},
        {viOrderOfPlay, piOrderOfPlay, "     Order of play", 8000, 77, -1},
        {viPrizeMoney, piPrizeMoney, "     Prize Money", 8500, 54, -1},
        {viMatSchedule, piJudoPlanning, "     Mat Schedule", 8500, 272, bpJudo},
        {viWeighIn, piWeighIn, "     Weigh In", 8500, 277, -1},
    };
    QList<int> refreshed;
    // All the refresh handlers are in place before the first view is shown, and each records its
    // view when it runs.
    for (const Case& c : cases)
        Window->SetViewRefresh(c.View, [&refreshed, c, this] {
            refreshed << c.View;
            // The roster and draws refresh with their toolbar in place.
            if (c.View == viRoster || c.View == viDraws) {
                EXPECT_FALSE(Window->Toolbar(TBarPosition(c.Toolbar))->isHidden());
            }
        });
    for (const Case& c : cases) {
        Window->ShowView(c.View);
        EXPECT_EQ(Window->ActivePage(), c.View);
        EXPECT_EQ(Window->PageHost()->currentIndex(), c.Page) << c.View;
        EXPECT_EQ(Window->HeaderText(), c.Header);
        EXPECT_EQ(Window->HelpContext(), c.HelpContext) << c.View;
        EXPECT_EQ(Window->HeaderPicture(), c.Picture) << c.View;
        // At most one of these five bars shows at a time. A view with -1 matches none of them, so
        // all five must be hidden. isHidden reads the widget's own flag and so works without
        // showing the window.
        for (TBarPosition bar : {bpRoster, bpDraw, bpMatch, bpNotes, bpJudo})
            EXPECT_EQ(Window->Toolbar(bar)->isHidden(), bar != c.Toolbar) << c.View << " " << bar;
        // The tournament toolbar belongs to no single view and stays through all of them.
        EXPECT_FALSE(Window->Toolbar(bpTournament)->isHidden());
    }
    // Eleven views were shown and each refreshed once, in the order of the table.
    EXPECT_EQ(refreshed, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The officials page has no view; an unknown id keeps the page.
    EXPECT_EQ(Window->Page(piOfficials)->objectName(), "TabOfficials");
    Window->ShowView(42);
    // Weigh In was the last view of the table, so its page is the one that stays.
    EXPECT_EQ(Window->PageHost()->currentIndex(), piWeighIn);
    // The id is taken over even though no page belongs to it, so ActivePage alone does not prove
    // that such a view exists.
    EXPECT_EQ(Window->ActivePage(), 42);

    int tab = 2;
    // The provider is asked each time the matches view is shown. Changing tab therefore needs
    // another ShowView before the header follows.
    Window->SetMatchTabProvider([&tab] { return tab; });
    Window->ShowView(viMatches);
    EXPECT_EQ(Window->HeaderText(), "     Matches - Finished");
    tab = 1;
    Window->ShowView(viMatches);
    EXPECT_EQ(Window->HeaderText(), "     Matches - Not Scheduled");
}

TEST_F(NavigationTest, TheMatchesHeaderFollowsTheTabTheUserChooses)
{
    auto* tabs = Window->findChild<QTabBar*>(QStringLiteral("TabSetMatches"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(0);
    Window->ShowView(viMatches);
    EXPECT_EQ(Window->HeaderText(), "     Matches - Scheduled");
    // The order matters: a tab bar reports a change only when the index really changes. Starting
    // from 0, the steps 2, 1, 0 each do, and the header must follow without another ShowView.
    const struct {
        int Tab;
        const char* Header;
    } cases[] = {{2, "     Matches - Finished"}, {1, "     Matches - Not Scheduled"}, {0, "     Matches - Scheduled"}};
    for (const auto& c : cases) {
        tabs->setCurrentIndex(c.Tab);
        EXPECT_EQ(Window->HeaderText(), c.Header) << c.Tab;
    }
    // Another view keeps its own header while the lists change tabs behind it.
    Window->ShowView(viPlayers);
    const QString players = Window->HeaderText();
    // The tab goes from 0 to 2, a real change, so the header stays only because another view is
    // active.
    tabs->setCurrentIndex(2);
    EXPECT_EQ(Window->HeaderText(), players);
}

TEST_F(NavigationTest, PlayersViewEmptiesAndFocusesTheSearchBox)
{
    TTournament& tournament = *::Tournament;
    OpenTournament(tournament, spTennis, 0);
    QLineEdit* search = AddPlayerSearchBox();
    QStringList edits;
    // Recording the edits shows how the box is emptied: one change to an empty text, with its
    // signal sent, so whatever listens to the box hears about it.
    QObject::connect(search, &QLineEdit::textChanged, [&edits](const QString& text) { edits << text; });
    Window->InitMenus();
    EXPECT_TRUE(search->isEnabled());
    search->setText("smi");
    Window->show();
    // The box can have the focus only in a shown and active window, so this comes before the view
    // is opened.
    Window->activateWindow();
    QApplication::processEvents();
    Window->ShowView(viPlayers);
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(edits, QStringList({"smi", ""}));
    EXPECT_TRUE(search->hasFocus());

    tournament.SetActive(false);
    Window->InitMenus();
    EXPECT_FALSE(search->isEnabled());
}

TEST_F(NavigationTest, StatusTextsComeFromTheModel)
{
    TTournament& tournament = *::Tournament;
    OpenTournament(tournament, spTennis, 0);
    tournament.Players->Add();
    tournament.Players->Add();
    tournament.Players->Add();
    tournament.Notes->Add();
    TTournamentMessage* sent = tournament.TournamentMessages->Add();
    // One message is sent and one is not, which gives "2 message(s), 1 not sent" below.
    sent->FStatus = mstSentEmail;
    TTournamentMessage* waiting = tournament.TournamentMessages->Add();
    waiting->FStatus = mstNotSent;

    Window->ShowView(viPlayers);
    EXPECT_EQ(Window->StatusText(), "3 Players");
    Window->ShowView(viNotes);
    EXPECT_EQ(Window->StatusText(), "1 Notes");
    Window->ShowView(viMessages);
    EXPECT_EQ(Window->StatusText(), "2 message(s), 1 not sent");
    Window->ShowView(viMatches);
    EXPECT_EQ(Window->StatusText(),
              "[Enter] Score [F6] Show Draw [F7] Schedule [F9] Find Player In Draw  [F10] Player Matches");
    for (int view : {viOverview, viRoster, viPrizeMoney, viMatSchedule, viWeighIn}) {
        // A text is put in first, so an empty one afterwards proves that the view cleared it.
        Window->SetStatusText("before");
        Window->ShowView(view);
        EXPECT_TRUE(Window->StatusText().isEmpty()) << view;
    }
    {
        // The shortcuts offered in the draws differ by edition. The text is built when the view is
        // shown, so changing the edition around ShowView is enough.
        ScopedEdition edition(1);
        Window->ShowView(viDraws);
        EXPECT_EQ(Window->StatusText(), "[Enter] Score [F8] Find Player In Roster [F9] Find Player In Draw [F10] "
                                        "Player Matches");
    }
    {
        ScopedEdition edition(5);
        Window->ShowView(viDraws);
        EXPECT_EQ(Window->StatusText(), "[Enter] Score [F6] Show Match [F7] Schedule [F9] Find Player In Draw "
                                        "[F10] Player Matches [F12] Change Partner");
    }

    // The order of play counts the day of the active day tab; without one the text stays.
    Window->SetStatusText("kept");
    Window->ShowView(viOrderOfPlay);
    EXPECT_EQ(Window->StatusText(), "kept");
    TOrderOfPlay* day = tournament.OrderOfPlays->Add();
    // The number of cells is rounds times courts: 5 x 3 = 15.
    day->FNumRounds = 5;
    for (int i = 0; i < 3; ++i)
        day->FCourts->Add(tournament.Courts->Add());
    TMatch* finished = tournament.Matches->Add();
    finished->FWinner = wnSide1;
    TMatch* playing = tournament.Matches->Add();
    // The third item has no match and must not be counted, so three items give 2 matches, of which
    // only the one without a winner is not finished. The cast gives the null pointer the type that
    // the list needs.
    for (TMatch* match : {finished, playing, static_cast<TMatch*>(nullptr)}) {
        TOrderOfPlayItem* item = tournament.OrderOfPlayItems->Add();
        item->SetOrderOfPlay(day);
        item->FMatch = match;
    }
    Window->SetActiveOrderOfPlayProvider([day] { return day; });
    // The order of play is already the active view, so the text can be computed again without
    // showing the view once more.
    Window->UpdateStatusBar();
    EXPECT_EQ(Window->StatusText(), "15 cells, 2 matches, 1 not finished");
}

TEST_F(NavigationTest, EventTreeWidthIsClampedAndStored)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("tournament.zj");
    // The test writes a setting into the file, so it works on a copy.
    ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + "/empty.zj", file));
    // A copied file takes over the permissions of its source, which may be read-only, so writing
    // is allowed explicitly.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    TDM module;
    module.SetTournamentFileName(file);
    module.Open();
    // The global points to a local object and has to be cleared before that object goes out of
    // scope at the end of the test.
    DM = &module;
    TTournament& tournament = *::Tournament;
    OpenTournament(tournament, spTennis, 0);

    auto* roster = new QWidget(Window->Page(piRoster));
    roster->setObjectName("tvRosterEvent");
    auto* draws = new QWidget(Window->Page(piDraws));
    draws->setObjectName("tvEvent");
    // The width is kept between 100 and 300: 60 becomes 100, 500 becomes 300 and 180 stays. The
    // stored setting and both trees must get the limited value, not the one asked for.
    for (const auto& [asked, kept] : {std::pair(60, 100), std::pair(500, 300), std::pair(180, 180)}) {
        Window->SetEventTreeWidth(asked);
        EXPECT_EQ(Window->EventTreeWidth(), kept);
        EXPECT_EQ(ReadSettingInteger("EventWidth", 0), kept) << asked;
        EXPECT_EQ(roster->width(), kept);
        EXPECT_EQ(draws->width(), kept);
    }
    // Without an open file nothing is written.
    tournament.SetActive(false);
    Window->SetEventTreeWidth(250);
    EXPECT_EQ(Window->EventTreeWidth(), 250);
    // The window takes the new width of 250, but the file still holds the last value written while
    // the tournament was open.
    EXPECT_EQ(ReadSettingInteger("EventWidth", 0), 180);
    DM = nullptr;
}

TEST_F(NavigationTest, DraggingEitherSplitterSetsBothTrees)
{
    // Both views side by side on the page on screen, so that both splitters lay out.
    auto* views = new QWidget(Window->Page(piOverview));
    auto* row = new QHBoxLayout(views);
    Window->Page(piOverview)->layout()->addWidget(views);
    QSplitter* splitters[2];
    QWidget* trees[2];
    const char* const names[] = {"tvRosterEvent", "tvEvent"};
    for (int i = 0; i < 2; ++i) {
        splitters[i] = new QSplitter(views);
        row->addWidget(splitters[i]);
        // The views' own event trees, taken out of their pages.
        trees[i] = Window->findChild<QTreeWidget*>(names[i]);
        ASSERT_NE(trees[i], nullptr) << names[i];
        // Narrower than a tree list likes to be, so that the drag below can go under the window's least width.
        trees[i]->setMinimumWidth(1);
        splitters[i]->addWidget(trees[i]);
        // A second pane is needed, since a splitter with a single widget has no handle to move.
        splitters[i]->addWidget(new QWidget);
        Window->WatchEventTreeSplitter(splitters[i], trees[i]);
    }
    Window->show();
    QApplication::processEvents();
    // There must be room for the widest tree used below, 220, beside the other pane.
    ASSERT_GT(splitters[0]->width(), 300);
    Window->SetEventTreeWidth(150);
    EXPECT_EQ(splitters[0]->sizes().at(0), 150);
    EXPECT_EQ(splitters[1]->sizes().at(0), 150);

    // The user drags the draws tree's splitter to 60 pixels: both trees become 100 wide.
    splitters[1]->setSizes({60, splitters[1]->sizes().at(0) + splitters[1]->sizes().at(1) - 60});
    // Confirms that the layout really went below the limit; otherwise the step back to 100 would
    // prove nothing.
    ASSERT_EQ(trees[1]->width(), 60);
    // setSizes does not send splitterMoved, which comes from a drag by the user, so the test sends
    // it itself.
    emit splitters[1]->splitterMoved(60, 1);
    EXPECT_EQ(Window->EventTreeWidth(), 100);
    EXPECT_EQ(splitters[0]->sizes().at(0), 100);
    EXPECT_EQ(splitters[1]->sizes().at(0), 100);
    // And the roster's splitter to 220.
    splitters[0]->setSizes({220, splitters[0]->sizes().at(0) + splitters[0]->sizes().at(1) - 220});
    emit splitters[0]->splitterMoved(220, 1);
    // 220 lies within the limits, so the other tree takes it unchanged.
    EXPECT_EQ(splitters[1]->sizes().at(0), 220);
}

TEST_F(NavigationTest, DeveloperKeysWhateverHasTheFocus)
{
    ScopedEdition edition(6);
    TTournament& tournament = *::Tournament;
    OpenTournament(tournament, spTennis, 0);
    Window->InitMenus();
    QLineEdit* search = AddPlayerSearchBox();
    ShowAndFocus(search);
    // Without the focus on the edit, Press would send the keys to the window and the test would
    // not show that they work from inside a control.
    ASSERT_EQ(QApplication::focusWidget(), search);
    const auto developer = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

    Press(Qt::Key_8, developer);
    EXPECT_EQ(Window->size(), QSize(800, 600));
    // Shift turns the digit into its symbol on the keyboard.
    Press(Qt::Key_Exclam, developer);
    EXPECT_EQ(Window->size(), QSize(1024, 768));
    EXPECT_FALSE(Action("PlayersEmailDB")->isVisible());
    Press(Qt::Key_M, developer);
    EXPECT_TRUE(Action("PlayersEmailDB")->isVisible());
    // The key reaches the focused control too when the window does not use it.
    Press(Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(search->text(), "a");

    // The key does nothing until the organisation is 17. The field is changed without InitMenus,
    // so the organisation is looked at when the key is pressed.
    Press(Qt::Key_R, developer);
    EXPECT_FALSE(Action("TournamentLTAResults")->isVisible());
    tournament.FOrganization = 17;
    Press(Qt::Key_R, developer);
    EXPECT_TRUE(Action("TournamentLTAResults")->isVisible());
}

// A key can match several lines, and all of them must run in order. Each handler adds its name to
// ran, which is cleared before the next group of keys.
TEST_F(NavigationTest, KeysRunEveryMatchingLine)
{
    TTournament& tournament = *::Tournament;
    OpenTournament(tournament, spTennis, 0);
    QLineEdit* search = AddPlayerSearchBox();
    ShowAndFocus(search);
    QStringList ran;
    // The roster's own insert is counted in place of its dialog, which is not registered here.
    Window->ActionManager().Detach("EntryInsertEntry");
    Window->ActionManager().Attach("EntryInsertEntry", [&ran] { ran << "insert"; });
    Window->ActionManager().Find("EntryInsertEntry")->SetAvailable(true);
    // The federation's match-change download is counted through its window's launcher.
    TScopedLauncher<TQVFMatchUpdatesLauncher> updates(QVFMatchUpdatesLauncherName(), [&ran](QWidget*) {
        ran << "updates";
        return true;
    });
    Window->InitMenus();
    // The names are indexed by the command's number, so they must stay in the order of
    // TFrameKeyCommand, with one for each value below fkCount.
    const char* const names[] = {"import", "courts", "upgrade", "plan", "convert", "finished", "livedraw", "tv"};
    for (int command = 0; command < fkCount; ++command)
        Window->SetFrameKeyCommand(TFrameKeyCommand(command), [&ran, &names, command] { ran << names[command]; });
    Window->SetMatchSearchHandler([&ran](bool down) { ran << (down ? "search" : "nosearch"); });
    const auto developer = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;

    Window->ShowView(viRoster);
    Press(Qt::Key_I, developer);
    // On the roster the same key runs the view's own insert first and then the download.
    EXPECT_EQ(ran, QStringList({"insert", "updates"}));

    ran.clear();
    Window->ShowView(viMatches);
    Press(Qt::Key_F, developer);
    // In the matches view the key starts the search and then also runs the frame's command.
    EXPECT_EQ(ran, QStringList({"search", "finished"}));

    ran.clear();
    for (int key : {Qt::Key_X, Qt::Key_O, Qt::Key_P, Qt::Key_C, Qt::Key_D, Qt::Key_Y, Qt::Key_T, Qt::Key_G})
        Press(key, developer);
    // Of the eight keys P, D, Y and G run nothing while both flags are off.
    EXPECT_EQ(ran, QStringList({"courts", "upgrade", "convert", "tv"}));
    ran.clear();
    OrvaneDebug = true;
    AllowCourtPlan = true;
    for (int key : {Qt::Key_P, Qt::Key_D, Qt::Key_Y, Qt::Key_G})
        Press(key, developer);
    OrvaneDebug = false;
    AllowCourtPlan = false;
    // With both flags on, the four silent keys run too. D and Y lead to the same command, so it
    // appears twice.
    EXPECT_EQ(ran, QStringList({"plan", "livedraw", "livedraw", "import"}));

    ScopedPrompter prompter;
    Press(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    // The key is silent until edition 1 is set, where the same press gives the message.
    EXPECT_TRUE(prompter->Messages.isEmpty());
    {
        ScopedEdition edition(1);
        Press(Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    }
    EXPECT_EQ(prompter->Messages, QStringList({"Automatic draws are enabled."}));
}

TEST_F(NavigationTest, PageKeysStepThroughTheVisibleTabs)
{
    TTournament& tournament = *::Tournament;
    OpenTournament(tournament, spTennis, 0);
    auto* sheets = new QTabWidget(Window->Page(piDraws));
    auto* days = new QTabWidget(Window->Page(piOrderOfPlay));
    for (QTabWidget* tabs : {sheets, days}) {
        for (const char* name : {"A", "B", "C", "D"})
            tabs->addTab(new QWidget, name);
        // The third tab is hidden, so stepping must skip index 2 in both directions.
        tabs->setTabVisible(2, false);
    }
    Window->SetDrawSheetTabs(sheets);
    Window->SetOrderOfPlayDayTabs(days);
    QLineEdit* search = AddPlayerSearchBox();
    ShowAndFocus(search);

    Window->ShowView(viDraws);
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(sheets->currentIndex(), 1);
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(sheets->currentIndex(), 3);
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    // Past the last tab the step wraps to the first: 0, 1, 3, 0. Going up from 0 then leads back
    // to 3.
    EXPECT_EQ(sheets->currentIndex(), 0);
    Press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(sheets->currentIndex(), 3);
    // Only the tabs of the view on screen move; the days have not changed yet.
    EXPECT_EQ(days->currentIndex(), 0);

    Window->ShowView(viOrderOfPlay);
    Press(Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(days->currentIndex(), 3);
    EXPECT_EQ(sheets->currentIndex(), 3);
    // Without Ctrl the key is the focused control's.
    Press(Qt::Key_PageUp, Qt::NoModifier);
    EXPECT_EQ(days->currentIndex(), 3);
}
