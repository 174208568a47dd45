// What a rubber says about its result: side points under each sub points type and the bonus rubber,
// the set types that count only some rubbers, the score texts, the upload notice of Save, the
// television feed's element, the players by line and by team, and its scoring format's fallbacks.
#include "foundation/SimpleXML.h"
#include "tests/model/ModelFixture.h"

#include <vector>

namespace {

// One set as typed into a test table. A tie-break of -1 stands for none given: {7, 6, 5} yields
// the text 7-6(5), while {6, 4} yields plain 6-4.
struct SetScore {
    int games1;
    int games2;
    int tieBreak = -1;
};

// Tests share one team match and one scoring format, which AddRubber picks up at the moment it
// runs. A test that needs others replaces TeamMatch or Format first; rubbers already made keep
// theirs.
class SubMatchResultsTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        TeamMatch = Semi1;
        Format = AddFormat(3, 0, 0);
    }

    // setType is for the ordinary sets and lastSetType for the deciding one: with (3, 0, 101) the
    // third set is a match tie-break.
    TScoringFormat* AddFormat(int numSets, int setType, int lastSetType)
    {
        TScoringFormat* f = T->ScoringFormats->Add();
        f->FNumSets = numSets;
        f->FSettype = setType;
        f->FLastSettype = lastSetType;
        return f;
    }

    // Sets no winner, players or games; the tests write those themselves. The id matters where it
    // shows in an output, such as the feed's ID attribute or the upload notice.
    TSubMatch* AddRubber(int matchType, int id = 0)
    {
        TSubMatch* sm = T->SubMatches->Add();
        sm->SetMatch(TeamMatch);
        sm->FMatchType = matchType;
        sm->FID = id;
        sm->FScoringFormat = Format;
        return sm;
    }

    // Writes the sets from place 1 upwards and leaves later places untouched, so a shorter list
    // entered second would not erase what a longer one wrote.
    static void Enter(TSubMatch* sm, const std::vector<SetScore>& sets)
    {
        int s = 1;
        for (const SetScore& set : sets) {
            sm->SetScores(s, 1, set.games1);
            sm->SetScores(s, 2, set.games2);
            // The second argument picks the value: 1 and 2 are the games of the two sides, 3 the
            // tie-break points, written even when they are -1.
            sm->SetScores(s, 3, set.tieBreak);
            ++s;
        }
    }

    TMatch* TeamMatch = nullptr;
    TScoringFormat* Format = nullptr;
};

} // namespace

TEST_F(SubMatchResultsTest, SixGameSetsGivePointsByTheSetScore)
{
    T->FSubPointsType = 999;
    struct Case {
        SetScore set;
        int points1;
        int points2;
    };
    // Six games in a set bring 2 points, and five beside them still bring 1, so 6-5 gives 2 and 1.
    // A 7-5 set gives its winner just 1, as does 2-4, where nobody reached six; a level 4-4 gives
    // both sides 1.
    const Case cases[] = {
        {{6, 5}, 2, 1}, {{6, 3}, 2, 0}, {{7, 5}, 1, 0}, {{4, 4}, 1, 1}, {{5, 6}, 1, 2}, {{3, 6}, 0, 2}, {{2, 4}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set.games1 << "-" << c.set.games2);
        TSubMatch* sm = AddRubber(mtcMenSingles);
        Enter(sm, {c.set});
        EXPECT_EQ(sm->TeamPoints1(), c.points1);
        EXPECT_EQ(sm->TeamPoints2(), c.points2);
    }
    // The sets add up; sets without games count nothing.
    TSubMatch* sm = AddRubber(mtcMenSingles);
    // 6-5 gives 2 and 1, 6-3 gives 2 and 0, together 4 and 1. Were the 0-0 between them taken as a
    // level set like 4-4, the sums would be 5 and 2.
    Enter(sm, {{6, 5}, {0, 0}, {6, 3}});
    EXPECT_EQ(sm->TeamPoints1(), 4);
    EXPECT_EQ(sm->TeamPoints2(), 1);
}

