// The federation import wizard and the player validation as the main window's commands reach them, by name
// through the launcher registry: a download from the loopback federation service into the open file, the
// validation of the players it brought, the names and pairs as the service writes them, and the re-download
// without an earlier download.
#include "app/window/Main.h"
#include "federation/FederationService.h"
#include "federation/ui/FederationLaunchers.h"
#include "federation/ui/ImportQVFExcel.h"
#include "federation/ui/QVFJuniorValidation.h"
#include "online/HttpsTransfer.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/federation/QVFImportFixture.h"
#include "tests/support/EventsUntil.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/ModalDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <map>
#include <mutex>

namespace {

const QString kHost = QStringLiteral("ns.example");

class FederationImportLaunchersTest : public TFileWindowTest<TfrmMain> {
  protected:
    // The order counts: the certificate comes before the server that uses it, and the server
    // before zj.ini, which holds its address. The tournament file is opened only when the address
    // is in place.
    void SetUp() override
    {
        TFileWindowTest::SetUp();
        // The service address is read from zj.ini beside the program: the program's folder is the test's own,
        // with the system data archive of the build.
        FProgram = FDir.filePath(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(FProgram));
        const QString archive = build_paths::SystemArchive();
        ASSERT_TRUE(QFile::copy(archive, QDir(FProgram).filePath(QFileInfo(archive).fileName())));
        SetProgramFolder(FProgram);
        Certificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(Certificate.CertFile);
        Https = std::make_unique<HttpsStandIn>(Certificate, [this](const TStandInRequest& request) {
            // The maps are read under the same lock with which the tests write them, as a request
            // may be handled while a test runs on.
            std::lock_guard<std::mutex> lock(FLock);
            TStandInReply reply;
            reply.Headers = {{"Content-Type", "text/xml; charset=utf-8"}};
            const QByteArray action = request.Header("SOAPAction");
            // Cuts the quoted header to the bare operation: mid skips the five characters of the
            // opening quote and urn:, and the length leaves out those and the closing quote.
            // "urn:GetOfficials" has 18 characters with its quotes, so 12 are kept, GetOfficials.
            const auto found = FReplies.find(action.mid(5, action.size() - 6)); // "urn:<operation>"
            // An operation without a prepared answer gets an empty body, and below, one without a
            // hold is answered at once.
            reply.Body = found == FReplies.end() ? QByteArray() : found->second;
            const auto held = FHoldMs.find(action.mid(5, action.size() - 6));
            reply.HoldMs = held == FHoldMs.end() ? 0 : held->second;
            return reply;
        });
        QFile ini(QDir(FProgram).filePath(QStringLiteral("zj.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[QVF]\nServiceURL=" + Https->BaseUrl() + QLatin1StringView(kServicePath) +
                   "\nNamespaceHost=" + kHost + "\n")
                      .toUtf8());
        // Closing flushes the text to disk before anything reads the address.
        ini.close();
        FFile = MakeFile(QStringLiteral("federation.zj"), TfrmMain::CurrentStructureVersion);
        Window->OpenFile(FFile, false);
        ASSERT_TRUE(FTournament.Active());
        // As the window's first showing does.
        Window->Files().OpenPlayerDatabase();
        ASSERT_TRUE(FModule.ADOConnection2.Connected());
    }
    void TearDown() override
    {
        // The server goes first because its handler uses FLock and the maps. Those are declared
        // after Https, so the destructor alone would destroy them while the server still existed.
        Https.reset();
        // The trusted certificate file and the federation user name are kept outside this object,
        // so without the reset they would reach the next test.
        SetTrustedCertificateFile(QString());
        FederationUserName().clear();
        TFileWindowTest::TearDown();
    }
    // Wraps a finished result element in the SOAP envelope and stores it as the reply to the
    // operation, replacing an earlier one. The result must already be XML, since nothing is
    // escaped.
    void Answer(const QByteArray& operation, const QString& result)
    {
        // The three-argument arg fills %1, %2 and %3 in one pass, so a percent sign and digit
        // inside the result stay as they are. For GetOfficials the element is
        // GetOfficialsResponse.
        const QString body =
            QStringLiteral(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)"
                           R"(<%1Response xmlns="%2/tournamentmanagementgateway/servicecontracts">%3</%1Response>)"
                           "</s:Body></s:Envelope>")
                .arg(QString::fromLatin1(operation), kHost, result);
        std::lock_guard<std::mutex> lock(FLock);
        FReplies[operation] = body.toUtf8();
    }
    // Serialises the contract as the operation's result element, such as GetOfficialsResult, and
    // leaves the envelope to the other overload. ns is the namespace handed to the writer for the
    // contract.
    void Answer(const QByteArray& operation, const TContract& result, TSoapNamespace ns)
    {
        Answer(operation, QString::fromUtf8(WriteSoapContract((operation + "Result").constData(), ns, result,
                                                              TSoapNamespaces(kHost))));
    }
    // The service answers the download with the package, the master list and the officials and no rankings;
    // the import launcher runs the wizard from its first page, signed on for the masters' key. True when the
    // launcher says it imported.
    bool Download(const TContract& package, const TContract& masterList, const TContract& officials)
    {
        Answer("IsTournamentDownloadable", QStringLiteral("<IsTournamentDownloadableResult>true"
                                                          "</IsTournamentDownloadableResult>"));
        Answer("GetTournament", package, TSoapNamespace::DataExchange);
        Answer("GetPlayerPlayStatuses", masterList, TSoapNamespace::TournamentManagement);
        Answer("GetOfficials", officials, TSoapNamespace::TournamentManagement);
        Answer("GetTournamentRankings", *MakeContract(RankingPackageDataContractType()), TSoapNamespace::DataExchange);
        const auto* importLauncher = Launchers().Find<TImportQVFLauncher>(ImportQVFLauncherName());
        // An ASSERT needs a void function, so a missing launcher is only recorded here, and the &&
        // below keeps it from being called.
        EXPECT_NE(importLauncher, nullptr);
        bool imported = false;
        // The launcher call blocks until the wizard closes, and the last callback works the wizard
        // meanwhile. No click is made after the Next that follows the sign-on: that one click has
        // to carry the run through to its end.
        EXPECT_TRUE(importLauncher &&
                    WithModalDialog(
                        "frmImportQVFExcel", [&] { imported = (*importLauncher)(Window.get(), false); },
                        [](QDialog* dialog) {
                            auto* wizard = static_cast<TfrmImportQVFExcel*>(dialog);
                            EXPECT_EQ(wizard->ActivePage(), TfrmImportQVFExcel::tsSource);
                            FillTheSignOn(wizard);
                            wizard->btnNext->click();
                        }));
        return imported;
    }
    // The service says the tournament can be downloaded, but only after far longer than a test waits: only an
    // aborted request ends in time.
    void HoldTheDownloadableAnswer()
    {
        Answer("IsTournamentDownloadable", QStringLiteral("<IsTournamentDownloadableResult>true"
                                                          "</IsTournamentDownloadableResult>"));
        // Locks only now, after Answer has returned: Answer takes the same std::mutex, which one
        // thread must not lock twice.
        std::lock_guard<std::mutex> lock(FLock);
        // 60000 ms is twenty times the 3000 ms the cancel test waits for the connection to end, so
        // an answer that came in the normal way couldn't pass for an abort.
        FHoldMs["IsTournamentDownloadable"] = 60000;
    }
    // The wizard's sign-on page filled for the juniors' key, ready for Next to ask the service.
    static void FillTheSignOn(TfrmImportQVFExcel* wizard)
    {
        // Leaves the source page, where the wizard starts, for the sign-on page. The key is typed
        // in lower case although the packages carry S-123; the import is expected to succeed all
        // the same.
        wizard->btnNext->click();
        wizard->edtTournamentKeyMen->setText(QStringLiteral("s-123"));
        wizard->edtUsernameJunior->setText(QStringLiteral("director"));
        wizard->edtPasswordJunior->setText(QStringLiteral("pw"));
    }
    QStringList Operations() const
    {
        QStringList operations;
        for (const TStandInRequest& request : Https->Requests())
            operations << QString::fromLatin1(request.Header("SOAPAction")).remove(u'"').remove(QStringLiteral("urn:"));
        return operations;
    }

