// Merging two players: the dialog's filling, the union of the events, which records move to the kept
// player and which go with the merged one, and a merge that reaches the tournament file whole or not at all.
#include "model/core/EnumTexts.h"
#include "players/MergePlayer.h"
#include "tests/database/TableFixture.h"
#include "tests/players/PlayersFixture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// These tests merge in the model alone. The hooks write a word to Log in place of saving, so a
// test can check both where a record ended up and that a save or deletion was asked for.
class MergePlayerTest : public PlayersTest {
  protected:
    void SetUp() override
    {
        PlayersTest::SetUp();
        // SavePayment and SaveWithdrawal, which are also expected in the log below, are not hooked
        // here and so come from the base fixture.
        T->FOnDeletePlayer = [this](TPlayer*) { Log << "DeletePlayer"; };
        T->FOnSaveEntry = [this](TEntry*) { Log << "SaveEntry"; };
        T->FOnSaveCodeViolation = [this](TCodeViolation*) { Log << "SaveCodeViolation"; };
        T->FOnSaveTournamentMessage = [this](TTournamentMessage*) { Log << "SaveTournamentMessage"; };
        T->FOnSaveMatchWarning = [this](TMatchWarning*) { Log << "SaveMatchWarning"; };
        T->FOnSavePlayerPrizeMoney = [this](TPlayerPrizeMoney*) { Log << "SavePlayerPrizeMoney"; };
        T->FOnDeleteRankingEntry = [this](TRankingEntry*) { Log << "DeleteRankingEntry"; };
    }
    // The players get the same gender and first name, so they differ by last name and member ID
    // alone, like two records of one person.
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
    // The entry is not returned, because the tests look at it through the player's own FEntries,
    // as Events does.
    void Enter(TEvent* event, TPlayer* player)
    {
        TEntry* entry = T->Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
    }
    // Event names in the order of the player's entries, so a comparison also shows that entries
    // taken over come after the player's own.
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
    // SetPlayers fills both sides: the labels, the radio buttons with the same texts, and one list
    // of events per player. The second player is proposed as the one to keep.
    d.SetPlayers(a, b);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Merge Player"));
    EXPECT_EQ(d.lblPlayer1->text(), QStringLiteral("%1 (111)").arg(a->FormatName()));
    EXPECT_EQ(d.rbPlayer1->text(), d.lblPlayer1->text());
    EXPECT_EQ(d.rbPlayer2->text(), d.lblPlayer2->text());
    EXPECT_TRUE(d.rbPlayer2->isChecked());
    EXPECT_EQ(d.lbEvents1->count(), 1);
    ASSERT_EQ(d.lbEvents2->count(), 2);
    // The list of the second player starts with MD, so its item 1 is MX, which is item 2 of the
    // tournament's events.
    EXPECT_EQ(d.lbEvents2->item(1)->text(), T->Events->GetItem(2)->FullName());

    // Cancelling merges nothing, so both players are still there.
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

    // One record of each kind is given to the player who will disappear, so a kind that the merge
    // forgot would still point to the wrong player.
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
    // Both players get a ranking entry, because these are not moved. With one on each side the
    // test can tell which of the two is left.
    TRankingEntry* mergedRank = T->RankingEntries->Add();
    mergedRank->SetPlayer(merged);
    TRankingEntry* keptRank = T->RankingEntries->Add();
    keptRank->SetPlayer(kept);

    TfrmMergePlayer d;
    d.SetPlayers(merged, kept); // the second is kept unless the user says otherwise
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // The kept player's own event comes first, then those of the merged player in their old order.
    EXPECT_EQ(Events(kept), (QStringList{"MS", "MD", "MC"}));
    ASSERT_EQ(T->Players->Count(), 1); // the merged player is gone
    EXPECT_EQ(T->Players->GetItem(0), kept);
    EXPECT_EQ(cv->FPlayer, kept);
    EXPECT_EQ(withdrawal->FPlayer, kept);
    EXPECT_EQ(payment->FPlayer, kept);
    EXPECT_EQ(message->FPlayer, kept);
    EXPECT_EQ(warning->FPlayer, kept);
    EXPECT_EQ(prize->FPlayer, kept);
    // The link is checked from both ends: the record has to name the kept player, and the kept
    // player's list has to hold the record.
    EXPECT_EQ(kept->FCodeViolations->Count(), 1);
    EXPECT_EQ(kept->FWithdrawals->Count(), 1);
    EXPECT_EQ(kept->FPayments->Count(), 1);
    // The merged player's ranking entry goes with it; the kept player's stays.
    ASSERT_EQ(kept->FRankingEntries->Count(), 1);
    EXPECT_EQ(kept->FRankingEntries->Get(0), keptRank);
    EXPECT_EQ(T->RankingEntries->Count(), 1);
    // The changed records have to be saved and the merged player and his ranking entry deleted.
    // Changing the model alone would leave the stored data behind.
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
    // Overrides the proposal, which is the second player. The radio button has to be set after
    // SetPlayers, since that is what checks the other one.
    d.rbPlayer1->setChecked(true);
    d.btnOK->click();
    EXPECT_EQ(Events(a), QStringList{"MD"});
    ASSERT_EQ(T->Players->Count(), 1);
    EXPECT_EQ(T->Players->GetItem(0), a);
}

