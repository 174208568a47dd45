/*
 * Checks the XML message class by building messages, comparing their exact text, and reading them
 * back through a second object. A small message family derived from it builds root, header and
 * action group on construction and finds them again after a load. The round trips show which forms
 * survive a transfer, how names are matched and which defaults stand in for absent items. The last
 * tests cover streams, files and the state of the root after a load or a clear.
 */
#include "foundation/OrvaneXML.h"
#include "platform/system/Services.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Written output starts with this line and its CRLF, even when the document has no elements.
const QString kProlog = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");

// A message family as the TV, live-score and workstation links build theirs: root, header with the protocol
// version, and the action group; after a load the root and groups are found again.
class TTestMessage : public TOrvaneXml {
  public:
    // Builds no elements: an object made this way gets its root and groups from a load through
    // AfterLoad.
    TTestMessage() : TOrvaneXml(LOCALE_EN_US) {}
    explicit TTestMessage(const QString& action) : TTestMessage()
    {
        FXmlRoot = FXmlDoc->Document()->Nodes().Add(QStringLiteral("ORVANEXML"));
        FXmlRoot->Attributes().AddAttribute(QStringLiteral("VERSION"), QStringLiteral("1.0"));
        Header = AddGroup(FXmlRoot, QStringLiteral("Header"));
        TXMLNode* version = AddGroup(Header, QStringLiteral("Version"));
        AddIntegerItem(version, QStringLiteral("Hi"), 1);
        AddIntegerItem(version, QStringLiteral("Lo"), 1);
        Action = AddGroup(FXmlRoot, QStringLiteral("Action"));
        // An empty action is left out by AddStringItem, so the group itself then stays empty.
        AddStringItem(Action, QStringLiteral("ID"), action);
    }
    // Loading replaces the nodes, so pointers kept from before must not be used again and all
    // three are looked up anew. A document without the root leaves them null, and GetGroup is then
    // not called.
    void AfterLoad() override
    {
        ++Loads;
        FXmlRoot = FXmlDoc->FindNode(QStringLiteral("ORVANEXML"));
        Header = FXmlRoot ? GetGroup(FXmlRoot, QStringLiteral("Header")) : nullptr;
        Action = FXmlRoot ? GetGroup(FXmlRoot, QStringLiteral("Action")) : nullptr;
    }
    // These point into the document's tree and do not own their nodes.
    TXMLNode* Header = nullptr;
    TXMLNode* Action = nullptr;
    int Loads = 0;
};

// The root element is left open here; each expected text adds its action group and the closing
// tag.
const QString kHeader = QStringLiteral(
    "<ORVANEXML VERSION=\"1.0\"><GROUP ID=\"Header\"><GROUP ID=\"Version\"><ITEM ID=\"Hi\" TYPE=\"Integer\">1</ITEM>"
    "<ITEM ID=\"Lo\" TYPE=\"Integer\">1</ITEM></GROUP></GROUP>");

// The message as sent and received again by a fresh object.
std::unique_ptr<TTestMessage> Received(const TOrvaneXml& sent)
{
    // The receiver starts without elements, so whatever is read from it must have come through the
    // text.
    auto m = std::make_unique<TTestMessage>();
    m->LoadFromString(sent.AsUnicodeString());
    return m;
}
} // namespace

TEST(OrvaneXml, MessageTextOfAnAction)
{
    TTestMessage m(QStringLiteral("SCORE"));
    EXPECT_EQ(m.AsUnicodeString(),
              kProlog + kHeader +
                  QStringLiteral("<GROUP ID=\"Action\"><ITEM ID=\"ID\" TYPE=\"String\">SCORE</ITEM>"
                                 "</GROUP></ORVANEXML>"));
    // The empty action shows how an element without content is written, with a space before the
    // closing slash.
    TTestMessage empty{QString()};
    EXPECT_EQ(empty.AsUnicodeString(), kProlog + kHeader + QStringLiteral("<GROUP ID=\"Action\" /></ORVANEXML>"));

    const auto r = Received(m);
    // One load calls AfterLoad once.
    EXPECT_EQ(r->Loads, 1);
    ASSERT_NE(r->XmlRoot(), nullptr);
    EXPECT_EQ(r->GetItemAsString(r->Action, QStringLiteral("id")), QStringLiteral("SCORE"));
    EXPECT_EQ(r->GetItemAsInteger(r->GetGroup(r->Header, QStringLiteral("VERSION")), QStringLiteral("Lo")), 1);
    // Group names compare ignoring case.
    EXPECT_EQ(r->GetGroup(r->XmlRoot(), QStringLiteral("header")), r->Header);
    // An empty name takes the first group, while an unknown name gives null.
    EXPECT_EQ(r->GetGroup(r->XmlRoot(), QString()), r->Header);
    EXPECT_EQ(r->GetGroup(r->XmlRoot(), QStringLiteral("Client")), nullptr);
}

