// The texts and numbers of the player columns.
#include "tests/model/ModelFixture.h"

#include "model/core/NumberTexts.h"
#include "model/core/Organizations.h"

namespace {

class PlayerColumnsTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        P = AddPlayer("Vance", gdWomen);
        P->FFirstName = "Ann";
    }

    std::string Column(int id) const { return P->GetStringValue(id).toStdString(); }

    TEvent* AddEvent(const QString& name)
    {
        TEvent* e = T->Events->Add();
        e->FName = name;
        return e;
    }

    TPlayer* P = nullptr;
};

// Restores the profile switch the test changes.
class ScopedRankingCategories {
  public:
    // The old value is saved in the initialiser list, before the body overwrites the global. The
    // destructor puts it back on leaving the scope, also when an ASSERT returns early.
    explicit ScopedRankingCategories(bool value) : FSaved(UseRankingCategories) { UseRankingCategories = value; }
    ~ScopedRankingCategories() { UseRankingCategories = FSaved; }

  private:
    bool FSaved;
};

TEST_F(PlayerColumnsTest, PlainFieldsAndTheirEmptyForms)
{
    P->FID = 42;
    P->FState = "Kent";
    P->FEmail = "ann@example.org";
    P->FMemberID = "M-1";
    EXPECT_EQ(Column(1), "42");
    EXPECT_EQ(Column(6), "Kent");
    EXPECT_EQ(Column(31), "Kent");
    EXPECT_EQ(Column(11), "ann@example.org");
    EXPECT_EQ(Column(13), "F");
    EXPECT_EQ(Column(14), "M-1");
    EXPECT_EQ(Column(39), "Vance");
    EXPECT_EQ(Column(40), "Ann");
    // Nothing set: blanks rather than zeros or dangling references.
    for (int id : {7, 15, 16, 17, 23, 27, 28, 35, 45, 46, 49, 50, 59, 89, 90, 94, 95, 96, 102, 106, 121, 124})
        EXPECT_EQ(Column(id), "") << id;
    EXPECT_EQ(Column(47), "No");
    // Columns that have no text.
    for (int id : {-1, 0, 36, 38, 44, 51, 64, 88, 93, 100, 101, 104, 108, 120, 129})
        EXPECT_EQ(Column(id), "") << id;
    P->FGender = gdNone;
    EXPECT_EQ(Column(13), "");
    P->FGender = gdMen;
    EXPECT_EQ(Column(13), "M");
}

TEST_F(PlayerColumnsTest, MemoLineBreaksBecomeBlanks)
{
    P->FMemo = "First line\r\nSecond line\nThird";
    // CR and LF are replaced one by one, so CRLF leaves two blanks and a lone LF one.
    EXPECT_EQ(Column(26), "First line  Second line Third");
}

TEST_F(PlayerColumnsTest, MobileFallsBackToTheHomePhone)
{
    P->FPhone = "020 555";
    // A mobile number of blanks counts as missing, just like an empty one.
    for (const char* mobile : {"", "  "}) {
        P->FMobile = mobile;
        EXPECT_EQ(Column(62), "020 555");
    }
    P->FMobile = "07 123";
    EXPECT_EQ(Column(62), "07 123");
    EXPECT_EQ(Column(10), "07 123");
    EXPECT_EQ(Column(8), "020 555");
}

TEST_F(PlayerColumnsTest, AvailabilityShowsZeroAndWithoutSlotsAHundred)
{
    EXPECT_EQ(Column(43), "100");
    // Two days with two times each make four slots. None marked gives 0, and one marked away gives
    // 1 / 4 = 25, so the number is the share of slots for which the player is away.
    AddTwoDaysAtNineAndTen();
    EXPECT_EQ(Column(43), "0");
    MarkAway(P, EncodeDate(2026, 5, 1), 9);
    EXPECT_EQ(Column(43), "25");
}

TEST_F(PlayerColumnsTest, RankingsWithoutAndWithCategories)
{
    P->FRanking1 = 3;
    P->FRanking2 = 12;
    P->FRanking3 = 7;
    P->FRanking12 = 5;
    {
        ScopedRankingCategories off(false);
        EXPECT_EQ(Column(23), "3");
        EXPECT_EQ(Column(24), "12");
        EXPECT_EQ(Column(25), "7");
        EXPECT_EQ(Column(55), "5");
        EXPECT_EQ(Column(54), "");
        P->FRanking3 = 0;
        EXPECT_EQ(Column(25), "");
    }
    ScopedRankingCategories on(true);
    // FRanking2 is still 12, but with the switch on column 24 no longer reads it: the rank comes
    // from a category, and there is none yet.
    EXPECT_EQ(P->GetIntegerValue(24), 0); // no category
    EXPECT_EQ(Column(24), "");
    EXPECT_EQ(P->GetIntegerValue(1), P->FID);
    EXPECT_EQ(P->GetIntegerValue(26), 0);
}

