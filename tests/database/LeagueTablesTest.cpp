// The tables of leagues, fixture templates and fixtures: load steps, row saves and deletes, and the
// league batch writer of the commit.
#include "EventLeagueTables.h"

namespace {

// Tests how the tournament's league, fixture template and fixture records are loaded from and
// written to their tables. The loading tests insert rows with plain SQL, run the load steps and
// inspect the model. The row test feeds a table of cases to one shared runner, and the batch test
// checks which columns the league batch writes. The levels and draw format that leagues refer to
// are put into the model before each test.
class LeagueTablesTest : public EventLeagueTablesTest {
  protected:
    // The base set-up comes first because the lines after it already use FTournament. The ids 3, 4
    // and 9 are repeated as literals in the SQL of the first test and in the expected columns of
    // the league case, so they must change together.
    void SetUp() override
    {
        EventLeagueTablesTest::SetUp();
        FMinLevel = AddWithID(*FTournament.PlayerLevels, 3);
        FMaxLevel = AddWithID(*FTournament.PlayerLevels, 4);
        FDrawFormat = AddWithID(*FTournament.DrawFormats, 9);
    }

    // Plain pointers to records in the tournament's lists; this class never deletes them.
    TPlayerLevel* FMinLevel{};
    TPlayerLevel* FMaxLevel{};
    TDrawFormat* FDrawFormat{};
};

// ---- loading

TEST_F(LeagueTablesTest, LoadLeaguesReadsEveryColumnAndNeverKeepsEventTypeZero)
{
    // Row 1 fills each listed column, row 2 has event type 0 and refers to ids 998, 997 and 996
    // that no record has, and row 3 holds only an id and a name.
    Exec(QStringLiteral("insert into league (id, foreignid, name, eventtype, gender, min_age, max_age, minlevel, "
                        "maxlevel, fee, contesttime, goldenscoretime, matchbreak, color, displayorder, drawformat, "
                        "grading) values (1, 'L-1', 'Division 1', 2, 3, 18, 45, 3, 4, 150.75, 240, 60, 300, "
                        "11189196, 2, 9, 7), (2, NULL, 'Division 2', 0, NULL, NULL, NULL, 998, 997, NULL, NULL, "
                        "NULL, NULL, NULL, NULL, 996, NULL), (3, NULL, 'Division 3', NULL, NULL, NULL, NULL, NULL, "
                        "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)"));
    Load(&TDM::LoadLeagues);

    // An ASSERT, so that a wrong count ends the test before the pointers from ItemByID are
    // dereferenced.
    ASSERT_EQ(FTournament.Leagues->Count(), 3);
    TLeague* l = FTournament.Leagues->ItemByID(1);
    EXPECT_EQ(l->FForeignID, QStringLiteral("L-1"));
    EXPECT_EQ(l->FName, QStringLiteral("Division 1"));
    EXPECT_EQ(l->FFee, Currency::FromDouble(150.75));
    // 11189196 is 0x00AABBCC, so its three colour bytes all differ and a swapped byte order would
    // show.
    EXPECT_EQ(l->FColor, TColor(11189196));
    // The index in the failure message counts from 0 in this order: #0 is the event type, #4 the
    // contest time and #8 the grading.
    const std::pair<int, int> integers[] = {{l->FEventType, 2},    {l->FGender, 3},        {l->FMinAge, 18},
                                            {l->FMaxAge, 45},      {l->FContestTime, 240}, {l->FGoldenScoreTime, 60},
                                            {l->FMatchBreak, 300}, {l->FDisplayOrder, 2},  {l->FGrading, 7}};
    for (size_t i = 0; i < std::size(integers); ++i)
        EXPECT_EQ(integers[i].first, integers[i].second) << "integer column #" << i;
    // Compares addresses: the ids 3, 4 and 9 in the row must lead to the very objects added in
    // SetUp, not to copies.
    EXPECT_EQ(l->FMinLevel, FMinLevel);
    EXPECT_EQ(l->FMaxLevel, FMaxLevel);
    EXPECT_EQ(l->FDrawFormat, FDrawFormat);
    EXPECT_TRUE(FDrawFormat->FLeagues->Contains(l));

    // Ids without a record load as null references; the league itself is still kept.
    TLeague* unknown = FTournament.Leagues->ItemByID(2);
    EXPECT_EQ(unknown->FMinLevel, nullptr);
    EXPECT_EQ(unknown->FMaxLevel, nullptr);
    EXPECT_EQ(unknown->FDrawFormat, nullptr);
    // Still one league: neither the unknown id 996 nor the NULL of row 3 adds an entry to the draw
    // format's list.
    EXPECT_EQ(FDrawFormat->FLeagues->Count(), 1);
    // Event type 0 and NULL both load as singles, and the next save stores that.
    for (const int id : {2, 3}) {
        TLeague* league = FTournament.Leagues->ItemByID(id);
        EXPECT_EQ(league->FEventType, 1) << "league " << id;
        // Nothing is edited between load and save, so the save has to notice by itself that the
        // stored 0 or NULL differs from the 1 in memory.
        FModule.SaveLeague(league);
        EXPECT_EQ(Value("league", id, "eventtype").toInt(), 1) << "league " << id;
    }
}

TEST_F(LeagueTablesTest, LoadFixtureTablesResolveTheirTemplatesAndFixtures)
{
    Exec(QStringLiteral("insert into fixturetemplate (id, name, drawsize, stages, isdefault) values "
                        "(1, 'Six teams', 6, 2, 1), (2, 'Four teams', 4, 1, NULL)"));
    // Item 1 belongs to template 1, while item 2 names template 99, which is not in the table. The
    // fixtures and fixture items below repeat this pattern with 99.
    Exec(QStringLiteral("insert into fixturetemplateitem (id, matchnr, team1, team2, round, stage, location, "
                        "fixturetemplate) values (1, 3, 1, 6, 2, 1, 4, 1), (2, 1, 2, 5, 1, 1, 0, 99)"));
    Exec(QStringLiteral("insert into fixture (id, name, fixturetemplate) values (1, 'Autumn', 1), (2, 'Spring', 99)"));
    // The fraction .8125 is 13/16, which a double holds exactly, so the play time can be compared
    // with EXPECT_EQ below.
    Exec(QStringLiteral("insert into fixtureitem (id, round, playtime, fixture) values (1, 2, 45200.8125, 1), "
                        "(2, 1, NULL, 99)"));
    // Parents load before the rows that name them: templates before their items and before
    // fixtures, fixtures before their items. Otherwise an id such as 1 would have no record to
    // resolve to.
    Load(&TDM::LoadFixtureTemplates);
    Load(&TDM::LoadFixtureTemplateItems);
    Load(&TDM::LoadFixtures);
    Load(&TDM::LoadFixtureItems);

    ASSERT_EQ(FTournament.FixtureTemplates->Count(), 2);
    TFixtureTemplate* six = FTournament.FixtureTemplates->ItemByID(1);
    EXPECT_EQ(six->FName, QStringLiteral("Six teams"));
    EXPECT_EQ(six->FDrawSize, 6);
    EXPECT_EQ(six->FStages, 2);
    EXPECT_TRUE(six->FIsDefault);
    // A NULL flag loads as false.
    EXPECT_FALSE(FTournament.FixtureTemplates->ItemByID(2)->FIsDefault);

    ASSERT_EQ(FTournament.FixtureTemplateItems->Count(), 2);
    TFixtureTemplateItem* item = FTournament.FixtureTemplateItems->ItemByID(1);
    EXPECT_EQ(item->FMatchNr, 3);
    EXPECT_EQ(item->FTeam1, 1);
    EXPECT_EQ(item->FTeam2, 6);
    EXPECT_EQ(item->FRound, 2);
    EXPECT_EQ(item->FStage, 1);
    EXPECT_EQ(item->FLocation, 4);
    EXPECT_EQ(item->FFixtureTemplate, six);
    EXPECT_EQ(six->FFixtureTemplateItems->Count(), 1);
    // A row of a template that is gone loads without one and stays in the file until it is saved so.
    TFixtureTemplateItem* stray = FTournament.FixtureTemplateItems->ItemByID(2);
    EXPECT_EQ(stray->FFixtureTemplate, nullptr);
    EXPECT_EQ(Count("fixturetemplateitem"), 2);
    // The record has no template in memory, so saving it replaces the stored 99 with NULL.
    FModule.SaveFixtureTemplateItem(stray);
    EXPECT_TRUE(Value("fixturetemplateitem", 2, "fixturetemplate").isNull());

    ASSERT_EQ(FTournament.Fixtures->Count(), 2);
    TFixture* autumn = FTournament.Fixtures->ItemByID(1);
    EXPECT_EQ(autumn->FName, QStringLiteral("Autumn"));
    EXPECT_EQ(autumn->FFixtureTemplate, six);
    EXPECT_EQ(FTournament.Fixtures->ItemByID(2)->FFixtureTemplate, nullptr);

    ASSERT_EQ(FTournament.FixtureItems->Count(), 2);
    TFixtureItem* round = FTournament.FixtureItems->ItemByID(1);
    EXPECT_EQ(round->FRound, 2);
    EXPECT_EQ(round->FPlayTime, 45200.8125);
    EXPECT_EQ(round->FFixture, autumn);
    EXPECT_TRUE(autumn->FFixtureItems->Contains(round));
    EXPECT_EQ(FTournament.FixtureItems->ItemByID(2)->FFixture, nullptr);
    // A NULL play time loads as 0.0, with no separate mark for a missing value.
    EXPECT_EQ(FTournament.FixtureItems->ItemByID(2)->FPlayTime, 0.0);
}

// ---- row saves and deletes

TEST_F(LeagueTablesTest, RowSavesAppendEditWriteOnlyChangesAndDeletesRemoveTheRow)
{
    // The ids 31 and 32 return as the expected fixturetemplate and fixture columns in the cases
    // below.
    TFixtureTemplate* storedTemplate = AddWithID(*FTournament.FixtureTemplates, 31);
    TFixture* storedFixture = AddWithID(*FTournament.Fixtures, 32);

    // Each case lists the table, a function that builds a new record, its save and delete
    // handlers, the columns expected after the first save, an edit, and the columns expected after
    // that edit. The lambdas capture locals by reference, so the cases must run inside this test.
    const TRowCase cases[] = {
        {"league",
         [&]() -> TModelItem* {
             TLeague* l = FTournament.Leagues->Add();
             // The id -1 goes with a record that has no row yet; the save gives it one, as the
             // batch test relies on when it looks a saved league up by ID().
             l->SetID(-1);
             l->FForeignID = QStringLiteral("KNV-12");
             l->FName = QStringLiteral("First Division");
             l->SetEventType(2);
             l->FGender = 1;
             l->FMinAge = 17;
             l->FMaxAge = 40;
             l->FMinLevel = FMinLevel;
             l->FMaxLevel = FMaxLevel;
             l->FFee = Currency::FromDouble(99.5);
             l->FContestTime = 180;
             l->FGoldenScoreTime = 30;
             l->FMatchBreak = 600;
             l->FColor = 0x00336699;
             l->FDisplayOrder = 4;
             l->SetDrawFormat(FDrawFormat);
             l->FGrading = 2;
             return l;
         },
         Handler(&TDM::SaveLeague),
         Handler(&TDM::DeleteLeague),
         {{"foreignid", QStringLiteral("KNV-12")},
          {"name", QStringLiteral("First Division")},
          {"eventtype", 2},
          {"gender", 1},
          {"min_age", 17},
          {"max_age", 40},
          {"minlevel", 3},
          {"maxlevel", 4},
          {"fee", 99.5},
          {"contesttime", 180},
          {"goldenscoretime", 30},
          {"matchbreak", 600},
          {"color", 0x00336699},
          {"displayorder", 4},
          {"drawformat", 9},
          {"grading", 2}},
         [&](TModelItem* i) {
             // The cast relies on the builder of the same case having returned a TLeague. Cleared
             // references are expected as NULL, and the untouched maxlevel must still be 4.
             auto* l = static_cast<TLeague*>(i);
             l->FColor = 0x00FF0000;
             l->SetDrawFormat(nullptr);
             l->FMinLevel = nullptr;
         },
         {{"color", 0x00FF0000}, {"drawformat", QVariant()}, {"minlevel", QVariant()}, {"maxlevel", 4}}},
        {"fixturetemplate",
         [&]() -> TModelItem* {
             TFixtureTemplate* f = FTournament.FixtureTemplates->Add();
             f->SetID(-1);
             f->FName = QStringLiteral("Eight teams");
             f->FDrawSize = 8;
             f->FStages = 2;
             f->FIsDefault = true;
             return f;
         },
         Handler(&TDM::SaveFixtureTemplate),
         Handler(&TDM::DeleteFixtureTemplate),
         {{"name", QStringLiteral("Eight teams")}, {"drawsize", 8}, {"stages", 2}, {"isdefault", 1}},
         [&](TModelItem* i) {
             auto* f = static_cast<TFixtureTemplate*>(i);
             // A cleared flag is expected as 0 rather than NULL, although both would load as
             // false.
             f->FIsDefault = false;
             f->FStages = 1;
         },
         {{"isdefault", 0}, {"stages", 1}}},
        {"fixturetemplateitem",
         [&]() -> TModelItem* {
             TFixtureTemplateItem* f = FTournament.FixtureTemplateItems->Add();
             f->SetID(-1);
             f->FMatchNr = 5;
             f->FTeam1 = 2;
             f->FTeam2 = 7;
             f->FRound = 3;
             f->FStage = 2;
             f->FLocation = 1;
             f->SetFixtureTemplate(storedTemplate);
             return f;
         },
         Handler(&TDM::SaveFixtureTemplateItem),
         Handler(&TDM::DeleteFixtureTemplateItem),
         {{"matchnr", 5},
          {"team1", 2},
          {"team2", 7},
          {"round", 3},
          {"stage", 2},
          {"location", 1},
          {"fixturetemplate", 31}},
         [&](TModelItem* i) {
             auto* f = static_cast<TFixtureTemplateItem*>(i);
             // Swaps the teams from 2 and 7 to 7 and 2, so a save that wrote just one of them
             // would leave equal numbers in the row.
             f->FTeam1 = 7;
             f->FTeam2 = 2;
             f->SetFixtureTemplate(nullptr);
         },
         {{"team1", 7}, {"team2", 2}, {"fixturetemplate", QVariant()}}},
        {"fixture",
         [&]() -> TModelItem* {
             TFixture* f = FTournament.Fixtures->Add();
             f->SetID(-1);
             f->FName = QStringLiteral("Winter");
             f->FFixtureTemplate = storedTemplate;
             return f;
         },
         Handler(&TDM::SaveFixture),
         Handler(&TDM::DeleteFixture),
         {{"name", QStringLiteral("Winter")}, {"fixturetemplate", 31}},
         [&](TModelItem* i) { static_cast<TFixture*>(i)->FFixtureTemplate = nullptr; },
         {{"fixturetemplate", QVariant()}, {"name", QStringLiteral("Winter")}}},
        {"fixtureitem",
         [&]() -> TModelItem* {
             TFixtureItem* f = FTournament.FixtureItems->Add();
             f->SetID(-1);
             f->FRound = 4;
             // 45300.75 and the later 45301.5 are exact in binary, so they come back from the
             // column without rounding.
             f->FPlayTime = 45300.75;
             f->SetFixture(storedFixture);
             return f;
         },
         Handler(&TDM::SaveFixtureItem),
         Handler(&TDM::DeleteFixtureItem),
         {{"round", 4}, {"playtime", 45300.75}, {"fixture", 32}},
         [&](TModelItem* i) {
             auto* f = static_cast<TFixtureItem*>(i);
             f->FPlayTime = 45301.5;
             f->SetFixture(nullptr);
         },
         {{"playtime", 45301.5}, {"fixture", QVariant()}}},
    };
    for (const TRowCase& c : cases)
        RunRowCase(c);
}

// ---- batch writer

TEST_F(LeagueTablesTest, LeagueBatchWritesTheColourAloneAndGivesNewLeaguesTheirIds)
{
    TLeague* stored = FTournament.Leagues->Add();
    stored->SetID(-1);
    stored->FName = QStringLiteral("Kept");
    stored->FColor = 0x000000FF;
    // Saved on its own first, so that the batch meets one league with a row and one without.
    FModule.SaveLeague(stored);

    // Name and colour both change in memory, but only the colour may reach the row, which must
    // still say "Kept" after the batch.
    stored->FName = QStringLiteral("Not written");
    stored->FColor = 0x0000FF00;
    TLeague* fresh = FTournament.Leagues->Add();
    // The batch has to treat id 0 as a league without a row and insert it.
    fresh->SetID(0);
    fresh->FName = QStringLiteral("New");
    fresh->FGrading = 3;
    fresh->FColor = 0x00FF00FF;

    TLeagueList list;
    list.Add(stored);
    list.Add(fresh);
    FModule.WriteLeagueBatch(list, 0);

    // An ASSERT because the new id is the key of the second lookup below; a league left at 0 would
    // fail here.
    ASSERT_GT(fresh->ID(), stored->ID()) << "the inserted league takes the new row's id";
    // The inserted row has its colour but NULL for name and grading, although both are set in
    // memory: the batch does not replace SaveLeague for a new league.
    const std::pair<int, TColumnValues> rows[] = {
        {stored->ID(), {{"color", 0x0000FF00}, {"name", QStringLiteral("Kept")}}},
        {fresh->ID(), {{"color", 0x00FF00FF}, {"name", QVariant()}, {"grading", QVariant()}}}};
    for (const auto& [id, columns] : rows)
        ExpectStored(QStringLiteral("league"), id, columns);
}

} // namespace
