// The television feed's elements of a match, a draw row, a draw and an event: their exact layout, the values
// they carry, and names that read back unchanged through our XML reader.
#include "foundation/Helpers.h"
#include "foundation/SimpleXML.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

#include <memory>

namespace {

// Checks the XML that matches, draw rows, draws and events write for the feed. Where the layout
// matters the text is compared literally, and where only values matter it is read back through the
// XML reader first. An event's element holds its stages, entries and draws, and a draw's element
// holds its rows, its entries and, for groups, the standings. A match has two forms: AsXML returns
// the full element as a string, while DrawXML adds the short row used inside a draw to a string
// list. The date and time styles are global, so the fixture sets them for each test and puts them
// back.
class FeedXMLTest : public ModelTest {
protected:
    // The IDs are fixed here because the expected texts contain them: the entries get 11 to 14 in
    // the order of EntryList. BuildGraph has to run first, as it supplies the objects that are
    // changed.
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        // Keep the styles before they are overwritten, or TearDown would put back the test's own
        // values.
        SavedDateStyle = DateDisplayStyle;
        SavedTimeStyle = TimeDisplayStyle;
        DateDisplayStyle = 3;
        TimeDisplayStyle = 1;
        P1->FFirstName = "Anna";
        P2->FFirstName = "Bea";
        P1->FMemberID = "M1";
        P2->FMemberID = "M2";
        Event->FID = 3;
        Stage->FID = 9;
        Stage->FName = "Main Draw";
        Draw->FID = 5;
        for (size_t i = 0; i < EntryList.size(); ++i)
            EntryList[i]->FID = int(11 + i);
        Semi1->FID = 7;
        Semi1->FRoundName = "SF";
    }
    // The styles outlive the test, so without this later tests in the same process would write
    // dates and times in the styles set here.
    void TearDown() override
    {
        DateDisplayStyle = SavedDateStyle;
        TimeDisplayStyle = SavedTimeStyle;
    }

    TCountry* Country(const QString& code)
    {
        TCountry* c = T->Countries->Add();
        c->FCode = code;
        return c;
    }

    // No ID is set here, yet the layout test expects 1 and 2, so the order in which officials are
    // added matters.
    TOfficial* Official(const QString& name, const QString& first, TCountry* country)
    {
        TOfficial* o = T->Officials->Add();
        o->FName = name;
        o->FFirstName = first;
        o->FCountry = country;
        return o;
    }

    // The document read back by our reader.
    static std::unique_ptr<TSimpleXML> Read(const QString& text)
    {
        // The caller owns the document. Tests that work with its nodes keep it in a local variable
        // for as long as they use them.
        auto xml = std::make_unique<TSimpleXML>();
        xml->LoadFromString(text);
        return xml;
    }

    // One string per list item, so that the tests can use indexOf, filter and mid on the output.
    static QStringList ListLines(const TStringList& list)
    {
        QStringList lines;
        for (int i = 0; i < list.Count(); ++i)
            lines << list.Strings(i);
        return lines;
    }

    // The PLAYTIME attribute of the row's element in the draw feed.
    static QString FeedPlayTime(const TMatch* row)
    {
        // DrawXML adds to the list it is given, so a fresh list keeps the text to this one row.
        TStringList xml;
        row->DrawXML(&xml);
        return Read(xml.Text())->FindAttributeAsString(QStringLiteral("MATCH"), QStringLiteral("PLAYTIME"));
    }

    // A member and not a local of SetUp, so that it lasts for the whole test.
    ScopedEdition General{0};
    uint8_t SavedDateStyle = 0;
    uint8_t SavedTimeStyle = 0;
};

} // namespace

