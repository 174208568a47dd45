// How a draw sheet leaves the screen: its names on the tab, in lists and on paper, its element of the
// television feed, the number of round columns the draw printer cuts it by, and the heading blocks on
// top of a printed page.
#include "controls/OrvaneDraw.h"

#include "controls/OrvaneDrawLayoutParts.h"
#include "foundation/Helpers.h"
#include "model/core/EnumTexts.h"
#include "model/core/ModelRoutines.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

// FHeaderType values that choose one of the two special page headings. PaintHeaderToCanvas tests
// them before it looks at the edition; with any other value the edition decides.
constexpr int HeadingYouth = 1;
constexpr int HeadingNationalRating = 2;

using DrawLayoutParts::RoundedLog2;

// Federation editions name a sheet without its "Main Draw - "; the professional one keeps it.
bool RemovesMainDrawPrefix(int edition)
{
    return IsFederationEdition(edition) && edition != 1;
}

// The text a sheet adds to its draw's name; empty for the main sheet.
QString SheetSuffix(const TDraw& draw, TOrvaneDrawSubType subType)
{
    // SubDrawName puts " - " between the draw's name and this text, and does not call it for the
    // main sheet.
    switch (subType) {
    case vdPlayOff:
        return QStringLiteral("Playoff");
    case vdConsolation:
        return Edition() == 5 || Edition() == 6 ? QStringLiteral("Bonus Draw") : QStringLiteral("Consolation");
    case vdConsolationPlayoff:
        return QStringLiteral("Cons.Playoff");
    case vdPlate:
        return QStringLiteral("Plate");
    case vdSpecialPlate:
        return QStringLiteral("Special Plate");
    case vdConsolationPlate:
        return QStringLiteral("Consolation Plate");
    case vdPlate5_8:
        // The places on this sheet depend on how the draw ends: a qualifying draw with an end size
        // of 8 or more shows 9 to 16, a smaller one 5 to 16.
        if (draw.FDrawType == dtQualifying)
            return draw.FDrawEndSize >= 8 ? draw.FormatPlaces(9, 16) : draw.FormatPlaces(5, 16);
        // In an elimination draw the playoff size decides: 8 gives places 5 to 8, and 16 in a draw
        // of 16 gives 9 to 16. A playoff of 16 in a larger draw falls through to 5 to 16.
        if (draw.FDrawType == dtElimination) {
            if (draw.FPlayOffSize == 8)
                return draw.FormatPlaces(5, 8);
            if (draw.FPlayOffSize == 16 && draw.FDrawSize == 16)
                return draw.FormatPlaces(9, 16);
        }
        return draw.FormatPlaces(5, 16);
    case vdPlate17_32:
        return draw.FormatPlaces(17, 32);
    case vdPlate33_36:
        return draw.FormatPlaces(33, 36);
    case vdPlate37_48:
        return draw.FormatPlaces(37, 48);
    case vdPlate49_64:
        return draw.FormatPlaces(49, 64);
    // The label runs to 68 only, whatever the constant's name says; the next cases carry on from
    // 69 up to 128.
    case vdPlate65_128:
        return draw.FormatPlaces(65, 68);
    case vdPlate69_80:
        return draw.FormatPlaces(69, 80);
    case vdPlate81_96:
        return draw.FormatPlaces(81, 96);
    case vdPlate97_100:
        return draw.FormatPlaces(97, 100);
    case vdPlate101_112:
        return draw.FormatPlaces(101, 112);
    case vdPlate113_128:
        return draw.FormatPlaces(113, 128);
    case vdCompassW:
        return QStringLiteral("West");
    case vdCompassS:
        return QStringLiteral("South");
    case vdCompassN:
        return QStringLiteral("North");
    case vdCompassSW:
        return QStringLiteral("South-West");
    case vdCompassSE:
        return QStringLiteral("South-East");
    case vdCompassNW:
        return QStringLiteral("North-West");
    case vdCompassNE:
        return QStringLiteral("North-East");
    default:
        return QString();
    }
}

