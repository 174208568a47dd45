// The TV link: the message document with its group writers, and the client's sends against a stand-in TV
// system on 127.0.0.1 that answers OK, answers with another result, or hangs.
#include "network/ZJTVBase.h"
#include "network/ZJTVXml.h"
#include "tests/support/ReservedPort.h"
#include "tests/support/TVStandIn.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The items of a group as "ID:TYPE=text", in document order.
QStringList ItemsOf(const TXMLNode* group)
{
    // Only direct ITEM children are listed, so nested groups are skipped. The type is part of the
    // text, which makes an item written with the right value but the wrong type fail the
    // comparison.
    QStringList items;
    for (int i = 0; i < group->Nodes().Count(); ++i) {
        const TXMLNode* node = group->Nodes().Items(i);
        if (node->Name() == QLatin1String("ITEM"))
            items << node->AttributeAsString(QStringLiteral("ID")) + QLatin1Char(':') +
                         node->AttributeAsString(QStringLiteral("TYPE")) + QLatin1Char('=') + node->Text();
    }
    return items;
}

QStringList GroupIDsOf(const TXMLNode* node)
{
    // Looks one level deep and keeps repeated IDs, so a list group that was made twice would show
    // up twice in the result.
    QStringList ids;
    for (int i = 0; i < node->Nodes().Count(); ++i)
        if (node->Nodes().Items(i)->Name() == QLatin1String("GROUP"))
            ids << node->Nodes().Items(i)->AttributeAsString(QStringLiteral("ID"));
    return ids;
}

// The record groups of a list group of the Action group.
std::vector<TXMLNode*> RecordsOf(const TZJTVXml& xml, const QString& list)
{
    // The pointers lead to nodes inside the document, so they may be used only while xml exists. A
    // missing list group gives an empty vector, which is why callers check the size before they
    // index.
    std::vector<TXMLNode*> records;
    TXMLNode* group = xml.GetGroup(xml.XmlAction(), list);
    if (!group)
        return records;
    // Children are taken without looking at their names, because a list group is expected to hold
    // nothing but records.
    for (int i = 0; i < group->Nodes().Count(); ++i)
        records.push_back(group->Nodes().Items(i));
    return records;
}

// The text stops inside the open Action group. A test appends the items it expects and then the
// closing tags of Action and of the root.
const char* const kEnvelopeStart = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                   "<ORVANEXML VERSION=\"1.0\"><GROUP ID=\"Header\"><GROUP ID=\"Version\">"
                                   "<ITEM ID=\"Hi\" TYPE=\"Integer\">1</ITEM><ITEM ID=\"Lo\" TYPE=\"Integer\">1</ITEM>"
                                   "</GROUP></GROUP><GROUP ID=\"Action\">";

TEST(TVXmlTest, TwoCourtsShareOneCourtsGroupInCallOrder)
{
    TZJTVXml xml(QStringLiteral("SENDTOURNAMENTINFO"));
    xml.AddActionData(QStringLiteral("TournamentID"), 77);
    xml.AddCourt(12, QStringLiteral("Centre & Court"), 2);
    xml.AddCourt(5, QStringLiteral("Court 5"), 0);
    // The whole text is compared, so order, types and escaping all count. Court 12 stays before
    // court 5 although its display order is 2 against 0: the writer does not sort. The ampersand
    // in the first name must come out as an entity.
    EXPECT_EQ(xml.AsUnicodeString(), QLatin1String(kEnvelopeStart) +
                                         QStringLiteral("<ITEM ID=\"ID\" TYPE=\"String\">SENDTOURNAMENTINFO</ITEM>"
                                                        "<ITEM ID=\"TournamentID\" TYPE=\"Integer\">77</ITEM>"
                                                        "<GROUP ID=\"Courts\">"
                                                        "<GROUP ID=\"Court\"><ITEM ID=\"ID\" TYPE=\"Integer\">12</ITEM>"
                                                        "<ITEM ID=\"Name\" TYPE=\"String\">Centre &amp; Court</ITEM>"
                                                        "<ITEM ID=\"DisplayOrder\" TYPE=\"Integer\">2</ITEM></GROUP>"
                                                        "<GROUP ID=\"Court\"><ITEM ID=\"ID\" TYPE=\"Integer\">5</ITEM>"
                                                        "<ITEM ID=\"Name\" TYPE=\"String\">Court 5</ITEM>"
                                                        "<ITEM ID=\"DisplayOrder\" TYPE=\"Integer\">0</ITEM></GROUP>"
                                                        "</GROUP></GROUP></ORVANEXML>"));
}