TEST(OrvaneXml, CreationLocalesAndTheEmptyDocument)
{
    TOrvaneXml invariant;
    EXPECT_EQ(invariant.LocalFormatSettings.DecimalSeparator, QLatin1Char('.'));
    // Until a root is set, the document itself serves as the root, so items can be added to it
    // directly.
    EXPECT_EQ(invariant.XmlRoot(), invariant.XmlDoc()->Document());
    EXPECT_TRUE(invariant.IsEmpty());
    EXPECT_EQ(invariant.AsUnicodeString(), kProlog);
    TOrvaneXml us(LOCALE_EN_US);
    EXPECT_EQ(us.LocalFormatSettings.DecimalSeparator, QLatin1Char('.'));
    // A decimal comma for the user makes any use of the user's settings visible in the text.
    TFormatSettings comma = TFormatSettings::Invariant();
    comma.DecimalSeparator = QLatin1Char(',');
    {
        // The float format belongs to the message, not to the user's locale.
        ScopedFormatSettings user(comma);
        TOrvaneXml m(LOCALE_EN_US);
        EXPECT_EQ(m.AddFloatItem(m.XmlRoot(), QStringLiteral("f"), 1.5)->Text(), QStringLiteral("1.5"));
        EXPECT_DOUBLE_EQ(m.GetItemAsFloat(m.XmlRoot(), QStringLiteral("f")), 1.5);
        // LOCALE_EN_US keeps its point under the same user settings, while this locale number
        // takes over the user's comma.
        EXPECT_EQ(TOrvaneXml(4711).LocalFormatSettings.DecimalSeparator, QLatin1Char(','));
    }
}

