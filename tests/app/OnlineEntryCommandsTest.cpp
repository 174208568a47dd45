// The online entries commands of the main window against the online service's stand-in: "Entries..." opens the
// wizard on the downloaded lists, "Download Sign-In" marks the entries, "Download Acceptance..." writes the
// KNLTB acceptance list, and "Entry Cards..." prints the chosen players' cards in name order.
#include "app/window/Main.h"
#include "app/commands/TournamentFileStore.h"
#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "online/HttpsTransfer.h"
#include "online/OnlineEntries.h"
#include "online/OnlineEntryTaking.h"
#include "online/XZJSync.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/ModalDialog.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "tests/support/SyncServiceHandler.h"
#include "views/messages/MessageLaunchers.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The records go between the envelope's tags as they are, without escaping, so callers pass
// finished markup. The text leaves as UTF-8 because the XML declaration names that encoding.
QByteArray EntriesReply(const QString& records)
{
    return (QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
            records + QStringLiteral("</GROUP></ORVANEXML>"))
        .toUtf8();
}

// An entrant record with its event lines (already in the GROUP form of the reply).
QString EntrantRecord(int onlineID, const char* memberID, const char* last, const QString& lines,
                      const QString& more = QString())
{
    // The fifth placeholder lies beside the Events group but inside the Entry group, so "more"
    // adds items about the entrant, such as Status or Email, and "lines" those about an event. The
    // first name is fixed at F, which is why the lists show "Newman, F". The four strings are
    // filled in by one call, so a percent sign within one of them is not taken for a placeholder.
    return QStringLiteral(R"(<GROUP ID="Entry"><ITEM ID="OnlineEntryID" TYPE="Integer">%1</ITEM>)"
                          R"(<ITEM ID="MemberID" TYPE="String">%2</ITEM><ITEM ID="LastName" TYPE="String">%3</ITEM>)"
                          R"(<ITEM ID="FirstName" TYPE="String">F</ITEM><GROUP ID="Events">%4</GROUP>%5</GROUP>)")
        .arg(onlineID)
        .arg(QLatin1String(memberID), QLatin1String(last), lines, more);
}

// The line is for event 1 in each case; "extra" holds further items of that same line, and an
// empty string gives a plain entry.
QString EventLine(const char* extra)
{
    return QStringLiteral(R"(<GROUP ID="Line"><ITEM ID="ID" TYPE="Integer">1</ITEM>%1</GROUP>)")
        .arg(QLatin1String(extra));
}

// Joins the window and tournament file of the base fixture to a local HTTPS server. A test makes
// its ScopedEdition, calls Open, runs InitMenus where it needs the actions, and sets the service's
// reply before it executes a command that downloads.
class OnlineEntryCommandsTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        // The base comes first because the certificate is written to its folder. The same
        // certificate is then trusted by the client and used by the server, and the real base
        // address is kept before it is replaced.
        TFileWindowTest<TfrmMain>::SetUp();
        FCertificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(FCertificate.CertFile);
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, FService.Handler());
        FSavedBase = SyncBaseAddress();
        SetSyncBaseAddress(FHttps->BaseUrl());
    }
    void TearDown() override
    {
        // The shared address and the trusted certificate are put back before the server goes, so
        // nothing still points at a closed port when the window is taken down.
        SetSyncBaseAddress(FSavedBase);
        SetTrustedCertificateFile(QString());
        FHttps.reset();
        TFileWindowTest<TfrmMain>::TearDown();
    }
    // Makes a new window and a new file for it, then opens the file. The edition has to be set
    // before the call, since the window made here reads it.
    void Open(const QStringList& statements = {})
    {
        // The window reads the edition when it is made.
        Window.reset();
        Window = std::make_unique<TfrmMain>();
        // Events 1 and 2 get two stages each, one of type 1 and one of type 9999. The acceptance
        // test tells by these types where an entry was put.
        QStringList all = {
            QStringLiteral("insert into event (id, name, eventtype, gender) values (1, 'Singles', 1, 1), "
                           "(2, 'Doubles', 2, 1)"),
            QStringLiteral("insert into stage (id, event, stagetype, displayorder) values "
                           "(1, 1, 1, 1), (2, 1, 9999, 2), (3, 2, 1, 3), (4, 2, 9999, 4)")};
        // The caller's statements run last, so their rows can refer to the events and stages
        // above.
        all << statements;
        FFile = MakeFile(QStringLiteral("entries.zj"), TfrmMain::CurrentStructureVersion, all);
        Window->OpenFile(FFile, false);
        // A failed assertion leaves Open but not the test that called it. The setting below is
        // therefore written only with an active tournament.
        ASSERT_TRUE(FTournament.Active());
        WriteSettingString(QStringLiteral("SiteCode"), QStringLiteral("T-5"));
    }

    TTestCertificate FCertificate;
    // Declared before FHttps, which is given its handler, so on destruction the server goes first.
    TSyncServiceHandler FService;
    std::unique_ptr<HttpsStandIn> FHttps;
    // The address in force before SetUp, which TearDown puts back.
    QString FSavedBase;
    // The path of the file made by Open. The tests query it with Scalar and Rows to see what was
    // stored, apart from what the window holds in memory.
    QString FFile;
};

