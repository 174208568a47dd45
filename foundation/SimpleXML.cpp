/*
 * Reads XML text into a tree of named nodes with attributes, answers path queries on it with typed
 * results, and writes the tree back plain or indented. Loading from bytes picks an encoding,
 * normalises line breaks and then parses; a string goes straight to the parser. The parser
 * recurses once per nested element and hands each start tag to a helper that fills in name and
 * attributes. Attribute values are unescaped on reading and escaped on writing, while leaf text
 * stays in its raw, escaped form both ways. Names match without regard to ASCII case, and lookups
 * that find nothing give null, zero, an empty string or the caller's default.
 */
#include "foundation/SimpleXML.h"

#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

const QString kTrue = QStringLiteral("true");

// Judges a single UTF-16 unit, so both halves of a surrogate pair count as invalid here;
// XMLEncodeText has to recognise pairs itself.
bool IsXmlChar(char16_t u)
{
    return u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD);
}

bool NeedsEscape(char16_t u)
{
    return u == '"' || u == '&' || u == '\'' || u == '<' || u == '>' || !IsXmlChar(u);
}

// White space of a start tag: U+0009 to U+000D and the blank.
bool IsTagSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x20 || (u >= 0x9 && u <= 0xD);
}

// Trim as the runtime does: every character up to U+0020 at both ends.
QStringView TrimView(QStringView s)
{
    // The indexes are signed on purpose: for empty input last is -1 and neither loop runs. Three
    // blanks end with first = 3 and last = 2, which gives a count of 0.
    qsizetype first = 0, last = s.size() - 1;
    while (first <= last && s[first].unicode() <= 0x20)
        ++first;
    while (last >= first && s[last].unicode() <= 0x20)
        --last;
    return s.mid(first, last - first + 1);
}

bool IsBlank(QStringView s)
{
    return TrimView(s).isEmpty();
}

// One enclosing pair of double quotation marks, then one of apostrophes.
QStringView StripQuotes(QStringView v)
{
    // The size test keeps a lone quote from serving as both ends of a pair. Because the order is
    // fixed, "'a'" loses both pairs, but '"a"' loses only the apostrophes and keeps its double
    // quotes.
    if (v.size() > 1 && v.front() == u'"' && v.back() == u'"')
        v = v.mid(1, v.size() - 2);
    if (v.size() > 1 && v.front() == u'\'' && v.back() == u'\'')
        v = v.mid(1, v.size() - 2);
    return v;
}

// Copy with the clipping of the runtime: a negative count gives nothing.
QStringView Mid(QStringView s, qsizetype index, qsizetype count)
{
    if (index < 0 || index > s.size() || count <= 0)
        return QStringView();
    // Clipping against the remaining length avoids adding index and count, which could overflow
    // for a very large count.
    return s.mid(index, std::min(count, s.size() - index));
}

// Writes next and code only when it returns true. On false the caller copies the "&" literally and
// goes on behind it.
bool ReadNumericReference(QStringView text, qsizetype i, qsizetype& next, char32_t& code)
{
    // text[i] is '&' and text[i + 1] is '#'.
    qsizetype k = i + 2;
    const bool hex = k < text.size() && (text[k] == u'x' || text[k] == u'X');
    if (hex)
        ++k;
    const qsizetype digitsStart = k;
    uint32_t value = 0;
    while (k < text.size()) {
        const char16_t c = text[k].unicode();
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            break;
        value = value * (hex ? 16 : 10) + uint32_t(digit);
        // Testing after every digit keeps value at or below 0x10FFFF before the next
        // multiplication, so 32 bits are enough however many digits follow.
        if (value > 0x10FFFF)
            return false;
        ++k;
    }
    // At least one digit and the closing semicolon are required, so "&#;", "&#x;" and "&#65" at
    // the end of the text are not references.
    if (k == digitsStart || k >= text.size() || text[k] != u';')
        return false;
    next = k + 1;
    code = value;
    return true;
}

// The entity pass of XMLDecodeText; attribute values also take numeric references, so every value the writer
// escapes comes back as it was.
QString Decode(QStringView text, bool numeric, bool cdata)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Most work is avoided for text without markup: the scan stops at the first character that
    // could need decoding, and if there is none the text is copied whole.
    while (i < n && text[i] != u'&' && !(cdata && text[i] == u'<'))
        ++i;
    if (i == n)
        return text.toString();
    QString out;
    // Each replacement is shorter than its source, so the input length is enough room for the
    // result.
    out.reserve(n);
    out.append(text.left(i));
    static const struct {
        QStringView entity;
        QChar ch;
    } kEntities[] = {{u"&amp;", u'&'}, {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&apos;", u'\''}, {u"&quot;", u'"'}};
    while (i < n) {
        const QChar c = text[i];
        if (c == u'&') {
            bool replaced = false;
            // What is written to out is not scanned again, so "&amp;lt;" becomes "&lt;" and not
            // "<". The entity names must match in exact case.
            for (const auto& e : kEntities)
                if (text.mid(i).startsWith(e.entity)) {
                    out.append(e.ch);
                    i += e.entity.size();
                    replaced = true;
                    break;
                }
            if (replaced)
                continue;
            qsizetype next;
            char32_t code;
            if (numeric && i + 1 < n && text[i + 1] == u'#' && ReadNumericReference(text, i, next, code)) {
                // Code points beyond 16 bits need two UTF-16 units: 0x1F600 becomes 0xD83D
                // followed by 0xDE00.
                if (code > 0xFFFF) {
                    out.append(QChar::highSurrogate(code));
                    out.append(QChar::lowSurrogate(code));
                } else {
                    out.append(QChar(char16_t(code)));
                }
                i = next;
                continue;
            }
        } else if (cdata && c == u'<' && text.mid(i).startsWith(u"<![CDATA[")) {
            const qsizetype start = i + 9;
            // Without a terminator the section runs to the end of the text. Its content is
            // appended untouched, so entities inside it stay as written.
            qsizetype end = text.indexOf(u"]]>", start);
            const qsizetype after = end < 0 ? n : end + 3;
            if (end < 0)
                end = n;
            out.append(text.mid(start, end - start));
            i = after;
            continue;
        }
        // An "&" that starts no known entity arrives here too and is kept as an ordinary
        // character.
        out.append(c);
        ++i;
    }
    return out;
}

// Folds only a to z, independent of locale, and allocates nothing. Accented letters must therefore
// match exactly.
bool SameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= 'a' && x <= 'z')
            x -= 32;
        if (y >= 'a' && y <= 'z')
            y -= 32;
        if (x != y)
            return false;
    }
    return true;
}

