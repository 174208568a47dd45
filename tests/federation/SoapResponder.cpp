/*
 * Plays a SOAP service from a table of canned replies. Answer fills the table by operation name,
 * and the function that Handler returns passes each request to Reply. Reply takes the operation
 * from the SOAPAction header, checks the wrapper element in the body, then looks up the reply. A
 * request that fails one of these steps gets a fault and leaves a line in the problem list, so a
 * test can read afterwards what went wrong. One mutex guards both the table and the problem list.
 */
#include "tests/federation/SoapResponder.h"

#include <QXmlStreamReader>

namespace {
const QString kEnvelope = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QByteArray kXml = "text/xml; charset=utf-8";
} // namespace

TSoapResponder::TSoapResponder(const QString& namespaceHost) : FHost(namespaceHost) {}

void TSoapResponder::Answer(const QByteArray& operation, const TStandInReply& reply)
{
    std::lock_guard<std::mutex> guard(FLock);
    FAnswers[operation] = reply;
}

HttpsStandIn::Handler TSoapResponder::Handler()
{
    return [this](const TStandInRequest& request) { return Reply(request); };
}

QStringList TSoapResponder::Problems() const
{
    std::lock_guard<std::mutex> guard(FLock);
    return FProblems;
}

TStandInReply TSoapResponder::Reply(const TStandInRequest& request)
{
    QByteArray action = request.Header("SOAPAction");
    std::lock_guard<std::mutex> guard(FLock);
    if (!action.startsWith("\"urn:") || !action.endsWith('"')) {
        FProblems << QStringLiteral("action %1").arg(QString::fromUtf8(action));
        return Fault(QStringLiteral("No action"), QString());
    }
    // Drops the five characters "urn: with the opening quote, and the closing quote: for
    // "urn:GetOfficials" with its quotes, 18 characters, mid(5, 12) leaves GetOfficials.
    const QByteArray operation = action.mid(5, action.size() - 6);
    QXmlStreamReader body(request.Body);
    bool wrapped = false;
    if (body.readNextStartElement() && body.name() == QLatin1StringView("Envelope") && body.namespaceUri() == kEnvelope)
        while (body.readNextStartElement()) {
            if (body.name() == QLatin1StringView("Body") && body.namespaceUri() == kEnvelope) {
                // Only the first element inside Body counts as the wrapper. ServiceNs reads FHost
                // without locking, so it can be called while FLock is held.
                wrapped = body.readNextStartElement() && body.name() == QLatin1StringView(operation) &&
                          body.namespaceUri() == ServiceNs();
                break;
            }
            // Steps over a sibling such as a SOAP Header; without this the next read would descend
            // into its children.
            body.skipCurrentElement();
        }
    if (!wrapped) {
        FProblems << QStringLiteral("wrapper of %1").arg(QString::fromUtf8(operation));
        return Fault(QStringLiteral("Wrong wrapper"), QString());
    }
    const auto found = FAnswers.find(operation);
    if (found == FAnswers.end()) {
        FProblems << QStringLiteral("no answer for %1").arg(QString::fromUtf8(operation));
        return Fault(QStringLiteral("No answer"), QString());
    }
    return found->second;
}

TStandInReply TSoapResponder::Ok(const QString& body)
{
    TStandInReply reply;
    reply.Body = (QStringLiteral(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)") + body +
                  QStringLiteral("</s:Body></s:Envelope>"))
                     .toUtf8();
    reply.Headers = {{"Content-Type", kXml}};
    return reply;
}

TStandInReply TSoapResponder::Fault(const QString& faultString, const QString& detail)
{
    TStandInReply reply;
    reply.Status = 500;
    // The fault string is escaped as plain text, but the detail goes in unchanged because it is
    // XML already, so the caller must pass well-formed markup.
    reply.Body = (QStringLiteral(R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body>)"
                                 R"(<s:Fault><faultcode>s:Client</faultcode><faultstring xml:lang="en-US">)") +
                  faultString.toHtmlEscaped() + QStringLiteral("</faultstring>") +
                  (detail.isEmpty() ? QString() : QStringLiteral("<detail>") + detail + QStringLiteral("</detail>")) +
                  QStringLiteral("</s:Fault></s:Body></s:Envelope>"))
                     .toUtf8();
    reply.Headers = {{"Content-Type", kXml}};
    return reply;
}
