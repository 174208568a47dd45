// The tennis sheets: the chair umpire's scorecard and the point-by-point sheets of sets 1 to 3. A match
// takes two pages: set 3 beside the scorecard, then sets 1 and 2. The forms read no scoring format: the
// umpire ticks the format by hand.
#include "platform/rtl/SysUtils.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/scoresheets/QRTelFormulier.h"

#include <QPen>
#include <algorithm>

namespace {

// PrintTennis selects two forms for a page, and each one builds a TForm that carries the form's
// origin in pixels and converts tenths of a millimetre relative to it. The forms then paint in
// layers on the shared canvas: fills, lines, captions and last the match data, because later
// drawing covers earlier drawing. Pen, brush and font are canvas state that the helpers change and
// partly reset, so the order of the calls matters. Both print methods set this state afresh at
// their start and draw nothing unless Drawing() holds.
const QColor Silver(192, 192, 192);
const QColor LightGrey(224, 224, 224);
constexpr int Single = Qt::TextSingleLine;

// Positions of one form in tenths of a millimetre from its origin (device pixels).
struct TForm {
    // The references are borrowed: a form lives only during one print call. Sheet is needed for
    // the pen scaling.
    const TQRTelFormulier& Sheet;
    TQRPrinter& Printer;
    TCanvas& Canvas;
    double X0;
    double Y0;

    // Origin and distance are converted separately and then added, so X0 and Y0 have to be pixels
    // already, not tenths.
    double X(double tenths) const { return X0 + Printer.XSize(tenths); }
    double Y(double tenths) const { return Y0 + Printer.YSize(tenths); }
    QRectF Box(double x1, double y1, double x2, double y2) const
    {
        return QRectF(QPointF(X(x1), Y(y1)), QPointF(X(x2), Y(y2)));
    }
    // Changes only size and weight; the family stays the one that the print method put on the
    // canvas.
    void Font(double points, bool bold = false)
    {
        Canvas.Font.setPointSizeF(points);
        Canvas.Font.setBold(bold);
    }
    // A width of 0 would be a cosmetic pen in Qt, so the width is kept at 1 or more.
    void PenWidth(int pixels) { Canvas.Pen.setWidth(std::max(1, pixels)); }
    // A frame with ScaledPenWidth(2); the pen is ScaledPenWidth(1) afterwards.
    void HeavyFrame(double x1, double y1, double x2, double y2)
    {
        Canvas.Brush = QBrush(Qt::NoBrush);
        PenWidth(Sheet.ScaledPenWidth(2));
        Canvas.Rectangle(Box(x1, y1, x2, y2));
        PenWidth(Sheet.ScaledPenWidth(1));
    }
    // The weight applies to this line alone: the pen is set back to one pixel afterwards, whatever
    // its width was before. Drawing that needs a wider pen after a line has to set it again.
    void Line(double x1, double y1, double x2, double y2, int weight)
    {
        Canvas.MoveTo(X(x1), Y(y1));
        Canvas.Pen.setWidth(std::max(1, Sheet.ScaledPenWidth(weight)));
        Canvas.LineTo(X(x2), Y(y2));
        Canvas.Pen.setWidth(1);
    }
    void Light(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, 1); }
    void Heavy(double x1, double y1, double x2, double y2) { Line(x1, y1, x2, y2, 2); }
    // A check box after the lines: a 1-pixel pen.
    void CheckBox(double x1, double y1, double x2, double y2)
    {
        Canvas.Pen.setWidth(1);
        Canvas.Brush = QBrush(Qt::NoBrush);
        Canvas.Rectangle(Box(x1, y1, x2, y2));
    }
    // Leaves the brush empty, not as it was, so the frames that follow stay outlines; a caller
    // with a brush of its own has to set it again.
    void FillBox(double x1, double y1, double x2, double y2, const QColor& colour)
    {
        Canvas.Brush = QBrush(colour);
        Canvas.FillRect(Box(x1, y1, x2, y2));
        Canvas.Brush = QBrush(Qt::NoBrush);
    }
    void Text(double x, double y, const QString& text)
    {
        if (!text.isEmpty())
            Canvas.TextOut(X(x), Y(y), text);
    }
    // A heading whose bottom stands on y.
    void Above(double x, double y, const QString& text)
    {
        // Measures the height in the current font, so the heading's font has to be set before the
        // call.
        Canvas.TextOut(X(x), Y(y) - Canvas.TextHeight(QStringLiteral("0")), text);
    }
    // Without the single-line flag the text may hold line feeds; Centred adds the flag for its
    // callers.
    void In(double x1, double y1, double x2, double y2, const QString& text, int flags)
    {
        if (!text.isEmpty())
            Canvas.TextRect(Box(x1, y1, x2, y2), text, flags);
    }
    void Centred(double x1, double y1, double x2, double y2, const QString& text)
    {
        In(x1, y1, x2, y2, text, Qt::AlignHCenter | Qt::AlignTop | Single);
    }
    // Centred at the top, the font lowered a point at a time to fit the width (not below 4 pt), clipped.
    void CentredShrunk(double x1, double y1, double x2, double y2, const QString& text)
    {
        DrawTextShrinkToFit(Canvas, text, Box(x1, y1, x2, y2).toRect(), Qt::AlignHCenter | Qt::AlignTop | Single);
    }
};

