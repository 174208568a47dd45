// "Online Results": what the list shows of the service's reply, and "Process" writing it into the tournament.
#include "online/ui/OnlineResults.h"

#include "database/DatamodSettings.h"
#include "model/OrvaneTournament.h"
#include "model/matches/RefusedResults.h"
#include "online/HttpsTransfer.h"
#include "online/XZJSync.h"
#include "tests/online/ui/OnlineDialogFixture.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/SyncServiceHandler.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

namespace {

// Runs the online results dialog against a local HTTPS server that answers with canned XML. SetUp
// points the global service address and trusted certificate at that server and gives the
// tournament one draw with one match; TearDown undoes this. A test sets the reply, has the dialog
// download it, compares the list, and then presses Process to see what reached the matches in the
// model. Results name their match by ID, so the IDs in the reply have to agree with those the test
// gave its matches. Refused results show up as messages recorded by the prompter.
class OnlineResultsDialogTest : public OnlineDialogTest {
  protected:
    void SetUp() override
    {
        OnlineDialogTest::SetUp();
        // The certificate files go into the fixture's folder, so the base set-up has to come
        // first. The certificate must also exist before it can be trusted and before the server
        // starts with it.
        FCertificate = MakeTestCertificate(FDir.path(), QStringLiteral("service"));
        SetTrustedCertificateFile(FCertificate.CertFile);
        // The server answers through FService, so replies can be set or replaced after it has
        // started.
        FHttps = std::make_unique<HttpsStandIn>(FCertificate, FService.Handler());
        FSavedBase = SyncBaseAddress();
        SetSyncBaseAddress(FHttps->BaseUrl());
        // The request identifies the tournament by this code; the first test looks for it in the
        // body that was sent.
        WriteSettingString(QStringLiteral("SiteCode"), QStringLiteral("W-9"));
        // The match gets its draw but no players, which is enough for a result to be listed and
        // written.
        Draw = FTournament.Draws->Add();
        Draw->FID = 20;
        Draw->FName = QStringLiteral("Main Draw");
        Match = FTournament.Matches->Add();
        Match->FID = 10;
        Match->SetDraw(Draw);
    }
    void TearDown() override
    {
        // The address and certificate are put back before the server goes, so that the globals do
        // not refer to a server that has ended.
        SetSyncBaseAddress(FSavedBase);
        SetTrustedCertificateFile(QString());
        FHttps.reset();
        OnlineDialogTest::TearDown();
    }
    // Wraps the given Match groups in the document the service sends. It has to be called before
    // the download it is meant for; a second call sets the reply for the next one.
    void Reply(const QString& results)
    {
        FService.SetReply(QStringLiteral("GETONLINEMATCHRESULTLIST"),
                          (QStringLiteral(R"(<?xml version="1.0"?><ORVANEXML VERSION="1.0"><GROUP ID="Result">)") +
                           results + QStringLiteral("</GROUP></ORVANEXML>"))
                              .toUtf8());
    }
    static QStringList Row(const QTreeWidget* list, int row)
    {
        // The texts start at column 1 and leave out column 0. The row must exist, since
        // topLevelItem gives null for an index out of range.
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
    // A reply without results still gives one row, the notice, so the row count alone cannot tell
    // an empty download from a single result.
    Reply(QString());
    TfrmOnlineResults dialog;
    dialog.btnDownload->click();
    ASSERT_EQ(dialog.lvResults->topLevelItemCount(), 1);
    EXPECT_EQ(dialog.lvResults->topLevelItem(0)->text(1), "No results found online.");
    const std::vector<TSyncRequest> sent = FService.Requests(QStringLiteral("GETONLINEMATCHRESULTLIST"));
    // One click sends one request; the ASSERT also protects the use of sent[0].
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].Body.contains(QStringLiteral(R"(<ITEM ID="Code" TYPE="String">W-9</ITEM>)")));
    EXPECT_TRUE(sent[0].Body.contains(QStringLiteral(R"(ID="ReferenceDate")")));

