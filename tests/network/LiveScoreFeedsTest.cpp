// The texts the live-score court renders for the outside feeds: BWin, Tennis Australia and the
// point-by-point statistics.
#include "network/LivescoreFeeds.h"
#include "LiveScoreCourtFixture.h"
#include "foundation/SimpleXML.h"
#include "network/LivescoreDom.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace ZJCommon;
using namespace LiveScoreFixture;

namespace {

// Appends a score and hands back the pointer, so a caller can still change a field of it, as
// FillFeedCourt does with FAction and FRightPlayerTeam1. The action starts as a point for team 1
// whatever the two numbers say.
TScore* Score(TGame* game, int t1, int t2)
{
    TScore* score = game->FScores.Add();
    score->FAction = actTeam1Point;
    score->FTeam1Score = t1;
    score->FTeam2Score = t2;
    score->FRightPlayerTeam1 = pcTeam1Player1;
    score->FRightPlayerTeam2 = pcTeam2Player1;
    return score;
}

// A singles court: the first set has a game with scores, one without and one more with scores.
void FillFeedCourt(TCourt& court)
{
    court.FID = 3;
    court.FMatchID = 12;
    court.FSportID = 5;
    court.FName = QStringLiteral("Court 3");
    court.FEvent = QStringLiteral("MS");
    // Singles gives DOUBLE "False" and EVENTTYPE "1" in the golden texts and keeps the PLAYER2
    // elements out of the BWin and Australia texts.
    court.SetDoubleEvent(false);
    court.FEventGender = 1;
    court.FDraw = QStringLiteral("Main");
    // The golden texts expect 11 for the server, the number FTeam1Player1XZJID gets below, so a
    // change to either field has to be followed in those texts.
    court.FService = pcTeam1Player1;
    // Becomes DAY 17, H 10, M 0 in the BWin golden text; the year 2024 and month 5 come from the
    // Time helper.
    court.FPlannedTime = Time(17, 10, 0);
    court.FRound = QStringLiteral("R1");
    court.FTeam1XZJID = 101;
    court.FTeam1 = QStringLiteral("Jansen");
    court.FTeam1Flag = QStringLiteral("NED");
    court.FTeam1Country = QStringLiteral("Netherlands");
    court.FTeam1Points = 1;
    court.FTeam1Player1FirstName = QStringLiteral("Jan");
    court.FTeam1Player1LastName = QStringLiteral("Jansen");
    court.FTeam1Player1Flag = QStringLiteral("NED");
    court.FTeam1Player1Country = QStringLiteral("Netherlands");
    court.FTeam1Player1Club = QStringLiteral("TC A");
    court.FTeam1Player1MemberID = QStringLiteral("123");
    court.FTeam1Player1XZJID = 11;
    court.FTeam2 = QStringLiteral("Peeters");
    court.FTeam2Flag = QStringLiteral("BEL");
    court.FTeam2Country = QStringLiteral("Belgium");
    court.FTeam2Player1FirstName = QStringLiteral("Piet");
    court.FTeam2Player1LastName = QStringLiteral("Peeters");
    court.FTeam2Player1Flag = QStringLiteral("BEL");
    court.FTeam2Player1Country = QStringLiteral("Belgium");
    court.FTeam2Player1MemberID = QStringLiteral("456");
    court.FTeam2Player1XZJID = 21;
    // Player 2 of team 2 is known but the court is singles: the BWin text leaves it out.
    court.FTeam2Player2LastName = QStringLiteral("Partner");

    // The BWin golden text takes its SET entries from the games of this first set: the ID is the
    // game's place, T1 and T2 are its last score and W is its winner. Game 1 therefore gives ID 1
    // with 4-2 and W 1.
    TSet* first = court.FSets.Add();
    first->FTeam1Points = 1;
    first->FWinner = lwTeam1;
    TGame* game1 = first->FGames.Add();
    game1->FTeam1Points = 1;
    game1->FWinner = lwTeam1;
    Score(game1, 3, 2);
    // Repeats 3-2 as a situation instead of a point. The statistics golden text has one 3-2 line
    // for this game, followed by 4-2.
    Score(game1, 3, 2)->FAction = actSituation;
    Score(game1, 4, 2);
    first->FGames.Add(); // no scores yet
    // Third in the list, so its BWin entry has ID 3: the game without scores before it gets no
    // entry but still uses up number 2. The winner is team 2 although the last score is 1-0, which
    // shows that W comes from FWinner and not from the points.
    TGame* game3 = first->FGames.Add();
    game3->FTeam1Points = 1;
    game3->FTeam2Points = 1;
    game3->FWinner = lwTeam2;
    Score(game3, 1, 0);

    // Has no entry in the BWin golden text, while the statistics text writes it as a second ST.
    // FSettingID 2 is what turns V into 1 there, for the set and for its game; the first set keeps
    // V 0.
    TSet* second = court.FSets.Add();
    second->FTeam1Points = 1;
    second->FSettingID = 2;
    // The pair 4-2 also occurs in the first set, so the statistics golden text shows that a pair
    // is written again once a new set begins.
    Score(second->FGames.Add(), 4, 2)->FRightPlayerTeam1 = pcTeam1Player2;
}

// Fixes the element order and which values are wrapped in CDATA: names, event, draw and member IDs
// are, round and countries are not. Fields the fixture leaves alone show up with their defaults,
// such as WINNER 0 and DURATION 0.
const QString kBWinGolden = QStringLiteral(
    "<COURT ID=\"3\" MATCHID=\"12\" SPORTID=\"5\"><NAME><![CDATA[Court 3]]></NAME>"
    "<EVENT DOUBLE=\"False\" GENDER=\"1\" EVENTTYPE=\"1\"><![CDATA[MS]]></EVENT><DRAW><![CDATA[Main]]></DRAW>"
    "<WINNER>0</WINNER><SERVICE>11</SERVICE><DURATION>0</DURATION>"
    "<PLANNEDTIME YEAR=\"2024\" MONTH=\"5\" DAY=\"17\" H=\"10\" M=\"0\" S=\"0\" MS=\"0\" /><ROUND>R1</ROUND>"
    "<TEAM1><COUNTRY>Netherlands</COUNTRY><NAME><![CDATA[Jansen]]></NAME><PLAYER1><MEMBERID><![CDATA[123]]>"
    "</MEMBERID><NAME><![CDATA[Jansen, Jan]]></NAME><COUNTRY>Netherlands</COUNTRY></PLAYER1></TEAM1>"
    "<TEAM2><COUNTRY>BEL</COUNTRY><NAME><![CDATA[Peeters]]></NAME><PLAYER1><MEMBERID><![CDATA[456]]>"
    "</MEMBERID><NAME><![CDATA[Peeters, Piet]]></NAME><COUNTRY>Belgium</COUNTRY></PLAYER1></TEAM2>"
    "<SETS><SET ID=\"1\" T1=\"4\" T2=\"2\" W=\"1\"/><SET ID=\"3\" T1=\"1\" T2=\"0\" W=\"2\"/></SETS></COURT>");

TEST(LiveScoreFeeds, TheBWinTextOfTheFixtureCourtIsTheGoldenText)
{
    TCourt court;
    FillFeedCourt(court);
    EXPECT_EQ(court.BWinXML(), kBWinGolden);
}

// PLAYER2 follows the event type and not whether a name is filled in. Team 1 has no second player
// in the fixture, yet doubles and triples expect two PLAYER2 elements, one for each team. In
// singles the known Partner of team 2 stays out.
TEST(LiveScoreFeeds, TheBWinAndAustraliaTextsNameTheSecondPlayersOfADoublesCourtOnly)
{
    for (int eventType : {letSingles, letDoubles, letTriples}) {
        SCOPED_TRACE(eventType);
        TCourt court;
        FillFeedCourt(court);
        // Has to come after FillFeedCourt, which makes the court singles through SetDoubleEvent
        // and would undo the type chosen here.
        court.SetEventType(eventType);
        const int expected = eventType == letSingles ? 0 : 2;
        EXPECT_EQ(court.BWinXML().count(QStringLiteral("<PLAYER2>")), expected);
        EXPECT_EQ(court.AustraliaXML().count(QStringLiteral("<PLAYER2>")), expected);
        EXPECT_EQ(court.BWinXML().count(QStringLiteral("<PLAYER1>")), 2);
    }
}

// Uses a court straight from its constructor. An empty set list keeps its opening and closing
// tags, while a planned time that was not set shrinks to a self-closing element, PLANNEDTIME in
// the BWin text and PT on a line of its own in the statistics text.
TEST(LiveScoreFeeds, ACourtWithoutSetsOrPlannedTimeWritesEmptyElements)
{
    TCourt court;
    const QString text = court.BWinXML();
    EXPECT_TRUE(text.contains(QStringLiteral("<SETS></SETS></COURT>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<PLANNEDTIME/>")));
    EXPECT_TRUE(court.LiveStatsXML().contains(QStringLiteral("\r\n<PT/>\r\n")));
}

TEST(LiveScoreFeeds, TheAustraliaTextWritesNamesWithoutCDataAndTheShortSets)
{
    TCourt court;
    FillFeedCourt(court);
    const QString text = court.AustraliaXML();
    // Checks the start of the text up to the end of TEAM1. Compared with the BWin text, the court,
    // team and player names and the member ID lose their CDATA, but EVENT and DRAW keep it, and
    // ROUND follows DURATION directly because there is no planned time.
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "<COURT ID=\"3\" MATCHID=\"12\" SPORTID=\"5\"><NAME>Court 3</NAME>"
        "<EVENT DOUBLE=\"False\" GENDER=\"1\" EVENTTYPE=\"1\"><![CDATA[MS]]></EVENT><DRAW><![CDATA[Main]]></DRAW>"
        "<WINNER>0</WINNER><SERVICE>11</SERVICE><DURATION>0</DURATION><ROUND>R1</ROUND>"
        "<TEAM1><COUNTRY>Netherlands</COUNTRY><NAME>Jansen</NAME><PLAYER1><MEMBERID>123</MEMBERID>"
        "<NAME>Jansen, Jan</NAME><COUNTRY>Netherlands</COUNTRY></PLAYER1></TEAM1>")))
        << text.toStdString();
    // Compares with what SimpleXML returns and not with a literal, so this line checks that the
    // sets come last and unchanged; the format of SimpleXML itself is not fixed here.
    EXPECT_TRUE(text.endsWith(court.FSets.SimpleXML() + QStringLiteral("</COURT>")));
    EXPECT_FALSE(text.contains(QStringLiteral("PLANNEDTIME")));
}