    // As a member it is in force before SetUp runs, and so before the window opens a file.
    ScopedEdition FEdition{6};
    QString FProgram, FFile;
    TTestCertificate Certificate;
    std::unique_ptr<HttpsStandIn> Https;
    std::mutex FLock;
    std::map<QByteArray, QByteArray> FReplies;
    // Operations whose answer the service holds back this long.
    std::map<QByteArray, int> FHoldMs;
};

TEST_F(FederationImportLaunchersTest, TheImportLauncherDownloadsIntoTheOpenFileAndTheValidationLauncherChecksItsPlayers)
{
    auto package = qvf_fixture::NewPackage();
    TContract& t = qvf_fixture::AddTournament(*package, 5);
    t.SetString("ProviderTournamentId", QStringLiteral("S-123"));
    qvf_fixture::AddSheet(t, {.AgeCategoryId = 6, .DrawsizeFrom = 32});
    qvf_fixture::AddPlayer(*package, QStringLiteral("P1"), QStringLiteral("Jansen"), QStringLiteral("Jan"), 1);
    qvf_fixture::AddPlayer(*package, QStringLiteral("P2"), QStringLiteral("Smit"), QStringLiteral("Piet"), 1);
    TContract& list = qvf_fixture::AddEntryList(t, 1, 1, 6);
    qvf_fixture::AddEntry(list, 1, {.PlayerIds = {QStringLiteral("P1")}});
    qvf_fixture::AddEntry(list, 2, {.PlayerIds = {QStringLiteral("P2")}});
    const bool imported = Download(*package, *MakeContract(PlayerPlayStatusesDataContractType()),
                                   *MakeContract(OfficialsDataContractV1Type()));
    EXPECT_TRUE(imported);
    EXPECT_EQ(Operations(), (QStringList{"IsTournamentDownloadable", "GetTournament", "GetPlayerPlayStatuses",
                                         "GetOfficials", "GetTournamentRankings"}));
    // The test sets no event name: the sheet with age category 6 has to become MS45.
    TEvent* event = FTournament.Events->ItemByName(QStringLiteral("MS45"));
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(FTournament.Entries->Count(), 2);

    // The validation of the players it brought: the federation knows the first only.
    TPlayer* jansen = FTournament.Players->ItemByForeignID(QStringLiteral("P1"));
    TPlayer* smit = FTournament.Players->ItemByForeignID(QStringLiteral("P2"));
    ASSERT_TRUE(jansen && smit);
    // The validation reply names members by MembershipId, so both players get one here, but only
    // Q1 will be in the reply.
    jansen->SetMemberID(QStringLiteral("Q1"));
    smit->SetMemberID(QStringLiteral("Q2"));
    auto reply = MakeContract(PlayerPlayStatusesDataContractType());
    TContract& record = reply->AddItem("Players");
    record.SetString("MembershipId", QStringLiteral("Q1"));
    record.SetString("PublicPlayerId", QStringLiteral("P1"));
    record.SetString("FamilyName", QStringLiteral("Jansen"));
    Answer("VerifyPlayers", *reply, TSoapNamespace::TournamentManagement);
    TPlayerList players;
    players.Add(jansen);
    players.Add(smit);
    QList<int> images;
    const auto* validationLauncher = Launchers().Find<TQVFValidationLauncher>(QVFValidationLauncherName());
    ASSERT_NE(validationLauncher, nullptr);
    bool verified = false;
    // Empties what the import may have said, so the single message counted below is the
    // validation's.
    FPrompter->Messages.clear();
    EXPECT_TRUE(WithModalDialog(
        "frmQVFJuniorValidation", [&] { verified = (*validationLauncher)(Window.get(), &players); },
        [&](QDialog* dialog) {
            auto* validation = static_cast<TfrmQVFJuniorValidation*>(dialog);
            // The user name typed in the import wizard is expected here without being typed again;
            // this is the value TearDown clears.
            EXPECT_EQ(validation->edtUsername->text(), QStringLiteral("director"));
            validation->edtPassword->setText(QStringLiteral("pw"));
            validation->btnNext->click();
            // The first Next has asked the service and marked the rows. The images are read now,
            // because the second Next ends the dialog.
            for (int i = 0; i < validation->lvPlayer->topLevelItemCount(); ++i)
                images << TfrmQVFJuniorValidation::RowImage(validation->lvPlayer->topLevelItem(i));
            validation->btnNext->click();
        }));
    EXPECT_TRUE(verified);
    EXPECT_EQ(images, (QList<int>{TfrmQVFJuniorValidation::KImageMatched, TfrmQVFJuniorValidation::KImageUnmatched}));
    EXPECT_TRUE(jansen->FValidated);
    EXPECT_FALSE(smit->FValidated);
    ASSERT_EQ(FPrompter->Messages.size(), 1) << FPrompter->Messages.join(u'|').toStdString();
    // The blank line directly before the name and nothing after it mean the message lists the
    // unknown player alone.
    EXPECT_TRUE(FPrompter->Messages[0].endsWith(QStringLiteral("\r\n\r\n") + smit->FLName()))
        << FPrompter->Messages[0].toStdString();
    EXPECT_EQ(Scalar(FFile, QStringLiteral("select count(*) from player where validated <> 0")).toInt(), 1);
}

// The service's names with accents, apostrophes and hyphens reach the tournament, the master list and the
// officials as the federation writes them, and a doubles pair keeps the federation's first player as player 1,
// although sorting the partners by name would turn it round.
TEST_F(FederationImportLaunchersTest, TheDownloadKeepsTheNamesAndThePairsAsTheFederationWritesThem)
{
    struct TNamed {
        QString Id, Family, Given;
    };
    // The order matters: with accents aside Ängel sorts before O'Brien, so sorting the partners
    // would give P2+P1 instead of the expected P1+P2.
    const TNamed players[] = {{QStringLiteral("P1"), QStringLiteral("O'Brien-Núñez"), QStringLiteral("Seán")},
                              {QStringLiteral("P2"), QStringLiteral("Ängel"), QStringLiteral("Jürgen")}};
    auto package = qvf_fixture::NewPackage();
    TContract& t = qvf_fixture::AddTournament(*package, 5);
    t.SetString("ProviderTournamentId", QStringLiteral("S-123"));
    qvf_fixture::AddSheet(t, {.MatchTypeId = 2, .AgeCategoryId = 6, .DrawsizeFrom = 8});
    auto masterList = MakeContract(PlayerPlayStatusesDataContractType());
    for (const TNamed& p : players) {
        qvf_fixture::AddPlayer(*package, p.Id, p.Family, p.Given, 1);
        TContract& member = masterList->AddItem("Players");
        member.SetString("MembershipId", QStringLiteral("M") + p.Id);
        member.SetString("PublicPlayerId", p.Id);
        member.SetString("FamilyName", p.Family);
        member.SetString("GivenName", p.Given);
        member.SetInt("GenderId", 1);
    }
    qvf_fixture::AddEntry(qvf_fixture::AddEntryList(t, 2, 1, 6), 1,
                          {.PlayerIds = {QStringLiteral("P1"), QStringLiteral("P2")}});
    auto officials = MakeContract(OfficialsDataContractV1Type());
    TContract& official = officials->AddItem("Officials");
    official.SetString("PublicOfficialId", QStringLiteral("O1"));
    official.SetString("FamilyName", QStringLiteral("Löwe"));
    official.SetString("GivenName", QStringLiteral("Zoë"));
    const bool imported = Download(*package, *masterList, *officials);
    ASSERT_TRUE(imported);

    for (const TNamed& p : players) {
        TPlayer* player = FTournament.Players->ItemByForeignID(p.Id);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->FName, AnsiUpperCase(p.Family)) << "the tournament's last names are capitals";
        EXPECT_EQ(player->FFirstName, p.Given);
    }
    // Spelled out because the check above builds its expected value with AnsiUpperCase, and a
    // mistake there could hide itself.
    EXPECT_EQ(FTournament.Players->ItemByForeignID(QStringLiteral("P2"))->FName, QStringLiteral("ÄNGEL"));
    ASSERT_EQ(FTournament.Entries->Count(), 1);
    const TEntry* pair = FTournament.Entries->GetItem(0);
    ASSERT_TRUE(pair->FPlayer1 && pair->FPlayer2);
    EXPECT_EQ(pair->FPlayer1->FForeignID + QLatin1Char('+') + pair->FPlayer2->FForeignID, QStringLiteral("P1+P2"));
    // Reads the pair back from the saved file, where player1 and player2 hold the order; both
    // joins must match, so an entry without a second player gives no row.
    EXPECT_EQ(Rows(FFile, QStringLiteral("select p1.foreignid || '+' || p2.foreignid from entry e join player p1 on "
                                         "p1.id = e.player1 join player p2 on p2.id = e.player2")),
              QStringList{QStringLiteral("P1+P2")});

