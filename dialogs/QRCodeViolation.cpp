/*
 * Draws the code violation record straight onto the report's canvas, section by section from top
 * to bottom. Print gathers the violation, its player and match and the edition, then hands
 * captions and values to TFormPainter, which turns form positions into printer positions. Pen and
 * font stay on the canvas between calls, so a section is opened before its cells are drawn.
 * Missing data leaves its cells blank while the boxes still print. The edition decides the wording
 * and whether the fines push the last two sections down.
 */
#include "dialogs/QRCodeViolation.h"

#include "model/OrvaneTournament.h"
#include "model/core/EnumTexts.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "reports/framework/OrvaneQRTools.h"

namespace {

constexpr int TitlePoints = 10;
constexpr int CaptionPoints = 6;
constexpr int ValuePoints = 10;
constexpr int StatementPoints = 8;

// Keeps a value off the cell's left line.
const QString Blank = QStringLiteral(" ");

// Draws the form in tenths of a millimetre from the printable's corner.
class TFormPainter {
  public:
    TFormPainter(TQRPrinter& printer, const QRect& area, const QFont& face)
        : FPrinter(printer), FCanvas(printer.Canvas()), FLeft(area.left()), FTop(area.top()), FFace(face)
    {
        // With no brush the boxes are outlines, so a frame drawn over an earlier one does not
        // cover text already written.
        FCanvas.Brush = Qt::NoBrush;
        FCanvas.Pen = QPen(Qt::black);
        FCanvas.FontColor = Qt::black;
    }

    // Each edge is scaled by itself before the corner is added, so two cells that share an edge,
    // such as 240 as the bottom of one and the top of the next, meet on the same printer position.
    QRectF Box(double l, double t, double r, double b) const
    {
        return {QPointF(FLeft + FPrinter.XSize(l), FTop + FPrinter.YSize(t)),
                QPointF(FLeft + FPrinter.XSize(r), FTop + FPrinter.YSize(b))};
    }
    void Font(int points, bool bold = false)
    {
        FCanvas.Font = FFace;
        FCanvas.Font.setPointSize(points);
        FCanvas.Font.setBold(bold);
    }
    void Pen(int tenths) { SetReportPen(&FPrinter, FCanvas, psSolid, tenths); }
    void Rect(double l, double t, double r, double b) { FCanvas.Rectangle(Box(l, t, r, b)); }

