// Taking group entries of a club's online registration into a tournament file: the registering club and its
// payments, both players, the stage an entry ends in with its wild card and seeds, rankings, judo withdrawals,
// and a group entry that fails.
#include "tests/online/OnlineEntryFixture.h"

using namespace reply;

namespace {
// The two names and the gender are fixed here, and Join puts whatever a test passes in `more`
// behind them, so a test spells out just the fields it is about. `id` is the name of the group
// itself, Player1 or Player2 in these tests.
QString PlayerGroup(const char* id, const QString& memberID, const QString& last,
                    std::initializer_list<QString> more = {})
{
    return G(QString::fromLatin1(id),
             {S("MemberID", memberID), S("LastName", last), S("FirstName", "First"), I("GenderID", 1), Join(more)});
}
// An event ID of 0 is used for judo withdrawals, which name a league through `more` instead of an
// event.
QString GroupEntry(int eventID, int acceptType, std::initializer_list<QString> more)
{
    return Line({I("EventID", eventID), I("AcceptTypeID", acceptType), Join(more)});
}
// Each registration built here names the same club, C-9, with the same contact and comment, so a
// test can look for those texts or for a comment written twice. `more` adds fields at the level of
// the registration, such as its payments, not fields of a group entry.
QString Registration(int status, std::initializer_list<QString> groupEntries, std::initializer_list<QString> more = {})
{
    return Record({I("Status", status), I("OnlineEntryMethodID", 2), S("FirstName", "Carl"), S("LastName", "Contact"),
                   S("PhoneHome", "010-123"), S("Email", "club@example.org"), S("Comments", "Three pairs"),
                   D("EntryDate", 2026, 3, 1), G("Group", {S("Name", "TC Club"), S("Number", "C-9")}),
                   G("GroupEntries", groupEntries), Join(more)});
}
// Provider 17 and an amount of 40 equal the row that the booking test stores beforehand, so there
// the transaction code is what tells the two payments apart.
QString Payment(const QString& amount, const QString& code)
{
    return Line({F("Amount", amount), S("TransactionCode", code), I("PaymentProviderID", 17),
                 D("TimeStamp", 2026, 3, 2, 12, 0)});
}
} // namespace

class GroupEntryTakingTest : public OnlineEntryTest {};

TEST_F(GroupEntryTakingTest, AWithdrawnGroupEntryOutsideJudoEndsOnTheExcludeListWithBothPlayersMade)
{
    LoadReply(FReply, {Registration(0, {GroupEntry(MensDoubles, 100,
                                                   {PlayerGroup("Player1", "G-1", "One", {F("Weight", "71.5")}),
                                                    PlayerGroup("Player2", "G-2", "Two", {I("NameTypeID", 1)})})})});
    // The result holds one flag for each group entry, in the order of the registration. A pair is
    // one group entry, so two players still give one flag.
    EXPECT_EQ(TakeGroupEntries(), QList<bool>{true});
    // The checks follow a Reload so that they read what was written to the file, not just the
    // model as the taking left it.
    Reload();
    TPlayer* one = Player("G-1");
    TPlayer* two = Player("G-2");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->FEntryMethod, 1);
    EXPECT_EQ(one->FEntryDate, EncodeDate(2026, 3, 1)) << "the registration's date";
    EXPECT_EQ(two->FHasAsianName, true);
    const TEntry* entry = EntryOf("G-1", MensDoubles);
    ASSERT_NE(entry, nullptr);
    // Both members lead to the same object: the pair shares one entry instead of each player
    // getting his own.
    EXPECT_EQ(entry, EntryOf("G-2", MensDoubles));
    EXPECT_EQ(entry->FAcceptType, 100);
    // The registration itself has status 0, so the accept type 100 of the group entry is enough to
    // put it on the exclude list.
    EXPECT_EQ(StageTypeOf(entry), stExclude);

    const TClub* club = FTournament.Clubs->FindClubID("C-9");
    ASSERT_NE(club, nullptr);
    EXPECT_EQ(club->FName, "TC Club");
    EXPECT_EQ(club->FContact, "Carl Contact");
    EXPECT_EQ(club->FPhone, "010-123");
    EXPECT_EQ(club->FEmail, "club@example.org");
    EXPECT_TRUE(club->FMemo.endsWith("Three pairs"));
}