TEST(LiveScoreFeeds, ANameWithMarkupCharactersGivesWellFormedFeedTexts)
{
    // Holds the characters that need escaping in plain XML text, both kinds of quotes and the
    // sequence that closes a CDATA section. The last one matters for the BWin text: written as it
    // stands inside CDATA, it would end the section early.
    const QString hard = QStringLiteral("O'Neil & <Co> \"x\" ]]>");
    TCourt court;
    FillFeedCourt(court);
    court.FName = hard;
    court.FEvent = hard;
    court.FRound = hard;
    court.FTeam1 = hard;
    court.FTeam1Country = hard;
    // The flag is set here because TEAM2's COUNTRY element is filled from FTeam2Flag, as the BEL
    // in the BWin golden text shows; TEAM1's is filled from FTeam1Country.
    court.FTeam2Flag = hard;
    court.FTeam1Player1LastName = hard;
    // PLAYER1's NAME normally joins last and first name, as in "Jansen, Jan". With the first name
    // empty the comparison below expects the last name alone, without a comma after it.
    court.FTeam1Player1FirstName.clear();
    court.FTeam1Player1MemberID = hard;
    // Both texts are rendered into the list before the loop body first runs, so the two rounds
    // check the same state of the court.
    for (const QString& text : {court.AustraliaXML(), court.BWinXML()}) {
        // Qt's reader goes first because it reports text that is not well-formed. It also stops at
        // an error, since atEnd turns true then, so the loop ends for broken text too.
        QXmlStreamReader strict(text);
        while (!strict.atEnd())
            strict.readNext();
        EXPECT_FALSE(strict.hasError()) << strict.errorString().toStdString() << "\n" << text.toStdString();
        TSimpleXML document;
        document.LoadFromString(text);
        // The nodes belong to the document, so the pointers taken from here on are used within the
        // same round of the loop.
        const TXMLNode* root = DOMChildNode(document.Document(), QStringLiteral("COURT"));
        ASSERT_NE(root, nullptr);
        // Reading back the exact original string shows that nothing was dropped or escaped twice,
        // which the check for well-formed text alone would not notice.
        EXPECT_EQ(DOMChildText(root, QStringLiteral("NAME")), hard);
        EXPECT_EQ(DOMChildText(root, QStringLiteral("EVENT")), hard);
        EXPECT_EQ(DOMChildText(root, QStringLiteral("ROUND")), hard);
        const TXMLNode* team1 = DOMChildNode(root, QStringLiteral("TEAM1"));
        EXPECT_EQ(DOMChildText(team1, QStringLiteral("NAME")), hard);
        EXPECT_EQ(DOMChildText(team1, QStringLiteral("COUNTRY")), hard);
        const TXMLNode* player = DOMChildNode(team1, QStringLiteral("PLAYER1"));
        EXPECT_EQ(DOMChildText(player, QStringLiteral("NAME")), hard);
        EXPECT_EQ(DOMChildText(player, QStringLiteral("MEMBERID")), hard);
        EXPECT_EQ(DOMChildText(DOMChildNode(root, QStringLiteral("TEAM2")), QStringLiteral("COUNTRY")), hard);
    }
    // The statistics text sanitizes names; an "&" in a team name is written as a character reference.
    court.FTeam1 = QStringLiteral("Jansen & Co");
    // The same name takes two forms: the statistics text has no CDATA around team names and needs
    // the reference, while the BWin text keeps the plain "&" inside CDATA.
    EXPECT_TRUE(court.LiveStatsXML().contains(QStringLiteral("<N>Jansen &#38; Co</N>")));
    EXPECT_TRUE(court.BWinXML().contains(QStringLiteral("<NAME><![CDATA[Jansen & Co]]></NAME>")));
}

