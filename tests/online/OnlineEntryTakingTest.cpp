// Taking entrant records into a tournament file: new players and their data, payments, the events left,
// doubles pairs, withdrawals, accept types and stages, the deleted-entrants list, and all-or-nothing records.
#include "tests/online/OnlineEntryFixture.h"

#include "database/DatamodSettings.h"
#include "platform/db/Command.h"
#include "platform/db/Connection.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Edition.h"
#include "platform/ui/Launchers.h"

using namespace reply;

namespace {
// An entrant's identity items.
QString Who(int onlineID, const QString& memberID, const QString& last, const QString& first)
{
    // The OnlineEntryID is stored as the player's FOnlineEntrantID. A test that wants a record to
    // meet a player already in the file gives StorePlayer the same number and member number.
    return I("OnlineEntryID", onlineID) + S("MemberID", memberID) + S("LastName", last) + S("FirstName", first);
}
// Names the event by RemoteCode alone, which is matched with the event's foreign ID. The women's
// singles of the fixture has none, so tests write out its line by hand with an ID.
QString EventLine(const QString& code, int acceptType, std::initializer_list<QString> more = {})
{
    return G("Event", {S("RemoteCode", code), I("AcceptTypeID", acceptType), Join(more)});
}
// The payer and the time stamp are fixed, so payments differ only in provider, amount and code.
// Taking one in twice thus offers the file exactly the same payment again.
QString Payment(int provider, const QString& amount, const QString& code)
{
    return Line({F("Amount", amount), S("TransactionCode", code), I("PaymentProviderID", provider),
                 S("PayerID", "NL00BANK"), S("PayerName", "J. Payer"), D("TimeStamp", 2026, 5, 1, 10, 30)});
}
} // namespace

class OnlineEntryTakingTest : public OnlineEntryTest {
  protected:
    // The member numbers of the players on the disk, as another connection reads the file: only what was
    // committed.
    QString StoredMemberIDs()
    {
        TDBConnection reader;
        reader.OpenReadOnly(FModule.TournamentFileName());
        TDBCommand query(&reader);
        // The inner select sorts before group_concat joins, so the result can be compared as one
        // text such as "B-1,B-3". A file without players gives an empty text.
        query.SetCommandText(
            QStringLiteral("select group_concat(memberid, ',') from (select memberid from player order by memberid)"));
        return query.ExecuteScalar().toString();
    }
    // Three new entrants, the second refused by the file when refuseSecond.
    void LoadThreeEntrants(bool refuseSecond)
    {
        // The trigger is made in either case and fires only for the code REFUSED. Its abort undoes
        // just the one insert and leaves the transaction open, so removing the rest of the record
        // is up to the taker.
        Exec("create trigger refuse_payment before insert on payment when new.code = 'REFUSED' "
             "begin select raise(abort, 'refused by the test'); end");
        // Each entrant leaves different traces to look for: the first two bring a club of their
        // own, the second also a doubles line, which leads to an online entry row, and the third
        // has neither.
        LoadReply(FReply, {Record({Who(6001, "B-1", "First", "Fay"), S("Club", "TC One"),
                                   G("Events", {EventLine("R-MS", 1)}), G("OnlinePayments", {Payment(2, "10", "OK-1")})}),
                           Record({Who(6002, "B-2", "Second", "Sam"), S("Club", "TC Two"),
                                   G("Events", {EventLine("R-MS", 1), EventLine("R-MD", 1)}),
                                   G("OnlinePayments", {Payment(2, "10", refuseSecond ? "REFUSED" : "OK-2")})}),
                           Record({Who(6003, "B-3", "Third", "Tom"), G("Events", {EventLine("R-MS", 1)}),
                                   G("OnlinePayments", {Payment(2, "10", "OK-3")})})});
    }
};

