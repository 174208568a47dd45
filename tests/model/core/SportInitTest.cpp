// Initialising the tournament for a sport: settings, rule and column lists, captions, the Swiss columns, the
// sport-changed event and the entry statuses.
#include "model/core/SportInit.h"
#include "model/OrvaneTournament.h"

#include "tests/support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {

// Gives the IDs in list order, so the comparisons below also fix the sequence, such as rule 15
// ahead of 13.
QList<int> RuleIDs(const TRuleList& list)
{
    QList<int> ids;
    for (TRule* rule : list)
        ids << rule->FRuleID;
    return ids;
}

QList<int> StatIDs(const TStatList& list)
{
    QList<int> ids;
    for (TStat* stat : list)
        ids << stat->FStatID;
    return ids;
}

// Copies the captions, so a snapshot taken before a change of sport can be compared with the
// catalogue after it.
QStringList RuleCaptions(const TTournament& t)
{
    QStringList captions;
    for (TRule* rule : *t.Rules)
        captions << rule->FCaption;
    return captions;
}

QStringList StatCaptions(const TTournament& t)
{
    QStringList captions;
    for (TStat* stat : *t.Stats)
        captions << stat->FCaption;
    return captions;
}

class SportInitTest : public testing::Test {
  protected:
    SportInitTest()
    {
        // Notes the sender of each sport-changed event; a list holding exactly &T therefore shows
        // that it fired once.
        T.FOnChangeSport = [this](TTournament* sender) { Changes << sender; };
    }
    TTournament T;
    QList<TTournament*> Changes;
};

TEST_F(SportInitTest, NewTournamentHasCataloguesButNoLists)
{
    EXPECT_EQ(T.Rules->Count(), 25);
    EXPECT_EQ(T.Stats->Count(), 28);
    EXPECT_TRUE(T.RuleList->IsEmpty());
    EXPECT_TRUE(T.StatList->IsEmpty());
    EXPECT_TRUE(T.SwissStatList->IsEmpty());
    EXPECT_EQ(T.EntryColumns->Count(), 127);
    EXPECT_EQ(T.Rules->ItemByID(16)->FCaption, "Matches Won");
    EXPECT_TRUE(T.Rules->ItemByID(16)->FActive);
    EXPECT_FALSE(T.Rules->ItemByID(5)->FActive);
    // The rule IDs have gaps: there are 25 rules, 26 is in use and 20 is not.
    EXPECT_EQ(T.Rules->ItemByID(20), nullptr);
    const TStat* sets = T.Stats->ItemByID(51);
    EXPECT_TRUE(sets->FVisible);
    EXPECT_EQ(sets->FTitle, "Sets");
    EXPECT_EQ(sets->FColumns, 3);
    EXPECT_EQ(sets->FWidth, 70);
    // The column refers to two others by ID, 7 for its left part and 8 for its right.
    EXPECT_EQ(sets->FStatIDLeft, 7);
    EXPECT_EQ(sets->FStatIDRight, 8);
    EXPECT_EQ(T.Stats->ItemByID(3)->FWidth, 30);
    // ID 0 finds nothing, even when a rule or column of that ID exists.
    T.Rules->Add();
    T.Stats->Add();
    EXPECT_EQ(T.Rules->ItemByID(0), nullptr);
    EXPECT_EQ(T.Stats->ItemByID(0), nullptr);
}

TEST_F(SportInitTest, TennisForOrganisationZero)
{
    T.InitSport(0, ttRacquet);
    EXPECT_EQ(T.FSport, 0);
    EXPECT_EQ(RuleIDs(*T.RuleList), QList<int>({1, 2, 3, 4, 5, 6, 7, 10, 15, 13, 14, 25, 26}));
    EXPECT_EQ(StatIDs(*T.StatList), QList<int>({3, 2, 51, 52}));
    // The Swiss columns are a list of their own; later tests expect the same five for a racquet
    // sport run as a team sport and for a sport without settings.
    EXPECT_EQ(StatIDs(*T.SwissStatList), QList<int>({3, 4, 23, 51, 52}));
    EXPECT_EQ(T.NumSets, 3);
    EXPECT_EQ(T.DefaultScore, 6);
    EXPECT_EQ(T.PointsName, "Games");
    EXPECT_FALSE(T.FShow0_0);
    EXPECT_EQ(Changes, QList<TTournament*>({&T}));
    // The lists point into the catalogues.
    EXPECT_EQ(T.RuleList->Get(0), T.Rules->ItemByID(1));
    EXPECT_EQ(T.StatList->Get(2), T.Stats->ItemByID(51));
}

