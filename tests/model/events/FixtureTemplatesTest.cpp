// Fixture templates: their validation log, applying them to league round robins, fixtures that date
// the rounds, and default templates picked up by the match numbering.
#include "tests/support/DrawRows.h"
#include "tests/model/ModelFixture.h"

#include <vector>

namespace {

// Takes fixture templates through their whole use: validation, filling a round robin, dating its
// rounds through a fixture, being picked up by the match numbering, and look-up by name. The tests
// write a schedule as plain rows, MakeTemplate turns them into template items, and Execute copies
// round, leg, match number and location into the draw's cells. A cell is read back by its planning
// number, home line times 1000 plus the opponent's column, so team 1 against team 4 is 1004 and
// its mirror 4001. A fixture acts on a draw only after the draw has been linked to it.
std::string FixtureLogShown(const QString& log)
{
    return QString(log).replace(QLatin1Char('\r'), QLatin1Char('|')).toStdString();
}

// Teams are line numbers of the draw, counted from 1. The defaults let a short row such as {1, 1,
// 2} stand for leg 1, no match number and no location of its own.
struct TTemplateRow {
    int Round;
    int Team1;
    int Team2;
    int Leg = 1;
    int MatchNr = 0;
    int Location = 0;
};

// A correct single-leg schedule of four teams: each team once per round, each pair once.
const std::vector<TTemplateRow> FourTeamsOneLeg = {
    {1, 1, 4, 1, 1}, {1, 2, 3, 1, 2}, {2, 4, 3, 1, 3}, {2, 1, 2, 1, 4}, {3, 2, 4, 1, 5}, {3, 3, 1, 1, 6},
};

// The same schedule played twice, the second leg with home and away turned round.
std::vector<TTemplateRow> FourTeamsTwoLegs()
{
    std::vector<TTemplateRow> rows = FourTeamsOneLeg;
    // The loop runs over the constant and not over the copy, since push_back may move the elements
    // of the vector it grows. Row {1, 1, 4, 1, 1} yields {4, 4, 1, 2, 7}: three rounds later,
    // sides exchanged, leg 2, match number 1 + 6.
    for (const TTemplateRow& r : FourTeamsOneLeg)
        rows.push_back({r.Round + 3, r.Team2, r.Team1, 2, r.MatchNr + 6});
    return rows;
}

class FixtureTemplateTest : public ModelTest {
protected:
    // The legs of the template go into FStages and the leg of a row into the item's FStage. Items
    // are added in the order of the rows, which is what the row and line numbers of the validation
    // log refer to, counted from 1.
    TFixtureTemplate* MakeTemplate(int drawSize, int legs, const std::vector<TTemplateRow>& rows)
    {
        TFixtureTemplate* ft = T->FixtureTemplates->Add();
        ft->FDrawSize = drawSize;
        ft->FStages = legs;
        for (const TTemplateRow& r : rows) {
            TFixtureTemplateItem* item = T->FixtureTemplateItems->Add();
            item->FRound = r.Round;
            item->FTeam1 = r.Team1;
            item->FTeam2 = r.Team2;
            item->FStage = r.Leg;
            item->FMatchNr = r.MatchNr;
            item->FLocation = r.Location;
            item->SetFixtureTemplate(ft);
        }
        return ft;
    }

    // With columnsPerSize 2 the columns of the opponents appear a second time: in a group of 4,
    // column 7 is team 3 again (3 + 4).
    TDraw* RoundRobin(int drawType, int size, int columnsPerSize)
    {
        return MakeRoundRobinOfRows(T.get(), drawType, size, columnsPerSize);
    }

