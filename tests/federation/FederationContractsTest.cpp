/*
 * Checks how federation contracts turn into XML and back, which numbers they accept, and what the
 * table of service operations holds. Writing tests pass a contract through Written and compare the
 * text; reading tests hand a fragment to ReadMixed, which wraps it in a SOAP reply and parses it
 * as the result of kMixedOperation. Both directions share the namespaces in kNs and, where the
 * real contracts lack a kind of member, the made-up type from MixedType. The last tests leave XML
 * aside and look at the credentials built for each edition and at the operation list.
 */
#include "federation/FederationService.h"
#include "platform/system/Edition.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {
// The expected XML and the reply in ReadMixed spell this base out again as literal text, so a
// change here has to be made there too.
const TSoapNamespaces kNs(QStringLiteral("ns.example"));
// The tests that compare a whole document expect these declarations on the root element in exactly
// this order, one space apart. There is no space at the end because the tests append the closing
// bracket directly.
const QString kDeclarations =
    QStringLiteral(R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")"
                   R"( xmlns:svc="ns.example/tournamentmanagementgateway/servicecontracts")"
                   R"( xmlns:tm="ns.example/tournamentmanagement/datacontracts")"
                   R"( xmlns:dx="ns.example/tennisdataexchangestandards/datacontract/2012/01/01")"
                   R"( xmlns:arr="http://schemas.microsoft.com/2003/10/Serialization/Arrays")");

// The caller picks the root element's name and namespace; the contract supplies only what is
// inside. "m" with TournamentManagement gives a root of tm:m whatever the contract's own type is
// called.
QString Written(const char* element, TSoapNamespace ns, const TContract& contract)
{
    return QString::fromUtf8(WriteSoapContract(element, ns, contract, kNs));
}

// A contract of the kinds the shared contracts lack: an array of int, both players, a required nested one.
const TContractType& MixedType()
{
    // A function-local static is built on first call, so kMixedOperation can take its address
    // during start-up and each TContract made from it can rely on it for the rest of the run. The
    // members are written in the order listed. Required is the only one whose first flag is false:
    // left unset, it still appears in the XML as nil, while the others are omitted.
    static const TContractType type{
        "MixedDataContract",
        TSoapNamespace::TournamentManagement,
        {
            {"Ids", TXsdType::IntArray, true, true},
            {"ExchangePlayer", TXsdType::Contract, true, true, &DataExchangePlayerDataContractType()},
            {"ManagementPlayer", TXsdType::Contract, true, true, &TournamentManagementPlayerDataContractType()},
            {"Required", TXsdType::Contract, false, true, &TestDataContractType()},
            {"When", TXsdType::DateTime, true, true},
            {"Amount", TXsdType::Decimal, true, true},
            {"Level", TXsdType::Byte, true, false},
        }};
    return type;
}

const TSoapOperation kMixedOperation{
    "GetMixed", {}, TSoapResultKind::Contract, TSoapNamespace::TournamentManagement, &MixedType()};

// Reads a reply of GetMixed whose result element holds the text given.
std::unique_ptr<TContract> ReadMixed(const QString& result)
{
    // The prefixes a, b and c differ on purpose from the tm, dx and arr that the writer uses, so a
    // fragment is read correctly only if names are matched by namespace and not by prefix.
    // Elements without a prefix fall into the tournament management data namespace, the default
    // declared on GetMixedResult.
    const QString reply =
        QStringLiteral(R"(<e:Envelope xmlns:e="http://schemas.xmlsoap.org/soap/envelope/"><e:Body>)"
                       R"(<GetMixedResponse xmlns="ns.example/tournamentmanagementgateway/servicecontracts">)"
                       R"(<GetMixedResult xmlns:a="ns.example/tournamentmanagement/datacontracts")"
                       R"( xmlns:b="ns.example/tennisdataexchangestandards/datacontract/2012/01/01")"
                       R"( xmlns:c="http://schemas.microsoft.com/2003/10/Serialization/Arrays")"
                       R"( xmlns:i="http://www.w3.org/2001/XMLSchema-instance")"
                       R"( xmlns="ns.example/tournamentmanagement/datacontracts">)") +
        result + QStringLiteral("</GetMixedResult></GetMixedResponse></e:Body></e:Envelope>");
    // The result may be null, so callers assert on it before use. A value that cannot be parsed
    // leaves here as an EDOMParseError.
    return ReadSoapReply(kMixedOperation, reply.toUtf8(), 200, kNs).Contract;
}
} // namespace

