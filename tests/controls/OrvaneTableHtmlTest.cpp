// The table written as HTML for published pages and as the body of a draw sheet's XSL template.
#include "TableFixture.h"
#include "platform/rtl/StringList.h"

namespace {

// Outputs are compared as whole lines, so this must match what AsHTML writes character for
// character. Counting it tells a test how many tables were opened.
const QString HtmlTableLine =
    QStringLiteral("<table border=\"0\" align=\"center\" cellspacing=\"0\" cellpadding=\"1\">");
const QString HtmlTableEnd = QStringLiteral("</table><BR>");

// Turns the list into a QStringList so that one EXPECT_EQ can compare a whole output, and count,
// filter and indexing work on it.
QStringList ListLines(const TStringList& list)
{
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i)
        lines << list.Strings(i);
    return lines;
}

// An empty classText still leaves the space before the closing bracket. Both arguments go into one
// arg call, so a percent marker inside the first value is not replaced by the second.
QString CellLine(const QString& classText, const QString& text)
{
    return QStringLiteral("  <TD width = \"20\" %1>%2</TD>").arg(classText, text);
}

} // namespace

using TableHtmlTest = TableTest;

// Two rows of three cells give 12 lines: the table line, two rows of 1 + 3 + 1 lines, and the end
// line.
TEST_F(TableHtmlTest, RowsOfEqualWidthsShareOneTable)
{
    AddRow({30, 40, 30});
    AddRow({30, 40, 30});
    TStringList html;
    Table.AsHTML(&html);
    const QString empty = CellLine(QString(), QStringLiteral("&nbsp;"));
    EXPECT_EQ(ListLines(html), QStringList({HtmlTableLine, " <TR>", empty, empty, empty, " </TR>", " <TR>", empty,
                                            empty, empty, " </TR>", HtmlTableEnd}));
    // The other expectations are built with CellLine, so its result is checked once against text
    // written out in full.
    EXPECT_EQ(empty, QStringLiteral("  <TD width = \"20\" >&nbsp;</TD>"));
}

TEST_F(TableHtmlTest, AChangedWidthStartsASecondTable)
{
    AddRow({30, 40, 30});
    AddRow({30, 40, 30});
    // GetCell takes the column first, then the row. The second row becomes 30, 41, 30 against 30,
    // 40, 30 above it.
    Table.GetCell(1, 1)->SetWidth(41);
    TStringList html;
    Table.AsHTML(&html);
    const QStringList lines = ListLines(html);
    EXPECT_EQ(lines.count(HtmlTableLine), 2);
    EXPECT_EQ(lines.count(HtmlTableEnd), 2);
    // Two tables of one row each make 2 * (1 + 5 + 1) = 14 lines, so the first table ends at index
    // 6 and the second opens at index 7.
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines[6], HtmlTableEnd);
    EXPECT_EQ(lines[7], HtmlTableLine);

    // A hidden cell writes no cell but still counts in the widths ("0-").
    Table.GetCell(1, 1)->SetWidth(40);
    // With the width back at 40, the hidden cell is the sole difference between the rows. Six
    // cells less the hidden one leave the five counted below.
    Table.GetCell(2, 1)->Visible = false;
    html.Clear();
    Table.AsHTML(&html);
    EXPECT_EQ(ListLines(html).count(HtmlTableLine), 2);
    EXPECT_EQ(ListLines(html).filter(QStringLiteral("<TD")).size(), 5);
}

TEST_F(TableHtmlTest, CellTexts)
{
    struct HtmlTextCase {
        const char* Name;
        std::vector<std::pair<QString, bool>> Items; // text, bold
        QString Expected;
    };
    // Expected is the content of the single cell. Markup is wrapped around each item after its
    // text is escaped, and a cell without items gets a bare space entity with no NOBR around it.
    const std::vector<HtmlTextCase> cases = {
        {"line break", {{"A\r\nB", false}}, "<NOBR>A<BR>B</NOBR>"},
        {"second line break stays", {{"A\r\nB\r\nC", false}}, "<NOBR>A<BR>B\r\nC</NOBR>"},
        {"escaped", {{"x & <y>", false}}, "<NOBR>x &amp; &lt;y&gt;</NOBR>"},
        {"quotes escaped", {{"\"Ace\" O'Neil", false}}, "<NOBR>&quot;Ace&quot; O'Neil</NOBR>"},
        {"bold and plain", {{"x", true}, {"y", false}}, "<NOBR><B>x</B></NOBR><br><NOBR>y</NOBR>"},
        {"empty item", {{"", false}}, "<NOBR>&nbsp;</NOBR>"},
        {"bold escaped", {{"<B>", true}}, "<NOBR><B>&lt;B&gt;</B></NOBR>"},
        {"no items", {}, "&nbsp;"},
    };
    for (const HtmlTextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Drops the row of the previous case together with its items, so that AddRow makes row 0
        // again.
        Table.SetRows(0);
        AddRow({30});
        for (const auto& [text, bold] : c.Items)
            AddItem(0, 0, text)->FontBold = bold;
        TStringList html;
        Table.AsHTML(&html);
        // One row of one cell gives five lines, with the cell at index 2. ASSERT stops here if
        // that line may not exist.
        ASSERT_EQ(html.Count(), 5);
        EXPECT_EQ(html.Strings(2), CellLine(QString(), c.Expected));
    }
}

