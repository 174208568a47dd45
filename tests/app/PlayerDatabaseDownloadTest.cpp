// "Download Player Database..." from its action in the main window: the federation's master list comes from a
// loopback stand-in of the online service into a fresh player database, and a download that fails shows why
// and leaves the old database in place.
#include "model/core/Organizations.h"
#include "online/HttpsTransfer.h"
#include "online/MasterList.h"
#include "online/XZJSync.h"
#include "platform/system/Folders.h"
#include "tests/app/FileWindowFixture.h"
#include "tests/online/OnlineReply.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/SyncServiceHandler.h"

#include <QDir>
#include <mutex>

using namespace reply;

namespace {

// The organisation whose players view offers the download.
constexpr int kDownloadingOrganization = 26;

// Builds one member of the reply. The code doubles as the first name, so P1, P2 and P3 can be told
// apart, and GenderId is fixed at 2, which the stored rows are later expected to show as gender 2.
QString Member(const QString& memberID, const QString& code, const QString& country)
{
    return G(QStringLiteral("Player"), {S("MemberID", memberID), S("code", code), S("lastname", QStringLiteral("Smit")),
                                        S("firstname", code), S("Country", country), I("GenderId", 2)});
}
// A ranking names its player by code, not by member number, so the P1 here must match the code of
// a member in the same reply. Points are fixed at 10 and no test reads them.
QString Ranking(const QString& player, int rank)
{
    return Line({S("Player", player), I("Rank", rank), F("Points", QStringLiteral("10"))});
}

// The list mixes one complete member with two odd ones: P2 has no member number and P3 has the
// country ZZZ. P1 is ranked 4 in BU14 and 2 in the BU12 group NED, while P3 is ranked 5 in a BU12
// group without an ID. In the stored rows only P1 gets a national ranking, 2 with ranking country
// NED; P3 keeps 0 for both.
QByteArray MasterListReply()
{
    const QString result =
        Join({G(QStringLiteral("Players"), {Member(QStringLiteral("M1"), QStringLiteral("P1"), QStringLiteral("NED")),
                                            Member(QString(), QStringLiteral("P2"), QStringLiteral("NED")),
                                            Member(QStringLiteral("M3"), QStringLiteral("P3"), QStringLiteral("ZZZ"))}),
              G(QStringLiteral("Rankings"),
                {G(QStringLiteral("SeedRanking"), {G(QStringLiteral("BU14"), {Ranking(QStringLiteral("P1"), 4)})}),
                 G(QStringLiteral("GroupRanking"),
                   {G(QStringLiteral("BU12"),
                      {QStringLiteral(R"(<GROUP ID="NED">%1</GROUP>)").arg(Ranking(QStringLiteral("P1"), 2)),
                       QStringLiteral("<GROUP>%1</GROUP>").arg(Ranking(QStringLiteral("P3"), 5))})})})});
    // The outer parentheses make toUtf8() convert the whole envelope and not just its closing
    // tags.
    return (QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
            result + QStringLiteral("</GROUP></ORVANEXML>"))
        .toUtf8();
}

// Joins a loopback service, the main window and a player database holding one known row. SetUp
// points the program at the service and TearDown undoes that, since the certificate file and base
// address are set through free functions and would otherwise carry over into later tests.
class PlayerDatabaseDownloadTest : public TFileWindowTest<TfrmMain> {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(FCertificateDir.isValid());
        FCertificate = MakeTestCertificate(FCertificateDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(FCertificate.CertFile);
        // Must be read before SetSyncBaseAddress() below replaces it, as TearDown restores this
        // value.
        FSavedBase = SyncBaseAddress();
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, [this](const TStandInRequest& request) {
            std::function<void()> before;
            {
                // The step is copied under the lock and run after the lock is released. FLock is
                // not recursive, so a step that called BeforeAnswer() while it was held would
                // deadlock, and a slow step would block the test's thread.
                std::lock_guard<std::mutex> lock(FLock);
                before = FBeforeAnswer;
            }
            if (before)
                before();
            return FService.Answer(request);
        });
        ASSERT_TRUE(FHttps->Listening());
        SetSyncBaseAddress(FHttps->BaseUrl());
        FService.SetReply(QString::fromLatin1(MasterListAction), MasterListReply());
        TFileWindowTest::SetUp();