TEST_F(OnlineEntryTakingTest, ANewPlayerWithoutEventsIsAddedWithHisDataPaymentsAvailabilityAndAnswers)
{
    TCountry* netherlands = FTournament.Countries->Add();
    netherlands->FOrvaneCode = QStringLiteral("NED");
    QString unavailable = QString(32, u'0') + QStringLiteral("1111");
    // The record has no Events group at all, which is not the same as an empty one. Without the
    // group the player is added with no entries; with an empty group a newcomer counts as
    // withdrawn from everything and is not added.
    LoadReply(FReply,
              {Record({Who(501, "M-1", "Jansen", "Piet"),
                       S("Middlename", "van"),
                       S("Code", "F-77"),
                       S("UserCode", "pj"),
                       S("Address1", "Dorpsstraat 1"),
                       S("PostalCode", "1234 AB"),
                       S("City", "Utrecht"),
                       S("Country", "NED"),
                       S("PhoneMobile", "0612345678"),
                       S("Email", "piet@example.org"),
                       D("EntryDate", 2026, 4, 20, 9, 15),
                       I("GenderID", 1),
                       D("DOB", 1990, 2, 3),
                       S("Club", "TC Oost"),
                       G("Incasso",
                         {B("IncassoAllowed", true), S("AccountNumber", "NL91ABNA"), S("AccountHolder", "P Jansen")}),
                       G("Options", {B("PlayInPreviousWeek", true)}),
                       G("OnlinePayment", {F("AdditionalAmount", "2.5")}),
                       G("OnlinePayments", {Payment(2, "15", "TX-1"), Payment(1, "99", "NEVER")}),
                       G("Availability", {Line({D("Date", 2026, 6, 1, 13, 0), S("Availability", unavailable)})}),
                       G("FormItems",
                         {Line({I("ID", ShirtItem), S("Value", "XL")}), Line({I("ID", DinnerItem), I("Quantity", 2)}),
                          Line({I("ID", ParkingItem), I("Quantity", 1)}), Line({I("ID", 99), I("Quantity", 5)})}),
                       S("Comments", "Vegetarian")})});
    QStringList log;
    TOnlineEntryTaker taker(FReply);
    taker.OnLog = [&](const QString& line) { log << line; };
    EXPECT_EQ(TakeAll(taker), QList<bool>{true});
    // The expected line is built from the model's own FormatName, so the test depends on the
    // wording of the log but not on how names are put together.
    EXPECT_EQ(log, QStringList{QStringLiteral("%1 (M-1) added").arg(Player("M-1")->FormatName())});

    // From here on the values come from the file, so a field that was set in the model but never
    // saved would fail.
    Reload();
    TPlayer* p = Player("M-1");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->FName, "Jansen");
    EXPECT_EQ(p->FFirstName, "Piet");
    EXPECT_EQ(p->FMiddleName, "van");
    EXPECT_EQ(p->FForeignID, "F-77");
    EXPECT_TRUE(p->FValidated);
    EXPECT_EQ(p->FUserCode, "pj");
    EXPECT_EQ(p->FAddress, "Dorpsstraat 1");
    EXPECT_EQ(p->FCity, "Utrecht");
    EXPECT_EQ(p->FMobile, "0612345678");
    EXPECT_EQ(p->FEmail, "piet@example.org");
    EXPECT_EQ(p->FGender, 1);
    EXPECT_EQ(p->FEntryMethod, 1);
    EXPECT_EQ(p->FOnlineEntrantID, 501);
    EXPECT_GT(p->FEntryDate, 0);
    EXPECT_EQ(p->FOnlineEntrantDate, p->FEntryDate);
    EXPECT_GT(p->FDateOfBirth, 0);
    EXPECT_EQ(p->FBankAccount, "NL91ABNA");
    EXPECT_EQ(p->FBankAccountName, "P Jansen");
    EXPECT_TRUE(p->FPlaysPreviousWeek);
    // 2.5 is 25000 in raw units. An additional amount raises what the player owes, so it is kept
    // as a discount with the opposite sign.
    EXPECT_EQ(p->FDiscount.Raw(), -25000) << "the additional amount, as a discount";
    EXPECT_TRUE(p->FMemo.endsWith("Vegetarian"));
    ASSERT_NE(p->FClub, nullptr);
    EXPECT_EQ(p->FClub->FName, "TC Oost");
    EXPECT_TRUE(p->FEntries->IsEmpty());
    EXPECT_TRUE(p->FOnlineEntryInfo.isEmpty());
    EXPECT_TRUE(FTournament.PlayersList->Contains(p));

    // Two payments were sent. Provider 1 has no payment method, so its 99 is dropped, while
    // provider 2 is booked as method 6.
    ASSERT_EQ(p->FPayments->Count(), 1) << "an unknown provider is never booked";
    const TPayment* payment = p->FPayments->Get(0);
    EXPECT_EQ(payment->FPaymentType, 6);
    EXPECT_EQ(payment->FAmount.Raw(), 150000);
    EXPECT_EQ(payment->FCode, "TX-1");
    EXPECT_EQ(payment->FPayerID, "NL00BANK");
    EXPECT_EQ(payment->FPayerName, "J. Payer");

    ASSERT_EQ(p->FAvailability->Count(), 1);
    const TAvailability* availability = p->FAvailability->Get(0);
    EXPECT_EQ(availability->FObjectType, 1);
    EXPECT_EQ(availability->FObjectID, p->ID());
    // The line was sent with the time 13:00, which must be cut off.
    EXPECT_EQ(availability->FDate, EncodeDate(2026, 6, 1)) << "the day only";
    // The text sent ended after 36 characters. The 60 quarter hours after it are stored as zeros,
    // which fills the day up to 96.
    EXPECT_EQ(availability->AsBitString(), QString(32, u'0') + QStringLiteral("1111") + QString(60, u'0'));

    ASSERT_EQ(p->FPlayerEntryFormItems->Count(), 3) << "an item the tournament does not have is skipped";
    // The three answers are told apart by their item, as their order is not part of the test. The
    // text item takes its answer from Value, the number and yes/no items from Quantity.
    for (const TPlayerEntryFormItem* answer : p->FPlayerEntryFormItems->Items()) {
        if (answer->FEntryFormItem->ID() == ShirtItem)
            EXPECT_EQ(answer->FText, "XL");
        else if (answer->FEntryFormItem->ID() == DinnerItem)
            EXPECT_EQ(answer->FQuantity, 2);
        else
            EXPECT_EQ(answer->FQuantity, 1);
    }
    // The country is the tournament's by the program's code; it is not stored in the file's own table.
    EXPECT_EQ(Count("player"), 1);
}

TEST_F(OnlineEntryTakingTest, ANewcomerWithdrawnFromEveryEventIsNotAdded)
{
    // Accept type 100 on a line means withdrawn. The three records are withdrawn from both events,
    // sent with no lines at all, and withdrawn from one event only; just the last leaves something
    // to add.
    LoadReply(FReply,
              {Record({Who(601, "W-1", "Gone", "Al"), G("Events", {EventLine("R-MS", 100), EventLine("R-MD", 100)})}),
               Record({Who(602, "W-2", "Empty", "Bo"), G("Events", {})}),
               Record({Who(603, "W-3", "Half", "Cy"), G("Events", {EventLine("R-MS", 100), EventLine("R-MD", 1)})})});
    // Leaving a newcomer out is a normal result, so these records return true as well. False is
    // kept for a record that failed.
    EXPECT_EQ(TakeAll(), (QList<bool>{true, true, true}));
    EXPECT_EQ(Player("W-1"), nullptr);
    EXPECT_EQ(Player("W-2"), nullptr) << "an Events group without lines is withdrawn from everything";
    ASSERT_NE(Player("W-3"), nullptr);
    EXPECT_EQ(Scalar("select count(*) from player where memberid in ('W-1', 'W-2')").toInt(), 0);
    EXPECT_EQ(EntryOf("W-3", MensSingles), nullptr) << "no entry made for a withdrawn line";
    EXPECT_NE(EntryOf("W-3", MensDoubles), nullptr);
    // The info text lists every line sent, the withdrawn one too. The two spaces and the empty
    // brackets after MD are the places of the partner's name and member number, neither of which
    // was given.
    EXPECT_EQ(Player("W-3")->FOnlineEntryInfo, "MS [Withdrawn]\r\nMD  ()\r\n");
}