    // The player database keeps the family names in the service's own case, unlike the tournament.
    // Each row comes back as its columns joined by |.
    EXPECT_EQ(PlayerDatabaseRows(QStringLiteral("select name, firstname from players order by playerid")),
              (QStringList{QStringLiteral("O'Brien-Núñez|Seán"), QStringLiteral("Ängel|Jürgen")}));
    EXPECT_EQ(PlayerDatabaseRows(QStringLiteral("select name, firstname from officials")),
              QStringList{QStringLiteral("Löwe|Zoë")});
}

TEST_F(FederationImportLaunchersTest, TheReDownloadWithoutAnEarlierDownloadSaysSoAndSendsNothing)
{
    const auto* launcher = Launchers().Find<TImportQVFLauncher>(ImportQVFLauncherName());
    ASSERT_NE(launcher, nullptr);
    // Starts as true so that the false expected below can only come from the launcher.
    bool imported = true;
    // The second launcher argument picks the run: true opens the wizard at the officials page for
    // a re-download, false at the source page.
    EXPECT_TRUE(WithModalDialog(
        "frmImportQVFExcel", [&] { imported = (*launcher)(Window.get(), true); },
        [](QDialog* dialog) {
            auto* wizard = static_cast<TfrmImportQVFExcel*>(dialog);
            EXPECT_EQ(wizard->ActivePage(), TfrmImportQVFExcel::tsOfficials);
            wizard->chkOfficials->setChecked(true);
            wizard->edtUsernameOfficials->setText(QStringLiteral("director"));
            wizard->edtPasswordOfficials->setText(QStringLiteral("pw"));
            // Next has to stop with the message and leave the wizard open, which is why Cancel is
            // still needed to close it.
            wizard->btnNext->click();
            wizard->btnCancel->click();
        }));
    EXPECT_FALSE(imported) << "a wizard closed with Cancel did no work";
    EXPECT_EQ(FPrompter->Messages, QStringList{kNoPreviousDownload});
    EXPECT_TRUE(Https->Requests().empty());
}

