#include "network/TVFeed.h"

#include "foundation/CGZIP.h"
#include "foundation/Configuration.h"
#include "platform/net/FrameTransport.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"
#include "platform/system/Services.h"

#include <QTimer>

#include <algorithm>
#include <atomic>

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

// Whether the display at that place of the list is still the one tried, and wanted: after every delivery
// tried, a host that took the data has its count of failures cleared, and one that failed is counted; the
// fifth failure in a row disables it, saves the list and tells the user.
// The client still at the display's place of the list; none when the list has changed since the send was
// made (the settings dialog, a message box).
TTournamentTVClient* ClientOf(const TDisplayAddress& display)
{
    TTournamentTVClients& clients = TournamentTVClients();
    if (display.Index >= clients.Count() || clients.Items(display.Index)->FIP != display.Host)
        return nullptr;
    return clients.Items(display.Index);
}

bool DisplayTried(const TDisplayAddress& display, bool delivered)
{
    TTournamentTVClient* client = ClientOf(display);
    if (!client)
        return false;
    TTournamentTVClients& clients = TournamentTVClients();
    if (delivered) {
        client->FErrorCount = 0;
    } else if (++client->FErrorCount > 4) {
        client->FEnabled = false;
        client->FErrorCount = 0;
        clients.SaveConfiguration();
        MessageDlg(QStringLiteral("Zizevizero RI on IP %1 has been disabled as the data could not be "
                                  "delivered several times.")
                       .arg(client->FIP),
                   TMsgDlgType::mtError, mbOK);
    }
    return client->FEnabled && Configuration().CableNewsPort == display.Port;
}

TDisplayLink& DisplayLink()
{
    static TDisplayLink link;
    static const bool prepared = [] {
        link.SetTimeOut(TournamentTVTimeOut);
        link.SetOnTried(&DisplayTried);
        return true;
    }();
    Q_UNUSED(prepared);
    return link;
}

std::atomic<int>& SendsPending()
{
    static std::atomic<int> pending{0};
    return pending;
}

// One send to the hosts: its outcome is whole once every host has been heard, and is then handed to
// `done` in the hosts' order.
struct TDisplaySend {
    std::vector<TDisplayAddress> Hosts;
    std::vector<TDisplayOutcome> Outcomes;
    size_t Left = 0;
    std::function<void(const QString& errors)> Done;

    void Heard(size_t host, TDisplayOutcome outcome)
    {
        Outcomes[host] = outcome;
        if (--Left == 0)
            Finish();
    }
    void Finish()
    {
        --SendsPending();
        if (!Done)
            return;
        QString errors;
        for (size_t h = 0; h < Hosts.size(); ++h)
            if (Outcomes[h] == TDisplayOutcome::Failed && ClientOf(Hosts[h]))
                errors += Hosts[h].Host + QStringLiteral("\r\n");
        Done(errors);
    }
};

void Send(const TStringList& lines, bool force, std::function<void(const QString& errors)> done,
          TDisplayLink::TKind kind)
{
    const int port = Configuration().CableNewsPort;
    if (port <= 0 || port > 65535) {
        if (done)
            done(QString());
        return;
    }
    auto send = std::make_shared<TDisplaySend>();
    send->Done = std::move(done);
    const TTournamentTVClients& clients = TournamentTVClients();
    for (int i = 0; i < clients.Count(); ++i) {
        const TTournamentTVClient* client = clients.Items(i);
        if (client->FEnabled || force)
            send->Hosts.push_back({i, client->FIP, quint16(port)});
    }
    send->Outcomes.assign(send->Hosts.size(), TDisplayOutcome::NotSent);
    send->Left = send->Hosts.size();
    ++SendsPending();
    TDisplayLink& link = DisplayLink();
    if (send->Hosts.empty()) {
        // The outcome comes through the event loop, as with hosts.
        QTimer::singleShot(0, [send] { send->Finish(); });
        return;
    }
    // A large tournament's text is megabytes: it is encoded and packed on a link thread, once for all hosts,
    // and goes when the last display that waits for it has had it.
    auto frame = std::make_shared<TDisplayFrame>([lines] { return EncodeFrame(TournamentTVPayload(lines)); });
    for (size_t h = 0; h < send->Hosts.size(); ++h)
        link.Post(send->Hosts[h], frame, kind, force, [send, h](TDisplayOutcome outcome) { send->Heard(h, outcome); });
}

} // namespace

int DisplaySendsPending()
{
    return SendsPending().load();
}

void SendToTournamentTVClients(const TStringList& lines, bool force, std::function<void(const QString& errors)> done)
{
    Send(lines, force, std::move(done), TDisplayLink::TKind::Document);
}

void SendCommandToTournamentTVClients(const TStringList& lines)
{
    Send(lines, false, {}, TDisplayLink::TKind::Command);
}

TDisplayLink::TFigures DisplayHostFigures(int index)
{
    const TTournamentTVClients& clients = TournamentTVClients();
    if (index < 0 || index >= clients.Count())
        return {};
    return DisplayLink().Figures({index, clients.Items(index)->FIP, quint16(Configuration().CableNewsPort)});
}

void SetDisplayTimeOut(int milliseconds)
{
    DisplayLink().SetTimeOut(milliseconds);
}

void SetDisplayRetryBackOff(int first, int most)
{
    DisplayLink().SetBackOff(first, most);
}
