// The player check without a window: which findings each check gives, once and in which words, the limits
// on events, the age against the year of the last tournament day, and the stored choices.
#include "database/DatamodSettings.h"
#include "draws/PlayerCheck.h"
#include "model/schedule/Schedule.h"
#include "platform/system/Services.h"
#include "tests/draws/DrawFileFixture.h"

namespace {

// Runs CheckPlayers on a small tournament and compares the lines it leaves in PlayerCheckList with
// exact texts. A test builds players and entries with the helpers, switches on just the check bits
// it is about, and reads back one player's lines in list order, so wording and order are both
// fixed. The tournament and its list are shared by successive runs within a test, which is why a
// test can change a player or a limit and simply check again. The last test leaves the findings
// aside and follows the options through the file and back.
class PlayerCheckTest : public DrawFileTest {
  protected:
    // A player with every field that the checks look at filled in.
    TPlayer* CompletePlayer(const QString& name, const QString& memberID)
    {
        // The club is left unset, so a run with pcClub still gives one line for this player. The
        // member ID is a parameter because two players with the same ID would report each other.
        TPlayer* player = FTournament.Players->Add();
        player->FName = name;
        player->FFirstName = QStringLiteral("Ann");
        player->FAddress = QStringLiteral("Main Street 1");
        player->FPostalCode = QStringLiteral("1234");
        player->FCity = QStringLiteral("Town");
        player->FPhone = QStringLiteral("555");
        player->FGender = gdWomen;
        player->FDateOfBirth = EncodeDate(1990, 5, 1);
        player->FMemberID = memberID;
        player->FEmail = QStringLiteral("ann@example.com");
        player->Save();
        return player;
    }

    // Without a partner the entry keeps one player, which in a doubles event is itself a finding.
    TEntry* Enter(TPlayer* player, TEvent* event, TPlayer* partner = nullptr)
    {
        TEntry* entry = FTournament.Entries->Add();
        entry->SetEvent(event);
        entry->SetPlayer1(player);
        if (partner)
            entry->SetPlayer2(partner);
        entry->Save();
        return entry;
    }

    TEvent* Event(const QString& name, int gender, bool doubles = false)
    {
        // Gender and match type are set apart, so a mixed event needs gdMixed and doubles both.
        // Nothing saves the event afterwards; the expected findings rest on the values held in the
        // object.
        TEvent* event = AddEvent(name);
        event->FGender = gender;
        if (doubles)
            event->FEventType = gtDoubles;
        return event;
    }

    QStringList Findings(const TPlayer* player) const
    {
        // Lines are picked by player pointer and keep the order of the list, so a comparison fails
        // on a changed order as well as on a changed text. A player without findings gives an
        // empty list.
        QStringList lines;
        for (int i = 0; i < FTournament.PlayerCheckList->Count(); ++i)
            if (FTournament.PlayerCheckList->GetItem(i)->FPlayer == player)
                lines << FTournament.PlayerCheckList->GetItem(i)->FComment;
        return lines;
    }

    TPlayerCheckOptions Only(int checks) const
    {
        // The limits keep their defaults, among them three events per player, so a test of
        // something else must stay within them or raise them.
        TPlayerCheckOptions options;
        options.Checks = checks;
        return options;
    }

