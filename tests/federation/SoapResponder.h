#pragma once
// The federation service for tests, behind an HttpsStandIn: it answers each request by its SOAPAction from
// the fixture envelope given for that operation, checks that the body's wrapper element is the operation's
// (in the service contract namespace) and keeps every raw request.
//     TSoapResponder service(QStringLiteral("ns.example"));
//     service.Answer("GetOfficials", TSoapResponder::Ok(...));
//     HttpsStandIn https(certificate, service.Handler());
#include "tests/support/HttpsStandIn.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <map>
#include <mutex>

class TSoapResponder {
  public:
    explicit TSoapResponder(const QString& namespaceHost);

    // The reply to every later request of that operation.
    void Answer(const QByteArray& operation, const TStandInReply& reply);
    // The handler to give to HttpsStandIn; it refers to this object, which must outlive the stand-in.
    HttpsStandIn::Handler Handler();
    // What went wrong with requests: an action that is no "urn:<operation>", a wrapper of another name.
    QStringList Problems() const;

    QString Uri(const char* path) const { return FHost + QLatin1StringView(path); }
    QString ServiceNs() const { return Uri("/tournamentmanagementgateway/servicecontracts"); }
    QString ManagementNs() const { return Uri("/tournamentmanagement/datacontracts"); }
    QString ExchangeNs() const { return Uri("/tennisdataexchangestandards/datacontract/2012/01/01"); }
    QString FaultNs() const { return Uri("/enterpriseservices/faultcontracts/2009/01/01"); }

    // A reply envelope of status 200 whose body holds the text given, as the service writes it (prefix "s").
    static TStandInReply Ok(const QString& body);
    // A SOAP 1.1 fault with status 500; the detail is XML text (may be empty).
    static TStandInReply Fault(const QString& faultString, const QString& detail);

  private:
    TStandInReply Reply(const TStandInRequest& request);

    QString FHost;
    mutable std::mutex FLock;
    std::map<QByteArray, TStandInReply> FAnswers;
    QStringList FProblems;
};