    // A single set of 6-3 won by side 1, with score status 2, which the list shows as "6-3 Ret.".
    // The place marker is left for the match ID.
    const QString result = QStringLiteral(R"(<GROUP ID="Match"><ITEM ID="MatchID" TYPE="Integer">%1</ITEM>)"
                                          R"(<ITEM ID="Winner" TYPE="Integer">1</ITEM>)"
                                          R"(<ITEM ID="ScoreStatus" TYPE="Integer">2</ITEM>)"
                                          R"(<ITEM ID="SetCount" TYPE="Integer">1</ITEM>)"
                                          R"(<ITEM ID="Set1Team1" TYPE="Integer">6</ITEM>)"
                                          R"(<ITEM ID="Set1Team2" TYPE="Integer">3</ITEM></GROUP>)");
    // The tournament has match 10 but no match 77, so the second result must not be listed.
    Reply(result.arg(10) + result.arg(77));
    // The second download replaces the list: the notice from the first one is gone, or there would
    // be two rows.
    dialog.DownloadResults();
    ASSERT_EQ(dialog.lvResults->topLevelItemCount(), 1);
    EXPECT_EQ(Row(dialog.lvResults, 0), QStringList({"", "Main Draw", "", "", "6-3 Ret."}));

    dialog.btnProcess->click();
    EXPECT_EQ(Match->FWinner, 1);
    EXPECT_EQ(Match->FScoreStatus, 2);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
// A result the match cannot take (a walkover against a bye) is shown in one warning after Process, naming the
// match and why; the other result of the download still goes in.
TEST_F(OnlineResultsDialogTest, ProcessShowsTheRefusedResultsAndWritesTheRest)
{
    TPlayer* player = FTournament.Players->Add();
    player->SetName(QStringLiteral("Solo"));
    TEntry* entry = FTournament.Entries->Add();
    entry->SetPlayer1(player);
    // Three matches make the bye: rows[1] and rows[2] feed rows[0], and only rows[1] gets an
    // entry, so one side of rows[0] has nobody to come from it. The loop numbers the planning 2001
    // to 2003, after which rows[0] is moved to 1001.
    TMatch* rows[3];
    for (int i = 0; i < 3; ++i) {
        rows[i] = FTournament.Matches->Add();
        rows[i]->FID = 11 + i;
        rows[i]->FPlanning = 2001 + i;
        rows[i]->SetDraw(Draw);
    }
    TMatch* byeMatch = rows[0];
    byeMatch->FPlanning = 1001;
    byeMatch->FSource1 = rows[1];
    byeMatch->FSource2 = rows[2];
    // The link is set in both directions: the later match knows its sources, and each source knows
    // where its winner goes.
    rows[1]->FWinnerTo = byeMatch;
    rows[2]->FWinnerTo = byeMatch;
    rows[1]->SetEntry(entry);
    // Asked for before Process, with the same winner and status as in the reply, so that the
    // warning can be compared with the model's own reason and not with a copied text.
    const QString why = RefusedResultText(*byeMatch, wnSide1, ssWalkover, false);
    // An empty reason would mean the result is accepted, and it would also make the contains()
    // check below true for whatever warning appears.
    ASSERT_FALSE(why.isEmpty());
    const QString result = QStringLiteral(R"(<GROUP ID="Match"><ITEM ID="MatchID" TYPE="Integer">%1</ITEM>)"
                                          R"(<ITEM ID="Winner" TYPE="Integer">1</ITEM>)"
                                          R"(<ITEM ID="ScoreStatus" TYPE="Integer">%2</ITEM></GROUP>)");
    // The refused result comes first in the reply, so the test also shows that a refusal does not
    // stop the ones after it.
    Reply(result.arg(byeMatch->ID()).arg(int(ssWalkover)) + result.arg(Match->ID()).arg(int(ssNormal)));
    TfrmOnlineResults dialog;
    dialog.btnDownload->click();
    // Both results are listed, because the refusal comes at Process and not at the download.
    ASSERT_EQ(dialog.lvResults->topLevelItemCount(), 2);
    dialog.btnProcess->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Match->FWinner, wnSide1);
    // A refused result leaves no trace: neither its winner nor its walkover status is written.
    EXPECT_EQ(byeMatch->FWinner, wnNone);
    EXPECT_EQ(byeMatch->FScoreStatus, ssNormal);
    // The fixture stores no matches, so the commit also reports the queue it left; only the warning counts here.
    const QStringList warnings =
        FPrompter->Messages.filter(QRegularExpression(QStringLiteral("^These results were not taken:")));
    ASSERT_EQ(warnings.size(), 1) << FPrompter->Messages.join('|').toStdString();
    EXPECT_TRUE(warnings[0].contains(why)) << warnings[0].toStdString();
    EXPECT_TRUE(why.contains(QStringLiteral("Solo"))) << why.toStdString();
}

