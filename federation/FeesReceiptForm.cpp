/*
 * Draws the blocks of a fees receipt from top to bottom on a report canvas, with all positions in
 * millimetres from the corner of the given area. FY is the lower edge of what has been drawn so
 * far; each block starts from it and moves it down, so the order of calls is the order on paper.
 * StartBox also sets FRowTop, from which Row and AmountRow fill a table line by line. The two
 * functions at the end supply texts and do not draw.
 */
#include "federation/FeesReceiptForm.h"

#include "federation/PlayerFees.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/report/QuickRep.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/IniFile.h"
#include "platform/system/Services.h"
#include "reports/framework/OrvaneQRTools.h"

#include <QDir>

namespace {

// Put before or after a text, it keeps the letters off the frame.
const QString ReceiptBlank = QStringLiteral(" ");

// Report pens: the boxes' frames, and the lines inside them.
constexpr int ReceiptThickPen = 8;
constexpr int ReceiptThinPen = 2;

constexpr double ReceiptStripHeight = 4.5;
constexpr double ReceiptRowHeight = 4.5;
// The three cells of the player box's lower part and of the signature box are this wide.
constexpr double ReceiptCellWidth = 44;

constexpr int ReceiptTopLeft = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
constexpr int ReceiptMiddleLeft = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
// Without the flag for trailing spaces, Qt ignores the blank after a right-aligned figure and the
// figure would touch the column line.
constexpr int ReceiptTopRight = Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces;

// The day of birth as the federation forms write it, else in the short date; empty when it is not set.
QString ReceiptBirthDate(TDateTime date)
{
    // Zero stands for a date that is not set; formatted, it would print as a real day.
    if (date == 0)
        return {};
    if (IsFederationEdition(Edition()))
        return FormatDateTime(QStringLiteral("dd mmm yyyy"), date);
    return FormatDateTime(FormatSettings().ShortDateFormat, date);
}

} // namespace

TFeesReceiptForm::TFeesReceiptForm(TQRPrinter& printer, const QRect& area, const QFont& face, double widthMM)
    : W(widthMM), FPrinter(printer), FCanvas(printer.Canvas()), FFace(face), FLeft(area.left()), FTop(area.top())
{
    FCanvas.Font = face;
    FCanvas.FontColor = Qt::black;
    FCanvas.Pen = QPen(Qt::black);
    // Rectangles are drawn over one another, so they must not be filled, or a later one would hide
    // what lies beneath it.
    FCanvas.Brush = Qt::NoBrush;
    Pen(ReceiptThinPen);
}

// XSize is given tenths of a millimetre, so 44 mm goes in as 440. Y does the same with the
// vertical scale, which is a separate call.
double TFeesReceiptForm::X(double mm) const
{
    return FLeft + FPrinter.XSize(mm * 10);
}

double TFeesReceiptForm::Y(double mm) const
{
    return FTop + FPrinter.YSize(mm * 10);
}

// Takes the four edges, not a width and a height.
QRectF TFeesReceiptForm::Box(double l, double t, double r, double b) const
{
    return {QPointF(X(l), Y(t)), QPointF(X(r), Y(b))};
}

void TFeesReceiptForm::Pen(int tenths)
{
    SetReportPen(&FPrinter, FCanvas, psSolid, tenths);
}

// Starts again from the face given to the constructor, so neither size nor weight carries over
// from the text before.
void TFeesReceiptForm::Font(int points, bool bold)
{
    FCanvas.Font = FFace;
    FCanvas.Font.setPointSize(points);
    FCanvas.Font.setBold(bold);
}

void TFeesReceiptForm::Text(const QRectF& r, const QString& text, int flags)
{
    if (text.isEmpty())
        return;
    FCanvas.TextRect(r, text, flags);
}

