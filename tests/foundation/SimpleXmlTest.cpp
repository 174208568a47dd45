/*
 * Tests an XML document class: reading text into a tree of nodes, writing it plain or indented,
 * finding nodes by path, reading typed values, and loading and saving files and streams. Documents
 * are built by adding nodes or by parsing a string, and the results are compared as exact strings,
 * so blanks and line breaks count. Node pointers lead into the document, which has to live as long
 * as they are used. Many expectations fix how lenient the reader is: what it accepts, what it
 * drops, and where it stops with an ERangeError.
 */
#include "foundation/SimpleXML.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// This is what a document writes in front of its elements when it has not read a declaration of
// its own. The line break is CR LF whatever the platform.
const QString kProlog = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");

// A document parsed from text; the tests read its top-level element.
struct Parsed {
    explicit Parsed(const QString& xml) { Doc.LoadFromString(xml); }
    // Needs at least one top-level element. The node belongs to Doc and is valid as long as the
    // Parsed object lives.
    TXMLNode* Root() const { return Doc.Document()->Nodes().Items(0); }
    TSimpleXML Doc;
};

// Gives the document's text without the prolog. It works for the default prolog alone: a document
// that read another version or encoding writes that one back and fails the check.
QString Body(const TSimpleXML& doc)
{
    const QString s = doc.AsString();
    EXPECT_TRUE(s.startsWith(kProlog));
    return s.mid(kProlog.size());
}

// A top-level A with x = 1 holding B with text t and an empty C.
void BuildABC(TSimpleXML& doc)
{
    // Add returns the new node, so attributes and children can be hung on it right away.
    TXMLNode* a = doc.Document()->Nodes().Add(QStringLiteral("A"));
    a->Attributes().AddAttribute(QStringLiteral("x"), 1);
    a->Nodes().Add(QStringLiteral("B"), QStringLiteral("t"));
    a->Nodes().Add(QStringLiteral("C"));
}
} // namespace

TEST(XmlEscaping, TextIsEscapedOnWriteAndUnescapedOnRead)
{
    struct Case {
        QString text, encoded, readBack;
    };
    // Text() gives back what was set except for characters that XML forbids. The lone surrogate
    // D800 is written as "&#xD800;" and stays that way, while the valid pair for U+1F3BE goes
    // through untouched.
    const Case cases[] = {
        {QStringLiteral("a<b"), QStringLiteral("a&lt;b"), QStringLiteral("a<b")},
        {QStringLiteral("&lt;"), QStringLiteral("&amp;lt;"), QStringLiteral("&lt;")},
        {QStringLiteral("A & \"B\" <C> 'd'"), QStringLiteral("A &amp; &quot;B&quot; &lt;C&gt; &apos;d&apos;"),
         QStringLiteral("A & \"B\" <C> 'd'")},
        // Characters XML does not allow become numeric references, which are not decoded again.
        {QString(QChar(0x0001)), QStringLiteral("&#x0001;"), QStringLiteral("&#x0001;")},
        {QString(QChar(0xFFFE)) + QChar(0x1F), QStringLiteral("&#xFFFE;&#x001F;"), QStringLiteral("&#xFFFE;&#x001F;")},
        {QString(QChar(0xD800)) + QLatin1Char('x'), QStringLiteral("&#xD800;x"), QStringLiteral("&#xD800;x")},
        {QStringLiteral("tab\tlf\ncr\r \U0001F3BE \u00e9"), QStringLiteral("tab\tlf\ncr\r \U0001F3BE \u00e9"),
         QStringLiteral("tab\tlf\ncr\r \U0001F3BE \u00e9")},
    };
    for (const Case& c : cases) {
        TXMLNode node;
        node.SetText(c.text);
        // EncodedText is the escaped form and Text decodes it again. "&lt;" is stored as
        // "&amp;lt;" and comes back as "&lt;", not as "<".
        EXPECT_EQ(node.EncodedText(), c.encoded) << c.text.toStdString();
        EXPECT_EQ(node.Text(), c.readBack) << c.text.toStdString();
    }
    // One pass: a replaced character is never scanned again; unknown entities stay.
    EXPECT_EQ(XMLDecodeText(QStringLiteral("&amp;lt; &#65; &nbsp; &AMP; &")),
              QStringLiteral("&lt; &#65; &nbsp; &AMP; &"));
    // CDATA sections are literal text, split sections included.
    EXPECT_EQ(XMLDecodeText(QStringLiteral("x<![CDATA[a &amp; <b>]]]]><![CDATA[>]]>&amp;")),
              QStringLiteral("xa &amp; <b>]]>&"));
}

TEST(XmlEscaping, EscapedNamesRoundTripInTextAndAttributes)
{
    // Each name holds something that would end the value or the element early if it were written
    // unescaped, such as quotes, "=", "/>" pieces or "</A>".
    const QString names[] = {QStringLiteral("A & \"B\" <C>"),
                             QStringLiteral("O'Neil = 'x' / [y]"),
                             QStringLiteral("a=\"1\" b=\"2\""),
                             QStringLiteral("&amp; &#65; </A>"),
                             QStringLiteral(" spaced \u00e9\U0001F3BE"),
                             QString(QChar(0x0001)) + QChar(0xD800)};
    for (const QString& name : names) {
        TSimpleXML doc;
        TXMLNode* a = doc.Document()->Nodes().Add(QStringLiteral("A"), name);
        a->Attributes().AddAttribute(QStringLiteral("NAME"), name);
        // This attribute follows the difficult one. If a quote in NAME slipped through, NEXT would
        // be lost or the count of 2 would be wrong.
        a->Attributes().AddAttribute(QStringLiteral("NEXT"), QStringLiteral("z"));
        TSimpleXML back;
        back.LoadFromString(doc.AsString());
        ASSERT_EQ(back.Document()->Nodes().Count(), 1);
        const TXMLNode* r = back.Document()->Nodes().Items(0);
        // No child nodes means that "<C>" or "</A>" inside the text was not taken for markup.
        EXPECT_EQ(r->Nodes().Count(), 0);
        // Attribute values, unlike text, have their numeric references decoded, so even the last
        // name, U+0001 followed by U+D800, comes back as it was.
        EXPECT_EQ(r->AttributeAsString(QStringLiteral("NAME")), name);
        EXPECT_EQ(r->AttributeAsString(QStringLiteral("NEXT")), QStringLiteral("z"));
        EXPECT_EQ(r->Attributes().Count(), 2);
        // Text is trimmed on reading and keeps numeric references as written.
        if (name == names[0]) {
            EXPECT_EQ(r->Text(), name);
        }
        // Names with blanks at the ends are left out: the reader trims the text, so a second write
        // would differ from the first.
        if (Trim(name) == name) {
            EXPECT_EQ(back.AsString(), doc.AsString());
        }
    }
}

