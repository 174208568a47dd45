// The workstation network's message document: its envelope with password, tournament code and address,
// and every record writer.
#include "network/ZJMCXml.h"

#include <gtest/gtest.h>

namespace {

// Walks only the direct children, so items inside nested groups are not listed. The IDs come back
// in document order, which lets one list comparison check presence, absence and order together. A
// group without items gives an empty list; a null group is not allowed, since it is dereferenced
// at once.
QStringList ItemIDsOf(const TXMLNode* group)
{
    QStringList ids;
    for (int i = 0; i < group->Nodes().Count(); ++i)
        if (group->Nodes().Items(i)->Name() == QLatin1String("ITEM"))
            ids << group->Nodes().Items(i)->AttributeAsString(QStringLiteral("ID"));
    return ids;
}

// Counterpart of ItemIDsOf for nested groups. Repeated IDs are kept, so two records in one
// collection show up as two equal entries and a collection made twice would be noticed.
QStringList GroupIDsOf(const TXMLNode* node)
{
    QStringList ids;
    for (int i = 0; i < node->Nodes().Count(); ++i)
        if (node->Nodes().Items(i)->Name() == QLatin1String("GROUP"))
            ids << node->Nodes().Items(i)->AttributeAsString(QStringLiteral("ID"));
    return ids;
}

// The address provider is static and therefore shared by all messages. This fixture fixes it for
// each test, so the Client group does not depend on the machine that runs the test.
class ZJMCXmlTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Two addresses rather than one, so that a test can tell the first address from a joined
        // list or from the last one.
        TZJMCXml::SetLocalAddressProvider([] { return QStringList{"192.168.1.7", "10.0.5.44"}; });
    }
    // The provider would otherwise outlive the test, and later tests, among them those of
    // ZJMCRecordTest that do not use this fixture, would still get the fixed addresses.
    void TearDown() override { TZJMCXml::SetLocalAddressProvider({}); }
};

// Compares the complete text, so attribute order, item order and spacing are all pinned. The three
// constructor arguments end up in the Action group: PING as item ID, secret as Password and T-2026
// as Unicode. The address comes from the provider.
TEST_F(ZJMCXmlTest, ANewMessageHasTheEnvelopeInDocumentOrder)
{
    TZJMCXml message(QStringLiteral("PING"), QStringLiteral("secret"), QStringLiteral("T-2026"));
    // The declaration is followed by a carriage return and line feed, while the elements follow
    // each other with no white space between them. Indenting the output would break this
    // comparison.
    EXPECT_EQ(message.AsUnicodeString(),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<ORVANEXML VERSION=\"1.0\"><GROUP ID=\"Header\"><GROUP ID=\"Version\">"
                             "<ITEM ID=\"Hi\" TYPE=\"Integer\">1</ITEM><ITEM ID=\"Lo\" TYPE=\"Integer\">1</ITEM>"
                             "</GROUP></GROUP><GROUP ID=\"Action\"><ITEM ID=\"ID\" TYPE=\"String\">PING</ITEM>"
                             "<ITEM ID=\"Password\" TYPE=\"String\">secret</ITEM>"
                             "<ITEM ID=\"Unicode\" TYPE=\"String\">T-2026</ITEM></GROUP>"
                             "<GROUP ID=\"Client\"><ITEM ID=\"IP\" TYPE=\"String\">192.168.1.7</ITEM></GROUP>"
                             "</ORVANEXML>"));
    // Float items rely on a decimal point; SettingValuesByOverload expects texts such as 0.25.
    EXPECT_EQ(message.LocalFormatSettings.DecimalSeparator, QLatin1Char('.'));
}

