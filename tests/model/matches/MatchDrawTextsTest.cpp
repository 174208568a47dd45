// The short texts of a match: the event code, the federation round, the two lines and the score line of a
// row in the bracket, the play time, the press sentences and the log line.
#include "foundation/Helpers.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

namespace {

// Pins the exact short texts a TMatch builds for the bracket, the press and the log, down to
// blanks and punctuation. The tests start from the fixture's graph, set the fields of the event,
// draw, lines or match that a text depends on, and compare the whole returned string. The date and
// time styles are globals, so SetUp saves and fixes them and TearDown puts them back for later
// tests. Within a test the steps build on each other: flags, winners and entries stay as an
// earlier step left them, so moving a step can change later expected texts.
class MatchDrawTextsTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        BuildGraph();
        GiveFirstNames();
        // Saved before the assignments below overwrite them, because TearDown writes these two
        // values back.
        SavedDateStyle = DateDisplayStyle;
        SavedTimeStyle = TimeDisplayStyle;
        // The expected texts depend on these two styles: together they give "01 May 2026 10:30".
        DateDisplayStyle = 3;
        TimeDisplayStyle = 1;
        // PutOnOrderOfPlay adds the court's FID to the cell code, so the two courts need different
        // IDs, and IDs below 1000 so that they don't spill into the round part.
        Court1->FID = 1;
        Court2->FID = 2;
    }
    void TearDown() override
    {
        DateDisplayStyle = SavedDateStyle;
        TimeDisplayStyle = SavedTimeStyle;
    }

    // A new stage of the event and a draw in it, of that type.
    TDraw* DrawInNewStage(int stageType, int drawType)
    {
        // Stage and draw are new on each call, so a case can choose its types without touching the
        // fixture's own Stage and Draw; only the event is shared.
        TStage* stage = T->Stages->Add();
        stage->SetEvent(Event);
        stage->FStageType = stageType;
        TDraw* draw = T->Draws->Add();
        draw->FDrawType = drawType;
        draw->FDrawSize = 4;
        draw->SetEvent(Event);
        draw->SetStage(stage);
        return draw;
    }

    // The match placed on the court in that round of the day's order of play.
    void PutOnOrderOfPlay(TMatch* m, TTournamentDay* day, TCourt* court, int round)
    {
        TOrderOfPlay* oop = T->OrderOfPlays->Add();
        oop->FTournamentDay = day;
        TOrderOfPlayItem* item = T->OrderOfPlayItems->Add();
        item->SetOrderOfPlay(oop);
        // Round and court share one number: round 3 on the court with FID 2 gives 3002, and the
        // score line then shows "#3".
        item->FPlanning = round * 1000 + court->FID;
        item->SetMatch(m);
    }

    // As a member it holds edition 0 from before SetUp until the fixture is destroyed. A
    // ScopedEdition inside a test overrides it for its own block, after which edition 0 applies
    // again.
    ScopedEdition General{0};
    uint8_t SavedDateStyle = 0;
    uint8_t SavedTimeStyle = 0;
};

