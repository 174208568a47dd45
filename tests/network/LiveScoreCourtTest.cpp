// The live-score court record: what a fresh court and a cleared one hold, the event type, and the names,
// seeds and times the devices and the feeds show.
#include "network/ZJCommon.h"
#include "platform/system/Services.h"

#include <gtest/gtest.h>

using namespace ZJCommon;

// Tells the two empty states apart: a new court has 0 for the match numbers, event type and
// gender, while Clear leaves -1, letSingles and 1. Code that looks for "no match" has to reckon
// with both 0 and -1.
TEST(LiveScoreCourt, AFreshCourtCarriesNoMatchAndAClearedOneMatchMinusOne)
{
    TCourt court;
    EXPECT_EQ(court.FMatchID, 0);
    EXPECT_EQ(court.FTeamMatchID, 0);
    EXPECT_EQ(court.FMatchNr, 0);
    EXPECT_EQ(court.FEventType, 0);
    EXPECT_EQ(court.FEventGender, 0);
    EXPECT_EQ(court.FBestOfSets, 3);
    EXPECT_EQ(court.FSetFormat, 1);
    EXPECT_EQ(court.FLastSetFormat, 1);
    EXPECT_EQ(court.FGameFormat, 1);
    EXPECT_TRUE(court.FPublishToInternet);
    EXPECT_EQ(court.FCameraPosition, 0);

    // A court with a match on it, its own identity and settings.
    court.FID = 4;
    // The values from here on differ from those of a new court, such as best of 5 against the
    // default 3. Otherwise a setting that was kept could not be told from one that was reset.
    court.FName = QStringLiteral("Centre");
    court.FCode = QStringLiteral("C4");
    court.FSportID = 2;
    court.FDeviceCode = QStringLiteral("D1");
    court.FBestOfSets = 5;
    court.FGameFormat = FixedDoublesRotationFormat;
    court.FTripleServiceOrder = QStringLiteral("11,21,12,22,13,23");
    court.FTeam1Seed1 = 2;
    court.FTeam1ChallengesRemaining = 1;
    court.FPublishToInternet = false;
    court.FUseBallInPlay = true;
    court.FOfficial1NameTypeID = 1;
    court.FileName = QStringLiteral("court4.xml");
    court.FMatchID = 88;
    court.FTeamMatchID = 9;
    court.FMatchNr = 12;
    court.SetDoubleEvent(true);
    court.FEvent = QStringLiteral("Mixed");
    // Samples different players and different fields of both teams, so that a Clear that handles
    // only the first player or only team 1 is caught.
    court.FTeam1Player1LastName = QStringLiteral("Adams");
    court.FTeam2Player3FirstName = QStringLiteral("Zoe");
    court.FTeam1Player2NameTypeID = 1;
    court.FOfficial1Name = QStringLiteral("Ref");
    court.FWinner = lwTeam2;
    court.FBallInPlay = true;
    court.FCameraPosition = 1;
    // One score inside one game inside one set, so Clear has a whole tree to drop.
    court.FSets.Add()->FGames.Add()->FScores.Add();
    court.Team1Stats.SmashWinners = 3;
    court.Team2Stats.Aces = 1;

    // Clear draws a line between the match, which goes, and the court with its settings, which
    // stays. The checks below follow that split.
    court.Clear();
    EXPECT_EQ(court.FMatchID, -1);
    EXPECT_EQ(court.FTeamMatchID, -1);
    EXPECT_EQ(court.FMatchNr, -1);
    EXPECT_EQ(court.FEventType, letSingles);
    EXPECT_FALSE(court.FDoubleEvent);
    EXPECT_EQ(court.FEventGender, 1);
    EXPECT_EQ(court.FEvent, QString());
    EXPECT_EQ(court.FTeam1Player1LastName, QString());
    EXPECT_EQ(court.FTeam2Player3FirstName, QString());
    // The name order of a player goes back to 0 together with the name; that of the official,
    // checked further down, does not.
    EXPECT_EQ(court.FTeam1Player2NameTypeID, 0);
    EXPECT_EQ(court.FOfficial1Name, QString());
    EXPECT_EQ(court.FWinner, lwNone);
    EXPECT_FALSE(court.FBallInPlay);
    EXPECT_EQ(court.FCameraPosition, 0);
    EXPECT_EQ(court.FSets.Count(), 0);
    EXPECT_EQ(court.Team1Stats.SmashWinners, 0);
    EXPECT_EQ(court.Team2Stats.Aces, 0);
    // What belongs to the court stays.
    EXPECT_EQ(court.FID, 4);
    EXPECT_EQ(court.FName, QStringLiteral("Centre"));
    EXPECT_EQ(court.FCode, QStringLiteral("C4"));
    EXPECT_EQ(court.FSportID, 2);
    EXPECT_EQ(court.FDeviceCode, QStringLiteral("D1"));
    EXPECT_EQ(court.FBestOfSets, 5);
    EXPECT_EQ(court.FGameFormat, FixedDoublesRotationFormat);
    EXPECT_EQ(court.FTripleServiceOrder, QStringLiteral("11,21,12,22,13,23"));
    // Seeds and remaining challenges survive Clear as well, so whoever puts another match on the
    // court has to set them anew.
    EXPECT_EQ(court.FTeam1Seed1, 2);
    EXPECT_EQ(court.FTeam1ChallengesRemaining, 1);
    EXPECT_FALSE(court.FPublishToInternet);
    EXPECT_TRUE(court.FUseBallInPlay);
    // Still 1 although the name of this official was emptied above.
    EXPECT_EQ(court.FOfficial1NameTypeID, 1);
    EXPECT_EQ(court.FileName, QStringLiteral("court4.xml"));
}

