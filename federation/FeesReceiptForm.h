#pragma once
// The drawing the federation's fines receipt and fees receipt share: framed boxes one below the other, each
// with a 4.5 mm header strip holding its title; table boxes with a label column and two amount columns (US
// dollars, local currency) ending 22 mm and 0 mm short of the right edge; the player box; the signature box;
// the notes. Positions are millimetres from the printable's left edge and from the bottom of the box above.
#include "platform/rtl/Currency.h"

#include <QFont>
#include <QRect>
#include <QString>

class TCanvas;
class TPlayer;
class TQRPrinter;

class TFeesReceiptForm {
  public:
    TFeesReceiptForm(TQRPrinter& printer, const QRect& area, const QFont& face, double widthMM);

    // The local currency's code; its column head is the code and a blank.
    QString CurrencyCode;
    // The exchange rate of the local column (fixed-point, local units per dollar).
    Currency Rate;

    // The player box at the top: name and nationality, federation ID, date of birth.
    void PlayerBox(const TPlayer* player);
    // A table box gap millimetres below the box above, of that many rows, with its title and column heads.
    void TableBox(double gap, int rows, const QString& title);
    // The next row of the table box: the label (regular 10 point unless bold, then right-aligned; a smaller
    // size where given) and the two amounts.
    void Row(const QString& label, const QString& usd, const QString& local, bool bold = false, int points = 10);
    // A row with a dollar amount and its local amount, both empty for 0 (blank-zero) or always written.
    void AmountRow(const QString& label, Currency usd, bool bold = false, bool plain = false);
    // The signature box: three 44 mm cells from the right with their captions; the first holds today's date,
    // and the cells asked for hold a bold " X".
    void SignatureBox(const QString (&captions)[3], const bool (&crosses)[3]);
    // The notes across the width, 70 mm high, word-wrapped; nothing when the text is empty.
    void Notes(const QString& text);

    TCanvas& Canvas() { return FCanvas; }
    double Bottom() const { return FY; }
    // The box's frame in canvas units, from the printable's top.
    QRectF Box(double l, double t, double r, double b) const;

    const double W;

  private:
    double X(double mm) const;
    double Y(double mm) const;
    void Pen(int tenths);
    void Font(int points, bool bold);
    // Starts a framed box gap below the last one, with its header strip and bold title.
    void StartBox(double gap, double height, const QString& title);
    // Text in r, one blank in from the left where it is left-aligned.
    void Text(const QRectF& r, const QString& text, int flags);

    TQRPrinter& FPrinter;
    TCanvas& FCanvas;
    const QFont FFace;
    int FLeft;
    int FTop;
    double FY = 0;
    double FBoxTop = 0;
    double FRowTop = 0;
};

// The dollar column's right edge and the local column's, as offsets from the right edge.
constexpr double ReceiptUSDColumn = 44;
constexpr double ReceiptLocalColumn = 22;

// The thank-you note of a paid federation ID fee, in the receipt's wording; the web address of the
// federation's online service comes from the section QVF of zj.ini, a neutral placeholder where it names none.
QString QVFIDServiceAddress();
// The note of a receipt that replaces the earlier ones of the tournament with that ID.
QString ReplacedReceiptNote(const QString& tournamentID);