TEST_F(FeedXMLTest, MatchElementKeepsItsLayout)
{
    P1->FCountry = Country("GER");
    P2->FCountry = Country("USA");
    // The seed belongs to the entry within a stage, so it is set on the stage entry of the draw's
    // stage and comes out as S1.
    EntryList[0]->FStageEntries->FindStage(Stage)->FSeed1 = 1;
    Semi1->SetCourt(Court1);
    Semi1->FPlayTime = Day1->FDate + EncodeTime(10, 30, 0, 0);
    SetSets(Semi1, {{6, 4}, {7, 5}});
    Semi1->FWinner = wnSide1;
    Semi1->SetOfficial1(Official("Umpire", "Ute", P1->FCountry));
    Semi1->SetOfficial2(Official("Line", "Lea", nullptr));
    // The text is compared character by character, so its uneven parts count too: the blank after
    // the last set in S, the two blanks in the second official's element, no line break between
    // the officials and none after the closing tag. The partner fields N2 and N4 are written empty
    // in singles instead of being left out.
    const QString expected =
        "  <MATCH ID=\"7\" E=\"Men&apos;s Singles\" EID=\"3\" R=\"SF\" D=\"0\" CT=\"Court 1\""
        " N1=\"Ames\" F1=\"Anna\" M1=\"\" A1=\"0\" ID1=\"M1\" N2=\"\" F2=\"\" M2=\"\" A2=\"0\" ID2=\"\""
        " N3=\"Baker\" F3=\"Bea\" M3=\"\" A3=\"0\" ID3=\"M2\" N4=\"\" F4=\"\" M4=\"\" A4=\"0\" ID4=\"\""
        " C1=\"GER\" C2=\"\" C3=\"USA\" C4=\"\" S1=\"1\" S2=\"\" T=\"10:30\" W=\"1\" CI=\"0\" S=\"6-4 7-5 \">\r\n"
        "  <OFFICIALS>\r\n"
        "<OFFICIAL N=\"Umpire\" F=\"Ute\" M=\"\" C=\"GER\" ID=\"1\" />"
        "<OFFICIAL  N=\"Line\" F=\"Lea\" M=\"\" C=\"\" ID=\"2\" />"
        "  </OFFICIALS>\r\n"
        "  <SETS>\r\n"
        "    <SET S1=\"6\" S2=\"4\"/>\r\n"
        "    <SET S1=\"7\" S2=\"5\"/>\r\n"
        "  </SETS>\r\n"
        "  </MATCH>";
    EXPECT_EQ(Semi1->AsXML().toStdString(), expected.toStdString());
}

TEST_F(FeedXMLTest, MatchElementFlagsAndSportOnlyValues)
{
    struct Case {
        int scoreStatus;
        const char* flag;
    };
    const Case cases[] = {{ssWalkover, " WO=\"1\">"},  {ssWalkoverUnacceptable, " WO=\"1\">"},
                          {ssDefault, " WO=\"1\">"},   {ssWalkoverMedical, " WO=\"1\">"},
                          {ssRetired, " RET=\"1\">"},  {ssDisqualified, " RET=\"1\">"},
                          {ssResY, " RET=\"1\">"},     {ssDisN, " RET=\"1\">"},
                          {ssAbandoned, "\">"},        {ssNormal, "\">"}};
    for (const Case& c : cases) {
        Semi1->FScoreStatus = c.scoreStatus;
        const QString xml = Semi1->AsXML();
        // Cuts the text at the first line break, which leaves the start tag. The flag is its last
        // attribute, so the end of this piece is enough to find it.
        const QString head = xml.left(xml.indexOf('\r'));
        EXPECT_TRUE(head.endsWith(QLatin1String(c.flag))) << c.scoreStatus << ": " << head.toStdString();
    }
    Semi1->FScoreStatus = ssNormal;
    Semi1->FStatus = 1 | 4; // both players present
    EXPECT_EQ(Read(Semi1->AsXML())->FindAttributeAsString("MATCH", "CI").toStdString(), "1");
    // Doubles are written as 1 in a match's D attribute, but as -1 in the DOUBLES attribute of a
    // draw.
    Event->FEventType = gtDoubles;
    T->FSport = spBadminton;
    const auto doc = Read(Semi1->AsXML());
    EXPECT_EQ(doc->FindAttributeAsString("MATCH", "D").toStdString(), "1");
    // FindAttribute returns null when an attribute is not written at all, which sets it apart from
    // an empty one. The draw row, in contrast, writes an empty COURT when there is no court.
    EXPECT_EQ(doc->FindAttribute("MATCH", "CI"), nullptr); // the presence flag is for tennis only
    EXPECT_EQ(doc->FindAttribute("MATCH", "CT"), nullptr); // no court
}

