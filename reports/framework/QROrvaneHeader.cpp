/*
 * Prints the header, footer and deadline blocks of a report page and sets up the page the form
 * reports share. Each Print turns its offsets into a page rectangle with PrintRect and draws on
 * the report printer's canvas when Drawing() holds; the header and footer also need the global
 * Tournament, which their private methods use without a further test. The edition decides which
 * layout is drawn. The small text helpers change the canvas font in place, so every measurement
 * depends on the size and style set just before it.
 */
#include "reports/framework/QROrvaneHeader.h"

#include "foundation/VersionInfo.h"
#include "model/core/EnumTexts.h"
#include "model/core/Tournament.h"
#include "model/finance/TournamentInformation.h"
#include "model/schedule/Schedule.h"
#include "platform/report/Picture.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/RasterPicture.h"


namespace {

// The tournament's own logo picture, drawn into a box boxHeight high at the right edge; returns the box's
// left edge (right when there is no picture).
int LogoPictureLeft(const TTournament& t, int right, int boxHeight)
{
    // Works out the place alone, so that a caller can fit other text beside the logo. A logo 300
    // wide and 150 high in a box 130 high gets a width of 260; with right at 1000 the result is
    // 740. The height test keeps the division from meeting a zero.
    const QImage* logo = t.FLogoPicture.get();
    int w = 0;
    if (logo && logo->height() >= 1)
        w = int(Round(double(boxHeight) / logo->height() * logo->width()));
    return right - w;
}

void DrawLogoPicture(TCanvas& canvas, const TTournament& t, int x, int y, int w, int h)
{
    if (t.FLogoPicture)
        DrawPictureProportional(canvas, *t.FLogoPicture, x, y, w, h);
}

void SetFontSize(TCanvas& canvas, int points)
{
    canvas.Font.setPointSize(points);
}

void SetFontStyle(TCanvas& canvas, bool bold, bool italic = false)
{
    // Both styles are set on each call, so a call that passes bold alone also ends an italic set
    // earlier.
    canvas.Font.setBold(bold);
    canvas.Font.setItalic(italic);
}

// Texts that are empty are not drawn.
void TextAt(TCanvas& canvas, double x, double y, const QString& text)
{
    if (!text.isEmpty())
        canvas.TextOut(x, y, text);
}

// The text with its right edge at right.
void TextRightAt(TCanvas& canvas, double right, double y, const QString& text)
{
    if (!text.isEmpty())
        canvas.TextOut(right - canvas.TextWidth(text), y, text);
}

// Lowers the font a point at a time while the text is wider than width and the size is above lowest.
void ShrinkFont(TCanvas& canvas, const QString& text, double width, int lowest)
{
    // The lowest size can itself be reached; a text still too wide at that size is left to run on.
    while (canvas.TextWidth(text) > width && canvas.Font.pointSize() > lowest)
        SetFontSize(canvas, canvas.Font.pointSize() - 1);
}

// The face a printable without fonts of its own writes in: the report's.
QFont ReportFace(const TQRPrintable& printable)
{
    QFont font = printable.ParentReport() ? printable.ParentReport()->Font : QFont();
    font.setBold(false);
    font.setItalic(false);
    return font;
}

// Page pixels of the printable's rectangle as the report printer rounds them: right and bottom are the
// first pixels outside.
struct TBox {
    int L, T, R, B;
    // QRect's right() and bottom() name the last pixel inside, so the outer edges are built from
    // width and height: left 10 and width 100 give R = 110.
    explicit TBox(const QRect& r) : L(r.left()), T(r.top()), R(r.left() + r.width()), B(r.top() + r.height()) {}
};

} // namespace

// --- TQROrvaneHeader ---

TQROrvaneHeader::TQROrvaneHeader() : Font1(QStringLiteral("Tahoma"), 16), Font2(QStringLiteral("Tahoma"), 10)
{
    Font1.setBold(true);
    Font2.setBold(true);
}

int TQROrvaneHeader::HeaderHeightPixels()
{
    // 96 pixels make 25.4 mm and 76 pixels about 20.1 mm once HeaderHeight has converted them.
    return IsFederationEdition(Edition()) ? 96 : 76;
}

double TQROrvaneHeader::HeaderHeight()
{
    return PixelsToMM(HeaderHeightPixels());
}

