// The federation's results and uploads as whole messages: golden messages read and written back, and the
// elements the service expects written, spelt and read in its own way.
#include "federation/FederationContractTypes.h"
#include "federation/FederationSoap.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <set>

namespace {
// Checks the contract tables by sending XML through them. Golden messages are read into contracts,
// written out again and compared as canonical lines, while a second walk proves that those
// messages between them touch each element the tables can reach. The smaller tests build a
// contract or a short message by hand to pin down one rule at a time, such as element order,
// required elements, nil, namespaces and the exact text of values. Reading and writing share
// kMsgNs, so both sides agree on the namespace addresses.
const TSoapNamespaces kMsgNs(QStringLiteral("ns.example"));
// The standard namespace of the nil attribute. It is matched by address, so the test messages may
// bind it to i while the writer uses xsi.
const QString kXsiNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Gives an empty array when the file cannot be opened. The callers must check for that, or for a
// null contract after reading, to get a failure that names the file.
QByteArray GoldenMessage(const char* name)
{
    QFile file(build_paths::SourceDir() + QStringLiteral("/tests/federation/golden/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// One line per element: its depth, namespace and name, whether it is nil, and its text when it holds no
// elements. Prefixes, namespace declarations and the blanks between elements do not count.
QStringList CanonicalLines(const QByteArray& xml)
{
    QStringList lines;
    QXmlStreamReader r(xml);
    int depth = 0;
    QString text;
    bool leaf = false;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement: {
            // Two blanks per level, then the namespace in braces and the local name. A name one
            // level down becomes "  {ns}FamilyName", later completed to "  {ns}FamilyName = Berg".
            QString line = QString(depth * 2, u' ') + u'{' + r.namespaceUri().toString() + u'}' + r.name().toString();
            if (r.attributes().value(kXsiNs, QStringLiteral("nil")) == QLatin1StringView("true"))
                line += QStringLiteral(" nil");
            lines << line;
            ++depth;
            text.clear();
            // Holds only until the next end tag. A parent closing after its child finds it false,
            // so the blanks between its children are not taken for its text.
            leaf = true;
            break;
        }
        case QXmlStreamReader::Characters:
            text += r.text();
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            // For a leaf no other element has started since, so the last line is its own. Trimming
            // only decides whether there is text; the text itself is added untrimmed, so stray
            // blanks in a value still show up as a difference.
            if (leaf && !text.trimmed().isEmpty())
                lines.last() += QStringLiteral(" = ") + text;
            leaf = false;
            text.clear();
            break;
        default:
            break;
        }
    }
    // A broken document ends with this extra line, so it cannot pass as equal to a well-formed one
    // that has the same elements up to that point.
    if (r.hasError())
        lines << QStringLiteral("error: ") + r.errorString();
    return lines;
}

// The first line where the two differ, for a readable failure.
std::string FirstDifferingLine(const QStringList& expected, const QStringList& actual)
{
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString e = i < expected.size() ? expected[i] : QStringLiteral("(end)");
        const QString a = i < actual.size() ? actual[i] : QStringLiteral("(end)");
        // The first arg fills %1, the second fills %2 and %3 in one go, so a percent sign inside
        // the expected line is not mistaken for a placeholder.
        if (e != a)
            return QStringLiteral("line %1: expected %2, written %3").arg(i + 1).arg(e, a).toStdString();
    }
    return std::string();
}

// The root is always called m, and ns sets the root's namespace. It defaults to DataExchange, so
// tests of tournament management contracts pass their own.
QString WrittenText(const TContract& contract, TSoapNamespace ns = TSoapNamespace::DataExchange)
{
    return QString::fromUtf8(WriteSoapContract("m", ns, contract, kMsgNs));
}

// The element names of a written contract, outermost first, without prefixes.
QStringList WrittenElementNames(const TContract& contract, TSoapNamespace ns = TSoapNamespace::DataExchange)
{
    QStringList names;
    QXmlStreamReader r(WriteSoapContract("m", ns, contract, kMsgNs));
    // readNextStartElement also stops, with false, at an end tag. The loop goes on until the
    // document is finished, and the inner check skips those stops, so elements after a closed
    // sibling are still found.
    while (r.readNextStartElement() || !r.atEnd())
        if (r.isStartElement())
            names << r.name().toString();
    // Drops the root m, so the callers compare only what the contract itself wrote.
    names.removeFirst();
    return names;
}

// Makes ns the default namespace, so the inner text needs no prefixes except i for nil and a for
// the arrays namespace. The inner text is joined on after arg() has run and may contain percent
// signs.
QByteArray MessageOf(const QString& root, TSoapNamespace ns, const QString& inner)
{
    return (QStringLiteral("<%1 xmlns=\"%2\" xmlns:i=\"%3\" xmlns:a=\"%4\">")
                .arg(root, kMsgNs.Uri(ns), kXsiNs, kMsgNs.Uri(TSoapNamespace::Arrays)) +
            inner + QStringLiteral("</%1>").arg(root))
        .toUtf8();
}

// Wraps the inner XML in a root r in the type's own namespace. Elements written without a prefix
// therefore belong to the type being read.
std::unique_ptr<TContract> ReadInner(const TContractType& type, const QString& inner)
{
    return ReadSoapContract(type, MessageOf(QStringLiteral("r"), type.Namespace, inner), kMsgNs);
}

// The root's name is taken from the golden file, but the namespace to write it in has to be stated
// here. Type is a reference, so it must refer to a type object that lives as long as the table.
struct TGoldenCase {
    const char* File;
    const TContractType& Type;
    TSoapNamespace RootNamespace;
};

// Both golden tests loop over this table. A package added here needs a golden file that fills its
// elements, or the coverage test will list them as missing.
const TGoldenCase kGoldenCases[] = {
    {"tournament-package.xml", TournamentPackageDataContractType(), TSoapNamespace::DataExchange},
    {"ranking-package.xml", RankingPackageDataContractType(), TSoapNamespace::DataExchange},
    {"players.xml", PlayersDataContractType(), TSoapNamespace::TournamentManagement},
    {"play-statuses.xml", PlayerPlayStatusesDataContractType(), TSoapNamespace::TournamentManagement},
    {"officials.xml", OfficialsDataContractV1Type(), TSoapNamespace::TournamentManagement},
    {"change-delta.xml", ChangeDeltaDataContractType(), TSoapNamespace::TournamentManagement},
    {"code-of-conduct.xml", TournamentCodeOfConductDataContractType(), TSoapNamespace::TournamentManagement},
    {"conduct-payment.xml", TournamentCodeOfConductPaymentDataContractType(), TSoapNamespace::TournamentManagement},
};

// Every (contract, element) the contract and what it holds can carry.
void Reachable(const TContractType& type, std::set<QString>& out)
{
    for (const TElementType& e : type.Elements) {
        // The namespace is part of the key because two different contracts are both called
        // PlayerDataContract in XML. Without it, elements with the same name in both would count
        // as one.
        const QString key = type.XmlName + u'.' + QLatin1StringView(e.Name) + u'@' + kMsgNs.Uri(type.Namespace);
        // A key that is already in the set has had its contract walked before. Stopping there also
        // ends the walk for a contract that contains itself, directly or through others.
        if (!out.insert(key).second)
            continue;
        if (e.Contract)
            Reachable(*e.Contract, out);
    }
}

// Every (contract, element) that a read contract holds.
void Held(const TContract& contract, std::set<QString>& out)
{
    const TContractType& type = contract.Type();
    // The values of a contract run parallel to the elements of its type, so one index serves both.
    for (size_t i = 0; i < type.Elements.size(); ++i) {
        const TContract::TValue& v = contract.Value(int(i));
        if (!v.Specified)
            continue;
        // Must be built in exactly the same way as the key in Reachable, or the comparison would
        // report elements as missing that are there.
        out.insert(type.XmlName + u'.' + QLatin1StringView(type.Elements[i].Name) + u'@' + kMsgNs.Uri(type.Namespace));
        // An element holds either one contract or a list of them, and both are followed. An
        // element sent as nil is counted itself but has nothing below it to walk.
        if (v.Object)
            Held(*v.Object, out);
        for (const auto& item : v.Items)
            Held(*item, out);
    }
}
} // namespace