[[noreturn]] void RaiseRangeError(const QString& text = QStringLiteral("Range check error"))
{
    throw ERangeError(text);
}

// Name and attributes of a start tag; values are unescaped.
void ParseTag(TXMLNode* node, QStringView item)
{
    qsizetype ws = 0;
    while (ws < item.size() && !IsTagSpace(item[ws]))
        ++ws;
    // No white space means no attributes. The slash of an empty element has already been cut off
    // by ParseNodes.
    if (ws == item.size()) {
        node->SetName(item.toString());
        return;
    }
    node->SetName(item.left(ws).toString());
    const QStringView rest = item.mid(ws);
    const qsizetype len = rest.size();
    qsizetype p = 0;
    // p is the last position already used; it starts on the white space that ended the tag name.
    // For ' x="1" y="2"' the first round has eq = 2 and end = 5, so the next name is looked for
    // from 6. end is never before eq, so p grows each round and the loop ends.
    for (;;) {
        const qsizetype eq = rest.indexOf(u'=', p + 1);
        if (eq < 0)
            return;
        const QStringView name = TrimView(Mid(rest, p + 1, eq - p - 1));
        // The last character of the value. A quoted value runs to its closing quote, so "=" and the other
        // quote character may stand inside it.
        qsizetype end = -1;
        qsizetype q = eq + 1;
        while (q < len && rest[q].unicode() <= 0x20)
            ++q;
        // If the closing quote is missing, indexOf gives -1 and the value is handled like an
        // unquoted one below.
        if (q < len && (rest[q] == u'"' || rest[q] == u'\''))
            end = rest.indexOf(rest[q], q + 1);
        // Without a closed quote the end is inferred from the next "=": the last double quote
        // before it, else the last white space, else everything up to it. For " x=1 y=2" eq is 2
        // and eq2 is 6, the space at 4 ends the value, and x gets "1".
        if (end < 0) {
            const qsizetype eq2 = rest.indexOf(u'=', eq + 1);
            if (eq2 < 0) {
                // This is the last attribute, so it takes the rest. If "=" is the final character,
                // end equals eq and the value is empty.
                end = len - 1;
            } else {
                // Only the quotes between the two equals signs count; looking further back would make long
                // runs of "=" quadratic.
                const qsizetype quote = Mid(rest, eq + 1, eq2 - eq - 1).lastIndexOf(u'"');
                if (quote >= 0) {
                    end = eq + 1 + quote;
                } else {
                    qsizetype space = eq2 - 1;
                    while (space > eq && !IsTagSpace(rest[space]))
                        --space;
                    end = space > eq ? space : eq2 - 1;
                }
            }
        }
        const QStringView value = StripQuotes(TrimView(Mid(rest, eq + 1, end - eq)));
        // Quotes are stripped before decoding, so a value that itself begins and ends with
        // "&quot;" keeps those quotes.
        node->Attributes().AddAttribute(name.toString(), Decode(value, true, false));
        p = end;
    }
}

void AppendSpaces(QString& out, int count)
{
    for (int i = 0; i < count; ++i)
        out += QLatin1Char(' ');
}

// A missing or non-numeric attribute reads as 0 and passes. Only the 16-bit range is tested here;
// a month of 13 passes too and is left to the encoding call.
int CheckedAttribute(const TXMLNode* node, const QString& name)
{
    // The original values were 16-bit unsigned; anything else is out of range, not merely invalid.
    const int v = node->AttributeAsInteger(name);
    if (v < 0 || v > 65535)
        RaiseRangeError();
    return v;
}

// Says what DateTimeFromAttributes does when year, month and day are all 0: pass the zeros on to
// the encoder, return just the time, or put 1 January 2000 in their place.
enum class ZeroDate { Invalid, TimeOfDay, Year2000 };

