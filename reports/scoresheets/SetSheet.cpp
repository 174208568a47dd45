// The running-score set sheet (volleyball): the match data and the two sides, five set columns in which
// the official crosses off points 1 to 30 of each side, and three signature lines. Portrait page.
#include "reports/scoresheets/QRTelFormulier.h"
#include "reports/scoresheets/SheetPainter.h"
#include "reports/scoresheets/SideTexts.h"

#include <cmath>

namespace {

constexpr int SetSingle = Qt::TextSingleLine;
// Counts trailing spaces when aligning, so a space at the end of right-aligned text keeps it off
// the frame.
constexpr int SetBlanks = Qt::TextIncludeTrailingSpaces;

} // namespace

int SetSheetPointRowEdge(int row)
{
    // Rounds the product, not a fixed row height, so the error does not add up: rows 1, 2 and 3
    // start at 803, 857 and 910, and the rows are 53 or 54 high.
    return 750 + int(std::lround(row * 1600.0 / 30));
}

// Draws from top to bottom in tenths of a millimetre: title and header boxes, the two sides, five
// set columns, signatures. Pen and font carry over from one block to the next, so a block that is
// moved must still set its own.
void TQRTelFormulier::PrintSetSheet(double ofsX, double ofsY)
{
    TSheetPainter p(*this, ofsX, ofsY);
    const QString sideA = SideText(T1P1, T1P2);
    const QString sideB = SideText(T2P1, T2P2);
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int centre = Qt::AlignCenter;
    const auto caption = [&p](double x, double y, const QString& text) {
        p.SetFont(6);
        p.Text(x, y, text);
    };
    const auto value = [&p](double x1, double y1, double x2, double y2, const QString& text, int flags) {
        p.SetFont(8, true);
        p.TextIn(x1, y1, x2, y2, text, flags | SetSingle);
    };
    // A side's text: its lines from the top in doubles, else one line centred vertically.
    const auto side = [this, &p](double x1, double y1, double x2, double y2, const QString& text, int horizontal) {
        // Sets no font, so the caller's current one applies: 8 point bold in the sides block, 6
        // point above the set columns.
        if (IsDoubles)
            p.TextIn(x1, y1, x2, y2, SideLines(text, true), horizontal | Qt::AlignTop);
        else
            p.TextIn(x1, y1, x2, y2, SideLines(text, false), horizontal | Qt::AlignVCenter | SetSingle);
    };

    // The title and the header boxes.
    p.SetPen(4);
    p.SetFont(16, Font.bold());
    p.TextIn(0, 0, 1850, 100, TournamentName, centre | SetSingle);
    // The first four numbers are the frame, the later three the value's left, top and right; the
    // value shares the frame's bottom. Values start 20 below the frame's top to leave room for the
    // small caption: the Event frame starts at 150, its value at 170.
    const struct {
        double X1, Y1, X2, Y2;
        const char* Caption;
        const QString& Value;
        double VX1, VY1, VX2;
        int Align;
    } boxes[] = {
        {300, 150, 1000, 220, " Event", EventName, 350, 170, 1000, left},
        {1000, 150, 1500, 220, " Draw", DrawName, 1050, 170, 1500, left},
        {1500, 150, 1750, 220, " Match Nr", NoString, 1500, 170, 1750, centre},
        {0, 250, 300, 345, " Date", PlayDateString, 0, 270, 300, centre},
        {0, 345, 300, 440, " Time", PlayTimeString, 0, 365, 300, centre},
        {0, 440, 300, 510, " Court", CourtName, 0, 460, 300, centre},
    };
    for (const auto& b : boxes) {
        p.SetPen(4);
        p.Frame(b.X1, b.Y1, b.X2, b.Y2);
        caption(b.X1, b.Y1, QString::fromLatin1(b.Caption));
        value(b.VX1, b.VY1, b.VX2, b.Y2, b.Value, b.Align);
    }
    p.Picture(LoadRasterPicture(TournamentLogo), 0, 0, 300, 270);

    // The sides block.
    p.SetPen(4);
    p.Frame(300, 250, 1000, 440);
    p.SetPen(2);
    p.Line(300, 345, 1000, 345);
    p.SetFont(6);
    p.TextIn(310, 250, 1000, 345, QStringLiteral("A:"), left | SetSingle);
    p.Frame(300, 345, 1000, 440);
    p.TextIn(310, 345, 1000, 440, QStringLiteral("B:"), left | SetSingle);
    // Each side gets a strip 95 high, from 250 and from 345. The names stand left and the region
    // text right in the same strip, and only the region of the side's first player is shown.
    for (const auto& [top, text, club] : {std::tuple{250.0, sideA, Club1}, std::tuple{345.0, sideB, Club3}}) {
        p.SetFont(8, true);
        side(350, top, 1000, top + 95, text, Qt::AlignLeft);
        p.TextIn(350, top, 1000, top + 95, club + QLatin1Char(' '), Qt::AlignRight | Qt::AlignVCenter | SetSingle | SetBlanks);
    }
    p.SetPen(4);
    p.Frame(1000, 250, 1500, 440);
    p.SetPen(2);
    p.Line(1000, 345, 1500, 345);
    // Four dividers cut the box from 1000 to 1500 into five cells of 100 for each side.
    for (const double x : {1100, 1200, 1300, 1400})
        p.Line(x, 250, x, 440);
    p.SetPen(4);
    p.Frame(1500, 250, 1750, 440);
    p.SetPen(2);
    p.Line(1500, 345, 1750, 345);
    value(1500, 250, 1750, 345, SubMatchNrString, centre);
    value(1500, 345, 1750, 440, SubMatchNrString, centre);
    p.SetPen(4);
    p.Frame(300, 440, 1750, 510);
    caption(300, 440, QStringLiteral(" Referee"));
    value(300, 460, 1000, 510, Official1, centre);

    // The five set columns of thirty points a side.
    for (int k = 1; k <= 5; ++k) {
        // Five columns of 370 fill the width of 1850: they start at 0, 370, 740, 1110 and 1480.
        const double x = 370.0 * (k - 1);
        p.SetPen(6);
        p.FrameWide(x, 550, x + 370, 2350);
        p.SetPen(3);
        // Starts at 600, below the heading, so that "Set #" and its number span both halves.
        p.Line(x + 185, 600, x + 185, 2350);
        p.SetFont(6);
        p.TextIn(x, 550, x + 370, 600, QStringLiteral("Set #") + QString::number(k), centre | SetSingle);
        side(x, 600, x + 185, 650, sideA, Qt::AlignHCenter);
        side(x + 185, 600, x + 370, 650, sideB, Qt::AlignHCenter);
        p.SetFont(6);
        // The blanks are the margin: the leading ones move A in from the left edge, the trailing
        // ones move B in from the right.
        p.TextIn(x, 650, x + 185, 750, QStringLiteral("   A   "), Qt::AlignLeft | Qt::AlignTop | SetSingle | SetBlanks);
        p.TextIn(x + 185, 650, x + 370, 750, QStringLiteral("   B   "),
                 Qt::AlignRight | Qt::AlignTop | SetSingle | SetBlanks);
        p.SetPen(1);
        for (int j = 0; j < 30; ++j) {
            const double y0 = SetSheetPointRowEdge(j);
            // The lower edge is the upper edge of the next row, so rows meet without gaps. Row 0
            // runs from 750 to 803 and shows 1; row 29 ends at 2350, the bottom of the frame.
            const double y1 = SetSheetPointRowEdge(j + 1);
            p.Line(x, y1, x + 370, y1);
            p.TextIn(x, y0, x + 185, y1, QString::number(j + 1), centre | SetSingle);
            p.TextIn(x + 185, y0, x + 370, y1, QString::number(j + 1), centre | SetSingle);
        }
    }
    p.SetPen(4);
    // Drawn once across all five columns, under the set number, the names and the A and B row.
    for (const double y : {600, 650, 750})
        p.Line(0, y, 1850, y);

    // The signatures.
    p.SetFont(8);
    // Three fields of 500 with gaps of 175 between them. The sides' names are put on one line here
    // even in doubles, to stay above the signature line at 2550.
    const struct {
        double X1;
        double X2;
        QString Text;
    } signatures[] = {{0, 500, QStringLiteral("Referee Signature")},
                      {675, 1175, SideLines(sideA, false)},
                      {1350, 1850, SideLines(sideB, false)}};
    for (const auto& s : signatures) {
        p.TextIn(s.X1, 2450, s.X2, 2550, s.Text, Qt::AlignHCenter | Qt::AlignTop | SetSingle);
        p.SetPen(4);
        p.Line(s.X1, 2550, s.X2, 2550);
    }
}
