// Records that other workstations add (payments and notifications), through the serving endpoint on
// 127.0.0.1 into a real tournament file: each becomes a new row whatever ID the sender names, and the
// reply gives the stored ID with the sender's GUID.
#include "network/TextCodec.h"
#include "network/ui/MCExchange.h"
#include "platform/net/FrameTransport.h"
#include "tests/database/TableFixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSet>
#include <QThread>

#include <future>

namespace {

// The endpoint and the requests use the same password and tournament code, so a new request here
// has to be built with both.
const QString kAddPassword = QStringLiteral("Net-Pass");
const QString kAddCode = QStringLiteral("{TOURNAMENT-0002}");

class MCAddRecordTest : public TableTest {
  protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FModule.ConnectDB();
        // The tournament has to be open before the player and the payment are added, since their
        // Save calls write rows to its file.
        ASSERT_EQ(FModule.OpenTournament(1), 0);
        Player = FTournament.Players->Add();
        Player->FName = QStringLiteral("Payer");
        Player->Save();
        Existing = FTournament.Payments->Add();
        Existing->FAmount = Currency(10);
        Existing->FCode = QStringLiteral("desk");
        Existing->Save();
        // The requests name this ID as their own, so it has to be that of a stored row for the
        // test to mean anything.
        ASSERT_GT(Existing->ID(), 0);
        Server.UpdateThread().Stop();
        // Port 0 lets the system choose a free port, and Send asks for the real one with
        // LocalPort.
        Server.SetLocalPort(0);
        Server.SetPassword(kAddPassword);
        Server.SetTournamentCode(kAddCode);
        Server.SetOnReceiveData([](TZJMCBase* sender, const QString& action, TZJMCXml& in, TZJMCXml& out) {
            MCReceiveData(*sender, action, in, out, [] { return TMCSnapshotOptions(); });
        });
        // Enabled comes last, so that the endpoint has its port, password, code and handler before
        // it can take a request.
        Server.SetEnabled(true);
    }

