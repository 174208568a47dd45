/*
 * Draws a one-page medical certificate straight onto the printer canvas, row by row from the top,
 * with wording and rows that depend on the program edition. A small form class keeps the vertical
 * position and turns millimetres into device units, and two box helpers put text into the current
 * row. Print runs through the sections in order. Font, pen and brush live on the shared canvas and
 * carry over from one step to the next, so the order of the calls matters. Section frames may be
 * taller than their rows, and later white-filled boxes cover the excess. A change to a row height
 * has to be carried into FormHeight as well.
 */
#include "federation/qrMedicalCertificate.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "platform/system/IniFile.h"
#include "platform/system/Services.h"
#include "reports/framework/OrvaneQRTools.h"

#include <QDir>
#include <cmath>

namespace {

// Never printed itself: its width in the current font is the indent between a box's left edge and
// its text.
const QString Blank = QStringLiteral(" ");

// Pens in tenths of a millimetre: the boxes, and the frames around the sections.
constexpr int LightPen = 2;
constexpr int HeavyPen = 4;

// Top-aligned for captions and values, vertically centred for headings, and word-wrapped for the
// longer passages.
constexpr int SingleLine = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
constexpr int HeadingLine = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
constexpr int Wrapped = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

const QColor SignatureGrey(196, 196, 196);

// Changes size and weight only; the typeface stays the one the form was given at the start.
void SetFont(TCanvas& canvas, int points, bool bold)
{
    canvas.Font.setPointSize(points);
    canvas.Font.setBold(bold);
}

// Edition 1 lets a tournament doctor or physiotherapist sign, every other edition names a
// physician. The rest of the wording is the same.
QString Declaration(int edition)
{
    const QString examiner =
        edition == 1 ? QStringLiteral("Tournament Doctor / Sports Physiotherapist") : QStringLiteral("Physician");
    return QStringLiteral("I, the undersigned examining ") + examiner +
           QStringLiteral(", certify that I have personally conducted a physical examination of the above named "
                          "tennis player and my full medical report thereof is as follows. In the event that the "
                          "QVF requires the player to be examined by an independant physician, I agree to consult "
                          "with such physician with respect to my examination and diagnosis.");
}

// The form's rows, one below the other from the printable's top; x and y in millimetres.
class TMedicalForm {
  public:
    TMedicalForm(TQRPrinter& printer, const QRect& area, const QFont& face, double width)
        : FPrinter(printer), FCanvas(printer.Canvas()), FLeft(area.left()), FTop(area.top()), W(width)
    {
        // Sets a known starting state on the printer's own canvas. Boxes begin without a fill, so
        // they do not hide a section frame drawn before them.
        FCanvas.Font = face;
        FCanvas.FontColor = Qt::black;
        FCanvas.Pen = QPen(Qt::black);
        FCanvas.Brush = Qt::NoBrush;
        Pen(LightPen);
    }

    TCanvas& Canvas() { return FCanvas; }
    // Converts millimetres to tenths, scales them to device units and adds the printable's origin.
    // X and Y have separate scales, because horizontal and vertical resolution may differ.
    double X(double mm) const { return FLeft + FPrinter.XSize(mm * 10); }
    double Y(double mm) const { return FTop + FPrinter.YSize(mm * 10); }
    QRectF Box(double l, double t, double r, double b) const { return {QPointF(X(l), Y(t)), QPointF(X(r), Y(b))}; }
    // The box of the current row between l and r.
    QRectF RowBox(double l, double r) const { return Box(l, FRowTop, r, FRowTop + FRowHeight); }

    // Starts a row of that height below the one before; returns its top.
    double Row(double height)
    {
        // The current row is remembered while FY already moves on to the next one, so several
        // boxes can share a row. Row(8) followed by Row(4) gives tops of 0 and 8, and leaves FY at
        // 12.
        FRowTop = FY;
        FRowHeight = height;
        FY += height;
        return FRowTop;
    }
    double Bottom() const { return FY; }

