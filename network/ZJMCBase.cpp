#include "network/ZJMCBase.h"

#include "foundation/DebugLog.h"
#include "network/TextCodec.h"
#include "platform/net/FrameTransport.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/MainThread.h"

#include <QTimer>

#define S QStringLiteral

bool ConstantTimeEquals(const QString& A, const QString& B)
{
    // Every unit of the longer text is visited, so the time says nothing about the first difference.
    const qsizetype length = std::max(A.size(), B.size());
    unsigned difference = A.size() == B.size() ? 0u : 1u;
    for (qsizetype i = 0; i < length; ++i) {
        const unsigned a = i < A.size() ? A.at(i).unicode() : 0u;
        const unsigned b = i < B.size() ? B.at(i).unicode() : 0u;
        difference |= a ^ b;
    }
    return difference == 0;
}

TZJMCThread::TZJMCThread(TZJMCBase& ABase) : FZJMCBase(ABase), FTimer(std::make_unique<QTimer>())
{
    FTimer->setInterval(RoundInterval);
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] { Round(); });
}

TZJMCThread::~TZJMCThread() = default;

void TZJMCThread::Start()
{
    FTimer->start();
}

void TZJMCThread::Stop()
{
    FTimer->stop();
}

bool TZJMCThread::Running() const
{
    return FTimer->isActive();
}

bool TZJMCThread::Round()
{
    std::unique_ptr<TZJMCXml> update = FZJMCBase.TakeUpdate();
    if (!update)
        return false;
    const TZJMCBase::TOnProcessUpdateEvent process = FZJMCBase.OnProcessUpdate();
    if (!process)
        return true;
    try {
        process(this, *update);
    } catch (const Exception& error) {
        WriteDebugLog(S("Workstation network: an update could not be applied: %1").arg(error.Message()));
    } catch (const std::exception& error) {
        WriteDebugLog(
            S("Workstation network: an update could not be applied: %1").arg(QString::fromUtf8(error.what())));
    }
    return true;
}

TZJMCBase::TZJMCBase() : FServerName(S("127.0.0.1"))
{
    FTCPServer = std::make_unique<TFrameServer>(
        [this](const QByteArray& APayload, const TFramePeer&) { return HandleFrame(APayload); });
    FTCPServer->SetOneFramePerConnection(true);
    FTCPServer->SetReadTimeOut(FTimeout);
    // The workstations talk over TCP only: a datagram would put a match on a court with no connection at all.
    FTCPServer->SetServeDatagrams(false);
    FTCPServer->SetMaxFrameSize(MaxRequestPackedSize);
    FTCPServer->SetMaxConnectionsPerPeer(MaxConnectionsPerPeer);
    // Connections that say nothing must not keep the workstations out: they get a short time for their
    // first byte, and a full server drops the oldest of them for a new connection.
    FTCPServer->SetFirstByteTimeOut(FFirstByteTimeout);
    FTCPServer->SetYieldSilentConnections(true);
    // The other workstations of the tournament are anywhere on the local network: the password decides.
    FTCPServer->SetAcceptPeer([](const QHostAddress&) { return true; });
    FZJMCThread = std::make_unique<TZJMCThread>(*this);
    FZJMCThread->Start();
}

TZJMCBase::~TZJMCBase()
{
    {
        std::lock_guard guard(FLock);
        FOnReceiveData = nullptr;
    }
    FTCPServer->Stop();
    FEnabled = false;
    FZJMCThread->Stop();
}

void TZJMCBase::SetEnabled(bool AValue)
{
    if (!AValue) {
        FTCPServer->Stop();
        FEnabled = false;
        return;
    }
    if (Password().isEmpty()) {
        FTCPServer->Stop();
        FEnabled = false;
        throw Exception(S("The network is switched on only with a password."));
    }
    if (FEnabled)
        return;
    if (!FTCPServer->Start(QHostAddress::Any, quint16(FLocalPort)))
        throw Exception(S("Could not bind socket. Address and port are already in use."));
    FEnabled = true;
}

void TZJMCBase::SetTimeout(int AValue)
{
    FTimeout = AValue;
    FTCPServer->SetReadTimeOut(AValue);
}

void TZJMCBase::SetFirstByteTimeout(int AValue)
{
    FFirstByteTimeout = AValue;
    FTCPServer->SetFirstByteTimeOut(AValue);
}

int TZJMCBase::ServedConnections() const
{
    return FTCPServer->ActiveConnections();
}

int TZJMCBase::LocalPort() const
{
    return FTCPServer->Listening() ? FTCPServer->Port() : FLocalPort;
}

QString TZJMCBase::Password() const
{
    std::lock_guard guard(FLock);
    return FPassword;
}

void TZJMCBase::SetPassword(const QString& AValue)
{
    std::lock_guard guard(FLock);
    FPassword = AValue;
}

QString TZJMCBase::TournamentCode() const
{
    std::lock_guard guard(FLock);
    return FTournamentcode;
}

void TZJMCBase::SetTournamentCode(const QString& AValue)
{
    std::lock_guard guard(FLock);
    FTournamentcode = AValue;
}

void TZJMCBase::SetOnReceiveData(TOnReceiveDataEvent AHandler)
{
    std::lock_guard guard(FLock);
    FOnReceiveData = std::move(AHandler);
}

void TZJMCBase::SetOnProcessUpdate(TOnProcessUpdateEvent AHandler)
{
    std::lock_guard guard(FLock);
    FOnProcessUpdate = std::move(AHandler);
}

