/*
 * Builds, reads, loads and saves an XML tree of GROUP and ITEM elements, each found again by its
 * ID attribute. The writers go through AddItem, which sets ID and TYPE, and then add the value as
 * text or as a child element; the readers hand tag, ID and default to the node's own lookup. The
 * document object owns the nodes, and FXmlRoot is only a borrowed pointer into it. Every load runs
 * Clear, then the parse, then AfterLoad, so a derived class finds its root again after the old
 * tree is gone.
 */
#include "foundation/OrvaneXML.h"

#include "platform/rtl/SysUtils.h"

#include <QLocale>

namespace {
const QString kItem = QStringLiteral("ITEM");
const QString kGroup = QStringLiteral("GROUP");
const QString kID = QStringLiteral("ID");

// Base64 broken after every 76 characters by CR LF, with no break after the last line.
QString Base64Lines(const QByteArray& bytes)
{
    const QByteArray b64 = bytes.toBase64();
    QString out;
    // Each break adds 2 characters per 76, hence size / 38. 100 bytes give 136 characters on two
    // lines, 138 with the break, and 141 are reserved.
    out.reserve(b64.size() + b64.size() / 38 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        if (i > 0)
            out += QLatin1String("\r\n");
        // The last piece may be shorter: 58 bytes encode to 80 characters, written as 76, a break
        // and 4, while 57 bytes fill one line of 76 with no break.
        out += QLatin1String(b64.constData() + i, std::min<qsizetype>(76, b64.size() - i));
    }
    return out;
}

void AddTimeAttributes(TXMLAttributes& attributes, TDateTime value)
{
    int h, m, s, ms;
    DecodeTime(value, h, m, s, ms);
    attributes.AddAttribute(QStringLiteral("H"), h);
    attributes.AddAttribute(QStringLiteral("M"), m);
    attributes.AddAttribute(QStringLiteral("S"), s);
    attributes.AddAttribute(QStringLiteral("MS"), ms);
}
} // namespace

TFormatSettings FormatSettingsOfLocale(int lcid)
{
    switch (lcid) {
    case LOCALE_INVARIANT:
        return TFormatSettings::Invariant();
    case LOCALE_EN_US:
        return TFormatSettings::FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    default:
        return FormatSettings();
    }
}

// FXmlRoot is initialised from FXmlDoc, so FXmlDoc must stay declared before it in the class.
TOrvaneXml::TOrvaneXml(int ALCID)
    : LocalFormatSettings(FormatSettingsOfLocale(ALCID)), FXmlDoc(std::make_unique<TSimpleXML>()),
      FXmlRoot(FXmlDoc->Document())
{
}

TOrvaneXml::TOrvaneXml() : TOrvaneXml(LOCALE_INVARIANT) {}

TOrvaneXml::~TOrvaneXml() = default;

// Appends without looking for a group of the same ID, so calling it twice leaves two GROUP
// elements.
TXMLNode* TOrvaneXml::AddGroup(TXMLNode* ANode, const QString& AID)
{
    TXMLNode* group = ANode->Nodes().Add(kGroup);
    group->Attributes().AddAttribute(kID, AID);
    return group;
}

// Gives null when no group matches; test the result before passing it on, as the methods here use
// ANode unchecked.
TXMLNode* TOrvaneXml::GetGroup(TXMLNode* ANode, const QString& AID) const
{
    return ANode->FindNode(kGroup, kID, AID);
}

bool TOrvaneXml::NodeExists(TXMLNode* ANode, const QString& AID) const
{
    return ANode->FindNode(kItem, kID, AID) != nullptr;
}

// TYPE is written for the receiver; the readers here pass on only the tag and ID and do not
// compare it with the type they return.
TXMLNode* TOrvaneXml::AddItem(TXMLNode* ANode, const QString& AID, const QString& AType)
{
    TXMLNode* item = ANode->Nodes().Add(kItem);
    item->Attributes().AddAttribute(kID, AID);
    item->Attributes().AddAttribute(QStringLiteral("TYPE"), AType);
    return item;
}

TXMLNode* TOrvaneXml::AddStringItem(TXMLNode* ANode, const QString& AID, const QString& AValue, bool AIgnoreEmpty)
{
    if (AIgnoreEmpty && AValue.isEmpty())
        return nullptr;
    TXMLNode* item = AddItem(ANode, AID, QStringLiteral("String"));
    item->SetText(AValue);
    return item;
}

