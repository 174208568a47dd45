// The live-score court as a COURT document and a court file, the DOM readers and text helpers under them,
// and names holding markup characters through every form the court is written in.
#include "LiveScoreCourtFixture.h"
#include "foundation/DebugLog.h"
#include "foundation/SimpleXML.h"
#include "network/LivescoreDom.h"
#include "network/LivescoreXml.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace ZJCommon;
using namespace LiveScoreFixture;

namespace {

// A singles court with one set, one game and one score: the fixture of the golden document.
void FillGoldenCourt(TCourt& court)
{
    // Each value set here has its counterpart in kGolden, which is compared character for
    // character, so a value changed here needs the same change there. Fields left alone appear in
    // kGolden with the defaults of a new court, such as best of 3 and set format 1.
    court.FID = 3;
    court.FCode = QStringLiteral("C3");
    court.FMatchID = 12;
    court.FMatchNr = 4;
    court.FState = 1;
    court.FViewState = 2;
    court.FDeviceCode = QStringLiteral("D3");
    court.FPrinted = true;
    court.FMatchState = 1;
    court.FPacketID = 2;
    // Time takes the day first and supplies the year and month itself: (17, 9, 30, 0, 250) is
    // written as 17 May 2024, 9:30:00 and 250 ms.
    court.FTimeStamp = Time(17, 9, 30, 0, 250);
    court.FTournamentName = QStringLiteral("Open");
    court.FTournamentCode = QStringLiteral("OPN");
    court.FName = QStringLiteral("Court 3");
    court.FEvent = QStringLiteral("Men's Singles");
    // The setter also fills in the event type, which is why the golden EVENT element has
    // EVENTTYPE="1" beside DOUBLE="False".
    court.SetDoubleEvent(false);
    court.FEventGender = 1;
    court.FDraw = QStringLiteral("Main");
    // Service and receiver are held as positions but written as the XZJID of the player at that
    // position: SERVICE becomes 11 and RECEIVER 21, the IDs given to the two players further down.
    court.FService = pcTeam1Player1;
    court.FReceiver = pcTeam2Player1;
    court.FTeam1ChallengesRemaining = 2;
    court.FTeam2ChallengesRemaining = 2;
    court.FOfficial1MemberID = QStringLiteral("U9");
    court.FOfficial1Name = QStringLiteral("Ump");
    court.FOfficial1FirstName = QStringLiteral("Ann");
    court.FOfficial1Country = QStringLiteral("NED");
    court.FPlannedTime = Time(17, 10, 0);
    court.FRound = QStringLiteral("R1");
    court.FTeam1XZJID = 101;
    court.FTeam1Flag = QStringLiteral("NED");
    court.FTeam1Country = QStringLiteral("Netherlands");
    court.FTeam1 = QStringLiteral("Jansen");
    court.FTeam1Player1FirstName = QStringLiteral("Jan");
    court.FTeam1Player1LastName = QStringLiteral("Jansen");
    court.FTeam1Player1Flag = QStringLiteral("NED");
    court.FTeam1Player1Country = QStringLiteral("Netherlands");
    court.FTeam1Player1Club = QStringLiteral("TC A");
    court.FTeam1Player1MemberID = QStringLiteral("123");
    court.FTeam1Player1XZJID = 11;
    court.FTeam1Seed1 = 1;
    court.FTeam2XZJID = 102;
    court.FTeam2Flag = QStringLiteral("BEL");
    court.FTeam2Country = QStringLiteral("Belgium");
    court.FTeam2 = QStringLiteral("Peeters");
    court.FTeam2Player1FirstName = QStringLiteral("Piet");
    court.FTeam2Player1LastName = QStringLiteral("Peeters");
    court.FTeam2Player1Flag = QStringLiteral("BEL");
    court.FTeam2Player1Country = QStringLiteral("Belgium");
    court.FTeam2Player1Club = QStringLiteral("TC B");
    court.FTeam2Player1MemberID = QStringLiteral("456");
    court.FTeam2Player1XZJID = 21;
    TSet* set = court.FSets.Add();
    // Setting 1 is written as V="0" AV="1" on the SET element.
    set->FSettingID = 1;
    set->FStartTime = Time(17, 10, 5);
    // One game with one score is enough to bring out the whole SETS nesting. No ID is assigned,
    // yet the set and the game are written with ID="1".
    TScore* score = set->FGames.Add()->FScores.Add();
    score->FAction = actTeam1Point;
    score->FTeam1Score = 1;
    score->FService = pcTeam1Player1;
    score->FReceiver = pcTeam2Player1;
    score->FTeam1ChallengesRemaining = 2;
    score->FTeam2ChallengesRemaining = 2;
    score->FRallyType = 101;
    // The right-hand players are positions as well and are written by XZJID, as RP1="11" and
    // RP2="21".
    score->FRightPlayerTeam1 = pcTeam1Player1;
    score->FRightPlayerTeam2 = pcTeam2Player1;
    score->FStartSeconds = 5;
    score->FEndSeconds = 12;
    // This is the only situation filled in, and the golden score ends with ST2P1 alone: a
    // situation that is empty gets no attribute.
    score->FTeam2Player1Situation = QStringLiteral("T");
}

// Gives the elements the document holds for a player slot nobody fills. Even an empty slot is
// written in full, with False for the ASIAN flag, 0 for the ID and empty elements for the rest.
QString EmptyPlayer(int n)
{
    // A single arg call replaces every %1, so the number goes into each opening and closing tag
    // together: with n = 2 the first element is <P2ASIAN>False</P2ASIAN>.
    return QStringLiteral("<P%1ASIAN>False</P%1ASIAN><P%1FNAME><![CDATA[]]></P%1FNAME><P%1LNAME><![CDATA[]]></P%1LNAME>"
                          "<P%1MNAME><![CDATA[]]></P%1MNAME><P%1FLAG></P%1FLAG><P%1COUNTRY></P%1COUNTRY>"
                          "<P%1CLUB><![CDATA[]]></P%1CLUB><P%1MEMBERID></P%1MEMBERID><P%1FOREIGNID></P%1FOREIGNID>"
                          "<P%1NUMBER></P%1NUMBER><P%1XZJID>0</P%1XZJID>")
        .arg(n);
}

// The exact text XML(true) must give for the court of FillGoldenCourt. It is joined from three
// literals with EmptyPlayer(2) between them, since a singles team leaves its second slot empty.
// There is no P3 block, because third players are written only when they have an ID. Order,
// spacing and the two forms of empty element (<STARTTIME/> against <P1NUMBER></P1NUMBER>) all
// count in the comparison.
const QString kGolden =
    QStringLiteral(
        "<COURT ID=\"3\" CODE=\"C3\" MATCHID=\"12\" TEAMMATCHID=\"0\" MATCHNR=\"4\" SPORTID=\"0\" STATE=\"1\" "
        "VIEWSTATE=\"2\" DEVICECODE=\"D3\" PRINTED=\"True\" UPLOADED=\"False\"><MATCHSTATE>1</MATCHSTATE>"
        "<PACKETID>2</PACKETID><TIMESTAMP YEAR=\"2024\" MONTH=\"5\" DAY=\"17\" H=\"9\" M=\"30\" S=\"0\" MS=\"250\" />"
        "<TOURNAMENTNAME><![CDATA[Open]]></TOURNAMENTNAME><TOURNAMENTCODE><![CDATA[OPN]]></TOURNAMENTCODE>"
        "<TOURNAMENTLINK><![CDATA[]]></TOURNAMENTLINK><NAME><![CDATA[Court 3]]></NAME>"
        "<EVENT DOUBLE=\"False\" GENDER=\"1\" EVENTTYPE=\"1\"><![CDATA[Men's Singles]]></EVENT>"
        "<DRAW><![CDATA[Main]]></DRAW><SERVICE SECOND=\"False\">11</SERVICE><RECEIVER>21</RECEIVER>"
        "<BESTOF>3</BESTOF><TEAM1CHALLENGES>2</TEAM1CHALLENGES><TEAM2CHALLENGES>2</TEAM2CHALLENGES>"
        "<SETFORMAT>1</SETFORMAT><LASTSETFORMAT>1</LASTSETFORMAT><WINNER>0</WINNER>"
        "<WINNERSCORESTATUS>0</WINNERSCORESTATUS><DURATION>0</DURATION>"
        "<OFFICIAL1MEMBERID><![CDATA[U9]]></OFFICIAL1MEMBERID><OFFICIAL1ASIAN>False</OFFICIAL1ASIAN>"
        "<OFFICIAL1NAME><![CDATA[Ump]]></OFFICIAL1NAME><OFFICIAL1FIRSTNAME><![CDATA[Ann]]></OFFICIAL1FIRSTNAME>"
        "<OFFICIAL1COUNTRY><![CDATA[NED]]></OFFICIAL1COUNTRY><OFFICIAL2MEMBERID><![CDATA[]]></OFFICIAL2MEMBERID>"
        "<OFFICIAL2ASIAN>False</OFFICIAL2ASIAN><OFFICIAL2NAME><![CDATA[]]></OFFICIAL2NAME>"
        "<OFFICIAL2FIRSTNAME><![CDATA[]]></OFFICIAL2FIRSTNAME><OFFICIAL2COUNTRY><![CDATA[]]></OFFICIAL2COUNTRY>"
        "<SHUTTLES>0</SHUTTLES><USEBALLINPLAY>0</USEBALLINPLAY><BALLINPLAY>0</BALLINPLAY>"
        "<CAMERAPOSITION>0</CAMERAPOSITION>"
        "<PLANNEDTIME YEAR=\"2024\" MONTH=\"5\" DAY=\"17\" H=\"10\" M=\"0\" S=\"0\" MS=\"0\" />"
        "<STARTTIME/><ENDTIME/><ROUND>R1</ROUND>"
        "<TEAM1 XZJID=\"101\" POINTS=\"0\"><FLAG>NED</FLAG><COUNTRY>Netherlands</COUNTRY>"
        "<TEAM1INITSCORE>0</TEAM1INITSCORE><NAME><![CDATA[Jansen]]></NAME><P1ASIAN>False</P1ASIAN>"
        "<P1FNAME><![CDATA[Jan]]></P1FNAME><P1LNAME><![CDATA[Jansen]]></P1LNAME><P1MNAME><![CDATA[]]></P1MNAME>"
        "<P1FLAG>NED</P1FLAG><P1COUNTRY>Netherlands</P1COUNTRY><P1CLUB><![CDATA[TC A]]></P1CLUB>"
        "<P1MEMBERID>123</P1MEMBERID><P1FOREIGNID></P1FOREIGNID><P1NUMBER></P1NUMBER><P1XZJID>11</P1XZJID>") +
    EmptyPlayer(2) +
    QStringLiteral(
        "<SEED1>1</SEED1><SEED2>0</SEED2></TEAM1>"
        "<TEAM2 XZJID=\"102\" POINTS=\"0\"><FLAG>BEL</FLAG><COUNTRY>Belgium</COUNTRY>"
        "<TEAM2INITSCORE>0</TEAM2INITSCORE><NAME><![CDATA[Peeters]]></NAME><P1ASIAN>False</P1ASIAN>"
        "<P1FNAME><![CDATA[Piet]]></P1FNAME><P1LNAME><![CDATA[Peeters]]></P1LNAME><P1MNAME><![CDATA[]]></P1MNAME>"
        "<P1FLAG>BEL</P1FLAG><P1COUNTRY>Belgium</P1COUNTRY><P1CLUB><![CDATA[TC B]]></P1CLUB>"
        "<P1MEMBERID>456</P1MEMBERID><P1FOREIGNID></P1FOREIGNID><P1NUMBER></P1NUMBER><P1XZJID>21</P1XZJID>") +
    EmptyPlayer(2) +
    QStringLiteral(
        "<SEED1>0</SEED1><SEED2>0</SEED2></TEAM2>"
        "<SETS><SET ID=\"1\" T1=\"0\" T2=\"0\" W=\"0\" V=\"0\" AV=\"1\" TYPE=\"1\">"
        "<ST YEAR=\"2024\" MONTH=\"5\" DAY=\"17\" H=\"10\" M=\"5\" S=\"0\" MS=\"0\" />"
        "<GAMES><GAME ID=\"1\" T1=\"0\" T2=\"0\" W=\"0\" TYPE=\"1\"><SCORES>"
        "<SCORE A=\"3\" T1=\"1\" T2=\"0\" S=\"11\" R=\"21\" SO=\"False\" SS=\"False\" CH1=\"2\" CH2=\"2\" RT=\"101\" "
        "G1=\"False\" G2=\"False\" RP1=\"11\" RP2=\"21\" S1=\"5\" S2=\"12\" SW=\"0\" ST2P1=\"T\"/>"
        "</SCORES></GAME></GAMES></SET></SETS></COURT>");

// Parses the document and reads its COURT element into the court.
void ReadDocument(const QString& text, TCourt& court)
{
    // The nodes are reached through this local document, so the court has to be read before the
    // function returns; no node pointer may be handed out.
    TSimpleXML document;
    document.LoadFromString(text);
    const TXMLNode* root = DOMChildNode(document.Document(), QStringLiteral("COURT"));
    // A failed ASSERT leaves only this helper, not the test that called it. The caller then goes
    // on with a court that was never read, and its own comparisons fail too.
    ASSERT_NE(root, nullptr);
    court.ReadFromXML(root);
}

// Returns the whole file decoded as UTF-8. The open is checked with EXPECT because ASSERT cannot
// be used in a function that returns a value; if the open fails, the failure is recorded and the
// text comes back empty.
QString ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// Checks the writer and the reader separately against the same fixed text, so that a mistake made
// alike in both cannot cancel itself out, as it could in a plain round trip.
TEST(LiveScoreCourtDocument, TheFixtureCourtWritesTheGoldenDocumentAndReadsItBackEqual)
{
    TCourt court;
    FillGoldenCourt(court);
    EXPECT_EQ(court.XML(true), kGolden);
    TCourt read;
    ReadDocument(kGolden, read);
    ExpectSameCourt(court, read);
    // Writing the court that was read must give the same text again, so whatever the document
    // carries has to survive the read, whether or not the field comparison looks at it.
    EXPECT_EQ(read.XML(true), kGolden);
}

TEST(LiveScoreCourtDocument, AFullCourtRoundTripsExceptTheBallInPlaySwitch)
{
    TCourt court;
    FillCourt(court);
    TCourt read;
    ReadDocument(court.XML(true), read);
    // The document carries the switch but the reader has never taken it.
    EXPECT_TRUE(court.FUseBallInPlay);
    EXPECT_FALSE(read.FUseBallInPlay);
    // Set by hand so that the one known difference cannot fail the comparison of everything else.
    read.FUseBallInPlay = true;
    ExpectSameCourt(court, read);
}

TEST(LiveScoreCourtDocument, AnEmptyCourtRoundTripsToEmptyValues)
{
    TCourt court;
    // A new court starts with 3, 1 and 1 in these fields, as the golden document shows. Zeros
    // prove that the reader stores what the document says instead of keeping its own defaults.
    court.FBestOfSets = 0;
    court.FSetFormat = 0;
    court.FLastSetFormat = 0;
    TCourt read;
    // These values are there to be overwritten: an empty name and a zero in the document must
    // replace what the court held, not be skipped as absent.
    read.FName = QStringLiteral("before");
    read.FBestOfSets = 5;
    ReadDocument(court.XML(true), read);
    // The doubles flag goes through its setter, which makes a court without an event type singles.
    EXPECT_EQ(court.FEventType, 0);
    EXPECT_EQ(read.FEventType, letSingles);
    // Brings the source court to the state the reader's setter produced. Without this its event
    // type would still be 0 against singles in the court read back.
    court.SetDoubleEvent(false);
    ExpectSameCourt(court, read);
    // A zero time is written as the bare element, with the next element directly after it.
    EXPECT_TRUE(court.XML(true).contains(QStringLiteral("<TIMESTAMP/><TOURNAMENTNAME>")));
}

TEST(LiveScoreCourtDocument, WithoutDeviceDataTheSetsCarryNoGames)
{
    TCourt court;
    FillCourt(court);
    // False leaves out the games below each set, while the set itself keeps its attributes and
    // start time.
    const QString text = court.XML(false);
    EXPECT_FALSE(text.contains(QStringLiteral("<GAMES>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<ST YEAR=")));
    TCourt read;
    ReadDocument(text, read);
    ASSERT_EQ(read.FSets.Count(), 3);
    for (const TSet* set : read.FSets)
        EXPECT_EQ(set->FGames.Count(), 0);
    // GetSet counts from 0, so this is the second of the three sets. The time travels as separate
    // date and time parts and is put together again, hence the comparison that allows for
    // rounding.
    EXPECT_DOUBLE_EQ(read.FSets.GetSet(1)->FStartTime, court.FSets.GetSet(1)->FStartTime);
}

TEST(LiveScoreCourtDocument, TheSettingStateTravelsAsVAndAV)
{
    // V is 1 only for setting 2, and AV is 1 for settings 1 and 2. The pair therefore tells the
    // three values apart, and the reader has to combine both attributes to get the setting back.
    const struct {
        int setting;
        const char* attributes;
    } cases[] = {{2, "V=\"1\" AV=\"1\""}, {1, "V=\"0\" AV=\"1\""}, {0, "V=\"0\" AV=\"0\""}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.setting);
        TCourt court;
        court.FSets.Add()->FSettingID = test.setting;
        const QString text = court.XML(false);
        EXPECT_TRUE(text.contains(QLatin1String(test.attributes))) << text.toStdString();
        TCourt read;
        ReadDocument(text, read);
        ASSERT_EQ(read.FSets.Count(), 1);
        EXPECT_EQ(read.FSets.GetSet(0)->FSettingID, test.setting);
    }
}