TEST_F(OnlineEntryTakingTest, TheSameRecordTakenInTwiceLeavesTheFileAsItWas)
{
    // The record touches each table that a repeat could fill twice. Its partner name belongs to
    // nobody in the file, so the doubles entry stays open and is looked at again the second time.
    LoadReply(FReply,
              {Record({Who(701, "T-1", "Twice", "Tom"), S("Club", "TC Twice"), S("Comments", "Late arrival"),
                       G("Events", {EventLine("R-MS", 1), EventLine("R-MD", 3, {S("PartnerName", "Nobody Known")})}),
                       G("OnlinePayments", {Payment(5, "20.00", "TX-9")}),
                       G("Availability", {Line({D("Date", 2026, 6, 2), S("Availability", "1")})})})});
    // Whole rows are compared, not just counted. The stageentry rows name their entry by ID, so an
    // entry that was deleted and made anew under another ID would show as a difference too.
    const auto dump = [this] {
        QList<QStringList> rows;
        for (const char* sql :
             {"select name, firstname, memberid, club, memo, onlineentryinfo, discount from player",
              "select event, player1, player2, accepttype, acceptposition, onlinepartner, signedin from entry",
              "select entry, stage, status, seed1 from stageentry", "select name from club",
              "select player, amount, paymentdate, paymenttype, code from payment",
              "select objecttype, objectid, day, hex(availability) from availability",
              "select player, event, partner, partnermemberid from onlineentry"})
            rows += Rows(QString::fromLatin1(sql));
        return rows;
    };
    EXPECT_EQ(TakeAll(), QList<bool>{true});
    const QList<QStringList> once = dump();
    // There is no Reload in between: the second take-in meets the model and the reply just as the
    // first one left them, though with a new taker.
    EXPECT_EQ(TakeAll(), QList<bool>{true});
    EXPECT_EQ(dump(), once);
    // The comparison above would also hold if both passes had written nothing. The counts show
    // that the first one did its work.
    EXPECT_EQ(Count("payment"), 1);
    EXPECT_EQ(Count("entry"), 2);
    EXPECT_EQ(Player("T-1")->FMemo.count("Late arrival"), 1) << "comments are appended once";
}

TEST_F(OnlineEntryTakingTest, AHandEnteredPaymentWithoutCodeTakesTheTransactionCode)
{
    StorePlayer(1, "P-1", "Payer", "Pia", {}, 801);
    // Two stored payments of the same amount without a code, differing in type: 6 is the method of
    // provider 2, which the reply sends, and 7 is that of provider 3. Only the first may be taken
    // for the payment in the reply.
    Exec("insert into payment (id, player, amount, paymentdate, paymenttype, code) values (1, 1, 15, 46000, 6, '')");
    Exec("insert into payment (id, player, amount, paymentdate, paymenttype, code) values (2, 1, 15, 46000, 7, '')");
    Reload();
    LoadReply(FReply, {Record({Who(801, "P-1", "Payer", "Pia"), G("OnlinePayments", {Payment(2, "15", "TX-HAND")})})});
    EXPECT_EQ(TakeAll(), QList<bool>{true});
    EXPECT_EQ(Count("payment"), 2) << "no second payment";
    EXPECT_EQ(Scalar("select code from payment where id = 1").toString(), "TX-HAND");
    EXPECT_EQ(Scalar("select code from payment where id = 2").toString(), "") << "another method";
}

TEST_F(OnlineEntryTakingTest, APlayerWhoLeftAnEventLosesTheEntryUnlessItHasMatchesOrIsAnotherTournaments)
{
    StorePlayer(1, "L-1", "Leaver", "Lou", {MensSingles, WomensSingles, OtherSingles}, 901); // entries 101-103
    StorePlayer(2, "L-2", "Played", "Pat", {MensSingles, WomensSingles}, 902);               // entries 104-105
    StoreMatch(105, WomensSingles);
    Reload();
    // The rule under test hangs on this match, so make sure that it was read and linked to the
    // entry before anything is taken in.
    ASSERT_EQ(EntryOf("L-2", WomensSingles)->FMatches->Count(), 1);
    // Both records name the men's singles only. Being absent from a record's Events group is what
    // counts as leaving the event; no line with a withdrawn status is needed.
    LoadReply(FReply, {Record({Who(901, "L-1", "Leaver", "Lou"), G("Events", {EventLine("R-MS", 1)})}),
                       Record({Who(902, "L-2", "Played", "Pat"), G("Events", {EventLine("R-MS", 1)})})});
    EXPECT_EQ(TakeAll(), (QList<bool>{true, true}));
    Reload();
    EXPECT_NE(EntryOf("L-1", MensSingles), nullptr);
    EXPECT_EQ(EntryOf("L-1", WomensSingles), nullptr) << "left on the service";
    EXPECT_NE(EntryOf("L-1", OtherSingles), nullptr) << "belongs to another tournament of the file";
    EXPECT_NE(EntryOf("L-2", WomensSingles), nullptr) << "an entry with matches stays";
    // Entry 102 was the leaver's second one, the women's singles. Its row must be gone from the
    // file, not merely from the model.
    EXPECT_EQ(Scalar("select count(*) from entry where id = 102").toInt(), 0);
}

TEST_F(OnlineEntryTakingTest, APairEnteredByBothPlayersEndsInOneEntryInEitherOrder)
{
    // Each record names the other player by member number and by name, so whichever is taken in
    // second can find the first.
    const QString anna =
        Record({Who(1001, "D-A", "Able", "Anna"),
                G("Events", {EventLine("R-MD", 1, {S("PartnerMemberID", "D-B"), S("PartnerName", "Bea Baker")})})});
    const QString bea =
        Record({Who(1002, "D-B", "Baker", "Bea"),
                G("Events", {EventLine("R-MD", 1, {S("PartnerMemberID", "D-A"), S("PartnerName", "Anna Able")})})});
    for (bool annaFirst : {true, false}) {
        SCOPED_TRACE(annaFirst ? "Anna first" : "Bea first");
        // The second round has to start from an empty file again. The Reload after it is needed as
        // well, since the model would otherwise still hold the pair of the first round.
        for (const char* table : {"player", "entry", "stageentry", "onlineentry"})
            Exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        Reload();
        if (annaFirst)
            LoadReply(FReply, {anna, bea});
        else
            LoadReply(FReply, {bea, anna});
        // Each record taken in from its own download: the first finds no partner yet.
        for (TXMLNode* record : OnlineEntryRecords(FReply)) {
            // With both records in one document the taker could look the partner up in the reply.
            // Wrapping each record in a reply of its own leaves only the players and entries
            // already in the tournament to find him by.
            TXZJSync single(QString::fromLatin1(OnlineEntriesAction));
            single.LoadFromString(QStringLiteral("<ORVANEXML><GROUP ID=\"Result\">") + record->AsString() +
                                  QStringLiteral("</GROUP></ORVANEXML>"));
            TOnlineEntryTaker taker(single);
            EXPECT_TRUE(taker.EntryToTournament(OnlineEntryRecords(single).first()));
        }
        Reload();
        ASSERT_EQ(Event(MensDoubles)->FEntries->Count(), 1);
        const TEntry* entry = Event(MensDoubles)->FEntries->Get(0);
        // Who becomes the first player depends on the order of the records, so either arrangement
        // is accepted.
        EXPECT_TRUE((entry->FPlayer1 == Player("D-A") && entry->FPlayer2 == Player("D-B")) ||
                    (entry->FPlayer1 == Player("D-B") && entry->FPlayer2 == Player("D-A")));
        EXPECT_EQ(StageTypeOf(entry), stMainDraw);
        // Counted over all events: an entry left behind for one of the two alone would make it 2.
        EXPECT_EQ(Count("entry"), 1);
        EXPECT_EQ(Count("onlineentry"), 2) << "each player's own line";
    }
}