    // A team (a player) with an entry on the draw's line.
    TPlayer* PutTeamOnLine(TDraw* draw, int line, const QString& name)
    {
        TPlayer* team = AddPlayer(name, 1);
        TEntry* entry = T->Entries->Add();
        entry->SetPlayer1(team);
        RowOfDraw(draw, line * 1000)->SetEntry(entry);
        return team;
    }
};

// --- validation

TEST_F(FixtureTemplateTest, ValidateLogsEveryFaultAndCountsOnlyErrors)
{
    // Log and Errors are checked apart because some log lines are only remarks. An invalid round
    // or leg number is logged but leaves the count at 0, and Validate still returns true.
    struct TCase {
        const char* Name;
        int DrawSize;
        int Legs;
        std::vector<TTemplateRow> Rows;
        QString Log;
        int Errors;
    };
    std::vector<TTemplateRow> roundFour = FourTeamsOneLeg;
    // Four teams need three rounds for one leg, so row 6 in round 4 falls outside. It is then
    // missing from round 3, which gives the second line of the log.
    roundFour[5].Round = 4;
    std::vector<TTemplateRow> homeTwice = FourTeamsTwoLegs();
    homeTwice[9] = {5, 1, 2, 2, 10};  // (2, 1) of the second leg played as (1, 2) once more
    // Three meetings cannot be shared evenly, so two home matches against one pass either way
    // round and only three against none is an error. In the last case six lines are logged but
    // just three of them count as errors.
    const std::vector<TCase> cases = {
        {"correct single leg", 4, 1, FourTeamsOneLeg, "", 0},
        {"correct two legs", 4, 2, FourTeamsTwoLegs(), "", 0},
        {"round outside the template", 4, 1, roundFour,
         "Row 6 has invalid round nr. (4)\rRound 3 has 1 matches (2 expected).\r", 0},
        {"leg outside the template", 2, 1, {{1, 1, 2, 2}}, "Row 1 has invalid stage nr. (2)\r", 0},
        {"home twice in two legs", 4, 2, homeTwice,
         "Team 1 plays team 2 home 2 times. Lines:   4  10\rTeam 2 plays team 1 home 0 times. Lines: \r", 2},
        {"three legs, home twice", 2, 3, {{1, 1, 2, 1}, {2, 2, 1, 2}, {3, 1, 2, 3}}, "", 0},
        {"three legs, home once", 2, 3, {{1, 2, 1, 1}, {2, 1, 2, 2}, {3, 2, 1, 3}}, "", 0},
        {"three legs, home three times", 2, 3, {{1, 1, 2, 1}, {2, 1, 2, 2}, {3, 1, 2, 3}},
         "Team 1 plays team 2 home 3 times. Lines:   1  2  3\rTeam 2 plays team 1 home 0 times. Lines: \r", 2},
        {"team 0", 2, 1, {{1, 0, 2}},
         "Row 1 has invalid team1 or team2\r"
         "Team 1 has 0 matches (1 expected).\rTeam 2 has 0 matches (1 expected).\r"
         "Team 1 and team 2 play each other 0 times (1 expected) Lines: \r",
         2},
        {"two matches in one round", 2, 1, {{1, 1, 2}, {1, 2, 1}},
         "Team 2 has more than 1 match in round 1\rTeam 1 has more than 1 match in round 1\r"
         "Round 1 has 2 matches (1 expected).\r"
         "Team 1 has 2 matches (1 expected).\rTeam 2 has 2 matches (1 expected).\r"
         "Team 1 and team 2 play each other 2 times (1 expected) Lines:   1  2\r",
         3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFixtureTemplate* ft = MakeTemplate(c.DrawSize, c.Legs, c.Rows);
        EXPECT_EQ(ft->Validate(), c.Errors == 0);
        EXPECT_EQ(FixtureLogShown(ft->ValidationLog), FixtureLogShown(c.Log));
        EXPECT_EQ(ft->ValidationErrors, c.Errors);
        // A second run starts a fresh log.
        ft->Validate();
        EXPECT_EQ(ft->ValidationLog, c.Log);
        EXPECT_EQ(ft->ValidationErrors, c.Errors);
    }
}

// With an odd number of teams the number of rounds equals the number of teams, where an even group
// needs one fewer. Five teams have 5 * 4 / 2 = 10 pairs, two in each of five rounds; in round 1
// team 1 is free.
TEST_F(FixtureTemplateTest, OddGroupPlaysOneRoundPerTeam)
{
    // Five teams: five rounds of two matches, each team free once.
    TFixtureTemplate* ft = MakeTemplate(5, 1,
                                        {{1, 2, 5}, {1, 3, 4}, {2, 1, 3}, {2, 5, 4}, {3, 1, 5}, {3, 2, 4},
                                         {4, 1, 4}, {4, 2, 3}, {5, 1, 2}, {5, 3, 5}});
    EXPECT_TRUE(ft->Validate()) << ft->ValidationLog.toStdString();
    EXPECT_EQ(ft->ValidationLog, "");
}

// --- applying a template

TEST_F(FixtureTemplateTest, ThreeLegsTakeTheRepeatedColumnsForTheSecondMeeting)
{
    TDraw* draw = RoundRobin(dtRoundRobin3Times, 4, 2);
    // Legs 1 and 2 share the first set of columns: 2 against 3 is cell 2003, and the return match
    // 3 against 2 is cell 3002. Leg 3 has no cell left there and goes to the repeated columns,
    // 2007 with its mirror 3006 (2 + 4 = 6).
    TFixtureTemplate* ft = MakeTemplate(4, 3, {{1, 2, 3, 1, 7}, {2, 3, 2, 2, 8}, {3, 2, 3, 3, 9}});
    ft->Execute(draw);
    struct TCell {
        int Planning, Round, Leg, MatchNr;
        bool Reverse;
    };
    // Cell 3002 is not reversed, because it holds a home match of its own from leg 2 and is no
    // mirror of 2003. Only 3006 is the other side of a match listed here.
    const std::vector<TCell> cells = {
        {2003, 1, 1, 7, false}, {3002, 2, 2, 8, false}, {2007, 3, 3, 9, false}, {3006, 3, 3, 9, true}};
    for (const TCell& cell : cells) {
        SCOPED_TRACE(cell.Planning);
        TMatch* m = RowOfDraw(draw, cell.Planning);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->FRoundNr, cell.Round);
        EXPECT_EQ(m->FStage, cell.Leg);
        EXPECT_EQ(m->FMatchNr, cell.MatchNr);
        EXPECT_EQ(m->FFixtureMatchNr, cell.MatchNr);
        EXPECT_EQ(m->FReverseHomeAway, cell.Reverse);
    }
}

TEST_F(FixtureTemplateTest, SingleLegRowFillsItsCellAndTheMirror)
{
    TDraw* draw = RoundRobin(dtRoundRobin, 4, 1);
    // The cells get a play time first, so the zero expected below shows that Execute clears it and
    // not that it was never set.
    for (TMatch* m : *draw->FMatches)
        m->SetPlayTime(EncodeDateTime(2026, 5, 6, 19, 30, 0, 0));
    std::vector<TTemplateRow> rows = FourTeamsOneLeg;
    // Gives the rows the locations 41 to 46, so a value copied from the wrong row would be
    // noticed.
    for (TTemplateRow& r : rows)
        r.Location = 40 + r.MatchNr;
    TFixtureTemplate* ft = MakeTemplate(4, 1, rows);
    ft->Execute(draw);
    for (const TTemplateRow& r : rows) {
        SCOPED_TRACE(r.MatchNr);
        TMatch* cell = RowOfDraw(draw, r.Team1 * 1000 + r.Team2);
        TMatch* mirror = RowOfDraw(draw, r.Team2 * 1000 + r.Team1);
        // Both cells of a pairing carry the same data; only the reverse flag tells the mirror from
        // the home team's cell.
        for (TMatch* m : {cell, mirror}) {
            EXPECT_EQ(m->FRoundNr, r.Round);
            EXPECT_EQ(m->FMatchNr, r.MatchNr);
            EXPECT_EQ(m->FFixtureMatchNr, r.MatchNr);
            EXPECT_EQ(m->FStage, 1);
            EXPECT_EQ(m->FTeamLocation, r.Location);
            EXPECT_EQ(m->FPlayTime, 0.0);
        }
        EXPECT_FALSE(cell->FReverseHomeAway);
        EXPECT_TRUE(mirror->FReverseHomeAway);
    }
    // Round names follow the template's rounds.
    EXPECT_EQ(RowOfDraw(draw, 1004)->FRoundName, RowOfDraw(draw, 2003)->FRoundName);
    EXPECT_NE(RowOfDraw(draw, 1004)->FRoundName, RowOfDraw(draw, 1002)->FRoundName);
}

TEST_F(FixtureTemplateTest, RowWithoutLocationPlaysAtTheDrawOrTheHomeTeamsVenue)
{
    // The values serve as indexes into the array of expected locations below, so the two must keep
    // the same order.
    enum TWhere { wDraw, wPreferred, wClub, wNone };
    struct TCase {
        const char* Name;
        bool DrawLocation, Preferred, Club;
        int RowLocation;
        TWhere Expected;
    };
    // The first three cases take away one source after another, which shows their rank: draw,
    // preferred location, club. In the last case the row's own value 3 is stored as the team
    // location, and none of the three is used even though all are known.
    const std::vector<TCase> cases = {
        {"draw location first", true, true, true, 0, wDraw},
        {"preferred location before the club", false, true, true, 0, wPreferred},
        {"the club's location", false, false, true, 0, wClub},
        {"nothing known", false, false, false, 0, wNone},
        {"a location value of its own", true, true, true, 3, wNone},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDraw* draw = RoundRobin(dtRoundRobin, 2, 1);
        TLocation* drawLocation = T->Locations->Add();
        TLocation* preferred = T->Locations->Add();
        TLocation* clubLocation = T->Locations->Add();
        TPlayer* home = PutTeamOnLine(draw, 1, "Home");
        // The away team gets no location in any case, so a location that is found comes from the
        // draw or the home team.
        PutTeamOnLine(draw, 2, "Away");
        if (c.DrawLocation)
            draw->FLocation = drawLocation;
        if (c.Preferred)
            home->FPreferredLocation1 = preferred;
        if (c.Club) {
            TClub* club = T->Clubs->Add();
            club->FLocation = clubLocation;
            home->SetClub(club);
        }
        MakeTemplate(2, 1, {{1, 1, 2, 1, 1, c.RowLocation}})->Execute(draw);
        TMatch* m = RowOfDraw(draw, 1002);
        const TLocation* expected[] = {drawLocation, preferred, clubLocation, nullptr};
        EXPECT_EQ(m->FLocation, expected[c.Expected]);
        EXPECT_EQ(m->FTeamLocation, c.RowLocation);
    }
}

// --- fixtures

TEST_F(FixtureTemplateTest, FixtureDatesTheRoundsOnTheHomeTeamsWeekday)
{
    // The two settings are plain integers in the fixture: DateSetting 1 moves a round's date to
    // the home team's weekday, and TimeSetting 1 takes the team's planned time as well.
    struct TCase {
        const char* Name;
        int DateSetting, TimeSetting;
        TDateTime RoundDate;
        int Weekday;  // of the home team, Monday = 1
        TDateTime Expected;
    };
    const TDateTime wednesday = EncodeDateTime(2026, 5, 6, 19, 30, 0, 0);
    const TDateTime sunday = EncodeDateTime(2026, 5, 10, 19, 30, 0, 0);
    // The date moves within its week from Monday to Sunday: Wednesday 6 May with weekday 5 becomes
    // 6 + (5 - 3) = 8 May. Sunday 10 May with weekday 1 goes back to 4 May and not on to the 11th.
    // The time setting has no effect while the date setting is 0.
    const std::vector<TCase> cases = {
        {"moved to Friday", 1, 0, wednesday, 5, EncodeDateTime(2026, 5, 8, 19, 30, 0, 0)},
        {"Sunday ends the week", 1, 0, sunday, 1, EncodeDateTime(2026, 5, 4, 19, 30, 0, 0)},
        {"moved back to Monday", 1, 0, wednesday, 1, EncodeDateTime(2026, 5, 4, 19, 30, 0, 0)},
        {"a team without a weekday keeps the date", 1, 0, wednesday, 0, wednesday},
        {"the team's planned time", 1, 1, wednesday, 5, EncodeDateTime(2026, 5, 8, 20, 15, 0, 0)},
        {"planned time without the date setting", 0, 1, wednesday, 5, wednesday},
        {"no settings", 0, 0, wednesday, 5, wednesday},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDraw* draw = RoundRobin(dtRoundRobin, 2, 1);
        TPlayer* home = PutTeamOnLine(draw, 1, "Home");
        PutTeamOnLine(draw, 2, "Away");
        home->FDayOfWeek = uint16_t(c.Weekday);
        // Only the time of day counts; the year 2020 must not show up in the result, which is
        // 20:15 on the day of the round.
        home->FPlanTime = EncodeDateTime(2020, 1, 1, 20, 15, 0, 0);
        TFixture* fixture = T->Fixtures->Add();
        fixture->FFixtureTemplate = MakeTemplate(2, 1, {{1, 1, 2, 1, 1}});
        fixture->FDateSetting = c.DateSetting;
        fixture->FTimeSetting = c.TimeSetting;
        TFixtureItem* item = T->FixtureItems->Add();
        item->FRound = 1;
        item->FPlayTime = c.RoundDate;
        item->SetFixture(fixture);
        // The draw has to point to the fixture before Execute runs; without this link the fixture
        // leaves the draw alone.
        draw->FFixture = fixture;
        fixture->Execute(draw);
        TMatch* m = RowOfDraw(draw, 1002);
        EXPECT_DOUBLE_EQ(m->FPlayTime, c.Expected);
        // The mirror has the same time, although its line belongs to the away team: the home
        // team's weekday decides for both cells.
        EXPECT_DOUBLE_EQ(RowOfDraw(draw, 2001)->FPlayTime, c.Expected);
        EXPECT_EQ(m->FRoundNr, 1);
        EXPECT_EQ(m->FMatchNr, 1);
    }
}

TEST_F(FixtureTemplateTest, FixtureTakesTheLastItemOfARoundAndLeavesUndatedRoundsOpen)
{
    TDraw* draw = RoundRobin(dtRoundRobin, 4, 1);
    TFixture* fixture = T->Fixtures->Add();
    fixture->FFixtureTemplate = MakeTemplate(4, 1, FourTeamsOneLeg);
    // Round 1 has two items, 1 and 2 May, and the later one is used. Round 2 has 9 May, and round
    // 3 has none.
    for (auto [round, day] : {std::pair{1, 1}, std::pair{1, 2}, std::pair{2, 9}}) {
        TFixtureItem* item = T->FixtureItems->Add();
        item->FRound = round;
        item->FPlayTime = EncodeDateTime(2026, 5, day, 10, 0, 0, 0);
        item->SetFixture(fixture);
    }
    draw->FFixture = fixture;
    // Cell 2004 is played in round 3, which has no date. It starts with a time of its own to show
    // that Execute resets it to 0.
    RowOfDraw(draw, 2004)->SetPlayTime(EncodeDate(2026, 4, 1));
    fixture->Execute(draw);
    EXPECT_DOUBLE_EQ(RowOfDraw(draw, 1004)->FPlayTime, EncodeDateTime(2026, 5, 2, 10, 0, 0, 0));
    EXPECT_DOUBLE_EQ(RowOfDraw(draw, 4003)->FPlayTime, EncodeDateTime(2026, 5, 9, 10, 0, 0, 0));
    EXPECT_EQ(RowOfDraw(draw, 2004)->FPlayTime, 0.0);
}

TEST_F(FixtureTemplateTest, DrawWithoutFixtureIsLeftAlone)
{
    TDraw* draw = RoundRobin(dtRoundRobin, 2, 1);
    TFixture* fixture = T->Fixtures->Add();
    // The match number 5 would show in the cell if the template were applied. The fixture itself
    // is complete; only the link from the draw is left out.
    fixture->FFixtureTemplate = MakeTemplate(2, 1, {{1, 1, 2, 1, 5}});
    fixture->Execute(draw);
    EXPECT_EQ(RowOfDraw(draw, 1002)->FMatchNr, 0);
}

// --- default templates in the match numbering

TEST_F(FixtureTemplateTest, DefaultTemplateNumbersAFittingGroup)
{
    std::vector<TTemplateRow> rows = FourTeamsOneLeg;
    // Numbers 101 to 106 are beyond what numbering the six matches from 1 would reach, so they can
    // have come only from the template.
    for (TTemplateRow& r : rows)
        r.MatchNr += 100;
    // The three templates that do not fit are added before the fitting one, so simply taking the
    // first template or the first default would fail the test.
    MakeTemplate(4, 1, rows);  // not marked default
    MakeTemplate(4, 2, FourTeamsTwoLegs())->FIsDefault = true;  // other legs
    MakeTemplate(6, 1, {})->FIsDefault = true;  // other size
    TFixtureTemplate* fitting = MakeTemplate(4, 1, rows);
    fitting->FIsDefault = true;
    TDraw* draw = RoundRobin(dtRoundRobin, 4, 1);
    draw->InitRoundNrs();
    draw->InitMatchNrs();
    // The chosen template is also remembered in the draw. The cells show its effect: round and
    // match number, with the fixture match number beside them.
    EXPECT_EQ(draw->FFixtureTemplate, fitting);
    for (const TTemplateRow& r : rows) {
        SCOPED_TRACE(r.MatchNr);
        TMatch* cell = RowOfDraw(draw, r.Team1 * 1000 + r.Team2);
        EXPECT_EQ(cell->FMatchNr, r.MatchNr);
        EXPECT_EQ(cell->FFixtureMatchNr, r.MatchNr);
        EXPECT_EQ(cell->FRoundNr, r.Round);
    }
}

TEST_F(FixtureTemplateTest, WithoutFittingDefaultTheOrdinaryNumberingRuns)
{
    struct TCase {
        const char* Name;
        int DrawType, Size;
        SkRows Rows;
    };
    // The first case is a round robin of the wrong size. The other two have the template's size of
    // 4 but are not round robins, so size and draw type are each shown to matter.
    const std::vector<TCase> cases = {
        {"group of another size", dtRoundRobin, 3, Generate([](TDrawGenerator& g) { g.MakeRoundRobin(3, 1); })},
        {"Swiss ladder", dtSwissLadder, 4, Generate([](TDrawGenerator& g) { g.MakeSwissLadder(4, 3); })},
        {"elimination", dtElimination, 4, Generate([](TDrawGenerator& g) { g.MakeElimination(4); })},
    };
    TFixtureTemplate* ft = MakeTemplate(4, 1, FourTeamsOneLeg);
    ft->FIsDefault = true;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TDraw* draw = MakeDrawOfRows(T.get(), c.DrawType, c.Size, c.Rows);
        draw->InitRoundNrs();
        draw->InitMatchNrs();
        EXPECT_EQ(draw->FFixtureTemplate, nullptr);
        // The template would have given every cell it names a leg.
        for (TMatch* m : *draw->FMatches)
            EXPECT_EQ(m->FStage, 0) << m->FPlanning;
    }
}