TEST(XmlWriter, PlainAndIndentedForms)
{
    TSimpleXML doc;
    BuildABC(doc);
    EXPECT_EQ(doc.AsString(), kProlog + QStringLiteral("<A x=\"1\"><B>t</B><C /></A>"));
    // The two writers differ in more than line breaks: an empty element is "<C />" in the plain
    // form and "<C/>" in the indented one.
    EXPECT_EQ(doc.AsFormattedString(), kProlog + QStringLiteral("<A x=\"1\">\r\n <B>t</B>\r\n <C/>\r\n</A>\r\n"));
    TXMLNode* c = doc.FindNode(QStringLiteral("A\\C"));
    // The node found is the document's own and not a copy, so the elements added here show up in
    // the document's text as well.
    c->Nodes().Add(QStringLiteral("D"))->Nodes().Add(QStringLiteral("E"), QStringLiteral("e"));
    // The document itself is level 1, A is 2 and C is 3.
    EXPECT_EQ(c->Level(), 3);
    // The indent is the level less 2, so C at level 3 gets one blank, D two and E three. A node
    // written by itself keeps the indent of its place in the document.
    EXPECT_EQ(c->AsFormattedString(), QStringLiteral(" <C>\r\n  <D>\r\n   <E>e</E>\r\n  </D>\r\n </C>\r\n"));
    EXPECT_EQ(c->AsString(), QStringLiteral("<C><D><E>e</E></D></C>"));
    // The collection of top-level nodes writes the same text as the document, but without the
    // prolog.
    EXPECT_EQ(doc.Document()->Nodes().AsString(), Body(doc));

    // A blank text: the indented writer makes it an empty element, the plain one keeps it.
    TXMLNode* blank = doc.Document()->Nodes().Add(QStringLiteral("S"));
    blank->SetText(QStringLiteral("  "));
    // Booleans are written as the lower-case words "true" and "false".
    blank->Attributes().AddAttribute(QStringLiteral("on"), true);
    blank->Attributes().AddAttribute(QStringLiteral("off"), false);
    EXPECT_EQ(blank->AsString(), QStringLiteral("<S on=\"true\" off=\"false\">  </S>"));
    EXPECT_EQ(blank->AsFormattedString(), QStringLiteral("<S on=\"true\" off=\"false\"/>\r\n"));
    EXPECT_EQ(blank->Attributes().AsString(), QStringLiteral("on=\"true\" off=\"false\""));
    EXPECT_EQ(blank->Attributes().Items(0)->AsString(), QStringLiteral("on=\"true\""));

    // The text is appended to what the string already holds, and a null character follows it. A
    // caller that goes on appending has to reckon with that character.
    QString builder = QStringLiteral(">>");
    doc.ToStringBuilder(builder);
    EXPECT_EQ(builder, QStringLiteral(">>") + doc.AsString() + QChar(0));
}

TEST(XmlWriter, NodesKeepTheirPlaceAndParent)
{
    TSimpleXML doc;
    TXMLNode* root = doc.Document()->Nodes().Add(QStringLiteral("R"));
    // "b" is added before "a", and AddFirst then puts "a" and the unnamed node in front of it, so
    // the order written is the reverse of the order of creation.
    root->Nodes().Add(QStringLiteral("b"));
    root->Nodes().AddFirst(QStringLiteral("a"));
    TXMLNode* empty = root->Nodes().AddFirst();
    // A node without a name is written as "< />", with nothing where the name would be.
    EXPECT_EQ(root->Nodes().AsString(), QStringLiteral("< /><a /><b />"));
    EXPECT_EQ(empty->Parent(), root);
    EXPECT_EQ(root->Parent(), doc.Document());
    // The document is a node too: it has no parent and is level 1, so top-level elements have it
    // as parent and start at level 2.
    EXPECT_EQ(doc.Document()->Parent(), nullptr);
    EXPECT_EQ(doc.Document()->Level(), 1);
    EXPECT_EQ(root->Level(), 2);
    EXPECT_EQ(doc.Document()->Name(), QStringLiteral("Document"));
    // Freeing a node takes it out of its parent's collection.
    EXPECT_TRUE(root->Nodes().Remove(empty));
    EXPECT_EQ(root->Nodes().AsString(), QStringLiteral("<a /><b />"));
    // Clearing removes the elements; the prolog is still written, so an empty document does not
    // give an empty string.
    doc.Clear();
    EXPECT_EQ(doc.AsString(), kProlog);
}

TEST(XmlReader, LeafTextIsTrimmedAndMixedContentKeepsNone)
{
    Parsed p(
        QStringLiteral("<R><a>  abc  </a><b>   </b><c>x<d/>y</c><e>\r\n</e><f><![CDATA[ <i>&amp;</i> ]]></f></R>"));
    const TXMLNode* r = p.Root();
    EXPECT_EQ(r->NodeAsString(QStringLiteral("a")), QStringLiteral("abc"));
    // Text made up of blanks or line breaks is trimmed to nothing, so the element counts as empty
    // and is written as "<b />".
    EXPECT_TRUE(r->FindNode(QStringLiteral("b"))->IsEmpty());
    EXPECT_EQ(r->FindNode(QStringLiteral("b"))->AsString(), QStringLiteral("<b />"));
    // Text stands on both sides of the child element. The reader keeps the child and drops both
    // pieces, "x" and "y".
    EXPECT_EQ(r->FindNode(QStringLiteral("c"))->EncodedText(), QString());
    EXPECT_EQ(r->FindNode(QStringLiteral("c"))->Nodes().Count(), 1);
    EXPECT_TRUE(r->FindNode(QStringLiteral("e"))->IsEmpty());
    // A CDATA section is kept as written and read literally, untrimmed.
    EXPECT_EQ(r->NodeAsString(QStringLiteral("f")), QStringLiteral(" <i>&amp;</i> "));
    // The section markers remain in the encoded text, so writing the element again gives the same
    // CDATA section, while reading the value strips them.
    EXPECT_EQ(r->FindNode(QStringLiteral("f"))->EncodedText(), QStringLiteral("<![CDATA[ <i>&amp;</i> ]]>"));
}

