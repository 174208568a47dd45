// The sport's court and level words and the level names it offers.
#include "model/core/SportTerminology.h"

#include "model/core/Organizations.h"

#include <gtest/gtest.h>

namespace {

// Checks the program-wide words that follow the sport: court and level terms, level names, picture
// numbers, match maxima and product title. SetSportTerminology sets the court and level words,
// from its argument or from the open tournament, and InitSportTerms sets the wider group from the
// tournament that the global Tournament points to. These values are globals that survive from one
// test to the next, so tests first set a different sport to expose values left unset, and the
// fixture returns to tennis at the end.
TEST(SportTerminology, WordsAndLevelNamesBySport)
{
    struct Case {
        TSport sport;
        const char* court;
        const char* courts;
        const char* level;
        // Each name ends with a carriage return, the last one included; an empty string means no
        // names.
        const char* levelNames;
    };
    // Sport 11 expects an empty list although sport 13 was set just before, so it must clear the
    // names rather than leave them.
    const Case cases[] = {
        {0, "Court", "courts", "Level", "1\r2\r3\r4\r5\r6\r7\r8\r9\r"},
        {15, "Court", "courts", "Level", "1\r2\r3\r4\r5\r6\r7\r8\r9\r"},
        {1, "Court", "courts", "Level", "A\rB\rC\rD\rJ\r"},
        {2, "Court", "courts", "Level", "A\rB\rC\rD\rJ\r"},
        {3, "Table", "tables", "Level", "A\rB\rC\rD\rE\rF\rG\rH\r"},
        {11, "Court", "courts", "Level", ""},
        {13, "Mat", "mats", "Grade",
         "10th Dan\r9th Dan\r8th Dan\r7th Dan\r6th Dan\r5th Dan\r4th Dan\r3rd Dan\r2nd Dan\r1st Dan\r1st Kyu\r"
         "2nd Kyu\r3rd Kyu\r4thd Kyu\r5th Kyu\r6th Kyu\r"},
        {16, "Court", "courts", "Level", "7.0\r6.5\r6.0\r5.5\r5.0\r4.5\r4.0\r3.5\r3.0\r2.5\r2.0\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sport));
        // Start from another sport's words so that every value must be set.
        SetSportTerminology(13);
        SetSportTerminology(c.sport);
        EXPECT_EQ(CourtTerms[0], c.court);
        EXPECT_EQ(CourtTerms[1], QString(c.court).toLower());
        // The four terms are singular and plural, each capitalised and in lower case: for sport 13
        // "Mat", "mat", "Mats", "mats".
        EXPECT_EQ(CourtTerms[2], QString(c.courts).left(1).toUpper() + QString(c.courts).mid(1));
        EXPECT_EQ(CourtTerms[3], c.courts);
        EXPECT_EQ(LevelTerm, c.level);
        EXPECT_EQ(PlayerLevelNames, c.levelNames);
    }
}

TEST(SportTerminology, SportWithoutLevelNamesKeepsThePreviousOnes)
{
    SetSportTerminology(13);
    SetSportTerminology(4);
    EXPECT_EQ(CourtTerms[0], "Court");
    EXPECT_EQ(LevelTerm, "Level");
    EXPECT_TRUE(PlayerLevelNames.startsWith("10th Dan\r"));
    // Puts tennis words back, because the globals would otherwise carry the grades into later
    // tests.
    SetSportTerminology(0);
}

} // namespace

#include "model/OrvaneTournament.h"

namespace {

TEST(SportTerminology, FollowsTheOpenTournamentsSport)
{
    TTournament t;
    TTournament* saved = ::Tournament;
    ::Tournament = &t;
    t.FSport = 13;
    // Without an argument the sport is read from the global Tournament, so both the pointer and
    // FSport must be set before the call.
    SetSportTerminology();
    EXPECT_EQ(CourtTerms[0], "Mat");
    EXPECT_EQ(LevelTerm, "Grade");
    t.FSport = 0;
    SetSportTerminology();
    EXPECT_EQ(CourtTerms[0], "Court");
    EXPECT_EQ(PlayerLevelNames, "1\r2\r3\r4\r5\r6\r7\r8\r9\r");
    ::Tournament = saved;
}

} // namespace

#include "platform/system/Edition.h"

namespace {

class SportTermsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        FSaved = ::Tournament;
        ::Tournament = &FTournament;
    }
    // The reset to tennis has to come before the old pointer is restored, because InitSportTerms
    // reads the sport through the global Tournament.
    void TearDown() override
    {
        FTournament.FSport = spTennis;
        InitSportTerms();
        ::Tournament = FSaved;
    }
    void Init(TSport sport)
    {
        FTournament.FSport = sport;
        InitSportTerms();
    }
    TTournament FTournament;
    TTournament* FSaved = nullptr;
};