// A squash result whose game no game to eleven ends with (a game at ten all goes on to a two-point lead) is left
// out and named with the game in the warning; a valid result and a retirement that stopped at ten all go in.
TEST_F(OnlineResultsDialogTest, AResultWithAGameNoGameEndsWithIsLeftOutAndNamed)
{
    // The sport, the score of 11 and the default scoring format together settle which game scores
    // are possible, so they are in place before a result is processed. The draw gets no format of
    // its own here, and the warning below names "Par 11".
    FTournament.FSport = TSport(spSquash);
    FTournament.DefaultScore = 11;
    TScoringFormat* format = FTournament.ScoringFormats->Add();
    format->FName = QStringLiteral("Par 11");
    format->FNumSets = 5;
    format->FIsDefault = true;
    // 11-10 is a lead of one point. 14-11 cannot occur, as the game was over at 13-11, and 15-3
    // was over at 11-3. 12-10 and 15-13 are proper two-point endings. 10-10 is unfinished, which
    // is allowed for the last game of a retirement.
    const struct {
        const char* name;
        int status;
        std::vector<std::pair<int, int>> games;
        bool taken;
    } cases[] = {
        {"11-10 is no end of a game", ssNormal, {{11, 10}, {11, 5}, {11, 3}}, false},
        {"a game past its two-point lead", ssNormal, {{11, 9}, {14, 11}, {11, 3}}, false},
        {"a retirement after a game past its end", ssRetired, {{11, 5}, {15, 3}}, false},
        {"a valid result", ssNormal, {{11, 9}, {12, 10}, {15, 13}}, true},
        {"a retirement at ten all", ssRetired, {{11, 5}, {11, 8}, {10, 10}}, true},
    };
    QString reply;
    std::vector<TMatch*> rows;
    int id = 100;
    for (const auto& c : cases) {
        // Raised before use, so the cases get the IDs 101 to 105. The texts expected at the end of
        // the test depend on that.
        ++id;
        TPlayer* players[2];
        for (int side = 0; side < 2; ++side) {
            players[side] = FTournament.Players->Add();
            // Names such as "P101-1" differ for every player, so finding one in the warning points
            // to exactly one match.
            players[side]->SetName(QStringLiteral("P%1-%2").arg(id).arg(side + 1));
        }
        TMatch* row = FTournament.Matches->Add();
        row->FID = id;
        row->FPlanning = id;
        row->SetDraw(Draw);
        // Each side comes in through a match of its own that holds the entry. For match 101 these
        // get the IDs 1202 and 1203, for match 105 the IDs 1210 and 1211, so they collide neither
        // with each other nor with the cases.
        for (int side = 0; side < 2; ++side) {
            TEntry* entry = FTournament.Entries->Add();
            entry->SetPlayer1(players[side]);
            TMatch* line = FTournament.Matches->Add();
            line->FID = 1000 + 2 * id + side;
            line->SetDraw(Draw);
            line->SetEntry(entry);
            line->FWinnerTo = row;
            (side == 0 ? row->FSource1 : row->FSource2) = line;
        }
        rows.push_back(row);
        reply += QStringLiteral(R"(<GROUP ID="Match"><ITEM ID="MatchID" TYPE="Integer">%1</ITEM>)"
                                R"(<ITEM ID="Winner" TYPE="Integer">1</ITEM>)"
                                R"(<ITEM ID="ScoreStatus" TYPE="Integer">%2</ITEM>)"
                                R"(<ITEM ID="SetCount" TYPE="Integer">%3</ITEM>)")
                     .arg(id)
                     .arg(c.status)
                     .arg(c.games.size());
        // Sets are numbered from 1 in the reply. The first arg() fills both places marked %1, so
        // the second game of 14-11 becomes Set2Team1 with 14 and Set2Team2 with 11.
        for (size_t set = 0; set < c.games.size(); ++set)
            reply += QStringLiteral(R"(<ITEM ID="Set%1Team1" TYPE="Integer">%2</ITEM>)"
                                    R"(<ITEM ID="Set%1Team2" TYPE="Integer">%3</ITEM>)")
                         .arg(set + 1)
                         .arg(c.games[set].first)
                         .arg(c.games[set].second);
        reply += QStringLiteral("</GROUP>");
    }
    Reply(reply);
    TfrmOnlineResults dialog;
    dialog.btnDownload->click();
    // All five are listed, the impossible ones too; the scores are judged when Process writes
    // them.
    ASSERT_EQ(dialog.lvResults->topLevelItemCount(), int(std::size(cases)));
    dialog.btnProcess->click();

    const QStringList warnings =
        FPrompter->Messages.filter(QRegularExpression(QStringLiteral("^These results were not taken:")));
    // Three refusals, yet one warning that holds them all.
    ASSERT_EQ(warnings.size(), 1) << FPrompter->Messages.join('|').toStdString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        TMatch* row = rows[i];
        // One arg() fills both places, giving "P101-1 - P101-2", the form in which the warning
        // names the match.
        const QString players = QStringLiteral("P%1-1 - P%1-2").arg(row->ID());
        if (c.taken) {
            EXPECT_EQ(row->FWinner, wnSide1);
            EXPECT_EQ(row->FScoreStatus, c.status);
            // Set and side count from 1. The last game is read to show that the whole score came
            // in: 13 for the valid result, 10 for the retirement at ten all.
            EXPECT_EQ(row->GetScores(int(c.games.size()), 2), c.games.back().second);
            EXPECT_FALSE(warnings[0].contains(players)) << warnings[0].toStdString();
        } else {
            EXPECT_EQ(row->FWinner, wnNone);
            EXPECT_EQ(row->FScoreStatus, ssNormal);
            // Nothing is kept of a refused score, not even the possible games before the wrong
            // one, such as the 11-9 of the second case.
            EXPECT_EQ(row->GetScores(1, 1), 0);
            // With no winner written, no entry has moved into the match either.
            EXPECT_EQ(row->FEntry, nullptr);
        }
    }
    // Each refusal names its match's players and the game with its score.
    EXPECT_TRUE(warnings[0].contains(QRegularExpression(
        QStringLiteral("P101-1 - P101-2\\): Game 1 reads 11-10, which no game of the scoring format \"Par 11\""))))
        << warnings[0].toStdString();
    // The game number counts within the match: here the first game, 11-9, is fine and the second
    // is the one named. The bracket that closes the match's description is escaped because this is
    // a regular expression.
    EXPECT_TRUE(warnings[0].contains(QRegularExpression(QStringLiteral("P102-1 - P102-2\\): Game 2 reads 14-11"))))
        << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(QRegularExpression(QStringLiteral("P103-1 - P103-2\\): Game 2 reads 15-3"))))
        << warnings[0].toStdString();
}
} // namespace
