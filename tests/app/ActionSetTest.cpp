#include "app/window/MainActions.h"
#include "platform/system/Edition.h"
#include "tests/app/MainWindowFixture.h"

#include <QKeySequence>
#include <QMap>
#include <QSet>

TEST_F(MainWindowTest, HasEveryCommandOnceInItsCategory)
{
    const QList<TCommandAction*> actions = Window->findChildren<TCommandAction*>();
    ASSERT_EQ(actions.size(), 289);
    QSet<QString> names;
    QMap<QString, int> perCategory;
    QStringList categoryOrder;
    for (const TCommandAction* action : Window->ActionManager().Actions()) {
        names.insert(action->objectName());
        ++perCategory[action->Category()];
        if (!categoryOrder.contains(action->Category()))
            categoryOrder << action->Category();
    }
    EXPECT_EQ(names.size(), 289);
    const std::pair<const char*, int> expected[] = {
        {"Tournament", 38}, {"Player", 17}, {"Players", 14}, {"Entry", 18},   {"Draw", 48},
        {"Match", 13},      {"OOP", 18},    {"Notes", 3},    {"Messages", 6}, {"Internet", 6},
        {"Report", 74},     {"KNLTB", 11},  {"Judo", 11},    {"Extra", 4},    {"Help", 8},
    };
    QStringList expectedOrder;
    for (const auto& [category, count] : expected) {
        EXPECT_EQ(perCategory.value(QLatin1String(category)), count) << category;
        expectedOrder << QLatin1String(category);
    }
    EXPECT_EQ(perCategory.size(), 15);
    EXPECT_EQ(categoryOrder, expectedOrder);
    // Odd spellings and the literal ampersands survive.
    EXPECT_EQ(Action("PlayerCLubs")->text(), "Clubs...");
    EXPECT_EQ(Action("actDrawMakeAllDraws")->text(), "Seed && Make all draws...");
    EXPECT_EQ(Action("ReportOutstandingFees")->text(), "Oustanding Fees");
    EXPECT_EQ(Action("NoteGotoSpeler")->text(), "Show Player");
}

TEST_F(MainWindowTest, ShortcutsAreExactlyTheListedOnes)
{
    const QMap<QString, QKeySequence> expected = {
        {"TournamentNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"TournamentOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"TournamentBackup", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"TournamentPrint", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"TournamentClose", QKeySequence(Qt::CTRL | Qt::Key_F4)},
        {"HelpContents", QKeySequence(Qt::Key_F1)},
        {"PlayerSearch", QKeySequence(Qt::Key_F2)},
        {"PlayersGetFromDatabase", QKeySequence(Qt::Key_F3)},
        {"PlayerFindInEntryList", QKeySequence(Qt::Key_F8)},
        {"OOPFindPlayer", QKeySequence(Qt::SHIFT | Qt::Key_F8)},
        {"PlayerFindInDraw", QKeySequence(Qt::Key_F9)},
        {"PlayerMatches", QKeySequence(Qt::Key_F10)},
        {"DrawCalculate", QKeySequence(Qt::Key_F11)},
        {"EntryInsertEntry", QKeySequence(Qt::Key_Insert)},
    };
    QMap<QString, QKeySequence> actual;
    for (const TCommandAction* action : Window->ActionManager().Actions()) {
        if (!action->shortcut().isEmpty())
            actual.insert(action->objectName(), action->shortcut());
        EXPECT_LE(action->shortcuts().size(), 1) << action->objectName().toStdString();
    }
    EXPECT_EQ(actual, expected);
}