// With FY at 30, a gap of 5 and a height of 13.5, the box runs from 35 to 48.5 and its first row
// starts at 39.5, below the title strip. The thin pen is left set for the lines drawn inside the
// box afterwards.
void TFeesReceiptForm::StartBox(double gap, double height, const QString& title)
{
    FBoxTop = FY + gap;
    FY = FBoxTop + height;
    FRowTop = FBoxTop + ReceiptStripHeight;
    Pen(ReceiptThickPen);
    FCanvas.Rectangle(Box(0, FBoxTop, W, FY));
    Pen(ReceiptThinPen);
    FCanvas.Rectangle(Box(0, FBoxTop, W, FBoxTop + ReceiptStripHeight));
    Font(10, true);
    Text(Box(0, FBoxTop, W, FBoxTop + ReceiptStripHeight), title, ReceiptMiddleLeft);
}

// Without a player the box, cells and captions are still drawn and only the values stay empty. Of
// the 13 mm, 4.5 go to the title strip and 8.5 to the cells.
void TFeesReceiptForm::PlayerBox(const TPlayer* player)
{
    StartBox(0, 13, QStringLiteral(" PLAYER"));
    const double top = FBoxTop + ReceiptStripHeight;
    // The name leaves room for the federation ID between it and the date of birth.
    struct Cell {
        double Left, Right;
        QString Caption, Value;
    };
    QString name;
    if (player) {
        name = ReceiptBlank + player->LFName();
        if (player->FCountry)
            name += QStringLiteral(" (") + player->FCountry->FCode + QStringLiteral(")");
    }
    // The last two cells have a fixed width and the name takes the rest: at a width of 190 the
    // cells meet at 102 and 146.
    const Cell cells[] = {
        {0, W - 2 * ReceiptCellWidth, QStringLiteral(" Name, Nationality"), name},
        {W - 2 * ReceiptCellWidth, W - ReceiptCellWidth, QStringLiteral(" QVFID"),
         player ? ReceiptBlank + player->FMemberID : QString()},
        {W - ReceiptCellWidth, W, QStringLiteral(" Date of Birth (Day/Mth/Yr)"),
         player ? ReceiptBlank + ReceiptBirthDate(player->FDateOfBirth) : QString()},
    };
    for (const Cell& cell : cells) {
        FCanvas.Rectangle(Box(cell.Left, top, cell.Right, FY));
        Font(6, false);
        Text(Box(cell.Left, top, cell.Right, FY), cell.Caption, ReceiptTopLeft);
        Font(12, true);
        // A missing ID or date still carries its leading blank, hence the trim. The value starts 3
        // mm down to clear the caption.
        if (!cell.Value.trimmed().isEmpty())
            Text(Box(cell.Left, top + 3, cell.Right, FY), cell.Value, ReceiptTopLeft);
    }
}

// The height is fixed here from the number of rows, 18 mm for three. Row does not check it, so
// follow with just that many rows, or the lines run past the frame.
void TFeesReceiptForm::TableBox(double gap, int rows, const QString& title)
{
    StartBox(gap, ReceiptStripHeight + rows * ReceiptRowHeight, title);
    const double strip = FBoxTop + ReceiptStripHeight;
    Font(10, false);
    Text(Box(W - ReceiptUSDColumn, FBoxTop, W - ReceiptLocalColumn, strip), QStringLiteral("USD "),
         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces);
    Text(Box(W - ReceiptLocalColumn, FBoxTop, W, strip), CurrencyCode + ReceiptBlank,
         Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces);
    for (const double column : {W - ReceiptUSDColumn, W - ReceiptLocalColumn}) {
        FCanvas.MoveTo(X(column), Y(strip));
        FCanvas.LineTo(X(column), Y(FY));
    }
}