TXMLNode* TOrvaneXml::AddHtmlItem(TXMLNode* ANode, const QString& AID, const QString& AValue, bool AIgnoreEmpty)
{
    if (AIgnoreEmpty && AValue.isEmpty())
        return nullptr;
    TXMLNode* item = AddItem(ANode, AID, QStringLiteral("Html"));
    // A "]]>" inside the text would end the section early; it is split over two sections instead.
    QString body = AValue;
    // For a]]>b the first section holds a]] and the second >b, which join to the original text.
    body.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    item->SetEncodedText(QStringLiteral("<![CDATA[") + body + QStringLiteral("]]>"));
    return item;
}

TXMLNode* TOrvaneXml::AddIntegerItem(TXMLNode* ANode, const QString& AID, int AValue)
{
    TXMLNode* item = AddItem(ANode, AID, QStringLiteral("Integer"));
    item->SetEncodedText(QString::number(AValue));
    return item;
}

// Leaves the item out when the value equals ANotIfValue, so the reader must pass that same value
// as ADefault: a 5 skipped here reads back as 0 if the default is not given.
TXMLNode* TOrvaneXml::AddIntegerItem(TXMLNode* ANode, const QString& AID, int AValue, int ANotIfValue)
{
    return AValue == ANotIfValue ? nullptr : AddIntegerItem(ANode, AID, AValue);
}

TXMLNode* TOrvaneXml::AddBooleanItem(TXMLNode* ANode, const QString& AID, bool AValue)
{
    TXMLNode* item = AddItem(ANode, AID, QStringLiteral("Bool"));
    item->SetEncodedText(AValue ? QStringLiteral("true") : QStringLiteral("false"));
    return item;
}

TXMLNode* TOrvaneXml::AddBooleanItem(TXMLNode* ANode, const QString& AID, bool AValue, bool ANotIfValue)
{
    return AValue == ANotIfValue ? nullptr : AddBooleanItem(ANode, AID, AValue);
}

TXMLNode* TOrvaneXml::AddFloatItem(TXMLNode* ANode, const QString& AID, double AValue)
{
    TXMLNode* item = AddItem(ANode, AID, QStringLiteral("Float"));
    // Written with the object's own number format; GetItemAsFloat must run with the same one, or
    // the decimal separator may not match.
    item->SetText(FloatToStr(AValue, LocalFormatSettings));
    return item;
}

TXMLNode* TOrvaneXml::AddFloatItem(TXMLNode* ANode, const QString& AID, double AValue, double ANotIfValue)
{
    // The comparison is exact: 0.1 + 0.2 against 0.3 counts as different and is written.
    return AValue == ANotIfValue ? nullptr : AddFloatItem(ANode, AID, AValue);
}

TXMLNode* TOrvaneXml::AddDateTimeItem(TXMLNode* ANode, const QString& AID, TDateTime AValue)
{
    // Zero stands for no date and writes nothing; 0.5 is not zero and is written.
    if (AValue == 0)
        return nullptr;
    int y, mm, d;
    DecodeDate(AValue, y, mm, d);
    TXMLNode* item = AddItem(ANode, AID, QStringLiteral("DateTime"));
    TXMLAttributes& a = item->Nodes().Add(QStringLiteral("DATETIME"))->Attributes();
    a.AddAttribute(QStringLiteral("Y"), y);
    // The month is MM because M is taken by the minutes in the same element.
    a.AddAttribute(QStringLiteral("MM"), mm);
    a.AddAttribute(QStringLiteral("D"), d);
    AddTimeAttributes(a, AValue);
    return item;
}

// Unlike AddDateTimeItem this writes zero too, since midnight is a valid time. A date part in
// AValue is dropped.
TXMLNode* TOrvaneXml::AddTimeItem(TXMLNode* ANode, const QString& AID, TDateTime AValue)
{
    TXMLNode* item = AddItem(ANode, AID, QStringLiteral("Time"));
    AddTimeAttributes(item->Nodes().Add(QStringLiteral("TIME"))->Attributes(), AValue);
    return item;
}

