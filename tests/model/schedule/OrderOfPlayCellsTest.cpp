// The text lines of an order-of-play cell: headings, the event line, the name lines of matches and rubbers
// in both view styles, the score and officials, and the players the cell shows on each line.
#include "platform/system/Edition.h"
#include "tests/model/OrderOfPlayFixture.h"

namespace {

// Puts matches and team rubbers into order-of-play cells and compares each text line, with its
// bold and italic flags, to a table of expected lines. GetString is the way in for most tests: it
// takes the kind of line and the view style, and the tests vary the match, the cell and the
// tournament settings around it. For the schedule style a cell's DetectPlayers is called first,
// and the last tests check the players it finds per line against GetPlayerOnLine's order. A cell
// may hold a match, a rubber or nothing, and all three are covered.
struct CellLine {
    int kind;
    const char* text;
    bool bold;
    bool italic;
};

class OrderOfPlayCellsTest : public OrderOfPlayTest {
  protected:
    void SetUp() override
    {
        OrderOfPlayTest::SetUp();
        Semi1->FRoundName = "Semi final";
        Semi2->FRoundName = "Semi final";
        Final->FRoundName = "Final";
    }

    // Every line of the table read from the cell in the view style.
    static void ExpectLines(const TOrderOfPlayItem* item, std::initializer_list<CellLine> lines,
                            TOOPViewStyle style = vsNormal)
    {
        for (const CellLine& line : lines) {
            bool bold = !line.bold; // the cell must set both flags itself
            bool italic = !line.italic;
            // GetString writes both flags through its arguments, so it has to run before the two
            // checks below.
            EXPECT_EQ(item->GetString(line.kind, bold, italic, style).toStdString(), line.text) << "kind " << line.kind;
            EXPECT_EQ(bold, line.bold) << "bold of kind " << line.kind;
            EXPECT_EQ(italic, line.italic) << "italic of kind " << line.kind;
        }
    }

    static QString Line(const TOrderOfPlayItem* item, int kind, TOOPViewStyle style = vsNormal)
    {
        bool bold = false;
        bool italic = false;
        return item->GetString(kind, bold, italic, style);
    }

    // Adds a new country with every call, also for a code used before. The tests use it for a
    // player's county as well.
    TCountry* Country(const QString& code)
    {
        TCountry* c = T->Countries->Add();
        c->FCode = code;
        return c;
    }

