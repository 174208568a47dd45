// The tables of events, stages, rating sections, replacements and event parts: load steps, row saves
// and deletes (with the action-log entry of a deleted event), and the batch writers of events and stages.
#include "EventLeagueTables.h"

#include "foundation/Helpers.h"

namespace {

// Fixture with one model record for each kind of reference an event, stage, replacement or event
// part can hold. The ids given in SetUp come back as plain numbers in the insert statements and in
// the expected columns, so a changed id must be changed there too. Ids that no record has, such as
// 999 down to 991, stand for broken references.
class EventTablesTest : public EventLeagueTablesTest {
  protected:
    // The base fixture goes first, because every line after it adds to FTournament's lists. Event
    // 50 stays in the model for all tests, so counts of events after a load include it.
    void SetUp() override
    {
        EventLeagueTablesTest::SetUp();
        FLeague = AddWithID(*FTournament.Leagues, 7);
        // An event loaded into this league must end up with this colour. The load test compares it
        // with the colour of an event without a league.
        FLeague->FColor = 0x00AABBCC;
        FMinLevel = AddWithID(*FTournament.PlayerLevels, 3);
        FMaxLevel = AddWithID(*FTournament.PlayerLevels, 4);
        // The only level with a name; the log text of a deleted event prints it as "Level:Level
        // A".
        FMaxLevel->FName = QStringLiteral("Level A");
        FParaClass = AddWithID(*FTournament.ParaClasses, 5);
        FLocation = AddWithID(*FTournament.Locations, 6);
        FInformation = AddWithID(*FTournament.TournamentInformations, 8);
        FDrawFormat = AddWithID(*FTournament.DrawFormats, 9);
        FLeagueScoring = AddWithID(*FTournament.LeagueScoringFormats, 10);
        FBlock = AddWithID(*FTournament.EventScheduleBlocks, 12);
        FScheduleItem = AddWithID(*FTournament.EventScheduleItems, 13);
        FScoring = AddWithID(*FTournament.ScoringFormats, 14);
        FScoringCons = AddWithID(*FTournament.ScoringFormats, 15);
        FDraw = AddWithID(*FTournament.Draws, 11);
        FParent = AddWithID(*FTournament.Events, 50);
        // Gives the players the ids 21, 22, 23 and 24, in index order, so FPlayers[2] is the
        // record a column value of 23 must resolve to.
        for (int i = 0; i < 4; ++i)
            FPlayers[i] = AddWithID(*FTournament.Players, 21 + i);
    }

