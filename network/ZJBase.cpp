/*
 * Runs one end of the court network, answering framed requests from peers and sending its own
 * messages to a configured server. An incoming payload is unpacked, parsed, marked with the peer's
 * address and handed to HandleAction, whose outcome is written into a REPLY message. Work that the
 * handler puts off runs at once or through the delayed action queue. Outgoing messages pass
 * through Exchange, which keeps the failure count and the duration. Both directions share the
 * time-out and the message size limit.
 */
#include "network/ZJBase.h"

#include "foundation/DebugLog.h"
#include "network/DelayedActionQueue.h"
#include "network/TextCodec.h"
#include "platform/system/MainThread.h"

#include <QSysInfo>
#include <algorithm>

QString ComputerNetworkName()
{
    return QSysInfo::machineHostName().left(15);
}

TZJBase::TZJBase()
    : FName(ComputerNetworkName()), FLocalAddresses(&LocalIPv4Addresses),
      FPowerStatusReader([](TPowerStatus& status) { return ReadPowerStatus(status); })
{
    FDelayedActionQueue = std::make_unique<TActionQueue>(this);
    // Queued actions come back through this callback to DelayedAction, which has no reply to fill.
    FDelayedActionQueue->SetOnAction([this](TActionQueue*, const QString& AActionID, TLivescoreXml* AXml, bool&) {
        DelayedAction(AActionID, AXml);
    });
    FServer = std::make_unique<TFrameServer>(
        [this](const QByteArray& APayload, const TFramePeer& APeer) { return ProcessRequest(APayload, APeer); });
    FServer->SetReadTimeOut(FTimeOut);
    FServer->SetMaxFrameSize(FMaxMessageSize);
    FServer->SetOnRefused([this](const TFramePeer& APeer) { Refused(APeer); });
    GetPowerStatus();
}

TZJBase::~TZJBase()
{
    StopServing();
}

void TZJBase::StopServing()
{
    // The server goes first, because its requests are what push actions into the queue.
    FServer->Stop();
    FEnabled = false;
    FDelayedActionQueue->Stop();
}

int TZJBase::LocalPort() const
{
    // While listening, the server's own port is reported, since FLocalPort only holds what the
    // next start will ask for.
    return FServer->Listening() ? FServer->Port() : FLocalPort;
}

void TZJBase::SetTimeOut(int AValue)
{
    // The same value limits the server's reads, the wait for a reply in ServerExchange and the
    // wait in RunInMainThread.
    FTimeOut = AValue;
    FServer->SetReadTimeOut(AValue);
}

void TZJBase::SetMaxMessageSize(int AValue)
{
    FMaxMessageSize = AValue;
    FServer->SetMaxFrameSize(AValue);
}

void TZJBase::SetEnabled(bool AValue)
{
    if (!AValue) {
        FServer->Stop();
        FEnabled = false;
        return;
    }
    if (FEnabled)
        return;
    // FEnabled is set only after a successful start, so a failed bind raises and leaves the object
    // disabled, ready for another try.
    if (!FServer->Start(FLocalAddress, quint16(FLocalPort)))
        throw Exception(QStringLiteral("Could not bind socket. Address and port are already in use."));
    FEnabled = true;
}

void TZJBase::SetAcceptPeer(TFrameServer::TAcceptPeer AAccept)
{
    FServer->SetAcceptPeer(std::move(AAccept));
}

void TZJBase::SetLocalAddressProvider(std::function<QStringList()> AProvider)
{
    FLocalAddresses = std::move(AProvider);
}

void TZJBase::SetPowerStatusReader(std::function<bool(TPowerStatus&)> AReader)
{
    FPowerStatusReader = std::move(AReader);
}

TFrameExchange TZJBase::ServerExchange() const
{
    // Filled anew for each exchange, so a changed setting applies from the next message on.
    TFrameExchange exchange;
    exchange.Host = FServerName;
    exchange.Port = quint16(FServerPort);
    exchange.ConnectTimeOut = FConnectTimeOut;
    exchange.ReadTimeOut = FTimeOut;
    exchange.MaxFrameSize = FMaxMessageSize;
    return exchange;
}

// Returns the reply text, or the empty text on failure; FErrorCount tells the two apart, being 0
// after a success and one higher after each failure in a row. The duration covers packing and
// unpacking as well as the network.
QString TZJBase::Exchange(const QString& ARequest)
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    const std::unique_ptr<TMemoryStream> request = CompressText(ARequest);
    QByteArray reply;
    bool done = ExchangeFrame(ServerExchange(), request->Data(), reply);
    QString text;
    if (done) {
        TMemoryStream replyStream(reply);
        text = DecompressText(replyStream, FMaxMessageSize);
        // Only the empty frame stands for the empty text; any other payload that gives none was damaged.
        done = reply.isEmpty() || !text.isEmpty();
    }
    if (done) {
        FErrorCount = 0;
    } else {
        ++FErrorCount;
        text.clear();
    }
    FDuration = quint32(stopwatch.elapsed());
    return text;
}

std::unique_ptr<TLivescoreXml> TZJBase::SendAndReceive(const TLivescoreXml& ARequest)
{
    auto reply = std::make_unique<TLivescoreXml>();
    const QString text = Exchange(ARequest.AsUnicodeString());
    if (!text.isEmpty())
        reply->LoadFromString(text);
    return reply;
}

