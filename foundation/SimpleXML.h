#pragma once
// The program's own small XML document model: element nodes with attributes and text, a lenient reader that
// finds markup by "<" and ">" and never reports a syntax error, a plain and an indented writer, typed readers
// and two path query forms. Every network message and several import and export files go through it.
#include "platform/rtl/Collection.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Stream.h"

#include <QString>
#include <QStringView>
#include <memory>

class TXMLNode;
struct TXMLScan;

// Nesting deeper than this stops a load with a range error: the reader, the writers and the tree's destruction
// all recurse per level, and no file or message of the program comes near it.
constexpr int MaxXMLDepth = 256;

// Text to its escaped form: the five markup characters become entities, characters that XML does not allow
// become "&#xHHHH;" (four upper-case hex digits).
QString XMLEncodeText(const QString& text);
// One left-to-right pass replacing the five entities; numeric references stay as written. A CDATA section is
// taken over literally without its markers.
QString XMLDecodeText(const QString& text);

class TXMLAttribute : public TCollectionItem {
  public:
    TXMLAttribute() = default;
    TXMLAttribute(const QString& name, const QString& value) : FName(name), FValue(value) {}

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    // The value as the program means it; it is escaped when written and unescaped when read, so a name
    // holding quotes, "<" or "&" cannot change the document's structure.
    const QString& Value() const { return FValue; }
    void SetValue(const QString& value) { FValue = value; }
    int ValueAsInteger() const;  // 0 when the value is no 32-bit integer
    bool ValueAsBoolean() const; // "true" in any ASCII case
    // name="value" with the value escaped.
    QString AsString() const;

  private:
    friend class TXMLAttributes;
    void AppendTo(QString& out) const;
    QString FName;
    QString FValue;
};

class TXMLAttributes : public TOwnedCollection<TXMLAttribute> {
  public:
    TXMLAttribute* Add();
    TXMLAttribute* AddAttribute(const QString& name, const QString& value);
    TXMLAttribute* AddAttribute(const QString& name, const char* value)
    {
        return AddAttribute(name, QString::fromUtf8(value));
    }
    TXMLAttribute* AddAttribute(const QString& name, int value);
    TXMLAttribute* AddAttribute(const QString& name, bool value);
    TXMLAttribute* Items(int index) const { return GetItem(index); }
    // Every attribute's AsString, separated by single spaces.
    QString AsString() const;

  private:
    friend class TXMLNode;
    void AppendTo(QString& out) const;
};

class TXMLNodes : public TOwnedCollection<TXMLNode> {
  public:
    explicit TXMLNodes(TXMLNode* node) : FNode(node) {}
    TXMLNode* Node() const { return FNode; }

    TXMLNode* Add();
    TXMLNode* Add(const QString& name);
    // The text goes through TXMLNode::SetText, so it is escaped.
    TXMLNode* Add(const QString& name, const QString& text);
    TXMLNode* AddFirst();
    TXMLNode* AddFirst(const QString& name);
    TXMLNode* Items(int index) const;
    QString AsString() const;
    QString AsFormattedString() const;
    void ToStringBuilder(QString& builder) const;

  private:
    TXMLNode* FNode;
};

class TXMLNodeList : public TTypedList<TXMLNode> {
  public:
    TXMLNode* Items(int index) const;
    void SetItems(int index, TXMLNode* node);
};

class TXMLNode : public TCollectionItem {
  public:
    TXMLNode() : FNodes(this) {}
    explicit TXMLNode(const QString& name) : FName(name), FNodes(this) {}

    const QString& Name() const { return FName; }
    void SetName(const QString& name) { FName = name; }
    // The text exactly as it stands between the tags.
    const QString& EncodedText() const { return FText; }
    void SetEncodedText(const QString& text) { FText = text; }
    QString Text() const { return XMLDecodeText(FText); }
    void SetText(const QString& text) { FText = XMLEncodeText(text); }
    // The node whose child collection holds this one; none for the document node.
    TXMLNode* Parent() const;
    // 1 for a node without parent; a document's top-level element has level 2.
    int Level() const;
    TXMLNodes& Nodes() { return FNodes; }
    const TXMLNodes& Nodes() const { return FNodes; }
    TXMLAttributes& Attributes() { return FAttributes; }
    const TXMLAttributes& Attributes() const { return FAttributes; }
    QString AsString() const;
    QString AsFormattedString() const;
    void ToStringBuilder(QString& builder) const { WritePlain(builder); }

    // Queries.
    // Child by names separated by "\"; no backtracking to later siblings when a deeper name is missing.
    TXMLNode* FindNode(const QString& path) const;
    // The path query with the predicate [@key="value"] on its last step.
    TXMLNode* FindNode(const QString& path, const QString& key, const QString& value) const;
    // Steps separated by "/", each optionally with a predicate [@name="value"].
    TXMLNode* SelectSingleNode(const QString& xpath) const;
    TXMLAttribute* FindAttribute(const QString& name) const;
    // Appends every descendant with that name, depth first, a node before its own descendants.
    void FindNodeName(const QString& name, TXMLNodeList& list) const;
    bool IsEmpty() const { return FNodes.Count() == 0 && FText.isEmpty(); }

