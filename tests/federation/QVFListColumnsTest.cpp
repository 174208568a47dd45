// The column sets of the federation's printed lists, checked as ID sequences without the printing dialog:
// per edition, match type, game type and maximum age; the made columns with their captions and widths; the
// Show column; the print captions and widths a set gives its copies; the player and withdrawal sets.
#include "federation/QVFListColumns.h"
#include "model/OrvaneTournament.h"
#include "model/core/Organizations.h"
#include "model/finance/Summaries.h"
#include "platform/system/Edition.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using ColumnSet = std::function<void(const TEvent*, TReportColumns&, const TReportColumns&, int)>;

// A made column's ID in the sequences below: the made columns without an ID of their own all carry 0.
constexpr int Made = 0;

// Each test puts an edition in force, makes an event, builds one column set into Columns and
// compares the IDs. Columns keeps the last set built, so Last, ByID and PrintCaptionAt speak of
// that set until the next Build.
class QVFListColumnsTest : public ::testing::Test {
  protected:
    // Runs before the test body has chosen its edition, so the catalogue can't be filled here;
    // MakeEvent does that.
    void SetUp() override
    {
        T = std::make_unique<TTournament>();
        Columns = std::make_unique<TReportColumns>(T.get());
    }

    // The tournament's catalogue as the edition makes it, and an event of that kind.
    TEvent* MakeEvent(int gender, int gameType, int maxAge = 0)
    {
        // Depends on the edition in force at this moment, so a ScopedEdition has to be declared
        // before MakeEvent is called. A later call in the same test makes the catalogue again,
        // which undoes changes a test made to it by hand.
        T->EntryColumns->InitEntryColumns();
        TEvent* event = T->Events->Add();
        event->FGender = gender;
        event->FEventType = gameType;
        event->FMaxAge = maxAge;
        return event;
    }

    // When the event is written as MakeEvent(...) in the argument list, it is made before this
    // body runs, so the catalogue is ready when the set reads it.
    std::vector<int> Build(const ColumnSet& set, const TEvent* event, int show = 0)
    {
        // Without this the columns of the previous set would stay in front, and tests that build
        // several sets in a row would compare the sum of them.
        Columns->Clear();
        set(event, *Columns, *T->EntryColumns, show);
        return IDs();
    }

    // The order of the IDs is the order of the collection, so a comparison with a literal sequence
    // checks position as well as presence, and a column added twice shows up twice.
    std::vector<int> IDs() const
    {
        std::vector<int> ids;
        for (const TReportColumn* column : *Columns)
            ids.push_back(column->FColumnID);
        return ids;
    }

    // The printed caption of the column at the position.
    QString PrintCaptionAt(int position) const { return Columns->GetItem(position)->PrintCaption(); }
    // Needs a set with at least one column: on an empty one the position asked for would be -1.
    const TReportColumn* Last() const { return Columns->GetItem(Columns->Count() - 1); }
    // Of use only for columns with an ID of their own. Where a set has several made columns they
    // share 0, and the tests reach them by position instead.
    const TReportColumn* ByID(int id) const { return Columns->ItemByID(id); }

    // Declared before Columns, which is constructed with a pointer to it: members are destroyed in
    // reverse order, so the collection goes first and the tournament outlives it.
    std::unique_ptr<TTournament> T;
    std::unique_ptr<TReportColumns> Columns;
};