TEST(TVXmlTest, ListGroupsAreMadeOnceEachUnderTheActionGroup)
{
    // The calls are mixed on purpose: a second event follows a court, and a second match follows a
    // team match. Each must go back into the list group made earlier instead of opening a new one.
    TZJTVXml xml(QStringLiteral("SENDTOURNAMENTINFO"));
    xml.AddEvent(1, QStringLiteral("Men's Singles"), 1, 1);
    xml.AddCourt(2, QStringLiteral("C"), 1);
    xml.AddEvent(3, QStringLiteral("Women's Doubles"), 2, 2);
    // Default values are enough here, since only the groups and the number of records are
    // examined.
    TZJTVMatch match;
    xml.AddMatch(match);
    TZJTVTeamMatch teamMatch;
    xml.AddTeamMatch(teamMatch);
    xml.AddMatch(match);
    xml.AddMatchStatistic(1, 2, 3, 4, 75);
    xml.AddSpeedStatistic(QStringLiteral("M1"), 0, 1, 320);
    // The groups stand in the order of their first use: Events comes before Courts because the
    // first event was added before the court, and the later event does not move it.
    EXPECT_EQ(GroupIDsOf(xml.XmlAction()),
              (QStringList{"Events", "Courts", "Matches", "TeamMatches", "Statistics", "SpeedStatistics"}));
    EXPECT_EQ(RecordsOf(xml, QStringLiteral("Events")).size(), 2u);
    EXPECT_EQ(RecordsOf(xml, QStringLiteral("Matches")).size(), 2u);
    // A team match's record is a "Match" too, in its own list.
    EXPECT_EQ(GroupIDsOf(xml.GetGroup(xml.XmlAction(), QStringLiteral("TeamMatches"))), QStringList{"Match"});
    EXPECT_EQ(GroupIDsOf(xml.GetGroup(xml.XmlAction(), QStringLiteral("SpeedStatistics"))), QStringList{"Statistic"});
}

TEST(TVXmlTest, ATeamWithoutResultsCarriesOnlyItsDrawAndTeam)
{
    TZJTVXml xml(QStringLiteral("SENDTOURNAMENTINFO"));
    // Just the two keys are set. All other fields keep their defaults, and that is what makes the
    // writer stop after the keys.
    TZJTVTeamStanding empty;
    empty.DrawID = 8;
    empty.TeamID = 31;
    xml.AddTeamStanding(empty);
    // The values follow the field order of the struct: draw 8, team 32, rank 1, 6 points, 3
    // played, 2 won, 1 drawn, 0 lost, then the for and against pairs 12-5, 7-4 and 80-61, and
    // display order 1. A field inserted in the struct would shift these silently.
    TZJTVTeamStanding full{8, 32, 1, 6, 3, 2, 1, 0, 12, 5, 7, 4, 80, 61, 1};
    xml.AddTeamStanding(full);
    const auto records = RecordsOf(xml, QStringLiteral("Standings"));
    // The records are indexed below, so a wrong size has to end the test here.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->AttributeAsString(QStringLiteral("ID")), "Standing");
    EXPECT_EQ(ItemsOf(records[0]), (QStringList{"DrawID:Integer=8", "TeamID:Integer=31"}));
    // Everything but the lost count (0) is written, in order.
    EXPECT_EQ(
        ItemsOf(records[1]),
        (QStringList{"DrawID:Integer=8", "TeamID:Integer=32", "Rank:Integer=1", "MatchPoints:Integer=6",
                     "MatchesPlayed:Integer=3", "MatchesWon:Integer=2", "MatchesDraw:Integer=1",
                     "MatchesFor:Integer=12", "MatchesAgainst:Integer=5", "SetsFor:Integer=7", "SetsAgainst:Integer=4",
                     "GamesFor:Integer=80", "GamesAgainst:Integer=61", "DisplayOrder:Integer=1"}));
}