// SetDoubleEvent and SetEventType each update both fields, except that triples has no say over the
// flag. Each row runs start type, flag, then second type, and looks at where both fields end.
TEST(LiveScoreCourt, TheDoublesFlagAndTheEventTypeFollowEachOther)
{
    struct TCase {
        int StartType;
        bool Doubles; // -> SetDoubleEvent
        int SetType;  // then SetEventType, 0 for none
        int EventType;
        bool DoubleEvent;
    };
    // Row one: triples with the flag turned off becomes singles. Rows three and four: going to
    // triples keeps the flag as it was, true in one and false in the other. Row five: singles
    // turns into doubles through the flag, and setting singles again takes the flag back to false.
    const TCase cases[] = {
        {letTriples, false, 0, letSingles, false},         {letSingles, true, 0, letDoubles, true},
        {letDoubles, true, letTriples, letTriples, true},  {letDoubles, false, letTriples, letTriples, false},
        {letSingles, true, letSingles, letSingles, false}, {letSingles, false, letDoubles, letDoubles, true},
    };
    for (const TCase& c : cases) {
        TCourt court;
        court.SetEventType(c.StartType);
        court.SetDoubleEvent(c.Doubles);
        // In the first two rows this passes 0, which must leave the type and flag from the line
        // before as they are.
        court.SetEventType(c.SetType);
        EXPECT_EQ(court.FEventType, c.EventType) << c.StartType << " " << c.Doubles << " " << c.SetType;
        EXPECT_EQ(court.FDoubleEvent, c.DoubleEvent) << c.StartType << " " << c.Doubles << " " << c.SetType;
    }
}

