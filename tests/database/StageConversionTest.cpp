// Files made before stages: the conversion of each event's draw groups, entry lists and seeds into
// stages and stage entries, on copies of the empty tournament file filled by SQL.
#include "TableFixture.h"

#include <vector>

namespace {

// One row of the draw table, plus the stage expected for it. AddDraw does not store Stage, so
// tests that check the stages in another way leave it empty.
struct ConversionDraw {
    // Draws of one event with the same number are classified together and end up in the same
    // stage.
    int Group;
    const char* Name;
    bool Qualification;
    // Only position 1 counts as a first position. A group that has none becomes an extra stage.
    int Position;
    // The classification tells round robins, 2 and 4 in the cases below, from other draws; 0 is a
    // draw without a type.
    int DrawType;
    const char* Stage; // the name of the stage the draw must end up in
};

// The cases fill this by position, so a new member must go at the end or be added to every case.
struct ConversionCase {
    const char* Name;
    // Copied to the tournament before the conversion. It matters for rule 1: with 17 a third level
    // becomes Pre-Qualifying, with 0 the same three groups give Qualifying 2.
    int Organization;
    // When set, an event with main draws alone also gets stages for qualifying and lucky losers,
    // with draw group 0 because no draws belong to them.
    bool SeparateSeeding;
    const char* EventName;
    std::vector<ConversionDraw> Draws;
    // Every stage of the event in the order written: name, stage type, display order, draw group.
    QStringList Stages;
};

// Lists compared as one text, so that a failure prints readably.
std::string Listed(const QStringList& list)
{
    return list.join(QStringLiteral("; ")).toStdString();
}

// Each converted event gets this stage and the next one, whatever its draws. Their high display
// orders put them behind the others, and draw group 0 means that no group of draws led to them.
const QString AlternatesStage = QStringLiteral("Alternates|9998|9998|0");
const QString ExcludeStage = QStringLiteral("Exclude|9999|9999|0");

} // namespace