TEST(LiveScoreCourtDocument, SwappedEndsAreWrittenAsMinusOneAndReadBack)
{
    TCourt court;
    court.FSets.Add()->FGames.Add()->FScores.Add()->FSwapTeams = true;
    const QString text = court.XML(true);
    // The attribute is -1 for swapped ends and 0 otherwise, as in the golden document. The closing
    // "/>" in the pattern also shows that SW comes last when no situation is filled in.
    EXPECT_TRUE(text.contains(QStringLiteral(" SW=\"-1\"/>"))) << text.toStdString();
    TCourt read;
    ReadDocument(text, read);
    EXPECT_TRUE(read.FSets.GetSet(0)->FGames.GetGame(0)->FScores.GetScore(0)->FSwapTeams);
}

TEST(LiveScoreCourtDocument, ThirdPlayersAreWrittenOnlyForATeamWhoseThirdPlayerHasAnID)
{
    TCourt doubles;
    FillCourt(doubles);
    // The court of FillCourt has no third players, so not even empty P3 elements may appear,
    // unlike the second slot, which is written even when empty.
    EXPECT_FALSE(doubles.XML(true).contains(QStringLiteral("<P3")));

    TCourt triples;
    FillCourt(triples);
    triples.SetEventType(letTriples);
    // Only team 2 gets a third player, so one document shows both the case that writes the
    // elements and the case that omits them.
    FillPlayer(triples.Player(pcTeam2Player3), QStringLiteral("Eva"), 23);
    const QString text = triples.XML(true);
    const qsizetype team2 = text.indexOf(QStringLiteral("<TEAM2 "));
    // If the first P3ASIAN in the whole text is also the first one after TEAM2 begins, team 1 has
    // none. The two searches would agree as well if the element were nowhere, which the count on
    // the next line rules out.
    EXPECT_EQ(text.indexOf(QStringLiteral("<P3ASIAN>")), text.indexOf(QStringLiteral("<P3ASIAN>"), team2));
    EXPECT_EQ(text.count(QStringLiteral("<P3XZJID>")), 1);
    TCourt read;
    ReadDocument(text, read);
    ExpectSamePlayer(triples, read, pcTeam2Player3);
    EXPECT_EQ(read.FEventType, letTriples);
}