TEST_F(FeedXMLTest, ReversedTeamMatchWritesSide2First)
{
    P2->FCountry = Country("USA");
    EntryList[1]->FStageEntries->FindStage(Stage)->FSeed1 = 4;
    SetSets(Semi1, {{6, 4}, {3, 6}, {7, 6}});
    Semi1->FWinner = wnSide1;
    // With this flag the names, IDs, countries, seeds and sets of side 2 come out first. The seed
    // of 4 was given to the second entry, so it must turn up in S1 and leave S2 empty.
    Semi1->FReverseHomeAway = true;
    TSubMatch* rubber = T->SubMatches->Add();
    rubber->FID = 70;
    rubber->SetMatch(Semi1);
    const QString xml = Semi1->AsXML();
    const auto doc = Read(xml);
    const TXMLNode* match = doc->FindNode("MATCH");
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->AttributeAsString("N1").toStdString(), "Baker");
    EXPECT_EQ(match->AttributeAsString("ID1").toStdString(), "M2");
    EXPECT_EQ(match->AttributeAsString("C1").toStdString(), "USA");
    EXPECT_EQ(match->AttributeAsString("N3").toStdString(), "Ames");
    EXPECT_EQ(match->AttributeAsString("S1").toStdString(), "4");
    EXPECT_EQ(match->AttributeAsString("S2").toStdString(), "");
    EXPECT_EQ(match->AttributeAsString("W").toStdString(), "1");
    // The expected score comes from the match's own reversing method, so this checks only that the
    // element uses it.
    EXPECT_EQ(match->AttributeAsString("S").toStdString(), Semi1->GetReverseScore().toStdString());
    // The sets stay in their order and only the two numbers within each change places: 6-4, 3-6,
    // 7-6 becomes 4-6, 6-3, 6-7.
    EXPECT_TRUE(xml.contains("    <SET S1=\"4\" S2=\"6\"/>\r\n    <SET S1=\"6\" S2=\"3\"/>\r\n"
                             "    <SET S1=\"6\" S2=\"7\"/>\r\n  </SETS>\r\n  <SUBMATCHES>\r\n  <SUBMATCH ID=\"70\""));
    EXPECT_TRUE(xml.endsWith("  </SUBMATCH>\r\n  </SUBMATCHES>\r\n  </MATCH>"));
}

TEST_F(FeedXMLTest, SideWithoutEntryShowsWhatTheDrawShows)
{
    Semi1->FWinner = wnSide1;
    // The winner's entry is put on the semi-final's row by hand, and the final takes its side 1
    // from there. Semi2 is undecided, so side 2 has no entry.
    Semi1->SetEntry(EntryList[0]);
    const auto doc = Read(Final->AsXML());
    const TXMLNode* match = doc->FindNode("MATCH");
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->AttributeAsString("N1").toStdString(), "Ames");
    // The expected text comes from the match itself. The check that it is not empty keeps the
    // comparison from passing on two blanks.
    const QString waiting = Final->Team2(false, false, false);
    ASSERT_FALSE(waiting.isEmpty());
    EXPECT_EQ(match->AttributeAsString("N3"), waiting);
    EXPECT_EQ(match->AttributeAsString("F3"), QString());
}

// Names holding quotes, ampersands and angle brackets must be escaped when written, since a raw
// quote would end the attribute. Reading them back shows that nothing is lost or escaped twice.
TEST_F(FeedXMLTest, NamesWithMarkupReadBackUnchanged)
{
    P1->FName = "A & \"B\" <C>";
    P1->FFirstName = "O'Neil";
    Court1->FName = "Court \"1\" & <2>";
    Semi1->SetCourt(Court1);
    Event->FName = "Men & <Boys>";
    const auto doc = Read(Semi1->AsXML());
    const TXMLNode* match = doc->FindNode("MATCH");
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->AttributeAsString("N1").toStdString(), "A & \"B\" <C>");
    EXPECT_EQ(match->AttributeAsString("F1").toStdString(), "O'Neil");
    EXPECT_EQ(match->AttributeAsString("CT").toStdString(), "Court \"1\" & <2>");
    EXPECT_EQ(match->AttributeAsString("E").toStdString(), "Men & <Boys>");
    ASSERT_NE(match->FindNode("SETS"), nullptr); // the element did not end early

    TLink* link = T->Links->Add();
    link->FName = "1st <A> & \"B\"";
    // A row waiting for a qualifier has a link in place of an entry, so the entry is cleared
    // before the link is set.
    Lines[1]->SetEntry(nullptr);
    Lines[1]->SetLink(link);
    TStringList rows;
    Lines[1]->DrawXML(&rows);
    const auto row = Read(rows.Text());
    EXPECT_EQ(row->FindAttributeAsString("MATCH", "LINK").toStdString(), "1st <A> & \"B\"");
}