    // The reply to the request, sent from another thread while this one serves the hand-over.
    std::unique_ptr<TZJMCXml> Send(const TZJMCXml& request)
    {
        TFrameExchange exchange;
        exchange.Host = QStringLiteral("127.0.0.1");
        exchange.Port = quint16(Server.LocalPort());
        const QByteArray payload = CompressText(request.AsUnicodeString())->Data();
        // The request is turned into bytes beforehand and the lambda holds copies, so the other
        // thread touches neither the request nor the fixture. A failed exchange comes back as an
        // empty string.
        auto pending = std::async(std::launch::async, [exchange, payload] {
            QByteArray reply;
            if (!ExchangeFrame(exchange, payload, reply))
                return QString();
            TMemoryStream stream(reply);
            return DecompressText(stream);
        });
        QDeadlineTimer deadline(10000);
        // Waiting for the result without processing events would block both sides, because the
        // request is handled on this thread. The deadline of ten seconds ends the loop if no
        // answer comes.
        while (pending.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        auto reply = std::make_unique<TZJMCXml>();
        // After an expired deadline this still waits until the exchange itself gives up.
        const QString text = pending.get();
        // Without a reply the document stays as constructed, so the tests have to check its
        // contents before relying on them.
        if (!text.isEmpty())
            reply->LoadFromString(text);
        return reply;
    }

    // Adds an empty record under Update > Tournament > collection and creates the groups that are
    // not there yet. The Tournament group is remembered in the fixture, so one test can fill only
    // one request with it.
    TXMLNode* AddRecord(TZJMCXml& request, const QString& collection, const QString& record)
    {
        if (!FTournamentGroup) {
            TXMLNode* update = request.AddGroup(request.XmlRoot(), QStringLiteral("Update"));
            FTournamentGroup = request.AddGroup(update, QStringLiteral("Tournament"));
        }
        // A second record of the same kind goes into the group that is already there, so two
        // payments share one Payments group.
        TXMLNode* group = request.GetGroup(FTournamentGroup, collection);
        if (!group)
            group = request.AddGroup(FTournamentGroup, collection);
        return request.AddGroup(group, record);
    }

    // The records of a collection in the reply's Result > Tournament group.
    static QList<TXMLNode*> ReplyRecords(TZJMCXml& reply, const QString& collection)
    {
        QList<TXMLNode*> records;
        // Each level is looked up only if the one above it exists, so an incomplete reply gives an
        // empty list. The nodes belong to the reply, which must outlive the list.
        TXMLNode* result = reply.XmlRoot() ? reply.GetGroup(reply.XmlRoot(), QStringLiteral("Result")) : nullptr;
        TXMLNode* tournament = result ? reply.GetGroup(result, QStringLiteral("Tournament")) : nullptr;
        TXMLNode* group = tournament ? reply.GetGroup(tournament, collection) : nullptr;
        for (int i = 0; group && i < group->Nodes().Count(); ++i)
            records << group->Nodes().Items(i);
        return records;
    }

    TPlayer* Player = nullptr;
    TPayment* Existing = nullptr;
    TXMLNode* FTournamentGroup = nullptr;
    TZJMCBase Server;
};

TEST_F(MCAddRecordTest, APaymentNamingAnExistingIDBecomesANewRowWithTheSendersGUID)
{
    // The action is in capitals here and in mixed case in the notification test, so both spellings
    // have to be accepted.
    TZJMCXml request(QStringLiteral("ADDRECORD"), kAddPassword, kAddCode);
    const struct {
        const char* GUID;
        bool WithPlayer;
        double Amount;
    } cases[] = {{"{NEW-1}", true, 7.5}, {"{NEW-2}", false, 2.25}};
    for (const auto& c : cases) {
        TXMLNode* r = AddRecord(request, QStringLiteral("Payments"), QStringLiteral("Payment"));
        // Both records carry the ID of the payment already stored. Were it taken as the row to
        // write, that payment would be overwritten.
        request.AddIntegerItem(r, QStringLiteral("ID"), Existing->ID());
        request.AddStringItem(r, QStringLiteral("GUID"), QString::fromUtf8(c.GUID));
        if (c.WithPlayer)
            request.AddIntegerItem(r, QStringLiteral("PlayerID"), Player->ID());
        request.AddFloatItem(r, QStringLiteral("Amount"), c.Amount);
        request.AddIntegerItem(r, QStringLiteral("PaymentType"), 1);
    }
    const auto reply = Send(request);
    ASSERT_TRUE(reply->XmlAction());
    EXPECT_EQ(reply->GetItemAsInteger(reply->XmlAction(), QStringLiteral("Result")), 1);

    // The payment already in the file is left as it was.
    EXPECT_EQ(Value(QStringLiteral("payment"), Existing->ID(), QStringLiteral("amount")).toDouble(), 10.0);
    EXPECT_EQ(Value(QStringLiteral("payment"), Existing->ID(), QStringLiteral("code")).toString(), "desk");
    // One payment from SetUp and the two new ones make three rows.
    EXPECT_EQ(Count(QStringLiteral("payment")), 3);

    const QList<TXMLNode*> records = ReplyRecords(*reply, QStringLiteral("Payments"));
    ASSERT_EQ(records.size(), 2);
    // The set starts with the existing ID, so a new record fails if it shares its ID with the old
    // payment or with the other new one.
    QSet<int> ids{Existing->ID()};
    for (int i = 0; i < 2; ++i) {
        TXMLNode* record = records[i];
        const int id = reply->GetItemAsInteger(record, QStringLiteral("ID"));
        EXPECT_FALSE(ids.contains(id)) << "every payment gets a row of its own";
        ids.insert(id);
        // The replies are expected in the order of the request, so records[i] belongs to cases[i].
        // The GUID is how a sender can match a reply to its record, as the ID has changed.
        EXPECT_EQ(reply->GetItemAsString(record, QStringLiteral("GUID")), QString::fromUtf8(cases[i].GUID));
        EXPECT_DOUBLE_EQ(reply->GetItemAsFloat(record, QStringLiteral("Amount")), cases[i].Amount);
        // A payment without a player comes back without the PlayerID item, not with an ID of 0.
        EXPECT_EQ(reply->NodeExists(record, QStringLiteral("PlayerID")), cases[i].WithPlayer);
        if (cases[i].WithPlayer) {
            EXPECT_EQ(reply->GetItemAsInteger(record, QStringLiteral("PlayerID")), Player->ID());
        }
        // The amount is looked up under the ID from the reply, which shows that this ID really
        // names the stored row.
        EXPECT_DOUBLE_EQ(Value(QStringLiteral("payment"), id, QStringLiteral("amount")).toDouble(), cases[i].Amount);
    }
}

TEST_F(MCAddRecordTest, ANotificationBecomesANewRowAndComesBackWithItsGUID)
{
    TMatchWarning* stored = FTournament.MatchWarnings->Add();
    // The stored notification has status 1 and the request sends 3 under the same ID, so an
    // overwritten record would show in the status.
    stored->FStatus = 1;
    stored->Save();
    TZJMCXml request(QStringLiteral("AddRecord"), kAddPassword, kAddCode);
    TXMLNode* r = AddRecord(request, QStringLiteral("MatchWarnings"), QStringLiteral("MatchWarning"));
    request.AddIntegerItem(r, QStringLiteral("ID"), stored->ID());
    request.AddStringItem(r, QStringLiteral("GUID"), QStringLiteral("{WARN-NEW}"));
    request.AddIntegerItem(r, QStringLiteral("PlayerID"), Player->ID());
    request.AddIntegerItem(r, QStringLiteral("Status"), 3);
    const auto reply = Send(request);
    const QList<TXMLNode*> records = ReplyRecords(*reply, QStringLiteral("MatchWarnings"));
    // A refused or lost request gives no records, so this check also covers a failed exchange.
    ASSERT_EQ(records.size(), 1);
    const int id = reply->GetItemAsInteger(records[0], QStringLiteral("ID"));
    EXPECT_NE(id, stored->ID());
    EXPECT_GT(id, 0);
    EXPECT_EQ(reply->GetItemAsString(records[0], QStringLiteral("GUID")), "{WARN-NEW}");
    EXPECT_EQ(stored->FStatus, 1);
    // The new notification must also be in the list of the open tournament, with the player's ID
    // resolved to the same player object.
    TMatchWarning* added = FTournament.MatchWarnings->ItemByID(id);
    ASSERT_TRUE(added);
    EXPECT_EQ(added->FPlayer, Player);
    EXPECT_EQ(added->FStatus, 3);
}

} // namespace