TEST(FederationContractMessagesTest, GoldenMessagesReadAndWriteBackUnchanged)
{
    for (const TGoldenCase& c : kGoldenCases) {
        const QByteArray golden = GoldenMessage(c.File);
        ASSERT_FALSE(golden.isEmpty()) << c.File;
        // Read separately only to learn the name of the root element, which the writer needs to
        // produce the same message again.
        QXmlStreamReader root(golden);
        ASSERT_TRUE(root.readNextStartElement()) << c.File;
        const auto read = ReadSoapContract(c.Type, golden, kMsgNs);
        ASSERT_NE(read, nullptr) << c.File;
        const QByteArray written =
            WriteSoapContract(root.name().toLatin1().constData(), c.RootNamespace, *read, kMsgNs);
        const QStringList expected = CanonicalLines(golden), actual = CanonicalLines(written);
        // Guards against an empty success: two nearly empty lists would also be equal.
        EXPECT_GT(expected.size(), 10) << c.File;
        EXPECT_EQ(expected, actual) << c.File << ": " << FirstDifferingLine(expected, actual);
    }
}

TEST(FederationContractMessagesTest, TheGoldenMessagesTogetherCarryEveryElementOfEveryContract)
{
    // So that a misspelt or misplaced row of any table shows in the round trip above.
    std::set<QString> reachable, held;
    for (const TGoldenCase& c : kGoldenCases) {
        Reachable(c.Type, reachable);
        const auto read = ReadSoapContract(c.Type, GoldenMessage(c.File), kMsgNs);
        ASSERT_NE(read, nullptr) << c.File;
        Held(*read, held);
    }
    QStringList missing;
    // Only this direction is checked: what the tables can reach but no golden message holds. The
    // test above finds wrong values, but a row that no message uses would slip past it.
    for (const QString& key : reachable)
        if (!held.count(key))
            missing << key;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
    // A floor for the walk itself. If it ended early, few keys would be reachable and none might
    // be missing.
    EXPECT_GT(reachable.size(), 500u);
}