TDateTime DateTimeFromAttributes(const TXMLNode* node, ZeroDate zero)
{
    // All seven attributes are read before the date is looked at, so an out-of-range value raises
    // an error whichever ZeroDate rule applies.
    int y = CheckedAttribute(node, QStringLiteral("Y"));
    int mm = CheckedAttribute(node, QStringLiteral("MM"));
    int d = CheckedAttribute(node, QStringLiteral("D"));
    const int h = CheckedAttribute(node, QStringLiteral("H"));
    const int m = CheckedAttribute(node, QStringLiteral("M"));
    const int s = CheckedAttribute(node, QStringLiteral("S"));
    const int ms = CheckedAttribute(node, QStringLiteral("MS"));
    TDateTime result = 0;
    // Only a date with all three parts 0 gets special treatment; one with a single zero part goes
    // to TryEncodeDateTime as it is.
    if (y == 0 && mm == 0 && d == 0) {
        if (zero == ZeroDate::TimeOfDay)
            return TryEncodeTime(h, m, s, ms, result) ? result : 0;
        if (zero == ZeroDate::Year2000) {
            y = 2000;
            mm = 1;
            d = 1;
        }
    }
    return TryEncodeDateTime(y, mm, d, h, m, s, ms, result) ? result : 0;
}

// Accepts null so that the result of FindNode can be passed in without a test.
const TXMLNode* FirstChild(const TXMLNode* node)
{
    return node && node->Nodes().Count() > 0 ? node->Nodes().Items(0) : nullptr;
}

} // namespace

QString XMLEncodeText(const QString& text)
{
    const QChar* d = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Text with nothing to escape is returned as it came, which costs no new buffer because
    // QString shares its data.
    while (i < n && !NeedsEscape(d[i].unicode()))
        ++i;
    if (i == n)
        return text;
    QString out;
    out.reserve(n + 16);
    out.append(d, i);
    for (; i < n; ++i) {
        const char16_t u = d[i].unicode();
        switch (u) {
        case '"':
            out += QLatin1String("&quot;");
            continue;
        case '&':
            out += QLatin1String("&amp;");
            continue;
        case '\'':
            out += QLatin1String("&apos;");
            continue;
        case '<':
            out += QLatin1String("&lt;");
            continue;
        case '>':
            out += QLatin1String("&gt;");
            continue;
        default:
            break;
        }
        // Surrogates fail IsXmlChar. A proper pair is copied whole, with the inner ++i consuming
        // the low half, while a lone half or a control character becomes a numeric reference.
        if (IsXmlChar(u)) {
            out += d[i];
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(d[i + 1].unicode())) {
            out += d[i];
            out += d[++i];
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            out += QLatin1String("&#x");
            // Emits four hex digits, highest first, so U+0001 is written as "&#x0001;". Decode
            // turns it back only when numeric references are switched on, as ParseTag does for
            // attribute values.
            for (int shift = 12; shift >= 0; shift -= 4)
                out += QLatin1Char(kHex[(u >> shift) & 0xF]);
            out += QLatin1Char(';');
        }
    }
    return out;
}

// Meant for raw leaf text: CDATA sections are unwrapped, but numeric references stay as they are
// written.
QString XMLDecodeText(const QString& text)
{
    return Decode(text, false, true);
}

// ---------------------------------------------------------------------------------------------------------------
// Attributes

int TXMLAttribute::ValueAsInteger() const
{
    return StrToIntDef(FValue, 0);
}

// Only the word "true", in any case, counts; "1" or "yes" gives false.
bool TXMLAttribute::ValueAsBoolean() const
{
    return SameName(FValue, kTrue);
}

QString TXMLAttribute::AsString() const
{
    QString out;
    AppendTo(out);
    return out;
}

// Only the value is escaped. The name goes out as it stands, so it has to be a valid XML name
// already.
void TXMLAttribute::AppendTo(QString& out) const
{
    out += FName;
    out += QLatin1String("=\"");
    out += XMLEncodeText(FValue);
    out += QLatin1Char('"');
}

TXMLAttribute* TXMLAttributes::Add()
{
    return Emplace();
}

// There is no check for a name already present; with duplicates FindAttribute returns the first in
// the list.
TXMLAttribute* TXMLAttributes::AddAttribute(const QString& name, const QString& value)
{
    return Emplace(name, value);
}

TXMLAttribute* TXMLAttributes::AddAttribute(const QString& name, int value)
{
    return Emplace(name, QString::number(value));
}