TEST(TVXmlTest, AMatchWithoutCourtLeavesTheCourtOutButWritesAllFourteenSets)
{
    // Two of the seven possible sets are filled in. The rest stay at zero and must be written all
    // the same, so that a reader finds the same fourteen set items in each match.
    TZJTVMatch match;
    match.ID = 501;
    match.DrawID = 9;
    match.RoundName = QStringLiteral("SF");
    match.Planning = 2001;
    match.T1P1MemberID = QStringLiteral("M-1");
    match.T2P1MemberID = QStringLiteral("M-3");
    match.From1 = 3001;
    match.From2 = 3002;
    match.WinnerTo = 1001;
    match.Winner = 1;
    match.Duration = 64;
    match.NumShuttles = 4;
    match.BestOf = 3;
    match.SetCount = 2;
    match.Sets[0] = {21, 15};
    match.Sets[1] = {21, 19};
    match.Official1ID = 3;
    match.DisplayOrder = 2;

    TZJTVXml xml(QStringLiteral("SENDTOURNAMENTINFO"));
    xml.AddMatch(match);
    // The same object is changed and added again. The first record must not follow the change,
    // which holds because its items were written during the first call.
    match.CourtID = 4;
    match.Court = QStringLiteral("Court 4");
    match.OOPText = QStringLiteral("Not before 10:00");
    // The half stands for noon in a day count, so the check after reloading also covers the time
    // of day and not only the date.
    match.Date = 46001.5;
    xml.AddMatch(match);
    const auto records = RecordsOf(xml, QStringLiteral("Matches"));
    ASSERT_EQ(records.size(), 2u);

    // Zero numbers such as LoserTo and ScoreStatus are written, while the court items, the
    // order-of-play text and the date are absent as long as they are not set.
    QStringList expected{
        "ID:Integer=501",          "DrawID:Integer=9",        "RoundName:String=SF",  "Planning:Integer=2001",
        "T1P1MemberID:String=M-1", "T2P1MemberID:String=M-3", "From1:Integer=3001",   "From2:Integer=3002",
        "WinnerTo:Integer=1001",   "LoserTo:Integer=0",       "Winner:Integer=1",     "ScoreStatus:Integer=0",
        "Duration:Integer=64",     "NumShuttles:Integer=4",   "BestOf:Integer=3",     "SetCount:Integer=2",
        "Set1Team1:Integer=21",    "Set1Team2:Integer=15",    "Set2Team1:Integer=21", "Set2Team2:Integer=19"};
    // Sets 3 to 7 add ten zero items, which with the four scores above makes fourteen.
    for (int set = 3; set <= 7; ++set)
        for (int team = 1; team <= 2; ++team)
            expected << QStringLiteral("Set%1Team%2:Integer=0").arg(set).arg(team);
    expected << "Official1ID:Integer=3"
             << "Official2ID:Integer=0"
             << "DisplayOrder:Integer=2";
    EXPECT_EQ(ItemsOf(records[0]), expected);

    // With a court, an order-of-play text and a date the items come in their places.
    QStringList items = ItemsOf(records[1]);
    // The text slips in after ID, DrawID and RoundName, which take places 0 to 2. Planning
    // therefore moves to 4 and the date lands at 5.
    EXPECT_EQ(items.indexOf("OOPText:String=Not before 10:00"), 3);
    // The date item shows nothing after the equals sign because its node text is empty. The value
    // itself is checked by reading the document back below.
    EXPECT_EQ(items.mid(5, 1), QStringList{"Date:DateTime="});
    // The court's place is tested relative to its neighbours. If the item were missing, courtAt
    // would be -1 and the next check would look for position -2, which indexOf does not return, so
    // the test would still fail.
    const int courtAt = int(items.indexOf("CourtID:Integer=4"));
    EXPECT_EQ(items.indexOf("Set7Team2:Integer=0"), courtAt - 1);
    EXPECT_EQ(items.indexOf("Court:String=Court 4"), courtAt + 1);
    // A second document loaded from the text shows that the date survives writing and parsing, not
    // just that it sits in the first document's memory.
    TZJTVXml read;
    read.LoadFromString(xml.AsUnicodeString());
    EXPECT_DOUBLE_EQ(read.GetItemAsDateTime(RecordsOf(read, QStringLiteral("Matches"))[1], QStringLiteral("Date")),
                     46001.5);
}