// The one sign-in sheet checked in full detail: sequence, made column, signature column and name
// widths. Later tests vary edition and match type and look mainly at the sequence.
TEST_F(QVFListColumnsTest, SeniorsMensSinglesSignInWithCountryShown)
{
    const ScopedEdition edition(6);
    const TEvent* event = MakeEvent(gdMen, gtSingles);
    // Show 1 puts column 19 straight after the names 55 and 56. Without a Show choice the same
    // place passes directly from 56 to 14, as in the table of the next test.
    EXPECT_EQ(Build(CreateSignInColumns, event, 1),
              (std::vector<int>{1, 57, 7, 55, 56, 19, 14, 83, 29, 212, 23, 74, Made}));
    // Last is the made column that closes the sequence, the one listed as 0.
    EXPECT_EQ(Last()->FCaption, "Hotel/Phone");
    EXPECT_EQ(Last()->FAlignment, 'C');
    EXPECT_EQ(Last()->FPrintWidth, 110);
    EXPECT_EQ(ByID(212)->FCaption, "Player Signature");
    EXPECT_EQ(ByID(212)->FPrintWidth, 110);
    // The sign-in sheet makes room for signatures by its own widths of the name columns.
    EXPECT_EQ(ByID(7)->FPrintWidth, 80);
    EXPECT_EQ(ByID(55)->FPrintWidth, 140);
    EXPECT_EQ(ByID(56)->FPrintWidth, 130);
    EXPECT_EQ(ByID(19)->PrintCaption(), "Nat");
}

// Checks how the sheet varies around a common core: 7, 55, 56, 14, 29 and 212 are in every row, 57
// is missing only in edition 0, and 83 comes only with edition 6.
TEST_F(QVFListColumnsTest, SignInSheetsPerEditionAndMatchType)
{
    struct Case {
        int Edition;
        int Gender;
        int GameType;
        int MaxAge;
        std::vector<int> IDs;
    };
    // The rows for edition 5 lie on both sides of an age limit: men's singles with maximum age 12
    // end in 23 and the made column, while 14 puts 60 and 62 between those two. Doubles at 14 keep
    // only 62 and have no made column.
    const Case cases[] = {
        {6, gdMixed, gtDoubles, 0, {1, 57, 7, 55, 56, 14, 83, 29, 212, 23, 77, Made}},
        {1, gdMen, gtSingles, 0, {1, 57, 7, 55, 56, 14, 29, 212, 23, 44, 33, 34, Made}},
        {1, gdWomen, gtDoubles, 0, {1, 57, 7, 55, 56, 14, 29, 212, 107, 38, 108, 39}},
        {1, gdMixed, gtDoubles, 0, {1, 57, 7, 55, 56, 14, 29, 212}},
        {2, gdGirls, gtSingles, 0, {1, 57, 7, 55, 56, 14, 29, 212, 23, 60, 61, 62, 63, 115, Made}},
        {2, gdBoys, gtDoubles, 0, {1, 57, 7, 55, 56, 14, 29, 212, 62, 63, 115}},
        {2, gdMixed, gtDoubles, 0, {1, 57, 7, 55, 56, 14, 29, 212}},
        {7, gdWomen, gtDoubles, 0, {1, 57, 7, 55, 56, 14, 29, 212, 87, Made}},
        {8, gdMen, gtSingles, 0, {1, 57, 7, 55, 56, 14, 29, 212, 41, 23, 12, Made}},
        {8, gdWomen, gtDoubles, 0, {1, 57, 7, 55, 56, 14, 29, 212, 41, 23, 11, Made}},
        {5, gdMen, gtSingles, 12, {1, 57, 7, 55, 56, 14, 29, 212, 23, Made}},
        {5, gdMen, gtSingles, 14, {1, 57, 7, 55, 56, 14, 29, 212, 23, 60, 62, Made}},
        {5, gdMen, gtDoubles, 14, {1, 57, 7, 55, 56, 14, 29, 212, 62}},
        {0, gdMen, gtSingles, 0, {1, 7, 55, 56, 14, 29, 11, 212}},
    };
    for (const Case& c : cases) {
        // All rows fail on the same EXPECT line, so the trace is what tells which row it was.
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition << " gender " << c.Gender << " type " << c.GameType
                                        << " age " << c.MaxAge);
        // Lives for one pass of the loop and stands before MakeEvent, so each row gets a catalogue
        // made for its own edition.
        const ScopedEdition edition(c.Edition);
        const TEvent* event = MakeEvent(c.Gender, c.GameType, c.MaxAge);
        EXPECT_EQ(Build(CreateSignInColumns, event), c.IDs);
    }
}