// Fills the tables by SQL and reads the result back as short texts, one per row, so that a test
// can state a whole event in a line. The rows are made without stages, as an older file has them;
// only the conversion adds these.
class StageConversionTest : public TableTest {
  protected:
    // The three scoring formats are different numbers, so the format found on a stage tells which
    // column of the event it came from. The name is pasted between quotes and must not contain
    // one.
    void AddEvent(int id, const QString& name = QStringLiteral("Singles"), bool separateSeeding = false)
    {
        Exec(QStringLiteral("insert into event (id, name, separateseeding, scoringformatmain, scoringformatqual, "
                            "scoringformatcons) values (%1, '%2', %3, 11, 12, 13)")
                 .arg(id)
                 .arg(name)
                 .arg(separateSeeding ? 1 : 0));
    }
    // The stage column is left out and so stays null, which is how a draw looks before the
    // conversion.
    void AddDraw(int id, int event, const ConversionDraw& d)
    {
        Exec(QStringLiteral("insert into draw (id, event, drawgroup, name, qualification, [position], drawtype, "
                            "drawsize) values (%1, %2, %3, '%4', %5, %6, %7, 8)")
                 .arg(id)
                 .arg(event)
                 .arg(d.Group)
                 .arg(QLatin1String(d.Name))
                 .arg(d.Qualification ? 1 : 0)
                 .arg(d.Position)
                 .arg(d.DrawType));
    }
    // An entry with its main values (seed1, seed2, status, seedtb, chip), its qualifying values (each
    // main value plus 20) and its alternates and lucky-loser tie-breaks (base + 7, base + 9).
    void AddEntry(int id, int event, int list, int base)
    {
        // With base 100 the main values are 101 to 105, the qualifying values 121 to 125 and the
        // two tie-breaks 107 and 109. No value occurs twice, so a number in a stage entry shows
        // which column was copied. Use bases at least 100 apart to keep the entries apart as well.
        Exec(QStringLiteral("insert into entry (id, event, entrylist, seed1, seed2, status, seedtb, chip, qseed1, "
                            "qseed2, qstatus, qseedtb, qchip, alternatetb, lltb) values (%1, %2, %3, %4, %5, %6, %7, "
                            "%8, %9, %10, %11, %12, %13, %14, %15)")
                 .arg(id)
                 .arg(event)
                 .arg(list)
                 .arg(base + 1)
                 .arg(base + 2)
                 .arg(base + 3)
                 .arg(base + 4)
                 .arg(base + 5)
                 .arg(base + 21)
                 .arg(base + 22)
                 .arg(base + 23)
                 .arg(base + 24)
                 .arg(base + 25)
                 .arg(base + 7)
                 .arg(base + 9));
    }
    // The entry is SQL text and not a number, so that a test can pass null for a place without an
    // entry.
    void AddMatch(int draw, const QString& entry)
    {
        Exec(QStringLiteral("insert into playermatch (draw, entry) values (%1, %2)").arg(draw).arg(entry));
    }
    // The stages of the event in the order written: name, type, display order, draw group.
    QStringList Stages(int event)
    {
        // Nulls are shown as empty text here, so a stage without a name reads "|4|0|0" and one
        // without order and group "Kept|1||".
        QStringList stages;
        for (const QStringList& row :
             Rows(QStringLiteral("select name, stagetype, displayorder, drawgroup from stage where event = %1 "
                                 "order by id")
                      .arg(event),
                  QString()))
            stages << row.join(QLatin1Char('|'));
        return stages;
    }
    // The stages and values of an entry's stage entries: stage name, seed1, seed2, status, seedtb, chip.
    QStringList StageEntries(int entry)
    {
        // The fixture's default text for null is kept here, so an entry without tie-break and chip
        // ends in "NULL|NULL". The join leaves out stage entries whose stage does not exist; a
        // count of the table shows those.
        QStringList entries;
        for (const QStringList& row :
             Rows(QStringLiteral("select s.name, e.seed1, e.seed2, e.status, e.seedtb, e.chip from stageentry e "
                                 "join stage s on s.id = e.stage where e.entry = %1 order by e.id")
                      .arg(entry)))
            entries << row.join(QLatin1Char('|'));
        return entries;
    }
    // A draw without a stage has no row in this join. To check that a draw was left alone, read
    // its stage column instead.
    QString StageOfDraw(int draw)
    {
        return Scalar(
                   QStringLiteral("select s.name from draw d join stage s on s.id = d.stage where d.id = %1").arg(draw))
            .toString();
    }
    // Scoring format and consolation scoring format of the event's stage with the name.
    QString Formats(int event, const QString& name)
    {
        // coalesce makes a null name comparable, so that an empty name finds the stage without
        // one. If no stage matches, value(0) gives an empty list and the result is an empty text
        // that fails the comparison.
        return Rows(QStringLiteral("select scoringformat, scoringformatcons from stage where event = %1 and "
                                   "coalesce(name, '') = '%2'")
                        .arg(event)
                        .arg(name))
            .value(0)
            .join(QLatin1Char('|'));
    }
    // Every row the conversion writes, to compare a file before and after.
    QList<QStringList> Snapshot()
    {
        // The three selects must have equally many columns for the union, so the shorter ones are
        // filled up with null to ten. Sorting by table name and id makes two snapshots comparable.
        // Of the draws only the stage is taken, the one column the conversion sets.
        return Rows(QStringLiteral("select 'stage', id, event, name, stagetype, displayorder, drawgroup, "
                                   "scoringformat, scoringformatcons, null from stage union all "
                                   "select 'stageentry', id, entry, stage, seed1, seed2, status, seedtb, chip, null "
                                   "from stageentry union all select 'draw', id, stage, null, null, null, null, null, "
                                   "null, null from draw order by 1, 2"));
    }
};

