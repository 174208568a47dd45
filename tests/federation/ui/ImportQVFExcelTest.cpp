// The federation import wizard against the loopback federation service and with e-mailed files, on copies of
// the empty tournament file and player database: what one run imports, what each kind of failure says, what
// a cancel leaves, the checks of keys and files, the re-download and the keys of the wizard.
#include "federation/ui/ImportQVFExcel.h"

#include "federation/FederationService.h"
#include "federation/PlayerDBImport.h"
#include "federation/QVFDrawSeeding.h"
#include "foundation/Configuration.h"
#include "foundation/FProgress.h"
#include "platform/system/Edition.h"
#include "platform/system/OptionsStore.h"
#include "tests/federation/ui/QVFServiceFixture.h"
#include "tests/support/EventsUntil.h"
#include "tests/support/KeyPress.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include <map>
#include <tuple>

using namespace qvf_fixture;

namespace {

// Runs the import wizard from its pages through to the stored data, first against a scripted
// service and then with XML files. The fixture builds a tournament package, a master list,
// officials and rankings; AnswerAll offers them as the service's answers, DownloadPage or
// FilesPage brings a wizard to the right page, and RunNext presses Next and watches the progress
// window. Results are read from the tournament in memory, from SQL on the player database and from
// the list of operations the service received. Message boxes end up in the prompter, so a run that
// should be silent is checked against an empty list.
const QString kUser = QStringLiteral("director");
const QString kPassword = QStringLiteral("s3cret");

// What the progress window of a run showed.
struct TSeenProgress {
    QString Caption;
    QStringList Lines;
};

// Gives every test the same starting point: a tournament with key S-123, one men's event with two
// entered players, and a player database holding one old member. Tests change the contracts first
// and offer them to the service afterwards.
class ImportQVFExcelTest : public QVFServiceTest {
  protected:
    void SetUp() override
    {
        QVFServiceTest::SetUp();
        // The edition's default ranking categories, which the window gives every tournament it loads.
        InitRankingCategories();
        Package = NewPackage();
        TContract& t = AddTournament(*Package, 5);
        t.SetString("ProviderTournamentId", QStringLiteral("S-123"));
        // Age category 6 for player type 1 comes out as the event MS45, the name the entry checks
        // look for.
        AddSheet(t, {.AgeCategoryId = 6, .DrawsizeFrom = 32});
        AddPlayer(*Package, QStringLiteral("P1"), QStringLiteral("Jansen"), QStringLiteral("Jan"), 1);
        AddPlayer(*Package, QStringLiteral("P2"), QStringLiteral("Smit"), QStringLiteral("Piet"), 1);
        TContract& list = AddEntryList(t, 1, 1, 6);
        AddEntry(list, 1, {.PlayerIds = {QStringLiteral("P1")}});
        AddEntry(list, 2, {.PlayerIds = {QStringLiteral("P2")}});

        MasterList = MakeContract(PlayerPlayStatusesDataContractType());
        // These members carry no public player id, so they cannot be tied to P1 or P2. The seeding
        // test needs that link and builds its own list.
        for (const char* id : {"M1", "M2", "M3"}) {
            TContract& p = MasterList->AddItem("Players");
            p.SetString("MembershipId", QLatin1String(id));
            p.SetString("FamilyName", QStringLiteral("Member"));
            p.SetInt("GenderId", 1);
        }
        Officials = MakeContract(OfficialsDataContractV1Type());
        TContract& official = Officials->AddItem("Officials");
        official.SetString("PublicOfficialId", QStringLiteral("O1"));
        official.SetString("FamilyName", QStringLiteral("Referee"));
        Rankings = MakeContract(RankingPackageDataContractType());
        TContract& ranking = Rankings->AddItem("WorldRankings");
        // Category 7 ends up as "MS 50", while the event is MS45. This list therefore proves that
        // rankings are imported but does not rank the event's players; the seeding test uses
        // category 6 for that.
        ranking.SetInt("AgeCategoryId", 7);
        ranking.SetInt("TennisBodyId", 1);
        ranking.SetInt("PlayerTypeId", 1);
        ranking.SetInt("RankCategoryId", 1);
        ranking.SetDateTime("RankDate", TXSDateTime{QStringLiteral("2026-06-01T00:00:00")});
        TContract& ranked = ranking.AddItem("WorldRankingPlayers");
        ranked.SetString("PlayerId", QStringLiteral("P1"));
        ranked.SetInt("Rank", 3);

        // Shows whether a master list was imported. A finished import replaces this row with M1,
        // M2 and M3; a refused, failed or cancelled one leaves OLD standing.
        FModule.ADOConnection2.Execute(QStringLiteral("insert into players (memberid, name, gender) values "
                                                      "('OLD', 'Before', 1)"));
    }
    // Sets the good answer for each of the five operations. A test that wants one of them to fail
    // sets that answer again afterwards, and the later one counts. The tournament and the rankings
    // are answered in the data exchange namespace, the others in the default one.
    void AnswerAll()
    {
        AnswerBool("IsTournamentDownloadable", true);
        Answer("GetTournament", *Package, TSoapNamespace::DataExchange);
        Answer("GetPlayerPlayStatuses", *MasterList);
        Answer("GetOfficials", *Officials);
        Answer("GetTournamentRankings", *Rankings, TSoapNamespace::DataExchange);
    }
    // The wizard on its download page with the key and the account typed.
    std::unique_ptr<TfrmImportQVFExcel> DownloadPage(const QString& key, const QString& womensKey = QString())
    {
        auto wizard = std::make_unique<TfrmImportQVFExcel>();
        wizard->rbWebservices->setChecked(true);
        wizard->btnNext->click();
        EXPECT_EQ(wizard->ActivePage(), TfrmImportQVFExcel::tsDownload);
        wizard->edtTournamentKeyMen->setText(key);
        wizard->edtTournamentKeyWomen->setText(womensKey);
        wizard->edtUsernameJunior->setText(kUser);
        wizard->edtPasswordJunior->setText(kPassword);
        return wizard;
    }
    // Clicks Next, watching the progress window at every turn of the event loops the run waits in; Cancel is
    // clicked once the task line named is running.
    void RunNext(TfrmImportQVFExcel& wizard, const QString& cancelAt = QString())
    {
        // Next does not return until the run is over, so the watching has to come from a timer
        // started beforehand. With interval 0 it fires at each turn of the event loops inside the
        // run. It refers to locals of this method and is stopped before they go.
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* progress = wizard.findChild<TFormProgress*>();
            // There is no progress window before the run has made it, nor after it has gone. Seen
            // then keeps what it last held, and that is what the tests compare.
            if (!progress)
                return;
            Seen.Caption = progress->windowTitle();
            Seen.Lines.clear();
            for (int i = 0; i < progress->lvTasks->topLevelItemCount(); ++i)
                Seen.Lines << progress->lvTasks->topLevelItem(i)->text(0);
            const int current = progress->CurrentTask;
            // A run is cancelled once: the Cancelled check keeps later turns from clicking again,
            // and a current task below 0 means that no line is running yet. Lines.value gives an
            // empty text for an index past the end, which cannot equal the name asked for.
            if (!cancelAt.isEmpty() && !progress->Cancelled() && current >= 0 && Seen.Lines.value(current) == cancelAt)
                progress->btnCancel->click();
        });
        poll.start();
        wizard.btnNext->click();
        poll.stop();
    }
    // One line per event, such as "MS45: P1 Jansen, P2 Smit". The players are sorted so that the
    // order of import does not matter, and entries without a first player are passed over.
    QStringList EventEntries() const
    {
        QStringList lines;
        for (TEvent* event : *FTournament.Events) {
            QStringList players;
            for (TEntry* entry : *FTournament.Entries)
                if (entry->FEvent == event && entry->FPlayer1)
                    players << entry->FPlayer1->FForeignID + QLatin1Char(' ') + entry->FPlayer1->FName;
            players.sort();
            lines << event->FName + QStringLiteral(": ") + players.join(QStringLiteral(", "));
        }
        return lines;
    }
    // Returns the first column of the query as text. Without an "order by" in the SQL the order is
    // the database's, so queries expecting several rows ask for one.
    QStringList PlayerDBColumn(const QString& sql)
    {
        QStringList out;
        TDBQuery q(&FModule.ADOConnection2);
        q.SetSQL(sql);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            out << q.Fields(0).AsString();
        return out;
    }

    // Another file, with the default ranking categories the window gives it when it loads it.
    void OpenSecondFile()
    {
        QVFServiceTest::OpenSecondFile();
        InitRankingCategories();
    }

    std::unique_ptr<TContract> Package, MasterList, Officials, Rankings;
    TSeenProgress Seen;
};