TEST(XmlReader, AttributeForms)
{
    // The first element has a value without quotes, one in single quotes, one in double quotes and
    // one with blanks around the "=".
    Parsed p(QStringLiteral(
        "<R><n x=5 y='single' z=\"double\" w = \"spaced\" /><m a=\"x=y\" b='say \"hi\"'/>"
        "<k v=\"&amp;&lt;&gt;&quot;&apos;&#65;&#x42;&#x1F3BE;&#xZZ;\"/><dup id=\"1\" ID=\"2\"/><bare flag/></R>"));
    const TXMLNode* n = p.Root()->FindNode(QStringLiteral("n"));
    ASSERT_EQ(n->Attributes().Count(), 4);
    EXPECT_EQ(n->AttributeAsString(QStringLiteral("x")), QStringLiteral("5"));
    // Attribute names are compared without regard to case, so "X" finds "x".
    EXPECT_EQ(n->AttributeAsInteger(QStringLiteral("X")), 5);
    EXPECT_EQ(n->AttributeAsString(QStringLiteral("y")), QStringLiteral("single"));
    EXPECT_EQ(n->AttributeAsString(QStringLiteral("z")), QStringLiteral("double"));
    EXPECT_EQ(n->AttributeAsString(QStringLiteral("w")), QStringLiteral("spaced"));
    // Quoted values may hold "=" and the other quote character.
    const TXMLNode* m = p.Root()->FindNode(QStringLiteral("m"));
    EXPECT_EQ(m->AttributeAsString(QStringLiteral("a")), QStringLiteral("x=y"));
    EXPECT_EQ(m->AttributeAsString(QStringLiteral("b")), QStringLiteral("say \"hi\""));
    EXPECT_EQ(m->Nodes().Count(), 0);
    // Named entities and valid decimal and hexadecimal references are decoded, "&#65;" to A and
    // "&#x42;" to B. A reference with no valid number, "&#xZZ;", stays as written.
    EXPECT_EQ(p.Root()->FindNode(QStringLiteral("k"))->AttributeAsString(QStringLiteral("v")),
              QStringLiteral("&<>\"'AB\U0001F3BE&#xZZ;"));
    // Since case is ignored, "id" and "ID" are the same name here, and the first of the two wins.
    EXPECT_EQ(p.Root()->FindNode(QStringLiteral("dup"))->AttributeAsString(QStringLiteral("ID")), QStringLiteral("1"));
    // An attribute without a value is dropped, not stored as an empty one.
    EXPECT_EQ(p.Root()->FindNode(QStringLiteral("bare"))->Attributes().Count(), 0);
}

TEST(XmlReader, AttributeValueReaders)
{
    Parsed p(QStringLiteral("<R i=\"-42\" big=\"99999999999\" t=\"TRUE\" f=\"yes\" s=\"x\"/>"));
    const TXMLNode* r = p.Root();
    EXPECT_EQ(r->AttributeAsInteger(QStringLiteral("i")), -42);
    // The value does not fit a 32-bit integer and gives 0, as do text that is no number and a
    // missing attribute. A caller cannot tell these from a real 0.
    EXPECT_EQ(r->AttributeAsInteger(QStringLiteral("big")), 0);
    EXPECT_EQ(r->AttributeAsInteger(QStringLiteral("s")), 0);
    EXPECT_EQ(r->AttributeAsInteger(QStringLiteral("missing")), 0);
    // The word "true" counts in upper or lower case; another word such as "yes" is false.
    EXPECT_TRUE(r->AttributeAsBoolean(QStringLiteral("t")));
    EXPECT_FALSE(r->AttributeAsBoolean(QStringLiteral("f")));
    EXPECT_FALSE(r->AttributeAsBoolean(QStringLiteral("missing")));
    EXPECT_EQ(r->AttributeAsString(QStringLiteral("missing")), QString());
    EXPECT_EQ(p.Doc.FindAttributeAsString(QStringLiteral("R"), QStringLiteral("S")), QStringLiteral("x"));
    // Null is returned both when the element exists without the attribute and when the element
    // itself is missing.
    EXPECT_EQ(p.Doc.FindAttribute(QStringLiteral("R"), QStringLiteral("nope")), nullptr);
    EXPECT_EQ(p.Doc.FindAttribute(QStringLiteral("Q"), QStringLiteral("s")), nullptr);
}

