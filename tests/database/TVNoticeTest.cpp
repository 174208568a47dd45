// The TV feed hears of a player or a match after its row save has posted, and only then: neither the
// batch of a model transaction nor a save that fails tells it anything.
#include "TableFixture.h"

#include <functional>

namespace {

class TVNoticeTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FModule.ConnectDB();
        FTournament.FOnCommitTransaction = [this] { FModule.CommitTransaction(); };
        // The id the record has when the feed hears of it shows whether its row was posted by then.
        FModule.SetOnTVPlayerChanged([this](TPlayer* p) { Noticed << QStringLiteral("player %1").arg(p->ID()); });
        FModule.SetOnTVMatchChanged([this](TMatch* m) { Noticed << QStringLiteral("match %1").arg(m->ID()); });
    }

    QStringList Noticed;
};

struct TVNoticeCase {
    const char* Kind;
    const char* Table;
    std::function<TModelItem*(TTournament&)> Add;
    // Changes a stored integer column of the record and saves it; the column's name.
    std::function<void(TModelItem*, int)> ChangeAndSave;
    const char* Column;
};

TEST_F(TVNoticeTest, ARowSaveIsNoticedOnceAndNeitherABatchNorAFailedSaveIs)
{
    const TVNoticeCase cases[] = {
        {"player", "player", [](TTournament& t) -> TModelItem* { return t.Players->Add(); },
         [](TModelItem* item, int value) {
             auto* p = static_cast<TPlayer*>(item);
             p->FName = QString::number(value);
             p->Save();
         },
         "name"},
        {"match", "playermatch", [](TTournament& t) -> TModelItem* { return t.Matches->Add(); },
         [](TModelItem* item, int value) {
             auto* m = static_cast<TMatch*>(item);
             m->FShuttles = value;
             m->Save();
         },
         "shuttles"},
    };
    for (const TVNoticeCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        Noticed.clear();
        TModelItem* item = c.Add(FTournament);
        c.ChangeAndSave(item, 7);
        ASSERT_GT(item->ID(), 0);
        EXPECT_EQ(Noticed, QStringList(QStringLiteral("%1 %2").arg(QLatin1String(c.Kind)).arg(item->ID())));

        Noticed.clear();
        TOrvaneTransaction& transaction = *FTournament.Transaction();
        transaction.BeginTransaction();
        c.ChangeAndSave(item, 8);
        transaction.Commit();
        // The batch did write the row.
        EXPECT_EQ(Value(QLatin1String(c.Table), item->ID(), QLatin1String(c.Column)).toInt(), 8);
        EXPECT_TRUE(Noticed.isEmpty());

        Exec(QStringLiteral("drop table %1").arg(QLatin1String(c.Table)));
        EXPECT_ANY_THROW(c.ChangeAndSave(item, 9));
        EXPECT_TRUE(Noticed.isEmpty());
    }
}

} // namespace