// The picture 20.0 mm wide with its right edge at x and its top at y 0.
void DrawLogo(TForm& form, const QImage& logo, double right)
{
    // Both dimensions serve as divisors below, so an empty logo leaves here and its corner stays
    // blank.
    if (logo.width() <= 0 || logo.height() <= 0)
        return;
    // The height that belongs to a width of 200 tenths: a logo of 400 by 100 pixels gives 50.
    const double boxHeight = 200.0 * logo.height() / logo.width();
    const int height = form.Printer.YSize(boxHeight);
    // The width is taken from the rounded pixel height, so the box keeps the logo's proportions: a
    // height of 59 pixels at 4 to 1 gives 236.
    const int width = int(Round(height * double(logo.width()) / logo.height()));
    DrawPictureProportional(form.Canvas, logo, int(form.X(right)) - width, int(form.Y(0)), width, height);
}

} // namespace

int TQRTelFormulier::ScaledPenWidthFor(int w, bool toPrinter, int dpi)
{
    const int width = toPrinter ? w * int(Round(dpi / 72.0)) : w;
    return std::max(1, width);
}

int TQRTelFormulier::ScaledPenWidth(int w) const
{
    const TQRPrinter& printer = QRPrinter();
    return ScaledPenWidthFor(w, printer.ToPrinter(), printer.Resolution());
}

// Draws from the current canvas position, so a MoveTo or another line has to come first; calls in
// a row form a connected outline. The pen is one pixel wide afterwards.
void TQRTelFormulier::ThickLineTo(TCanvas& canvas, double x, double y, int w) const
{
    canvas.Pen.setWidth(ScaledPenWidth(w));
    canvas.LineTo(x, y);
    canvas.Pen.setWidth(1);
}

void TQRTelFormulier::PrintTennis(double ofsX, double ofsY)
{
    // Page 0 holds sets 1 and 2, any other value set 3 and the scorecard. The pairs fit together
    // because set 2 and the scorecard place themselves right of the middle, and sets 1 and 3 left
    // of it.
    if (TennisPage == 0) {
        PrintTennisPointSheet(ofsX, ofsY, 1);
        PrintTennisPointSheet(ofsX, ofsY, 2);
    } else {
        PrintTennisPointSheet(ofsX, ofsY, 3);
        PrintTennisScorecard(ofsX, ofsY);
    }
}