void TQROrvaneHeader::Print(double ofsX, double ofsY)
{
    if (!ParentReport())
        return;
    // The title the first page is headed with names the whole document (a PDF's title).
    TQRPrinter& printer = QRPrinter();
    // The first header with a title in the final pass wins, as later ones find DocumentTitle
    // filled. simplified() turns the line breaks a title may hold into single blanks.
    if (printer.FinalPass() && printer.DocumentTitle.isEmpty())
        printer.DocumentTitle = ReportTitle.simplified();
    // Height is in tenths of a millimetre, 254 for 96 pixels. It is set ahead of the Drawing()
    // tests, so it is also right when nothing is drawn, and ahead of PrintRect.
    Height = HeaderHeight() * 10;
    const bool federation = IsFederationEdition(Edition());
    // Header types 1 to 3 of a draw view take over the whole block, outside the federation
    // editions. The block then grows from 76 to 96 pixels, and the return skips both the general
    // header and the title export.
    if (!federation && OrvaneDraw && OrvaneDraw->HeaderType() >= 1 && OrvaneDraw->HeaderType() <= 3) {
        Height = PixelsToMM(96) * 10;
        if (Drawing()) {
            const TReportPicture header = OrvaneDraw->PaintHeaderToPicture();
            header.StretchDraw(QRPrinter().Canvas(), PrintRect(ofsX, ofsY));
        }
        return;
    }
    const QRect r = PrintRect(ofsX, ofsY);
    if (Drawing() && ::Tournament) {
        TCanvas& canvas = QRPrinter().Canvas();
        canvas.Brush = Qt::NoBrush;
        if (federation)
            PrintFederation(r);
        else
            PrintGeneral(r);
    }
    // An export takes the title alone; the other header texts would only clutter the exported columns.
    if (!ReportTitle.isEmpty())
        ExportText(r.topLeft(), ReportTitle, Font1, Font1Color, Qt::AlignLeft);
}

void TQROrvaneHeader::PrintGeneral(const QRect& r)
{
    const TTournament& t = *::Tournament;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const TBox b(r);
    canvas.Font = Font1;
    canvas.FontColor = Font1Color;

    // Keeps the logo 1 mm above the block's bottom edge, clear of the rule that is drawn 0.3 mm
    // above that edge.
    const int bl = b.B - printer.YSize(10);
    // A name in FLogo takes precedence over the tournament's stored picture. When that name yields
    // no usable picture the corner stays empty, because the stored one belongs to the other
    // branch.
    const QString logoName = t.FLogo.trimmed();
    if (!logoName.isEmpty()) {
        const QImage logo = LoadRasterPicture(logoName);
        if (!logo.isNull() && logo.height() > 0) {
            // The box gets the logo's own proportions, so the picture fills it and ends flush with
            // the right edge: 400 by 200 at a height of 180 gives a width of 360.
            const int w = int(Round(double(logo.width()) * (bl - b.T) / logo.height()));
            DrawPictureProportional(canvas, logo, b.R - w, b.T, w, bl - b.T);
        }
    } else {
        const int h = printer.YSize(130);
        const int x = LogoPictureLeft(t, b.R, h);
        DrawLogoPicture(canvas, t, x, b.T, b.R - x, h);
    }

    SetReportPen(&printer, canvas, psSolid, 5);
    canvas.MoveTo(b.L, b.B - printer.YSize(3));
    canvas.LineTo(b.R, b.B - printer.YSize(3));
    // Back to a thin pen, so that the thick one for the rule does not stay on the canvas.
    SetReportPen(&printer, canvas, psSolid, 1);

    const QString name = t.TournamentInformation ? t.TournamentInformation->FTournamentName : QString();
    SetFontSize(canvas, 16);
    ShrinkFont(canvas, name, b.R - b.L, 7);
    TextAt(canvas, b.L, b.T, name);
    // Measured at the size the name was shrunk to, so a smaller name pulls the title up. An empty
    // name still takes up its line.
    double y = b.T + canvas.TextHeight(QStringLiteral("0"));

    canvas.Font = Font2;
    canvas.FontColor = Font2Color;
    SetFontStyle(canvas, true, true);
    SetFontSize(canvas, 10);
    TextAt(canvas, b.L, y, ReportTitle);
    y += canvas.TextHeight(QStringLiteral("0"));
    // Nothing is written at this size yet: the height of one 6-point line is added as a gap
    // between the title and the captions.
    SetFontSize(canvas, 6);
    y += canvas.TextHeight(QStringLiteral("0"));
    const double yInfo = y;

    SetFontStyle(canvas, true);
    // The value row starts one caption height lower, less 0.3 mm to bring the two closer. The font
    // must still be at 6 points here, as column changes it.
    const double yValue = yInfo + canvas.TextHeight(QStringLiteral("0")) - printer.YSize(3);
    const auto column = [&](double x, const QString& caption, const QString& value) {
        SetFontSize(canvas, 6);
        TextAt(canvas, x, yInfo, caption);
        SetFontSize(canvas, 8);
        TextAt(canvas, x, yValue, value);
    };

    QString dates;
    // The range runs from the first to the last entry in list order. Without days the text stays
    // empty, and column then draws the caption alone.
    if (t.TournamentDays && t.TournamentDays->Count() > 0)
        dates = DateRangeText(t.TournamentDays->GetItem(0)->FDate,
                              t.TournamentDays->GetItem(t.TournamentDays->Count() - 1)->FDate);
    column(b.L, QStringLiteral("Date"), dates);

    QString place = t.FCity;
    if (!t.FCountry.isEmpty()) {
        // The comma is added when both parts exist; a city or a country alone stands without it.
        if (!place.isEmpty())
            place += QStringLiteral(", ");
        place += t.FCountry;
    }
    column(b.L + printer.XSize(400), QStringLiteral("City, Country"), place);
    column(b.L + printer.XSize(800), QStringLiteral("Website"), t.FTournamentWebsite);
}

