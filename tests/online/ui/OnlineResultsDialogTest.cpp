// "Online Results": what the list shows of the service's reply, and "Process" writing it into the tournament.
#include "online/ui/OnlineResults.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "online/HttpsTransfer.h"
#include "online/XZJSync.h"
#include "tests/online/ui/OnlineDialogFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/SyncServiceHandler.h"

#include <QPushButton>
#include <QTreeWidget>

namespace {

class OnlineResultsDialogTest : public OnlineDialogTest {
  protected:
    void SetUp() override
    {
        OnlineDialogTest::SetUp();
        FCertificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(FCertificate.CertFile);
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, FService.Handler());
        FSavedBase = SyncBaseAddress();
        SetSyncBaseAddress(FHttps->BaseUrl());
        WriteSettingString(QStringLiteral("SiteCode"), QStringLiteral("W-9"));
        Draw = FTournament.Draws->Add();
        Draw->FID = 20;
        Draw->FName = QStringLiteral("Main Draw");
        Match = FTournament.Matches->Add();
        Match->FID = 10;
        Match->SetDraw(Draw);
    }
    void TearDown() override
    {
        SetSyncBaseAddress(FSavedBase);
        SetTrustedCertificateFile(QString());
        FHttps.reset();
        OnlineDialogTest::TearDown();
    }
    void Reply(const QString& results)
    {
        FService.SetReply(QStringLiteral("GETONLINEMATCHRESULTLIST"),
                          (QStringLiteral(R"(<?xml version="1.0"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
                           results + QStringLiteral("</GROUP></ORVANEXML>"))
                              .toUtf8());
    }
    static QStringList Row(const QTreeWidget* list, int row)
    {
        QStringList texts;
        for (int column = 1; column < list->columnCount(); ++column)
            texts << list->topLevelItem(row)->text(column);
        return texts;
    }

    TTestCertificate FCertificate;
    TSyncServiceHandler FService;
    std::unique_ptr<HttpsStandIn> FHttps;
    QString FSavedBase;
    TDraw* Draw = nullptr;
    TMatch* Match = nullptr;
};

TEST_F(OnlineResultsDialogTest, TheListShowsTheOpenMatchesResultsAndSaysWhenThereAreNone)
{
    Reply(QString());
    TfrmOnlineResults dialog;
    dialog.btnDownload->click();
    ASSERT_EQ(dialog.lvResults->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.lvResults->topLevelItem(0)->text(1), "No results found online.");
    const std::vector<TSyncRequest> sent = FService.Requests(QStringLiteral("GETONLINEMATCHRESULTLIST"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].Body.contains(QStringLiteral(R"(<ITEM ID="Code" TYPE="String">W-9</ITEM>)")));
    EXPECT_TRUE(sent[0].Body.contains(QStringLiteral(R"(ID="ReferenceDate")")));

    const QString result = QStringLiteral(R"(<GROUP ID="Match"><ITEM ID="MatchID" TYPE="Integer">%1</ITEM>)"
                                          R"(<ITEM ID="Winner" TYPE="Integer">1</ITEM>)"
                                          R"(<ITEM ID="ScoreStatus" TYPE="Integer">2</ITEM>)"
                                          R"(<ITEM ID="SetCount" TYPE="Integer">1</ITEM>)"
                                          R"(<ITEM ID="Set1Team1" TYPE="Integer">6</ITEM>)"
                                          R"(<ITEM ID="Set1Team2" TYPE="Integer">3</ITEM></GROUP>)");
    Reply(result.arg(10) + result.arg(77));
    dialog.DownloadResults();
    ASSERT_EQ(dialog.lvResults->topLevelItemCount(), 1);
    EXPECT_EQ(Row(dialog.lvResults, 0), QStringList({"", "Main Draw", "", "", "6-3 Ret."}));

    dialog.btnProcess->click();
    EXPECT_EQ(Match->FWinner, 1);
    EXPECT_EQ(Match->FScoreStatus, 2);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
} // namespace