TEST_F(TableHtmlTest, FrameLettersFormTheClass)
{
    AddRow({30, 30, 30});
    TOrvaneTableCell* topRight = Table.GetCell(0, 0);
    topRight->FrameTop = true;
    topRight->FrameRight = true;
    TOrvaneTableCell* all = Table.GetCell(1, 0);
    // The flags are set in the order top, bottom, left, right, yet the letters must come out in
    // the fixed order t, b, l, r; the cell before, with top and right, gives tr.
    all->FrameRight = all->FrameLeft = all->FrameBottom = all->FrameTop = true;
    TStringList html;
    Table.AsHTML(&html);
    EXPECT_EQ(html.Strings(2), CellLine(QStringLiteral("class=\"bordertr\""), QStringLiteral("&nbsp;")));
    EXPECT_EQ(html.Strings(3), CellLine(QStringLiteral("class=\"bordertblr\""), QStringLiteral("&nbsp;")));
}

TEST_F(TableHtmlTest, ViewsRefreshCellsWhileExporting)
{
    AddRow({30, 30});
    TStringList html;
    Table.AsHTML(&html);
    // Two cells, two refreshes. Exporting must be on while they run and off again once AsHTML
    // returns.
    EXPECT_EQ(Table.UpdateCalls, 2);
    EXPECT_TRUE(Table.ExportingSeen);
    EXPECT_FALSE(Table.CanvasSeen);
    EXPECT_FALSE(Table.Exporting);
    // A null list is accepted and ends the call before any cell is refreshed, so the count stays
    // at 2.
    Table.AsHTML(nullptr);
    EXPECT_EQ(Table.UpdateCalls, 2);
}

namespace {

const QString XslRowStart = QStringLiteral("    <tr>");
const QString XslRowEnd = QStringLiteral("    </tr>");

// cls is put straight after the tag name, so a caller must pass it with its own leading space.
QString XslLine1(int tag, const QString& cls = {})
{
    return QStringLiteral("      <td%1>&#160;<xsl:apply-templates select=\"draw/items/item%2/line1\"/>&#160;</td>")
        .arg(cls)
        .arg(tag);
}
QString XslLine2(int tag, const QString& cls = {})
{
    return QStringLiteral("      <td%1>&#160;<xsl:apply-templates select=\"draw/items/item%2/line2\"/>&#160;</td>")
        .arg(cls)
        .arg(tag);
}
QString XslFields(int tag)
{
    return QStringLiteral("      <xsl:apply-templates select=\"draw/items/item%1/fields\"/>").arg(tag);
}
const QString XslEmpty = QStringLiteral("      <xsl:apply-templates select=\"draw/fields/empty\"/>");
QString XslPlain(const QString& text = {}, const QString& cls = {})
{
    return QStringLiteral("      <td%1>%2&#160;</td>").arg(cls, text);
}

} // namespace

class TableXslTest : public TableTest {
  protected:
    // Marks a cell as the start of an entry: a tag plus an item of type 1. The tests expect line1
    // of that tag in this cell and line2 in the cell below it.
    void FirstLine(int col, int row, int tag)
    {
        Table.GetCell(col, row)->Tag = tag;
        Table.GetCell(col, row)->Items.Add()->ItemType = 1;
    }
};