// ---- merging in an open tournament file: all of it or nothing

namespace {
// Here the tournament is backed by a real file. Owners reads the file with SQL and ModelEntries
// reads the objects in memory, so a test can see when the two no longer agree.
class MergePlayerFileTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FModule.ConnectDB();
        // Passes the commit of the tournament on to the module that holds the file's connection.
        // It is set before the tournament is opened.
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
        ASSERT_EQ(FModule.OpenTournament(1), 0);
    }
    TPlayer* Person(const char* name)
    {
        TPlayer* p = FTournament.Players->Add();
        p->FPlayerType = pkPerson;
        p->FName = QLatin1String(name);
        p->Save();
        return p;
    }
    // Smith, who is kept, in one event; Smyth, who is merged into Smith, in two others, with a payment, a
    // fine, a withdrawal, a message, a match notification and prize money.
    void Build()
    {
        // The players are saved before the records that refer to them, since the file links the
        // records by player ID. Kept is saved first, which is why Smith is item 0 when the
        // tournament is read back.
        Kept = Person("Smith");
        Merged = Person("Smyth");
        const std::pair<const char*, TPlayer*> entries[] = {{"MS", Kept}, {"MD", Merged}, {"MC", Merged}};
        for (const auto& [name, player] : entries) {
            TEvent* e = FTournament.Events->Add();
            e->FName = QLatin1String(name);
            e->FEventType = gtSingles;
            e->Save();
            TEntry* entry = FTournament.Entries->Add();
            entry->SetEvent(e);
            entry->SetPlayer1(player);
            entry->Save();
        }
        TPayment* payment = FTournament.Payments->Add();
        payment->SetPlayer(Merged);
        payment->Save();
        TCodeViolation* cv = FTournament.CodeViolations->Add();
        cv->SetPlayer(Merged);
        cv->Save();
        TWithDrawal* withdrawal = FTournament.Withdrawals->Add();
        withdrawal->SetPlayer(Merged);
        withdrawal->Save();
        TTournamentMessage* message = FTournament.TournamentMessages->Add();
        message->SetPlayer(Merged);
        message->Save();
        TMatchWarning* warning = FTournament.MatchWarnings->Add();
        warning->SetPlayer(Merged);
        warning->Save();
        TPlayerPrizeMoney* prize = FTournament.PlayerPrizeMoneys->Add();
        prize->SetPlayer(Merged);
        prize->Save();
    }
    // Who each stored record belongs to, by player name.
    QStringList Owners()
    {
        // The order of these lines is fixed and tests rely on it: the six record tables come
        // first, the entries are at index 6 and the player names come last.
        QStringList owners;
        // The left join keeps records whose player is gone and shows them with '-', for example
        // "payment -". An inner join would drop them and hide a broken link.
        for (const char* table :
             {"payment", "codeviolation", "withdrawal", "message", "matchwarning", "playerprizemoney"})
            owners << QLatin1String(table) + QLatin1Char(' ') +
                          FirstColumn(QStringLiteral("select ifnull(p.name, '-') from %1 t left join player p on "
                                                     "p.id = t.player order by t.id")
                                          .arg(QLatin1String(table)))
                              .join(QLatin1Char(','));
        owners << QStringLiteral("entry ") +
                      FirstColumn(QStringLiteral("select e.name || ':' || ifnull(p.name, '-') from entry n join event "
                                                 "e on e.id = n.event left join player p on p.id = n.player1 order "
                                                 "by e.name"))
                          .join(QLatin1Char(','));
        owners << QStringLiteral("player ") +
                      FirstColumn(QStringLiteral("select name from player order by name")).join(QLatin1Char(','));
        return owners;
    }
    // The entries of each player of the model, by event name.
    QStringList ModelEntries()
    {
        // A line reads for example "Smyth:MD,MC payments=1". The payments are counted too, so a
        // payment that moved without being put back would show.
        QStringList d;
        for (TPlayer* p : *FTournament.Players) {
            QStringList events;
            for (TEntry* e : *p->FEntries)
                events << e->FEvent->FName;
            d << p->FName + QLatin1Char(':') + events.join(QLatin1Char(',')) +
                     QStringLiteral(" payments=%1").arg(p->FPayments->Count());
        }
        return d;
    }

    ScopedPrompter FPrompter;
    // Both point into the tournament and are not owned. They no longer count once the tournament
    // is cleared or read again, and Build has to set them anew.
    TPlayer* Kept = nullptr;
    TPlayer* Merged = nullptr;
};
} // namespace

