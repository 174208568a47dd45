#include "foundation/TournamentLog.h"
#include "model/OrvaneTournament.h"

#include <gtest/gtest.h>

TEST(TournamentActionLog, EntriesReachTheOpenTournamentsHandlerOnly)
{
    ASSERT_EQ(::Tournament, nullptr) << "another test left a program-wide tournament behind";
    struct Row { int group, action, data; QString text; };
    std::vector<Row> rows;
    {
        TTournament tournament;
        ASSERT_EQ(::Tournament, &tournament);
        tournament.FOnSaveTournamentLog = [&](int g, int a, const QString& log, int d) { rows.push_back({g, a, d, log}); };
        TheTournamentLog().Add(QStringLiteral("draw of MS"));
        SaveTournamentLog(4, 4, 17);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].group, 4);
        EXPECT_EQ(rows[0].action, 4);
        EXPECT_EQ(rows[0].data, 17);
        EXPECT_EQ(rows[0].text, QStringLiteral("draw of MS\r\n"));

        // A second tournament object (e.g. one being imported) does not take the log over.
        TTournament other;
        other.FOnSaveTournamentLog = [&](int, int, const QString&, int) { FAIL() << "log went to a second tournament"; };
        SaveTournamentLog(7, 12, 0);
        EXPECT_EQ(rows.size(), 2u);
    }
    // With no tournament the entry is dropped and the log is still emptied.
    TheTournamentLog().Add(QStringLiteral("lost"));
    SaveTournamentLog(7, 13, 0);
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(TheTournamentLog().Count(), 0);
}
