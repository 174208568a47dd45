// The tournament information, stored file, log, money, mail template and message tables: their load
// steps, row saves and deletes, and batch writers, on a full empty tournament file.
#include "TableRowsFixture.h"

#include "platform/rtl/Stream.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QFile>

namespace {

// The tests put rows into the database with plain SQL and check the loaded objects, or save
// objects and read the rows back with SQL. One side is thus checked without the other, and a load
// and a save that share the same mistake can't hide it.
class FinanceTablesTest : public TableRowsTest {
  protected:
    // The base SetUp runs first, and then the tournament's payment hook is pointed at the module.
    // A payment handed to FOnSavePayment therefore goes through SavePayment and reaches the
    // database. The lambda captures the fixture, so the hook must not be called after the fixture
    // is gone.
    void SetUp() override
    {
        TableRowsTest::SetUp();
        FTournament.FOnSavePayment = [this](TPayment* p) { FModule.SavePayment(p); };
    }
};

// The whole part counts days from 1899-12-30 and the fraction is the time of day: 0.4375 * 24 =
// 10.5 hours. The fraction is 7/16, which a double holds exactly, so the tests can compare dates
// with plain equality, both in C++ and in SQL, and a difference such as Day + 1 - Day is exactly
// 1.
const TDateTime Day = 46207.4375; // 2026-07-04 10:30

// Two of the three kinds of record are stored, type 1 and type 2. The load has to read both, add
// the one that is lacking and leave the table as it was.
TEST_F(FinanceTablesTest, TournamentInformationLoadsAndIsCompletedInMemoryByEdition)
{
    // Each column gets a value that can be told from its neighbours, so a mixed-up column shows.
    // Both uses of %1 are replaced by the first arg call with Day, and %2 becomes Day + 3 for the
    // end date.
    Exec(QStringLiteral("insert into tournamentinformation (id, organization, informationtype, tournamentid, "
                        "tournamentname, applicationcode, qvfkeytype, category, downloaddate, webcode, linkcode, "
                        "unicode, webid, startdate, enddate) values (11, 31, 1, 'T-1', 'Open', 'APP', 9, 2, %1, 'W', "
                        "'L', 'U', 'WID', %1, %2)")
             .arg(D(Day))
             .arg(D(Day + 3)));
    // This row leaves most columns NULL, so the load must also cope with those. Its key type 9 is
    // the value that edition 0 is expected to leave alone.
    Exec(QStringLiteral("insert into tournamentinformation (id, informationtype, qvfkeytype) values (12, 2, 9)"));
    {
        // The edition has to be in place while the load runs, as the completion depends on it. The
        // block ends the object's life right after the load.
        ScopedEdition edition(0);
        Load(&TDM::LoadTournamentInformation);
    }
    TTournamentInformations& infos = *FTournament.TournamentInformations;
    // Two rows were inserted, so a count of 3 means one record was made by the load. ASSERT stops
    // the test here if the count is off, before GetItem reaches for items that may not exist.
    ASSERT_EQ(infos.Count(), 3) << "the women's record is added";
    TTournamentInformation* general = infos.GetItem(0);
    EXPECT_EQ(general->ID(), 11);
    EXPECT_EQ(general->FOrganization, 31);
    EXPECT_EQ(general->FTournamentID, QStringLiteral("T-1"));
    EXPECT_EQ(general->FTournamentName, QStringLiteral("Open"));
    EXPECT_EQ(general->FApplicationCode, QStringLiteral("APP"));
    EXPECT_EQ(general->FQVFKeyType, 9);
    EXPECT_EQ(general->FCategory, 2);
    EXPECT_EQ(general->FDownloadDate, Day);
    // Four text fields are checked at once by joining them: W, L, U and WID give WLUWID. A field
    // that is empty or swapped with another changes the result.
    EXPECT_EQ(general->FWebCode + general->FLinkCode + general->FUnicode + general->FWebID, QStringLiteral("WLUWID"));
    EXPECT_EQ(general->FStartDate, Day);
    EXPECT_EQ(general->FEndDate, Day + 3);
    EXPECT_EQ(FTournament.TournamentInformation, general);
    EXPECT_EQ(FTournament.MensInformation->ID(), 12);
    EXPECT_EQ(FTournament.MensInformation->FQVFKeyType, 9) << "edition 0 keeps the stored key type";
    ASSERT_NE(FTournament.WomensInformation, nullptr);
    // ID 0 marks an object without a row, which tells this added record from the two that were
    // read with ids 11 and 12.
    EXPECT_EQ(FTournament.WomensInformation->ID(), 0);
    EXPECT_EQ(FTournament.WomensInformation->FQVFKeyType, 2);
    EXPECT_EQ(FTournament.WomensInformation->FGender, 2);
    EXPECT_EQ(Count(QStringLiteral("tournamentinformation")), 2) << "the completion is not written";
}

// Both stored records start with key type 9. The men's record keeps it in editions 0 and 5 and
// gets another value in the other listed editions, while the women's record becomes 2 in every
// case. No type 1 row is stored, so the general record with its circuit name comes from the load
// itself.
TEST_F(FinanceTablesTest, TheMensKeyTypeFollowsTheFederationEditions)
{
    Exec(QStringLiteral("insert into tournamentinformation (id, informationtype, qvfkeytype) values (1, 2, 9)"));
    Exec(QStringLiteral("insert into tournamentinformation (id, informationtype, qvfkeytype) values (2, 3, 9)"));
    const struct {
        int edition, mensKeyType;
        const char* circuit;
    } cases[] = {{0, 9, ""},
                 {1, 1, "QVF Talvery Tour"},
                 {2, 3, "QVF Talvery Tour"},
                 {5, 9, "Tennis Vendra Junior Tour"},
                 {6, 4, "Talvery Masters Tour"},
                 {7, 5, "QVF Wheelchair Tour"},
                 {8, 7, "QVF Beach Tennis Tour"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition);
        // The rows in the table stay the same for all cases, so the list is emptied to let every
        // pass load them afresh. Otherwise records changed under the previous edition would still
        // be in the list.
        FTournament.TournamentInformations->Clear();
        ScopedEdition edition(c.edition);
        Load(&TDM::LoadTournamentInformation);
        EXPECT_EQ(FTournament.MensInformation->FQVFKeyType, c.mensKeyType);
        EXPECT_EQ(FTournament.WomensInformation->FQVFKeyType, 2);
        EXPECT_EQ(FTournament.TournamentInformation->FCircuit, QLatin1String(c.circuit));
        EXPECT_EQ(FTournament.TournamentInformation->FTournamentInformationType, 1);
    }
    // After seven loads, most of which gave the men's record another key type in memory, row 1
    // still holds 9. Adapting to the edition must not alter the stored file.
    EXPECT_EQ(Row(QStringLiteral("qvfkeytype"), QStringLiteral("tournamentinformation"), 1), QStringLiteral("9"));
}

// The shared life of a row of every kind: a new object (ID 0) is appended and takes the row's id, a
// second save edits that row, an unchanged save writes nothing, the delete removes the row.
struct RowCase {
    const char* table;
    // Adds a new object to the list of its kind in the given tournament and returns it as the
    // common base type, so one loop can handle every kind.
    std::function<TModelItem*(TTournament&)> make;
    // Both take the base type as well. Handler wraps a TDM method that expects a specific class,
    // so the object passed in must be of the class that method works on.
    std::function<void(TDM&, TModelItem*)> save, remove;
    // Sets one field to a value that differs from that of a new object. Its cast is valid because
    // the same case's make function created the object.
    std::function<void(TModelItem*)> change;
    // This is put into the select as an SQL expression, so it need not be a bare column name. The
    // messagematch case uses "playtime = 2.5", which yields 1 when true and so avoids depending on
    // how a floating point number is turned into text.
    const char* column;
    const char* changed;
};

TEST_F(FinanceTablesTest, EachKindAppendsThenEditsItsRowWritesNothingUnchangedAndDeletes)
{
    // Within a case, make, save, remove and change must all belong to the same class, because the
    // static_cast in change is not checked at run time. A new table is covered by adding a line
    // here; the loop needs no change.
    const RowCase cases[] = {
        {"tournamentinformation", [](TTournament& t) { return t.TournamentInformations->Add(); },
         Handler(&TDM::SaveTournamentInformation), Handler(&TDM::DeleteTournamentInformation),
         [](TModelItem* o) { static_cast<TTournamentInformation*>(o)->FTournamentName = QStringLiteral("Cup"); },
         "tournamentname", "Cup"},
        {"payment", [](TTournament& t) { return t.Payments->Add(); }, Handler(&TDM::SavePayment),
         Handler(&TDM::DeletePayment), [](TModelItem* o) { static_cast<TPayment*>(o)->FCode = QStringLiteral("REF"); },
         "code", "REF"},
        {"income", [](TTournament& t) { return t.Incomes->Add(); }, Handler(&TDM::SaveIncome),
         Handler(&TDM::DeleteIncome), [](TModelItem* o) { static_cast<TIncome*>(o)->FSortOrder = 4; }, "sortorder",
         "4"},
        {"eventprizemoney", [](TTournament& t) { return t.EventPrizeMoneys->Add(); },
         Handler(&TDM::SaveEventPrizeMoney), Handler(&TDM::DeleteEventPrizeMoney),
         [](TModelItem* o) { static_cast<TEventPrizeMoney*>(o)->FPosition2 = 8; }, "position2", "8"},
        {"playerprizemoney", [](TTournament& t) { return t.PlayerPrizeMoneys->Add(); },
         Handler(&TDM::SavePlayerPrizeMoney), Handler(&TDM::DeletePlayerPrizeMoney),
         [](TModelItem* o) { static_cast<TPlayerPrizeMoney*>(o)->FPosition1 = 2; }, "position1", "2"},
        {"mailtemplate", [](TTournament& t) { return t.MailTemplates->Add(); }, Handler(&TDM::SaveMailTemplate),
         Handler(&TDM::DeleteMailTemplate),
         [](TModelItem* o) { static_cast<TMailTemplate*>(o)->FBody = QStringLiteral("Dear [name],\r\n"); }, "template",
         "Dear [name],\r\n"},
        {"message", [](TTournament& t) { return t.TournamentMessages->Add(); }, Handler(&TDM::SaveMessage),
         Handler(&TDM::DeleteMessage), [](TModelItem* o) { static_cast<TTournamentMessage*>(o)->FStatus = 3; },
         "status", "3"},
        {"messagematch", [](TTournament& t) { return t.MessageMatches->Add(); }, Handler(&TDM::SaveMessageMatch),
         Handler(&TDM::DeleteMessageMatch), [](TModelItem* o) { static_cast<TMessageMatch*>(o)->FPlayTime = 2.5; },
         "playtime = 2.5", "1"},
        {"matchwarning", [](TTournament& t) { return t.MatchWarnings->Add(); }, Handler(&TDM::SaveMatchWarning),
         Handler(&TDM::DeleteMatchWarning),
         [](TModelItem* o) { static_cast<TMatchWarning*>(o)->FDrawName = QStringLiteral("Main"); }, "drawname", "Main"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QLatin1String(c.table);
        TModelItem* object = c.make(FTournament);
        // ID 0 is the precondition for the append: it tells the save that the object has no row
        // yet.
        ASSERT_EQ(object->ID(), 0);
        c.save(FModule, object);
        const int id = object->ID();
        EXPECT_GT(id, 0);
        EXPECT_EQ(Count(table), 1);

        // Nothing touches the object between the two saves, so the second one has to notice that
        // there is no difference and leave the database alone.
        ExpectWritesNothing([&] { c.save(FModule, object); });

        c.change(object);
        c.save(FModule, object);
        // The same id and a count of 1 together prove an edit. A save that appended again would
        // give a count of 2, and one that deleted and reinserted could change the id.
        EXPECT_EQ(object->ID(), id);
        EXPECT_EQ(Count(table), 1);
        EXPECT_EQ(Row(QLatin1String(c.column), table, id), QLatin1String(c.changed));

        c.remove(FModule, object);
        // The table has to be empty again, and the object is not used after its removal.
        EXPECT_EQ(Count(table), 0);
    }
}

// The rows are read back as one text, with the columns joined by '|'. Amounts and dates are
// compared inside the SQL and appear as 1 for true, which keeps number formatting out of the
// expected text. References are tested with "is null", since joining a NULL with || would make the
// whole result NULL.
TEST_F(FinanceTablesTest, RowSavesWriteEveryColumnAndReferencesAsIdsOrNull)
{
    TPayment* payment = FTournament.Payments->Add();
    payment->SetPlayer(FPlayer);
    payment->FAmount = Currency::FromDouble(12.5);
    payment->FPaymentDate = Day;
    payment->FPaymentType = 1;
    // The 60 characters are more than the column takes, and the row is expected to hold 50. The
    // cut happens without an error.
    payment->FCode = QString(60, QLatin1Char('c'));
    payment->FPayerID = QStringLiteral("NL01");
    payment->FPayerName = QStringLiteral("J. de Vries");
    FModule.SavePayment(payment);
    // The expected text reads in column order: player id 5, club is NULL, amount matches, date
    // matches, type 1, code length 50, then the two payer texts.
    EXPECT_EQ(
        Row(QStringLiteral("player || '|' || (club is null) || '|' || (amount = 12.5) || '|' || (paymentdate = %1) || "
                           "'|' || paymenttype || '|' || length(code) || '|' || payerid || '|' || payername")
                .arg(D(Day)),
            QStringLiteral("payment"), payment->ID()),
        QStringLiteral("5|1|1|1|1|50|NL01|J. de Vries"))
        << "a text longer than its column is cut";

    TTournamentMessage* message = FTournament.TournamentMessages->Add();
    message->SetPlayer(FOtherPlayer);
    message->FMessageType = mtSMS;
    message->FEmailType = emailOther;
    message->FCreated = Day;
    message->FSent = Day + 1;
    message->FStatus = 2;
    // 300 characters would not survive a 255 character limit such as the one the payer name has in
    // the batch test, so the stored length of 300 shows that the body is not limited that way.
    message->FPlainText = QString(300, QLatin1Char('b'));
    message->FHTML = QStringLiteral("<p>b</p>");
    message->FSubject = QStringLiteral("Your match");
    message->FEmail = QStringLiteral("a@b.example");
    FModule.SaveMessage(message);
    // FGUID is never set by the test, so the stored value is compared with what the object holds
    // after the save. The two enum values are stored as numbers: mtSMS and emailOther both appear
    // as 1.
    EXPECT_EQ(
        Row(QStringLiteral("player || '|' || messagetype || '|' || emailtype || '|' || (guid = '%1') || '|' || "
                           "(sent - created = 1) || '|' || status || '|' || length(body) || '|' || html || '|' || "
                           "subject || '|' || email")
                .arg(message->FGUID),
            QStringLiteral("message"), message->ID()),
        QStringLiteral("9|1|1|1|1|2|300|<p>b</p>|Your match|a@b.example"))
        << "long texts are never cut";

    // The link stores the id of its message, so the message has to be saved first, as it was
    // above. Before that save its id would still be 0.
    TMessageMatch* link = FTournament.MessageMatches->Add();
    link->SetTournamentMessage(message);
    link->SetMatch(FMatch);
    link->FPlayTime = Day;
    FModule.SaveMessageMatch(link);
    EXPECT_EQ(Row(QStringLiteral("(message = %1) || '|' || match").arg(message->ID()), QStringLiteral("messagematch"),
                  link->ID()),
              QStringLiteral("1|7"));

    TMatchWarning* warning = FTournament.MatchWarnings->Add();
    warning->SetMatch(FMatch);
    warning->SetPlayer(FPlayer);
    warning->FDrawName = QStringLiteral("Main");
    warning->FPlayTime = Day;
    warning->FStatus = 1;
    // One day before the play time, so that "playtime - timestamp = 1" proves both columns were
    // written and not exchanged; swapped values would give -1.
    warning->FTimeStamp = Day - 1;
    FModule.SaveMatchWarning(warning);
    EXPECT_EQ(
        Row(QStringLiteral("match || '|' || player || '|' || drawname || '|' || (playtime - timestamp = 1) || '|' || "
                           "status"),
            QStringLiteral("matchwarning"), warning->ID()),
        QStringLiteral("7|5|Main|1|1"));

    TPlayerPrizeMoney* prize = FTournament.PlayerPrizeMoneys->Add();
    prize->SetPlayer(FPlayer);
    prize->SetEvent(FEvent);
    prize->FPosition1 = 1;
    prize->FPosition2 = 2;
    prize->FAmount = Currency::FromDouble(100);
    FModule.SavePlayerPrizeMoney(prize);
    EXPECT_EQ(
        Row(QStringLiteral("event || '|' || player || '|' || position1 || '|' || position2 || '|' || (amount = 100)"),
            QStringLiteral("playerprizemoney"), prize->ID()),
        QStringLiteral("4|5|1|2|1"));

    // References set to none store NULL.
    payment->SetPlayer(nullptr);
    payment->SetClub(FClub);
    FModule.SavePayment(payment);
    // The result joins two values without a separator: 1 because player is NULL, then club id 3,
    // giving 13. The payment has moved from a player to a club, and the old player id must not
    // remain in the row.
    EXPECT_EQ(Row(QStringLiteral("(player is null) || club"), QStringLiteral("payment"), payment->ID()),
              QStringLiteral("13"));
    prize->SetEvent(nullptr);
    FModule.SavePlayerPrizeMoney(prize);
    EXPECT_EQ(Row(QStringLiteral("event is null"), QStringLiteral("playerprizemoney"), prize->ID()),
              QStringLiteral("1"));
}

// Each table gets a reference that leads nowhere: club 99, event 77 and player 66 do not exist.
// Such a row is still loaded, with a null pointer in place of the object, so code that uses these
// references has to check for null.
TEST_F(FinanceTablesTest, MoneyRowsLoadWithTheirReferencesAndUnknownIdsLeftEmpty)
{
    Exec(QStringLiteral("insert into payment (id, player, club, amount, paymentdate, paymenttype, code, payerid, "
                        "payername) values (21, 5, 99, 7.25, %1, 1, 'C', 'P', 'N')")
             .arg(D(Day)));
    Exec(QStringLiteral("insert into eventprizemoney (id, event, position1, position2, amount) values "
                        "(31, 4, 1, 2, 50), (32, 77, 3, 4, 20)"));
    Exec(QStringLiteral("insert into playerprizemoney (id, player, event, position1, position2, amount) values "
                        "(41, 9, 4, 1, 1, 50), (42, 66, 77, 2, 2, 10)"));
    Load(&TDM::LoadPayments);
    Load(&TDM::LoadEventPrizeMoney);
    Load(&TDM::LoadPlayerPrizeMoney);

    ASSERT_EQ(FTournament.Payments->Count(), 1);
    TPayment* payment = FTournament.Payments->GetItem(0);
    EXPECT_EQ(payment->ID(), 21);
    EXPECT_EQ(payment->FPlayer, FPlayer);
    // The load links both ways: the payment points to its player and the player's own list holds
    // the payment. The same is checked below for events and for player prize money.
    EXPECT_TRUE(FPlayer->FPayments->Contains(payment));
    EXPECT_EQ(payment->FClub, nullptr);
    EXPECT_EQ(payment->FAmount, Currency::FromDouble(7.25));
    EXPECT_EQ(payment->FPaymentDate, Day);
    EXPECT_EQ(payment->FPaymentType, 1);
    EXPECT_EQ(payment->FCode + payment->FPayerID + payment->FPayerName, QStringLiteral("CPN"));

    ASSERT_EQ(FTournament.EventPrizeMoneys->Count(), 2);
    TEventPrizeMoney* eventPrize = FTournament.EventPrizeMoneys->GetItem(0);
    EXPECT_EQ(eventPrize->FEvent, FEvent);
    EXPECT_TRUE(FEvent->FEventPrizeMoneys->Contains(eventPrize));
    // Two positions are folded into one number: 1 * 10 + 2 = 12. Exchanged positions would give
    // 21.
    EXPECT_EQ(eventPrize->FPosition1 * 10 + eventPrize->FPosition2, 12);
    EXPECT_EQ(eventPrize->FAmount, Currency::FromDouble(50));
    EXPECT_EQ(FTournament.EventPrizeMoneys->GetItem(1)->FEvent, nullptr);

    ASSERT_EQ(FTournament.PlayerPrizeMoneys->Count(), 2);
    TPlayerPrizeMoney* playerPrize = FTournament.PlayerPrizeMoneys->GetItem(0);
    EXPECT_EQ(playerPrize->ID(), 41);
    EXPECT_EQ(playerPrize->FPlayer, FOtherPlayer);
    EXPECT_EQ(playerPrize->FEvent, FEvent);
    EXPECT_TRUE(FOtherPlayer->FPlayerPrizeMoneys->Contains(playerPrize));
    EXPECT_EQ(playerPrize->FAmount, Currency::FromDouble(50));
    TPlayerPrizeMoney* dangling = FTournament.PlayerPrizeMoneys->GetItem(1);
    EXPECT_EQ(dangling->FPlayer, nullptr);
    EXPECT_EQ(dangling->FEvent, nullptr);

    // Saving the dangling rows again stores NULL in place of the unknown ids.
    FModule.SavePayment(payment);
    // A null reference in memory no longer knows the id it was loaded from, so a load followed by
    // a save replaces the unknown ids 66 and 77 for good.
    FModule.SavePlayerPrizeMoney(dangling);
    // Player id 5 followed by 1 for the NULL club gives 51. The player reference, which was found,
    // survives the save unchanged.
    EXPECT_EQ(Row(QStringLiteral("player || (club is null)"), QStringLiteral("payment"), 21), QStringLiteral("51"));
    EXPECT_EQ(Row(QStringLiteral("(player is null) || (event is null)"), QStringLiteral("playerprizemoney"), 42),
              QStringLiteral("11"));
}

// Stored type 2 becomes 6 for organization 0 and 7 for organization 31, while type 5 is left as it
// is. Unlike the tournament information, this conversion is written back, so a load can change the
// file.
TEST_F(FinanceTablesTest, ARetiredPaymentTypeIsConvertedAndRewrittenDuringTheLoad)
{
    const struct {
        int organization, stored, loaded;
    } cases[] = {{0, 2, 6}, {31, 2, 7}, {31, 5, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.organization << "/" << c.stored);
        Exec(QStringLiteral("delete from payment"));
        // The row and the object of the previous case both go, since every case uses id 8 again
        // and expects exactly one payment in the list.
        FTournament.Payments->Clear();
        Exec(
            QStringLiteral("insert into payment (id, player, paymenttype, amount) values (8, 5, %1, 3)").arg(c.stored));
        // The organization decides the new type, so it has to be set before the load.
        FTournament.FOrganization = c.organization;
        // Taken after the insert, so the difference below counts just the writes made by the load.
        const int64_t before = Changes();
        Load(&TDM::LoadPayments);
        ASSERT_EQ(FTournament.Payments->Count(), 1);
        EXPECT_EQ(FTournament.Payments->GetItem(0)->FPaymentType, c.loaded);
        EXPECT_EQ(Row(QStringLiteral("paymenttype"), QStringLiteral("payment"), 8), QString::number(c.loaded));
        // A converted row costs exactly one write. For 5, which stays 5, the load must not write
        // at all.
        EXPECT_EQ(Changes() - before, c.stored == c.loaded ? 0 : 1);
        EXPECT_EQ(Count(QStringLiteral("payment")), 1) << "the row is rewritten, not added";
    }
}

// One table feeds two lists. Type 1 goes to Expenses, and the rows with 0, NULL and the unknown
// value 7 go to Incomes.
TEST_F(FinanceTablesTest, IncomeRowsGoToExpensesOnlyWithTypeOne)
{
    Exec(QStringLiteral(
        "insert into income (id, name, amount, sortorder, incometype) values "
        "(1, 'Fees', 100, 2, 0), (2, 'Balls', 40.5, 1, 1), (3, 'Bar', 12, 3, null), (4, 'Odd', 1, 4, 7)"));
    Load(&TDM::LoadIncome);
    ASSERT_EQ(FTournament.Expenses->Count(), 1);
    TIncome* balls = FTournament.Expenses->GetItem(0);
    EXPECT_EQ(balls->ID(), 2);
    EXPECT_EQ(balls->FName, QStringLiteral("Balls"));
    EXPECT_EQ(balls->FAmount, Currency::FromDouble(40.5));
    EXPECT_EQ(balls->FSortOrder, 1);
    EXPECT_EQ(balls->FIncomeType, 1);
    ASSERT_EQ(FTournament.Incomes->Count(), 3);
    // Rows 1, 3 and 4 have the same order by id and by sort order, so index 1 is the row with the
    // NULL type, which reads as 0. Index 2 is the row with 7, and that value is kept as it is, so
    // a later save would not lose it.
    EXPECT_EQ(FTournament.Incomes->GetItem(1)->FIncomeType, 0);
    EXPECT_EQ(FTournament.Incomes->GetItem(2)->FIncomeType, 7);
}

TEST_F(FinanceTablesTest, MessagesLinksAndWarningsLoadWithTheirReferences)
{
    // Message 51 is complete, while 52 has a player that does not exist, an unknown message type 9
    // and zeros or empty texts elsewhere.
    Exec(QStringLiteral("insert into message (id, player, guid, messagetype, emailtype, created, sent, status, body, "
                        "html, subject, email) values (51, 5, '{G}', 1, 1, %1, %2, 4, 'plain', '<b>x</b>', 'Subj', "
                        "'p@q.example'), (52, 404, '{H}', 9, 0, 0, 0, 0, '', '', '', '')")
             .arg(D(Day))
             .arg(D(Day + 1)));
    Exec(QStringLiteral("insert into messagematch (id, message, match, playtime) values (61, 51, 7, %1), "
                        "(62, 999, 888, 0)")
             .arg(D(Day)));
    Exec(QStringLiteral("insert into matchwarning (id, match, player, drawname, playtime, status, timestamp) values "
                        "(71, 7, 9, 'Main', %1, 2, %2), (72, 55, 66, '', 0, 0, 0)")
             .arg(D(Day))
             .arg(D(Day - 1)));
    // The messages have to be loaded before their links, because a link is connected to the
    // message object already in memory. The other way round, link 61 would find no message 51.
    Load(&TDM::LoadMessages);
    Load(&TDM::LoadMessageMatches);
    Load(&TDM::LoadMatchWarnings);

    ASSERT_EQ(FTournament.TournamentMessages->Count(), 2);
    TTournamentMessage* message = FTournament.TournamentMessages->GetItem(0);
    EXPECT_EQ(message->ID(), 51);
    EXPECT_EQ(message->FPlayer, FPlayer);
    EXPECT_TRUE(FPlayer->FTournamentMessages->Contains(message));
    EXPECT_EQ(message->FGUID, QStringLiteral("{G}"));
    EXPECT_EQ(message->FMessageType, mtSMS);
    EXPECT_EQ(message->FEmailType, emailOther);
    EXPECT_EQ(message->FCreated, Day);
    EXPECT_EQ(message->FSent, Day + 1);
    EXPECT_EQ(message->FStatus, 4);
    EXPECT_EQ(message->FPlainText, QStringLiteral("plain"));
    EXPECT_EQ(message->FHTML, QStringLiteral("<b>x</b>"));
    EXPECT_EQ(message->FSubject, QStringLiteral("Subj"));
    EXPECT_EQ(message->FEmail, QStringLiteral("p@q.example"));
    TTournamentMessage* orphan = FTournament.TournamentMessages->GetItem(1);
    EXPECT_EQ(orphan->FPlayer, nullptr);
    EXPECT_EQ(orphan->FMessageType, mtEmail) << "an unknown kind reads as e-mail";

    ASSERT_EQ(FTournament.MessageMatches->Count(), 2);
    TMessageMatch* link = FTournament.MessageMatches->GetItem(0);
    EXPECT_EQ(link->FTournamentMessage, message);
    // The message's own list of links is filled while the links load, so it is complete only after
    // LoadMessageMatches.
    EXPECT_TRUE(message->FMessageMatchList->Contains(link));
    EXPECT_EQ(link->FMatch, FMatch);
    EXPECT_EQ(link->FPlayTime, Day);
    EXPECT_EQ(FTournament.MessageMatches->GetItem(1)->FTournamentMessage, nullptr);
    EXPECT_EQ(FTournament.MessageMatches->GetItem(1)->FMatch, nullptr);

    ASSERT_EQ(FTournament.MatchWarnings->Count(), 2);
    TMatchWarning* warning = FTournament.MatchWarnings->GetItem(0);
    EXPECT_EQ(warning->ID(), 71);
    EXPECT_EQ(warning->FMatch, FMatch);
    EXPECT_EQ(warning->FPlayer, FOtherPlayer);
    EXPECT_TRUE(FOtherPlayer->FMatchWarnings->Contains(warning));
    EXPECT_EQ(warning->FDrawName, QStringLiteral("Main"));
    EXPECT_EQ(warning->FPlayTime, Day);
    EXPECT_EQ(warning->FStatus, 2);
    EXPECT_EQ(warning->FTimeStamp, Day - 1);
    EXPECT_EQ(FTournament.MatchWarnings->GetItem(1)->FMatch, nullptr);
    EXPECT_EQ(FTournament.MatchWarnings->GetItem(1)->FPlayer, nullptr);
}

// File records are loaded without their contents, which are fetched one file at a time on request.
// Code that needs the bytes must call LoadTournamentFileData first, because Stream is null until
// then.
TEST_F(FinanceTablesTest, MailTemplatesAndFileRecordsLoadWithoutTheFileBytes)
{
    Exec(QStringLiteral("insert into mailtemplate (id, name, template) values (81, 'Times', 'Dear [name]')"));
    Exec(QStringLiteral("insert into files (id, filename, filedate, filesize, filetype, tag, filedata) values "
                        "(91, 'c:\\t\\draw.xlsx', %1, 3, 1, 6, x'414243')")
             .arg(D(Day)));
    Load(&TDM::LoadMailTemplates);
    Load(&TDM::LoadTournamentFiles);
    ASSERT_EQ(FTournament.MailTemplates->Count(), 1);
    EXPECT_EQ(FTournament.MailTemplates->GetItem(0)->ID(), 81);
    EXPECT_EQ(FTournament.MailTemplates->GetItem(0)->FName, QStringLiteral("Times"));
    EXPECT_EQ(FTournament.MailTemplates->GetItem(0)->FBody, QStringLiteral("Dear [name]"));
    ASSERT_EQ(FTournament.TournamentFiles->Count(), 1);
    TTournamentFile* file = FTournament.TournamentFiles->GetItem(0);
    EXPECT_EQ(file->ID(), 91);
    EXPECT_EQ(file->FFileName, QStringLiteral("c:\\t\\draw.xlsx"));
    EXPECT_EQ(file->FFileDate, Day);
    // The size comes from its own column, so it is known even though no bytes have been read.
    EXPECT_EQ(file->FFileSize, 3);
    EXPECT_EQ(file->FFileType, 1);
    EXPECT_EQ(file->FTag, 6);
    EXPECT_EQ(file->Stream, nullptr);

    FModule.LoadTournamentFileData(file);
    ASSERT_NE(file->Stream, nullptr);
    EXPECT_EQ(file->Stream->Data(), QByteArray("ABC"));
    // The stream is left at its start, so a reader gets the contents without having to rewind.
    EXPECT_EQ(file->Stream->Position(), 0);

    // The row is gone: the bytes fetched before stay.
    Exec(QStringLiteral("delete from files"));
    // A plain pointer is kept for comparison; the file object still owns the stream. The same
    // address afterwards shows that the stream was not replaced, even by one with equal contents.
    TMemoryStream* kept = file->Stream.get();
    FModule.LoadTournamentFileData(file);
    EXPECT_EQ(file->Stream.get(), kept);
    EXPECT_EQ(file->Stream->Data(), QByteArray("ABC"));
}

TEST_F(FinanceTablesTest, AStoredFileKeepsTheBytesOfTheFileOnDiskOrIsNotWrittenAtAll)
{
    // The file is a real one in the test's directory, because SaveTournamentFile reads the
    // contents from the path in FFileName and not from Stream.
    const QString path = FDir.filePath(QStringLiteral("entries.csv"));
    {
        // The inner block closes the file before the save reads it; until then the bytes could
        // still sit in the QFile buffer. It is opened without text mode, so the line end stays
        // exactly as written.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a;b\r\n");
    }
    TTournamentFile* file = FTournament.TournamentFiles->Add();
    file->FFileName = path;
    file->FFileType = 1;
    file->FTag = 12;
    FModule.SaveTournamentFile(file);
    const int id = file->ID();
    EXPECT_GT(id, 0);
    // The five bytes of "a;b" with carriage return and line feed are 61 3B 62 0D 0A in hex. The
    // size 5 was never set by the test: the save takes it from the file and also puts it in the
    // object.
    EXPECT_EQ(Row(QStringLiteral("filetype || '|' || tag || '|' || filesize || '|' || hex(filedata)"),
                  QStringLiteral("files"), id),
              QStringLiteral("1|12|5|613B620D0A"));
    EXPECT_EQ(Row(QStringLiteral("filename"), QStringLiteral("files"), id), path);
    EXPECT_EQ(file->FFileSize, 5);

    // A second save edits the same row; the bytes are read again.
    {
        QFile f(path);
        // WriteOnly empties the existing file, so it now holds the single byte x, which is 78 in
        // hex. The object itself is not touched, yet the next save must pick up the new contents.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    FModule.SaveTournamentFile(file);
    EXPECT_EQ(file->ID(), id);
    EXPECT_EQ(Count(QStringLiteral("files")), 1);
    EXPECT_EQ(Row(QStringLiteral("hex(filedata)"), QStringLiteral("files"), id), QStringLiteral("78"));

    // A file that cannot be read raises; nothing is posted.
    TTournamentFile* missing = FTournament.TournamentFiles->Add();
    missing->FFileName = FDir.filePath(QStringLiteral("gone.csv"));
    EXPECT_THROW(FModule.SaveTournamentFile(missing), Exception);
    // The failed save leaves the object as new, with ID 0, so it can be saved again once its file
    // can be read. The count of 1 is the row of the first file.
    EXPECT_EQ(missing->ID(), 0);
    EXPECT_EQ(Count(QStringLiteral("files")), 1);

    FModule.DeleteTournamentFile(file);
    EXPECT_EQ(Count(QStringLiteral("files")), 0);
}

TEST_F(FinanceTablesTest, TheLogOnlyAppendsRowsWithTheTimeOfTheWrite)
{
    // The log takes its time from the clock and not from the caller, so the clock is held at a
    // fixed moment for as long as this object lives.
    ScopedClock clock(QDateTime(QDate(2026, 7, 4), QTime(10, 30)));
    // Confirms that the fixed clock and the constant Day mean the same moment, since the
    // comparison with the stored timestamp below relies on it.
    ASSERT_EQ(Now(), Day);
    FModule.SaveTournamentLog(9, 17, QStringLiteral("DELETE Event\r\nID:4\r\n"), 4);
    FModule.SaveTournamentLog(1, 2, QStringLiteral("Open"), 0);
    EXPECT_EQ(Count(QStringLiteral("log")), 2);
    // The arguments land in the order group, action, description and data1. Ordering by id picks
    // the first entry, as both entries have the same timestamp and can't be told apart by time.
    EXPECT_EQ(Scalar(QStringLiteral("select (timestamp = %1) || '|' || actiongroupid || '|' || actionid || '|' || "
                                    "description || '|' || data1 from log order by id limit 1")
                         .arg(D(Day)))
                  .toString(),
              QStringLiteral("1|9|17|DELETE Event\r\nID:4\r\n|4"));
    EXPECT_EQ(Scalar(QStringLiteral("select data1 is null from log order by id desc limit 1")).toInt(), 1)
        << "an action without an object leaves data1 NULL";
}

// The batch writers take lists of objects and have to follow the same rules as the single saves:
// references as ids or NULL, long texts cut, and new ids put back into the objects.
TEST_F(FinanceTablesTest, BatchWritersWriteEveryColumnAndLinksTakeTheNewMessageIds)
{
    TPayment* payment = FTournament.Payments->Add();
    payment->SetClub(FClub);
    payment->FAmount = Currency::FromDouble(0.5);
    payment->FPaymentDate = Day;
    payment->FPaymentType = 6;
    payment->FCode = QStringLiteral("K");
    payment->FPayerID = QStringLiteral("I");
    // The name of 300 characters is expected to be stored with 255, so the batch writer limits
    // text to the column size as well.
    payment->FPayerName = QString(300, QLatin1Char('n'));
    TPaymentList payments;
    payments.Add(payment);
    FModule.WritePaymentBatch(payments);
    // The new id has to be in the object after the batch, or a later save would append the payment
    // a second time.
    ASSERT_GT(payment->ID(), 0);
    EXPECT_EQ(
        Row(QStringLiteral("(player is null) || '|' || club || '|' || (amount = 0.5) || '|' || (paymentdate = %1) || "
                           "'|' || paymenttype || '|' || code || '|' || payerid || '|' || length(payername)")
                .arg(D(Day)),
            QStringLiteral("payment"), payment->ID()),
        QStringLiteral("1|3|1|1|6|K|I|255"));

    // A message and its link queued together: the messages are written first.
    TTournamentMessage* message = FTournament.TournamentMessages->Add();
    message->SetPlayer(FPlayer);
    message->FMessageType = mtEmail;
    message->FEmailType = emailMatch;
    message->FCreated = Day;
    // Zero is a real value here: the check below demands that sent is not NULL and equals 0.
    message->FSent = 0;
    message->FStatus = 0;
    message->FPlainText = QStringLiteral("t");
    message->FHTML = QStringLiteral("h");
    message->FSubject = QStringLiteral("s");
    message->FEmail = QStringLiteral("e");
    TMessageMatch* link = FTournament.MessageMatches->Add();
    // The link holds the message object and not an id, which is why it can be made while the
    // message still has ID 0. The id is looked up when the link is written.
    link->SetTournamentMessage(message);
    link->SetMatch(FMatch);
    link->FPlayTime = Day;
    TTournamentMessageList messages;
    messages.Add(message);
    TMessageMatchList links;
    links.Add(link);
    FModule.WriteMessageBatch(messages);
    // This must follow WriteMessageBatch, which gives the message its id. Written the other way
    // round, the link could not store the id of its message.
    FModule.WriteMessageMatchBatch(links);
    ASSERT_GT(message->ID(), 0);
    // The text ends in "thse" because body, html, subject and email are joined without separators,
    // so two exchanged columns would show as a different order of letters.
    EXPECT_EQ(Row(QStringLiteral("player || '|' || messagetype || '|' || emailtype || '|' || (guid = '%1') || '|' || "
                                 "(created = %2) || '|' || (sent is not null and sent = 0) || '|' || status || '|' || "
                                 "body || html || subject || "
                                 "email")
                      .arg(message->FGUID)
                      .arg(D(Day)),
                  QStringLiteral("message"), message->ID()),
              QStringLiteral("5|0|0|1|1|1|0|thse"))
        << "zeros are written as such, not as NULL";
    EXPECT_EQ(Row(QStringLiteral("message || '|' || match || '|' || (playtime = %1)").arg(D(Day)),
                  QStringLiteral("messagematch"), link->ID()),
              QStringLiteral("%1|7|1").arg(message->ID()));

    TMatchWarning* warning = FTournament.MatchWarnings->Add();
    warning->SetMatch(FMatch);
    warning->FDrawName = QStringLiteral("Q");
    warning->FPlayTime = Day;
    warning->FStatus = 3;
    warning->FTimeStamp = Day + 2;
    TMatchWarningList warnings;
    warnings.Add(warning);
    FModule.WriteMatchWarningBatch(warnings);
    // The first batch gave the warning an id, so writing the same list again must update that row.
    // The status goes from 3 to 4, which shows that the second write took effect.
    warning->FStatus = 4;
    FModule.WriteMatchWarningBatch(warnings);
    EXPECT_EQ(Count(QStringLiteral("matchwarning")), 1) << "the second batch updates";
    // No player was set, so that column must be NULL, while the match is stored as id 7. The final
    // 4 is the status from the second batch.
    EXPECT_EQ(
        Row(QStringLiteral("match || '|' || (player is null) || '|' || drawname || '|' || (timestamp - playtime = 2) "
                           "|| '|' || status"),
            QStringLiteral("matchwarning"), warning->ID()),
        QStringLiteral("7|1|Q|1|4"));
}

} // namespace