TEST_F(SubMatchResultsTest, SidePointsFollowTheSubPointsType)
{
    // Each setting gets a value of its own, so a sum that used the wrong one would come out
    // different.
    T->FPointsSubMatchWon = 3;
    T->FPointsSubMatchLost = 1;
    T->FPointsSubMatchDraw = 2;
    T->FPointsSetWon3 = 30;
    T->FPointsSetWon2 = 20;
    T->FPointsSetWon1 = 10;
    T->FPointsSetDraw = 5;
    T->FPointsSetLost1 = -10;
    T->FPointsSetLost2 = -20;
    T->FPointsSetLost3 = -30;
    struct Case {
        const char* name;
        int subPointsType;
        int winner;
        std::vector<SetScore> sets;
        int points1;
        int points2;
    };
    // The per-set case goes by the margin in games: 6-2 takes the 3 values, 4-6 the 2 values, 7-6
    // the 1 values and 5-5 the draw value, so side 1 has 25 and side 2 has -15. Per game the games
    // are summed: 6 + 3 + 4 = 13 against 4 + 6 + 6 = 16.
    const Case cases[] = {
        {"per rubber, won", 0, wnSide1, {{6, 4}}, 3, 1},
        {"per rubber, drawn", 0, wnDrawn, {{6, 6}}, 2, 2},
        {"per rubber, no winner", 0, wnNone, {{6, 4}}, 0, 0},
        {"per set by margin", 1, wnSide1, {{6, 2}, {4, 6}, {7, 6}, {5, 5}}, 30 - 20 + 10 + 5, -30 + 20 - 10 + 5},
        {"per game", 4, wnSide2, {{6, 4}, {3, 6}, {4, 6}}, 13, 16},
        {"unknown type", 7, wnSide1, {{6, 4}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        T->FSubPointsType = TPointsType(c.subPointsType);
        TSubMatch* sm = AddRubber(mtcMenSingles);
        // Winner and sets are entered apart. Type 0 goes by the winner: 6-4 without one gives no
        // points. A type without a rule gives 0 to both sides instead of raising.
        sm->FWinner = c.winner;
        Enter(sm, c.sets);
        EXPECT_EQ(sm->TeamPoints1(), c.points1);
        EXPECT_EQ(sm->TeamPoints2(), c.points2);
    }
}

TEST_F(SubMatchResultsTest, ABonusRubberAddsToItsOwnSideOnlyWhileBonusRubbersAreAllowed)
{
    T->FSubPointsType = 0;
    T->FPointsSubMatchWon = 2;
    T->FPointsSubMatchLost = 0;
    T->FPointsBonusSubMatchWon = 5;
    T->FPointsBonusSubMatchLost = 1;
    TSubMatch* sm = AddRubber(mtcMenSingles);
    sm->FWinner = wnSide2;
    sm->FTeam1BonusMatch = true;

    EXPECT_EQ(sm->TeamPoints1(), 0);  // not allowed: the choice counts nothing
    EXPECT_EQ(sm->TeamPoints2(), 2);
    // Points are worked out on each call, so flipping the setting changes the answer for a rubber
    // that already exists.
    T->FEnableBonusMatchSelection = true;
    EXPECT_EQ(sm->TeamPoints1(), 0 + 1);  // side 1 lost its bonus rubber
    EXPECT_EQ(sm->TeamPoints2(), 2);      // side 2 did not choose it
    sm->FWinner = wnSide1;
    EXPECT_EQ(sm->TeamPoints1(), 2 + 5);
    EXPECT_EQ(sm->TeamPoints2(), 0);
    // Undecided is not the same as lost: the 1 point for a lost bonus rubber must not appear here.
    sm->FWinner = wnNone;
    EXPECT_EQ(sm->TeamPoints1(), 0);
}

TEST_F(SubMatchResultsTest, PointSumsThatLeaveTheIntegerRangeRaise)
{
    T->FSubPointsType = 0;
    // Each value alone fits an int; their sum, the largest int plus 1, does not. The addition has
    // to be checked, because plain signed overflow is undefined in C++ and raises nothing.
    T->FPointsSubMatchWon = std::numeric_limits<int>::max();
    T->FPointsBonusSubMatchWon = 1;
    T->FEnableBonusMatchSelection = true;
    TSubMatch* sm = AddRubber(mtcMenSingles);
    sm->FWinner = wnSide1;
    sm->FTeam1BonusMatch = true;
    EXPECT_THROW(sm->TeamPoints1(), EIntOverflow);
}

TEST_F(SubMatchResultsTest, TeamSetTypesCountGamesOnlyInTheirRubbers)
{
    struct Case {
        int setType;
        std::vector<int> counted;  // 1-based places in the team match's list that count their games
    };
    // The place in the list decides, not the rubber's type: set type 308 counts the 15th rubber,
    // 310 every fifth one, and set type 0 all fifteen.
    const Case cases[] = {{308, {15}}, {310, {5, 10, 15}}, {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setType);
        // The new format and team match have to be in place before AddRubber runs. A fresh team
        // match also starts the places at 1 again; in the former one the next fifteen rubbers
        // would stand behind the first.
        Format = AddFormat(1, c.setType, c.setType);
        TeamMatch = T->Matches->Add();
        std::vector<TSubMatch*> rubbers;
        for (int i = 0; i < 15; ++i) {
            TSubMatch* sm = AddRubber(mtcSingles);
            Enter(sm, {{6, 2}});
            // The calculated scores are copied by hand in place of a call to InitCalcScore, so the
            // counts start from exactly 6-2.
            sm->FCalcScores = sm->FScores;
            rubbers.push_back(sm);
        }
        for (int i = 0; i < 15; ++i) {
            const bool counted = std::find(c.counted.begin(), c.counted.end(), i + 1) != c.counted.end();
            EXPECT_EQ(rubbers[size_t(i)]->GamesFor(), counted ? 6 : 0) << "rubber " << i + 1;
            EXPECT_EQ(rubbers[size_t(i)]->GamesAgainst(), counted ? 2 : 0) << "rubber " << i + 1;
        }
    }
}

TEST_F(SubMatchResultsTest, CountsOverTheCompletedAndTheEnteredScore)
{
    Format = AddFormat(3, 0, 101);  // the third set is a match tie-break
    TSubMatch* sm = AddRubber(mtcMenSingles);
    sm->FWinner = wnSide1;
    // The tie-break is entered as 10-8 but counts as one game for its winner in GamesFor and
    // GamesAgainst, giving 10 games to each side.
    Enter(sm, {{6, 4}, {3, 6}, {10, 8}});
    sm->InitCalcScore();
    EXPECT_EQ(sm->GamesFor(), 6 + 3 + 1);
    EXPECT_EQ(sm->GamesAgainst(), 4 + 6 + 0);
    EXPECT_EQ(sm->SetsFor(), 2);
    EXPECT_EQ(sm->SetsAgainst(), 1);
    EXPECT_EQ(sm->SetsPlayed(), 3);
    // GamesPlayed sums the score as entered, tie-break points included: 10 + 9 + 18 = 37, where
    // the calculated games would give 20.
    EXPECT_EQ(sm->GamesPlayed(), 37);
    EXPECT_TRUE(sm->HasScore());
    EXPECT_TRUE(sm->SetPlayed(3));
    EXPECT_FALSE(sm->SetPlayed(4));
    // A place past the end simply counts as not played. The score getters below are strict: set 0
    // and value 4 raise, since sets start at 1 and values end at 3.
    EXPECT_FALSE(sm->SetPlayed(8));
    EXPECT_THROW(sm->GetScores(0, 1), ERangeError);
    EXPECT_THROW(sm->GetCalcScores(1, 4), ERangeError);
}

TEST_F(SubMatchResultsTest, ScoreTexts)
{
    struct Case {
        const char* name;
        int lastSetType;
        bool walkover;
        int scoreStatus;
        int winner;
        std::vector<SetScore> sets;
        QString score;
        QString reverse;
    };
    // The walkover flag wins over status and games. Each set's text ends in a blank and a status
    // word follows it, so a normal score keeps its trailing blank. Reversing swaps the games but
    // not the tie-break points: 7-6(5) turns into 6-7(5). A winner without games gives 0-0, no
    // winner an empty text.
    const Case cases[] = {
        {"walkover alone", 0, true, ssRetired, wnSide1, {{6, 4}}, "w.o.", "w.o."},
        {"retired without games", 0, false, ssRetired, wnSide1, {}, "0-0 Ret.", "0-0 Ret."},
        {"retired after games", 0, false, ssRetired, wnSide1, {{6, 4}, {2, 1}}, "6-4 2-1 Ret.", "4-6 1-2 Ret."},
        {"deciding tie-break in brackets", 101, false, ssNormal, wnSide1, {{6, 4}, {4, 6}, {10, 7}},
         "6-4 4-6 [10-7] ", "4-6 6-4 [7-10] "},
        {"tie-break points", 0, false, ssNormal, wnSide2, {{7, 6, 5}, {4, 6}, {3, 6}}, "7-6(5) 4-6 3-6 ",
         "6-7(5) 6-4 6-3 "},
        {"winner without games", 0, false, ssNormal, wnSide1, {}, "0-0", "0-0"},
        {"nothing", 0, false, ssNormal, wnNone, {}, "", ""},
        {"status status word", 0, false, ssWalkover, wnSide2, {}, "w.o.", "w.o."},
        {"abandoned", 0, false, ssAbandoned, wnNone, {{3, 2}}, "3-2 Abandoned", "2-3 Abandoned"},
        {"not played", 0, false, ssNotPlayed, wnNone, {}, "Not Played", "Not Played"},
        {"default", 0, false, ssDefault, wnSide1, {}, "Def.", "Def."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brackets depend on the last set type of the rubber's format, so the format is made
        // before the rubber.
        Format = AddFormat(3, 0, c.lastSetType);
        TSubMatch* sm = AddRubber(mtcMenSingles);
        sm->FWalkover = c.walkover;
        sm->FScoreStatus = c.scoreStatus;
        sm->FWinner = c.winner;
        Enter(sm, c.sets);
        EXPECT_EQ(sm->GetScore(), c.score);
        EXPECT_EQ(sm->GetReverseScore(), c.reverse);
    }
}

TEST_F(SubMatchResultsTest, SaveNoticesAChangedResultOnlyAfterASnapshot)
{
    // The callbacks write into one list, so the comparisons check the order too: the save first,
    // then the rubber's upload, then its team match's.
    QStringList events;
    T->FOnSaveSubMatch = [&](TSubMatch*) { events << "save"; };
    T->FOnUploadSubMatch = [&](TSubMatch* sm) { events << QStringLiteral("upload rubber %1").arg(sm->FID); };
    T->FOnUploadMatch = [&](TMatch* m) { events << (m == TeamMatch ? "upload team match" : "upload other"); };
    TSubMatch* sm = AddRubber(mtcMenSingles, 5);

    Enter(sm, {{6, 4}});
    sm->Save();  // no snapshot taken
    EXPECT_EQ(events, QStringList({"save"}));

    events.clear();
    // Takes the snapshot that the next Save compares with and uses up.
    sm->CacheUpdate();
    sm->Save();  // nothing changed since
    EXPECT_EQ(events, QStringList({"save"}));

    events.clear();
    sm->CacheUpdate();
    Enter(sm, {{6, 4}, {6, 3}});
    sm->Save();
    EXPECT_EQ(events, QStringList({"save", "upload rubber 5", "upload team match"}));

    events.clear();
    sm->FWinner = wnSide1;
    sm->Save();  // the snapshot went with the last save
    EXPECT_EQ(events, QStringList({"save"}));

    // Winner and status are part of what is compared.
    for (auto change : {+[](TSubMatch* r) { r->FWinner = wnSide2; }, +[](TSubMatch* r) { r->FScoreStatus = ssRetired; }}) {
        events.clear();
        sm->CacheUpdate();
        // The unary plus turned each captureless lambda into a plain function pointer, so both
        // have one type and fit the loop's list.
        change(sm);
        sm->Save();
        EXPECT_EQ(events.size(), 3);
    }
}

TEST_F(SubMatchResultsTest, TheFeedElementKeepsItsLayoutAndEscapesEveryValue)
{
    Court1->FName = "Court <1>";
    P1->FName = "Ames";
    P1->FFirstName = "Al";
    // The member ID lands in the attribute ID1, whereas the attribute M1 stays empty.
    P1->FMemberID = "M1";
    P3->FName = "Clark";
    TSubMatch* sm = AddRubber(mtcMenSingles, 9);
    sm->SetCourt(Court1);
    sm->SetTeam1Player1(P1);
    sm->SetTeam1Player2(P2);  // a second player of a singles side is still written
    sm->SetTeam2Player1(P3);
    sm->FWinner = wnSide1;
    sm->FScoreStatus = ssRetired;
    Enter(sm, {{6, 4}, {2, 1}});

    // AsXML appends to the text it is given, which is why the expected text still begins with this
    // word.
    QString xml = "before";
    sm->AsXML(xml);
    EXPECT_EQ(xml, QStringLiteral(
                       "before  <SUBMATCH ID=\"9\" E=\"MS\" D=\"0\" CT=\"Court &lt;1&gt;\""
                       " N1=\"Ames\" F1=\"Al\" M1=\"\" ID1=\"M1\" N2=\"Baker\" F2=\"\" M2=\"\" ID2=\"\""
                       " N3=\"Clark\" F3=\"\" M3=\"\" ID3=\"\" N4=\"\" F4=\"\" M4=\"\" ID4=\"\""
                       " C1=\"\" C2=\"\" C3=\"\" C4=\"\" W=\"1\" S=\"6-4 2-1 Ret.\" RET=\"1\">\r\n"
                       "  <SETS>\r\n"
                       "    <SET S1=\"6\" S2=\"4\"/>\r\n"
                       "    <SET S1=\"2\" S2=\"1\"/>\r\n"
                       "  </SETS>\r\n"
                       "  </SUBMATCH>\r\n"));

    // Home and away reversed: the other side comes first, its games too; the winner stays as stored.
    TeamMatch->FReverseHomeAway = true;
    // Without a court the CT attribute is left out altogether: the check below wants N1 directly
    // after D.
    sm->SetCourt(nullptr);
    // This status writes WO and no RET, and its score text holds just the sets, without a status
    // word.
    sm->FScoreStatus = ssWalkoverMedical;
    xml.clear();
    sm->AsXML(xml);
    EXPECT_TRUE(xml.contains(" D=\"0\" N1=\"Clark\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains(" N3=\"Ames\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains(" W=\"1\" S=\"4-6 1-2 \" WO=\"1\">")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<SET S1=\"4\" S2=\"6\"/>")) << xml.toStdString();
}

TEST_F(SubMatchResultsTest, ATriplesElementCarriesTwoPlayersASideAndFiveSets)
{
    TPlayer* odd = AddPlayer("A & \"B\" <C>", gdMen);
    odd->FFirstName = "x'y";
    TPlayer* third1 = AddPlayer("Third1", gdMen);
    TPlayer* third2 = AddPlayer("Third2", gdMen);
    TSubMatch* sm = AddRubber(mtcTriples, 4);
    sm->SetTeam1Players(odd, P2, third1);
    sm->SetTeam2Players(P3, P4, third2);
    // Seven sets are entered and five written. Side 1's games equal the set's place, so the last
    // one written can be told by its 5.
    Enter(sm, {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}});

    QString xml;
    sm->AsXML(xml);
    EXPECT_FALSE(xml.contains("Third")) << xml.toStdString();
    // The blank after SET keeps the enclosing SETS element out of the count.
    EXPECT_EQ(xml.count("<SET "), 5);

    // Reading the text back shows that escaping and parsing cancel out, however the quotes were
    // written.
    TSimpleXML reader;
    reader.LoadFromString(xml);
    TXMLNode* element = reader.FindNode("SUBMATCH");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->AttributeAsString("N1"), "A & \"B\" <C>");
    EXPECT_EQ(element->AttributeAsString("F1"), "x'y");
    EXPECT_EQ(element->AttributeAsString("N2"), "Baker");
    EXPECT_EQ(element->AttributeAsString("N3"), "Clark");
    EXPECT_EQ(element->AttributeAsString("N4"), "Dunn");
    EXPECT_EQ(element->AttributeAsString("D"), "0");
    TXMLNodeList sets;
    element->FindNodeName("SET", sets);
    ASSERT_EQ(sets.Count(), 5);
    EXPECT_EQ(sets.Get(4)->AttributeAsString("S1"), "5");
}