TEST_F(ImportQVFExcelTest, AServiceDownloadImportsTournamentMasterListOfficialsRankingsAndEntries)
{
    AnswerAll();
    // Typed in lower case on purpose: it passes the prefix check, and the request and the window's
    // caption both carry it as typed.
    auto wizard = DownloadPage(QStringLiteral("s-123"));
    RunNext(*wizard);

    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    // The order is part of the check: permission first, then the tournament, and the three lists
    // for the player database after it.
    EXPECT_EQ(Operations(), (QStringList{"IsTournamentDownloadable", "GetTournament", "GetPlayerPlayStatuses",
                                         "GetOfficials", "GetTournamentRankings"}));
    EXPECT_TRUE(Service.Problems().isEmpty()) << Service.Problems().join(u',').toStdString();
    // The ranking lists are asked for the whole tournament, with no player filter.
    const QByteArray rankings = RequestBody(QStringLiteral("GetTournamentRankings"));
    EXPECT_TRUE(rankings.contains("<svc:publicTournamentId>s-123</svc:publicTournamentId>")) << rankings.constData();
    EXPECT_TRUE(rankings.contains("playersFilter xsi:nil=\"true\"")) << rankings.constData();
    EXPECT_TRUE(RequestBody(QStringLiteral("GetTournament")).contains("<tm:UserName>director</tm:UserName>"));

    EXPECT_EQ(Seen.Caption, QStringLiteral("Importing s-123"));
    EXPECT_EQ(Seen.Lines, (QStringList{"Download Tournament Information", "Import Tournament Information",
                                       "Download Master List (This may take several minutes!)", "Import Master List",
                                       "Download Officials", "Import Officials",
                                       "Download Ranking Lists (This may take several minutes!)", "Import Rankings",
                                       "Import QVR", "Import Acceptance Lists"}));
    // The entries come from the tournament package, though their task is the last line of the list
    // above.
    EXPECT_EQ(EventEntries(), QStringList{QStringLiteral("MS45: P1 Jansen, P2 Smit")});
    // OLD is gone, so the master list replaces the members and does not add to them.
    EXPECT_EQ(PlayerDBColumn(QStringLiteral("select memberid from players order by memberid")),
              (QStringList{"M1", "M2", "M3"}));
    EXPECT_EQ(PlayerDBColumn(QStringLiteral("select officialid from officials")), QStringList{"O1"});
    EXPECT_EQ(PlayerDBColumn(QStringLiteral("select name from rankingcategory")), QStringList{"MS 50"});
    EXPECT_EQ(FederationUserName(), kUser);
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join(u'|').toStdString();
    EXPECT_TRUE(wizard->IncompleteSteps().isEmpty());
}