// Checks the four ways a name is shown: the full form for lists, the casual form, the casual form
// with flag, and the initial. Each row is tried on three players.
TEST(LiveScoreCourt, PlayerNamesFollowTheNameOrderAndAFirstNameAloneIsKept)
{
    struct TCase {
        const char* First;
        const char* Middle;
        const char* Last;
        bool Asian;
        const char* Flag;
        const char* Full;
        const char* Casual;
        const char* CasualFlag;
        const char* Initial;
    };
    // The comma of the full form appears only between a last and a first name, and the brackets
    // only when there is a flag. The initial comes from the first name, also for an Asian name
    // ("Wang Lin" gives "L"), and is empty when there is only a last name.
    const TCase cases[] = {
        {"Anna", "Maria", "Berg", false, "NED", "Berg, Anna Maria", "Anna Maria Berg", "Anna Maria Berg(NED)", "A"},
        {"Anna", "", "Berg", false, "", "Berg, Anna", "Anna Berg", "Anna Berg", "A"},
        {"", "", "Berg", false, "", "Berg", "Berg", "Berg", ""},
        // Known by a first name only: lists and feeds show that name, not a blank player.
        {"Ronaldo", "", "", false, "BRA", "Ronaldo", "Ronaldo", "Ronaldo(BRA)", "R"},
        {"Ana", "Paula", "", false, "", "Ana Paula", "Ana Paula", "Ana Paula", "A"},
        // An Asian name: family name first, no middle name.
        {"Lin", "X", "Wang", true, "CHN", "Wang Lin", "Wang Lin", "Wang Lin(CHN)", "L"},
        {"Lin", "", "", true, "", "Lin", "Lin", "Lin", "L"},
        {"", "", "", false, "", "", "", "", ""},
    };
    for (const TCase& c : cases) {
        // Covers both teams and the first, second and third place, because every player has fields
        // of his own in the court.
        for (int code : {pcTeam1Player1, pcTeam1Player3, pcTeam2Player2}) {
            TCourt court;
            // Writing through this handle changes the court itself; the name methods below read
            // the result from there.
            TCourtPlayer player = court.Player(code);
            player.FirstName = QString::fromLatin1(c.First);
            player.MiddleName = QString::fromLatin1(c.Middle);
            player.LastName = QString::fromLatin1(c.Last);
            player.Flag = QString::fromLatin1(c.Flag);
            court.SetPlayerAsianName(code, c.Asian);
            // Adds the player code and the expected full name to any failure below, as the checks
            // themselves do not say which row they belong to.
            SCOPED_TRACE(testing::Message() << "player " << code << ": " << c.Full);
            EXPECT_EQ(court.PlayerAsianName(code), c.Asian);
            EXPECT_EQ(court.PlayerName(code), QString::fromLatin1(c.Full));
            EXPECT_EQ(court.PlayerNameCasual(code), QString::fromLatin1(c.Casual));
            EXPECT_EQ(court.PlayerNameCasualFlag(code), QString::fromLatin1(c.CasualFlag));
            EXPECT_EQ(court.PlayerInitial(code), QString::fromLatin1(c.Initial));
        }
    }
    TCourt court;
    // The fields and methods named after a player must reach the same data as those that take a
    // code.
    court.FTeam1Player1FirstName = QStringLiteral("Ronaldo");
    EXPECT_EQ(court.Team1Player1Name(), QStringLiteral("Ronaldo"));
    court.SetTeam2Player1AsianName(true);
    EXPECT_EQ(court.FTeam2Player1NameTypeID, 1);
    EXPECT_TRUE(court.Team2Player1AsianName());
    // A code that belongs to no player throws, so a wrong code cannot quietly read or write
    // another player's fields.
    EXPECT_THROW(court.Player(14), std::out_of_range);
}

