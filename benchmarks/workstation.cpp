// The workstation network: (a) PINGs to the real endpoint on 127.0.0.1, one connection each, against the
// same framed bytes echoed by a bare QTcpServer that parses nothing; (b) the SENDTOURNAMENTINFO reply of
// 2,000 players and 4,000 matches built and framed, against QXmlStreamWriter writing the same tree.
#include "model/OrvaneTournament.h"
#include "network/TextCodec.h"
#include "network/ZJMCBase.h"
#include "network/ui/MCExchange.h"
#include "platform/net/FrameTransport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QXmlStreamWriter>
#include <atomic>
#include <cstdio>
#include <thread>

namespace {

// Both the number of exchanges per run and the divisor for the handling rate, so the three rates
// in part (a) rest on the same count.
constexpr int kPings = 1000;
constexpr int kPlayers = 2000;
// A lower bound, not an exact count: rows are added three per draw, so 4000 is passed at draw 1334
// with 4002 rows.
constexpr int kMatches = 4000;

// Reads one frame and writes the same bytes back, for every connection, until told to stop.
class TEchoServer {
  public:
    TEchoServer()
    {
        // The thread starts in the constructor body, after the atomics below have been
        // initialised, so it can use them at once. The server is created inside the thread because
        // Qt sockets must be used from the thread that owns them.
        FThread = std::thread([this] {
            QTcpServer server;
            server.listen(QHostAddress::LocalHost, 0);
            // The port is stored before FReady is set. The constructor waits for that flag, so
            // Port() already holds the number chosen by the system when the object is ready for
            // use.
            FPort = server.serverPort();
            FReady = true;
            while (!FStop) {
                // The 100 ms limit lets the loop look at FStop again when nobody connects; without
                // it the join in the destructor could wait forever.
                if (!server.waitForNewConnection(100))
                    continue;
                QTcpSocket* socket = server.nextPendingConnection();
                QByteArray frame;
                while (socket->state() == QAbstractSocket::ConnectedState) {
                    // The first four bytes hold the payload length, so a frame with a 20-byte
                    // payload is complete at 24 bytes. The size test comes first because the
                    // length can't be decoded from fewer than four bytes.
                    if (frame.size() >= 4 && frame.size() >= 4 + DecodeFrameLength(frame.left(4)))
                        break;
                    // A timeout or a disconnect ends the reading, and whatever has arrived by then
                    // is what gets echoed.
                    if (!socket->waitForReadyRead(3000))
                        break;
                    frame += socket->readAll();
                }
                socket->write(frame);
                // This thread runs no event loop, so the write has to be pushed out by waiting for
                // it.
                socket->waitForBytesWritten(3000);
                socket->disconnectFromHost();
                delete socket;
            }
        });
        while (!FReady)
            std::this_thread::yield();
    }
    ~TEchoServer()
    {
        FStop = true;
        FThread.join();
    }
    quint16 Port() const { return FPort; }