void TQRTelFormulier::PrintTennisScorecard(double ofsX, double ofsY)
{
    if (!Drawing())
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const int half = int(Round(Width)) / 2;
    // The origin lies 130 tenths right of the page's middle. With a Width of 2970 the middle is
    // 1485, so the form runs from 1615 to 2725.
    TForm f{*this, printer, canvas, double(printer.XSize(half + ofsX) + printer.XSize(130)),
            double(printer.YSize(double(Round(Top)) + ofsY) + printer.YSize(50))};
    canvas.Font = Font;
    canvas.FontColor = Qt::black;
    // Square caps and mitred joins let the thick lines meet in full corners.
    canvas.Pen = QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    canvas.Brush = QBrush(Qt::NoBrush);

    // The match box.
    f.Font(8);
    f.Above(0, 390, QStringLiteral(" EVENT"));
    f.HeavyFrame(0, 390, 1110, 750);
    f.Light(430, 390, 430, 750);
    // The dividers end at different rows, which gives the rows different cells: the one at 720
    // serves the first row only, and the one at 930 starts at the second.
    f.Light(580, 390, 580, 660);
    f.Light(720, 390, 720, 480);
    f.Light(930, 480, 930, 750);
    for (const double y : {480, 570, 660})
        f.Light(0, y, 1110, y);
    f.Font(6);
    // The captions sit in the top-left corners of the cells drawn above, so a divider that moves
    // takes its caption here with it, and also the value printed further down.
    const struct {
        double X;
        double Y;
        const char* Caption;
    } cells[] = {
        {0, 390, " Tournament"}, {430, 390, " Round"},      {580, 390, " Court No."},   {720, 390, " Date"},
        {0, 480, " Event"},      {430, 480, " No. of sets"}, {580, 480, " Format"},      {930, 480, " Scoring"},
        {0, 570, " Supervisor"}, {430, 570, " Rest"},        {580, 570, " Ball change"}, {930, 570, " Line umpires"},
        {0, 660, " Referee"},    {430, 660, " Chair Umpire"}, {930, 660, " Net umpire"},
    };
    for (const auto& cell : cells)
        f.Text(cell.X, cell.Y, QString::fromLatin1(cell.Caption));
    f.CheckBox(590, 510, 620, 540);
    f.Text(620, 510, QStringLiteral(" TB all sets"));
    f.CheckBox(590, 540, 620, 570);
    f.Text(620, 540, QStringLiteral(" Final set MTB"));
    f.CheckBox(940, 510, 970, 540);
    f.Text(970, 510, QStringLiteral(" Trad."));
    f.CheckBox(940, 540, 970, 570);
    f.Text(970, 540, QStringLiteral(" No Ad"));
    f.CheckBox(440, 610, 470, 640);
    f.Font(8);
    f.Text(470, 610, QStringLiteral(" Yes"));
    f.Font(6);
    f.Text(780, 570, QStringLiteral(" (number)"));

    // The player boxes.
    const QString association = ScoreSheetInfo == 2   ? QStringLiteral(" County")
                                : ScoreSheetInfo == 4 ? QStringLiteral(" Club")
                                                      : QStringLiteral(" Country");
    // Both boxes have the same layout, 180 high with the second player 90 below the first. The
    // names further down rely on these tops: 880 is 840 + 40, and 970 is 40 below the dividing
    // line at 930.
    for (const auto& [top, heading] : {std::pair{840.0, QStringLiteral(" MATCH")}, std::pair{1110.0, QStringLiteral(" vs.")}}) {
        f.Font(8);
        f.Above(0, top, heading);
        f.Above(870, top, QStringLiteral(" FLIP"));
        f.HeavyFrame(0, top, 1110, top + 180);
        for (const double x : {580, 870, 990})
            f.Light(x, top, x, top + 180);
        // Ends at 870, so the two columns under "FLIP" serve the side as a whole and not each
        // player.
        f.Light(0, top + 90, 870, top + 90);
        f.Font(6);
        f.Text(0, top, QStringLiteral(" Player(s)"));
        f.Text(580, top, association);
        f.Text(870, top, QStringLiteral(" Won"));
        f.Text(990, top, QStringLiteral(" Elect"));
    }

    // The result box.
    f.Font(8);
    f.Above(0, 1380, QStringLiteral(" RESULT"));
    // The grey comes first, as it would otherwise cover the outline and the dividers that cross
    // it.
    f.FillBox(720, 1470, 930, 1600, LightGrey);
    // A closed path with a step: the bottom lies at 1560 up to x 720 and at 1600 beyond it, to
    // make room for the tie-break row. The last point repeats the first.
    const QPointF outline[] = {{0, 1380}, {0, 1560}, {720, 1560}, {720, 1600}, {1110, 1600}, {1110, 1380}, {0, 1380}};
    canvas.MoveTo(f.X(outline[0].x()), f.Y(outline[0].y()));
    for (size_t i = 1; i < std::size(outline); ++i)
        ThickLineTo(canvas, f.X(outline[i].x()), f.Y(outline[i].y()), 2);
    for (const double x : {290, 580, 870})
        f.Light(x, 1380, x, 1470);
    f.Heavy(0, 1470, 1110, 1470);
    f.Light(930, 1515, 1110, 1515);
    // Right of the grey headings, 930 to 1110 gives three columns of 60, one for each set, with a
    // row for each side and one for the tie-break.
    for (const double x : {720, 930, 990, 1050, 1110})
        f.Light(x, 1470, x, 1600);
    f.Light(720, 1560, 1110, 1560);
    f.Light(720, 1600, 1110, 1600);
    f.Font(6);
    f.Text(0, 1380, QStringLiteral(" Time called"));
    f.Text(290, 1380, QStringLiteral(" Time started"));
    f.Text(580, 1380, QStringLiteral(" Time finished"));
    f.Text(870, 1380, QStringLiteral(" Duration"));
    f.Text(0, 1470, QStringLiteral(" Winner(s)"));
    f.Font(8);
    f.Centred(720, 1470, 930, 1515, QStringLiteral(" MATCH"));
    f.Centred(720, 1515, 930, 1560, QStringLiteral(" SCORE"));
    f.Centred(720, 1560, 930, 1600, QStringLiteral(" TIE-BREAK"));

    // The signature box.
    f.Above(0, 1670, QStringLiteral(" CHAIR UMPIRE"));
    f.HeavyFrame(0, 1670, 1110, 1740);
    f.Light(870, 1670, 870, 1740);
    f.Font(6);
    f.Text(0, 1670, QStringLiteral(" Signature"));
    f.Text(870, 1670, QStringLiteral(" Certification"));

    // The data. Names run on unclipped; region texts stay in their cells.
    f.Font(8, true);
    f.Text(50, 880, T1P1);
    f.Text(50, 970, T1P2);
    f.Text(50, 1150, T2P1);
    f.Text(50, 1240, T2P2);
    const int club = Qt::AlignLeft | Qt::AlignTop | Single;
    // The club boxes begin 40 below the top of the player's row, clear of the caption, and end at
    // the divider at 870.
    f.In(630, 880, 870, 930, Club1, club);
    f.In(630, 970, 870, 1020, Club2, club);
    f.In(630, 1150, 870, 1200, Club3, club);
    f.In(630, 1240, 870, 1290, Club4, club);
    f.CentredShrunk(10, 430, 420, 480, TournamentName);
    f.Centred(430, 430, 580, 480, NoString);
    f.Centred(580, 430, 720, 480, CourtName);
    f.Text(770, 430, PlayDateString);
    f.CentredShrunk(10, 510, 420, 570, EventName);
    f.Text(50, 700, Referee);
    f.Text(480, 700, Official1);
    f.Font(10, true);
    f.Centred(0, 0, 1110, 80, QStringLiteral("SCORECARD"));
    f.Font(8, true);
    f.Centred(0, 200, 1110, 280, Website);
    f.Font(8);
    // Shares the bottom edge with the line above but starts 40 lower; 8 pt is about 28 tenths
    // high, so the two lines do not touch.
    f.Centred(0, 240, 1110, 280, ReportAppTitle);

    // The second argument is the right edge: the first logo covers 0 to 200, the second 910 to
    // 1110.
    DrawLogo(f, Logo1, 200);
    DrawLogo(f, Logo2, 1110);
}

