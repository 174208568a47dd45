/*
 * Builds a request document for the online service, posts it and turns the answer into a result
 * code. Init lays down the envelope with its Header and Action groups, and the Add methods look up
 * the Action group in the document and append to it. Synchronize turns the document into text,
 * empties the object, hands the text to ZJSync and loads the reply where the request was. One
 * object therefore carries one request at a time, and Init must run again before the next is
 * written. The base address and the logging switch are shared by the whole process.
 */
#include "online/XZJSync.h"

#include "online/HttpsTransfer.h"
#include "online/SyncDump.h"

#include <QDateTime>
#include <QLocale>
#include <atomic>
#include <curl/curl.h>
#include <stdexcept>

namespace {
// Held inside the function so that it is built on first use, whichever source file asks first. The
// string has no lock, so set it before other threads start an exchange.
QString& BaseAddress()
{
    static QString address = QStringLiteral("https://sync.orvanelumetry.com");
    return address;
}

const QString kRoot = QStringLiteral("ORVANEXML");

std::atomic<bool>& LoggingSwitch()
{
    static std::atomic<bool> on{false};
    return on;
}

// One name per exchange, in the order of the exchanges, for its request and its reply.
QString NextDumpName()
{
    // Keeps names apart when two exchanges fall in the same millisecond, also across threads.
    // Padded to four digits: the first exchange ends in 0001, the 10000th in 10000.
    static std::atomic<int> sequence{0};
    return QStringLiteral("sync-%1-%2")
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmsszzz")))
        .arg(++sequence, 4, 10, QLatin1Char('0'));
}

// The invariant locale is always there on this platform.
int SyncLocale()
{
    return LOCALE_INVARIANT;
}
} // namespace

QString SyncBaseAddress()
{
    return BaseAddress();
}

void SetSyncBaseAddress(const QString& address)
{
    BaseAddress() = address;
}

bool SyncLogging()
{
    return LoggingSwitch();
}

void SetSyncLogging(bool AOn)
{
    LoggingSwitch() = AOn;
}

int ZJSync(const QString& ABaseAddress, const QString& APath, const QString& AProxyServer, int AProxyPort, int ATimeout,
           const QString& ARequest, QString& AReply)
{
    AReply.clear();
    // The logging port is a marker, not a real port: it is replaced by 0 below before it reaches
    // the transport.
    const bool logging = AProxyPort == SYNC_LOGGING_PORT;
    const QString dumpName = logging ? NextDumpName() : QString();
    // The copies are for support; a copy that cannot be written never stops the exchange.
    if (logging)
        SaveSyncDump(ARequest, dumpName + QStringLiteral("-request"));
    QByteArray reply;
    const THttpResult r = HttpPost(ABaseAddress + APath, ARequest.toUtf8(), QStringLiteral("text/xml; charset=utf-8"),
                                   THttpProxy{AProxyServer, logging ? 0 : AProxyPort}, ATimeout, reply);
    // Copied before the status test, so the body of a completed exchange is kept even when its
    // status makes the call fail.
    if (logging && r.Completed())
        SaveSyncDump(QString::fromUtf8(reply), dumpName + QStringLiteral("-reply"));
    // An unreachable host or proxy gets a code of its own, apart from an exchange that broke
    // later; a failed TLS handshake, for example, falls to the default.
    switch (r.CurlCode) {
    case CURLE_OK:
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return SYNC_NO_CONNECTION;
    case CURLE_OPERATION_TIMEDOUT:
        return SYNC_TIMEOUT;
    default:
        return SYNC_TRANSFER_FAILED;
    }
    // Only 200 counts as an answer: for a 404 or 500 the body is dropped and AReply stays empty.
    if (r.Status != 200)
        return SYNC_TRANSFER_FAILED;
    AReply = QString::fromUtf8(reply);
    return 0;
}

TXZJSync::TXZJSync(const QString& AAction) : TOrvaneXml(SyncLocale())
{
    Init(AAction);
}

void TXZJSync::Init(const QString& AAction)
{
    // Drops an earlier request or reply, so nodes handed out before this call must not be used
    // again.
    Clear();
    FXmlRoot = FXmlDoc->Document()->Nodes().Add(kRoot);
    FXmlRoot->Attributes().AddAttribute(QStringLiteral("VERSION"), QString::number(1) + u'.' + QString::number(0));
    FXmlHeader = AddGroup(FXmlRoot, QStringLiteral("Header"));
    TXMLNode* version = AddGroup(FXmlHeader, QStringLiteral("Version"));
    AddIntegerItem(version, QStringLiteral("Hi"), 2);
    AddIntegerItem(version, QStringLiteral("Lo"), 1);
    FXmlAction = AddGroup(FXmlRoot, QStringLiteral("Action"));
    AddStringItem(FXmlAction, QStringLiteral("ID"), AAction);
}