TEST(LiveScoreFeeds, TheStatisticsTextOfTheFixtureCourtIsTheGoldenText)
{
    TCourt court;
    FillFeedCourt(court);
    court.FTeam1 = QStringLiteral("Jansen & Co");
    // Double quotes in a club name come out as single quotes, so the expected P1C is TC 'A'.
    court.FTeam1Player1Club = QStringLiteral("TC \"A\"");
    // Clears the time the fixture has set, which turns the PT element into the self-closing form.
    court.FPlannedTime = 0;
    // The statistics text writes the second player's lines for a singles court as well. Team 1 has
    // no such player, so its five lines are empty; team 2's P2 line carries Partner, which the
    // BWin text leaves out.
    const QString emptyPlayer2 =
        QStringLiteral("<P2></P2>\r\n<P2F></P2F>\r\n<P2C></P2C>\r\n<P2ID></P2ID>\r\n<P2MEMID></P2MEMID>\r\n");
    // Sport 5 has no statistic lines, so the MST block stays empty and no RS lines appear in the
    // sets or games. The game without scores is still written, with an empty SCS block, unlike in
    // the BWin text. Each line ends in a carriage return and line feed, the last one included.
    const QString expected =
        QStringLiteral("<C>\r\n<MID>12</MID>\r\n<N><![CDATA[Court 3]]></N>\r\n<E><![CDATA[MS]]></E>\r\n<R>R1</R>\r\n"
                       "<PT/>\r\n<S>11</S>\r\n<W>0</W>\r\n<WSS>0</WSS>\r\n<D>0</D>\r\n<SU>0</SU>\r\n<UBP>0</UBP>\r\n"
                       "<BIP>0</BIP>\r\n<CAMP>0</CAMP>\r\n<CH1>0</CH1>\r\n<CH2>0</CH2>\r\n<SS>0</SS>\r\n<SW>0</SW>\r\n"
                       "<SW1>-1</SW1>\r\n<SW2>0</SW2>\r\n"
                       "<T1>\r\n<ID>101</ID>\r\n<N>Jansen &#38; Co</N>\r\n<F>NED</F>\r\n<P>1</P>\r\n"
                       "<P1>Jansen, Jan</P1>\r\n<P1F>NED</P1F>\r\n<P1C>TC 'A'</P1C>\r\n<P1ID>11</P1ID>\r\n"
                       "<P1MEMID>123</P1MEMID>\r\n") +
        emptyPlayer2 +
        QStringLiteral("</T1>\r\n<T2>\r\n<ID></ID>\r\n<N>Peeters</N>\r\n<F>BEL</F>\r\n<P>0</P>\r\n"
                       "<P1>Peeters, Piet</P1>\r\n<P1F>BEL</P1F>\r\n<P1C></P1C>\r\n<P1ID>21</P1ID>\r\n"
                       "<P1MEMID>456</P1MEMID>\r\n<P2>Partner</P2>\r\n<P2F></P2F>\r\n<P2C></P2C>\r\n<P2ID></P2ID>\r\n"
                       "<P2MEMID></P2MEMID>\r\n</T2>\r\n"
                       "<SC>\r\n<ST T1=\"1\" T2=\"0\" W=\"1\" V=\"0\">\r\n<GMS>\r\n"
                       "<GM T1=\"1\" T2=\"0\" GMT=\"1\" W=\"1\" V=\"0\">\r\n<SCS>\r\n<SC T1=\"3\" T2=\"2\" />\r\n"
                       "<SC T1=\"4\" T2=\"2\" />\r\n</SCS>\r\n</GM>\r\n"
                       "<GM T1=\"0\" T2=\"0\" GMT=\"1\" W=\"0\" V=\"0\">\r\n<SCS>\r\n</SCS>\r\n</GM>\r\n"
                       "<GM T1=\"1\" T2=\"1\" GMT=\"1\" W=\"2\" V=\"0\">\r\n<SCS>\r\n<SC T1=\"1\" T2=\"0\" />\r\n"
                       "</SCS>\r\n</GM>\r\n</GMS>\r\n</ST>\r\n"
                       "<ST T1=\"1\" T2=\"0\" W=\"0\" V=\"1\">\r\n<GMS>\r\n"
                       "<GM T1=\"0\" T2=\"0\" GMT=\"1\" W=\"0\" V=\"1\">\r\n<SCS>\r\n<SC T1=\"4\" T2=\"2\" />\r\n"
                       "</SCS>\r\n</GM>\r\n</GMS>\r\n</ST>\r\n</SC>\r\n<MST>\r\n</MST>\r\n</C>\r\n");
    EXPECT_EQ(court.LiveStatsXML(), expected);
}

