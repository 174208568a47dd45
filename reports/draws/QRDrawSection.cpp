/*
 * Paints one section of a draw sheet on a report page: the title row, the bracket lines with
 * names, scores and officials, and in the federation editions a bottom area with web addresses and
 * logo. Print picks the round-robin grid or the bracket, and both begin with StartPage, which
 * resets the canvas and measures the frame. PrintBracket lays the draw out with a fresh
 * TDrawDesigner, fits the font to the number of lines and then walks the section's columns from
 * left to right. The helpers all draw on the one canvas of QRPrinter(), so each must leave its
 * font as the next expects it.
 */
#include "reports/draws/QRDrawSection.h"

#include "controls/OrvaneDraw.h"
#include "controls/OrvaneDrawDesigner.h"
#include "model/OrvaneTournament.h"
#include "platform/report/Canvas.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/IniFile.h"
#include "reports/draws/DrawSections.h"
#include "reports/framework/OrvaneQRTools.h"

#include <QDir>
#include <algorithm>

namespace {

// Lengths of the view in its pixels (1/100 inch) in tenths of a millimetre on paper.
constexpr double TenthsPerViewPixel = 2.54;
// Width of the match number column: 25 view pixels are 63.5 tenths of a millimetre, 6.35 mm on
// paper. PrintBracket and PrintExtraColumns both start their sums from it and must agree.
constexpr int NumberColumnPixels = 25;
// Where both fitting loops stop. A text can still be too wide or too high at this size, but the
// loops are sure to end.
constexpr int LowestPointSize = 4;
// Windows keeps the blanks of a text drawn into a box; the sheet pads its numbers and names with them.
constexpr int SectionOneLine = Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces;

// Relies on the compass values standing together in the enumeration, from vdCompassW to
// vdCompassNE; a value put between them would get the columns too.
bool ShowsExtraColumns(TOrvaneDrawSubType subType)
{
    return subType == odMain || (subType >= vdCompassW && subType <= vdCompassNE);
}

bool IsPlateSheet(TOrvaneDrawSubType subType)
{
    return subType == vdPlate || subType == vdSpecialPlate || subType == vdConsolationPlate;
}

// Editions whose consolation and plate sheets are as large as the draw's consolation.
bool UsesConsolationSize(int edition)
{
    return edition == 1 || edition == 2 || edition == 6 || edition == 7 || edition == 8;
}

// Places in the first round of the sheet, by whole division. A draw of 32 gives 16 for vdCompassW,
// 8 for vdCompassS and 4 for vdCompassSW; a draw of 4 gives 0 for vdCompassSW, which PrintBracket
// takes as nothing to lay out. In the editions of UsesConsolationSize the draw's own consolation
// size goes before the halving, but only for vdConsolation and vdPlate.
int LayoutSize(const TOrvaneDraw& view)
{
    const TDraw* draw = view.FDraw;
    const int size = draw->FDrawSize;
    const TOrvaneDrawSubType subType = view.FDrawSubType;
    if ((subType == vdConsolation || subType == vdPlate) && UsesConsolationSize(Edition()))
        return draw->FConsolationSize;
    switch (subType) {
    case vdConsolation:
    case vdPlate:
    case vdSpecialPlate:
    case vdCompassW:
        return size / 2;
    case vdConsolationPlate:
    case vdCompassS:
    case vdCompassN:
        return size / 4;
    case vdCompassSW:
    case vdCompassSE:
    case vdCompassNW:
    case vdCompassNE:
        return size / 8;
    default:
        return size;
    }
}

// The draw types whose sheets the designer lays out from the draw itself.
bool RendersFromDraw(const TDraw& draw)
{
    switch (draw.FDrawType) {
    case dtElimination:
    case dtMonrad:
    case dtQualifying:
    case dtContinuousFeedIn:
    case dtRankingSystem16_5:
    case dtProgressiveKnockout:
    case dtDoubleElimination:
        return true;
    case dtCompass:
        // A compass draw of another size goes through DrawBracket with the size from LayoutSize.
        return draw.FDrawSize == 32 || draw.FDrawSize == 64;
    default:
        return false;
    }
}

void SetPointSize(TCanvas& canvas, int points)
{
    canvas.Font.setPointSize(points);
}

// Lowers the font a point at a time while the text is wider than width, down to the lowest size.
void ShrinkToWidth(TCanvas& canvas, const QString& text, int width)
{
    // Leaves the font at the lowered size, so a caller that prints more afterwards has to remember
    // the old size and set it again.
    while (canvas.TextWidth(text) > width && canvas.Font.pointSize() > LowestPointSize)
        SetPointSize(canvas, canvas.Font.pointSize() - 1);
}

QRect Box(int left, int top, int right, int bottom)
{
    // QRect counts its corner points as inside, hence the -1: Box(10, 0, 60, 20) is 50 wide and 20
    // high. Boxes that share an edge value therefore touch without overlapping.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// False when the entry, its stage entries or the entry for this stage is missing, so a place
// without a player counts as unseeded.
bool HasFirstSeed(const TEntry* entry, const TStage* stage)
{
    if (!entry || !entry->FStageEntries)
        return false;
    const TStageEntry* stageEntry = entry->FStageEntries->FindStage(stage);
    return stageEntry && stageEntry->FSeed1 != 0;
}

} // namespace

// A key that is missing, empty or holds only blanks gives the built-in address. The file is read
// at each call, so a changed address shows on the next section printed.
TDrawSheetWebAddresses DrawSheetWebAddresses()
{
    const TIniFile ini(QDir(ProgramFolder()).filePath(QStringLiteral("zj.ini")));
    const auto read = [&ini](const char* key, const char* def) {
        const QString value = ini.ReadString(QStringLiteral("QVF"), QString::fromLatin1(key), QString()).trimmed();
        return value.isEmpty() ? QString::fromLatin1(def) : value;
    };
    TDrawSheetWebAddresses addresses;
    addresses.Federation = read("FederationWebSite", "www.qvf.org");
    addresses.Regional = read("RegionalWebSite", "www.tennisvendra.org");
    addresses.Region2 = read("Region2WebSite", "www.region2circuit.org");
    return addresses;
}

// The printed area in canvas units: X0 and Y0 are its top left corner and Wp its width. th is the
// height of the title row, and H is what remains below that row. th keeps the height of the
// unshrunk font, even when PrintBracket later fits a smaller one to the lines.
struct TQRDrawSection::TPageFrame {
    int X0 = 0;
    int Y0 = 0;
    int Wp = 0;
    int H = 0;
    double th = 0;
};

TQRDrawSection::TQRDrawSection() : Font(QStringLiteral("Tahoma"), 8) {}

void TQRDrawSection::PaintDesign(TCanvas& canvas, const QRect& r)
{
    // Stands in for the sheet in the design view: a box with both diagonals and the class label,
    // which needs no section.
    canvas.Brush = Qt::NoBrush;
    canvas.Rectangle(r);
    canvas.MoveTo(r.left(), r.top());
    canvas.LineTo(r.left() + r.width(), r.top() + r.height());
    canvas.MoveTo(r.left(), r.top() + r.height());
    canvas.LineTo(r.left() + r.width(), r.top());
    canvas.TextOut(r.left() + 2, r.top() + 2, QStringLiteral("QRDrawSection"));
}

void TQRDrawSection::Print(double ofsX, double ofsY)
{
    // The base class prints first, also when there is nothing to draw here. The helpers below use
    // the section, its view and the draw without testing them again, so this test must stay ahead
    // of them.
    TQRPrintable::Print(ofsX, ofsY);
    if (!Drawing() || !DrawSection || !DrawSection->OrvaneDraw || !DrawSection->OrvaneDraw->FDraw)
        return;
    if (DrawSection->OrvaneDraw->FDraw->FDrawType == dtRoundRobin)
        PrintRoundRobinGrid(ofsX, ofsY);
    else
        PrintBracket(ofsX, ofsY);
}

TQRDrawSection::TPageFrame TQRDrawSection::StartPage(double ofsX, double ofsY)
{
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    // The canvas still has the font and colour of whatever was printed before; the height of the
    // title row must be measured with this component's own font.
    canvas.Font = Font;
    canvas.FontColor = Qt::black;
    TPageFrame f;
    f.th = canvas.TextHeight(QStringLiteral("123456789"));
    const QRect r = PrintRect(ofsX, ofsY);
    f.X0 = r.x();
    f.Y0 = r.y();
    f.Wp = r.width();
    // Takes off the title row, so that Y0 + th + H is the lower edge of the area.
    f.H = int(r.height() - f.th);
    canvas.Pen = QPen(Qt::black);
    canvas.Brush = Qt::NoBrush;
    SetReportPen(&printer, canvas, psSolid, 4);
    canvas.MoveTo(f.X0, f.Y0);
    canvas.LineTo(f.X0 + f.Wp, f.Y0);
    SetReportPen(&printer, canvas, psSolid, 2);
    canvas.MoveTo(f.X0, f.Y0 + f.th);
    canvas.LineTo(f.X0 + f.Wp, f.Y0 + f.th);
    return f;
}

// Draws the ruled cells for D players: a heading row and D player rows, each with a number, a name
// and D result cells. The heading is one text line high and a player row three. With th = 10 the
// first player row starts at Y0 + 20 and the second at Y0 + 50. The extra 1 in width and height
// makes neighbouring cells share their border instead of doubling it.
void TQRDrawSection::PrintRoundRobinGrid(double ofsX, double ofsY)
{
    const TPageFrame f = StartPage(ofsX, ofsY);
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    SetReportPen(&printer, canvas, psSolid, 2);
    canvas.Font.setBold(false);
    canvas.Font.setItalic(false);
    const double wNumber = canvas.TextWidth(QStringLiteral("00."));
    const double wName = canvas.TextWidth(QString(20, QLatin1Char('0')));
    const double wResult = canvas.TextWidth(QString(10, QLatin1Char('0')));
    const double th = f.th;
    const int D = DrawSection->OrvaneDraw->FDraw->FDrawSize;
    for (int i = 0; i <= D; ++i) {
        const double top = i == 0 ? f.Y0 + th : f.Y0 + 2 * th + (i - 1) * 3 * th;
        const double height = i == 0 ? th + 1 : 3 * th + 1;
        for (int j = 0; j <= D + 1; ++j) {
            double left = f.X0;
            double width = wNumber + 1;
            if (j == 1) {
                left = f.X0 + wNumber;
                width = wName + 1;
            } else if (j >= 2) {
                left = f.X0 + wNumber + wName + (j - 2) * wResult;
                width = wResult + 1;
            }
            canvas.Rectangle(QRectF(left, top, width, height));
        }
    }
}

void TQRDrawSection::PrintBracket(double ofsX, double ofsY)
{
    const TPageFrame f = StartPage(ofsX, ofsY);
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const TDrawSection& section = *DrawSection;
    const TOrvaneDraw& view = *section.OrvaneDraw;
    TDraw* draw = view.FDraw;
    const TOrvaneDrawSubType subType = view.FDrawSubType;

    // Any sheet with a planning base other than 0 is laid out as a consolation, whatever its sub
    // type.
    const int P = TOrvaneDraw::PlanningBase(subType);
    const bool isConsolation = P != 0;
    TBracketType bracketType = btStandard;
    if (isConsolation) {
        if (draw->FConsolation == ctFirstMatch)
            bracketType = btFirstMatch;
        else if (draw->FConsolation == ctFullFeedIn)
            bracketType = btFullFeedin;
    }
    // Comes last because this draw type overrides the bracket type found for a consolation.
    if (draw->FDrawType == dtAMT)
        bracketType = btAMT;
    const bool doubles = draw->FEvent && draw->FEvent->IsDoubles();

    // Each page lays the draw out afresh.
    TDrawDesigner designer;
    // X1 to X2 are the rounds on this page, counted from 1, and the page shows part Q1 of the Q2
    // parts the sheet is cut into from top to bottom. The designer's columns and lines are counted
    // from 0, hence the -1 wherever X1 or X2 picks a column.
    designer.X1 = section.X1;
    designer.X2 = section.X2;
    designer.Q1 = section.Q1;
    designer.Q2 = section.Q2;
    designer.WrapLastColumn = section.WrapLastColumn;
    if (RendersFromDraw(*draw))
        designer.RenderDraw(draw, subType, 1);
    // A sheet with no places (the far compass points of a small draw) has no bracket to lay out: its page
    // keeps the rules and titles only.
    else if (LayoutSize(view) >= 1)
        designer.DrawBracket(P, false, LayoutSize(view), draw->FDrawEndSize, bracketType, true, draw->FPosition,
                             draw->ShowAsQualification(), isConsolation, draw->GetLastFeedInRound(), QString());
    // Has to follow the layout, whichever branch made it, and come before place(), which asks the
    // designer for line positions.
    designer.CalculatePrintRows();

    const int columns = designer.Columns.Count();
    const int Yb = int(f.Y0 + f.th);
    const int H = f.H;
    // The lines of designer column c on this section: from, to (inclusive).
    const auto linesOf = [&](int c, int& from, int& to) {
        from = 0;
        to = -1;
        if (c < 0 || c >= columns || section.Q2 < 1)
            return;
        const int n = designer.Columns.Items(c)->NumLinesInColumn() / section.Q2;
        from = n * (section.Q1 - 1);
        to = n * section.Q1 - 1;
    };
    const auto place = [&](int c, int l) { return Yb + int(Round(H * designer.SectionPercentage(c, l))); };

    // The font is fitted to the lines of the section's first column; a column without lines (an empty
    // layout) gets rules and titles only.
    int firstFrom = 0;
    int firstTo = -1;
    linesOf(section.X1 - 1, firstFrom, firstTo);
    const int n = firstTo - firstFrom + 1;
    double th = f.th;
    if (n > 0) {
        // A doubles line carries two names above it and gets half the height: with H = 3200 and 32
        // lines there are 100 units for a name in singles and 50 in doubles. The test on n above
        // keeps this from dividing by zero.
        const int perLine = doubles ? H / (2 * n) : H / n;
        while (canvas.TextHeight(QStringLiteral("1234567890")) > perLine && canvas.Font.pointSize() > LowestPointSize)
            SetPointSize(canvas, canvas.Font.pointSize() - 1);
        // Measured again in the fitted font; names, scores and captions are placed with this
        // height, while the title row keeps f.th.
        th = canvas.TextHeight(QStringLiteral("123456789"));
    }

    // The number and extra columns left of the first round.
    int E = 0;
    // Only a section that starts with the first round has these columns; on later ones E stays 0
    // and the bracket begins at the left edge.
    if (section.X1 == 1) {
        E = printer.XSize(NumberColumnPixels * TenthsPerViewPixel);
        if (ShowsExtraColumns(subType)) {
            const int bottom = n > 0 ? place(section.X1 - 1, firstTo) : Yb;
            canvas.MoveTo(f.X0 + E, Yb);
            canvas.LineTo(f.X0 + E, bottom);
            int pixels = NumberColumnPixels;
            for (const TDrawColumn* column : *view.DrawColumns) {
                if (!column->FVisible)
                    continue;
                const int left = f.X0 + E;
                // The widths are added up in view pixels and the sum is converted, not each width,
                // so rounding does not pile up. PrintExtraColumns forms the same sums and so meets
                // the rules drawn here: 25 + 40 pixels end at 165.1 tenths of a millimetre in
                // both.
                pixels += column->FWidth;
                E = printer.XSize(pixels * TenthsPerViewPixel);
                canvas.MoveTo(f.X0 + E, Yb);
                canvas.LineTo(f.X0 + E, bottom);
                canvas.TextRect(Box(left, f.Y0, f.X0 + E, int(f.Y0 + f.th)), column->FCaption,
                                Qt::AlignHCenter | Qt::AlignVCenter | SectionOneLine);
            }
        }
    }
    const int x0 = f.X0 + E;

    // Room kept free at the right edge for the captions behind the last column. It is taken over
    // all lines of that column, not only those of this part, so the parts of one sheet do not
    // differ by their captions.
    int R = 0;
    if (columns > 0)
        for (const TDrawLine* line : designer.Columns.Items(columns - 1)->DrawLines())
            if (!line->CaptionRight().isEmpty())
                R = std::max(R, int(std::ceil(canvas.TextWidth(line->CaptionRight()))));

    // A wrapped last column takes no width of its own: rounds 1 to 7 need 7 columns, or 6 when
    // wrapped. With Wp = 2000, E = 200, R = 0 and k = 6 each is 300 wide. A k of 0 gives width 0
    // instead of a division by zero.
    const int k = section.WrapLastColumn ? section.X2 - section.X1 : section.X2 - section.X1 + 1;
    const int w = k > 0 ? int(Round(double(f.Wp - E - R) / k)) : 0;

    int x = x0;
    for (int c = section.X1 - 1; c <= section.X2 - 1; ++c) {
        // The wrapped column is drawn in the place of the one before it, whose title already
        // stands there.
        const bool wrapped = section.WrapLastColumn && c == section.X2 - 1;
        if (!wrapped) {
            const QFont remembered = canvas.Font;
            canvas.Font.setBold(false);
            canvas.TextRect(Box(x, f.Y0, x + w, int(f.Y0 + f.th)),
                            TOrvaneDraw::ColumnTitle(c + 1, columns, draw, subType),
                            Qt::AlignHCenter | Qt::AlignVCenter | SectionOneLine);
            canvas.Font = remembered;
        }
        int from = 0;
        int to = -1;
        linesOf(c, from, to);
        for (int l = from; l <= to; ++l) {
            const TDrawLines& lines = designer.Columns.Items(c)->DrawLines();
            const TDrawLine* line = lines.Items(l);
            const int y = place(c, l);
            SetReportPen(&printer, canvas, psSolid, 2);
            if (c == 0 && ShowsExtraColumns(subType))
                PrintExtraColumns(view, f.X0, y, doubles, line->Planning(), th);
            // Joins this line to the next one at the right end of the column. The test against the
            // count keeps place() from being asked for a line past the end.
            if (line->FrameRight() && l + 1 < lines.Count()) {
                canvas.MoveTo(x + w, y);
                canvas.LineTo(x + w, place(c, l + 1));
            }
            PrintBracketLine(view, x, y, line->ShowSource(), line->ShowScore(), doubles, line->Planning(), w, th);
            if (!line->CaptionLeft().isEmpty())
                PrintCaption(x - w, y, w, line->CaptionLeft(), th);
            if (!line->CaptionRight().isEmpty())
                PrintCaption(x + w, y, w, line->CaptionRight(), th);
        }
        // x stays put when the next column is the wrapped one. For rounds 1 to 7 that is at c = 5,
        // so round 7 is drawn at the same x as round 6.
        if (!(section.WrapLastColumn && c + 1 == section.X2 - 1))
            x += w;
    }

    if (IsFederationEdition(Edition())) {
        // The last column with a place of its own; its lowest line on this page sets where the
        // bottom area may begin, one text line further down.
        const int reference = section.WrapLastColumn ? section.X2 - 2 : section.X2 - 1;
        int refFrom = 0;
        int refTo = -1;
        linesOf(reference, refFrom, refTo);
        const int top = int((refTo >= refFrom ? place(reference, refTo) : Yb) + th);
        PrintBottomArea(view, f, E, R, k, top, doubles);
    }
}

// (x, y) is the left end of the line. Names stand above it, the score or source directly below and
// the official one text line lower. A planning number without a match leaves the bare line. The
// point size is put back and bold switched off before it returns, as the next line starts from
// them.
void TQRDrawSection::PrintBracketLine(const TOrvaneDraw& view, int x, int y, bool showSource, bool showScore,
                                      bool doubles, int planning, int w, double th)
{
    TCanvas& canvas = QRPrinter().Canvas();
    canvas.MoveTo(x, y);
    canvas.LineTo(x + w, y);
    const TDraw* draw = view.FDraw;
    const TMatch* match = draw->FMatches->ItemByDrawPlanning(draw->ID(), planning);
    if (!match)
        return;
    const TTournament* t = ::Tournament;
    const int size = canvas.Font.pointSize();
    const bool bold = t && t->FShowSeedsBold && HasFirstSeed(match->FEntry, draw->FStage);
    canvas.Font.setBold(bold);

    // Names are measured with the printed font at the page's resolution, so the fall-back to initials is
    // the same on paper and in the PDF.
    const TTextWidth measure = [&canvas](const QString& text) { return canvas.TextWidth(text); };
    const bool scheduled = view.FPrintScheduledMatches;
    const TDateTime until = view.FPrintScheduledDate;
    const QString blank(QLatin1Char(' '));
    QString upper;
    QString lower;
    if (doubles) {
        upper = blank + match->Player1Line(measure, w, scheduled, until);
        lower = blank + match->Player2Line(measure, w, scheduled, until);
    } else {
        lower = blank + match->Player1Line(measure, w, scheduled, until);
    }
    const int bottomAligned = Qt::AlignLeft | Qt::AlignBottom | SectionOneLine;
    // With y = 500 and th = 20 the first doubles player gets 460 to 480 and the partner 480 to
    // 500. The size is restored in between, so a long first name does not make the second one
    // small. In singles only the lower box is used.
    if (!upper.isEmpty()) {
        ShrinkToWidth(canvas, upper, w);
        canvas.TextRect(Box(x, int(y - 2 * th), x + w, int(y - th)), upper, bottomAligned);
        SetPointSize(canvas, size);
    }
    ShrinkToWidth(canvas, lower, w);
    canvas.TextRect(Box(x, int(y - th), x + w, y), lower, bottomAligned);
    canvas.Font.setBold(false);
    SetPointSize(canvas, size);

    // The score and the source share the place under the line: the source only fills it when there is no
    // score to show.
    QString score;
    if (showScore) {
        score = match->ScoreLine(scheduled, until);
        if (!score.isEmpty()) {
            const QString text = blank + score;
            ShrinkToWidth(canvas, text, w);
            canvas.TextOut(x, y, text);
            SetPointSize(canvas, size);
        }
    }
    if (showSource && score.isEmpty() && !IsPlateSheet(view.FDrawSubType))
        canvas.TextOut(x, y, blank + match->SourceName(false));

    // Draws of 64 or more leave out the officials in the first round; a draw of 32 shows them in
    // every round.
    if (view.FPrintOfficials && match->FOfficial1 && !(match->FRoundNr <= 1 && draw->FDrawSize >= 64)) {
        canvas.Font.setItalic(true);
        canvas.TextOut(x, y + th, blank + match->FOfficial1->InitialName());
        canvas.Font.setItalic(false);
    }
}

// Prints the match number and extra cells left of a first-round line, then extends the line under
// them. With a match, its right end is X0 + E of PrintBracket, where the bracket line begins.
// Without one, it ends after the number column.
void TQRDrawSection::PrintExtraColumns(const TOrvaneDraw& view, int x0, int y, bool doubles, int planning, double th)
{
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const TDraw* draw = view.FDraw;
    const TMatch* match = draw->FMatches->ItemByDrawPlanning(draw->ID(), planning);
    int right = x0 + printer.XSize(NumberColumnPixels * TenthsPerViewPixel);
    if (match) {
        // Only the last three digits are shown: planning 5003 prints as 3. The blank behind it
        // keeps the number off the rule.
        canvas.TextRect(Box(x0, int(y - th), right, y), QString::number(planning % 1000) + QLatin1Char(' '),
                        Qt::AlignRight | Qt::AlignBottom | SectionOneLine);
        int pixels = NumberColumnPixels;
        for (const TDrawColumn* column : *view.DrawColumns) {
            if (!column->FVisible)
                continue;
            const int left = right;
            pixels += column->FWidth;
            right = x0 + printer.XSize(pixels * TenthsPerViewPixel);
            const QRect lowerLine = Box(left, int(y - th), right, y);
            const QRect upperLine = Box(left, int(y - 2 * th), right, int(y - th));
            // In doubles the first type stands beside the first player and the second beside the
            // partner. In singles the one name is on the lower line, so the first type goes there
            // and the second above it.
            const std::pair<int, QRect> cells[] = {{column->FType1, doubles ? upperLine : lowerLine},
                                                   {column->FType2, doubles ? lowerLine : upperLine}};
            for (const auto& [type, cell] : cells) {
                QString text;
                // Set afresh for each cell, so an image number left by the cell before is not
                // drawn again; -1 means no image.
                int image = -1;
                int state = -1;
                view.UpdateExtraColumnInformation(match, type, text, image, state);
                if (!text.isEmpty())
                    canvas.TextRect(cell, text, Qt::AlignHCenter | Qt::AlignVCenter | SectionOneLine);
                if (image != -1 && view.Images())
                    DrawImageListImage(canvas, view.Images(), image, cell.adjusted(0, 1, 0, -1));
            }
        }
    }
    canvas.MoveTo(x0, y);
    canvas.LineTo(right, y);
}

void TQRDrawSection::PrintCaption(int x1, int y, int w, const QString& text, double th)
{
    TCanvas& canvas = QRPrinter().Canvas();
    // Ends with bold off instead of restoring the former style, so it is for callers that print in
    // plain type.
    canvas.Font.setBold(true);
    canvas.TextRect(Box(x1, int(y - th), x1 + w, y), text, Qt::AlignLeft | Qt::AlignBottom | SectionOneLine);
    canvas.Font.setBold(false);
}

// Fills the area from the bottom up: N is the lower edge still free, and each right-hand address
// line moves it up by its height before the logo takes what remains above. top is the limit under
// the bracket.
void TQRDrawSection::PrintBottomArea(const TOrvaneDraw& view, const TPageFrame& f, int E, int R, int k, int top,
                                     bool doubles)
{
    TCanvas& canvas = QRPrinter().Canvas();
    const TTournament* t = ::Tournament;
    const TDraw* draw = view.FDraw;
    const int edition = Edition();
    const TDrawSheetWebAddresses web = DrawSheetWebAddresses();
    const int r = f.X0 + f.Wp;
    // Counts at least five columns, so a section with few rounds does not get a huge logo: with
    // 2000 units free and k = 3, w is 392 and not 653.
    const int kk = std::max(k, 5);
    const int w = int(Round((f.Wp - E - R) * 0.98 / kk));
    const int Lb = r - w;
    int N = int(f.Y0 + f.th) + f.H;

    // The bracket may have shrunk the font, so the component's own is set again with fixed sizes.
    canvas.Font = Font;
    SetPointSize(canvas, 8);
    canvas.Font.setBold(false);
    canvas.Font.setItalic(false);
    if (edition == 1) {
        const int h = int(canvas.TextHeight(QStringLiteral("0")));
        // Stands at the left and does not move N, as the address lines are aligned to the right.
        canvas.TextRect(Box(f.X0, N - h, r, N),
                        doubles ? QStringLiteral("Rankings: A=Pro+Pro, B=Pro+QVF, C=QVF+QVF")
                                : QStringLiteral("* QVF Ranking"),
                        Qt::AlignLeft | Qt::AlignBottom | SectionOneLine);
    }

    SetPointSize(canvas, 6);
    canvas.Font.setBold(true);
    const int h0 = int(canvas.TextHeight(QStringLiteral("0")));
    const int rightAligned = Qt::AlignRight | Qt::AlignVCenter | SectionOneLine;
    const bool mainStage = draw->FStage && draw->FStage->IsFinal();
    if (mainStage) {
        N -= h0;
        canvas.TextRect(Box(Lb, N, r, N + h0), edition == 5 ? web.Regional : web.Federation, rightAligned);
        // On the same line as the address, in the three columns to its left, so N does not move.
        if (t && !t->FTournamentWebsite.isEmpty())
            canvas.TextRect(Box(Lb - 3 * w, N, r - w, N + h0), t->FTournamentWebsite, rightAligned);
    }
    const QImage* logo = t ? t->FQVFRegionLogo.get() : nullptr;
    if (logo && logo->width() > 0 && logo->height() > 0) {
        // A region other than 1 or 2 prints a blank but still uses up the line, which keeps its
        // logo at the same height as the others. t is known to be set here, because the logo came
        // from it.
        if (mainStage && t->FRegion != 0) {
            N -= h0;
            const QString address = t->FRegion == 1   ? web.Regional
                                    : t->FRegion == 2 ? web.Region2
                                                      : QStringLiteral(" ");
            canvas.TextRect(Box(Lb, N, r, N + h0), address, rightAligned);
        }
        int left = Lb;
        int boxTop = top;
        // The width the logo would have at the full free height. With 300 units free and a limit
        // of 392, a logo of 100 by 200 gets 150 and fits, so the box is narrowed from the left.
        // One of 400 by 200 would need 600, so it takes the whole 392 and the box is lowered to a
        // height of 196.
        const int atHeight = int(Round(double(N - top) / logo->height() * logo->width()));
        if (atHeight <= r - Lb)
            left = r - atHeight;
        else
            boxTop = N - int(Round(double(r - Lb) / logo->width() * logo->height()));
        // When the bracket reaches down to the addresses there is no height left, and the logo is
        // left out.
        if (r > left && N > boxTop)
            DrawPictureProportional(canvas, *logo, left, boxTop, r - left, N - boxTop);
    }
    canvas.Font.setBold(false);
}