TEST_F(OnlineEntryCommandsTest, EntriesOpensTheWizardOnTheDownloadedListsAndShowsWhatWasTakenIn)
{
    ScopedEdition edition(0);
    // The file remembers an online entrant the organiser deleted in an earlier session.
    Open({QStringLiteral("insert into player (id, memberid, name, firstname, onlineentrantid, playertype) "
                         "values (1, 'M-OLD', 'Olds', 'F', 31, 1)"),
          QStringLiteral("insert into SettingsMemo (name, Value) values ('DeletedInternetPlayers', 'M-GONE')")});
    Window->InitMenus();
    TCommandAction* entries = Window->Action(QStringLiteral("InternetEntries"));
    ASSERT_TRUE(entries->isVisible());
    ASSERT_TRUE(entries->isEnabled());
    // The records are chosen so that each belongs on a different tab. Entrant 30 is unknown, 31
    // matches the player already in the file, 33 has the member number listed under
    // DeletedInternetPlayers, and 32 carries status 100, for the withdrawn.
    FService.SetReply(QString::fromLatin1(OnlineEntriesAction),
                      EntriesReply(EntrantRecord(30, "M-NEW", "Newman", EventLine("")) +
                                   EntrantRecord(31, "M-OLD", "Olds", EventLine("")) +
                                   EntrantRecord(33, "M-GONE", "Gone", EventLine("")) +
                                   EntrantRecord(32, "M-WDN", "Walker", EventLine(""),
                                                 QStringLiteral(R"(<ITEM ID="Status" TYPE="Integer">100</ITEM>)"))));
    QStringList tabs;
    QStringList fresh;
    QStringList deleted;
    // The first function runs the command, which stays inside the wizard until it closes; the
    // second works the wizard meanwhile. What the checks need is copied into the string lists, as
    // the wizard is gone by then.
    EXPECT_TRUE(WithModalDialog(
        "frmInternetEntries", [&] { EXPECT_TRUE(entries->Execute()); },
        [&](QDialog* wizard) {
            // The one button serves for every step, so the order of the four clicks counts: two
            // lead to the lists, which have to be read before the third takes the entrants in.
            wizard->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
            wizard->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
            // A tab that is hidden still counts in the tab widget, so the visible ones are picked
            // out.
            auto* pages = wizard->findChild<QTabWidget*>(QStringLiteral("pcEntries"));
            for (int i = 0; i < pages->count(); ++i)
                if (pages->isTabVisible(i))
                    tabs << pages->tabText(i);
            auto* list = wizard->findChild<QTreeWidget*>(QStringLiteral("lvNew"));
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                fresh << list->topLevelItem(i)->text(0);
            // Rows are collected here only when unticked. Finding "Gone, F" thus proves both that
            // the entrant is listed and that the wizard does not propose to take her in again.
            auto* gone = wizard->findChild<QTreeWidget*>(QStringLiteral("lvDeleted"));
            for (int i = 0; i < gone->topLevelItemCount(); ++i)
                if (gone->topLevelItem(i)->checkState(0) == Qt::Unchecked)
                    deleted << gone->topLevelItem(i)->text(0);
            // Finish takes the ticked ones in; Close ends the wizard.
            wizard->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
            wizard->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
        }));
    EXPECT_EQ(tabs, QStringList({"New", "Existing", "Deleted", "Withdrawn"}));
    EXPECT_EQ(fresh, QStringList{"Newman, F"});
    EXPECT_EQ(deleted, QStringList{"Gone, F"});
    // Left unticked, the deleted entrant stays out when Finish is clicked.
    EXPECT_FALSE(FTournament.Players->ItemByMemberID(QStringLiteral("M-GONE")));
    ASSERT_TRUE(FTournament.Players->ItemByMemberID(QStringLiteral("M-NEW")));
    // The line above looks in memory, this one in the file. A count of exactly 1 also rules out
    // that the entrant was stored twice.
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select count(*) from player where memberid = 'M-NEW'")).toInt(), 1);
    // The default for a setting that was not written is 0, so a greater value proves that the
    // pickup was recorded.
    EXPECT_GT(ReadSettingFloat(QStringLiteral("LastEntryPickup"), 0), 0);
}