// The first set holds 3-2 three times, spread over two games, and gives one SC line; the second
// set gives its own, which makes 2. What has been written is thus remembered across the games of a
// set and forgotten at the next set.
TEST(LiveScoreFeeds, AScoreRepeatedInASetIsWrittenOnceButAgainInTheNextSet)
{
    TCourt court;
    court.FService = pcTeam1Player1;
    TSet* first = court.FSets.Add();
    first->FTeam1Points = 1;
    Score(first->FGames.Add(), 3, 2);
    TGame* next = first->FGames.Add();
    Score(next, 3, 2); // the same pair in the next game of the same set
    Score(next, 3, 2);
    TSet* second = court.FSets.Add();
    second->FTeam1Points = 2;
    Score(second->FGames.Add(), 3, 2);
    const QString text = court.LiveStatsXML();
    EXPECT_EQ(text.count(QStringLiteral("<SC T1=\"3\" T2=\"2\" />")), 2) << text.toStdString();
}

// Without a server the list stops at the 0-0 set, and the third set is lost with it although it
// has a point, leaving 1 ST. With a server the 0-0 set is written and the list runs on to 3.
TEST(LiveScoreFeeds, AnUnstartedSetEndsTheSetListOnlyWithoutAServer)
{
    for (int server : {pcNone, pcTeam2Player1}) {
        SCOPED_TRACE(server);
        TCourt court;
        court.FService = server;
        court.FSets.Add()->FTeam1Points = 1;
        court.FSets.Add(); // 0-0
        court.FSets.Add()->FTeam2Points = 1;
        // The space after ST belongs to the search text: it limits the count to opening tags with
        // attributes.
        EXPECT_EQ(court.LiveStatsXML().count(QStringLiteral("<ST ")), server == pcNone ? 1 : 3);
    }
}

