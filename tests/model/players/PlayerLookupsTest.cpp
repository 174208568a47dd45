// Finding players by member, foreign and online ID and by name, their initials, ages and team numbers, the
// address label and the list of code violations.
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "tests/model/ModelFixture.h"

namespace {

class PlayerLookupsTest : public ModelTest {
protected:
    // The names go in exactly as given, blanks included, which the tests on blank and padded names
    // rely on.
    TPlayer* AddNamed(const QString& last, const QString& first, const QString& middle = QString())
    {
        TPlayer* p = T->Players->Add();
        p->FName = last;
        p->FFirstName = first;
        p->FMiddleName = middle;
        return p;
    }

    TPlayer* AddBorn(const QString& last, int gender, TDateTime dateOfBirth)
    {
        TPlayer* p = AddPlayer(last, gender);
        p->FDateOfBirth = dateOfBirth;
        return p;
    }

    TEvent* AddLookupEvent(const QString& name)
    {
        TEvent* e = T->Events->Add();
        e->FName = name;
        return e;
    }

    // The player becomes the first player of a new entry. Calling this twice for one event makes
    // two entries, as a test below needs.
    void EnterIn(TEvent* event, TPlayer* player)
    {
        TEntry* e = T->Entries->Add();
        e->SetEvent(event);
        e->SetPlayer1(player);
    }
};

TEST_F(PlayerLookupsTest, TextKeysAreTakenAsGivenIgnoringCaseAndBlankKeysFindNone)
{
    TPlayer* blankIDs = AddNamed("Ames", "Al");  // empty member and foreign IDs
    (void)blankIDs;
    TPlayer* numbered = AddNamed("Baker", "Bo");
    numbered->SetMemberID("123");
    numbered->FForeignID = "ext-9";
    TPlayer* lettered = AddNamed("Clark", "Cy");
    lettered->SetMemberID("NL77a");

    EXPECT_EQ(T->Players->ItemByMemberID("123"), numbered);
    EXPECT_EQ(T->Players->ItemByMemberID("nl77A"), lettered);
    // Ames has an empty member ID, so a plain text comparison would return Ames for the empty key.
    // Blank keys have to be turned down before any comparison.
    for (const char* key : {"", "  ", "\t"})
        EXPECT_EQ(T->Players->ItemByMemberID(key), nullptr) << '"' << key << '"';
    // The key keeps its blanks: " 123" is not "123".
    EXPECT_EQ(T->Players->ItemByMemberID(" 123"), nullptr);
    EXPECT_EQ(T->Players->ItemByMemberID("124"), nullptr);

    EXPECT_EQ(T->Players->ItemByForeignID("EXT-9"), numbered);
    EXPECT_EQ(T->Players->ItemByForeignID("  "), nullptr);
    EXPECT_EQ(T->Players->ItemByForeignID("ext-9 "), nullptr);
}

// The member ID look-up is indexed: the index must follow every change of the member IDs and of the collection,
// and give the first player of the collection that has the key, as a scan would.
TEST_F(PlayerLookupsTest, MemberIDLookupFollowsChangesRemovalsAndTheCollectionOrder)
{
    TPlayer* first = AddNamed("Ames", "Al");
    first->SetMemberID("M1");
    TPlayer* second = AddNamed("Baker", "Bo");
    second->SetMemberID("m1");
    TPlayer* third = AddNamed("Clark", "Cy");
    third->SetMemberID("M3");
    TPlayers& players = *T->Players;
    EXPECT_EQ(players.ItemByMemberID("M1"), first) << "the first of two with the key in any case";

    // Changed: found under the new key only; given up, the key finds the next player that has it.
    third->SetMemberID("  X9 ");
    EXPECT_EQ(players.ItemByMemberID("M3"), nullptr);
    // The ID was given as "  X9 " and is found as "x9": blanks around a member ID do not count,
    // whereas blanks in a search key do.
    EXPECT_EQ(players.ItemByMemberID("x9"), third);
    first->SetMemberID("M2");
    // Baker's "m1" was hidden behind Ames until now. The look-up must still know of the second
    // holder when the first gives up the key.
    EXPECT_EQ(players.ItemByMemberID("M1"), second);
    EXPECT_EQ(players.ItemByMemberID("M2"), first);
    first->SetMemberID("");
    EXPECT_EQ(players.ItemByMemberID("M2"), nullptr);
    first->SetMemberID("M1");
    // Ames got M1 back later than Baker got it, but stands earlier in the collection, and the
    // place decides, not the time of the change.
    EXPECT_EQ(players.ItemByMemberID("M1"), first);

    // The order of the collection decides, also after its items moved.
    players.Exchange(first->Index(), second->Index());
    EXPECT_EQ(players.ItemByMemberID("M1"), second);
    // The swap is undone so that Ames is again the first holder of M1 when the next step deletes
    // that player.
    players.Exchange(first->Index(), second->Index());

    // Deleted or taken out: found no more, the key falls to the other player that has it.
    first->Delete();
    EXPECT_EQ(players.ItemByMemberID("M1"), second);
    // Extract hands the player over to the caller, so the object lives on outside the collection
    // and the pointer second stays valid.
    std::unique_ptr<TCollectionItem> taken = players.Extract(second);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(players.ItemByMemberID("M1"), nullptr);
    // A member ID changed while out of the collection counts when the player comes back.
    static_cast<TPlayer*>(taken.get())->SetMemberID("M4");
    // Ownership goes back by releasing one pointer into another of the derived type. The object is
    // the same one, so second can be compared with the result below.
    players.Add(std::unique_ptr<TPlayer>(static_cast<TPlayer*>(taken.release())));
    EXPECT_EQ(players.ItemByMemberID("M1"), nullptr);
    EXPECT_EQ(players.ItemByMemberID("m4"), second);
    EXPECT_EQ(players.ItemByMemberID("X9"), third);

    // The collection is emptied, so the older player pointers must not be used from here on. The
    // keys are tried as text, and a new holder of X9 then shows that the look-up works again after
    // a clear.
    players.Clear();
    for (const char* key : {"M4", "X9"})
        EXPECT_EQ(players.ItemByMemberID(key), nullptr) << key;
    TPlayer* again = AddNamed("Dane", "Di");
    again->SetMemberID("X9");
    EXPECT_EQ(players.ItemByMemberID("X9"), again);
}

// An online ID of 0 means that the player has none. Ames has 0, so a look-up for 0 that simply
// compared numbers would return Ames.
TEST_F(PlayerLookupsTest, OnlineEntrantIDZeroFindsNone)
{
    TPlayer* withoutID = AddNamed("Ames", "Al");
    TPlayer* online = AddNamed("Baker", "Bo");
    online->FOnlineEntrantID = 4711;
    // The test says something only if a player with ID 0 exists, so it stops here when that is not
    // so.
    ASSERT_EQ(withoutID->FOnlineEntrantID, 0);

    EXPECT_EQ(T->Players->ItemByOnlineEntrantID(0), nullptr);
    EXPECT_EQ(T->Players->ItemByOnlineEntrantID(4711), online);
    EXPECT_EQ(T->Players->ItemByOnlineEntrantID(4712), nullptr);
}

TEST_F(PlayerLookupsTest, NameLookupsMatchAllThreeNamesAndTheEventForm)
{
    TPlayer* noFirst = AddNamed("Smith", "");
    TPlayer* john = AddNamed("Smith", "John", "Paul");
    // Two players have the same three names. By name alone the first one is found; with an event,
    // the one who is entered in it.
    TPlayer* johnInDoubles = AddNamed("Smith", "John", "Paul");
    TEvent* singles = AddLookupEvent("MS");
    TEvent* doubles = AddLookupEvent("MD");
    EnterIn(doubles, johnInDoubles);
    EnterIn(singles, noFirst);

    EXPECT_EQ(T->Players->ItemByName("SMITH", "john", "paul"), john);
    EXPECT_EQ(T->Players->ItemByName("Smith", "", ""), noFirst);  // empty equals empty
    // An empty middle name is compared like any other value and is no wildcard, so it does not
    // match "Paul".
    EXPECT_EQ(T->Players->ItemByName("Smith", "John", ""), nullptr);
    EXPECT_EQ(T->Players->ItemByName(" ", "John", "Paul"), nullptr);

    EXPECT_EQ(T->Players->ItemByNameEvent("Smith", "John", "Paul", doubles), johnInDoubles);
    // The singles event has an entry of another Smith, which does not match on first and middle
    // name. Both John Smiths match the names but are not entered there.
    EXPECT_EQ(T->Players->ItemByNameEvent("Smith", "John", "Paul", singles), nullptr);
    EXPECT_EQ(T->Players->ItemByNameEvent("Smith", "John", "Paul", nullptr), nullptr);
    // Empty names find nobody, even in an event that has entries.
    EXPECT_EQ(T->Players->ItemByNameEvent("", "", "", singles), nullptr);
}

TEST_F(PlayerLookupsTest, EntryListFindsTheFirstEntryOfAnEvent)
{
    TEvent* singles = AddLookupEvent("MS");
    TEvent* doubles = AddLookupEvent("MD");
    TPlayer* p = AddNamed("Ames", "Al");
    EnterIn(singles, p);
    EnterIn(doubles, p);
    EnterIn(doubles, p);

    // Entries 1 and 2 are both for the doubles event, and the earlier one is returned.
    EXPECT_EQ(p->FEntries->FindEvent(doubles), p->FEntries->GetEntry(1));
    EXPECT_EQ(p->FEntries->FindEvent(singles), p->FEntries->GetEntry(0));
    EXPECT_EQ(p->FEntries->FindEvent(nullptr), nullptr);
    EXPECT_EQ(TEntryList().FindEvent(singles), nullptr);
}

// The order is first, middle, last name, or the last name first when FHasAsianName is set: "WL"
// for Wang Li. Leading blanks are skipped, blank names add no letter, and the case stays as typed,
// so " john" gives "j".
TEST_F(PlayerLookupsTest, InitialsFollowTheNameOrder)
{
    TPlayer* smith = AddNamed("Smith", "John", "Paul");
    TPlayer* blankMiddle = AddNamed(" Smith", " john", "  ");
    TPlayer* wang = AddNamed("Wang", "Li");
    wang->FHasAsianName = true;
    TPlayer* lastOnly = AddNamed("Ames", "");

    EXPECT_EQ(smith->Initials(), "JPS");
    EXPECT_EQ(blankMiddle->Initials(), "jS");
    EXPECT_EQ(wang->Initials(), "WL");
    EXPECT_EQ(lastOnly->Initials(), "A");
}

TEST_F(PlayerLookupsTest, AgeAtDateIsTheCalendarAge)
{
    TPlayer* p = AddNamed("Ames", "Al");
    p->FDateOfBirth = EncodeDate(2000, 5, 10);
    struct Case {
        TDateTime date;
        int age;
    };
    // The birthday itself counts as reached: 9 May 2026 gives 25 and 10 May gives 26. 30 April has
    // a higher day number but an earlier month, so it is still 25. A date one year before the
    // birth gives -1.
    const Case cases[] = {
        {EncodeDate(2000, 5, 10), 0},  {EncodeDate(2026, 5, 9), 25},  {EncodeDate(2026, 5, 10), 26},
        {EncodeDate(2026, 4, 30), 25}, {EncodeDate(2026, 12, 31), 26}, {EncodeDate(1999, 5, 10), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(p->AgeAtDate(c.date), c.age) << DateToStr(c.date).toStdString();
}

// Just the years are subtracted. Born on 31 December 2010, the player is 2031 - 2010 = 21 by the
// clock, although the birthday that year is still ahead.
TEST_F(PlayerLookupsTest, SeasonAgeCountsToTheEndOfTheLastDaysYearElseTheCurrentYear)
{
    ScopedClock clock(QDateTime(QDate(2031, 3, 1), QTime(12, 0)));
    TPlayer* p = AddNamed("Ames", "Al");
    p->FDateOfBirth = EncodeDate(2010, 12, 31);
    EXPECT_EQ(p->SeasonAge(), 21);  // no days: the clock's year

    T->TournamentDays->Add()->FDate = EncodeDate(2025, 12, 30);
    T->TournamentDays->Add()->FDate = EncodeDate(2026, 1, 2);
    // The last day falls in 2026, so the age is 2026 - 2010 = 16. The first day would give 15 and
    // the clock 21.
    EXPECT_EQ(p->SeasonAge(), 16);
}

TEST_F(PlayerLookupsTest, AgeRunsToNowOrInSomeEditionsToTheDrawOfTheGender)
{
    ScopedClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    // Init comes before the test writes the draw dates through the men's and women's information.
    T->TournamentInformations->Init();
    T->MensInformation->FQualDrawStart = EncodeDate(2026, 7, 9);
    T->WomensInformation->FMainDrawStart = EncodeDate(2026, 7, 12);
    TPlayer* man = AddBorn("Ames", gdMen, EncodeDate(2000, 7, 10));
    TPlayer* woman = AddBorn("Baker", gdWomen, EncodeDate(2000, 7, 10));
    TPlayer* unknown = AddBorn("Clark", gdNone, EncodeDate(2000, 7, 10));
    TPlayer* unborn = AddBorn("Dunn", gdMen, 0);

    {
        ScopedEdition edition(0);
        EXPECT_EQ(man->Age(), 25);
        // With edition 0 the gender plays no part, so a player without one has an age too. In the
        // editions below there is no draw for such a player, and the age is 0.
        EXPECT_EQ(unknown->Age(), 25);
        EXPECT_EQ(unborn->Age(), 0);
    }
    for (int editionNr : {1, 7, 8}) {
        ScopedEdition edition(editionNr);
        // 365.25-day years from the day before the birth date: the men's qualifying starts the day
        // before the birthday, the women's main draw after it.
        EXPECT_EQ(man->Age(), 25) << editionNr;
        // From 9 July 2000 the men's span is 9496 days, or 25.9986 years, and the women's is 9499
        // days, or 26.007. Dropping the fraction gives 25 and 26.
        EXPECT_EQ(woman->Age(), 26) << editionNr;
        EXPECT_EQ(unknown->Age(), 0) << editionNr;
        EXPECT_EQ(unborn->Age(), 0) << editionNr;
    }
    {
        ScopedEdition edition(1);
        clock.Set(QDateTime(QDate(2040, 1, 1), QTime(12, 0)));
        EXPECT_EQ(man->Age(), 25);  // the clock does not count here
    }
}

TEST_F(PlayerLookupsTest, QVFAgeRunsToTheMainDrawOfTheGenderElseTheFirstDay)
{
    T->TournamentInformations->Init();
    T->MensInformation->FMainDrawStart = EncodeDate(2026, 7, 9);
    T->WomensInformation->FMainDrawStart = EncodeDate(2026, 7, 12);
    TPlayer* man = AddBorn("Ames", gdMen, EncodeDate(2000, 7, 11));
    TPlayer* woman = AddBorn("Baker", gdWomen, EncodeDate(2000, 7, 11));
    TPlayer* unknown = AddBorn("Clark", gdNone, EncodeDate(2000, 7, 11));

    // The men's main draw date is already set, but without tournament days the age is 0 for
    // everyone asked.
    EXPECT_EQ(man->QVFAge(), 0);  // no tournament days yet
    T->TournamentDays->Add()->FDate = EncodeDate(2026, 8, 1);
    // Born on 11 July 2000, the man has his birthday two days after the men's draw, the woman one
    // day before the women's. The player without gender is measured to 1 August.
    EXPECT_EQ(man->QVFAge(), 25);
    EXPECT_EQ(woman->QVFAge(), 26);
    EXPECT_EQ(unknown->QVFAge(), 26);
    // A birth date after the reference date counts its span too.
    unknown->FDateOfBirth = EncodeDate(2030, 8, 2);
    // From 1 August 2026 to 2 August 2030 is four years and a day, and the result is 4, not -4.
    EXPECT_EQ(unknown->QVFAge(), 4);
    unknown->FDateOfBirth = 0;
    EXPECT_EQ(unknown->QVFAge(), 0);
}

TEST_F(PlayerLookupsTest, TeamNumberIsTheNumberAtTheEndOfTheName)
{
    struct Case {
        const char* name;
        int number;
    };
    // The digits must stand at the very end: "Team 12b" gives 0. The largest 32-bit value,
    // 2147483647, is still read, and one more gives 0, just as a name without a number does.
    // Leading zeros are dropped, so "007" is 7.
    const Case cases[] = {
        {"Team 12", 12},           {"12", 12},
        {"Team", 0},               {"Team 99999999999", 0},
        {"Team 2147483647", 2147483647}, {"Team 2147483648", 0},
        {"Team 12b", 0},           {"", 0},
        {"Team 007", 7},           {"Club \u0661\u0662", 12},  // Arabic-Indic digits
        {"Team 3\u00b2", 0},       // a superscript two is no decimal digit
    };
    TPlayer* team = T->Teams->Add();
    team->FPlayerType = 2;
    for (const Case& c : cases) {
        // Some names hold characters beyond ASCII, so the bytes are decoded as UTF-8 before the
        // digits are looked for.
        team->FName = QString::fromUtf8(c.name);
        EXPECT_EQ(team->FindTeamNr(), c.number) << c.name;
    }
}

TEST_F(PlayerLookupsTest, AddressLabelLines)
{
    TPlayer* p = AddNamed("Smith", "John");
    p->FAddress = "1 High St";
    // An address line of blanks counts as empty: the label goes from the first address line
    // straight to "Flat 2".
    p->FAddress2 = "  ";
    p->FAddress3 = "Flat 2";
    p->FCity = "Leeds";
    p->FPostalCode = "LS1 1AA";

    EXPECT_EQ(p->AsLabel(), "John Smith\r\n1 High St\r\nFlat 2\r\nLS1 1AA Leeds\r\n");
    p->FState = "Yorks";
    EXPECT_EQ(p->AsLabel(), "John Smith\r\n1 High St\r\nFlat 2\r\nLS1 1AA Leeds\r\n");  // no state line

    // For organisation 17 the city, state and postal code get a line each, in that order, and the
    // text ends without a line break. In the general form postal code and city share a line and a
    // break follows the last line.
    T->FOrganization = 17;
    EXPECT_EQ(p->AsLabel(), "John Smith\r\n1 High St\r\nFlat 2\r\nLeeds\r\nYorks\r\nLS1 1AA");
    // With the state empty its line disappears, so the label has no gap between city and postal
    // code.
    p->FState.clear();
    p->FAddress2 = "Rear";
    EXPECT_EQ(p->AsLabel(), "John Smith\r\n1 High St\r\nRear\r\nFlat 2\r\nLeeds\r\nLS1 1AA");
}

TEST_F(PlayerLookupsTest, CodeViolationTextListsTheShortCodesInListOrder)
{
    TPlayer* p = AddNamed("Ames", "Al");
    EXPECT_EQ(p->CodeViolationAsString(), QString());
    // Code 2 prints as "AOb" and code 1 as "Del". The repeated 2 is printed twice, in the order of
    // adding, and a line break ends every line, the last one too.
    for (int code : {2, 1, 2}) {
        TCodeViolation* cv = T->CodeViolations->Add();
        cv->FCode = code;
        cv->SetPlayer(p);
    }
    EXPECT_EQ(p->CodeViolationAsString(), "AOb\r\nDel\r\nAOb\r\n");
}

}  // namespace
