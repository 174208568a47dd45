// Clubs' fees, amounts due and judo coach cards, the text lookups of clubs, districts and countries, and the
// sorts of club and country lists.
#include "tests/model/ModelFixture.h"

namespace {

// Sets up clubs, members, events and payments in the fixture's tournament T and checks what the
// clubs make of them: judo head counts, coach cards, fees and amounts due. Members are tied to a
// club by SetClub, entries tie members to events, and a judo event reaches its day through a block
// and that block's schedule, the links JudoPlayers depends on. CoachCards then turns that head
// count into cards using tournament settings. The later tests need no entries: they check text
// lookups, display names and list order on records filled in by hand.
class ClubsTest : public ModelTest {
protected:
    TClub* AddClub(const QString& name, int id = -1)
    {
        TClub* c = T->Clubs->Add();
        c->FName = name;
        c->FID = id;
        return c;
    }

    TPlayer* AddMember(TClub* club, const QString& name)
    {
        TPlayer* p = AddPlayer(name, gdMen);
        p->SetClub(club);
        return p;
    }

    TEvent* AddEvent(const QString& name, Currency fee = Currency())
    {
        TEvent* e = T->Events->Add();
        e->FName = name;
        e->FFee = fee;
        return e;
    }

    TEntry* Enter(TEvent* event, TPlayer* player1, TPlayer* player2 = nullptr)
    {
        return AddEntry(event, player1, player2);
    }

    // A judo event scheduled in a block of the day's event schedule.
    TEvent* AddJudoEvent(TTournamentDay* day)
    {
        // The day hangs on the schedule, the schedule on the block and the block on the event.
        // With any of these links absent the event belongs to no day, which the unscheduled and
        // unplanned events further down rely on.
        TEventSchedule* schedule = T->EventSchedules->Add();
        schedule->FTournamentDay = day;
        TEventScheduleBlock* block = T->EventScheduleBlocks->Add();
        block->SetEventSchedule(schedule);
        TEvent* e = AddEvent("Judo");
        e->SetBlock(block);
        return e;
    }