TEST(FederationContractsTest, CredentialsWithOnlyNameAndPasswordWriteThoseTwoPasswordFirst)
{
    // The user name is set first yet the password is expected first: the order of the XML comes
    // from the contract type, not from the order of the setter calls.
    ClientCredentialsDataContract credentials;
    credentials.SetUserName(QStringLiteral("jan"));
    credentials.SetPassword(QStringLiteral("s3cret"));
    EXPECT_EQ(Written("clientCredentials", TSoapNamespace::TournamentManagement, credentials),
              QStringLiteral("<tm:clientCredentials ") + kDeclarations +
                  QStringLiteral("><tm:Password>s3cret</tm:Password><tm:UserName>jan</tm:UserName>"
                                 "</tm:clientCredentials>"));
}

TEST(FederationContractsTest, AnOptionalIntAssignedZeroIsWrittenOneNeverAssignedIsLeftOut)
{
    // Zero and unset must stay distinct, so whether the element is written depends on Specified
    // and not on the value.
    ClientCredentialsDataContract never;
    EXPECT_FALSE(never.Specified("ApplicationId"));
    EXPECT_FALSE(Written("c", TSoapNamespace::TournamentManagement, never).contains(QStringLiteral("ApplicationId")));

    ClientCredentialsDataContract zero;
    zero.SetApplicationId(0);
    EXPECT_TRUE(zero.Specified("ApplicationId"));
    EXPECT_TRUE(Written("c", TSoapNamespace::TournamentManagement, zero)
                    .contains(QStringLiteral("<tm:ApplicationId>0</tm:ApplicationId>")));
}

TEST(FederationContractsTest, ThreeArrayItemsGiveThreeElementsNamedAfterTheItemType)
{
    auto players = MakeContract(PlayersDataContractType());
    // AddItem returns the new item by reference, which lets its id be set in the same statement.
    for (const char* id : {"P1", "P2", "P3"})
        players->AddItem("Players").SetString("PublicPlayerId", QString::fromLatin1(id));
    EXPECT_EQ(
        Written("playersToVerify", TSoapNamespace::TournamentManagement, *players),
        QStringLiteral("<tm:playersToVerify ") + kDeclarations +
            QStringLiteral("><tm:Players>"
                           "<tm:PlayerDataContract><tm:PublicPlayerId>P1</tm:PublicPlayerId></tm:PlayerDataContract>"
                           "<tm:PlayerDataContract><tm:PublicPlayerId>P2</tm:PublicPlayerId></tm:PlayerDataContract>"
                           "<tm:PlayerDataContract><tm:PublicPlayerId>P3</tm:PublicPlayerId></tm:PlayerDataContract>"
                           "</tm:Players></tm:playersToVerify>"));
}

TEST(FederationContractsTest, AnArrayOfIntHoldsIntItemsOfTheArraysNamespace)
{
    TContract mixed(MixedType());
    mixed.SetInts("Ids", {4, -7, 12});
    const QString xml = Written("m", TSoapNamespace::TournamentManagement, mixed);
    EXPECT_TRUE(xml.contains(QStringLiteral("<tm:Ids><arr:int>4</arr:int><arr:int>-7</arr:int><arr:int>12</arr:int>"
                                            "</tm:Ids>")))
        << xml.toStdString();

    // The stray 99 stands between real items, so the test also shows that reading goes on after a
    // skipped element: 12 still arrives as the third value.
    const auto read = ReadMixed(QStringLiteral("<Ids><c:int>4</c:int><c:int>-7</c:int><int>99</int><c:int>12</c:int>"
                                               "</Ids>"));
    ASSERT_NE(read, nullptr);
    // The unqualified-looking "int" is of the contract's namespace, so it is no item.
    EXPECT_EQ(read->Ints("Ids"), (std::vector<int>{4, -7, 12}));
}