TEST(XmlReader, PrologMarkupAndLeniency)
{
    TSimpleXML doc;
    doc.LoadFromString(QStringLiteral("<?xml version='1.1' encoding=\"ISO-8859-1\"?><!DOCTYPE r><!-- a > b -->"
                                      "<r><a>x<!-- c > d -->y</a><b><!-- only --></b></r>"));
    // Version and encoding are taken from the declaration, in single or double quotes, and written
    // back. Here the encoding is just kept as a name, because a string has been decoded already.
    EXPECT_EQ(doc.Version(), QStringLiteral("1.1"));
    EXPECT_EQ(doc.Encoding(), QStringLiteral("ISO-8859-1"));
    EXPECT_TRUE(doc.AsString().startsWith(QStringLiteral("<?xml version=\"1.1\" encoding=\"ISO-8859-1\"?>\r\n")));
    // The DOCTYPE and the comment in front of the root leave no nodes behind, and the ">" inside
    // the comment does not end it early.
    ASSERT_EQ(doc.Document()->Nodes().Count(), 1);
    // A comment inside text is cut out and the pieces join to "xy". A child element in the same
    // place would make both pieces disappear.
    EXPECT_EQ(doc.Document()->NodeAsString(QStringLiteral("r\\a")), QStringLiteral("xy"));
    EXPECT_TRUE(doc.FindNode(QStringLiteral("r\\b"))->IsEmpty());

    struct Case {
        const char* xml;
        const char* body;
    };
    // These inputs have no declaration, so Body finds the default prolog and the expected text can
    // leave it out.
    const Case cases[] = {
        // The end tag's name is not compared.
        {"<a><b>x</c><d/></a>", "<a><b>x</b><d /></a>"},
        // Input that ends inside open elements keeps what was read.
        {"<a><b>x", "<a><b /></a>"},
        {"<a><b>x</b", "<a><b /></a>"},
        // Nothing after a stray end tag at the top level is read.
        {"<a/></x><b/>", "<a />"},
        {"no markup at all", ""},
        {"<a x=\"1\"/ >", "<a x=\"1\" />"},
        {"<ns:a xmlns:ns=\"u\"><ns:b>1</ns:b></ns:a>", "<ns:a xmlns:ns=\"u\"><ns:b>1</ns:b></ns:a>"},
        {"<a><?pi x?></a>", "<a><?pi x?></a>"},
    };
    // In "<a><b>x" the element b is already in the tree when the input ends, so it is kept, but
    // its unfinished text is not. A processing instruction inside an element comes back as it was
    // written.
    for (const Case& c : cases) {
        TSimpleXML d;
        d.LoadFromString(QString::fromUtf8(c.xml));
        EXPECT_EQ(Body(d), QString::fromUtf8(c.body)) << c.xml;
    }
}

TEST(XmlReader, LoadsAddWithoutClearing)
{
    TSimpleXML doc;
    doc.LoadFromString(QStringLiteral("<a/>"));
    // A second load adds its elements after those of the first, so a document that is to be reused
    // has to be cleared first.
    doc.LoadFromString(QStringLiteral("<b/>"));
    EXPECT_EQ(Body(doc), QStringLiteral("<a /><b />"));
    doc.Clear();
    doc.LoadFromString(QStringLiteral("<c/>"));
    EXPECT_EQ(Body(doc), QStringLiteral("<c />"));
}

TEST(XmlReader, EmptyMarkupAndDeepNestingStopWithARangeError)
{
    TSimpleXML doc;
    // "<>" has no name and stops the load. The elements a and b were put into the tree as they
    // were read, so they remain after the exception.
    EXPECT_THROW(doc.LoadFromString(QStringLiteral("<a><b/><>x</a>")), ERangeError);
    // What was read before stays.
    EXPECT_EQ(Body(doc), QStringLiteral("<a><b /></a>"));

    // A depth of 2 gives "<a><a>x</a></a>".
    const auto nested = [](int depth) {
        return QStringLiteral("<a>").repeated(depth) + QStringLiteral("x") + QStringLiteral("</a>").repeated(depth);
    };
    TSimpleXML ok;
    // Exactly MaxXMLDepth nested elements are still allowed; one more is tested below.
    ok.LoadFromString(nested(MaxXMLDepth));
    // The walk starts at the document, which is not counted itself, and goes down through the
    // first child each time. The limit therefore counts elements.
    const TXMLNode* n = ok.Document();
    int levels = 0;
    while (n->Nodes().Count() > 0) {
        n = n->Nodes().Items(0);
        ++levels;
    }
    EXPECT_EQ(levels, MaxXMLDepth);
    EXPECT_EQ(n->Text(), QStringLiteral("x"));
    EXPECT_EQ(ok.AsString(), kProlog + nested(MaxXMLDepth));

    // One level too many tests the exact border. With 200,000 levels the load must end in the same
    // error and not in an exhausted stack.
    for (int depth : {MaxXMLDepth + 1, 200000}) {
        TSimpleXML deep;
        try {
            deep.LoadFromString(nested(depth));
            ADD_FAILURE() << depth;
        } catch (const ERangeError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("XML nesting too deep"));
        }
    }
}

TEST(XmlReader, AnElementBoundStopsTheLoadAtTheFirstElementPastIt)
{
    // Nested and empty elements both count; the prolog, comments and end tags do not.
    const QString three = QStringLiteral("<?xml version=\"1.0\"?><a><!-- c --><b/><c>x</c></a>");
    TSimpleXML fits;
    // The text holds the three elements a, b and c, so a bound of 3 is just enough.
    fits.SetMaxElements(3);
    fits.LoadFromString(three);
    EXPECT_EQ(Body(fits), QStringLiteral("<a><b /><c>x</c></a>"));

    TSimpleXML over;
    over.SetMaxElements(2);
    try {
        over.LoadFromString(three);
        ADD_FAILURE() << "a third element was read";
    } catch (const ERangeError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("XML has too many elements"));
    }
    // The two elements read before the bound was passed remain, so after the exception the
    // document is partly filled.
    EXPECT_EQ(Body(over), QStringLiteral("<a><b /></a>"));

    // The bound holds for each load, not for the document's life; without one, many elements load.
    over.Clear();
    over.LoadFromString(QStringLiteral("<a/><b/>"));
    EXPECT_EQ(Body(over), QStringLiteral("<a /><b />"));
    TSimpleXML unbounded;
    // With no bound set, the root and its 100,000 children load in full.
    unbounded.LoadFromString(QStringLiteral("<r>") + QStringLiteral("<e/>").repeated(100000) + QStringLiteral("</r>"));
    EXPECT_EQ(unbounded.Document()->Nodes().Items(0)->Nodes().Count(), 100000);
}