// Two rows written into one list follow each other. Unset values appear as empty or 0 instead of
// being left out, and ENTRY is 0 for the semi-final because it has no entry yet. A rubber gives
// only its ID.
TEST_F(FeedXMLTest, DrawRowElementListsItsRubbers)
{
    Lines[0]->FID = 40;
    Semi1->FRoundNr = 2;
    Semi1->FMatchNr = 5;
    Semi1->SetCourt(Court2);
    for (int id : {71, 72}) {
        TSubMatch* rubber = T->SubMatches->Add();
        rubber->FID = id;
        rubber->SetMatch(Semi1);
    }
    TStringList xml;
    Lines[0]->DrawXML(&xml);
    Semi1->DrawXML(&xml);
    const QStringList expected = {
        "    <MATCH ID=\"40\" PLANNING=\"3001\" ENTRY=\"11\" LINK=\"\" COURT=\"\" PLAYTIME=\"\" ROUNDNR=\"0\" "
        "ROUNDNAME=\"\" MATCHNR=\"0\">",
        "    </MATCH>",
        "    <MATCH ID=\"7\" PLANNING=\"2001\" ENTRY=\"0\" LINK=\"\" COURT=\"Court 2\" PLAYTIME=\"\" ROUNDNR=\"2\" "
        "ROUNDNAME=\"SF\" MATCHNR=\"5\">",
        "      <SUBMATCH ID=\"71\" />",
        "      <SUBMATCH ID=\"72\" />",
        "    </MATCH>",
    };
    EXPECT_EQ(ListLines(xml), expected);
}

TEST_F(FeedXMLTest, TVDisplayDaysPicksTheLastDateShown)
{
    Semi1->FPlayTime = Day2->FDate + EncodeTime(10, 0, 0, 0);
    const std::string shown = "02 May 2026 10:00";
    struct Case {
        int days;
        std::string playTime;
    };
    // The match is on the second day. Its time is shown for 0 and again from 3 upwards, while 1
    // and 2 leave the attribute empty.
    const Case cases[] = {{0, shown}, {1, ""}, {2, ""}, {3, shown}, {9, shown}};
    for (const Case& c : cases) {
        T->FTVDisplayDays = c.days;
        EXPECT_EQ(FeedPlayTime(Semi1).toStdString(), c.playTime) << c.days;
    }
    // Once there is a winner the same attribute carries the score, even with the setting of 1 that
    // has just hidden the time.
    Semi1->FWinner = wnSide1;
    SetSets(Semi1, {{6, 0}});
    T->FTVDisplayDays = 1;
    EXPECT_EQ(FeedPlayTime(Semi1).toStdString(), "6-0 "); // a result is shown whatever the day
}

TEST_F(FeedXMLTest, DrawElementWithRowsAndDistinctEntries)
{
    Semi1->FWinner = wnSide1;
    Semi1->SetEntry(EntryList[0]); // the entry appears again: listed once
    TStringList xml;
    Draw->AsXML(&xml);
    const QStringList lines = ListLines(xml);
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.first().toStdString(),
              "  <DRAW ID=\"5\" DRAWTYPE=\"1\" DRAWSIZE=\"4\" DRAWENDSIZE=\"0\" NAME=\"Men&apos;s Singles\" "
              "DRAWNAME=\"Main Draw\" COLUMNS=\"0\" DOUBLES=\"0\" PLAYOFF=\"0\" EVENT=\"3\" STAGE=\"9\" "
              "POSITION=\"1\">");
    EXPECT_EQ(lines.last().toStdString(), "  </DRAW>");
    // Four entry rows, two semi-finals and the final. The blank in the filter keeps the enclosing
    // list element out of the count.
    EXPECT_EQ(lines.filter("<MATCH ").size(), 7);
    QStringList entryIDs;
    // Takes the text between the first two quotes, which is the ID only as long as ID is the first
    // attribute.
    for (const QString& line : lines.filter("<ENTRY "))
        entryIDs << line.section('"', 1, 1);
    EXPECT_EQ(entryIDs, (QStringList{"11", "12", "13", "14"}));
    // The entries must follow the matches directly. If both lines were missing, indexOf would give
    // -1 twice and the comparison would be 0 against -1, so the check would still fail.
    EXPECT_TRUE(lines.indexOf("  </MATCHES>") + 1 == lines.indexOf("  <ENTRIES>"));
    EXPECT_FALSE(xml.Text().contains("STANDINGS"));

    const auto doc = Read(xml.Text());
    const TXMLNode* drawNode = doc->FindNode("DRAW");
    ASSERT_NE(drawNode, nullptr);
    EXPECT_NE(drawNode->FindNode("ENTRIES"), nullptr);
}