// Removes one required element at a time and looks at what the court holds after the error. This
// fixes the reader's order of work, which others can observe when a read stops halfway.
TEST(LiveScoreCourtDocument, AMissingEventOrServiceStopsTheReadWithTheFieldsReadSoFar)
{
    TCourt court;
    FillGoldenCourt(court);
    const struct {
        const char* element;
        const char* message;
        bool drawRead;
    } cases[] = {{"EVENT", "EVENT Expected", false}, {"SERVICE", "SERVICE Expected", true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.element);
        TSimpleXML document;
        document.LoadFromString(court.XML(true));
        TXMLNode* root = document.Document()->Nodes().Items(0);
        // Delete moves the later nodes down one place, so the node after the removed one is not
        // looked at. That has no effect here, because each of these names occurs once among the
        // direct children of COURT.
        for (int i = 0; i < root->Nodes().Count(); ++i)
            if (root->Nodes().Items(i)->Name() == QLatin1String(test.element))
                root->Nodes().Delete(i);
        TCourt read;
        // A set put in beforehand, with a score the golden document does not have, shows whether
        // the stopped read touched the sets.
        read.FSets.Add()->FTeam1Points = 4;
        try {
            read.ReadFromXML(root);
            // Reached only if the read did not throw; without it a reader that accepts the
            // incomplete document would go unnoticed until the checks below.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QLatin1String(test.message));
        }
        EXPECT_EQ(read.FCode, QStringLiteral("C3"));
        // The round is there even when EVENT is missing, although ROUND stands far behind EVENT in
        // the document: the reader takes the fields in an order of its own.
        EXPECT_EQ(read.FRound, QStringLiteral("R1"));
        // The draw is read after the event and before the service. Without EVENT it is still
        // empty; without SERVICE it already holds "Main".
        EXPECT_EQ(read.FDraw.isEmpty(), !test.drawRead);
        // The sets are read last, so they stay as they were.
        ASSERT_EQ(read.FSets.Count(), 1);
        EXPECT_EQ(read.FSets.GetSet(0)->FTeam1Points, 4);
    }
}

