// The values an entry yields in the entry list and report columns, and its standings in a stage.
#include "model/core/EnumTexts.h"
#include "model/core/Organizations.h"
#include "platform/system/Edition.h"
#include "tests/model/ModelFixture.h"

namespace {

// Checks the values an entry returns for numbered columns as text, integer or float, given an
// optional player and an optional stage. The tests take the first entry of the prebuilt graph, set
// fields on it, its players, its stage entry or its match rows, and read the column again. Much of
// the work is in the empty cases: a missing player, a missing stage or absent statistics must give
// an empty text or a neutral number. Standings and final positions are also read through their own
// methods, next to the columns.
class EntryColumnsTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        SetOrganizationDefaults(0, 0);
        BuildGraph();
        Doubles = T->Events->Add();
        Doubles->FEventType = gtDoubles;
    }

    // Standings statistics on the row, as the ranking of a group leaves them.
    static TEntryStats* GiveStats(TMatch* row, int ranking, double matchPct)
    {
        // The row owns the statistics, and earlier ones are destroyed here. The returned pointer
        // is a plain view that ends with the row's current statistics.
        row->FEntryStats = std::make_unique<TEntryStats>();
        row->FEntryStats->FCalcRanking = ranking;
        // A fraction, not a number out of a hundred: 0.5 appears as "50.00" in the text of column
        // 121.
        row->FEntryStats->FMatchPercentage = matchPct;
        return row->FEntryStats.get();
    }

    void TearDown() override { SetOrganizationDefaults(0, 0); }

    ScopedEdition GeneralEdition{0};
    TEvent* Doubles = nullptr;
};

TEST_F(EntryColumnsTest, OrderColumnShowsThePositionOnlyForQueuedAcceptTypes)
{
    TEntry* e = EntryList[0];
    struct Case {
        int type;
        int position;
        QString expected;
    };
    // Positions are padded to three digits but not cut, so 7 becomes "007" and 1234 stays whole.
    // The two on-site types show their name alone even with a position set, and position 0 counts
    // as no position.
    const Case cases[] = {{acMain, 7, AcceptTypeName(acMain) + " 007"},
                          {acOnSiteAlternate, 7, AcceptTypeName(acOnSiteAlternate)},
                          {acOnSiteWildCard, 12, AcceptTypeName(acOnSiteWildCard)},
                          {acQual, 0, AcceptTypeName(acQual)},
                          {acQual, 1234, AcceptTypeName(acQual) + " 1234"}};
    for (const Case& c : cases) {
        e->FAcceptType = c.type;
        e->FAcceptPosition = c.position;
        EXPECT_EQ(e->GetStringValue(29, nullptr, nullptr), c.expected) << c.type << "/" << c.position;
    }
}

TEST_F(EntryColumnsTest, CombinedSeedRankColumnInTheProfessionalEdition)
{
    ScopedEdition edition(1);
    TPlayer* a = AddPlayer("Pro", gdMen);
    TPlayer* b = AddPlayer("Fed", gdMen);
    TEntry* pair = AddEntry(Doubles, a, b);
    a->FProRanking2 = 20;
    b->FRanking2 = 25;
    // The two doubles rankings are added, 20 + 25 = 45, and padded to four digits behind the
    // priority letter.
    EXPECT_EQ(pair->GetStringValue(43, nullptr, nullptr), "B-0045");
    // A pro-ranked player with a partner without any doubles ranking has no priority letter.
    b->FRanking2 = 0;
    a->FRanking2 = 30;
    // These two fatal checks pin down the situation: the combined ranking is not 0, so the empty
    // column below comes from the missing letter and not from a missing number.
    ASSERT_EQ(pair->QVFProDoublesSeedPrio(), "ZZZ");
    ASSERT_NE(pair->CombinedSeedRanking(), 0);
    EXPECT_EQ(pair->GetStringValue(43, nullptr, nullptr), "");
}