TEST_F(FeedXMLTest, DrawElementOfADoublesDrawWithoutEventOrStage)
{
    Event->FEventType = gtDoubles;
    TStringList xml;
    Draw->AsXML(&xml);
    EXPECT_EQ(Read(xml.Text())->FindAttributeAsString("DRAW", "DOUBLES").toStdString(), "-1");

    // A draw that was given neither event nor stage must still be written, with 0 in place of the
    // missing IDs.
    TDraw* loose = T->Draws->Add();
    loose->FName = "Loose";
    NewRow(1001, loose);
    TStringList looseXML;
    loose->AsXML(&looseXML);
    const auto doc = Read(looseXML.Text());
    EXPECT_EQ(doc->FindAttributeAsString("DRAW", "EVENT").toStdString(), "0");
    EXPECT_EQ(doc->FindAttributeAsString("DRAW", "STAGE").toStdString(), "0");
    EXPECT_EQ(doc->FindAttributeAsString("DRAW", "DOUBLES").toStdString(), "0");
}

TEST_F(FeedXMLTest, StandingsOfARoundRobinListTheStatisticColumns)
{
    Draw->FDrawType = dtRoundRobin;
    TStringList withoutStandings;
    Draw->AsXML(&withoutStandings);
    EXPECT_FALSE(withoutStandings.Text().contains("STANDINGS")); // a group without standings

    // Defines a column but does not yet show it. StatList picks the columns and their order for a
    // round robin, and SwissStatList does so for a Swiss ladder.
    const auto column = [this](int statID, const QString& caption) {
        TStat* stat = T->Stats->Add();
        stat->FStatID = statID;
        stat->FCaption = caption;
        return stat;
    };
    TStat* points = column(sstMatchPoints, "Pts");
    TStat* name = column(sstName, "Name, \"full\"");
    TStat* played = column(sstNumPlayed, "Pl");
    TStat* buchholz = column(sstBHZ, "BHZ");
    T->StatList->Add(points);
    T->StatList->Add(name);
    T->StatList->Add(played);
    T->SwissStatList->Add(points);
    T->SwissStatList->Add(buchholz);

    P1->FName = "O'Neil";
    P1->FFirstName = "Anna";
    // The rows enter the ranking out of draw order, and the standings must follow the ranking:
    // 3002 comes before 3001. AddRankingStats has to run before the figures are set, as they are
    // stored in the FEntryStats it provides.
    for (TMatch* line : {Lines[1], Lines[0], Lines[2]}) {
        line->AddRankingStats();
        Draw->FRankingList->Add(line);
    }
    Lines[0]->FEntryStats->FMatchPoints = 2;
    Lines[0]->FEntryStats->FNumPlayed = 1;
    Lines[0]->FEntryStats->FCalcRanking = 1;
    Lines[0]->FEntryStats->FBHZ = 3;
    Lines[2]->FEntryStats.reset(); // a row without statistics is left out
    // Without an entry the name column is empty, which gives the stats 0,,0 and the link's name in
    // LINK.
    Lines[1]->SetEntry(nullptr);
    TLink* link = T->Links->Add();
    link->FName = "Q1";
    Lines[1]->SetLink(link);

    TStringList xml;
    Draw->AsXML(&xml);
    const QStringList lines = ListLines(xml);
    const qsizetype at = lines.indexOf("  </ENTRIES>");
    ASSERT_GE(at, 0);
    // The checks below read up to at + 5: the opening line, two standings, the closing line and
    // the end of the draw.
    ASSERT_GE(lines.size(), at + 6);
    // Two layers of quoting meet here. The list puts a caption with a comma in quotes and doubles
    // the quotes inside it, and then each quote is escaped for the attribute.
    EXPECT_EQ(lines[at + 1].toStdString(), "  <STANDINGS STATNAMES=\"Pts,&quot;Name, &quot;&quot;full&quot;&quot;&quot;,Pl\">");
    EXPECT_EQ(lines[at + 2].toStdString(),
              "    <STANDING PLANNING=\"3002\" ENTRY=\"0\" LINK=\"Q1\" STATS=\"0,,0\" RANK=\"0\" PL=\"0\" PT=\"0\" "
              "BHZ=\"0\" />");
    // The values use the apostrophe as their quote sign, so the one in O'Neil is doubled before it
    // is escaped. The figures 2 and 1 appear in STATS and again as PT and PL.
    EXPECT_EQ(lines[at + 3].toStdString(),
              "    <STANDING PLANNING=\"3001\" ENTRY=\"11\" LINK=\"\" STATS=\"2,&apos;O&apos;&apos;Neil, "
              "Anna&apos;,1\" RANK=\"1\" PL=\"1\" PT=\"2\" BHZ=\"3\" />");
    EXPECT_EQ(lines[at + 4].toStdString(), "  </STANDINGS>");
    EXPECT_EQ(lines[at + 5].toStdString(), "  </DRAW>");

    // The quoted lists read back to the captions and values as they were.
    const auto doc = Read(xml.Text());
    TStringList captions;
    captions.SetCommaText(doc->FindAttributeAsString("DRAW\\STANDINGS", "STATNAMES"));
    EXPECT_EQ(ListLines(captions), (QStringList{"Pts", "Name, \"full\"", "Pl"}));
    TXMLNodeList standings;
    doc->FindNodeName("STANDING", standings);
    ASSERT_EQ(standings.Count(), 2);
    TStringList values;
    // The quote sign must be set before the text, because the text is split as soon as it is
    // assigned.
    values.QuoteChar = QLatin1Char('\'');
    values.SetDelimitedText(standings.Items(1)->AttributeAsString("STATS"));
    EXPECT_EQ(ListLines(values), (QStringList{"2", "O'Neil, Anna", "1"}));

    // The same rows with the other column list: 2 match points and a BHZ of 3.
    Draw->FDrawType = dtSwissLadder;
    TStringList swiss;
    Draw->AsXML(&swiss);
    EXPECT_TRUE(swiss.Text().contains("  <STANDINGS STATNAMES=\"Pts,BHZ\">"));
    EXPECT_TRUE(swiss.Text().contains("STATS=\"2,3\""));
}

