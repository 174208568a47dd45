// The master list is the largest reply of the federation service a user waits for: a GetPlayerPlayStatuses
// reply of 50,000 players, read into contracts and written back by the federation client, each beside a
// plain QXmlStreamReader pass over the same bytes and a plain QXmlStreamWriter writing the same elements, in
// the same run. Prints the times and both ratios; the program ends with an error when the client reads a
// different number of players or writes other bytes than the plain writer.
#include "federation/FederationContractTypes.h"
#include "federation/FederationService.h"

#include <QElapsedTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {
constexpr int KPlayers = 50000;
constexpr int KRuns = 5;
const QString KInstanceNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString KEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

// One element of a player as the plain reader and writer see it.
struct TPlainElement {
    int Index;
    QString Text;
    bool Nil;
};
using TPlainPlayer = std::vector<TPlainElement>;

QString Value(const TElementType& e, int player)
{
    switch (e.Type) {
    case TXsdType::Boolean:
        return (player + int(qstrlen(e.Name))) % 3 == 0 ? QStringLiteral("true") : QStringLiteral("false");
    case TXsdType::Byte:
        return QString::number(player % 4);
    case TXsdType::Short:
        return QString::number(1950 + player % 60);
    case TXsdType::Int:
        return QString::number(player);
    case TXsdType::DateTime:
        return QStringLiteral("20%1-0%2-1%3T00:00:00").arg(10 + player % 15).arg(1 + player % 9).arg(player % 10);
    case TXsdType::Decimal:
        return QStringLiteral("%1.%2").arg(player % 500).arg(player % 100, 2, 10, QLatin1Char('0'));
    default:
        break;
    }
    const QLatin1StringView name(e.Name);
    if (name == QLatin1StringView("FamilyName"))
        return QStringLiteral("Family%1 & Sons").arg((player * 7919) % KPlayers);
    if (name == QLatin1StringView("GivenName"))
        return QStringLiteral("Given%1").arg(player % 97);
    if (name == QLatin1StringView("EmailAddress"))
        return QStringLiteral("player%1@example.org").arg(player);
    if (name == QLatin1StringView("NationalityCountryCode"))
        return QStringLiteral("NED");
    return QStringLiteral("%1-%2").arg(name).arg(player);
}

// Every element of the play status, a few of them nil and a few not sent, as a master list comes.
std::vector<TPlainPlayer> MakePlayers()
{
    const TContractType& type = PlayerPlayStatusDataContractType();
    std::vector<TPlainPlayer> players(KPlayers);
    for (int p = 0; p < KPlayers; ++p)
        for (size_t i = 0; i < type.Elements.size(); ++i) {
            const TElementType& e = type.Elements[i];
            if ((p + int(i)) % 11 == 0)
                continue;
            const bool nil = e.Nillable && (p + int(i)) % 13 == 0;
            players[size_t(p)].push_back({int(i), nil ? QString() : Value(e, p), nil});
        }
    return players;
}

// The contract's elements as the service writes them, into a writer whose prefixes are declared.
void WritePlain(QXmlStreamWriter& w, const QString& name, const QString& ns, const std::vector<TPlainPlayer>& players)
{
    const TContractType& type = PlayerPlayStatusDataContractType();
    w.writeStartElement(ns, name);
    w.writeTextElement(ns, QStringLiteral("CreationDate"), QStringLiteral("2026-06-10T08:00:00.1234567Z"));
    w.writeStartElement(ns, QStringLiteral("Players"));
    for (const TPlainPlayer& player : players) {
        w.writeStartElement(ns, type.XmlName);
        for (const TPlainElement& e : player) {
            if (e.Nil) {
                w.writeStartElement(ns, type.ElementNames[size_t(e.Index)]);
                w.writeAttribute(KInstanceNs, QStringLiteral("nil"), QStringLiteral("true"));
                w.writeEndElement();
            } else {
                w.writeTextElement(ns, type.ElementNames[size_t(e.Index)], e.Text);
            }
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
}

QByteArray MakeReply(const std::vector<TPlainPlayer>& players, const TSoapNamespaces& ns)
{
    QByteArray reply;
    QXmlStreamWriter w(&reply);
    w.writeStartDocument();
    w.writeNamespace(KEnvelopeNs, QStringLiteral("s"));
    w.writeNamespace(KInstanceNs, QStringLiteral("i"));
    w.writeNamespace(ns.Uri(TSoapNamespace::TournamentManagement), QStringLiteral("a"));
    w.writeStartElement(KEnvelopeNs, QStringLiteral("Envelope"));
    w.writeStartElement(KEnvelopeNs, QStringLiteral("Body"));
    w.writeStartElement(ns.Uri(TSoapNamespace::Service), QStringLiteral("GetPlayerPlayStatusesResponse"));
    WritePlain(w, QStringLiteral("GetPlayerPlayStatusesResult"), ns.Uri(TSoapNamespace::TournamentManagement), players);
    w.writeEndDocument();
    return reply;
}

// Every element and every text, as any reader of the reply must see them.
qint64 ReadPlain(const QByteArray& reply)
{
    QXmlStreamReader r(reply);
    qint64 elements = 0, chars = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
            ++elements;
            r.namespaceUri();
            r.name();
            r.attributes();
            break;
        case QXmlStreamReader::Characters:
            if (!r.isWhitespace())
                chars += r.text().toString().size();
            break;
        default:
            break;
        }
    }
    return r.hasError() ? -1 : elements + chars;
}