  private:
    std::thread FThread;
    std::atomic<bool> FReady{false};
    std::atomic<bool> FStop{false};
    std::atomic<quint16> FPort{0};
};

// Sends the payload kPings times in sequence and divides the answered exchanges by the whole
// elapsed time. Failed ones add time but no count: 900 answers in 0.5 s give 1800 per second.
double PingsPerSecond(quint16 port, const QByteArray& payload)
{
    TFrameExchange exchange;
    exchange.Host = QStringLiteral("127.0.0.1");
    exchange.Port = port;
    QElapsedTimer timer;
    timer.start();
    int answered = 0;
    for (int i = 0; i < kPings; ++i) {
        QByteArray reply;
        if (ExchangeFrame(exchange, payload, reply) && !reply.isEmpty())
            ++answered;
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (answered != kPings)
        std::printf("  (only %d of %d answered)\n", answered, kPings);
    return answered / seconds;
}

// A tournament of the size the benchmark asks for: players in pairs of two-line draws.
void BuildTournament(TTournament& t)
{
    TEvent* event = t.Events->Add();
    event->FName = QStringLiteral("Open Singles");
    TStage* stage = t.Stages->Add();
    stage->SetEvent(event);
    std::vector<TEntry*> entries;
    for (int i = 0; i < kPlayers; ++i) {
        TPlayer* p = t.Players->Add();
        p->FName = QStringLiteral("Player %1").arg(i);
        p->FFirstName = QStringLiteral("First");
        p->FEmail = QStringLiteral("p%1@example.org").arg(i);
        TEntry* e = t.Entries->Add();
        e->SetEvent(event);
        e->SetPlayer1(p);
        entries.push_back(e);
    }
    int matches = 0;
    for (int d = 0; matches < kMatches; ++d) {
        TDraw* draw = t.Draws->Add();
        draw->FName = QStringLiteral("Draw %1").arg(d);
        draw->SetEvent(event);
        draw->SetStage(stage);
        TMatch* line1 = t.Matches->Add();
        line1->FPlanning = 2001;
        line1->SetDraw(draw);
        // Draw d takes entries 2d and 2d + 1, wrapped at kPlayers: draw 0 uses 0 and 1, draw 999
        // uses 1998 and 1999, and draw 1000 starts again at 0 and 1.
        line1->SetEntry(entries[size_t((2 * d) % kPlayers)]);
        TMatch* line2 = t.Matches->Add();
        line2->FPlanning = 2002;
        line2->SetDraw(draw);
        line2->SetEntry(entries[size_t((2 * d + 1) % kPlayers)]);
        TMatch* match = t.Matches->Add();
        match->FPlanning = 1001;
        match->SetDraw(draw);
        // The links are set in both directions and must agree: the match names its two source
        // lines, and each line names the match its winner goes to.
        match->FSource1 = line1;
        match->FSource2 = line2;
        line1->FWinnerTo = match;
        line2->FWinnerTo = match;
        match->FScores.Set(1, 1, 6);
        match->FScores.Set(1, 2, 4);
        match->FWinner = 1;
        matches += 3;
    }
    // Numbering restarts at 1 for each collection, so an ID is unique only among objects of the
    // same kind.
    int id = 0;
    for (auto* x : *t.Players)
        x->SetID(++id);
    id = 0;
    for (auto* x : *t.Entries)
        x->SetID(++id);
    id = 0;
    for (auto* x : *t.Draws)
        x->SetID(++id);
    id = 0;
    for (auto* x : *t.Matches)
        x->SetID(++id);
    event->SetID(1);
    stage->SetID(1);
}

// Writes a node and its subtree depth first. Attributes must follow the start tag directly, since
// QXmlStreamWriter can't add them once content has been written. Text is written for leaf nodes
// only.
void WriteNode(QXmlStreamWriter& writer, const TXMLNode* node)
{
    writer.writeStartElement(node->Name());
    for (int i = 0; i < node->Attributes().Count(); ++i)
        writer.writeAttribute(node->Attributes().Items(i)->Name(), node->Attributes().Items(i)->Value());
    if (node->Nodes().Count() == 0)
        writer.writeCharacters(node->Text());
    for (int i = 0; i < node->Nodes().Count(); ++i)
        WriteNode(writer, node->Nodes().Items(i));
    writer.writeEndElement();
}

// Keeps the shortest run, because interference from the rest of the system can only lengthen a
// measurement. With zero runs it returns the 1e100 start value.
template <class F> double BestSeconds(int runs, F f)
{
    double best = 1e100;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TZJMCXml::SetLocalAddressProvider([] { return QStringList{QStringLiteral("127.0.0.1")}; });

    // (a) PINGs.
    TZJMCBase endpoint;
    endpoint.SetLocalPort(0);
    // The password and tournament code here are the same ones the PING below carries.
    endpoint.SetPassword(QStringLiteral("bench"));
    endpoint.SetTournamentCode(QStringLiteral("BENCH"));
    endpoint.SetOnReceiveData([](TZJMCBase* sender, const QString& action, TZJMCXml& in, TZJMCXml& out) {
        MCReceiveData(*sender, action, in, out, [] { return TMCSnapshotOptions(); });
    });
    endpoint.SetEnabled(true);
    // Built once, outside the timed loops, so the cost of composing and compressing the request is
    // in none of the rates.
    const QByteArray ping =
        CompressText(
            TZJMCXml(QStringLiteral("PING"), QStringLiteral("bench"), QStringLiteral("BENCH")).AsUnicodeString())
            ->Data();
    const double ours = PingsPerSecond(quint16(endpoint.LocalPort()), ping);
    // Started only after the endpoint has been measured, so its polling thread doesn't compete
    // with that run.
    TEchoServer echo;
    const double bare = PingsPerSecond(echo.Port(), ping);
    std::printf("(a) %d PINGs, one connection each\n", kPings);
    std::printf("    endpoint on 127.0.0.1:    %10.0f per second\n", ours);
    std::printf("    bare QTcpServer echo:     %10.0f per second\n", bare);
    std::printf("    ratio endpoint/echo:      %10.2f\n", ours / bare);
    // Where the time goes: the same request handled without any socket.
    QElapsedTimer handling;
    handling.start();
    for (int i = 0; i < kPings; ++i)
        endpoint.HandleFrame(ping);
    std::printf("    handling alone, no socket:%10.0f per second\n", kPings / (handling.nsecsElapsed() / 1e9));
    endpoint.SetEnabled(false);

    // (b) The tournament reply.
    TTournament t;
    BuildTournament(t);
    QByteArray framed;
    // Each run covers the whole path: building the tree from the tournament, turning it into text,
    // compressing and framing.
    const double build = BestSeconds(5, [&] {
        TZJMCXml reply(QStringLiteral("REPLY"), QString(), QStringLiteral("BENCH"));
        TXMLNode* tournament =
            reply.AddGroup(reply.AddGroup(reply.XmlRoot(), QStringLiteral("Result")), QStringLiteral("Tournament"));
        AddTournamentToMCXml(tournament, reply, QStringLiteral("BENCH"), TMCSnapshotOptions());
        reply.AddActionResult(QStringLiteral("SENDTOURNAMENTINFO"), 1);
        framed = EncodeFrame(CompressText(reply.AsUnicodeString())->Data()).value();
    });
    // The same tree is built again outside the timer, so the Qt figure covers only writing,
    // compressing and framing.
    TZJMCXml tree(QStringLiteral("REPLY"), QString(), QStringLiteral("BENCH"));
    TXMLNode* tournament =
        tree.AddGroup(tree.AddGroup(tree.XmlRoot(), QStringLiteral("Result")), QStringLiteral("Tournament"));
    AddTournamentToMCXml(tournament, tree, QStringLiteral("BENCH"), TMCSnapshotOptions());
    tree.AddActionResult(QStringLiteral("SENDTOURNAMENTINFO"), 1);
    QByteArray qtFramed;
    const double qt = BestSeconds(5, [&] {
        QString text;
        QXmlStreamWriter writer(&text);
        writer.writeStartDocument();
        WriteNode(writer, tree.XmlRoot());
        writer.writeEndDocument();
        qtFramed = EncodeFrame(CompressText(text)->Data()).value();
    });
    std::printf("(b) SENDTOURNAMENTINFO reply, %d players and %d match rows (%lld framed bytes)\n", kPlayers,
                int(t.Matches->Count()), (long long)framed.size());
    std::printf("    built and framed:         %10.1f ms\n", build * 1000);
    std::printf("    QXmlStreamWriter, framed: %10.1f ms (the same tree, already built)\n", qt * 1000);
    // This compares times, so a value above 1 means ours took longer: 30 ms against 20 ms gives
    // 1.50. The ratio in part (a) compares rates and reads the other way round.
    std::printf("    ratio ours/Qt:            %10.2f\n", build / qt);
    TZJMCXml::SetLocalAddressProvider(nullptr);
    return 0;
}
