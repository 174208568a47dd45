// The weigh-in's commands in a tournament file, closed and opened again: what "Classify" and the approval
// buttons store is what the file holds afterwards, and a command that fails part-way stores none of it.
#include "judo/WeighIn.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "tests/draws/DrawFileFixture.h"

#include <memory>
#include <utility>

namespace {

const QString DiskFull = QStringLiteral("The disk is full.");

class WeighInFileTest : public DrawFileTest {
  protected:
    void SetUp() override
    {
        DrawFileTest::SetUp();
        // The file's own transaction around each command, as the main window binds it.
        FTournament.FOnBeginTransaction = [this] { FModule.BeginTransaction(); };
        FTournament.FOnRollbackTransaction = [this] {
            FModule.RollbackTransaction();
            ++Rollbacks;
        };
        FTournament.FSport = spJudo;
        TLeague* boys = FTournament.Leagues->Add();
        boys->FName = QStringLiteral("U18 Boys");
        boys->FGender = gdBoys;
        boys->Save();
        // The open class is made first, the classes below it after.
        Over66 = AddClass(boys, QStringLiteral("+66 kg"), 66, 0);
        Under66 = AddClass(boys, QStringLiteral("-66 kg"), 60, 66);
        Under60 = AddClass(boys, QStringLiteral("-60 kg"), 0, 60);
    }
    void TearDown() override
    {
        FTournament.FOnBeginTransaction = nullptr;
        FTournament.FOnRollbackTransaction = nullptr;
        DrawFileTest::TearDown();
    }

    TEvent* AddClass(TLeague* league, const QString& name, int minWeight, int maxWeight)
    {
        TEvent* event = AddEvent(name);
        event->FGender = gdBoys;
        event->FMinWeight = minWeight;
        event->FMaxWeight = maxWeight;
        event->SetLeague(league);
        event->Save();
        return event;
    }
    // A boy born in 2010 with his first weighing, entered in the class's main draw.
    TPlayer* Judoka(const QString& name, double weight, TEvent* event, bool approved = false)
    {
        TPlayer* player = AddStageEntry(event->FStages->ItemByStageType(stMainDraw), name)->FEntry->FPlayer1;
        player->FGender = gdMen;
        player->FDateOfBirth = EncodeDate(2010, 5, 6);
        player->FWeight = weight;
        player->FWeightChecked = approved;
        player->Save();
        return player;
    }

    TPlayer* PlayerNamed(const QString& name) const
    {
        for (TPlayer* player : *FTournament.Players)
            if (player->FName == name)
                return player;
        return nullptr;
    }
    // The player's class and approval as the tournament holds them.
    QString State(const QString& name) const
    {
        const TPlayer* player = PlayerNamed(name);
        if (!player)
            return QStringLiteral("<none>");
        QString state = player->FWeightChecked ? QStringLiteral("approved") : QStringLiteral("not approved");
        for (const TEntry* entry : *player->FEntries) {
            state += QStringLiteral(", ") + (entry->FEvent ? entry->FEvent->FName : QStringLiteral("no class"));
            for (const TStageEntry* stageEntry : *entry->FStageEntries)
                if (stageEntry->FStage && stageEntry->FStage->FEvent != entry->FEvent)
                    state += QStringLiteral(" (in another class's stage)");
        }
        return state;
    }
    QStringList States(const QStringList& names) const
    {
        QStringList states;
        for (const QString& name : names)
            states << name + QStringLiteral(": ") + State(name);
        return states;
    }
    std::unique_ptr<TPlayerList> ListOf(const QStringList& names) const
    {
        auto list = std::make_unique<TPlayerList>();
        for (const QString& name : names)
            list->Add(PlayerNamed(name));
        return list;
    }
    // The next commit of the model raises before anything of it is written, as a full disk does.
    void FailNextCommit()
    {
        auto armed = std::make_shared<bool>(true);
        FTournament.FOnCommitTransaction = [this, armed] {
            if (std::exchange(*armed, false))
                throw Exception(DiskFull);
            FModule.CommitTransaction();
        };
    }

    // A player's own save writes the weigh-in's columns in the general edition; the federation editions'
    // player rows leave them out.
    ScopedEdition FGeneral{0};
    TEvent* Over66 = nullptr;
    TEvent* Under66 = nullptr;
    TEvent* Under60 = nullptr;
    int Rollbacks = 0;
};

} // namespace