TEST_F(ZJMCXmlTest, EmptyTextsAreLeftOutAndReadBackEmpty)
{
    // Replaces the fixture's provider before the message is built, so that the envelope has no
    // address to write.
    TZJMCXml::SetLocalAddressProvider([] { return QStringList(); });
    TZJMCXml message(QStringLiteral("LOGIN"), QString(), QString());
    EXPECT_EQ(ItemIDsOf(message.XmlAction()), QStringList{"ID"});
    // The Client group itself is still there, only its IP item is missing.
    EXPECT_TRUE(ItemIDsOf(message.XmlClient()).isEmpty());

    // A default-constructed message gets its groups from the loaded text, so this checks that the
    // reader finds Header, Action and Client even when optional items, or all items of a group,
    // are absent.
    TZJMCXml received;
    received.LoadFromString(message.AsUnicodeString());
    ASSERT_NE(received.XmlAction(), nullptr);
    ASSERT_NE(received.XmlClient(), nullptr);
    ASSERT_NE(received.XmlHeader(), nullptr);
    // A missing item reads as an empty text. With this call alone a reader cannot tell a left-out
    // password from an empty one; NodeExists makes that difference.
    EXPECT_EQ(received.GetItemAsString(received.XmlAction(), QStringLiteral("Password")), QString());
    EXPECT_EQ(received.GetItemAsString(received.XmlAction(), QStringLiteral("ID")), QStringLiteral("LOGIN"));
}

// An empty action name leaves out the Action item, but the result code is still written. The items
// from the constructor stay in front, and Result is appended behind them.
TEST_F(ZJMCXmlTest, AReplyToAWrongPasswordHasResultThreeAndNoAction)
{
    TZJMCXml reply(QStringLiteral("REPLY"), QStringLiteral("own"), QStringLiteral("T1"));
    reply.AddActionResult(QString(), 3);
    EXPECT_EQ(ItemIDsOf(reply.XmlAction()), (QStringList{"ID", "Password", "Unicode", "Result"}));
    EXPECT_EQ(reply.GetItemAsInteger(reply.XmlAction(), QStringLiteral("Result")), 3);
    // Checked by existence, because reading the item as text would give an empty string whether or
    // not it was there.
    EXPECT_FALSE(reply.NodeExists(reply.XmlAction(), QStringLiteral("Action")));
}

// A default-constructed message has no Action group until something is loaded. The two families of
// writers react differently: AddActionData returns null and writes nothing, while the result
// writers throw.
TEST_F(ZJMCXmlTest, WithoutActionGroupResultsRaiseAndDataIsNotWritten)
{
    TZJMCXml empty;
    // The text, integer and boolean overloads are called in turn, since each of them has to handle
    // the missing group.
    EXPECT_EQ(empty.AddActionData(QStringLiteral("X"), QStringLiteral("y")), nullptr);
    EXPECT_EQ(empty.AddActionData(QStringLiteral("X"), 1), nullptr);
    EXPECT_EQ(empty.AddActionData(QStringLiteral("X"), true), nullptr);
    // Each call is wrapped in a function so that one loop can check them all. The lambdas hold a
    // reference to the message, which outlives the loop.
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { empty.AddActionResult(QStringLiteral("A"), 2, QStringLiteral("m")); },
             [&] { empty.AddActionResult(QStringLiteral("A"), 1); }, [&] { empty.AddActionResultCode(5); }}) {
        // A try block instead of EXPECT_THROW, because the message text is compared as well.
        // ADD_FAILURE does not leave the test, so the remaining calls are still tried when one
        // fails to throw.
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("No Action Node"));
        }
    }
}

TEST_F(ZJMCXmlTest, LoadingATextWithoutRootForgetsTheGroupsOfThePreviousDocument)
{
    // The constructor has filled all three groups, so the nulls expected further down can only
    // come from the load.
    TZJMCXml message(QStringLiteral("PING"), QStringLiteral("p"), QStringLiteral("t"));
    // Well-formed XML, but its root is NOTHING instead of ORVANEXML. Loading it raises no error
    // here; the caller notices the wrong document by the null groups.
    message.LoadFromString(QStringLiteral("<?xml version=\"1.0\"?><NOTHING/>"));
    EXPECT_EQ(message.XmlHeader(), nullptr);
    EXPECT_EQ(message.XmlAction(), nullptr);
    EXPECT_EQ(message.XmlClient(), nullptr);
    // Writing now fails cleanly instead of reaching the freed groups.
    EXPECT_THROW(message.AddActionResult(QStringLiteral("PING"), 1), Exception);
    // Same outcome as for a message that never had an Action group: null is returned and nothing
    // is thrown.
    EXPECT_EQ(message.AddActionData(QStringLiteral("X"), 1), nullptr);
}