    void Pen(int tenths) { SetReportPen(&FPrinter, FCanvas, psSolid, tenths); }
    void Rect(const QRectF& r) { FCanvas.Rectangle(r); }
    // A captioned box of the current row, its value 3 mm below its top unless told otherwise.
    void Captioned(double l, double r, const QString& caption, const QString& value = QString(), double offset = 3)
    {
        // The offset arrives in millimetres but the box helper adds it in device units, so it is
        // scaled here.
        DrawCaptionedBox(FCanvas, RowBox(l, r), FPrinter.YSize(offset * 10), value, caption);
    }
    // A section's heavy frame from the current position down; it may reach into the sections below.
    void Frame(double height)
    {
        // FY does not move, so the section's rows start at the top of the frame. Call this before
        // drawing them: once the brush is white, a frame drawn afterwards would blot them out. The
        // light pen is restored for the boxes that follow.
        Pen(HeavyPen);
        Rect(Box(0, FY, W, FY + height));
        Pen(LightPen);
    }
    void Heading(const QString& text)
    {
        // Takes up 4 mm, which counts towards the frame height passed by the caller, and leaves
        // the font at 8 point bold.
        Row(4);
        SetFont(FCanvas, 8, true);
        DrawTextBox(FCanvas, RowBox(0, W), text, HeadingLine);
    }
    // An empty box across the form.
    void EmptyLine(double height = 6, double right = -1)
    {
        // A negative right edge stands for the full width. The row stays current afterwards, so
        // more boxes can be drawn into it.
        Row(height);
        Rect(RowBox(0, right < 0 ? W : right));
    }
    void Gap(double height) { FY += height; }

  private:
    // Held by reference, so the printer and its canvas must outlive the form.
    TQRPrinter& FPrinter;
    TCanvas& FCanvas;
    int FLeft;
    int FTop;
    double FY = 0;
    double FRowTop = 0;
    double FRowHeight = 0;

  public:
    const double W;
};

} // namespace

void DrawTextBox(TCanvas& canvas, const QRectF& r, const QString& text, int flags)
{
    // The box is drawn even when the text is empty, using whatever fill is current.
    canvas.Rectangle(r);
    if (text.isEmpty())
        return;
    const QBrush brush = canvas.Brush;
    // The fill is switched off while text is drawn, so that the text cannot paint a background
    // over the box, and put back afterwards for the next one.
    canvas.Brush = Qt::NoBrush;
    QRectF inside = r;
    // Measured in the current font, so the caller has to set the font before calling.
    inside.setLeft(r.left() + canvas.TextWidth(Blank));
    canvas.TextRect(inside, text, flags);
    canvas.Brush = brush;
}

void DrawCaptionedBox(TCanvas& canvas, const QRectF& r, double valueOffset, const QString& value,
                      const QString& caption)
{
    canvas.Rectangle(r);
    const QBrush brush = canvas.Brush;
    canvas.Brush = Qt::NoBrush;
    // Picks its own fonts: 6 point plain for the caption, then 8 point bold for the value. The
    // second stays on the canvas even when there is no value, so a caller that needs another font
    // must set it after this call.
    SetFont(canvas, 6, false);
    if (!caption.isEmpty()) {
        QRectF at = r;
        at.setLeft(r.left() + canvas.TextWidth(Blank));
        canvas.TextRect(at, caption, SingleLine);
    }
    SetFont(canvas, 8, true);
    if (!value.isEmpty()) {
        QRectF at = r;
        at.setLeft(r.left() + canvas.TextWidth(Blank));
        // Moves the value below the caption. An offset of 0 suits cells without a caption, where
        // the value may start at the top.
        at.setTop(r.top() + valueOffset);
        canvas.TextRect(at, value, SingleLine);
    }
    canvas.Brush = brush;
}

QString MedicalContactLine(int edition)
{
    const TIniFile ini(QDir(ProgramFolder()).filePath(QStringLiteral("zj.ini")));
    // A missing or blank entry yields the placeholder, so a label is never printed without
    // something after it.
    const auto read = [&ini](const char* key, const char* placeholder) {
        const QString value = ini.ReadString(QStringLiteral("QVF"), QString::fromLatin1(key), QString()).trimmed();
        return value.isEmpty() ? QString::fromLatin1(placeholder) : value;
    };
    // Edition 1 prints two email addresses, editions 2 and 6 a fax number each. Any other edition
    // gets an empty text, and its box is then drawn blank.
    switch (edition) {
    case 1:
        return QStringLiteral("QVF email: ") + read("MensCircuitEmail", "menscircuit@qvf.org") + QStringLiteral(" , ") +
               read("WomensCircuitEmail", "womenscircuit@qvf.org");
    case 2:
        return QStringLiteral("QVF Fax Number ") + read("JuniorsFax", "+00 000 000 000");
    case 6:
        return QStringLiteral("QVF Fax Number ") + read("SeniorsFax", "+00 000 000 000");
    default:
        return {};
    }
}