TEST(TVXmlTest, RecordsWriteTheirItemsInOrderAndLeaveEmptyTextsOut)
{
    // One row of the table: a label for failure messages, a call that writes one record and
    // returns its node, and the items that node must hold.
    struct Case {
        const char* Name;
        std::function<TXMLNode*(TZJTVXml&)> Write;
        QStringList Items;
    };
    // Argument order and item order differ. In the first draw case 1 is the type and 16 the size,
    // yet Size is written before TypeID. Swapping the two arguments would still compile, and only
    // the expected list would show it.
    const Case cases[] = {
        {"draw, not qualifying",
         [](TZJTVXml& x) { return x.AddDraw(2, 9, QStringLiteral("Main"), 1, 16, false); },
         {"EventID:Integer=2", "ID:Integer=9", "Name:String=Main", "Size:Integer=16", "TypeID:Integer=1",
          "Qualification:Bool=false"}},
        {"draw, qualifying",
         [](TZJTVXml& x) { return x.AddDraw(2, 10, QString(), 6, 8, true); },
         {"EventID:Integer=2", "ID:Integer=10", "Size:Integer=8", "TypeID:Integer=6", "Qualification:Bool=true"}},
        {"player without middle name",
         [](TZJTVXml& x) {
             return x.AddPlayer(QStringLiteral("N-7"), QStringLiteral("Ann"), QString(), QStringLiteral("Adams"), 0, 2,
                                QStringLiteral("NED"));
         },
         {"MemberID:String=N-7", "Firstname:String=Ann", "Lastname:String=Adams", "NameTypeID:Integer=0",
          "GenderID:Integer=2", "Country:String=NED"}},
        {"official",
         [](TZJTVXml& x) {
             // The empty country is left out, but the zero name type and gender stay: only texts
             // are dropped when empty, not numbers.
             return x.AddOfficial(4, QStringLiteral("Ula"), QStringLiteral("van"), QStringLiteral("Umpire"), 0, 0,
                                  QString());
         },
         {"ID:Integer=4", "Firstname:String=Ula", "Middlename:String=van", "Lastname:String=Umpire",
          "NameTypeID:Integer=0", "GenderID:Integer=0"}},
        {"entry without partner",
         [](TZJTVXml& x) { return x.AddEntry(21, 2, QStringLiteral("N-7"), QString(), 0, 0); },
         {"ID:Integer=21", "EventID:Integer=2", "P1MemberID:String=N-7", "Seed1:Integer=0", "Seed2:Integer=0"}},
        {"team",
         [](TZJTVXml& x) { return x.AddTeam(6, QStringLiteral("Smashers"), QString()); },
         {"ID:Integer=6", "Name:String=Smashers"}},
        {"tournament",
         [](TZJTVXml& x) { return x.AddTournament(77, 0, QStringLiteral("SITE"), QString(), QStringLiteral("Open")); },
         {"ID:Integer=77", "TypeID:Integer=0", "Code:String=SITE", "Name:String=Open"}},
        {"team match without result",
         [](TZJTVXml& x) {
             // With the keys, planning and both teams set but no result, the record must end after
             // T2ID.
             TZJTVTeamMatch m;
             m.ID = 40;
             m.DrawID = 3;
             m.Planning = 1001;
             m.T1ID = 6;
             m.T2ID = 7;
             return x.AddTeamMatch(m);
         },
         {"ID:Integer=40", "DrawID:Integer=3", "Planning:Integer=1001", "T1ID:Integer=6", "T2ID:Integer=7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a new document, so its record cannot depend on groups left by the case
        // before.
        TZJTVXml xml(QStringLiteral("SENDTOURNAMENTINFO"));
        TXMLNode* record = c.Write(xml);
        // ItemsOf follows the pointer without a check. A null here ends the whole test, so the
        // remaining cases would not run.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(ItemsOf(record), c.Items);
    }
}

TEST(TVXmlTest, WritersWithoutActionGroupRaiseNoActionNode)
{
    // The writers cover different kinds of records, because each has to find the Action group
    // before it can add its list group.
    const std::function<void(TZJTVXml&)> writers[] = {
        [](TZJTVXml& x) { x.AddTournament(1, 0, QString(), QString(), QString()); },
        [](TZJTVXml& x) { x.AddCourt(1, QString(), 0); },
        [](TZJTVXml& x) { x.AddPlayer(QStringLiteral("M"), QString(), QString(), QString(), 0, 0, QString()); },
        [](TZJTVXml& x) { x.AddMatch(TZJTVMatch()); },
        [](TZJTVXml& x) { x.AddTeamStanding(TZJTVTeamStanding()); },
    };
    for (const auto& write : writers) {
        // A document made without a command name has no Action group yet.
        TZJTVXml empty;
        try {
            write(empty);
            // This marks the failure without leaving the loop, so the other writers are still
            // tried.
            ADD_FAILURE() << "no exception";
        } catch (const Exception& error) {
            // The exception type is a general one, so the message is what proves that the missing
            // group was the cause.
            EXPECT_EQ(error.Message(), "No Action Node");
        }
    }
}

class TVClientTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_NE(Held.Port(), 0);
        ASSERT_TRUE(StandIn.Start(Held.Port()));
        Client.SetServerName(QStringLiteral("127.0.0.1"));
        Client.SetServerPort(StandIn.Port());
    }

    bool SendPlayers()
    {
        TZJTVXml xml(QStringLiteral("SENDPLAYERS"));
        xml.AddActionData(QStringLiteral("OrganizationID"), 24);
        xml.AddPlayer(QStringLiteral("N-7"), QStringLiteral("Ann"), QString(), QStringLiteral("Adams"), 0, 2,
                      QString());
        return Client.SendXml(xml);
    }

    // The stand-in's port, held for the whole test: once it stops, a send is refused there.
    TReservedPort Held;
    TTVStandIn StandIn;
    TZJTVClient Client;
};

