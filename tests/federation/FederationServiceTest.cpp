#include "federation/FederationService.h"
#include "foundation/DebugLog.h"
#include "online/HttpsTransfer.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "tests/federation/SoapResponder.h"
#include "tests/support/EventsUntil.h"
#include "tests/support/ScopedDataDir.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <utility>
#include <zlib.h>

namespace {
// Goes to both the responder and the NamespaceHost key in zj.ini, and it begins the service's
// namespaces spelled out in kHead. A change here has to be made there too, or the exact body
// comparisons fail.
const QString kHost = QStringLiteral("ns.example");

// A loopback federation service whose certificate the test trusts, configured in zj.ini next to the program.
class FederationServiceTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        Trusted = MakeTestCertificate(Dir.path(), QStringLiteral("trusted"));
        SetTrustedCertificateFile(Trusted.CertFile);
        FSavedFolder = ProgramFolder();
        SetProgramFolder(Dir.path());
        Https = std::make_unique<HttpsStandIn>(Trusted, Service.Handler());
        ASSERT_TRUE(Https->Listening());
        Configure(Https->BaseUrl() + QLatin1StringView(kServicePath));
    }
    // Stops the server first, then undoes the process-wide settings so the next test doesn't
    // inherit them. The user name is cleared here as well, because it is reached through a
    // function and not held by the fixture.
    void TearDown() override
    {
        Https.reset();
        SetProgramFolder(FSavedFolder);
        SetTrustedCertificateFile(QString());
        FederationUserName().clear();
    }

    // Truncates the file, so each call replaces the whole configuration and no key of an earlier
    // address survives. Tests call it again to try other addresses, and must do so before they
    // make the client that should use them.
    void Configure(const QString& serviceUrl)
    {
        QFile ini(QDir(Dir.path()).filePath(QStringLiteral("zj.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(("[QVF]\nServiceURL=" + serviceUrl + "\nNamespaceHost=" + kHost + "\n").toUtf8());
    }

    // The client as every feature makes it.
    std::shared_ptr<TournamentManagementServiceContract> Client(std::shared_ptr<THTTPRIO> rio = nullptr)
    {
        // Without a transport from the caller it supplies a TOrvaneHTTPRIO, whose time-outs and
        // compression differ from those of a plain THTTPRIO. Tests that need to change a limit
        // pass their own and keep the pointer.
        return GetTournamentManagementServiceContract(false, QString(), rio ? rio : std::make_shared<TOrvaneHTTPRIO>());
    }

    // Unless exactly one request was recorded, it returns a text such as "requests: 2" in place of
    // a body. The caller's comparison then fails and shows the count, and got[0] is not read from
    // an empty list.
    QByteArray OnlyRequestBody() const
    {
        const auto got = Https->Requests();
        return got.size() == 1 ? got[0].Body : QByteArray("requests: " + QByteArray::number(qsizetype(got.size())));
    }

    // The three arguments are filled in by one arg call, which substitutes in a single pass, so a
    // percent sign followed by a digit inside the result is left as it is. An empty result gives a
    // response element without children.
    QString Response(const QString& operation, const QString& result) const
    {
        return QStringLiteral("<%1Response xmlns=\"%2\">%3</%1Response>").arg(operation, Service.ServiceNs(), result);
    }

    // Declared first and so destroyed last: the certificate files and zj.ini stay on disk until
    // the other members are gone.
    QTemporaryDir Dir;
    TTestCertificate Trusted;
    TSoapResponder Service{kHost};
    // Declared after Service, whose handler it was given, so it is destroyed before it even if
    // TearDown did not run.
    std::unique_ptr<HttpsStandIn> Https;

  private:
    QString FSavedFolder;
};

// The exact start of each request, compared byte for byte. Prefixes, their order and the quoting
// are therefore part of what the tests fix: a client that wrote the same XML with other prefixes
// would fail.
const QByteArray kHead =
    R"(<?xml version="1.0" encoding="UTF-8"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/")"
    R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
    R"( xmlns:svc="ns.example/tournamentmanagementgateway/servicecontracts")"
    R"( xmlns:tm="ns.example/tournamentmanagement/datacontracts")"
    R"( xmlns:dx="ns.example/tennisdataexchangestandards/datacontract/2012/01/01")"
    R"( xmlns:arr="http://schemas.microsoft.com/2003/10/Serialization/Arrays"><soap:Body>)";
// The line break at the end belongs to the expected bytes.
const QByteArray kTail = "</soap:Body></soap:Envelope>\n";

// The kinds a feature tells apart, in the order it asks.
struct TCaught {
    // One of "none", "fatal", "non-fatal", "parse", "remote", "transport" or "other", as set by
    // Catch.
    QString Kind;
    QString Message;
    // Depends on Kind: the reference id of a fatal fault, the type number of a non-fatal one, the
    // class name of a remote exception, the HTTP status of a transport error. It is empty for the
    // others.
    QString Extra;
};

// Runs the call and turns its exception into plain values that a table of cases can compare. The
// first handler that fits wins, so specific types have to stand above the general ones, with
// Exception last. Whatever does not derive from one of these types passes through to the test
// framework.
template <class Call> TCaught Catch(Call call)
{
    try {
        call();
        return {QStringLiteral("none"), QString(), QString()};
    } catch (const FatalFaultContract& e) {
        return {QStringLiteral("fatal"), e.Message(), e.ReferenceId};
    } catch (const NonFatalFaultContract& e) {
        return {QStringLiteral("non-fatal"), e.Message(), QString::number(e.Type)};
    } catch (const EDOMParseError& e) {
        return {QStringLiteral("parse"), e.Message(), QString()};
    } catch (const ERemotableException& e) {
        return {QStringLiteral("remote"), e.Message(), e.ClassName()};
    } catch (const ESOAPHTTPException& e) {
        return {QStringLiteral("transport"), e.Message(), QString::number(e.Status)};
    } catch (const Exception& e) {
        return {QStringLiteral("other"), e.Message(), QString()};
    }
}

// Packs the data in one go, either as gzip or in the zlib format that HTTP calls "deflate".
QByteArray Compressed(const QByteArray& data, bool gzip)
{
    z_stream z{};
    // Window bits of 15 select the largest window with a zlib wrapper; adding 16, which gives 31,
    // makes zlib write a gzip header and trailer instead.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the worst-case size for this stream, so the single deflate call with
    // Z_FINISH can complete without a loop for more output. It must come after deflateInit2,
    // because the bound depends on the chosen settings.
    QByteArray out(qsizetype(deflateBound(&z, uLong(data.size()))) + 32, '\0');
    // zlib declares the input pointer as non-const but only reads through it, so the cast does not
    // lead to a write into shared QByteArray data.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    // Cuts off the spare room; left in place, the zero bytes would follow the compressed stream in
    // the reply.
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}
} // namespace