TZJMCBase::TOnProcessUpdateEvent TZJMCBase::OnProcessUpdate() const
{
    std::lock_guard guard(FLock);
    return FOnProcessUpdate;
}

void TZJMCBase::QueueUpdate(std::unique_ptr<TZJMCXml> AXml)
{
    std::lock_guard guard(FUpdateLock);
    FUpdateList.push_back(std::move(AXml));
}

std::unique_ptr<TZJMCXml> TZJMCBase::TakeUpdate()
{
    std::lock_guard guard(FUpdateLock);
    if (FUpdateList.empty())
        return nullptr;
    std::unique_ptr<TZJMCXml> first = std::move(FUpdateList.front());
    FUpdateList.pop_front();
    return first;
}

int TZJMCBase::QueuedUpdates() const
{
    std::lock_guard guard(FUpdateLock);
    return int(FUpdateList.size());
}

bool TZJMCBase::SendXml(const TZJMCXml& AData, TZJMCXml& AReturnData)
{
    TFrameExchange exchange;
    exchange.Host = FServerName;
    exchange.Port = quint16(FServerPort);
    exchange.ConnectTimeOut = FTimeout;
    exchange.ReadTimeOut = FTimeout;
    QByteArray reply;
    if (!ExchangeFrame(exchange, CompressText(AData.AsUnicodeString())->Data(), reply))
        return false;
    TMemoryStream replyStream(reply);
    const QString text = DecompressText(replyStream);
    if (text.isEmpty())
        return false;
    TZJMCXml answer;
    try {
        answer.LoadFromString(text);
    } catch (const std::exception&) {
        return false;
    }
    TXMLNode* action = answer.XmlAction();
    if (!action || answer.GetItemAsString(action, S("ID")) != QLatin1String("REPLY"))
        return false;
    AReturnData.LoadFromString(text);
    return answer.GetItemAsInteger(action, S("Result")) == 1;
}

void TZJMCBase::RunInMainThread(const std::function<void()>& AWork)
{
    if (!SynchronizeWithMainThread(AWork, FTimeout, &FTCPServer->Stopping()))
        throw Exception(S("The serving workstation is busy; try again."));
}

std::optional<QByteArray> TZJMCBase::HandleFrame(const QByteArray& APayload)
{
    if (APayload.size() > MaxRequestPackedSize)
        return std::nullopt;
    // Only the head is unpacked before the credentials are known: a peer without the password costs
    // no more than that, however far its message would unpack.
    bool whole = false;
    const QString head = DecompressTextHead(APayload, RequestHeadSize, whole);
    if (head.isEmpty())
        return std::nullopt;
    const std::optional<QString> reply = HandleRequest(head, whole ? nullptr : &APayload);
    if (!reply)
        return std::nullopt;
    return CompressText(*reply)->Data();
}

std::optional<QString> TZJMCBase::HandleRequest(const QString& AText, const QByteArray* ARest)
{
    TZJMCXml request;
    request.XmlDoc()->SetMaxElements(MaxRequestElements);
    try {
        request.LoadFromString(AText);
    } catch (const std::exception&) {
        return QString(); // an unreadable request gets the empty text
    }
    if (!request.XmlRoot())
        return std::nullopt; // "Invalid XML Document"
    // The reply never carries the password: a peer that does not know it must not learn it from us.
    TZJMCXml reply(S("REPLY"), QString(), TournamentCode());
    if (ARest) {
        // AText is the head of a longer request: its credentials decide whether the rest is read at all.
        try {
            if (!CheckCredentials(request, reply))
                return reply.AsUnicodeString();
        } catch (const std::exception&) {
            return reply.AsUnicodeString(); // "Invalid Action Node": no result items
        }
        TMemoryStream payload(*ARest);
        const QString text = DecompressText(payload, MaxRequestTextSize);
        if (text.isEmpty())
            return std::nullopt; // damaged, or larger than any request of ours
        try {
            request.LoadFromString(text);
        } catch (const std::exception&) {
            return QString();
        }
        if (!request.XmlRoot())
            return std::nullopt;
    }
    try {
        DispatchAction(request, reply);
    } catch (const std::exception&) {
        // "Invalid Action Node", or a failure that is not the program's own: no result items.
    }
    return reply.AsUnicodeString();
}

bool TZJMCBase::CheckCredentials(TZJMCXml& ARequest, TZJMCXml& AReply)
{
    TXMLNode* action = ARequest.XmlAction();
    if (!action)
        throw Exception(S("Invalid Action Node"));
    if (!ConstantTimeEquals(ARequest.GetItemAsString(action, S("Password")), Password())) {
        AReply.AddActionResult(QString(), 3);
        return false;
    }
    // Every action is checked against the tournament, updates too: another tournament's update would
    // overwrite this one's records by ID.
    if (ARequest.GetItemAsString(action, S("Unicode")) != TournamentCode()) {
        AReply.AddActionResult(ARequest.GetItemAsString(action, S("ID")), 4);
        return false;
    }
    return true;
}

void TZJMCBase::DispatchAction(TZJMCXml& ARequest, TZJMCXml& AReply)
{
    if (!CheckCredentials(ARequest, AReply))
        return;
    const QString id = ARequest.GetItemAsString(ARequest.XmlAction(), S("ID"));
    TOnReceiveDataEvent handler;
    {
        std::lock_guard guard(FLock);
        handler = FOnReceiveData;
    }
    try {
        if (handler)
            handler(this, id, ARequest, AReply);
    } catch (const Exception& error) {
        AReply.AddActionResult(id, 2, error.Message());
        return;
    }
    AReply.AddActionResult(id, 1);
}

#undef S
