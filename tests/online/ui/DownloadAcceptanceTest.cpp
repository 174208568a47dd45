// The KNLTB acceptance list download against the online service's stand-in: which records count, the stages
// the accepted lines go to, and the alternates moved to the lower-level event.
#include "online/ui/DownloadAcceptance.h"

#include "database/DatamodSettings.h"
#include "model/core/Organizations.h"
#include "online/HttpsTransfer.h"
#include "tests/online/OnlineEntryFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/ScopedDataDir.h"
#include "tests/support/SyncServiceHandler.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
using namespace reply;

// The records go into a single Result group in the order given, so a test spells out its records
// and nothing of the envelope.
QByteArray AcceptanceReply(std::initializer_list<QString> records)
{
    return (QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
            Join(records) + QStringLiteral("</GROUP></ORVANEXML>"))
        .toUtf8();
}

// The tests rely on the accept type: 1 leads to the main draw, 3 moves an alternate to the lower
// event, and 100 leads to the exclude list when the record also has an accepted line. A record
// with nothing but 100, 101 and 0 is passed over.
QString AcceptedLine(const char* code, int acceptType, int position = 0)
{
    return Line({S("RemoteCode", QLatin1String(code)), I("AcceptTypeID", acceptType), I("AcceptPosition", position)});
}

// OnlineEntryID is 0 throughout, so the tests find the entrant again by the member ID alone.
QString Accepted(const QString& memberID, const QString& last, std::initializer_list<QString> lines)
{
    return Record({I("OnlineEntryID", 0), S("MemberID", memberID), S("LastName", last), S("FirstName", "F"),
                   I("GenderID", 1), G("Events", lines)});
}

class DownloadAcceptanceTest : public OnlineEntryTest {
  protected:
    void SetUp() override
    {
        OnlineEntryTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        FData.emplace(FDir.path());
        FCertificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(FCertificate.CertFile);
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, FService.Handler());
        // The address in use is kept before it is replaced, because TearDown puts it back for the
        // tests that follow.
        FSavedBase = SyncBaseAddress();
        SetSyncBaseAddress(FHttps->BaseUrl());
        // Two numbers are stored, one of category 2 and one of category 1. The dialog may offer
        // just the first, T-123, whose web code WEB-1 must turn up in the request.
        Exec("insert into tournamentinformation (id, informationtype, category, tournamentid, webcode, organization) "
             "values (2, 5, 2, 'T-123', 'WEB-1', 104), (3, 5, 1, 'T-999', 'WEB-9', 104)");
        Reload();
        // Set after Reload, since loading the tournament can replace what the model held before.
        FTournament.FOrganization = KOrganizationKNLTB;
    }
    void TearDown() override
    {
        FTournament.FOrganization = 0;
        SetSyncBaseAddress(FSavedBase);
        SetTrustedCertificateFile(QString());
        FHttps.reset();
        FData.reset();
        OnlineEntryTest::TearDown();
    }
    // The ASSERT in here ends this helper and not the test that called it, so after such a failure
    // the checks in the test still run.
    void Download(std::initializer_list<QString> records)
    {
        FService.SetReply(QString::fromLatin1(OnlineEntriesAction), AcceptanceReply(records));
        TfrmDownloadAcceptance dialog;
        // The dialog works on the fixture's own list through this pointer, which is how a test
        // sees a member ID disappear from it.
        dialog.DeletedInternetPlayers = &FDeleted;
        ASSERT_EQ(dialog.cbTournament->count(), 1) << "only the downloaded numbers of category 2 and 3";
        EXPECT_EQ(dialog.cbTournament->currentText(), "T-123");
        // The dialog is never shown: click() runs the handler at once, and the result can be read
        // as soon as it returns.
        dialog.btnNext->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }

    QTemporaryDir FDir;
    std::optional<ScopedDataDir> FData;
    TTestCertificate FCertificate;
    TSyncServiceHandler FService;
    std::unique_ptr<HttpsStandIn> FHttps;
    QString FSavedBase;
    QStringList FDeleted;
};