TEST_F(MatchDrawTextsTest, ShortEventNameMarksQualifyingAndConsolation)
{
    struct Case {
        const char* name;
        int edition;
        int gender;
        int eventType;
        int stageType;
        int drawType;
        int planning;
        int minAge, maxAge;
        const char* expected;
    };
    // Some rows carry ages that must not show: edition 0 ignores 45 and 18, edition 5 prints only
    // the maximum (10 and 14 give "GS 14"), and edition 6 prints only a minimum above zero, so 0
    // and 60 give plain "MS". The C can come from planning code 102001 in a main draw as well as
    // from the stage type. In edition 7 a qualifying stage adds no Q.
    const Case cases[] = {
        {"women's doubles, qualifying round robin", 0, gdWomen, gtDoubles, stQualifying, dtRoundRobin, 1002, 0, 0,
         "WD RR"},
        {"men's singles, qualifying knock-out", 0, gdMen, gtSingles, stQualifying, dtElimination, 2001, 0, 0, "MSQ"},
        {"consolation row of the main draw", 0, gdMen, gtSingles, stMainDraw, dtElimination, 102001, 0, 0, "MSC"},
        {"consolation stage", 0, gdMixed, gtDoubles, stConsolation, dtElimination, 2001, 0, 0, "XDC"},
        {"main draw", 0, gdMen, gtSingles, stMainDraw, dtElimination, 2001, 45, 18, "MS"},
        {"regional edition adds the maximum age", 5, gdGirls, gtSingles, stMainDraw, dtElimination, 2001, 10, 14,
         "GS 14"},
        {"seniors edition adds the minimum age", 6, gdMen, gtSingles, stQualifying, dtElimination, 2001, 45, 0,
         "MSQ 45"},
        {"seniors edition without a minimum age", 6, gdMen, gtSingles, stMainDraw, dtElimination, 2001, 0, 60, "MS"},
        {"wheelchair edition, any gender doubles", 7, gdAnyGender, gtDoubles, stQualifying, dtElimination, 2001, 0,
         0, "JD"},
        {"wheelchair edition, any gender singles", 7, gdAnyGender, gtSingles, stMainDraw, dtElimination, 2001, 0, 0,
         "JS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEdition edition(c.edition);
        // The event is shared by all cases, so each pass sets all four fields; one left out would
        // keep the value of the case before.
        Event->FGender = c.gender;
        Event->FEventType = c.eventType;
        Event->FMinAge = c.minAge;
        Event->FMaxAge = c.maxAge;
        TMatch* row = NewRow(c.planning, DrawInNewStage(c.stageType, c.drawType));
        EXPECT_EQ(row->ShortEventName().toStdString(), c.expected);
    }
    EXPECT_EQ(T->Matches->Add()->ShortEventName(), QString()); // a row without a draw has no event
}

TEST_F(MatchDrawTextsTest, QVFRoundNameCountsThePositionsOfTheRound)
{
    Draw->FDrawSize = 32;
    TMatch* row = NewRow(2003);
    // The second number is the draw size halved once per FRoundNr: 32 with round 2 gives 8, round
    // 0 leaves 32, round 1 gives 16. The first is the position, 3 from planning code 2003. The
    // code's own 2 plays no part, since it stays while FRoundNr changes.
    row->FRoundNr = 2;
    EXPECT_EQ(row->QVFRoundName().toStdString(), "[3/8]");
    row->FRoundNr = 0;
    EXPECT_EQ(row->QVFRoundName().toStdString(), "[3/32]");
    Draw->FDrawType = dtQualifying;
    row->FRoundNr = 1;
    EXPECT_EQ(row->QVFRoundName().toStdString(), "[3/16]");
    for (int type : {dtRoundRobin, dtMonrad, dtCompass}) {
        Draw->FDrawType = type;
        EXPECT_EQ(row->QVFRoundName(), QString()) << type;
    }
}

TEST_F(MatchDrawTextsTest, DrawLinesShowTheEntryAndSwitchToInitialsWhenTooWide)
{
    TStageEntry* seeded = EntryList[0]->FStageEntries->FindStage(Stage);
    // The seed belongs to the entry's place in this stage, not to the player, and appears as "
    // [2]" after either form of the name.
    seeded->FSeed1 = 2;
    TMatch* line = Lines[0];
    // A fixed 7 per character makes widths predictable without a font. A text of n characters fits
    // a room of 7n + 1 but not one of exactly 7n, so the comparison is strict.
    const TTextWidth sevenPerChar = [](const QString& text) { return 7.0 * double(text.size()); };
    const QString full = P1->FormatName() + " [2]";
    const QString initials = P1->InitialName() + " [2]";
    // If both forms were equal, the width checks below would pass whichever one was returned.
    ASSERT_NE(full, initials);

    EXPECT_EQ(line->Player1Line(nullptr, 10, false, 0), full); // no measurer: nothing is measured
    EXPECT_EQ(line->Player1Line(sevenPerChar, 7 * int(full.size()) + 1, false, 0), full);
    EXPECT_EQ(line->Player1Line(sevenPerChar, 7 * int(full.size()), false, 0), initials); // as wide as the room
    EXPECT_EQ(line->Player2Line(sevenPerChar, 1000, false, 0), QString());                // singles: no partner

    Event->FEventType = gtDoubles;
    EntryList[0]->SetPlayer2(P2);
    EXPECT_EQ(line->Player2Line(nullptr, 0, false, 0), P2->FormatName()); // the partner never carries the seed
    // Initials are the last step: they come back even when they are too wide for the room, here 1.
    EXPECT_EQ(line->Player2Line(sevenPerChar, 1, false, 0), P2->InitialName());
    EntryList[1]->FPartnerWanted = true;
    EXPECT_EQ(Lines[1]->Player2Line(nullptr, 0, false, 0).toStdString(), "<Partner Wanted>");
    EntryList[1]->FPartnerWanted = false;
    EXPECT_EQ(Lines[1]->Player2Line(nullptr, 0, false, 0), QString());
}

TEST_F(MatchDrawTextsTest, EmptyDrawLinesShowLinkByeOrPlannedCourt)
{
    TMatch* line = Lines[0];
    line->SetEntry(nullptr);
    T->FShowCourtInDraws = true;
    T->FShowLocationInDraws = true;
    const TDateTime day1 = EncodeDate(2026, 5, 1);

    EXPECT_EQ(line->Player1Line(nullptr, 0, true, day1).toStdString(), "Bye"); // an empty line is a bye
    // The line still has no entry and no source, so this shows that a link's name goes before
    // "Bye".
    TLink* link = T->Links->Add();
    link->FName = "Winner Group A";
    line->SetLink(link);
    EXPECT_EQ(line->Player1Line(nullptr, 0, true, day1).toStdString(), "Winner Group A");
    line->SetLink(nullptr);

    // A line fed by a row is no bye: it shows "Bye" once decided, else its court while scheduled.
    line->FSource1 = Lines[1];
    line->FWinner = wnSide1;
    EXPECT_EQ(line->Player1Line(nullptr, 0, true, day1).toStdString(), "Bye");
    line->FWinner = wnNone;
    line->SetCourt(Court1);
    // The match is at 10:00 on day1 while the limit passed is day1 itself, and the court still
    // shows: the time of day does not count against the limit. A limit of day1 - 1 hides it.
    line->FPlayTime = day1 + EncodeTime(10, 0, 0, 0);
    EXPECT_EQ(line->Player1Line(nullptr, 0, true, day1).toStdString(), "Court 1 - Centre");
    EXPECT_EQ(line->Player2Line(nullptr, 0, true, day1), QString()); // singles use the first line
    EXPECT_EQ(line->Player1Line(nullptr, 0, false, day1), QString());
    EXPECT_EQ(line->Player1Line(nullptr, 0, true, day1 - 1), QString()); // the day is after the print date
    T->FShowCourtInDraws = false;
    EXPECT_EQ(line->Player1Line(nullptr, 0, true, day1).toStdString(), "Centre");
    T->FShowLocationInDraws = false;
    EXPECT_EQ(line->Player1Line(nullptr, 0, true, day1), QString());

    // In doubles the planned court moves to the second line and the first stays empty, the reverse
    // of singles.
    Event->FEventType = gtDoubles;
    T->FShowCourtInDraws = true;
    T->FShowLocationInDraws = true;
    EXPECT_EQ(line->Player1Line(nullptr, 0, true, day1), QString());
    EXPECT_EQ(line->Player2Line(nullptr, 0, true, day1).toStdString(), "Court 1 -  Centre");
}

TEST_F(MatchDrawTextsTest, ScoreLineOfAResult)
{
    // Sets are given from side 1's view, so side 2 won these and the knock-out line turns 4-6 3-6
    // into 6-4 6-3. The limit 99999 lies far beyond the play dates used here, so it hides nothing.
    SetSets(Semi1, {{4, 6}, {3, 6}});
    Semi1->FWinner = wnSide2;
    EXPECT_EQ(Semi1->ScoreLine(true, 99999).toStdString(), "6-4 6-3 "); // the winner's view in a knock-out
    Semi1->FMatchNr = 3;
    Semi1->FDuration = 75;
    T->FShowMatchNrsInDraws = true;
    T->FShowDurationInDraws = true;
    // Each set ends with a blank and the duration brings its own, hence two blanks before "(75')".
    EXPECT_EQ(Semi1->ScoreLine(true, 99999).toStdString(), "#3: 6-4 6-3  (75')");
    {
        // Edition 6 drops the match number though its flag is still on; the duration stays.
        ScopedEdition seniors(6);
        EXPECT_EQ(Semi1->ScoreLine(true, 99999).toStdString(), "6-4 6-3  (75')");
    }
    // The sets are still stored, but the walkover text replaces them, even without a winner.
    Semi1->FScoreStatus = ssWalkover;
    Semi1->FWinner = wnNone;
    EXPECT_EQ(Semi1->ScoreLine(true, 99999).toStdString(), "#3: w.o. (75')");

    // A round robin keeps side 1's view.
    Draw->FDrawType = dtRoundRobin;
    Semi1->FScoreStatus = ssNormal;
    Semi1->FWinner = wnSide2;
    T->FShowMatchNrsInDraws = false;
    T->FShowDurationInDraws = false;
    EXPECT_EQ(Semi1->ScoreLine(true, 99999).toStdString(), "4-6 3-6 ");
}

TEST_F(MatchDrawTextsTest, ScoreLineOfAScheduledMatch)
{
    Semi1->FPlayTime = Day1->FDate + EncodeTime(10, 30, 0, 0);
    Semi1->SetCourt(Court2);
    // The court is set but not printed: until the match has a cell in an order of play, only date
    // and time appear.
    EXPECT_EQ(Semi1->ScoreLine(true, 99999).toStdString(), "01 May 2026 10:30");
    EXPECT_EQ(Semi1->ScoreLine(false, 99999), QString());
    EXPECT_EQ(Semi1->ScoreLine(true, Day1->FDate - 1), QString());

    PutOnOrderOfPlay(Semi1, Day1, Court2, 3);
    EXPECT_EQ(Semi1->ScoreLine(true, Day1->FDate).toStdString(), "01 May 2026 10:30, #3, Court 2");
    T->FShowCourtInDraws = true; // the court then stands in the draw, not in the score line
    EXPECT_EQ(Semi1->ScoreLine(true, Day1->FDate).toStdString(), "01 May 2026 10:30, #3");
    EXPECT_EQ(Semi1->PlayTimeAsString().toStdString(), "01 May 2026 10:30 #3");
    // Without a play time the date and time are empty and only the blank between them is left.
    EXPECT_EQ(Semi2->PlayTimeAsString().toStdString(), " ");
}

TEST_F(MatchDrawTextsTest, ScoreLineOfARoundRobinCellUsesTheTwinsOrderOfPlay)
{
    Draw->FDrawType = dtRoundRobin;
    Draw->FDrawSize = 2;
    TMatch* lineA = NewRow(1000);
    TMatch* lineB = NewRow(2000);
    // Codes 1002 and 2001 are the same pairing seen from either line, with the sources swapped.
    // Only the first counts as the match, which the assertions below make sure of before the texts
    // are compared.
    TMatch* real = NewRow(1002);
    real->FSource1 = lineA;
    real->FSource2 = lineB;
    TMatch* mirrored = NewRow(2001);
    mirrored->FSource1 = lineB;
    mirrored->FSource2 = lineA;
    ASSERT_TRUE(real->IsMatch());
    ASSERT_FALSE(mirrored->IsMatch());
    ASSERT_EQ(mirrored->GetReverseMatch(), real);

    const TDateTime at = Day2->FDate + EncodeTime(9, 0, 0, 0);
    real->FPlayTime = at;
    real->SetCourt(Court1);
    // The mirrored cell gets the time but no court and no order-of-play cell, so the "#2, Court 1
    // Centre" it prints below can only come from its twin.
    mirrored->FPlayTime = at;
    PutOnOrderOfPlay(real, Day2, Court1, 2);
    real->FRoundNr = 4;
    mirrored->FRoundNr = 4;
    T->FShowRoundRobinRounds = true;
    T->FShowLocationInDraws = true;
    // The location follows a blank that stands for the court, which the score line leaves to the draw.
    EXPECT_EQ(real->ScoreLine(true, 99999).toStdString(), "R4 02 May 2026 09:00, #2, Court 1  Centre");
    EXPECT_EQ(mirrored->ScoreLine(true, 99999).toStdString(), "R4 02 May 2026 09:00, #2, Court 1  Centre");
    // Without the schedule step the mirrored cell has no court or location of its own.
    EXPECT_EQ(mirrored->ScoreLine(false, 99999).toStdString(), "R4 ");
    EXPECT_EQ(real->ScoreLine(false, 99999).toStdString(), "R4   Centre");

    T->FShowRoundRobinRounds = false;
    T->FShowLocationInDraws = false;
    real->FTeam2PenaltyPointsRubbers = 1;
    EXPECT_EQ(mirrored->ScoreLine(false, 99999).toStdString(), " *"); // penalty points of the real match
    EXPECT_EQ(real->ScoreLine(false, 99999).toStdString(), " *");

    Draw->FDrawType = dtSwissLadder;
    // Reset so that the penalty star does not join the ladder text. FRoundNr is still 4, yet no
    // "R4" appears even with the flag on.
    real->FTeam2PenaltyPointsRubbers = 0;
    real->FPlanning = 1001;
    T->FShowRoundRobinRounds = true; // no rounds in a Swiss ladder
    EXPECT_EQ(real->ScoreLine(false, 99999).toStdString(), "[1-2] ");
}

TEST_F(MatchDrawTextsTest, PressSentenceStartsWithTheWinner)
{
    P1->FCountry = T->Countries->Add();
    P1->FCountry->FCode = "GER";
    P2->FCountry = T->Countries->Add();
    P2->FCountry->FCode = "USA";
    EntryList[1]->FStageEntries->FindStage(Stage)->FSeed1 = 2;
    SetSets(Semi1, {{4, 6}, {3, 6}});
    Semi1->FWinner = wnSide2;
    // The winner comes first with the score turned to its view; the seed follows the name in round
    // brackets.
    EXPECT_EQ(Semi1->AsPress(0, 7).toStdString(), "Bea Baker (2), USA, def. Anna Ames, GER, 6-4 6-3 .");
    // The sets stay as they are, so 4-6 3-6 below shows that the view follows FWinner and not a
    // count of sets won.
    Semi1->FWinner = wnSide1;
    // Left-out names or extra information leave their commas standing: argument 0 prints no
    // country, and name form 3 prints no name but keeps the seed.
    EXPECT_EQ(Semi1->AsPress(2, 0).toStdString(), "Ames, , def. Baker (2), , 4-6 3-6 .");
    EXPECT_EQ(Semi1->AsPress(3, 7).toStdString(), ", GER, def.  (2), USA, 4-6 3-6 .");
    EXPECT_EQ(Final->AsPress(0, 7).toStdString(), ", , def. , , ."); // sides not known yet
}

TEST_F(MatchDrawTextsTest, DoublesPressSidesShareOrSplitTheExtraInformation)
{
    Event->FEventType = gtDoubles;
    TClub* club = T->Clubs->Add();
    club->FName = "TC Rot";
    P1->SetClub(club);
    P2->SetClub(club);
    // P2 gets no state, so this pair differs in state but shares a club. Equal information is
    // printed once after the pair; different information follows each player, with an empty place
    // for P2.
    P1->FState = "NY";
    P3->FState = "NY";
    P4->FState = "NJ";
    TEntry* pair1 = AddEntry(Event, P1, P2);
    TEntry* pair2 = AddEntry(Event, P3, P4);
    // The seed is looked up per stage, so the new pair needs a stage entry to have one. It is
    // printed once, after the second name.
    TStageEntry* seeded = T->StageEntries->Add();
    seeded->SetEntry(pair1);
    seeded->SetStage(Stage);
    seeded->FSeed1 = 1;
    Lines[0]->SetEntry(pair1);
    Lines[1]->SetEntry(pair2);
    SetSets(Semi1, {{6, 1}});
    Semi1->FWinner = wnSide1;
    EXPECT_EQ(Semi1->AsPress(0, 15).toStdString(),
              "Anna Ames and Bea Baker (1), TC Rot, def. Cleo Clark and Dora Dunn, , 6-1 .");
    EXPECT_EQ(Semi1->AsPress(0, 6).toStdString(),
              "Anna Ames, NY, and Bea Baker (1), , def. Cleo Clark, NY, and Dora Dunn, NJ, 6-1 .");
}

TEST_F(MatchDrawTextsTest, TeamPressAndLogLine)
{
    EntryList[0]->FStageEntries->FindStage(Stage)->FSeed1 = 1;
    SetSets(Semi1, {{6, 4}});
    Semi1->FWinner = wnSide1;
    Semi1->FID = 17;
    EXPECT_EQ(Semi1->AsTeamPress().toStdString(), "Ames, Anna [1] - Baker, Bea 6-4 ");
    EXPECT_EQ(Semi1->LogInfo().toStdString(), "Match[ID:17] Men's Singles Anna Ames-Bea Baker [Score:6-4 ][Winner:1]");
    // The log line still says "Men's Singles" after this, so that part does not follow FEventType.
    // Names are joined with a slash only where a second player exists.
    Event->FEventType = gtDoubles;
    EntryList[0]->SetPlayer2(P3);
    EXPECT_EQ(Semi1->LogInfo().toStdString(),
              "Match[ID:17] Men's Singles Anna Ames/Cleo Clark-Bea Baker [Score:6-4 ][Winner:1]");
    // A row with no ID given, no sides and no result still yields the full frame, with -1 and
    // winner 0.
    EXPECT_EQ(Final->LogInfo().toStdString(), "Match[ID:-1] Men's Singles - [Score:][Winner:0]");
}

} // namespace