// The name is shortened in steps, and the first that fits is used: the whole casual name, the
// initial with the last name, the last name alone, and finally a cut last name with three dots.
TEST(LiveScoreCourt, ACasualNameTooLongLosesTheFirstNameStepByStep)
{
    struct TCase {
        const char* First;
        const char* Last;
        bool Asian;
        int Max;
        const char* Expected;
    };
    // "Johanna Smith" has 13 characters and fits in 13, but at 12 it becomes "J. Smith", which
    // needs 8; at 7 only "Smith" is left. A cut name keeps Max - 2 letters before the dots, so
    // "Vandersteen" at 6 gives "Vand...". In an Asian name the initial comes last: "Wang L." needs
    // 7.
    const TCase cases[] = {
        {"Johanna", "Smith", false, 20, "Johanna Smith"},
        {"Johanna", "Smith", false, 13, "Johanna Smith"},
        {"Johanna", "Smith", false, 12, "J. Smith"},
        {"Johanna", "Smith", false, 8, "J. Smith"},
        {"Johanna", "Smith", false, 7, "Smith"},
        {"Johanna", "Smith", false, 5, "Smith"},
        {"Johanna", "Smith", false, 4, "Sm..."},
        {"Johanna", "Smith", false, 3, "S..."},
        // Too short for an ellipsis: the last name as it is.
        {"Johanna", "Smith", false, 2, "Smith"},
        {"Johanna", "Smith", false, 0, "Smith"},
        {"Lin", "Wang", true, 7, "Wang L."},
        {"Lin", "Wang", true, 6, "Wang"},
        {"Lin", "Wang", true, 4, "Wang"},
        {"", "Vandersteen", false, 6, "Vand..."},
    };
    for (const TCase& c : cases) {
        TCourt court;
        court.FTeam2Player1FirstName = QString::fromLatin1(c.First);
        court.FTeam2Player1LastName = QString::fromLatin1(c.Last);
        court.SetTeam2Player1AsianName(c.Asian);
        const QString text = court.FormatTeam2Player1NameCasual(c.Max);
        EXPECT_EQ(text, QString::fromLatin1(c.Expected)) << c.First << " " << c.Last << " in " << c.Max;
        // At 2 there would be no letters left in front of the dots, so the full last name comes
        // back, longer than asked for. Callers cannot count on Max as a hard limit.
        if (c.Max <= 2) {
            EXPECT_FALSE(text.endsWith(QStringLiteral("...")));
        }
    }
}

// The length is divided by the number of players, rounded down, and each last name is cut to that
// share. The slashes are not counted: 10 gives 5 letters each, and "Abram/Black" is 11 characters
// long.
TEST(LiveScoreCourt, DoublesAndTriplesTeamsAreCutToTheirShareOfTheLength)
{
    TCourt court;
    court.FTeam1Player1LastName = QStringLiteral("Abramson");  // 8 letters
    court.FTeam1Player2LastName = QStringLiteral("Blackwood"); // 9 letters
    court.FTeam2Player1LastName = QStringLiteral("Ng");
    court.FTeam2Player2LastName = QStringLiteral("Li");
    EXPECT_EQ(court.FormatTeam1Doubles(10), QStringLiteral("Abram/Black"));
    EXPECT_EQ(court.FormatTeam1Doubles(18), QStringLiteral("Abramson/Blackwood"));
    // 17 / 2 is 8, so "Blackwood" loses its last letter. What one name leaves unused does not go
    // to the other.
    EXPECT_EQ(court.FormatTeam1Doubles(17), QStringLiteral("Abramson/Blackwoo"));
    EXPECT_EQ(court.FormatTeam2Doubles(5), QStringLiteral("Ng/Li"));
    EXPECT_EQ(court.FormatTeam2Doubles(4), QStringLiteral("Ng/Li"));
    // 3 / 2 is 1, one letter each; with 4 and 5 the share is 2, just enough for both names.
    EXPECT_EQ(court.FormatTeam2Doubles(3), QStringLiteral("N/L"));

    court.FTeam1Player3LastName = QStringLiteral("Carter");
    EXPECT_EQ(court.FormatTeam1Triples(40), QStringLiteral("Abramson/Blackwood/Carter"));
    // Three names share 12, so each keeps 4 letters.
    EXPECT_EQ(court.FormatTeam1Triples(12), QStringLiteral("Abra/Blac/Cart"));
    // A team of two on a triples court shows the two.
    EXPECT_EQ(court.FormatTeam2Triples(40), QStringLiteral("Ng/Li"));
    // Without any names the result is empty, with no loose slashes.
    EXPECT_EQ(TCourt().FormatTeam2Triples(10), QString());
}

