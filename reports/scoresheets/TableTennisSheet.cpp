// The table-tennis umpire's sheet: a header picture (or the tournament's name), seven framed blocks (match
// data, players with time-outs, warnings, penalties and games, winner, signatures, umpires, registration
// check, equipment checks) and a footer picture. The blocks span the band's width.
#include "platform/rtl/DateTime.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/scoresheets/QRTelFormulier.h"
#include "reports/scoresheets/SheetPainter.h"

#include <cmath>

namespace {

// Lays out the form in device pixels across the band, from L to R, and in tenths of a millimetre
// down the page; the lambdas frame, line and cell do this mixed conversion. Where a block is split
// into parts, the offsets are rounded down and the last part runs up to R or M, so it takes the
// leftover pixels. Frame leaves the thinner pen set, and the lines drawn after it depend on that.
// IsDoubles chooses the player rows and BestOfSets the number of game columns.
constexpr int TableSingle = Qt::TextSingleLine;

// Draws the picture across the width from the top y, as high as its scaled height.
void DrawAcross(TSheetPainter& p, const QImage& picture, double left, double width, double top)
{
    // The width is a divisor below, so an absent picture has to leave here; callers can therefore
    // pass the loaded image unchecked.
    if (picture.isNull() || picture.width() <= 0)
        return;
    // Keeps the aspect ratio: a picture of 1000 by 200 drawn 1900 pixels wide becomes 380 high.
    const int height = int(std::lround(picture.height() * width / picture.width()));
    DrawPictureProportional(p.Canvas, picture, int(left), int(top), int(width), height);
}

} // namespace

