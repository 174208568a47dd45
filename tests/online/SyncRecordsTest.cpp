// The request's action items and record groups as the service reads them: which items are written, which
// are left out, their order, and the list groups that several records share.
#include "online/XZJSync.h"
#include "platform/rtl/Stream.h"

#include <gtest/gtest.h>
#include <functional>

namespace {
// Tests the XML that TXZJSync builds, by comparing the serialised text of nodes with exact
// strings. A document starts with an Action group; the Add methods hang items, records and list
// groups below it and return the new node, which can serve as the parent of the next call. Since
// whole strings are compared, the order of the items, their types and the items left out are all
// part of what is checked. A change in a writer's order or in its treatment of zero or empty
// values therefore shows up here.
const QString kTournament = QStringLiteral("PUBLISHTOURNAMENT");

// Serialises the whole Action group, for tests that look at lists rather than at one record. A
// document without a root gives an empty string; when there is a root, it must have an Action
// group.
QString Action(const TXZJSync& sync)
{
    TXMLNode* root = sync.XmlRoot();
    return root ? sync.GetGroup(root, QStringLiteral("Action"))->AsString() : QString();
}

QString Text(const TXMLNode* node)
{
    return node ? node->AsString() : QStringLiteral("<none>");
}
} // namespace

TEST(SyncRecordsTest, ActionDateTimeZeroIsLeftOutAndBooleansAreAlwaysWritten)
{
    TXZJSync sync(kTournament);
    // Leaving an item out means that nullptr is returned, so a caller that uses the result must
    // allow for it. A zero date and an empty text behave this way.
    EXPECT_EQ(sync.AddActionData(QStringLiteral("Since"), TDateTime(0)), nullptr);
    EXPECT_EQ(Text(sync.AddActionData(QStringLiteral("Final"), false)),
              R"(<ITEM ID="Final" TYPE="Bool">false</ITEM>)");
    // The date parts are written as plain numbers without leading zeros: month 3 gives MM="3" and
    // 7 milliseconds give MS="7".
    EXPECT_EQ(Text(sync.AddActionData(QStringLiteral("Since"), EncodeDateTime(2025, 3, 30, 1, 30, 5, 7))),
              R"(<ITEM ID="Since" TYPE="DateTime"><DATETIME Y="2025" MM="3" D="30" H="1" M="30" S="5" MS="7" /></ITEM>)");
    // A text literal is a text item, not a boolean one.
    EXPECT_EQ(Text(sync.AddActionData(QStringLiteral("Code"), "abc")), R"(<ITEM ID="Code" TYPE="String">abc</ITEM>)");
    // For an integer, zero is a value like any other and is written, unlike the zero date above.
    EXPECT_EQ(Text(sync.AddActionData(QStringLiteral("Count"), 0)), R"(<ITEM ID="Count" TYPE="Integer">0</ITEM>)");
    EXPECT_EQ(sync.AddActionData(QStringLiteral("Code"), QString()), nullptr);
}

TEST(SyncRecordsTest, LoginLeavesOutAnEmptyUserOrPassword)
{
    // The Login group is returned in every case; just the empty item inside it is missing. When
    // both are given, the user name comes before the password.
    const struct {
        const char* user;
        const char* password;
        const char* group;
    } cases[] = {
        {"", "pw", R"(<GROUP ID="Login"><ITEM ID="Password" TYPE="String">pw</ITEM></GROUP>)"},
        {"ann", "", R"(<GROUP ID="Login"><ITEM ID="Username" TYPE="String">ann</ITEM></GROUP>)"},
        {"ann", "pw", R"(<GROUP ID="Login"><ITEM ID="Username" TYPE="String">ann</ITEM>)"
                      R"(<ITEM ID="Password" TYPE="String">pw</ITEM></GROUP>)"},
    };
    for (const auto& c : cases) {
        TXZJSync sync(QStringLiteral("GETONLINEENTRIES"));
        EXPECT_EQ(Text(sync.AddLogin(QString::fromUtf8(c.user), QString::fromUtf8(c.password))), c.group)
            << c.user << "/" << c.password;
    }
}