// The second half changes the provider between two calls. An address remembered from the first
// call would make the test fail, so a new provider has to take effect at once.
TEST_F(ZJMCXmlTest, GetLocalIPIsTheFirstAddress)
{
    EXPECT_EQ(TZJMCXml::GetLocalIP(), QStringLiteral("192.168.1.7"));
    TZJMCXml::SetLocalAddressProvider([] { return QStringList(); });
    EXPECT_EQ(TZJMCXml::GetLocalIP(), QString());
}

// One row of the table below: a writer call and the place and shape of the record it must produce.
// The rows are filled by position, so the order of the fields matters.
struct TRecordCase {
    // Becomes the last part of the test's name, so it has to be unique among the rows and consist
    // of letters and digits.
    const char* Name;
    // Gets the message and its Tournament group and returns the record that was written, not the
    // collection around it.
    std::function<TXMLNode*(TZJMCXml&, TXMLNode*)> Write;
    // ID of the group directly around the record.
    QString Collection;
    QString Record;
    // The exact items in document order. An optional item that must be left out is tested by not
    // listing it here.
    QStringList Items;
    // Comes last with a default so that rows can omit it; only the two set rows name another
    // parent, because their collection lies inside a match.
    QString Parent = QStringLiteral("Tournament"); // the group that holds the collection
};

class ZJMCRecordTest : public ::testing::TestWithParam<TRecordCase> {};

// Starts from the returned record and climbs through its parents, so the place in the tree is
// checked without searching for it. For a district the path is District, Districts, Tournament.
TEST_P(ZJMCRecordTest, WritesItsRecordIntoItsCollection)
{
    // Each row gets its own message, so no collection is left over from another row.
    TZJMCXml message(QStringLiteral("REPLY"), QString(), QString());
    TXMLNode* tournament =
        message.AddGroup(message.AddGroup(message.XmlRoot(), QStringLiteral("Result")), QStringLiteral("Tournament"));
    TXMLNode* record = GetParam().Write(message, tournament);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->AttributeAsString(QStringLiteral("ID")), GetParam().Record);
    // Stops before the next line dereferences the parent, as the check on the grandparent does for
    // its level.
    ASSERT_NE(record->Parent(), nullptr);
    EXPECT_EQ(record->Parent()->AttributeAsString(QStringLiteral("ID")), GetParam().Collection);
    ASSERT_NE(record->Parent()->Parent(), nullptr);
    EXPECT_EQ(record->Parent()->Parent()->AttributeAsString(QStringLiteral("ID")), GetParam().Parent);
    // Compares item names only. The values passed by the rows are not looked at here.
    EXPECT_EQ(ItemIDsOf(record), GetParam().Items);
}

using M = TZJMCXml;
using N = TXMLNode*;