TEST_F(FederationServiceTest, Edition6GetOfficialsReachesTheServiceWithItsActionAndCredentials)
{
    ScopedEdition edition(6);
    // The result element is empty, which is enough: the client must return an object for it, not
    // null.
    Service.Answer(
        "GetOfficials",
        TSoapResponder::Ok(Response("GetOfficials",
                                    QStringLiteral("<GetOfficialsResult xmlns=\"%1\"/>").arg(Service.ManagementNs()))));
    // The "<" in the password shows that values are escaped; it has to appear as "pa&lt;ss" in the
    // body below.
    const auto credentials = MakeClientCredentials(QStringLiteral("official"), QStringLiteral("pa<ss"));
    const auto result = Client()->GetOfficials(credentials.get());
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->Type().Name, "OfficialsDataContractV1");

    const auto got = Https->Requests();
    // Stops the test here if the count is wrong, since the lines below index got[0].
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Method, "POST");
    EXPECT_EQ(got[0].Path, kServicePath);
    EXPECT_EQ(got[0].Header("SOAPAction"), "\"urn:GetOfficials\"");
    EXPECT_TRUE(got[0].Header("Content-Type").startsWith("text/xml")) << got[0].Header("Content-Type").constData();
    // Compares the whole envelope, so an extra, missing or reordered element fails too. Edition 6
    // gives application id 3.
    EXPECT_EQ(got[0].Body.toStdString(),
              (kHead +
               "<svc:GetOfficials><tm:clientCredentials><tm:ApplicationId>3</tm:ApplicationId>"
               "<tm:ApplicationVersion>2025.3</tm:ApplicationVersion>"
               "<tm:Password>pa&lt;ss</tm:Password><tm:UserName>official</tm:UserName>"
               "</tm:clientCredentials></svc:GetOfficials>" +
               kTail)
                  .toStdString());
    EXPECT_TRUE(Service.Problems().isEmpty()) << Service.Problems().join(u',').toStdString();
}