TEST_F(PlayerColumnsTest, CategoryRanksByGenderAndGameType)
{
    TRankingCategory* doubles = T->RankingCategories->Add();
    doubles->FGender = gdWomen;
    doubles->FGameType = gtDoubles;
    // Its gender is left unset, so it must not count as a women's category: rank 9 shows only once
    // the player's own gender is gdNone.
    TRankingCategory* unknown = T->RankingCategories->Add();
    unknown->FGameType = gtSingles;
    TRankingEntry* entry = T->RankingEntries->Add();
    entry->SetRankingCategory(doubles);
    entry->SetPlayer(P);
    entry->FRank = 0;
    // What counts is that the entry exists. A plain ranking of 0 shows as blank, as in the test
    // above.
    EXPECT_EQ(Column(122), "0"); // a rank of 0 still shows
    EXPECT_EQ(Column(121), "");
    EXPECT_EQ(Column(123), "");
    TRankingEntry* other = T->RankingEntries->Add();
    other->SetRankingCategory(unknown);
    other->SetPlayer(P);
    other->FRank = 9;
    EXPECT_EQ(Column(121), "");
    P->FGender = gdNone; // finds the category of gender 0 only
    EXPECT_EQ(Column(121), "9");
}

TEST_F(PlayerColumnsTest, EventsInEventOrderReSortTheEntries)
{
    // Added before Alpha, so event order and alphabetical order differ and the result shows which
    // one is used.
    TEvent* beta = AddEvent("Beta");
    TEvent* alpha = AddEvent("Alpha");
    TEntry* inAlpha = AddEntry(alpha, P);
    TEntry* inBeta = AddEntry(beta, P);
    P->FEntries->Clear(); // out of event order
    P->FEntries->Add(inAlpha);
    P->FEntries->Add(inBeta);
    // Reading the column sorts P->FEntries itself, so this call has to come before the checks of
    // First and Last. It turns Alpha, Beta into Beta, Alpha.
    EXPECT_EQ(Column(99), "Beta; Alpha");
    EXPECT_EQ(P->FEntries->First(), inBeta);
    EXPECT_EQ(P->FEntries->Last(), inAlpha);
    EXPECT_EQ(Column(27), "2");
}

TEST_F(PlayerColumnsTest, TeamsAndTheirEvents)
{
    TEvent* league = AddEvent("League");
    TPlayer* teamA = T->Teams->Add();
    teamA->FName = "Club A";
    TPlayer* teamB = T->Teams->Add();
    teamB->FName = "Club B";
    // The entries belong to the teams, and P has none of its own. Column 105 therefore goes from
    // the player through TTeamPlayer to each team and on to that team's events.
    AddEntry(league, teamA);
    AddEntry(AddEvent("Cup"), teamB);
    for (TPlayer* team : {teamA, teamB}) {
        TTeamPlayer* tp = T->TeamPlayers->Add();
        tp->SetTeam(team);
        tp->SetPlayer(P);
    }
    EXPECT_EQ(Column(94), "Club A; Club B");
    EXPECT_EQ(Column(105), "League; Cup");
    EXPECT_EQ(Column(96), "2");
    EXPECT_EQ(P->GetIntegerValue(96), 2);
}

TEST_F(PlayerColumnsTest, ReferencesAndFormattedValues)
{
    TCountry* country = T->Countries->Add();
    country->FName = "Netherlands";
    country->FCode = "NED";
    P->FCountry = country;
    TClub* club = T->Clubs->Add();
    club->FName = "Smash";
    TDistrict* district = T->Districts->Add();
    district->FCode = "D7";
    // P itself is given no district; column 16 reaches D7 through the club.
    club->SetDistrict(district);
    P->SetClub(club);
    P->FBackNr = 17;
    P->FCheckedIn = true;
    P->FWeight = 57.5;
    P->FPlanTime = EncodeTime(14, 5, 0, 0);
    P->FDayOfWeek = 1;
    TDraw* draw = T->Draws->Add();
    draw->FName = "Group A";
    draw->FID = 9;
    draw->SetEvent(AddEvent("Open"));
    // The draw is held by ID, not by pointer: 9 finds Group A, and 10, which no draw here has,
    // leaves the column blank.
    P->FDrawID = 9;
    EXPECT_EQ(Column(7), "Netherlands");
    EXPECT_EQ(Column(102), "NED");
    EXPECT_EQ(Column(15), "Smash");
    EXPECT_EQ(Column(16), "D7");
    EXPECT_EQ(Column(45), "17");
    EXPECT_EQ(Column(49), "Yes");
    EXPECT_EQ(Column(52), WeightToText(57.5).toStdString());
    EXPECT_EQ(Column(89), "14:05");
    // FDayOfWeek runs from 1 for Monday to 7 for Sunday, while LongDayNames starts with Sunday at
    // 0. So 1 stays 1 and 7 becomes 0; 8 is out of range and gives a blank instead of wrapping
    // round to Monday.
    EXPECT_EQ(Column(90), FormatSettings().LongDayNames.value(1).toStdString()); // Monday
    EXPECT_EQ(Column(50), "Open - Group A");
    P->FDrawID = 10;
    EXPECT_EQ(Column(50), "");
    P->FDayOfWeek = 7;
    EXPECT_EQ(Column(90), FormatSettings().LongDayNames.value(0).toStdString()); // Sunday
    P->FDayOfWeek = 8;
    EXPECT_EQ(Column(90), "");
}

} // namespace