TEST_F(QVFListColumnsTest, TheBeachSignInMakesTheAccumulatedPointsColumn)
{
    const ScopedEdition edition(8);
    Build(CreateSignInColumns, MakeEvent(gdMen, gtSingles));
    const TReportColumn* points = ByID(41);
    // An ASSERT, since the lines below dereference the pointer; a missing column ends the test
    // here instead of crashing it.
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->FCaption, "7 day\rAcc\rPoints");
    // Column 41 has to print the caption made for this sheet. A plain copy from the catalogue
    // would bring the catalogue's print caption along and fail here.
    EXPECT_EQ(points->PrintCaption(), "7 day\rAcc\rPoints") << "not the catalogue's print caption";
    EXPECT_EQ(points->FAlignment, 'L');
    EXPECT_EQ(points->FWidth, 55);
    EXPECT_EQ(points->FPrintWidth, 55);
}

// Column 17 is also what Show choice 3 adds, but no Show is passed here, so it comes from the
// organization alone. It stands between 11 and 212; the general sheet in the table above has 11
// followed directly by 212.
TEST_F(QVFListColumnsTest, TennisAustraliaSignInShowsTheState)
{
    const ScopedEdition edition(0);
    // Has to be set before Build, because the set looks at the tournament's organization while it
    // runs.
    T->FOrganization = KOrganizationTennisAustralia;
    EXPECT_EQ(Build(CreateSignInColumns, MakeEvent(gdMen, gtSingles)),
              (std::vector<int>{1, 7, 55, 56, 14, 29, 11, 17, 212}));
}

// The wording of the signature column follows the match type, in the sign-in sheet and in the
// alternates list alike.
TEST_F(QVFListColumnsTest, SignaturesOfDoublesAreTheTeamMembers)
{
    const ScopedEdition edition(6);
    Build(CreateSignInColumns, MakeEvent(gdMen, gtDoubles));
    EXPECT_EQ(ByID(212)->FCaption, "Team Member's Signature");
    Build(CreateAlternatesColumns, MakeEvent(gdMen, gtDoubles));
    // The alternates list has its signature column at the end, so it is taken by position; the
    // sign-in sheet has it in the middle under ID 212.
    EXPECT_EQ(Last()->FCaption, "Team Member's Signature");
    EXPECT_EQ(Last()->FPrintWidth, 170);
    Build(CreateAlternatesColumns, MakeEvent(gdMen, gtSingles));
    EXPECT_EQ(Last()->FCaption, "Player Signature");
}

// Three builds that differ in one thing each: first the age goes from 12 to 14, which appends 62,
// then a Show choice is added.
TEST_F(QVFListColumnsTest, TheRegionalConsolationRosterShowsTheJuniorSeedRankAboveTwelve)
{
    const ScopedEdition edition(5);
    EXPECT_EQ(Build(CreateConsolationRosterColumns, MakeEvent(gdMen, gtSingles, 12)),
              (std::vector<int>{1, 55, 56, 7, 14}));
    EXPECT_EQ(Build(CreateConsolationRosterColumns, MakeEvent(gdMen, gtSingles, 14)),
              (std::vector<int>{1, 55, 56, 7, 14, 62}));
    // Show 4 stands for column 15. In this roster it comes after 7, because 7 follows the names
    // here; in the sign-in sheet 7 stands before them and the Show column follows 56 directly.
    EXPECT_EQ(Build(CreateConsolationRosterColumns, MakeEvent(gdMen, gtSingles, 14), 4),
              (std::vector<int>{1, 55, 56, 7, 15, 14, 62}));
}