TEST(LiveScoreCourt, SeedsAndOfficialNames)
{
    struct TCase {
        int Seed1;
        int Seed2;
        const char* Text;
    };
    // Equal seeds are shown once, different ones with a slash, and a second seed of 0 is left out.
    // The first seed decides whether anything is shown: 0 with 4 gives an empty text.
    for (const TCase& c : {TCase{3, 3, "3"}, TCase{3, 4, "3/4"}, TCase{0, 4, ""}, TCase{5, 0, "5"}}) {
        TCourt court;
        court.FTeam1Seed1 = c.Seed1;
        court.FTeam1Seed2 = c.Seed2;
        court.FTeam2Seed1 = c.Seed1;
        court.FTeam2Seed2 = c.Seed2;
        EXPECT_EQ(court.Team1Seed(), QString::fromLatin1(c.Text)) << c.Seed1 << "/" << c.Seed2;
        EXPECT_EQ(court.Team2Seed(), QString::fromLatin1(c.Text)) << c.Seed1 << "/" << c.Seed2;
    }
    TCourt court;
    court.FOfficial1FirstName = QStringLiteral("Eva");
    court.FOfficial1Name = QStringLiteral("Lund");
    court.FOfficial2FirstName = QStringLiteral("Wei");
    court.FOfficial2Name = QStringLiteral("Chen");
    // Only the second official gets the Asian order, so both orders are seen side by side: "Eva
    // Lund" and "Chen Wei".
    court.SetOfficial2AsianName(true);
    EXPECT_EQ(court.FormatOfficial1Name(), QStringLiteral("Eva Lund"));
    EXPECT_EQ(court.FormatOfficial2Name(), QStringLiteral("Chen Wei"));
    // With the first name gone there must be no space left in front of "Lund".
    court.FOfficial1FirstName.clear();
    EXPECT_EQ(court.FormatOfficial1Name(), QStringLiteral("Lund"));
}

TEST(LiveScoreCourt, TheDurationIsTheWholeMinutesOfAMatchWithASet)
{
    const TDateTime start = EncodeDateTime(2026, 5, 1, 10, 0, 0, 0);
    struct TCase {
        bool HasSet;
        TDateTime Start;
        TDateTime End;
        int Minutes;
    };
    // Times are in days, so a minute is 1/1440 and a second 1/86400. Seconds are dropped, not
    // rounded: 90 minutes 59 seconds gives 90, and 59 seconds gives 0. Without a set, or with a
    // start or end of 0, the duration is 0.
    const TCase cases[] = {
        {true, start, start + 90.0 / 1440, 90},
        {true, start, start + (90.0 + 59.0 / 60) / 1440, 90},
        {true, start, start + 59.0 / 86400, 0},
        {false, start, start + 90.0 / 1440, 0},
        {true, 0, start, 0},
        {true, start, 0, 0},
    };
    for (const TCase& c : cases) {
        TCourt court;
        // A leftover value, so the rows that expect 0 prove that CalculateDuration writes the 0
        // and does not just return early.
        court.FDuration = 7;
        if (c.HasSet)
            court.FSets.Add();
        court.FStartTime = c.Start;
        court.FEndTime = c.End;
        court.CalculateDuration();
        EXPECT_EQ(court.FDuration, c.Minutes) << c.HasSet << " " << c.Start << " " << c.End;
    }
}

// The device's own clock may differ from ours, so only the length of the reported span is used:
// 8:00 to 8:45 is 45 minutes, and 12:00 less 45 minutes is 11:15.
TEST(LiveScoreCourt, TheLocalStartIsNowLessTheReportedSpan)
{
    // The result depends on the current time, so that has to be pinned before
    // CalculateLocalStartTime is called.
    ScopedClock clock(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    TCourt court;
    court.FStartTime = EncodeDateTime(2026, 5, 1, 8, 0, 0, 0);
    court.FEndTime = EncodeDateTime(2026, 5, 1, 8, 45, 0, 0);
    court.CalculateLocalStartTime();
    // Allows one millisecond, expressed in days, for the rounding in subtracting fractions of a
    // day.
    EXPECT_NEAR(court.FLocalStartTime, EncodeDateTime(2026, 5, 1, 11, 15, 0, 0), 1.0 / MSecsPerDay);
    // The 45 minutes do not count as play time here: this court has no sets.
    EXPECT_EQ(court.PlayTime(), 0);
}