TEST(OrvaneXml, ItemsAreWrittenInTheirFixedForms)
{
    TTestMessage m(QStringLiteral("A"));
    TXMLNode* g = m.Action;
    // The Add methods return null when they leave an item out, which shows here as "(none)".
    const auto text = [](TXMLNode* item) { return item ? item->AsString() : QStringLiteral("(none)"); };
    EXPECT_EQ(text(m.AddStringItem(g, QStringLiteral("s"), QStringLiteral("A & \"B\" <C>"))),
              QStringLiteral("<ITEM ID=\"s\" TYPE=\"String\">A &amp; &quot;B&quot; &lt;C&gt;</ITEM>"));
    // An empty string is left out by default; passing false as the last argument forces an empty
    // element.
    EXPECT_EQ(text(m.AddStringItem(g, QStringLiteral("s"), QString())), QStringLiteral("(none)"));
    EXPECT_EQ(text(m.AddStringItem(g, QStringLiteral("s"), QString(), false)),
              QStringLiteral("<ITEM ID=\"s\" TYPE=\"String\" />"));
    EXPECT_EQ(text(m.AddIntegerItem(g, QStringLiteral("i"), -17)),
              QStringLiteral("<ITEM ID=\"i\" TYPE=\"Integer\">-17</ITEM>"));
    // A value equal to the given default is not written, so 0 with default 0 vanishes and 3 stays.
    // The reader must then supply the same default.
    EXPECT_EQ(text(m.AddIntegerItem(g, QStringLiteral("i"), 0, 0)), QStringLiteral("(none)"));
    EXPECT_EQ(text(m.AddIntegerItem(g, QStringLiteral("i"), 3, 0)),
              QStringLiteral("<ITEM ID=\"i\" TYPE=\"Integer\">3</ITEM>"));
    EXPECT_EQ(text(m.AddBooleanItem(g, QStringLiteral("b"), true)),
              QStringLiteral("<ITEM ID=\"b\" TYPE=\"Bool\">true</ITEM>"));
    // Booleans follow the same rule: false is dropped against a default of false and written
    // against true.
    EXPECT_EQ(text(m.AddBooleanItem(g, QStringLiteral("b"), false, false)), QStringLiteral("(none)"));
    EXPECT_EQ(text(m.AddBooleanItem(g, QStringLiteral("b"), false, true)),
              QStringLiteral("<ITEM ID=\"b\" TYPE=\"Bool\">false</ITEM>"));
    // The change to exponent form lies between these two values: 0.00001 becomes 1E-5, while
    // 0.0001 keeps its plain decimals.
    EXPECT_EQ(text(m.AddFloatItem(g, QStringLiteral("f"), 0.00001)),
              QStringLiteral("<ITEM ID=\"f\" TYPE=\"Float\">1E-5</ITEM>"));
    EXPECT_EQ(text(m.AddFloatItem(g, QStringLiteral("f"), 0.0001)),
              QStringLiteral("<ITEM ID=\"f\" TYPE=\"Float\">0.0001</ITEM>"));
    EXPECT_EQ(text(m.AddFloatItem(g, QStringLiteral("f"), 2.5, 2.5)), QStringLiteral("(none)"));
    // A date of 0 counts as not set and is left out. A time of 0 is written further down, because
    // midnight is a valid time.
    EXPECT_EQ(text(m.AddDateTimeItem(g, QStringLiteral("d"), 0)), QStringLiteral("(none)"));
    // Date values count days from 30 December 1899, so a bare time has day 0 and is written with
    // that date.
    EXPECT_EQ(
        text(m.AddDateTimeItem(g, QStringLiteral("d"), EncodeTime(10, 30, 0, 0))),
        QStringLiteral("<ITEM ID=\"d\" TYPE=\"DateTime\"><DATETIME Y=\"1899\" MM=\"12\" D=\"30\" H=\"10\" M=\"30\" "
                       "S=\"0\" MS=\"0\" /></ITEM>"));
    // A time item drops the date part and keeps the time down to the milliseconds.
    EXPECT_EQ(text(m.AddTimeItem(g, QStringLiteral("t"), EncodeDateTime(2024, 5, 6, 7, 8, 9, 10))),
              QStringLiteral("<ITEM ID=\"t\" TYPE=\"Time\"><TIME H=\"7\" M=\"8\" S=\"9\" MS=\"10\" /></ITEM>"));
    EXPECT_EQ(text(m.AddTimeItem(g, QStringLiteral("t"), 0)),
              QStringLiteral("<ITEM ID=\"t\" TYPE=\"Time\"><TIME H=\"0\" M=\"0\" S=\"0\" MS=\"0\" /></ITEM>"));
    // Html goes into a CDATA section, so its markup is written as it is and not escaped.
    EXPECT_EQ(text(m.AddHtmlItem(g, QStringLiteral("h"), QStringLiteral("<b>a & b</b>"))),
              QStringLiteral("<ITEM ID=\"h\" TYPE=\"Html\"><![CDATA[<b>a & b</b>]]></ITEM>"));
    // A "]]>" in the text is split over two sections so the document stays well-formed.
    EXPECT_EQ(text(m.AddHtmlItem(g, QStringLiteral("h"), QStringLiteral("x]]>y"))),
              QStringLiteral("<ITEM ID=\"h\" TYPE=\"Html\"><![CDATA[x]]]]><![CDATA[>y]]></ITEM>"));
    EXPECT_EQ(text(m.AddHtmlItem(g, QStringLiteral("h"), QString())), QStringLiteral("(none)"));
    EXPECT_EQ(text(m.AddBinaryItem(g, QStringLiteral("u"), QString())), QStringLiteral("(none)"));
    EXPECT_EQ(text(m.AddBinaryItem(g, QStringLiteral("u"), QString(), false)),
              QStringLiteral("<ITEM ID=\"u\" TYPE=\"Base64UTF8\" />"));
    // The letter é is the two bytes C3 A9 in UTF-8, which give "w6k=" in Base64.
    EXPECT_EQ(text(m.AddBinaryItem(g, QStringLiteral("u"), "\u00e9")),
              QStringLiteral("<ITEM ID=\"u\" TYPE=\"Base64UTF8\">w6k=</ITEM>"));
}

