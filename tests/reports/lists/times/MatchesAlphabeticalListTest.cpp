/*
 * Checks which players the alphabetical list gathers and on which tournament day it opens.
 * GatherAlphabeticalListPlayers fills the caller's list: with 1 it takes the players of the day's
 * undecided matches, optionally at one location, and with 2 every player of the tournament.
 * DefaultAlphabeticalListDay gives an index into the tournament days, or -1 when there are none.
 */
#include "platform/rtl/DateTime.h"
#include "reports/lists/times/MatchesAlphabeticalList.h"
#include "tests/model/ModelFixture.h"

#include <gtest/gtest.h>

namespace {

class MatchesAlphabeticalListTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
    }
    // Keeps the order of the list, so that comparing names checks the sorting as well as the
    // selection.
    static QStringList Names(const TPlayerList& players)
    {
        QStringList names;
        for (const TPlayer* p : players)
            names << p->FName;
        return names;
    }
};

TEST_F(MatchesAlphabeticalListTest, TheDaysPlayersLeaveOutDecidedMatchesAndOtherLocations)
{
    TLocation* annex = T->Locations->Add();
    annex->FName = QStringLiteral("Annex");
    TCourt* far = T->Courts->Add();
    far->FName = QStringLiteral("Far");
    far->SetLocation(annex);
    // A TDateTime counts days, with the time as the fraction, so adding a time stays within the
    // day and adding 1 moves to the next.
    const TDateTime day = EncodeDate(2026, 5, 1);
    Semi1->FPlayTime = day + EncodeTime(9, 0, 0, 0);
    Semi1->FCourt = Court1;
    Semi2->FPlayTime = day + EncodeTime(10, 0, 0, 0);
    Semi2->FCourt = far;
    // Semi2 goes in before Semi1, so the expected name order cannot come from the order of the
    // matches.
    T->ScheduledMatches->Add(Semi2);
    T->ScheduledMatches->Add(Semi1);

    TPlayerList players;
    GatherAlphabeticalListPlayers(*T, 1, day, nullptr, players);
    EXPECT_EQ(Names(players), (QStringList{"Ames", "Baker", "Clark", "Dunn"}));
    // The list is reused and shrinks from four names to two, so each call has to empty it first.
    GatherAlphabeticalListPlayers(*T, 1, day, Location, players);
    EXPECT_EQ(Names(players), (QStringList{"Ames", "Baker"}));
    // Another day has none.
    GatherAlphabeticalListPlayers(*T, 1, day + 1, nullptr, players);
    EXPECT_EQ(players.Count(), 0);

    // A decided match no longer lists its players, though it stays in the day's list.
    Decide(Semi1, wnSide1);
    T->FinishedMatches->Add(Semi1);
    GatherAlphabeticalListPlayers(*T, 1, day, Location, players);
    EXPECT_EQ(players.Count(), 0);

    // Every player of the tournament, whatever the day.
    AddPlayer(QStringLiteral("Abel"), 1);
    GatherAlphabeticalListPlayers(*T, 2, day + 5, nullptr, players);
    EXPECT_EQ(Names(players), (QStringList{"Abel", "Ames", "Baker", "Clark", "Dunn"}));
}

TEST_F(MatchesAlphabeticalListTest, TheListOpensOnTodayElseOnTheFirstDay)
{
    // BuildGraph's days are 1 and 2 May 2026.
    EXPECT_EQ(DefaultAlphabeticalListDay(*T->TournamentDays, EncodeDateTime(2026, 5, 2, 15, 30, 0, 0)), 1);
    // A date outside the tournament falls back to index 0, the first day.
    EXPECT_EQ(DefaultAlphabeticalListDay(*T->TournamentDays, EncodeDate(2026, 6, 1)), 0);
    T->TournamentDays->Clear();
    EXPECT_EQ(DefaultAlphabeticalListDay(*T->TournamentDays, EncodeDate(2026, 5, 1)), -1);
}

} // namespace