TEST_F(EntryColumnsTest, MemberIDColumnShowsTheFederationIDOnlyOnceRegistered)
{
    TEntry* e = EntryList[0];
    P1->FMemberID = "123";
    EXPECT_EQ(e->GetStringValue(7, P1, nullptr), "123");
    ScopedEdition professional(1);
    // In edition 1 the ID stays hidden until either the handled flags hold 128 or the membership
    // is completed. The flags go back to 0 before the second condition is tried, so each is shown
    // to be enough by itself.
    EXPECT_EQ(e->GetStringValue(7, P1, nullptr), "");
    P1->FQVFFlagsHandled = 128;  // registration dealt with
    EXPECT_EQ(e->GetStringValue(7, P1, nullptr), "123");
    P1->FQVFFlagsHandled = 0;
    P1->FMemberShipCompleted = true;
    EXPECT_EQ(e->GetStringValue(7, P1, nullptr), "123");
    EXPECT_EQ(e->GetStringValue(7, nullptr, nullptr), "") << "a player column needs the player";
}

TEST_F(EntryColumnsTest, ProtectedRankingColumnOnlyForTheEntrysOwnPlayers)
{
    TEntry* e = EntryList[0];
    e->FProtectedRanking1 = true;
    // The flag sits on the entry, so the column has to match the given player with the entry's
    // first player before it may answer "Yes".
    EXPECT_EQ(e->GetStringValue(33, P1, nullptr), "Yes");
    EXPECT_EQ(e->GetStringValue(33, P2, nullptr), "");
    EXPECT_EQ(e->GetStringValue(33, nullptr, nullptr), "");
}

TEST_F(EntryColumnsTest, StageColumnsAreEmptyWithoutAStage)
{
    TEntry* e = EntryList[0];
    TStageEntry* se = e->FStageEntries->FindStage(Stage);
    ASSERT_NE(se, nullptr);
    // All these values are filled in before the first reads, so the empty results in the loop are
    // due to the missing stage and not to missing data.
    se->FSeedTB = 4;
    se->FChip = 9;
    se->FSeed1 = 2;
    se->FStatus = escWildCard;
    Stage->FName = "Main";
    for (int id : {25, 201, 202, 203, 206, 207, 208, 300})
        EXPECT_EQ(e->GetStringValue(id, P1, nullptr), "") << id;
    EXPECT_EQ(e->GetIntegerValue(25, P1, nullptr), 0);
    EXPECT_EQ(e->GetStringValue(25, nullptr, Stage), "4");
    // Columns 25 and 206 both give FSeedTB, here 4.
    EXPECT_EQ(e->GetIntegerValue(206, nullptr, Stage), 4);
    EXPECT_EQ(e->GetStringValue(201, nullptr, Stage), "9");
    EXPECT_EQ(e->GetStringValue(202, nullptr, Stage), "2");
    EXPECT_EQ(e->GetStringValue(203, nullptr, Stage), EntryStatusCode(escWildCard));
    EXPECT_EQ(e->GetStringValue(300, nullptr, Stage), "Main");
    TStage* other = T->Stages->Add();
    other->SetEvent(Event);
    other->FName = "Qualifying";
    EXPECT_EQ(e->GetStringValue(300, nullptr, other), "") << "no stage entry in that stage";
}

TEST_F(EntryColumnsTest, PlayerColumnsNeedAPlayerAndEntryColumnsIgnoreIt)
{
    TEntry* e = EntryList[0];
    P1->FFirstName = "Al";
    P1->FAcceptRanking = 12;
    e->FEntered = true;
    EXPECT_EQ(e->GetStringValue(4, nullptr, nullptr), "");
    EXPECT_EQ(e->GetStringValue(4, P1, nullptr), "Ames, Al");
    EXPECT_EQ(e->GetStringValue(27, P1, nullptr), "12");
    EXPECT_EQ(e->GetIntegerValue(27, P1, nullptr), 12);
    EXPECT_EQ(e->GetIntegerValue(27, nullptr, nullptr), 0);
    EXPECT_EQ(e->GetStringValue(23, nullptr, nullptr), "Y");
    EXPECT_EQ(e->GetStringValue(23, P2, nullptr), "Y");
    // Column 44 picks one acceptance ranking and names its kind. The professional ranking goes
    // before the QVF one: with 12 and 3 both set, the result is "PRO 3".
    EXPECT_EQ(e->GetStringValue(44, P1, nullptr), "QVF 12");
    P1->FAcceptProRanking = 3;
    EXPECT_EQ(e->GetStringValue(44, P1, nullptr), "PRO 3");
    EXPECT_EQ(e->GetStringValue(9999, P1, nullptr), "");
}