// Follows column 33 through the sets of edition 1. It is absent from the men's main singles and
// the women's qualifying doubles, and where it is present its printed caption is PR for men and SR
// for women in singles.
TEST_F(QVFListColumnsTest, TheProfessionalEditionPrintsTheProtectedRanking)
{
    const ScopedEdition edition(1);
    const std::vector<int> mainSingles = Build(CreateMainRosterColumns, MakeEvent(gdMen, gtSingles));
    EXPECT_EQ(mainSingles, (std::vector<int>{1, 55, 56, 14, 29, 44, 45, 28, 24, 203, 109}));
    // Built after the singles roster on purpose: the caption check below reads the set built last,
    // and only the doubles roster has column 33.
    const std::vector<int> mainDoubles = Build(CreateMainRosterColumns, MakeEvent(gdMen, gtDoubles));
    EXPECT_EQ(mainDoubles, (std::vector<int>{1, 55, 56, 14, 29, 107, 38, 108, 39, 33, 22, 28, 40, 24, 203}));
    EXPECT_EQ(ByID(33)->PrintCaption(), "PR");

    EXPECT_EQ(Build(CreateQualifyingRosterColumns, MakeEvent(gdMen, gtSingles)),
              (std::vector<int>{1, 55, 56, 14, 29, 44, 45, 33, 22, 28, 24, 203, 109}));
    EXPECT_EQ(ByID(33)->PrintCaption(), "PR");
    Build(CreateQualifyingRosterColumns, MakeEvent(gdWomen, gtSingles));
    EXPECT_EQ(ByID(33)->PrintCaption(), "SR");
    // The set changes the print caption of its copy and leaves FCaption alone, so both have to be
    // looked at to see the difference.
    EXPECT_EQ(ByID(33)->FCaption, "PR") << "only the printed caption changes";
    EXPECT_EQ(Build(CreateQualifyingRosterColumns, MakeEvent(gdWomen, gtDoubles)),
              (std::vector<int>{1, 55, 56, 14, 29, 39, 28, 40, 24, 203, 36}));

    // The women's caption has to hold in the sign-in sheet too, which is a different set from the
    // rosters above.
    Build(CreateSignInColumns, MakeEvent(gdWomen, gtSingles));
    EXPECT_EQ(ByID(33)->PrintCaption(), "SR");
}