// Each case writes a contract on which nothing was set. Required strings come out empty, required
// numbers as 0 and required lists as an empty element, in contrast to the optional ones, which
// leave no trace.
TEST(FederationContractMessagesTest, RequiredElementsAreWrittenEvenWhenNeverSet)
{
    struct Case {
        const TContractType& Type;
        TSoapNamespace Ns;
        QString Inner;
    };
    const Case cases[] = {
        {TournamentPackageDataContractType(), TSoapNamespace::DataExchange, QStringLiteral("<dx:Tournaments/>")},
        {TournamentDataContractType(), TSoapNamespace::DataExchange,
         QStringLiteral(
             "<dx:ProviderTournamentId></dx:ProviderTournamentId><dx:TournamentTypeId>0</dx:TournamentTypeId>")},
        {MatchDataContractType(), TSoapNamespace::DataExchange,
         QStringLiteral("<dx:MatchTypeId>0</dx:MatchTypeId><dx:StatusId>0</dx:StatusId>")},
        {TournamentEntryListEntryDataContractType(), TSoapNamespace::DataExchange, QStringLiteral("<dx:Players/>")},
        {TournamentEntryListNonEnteredWildCardPlayerDataContractType(), TSoapNamespace::DataExchange,
         QStringLiteral("<dx:PlayerId></dx:PlayerId><dx:SectionId>0</dx:SectionId>")},
        {NationalRankingPlayerDataContractType(), TSoapNamespace::DataExchange,
         QStringLiteral("<dx:PlayerId></dx:PlayerId><dx:Rank>0</dx:Rank>")},
        {PlayerLinkDataContractType(), TSoapNamespace::TournamentManagement,
         QStringLiteral("<tm:ProviderPlayerId></tm:ProviderPlayerId><tm:RequesterPlayerId></tm:RequesterPlayerId>")},
        // Optional and never nil: left out until assigned.
        {PlayerCodeOfConductOffenceDataContractType(), TSoapNamespace::TournamentManagement, QString()},
        {PlayerCodeOfConductOffencePaymentDataContractType(), TSoapNamespace::TournamentManagement, QString()},
        {PlayersDataContractType(), TSoapNamespace::TournamentManagement, QString()},
        {PlayerPlayStatusDataContractType(), TSoapNamespace::TournamentManagement, QString()},
    };
    for (const Case& c : cases) {
        const auto contract = MakeContract(c.Type);
        const QString xml = WrittenText(*contract, c.Ns);
        const QString prefix = TSoapNamespaces::Prefix(c.Ns);
        // The inner text lies between the first '>' and the last "</". A root closed in its own
        // tag has no "</", so close is -1 and the inner text counts as empty.
        const qsizetype open = xml.indexOf(u'>'), close = xml.lastIndexOf(QStringLiteral("</"));
        const QString inner = close < 0 ? QString() : xml.mid(open + 1, close - open - 1);
        EXPECT_EQ(inner, c.Inner) << c.Type.Name << ": " << xml.toStdString();
        // The blank after m is there because the namespace declarations follow within the same
        // tag.
        EXPECT_TRUE(xml.startsWith(QStringLiteral("<") + prefix + QStringLiteral(":m "))) << c.Type.Name;
    }

    // 0 assigned is 0 written too, and the assigned value replaces it.
    const auto tournament = MakeContract(TournamentDataContractType());
    // Reading the output cannot tell an assigned 0 from the 0 of a required element left alone;
    // the second assignment shows that the element is written once with its new value, 3.
    tournament->SetInt("TournamentTypeId", 0);
    EXPECT_TRUE(WrittenText(*tournament).contains(QStringLiteral("<dx:TournamentTypeId>0</dx:TournamentTypeId>")));
    tournament->SetInt("TournamentTypeId", 3);
    EXPECT_TRUE(WrittenText(*tournament).contains(QStringLiteral("<dx:TournamentTypeId>3</dx:TournamentTypeId>")));
}

