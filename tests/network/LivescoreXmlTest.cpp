// The court network's message document: its envelope, the action items and each group writer's items.
#include "network/LivescoreXml.h"
#include "network/ZJTVXml.h"

#include <gtest/gtest.h>

namespace {
// The line break after the prolog is the only one in the expected text; everything from the root
// element on is a single line.
const QString kLivescoreProlog = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
// Groups and items are told apart by their ID attribute, not by element name, and the version is a
// nested group with separate Hi and Lo items. The root is left open here so that each test can
// append its own Action group and closing tag.
const QString kLivescoreHeader = QStringLiteral(
    "<ORVANEXML VERSION=\"1.0\"><GROUP ID=\"Header\"><GROUP ID=\"Version\"><ITEM ID=\"Hi\" TYPE=\"Integer\">1</ITEM>"
    "<ITEM ID=\"Lo\" TYPE=\"Integer\">1</ITEM></GROUP></GROUP>");

// The IDs of a group's ITEM children, in order.
QStringList ItemIDs(const TXMLNode* group)
{
    QStringList ids;
    // Child GROUP elements are skipped, and so are the items inside them: only the direct items of
    // the group are listed.
    for (int i = 0; i < group->Nodes().Count(); ++i)
        if (group->Nodes().Items(i)->Name() == QLatin1String("ITEM"))
            ids << group->Nodes().Items(i)->AttributeAsString(QStringLiteral("ID"));
    return ids;
}

TEST(LivescoreXmlTest, RegisterEnvelopeIsTheGoldenText)
{
    // Compares the complete text, so a change in attribute order, spacing or line ends fails as
    // well as a change in content.
    TLivescoreXml message(QStringLiteral("REGISTER"));
    EXPECT_EQ(message.AsUnicodeString(),
              kLivescoreProlog + kLivescoreHeader +
                  QStringLiteral("<GROUP ID=\"Action\"><ITEM ID=\"ID\" TYPE=\"String\">REGISTER</ITEM></GROUP>"
                                 "</ORVANEXML>"));
    EXPECT_EQ(message.LocalFormatSettings.DecimalSeparator, QLatin1Char('.'));
    // Without an action name the Action group has no ID.
    TLivescoreXml unnamed{QString()};
    // The group itself is still written, as an empty element, so a message without an action name
    // keeps the full envelope.
    EXPECT_EQ(unnamed.AsUnicodeString(),
              kLivescoreProlog + kLivescoreHeader + QStringLiteral("<GROUP ID=\"Action\" /></ORVANEXML>"));
}

TEST(LivescoreXmlTest, LoadingFindsTheRootAndGroupsInAnyCase)
{
    TLivescoreXml received;
    // The root is in lower case and the group IDs are "header" and "ACTION", none of them spelled
    // as the writer spells them, yet all three nodes must be found.
    received.LoadFromString(QStringLiteral("<?xml version=\"1.0\"?><orvanexml><GROUP ID=\"header\"/>"
                                           "<GROUP ID=\"ACTION\"><ITEM ID=\"ID\" TYPE=\"String\">PING</ITEM></GROUP>"
                                           "</orvanexml>"));
    ASSERT_NE(received.XmlRoot(), nullptr);
    ASSERT_NE(received.XmlHeader(), nullptr);
    // Stops the test if the group is missing, as the next line reads from it.
    ASSERT_NE(received.XmlAction(), nullptr);
    EXPECT_EQ(received.GetItemAsString(received.XmlAction(), QStringLiteral("ID")), QStringLiteral("PING"));

    // A text without the root leaves all three absent, also after a document that had them.
    received.LoadFromString(QStringLiteral("<OTHER><GROUP ID=\"Action\"/></OTHER>"));
    // The same object is loaded a second time, so the nodes found in the first document must be
    // forgotten; kept pointers would refer to a document that has been replaced.
    EXPECT_EQ(received.XmlRoot(), nullptr);
    EXPECT_EQ(received.XmlHeader(), nullptr);
    EXPECT_EQ(received.XmlAction(), nullptr);
    // Without an Action group AddActionData returns null, whereas AddActionResult and
    // AddActionResultCode throw.
    EXPECT_EQ(received.AddActionData(QStringLiteral("X"), 1), nullptr);
}

TEST(LivescoreXmlTest, ActionItemsAndResults)
{
    TLivescoreXml reply(QStringLiteral("REPLY"));
    // An empty text writes no item and returns null, so "Empty" does not appear in the list of IDs
    // below.
    EXPECT_EQ(reply.AddActionData(QStringLiteral("Empty"), QString()), nullptr);
    ASSERT_NE(reply.AddActionData(QStringLiteral("Code"), "C1"), nullptr);
    ASSERT_NE(reply.AddActionData(QStringLiteral("Count"), 3), nullptr);
    ASSERT_NE(reply.AddActionData(QStringLiteral("Busy"), true), nullptr);
    // A result with a message adds three items and one without adds two. Results are appended and
    // do not replace earlier ones, so Action and Result occur twice.
    reply.AddActionResult(QStringLiteral("SETMATCH"), 2, QStringLiteral("Tournament not defined"));
    reply.AddActionResult(QStringLiteral("SETMATCH"), 1);
    reply.AddActionResultCode(7);
    // Ten items in call order: the ID from the constructor, three data items, three for the first
    // result, two for the second and the final ResultCode.
    EXPECT_EQ(ItemIDs(reply.XmlAction()), (QStringList{"ID", "Code", "Count", "Busy", "Action", "Result", "Message",
                                                       "Action", "Result", "ResultCode"}));
    EXPECT_EQ(reply.GetItemAsString(reply.XmlAction(), QStringLiteral("Busy")), QStringLiteral("true"));
    // Only the first result has a message, so this lookup by ID has a single item to find.
    EXPECT_EQ(reply.GetItemAsString(reply.XmlAction(), QStringLiteral("Message")),
              QStringLiteral("Tournament not defined"));
}

TEST(LivescoreXmlTest, WritersThatNeedTheActionGroupFailWithoutIt)
{
    // Built without an action name argument, the document has no Action group at all, unlike one
    // built with an empty name, which has an empty group.
    TLivescoreXml empty;
    // Passes only if the call throws an Exception with exactly this message. A call that returns
    // normally is recorded as a failure, and the remaining calls are still tried.
    const auto expectNoActionNode = [](const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("No Action Node"));
        }
    };
    expectNoActionNode([&] { empty.AddActionResult(QStringLiteral("X"), 1, QStringLiteral("m")); });
    expectNoActionNode([&] { empty.AddActionResult(QStringLiteral("X"), 1); });
    expectNoActionNode([&] { empty.AddActionResultCode(1); });
    expectNoActionNode([&] { empty.AddClientInfo(QStringLiteral("n"), 1, 2, QStringLiteral("ip"), 3, 4, 5, 6); });
    expectNoActionNode([&] { empty.AddClientInfo(QStringLiteral("c"), QStringLiteral("n"), 1, 2); });
    // The empty arguments do not let the call slip through: a missing Action group is an error
    // even when there is hardly anything to write.
    expectNoActionNode([&] { empty.AddDevice({}, {}, {}, 0, {}, 0, 0, 0); });
    expectNoActionNode([&] { empty.AddTournament({}, {}, {}, {}, 0); });
    expectNoActionNode([&] { empty.AddTeamMatchScore(1, {}, 2, 3, 4); });
    // The writers given a node work without one.
    TXMLNode* node = empty.XmlDoc()->Document()->Nodes().Add(QStringLiteral("X"));
    EXPECT_NE(empty.AddCourt(node, QStringLiteral("C1")), nullptr);
}