TEST_F(TVClientTest, TheClientSendsOnlyAndItsServersStayOff)
{
    EXPECT_EQ(Client.Timeout(), 15000);
    EXPECT_FALSE(Client.Enabled());
    ASSERT_TRUE(SendPlayers());
    // Asked again after a successful send, because sending must not switch the client's own
    // servers on.
    EXPECT_FALSE(Client.Enabled());
    ASSERT_EQ(StandIn.Actions(), QStringList{"SENDPLAYERS"});
    // The received document is kept in a variable because the player nodes examined below belong
    // to it.
    const auto received = StandIn.Last();
    EXPECT_EQ(received->GetItemAsInteger(received->XmlAction(), QStringLiteral("OrganizationID")), 24);
    const auto players = RecordsOf(*received, QStringLiteral("Players"));
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(received->GetItemAsString(players[0], QStringLiteral("Lastname")), "Adams");
}

TEST_F(TVClientTest, AReplyOtherThanResultOneIsAFailedSend)
{
    StandIn.SetResult(2);
    EXPECT_FALSE(SendPlayers());
    // A good reply afterwards shows that a refused message does not spoil the client for the next
    // one.
    StandIn.SetResult(1);
    EXPECT_TRUE(SendPlayers());
    // This is the other way to fail: nobody is listening, so no reply arrives at all.
    StandIn.Stop();
    EXPECT_FALSE(SendPlayers());
}

TEST_F(TVClientTest, ATVSystemThatNeverAnswersFailsTheSendAfterTheTimeOut)
{
    StandIn.SetSilent(true);
    Client.SetTimeout(300);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(SendPlayers());
    // The limit lies far above the 300 ms set here, to allow for a slow machine, and below the
    // default of 15000 ms. A client that ignored the setting would therefore fail this check.
    EXPECT_LT(timer.elapsed(), 10000);
    // On a busy machine the client may give up before the stand-in's thread has read what it was sent: the
    // request is in the stand-in's socket all the same.
    QDeadlineTimer recorded(10000);
    // Polls every 10 ms for at most ten seconds. If the time runs out, the list is still empty and
    // the comparison below reports it.
    while (StandIn.Actions().isEmpty() && !recorded.hasExpired())
        QThread::msleep(10);
    EXPECT_EQ(StandIn.Actions(), QStringList{"SENDPLAYERS"});
}

} // namespace
