// The location, court and match records that publication and the background upload send: their items, and
// which scheduled times the publication's choice lets through.
#include "model/OrvaneTournament.h"
#include "online/PublishRecords.h"
#include "online/XZJSync.h"
#include "platform/system/Edition.h"

#include <gtest/gtest.h>

namespace {
// Walks the direct children only, so items inside nested groups such as Sets do not show up.
// Document order is kept, and the tests that compare whole lists depend on it.
QStringList ItemIDs(const TXMLNode* node)
{
    QStringList ids;
    for (const TXMLNode* child : node->Nodes())
        if (child->Name() == QLatin1String("ITEM"))
            ids << child->AttributeAsString(QStringLiteral("ID"));
    return ids;
}

// SetUp fills T with a small draw whose two lines feed one match; the raw pointers are shortcuts
// into it that nothing here deletes. Sync lives for the whole test, so nodes written into it can
// be inspected after the writing call has returned.
class PublishRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        Day1 = T.TournamentDays->Add();
        Day1->FDate = EncodeDate(2025, 7, 1);
        Day2 = T.TournamentDays->Add();
        Day2->FDate = EncodeDate(2025, 7, 2);
        Location = T.Locations->Add();
        Location->FID = 40;
        Court = T.Courts->Add();
        Court->FID = 30;
        Court->SetLocation(Location);
        Draw = T.Draws->Add();
        Draw->FID = 20;
        Line1 = AddRow(11, 1001);
        Line2 = AddRow(12, 1002);
        Match = AddRow(10, 2001);
        // The link between rows is stored at both ends and set by hand, so the two directions must
        // be kept in step: the sources give From1 and From2 on the match, FWinnerTo gives WinnerTo
        // on a line.
        Match->FSource1 = Line1;
        Match->FSource2 = Line2;
        Line1->FWinnerTo = Match;
        Line2->FWinnerTo = Match;
    }

    // The id goes out as ID and planning as PlanningID. Links between rows are written with the
    // planning number, so Line1 points to 2001 and not to 10.
    TMatch* AddRow(int id, int planning)
    {
        TMatch* m = T.Matches->Add();
        m->FID = id;
        m->FPlanning = planning;
        m->SetDraw(Draw);
        return m;
    }

    TXMLNode* Write(const TMatch& match, int choice)
    {
        return WriteMatch(Sync, Sync.AddTournament(QStringLiteral("X"), QString(), 0, 0, 0), match, choice);
    }

    TTournament T;
    TXZJSync Sync{QStringLiteral("UPDATETOURNAMENT")};
    TTournamentDay* Day1 = nullptr;
    TTournamentDay* Day2 = nullptr;
    TLocation* Location = nullptr;
    TCourt* Court = nullptr;
    TDraw* Draw = nullptr;
    TMatch* Line1 = nullptr;
    TMatch* Line2 = nullptr;
    TMatch* Match = nullptr;
};
} // namespace

