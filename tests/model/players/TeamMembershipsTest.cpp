// Team memberships: roles that play, the finders, deleting a membership, whether it may be deleted while
// rubbers name the member, and the line-up orders with their substitutes for missing values.
#include "tests/model/ModelFixture.h"

namespace {

// Tests the memberships that link players to teams: which roles play, how a membership is found
// and deleted, when rubbers block its deletion, and how line-ups are sorted. Join creates a
// membership in T->TeamPlayers, attaches it to the team's and the player's own lists and also
// records it in Lineup. The sorting tests reorder Lineup in place and compare the resulting names,
// so each sort starts from the order the previous one left.
class TeamMembershipsTest : public ModelTest {
protected:
    // A team is itself a TPlayer, marked by player type 2 and kept in T->Teams, which is why
    // memberships and draw entries can take it like a player.
    TPlayer* AddTeam(const QString& name)
    {
        TPlayer* team = T->Teams->Add();
        team->FPlayerType = 2;
        team->FName = name;
        return team;
    }

    // An order of 0 stands for no order given; the sorts place it behind the numbered ones and not
    // in front of 1.
    TTeamPlayer* Join(TPlayer* team, TPlayer* player, int order = 0, bool withdrawn = false)
    {
        TTeamPlayer* tp = T->TeamPlayers->Add();
        tp->SetTeam(team);
        tp->SetPlayer(player);
        tp->FPlayerOrder = order;
        tp->FWithDrawn = withdrawn;
        Lineup.Add(tp);
        return tp;
    }

    // The first name is set as well because members with the same last name are ordered by it.
    TPlayer* AddMember(const QString& last, const QString& first, int gender = gdMen)
    {
        TPlayer* p = AddPlayer(last, gender);
        p->FFirstName = first;
        return p;
    }

    // "Last First" of each membership in list order.
    QStringList LineupNames() const
    {
        QStringList names;
        for (const TTeamPlayer* tp : Lineup)
            names << tp->FPlayer->FName + QLatin1Char(' ') + tp->FPlayer->FFirstName;
        return names;
    }

    // Refers to the same memberships as T->TeamPlayers, in joining order until a sort is called.
    TTeamPlayerList Lineup;
};

TEST_F(TeamMembershipsTest, RolesOneAndFourPlay)
{
    TPlayer* team = AddTeam("Lions");
    TTeamPlayer* tp = Join(team, AddMember("Ames", "Al"));
    EXPECT_EQ(tp->FRole, 1);
    // Role 0 is not accepted: the membership keeps role 1, which it has from the start.
    tp->SetRole(0);
    EXPECT_EQ(tp->FRole, 1);

    struct Case {
        int role;
        bool plays;
    };
    // Of the roles tried, 1, 3, 4 and 5 play, while 2 and 8 do not.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, true}, Case{4, true}, Case{5, true}, Case{8, false}}) {
        tp->SetRole(c.role);
        EXPECT_EQ(tp->IsPlayer(), c.plays) << c.role;
    }

    Join(team, AddMember("Baker", "Bo"))->SetRole(2);
    Join(team, AddMember("Clark", "Cy"))->SetRole(4);
    // The loop left this membership at role 8, so it must play again before counting. With roles
    // 1, 2 and 4 in the team, the count is 2.
    tp->SetRole(1);
    EXPECT_EQ(team->FTeamPlayers->PlayerCount(), 2);
    EXPECT_EQ(TTeamPlayerList().PlayerCount(), 0);
}

// Ames belongs to two teams, so a finder that looked at the player alone would return the wrong
// membership for one of them.
TEST_F(TeamMembershipsTest, FindersTakeTheFirstMembership)
{
    TPlayer* lions = AddTeam("Lions");
    TPlayer* tigers = AddTeam("Tigers");
    TPlayer* ames = AddMember("Ames", "Al");
    TPlayer* baker = AddMember("Baker", "Bo");
    TTeamPlayer* amesLions = Join(lions, ames);
    TTeamPlayer* amesTigers = Join(tigers, ames);
    TTeamPlayer* bakerTigers = Join(tigers, baker);

    // The player's list is searched by team and the team's list by player; T->TeamPlayers needs
    // both, as it holds the memberships of all teams. A null argument finds nothing.
    EXPECT_EQ(ames->FTeamPlayers->FindTeam(tigers), amesTigers);
    EXPECT_EQ(ames->FTeamPlayers->FindTeam(nullptr), nullptr);
    EXPECT_EQ(tigers->FTeamPlayers->FindPlayer(baker), bakerTigers);
    EXPECT_EQ(lions->FTeamPlayers->FindPlayer(baker), nullptr);
    EXPECT_EQ(lions->FTeamPlayers->FindPlayer(nullptr), nullptr);

    EXPECT_EQ(T->TeamPlayers->ItemByTeamPlayer(lions, ames), amesLions);
    EXPECT_EQ(T->TeamPlayers->ItemByTeamPlayer(tigers, ames), amesTigers);
    EXPECT_EQ(T->TeamPlayers->ItemByTeamPlayer(lions, baker), nullptr);
}

