// The score of a team match from its rubbers under each sub points type, the squash tie-break by the
// first string, the team counts the standings add up, and the texts of the standings columns.
#include "platform/rtl/DateTime.h"
#include "tests/model/ModelFixture.h"

#include <vector>

namespace {

struct RubberResult {
    int winner;
    int games1;
    int games2;
    int matchTypeNo = 0;
};

class TeamScoresTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        TeamMatch = Semi1;
        Format = T->ScoringFormats->Add();
        Format->FNumSets = 1;
    }

    void AddRubbers(TMatch* match, const std::vector<RubberResult>& results)
    {
        for (const RubberResult& r : results) {
            TSubMatch* sm = T->SubMatches->Add();
            sm->SetMatch(match);
            sm->FMatchType = mtcSingles;
            sm->FMatchTypeNo = r.matchTypeNo;
            sm->FScoringFormat = Format;
            sm->FWinner = r.winner;
            sm->SetScores(1, 1, r.games1);
            sm->SetScores(1, 2, r.games2);
        }
    }

    std::pair<int, int> Score(int start1 = 0, int start2 = 0)
    {
        int a = start1, b = start2;
        TeamMatch->CalculateTeamScore(a, b);
        return {a, b};
    }

    TMatch* TeamMatch = nullptr;
    TScoringFormat* Format = nullptr;
};

// Won 3-2 on rubbers; the sixth rubber is not decided.
const std::vector<RubberResult> kThreeTwo = {
    {wnSide1, 6, 4}, {wnSide2, 3, 6}, {wnSide1, 7, 5}, {wnSide1, 6, 2}, {wnSide2, 2, 6}, {wnNone, 1, 1}};

} // namespace

TEST_F(TeamScoresTest, RubberPointsPlusTheBonusOfTheResult)
{
    T->FSubPointsType = 0;
    T->FPointsSubMatchWon = 2;
    T->FPointsSubMatchLost = 0;
    T->FBonusPointsRubbersWon = 3;
    T->FBonusPointsRubbersLost = 1;
    T->FBonusPointsRubbersDraw = 7;
    AddRubbers(TeamMatch, kThreeTwo);
    EXPECT_EQ(Score(), std::make_pair(3 * 2 + 3, 2 * 2 + 1));
    EXPECT_EQ(TeamMatch->Team1CalcScore(), 9);
    EXPECT_EQ(TeamMatch->Team2CalcScore(), 5);
    // The rubbers' scores were completed for counting on the way.
    EXPECT_EQ(TeamMatch->FSubMatches->Get(0)->GetCalcScores(1, 1), 6);
    // A draw line is no match: no team score.
    AddRubbers(Lines[0], kThreeTwo);
    EXPECT_EQ(Lines[0]->Team1CalcScore(), 0);
}

// A team match whose rubbers are all still to be played has no result: no side earns a bonus, so the match
// gives nothing before it is played. Once its decided rubbers leave it level it is drawn.
TEST_F(TeamScoresTest, AMatchWithoutADecidedRubberHasNoResultAndNoBonus)
{
    T->FPointsSubMatchWon = 2;
    T->FBonusPointsRubbersWon = 3;
    T->FBonusPointsRubbersLost = 1;
    T->FBonusPointsRubbersDraw = 7;
    const int types[] = {sptPerRubber, sptPerSet, sptPerGame};
    for (const int type : types) {
        SCOPED_TRACE(testing::Message() << "sub points type " << type);
        T->FSubPointsType = TPointsType(type);
        EXPECT_EQ(Score(), std::make_pair(0, 0)) << "no rubbers";
    }
    AddRubbers(TeamMatch, {{wnNone, 0, 0}, {wnNone, 3, 2}});
    for (const int type : types) {
        SCOPED_TRACE(testing::Message() << "sub points type " << type);
        T->FSubPointsType = TPointsType(type);
        EXPECT_EQ(Score(), std::make_pair(0, 0)) << "no rubber decided";
    }
    AddRubbers(TeamMatch, {{wnSide1, 6, 4}, {wnSide2, 4, 6}});
    T->FSubPointsType = TPointsType(sptPerRubber);
    EXPECT_EQ(Score(), std::make_pair(2 + 7, 2 + 7)) << "level on what was decided";
}