TEST_F(WeighInFileTest, ClassifyPutsAJudokaAtTheOpenClasssMinimumBelowItAndTheFileKeepsHisApproval)
{
    Judoka(QStringLiteral("Edge"), 66.0, Under60);    // fits -66 kg, which comes after the open class
    Judoka(QStringLiteral("Heavy"), 70.5, Under60);   // the open class
    Judoka(QStringLiteral("Settled"), 58.0, Under60); // already in his class: left unapproved
    const QStringList names{QStringLiteral("Edge"), QStringLiteral("Heavy"), QStringLiteral("Settled")};
    const QStringList expected{QStringLiteral("Edge: approved, -66 kg"), QStringLiteral("Heavy: approved, +66 kg"),
                               QStringLiteral("Settled: not approved, -60 kg")};

    ClassifyPlayers(FTournament, *ListOf(names));
    EXPECT_EQ(States(names), expected);
    EXPECT_FALSE(WeightApproved(*Over66, 66.0)) << "the open class's own rule refuses him";
    EXPECT_TRUE(WeightApproved(*Under66, 66.0));

    Reopen();
    EXPECT_EQ(States(names), expected);
}

TEST_F(WeighInFileTest, ApprovingAllAndNoneIsWhatTheFileHoldsAfterwards)
{
    Judoka(QStringLiteral("Ann"), 58.0, Under60);
    Judoka(QStringLiteral("Bea"), 63.0, Under66, true);
    const QStringList names{QStringLiteral("Ann"), QStringLiteral("Bea")};
    for (const bool approved : {true, false}) {
        SCOPED_TRACE(approved ? "all" : "none");
        SetAllApproved(FTournament, *ListOf(names), approved);
        Reopen();
        const QString state = approved ? QStringLiteral("approved") : QStringLiteral("not approved");
        EXPECT_EQ(States(names), (QStringList{QStringLiteral("Ann: ") + state + QStringLiteral(", -60 kg"),
                                              QStringLiteral("Bea: ") + state + QStringLiteral(", -66 kg")}));
    }
}

TEST_F(WeighInFileTest, ACommandThatFailsPartWayStoresNoneOfItAndTellsTheCaller)
{
    Judoka(QStringLiteral("Edge"), 66.0, Under60);
    Judoka(QStringLiteral("Heavy"), 70.5, Under60);
    const QStringList names{QStringLiteral("Edge"), QStringLiteral("Heavy")};
    const QStringList before = States(names);
    const struct {
        const char* name;
        std::function<void(const TPlayerList&)> run;
    } commands[] = {
        {"classify", [this](const TPlayerList& players) { ClassifyPlayers(FTournament, players); }},
        {"approve all", [this](const TPlayerList& players) { SetAllApproved(FTournament, players, true); }},
    };
    int rollbacks = 0;
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        FailNextCommit();
        try {
            command.run(*ListOf(names));
            ADD_FAILURE() << "the error reaches the caller";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), DiskFull);
        }
        EXPECT_EQ(Rollbacks, ++rollbacks);
        EXPECT_FALSE(FTournament.Transaction()->InTransaction());
        Reopen();
        EXPECT_EQ(States(names), before) << "the file is as before the command";
    }
    // The next command is written as usual.
    ClassifyPlayers(FTournament, *ListOf(names));
    Reopen();
    EXPECT_EQ(States(names),
              (QStringList{QStringLiteral("Edge: approved, -66 kg"), QStringLiteral("Heavy: approved, +66 kg")}));
}

TEST_F(WeighInFileTest, AWeighingOrApprovalWhoseSaveFailsLeavesThePlayerAsHeWas)
{
    TPlayer* player = Judoka(QStringLiteral("Edge"), 65.0, Under66);
    player->FWeight2 = 65.5;
    player->Save();
    // The player's row cannot be written.
    const auto write = FTournament.FOnSavePlayer;
    FTournament.FOnSavePlayer = [](TPlayer*) { throw Exception(DiskFull); };
    EXPECT_THROW(StoreWeighing(*player, 2, 66.0), Exception);
    EXPECT_DOUBLE_EQ(player->FWeight2, 65.5);
    EXPECT_FALSE(player->FWeightChecked) << "66.0 would have approved him";
    EXPECT_THROW(StoreWeighing(*player, 1, 70.0), Exception);
    EXPECT_DOUBLE_EQ(player->FWeight, 65.0);
    EXPECT_THROW(SetApproval(*player, true), Exception);
    EXPECT_FALSE(player->FWeightChecked);
    FTournament.FOnSavePlayer = write;

    // Written, the same weighing approves him, and the file keeps it.
    EXPECT_TRUE(StoreWeighing(*player, 2, 66.0));
    Reopen();
    const TPlayer* read = PlayerNamed(QStringLiteral("Edge"));
    ASSERT_NE(read, nullptr);
    EXPECT_DOUBLE_EQ(read->FWeight2, 66.0);
    EXPECT_TRUE(read->FWeightChecked);
}