// --- painting the heading blocks

void SetHeadingFont(QPainter& canvas, int size, bool bold = false, bool italic = false)
{
    // Size, bold and italic are set on each call, so a call without the flags also clears what an
    // earlier heading line left on. The font family stays the canvas's own.
    QFont f = canvas.font();
    f.setPointSize(size);
    f.setBold(bold);
    f.setItalic(italic);
    canvas.setFont(f);
}

int HeadingTextHeight(const QPainter& canvas)
{
    // Measured for the canvas's device, because the same point size takes a different number of
    // units on a screen and on a printer.
    return QFontMetrics(canvas.font(), canvas.device()).height();
}

int HeadingTextWidth(const QPainter& canvas, const QString& text)
{
    return QFontMetrics(canvas.font(), canvas.device()).horizontalAdvance(text);
}

// A text whose top left corner stands at the point.
void HeadingTextOut(QPainter& canvas, int x, int y, const QString& text)
{
    // At a point, drawText places the baseline, not the top, so the ascent is added to y.
    canvas.drawText(x, y + QFontMetrics(canvas.font(), canvas.device()).ascent(), text);
}

// A single-line text in a rectangle, at its top.
void HeadingTextIn(QPainter& canvas, int left, int top, int right, int bottom, Qt::Alignment horizontal,
                   const QString& text)
{
    canvas.drawText(QRect(left, top, right - left, bottom - top), int(horizontal | Qt::AlignTop | Qt::TextSingleLine),
                    text);
}

// A line along the bottom of a rectangle: from its left edge to one unit before its right edge.
void HeadingBottomLine(QPainter& canvas, int left, int right, int bottom)
{
    canvas.drawLine(left, bottom, right - 1, bottom);
}

// Makes the font smaller one point at a time while the text is wider than the room and the size above 8.
void ShrinkHeadingFont(QPainter& canvas, const QString& text, int width)
{
    // The width is measured with the canvas's font, so each smaller copy must be set before the
    // next test; otherwise the measure would not change and the size would fall straight to 8. A
    // text still too wide at 8 points is drawn at 8.
    QFont f = canvas.font();
    while (HeadingTextWidth(canvas, text) > width && f.pointSize() > 8) {
        f.setPointSize(f.pointSize() - 1);
        canvas.setFont(f);
    }
}

// The title size fits two line units, the small size one.
struct THeadingSizes {
    // These values stand when the search in HeadingSizes finds nothing better.
    int Title = 16;
    int Small = 8;
};

// Tries sizes downwards from 32 and keeps the first, thus largest, that fits each limit. With a
// unit of 20, Title is the first size whose height plus 2 is below 40, and Small the first whose
// height plus 2 is at most 20. The canvas is left with the last font tried, so the caller must set
// its own font before it draws.
THeadingSizes HeadingSizes(QPainter& canvas, int unit)
{
    THeadingSizes sizes;
    bool titleFound = false;
    bool smallFound = false;
    int size = 32;
    SetHeadingFont(canvas, size);
    // If 32 points already fit the unit, the loop is not entered and the defaults 16 and 8 apply.
    // The lower bound of 1 ends the search when no size fits.
    while (HeadingTextHeight(canvas) + 2 > unit && size > 1) {
        --size;
        SetHeadingFont(canvas, size);
        const int h = HeadingTextHeight(canvas) + 2;
        if (!titleFound && h < 2 * unit) {
            sizes.Title = size;
            titleFound = true;
        }
        if (!smallFound && h <= unit) {
            sizes.Small = size;
            smallFound = true;
        }
    }
    if (!titleFound && !smallFound)
        return THeadingSizes{};
    return sizes;
}

// The tournament's logo file when it can be read; no logo otherwise, without a message.
QImage HeadingLogoFromFile(const TTournament& t)
{
    const QString name = t.FLogo.trimmed();
    if (name.isEmpty() || !QFileInfo::exists(name))
        return QImage();
    // A file that exists but holds no readable picture gives a null image, which the painters test
    // for before they reserve room.
    return QImage(name);
}