// One row of the writer table: Write calls a single writer on a fresh message and returns the
// group it made, which must carry the ID in Group and hold exactly the items in Items, in that
// order. Name becomes part of the test name, so it must be unique and consist of letters, digits
// or underscores.
struct TWriterCase {
    const char* Name;
    std::function<TXMLNode*(TLivescoreXml&)> Write;
    QString Group;
    QStringList Items;
};

// The fixture holds no state; each case builds its own message in the test body, so no writer sees
// what another one wrote.
class LivescoreWriterTest : public ::testing::TestWithParam<TWriterCase> {};

TEST_P(LivescoreWriterTest, WritesItsGroupWithItsItemsInOrder)
{
    TLivescoreXml message(QStringLiteral("SETMATCHONCOURT"));
    TXMLNode* group = GetParam().Write(message);
    // A writer that returns null ends the case here, before the group is read.
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->AttributeAsString(QStringLiteral("ID")), GetParam().Group);
    // Compares the IDs and their order but not the values, so an argument stored under the wrong
    // ID would not show up here.
    EXPECT_EQ(ItemIDs(group), GetParam().Items);
}

// The parent for writers that take a node, such as AddCourt and AddTeam. AddClientInfo, AddDevice,
// AddTournament and AddTeamMatchScore find the Action group by themselves.
TXMLNode* Action(TLivescoreXml& m)
{
    return m.XmlAction();
}