TEST_F(SubMatchResultsTest, PressAndLogLines)
{
    P1->FFirstName = "Al";
    P2->FFirstName = "Bo";
    TSubMatch* doubles = AddRubber(mtcMenDoubles, 3);
    doubles->SetTeam1Players(P1, P2, nullptr);
    doubles->SetTeam2Players(P3, nullptr, nullptr);
    Enter(doubles, {{6, 4}});
    // Mode 2 gives surnames alone, mode 5 no names at all. The slash of a doubles stays even for a
    // missing partner, hence the one after Clark.
    EXPECT_EQ(doubles->AsPress(2), "MD: Ames / Baker - Clark /  6-4 ");
    EXPECT_EQ(doubles->AsPress(5), "MD:  /  -  /  6-4 ");
    TSubMatch* singles = AddRubber(mtcWomenSingles, 4);
    singles->FMatchTypeNo = 2;
    singles->SetTeam1Player1(P1);
    singles->FWalkover = true;
    // Mode 0 puts the first name in front. With no opponent set, nothing stands between the dash
    // and the score text.
    EXPECT_EQ(singles->AsPress(0), "WS2: Al Ames -  w.o.");

    const QString log = doubles->LogInfo();
    // The two ends of the line are compared and the middle is left open. Unlike AsPress, the log
    // drops the slash for a missing partner.
    EXPECT_TRUE(log.startsWith("Match[ID:3] ")) << log.toStdString();
    EXPECT_TRUE(log.endsWith(" - MD  Al Ames/Bo Baker-Clark [Score:6-4 ][Winner:0]")) << log.toStdString();
}