TXMLNode* TOrvaneXml::AddBinaryItem(TXMLNode* ANode, const QString& AID, TStream& AValue)
{
    // A position beyond the end would give a negative count; it becomes 0, and the item is still
    // added, with empty text.
    const int64_t count = std::max<int64_t>(0, AValue.Size() - AValue.Position());
    const QByteArray bytes = AValue.ReadBytes(count);
    TXMLNode* item = AddItem(ANode, AID, QStringLiteral("Base64Binary"));
    item->SetEncodedText(Base64Lines(bytes));
    return item;
}

// The text is encoded as UTF-8 first, and GetItemAsBinaryItemString reverses both steps.
TXMLNode* TOrvaneXml::AddBinaryItem(TXMLNode* ANode, const QString& AID, const QString& AValue, bool AIgnoreEmpty)
{
    if (AIgnoreEmpty && AValue.isEmpty())
        return nullptr;
    TXMLNode* item = AddItem(ANode, AID, QStringLiteral("Base64UTF8"));
    item->SetEncodedText(Base64Lines(AValue.toUtf8()));
    return item;
}

QString TOrvaneXml::GetItemAsString(TXMLNode* ANode, const QString& AID) const
{
    return ANode->NodeAsString(kItem, kID, AID);
}

QString TOrvaneXml::GetItemAsHtml(TXMLNode* ANode, const QString& AID) const
{
    // The text reader takes CDATA sections over literally, split sections included.
    return ANode->NodeAsString(kItem, kID, AID);
}

QString TOrvaneXml::GetItemAsBinaryItemString(TXMLNode* ANode, const QString& AID) const
{
    const QString text = ANode->NodeAsString(kItem, kID, AID);
    if (text.isEmpty())
        return QString();
    // Qt's default decoding skips characters outside the Base64 alphabet, so the CR LF breaks from
    // Base64Lines need no removal.
    return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
}

int TOrvaneXml::GetItemAsInteger(TXMLNode* ANode, const QString& AID, int ADefault) const
{
    return ANode->NodeAsInteger(kItem, kID, AID, ADefault);
}

bool TOrvaneXml::GetItemAsBoolean(TXMLNode* ANode, const QString& AID, bool ADefault) const
{
    return ANode->NodeAsBoolean(kItem, kID, AID, ADefault);
}

TDateTime TOrvaneXml::GetItemAsDateTime(TXMLNode* ANode, const QString& AID) const
{
    return ANode->NodeAsDateTime(kItem, kID, AID);
}

TDateTime TOrvaneXml::GetItemAsTime(TXMLNode* ANode, const QString& AID) const
{
    return ANode->NodeAsTime(kItem, kID, AID);
}

double TOrvaneXml::GetItemAsFloat(TXMLNode* ANode, const QString& AID) const
{
    return ANode->NodeAsFloat(kItem, kID, AID, LocalFormatSettings);
}

// The old content is dropped before the parse. If the load throws, AfterLoad does not run and
// FXmlRoot stays on the document node.
void TOrvaneXml::LoadFromFile(const QString& AFilename)
{
    Clear();
    FXmlDoc->LoadFromFile(AFilename);
    AfterLoad();
}

void TOrvaneXml::LoadFromStream(TStream& AStream)
{
    Clear();
    AStream.SetPosition(0);
    FXmlDoc->LoadFromStream(AStream);
    AfterLoad();
}

void TOrvaneXml::LoadFromString(const QString& AXml)
{
    Clear();
    FXmlDoc->LoadFromString(AXml);
    AfterLoad();
}

void TOrvaneXml::SaveToStream(TStream& AStream) const
{
    AStream.SetPosition(0);
    FXmlDoc->SaveToStream(AStream);
}

void TOrvaneXml::SaveToFile(const QString& AFilename) const
{
    FXmlDoc->SaveToFile(AFilename, false);
}

QString TOrvaneXml::AsUnicodeString() const
{
    return FXmlDoc->AsString();
}

// Node pointers that callers kept from the old tree must not be used after this.
void TOrvaneXml::Clear()
{
    FXmlDoc->Clear();
    // The root may have been an element that is gone now; the document node is the one reference that stays
    // valid until a load or the message class sets the root again.
    FXmlRoot = FXmlDoc->Document();
}

bool TOrvaneXml::IsEmpty() const
{
    // Counts the children of the document node, not of FXmlRoot, so a document with just a bare
    // root element is not empty.
    return FXmlDoc->Document()->Nodes().Count() == 0;
}