// Each score element is left out on its own and not per set: set 3 has a score for side 2 only,
// and just that one is written.
TEST(FederationContractMessagesTest, ASetNotPlayedLeavesOutItsScoreElementsOneByOne)
{
    const auto match = MakeContract(MatchDataContractType());
    match->SetInt("Set1Side1Score", 7);
    match->SetInt("Set1Side2Score", 6);
    match->SetInt("Set1Side2TieBreakScore", 5);
    // A score of 0 that was assigned is written like any other number; absence is decided by
    // whether a value was set, not by its being zero.
    match->SetInt("Set2Side1Score", 0);
    match->SetInt("Set2Side2Score", 6);
    match->SetInt("Set3Side2Score", 1);
    match->SetInt("MatchTypeId", 1);
    match->SetInt("WinningSide", 2);
    // The order is that of the table and not that of the calls: MatchTypeId was set second to last
    // and comes first. StatusId was never set and appears because it is required.
    EXPECT_EQ(
        WrittenElementNames(*match),
        (QStringList{QStringLiteral("MatchTypeId"), QStringLiteral("Set1Side1Score"), QStringLiteral("Set1Side2Score"),
                     QStringLiteral("Set1Side2TieBreakScore"), QStringLiteral("Set2Side1Score"),
                     QStringLiteral("Set2Side2Score"), QStringLiteral("Set3Side2Score"), QStringLiteral("StatusId"),
                     QStringLiteral("WinningSide")}));
    // The change delta's match carries its sets the same way.
    const auto change = MakeContract(MatchChangeDeltaItemDataContractType());
    change->SetInt("Set1Side1Score", 6);
    EXPECT_EQ(WrittenElementNames(*change, TSoapNamespace::TournamentManagement),
              QStringList{QStringLiteral("Set1Side1Score")});
}

TEST(FederationContractMessagesTest, ElementsKeepTheServicesSpellingAndOrder)
{
    const auto match = MakeContract(MatchDataContractType());
    match->SetInt("LiveScoreboardElasedTimeInMinutes", 95);
    EXPECT_TRUE(WrittenText(*match).contains(
        QStringLiteral("<dx:LiveScoreboardElasedTimeInMinutes>95</dx:LiveScoreboardElasedTimeInMinutes>")));
    // The usual spelling is refused. An unknown name throws at once, so a well-meant correction of
    // the table or of a caller is noticed instead of sending an element the service does not know.
    EXPECT_THROW(match->SetInt("LiveScoreboardElapsedTimeInMinutes", 95), Exception);

    const auto schedule = MakeContract(MatchScheduleChangeDeltaItemDataContractType());
    schedule->SetDateTime("SchdeuleDate", TXSDateTime{QStringLiteral("2026-06-10T11:00:00")});
    EXPECT_TRUE(WrittenText(*schedule, TSoapNamespace::TournamentManagement)
                    .contains(QStringLiteral("<tm:SchdeuleDate>2026-06-10T11:00:00</tm:SchdeuleDate>")));
    EXPECT_THROW(schedule->SetDateTime("ScheduleDate", TXSDateTime{}), Exception);

    const auto statistics = MakeContract(SetStatisticsDataContractType());
    statistics->SetInt("Set", 2);
    statistics->SetInt("Side2TotalWinners", 31);
    EXPECT_EQ(WrittenElementNames(*statistics),
              (QStringList{QStringLiteral("Set"), QStringLiteral("Side2TotalWinners")}));
    // The table has total winners for side 2 but not for side 1, so the missing counterpart is
    // refused like any unknown name.
    EXPECT_THROW(statistics->SetInt("Side1TotalWinners", 1), Exception);

    for (const TContractType* type : {&TeamDataContractType(), &TournamentEntryListDataContractType()}) {
        const auto named = MakeContract(*type);
        named->SetString("Name", QStringLiteral("Boys U14"));
        EXPECT_TRUE(WrittenText(*named).contains(QStringLiteral("<dx:Name>Boys U14</dx:Name>"))) << type->Name;
    }

    // The entry player's world ranks of the federation come first, out of alphabetical order.
    const auto player = MakeContract(TournamentEntryListEntryPlayerDataContractType());
    player->SetInt("NationalRank", 12);
    player->SetInt("QvfWorldProRank", 300);
    player->SetInt("QvfWorldJuniorRank", 4);
    // NationalRank was set first but is written third, after the two world ranks. PlayerId closes
    // the list unset, as a required element.
    EXPECT_EQ(WrittenElementNames(*player),
              (QStringList{QStringLiteral("QvfWorldJuniorRank"), QStringLiteral("QvfWorldProRank"),
                           QStringLiteral("NationalRank"), QStringLiteral("PlayerId")}));
}

