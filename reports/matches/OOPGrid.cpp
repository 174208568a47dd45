/*
 * Cuts a table of courts by lines into page sections and draws one section on a report canvas.
 * CutGridSections gives the bounds, DrawCourtGrid turns them into pixel edges and paints the
 * frame, headings and line numbers, and the caller's callbacks fill the cells with the help of the
 * cell functions at the end. They all share the canvas font: a size lowered to fit one text is put
 * back afterwards, while bold and italic can carry over from one step to the next.
 */
#include "reports/matches/OOPGrid.h"

#include "foundation/Helpers.h"
#include "model/schedule/Schedule.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/matches/OOPReportParts.h"

#include <cmath>

namespace {

// The line-number column and the court-heading row, in tenths of a millimetre.
constexpr double NumberColumnWidth = 150;
constexpr double HeadingRowHeight = 60;
// A cell's font starts large and comes down to fit its line; texts may come down further to fit the width.
constexpr int CellStartPoints = 40;
constexpr int CellLowestPoints = 5;
constexpr int TextLowestPoints = 4;

// The least whole number not below n / d, computed in floating point as the page counts always were.
int CeilQuotient(int n, int d)
{
    // The operands become double before the division: 7 / 3 in whole numbers would already be 2,
    // while the ceiling of 2.33 is 3.
    return int(std::ceil(double(n) / double(d)));
}

void SetPoints(TCanvas& canvas, int points)
{
    canvas.Font.setPointSize(points);
}

// Lowers the font a point at a time while the text is wider than width, not below lowest.
void ShrinkToWidth(TCanvas& canvas, const QString& text, double width, int lowest)
{
    while (canvas.TextWidth(text) > width && canvas.Font.pointSize() > lowest)
        SetPoints(canvas, canvas.Font.pointSize() - 1);
}

QRectF CellBox(const QRect& cell)
{
    // Built from width and height because QRect's right() and bottom() name the last pixel inside:
    // a cell at 100 that is 50 wide has right() 149.
    return QRectF(cell.left(), cell.top(), cell.width(), cell.height());
}

} // namespace

std::vector<TGridSectionBounds> CutGridSections(int columns, int lines, int columnsPerPage, int linesPerPage)
{
    // Evenly spread means 10 columns at 8 per page become 1-5 and 6-10, not 8 and 2. With 7
    // columns at 4 per page the sections are 1-4 and 5-8, the last one running past column 7 so
    // that the cells stay equally wide. The floor of 1 keeps the divisions below from dividing by
    // 0.
    const int across = std::max(1, CeilQuotient(columns, columnsPerPage));
    const int down = std::max(1, CeilQuotient(lines, linesPerPage));
    const int c = CeilQuotient(columns, across);
    const int l = CeilQuotient(lines, down);
    std::vector<TGridSectionBounds> sections;
    for (int i = 0; i < down; ++i)
        for (int j = 0; j < across; ++j)
            sections.push_back({c * j + 1, c * (j + 1), l * i + 1, l * (i + 1)});
    return sections;
}

QFont OOPReportFont(int points, bool bold)
{
    QFont font(QString::fromLatin1(OOPReportFontFamily), points);
    font.setBold(bold);
    return font;
}

QRectF GridBox(int left, int top, int right, int bottom)
{
    return QRectF(left, top, right - left, bottom - top);
}

void FrameGridBox(TCanvas& canvas, const QRectF& r)
{
    // Without a brush only the outline is drawn; a filled rectangle would cover what already
    // stands in the box.
    canvas.Brush = Qt::NoBrush;
    canvas.Rectangle(r);
}

QFont GridReportFace(const TQRPrintable& printable)
{
    // A printable outside a report falls back to the application's default font.
    QFont font = printable.ParentReport() ? printable.ParentReport()->Font : QFont();
    font.setBold(false);
    font.setItalic(false);
    return font;
}