void TQRTelFormulier::PrintTennisPointSheet(double ofsX, double ofsY, int part)
{
    if (!Drawing())
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    // Rows are 90 high from 120 on. Set 3 has 16 of them and ends at 120 + 16 * 90 = 1560. Sets 1
    // and 2 have 12, which end at 1200, and the tie-break row brings the bottom to 1290.
    const int rows = part == 3 ? 16 : 12;
    const double bottom = part == 3 ? 1560 : 1290;
    const double pointsBottom = part == 3 ? 1560 : 1200;
    const double middle = printer.XSize(int(Round(Width)) / 2 + ofsX);
    canvas.Font = Font;
    canvas.Font.setFamily(QStringLiteral("Tahoma"));
    canvas.FontColor = Qt::black;
    canvas.Pen = QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    canvas.Brush = QBrush(Qt::NoBrush);
    // The fold between the two halves of the page.
    canvas.MoveTo(middle, 0);
    canvas.LineTo(middle, printer.YSize(Height));
    // The form is 1040 wide, so a left one starting at middle - 1170 ends 130 before the fold, and
    // a right one begins 130 after it.
    TForm f{*this, printer, canvas, part == 2 ? middle + printer.XSize(130) : middle - printer.XSize(1170),
            double(printer.YSize(double(Round(Top)) + ofsY) + printer.YSize(50))};

    // Fills: the tally corners, the ball-change column and every second game row.
    f.FillBox(0, 120, 100, 165, Silver);
    f.FillBox(0, bottom - 45, 100, bottom, Silver);
    f.FillBox(950, 0, 1040, bottom, LightGrey);
    f.Heavy(0, 120, 1040, 120);
    // Odd i stands for the even games: i = 1 shades game 2, from 210 to 300.
    for (int i = 1; i < rows; i += 2)
        f.FillBox(0, 120 + 90 * i, 950, 210 + 90 * i, LightGrey);

    // The grid.
    f.HeavyFrame(0, 0, 1040, bottom);
    // The tally cells are shifted half a row against the games, from the middle of one row to the
    // middle of the next. This leaves a half cell of 45 at the top and at the bottom, which the
    // divider spares.
    f.Light(50, 165, 50, bottom - 45);
    f.Heavy(100, 0, 100, bottom);
    f.Light(150, 120, 150, pointsBottom);
    for (const double x : {200, 250, 850})
        f.Heavy(x, 0, x, bottom);
    f.Light(900, 30, 900, bottom);
    f.Heavy(950, 0, 950, bottom);
    f.Light(0, 30, 100, 30);
    f.Light(50, 30, 50, 120);
    f.Light(450, 0, 450, 120);
    f.Light(550, 30, 550, 90);
    f.Light(480, 60, 620, 60);
    f.Light(650, 0, 650, 120);
    f.Light(850, 30, 950, 30);
    // Seventeen dividers make 18 point columns of 33.3 between 250 and 850. The first heavy one is
    // k = 6 at x 450, then every second one follows, so the first six points form a group and the
    // rest go in pairs.
    for (int k = 1; k <= 17; ++k) {
        const double x = 250 + k * 600.0 / 18;
        f.Line(x, 120, x, pointsBottom, k < 6 || k % 2 ? 1 : 2);
    }
    for (int i = 0; i < rows; ++i) {
        f.Light(0, 165 + 90 * i, 100, 165 + 90 * i);
        // Draws every third tally line again with the heavier pen: i = 3 gives y 435, i = 6 gives
        // 705.
        if (i > 2 && i % 3 == 0)
            f.Heavy(0, 165 + 90 * i, 100, 165 + 90 * i);
        f.Light(0, 120 + 90 * i, 950, 120 + 90 * i);
        // Set 3 has no tie-break row, so a heavy line at 1200 = 120 + 12 * 90 marks the end of the
        // twelfth game instead.
        if (part == 3 && i == 12)
            f.Heavy(100, 1200, 950, 1200);
        // Splits each game's row into two halves of 45 in the point columns.
        f.Light(250, 165 + 90 * i, 850, 165 + 90 * i);
        f.Font(8, true);
        f.Centred(200, 120 + 90 * i, 250, 210 + 90 * i, QString::number(i + 1));
    }
    f.Heavy(950, 120, 1040, 120);

    // The tie-break row and the extended games.
    if (part != 3) {
        // Continues the heavy tally lines at 435, 705 and 975 by one more step; the loop stops
        // before this row.
        f.Heavy(0, 1245, 100, 1245);
        f.Light(0, 1200, 950, 1200);
        f.Font(8, true);
        f.Centred(200, 1200, 250, 1290, QStringLiteral("13"));
        // These fills again precede the frame and lines of their box.
        f.FillBox(0, 1335, 100, 1560, LightGrey);
        f.FillBox(850, 1335, 1040, 1560, LightGrey);
        f.FillBox(100, 1380, 850, 1470, LightGrey);
        f.HeavyFrame(0, 1335, 1040, 1560);
        f.Heavy(100, 1380, 850, 1380);
        f.Light(100, 1470, 850, 1470);
        f.Light(250, 1425, 850, 1425);
        f.Light(250, 1515, 850, 1515);
        for (const double x : {100, 200, 250, 850})
            f.Heavy(x, 1335, x, 1560);
        f.Light(150, 1380, 150, 1560);
        for (int k = 1; k <= 17; ++k) {
            const double x = 250 + k * 600.0 / 18;
            // The columns match those of the games above, but here the points go in pairs from the
            // start, without the group of six.
            f.Line(x, 1380, x, 1560, k % 2 ? 1 : 2);
        }
    }

    // The score box: one set column per set so far, ending at x 850.
    f.HeavyFrame(0, 1600, 1040, 1740);
    f.Light(850, 1600, 850, 1740);
    for (int k = 1; k <= part; ++k) {
        // The columns are 70 wide and counted back from 850: part 2 gives 710 and 780, part 3
        // starts at 640. The names below are limited to 640 so that they stay clear of the columns
        // in all three parts.
        const double x = 850 - 70 * part + 70 * (k - 1);
        f.Light(x, 1600, x, 1740);
    }
    f.Light(0, 1670, 850, 1670);

    // The texts.
    f.Font(8);
    f.Above(0, 0, QStringLiteral(" SET No. ") + QString::number(part));
    if (part != 3) {
        f.Above(0, 1335, QStringLiteral(" EXTENDED GAMES"));
        f.In(250, 1200, 850, 1290, QStringLiteral(" TIE-BREAK"), Qt::AlignCenter | Single);
        f.Font(6);
        f.In(100, 1335, 200, 1380, QStringLiteral(" Server"), Qt::AlignCenter | Single);
        f.Font(4);
        f.In(200, 1335, 250, 1380, QStringLiteral(" Game"), Qt::AlignCenter | Single);
        f.Font(6);
        f.In(250, 1335, 850, 1380, QStringLiteral(" Additional advantage points"), Qt::AlignCenter | Single);
        f.Font(8);
    }
    f.Above(0, 1600, QStringLiteral(" SCORE"));
    // Measured while the 8 pt font is set, so it has to stay before the change to 6 pt; the
    // numbers and the label then stand on the box's top edge.
    const double textTop = f.Y(1600) - canvas.TextHeight(QStringLiteral("0"));
    for (int k = 1; k <= part; ++k) {
        const double x = 850 - 70 * part + 70 * (k - 1);
        // The box is only as high as a digit, so clipping is off to keep the whole glyph.
        canvas.TextRect(QRectF(QPointF(f.X(x), textTop), QPointF(f.X(x + 70), f.Y(1600))), QString::number(k),
                        Qt::AlignHCenter | Qt::AlignTop | Single | Qt::TextDontClip);
    }
    const QString setNo = QStringLiteral(" Set No.");
    // Subtracting the text's width makes the label end where the first set column begins.
    canvas.TextOut(f.X(850 - 70 * part) - canvas.TextWidth(setNo), textTop, setNo);
    f.Font(6);
    f.Text(0, 0, QStringLiteral(" Tie-break"));
    f.Centred(100, 30, 200, 120, QStringLiteral("Server"));
    // The same box begun 30 lower puts this word under the one before; "Ball" and "change" are
    // stacked the same way.
    f.Centred(100, 60, 200, 120, QStringLiteral("Side"));
    // One letter a line: the canvas starts a new line at each line feed.
    f.In(200, 10, 250, 120, QStringLiteral("G\nA\nM\nE"), Qt::AlignHCenter | Qt::AlignTop);
    f.Text(250, 0, QStringLiteral(" Format"));
    f.CheckBox(260, 30, 290, 60);
    f.Text(290, 30, QStringLiteral(" Tie-break"));
    f.CheckBox(260, 60, 290, 90);
    // Set 3 offers different formats: the second box changes its text, and a third box is added.
    if (part == 3) {
        f.Text(290, 60, QStringLiteral(" Adv. Set"));
        f.CheckBox(260, 90, 290, 120);
        f.Text(290, 90, QStringLiteral(" Match Tie-Break"));
    } else {
        f.Text(290, 60, QStringLiteral(" No Ad"));
    }
    f.Text(450, 0, QStringLiteral(" Doubles receivers"));
    f.Font(4);
    f.Centred(450, 90, 650, 120, QStringLiteral(" cu"));
    f.Font(6);
    f.Text(650, 0, QStringLiteral(" Time started"));
    f.Centred(850, 0, 950, 120, QStringLiteral(" Games"));
    f.Centred(950, 30, 1040, 120, QStringLiteral("Ball"));
    f.Centred(950, 60, 1040, 120, QStringLiteral("change"));
    f.Text(0, 1600, QStringLiteral(" Team/Player(s)"));
    f.Text(0, 1670, QStringLiteral(" Team/Player(s)"));
    f.Text(850, 1600, QStringLiteral(" Time finished"));

    // The ball changes: a tick and a white circle on the line below the game.
    canvas.Brush = QBrush(Qt::white);
    // The pen has to be set here each time, as the tick drawn before puts it back to one pixel.
    // The white filling covers the part of the tick that lies under the circle, so the tick comes
    // first.
    const auto circle = [&](double x1, double y1, double x2, double y2) {
        canvas.Pen.setWidth(ScaledPenWidth(1));
        canvas.Brush = QBrush(Qt::white);
        canvas.Ellipse(f.Box(x1, y1, x2, y2));
    };
    for (int i = 0; i < rows; ++i)
        if (part != 1 || i == 6 || i == 8 || i == 10) {
            f.Heavy(950, 210 + 90 * i, 1000, 210 + 90 * i);
            circle(970, 180 + 90 * i, 1030, 240 + 90 * i);
        }
    if (part == 1)
        circle(970, 1260, 1030, 1320);
    // Ends the white filling, so that it does not carry over into what is drawn next.
    canvas.Brush = QBrush(Qt::NoBrush);

    // The names, shrunk to the box (not below 4 pt) and clipped.
    const auto side = [](const QString& first, const QString& second) {
        return second.isEmpty() ? first : first + QLatin1Char('/') + second;
    };
    f.Font(8, true);
    f.CentredShrunk(0, 1630, 640, 1670, side(T1P1, T1P2));
    // Set again so that the second side starts at 8 pt, whatever size the first one ended with.
    f.Font(8, true);
    f.CentredShrunk(0, 1700, 640, 1740, side(T2P1, T2P2));
}