TEST_F(OnlineEntryTakingTest, APartnerFoundInTheReplyJoinsTheEntryMadeForThePlayer)
{
    // Neither line has a PartnerMemberID. The names are given as first name and last name, and
    // must be matched with the LastName and FirstName items of the other record.
    LoadReply(FReply, {Record({Who(1101, "F-A", "Able", "Anna"),
                               G("Events", {EventLine("R-MD", 1, {S("PartnerName", "Bea Baker")})})}),
                       Record({Who(1102, "F-B", "Baker", "Bea"),
                               G("Events", {EventLine("R-MD", 1, {S("PartnerName", "Anna Able")})})})});
    EXPECT_EQ(TakeAll(), (QList<bool>{true, true}));
    Reload();
    ASSERT_EQ(Event(MensDoubles)->FEntries->Count(), 1) << "found by the partner names, without member numbers";
    const TEntry* entry = Event(MensDoubles)->FEntries->Get(0);
    EXPECT_NE(entry->FPlayer2, nullptr);
}

TEST_F(OnlineEntryTakingTest, WithdrawingTheFirstPlayerOfADoublesEntryMakesThePartnerFirst)
{
    StorePlayer(1, "X-A", "Able", "Anna", {}, 1201);
    StorePlayer(2, "X-B", "Baker", "Bea", {}, 1202);
    // Anna is the first player and the online partner name is hers, naming Bea. When Anna goes,
    // Bea has to move up and that name must not stay, or Bea would be entered as her own partner.
    Exec("insert into entry (id, event, player1, player2, onlinepartner) values (50, 2, 1, 2, 'Bea Baker')");
    Exec("insert into stageentry (entry, stage) values (50, 5)");
    Reload();
    LoadReply(
        FReply,
        {Record({Who(1201, "X-A", "Able", "Anna"),
                 G("Events", {EventLine("R-MD", 100, {S("PartnerMemberID", "X-B"), S("PartnerName", "Bea Baker")})})}),
         Record({Who(1202, "X-B", "Baker", "Bea"),
                 G("Events", {EventLine("R-MD", 1, {S("PartnerName", "Someone Else")})})})});
    TOnlineEntryTaker taker(FReply);
    // Only Anna's record is taken in. Bea's is still unread by the taker's loop, but her line in
    // the same reply supplies the new partner name.
    ASSERT_TRUE(taker.EntryToTournament(OnlineEntryRecords(FReply).first()));
    Reload();
    ASSERT_EQ(Event(MensDoubles)->FEntries->Count(), 1);
    const TEntry* entry = Event(MensDoubles)->FEntries->Get(0);
    // The entry is changed in place. Its ID stays 50, so rows that refer to it, such as its stage
    // entry, keep their meaning.
    EXPECT_EQ(entry->ID(), 50);
    EXPECT_EQ(entry->FPlayer1, Player("X-B"));
    EXPECT_EQ(entry->FPlayer2, nullptr);
    EXPECT_EQ(entry->FOnlinePartner, "Someone Else") << "the partner's own online partner name";
}

TEST_F(OnlineEntryTakingTest, APartnerWhoWithdrewFromTheEventIsNobodysPartnerThere)
{
    StorePlayer(2, "Y-B", "Baker", "Bea", {MensDoubles}, 1302);
    Reload();
    // These lines withdraw by a Status of 100, the first of them while its AcceptTypeID is still
    // 1. A withdrawal can thus stand in either item, and a reader that looks only at the accept
    // type would miss it.
    LoadReply(
        FReply,
        {Record({Who(1301, "Y-A", "Able", "Anna"),
                 G("Events", {EventLine("R-MD", 1, {S("PartnerMemberID", "Y-B"), S("PartnerName", "Bea Baker")})})}),
         Record({Who(1302, "Y-B", "Baker", "Bea"),
                 G("Events", {G("Event", {S("RemoteCode", "R-MD"), I("AcceptTypeID", 1), I("Status", 100)})})}),
         // Without a RemoteCode the line's Code names the event, before its ID.
         Record({Who(1303, "Y-C", "Cole", "Cy"),
                 G("Events", {G("Event", {S("Code", "R-MS"), I("ID", 2), I("AcceptTypeID", 1), I("Status", 100)})})}),
         Record({Who(1304, "Y-D", "Dunn", "Di"),
                 G("Events", {G("Event", {S("RemoteCode", "R-MD"), S("Code", "R-MS"), I("Status", 100)})})})});
    TOnlineEntryTaker taker(FReply);
    // Returns the status of the entrant's line for that event. 0 stands both for an entrant
    // without a line there and for a member number that the reply does not hold; case is ignored,
    // as "y-b" shows.
    EXPECT_EQ(taker.PartnerEventStatus("y-b", Event(MensDoubles)), 100);
    EXPECT_EQ(taker.PartnerEventStatus("Y-B", Event(MensSingles)), 0);
    EXPECT_EQ(taker.PartnerEventStatus("nobody", Event(MensDoubles)), 0);
    // The line of Y-C has the Code of the men's singles and the ID of the doubles. The Code goes
    // first, so 100 is found under the singles and 0 under the doubles.
    EXPECT_EQ(taker.PartnerEventStatus("Y-C", Event(MensSingles)), 100);
    EXPECT_EQ(taker.PartnerEventStatus("Y-C", Event(MensDoubles)), 0);
    // Here RemoteCode and Code name different events, and RemoteCode decides.
    EXPECT_EQ(taker.PartnerEventStatus("Y-D", Event(MensDoubles)), 100);
    EXPECT_EQ(taker.PartnerEventStatus("Y-D", Event(MensSingles)), 0);
    ASSERT_TRUE(taker.EntryToTournament(OnlineEntryRecords(FReply).first()));
    const TEntry* entry = EntryOf("Y-A", MensDoubles);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->FPlayer2, nullptr);
    EXPECT_NE(EntryOf("Y-B", MensDoubles), nullptr) << "his own entry is left to his own record";
    // The name she typed is kept for the organiser to read, while the brackets for the member
    // number are empty.
    EXPECT_EQ(Player("Y-A")->FOnlineEntryInfo, "MD Bea Baker ()\r\n") << "the partner number is gone with him";
}