// True only for a REPLY whose Result is 1, the value DispatchAction writes on success; a failed
// exchange leaves the reply without content and gives false.
bool TZJBase::SendXml(const TLivescoreXml& ARequest)
{
    const std::unique_ptr<TLivescoreXml> reply = SendAndReceive(ARequest);
    TXMLNode* action = reply->XmlAction();
    return !reply->IsEmpty() && action &&
           reply->GetItemAsString(action, QStringLiteral("ID")) == QLatin1String("REPLY") &&
           reply->GetItemAsInteger(action, QStringLiteral("Result")) == 1;
}

bool TZJBase::GetPowerStatus()
{
    // Reset before the read, so that a missing or failing reader leaves 255 in all three and not
    // the previous figures.
    FPower = FBattery = FBatteryLife = 255;
    TPowerStatus status;
    if (!FPowerStatusReader || !FPowerStatusReader(status))
        return false;
    FPower = status.ACLineStatus;
    FBattery = status.BatteryFlag;
    FBatteryLife = status.BatteryLifePercent;
    return true;
}

// A single local address is taken as it is. Among several, the first that shares the server name's
// text up to its last dot wins, and failing that the last one listed.
QString TZJBase::LocalIP() const
{
    const QStringList addresses = FLocalAddresses ? FLocalAddresses() : QStringList();
    if (addresses.size() == 1)
        return addresses.first();
    const qsizetype dot = FServerName.lastIndexOf(u'.');
    if (dot >= 0) {
        // The dot stays in the prefix, so that a part reading 1 does not also match 10 or 17.
        const QString prefix = FServerName.left(dot + 1);
        for (const QString& address : addresses)
            if (address.startsWith(prefix))
                return address;
    }
    return addresses.isEmpty() ? QStringLiteral("127.0.0.1") : addresses.last();
}

// Returning true means the action is finished. A handler that returns false on the first call,
// with the flag false, is called again with the flag true.
bool TZJBase::HandleAction(const QString&, bool, TLivescoreXml*, TLivescoreXml*)
{
    return true;
}

bool TZJBase::RunInMainThread(const std::function<void()>& AWork)
{
    return SynchronizeWithMainThread(AWork, FTimeOut, &FServer->Stopping());
}

// Gives the packed reply, or nothing when the payload is too large, gives no text, has no proper
// root or has no Action group. An action that fails inside its handler still gets a reply, with
// Result 2.
std::optional<QByteArray> TZJBase::ProcessRequest(const QByteArray& APayload, const TFramePeer& APeer)
{
    // A request, by connection or by datagram, has the same bounds as the workstation network's.
    if (APayload.size() > MaxRequestPackedSize)
        return std::nullopt;
    TMemoryStream payload(APayload);
    const QString text = DecompressText(payload, std::min(FMaxMessageSize, MaxRequestTextSize));
    if (text.isEmpty())
        return std::nullopt;
    auto request = std::make_unique<TLivescoreXml>();
    // Set before the load, since the limit has to hold while the text is being parsed.
    request->XmlDoc()->SetMaxElements(MaxRequestElements);
    TLivescoreXml reply(QStringLiteral("REPLY"));
    request->LoadFromString(text);
    if (!request->XmlRoot())
        return std::nullopt; // "Invalid XML Document"
    // The sender is written into the request's own Header, so a handler can read it there even
    // when the action runs later from the queue.
    if (request->XmlHeader() && !APeer.Address.isNull()) {
        TXMLNode* peer = request->AddGroup(request->XmlHeader(), QStringLiteral("Peer"));
        request->AddStringItem(peer, QStringLiteral("IP"), APeer.Address.toString());
        request->AddIntegerItem(peer, QStringLiteral("Port"), APeer.Port);
    }
    try {
        DispatchAction(request, reply);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return CompressText(reply.AsUnicodeString())->Data();
}

void TZJBase::DispatchAction(std::unique_ptr<TLivescoreXml>& ARequest, TLivescoreXml& AReply)
{
    TXMLNode* action = ARequest->XmlAction();
    if (!action)
        throw Exception(QStringLiteral("Invalid Action Node"));
    // Read before the request may move into the queue, as the result below still needs it.
    const QString id = ARequest->GetItemAsString(action, QStringLiteral("ID"));
    try {
        if (!HandleAction(id, false, ARequest.get(), &AReply)) {
            // With FThreaded set, the reply says Result 1 as soon as the action is queued, before
            // its outcome is known. Otherwise the second call runs here, and an exception from it
            // turns into Result 2 with its message.
            if (FThreaded)
                FDelayedActionQueue->Push(id, std::move(ARequest));
            else
                HandleAction(id, true, ARequest.get(), &AReply);
        }
        AReply.AddActionResult(id, 1);
    } catch (const Exception& error) {
        AReply.AddActionResult(id, 2, error.Message());
    } catch (const std::exception& error) {
        AReply.AddActionResult(id, 2, QString::fromUtf8(error.what()));
    }
}

void TZJBase::DelayedAction(const QString& AActionID, TLivescoreXml* AXml)
{
    try {
        // The reply was sent long before or is on its way, so the handler gets a null one and must
        // not write to it. Exceptions end here, as nobody is left to receive them.
        HandleAction(AActionID, true, AXml, nullptr);
    } catch (...) {
    }
}

void TZJBase::Refused(const TFramePeer& APeer)
{
    WriteDebugLog(QStringLiteral("Court network: refused an action from %1").arg(APeer.Address.toString()));
}
