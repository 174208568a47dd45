#pragma once
// Reading and writing the plain XML texts of the live-score courts: the COURT document, the court files
// and the outside feeds are built by concatenation and read back through the foundation's XML model.
//
// The writers escape what they put into a document, so that a name holding "<", "&", a quote or "]]>"
// still gives a document the readers take; a text without those characters is written as it stands.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <QStringList>

class TXMLNode;

namespace ZJCommon {

// The first child element whose name equals AName, ignoring case; none when there is none.
const TXMLNode* DOMChildNode(const TXMLNode* ANode, const QString& AName);
// The unescaped text of that child (CDATA included); empty when it is missing.
QString DOMChildText(const TXMLNode* ANode, const QString& AName);
// The child's text as a decimal integer; 0 when missing or no number.
int DOMChildAsInteger(const TXMLNode* ANode, const QString& AName);
// The child's trimmed text as a Boolean ("True"/"False" in any case, or a number: 0 false, else true);
// false when missing or neither.
bool DOMChildAsBoolean(const TXMLNode* ANode, const QString& AName);
// The YEAR, MONTH, DAY, H, M, S and MS attributes of the child; 0 without a whole valid date.
TDateTime DOMChildAsDateTime(const TXMLNode* ANode, const QString& AName);
QString DOMAttributeAsString(const TXMLNode* ANode, const QString& AName);
int DOMAttributeAsInteger(const TXMLNode* ANode, const QString& AName);
bool DOMAttributeAsBoolean(const TXMLNode* ANode, const QString& AName);
// The Boolean reading of a text, as the two readers above take it.
bool XmlTextAsBoolean(const QString& AText);

// An empty element of that name with the attributes YEAR, MONTH, DAY, H, M, S and MS, each followed by
// a blank; for 0 the bare element "<NAME/>".
QString DateTimeElement(const QString& AName, TDateTime AValue);
// Empty when the value equals AEmptyValue, else its decimal text.
QString IntToStrOrEmpty(int AValue, int AEmptyValue);
// For texts a feed shows but never reads: quotes become "'", angle brackets "_", "&" becomes "&#38;".
QString SanitizeXmlText(const QString& AText);

// Element text escaped: "&", "<" and ">" become entities; nothing else changes.
QString XmlText(const QString& AText);
// Attribute value escaped for double quotes: as XmlText and the double quote.
QString XmlAttr(const QString& AText);
// A CDATA section holding the text; a "]]>" inside it splits the section in two.
QString XmlCData(const QString& AText);
// <NAME>content</NAME>, the content as given.
QString XmlElement(const QString& AName, const QString& AContent);
// name="value" with a leading blank.
QString XmlAttribute(const QString& AName, const QString& AValue);
QString XmlAttribute(const QString& AName, int AValue);
// "True" or "False".
QString BoolText(bool AValue);
// "-1" or "0".
QString BoolNumber(bool AValue);

// Appends the files of the folder (path plus name), ordered by name; entries beginning with "." are
// skipped; with ADescend each subfolder is searched in turn where its name falls in that order.
void FindFiles(const QString& APath, bool ADescend, QStringList& AList);

} // namespace ZJCommon
