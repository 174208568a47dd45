// The badminton umpire's sheet: the match data, the officials and the times, the two side boxes with the
// game-score column between them, and six blocks of the point grid. It was laid out for a band 271.7 mm
// wide: horizontal positions scale with the band, vertical ones do not.
#include "platform/rtl/SysUtils.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/scoresheets/QRTelFormulier.h"
#include "reports/scoresheets/SheetPainter.h"

#include <cmath>

namespace {

constexpr int HeavyPen = 4;
constexpr int LightPen = 1;
// The design band's width in tenths of a millimetre, the unit of the coordinates in this sheet.
constexpr int DesignWidth = 2717;

QString WithCountry(const QString& name, const QString& country)
{
    return country.isEmpty() ? name : name + QStringLiteral(" (%1)").arg(country);
}

} // namespace

void TQRTelFormulier::PrintBadmintonSheet(double ofsX, double ofsY)
{
    TSheetPainter p(*this, ofsX, ofsY);
    const int width = int(Round(Width));
    // The cast keeps this from being an integer division, which would give 0 for a narrower band.
    // A width of 2000 gives about 0.736, so d(700) is 515.
    const double scale = double(width) / DesignWidth;
    const auto d = [scale](double design) { return double(Round(scale * design)); };
    // Worked out from the actual width, so positions built from q or right do not go through d(),
    // which would scale them a second time.
    const int q = BadmintonGridColumn(width);
    // The grid's right edge reaches one device pixel past its last column.
    const double right = BadmintonGridRight(width);
    // Returns device pixels, ready for direct p.Canvas calls. The painter's own helpers, such as
    // p.Line, take sheet units instead.
    const auto rightPx = [&p, right] { return double(p.X(right) + 1); };
    const int rowHeight = BadmintonScoreRowHeight(BestOfSets);
    const QColor shade = ShadingColor(Shading);
    const int single = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;

    // The title.
    p.SetFont(12, true);
    p.Text(0, 0, TournamentName);

    // The match data, standing on their lines.
    const auto caption = [&p](double x, double y, const QString& text) {
        p.SetFont(8);
        p.TextOnLine(x, y, text + QLatin1Char(':'));
    };
    const auto value = [&p](double x, double y, const QString& text) {
        p.SetFont(10, true);
        p.TextOnLine(x, y, text);
    };
    caption(0, 175, QStringLiteral("Event"));
    p.SetFont(10, true);
    if (!EventName.isEmpty()) {
        // The rectangle reaches one digit height above and below the line at 180 and ends at 650,
        // where the first side box begins, so the event name is confined to its own field.
        const double top = p.Y(180) - p.DigitHeight();
        p.Canvas.TextRect(QRectF(QPointF(p.X(d(110)), top), QPointF(p.X(d(650)), p.Y(180) + p.DigitHeight())),
                          EventName, single);
    }
    caption(0, 235, QStringLiteral("No"));
    value(d(110), 240, NoString);
    caption(0, 305, QStringLiteral("Date"));
    value(d(110), 310, PlayDateString);
    caption(d(430), 305, QStringLiteral("Time"));
    value(d(520), 310, PlayTimeString);

    // The officials and the times: a value, or a dotted line to write it on.
    struct Row {
        const char* Caption;
        double Y;
        QString Value;
        bool Shrink;
    };
    // The officials' names are tested before the country is added: a country alone would make a
    // non-empty text like " (NED)" and cost the row its dotted writing line. Only these two rows
    // shrink, as a long name with its country can outgrow the field.
    const Row rows[] = {
        {"Court", 0, CourtName, false},
        {"Umpire", 75, Official1.isEmpty() ? QString() : WithCountry(Official1, Official1Country), true},
        {"Service Judge", 150, Official2.isEmpty() ? QString() : WithCountry(Official2, Official2Country), true},
        {"Start Match", 225, StartTime, false},
        {"End Match", 300, EndTime, false},
        {"Duration", 375, Duration, false},
    };
    for (const Row& row : rows) {
        p.SetFont(8);
        const QString text = QString::fromLatin1(row.Caption);
        p.Text(d(2100), row.Y, text == QLatin1String("Court") ? text + QStringLiteral(" :") : text + QLatin1Char(':'));
        if (row.Value.isEmpty()) {
            p.Leader(d(2300), d(2620), row.Y);
            continue;
        }
        p.SetFont(10, true);
        if (row.Shrink)
            DrawTextShrinkToFit(p.Canvas, row.Value,
                                QRectF(QPointF(p.X(d(2300)), p.Y(row.Y)), QPointF(rightPx(), p.Y(row.Y + 80))).toRect(),
                                single);
        else
            p.Text(d(2300), row.Y, row.Value);
    }
    p.SetFont(8);
    p.Text(d(1750), 375, QStringLiteral("Shuttles:"));
    if (!Shuttles.isEmpty()) {
        p.SetFont(10, true);
        p.Text(d(1900), 375, Shuttles);
    }
    // Kept for the "Score" heading below, which therefore prints in 10 point bold when there is a
    // shuttle text and in 8 point when there is none.
    const QFont afterOfficials = p.Canvas.Font;

    // The side boxes and the game-score column.
    p.SetPen(HeavyPen);
    // The boxes come before the names and scores, because a filled box painted later would cover
    // them. Side 1's boxes are left unfilled, side 2's get the shade, and the score column gets
    // white.
    p.ClearBrush();
    p.Frame(d(700), 110, d(1180), 320);
    p.Frame(d(650), 110, d(700), 180);
    p.SetBrush(shade);
    p.Frame(d(1550), 110, d(2030), 320);
    p.Frame(d(2030), 110, d(2080), 180);
    p.SetBrush(Qt::white);
    // Guards against a negative count, which would put the frame's bottom above its top. With
    // three games and a row height of 70 the rows end at 180, 250 and 320.
    const int games = std::max(0, BestOfSets);
    p.Frame(d(1230), 110, d(1500), 110 + games * rowHeight);
    p.ClearBrush();
    for (const auto& [left, rightEdge] : {std::pair{d(700), d(1180)}, std::pair{d(1550), d(2030)}}) {
        p.SetPen(LightPen);
        p.SetDottedPen();
        p.Line(left, 180, rightEdge, 180);
        // Setting the light pen again ends the dotted style, so the line at 250 that divides names
        // from region texts is solid.
        p.SetPen(LightPen);
        p.Line(left, 250, rightEdge, 250);
    }
    p.SetPen(LightPen);
    for (int i = 1; i <= games; ++i)
        p.Line(d(1230), 110 + i * rowHeight, d(1500), 110 + i * rowHeight);
    p.Canvas.Font = afterOfficials;
    p.TextIn(d(1230), 70, d(1500), 180, QStringLiteral("Score"), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine);
    for (int i = 0; i < games; ++i)
        p.TextIn(d(1230), 110 + i * rowHeight, d(1500), 110 + (i + 1) * rowHeight, QStringLiteral(":"),
                 Qt::AlignCenter | Qt::TextSingleLine);

    // The names and region texts in the side boxes, the shading showing behind them.
    p.Canvas.Font.setPointSizeF(10);
    p.TextShrunk(d(750), 130, d(1180), 320, T1P1, single);
    p.TextShrunk(d(750), 200, d(1180), 320, T1P2, single);
    p.TextShrunk(d(1590), 130, d(2030), 320, T2P1, single);
    p.TextShrunk(d(1590), 200, d(2030), 320, T2P2, single);
    p.Canvas.Font.setPointSizeF(8);
    // Partners with the same region text, or a side with only a first one, get a single line at
    // 270, midway between the two rows. Two different texts go at 251 and 286.
    const auto regions = [&p](double x, const QString& first, const QString& second) {
        if (!second.isEmpty() && second != first) {
            p.Text(x, 251, first);
            p.Text(x, 286, second);
        } else {
            p.Text(x, 270, first);
        }
    };
    regions(d(750), Club1, Club2);
    regions(d(1590), Club3, Club4);

    // The footer line of the header.
    p.SetFont(8, true);
    // The sheet can be drawn without a parent report; the title part is then empty.
    const QString appTitle = ParentReport() ? ParentReport()->ReportTitle : QString();
    p.Text(d(40), 400, appTitle + QStringLiteral("  ") + Website);
    p.Canvas.Font.setBold(false);

    // The point grid: side 1's two rows above the heavy line, side 2's shaded below.
    const double nameRight = q + 300;
    for (int block = 0; block < 6; ++block) {
        // Blocks are 200 high with a gap of 10: their tops run from 450 to 1500, and the last one
        // ends at 1700, above the signature line at 1810.
        const double t = 450 + block * 210;
        // The shade goes down first so that the grid lines stay visible on it. The brush is then
        // cleared, as the outline rectangle would otherwise be filled too and cover the block.
        p.Canvas.Brush = QBrush(shade);
        p.Canvas.FillRect(QRectF(QPointF(p.X(0), p.Y(t + 100)), QPointF(rightPx(), p.Y(t + 200))));
        p.ClearBrush();
        p.SetPen(HeavyPen);
        p.Canvas.Rectangle(QRectF(QPointF(p.X(0), p.Y(t)), QPointF(rightPx(), p.Y(t + 200))));
        p.Canvas.MoveTo(p.X(0), p.Y(t + 100));
        p.Canvas.LineTo(rightPx(), p.Y(t + 100));
        p.SetPen(LightPen);
        for (const double y : {t + 50, t + 150}) {
            p.Canvas.MoveTo(p.X(0), p.Y(y));
            p.Canvas.LineTo(rightPx(), p.Y(y));
        }
        p.SetFont(8);
        // The order matches the rows from top to bottom, each 50 high: side 1's pair falls above
        // the heavy line at t + 100 and side 2's in the shaded half.
        const QString names[] = {T1P1, T1P2, T2P1, T2P2};
        for (int row = 0; row < 4; ++row)
            p.TextShrunk(20, t + row * 50, nameRight, t + (row + 1) * 50, names[row],
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
        for (int j = 1; j <= 36; ++j)
            p.Line(j * q + 300, t, j * q + 300, t + 200);
        // Draws over the light line already at this place, setting the first column after the
        // names apart from the rest.
        p.SetPen(HeavyPen);
        p.Line(2 * q + 300, t, 2 * q + 300, t + 200);
        p.SetPen(LightPen);
    }

    // The signatures.
    p.SetPen(LightPen);
    p.Canvas.MoveTo(p.X(0), p.Y(1810));
    p.Canvas.LineTo(rightPx(), p.Y(1810));
    p.SetFont(8, true);
    p.Text(d(1200), 1775, QStringLiteral("Umpire:"));
    p.Text(d(2000), 1775, QStringLiteral("Referee:"));
}