TEST(XmlReader, HugeAdversarialInputStaysLinear)
{
    // Each of these would cost a scan of the rest of the input per item if the reader searched naively; at
    // these sizes that is minutes instead of milliseconds.
    TSimpleXML cdata;
    // None of these sections is closed, so searching for the end of each one would run to the end
    // of the input every time. Each piece is 11 characters long, and all of them must be kept as
    // text.
    cdata.LoadFromString(QStringLiteral("<r>") + QStringLiteral("<![CDATA[x>").repeated(200000) +
                         QStringLiteral("</r>"));
    EXPECT_EQ(cdata.FindNode(QStringLiteral("r"))->EncodedText().size(), 11 * 200000);
    TSimpleXML comments;
    // None of these comments is closed either; they must leave no elements behind.
    comments.LoadFromString(QStringLiteral("<r>") + QStringLiteral("<!--x>").repeated(200000) + QStringLiteral("</r>"));
    EXPECT_EQ(comments.FindNode(QStringLiteral("r"))->Nodes().Count(), 0);
    TSimpleXML equals;
    // Here the difficulty is a long chain of "=b" without blanks. Each "=b" is expected to give
    // one attribute, which makes 500,000.
    equals.LoadFromString(QStringLiteral("<r a") + QStringLiteral("=b").repeated(500000) + QStringLiteral("/>"));
    EXPECT_EQ(equals.FindNode(QStringLiteral("r"))->Attributes().Count(), 500000);
}

TEST(XmlQuery, PathsPredicatesAndNameSearch)
{
    Parsed p(QStringLiteral("<ROOT><A><X/></A><A><B>second</B></A>"
                            "<GROUP ID=\"one\"><ITEM ID=\"v\">1</ITEM></GROUP><group id=\"Two\"><item id=\"V\">2</item>"
                            "<ITEM ID=\"a/b]c&quot;d\">odd</ITEM></group></ROOT>"));
    const TSimpleXML& doc = p.Doc;
    // No backtracking: the first A has no B, so the later A is not searched.
    EXPECT_EQ(doc.FindNode(QStringLiteral("ROOT\\A\\B")), nullptr);
    // Element names in a path ignore case, so the lower-case path leads to the X inside the first
    // A. The pointers are compared, so it must be the same node.
    EXPECT_EQ(doc.FindNode(QStringLiteral("root\\a\\x")), p.Root()->Nodes().Items(0)->Nodes().Items(0));
    // A backslash at the end adds no further step, and an empty path finds nothing.
    EXPECT_EQ(doc.FindNode(QStringLiteral("ROOT\\")), p.Root());
    EXPECT_EQ(doc.FindNode(QString()), nullptr);

    // FindNode above separates its steps with backslashes, SelectSingleNode with slashes. The
    // value in the brackets ignores case, so "two" finds "Two"; the next call shows that its
    // quotes may be left out.
    EXPECT_EQ(doc.SelectSingleNode(QStringLiteral("ROOT/GROUP[@ID=\"two\"]/ITEM"))->Text(), QStringLiteral("2"));
    EXPECT_EQ(doc.SelectSingleNode(QStringLiteral("ROOT/GROUP[@ID=two]/ITEM[@ID=\"v\"]"))->Text(), QStringLiteral("2"));
    // An empty predicate value takes the first GROUP whatever its ID.
    EXPECT_EQ(doc.SelectSingleNode(QStringLiteral("ROOT/GROUP[@ID=\"\"]"))->AttributeAsString(QStringLiteral("ID")),
              QStringLiteral("one"));
    EXPECT_EQ(doc.SelectSingleNode(QStringLiteral("ROOT/GROUP[@ID=\"three\"]")), nullptr);
    EXPECT_EQ(doc.SelectSingleNode(QStringLiteral("ROOT/A/B")), nullptr);

    const TXMLNode* two = doc.SelectSingleNode(QStringLiteral("ROOT/GROUP[@ID=\"Two\"]"));
    // The keyed form compares the value as a whole, whatever characters it holds.
    EXPECT_EQ(two->NodeAsString(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("a/b]c\"d")),
              QStringLiteral("odd"));
    // A value that matches just the beginning is not enough: "a" does not find the item whose ID
    // starts with "a/".
    EXPECT_EQ(two->NodeAsString(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("a")), QString());
    // The path goes through the first GROUP and the key applies to the last step, so "V" finds the
    // item with ID "v" there, and not the "V" in the second group.
    EXPECT_EQ(p.Root()->FindNode(QStringLiteral("GROUP/ITEM"), QStringLiteral("ID"), QStringLiteral("V"))->Text(),
              QStringLiteral("1"));
    // An empty key value takes the first ITEM whatever its ID, as an empty value in brackets does.
    EXPECT_EQ(two->FindNode(QStringLiteral("ITEM"), QStringLiteral("ID"), QString())->Text(), QStringLiteral("2"));

    TXMLNodeList list;
    // Elements are collected from every depth in the order in which they stand in the document,
    // again without regard to case: "1", "2", "odd".
    doc.FindNodeName(QStringLiteral("item"), list);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Items(0)->Text(), QStringLiteral("1"));
    EXPECT_EQ(list.Items(2)->Text(), QStringLiteral("odd"));
    list.SetItems(0, p.Root());
    EXPECT_EQ(list.Items(0), p.Root());
    TXMLNodeList as;
    doc.FindNodeName(QStringLiteral("A"), as);
    EXPECT_EQ(as.Count(), 2);
    TXMLNodeList self;
    // The search looks below the node and leaves the node itself out. The first A holds just an X,
    // so nothing is found although its own name matches.
    p.Root()->FindNode(QStringLiteral("A"))->FindNodeName(QStringLiteral("A"), self);
    EXPECT_EQ(self.Count(), 0);

    // A node comes before its own descendants.
    Parsed nested(QStringLiteral("<r><n id=\"1\"><n id=\"2\"/></n><n id=\"3\"/></r>"));
    TXMLNodeList ns;
    nested.Root()->FindNodeName(QStringLiteral("n"), ns);
    ASSERT_EQ(ns.Count(), 3);
    // The ids run in document order, so the nested element 2 must come before 3, its parent's next
    // sibling.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ns.Items(i)->AttributeAsInteger(QStringLiteral("id")), i + 1);
}