TEST_F(SubMatchResultsTest, PlayersByLineAndByHomeAndAway)
{
    TSubMatch* doubles = AddRubber(mtcMixedDoubles);
    doubles->SetTeam1Players(P1, P2, nullptr);
    doubles->SetTeam2Players(P3, P4, nullptr);
    TSubMatch* singles = AddRubber(mtcMenSingles);
    singles->SetTeam1Player1(P1);
    singles->SetTeam2Player1(P3);
    const auto lines = [](const TSubMatch* sm) {
        std::vector<TPlayer*> out;
        for (int line = 0; line <= 5; ++line)
            out.push_back(sm->GetPlayerOnLine(line));
        return out;
    };
    EXPECT_EQ(lines(doubles), (std::vector<TPlayer*>{nullptr, P2, P1, P3, P4, nullptr}));
    EXPECT_EQ(lines(singles), (std::vector<TPlayer*>{nullptr, P1, nullptr, P3, nullptr, nullptr}));
    EXPECT_EQ(doubles->HomeTeamPlayer2(), P2);
    EXPECT_EQ(doubles->AwayTeamPlayer1(), P3);

    // The flag swaps the sides at lookup, while the rubber's own fields stay as set: P3, entered
    // on side 2, becomes home player 1.
    TeamMatch->FReverseHomeAway = true;
    EXPECT_EQ(lines(doubles), (std::vector<TPlayer*>{nullptr, P4, P3, P1, P2, nullptr}));
    EXPECT_EQ(lines(singles), (std::vector<TPlayer*>{nullptr, P3, nullptr, P1, nullptr, nullptr}));
    EXPECT_EQ(doubles->HomeTeamPlayer1(), P3);
    EXPECT_EQ(doubles->AwayTeamPlayer2(), P2);
    EXPECT_EQ(doubles->AwayTeamPlayer3(), nullptr);
}