// One element name has two types, depending on the contract, and a setter of the wrong type throws
// instead of converting. That is why the tournament can carry a 2, which a boolean could not.
TEST(FederationContractMessagesTest, IsOutdoorIsAByteInTheTournamentAndABooleanInDetailAndTie)
{
    const auto tournament = MakeContract(TournamentDataContractType());
    EXPECT_THROW(tournament->SetBoolean("IsOutdoor", true), Exception);
    tournament->SetInt("IsOutdoor", 2);
    EXPECT_TRUE(WrittenText(*tournament).contains(QStringLiteral("<dx:IsOutdoor>2</dx:IsOutdoor>")));
    for (const TContractType* type : {&TournamentDetailDataContractType(), &TieDataContractType()}) {
        const auto contract = MakeContract(*type);
        EXPECT_THROW(contract->SetInt("IsOutdoor", 1), Exception) << type->Name;
        contract->SetBoolean("IsOutdoor", true);
        EXPECT_TRUE(WrittenText(*contract).contains(QStringLiteral("<dx:IsOutdoor>true</dx:IsOutdoor>"))) << type->Name;
    }
    // Reading is as strict as setting: 2 is not a legal XML boolean, so the whole read fails
    // instead of taking it for true.
    EXPECT_THROW(ReadSoapContract(TieDataContractType(),
                                  MessageOf(QStringLiteral("r"), TSoapNamespace::DataExchange,
                                            QStringLiteral("<IsOutdoor>2</IsOutdoor>")),
                                  kMsgNs),
                 EDOMParseError);
}

TEST(FederationContractMessagesTest, IdsToDeleteTravelAsIntItemsOfTheArraysNamespace)
{
    const auto conduct = MakeContract(TournamentCodeOfConductDataContractType());
    conduct->SetInts("PlayerCodeOfConductOffenceIdsToDelete", {31, 7});
    conduct->SetString("PublicTournamentId", QStringLiteral("T-77"));
    const QString arrays = kMsgNs.Uri(TSoapNamespace::Arrays), tm = kMsgNs.Uri(TSoapNamespace::TournamentManagement);
    // The items are named int and belong to the arrays namespace, while the list around them stays
    // in the contract's own. They keep the order given, 31 before 7, and are not sorted.
    EXPECT_EQ(
        CanonicalLines(
            WriteSoapContract("tournamentCodeOfConduct", TSoapNamespace::TournamentManagement, *conduct, kMsgNs)),
        (QStringList{QStringLiteral("{%1}tournamentCodeOfConduct").arg(tm),
                     QStringLiteral("  {%1}PlayerCodeOfConductOffenceIdsToDelete").arg(tm),
                     QStringLiteral("    {%1}int = 31").arg(arrays), QStringLiteral("    {%1}int = 7").arg(arrays),
                     QStringLiteral("  {%1}PublicTournamentId = T-77").arg(tm)}));
}