TEST_F(OnlineEntryTakingTest, AcceptTypesChooseTheStageAndWildCardsTheirOwnAcceptType)
{
    // Without an organiser's type the accept type is stored as sent. Organiser types 3 and 5 can
    // change it: 2 with 3 becomes 5, 3 with 3 becomes 6 and 3 with 5 becomes 7, but 2 with 5 stays
    // 2. The stage follows the accept type that was sent: 2 and 3 go to qualifying, or to the
    // alternates where the event has no qualifying stage.
    const struct {
        const char* Code;
        int Accept;
        int Organizer;
        int Stage;
        int FinalAccept;
    } cases[] = {
        {"R-MS", 1, 0, stMainDraw, 1},   {"R-MS", 2, 0, stQualifying, 2}, {"R-MS", 3, 0, stQualifying, 3},
        {"R-MS", 2, 3, stQualifying, 5}, {"R-MS", 3, 3, stQualifying, 6}, {"R-MS", 3, 5, stQualifying, 7},
        {"R-MS", 2, 5, stQualifying, 2}, {"R-MS", 4, 0, stMainDraw, 4},   {"", 2, 0, stAlternates, 2},
        {"", 3, 5, stAlternates, 7},     {"", 12, 0, stMainDraw, 12},
    };
    int n = 0;
    QList<QString> records;
    for (const auto& c : cases) {
        ++n;
        // Every line has the ID of the women's singles. A filled RemoteCode goes before it and
        // leads to the men's singles; the empty one lets the ID decide. One table therefore covers
        // an event with a qualifying stage and one without.
        const QString line =
            G("Event", {S("RemoteCode", QString::fromLatin1(c.Code)), I("ID", WomensSingles),
                        I("AcceptTypeID", c.Accept), I("AcceptPosition", n), I("OrganizerAcceptTypeID", c.Organizer)});
        records << Record({Who(2000 + n, QStringLiteral("A-%1").arg(n), QStringLiteral("Player%1").arg(n), "Ann"),
                           G("Events", {line})});
    }
    QString all;
    for (const QString& r : records)
        all += r;
    LoadReply(FReply, {all});
    // Counting the successes checks the number of records as well: had the joined text not been
    // read as separate records, the total would fall short.
    EXPECT_EQ(TakeAll().count(true), int(std::size(cases)));
    Reload();
    // Starts again from 0 so that the numbers match the member numbers A-1, A-2 and so on given
    // above. It also serves as the expected accept position.
    n = 0;
    for (const auto& c : cases) {
        ++n;
        SCOPED_TRACE(n);
        const TEntry* entry = EntryOf(QStringLiteral("A-%1").arg(n), *c.Code ? MensSingles : WomensSingles);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(StageTypeOf(entry), c.Stage);
        EXPECT_EQ(entry->FAcceptType, c.FinalAccept);
        EXPECT_EQ(entry->FAcceptPosition, n);
    }
}

TEST_F(OnlineEntryTakingTest, SigningInOnlineAndTheRegionalEditionsNotRequiredSignIn)
{
    Exec("update event set max_age = 14, grading = 1 where id = 1");
    Exec("update event set max_age = 16, grading = 2 where id = 3");
    Reload();
    // The edition must be set before the record is taken in, since the sign-in value is worked out
    // then. It holds until the end of the test.
    ScopedEdition edition(5);
    // Only the men's singles line has an AcceptPosition and only the women's singles line a
    // SignInDate, so each entry shows the effect of one of them.
    LoadReply(FReply,
              {Record({Who(3001, "S-1", "Signed", "Sam"),
                       G("Events",
                         {EventLine("R-MS", 1, {I("AcceptPosition", 4)}),
                          G("Event", {I("ID", WomensSingles), I("AcceptTypeID", 1), D("SignInDate", 2026, 6, 1)})})})});
    EXPECT_EQ(TakeAll(), QList<bool>{true});
    Reload();
    const TEntry* young = EntryOf("S-1", MensSingles);
    ASSERT_NE(young, nullptr);
    // Nothing on this line says that he signed in: 5 comes from the edition and the event's
    // settings. The entry with a SignInDate gets 9.
    EXPECT_EQ(young->FSignedIn, 5);
    EXPECT_TRUE(young->FEntered) << "an accept position marks the entry entered";
    const TEntry* signedIn = EntryOf("S-1", WomensSingles);
    ASSERT_NE(signedIn, nullptr);
    EXPECT_EQ(signedIn->FSignedIn, 9);
    EXPECT_FALSE(signedIn->FEntered);
}