// Halves go to the even neighbour: 62.5 gives 62 and 63.5 gives 64, where ordinary rounding up
// would give 63 for the first. The last case shows that the percentage is written as passed in and
// not worked out from the other numbers, since 3 of 3 comes with P 0.
TEST(LiveScoreFeeds, StatisticPercentagesRoundHalfToEven)
{
    EXPECT_EQ(StatisticXML(164, 5, 8, 62.5), QStringLiteral("<RS ID=\"164\" N=\"5\" T=\"8\" P=\"62\"/>"));
    EXPECT_EQ(StatisticXML(364, 127, 200, 63.5), QStringLiteral("<RS ID=\"364\" N=\"127\" T=\"200\" P=\"64\"/>"));
    EXPECT_EQ(StatisticXML(151, 3, 3, 0), QStringLiteral("<RS ID=\"151\" N=\"3\" T=\"3\" P=\"0\"/>"));
}

// The IDs of the RS lines between two lines of the text, in order.
QStringList StatisticIDs(const QString& text, const QString& from, const QString& to)
{
    const qsizetype start = text.indexOf(from);
    // Searches from the start mark onwards, so an earlier occurrence of the end mark is not taken.
    // Just the first matching stretch is read, which suits a court with one set and one game.
    const qsizetype end = text.indexOf(to, start);
    QStringList ids;
    // Splitting a line at its double quotes puts the ID in field 1: for an RS line with ID 151,
    // field 0 is the text before the first quote and field 1 is 151.
    for (const QString& line : text.mid(start, end - start).split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("<RS ID=\"")))
            ids << line.section(QLatin1Char('"'), 1, 1);
    return ids;
}