TEST_F(FederationServiceTest, EachEditionSendsItsApplicationIdOrNone)
{
    struct Case {
        int Edition;
        QByteArray Id; // empty: no element
    };
    // The id is not the edition number: 6 becomes 3, 7 becomes 4 and 8 becomes 6, while 0 and 5
    // send no element at all.
    const Case cases[] = {{0, ""}, {1, "1"}, {2, "2"}, {5, ""}, {6, "3"}, {7, "4"}, {8, "6"}};
    Service.Answer(
        "IsTournamentDownloadable",
        TSoapResponder::Ok(Response("IsTournamentDownloadable",
                                    "<IsTournamentDownloadableResult>true</IsTournamentDownloadableResult>")));
    const auto client = Client();
    for (const Case& c : cases) {
        // Declared before the credentials, so the edition is in force both when they are made and
        // when the call sends them. It ends with each round of the loop.
        ScopedEdition edition(c.Edition);
        const auto credentials = MakeClientCredentials(QStringLiteral("u"), QStringLiteral("p"));
        EXPECT_TRUE(client->IsTournamentDownloadable(credentials.get(), QStringLiteral("T-1")));
        // Requests pile up over the loop, so the last one belongs to this case.
        const QByteArray body = Https->Requests().back().Body;
        // Built as one unbroken run of elements. For an edition without an id, ApplicationVersion
        // must follow the opening tag directly, so an ApplicationId sent by mistake breaks the
        // match.
        const QByteArray expected =
            "<tm:clientCredentials>" +
            (c.Id.isEmpty() ? QByteArray() : "<tm:ApplicationId>" + c.Id + "</tm:ApplicationId>") +
            "<tm:ApplicationVersion>2025.3</tm:ApplicationVersion><tm:Password>p</tm:Password>"
            "<tm:UserName>u</tm:UserName></tm:clientCredentials><svc:publicTournamentId>T-1</svc:publicTournamentId>";
        EXPECT_TRUE(body.contains(expected)) << c.Edition << body.constData();
    }
}

TEST_F(FederationServiceTest, TheServiceTestsGoWithoutCredentials)
{
    Service.Answer("IsAlive", TSoapResponder::Ok(Response("IsAlive", "<IsAliveResult>true</IsAliveResult>")));
    EXPECT_TRUE(Client()->IsAlive());
    EXPECT_EQ(OnlyRequestBody().toStdString(), (kHead + "<svc:IsAlive/>" + kTail).toStdString());

    // Sends only Date1, and under a prefix, so the same reply covers a date that is present and
    // one that is missing.
    Service.Answer("myDateTimeTest", TSoapResponder::Ok(Response(
                                         "myDateTimeTest", QStringLiteral("<a:myDateTimeTestResult xmlns:a=\"%1\">"
                                                                          "<a:Date1>2026-01-02T03:04:05Z</a:Date1>"
                                                                          "</a:myDateTimeTestResult>")
                                                               .arg(Service.ManagementNs()))));
    const auto dates = Client()->myDateTimeTest();
    ASSERT_NE(dates, nullptr);
    // The text is expected exactly as sent, with its "Z", not converted to local time.
    EXPECT_EQ(dates->DateTime("Date1")->Text, "2026-01-02T03:04:05Z");
    // A missing element reads as no value and does not raise an error.
    EXPECT_FALSE(dates->DateTime("Date2").has_value());
    EXPECT_FALSE(Https->Requests().back().Body.contains("clientCredentials"));
}

TEST_F(FederationServiceTest, RankingsWithoutFilterSendANilPlayersFilter)
{
    // Edition 0 has no application id, so the expected credentials begin with the version.
    ScopedEdition edition(0);
    Service.Answer("GetTournamentRankings",
                   TSoapResponder::Ok(Response(
                       "GetTournamentRankings",
                       QStringLiteral("<GetTournamentRankingsResult xmlns=\"%1\"/>").arg(Service.ExchangeNs()))));
    const auto credentials = MakeClientCredentials(QStringLiteral("u"), QStringLiteral("p"));
    // The null filter must still be written, as an element marked xsi:nil; the expected body would
    // not match if it were left out.
    EXPECT_NE(Client()->GetTournamentRankings(credentials.get(), QStringLiteral("T-9"), nullptr), nullptr);
    EXPECT_EQ(OnlyRequestBody().toStdString(),
              (kHead +
               "<svc:GetTournamentRankings><tm:clientCredentials>"
               "<tm:ApplicationVersion>2025.3</tm:ApplicationVersion><tm:Password>p</tm:Password>"
               "<tm:UserName>u</tm:UserName></tm:clientCredentials>"
               "<svc:publicTournamentId>T-9</svc:publicTournamentId>"
               R"(<tm:playersFilter xsi:nil="true"/></svc:GetTournamentRankings>)" +
               kTail)
                  .toStdString());
}