TEST_F(TeamScoresTest, EachSubPointsTypeGivesItsOwnOutputs)
{
    T->FPointsSetWon3 = 30;
    T->FPointsSetWon2 = 20;
    T->FPointsSetWon1 = 10;
    T->FPointsSetDraw = 5;
    T->FPointsSetLost1 = -1;
    T->FPointsSetLost2 = -2;
    T->FPointsSetLost3 = -3;
    T->FBonusPointsRubbersWon = 100;
    T->FBonusPointsRubbersLost = 200;
    AddRubbers(TeamMatch, kThreeTwo);
    struct Case {
        const char* name;
        int subPointsType;
        std::pair<int, int> score;
    };
    const Case cases[] = {
        // Margins +2, -3, +2, +4, -4 of the decided rubbers.
        {"per set", 1, {20 - 3 + 20 + 30 - 3 + 100, -2 + 30 - 2 - 3 + 30 + 200}},
        {"per game", 4, {6 + 3 + 7 + 6 + 2 + 100, 4 + 6 + 5 + 2 + 6 + 200}},
        {"first set of the last decided rubber", 106, {2, 6}},
        {"first sets of every fifth rubber", 108, {0, 1}},
        {"unknown type keeps the caller's values", 5, {-7, -8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T->FSubPointsType = TPointsType(c.subPointsType);
        EXPECT_EQ(Score(-7, -8), c.score);
    }
}

TEST_F(TeamScoresTest, ALevelSquashMatchGoesToTheWinnerOfTheFirstString)
{
    T->FSubPointsType = 0;
    T->FPointsSubMatchWon = 2;
    T->FBonusPointsRubbersWon = 10;
    T->FBonusPointsRubbersLost = 1;
    T->FBonusPointsRubbersDraw = 5;
    // Level on rubbers (1-1), sets (1-1) and games (10-10).
    AddRubbers(TeamMatch, {{wnSide1, 6, 4, 2}, {wnSide2, 4, 6, 1}});
    T->FSport = spTennis;
    EXPECT_EQ(Score(), std::make_pair(2 + 5, 2 + 5));
    T->FSport = spSquash;
    EXPECT_EQ(Score(), std::make_pair(2 + 1, 2 + 10));

    // Not level: the first string does not matter.
    AddRubbers(TeamMatch, {{wnSide1, 6, 0, 3}});
    EXPECT_EQ(Score(), std::make_pair(4 + 10, 2 + 1));
}

TEST_F(TeamScoresTest, TheStandingsCountTheRubbersFromEachLinesSide)
{
    // A round robin of two teams whose one team match has two rubbers.
    TDraw* group = T->Draws->Add();
    group->FDrawType = dtRoundRobin;
    group->FDrawSize = 2;
    group->SetEvent(Event);
    group->SetStage(Stage);
    TMatch* home = NewRow(1000, group);
    home->SetEntry(EntryList[0]);
    TMatch* away = NewRow(2000, group);
    away->SetEntry(EntryList[1]);
    TMatch* match = NewRow(1002, group);
    match->FSource1 = home;
    match->FSource2 = away;
    match->FWinner = wnSide1;
    match->SetScores(1, 1, 2);
    match->SetScores(1, 2, 0);
    AddRubbers(match, {{wnSide1, 6, 4}, {wnSide1, 7, 5}});
    group->CalculateRanking();

    EXPECT_EQ(match->TeamGamesFor(), 13);
    EXPECT_EQ(match->TeamSetsAgainst(), 0);
    EXPECT_EQ(match->TeamGameSaldo(), 4);
    EXPECT_EQ(home->StandingValue(sstTeamSets), "2-0");
    EXPECT_EQ(home->StandingValue(sstTeamGames), "13-9");
    EXPECT_EQ(away->StandingValue(sstTeamSets), "0-2");
    EXPECT_EQ(away->StandingValue(sstTeamGamesFor), "9");
    EXPECT_EQ(away->StandingValue(sstTeamGamesAgainst), "13");
}

TEST_F(TeamScoresTest, StandingValueTexts)
{
    TFormatSettings comma = TFormatSettings::Invariant();
    comma.DecimalSeparator = QLatin1Char(',');
    ScopedFormatSettings scoped(comma);

    TMatch* line = Lines[0];
    EXPECT_EQ(line->StandingValue(sstMatchPoints), "");  // no statistics yet
    line->AddRankingStats();
    TEntryStats* st = line->FEntryStats.get();
    st->FCalcRanking = 3;
    st->FMatchPoints = 4;  // 6 earned, 2 team penalty points taken off
    st->FPenaltyPoints = -2;
    st->FSetsFor = 5;
    st->FSetsAgainst = 2;
    st->FSetRatio = 2.5;
    st->FGameRatio = 999999;
    st->FSetPercentage = 5.0 / 7;
    st->FGamesFor = 30;
    st->FGamesAgainst = 12;
    st->FPartijPuntenVoor = 41;
    struct Case {
        int statID;
        QString text;
    };
    const Case cases[] = {
        {sstRanking, "3"},          {sstMatchPoints, "*4"},  {sstSetsFor, "5"},
        {sstSetRatio, "2,500"},     {sstGameRatio, "Max"},   {sstSetPercentage, "71,43"},
        {sstSets, "5-2"},           {sstRubbers, "30-12"},   {sstRubbersFor, "30"},
        {sstGamesAgainst, "12"},    {99, ""},                {sstMatchPercentage, "0,00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line->StandingValue(c.statID), c.text) << c.statID;

    st->FPenaltyPoints = 0;
    EXPECT_EQ(line->StandingValue(sstMatchPoints), "4");
    T->FPointsType = ptKNLTBTimed;  // points instead of sets
    EXPECT_EQ(line->StandingValue(sstSetsFor), "41");

    P1->FName = "Ames";
    TEntry* pair = T->Entries->Add();
    pair->SetPlayer1(P1);
    pair->SetPlayer2(P2);
    line->SetEntry(pair);
    EXPECT_EQ(line->StandingValue(sstName), P1->FormatName() + "\n" + P2->FormatName());
    line->SetEntry(nullptr);
    EXPECT_EQ(line->StandingValue(sstName), "");
}