// --- look-ups

TEST_F(FixtureTemplateTest, FindNameIgnoresTheCaseOfLettersOnly)
{
    TFixtureTemplate* a = T->FixtureTemplates->Add();
    a->FName = "League A";
    TFixtureTemplate* b = T->FixtureTemplates->Add();
    b->FName = "Ligue É";
    TFixture* f = T->Fixtures->Add();
    f->FName = "Autumn";
    EXPECT_EQ(T->FixtureTemplates->FindName("league a"), a);
    // Only the plain letters differ in case here, as the accented capital is the same in both. The
    // next look-up has it in lower case and finds nothing.
    EXPECT_EQ(T->FixtureTemplates->FindName("LIGUE É"), b);
    EXPECT_EQ(T->FixtureTemplates->FindName("ligue é"), nullptr);
    // The whole name has to match; the beginning of "League A" is not enough.
    EXPECT_EQ(T->FixtureTemplates->FindName("League"), nullptr);
    EXPECT_EQ(T->Fixtures->FindName("AUTUMN"), f);
    // A blank name finds nothing, not even an unnamed record.
    T->Fixtures->Add();
    // A name of blanks and tabs counts as empty, and the unnamed fixture just added is not
    // returned for it.
    EXPECT_EQ(T->Fixtures->FindName(" \t"), nullptr);
    EXPECT_EQ(T->Fixtures->FindName(""), nullptr);
}

} // namespace