TEST_F(FederationServiceTest, AnEmptyResultsResponseCountsAsAccepted)
{
    // The response element has no result child here. For an operation that returns nothing, this
    // has to pass as success and not as a parse error.
    Service.Answer("SetTournamentResults", TSoapResponder::Ok(Response("SetTournamentResults", QString())));
    const auto credentials = MakeClientCredentials(QStringLiteral("u"), QStringLiteral("p"));
    const auto package = MakeContract(TournamentPackageDataContractType());
    EXPECT_NO_THROW(Client()->SetTournamentResults(credentials.get(), package.get()));
    const auto got = Https->Requests();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Header("SOAPAction"), "\"urn:SetTournamentResults\"");
    // An empty package still carries its required tournaments.
    EXPECT_TRUE(got[0].Body.contains("<dx:tournamentPackage><dx:Tournaments/></dx:tournamentPackage>"
                                     "</svc:SetTournamentResults>"))
        << got[0].Body.constData();
    EXPECT_TRUE(Service.Problems().isEmpty()) << Service.Problems().join(u',').toStdString();
}

TEST_F(FederationServiceTest, ResultsAreReadInTheirOwnNamespaceUnderAnyPrefix)
{
    const auto credentials = MakeClientCredentials(QStringLiteral("u"), QStringLiteral("p"));
    const auto client = Client();
    struct Case {
        const char* Operation;
        QString ResultNs;
        bool Found;
    };
    // Each operation appears with its right namespace and with the other one. A result in the
    // wrong namespace must come back as null, without an exception.
    const Case cases[] = {
        {"GetTournament", Service.ExchangeNs(), true},
        {"GetTournament", Service.ManagementNs(), false},
        {"GetPlayerPlayStatuses", Service.ManagementNs(), true},
        {"GetPlayerPlayStatuses", Service.ExchangeNs(), false},
    };
    for (const Case& c : cases) {
        // The service's own style (default namespaces) and two other spellings of the same reply.
        const QString name = QLatin1StringView(c.Operation);
        // The placeholders stay in the texts as they are, and the loop below fills them with
        // replace, because name and namespaces change per case.
        const QString spellings[] = {
            QStringLiteral(
                R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)"
                R"(<%1Response xmlns="%2"><%1Result xmlns:a="%3" xmlns:i="http://www.w3.org/2001/XMLSchema-instance"/>)"
                R"(</%1Response></s:Body></s:Envelope>)"),
            QStringLiteral(
                R"(<soapenv:Envelope xmlns:soapenv="http://schemas.xmlsoap.org/soap/envelope/" xmlns:q="%2" xmlns:r="%3">)"
                R"(<soapenv:Header/><soapenv:Body><q:%1Response><r:%1Result/></q:%1Response></soapenv:Body></soapenv:Envelope>)"),
            QStringLiteral(
                R"(<Envelope xmlns="http://schemas.xmlsoap.org/soap/envelope/"><Body>)"
                R"(<x:%1Response xmlns:x="%2"><y:%1Result xmlns:y="%3"></y:%1Result></x:%1Response></Body></Envelope>)"),
        };
        for (const QString& spelling : spellings) {
            QString text = spelling;
            text.replace(QLatin1StringView("%1"), name)
                .replace(QLatin1StringView("%2"), Service.ServiceNs())
                .replace(QLatin1StringView("%3"), c.ResultNs);
            // The first spelling puts the result in the service namespace by default; name it explicitly.
            text.replace(QStringLiteral("<%1Result xmlns:a").arg(name),
                         QStringLiteral("<%1Result xmlns=\"%2\" xmlns:a").arg(name, c.ResultNs));
            TStandInReply reply;
            reply.Body = text.toUtf8();
            Service.Answer(c.Operation, reply);
            const std::unique_ptr<TContract> result =
                name == QLatin1StringView("GetTournament")
                    ? client->GetTournament(credentials.get(), QStringLiteral("T"))
                    : client->GetPlayerPlayStatuses(credentials.get(), QStringLiteral("T"));
            EXPECT_EQ(result != nullptr, c.Found) << text.toStdString();
        }
    }
    EXPECT_TRUE(Service.Problems().isEmpty()) << Service.Problems().join(u',').toStdString();
}

