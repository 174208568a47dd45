#pragma once
// The online service for tests, behind an HttpsStandIn: it answers each synchronisation request by the ID
// item of its Action group with the reply a test registered for that action, and keeps every request.
// An action without a reply gets an error reply that names it, so a test sees which request it missed.
//
//     TSyncServiceHandler service;
//     service.SetReply("GETMASTERLIST", masterListXml);
//     HttpsStandIn https(certificate, service.Handler());
//     SetSyncBaseAddress(https.BaseUrl());
#include "tests/support/HttpsStandIn.h"

#include <QMap>
#include <QString>
#include <mutex>
#include <vector>

struct TSyncRequest {
    QString Action; // the ID item of the Action group; empty when the request has none
    QString Path;
    QString Body;   // the request document as sent
};

class TSyncServiceHandler {
  public:
    // A reply document for the action (compared exactly, as the service does); a later call replaces it.
    void SetReply(const QString& action, const QByteArray& document);
    // A reply with its own status, hold-back or cut connection.
    void SetReply(const QString& action, const TStandInReply& reply);
    // Replies read from a file, e.g. a fixture beside the test.
    bool SetReplyFile(const QString& action, const QString& fileName);

    // The handler to give to HttpsStandIn; it refers to this object, which must outlive the stand-in.
    HttpsStandIn::Handler Handler();
    TStandInReply Answer(const TStandInRequest& request);

    std::vector<TSyncRequest> Requests() const;
    // The requests of one action, in the order they came.
    std::vector<TSyncRequest> Requests(const QString& action) const;

    // The service's error reply.
    static QByteArray ErrorReply(int id, const QString& message);
    // The Action's ID item of a request document.
    static QString ActionOf(const QByteArray& body);

  private:
    mutable std::mutex FLock;
    QMap<QString, TStandInReply> FReplies;
    std::vector<TSyncRequest> FRequests;
};