// One row per branch of interest, over all kinds of sets. Every row is built without a Show
// choice, so the sequences hold only what edition, gender, game type and age decide.
TEST_F(QVFListColumnsTest, RostersPerEdition)
{
    struct Case {
        const char* Name;
        // Held as a std::function so that a row can name its own set and one loop can run them
        // all.
        ColumnSet Set;
        int Edition;
        int Gender;
        int GameType;
        int MaxAge;
        std::vector<int> IDs;
    };
    // Rows that differ in one value are meant to be read as pairs. Qualifying doubles in edition 5
    // give 1, 55, 56, 14, 29, 22, 69, 24, 203 at age 12; at age 14 the same row gains 39 after 29,
    // 40 after 69 and 36 at the end.
    const Case cases[] = {
        {"main 2 singles",
         CreateMainRosterColumns,
         2,
         gdBoys,
         gtSingles,
         0,
         {1, 55, 56, 14, 29, 60, 61, 115, 22, 64, 207, 62, 63}},
        {"main 6 singles", CreateMainRosterColumns, 6, gdWomen, gtSingles, 0, {1, 55, 56, 14, 83, 29, 22, 71, 207, 74}},
        {"main 6 mixed", CreateMainRosterColumns, 6, gdMixed, gtDoubles, 0, {1, 55, 56, 14, 83, 29, 22, 72, 207, 77}},
        {"main 7 doubles", CreateMainRosterColumns, 7, gdMen, gtDoubles, 0, {1, 55, 56, 14, 29, 22, 86, 207, 87, 105}},
        {"main 8 singles", CreateMainRosterColumns, 8, gdMen, gtSingles, 0, {1, 55, 56, 14, 29, 41, 22, 28, 207, 11}},
        {"main 5 singles 12", CreateMainRosterColumns, 5, gdMen, gtSingles, 12, {1, 55, 56, 14, 29, 22, 68, 207}},
        {"main 5 singles 16",
         CreateMainRosterColumns,
         5,
         gdMen,
         gtSingles,
         16,
         {1, 55, 56, 14, 29, 60, 22, 68, 207, 62}},
        {"main 5 doubles 16", CreateMainRosterColumns, 5, gdGirls, gtDoubles, 16, {1, 55, 56, 14, 29, 207, 62}},
        {"main general", CreateMainRosterColumns, 0, gdMen, gtSingles, 0, {1, 55, 56, 14, 29, 11}},
        {"qualifying 2 doubles",
         CreateQualifyingRosterColumns,
         2,
         gdWomen,
         gtDoubles,
         0,
         {1, 55, 56, 14, 29, 39, 22, 65, 40, 24, 203, 36}},
        {"qualifying 6 doubles",
         CreateQualifyingRosterColumns,
         6,
         gdMen,
         gtDoubles,
         0,
         {1, 55, 56, 14, 83, 29, 22, 77}},
        {"qualifying 5 doubles 12",
         CreateQualifyingRosterColumns,
         5,
         gdMen,
         gtDoubles,
         12,
         {1, 55, 56, 14, 29, 22, 69, 24, 203}},
        {"qualifying 5 doubles 14",
         CreateQualifyingRosterColumns,
         5,
         gdMen,
         gtDoubles,
         14,
         {1, 55, 56, 14, 29, 39, 22, 69, 40, 24, 203, 36}},
        {"lucky loser 1 doubles", CreateLuckyLoserColumns, 1, gdMen, gtDoubles, 0, {1, 55, 56, Made, 205, 40, 206}},
        {"lucky loser 7", CreateLuckyLoserColumns, 7, gdMen, gtSingles, 0, {1, 55, 56, Made, 205, 87, 105, 206}},
        {"lucky loser general", CreateLuckyLoserColumns, 0, gdMen, gtSingles, 0, {1, 55, 56, Made, 205, 11}},
        {"alternates 1 doubles",
         CreateAlternatesColumns,
         1,
         gdWomen,
         gtDoubles,
         0,
         {1, 55, 56, 29, 112, 35, 113, 36, 28, 40, 24, Made}},
        {"qualifying 5 singles 14",
         CreateQualifyingRosterColumns,
         5,
         gdBoys,
         gtSingles,
         14,
         {1, 55, 56, 14, 29, 60, 22, 68, 24, 208, 62}},
        {"alternates 2 doubles",
         CreateAlternatesColumns,
         2,
         gdBoys,
         gtDoubles,
         0,
         {1, 55, 56, 29, 62, 63, 65, 24, Made}},
        {"alternates 5 doubles 14",
         CreateAlternatesColumns,
         5,
         gdMen,
         gtDoubles,
         14,
         {1, 55, 56, 29, 62, 69, 24, Made}},
        {"alternates 8", CreateAlternatesColumns, 8, gdMen, gtDoubles, 0, {1, 55, 56, 29, 41, 28, 24, 208, 11, Made}},
        {"alternates general", CreateAlternatesColumns, 3, gdMen, gtSingles, 0, {1, 55, 56, 29, 11, Made}},
        {"doubles ranking 6",
         CreateDoublesRankingColumns,
         6,
         gdMen,
         gtDoubles,
         0,
         {1, 55, 56, 83, 101, 102, 103, 104, Made, Made}},
        {"doubles ranking 1",
         CreateDoublesRankingColumns,
         1,
         gdMen,
         gtSingles,
         0,
         {1, 55, 56, 107, 38, 108, 39, Made, Made}},
        {"doubles ranking 5 age 12", CreateDoublesRankingColumns, 5, gdMen, gtSingles, 12, {1, 55, 56, 67, Made, Made}},
        {"chip list singles", CreateChipListColumns, 6, gdMen, gtSingles, 0, {201, 55, 56, 109, 25, 202}},
        {"chip list doubles", CreateChipListColumns, 6, gdMen, gtDoubles, 0, {201, 55, 56, 43, 25, 202}},
        {"seed list singles", CreateSeedListColumns, 6, gdMen, gtSingles, 0, {1, 55, 56, 83, 73, 74, 25, 202}},
        {"seed list doubles", CreateSeedListColumns, 6, gdMen, gtDoubles, 0, {1, 55, 56, 83, 75, 73, 76, 77, 25, 202}},
        {"accompanying", CreateAccompanyingColumns, 6, gdMen, gtSingles, 0, {1, 55, 56, Made, Made}},
        {"national ranking", CreateNationalRankingColumns, 6, gdMen, gtSingles, 0, {902, 901, 55, 56, 26, 24}},
        {"exclude without qualifying", CreateExcludeColumns, 6, gdMen, gtSingles, 0, {1, 55, 56, 7, 14, 29, 207}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ScopedEdition edition(c.Edition);
        // EXPECT lets the loop go on after a failure, so one run reports every row that is off.
        EXPECT_EQ(Build(c.Set, MakeEvent(c.Gender, c.GameType, c.MaxAge)), c.IDs);
    }
}

// The counterpart of the last row in the table above: the same edition and kind of event, but with
// a qualifying stage, gives the same sequence with 208 appended.
TEST_F(QVFListColumnsTest, TheExcludeListShowsTheQualifyingStatusWhenTheEventHasQualifying)
{
    const ScopedEdition edition(6);
    TEvent* event = MakeEvent(gdMen, gtSingles);
    TStage* qualifying = T->Stages->Add();
    // The stage must belong to the event and carry its type before Build, since the set decides on
    // column 208 while it runs.
    qualifying->SetEvent(event);
    qualifying->FStageType = stQualifying;
    EXPECT_EQ(Build(CreateExcludeColumns, event), (std::vector<int>{1, 55, 56, 7, 14, 29, 207, 208}));
}

// The same column ID can print different captions in two sets or two match types, so an ID
// sequence alone would not notice a mix-up. These checks cover the columns where that happens.
TEST_F(QVFListColumnsTest, SetsReplacePrintCaptionsWhereTheyPrintAnotherRanking)
{
    const ScopedEdition edition(2);
    Build(CreateAlternatesColumns, MakeEvent(gdMen, gtDoubles));
    EXPECT_EQ(ByID(62)->PrintCaption(), "Junior\rRank\r7 day");
    EXPECT_EQ(ByID(63)->PrintCaption(), "Pro\rRank\r7 day");
    // Column 62 is in the singles list as well, but with the seed caption instead of the doubles
    // one.
    Build(CreateAlternatesColumns, MakeEvent(gdMen, gtSingles));
    EXPECT_EQ(ByID(62)->PrintCaption(), "Seed\rRank\rJunior");

    // Stacked on the guard for edition 2, which still lives: from here on edition 6 counts, and
    // the two are destroyed in reverse order at the end of the test. The MakeEvent calls below
    // make the catalogue anew for it.
    const ScopedEdition seniors(6);
    // In doubles the seed caption belongs to 76 and 73 gets another. The singles list has no 76,
    // so there 73 carries the seed caption itself.
    Build(CreateSeedListColumns, MakeEvent(gdMen, gtDoubles));
    EXPECT_EQ(ByID(73)->PrintCaption(), "Do\rPoints\rOAG");
    EXPECT_EQ(ByID(76)->PrintCaption(), "Seed\rPoints\rOAG");
    Build(CreateSeedListColumns, MakeEvent(gdMen, gtSingles));
    EXPECT_EQ(ByID(73)->PrintCaption(), "Seed\rPoints\rOAG");
}

TEST_F(QVFListColumnsTest, MadeColumnsCarryTheirCaptionsAndWidths)
{
    const ScopedEdition edition(6);
    Build(CreateDoublesRankingColumns, MakeEvent(gdMen, gtDoubles));
    // The set ends in two made columns that both have ID 0, so they can only be told apart by
    // position: this is the last but one, Last the other.
    const TReportColumn* partner = Columns->GetItem(Columns->Count() - 2);
    EXPECT_EQ(partner->FCaption, "Looking\rfor\rPartner");
    EXPECT_EQ(partner->FPrintWidth, 40);
    EXPECT_EQ(Last()->FCaption, "Contact Details (Phone etc.)");
    EXPECT_EQ(Last()->FPrintWidth, 155);

    Build(CreateAccompanyingColumns, MakeEvent(gdMen, gtSingles));
    // Position 3 is the first one after 1, 55 and 56; the same holds for the signature column of
    // the lucky loser list below.
    EXPECT_EQ(Columns->GetItem(3)->FCaption, "Accompanying person");
    EXPECT_EQ(Columns->GetItem(3)->FPrintWidth, 200);
    EXPECT_EQ(Last()->FCaption, "Contact Details (Phone etc.)");
    EXPECT_EQ(Last()->FPrintWidth, 200);

    Build(CreateLuckyLoserColumns, MakeEvent(gdMen, gtSingles));
    EXPECT_EQ(Columns->GetItem(3)->FCaption, "Signature");
    EXPECT_EQ(Columns->GetItem(3)->FPrintWidth, 120);

    Build(CreateNationalRankingColumns, MakeEvent(gdMen, gtSingles));
    // Unlike the other made columns of this test, 902 and 901 have IDs of their own and can be
    // looked up by them.
    EXPECT_EQ(ByID(902)->FCaption, "Chip(s) #");
    EXPECT_EQ(ByID(901)->FCaption, "Nation / Tick");
    EXPECT_EQ(ByID(901)->FPrintWidth, 80);
    EXPECT_EQ(ByID(901)->FAlignment, 'C');
}

TEST_F(QVFListColumnsTest, TheShowChoiceAddsItsCatalogueColumn)
{
    const ScopedEdition edition(0);
    const TEvent* event = MakeEvent(gdMen, gtSingles);
    // The ID 0 means that no column is added. Choices 1 to 4 have a column; 0 and the values just
    // outside the range, -1 and 5, have none.
    const struct {
        int Show;
        int ID;
    } cases[] = {{1, 19}, {2, 18}, {3, 17}, {4, 15}, {0, 0}, {-1, 0}, {5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Show);
        EXPECT_EQ(ShowColumnID(c.Show), c.ID);
        // The expected sequence is put together around the choice: Show 1 gives 201, 55, 56, 19,
        // 109, 25, 202, and Show 5 gives the same without 19.
        std::vector<int> expected{201, 55, 56};
        if (c.ID)
            expected.push_back(c.ID);
        for (int id : {109, 25, 202})
            expected.push_back(id);
        EXPECT_EQ(Build(CreateChipListColumns, event, c.Show), expected);
    }
}

TEST_F(QVFListColumnsTest, AnIDTheCatalogueLacksAddsNothing)
{
    const ScopedEdition edition(6);
    const TEvent* event = MakeEvent(gdMen, gtSingles);
    // Removed after MakeEvent, which would otherwise put them back. 83 is a column the set asks
    // for by itself and 19 the one Show 1 asks for, so both ways of adding are tried; the rest of
    // the sequence must close up without a gap.
    T->EntryColumns->Remove(T->EntryColumns->ItemByID(83));
    T->EntryColumns->Remove(T->EntryColumns->ItemByID(19));
    EXPECT_EQ(Build(CreateSignInColumns, event, 1), (std::vector<int>{1, 57, 7, 55, 56, 14, 29, 212, 23, 74, Made}));
}

// Compares each report type with a direct call of its set, so only the choice is tested here; what
// the sets contain is the matter of the tests above.
TEST_F(QVFListColumnsTest, TheReportTypeChoosesTheSet)
{
    const ScopedEdition edition(6);
    const TEvent* event = MakeEvent(gdMen, gtSingles);
    const struct {
        int Type;
        ColumnSet Set;
    } cases[] = {
        {1, CreateSignInColumns},        {2, CreateChipListColumns},
        {3, CreateChipListColumns},      {4, CreateDoublesRankingColumns},
        {5, CreateLuckyLoserColumns},    {6, CreateAlternatesColumns},
        {7, CreateMainRosterColumns},    {8, CreateQualifyingRosterColumns},
        {9, CreateExcludeColumns},       {10, CreateConsolationRosterColumns},
        {11, CreateSignInColumns},       {14, CreateSignInColumns},
        {15, CreateAccompanyingColumns}, {17, CreateSeedListColumns},
        {18, CreateSeedListColumns},     {99, CreateNationalRankingColumns},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Type);
        // Show 1 goes into both calls, so a choice lost on the way through
        // CreateEntryReportColumns would show as a missing column.
        const std::vector<int> expected = Build(c.Set, event, 1);
        // Build leaves its columns behind; the comparison must see only those of the call below.
        Columns->Clear();
        ASSERT_TRUE(CreateEntryReportColumns(c.Type, event, *Columns, *T->EntryColumns, 1));
        EXPECT_EQ(IDs(), expected);
    }
    // For a type it has no set for, the function returns false and adds nothing. 101 is among them
    // because it is a withdrawal report, whose columns CreateWithdrawalColumns makes.
    for (int type : {16, 101, 106, 0}) {
        Columns->Clear();
        EXPECT_FALSE(CreateEntryReportColumns(type, event, *Columns, *T->EntryColumns, 1)) << type;
        EXPECT_EQ(Columns->Count(), 0) << type;
    }
    EXPECT_TRUE(IsWithdrawalReportType(101));
    EXPECT_TRUE(IsWithdrawalReportType(104));
    EXPECT_FALSE(IsWithdrawalReportType(106));
    EXPECT_TRUE(IsPlayerReportType(107));
    // 99 is an entry report in the table above, so it must not count as a player report as well.
    EXPECT_FALSE(IsPlayerReportType(99));
}