// Some writers have two rows because an argument decides whether an item appears. An empty
// abbreviation drops Abbreviation and a day of 0 drops Date. For the tie-break the limit is
// different: -1 drops TB, but 0 is a real score and is written, so 7, 6, 0 gives T1, T2 and TB.
INSTANTIATE_TEST_SUITE_P(
    Writers, ZJMCRecordTest,
    ::testing::Values(
        TRecordCase{"District",
                    [](M& m, N t) { return m.AddDistrict(t, 1, "North", "N"); },
                    "Districts",
                    "District",
                    {"ID", "Name", "Abbreviation"}},
        TRecordCase{"DistrictWithoutAbbreviation",
                    [](M& m, N t) { return m.AddDistrict(t, 1, "North", ""); },
                    "Districts",
                    "District",
                    {"ID", "Name"}},
        TRecordCase{"Club",
                    [](M& m, N t) { return m.AddClub(t, 2, "TC", "T"); },
                    "Clubs",
                    "Club",
                    {"ID", "Name", "Abbreviation"}},
        TRecordCase{
            "Location", [](M& m, N t) { return m.AddLocation(t, 3, "Park"); }, "Locations", "Location", {"ID", "Name"}},
        TRecordCase{"Court", [](M& m, N t) { return m.AddCourt(t, 4, "Centre"); }, "Courts", "Court", {"ID", "Name"}},
        TRecordCase{"LeagueScoringFormat",
                    [](M& m, N t) { return m.AddLeagueScoringFormat(t, 5, "Std", true); },
                    "LeagueScoringFormats",
                    "LeagueScoringFormat",
                    {"ID", "Name", "IsDefault"}},
        TRecordCase{"LeagueScoringFormatItem",
                    [](M& m, N t) { return m.AddLeagueScoringFormatItem(t, 6, 5, 1, 2); },
                    "LeagueScoringFormatItems",
                    "LeagueScoringFormatItem",
                    {"ID", "LeagueScoringFormatID", "MatchTypeID", "ScoringFormatID"}},
        TRecordCase{"ScoringFormat",
                    [](M& m, N t) { return m.AddScoringFormat(t, 7, "Best of 3", 3, 1, 2, 0, false); },
                    "ScoringFormats",
                    "ScoringFormat",
                    {"ID", "Name", "NumSets", "SetType", "LastSetType", "Score", "IsDefault"}},
        TRecordCase{
            "League", [](M& m, N t) { return m.AddLeague(t, 8, "First"); }, "Leagues", "League", {"ID", "Name"}},
        TRecordCase{"Event", [](M& m, N t) { return m.AddEvent(t, 9, "MS"); }, "Events", "Event", {"ID", "Name"}},
        TRecordCase{"Stage",
                    [](M& m, N t) { return m.AddStage(t, 10, "Main", 9, 1, 2); },
                    "Stages",
                    "Stage",
                    {"ID", "Name", "EventID", "StageType", "DisplayOrder"}},
        TRecordCase{"Draw",
                    [](M& m, N t) { return m.AddDraw(t, 11, 9, "Main draw"); },
                    "Draws",
                    "Draw",
                    {"ID", "EventID", "Name"}},
        TRecordCase{
            "Payment", [](M& m, N t) { return m.AddPayment(t, 12, 12.5); }, "Payments", "Payment", {"ID", "Amount"}},
        TRecordCase{"TeamPlayer",
                    [](M& m, N t) { return m.AddTeamPlayer(t, 13, 14); },
                    "TeamPlayers",
                    "TeamPlayer",
                    {"TeamID", "PlayerID"}},
        TRecordCase{"TournamentDay",
                    [](M& m, N t) { return m.AddTournamentDay(t, 15, 46000); },
                    "TournamentDays",
                    "TournamentDay",
                    {"ID", "Date"}},
        TRecordCase{"TournamentDayWithoutDate",
                    [](M& m, N t) { return m.AddTournamentDay(t, 15, 0); },
                    "TournamentDays",
                    "TournamentDay",
                    {"ID"}},
        TRecordCase{"Player", [](M& m, N t) { return m.AddPlayer(t, 16); }, "Players", "Player", {"ID"}},
        TRecordCase{"Team", [](M& m, N t) { return m.AddTeam(t, 17, "Team A"); }, "Teams", "Team", {"ID", "Name"}},
        TRecordCase{"EventMatch",
                    [](M& m, N t) { return m.AddEventMatch(t, 9, 1, 2, 3); },
                    "EventMatches",
                    "EventMatch",
                    {"EventID", "MatchTypeID", "MatchTypeNo", "DisplayOrder"}},
        TRecordCase{"PlayerMatch",
                    [](M& m, N t) { return m.AddPlayerMatch(t, 18, 19, 1, 2); },
                    "PlayerMatches",
                    "PlayerMatch",
                    {"ID", "TeamMatchID", "MatchTypeID", "MatchTypeNo"}},
        TRecordCase{
            "Official", [](M& m, N t) { return m.AddOfficial(t, 20, "Ref"); }, "Officials", "Official", {"ID", "Name"}},
        TRecordCase{"Entry",
                    [](M& m, N t) { return m.AddEntry(t, 21, 9, 16); },
                    "Entries",
                    "Entry",
                    {"ID", "EventID", "Player1ID"}},
        TRecordCase{"StageEntry",
                    [](M& m, N t) { return m.AddStageEntry(t, 22, 10, 21); },
                    "StageEntries",
                    "StageEntry",
                    {"ID", "StageID", "EntryID"}},
        TRecordCase{"MatchWarning",
                    [](M& m, N t) { return m.AddMatchWarning(t, 23); },
                    "MatchWarnings",
                    "MatchWarning",
                    {"ID"}},
        TRecordCase{
            "OrderOfPlay", [](M& m, N t) { return m.AddOrderOfPlay(t, 24); }, "OrderOfPlays", "OrderOfPlay", {"ID"}},
        TRecordCase{"OrderOfPlayCourt",
                    [](M& m, N t) { return m.AddOrderOfPlayCourt(t, 24, 4); },
                    "OrderOfPlayCourts",
                    "OrderOfPlayCourt",
                    {"OOPID", "CourtID"}},
        TRecordCase{"OrderOfPlayItem",
                    [](M& m, N t) { return m.AddOrderOfPlayItem(t, 25); },
                    "OrderOfPlayItems",
                    "OrderOfPlayItem",
                    {"ID"}},
        TRecordCase{"EventSchedule",
                    [](M& m, N t) { return m.AddEventSchedule(t, 26); },
                    "EventSchedules",
                    "EventSchedules",
                    {"ID"}},
        TRecordCase{"EventScheduleBlock",
                    [](M& m, N t) { return m.AddEventScheduleBlock(t, 27, 26); },
                    "EventScheduleBlocks",
                    "EventScheduleBlock",
                    {"ID", "EventScheduleID"}},
        TRecordCase{"Link",
                    [](M& m, N t) { return m.AddLink(t, 28, 11, 3, "Q1"); },
                    "Links",
                    "Link",
                    {"ID", "DrawID", "Position", "Name"}},
        TRecordCase{"Match",
                    [](M& m, N t) { return m.AddMatch(t, 29, 11, 1001); },
                    "Matches",
                    "Match",
                    {"ID", "DrawID", "PlanningID"}},
        TRecordCase{"SetWithoutTieBreak",
                    [](M& m, N t) { return m.AddSet(m.AddMatch(t, 29, 11, 1001), 6, 4, -1); },
                    "Sets",
                    "Set",
                    {"T1", "T2"},
                    "Match"},
        TRecordCase{"SetWithTieBreakZero",
                    [](M& m, N t) { return m.AddSet(m.AddMatch(t, 29, 11, 1001), 7, 6, 0); },
                    "Sets",
                    "Set",
                    {"T1", "T2", "TB"},
                    "Match"},
        TRecordCase{
            "SettingText", [](M& m, N t) { return m.AddSetting(t, 30, "x"); }, "Settings", "Setting", {"ID", "Value"}},
        TRecordCase{
            "SettingInteger", [](M& m, N t) { return m.AddSetting(t, 31, 5); }, "Settings", "Setting", {"ID", "Value"}},
        TRecordCase{
            "SettingBool", [](M& m, N t) { return m.AddSetting(t, 32, true); }, "Settings", "Setting", {"ID", "Value"}},
        TRecordCase{"SettingFloat",
                    [](M& m, N t) { return m.AddSetting(t, 33, 2.5); },
                    "Settings",
                    "Setting",
                    {"ID", "Value"}}),
    [](const ::testing::TestParamInfo<TRecordCase>& info) { return std::string(info.param.Name); });