TEST_F(GroupEntryTakingTest, TheAcceptTypeWildCardAndWithdrawalsDecideTheStageAndItsSeeds)
{
    // The last three columns are the expected result. Organizer accept type 3 wins over a
    // withdrawal: status 100 with accept type 2 still gives the main draw, with stage status 1 and
    // seed 3. Partner status 2 undoes that again and gives the exclude list. The event counts too,
    // as accept type 2 means qualifying in men's singles but alternates in women's singles.
    const struct {
        int Status; // of the registration
        int Event;
        int Accept;
        int Organizer;
        int Partner; // PartnerStatus
        int Stage;
        int StageStatus;
        int Seed;
    } cases[] = {
        {0, MensSingles, 1, 0, 0, stMainDraw, 0, 3},   {0, MensSingles, 2, 0, 0, stQualifying, 0, 5},
        {0, MensSingles, 3, 0, 0, stAlternates, 0, 0}, {0, WomensSingles, 2, 0, 0, stAlternates, 0, 0},
        {100, MensSingles, 1, 0, 0, stExclude, 0, 0},  {100, MensSingles, 2, 3, 0, stMainDraw, 1, 3},
        {100, MensSingles, 1, 3, 2, stExclude, 0, 0},  {0, MensSingles, 100, 3, 0, stMainDraw, 1, 3},
        {0, MensSingles, 1, 0, 3, stMainDraw, 0, 3},
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        SCOPED_TRACE(n);
        // The cases share one fixture, so each gets a member ID of its own, S-1 to S-9; otherwise
        // EntryOf could find the entry of an earlier round.
        const QString member = QStringLiteral("S-%1").arg(n);
        // Both seeds are sent in each case, so the stored one shows which was chosen: 3 in the
        // main draw, 5 in qualifying, and 0 on the alternates and exclude lists.
        LoadReply(
            FReply,
            {Registration(c.Status, {GroupEntry(c.Event, c.Accept,
                                                {I("OrganizerAcceptTypeID", c.Organizer), I("PartnerStatus", c.Partner),
                                                 I("AcceptPosition", n), I("Seed1", 3), I("QSeed1", 5),
                                                 PlayerGroup("Player1", member, "Seeded")})})});
        EXPECT_EQ(TakeGroupEntries(), QList<bool>{true});
        Reload();
        const TEntry* entry = EntryOf(member, c.Event);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(StageTypeOf(entry), c.Stage);
        EXPECT_EQ(entry->FAcceptType, c.Accept);
        EXPECT_EQ(entry->FAcceptPosition, n);
        EXPECT_EQ(entry->FPartnerWanted, c.Partner == 3);
        // An entry must end in exactly one stage, and the two Get(0) calls below need that element
        // to exist.
        ASSERT_EQ(entry->FStageEntries->Count(), 1);
        EXPECT_EQ(entry->FStageEntries->Get(0)->FStatus, c.StageStatus);
        EXPECT_EQ(entry->FStageEntries->Get(0)->FSeed1, c.Seed);
    }
}

TEST_F(GroupEntryTakingTest, ARegistrationsPaymentIsBookedOnceOnTheClub)
{
    Exec("insert into club (id, name, clubid) values (1, 'Old Name', 'C-9')");
    // This row has the amount and type of the incoming payment but an empty code. Matching on
    // amount and type alone would take it for the incoming one and put the new code on it.
    Exec("insert into payment (id, club, amount, paymentdate, paymenttype, code) values (1, 1, 40, 46000, 17, '')");
    Reload();
    // The payments belong to the registration, while the taking goes by group entry. Two entries
    // therefore give two chances to book the same payment.
    LoadReply(FReply, {Registration(0,
                                    {GroupEntry(MensSingles, 1, {PlayerGroup("Player1", "P-1", "One")}),
                                     GroupEntry(MensSingles, 1, {PlayerGroup("Player1", "P-2", "Two")})},
                                    {G("OnlinePayments", {Payment("40", "TX-CLUB"),
                                                          Line({F("Amount", "5"), I("PaymentProviderID", 1)})})})});
    EXPECT_EQ(TakeGroupEntries(), (QList<bool>{true, true}));
    // Taking the same data again, with no Reload in between, must find the club and the payment
    // that the first run made. Two entries in two runs are four chances for a duplicate, and one
    // row is expected.
    EXPECT_EQ(TakeGroupEntries(), (QList<bool>{true, true}));
    Reload();
    EXPECT_EQ(Count("club"), 1) << "the club is found by its club ID";
    EXPECT_EQ(Scalar("select name from club").toString(), "TC Club");
    EXPECT_EQ(Scalar("select count(*) from payment where club = 1 and code = 'TX-CLUB'").toInt(), 1);
    EXPECT_EQ(Scalar("select count(*) from payment where code = ''").toInt(), 1)
        << "a payment without code is not adopted";
    EXPECT_EQ(Scalar("select count(*) from payment where player is not null").toInt(), 0);
    // The pattern matches a memo that holds the comment twice, so a count of 0 shows that repeated
    // taking did not append it again.
    EXPECT_EQ(Scalar("select count(*) from club where memo like '%Three pairs%Three pairs%'").toInt(), 0);
}