TEST(LinesToHtmlBreaksTest, LinesAreJoinedByBreaksWithoutLineBreakCharacters)
{
    // A "\r\n" pair counts as one break, and so does a lone "\r" or "\n". A break at the end is
    // dropped, while the empty line in "a\r\n\r\nb" survives as two breaks.
    const struct {
        const char* text;
        const char* html;
    } cases[] = {
        {"a\r\nb\r\nc", "a<br>b<br>c"}, {"a\rb\nc", "a<br>b<br>c"}, {"one line\r\n", "one line"},
        {"one line", "one line"},       {"", ""},                   {"a\r\n\r\nb", "a<br><br>b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LinesToHtmlBreaks(QString::fromLatin1(c.text)), c.html) << c.text;
}

TEST_F(PublishRecordsTest, ScheduledTimesFollowThePublicationsChoice)
{
    // Order matters here: the times found are compared as a list, so this is also the sequence in
    // which the record must carry them.
    const QStringList all = {"ProvisionalPlannedTime", "OriginalPlannedTime", "PlannedTime", "CourtID", "LocationID"};
    const QStringList provisional = {"ProvisionalPlannedTime", "OriginalPlannedTime"};
    struct Case {
        const char* name;
        int choice;
        int winner;
        TDateTime day;
        bool loserRow;
        QStringList times;
    };
    const TDateTime july1 = EncodeDate(2025, 7, 1), july2 = EncodeDate(2025, 7, 2);
    // Choice 0 sends everything and 1 waits for a winner. From 2 up, the choice less one is the
    // last day let through: 2 stops at July 1, 3 at July 2. 9 would be day 8 of a two-day
    // tournament, and then nothing is held back.
    const Case cases[] = {
        {"all", 0, 0, july2, false, all},
        {"decided only, undecided", 1, 0, july1, false, provisional},
        {"decided only, decided", 1, 2, july1, false, all},
        {"up to day 1, on day 2", 2, 0, july2, false, provisional},
        {"up to day 1, on day 1", 2, 0, july1, false, all},
        {"up to day 2, on day 2", 3, 0, july2, false, all},
        {"a day the tournament does not have", 9, 0, july2, false, all},
        {"no play time", 0, 0, 0, false, {}},
        {"a loser row", 0, 0, july1, true, {}},
    };
    // One Match serves all cases, so the fields a case depends on are assigned anew in every pass.
    for (const Case& c : cases) {
        Match->FWinner = c.winner;
        // A zero day must stay exactly 0, the value for no play time; adding 14:00 to it would
        // give a nonzero time.
        Match->FPlayTime = c.day == 0 ? 0 : c.day + EncodeTime(14, 0, 0, 0);
        // Set even for the case without a play time, which expects no items: a previous time alone
        // brings none of the five.
        Match->FPrevPlayTime = july1 + EncodeTime(10, 0, 0, 0);
        Match->SetCourt(Court);
        Line1->FLoserTo = c.loserRow ? Match : nullptr;
        QStringList times;
        for (const QString& id : ItemIDs(Write(*Match, c.choice)))
            if (all.contains(id))
                times << id;
        EXPECT_EQ(times, c.times) << c.name;
    }
}

TEST_F(PublishRecordsTest, TheMatchRecordCarriesItsPlaceInTheDrawAndItsResult)
{
    ScopedEdition edition(6);
    TEntry* entry = T.Entries->Add();
    entry->FID = 77;
    TLink* link = T.Links->Add();
    link->FID = 5;
    link->FName = QStringLiteral("Winner <A>");
    // The row's own links are emptied before SetEntry and SetLink run, and FWinnerTo is put back
    // afterwards, so both setters work on a row that leads nowhere.
    Line1->FWinnerTo = nullptr;
    Line1->FLoserTo = nullptr;
    Line1->FSource1 = nullptr;
    Line1->SetEntry(entry);
    Line1->SetLink(link);
    Line1->FWinnerTo = Match;
    Line1->FLastUpdatedUTC = EncodeDateTime(2025, 7, 1, 8, 0, 0, 0);
    Line1->FWinner = wnSide1;
    Line1->FMatchOrder = 2;
    Line1->FRoundNr = 1;
    Line1->FRoundName = QStringLiteral("R16");
    Line1->FDuration = 61;
    Line1->FStatus = 3;
    Line1->FHighlight = 1;
    Line1->FNote = QStringLiteral("Late");
    // The full string pins the order of the items as well as their values. ScoreStatus goes out as
    // 0 though the test never sets it, while the play time and the sets, equally untouched, leave
    // no trace.
    EXPECT_EQ(Write(*Line1, 0)->AsString(),
              R"(<GROUP ID="Match"><ITEM ID="ID" TYPE="Integer">11</ITEM><ITEM ID="DrawID" TYPE="Integer">20</ITEM>)"
              R"(<ITEM ID="PlanningID" TYPE="Integer">1001</ITEM>)"
              R"(<ITEM ID="LastUpdatedUTC" TYPE="DateTime"><DATETIME Y="2025" MM="7" D="1" H="8" M="0" S="0" MS="0" /></ITEM>)"
              R"(<ITEM ID="EntryID" TYPE="Integer">77</ITEM><ITEM ID="LinkID" TYPE="Integer">5</ITEM>)"
              R"(<ITEM ID="Link" TYPE="String">Winner &lt;A&gt;</ITEM><ITEM ID="WinnerTo" TYPE="Integer">2001</ITEM>)"
              R"(<ITEM ID="Winner" TYPE="Integer">1</ITEM><ITEM ID="DisplayOrder" TYPE="Integer">2</ITEM>)"
              R"(<ITEM ID="Round" TYPE="Integer">1</ITEM><ITEM ID="RoundName" TYPE="String">R16</ITEM>)"
              R"(<ITEM ID="ScoreStatus" TYPE="Integer">0</ITEM><ITEM ID="Duration" TYPE="Integer">61</ITEM>)"
              R"(<ITEM ID="PlayerStatus" TYPE="Integer">3</ITEM><ITEM ID="Highlight" TYPE="Integer">1</ITEM>)"
              R"(<ITEM ID="Remarks" TYPE="String">Late</ITEM></GROUP>)");

    // The match between the two lines: its sources, and in edition 5 no duration.
    ScopedEdition regional(5);
    const QStringList ids = ItemIDs(Write(*Match, 0));
    EXPECT_TRUE(ids.contains("From1") && ids.contains("From2") && ids.contains("IsMatch")) << ids.join(',').toStdString();
    EXPECT_FALSE(ids.contains("Duration"));
    EXPECT_FALSE(ids.contains("LoserTo"));
}

TEST_F(PublishRecordsTest, SetsWithAScoreAreWrittenUpToTheSeventh)
{
    // A tie-break of -1 stands for none, while 0 is a real score: set 7 keeps its TB of 0. Set 2,
    // at 0-0 without a tie-break, is left out. The written groups carry no set number, so the
    // third group is set 7.
    const struct {
        int set, games1, games2, tieBreak;
    } scores[] = {{1, 6, 4, -1}, {2, 0, 0, -1}, {3, 7, 6, 5}, {7, 0, 10, 0}};
    for (const auto& s : scores) {
        // The second argument picks the slot: 1 and 2 are the games of the two sides, 3 is the
        // tie-break.
        Match->SetScores(s.set, 1, s.games1);
        Match->SetScores(s.set, 2, s.games2);
        Match->SetScores(s.set, 3, s.tieBreak);
    }
    TXMLNode* record = Write(*Match, 0);
    TXMLNode* sets = Sync.GetGroup(record, QStringLiteral("Sets"));
    ASSERT_NE(sets, nullptr);
    EXPECT_EQ(sets->AsString(),
              R"(<GROUP ID="Sets"><GROUP ID="Set"><ITEM ID="T1" TYPE="Integer">6</ITEM><ITEM ID="T2" TYPE="Integer">4</ITEM>)"
              R"(</GROUP><GROUP ID="Set"><ITEM ID="T1" TYPE="Integer">7</ITEM><ITEM ID="T2" TYPE="Integer">6</ITEM>)"
              R"(<ITEM ID="TB" TYPE="Integer">5</ITEM></GROUP><GROUP ID="Set"><ITEM ID="T1" TYPE="Integer">0</ITEM>)"
              R"(<ITEM ID="T2" TYPE="Integer">10</ITEM><ITEM ID="TB" TYPE="Integer">0</ITEM></GROUP></GROUP>)");
    // The sets come right before the score status.
    int setsAt = -1, statusAt = -1;
    // Both positions start at -1, so a record without a score status cannot pass: -1 would be
    // compared with a value of 0 or more.
    for (int i = 0; i < record->Nodes().Count(); ++i) {
        const TXMLNode* child = record->Nodes().Items(i);
        if (child == sets)
            setsAt = i;
        else if (child->AttributeAsString(QStringLiteral("ID")) == QLatin1String("ScoreStatus"))
            statusAt = i;
    }
    EXPECT_EQ(statusAt, setsAt + 1);
}

TEST_F(PublishRecordsTest, RemarksTimeIsSentInUtcAndStandingsOnlyWhereThereAreAny)
{
    // The zone is kept outside the fixture and is therefore emptied again right after writing,
    // before the checks. In July Amsterdam is two hours ahead of UTC, so the remark of 12:00 must
    // come out with H="10".
    SetPublishTimeZone(QStringLiteral("Europe/Amsterdam"));
    Line2->FNoteTimeStamp = EncodeDateTime(2025, 7, 1, 12, 0, 0, 0);
    Line2->FEntryStats = std::make_unique<TEntryStats>();
    TEntryStats& s = *Line2->FEntryStats;
    s.FCalcRanking = 3;
    s.FManualRanking = 2;
    s.FNumPlayed = 3;
    s.FSetRatio = 1.5;
    s.FGameSaldo = -4;
    TXMLNode* record = Write(*Line2, 0);
    SetPublishTimeZone(QString());
    EXPECT_EQ(record->FindNode("ITEM", "ID", "RemarksLastChanged")->AsString(),
              R"(<ITEM ID="RemarksLastChanged" TYPE="DateTime"><DATETIME Y="2025" MM="7" D="1" H="10" M="0" S="0" MS="0" /></ITEM>)");
    const QStringList ids = ItemIDs(record);
    // Everything after the remark's time has to be standings. Were that item missing, indexOf
    // would give -1 and mid(0) the whole list, which fails the comparison too.
    const QStringList standings = ids.mid(ids.indexOf("RemarksLastChanged") + 1);
    EXPECT_EQ(standings, QStringList({"Rank", "MatchesPlayed", "SetRatio", "GameSaldo"}));
    EXPECT_EQ(Sync.GetItemAsInteger(record, QStringLiteral("Rank")), 2) << "the manual rank goes first";
    EXPECT_EQ(record->FindNode("ITEM", "ID", "SetRatio")->Text(), "1.5");

    EXPECT_FALSE(ItemIDs(Write(*Line1, 0)).contains("Rank")) << "a row without standings";
}

TEST_F(PublishRecordsTest, LocationRecordWithItsDetails)
{
    // Added first and left without a FClubID, so a search with an empty text could hit this club
    // and write 8.
    TClub* other = T.Clubs->Add();
    other->FID = 8;
    TClub* club = T.Clubs->Add();
    club->FID = 9;
    club->FClubID = QStringLiteral("LTV-01");
    TCountry* country = T.Countries->Add();
    country->FOrvaneCode = QStringLiteral("NED");
    Location->FName = QStringLiteral("Park & Hall");
    Location->FLocationID = QStringLiteral("L1");
    Location->FLocationNr = 3;
    Location->FAddress = QStringLiteral("Main 1");
    Location->FCity = QStringLiteral("Delft");
    Location->FCountry = country;
    Location->FDescription = QStringLiteral("first\r\nsecond\r\nthird");
    Location->FExtraInfo = QStringLiteral("one line\r\n");
    // Differs in case from the club's "LTV-01" and still finds it; the record then gets that
    // club's FID, 9, in place of the text.
    Location->FClubID = QStringLiteral("ltv-01");
    Location->FLongitude = 4.25;
    Location->FLatitude = -52;
    TXMLNode* t = Sync.AddTournament(QStringLiteral("X"), QString(), 0, 0, 0);
    EXPECT_EQ(WriteLocation(Sync, t, *Location)->AsString(),
              R"(<GROUP ID="Location"><ITEM ID="ID" TYPE="Integer">40</ITEM><ITEM ID="Name" TYPE="String">Park &amp; Hall</ITEM>)"
              R"(<ITEM ID="Code" TYPE="String">L1</ITEM><ITEM ID="Number" TYPE="String">3</ITEM>)"
              R"(<ITEM ID="Address1" TYPE="String">Main 1</ITEM><ITEM ID="City" TYPE="String">Delft</ITEM>)"
              R"(<ITEM ID="Country" TYPE="String">NED</ITEM><ITEM ID="ExtraInfo" TYPE="String">one line</ITEM>)"
              R"(<ITEM ID="Description" TYPE="String">first&lt;br&gt;second&lt;br&gt;third</ITEM>)"
              R"(<ITEM ID="ClubID" TYPE="Integer">9</ITEM><ITEM ID="Longitude" TYPE="Float">4.25</ITEM>)"
              R"(<ITEM ID="Latitude" TYPE="Float">-52</ITEM></GROUP>)");
    // Reading the value back undoes the XML escaping: the markup above holds the breaks as
    // entities, here they are plain HTML breaks again.
    EXPECT_EQ(Sync.GetItemAsString(Sync.GetGroup(Sync.GetGroup(t, QStringLiteral("Locations")), QStringLiteral("Location")),
                                   QStringLiteral("Description")),
              "first<br>second<br>third");

    // No club ID, no number, no country: none of them is written, though a club lacks its ID too.
    Location->FClubID.clear();
    Location->FLocationNr = 0;
    Location->FCountry = nullptr;
    const QStringList ids = ItemIDs(WriteLocation(Sync, t, *Location));
    for (const char* left : {"ClubID", "Number", "Country"})
        EXPECT_FALSE(ids.contains(left)) << left;
    EXPECT_TRUE(ids.contains("Longitude") && ids.contains("Latitude"));
}

TEST_F(PublishRecordsTest, CourtRecordNamesItsLocationMatchAndSurface)
{
    Court->FName = QStringLiteral("Centre");
    Court->FSortOrder = 4;
    // MatchID takes the FID, 10, and not the planning number 2001 that links between rows use.
    Court->FMatch = Match;
    Court->FCourtSurface = 2;
    TXMLNode* t = Sync.AddTournament(QStringLiteral("X"), QString(), 0, 0, 0);
    EXPECT_EQ(WriteCourt(Sync, t, *Court)->AsString(),
              R"(<GROUP ID="Court"><ITEM ID="ID" TYPE="Integer">30</ITEM><ITEM ID="Name" TYPE="String">Centre</ITEM>)"
              R"(<ITEM ID="DisplayOrder" TYPE="Integer">4</ITEM><ITEM ID="LocationID" TYPE="Integer">40</ITEM>)"
              R"(<ITEM ID="MatchID" TYPE="Integer">10</ITEM><ITEM ID="SurfaceTypeID" TYPE="Integer">2</ITEM></GROUP>)");
    Court->FCourtSurface = 0;
    Court->FMatch = nullptr;
    Court->SetLocation(nullptr);
    EXPECT_EQ(ItemIDs(WriteCourt(Sync, t, *Court)), QStringList({"ID", "Name", "DisplayOrder"}));
}