TEST_F(FederationServiceTest, EachFailureArrivesAsItsKind)
{
    const auto credentials = MakeClientCredentials(QStringLiteral("u"), QStringLiteral("p"));
    const QString fault = Service.FaultNs();
    TStandInReply html;
    html.Status = 502;
    html.Body = "<html>\r\n<head><title>502 Bad Gateway</title></head>\r\n<body>\r\n<center><h1>502 Bad Gateway</h1>"
                "</center>\r\n<hr><center>proxy</center>\r\n</body>\r\n</html>\r\n";
    html.Headers = {{"Content-Type", "text/html"}};
    TStandInReply empty500;
    empty500.Status = 500;
    TStandInReply empty200;
    TStandInReply doctype = TSoapResponder::Ok(QString());
    // Puts a document type declaration with an entity in front of the body. The client is expected
    // to refuse such a reply as unparsable.
    doctype.Body = R"(<?xml version="1.0"?><!DOCTYPE e [<!ENTITY x "y">]>)" + doctype.Body;
    // A well-formed reply to a different operation; sent in answer to GetOfficials it must count
    // as a parse error, not as an empty result.
    TStandInReply unanswered = TSoapResponder::Ok(Response("IsAlive", "<IsAliveResult>true</IsAliveResult>"));
    // A readable envelope under status 503: the status decides, so the expected kind is a
    // transport error and the content is not returned.
    TStandInReply okButStatus = TSoapResponder::Ok(Response("GetOfficials", QString()));
    okButStatus.Status = 503;
    struct Case {
        const char* Name;
        TStandInReply Reply;
        TCaught Expected;
    };
    // The two empty replies show where the kinds part: with status 500 the call fails as
    // transport, with status 200 as parse, because there is no document to read.
    const Case cases[] = {
        {"fatal fault",
         TSoapResponder::Fault(
             QStringLiteral("The creator of this fault did not specify a Reason."),
             QStringLiteral(R"(<FatalFaultContract xmlns="%1" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)"
                            "<Message>Account locked</Message>"
                            "<ReferenceId>0f8fad5b-d9cb-469f-a165-70867728950e</ReferenceId>"
                            "</FatalFaultContract>")
                 .arg(fault)),
         {"fatal", "Account locked", "0f8fad5b-d9cb-469f-a165-70867728950e"}},
        {"non-fatal fault",
         TSoapResponder::Fault(
             QStringLiteral("reason"),
             QStringLiteral(R"(<f:NonFatalFaultContract xmlns:f="%1"><f:Message>Unknown tournament</f:Message>)"
                            "<f:Type>7</f:Type></f:NonFatalFaultContract>")
                 .arg(fault)),
         {"non-fatal", "Unknown tournament", "7"}},
        {"nil message",
         TSoapResponder::Fault(
             QStringLiteral("reason"),
             QStringLiteral(R"(<NonFatalFaultContract xmlns="%1" xmlns:i="http://www.w3.org/2001/XMLSchema-instance">)"
                            R"(<Message i:nil="true"/><Type>2</Type></NonFatalFaultContract>)")
                 .arg(fault)),
         {"non-fatal", "", "2"}},
        {"plain fault",
         TSoapResponder::Fault(QStringLiteral("Object reference not set"), QString()),
         {"remote", "Object reference not set", "ERemotableException"}},
        {"html page", html, {"parse", "", ""}},
        {"empty 500", empty500, {"transport", "", "500"}},
        {"empty 200", empty200, {"parse", "", ""}},
        {"doctype", doctype, {"parse", "", ""}},
        {"other response", unanswered, {"parse", "", ""}},
        {"envelope with 503", okButStatus, {"transport", "", "503"}},
    };
    const auto client = Client();
    for (const Case& c : cases) {
        Service.Answer("GetOfficials", c.Reply);
        // The same client serves all cases, so a failure must also leave it usable for the next
        // call.
        const TCaught got = Catch([&] { client->GetOfficials(credentials.get()); });
        EXPECT_EQ(got.Kind, c.Expected.Kind) << c.Name << ": " << got.Message.toStdString();
        // For these two kinds the message text is not fixed by the test, and the empty string in
        // the table only fills the field.
        if (c.Expected.Kind != QLatin1StringView("parse") && c.Expected.Kind != QLatin1StringView("transport")) {
            EXPECT_EQ(got.Message, c.Expected.Message) << c.Name;
        }
        EXPECT_EQ(got.Extra, c.Expected.Extra) << c.Name;
        // An error text may be shown or logged, so it must not quote the request, which carries
        // the user name and password.
        EXPECT_FALSE(got.Message.contains(QLatin1StringView("clientCredentials"))) << c.Name;
    }
}

TEST_F(FederationServiceTest, AReplyLaterThanTheTimeOutIsATransportError)
{
    // The expected defaults are ten minutes for each time-out, in milliseconds, and a reply limit
    // of 512 MiB, which is 536870912 bytes.
    auto rio = std::make_shared<TOrvaneHTTPRIO>();
    EXPECT_EQ(rio->HTTPWebNode.ConnectTimeout, 600000);
    EXPECT_EQ(rio->HTTPWebNode.SendTimeout, 600000);
    EXPECT_EQ(rio->HTTPWebNode.ReceiveTimeout, 600000);
    EXPECT_TRUE(rio->HTTPWebNode.AcceptCompressed);
    EXPECT_EQ(rio->HTTPWebNode.MaxReplyBytes, qint64(512) * 1024 * 1024);
    rio->HTTPWebNode.SendTimeout = rio->HTTPWebNode.ReceiveTimeout = 1000;
    TStandInReply late = TSoapResponder::Ok(Response("IsAlive", "<IsAliveResult>true</IsAliveResult>"));
    // Cut short when the stand-in ends. The transfer judges a stall over its last few seconds, so the call
    // fails some seconds after the second of silence.
    late.HoldMs = 60000;
    Service.Answer("IsAlive", late);
    const auto client = Client(rio);
    int curlCode = 0;
    // Catch keeps no curl code, so an inner handler notes it and rethrows the same exception for
    // Catch to sort.
    const TCaught got = Catch([&] {
        try {
            client->IsAlive();
        } catch (const ESOAPHTTPException& e) {
            curlCode = e.CurlCode;
            throw;
        }
    });
    EXPECT_EQ(got.Kind, "transport") << got.Message.toStdString();
    // Tells a time-out from other transport errors, such as a refused connection, which would give
    // the same kind.
    EXPECT_EQ(curlCode, int(CURLE_OPERATION_TIMEDOUT));
}