// Organisations 83, 102 and 126 take their online entrants' federation data and ranking entries from the
// master list of the player database; another organisation takes the record as it came. Their menus hide
// "Entries...": their entrants come in through the set-up wizard's entries step, which takes each record in as
// below, with the refresh the window registers.
TEST_F(OnlineEntryCommandsTest, EntrantsOfTheMasterListOrganisationsAreRefreshedWithTheirRankings)
{
    ScopedEdition edition(0);
    // Organisation 84 goes through the same steps with the same master list at hand. Its round
    // shows that the refresh depends on the organisation and not on whether a matching player is
    // found.
    const struct {
        int Organization;
        bool Refreshed;
    } cases[] = {{83, true}, {102, true}, {126, true}, {84, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Organization);
        Open({QStringLiteral("insert into rankingcategory (id, name) values (1, 'Singles 45')")});
        // Set before InitMenus, so that the menus are made up for this organisation.
        FTournament.FOrganization = c.Organization;
        Window->InitMenus();
        if (c.Refreshed)
            EXPECT_FALSE(Window->Action(QStringLiteral("InternetEntries"))->isVisible());
        // As the window's first showing does.
        Window->Files().OpenPlayerDatabase();
        ASSERT_TRUE(FModule.ADOConnection2.Connected());
        // Emptied in each round, so that the results come from the rows below and not from those
        // of an earlier round.
        for (const char* table : {"players", "rankingentry", "rankingcategory"})
            FModule.ADOConnection2.Execute(QStringLiteral("delete from ") + QLatin1String(table));
        // The e-mail address differs from the one in the entry record, so the address found
        // afterwards tells which source won.
        FModule.ADOConnection2.Execute(
            QStringLiteral("insert into players (memberid, playerid, name, firstname, email, suspended) values "
                           "('M-NEW', 'QVF-7', 'Newman', 'Nora', 'nora@master.example', 1)"));
        // The categories are matched by name, without regard to case: the master's 5, 'singles
        // 45', is the tournament's 1, 'Singles 45'. The entry with rank 4 and 310.5 points
        // therefore arrives under 1. The tournament has no category named as 6 is, so the entry
        // with rank 1 is left out.
        FModule.ADOConnection2.Execute(
            QStringLiteral("insert into rankingcategory (id, name) values (5, 'singles 45'), (6, 'Not Held')"));
        FModule.ADOConnection2.Execute(QStringLiteral("insert into rankingentry (rankingcategory, playerid, rank, "
                                                      "points) values (5, 'QVF-7', 4, 310.5), (6, 'QVF-7', 1, 9)"));
        // The reply is parsed from a string here, without the server. The records are nodes taken
        // from it, so it has to outlive the loop that hands them to the taker.
        TXZJSync reply(QString::fromLatin1(OnlineEntriesAction));
        reply.LoadFromString(QString::fromUtf8(EntriesReply(
            EntrantRecord(30, "M-NEW", "Newman", EventLine(""),
                          QStringLiteral(R"(<ITEM ID="Email" TYPE="String">nora@entry.example</ITEM>)")))));
        TOnlineEntryTaker taker(reply);
        for (TXMLNode* record : OnlineEntryRecords(reply))
            EXPECT_TRUE(taker.EntryToTournament(record));
        // Called once, after the last record and before the results are read.
        taker.FinishTakeIn();

        TPlayer* player = FTournament.Players->ItemByMemberID(QStringLiteral("M-NEW"));
        ASSERT_TRUE(player);
        EXPECT_EQ(player->FEmail, c.Refreshed ? "nora@master.example" : "nora@entry.example");
        EXPECT_EQ(player->FForeignID, c.Refreshed ? "QVF-7" : "");
        EXPECT_EQ(player->FSuspended, c.Refreshed);
        EXPECT_EQ(player->FValidated, c.Refreshed);
        // Only the category the tournament holds is copied, and it reaches the file.
        ASSERT_EQ(player->FRankingEntries->Count(), c.Refreshed ? 1 : 0);
        EXPECT_EQ(Rows(FFile, QStringLiteral("select rankingcategory, rank, points from rankingentry")),
                  c.Refreshed ? QStringList{"1|4|310.5"} : QStringList{});
        EXPECT_EQ(Scalar(FFile, QStringLiteral("select email from player where memberid = 'M-NEW'")).toString(),
                  player->FEmail);
        // The next round makes a file of the same name, so the tournament is closed first and its
        // file then removed.
        Window->CloseTournament();
        QFile::remove(FFile);
    }
}

