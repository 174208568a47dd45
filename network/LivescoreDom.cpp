/*
 * Looks up children and attributes of a parsed XML tree as typed values, and builds XML text by
 * joining strings. On the reading side the typed readers go through two lookups, one for child
 * elements and one for attributes, which accept a null node, so a missing element ends as an empty
 * string, 0 or false. On the writing side the attribute builder escapes its value itself, while
 * the element builder takes its content as finished XML, so the caller escapes plain text first.
 * Apart from these, one function collects file paths from a folder tree. No state is kept between
 * calls.
 */
#include "network/LivescoreDom.h"

#include "foundation/SimpleXML.h"
#include "platform/rtl/SysUtils.h"

#include <QDir>
#include <QFileInfo>

namespace ZJCommon {

// Searches direct children only, and with duplicate names the first in document order wins. As
// null is accepted, lookups can be nested without checking each level.
const TXMLNode* DOMChildNode(const TXMLNode* ANode, const QString& AName)
{
    if (!ANode)
        return nullptr;
    for (const TXMLNode* child : ANode->Nodes())
        if (child->Name().compare(AName, Qt::CaseInsensitive) == 0)
            return child;
    return nullptr;
}

QString DOMChildText(const TXMLNode* ANode, const QString& AName)
{
    const TXMLNode* child = DOMChildNode(ANode, AName);
    return child ? child->Text() : QString();
}

int DOMChildAsInteger(const TXMLNode* ANode, const QString& AName)
{
    return StrToIntDef(DOMChildText(ANode, AName), 0);
}

// Anything that is neither word nor a whole number gives false: "-1" and "2" are true, while "0",
// "yes", "1.5" and an empty text are false.
bool XmlTextAsBoolean(const QString& AText)
{
    const QString text = Trim(AText);
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    return ok && number != 0;
}

bool DOMChildAsBoolean(const TXMLNode* ANode, const QString& AName)
{
    return XmlTextAsBoolean(DOMChildText(ANode, AName));
}

TDateTime DOMChildAsDateTime(const TXMLNode* ANode, const QString& AName)
{
    const TXMLNode* child = DOMChildNode(ANode, AName);
    // An element without attributes is the form DateTimeElement writes for 0, so it reads back as
    // 0.
    if (!child || child->Attributes().Count() == 0)
        return 0;
    const int year = DOMAttributeAsInteger(child, QStringLiteral("YEAR"));
    const int month = DOMAttributeAsInteger(child, QStringLiteral("MONTH"));
    const int day = DOMAttributeAsInteger(child, QStringLiteral("DAY"));
    // A missing or unreadable attribute arrives here as 0, which no valid date part can be. The
    // time parts have no such check: a missing H simply means hour 0.
    if (year == 0 || month == 0 || day == 0)
        return 0;
    TDateTime result = 0;
    // Rejects combinations that pass the zero check but don't exist, such as MONTH 2 with DAY 30.
    if (!TryEncodeDateTime(year, month, day, DOMAttributeAsInteger(child, QStringLiteral("H")),
                           DOMAttributeAsInteger(child, QStringLiteral("M")),
                           DOMAttributeAsInteger(child, QStringLiteral("S")),
                           DOMAttributeAsInteger(child, QStringLiteral("MS")), result))
        return 0;
    return result;
}

QString DOMAttributeAsString(const TXMLNode* ANode, const QString& AName)
{
    if (!ANode)
        return QString();
    for (const TXMLAttribute* attribute : ANode->Attributes())
        if (attribute->Name().compare(AName, Qt::CaseInsensitive) == 0)
            return attribute->Value();
    return QString();
}

int DOMAttributeAsInteger(const TXMLNode* ANode, const QString& AName)
{
    return StrToIntDef(DOMAttributeAsString(ANode, AName), 0);
}

bool DOMAttributeAsBoolean(const TXMLNode* ANode, const QString& AName)
{
    return XmlTextAsBoolean(DOMAttributeAsString(ANode, AName));
}

QString DateTimeElement(const QString& AName, TDateTime AValue)
{
    if (AValue == 0)
        return QLatin1Char('<') + AName + QLatin1String("/>");
    int year, month, day, hour, minute, second, msec;
    DecodeDate(AValue, year, month, day);
    DecodeTime(AValue, hour, minute, second, msec);
    return QStringLiteral("<%1 YEAR=\"%2\" MONTH=\"%3\" DAY=\"%4\" H=\"%5\" M=\"%6\" S=\"%7\" MS=\"%8\" />")
        .arg(AName)
        .arg(year)
        .arg(month)
        .arg(day)
        .arg(hour)
        .arg(minute)
        .arg(second)
        .arg(msec);
}

// With AEmptyValue -1, the value -1 gives an empty text and 0 gives "0". DOMChildAsInteger reads
// an empty text back as 0, not as AEmptyValue.
QString IntToStrOrEmpty(int AValue, int AEmptyValue)
{
    return AValue == AEmptyValue ? QString() : QString::number(AValue);
}

QString SanitizeXmlText(const QString& AText)
{
    QString text = AText;
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    text.replace(QLatin1Char('<'), QLatin1Char('_'));
    text.replace(QLatin1Char('>'), QLatin1Char('_'));
    // The replacement's own "&" is not scanned again, so "a&b" becomes "a&#38;b". An entity
    // already in the text is escaped once more.
    text.replace(QLatin1String("&"), QLatin1String("&#38;"));
    return text;
}

namespace {
// Copies the text before the first special character in one go, then handles the rest one by one.
// Each input character is looked at once, so the "&" of an inserted entity is never escaped again.
QString Escape(const QString& AText, bool AQuote)
{
    qsizetype i = 0;
    const qsizetype n = AText.size();
    auto special = [AQuote](QChar c) { return c == u'&' || c == u'<' || c == u'>' || (AQuote && c == u'"'); };
    while (i < n && !special(AText[i]))
        ++i;
    // Text with nothing to escape is returned as it is, without building a new string.
    if (i == n)
        return AText;
    QString out = AText.left(i);
    out.reserve(n + 16);
    for (; i < n; ++i) {
        const QChar c = AText[i];
        if (c == u'&')
            out += QLatin1String("&amp;");
        else if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else if (AQuote && c == u'"')
            out += QLatin1String("&quot;");
        else
            out += c;
    }
    return out;
}
} // namespace

QString XmlText(const QString& AText)
{
    return Escape(AText, false);
}

QString XmlAttr(const QString& AText)
{
    return Escape(AText, true);
}

QString XmlCData(const QString& AText)
{
    QString body = AText;
    // Cuts between "]]" and ">", so neither section contains the end mark: "a]]>b" becomes a
    // section with "a]]" followed by one with ">b". A reader that joins the two gets the original
    // text.
    body.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    return QLatin1String("<![CDATA[") + body + QLatin1String("]]>");
}

QString XmlElement(const QString& AName, const QString& AContent)
{
    return QLatin1Char('<') + AName + QLatin1Char('>') + AContent + QLatin1String("</") + AName + QLatin1Char('>');
}

QString XmlAttribute(const QString& AName, const QString& AValue)
{
    return QLatin1Char(' ') + AName + QLatin1String("=\"") + XmlAttr(AValue) + QLatin1Char('"');
}

// Needs no escaping, as a number consists only of digits and perhaps a minus sign.
QString XmlAttribute(const QString& AName, int AValue)
{
    return QLatin1Char(' ') + AName + QLatin1String("=\"") + QString::number(AValue) + QLatin1Char('"');
}

QString BoolText(bool AValue)
{
    return AValue ? QStringLiteral("True") : QStringLiteral("False");
}

// XmlTextAsBoolean reads both results back correctly, since it takes any nonzero number as true.
QString BoolNumber(bool AValue)
{
    return AValue ? QStringLiteral("-1") : QStringLiteral("0");
}

// AList is added to, never cleared, so results of several calls can be gathered in one list.
void FindFiles(const QString& APath, bool ADescend, QStringList& AList)
{
    QString path = APath;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    // The listing comes in no particular order and its first entry is no folder's own "." entry: only
    // real entries are taken, ordered by name, so every file is found and found in the same order.
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (name.startsWith(QLatin1Char('.')))
            continue;
        if (entry.isDir()) {
            // A linked folder is not followed: it may lead back up the tree.
            if (ADescend && !entry.isSymLink())
                FindFiles(path + name, true, AList);
            continue;
        }
        AList.append(path + name);
    }
}

} // namespace ZJCommon