// The logo file, or without a file name the tournament's own logo picture.
QImage HeadingLogo(const TTournament& t)
{
    // A file name wins even when the file can't be read: the result is then no logo, not the
    // tournament's own picture.
    if (!t.FLogo.trimmed().isEmpty())
        return HeadingLogoFromFile(t);
    return t.FLogoPicture ? *t.FLogoPicture : QImage();
}

// The website and the program's title on the last row of a block.
void HeadingFooterRow(QPainter& canvas, const TTournament& t, int x, int top, int w, int bottom)
{
    // Both texts share one rectangle and differ only in alignment. The font is the one the caller
    // has set.
    HeadingTextIn(canvas, x, top, x + w, bottom, Qt::AlignRight, t.FWebsite + QLatin1Char(' '));
    HeadingTextIn(canvas, x, top, x + w, bottom, Qt::AlignHCenter, ProductTitle);
}

QString TournamentNameOf(const TTournament& t)
{
    return t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString();
}

} // namespace

// --- names

QString TOrvaneDraw::SubDrawName(const QString& Base) const
{
    // Shared by DrawName and TabName, which differ only in the base they pass. The suffix is added
    // first, a compass draw of 32 may then replace the whole name, and the prefix is removed last,
    // so that it is also caught in a replaced name.
    if (!FDraw)
        return Base;
    QString result = Base;
    // In draw types other than qualifying and elimination this sheet ignores Base and takes the
    // draw's full name, on the tab as well.
    if (FDrawSubType == vdPlate5_8 && FDraw->FDrawType != dtQualifying && FDraw->FDrawType != dtElimination)
        result = FDraw->DrawName() + QStringLiteral(" - ") + SheetSuffix(*FDraw, FDrawSubType);
    else if (FDrawSubType != odMain)
        result = Base + QStringLiteral(" - ") + SheetSuffix(*FDraw, FDrawSubType);
    // In a compass draw of 32 these four sheets get names built from FName, replacing what was
    // composed above. With the FName "MS", the west sheet becomes "MS - Consolation Draw" instead
    // of ending in "West". The other compass sheets keep their direction.
    if (FDraw->FDrawType == dtCompass && FDraw->FDrawSize == 32) {
        const QString name = FDraw->FName + QStringLiteral(" - ");
        switch (FDrawSubType) {
        case odMain:
            result = name + QStringLiteral("Main Draw");
            break;
        case vdCompassW:
            result = name + QStringLiteral("Consolation Draw");
            break;
        case vdCompassS:
            result = name + QStringLiteral("Consolation Draw") + QStringLiteral(" (Pos 21-32)");
            break;
        case vdCompassN:
            result = name + QStringLiteral("Main Draw") + QStringLiteral(" (Pos 5-16)");
            break;
        default:
            break;
        }
    }
    if (RemovesMainDrawPrefix(Edition())) {
        // Only the text with its trailing dash is removed, and only its first occurrence: "Main
        // Draw - MS - Plate" becomes "MS - Plate", while "MS - Main Draw (Pos 5-16)" stays whole.
        // The 12 below is the length of the searched text and must change with it.
        const int at = result.indexOf(QStringLiteral("Main Draw - "), 0, Qt::CaseSensitive);
        if (at >= 0)
            result.remove(at, 12);
    }
    return result;
}

QString TOrvaneDraw::DrawName() const
{
    return FDraw ? SubDrawName(FDraw->DrawName()) : QString();
}

QString TOrvaneDraw::TabName() const
{
    // The base is the draw's bare FName, where DrawName above starts from the draw's own composed
    // name.
    return FDraw ? SubDrawName(FDraw->FName) : QString();
}