void TQROrvaneHeader::PrintFederation(const QRect& r)
{
    const TTournament& t = *::Tournament;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const TBox b(r);
    // Positions are given in millimetres from the block's top left corner, while XSize and YSize
    // take tenths: mmY(8) asks for YSize(80).
    const auto mmX = [&](double mm) { return b.L + printer.XSize(mm * 10); };
    const auto mmY = [&](double mm) { return b.T + printer.YSize(mm * 10); };

    const int logoHeight = printer.YSize(130);
    // Needed before the name is drawn, since the name is shrunk to end at the logo's left edge.
    const int xLogo = LogoPictureLeft(t, b.R, logoHeight);

    canvas.Font = Font1;
    canvas.FontColor = Font1Color;
    const TTournamentInformation* info = t.EventTournamentInformation(QVFEvent);
    // Reads a text member through a pointer to member and gives an empty text when the event has
    // no information, so the drawing below needs no null test for these fields.
    const auto field = [info](QString TTournamentInformation::*member) { return info ? info->*member : QString(); };

    SetFontStyle(canvas, true);
    const QString name = field(&TTournamentInformation::FTournamentName);
    SetFontSize(canvas, 16);
    ShrinkFont(canvas, name, xLogo - b.L, 8);
    TextAt(canvas, b.L, b.T, name);

    SetFontStyle(canvas, true, true);
    SetFontSize(canvas, 10);
    TextAt(canvas, b.L, mmY(8), field(&TTournamentInformation::FCircuit));
    SetFontStyle(canvas, true);

    // Captions stand at 18 mm and values at 21 mm in all pairs; an empty value leaves its caption
    // standing.
    const auto pair = [&](double xMM, const QString& caption, const QString& value) {
        SetFontSize(canvas, 6);
        TextAt(canvas, mmX(xMM), mmY(18), caption);
        SetFontSize(canvas, 8);
        TextAt(canvas, mmX(xMM), mmY(21), value);
    };
    pair(0, QStringLiteral("Week of"),
         t.FWeekOf != 0 ? FormatDateTime(QStringLiteral("dd mmm yyyy"), t.FWeekOf).toUpper() : QString());
    pair(25, QStringLiteral("City,Country"), t.FLocation);

    if (!ReportTitle.isEmpty()) {
        SetFontSize(canvas, 10);
        // A carriage return in a title starts a new line, as the reports mean it to.
        QString title = ReportTitle;
        // The pairs must go first: replacing single carriage returns before them would turn each
        // pair into two line breaks.
        title.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        title.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // The box spans 80 to 145 mm across and 8 to 28 mm down. A QRect built from two points
        // includes the second one, hence the 1 taken off.
        canvas.TextRect(QRect(QPoint(mmX(80), mmY(8)), QPoint(mmX(145) - 1, mmY(28) - 1)), title,
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    }
    // Prize money and grade share the place at 80 mm; they cannot collide, because each asks for a
    // different edition.
    if (info && Edition() == 1 && info->FPrizeMoney != 0)
        pair(80, QStringLiteral("Prize Money US$"), info->PrizeMoneyAsString());
    if (info && Edition() == 2 && info->FCategory != 0)
        pair(80, QStringLiteral("Grade"), TournamentGradeName(info->FCategory));
    if (info && !info->FTournamentID.isEmpty())
        pair(105, QStringLiteral("Tourn. Key"), info->FTournamentID);

    // A blank keeps the referee off the right edge; without a referee nothing is written.
    const QString refereeTitle = field(&TTournamentInformation::FRefereeTitle);
    const QString referee = field(&TTournamentInformation::FReferee);
    SetFontSize(canvas, 6);
    if (!refereeTitle.isEmpty())
        TextRightAt(canvas, b.R, mmY(18), refereeTitle + QLatin1Char(' '));
    SetFontSize(canvas, 8);
    if (!referee.isEmpty())
        TextRightAt(canvas, b.R, mmY(21), referee + QLatin1Char(' '));

    // Drawn last, so the logo lies over whatever text reaches into its box.
    DrawLogoPicture(canvas, t, xLogo, b.T, b.R - xLogo, logoHeight);
}

// --- TQROrvaneFooter ---

void TQROrvaneFooter::Print(double ofsX, double ofsY)
{
    if (!Drawing() || !::Tournament)
        return;
    const QRect r = PrintRect(ofsX, ofsY);
    TCanvas& canvas = QRPrinter().Canvas();
    canvas.Brush = Qt::NoBrush;
    // Tested before the edition, so a signature box prints in every edition, while the standard
    // footer is held back in the federation ones.
    if (FFooterType == ftQVFSignature)
        PrintSignature(r);
    else if (!IsFederationEdition(Edition()))
        PrintStandard(r);
}

void TQROrvaneFooter::PrintStandard(const QRect& r)
{
    const TTournament& t = *::Tournament;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const TBox b(r);

    SetReportPen(&printer, canvas, psSolid, 2);
    canvas.MoveTo(b.L, b.T);
    canvas.LineTo(b.R, b.T);
    SetReportPen(&printer, canvas, psSolid, 1);

    canvas.Font = ReportFace(*this);
    canvas.FontColor = Qt::black;
    SetFontSize(canvas, 8);
    SetFontStyle(canvas, true);
    TextAt(canvas, b.L, b.T, t.ClubName);
    TextRightAt(canvas, b.R, b.T, t.FWebsite);

    // The second line starts one text height below the first, measured while the bold 8-point font
    // is still set.
    const double y = b.T + canvas.TextHeight(QStringLiteral("0"));
    SetFontStyle(canvas, false);
    // Ten blanks part the page number from the time. The clock is read for each footer printed, so
    // pages of one report can show different times.
    TextAt(canvas, b.L, y,
           QStringLiteral("Page ") + QString::number(printer.PageNumber()) + QString(10, QLatin1Char(' ')) +
               DateTimeToStr(Now()));
    TextRightAt(canvas, b.R, y, ApplicationTitle());
}

void TQROrvaneFooter::PrintSignature(const QRect& r)
{
    const TTournament& t = *::Tournament;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const TBox b(r);
    // The caption row is 4 mm high, and the dividers are counted from the right edge: in a block
    // 190 mm wide they stand at 100 and 140 mm.
    const int captionBottom = b.T + printer.YSize(40);
    const int x90 = b.R - printer.XSize(900);
    const int x50 = b.R - printer.XSize(500);

    SetReportPen(&printer, canvas, psSolid, 4);
    canvas.Rectangle(r);
    SetReportPen(&printer, canvas, psSolid, 3);
    canvas.MoveTo(b.L, captionBottom);
    canvas.LineTo(b.R, captionBottom);
    canvas.MoveTo(x90, b.T);
    canvas.LineTo(x90, b.B);
    canvas.MoveTo(x50, b.T);
    canvas.LineTo(x50, b.B);

    canvas.Font = ReportFace(*this);
    canvas.FontColor = Qt::black;
    SetFontSize(canvas, 6);
    const int oneLine = Qt::AlignLeft | Qt::TextSingleLine;
    // The leading blank keeps each text off the line at its left.
    const QString space(QLatin1Char(' '));
    canvas.TextRect(QRect(QPoint(x90, b.T), QPoint(b.R - 1, captionBottom - 1)), space + FCaption,
                    oneLine | Qt::AlignVCenter);
    canvas.TextRect(QRect(QPoint(x50, b.T), QPoint(b.R - 1, captionBottom - 1)), space + QStringLiteral("Signature"),
                    oneLine | Qt::AlignVCenter);
    const QString referee = t.TournamentInformation ? t.TournamentInformation->FReferee : QString();
    canvas.TextRect(QRect(QPoint(x50, captionBottom), QPoint(b.R - 1, b.B - 1)), space + referee,
                    oneLine | Qt::AlignBottom);
}

// --- TQRQVFDeadlineHeader ---

void TQRQVFDeadlineHeader::Print(double ofsX, double ofsY)
{
    if (!Drawing())
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QRect r = PrintRect(ofsX, ofsY);
    const TBox b(r);
    const auto mmX = [&](double mm) { return b.L + printer.XSize(mm * 10); };

    canvas.Brush = Qt::NoBrush;
    SetReportPen(&printer, canvas, psSolid, 8);
    canvas.Rectangle(r);
    canvas.Font = ReportFace(*this);
    canvas.FontColor = Qt::black;
    SetFontSize(canvas, 6);
    SetFontStyle(canvas, true);
    if (FFreeText.isEmpty()) {
        const int oneLine = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        // These millimetre positions are repeated for the values further down; a column that moves
        // has to be changed in both places.
        const std::pair<double, const char*> captions[] = {{50, "Day"}, {90, "Date"}, {125, "Time"}, {150, "Place"}};
        for (const auto& [x, caption] : captions)
            canvas.TextRect(QRect(QPoint(mmX(x), b.T), QPoint(b.R - 1, b.B - 1)), QString::fromLatin1(caption),
                            oneLine);
    }

    SetFontSize(canvas, 12);
    const double y = b.T + printer.YSize(30);
    // A free text takes the place of the whole deadline, so the date, time and place are ignored
    // once it is set.
    if (!FFreeText.isEmpty()) {
        canvas.TextOut(b.L, y, QLatin1Char(' ') + FFreeText);
        return;
    }
    canvas.TextOut(b.L, y, QStringLiteral(" Sign-in deadline:"));
    if (DateOf(FDateTime) != 0) {
        canvas.TextOut(mmX(50), y, FormatDateTime(QStringLiteral("dddd"), FDateTime));
        canvas.TextOut(mmX(90), y, FormatDateTime(QStringLiteral("dd mmm yyyy"), FDateTime));
    }
    // A time part of 0 counts as no time given, so a deadline at midnight shows its day and date
    // alone.
    if (TimeOf(FDateTime) != 0)
        canvas.TextOut(mmX(125), y, FormatDateTime(QStringLiteral("hh:mm"), FDateTime));
    if (!FPlace.isEmpty()) {
        const int x = mmX(150);
        // Lowered while it does not fit and is 6 points or more, so the smallest size is 5.
        while (canvas.TextWidth(FPlace) > b.R - x && canvas.Font.pointSize() >= 6)
            SetFontSize(canvas, canvas.Font.pointSize() - 1);
        canvas.TextOut(x, y, FPlace);
    }
}

QFont FormLayoutFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    // At 96 pixels and 72 points to the inch, 16 pixels are 12 points and 13 pixels are 9.75; the
    // fractional setter keeps the quarters.
    font.setPointSizeF(pixels * 72.0 / 96.0);
    font.setBold(bold);
    return font;
}

TQROrvaneHeader* SetUpFormReport(TQuickRep& report, TQRBand*& headerBand)
{
    report.Page.PaperSize = QPageSize(QPageSize::A4);
    report.Page.Orientation = QPageLayout::Portrait;
    report.Page.LeftMargin = report.Page.RightMargin = report.Page.TopMargin = report.Page.BottomMargin = 12.7;
    report.Page.Columns = 1;
    report.FirstPageHeader = true;
    report.LastPageFooter = true;
    report.PrintIfEmpty = true;
    report.Font = FormLayoutFont(13, false);

    headerBand = report.AddBand(rbPageHeader);
    headerBand->Name = QStringLiteral("PageHeaderBand1");
    // The band is measured in millimetres and the block in tenths, so 25.9 here and 259 below are
    // the same height. That leaves room for the tallest header, 25.4 mm; Print later replaces the
    // block's own figure.
    headerBand->Height = 25.9;
    TQROrvaneHeader* header = headerBand->Add<TQROrvaneHeader>();
    header->Name = QStringLiteral("QROrvaneHeader1");
    header->Font1 = FormLayoutFont(21, true);
    header->Font2 = FormLayoutFont(16, true);
    header->Height = 259;
    return header;
}