TEST_F(TeamMembershipsTest, DeleteTellsTheHandlerFirstAndLeavesBothLists)
{
    TPlayer* team = AddTeam("Lions");
    TPlayer* ames = AddMember("Ames", "Al");
    TTeamPlayer* tp = Join(team, ames);
    // Lineup would otherwise still refer to the membership after it is deleted.
    Lineup.Clear();
    QStringList seen;
    // The handler reads the team and the player through the membership, so it has to run before
    // Delete detaches them.
    T->FOnDeleteTeamPlayer = [&seen](TTeamPlayer* deleted) {
        seen << deleted->FTeam->FName + QLatin1Char('/') + deleted->FPlayer->FName;
    };
    tp->Delete();

    EXPECT_EQ(seen, QStringList{"Lions/Ames"});
    EXPECT_TRUE(team->FTeamPlayers->IsEmpty());
    EXPECT_TRUE(ames->FTeamPlayers->IsEmpty());
    EXPECT_EQ(T->TeamPlayers->Count(), 0);
}

// Adds a draw in which the first semi-final is a match between Lions and Tigers, so that a
// rubber's sides can be traced back to a team.
class TeamRubbersTest : public TeamMembershipsTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since the draw and the teams are built in the tournament T.
        TeamMembershipsTest::SetUp();
        BuildGraph();
        // The teams stand on the first two draw lines, which feed the first semi-final.
        Lions = AddTeam("Lions");
        Tigers = AddTeam("Tigers");
        EntryList[0]->SetPlayer1(Lions);
        EntryList[1]->SetPlayer1(Tigers);
    }

    // Accepts a null match, which leaves the rubber without any side to take a team from.
    TSubMatch* AddRubber(TMatch* teamMatch)
    {
        TSubMatch* rubber = T->SubMatches->Add();
        rubber->SetMatch(teamMatch);
        return rubber;
    }

    TPlayer* Lions = nullptr;
    TPlayer* Tigers = nullptr;
};

// Being named in a rubber blocks only the membership for the team on that side. Side 1 of Semi1 is
// Lions and side 2 is Tigers, so the other membership of the same player stays deletable.
TEST_F(TeamRubbersTest, AMembershipCannotBeDeletedWhileTheMemberPlaysForThatTeam)
{
    TPlayer* ames = AddMember("Ames", "Al");
    TTeamPlayer* forLions = Join(Lions, ames);
    TTeamPlayer* forTigers = Join(Tigers, ames);
    EXPECT_TRUE(forLions->CanDelete());

    // Ames plays only for the Tigers (side 2 of the team match).
    TSubMatch* rubber = AddRubber(Semi1);
    rubber->SetTeam2Player2(ames);
    EXPECT_TRUE(forLions->CanDelete());
    EXPECT_FALSE(forTigers->CanDelete());

    // Side 2 is cleared first, or the rubber would go on blocking the Tigers membership as well.
    rubber->SetTeam2Player2(nullptr);
    rubber->SetTeam1Player1(ames);
    EXPECT_FALSE(forLions->CanDelete());
    EXPECT_TRUE(forTigers->CanDelete());
}

TEST_F(TeamRubbersTest, ASideWithoutAnEntryHasNoTeam)
{
    TPlayer* ames = AddMember("Ames", "Al");
    TTeamPlayer* forLions = Join(Lions, ames);
    // The final's sides are fed by the semi-finals, which hold no entry yet.
    AddRubber(Final)->SetTeam1Player1(ames);
    // A rubber not yet on a team match.
    AddRubber(nullptr)->SetTeam1Player1(ames);
    // Ames is named in two rubbers, but neither side leads to a team, so neither counts against
    // the Lions membership.
    EXPECT_TRUE(forLions->CanDelete());
}

// Evans with order 1 and Clark with 2 lead. The three without an order follow by last name,
// ignoring case, then by first name, so Baker Al precedes baker Bo. Ames has order 1 but is
// withdrawn and comes last.
TEST_F(TeamMembershipsTest, PlayerOrderPutsWithdrawnMembersAndMissingOrdersLast)
{
    TPlayer* team = AddTeam("Lions");
    Join(team, AddMember("Ames", "Al"), 1, true);
    Join(team, AddMember("Dunn", "Di"));
    Join(team, AddMember("baker", "Bo"));
    Join(team, AddMember("Clark", "Cy"), 2);
    Join(team, AddMember("Baker", "Al"));
    Join(team, AddMember("Evans", "Ed"), 1);

    Lineup.SortPlayerOrder();
    EXPECT_EQ(LineupNames(), (QStringList{"Evans Ed", "Clark Cy", "Baker Al", "baker Bo", "Dunn Di", "Ames Al"}));

    // The gender order does not put withdrawn members last.
    Lineup.SortGenderPlayerOrder(nullptr);
    EXPECT_EQ(LineupNames(), (QStringList{"Ames Al", "Evans Ed", "Clark Cy", "Baker Al", "baker Bo", "Dunn Di"}));

    Lineup.SortName();
    EXPECT_EQ(LineupNames().mid(0, 2), (QStringList{"Ames Al", "Baker Al"}));
}