// Reads the separate list that goes with a collection. The list has an order of its own and may
// leave columns out, so its result can differ from that of IDs.
std::vector<int> ListedIDs(const TReportColumnList& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.Count(); ++i)
        ids.push_back(list.Get(i)->FColumnID);
    return ids;
}

// Needs no event and no entry catalogue: the function makes the columns in the collection and
// fills the list from them.
TEST_F(QVFListColumnsTest, ThePlayerListHasElevenColumnsInTheSeniorsEditionAndSevenOtherwise)
{
    // Shared by all seven calls and never cleared here, so the exact sequences also show that each
    // call starts the list afresh.
    TReportColumnList list;
    {
        // The block ends this edition before the loop below sets others.
        const ScopedEdition edition(6);
        CreatePlayerListColumns(*Columns, list);
        EXPECT_EQ(ListedIDs(list), (std::vector<int>{100, 39, 40, 102, 46, 99, 121, 122, 123, Made, Made}));
        EXPECT_EQ(list.Get(9)->FCaption, "Looking\rfor\rPartner");
        EXPECT_EQ(list.Get(10)->FCaption, "Contact Details (Phone etc.)");
        EXPECT_EQ(list.Get(10)->FPrintWidth, 155);
    }
    for (int other : {0, 1, 2, 5, 7, 8}) {
        const ScopedEdition edition(other);
        CreatePlayerListColumns(*Columns, list);
        // Compared with the seniors' list, 46, 121, 122 and 123 are gone and the two made columns
        // still close the list.
        EXPECT_EQ(ListedIDs(list), (std::vector<int>{100, 39, 40, 102, 99, Made, Made})) << other;
    }
}