TEST_F(MainWindowTest, HintsEqualTheCaptionUnlessListed)
{
    const QMap<QString, QString> differing = {
        {"DrawMatchProperties", "Match Properties (F5)"},
        {"TournamentNew", "New Tournament"},
        {"TournamentOpen", "Open Tournament"},
        {"TournamentBackup", "Backup Tournament"},
        {"TournamentRestore", "Restore Tournament"},
        {"TournamentProperties", "Tournament Properties"},
        {"PlayersGetFromDatabase", "Pickup Players From Player Database"},
        {"PlayersImport", "Import Players"},
        {"ReportPlayers", "List of Players"},
        {"ReportFirstMatchLabels", "First Match Labels"},
        {"ReportFirstMatchList", "First Match List"},
        {"ReportFirstMatchMail", "First Match Mail"},
        {"ReportFirstMatchSMS", "First Match SMS"},
        {"ReportPaymentLabels", "Payment Labels"},
        {"ReportPaymentList", "Payments List"},
        {"ReportPaymentGroupList", "Payments per group list"},
        {"InternetEntries", "Pickup Entries"},
        {"InternetPublish", "Publish your tournament online"},
        {"ReportAllPlayerMatches", "Matches Per Player"},
        {"MatchShowInDraw", "Show In Draw"},
        {"DrawShowMatch", "Show Match In Overview"},
        {"DrawClear", "Clear Draw"},
        {"PlayersMail", "E-mail Players"},
        {"NotesDelete", "Delete Note"},
        {"NotesAdd", "Add Note"},
        {"EntryListProperties", "Entry Properties"},
        {"PlayerMatches", "Matches Of Player"},
        {"PlayerFindInDraw", "Find Player In Draw"},
        {"ReportDrawList", "List of Draws"},
        {"TournamentClose", "Close Tournament"},
        {"DrawDeleteEntry", "Delete Entry"},
        {"EntryAutoSeed", "Seeding"},
        {"DrawHighLightMatch", "Highlight Match"},
        {"MessagesSend", "Send All Messages"},
        {"EntryAutoAccept", "Acceptance"},
    };
    // The captions as designed: the availability rules re-caption a few commands but leave their hints.
    auto designCaption = [](const QString& name) {
        for (const TActionDef& def : MainActionDefs())
            if (name == QLatin1String(def.Name))
                return QString::fromUtf8(def.Caption);
        return QString();
    };
    int different = 0;
    for (const TCommandAction* action : Window->ActionManager().Actions()) {
        const QString name = action->objectName();
        const QString caption = designCaption(name);
        const QString expected = differing.value(name, CaptionHint(caption));
        EXPECT_EQ(action->toolTip(), expected) << name.toStdString();
        if (action->toolTip() != CaptionHint(caption))
            ++different;
    }
    EXPECT_EQ(different, differing.size());

    const std::pair<const char*, const char*> captions[] = {
        {"E&xit", "Exit"},
        {"&Generate HTML...", "Generate HTML"},
        {"Seed && Make all draws...", "Seed & Make all draws"},
        {"Withdrawals && Retirements...", "Withdrawals & Retirements"},
        {"<None>", "<None>"},
    };
    for (const auto& [caption, hint] : captions)
        EXPECT_EQ(CaptionHint(QLatin1String(caption)), QLatin1String(hint)) << caption;
}

TEST_F(MainWindowTest, HelpContextsAndStatesOfTheDesign)
{
    const std::pair<const char*, int> contexts[] = {
        {"PlayerImportClub", 2450},
        {"MatchPropertiesLV", 7300},
        {"DrawMatchProperties", 7300},
        {"TournamentBackup", 9302},
        {"ReportFirstMatchSMS", 16010},
        {"ReportAddressLabels", 16030},
        {"ReportPaymentReceipt", 16030},
        {"ReportDrawStandings", 161200},
        {"ReportCheckin", 16290},
        {"TournamentNew", 0},
        {"HelpContents", 0},
        {"ReportMatchStatus", 16210},
    };
    for (const auto& [name, context] : contexts)
        EXPECT_EQ(Action(name)->HelpContext(), context) << name;
    int withContext = 0;
    for (const TCommandAction* action : Window->ActionManager().Actions())
        withContext += action->HelpContext() != 0;
    EXPECT_EQ(withContext, 63);

    // The design's states, before the availability rules of the window change them.
    TActionManager design;
    CreateMainActions(design);
    QStringList hidden;
    for (const TCommandAction* action : design.Actions())
        if (!action->isVisible())
            hidden << action->objectName();
    EXPECT_EQ(hidden,
              QStringList({"ReportEventStrength", "KNLTBServitXML", "KNLTBCheckTournament", "ExtraFinishedMatches"}));
    EXPECT_TRUE(Action("OOPMatchList")->isCheckable());
    EXPECT_TRUE(Action("OOPMatchList")->isChecked());
    EXPECT_TRUE(Action("OOPLock")->isCheckable());
    EXPECT_FALSE(Action("OOPLock")->isChecked());
}