TEST(LiveScoreFeeds, EachSportGetsItsStatisticLines)
{
    const QStringList games = {QStringLiteral("151"), QStringLiteral("152"), QStringLiteral("153"),
                               QStringLiteral("154"), QStringLiteral("351"), QStringLiteral("352"),
                               QStringLiteral("353"), QStringLiteral("354")};
    const QStringList badminton = {
        QStringLiteral("151"), QStringLiteral("152"), QStringLiteral("153"), QStringLiteral("154"),
        QStringLiteral("121"), QStringLiteral("122"), QStringLiteral("123"), QStringLiteral("124"),
        QStringLiteral("351"), QStringLiteral("352"), QStringLiteral("353"), QStringLiteral("354"),
        QStringLiteral("321"), QStringLiteral("322"), QStringLiteral("323"), QStringLiteral("324")};
    // Lists team 1's identifiers first and then team 2's, which are the same numbers plus 200,
    // such as 161 and 361. The order counts, because the lists are compared as a whole.
    QStringList sets;
    for (const char* id : {"151", "152", "153", "154", "161", "162", "111", "112", "164", "165", "166"})
        sets << QLatin1String(id);
    for (const char* id : {"351", "352", "353", "354", "361", "362", "311", "312", "364", "365", "366"})
        sets << QLatin1String(id);
    // The three lists are the lines expected in a game, in a set and for the match. Sport 0 has
    // them for sets and the match, sports 1 and 2 for games and the match, and sport 5 nowhere.
    const struct {
        int sport;
        QStringList game, set, match;
    } cases[] = {{0, {}, sets, sets}, {1, games, {}, games}, {2, badminton, {}, badminton}, {5, {}, {}, {}}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.sport);
        TCourt court;
        court.FSportID = test.sport;
        // The set below stays at 0-0, and a 0-0 set without a server ends the set list, so there
        // could be nothing to read.
        court.FService = pcTeam1Player1;
        TSet* set = court.FSets.Add();
        Score(set->FGames.Add(), 1, 0);
        const QString text = court.LiveStatsXML();
        // The lines of a game stand before its scores, those of a set after its last game and
        // those of the match inside MST. The marks pick out these three places.
        EXPECT_EQ(StatisticIDs(text, QStringLiteral("<GM "), QStringLiteral("<SCS>")), test.game);
        EXPECT_EQ(StatisticIDs(text, QStringLiteral("</GMS>"), QStringLiteral("</ST>")), test.set);
        EXPECT_EQ(StatisticIDs(text, QStringLiteral("<MST>"), QStringLiteral("</MST>")), test.match);
    }
}

} // namespace