// Starts from the bracket size of this sheet, turns it into columns, then corrects for the
// consolation type and finally for the draw type. The later steps may add to the earlier result or
// replace it, so their order matters.
int TOrvaneDraw::NumCols() const
{
    if (!FDraw)
        return 0;
    const int size = FDraw->FDrawSize;
    // S is the number of places this sheet starts with. In a draw of 32 the west sheet starts with
    // 16, the south and north sheets with 8 and the four diagonal ones with 4; sheets not listed
    // count with the full draw size.
    int S = size;
    switch (FDrawSubType) {
    case vdConsolation:
    case vdPlate:
    case vdSpecialPlate:
    case vdCompassW:
        S = size / 2;
        break;
    case vdConsolationPlate:
    case vdCompassS:
    case vdCompassN:
        S = size / 4;
        break;
    case vdCompassSW:
    case vdCompassSE:
    case vdCompassNW:
    case vdCompassNE:
        S = size / 8;
        break;
    default:
        break;
    }
    // One column more than the rounds needed to halve S down to one: 32 places give 5 + 1 = 6.
    int result = RoundedLog2(S) + 1;
    if (FDrawSubType == vdConsolation) {
        switch (FDraw->FConsolation) {
        case ctFirstMatch:
            // One column more than a plain bracket of this size: in a draw of 32, S is 16 and the
            // result 4 + 2 = 6.
            result = RoundedLog2(S) + 2;
            break;
        // Each halving from S down to L counts for two columns, the rest for one. In a draw of 32,
        // S is 16; if GetLastFeedInRound gives 8, L is 4 and the result is 2 + 1 + 2 * (4 - 2) =
        // 7.
        case ctFullFeedIn: {
            const int L = FDraw->GetLastFeedInRound() / 2;
            // The logarithm of zero is minus infinity, which could not be turned into a column
            // count, so a size of zero counts as 0 here and below.
            const double logS = S > 0 ? std::log2(double(S)) : 0;
            const double logL = L > 0 ? std::log2(double(L)) : 0;
            result = RoundedLog2(L) + 1 + 2 * int(Round(logS - logL));
            break;
        }
        case ctRepechageAllRounds:
            // This goes by the full draw size, not by the halved S. Each doubling adds two
            // columns; a size not listed keeps the count of the plain bracket.
            switch (size) {
            case 8:
                result = 3;
                break;
            case 16:
                result = 5;
                break;
            case 32:
                result = 7;
                break;
            case 64:
                result = 9;
                break;
            case 128:
                result = 11;
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    // A qualifying draw stops when its end size is reached, so the rounds below that are not
    // drawn: 32 places with an end size of 4 give 6 - 2 = 4 columns. The consolation sheet is not
    // shortened.
    if (FDraw->FDrawType == dtQualifying && FDrawSubType != vdConsolation)
        result -= RoundedLog2(FDraw->FDrawEndSize);
    if (FDraw->FDrawType == dtAMT)
        result += 2;
    // The consolation sheet drops all that was worked out above and counts from the full draw
    // size. For 16 places it gets 2 * 4 - 1 = 7 columns, and the main sheet 5 + 2 = 7 as well.
    if (FDraw->FDrawType == dtDoubleElimination)
        result = FDrawSubType == vdConsolation ? 2 * RoundedLog2(size) - 1 : result + 2;
    // For these three sizes the count is fixed, whichever sheet of the draw is asked for; other
    // sizes keep the result so far.
    if (FDraw->FDrawType == dtProgressiveKnockout) {
        if (size == 8)
            result = 9;
        else if (size == 16)
            result = 13;
        else if (size == 32)
            result = 17;
    }
    return result;
}

void TOrvaneDraw::AsXML(TStringList* XML) const
{
    // The feed lists only the sheets of a draw.
    if (!XML || !FDraw)
        return;
    QString line = QStringLiteral("  <ORVANEDRAW");
    AppendFeedAttribute(line, u"ID", QString::number(FID));
    AppendFeedAttribute(line, u"SHEETID", FSheetID);
    // Names are escaped: a draw named with "&" or a quote must not break the feed.
    AppendFeedAttribute(line, u"DRAWNAME", DrawName());
    AppendFeedAttribute(line, u"TABNAME", TabName());
    // The enum goes out as its number, so reordering TOrvaneDrawSubType would change what readers
    // of the feed receive.
    AppendFeedAttribute(line, u"DRAWSUBTYPE", int(FDrawSubType));
    AppendFeedAttribute(line, u"DRAWID", FDraw->ID());
    line += QStringLiteral("></ORVANEDRAW>");
    XML->Add(line);
}

// --- print headings

void TOrvaneDraw::PaintHeader(QPainter& Canvas, int X, int Y, int AWidth, int AHeight)
{
    PaintHeaderToCanvas(Canvas, X, Y, AWidth, AHeight);
}

void TOrvaneDraw::PaintHeaderToCanvas(QPainter& ACanvas, int Xoffset, int Yoffset, int AWidth, int AHeight)
{
    // The four heading painters use both pointers without testing them, so this check has to stay
    // in front of them.
    if (!FDraw || !::Tournament)
        return;
    // The painters change fonts, and one of them the pen; save and restore hand the canvas back as
    // the caller had it.
    ACanvas.save();
    // Without a brush, the frames drawn with drawRect are outlines and do not cover what is
    // already under them.
    ACanvas.setBrush(Qt::NoBrush);
    ACanvas.setPen(QPen(Qt::black, 1));
    if (FHeaderType == HeadingYouth)
        PaintYouthHeading(ACanvas, Xoffset, Yoffset, AWidth, AHeight);
    else if (FHeaderType == HeadingNationalRating)
        PaintNationalRatingHeading(ACanvas, Xoffset, Yoffset, AWidth, AHeight);
    else if (IsFederationEdition(Edition()))
        PaintFederationHeading(ACanvas, Xoffset, Yoffset, AWidth, AHeight);
    else
        PaintStandardHeading(ACanvas, Xoffset, Yoffset, AWidth, AHeight);
    ACanvas.restore();
}

void TOrvaneDraw::PaintFooterToCanvas(QPainter& ACanvas, int Xoffset, int Yoffset, int AWidth, int AHeight)
{
    // The foot of a page gets the same block as its top, chosen by the same rules.
    PaintHeaderToCanvas(ACanvas, Xoffset, Yoffset, AWidth, AHeight);
}

void TOrvaneDraw::PaintStandardHeading(QPainter& ACanvas, int X, int Y, int W, int H)
{
    const TTournament& t = *::Tournament;
    // The block has six rows of U, with 10 units of the height left over. A height of 130 gives
    // rows of 20: the upper line stands at 100 and the lower one at 120.
    const int U = (H - 10) / 6;
    const THeadingSizes sizes = HeadingSizes(ACanvas, U);
    const QImage logo = HeadingLogo(t);
    if (!logo.isNull()) {
        DrawPictureFitted(ACanvas, logo, X + W - 6 * U, Y, 6 * U, 6 * U);
        // From here on W is the room left of the logo, so texts and lines all end before it.
        W -= 6 * U;
    }
    const QString title = QLatin1Char(' ') + TournamentNameOf(t);
    SetHeadingFont(ACanvas, sizes.Title, true);
    ShrinkHeadingFont(ACanvas, title, W);
    HeadingTextOut(ACanvas, X, Y, title);
    if (t.FTournamentType == ttRacquetLeague) {
        SetHeadingFont(ACanvas, 6);
        // The 40 blanks count in the measured width, so the label stands that far left of the edge
        // and leaves empty room behind it.
        const QString field = QStringLiteral("Paraaf:") + QString(40, QLatin1Char(' '));
        const int bottom = Y + 4 * U;
        HeadingTextOut(ACanvas, X + W - HeadingTextWidth(ACanvas, field), bottom - HeadingTextHeight(ACanvas), field);
    }
    // The draw's name starts two and a half rows down, at 50 for rows of 20, which keeps it clear
    // of the title: that font is less than two rows high.
    const int lineTop = Y + int(Round(2.5 * U));
    HeadingBottomLine(ACanvas, X, X + W, Y + 5 * U);
    const QString drawLine = QLatin1Char(' ') + DrawName();
    SetHeadingFont(ACanvas, sizes.Title);
    ShrinkHeadingFont(ACanvas, drawLine, W);
    HeadingTextIn(ACanvas, X, lineTop, X + W, Y + 5 * U, Qt::AlignLeft, drawLine);
    // The moment of painting goes at the right of the fifth row, just above the line, in the same
    // area as the draw's name but in the small font.
    SetHeadingFont(ACanvas, sizes.Small);
    HeadingTextIn(ACanvas, X, Y + 4 * U, X + W, Y + 5 * U, Qt::AlignRight,
                  DateTimeToDisplayText(Now()) + QLatin1Char(' '));
    HeadingFooterRow(ACanvas, t, X, Y + 5 * U, W, Y + 6 * U);
    ACanvas.drawLine(X, Y + 6 * U, X + W, Y + 6 * U);
}

void TOrvaneDraw::PaintFederationHeading(QPainter& ACanvas, int X, int Y, int W, int H)
{
    const TTournament& t = *::Tournament;
    // U serves only to find the title size; everything else in this heading stands at fixed
    // distances from X and Y.
    const int U = (H - 10) / 6;
    const THeadingSizes sizes = HeadingSizes(ACanvas, U);
    const QImage logo = HeadingLogo(t);
    if (!logo.isNull())
        DrawPictureFitted(ACanvas, logo, X + W - 60, Y, 60, 60);
    // May be null: the circuit and the referee then print as empty text, and the prize money,
    // grade and key are left out with their labels.
    const TTournamentInformation* info = t.EventTournamentInformation(FDraw->FEvent);

    const QString title = QLatin1Char(' ') + TournamentNameOf(t);
    SetHeadingFont(ACanvas, sizes.Title, true);
    ShrinkHeadingFont(ACanvas, title, W);
    HeadingTextOut(ACanvas, X, Y, title);
    SetHeadingFont(ACanvas, 10, true, true);
    HeadingTextOut(ACanvas, X, Y + 30, info ? info->FCircuit : QString());
    SetHeadingFont(ACanvas, 10, true);
    HeadingTextOut(ACanvas, X + 300, Y + 30, DrawName());

    // Draws a small label with its value 10 units below. It sets both fonts itself, so the calls
    // can come in any order.
    const auto pair = [&](int x, const QString& label, const QString& value) {
        SetHeadingFont(ACanvas, 6, true);
        HeadingTextOut(ACanvas, x, Y + 65, label);
        SetHeadingFont(ACanvas, 8, true);
        HeadingTextOut(ACanvas, x, Y + 75, value);
    };
    // A week of zero means no date: the label is still printed, with nothing under it.
    pair(X, QStringLiteral("Week of"),
         t.FWeekOf != 0 ? FormatDateTime(QStringLiteral("dd mmm yyyy"), t.FWeekOf).toUpper() : QString());
    pair(X + 100, QStringLiteral("City,Country"), t.FLocation);
    // Prize money and grade share the place at X + 300. They can't collide, because each is tied
    // to a different edition.
    if (info && Edition() == 1 && info->FPrizeMoney != 0)
        pair(X + 300, QStringLiteral("Prize Money US$"), info->PrizeMoneyAsString());
    if (info && Edition() == 2 && info->FCategory != 0)
        pair(X + 300, QStringLiteral("Grade"), TournamentGradeName(info->FCategory));
    if (info && !info->FTournamentID.isEmpty())
        pair(X + 400, QStringLiteral("Tourn. Key"), info->FTournamentID);

    SetHeadingFont(ACanvas, 6, true);
    HeadingTextIn(ACanvas, X, Y + 65, X + W, Y + H, Qt::AlignRight,
                  (info ? info->FRefereeTitle : QString()) + QLatin1Char(' '));
    SetHeadingFont(ACanvas, 8, true);
    HeadingTextIn(ACanvas, X, Y + 75, X + W, Y + H, Qt::AlignRight,
                  (info ? info->FReferee : QString()) + QLatin1Char(' '));
    // Measured while the 8 point font of the referee's name is still set, so that the thick line
    // falls below that row.
    const int h = HeadingTextHeight(ACanvas);
    ACanvas.setPen(QPen(Qt::black, 3));
    ACanvas.drawLine(X, Y + 79 + h, X + W, Y + 79 + h);
}

void TOrvaneDraw::PaintNationalRatingHeading(QPainter& ACanvas, int X, int Y, int W, int)
{
    const TTournament& t = *::Tournament;
    SetHeadingFont(ACanvas, 8);
    // The height passed in is not used: the rows follow the 8 point font, and the block is always
    // six of them high.
    const int R = HeadingTextHeight(ACanvas) + 2;
    // An outline reaches one unit beyond the width and height given, hence the - 1. It is drawn
    // before W shrinks, so the frame encloses the logo too.
    ACanvas.drawRect(X, Y, W - 1, 6 * R - 1);
    // Only the logo file counts in this heading and the youth one; the tournament's own logo
    // picture is not used.
    const QImage logo = HeadingLogoFromFile(t);
    if (!logo.isNull()) {
        DrawPictureFitted(ACanvas, logo, X + W - 6 * R, Y, 6 * R, 6 * R);
        // The picture may cover the right edge of the frame, so that edge is drawn again. After W
        // shrinks, the same expression gives the divider to the left of the logo.
        ACanvas.drawLine(X + W - 1, Y, X + W - 1, Y + 6 * R);
        W -= 6 * R;
        ACanvas.drawLine(X + W - 1, Y, X + W - 1, Y + 6 * R);
    }
    HeadingBottomLine(ACanvas, X, X + W, Y + R);
    SetHeadingFont(ACanvas, 8, true);
    HeadingTextIn(ACanvas, X, Y, X + W, Y + R, Qt::AlignRight, DrawName() + QLatin1Char(' '));
    SetHeadingFont(ACanvas, 8);
    HeadingTextIn(ACanvas, X, Y, X + W, Y + R, Qt::AlignLeft, QLatin1Char(' ') + TournamentNameOf(t));

    // The second and third rows form three cells, the fourth and fifth two halves. The cells carry
    // only printed labels, and no value from the tournament is filled in.
    HeadingBottomLine(ACanvas, X, X + W, Y + 3 * R);
    ACanvas.drawLine(X + W / 3, Y + R, X + W / 3, Y + 3 * R);
    ACanvas.drawLine(X + 2 * W / 3, Y + R, X + 2 * W / 3, Y + 3 * R);
    SetHeadingFont(ACanvas, 6);
    HeadingTextOut(ACanvas, X, Y + R, QStringLiteral(" Datum Toernooi"));
    HeadingTextOut(ACanvas, X + W / 3, Y + R, QStringLiteral(" Week"));
    SetHeadingFont(ACanvas, 8);
    HeadingTextOut(ACanvas, X + 2 * W / 3, Y + 2 * R, QStringLiteral(" Dames/Heren NRt ........ sterren"));

    HeadingBottomLine(ACanvas, X, X + W, Y + 5 * R);
    ACanvas.drawLine(X + W / 2, Y + 3 * R, X + W / 2, Y + 5 * R);
    SetHeadingFont(ACanvas, 6);
    HeadingTextOut(ACanvas, X, Y + 3 * R, QStringLiteral(" Datum ranglijst acceptatie"));
    HeadingTextOut(ACanvas, X + W / 2, Y + 3 * R, QStringLiteral(" Datum ranglijst plaatsing"));

    // The labels left the font at 6 points; the footer row is drawn in the 8 points that the row
    // height was measured for.
    SetHeadingFont(ACanvas, 8);
    HeadingFooterRow(ACanvas, t, X, Y + 5 * R, W, Y + 6 * R);
}

void TOrvaneDraw::PaintYouthHeading(QPainter& ACanvas, int X, int Y, int W, int)
{
    const TTournament& t = *::Tournament;
    SetHeadingFont(ACanvas, 8);
    const int R = HeadingTextHeight(ACanvas) + 2;
    const QImage logo = HeadingLogoFromFile(t);
    if (!logo.isNull()) {
        DrawPictureFitted(ACanvas, logo, X + W - 6 * R, Y, 6 * R, 6 * R);
        W -= 6 * R;
    }
    // Drawn after W has shrunk, so the logo stands outside this frame. The frame is five rows
    // high, the logo six.
    ACanvas.drawRect(X, Y, W - 1, 5 * R - 1);
    const int third = W / 3;
    // Multiplied before dividing, so less is lost to rounding: a width of 101 puts the dividers at
    // 33 and 67.
    const int twoThirds = 2 * W / 3;

    HeadingBottomLine(ACanvas, X, X + W, Y + 2 * R);
    ACanvas.drawLine(X + third, Y, X + third, Y + 2 * R);
    ACanvas.drawLine(X + twoThirds, Y, X + twoThirds, Y + 2 * R);
    HeadingTextOut(ACanvas, X, Y, QLatin1Char(' ') + TournamentNameOf(t));
    SetHeadingFont(ACanvas, 6);
    HeadingTextOut(ACanvas, X + third, Y, QStringLiteral(" Datum Toernooi"));
    SetHeadingFont(ACanvas, 8);
    HeadingTextOut(ACanvas, X + third, Y + R, QStringLiteral("  ") + t.PlayingDates());
    SetHeadingFont(ACanvas, 6);
    HeadingTextOut(ACanvas, X + twoThirds, Y, QStringLiteral(" Toernooicategorie"));
    SetHeadingFont(ACanvas, 8);
    if (!t.FCategory.isEmpty())
        HeadingTextIn(ACanvas, X + twoThirds, Y + R, X + W, Y + 2 * R, Qt::AlignHCenter, t.FCategory);

    // The second band repeats the three cells of the first. Each cell is two rows high, with a 6
    // point label above and an 8 point value below, which is why the font keeps switching.
    HeadingBottomLine(ACanvas, X, X + W, Y + 4 * R);
    ACanvas.drawLine(X + third, Y + 2 * R, X + third, Y + 4 * R);
    ACanvas.drawLine(X + twoThirds, Y + 2 * R, X + twoThirds, Y + 4 * R);
    SetHeadingFont(ACanvas, 6);
    HeadingTextOut(ACanvas, X, Y + 2 * R, QStringLiteral(" Plaats"));
    HeadingTextOut(ACanvas, X + third, Y + 2 * R, QStringLiteral(" Leeftijdscategorie"));
    HeadingTextOut(ACanvas, X + twoThirds, Y + 2 * R, QStringLiteral(" Geboortejaren"));
    SetHeadingFont(ACanvas, 8);
    if (!t.FLocation.isEmpty())
        HeadingTextIn(ACanvas, X, Y + 3 * R, X + third, Y + 4 * R, Qt::AlignHCenter, t.FLocation);
    // The sheet's own name fills the age category cell.
    HeadingTextIn(ACanvas, X + third, Y + 3 * R, X + twoThirds, Y + 4 * R, Qt::AlignHCenter, DrawName());
    const int maxAge = FDraw->FEvent ? FDraw->FEvent->FMaxAge : 0;
    // Without an event, a maximum age or a tournament day the cell keeps only its label. The count
    // must be tested before the first day is fetched.
    if (maxAge > 0 && t.TournamentDays->Count() > 0) {
        // The year of the first day in the list counts: with 2024 and a maximum age of 12 the cell
        // reads "2012, 2013 en later".
        const int year = YearOf(t.TournamentDays->GetItem(0)->FDate);
        const QString years = QString::number(year - maxAge) + QStringLiteral(", ") +
                              QString::number(year - maxAge + 1) + QStringLiteral(" en later");
        HeadingTextIn(ACanvas, X + twoThirds, Y + 3 * R, X + W, Y + 4 * R, Qt::AlignHCenter, years);
    }
    HeadingFooterRow(ACanvas, t, X, Y + 4 * R, W, Y + 5 * R);
}