TEST_F(EntryColumnsTest, NationalRankingColumnsPadToThreeDigits)
{
    TEntry* e = EntryList[0];
    TCountry* ned = T->Countries->Add();
    ned->FCode = "NED";
    P1->FRankingCountry = ned;
    P1->FNationalRanking = 7;
    EXPECT_EQ(e->GetStringValue(26, P1, nullptr), "NED 007");
    P1->FAcceptNationalRanking = 8;
    // Once an acceptance national ranking is set, column 26 turns empty and column 34 takes over
    // with 8 instead of 7. An acceptance ranking, 40 below, empties column 34 in turn.
    EXPECT_EQ(e->GetStringValue(26, P1, nullptr), "");
    EXPECT_EQ(e->GetStringValue(34, P1, nullptr), "NED 008");
    EXPECT_EQ(e->GetStringValue(44, P1, nullptr), "NED 008");
    P1->FAcceptRanking = 40;
    EXPECT_EQ(e->GetStringValue(34, P1, nullptr), "");
}

TEST_F(EntryColumnsTest, StandingsColumnsReadTheFirstRowWithStatistics)
{
    TEntry* e = EntryList[0];
    EXPECT_EQ(e->GetStringValue(120, nullptr, nullptr), "");
    EXPECT_EQ(e->GetIntegerValue(120, P1, nullptr), 0);
    EXPECT_EQ(e->GetFloatValue(121, P1, nullptr), 0.0);
    // 999 stands for no ranking, so an entry without statistics sorts behind ranked ones in
    // ascending order.
    EXPECT_EQ(e->RoundRobinRanking(Stage), 999);

    TMatch* first = NewRow(501);
    first->SetEntry(e);
    GiveStats(first, 3, 0.5);
    TMatch* second = NewRow(502);
    second->SetEntry(e);
    GiveStats(second, 1, 1.0);
    // Both rows belong to the same entry but disagree on purpose. The columns stop at the first
    // row, giving 3 and 0.5, while RoundRobinRanking lets a later row replace an earlier one and
    // ends at 1.
    EXPECT_EQ(e->GetStringValue(120, nullptr, nullptr), "3");
    EXPECT_EQ(e->GetStringValue(121, nullptr, nullptr), "50.00");
    EXPECT_EQ(e->GetIntegerValue(120, P1, nullptr), 3);
    EXPECT_DOUBLE_EQ(e->GetFloatValue(121, P1, nullptr), 0.5);
    EXPECT_EQ(e->RoundRobinRanking(Stage), 1) << "the last row with statistics decides";
    TStage* other = T->Stages->Add();
    other->SetEvent(Event);
    EXPECT_EQ(e->RoundRobinRanking(other), 999);
}

TEST_F(EntryColumnsTest, LostInRoundAndQualifyingRound)
{
    TEntry* e = EntryList[0];
    Lines[0]->FRoundNr = 1;
    Semi1->FRoundNr = 2;
    Semi1->FRoundName = "Semi-final";
    EXPECT_EQ(e->GetStringValue(205, nullptr, nullptr), "Semi-final");
    EXPECT_EQ(e->GetIntegerValue(205, nullptr, nullptr), -1) << "the main draw is no qualifying stage";
    Stage->FStageType = stQualifying;
    // The integer form depends on the stage type: the same rows that gave -1 in the main draw give
    // 1 once the stage is a qualifying one. The text form needs no such stage.
    EXPECT_EQ(e->GetIntegerValue(205, nullptr, nullptr), 1);
}

TEST_F(EntryColumnsTest, FinalPositionOfTheStage)
{
    TEntry* e = EntryList[0];
    EXPECT_EQ(e->StageFinalPosition(Stage), nullptr);
    TDrawFinalPosition* record = Draw->DrawFinalPositionList->Add();
    record->Entry = e;
    record->Draw = Draw;
    record->Position1 = 3;
    record->Position2 = 4;
    EXPECT_EQ(e->StageFinalPosition(Stage), record);
    e->FPosition1 = 3;
    e->FPosition2 = 4;
    EXPECT_EQ(e->GetStringValue(211, P1, nullptr), "3/4");
    e->FPosition2 = 3;
    // The column follows the entry's own two positions, not the record, which still says 3 and 4
    // here. Equal positions are shown once.
    EXPECT_EQ(e->GetStringValue(211, P1, nullptr), "3");
}

} // namespace