        // KEEP marks the old database: a successful download must make this row disappear, a
        // failed one must leave it as the only row.
        Window->Files().OpenPlayerDatabase();
        ASSERT_TRUE(FModule.ADOConnection2.Connected());
        FModule.ADOConnection2.Execute(QStringLiteral("insert into players (memberid, name) values ('KEEP', 'Old')"));
        // The tournament's SiteCode matters because the download sends it: SITE-7 comes back as
        // the Code item in the request body.
        Window->OpenFile(MakeFile(QStringLiteral("download.zj"), TfrmMain::CurrentStructureVersion,
                                  {QStringLiteral("insert into Settings (name, Value) values ('SiteCode', 'SITE-7')")}),
                         false);
        ASSERT_TRUE(FTournament.Active());
        // The order counts: the organisation is set on the open tournament, then its defaults are
        // applied, then the menus are set up again. Download() insists that the command is visible
        // and enabled after this.
        FTournament.FOrganization = kDownloadingOrganization;
        SetOrganizationDefaults();
        Window->InitMenus();
    }
    void TearDown() override
    {
        FTournament.FOrganization = 0;
        SetOrganizationDefaults();
        TFileWindowTest::TearDown();
        // Stopped by hand because the handler uses FLock and FBeforeAnswer, which are declared
        // after FHttps and so would be destroyed before it.
        FHttps.reset();
        SetTrustedCertificateFile(QString());
        SetSyncBaseAddress(FSavedBase);
    }

    static QString PlayerDatabase() { return QDir(CommonAppDataFolder()).filePath(QStringLiteral("zj.pd")); }
    // The command as the Players menu runs it.
    void Download()
    {
        // A failed ASSERT here ends only Download(), so the calling test still goes on to its own
        // checks.
        TCommandAction* command = Window->Action(QStringLiteral("PlayerDatabaseDownload"));
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(command->isVisible());
        ASSERT_TRUE(command->isEnabled());
        EXPECT_TRUE(command->Execute());
    }
    // Runs on the service's thread before it answers, while the program waits for the reply.
    void BeforeAnswer(std::function<void()> step)
    {
        // The service's thread reads FBeforeAnswer under the same lock. Passing nullptr removes
        // the step, and the handler then answers straight away.
        std::lock_guard<std::mutex> lock(FLock);
        FBeforeAnswer = std::move(step);
    }
    // Reads through the file's path and not through FModule.ADOConnection2, so a check sees what
    // is in the file itself.
    QStringList PlayerRows(const QString& sql) { return Rows(PlayerDatabase(), sql); }

    QTemporaryDir FCertificateDir;
    TTestCertificate FCertificate;
    QString FSavedBase;
    TSyncServiceHandler FService;
    std::unique_ptr<HttpsStandIn> FHttps;
    std::mutex FLock;
    std::function<void()> FBeforeAnswer;
};

} // namespace

