// The table leaving the screen: recordings for the printer, an HTML table for published pages and the
// body of an XSL template for a draw sheet.
#include "controls/OrvaneTable.h"
#include "platform/rtl/StringList.h"

#include <QPainter>
#include <QPicture>
#include <vector>

namespace {

// Sets a flag for the length of a call, whatever way the call ends.
class TFlagScope {
  public:
    // The flag ends as false, not as its earlier value, so two scopes on the same flag must not be
    // nested.
    explicit TFlagScope(bool& flag) : FFlag(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    // A copy would clear the flag at its own end, while the first scope is still running.
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

  private:
    bool& FFlag;
};

// What AsXSL writes for a cell: its own text, an entry's first or second line, the entry's fields,
// or the empty fields.
enum TXSLCellType { xslNone, xslLine1, xslLine2, xslFields, xslEmpty };

// One visible cell in the grid that AsXSL marks before writing. Tag names the entry and is used
// only for lines and fields; Text is written only for xslNone.
struct TXSLCell {
    int Tag = 0;
    TXSLCellType CellType = xslNone;
    bool FrameRight = false;
    bool FrameBottom = false;
    QString Text;
};
using TXSLCellRow = std::vector<TXSLCell>;
using TXSLRows = std::vector<TXSLCellRow>;

// Cells that line up in equal widths share one HTML table; a change of widths starts a new one.
QString HtmlRowSignature(const TOrvaneTableRow* row)
{
    // Widths 30, 0 and 120 give "30-0-120-". The dash keeps 1 and 23 apart from 12 and 3, and a
    // hidden cell still counts, as 0.
    QString signature;
    for (const TOrvaneTableCell* cell : row->OrvaneTableCells)
        signature += QString::number(cell->Width()) + QLatin1Char('-');
    return signature;
}

QString HtmlCellText(const TOrvaneTableCell* cell)
{
    QString text;
    const int count = cell->Items.Count();
    for (int i = 0; i < count; ++i) {
        const TOrvaneTableCellItem* item = cell->Items[i];
        // Names reach published pages: the text is escaped before the table's own mark-up is added.
        QString itemText = item->Text.toHtmlEscaped();
        const int lineBreak = itemText.indexOf(QLatin1String("\r\n"));
        if (lineBreak >= 0)
            itemText.replace(lineBreak, 2, QStringLiteral("<BR>"));
        // An empty item is given a non-breaking space so that it still takes up a line among the
        // cell's other items.
        if (itemText.isEmpty())
            itemText = QStringLiteral("&nbsp;");
        if (item->FontBold)
            itemText = QStringLiteral("<B>") + itemText + QStringLiteral("</B>");
        text += QStringLiteral("<NOBR>") + itemText + QStringLiteral("</NOBR>");
        if (i < count - 1)
            text += QStringLiteral("<br>");
    }
    return text.isEmpty() ? QStringLiteral("&nbsp;") : text;
}

void RaiseXSLPositionError()
{
    throw EListError(QStringLiteral("Argument out of range"));
}

} // namespace

// The result is never null: while the table is not shown, callers get a picture without a bounding
// rectangle and return it with nothing painted.
std::unique_ptr<QPicture> TCustomOrvaneTable::NewRecording(int width, int height) const
{
    auto recording = std::make_unique<QPicture>();
    if (IsShown())
        recording->setBoundingRect(QRect(0, 0, width, height));
    return recording;
}

std::unique_ptr<QPicture> TCustomOrvaneTable::PaintToMetaFile()
{
    const int width = TotalColWidth();
    const int height = TotalRowHeight();
    std::unique_ptr<QPicture> recording = NewRecording(width, height);
    if (!IsShown())
        return recording;
    QPainter canvas(recording.get());
    // IsPrinting has to be set before PaintCells runs, because the layout takes its scroll offsets
    // as 0 while printing; otherwise a scrolled table would be recorded shifted.
    TFlagScope printing(IsPrinting);
    canvas.setFont(font());
    // The border is left out on both sides: with a border of 1 and a width of 500, cells are
    // painted from 1 on over 498 units.
    PaintCells(canvas, FBorderWidth, FBorderWidth, width - 2 * FBorderWidth, height - 2 * FBorderWidth);
    canvas.end();
    return recording;
}

std::unique_ptr<QPicture> TCustomOrvaneTable::PaintHeaderToMetaFile()
{
    constexpr int HeaderWidth = 690;
    constexpr int HeaderHeight = 100;
    std::unique_ptr<QPicture> recording = NewRecording(HeaderWidth, HeaderHeight);
    if (!IsShown())
        return recording;
    QPainter canvas(recording.get());
    QFont headerFont = font();
    headerFont.setFamily(QStringLiteral("tahoma"));
    canvas.setFont(headerFont);
    PaintHeader(canvas, 0, 0, HeaderWidth, HeaderHeight);
    // The painter finishes when it goes out of scope. It points at the picture itself, which stays
    // where it is when the pointer is handed to the caller.
    return recording;
}

std::unique_ptr<QPicture> TCustomOrvaneTable::PaintFooterToMetaFile()
{
    // Every table view hands the printer an empty footer one unit high.
    return NewRecording(690, 1);
}

// Writes the rows in order, opening a table when the signature changes and closing it when the
// next one differs. Signatures "30-50-", "30-50-" and "40-" give one table of two rows and a
// second table of one row.
void TCustomOrvaneTable::AsHTML(TStringList* HTML)
{
    if (!HTML)
        return;
    TFlagScope exporting(Exporting);
    QString previous;
    QString current = Rows() > 0 ? HtmlRowSignature(FOrvaneTableRows[0]) : QString();
    for (int r = 0; r < Rows(); ++r) {
        const TOrvaneTableRow* row = FOrvaneTableRows[r];
        if (previous != current)
            HTML->Add(QStringLiteral("<table border=\"0\" align=\"center\" cellspacing=\"0\" cellpadding=\"1\">"));
        HTML->Add(QStringLiteral(" <TR>"));
        for (TOrvaneTableCell* cell : row->OrvaneTableCells) {
            if (!cell->Visible)
                continue;
            // The view refreshes the cell first, since the text and frames read below may depend
            // on it. Overrides must cope with the null canvas.
            UpdateCellInformation(cell, nullptr);
            const QString text = HtmlCellText(cell);
            // The letters come in the fixed order t, b, l, r, so a cell framed at the top, bottom
            // and right gets the class bordertbr. A style sheet has to use the same order.
            QString letters;
            if (cell->FrameTop)
                letters += QLatin1Char('t');
            if (cell->FrameBottom)
                letters += QLatin1Char('b');
            if (cell->FrameLeft)
                letters += QLatin1Char('l');
            if (cell->FrameRight)
                letters += QLatin1Char('r');
            const QString classText = letters.isEmpty() ? QString() : QStringLiteral("class=\"border%1\"").arg(letters);
            // Passing both texts to one arg call fills the places in a single pass, so a cell text
            // containing "%1" is written as it stands.
            HTML->Add(QStringLiteral("  <TD width = \"20\" %1>%2</TD>").arg(classText, text));
        }
        HTML->Add(QStringLiteral(" </TR>"));
        previous = current;
        // After the last row the signature is empty, which differs from that of a row with cells
        // and so closes the last table.
        current = r + 1 < Rows() ? HtmlRowSignature(FOrvaneTableRows[r + 1]) : QString();
        if (previous != current)
            HTML->Add(QStringLiteral("</table><BR>"));
    }
}

// Works in three steps: copy the visible cells into a grid, mark in it where entries and their
// fields go, then write one table row per grid row. Unlike AsHTML it does not call
// UpdateCellInformation, so it takes the cells as they currently stand.
void TCustomOrvaneTable::AsXSL(TStringList* HTML)
{
    if (!HTML)
        return;
    TXSLRows rows;
    rows.reserve(size_t(Rows()));
    for (const TOrvaneTableRow* row : FOrvaneTableRows) {
        TXSLCellRow& xslRow = rows.emplace_back();
        for (const TOrvaneTableCell* cell : row->OrvaneTableCells) {
            // Hidden cells are dropped here, so the positions used from now on count visible cells
            // and can be lower than Col().
            if (!cell->Visible)
                continue;
            TXSLCell xslCell;
            // An item type of 1 in the cell's first item marks the first line of an entry, and the
            // cell's tag becomes the entry's number.
            if (cell->Items.Count() > 0 && cell->Items[0]->ItemType == 1) {
                xslCell.CellType = xslLine1;
                xslCell.Tag = cell->Tag;
            }
            if (cell->Col() == 0 && cell->Items.Count() > 0 && !cell->Items[0]->Text.isEmpty())
                xslCell.Text = cell->Items[0]->Text;
            xslCell.FrameRight = cell->FrameRight;
            xslCell.FrameBottom = cell->FrameBottom;
            xslRow.push_back(xslCell);
        }
    }

    // An entry's second line sits below its first; when the first line is in the third column, the second
    // column of its row carries the entry's fields and the second column of every later row the empty ones.
    // Every position is checked before it is touched, and nothing is written until all marks are made.
    const size_t rowCount = rows.size();
    // Later marks replace earlier ones. With first lines in the third column of rows 1 and 3, row
    // 1 gets its fields and the rows below are set to empty; row 3 then puts its own fields over
    // that mark.
    for (size_t a = 0; a < rowCount; ++a) {
        for (size_t k = 0; k < rows[a].size(); ++k) {
            if (rows[a][k].CellType != xslLine1)
                continue;
            const int tag = rows[a][k].Tag;
            if (a + 1 < rowCount) {
                // Rows can differ in length, so the row below may have no cell at this position;
                // the export then ends with EListError.
                if (k >= rows[a + 1].size())
                    RaiseXSLPositionError();
                rows[a + 1][k].Tag = tag;
                rows[a + 1][k].CellType = xslLine2;
                if (k == 2) {
                    for (size_t b = a + 1; b < rowCount; ++b) {
                        if (rows[b].size() < 2)
                            RaiseXSLPositionError();
                        rows[b][1].Tag = 0;
                        rows[b][1].CellType = xslEmpty;
                    }
                }
            }
            // This also holds for an entry in the last row, which has no second line. Position 1
            // needs no check, since a row with a position 2 has it.
            if (k == 2) {
                rows[a][1].Tag = tag;
                rows[a][1].CellType = xslFields;
            }
        }
    }

    for (const TXSLCellRow& xslRow : rows) {
        HTML->Add(QStringLiteral("    <tr>"));
        for (size_t k = 0; k < xslRow.size(); ++k) {
            const TXSLCell& cell = xslRow[k];
            QString letters;
            if (cell.FrameBottom)
                letters += QLatin1Char('b');
            // The right line is left out for the first two visible cells; from the third on, a
            // cell with both lines gets line_br.
            if (cell.FrameRight && k > 1)
                letters += QLatin1Char('r');
            const QString classText = letters.isEmpty() ? QString() : QStringLiteral(" class=\"line_%1\"").arg(letters);
            switch (cell.CellType) {
            case xslLine1:
            case xslLine2:
                // The tag becomes part of the path: a first line with tag 7 selects
                // draw/items/item7/line1.
                HTML->Add(QStringLiteral("      <td%1>&#160;<xsl:apply-templates select=\"draw/items/item%2/%3\"/>"
                                         "&#160;</td>")
                              .arg(classText)
                              .arg(cell.Tag)
                              .arg(cell.CellType == xslLine1 ? QStringLiteral("line1") : QStringLiteral("line2")));
                break;
            // Neither the fields nor the empty ones get a td or a class here; what appears in
            // their place comes from the applied template.
            case xslFields:
                HTML->Add(
                    QStringLiteral("      <xsl:apply-templates select=\"draw/items/item%1/fields\"/>").arg(cell.Tag));
                break;
            case xslEmpty:
                HTML->Add(QStringLiteral("      <xsl:apply-templates select=\"draw/fields/empty\"/>"));
                break;
            case xslNone:
                HTML->Add(QStringLiteral("      <td%1>%2&#160;</td>").arg(classText, cell.Text));
                break;
            }
        }
        HTML->Add(QStringLiteral("    </tr>"));
    }
}