// What WriteSoapContract writes, by hand.
QByteArray WritePlainMessage(const std::vector<TPlainPlayer>& players, const TSoapNamespaces& ns)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeNamespace(KInstanceNs, QStringLiteral("xsi"));
    for (TSoapNamespace each : {TSoapNamespace::Service, TSoapNamespace::TournamentManagement,
                                TSoapNamespace::DataExchange, TSoapNamespace::Arrays})
        w.writeNamespace(ns.Uri(each), TSoapNamespaces::Prefix(each));
    WritePlain(w, QStringLiteral("GetPlayerPlayStatusesResult"), ns.Uri(TSoapNamespace::TournamentManagement), players);
    return out;
}

// The best of a few runs of each of the two, taken in turns so that both meet the same load of the machine;
// before each run, prepare (untimed) frees what the last run built.
struct TBest {
    double Ours = 1e100, Plain = 1e100;
};
template <class P, class F, class G> TBest BestMs(P prepare, F ours, G plain)
{
    TBest best;
    for (int i = 0; i < KRuns; ++i) {
        prepare();
        QElapsedTimer t;
        t.start();
        ours();
        best.Ours = std::min(best.Ours, t.nsecsElapsed() / 1e6);
        t.restart();
        plain();
        best.Plain = std::min(best.Plain, t.nsecsElapsed() / 1e6);
    }
    return best;
}
} // namespace

int main()
{
    const TSoapNamespaces ns(QStringLiteral("https://qvf.example"));
    const std::vector<TPlainPlayer> players = MakePlayers();
    const QByteArray reply = MakeReply(players, ns);
    std::printf("GetPlayerPlayStatuses reply of %d players, %.1f MB; best of %d runs\n", KPlayers, reply.size() / 1e6,
                KRuns);

    const TSoapOperation& operation = TournamentManagementOperation("GetPlayerPlayStatuses");
    std::unique_ptr<TContract> statuses;
    qint64 seen = 0;
    const TBest read =
        BestMs([&] { statuses.reset(); }, [&] { statuses = ReadSoapReply(operation, reply, 200, ns).Contract; },
               [&] { seen = ReadPlain(reply); });
    if (!statuses || statuses->Items("Players").size() != size_t(KPlayers) || seen <= 0) {
        std::fprintf(stderr, "the reply was not read whole\n");
        return 1;
    }

    QByteArray oursWritten, plainWritten;
    const TBest write = BestMs(
        [&] {
            oursWritten.clear();
            plainWritten.clear();
        },
        [&] {
            oursWritten =
                WriteSoapContract("GetPlayerPlayStatusesResult", TSoapNamespace::TournamentManagement, *statuses, ns);
        },
        [&] { plainWritten = WritePlainMessage(players, ns); });
    if (oursWritten != plainWritten) {
        std::fprintf(stderr, "the client wrote other bytes than the plain writer\n");
        return 1;
    }

    std::printf("%-34s %10s %10s %7s\n", "", "ours ms", "plain ms", "ratio");
    std::printf("%-34s %10.1f %10.1f %7.2f\n", "read into contracts / reader pass", read.Ours, read.Plain,
                read.Ours / read.Plain);
    std::printf("%-34s %10.1f %10.1f %7.2f\n", "write from contracts / writer", write.Ours, write.Plain,
                write.Ours / write.Plain);
    return 0;
}