TEST_F(SubMatchResultsTest, SharedPlayersOrderAndGender)
{
    TSubMatch* a = AddRubber(mtcMenDoubles);
    a->SetTeam1Players(P1, P2, nullptr);
    a->SetTeam2Players(P3, nullptr, nullptr);
    TSubMatch* b = AddRubber(mtcMenSingles);
    b->SetTeam1Player1(P2);
    b->SetTeam2Player1(P3);
    // P2 and P3 are in both rubbers, and the count is the same from either one. Empty places on
    // both sides are not taken for a shared player.
    EXPECT_EQ(a->NumSamePlayers(b), 2);
    EXPECT_EQ(b->NumSamePlayers(a), 2);
    b->SetTeam2Player1(P4);
    EXPECT_EQ(a->NumSamePlayers(b), 1);

    // The order is kept on the membership: P1 has one with order 3, while P2 has none and gives 0
    // and an empty text.
    TTeamPlayer* membership = T->TeamPlayers->Add();
    membership->SetTeam(P4);
    membership->SetPlayer(P1);
    membership->FPlayerOrder = 3;
    EXPECT_EQ(a->PlayerOrder(P1), 3);
    EXPECT_EQ(a->PlayerOrderAsString(P1), "3: ");
    EXPECT_EQ(a->PlayerOrder(P2), 0);
    EXPECT_EQ(a->PlayerOrderAsString(P2), "");
    EXPECT_EQ(a->PlayerOrder(nullptr), 0);

    EXPECT_FALSE(a->IsGenderAllowed(gdWomen));
    EXPECT_TRUE(a->IsGenderAllowed(gdMen));
    EXPECT_TRUE(a->IsGenderAllowed(gdNone));
    EXPECT_FALSE(AddRubber(mtcGirlsSingles)->IsGenderAllowed(gdMen));
    EXPECT_TRUE(AddRubber(mtcMixedDoubles)->IsGenderAllowed(gdWomen));
}