TEST_F(FederationServiceTest, APlainInterfaceObjectKeepsTheTransportDefaults)
{
    THTTPRIO plain;
    EXPECT_EQ(plain.HTTPWebNode.ReceiveTimeout, 60000);
    EXPECT_FALSE(plain.HTTPWebNode.AcceptCompressed);
    Service.Answer("IsAlive", TSoapResponder::Ok(Response("IsAlive", "<IsAliveResult>false</IsAliveResult>")));
    const auto client = GetTournamentManagementServiceContract();
    EXPECT_EQ(client->RIO().HTTPWebNode.ReceiveTimeout, 60000);
    // The reply says false, so this also shows that the value is read and not just the presence of
    // the element.
    EXPECT_FALSE(client->IsAlive());
    EXPECT_TRUE(Https->Requests().back().Header("Accept-Encoding").isEmpty());
}

TEST_F(FederationServiceTest, CompressedRepliesReadLikePlainOnes)
{
    const TStandInReply plain =
        TSoapResponder::Ok(Response("IsTieDownloadable", "<IsTieDownloadableResult>true</IsTieDownloadableResult>"));
    const auto credentials = MakeClientCredentials(QStringLiteral("u"), QStringLiteral("p"));
    const auto client = Client();
    // Both encodings that the client offers are served in turn, since they differ in their wrapper
    // around the same compressed data.
    for (const char* encoding : {"gzip", "deflate"}) {
        TStandInReply packed = plain;
        packed.Body = Compressed(plain.Body, QByteArray(encoding) == "gzip");
        packed.Headers.emplace_back("Content-Encoding", encoding);
        Service.Answer("IsTieDownloadable", packed);
        EXPECT_TRUE(client->IsTieDownloadable(credentials.get(), QStringLiteral("tie"))) << encoding;
        const QByteArray accepted = Https->Requests().back().Header("Accept-Encoding");
        EXPECT_TRUE(accepted.contains("gzip") && accepted.contains("deflate")) << accepted.constData();
    }
}

TEST_F(FederationServiceTest, AReplyAboveTheLimitIsRefusedEvenWhenItArrivesSmall)
{
    auto rio = std::make_shared<TOrvaneHTTPRIO>();
    rio->HTTPWebNode.MaxReplyBytes = 64 * 1024;
    const auto client = Client(rio);
    const auto credentials = MakeClientCredentials(QStringLiteral("u"), QStringLiteral("p"));
    // 204800 spaces, about three times the limit of 65536 bytes, and they compress to very little.
    const QString padding(200 * 1024, u' ');
    const TStandInReply large = TSoapResponder::Ok(
        Response("IsTieDownloadable", "<IsTieDownloadableResult>true</IsTieDownloadableResult>" + padding));
    TStandInReply packed = large;
    packed.Body = Compressed(large.Body, true);
    packed.Headers.emplace_back("Content-Encoding", "gzip");
    // Makes sure that the packed body is itself below the limit. If it is refused, the reason can
    // then only be its size after unpacking.
    ASSERT_LT(packed.Body.size(), 64 * 1024);
    for (const TStandInReply& reply : {large, packed}) {
        Service.Answer("IsTieDownloadable", reply);
        const TCaught got = Catch([&] { client->IsTieDownloadable(credentials.get(), QStringLiteral("tie")); });
        EXPECT_EQ(got.Kind, "transport") << got.Message.toStdString();
    }
    // Within the limit the same reply reads.
    rio->HTTPWebNode.MaxReplyBytes = 1024 * 1024;
    EXPECT_TRUE(client->IsTieDownloadable(credentials.get(), QStringLiteral("tie")));
}

