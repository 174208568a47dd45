/*
 * Answers synchronisation requests from a table of prepared replies. A request reaches Answer
 * through the function object that Handler returns; ActionOf reads the action out of the body, the
 * request is recorded, and the reply is looked up. One mutex guards both the replies and the
 * record, so a test can register replies or read requests while another thread is answering.
 */
#include "tests/support/SyncServiceHandler.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {
QString Escaped(const QString& text)
{
    // Turns <, >, & and the double quote into entities, so that a message cannot break the XML it
    // is put into.
    return text.toHtmlEscaped();
}
} // namespace

void TSyncServiceHandler::SetReply(const QString& action, const QByteArray& document)
{
    SetReply(action, TStandInReply{200, document});
}

void TSyncServiceHandler::SetReply(const QString& action, const TStandInReply& reply)
{
    std::lock_guard<std::mutex> guard(FLock);
    FReplies.insert(action, reply);
}

bool TSyncServiceHandler::SetReplyFile(const QString& action, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // SetReply takes the lock itself, so it must not be held here: the mutex is not recursive.
    SetReply(action, file.readAll());
    return true;
}

HttpsStandIn::Handler TSyncServiceHandler::Handler()
{
    return [this](const TStandInRequest& request) { return Answer(request); };
}

TStandInReply TSyncServiceHandler::Answer(const TStandInRequest& request)
{
    const QString action = ActionOf(request.Body);
    std::lock_guard<std::mutex> guard(FLock);
    // Recorded before the lookup, so a request without a registered reply is kept too.
    FRequests.push_back({action, QString::fromUtf8(request.Path), QString::fromUtf8(request.Body)});
    const auto found = FReplies.constFind(action);
    if (found != FReplies.constEnd())
        return *found;
    // The failure is told in the document only; the HTTP status is still 200.
    return TStandInReply{200, ErrorReply(9999, QStringLiteral("No reply for action \"%1\"").arg(action))};
}

std::vector<TSyncRequest> TSyncServiceHandler::Requests() const
{
    std::lock_guard<std::mutex> guard(FLock);
    return FRequests;
}

std::vector<TSyncRequest> TSyncServiceHandler::Requests(const QString& action) const
{
    std::vector<TSyncRequest> result;
    // Requests() locks and returns a copy, so the filtering runs without the lock.
    for (const TSyncRequest& r : Requests())
        if (r.Action == action)
            result.push_back(r);
    return result;
}

QByteArray TSyncServiceHandler::ErrorReply(int id, const QString& message)
{
    // The message is filled in last, so a "%1" inside it stays as it is.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                          "\r\n"
                          R"(<ORVANEXML VERSION="1.0"><GROUP ID="Error"><ITEM ID="ID" TYPE="Integer">%1</ITEM>)"
                          R"(<ITEM ID="Message" TYPE="String">%2</ITEM></GROUP></ORVANEXML>)")
        .arg(id)
        .arg(Escaped(message))
        .toUtf8();
}

QString TSyncServiceHandler::ActionOf(const QByteArray& body)
{
    // The ID item that is a direct child of the root's Action group; deeper groups have IDs of their own.
    QXmlStreamReader xml(body);
    // The root has depth 1, its Action group 2 and the wanted item 3; an ID item in a group nested
    // inside Action has depth 4 and is passed over.
    int depth = 0, actionDepth = -1;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QString id = xml.attributes().value(QLatin1String("ID")).toString();
            const bool group = xml.name().compare(QLatin1String("GROUP"), Qt::CaseInsensitive) == 0;
            const bool item = xml.name().compare(QLatin1String("ITEM"), Qt::CaseInsensitive) == 0;
            if (actionDepth < 0 && group && depth == 2 && id == QLatin1String("Action"))
                actionDepth = depth;
            else if (actionDepth >= 0 && item && depth == actionDepth + 1 && id == QLatin1String("ID"))
                return xml.readElementText();
            break;
        }
        case QXmlStreamReader::EndElement:
            // The Action group closed without an ID item, so nothing after it is looked at. Before
            // the group is found actionDepth is -1, which no depth equals here.
            if (depth == actionDepth)
                return QString();
            --depth;
            break;
        default:
            break;
        }
    }
    // Also reached when the body is empty or not well-formed, because atEnd() turns true on a
    // parse error.
    return QString();
}