QString MedicalAppealText(int edition, int appealStatus)
{
    // The appeal status matters only for edition 6. An edition 6 status that is neither valid nor
    // not valid ends in the empty text, as does an edition not named here.
    if (edition == 1)
        return QString::fromUtf8(
            "This On-Site Medical Certificate is valid for appeal of the Late Withdrawal fine for the following "
            "week\u2019s tournament(s), unless the injury/illness period stated below ends before the Monday of the "
            "relevant week\u2019s tournament and the withdrawal (online or on official form) is made within 48 hours "
            "or submitted before the qualifying sign-in deadline whichever is earlier. This form must be signed by "
            "the Tournament Doctor/Sports Physiotherapist and endorsed by the QVF Supervisor. To be valid the form "
            "must be issued no later than 24 hours after the player\u2019s last match. For our records please list "
            "below the tournament you intend to withdraw (if any), however please note that this form alone does "
            "not constitute a withdrawal. ");
    if (edition == 2)
        return QString::fromUtf8(
            "This On-Site Medical is valid for appeal of the late withdrawal penalty from next week\u2019s "
            "tournament. For our records please indicate below any tournament from which you intend to withdraw in "
            "the next 2 weeks (if any), however please note that this does not constitute an official withdrawal.");
    if (edition == 6 && appealStatus == maValid)
        return QStringLiteral(
            "This On-Site Medical is VALID FOR APPEAL of the late withdrawal penalty IF completed and signed by the "
            "physician, for this and following tournament(s) until the stated expiry date or until the player next "
            "competes in competitive tennis (whichever occurs first).  Please note tourn. key, week and place you "
            "wish to use this medical for appeal.");
    if (edition == 6 && appealStatus == maNotValid)
        return QString::fromUtf8(
            "This On-Site Medical is NOT valid for appeal of the late withdrawal penalty from next week\u2019s "
            "tournament. For our records please indicate below any tournament from which you intend to withdraw in "
            "the next 2 weeks (if any), however please note that this does not constitute an official withdrawal. ");
    return {};
}

TQRMedicalCertificate::TQRMedicalCertificate()
{
    Name = QStringLiteral("QRMedicalCertificate1");
    Width = 1844;
    // 224.6 mm, less than any height FormHeight returns; Print draws past the bottom edge on
    // purpose.
    Height = 2246;
}

// The sum of the row heights and gaps in Print, in millimetres. From the declaration down every
// edition uses 195. Above it edition 1 uses 8 + 29 + 4 + 6 + 2 = 49, giving 244; editions 2 and 6
// use 8 + 10 + 11 + 4 + 12 + 2 = 47, giving 242. The others lack the 10 mm of standing, giving
// 232.
double TQRMedicalCertificate::FormHeight(int edition)
{
    if (edition == 2 || edition == 6)
        return 242;
    return edition == 1 ? 244 : 232;
}