// Each case is one event whose draw groups meet one step of the classification.
TEST_F(StageConversionTest, ClassifiesDrawGroupsIntoStages)
{
    // Stages are written in the order of their draw groups, then those without a group. The
    // display order is separate: main draws in groups 1 and 3 with a consolation in 2 get 1, 2 and
    // 3. A second stage of a kind gets a number behind its name. Draw types matter: qualification
    // draws of type 6 in group 2 make Qualifying, but type 2 makes that group the Main Draw and
    // the knock-out above it the Playoff. In rule 11, one main draw against two qualification
    // draws gives Qualifying, and one against one gives Main Draw.
    const ConversionCase cases[] = {
        {"one group of main draws",
         0,
         false,
         "Singles",
         {{1, "Main", false, 1, 1, "Main Draw"}},
         {"Main Draw|1|1|1", AlternatesStage, ExcludeStage}},
        {"one group of main draws with separate seeding",
         0,
         true,
         "Singles",
         {{1, "Main", false, 1, 1, "Main Draw"}},
         {"Main Draw|1|1|1", "Qualifying|2|2|0", "Lucky Losers|3|3|0", AlternatesStage, ExcludeStage}},
        {"consolation by draw group, whatever the names",
         0,
         false,
         "Singles",
         {{1, "Main", false, 1, 1, "Main Draw"},
          {95, "Second chance", false, 1, 1, "Consolation"},
          {120, "Other", false, 1, 1, "Consolation 2"}},
         {"Main Draw|1|1|1", "Consolation|5|2|95", "Consolation 2|5|3|120", AlternatesStage, ExcludeStage}},
        {"consolation by draw names, one other name keeps a group out",
         0,
         false,
         "Singles",
         {{1, "Main", false, 1, 1, "Main Draw"},
          {2, "Plate A", false, 1, 1, "Consolation"},
          {2, "TROOST B", false, 1, 1, "Consolation"},
          {3, "Plate C", false, 1, 1, "Main Draw 2"},
          {3, "Second round", false, 1, 1, "Main Draw 2"}},
         {"Main Draw|1|1|1", "Consolation|5|3|2", "Main Draw 2|1|2|3", AlternatesStage, ExcludeStage}},
        {"a group without a first position is extra",
         0,
         false,
         "Singles",
         {{1, "Main", false, 1, 1, "Main Draw"}, {2, "Classification", false, 2, 1, "Extra"}},
         {"Main Draw|1|1|1", "Extra|99|2|2", AlternatesStage, ExcludeStage}},
        {"two stages: main draws over qualification draws",
         0,
         false,
         "Singles",
         {{1, "Main", false, 1, 1, "Main Draw"}, {2, "Qualifying", true, 1, 6, "Qualifying"}},
         {"Main Draw|1|1|1", "Qualifying|2|2|2", AlternatesStage, ExcludeStage}},
        {"two stages: round robins under a knock-out are the main draw with its play-off",
         0,
         false,
         "Singles",
         {{1, "Final", false, 1, 1, "Playoff"},
          {2, "Group A", true, 1, 2, "Main Draw"},
          {2, "Group B", true, 1, 2, "Main Draw"}},
         {"Playoff|8|1|1", "Main Draw|1|2|2", AlternatesStage, ExcludeStage}},
        {"two stages: qualification draws over main draws",
         0,
         false,
         "Singles",
         {{1, "Qualifying", true, 1, 6, "Qualifying"}, {2, "Main", false, 1, 1, "Main Draw"}},
         {"Qualifying|2|2|1", "Main Draw|1|1|2", AlternatesStage, ExcludeStage}},
        {"two stages: round robins over a play-off",
         0,
         false,
         "Singles",
         {{1, "Group A", true, 1, 4, "Main Draw"}, {2, "Play-off", false, 1, 1, "Playoff"}},
         {"Main Draw|1|2|1", "Playoff|8|1|2", AlternatesStage, ExcludeStage}},
        {"rule 1: LTA main, qualifying and pre-qualifying",
         17,
         false,
         "Singles",
         {{1, "Main", false, 1, 1, "Main Draw"},
          {2, "Qual", true, 1, 6, "Qualifying"},
          {3, "Pre", true, 1, 6, "Pre-Qualifying"}},
         {"Main Draw|1|1|1", "Qualifying|2|2|2", "Pre-Qualifying|4|3|3", AlternatesStage, ExcludeStage}},
        {"rule 1: LTA with the main draws last",
         17,
         false,
         "Singles",
         {{1, "Pre", true, 1, 6, "Pre-Qualifying"},
          {2, "Qual", true, 1, 6, "Qualifying"},
          {3, "Main", false, 1, 1, "Main Draw"}},
         {"Pre-Qualifying|4|3|1", "Qualifying|2|2|2", "Main Draw|1|1|3", AlternatesStage, ExcludeStage}},
        {"rule 2: first stage main only",
         0,
         false,
         "Singles",
         {{1, "Main", false, 1, 1, "Main Draw"},
          {2, "Qual", true, 1, 6, "Qualifying"},
          {3, "Pre", true, 1, 6, "Qualifying 2"}},
         {"Main Draw|1|1|1", "Qualifying|2|2|2", "Qualifying 2|2|3|3", AlternatesStage, ExcludeStage}},
        {"rule 3: last stage main only",
         0,
         false,
         "Singles",
         {{1, "Pre", true, 1, 6, "Qualifying"},
          {2, "Qual", true, 1, 6, "Qualifying 2"},
          {3, "Main", false, 1, 1, "Main Draw"}},
         {"Qualifying|2|2|1", "Qualifying 2|2|3|2", "Main Draw|1|1|3", AlternatesStage, ExcludeStage}},
        {"rule 3: a last play-off over round robins",
         0,
         false,
         "Singles",
         {{1, "Qual", true, 1, 6, "Qualifying"},
          {2, "Group A", true, 1, 2, "Main Draw"},
          {3, "Playoff", false, 1, 1, "Playoff"}},
         {"Qualifying|2|2|1", "Main Draw|1|3|2", "Playoff|8|1|3", AlternatesStage, ExcludeStage}},
        {"rule 4: two stages, one without qualification draws",
         0,
         false,
         "Singles",
         {{1, "Main", false, 1, 1, "Qualifying"},
          {1, "Qual", true, 1, 6, "Qualifying"},
          {2, "Second", false, 1, 1, "Main Draw"}},
         {"Qualifying|2|2|1", "Main Draw|1|1|2", AlternatesStage, ExcludeStage}},
        {"rule 5: one main draw in first position, qualifying numbered after the extra stages",
         0,
         false,
         "Singles",
         {{1, "Q1", true, 1, 6, "Qualifying"},
          {2, "Main", false, 1, 1, "Main Draw"},
          {2, "Q2", true, 2, 6, "Main Draw"},
          {3, "Q3", true, 1, 6, "Extra"},
          {3, "Side", false, 2, 1, "Extra"}},
         {"Qualifying|2|3|1", "Main Draw|1|1|2", "Extra|99|2|3", AlternatesStage, ExcludeStage}},
        {"rule 6: one draw without a draw type",
         0,
         false,
         "Singles",
         {{1, "Q1", true, 1, 6, "Qualifying"},
          {2, "Main", false, 1, 0, "Main Draw"},
          {2, "Q2", true, 1, 6, "Main Draw"},
          {3, "Side", false, 1, 1, "Qualifying 2"},
          {3, "Q3", true, 1, 6, "Qualifying 2"}},
         {"Qualifying|2|2|1", "Main Draw|1|1|2", "Qualifying 2|2|3|3", AlternatesStage, ExcludeStage}},
        {"rule 7: all stages main",
         0,
         false,
         "Singles",
         {{1, "A", false, 1, 1, "Main Draw"},
          {2, "B", false, 1, 1, "Main Draw 2"},
          {3, "C", false, 1, 1, "Main Draw 3"}},
         {"Main Draw|1|1|1", "Main Draw 2|1|2|2", "Main Draw 3|1|3|3", AlternatesStage, ExcludeStage}},
        {"rule 8: qualifying first, then main, then extra",
         0,
         false,
         "Singles",
         {{1, "Q", true, 1, 6, "Qualifying"}, {2, "Main", false, 1, 1, "Main Draw"}, {3, "Last", false, 1, 1, "Extra"}},
         {"Qualifying|2|2|1", "Main Draw|1|1|2", "Extra|99|3|3", AlternatesStage, ExcludeStage}},
        {"rule 9: all qualifying",
         0,
         false,
         "Singles",
         {{1, "Q1", true, 1, 6, "Qualifying"}, {2, "Q2", true, 1, 6, "Qualifying 2"}},
         {"Qualifying|2|1|1", "Qualifying 2|2|2|2", "Main Draw|1|1|0", AlternatesStage, ExcludeStage}},
        {"rule 10: the draw named as the event",
         0,
         false,
         "Mens Singles",
         {{1, "Alpha", false, 1, 1, "Qualifying"},
          {1, "Beta", true, 1, 6, "Qualifying"},
          {2, "MENS SINGLES", false, 1, 1, "Main Draw"},
          {2, "Q", true, 1, 6, "Main Draw"},
          {3, "Gamma", true, 1, 6, "Qualifying 2"},
          {4, "Delta", false, 1, 1, "Extra"}},
         {"Qualifying|2|1|1", "Main Draw|1|3|2", "Qualifying 2|2|2|3", "Extra|99|4|4", AlternatesStage, ExcludeStage}},
        {"rule 11: the rest by the larger kind of draws",
         0,
         false,
         "Singles",
         {{1, "A", false, 1, 1, "Qualifying"},
          {1, "B", true, 1, 6, "Qualifying"},
          {1, "C", true, 1, 6, "Qualifying"},
          {2, "D", false, 1, 1, "Main Draw"},
          {2, "E", true, 1, 6, "Main Draw"}},
         {"Qualifying|2|1|1", "Main Draw|1|2|2", AlternatesStage, ExcludeStage}},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case uses event 1 and draws from 10 up, so the rows of the case before must go. A
        // leftover stage would also make the conversion skip the event.
        for (const char* table : {"event", "draw", "stage", "stageentry"})
            Exec(QStringLiteral("delete from ") + QLatin1String(table));
        // Must be set before the conversion, which chooses rule 1 by it.
        FTournament.FOrganization = c.Organization;
        AddEvent(1, QLatin1String(c.EventName), c.SeparateSeeding);
        // Ids follow the order of the case's draws; the check below counts up again from 10 to
        // find the same draws.
        int drawID = 10;
        for (const ConversionDraw& d : c.Draws)
            AddDraw(drawID++, 1, d);

        FModule.UpdateStagesDB2020();

        // Compares the whole list, so an extra stage or another order of writing fails as well as
        // a wrong name, type, display order or group.
        EXPECT_EQ(Listed(Stages(1)), Listed(c.Stages));
        drawID = 10;
        for (const ConversionDraw& d : c.Draws) {
            SCOPED_TRACE(d.Name);
            // Shows that the draws were linked to the stages, which the list of stages alone does
            // not prove.
            EXPECT_EQ(StageOfDraw(drawID++).toStdString(), d.Stage);
        }
    }
}