TEST_F(GroupEntryTakingTest, ARankingIsWrittenOnlyWhenItDiffers)
{
    StorePlayer(1, "R-1", "Ranked", "Rob");
    // The first ranking and points belong to singles, the second to doubles. Both start with
    // values that differ from the points sent below, so a change in either shows.
    Exec("update player set ranking1 = 5, points1 = 10, ranking2 = 7, points2 = 20 where id = 1");
    Reload();
    // Singles sends rank 5, which is already stored, so its 99 points must not replace the 10.
    // Doubles sends rank 4 against the stored 7, so rank and points both change, to 4 and 88.5.
    LoadReply(
        FReply,
        {Registration(
            0, {GroupEntry(MensSingles, 1,
                           {PlayerGroup("Player1", "R-1", "Ranked", {I("SeedRank", 5), F("SeedPoints", "99")})}),
                GroupEntry(MensDoubles, 1,
                           {PlayerGroup("Player1", "R-1", "Ranked", {I("SeedRank", 4), F("SeedPoints", "88.5")}),
                            PlayerGroup("Player2", "R-2", "Partner", {I("SeedRank", 9), F("SeedPoints", "1")})})})});
    EXPECT_EQ(TakeGroupEntries(), (QList<bool>{true, true}));
    Reload();
    const TPlayer* ranked = Player("R-1");
    EXPECT_EQ(ranked->FRanking1, 5);
    EXPECT_EQ(ranked->FPoints1, 10) << "the same ranking leaves the points";
    EXPECT_EQ(ranked->FRanking2, 4);
    EXPECT_EQ(ranked->FPoints2, 88.5);
    // The partner had no row before, so his ranking arrives together with the new player.
    EXPECT_EQ(Player("R-2")->FRanking2, 9);
    EXPECT_EQ(Player("R-2")->FPoints2, 1);
}

TEST_F(GroupEntryTakingTest, InOrganisation34APlayerCarriesHisClubsDistrictCodeAsState)
{
    Exec("insert into district (id, name, code) values (1, 'North', 'N-1')");
    Exec("insert into club (id, name, clubid, district) values (1, 'Partner Club', 'C-P', 1)");
    Reload();
    // The organisation is set on the model after one Reload and set back before the next, so the
    // checks read the states that were stored while it was 34.
    FTournament.FOrganization = 34;
    // The two players get their district code by different ways. The club of O-1 is new and brings
    // its district S-2 as a nested group. The club of O-2 comes without a district, so N-1 can
    // come only from the district row stored with C-P.
    LoadReply(
        FReply,
        {Registration(0, {GroupEntry(MensDoubles, 1,
                                     {PlayerGroup("Player1", "O-1", "One",
                                                  {G("Group", {S("Name", "New Club"), S("Number", "C-N"),
                                                               G("Group", {S("Name", "South"), S("Number", "S-2")})})}),
                                      PlayerGroup("Player2", "O-2", "Two",
                                                  {G("Group", {S("Name", "Renamed"), S("Number", "C-P")})})})})});
    EXPECT_EQ(TakeGroupEntries(), QList<bool>{true});
    FTournament.FOrganization = 0;
    Reload();
    EXPECT_EQ(Player("O-1")->FState, "S-2");
    ASSERT_NE(Player("O-1")->FClub, nullptr);
    EXPECT_EQ(Player("O-1")->FClub->FName, "New Club");
    ASSERT_NE(Player("O-1")->FClub->FDistrict, nullptr) << "the club's whole row is stored";
    EXPECT_EQ(Player("O-1")->FClub->FDistrict->FName, "South");
    EXPECT_EQ(Player("O-2")->FState, "N-1");
    EXPECT_EQ(Player("O-2")->FClub->FName, "Partner Club") << "the partner's club as it was";
}

TEST_F(GroupEntryTakingTest, ADeletedGroupEntryRemovesThePairsEntryInEitherOrder)
{
    StorePlayer(1, "D-1", "One", "A");
    StorePlayer(2, "D-2", "Two", "B");
    // The stored pair has D-2 first and D-1 second, the reverse of the group entry below, so a
    // comparison in one order would not find it.
    Exec("insert into entry (id, event, player1, player2) values (60, 2, 2, 1)");
    Reload();
    // D-1 is sent with another last name, so that any writing of player data during the removal
    // would show in the check on FName.
    LoadReply(FReply, {Registration(0, {GroupEntry(MensDoubles, 101,
                                                   {PlayerGroup("Player1", "D-1", "Changed"),
                                                    PlayerGroup("Player2", "D-2", "Two")})})});
    EXPECT_EQ(TakeGroupEntries(), QList<bool>{true});
    Reload();
    EXPECT_EQ(Count("entry"), 0);
    EXPECT_EQ(Player("D-1")->FName, "One") << "nothing else is written";
}

