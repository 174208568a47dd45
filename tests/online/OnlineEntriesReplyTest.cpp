// Reading the online entries reply: IDs ignoring case, missing items, lines in document order, amounts,
// payment providers, availability texts, the event of a line, group registrations and the request itself.
#include "model/OrvaneTournament.h"
#include "online/HttpsTransfer.h"
#include "online/OnlineEntries.h"
#include "tests/online/OnlineReply.h"
#include "tests/support/HttpsStandIn.h"
#include "tests/support/SyncServiceHandler.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reply;

namespace {
// Gives null for a reply without records, which is why callers either assert on it or load a
// record themselves first. The node is read through the document it came from, so the two are kept
// in the same scope.
TXMLNode* FirstRecord(const TXZJSync& document)
{
    const QList<TXMLNode*> records = OnlineEntryRecords(document);
    return records.isEmpty() ? nullptr : records.first();
}
} // namespace

TEST(OnlineEntriesReplyTest, ItemsAndGroupsAreFoundIgnoringCaseAndTheFirstMatchCounts)
{
    TXZJSync document(QString::fromLatin1(OnlineEntriesAction));
    // Two items share a name apart from the case of letters and hold different values, so an
    // answer of "van" shows that the earlier one wins, and that an exact match in case
    // ("Middlename") gets no preference over it.
    LoadReply(document, {Record({S("MIDDLENAME", "van"), S("Middlename", "de"), I("onlineentryid", 17),
                                 G("EVENTS", {Line({S("RemoteCode", "A")})})})});
    TXMLNode* record = FirstRecord(document);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(document.GetItemAsString(record, "Middlename"), "van");
    EXPECT_EQ(document.GetItemAsString(record, "MiddleName"), "van");
    EXPECT_EQ(document.GetItemAsInteger(record, "OnlineEntryID"), 17);
    EXPECT_EQ(ReplyLines(document, record, "Events").size(), 1);
}

// A reader cannot tell a missing item from one sent empty or as zero: each getter falls back to
// the neutral value of its type and reports no failure. Code that needs the difference has to look
// for the item itself.
TEST(OnlineEntriesReplyTest, AMissingItemReadsEmptyZeroFalseOrNoDate)
{
    TXZJSync document(QString::fromLatin1(OnlineEntriesAction));
    LoadReply(document, {Record({S("LastName", "Smith")})});
    TXMLNode* record = FirstRecord(document);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(document.GetItemAsString(record, "FirstName").isEmpty());
    EXPECT_EQ(document.GetItemAsInteger(record, "GenderID"), 0);
    EXPECT_FALSE(document.GetItemAsBoolean(record, "Deleted"));
    EXPECT_EQ(document.GetItemAsDateTime(record, "DOB"), 0);
    EXPECT_EQ(ReplyAmount(document, record, "Amount"), Currency());
    // A missing group gives an empty list, so callers can loop over the lines without checking
    // first that the group is there.
    EXPECT_TRUE(ReplyLines(document, record, "OnlinePayments").isEmpty());
}

TEST(OnlineEntriesReplyTest, LinesAreReadInDocumentOrderWhateverTheirElementNames)
{
    TXZJSync document(QString::fromLatin1(OnlineEntriesAction));
    // Written out as raw text because the element names matter here: the three lines are an EVENT,
    // a GROUP and a Line. Their IDs run 3, 1, 2, so neither an ascending nor a descending sort
    // could pass for document order.
    document.LoadFromString(QStringLiteral(R"(<ORVANEXML><GROUP ID="Result"><ENTRANT><GROUP ID="Events">)"
                                           R"(<EVENT><ITEM ID="ID" TYPE="Integer">3</ITEM></EVENT>)"
                                           R"(<GROUP ID="Second"><ITEM ID="ID" TYPE="Integer">1</ITEM></GROUP>)"
                                           R"(<Line><ITEM ID="ID" TYPE="Integer">2</ITEM></Line>)"
                                           R"(</GROUP></ENTRANT><OTHER/></GROUP></ORVANEXML>)"));
    const QList<TXMLNode*> records = OnlineEntryRecords(document);
    // The second record is the empty OTHER element. Records are not filtered by name or content,
    // so whatever stands directly under the result group is counted.
    ASSERT_EQ(records.size(), 2) << "every child of the result group is a record";
    QList<int> ids;
    for (TXMLNode* line : ReplyLines(document, records[0], "events"))
        ids << document.GetItemAsInteger(line, "ID");
    EXPECT_EQ(ids, (QList<int>{3, 1, 2}));
}

