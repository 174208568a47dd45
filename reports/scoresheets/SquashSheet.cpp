// The squash marker's sheet: the match data with the two sides and a five-game grid, the officials, and
// five tall game columns for the running score. Fixed coordinates on a portrait page.
#include "reports/scoresheets/QRTelFormulier.h"
#include "reports/scoresheets/SheetPainter.h"
#include "reports/scoresheets/SideTexts.h"

namespace {

// Fills one portrait form in a single pass, with all positions in tenths of a millimetre that
// TSheetPainter turns into pixels. SideText joins the names of each side once; SideLines then
// decides at each box whether the break between partners survives. Pen and font belong to the
// shared canvas, so the blocks set their own before drawing and do not build on what the block
// before left behind. No score is printed: the grid and the game columns stay blank.
constexpr int SquashSingle = Qt::TextSingleLine;
// Makes Qt count trailing blanks in the text width; without it the blanks appended to
// right-aligned texts would give no distance from the frame.
constexpr int SquashBlanks = Qt::TextIncludeTrailingSpaces;

} // namespace

void TQRTelFormulier::PrintSquashSheet(double ofsX, double ofsY)
{
    TSheetPainter p(*this, ofsX, ofsY);
    const QString sideA = SideText(T1P1, T1P2);
    const QString sideB = SideText(T2P1, T2P2);
    // Height of the names row in the game columns: two 6 pt lines of about 21 tenths each, plus
    // spacing, fit into 60, and one line into 50. The rule below the names uses the same value and
    // so lands on 760 or 750.
    const double nameRow = IsDoubles ? 60 : 50;
    // Both helpers set the font on each call, so captions and values can alternate in any order;
    // code that draws text after them has to set its own font again.
    const auto caption = [&p](double x, double y, const QString& text) {
        p.SetFont(6);
        p.Text(x, y, text);
    };
    const auto value = [&p](double x1, double y1, double x2, double y2, const QString& text, int flags) {
        p.SetFont(8, true);
        p.TextIn(x1, y1, x2, y2, text, flags | SquashSingle);
    };
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int centre = Qt::AlignCenter;

    // The title.
    p.SetPen(4);
    p.SetFont(16);
    p.TextIn(0, 0, 1850, 100, TournamentName, centre | SquashSingle);

    // The match data.
    p.Frame(300, 180, 1000, 250);
    caption(300, 180, QStringLiteral(" Event"));
    value(350, 200, 1000, 250, EventName, left);
    p.Frame(1000, 180, 1500, 250);
    caption(1000, 180, QStringLiteral(" Draw"));
    value(1050, 200, 1500, 250, DrawName, left);
    p.Frame(1500, 180, 1750, 250);
    caption(1500, 180, QStringLiteral(" Match Nr"));
    value(1500, 200, 1750, 250, NoString, centre);

    // The logo: none leaves the corner empty.
    p.Picture(LoadRasterPicture(TournamentLogo), 0, 0, 300, 270);

    // The date column.
    const struct {
        double Top;
        double Bottom;
        // Each value box starts 20 below its cell, as in 250 to 270, so that the value is centred
        // below the caption strip and not across it.
        double ValueTop;
        const char* Caption;
        const QString& Value;
    } dates[] = {{250, 345, 270, " Date", PlayDateString},
                 {345, 440, 365, " Time", PlayTimeString},
                 {440, 510, 460, " Court", CourtName}};
    for (const auto& d : dates) {
        p.SetPen(4);
        p.Frame(0, d.Top, 300, d.Bottom);
        caption(0, d.Top, QString::fromLatin1(d.Caption));
        value(0, d.ValueTop, 300, d.Bottom, d.Value, centre);
    }

    // The two sides.
    p.SetPen(4);
    p.Frame(300, 250, 1000, 440);
    p.SetPen(2);
    p.Line(300, 345, 1000, 345);
    p.Frame(300, 345, 1000, 440);
    p.SetFont(6);
    p.TextIn(310, 250, 1000, 345, QStringLiteral("A:"), left | SquashSingle);
    p.TextIn(310, 345, 1000, 440, QStringLiteral("B:"), left | SquashSingle);
    // Each half is 95 high: 250 to 345 for side A, 345 to 440 for side B. The club shown is that
    // of the side's first player, hence Club1 and Club3.
    for (const auto& [top, side, club] : {std::tuple{250.0, sideA, Club1}, std::tuple{345.0, sideB, Club3}}) {
        p.SetFont(8, true);
        // Two partners need the line feed, so the single-line flag is left out and the text starts
        // at the top; a single line is centred in height instead.
        if (IsDoubles)
            p.TextIn(350, top, 1000, top + 95, SideLines(side, true), Qt::AlignLeft | Qt::AlignTop);
        else
            p.TextIn(350, top, 1000, top + 95, SideLines(side, false), left | SquashSingle);
        // The club shares the box with the names and is set against its right edge; the added
        // blank keeps it off the frame.
        p.TextIn(350, top, 1000, top + 95, club + QLatin1Char(' '), Qt::AlignRight | Qt::AlignVCenter | SquashSingle | SquashBlanks);
    }

    // The game-score grid.
    p.SetPen(4);
    p.Frame(1000, 250, 1500, 440);
    p.SetPen(2);
    p.Line(1000, 345, 1500, 345);
    // Four lines split the 500 wide grid into five columns of 100, one for each game.
    for (const double x : {1100, 1200, 1300, 1400})
        p.Line(x, 250, x, 440);

    // The rubber box.
    p.SetPen(4);
    p.Frame(1500, 250, 1750, 440);
    p.SetPen(2);
    p.Line(1500, 345, 1750, 345);
    value(1500, 250, 1750, 345, SubMatchNrString, centre);
    value(1500, 345, 1750, 440, SubMatchNrString, centre);

    // The officials; the duration is written by hand.
    const struct {
        double X1;
        double X2;
        const char* Caption;
        QString Value;
    } officials[] = {{300, 1000, " Referee", Official1},
                     {1000, 1500, " Marker", Official2},
                     {1500, 1750, " Duration", QStringLiteral(" ")}};
    for (const auto& o : officials) {
        p.SetPen(4);
        p.Frame(o.X1, 440, o.X2, 510);
        caption(o.X1, 440, QString::fromLatin1(o.Caption));
        value(o.X1, 460, o.X2, 510, o.Value, centre | SquashBlanks);
    }

    // The five game columns.
    const QString titles[] = {QStringLiteral("1st game"), QStringLiteral("2nd game"), QStringLiteral("3rd game"),
                              QStringLiteral("4th game"), QStringLiteral("5th game")};
    p.SetPen(1);
    // The column frames are outlines; a brush still set here could fill them.
    p.ClearBrush();
    for (int g = 0; g < 5; ++g) {
        // Five columns of 370 make up the full 1850: the last runs from 1480 to 1850.
        const double l = 370.0 * g;
        p.SetPen(6);
        p.FrameWide(l, 600, l + 370, 2400);
        p.SetPen(3);
        // The centre line is left open from 650 to 700, where the game's title stands across both
        // halves.
        p.Line(l + 185, 600, l + 185, 650);
        p.Line(l + 185, 700, l + 185, 2300);
        p.SetFont(6);
        p.TextIn(l, 550, l + 185, 600, QStringLiteral(" Start"), Qt::AlignLeft | Qt::AlignBottom | SquashSingle);
        p.TextIn(l + 185, 550, l + 370, 600, QStringLiteral(" Finish"), Qt::AlignLeft | Qt::AlignBottom | SquashSingle);
        p.TextIn(l, 650, l + 370, 700, titles[g], centre | SquashSingle);
        p.TextIn(l, 650, l + 185, 700, QStringLiteral("   A   "), left | SquashSingle | SquashBlanks);
        p.TextIn(l + 185, 650, l + 370, 700, QStringLiteral("   B   "),
                 Qt::AlignRight | Qt::AlignVCenter | SquashSingle | SquashBlanks);
        // Each side gets half a column, 185 wide, starting at l for A and at l + 185 for B.
        for (const auto& [x1, side] : {std::pair{l, sideA}, std::pair{l + 185, sideB}}) {
            if (IsDoubles)
                p.TextIn(x1, 700, x1 + 185, 700 + nameRow, SideLines(side, true), Qt::AlignHCenter | Qt::AlignTop);
            else
                p.TextIn(x1, 700, x1 + 185, 700 + nameRow, SideLines(side, false), centre | SquashSingle);
        }
        p.TextIn(l + 10, 2300, l + 370, 2350, QStringLiteral("Winner:"), left | SquashSingle);
        p.TextIn(l + 10, 2350, l + 370, 2400, QStringLiteral("Result:"), left | SquashSingle);
    }

    // The rules across the columns.
    p.SetPen(4);
    // Drawn once over the full width after the columns, so that the rows line up across all five
    // games.
    for (const double y : {650.0, 700.0, 700 + nameRow, 2300.0, 2350.0})
        p.Line(0, y, 1850, y);
}