// Has letters outside ASCII, so the clone test below can show that they survive.
const QString kName = QStringLiteral("Núñez");

// Each row becomes a test of its own, such as
// Writers/LivescoreWriterTest.WritesItsGroupWithItsItemsInOrder/ClientInfo. Whether a zero is
// written depends on the item: a set with winner 0 still has its Winner item, and a score of 15 to
// 0 has its T2, but a start time of 0 leaves StartTime out. An empty code likewise leaves a match
// with its ID alone.
INSTANTIATE_TEST_SUITE_P(
    Writers, LivescoreWriterTest,
    ::testing::Values(
        TWriterCase{"ClientInfo",
                    [](TLivescoreXml& m) {
                        // Eight values give eight items, so the final 0 is written as VersionLo
                        // and not dropped.
                        return m.AddClientInfo(QStringLiteral("PC1"), 1, 2, QStringLiteral("10.0.0.2"), 9010, 3, 1, 0);
                    },
                    "Client",
                    {"Name", "TypeID", "SubTypeID", "IP", "Port", "SportID", "VersionHi", "VersionLo"}},
        TWriterCase{"ClientCode",
                    [](TLivescoreXml& m) { return m.AddClientInfo(QStringLiteral("D1"), QStringLiteral("Dev"), 1, 2); },
                    "Client",
                    {"Code", "Name", "TypeID", "SubTypeID"}},
        TWriterCase{"PowerInfo",
                    [](TLivescoreXml& m) { return m.AddPowerInfo(Action(m), 1, 8, 90); },
                    "Power",
                    {"PowerTypeID", "BatteryTypeID", "BatteryLife"}},
        TWriterCase{"Device",
                    [](TLivescoreXml& m) {
                        // The power type 0 is written too. The group returned is the device's own
                        // one, not the Devices group around it.
                        return m.AddDevice(QStringLiteral("D1"), QStringLiteral("Tablet"), QStringLiteral("10.0.0.9"),
                                           1, QStringLiteral("C1"), 0, 1, 55);
                    },
                    "Device",
                    {"Code", "Name", "IP", "State", "CourtCode", "PowerTypeID", "BatteryTypeID", "BatteryLife"}},
        TWriterCase{"Tournament",
                    [](TLivescoreXml& m) {
                        // The link code comes before the name, in the arguments as in the items.
                        return m.AddTournament(QStringLiteral("7"), QStringLiteral("T"), QStringLiteral("L"), kName, 2);
                    },
                    "Tournament",
                    {"ID", "Code", "LinkCode", "Name", "SportID"}},
        TWriterCase{
            "Court", [](TLivescoreXml& m) { return m.AddCourt(Action(m), QStringLiteral("C1")); }, "Court", {"Code"}},
        TWriterCase{"TeamMatchScore",
                    [](TLivescoreXml& m) { return m.AddTeamMatchScore(3, QStringLiteral("C3"), 12, 2, 1); },
                    "Match",
                    {"CourtID", "CourtCode", "MatchID", "Team1Points", "Team2Points"}},
        TWriterCase{"Match", [](TLivescoreXml& m) { return m.AddMatch(Action(m), 12, QString()); }, "Match", {"ID"}},
        TWriterCase{"TeamWithoutPointsOrSeeds",
                    [](TLivescoreXml& m) {
                        // The empty country name and the zero points and seeds leave no items, so
                        // only three of the seven remain. The group's ID is the text passed in,
                        // here "Team1".
                        return m.AddTeam(Action(m), QStringLiteral("Team1"), 4, kName, QString(), QStringLiteral("ESP"),
                                         0, 0, 0);
                    },
                    "Team1",
                    {"XZJID", "Name", "CountryCode"}},
        TWriterCase{"TeamWithAll",
                    [](TLivescoreXml& m) {
                        // With every value given, all seven items appear; the optional ones keep
                        // their fixed places between the others.
                        return m.AddTeam(Action(m), QStringLiteral("Team2"), 5, kName, QStringLiteral("Spain"),
                                         QStringLiteral("ESP"), 1, 3, 4);
                    },
                    "Team2",
                    {"XZJID", "Name", "CountryName", "CountryCode", "Points", "Seed1", "Seed2"}},
        TWriterCase{"PlayerAlwaysWithItsID",
                    [](TLivescoreXml& m) {
                        // The ID is written even when it is 0, while empty texts and a name type
                        // of 0 are left out.
                        return m.AddPlayer(Action(m), QStringLiteral("Player1"), 0, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                           0);
                    },
                    "Player1",
                    {"XZJID"}},
        TWriterCase{"PlayerWithAll",
                    [](TLivescoreXml& m) {
                        // Eleven values, none empty or zero, give all eleven items.
                        return m.AddPlayer(Action(m), QStringLiteral("Player3"), 9, "M1", "F1", "12", "Li", "X", "Wei",
                                           "China", "CHN", "Club", 1);
                    },
                    "Player3",
                    {"XZJID", "MemberID", "ForeignID", "Number", "Firstname", "Middlename", "Lastname", "CountryName",
                     "CountryCode", "Club", "NameTypeID"}},
        TWriterCase{"Official",
                    [](TLivescoreXml& m) {
                        // Seven values give four items: the two empty texts and the final 0 are
                        // left out. Unlike a player, an official has no XZJID item.
                        return m.AddOfficial(Action(m), QStringLiteral("Official2"), "M", "A", "", "B", "", "NED", 0);
                    },
                    "Official2",
                    {"MemberID", "Firstname", "Lastname", "CountryCode"}},
        TWriterCase{"SetWithoutStartTime",
                    [](TLivescoreXml& m) { return m.AddSet(Action(m), 1, 1, 6, 4, 1, 0, 0); },
                    "Set",
                    {"ID", "TypeID", "T1", "T2", "Winner", "SettingID"}},
        TWriterCase{"SetWithStartTime",
                    [](TLivescoreXml& m) { return m.AddSet(Action(m), 2, 1, 0, 0, 0, 1, 45000.5); },
                    "Set",
                    {"ID", "TypeID", "T1", "T2", "Winner", "SettingID", "StartTime"}},
        TWriterCase{"Game",
                    [](TLivescoreXml& m) { return m.AddGame(Action(m), 1, 1, 3, 5, 2); },
                    "Game",
                    {"ID", "TypeID", "T1", "T2", "Winner"}},
        TWriterCase{"GameScore",
                    [](TLivescoreXml& m) { return m.AddGameScore(Action(m), 3, 15, 0); },
                    "Score",
                    {"ID", "T1", "T2"}}),
    [](const ::testing::TestParamInfo<TWriterCase>& info) { return std::string(info.param.Name); });