TEST(LiveScoreCourtDocument, TheCourtFileIsUtf8WithAByteOrderMarkAndLoadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("court.xml"));
    TCourt court;
    FillGoldenCourt(court);
    // The ö makes the encoding visible: in UTF-8 it is the two bytes C3 B6, looked for below.
    court.FTeam1Player1FirstName = QStringLiteral("Jöns");
    court.SaveToXMLFile(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file is compared as raw bytes, since decoding could hide the mark. The root follows the
    // three mark bytes at once, with no XML declaration between them.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF<COURT ID=\"3\""));
    EXPECT_TRUE(bytes.endsWith("</COURT>\r\n"));
    EXPECT_TRUE(bytes.contains("J\xC3\xB6ns"));
    TCourt read;
    EXPECT_TRUE(read.LoadFromXMLFile(path));
    // Loading also records in the court the path it was loaded from.
    EXPECT_EQ(read.FileName, path);
    ExpectSameCourt(court, read);
}

TEST(LiveScoreCourtDocument, ARootNamedCourtInLowerCaseLoads)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lower.xml"));
    QString text = kGolden;
    // Only the root's two tags change; the child elements keep their upper case. The text is
    // written without a byte-order mark, so the test also shows that a court file loads without
    // one.
    text.replace(QStringLiteral("<COURT "), QStringLiteral("<court "));
    text.replace(QStringLiteral("</COURT>"), QStringLiteral("</court>"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    // Closing writes out what the file object still buffers; the court opens the same path by
    // itself and could otherwise find it incomplete.
    file.close();
    TCourt read;
    EXPECT_TRUE(read.LoadFromXMLFile(path));
    EXPECT_EQ(read.FCode, QStringLiteral("C3"));
    EXPECT_EQ(read.FTeam2, QStringLiteral("Peeters"));
}

TEST(LiveScoreCourtDocument, AFileThatIsNoCourtLoadsFalseAndLeavesALogLine)
{
    // The log has to be running before the first load, as the lines checked below are written
    // during the loads.
    StartDebugLog();
    QTemporaryDir dir;
    const struct {
        const char* name;
        const char* text;
        const char* reason;
    } cases[] = {{"other.xml", "<MATCH ID=\"1\"/>", "Invalid Root Node"},
                 {"noevent.xml", "<COURT ID=\"1\"><SERVICE>0</SERVICE></COURT>", "EVENT Expected"},
                 {"broken.xml", "<COURT ID=\"1\"><></COURT>", "Invalid XML"}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = dir.filePath(QLatin1String(test.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test.text);
        file.close();
        TCourt read;
        EXPECT_FALSE(read.LoadFromXMLFile(path));
        const QString log = QString::fromLatin1(ReadFile(DebugLog().FileName()).toLatin1());
        // The line names the path, which differs in each case, so a line left by an earlier case
        // cannot satisfy a later one.
        EXPECT_TRUE(log.contains(QStringLiteral("Court file %1 not loaded: %2").arg(path, QLatin1String(test.reason))))
            << log.toStdString();
    }
}

// A file that cannot be opened is reported differently from one with bad content: the exception
// reaches the caller instead of becoming false.
TEST(LiveScoreCourtDocument, AFileThatCannotBeOpenedRaisesTheFileError)
{
    QTemporaryDir dir;
    TCourt read;
    EXPECT_THROW(read.LoadFromXMLFile(dir.filePath(QStringLiteral("missing.xml"))), EFOpenError);
}

// A name that holds every markup character and the end of a CDATA section.
const QString kHardName = QStringLiteral("O'Neil & <Co> \"x\" ]]>");

void FillHardNames(TCourt& court)
{
    // Has to come first: it adds the set, game and score that the last line reaches into, and it
    // would overwrite the hard names if it ran later.
    FillGoldenCourt(court);
    // The fields are spread over the ways a value is written: the code, device code and situation
    // go into attributes, the round, flag, member ID and number into plain element text, and the
    // name, event and club into CDATA. Each way needs its own escaping.
    court.FName = kHardName;
    court.FCode = kHardName;
    court.FDeviceCode = kHardName;
    court.FEvent = kHardName;
    court.FRound = kHardName;
    court.FTeam1 = kHardName;
    court.FTeam1Flag = kHardName;
    court.FTeam2Country = kHardName;
    court.FTeam1Player1LastName = kHardName;
    court.FTeam1Player1MemberID = kHardName;
    court.FTeam2Player1Club = kHardName;
    court.FTeam2Player1Number = kHardName;
    court.FOfficial1Name = kHardName;
    court.FSets.GetSet(0)->FGames.GetGame(0)->FScores.GetScore(0)->FTeam1Player1Situation = kHardName;
}

// The counterpart of FillHardNames: a field added there should be added here too, or its round
// trip goes unchecked.
void ExpectHardNames(const TCourt& court)
{
    EXPECT_EQ(court.FName, kHardName);
    EXPECT_EQ(court.FCode, kHardName);
    EXPECT_EQ(court.FDeviceCode, kHardName);
    EXPECT_EQ(court.FEvent, kHardName);
    EXPECT_EQ(court.FRound, kHardName);
    EXPECT_EQ(court.FTeam1, kHardName);
    EXPECT_EQ(court.FTeam1Flag, kHardName);
    EXPECT_EQ(court.FTeam2Country, kHardName);
    EXPECT_EQ(court.FTeam1Player1LastName, kHardName);
    EXPECT_EQ(court.FTeam1Player1MemberID, kHardName);
    EXPECT_EQ(court.FTeam2Player1Club, kHardName);
    EXPECT_EQ(court.FTeam2Player1Number, kHardName);
    EXPECT_EQ(court.FOfficial1Name, kHardName);
    // Stops here if the sets did not arrive, since the next line reaches into the first one.
    ASSERT_EQ(court.FSets.Count(), 1);
    EXPECT_EQ(court.FSets.GetSet(0)->FGames.GetGame(0)->FScores.GetScore(0)->FTeam1Player1Situation, kHardName);
    // A field that was never given a hard name: it shows that the markup in its neighbours did not
    // spill over into it.
    EXPECT_EQ(court.FTeam2, QStringLiteral("Peeters"));
}

TEST(LiveScoreCourtDocument, ANameWithMarkupCharactersSurvivesEveryForm)
{
    TCourt court;
    FillHardNames(court);

    // The court-network message.
    TLivescoreXml message(QStringLiteral("SETMATCHONCOURT"));
    court.AddToXML(message, message.XmlAction(), false);
    TLivescoreXml received;
    // The message goes through its text form and is parsed anew, so the escaping is really used;
    // handing over the same object would test nothing.
    received.LoadFromString(message.AsUnicodeString());
    TCourt fromMessage;
    fromMessage.LoadFromXML(received, received.GetGroup(received.XmlAction(), QStringLiteral("Court")));
    // This check includes the situation on the score, so the message has to carry the sets down to
    // the single score as well.
    ExpectHardNames(fromMessage);

    // The COURT document, which a strict XML reader takes too.
    const QString text = court.XML(true);
    // Text that the program's own parser accepts may still be malformed for others. The loop ends
    // on an error as well, because atEnd is then true, and hasError tells the two endings apart.
    QXmlStreamReader strict(text);
    while (!strict.atEnd())
        strict.readNext();
    EXPECT_FALSE(strict.hasError()) << strict.errorString().toStdString();
    TCourt fromDocument;
    ReadDocument(text, fromDocument);
    ExpectHardNames(fromDocument);

    // The court file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hard.xml"));
    court.SaveToXMLFile(path);
    TCourt fromFile;
    ASSERT_TRUE(fromFile.LoadFromXMLFile(path));
    ExpectHardNames(fromFile);
}

TEST(LiveScoreCourtDocument, ATextWithoutMarkupCharactersIsWrittenAsItStands)
{
    EXPECT_EQ(XmlText(QStringLiteral("O'Neil \"x\" ]]")), QStringLiteral("O'Neil \"x\" ]]"));
    // The apostrophe stays as it is in an attribute, so a value from XmlAttr belongs between
    // double quotes only.
    EXPECT_EQ(XmlAttr(QStringLiteral("O'Neil ]]")), QStringLiteral("O'Neil ]]"));
    EXPECT_EQ(XmlCData(QStringLiteral("O'Neil \"x\" <b>")), QStringLiteral("<![CDATA[O'Neil \"x\" <b>]]>"));
    // Element text escapes the ampersand and both angle brackets but leaves double quotes alone;
    // XmlAttr escapes those too.
    EXPECT_EQ(XmlText(QStringLiteral("a & <b>")), QStringLiteral("a &amp; &lt;b&gt;"));
    EXPECT_EQ(XmlAttr(QStringLiteral("\"a\" & <b>")), QStringLiteral("&quot;a&quot; &amp; &lt;b&gt;"));
    // "]]>" would end the section early, so it is split between two: the first holds "a]]", the
    // second ">b". A reader joins them to "a]]>b" again.
    EXPECT_EQ(XmlCData(QStringLiteral("a]]>b")), QStringLiteral("<![CDATA[a]]]]><![CDATA[>b]]>"));
}

TEST(LiveScoreCourtDocument, TheShortSetsTextCarriesOnlyThePointsOfEachScore)
{
    TCourt court;
    FillGoldenCourt(court);
    // Compared with the full form, the set loses V, AV and its start time, and each score keeps
    // only T1 and T2.
    EXPECT_EQ(court.FSets.SimpleXML(),
              QStringLiteral("<SETS><SET ID=\"1\" T1=\"0\" T2=\"0\" W=\"0\" TYPE=\"1\"><GAMES>"
                             "<GAME ID=\"1\" T1=\"0\" T2=\"0\" W=\"0\" TYPE=\"1\"><SCORES><SCORE T1=\"1\" T2=\"0\"/>"
                             "</SCORES></GAME></GAMES></SET></SETS>"));
}

// ---------------------------------------------------------------------------------------------------------
// DOM readers and text helpers

TEST(LiveScoreDom, ChildrenAndAttributesAreFoundWhateverTheirCase)
{
    TSimpleXML document;
    document.LoadFromString(
        QStringLiteral("<Root a=\"7\" Flag=\" TRUE \"><Name>x &amp; y</Name><Num>42</Num><Bad>4x</Bad><Yes> -1 </Yes>"
                       "<No>0</No><Word>false</Word><Junk>maybe</Junk><Data><![CDATA[a<b]]></Data><Empty/></Root>"));
    const TXMLNode* root = DOMChildNode(document.Document(), QStringLiteral("ROOT"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(DOMChildNode(root, QStringLiteral("missing")), nullptr);
    EXPECT_EQ(DOMChildText(root, QStringLiteral("NAME")), QStringLiteral("x & y"));
    // Markup inside CDATA comes back as plain characters, just as the entity in Name is resolved
    // to "&".
    EXPECT_EQ(DOMChildText(root, QStringLiteral("data")), QStringLiteral("a<b"));
    EXPECT_EQ(DOMChildText(root, QStringLiteral("missing")), QString());
    EXPECT_EQ(DOMChildAsInteger(root, QStringLiteral("num")), 42);
    // A number followed by other characters gives 0, not the 4 in front, so the result cannot be
    // told from a real 0.
    EXPECT_EQ(DOMChildAsInteger(root, QStringLiteral("bad")), 0);
    // The spaces around -1 are ignored, and -1 counts as true, which matches how SW is written for
    // swapped ends.
    EXPECT_TRUE(DOMChildAsBoolean(root, QStringLiteral("yes")));
    EXPECT_FALSE(DOMChildAsBoolean(root, QStringLiteral("no")));
    EXPECT_FALSE(DOMChildAsBoolean(root, QStringLiteral("word")));
    EXPECT_FALSE(DOMChildAsBoolean(root, QStringLiteral("junk")));
    EXPECT_FALSE(DOMChildAsBoolean(root, QStringLiteral("missing")));
    EXPECT_EQ(DOMAttributeAsInteger(root, QStringLiteral("A")), 7);
    // The string reader keeps the surrounding spaces; only the Boolean reader below ignores them,
    // along with the case.
    EXPECT_EQ(DOMAttributeAsString(root, QStringLiteral("flag")), QStringLiteral(" TRUE "));
    EXPECT_TRUE(DOMAttributeAsBoolean(root, QStringLiteral("flag")));
    EXPECT_EQ(DOMAttributeAsString(root, QStringLiteral("none")), QString());
    // A null node is accepted and reads like a missing attribute.
    EXPECT_EQ(DOMAttributeAsString(nullptr, QStringLiteral("none")), QString());
    EXPECT_EQ(DOMChildAsDateTime(root, QStringLiteral("Empty")), 0);
}

TEST(LiveScoreDom, ADateTimeElementReadsBackAndZeroIsTheBareElement)
{
    EXPECT_EQ(DateTimeElement(QStringLiteral("ST"), 0), QStringLiteral("<ST/>"));
    const TDateTime when = Time(9, 14, 5, 6, 7);
    const QString element = DateTimeElement(QStringLiteral("ST"), when);
    EXPECT_EQ(element, QStringLiteral("<ST YEAR=\"2024\" MONTH=\"5\" DAY=\"9\" H=\"14\" M=\"5\" S=\"6\" MS=\"7\" />"));
    // A date that cannot exist, such as month 0 or 30 February, reads as 0 without an exception,
    // the same as the bare element. 29 February 2024 is valid, and its missing time parts count as
    // midnight.
    const struct {
        QString text;
        TDateTime expected;
    } cases[] = {
        {QStringLiteral("<R>") + element + QStringLiteral("</R>"), when},
        {QStringLiteral("<R><ST/></R>"), 0},
        {QStringLiteral("<R><ST YEAR=\"2024\" MONTH=\"0\" DAY=\"9\" H=\"1\"/></R>"), 0},
        {QStringLiteral("<R><ST YEAR=\"2024\" MONTH=\"2\" DAY=\"30\"/></R>"), 0},
        {QStringLiteral("<R><ST YEAR=\"2024\" MONTH=\"2\" DAY=\"29\"/></R>"), EncodeDate(2024, 2, 29)},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text.toStdString());
        TSimpleXML document;
        document.LoadFromString(test.text);
        EXPECT_DOUBLE_EQ(DOMChildAsDateTime(document.Document()->Nodes().Items(0), QStringLiteral("st")),
                         test.expected);
    }
}

TEST(LiveScoreDom, SanitizeXmlTextReplacesQuotesBracketsAndAmpersands)
{
    // Unlike XmlText this loses information: double quotes become single ones and each angle
    // bracket an underscore, so the original cannot be restored. Only the ampersand is kept, as a
    // character reference.
    EXPECT_EQ(SanitizeXmlText(QStringLiteral("Say \"hi\" <b> & bye")), QStringLiteral("Say 'hi' _b_ &#38; bye"));
    EXPECT_EQ(SanitizeXmlText(QStringLiteral("Plain text, 'quoted'")), QStringLiteral("Plain text, 'quoted'"));
    // The second argument is the value that stands for "nothing": 0 with 0 gives an empty text, 5
    // with 0 gives "5", and -1 is empty only when -1 is passed for it.
    EXPECT_EQ(IntToStrOrEmpty(0, 0), QString());
    EXPECT_EQ(IntToStrOrEmpty(5, 0), QStringLiteral("5"));
    EXPECT_EQ(IntToStrOrEmpty(-1, -1), QString());
}

TEST(LiveScoreDom, FindFilesListsEveryFileByNameAndDescendsOnlyWhenAsked)
{
    QTemporaryDir dir;
    // The names are created out of order so that a sorted result cannot come about by chance, and
    // there is a dot file on each level.
    for (const char* name : {"b.xml", "a.xml", ".hidden", "c.txt", "sub/d.xml", "sub/.e.xml"}) {
        const QString path = dir.filePath(QLatin1String(name));
        // Opening a file for writing does not create its folder, so "sub" has to exist first.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString root = dir.path() + QLatin1Char('/');
    QStringList flat;
    FindFiles(dir.path(), false, flat);
    // Sorted by name, without the dot file and without the folder "sub" itself.
    EXPECT_EQ(flat, QStringList({root + QStringLiteral("a.xml"), root + QStringLiteral("b.xml"),
                                 root + QStringLiteral("c.txt")}));
    QStringList deep;
    // Here the folder is passed with a trailing slash and above without one; the expected paths
    // have a single slash either way. The dot file in "sub" is left out as well.
    FindFiles(root, true, deep);
    EXPECT_EQ(deep, QStringList({root + QStringLiteral("a.xml"), root + QStringLiteral("b.xml"),
                                 root + QStringLiteral("c.txt"), root + QStringLiteral("sub/d.xml")}));
}

} // namespace