void TQRTelFormulier::PrintTableTennisSheet(double ofsX, double ofsY)
{
    TSheetPainter p(*this, ofsX, ofsY);
    const double L = p.X(0);
    // The right edge is the left edge plus the scaled width; the blocks are measured between these
    // two, so they follow a change of Width.
    const double R = L + p.Printer.XSize(Width);
    const auto y = [&p](double tenths) { return double(p.Y(tenths)); };
    const auto dx = [&p](double tenths) { return double(p.Printer.XSize(tenths)); };
    // Cells in device pixels horizontally and tenths of a millimetre vertically.
    const auto frame = [&](double x1, double y1, double x2, double y2) {
        p.SetPen(4);
        p.Canvas.Brush = QBrush(Qt::NoBrush);
        p.Canvas.Rectangle(QRectF(QPointF(x1, y(y1)), QPointF(x2, y(y2))));
        p.SetPen(2);
    };
    const auto line = [&](double x1, double y1, double x2, double y2) {
        p.Canvas.MoveTo(x1, y(y1));
        p.Canvas.LineTo(x2, y(y2));
    };
    // The text is shrunk to the cell, so a long name gives a smaller font and not a wider column.
    // The flags passed in need only the alignment, as the single-line flag is added here.
    const auto cell = [&](double x1, double y1, double x2, double y2, const QString& text, int flags) {
        DrawTextShrinkToFit(p.Canvas, text, QRectF(QPointF(x1, y(y1)), QPointF(x2, y(y2))).toRect(), flags | TableSingle);
    };
    const int centre = Qt::AlignCenter;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;

    // The header: the picture, or the tournament's and the draw's names with the tournament's logo.
    p.SetFont(6);
    const QImage header = LoadRasterPicture(HeaderLogo);
    // A picture that did not load comes back null and selects the printed names instead.
    if (!header.isNull()) {
        DrawAcross(p, header, L, R - L, y(0));
    } else {
        p.SetFont(16, true);
        cell(L, 0, R, 100, TournamentName, centre);
        cell(L, 100, R, 200, DrawName, centre);
        p.Picture(LoadRasterPicture(TournamentLogo), 0, 0, 300, 270);
    }

    // The match block: the data box in the right quarter, the event and round across.
    p.SetFont(8);
    // With L = 0 and R = 1900 the box starts at Q = 1425; third is 158 and twoThirds 316, which
    // leaves 159 pixels for the last column.
    const double Q = R - std::floor((R - L) / 4);
    frame(Q, 400, R, 610);
    line(Q, 470, R, 470);
    line(Q, 540, R, 540);
    const double third = std::floor((R - Q) / 3);
    const double twoThirds = std::floor((R - Q) * 2 / 3);
    line(Q + third, 400, Q + third, 610);
    // This divider stops at 540 while the first runs on to 610, so the bottom row has one wide
    // cell on the right for the match number.
    line(Q + twoThirds, 400, Q + twoThirds, 540);
    cell(Q, 400, Q + third, 470, QStringLiteral("Date"), centre);
    cell(Q + third, 400, Q + twoThirds, 470, QStringLiteral("Time"), centre);
    cell(Q + twoThirds, 400, R, 470, QStringLiteral("Table"), centre);
    // A date of 0 means that none is set; formatting it would print a day all the same, so the
    // cell stays empty.
    cell(Q, 480, Q + third, 540, PlayDate != 0 ? FormatDateTime(QStringLiteral("dd mmm"), PlayDate) : QString(), centre);
    cell(Q + third, 480, Q + twoThirds, 540, PlayTimeString, centre);
    cell(Q + twoThirds, 480, R, 540, CourtName, centre);
    if (MatchNr != 0)
        cell(Q + third, 560, R, 610, QStringLiteral("Match No: ") + QString::number(MatchNr), centre);
    p.SetFont(16, true);
    const QString title = EventName + QStringLiteral(" - ") + RoundName;
    // The title is drawn at its full size and not clipped. Its box spans the whole band, which
    // centres it in height against the data box.
    p.Canvas.TextRect(QRectF(QPointF(L, y(400)), QPointF(R, y(610))), title, left | TableSingle | Qt::TextDontClip);

    // The players block: the players with time-out, warning and penalties on the left, the games and the
    // result on the right.
    p.SetFont(8);
    const double M = L + std::floor((R - L) / 2);
    frame(L, 640, R, 990);
    line(M, 640, M, 990);
    cell(L, 640, M - dx(320), 710, QStringLiteral("Players"), centre);
    const QString marks[] = {QStringLiteral("TO"), QStringLiteral("W"), QStringLiteral("1P"), QStringLiteral("2P")};
    // Four columns of 80 are counted back from the middle: k = 0 covers M - 320 to M - 240, and k
    // = 3 ends at M.
    for (int k = 0; k < 4; ++k)
        cell(M - dx(320 - 80 * k), 640, M - dx(240 - 80 * k), 710, marks[k], centre);
    p.SetPen(1);
    for (const double at : {320, 240, 160, 80})
        line(M - dx(at), 640, M - dx(at), 990);
    // Back to the pen that frame had set, after the thin dividers of the four mark columns.
    p.SetPen(2);
    line(L, 710, R, 710);
    line(L, 850, R, 850);
    // A negative count becomes 0, so the divisor n + 1 below is at least 1.
    const int n = std::max(0, BestOfSets);
    // Left edge of column k, with n games and one result column sharing the right half. For n = 5
    // and a half of 950 pixels, column(5) is M + 791. For n = 0 column(0) is M, and the result
    // takes the whole half.
    const auto column = [&](int k) { return M + std::floor(k * (R - M) / (n + 1)); };
    cell(M, 640, column(n), 710, QStringLiteral("Games"), centre);
    cell(column(n), 640, R, 710, QStringLiteral("Result"), centre);
    // The row only refers to the sheet's strings; it must not outlive them, and here it lives no
    // longer than the loop that draws it.
    struct Row {
        double Top;
        double Bottom;
        const QString& Back;
        const QString& Name;
        const QString& Club;
    };
    // Number, name and club stand at fixed distances from L, while the mark columns are measured
    // back from M; a narrower band brings the two groups closer together. An empty name or club
    // stays empty and does not become a lone blank.
    const auto player = [&](const Row& row) {
        cell(L, row.Top, L + dx(90), row.Bottom, row.Back, Qt::AlignRight | Qt::AlignVCenter);
        cell(L + dx(100), row.Top, L + dx(400), row.Bottom, row.Name.isEmpty() ? QString() : QLatin1Char(' ') + row.Name,
             left);
        cell(L + dx(400), row.Top, L + dx(650), row.Bottom, row.Club.isEmpty() ? QString() : QLatin1Char(' ') + row.Club,
             left);
    };
    // Doubles takes four rows of 70, singles two rows of 140. Both fill 710 to 990 and change
    // sides at 850, where the heavier line is. Entries 1 and 3 are the first players of the sides,
    // so singles leaves out 2 and 4.
    if (IsDoubles) {
        for (const Row& row : {Row{710, 780, BackNr1, T1P1, Club1}, Row{780, 850, BackNr2, T1P2, Club2},
                               Row{850, 920, BackNr3, T2P1, Club3}, Row{920, 990, BackNr4, T2P2, Club4}})
            player(row);
    } else {
        for (const Row& row : {Row{710, 850, BackNr1, T1P1, Club1}, Row{850, 990, BackNr3, T2P1, Club3}})
            player(row);
    }
    for (int k = 1; k <= n; ++k)
        line(column(k), 710, column(k), 990);
    // Only the edge before the result column runs up through the heading row; the other dividers
    // start at 710, so that "Games" spans its columns.
    if (n > 0)
        line(column(n), 640, column(n), 710);

    // The winner.
    frame(L, 1020, M, 1230);
    line(L, 1090, M, 1090);
    cell(L, 1020, M, 1090, QStringLiteral("Winner"), centre);

    // The players' signatures.
    frame(L, 1260, R, 1530);
    // Starts below the heading, which spans both halves.
    line(M, 1330, M, 1530);
    line(L, 1330, R, 1330);
    line(L, 1430, R, 1430);
    cell(L, 1260, R, 1330, QStringLiteral("Signature of Players/Coaches"), centre);

    // The umpires.
    frame(L, 1560, R, 1830);
    line(M, 1560, M, 1830);
    line(L, 1630, R, 1630);
    line(L, 1730, R, 1730);
    cell(L, 1560, M, 1630, QStringLiteral("Umpire(s)"), centre);
    cell(M, 1560, R, 1630, QStringLiteral("Signature of Umpire(s)"), centre);
    // The two name rows are 100 high each, from 1630 and from 1730. These names are not shrunk to
    // the left half.
    for (const auto& [top, name] : {std::pair{1630.0, Official1}, std::pair{1730.0, Official2}})
        if (!name.isEmpty())
            p.Canvas.TextRect(QRectF(QPointF(L, y(top)), QPointF(R, y(top + 100))), QStringLiteral("  ") + name,
                              left | TableSingle);

    // The registration check.
    frame(L, 1860, M, 2070);
    line(L, 1930, M, 1930);
    const double checkThird = std::floor((M - L) / 3);
    const double checkTwoThirds = std::floor((M - L) * 2 / 3);
    line(L + checkThird, 1860, L + checkThird, 2070);
    line(L + checkTwoThirds, 1860, L + checkTwoThirds, 2070);
    cell(L, 1860, L + checkThird, 1930, QStringLiteral("1"), centre);
    cell(L + checkThird, 1860, L + checkTwoThirds, 1930, QStringLiteral("2"), centre);
    cell(L + checkTwoThirds, 1860, M, 1930, QStringLiteral("3"), centre);
    // This text stands to the right of the frame, which ends at M.
    cell(M, 1860, R, 1930, QStringLiteral("Registration Check"), centre);

    // The equipment checks.
    frame(L, 2100, R, 2310);
    line(L, 2170, R, 2170);
    line(L, 2240, R, 2240);
    // Seven edges bound six columns, so a new check needs both an edge and a text. The inner edges
    // are fixed distances from L, and the last column takes what is left up to R.
    const double edges[] = {L, L + dx(210), L + dx(420), L + dx(730), L + dx(1040), L + dx(1480), R};
    for (int k = 1; k < 7; ++k)
        line(edges[k], 2100, edges[k], 2310);
    const QString checks[] = {QStringLiteral("Player"),
                              QStringLiteral("Colour of shirts"),
                              QStringLiteral("Racket Control before"),
                              QStringLiteral("Racket Control after"),
                              QStringLiteral("Name of the coach"),
                              QStringLiteral("Ball Selection Y/N")};
    for (int k = 0; k < 6; ++k)
        cell(edges[k], 2100, edges[k + 1], 2170, checks[k], centre);

    // The footer picture.
    DrawAcross(p, LoadRasterPicture(FooterLogo), L, R - L, y(2410));
}