void TQRMedicalCertificate::Print(double ofsX, double ofsY)
{
    if (!Drawing())
        return;
    const int edition = Edition();
    // Only the juniors and seniors editions print the player's standing; the others neither work it out nor
    // show it.
    const bool standing = edition == 2 || edition == 6;
    // Fills Status for the rows below and, for edition 6, for the choice of appeal text. It
    // therefore has to run before either is drawn.
    if (standing)
        CalculateAppealStatus(Player, Status);

    const QFont face = ParentReport() ? ParentReport()->Font : QFont(QStringLiteral("Tahoma"));
    // Drawn beyond the printable's own height, unclipped: the form is taller than its cell but still ends
    // above the page's bottom margin.
    TMedicalForm f(QRPrinter(), PrintRect(ofsX, ofsY), face, Width / 10);
    TCanvas& canvas = f.Canvas();
    const double W = f.W;
    // May be null: the boxes then print with captions and no values, and the rest of the form is
    // the same.
    const TPlayer* p = Player;

    f.Row(8);
    f.Captioned(0, 40, QStringLiteral("Family name"), p ? p->FName : QString());
    f.Captioned(40, 80, QStringLiteral("First name"), p ? p->FFirstName : QString());
    // The country is checked on its own, because a player may have none.
    f.Captioned(80, 100, QStringLiteral("Nationality"), p && p->FCountry ? p->FCountry->FCode : QString());
    f.Captioned(100, 120, QStringLiteral("Date of birth"), p ? DateToDisplayText(p->FDateOfBirth) : QString());
    f.Captioned(120, W, QStringLiteral("QVFID"), p ? p->FMemberID : QString());

    if (standing) {
        f.Row(4);
        f.Captioned(0, 80, QStringLiteral("Singles"));
        f.Captioned(80, W, QStringLiteral("Doubles"));
        f.Row(6);
        // A date of 0 or less means there is none; it prints as blank and not as the calendar's
        // base date.
        const auto date = [](TDateTime d) { return d > 0 ? DateToDisplayText(d) : QString(); };
        f.Captioned(0, 40, QString(), date(Status.SinglesDate), 0);
        f.Captioned(40, 80, QString(), MedicalStatusText(Status.SinglesStatus, Status.SinglesDraw), 0);
        f.Captioned(80, 120, QString(), date(Status.DoublesDate), 0);
        f.Captioned(120, W, QString(), MedicalStatusText(Status.DoublesStatus, Status.DoublesDraw), 0);
    }

    // Edition 1 has by far the longest appeal text and needs 29 mm; the others fit theirs into 11.
    f.Row(edition == 1 ? 29 : 11);
    SetFont(canvas, 8, true);
    DrawTextBox(canvas, f.RowBox(0, W), MedicalAppealText(edition, Status.AppealStatus), Wrapped);

    f.Row(4);
    f.Captioned(0, 40, QStringLiteral("Tournament Name"));
    f.Captioned(40, 60, QStringLiteral("Date"));
    f.Captioned(60, 100, QStringLiteral("City"));
    f.Captioned(100, 140, QStringLiteral("Country"));
    f.Captioned(140, W, edition == 6 ? QStringLiteral("Grade") : QStringLiteral("Prize Money"));
    // Edition 1 has one line for a tournament, the others have two. EmptyLine starts the row, and
    // the cells then divide that same row at the column edges of the headings above.
    for (int line = 0; line < (edition == 1 ? 1 : 2); ++line) {
        f.EmptyLine();
        const std::pair<double, double> cells[] = {{0, 40}, {40, 60}, {60, 100}, {100, 140}, {140, W}};
        for (const auto& [l, r] : cells)
            f.Rect(f.RowBox(l, r));
    }
    f.Gap(2);

    f.Row(12);
    // Needed because the captioned boxes before it left the font bold.
    SetFont(canvas, 8, false);
    DrawTextBox(canvas, f.RowBox(0, W), Declaration(edition), Wrapped);

    f.Row(8);
    f.Captioned(0, 80, QStringLiteral("Place of examination"));
    f.Captioned(80, 100, QStringLiteral("Date of examination"));
    f.Captioned(100, 120, QStringLiteral("Time of examination"));
    // Edition 1 prints the moment of printing in this cell; the others leave room for an ID
    // number.
    if (edition == 1)
        f.Captioned(120, W, QStringLiteral("Time printed"), DateTimeToDisplayText(Now()));
    else
        f.Captioned(120, W, QStringLiteral("National ID number"));

    f.Heading(QStringLiteral("HISTORY OF INJURY OR ILLNESS"));
    f.EmptyLine();
    // Goes into the empty row just drawn, taking its right-hand part, and not into a row of its
    // own.
    f.Captioned(120, W, QStringLiteral("Date of onset"));
    f.EmptyLine();

    for (const char* heading : {"DIAGNOSIS", "SUGGESTED INITIAL TREATMENT"}) {
        // 16 mm is the 4 mm heading plus two lines of 6, so this frame closes exactly on its rows.
        f.Frame(16);
        f.Heading(QString::fromLatin1(heading));
        f.EmptyLine();
        f.EmptyLine();
    }

    // Again an exact fit: 4 for the heading, 6 + 6 for the lines and 22 for the judgment row.
    f.Frame(38);
    f.Heading(QStringLiteral("INSTRUCTIONS FOR FURTHER EXAMINATION OR FOLLOW-UP"));
    f.EmptyLine();
    f.EmptyLine();
    {
        // The texts and boxes in this row are placed by hand from its top, so y is kept. Moving
        // one of the sentences means moving its boxes too.
        const double y = f.Row(22);
        f.Captioned(
            0, W, QString(),
            QStringLiteral("As a result of my examination it is my medical judgment that the above named player:"), 0);
        SetFont(canvas, 8, true);
        // The line break is written into the text because word wrap is not switched on here. The
        // run of 40 blanks pushes "to:" across, leaving room for the first date box between the
        // two words.
        canvas.TextRect(f.Box(15, y + 5.5, W, y + 16.5),
                        QStringLiteral("is suffering from the injury or illness diagnosed above and as a result "
                                       "thereof should not participate\nin competitive tennis from:") +
                            QString(40, QLatin1Char(' ')) + QStringLiteral("to:"),
                        Qt::AlignLeft | Qt::AlignVCenter);
        canvas.TextRect(f.Box(15, y + 16.5, W, y + 22), QStringLiteral("is fit to play competitive tennis"),
                        HeadingLine);
        // Two date boxes of 25 by 5 mm, then two 3 mm tick boxes to the left of the sentences,
        // which start at 15.
        f.Rect(f.Box(60, y + 10, 85, y + 15));
        f.Rect(f.Box(95, y + 10, 120, y + 15));
        f.Rect(f.Box(10, y + 7, 13, y + 10));
        f.Rect(f.Box(10, y + 17, 13, y + 20));
    }

    // The rows below use only 4 + 6 + 6 = 16 of these 24 mm. The next section's frame, filled
    // white, covers the remaining 8.
    f.Frame(24);
    f.Heading(edition == 1 ? QStringLiteral("SIGNATURE OF TOURNAMENT DOCTOR / SPORTS PHYSIOTHERAPIST")
                           : QStringLiteral("SIGNATURE OF PHYSICIAN"));
    // From here on the boxes are filled: a later section covers what an earlier section's frame reaches
    // into it.
    canvas.Brush = QBrush(Qt::white);
    f.Row(6);
    f.Captioned(0, 40, QStringLiteral("Printed name of physician"));
    f.Captioned(40, 80, QStringLiteral("Address"));
    f.Captioned(80, 120, QStringLiteral("City, Country"));
    f.Captioned(120, W, QStringLiteral("Signature of physician"));
    f.Row(6);
    f.Captioned(0, 40, QStringLiteral("Speciality"));
    f.Captioned(40, 80, QStringLiteral("Telephone"));
    f.Captioned(80, 120, QStringLiteral("Email"));

    // Heading, issue row, contact row and gap make 4 + 9 + 4 + 2 = 19, so this frame reaches 1 mm
    // into the next section, whose own frame covers it.
    f.Frame(20);
    f.Heading(QStringLiteral("SIGNATURE OF PLAYER:  I understand and acknowledge the above diagnosis and the "
                             "suggested treatment"));
    {
        f.Row(9);
        // Kept because the options below are placed from this box, in device units and not through
        // rows.
        const QRectF issue = f.RowBox(0, 80);
        SetFont(canvas, 6, false);
        DrawTextBox(canvas, issue, QStringLiteral("This Medicial Certificate was issued following the player:"),
                    Wrapped);
        const double third = std::round(issue.height() / 3);
        // 2.5 mm high, matching the width from Left + 1 to Left + 3.5, so the tick boxes come out
        // square.
        const double tick = QRPrinter().YSize(25);
        const struct {
            int Line;
            double Left;
            const char* Text;
        } options[] = {{1, 0, "Retiring during a match"},
                       {1, 40, "Completed the tournament"},
                       {2, 0, "Withdrew before a Singles"},
                       {2, 40, "Withdrew before a Doubles"}};
        for (const auto& o : options) {
            const double top = issue.top() + o.Line * third;
            // The text starts 5 mm in, clear of its tick box, and ends where the next column
            // begins: 5 to 40, then 45 to 80.
            canvas.TextRect(QRectF(QPointF(f.X(o.Left + 5), top), QPointF(f.X(o.Left + 40), top + third)),
                            QString::fromLatin1(o.Text), SingleLine);
            f.Rect(QRectF(QPointF(f.X(o.Left + 1), top), QPointF(f.X(o.Left + 3.5), top + tick)));
        }
        // The box helper restores the brush it found, so both signature boxes come out grey. White
        // has to be set again afterwards, or the sections below would be filled grey.
        canvas.Brush = QBrush(SignatureGrey);
        f.Captioned(80, 120, QStringLiteral("Signature of player"));
        f.Captioned(120, W, QStringLiteral("Endorsed by QVF Supervisor"));
        canvas.Brush = QBrush(Qt::white);
    }

    {
        const double y = f.Row(4);
        SetFont(canvas, 8, true);
        DrawTextBox(canvas, f.RowBox(0, W), MedicalContactLine(edition), HeadingLine);
        SetFont(canvas, 8, false);
        // Overdraws the right part of the contact box from 100 mm on. The tick box follows last,
        // because this white fill would otherwise cover it.
        DrawTextBox(canvas, f.RowBox(100, W), QStringLiteral("A copy has been given to the player"),
                    Qt::AlignCenter | Qt::TextSingleLine);
        f.Rect(f.Box(110, y + 0.5, 113, y + 3.5));
    }
    f.Gap(2);

    // Three rows of 6 and the heading take 22 of the 28 mm; the frame of the section below covers
    // the other 6.
    f.Frame(28);
    f.Heading(QStringLiteral("CONFIDENTIAL - PHYSICAL FINDINGS"));
    f.Row(6);
    f.Captioned(0, 40, QStringLiteral("Temp"));
    f.Captioned(40, 80, QStringLiteral("Pulse"));
    f.Captioned(80, 120, QStringLiteral("BP"));
    f.Captioned(120, W, QStringLiteral("Heent"));
    f.Row(6);
    f.Captioned(0, 40, QStringLiteral("Neck"));
    f.Captioned(40, 80, QStringLiteral("Chest/Heart"));
    f.Captioned(80, 120, QStringLiteral("ABD"));
    f.Captioned(120, W, QStringLiteral("EXT"));
    f.Row(6);
    f.Captioned(0, 40, QStringLiteral("Neuro"));
    f.Captioned(40, W, QStringLiteral("Other"));

    // Here 16 of the 20 mm are used, and the last section's frame covers the 4 left over.
    f.Frame(20);
    f.Heading(QStringLiteral("CONFIDENTIAL - LAB STUDIES, X-RAY FINDINGS"));
    f.Row(6);
    f.Captioned(0, 40, QStringLiteral("Blood"));
    f.Captioned(40, 80, QStringLiteral("Urine"));
    f.Captioned(80, 120, QStringLiteral("Culture"));
    f.Captioned(120, W, QStringLiteral("Other"));
    f.Row(6);
    f.Captioned(0, 80, QStringLiteral("X-Ray findings"));
    f.Captioned(80, W, QStringLiteral("X-Ray on file at"));

    // The last frame must fit exactly, 4 + 6 + 6, since no later section follows to cover an
    // excess.
    f.Frame(16);
    f.Heading(QStringLiteral("CONFIDENTIAL - OTHER INFORMATION"));
    // Read before the empty lines move the position on, so the remark on the right starts level
    // with the first of them. Its 12 mm equal the two lines.
    const double notes = f.Bottom();
    // Stops 80 mm short of the right edge, at 104.4 on a width of 184.4, to leave room for the
    // remark.
    f.EmptyLine(6, W - 80);
    f.EmptyLine(6, W - 80);
    SetFont(canvas, 6, true);
    DrawTextBox(canvas, f.Box(W - 80, notes, W, notes + 12),
                QStringLiteral("N.B! This Medical Certificate does not constitute an automatic withdrawal from other "
                               "events. It is the player's responsibility to withdraw from all tournaments he/she is "
                               "not able to play.."),
                Wrapped);
}