TEST(XmlQuery, TypedTextReaders)
{
    Parsed p(QStringLiteral("<R><I>12</I><Bad>abc</Bad><F>1.5</F><C>12.3456</C><T>TRUE</T><N>no</N>"
                            "<ITEM ID=\"i\">7</ITEM><ITEM ID=\"x\">x</ITEM><ITEM ID=\"b\">true</ITEM>"
                            "<ITEM ID=\"f\">2,5</ITEM></R>"));
    const TXMLNode* r = p.Root();
    // A fixed set of formats with a decimal comma, so the result does not depend on the locale of
    // the machine.
    TFormatSettings comma = TFormatSettings::Invariant();
    comma.DecimalSeparator = QLatin1Char(',');
    EXPECT_EQ(r->NodeAsInteger(QStringLiteral("I")), 12);
    EXPECT_EQ(r->NodeAsInteger(QStringLiteral("Bad")), 0);
    EXPECT_EQ(r->NodeAsInteger(QStringLiteral("Missing")), 0);
    EXPECT_EQ(r->NodeAsInteger(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("i"), 5), 7);
    // The default takes the place both of a missing element and of text that is no number.
    EXPECT_EQ(r->NodeAsInteger(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("x"), 5), 5);
    EXPECT_EQ(r->NodeAsInteger(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("none"), 5), 5);
    EXPECT_EQ(r->NodeAsInteger(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("none")), 0);

    EXPECT_DOUBLE_EQ(r->NodeAsFloat(QStringLiteral("F")), 1.5);
    // With a decimal comma, "1.5" is not a number and gives 0; the dot is neither accepted nor
    // skipped.
    EXPECT_DOUBLE_EQ(r->NodeAsFloat(QStringLiteral("F"), comma), 0);
    EXPECT_DOUBLE_EQ(r->NodeAsFloat(QStringLiteral("Bad")), 0);
    EXPECT_DOUBLE_EQ(r->NodeAsFloat(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("f"), comma), 2.5);
    EXPECT_DOUBLE_EQ(r->NodeAsFloat(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("f")), 0);
    // Raw() is the amount times 10,000: 12.3456 gives 123456, and further down "2,5" gives 25000
    // and "7" gives 70000.
    EXPECT_EQ(r->NodeAsCurrency(QStringLiteral("C")).Raw(), 123456);
    EXPECT_EQ(r->NodeAsCurrency(QStringLiteral("C"), comma).Raw(), 0);
    EXPECT_EQ(r->NodeAsCurrency(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("f"), comma).Raw(), 25000);
    EXPECT_EQ(r->NodeAsCurrency(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("i")).Raw(), 70000);
    {
        // Without a format the user's locale decides.
        ScopedFormatSettings user(comma);
        EXPECT_DOUBLE_EQ(r->NodeAsFloat(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("f")), 2.5);
        // The user's format now has a decimal comma, so "1.5" can no longer be read and gives 0.
        EXPECT_EQ(r->NodeAsCurrency(QStringLiteral("F")).Raw(), 0);
    }

    EXPECT_TRUE(r->NodeAsBoolean(QStringLiteral("T")));
    EXPECT_FALSE(r->NodeAsBoolean(QStringLiteral("N")));
    EXPECT_FALSE(r->NodeAsBoolean(QStringLiteral("Missing")));
    EXPECT_TRUE(r->NodeAsBoolean(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("b")));
    // The element exists, so its text decides: "x" is not "true" and gives false in spite of the
    // default. The integer reader differs here, as it returns the default for text it cannot read.
    // The default of a boolean counts only when the element is missing.
    EXPECT_FALSE(r->NodeAsBoolean(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("x"), true));
    EXPECT_TRUE(r->NodeAsBoolean(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("none"), true));
    EXPECT_EQ(r->NodeAsString(QStringLiteral("Missing")), QString());
}