// A place in a draw and a bit in the entry list both lead to a stage entry, but only one per entry
// and stage. The bits are 1 for main, 2 for qualifying, 4 for lucky losers and 8 for alternates;
// 144 is 128 + 16 and sets two bits at once. An entry with neither falls back to the main draw.
TEST_F(StageConversionTest, EntriesGetStageEntriesByDrawAndList)
{
    AddEvent(1);
    AddDraw(10, 1, {1, "Main", false, 1, 1, ""});
    AddDraw(11, 1, {2, "Qualifying", true, 1, 6, ""});
    AddEntry(100, 1, 1, 100);   // plays the main draw, flagged for it too
    AddEntry(101, 1, 2, 200);   // plays the qualifying draw
    AddEntry(102, 1, 8, 300);   // alternate
    AddEntry(103, 1, 4, 400);   // lucky loser, in an event without separate seeding
    AddEntry(104, 1, 0, 500);   // in no draw and no list
    AddEntry(105, 1, 144, 600); // excluded and pre-qualifying
    AddMatch(10, QStringLiteral("100"));
    // The same entry in a second match of the draw must not give it a second stage entry.
    AddMatch(10, QStringLiteral("100"));
    AddMatch(10, QStringLiteral("999")); // an entry of no event
    AddMatch(10, QStringLiteral("null"));
    AddMatch(11, QStringLiteral("101"));

    FModule.UpdateStagesDB2020();

    // Stages made for a list bit come last, with draw group 0, no display order, and a name only for
    // lucky losers and consolation.
    EXPECT_EQ(Listed(Stages(1)), Listed(QStringList{"Main Draw|1|1|1", "Qualifying|2|2|2", AlternatesStage,
                                                    ExcludeStage, "Lucky Losers|3|0|0", "|4|0|0"}));
    // In the draw twice and on the main list, yet with one stage entry, holding the main values.
    EXPECT_EQ(Listed(StageEntries(100)), Listed(QStringList{"Main Draw|101|102|103|104|105"}));
    // A qualifying stage takes the second set of values: 200 + 21 to 200 + 25.
    EXPECT_EQ(Listed(StageEntries(101)), Listed(QStringList{"Qualifying|221|222|223|224|225"}));
    // Alternates keep the main seeds, status and chip, but the seed tie-break is replaced by the
    // alternates' own, 300 + 7.
    EXPECT_EQ(Listed(StageEntries(102)), Listed(QStringList{"Alternates|301|302|303|307|305"}));
    // The same with the lucky-loser tie-break, 400 + 9. The event has no separate seeding, so this
    // stage was made only because the entry's list asked for it.
    EXPECT_EQ(Listed(StageEntries(103)), Listed(QStringList{"Lucky Losers|401|402|403|409|405"}));
    // The fallback copies seeds and status but leaves tie-break and chip null, unlike an entry
    // that plays in the draw or is on its list.
    EXPECT_EQ(Listed(StageEntries(104)), Listed(QStringList{"Main Draw|501|502|503|NULL|NULL"}));
    // Two bits give two stage entries: Exclude with the main values and the nameless stage of type
    // 4 with the qualifying ones.
    EXPECT_EQ(Listed(StageEntries(105)), Listed(QStringList{"Exclude|601|602|603|604|605", "|621|622|623|624|625"}));
    // One each for entries 100 to 104 and two for 105. The match places with entry 999 and with
    // null added none.
    EXPECT_EQ(Count(QStringLiteral("stageentry")), 7);

    // Main draws take the main format 11 and qualifying stages 12. Both take 13 for consolation.
    EXPECT_EQ(Formats(1, QStringLiteral("Main Draw")), QStringLiteral("11|13"));
    EXPECT_EQ(Formats(1, QStringLiteral("Qualifying")), QStringLiteral("12|13"));
    // The nameless stage is the one of type 4; it follows the qualifying format too.
    EXPECT_EQ(Formats(1, QString()), QStringLiteral("12|13"));
    // Nothing is played in these stages, so they get 0 for both formats.
    for (const char* name : {"Alternates", "Exclude", "Lucky Losers"})
        EXPECT_EQ(Formats(1, QLatin1String(name)), QStringLiteral("0|0")) << name;
}