TEST_F(MergePlayerFileTest, AMergeReachesTheFileWhole)
{
    Build();
    TfrmMergePlayer d;
    // The kept player goes second, where the dialog's proposal already is, so no radio button has
    // to be touched.
    d.SetPlayers(Merged, Kept);
    d.btnOK->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Each record is stored under Smith, the three entries are sorted by event name, and Smyth is
    // no longer in the player table.
    EXPECT_EQ(Owners(), QStringList({"payment Smith", "codeviolation Smith", "withdrawal Smith", "message Smith",
                                     "matchwarning Smith", "playerprizemoney Smith", "entry MC:Smith,MD:Smith,MS:Smith",
                                     "player Smith"}));
    EXPECT_TRUE(FPrompter->Messages.isEmpty()) << FPrompter->Messages.join('|').toStdString();
    // Level 0 means that the merge left no transaction open on the connection, which would hold
    // back later writes.
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
}

// Whatever part of the merge the file refuses - a record saved at once, a batch of the commit, the deletion
// of the merged player - nothing of the merge is written, the tournament is read again as the file has
// it, the user is told, and the next merge is written.
TEST_F(MergePlayerFileTest, AMergeTheFileRefusesPartWayLeavesFileAndTournamentAsTheyWere)
{
    // Each trigger stops the merge at another moment, so that different amounts of work are
    // already done when the file refuses. The deletion of the player is one of them.
    const struct {
        const char* Name;
        const char* Trigger;
    } cases[] = {
        {"a record saved at once", "BEFORE UPDATE ON withdrawal"},
        {"a batch of the commit", "BEFORE UPDATE ON payment"},
        {"the last batch of entries", "BEFORE UPDATE ON entry"},
        {"the deletion of the merged player", "BEFORE DELETE ON player"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts on a file of its own, merge1.zj to merge4.zj. The old file is closed
        // and the model emptied first, so neither data nor a trigger of the case before is left.
        FModule.Close();
        FTournament.Clear();
        OpenEmptyTournament(QStringLiteral("merge%1.zj").arg(++n));
        ASSERT_EQ(FModule.OpenTournament(1), 0);
        FPrompter->Messages.clear();
        Build();
        // The state to return to is recorded from both the file and the model, before the trigger
        // exists and before the merge begins.
        const QStringList stored = Owners();
        const QStringList model = ModelEntries();
        ASSERT_EQ(model, QStringList({"Smith:MS payments=0", "Smyth:MD,MC payments=1"}));
        // The trigger is created after Build, so that it cannot refuse the saves that set the case
        // up. In SQLite, RAISE(ABORT) undoes the failing statement but leaves the transaction open
        // with its earlier changes, so the merge has to roll back by itself.
        Exec(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                 .arg(QLatin1String(c.Trigger)));

        TfrmMergePlayer d;
        d.SetPlayers(Merged, Kept);
        d.btnOK->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(Owners(), stored);
        EXPECT_EQ(ModelEntries(), model) << "the tournament is read again from the file";
        ASSERT_FALSE(FPrompter->Messages.isEmpty());
        // Only the start is compared, because the reason given after the colon depends on what was
        // refused.
        EXPECT_TRUE(FPrompter->Messages.last().startsWith(
            QStringLiteral("The players could not be merged, and nothing of the merge was written:")))
            << FPrompter->Messages.join('|').toStdString();
        // Both levels are checked: the transaction of the connection and the one the tournament
        // keeps. If either stayed open, the next merge would not start from a clear state.
        EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
        EXPECT_FALSE(FTournament.Transaction()->InTransaction());

        // With the file willing again, the merge of the players read back is written whole.
        Exec(QStringLiteral("DROP TRIGGER refuse"));
        // The players are fetched again because the tournament was read anew, so Kept and Merged
        // may no longer be used. The name check makes sure that item 0 is indeed Smith.
        TPlayer* kept = FTournament.Players->GetItem(0);
        TPlayer* merged = FTournament.Players->GetItem(1);
        ASSERT_EQ(kept->FName, QStringLiteral("Smith"));
        // Called without the dialog, with the kept player first, the reverse of the order given to
        // SetPlayers above. That this merge is written shows the refused one left nothing in its
        // way.
        EXPECT_TRUE(MergePlayers(kept, merged));
        EXPECT_EQ(Owners().last(), QStringLiteral("player Smith"));
        EXPECT_EQ(Owners()[6], QStringLiteral("entry MC:Smith,MD:Smith,MS:Smith"));
    }
}