TEST_F(OnlineEntryCommandsTest, DownloadSignInMarksTheEntriesFromItsAction)
{
    ScopedEdition edition(5);
    // The online numbers 41 and 42 are those of the records in the reply, and both players have an
    // entry in event 1, the event that EventLine names.
    Open({QStringLiteral("insert into player (id, memberid, name, onlineentrantid, playertype) values "
                         "(1, 'M-1', 'One', 41, 1), (2, 'M-2', 'Two', 42, 1)"),
          QStringLiteral("insert into entry (id, event, player1) values (1, 1, 1), (2, 1, 2)")});
    Window->InitMenus();
    TCommandAction* signIn = Window->Action(QStringLiteral("actInternetSignIn"));
    ASSERT_TRUE(signIn->isVisible());
    // The two raw strings join into one DATETIME tag; the blank at the end of the first keeps its
    // attributes apart.
    const QString line = EventLine(R"(<ITEM ID="SignInDate" TYPE="DateTime"><DATETIME Y="2026" MM="5" D="2" H="9" )"
                                   R"(M="0" S="0" MS="0"/></ITEM>)");
    FService.SetReply(QString::fromLatin1(OnlineEntriesAction),
                      EntriesReply(EntrantRecord(41, "M-1", "One", line) + EntrantRecord(42, "M-2", "Two", line)));
    // Cleared so that the check below sees the command's own messages and none from opening the
    // file.
    FPrompter->Messages.clear();
    EXPECT_TRUE(signIn->Execute());
    EXPECT_EQ(FPrompter->Messages, QStringList{"2 Players set to signed-in online."});
    EXPECT_EQ(Rows(FFile, QStringLiteral("select signedin from entry order by id")), QStringList({"9", "9"}));
}

TEST_F(OnlineEntryCommandsTest, DownloadAcceptanceSkipsUnacceptedRecordsAndExcludesWithdrawnLines)
{
    ScopedEdition edition(0);
    Open({QStringLiteral("insert into tournamentinformation (id, informationtype, category, tournamentid, webcode, "
                         "organization) values (1, 5, 2, 'T-1', 'W-1', 104)")});
    FTournament.FOrganization = KOrganizationKNLTB;
    SetOrganizationDefaults(KOrganizationKNLTB, FTournament.FSport);
    Window->InitMenus();
    TCommandAction* acceptance = Window->Action(QStringLiteral("actDownloadAcceptance"));
    ASSERT_TRUE(acceptance->isVisible());
    // Builds a line with a chosen event and acceptance type, where EventLine is tied to event 1.
    const auto accepted = [](int event, int type) {
        return QStringLiteral(R"(<GROUP ID="Line"><ITEM ID="ID" TYPE="Integer">%1</ITEM>)"
                              R"(<ITEM ID="AcceptTypeID" TYPE="Integer">%2</ITEM></GROUP>)")
            .arg(event)
            .arg(type);
    };
    // M-SKIP has types 100 and 101 and no accepted line, so no player is made. M-IN is accepted by
    // type 1 in event 1, which lets the record in. Its type 100 in event 2 still gives an entry,
    // but in the stage of type 9999. The online number is 0 in both records, so it cannot tell
    // them apart.
    FService.SetReply(QString::fromLatin1(OnlineEntriesAction),
                      EntriesReply(EntrantRecord(0, "M-SKIP", "Skip", accepted(1, 100) + accepted(2, 101)) +
                                   EntrantRecord(0, "M-IN", "Inn", accepted(1, 1) + accepted(2, 100))));
    FPrompter->Messages.clear();
    EXPECT_TRUE(WithModalDialog(
        "frmDownloadAcceptance", [&] { EXPECT_TRUE(acceptance->Execute()); },
        [](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), "KNLTB Acceptatie Wizard");
            dialog->findChild<QPushButton*>(QStringLiteral("btnNext"))->click();
        }));
    EXPECT_EQ(FPrompter->Messages, QStringList{"De acceptatielijst is verwerkt."});
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select count(*) from player where memberid = 'M-SKIP'")).toInt(), 0);
    // The join gives one row for each stage an entry stands in. Two rows in event order thus mean
    // type 1 for event 1 and type 9999 for event 2, with no entry in both.
    EXPECT_EQ(Rows(FFile, QStringLiteral("select s.stagetype from entry e join stageentry se on se.entry = e.id "
                                         "join stage s on s.id = se.stage order by e.event")),
              QStringList({"1", "9999"}));
    // Back to the defaults of organisation 0, so that those of the KNLTB do not carry over into
    // later tests.
    SetOrganizationDefaults(0, FTournament.FSport);
}