// The service's ranking package seeds the seniors' draw: the tournament's players, whom the master list knows by
// their federation id, take the ranks and points of their age group's list, and the draw's seeds follow the
// points; an unranked player keeps no seed.
TEST_F(ImportQVFExcelTest, TheServicesRankingPackageSeedsTheSeniorsDraw)
{
    ScopedEdition seniors(6);
    TContract& tournament = *Package->Items("Tournaments").front();
    TContract& entries = *tournament.Items("TournamentEntryLists").front();
    // P1 and P2 come from the fixture, so three more make the five entries that the number of
    // seeds is based on.
    for (int i = 3; i <= 5; ++i) {
        const QString id = QStringLiteral("P%1").arg(i);
        AddPlayer(*Package, id, QStringLiteral("Family") + id, QStringLiteral("Given"), 1);
        AddEntry(entries, i, {.PlayerIds = {id}});
    }
    MasterList = MakeContract(PlayerPlayStatusesDataContractType());
    for (int i = 1; i <= 5; ++i) {
        TContract& member = MasterList->AddItem("Players");
        member.SetString("MembershipId", QStringLiteral("M%1").arg(i));
        // This id is the link between the two sides: the tournament and the ranking list know a
        // player as P1, the master list knows the same person as M1.
        member.SetString("PublicPlayerId", QStringLiteral("P%1").arg(i));
        member.SetString("FamilyName", QStringLiteral("Member%1").arg(i));
        member.SetInt("GenderId", 1);
    }
    // The men's 45 list of the event, out of the entry list's order; P2 and P5 are not on it.
    const std::vector<std::tuple<QString, int, QString>> ranked = {
        {QStringLiteral("P3"), 1, QStringLiteral("900.5")},
        {QStringLiteral("P1"), 2, QStringLiteral("800")},
        {QStringLiteral("P4"), 3, QStringLiteral("700")}};
    Rankings = MakeContract(RankingPackageDataContractType());
    TContract& list = Rankings->AddItem("WorldRankings");
    list.SetInt("AgeCategoryId", 6);
    list.SetInt("TennisBodyId", 1);
    list.SetInt("PlayerTypeId", 1);
    list.SetInt("RankCategoryId", 1);
    list.SetDateTime("RankDate", TXSDateTime{QStringLiteral("2026-06-01T00:00:00")});
    for (const auto& [id, rank, points] : ranked) {
        TContract& player = list.AddItem("WorldRankingPlayers");
        player.SetString("PlayerId", id);
        player.SetInt("Rank", rank);
        // Points travel as decimal text, so 900.5 has to keep its fraction. It is compared as a
        // number further down.
        player.SetDecimal("TotalPoints", TXSDecimal{points});
    }
    AnswerAll();
    auto wizard = DownloadPage(QStringLiteral("s-123"));
    RunNext(*wizard);
    ASSERT_EQ(wizard->result(), QDialog::Accepted) << Prompter->Messages.join(u'|').toStdString();

    TEvent* event = FTournament.Events->ItemByName(QStringLiteral("MS45"));
    ASSERT_NE(event, nullptr);
    TStage* main = event->FStages->ItemByStageType(stMainDraw);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->FStageEntryList->Count(), 5);
    // Keyed by federation id, so the checks do not depend on the order in which the stage holds
    // its entries. A player who was not imported makes at() throw.
    std::map<QString, TStageEntry*> byPlayer;
    for (TStageEntry* stageEntry : *main->FStageEntryList)
        byPlayer[stageEntry->FEntry->FPlayer1->FForeignID] = stageEntry;
    for (const auto& [id, rank, points] : ranked) {
        const TPlayer* player = byPlayer.at(id)->FEntry->FPlayer1;
        EXPECT_DOUBLE_EQ(player->SeniorSeedPoints(event), points.toDouble()) << id.toStdString();
        EXPECT_EQ(player->EventRankingAsString(event), QString::number(rank)) << id.toStdString();
    }
    // P2 is in the master list but on no ranking list, and so has 0 points.
    EXPECT_EQ(byPlayer.at(QStringLiteral("P2"))->FEntry->FPlayer1->SeniorSeedPoints(event), 0);

    // Five entries allow two seeds: the two with the most points.
    EXPECT_EQ(qvf_seeding::CalculateSeeds(*main, false, 0, 6), 2);
    std::map<QString, int> seeds;
    for (const auto& [id, stageEntry] : byPlayer)
        seeds[id] = stageEntry->FSeed1;
    // P3 with 900.5 points is seed 1 and P1 with 800 is seed 2. P4 is ranked with 700 but comes
    // third for two seeds, so it gets 0 like the unranked P2 and P5.
    EXPECT_EQ(seeds, (std::map<QString, int>{{QStringLiteral("P1"), 2},
                                              {QStringLiteral("P2"), 0},
                                              {QStringLiteral("P3"), 1},
                                              {QStringLiteral("P4"), 0},
                                              {QStringLiteral("P5"), 0}}));
}