TEST_F(FeedXMLTest, EventElementListsOnlyTheDrawsShownOnTheFeed)
{
    TDraw* hidden = T->Draws->Add();
    hidden->FID = 6;
    hidden->FName = "Hidden";
    hidden->SetEvent(Event);
    hidden->SetStage(Stage);
    // The draw shares event and stage with the visible one, so only this flag can keep it out.
    hidden->FShowOnTTV = false;
    // This stage has no draw and is still listed, since the stages are written whether or not they
    // hold one.
    TStage* qualifying = T->Stages->Add();
    qualifying->FID = 10;
    qualifying->FName = "Q & A";
    qualifying->FStageType = stQualifying;
    qualifying->SetEvent(Event);

    TStringList xml;
    Event->AsXML(&xml);
    const QStringList lines = ListLines(xml);
    ASSERT_GE(lines.size(), 12);
    EXPECT_EQ(lines[0].toStdString(), "  <EVENT ID=\"3\" NAME=\"Men&apos;s Singles\">");
    EXPECT_EQ(lines.mid(1, 4), (QStringList{"  <STAGES>", "  <STAGE ID=\"9\" NAME=\"Main Draw\" STAGETYPE=\"1\" />",
                                            "  <STAGE ID=\"10\" NAME=\"Q &amp; A\" STAGETYPE=\"2\" />",
                                            "  </STAGES>"}));
    EXPECT_EQ(lines[5].toStdString(), "  <ENTRIES>");
    EXPECT_EQ(lines[10].toStdString(), "  </ENTRIES>");
    EXPECT_EQ(lines[11].toStdString(), "<DRAWS>");
    EXPECT_EQ(lines.filter("  <DRAW ").size(), 1);
    EXPECT_TRUE(lines[12].startsWith("  <DRAW ID=\"5\""));
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"</DRAWS>", "  </EVENT>"}));

    const auto doc = Read(xml.Text());
    // Counted once more in the parsed document, where a hidden draw would be found at whatever
    // depth it was written.
    TXMLNodeList draws;
    doc->FindNodeName("DRAW", draws);
    ASSERT_EQ(draws.Count(), 1);
    EXPECT_EQ(draws.Items(0)->AttributeAsString("DRAWNAME").toStdString(), "Main Draw");
    EXPECT_EQ(doc->FindAttributeAsString("EVENT", "NAME").toStdString(), "Men's Singles");
}