TEST(SyncRecordsTest, TournamentNodeIsTheFirstTournamentOfTheFirstList)
{
    TXZJSync sync(kTournament);
    // A new document already has an Action group but no list of tournaments, and this gives
    // nullptr rather than an exception.
    EXPECT_EQ(sync.TournamentNode(), nullptr);
    TXMLNode* first = sync.AddTournament(QStringLiteral("A1"), QStringLiteral("Open"), 1, 2, 3);
    sync.AddTournament(QStringLiteral("B2"), QStringLiteral("Closed"), 1, 2, 3);
    // Adding a second tournament doesn't change the answer: the node is the one that the first
    // AddTournament returned.
    EXPECT_EQ(sync.TournamentNode(), first);
    // The last three arguments are type, sport and category, but the category is written before
    // the sport: 1, 2, 3 comes out as TypeID 1, CategoryID 3, SportID 2.
    EXPECT_EQ(Text(first), R"(<GROUP ID="Tournament"><ITEM ID="XZJCode" TYPE="String">A1</ITEM>)"
                           R"(<ITEM ID="Name" TYPE="String">Open</ITEM><ITEM ID="TypeID" TYPE="Integer">1</ITEM>)"
                           R"(<ITEM ID="CategoryID" TYPE="Integer">3</ITEM><ITEM ID="SportID" TYPE="Integer">2</ITEM>)"
                           R"(</GROUP>)");

    // A reply whose Action has no Tournaments.
    TXZJSync reply(kTournament);
    // The Action here holds another group, so the lookup gets past the Action and must end with
    // nullptr at the absent list.
    reply.LoadFromString(QStringLiteral(R"(<ORVANEXML VERSION="1.0"><GROUP ID="Action"><GROUP ID="Other"/>)"
                                        R"(</GROUP></ORVANEXML>)"));
    EXPECT_EQ(reply.TournamentNode(), nullptr);
    reply.LoadFromString(QStringLiteral(R"(<ORVANEXML VERSION="1.0"><GROUP ID="Action"><GROUP ID="Tournaments"/>)"
                                        R"(</GROUP></ORVANEXML>)"));
    EXPECT_EQ(reply.TournamentNode(), nullptr) << "a list without a tournament";
}

