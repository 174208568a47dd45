/*
 * Draws one match card and builds its texts from the match, its draw and the matches that follow.
 * Print lays the upper part out in fractions of the inner card height, then switches to
 * millimetres for the two side rows, the set columns and the lines beneath them. The text methods
 * return an empty string where a link or play time is missing, so Print can draw their results
 * without checks. The canvas keeps its pen and font between calls, so each step sets what it needs
 * before drawing.
 */
#include "reports/matches/cards/MatchCard.h"

#include "model/OrvaneTournament.h"
#include "foundation/Helpers.h"
#include "model/core/SportTerminology.h"
#include "reports/framework/OrvaneQRTools.h"

#include <cmath>

namespace {

constexpr int Single = int(Qt::TextSingleLine | Qt::TextHideMnemonic);

QFont CardFont(double points, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Decides whether a name is underlined on the card. A missing player, a zero balance and a credit
// all count as owing nothing.
bool Owes(const TPlayer* player)
{
    return player && player->AmountDue() > Currency();
}

// The report-column text of a player detail choice.
QString DetailOf(const TPlayer* player, int choice)
{
    // Indexed by the choice itself, so slot 0 is only a filler and choice 2 reads column 31. A
    // further choice needs an entry here, a higher bound in the test below and the same bound in
    // Print.
    static constexpr int Columns[] = {0, 7, 31, 6, 15};
    if (!player || choice < 1 || choice > 4)
        return QString();
    return player->GetStringValue(Columns[choice]);
}

} // namespace

// Joins draw, round and, when asked for, match number with dashes, as in "Main - Round 1 - 12".
QString TQRMatchCardLabel::DrawLine() const
{
    if (!FMatch)
        return QString();
    QString line = (FMatch->FDraw ? FMatch->FDraw->DrawName() : QString()) + QStringLiteral(" - ") + FMatch->FRoundName;
    if (FShowMatchNr)
        line += QStringLiteral(" - ") + FMatch->MatchNrStr();
    return line;
}

QString TQRMatchCardLabel::WinnerLine() const
{
    // Only a next match with a play time gives a line; its number follows as "(#14)" when numbers
    // are shown and it is not 0.
    const TMatch* next = FMatch ? FMatch->FWinnerTo : nullptr;
    if (!next || next->FPlayTime == 0)
        return QString();
    QString line = QStringLiteral("Winner") + QStringLiteral(": ") + DateTimeToDisplayText(next->FPlayTime);
    if (FShowMatchNr && next->FMatchNr != 0)
        line += QStringLiteral(" (#%1)").arg(next->FMatchNr);
    return line;
}

QString TQRMatchCardLabel::LoserLine() const
{
    // The loser's way is reached through the first source: its FLoserTo, then that row's
    // FWinnerTo. A gap anywhere on this route, or a next match without a play time, gives an empty
    // line.
    const TMatch* loserRow = FMatch && FMatch->FSource1 ? FMatch->FSource1->FLoserTo : nullptr;
    const TMatch* next = loserRow ? loserRow->FWinnerTo : nullptr;
    if (!next || next->FPlayTime == 0)
        return QString();
    QString line = QStringLiteral("Loser") + QStringLiteral(": ") + DateTimeToDisplayText(next->FPlayTime);
    if (FShowMatchNr && loserRow->FMatchNr != 0)
        line += QStringLiteral(" (#%1)").arg(loserRow->FMatchNr);
    return line;
}

QString TQRMatchCardLabel::DetailText(const TPlayer* first, const TPlayer* partner) const
{
    QString text = DetailOf(first, FShowExtraInfo);
    const QString other = DetailOf(partner, FShowExtraInfo);
    // "NED" with "ned" prints once, "NED" with "GER" prints "NED GER".
    if (partner && other.compare(text, Qt::CaseInsensitive) != 0)
        text += QLatin1Char(' ') + other;
    return text;
}

// The match's own format wins over the tournament's number of sets, and without a match the open
// tournament is asked. A format of 5 sets gives 5 columns, or 6 in table tennis.
int TQRMatchCardLabel::SetColumns() const
{
    const TTournament* t = FMatch ? FMatch->GetTournament() : ::Tournament;
    const TScoringFormat* format = FMatch ? FMatch->GetMatchScoringFormat() : nullptr;
    int sets = format ? format->FNumSets : (t ? t->NumSets : 0);
    if (t && t->FSport == spTableTennis)
        ++sets;
    // A format without sets would leave no column to share the width: one column keeps the card drawable.
    return std::max(1, sets);
}

void TQRMatchCardLabel::Print(double ofsX, double ofsY)
{
    TQRPrintable::Print(ofsX, ofsY);
    if (!Drawing() || !FMatch)
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QRect C = PrintRect(ofsX, ofsY);
    const auto mmX = [&](double mm) { return printer.XSize(mm * 10); };
    const auto mmY = [&](double mm) { return printer.YSize(mm * 10); };
    canvas.FontColor = Qt::black;
    canvas.Pen = QPen(Qt::black);

    // The dashed cutting line, then the card inside it.
    SetReportPen(&printer, canvas, 1, 1);
    canvas.Brush = Qt::NoBrush;
    canvas.Rectangle(QRectF(C));
    SetReportPen(&printer, canvas, 0, 1);
    // The content lies 10 mm inside the cutting line at the sides and 5 mm at top and bottom; the
    // fractions below refer to this inner rectangle.
    const QRect R = C.adjusted(mmX(10), mmY(5), -mmX(10), -mmY(5));
    const int H = R.height();
    const int W = R.width();
    // Both edges are rounded from the card's top rather than the height by itself, so neighbouring
    // rows meet without gap or overlap. With H = 333, row 0.15 to 0.30 runs from 50 to 100 and the
    // next one starts at 100.
    const auto row = [&](double from, double to, int left, int right) {
        const int top = R.top() + int(std::lround(from * H));
        return QRect(left, top, right - left, R.top() + int(std::lround(to * H)) - top);
    };
    const int middle = R.left() + W / 2;
    const TTournament* t = FMatch->GetTournament();

    canvas.Font = CardFont(12, true);
    const QRect tournament = row(0, 0.15, R.left(), R.left() + W);
    DrawTextShrinkToFit(canvas, t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString(), tournament, int(Qt::AlignLeft | Qt::AlignVCenter) | Single);
    SetReportPen(&printer, canvas, 0, 8);
    canvas.MoveTo(R.left(), tournament.top() + tournament.height());
    canvas.LineTo(R.left() + W, tournament.top() + tournament.height());
    // Back to the thin pen after the heavy rule, since the side boxes below are drawn with
    // whatever pen is set.
    SetReportPen(&printer, canvas, 0, 1);
    canvas.Font = CardFont(10, true);
    DrawTextShrinkToFit(canvas, DrawLine(), row(0.15, 0.30, R.left(), R.left() + W),
                        int(Qt::AlignLeft | Qt::AlignVCenter) | Single);
    canvas.Font = CardFont(10, false);
    DrawTextShrinkToFit(canvas, QStringLiteral(" Time"), row(0.30, 0.38, R.left(), middle),
                        int(Qt::AlignCenter) | Single);
    DrawTextShrinkToFit(canvas, QStringLiteral(" ") + CourtTerms[0], row(0.30, 0.38, middle, R.left() + W),
                        int(Qt::AlignCenter) | Single);
    canvas.Font = CardFont(10, true);
    DrawTextShrinkToFit(canvas, FMatch->PlayTimeAsString(), row(0.38, 0.46, R.left(), middle),
                        int(Qt::AlignCenter) | Single);
    DrawTextShrinkToFit(canvas, FMatch->FCourt ? FMatch->FCourt->FullName() : QString(),
                        row(0.38, 0.46, middle, R.left() + W), int(Qt::AlignCenter) | Single);

    // From here down the layout is in millimetres below T, so the side rows stay 8 mm high on any
    // card size. X splits the width: names take 60 percent, the set columns the rest.
    const int T = R.top() + int(std::lround(0.55 * H));
    const int X = R.left() + int(std::lround(0.6 * W));
    // Mixed units: left, top and bottom are millimetres from the card's left edge and T, while
    // right is a pixel position such as X.
    const auto box = [&](double left, double top, int right, double bottom) {
        return QRect(R.left() + mmX(left), T + mmY(top), right - R.left() - mmX(left), mmY(bottom) - mmY(top));
    };

    const bool reversed = FMatch->FReverseHomeAway;
    for (int side = 1; side <= 2; ++side) {
        const double top = side == 1 ? 0 : 8;
        canvas.Rectangle(QRectF(box(0, top, X, top + 8)));
        // With home and away reversed the upper row shows Entry2: for side 1, true != true gives
        // false.
        const bool first = (side == 1) != reversed;
        TEntry* entry = first ? FMatch->Entry1() : FMatch->Entry2();
        QRect names = box(2, top + 0.5, X, top + 5);
        if (entry && entry->FPlayer1) {
            const TPlayer* player = entry->FPlayer1;
            const TPlayer* partner = entry->FPlayer2;
            const QString a = player->FormatName();
            const QString b = partner ? QStringLiteral("+") + partner->FormatName() : QString();
            QFont font = CardFont(10, false);
            canvas.Font = font;
            // Both names are measured together so that they share one size, going down a point at
            // a time from 10 until they fit or the minimum is reached. They are drawn separately
            // because each has its own underline.
            while (canvas.TextWidth(a + b) > names.width() && font.pointSizeF() > ShrinkToFitMinimumPointSize) {
                font.setPointSizeF(font.pointSizeF() - 1);
                canvas.Font = font;
            }
            const int flags = int(Qt::AlignLeft | Qt::AlignTop) | Single;
            font.setUnderline(Owes(player));
            canvas.Font = font;
            // Rounded up, so a width of 120.2 starts the partner at 121, clear of the first name.
            // If the first name already fills the row, the partner is left out.
            const int widthA = int(std::ceil(canvas.TextWidth(a)));
            canvas.TextRect(QRectF(names), a, flags);
            if (!b.isEmpty() && widthA < names.width()) {
                font.setUnderline(Owes(partner));
                canvas.Font = font;
                canvas.TextRect(QRectF(names.adjusted(widthA, 0, 0, 0)), b, flags);
            }
            font.setUnderline(false);
            canvas.Font = font;
            if (FShowExtraInfo >= 1 && FShowExtraInfo <= 4) {
                canvas.Font = CardFont(6, false);
                // Bottom-aligned to 7.5 mm of the 8 mm row, so the detail stands under the names,
                // whose box ends at 5 mm.
                DrawTextShrinkToFit(canvas, DetailText(player, partner), box(2, top, X, top + 7.5),
                                    int(Qt::AlignLeft | Qt::AlignBottom) | Single);
            }
        } else {
            // Without an entry or its first player there is no name to format or underline, so the
            // match's own team text is printed instead.
            canvas.Font = CardFont(7, false);
            DrawTextShrinkToFit(canvas, side == 1 ? FMatch->Team1(false, false, false) : FMatch->Team2(false, false, false),
                                names, int(Qt::AlignLeft | Qt::AlignTop) | Single);
        }
    }

    const int columns = SetColumns();
    const bool result = t && t->FSport == spTableTennis;
    // SetColumns returns at least 1, so this never divides by zero. The division drops the
    // remainder: 500 pixels over 3 columns gives 166 each and leaves 2 free at the right.
    const int cw = (R.left() + W - X) / columns;
    canvas.Font = CardFont(5, false);
    for (int i = 0; i < columns; ++i) {
        const bool last = result && i == columns - 1;
        const int left = X + i * cw;
        DrawTextShrinkToFit(canvas, last ? QStringLiteral("  Result") : QStringLiteral("  %1").arg(i + 1),
                            QRect(left, T - mmY(3), cw, mmY(3)), int(Qt::AlignCenter) | Single);
        SetReportPen(&printer, canvas, 0, last ? 2 : 1);
        canvas.Rectangle(QRectF(left, T, cw, mmY(8)));
        // The height is a difference of two rounded positions, exactly as box computes it, so the
        // lower edge lines up with the second side's box.
        canvas.Rectangle(QRectF(left, T + mmY(8), cw, mmY(16) - mmY(8)));
    }
    SetReportPen(&printer, canvas, 0, 1);

    canvas.Font = CardFont(6, true);
    DrawTextShrinkToFit(canvas, QStringLiteral("Please circle the winner"), box(2, 17, X, 21),
                        int(Qt::AlignLeft | Qt::AlignTop) | Single);
    DrawTextShrinkToFit(canvas, WinnerLine(), box(2, 17, R.left() + W - mmX(2), 21),
                        int(Qt::AlignRight | Qt::AlignTop) | Single);
    DrawTextShrinkToFit(canvas, LoserLine(), box(2, 19, R.left() + W - mmX(2), 23),
                        int(Qt::AlignRight | Qt::AlignTop) | Single);
    canvas.Font = CardFont(6, false);
}
