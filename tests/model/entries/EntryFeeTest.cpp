// What a player's entries cost under each fee type, with and without entry-form choices, and the age group
// of a birth date.
#include "tests/model/ModelFixture.h"

#include "platform/system/Services.h"

namespace {

Currency EntryFeeMoney(int64_t hundredths)
{
    return Currency::FromRaw(hundredths * 100);
}

class EntryFeeTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        T->FFee1 = EntryFeeMoney(1500);
        T->FFee2 = EntryFeeMoney(1000);
        T->FFee3 = EntryFeeMoney(250);
        Player = AddPlayer("Ames", gdMen);
    }

    // An entry in a new event with that fee; a match row gets the entry when it has matches.
    TEntry* Enter(int64_t feeHundredths, bool withMatch)
    {
        TEvent* event = T->Events->Add();
        event->FFee = EntryFeeMoney(feeHundredths);
        TEntry* e = T->Entries->Add();
        e->SetEvent(event);
        e->SetPlayer1(Player);
        if (withMatch)
            T->Matches->Add()->SetEntry(e);
        Entries.Add(e);
        return e;
    }

    TPlayer* Player = nullptr;
    TEntryList Entries;
};

TEST_F(EntryFeeTest, FeeTypesAndTheParticipationRule)
{
    Enter(2000, true);
    Enter(1200, false);
    Enter(800, true);
    Enter(450, true);
    struct Case {
        int feeType;
        int feeCalculation;
        int64_t hundredths;
    };
    const Case cases[] = {
        {feeSumOfEventFees, fcBasedOnEntry, 2000 + 1200 + 800 + 450},
        {feeSumOfEventFees, fcBasedOnParticipation, 2000 + 800 + 450},
        {feeNumberOfEvents, fcBasedOnEntry, 1500 + 1000 + 250 + 250},
        // The entry without matches is passed over: the third entry is the second that pays.
        {feeNumberOfEvents, fcBasedOnParticipation, 1500 + 1000 + 250},
        {feeNumberOfEvents, 7, 1500 + 1000 + 250},
        {2, fcBasedOnEntry, 0},
        {-1, fcBasedOnParticipation, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fee type " << c.feeType << ", calculation " << c.feeCalculation);
        T->FFeeType = c.feeType;
        T->FFeeCalculation = c.feeCalculation;
        EXPECT_EQ(T->CalculateEntryFee(Entries), EntryFeeMoney(c.hundredths));
    }
    EXPECT_EQ(T->CalculateEntryFee(TEntryList()), Currency());
}

TEST_F(EntryFeeTest, ThreeEntriesWithTheSecondUnplayedChargeTheFirstAndSecondFee)
{
    T->FFeeType = feeNumberOfEvents;
    T->FFeeCalculation = fcBasedOnParticipation;
    Enter(0, true);
    Enter(0, false);
    Enter(0, true);
    EXPECT_EQ(T->CalculateEntryFee(Entries), T->FFee1 + T->FFee2);
}

TEST_F(EntryFeeTest, CalculateFeeAddsTheEntryFormChoices)
{
    T->FFeeType = feeSumOfEventFees;
    Enter(2000, false);
    TEntryFormItem* meals = T->EntryFormItems->Add();
    meals->FFieldType = efNumber;
    meals->FFee = EntryFeeMoney(250);
    TPlayerEntryFormItem* choice = T->PlayerEntryFormItems->Add();
    choice->SetEntryFormItem(meals);
    choice->SetPlayer(Player);
    choice->FQuantity = 2;
    EXPECT_EQ(T->CalculateFee(Entries, *Player->FPlayerEntryFormItems), EntryFeeMoney(2500));
    EXPECT_EQ(T->CalculateFee(TEntryList(), *Player->FPlayerEntryFormItems), EntryFeeMoney(500));
}

class AgeGroupTest : public ModelTest {
protected:
    void SetLastDay(int year, int month, int day)
    {
        T->TournamentDays->SetNrOfTimesPerDay(1);
        T->TournamentDays->Add()->FDate = EncodeDate(year, month, day) - 1;
        T->TournamentDays->Add()->FDate = EncodeDate(year, month, day);
    }
};

TEST_F(AgeGroupTest, AgesMapToTheirGroups)
{
    SetLastDay(2026, 5, 2);
    struct Case {
        int age;
        int gender;
        int group;
    };
    const Case cases[] = {
        {0, gdMen, 0},    {1, gdMen, 12},   {12, gdMen, 12},    {13, gdMen, 14},  {14, gdWomen, 14},
        {15, gdMen, 16},  {16, gdMen, 16},  {17, gdMen, 18},    {18, gdMen, 18},  {19, gdMen, 21},
        {21, gdWomen, 21}, {22, gdMen, 0},  {25, gdMen, 0},     {29, gdWomen, 0}, {30, gdMen, 30},
        {34, gdMen, 30},  {47, gdMen, 45},  {47, gdNone, 45},   {89, gdMen, 85},  {90, gdMen, 90},
        {95, gdWomen, 90}, {95, gdMen, 90}, {95, gdNone, 0},    {95, gdMixed, 0}, {120, gdWomen, 90},
        {121, gdMen, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "age " << c.age << ", gender " << c.gender);
        // Born on 1 January: the birthday is past on the last day and on 31 December alike.
        EXPECT_EQ(T->CalcEntryAgeGroup(EncodeDate(2026 - c.age, 1, 1), c.gender), c.group);
    }
    for (int age = 22; age <= 29; ++age)
        EXPECT_EQ(T->CalcEntryAgeGroup(EncodeDate(2026 - age, 3, 15), gdMen), 0) << age;
    // Born after the reference date: no age at all.
    EXPECT_EQ(T->CalcEntryAgeGroup(EncodeDate(2026, 6, 1), gdMen), 0);
}

TEST_F(AgeGroupTest, PlayersBornMoreThan25YearsBackAreAgedAt31December)
{
    struct Case {
        int tournamentYear;
        int birthYear;
        int group;
    };
    // The last day is 2 May 2001; the tournament year moves the reference date while the 25 years count from
    // the last day. A birthday on 1 December lies between the last day and 31 December.
    const Case cases[] = {
        {2011, 1976, 30},  // 25 years back: aged 34 on 2 May 2011
        {2010, 1975, 35},  // 26 years back: aged 35 on 31 December 2010 (34 on the last day)
        {0, 1971, 30},     // 30 years back: 30 on 31 December 2001 (29 on the last day)
    };
    SetLastDay(2001, 5, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tournament year " << c.tournamentYear << ", born " << c.birthYear);
        T->FTournamentYear = c.tournamentYear;
        EXPECT_EQ(T->CalcEntryAgeGroup(EncodeDate(c.birthYear, 12, 1), gdMen), c.group);
    }
}

TEST_F(AgeGroupTest, TheTournamentYearMovesTheReferenceDate)
{
    SetLastDay(2024, 5, 2);
    const TDateTime dob = EncodeDate(2012, 3, 1);
    EXPECT_EQ(T->CalcEntryAgeGroup(dob, gdWomen), 12);  // 12 on 2 May 2024
    T->FTournamentYear = 2025;
    EXPECT_EQ(T->CalcEntryAgeGroup(dob, gdWomen), 14);  // 13 on 2 May 2025
    T->FTournamentYear = 2000;                          // not above 2000: no tournament year
    EXPECT_EQ(T->CalcEntryAgeGroup(dob, gdWomen), 12);
}

TEST_F(AgeGroupTest, A29FebruaryMovedIntoACommonYearBecomes28February)
{
    SetLastDay(2024, 2, 29);
    T->FTournamentYear = 2025;
    EXPECT_EQ(T->CalcEntryAgeGroup(EncodeDate(2010, 2, 28), gdMen), 16);  // 15 on 28 February 2025
    EXPECT_EQ(T->CalcEntryAgeGroup(EncodeDate(2010, 3, 1), gdMen), 14);   // still 14
}

TEST_F(AgeGroupTest, WithoutDaysTheClockGivesTheReferenceDate)
{
    ScopedClock clock(QDateTime(QDate(2026, 5, 2), QTime(15, 30)));
    EXPECT_EQ(T->CalcEntryAgeGroup(EncodeDate(2013, 5, 2), gdMen), 14);  // 13 today
    EXPECT_EQ(T->CalcEntryAgeGroup(EncodeDate(2013, 5, 3), gdMen), 12);  // 13 tomorrow
}

} // namespace