TEST_F(DownloadAcceptanceTest, OnlyAcceptedLinesCountAndAWithdrawnLineGoesToTheExcludeList)
{
    // The member starts out as deleted by the organiser, so that the empty list at the end proves
    // the download took the ID off.
    FDeleted << QStringLiteral("M-ACC");
    Download({Accepted(QStringLiteral("M-OUT"), QStringLiteral("Outs"),
                       {AcceptedLine("R-MS", 100), AcceptedLine("R-MD", 101), AcceptedLine("R-MS", 0)}),
              Accepted(QStringLiteral("M-ACC"), QStringLiteral("Accepted"),
                       {AcceptedLine("R-MS", 1, 3), AcceptedLine("R-MD", 100)})});

    EXPECT_EQ(FPrompter->Messages, QStringList{"De acceptatielijst is verwerkt."});
    const std::vector<TSyncRequest> requests = FService.Requests(QString::fromLatin1(OnlineEntriesAction));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].Body.contains("WEB-1"));
    EXPECT_FALSE(Player(QStringLiteral("M-OUT"))) << "a record without an accepted line is passed over";
    ASSERT_TRUE(Player(QStringLiteral("M-ACC")));
    EXPECT_EQ(StageTypeOf(EntryOf(QStringLiteral("M-ACC"), MensSingles)), stMainDraw);
    EXPECT_EQ(EntryOf(QStringLiteral("M-ACC"), MensSingles)->FAcceptPosition, 3);
    EXPECT_EQ(StageTypeOf(EntryOf(QStringLiteral("M-ACC"), MensDoubles)), stExclude);
    EXPECT_TRUE(FDeleted.isEmpty()) << "the entrant is no longer one the organiser deleted";
    EXPECT_GT(ReadSettingFloat(QStringLiteral("LastEntryPickup"), 0), 0);
    // What the model holds reached the file.
    EXPECT_EQ(Rows("select count(*) from player where memberid = 'M-ACC'"), QList<QStringList>{{"1"}});
}

TEST_F(DownloadAcceptanceTest, AnAlternateOfAGradeThreeEventMovesToTheLowerLevelEvent)
{
    Exec("update event set grading = 3 where id = 1");
    // Event 5 has the same event type and gender as event 1, and gets stages of its own so that
    // the moved entry has somewhere to go.
    Exec("insert into event (id, name, eventtype, gender, sortorder) values (5, 'MS2', 1, 1, 5)");
    Exec("insert into stage (id, event, stagetype, displayorder) values (14, 5, 1, 14), (15, 5, 9998, 15)");
    Reload();
    FTournament.FOrganization = KOrganizationKNLTB;
    // The lower level as the federation's scale names it: level type 1, ID 2.
    Event(5)->FMaxLevel = FTournament.PlayerLevels->AddLevel(2, 1, QStringLiteral("L2"));
    // The line asks for MS with type 3 at position 2. The entry must end in event 5 with type 1
    // and position 0, so neither value is carried over.
    Download({Accepted(QStringLiteral("M-ALT"), QStringLiteral("Alt"), {AcceptedLine("R-MS", 3, 2)})});

    EXPECT_FALSE(EntryOf(QStringLiteral("M-ALT"), MensSingles));
    TEntry* moved = EntryOf(QStringLiteral("M-ALT"), 5);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->FAcceptType, 1);
    EXPECT_EQ(moved->FAcceptPosition, 0);
    EXPECT_EQ(StageTypeOf(moved), stMainDraw);
}

TEST_F(DownloadAcceptanceTest, AFailedDownloadWritesNothing)
{
    // The Download helper does not fit here, as it installs a good reply and expects the dialog to
    // be accepted.
    FService.SetReply(QString::fromLatin1(OnlineEntriesAction), TSyncServiceHandler::ErrorReply(5, "Refused"));
    TfrmDownloadAcceptance dialog;
    dialog.btnNext->click();
    EXPECT_EQ(FPrompter->Messages.size(), 1);
    EXPECT_FALSE(FPrompter->Messages.contains("De acceptatielijst is verwerkt."));
    EXPECT_EQ(ReadSettingFloat(QStringLiteral("LastEntryPickup"), 0), 0);
}

} // namespace