TEST_F(OnlineEntryCommandsTest, EntryCardsPrintTheChosenPlayersOnePerPageInNameOrder)
{
    ScopedEdition edition(0);
    // The ids follow the order Carter, Adams, Brown, and the picker below hands the players over
    // in that order too. Neither the file nor the choice would give the name order by chance.
    Open({QStringLiteral("insert into player (id, memberid, name, firstname, playertype) values "
                         "(1, 'M-C', 'Carter', 'Cy', 1), (2, 'M-A', 'Adams', 'Al', 1), (3, 'M-B', 'Brown', 'Bo', 1)")});
    Window->InitMenus();
    QTemporaryDir pdf;
    const QString pdfFile = pdf.filePath(QStringLiteral("cards.pdf"));
    auto printers = std::make_shared<TTestPrinterService>();
    printers->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), pdfFile));
    ScopedPrinterService service(printers);
    // Takes the place of the selection dialog: it fills the list and returns true, as a confirmed
    // choice would.
    TScopedLauncher<TSelectPlayersLauncher> picker(SelectPlayersName(), [this](QWidget*, QList<TPlayer*>& players) {
        players << FTournament.Players->ItemByMemberID(QStringLiteral("M-C"))
                << FTournament.Players->ItemByMemberID(QStringLiteral("M-A"))
                << FTournament.Players->ItemByMemberID(QStringLiteral("M-B"));
        return true;
    });
    TCommandAction* cards = Window->Action(QStringLiteral("ReportEntryCards"));
    ASSERT_TRUE(cards->isVisible());
    int pages = 0;
    // The test has no turn of its own until Execute returns, so a timer with interval 0 looks for
    // the preview from within the event loop that runs meanwhile.
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The preview is used once it is visible, no longer busy and has pages, so that the print
        // holds the whole report.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<TQROrvanePreview*>(w);
                preview && preview->isVisible() && !preview->Busy() && preview->PageCount() > 0 && pages == 0) {
                // Set before the print is triggered: a further tick of the timer then finds a
                // count other than 0 and does not print a second time.
                pages = preview->PageCount();
                if (auto* print = preview->findChild<QAction*>(QStringLiteral("dxBtnPrint")))
                    print->trigger();
                preview->close();
            }
    });
    poll.start();
    EXPECT_TRUE(cards->Execute());
    poll.stop();
    EXPECT_EQ(pages, 3);
    const PdfToolResult text = PdfText(pdfFile);
    ASSERT_TRUE(text.Ran);
    // The file's name format writes the family names in capitals.
    const qsizetype adams = text.Output.indexOf(QStringLiteral("ADAMS"));
    const qsizetype brown = text.Output.indexOf(QStringLiteral("BROWN"));
    const qsizetype carter = text.Output.indexOf(QStringLiteral("CARTER"));
    // A name that is not found has index -1. With Adams at 0 or more and each next index strictly
    // greater, the three checks prove the order and also that all three names are there.
    EXPECT_GE(adams, 0);
    EXPECT_LT(adams, brown);
    EXPECT_LT(brown, carter);
}

} // namespace
