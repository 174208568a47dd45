// The binding of the tournament's save and delete events: every save event of a stored kind writes its
// row, every delete event deletes it, events of kinds without a table stay unbound, and binding twice changes nothing.
#include "DatabaseFixture.h"

#include "model/OrvaneTournament.h"

namespace {

struct KindCase {
    const char* Kind;
    const char* Table;
    std::function<TModelItem*(TTournament&)> Make;
    std::function<void(TTournament&, TModelItem*)> Save;
    std::function<void(TTournament&, TModelItem*)> Delete;
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.Kind;
}

// The events are fired as the model fires them; an event left unbound throws when called.
#define KIND(Kind, Table, Type, Make)                                                                    \
    KindCase                                                                                             \
    {                                                                                                    \
        #Kind, Table, Make, [](TTournament& t, TModelItem* i) { t.FOnSave##Kind(static_cast<Type*>(i)); }, \
            [](TTournament& t, TModelItem* i) { t.FOnDelete##Kind(static_cast<Type*>(i)); }              \
    }

const KindCase kKinds[] = {
    KIND(Player, "player", TPlayer, [](TTournament& t) -> TModelItem* { return t.Players->Add(); }),
    KIND(Club, "club", TClub, [](TTournament& t) -> TModelItem* { return t.Clubs->Add(); }),
    KIND(District, "district", TDistrict, [](TTournament& t) -> TModelItem* { return t.Districts->Add(); }),
    KIND(Entry, "entry", TEntry, [](TTournament& t) -> TModelItem* { return t.Entries->Add(); }),
    KIND(OnlineEntry, "onlineentry", TOnlineEntry, [](TTournament& t) -> TModelItem* { return t.OnlineEntries->Add(); }),
    KIND(TournamentDay, "tournamentday", TTournamentDay, [](TTournament& t) -> TModelItem* { return t.TournamentDays->Add(); }),
    KIND(TournamentTime, "tournamenttime", TTournamenttime, [](TTournament& t) -> TModelItem* { return t.TournamentDays->Add()->FTournamentTimes->Add(); }),
    KIND(Location, "location", TLocation, [](TTournament& t) -> TModelItem* { return t.Locations->Add(); }),
    KIND(Court, "court", TCourt, [](TTournament& t) -> TModelItem* { return t.Courts->Add(); }),
    KIND(CourtType, "courttype", TCourtType, [](TTournament& t) -> TModelItem* { return t.CourtTypes->Add(); }),
    KIND(Draw, "draw", TDraw, [](TTournament& t) -> TModelItem* { return t.Draws->Add(); }),
    KIND(Link, "link", TLink, [](TTournament& t) -> TModelItem* { return t.Links->Add(); }),
    KIND(Match, "playermatch", TMatch, [](TTournament& t) -> TModelItem* { return t.Matches->Add(); }),
    KIND(OrderOfPlay, "orderofplay", TOrderOfPlay, [](TTournament& t) -> TModelItem* { return t.OrderOfPlays->Add(); }),
    KIND(OrderOfPlayItem, "orderofplayitem", TOrderOfPlayItem, [](TTournament& t) -> TModelItem* { return t.OrderOfPlayItems->Add(); }),
    KIND(EntryFormItem, "entryformitem", TEntryFormItem, [](TTournament& t) -> TModelItem* { return t.EntryFormItems->Add(); }),
    KIND(PlayerEntryFormItem, "playerentryformitem", TPlayerEntryFormItem, [](TTournament& t) -> TModelItem* { return t.PlayerEntryFormItems->Add(); }),
    KIND(EventSchedule, "eventschedule", TEventSchedule, [](TTournament& t) -> TModelItem* { return t.EventSchedules->Add(); }),
    KIND(EventScheduleItem, "eventscheduleitem", TEventScheduleItem, [](TTournament& t) -> TModelItem* { return t.EventScheduleItems->Add(); }),
    KIND(EventScheduleBlock, "eventscheduleblock", TEventScheduleBlock, [](TTournament& t) -> TModelItem* { return t.EventScheduleBlocks->Add(); }),
    KIND(TournamentSchedule, "tournamentschedule", TTournamentSchedule, [](TTournament& t) -> TModelItem* { return t.TournamentSchedules->Add(); }),
    KIND(EntryStage, "stageentry", TStageEntry, [](TTournament& t) -> TModelItem* { return t.StageEntries->Add(); }),
};

class ConnectTest : public DataModuleTest {
  protected:
    void SetUp() override
    {
        OpenEmptyTournament();
        FModule.ConnectDB();
    }
    int RowsWithId(const QString& table, int id)
    {
        return Scalar(QStringLiteral("select count(*) from %1 where id=%2").arg(table).arg(id)).toInt();
    }

    TTournament T;
};

class ConnectKindTest : public ConnectTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ConnectKindTest, SaveWritesTheRowAndDeleteRemovesIt)
{
    const KindCase& c = GetParam();
    TModelItem* item = c.Make(T);
    c.Save(T, item);
    ASSERT_GT(item->ID(), 0);
    EXPECT_EQ(RowsWithId(QLatin1String(c.Table), item->ID()), 1);
    c.Delete(T, item);
    EXPECT_EQ(RowsWithId(QLatin1String(c.Table), item->ID()), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryStoredKind, ConnectKindTest, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.Kind); });

TEST_F(ConnectTest, EventsWithoutATableStayUnbound)
{
    EXPECT_FALSE(bool(T.FOnSaveParaClass));
    EXPECT_FALSE(bool(T.FOnDeleteParaClass));
    EXPECT_FALSE(bool(T.FOnSaveTeam));
    EXPECT_FALSE(bool(T.FOnSaveSubMatch));
    EXPECT_FALSE(bool(T.FOnBeginTransaction));
}

TEST_F(ConnectTest, BindingTwiceChangesNothing)
{
    FModule.ConnectDB();
    TLocation* l = T.Locations->Add();
    l->FName = QStringLiteral("Once");
    l->Save();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from location")).toInt(), 1);
    l->Save();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from location")).toInt(), 1);
    T.FOnDeleteLocation(l);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from location")).toInt(), 0);
}

} // namespace