TEST_F(FederationImportLaunchersTest, CancelWhileTheServiceHoldsItsAnswerHangsUpAndLeavesTheFileToClose)
{
    HoldTheDownloadableAnswer();
    const auto* launcher = Launchers().Find<TImportQVFLauncher>(ImportQVFLauncherName());
    ASSERT_NE(launcher, nullptr);
    bool imported = true;
    QElapsedTimer sinceCancel;
    EXPECT_TRUE(WithModalDialog(
        "frmImportQVFExcel", [&] { imported = (*launcher)(Window.get(), false); },
        [&](QDialog* dialog) {
            auto* wizard = static_cast<TfrmImportQVFExcel*>(dialog);
            FillTheSignOn(wizard);
            // Cancel once the service holds the request.
            QTimer poll;
            // An interval of 0 fires on each pass of the event loop. The timer must run before
            // Next is clicked, because that click returns only when the run is over, and the timer
            // can tick only while the request waits inside it.
            poll.setInterval(0);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                // A valid sinceCancel also serves as the mark that Cancel has been pressed, so
                // later ticks do nothing.
                if (sinceCancel.isValid() || Https->Requests().empty())
                    return;
                sinceCancel.start();
                wizard->btnCancel->click();
            });
            poll.start();
            wizard->btnNext->click();
            poll.stop();
        }));
    ASSERT_TRUE(sinceCancel.isValid()) << "the request was never seen waiting";
    EXPECT_FALSE(imported);
    EXPECT_EQ(FTournament.Events->Count(), 0);
    EXPECT_EQ(FTournament.Entries->Count(), 0);
    // The file closes at once, and nothing of the cancelled run comes after it while the service sees its
    // connection closed, within a second or two: far before its answer was due.
    Window->CloseTournament();
    EXPECT_FALSE(FTournament.Active());
    // One hang-up must be seen within 3 seconds; the held answer wasn't due for 60.
    EXPECT_TRUE(ProcessEventsUntil([this] { return Https->HangUps() == 1; }, 3000))
        << "still connected " << sinceCancel.elapsed() << " ms after the Cancel";
    EXPECT_EQ(Operations(), QStringList{"IsTournamentDownloadable"});
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(u'|').toStdString();
}

