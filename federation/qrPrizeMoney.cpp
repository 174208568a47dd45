/*
 * Draws a player's prize money statement in one of two layouts chosen by the edition: one with
 * tax, fee, fines and other items, the other a plain list of prize items. Print first has the
 * player's amounts calculated, then wraps the printer and the printable's area in a TStatement,
 * which turns millimetres into pixels and holds the canvas state. The layout functions work from
 * top to bottom, deriving a section's position from the end of the one before, so a change in
 * height moves what follows. Without a player the form is still drawn, with its amounts left blank
 * or zero.
 */
#include "federation/qrPrizeMoney.h"

#include "federation/PrizeMoneyCalculation.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/ModelRoutines.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "reports/framework/OrvaneQRTools.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Serves as the margin between a text and its box's edge: it leads left-aligned texts and trails
// right-aligned ones.
const QString StatementBlank = QStringLiteral(" ");

// Pens in tenths of a millimetre: boxes and lines, and the frames around the sections.
constexpr int StatementLightPen = 2;
constexpr int StatementHeavyPen = 8;

// These combinations are single-line, which lets Text shrink the font to the box. Wrapped comments
// pass their own flags instead.
constexpr int TopLeft = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
constexpr int BottomLeft = Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine;
constexpr int MiddleLeft = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int MiddleRight = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int BottomCentre = Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine;
constexpr int TopCentre = Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine;
constexpr int MiddleCentre = Qt::AlignCenter | Qt::TextSingleLine;

// The space the items have between the title strip and the grand total strip of the item statement.
constexpr double ItemRowsTop = 4.5;
constexpr double ItemRowsBottom = 41;
// The height of a row while the items fit; ItemRowHeight goes below it for longer lists.
constexpr double ItemRow = 4;

// An amount with two decimals and a blank after it; nothing but the blank for 0.
QString Amount(Currency value)
{
    return value.IsZero() ? StatementBlank : FloatToStrFixed(value.ToDouble(), 15, 2) + StatementBlank;
}

// Unlike Amount, this writes a zero out as a number and adds no blank.
QString Fixed2(Currency value)
{
    return FloatToStrFixed(value.ToDouble(), 15, 2);
}

Currency Abs(Currency value)
{
    return value < Currency() ? -value : value;
}

QString CurrencyCode(const TPlayer* p)
{
    const TTournament* t = p ? p->GetTournament() : nullptr;
    if (!t)
        return {};
    // Any gender other than gdWomen takes the men's currency. Where the player, tournament or
    // information is missing the code is empty, and the captions are printed without a currency.
    const TTournamentInformation* info = p->FGender == gdWomen ? t->WomensInformation : t->MensInformation;
    return info ? info->FCurrency : QString();
}

QString NameAndNationality(const TPlayer* p)
{
    if (!p)
        return StatementBlank;
    QString text = StatementBlank + p->LFName();
    if (p->FCountry)
        text += QStringLiteral(" (") + p->FCountry->FCode + QLatin1Char(')');
    return text;
}

// The statement's drawing: millimetres from the printable's top-left corner to printer pixels.
class TStatement {
  public:
    // Puts the canvas into a known state, so the drawing does not depend on what was printed
    // before. The printer and its canvas are held by reference and must outlive the statement. The
    // width is in millimetres. The clear brush lets boxes overlap texts already drawn.
    TStatement(TQRPrinter& printer, const QRect& area, const QFont& face, double width)
        : FPrinter(printer), C(printer.Canvas()), FLeft(area.left()), FTop(area.top()), W(width)
    {
        C.Font = face;
        C.FontColor = Qt::black;
        C.Pen = QPen(Qt::black);
        C.Brush = Qt::NoBrush;
        Pen(StatementLightPen);
    }

    // The printer's size functions take tenths of a millimetre, hence the factor: 4.5 mm is passed
    // as 45.
    double X(double mm) const { return FLeft + FPrinter.XSize(mm * 10); }
    double Y(double mm) const { return FTop + FPrinter.YSize(mm * 10); }
    QRectF Box(double l, double t, double r, double b) const { return {QPointF(X(l), Y(t)), QPointF(X(r), Y(b))}; }

