// Merging two players: the dialog's filling, the union of the events, and which records move to the kept
// player and which go with the merged one.
#include "model/core/EnumTexts.h"
#include "players/MergePlayer.h"
#include "tests/players/PlayersFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

class MergePlayerTest : public PlayersTest {
  protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        T->FOnDeletePlayer = [this](TPlayer*) { Log << "DeletePlayer"; };
        T->FOnSaveEntry = [this](TEntry*) { Log << "SaveEntry"; };
        T->FOnSaveCodeViolation = [this](TCodeViolation*) { Log << "SaveCodeViolation"; };
        T->FOnSaveTournamentMessage = [this](TTournamentMessage*) { Log << "SaveTournamentMessage"; };
        T->FOnSaveMatchWarning = [this](TMatchWarning*) { Log << "SaveMatchWarning"; };
        T->FOnSavePlayerPrizeMoney = [this](TPlayerPrizeMoney*) { Log << "SavePlayerPrizeMoney"; };
        T->FOnDeleteRankingEntry = [this](TRankingEntry*) { Log << "DeleteRankingEntry"; };
    }
    TPlayer* Stored(const QString& name, const QString& memberID)
    {
        TPlayer* p = AddPlayer(name, gdMen, QStringLiteral("Tom"));
        p->FMemberID = memberID;
        p->CopyToPlayersList();
        return p;
    }
    TEvent* Event(const QString& name)
    {
        TEvent* e = T->Events->Add();
        e->FName = name;
        e->FGender = gdMen;
        e->FEventType = gtSingles;
        return e;
    }
    void Enter(TEvent* event, TPlayer* player)
    {
        TEntry* entry = T->Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
    }
    static QStringList Events(const TPlayer* p)
    {
        QStringList names;
        for (TEntry* e : *p->FEntries)
            names << e->FEvent->FName;
        return names;
    }
};

TEST_F(MergePlayerTest, FillsBothSidesAndProposesKeepingTheSecond)
{
    TPlayer* a = Stored(QStringLiteral("Smith"), QStringLiteral("111"));
    TPlayer* b = Stored(QStringLiteral("Smyth"), QStringLiteral("222"));
    Enter(Event(QStringLiteral("MS")), a);
    Enter(Event(QStringLiteral("MD")), b);
    Enter(Event(QStringLiteral("MX")), b);
    TfrmMergePlayer d;
    d.SetPlayers(a, b);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Merge Player"));
    EXPECT_EQ(d.lblPlayer1->text(), QStringLiteral("%1 (111)").arg(a->FormatName()));
    EXPECT_EQ(d.rbPlayer1->text(), d.lblPlayer1->text());
    EXPECT_EQ(d.rbPlayer2->text(), d.lblPlayer2->text());
    EXPECT_TRUE(d.rbPlayer2->isChecked());
    EXPECT_EQ(d.lbEvents1->count(), 1);
    ASSERT_EQ(d.lbEvents2->count(), 2);
    EXPECT_EQ(d.lbEvents2->item(1)->text(), T->Events->GetItem(2)->FullName());

    d.btnCancel->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(T->Players->Count(), 2);
}

TEST_F(MergePlayerTest, KeptPlayerGetsTheEventsAndTheRecordsOfWhatHappened)
{
    TPlayer* kept = Stored(QStringLiteral("Smith"), QStringLiteral("111"));
    TPlayer* merged = Stored(QStringLiteral("Smyth"), QStringLiteral("222"));
    Enter(Event(QStringLiteral("MS")), kept);
    Enter(Event(QStringLiteral("MD")), merged);
    Enter(Event(QStringLiteral("MC")), merged);

    TCodeViolation* cv = T->CodeViolations->Add();
    cv->SetPlayer(merged);
    TWithDrawal* withdrawal = T->Withdrawals->Add();
    withdrawal->SetPlayer(merged);
    TPayment* payment = T->Payments->Add();
    payment->SetPlayer(merged);
    TTournamentMessage* message = T->TournamentMessages->Add();
    message->SetPlayer(merged);
    TMatchWarning* warning = T->MatchWarnings->Add();
    warning->SetPlayer(merged);
    TPlayerPrizeMoney* prize = T->PlayerPrizeMoneys->Add();
    prize->SetPlayer(merged);
    TRankingEntry* mergedRank = T->RankingEntries->Add();
    mergedRank->SetPlayer(merged);
    TRankingEntry* keptRank = T->RankingEntries->Add();
    keptRank->SetPlayer(kept);

    TfrmMergePlayer d;
    d.SetPlayers(merged, kept); // the second is kept unless the user says otherwise
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);

    EXPECT_EQ(Events(kept), (QStringList{"MS", "MD", "MC"}));
    ASSERT_EQ(T->Players->Count(), 1); // the merged player is gone
    EXPECT_EQ(T->Players->GetItem(0), kept);
    EXPECT_EQ(cv->FPlayer, kept);
    EXPECT_EQ(withdrawal->FPlayer, kept);
    EXPECT_EQ(payment->FPlayer, kept);
    EXPECT_EQ(message->FPlayer, kept);
    EXPECT_EQ(warning->FPlayer, kept);
    EXPECT_EQ(prize->FPlayer, kept);
    EXPECT_EQ(kept->FCodeViolations->Count(), 1);
    EXPECT_EQ(kept->FWithdrawals->Count(), 1);
    EXPECT_EQ(kept->FPayments->Count(), 1);
    // The merged player's ranking entry goes with it; the kept player's stays.
    ASSERT_EQ(kept->FRankingEntries->Count(), 1);
    EXPECT_EQ(kept->FRankingEntries->Get(0), keptRank);
    EXPECT_EQ(T->RankingEntries->Count(), 1);
    for (const char* saved : {"SaveEntry", "SaveCodeViolation", "SavePayment", "SaveWithdrawal",
                              "SaveTournamentMessage", "SaveMatchWarning", "SavePlayerPrizeMoney", "DeletePlayer",
                              "DeleteRankingEntry"})
        EXPECT_TRUE(Log.contains(QLatin1String(saved))) << saved;
}

TEST_F(MergePlayerTest, FirstChoiceKeepsTheFirstPlayer)
{
    TPlayer* a = Stored(QStringLiteral("Smith"), QStringLiteral("111"));
    TPlayer* b = Stored(QStringLiteral("Smyth"), QStringLiteral("222"));
    Enter(Event(QStringLiteral("MD")), b);
    TfrmMergePlayer d;
    d.SetPlayers(a, b);
    d.rbPlayer1->setChecked(true);
    d.btnOK->click();
    EXPECT_EQ(Events(a), QStringList{"MD"});
    ASSERT_EQ(T->Players->Count(), 1);
    EXPECT_EQ(T->Players->GetItem(0), a);
}