TEST(LivescoreXmlTest, DevicesShareOneDevicesGroup)
{
    TLivescoreXml message(QStringLiteral("DEVICES"));
    TXMLNode* first = message.AddDevice(QStringLiteral("D1"), {}, {}, 0, {}, 0, 0, 0);
    // The second call must find the Devices group that the first one made; a new group for each
    // device would give the two nodes different parents.
    TXMLNode* second = message.AddDevice(QStringLiteral("D2"), {}, {}, 0, {}, 0, 0, 0);
    EXPECT_EQ(first->Parent(), second->Parent());
    TXMLNode* devices = message.GetGroup(message.XmlAction(), QStringLiteral("Devices"));
    ASSERT_NE(devices, nullptr);
    // Exactly two children: the group holds the two devices and no items of its own.
    EXPECT_EQ(devices->Nodes().Count(), 2);
    EXPECT_EQ(first->Parent(), devices);
}

TEST(LivescoreXmlTest, CloneAndReceivedTextKeepAccentedNames)
{
    TLivescoreXml message(QStringLiteral("SETMATCHONCOURT"));
    message.AddTeam(message.XmlAction(), QStringLiteral("Team1"), 1, kName, {}, {}, 0, 0, 0);
    const auto copy = message.Clone();
    // The clone must be a separate object, and its text is then compared with that of the
    // original.
    EXPECT_NE(copy.get(), &message);
    EXPECT_EQ(copy->AsUnicodeString(), message.AsUnicodeString());
    // The lookup starts at the clone's own Action group, so the name read below comes from the
    // copied nodes and not from the original message.
    TXMLNode* team = copy->GetGroup(copy->XmlAction(), QStringLiteral("Team1"));
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(copy->GetItemAsString(team, QStringLiteral("Name")), kName);
}

TEST(LivescoreXmlTest, TheTVDocumentSharesTheEnvelope)
{
    TZJTVXml tv(QStringLiteral("SENDPLAYERS"));
    TLivescoreXml court(QStringLiteral("SENDPLAYERS"));
    // With the same action name both classes must give identical text, from the prolog to the
    // closing root tag, so a change to the envelope has to hold for both.
    EXPECT_EQ(tv.AsUnicodeString(), court.AsUnicodeString());
}

} // namespace