    void Pen(int tenths) { SetReportPen(&FPrinter, C, psSolid, tenths); }
    // Changes size and weight but keeps the face set by the constructor.
    void Font(int points, bool bold)
    {
        C.Font.setPointSize(points);
        C.Font.setBold(bold);
        C.Font.setItalic(false);
    }
    void Rect(double l, double t, double r, double b) { C.Rectangle(Box(l, t, r, b)); }
    void Line(double l, double y, double r)
    {
        C.MoveTo(X(l), Y(y));
        C.LineTo(X(r), Y(y));
    }
    // Leaves the light pen set whatever was in use before, so the boxes drawn after a frame come
    // out thin.
    void Frame(double t, double b)
    {
        Pen(StatementHeavyPen);
        Rect(0, t, W, b);
        Pen(StatementLightPen);
    }
    // A single line wider than its box is written smaller, down to 6 points, so that no caption or amount is
    // cut off at the box's edge; the font is the caller's again afterwards.
    void Text(double l, double t, double r, double b, const QString& text, int flags)
    {
        if (text.isEmpty())
            return;
        const QRectF box = Box(l, t, r, b);
        // Kept because shrinking changes the canvas font itself; without putting it back, one long
        // text would make the following ones small as well.
        const QFont font = C.Font;
        // Wrapped text is left at its size, since it breaks into lines instead of having to fit
        // one.
        if (!(flags & Qt::TextWordWrap))
            C.ShrinkToWidth(text, box.width(), 6);
        C.TextRect(box, text, flags);
        C.Font = font;
    }
    // A title strip 4.5 mm high across the section, boxed.
    void Title(double t, const QString& text, int flags = MiddleLeft)
    {
        // The font stays at 10 point bold afterwards, so further text in the strip, such as the
        // currency headings, has to set its own.
        Rect(0, t, W, t + 4.5);
        Font(10, true);
        Text(0, t, W, t + 4.5, text, flags);
    }
    // The heads of the date, cashier's and player's signature cells: the right 110 mm of a 4.5 mm strip.
    void SignatureHeads(double t)
    {
        // Only left edges are listed: a cell ends where the next begins and the last ends at W,
        // giving widths of 22, 44 and 44 mm.
        const std::pair<double, const char*> heads[] = {
            {W - 110, " Date"}, {W - 88, " Cashier's signature"}, {W - 44, " Player's signature"}};
        for (size_t i = 0; i < std::size(heads); ++i) {
            const double l = heads[i].first;
            const double r = i + 1 < std::size(heads) ? heads[i + 1].first : W;
            Rect(l, t, r, t + 4.5);
            Font(8, false);
            Text(l, t, r, t + 4.5, QString::fromLatin1(heads[i].second), TopLeft);
        }
    }
    // The signature cells below their heads: today's date, the cashier's empty, the player's marked with a
    // cross of that size.
    void SignatureCells(double t, double b, int crossPoints)
    {
        // The edges repeat those in SignatureHeads and must change together with them, or the
        // cells no longer stand under their heads.
        Rect(W - 110, t, W - 88, b);
        Font(10, false);
        // The date is read while drawing, so a statement printed again on another day carries that
        // day's date.
        Text(W - 110, t, W - 88, b, DateToDisplayText(Date()), MiddleCentre);
        Rect(W - 88, t, W - 44, b);
        Rect(W - 44, t, W, b);
        Font(crossPoints, true);
        Text(W - 44, t, W, b, QStringLiteral(" X"), MiddleLeft);
    }
    // A box with its caption (6 pt) in the top-left corner.
    void Captioned(double l, double t, double r, double b, const QString& caption)
    {
        Rect(l, t, r, b);
        Font(6, false);
        Text(l, t, r, b, caption, TopLeft);
    }

    TQRPrinter& FPrinter;
    TCanvas& C;
    // The printable's top-left corner in printer pixels, to which X and Y add the converted
    // millimetres.
    int FLeft;
    int FTop;
    // The section width in millimetres. Right-hand columns are measured back from it, so another
    // width is taken up by the columns on the left.
    const double W;
};