TEST_F(TableXslTest, RightLinesOnlyFromTheThirdPosition)
{
    AddRow({30, 30, 30});
    for (int c = 0; c < 3; ++c) {
        Table.GetCell(c, 0)->FrameRight = true;
        // Position 0 has a right frame alone and gets no class, position 1 has right and bottom
        // and gets just line_b, and position 2 gets line_r.
        Table.GetCell(c, 0)->FrameBottom = c == 1;
    }
    AddItem(0, 0, QStringLiteral("1"));
    TStringList xsl;
    Table.AsXSL(&xsl);
    EXPECT_EQ(ListLines(xsl), QStringList({XslRowStart, XslPlain("1"), XslPlain({}, " class=\"line_b\""),
                                           XslPlain({}, " class=\"line_r\""), XslRowEnd}));
}

TEST_F(TableXslTest, EntryInTheThirdColumnTakesTheFieldsColumn)
{
    for (int r = 0; r < 7; ++r)
        AddRow({20, 20, 20, 20});
    FirstLine(2, 3, 5);
    FirstLine(3, 0, 9);
    FirstLine(2, 5, 6);
    TStringList xsl;
    Table.AsXSL(&xsl);
    const QStringList lines = ListLines(xsl);
    // Each row is a start line, four cells and an end line, so cellLine(3, 1) reads index 3 * 6 +
    // 1 + 1 = 20.
    ASSERT_EQ(lines.size(), 7 * 6);
    auto cellLine = [&](int row, int pos) { return lines[row * 6 + 1 + pos]; };
    EXPECT_EQ(cellLine(0, 3), XslLine1(9));
    EXPECT_EQ(cellLine(1, 3), XslLine2(9));
    // Row 2 has no entry in its third column, so the second column stays plain there.
    EXPECT_EQ(cellLine(2, 1), XslPlain());
    EXPECT_EQ(cellLine(3, 1), XslFields(5));
    EXPECT_EQ(cellLine(3, 2), XslLine1(5));
    EXPECT_EQ(cellLine(4, 1), XslEmpty);
    EXPECT_EQ(cellLine(4, 2), XslLine2(5));
    EXPECT_EQ(cellLine(5, 1), XslFields(6));
    EXPECT_EQ(cellLine(5, 2), XslLine1(6));
    EXPECT_EQ(cellLine(6, 1), XslEmpty);
    EXPECT_EQ(cellLine(6, 2), XslLine2(6));
}

TEST_F(TableXslTest, HiddenCellsDoNotCountAsPositions)
{
    AddRow({20, 20, 20, 20});
    AddRow({20, 20, 20, 20});
    // Both rows hide the same cell. Column 3 becomes position 2 in each, so fields and empty go to
    // position 1, which is column 2.
    Table.GetCell(1, 0)->Visible = false;
    Table.GetCell(1, 1)->Visible = false;
    FirstLine(3, 0, 4); // position 2 once the hidden cell is left out
    TStringList xsl;
    Table.AsXSL(&xsl);
    EXPECT_EQ(ListLines(xsl), QStringList({XslRowStart, XslPlain(), XslFields(4), XslLine1(4), XslRowEnd, XslRowStart,
                                           XslPlain(), XslEmpty, XslLine2(4), XslRowEnd}));
}

TEST_F(TableXslTest, MissingPositionStopsBeforeAnythingIsWritten)
{
    struct ShortRowCase {
        const char* Name;
        std::initializer_list<int> LaterRow;
    };
    for (const ShortRowCase& c : {ShortRowCase{"second line", {20, 20}}, ShortRowCase{"empty fields", {20}}}) {
        SCOPED_TRACE(c.Name);
        Table.SetRows(0);
        AddRow({20, 20, 20});
        AddRow({20, 20, 20});
        AddRow(c.LaterRow);
        // With two cells in the last row the entry sits in row 1, and its second line finds no
        // position 2 in row 2. With one cell the entry sits in row 0 and rows 0 and 1 are
        // complete, so the gap is in row 2.
        FirstLine(2, c.LaterRow.size() == 2 ? 1 : 0, 3);
        TStringList xsl;
        // A line that is already there shows that the failed call neither adds to the list nor
        // clears it.
        xsl.Add(QStringLiteral("<keep/>"));
        try {
            Table.AsXSL(&xsl);
            // ADD_FAILURE lets the test go on to the list check and the next case, where FAIL
            // would leave the function.
            ADD_FAILURE() << "no error";
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Argument out of range"));
        }
        EXPECT_EQ(ListLines(xsl), QStringList({"<keep/>"}));
    }
}
