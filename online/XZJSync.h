#pragma once
// One exchange with the online service: a request envelope for an action, sent as one XML document to the
// service's "/synchronize.aspx", and the reply loaded into the same object.
#include "foundation/OrvaneXML.h"

// Scheme and host of the online service; start-up or tests may point it elsewhere.
QString SyncBaseAddress();
void SetSyncBaseAddress(const QString& address);

// Result codes of the transport when the exchange did not complete: the service could not be reached
// (name, connection, time-out) or the exchange failed otherwise (TLS, HTTP status).
constexpr int SYNC_NO_CONNECTION = 100;
constexpr int SYNC_TIMEOUT = 101;
constexpr int SYNC_TRANSFER_FAILED = 102;
// Results of the reply evaluation.
constexpr int SYNC_OK = 0;
constexpr int SYNC_NO_RESULT = 100;
constexpr int SYNC_ERROR_REPLY = 200;

// The transport: posts the request text to base + path and returns 0 with the reply text, or a code above.
int ZJSync(const QString& ABaseAddress, const QString& APath, const QString& AProxyServer, int AProxyPort, int ATimeout,
           const QString& ARequest, QString& AReply);

class TXZJSync : public TOrvaneXml {
  public:
    explicit TXZJSync(const QString& AAction);

    void Init(const QString& AAction);

    TXMLNode* AddActionData(const QString& AID, const QString& AValue);
    TXMLNode* AddActionData(const QString& AID, int AValue);
    TXMLNode* AddActionProductInfo(int AOrganizationID, int AProductGroupID, int ASportID, int AVersionHi,
                                   int AVersionLo, int ABuildNumberHi, int ABuildNumberLo, int ALanguageID);

    int Synchronize();
    TXMLNode* ResultNode() const;

    const QString& ProxyServer() const { return FProxyServer; }
    void SetProxyServer(const QString& v) { FProxyServer = v; }
    int ProxyPort() const { return FProxyPort; }
    void SetProxyPort(int v) { FProxyPort = v; }
    int Timeout() const { return FTimeout; }
    void SetTimeout(int v) { FTimeout = v; }
    int ResultID() const { return FResultID; }
    const QString& ResultMessage() const { return FResultMessage; }

  private:
    TXMLNode* ActionNode() const;
    TXMLNode* TopElement() const;

    QString FResultMessage;
    int FResultID = 0;
    int FProxyPort = 0;
    int FTimeout = 600000;
    QString FProxyServer;
    TXMLNode* FXmlHeader = nullptr;
    TXMLNode* FXmlAction = nullptr;
};
