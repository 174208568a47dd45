#include "online/SyncDump.h"

#include "foundation/DebugLog.h"
#include "foundation/OrvaneXML.h"

#include <QDir>

namespace {
// The tournament settings that hold passwords and payment keys.
bool IsSecretSetting(int id)
{
    return id == 411 || (id >= 15004 && id <= 15006);
}

bool HasID(const TXMLNode* node, QStringView id)
{
    const TXMLAttribute* a = node->FindAttribute(QStringLiteral("ID"));
    return a && a->Value().compare(id, Qt::CaseInsensitive) == 0;
}

bool IsItem(const TXMLNode* node)
{
    return node->Name().compare(QLatin1String("ITEM"), Qt::CaseInsensitive) == 0;
}

void Blank(TXMLNode* item)
{
    item->Nodes().Clear();
    item->SetEncodedText(QString());
}

void BlankNode(TXMLNode* node)
{
    if (IsItem(node)) {
        if (HasID(node, u"Password"))
            Blank(node);
        return;
    }
    // The log-on of a request: who logs on is as much the user's own as the password.
    if (HasID(node, u"Login"))
        for (TXMLNode* child : node->Nodes())
            if (IsItem(child) && HasID(child, u"Username"))
                Blank(child);
    if (HasID(node, u"Setting")) {
        const TXMLNode* id = nullptr;
        for (TXMLNode* child : node->Nodes())
            if (IsItem(child) && HasID(child, u"ID")) {
                id = child;
                break;
            }
        if (id && IsSecretSetting(id->Text().trimmed().toInt()))
            for (TXMLNode* child : node->Nodes())
                if (IsItem(child) && HasID(child, u"Value"))
                    Blank(child);
    }
    for (TXMLNode* child : node->Nodes())
        BlankNode(child);
}
} // namespace

QString SyncDumpFileName(const QString& AName)
{
    QString name = AName;
    if (name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        name.chop(4);
    // Only these characters: a name never climbs out of the folder or names a device.
    for (QChar& c : name) {
        const char16_t u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
                           u == '_';
        if (!plain)
            c = QLatin1Char('_');
    }
    if (name.isEmpty())
        name = QStringLiteral("sync");
    return QDir(TDebugLog::Folder()).filePath(name + QStringLiteral(".xml"));
}

void BlankSyncSecrets(TOrvaneXml& ADocument)
{
    for (TXMLNode* node : ADocument.XmlDoc()->Document()->Nodes())
        BlankNode(node);
}

bool SaveSyncDump(const QString& AXml, const QString& AName)
{
    // A copy of its own, so that blanking leaves the exchanged document as it is.
    TOrvaneXml copy;
    copy.LoadFromString(AXml);
    BlankSyncSecrets(copy);
    const QString file = SyncDumpFileName(AName);
    try {
        if (!QDir().mkpath(TDebugLog::Folder()))
            return false;
        copy.SaveToFile(file);
    } catch (...) {
        return false;
    }
    return true;
}

bool SaveSyncDump(const TOrvaneXml& ADocument, const QString& AName)
{
    return SaveSyncDump(ADocument.AsUnicodeString(), AName);
}