TEST_F(FederationServiceTest, AnUntrustedServerFailsBeforeAnythingIsSent)
{
    // Creating this certificate does not make it trusted: the setting still names the one from
    // SetUp.
    const TTestCertificate stranger = MakeTestCertificate(Dir.path(), QStringLiteral("stranger"));
    TSoapResponder other(kHost);
    other.Answer("IsAlive", TSoapResponder::Ok(Response("IsAlive", "<IsAliveResult>true</IsAliveResult>")));
    HttpsStandIn https(stranger, other.Handler());
    ASSERT_TRUE(https.Listening());
    // The address is passed directly, because zj.ini points to the fixture's own server.
    const auto client = GetTournamentManagementServiceContract(false, https.BaseUrl() + QLatin1StringView(kServicePath),
                                                               std::make_shared<TOrvaneHTTPRIO>());
    const TCaught got = Catch([&] { client->IsAlive(); });
    EXPECT_EQ(got.Kind, "transport") << got.Message.toStdString();
    // The TLS handshake comes before the HTTP request, so a rejected certificate means that not
    // even the headers were sent.
    EXPECT_TRUE(https.Requests().empty());
}

TEST_F(FederationServiceTest, WithoutAnHttpsAddressNothingIsSent)
{
    // Takes the part after the last colon of the base address, the port, so the refused addresses
    // below point to a server that really listens.
    const QString port = Https->BaseUrl().section(u':', -1);
    // An empty address, plain http, an address without a scheme and another scheme; each must be
    // treated as if nothing were configured.
    for (const QString& address : {QString(), QStringLiteral("http://127.0.0.1:%1%2").arg(port, kServicePath),
                                   QStringLiteral("127.0.0.1:%1").arg(port), QStringLiteral("ftp://127.0.0.1/x")}) {
        Configure(address);
        EXPECT_TRUE(FederationServiceAddress().isEmpty()) << address.toStdString();
        // The client is made inside the call, so an exception from making it is caught as well as
        // one from using it.
        const TCaught got = Catch([&] { Client()->IsAlive(); });
        EXPECT_EQ(got.Kind, "other") << address.toStdString();
        EXPECT_EQ(got.Message, ServiceNotConfiguredText());
        // The message names the file, the section and the key where the address is set.
        EXPECT_TRUE(got.Message.startsWith("The QVF web service address is not configured. Enter the service's "
                                           "https address as \"ServiceURL\" in the section [QVF] of "));
        EXPECT_TRUE(got.Message.endsWith(QDir::toNativeSeparators(QDir(ProgramFolder()).filePath("zj.ini")) + '.'))
            << got.Message.toStdString();
    }
    // Given directly, an http address is refused as well, and the description route is not taken.
    EXPECT_THROW(GetTournamentManagementServiceContract(false, QStringLiteral("http://127.0.0.1:%1/").arg(port)),
                 EServiceNotConfigured);
    EXPECT_THROW(GetTournamentManagementServiceContract(true), Exception);
    EXPECT_TRUE(Https->Requests().empty());
}

TEST_F(FederationServiceTest, AnAddressOfTheHostAloneGetsTheServicePath)
{
    // A lone slash counts as no path, so the default service path is added. Any path that is
    // given, as in the next case, is kept unchanged.
    Configure(Https->BaseUrl() + u'/');
    EXPECT_EQ(FederationServiceAddress(), Https->BaseUrl() + QLatin1StringView(kServicePath));
    Configure(Https->BaseUrl() + QStringLiteral("/other/Path.svc"));
    EXPECT_EQ(FederationServiceAddress(), Https->BaseUrl() + QStringLiteral("/other/Path.svc"));
    Service.Answer("IsAlive", TSoapResponder::Ok(Response("IsAlive", "<IsAliveResult>true</IsAliveResult>")));
    EXPECT_TRUE(Client()->IsAlive());
    // Checks the path that arrived, not just the address that was computed.
    EXPECT_EQ(Https->Requests().back().Path, "/other/Path.svc");
}

TEST_F(FederationServiceTest, TheCallerKeepsHandlingEventsWhileItWaits)
{
    TStandInReply slow = TSoapResponder::Ok(Response("IsAlive", "<IsAliveResult>true</IsAliveResult>"));
    slow.HoldMs = 300;
    Service.Answer("IsAlive", slow);
    bool ticked = false;
    // A zero timer fires only when an event loop runs. The call below does not return before the
    // reply, so the flag can be set only if events are handled during the wait.
    QTimer::singleShot(0, [&ticked] { ticked = true; });
    EXPECT_TRUE(Client()->IsAlive());
    EXPECT_TRUE(ticked);
}