TEST(SyncRecordsTest, WritersOnTheActionRaiseWithoutAnActionGroup)
{
    // The file writer below captures this stream by reference, so it must stay declared before the
    // table and outlive the loop.
    TMemoryStream data(QByteArray("x"));
    // Each entry is a call that would succeed on a new document. The date is a nonzero one,
    // because a zero date is an item that is left out anyway.
    const std::function<void(TXZJSync&)> writers[] = {
        [](TXZJSync& s) { s.AddLogin(QStringLiteral("u"), QStringLiteral("p")); },
        [](TXZJSync& s) { s.TournamentNode(); },
        [](TXZJSync& s) { s.AddTournament(QStringLiteral("c"), QStringLiteral("n"), 1, 2, 3); },
        [](TXZJSync& s) { s.AddActionData(QStringLiteral("On"), true); },
        [](TXZJSync& s) { s.AddActionData(QStringLiteral("At"), TDateTime(45000)); },
        [&data](TXZJSync& s) { s.AddFile(QStringLiteral("a.pdf"), 1, data); },
        [](TXZJSync& s) { s.AddMessage(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")); },
        [](TXZJSync& s) { s.AddPlayerMemberID(QStringLiteral("m")); },
    };
    for (const auto& write : writers) {
        // A new document for each writer keeps one call from affecting the next.
        TXZJSync sync(kTournament);
        sync.Clear(); // as a failed exchange leaves it
        try {
            write(sync);
            // ADD_FAILURE records the failure without leaving the test, so the remaining writers
            // are still tried.
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& e) {
            // The exact text is compared, so the exception must derive from std::exception and its
            // wording can't change unnoticed.
            EXPECT_STREQ(e.what(), "No Action Node");
        }
    }
}

// Zero and empty values are treated differently from record to record. Left out are a tie-break of
// -1, a payment of 0, a date-time setting of 0, a club's empty name and the 0 that follows the
// first place in the prize money. Written are a tie-break of 0, an entry form fee of 0, an integer
// setting of 0, a false boolean and an empty text setting, which keeps a Value item without text.
TEST(SyncRecordsTest, RecordsWriteTheirItemsInOrderAndLeaveOutWhatTheyMust)
{
    // One row of the table: write gets the document and the tournament to add to and returns the
    // new record; record is that node's full text, and name identifies the row when it fails.
    struct Case {
        const char* name;
        std::function<TXMLNode*(TXZJSync&, TXMLNode*)> write;
        const char* record;
    };
    // Raw money values count ten-thousandths: 125000 / 10000 is written as 12.5 and -30001 / 10000
    // as -3.0001, while Currency(100) means 100 whole units. The literal "on" must give a String
    // item; as a pointer it would convert to bool if no overload took text.
    const Case cases[] = {
        {"set without tie-break", [](TXZJSync& s, TXMLNode* t) { return s.AddSet(t, 6, 4, -1); },
         R"(<GROUP ID="Set"><ITEM ID="T1" TYPE="Integer">6</ITEM><ITEM ID="T2" TYPE="Integer">4</ITEM></GROUP>)"},
        {"set with tie-break 0", [](TXZJSync& s, TXMLNode* t) { return s.AddSet(t, 7, 6, 0); },
         R"(<GROUP ID="Set"><ITEM ID="T1" TYPE="Integer">7</ITEM><ITEM ID="T2" TYPE="Integer">6</ITEM>)"
         R"(<ITEM ID="TB" TYPE="Integer">0</ITEM></GROUP>)"},
        {"payment of 0", [](TXZJSync& s, TXMLNode* t) { return s.AddPayment(t, 5, 9, Currency()); },
         R"(<GROUP ID="Payment"><ITEM ID="ID" TYPE="Integer">5</ITEM><ITEM ID="PlayerID" TYPE="Integer">9</ITEM>)"
         R"(</GROUP>)"},
        {"payment in units", [](TXZJSync& s, TXMLNode* t) { return s.AddPayment(t, 5, 9, Currency::FromRaw(125000)); },
         R"(<GROUP ID="Payment"><ITEM ID="ID" TYPE="Integer">5</ITEM><ITEM ID="PlayerID" TYPE="Integer">9</ITEM>)"
         R"(<ITEM ID="Amount" TYPE="Float">12.5</ITEM></GROUP>)"},
        {"entry form item with fee 0",
         [](TXZJSync& s, TXMLNode* t) {
             // The fee of 0 is written as an item here, whereas AddPayment leaves out an amount of
             // 0.
             return s.AddEntryFormItem(t, 3, QStringLiteral("Shirt"), 2, true, Currency(), 4);
         },
         R"(<GROUP ID="EntryFormItem"><ITEM ID="ID" TYPE="Integer">3</ITEM>)"
         R"(<ITEM ID="FieldName" TYPE="String">Shirt</ITEM><ITEM ID="FieldTypeID" TYPE="Integer">2</ITEM>)"
         R"(<ITEM ID="Required" TYPE="Bool">true</ITEM><ITEM ID="Fee" TYPE="Float">0</ITEM>)"
         R"(<ITEM ID="DisplayOrder" TYPE="Integer">4</ITEM></GROUP>)"},
        {"empty text setting", [](TXZJSync& s, TXMLNode* t) { return s.AddSetting(t, 12, QString()); },
         R"(<GROUP ID="Setting"><ITEM ID="ID" TYPE="Integer">12</ITEM><ITEM ID="Value" TYPE="String" /></GROUP>)"},
        {"date-time setting of 0", [](TXZJSync& s, TXMLNode* t) { return s.AddSetting(t, 13, TDateTime(0)); },
         R"(<GROUP ID="Setting"><ITEM ID="ID" TYPE="Integer">13</ITEM></GROUP>)"},
        {"money setting", [](TXZJSync& s, TXMLNode* t) { return s.AddSetting(t, 14, Currency::FromRaw(-30001)); },
         R"(<GROUP ID="Setting"><ITEM ID="ID" TYPE="Integer">14</ITEM><ITEM ID="Value" TYPE="Float">-3.0001</ITEM>)"
         R"(</GROUP>)"},
        {"boolean setting", [](TXZJSync& s, TXMLNode* t) { return s.AddSetting(t, 15, false); },
         R"(<GROUP ID="Setting"><ITEM ID="ID" TYPE="Integer">15</ITEM><ITEM ID="Value" TYPE="Bool">false</ITEM>)"
         R"(</GROUP>)"},
        {"text literal setting", [](TXZJSync& s, TXMLNode* t) { return s.AddSetting(t, 16, "on"); },
         R"(<GROUP ID="Setting"><ITEM ID="ID" TYPE="Integer">16</ITEM><ITEM ID="Value" TYPE="String">on</ITEM>)"
         R"(</GROUP>)"},
        {"prize money for one place",
         [](TXZJSync& s, TXMLNode* t) { return s.AddPlayerPrizeMoney(t, 1, 2, 3, 4, 0, Currency(100)); },
         R"(<GROUP ID="PlayerPrizeMoney"><ITEM ID="ID" TYPE="Integer">1</ITEM><ITEM ID="EventID" TYPE="Integer">2</ITEM>)"
         R"(<ITEM ID="PlayerID" TYPE="Integer">3</ITEM><ITEM ID="Position1" TYPE="Integer">4</ITEM>)"
         R"(<ITEM ID="Amount" TYPE="Float">100</ITEM></GROUP>)"},
        {"time slot",
         [](TXZJSync& s, TXMLNode* t) { return s.AddTime(t, EncodeDate(2025, 7, 1), EncodeTime(9, 30, 0, 0)); },
         R"(<GROUP ID="TimeSlot"><ITEM ID="Date" TYPE="DateTime"><DATETIME Y="2025" MM="7" D="1" H="0" M="0" S="0" MS="0" />)"
         R"(</ITEM><ITEM ID="TimeSlot" TYPE="Time"><TIME H="9" M="30" S="0" MS="0" /></ITEM></GROUP>)"},
        {"link with an escaped name",
         [](TXZJSync& s, TXMLNode* t) { return s.AddLink(t, 8, 2, 1, QStringLiteral("A & <B>")); },
         R"(<GROUP ID="Link"><ITEM ID="ID" TYPE="Integer">8</ITEM><ITEM ID="DrawID" TYPE="Integer">2</ITEM>)"
         R"(<ITEM ID="Position" TYPE="Integer">1</ITEM><ITEM ID="Name" TYPE="String">A &amp; &lt;B&gt;</ITEM></GROUP>)"},
        {"team player by member number",
         [](TXZJSync& s, TXMLNode* t) { return s.AddTeamPlayer(t, 4, QStringLiteral("M-77")); },
         R"(<GROUP ID="TeamPlayer"><ITEM ID="TeamID" TYPE="Integer">4</ITEM>)"
         R"(<ITEM ID="PlayerMemberID" TYPE="String">M-77</ITEM></GROUP>)"},
        {"club without a name", [](TXZJSync& s, TXMLNode* t) { return s.AddClub(t, 6, QString()); },
         R"(<GROUP ID="Club"><ITEM ID="ID" TYPE="Integer">6</ITEM></GROUP>)"},
        {"draw", [](TXZJSync& s, TXMLNode* t) { return s.AddDraw(t, 11, 9, QStringLiteral("Main")); },
         R"(<GROUP ID="Draw"><ITEM ID="ID" TYPE="Integer">11</ITEM><ITEM ID="EventID" TYPE="Integer">9</ITEM>)"
         R"(<ITEM ID="Name" TYPE="String">Main</ITEM></GROUP>)"},
        {"team match", [](TXZJSync& s, TXMLNode* t) { return s.AddTeamMatch(t, 29, 11, 1001); },
         R"(<GROUP ID="TeamMatch"><ITEM ID="ID" TYPE="Integer">29</ITEM><ITEM ID="DrawID" TYPE="Integer">11</ITEM>)"
         R"(<ITEM ID="PlanningID" TYPE="Integer">1001</ITEM></GROUP>)"},
        {"event match", [](TXZJSync& s, TXMLNode* t) { return s.AddEventMatch(t, 9, 1, 2, 3); },
         R"(<GROUP ID="EventMatch"><ITEM ID="EventID" TYPE="Integer">9</ITEM>)"
         R"(<ITEM ID="MatchTypeID" TYPE="Integer">1</ITEM><ITEM ID="MatchTypeNo" TYPE="Integer">2</ITEM>)"
         R"(<ITEM ID="DisplayOrder" TYPE="Integer">3</ITEM></GROUP>)"},
        {"player match", [](TXZJSync& s, TXMLNode* t) { return s.AddPlayerMatch(t, 18, 19, 1, 2); },
         R"(<GROUP ID="PlayerMatch"><ITEM ID="ID" TYPE="Integer">18</ITEM>)"
         R"(<ITEM ID="TeamMatchID" TYPE="Integer">19</ITEM><ITEM ID="MatchTypeID" TYPE="Integer">1</ITEM>)"
         R"(<ITEM ID="MatchTypeNo" TYPE="Integer">2</ITEM></GROUP>)"},
        {"entry", [](TXZJSync& s, TXMLNode* t) { return s.AddEntry(t, 21, 9, 16); },
         R"(<GROUP ID="Entry"><ITEM ID="ID" TYPE="Integer">21</ITEM><ITEM ID="EventID" TYPE="Integer">9</ITEM>)"
         R"(<ITEM ID="Player1ID" TYPE="Integer">16</ITEM></GROUP>)"},
        {"stage entry", [](TXZJSync& s, TXMLNode* t) { return s.AddStageEntry(t, 22, 10, 21); },
         R"(<GROUP ID="StageEntry"><ITEM ID="ID" TYPE="Integer">22</ITEM><ITEM ID="StageID" TYPE="Integer">10</ITEM>)"
         R"(<ITEM ID="EntryID" TYPE="Integer">21</ITEM></GROUP>)"},
        {"team player by number", [](TXZJSync& s, TXMLNode* t) { return s.AddTeamPlayer(t, 4, 17); },
         R"(<GROUP ID="TeamPlayer"><ITEM ID="TeamID" TYPE="Integer">4</ITEM>)"
         R"(<ITEM ID="PlayerID" TYPE="Integer">17</ITEM></GROUP>)"},
        {"integer setting", [](TXZJSync& s, TXMLNode* t) { return s.AddSetting(t, 17, 0); },
         R"(<GROUP ID="Setting"><ITEM ID="ID" TYPE="Integer">17</ITEM><ITEM ID="Value" TYPE="Integer">0</ITEM>)"
         R"(</GROUP>)"},
        {"order-of-play line", [](TXZJSync& s, TXMLNode* t) { return s.AddOrderOfPlayItem(t, 1, 2, 3, 4, 5); },
         R"(<GROUP ID="OOPItem"><ITEM ID="ID" TYPE="Integer">1</ITEM><ITEM ID="OrderOfPlayID" TYPE="Integer">2</ITEM>)"
         R"(<ITEM ID="CourtID" TYPE="Integer">3</ITEM><ITEM ID="TypeID" TYPE="Integer">4</ITEM>)"
         R"(<ITEM ID="Round" TYPE="Integer">5</ITEM></GROUP>)"},
    };
    for (const Case& c : cases) {
        TXZJSync sync(kTournament);
        // This tournament is just a parent to write under. The text compared is that of the
        // returned record, so neither the tournament's own items nor the list group around the
        // record matter in this test.
        TXMLNode* tournament = sync.AddTournament(QStringLiteral("X"), QString(), 0, 0, 0);
        EXPECT_EQ(Text(c.write(sync, tournament)), c.record) << c.name;
    }
}

// The list for a kind of record is looked up among the parent's direct children and reused when
// found. The expected text shows both halves of the rule: the Events group inside the venue stays
// empty, and the second event joins the first one's list although a venue was added in between.
TEST(SyncRecordsTest, RecordsOfOneKindShareTheirListAmongTheParentsChildren)
{
    TXZJSync sync(kTournament);
    TXMLNode* t = sync.AddTournament(QStringLiteral("X"), QString(), 0, 0, 0);
    // A foreign group named like the list, one level down, is not the list.
    TXMLNode* venue = sync.AddVenue(t);
    // This group comes earlier in the document than the real list, so a search through all
    // descendants would find it first and put the events inside the venue.
    sync.AddGroup(venue, QStringLiteral("Events"));
    sync.AddEvent(t, 1, QStringLiteral("MS"));
    // Venues get no list group: each one becomes a child of the tournament itself, at the place
    // where it was added.
    sync.AddVenue(t);
    // The event goes into the existing list, which stands before the second venue, so the document
    // order here isn't the order of the calls.
    sync.AddEvent(t, 2, QStringLiteral("WS"));
    // The empty name gives no Name item, while the zero type, category and sport are written as 0.
    EXPECT_EQ(Text(t), R"(<GROUP ID="Tournament"><ITEM ID="XZJCode" TYPE="String">X</ITEM>)"
                       R"(<ITEM ID="TypeID" TYPE="Integer">0</ITEM><ITEM ID="CategoryID" TYPE="Integer">0</ITEM>)"
                       R"(<ITEM ID="SportID" TYPE="Integer">0</ITEM>)"
                       R"(<GROUP ID="Venue"><GROUP ID="Events" /></GROUP>)"
                       R"(<GROUP ID="Events"><GROUP ID="Event"><ITEM ID="ID" TYPE="Integer">1</ITEM>)"
                       R"(<ITEM ID="Name" TYPE="String">MS</ITEM></GROUP>)"
                       R"(<GROUP ID="Event"><ITEM ID="ID" TYPE="Integer">2</ITEM>)"
                       R"(<ITEM ID="Name" TYPE="String">WS</ITEM></GROUP></GROUP>)"
                       R"(<GROUP ID="Venue" /></GROUP>)");
}

TEST(SyncRecordsTest, FilesCarryTheWholeStreamAndNoCodeWhenThereIsNone)
{
    TXZJSync sync(QStringLiteral("UPLOADTOURNAMENTFILES"));
    TMemoryStream data(QByteArray("draws"));
    // Reading from the current position would give just "ws". The expected Base64 text stands for
    // all five bytes, "dra" as ZHJh and "ws" as d3M=, so AddFile must take the stream from its
    // start.
    data.SetPosition(3); // where a writer of the stream left it
    TXMLNode* file = sync.AddFile(QStringLiteral("draws.pdf"), 2, data);
    // The call without a code writes no FileCode item at all, not an empty one.
    EXPECT_EQ(Text(file), R"(<GROUP ID="File"><ITEM ID="Filename" TYPE="String">draws.pdf</ITEM>)"
                          R"(<ITEM ID="FileType" TYPE="Integer">2</ITEM>)"
                          R"(<ITEM ID="Data" TYPE="Base64Binary">ZHJhd3M=</ITEM></GROUP>)");
    // The same stream is passed a second time, this time with a file code, and this file must join
    // the Files group that the first call made.
    sync.AddFile(QStringLiteral("oop.pdf"), 3, QStringLiteral("C1"), data);
    const QString action = Action(sync);
    // The count covers the whole Action, so a second Files group anywhere in it would fail the
    // test.
    EXPECT_EQ(action.count(QStringLiteral("<GROUP ID=\"Files\">")), 1) << action.toStdString();
    EXPECT_TRUE(action.contains(QStringLiteral(R"(<ITEM ID="FileCode" TYPE="String">C1</ITEM>)")));
}

TEST(SyncRecordsTest, ActionListsAndUnlistedRecordsSitDirectlyInTheAction)
{
    TXZJSync sync(QStringLiteral("SENDSMSMESSAGES"));
    // The account isn't put in a list group: it follows the action's own ID item directly.
    sync.AddSMSAccount(QStringLiteral("c"), QStringLiteral("u"), QStringLiteral("p"));
    sync.AddSMSMessage(QStringLiteral("Club"), QStringLiteral("Court 3"), QStringLiteral("0031"));
    // SMS and mail messages share one Messages list and both use a Message group, but with
    // different items. The empty second argument writes no item, so Recipient_Name follows
    // Sender_Name at once.
    sync.AddMessage(QStringLiteral("a"), QString(), QStringLiteral("b"), QStringLiteral("b@x"));
    EXPECT_EQ(Action(sync),
              R"(<GROUP ID="Action"><ITEM ID="ID" TYPE="String">SENDSMSMESSAGES</ITEM>)"
              R"(<GROUP ID="Account"><ITEM ID="ClientID" TYPE="String">c</ITEM><ITEM ID="Username" TYPE="String">u</ITEM>)"
              R"(<ITEM ID="Password" TYPE="String">p</ITEM></GROUP>)"
              R"(<GROUP ID="Messages"><GROUP ID="Message"><ITEM ID="Originator" TYPE="String">Club</ITEM>)"
              R"(<ITEM ID="Message" TYPE="String">Court 3</ITEM><ITEM ID="Recipient" TYPE="String">0031</ITEM></GROUP>)"
              R"(<GROUP ID="Message"><ITEM ID="Sender_Name" TYPE="String">a</ITEM>)"
              R"(<ITEM ID="Recipient_Name" TYPE="String">b</ITEM><ITEM ID="Recipient_Email" TYPE="String">b@x</ITEM>)"
              R"(</GROUP></GROUP></GROUP>)");
}

TEST(SyncRecordsTest, LiveScoreStatisticsNestSetsGamesAndScores)
{
    // The braces matter: with parentheses, sync(QString()) would declare a function instead of
    // creating a document.
    TXZJSync sync{QString()};
    TXMLNode* t = sync.AddTournament(QStringLiteral("X"), QString(), 0, 0, 0);
    TXMLNode* match = sync.AddMatch(t, 1, 2, 3);
    // Each returned node is the parent for the next level down: match, set, game and then scores.
    // The Games and Scores groups around the records are made by the calls themselves.
    TXMLNode* set = sync.AddLiveScoreMatchStatSet(match, 21, 19, 1);
    TXMLNode* game = sync.AddLiveScoreMatchStatGame(set, 1, 4, 2, 1);
    // Both scores go into the one Scores group of this game and keep the order of the calls, 15-0
    // before 30-0.
    sync.AddLiveScoreMatchStatScore(game, 15, 0);
    sync.AddLiveScoreMatchStatScore(game, 30, 0);
    // This Set group has the same name as the one AddSet writes but different items: Team1Points,
    // Team2Points and Winner instead of T1, T2 and TB.
    EXPECT_EQ(Text(set), R"(<GROUP ID="Set"><ITEM ID="Team1Points" TYPE="Integer">21</ITEM>)"
                         R"(<ITEM ID="Team2Points" TYPE="Integer">19</ITEM><ITEM ID="Winner" TYPE="Integer">1</ITEM>)"
                         R"(<GROUP ID="Games"><GROUP ID="Game"><ITEM ID="TypeID" TYPE="Integer">1</ITEM>)"
                         R"(<ITEM ID="Team1Points" TYPE="Integer">4</ITEM><ITEM ID="Team2Points" TYPE="Integer">2</ITEM>)"
                         R"(<ITEM ID="Winner" TYPE="Integer">1</ITEM><GROUP ID="Scores">)"
                         R"(<GROUP ID="Score"><ITEM ID="Team1Points" TYPE="Integer">15</ITEM>)"
                         R"(<ITEM ID="Team2Points" TYPE="Integer">0</ITEM></GROUP>)"
                         R"(<GROUP ID="Score"><ITEM ID="Team1Points" TYPE="Integer">30</ITEM>)"
                         R"(<ITEM ID="Team2Points" TYPE="Integer">0</ITEM></GROUP></GROUP></GROUP></GROUP></GROUP>)");
}