TEST_F(QVFListColumnsTest, TheWithdrawalReportListsItsColumnsInPrintOrder)
{
    const ScopedEdition edition(6);
    TReportColumnList list;
    CreateWithdrawalColumns(*Columns, list);
    // Print order is not the order of the IDs: 9 stands between 5 and 6, and 10 between 6 and 7.
    // Nine columns are listed, one fewer than the collection holds.
    EXPECT_EQ(ListedIDs(list), (std::vector<int>{1, 2, 3, 4, 5, 9, 6, 10, 7}));
    EXPECT_EQ(list.Get(5)->FCaption, "W/D\ror\rRet.");
    EXPECT_EQ(Columns->Count(), 10) << "the whole catalogue stays in the collection";
}

TEST_F(QVFListColumnsTest, AnEntrySetIsListedInItsOrder)
{
    const ScopedEdition edition(6);
    Build(CreateNationalRankingColumns, MakeEvent(gdMen, gtSingles), 1);
    TReportColumnList list;
    // A leftover entry that ListReportColumns has to drop. If it stayed, ListedIDs would
    // dereference the null pointer.
    list.Add(nullptr);
    ListReportColumns(*Columns, list);
    // Show 1 adds 19 after 56 here too, so the list is seen to take over the Show column at its
    // place in the set.
    EXPECT_EQ(ListedIDs(list), (std::vector<int>{902, 901, 55, 56, 19, 26, 24}));
}

} // namespace