// Writes the words that ValueAsBoolean understands.
TXMLAttribute* TXMLAttributes::AddAttribute(const QString& name, bool value)
{
    return Emplace(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

QString TXMLAttributes::AsString() const
{
    QString out;
    AppendTo(out);
    return out;
}

// Blanks go between attributes only, so whoever writes the tag must put one after the element
// name.
void TXMLAttributes::AppendTo(QString& out) const
{
    for (int i = 0; i < Count(); ++i) {
        if (i > 0)
            out += QLatin1Char(' ');
        GetItem(i)->AppendTo(out);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Child collections

TXMLNode* TXMLNodes::Add()
{
    return Emplace();
}

TXMLNode* TXMLNodes::Add(const QString& name)
{
    return Emplace(name);
}

TXMLNode* TXMLNodes::Add(const QString& name, const QString& text)
{
    TXMLNode* node = Emplace(name);
    node->SetText(text);
    return node;
}

TXMLNode* TXMLNodes::AddFirst()
{
    // Ownership moves into the collection, and the caller gets back a borrowed pointer.
    return static_cast<TXMLNode*>(InsertItem(0, std::make_unique<TXMLNode>()));
}

TXMLNode* TXMLNodes::AddFirst(const QString& name)
{
    return static_cast<TXMLNode*>(InsertItem(0, std::make_unique<TXMLNode>(name)));
}

QString TXMLNodes::AsString() const
{
    QString out;
    ToStringBuilder(out);
    return out;
}

QString TXMLNodes::AsFormattedString() const
{
    QString out;
    // The nodes stand one level below their owner; a collection without an owner starts at 1.
    const int level = FNode ? FNode->Level() + 1 : 1;
    for (TXMLNode* node : *this)
        node->WriteFormatted(out, level);
    return out;
}

// Appends to what the builder already holds, so one buffer can collect several fragments.
void TXMLNodes::ToStringBuilder(QString& builder) const
{
    for (TXMLNode* node : *this)
        node->WritePlain(builder);
}

// ---------------------------------------------------------------------------------------------------------------
// Nodes

TXMLNode* TXMLNode::Parent() const
{
    // The cast relies on nodes being held only by TXMLNodes collections. A node in no collection,
    // such as the document node, has no parent.
    return Collection() ? static_cast<TXMLNodes*>(Collection())->Node() : nullptr;
}

// Counts by walking up, so the cost grows with depth. The document node is level 1 and the top
// elements are level 2.
int TXMLNode::Level() const
{
    int level = 1;
    for (const TXMLNode* p = Parent(); p; p = p->Parent())
        ++level;
    return level;
}

QString TXMLNode::AsString() const
{
    QString out;
    WritePlain(out);
    return out;
}

QString TXMLNode::AsFormattedString() const
{
    QString out;
    WriteFormatted(out, Level());
    return out;
}

void TXMLNode::WritePlain(QString& out) const
{
    out += QLatin1Char('<');
    out += FName;
    if (FAttributes.Count() > 0) {
        out += QLatin1Char(' ');
        FAttributes.AppendTo(out);
    }
    if (IsEmpty()) {
        out += QLatin1String(" />");
        return;
    }
    out += QLatin1Char('>');
    // Children take precedence: when there are any, the node's own text is not written. The text
    // is not escaped here, so FText must already hold valid markup.
    if (FNodes.Count() == 0)
        out += FText;
    else
        for (TXMLNode* child : FNodes)
            child->WritePlain(out);
    out += QLatin1String("</");
    out += FName;
    out += QLatin1Char('>');
}

void TXMLNode::WriteFormatted(QString& out, int level) const
{
    // Levels 1 and 2 both start at the left margin, since the document node takes up level 1
    // without being printed; level 3 gets one space.
    const int indent = std::max(0, level - 2);
    AppendSpaces(out, indent);
    out += QLatin1Char('<');
    out += FName;
    if (FAttributes.Count() > 0) {
        out += QLatin1Char(' ');
        FAttributes.AppendTo(out);
    }
    // White space alone counts as no content here, so such a leaf is written as an empty element.
    if (FNodes.Count() == 0 && IsBlank(FText)) {
        out += QLatin1String("/>\r\n");
        return;
    }
    out += QLatin1Char('>');
    // A leaf keeps its text and end tag on the same line, because a line break or indent there
    // would become part of the text.
    if (FNodes.Count() == 0) {
        out += FText;
    } else {
        out += QLatin1String("\r\n");
        for (TXMLNode* child : FNodes)
            child->WriteFormatted(out, level + 1);
        AppendSpaces(out, indent);
    }
    out += QLatin1String("</");
    out += FName;
    out += QLatin1String(">\r\n");
}

// Steps are separated by backslashes, and each takes the first child of that name without going
// back. If the first "a" has no "b", the path "a\b" gives null even when a second "a" has one.
TXMLNode* TXMLNode::FindNode(const QString& path) const
{
    const TXMLNode* node = this;
    QStringView rest = path;
    for (;;) {
        const qsizetype k = rest.indexOf(u'\\');
        const QStringView name = k < 0 ? rest : rest.left(k);
        TXMLNode* found = nullptr;
        for (TXMLNode* child : node->FNodes)
            if (SameName(child->FName, name)) {
                found = child;
                break;
            }
        if (!found)
            return nullptr;
        // A trailing backslash is ignored, so "a\" finds the same node as "a".
        if (k < 0 || k + 1 == rest.size())
            return found;
        rest = rest.mid(k + 1);
        node = found;
    }
}

// Unlike the one-argument form, this one splits the path at "/" and also accepts predicates in
// brackets.
TXMLNode* TXMLNode::FindNode(const QString& path, const QString& key, const QString& value) const
{
    return SelectStep(path, &key, &value);
}

TXMLNode* TXMLNode::SelectSingleNode(const QString& xpath) const
{
    return SelectStep(xpath, nullptr, nullptr);
}

// One step of the path query. The keyed form hands its predicate in as key and value instead of pasting it into
// the query text, so a value holding "/", "]" or quotes still compares as a whole.
TXMLNode* TXMLNode::SelectStep(QStringView xpath, const QString* key, const QString* value) const
{
    const qsizetype slash = xpath.indexOf(u'/');
    const QStringView step = slash < 0 ? xpath : xpath.left(slash);
    const QStringView rest = slash < 0 ? QStringView() : xpath.mid(slash + 1);
    QStringView name = step;
    QStringView attrName, attrValue;
    const qsizetype open = step.indexOf(u'['), close = step.indexOf(u']');
    // A predicate written in the step wins over key and value. If "]" comes before "[", Mid gives
    // an empty predicate and the step selects by name alone.
    if (open >= 0 && close >= 0) {
        const QStringView predicate = Mid(step, open + 1, close - open - 1);
        name = step.left(open);
        const qsizetype at = predicate.indexOf(u'@'), eq = predicate.indexOf(u'=');
        if (at >= 0 && eq >= 0) {
            attrName = Mid(predicate, at + 1, eq - at - 1);
            attrValue = predicate.mid(eq + 1);
            if (attrValue.size() >= 2 && attrValue.front() == u'"' && attrValue.back() == u'"')
                attrValue = attrValue.mid(1, attrValue.size() - 2);
        }
    } else if (key && slash < 0) {
        // The key applies to the last step only. With path "a/b", key "id" and value "7", "a" is
        // chosen by name and "b" must have id 7.
        attrName = *key;
        attrValue = *value;
    }
    // The attribute's name is made once, not for every child: readers of a reply ask for dozens of items in
    // a record of as many.
    const QString attrKey = attrValue.isEmpty() ? QString() : attrName.toString();
    TXMLNode* found = nullptr;
    for (TXMLNode* child : FNodes) {
        if (!SameName(child->FName, name))
            continue;
        // An empty value turns the attribute test off, so the first child of the right name is
        // taken whether or not it has the attribute.
        if (!attrValue.isEmpty()) {
            const TXMLAttribute* a = child->FindAttribute(attrKey);
            // The value is compared like a name, without regard to ASCII case, so "ab" also
            // selects "AB".
            if (!a || !SameName(a->Value(), attrValue))
                continue;
        }
        found = child;
        break;
    }
    if (!found || rest.isEmpty())
        return found;
    // Only the first match is followed; a failure further down does not try the next sibling.
    return found->SelectStep(rest, key, value);
}

TXMLAttribute* TXMLNode::FindAttribute(const QString& name) const
{
    for (TXMLAttribute* a : FAttributes)
        if (SameName(a->Name(), name))
            return a;
    return nullptr;
}

// Searches the whole subtree in document order, each match before its descendants, and goes on
// inside matches. The starting node itself is not tested, and the list is not cleared first.
void TXMLNode::FindNodeName(const QString& name, TXMLNodeList& list) const
{
    for (TXMLNode* child : FNodes) {
        if (SameName(child->FName, name))
            list.Add(child);
        child->FindNodeName(name, list);
    }
}

// A missing node and an empty one both give an empty string; use FindNode where the difference
// matters.
QString TXMLNode::NodeAsString(const QString& path) const
{
    const TXMLNode* n = FindNode(path);
    return n ? n->Text() : QString();
}

QString TXMLNode::NodeAsString(const QString& path, const QString& key, const QString& value) const
{
    const TXMLNode* n = FindNode(path, key, value);
    return n ? n->Text() : QString();
}

int TXMLNode::NodeAsInteger(const QString& path) const
{
    const TXMLNode* n = FindNode(path);
    return n ? StrToIntDef(n->Text(), 0) : 0;
}

// def stands in both for a missing node and for text that is no integer.
int TXMLNode::NodeAsInteger(const QString& path, const QString& key, const QString& value, int def) const
{
    const TXMLNode* n = FindNode(path, key, value);
    return n ? StrToIntDef(n->Text(), def) : def;
}

namespace {
// Takes null for a node that was not found. A failed conversion gives 0 instead of whatever the
// parser may have left in v.
double TextAsFloat(const TXMLNode* n, const TFormatSettings& fs)
{
    double v = 0;
    return n && TryStrToFloat(n->Text(), v, fs) ? v : 0;
}

Currency TextAsCurrency(const TXMLNode* n, const TFormatSettings& fs)
{
    Currency v;
    return n && TryStrToCurr(n->Text(), v, fs) ? v : Currency();
}
} // namespace

// The overloads without fs take their separators from FormatSettings(); pass fs when the text has
// a fixed number format.
double TXMLNode::NodeAsFloat(const QString& path) const
{
    return TextAsFloat(FindNode(path), FormatSettings());
}

double TXMLNode::NodeAsFloat(const QString& path, const TFormatSettings& fs) const
{
    return TextAsFloat(FindNode(path), fs);
}

double TXMLNode::NodeAsFloat(const QString& path, const QString& key, const QString& value) const
{
    return TextAsFloat(FindNode(path, key, value), FormatSettings());
}

double TXMLNode::NodeAsFloat(const QString& path, const QString& key, const QString& value,
                             const TFormatSettings& fs) const
{
    return TextAsFloat(FindNode(path, key, value), fs);
}

Currency TXMLNode::NodeAsCurrency(const QString& path) const
{
    return TextAsCurrency(FindNode(path), FormatSettings());
}

Currency TXMLNode::NodeAsCurrency(const QString& path, const TFormatSettings& fs) const
{
    return TextAsCurrency(FindNode(path), fs);
}

Currency TXMLNode::NodeAsCurrency(const QString& path, const QString& key, const QString& value) const
{
    return TextAsCurrency(FindNode(path, key, value), FormatSettings());
}

Currency TXMLNode::NodeAsCurrency(const QString& path, const QString& key, const QString& value,
                                  const TFormatSettings& fs) const
{
    return TextAsCurrency(FindNode(path, key, value), fs);
}

bool TXMLNode::NodeAsBoolean(const QString& path) const
{
    const TXMLNode* n = FindNode(path);
    return n && SameName(n->Text(), kTrue);
}

// def covers only a missing node. One that exists with text other than "true" gives false even
// when def is true.
bool TXMLNode::NodeAsBoolean(const QString& path, const QString& key, const QString& value, bool def) const
{
    const TXMLNode* n = FindNode(path, key, value);
    return n ? SameName(n->Text(), kTrue) : def;
}

// The date parts are attributes of the found node's first child, not of the node itself; without a
// child the result is 0.
TDateTime TXMLNode::NodeAsDateTime(const QString& path) const
{
    const TXMLNode* child = FirstChild(FindNode(path));
    return child ? DateTimeFromAttributes(child, ZeroDate::Invalid) : 0;
}

// Reads the attributes of the found node itself. A zero date becomes 1 January 2000, so H = 8 and
// M = 30 give 08:30 on that day.
TDateTime TXMLNode::NodeAsDateTime_WithoutSubNode(const QString& path) const
{
    const TXMLNode* n = FindNode(path);
    return n ? DateTimeFromAttributes(n, ZeroDate::Year2000) : 0;
}

// Differs from the form without a key for a zero date: the result is then the bare time of day, so
// noon gives 0.5.
TDateTime TXMLNode::NodeAsDateTime(const QString& path, const QString& key, const QString& value) const
{
    const TXMLNode* child = FirstChild(FindNode(path, key, value));
    return child ? DateTimeFromAttributes(child, ZeroDate::TimeOfDay) : 0;
}

// Ignores any date attributes and puts the time on today's date, so the result depends on the day
// of the call. An invalid time gives 0, without the date.
TDateTime TXMLNode::NodeAsTime(const QString& path, const QString& key, const QString& value) const
{
    const TXMLNode* child = FirstChild(FindNode(path, key, value));
    if (!child)
        return 0;
    const int h = CheckedAttribute(child, QStringLiteral("H"));
    const int m = CheckedAttribute(child, QStringLiteral("M"));
    const int s = CheckedAttribute(child, QStringLiteral("S"));
    const int ms = CheckedAttribute(child, QStringLiteral("MS"));
    TDateTime time = 0;
    return TryEncodeTime(h, m, s, ms, time) ? Date() + time : 0;
}

QString TXMLNode::AttributeAsString(const QString& name) const
{
    const TXMLAttribute* a = FindAttribute(name);
    return a ? a->Value() : QString();
}

int TXMLNode::AttributeAsInteger(const QString& name) const
{
    const TXMLAttribute* a = FindAttribute(name);
    return a ? a->ValueAsInteger() : 0;
}

bool TXMLNode::AttributeAsBoolean(const QString& name) const
{
    const TXMLAttribute* a = FindAttribute(name);
    return a && a->ValueAsBoolean();
}

// ---------------------------------------------------------------------------------------------------------------
// Document

TSimpleXML::TSimpleXML()
    : FEncoding(QStringLiteral("UTF-8")), FVersion(QStringLiteral("1.0")),
      FDocument(std::make_unique<TXMLNode>(QStringLiteral("Document")))
{
}

TSimpleXML::~TSimpleXML() = default;

// Version and encoding are the defaults or whatever the last parsed declaration set.
QString TSimpleXML::Prolog() const
{
    return QStringLiteral("<?xml version=\"") + FVersion + QStringLiteral("\" encoding=\"") + FEncoding +
           QStringLiteral("\"?>\r\n");
}

QString TSimpleXML::AsString() const
{
    QString out = Prolog();
    FDocument->FNodes.ToStringBuilder(out);
    return out;
}

QString TSimpleXML::AsFormattedString() const
{
    QString out = Prolog();
    // The document node is not printed, so its children are written at level 2, which means no
    // indent.
    for (TXMLNode* node : FDocument->FNodes)
        node->WriteFormatted(out, 2);
    return out;
}

// Unlike AsString, this ends the output with a U+0000 character, which counts towards the
// builder's length.
void TSimpleXML::ToStringBuilder(QString& builder) const
{
    builder += Prolog();
    FDocument->FNodes.ToStringBuilder(builder);
    builder += QChar(0);
}

// Removes the nodes only; version and encoding keep the values of the last declaration read.
void TSimpleXML::Clear()
{
    FDocument->FNodes.Clear();
}

// Line breaks stay as they are, unlike in LoadText. Parsing adds to the nodes already present, so
// call Clear first to replace a document.
void TSimpleXML::LoadFromString(const QString& xml)
{
    Parse(xml);
}

void TSimpleXML::LoadText(const QString& text)
{
    // Text loaded from a file or stream goes through the line list first, so every line break becomes CR LF.
    TStringList lines;
    lines.SetText(text);
    Parse(lines.Text());
}

namespace {

QString Utf8OrAnsi(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8);
    // The result must be a QString, not auto: Qt decodes only on conversion, and hasError means
    // nothing before that. One invalid sequence, such as a lone 0xE9, sends the whole input to
    // Windows-1252.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return FromWindows1252(bytes.toByteArray());
    return text;
}

// The encoding named by the declaration the bytes begin with, in lower case; empty without one. Without a
// byte-order mark the declaration is ASCII in every encoding but UTF-16, which is recognised before.
QByteArray DeclaredEncoding(const QByteArray& bytes)
{
    static const QRegularExpression declared(
        QStringLiteral(R"(^\s*<\?xml\s[^>]*?\bencoding\s*=\s*["']([A-Za-z][A-Za-z0-9._:-]*)["'])"));
    // Latin-1 maps every byte to one character, so the pattern can run before the encoding is
    // known. Only the first 512 bytes are searched.
    const QRegularExpressionMatch match = declared.match(QString::fromLatin1(bytes.left(512)));
    return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

} // namespace

// The order matters: a byte-order mark decides first, then the zero byte beside "<" that marks
// UTF-16 without one, and only then the declaration, which can be read as ASCII by that point.
QString TSimpleXML::DecodeBytes(const QByteArray& bytes)
{
    for (TEncoding e : {TEncoding::UTF8(), TEncoding::Unicode(), TEncoding::BigEndianUnicode()})
        if (bytes.startsWith(e.GetPreamble()))
            return e.GetString(bytes.mid(e.GetPreamble().size()));
    // The length is given explicitly because the literal contains a zero byte, which would
    // otherwise end it.
    if (bytes.startsWith(QByteArrayView("<\0", 2)))
        return TEncoding::Unicode().GetString(bytes);
    if (bytes.startsWith(QByteArrayView("\0<", 2)))
        return TEncoding::BigEndianUnicode().GetString(bytes);
    const QByteArray name = DeclaredEncoding(bytes);
    if (name.isEmpty() || name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii")
        return Utf8OrAnsi(bytes);
    // The Latin-1 names are read as Windows-1252 as well, which differs only in the range 0x80 to
    // 0x9F.
    if (name == "windows-1252" || name == "cp1252" || name == "iso-8859-1" || name == "iso8859-1" || name == "latin1" ||
        name == "l1")
        return FromWindows1252(bytes);
    QStringDecoder named(name.constData());
    // A name that Qt has no decoder for is treated as if none had been declared.
    if (!named.isValid())
        return Utf8OrAnsi(bytes);
    return named.decode(bytes);
}

void TSimpleXML::LoadFromFile(const QString& fileName)
{
    TFileStream file(fileName, fmOpenRead);
    LoadText(DecodeBytes(file.ReadBytes(file.Size())));
}

void TSimpleXML::LoadFromFile(const QString& fileName, TEncoding encoding)
{
    TFileStream file(fileName, fmOpenRead);
    LoadText(TEncoding::DecodeText(file.ReadBytes(file.Size()), encoding));
}

void TSimpleXML::LoadFromStream(TStream& stream)
{
    // Reads from the current position, not from the start. The lower bound of 0 covers a position
    // beyond the end.
    const int64_t count = std::max<int64_t>(0, stream.Size() - stream.Position());
    LoadText(DecodeBytes(stream.ReadBytes(count)));
}

void TSimpleXML::SaveText(TStream& stream, const QString& text, TEncoding encoding) const
{
    TStringList lines;
    lines.SetText(text);
    // The preamble goes first so that DecodeBytes can recognise the encoding when the data is
    // loaded again.
    stream.WriteBytes(encoding.GetPreamble() + encoding.GetBytes(lines.Text()));
}

void TSimpleXML::SaveToFile(const QString& fileName, bool formatted)
{
    SaveToFile(fileName, TEncoding::UTF8(), formatted);
}

void TSimpleXML::SaveToFile(const QString& fileName, TEncoding encoding, bool formatted)
{
    // The text is built before the file is opened, because fmCreate empties an existing file; an
    // exception while building leaves the old content in place.
    const QString text = formatted ? AsFormattedString() : AsString();
    TFileStream file(fileName, fmCreate);
    SaveText(file, text, encoding);
}

void TSimpleXML::SaveToStream(TStream& stream) const
{
    SaveText(stream, AsString(), TEncoding::UTF8());
}

TXMLAttribute* TSimpleXML::FindAttribute(const QString& path, const QString& attribute) const
{
    const TXMLNode* n = FindNode(path);
    return n ? n->FindAttribute(attribute) : nullptr;
}

QString TSimpleXML::FindAttributeAsString(const QString& path, const QString& attribute) const
{
    const TXMLAttribute* a = FindAttribute(path, attribute);
    return a ? a->Value() : QString();
}

// The reader only moves forward, so the last search for a terminator answers every later one that starts before
// the place it found (or after a search that found nothing). Without this, many unterminated CDATA sections or
// comments would each scan the rest of the input.
struct TXMLScan {
    // Holds the start and result of the last search for one terminator in one text, so each
    // terminator needs its own cache and each parse a new one.
    struct Cache {
        qsizetype From = -1, At = -1;
        qsizetype Find(QStringView text, QStringView what, qsizetype from)
        {
            // A search from 10 that found 50 also answers one from 20, but a start at 60 has
            // passed the result and searches again. A result of -1 holds for every later start.
            if (From < 0 || from < From || (At >= 0 && At < from)) {
                From = from;
                At = text.indexOf(what, from);
            }
            return At;
        }
    };
    Cache CDataEnd, CommentEnd;
    int64_t ElementsLeft = -1; // negative: no bound
};

void TSimpleXML::Parse(const QString& xml)
{
    // The element budget starts afresh with each parse; nodes already in the tree do not count.
    TXMLScan scan;
    if (FMaxElements > 0)
        scan.ElementsLeft = FMaxElements;
    // The result is not used: nothing closes the document node, so -1 is its normal end. Input
    // that breaks off early therefore raises no error, and the nodes read so far remain.
    ParseNodes(FDocument.get(), xml, 0, 0, scan);
}

// Reads the content of node from position from (0-based). Returns the position after the end tag that closed
// it, or -1 at the end of the input. depth is the node's nesting below the document node.
int64_t TSimpleXML::ParseNodes(TXMLNode* node, QStringView text, int64_t from, int depth, TXMLScan& scan)
{
    qsizetype pos = from;
    // The leaf text is the raw content; comments are cut out of it, which needs the pieces around them.
    qsizetype pieceStart = from;
    QString kept;
    bool cut = false;
    for (;;) {
        const qsizetype lt = text.indexOf(u'<', pos);
        if (lt < 0)
            return -1;
        // A CDATA section or comment ends at its own terminator, so ">" may stand inside it; without the
        // terminator the item ends at the next ">" like every other.
        qsizetype gt = -1;
        bool comment = false;
        const QStringView after = text.mid(lt + 1);
        if (after.startsWith(u"![CDATA[")) {
            const qsizetype e = scan.CDataEnd.Find(text, u"]]>", lt + 9);
            if (e >= 0)
                gt = e + 2;
        } else if (after.startsWith(u"!--")) {
            // The search starts behind "<!--", so the dashes of the opening cannot serve as part
            // of the terminator in "<!-->".
            const qsizetype e = scan.CommentEnd.Find(text, u"-->", lt + 4);
            if (e >= 0) {
                gt = e + 2;
                comment = true;
            }
        }
        if (gt < 0) {
            gt = text.indexOf(u'>', lt + 1);
            if (gt < 0)
                return -1;
        }
        const QStringView item = text.mid(lt + 1, gt - lt - 1);
        pos = gt + 1;
        // "<>" has to be stopped here, because front and back below need at least one character.
        if (item.isEmpty())
            RaiseRangeError();
        const QChar first = item.front();
        if (first == u'!') {
            if (comment) {
                // Saves the text before the comment and starts the next piece behind it, so
                // "ab<!--c-->d" ends up as "abd".
                kept += text.mid(pieceStart, lt - pieceStart);
                pieceStart = pos;
                cut = true;
            } else if (!item.startsWith(u"![CDATA[") && node->FNodes.Count() == 0) {
                // Document type declarations and the like are not interpreted.
                node->FText = item.toString();
            }
            // A CDATA section stays in the raw leaf text; XMLDecodeText takes it over literally.
            continue;
        }
        // Leaf text is taken only now, when it is known that no child element came. Text beside
        // child elements is not stored, and text already set from a "<!" item is kept unless
        // blank.
        if (first == u'/') {
            // The end tag's name is not compared: it ends whatever element is open.
            if (node->FNodes.Count() == 0 && IsBlank(node->FText)) {
                const QStringView piece = text.mid(pieceStart, lt - pieceStart);
                if (cut) {
                    kept += piece;
                    node->FText = TrimView(kept).toString();
                } else {
                    node->FText = TrimView(piece).toString();
                }
            }
            return pos;
        }
        if (first == u'?') {
            ParseProlog(item);
            continue;
        }
        // Each nested element costs one more recursive call, so this limit bounds the use of the
        // stack. It is tested before the child is added.
        if (depth >= MaxXMLDepth)
            RaiseRangeError(QStringLiteral("XML nesting too deep"));
        // 0 means the budget is used up and a negative value means no limit: with FMaxElements = 2
        // the third element raises the error.
        if (scan.ElementsLeft == 0)
            RaiseRangeError(QStringLiteral("XML has too many elements"));
        if (scan.ElementsLeft > 0)
            --scan.ElementsLeft;
        TXMLNode* child = node->FNodes.Add();
        if (item.back() == u'/') {
            ParseTag(child, item.chopped(1));
            continue;
        }
        ParseTag(child, item);
        // The call consumes everything up to and including the child's end tag, and reading
        // resumes behind it. A -1 is passed up through all open elements, since no input is left
        // for them either.
        const int64_t next = ParseNodes(child, text, pos, depth + 1, scan);
        if (next < 0)
            return -1;
        pos = next;
    }
}

void TSimpleXML::ParseProlog(QStringView item)
{
    // Leaves target alone when the key or its "=" is absent, so the earlier value stays in force.
    const auto read = [item](QStringView key, QString& target) {
        const qsizetype k = item.indexOf(key);
        if (k < 0)
            return;
        const qsizetype eq = item.indexOf(u'=', k);
        if (eq < 0)
            return;
        qsizetype end = eq + 1;
        while (end < item.size() && !IsTagSpace(item[end]))
            ++end;
        // The value reached the end of the item, whose last character is the "?" of the
        // declaration. In '?xml version="1.0" encoding="UTF-8"?' the version stops at the blank,
        // while the encoding comes here and drops the "?" before its quotes are stripped.
        if (end == item.size())
            end = item.size() - 1;
        target = StripQuotes(Mid(item, eq + 1, end - eq - 1)).toString();
    };
    read(u"version", FVersion);
    read(u"encoding", FEncoding);
}