TEST(FederationContractsTest, TheTwoPlayerDataContractsKeepTheirOwnNamespaces)
{
    TContract mixed(MixedType());
    auto exchange = MakeContract(DataExchangePlayerDataContractType());
    exchange->SetString("ProviderPlayerId", QStringLiteral("17"));
    exchange->SetString("FamilyName", QStringLiteral("Berg"));
    // Ownership passes to mixed here, so exchange must not be used afterwards.
    mixed.SetContract("ExchangePlayer", std::move(exchange));
    auto management = MakeContract(TournamentManagementPlayerDataContractType());
    management->SetString("FamilyName", QStringLiteral("Dal"));
    mixed.SetContract("ManagementPlayer", std::move(management));
    const QString xml = Written("m", TSoapNamespace::TournamentManagement, mixed);
    // The wrapper is tm because the member belongs to the mixed type, while its children are dx
    // because they belong to the player type. FamilyName comes first although it was set last.
    EXPECT_TRUE(xml.contains(QStringLiteral("<tm:ExchangePlayer><dx:FamilyName>Berg</dx:FamilyName>"
                                            "<dx:ProviderPlayerId>17</dx:ProviderPlayerId></tm:ExchangePlayer>")))
        << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<tm:ManagementPlayer><tm:FamilyName>Dal</tm:FamilyName>"
                                            "</tm:ManagementPlayer>")))
        << xml.toStdString();

    // Read back, each under any prefix; an element of the other namespace is no element of the contract.
    const auto read = ReadMixed(QStringLiteral("<ExchangePlayer><b:FamilyName>Berg</b:FamilyName>"
                                               "<a:GivenName>wrong namespace</a:GivenName>"
                                               "<b:ProviderPlayerId>17</b:ProviderPlayerId></ExchangePlayer>"
                                               "<a:ManagementPlayer><FamilyName>Dal</FamilyName>"
                                               "<b:GivenName>wrong namespace</b:GivenName></a:ManagementPlayer>"));
    ASSERT_NE(read, nullptr);
    // These plain pointers are not freed here, so read has to outlive them.
    const TContract* x = read->Contract("ExchangePlayer");
    const TContract* m = read->Contract("ManagementPlayer");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(x->String("FamilyName"), "Berg");
    EXPECT_EQ(x->String("ProviderPlayerId"), "17");
    EXPECT_FALSE(x->Specified("GivenName"));
    EXPECT_EQ(m->String("FamilyName"), "Dal");
    EXPECT_FALSE(m->Specified("GivenName"));
}

TEST(FederationContractsTest, ARequiredNillableContractNeverSetIsWrittenNil)
{
    TContract mixed(MixedType());
    // Comparing the whole document also proves that the other six members, all unset, leave no
    // trace.
    EXPECT_EQ(Written("m", TSoapNamespace::TournamentManagement, mixed),
              QStringLiteral("<tm:m ") + kDeclarations + QStringLiteral(R"(><tm:Required xsi:nil="true"/></tm:m>)"));
}

TEST(FederationContractsTest, DateTimesAndDecimalsReadAreWrittenBackUnchanged)
{
    // Seven fractional digits, the offset and the padding zeros would be lost by a trip through a
    // millisecond time or a floating-point number: 0012.500 would come back as 12.5. The text
    // itself therefore has to survive. 255 is the largest Level accepted.
    const auto read = ReadMixed(QStringLiteral("<When>2026-12-15T10:04:05.1234567+01:00</When>"
                                               "<Amount>0012.500</Amount><Level>255</Level>"));
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->DateTime("When").has_value());
    EXPECT_EQ(read->DateTime("When")->Text, "2026-12-15T10:04:05.1234567+01:00");
    EXPECT_EQ(read->Int("Level"), 255);
    const QString xml = Written("m", TSoapNamespace::TournamentManagement, *read);
    EXPECT_TRUE(xml.contains(QStringLiteral("<tm:When>2026-12-15T10:04:05.1234567+01:00</tm:When>"
                                            "<tm:Amount>0012.500</tm:Amount><tm:Level>255</tm:Level>")))
        << xml.toStdString();
    // A nil date reads as absent yet came.
    const auto nil = ReadMixed(QStringLiteral(R"(<When i:nil="true"/>)"));
    ASSERT_NE(nil, nullptr);
    EXPECT_TRUE(nil->Specified("When"));
    EXPECT_FALSE(nil->DateTime("When").has_value());
}

