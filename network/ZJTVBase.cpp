/*
 * Serves and sends packed XML messages, one request and one reply per connection. On the serving
 * side ProcessRequest unpacks a frame, hands the action to HandleAction and packs the reply with
 * its result. On the sending side SendXml waits for the reply, while PostXml leaves the exchange
 * to a sender made on first use; both count only a REPLY with Result 1 as success. The time-out
 * and the message size limit are shared by both sides.
 */
#include "network/ZJTVBase.h"

#include "foundation/DebugLog.h"
#include "network/LinkSender.h"
#include "network/TextCodec.h"

TZJTVBase::TZJTVBase()
{
    // The handler captures this, so the server must not call it once the object is being torn
    // down; the destructor stops the server first.
    FServer = std::make_unique<TFrameServer>(
        [this](const QByteArray& APayload, const TFramePeer&) { return ProcessRequest(APayload); });
    FServer->SetOneFramePerConnection(true);
    FServer->SetReadTimeOut(FTimeout);
    FServer->SetMaxFrameSize(FMaxMessageSize);
    FServer->SetOnRefused([](const TFramePeer& APeer) {
        WriteDebugLog(QStringLiteral("TV link: refused an action from %1").arg(APeer.Address.toString()));
    });
}

TZJTVBase::~TZJTVBase()
{
    StopServing();
    FSender.reset();
}

void TZJTVBase::StopServing()
{
    FServer->Stop();
    FEnabled = false;
}

int TZJTVBase::LocalPort() const
{
    // A configured port of 0 lets the system choose one, so only the listening server knows the
    // real number.
    return FServer->Listening() ? FServer->Port() : FLocalPort;
}

void TZJTVBase::SetTimeout(int AValue)
{
    FTimeout = AValue;
    FServer->SetReadTimeOut(AValue);
}

void TZJTVBase::SetMaxMessageSize(int AValue)
{
    FMaxMessageSize = AValue;
    FServer->SetMaxFrameSize(AValue);
}

void TZJTVBase::SetEnabled(bool AValue)
{
    if (!AValue) {
        StopServing();
        return;
    }
    // A new local port set while serving takes effect only after switching off and on again.
    if (FEnabled)
        return;
    // When this fails FEnabled is still false, so a later call tries again.
    if (!FServer->Start(FLocalAddress, quint16(FLocalPort)))
        throw Exception(QStringLiteral("Could not bind socket. Address and port are already in use."));
    FEnabled = true;
}

void TZJTVBase::SetAcceptPeer(TFrameServer::TAcceptPeer AAccept)
{
    FServer->SetAcceptPeer(std::move(AAccept));
}

TFrameExchange TZJTVBase::ServerExchange() const
{
    TFrameExchange exchange;
    exchange.Host = FServerName;
    exchange.Port = quint16(FServerPort);
    exchange.ConnectTimeOut = FTimeout;
    exchange.ReadTimeOut = FTimeout;
    exchange.MaxFrameSize = FMaxMessageSize;
    return exchange;
}

QString TZJTVBase::Exchange(const QString& ARequest)
{
    const std::unique_ptr<TMemoryStream> request = CompressText(ARequest);
    QByteArray reply;
    // An empty result stands for a failed exchange as well as for an empty reply text; callers
    // cannot tell them apart.
    if (!ExchangeFrame(ServerExchange(), request->Data(), reply))
        return QString();
    TMemoryStream replyStream(reply);
    return DecompressText(replyStream, FMaxMessageSize);
}

// Gives a document even when no reply came, an empty one, so callers test IsEmpty and not for
// null.
std::unique_ptr<TZJTVXml> TZJTVBase::SendAndReceive(const TZJTVXml& ARequest)
{
    auto reply = std::make_unique<TZJTVXml>();
    const QString text = Exchange(ARequest.AsUnicodeString());
    if (!text.isEmpty())
        reply->LoadFromString(text);
    return reply;
}

bool TZJTVBase::SendXml(const TZJTVXml& ARequest)
{
    const std::unique_ptr<TZJTVXml> reply = SendAndReceive(ARequest);
    TXMLNode* action = reply->XmlAction();
    return !reply->IsEmpty() && action &&
           reply->GetItemAsString(action, QStringLiteral("ID")) == QLatin1String("REPLY") &&
           reply->GetItemAsInteger(action, QStringLiteral("Result")) == 1;
}

namespace {
// The same test as in SendXml, but on the reply's text and without the object; keep the two in
// step.
bool IsTVReplyOK(const QString& AText)
{
    if (AText.isEmpty())
        return false;
    TZJTVXml reply;
    reply.LoadFromString(AText);
    TXMLNode* action = reply.XmlAction();
    return !reply.IsEmpty() && action &&
           reply.GetItemAsString(action, QStringLiteral("ID")) == QLatin1String("REPLY") &&
           reply.GetItemAsInteger(action, QStringLiteral("Result")) == 1;
}
} // namespace

void TZJTVBase::PostXml(const TZJTVXml& ARequest, std::function<void(bool ASent)> ADone)
{
    if (!FSender)
        FSender = std::make_unique<TLinkSender>();
    PostPackedExchange(*FSender, ServerExchange(), ARequest.AsUnicodeString(), IsTVReplyOK, std::move(ADone));
}

int TZJTVBase::PendingSends() const
{
    return FSender ? FSender->Pending() : 0;
}

// Does nothing, so ProcessRequest answers such an action with Result 1.
void TZJTVBase::HandleAction(const QString&, TZJTVXml*, TZJTVXml*) {}

std::optional<QByteArray> TZJTVBase::ProcessRequest(const QByteArray& APayload)
{
    TMemoryStream payload(APayload);
    // The limit is applied to the unpacked text too, since a small frame can unpack to a much
    // larger one.
    const QString text = DecompressText(payload, FMaxMessageSize);
    if (text.isEmpty())
        return std::nullopt;
    TZJTVXml request;
    TZJTVXml reply(QStringLiteral("REPLY"));
    request.LoadFromString(text);
    if (!request.XmlRoot())
        return std::nullopt; // "Invalid XML Document"
    TXMLNode* action = request.XmlAction();
    if (!action)
        return std::nullopt; // "Invalid Action Node"
    const QString id = request.GetItemAsString(action, QStringLiteral("ID"));
    try {
        HandleAction(id, &request, &reply);
        // Reached only when the handler returned normally; an exception gives Result 2 with its
        // message instead, and the sender still gets a reply.
        reply.AddActionResult(id, 1);
    } catch (const Exception& error) {
        reply.AddActionResult(id, 2, error.Message());
    } catch (const std::exception& error) {
        reply.AddActionResult(id, 2, QString::fromUtf8(error.what()));
    }
    return CompressText(reply.AsUnicodeString())->Data();
}
