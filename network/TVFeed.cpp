#include "network/TVFeed.h"

#include "foundation/CGZIP.h"
#include "foundation/Configuration.h"
#include "platform/net/FrameTransport.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Services.h"

#include <QDeadlineTimer>
#include <QTcpSocket>

#include <algorithm>
#include <future>

namespace {
int TVUpdateNesting = 0;

std::function<void()>& PendingSender()
{
    static std::function<void()> sender;
    return sender;
}

std::vector<TMatch*>& PendingMatches()
{
    static std::vector<TMatch*> matches;
    return matches;
}

std::vector<TDraw*>& PendingDraws()
{
    static std::vector<TDraw*> draws;
    return draws;
}

template <class T> bool AddOnce(std::vector<T*>& list, T* item)
{
    if (!item || std::find(list.begin(), list.end(), item) != list.end())
        return false;
    list.push_back(item);
    return true;
}

std::function<void()>& TournamentSender()
{
    static std::function<void()> sender;
    return sender;
}
} // namespace

void BeginTVUpdate()
{
    ++TVUpdateNesting;
}

void EndTVUpdate()
{
    if (TVUpdateNesting <= 0)
        return;
    if (--TVUpdateNesting != 0)
        return;
    // The lists are emptied also when the send fails or raises: a held-back match must not be sent with
    // the next batch after its record may have gone.
    struct TEmptyAfterwards {
        ~TEmptyAfterwards()
        {
            PendingMatches().clear();
            PendingDraws().clear();
        }
    } emptyAfterwards;
    if (PendingSender())
        PendingSender()();
}

int TVUpdateCount()
{
    return TVUpdateNesting;
}

void SetTVPendingSender(std::function<void()> sender)
{
    PendingSender() = std::move(sender);
}

const std::vector<TMatch*>& TVPendingMatches()
{
    return PendingMatches();
}

const std::vector<TDraw*>& TVPendingDraws()
{
    return PendingDraws();
}

bool AddTVPendingMatch(TMatch* match)
{
    return AddOnce(PendingMatches(), match);
}

bool AddTVPendingDraw(TDraw* draw)
{
    return AddOnce(PendingDraws(), draw);
}

void SendTournamentTV()
{
    if (TournamentSender())
        TournamentSender()();
}

void SetTournamentTVSender(std::function<void()> sender)
{
    TournamentSender() = std::move(sender);
}

void TTournamentTVClients::LoadConfiguration()
{
    Clear();
    const TConfiguration& options = Configuration();
    TStringList addresses;
    addresses.SetCommaText(options.CableNewsIP);
    TStringList flags;
    flags.SetCommaText(options.CableNewsEnabled);
    for (int i = 0; i < addresses.Count(); ++i) {
        TTournamentTVClient* client = Add();
        client->FIP = addresses.Strings(i);
        if (i < flags.Count()) {
            bool number = false;
            const int flag = flags.Strings(i).trimmed().toInt(&number);
            client->FEnabled = !number || flag == 1;
        }
    }
}

void TTournamentTVClients::SaveConfiguration() const
{
    TStringList addresses;
    TStringList flags;
    for (int i = 0; i < Count(); ++i) {
        addresses.Add(Items(i)->FIP);
        flags.Add(Items(i)->FEnabled ? QStringLiteral("1") : QStringLiteral("0"));
    }
    TConfiguration& options = Configuration();
    options.CableNewsIP = addresses.Text();
    options.CableNewsEnabled = flags.CommaText();
}

TTournamentTVClients& TournamentTVClients()
{
    static TTournamentTVClients clients;
    return clients;
}

QByteArray TournamentTVPayload(const TStringList& lines)
{
    QByteArray text("\xEF\xBB\xBF");
    for (int i = 0; i < lines.Count(); ++i) {
        text += lines.Strings(i).toUtf8();
        text += "\r\n";
    }
    TMemoryStream source(text);
    TMemoryStream compressed;
    GZipCompressStream(source, compressed);
    return compressed.Data();
}

namespace {

// One connection, one frame, nothing read. Runs on a thread of its own: a blocking socket needs no event
// loop there.
bool DeliverFrame(const QString& host, quint16 port, const QByteArray& frame)
{
    QTcpSocket socket;
    socket.connectToHost(host, port);
    if (!socket.waitForConnected(TournamentTVTimeOut))
        return false;
    const QDeadlineTimer deadline(TournamentTVTimeOut);
    if (socket.write(frame) != frame.size())
        return false;
    while (socket.bytesToWrite() > 0)
        if (deadline.hasExpired() || !socket.waitForBytesWritten(int(deadline.remainingTime())))
            return false;
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(int(std::max<qint64>(deadline.remainingTime(), 0)));
    return true;
}

} // namespace

void SendToTournamentTVClients(const TStringList& lines, bool force, QString& errors)
{
    errors.clear();
    TTournamentTVClients& clients = TournamentTVClients();
    std::optional<QByteArray> frame;
    try {
        frame = EncodeFrame(TournamentTVPayload(lines));
    } catch (const std::exception&) {
        return; // a text that cannot be packed is not sent
    }
    if (!frame)
        return;
    const int port = Configuration().CableNewsPort;
    if (port <= 0 || port > 65535)
        return;

    // Every host at once; the answers are taken in the hosts' order, so that the counts, the messages and
    // the error text come out as if they had been sent one after the other.
    struct TDelivery {
        int Index;
        QString Address;
        std::future<bool> Done;
    };
    std::vector<TDelivery> deliveries;
    for (int i = 0; i < clients.Count(); ++i) {
        const TTournamentTVClient* client = clients.Items(i);
        if (!client->FEnabled && !force)
            continue;
        deliveries.push_back(
            {i, client->FIP, std::async(std::launch::async, DeliverFrame, client->FIP, quint16(port), *frame)});
    }
    for (TDelivery& delivery : deliveries) {
        const bool delivered = delivery.Done.get();
        // The message box of an earlier host may let the dialog change the list meanwhile.
        if (delivery.Index >= clients.Count() || clients.Items(delivery.Index)->FIP != delivery.Address)
            continue;
        TTournamentTVClient* client = clients.Items(delivery.Index);
        if (delivered) {
            client->FErrorCount = 0;
            continue;
        }
        errors += client->FIP + QStringLiteral("\r\n");
        if (++client->FErrorCount > 4) {
            client->FEnabled = false;
            client->FErrorCount = 0;
            clients.SaveConfiguration();
            MessageDlg(QStringLiteral("Zizevizero RI on IP %1 has been disabled as the data could not be delivered "
                                      "several times.")
                           .arg(client->FIP),
                       TMsgDlgType::mtError, mbOK);
        }
    }
}