    // The frame at 0.8 mm, then the given pen for everything else of the section, starting with the title.
    void Section(double top, double height, double width, const QString& title, int pen)
    {
        Pen(8);
        Rect(0, top, width, top + height);
        Pen(pen);
        // The title strip takes the top 40, which is why a section's cells start 4 mm below its
        // top.
        Rect(0, top, width, top + 40);
        Font(TitlePoints, true);
        FCanvas.TextRect(Box(0, top, width, top + 40), title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    }
    // A captioned cell; the value is written 3 mm below the top, after one blank.
    void Cell(double l, double t, double r, double b, const QString& caption, const QString& value,
              int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, int captionPoints = CaptionPoints)
    {
        Rect(l, t, r, b);
        if (!caption.isEmpty()) {
            Font(captionPoints);
            FCanvas.TextRect(Box(l, t, r, b), caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
        }
        Font(ValuePoints);
        // The flags apply to the part below the caption: in a cell from 40 to 120 a vertically
        // centred value is centred between 70 and 120.
        FCanvas.TextRect(Box(l, t + 30, r, b), value, flags);
    }
    // A cell whose value text is already complete (its own blanks), or none at all.
    void CellText(double l, double t, double r, double b, const QString& caption, const QString& text)
    {
        Cell(l, t, r, b, caption, text);
    }
    // Lines of a statement, 2 mm in from left and right, from the top-left.
    void Statement(double l, double t, double r, double b, const QStringList& lines)
    {
        Rect(l, t, r, b);
        Font(StatementPoints);
        // Neither single-line nor word-wrap is set, so the text breaks where the caller split the
        // list and nowhere else.
        FCanvas.TextRect(Box(l + 20, t, r - 20, b), lines.join(QLatin1Char('\n')), Qt::AlignLeft | Qt::AlignTop);
    }
    void Text(double l, double t, double r, double b, const QString& text, int points)
    {
        Font(points);
        FCanvas.TextRect(Box(l, t, r, b), text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine);
    }

  private:
    TQRPrinter& FPrinter;
    TCanvas& FCanvas;
    int FLeft;
    int FTop;
    QFont FFace;
};

QString FormDate(TDateTime date)
{
    return FormatDateTime(QStringLiteral("dd mmm yyyy"), date);
}

// The first line names who signs and the third whose code was violated; the middle one is shared.
// Editions other than 2 and 5 fall to the QVF Supervisor wording.
QStringList Certification(int edition)
{
    QString first, third;
    if (edition == 2) {
        first =
            "I, the undersigned Supervisor, certify that I have made a reasonable investigation into the facts and ";
        third = "Such player violated the QVF Code of Conduct as described below:";
    } else if (edition == 5) {
        first = "I, the undersigned Referee, certify that I have made a reasonable investigation into the facts and ";
        third = "Such player violated the Tennis Vendra Code of Conduct as described below:";
    } else {
        first = "I, the undersigned QVF Supervisor, certify that I have made a reasonable investigation into the facts "
                "and ";
        third = "Such player violated the QVF Code of Conduct as described below:";
    }
    return {first, "circumstances of the above named player's conduct in the above referenced event/match. ", third};
}

// Splits the editions as Certification does. The leading blanks belong to the text, because
// CellText adds none.
QString AppealDepartment(int edition)
{
    if (edition == 2)
        return "  QVF Juniors";
    if (edition == 5)
        return "  Tennis Vendra Juniors";
    return " QVF Pro Circuits";
}

} // namespace

TQRCodeViolation::TQRCodeViolation()
{
    Name = QStringLiteral("QRCodeViolation1");
    // Tenths of a millimetre, so 240.5 by 184.4 mm. Print takes its right edge from Width, so a
    // report may set another width before printing; it does not read Height.
    Height = 2405;
    Width = 1844;
}

double TQRCodeViolation::FormHeight(int edition)
{
    // The sum of the sections in Print: 1320 + 330 + 160 + 340 = 2150 tenths with the fines, 1820
    // without. Print does not use this figure, so a changed section height has to be carried over
    // here.
    return edition == 1 ? 215 : 182;
}

QString TQRCodeViolation::LastAppealDate(int edition)
{
    const TTournament* t = ::Tournament;
    if (!t || t->TournamentDays->Count() == 0)
        return {};
    // The last item is taken as the last day, which relies on the days being listed in date order.
    const TDateTime last = t->TournamentDays->GetItem(t->TournamentDays->Count() - 1)->FDate;
    // Dates count in days: for a last day of 10 June editions 2 and 5 give 24 June, the others 20
    // June.
    return FormDate(last + (edition == 2 || edition == 5 ? 14 : 10));
}

void TQRCodeViolation::Print(double ofsX, double ofsY)
{
    if (!Drawing())
        return;
    const int edition = Edition();
    const TCodeViolation* v = CodeViolation;
    const TPlayer* player = v ? v->FPlayer : nullptr;
    const TMatch* match = v ? v->FMatch : nullptr;
    const QFont face = ParentReport() ? ParentReport()->Font : QFont(QStringLiteral("Tahoma"));
    TFormPainter form(QRPrinter(), PrintRect(ofsX, ofsY), face);
    const double W = Width;
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;

    form.Section(0, 120, W, " PLAYER DATA", 1);
    form.Cell(0, 40, W - 440, 120, " Name", Blank + (player ? player->LFName() : QString()));
    form.Cell(W - 660, 40, W - 440, 120, " Nationality",
              Blank + (player && player->FCountry ? player->FCountry->FCode : QString()), centred);
    form.Cell(W - 440, 40, W, 120, " QVFID", Blank + (player ? player->FMemberID : QString()), centred);

    form.Section(120, 200, W, " EVENT AND MATCH DATA", 1);
    const TDraw* draw = match ? match->FDraw : nullptr;
    QString kind, stage, round, between, umpire;
    if (match) {
        // A match without a draw or event counts as singles; without a match all five texts stay
        // empty.
        kind = draw && draw->FEvent && draw->FEvent->IsDoubles() ? "Doubles" : "Singles";
        stage = draw && draw->FStage ? draw->FStage->FName : QString();
        round = match->FRoundName;
        between = match->Team1(true, true, false) + " - " + match->Team2(true, true, false);
        umpire = match->FOfficial1 ? match->FOfficial1->LFName() : QString();
    }
    // Four columns of 22 mm counted back from the right edge: with a width of 1844 they start at
    // 964, 1184, 1404 and 1624.
    form.Cell(W - 880, 160, W - 660, 240, " Singles/Doubles", Blank + kind);
    form.Cell(W - 660, 160, W - 440, 240, " Main/Qual", Blank + stage);
    form.Cell(W - 440, 160, W - 220, 240, " Round", Blank + round);
    form.Cell(W - 220, 160, W, 240, " Date", Blank + (v ? FormDate(v->FDate) : QString()));
    form.Cell(0, 240, W - 660, 320, " Match between", Blank + between);
    form.Cell(W - 660, 240, W, 320, " Chair Umpire", Blank + umpire);

    form.Section(320, 1000, W, " DESCRIPTION OF OFFENCE", 2);
    form.Statement(0, 360, W, 490, Certification(edition));
    form.Cell(0, 490, 220, 570, " Code", Blank + (v ? CodeViolationOffenceCode(v->FCode) : QString()));
    form.Cell(220, 490, W - 880, 570, " Offence", Blank + (v ? CodeViolationOffenceName(v->FCode) : QString()));
    form.Cell(W - 880, 490, W, 570, " Attachments", QString());
    // Drawn piece by piece rather than as a Cell, since the description wraps inside a margin of 2
    // mm on both sides.
    form.Rect(0, 570, W, 1170);
    form.Text(0, 570, W, 1170, " Description of offence", CaptionPoints);
    {
        // Text has left the small caption size on the canvas, and the direct TextRect below sets
        // no font itself.
        form.Font(ValuePoints);
        QRPrinter().Canvas().TextRect(form.Box(20, 600, W - 20, 1170), Blank + (v ? v->FDescription : QString()),
                                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
    }
    form.Cell(0, 1170, W, 1320,
              " During the match such player/team was assessed (Warning/Point Penalty/Game Penalty/Default) for "
              "[offence]",
              Blank + (v ? CodeViolationPenaltyName(v->FStep) : QString()));

    // Top of the appeal section: 1320, right under the offence section, or 1650 when the fines
    // come between.
    double t5 = 1320;
    if (edition == 1) {
        form.Section(1320, 330, W, " FINES", 2);
        form.Statement(0, 1360, 900, 1440, {"In addition, I herewith fine such player for such violation:"});
        // A fine of zero leaves the cell blank instead of printing a zero amount.
        const QString fine = v && v->FFine.Raw() != 0 ? FloatToStrF(v->FFine.ToDouble(), ffFixed, 15, 2) : QString();
        form.Cell(900, 1360, 1120, 1440, " US Dollars", Blank + fine);
        form.Statement(0, 1440, W, 1570,
                       {"This sum is to be deducted from the player's prize money to the maximum possible amount. ",
                        "Any balance is due and payable by the player. ",
                        "Any balance not settled will be added to the QVF Outstanding Fines list, for collection at "
                        "any QVF event."});
        form.CellText(0, 1570, 900, 1650, " Organisation receiving the fine", " QVF Pro Circuits Department");
        t5 = 1650;
    }

    form.Section(t5, 160, W, " PLAYER APPEAL", 2);
    form.Statement(0, t5 + 40, W, t5 + 80,
                   {"Any appeal shall be made in writing and must be filed with the QVF by 5pm GMT within 14 days "
                    "from the date the player is notified of the violation."});
    const QString lastDate = LastAppealDate(edition);
    form.Cell(0, t5 + 80, 440, t5 + 160, " Last date for appeals", lastDate.isEmpty() ? QString() : Blank + lastDate);
    form.CellText(440, t5 + 80, W, t5 + 160, " Department to handle the appeal", AppealDepartment(edition));

    const double t6 = t5 + 160;
    form.Section(t6, 340, W, " COPIES", 2);
    form.Cell(0, t6 + 40, W - 660, t6 + 340,
              " Copies of this Record and attachments have been given/mailed to:", QString(),
              Qt::AlignLeft | Qt::AlignTop, StatementPoints);
    // Offsets from the top of this section. Each tick box is 3 mm square and starts 1 mm below the
    // top of its text, which brings it level with the words.
    const struct {
        double BoxTop, TextTop, TextBottom;
        const char* Text;
    } copies[] = {{90, 80, 155, " the above named player"},
                  {155, 145, 210, " a player representative"},
                  {220, 210, 275, " the Tournament Organiser"},
                  {285, 275, 340, " the QVF"}};
    for (const auto& c : copies) {
        form.Rect(20, t6 + c.BoxTop, 50, t6 + c.BoxTop + 30);
        form.Text(60, t6 + c.TextTop, W - 660, t6 + c.TextBottom, c.Text, StatementPoints);
    }
    // The day of printing, not the date of the violation shown further up.
    form.Cell(W - 660, t6 + 40, W - 440, t6 + 340, " Date", Blank + FormDate(Date()));
    form.Cell(W - 440, t6 + 40, W, t6 + 340, " Signature", QString());
}