// Stages without draws go by their type: the fixed main draw of an event with only qualification
// draws plays the main format with main seeds, a qualifying stage made for a list bit the qualifying ones.
TEST_F(StageConversionTest, StagesWithoutDrawsGoByTheirType)
{
    AddEvent(1);
    AddDraw(10, 1, {1, "Qualifying", true, 1, 6, ""});
    // In no draw and on no list, so it falls back to the main draw stage, which this event has
    // only because one is added when all its groups are qualifying.
    AddEntry(100, 1, 0, 100);
    AddEvent(2);
    AddDraw(20, 2, {1, "Main", false, 1, 1, ""});
    // On the qualifying list of an event that has just a main draw, so a qualifying stage has to
    // be made for it.
    AddEntry(200, 2, 2, 200);

    FModule.UpdateStagesDB2020();

    // The added main draw is written after the qualifying stage but shown before it, with display
    // order 1. Its draw group is 0.
    EXPECT_EQ(Listed(Stages(1)),
              Listed(QStringList{"Qualifying|2|1|1", "Main Draw|1|1|0", AlternatesStage, ExcludeStage}));
    EXPECT_EQ(Formats(1, QStringLiteral("Main Draw")), QStringLiteral("11|13"));
    EXPECT_EQ(Listed(StageEntries(100)), Listed(QStringList{"Main Draw|101|102|103|NULL|NULL"}));

    // The stage made for the list bit is written after the two fixed ones and has type 2, no name,
    // and 0 for order and group.
    EXPECT_EQ(Listed(Stages(2)), Listed(QStringList{"Main Draw|1|1|1", AlternatesStage, ExcludeStage, "|2|0|0"}));
    EXPECT_EQ(Formats(2, QString()), QStringLiteral("12|13"));
    EXPECT_EQ(Listed(StageEntries(200)), Listed(QStringList{"|221|222|223|224|225"}));
}