// For a mixed event men come before women, so Baker with order 3 precedes Ames with order 2. For
// the other two genders the player order alone gives 1, 2, 3.
TEST_F(TeamMembershipsTest, GenderOrderIsLeftOutForEventsOpenToAnyGenderAndQuad)
{
    TPlayer* team = AddTeam("Lions");
    Join(team, AddMember("Ames", "Al", gdWomen), 2);
    Join(team, AddMember("Baker", "Bo", gdMen), 3);
    Join(team, AddMember("Clark", "Cy", gdMen), 1);

    TEvent* event = T->Events->Add();
    event->FGender = gdMixed;
    Lineup.SortGenderPlayerOrder(event);
    EXPECT_EQ(LineupNames(), (QStringList{"Clark Cy", "Baker Bo", "Ames Al"}));
    for (int gender : {gdAnyGender, gdQuad}) {
        event->FGender = gender;
        Lineup.SortGenderPlayerOrder(event);
        EXPECT_EQ(LineupNames(), (QStringList{"Clark Cy", "Ames Al", "Baker Bo"})) << gender;
    }
}

// A rank or rating of 0 means no value. Sorting by the bare number would put Ames first, but Ames
// has to follow Clark and Baker, whose values ascend: 7 before 40 and 12.25 before 12.5.
TEST_F(TeamMembershipsTest, RankAndRatingOrdersPutMembersWithoutAValueLast)
{
    TPlayer* team = AddTeam("Lions");
    TPlayer* ames = AddMember("Ames", "Al");
    TPlayer* baker = AddMember("Baker", "Bo");
    TPlayer* clark = AddMember("Clark", "Cy");
    TPlayer* dunn = AddMember("Dunn", "Di");
    ames->FRanking1 = 0;
    baker->FRanking1 = 40;
    clark->FRanking1 = 7;
    dunn->FRanking1 = 3;
    ames->FTPlayerQVR->FQVRSinglesPoints = 0;
    baker->FTPlayerQVR->FQVRSinglesPoints = 12.5;
    clark->FTPlayerQVR->FQVRSinglesPoints = 12.25;
    dunn->FTPlayerQVR->FQVRSinglesPoints = 30;
    Join(team, ames, 1);
    Join(team, baker, 2);
    Join(team, clark);
    // Dunn has the best rank, 3, and still comes last, because withdrawal outweighs the value.
    Join(team, dunn, 4, true);

    Lineup.SortPlayerRankOrder();
    EXPECT_EQ(LineupNames(), (QStringList{"Clark Cy", "Baker Bo", "Ames Al", "Dunn Di"}));
    Lineup.SortPlayerQVROrder();
    EXPECT_EQ(LineupNames(), (QStringList{"Clark Cy", "Baker Bo", "Ames Al", "Dunn Di"}));
    baker->FTPlayerQVR->FQVRSinglesPoints = 12.25;  // equal values: the player order decides
    clark->FTPlayerQVR->FQVRSinglesPoints = 12.5;
    Lineup.SortPlayerQVROrder();
    EXPECT_EQ(LineupNames(), (QStringList{"Baker Bo", "Clark Cy", "Ames Al", "Dunn Di"}));
    // Now both ratings are 12.25. Baker has player order 2 and Clark has none, so Baker goes
    // first.
    clark->FTPlayerQVR->FQVRSinglesPoints = 12.25;
    Lineup.SortPlayerQVROrder();
    EXPECT_EQ(LineupNames(), (QStringList{"Baker Bo", "Clark Cy", "Ames Al", "Dunn Di"}));
}

// Men come before women, so Clark is last despite rank 1. Zed and Ames share rank 5 and neither
// has a player order; a tie broken by name would put Ames first.
TEST_F(TeamMembershipsTest, GenderRankingOrderBreaksNoTieByName)
{
    TPlayer* team = AddTeam("Lions");
    TPlayer* zed = AddMember("Zed", "Zo");
    TPlayer* ames = AddMember("Ames", "Al");
    TPlayer* woman = AddMember("Clark", "Cy", gdWomen);
    TPlayer* unranked = AddMember("Baker", "Bo");
    zed->FRanking1 = 5;
    ames->FRanking1 = 5;
    woman->FRanking1 = 1;
    Join(team, woman);
    Join(team, unranked);
    Join(team, zed);
    Join(team, ames);

    Lineup.SortGenderRankingOrder();
    // The exchange sort moves the unranked man behind both ranked men and leaves those two as it swapped them.
    EXPECT_EQ(LineupNames(), (QStringList{"Zed Zo", "Ames Al", "Baker Bo", "Clark Cy"}));
}

}  // namespace