TEST(OrvaneXml, Base64IsBrokenAfterEvery76Characters)
{
    TOrvaneXml m;
    // 100 bytes make 34 groups of three, the last one padded, so 136 characters: a line of 76 and
    // a line of 60.
    const QString hundred = QStringLiteral("0123456789").repeated(10);
    TXMLNode* item = m.AddBinaryItem(m.XmlRoot(), QStringLiteral("b"), hundred);
    const QStringList lines = item->EncodedText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 76);
    EXPECT_EQ(lines[1].size(), 60);
    EXPECT_EQ(lines.join(QString()), QString::fromLatin1(hundred.toLatin1().toBase64()));

    QByteArray bytes;
    // Steps of 7 pass through all 256 byte values within the first 256 bytes, zero and the high
    // ones included.
    for (int i = 0; i < 1000; ++i)
        bytes.append(char(i * 7));
    TMemoryStream stream(QByteArray("skip") + bytes);
    // Encoding starts at the stream's current position, so the four bytes of "skip" must not turn
    // up in the item.
    stream.SetPosition(4);
    TXMLNode* binary = m.AddBinaryItem(m.XmlRoot(), QStringLiteral("s"), stream);
    EXPECT_EQ(binary->AttributeAsString(QStringLiteral("TYPE")), QStringLiteral("Base64Binary"));
    EXPECT_EQ(QString(binary->EncodedText()).remove(QStringLiteral("\r\n")), QString::fromLatin1(bytes.toBase64()));
    // Breaks stand between lines and not after the last: 1336 characters fill 17 lines and leave
    // 44 on an eighteenth.
    EXPECT_FALSE(binary->EncodedText().endsWith(QStringLiteral("\r\n")));
    for (const QString& line : binary->EncodedText().split(QStringLiteral("\r\n")))
        EXPECT_LE(line.size(), 76);

    // Umlaut, euro sign, a character beyond 16 bits, line breaks and a trailing space must all
    // return unchanged, including the white space that a plain string item loses at its ends.
    const QString text = QStringLiteral("Z\u00fcrich \u20ac \U0001F3BE line\r\nnext ").repeated(5);
    m.AddBinaryItem(m.XmlRoot(), QStringLiteral("t"), text);
    const auto r = Received(m);
    // The sender has no ORVANEXML element, so the receiver's root is null after the load and the
    // items are read from the document node.
    EXPECT_EQ(r->GetItemAsBinaryItemString(r->XmlDoc()->Document(), QStringLiteral("t")), text);
    EXPECT_EQ(r->GetItemAsBinaryItemString(r->XmlDoc()->Document(), QStringLiteral("b")), hundred);
    EXPECT_EQ(r->GetItemAsBinaryItemString(r->XmlDoc()->Document(), QStringLiteral("missing")), QString());
}