// One existing stage is enough to leave an event out altogether, while other events in the same
// file are still converted. This is also what makes a second run harmless: after the first one
// every event with draws has stages.
TEST_F(StageConversionTest, LeavesEventsWithStagesAloneAndConvertsOnce)
{
    AddEvent(1);
    AddDraw(10, 1, {1, "Main", false, 1, 1, ""});
    AddEntry(100, 1, 1, 100);
    Exec(QStringLiteral("insert into stage (id, event, name, stagetype) values (5, 1, 'Kept', 1)"));
    AddEvent(2);
    AddDraw(20, 2, {1, "Main", false, 1, 1, ""});
    AddEntry(200, 2, 1, 200);

    FModule.UpdateStagesDB2020();

    // The conversion adds neither the fixed stages nor an order or group to the stage that was
    // there.
    EXPECT_EQ(Listed(Stages(1)), Listed(QStringList{"Kept|1||"}));
    // The draw is not linked to the existing stage, even though that is a main stage.
    EXPECT_TRUE(Value(QStringLiteral("draw"), 10, QStringLiteral("stage")).isNull());
    EXPECT_TRUE(StageEntries(100).isEmpty());
    EXPECT_EQ(Listed(Stages(2)), Listed(QStringList{"Main Draw|1|1|1", AlternatesStage, ExcludeStage}));
    EXPECT_EQ(StageOfDraw(20), QStringLiteral("Main Draw"));

    const QList<QStringList> converted = Snapshot();
    // Stronger than equal snapshots: rows that are rewritten with the same values would count as
    // writes too.
    ExpectWritesNothing([&] { FModule.UpdateStagesDB2020(); });
    EXPECT_EQ(Snapshot(), converted);
}