// Uses the next free line of the latest table. A bold label is set to the right, next to its
// figures, and a plain one to the left; points applies to the label only, the figures stay at 10.
void TFeesReceiptForm::Row(const QString& label, const QString& usd, const QString& local, bool bold, int points)
{
    const double top = FRowTop;
    const double bottom = top + ReceiptRowHeight;
    FRowTop = bottom;
    Font(points, bold);
    Text(Box(0, top, W - ReceiptUSDColumn, bottom), label, bold ? ReceiptTopRight : ReceiptTopLeft);
    Font(10, bold);
    // The amount is tested before the blank is added, since Text would no longer see it as empty.
    if (!usd.isEmpty())
        Text(Box(W - ReceiptUSDColumn, top, W - ReceiptLocalColumn, bottom), usd + ReceiptBlank, ReceiptTopRight);
    if (!local.isEmpty())
        Text(Box(W - ReceiptLocalColumn, top, W, bottom), local + ReceiptBlank, ReceiptTopRight);
    FCanvas.MoveTo(X(0), Y(bottom));
    FCanvas.LineTo(X(W), Y(bottom));
}

// The caller gives US dollars only; the local amount is always worked out with Rate, so the two
// columns cannot disagree.
void TFeesReceiptForm::AmountRow(const QString& label, Currency usd, bool bold, bool plain)
{
    const Currency local = LocalAmount(usd, Rate);
    if (plain)
        Row(label, PlainAmountText(usd), PlainAmountText(local), bold);
    else
        Row(label, AmountText(usd), AmountText(local), bold);
}

// Sets its own edges instead of calling StartBox, because the strip holds three captions and no
// title. FRowTop is left alone, so rows belong before this call.
void TFeesReceiptForm::SignatureBox(const QString (&captions)[3], const bool (&crosses)[3])
{
    FBoxTop = FY + 5;
    FY = FBoxTop + 12.5;
    Pen(ReceiptThickPen);
    FCanvas.Rectangle(Box(0, FBoxTop, W, FY));
    Pen(ReceiptThinPen);
    const double strip = FBoxTop + ReceiptStripHeight;
    FCanvas.Rectangle(Box(0, FBoxTop, W, strip));
    for (int i = 0; i < 3; ++i) {
        // The cells sit against the right edge: at a width of 190 they start at 58, 102 and 146,
        // and the space left of 58 has no cell of its own.
        const double left = W - (3 - i) * ReceiptCellWidth;
        const double right = left + ReceiptCellWidth;
        // Needed in each round, as a cross leaves the font at 12 points bold.
        Font(8, false);
        FCanvas.Rectangle(Box(left, FBoxTop, right, strip));
        Text(Box(left, FBoxTop, right, strip), captions[i], ReceiptMiddleLeft);
        FCanvas.Rectangle(Box(left, strip, right, FY));
        // The first cell shows the day of printing, not a date of the tournament.
        if (i == 0)
            Text(Box(left, strip, right, FY), DateToDisplayText(Date()), Qt::AlignCenter | Qt::TextSingleLine);
        if (crosses[i]) {
            Font(12, true);
            Text(Box(left, strip, right, FY), QStringLiteral(" X"), ReceiptMiddleLeft);
        }
    }
}

// The 70 mm are taken up even when there is no text, so FY ends at the same place either way.
void TFeesReceiptForm::Notes(const QString& text)
{
    const double top = FY + 5;
    FY = top + 70;
    if (text.isEmpty())
        return;
    Font(8, false);
    FCanvas.TextRect(Box(0, top, W, FY), text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
}

// Reads the INI file at every call. An entry that is missing or holds only blanks gives the
// default address.
QString QVFIDServiceAddress()
{
    const TIniFile ini(QDir(ProgramFolder()).filePath(QStringLiteral("zj.ini")));
    const QString address =
        ini.ReadString(QStringLiteral("QVF"), QStringLiteral("QVFIDServiceAddress"), QString()).trimmed();
    return address.isEmpty() ? QStringLiteral("https://qvfid.example.org") : address;
}

// The ID ends up inside the square brackets: T12 prints as ([T12]).
QString ReplacedReceiptNote(const QString& tournamentID)
{
    return QStringLiteral("This Receipt replaces any previous Fines and Fees Receipt(s) issued at this tournament "
                          "([%1]). Any previous Receipt(s) issued during this tournament shall be considered null "
                          "and void.")
        .arg(tournamentID);
}