// The second set must join the Sets group made by the first one instead of opening another.
TEST_F(ZJMCXmlTest, SetsGoIntoTheirMatchRecord)
{
    TZJMCXml message(QStringLiteral("REPLY"), QString(), QString());
    TXMLNode* tournament = message.AddGroup(message.XmlRoot(), QStringLiteral("Tournament"));
    TXMLNode* match = message.AddMatch(tournament, 1, 2, 3);
    message.AddSet(match, 6, 4, -1);
    message.AddSet(match, 7, 6, 5);
    EXPECT_EQ(GroupIDsOf(match), QStringList{"Sets"});
    // Sets is the last child, as it was added after the match's own items. Its two children are
    // the two set records.
    EXPECT_EQ(match->Nodes().Items(match->Nodes().Count() - 1)->Nodes().Count(), 2);
}

// The second district comes after a club, so its writer has to find the existing Districts group
// again. The order therefore stays Districts, Clubs, and no third group appears.
TEST_F(ZJMCXmlTest, EachCollectionIsMadeOnceInTheOrderOfFirstUse)
{
    TZJMCXml message(QStringLiteral("REPLY"), QString(), QString());
    TXMLNode* tournament = message.AddGroup(message.XmlRoot(), QStringLiteral("Tournament"));
    message.AddDistrict(tournament, 1, QStringLiteral("North"), QStringLiteral("N"));
    message.AddClub(tournament, 1, QStringLiteral("TC"), QString());
    message.AddDistrict(tournament, 2, QStringLiteral("South"), QString());
    EXPECT_EQ(GroupIDsOf(tournament), (QStringList{"Districts", "Clubs"}));
    TXMLNode* districts = message.GetGroup(tournament, QStringLiteral("Districts"));
    EXPECT_EQ(GroupIDsOf(districts), (QStringList{"District", "District"}));

    // An event schedule's record bears its collection's name and still goes into the one collection.
    message.AddEventSchedule(tournament, 1);
    // The second call is the critical one: by now both the collection and a record inside it have
    // the ID EventSchedules, and the new record must go into the outer one.
    message.AddEventSchedule(tournament, 2);
    TXMLNode* schedules = message.GetGroup(tournament, QStringLiteral("EventSchedules"));
    ASSERT_NE(schedules, nullptr);
    // Two entries side by side show that the second record was not nested in the first.
    EXPECT_EQ(GroupIDsOf(schedules), (QStringList{"EventSchedules", "EventSchedules"}));
    EXPECT_EQ(GroupIDsOf(tournament), (QStringList{"Districts", "Clubs", "EventSchedules"}));
}