TEST(OrvaneXml, ItemsReadBackAfterTransfer)
{
    TTestMessage m(QStringLiteral("DATA"));
    TXMLNode* g = m.AddGroup(m.Action, QStringLiteral("A & \"B\" <C>"));
    m.AddStringItem(g, QStringLiteral("name"), QStringLiteral("A & \"B\" <C>"));
    m.AddStringItem(g, QStringLiteral("padded"), QStringLiteral(" x "));
    m.AddHtmlItem(g, QStringLiteral("html"), QStringLiteral("<p class=\"a\">x &amp; y ]]> z</p>"));
    // Written as a subtraction because 2147483648 does not fit an int; the result is the smallest
    // 32-bit integer.
    m.AddIntegerItem(g, QStringLiteral("int"), -2147483647 - 1);
    m.AddBooleanItem(g, QStringLiteral("bool"), true);
    m.AddFloatItem(g, QStringLiteral("float"), -1.25e-7);
    m.AddDateTimeItem(g, QStringLiteral("when"), EncodeDateTime(2024, 2, 29, 23, 59, 58, 999));
    m.AddDateTimeItem(g, QStringLiteral("half"), EncodeTime(10, 30, 0, 0));
    m.AddTimeItem(g, QStringLiteral("time"), EncodeDateTime(2001, 1, 1, 8, 15, 0, 0));
    // A mistyped item: the TYPE attribute is never consulted.
    TXMLNode* odd = m.AddStringItem(g, QStringLiteral("odd"), QStringLiteral("abc"));
    odd->FindAttribute(QStringLiteral("TYPE"))->SetValue(QStringLiteral("Integer"));

    const auto r = Received(m);
    TXMLNode* rg = r->GetGroup(r->Action, QStringLiteral("a & \"b\" <c>"));
    ASSERT_NE(rg, nullptr);
    EXPECT_EQ(r->GetItemAsString(rg, QStringLiteral("NAME")), QStringLiteral("A & \"B\" <C>"));
    // The blanks around a plain string do not survive the transfer.
    EXPECT_EQ(r->GetItemAsString(rg, QStringLiteral("padded")), QStringLiteral("x"));
    EXPECT_EQ(r->GetItemAsHtml(rg, QStringLiteral("html")), QStringLiteral("<p class=\"a\">x &amp; y ]]> z</p>"));
    // Read from the sender's own tree as well: the two CDATA sections made for "]]>" must be
    // joined again with or without a load.
    EXPECT_EQ(m.GetItemAsHtml(g, QStringLiteral("html")), QStringLiteral("<p class=\"a\">x &amp; y ]]> z</p>"));
    EXPECT_EQ(r->GetItemAsInteger(rg, QStringLiteral("int")), -2147483647 - 1);
    EXPECT_TRUE(r->GetItemAsBoolean(rg, QStringLiteral("bool")));
    EXPECT_DOUBLE_EQ(r->GetItemAsFloat(rg, QStringLiteral("float")), -1.25e-7);
    // The tolerance is in days: 1e-9 is about 0.09 ms, so losing a single millisecond would fail.
    EXPECT_NEAR(r->GetItemAsDateTime(rg, QStringLiteral("when")), EncodeDateTime(2024, 2, 29, 23, 59, 58, 999), 1e-9);
    EXPECT_DOUBLE_EQ(r->GetItemAsDateTime(rg, QStringLiteral("half")), EncodeTime(10, 30, 0, 0));
    {
        // A time is returned on the current date, not on the 2001 date it was written from. The
        // fixed clock makes that 1 July 2026 at 8:15.
        ScopedClock clock(QDateTime(QDate(2026, 7, 1), QTime(12, 0)));
        EXPECT_NEAR(r->GetItemAsTime(rg, QStringLiteral("time")), EncodeDateTime(2026, 7, 1, 8, 15, 0, 0), 1e-9);
    }
    // "abc" is not a number, so the integer reader returns its default: 0 when none is given, 9
    // when that is passed. The same item still reads as a string.
    EXPECT_EQ(r->GetItemAsInteger(rg, QStringLiteral("odd")), 0);
    EXPECT_EQ(r->GetItemAsInteger(rg, QStringLiteral("odd"), 9), 9);
    EXPECT_EQ(r->GetItemAsString(rg, QStringLiteral("odd")), QStringLiteral("abc"));
    EXPECT_TRUE(r->NodeExists(rg, QStringLiteral("ODD")));
    EXPECT_FALSE(r->NodeExists(rg, QStringLiteral("gone")));
    // An empty ID takes the first ITEM whatever its ID.
    EXPECT_EQ(r->GetItemAsString(rg, QString()), QStringLiteral("A & \"B\" <C>"));

    // Missing items give the defaults.
    EXPECT_EQ(r->GetItemAsString(rg, QStringLiteral("gone")), QString());
    EXPECT_EQ(r->GetItemAsHtml(rg, QStringLiteral("gone")), QString());
    EXPECT_EQ(r->GetItemAsInteger(rg, QStringLiteral("gone"), 4), 4);
    EXPECT_TRUE(r->GetItemAsBoolean(rg, QStringLiteral("gone"), true));
    EXPECT_FALSE(r->GetItemAsBoolean(rg, QStringLiteral("gone")));
    EXPECT_EQ(r->GetItemAsDateTime(rg, QStringLiteral("gone")), 0);
    EXPECT_EQ(r->GetItemAsTime(rg, QStringLiteral("gone")), 0);
    EXPECT_EQ(r->GetItemAsFloat(rg, QStringLiteral("gone")), 0);
    // Readers look at direct children only.
    EXPECT_EQ(r->GetItemAsString(r->Action, QStringLiteral("name")), QString());
}