// Without a service address the first page says so, and where the address is set; with one it says nothing.
TEST_F(ImportQVFExcelTest, TheFirstPageSaysWhereAMissingServiceAddressIsSet)
{
    {
        TfrmImportQVFExcel wizard;
        EXPECT_EQ(wizard.findChild<QLabel*>(QStringLiteral("lblServiceNotConfigured")), nullptr);
    }
    QFile ini(QDir(FDir.path()).filePath(QStringLiteral("zj.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The key is present but has no value, and that counts as a missing address.
    ini.write("[QVF]\nServiceURL=\n");
    ini.close();
    TfrmImportQVFExcel wizard;
    EXPECT_EQ(wizard.ActivePage(), TfrmImportQVFExcel::tsSource);
    const auto* label = wizard.findChild<QLabel*>(QStringLiteral("lblServiceNotConfigured"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), ServiceNotConfiguredText());
    EXPECT_TRUE(label->text().contains(QDir::toNativeSeparators(ini.fileName()))) << label->text().toStdString();
}

TEST_F(ImportQVFExcelTest, EachKindOfFailureHasItsBoxAndLeavesTheWizardOpenWithNothingImported)
{
    const QString fault = Service.FaultNs();
    TStandInReply html;
    html.Body = "<html><body>Proxy error</body></html>";
    html.Headers = {{"Content-Type", "text/html"}};
    // The kind of fault decides box and text. A fatal contract gives an error with its message
    // alone, without the reference id. A non-fatal one gives an information box. A fault without
    // detail shows the exception's class name before the reason, and a page that is not SOAP gives
    // the general connection text.
    struct Case {
        const char* Name;
        TStandInReply Reply;
        TMsgDlgType Box;
        QString Text;
    } cases[] = {
        {"fatal",
         TSoapResponder::Fault(QStringLiteral("reason"),
                               QStringLiteral(R"(<FatalFaultContract xmlns="%1"><Message>Account locked</Message>)"
                                              "<ReferenceId>r1</ReferenceId></FatalFaultContract>")
                                   .arg(fault)),
         TMsgDlgType::mtError, QStringLiteral("Account locked")},
        {"non-fatal",
         TSoapResponder::Fault(QStringLiteral("reason"),
                               QStringLiteral(R"(<NonFatalFaultContract xmlns="%1"><Message>Unknown tournament)"
                                              "</Message><Type>7</Type></NonFatalFaultContract>")
                                   .arg(fault)),
         TMsgDlgType::mtInformation, QStringLiteral("Unknown tournament")},
        {"remote", TSoapResponder::Fault(QStringLiteral("Object reference not set"), QString()), TMsgDlgType::mtError,
         QStringLiteral("ERemotableException: Object reference not set")},
        {"html page", html, TMsgDlgType::mtError, ConnectionFailureText()},
    };
    AnswerAll();
    for (const Case& c : cases) {
        // Replaces one answer and leaves the others good, so each case fails at the same point,
        // after the permission and before anything is imported.
        Service.Answer("GetTournament", c.Reply);
        Prompter->Messages.clear();
        Prompter->Types.clear();
        auto wizard = DownloadPage(QStringLiteral("S-123"));
        RunNext(*wizard);
        EXPECT_NE(wizard->result(), QDialog::Accepted) << c.Name;
        ASSERT_EQ(Prompter->Messages.size(), 1) << c.Name << Prompter->Messages.join(u'|').toStdString();
        EXPECT_EQ(Prompter->Messages[0], c.Text) << c.Name;
        EXPECT_EQ(Prompter->Types[0], c.Box) << c.Name;
        EXPECT_EQ(FTournament.Events->Count(), 0) << c.Name;
        // The operations of earlier cases are still in the list, so this holds for every case run
        // so far: a failed tournament ends the run before the master list is asked for.
        EXPECT_FALSE(Operations().contains(QStringLiteral("GetPlayerPlayStatuses"))) << c.Name;
    }
    EXPECT_TRUE(ConnectionFailureText().startsWith(kConnectionFailure));
}

TEST_F(ImportQVFExcelTest, ARefusedDownloadSaysSoAndImportsNothing)
{
    AnswerAll();
    AnswerBool("IsTournamentDownloadable", false);
    auto wizard = DownloadPage(QStringLiteral("S-123"));
    RunNext(*wizard);
    EXPECT_NE(wizard->result(), QDialog::Accepted);
    // A refusal is an ordinary answer and not a fault. The run ends on it before the tournament is
    // requested.
    EXPECT_EQ(Operations(), QStringList{"IsTournamentDownloadable"});
    EXPECT_EQ(Prompter->Messages, QStringList{kNotDownloadable});
    EXPECT_EQ(FTournament.Events->Count(), 0);
    EXPECT_EQ(PlayerDBColumn(QStringLiteral("select memberid from players")), QStringList{"OLD"});
}

TEST_F(ImportQVFExcelTest, CancelDuringTheMasterListKeepsItSendsNothingMoreImportsTheEntriesAndNamesTheSkippedSteps)
{
    AnswerAll();
    auto wizard = DownloadPage(QStringLiteral("S-123"));
    // When this line is running the list has already been downloaded, which is why three
    // operations are logged. The cancel comes before the new members replace the old ones, so OLD
    // is still there.
    RunNext(*wizard, QStringLiteral("Import Master List"));

    EXPECT_EQ(Operations(), (QStringList{"IsTournamentDownloadable", "GetTournament", "GetPlayerPlayStatuses"}));
    EXPECT_EQ(PlayerDBColumn(QStringLiteral("select memberid from players")), QStringList{"OLD"});
    EXPECT_EQ(PlayerDBCount(QStringLiteral("officials")), 0);
    // The entries arrived with the tournament package before the cancel. They need no further
    // request and are still imported.
    EXPECT_EQ(EventEntries(), QStringList{QStringLiteral("MS45: P1 Jansen, P2 Smit")});
    // The step that was interrupted is named together with the ones not begun, and the closing
    // message lists the same three.
    EXPECT_EQ(wizard->IncompleteSteps(), (QStringList{"Master List", "Officials", "Ranking Lists"}));
    ASSERT_EQ(Prompter->Messages.size(), 1) << Prompter->Messages.join(u'|').toStdString();
    EXPECT_TRUE(Prompter->Messages[0].endsWith(QStringLiteral("\r\nMaster List\r\nOfficials\r\nRanking Lists")))
        << Prompter->Messages[0].toStdString();
}

// A click as the user makes it: through the application's event handling, not the button's own call.
void ClickByMouse(QWidget* widget)
{
    const QPointF pos(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(pos);
    // A button reports a click when it is released inside after a press, so both events are sent,
    // at its centre. The buttons still held differ: left during the press, none at the release.
    // Going through sendEvent lets application-wide event filters see them, which calling click()
    // would not.
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

TEST_F(ImportQVFExcelTest, WhileARequestWaitsOnlyCancelIsLiveAndTheWizardsCancelEndsTheRunTouchingNothing)
{
    AnswerAll();
    // The service takes its time over the first request.
    const HttpsStandIn::Handler handler = Service.Handler();
    // Replies to the first operation itself and passes the others on by returning nothing. The
    // usual handler is captured by value, so the held reply has the normal content and is merely
    // late.
    Intercept = [handler](const TStandInRequest& request) -> std::optional<TStandInReply> {
        if (!request.Header("SOAPAction").contains("IsTournamentDownloadable"))
            return std::nullopt;
        TStandInReply reply = handler(request);
        // Twenty seconds is well beyond the five allowed below, so a run that sat out the answer
        // would fail the time check.
        reply.HoldMs = 20000;
        return reply;
    };
    auto wizard = DownloadPage(QStringLiteral("S-123"));
    wizard->show();
    int backClicks = 0;
    bool cancelled = false;
    QElapsedTimer sinceCancel;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Nothing is tried until the service has a request in hand, since before that the run is
        // not waiting. After the cancel the timer may fire again and must do nothing.
        if (cancelled || Https->Requests().empty())
            return;
        // The request waits: Back and Next take no click, the wizard no close.
        ClickByMouse(wizard->btnBack);
        ClickByMouse(wizard->btnNext);
        QCloseEvent close;
        QApplication::sendEvent(wizard.get(), &close);
        // The blocked clicks and the close are tried on three turns of the loop before Cancel, so
        // they are seen to be refused repeatedly and not just at one lucky moment.
        if (++backClicks < 3)
            return;
        EXPECT_EQ(wizard->ActivePage(), TfrmImportQVFExcel::tsDownload);
        EXPECT_TRUE(wizard->isVisible());
        cancelled = true;
        // Started before the click, because the click itself may already end the run.
        sinceCancel.start();
        ClickByMouse(wizard->btnCancel);
    });
    poll.start();
    wizard->btnNext->click();
    poll.stop();

    // Fatal, because the timings below mean nothing if the timer did not get to press Cancel.
    ASSERT_TRUE(cancelled);
    // The run ended at once, not when the service answered, and went no further.
    EXPECT_LT(sinceCancel.elapsed(), 5000);
    // The request was aborted, not left to wait for its answer: the service sees the connection closed
    // within a second or two (the transfer looks at its cancel flag about once a second while no byte moves).
    EXPECT_TRUE(ProcessEventsUntil([&] { return Https->HangUps() == 1; }, 3000))
        << "still connected " << sinceCancel.elapsed() << " ms after the Cancel";
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), int(QDialog::Rejected));
    EXPECT_EQ(Operations(), QStringList{"IsTournamentDownloadable"});
    EXPECT_EQ(FTournament.Events->Count(), 0);
    EXPECT_EQ(PlayerDBColumn(QStringLiteral("select memberid from players")), QStringList{"OLD"});
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join(u'|').toStdString();
    // The waiting call registers itself where the whole program can reach it. After the abort
    // nothing may be left there.
    EXPECT_EQ(ServiceCallWaiter(), nullptr);
}

// The progress window's Cancel while the tournament's request waits stops the request and the run, and closes
// the wizard with it: the user is not left to cancel a second time.
TEST_F(ImportQVFExcelTest, TheProgressWindowsCancelWhileARequestWaitsClosesTheWizard)
{
    AnswerAll();
    const HttpsStandIn::Handler handler = Service.Handler();
    Intercept = [handler](const TStandInRequest& request) -> std::optional<TStandInReply> {
        if (!request.Header("SOAPAction").contains("IsTournamentDownloadable"))
            return std::nullopt;
        TStandInReply reply = handler(request);
        reply.HoldMs = 20000;
        return reply;
    };
    auto wizard = DownloadPage(QStringLiteral("S-123"));
    wizard->show();
    bool cancelled = false;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = wizard->findChild<TFormProgress*>();
        // Waits for both the progress window and the request, so the click falls while the call is
        // really pending.
        if (cancelled || !progress || Https->Requests().empty())
            return;
        cancelled = true;
        ClickByMouse(progress->btnCancel);
    });
    poll.start();
    wizard->btnNext->click();
    poll.stop();

    ASSERT_TRUE(cancelled);
    // One click on the progress window has to do what the wizard's own Cancel did in the test
    // before: stop the request, end the run and close the wizard as rejected.
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(wizard->result(), int(QDialog::Rejected));
    EXPECT_EQ(Operations(), QStringList{"IsTournamentDownloadable"});
    EXPECT_EQ(FTournament.Events->Count(), 0);
    EXPECT_EQ(PlayerDBColumn(QStringLiteral("select memberid from players")), QStringList{"OLD"});
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join(u'|').toStdString();
    EXPECT_EQ(ServiceCallWaiter(), nullptr);
}