    // The time is fixed so that a birth date such as 7 June 2025 stays in the future whatever day
    // the tests run.
    ScopedClock FClock{QDateTime(QDate(2024, 3, 1), QTime(12, 0))};
};

TEST_F(PlayerCheckTest, MissingDataGivesOneLineEachAndNoPhoneAtAllOnlyOne)
{
    TPlayer* empty = FTournament.Players->Add();
    empty->FName = QStringLiteral("Blank");
    empty->Save();
    TPlayer* complete = CompletePlayer(QStringLiteral("Full"), QStringLiteral("A1"));
    // The address check alone gives four lines for the blank player: address, postal code, city
    // and phone. The other five checks give one each, nine in all.
    CheckPlayers(&FTournament, Only(pcAddress | pcGender | pcDateOfBirth | pcMemberID | pcClub | pcEmail));
    EXPECT_EQ(Findings(empty), (QStringList{QStringLiteral("does not have an address"),
                                            QStringLiteral("does not have a postal code"),
                                            QStringLiteral("does not have a city"),
                                            QStringLiteral("does not have a phone number"),
                                            QStringLiteral("did not fill in a gender"),
                                            QStringLiteral("did not fill in a date of birth"),
                                            QStringLiteral("does not have a member ID"),
                                            QStringLiteral("does not have a club"),
                                            QStringLiteral("does not have an email address")}));
    EXPECT_EQ(Findings(complete), QStringList{QStringLiteral("does not have a club")});

    // Any one phone number is enough; blanks alone are none.
    complete->FPhone = QStringLiteral("   ");
    complete->FMobile = QStringLiteral("06");
    // A filled field that is no address must be told apart from an empty one: the line expected
    // here says invalid, not missing.
    complete->FEmail = QStringLiteral("not an address");
    CheckPlayers(&FTournament, Only(pcAddress | pcEmail));
    EXPECT_EQ(Findings(complete), QStringList{QStringLiteral("has an invalid email address")});
    // This is the second run in which the blank player lacks a phone. Had the first run's lines
    // stayed in the list, the count would be 2.
    EXPECT_EQ(Findings(empty).count(QStringLiteral("does not have a phone number")), 1) << "the list starts empty";
}

TEST_F(PlayerCheckTest, PlayersSharingAMemberIDInDifferentCaseNameEachOther)
{
    TPlayer* first = CompletePlayer(QStringLiteral("Adams"), QStringLiteral("ab12"));
    TPlayer* second = CompletePlayer(QStringLiteral("Baker"), QStringLiteral("AB12"));
    TPlayer* third = CompletePlayer(QStringLiteral("Clark"), QStringLiteral("C3"));
    // The IDs ab12 and AB12 count as equal. Both owners get a line, and it names the other player,
    // never the owner; Clark's ID is unique and stays silent.
    CheckPlayers(&FTournament, Only(pcMemberID));
    EXPECT_EQ(Findings(first), QStringList{QStringLiteral("has the same member ID as %1").arg(second->LFName())});
    EXPECT_EQ(Findings(second), QStringList{QStringLiteral("has the same member ID as %1").arg(first->LFName())});
    EXPECT_TRUE(Findings(third).isEmpty());
    // In name order: Adams' line comes first.
    EXPECT_EQ(FTournament.PlayerCheckList->GetItem(0)->FPlayer, first);
}

TEST_F(PlayerCheckTest, EventLimitsCountAllEntriesAndEachMatchType)
{
    TPlayer* player = CompletePlayer(QStringLiteral("Busy"), QStringLiteral("B1"));
    TPlayer* partner = CompletePlayer(QStringLiteral("Partner"), QStringLiteral("B2"));
    for (int i = 1; i <= 3; ++i)
        Enter(player, Event(QStringLiteral("WS%1").arg(i), gdWomen));
    // Three singles and one doubles make four entries against the default limit of three. The
    // singles and doubles counts are within their own defaults, so the total is the one line
    // expected.
    Enter(player, Event(QStringLiteral("WD"), gdWomen, true), partner);
    TPlayerCheckOptions options = Only(pcEvents);
    CheckPlayers(&FTournament, options);
    EXPECT_EQ(Findings(player), QStringList{QStringLiteral("has entered more events(4) than allowed(3)")});

    // Four entries with a limit of four give no line, so a limit is the highest number still
    // allowed. The limit of 0 for doubles is a real limit too and not a sign for unlimited: one
    // doubles entry already exceeds it.
    options.MaxEvents = 4;
    options.MaxSingles = 2;
    options.MaxDoubles = 0;
    CheckPlayers(&FTournament, options);
    EXPECT_EQ(Findings(player), (QStringList{QStringLiteral("has entered more singles events(3) than allowed(2)"),
                                             QStringLiteral("has entered more doubles events(1) than allowed(0)")}));
    // The partner is the second player of the entry, and it counts for her just as it does for the
    // first.
    EXPECT_EQ(Findings(partner), QStringList{QStringLiteral("has entered more doubles events(1) than allowed(0)")});

    TPlayer* idle = CompletePlayer(QStringLiteral("Idle"), QStringLiteral("B3"));
    CheckPlayers(&FTournament, options);
    EXPECT_EQ(Findings(idle), QStringList{QStringLiteral("did not enter any event")});
}

TEST_F(PlayerCheckTest, AgeCountsFromTheYearOfTheLastTournamentDay)
{
    // The two days lie on either side of New Year. Counted from the last day the age is 2024 -
    // 2010 = 14; counted from the first it would be 13, and the line for the event with a maximum
    // of 13 would be missing.
    TTournamentDay* day1 = FTournament.TournamentDays->Add();
    day1->FDate = EncodeDate(2023, 12, 30);
    TTournamentDay* day2 = FTournament.TournamentDays->Add();
    day2->FDate = EncodeDate(2024, 1, 2);
    TPlayer* player = CompletePlayer(QStringLiteral("Young"), QStringLiteral("Y1"));
    // Born on the last day of the year, the player is still 13 on 2 January 2024. That tells an
    // age by year from an age by birthday.
    player->FDateOfBirth = EncodeDate(2010, 12, 31);
    TEvent* u16 = Event(QStringLiteral("U16"), gdWomen);
    u16->FMinAge = 15;
    TEvent* u14 = Event(QStringLiteral("U14"), gdWomen);
    u14->FMaxAge = 13;
    // An event without age limits must stay silent, so three entries give two lines.
    TEvent* open = Event(QStringLiteral("Open"), gdWomen);
    for (TEvent* event : {u16, u14, open})
        Enter(player, event);
    TPlayerCheckOptions options = Only(pcEvents);
    CheckPlayers(&FTournament, options);
    EXPECT_EQ(Findings(player), (QStringList{QStringLiteral(" is too young for %1").arg(u16->FullName()),
                                             QStringLiteral(" is too old for %1").arg(u14->FullName())}))
        << "14 in 2024 whatever the birthday";

    // Without a date of birth no age is known.
    player->FDateOfBirth = 0;
    // A date of 0 means not filled in, not a very early birth. Since pcDateOfBirth is off, the
    // missing date is not reported either, and three entries stay within the default limit.
    CheckPlayers(&FTournament, options);
    EXPECT_TRUE(Findings(player).isEmpty());
}

TEST_F(PlayerCheckTest, ABirthDateInTheFutureIsToldOnceWhetherOrNotTheDateCheckIsOn)
{
    TPlayer* player = CompletePlayer(QStringLiteral("Future"), QStringLiteral("F1"));
    player->FDateOfBirth = EncodeDate(2025, 6, 7);
    // Several entries give the events check several occasions to meet the wrong date, yet one line
    // is expected. Three is also the most that adds no line about too many events.
    for (int i = 1; i <= 3; ++i)
        Enter(player, Event(QStringLiteral("WS%1").arg(i), gdWomen));
    const QString line = QStringLiteral("has a wrong date of birth : 07-Jun-2025");
    CheckPlayers(&FTournament, Only(pcEvents));
    EXPECT_EQ(Findings(player), QStringList{line});
    // Now two checks can both find the same wrong date, and the line must still appear once.
    CheckPlayers(&FTournament, Only(pcEvents | pcDateOfBirth));
    EXPECT_EQ(Findings(player), QStringList{line});
}

TEST_F(PlayerCheckTest, EntriesAgainstTheEventsGenderAndPartners)
{
    TPlayer* woman = CompletePlayer(QStringLiteral("Woman"), QStringLiteral("W1"));
    TPlayer* other = CompletePlayer(QStringLiteral("Other"), QStringLiteral("W2"));
    TPlayer* man = CompletePlayer(QStringLiteral("Man"), QStringLiteral("M1"));
    man->FGender = gdMen;
    TEvent* ms = Event(QStringLiteral("MS"), gdMen);
    TEvent* ws = Event(QStringLiteral("WS"), gdWomen);
    TEvent* xd = Event(QStringLiteral("XD"), gdMixed, true);
    TEvent* wd = Event(QStringLiteral("WD"), gdWomen, true);
    Enter(woman, ms);
    Enter(man, ws);
    // Two women in a mixed event: the finding goes to both players of the pair, not just to the
    // first.
    Enter(woman, xd, other);
    Enter(man, wd);
    TPlayerCheckOptions options = Only(pcEvents);
    // Raised well above the entries made here, so that no doubles limit adds a line to the lists
    // below.
    options.MaxDoubles = 9;
    CheckPlayers(&FTournament, options);
    EXPECT_EQ(Findings(woman), (QStringList{QStringLiteral("is entered in a mens event: %1").arg(ms->FullName()),
                                            QStringLiteral("plays %1 with a partner of the same gender").arg(xd->FullName())}));
    EXPECT_EQ(Findings(other), QStringList{QStringLiteral("plays %1 with a partner of the same gender").arg(xd->FullName())});
    // The lines follow the order in which the entries were made. Within the doubles entry the
    // missing partner comes before the wrong gender.
    EXPECT_EQ(Findings(man), (QStringList{QStringLiteral("is entered in a ladies event: %1").arg(ws->FullName()),
                                          QStringLiteral("has no partner for event %1").arg(wd->FullName()),
                                          QStringLiteral("is entered in a ladies event: %1").arg(wd->FullName())}));
}

TEST_F(PlayerCheckTest, ChoicesAreStoredInTheFileWithTheirDefaults)
{
    // Read before anything is stored, so these are the defaults. 511 is 256 + 128 + ... + 1, the
    // nine lowest bits all set.
    const TPlayerCheckOptions defaults = ReadPlayerCheckOptions();
    EXPECT_EQ(defaults.Checks, 511);
    EXPECT_EQ(defaults.MaxEvents, 3);
    EXPECT_EQ(defaults.MaxMixed, 3);
    TPlayerCheckOptions options;
    options.Checks = pcGender | pcEmail;
    options.MaxEvents = 5;
    options.MaxSingles = 2;
    options.MaxDoubles = 1;
    // Zero must come back as zero; taking it for a missing value would give the default of 3.
    options.MaxMixed = 0;
    WritePlayerCheckOptions(options);
    Reopen();
    // The two chosen bits add up to 256 + 2 = 258. The fallback passed here is 511, so a setting
    // that never reached the file would show up as a different number.
    EXPECT_EQ(ReadSettingInteger(QStringLiteral("playercheck"), 511), 258);
    const TPlayerCheckOptions read = ReadPlayerCheckOptions();
    EXPECT_EQ(read.MaxEvents, 5);
    EXPECT_EQ(read.MaxSingles, 2);
    EXPECT_EQ(read.MaxDoubles, 1);
    EXPECT_EQ(read.MaxMixed, 0);
}

} // namespace