TEST_F(OnlineEntryTakingTest, TakingADeletedEntrantInAgainTakesHimOffTheDeletedList)
{
    // Once with the main window's list, once with the file's memo alone.
    for (bool withList : {true, false}) {
        SCOPED_TRACE(withList ? "main window's list" : "file's memo");
        // Written anew in each round, because the round before has taken M-BACK out of it. The
        // player himself stays in the tournament, so the second round meets him again under
        // another online ID.
        WriteSettingMemo(QStringLiteral("DeletedInternetPlayers"), TStringList(QStringList{"M-OLD", "M-BACK"}));
        QStringList deleted{"M-OLD", "M-BACK"};
        LoadReply(FReply, {Record({Who(withList ? 4001 : 4002, "M-BACK", "Back", "Bo")})});
        TOnlineEntryTaker taker(FReply);
        if (withList)
            taker.DeletedInternetPlayers = &deleted;
        EXPECT_EQ(TakeAll(taker), QList<bool>{true});
        if (withList) {
            EXPECT_EQ(deleted, QStringList{"M-OLD"});
        }
        TStringList stored;
        ReadSettingMemo(QStringLiteral("DeletedInternetPlayers"), stored);
        ASSERT_EQ(stored.Count(), 1);
        EXPECT_EQ(stored.Strings(0), "M-OLD");
        // The taker also leaves a mark on the record in the reply, so whoever holds the document
        // can see afterwards what happened to it.
        EXPECT_TRUE(RecordMark(OnlineEntryRecords(FReply).first(), "IsChanged"));
    }
}

TEST_F(OnlineEntryTakingTest, AnErrorHalfWayLeavesNothingOfTheRecordAndTheNextRecordGoesOn)
{
    // His record below changes his name, adds a club and moves him from singles to doubles. A
    // failure therefore has to undo changes to an existing player and bring back a deleted entry,
    // not just remove new rows.
    StorePlayer(1, "E-OLD", "Before", "Bob", {MensSingles}, 5001);
    Reload();
    // The file refuses one payment, after the player, his club and his entries were made.
    Exec("create trigger refuse_payment before insert on payment when new.code = 'REFUSED' "
         "begin select raise(abort, 'refused by the test'); end");
    LoadReply(FReply,
              {Record({Who(5001, "E-OLD", "Changed", "Bob"), S("Club", "TC Half"), G("Events", {EventLine("R-MD", 1)}),
                       G("OnlinePayments", {Payment(2, "10", "REFUSED")})}),
               Record({Who(5002, "E-NEW", "Newcomer", "Nel"), S("Club", "TC Half 2"),
                       G("Events", {EventLine("R-MS", 1)}), G("OnlinePayments", {Payment(2, "10", "REFUSED")})}),
               Record({Who(5003, "E-NEXT", "Next", "Ned"), G("Events", {EventLine("R-MS", 1)}),
                       G("OnlinePayments", {Payment(2, "10", "FINE")})})});
    // Taking E-NEW in would strike him off this list. As his record fails, the list must hold him
    // again, or he would be neither a player nor known as deleted.
    QStringList deleted{"E-NEW"};
    TOnlineEntryTaker taker(FReply);
    taker.DeletedInternetPlayers = &deleted;
    EXPECT_EQ(TakeAll(taker), (QList<bool>{false, false, true}));
    EXPECT_EQ(deleted, QStringList{"E-NEW"}) << "the list is as the file has it";
    EXPECT_EQ(FPrompter->Messages.filter("nothing of it was written").size(), 2) << "each failure is told";

    // Neither the model nor the file holds anything of the failed records.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass looks at the model as the taker left it after the failures, the second at
        // what the file holds. A difference between the two would show up as a failure in just one
        // of them.
        SCOPED_TRACE(pass == 0 ? "model as left" : "model read again");
        ASSERT_NE(Player("E-OLD"), nullptr);
        EXPECT_EQ(Player("E-OLD")->FName, "Before");
        EXPECT_EQ(EntryOf("E-OLD", MensDoubles), nullptr);
        EXPECT_NE(EntryOf("E-OLD", MensSingles), nullptr) << "the entry he left is still there";
        EXPECT_EQ(Player("E-NEW"), nullptr);
        EXPECT_EQ(FTournament.Clubs->FindName("TC Half"), nullptr);
        ASSERT_NE(Player("E-NEXT"), nullptr);
        EXPECT_NE(EntryOf("E-NEXT", MensSingles), nullptr);
        EXPECT_EQ(Player("E-NEXT")->FPayments->Count(), 1);
        Reload();
    }
    // E-OLD, who was there before, and E-NEXT. The only payment is the one with the code FINE.
    EXPECT_EQ(Count("player"), 2);
    EXPECT_EQ(Count("payment"), 1);
    EXPECT_EQ(Count("club"), 0);
    EXPECT_EQ(Scalar("select count(*) from onlineentry").toInt(), 0);
    // An open transaction here would mean that the last failure or success was never closed, and
    // later saves would become part of it.
    EXPECT_FALSE(FTournament.Transaction()->InTransaction());
}

TEST_F(OnlineEntryTakingTest, ARecordFailingBetweenOthersIsRolledBackAloneAndTheOthersReachTheDisk)
{
    LoadThreeEntrants(true);
    const QList<TXMLNode*> records = OnlineEntryRecords(FReply);
    ASSERT_EQ(records.size(), 3);
    TOnlineEntryTaker taker(FReply);
    EXPECT_TRUE(taker.EntryToTournament(records[0]));
    // The trigger refuses her payment. The two calls around this one use the same taker, which
    // must stay usable after a failure.
    EXPECT_FALSE(taker.EntryToTournament(records[1]));
    EXPECT_EQ(FPrompter->Messages.filter("nothing of it was written").size(), 1) << "the failure is told as before";
    // The failed record is undone by reading the file again. B-1 has to be committed before that,
    // or he would disappear together with B-2.
    EXPECT_EQ(StoredMemberIDs(), "B-1") << "the record before the failure is on the disk before the file is read again";
    EXPECT_TRUE(taker.EntryToTournament(records[2]));
    // Ends the take-in and must be called before the file is checked for the last record; its
    // result tells whether the records taken in were kept.
    EXPECT_TRUE(taker.FinishTakeIn());
    // Level 0 means that no transaction, outer or nested, is left open on the connection.
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
    EXPECT_EQ(StoredMemberIDs(), "B-1,B-3");

    // Nothing of the failed record, all of the others, in the model and in the file.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "model as left" : "model read again");
        EXPECT_EQ(Player("B-2"), nullptr);
        EXPECT_EQ(FTournament.Clubs->FindName("TC Two"), nullptr);
        for (const char* memberID : {"B-1", "B-3"}) {
            ASSERT_NE(Player(memberID), nullptr) << memberID;
            EXPECT_NE(EntryOf(memberID, MensSingles), nullptr) << memberID;
            EXPECT_EQ(Player(memberID)->FPayments->Count(), 1) << memberID;
        }
        EXPECT_NE(FTournament.Clubs->FindName("TC One"), nullptr);
        Reload();
    }
    EXPECT_EQ(Count("entry"), 2);
    EXPECT_EQ(Count("payment"), 2);
    EXPECT_EQ(Scalar("select count(*) from onlineentry").toInt(), 0);
    // This is the message for losing records that had already been reported as taken in, which
    // must not happen because of a neighbour's failure.
    EXPECT_TRUE(FPrompter->Messages.filter("last records taken in").isEmpty()) << "no record but the failed one is lost";
}