TEST_F(ImportQVFExcelTest, AFailedStepAnswersFalseTheOthersStillRunAndTheEndNamesIt)
{
    AnswerAll();
    // Fails a step in the middle. The rankings come after the officials, so their import further
    // down proves that the run went on.
    Service.Answer("GetOfficials", TSoapResponder::Fault(QStringLiteral("denied"), QString()));
    auto wizard = DownloadPage(QStringLiteral("S-123"));
    RunNext(*wizard);
    EXPECT_EQ(Operations(), (QStringList{"IsTournamentDownloadable", "GetTournament", "GetPlayerPlayStatuses",
                                         "GetOfficials", "GetTournamentRankings"}));
    EXPECT_EQ(wizard->IncompleteSteps(), QStringList{"Officials"});
    // The fault is reported when it happens, the summary at the end. value() gives an empty text
    // if a message is absent, so the check fails without reading past the list.
    EXPECT_EQ(Prompter->Messages.value(0), QStringLiteral("ERemotableException: denied"));
    EXPECT_TRUE(Prompter->Messages.value(1).endsWith(QStringLiteral("\r\nOfficials")));
    EXPECT_EQ(PlayerDBColumn(QStringLiteral("select name from rankingcategory")), QStringList{"MS 50"});
    EXPECT_EQ(EventEntries(), QStringList{QStringLiteral("MS45: P1 Jansen, P2 Smit")});
}

TEST_F(ImportQVFExcelTest, KeysAreCheckedByTheEditionsPrefixIgnoringCaseBeforeAnythingIsSent)
{
    AnswerAll();
    struct Case {
        int Edition;
        const char* Key;
        const char* Message; // empty: the download runs
    } cases[] = {
        {6, "", "Please specify a tournament key."},
        {6, "J-1", "The masters tournament key should start with S-."},
        {2, "s-1", "The juniors tournament key should start with J-."},
        {7, "B-1", "The wheelchair tournament key should start with WC-."},
        {8, "WC-1", "The beach tournament key should start with B-."},
        {2, "j-1", ""},
        {8, "b-1", ""},
    };
    for (const Case& c : cases) {
        ScopedEdition edition(c.Edition);
        Prompter->Messages.clear();
        // The requests of all cases pile up in one list. Its length before the run shows whether
        // this case sent anything, and it is also the index of the first request it sent.
        const size_t before = Https->Requests().size();
        auto wizard = DownloadPage(QLatin1String(c.Key));
        RunNext(*wizard);
        if (*c.Message) {
            EXPECT_EQ(Prompter->Messages, QStringList{QLatin1String(c.Message)}) << c.Edition << c.Key;
            EXPECT_EQ(Https->Requests().size(), before) << c.Edition << c.Key;
        } else {
            ASSERT_GT(Https->Requests().size(), before) << c.Edition << c.Key;
            // The key goes out in the case it was typed in, "j-1" and not "J-1". Just the first
            // request is looked at, since it is enough to show that the check let the key through.
            EXPECT_TRUE(Https->Requests()[before].Body.contains(QByteArray("<svc:publicTournamentId>") + c.Key))
                << c.Edition << c.Key;
        }
    }
}

TEST_F(ImportQVFExcelTest, TheProfessionalEditionDownloadsBothKeysEvenWhenTheFirstFailsAndStaysOpen)
{
    ScopedEdition edition(1);
    AnswerAll();
    // Refuses the tournament for the men's key alone, so the women's download has a good answer
    // and shows that the run went on to it.
    Intercept = [](const TStandInRequest& request) -> std::optional<TStandInReply> {
        if (request.Header("SOAPAction") == "\"urn:GetTournament\"" && request.Body.contains(">M-1<"))
            return TSoapResponder::Fault(QStringLiteral("men refused"), QString());
        return std::nullopt;
    };
    auto wizard = DownloadPage(QStringLiteral("M-1"), QStringLiteral("w-2"));
    EXPECT_EQ(wizard->lblTournamentKeyMen->text(), QStringLiteral("Mens Tournament Key:"));
    RunNext(*wizard);
    QStringList keys;
    for (const TStandInRequest& request : Https->Requests())
        if (request.Header("SOAPAction") == "\"urn:GetTournament\"")
            keys << (request.Body.contains(">M-1<") ? QStringLiteral("M-1") : QStringLiteral("w-2"));
    EXPECT_EQ(keys, (QStringList{"M-1", "w-2"}));
    EXPECT_EQ(Prompter->Messages.value(0), QStringLiteral("ERemotableException: men refused"));
    // One of two downloads failing is enough to keep the wizard open.
    EXPECT_NE(wizard->result(), QDialog::Accepted);

    // Only a women's key: the men's prefix is never looked at.
    Intercept = nullptr;
    Prompter->Messages.clear();
    auto women = DownloadPage(QString(), QStringLiteral("W-2"));
    RunNext(*women);
    EXPECT_EQ(women->result(), QDialog::Accepted) << Prompter->Messages.join(u'|').toStdString();
    EXPECT_TRUE(Https->Requests().back().Body.contains("W-2"));
}

// ==== The e-mailed files ====