    void AddPayment(TClub* club, Currency amount)
    {
        TPayment* p = T->Payments->Add();
        p->FAmount = amount;
        p->SetClub(club);
    }
};

Currency ClubMoney(int64_t hundredths)
{
    // Raw currency counts ten-thousandths, so hundredths are multiplied by 100: ClubMoney(2550) is
    // raw 255000, or 25.50. Whole numbers throughout keep the comparisons exact.
    return Currency::FromRaw(hundredths * 100);
}

TEST_F(ClubsTest, CoachCardsStartACardPerGroupOfJudoEntriesUpToTheMaximum)
{
    struct Case {
        int entries;
        int playersPerCoach;
        int maxCoaches;
        int cards;
    };
    // Cards are entries divided by group size, rounded up and capped at the maximum: 11 by 5 gives
    // 3, 10 by 5 gives exactly 2, 40 by 5 would give 8 but stops at 5, and 7 by 3 would give 3 but
    // stops at 2.
    const Case cases[] = {
        {11, 5, 5, 3}, {40, 5, 5, 5}, {10, 5, 5, 2}, {1, 5, 5, 1}, {0, 5, 5, 0}, {7, 3, 2, 2},
        // Without a group size a club with judo entries gets the maximum, one without none.
        {4, 0, 5, 5}, {0, 0, 5, 0}, {1, -2, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries, " << c.playersPerCoach << " per coach");
        // Clearing keeps the entries of one case out of the next. Day, club and event are
        // therefore created again in each round, and no pointer to them may be kept across rounds.
        T->Clear();
        T->TournamentDays->SetNrOfTimesPerDay(1);
        TTournamentDay* day = T->TournamentDays->Add();
        TClub* club = AddClub("Budokan");
        TEvent* judo = AddJudoEvent(day);
        for (int i = 0; i < c.entries; ++i)
            Enter(judo, AddMember(club, QString("Player %1").arg(i)));
        T->FPlayersPerCoach = c.playersPerCoach;
        T->FMaxCoaches = c.maxCoaches;
        EXPECT_EQ(club->JudoPlayers(day), c.entries);
        EXPECT_EQ(club->CoachCards(day), c.cards);
    }
}

// The count is of places in entries, not of different people. On Saturday Baba stands in both
// pairs and counts twice, so Budokan has Abe, Baba and Baba, which makes 3, while Chiba counts for
// Kodokan only.
TEST_F(ClubsTest, JudoPlayersCountTheDaysEntriesOncePerMember)
{
    T->TournamentDays->SetNrOfTimesPerDay(1);
    TTournamentDay* saturday = T->TournamentDays->Add();
    TTournamentDay* sunday = T->TournamentDays->Add();
    TClub* club = AddClub("Budokan");
    TClub* other = AddClub("Kodokan");
    TPlayer* a = AddMember(club, "Abe");
    TPlayer* b = AddMember(club, "Baba");
    TPlayer* guest = AddMember(other, "Chiba");

    TEvent* pairs = AddJudoEvent(saturday);
    Enter(pairs, a, b);      // two members: counts twice
    Enter(pairs, b, guest);  // one member
    Enter(AddJudoEvent(sunday), a);
    TEvent* unscheduled = AddEvent("Kata");
    Enter(unscheduled, a);
    // This block has no event schedule, so the way from event to day ends halfway. The entry must
    // then count for neither day, just like that of an event with no block at all.
    TEventScheduleBlock* blockWithoutDay = T->EventScheduleBlocks->Add();
    TEvent* unplanned = AddEvent("Randori");
    unplanned->SetBlock(blockWithoutDay);
    Enter(unplanned, a);

    EXPECT_EQ(club->JudoPlayers(saturday), 3);
    EXPECT_EQ(club->JudoPlayers(sunday), 1);
    EXPECT_EQ(other->JudoPlayers(saturday), 1);
    EXPECT_EQ(club->CoachCards(saturday), 1);
}

TEST_F(ClubsTest, AmountDueIsTheFeeOfTheMembersEntriesLessThePayments)
{
    TClub* club = AddClub("Lawn TC");
    TPlayer* a = AddMember(club, "Ames");
    TPlayer* b = AddMember(club, "Baker");
    // The singles bring 25.00 and the doubles 17.50 for each of the two members, together 60.00.
    // Payments of 20.00 and 5.50 leave 34.50 due; had the member's own 10.00 been taken off as
    // well, it would be 24.50.
    Enter(AddEvent("MS", ClubMoney(2500)), a);
    Enter(AddEvent("MD", ClubMoney(1750)), a, b);  // both members pay
    AddPayment(club, ClubMoney(2000));
    AddPayment(club, ClubMoney(550));
    TPayment* playerPayment = T->Payments->Add();  // a member's own payment is not the club's
    playerPayment->FAmount = ClubMoney(1000);
    playerPayment->SetPlayer(a);

    EXPECT_EQ(club->TotalFee(), ClubMoney(6000));
    EXPECT_EQ(club->AmountDue(), ClubMoney(3450));
}

TEST_F(ClubsTest, FeeByNumberOfEventsRunsOverTheWholeClub)
{
    // Under this fee type the price depends on the position in the count: 15.00 for the first,
    // 10.00 for the second and 5.00 from the third on. Counting runs on from one member to the
    // next, giving 35.00 here; starting again for each member would give 50.00. Clark has no club
    // and adds nothing.
    T->FFeeType = feeNumberOfEvents;
    T->FFee1 = ClubMoney(1500);
    T->FFee2 = ClubMoney(1000);
    T->FFee3 = ClubMoney(500);
    TClub* club = AddClub("Lawn TC");
    TPlayer* a = AddMember(club, "Ames");
    TPlayer* b = AddMember(club, "Baker");
    TPlayer* guest = AddPlayer("Clark", gdMen);
    Enter(AddEvent("MS"), a);
    Enter(AddEvent("MD"), a, b);
    Enter(AddEvent("XD"), guest, b);
    // Ames: singles, doubles; Baker: doubles, mixed: four positions over the club.
    EXPECT_EQ(club->TotalFee(), ClubMoney(1500 + 1000 + 500 + 500));
    // A club without members owes zero, not the first fee.
    EXPECT_EQ(AddClub("Empty")->AmountDue(), Currency());
}

TEST_F(ClubsTest, TextLookupsTakeTheArgumentAsGivenIgnoringTheCaseOfAToZ)
{
    AddClub("");  // empty fields: a blank argument must not find it
    TClub* club = AddClub("Name", 7);
    club->FClubID = "C-12";
    club->FAbbreviation = "NTC";
    club->FForeignID = "ext9";
    TClub* accented = AddClub("École");
    // Equal to "Name" when case is ignored, and added later, so the name lookup has to stop at the
    // first match. Its own ID still finds it.
    TClub* twin = AddClub("NAME", 8);

    for (const char* blank : {"", " ", "  ", "\t"}) {
        SCOPED_TRACE(blank);
        EXPECT_EQ(T->Clubs->FindName(blank), nullptr);
        EXPECT_EQ(T->Clubs->FindAbbreviation(blank), nullptr);
        EXPECT_EQ(T->Clubs->FindClubID(blank), nullptr);
        EXPECT_EQ(T->Clubs->ItemByForeignID(blank), nullptr);
    }
    EXPECT_EQ(T->Clubs->FindName(" Name "), nullptr);
    EXPECT_EQ(T->Clubs->FindName("Name "), nullptr);
    EXPECT_EQ(T->Clubs->FindName("nAmE"), club);  // the first of the two
    EXPECT_EQ(T->Clubs->FindName("école"), nullptr);  // only A-Z fold
    EXPECT_EQ(T->Clubs->FindName("École"), accented);
    EXPECT_EQ(T->Clubs->FindClubID("c-12"), club);
    EXPECT_EQ(T->Clubs->FindAbbreviation("ntc"), club);
    EXPECT_EQ(T->Clubs->ItemByForeignID("EXT9"), club);
    EXPECT_EQ(T->Clubs->FindForeignID("EXT9"), club);
    // A part of the field is not enough: "ext" does not find "ext9".
    EXPECT_EQ(T->Clubs->FindForeignID("ext"), nullptr);
    EXPECT_EQ(T->Clubs->ItemByID(8), twin);
    EXPECT_EQ(T->Clubs->ItemByID(0), nullptr);

    TDistrict* north = T->Districts->Add();
    north->FName = "North";
    north->FCode = "N1";
    // Its name and code stay empty, so a lookup that compared an empty argument with the fields
    // would return this district instead of null.
    TDistrict* unnamedDistrict = T->Districts->Add();
    EXPECT_EQ(unnamedDistrict->DisplayName(), QString());
    EXPECT_EQ(T->Districts->FindName("NORTH"), north);
    EXPECT_EQ(T->Districts->FindName("North "), nullptr);
    EXPECT_EQ(T->Districts->FindName(" "), nullptr);
    EXPECT_EQ(T->Districts->FindDistrictCode("n1"), north);
    EXPECT_EQ(T->Districts->FindDistrictCode(""), nullptr);

    T->Countries->Add();  // empty codes
    TCountry* nl = T->Countries->Add();
    nl->FName = "Netherlands";
    nl->FCode = "NED";
    nl->FISOCode = "NLD";
    nl->FOrvaneCode = "HOL";
    EXPECT_EQ(T->Countries->FindCode("ned"), nl);
    EXPECT_EQ(T->Countries->FindISOCode("nld"), nl);
    EXPECT_EQ(T->Countries->FindOrvaneCode("hol"), nl);
    EXPECT_EQ(T->Countries->FindName("NETHERLANDS"), nl);
    EXPECT_EQ(T->Countries->FindName(" Netherlands"), nullptr);
    EXPECT_EQ(T->Countries->FindISOCode(" "), nullptr);
    // Counties are a list of their own, so the country code added above must not be found there.
    EXPECT_EQ(T->Counties->FindCode("NED"), nullptr);
}

TEST_F(ClubsTest, DisplayNamesPreferTheAbbreviation)
{
    TClub* club = AddClub("Lawn Tennis Club");
    EXPECT_EQ(club->DisplayName(), "Lawn Tennis Club");
    // The display name is worked out at each call, so setting the abbreviation changes it at once
    // and the full name serves only while there is no abbreviation.
    club->FAbbreviation = "LTC";
    EXPECT_EQ(club->DisplayName(), "LTC");
    TDistrict* district = T->Districts->Add();
    district->FName = "North Holland";
    EXPECT_EQ(district->DisplayName(), "North Holland");
    district->FAbbreviation = "NH";
    EXPECT_EQ(district->DisplayName(), "NH");
}

TEST_F(ClubsTest, ClubListSortsByNameIgnoringCaseThenByID)
{
    TClubList list;
    // The three spellings of Ajax are equal once case is ignored, so the ID alone orders them:
    // added as 9, 4, 6, they come out as 4, 6, 9.
    for (TClub* c : {AddClub("zwolle", 1), AddClub("Ajax", 9), AddClub("ajax", 4), AddClub("Breda", 2),
                     AddClub("AJAX", 6)})
        list.Add(c);
    list.Sort();
    QStringList order;
    for (TClub* c : list)
        order << QString("%1 %2").arg(c->FName).arg(c->FID);
    EXPECT_EQ(order, QStringList({"ajax 4", "AJAX 6", "Ajax 9", "Breda 2", "zwolle 1"}));
}

TEST_F(ClubsTest, CountryListSortsByNameIgnoringCase)
{
    TCountryList list;
    for (const char* name : {"spain", "Belgium", "Austria", "Éire", "netherlands"}) {
        TCountry* c = T->Countries->Add();
        c->FName = name;
        list.Add(c);
    }
    // A sort by language rules would put "Éire" between "Belgium" and "netherlands"; comparing
    // character values puts it last.
    list.Sort();
    QStringList order;
    for (TCountry* c : list)
        order << c->FName;
    // Ordinal: a letter outside A-Z sorts after them all.
    EXPECT_EQ(order, QStringList({"Austria", "Belgium", "netherlands", "spain", "Éire"}));
}

} // namespace