    // A new event with every column of its table set, its references to the records above.
    TEvent* NewFullEvent()
    {
        // The event is added to the tournament's own list and only a pointer is returned. Each
        // call adds another event to FTournament.Events.
        TEvent* e = FTournament.Events->Add();
        // An id of -1 marks an event that has no row yet; the save gives it the id of the row it
        // appends.
        e->SetID(-1);
        e->FName = QStringLiteral("Men's Singles");
        e->SetLeague(FLeague);
        e->FEventType = gtSingles;
        e->FGender = gdMen;
        // The two levels are different records, 3 and 4, so a save that swaps the columns minlevel
        // and level is noticed. The same holds for other neighbouring pairs, such as the ages 12
        // and 16 or the grading values 4, 5 and 6.
        e->FMinLevel = FMinLevel;
        e->FMaxLevel = FMaxLevel;
        e->FParaClass = FParaClass;
        e->SetSeparateSeeding(true);
        e->FMinAge = 12;
        e->FMaxAge = 16;
        e->FFee = Currency::FromDouble(7.5);
        e->FAllowOnlineEntry = true;
        e->FMainDrawSize = 32;
        e->FMainDrawComposition = 1;
        e->FQualComposition = 2;
        e->FMainMaxEntries = 30;
        e->FQualDrawSize = 16;
        e->FQualEndSize = 4;
        e->FQualMaxEntries = 15;
        e->FConsolationSize = 8;
        e->FForeignID = QStringLiteral("EV-1");
        e->FTournamentID = 99;
        e->FScoringFormat = 3;
        e->FGrading = 4;
        e->FSubGrading = 5;
        e->FSubGrading2 = 6;
        e->SetParentEvent(FParent);
        e->FNumRanked = 7;
        e->FPoints1 = 1.25;
        e->FPoints2 = 2.5;
        e->FMaxOnlineEntries = 64;
        e->FMaxReserveEntries = 8;
        e->FMinWeight = 50;
        e->FMaxWeight = 57;
        // Dates are day numbers with the time as a fraction, so 45000.5 is noon of day 45000. The
        // start time further down is a fraction alone: 0.4375 of 24 hours is 10:30. These
        // fractions are exact in binary, which lets the tests compare them without a tolerance.
        e->FStartDate = 45000.5;
        e->FEndDate = 45003;
        e->FEntryStartDate = 44950;
        e->FEntryEndDate = 44990;
        e->FWithdrawalDate = 44993;
        e->FLTAEntryRestrictions = 2;
        e->FStartTime = 0.4375;
        e->FContestTime = 40;
        // The row save writes this block as 12, but LoadEvents does not read it back, and the
        // event batch does not write it.
        e->SetBlock(FBlock);
        e->FLocation = FLocation;
        e->SetTournamentInformation(FInformation);
        e->SetDrawFormat(FDrawFormat);
        e->SetLeagueScoringFormat(FLeagueScoring);
        e->FSortOrder = 3;
        return e;
    }
    // What NewFullEvent's row holds after a row save.
    static TColumnValues FullEventColumns()
    {
        // Keys are column names, and some differ from the field they come from: FMaxLevel is
        // stored in level, FMainDrawComposition in drawcomposition, FConsolationSize in
        // consolation and FContestTime in matchduration. References are stored as the id of their
        // record, flags and enumerations as numbers: gtSingles and gdMen are both 1. A column
        // added to NewFullEvent needs its entry here, and one that the event batch skips must also
        // go into that test's list of exceptions.
        return {{"name", QStringLiteral("Men's Singles")},
                {"league", 7},
                {"eventtype", 1},
                {"gender", 1},
                {"minlevel", 3},
                {"level", 4},
                {"paraclass", 5},
                {"separateseeding", 1},
                {"min_age", 12},
                {"max_age", 16},
                {"fee", 7.5},
                {"allowonlineentry", 1},
                {"maindrawsize", 32},
                {"drawcomposition", 1},
                {"qualcomposition", 2},
                {"mainmaxentries", 30},
                {"qualdrawsize", 16},
                {"qualendsize", 4},
                {"qualmaxentries", 15},
                {"consolation", 8},
                {"foreignid", QStringLiteral("EV-1")},
                {"tournamentid", 99},
                {"scoringformat", 3},
                {"grading", 4},
                {"subgrading", 5},
                {"subgrading2", 6},
                {"parentevent", 50},
                {"numranked", 7},
                {"points1", 1.25},
                {"points2", 2.5},
                {"maxonlineentries", 64},
                {"maxreserveentries", 8},
                {"min_weight", 50},
                {"max_weight", 57},
                {"startdate", 45000.5},
                {"enddate", 45003.0},
                {"entrystartdate", 44950.0},
                {"entryenddate", 44990.0},
                {"withdrawaldate", 44993.0},
                {"ltaentryrestrictions", 2},
                {"starttime", 0.4375},
                {"matchduration", 40},
                {"block", 12},
                {"location", 6},
                {"tournamentinformationid", 8},
                {"drawformat", 9},
                {"leaguescoringformat", 10},
                {"sortorder", 3}};
    }

