// The live-score court in the court-network message: the full and the scoreboard form of its scores, the
// reader's rules for what a sender leaves out, and the heartbeat group.
#include "LiveScoreCourtFixture.h"
#include "network/LivescoreXml.h"

#include <gtest/gtest.h>

using namespace ZJCommon;
using namespace LiveScoreFixture;

namespace {

// The court written into a message, sent as text and read back by the receiver.
void SendCourt(TCourt& from, TCourt& to, bool scoreboard)
{
    // The action name labels the message, and the Court group hangs under XmlAction(). The lookup
    // on the receiving side starts from the same node, so writer and reader have to agree on that
    // place.
    TLivescoreXml message(QStringLiteral("SETMATCHONCOURT"));
    from.AddToXML(message, message.XmlAction(), scoreboard);
    TLivescoreXml received;
    // Reading back from text rather than from the message object puts the serializer and the
    // parser inside the test as well: a value lost or reformatted in the text shows up in the
    // received court.
    received.LoadFromString(message.AsUnicodeString());
    TXMLNode* group = received.GetGroup(received.XmlAction(), QStringLiteral("Court"));
    // ASSERT leaves this helper, not the calling test. If the group is missing, the caller goes on
    // with a court that was never read, so its later failures follow from this one.
    ASSERT_NE(group, nullptr);
    to.LoadFromXML(received, group);
}

// The Court group of a message the court wrote, parsed again, for edits before it is read.
struct TWritten {
    // The court is written here, in the full form, so changes to the court must be made before
    // construction and changes to the message after it. Group points into the tree held by Xml, so
    // this object has to live until LoadFromXML has returned.
    explicit TWritten(TCourt& court)
    {
        TLivescoreXml message(QStringLiteral("SETMATCHONCOURT"));
        court.AddToXML(message, message.XmlAction(), false);
        Xml.LoadFromString(message.AsUnicodeString());
        Group = Xml.GetGroup(Xml.XmlAction(), QStringLiteral("Court"));
    }
    // Takes the item (or group, by its ID) out of the Court group.
    void Remove(const QString& id)
    {
        // Looks at the direct children of the Court group and compares their ID attribute, which
        // items and groups both carry. Something nested deeper, such as a game inside Sets, is not
        // found here.
        for (int i = 0; i < Group->Nodes().Count(); ++i)
            if (Group->Nodes().Items(i)->AttributeAsString(QStringLiteral("ID")) == id) {
                // Deleting changes the list being walked, so the method returns at once; one call
                // takes out one node.
                Group->Nodes().Delete(i);
                return;
            }
        // Without this failure a misspelt ID would leave the message complete, and the case would
        // be testing a sender that left nothing out.
        ADD_FAILURE() << "no item " << id.toStdString();
    }
    TLivescoreXml Xml;
    TXMLNode* Group = nullptr;
};

TEST(LiveScoreCourtXml, AThreeSetCourtRoundTripsTheFullFormFieldByField)
{
    TCourt court;
    FillCourt(court);
    TCourt received;
    // The false asks for the full form; the same helper with true sends the scoreboard form in the
    // next test.
    SendCourt(court, received, false);
    ExpectSameCourt(court, received);
}

TEST(LiveScoreCourtXml, TheScoreboardFormKeepsOnlyEachGamesLastScoreWithoutItsDetails)
{
    TCourt court;
    FillCourt(court);
    // Added before sending, so that one game has no last score to send. It must still arrive as a
    // game, because sent and received games are paired by index below.
    court.FSets.GetSet(0)->FGames.Add(); // a game without scores
    TCourt received;
    SendCourt(court, received, true);
    ExpectSameSets(court.FSets, received.FSets, true);
    for (int s = 0; s < court.FSets.Count(); ++s)
        for (int g = 0; g < court.FSets.GetSet(s)->FGames.Count(); ++g) {
            const TGame* sent = court.FSets.GetSet(s)->FGames.GetGame(g);
            const TGame* got = received.FSets.GetSet(s)->FGames.GetGame(g);
            // LastScore() gives null for the game added above. Its counterpart must exist and hold
            // no scores, and the loop moves on before the null pointer would be dereferenced.
            if (!sent->LastScore()) {
                EXPECT_EQ(got->FScores.Count(), 0);
                continue;
            }
            // However many scores the game had, one arrives. The check is an ASSERT because
            // GetScore(0) below needs that score to exist.
            ASSERT_EQ(got->FScores.Count(), 1) << s << " " << g;
            const TScore& last = *sent->LastScore();
            const TScore& score = *got->FScores.GetScore(0);
            EXPECT_EQ(score.FAction, last.FAction);
            EXPECT_EQ(score.FTeam1Score, last.FTeam1Score);
            EXPECT_EQ(score.FTeam2Score, last.FTeam2Score);
            EXPECT_EQ(score.FService, last.FService);
            EXPECT_EQ(score.FReceiver, last.FReceiver);
            EXPECT_EQ(score.FSwapTeams, last.FSwapTeams);
            EXPECT_EQ(score.FTeam1Player1Situation, last.FTeam1Player1Situation);
            EXPECT_EQ(score.FTeam2Player2Situation, last.FTeam2Player2Situation);
            // From here on the expectations are fixed values, not the sender's: details the
            // scoreboard form leaves out must read as false or 0 on the receiving side, whatever
            // the sent score held.
            EXPECT_FALSE(score.FServiceOver);
            EXPECT_FALSE(score.FSecondService);
            EXPECT_EQ(score.FTeam1ChallengesRemaining, 0);
            EXPECT_EQ(score.FTeam2ChallengesRemaining, 0);
            EXPECT_EQ(score.FRallyType, 0);
            EXPECT_FALSE(score.FTeam1GamePoint);
            EXPECT_FALSE(score.FTeam2GamePoint);
            EXPECT_EQ(score.FRightPlayerTeam1, 0);
            EXPECT_EQ(score.FRightPlayerTeam2, 0);
            EXPECT_EQ(score.FStartSeconds, 0);
            EXPECT_EQ(score.FEndSeconds, 0);
        }
}

TEST(LiveScoreCourtXml, TheScoreboardFormWritesAnEmptyScoresGroupForAGameWithoutScores)
{
    TCourt court;
    // The smallest case that needs the empty group: one set with one game and no score. The sets
    // are written straight under the action node, without a Court group around them.
    court.FSets.Add()->FGames.Add();
    TLivescoreXml message(QStringLiteral("SETMATCHONCOURT"));
    court.FSets.AddToXML(message, message.XmlAction(), true);
    const QString text = message.AsUnicodeString();
    // Checked in the text itself, so the spelling of the empty group, with the space before the
    // slash, is part of what is expected.
    EXPECT_TRUE(text.contains(QStringLiteral("<GROUP ID=\"Scores\" />"))) << text.toStdString();
}

TEST(LiveScoreCourtXml, ASetOrGameIsPlacedByItsOrderNotByItsIDItem)
{
    TCourt court;
    FillCourt(court);
    TWritten written(court);
    // Swap the ID items of the first two sets: the reader does not look at them.
    TXMLNode* sets = written.Xml.GetGroup(written.Group, QStringLiteral("Sets"));
    // The first set now claims to be number 2 and, below, the second claims to be number 1, while
    // their positions in the group stay as they were. A reader that sorted or indexed by the ID
    // item would exchange the two sets.
    sets->Nodes()
        .Items(0)
        ->FindNode(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("ID"))
        ->SetText(QStringLiteral("2"));
    sets->Nodes()
        .Items(1)
        ->FindNode(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("ID"))
        ->SetText(QStringLiteral("1"));
    TCourt received;
    received.LoadFromXML(written.Xml, written.Group);
    // The comparison is against the unedited court, so the sets must come back in the order in
    // which they stand in the message.
    ExpectSameSets(court.FSets, received.FSets);
}

TEST(LiveScoreCourtXml, TheReaderFillsWhatTheSenderLeftOut)
{
    // The steps run in the order prepare, write, edit, receiver, read, check. A case uses prepare
    // when the writer itself omits the value, and edit when a value that was written has to be
    // taken out of the message.
    struct Case {
        const char* name;
        std::function<void(TCourt&)> prepare;     // the court as sent
        std::function<void(TWritten&)> edit;      // what the sender left out
        std::function<void(TCourt&)> receiver;    // the receiving court before the read
        std::function<void(const TCourt&)> check; // the court after the read
    };
    // Absent values are not all treated alike. A missing match state is derived from the match ID:
    // 12 gives state 1, -1 gives state 0. A missing tournament code leaves the receiver's KEEP,
    // but a missing team match ID turns the receiver's 9 into 0.
    const Case cases[] = {
        {"no score settings: all three formats 0", [](TCourt&) {},
         [](TWritten& w) { w.Remove(QStringLiteral("ScoreSettings")); }, [](TCourt&) {},
         [](const TCourt& c) {
             // A best-of value of 0 is therefore a value the step engine can meet; its own tests
             // expect no match winner from it.
             EXPECT_EQ(c.FBestOfSets, 0);
             EXPECT_EQ(c.FSetFormat, 0);
             EXPECT_EQ(c.FLastSetFormat, 0);
         }},
        {"a match without a match state is on court", [](TCourt& c) { c.FMatchID = 12; },
         [](TWritten& w) { w.Remove(QStringLiteral("MatchState")); }, [](TCourt&) {},
         [](const TCourt& c) { EXPECT_EQ(c.FMatchState, 1); }},
        {"no match, no match state", [](TCourt& c) { c.FMatchID = -1; },
         [](TWritten& w) { w.Remove(QStringLiteral("MatchState")); }, [](TCourt&) {},
         [](const TCourt& c) { EXPECT_EQ(c.FMatchState, 0); }},
        {"an absent tournament code keeps the receiver's", [](TCourt& c) { c.FTournamentCode.clear(); },
         [](TWritten&) {}, [](TCourt& c) { c.FTournamentCode = QStringLiteral("KEEP"); },
         [](const TCourt& c) { EXPECT_EQ(c.FTournamentCode, QStringLiteral("KEEP")); }},
        {"a team match ID of 0 or less is not sent", [](TCourt& c) { c.FTeamMatchID = -1; }, [](TWritten&) {},
         [](TCourt& c) { c.FTeamMatchID = 9; }, [](const TCourt& c) { EXPECT_EQ(c.FTeamMatchID, 0); }},
        {"a triples court stays triples", [](TCourt& c) { c.SetEventType(letTriples); }, [](TWritten&) {},
         [](TCourt&) {},
         [](const TCourt& c) {
             EXPECT_EQ(c.FEventType, letTriples);
             EXPECT_TRUE(c.FDoubleEvent);
         }},
        {"a singles court stays singles", [](TCourt& c) { c.SetDoubleEvent(false); }, [](TWritten&) {},
         [](TCourt& c) { c.SetDoubleEvent(true); },
         [](const TCourt& c) {
             // The receiver was set to doubles beforehand, so these values can come only from the
             // read and not from a court that was singles already.
             EXPECT_EQ(c.FEventType, letSingles);
             EXPECT_FALSE(c.FDoubleEvent);
         }},
        {"no official group empties the official and keeps its name type", [](TCourt&) {},
         [](TWritten& w) { w.Remove(QStringLiteral("Official1")); },
         [](TCourt& c) {
             c.FOfficial1Name = QStringLiteral("Old");
             c.FOfficial1NameTypeID = 1;
         },
         [](const TCourt& c) {
             // The receiver held the name Old and name type 1. The read clears the name but leaves
             // the type, so an emptied official can still carry a type. The second official shows
             // that removing one group leaves the other to be read normally.
             EXPECT_TRUE(c.FOfficial1Name.isEmpty());
             EXPECT_TRUE(c.FOfficial1MemberID.isEmpty());
             EXPECT_EQ(c.FOfficial1NameTypeID, 1);
             EXPECT_EQ(c.FOfficial2Name, QStringLiteral("Service"));
         }},
        {"no team group keeps the team", [](TCourt&) {}, [](TWritten& w) { w.Remove(QStringLiteral("Team2")); },
         [](TCourt& c) { c.FTeam2 = QStringLiteral("Kept"); },
         [](const TCourt& c) { EXPECT_EQ(c.FTeam2, QStringLiteral("Kept")); }},
        {"no sets group keeps the sets", [](TCourt&) {}, [](TWritten& w) { w.Remove(QStringLiteral("Sets")); },
         [](TCourt& c) { c.FSets.Add()->FTeam1Points = 9; },
         [](const TCourt& c) {
             // A count of 1 shows that the receiver's own set was neither cleared nor joined by
             // sets from the sender.
             ASSERT_EQ(c.FSets.Count(), 1);
             EXPECT_EQ(c.FSets.GetSet(0)->FTeam1Points, 9);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TCourt court;
        FillCourt(court);
        test.prepare(court);
        TWritten written(court);
        test.edit(written);
        // Each case reads into a new court, so what receiver puts there is the one difference from
        // a default court before the read.
        TCourt received;
        test.receiver(received);
        received.LoadFromXML(written.Xml, written.Group);
        test.check(received);
    }
}

TEST(LiveScoreCourtXml, TheTimeStampIsFoundWhateverTheCaseOfItsName)
{
    TCourt court;
    FillCourt(court);
    TWritten written(court);
    TXMLNode* item = written.Group->FindNode(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("TimeStamp"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->AttributeAsString(QStringLiteral("ID")), QStringLiteral("TimeStamp"));
    // The writer puts ID before TYPE, as the heartbeat text further down shows, so attribute 0 is
    // the ID. Its value changes from TimeStamp to TIMESTAMP while the time in the item stays as
    // written.
    item->Attributes().Items(0)->SetValue(QStringLiteral("TIMESTAMP"));
    TCourt received;
    received.LoadFromXML(written.Xml, written.Group);
    EXPECT_DOUBLE_EQ(received.FTimeStamp, court.FTimeStamp);
}

TEST(LiveScoreCourtXml, TheThirdPlayersTravelOnlyWithAnID)
{
    TCourt court;
    FillCourt(court);
    court.SetEventType(letTriples);
    FillPlayer(court.Player(pcTeam1Player3), QStringLiteral("Eva"), 13);
    court.FTeam2Player3LastName = QStringLiteral("NoID"); // no XZJID: not sent
    TLivescoreXml message(QStringLiteral("SETMATCHONCOURT"));
    court.AddToXML(message, message.XmlAction(), false);
    TXMLNode* group = message.GetGroup(message.XmlAction(), QStringLiteral("Court"));
    // The written message is examined before any reading: team 1's third player has a group and
    // team 2's has none, although team 2's has a last name.
    EXPECT_NE(message.GetGroup(message.GetGroup(group, QStringLiteral("Team1")), QStringLiteral("Player3")), nullptr);
    EXPECT_EQ(message.GetGroup(message.GetGroup(group, QStringLiteral("Team2")), QStringLiteral("Player3")), nullptr);

    TCourt received;
    // Set before the read, so that a missing Player3 group can be told from one with an empty
    // name: the first keeps Before, the second would replace it.
    received.FTeam2Player3LastName = QStringLiteral("Before");
    SendCourt(court, received, false);
    ExpectSamePlayer(court, received, pcTeam1Player3);
    EXPECT_EQ(received.FTeam2Player3LastName, QStringLiteral("Before"));
}

TEST(LiveScoreCourtXml, TheReaderRecountsTheStatistics)
{
    TCourt court;
    TGame* game = court.FSets.Add()->FGames.Add();
    for (int i = 1; i <= 3; ++i)
        AddScore(game, actTeam1Point, i, 0, 1);
    TCourt received;
    EXPECT_EQ(received.Team1Stats.NumRallies, 0);
    SendCourt(court, received, false);
    // The sender is counted here, after the message has gone, so the received figures are compared
    // with a separate count of the same rallies.
    court.CalculateStats();
    // Rules out a match of two empty counts: equality below would also hold if neither side had
    // counted anything.
    EXPECT_GT(court.Team1Stats.NumRallies, 0);
    EXPECT_EQ(received.Team1Stats.NumRallies, court.Team1Stats.NumRallies);
    EXPECT_EQ(received.Team1Stats.RalliesWon, court.Team1Stats.RalliesWon);
}

TEST(LiveScoreCourtXml, TheHeartBeatGroupCarriesCodeMatchAndTime)
{
    TCourt court;
    court.FCode = QStringLiteral("C1");
    court.FMatchID = 5;
    court.FHeartBeatTimeStamp = Time(3, 8, 0);
    TLivescoreXml message(QStringLiteral("HEARTBEAT"));
    // The heartbeat group goes directly under the action node, with no Court group around it.
    court.AddHeartBeatInfo(message, message.XmlAction());
    TXMLNode* group = message.GetGroup(message.XmlAction(), QStringLiteral("HeartBeat"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(message.GetItemAsString(group, QStringLiteral("Code")), QStringLiteral("C1"));
    EXPECT_EQ(message.GetItemAsInteger(group, QStringLiteral("MatchID")), 5);
    EXPECT_DOUBLE_EQ(message.GetItemAsDateTime(group, QStringLiteral("HeartBeatTimeStamp")), Time(3, 8, 0));
    // An empty code and a zero time are left out; the match always goes.
    TCourt empty;
    TLivescoreXml second(QStringLiteral("HEARTBEAT"));
    empty.AddHeartBeatInfo(second, second.XmlAction());
    // Comparing the end of the text proves that MatchID is the sole item in the group, which
    // looking up single items could not show. The closing tags belong to the heartbeat group, the
    // action group and the document.
    EXPECT_TRUE(second.AsUnicodeString().endsWith(
        QStringLiteral("<GROUP ID=\"HeartBeat\"><ITEM ID=\"MatchID\" TYPE=\"Integer\">0</ITEM></GROUP></GROUP>"
                       "</ORVANEXML>")))
        << second.AsUnicodeString().toStdString();
}

} // namespace