// Two different shapes give the same empty list: a reply loaded without records, and a root
// element with no result group at all. The caller needs no separate check for the second.
TEST(OnlineEntriesReplyTest, AReplyWithoutRecordsOrResultGroupHasNoRecords)
{
    TXZJSync document(QString::fromLatin1(OnlineEntriesAction));
    LoadReply(document, {});
    EXPECT_TRUE(OnlineEntryRecords(document).isEmpty());
    document.LoadFromString(QStringLiteral("<ORVANEXML/>"));
    EXPECT_TRUE(OnlineEntryRecords(document).isEmpty());
}

TEST(OnlineEntriesReplyTest, AFloatAmountBecomesMoneyTimesTenThousandRounded)
{
    // Raw() holds ten-thousandths. 12.5 becomes 125000, and 1.23456 times 10000 is 12345.6, which
    // rounds to 12346 where cutting off would give 12345. Text that is no number, such as "x",
    // gives 0 and no error.
    const struct {
        const char* Text;
        int64_t Raw;
    } cases[] = {{"12.5", 125000}, {"-3.25", -32500}, {"1.23456", 12346}, {"19.99", 199900}, {"0", 0}, {"x", 0}};
    for (const auto& c : cases) {
        // A fresh document for each amount, so that no value can be left over from the case
        // before.
        TXZJSync document(QString::fromLatin1(OnlineEntriesAction));
        LoadReply(document, {Record({F("Amount", QString::fromLatin1(c.Text))})});
        EXPECT_EQ(ReplyAmount(document, FirstRecord(document), "Amount").Raw(), c.Raw) << c.Text;
    }
}