// Cancels the wait of a call once the stand-in holds its request, as a window's Cancel button does.
class TCancellingWaiter : public TServiceCallWaiter {
  public:
    // The former waiter is read in the initializer list, before the body installs this one.
    // Waiters therefore have to be destroyed in reverse order of creation, or a wrong one is put
    // back.
    explicit TCancellingWaiter(const HttpsStandIn& service) : FService(service), FFormer(ServiceCallWaiter())
    {
        SetServiceCallWaiter(this);
        // Polls every 5 ms and cancels only once the server holds the request; an earlier cancel
        // would leave nothing to hang up. It relies on the client handling events while it waits.
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (FCancel && !FService.Requests().empty()) {
                // The clock starts before the cancel runs, so the measured time includes the
                // cancel itself.
                FCancelled.start();
                // Empties FCancel before calling it. A later tick of the repeating timer then
                // finds nothing to run, and a WaitEnds that arrives during the call does not
                // destroy the function being executed.
                std::exchange(FCancel, nullptr)();
            }
        });
        FTimer.start(5);
    }
    ~TCancellingWaiter() override { SetServiceCallWaiter(FFormer); }
    void WaitBegins(std::function<void()> cancel) override { FCancel = std::move(cancel); }
    // Drops the function when the call is over, so a late tick cannot cancel a call that has
    // already ended.
    void WaitEnds() override { FCancel = nullptr; }
    // Since the Cancel, in milliseconds; -1 before it.
    qint64 SinceCancel() const { return FCancelled.isValid() ? FCancelled.elapsed() : -1; }

  private:
    const HttpsStandIn& FService;
    TServiceCallWaiter* FFormer;
    std::function<void()> FCancel;
    QTimer FTimer;
    QElapsedTimer FCancelled;
};

TEST_F(FederationServiceTest, ACancelledCallHangsUpOnTheServerAndSendsNothingMore)
{
    // Held for far longer than the bound below: only a transfer that is aborted hangs up in time. The
    // plain interface object's stall time-out is a minute, so a request merely abandoned stays connected.
    TStandInReply held = TSoapResponder::Ok(Response("IsAlive", "<IsAliveResult>true</IsAliveResult>"));
    held.HoldMs = 120000;
    Service.Answer("IsAlive", held);
    const auto client = GetTournamentManagementServiceContract();
    // Has to exist before the call, since it is the waiter that receives the cancel function.
    TCancellingWaiter waiter(*Https);
    EXPECT_THROW(client->IsAlive(), EServiceCallCancelled);
    // A value of -1 would mean that the exception came without this waiter having cancelled
    // anything.
    ASSERT_GE(waiter.SinceCancel(), 0);
    // libcurl looks at the flag about once a second while no byte moves.
    EXPECT_TRUE(ProcessEventsUntil([&] { return Https->HangUps() == 1; }, 3000))
        << "still connected " << waiter.SinceCancel() << " ms after the Cancel";
    // Still a single request: the cancelled call was not tried again.
    EXPECT_EQ(Https->Requests().size(), 1u);
}

TEST_F(FederationServiceTest, NoLogOfTheProgramHoldsThePassword)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    // Set before the debug log starts, so that the log is opened with the temporary data folder in
    // force.
    ScopedDataDir scoped(data.path());
    StartDebugLog();
    // Long and unusual enough not to occur by chance, and without characters that XML escapes, so
    // the same bytes can be searched for in the request and in the files.
    const QString password = QStringLiteral("Zq9-never-in-a-file");
    const auto credentials = MakeClientCredentials(QStringLiteral("u"), password);
    // The two replies lead to two different ways of failing, a SOAP fault and a bare status 500,
    // because each may write its own log text.
    Service.Answer("GetOfficials", TSoapResponder::Fault(QStringLiteral("denied"), QString()));
    Service.Answer("IsTournamentDownloadable", TStandInReply{500, QByteArray()});
    const auto client = Client();
    const TCaught fault = Catch([&] { client->GetOfficials(credentials.get()); });
    const TCaught transport = Catch([&] { client->IsTournamentDownloadable(credentials.get(), QStringLiteral("T")); });
    EXPECT_EQ(fault.Kind, "remote");
    EXPECT_EQ(transport.Kind, "transport");
    EXPECT_FALSE(fault.Message.contains(password));
    EXPECT_FALSE(transport.Message.contains(password));
    // Shows that the password really was sent in this form; otherwise the search below could pass
    // without proving anything.
    ASSERT_TRUE(Https->Requests().front().Body.contains(password.toUtf8()));
    int files = 0;
    // Searches the data folder and the program folder with all their subfolders, whatever the
    // files are called.
    for (const QString& folder : {data.path(), Dir.path()}) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            ++files;
            EXPECT_FALSE(file.readAll().contains(password.toUtf8())) << file.fileName().toStdString();
        }
    }
    // A search that opened no file would find no password either, so at least one file must have
    // been read.
    EXPECT_GT(files, 0);
}