    // A team match of two teams (players named as teams) with one rubber of the match type between the
    // players; the rubber is placed in a cell of its own.
    TSubMatch* Rubber(int matchType)
    {
        TDraw* draw = NewEventDraw("Teams", gtNone);
        TEvent* event = draw->FEvent;
        TMatch* teamMatch =
            TwoLineMatch(draw, AddEntry(event, AddPlayer("Team A", 0)), AddEntry(event, AddPlayer("Team B", 0)), 0);
        TSubMatch* rubber = T->SubMatches->Add();
        rubber->SetMatch(teamMatch);
        rubber->FMatchType = matchType;
        rubber->FTeam1Player1 = P1;
        rubber->FTeam2Player1 = P3;
        // Only men's doubles gets second players; with another type each team has one player and
        // the lines away from the middle stay empty.
        if (matchType == mtcMenDoubles) {
            rubber->FTeam1Player2 = P2;
            rubber->FTeam2Player2 = P4;
        }
        // The rubber is not in a cell yet: the caller does that with SetSubMatch. Every call makes
        // its own event and team match, so reversing one rubber's match leaves the others alone.
        return rubber;
    }
};

// A singles match uses the two lines next to the middle, the lower one of side A and the upper one
// of side B. The outer lines are empty but still carry the bold of the winning side. Kinds 0 and
// 12 stand for no line and give empty text without flags.
TEST_F(OrderOfPlayCellsTest, SinglesCellInTheNormalStyle)
{
    T->FOOPExtra = oeCountry;
    P1->FCountry = Country("NED");
    Seed(Lines[0], 1);
    Semi1->FWinner = wnSide1;
    Score(Semi1, {{6, 3}, {6, 4}});
    TOrderOfPlayItem* item = Place(1, Court1, Semi1);
    item->FText = "Live on TV";
    item->FOrderOfPlayType = oltStartingAt;
    item->FTime = EncodeTime(11, 30, 0, 0);
    ExpectLines(item, {{oclHeading, "Starting at 11:30", true, false},
                       {oclEvent, "Men's Singles  Semi final Live on TV", false, true},
                       {oclSideAUpper, "", true, false},
                       {oclSideALower, "Anna Ames (NED) [1]", true, false},
                       {oclVersus, "vs.", false, false},
                       {oclSideBUpper, "Bea Baker", false, false},
                       {oclSideBLower, "", false, false},
                       {oclScoreUmpire, "6-3 6-4 ", false, false},
                       {oclSecondOfficial, "", false, false},
                       {oclTeamDraw, "", false, true},
                       {oclTeams, "", false, true},
                       {0, "", false, false},
                       {12, "", false, false}});
}

TEST_F(OrderOfPlayCellsTest, DoublesCellCarriesTheSeedsNextToTheMiddle)
{
    TMatch* doubles = DoublesMatch(P1, P2, P3, P4);
    Seed(doubles->FSource1, 2);
    Seed(doubles->FSource2, 3);
    doubles->FWinner = wnSide2;
    TOrderOfPlayItem* item = Place(1, Court1, doubles);
    // The seed stands on the line next to the middle, so it follows the second player of side A
    // but the first player of side B, there before the slash. The event line keeps its separating
    // spaces although round name and cell text are empty.
    ExpectLines(item, {{oclEvent, "Men's Doubles   ", false, true},
                       {oclSideAUpper, "Anna Ames /", false, false},
                       {oclSideALower, "Bea Baker [2]", false, false},
                       {oclSideBUpper, "Cleo Clark [3] /", true, false},
                       {oclSideBLower, "Dora Dunn", true, false}});
    // The schedule style: each player with the other events in which the player is still active.
    item->DetectPlayers();
    // The doubles event itself is not listed, only the singles in which all four still play. This
    // style also drops the bold of the winning side.
    ExpectLines(item,
                {{oclSideAUpper, "AA Men's Singles", false, false},
                 {oclSideALower, "BB Men's Singles", false, false},
                 {oclSideBUpper, "CC Men's Singles", false, false},
                 {oclSideBLower, "DD Men's Singles", false, false}},
                vsSchedule);
    // The match's own schedule form: initials, no seeds, the separators kept.
    const QStringList expected = {"BB", "AA /", "CC /", "DD"};
    for (int line = 1; line <= 4; ++line) {
        bool bold = false;
        bool italic = true;
        EXPECT_EQ(doubles->OOPLine(line, bold, italic, oeCountry, vsSchedule), expected[line - 1]) << line;
        EXPECT_EQ(bold, line >= 3);
        EXPECT_FALSE(italic);
    }
}

// The final has no entries of its own yet, so each side is read from the semi-final that feeds it.
// Candidates are written surname first with an initial, a known player with the full name.
TEST_F(OrderOfPlayCellsTest, UndecidedSidesShowBothCandidatesInItalics)
{
    TOrderOfPlayItem* item = Place(2, Court1, Final);
    ExpectLines(item, {{oclSideAUpper, "Ames, A", false, true},
                       {oclSideALower, "or Baker, B", false, true},
                       {oclSideBUpper, "Clark, C", false, true},
                       {oclSideBLower, "or Dunn, D", false, true}});
    // One side decided: that side shows its player, the other still its candidates.
    Semi1->SetEntry(EntryList[0]);
    Semi1->FWinner = wnSide1;
    // With the entry known, the two candidate lines turn into the usual singles form: the name
    // next to the middle, the outer line empty.
    ExpectLines(item, {{oclSideAUpper, "", false, false}, {oclSideALower, "Anna Ames", false, false}});
    // Reversed, the candidates move to the upper half with the side they belong to.
    Final->FReverseHomeAway = true;
    ExpectLines(item, {{oclSideAUpper, "Clark, C", false, true},
                       {oclSideALower, "or Dunn, D", false, true},
                       {oclSideBUpper, "Anna Ames", false, false},
                       {oclSideBLower, "", false, false}});
}

// Only the display is turned round. Anna is still side 1 and the winner, so her name moves to side
// B and takes the bold and her seed along, while the score reads the same as before.
TEST_F(OrderOfPlayCellsTest, ReversedHomeAndAwaySwapSidesAndTheBoldFollowsTheWinner)
{
    Seed(Lines[0], 1);
    Seed(Lines[1], 2);
    Semi1->FReverseHomeAway = true;
    Semi1->FWinner = wnSide1;
    Score(Semi1, {{6, 3}, {6, 4}});
    TOrderOfPlayItem* item = Place(1, Court1, Semi1);
    ExpectLines(item, {{oclSideAUpper, "", false, false},
                       {oclSideALower, "Bea Baker [2]", false, false},
                       {oclSideBUpper, "Anna Ames [1]", true, false},
                       {oclSideBLower, "", true, false},
                       {oclScoreUmpire, "6-3 6-4 ", false, false}});
}

// The score is written from the winner's side: 3-6 4-6 won by side 2 reads 6-3 6-4. Without a
// winner the games stay as entered, after "To finish" for a normal status, or followed by the
// status when the match was abandoned. Each set ends with a space, which the expected texts
// include.
TEST_F(OrderOfPlayCellsTest, ScoreLineByResult)
{
    const struct {
        const char* name;
        int winner;
        int status;
        std::vector<std::pair<int, int>> sets;
        const char* text;
    } cases[] = {
        {"not played", wnNone, ssNormal, {}, ""},
        {"games without a winner", wnNone, ssNormal, {{6, 3}, {2, 1}}, "To finish 6-3 2-1 "},
        {"side 1 won", wnSide1, ssNormal, {{6, 3}, {6, 4}}, "6-3 6-4 "},
        {"side 2 won", wnSide2, ssNormal, {{3, 6}, {4, 6}}, "6-3 6-4 "},
        {"ended without a winner", wnNone, ssAbandoned, {{6, 3}}, "6-3 Abandoned"},
    };
    TOrderOfPlayItem* item = Place(1, Court1, Semi1);
    for (const auto& c : cases) {
        // One match serves all cases, so the sets of the previous case have to be cleared; a
        // shorter score would otherwise keep old sets at its end.
        Semi1->FScores = TScore::Cleared();
        for (size_t set = 0; set < c.sets.size(); ++set) {
            Semi1->FScores.Set(int(set) + 1, 1, c.sets[set].first);
            Semi1->FScores.Set(int(set) + 1, 2, c.sets[set].second);
        }
        // Both score fields get the same sets, so the expected text holds whichever of them the
        // cell reads.
        Semi1->FCalcScores = Semi1->FScores;
        Semi1->FWinner = c.winner;
        Semi1->FScoreStatus = c.status;
        EXPECT_EQ(Line(item, oclScoreUmpire), c.text) << c.name;
    }
}

// Only headings that name a time use FTime; "Followed by" ignores the 10:00 it is given. A time of
// 0 leaves the place open, so "Not Before " ends in a space, and type 15 has no text.
TEST_F(OrderOfPlayCellsTest, HeadingsFillInTheTime)
{
    const struct {
        int type;
        TDateTime time;
        const char* text;
    } cases[] = {
        {oltFollowedBy, EncodeTime(10, 0, 0, 0), "Followed by"},
        {oltNotBefore, 0, "Not Before "},
        {oltNotBefore, EncodeTime(10, 30, 0, 0), "Not Before 10:30"},
        {oltNotBeforeCourtTBA, EncodeTime(9, 15, 0, 0), "Not before 09:15, Court TBA"},
        {oltAfterRestNBCourtTBA, EncodeTime(14, 0, 0, 0), "After rest, NB 14:00, Court TBA"},
        {oltAfterRestCourtTimeTBA, EncodeTime(14, 0, 0, 0), "After rest, Court & Time TBA"},
        {oltAfter45Min, EncodeTime(14, 0, 0, 0), "After 45 min"},
        {15, EncodeTime(14, 0, 0, 0), ""},
    };
    TOrderOfPlayItem* item = Place(1, Court1, Semi1);
    // A cell without a match or rubber shows neither heading nor "vs.", whatever heading type and
    // time it has.
    TOrderOfPlayItem* empty = Place(2, Court1);
    for (const auto& c : cases) {
        item->FOrderOfPlayType = c.type;
        item->FTime = c.time;
        EXPECT_EQ(Line(item, oclHeading), c.text) << c.type;
        empty->FOrderOfPlayType = c.type;
        ExpectLines(empty, {{oclHeading, "", false, false}, {oclVersus, "", false, false}});
    }
}

// On screen FShowOfficials decides whether the officials appear; while printing FPrintOfficials
// decides instead, as the last three cases show by setting the two against each other. Tennis has
// no prefix, badminton puts U: and SJ: in front, and edition 6 leaves the country out. The match
// has no score, so the umpire's line holds nothing else.
TEST_F(OrderOfPlayCellsTest, OfficialsFollowTheSportEditionAndPrinting)
{
    TOfficial* umpire = T->Officials->Add();
    umpire->FName = "Smith";
    umpire->FFirstName = "John";
    umpire->FCountry = Country("GBR");
    TOfficial* judge = T->Officials->Add();
    judge->FName = "Jones";
    judge->FFirstName = "Mary";
    Semi1->SetOfficial1(umpire);
    Semi1->SetOfficial2(judge);
    TOrderOfPlayItem* item = Place(1, Court1, Semi1);
    const struct {
        const char* name;
        int edition;
        int sport;
        bool show;
        bool printing;
        bool printOfficials;
        const char* umpireLine;
        const char* judgeLine;
    } cases[] = {
        {"tennis", 0, spTennis, true, false, false, " J. Smith (GBR)", " M. Jones"},
        {"badminton", 0, spBadminton, true, false, false, "U:  J. Smith (GBR)", "SJ:  M. Jones"},
        {"federation edition", 6, spBadminton, true, false, false, "U:  J. Smith", "SJ:  M. Jones"},
        {"not shown", 0, spTennis, false, false, true, "", ""},
        {"printed without officials", 0, spTennis, true, true, false, "", ""},
        {"printed with officials", 0, spTennis, false, true, true, " J. Smith (GBR)", " M. Jones"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so one case's edition ends before the next case sets its own.
        ScopedEdition edition(c.edition);
        T->FSport = c.sport;
        T->FShowOfficials = c.show;
        Oop->FIsPrinting = c.printing;
        Oop->FPrintOfficials = c.printOfficials;
        EXPECT_EQ(Line(item, oclScoreUmpire), c.umpireLine) << c.name;
        EXPECT_EQ(Line(item, oclSecondOfficial), c.judgeLine) << c.name;
    }
}

// The extras differ when the value is missing: without a country, club or county the brackets are
// left out, but an empty member ID or state still gives "()". An unknown setting adds nothing,
// even for a player with a country.
TEST_F(OrderOfPlayCellsTest, ExtraInformationBehindTheName)
{
    TClub* club = T->Clubs->Add();
    club->FName = "TC Ace";
    const struct {
        const char* name;
        int extra;
        std::function<void(TPlayer*)> set;
        const char* text;
    } cases[] = {
        {"none", oeNone, [](TPlayer*) {}, "Anna Ames"},
        {"country", oeCountry, [this](TPlayer* p) { p->FCountry = Country("NED"); }, "Anna Ames (NED)"},
        {"no country", oeCountry, [](TPlayer*) {}, "Anna Ames"},
        {"member ID", oeMemberID, [](TPlayer* p) { p->FMemberID = "1234"; }, "Anna Ames (1234)"},
        {"empty member ID", oeMemberID, [](TPlayer*) {}, "Anna Ames ()"},
        {"club", oeClub, [club](TPlayer* p) { p->FClub = club; }, "Anna Ames (TC Ace)"},
        {"no club", oeClub, [](TPlayer*) {}, "Anna Ames"},
        {"empty state", oeState, [](TPlayer*) {}, "Anna Ames ()"},
        {"county", oeCounty, [this](TPlayer* p) { p->FCounty = Country("UT"); }, "Anna Ames (UT)"},
        {"unknown setting", 9, [this](TPlayer* p) { p->FCountry = Country("NED"); }, "Anna Ames"},
    };
    TOrderOfPlayItem* item = Place(1, Court1, Semi1);
    for (const auto& c : cases) {
        // All extras are cleared before the case sets its own, as P1 is shared and would keep the
        // value of an earlier case.
        P1->FCountry = nullptr;
        P1->FCounty = nullptr;
        P1->FClub = nullptr;
        P1->FMemberID.clear();
        c.set(P1);
        T->FOOPExtra = c.extra;
        EXPECT_EQ(Line(item, oclSideALower), c.text) << c.name;
    }
    // A rubber cell never shows the county.
    TOrderOfPlayItem* rubberCell = Place(2, Court1);
    rubberCell->SetSubMatch(Rubber(mtcMenSingles));
    EXPECT_EQ(Line(rubberCell, oclSideALower), "Anna Ames");
    T->FOOPExtra = oeClub;
    P1->FClub = club;
    EXPECT_EQ(Line(rubberCell, oclSideALower), "Anna Ames (TC Ace)");
}

// Normally the line has the full event name, the round, the match number and the cell's text.
// Edition 6 uses the short event name and puts the number before the round.
TEST_F(OrderOfPlayCellsTest, EventLineByEdition)
{
    Semi1->FMatchNr = 5;
    Semi1->FRoundNr = 1;
    T->FShowMatchNrsInDraws = true;
    TOrderOfPlayItem* item = Place(1, Court1, Semi1);
    item->FText = "Live";
    EXPECT_EQ(Line(item, oclEvent), "Men's Singles  Semi final #5 Live");
    ScopedEdition federation(6);
    EXPECT_EQ(Line(item, oclEvent), "MS #5 Semi final Live");
    // In edition 6, showing the officials replaces the round name by the short form [1/2]. The
    // switch to printing below brings the name back, because the print setting then decides.
    T->FShowOfficials = true;
    EXPECT_EQ(Line(item, oclEvent), "MS #5 [1/2] Live");
    Oop->FIsPrinting = true;
    EXPECT_EQ(Line(item, oclEvent), "MS #5 Semi final Live") << "printed without officials";
    item->FText.clear();
    T->FShowMatchNrsInDraws = false;
    EXPECT_EQ(Line(item, oclEvent), "MS Semi final ");
    TOrderOfPlayItem* empty = Place(2, Court1);
    EXPECT_EQ(Line(empty, oclEvent), "");
}

TEST_F(OrderOfPlayCellsTest, RubberCells)
{
    TSubMatch* rubber = Rubber(mtcMenDoubles);
    rubber->FWinner = wnSide2;
    // Set 1 is entered as 3 games for side 1 and 6 for side 2. Side 2 won, so the cell shows 6-3,
    // the winner's games first, as for a match.
    rubber->SetScores(1, 1, 3);
    rubber->SetScores(1, 2, 6);
    rubber->InitCalcScore();
    TOrderOfPlayItem* item = Place(1, Court2);
    item->SetSubMatch(rubber);
    item->FText = "Court text";
    ExpectLines(item, {{oclHeading, "Followed by", true, false},
                       {oclEvent, "Court text", false, true},
                       {oclSideAUpper, "Anna Ames /", false, false},
                       {oclSideALower, "Bea Baker", false, false},
                       {oclVersus, "vs.", false, false},
                       {oclSideBUpper, "Cleo Clark /", true, false},
                       {oclSideBLower, "Dora Dunn", true, false},
                       {oclScoreUmpire, "6-3 ", false, false},
                       {oclTeamDraw, "Teams", false, true},
                       {oclTeams, "Team A - Team B - MD", false, true}});
    {
        // The inner scope ends the edition here, so the checks after it run in the normal one
        // again.
        ScopedEdition federation(6);
        EXPECT_EQ(Line(item, oclEvent), "MD Court text");
    }
    // The team match reversed: team B is listed first and is side A, so its players are the winners above.
    rubber->FMatch->FReverseHomeAway = true;
    // The rubber has no direction of its own: it follows its team match. Players, bold and the
    // order of the team names all change sides together.
    ExpectLines(item, {{oclSideAUpper, "Cleo Clark /", true, false},
                       {oclSideBUpper, "Anna Ames /", false, false},
                       {oclTeams, "Team B - Team A - MD", false, true}});
    // A singles rubber uses the lines next to the middle only.
    TOrderOfPlayItem* singles = Place(2, Court2);
    singles->SetSubMatch(Rubber(mtcMenSingles));
    ExpectLines(singles, {{oclSideAUpper, "", false, false},
                          {oclSideALower, "Anna Ames", false, false},
                          {oclSideBUpper, "Cleo Clark", false, false},
                          {oclSideBLower, "", false, false}});
    // Without both teams the line keeps only the rubber's type.
    singles->FSubMatch->FMatch->FSource2->SetEntry(nullptr);
    EXPECT_EQ(Line(singles, oclTeams), "MS");
}

// The cell's own event is left out behind the initials, so AA lists Mixed and Veterans but not the
// Men's Singles of this match. BB plays in no other event and shows initials only.
TEST_F(OrderOfPlayCellsTest, ScheduleStyleShowsInitialsAndThePlayersOtherActiveEvents)
{
    MatchInNewEvent("Mixed", P1, 0);
    MatchInNewEvent("Veterans", P1, 0);
    // P1 is on side 1 and loses here, so the Plate must not appear among the active events.
    MatchInNewEvent("Plate", P1, 0)->FWinner = wnSide2; // out of the plate
    TOrderOfPlayItem* item = Place(1, Court1, Semi1);
    item->DetectPlayers();
    ExpectLines(item,
                {{oclSideAUpper, "", false, false},
                 {oclSideALower, "AA Mixed Veterans", false, false},
                 {oclSideBUpper, "BB", false, false},
                 {oclSideBLower, "", false, false}},
                vsSchedule);
    // A cell without a match lists every active event; a second player follows after "+".
    TOrderOfPlayItem* empty = Place(2, Court1);
    EXPECT_EQ(empty->PlayerScheduleDisPlayName(P1, P2), "AA Men's Singles Mixed Veterans+BB Men's Singles");
    // The "+" belongs to the second player, so it stays when the first is missing; with neither
    // player the text is empty.
    EXPECT_EQ(item->PlayerScheduleDisPlayName(nullptr, P2), "+BB");
    EXPECT_EQ(item->PlayerScheduleDisPlayName(nullptr, nullptr), "");
    // An undecided side shows the entrants of both rows it may come from, each on its own line.
    TOrderOfPlayItem* final = Place(3, Court1, Final);
    final->DetectPlayers();
    EXPECT_EQ(Line(final, oclSideAUpper, vsSchedule), "AA Mixed Veterans");
    EXPECT_EQ(Line(final, oclSideALower, vsSchedule), "BB");
}

TEST_F(OrderOfPlayCellsTest, PlayersOnTheLinesOfAMatch)
{
    TMatch* doubles = DoublesMatch(P1, P2, P3, P4);
    const struct {
        TMatch* match;
        bool reversed;
        std::array<TPlayer*, 6> lines; // lines 0 to 5
    } cases[] = {
        {Semi1, false, {nullptr, P1, nullptr, P2, nullptr, nullptr}},
        {Semi1, true, {nullptr, P2, nullptr, P1, nullptr, nullptr}},
        {doubles, false, {nullptr, P2, P1, P3, P4, nullptr}},
        {doubles, true, {nullptr, P4, P3, P1, P2, nullptr}},
    };
    for (const auto& c : cases) {
        c.match->FReverseHomeAway = c.reversed;
        for (int line = 0; line <= 5; ++line)
            EXPECT_EQ(c.match->GetPlayerOnLine(line), c.lines[size_t(line)])
                << c.match->ShortEventName().toStdString() << " reversed " << c.reversed << " line " << line;
    }
    // The cell asks its rubber first, else its match.
    TOrderOfPlayItem* item = Place(1, Court1, doubles);
    EXPECT_EQ(item->GetPlayerOnLine(1), P4);
    item->SetSubMatch(Rubber(mtcMenSingles));
    EXPECT_EQ(item->GetPlayerOnLine(1), P1);
    EXPECT_EQ(Place(2, Court1)->GetPlayerOnLine(1), nullptr);
}

TEST_F(OrderOfPlayCellsTest, DetectPlayersFillsTheLinesAsTheCellShowsThem)
{
    using Lines = std::array<std::array<TPlayer*, 2>, 4>;
    TMatch* doubles = DoublesMatch(P1, P2, P3, P4);
    TOrderOfPlayItem* item = Place(1, Court1, doubles);
    item->DetectPlayers();
    // The outer brackets are needed: the macro would otherwise take the commas between the braces
    // as separators of its own arguments.
    EXPECT_EQ(item->Players, (Lines{{{P2, nullptr}, {P1, nullptr}, {P3, nullptr}, {P4, nullptr}}}));
    doubles->FReverseHomeAway = true;
    item->DetectPlayers();
    EXPECT_EQ(item->Players, (Lines{{{P4, nullptr}, {P3, nullptr}, {P1, nullptr}, {P2, nullptr}}}));

    // Undecided singles sides: the entrants of the two feeding rows, the first row's on the outer line.
    TOrderOfPlayItem* final = Place(2, Court1, Final);
    final->DetectPlayers();
    EXPECT_EQ(final->Players, (Lines{{{P2, nullptr}, {P1, nullptr}, {P3, nullptr}, {P4, nullptr}}}));
    Final->FReverseHomeAway = true;
    final->DetectPlayers();
    EXPECT_EQ(final->Players, (Lines{{{P3, nullptr}, {P1, nullptr}, {P2, nullptr}, {P4, nullptr}}}));

    // A doubles rubber: side 1 above, side 2 below, unless its team match is reversed; a cell emptied since
    // is cleared.
    TOrderOfPlayItem* rubberCell = Place(3, Court1);
    rubberCell->SetSubMatch(Rubber(mtcMenDoubles));
    rubberCell->DetectPlayers();
    EXPECT_EQ(rubberCell->Players, (Lines{{{P2, nullptr}, {P1, nullptr}, {P3, nullptr}, {P4, nullptr}}}));
    rubberCell->FSubMatch->FMatch->FReverseHomeAway = true;
    rubberCell->DetectPlayers();
    EXPECT_EQ(rubberCell->Players, (Lines{{{P4, nullptr}, {P3, nullptr}, {P1, nullptr}, {P2, nullptr}}}))
        << "the lines the cell shows";
    // The singles rubber brings its own team match, which is not reversed, so P1 and P3 stand on
    // the lines next to the middle. The doubles partners found before must be gone from the other
    // two.
    rubberCell->SetSubMatch(Rubber(mtcMenSingles));
    rubberCell->DetectPlayers();
    EXPECT_EQ(rubberCell->Players, (Lines{{{P1, nullptr}, {nullptr, nullptr}, {P3, nullptr}, {nullptr, nullptr}}}));
    // The cell had no match, so without its rubber it is empty, and a new call has to wipe the
    // players of the last one.
    rubberCell->SetSubMatch(nullptr);
    rubberCell->DetectPlayers();
    EXPECT_EQ(rubberCell->Players, Lines{});
}

} // namespace
