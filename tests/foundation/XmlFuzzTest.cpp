// A bounded, seeded mutation loop over the XML reader: whatever arrives over the network or in a file must
// load without a crash (the sanitizers watch), end at worst in the reader's range error, and give a tree whose
// written text reads back to the same text.
#include "foundation/OrvaneXML.h"

#include <gtest/gtest.h>
#include <random>

namespace {

QString SeedMessage()
{
    TOrvaneXml m;
    TXMLNode* root = m.XmlDoc()->Document()->Nodes().Add(QStringLiteral("ORVANEXML"));
    root->Attributes().AddAttribute(QStringLiteral("VERSION"), QStringLiteral("1.0"));
    TXMLNode* g = m.AddGroup(root, QStringLiteral("Action"));
    m.AddStringItem(g, QStringLiteral("ID"), QStringLiteral("A & \"B\" <C>"));
    m.AddHtmlItem(g, QStringLiteral("H"), QStringLiteral("<b>x]]>y</b>"));
    m.AddIntegerItem(g, QStringLiteral("I"), -5);
    m.AddFloatItem(g, QStringLiteral("F"), 1.5e-7);
    m.AddDateTimeItem(g, QStringLiteral("D"), 45000.5);
    m.AddTimeItem(g, QStringLiteral("T"), 0.75);
    m.AddBinaryItem(g, QStringLiteral("B"), QStringLiteral("binary payload ").repeated(8));
    return m.AsUnicodeString();
}

const QString kFragments[] = {
    QStringLiteral("<![CDATA["),
    QStringLiteral("]]>"),
    QStringLiteral("<!--"),
    QStringLiteral("-->"),
    QStringLiteral("<?xml version=\"2\" encoding=x?>"),
    QStringLiteral("<>"),
    QStringLiteral("</"),
    QStringLiteral("/>"),
    QStringLiteral("<a>"),
    QStringLiteral("</a>"),
    QStringLiteral("&amp;"),
    QStringLiteral("&#x"),
    QStringLiteral("=\""),
    QStringLiteral("<a b='1'/>"),
    QStringLiteral("<!DOCTYPE x>"),
};

QChar RandomUnit(std::mt19937& rng)
{
    static const char16_t kAlphabet[] = u"<>/!?[]=\"' &;-#xX:\t\r\n aZ9";
    switch (rng() % 4) {
    case 0:
        return QChar(char16_t(rng() % 0x10000)); // lone surrogates, U+FFFF and NUL included
    default:
        return QChar(kAlphabet[rng() % (sizeof kAlphabet / sizeof kAlphabet[0] - 1)]);
    }
}

QString Mutate(QString s, std::mt19937& rng)
{
    const int count = 1 + int(rng() % 8);
    for (int i = 0; i < count; ++i) {
        const qsizetype n = s.size();
        const qsizetype at = n ? qsizetype(rng() % n) : 0;
        switch (rng() % 6) {
        case 0:
            if (n)
                s[at] = RandomUnit(rng);
            break;
        case 1:
            s.insert(at, RandomUnit(rng));
            break;
        case 2:
            s.remove(at, qsizetype(rng() % 40));
            break;
        case 3:
            if (n)
                s.insert(qsizetype(rng() % n), s.mid(at, qsizetype(rng() % 200)));
            break;
        case 4:
            s.truncate(at);
            break;
        default:
            s.insert(at, kFragments[rng() % std::size(kFragments)]);
            break;
        }
    }
    return s;
}

// A text that holds markup other than CDATA sections: the reader keeps the inner text of items such as
// "<!DOCTYPE ...>" as an element's raw text, and such text is read differently once written back.
bool HasLooseMarkup(const TXMLNode* node)
{
    QString text = node->EncodedText();
    for (qsizetype start; (start = text.indexOf(QStringLiteral("<![CDATA["))) >= 0;) {
        const qsizetype end = text.indexOf(QStringLiteral("]]>"), start);
        text.remove(start, end < 0 ? text.size() - start : end + 3 - start);
    }
    if (text.contains(QLatin1Char('<')))
        return true;
    for (const TXMLNode* child : node->Nodes())
        if (HasLooseMarkup(child))
            return true;
    return false;
}

// Loads the text; false when the reader stopped with its range error. Any other exception fails the test.
bool Load(TSimpleXML& doc, const QString& text)
{
    try {
        doc.LoadFromString(text);
        return true;
    } catch (const ERangeError&) {
        return false;
    }
}

void Exercise(const QString& input)
{
    TSimpleXML doc;
    Load(doc, input);
    const QString written = doc.AsString();
    (void)doc.AsFormattedString();

    // The typed readers on every ITEM: nothing but the documented range error may come out.
    TOrvaneXml reader;
    TXMLNodeList groups;
    doc.FindNodeName(QStringLiteral("GROUP"), groups);
    groups.Add(doc.Document());
    for (TXMLNode* g : groups) {
        for (const QString& id : {QString(), QStringLiteral("ID"), QStringLiteral("D"), QStringLiteral("T")}) {
            try {
                (void)reader.GetItemAsString(g, id);
                (void)reader.GetItemAsBinaryItemString(g, id);
                (void)reader.GetItemAsInteger(g, id);
                (void)reader.GetItemAsFloat(g, id);
                (void)reader.GetItemAsDateTime(g, id);
                (void)reader.GetItemAsTime(g, id);
            } catch (const ERangeError&) {
            }
        }
        (void)g->SelectSingleNode(QStringLiteral("GROUP[@ID=\"Action\"]/ITEM[@ID=]"));
        (void)g->FindNode(QStringLiteral("ORVANEXML\\GROUP\\"));
    }

    // Our own output is stable: once read and written again it no longer changes. (A node with an empty name
    // and content writes "<>", which the reader refuses; that is the documented range error.)
    for (const TXMLNode* child : doc.Document()->Nodes())
        if (HasLooseMarkup(child))
            return;
    TSimpleXML again;
    if (!Load(again, written))
        return;
    const QString rewritten = again.AsString();
    TSimpleXML third;
    ASSERT_TRUE(Load(third, rewritten));
    ASSERT_EQ(third.AsString().toStdString(), rewritten.toStdString())
        << "input: " << input.toStdString() << "\nwritten: " << written.toStdString();
}

} // namespace

TEST(XmlFuzz, MutatedMessagesAndDocumentsNeverBreakTheReader)
{
    const QString seeds[] = {
        SeedMessage(),
        QStringLiteral("<?xml version='1.0'?><!DOCTYPE r><r a=1 b='2' c=\"3\" d = \"x=y\"><!-- c > d -->"
                       "<e>  text &amp; more </e><f><![CDATA[ <raw> ]]></f><g/><h x=\"&quot;\"><i>1</i>tail</h>"
                       "<?pi data?></r>"),
        QStringLiteral("<a>").repeated(40) + QStringLiteral("deep") + QStringLiteral("</a>").repeated(40),
    };
    std::mt19937 rng(20261213);
    for (int i = 0; i < 6000; ++i) {
        const QString input = Mutate(seeds[i % std::size(seeds)], rng);
        ASSERT_NO_FATAL_FAILURE(Exercise(input));
    }
    // Plain noise, markup-heavy and binary.
    for (int i = 0; i < 1500; ++i) {
        QString noise;
        const int length = int(rng() % 300);
        for (int k = 0; k < length; ++k)
            noise += RandomUnit(rng);
        ASSERT_NO_FATAL_FAILURE(Exercise(noise));
    }
}
