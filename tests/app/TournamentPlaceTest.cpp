// The place the federation header shows beside "City,Country", as the window reads it from a tournament
// file: city and host nation joined by a comma only when both are given.
#include "app/window/Main.h"
#include "model/core/Tournament.h"
#include "platform/system/Edition.h"
#include "tests/app/FileWindowFixture.h"

namespace {

class TournamentPlaceTest : public TFileWindowTest<TfrmMain> {};

TEST_F(TournamentPlaceTest, CityAndHostNationAreJoinedOnlyWhenBothAreGiven)
{
    struct Case {
        const char* City;
        const char* Nation;
        const char* Place;
    };
    const Case cases[] = {
        {"", "", ""},          {"Utrecht", "", "Utrecht"}, {"", "NED", "NED"}, {"Utrecht", "NED", "Utrecht, NED"},
        {" ", " NED ", "NED"},
    };
    const ScopedEdition federation(1);
    int n = 0;
    for (const Case& c : cases) {
        const QString file =
            MakeFile(QStringLiteral("place%1.zj").arg(++n), 202501,
                     {QStringLiteral("insert into Settings (name, Value) values ('LocationCity', '%1')")
                          .arg(QLatin1String(c.City)),
                      QStringLiteral("insert into Settings (name, Value) values ('HostNation', '%1')")
                          .arg(QLatin1String(c.Nation))});
        Window->OpenFile(file, false);
        ASSERT_TRUE(FTournament.Active());
        EXPECT_EQ(FTournament.FLocation, QLatin1String(c.Place)) << c.City << "|" << c.Nation;
        Window->CloseTournament();
    }
}

} // namespace