// The download runs twice so that the second one replaces a database that the first has already
// filled. Both runs must end with the same rows, which shows that nothing is added on top of an
// earlier list.
TEST_F(PlayerDatabaseDownloadTest, TheMasterListReplacesThePlayerDatabase)
{
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Download();
        EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(FModule.ADOConnection2.Connected());
        EXPECT_FALSE(QFileInfo::exists(PlayerDatabase() + QStringLiteral(".old")));
        // The member without a member number is left out, an unknown country is none, and nothing of the old
        // database is left.
        EXPECT_EQ(PlayerRows(QStringLiteral("select memberid, playerid, country, gender, nationalranking, "
                                            "rankingcountry from players order by id")),
                  (QStringList{"M1|P1|NED|2|2|NED", "M3|P3|0|2|0|0"}));
        // Seed rank 4 in BU14 becomes the single entry BS 14|P1|4. The query has no filter, so it
        // also proves that the two BU12 group ranks make no ranking entry.
        EXPECT_EQ(PlayerRows(QStringLiteral("select c.name, e.playerid, e.rank from rankingentry e join "
                                            "rankingcategory c on c.id = e.rankingcategory")),
                  QStringList{"BS 14|P1|4"});
        // The join above would not show a second BS 14 category without entries, so the categories
        // are counted on their own.
        EXPECT_EQ(PlayerRows(QStringLiteral("select count(*) from rankingcategory where name = 'BS 14'")),
                  QStringList{"1"});
    }
    // One request for each run. The size is asserted first because requests[0] is read next.
    const std::vector<TSyncRequest> requests = FService.Requests(QString::fromLatin1(MasterListAction));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].Body.contains(QStringLiteral(R"(<ITEM ID="Code" TYPE="String">SITE-7</ITEM>)")))
        << requests[0].Body.toStdString();
}

// The two cases fail at different points: in the first the service answers with an error, in the
// second the list arrives but storing it breaks off. Both must end with the connection open, the
// old row back and exactly one message.
TEST_F(PlayerDatabaseDownloadTest, AFailedDownloadShowsWhyAndPutsTheOldDatabaseBack)
{
    // Setup runs just before the download of its own case, and Message needs to be only a part of
    // the text shown.
    struct Case {
        const char* Name;
        std::function<void()> Setup;
        QString Message;
    } cases[] = {
        {"the service refuses",
         [&] {
             // The service's own text is "bad key", but the user must see the program's wording
             // for error 2302.
             FService.SetReply(QString::fromLatin1(MasterListAction),
                               TSyncServiceHandler::ErrorReply(2302, QStringLiteral("bad key")));
         },
         QStringLiteral("You have entered an invalid tournament key.")},
        {"a member cannot be stored",
         [&] {
             // The previous case left an error reply in the service, so the good list has to be
             // put back first.
             FService.SetReply(QString::fromLatin1(MasterListAction), MasterListReply());
             // The fresh database refuses the second member once the program waits for the list.
             BeforeAnswer([] {
                 // A second connection is used because this runs on the service's thread. The
                 // trigger lets M1 in and aborts on M3, and its text "member refused" is what the
                 // message must contain. It sits in the fresh database, so it goes when the old
                 // one returns.
                 TDBConnection other;
                 other.Open(PlayerDatabase(), DatabasePassword());
                 other.Execute(QStringLiteral("create trigger refuse before insert on players when new.memberid = "
                                              "'M3' begin select raise(abort, 'member refused'); end"));
             });
         },
         QStringLiteral("member refused")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Messages pile up in the prompter, and the check below wants exactly one for this case.
        FPrompter->Messages.clear();
        c.Setup();
        Download();
        ASSERT_EQ(FPrompter->Messages.size(), 1);
        EXPECT_TRUE(FPrompter->Messages[0].contains(c.Message)) << FPrompter->Messages[0].toStdString();
        ASSERT_TRUE(FModule.ADOConnection2.Connected());
        EXPECT_EQ(PlayerRows(QStringLiteral("select memberid from players")), QStringList{"KEEP"});
        // The old database had no categories, so a count above 0 would mean that part of the
        // failed list was kept.
        EXPECT_EQ(PlayerRows(QStringLiteral("select count(*) from rankingcategory")), QStringList{"0"});
        EXPECT_FALSE(QFileInfo::exists(PlayerDatabase() + QStringLiteral(".old")));
        // Without this the trigger step would also run for any case added after it.
        BeforeAnswer(nullptr);
    }
}