TEST_F(OnlineEntryTakingTest, ANewEntrantsOnlineLineIsWrittenAfterHisRowAndItsRefusalLeavesNothingOfHim)
{
    // A new entrant's online line names his row, so it is written last of his record: refused there, his row,
    // entries and payment, written by then, go again; the next entrant's line names his own row.
    Exec("create trigger refuse_line before insert on onlineentry when new.partnermemberid = 'X-REFUSED' "
         "begin select raise(abort, 'refused by the test'); end");
    // The refused value sits in the doubles line of the first entrant, whose singles line, club
    // and payment are all in order. What is left of him afterwards would therefore have been
    // written before the online line.
    LoadReply(FReply, {Record({Who(7001, "O-1", "Refused", "Rita"), S("Club", "TC Refused"),
                               G("Events", {EventLine("R-MS", 1), EventLine("R-MD", 1, {S("PartnerMemberID", "X-REFUSED"),
                                                                                         S("PartnerName", "Xan X")})}),
                               G("OnlinePayments", {Payment(2, "10", "TX-O1")})}),
                       Record({Who(7002, "O-2", "Kept", "Kim"),
                               G("Events", {EventLine("R-MD", 1, {S("PartnerMemberID", "O-9"), S("PartnerName", "Ola O")})}),
                               G("OnlinePayments", {Payment(2, "10", "TX-O2")})})});
    TOnlineEntryTaker taker(FReply);
    EXPECT_EQ(TakeAll(taker), (QList<bool>{false, true}));
    // One refused record does not make the take-in as a whole a failure: the finish still succeeds
    // and keeps the second entrant.
    EXPECT_TRUE(taker.FinishTakeIn());
    EXPECT_EQ(FPrompter->Messages.filter("nothing of it was written").size(), 1);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "model as left" : "model read again");
        EXPECT_EQ(Player("O-1"), nullptr);
        EXPECT_EQ(FTournament.Clubs->FindName("TC Refused"), nullptr);
        ASSERT_NE(Player("O-2"), nullptr);
        EXPECT_NE(EntryOf("O-2", MensDoubles), nullptr);
        EXPECT_EQ(Player("O-2")->FOnlineEntries->Count(), 1);
        Reload();
    }
    EXPECT_EQ(Count("player"), 1);
    EXPECT_EQ(Count("entry"), 1);
    EXPECT_EQ(Count("payment"), 1);
    EXPECT_EQ(Scalar("select count(*) from onlineentry").toInt(), 1);
    // Guards the order of saving: a line written before its player had a row could not hold his
    // ID.
    EXPECT_EQ(Scalar("select player from onlineentry").toInt(), Player("O-2")->ID());
    EXPECT_EQ(Scalar("select partnermemberid from onlineentry").toString(), "O-9");
}

TEST_F(OnlineEntryTakingTest, ATakeInEndedHalfWayKeepsTheRecordsTakenOnTheDisk)
{
    LoadThreeEntrants(false);
    const QList<TXMLNode*> records = OnlineEntryRecords(FReply);
    ASSERT_EQ(records.size(), 3);
    {
        // As the setup wizard's cancel leaves its loop: the taker ends after two records, unfinished.
        TOnlineEntryTaker taker(FReply);
        EXPECT_TRUE(taker.EntryToTournament(records[0]));
        EXPECT_TRUE(taker.EntryToTournament(records[1]));
    }
    EXPECT_EQ(FModule.ADOConnection1.TransactionLevel(), 0);
    EXPECT_EQ(StoredMemberIDs(), "B-1,B-2");
    Reload();
    EXPECT_NE(EntryOf("B-2", MensDoubles), nullptr);
    EXPECT_EQ(Player("B-3"), nullptr);
    EXPECT_EQ(Count("payment"), 2);
    // From the doubles line of B-2; the singles lines leave no online entry row.
    EXPECT_EQ(Scalar("select count(*) from onlineentry").toInt(), 1);
    // Ending early is no error, so the user is told nothing.
    EXPECT_TRUE(FPrompter->Messages.isEmpty());
}

TEST_F(OnlineEntryTakingTest, TheFullPartnerOfAnEntryMethodThirteenRecordIsMadeWithHisOwnEntry)
{
    // One record brings two players. With method 13 the Partner group describes the partner in
    // full, and its member number N-B is used instead of the "ignored" on the line itself.
    LoadReply(FReply,
              {Record({Who(6001, "N-A", "Able", "Anna"), I("OnlineEntryMethodID", 13),
                       G("Events",
                         {EventLine("R-MD", 1,
                                    {S("PartnerMemberID", "ignored"),
                                     G("Partner", {S("MemberID", "N-B"), S("LastName", "Baker"), S("FirstName", "Bea"),
                                                   I("GenderID", 2), S("Email", "bea@example.org")})})})})});
    EXPECT_EQ(TakeAll(), QList<bool>{true});
    Reload();
    TPlayer* partner = Player("N-B");
    ASSERT_NE(partner, nullptr);
    EXPECT_EQ(partner->FEmail, "bea@example.org");
    ASSERT_EQ(Event(MensDoubles)->FEntries->Count(), 1) << "the partner's lone entry became the pair's";
    const TEntry* entry = Event(MensDoubles)->FEntries->Get(0);
    EXPECT_TRUE(entry->FPlayer1 == partner || entry->FPlayer2 == partner);
    // The number in the brackets is that of the Partner group. The place for the name is empty
    // because the line had no PartnerName.
    EXPECT_EQ(Player("N-A")->FOnlineEntryInfo, "MD  (N-B)\r\n");
}