TEST(FederationContractMessagesTest, ElementsNotSentReadAsNotSpecified)
{
    // The first player sends no gender and no flag; the second sends 0 and false. Only Specified()
    // keeps the two cases apart, so code that reads these values has to ask it first.
    const auto statuses =
        ReadInner(PlayerPlayStatusesDataContractType(),
                  QStringLiteral("<Players><PlayerPlayStatusDataContract><FamilyName>Berg</FamilyName>"
                                 "</PlayerPlayStatusDataContract><PlayerPlayStatusDataContract>"
                                 "<GenderId>0</GenderId>"
                                 "<MembershipRegistrationCompletedFlag>false"
                                 "</MembershipRegistrationCompletedFlag>"
                                 "</PlayerPlayStatusDataContract></Players>"));
    ASSERT_NE(statuses, nullptr);
    EXPECT_FALSE(statuses->Specified("CreationDate"));
    ASSERT_EQ(statuses->Items("Players").size(), 2u);
    const TContract& unsent = *statuses->Items("Players")[0];
    EXPECT_FALSE(unsent.Specified("GenderId"));
    EXPECT_FALSE(unsent.Specified("MembershipRegistrationCompletedFlag"));
    EXPECT_EQ(unsent.String("FamilyName"), "Berg");
    const TContract& sent = *statuses->Items("Players")[1];
    EXPECT_TRUE(sent.Specified("GenderId"));
    EXPECT_EQ(sent.Int("GenderId"), 0);
    EXPECT_TRUE(sent.Specified("MembershipRegistrationCompletedFlag"));
    EXPECT_FALSE(sent.Boolean("MembershipRegistrationCompletedFlag"));

    // A list that was left out, WorldRatings, and one sent as nil, NationalRankings, both give an
    // empty Items(), so a caller can loop over either without a check.
    const auto rankings =
        ReadInner(RankingPackageDataContractType(),
                  QStringLiteral("<NationalRankings i:nil=\"true\"/><WorldRankings><WorldRankingDataContract>"
                                 "<RankCategoryId>2</RankCategoryId></WorldRankingDataContract>"
                                 "</WorldRankings>"));
    ASSERT_NE(rankings, nullptr);
    EXPECT_FALSE(rankings->Specified("WorldRatings"));
    EXPECT_TRUE(rankings->Items("WorldRatings").empty());
    EXPECT_TRUE(rankings->Items("NationalRankings").empty());
    EXPECT_TRUE(rankings->Items("Players").empty());
    ASSERT_EQ(rankings->Items("WorldRankings").size(), 1u);
    EXPECT_TRUE(rankings->Items("WorldRankings")[0]->Items("WorldRankingPlayers").empty());
    // Left out again when written back.
    EXPECT_FALSE(WrittenText(*rankings).contains(QStringLiteral("WorldRatings")));

    const auto delta =
        ReadInner(ChangeDeltaDataContractType(),
                  QStringLiteral("<MatchScheduleChangeDelta><MatchScheduleChangeDeltaItemDataContract>"
                                 "<CourtId>4</CourtId><PublicMatchId>M1</PublicMatchId>"
                                 "</MatchScheduleChangeDeltaItemDataContract></MatchScheduleChangeDelta>"));
    ASSERT_NE(delta, nullptr);
    EXPECT_TRUE(delta->Items("MatchChangeDelta").empty());
    ASSERT_EQ(delta->Items("MatchScheduleChangeDelta").size(), 1u);
    const TContract& moved = *delta->Items("MatchScheduleChangeDelta")[0];
    EXPECT_EQ(moved.Int("CourtId"), 4);
    EXPECT_FALSE(moved.Specified("MatchTypeId"));
    // Dates come back as an optional, which is empty when the element was not sent.
    EXPECT_FALSE(moved.DateTime("SchdeuleDate").has_value());
}

TEST(FederationContractMessagesTest, ElementsComeInAnyOrderAndUnknownOnesArePassedOver)
{
    // RoundNumber occurs three times: 9 inside the unknown Replay, 8 in the arrays namespace and 4
    // in the right place. Only the 4 may be taken, so unknown elements must be skipped with all
    // they contain and names compared together with their namespace.
    const auto match =
        ReadInner(MatchDataContractType(),
                  QStringLiteral("<WinningSide>1</WinningSide><Replay><RoundNumber>9</RoundNumber></Replay>"
                                 "<SetsStatistics><SetStatisticsDataContract><Side1AceCount>3</Side1AceCount>"
                                 "<Set>1</Set><Umpire>x</Umpire></SetStatisticsDataContract>"
                                 "</SetsStatistics><MatchTypeId>2</MatchTypeId>"
                                 "<a:RoundNumber>8</a:RoundNumber><RoundNumber>4</RoundNumber>"
                                 "<Set1Side1Score>6</Set1Side1Score>"));
    ASSERT_NE(match, nullptr);
    EXPECT_EQ(match->Int("WinningSide"), 1);
    EXPECT_EQ(match->Int("MatchTypeId"), 2);
    EXPECT_EQ(match->Int("RoundNumber"), 4);
    EXPECT_EQ(match->Int("Set1Side1Score"), 6);
    ASSERT_EQ(match->Items("SetsStatistics").size(), 1u);
    EXPECT_EQ(match->Items("SetsStatistics")[0]->Int("Set"), 1);
    EXPECT_EQ(match->Items("SetsStatistics")[0]->Int("Side1AceCount"), 3);
    // Written back in the table's order.
    EXPECT_EQ(WrittenElementNames(*match),
              (QStringList{
                  QStringLiteral("MatchTypeId"), QStringLiteral("RoundNumber"), QStringLiteral("Set1Side1Score"),
                  QStringLiteral("SetsStatistics"), QStringLiteral("SetStatisticsDataContract"), QStringLiteral("Set"),
                  QStringLiteral("Side1AceCount"), QStringLiteral("StatusId"), QStringLiteral("WinningSide")}));
}