    // These pointers are null until SetUp has filled them.
    TLeague* FLeague{};
    TPlayerLevel* FMinLevel{};
    TPlayerLevel* FMaxLevel{};
    TParaClass* FParaClass{};
    TLocation* FLocation{};
    TTournamentInformation* FInformation{};
    TDrawFormat* FDrawFormat{};
    TLeagueScoringFormat* FLeagueScoring{};
    TEventScheduleBlock* FBlock{};
    TEventScheduleItem* FScheduleItem{};
    TScoringFormat* FScoring{};
    TScoringFormat* FScoringCons{};
    TDraw* FDraw{};
    // Event 50 is the parent of the full event and also the owner of the stages, rating sections
    // and event parts in the tests below.
    TEvent* FParent{};
    TPlayer* FPlayers[4]{};
};

// ---- loading

TEST_F(EventTablesTest, LoadEventsReadsEveryColumnAndResolvesReferencesParentsInLaterRowsToo)
{
    // Row 60 fills its columns with values that mostly differ from those of NewFullEvent. Its
    // parent is event 61, which is inserted after it, so the parent cannot be found while row 60
    // itself is being read in id order; the link has to be made once both events exist.
    Exec(QStringLiteral(
        "insert into event (id, name, league, eventtype, gender, minlevel, level, paraclass, separateseeding, "
        "min_age, max_age, fee, allowonlineentry, maindrawsize, drawcomposition, qualcomposition, mainmaxentries, "
        "qualdrawsize, qualendsize, qualmaxentries, consolation, foreignid, tournamentid, scoringformat, grading, "
        "subgrading, subgrading2, parentevent, numranked, points1, points2, maxonlineentries, maxreserveentries, "
        "min_weight, max_weight, location, startdate, enddate, entrystartdate, entryenddate, withdrawaldate, "
        "ltaentryrestrictions, starttime, matchduration, block, tournamentinformationid, drawformat, "
        "leaguescoringformat, sortorder) values "
        "(60, 'Boys 14', 7, 2, 4, 3, 4, 5, 1, 10, 14, 12.5, 1, 32, 2, 3, 28, 16, 4, 14, 8, 'F-60', 77, 5, 1, 2, 3, "
        "61, 6, 1.5, 2.5, 40, 4, 60, 66, 6, 45000.25, 45002, 44900, 44990, 44995, 2, 0.375, 45, 12, 8, 9, 10, 2)"));
    // Every reference of the second row names a record that does not exist.
    Exec(QStringLiteral("insert into event (id, name, league, minlevel, level, paraclass, location, "
                        "tournamentinformationid, drawformat, parentevent, leaguescoringformat) values "
                        "(61, 'Boys', 999, 998, 997, 996, 995, 994, 993, 992, 991)"));
    // Runs this one load step against the rows just inserted. The records the rows refer to are
    // already in the model from SetUp.
    Load(&TDM::LoadEvents);

    TEvent* child = FTournament.Events->ItemByID(60);
    TEvent* parent = FTournament.Events->ItemByID(61);
    ASSERT_TRUE(child && parent);
    // Three events: number 50 from SetUp and the two rows, 60 and 61. A row with broken references
    // is still loaded.
    EXPECT_EQ(FTournament.Events->Count(), 3);

    EXPECT_EQ(child->FName, QStringLiteral("Boys 14"));
    EXPECT_EQ(child->FForeignID, QStringLiteral("F-60"));
    EXPECT_TRUE(child->FSeparateSeeding);
    EXPECT_TRUE(child->FAllowOnlineEntry);
    EXPECT_EQ(child->FFee, Currency::FromDouble(12.5));
    EXPECT_EQ(child->FPoints1, 1.5);
    EXPECT_EQ(child->FPoints2, 2.5);
    // Each pair holds the loaded field and the number inserted for it, with enumerations compared
    // as integers. The message on failure gives only the index, counted from 0 in this order, so
    // #3 is FMaxAge with 14. Add new pairs at the end to keep the indexes stable.
    const std::pair<int, int> integers[] = {{child->FEventType, 2},
                                            {child->FGender, 4},
                                            {child->FMinAge, 10},
                                            {child->FMaxAge, 14},
                                            {child->FMainDrawSize, 32},
                                            {child->FMainDrawComposition, 2},
                                            {child->FQualComposition, 3},
                                            {child->FMainMaxEntries, 28},
                                            {child->FQualDrawSize, 16},
                                            {child->FQualEndSize, 4},
                                            {child->FQualMaxEntries, 14},
                                            {child->FConsolationSize, 8},
                                            {child->FTournamentID, 77},
                                            {child->FScoringFormat, 5},
                                            {child->FGrading, 1},
                                            {child->FSubGrading, 2},
                                            {child->FSubGrading2, 3},
                                            {child->FNumRanked, 6},
                                            {child->FMaxOnlineEntries, 40},
                                            {child->FMaxReserveEntries, 4},
                                            {child->FMinWeight, 60},
                                            {child->FMaxWeight, 66},
                                            {child->FLTAEntryRestrictions, 2},
                                            {child->FContestTime, 45},
                                            {child->FSortOrder, 2}};
    for (size_t i = 0; i < std::size(integers); ++i)
        EXPECT_EQ(integers[i].first, integers[i].second) << "integer column #" << i;
    // The comparison is exact; 45000.25 and 0.375 have no rounding error as doubles, so the value
    // must come back from the column bit for bit.
    const std::pair<TDateTime, TDateTime> dates[] = {{child->FStartDate, 45000.25},   {child->FEndDate, 45002},
                                                     {child->FEntryStartDate, 44900}, {child->FEntryEndDate, 44990},
                                                     {child->FWithdrawalDate, 44995}, {child->FStartTime, 0.375}};
    for (size_t i = 0; i < std::size(dates); ++i)
        EXPECT_EQ(dates[i].first, dates[i].second) << "date column #" << i;

    // A reference is checked from both sides where the referenced record keeps a list of its
    // events: the event points at the league, and the league's FEvents holds the event. A loader
    // that sets only the pointer would fail the second check.
    EXPECT_EQ(child->FLeague, FLeague);
    EXPECT_TRUE(FLeague->FEvents->Contains(child));
    EXPECT_EQ(child->FColor, FLeague->FColor) << "a league's event takes the league's colour";
    EXPECT_EQ(child->FMinLevel, FMinLevel);
    EXPECT_EQ(child->FMaxLevel, FMaxLevel);
    EXPECT_EQ(child->FParaClass, FParaClass);
    EXPECT_EQ(child->FLocation, FLocation);
    EXPECT_EQ(child->FTournamentInformation, FInformation);
    EXPECT_TRUE(FInformation->FEvents->Contains(child));
    EXPECT_EQ(child->FDrawFormat, FDrawFormat);
    EXPECT_TRUE(FDrawFormat->FEvents->Contains(child));
    EXPECT_EQ(child->FLeagueScoringFormat, FLeagueScoring);
    EXPECT_TRUE(FLeagueScoring->FEvents->Contains(child));
    // Row 61 names league scoring format 991, which no record has. An unknown id gives a null
    // reference and raises no error; the checks on the parent further down say the same for its
    // other references.
    EXPECT_EQ(parent->FLeagueScoringFormat, nullptr);
    EXPECT_EQ(child->FParentEvent, parent) << "the parent stands in a later row";
    EXPECT_TRUE(parent->FChildEvents->Contains(child));
    // The row does hold block 12, and that block exists in the model, so the null here is not a
    // failed lookup: LoadEvents leaves the reference unset.
    EXPECT_EQ(child->FBlock, nullptr) << "the block is read by a pass of its own";

    EXPECT_EQ(parent->FLeague, nullptr);
    // The expected colour is taken from a newly constructed event rather than a literal, so the
    // check still holds if that default changes.
    EXPECT_EQ(parent->FColor, TEvent().FColor) << "without a league the event keeps its own colour";
    EXPECT_EQ(parent->FMinLevel, nullptr);
    EXPECT_EQ(parent->FMaxLevel, nullptr);
    EXPECT_EQ(parent->FParaClass, nullptr);
    EXPECT_EQ(parent->FLocation, nullptr);
    EXPECT_EQ(parent->FTournamentInformation, nullptr);
    EXPECT_EQ(parent->FDrawFormat, nullptr);
    EXPECT_EQ(parent->FParentEvent, nullptr);
}

// A stage needs an event to survive the load, and the stage types 9998 and 9999 set their own
// place in the order whatever the row says.
TEST_F(EventTablesTest, LoadStagesForcesTheListOrdersAndDeletesStagesWithoutAnEvent)
{
    // The load drops a stage from the model, and this hook passes the deletion on to the table.
    // The row count and the two null checks near the end depend on it.
    FTournament.FOnDeleteStage = [this](TStage* s) { FModule.DeleteStage(s); };
    // Stage 3 has no event and stage 4 names event 999, which does not exist; both must go. Stage
    // 4 also names scoring format 14, so its deletion has a link to undo. Stages 2 and 5 have
    // display orders 3 and 1 that the load must replace.
    Exec(
        QStringLiteral("insert into stage (id, name, event, displayorder, stagetype, scoringformat, scoringformatcons) "
                       "values (1, 'Main Draw', 50, 2, 1, 14, 15), (2, 'Alternates', 50, 3, 9998, 999, NULL), "
                       "(3, 'Loose', NULL, 1, 1, NULL, NULL), (4, 'Orphan', 999, 1, 2, 14, NULL), "
                       "(5, 'Exclude', 50, 1, 9999, NULL, NULL)"));
    Load(&TDM::LoadStages);

    // Of the five rows, stages 1, 2 and 5 are left.
    ASSERT_EQ(FTournament.Stages->Count(), 3);
    TStage* main = FTournament.Stages->ItemByID(1);
    TStage* alternates = FTournament.Stages->ItemByID(2);
    ASSERT_TRUE(main && alternates);
    EXPECT_EQ(main->FName, QStringLiteral("Main Draw"));
    EXPECT_EQ(main->FStageType, stMainDraw);
    // An ordinary stage type keeps the order of its row, here 2.
    EXPECT_EQ(main->FDisplayOrder, 2);
    EXPECT_EQ(main->FEvent, FParent);
    EXPECT_EQ(main->FScoringFormat, FScoring);
    EXPECT_EQ(main->FScoringFormatCons, FScoringCons);
    // The two formats keep separate lists: a stage stands in FStages of its scoring format and in
    // FConsStages of its consolation format. Mixing them up would leave the pointers right and the
    // lists wrong.
    EXPECT_TRUE(FScoring->FStages->Contains(main));
    EXPECT_TRUE(FScoringCons->FConsStages->Contains(main));
    // The row said 3, but the stage type 9998 becomes the display order. In the same way stage 5
    // goes from 1 to 9999, which puts both behind the ordinary stages.
    EXPECT_EQ(alternates->FDisplayOrder, 9998);
    EXPECT_EQ(alternates->FScoringFormat, nullptr);
    EXPECT_EQ(FTournament.Stages->ItemByID(5)->FDisplayOrder, 9999);
    EXPECT_EQ(FParent->FStages->Count(), 3);
    EXPECT_FALSE(FScoring->FStages->Contains(nullptr));
    EXPECT_EQ(FScoring->FStages->Count(), 1) << "the deleted orphan left the format's stage list";

    // The two dropped stages are gone from the table as well as from the model, so a later load
    // will not meet them again.
    EXPECT_EQ(Count("stage"), 3);
    EXPECT_TRUE(Value("stage", 3, "id").isNull());
    EXPECT_TRUE(Value("stage", 4, "id").isNull());

    FModule.SaveStage(alternates);
    EXPECT_EQ(Value("stage", 2, "displayorder").toInt(), 9998) << "the forced order is written back";
}

// Records with broken references are kept here with null pointers, unlike stages without an event,
// which the stage load deletes.
TEST_F(EventTablesTest, LoadReplacementsRatingSectionsAndEventPartsResolveTheirReferences)
{
    // In each of the three tables row 1 has references that all resolve, and row 2 has ids that no
    // record has. The second replacement and the second rating section also hold NULL columns.
    Exec(QStringLiteral("insert into replacement (id, draw, player1, player2, replacing1, replacing2) values "
                        "(1, 11, 21, 22, 23, 24), (2, 999, 998, NULL, 997, NULL)"));
    Exec(QStringLiteral("insert into ratingsection (id, event, rating1, rating2) values (1, 50, 1.5, 4.25), "
                        "(2, 999, NULL, NULL)"));
    Exec(QStringLiteral("insert into eventpart (id, event, block, eventscheduleitem, partnr, totalparts, duration, "
                        "actualduration) values (1, 50, 12, 13, 2, 4, 30, 25), (2, 999, 998, 997, 1, 1, 0, 0)"));
    Load(&TDM::LoadReplacements);
    Load(&TDM::LoadRatingSections);
    Load(&TDM::LoadEventParts);

    // Both rows are loaded, although the second one names draw 999.
    ASSERT_EQ(FTournament.Replacements->Count(), 2);
    TReplacement* r = FTournament.Replacements->ItemByID(1);
    EXPECT_EQ(r->FDraw, FDraw);
    EXPECT_TRUE(FDraw->FReplacements->Contains(r));
    // The ids 21 to 24 map to players 0 to 3, so each of the four columns must land in its own
    // field.
    EXPECT_EQ(r->FPlayer1, FPlayers[0]);
    EXPECT_EQ(r->FPlayer2, FPlayers[1]);
    EXPECT_EQ(r->FReplacing1, FPlayers[2]);
    EXPECT_EQ(r->FReplacing2, FPlayers[3]);
    TReplacement* unknown = FTournament.Replacements->ItemByID(2);
    EXPECT_EQ(unknown->FDraw, nullptr);
    EXPECT_EQ(unknown->FPlayer1, nullptr);
    EXPECT_EQ(unknown->FReplacing1, nullptr);

    ASSERT_EQ(FTournament.RatingSections->Count(), 2);
    TRatingSection* s = FTournament.RatingSections->ItemByID(1);
    EXPECT_EQ(s->FEvent, FParent);
    EXPECT_TRUE(FParent->FRatingSections->Contains(s));
    EXPECT_EQ(s->FRating1, 1.5);
    EXPECT_EQ(s->FRating2, 4.25);
    EXPECT_EQ(FTournament.RatingSections->ItemByID(2)->FEvent, nullptr);
    // A NULL rating is read as 0.0, so after a load it cannot be told from a stored zero.
    EXPECT_EQ(FTournament.RatingSections->ItemByID(2)->FRating1, 0.0);

    ASSERT_EQ(FTournament.EventParts->Count(), 2);
    TEventPart* p = FTournament.EventParts->ItemByID(1);
    EXPECT_EQ(p->FEvent, FParent);
    EXPECT_TRUE(FParent->FEventParts->Contains(p));
    EXPECT_EQ(p->FBlock, FBlock);
    // An event part is listed by three owners: its event, its block and its schedule item. Each of
    // these links is checked in both directions.
    EXPECT_TRUE(FBlock->FEventPartList->Contains(p));
    EXPECT_EQ(p->FEventScheduleItem, FScheduleItem);
    EXPECT_TRUE(FScheduleItem->FEventParts->Contains(p));
    EXPECT_EQ(p->FPartNr, 2);
    EXPECT_EQ(p->FTotalParts, 4);
    EXPECT_EQ(p->FDuration, 30);
    EXPECT_EQ(p->FActualDuration, 25);
    TEventPart* loose = FTournament.EventParts->ItemByID(2);
    EXPECT_EQ(loose->FEvent, nullptr);
    EXPECT_EQ(loose->FBlock, nullptr);
    EXPECT_EQ(loose->FEventScheduleItem, nullptr);
}

// ---- row saves and deletes

TEST_F(EventTablesTest, RowSavesAppendEditWriteOnlyChangesAndDeletesRemoveTheRow)
{
    // Each case gives, in this order, the table, a function that makes a new item, the save and
    // delete handlers, the columns expected after the first save, an edit, and the columns
    // expected after saving that edit. The makers are functions, so an item is created when its
    // case calls for it and not while the table is built.
    const TRowCase cases[] = {
        {"event",
         [&]() -> TModelItem* { return NewFullEvent(); },
         Handler(&TDM::SaveEvent),
         Handler(&TDM::DeleteEvent),
         FullEventColumns(),
         [&](TModelItem* i) {
             // The cast is valid because the item comes from the maker of the same case. Clearing
             // a reference must store NULL: league, block and level become NULL, while minlevel,
             // which the edit leaves alone, still holds 3.
             auto* e = static_cast<TEvent*>(i);
             e->FName = QStringLiteral("Men's Doubles");
             e->SetLeague(nullptr);
             e->SetBlock(nullptr);
             e->FMaxLevel = nullptr;
         },
         {{"name", QStringLiteral("Men's Doubles")},
          {"league", QVariant()},
          {"block", QVariant()},
          {"level", QVariant()},
          {"minlevel", 3}}},
        {"stage",
         [&]() -> TModelItem* {
             TStage* s = FTournament.Stages->Add();
             s->SetID(-1);
             s->FName = QStringLiteral("Main Draw");
             s->SetEvent(FParent);
             // The enumeration value is what the column stores: stMainDraw is expected as
             // stagetype 1.
             s->FStageType = stMainDraw;
             s->SetDisplayOrder(1);
             s->SetScoringFormat(FScoring);
             s->SetScoringFormatCons(FScoringCons);
             return s;
         },
         Handler(&TDM::SaveStage),
         Handler(&TDM::DeleteStage),
         {{"name", QStringLiteral("Main Draw")},
          {"event", 50},
          {"displayorder", 1},
          {"stagetype", 1},
          {"scoringformat", 14},
          {"scoringformatcons", 15}},
         [&](TModelItem* i) {
             auto* s = static_cast<TStage*>(i);
             s->FName = QStringLiteral("Qualifying");
             // Only the consolation format is cleared. The expected scoringformat of 14 shows that
             // its neighbour is not cleared with it.
             s->SetScoringFormatCons(nullptr);
         },
         {{"name", QStringLiteral("Qualifying")}, {"scoringformatcons", QVariant()}, {"scoringformat", 14}}},
        {"ratingsection",
         [&]() -> TModelItem* {
             TRatingSection* r = FTournament.RatingSections->Add();
             r->SetID(-1);
             r->SetEvent(FParent);
             r->SetRating1(1.5);
             r->SetRating2(4.25);
             return r;
         },
         Handler(&TDM::SaveRatingSection),
         Handler(&TDM::DeleteRatingSection),
         {{"event", 50}, {"rating1", 1.5}, {"rating2", 4.25}},
         [&](TModelItem* i) {
             auto* r = static_cast<TRatingSection*>(i);
             // The section loses its event but keeps its row, with NULL in the event column;
             // rating2 goes from 4.25 to 5.0 in the same save.
             r->SetEvent(nullptr);
             r->SetRating2(5.0);
         },
         {{"event", QVariant()}, {"rating2", 5.0}}},
        {"replacement",
         [&]() -> TModelItem* {
             TReplacement* r = FTournament.Replacements->Add();
             r->SetID(-1);
             r->SetDraw(FDraw);
             // Four different players, so a save that mixes up the player and replacing columns
             // cannot pass. The edit then clears the second of each pair and expects player1 still
             // to be 21.
             r->FPlayer1 = FPlayers[0];
             r->FPlayer2 = FPlayers[1];
             r->FReplacing1 = FPlayers[2];
             r->FReplacing2 = FPlayers[3];
             return r;
         },
         Handler(&TDM::SaveReplacement),
         Handler(&TDM::DeleteReplacement),
         {{"draw", 11}, {"player1", 21}, {"player2", 22}, {"replacing1", 23}, {"replacing2", 24}},
         [&](TModelItem* i) {
             auto* r = static_cast<TReplacement*>(i);
             r->FPlayer2 = nullptr;
             r->FReplacing2 = nullptr;
         },
         {{"player2", QVariant()}, {"replacing2", QVariant()}, {"player1", 21}}},
        {"eventpart",
         [&]() -> TModelItem* {
             TEventPart* p = FTournament.EventParts->Add();
             p->SetID(-1);
             p->SetEvent(FParent);
             p->SetBlock(FBlock);
             // Event, block and schedule item are three separate references with the ids 50, 12
             // and 13. The edit clears only the last one and moves the part number from 1 to 2.
             p->SetEventScheduleItem(FScheduleItem);
             p->FPartNr = 1;
             p->FTotalParts = 2;
             p->FDuration = 30;
             p->FActualDuration = 25;
             return p;
         },
         Handler(&TDM::SaveEventPart),
         Handler(&TDM::DeleteEventPart),
         {{"event", 50},
          {"block", 12},
          {"eventscheduleitem", 13},
          {"partnr", 1},
          {"totalparts", 2},
          {"duration", 30},
          {"actualduration", 25}},
         [&](TModelItem* i) {
             auto* p = static_cast<TEventPart*>(i);
             p->SetEventScheduleItem(nullptr);
             p->FPartNr = 2;
         },
         {{"eventscheduleitem", QVariant()}, {"partnr", 2}}},
    };
    // The cases run one after another on the same tournament and database, so an item left behind
    // by one case is still there for the next.
    for (const TRowCase& c : cases)
        RunRowCase(c);
}

// The order inside DeleteEvent is what counts here: the log entry comes before the row is deleted,
// so an exception from the log stops the delete.
TEST_F(EventTablesTest, DeletingAnEventWritesItsLogEntryFirstAndAFailingLogKeepsTheRow)
{
    // Holds one call of the log hook. The hook passes the text before the number, while the struct
    // has the text last, so the arguments change places when an entry is appended.
    struct Entry {
        int Group, Action, Data;
        QString Text;
    };
    QList<Entry> entries;
    // Recording starts before the save. The later check for exactly one entry therefore also shows
    // that saving the event wrote none.
    FTournament.FOnSaveTournamentLog = [&](int group, int action, const QString& text, int data) {
        entries.append({group, action, data, text});
    };
    TEvent* e = FTournament.Events->Add();
    e->SetID(-1);
    e->FName = QStringLiteral("Girls 12");
    e->FForeignID = QStringLiteral("G12");
    e->FGender = gdGirls;
    e->FEventType = gtSingles;
    e->FMaxLevel = FMaxLevel;
    // Only the maximum age is set, and the expected text has a MaxAge part but none for a minimum
    // age.
    e->FMaxAge = 12;
    e->FFee = Currency::FromDouble(15);
    FModule.SaveEvent(e);
    // The id is kept in a variable because the checks after the delete still need it to look up
    // the row and to build the expected text.
    const int id = e->ID();

    // Replaces the recording hook with one that fails. The exception must come out of DeleteEvent
    // and not be swallowed on the way.
    FTournament.FOnSaveTournamentLog = [&](int, int, const QString&, int) {
        throw EDatabaseError(QStringLiteral("log is locked"));
    };
    EXPECT_THROW(FModule.DeleteEvent(e), EDatabaseError);
    EXPECT_FALSE(Value("event", id, "id").isNull()) << "without its log entry the event is not deleted";

    // With a working hook again, the same event object can be deleted; the failed attempt has not
    // made it unusable.
    FTournament.FOnSaveTournamentLog = [&](int group, int action, const QString& text, int data) {
        entries.append({group, action, data, text});
    };
    FModule.DeleteEvent(e);
    EXPECT_TRUE(Value("event", id, "id").isNull());
    ASSERT_EQ(entries.size(), 1);
    // The entry's number is the id of the deleted event, which the text repeats after "ID:".
    EXPECT_EQ(entries[0].Group, 9);
    EXPECT_EQ(entries[0].Action, 17);
    EXPECT_EQ(entries[0].Data, id);
    // Lines end in CR LF, and %1 and %2 take the id and the fee. The fee goes through
    // CurrencyToText instead of being written out, so the check does not depend on how that
    // function formats an amount. The level shown is the maximum level's name.
    EXPECT_EQ(entries[0].Text, QStringLiteral("DELETE Event\r\nID:%1\r\nName:Girls 12\r\nForeignID:G12\r\n"
                                              "Properties:Girls Singles Level:Level A MaxAge:12 Fee:%2\r\n")
                                   .arg(id)
                                   .arg(CurrencyToText(Currency::FromDouble(15))));
    // The entry has gone to the hook and not into the text of the shared log.
    EXPECT_TRUE(TheTournamentLog().Text().isEmpty());
}

// Inside a transaction a delete only queues the event, and the commit removes the rows as a batch,
// a path that does not write log entries as DeleteEvent does.
TEST_F(EventTablesTest, AnEventDeletedInsideATransactionLeavesNoLogEntry)
{
    int logEntries = 0;
    FTournament.FOnSaveTournamentLog = [&](int, int, const QString&, int) { ++logEntries; };
    // If Delete called this hook at once, the row would already be gone before the commit and the
    // counter would be 1. Both are checked below.
    FTournament.FOnDeleteEvent = [this](TEvent* e) { FModule.DeleteEvent(e); };
    TEvent* e = FTournament.Events->Add();
    e->SetID(-1);
    FModule.SaveEvent(e);
    const int id = e->ID();

    // The lambda below reads its delete list through this pointer when Commit runs, so the pointer
    // has to stay valid until then.
    TOrvaneTransaction* tr = FTournament.Transaction();
    // The commit's part for the event deletes.
    FTournament.FOnCommitTransaction = [&] {
        FModule.DeleteBatch(QStringLiteral("event"), tr->EventListDelete);
        // DeleteBatch is given the list but clearing it is left to the hook; otherwise the deleted
        // events would still be queued after the commit.
        tr->EventListDelete.clear();
    };
    tr->BeginTransaction();
    e->Delete();
    // Between Delete and Commit the row still exists.
    EXPECT_FALSE(Value("event", id, "id").isNull());
    tr->Commit();
    EXPECT_TRUE(Value("event", id, "id").isNull());
    EXPECT_EQ(logEntries, 0);
}

// ---- batch writers

TEST_F(EventTablesTest, EventBatchWritesItsColumnSetAndLeavesTheOthers)
{
    // This event goes through the row save first, which stores all its columns, among them
    // maindrawsize 32 and points1 3.5. The batch has to leave these two alone.
    TEvent* stored = FTournament.Events->Add();
    stored->SetID(-1);
    stored->FName = QStringLiteral("Before");
    stored->SetLeague(FLeague);
    stored->FMainDrawSize = 32;
    stored->FPoints1 = 3.5;
    FModule.SaveEvent(stored);
    const int storedId = stored->ID();

    TEvent* fresh = NewFullEvent();
    // An id of 0 counts as new for the batch just as -1 does; the stage test below uses -1.
    fresh->SetID(0);

    // Name and league belong to the columns the batch writes, the draw size and the points do not.
    // Changing all four in memory shows which of them reach the row.
    stored->FName = QStringLiteral("After");
    stored->SetLeague(nullptr);
    stored->FMainDrawSize = 16;
    stored->FPoints1 = 0;

    // One call mixes an event to insert with one to update, the new one first.
    TEventList list;
    list.Add(fresh);
    list.Add(stored);
    FModule.WriteEventBatch(list);

    ASSERT_GT(fresh->ID(), storedId) << "the inserted event takes the new row's id";
    // The insert writes every column but these, which stay NULL.
    const QStringList notInBatch{"maindrawsize",      "drawcomposition", "qualcomposition", "mainmaxentries",
                                 "qualdrawsize",      "qualendsize",     "qualmaxentries",  "consolation",
                                 "scoringformat",     "points1",         "points2",         "maxonlineentries",
                                 "maxreserveentries", "location",        "block",           "drawformat"};
    // Goes through every column of the full event. For name the stored value must be the event's
    // own; for maindrawsize it must be NULL, although the object holds 32.
    for (const auto& [column, value] : FullEventColumns()) {
        const bool inBatch = !notInBatch.contains(QLatin1String(column));
        EXPECT_TRUE(StoredEquals(column, Value("event", fresh->ID(), column), inBatch ? value : QVariant()));
    }

    // The row keeps 32 and 3.5, although the object now holds 16 and 0. The zero fee and the NULL
    // minimum level come from fields this test never set: the batch writes its columns whether or
    // not they were changed.
    ExpectStored(QStringLiteral("event"), storedId,
                 {{"name", QStringLiteral("After")},
                  {"league", QVariant()},
                  {"minlevel", QVariant()},
                  {"separateseeding", 0},
                  {"fee", 0.0},
                  {"maindrawsize", 32},
                  {"points1", 3.5}});
}

// The scoring format is the column to watch: the batch neither clears it in an existing row nor
// fills it in a new one.
TEST_F(EventTablesTest, StageBatchWritesNameEventOrderAndTypeOnly)
{
    TStage* stored = FTournament.Stages->Add();
    stored->SetID(-1);
    stored->FName = QStringLiteral("Main Draw");
    stored->SetEvent(FParent);
    stored->FStageType = stMainDraw;
    stored->SetScoringFormat(FScoring);
    FModule.SaveStage(stored);

    stored->FName = QStringLiteral("Main");
    stored->SetDisplayOrder(3);
    // Cleared in memory only. The row must still hold 14 after the batch.
    stored->SetScoringFormat(nullptr);
    // This stage has no event, which the batch accepts and stores as NULL. LoadStages would delete
    // such a stage at the next load.
    TStage* loose = FTournament.Stages->Add();
    loose->SetID(-1);
    loose->FName = QStringLiteral("Extra");
    loose->FStageType = stExtra;
    loose->SetDisplayOrder(2);
    loose->SetScoringFormat(FScoring);

    TStageList list;
    list.Add(stored);
    list.Add(loose);
    FModule.WriteStageBatch(list);

    ASSERT_GT(loose->ID(), stored->ID());
    // Pairs each row id with its expected columns. The first row keeps scoring format 14 although
    // its object has none, and the second has NULL although its object has one. The value stExtra
    // is stored as 99.
    const std::pair<int, TColumnValues> rows[] = {{stored->ID(),
                                                   {{"name", QStringLiteral("Main")},
                                                    {"event", 50},
                                                    {"displayorder", 3},
                                                    {"stagetype", 1},
                                                    {"scoringformat", 14}}},
                                                  {loose->ID(),
                                                   {{"name", QStringLiteral("Extra")},
                                                    {"event", QVariant()},
                                                    {"displayorder", 2},
                                                    {"stagetype", 99},
                                                    {"scoringformat", QVariant()}}}};
    for (const auto& [id, columns] : rows)
        ExpectStored(QStringLiteral("stage"), id, columns);
}

} // namespace