TEST_F(SportInitTest, TennisForOrganisation104)
{
    // Set before InitSport, which takes it into account: 104 adds columns 21 and 22 and changes
    // "Won" to "Wins".
    T.FOrganization = 104;
    T.InitSport(0, ttRacquet);
    EXPECT_EQ(StatIDs(*T.StatList), QList<int>({3, 2, 51, 52, 21, 22}));
    EXPECT_EQ(T.Stats->ItemByID(4)->FCaption, "Wins");
    T.FOrganization = 0;
    T.InitSport(0, ttRacquet);
    // Going back to organisation 0 must restore the caption too, since the catalogue is kept
    // between calls.
    EXPECT_EQ(T.Stats->ItemByID(4)->FCaption, "Won");
}

TEST_F(SportInitTest, RacquetSportAsTeamSportHasNoLists)
{
    for (TSport sport : {TSport(0), TSport(1), TSport(2), TSport(3), TSport(11)}) {
        // Starting values that would fail the checks below, so passing shows that InitSport sets
        // both even when it leaves the rules and columns empty.
        T.NumSets = 0;
        T.DefaultScore = -1;
        T.InitSport(sport, ttTeamSport);
        SCOPED_TRACE(int(sport));
        EXPECT_GT(T.NumSets, 0);
        EXPECT_GT(T.DefaultScore, 0);
        EXPECT_TRUE(T.RuleList->IsEmpty());
        EXPECT_TRUE(T.StatList->IsEmpty());
        EXPECT_EQ(StatIDs(*T.SwissStatList), QList<int>({3, 4, 23, 51, 52}));
    }
}

TEST_F(SportInitTest, SwitchingSportsRestoresEveryCaption)
{
    const QStringList rules = RuleCaptions(T);
    const QStringList stats = StatCaptions(T);
    T.InitSport(1, ttRacquet);
    EXPECT_EQ(T.Rules->ItemByID(2)->FCaption, "Game Difference");
    EXPECT_EQ(T.Stats->ItemByID(52)->FCaption, "Points");
    T.InitSport(0, ttRacquet);
    EXPECT_EQ(T.Rules->ItemByID(2)->FCaption, "Set Difference");
    EXPECT_EQ(RuleCaptions(T), rules);
    EXPECT_EQ(StatCaptions(T), stats);
    // Through every sport with captions of its own, in both types, and back.
    for (int sport = 0; sport <= 17; ++sport)
        for (TTournamentType type : {ttRacquet, ttRacquetLeague}) {
            // Takes the message that a sport without settings brings up; sport 17 is one of these.
            ScopedPrompter prompter;
            T.FOrganization = 17;
            T.InitSport(TSport(sport), type);
        }
    // Captions can depend on the organisation, so it has to be back at 0 before they are compared
    // with the snapshots.
    T.FOrganization = 0;
    T.InitSport(0, ttRacquet);
    EXPECT_EQ(RuleCaptions(T), rules);
    EXPECT_EQ(StatCaptions(T), stats);
}

TEST_F(SportInitTest, SportCaptionsAreApplied)
{
    T.InitSport(5, ttTeamSport);
    EXPECT_EQ(T.Rules->ItemByID(3)->FCaption, "Goal Difference");
    EXPECT_EQ(T.Rules->ItemByID(9)->FCaption, "Goal Ratio");
    EXPECT_EQ(T.Stats->ItemByID(52)->FCaption, "Goals");
    EXPECT_TRUE(T.FShow0_0);
    EXPECT_EQ(T.PointsName, "Goals");
    // Goes straight from sport 5 to 4, so rules 3 and 9 have to change from "Goal" to "Point"
    // without tennis in between.
    T.InitSport(4, ttTeamSport);
    EXPECT_EQ(T.Rules->ItemByID(3)->FCaption, "Point Difference");
    EXPECT_EQ(T.Stats->ItemByID(14)->FCaption, "PRatio");
    EXPECT_EQ(T.Stats->ItemByID(9)->FCaption, "P+");
    EXPECT_EQ(T.Rules->ItemByID(9)->FCaption, "Point Ratio");
}