TEST_F(MainWindowTest, OnlyCommandsWithAHandlerAreEnabled)
{
    QStringList enabled;
    for (const TCommandAction* action : Window->ActionManager().Actions()) {
        // A hidden action is disabled as well.
        EXPECT_EQ(action->isEnabled(), action->HasHandler() && action->Available() && action->isVisible())
            << action->objectName().toStdString();
        if (action->isEnabled())
            enabled << action->objectName();
    }
    // The commands the window serves itself; every other part of the program attaches its own. Without a
    // tournament "Close" and "Backup" have their handlers but are not available; "Restore" is. "Add" of the
    // notes keeps its availability; its bars show with the notes view only. The draw's "Footer...", "Forward
    // Byes", "Revised" and "Scoring Format..." wait for a tournament. "Classify Player" keeps its availability
    // too: only the weigh-in list's popup shows it, in a judo tournament; so do "Show Draw", "Block
    // Properties...", "Split" and "Delete Draws" of the mat schedule's popups. "Prizemoney" is ready once its
    // dialogs are registered; only the prize money list runs it, on its selected player. "Download QVF Updates"
    // likewise once its window is registered; only its key runs it, and without a tournament it says so.
    EXPECT_EQ(enabled, QStringList({"TournamentNew", "TournamentOpen", "TournamentRestore", "TournamentExit",
                                    "TournamentOpenLast1", "TournamentOpenLast2", "TournamentOpenLast3",
                                    "TournamentQVFUpdates", "actPlayerPrizeMoney", "NotesAdd", "actJudoGotoDraw",
                                    "actJudoBlockProperties", "actJudoSplitItem", "actJudoClassifyPlayer",
                                    "actJudoDeleteDraws",
                                    "ExtraOptions", "HelpContents", "HelpWebSite", "HelpAbout", "HelpSystemInfo",
                                    "HelpWebsiteLogo"}));
    // Shown only while finished live-score matches wait.
    EXPECT_TRUE(Action("ExtraFinishedMatches")->HasHandler());
    EXPECT_FALSE(Action("ExtraFinishedMatches")->isVisible());
    for (const char* name : {"TournamentClose", "TournamentBackup"}) {
        EXPECT_TRUE(Action(name)->HasHandler()) << name;
        EXPECT_FALSE(Action(name)->Available()) << name;
    }
    int inert = 0;
    for (const TCommandAction* action : Window->ActionManager().Actions())
        if (IsInertAction(action->objectName())) {
            ++inert;
            EXPECT_FALSE(action->HasHandler());
        }
    EXPECT_EQ(inert, 7);
}

TEST_F(MainWindowTest, AHandlerMakesACommandUsableAndIsAttachedOnce)
{
    // The general edition shows the draw commands.
    ScopedEdition edition(0);
    Window = std::make_unique<TfrmMain>();
    // The window attaches these two itself; the test starts them without a handler.
    Window->ActionManager().Detach("DrawAdd");
    Window->ActionManager().Detach("DrawDelete");
    TCommandAction* add = Action("DrawAdd");
    ASSERT_FALSE(add->isEnabled());
    // Neither the availability rules nor a direct switch make a command without a handler usable.
    add->setEnabled(true);
    EXPECT_FALSE(add->isEnabled());
    add->SetAvailable(true);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(add->Execute());

    int runs = 0;
    EXPECT_TRUE(Window->ActionManager().Attach("DrawAdd", [&runs] { ++runs; }));
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(Window->ActionManager().Attach("DrawAdd", [] {}));
    EXPECT_FALSE(Window->ActionManager().Attach("NoSuchCommand", [] {}));
    EXPECT_TRUE(add->Execute());
    add->trigger();
    EXPECT_EQ(runs, 2);

    // Not available: disabled and not run, until available again.
    add->SetAvailable(false);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(add->Execute());
    add->trigger();
    EXPECT_EQ(runs, 2);
    // A step of the program that runs the command itself runs it anyway.
    EXPECT_TRUE(add->Run());
    EXPECT_EQ(runs, 3);
    add->SetAvailable(true);
    EXPECT_TRUE(add->isEnabled());

    // A rule that made the command unavailable still holds when the handler comes later.
    TCommandAction* del = Action("DrawDelete");
    del->SetAvailable(false);
    Window->ActionManager().Attach("DrawDelete", [] {});
    EXPECT_FALSE(del->isEnabled());

    Window->ActionManager().Detach("DrawAdd");
    EXPECT_FALSE(add->isEnabled());
    EXPECT_FALSE(add->Execute());
    EXPECT_FALSE(add->Run());
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(MainActionManager(), &Window->ActionManager());
}

TEST_F(MainWindowTest, InertCommandsChangeNothing)
{
    for (const char* name :
         {"KNLTBServitXML", "KNLTBCheckTournament", "KNLTBCheckTournament2", "KNLTBAcceptatieDownload",
          "KNLTBDownloadDefinition", "KNLTBCertificate", "TournamentImport"}) {
        TCommandAction* action = Action(name);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(IsInertAction(action->objectName()));
        const bool visible = action->isVisible();
        bool fired = false;
        QObject::connect(action, &QAction::triggered, [&fired] { fired = true; });
        EXPECT_FALSE(action->Execute());
        action->trigger();
        EXPECT_FALSE(fired) << name;
        EXPECT_FALSE(action->isEnabled());
        EXPECT_EQ(action->isVisible(), visible);
    }
    EXPECT_FALSE(IsInertAction("TournamentNew"));
}
