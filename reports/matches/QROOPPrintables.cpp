/*
 * Draws the grid section and the notes block of the order-of-play reports onto the report
 * printer's canvas. Both Print methods run the inherited Print first and draw only when Drawing()
 * holds, so the caller must have set their fields before the report runs. The section leaves
 * headings, line numbers and layout to DrawCourtGrid and supplies two callbacks: one turns a
 * column into a court, the other finds the match planned for a cell. The footer is a table of two
 * rows and four cells whose boxes share one pair of edge arrays.
 */
#include "reports/matches/QROOPPrintables.h"

#include "controls/OrvaneOrderOfPlay.h"
#include "foundation/Helpers.h"
#include "model/core/Tournament.h"
#include "model/finance/TournamentInformation.h"
#include "model/schedule/Schedule.h"
#include "platform/rtl/SysUtils.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/matches/OOPGrid.h"
#include "reports/matches/OOPSections.h"

namespace {

// The notes keep the carriage returns of the stored texts; each one starts a new printed line.
QString PrintedLines(QString text)
{
    // Pairs go first, so "a\r\nb" becomes a single break; replacing the lone returns first would
    // turn it into two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Null while no tournament is open; the footer then still prints its captions, with blank names.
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
    // DrawOOPSection dereferences these pointers without testing them again, so each must be
    // checked here.
    if (!Drawing() || !OOPSection || !OOPSection->OrvaneOrderOfPlay || !OOPSection->OrvaneOrderOfPlay->OrderOfPlay())
        return;
    DrawOOPSection(PrintRect(ofsX, ofsY));
}

void TQROOPSection::DrawOOPSection(const QRect& r)
{
    const TOrderOfPlay& oop = *OOPSection->OrvaneOrderOfPlay->OrderOfPlay();
    const TCourtList& printCourts = *oop.FPrintCourts;
    // Columns count from 1, the list from 0. With 5 print courts and a section of columns 5 to 8,
    // columns 6 to 8 get null and stay empty.
    const auto court = [&](int j) -> const TCourt* { return j <= printCourts.Count() ? printCourts[j - 1] : nullptr; };
    DrawCourtGrid(*this, r, {OOPSection->X1, OOPSection->X2, OOPSection->Y1, OOPSection->Y2}, court, {},
                  [&](int i, int j, const QRect& cell) {
                      const TCourt* c = court(j);
                      const TOrderOfPlayItem* item =
                          c ? oop.FOrderOfPlayItems->ItemByPlanning(i * 1000 + c->FID) : nullptr;
                      DrawOOPCell(cell, oop, item);
                  });
}

void TQROOPSection::DrawOOPCell(const QRect& cell, const TOrderOfPlay& oop, const TOrderOfPlayItem* item)
{
    TCanvas& canvas = QRPrinter().Canvas();
    // Framed before the item is tested, so a cell without a match still shows its box.
    FrameGridCell(canvas, cell);
    if (!item)
        return;

    // Whole pixels: a cell of 205 pixels with 4 lines gives 51 each and leaves 1 at the bottom.
    // The font size is fitted once, so the lines of a cell share it.
    const int lineHeight = cell.height() / oop.OOPLinesPerMatch();
    const int cellPoints = FitGridCellPoints(canvas, lineHeight);
    for (int line = 1; line <= oop.OOPLinesPerMatch(); ++line) {
        // Both start false for each line, so no style carries over from the line before.
        bool bold = false;
        bool italic = false;
        const QString text = item->GetString(oop.LineType(line), bold, italic, vsNormal);
        PrintGridCellLine(canvas, cell, lineHeight, line, text, bold, italic, cellPoints);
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
    // Left plus width, because QRect::right() lies one pixel further left: left 100 and width 500
    // give 600 here, 599 there.
    const int R = r.left() + r.width();
    const int B = r.top() + r.height();
    // Measured back from the right edge in tenths of a millimetre: the last three cells are 30 mm
    // wide each and the notes cell takes what remains.
    const int xA = R - printer.XSize(900);
    const int xD = R - printer.XSize(600);
    const int xF = R - printer.XSize(300);
    const int yMiddle = T + printer.YSize(40);
    const int lefts[] = {L, xA, xD, xF};
    const int rights[] = {xA, xD, xF, R};

    SetReportPen(&printer, canvas, psSolid, GridOuterPen);
    FrameGridBox(canvas, QRectF(r));
    SetReportPen(&printer, canvas, psSolid, GridInnerPen);
    for (int cell = 0; cell < 4; ++cell) {
        FrameGridBox(canvas, GridBox(lefts[cell], T, rights[cell], yMiddle));
        FrameGridBox(canvas, GridBox(lefts[cell], yMiddle, rights[cell], B));
    }

    const TTournamentInformation* info = Information();
    const QString space(QLatin1Char(' '));
    canvas.Font = GridReportFace(*this);
    canvas.FontColor = Qt::black;

    const int topRow = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    const auto topCell = [&](int cell, const QString& text) {
        canvas.TextRect(GridBox(lefts[cell], T, rights[cell], yMiddle), text, topRow);
    };
    canvas.Font.setBold(true);
    canvas.Font.setPointSize(8);
    if (OOP)
        topCell(0, space + OOP->FText1);
    canvas.Font.setBold(false);
    canvas.Font.setPointSize(7);
    topCell(1, space + QStringLiteral("Order of Play released"));
    topCell(2, space + QStringLiteral("Tournament Director"));
    topCell(3, space + (info ? info->FRefereeTitle : QString()));

    const auto bottomCell = [&](int cell, const QString& text, Qt::Alignment horizontal) {
        // No single-line flag here, unlike the top row, so the breaks made by PrintedLines take
        // effect.
        canvas.TextRect(GridBox(lefts[cell], yMiddle, rights[cell], B), PrintedLines(text),
                        int(horizontal | Qt::AlignTop));
    };
    if (OOP)
        bottomCell(0, space + OOP->FText2 + QLatin1Char('\r') + space + OOP->FText3, Qt::AlignLeft);
    if (Released != 0) {
        const QString when = FormatDateTime(QStringLiteral("dd mmm yyyy "), Released) + TimeToDisplayText(Released);
        // The leading return leaves the first printed line blank, which sets the text one line
        // below the top of the cell; the two name cells do the same.
        bottomCell(1, QLatin1Char('\r') + space + when.toUpper(), Qt::AlignHCenter);
    }
    bottomCell(2, QLatin1Char('\r') + space + (info ? info->FDirector : QString()), Qt::AlignLeft);
    bottomCell(3, QLatin1Char('\r') + space + (info ? info->FReferee : QString()), Qt::AlignLeft);
}