    // Typed readers: the found node's unescaped text, or the last argument's default when it is missing.
    QString NodeAsString(const QString& path) const;
    QString NodeAsString(const QString& path, const QString& key, const QString& value) const;
    int NodeAsInteger(const QString& path) const;
    int NodeAsInteger(const QString& path, const QString& key, const QString& value, int def = 0) const;
    double NodeAsFloat(const QString& path) const;
    double NodeAsFloat(const QString& path, const TFormatSettings& fs) const;
    double NodeAsFloat(const QString& path, const QString& key, const QString& value) const;
    double NodeAsFloat(const QString& path, const QString& key, const QString& value, const TFormatSettings& fs) const;
    Currency NodeAsCurrency(const QString& path) const;
    Currency NodeAsCurrency(const QString& path, const TFormatSettings& fs) const;
    Currency NodeAsCurrency(const QString& path, const QString& key, const QString& value) const;
    Currency NodeAsCurrency(const QString& path, const QString& key, const QString& value,
                            const TFormatSettings& fs) const;
    bool NodeAsBoolean(const QString& path) const;
    bool NodeAsBoolean(const QString& path, const QString& key, const QString& value, bool def = false) const;
    // Date-times from the integer attributes Y, MM, D, H, M, S and MS (missing ones count 0). A value outside
    // 0..65535 raises ERangeError; a combination that is no valid date and time gives 0.
    TDateTime NodeAsDateTime(const QString& path) const; // attributes of the node's first child
    // The node's own attributes; a zero date gives that time on 1 January 2000.
    TDateTime NodeAsDateTime_WithoutSubNode(const QString& path) const;
    // The first child's attributes; a zero date gives the bare time of day.
    TDateTime NodeAsDateTime(const QString& path, const QString& key, const QString& value) const;
    // Today's date (from the clock) with the time of the first child's attributes.
    TDateTime NodeAsTime(const QString& path, const QString& key, const QString& value) const;
    QString AttributeAsString(const QString& name) const;
    int AttributeAsInteger(const QString& name) const;
    bool AttributeAsBoolean(const QString& name) const;

  private:
    friend class TSimpleXML;
    friend class TXMLNodes;
    void WritePlain(QString& out) const;
    void WriteFormatted(QString& out, int level) const;
    TXMLNode* SelectStep(QStringView xpath, const QString* key, const QString* value) const;

    QString FText;
    QString FName;
    TXMLNodes FNodes;
    TXMLAttributes FAttributes;
};

inline TXMLNode* TXMLNodes::Items(int index) const
{
    return GetItem(index);
}
inline TXMLNode* TXMLNodeList::Items(int index) const
{
    return Get(index);
}
inline void TXMLNodeList::SetItems(int index, TXMLNode* node)
{
    Put(index, node);
}

class TSimpleXML {
  public:
    TSimpleXML();
    ~TSimpleXML();
    TSimpleXML(const TSimpleXML&) = delete;
    TSimpleXML& operator=(const TSimpleXML&) = delete;

    const QString& Encoding() const { return FEncoding; }
    const QString& Version() const { return FVersion; }
    TXMLNode* Document() const { return FDocument.get(); }
    // The prolog line, CR LF, then the top-level elements on one line.
    QString AsString() const;
    // The prolog line, CR LF, then the elements indented, each line ended by CR LF.
    QString AsFormattedString() const;

    // Removes every top-level element.
    void Clear();
    // Elements one load may make; a load that meets one more stops with a range error, keeping what it
    // read. 0, the default, sets no bound. A received message is read with a bound, so that a small
    // compressed text cannot make millions of nodes.
    int64_t MaxElements() const { return FMaxElements; }
    void SetMaxElements(int64_t count) { FMaxElements = count; }
    // The loads add their top-level elements after those already there; callers clear first.
    void LoadFromString(const QString& xml);
    // The file's bytes as DecodeBytes reads them.
    void LoadFromFile(const QString& fileName);
    // The given encoding wins over the declaration (its own byte-order mark is skipped).
    void LoadFromFile(const QString& fileName, TEncoding encoding);
    // From the stream's position to its end, as DecodeBytes reads them.
    void LoadFromStream(TStream& stream);
    // The text of XML bytes: a byte-order mark decides (UTF-8, UTF-16 in either order, also UTF-16 recognised by
    // its first "<" without a mark); without one the encoding the declaration names; without a declaration
    // UTF-8. ISO-8859-1 is read as the ANSI code page, which agrees with it on every printable character. Bytes
    // that are not the UTF-8 they are taken for (a file typed in the ANSI code page without saying so) are read
    // in the ANSI code page, as every file without a mark once was.
    static QString DecodeBytes(const QByteArray& bytes);
    void SaveToFile(const QString& fileName, bool formatted);
    void SaveToFile(const QString& fileName, TEncoding encoding, bool formatted);
    // The plain text as UTF-8 with byte-order mark, at the stream's position.
    void SaveToStream(TStream& stream) const;
    // Appends the plain text and one NUL, so the buffer can be handed on as a NUL-terminated string.
    void ToStringBuilder(QString& builder) const;

    TXMLNode* FindNode(const QString& path) const { return FDocument->FindNode(path); }
    TXMLNode* SelectSingleNode(const QString& xpath) const { return FDocument->SelectSingleNode(xpath); }
    void FindNodeName(const QString& name, TXMLNodeList& list) const { FDocument->FindNodeName(name, list); }
    TXMLAttribute* FindAttribute(const QString& path, const QString& attribute) const;
    QString FindAttributeAsString(const QString& path, const QString& attribute) const;

  private:
    void Parse(const QString& xml);
    int64_t ParseNodes(TXMLNode* node, QStringView text, int64_t from, int depth, TXMLScan& scan);
    void ParseProlog(QStringView item);
    QString Prolog() const;
    void LoadText(const QString& text);
    void SaveText(TStream& stream, const QString& text, TEncoding encoding) const;

    QString FEncoding;
    QString FVersion;
    std::unique_ptr<TXMLNode> FDocument;
    int64_t FMaxElements = 0;
};