// Goes by name, not position, so other top-level nodes are passed over; null when the document has
// no such element, as after Clear.
TXMLNode* TXZJSync::TopElement() const
{
    const TXMLNodes& nodes = FXmlDoc->Document()->Nodes();
    for (int i = 0; i < nodes.Count(); ++i)
        if (nodes.Items(i)->Name().compare(kRoot, Qt::CaseInsensitive) == 0)
            return nodes.Items(i);
    return nullptr;
}

// Searches the document on each call instead of using FXmlAction, which Synchronize sets to null.
// After an exchange this finds the reply's Action group, or raises when the reply has none.
TXMLNode* TXZJSync::ActionNode() const
{
    TXMLNode* root = TopElement();
    TXMLNode* action = root ? GetGroup(root, QStringLiteral("Action")) : nullptr;
    if (!action)
        throw std::runtime_error("No Action Node");
    return action;
}

TXMLNode* TXZJSync::AddActionData(const QString& AID, const QString& AValue)
{
    return AddStringItem(ActionNode(), AID, AValue);
}

TXMLNode* TXZJSync::AddActionData(const QString& AID, int AValue)
{
    return AddIntegerItem(ActionNode(), AID, AValue);
}

TXMLNode* TXZJSync::AddActionData(const QString& AID, TDateTime AValue)
{
    return AddDateTimeItem(ActionNode(), AID, AValue);
}

TXMLNode* TXZJSync::AddActionData(const QString& AID, bool AValue)
{
    return AddBooleanItem(ActionNode(), AID, AValue);
}

TXMLNode* TXZJSync::AddLogin(const QString& AUsername, const QString& APassword)
{
    TXMLNode* login = AddGroup(ActionNode(), QStringLiteral("Login"));
    AddStringItem(login, QStringLiteral("Username"), AUsername);
    AddStringItem(login, QStringLiteral("Password"), APassword);
    return login;
}

TXMLNode* TXZJSync::TournamentNode() const
{
    // A missing Action raises here; only a missing group below it gives null.
    TXMLNode* tournaments = GetGroup(ActionNode(), QStringLiteral("Tournaments"));
    return tournaments ? GetGroup(tournaments, QStringLiteral("Tournament")) : nullptr;
}

TXMLNode* TXZJSync::AddActionProductInfo(int AOrganizationID, int AProductGroupID, int ASportID, int AVersionHi,
                                         int AVersionLo, int ABuildNumberHi, int ABuildNumberLo, int ALanguageID)
{
    TXMLNode* product = AddGroup(ActionNode(), QStringLiteral("Product"));
    AddIntegerItem(product, QStringLiteral("OrganizationID"), AOrganizationID);
    AddIntegerItem(product, QStringLiteral("ProductGroupID"), AProductGroupID);
    AddIntegerItem(product, QStringLiteral("SportID"), ASportID);
    AddIntegerItem(product, QStringLiteral("VersionHi"), AVersionHi);
    AddIntegerItem(product, QStringLiteral("VersionLo"), AVersionLo);
    AddIntegerItem(product, QStringLiteral("BuildNumberHi"), ABuildNumberHi);
    AddIntegerItem(product, QStringLiteral("BuildNumberLo"), ABuildNumberLo);
    AddIntegerItem(product, QStringLiteral("LanguageID"), ALanguageID);
    return product;
}

TXMLNode* TXZJSync::ResultNode() const
{
    TXMLNode* root = TopElement();
    return root ? GetGroup(root, QString()) : nullptr;
}

int TXZJSync::Synchronize()
{
    // The request is gone from here on, whatever happens.
    const QString request = AsUnicodeString();
    Clear();
    FXmlRoot = nullptr;
    FXmlHeader = FXmlAction = nullptr;
    QString reply;
    FResultID = ZJSync(SyncBaseAddress(), QStringLiteral("/synchronize.aspx"), FProxyServer, FProxyPort, FTimeout,
                       request, reply);
    FResultMessage.clear();
    // The transport's code is both returned and kept as ResultID; the document stays empty and
    // there is no message.
    if (FResultID != 0)
        return FResultID;
    LoadFromString(reply);
    FXmlRoot = TopElement();
    TXMLNode* result = ResultNode();
    if (!result)
        return SYNC_NO_RESULT;
    const TXMLAttribute* id = nullptr;
    for (int i = 0; i < result->Attributes().Count(); ++i)
        if (result->Attributes().Items(i)->Name().compare(QStringLiteral("ID"), Qt::CaseInsensitive) == 0)
            id = result->Attributes().Items(i);
    if (!id || id->Value().compare(QStringLiteral("Error"), Qt::CaseInsensitive) != 0)
        return SYNC_OK;
    // The attribute ID says that this is an error; the item ID inside the element holds the
    // service's own error number. Callers get SYNC_ERROR_REPLY and read that number from ResultID.
    FResultID = GetItemAsInteger(result, QStringLiteral("ID"));
    FResultMessage = GetItemAsString(result, QStringLiteral("Message"));
    return SYNC_ERROR_REPLY;
}
