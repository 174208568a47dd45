// The FFBAD results document: persons by club, refused member IDs, rounds and their links, pairs and their
// withdrawal marks, and the value forms.
#include "exchange/exports/FfbadResults.h"
#include "foundation/Helpers.h"
#include "foundation/SimpleXML.h"
#include "model/core/Organizations.h"
#include "tests/exchange/exports/ResultExportFixture.h"
#include "tests/support/ScriptedPrompter.h"

#include <QFile>

namespace {

// Exports a small tournament as an XML document, loads it back and checks its elements, attribute
// order and values. Written does both steps and has to run before All or MatchWithID, which search
// the document loaded last. Raw keeps the same document as bytes, for what the parsed tree no
// longer shows. SetUp numbers the players and matches, because the tests find persons and matches
// in the document by these IDs.
class FfbadResultsTest : public ResultExportTest {
  protected:
    void SetUp() override
    {
        ResultExportTest::SetUp();
        BuildGraph();
        NamePlayers();
        Event->FGender = gdMen;
        // The counter runs on through both loops: players get 1 to 4 and matches start at 105, so
        // a player's ID can't be mistaken for a match's.
        int id = 1;
        for (TPlayer* p : {P1, P2, P3, P4})
            p->FID = id++;
        for (TMatch* m : *Draw->FMatches)
            m->FID = 100 + id++;
    }
    // Writes the document and loads it back.
    TXMLNode* Written()
    {
        ExportFfbadResults(Path("ffbad.xml"));
        QFile file(Path("ffbad.xml"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Declaration, escaping and indentation can be checked only on the bytes, as parsing
        // resolves them.
        Raw = file.readAll();
        // A test may call Written several times; clearing first keeps elements of the previous
        // document out of the searches.
        Xml.Clear();
        Xml.LoadFromString(QString::fromUtf8(Raw));
        return Xml.FindNode(QStringLiteral("RESULTS"));
    }
    // The order of the result matters to callers: they take the first round as the final and the
    // last as the earliest round.
    QList<TXMLNode*> All(const QString& name) const
    {
        TXMLNodeList list;
        Xml.FindNodeName(name, list);
        QList<TXMLNode*> nodes;
        for (TXMLNode* n : list)
            nodes << n;
        return nodes;
    }
    // Returned in document order, so comparing with a list checks the sequence of the attributes
    // as well as their presence.
    static QStringList AttributeNames(const TXMLNode* node)
    {
        QStringList names;
        for (int i = 0; i < node->Attributes().Count(); ++i)
            names << node->Attributes().Items(i)->Name();
        return names;
    }
    // Returns null when the match is not in the document, which the tests use to check that it was
    // left out.
    TXMLNode* MatchWithID(int id) const
    {
        for (TXMLNode* m : All(QStringLiteral("MATCH")))
            if (m->AttributeAsInteger(QStringLiteral("IDMATCH")) == id)
                return m;
        return nullptr;
    }

    TSimpleXML Xml;
    QByteArray Raw;
    // Collects the messages the export shows, so that a test can count them and read their text.
    ScopedPrompter Prompter;
};

TEST_F(FfbadResultsTest, DocumentTournamentAndPersons)
{
    T->TournamentInformation = T->TournamentInformations->Add();
    // Holds characters that XML must escape: the bytes are checked for the escaped form, the
    // loaded attribute for the plain one.
    T->TournamentInformation->FTournamentName = "Open <de> Paris & co";
    P1->FFirstName = "jean-luc";
    P1->FName = "Dupré";
    P1->FValidated = true;
    // A member ID of blanks alone is written as eight zeros, not as blanks.
    P2->FMemberID = "  ";
    TXMLNode* results = Written();
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(Raw.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_FALSE(Raw.contains("\n  <")) << "no indentation";
    EXPECT_TRUE(Raw.contains("Open &lt;de&gt; Paris &amp; co"));
    EXPECT_EQ(AttributeNames(results), QStringList({"XML_DATE_TIME", "XML_SOFTWARE", "XML_VERSION"}));
    const TXMLNode* tournament = results->Nodes().Items(0);
    EXPECT_EQ(tournament->Name(), "TOURNAMENT");
    EXPECT_EQ(AttributeNames(tournament), QStringList({"DATE", "NAME", "NATURE", "LEVEL"}));
    EXPECT_EQ(tournament->AttributeAsString("DATE"), "2026-05-01");
    EXPECT_EQ(tournament->AttributeAsString("NAME"), "Open <de> Paris & co");

    const QList<TXMLNode*> clubs = All(QStringLiteral("CLUB"));
    ASSERT_EQ(clubs.size(), 1) << "all players are without club";
    EXPECT_EQ(clubs[0]->AttributeAsString("ACRONYM"), "-non-");
    EXPECT_EQ(clubs[0]->AttributeAsString("IDCLUB"), "0");
    const TXMLNode* dupre = clubs[0]->Nodes().Items(0);
    EXPECT_EQ(AttributeNames(dupre),
              QStringList({"IDPERS", "NUM_LICENSE", "CHECK_LICENSE", "FIRSTNAME", "LASTNAME", "SEX", "BIRTHDAY"}));
    EXPECT_EQ(dupre->AttributeAsString("FIRSTNAME"), CapitalizeName("jean-luc"));
    // Upper case has to reach accented letters too: "é" becomes "É".
    EXPECT_EQ(dupre->AttributeAsString("LASTNAME"), "DUPRÉ");
    EXPECT_EQ(dupre->AttributeAsString("CHECK_LICENSE"), "1");
    EXPECT_EQ(dupre->AttributeAsString("SEX"), "false");
    // Day 0 of the date count is 1899-12-30, so a birthday that was never set appears as this date
    // and the attribute is not dropped.
    EXPECT_EQ(dupre->AttributeAsString("BIRTHDAY"), "1899-12-30");
    EXPECT_EQ(clubs[0]->Nodes().Items(1)->AttributeAsString("NUM_LICENSE"), "00000000");
    EXPECT_EQ(dupre->Nodes().Count(), 0) << "no level record, no classes";
    EXPECT_NE(MatchWithID(Semi1->FID), nullptr);
    ASSERT_EQ(All("NB_MATCHS").size(), 1);
    // The two semi-finals; the final waits for them.
    EXPECT_EQ(All("NB_MATCHS")[0]->Text(), "2");
}

TEST_F(FfbadResultsTest, ARefusedMemberIDSkipsOnlyThatPlayer)
{
    // With this organization a member ID has to pass a check: the two eight-digit IDs pass, "bad"
    // and "x" are refused.
    T->FOrganization = KOrganizationEightDigits;
    TClub* a = T->Clubs->Add();
    a->FID = 7;
    a->FName = "BC A";
    TClub* b = T->Clubs->Add();
    b->FID = 8;
    b->FName = "BC B";
    P1->FMemberID = "12345678";
    P2->FMemberID = "bad";
    P3->FMemberID = "23456789";
    P4->FMemberID = "x";
    for (TPlayer* p : {P1, P2, P3})
        p->SetClub(a);
    // P4 is alone in club B, so refusing this player leaves the club without persons, whereas club
    // A keeps two of three.
    P4->SetClub(b);
    Written();
    const QList<TXMLNode*> clubs = All(QStringLiteral("CLUB"));
    ASSERT_EQ(clubs.size(), 2) << "club B keeps its element, empty";
    EXPECT_EQ(clubs[0]->Nodes().Count(), 2);
    EXPECT_EQ(clubs[0]->Nodes().Items(0)->AttributeAsInteger("IDPERS"), P1->FID);
    // P3 moves up to second position, since the refused P2 leaves no gap or empty element.
    EXPECT_EQ(clubs[0]->Nodes().Items(1)->AttributeAsInteger("IDPERS"), P3->FID);
    EXPECT_EQ(clubs[1]->Nodes().Count(), 0);
    ASSERT_EQ(Prompter->Messages.size(), 1) << "one message for all refused players";
    // One line for each refused player, joined by a line break, although the two belong to
    // different clubs.
    EXPECT_EQ(Prompter->Messages[0], QStringLiteral("Player [%1] does not have a valid member-ID.\n"
                                                    "Player [%2] does not have a valid member-ID.")
                                         .arg(P2->FormatName(), P4->FormatName()));
}

TEST_F(FfbadResultsTest, MatchesPairsAndValueForms)
{
    Decide(Semi1, wnSide1, ssWalkover);
    Semi1->FDuration = 75;
    Decide(Semi2, wnSide2);
    SetSets(Semi2, {{15, 21}, {9, 21}});
    // Date and time are added as a day number and a fraction of a day.
    Semi2->FPlayTime = EncodeDate(2026, 5, 1) + EncodeTime(14, 5, 0, 0);
    Written();
    const TXMLNode* walkover = MatchWithID(Semi1->FID);
    ASSERT_NE(walkover, nullptr);
    EXPECT_EQ(AttributeNames(walkover),
              QStringList({"IDMATCH", "DATETIME", "DURATION", "ORDER", "DISCIPLINE", "UMPIRE"}));
    // 75 minutes are split into 1 hour and 15 minutes; the seconds are written even though they
    // are 0.
    EXPECT_EQ(walkover->AttributeAsString("DURATION"), "PT1H15M0S");
    // No time was planned, so day 0 at midnight is written.
    EXPECT_EQ(walkover->AttributeAsString("DATETIME"), "1899-12-30T00:00:00");
    EXPECT_EQ(walkover->AttributeAsString("DISCIPLINE"), "SH");
    // The pairs stand in the order of the sides, not winner first: side 1 won this match, while in
    // the other semi-final the winner is the second node.
    const TXMLNode* winner = walkover->Nodes().Items(0);
    const TXMLNode* loser = walkover->Nodes().Items(1);
    EXPECT_EQ(AttributeNames(winner), QStringList({"WINNER", "RETIRED", "WITHDRAWN"}));
    EXPECT_EQ(winner->AttributeAsString("WINNER"), "1");
    EXPECT_EQ(winner->AttributeAsString("WITHDRAWN"), "0");
    // Only the side that withdrew carries a reason; the winner above has no such attribute at all.
    EXPECT_EQ(AttributeNames(loser), QStringList({"WINNER", "WITHDRAWN_REASON", "RETIRED", "WITHDRAWN"}));
    EXPECT_EQ(loser->AttributeAsString("WITHDRAWN_REASON"), "involuntary");
    EXPECT_EQ(loser->AttributeAsString("RETIRED"), "0");
    EXPECT_EQ(loser->AttributeAsString("WITHDRAWN"), "1");
    EXPECT_EQ(loser->Nodes().Items(0)->AttributeAsInteger("IDPERS"), P2->FID);

    const TXMLNode* played = MatchWithID(Semi2->FID);
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->AttributeAsString("DATETIME"), "2026-05-01T14:05:00");
    const TXMLNode* scoring = played->Nodes().Items(1)->FindNode("SCORING");
    ASSERT_NE(scoring, nullptr);
    // Each pair shows its own points in two digits: side 2 has 21 in the first set, side 1 has
    // "09" in the second, and an unplayed third set is "00".
    EXPECT_EQ(scoring->AttributeAsString("SET1"), "21");
    EXPECT_EQ(scoring->AttributeAsString("SET3"), "00");
    EXPECT_EQ(played->Nodes().Items(0)->FindNode("SCORING")->AttributeAsString("SET2"), "09");
    ASSERT_EQ(All("NB_MATCHS").size(), 1);
    // Both semi-finals are decided, so the final has its two sides and counts as the third match.
    EXPECT_EQ(All("NB_MATCHS")[0]->Text(), "3");
}

TEST_F(FfbadResultsTest, AnEventWithoutDrawsAndADrawWithoutPlayableMatchesWriteNothing)
{
    // This event has no draw and must leave no EVENT element, so just the one from the fixture is
    // found below.
    TEvent* empty = T->Events->Add();
    empty->FName = "Empty";
    Lines[0]->SetEntry(nullptr);
    Lines[1]->SetEntry(nullptr); // the first semi-final can no longer be played, nor its final
    Lines[2]->SetEntry(nullptr);
    Lines[3]->SetEntry(nullptr);
    Written();
    ASSERT_EQ(All("EVENT").size(), 1);
    // An event that has a draw keeps its element even when no round is left to write in it.
    EXPECT_EQ(All("EVENT")[0]->AttributeAsString("NAME"), "Men's Singles");
    EXPECT_TRUE(All("ROUND").isEmpty());
    // The match count is written even when it is 0.
    EXPECT_EQ(All("NB_MATCHS")[0]->Text(), "0");
}

TEST_F(FfbadResultsTest, AFinalIsWrittenOnlyOnceBothItsSidesAreKnown)
{
    // The round numbers rise towards the final: 1 for the semi-finals, 2 for the final.
    Semi1->FRoundNr = 1;
    Semi2->FRoundNr = 1;
    Final->FRoundNr = 2;
    for (TMatch* m : {Semi1, Semi2})
        m->FRoundName = QStringLiteral("SF");
    Final->FRoundName = QStringLiteral("Final");
    struct Case {
        const char* what;
        int semi1, semi2;
        bool finalWritten;
    };
    const Case cases[] = {
        {"no semi-final decided", wnNone, wnNone, false},
        {"one semi-final decided", wnSide1, wnNone, false},
        {"both semi-finals decided", wnSide1, wnSide2, true},
    };
    // The cases share one graph, so each sets both semi-finals again instead of relying on what
    // the case before left.
    for (const Case& c : cases) {
        for (auto [semi, winner] : {std::pair{Semi1, c.semi1}, std::pair{Semi2, c.semi2}}) {
            if (winner == wnNone) {
                semi->FWinner = wnNone;
                // The entry of a match is the side it passes on to the next one, so an undecided
                // semi-final must have no entry as well as no winner.
                semi->SetEntry(nullptr);
            } else {
                Decide(semi, winner);
            }
        }
        Written();
        EXPECT_EQ(MatchWithID(Final->FID) != nullptr, c.finalWritten) << c.what;
        // An undecided semi-final is written all the same, since both of its sides are known.
        EXPECT_NE(MatchWithID(Semi1->FID), nullptr) << c.what;
        EXPECT_EQ(All("NB_MATCHS")[0]->Text(), c.finalWritten ? "3" : "2") << c.what;
        const QList<TXMLNode*> rounds = All("ROUND");
        ASSERT_EQ(rounds.size(), c.finalWritten ? 2 : 1) << c.what;
        // The semi-finals name their son round only when it is in the document.
        const TXMLNode* semis = rounds.last();
        // The final's round comes first when present, so the last round is that of the semi-finals
        // in every case.
        EXPECT_EQ(semis->AttributeAsString("NAME"), "SF") << c.what;
        if (c.finalWritten)
            EXPECT_EQ(semis->AttributeAsString("IDROUND_SON"), rounds.first()->AttributeAsString("IDROUND"));
        else
            EXPECT_EQ(semis->FindAttribute("IDROUND_SON"), nullptr) << c.what;
    }
}

TEST_F(FfbadResultsTest, AgeCategories)
{
    // With 35 and 18 the lower limit decides, giving "V1", though 18 as the only limit gives
    // "JUN". Veteran classes are 5 years apart from 35: 70 is (70 - 35) / 5 + 1 = 8. Limits that
    // match no class, such as 13 or 30, fall back to "SEN".
    const struct {
        int Min, Max;
        const char* Category;
    } cases[] = {{0, 0, "SEN"},  {0, 8, "MBAD"}, {0, 14, "MIN"}, {0, 18, "JUN"}, {18, 34, "SEN"},
                 {35, 18, "V1"}, {40, 0, "V2"},  {70, 0, "V8"},  {0, 13, "SEN"}, {30, 0, "SEN"}};
    for (const auto& c : cases)
        EXPECT_EQ(FfbadAgeCategory(c.Min, c.Max), c.Category) << c.Min << "/" << c.Max;
}

TEST_F(FfbadResultsTest, KnockOutRoundsFromTheFinalWithTheirSons)
{
    // A draw of 16 in a new event, every row filled so that every match is playable.
    TDraw* draw = NewEventDraw("Sixteen", gtSingles);
    draw->FDrawSize = 16;
    std::vector<TMatch*> below;
    // Planning numbers 5001 to 5016 are the first-round places, one level below the matches built
    // next.
    for (int p = 1; p <= 16; ++p) {
        TMatch* line = NewRow(5000 + p, draw);
        line->SetEntry(AddEntry(draw->FEvent, AddPlayer(QStringLiteral("P%1").arg(p), gdMen)));
        below.push_back(line);
    }
    // Indexed by level, with 1 as the final; index 0 is a filler that the loop never reaches.
    const char* names[] = {"", "Final", "SF", "QF", "R16"};
    int id = 500;
    // Built from the round of 16 up to the final, because each match needs its two feeding rows to
    // exist.
    for (int level = 4; level >= 1; --level) {
        std::vector<TMatch*> current;
        for (size_t p = 0; p < below.size() / 2; ++p) {
            // At level 4, p = 1 gives planning number 4002, fed by 5003 and 5004.
            TMatch* m = AddRow(level * 1000 + int(p) + 1, below[2 * p], below[2 * p + 1]);
            // AddRow is not told the draw, so the match is put into the new one here.
            m->SetDraw(draw);
            m->FID = id++;
            // Levels fall towards the final while round numbers rise: the round of 16 gets 1 and
            // the final 4.
            m->FRoundNr = 5 - level;
            m->FMatchNr = int(p) + 1;
            m->FRoundName = names[level];
            // Sends side 1 on without marking a winner, which is enough for both sides of the next
            // match to be known.
            m->SetEntry(m->Entry1());
            current.push_back(m);
        }
        // The matches just made feed the next level, halving the count each time: 16, 8, 4, 2 and
        // finally 1.
        below.swap(current);
    }
    Written();
    QList<TXMLNode*> rounds;
    // The fixture's own event is in the document too, so only rounds whose parent element is the
    // new event are kept.
    for (TXMLNode* r : All("ROUND"))
        if (r->Parent() && r->Parent()->AttributeAsString("NAME") == "Sixteen")
            rounds << r;
    ASSERT_EQ(rounds.size(), 4);
    QStringList positions;
    for (const TXMLNode* r : rounds)
        positions << r->AttributeAsString("POSITION");
    // The fraction tells how many matches the round holds: "1/8F" has eight, as the node count
    // below confirms.
    EXPECT_EQ(positions, QStringList({"Final", "1/2F", "1/4F", "1/8F"}));
    EXPECT_EQ(rounds[0]->FindAttribute("IDROUND_SON"), nullptr);
    // Each round names the one its winners go to, which is the entry before it, as the final is
    // written first.
    EXPECT_EQ(rounds[1]->AttributeAsString("IDROUND_SON"), rounds[0]->AttributeAsString("IDROUND"));
    EXPECT_EQ(rounds[2]->AttributeAsString("IDROUND_SON"), rounds[1]->AttributeAsString("IDROUND"));
    EXPECT_EQ(rounds[0]->AttributeAsString("TYPE"), "main");
    EXPECT_EQ(rounds[3]->Nodes().Count(), 8);
    EXPECT_EQ(rounds[0]->Nodes().Items(0)->AttributeAsString("ORDER"), "1");
    // The order goes up in odd numbers: the eighth match has 2 * 8 - 1 = 15, and the first has 1.
    EXPECT_EQ(rounds[3]->Nodes().Items(7)->AttributeAsString("ORDER"), "15");
}

} // namespace