TEST_F(SportInitTest, SportWithoutSettings)
{
    T.InitSport(0, ttRacquet);
    // Forgets the event of the first call; the single one expected below belongs to the second.
    Changes.clear();
    ScopedPrompter prompter;
    T.InitSport(17, ttRacquet);
    EXPECT_EQ(prompter->Messages, QStringList({"Sport not initialized"}));
    EXPECT_EQ(T.FSport, 17);
    EXPECT_TRUE(T.RuleList->IsEmpty());
    EXPECT_TRUE(T.StatList->IsEmpty());
    EXPECT_EQ(StatIDs(*T.SwissStatList), QList<int>({3, 4, 23, 51, 52}));
    // The sport is taken over and the event fires in spite of the message, but the points name,
    // sets and score are still those of sport 0.
    EXPECT_EQ(T.PointsName, "Games");
    EXPECT_EQ(T.NumSets, 3);
    EXPECT_EQ(T.DefaultScore, 6);
    EXPECT_EQ(Changes, QList<TTournament*>({&T}));
}

TEST_F(SportInitTest, JudoKeepsThePointsName)
{
    // Sport 11 comes first to provide a name worth keeping: "Legs" is its own, while judo sets
    // only the sets and the score anew.
    T.InitSport(11, ttRacquet);
    T.InitSport(13, ttRacquet);
    EXPECT_EQ(T.PointsName, "Legs");
    EXPECT_EQ(T.NumSets, 1);
    EXPECT_EQ(T.DefaultScore, 10);
    EXPECT_EQ(StatIDs(*T.StatList), QList<int>({2, 3, 9}));
}

TEST_F(SportInitTest, RebuildingTheCataloguesEmptiesTheListsIntoThem)
{
    T.InitSport(0, ttRacquet);
    T.InitRules();
    // The list points into the catalogue that was just rebuilt, so keeping it would leave dangling
    // pointers. The columns are untouched until InitStats rebuilds theirs.
    EXPECT_TRUE(T.RuleList->IsEmpty());
    EXPECT_EQ(StatIDs(*T.StatList), QList<int>({3, 2, 51, 52}));
    T.InitStats();
    EXPECT_TRUE(T.StatList->IsEmpty());
    EXPECT_TRUE(T.SwissStatList->IsEmpty());
    EXPECT_EQ(T.Rules->Count(), 25);
    EXPECT_EQ(T.Stats->Count(), 28);
    T.SetStandingRules("1");
    // Rules can be chosen again from the new catalogue; a pointer to an old rule would show up
    // here.
    EXPECT_TRUE(T.RuleList->Get(0)->FActive);
}

TEST_F(SportInitTest, EntryStatuses)
{
    // Turns the set into an ascending list of its members, so that a failed comparison shows the
    // status codes.
    auto codes = [](const TByteSet& set) {
        QList<int> list;
        for (int i = 0; i < 256; ++i)
            if (set.test(size_t(i)))
                list << i;
        return list;
    };
    // A stray status that must be gone afterwards, which shows that the set is replaced and not
    // added to.
    T.MainStatus.set(200);
    T.InitSport(1, ttRacquet);
    T.InitEntryStatus();
    // For sport 1 the two sets differ only in 25, which belongs to the main draw alone.
    EXPECT_EQ(codes(T.MainStatus), QList<int>({0, 1, 2, 3, 7, 25, 109}));
    EXPECT_EQ(codes(T.QualStatus), QList<int>({0, 1, 2, 3, 7, 109}));
    T.InitSport(0, ttRacquet);
    T.InitEntryStatus();
    // For sport 0 each set has one status of its own: 4 for the main draw and 5 for qualifying.
    EXPECT_EQ(codes(T.MainStatus), QList<int>({0, 1, 2, 3, 4, 7, 21, 23, 25, 109}));
    EXPECT_EQ(codes(T.QualStatus), QList<int>({0, 1, 2, 3, 5, 7, 21, 23, 25, 109}));
}

} // namespace