TEST_F(OnlineEntryTakingTest, APartnerNamedOnlyByNameIsFoundAmongThePlayersWaitingAlone)
{
    // Q-B and Q-C have the same name, and only Q-B has an entry without a partner in the doubles.
    // That entry is what tells them apart.
    StorePlayer(2, "Q-B", "Baker", "Bea", {MensDoubles}, 7002);
    StorePlayer(3, "Q-C", "Baker", "Bea", {}, 7003); // the same name, but not waiting in the event
    StorePlayer(4, "Q-D", "Other", "Olga");
    Reload();
    LoadReply(FReply, {Record({Who(7001, "Q-A", "Able", "Anna"),
                               G("Events", {EventLine("R-MD", 1, {S("PartnerName", "bea baker")})})})});
    TOnlineEntryTaker taker(FReply);
    // Q-D is used because no line of the reply names her, so the search goes on to the players
    // waiting alone in the event. The name is compared without regard to case.
    EXPECT_EQ(taker.FindPartner(Event(MensDoubles), QStringLiteral("bea baker"), Player("Q-D")), Player("Q-B"));
    // A name of blanks counts as no name and must not match anybody.
    EXPECT_EQ(taker.FindPartner(Event(MensDoubles), QStringLiteral(" "), Player("Q-D")), nullptr);
    // A line naming the player decides, even when its entrant is not in the tournament yet.
    EXPECT_EQ(taker.FindPartner(Event(MensDoubles), QStringLiteral("bea baker"), Player("Q-C")), nullptr);
    EXPECT_EQ(TakeAll(taker), QList<bool>{true});
    Reload();
    // Q-A has joined the entry in which Q-B was waiting, so no second one remains.
    ASSERT_EQ(Event(MensDoubles)->FEntries->Count(), 1);
    const TEntry* entry = Event(MensDoubles)->FEntries->Get(0);
    EXPECT_TRUE(entry->FPlayer1 == Player("Q-B") || entry->FPlayer2 == Player("Q-B"));
    EXPECT_TRUE(entry->FPlayer1 == Player("Q-A") || entry->FPlayer2 == Player("Q-A"));
}

// The reply's lines are gone through from the last record to the first: the first line that names the player as
// partner decides, whether it gives his member number (in any case of letters) or only his name.
TEST_F(OnlineEntryTakingTest, TheLastRecordNamingThePlayerAsPartnerDecidesByMemberNumberOrName)
{
    // Stored in small letters while the line below says "Q-P", so the match by number has to
    // ignore case.
    StorePlayer(1, "q-p", "Partner", "Pat");
    StorePlayer(2, "M-A", "Able", "Anna", {}, 8001);
    StorePlayer(3, "M-B", "Baker", "Bea", {}, 8002);
    StorePlayer(4, "M-C", "Cole", "Cy", {}, 8003);
    Reload();
    const QString byNumber = Record(
        {Who(8001, "M-A", "Able", "Anna"), G("Events", {EventLine("R-MD", 1, {S("PartnerMemberID", "Q-P")})})});
    const QString byName = Record(
        {Who(8002, "M-B", "Baker", "Bea"), G("Events", {EventLine("R-MD", 1, {S("PartnerName", "pat PARTNER")})})});
    const QString other = Record(
        {Who(8003, "M-C", "Cole", "Cy"), G("Events", {EventLine("R-MD", 1, {S("PartnerMemberID", "Z-9")})})});
    struct Case {
        const char* name;
        QStringList records;
        const char* partner; // member number, empty: none
    };
    // The record that names nobody in the file, Z-9, comes last in most cases, so the search has
    // to pass over it and go on to earlier records. The first two cases swap the other two
    // records: the later one wins, and a number has no preference over a name.
    const Case cases[] = {
        {"the name on the later record", {byNumber, byName, other}, "M-B"},
        {"the number on the later record", {byName, byNumber, other}, "M-A"},
        {"the number alone", {other, byNumber}, "M-A"},
        {"no line names him", {other}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TXZJSync reply(QString::fromLatin1(OnlineEntriesAction));
        reply.LoadFromString(QStringLiteral(R"(<ORVANEXML><GROUP ID="Result">)") + c.records.join(QString()) +
                             QStringLiteral("</GROUP></ORVANEXML>"));
        TOnlineEntryTaker taker(reply);
        TPlayer* expected = *c.partner ? Player(QString::fromLatin1(c.partner)) : nullptr;
        // No name is passed in, so the answer can come only from the lines that name the player.
        EXPECT_EQ(taker.FindPartner(Event(MensDoubles), QString(), Player("q-p")), expected);
    }
}

TEST_F(OnlineEntryTakingTest, TheRegionalEditionAndThreeOrganisationsRefreshTheEntrantFromTheMasterList)
{
    QList<std::pair<QString, bool>> calls;
    // Takes the place of the refresh the program would launch, for as long as this object lives,
    // and notes each call with the player and whether the rankings were asked for.
    TScopedLauncher<TOnlineEntrantRefresh> refresh(QLatin1String(OnlineEntrantRefreshName),
                                                   [&](TPlayer* player, bool readRankings) {
                                                       calls.append({player->FMemberID, readRankings});
                                                   });
    // Edition 5 calls the refresh for organisation 0 and leaves the rankings out. In edition 6
    // only organisations 83, 102 and 126 call it, with the rankings; 84 lies next to one of them
    // and must not.
    const struct {
        int Edition;
        int Organization;
        bool Called;
        bool Rankings;
    } cases[] = {{6, 0, false, false}, {5, 0, true, false},  {6, 83, true, true},
                 {6, 102, true, true}, {6, 126, true, true}, {6, 84, false, false}};
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        SCOPED_TRACE(n);
        calls.clear();
        ScopedEdition edition(c.Edition);
        FTournament.FOrganization = c.Organization;
        // A new entrant in each round, as the players of earlier rounds stay in the tournament.
        LoadReply(FReply, {Record({Who(8000 + n, QStringLiteral("H-%1").arg(n), "Hooked", "Hal")})});
        EXPECT_EQ(TakeAll(), QList<bool>{true});
        if (c.Called) {
            // Compares the whole list, so a second call for the same entrant would fail as well.
            EXPECT_EQ(calls, (QList<std::pair<QString, bool>>{{QStringLiteral("H-%1").arg(n), c.Rankings}}));
        } else {
            EXPECT_TRUE(calls.isEmpty());
        }
    }
    FTournament.FOrganization = 0;
}