TEST(XmlQuery, DateTimeReaders)
{
    // Puts the same attributes in three places, on P, on its child Any and on the DATETIME below
    // the keyed ITEM, so one text can be read in three ways.
    const auto doc = [](const QString& attrs) {
        return std::make_unique<Parsed>(QStringLiteral("<R><P ") + attrs + QStringLiteral("><Any ") + attrs +
                                        QStringLiteral("/></P><E/><ITEM ID=\"k\"><DATETIME ") + attrs +
                                        QStringLiteral("/></ITEM></R>"));
    };
    struct Case {
        QString attrs;
        TDateTime path, withoutSubNode, keyed;
    };
    const TDateTime t1030 = EncodeTime(10, 30, 0, 0);
    // A TDateTime counts days from 30 December 1899, with the time as a fraction, so 10:30 is 630
    // / 1440 = 0.4375. This is why 30 December 1899 at 10:30 equals the bare time in the last
    // valid row. 1 January 2000 is day 36526, which makes 36526.4375 for the node itself.
    // Impossible values such as 30 February or hour 24 give 0 in all three ways.
    const Case cases[] = {
        {QStringLiteral("Y=\"2024\" MM=\"2\" D=\"29\" H=\"13\" M=\"5\" S=\"7\" MS=\"9\""),
         EncodeDateTime(2024, 2, 29, 13, 5, 7, 9), EncodeDateTime(2024, 2, 29, 13, 5, 7, 9),
         EncodeDateTime(2024, 2, 29, 13, 5, 7, 9)},
        // A zero date: invalid through the plain path, 1 January 2000 on the node itself, the bare time keyed.
        {QStringLiteral("Y=\"0\" MM=\"0\" D=\"0\" H=\"10\" M=\"30\""), 0, EncodeDate(2000, 1, 1) + t1030, t1030},
        {QStringLiteral("H=\"10\" M=\"30\""), 0, EncodeDate(2000, 1, 1) + t1030, t1030},
        {QStringLiteral("Y=\"2024\" MM=\"2\" D=\"30\" H=\"10\" M=\"30\""), 0, 0, 0},
        {QStringLiteral("Y=\"2024\" MM=\"2\" D=\"3\" H=\"24\""), 0, 0, 0},
        {QStringLiteral("Y=\"0\" MM=\"0\" D=\"0\" H=\"25\""), 0, 0, 0},
        {QStringLiteral("Y=\"1899\" MM=\"12\" D=\"30\" H=\"10\" M=\"30\""), t1030, t1030, t1030},
        {QStringLiteral("Y=\"abc\" MM=\"2\" D=\"3\""), 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto p = doc(c.attrs);
        const TXMLNode* r = p->Root();
        EXPECT_DOUBLE_EQ(r->NodeAsDateTime(QStringLiteral("P")), c.path) << c.attrs.toStdString();
        EXPECT_DOUBLE_EQ(r->NodeAsDateTime_WithoutSubNode(QStringLiteral("P")), c.withoutSubNode)
            << c.attrs.toStdString();
        EXPECT_DOUBLE_EQ(r->NodeAsDateTime(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("k")), c.keyed)
            << c.attrs.toStdString();
    }
    const auto p = doc(QStringLiteral("H=\"10\" M=\"30\" S=\"15\""));
    const TXMLNode* r = p->Root();
    // E exists but has neither a child nor attributes, and it gives the same 0 as a missing
    // element.
    EXPECT_EQ(r->NodeAsDateTime(QStringLiteral("E")), 0);
    EXPECT_EQ(r->NodeAsDateTime(QStringLiteral("Missing")), 0);
    EXPECT_EQ(r->NodeAsDateTime_WithoutSubNode(QStringLiteral("Missing")), 0);
    EXPECT_EQ(r->NodeAsTime(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("none")), 0);
    {
        // NodeAsTime puts the time it reads on the current date. The clock is fixed to make that
        // date known, and its own time, 18:00, must not show up in the result.
        ScopedClock clock(QDateTime(QDate(2026, 5, 3), QTime(18, 0)));
        EXPECT_DOUBLE_EQ(r->NodeAsTime(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("k")),
                         EncodeDate(2026, 5, 3) + EncodeTime(10, 30, 15, 0));
    }

    // Values outside 0..65535 are range errors, not invalid dates.
    for (const QString& attrs :
         {QStringLiteral("Y=\"-1\""), QStringLiteral("MS=\"65536\""), QStringLiteral("H=\"-5\"")}) {
        const auto bad = doc(attrs);
        // An hour of 24 or a text such as "abc" quietly gives 0, but these numbers do not fit an
        // unsigned 16-bit field and must throw in all three readers.
        EXPECT_THROW(bad->Root()->NodeAsDateTime(QStringLiteral("P")), ERangeError) << attrs.toStdString();
        EXPECT_THROW(bad->Root()->NodeAsDateTime_WithoutSubNode(QStringLiteral("P")), ERangeError);
        EXPECT_THROW(bad->Root()->NodeAsDateTime(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("k")),
                     ERangeError);
    }
    const auto badTime = doc(QStringLiteral("H=\"70000\""));
    EXPECT_THROW(badTime->Root()->NodeAsTime(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("k")),
                 ERangeError);
    // 30 fits the field but is no hour, so the result is 0 and not an exception. The temporary
    // document lives to the end of the full expression, so the pointer from Root() stays valid
    // during the call.
    EXPECT_EQ(doc(QStringLiteral("H=\"30\""))
                  ->Root()
                  ->NodeAsTime(QStringLiteral("ITEM"), QStringLiteral("ID"), QStringLiteral("k")),
              0);
}

class XmlFiles : public ::testing::Test {
  protected:
    QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
    // Returns the raw bytes of a file, without any decoding, since the tests check byte-order
    // marks and line ends.
    static QByteArray ReadAll(const QString& path)
    {
        TMemoryStream m;
        m.LoadFromFile(path);
        return m.Data();
    }
    QTemporaryDir Dir;
};

TEST_F(XmlFiles, SavingWritesLinesWithCrLfAfterAByteOrderMark)
{
    TSimpleXML doc;
    doc.Document()->Nodes().Add(QStringLiteral("a"), QStringLiteral("one\ntwo \u00e9"));
    // In memory the line feed stays as it is; it becomes CR LF when the document is saved to a
    // file.
    EXPECT_EQ(doc.AsString(), kProlog + QStringLiteral("<a>one\ntwo \u00e9</a>"));
    doc.SaveToFile(Path("plain.xml"), false);
    // The file starts with the three-byte UTF-8 mark and ends with a CR LF that AsString does not
    // have. The last letter, U+00E9, takes the two bytes C3 A9.
    const QByteArray expected = QByteArray("\xEF\xBB\xBF") + kProlog.toUtf8() + "<a>one\r\ntwo \xC3\xA9</a>\r\n";
    EXPECT_EQ(ReadAll(Path("plain.xml")), expected);

    TSimpleXML back;
    back.LoadFromFile(Path("plain.xml"));
    // Loading does not turn CR LF back into a line feed, so a text of several lines is changed by
    // one round trip.
    EXPECT_EQ(back.Document()->NodeAsString(QStringLiteral("a")), QStringLiteral("one\r\ntwo \u00e9"));

    doc.SaveToFile(Path("wide.xml"), TEncoding::Unicode(), true);
    const QByteArray wide = ReadAll(Path("wide.xml"));
    // FF FE is the UTF-16 little-endian mark, followed by "<" and "?" with two bytes each. The
    // length 6 is needed because the literal contains zero bytes, which would otherwise end it.
    EXPECT_TRUE(wide.startsWith(QByteArray("\xFF\xFE<\0?\0", 6)));
    TSimpleXML fromWide;
    fromWide.LoadFromFile(Path("wide.xml"));
    // The comparison is with the document loaded from the first file, not with the one saved,
    // because both loaded ones contain CR LF.
    EXPECT_EQ(fromWide.AsFormattedString(), back.AsFormattedString());

    doc.SaveToFile(Path("big.xml"), TEncoding::BigEndianUnicode(), false);
    TSimpleXML fromBig;
    fromBig.LoadFromFile(Path("big.xml"), TEncoding::BigEndianUnicode());
    EXPECT_EQ(fromBig.AsString(), back.AsString());
}

TEST_F(XmlFiles, LoadingDecodesByMarkThenAnsiAndFailsOnMissingFiles)
{
    // In windows-1252 the byte E9 is U+00E9 and the byte 80 is the euro sign. Neither is valid
    // UTF-8 in this place, so a wrong decoding shows at once.
    TMemoryStream ansi(QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<a n=\"Caf\xe9\">\x80</a>"));
    ansi.SaveToFile(Path("ansi.xml"));
    TSimpleXML doc;
    doc.LoadFromFile(Path("ansi.xml"));
    EXPECT_EQ(doc.Encoding(), QStringLiteral("windows-1252"));
    EXPECT_EQ(doc.FindAttributeAsString(QStringLiteral("a"), QStringLiteral("n")), QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(doc.Document()->NodeAsString(QStringLiteral("a")), QStringLiteral("\u20ac"));
    // A given encoding wins over the declaration.
    TSimpleXML utf;
    utf.LoadFromFile(Path("ansi.xml"), TEncoding::UTF8());
    EXPECT_NE(utf.Document()->NodeAsString(QStringLiteral("a")), QStringLiteral("\u20ac"));

    EXPECT_THROW(doc.LoadFromFile(Path("missing.xml")), EFOpenError);
    // The load that failed leaves the document as it was, with its one element.
    EXPECT_EQ(doc.Document()->Nodes().Count(), 1);
    EXPECT_THROW(doc.SaveToFile(Path("no/such/dir.xml"), false), EFCreateError);
}

// A federation file names its encoding in its declaration and carries no byte-order mark: the names read back
// as written, from a file and from a stream alike; a mark wins over the declaration.
TEST_F(XmlFiles, LoadingDecodesByTheDeclaredEncodingUtf8WithoutOne)
{
    const QString name = QStringLiteral("N\u00fa\u00f1ez, \u00c1lvaro O'Brien-L\u00f6we");
    const QByteArray utf8 = name.toUtf8();
    // The letters in this name have the same codes in windows-1252 and ISO-8859-1, so these bytes
    // serve for both encodings.
    const QByteArray latin1 = ToWindows1252(name);
    // Builds a document that holds the body twice, as an attribute and as text, since both must be
    // decoded alike. A null declaration gives a document without a first line.
    const auto file = [](const char* declaration, const QByteArray& body) {
        QByteArray bytes =
            declaration ? QByteArray("<?xml version=\"1.0\" encoding=\"") + declaration + "\"?>\r\n" : QByteArray();
        return bytes + "<a n=\"" + body + "\">" + body + "</a>";
    };
    // Decodes the UTF-8 document and encodes it again as UTF-16, with or without the mark, so that
    // the declaration says UTF-16 in both cases.
    const auto utf16 = [&](QStringConverter::Encoding encoding, bool mark) {
        QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
        return QByteArray(encoder.encode(QString::fromUtf8(file("UTF-16", utf8))));
    };
    // Together the cases fix an order of decisions. A mark comes first and then the declared
    // encoding; with none declared or an unknown one the text is read as UTF-8. Bytes that are not
    // valid UTF-8 are read in the ANSI code page, even when the declaration says UTF-8. UTF-16 is
    // also recognised without its mark.
    struct Case {
        const char* Label;
        QByteArray Bytes;
        QString Expected;
    } cases[] = {
        {"declared UTF-8", file("utf-8", utf8), name},
        {"declared ISO-8859-1", file("ISO-8859-1", latin1), name},
        {"declared windows-1252", file("windows-1252", QByteArray("\x80 \x92")), QStringLiteral("\u20ac \u2019")},
        {"declared ISO-8859-2", file("ISO-8859-2", QByteArray("\xa3\xf3\xbf")), QStringLiteral("\u0141\u00f3\u017c")},
        {"no encoding declared", QByteArray("<?xml version=\"1.0\"?><a n=\"") + utf8 + "\">" + utf8 + "</a>", name},
        {"no declaration", file(nullptr, utf8), name},
        {"an encoding nobody knows", file("x-unknown", utf8), name},
        {"UTF-8 mark over the declaration", QByteArray("\xEF\xBB\xBF") + file("ISO-8859-1", utf8), name},
        {"UTF-16 with its mark", utf16(QStringConverter::Utf16LE, true), name},
        {"UTF-16 big endian with its mark", utf16(QStringConverter::Utf16BE, true), name},
        {"UTF-16 without a mark", utf16(QStringConverter::Utf16LE, false), name},
        // Typed in the ANSI code page and saved without saying so: those bytes are no UTF-8.
        {"undeclared ANSI", file(nullptr, latin1), name},
        {"ANSI declared as UTF-8", file("UTF-8", latin1), name},
    };
    for (const Case& c : cases) {
        TMemoryStream bytes(c.Bytes);
        bytes.SaveToFile(Path("named.xml"));
        TSimpleXML fromFile;
        fromFile.LoadFromFile(Path("named.xml"));
        TSimpleXML fromStream;
        // The stream for loading is a fresh one, since loading starts at the stream's current
        // position and the first stream was already used to write the file.
        TMemoryStream stream(c.Bytes);
        fromStream.LoadFromStream(stream);
        for (const TSimpleXML* doc : {&fromFile, &fromStream}) {
            EXPECT_EQ(doc->Document()->NodeAsString(QStringLiteral("a")), c.Expected) << c.Label;
            EXPECT_EQ(doc->FindAttributeAsString(QStringLiteral("a"), QStringLiteral("n")), c.Expected) << c.Label;
        }
    }
    // The declared name is kept for writing back.
    TSimpleXML latin;
    TMemoryStream stream(file("ISO-8859-1", latin1));
    latin.LoadFromStream(stream);
    EXPECT_EQ(latin.Encoding(), QStringLiteral("ISO-8859-1"));
}

TEST(XmlStreams, LoadAndSaveAtTheStreamPosition)
{
    TMemoryStream in(QByteArray("junk<x/>\xEF\xBB\xBF<a>1</a>"));
    // "junk<x/>" takes up 8 bytes, so loading starts at the mark behind it. The element x must not
    // appear, and the mark must be recognised although it does not stand at the start of the
    // stream.
    in.SetPosition(8);
    TSimpleXML doc;
    doc.LoadFromStream(in);
    EXPECT_EQ(Body(doc), QStringLiteral("<a>1</a>"));

    TMemoryStream out(QByteArray("HEAD"));
    // Position 4 is just behind "HEAD". Saving must leave those bytes alone and write the mark,
    // the prolog and the elements after them, with the same final CR LF as in a file.
    out.SetPosition(4);
    doc.SaveToStream(out);
    EXPECT_EQ(out.Data(), QByteArray("HEAD\xEF\xBB\xBF") + kProlog.toUtf8() + "<a>1</a>\r\n");
}