TEST(FederationContractsTest, NumbersOutsideTheirTypeAreRefused)
{
    TContract mixed(MixedType());
    EXPECT_THROW(mixed.SetInt("Level", 256), ERangeError);
    EXPECT_THROW(mixed.SetInt("Level", -1), ERangeError);
    // Both refused values must leave the member unset, so the range check has to come before
    // anything is stored.
    EXPECT_FALSE(mixed.Specified("Level"));
    // Reading keeps the same limit as SetInt but reports it with another exception, the one also
    // used for text that is no number.
    EXPECT_THROW(ReadMixed(QStringLiteral("<Level>256</Level>")), EDOMParseError);
    EXPECT_THROW(ReadMixed(QStringLiteral("<Level>ten</Level>")), EDOMParseError);
    // Elements the service added later are passed over.
    const auto later = ReadMixed(QStringLiteral("<Added><Deep>1</Deep></Added><Level>3</Level>"));
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->Int("Level"), 3);
}

TEST(FederationContractsTest, CredentialsCarryTheApplicationIdOfTheEdition)
{
    struct Case {
        int Edition;
        std::optional<int> Id;
    };
    // The ids follow no formula: edition 5 has none, 6 gives 3 and 8 gives 6. Editions without an
    // id must leave the member unspecified rather than send zero.
    const Case cases[] = {{0, std::nullopt}, {1, 1}, {2, 2}, {5, std::nullopt}, {6, 3}, {7, 4}, {8, 6}};
    for (const Case& c : cases) {
        // This has to exist before the credentials are made, and it lasts for one pass of the
        // loop, so each case runs under its own edition.
        ScopedEdition edition(c.Edition);
        const auto credentials = MakeClientCredentials(QStringLiteral("u"), QStringLiteral("p"));
        EXPECT_EQ(credentials->Specified("ApplicationId"), c.Id.has_value()) << c.Edition;
        if (c.Id) {
            EXPECT_EQ(credentials->ApplicationId(), *c.Id) << c.Edition;
        }
        EXPECT_EQ(credentials->ApplicationVersion(), "2025.3");
        EXPECT_EQ(credentials->UserName(), "u");
        EXPECT_EQ(credentials->Password(), "p");
    }
}

TEST(FederationContractsTest, TheInterfaceHasItsThirtyFourOperationsInOrder)
{
    const std::vector<TSoapOperation>& operations = TournamentManagementOperations();
    // A fatal assertion, since indexing element 15 below would be invalid on a shorter list.
    ASSERT_EQ(operations.size(), 34u);
    EXPECT_STREQ(operations.front().Name, "myDateTimeTest");
    EXPECT_STREQ(operations[15].Name, "GetOfficials");
    EXPECT_STREQ(operations.back().Name, "SetTournamentCodeOfConductPayment");
    EXPECT_EQ(TournamentManagementOperation("SetTournamentResults").Action(), "urn:SetTournamentResults");
    // Only the two service tests go without credentials.
    for (const TSoapOperation& operation : operations) {
        // The names are C strings, so they are wrapped to compare their characters; a bare
        // comparison would compare addresses.
        const bool test = QLatin1StringView(operation.Name) == QLatin1StringView("IsAlive") ||
                          QLatin1StringView(operation.Name) == QLatin1StringView("myDateTimeTest");
        // This holds in both directions: the two tests must have no parameters, and each other
        // operation must have at least one.
        EXPECT_EQ(operation.Parameters.empty(), test) << operation.Name;
        if (!test) {
            EXPECT_STREQ(operation.Parameters.front().Name, "clientCredentials") << operation.Name;
        }
    }
    // The result namespace is set per operation, so one of each kind is checked.
    EXPECT_EQ(TournamentManagementOperation("GetTournament").ResultNamespace, TSoapNamespace::DataExchange);
    EXPECT_EQ(TournamentManagementOperation("GetPlayerPlayStatuses").ResultNamespace,
              TSoapNamespace::TournamentManagement);
    // An unknown name raises an exception, so a misspelt operation cannot pass unnoticed.
    EXPECT_THROW(TournamentManagementOperation("Nothing"), Exception);
}
