#include "reports/matches/QROOPPrintables.h"

#include "controls/OrvaneOrderOfPlay.h"
#include "foundation/Helpers.h"
#include "model/core/Tournament.h"
#include "model/finance/TournamentInformation.h"
#include "model/schedule/Schedule.h"
#include "platform/rtl/SysUtils.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/matches/OOPSections.h"


namespace {

// Pens in tenths of a millimetre: outer frames and the lines inside.
constexpr int OuterPen = 4;
constexpr int InnerPen = 1;
// The line-number column and the court-heading row, in tenths of a millimetre.
constexpr double NumberColumnWidth = 150;
constexpr double HeadingRowHeight = 60;
// A cell's font starts large and comes down to fit its line; texts may come down further to fit the width.
constexpr int CellStartPoints = 40;
constexpr int CellLowestPoints = 5;
constexpr int TextLowestPoints = 4;

// The face the printables write in: the report's, regular.
QFont ReportFace(const TQRPrintable& printable)
{
    QFont font = printable.ParentReport() ? printable.ParentReport()->Font : QFont();
    font.setBold(false);
    font.setItalic(false);
    return font;
}

// A box from its edges; right and bottom are the first pixels outside.
QRectF Box(int left, int top, int right, int bottom)
{
    return QRectF(left, top, right - left, bottom - top);
}

void FrameBox(TCanvas& canvas, const QRectF& r)
{
    canvas.Brush = Qt::NoBrush;
    canvas.Rectangle(r);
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

// The notes keep the carriage returns of the stored texts; each one starts a new printed line.
QString PrintedLines(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

const TTournamentInformation* Information()
{
    return ::Tournament ? ::Tournament->TournamentInformation : nullptr;
}

} // namespace

// --- TQROOPSection ---

TQROOPSection::TQROOPSection()
{
    Name = QStringLiteral("QROOPSection");
}

void TQROOPSection::Print(double ofsX, double ofsY)
{
    TQRPrintable::Print(ofsX, ofsY);
    if (!Drawing() || !OOPSection || !OOPSection->OrvaneOrderOfPlay || !OOPSection->OrvaneOrderOfPlay->OrderOfPlay())
        return;
    DrawOOPSection(PrintRect(ofsX, ofsY));
}

void TQROOPSection::DrawOOPSection(const QRect& r)
{
    const TOrderOfPlay& oop = *OOPSection->OrvaneOrderOfPlay->OrderOfPlay();
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    canvas.Font = ReportFace(*this);
    canvas.FontColor = Qt::black;

    const int left = r.left();
    const int top = r.top();
    SetReportPen(&printer, canvas, psSolid, OuterPen);
    FrameBox(canvas, QRectF(r));
    SetReportPen(&printer, canvas, psSolid, InnerPen);

    const int numberRight = left + printer.XSize(NumberColumnWidth);
    const int headingBottom = top + printer.YSize(HeadingRowHeight);
    const int lines = OOPSection->Y2 - OOPSection->Y1 + 1;
    const int columns = OOPSection->X2 - OOPSection->X1 + 1;
    if (lines < 1 || columns < 1)
        return;
    double h = double(r.height() - (headingBottom - top)) / lines;
    const double w = double(r.width() - (numberRight - left)) / columns;
    // Cells are never taller than wide; a short grid leaves blank space under it inside the frame.
    if (h > w)
        h = w;
    const auto rowTop = [&](int k) { return headingBottom + int(Round(k * h)); };
    const auto columnLeft = [&](int k) { return numberRight + int(Round(k * w)); };

    const TCourtList& printCourts = *oop.FPrintCourts;
    const int oneLine = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
    for (int i = OOPSection->Y1; i <= OOPSection->Y2; ++i) {
        const int k = i - OOPSection->Y1;
        const int cellTop = rowTop(k);
        const int cellBottom = rowTop(k + 1);
        for (int j = OOPSection->X1; j <= OOPSection->X2; ++j) {
            const int c = j - OOPSection->X1;
            const int cellLeft = columnLeft(c);
            const int cellRight = columnLeft(c + 1);
            const TCourt* court = j <= printCourts.Count() ? printCourts[j - 1] : nullptr;
            if (i == OOPSection->Y1) {
                const QRectF heading = Box(cellLeft, top, cellRight, headingBottom);
                FrameBox(canvas, heading);
                const int previousPoints = canvas.Font.pointSize();
                canvas.Font.setBold(true);
                if (court) {
                    SetPoints(canvas, 12);
                    ShrinkToWidth(canvas, court->FName, heading.width(), TextLowestPoints);
                    canvas.TextRect(heading, court->FName, oneLine);
                }
                SetPoints(canvas, previousPoints);
                canvas.Font.setBold(false);
            }
            const TOrderOfPlayItem* item =
                court ? oop.FOrderOfPlayItems->ItemByPlanning(i * 1000 + court->FID) : nullptr;
            DrawOOPCell(QRect(QPoint(cellLeft, cellTop), QPoint(cellRight - 1, cellBottom - 1)), oop, item);
        }
        const QRectF number = Box(left, cellTop, numberRight, cellBottom);
        FrameBox(canvas, number);
        canvas.Font.setBold(true);
        canvas.Font.setItalic(false);
        const int numberTop = cellTop + (cellBottom - cellTop) / 8;
        canvas.TextRect(Box(left, numberTop, numberRight, cellBottom), QString::number(i),
                        Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine);
    }
}

void TQROOPSection::DrawOOPCell(const QRect& cell, const TOrderOfPlay& oop, const TOrderOfPlayItem* item)
{
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QRectF box(cell.left(), cell.top(), cell.width(), cell.height());
    FrameBox(canvas, box);
    if (!item)
        return;

    const int lineHeight = cell.height() / oop.OOPLinesPerMatch();
    SetPoints(canvas, CellStartPoints);
    while (canvas.TextHeight(QStringLiteral("0")) > lineHeight && canvas.Font.pointSize() > CellLowestPoints)
        SetPoints(canvas, canvas.Font.pointSize() - 1);
    const int cellPoints = canvas.Font.pointSize();

    for (int line = 1; line <= oop.OOPLinesPerMatch(); ++line) {
        bool bold = false;
        bool italic = false;
        const QString text = item->GetString(oop.LineType(line), bold, italic, vsNormal);
        canvas.Font.setBold(bold);
        canvas.Font.setItalic(italic);
        if (text.isEmpty())
            continue;
        ShrinkToWidth(canvas, text, box.width(), TextLowestPoints);
        const QRectF band(box.left(), box.top() + lineHeight * (line - 1), box.width(), lineHeight);
        // Clipped at the cell's edges: a text too wide even at the smallest size is cut, not run on.
        canvas.TextRect(band, text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine);
        SetPoints(canvas, cellPoints);
    }
}

// --- TQROOPFooter ---

TQROOPFooter::TQROOPFooter()
{
    Name = QStringLiteral("QROOPFooter");
}

void TQROOPFooter::Print(double ofsX, double ofsY)
{
    TQRPrintable::Print(ofsX, ofsY);
    if (!Drawing())
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QRect r = PrintRect(ofsX, ofsY);
    const int L = r.left();
    const int T = r.top();
    const int R = r.left() + r.width();
    const int B = r.top() + r.height();
    const int xA = R - printer.XSize(900);
    const int xD = R - printer.XSize(600);
    const int xF = R - printer.XSize(300);
    const int yMiddle = T + printer.YSize(40);
    const int lefts[] = {L, xA, xD, xF};
    const int rights[] = {xA, xD, xF, R};

    SetReportPen(&printer, canvas, psSolid, OuterPen);
    FrameBox(canvas, QRectF(r));
    SetReportPen(&printer, canvas, psSolid, InnerPen);
    for (int cell = 0; cell < 4; ++cell) {
        FrameBox(canvas, Box(lefts[cell], T, rights[cell], yMiddle));
        FrameBox(canvas, Box(lefts[cell], yMiddle, rights[cell], B));
    }

    const TTournamentInformation* info = Information();
    const QString space(QLatin1Char(' '));
    canvas.Font = ReportFace(*this);
    canvas.FontColor = Qt::black;

    const int topRow = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    const auto topCell = [&](int cell, const QString& text) {
        canvas.TextRect(Box(lefts[cell], T, rights[cell], yMiddle), text, topRow);
    };
    canvas.Font.setBold(true);
    SetPoints(canvas, 8);
    if (OOP)
        topCell(0, space + OOP->FText1);
    canvas.Font.setBold(false);
    SetPoints(canvas, 7);
    topCell(1, space + QStringLiteral("Order of Play released"));
    topCell(2, space + QStringLiteral("Tournament Director"));
    topCell(3, space + (info ? info->FRefereeTitle : QString()));

    const auto bottomCell = [&](int cell, const QString& text, Qt::Alignment horizontal) {
        canvas.TextRect(Box(lefts[cell], yMiddle, rights[cell], B), PrintedLines(text), int(horizontal | Qt::AlignTop));
    };
    if (OOP)
        bottomCell(0, space + OOP->FText2 + QLatin1Char('\r') + space + OOP->FText3, Qt::AlignLeft);
    if (Released != 0) {
        const QString when = FormatDateTime(QStringLiteral("dd mmm yyyy "), Released) + TimeToDisplayText(Released);
        bottomCell(1, QLatin1Char('\r') + space + when.toUpper(), Qt::AlignHCenter);
    }
    bottomCell(2, QLatin1Char('\r') + space + (info ? info->FDirector : QString()), Qt::AlignLeft);
    bottomCell(3, QLatin1Char('\r') + space + (info ? info->FReferee : QString()), Qt::AlignLeft);
}