// The C++ type of the value selects the overload, and the overload sets the TYPE attribute and the
// text form of the Value item.
TEST_F(ZJMCXmlTest, SettingValuesByOverload)
{
    TZJMCXml message(QStringLiteral("REPLY"), QString(), QString());
    TXMLNode* tournament = message.AddGroup(message.XmlRoot(), QStringLiteral("Tournament"));
    // Unlike an empty abbreviation, an empty setting text is written, so the setting is still
    // present for the receiver.
    TXMLNode* text = message.AddSetting(tournament, 1, QString());
    TXMLNode* number = message.AddSetting(tournament, 2, 12);
    TXMLNode* flag = message.AddSetting(tournament, 3, false);
    TXMLNode* amount = message.AddSetting(tournament, 4, 0.25);
    TXMLNode* payment = message.AddPayment(tournament, 5, 1234.5);
    // Looks up the Value item by its ID attribute and dereferences the result unchecked, so the
    // record must have such an item.
    const auto typeOf = [&](TXMLNode* record) {
        return record->FindNode(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("Value"))
            ->AttributeAsString(QStringLiteral("TYPE"));
    };
    // The empty text keeps its Value item.
    ASSERT_TRUE(message.NodeExists(text, QStringLiteral("Value")));
    // This comparison would also hold for a missing item, which is why the existence is asserted
    // first.
    EXPECT_EQ(message.GetItemAsString(text, QStringLiteral("Value")), QString());
    EXPECT_EQ(typeOf(text), QStringLiteral("String"));
    EXPECT_EQ(typeOf(number), QStringLiteral("Integer"));
    EXPECT_EQ(message.GetItemAsInteger(number, QStringLiteral("Value")), 12);
    EXPECT_EQ(typeOf(flag), QStringLiteral("Bool"));
    // Booleans are written as a lower-case word, not as a number.
    EXPECT_EQ(message.GetItemAsString(flag, QStringLiteral("Value")), QStringLiteral("false"));
    EXPECT_EQ(typeOf(amount), QStringLiteral("Float"));
    EXPECT_EQ(message.GetItemAsString(amount, QStringLiteral("Value")), QStringLiteral("0.25"));
    // The amount has a decimal point, no thousands separator and no padding zeros: 1234.5 stays
    // 1234.5.
    EXPECT_EQ(message.GetItemAsString(payment, QStringLiteral("Amount")), QStringLiteral("1234.5"));
}

} // namespace