// A failure at the last event leaves the file as it was; inside an open transaction only the
// conversion's own writes go back.
TEST_F(StageConversionTest, FailureRollsBackTheWholeConversion)
{
    // Event n gets draw 10n and entry 100n, so the third event has entry 300, the one the trigger
    // refuses.
    for (int event = 1; event <= 3; ++event) {
        AddEvent(event);
        AddDraw(event * 10, event, {1, "Main", false, 1, 1, ""});
        AddEntry(event * 100, event, 0, 0);
        AddMatch(event * 10, QString::number(event * 100));
    }
    // Refuses the insert for entry 300 alone, so the stage entries of events 1 and 2 can be
    // written before the failure and there is something to undo.
    Exec(QStringLiteral("create trigger refuse_last before insert on stageentry when new.entry = 300 "
                        "begin select raise(abort, 'refused'); end"));
    const auto expectNothingConverted = [&] {
        EXPECT_EQ(Count(QStringLiteral("stage")), 0);
        EXPECT_EQ(Count(QStringLiteral("stageentry")), 0);
        // Links from draws to stages are updates and not inserts, so they need a check of their
        // own.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from draw where stage is not null")).toInt(), 0);
    };

    // With no transaction open the conversion starts its own. After the failure it must have ended
    // it, which the level of 0 shows.
    EXPECT_ANY_THROW(FModule.UpdateStagesDB2020());
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
    expectNothingConverted();

    FModule.ADOConnection1.BeginTrans();
    // Written by the owner of the outer transaction. It must survive the failed conversion and
    // still be there after the commit.
    Exec(QStringLiteral("insert into event (id, name) values (9, 'Before')"));
    EXPECT_ANY_THROW(FModule.UpdateStagesDB2020());
    // The failure undid only the inner level; the outer transaction is still open and can be
    // committed.
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 1);
    FModule.ADOConnection1.CommitTrans();
    expectNothingConverted();
    EXPECT_EQ(Scalar(QStringLiteral("select name from event where id = 9")).toString(), QStringLiteral("Before"));

    // Without the failure the conversion runs as an inner level that the outer transaction undoes.
    Exec(QStringLiteral("drop trigger refuse_last"));
    FModule.ADOConnection1.BeginTrans();
    FModule.UpdateStagesDB2020();
    // Read on the same connection, which sees its own writes before they are committed. Without
    // this check the last one would also pass if the conversion had done nothing.
    EXPECT_GT(Count(QStringLiteral("stage")), 0);
    FModule.ADOConnection1.RollbackTrans();
    expectNothingConverted();
}