TEST_F(SubMatchResultsTest, TeamPlayersAreAddedWhereAPlayerIsNoMemberYet)
{
    // The entries of the team match's source rows stand for the teams: P1 for side 1, P2 for side 2.
    TPlayer* member = AddPlayer("Member", gdMen);
    TPlayer* newcomer = AddPlayer("Newcomer", gdMen);
    TPlayer* guest = AddPlayer("Guest", gdMen);
    TTeamPlayer* existing = T->TeamPlayers->Add();
    existing->SetTeam(P1);
    existing->SetPlayer(member);
    int saved = 0;
    T->FOnSaveTeamPlayer = [&](TTeamPlayer*) { ++saved; };
    TSubMatch* sm = AddRubber(mtcMenDoubles);
    sm->SetTeam1Players(member, newcomer, nullptr);
    sm->SetTeam2Players(guest, nullptr, nullptr);
    TeamMatch->FSource2->SetEntry(nullptr);  // a side without a team is left alone

    sm->CheckTeamPlayers();
    // Of the three players one is added: Member belongs to the team already, and Guest's side has
    // no entry any more.
    EXPECT_EQ(saved, 1);
    ASSERT_EQ(T->TeamPlayers->Count(), 2);
    const TTeamPlayer* added = T->TeamPlayers->GetItem(1);
    EXPECT_EQ(added->FTeam, P1);
    EXPECT_EQ(added->FPlayer, newcomer);

    sm->CheckTeamPlayers();  // nothing left to add
    EXPECT_EQ(saved, 1);
}