TEST(OrvaneXml, StreamsFilesAndClearing)
{
    TTestMessage m(QStringLiteral("X"));
    TMemoryStream stream(QByteArray(4000, '#'));
    // The position must not matter to saving: the message is expected from the first byte, not
    // from byte 100.
    stream.SetPosition(100);
    m.SaveToStream(stream);
    // In a stream the message gets the UTF-8 byte order mark in front and a CRLF behind, neither
    // of which is part of AsUnicodeString.
    const QByteArray written = QByteArray("\xEF\xBB\xBF") + m.AsUnicodeString().toUtf8() + "\r\n";
    EXPECT_EQ(stream.Data().left(written.size()), written);
    // The stream is not truncated: the old bytes after the message stay.
    EXPECT_EQ(stream.Size(), 4000);

    TMemoryStream exact(written);
    // Loading has to go back to the beginning by itself, since nothing is left to read from here.
    exact.SetPosition(exact.Size());
    TTestMessage fromStream;
    fromStream.LoadFromStream(exact);
    EXPECT_EQ(fromStream.AsUnicodeString(), m.AsUnicodeString());
    EXPECT_EQ(fromStream.Loads, 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.xml"));
    m.SaveToFile(path);
    TTestMessage fromFile;
    // The earlier document must be replaced completely by the file and not mixed with it; each of
    // the two loads calls AfterLoad.
    fromFile.LoadFromString(QStringLiteral("<old/>"));
    fromFile.LoadFromFile(path);
    EXPECT_EQ(fromFile.AsUnicodeString(), m.AsUnicodeString());
    EXPECT_EQ(fromFile.Loads, 2);
    EXPECT_THROW(fromFile.LoadFromFile(dir.filePath(QStringLiteral("missing.xml"))), EFOpenError);

    // A document without the root leaves the family's root unset.
    TTestMessage foreign;
    foreign.LoadFromString(QStringLiteral("<OTHER/>"));
    EXPECT_EQ(foreign.XmlRoot(), nullptr);
    // The foreign element was loaded all the same, so a null root does not mean an empty document.
    EXPECT_FALSE(foreign.IsEmpty());

    // Clearing never leaves the root pointing at a freed element.
    m.Clear();
    EXPECT_TRUE(m.IsEmpty());
    EXPECT_EQ(m.XmlRoot(), m.XmlDoc()->Document());
    EXPECT_EQ(m.AsUnicodeString(), kProlog);
    TOrvaneXml plain;
    TXMLNode* root = plain.XmlDoc()->Document()->Nodes().Add(QStringLiteral("ORVANEXML"));
    plain.SetXmlRoot(root);
    // The root set above belongs to the tree that this load discards. The base class does not look
    // for a new ORVANEXML element and falls back to the document.
    plain.LoadFromString(QStringLiteral("<ORVANEXML/>"));
    EXPECT_EQ(plain.XmlRoot(), plain.XmlDoc()->Document());
    // With the document as root, the group becomes a sibling of ORVANEXML and not its child. A
    // family that wants it inside must find its root in AfterLoad.
    plain.AddGroup(plain.XmlRoot(), QStringLiteral("G"));
    EXPECT_EQ(plain.AsUnicodeString(), kProlog + QStringLiteral("<ORVANEXML /><GROUP ID=\"G\" />"));
}
