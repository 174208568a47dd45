// The client group every request carries in its header, the official-tournament check and the messages of
// a failed request.
#include "online/SyncServices.h"
#include "model/OrvaneTournament.h"
#include "model/finance/TournamentInformation.h"
#include "online/HttpsTransfer.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/RecordingOpener.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/SyncServiceHandler.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(SyncServicesTest, TheHeaderNamesTheOrganisationSportVersionAndOfficialTournament)
{
    TTournament tournament;
    tournament.FOrganization = 104;
    tournament.FSport = 2;
    TXZJSync sync(QStringLiteral("GETRANKINGLIST"));
    AddSyncHeader(sync, true);
    const QString request = sync.AsUnicodeString();
    // The match stops after VersionLo, so this test doesn't depend on the OfficialTournament item;
    // the next test covers that one.
    EXPECT_TRUE(request.contains(R"(<GROUP ID="Client"><ITEM ID="OrganizationID" TYPE="Integer">104</ITEM>)"
                                 R"(<ITEM ID="SportID" TYPE="Integer">2</ITEM>)"
                                 R"(<ITEM ID="LanguageID" TYPE="Integer">1</ITEM>)"
                                 R"(<ITEM ID="VersionHi" TYPE="Integer">2025</ITEM>)"
                                 R"(<ITEM ID="VersionLo" TYPE="Integer">3</ITEM>)"))
        << request.toStdString();
    // Organisation 104 is official only with a tournament definition downloaded from its federation.
    EXPECT_FALSE(IsOfficialTournament());
    TTournamentInformation* info = tournament.TournamentInformations->Add();
    info->FTournamentInformationType = 5;
    info->FOrganization = 17;
    EXPECT_FALSE(IsOfficialTournament()) << "a definition of another organisation";
    info->FOrganization = 104;
    EXPECT_TRUE(IsOfficialTournament());
    tournament.FOrganization = 17;
    // For organisation 17 the record's organisation plays no part: even 0, which matches nothing
    // here, leaves the tournament official.
    info->FOrganization = 0;
    EXPECT_TRUE(IsOfficialTournament());
}

TEST(SyncServicesTest, WithoutTheCheckTheTournamentCountsAsOfficial)
{
    TTournament tournament;
    tournament.FOrganization = 104;
    // Organisation 104 has no record in this test, so it is written as "false" when the check is
    // asked for and as "true" when it is skipped.
    for (const auto& [check, official] : {std::pair{true, "false"}, std::pair{false, "true"}}) {
        TXZJSync sync(QStringLiteral("GETTOURNAMENTINFO"));
        AddSyncHeader(sync, check);
        const QString text = sync.AsUnicodeString();
        // The client group follows the version group of the header.
        EXPECT_TRUE(text.contains(QStringLiteral(R"(<ITEM ID="Lo" TYPE="Integer">1</ITEM></GROUP><GROUP ID="Client">)")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(
            QStringLiteral(R"(<ITEM ID="OfficialTournament" TYPE="Bool">%1</ITEM></GROUP>)").arg(QLatin1String(official))))
            << text.toStdString();
    }
}

TEST(SyncServicesTest, AFailedRequestIsToldByItsResultCode)
{
    // The prompter must be in place before ShowSyncError, so that the message is recorded for the
    // checks below.
    ScopedPrompter prompter;
    TXZJSync sync(QStringLiteral("DOWNLOADRANKING"));
    // Nothing listens on this port: the service cannot be reached.
    const QString saved = SyncBaseAddress();
    SetSyncBaseAddress(QStringLiteral("https://127.0.0.1:1"));
    EXPECT_NE(sync.Synchronize(), 0);
    // The address is put back before the checks, so a failure there can't leave later tests with
    // the dead port.
    SetSyncBaseAddress(saved);
    EXPECT_EQ(sync.ResultID(), SYNC_NO_CONNECTION);
    ShowSyncError(sync);
    // The size is asserted first because the lines below read element 0.
    ASSERT_EQ(prompter->Messages.size(), 1);
    EXPECT_TRUE(prompter->Messages[0].startsWith("No connection can be made with the webserver."));
    // The message has several lines, separated by a carriage return.
    EXPECT_TRUE(prompter->Messages[0].contains("\rYou may have a firewall"));
    EXPECT_EQ(prompter->Types[0], TMsgDlgType::mtError);
}

TEST(SyncServicesTest, AVersionThatMayNotPublishOpensTheOrderPageOverHttps)
{
    QTemporaryDir dir;
    const TTestCertificate certificate = MakeTestCertificate(dir.path(), QStringLiteral("service"));
    SetTrustedCertificateFile(certificate.CertFile);
    TSyncServiceHandler service;
    // The reply is stored under the action's name, which must match the name the request is
    // created with below.
    service.SetReply(QStringLiteral("PUBLISHTOURNAMENT"),
                     TSyncServiceHandler::ErrorReply(5003, QStringLiteral("update needed")));
    HttpsStandIn https(certificate, service.Handler());
    const QString saved = SyncBaseAddress();
    SetSyncBaseAddress(https.BaseUrl());
    TXZJSync sync(QStringLiteral("PUBLISHTOURNAMENT"));
    // The result is kept in a variable so that both shared settings can be reset before the first
    // ASSERT, which leaves the test when it fails.
    const int result = sync.Synchronize();
    SetSyncBaseAddress(saved);
    SetTrustedCertificateFile(QString());
    // Two levels are checked: Synchronize says that the service answered with an error, and
    // ResultID carries the service's own code, 5003.
    ASSERT_EQ(result, SYNC_ERROR_REPLY);
    ASSERT_EQ(sync.ResultID(), 5003);

    ScopedPrompter prompter;
    ScopedOpener opener;
    ShowSyncError(sync);
    ASSERT_EQ(prompter->Messages.size(), 1);
    // The message begins with the client's own wording, not with the text "update needed" from the
    // reply.
    EXPECT_TRUE(prompter->Messages[0].startsWith("This version can not publish. You need an update."));
    ASSERT_EQ(opener->Urls.size(), 1);
    // The address is checked in parts, scheme, path and query, so the host isn't tied down by this
    // test.
    EXPECT_EQ(opener->Urls[0].scheme().toStdString(), "https");
    EXPECT_EQ(opener->Urls[0].path().toStdString(), "/link/redirect.aspx");
    EXPECT_EQ(opener->Urls[0].query().toStdString(), "id=orderzj");
}