// Returns the bottom of the last section in millimetres. With the address the sections end at 27,
// 76, 91 and 130.5 mm; without it at 12, 61 and 76 mm, the bank section being left out.
double PrintDeductionStatement(TStatement& s, const TPlayer* p, bool showAddress)
{
    const double W = s.W;
    const QString currency = CurrencyCode(p);
    // Empty for a rate of zero or no player, so that the box shows just its caption instead of a
    // rate of 0.
    const QString rate = p && !p->FExchangeRate.IsZero() ? StatementBlank + Fixed2(p->FExchangeRate) : QString();

    // Player data.
    const double b1 = showAddress ? 27 : 12;
    s.Frame(0, b1);
    s.Title(0, QStringLiteral(" PLAYER DATA"));
    // Captioned leaves the font at 6 point, so these helpers set it again for every value. The
    // bottom alignment keeps the value below the caption in the same box.
    const auto bold = [&s](double l, double t, double r, double b, const QString& value) {
        s.Font(10, true);
        s.Text(l, t, r, b, value, BottomLeft);
    };
    const auto regular = [&s](double l, double t, double r, double b, const QString& value, int flags) {
        s.Font(10, false);
        s.Text(l, t, r, b, value, flags);
    };
    if (showAddress) {
        s.Captioned(0, 4.5, W - 88, 12, QStringLiteral(" Name, Nationality"));
        bold(0, 4.5, W - 88, 12, NameAndNationality(p));
        s.Captioned(W - 88, 4.5, W - 44, 12, QStringLiteral(" National ID / Tax Number"));
        // This layout prints a mere cross for the ID number, and likewise for address, post code,
        // city and country, even where the player's data has them; the item statement prints the
        // stored values.
        bold(W - 88, 4.5, W - 44, 12, QStringLiteral(" X"));
        s.Captioned(W - 44, 4.5, W, 12, QStringLiteral(" Date of Birth (Day/Mth/Yr)"));
        bold(W - 44, 4.5, W, 12, StatementBlank + (p ? DateToEditionText(p->FDateOfBirth) : QString()));
        s.Captioned(0, 12, W - 44, 19.5, QStringLiteral(" Address"));
        bold(0, 12, W - 44, 19.5, QStringLiteral(" X"));
        s.Captioned(W - 44, 12, W - 22, 19.5, QStringLiteral(" Currency Used"));
        regular(W - 44, 12, W - 22, 19.5, currency, BottomCentre);
        s.Captioned(W - 22, 12, W, 19.5, QStringLiteral(" Off. Exch. rate"));
        regular(W - 22, 12, W, 19.5, rate, BottomCentre);
        s.Captioned(0, 19.5, 22, 27, QStringLiteral(" Post code"));
        bold(0, 19.5, 22, 27, QStringLiteral(" X"));
        s.Captioned(22, 19.5, W - 88, 27, QStringLiteral(" City"));
        bold(22, 19.5, W - 88, 27, QStringLiteral(" X"));
        s.Captioned(W - 88, 19.5, W - 44, 27, QStringLiteral(" Country"));
        bold(W - 88, 19.5, W - 44, 27, QStringLiteral(" X"));
        s.Captioned(W - 44, 19.5, W, 27, QStringLiteral(" Comment"));
        // The text starts 2 mm below the box's top, because it is aligned to the top and would
        // otherwise run into the caption.
        regular(W - 44, 21.5, W, 27, StatementBlank + (p ? p->FPrizeMoneyComment : QString()),
                Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    } else {
        s.Captioned(0, 4.5, W - 44, 12, QStringLiteral(" Name, Nationality"));
        bold(0, 4.5, W - 44, 11, NameAndNationality(p));
        s.Captioned(W - 44, 4.5, W - 22, 12, QStringLiteral(" Currency Used"));
        regular(W - 44, 4.5, W - 22, 11, currency, BottomCentre);
        s.Captioned(W - 22, 4.5, W, 12, QStringLiteral(" Off. Exch. rate"));
        regular(W - 22, 4.5, W, 11, rate, BottomCentre);
    }

    // Prize money earned.
    const double t2 = b1 + 3;
    // The section is 46 mm high. The grand total strip ends at 45.5 mm, which keeps its thin
    // border apart from the heavy frame.
    const double b2 = b1 + 49;
    s.Frame(t2, b2);
    // Both texts are right-aligned in boxes starting at the left edge, so only the right edge sets
    // the column: W - 44 for amounts, W for subtotals. Rows use the same edges.
    const auto headings = [&](double t) {
        s.Font(8, false);
        s.Text(0, t, W - 44, t + 4.5, currency + StatementBlank, MiddleRight);
        s.Text(0, t, W, t + 4.5, QStringLiteral("Subtotal ") + currency + StatementBlank, MiddleRight);
    };
    s.Title(t2, QStringLiteral(" PRIZE MONEY EARNED"));
    headings(t2);
    // The positions t and b count from the section's top. Amount and subtotal may use the width
    // from the left edge before they are shrunk, while the caption has to end at W - 88. An empty
    // subtotal is not drawn.
    const auto row = [&](double t, double b, const QString& caption, const QString& amount, const QString& subtotal,
                         bool boldAmount, bool boldSubtotal) {
        s.Font(8, false);
        s.Text(0, t2 + t, W - 88, t2 + b, caption, MiddleLeft);
        s.Font(8, boldAmount);
        s.Text(0, t2 + t, W - 44, t2 + b, amount, MiddleRight);
        s.Font(8, boldSubtotal);
        s.Text(0, t2 + t, W, t2 + b, subtotal, MiddleRight);
    };
    const auto describe = [](const QString& caption, const QString& description) {
        return description.isEmpty() ? caption : caption + QStringLiteral(" (") + description + QLatin1Char(')');
    };
    // A zero amount standing in for a missing player, which Amount turns into a blank.
    const Currency none;
    row(4.5, 8.5, QStringLiteral(" Singles") + RoundSuffix(p ? p->FSinglesRound : 0, false),
        Amount(p ? p->FSinglesPrizeMoney : none), QString(), false, false);
    row(8.5, 12.5, QStringLiteral(" Doubles") + RoundSuffix(p ? p->FDoublesRound : 0, true),
        Amount(p ? p->FDoublesPrizeMoney : none), QString(), false, false);
    // A rule 22 mm wide, under the amounts only, closes the singles and doubles lines above their
    // total; the one 4 mm lower sets the total off from the tax.
    s.Line(W - 66, t2 + 12.5, W - 44);
    row(12.5, 16.5, QStringLiteral(" Prize Money Total"), Amount(p ? p->FTotalPrizeMoney : none), QString(), true,
        false);
    s.Line(W - 66, t2 + 16.5, W - 44);
    // Deductions are held as positive amounts and negated for printing: a tax of 120 appears as
    // -120. Fee, fines, items paid and the sum of deductions are treated alike, whereas items
    // collected keep their sign.
    row(16.5, 20.5, QStringLiteral(" Tax deduction"), Amount(p ? -p->FTotalTax : none), QString(), false, false);
    s.Pen(StatementHeavyPen);
    s.Line(0, t2 + 20.5, W);
    s.Pen(StatementLightPen);
    s.Title(t2 + 20.5, QStringLiteral(" ENTRY FEE, FINES AND OTHER ITEMS"));
    headings(t2 + 20.5);
    // The subtotal after taxes and fee stands on this line because the entry fee is the last item
    // it takes in; the subtotal of the deductions likewise stands on the last line of its group.
    row(24.5, 29, QStringLiteral(" Entry Fee (balance)"), Amount(p ? -p->FQVFEntryFee : none),
        Amount(p ? p->FTotalAfterTaxesAndFee : none), false, true);
    row(29, 33, QStringLiteral(" Fines deductions (see Fines Receipt for details)"),
        Amount(p ? -p->FPrizeMoneyDeduction : none), QString(), false, false);
    row(33, 37, describe(QStringLiteral(" Other items paid by player"), p ? p->FOtherItemsPaidDescription : QString()),
        Amount(p ? -p->FOtherItemsPaid : none), QString(), false, false);
    row(37, 41,
        describe(QStringLiteral(" Other items collected by player"),
                 p ? p->FOtherItemsCollectedDescription : QString()),
        Amount(p ? p->FOtherItemsCollected : none), Amount(p ? -p->FTotalDeductions : none), false, true);
    // The sign goes into the wording and the amount is printed without it: -35 reads as paid by
    // the player with 35 beside it. Zero takes the wording for receiving, with a blank amount.
    const Currency grand = p ? p->FPrizeMoneyGrandTotal : none;
    s.Rect(0, t2 + 41, W, t2 + 45.5);
    s.Font(10, true);
    s.Text(0, t2 + 41, W, t2 + 45.5, QStringLiteral(" GRAND TOTAL"), MiddleLeft);
    s.Text(0, t2 + 41, W - 44, t2 + 45.5,
           (grand < Currency() ? QStringLiteral("Amount paid by player, ")
                               : QStringLiteral("Amount to receive by player, ")) +
               currency + StatementBlank,
           MiddleRight);
    s.Text(0, t2 + 41, W, t2 + 45.5, Amount(Abs(grand)), MiddleRight);

    // Payment.
    const double t3 = b2 + 3;
    const double b3 = b2 + 15;
    s.Frame(t3, b3);
    s.Rect(0, t3, W, t3 + 4.5);
    s.Rect(0, t3, W - 154, t3 + 4.5);
    s.Font(10, true);
    s.Text(0, t3, W - 154, t3 + 4.5, QStringLiteral(" TOTAL AMOUNT"), TopLeft);
    s.Rect(W - 154, t3, W - 110, t3 + 4.5);
    s.Text(W - 154, t3, W - 110, t3 + 4.5, QStringLiteral(" PAYMENT METHOD"), TopLeft);
    s.SignatureHeads(t3);
    const double body = t3 + 4.5;
    const double bodyEnd = t3 + 12;
    const Currency paid = p ? p->FTotalPrizeMoneyPaid : none;
    s.Rect(0, body, W - 154, bodyEnd);
    s.Font(6, false);
    s.Text(0, body, W - 154, bodyEnd,
           paid < Currency() ? QStringLiteral(" Paid by player") : QStringLiteral(" Received by player"), TopCentre);
    s.Font(10, true);
    // If no payment is recorded, the grand total takes its place: 0 paid and a grand total of 250
    // prints 250. Fixed2 is used so that a zero is still written out.
    s.Text(0, t3 + 7, W - 154, t3 + 12,
           currency + StatementBlank + Fixed2(Abs(paid.IsZero() ? grand : paid)) + StatementBlank, MiddleCentre);
    s.Rect(W - 154, body, W - 110, bodyEnd);
    s.Font(6, false);
    s.Text(W - 154, body, W - 110, bodyEnd, QStringLiteral("Circle as applicable"), TopCentre);
    s.Font(10, true);
    // The blanks keep the two words apart, so that one of them can be circled by hand.
    s.Text(W - 154, t3 + 7, W - 110, t3 + 12, QStringLiteral("ON-SITE      TRANSFER"), MiddleCentre);
    s.SignatureCells(body, bodyEnd, 10);

    if (!showAddress)
        return b3;
    // Bank transfer details, written by hand.
    const double t4 = b3 + 3;
    s.Frame(t4, b3 + 39.5);
    s.Rect(0, t4, W, t4 + 4.5);
    s.Font(10, true);
    s.Text(0, t4, W, t4 + 4.5, QStringLiteral(" BANK TRANSFER DETAILS"), TopLeft);
    // Four rows of 8 mm, with tops relative to the section. The last ends at 28.5 + 8 = 36.5 mm,
    // which is where the frame ends, 39.5 mm below b3; a further row needs a taller frame and
    // return value.
    const struct {
        double Top;
        double Left;
        double Right;
        const char* Caption;
    } boxes[] = {
        {4.5, 0, 44, " PLAYER'S BANK NAME"},
        {4.5, 44, W, " BANK ADDRESS, CITY, COUNTRY"},
        {12.5, 0, 88, " BIC / SWIFT CODE"},
        {12.5, 88, W, " IBAN Number (EU-transfers only)"},
        {20.5, 0, 88, " Account Number (Outside EU-countries)"},
        {20.5, 88, W, " Sort Code or Routing Number (if required)"},
        {28.5, 0, 44, " Intermediate Bank Name (if required)"},
        {28.5, 44, 122, " Intermediate Bank: SWIFT CODE"},
        {28.5, 122, W, " Intermediate Bank: Routing Number"},
    };
    for (const auto& b : boxes)
        s.Captioned(b.Left, t4 + b.Top, b.Right, t4 + b.Top + 8, QString::fromLatin1(b.Caption));
    return b3 + 39.5;
}

// Returns the bottom in millimetres: the sections end at 30, 81 and 98.5 mm with the address, at
// 13, 64 and 81.5 mm without it.
double PrintItemStatement(TStatement& s, const TPlayer* p, bool showAddress)
{
    const double W = s.W;
    // Values start 3 mm below the box's top to clear the caption. Passing false for bold also
    // switches from a single shrinking line to wrapped text, as the comment needs.
    const auto value = [&s](double l, double t, double r, double b, const QString& text, bool bold = true) {
        s.Font(12, bold);
        s.Text(l, t + 3, r, b, text, bold ? TopLeft : Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    };
    const double b1 = showAddress ? 30 : 13;
    s.Frame(0, b1);
    s.Title(0, QStringLiteral(" PLAYER DATA"));
    if (showAddress) {
        s.Captioned(0, 4.5, W - 88, 13, QStringLiteral(" Name, Nationality"));
        value(0, 4.5, W - 88, 13, NameAndNationality(p));
        s.Captioned(W - 88, 4.5, W - 44, 13, QStringLiteral(" National ID / Tax Number"));
        value(W - 88, 4.5, W - 44, 13, StatementBlank + (p ? p->FMemberID : QString()));
        s.Captioned(W - 44, 4.5, W, 13, QStringLiteral(" Date of Birth (D/M/Y)"));
        value(W - 44, 4.5, W, 13, StatementBlank + (p ? DateToEditionText(p->FDateOfBirth) : QString()));
        s.Captioned(0, 13, W - 44, 21.5, QStringLiteral(" Address"));
        value(0, 13, W - 44, 21.5, StatementBlank + (p ? p->FAddress : QString()));
        s.Captioned(0, 21.5, 22, 30, QStringLiteral(" Post code"));
        value(0, 21.5, 22, 30, StatementBlank + (p ? p->FPostalCode : QString()));
        s.Captioned(22, 21.5, W - 88, 30, QStringLiteral(" City"));
        value(22, 21.5, W - 88, 30, StatementBlank + (p ? p->FCity : QString()));
        s.Captioned(W - 88, 21.5, W - 44, 30, QStringLiteral(" Country"));
        value(W - 88, 21.5, W - 44, 30, StatementBlank + (p && p->FCountry ? p->FCountry->FName : QString()));
        s.Captioned(W - 44, 21.5, W, 30, QStringLiteral(" Comment"));
        value(W - 44, 21.5, W, 30, StatementBlank + (p ? p->FPrizeMoneyComment : QString()), false);
    } else {
        s.Captioned(0, 4.5, W - 44, 13, QStringLiteral(" Name, Nationality"));
        value(0, 4.5, W - 44, 13, NameAndNationality(p));
    }

    const double t2 = b1 + 5;
    const double b2 = b1 + 51;
    s.Frame(t2, b2);
    s.Title(t2, QStringLiteral(" PRIZE MONEY EARNED"));
    // Added up from the items listed rather than taken from the player's stored totals, so the
    // grand total always matches the lines above it and takes no account of tax, fee or fines.
    Currency total;
    if (p) {
        const TPlayerPrizeMoneyList& items = *p->FPlayerPrizeMoneys;
        const double h = TQRPrizeMoney::ItemRowHeight(items.Count());
        // Setting the font once is enough for the loop, because Text gives it back after shrinking
        // a long caption.
        s.Font(8, false);
        for (int i = 0; i < items.Count(); ++i) {
            const TPlayerPrizeMoney* item = items.Get(i);
            const double t = t2 + ItemRowsTop + h * i;
            s.Text(0, t, W - 88, t + h, StatementBlank + PrizeItemCaption(*item), MiddleLeft);
            s.Text(0, t, W, t + h, Amount(item->FAmount), MiddleRight);
            total += item->FAmount;
        }
    }
    s.Rect(0, t2 + 41, W, t2 + 45.5);
    s.Font(10, true);
    s.Text(0, t2 + 41, W, t2 + 45.5, QStringLiteral(" GRAND TOTAL"), MiddleLeft);
    s.Text(0, t2 + 41, W - 44, t2 + 45.5, QStringLiteral("Amount to receive by player "), MiddleRight);
    s.Text(0, t2 + 41, W, t2 + 45.5, Amount(Abs(total)), MiddleRight);

    const double t3 = b2 + 5;
    s.Frame(t3, b2 + 17.5);
    s.Rect(0, t3, W, t3 + 4.5);
    s.Font(10, true);
    s.Text(0, t3, W, t3 + 4.5, QStringLiteral(" TOTAL AMOUNT"), MiddleLeft);
    s.SignatureHeads(t3);
    const double body = t3 + 4.5;
    const double bodyEnd = t3 + 12.5;
    s.Rect(0, body, W - 110, bodyEnd);
    s.Font(6, false);
    s.Text(0, body, W - 110, bodyEnd, QStringLiteral(" Received by player"), MiddleLeft);
    s.Font(10, true);
    // Shows the recorded payment alone: with nothing paid the amount stays blank, without falling
    // back on the total as the other layout does.
    s.Text(0, body, W - 110, bodyEnd, Amount(p ? p->FTotalPrizeMoneyPaid : Currency()), MiddleRight);
    s.SignatureCells(body, bodyEnd, 12);
    return b2 + 17.5;
}

} // namespace

// With both parts the position follows in parentheses, as in "Singles (Winner)". If one is missing
// the other stands alone without parentheses, and with neither the caption is empty.
QString PrizeItemCaption(const TPlayerPrizeMoney& item)
{
    const QString event = item.FEvent ? item.FEvent->FName : QString();
    const QString position = item.PositionAsString();
    if (position.isEmpty())
        return event;
    return event.isEmpty() ? position : event + QStringLiteral(" (") + position + QLatin1Char(')');
}

TQRPrizeMoney::TQRPrizeMoney()
{
    Name = QStringLiteral("QRPrizeMoney1");
    // In tenths of a millimetre, which Print divides by ten for the statement's width of about 184
    // mm.
    Width = 1844;
    Height = 1050;
}

// The sole switch between the layouts: an edition not named here, including a new one, gets the
// item statement.
bool TQRPrizeMoney::DeductionLayout(int edition)
{
    return edition == 1 || edition == 2 || edition == 5 || edition == 6;
}

double TQRPrizeMoney::ItemRowHeight(int items)
{
    // The room is 36.5 mm. Nine items at 4 mm take 36 and fit; ten would need 40, so they get 3.65
    // mm each. An empty list returns here too, so the division below never meets a zero.
    if (items * ItemRow <= ItemRowsBottom - ItemRowsTop)
        return ItemRow;
    return (ItemRowsBottom - ItemRowsTop) / items;
}

void TQRPrizeMoney::Print(double ofsX, double ofsY)
{
    if (!Drawing())
        return;
    // Has to come before the drawing, since the layouts read amounts stored in the player. It
    // works on the player itself, so printing is not a read-only step.
    if (Player)
        Player->CalculatePrizeMoney();
    const QFont face = ParentReport() ? ParentReport()->Font : QFont(QStringLiteral("Tahoma"));
    // The statement runs beyond the printable's own height, down to the bank section.
    TStatement statement(QRPrinter(), PrintRect(ofsX, ofsY), face, Width / 10);
    if (DeductionLayout(Edition()))
        PrintDeductionStatement(statement, Player, ShowAddress);
    else
        PrintItemStatement(statement, Player, ShowAddress);
}