TEST(OnlineEntriesReplyTest, ProvidersMapToPaymentMethodsAndUnknownOnesToNone)
{
    // Only some numbers are shifted: 2, 3, 4 and 5 become 6, 7, 8 and 10, while the known ones
    // from 13 upward keep their own number. The last five rows lie in and around the gaps, where
    // method 0 and an empty name mean that the provider is unknown.
    const struct {
        int Provider;
        int Method;
        const char* Name;
    } cases[] = {{2, 6, "Paypal"},
                 {3, 7, "Active"},
                 {4, 8, "NuPay"},
                 {5, 10, "iDeal"},
                 {13, 13, "GMO"},
                 {14, 14, "MTC"},
                 {16, 16, "iDeal2"},
                 {17, 17, "Stripe"},
                 {18, 18, "PayEx"},
                 {19, 19, "CyberSource"},
                 {20, 20, "Paytrail"},
                 {21, 21, "MakeCommerce"},
                 {22, 22, "Quickpay"},
                 {23, 23, "PayDollar"},
                 {1000, 1000, "Admin"},
                 {0, 0, ""},
                 {1, 0, ""},
                 {6, 0, ""},
                 {15, 0, ""},
                 {24, 0, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(PaymentProviderToPaymentType(c.Provider), c.Method) << c.Provider;
        EXPECT_EQ(PaymentProviderName(c.Provider), QLatin1String(c.Name)) << c.Provider;
    }
}

TEST(OnlineEntriesReplyTest, AnAvailabilityTextMarksOnlyItsOwnOnes)
{
    // One character for each quarter hour of a day, 24 times 4 being 96. Only the first and the
    // last are set, so a text read one place off would lose one of them.
    QString full(96, u'0');
    full[0] = u'1';
    full[95] = u'1';
    const TAvailabilityBits fullBits = ReplyAvailabilityBits(full);
    EXPECT_TRUE(fullBits.Get(0));
    EXPECT_TRUE(fullBits.Get(95));
    EXPECT_EQ(CountAvailabilityBits(fullBits), 2);

    // Eight in the morning is the 32nd quarter hour; the text stops before the afternoon.
    const TAvailabilityBits shortBits = ReplyAvailabilityBits(QString(32, u'0') + QStringLiteral("11x1"));
    // The text after the 32 zeros is "11x1": positions 32, 33 and 35 count, and the x at 34 is
    // passed over without ending the reading.
    EXPECT_EQ(CountAvailabilityBits(shortBits), 3);
    EXPECT_TRUE(shortBits.Get(32));
    EXPECT_TRUE(shortBits.Get(33));
    EXPECT_FALSE(shortBits.Get(34)) << "only a 1 marks";
    EXPECT_TRUE(shortBits.Get(35));
    EXPECT_FALSE(shortBits.Get(36)) << "past the text the day is available";
    EXPECT_EQ(CountAvailabilityBits(ReplyAvailabilityBits(QString(120, u'1'))), 96) << "a longer text stops at 96";
}

TEST(OnlineEntriesReplyTest, TheEventOfALineIsFoundByRemoteCodeThenCodeThenID)
{
    // The lookups below are not handed this tournament and still return its events, so it has to
    // exist before they are called and for as long as they are used.
    TTournament tournament;
    TEvent* byCode = tournament.Events->Add();
    byCode->SetID(1);
    // The foreign ID belongs to event 1 while the first three lines all carry ID 2. The event
    // returned therefore tells whether a code or the ID decided.
    byCode->FForeignID = QStringLiteral("R-1");
    TEvent* byID = tournament.Events->Add();
    byID->SetID(2);

    TXZJSync document(QString::fromLatin1(OnlineEntriesAction));
    LoadReply(
        document,
        {Record({G("Events",
                   {Line({S("RemoteCode", "R-1"), I("ID", 2)}), Line({S("RemoteCode", "nothing"), I("ID", 2)}),
                    Line({S("Code", "R-1"), I("ID", 2)}), Line({S("RemoteCode", ""), S("Code", ""), I("ID", 9)})})})});
    const QList<TXMLNode*> lines = ReplyLines(document, FirstRecord(document), "Events");
    ASSERT_EQ(lines.size(), 4);
    // The last argument says whether the line's Code may be used as well. With RemoteCode "R-1"
    // the answer is event 1 in spite of ID 2; lines[2] has only a Code, so it gives event 1 with
    // true and event 2 with false.
    EXPECT_EQ(ReplyLineEvent(document, lines[0], false), byCode);
    EXPECT_EQ(ReplyLineEvent(document, lines[1], false), byID) << "no event with the code: by ID";
    EXPECT_EQ(ReplyLineEvent(document, lines[2], true), byCode) << "Code where the reader takes it";
    EXPECT_EQ(ReplyLineEvent(document, lines[2], false), byID);
    // The second event was given no foreign ID, yet the empty codes of this line do not match it.
    // The search goes on to ID 9, which no event has, and ends in null.
    EXPECT_EQ(ReplyLineEvent(document, lines[3], true), nullptr) << "a line of no event";
    EXPECT_EQ(FindReplyEvent(1, QString()), byCode);
    EXPECT_EQ(FindReplyEvent(0, QString()), nullptr);
}

TEST(OnlineEntriesReplyTest, AGroupRegistrationIsKnownByItsGroupEntriesOrItsMethod)
{
    TXZJSync document(QString::fromLatin1(OnlineEntriesAction));
    // An empty GroupEntries group is enough, as are methods 2 and 12. Method 13 is not a group
    // registration, and neither is a record without any method.
    LoadReply(document, {Record({G("GroupEntries", {})}), Record({I("OnlineEntryMethodID", 2)}),
                         Record({I("OnlineEntryMethodID", 12)}), Record({I("OnlineEntryMethodID", 13)}),
                         Record({S("LastName", "Single")})});
    QList<bool> group;
    for (TXMLNode* record : OnlineEntryRecords(document))
        group << IsGroupEntryRecord(document, record);
    EXPECT_EQ(group, (QList<bool>{true, true, true, false, false}));
}

TEST(OnlineEntriesReplyTest, TheClientsMarksLiveInTheDocument)
{
    TXZJSync document(QString::fromLatin1(OnlineEntriesAction));
    LoadReply(document, {Record({S("LastName", "Smith")})});
    TXMLNode* record = FirstRecord(document);
    EXPECT_FALSE(RecordMark(record, "IsNew"));
    SetRecordMark(record, "IsNew", true);
    // Set a second time on purpose: the mark has to replace itself, or the attribute count below
    // would be 3.
    SetRecordMark(record, "IsNew", true);
    EXPECT_TRUE(RecordMark(record, "isnew"));
    EXPECT_EQ(record->Attributes().Count(), 2) << "ID and one mark";
    SetRecordMark(record, "IsNew", false);
    // A mark set to false reads the same as one that was never set.
    EXPECT_FALSE(RecordMark(record, "IsNew"));
}

TEST(OnlineEntriesReplyTest, TheRequestSendsTheHeaderAndTheCodeAndReadsTheRecords)
{
    TTournament tournament;
    tournament.FOrganization = 17;
    QTemporaryDir dir;
    const TTestCertificate certificate = MakeTestCertificate(dir.path(), QStringLiteral("service"));
    // The local server shows a certificate made for this test, so the client must be told of it
    // before the request is sent.
    SetTrustedCertificateFile(certificate.CertFile);
    TSyncServiceHandler service;
    service.SetReply(QString::fromLatin1(OnlineEntriesAction),
                     QByteArray(R"(<?xml version="1.0" encoding="utf-8"?><ORVANEXML><GROUP ID="Result">)"
                                R"(<GROUP ID="Entry"><ITEM ID="LastName" TYPE="String">Smith</ITEM></GROUP>)"
                                R"(<GROUP ID="Entry"><ITEM ID="LastName" TYPE="String">Jones</ITEM></GROUP>)"
                                R"(</GROUP></ORVANEXML>)"));
    HttpsStandIn https(certificate, service.Handler());
    const QString saved = SyncBaseAddress();
    SetSyncBaseAddress(https.BaseUrl());
    // Created with another action on purpose. The request is still found under OnlineEntriesAction
    // below, so RequestOnlineEntries sets the action itself.
    TXZJSync sync(QStringLiteral("ANYTHING"));
    const int result = RequestOnlineEntries(sync, QStringLiteral("T-<42>"));
    // The address and the certificate file are shared settings. They are put back before the first
    // ASSERT, because a failing ASSERT leaves the test at once and would hand them on to the next
    // one.
    SetSyncBaseAddress(saved);
    SetTrustedCertificateFile(QString());
    ASSERT_EQ(result, SYNC_OK);
    const auto requests = service.Requests(QString::fromLatin1(OnlineEntriesAction));
    ASSERT_EQ(requests.size(), 1u);
    const QString body = requests[0].Body;
    EXPECT_TRUE(body.contains(R"(<GROUP ID="Client">)")) << body.toStdString();
    EXPECT_TRUE(body.contains(R"(<ITEM ID="OfficialTournament" TYPE="Bool">true</ITEM>)")) << body.toStdString();
    // The code was given as T-<42>. It must be escaped in the body, or its angle brackets would be
    // read as markup.
    EXPECT_TRUE(body.contains(R"(<ITEM ID="Code" TYPE="String">T-&lt;42&gt;</ITEM>)")) << body.toStdString();
    const QList<TXMLNode*> records = OnlineEntryRecords(sync);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(sync.GetItemAsString(records[1], "LastName"), "Jones");
}