TEST(FederationContractMessagesTest, NilElementsReadAreWrittenBackNil)
{
    const auto tie =
        ReadInner(TieDataContractType(), QStringLiteral("<HomeSide i:nil=\"true\"/><Location i:nil=\"true\"/>"
                                                        "<Matches i:nil=\"true\"/><RoundCode></RoundCode>"
                                                        "<StartDate i:nil=\"true\"/>"));
    ASSERT_NE(tie, nullptr);
    // Nil counts as sent, so it is specified as well as nil. The empty RoundCode below is a string
    // without characters, which is something else again.
    EXPECT_TRUE(tie->Specified("HomeSide"));
    EXPECT_TRUE(tie->IsNil("HomeSide"));
    EXPECT_FALSE(tie->IsNil("RoundCode"));
    const QString xml = WrittenText(*tie);
    // The nil marks survive for a number, a text, a list and a date alike, with the writer's xsi
    // prefix in place of the i they were read with.
    for (const char* nil : {"HomeSide", "Location", "Matches", "StartDate"})
        EXPECT_TRUE(xml.contains(QStringLiteral("<dx:%1 xsi:nil=\"true\"/>").arg(QLatin1StringView(nil))))
            << nil << ": " << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<dx:RoundCode></dx:RoundCode>"))) << xml.toStdString();

    // A value assigned afterwards replaces the nil.
    tie->SetInt("HomeSide", 2);
    EXPECT_FALSE(tie->IsNil("HomeSide"));
    EXPECT_TRUE(WrittenText(*tie).contains(QStringLiteral("<dx:HomeSide>2</dx:HomeSide>")));
}

// The counterpart of the test above: these elements have no nil form, so a nil is treated as if
// nothing had been sent and does not return on writing.
TEST(FederationContractMessagesTest, ValuesThatAreNeverNilAreLeftOutWhenTheyComeNil)
{
    const auto conduct =
        ReadInner(TournamentCodeOfConductDataContractType(),
                  QStringLiteral("<PlayerCodeOfConductOffences><PlayerCodeOfConductOffenceDataContract>"
                                 "<FineAmount i:nil=\"true\"/><OffenceDate i:nil=\"true\"/>"
                                 "<PlayerId>17</PlayerId></PlayerCodeOfConductOffenceDataContract>"
                                 "</PlayerCodeOfConductOffences>"));
    ASSERT_NE(conduct, nullptr);
    ASSERT_EQ(conduct->Items("PlayerCodeOfConductOffences").size(), 1u);
    const TContract& offence = *conduct->Items("PlayerCodeOfConductOffences")[0];
    EXPECT_FALSE(offence.Specified("FineAmount"));
    EXPECT_FALSE(offence.Specified("OffenceDate"));
    EXPECT_EQ(WrittenElementNames(offence, TSoapNamespace::TournamentManagement),
              QStringList{QStringLiteral("PlayerId")});

    const auto payment = MakeContract(PlayerCodeOfConductOffencePaymentDataContractType());
    // The amount is held as text, so the final zero of 15000.50 is still there in the output.
    payment->SetDecimal("PaymentAmount", TXSDecimal{QStringLiteral("15000.50")});
    EXPECT_TRUE(WrittenText(*payment, TSoapNamespace::TournamentManagement)
                    .contains(QStringLiteral("<tm:PaymentAmount>15000.50</tm:PaymentAmount>")));
}