TEST_F(SportTermsTest, PicturesMaximaAndNamesBySport)
{
    struct Case {
        TSport sport;
        const char* name;
        int match, court, courtList, toCourt, matchReport, playerMatches, perDay, perEventDay, singlesPerDay;
    };
    const Case cases[] = {
        {spTennis, "Tennis", 16, 32, 32, 128, 240, 198, 3, 2, 2},
        {spDarts, "Darts", 23, 40, 40, 136, 222, 202, 8, 8, 8},
        {spJudo, "Judo", 26, 45, 46, 30, 64, 198, 12, 12, 12},
        {spPickleball, "Pickleball", 27, 46, 279, 281, 282, 198, 10, 5, 5},
    };
    ScopedEdition edition(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sport));
        // Sets another sport first, so that the tennis row cannot pass on values left by an
        // earlier test's TearDown.
        Init(spSquash);
        Init(c.sport);
        EXPECT_EQ(ActiveSportName, c.name);
        EXPECT_EQ(SportMatchImage, c.match);
        EXPECT_EQ(SportMatchLargeImage, c.match);
        EXPECT_EQ(SportCourtImage, c.court);
        // The list picture may differ from the court picture: judo has 46 against 45, pickleball
        // 279 against 46.
        EXPECT_EQ(SportCourtListImage, c.courtList);
        EXPECT_EQ(SportToCourtImage, c.toCourt);
        EXPECT_EQ(SportMatchReportImage, c.matchReport);
        EXPECT_EQ(SportPlayerMatchesImage, c.playerMatches);
        EXPECT_EQ(DefaultMaxMatchesPerDay, c.perDay);
        EXPECT_EQ(DefaultMaxMatchesPerEventDay, c.perEventDay);
        EXPECT_EQ(DefaultMaxSinglesPerDay, c.singlesPerDay);
        EXPECT_EQ(ProductTitle, QString(c.name) + " Brackora");
    }
}

TEST_F(SportTermsTest, ASportWithoutValuesResetsOnlyTheCourtAndLevelWords)
{
    ScopedEdition edition(0);
    Init(spJudo);
    // Bowls brings only default court and level words; name, pictures, maxima and level names stay
    // those of judo.
    Init(spBowls);
    EXPECT_EQ(CourtTerms[0], "Court");
    EXPECT_EQ(CourtTerms[3], "courts");
    EXPECT_EQ(LevelTerm, "Level");
    EXPECT_EQ(ActiveSportName, "Judo");
    EXPECT_EQ(SportCourtImage, 45);
    EXPECT_EQ(SportCourtListImage, 46);
    EXPECT_EQ(DefaultMaxMatchesPerDay, 12);
    EXPECT_TRUE(PlayerLevelNames.startsWith("10th Dan\r"));
    EXPECT_EQ(ProductTitle, "Judo Brackora");
    // ProductTitle is a stored value and still names judo, while GetProductTitle works from the
    // current sport and finds no name to put in front.
    EXPECT_EQ(GetProductTitle(), "Brackora");
}

TEST_F(SportTermsTest, TheEditionsTitleHoldsForEverySport)
{
    {
        ScopedEdition edition(6);
        InitProductTitle();
        EXPECT_EQ(ProductTitle, "QVF Masters Brackora");
        // With this edition the sport's name must not enter the title, whichever sport is
        // initialised.
        for (TSport sport : {0, 1, 2, 3, 11, 13, 15, 16, 17}) {
            Init(sport);
            EXPECT_EQ(ProductTitle, "QVF Masters Brackora") << int(sport);
            EXPECT_EQ(GetProductTitle(), "QVF Masters Brackora") << int(sport);
        }
    }
    ScopedEdition edition(0);
    InitProductTitle();
    // The loop left the sport at 17, yet InitProductTitle alone gives the tennis title; the
    // sport's own name comes in with Init below.
    EXPECT_EQ(ProductTitle, "Tennis Brackora");
    Init(spTableTennis);
    EXPECT_EQ(ProductTitle, "Table Tennis Brackora");
    EXPECT_EQ(GetProductTitle(), "Table Tennis Brackora");
    ScopedEdition beach(8);
    // GetProductTitle follows the edition at once, with no new Init call.
    EXPECT_EQ(GetProductTitle(), "QVF Beach Tennis Brackora");
}

TEST(SportTermsWithoutTournament, TennisIsTheSport)
{
    TTournament* saved = ::Tournament;
    ::Tournament = nullptr;
    ScopedEdition edition(0);
    // With no tournament open the call must fall back to tennis instead of reading a sport through
    // the null pointer.
    InitSportTerms();
    EXPECT_EQ(ActiveSportName, "Tennis");
    EXPECT_EQ(ProductTitle, "Tennis Brackora");
    ::Tournament = saved;
}

} // namespace