TEST_F(SubMatchResultsTest, LiveScoringAndStreamingTellTheTournament)
{
    int changes = 0;
    T->FOnTournamentStatusChanged = [&] { ++changes; };
    TSubMatch* sm = AddRubber(mtcMenSingles);
    sm->SetLivescore(2);
    // Setting 0 is reported like any other value, so two calls give two notices.
    sm->SetVideoStreaming(0);
    EXPECT_EQ(sm->FLivescore, 2);
    EXPECT_EQ(sm->FVideoStreaming, 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(SubMatchResultsTest, TheScoringFormatFallsBackFromRubberToLeagueFormatToTournament)
{
    TScoringFormat* tournamentDefault = AddFormat(5, 0, 0);
    // The flag makes this the tournament's default, not its place in the list, where the fixture's
    // Format was added earlier.
    tournamentDefault->FIsDefault = true;
    TScoringFormat* doublesFormat = AddFormat(1, 0, 0);
    TSubMatch* sm = AddRubber(mtcMenDoubles);
    EXPECT_EQ(sm->GetMatchScoringFormat(), Format);  // its own

    sm->FScoringFormat = nullptr;
    // No league format anywhere: the tournament gets its default one, which has no items yet.
    EXPECT_EQ(sm->GetMatchScoringFormat(), tournamentDefault);
    // The lookup itself made this entry, so asking for a format can change the tournament.
    ASSERT_EQ(T->LeagueScoringFormats->Count(), 1);
    TLeagueScoringFormat* leagueDefault = T->LeagueScoringFormats->GetItem(0);
    EXPECT_TRUE(leagueDefault->FIsDefault);
    EXPECT_EQ(leagueDefault->FName, "Default");

    // Makes the items for the match types; until then there is none for men's doubles that could
    // hold a format.
    leagueDefault->InitDefaultItems();
    leagueDefault->FLeagueScoringFormatItems->FindMatchType(mtcMenDoubles)->SetScoringFormat(doublesFormat);
    EXPECT_EQ(sm->GetMatchScoringFormat(), doublesFormat);

    // The event's own league format comes first; without an item for the type, the tournament's.
    TLeagueScoringFormat* own = T->LeagueScoringFormats->Add();
    // This one has no items. The answer then goes straight to the tournament's format; the default
    // league format, whose item would give doublesFormat, is not asked.
    Event->SetLeagueScoringFormat(own);
    EXPECT_EQ(sm->GetMatchScoringFormat(), tournamentDefault);
}
