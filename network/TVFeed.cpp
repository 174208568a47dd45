#include "network/TVFeed.h"

#include "foundation/CGZIP.h"
#include "foundation/Configuration.h"
#include "network/LinkSender.h"
#include "platform/net/FrameTransport.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Services.h"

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

TLinkSender& DisplayLink()
{
    static TLinkSender link;
    return link;
}

} // namespace

int DisplaySendsPending()
{
    return DisplayLink().Pending();
}

void SendToTournamentTVClients(const TStringList& lines, bool force, std::function<void(const QString& errors)> done)
{
    const auto finish = [&done](const QString& errors) {
        if (done)
            done(errors);
    };
    TTournamentTVClients& clients = TournamentTVClients();
    const int port = Configuration().CableNewsPort;
    if (port <= 0 || port > 65535)
        return finish(QString());

    struct THost {
        int Index;
        QString Address;
    };
    std::vector<THost> hosts;
    for (int i = 0; i < clients.Count(); ++i) {
        const TTournamentTVClient* client = clients.Items(i);
        if (client->FEnabled || force)
            hosts.push_back({i, client->FIP});
    }
    // A large tournament's text is megabytes: it is encoded and packed on the link's thread.
    DisplayLink().Post([hosts, lines, port, done](const std::atomic<bool>& cancel) {
        std::optional<QByteArray> packed;
        try {
            packed = EncodeFrame(TournamentTVPayload(lines));
        } catch (const std::exception&) {
            packed.reset();
        }
        if (!packed) // a text that cannot be packed is not sent
            return TLinkSender::TOutcome([done] {
                if (done)
                    done(QString());
            });
        const QByteArray& frame = *packed;
        // Every host at once, so that one dead display costs one time-out rather than one each.
        std::vector<std::future<bool>> deliveries;
        for (const THost& host : hosts)
            deliveries.push_back(std::async(std::launch::async, [&cancel, &host, &frame, port] {
                return DeliverCancellable(host.Address, quint16(port), frame, TournamentTVTimeOut, cancel);
            }));
        std::vector<bool> delivered;
        for (std::future<bool>& delivery : deliveries)
            delivered.push_back(delivery.get());
        // The answers are taken in the hosts' order, so that the counts, the messages and the error text
        // come out as if they had been sent one after the other.
        return TLinkSender::TOutcome([hosts, delivered, done] {
            TTournamentTVClients& clients = TournamentTVClients();
            QString errors;
            for (size_t h = 0; h < hosts.size(); ++h) {
                // The list may have changed since the send was made (the settings dialog, a message box).
                if (hosts[h].Index >= clients.Count() || clients.Items(hosts[h].Index)->FIP != hosts[h].Address)
                    continue;
                TTournamentTVClient* client = clients.Items(hosts[h].Index);
                if (delivered[h]) {
                    client->FErrorCount = 0;
                    continue;
                }
                errors += client->FIP + QStringLiteral("\r\n");
                if (++client->FErrorCount > 4) {
                    client->FEnabled = false;
                    client->FErrorCount = 0;
                    clients.SaveConfiguration();
                    MessageDlg(QStringLiteral("Zizevizero RI on IP %1 has been disabled as the data could not be "
                                              "delivered several times.")
                                   .arg(client->FIP),
                               TMsgDlgType::mtError, mbOK);
                }
            }
            if (done)
                done(errors);
        });
    });
}