TEST_F(GroupEntryTakingTest, AJudoWithdrawalRemovesEntriesWithoutMatchesAndKeepsAnAthleteWithAPayment)
{
    Exec("insert into league (id, name) values (1, 'U18')");
    Exec("insert into league (id, name) values (2, 'Seniors')");
    // Events 1 and 3 share the league that the withdrawals name, while event 2, the men's doubles,
    // lies in another. With event ID 0 the league alone decides which entries are meant.
    Exec("update event set league = 1 where id in (1, 3)");
    Exec("update event set league = 2 where id = 2");
    StorePlayer(1, "J-1", "Played", "A", {MensSingles, WomensSingles, MensDoubles}); // entries 101-103
    StorePlayer(2, "J-2", "Paid", "B", {MensSingles});                               // entry 104
    StorePlayer(3, "J-3", "Alone", "C", {MensSingles});                              // entry 105
    // Entry 102 is the women's singles entry of J-1, so of his two entries in the named league one
    // has a match and the other has none.
    StoreMatch(102, WomensSingles);
    Exec("insert into payment (id, player, amount, paymenttype) values (1, 2, 25, 1)");
    Reload();
    FTournament.FSport = spJudo;
    QList<QString> entries;
    // The last name sent for all three, Judoka, equals none of the stored names, so an overwritten
    // player would be noticed.
    for (const char* member : {"J-1", "J-2", "J-3"})
        entries << GroupEntry(0, 100,
                              {I("LeagueTypeID", 1), PlayerGroup("Player1", QString::fromLatin1(member), "Judoka")});
    LoadReply(FReply, {Registration(0, {entries[0], entries[1], entries[2]})});
    EXPECT_EQ(TakeGroupEntries(), (QList<bool>{true, true, true}));
    Reload();
    EXPECT_EQ(EntryOf("J-1", MensSingles), nullptr);
    EXPECT_NE(EntryOf("J-1", WomensSingles), nullptr) << "an entry with matches stays";
    EXPECT_NE(EntryOf("J-1", MensDoubles), nullptr) << "another league";
    ASSERT_NE(Player("J-2"), nullptr) << "his payment keeps him";
    // The payment protects the athlete and not his entry, which is removed all the same.
    EXPECT_TRUE(Player("J-2")->FEntries->IsEmpty());
    EXPECT_EQ(Count("payment"), 1);
    EXPECT_EQ(Player("J-3"), nullptr) << "nothing else referred to him";
    EXPECT_EQ(Player("J-1")->FName, "Played") << "a withdrawal writes no player data";
}

TEST_F(GroupEntryTakingTest, AGroupEntryTheFileRefusesLeavesNothingOfItAndTheNextGoesOn)
{
    // The trigger makes SQLite itself fail the insert of member BAD with an error, while inserts
    // of other players pass.
    Exec("create trigger refuse_player before insert on player when new.memberid = 'BAD' "
         "begin select raise(abort, 'refused by the test'); end");
    // The refused entry stands first and shares its club and payment with the second. These must
    // still be there once at the end, whatever became of the first attempt.
    LoadReply(FReply, {Registration(0,
                                    {GroupEntry(MensSingles, 1, {PlayerGroup("Player1", "BAD", "Refused")}),
                                     GroupEntry(MensSingles, 1, {PlayerGroup("Player1", "OK", "Taken")})},
                                    {G("OnlinePayments", {Payment("40", "TX-1")})})});
    EXPECT_EQ(TakeGroupEntries(), (QList<bool>{false, true}));
    // The first pass looks at the model in memory, where remains of the refused entry could
    // linger, and the second at what the file holds after the Reload that ends the first.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "model as left" : "model read again");
        EXPECT_EQ(Player("BAD"), nullptr);
        ASSERT_NE(Player("OK"), nullptr);
        EXPECT_NE(EntryOf("OK", MensSingles), nullptr);
        Reload();
    }
    // The row counts catch what the lookups by member ID can't see, such as an entry left without
    // its player or a club made twice.
    EXPECT_EQ(Count("player"), 1);
    EXPECT_EQ(Count("entry"), 1);
    EXPECT_EQ(Count("club"), 1);
    EXPECT_EQ(Count("payment"), 1);
}