// A click as the user's mouse gives it: a press and a release on the button, which pass through the
// program's filters as any other input does.
void ClickWithMouse(QAbstractButton* button)
{
    const QPointF at = QRectF(button->rect()).center();
    // A button reports a click on the release that follows a press inside it, so both events are
    // needed, at the same point.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The buttons argument is the state after the event: the left one still down for the
        // press, none for the release.
        QMouseEvent event(type, at, button->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &event);
    }
}

// Either Cancel, pressed with the mouse or by the button's own click (as the accessibility's press does,
// without any input event), stops the waiting request and closes the wizard: nothing more is sent, nothing
// imported, and no second Cancel is needed.
TEST_F(FederationImportLaunchersTest, EitherCancelWhileARequestWaitsClosesTheWizardAndImportsNothing)
{
    HoldTheDownloadableAnswer();
    const auto* launcher = Launchers().Find<TImportQVFLauncher>(ImportQVFLauncherName());
    ASSERT_NE(launcher, nullptr);
    const struct {
        const char* Name;
        bool ProgressWindow;
        bool Mouse;
    } cases[] = {{"the wizard's Cancel, clicked", false, true},
                 {"the wizard's Cancel, pressed by its own click", false, false},
                 {"the progress window's Cancel, clicked", true, true},
                 {"the progress window's Cancel, pressed by its own click", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const size_t before = Https->Requests().size();
        bool imported = true;
        bool cancelled = false;
        bool openAfterRun = true;
        EXPECT_TRUE(WithModalDialog(
            "frmImportQVFExcel", [&] { imported = (*launcher)(Window.get(), false); },
            [&](QDialog* dialog) {
                auto* wizard = static_cast<TfrmImportQVFExcel*>(dialog);
                FillTheSignOn(wizard);
                QTimer poll;
                poll.setInterval(0);
                QObject::connect(&poll, &QTimer::timeout, [&] {
                    if (cancelled || Https->Requests().size() == before)
                        return;
                    QPushButton* cancel = wizard->btnCancel;
                    if (c.ProgressWindow) {
                        // The progress window may not exist yet when the request arrives; then
                        // cancel is null, nothing is marked, and a later tick looks again.
                        auto* progress = wizard->findChild<QDialog*>(QStringLiteral("FormProgress"));
                        cancel = progress ? progress->findChild<QPushButton*>(QStringLiteral("btnCancel")) : nullptr;
                    }
                    if (!cancel)
                        return;
                    // Set before the click, which may run the event loop and let the timer tick
                    // again before it returns.
                    cancelled = true;
                    if (c.Mouse)
                        ClickWithMouse(cancel);
                    else
                        cancel->click();
                });
                poll.start();
                wizard->btnNext->click();
                poll.stop();
                // Read while still inside the callback, right after the run: the wizard must have
                // closed itself by then.
                openAfterRun = wizard->isVisible();
            }));
        ASSERT_TRUE(cancelled) << "the request was never seen waiting";
        EXPECT_FALSE(openAfterRun) << "the wizard stayed open after its run was cancelled";
        EXPECT_FALSE(imported);
        EXPECT_EQ(Https->Requests().size(), before + 1) << "nothing more was sent";
        EXPECT_EQ(FTournament.Events->Count(), 0);
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(u'|').toStdString();
    }
}

} // namespace