void DrawCourtGrid(const TQRPrintable& printable, const QRect& r, const TGridSectionBounds& section,
                   const std::function<const TCourt*(int j)>& court, const std::function<void(int i)>& startLine,
                   const std::function<void(int i, int j, const QRect& cell)>& drawCell)
{
    TQRPrinter& printer = printable.QRPrinter();
    TCanvas& canvas = printer.Canvas();
    canvas.Font = GridReportFace(printable);
    canvas.FontColor = Qt::black;

    const int left = r.left();
    const int top = r.top();
    SetReportPen(&printer, canvas, psSolid, GridOuterPen);
    FrameGridBox(canvas, QRectF(r));
    // This pen stays set for the headings, cells and numbers, so a drawCell that changes it also
    // changes the boxes drawn after it.
    SetReportPen(&printer, canvas, psSolid, GridInnerPen);

    const int numberRight = left + printer.XSize(NumberColumnWidth);
    const int headingBottom = top + printer.YSize(HeadingRowHeight);
    const int lines = section.Y2 - section.Y1 + 1;
    const int columns = section.X2 - section.X1 + 1;
    if (lines < 1 || columns < 1)
        return;
    // With 900 pixels under the headings, 3 lines give h = 300; if w is 200, h drops to 200 and
    // the last 300 pixels stay blank.
    double h = double(r.height() - (headingBottom - top)) / lines;
    const double w = double(r.width() - (numberRight - left)) / columns;
    // Cells are never taller than wide; a short grid leaves blank space under it inside the frame.
    if (h > w)
        h = w;
    // Each edge is rounded from the full product instead of adding up rounded heights, so errors
    // do not pile up and one cell's bottom is the next one's top. With h = 33.4 the edges lie 0,
    // 33, 67 and 100 below the headings.
    const auto rowTop = [&](int k) { return headingBottom + int(Round(k * h)); };
    const auto columnLeft = [&](int k) { return numberRight + int(Round(k * w)); };

    const int oneLine = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    for (int i = section.Y1; i <= section.Y2; ++i) {
        const int k = i - section.Y1;
        const int cellTop = rowTop(k);
        const int cellBottom = rowTop(k + 1);
        if (startLine)
            startLine(i);
        for (int j = section.X1; j <= section.X2; ++j) {
            const int c = j - section.X1;
            const int cellLeft = columnLeft(c);
            const int cellRight = columnLeft(c + 1);
            if (i == section.Y1) {
                const QRectF heading = GridBox(cellLeft, top, cellRight, headingBottom);
                FrameGridBox(canvas, heading);
                const TCourt* headed = court(j);
                // startLine has already run and may have chosen the size for this line's cells, so
                // the heading must give it back.
                const int previousPoints = canvas.Font.pointSize();
                canvas.Font.setBold(true);
                if (headed) {
                    SetPoints(canvas, 12);
                    ShrinkToWidth(canvas, headed->FName, heading.width(), TextLowestPoints);
                    canvas.TextRect(heading, headed->FName, oneLine);
                }
                SetPoints(canvas, previousPoints);
                canvas.Font.setBold(false);
            }
            // A QRect made from two points includes both, hence the - 1: edges 100 and 150 give a
            // cell 50 wide that does not overlap its neighbour.
            drawCell(i, j, QRect(QPoint(cellLeft, cellTop), QPoint(cellRight - 1, cellBottom - 1)));
        }
        const QRectF number = GridBox(left, cellTop, numberRight, cellBottom);
        FrameGridBox(canvas, number);
        // Only bold and italic are set for the number; its size is the one the line's last cell
        // left on the canvas.
        canvas.Font.setBold(true);
        canvas.Font.setItalic(false);
        const int numberTop = cellTop + (cellBottom - cellTop) / 8;
        canvas.TextRect(GridBox(left, numberTop, numberRight, cellBottom), QString::number(i),
                        Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine);
    }
}

void FrameGridCell(TCanvas& canvas, const QRect& cell)
{
    FrameGridBox(canvas, CellBox(cell));
}

// Starts from the largest size every time, so the result does not depend on the previous cell. The
// returned size is what PrintGridCellLine expects as cellPoints.
int FitGridCellPoints(TCanvas& canvas, int lineHeight)
{
    SetPoints(canvas, CellStartPoints);
    while (canvas.TextHeight(QStringLiteral("0")) > lineHeight && canvas.Font.pointSize() > CellLowestPoints)
        SetPoints(canvas, canvas.Font.pointSize() - 1);
    return canvas.Font.pointSize();
}

void PrintGridCellLine(TCanvas& canvas, const QRect& cell, int lineHeight, int line, const QString& text, bool bold,
                       bool italic, int cellPoints)
{
    canvas.Font.setBold(bold);
    canvas.Font.setItalic(italic);
    if (text.isEmpty())
        return;
    const QRectF box = CellBox(cell);
    ShrinkToWidth(canvas, text, box.width(), TextLowestPoints);
    const QRectF band(box.left(), box.top() + lineHeight * (line - 1), box.width(), lineHeight);
    // Clipped at the cell's edges: a text too wide even at the smallest size is cut, not run on.
    canvas.TextRect(band, text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine);
    // ShrinkToWidth only lowers the size, so without this one wide text would leave the following
    // lines small as well.
    SetPoints(canvas, cellPoints);
}