class ImportQVFExcelFilesTest : public ImportQVFExcelTest {
  protected:
    // The four files of the package's tournament in a folder of their own; what is named is left out.
    QString WriteFiles(const QString& key, const QStringList& leaveOut = {})
    {
        // A new folder for each call, so a file left out cannot be found among those of an earlier
        // call.
        const QString folder = FDir.filePath(QStringLiteral("mail%1").arg(++FFolders));
        QDir().mkpath(folder);
        const auto write = [&](const QString& kind, const QString& text) {
            if (leaveOut.contains(kind))
                return;
            QFile file(QDir(folder).filePath(key + QLatin1Char('-') + kind + QStringLiteral(".XML")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
        };
        write(QStringLiteral("Tournament"), TournamentFile(*Package));
        write(QStringLiteral("PlayerList"),
              QStringLiteral("<PlayerList><Players>"
                             "<PlayerPlayStatusDataContractV1><MembershipId>M1</MembershipId><GenderId>1</GenderId>"
                             "</PlayerPlayStatusDataContractV1>"
                             "<PlayerPlayStatusDataContractV1><MembershipId>M2</MembershipId><GenderId>1</GenderId>"
                             "</PlayerPlayStatusDataContractV1>"
                             "<PlayerPlayStatusDataContractV1><MembershipId>M3</MembershipId><GenderId>1</GenderId>"
                             "</PlayerPlayStatusDataContractV1></Players></PlayerList>"));
        // The rating is written with a decimal comma and has to arrive in the database as 7.5. The
        // ranking half repeats what the service's package holds: P1 at rank 3 in age category 7.
        write(QStringLiteral("RankingList"),
              QStringLiteral("<RankingList><WorldRankings><WorldRankingDataContract><AgeCategoryId>7</AgeCategoryId>"
                             "<TennisBodyId>1</TennisBodyId><PlayerTypeId>1</PlayerTypeId>"
                             "<RankCategoryId>1</RankCategoryId><RankDate>2026-06-01T00:00:00</RankDate>"
                             "<WorldRankingPlayers><WorldRankingPlayerDataContract><PlayerId>P1</PlayerId>"
                             "<Rank>3</Rank></WorldRankingPlayerDataContract></WorldRankingPlayers>"
                             "</WorldRankingDataContract></WorldRankings><WorldRatings><WorldRatingDataContract>"
                             "<WorldRatingPlayers><WorldRatingPlayerDataContract><PlayerId>P1</PlayerId>"
                             "<Rating>7,5</Rating></WorldRatingPlayerDataContract></WorldRatingPlayers>"
                             "</WorldRatingDataContract></WorldRatings></RankingList>"));
        // The element is spelt PublicOfficialID here and PublicOfficialId in the service's
        // contract. Both have to end as official O1.
        write(QStringLiteral("Officiallist"),
              QStringLiteral("<OfficialList><Officials><OfficialDataContractV1><PublicOfficialID>O1</PublicOfficialID>"
                             "<FamilyName>Referee</FamilyName></OfficialDataContractV1></Officials></OfficialList>"));
        return QDir(folder).filePath(key + QStringLiteral("-Tournament.XML"));
    }
    std::unique_ptr<TfrmImportQVFExcel> FilesPage(const QString& file)
    {
        auto wizard = std::make_unique<TfrmImportQVFExcel>();
        wizard->rbEmailedFiles->setChecked(true);
        wizard->btnNext->click();
        EXPECT_EQ(wizard->ActivePage(), TfrmImportQVFExcel::tsEmailedFiles);
        // The answer is queued before Browse is pressed, because the button asks for the file at
        // once. An empty path stands for a chooser closed without a choice.
        Files->Answers.push_back(file);
        wizard->btnBrowseMen->click();
        return wizard;
    }
    // Boils the three imported tables down to one text each, so the result of a download and of a
    // file import can be compared in one step.
    QStringList PlayerDatabase()
    {
        return QStringList{PlayerDBColumn(QStringLiteral("select memberid from players order by memberid")).join(u' '),
                           PlayerDBColumn(QStringLiteral("select officialid from officials")).join(u' '),
                           PlayerDBColumn(QStringLiteral("select name from rankingcategory")).join(u' ')};
    }
    ScopedFileChooser Files;
    int FFolders = 0;
};

TEST_F(ImportQVFExcelFilesTest, TheFourFilesOfATournamentGiveWhatItsDownloadGives)
{
    AnswerAll();
    auto download = DownloadPage(QStringLiteral("S-123"));
    RunNext(*download);
    ASSERT_EQ(download->result(), QDialog::Accepted);
    const QStringList downloaded = EventEntries();
    const QStringList downloadedDatabase = PlayerDatabase();

    // A new tournament file and emptied tables make sure that what is compared below was put there
    // by the files and is not left over from the download.
    OpenSecondFile();
    FModule.ADOConnection2.Execute(QStringLiteral("delete from players"));
    FModule.ADOConnection2.Execute(QStringLiteral("delete from officials"));
    FModule.ADOConnection2.Execute(QStringLiteral("delete from rankingentry"));
    FModule.ADOConnection2.Execute(QStringLiteral("delete from rankingcategory"));
    auto files = FilesPage(WriteFiles(QStringLiteral("S-123")));
    EXPECT_EQ(Files->Requests.value(0).Filter, QStringLiteral("XML files (*Tournament.xml *Tournament.XML)"));
    RunNext(*files);
    EXPECT_EQ(files->result(), QDialog::Accepted);
    EXPECT_EQ(Seen.Caption, QStringLiteral("Importing S-123"));
    // The files need no download lines, so six of the ten tasks remain, the last with "List" in
    // the singular.
    EXPECT_EQ(Seen.Lines, (QStringList{"Import Tournament Information", "Import Master List", "Import Officials",
                                       "Import Rankings", "Import QVR", "Import Acceptance List"}));
    EXPECT_EQ(EventEntries(), downloaded);
    EXPECT_EQ(PlayerDatabase(), downloadedDatabase);
    EXPECT_EQ(PlayerDBColumn(QStringLiteral("select playerid || ':' || singlespoints from playerqvr")),
              QStringList{"P1:7.5"});
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join(u'|').toStdString();
    // These are the five requests of the download at the start; the import from files sent none.
    EXPECT_TRUE(Https->Requests().size() == 5u);
}

// Groups whose places the draws made cannot carry into their knock-out are named when the import ends, by the
// download as by the files.
TEST_F(ImportQVFExcelFilesTest, GroupsTheDrawsCannotCarryIntoTheirKnockOutAreNamedWhenTheImportEnds)
{
    AnswerAll();
    TContract& t = *Package->Items("Tournaments").front();
    // Three groups of 4, 3 and 3 give the 10 places named in the message. The sheet after them is
    // the knock-out they should lead to, with a draw of 4.
    for (const int size : {4, 3, 3})
        AddSheet(t, {.PlayerTypeId = 2, .AgeCategoryId = 6, .StructureId = 2, .DrawsizeFrom = size});
    AddSheet(t, {.PlayerTypeId = 2, .AgeCategoryId = 6, .StructureId = 1, .DrawsizeFrom = 4});
    // The package has gained sheets since AnswerAll, so it is offered to the service again.
    Answer("GetTournament", *Package, TSoapNamespace::DataExchange);
    const QString expected = QStringLiteral("The import ended, but the draws of these events are not as the "
                                            "federation's data describes them:\r\nWS45: the groups of the file (10 "
                                            "places in all) could not be made with a knock-out after them; the event "
                                            "has no groups and no knock-out.");

    auto download = DownloadPage(QStringLiteral("S-123"));
    RunNext(*download);
    // The draws are reported, but the import counts as done and the wizard closes as accepted.
    EXPECT_EQ(download->result(), QDialog::Accepted);
    EXPECT_EQ(Prompter->Messages, QStringList{expected});

    OpenSecondFile();
    Prompter->Messages.clear();
    auto files = FilesPage(WriteFiles(QStringLiteral("S-123")));
    RunNext(*files);
    EXPECT_EQ(files->result(), QDialog::Accepted);
    EXPECT_EQ(Prompter->Messages, QStringList{expected});
}

TEST_F(ImportQVFExcelFilesTest, AKeyThatCouldLeaveTheFolderIsNoKeyAndChangesNothing)
{
    // The file's name stays the same and the key inside it changes, so it is the key read from the
    // content that is judged. The values hold a path up, a slash, a space, and nothing at all.
    for (const char* key : {"../x", "a/b", "S-1 2", ""}) {
        Package->Items("Tournaments").front()->SetString("ProviderTournamentId", QLatin1String(key));
        const QString file = WriteFiles(QStringLiteral("S-x"));
        Prompter->Messages.clear();
        auto wizard = FilesPage(file);
        RunNext(*wizard);
        EXPECT_EQ(Prompter->Messages, QStringList{kNoTournamentKey}) << key;
        EXPECT_NE(wizard->result(), QDialog::Accepted) << key;
        EXPECT_EQ(FTournament.Events->Count(), 0) << key;
        EXPECT_EQ(PlayerDBColumn(QStringLiteral("select memberid from players")), QStringList{"OLD"}) << key;
    }
}

TEST_F(ImportQVFExcelFilesTest, MissingSiblingFilesStopTheImportExceptInTheWheelchairEdition)
{
    // A missing player or ranking list ends the import before the tournament is read in. In
    // edition 7 the import runs without them.
    struct Case {
        int Edition;
        const char* Prefix;
        QStringList LeaveOut;
        const char* Message; // empty: the import runs
    } cases[] = {
        {6,
         "S-",
         {QStringLiteral("PlayerList")},
         "The PlayerList XML of this tournament could not be located in this folder."},
        {6,
         "S-",
         {QStringLiteral("RankingList")},
         "The RankingList XML of this tournament could not be located in this folder."},
        {7, "WC-", {QStringLiteral("PlayerList"), QStringLiteral("RankingList")}, ""},
    };
    for (const Case& c : cases) {
        ScopedEdition edition(c.Edition);
        const QString key = QLatin1String(c.Prefix) + QStringLiteral("9");
        // The key in the content is kept equal to the one in the file names, S-9 or WC-9, so a
        // message can come from the missing file and not from a mismatch.
        Package->Items("Tournaments").front()->SetString("ProviderTournamentId", key);
        Prompter->Messages.clear();
        auto wizard = FilesPage(WriteFiles(key, c.LeaveOut));
        RunNext(*wizard);
        if (*c.Message) {
            EXPECT_EQ(Prompter->Messages, QStringList{QLatin1String(c.Message)}) << c.Edition;
            EXPECT_EQ(FTournament.Events->Count(), 0) << c.Edition;
        } else {
            EXPECT_EQ(wizard->result(), QDialog::Accepted) << c.Edition;
            // The steps without a file are named as incomplete although the wizard was accepted.
            // Their data stays as it was, so OLD remains, while the officials' file is there and
            // is imported.
            EXPECT_EQ(wizard->IncompleteSteps(), (QStringList{"Master List", "Ranking Lists"})) << c.Edition;
            EXPECT_EQ(PlayerDBColumn(QStringLiteral("select memberid from players")), QStringList{"OLD"});
            EXPECT_EQ(PlayerDBColumn(QStringLiteral("select officialid from officials")), QStringList{"O1"});
        }
    }
}

TEST_F(ImportQVFExcelFilesTest, NoFileChosenClosesTheWizardAndAFileOfAnotherPrefixIsRefused)
{
    auto none = FilesPage(QString());
    RunNext(*none);
    // With no file there is nothing to do, and the wizard closes as accepted without a message.
    EXPECT_EQ(none->result(), QDialog::Accepted);
    EXPECT_TRUE(Prompter->Messages.isEmpty());

    // Just the file names carry J-1; the package inside still says S-123. The refusal therefore
    // follows from the name of the chosen file.
    auto other = FilesPage(WriteFiles(QStringLiteral("J-1")));
    RunNext(*other);
    EXPECT_EQ(Prompter->Messages, QStringList{"The masters tournament key should start with S-."});
    EXPECT_NE(other->result(), QDialog::Accepted);
}

TEST(ReadXMLFileText, ReadsUtf16WithItsMarkUtf8AndTheEncodingTheDeclarationNames)
{
    QTemporaryDir dir;
    const QString text = QStringLiteral("<a>Zoë Ångström</a>");
    struct Case {
        const char* Name;
        QByteArray Bytes;
        QString Expected;
    } cases[] = {
        {"utf-16", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2),
         text},
        {"utf-8", text.toUtf8(), text},
        {"utf-8 mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), text},
        {"latin-1", QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Zo\xEB</a>"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Zoë</a>")},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QLatin1String(c.Name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Bytes);
        file.close();
        EXPECT_EQ(ReadXMLFileText(path), c.Expected) << c.Name;
    }
}

// ==== The re-download ====

TEST_F(ImportQVFExcelTest, ReDownloadNeedsAnEarlierDownloadATickAndDownloadsWhatIsTicked)
{
    AnswerAll();
    auto wizard = std::make_unique<TfrmImportQVFExcel>();
    // Goes straight to the officials page, past the choice of source.
    wizard->InitReDownload();
    EXPECT_EQ(wizard->ActivePage(), TfrmImportQVFExcel::tsOfficials);
    EXPECT_EQ(wizard->btnNext->text(), QStringLiteral("Next >"));
    wizard->edtUsernameOfficials->setText(kUser);
    wizard->edtPasswordOfficials->setText(kPassword);
    RunNext(*wizard);
    // No box is ticked either, yet this is the one message: the earlier download is checked before
    // the ticks.
    EXPECT_EQ(Prompter->Messages, QStringList{kNoPreviousDownload});

    // Stands in for an earlier download: the tournament now has a key, and its kind says which
    // federation account it belongs to.
    FTournament.MensInformation->FTournamentID = QStringLiteral("S-123");
    FTournament.MensInformation->FQVFKeyType = fktSeniors;
    Prompter->Messages.clear();
    RunNext(*wizard);
    EXPECT_EQ(Prompter->Messages, QStringList{"You must tick at least 1 box."});
    EXPECT_TRUE(Https->Requests().empty());

    wizard->chkOfficials->setChecked(true);
    Prompter->Messages.clear();
    RunNext(*wizard);
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    // The permission and the tournament are not asked for again; a re-download fetches what is
    // ticked.
    EXPECT_EQ(Operations(), QStringList{"GetOfficials"});
    EXPECT_EQ(Seen.Caption, QStringLiteral("Importing S-123"));
    EXPECT_EQ(PlayerDBColumn(QStringLiteral("select officialid from officials")), QStringList{"O1"});
    EXPECT_TRUE(Prompter->Messages.isEmpty()) << Prompter->Messages.join(u'|').toStdString();

    auto masterList = std::make_unique<TfrmImportQVFExcel>();
    masterList->InitReDownload();
    masterList->edtUsernameOfficials->setText(kUser);
    masterList->edtPasswordOfficials->setText(kPassword);
    masterList->chkMasterList->setChecked(true);
    RunNext(*masterList);
    EXPECT_EQ(masterList->result(), QDialog::Accepted);
    // The first operation is the officials' request of the wizard before, so it is skipped. The
    // one tick for the master list brings the ranking lists with it.
    EXPECT_EQ(Operations().mid(1), (QStringList{"GetPlayerPlayStatuses", "GetTournamentRankings"}));
    EXPECT_EQ(Seen.Lines, (QStringList{"Download Master List (This may take several minutes!)", "Import Master List",
                                       "Download Ranking Lists (This may take several minutes!)", "Import Rankings"}));
}

// ==== Keys and pages ====

TEST_F(ImportQVFExcelTest, NextWithoutTheAccountSaysWhatIsMissingAndStaysOnThePage)
{
    const struct {
        const char* User;
        const char* Password;
        // The password case holds two spaces, so blanks alone count as nothing entered.
        const char* Message;
    } cases[] = {{"", "secret", "Please enter a username."}, {"user", "  ", "Please enter a password."}};
    for (const auto& c : cases) {
        auto wizard = DownloadPage(QStringLiteral("S-123"));
        const size_t before = Https->Requests().size();
        wizard->edtUsernameJunior->setText(QLatin1String(c.User));
        wizard->edtPasswordJunior->setText(QLatin1String(c.Password));
        Prompter->Messages.clear();
        wizard->btnNext->click();
        EXPECT_EQ(Prompter->Messages, QStringList{QLatin1String(c.Message)});
        EXPECT_EQ(wizard->ActivePage(), TfrmImportQVFExcel::tsDownload);
        EXPECT_EQ(Https->Requests().size(), before) << "nothing is sent";
    }
}

TEST_F(ImportQVFExcelTest, ControlAltShiftPFillsTheAccountOfTheSecretsFileOnlyWhenItHasOne)
{
    TOptionsStore& store = Configuration().Store();
    auto wizard = DownloadPage(QStringLiteral("S-123"));
    wizard->edtUsernameJunior->clear();
    wizard->edtPasswordJunior->clear();
    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    // The keys are sent to the tournament key field, not to the account fields, so the shortcut
    // has to work from anywhere on the page. The store holds no account yet, and nothing is
    // filled.
    PressKey(wizard->edtTournamentKeyMen, Qt::Key_P, all);
    EXPECT_EQ(wizard->edtUsernameJunior->text(), QString());
    EXPECT_EQ(wizard->edtPasswordJunior->text(), QString());

    store.WriteSecret(QStringLiteral("QVF"), QStringLiteral("ServiceUser"), QStringLiteral("service"));
    PressKey(wizard->edtTournamentKeyMen, Qt::Key_P, all);
    EXPECT_EQ(wizard->edtUsernameJunior->text(), QString()) << "a user without a password fills nothing";

    store.WriteSecret(QStringLiteral("QVF"), QStringLiteral("ServicePassword"), QStringLiteral("pw"));
    PressKey(wizard->edtTournamentKeyMen, Qt::Key_P, all);
    EXPECT_EQ(wizard->edtUsernameJunior->text(), QStringLiteral("service"));
    EXPECT_EQ(wizard->edtPasswordJunior->text(), QStringLiteral("pw"));
    EXPECT_EQ(wizard->edtPasswordJunior->echoMode(), QLineEdit::Password);
    // The key field did not take the letter.
    EXPECT_EQ(wizard->edtTournamentKeyMen->text(), QStringLiteral("S-123"));
    // Empties both secrets again, because the store is reached through the program-wide
    // configuration and would otherwise keep the account.
    store.WriteSecret(QStringLiteral("QVF"), QStringLiteral("ServiceUser"), QString());
    store.WriteSecret(QStringLiteral("QVF"), QStringLiteral("ServicePassword"), QString());
}

TEST_F(ImportQVFExcelTest, ControlAltShiftF5ShowsTheHiddenBoxesAndAnUntickedStepSendsNothing)
{
    AnswerAll();
    auto wizard = DownloadPage(QStringLiteral("S-123"));
    // isVisible is false for all children of a window that is not shown, so without this the first
    // check would pass for the wrong reason.
    wizard->show();
    EXPECT_FALSE(wizard->chkDownloadRankings->isVisible());
    PressKey(wizard->edtUsernameJunior, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_TRUE(wizard->chkDownloadRankings->isVisible());
    wizard->chkDownloadRankings->setChecked(false);
    RunNext(*wizard);
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
    EXPECT_FALSE(Operations().contains(QStringLiteral("GetTournamentRankings")));
    // A step the user unticked is not reported as incomplete, unlike one lost to a cancel or a
    // fault.
    EXPECT_TRUE(wizard->IncompleteSteps().isEmpty());
}

TEST_F(ImportQVFExcelTest, PagesFollowTheSourceAndTheEditionsLabels)
{
    // Edition 1 is the one with a second key and file for the women. The flag for QVR is off in
    // editions 7 and 8, and on in the other three.
    struct Case {
        int Edition;
        const char* Label;
        bool Women;
        bool QVR;
    } cases[] = {{1, "Mens Tournament Key:", true, true},
                 {2, "Junior Tournament Key:", false, true},
                 {6, "Masters Tournament Key:", false, true},
                 {7, "Wheelchair Tournament Key:", false, false},
                 {8, "Beach Tournament Key:", false, false}};
    for (const Case& c : cases) {
        ScopedEdition edition(c.Edition);
        TfrmImportQVFExcel wizard;
        wizard.show();
        EXPECT_EQ(wizard.lblPageTitle->text(), QStringLiteral("Source"));
        EXPECT_EQ(wizard.btnNext->text(), QStringLiteral("Next >"));
        EXPECT_EQ(wizard.lblTournamentKeyMen->text(), QLatin1String(c.Label));
        EXPECT_EQ(wizard.ImportQVR, c.QVR) << c.Edition;
        wizard.rbEmailedFiles->setChecked(true);
        wizard.btnNext->click();
        EXPECT_EQ(wizard.ActivePage(), TfrmImportQVFExcel::tsEmailedFiles);
        // isVisible also needs the page to be the current one, so each women's field is checked
        // after the wizard has moved to its page.
        EXPECT_EQ(wizard.edtTournamentXMLFileWomen->isVisible(), c.Women) << c.Edition;
        EXPECT_EQ(wizard.btnNext->text(), QStringLiteral("Finish"));
        // Back returns to the source page, where the other source can be chosen, so one wizard is
        // taken down both paths.
        wizard.btnBack->click();
        EXPECT_EQ(wizard.ActivePage(), TfrmImportQVFExcel::tsSource);
        wizard.rbWebservices->setChecked(true);
        wizard.btnNext->click();
        EXPECT_EQ(wizard.ActivePage(), TfrmImportQVFExcel::tsDownload);
        EXPECT_EQ(wizard.edtTournamentKeyWomen->isVisible(), c.Women) << c.Edition;
        EXPECT_EQ(wizard.edtPasswordJunior->echoMode(), QLineEdit::Password);
    }
}

} // namespace