// Both packages have a list called Players whose items are called PlayerDataContract, but the
// contracts differ. The namespace alone decides which of the two is meant.
TEST(FederationContractMessagesTest, OneMessageHoldingBothPlayerDataContractsKeepsEachInItsNamespace)
{
    const TSoapOperation operation{
        "SendBoth",
        {{"playersToVerify", TXsdType::Contract, TSoapNamespace::TournamentManagement, &PlayersDataContractType()},
         {"tournamentPackage", TXsdType::Contract, TSoapNamespace::DataExchange,
          &TournamentPackageDataContractType()}}};
    const auto players = MakeContract(PlayersDataContractType());
    players->AddItem("Players").SetString("PublicPlayerId", QStringLiteral("P9"));
    const auto package = MakeContract(TournamentPackageDataContractType());
    package->AddItem("Players").SetString("ProviderPlayerId", QStringLiteral("17"));
    const QByteArray request =
        WriteSoapRequest(operation, {TSoapArgument::Of(players.get()), TSoapArgument::Of(package.get())}, kMsgNs);
    const QString tm = kMsgNs.Uri(TSoapNamespace::TournamentManagement), dx = kMsgNs.Uri(TSoapNamespace::DataExchange);
    const QStringList lines = CanonicalLines(request);
    const QString all = lines.join(u'\n');
    // The blanks count levels: envelope, body, operation and argument take levels 0 to 3, so
    // Players is at 4, its item at 5 with 10 blanks and the id at 6 with 12.
    EXPECT_TRUE(all.contains(QStringLiteral("{%1}Players\n          {%1}PlayerDataContract\n"
                                            "            {%1}PublicPlayerId = P9")
                                 .arg(tm)))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("{%1}Players\n          {%1}PlayerDataContract\n"
                                            "            {%1}ProviderPlayerId = 17")
                                 .arg(dx)))
        << all.toStdString();

    // Read back, an item of the other namespace is no player of the package.
    const auto read =
        ReadInner(TournamentPackageDataContractType(),
                  QStringLiteral("<Players><PlayerDataContract><ProviderPlayerId>17</ProviderPlayerId>"
                                 "</PlayerDataContract><t:PlayerDataContract xmlns:t=\"%1\">"
                                 "<t:PublicPlayerId>P9</t:PublicPlayerId></t:PlayerDataContract></Players>")
                      .arg(tm));
    ASSERT_NE(read, nullptr);
    // Two items are sent and one is kept, since the second has the right name in the wrong
    // namespace.
    ASSERT_EQ(read->Items("Players").size(), 1u);
    // Types are compared by address, which works because each type function returns the same
    // object on every call.
    EXPECT_EQ(&read->Items("Players")[0]->Type(), &DataExchangePlayerDataContractType());
    EXPECT_EQ(read->Items("Players")[0]->String("ProviderPlayerId"), "17");
}

// Values pass through as they were written: a detour through floating point would turn -3.50 into
// -3.5, and parsing the date could drop or shift its Z.
TEST(FederationContractMessagesTest, DecimalsAndDateTimesKeepTheirLexicalForm)
{
    const auto tournament =
        ReadInner(TournamentDataContractType(),
                  QStringLiteral("<EndDate>2026-06-10T00:00:00Z</EndDate><PrizeMoney>15000.50</PrizeMoney>"
                                 "<LocalTimeZone>-3.50</LocalTimeZone>"));
    ASSERT_NE(tournament, nullptr);
    ASSERT_TRUE(tournament->Decimal("PrizeMoney").has_value());
    EXPECT_EQ(tournament->Decimal("PrizeMoney")->Text, "15000.50");
    const QString xml = WrittenText(*tournament);
    EXPECT_TRUE(xml.contains(QStringLiteral("<dx:EndDate>2026-06-10T00:00:00Z</dx:EndDate>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<dx:LocalTimeZone>-3.50</dx:LocalTimeZone>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<dx:PrizeMoney>15000.50</dx:PrizeMoney>")));
}

TEST(FederationContractMessagesTest, AContractMadeForAnElementIsOfTheElementsType)
{
    const auto tournament = MakeContract(TournamentDataContractType());
    // NewContract picks the type from the parent's table and attaches the new contract to the
    // parent, so the caller fills it through the reference and has nothing to hand back.
    TContract& supplementary = tournament->NewContract("TournamentSupplementary");
    EXPECT_EQ(&supplementary.Type(), &TournamentSupplementaryDataContractType());
    supplementary.NewContract("TournamentReferee").SetString("FamilyName", QStringLiteral("Dal"));
    EXPECT_EQ(tournament->Contract("TournamentSupplementary")->Contract("TournamentReferee")->Type().Name,
              std::string("TennisOfficialDataContract"));
    EXPECT_TRUE(WrittenText(*tournament)
                    .contains(QStringLiteral("<dx:TournamentSupplementary><dx:TournamentReferee><dx:FamilyName>Dal</"
                                             "dx:FamilyName></dx:TournamentReferee>"
                                             "</dx:TournamentSupplementary>")));
    // Teams is not an element that takes a single contract made this way, so the call throws and
    // leaves no half-made value to fill.
    EXPECT_THROW(tournament->NewContract("Teams"), Exception);
}
