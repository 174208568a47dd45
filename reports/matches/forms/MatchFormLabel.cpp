/*
 * Draws one strip per match and steps a report through a list of them. Before printing,
 * TqrMatchForm resets its index and sizes its one label to the page; each request for data then
 * puts the next match into that label, whose Print picks the badminton or the standard form by the
 * tournament's sport. Both forms place their parts through TStrip, which converts tenths of a
 * millimetre into canvas positions. Text is measured in the font last set on the canvas, so the
 * order of font changes and measurements matters. The match list is borrowed and must outlive the
 * printing.
 */
#include "reports/matches/forms/MatchFormLabel.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "model/players/PlayerTexts.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "platform/system/Folders.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/matches/forms/FormText.h"

#include <cmath>
#include <functional>

namespace {

constexpr int FormLine = int(Qt::TextSingleLine | Qt::TextHideMnemonic);

// A seed belongs to a stage, so it is looked up through the match's draw. Without an entry, a
// draw, a stage or a seed the text is empty, and the caller then leaves out the brackets as well.
QString SeedText(const TEntry* entry, const TMatch* match)
{
    const TStage* stage = match->FDraw ? match->FDraw->FStage : nullptr;
    return entry && stage && entry->HasStageSeed(stage, false) ? entry->StageSeed(stage) : QString();
}

// The drawing of one strip in tenths of a millimetre from the cell's corner.
struct TStrip {
    TQRPrinter& Printer;
    TCanvas& Canvas;
    QPoint Origin;
    // Stretches x only; heights keep their true size. The badminton form sets it to fit its 2717
    // wide layout into the label: a Width of 2540 gives about 0.935, so x 2350 lands near 2197.
    double XScale = 1;
    QFont Base;

    int X(double x) const { return Origin.x() + Printer.XSize(x * XScale); }
    int Y(double y) const { return Origin.y() + Printer.YSize(y); }
    QRect Box(double x1, double y1, double x2, double y2) const
    {
        // QRect's corner constructor includes the bottom right point. The -1 makes the width
        // exactly X(x2) - X(x1), so boxes that share an edge do not overlap.
        return QRect(QPoint(X(x1), Y(y1)), QPoint(X(x2) - 1, Y(y2) - 1));
    }
    // A text whose bottom edge is at y.
    void At(double x, double y, const QString& text, int points, bool bold)
    {
        // The font has to be set before the height is measured. It also stays on the canvas
        // afterwards, and the badminton form relies on that to find the top of a caption.
        // Measuring "0" gives the same bottom edge for every text, whichever letters it has.
        Canvas.Font = FormFont(Base, points, bold);
        Canvas.TextOut(X(x), Y(y) - Canvas.TextHeight(QStringLiteral("0")), text);
    }
    void Outline(double x1, double y1, double x2, double y2)
    {
        SetReportPen(&Printer, Canvas, 0, 4);
        Canvas.Brush = Qt::NoBrush;
        // The size is the difference of two converted positions, not a converted length, so the
        // frame's edges round to the same places as the Inner lines that meet them.
        Canvas.Rectangle(QRectF(X(x1), Y(y1), X(x2) - X(x1), Y(y2) - Y(y1)));
    }
    void Inner(double x1, double y1, double x2, double y2, Qt::PenStyle style = Qt::SolidLine)
    {
        if (style == Qt::SolidLine)
            SetReportPen(&Printer, Canvas, 0, 1);
        else
            Canvas.Pen = QPen(Qt::black, 1, style);
        Canvas.MoveTo(X(x1), Y(y1));
        Canvas.LineTo(X(x2), Y(y2));
    }
    void CutLine()
    {
        // At 230 the line lies below the boxes, which end at 210, and inside the detail band,
        // which is about 246 high.
        Canvas.Pen = QPen(Qt::black, 1, Qt::DashLine);
        Canvas.MoveTo(X(0), Y(230));
        Canvas.LineTo(X(2700), Y(230));
    }
};

} // namespace

void MatchFormSetColumns(int sets, int& width, int& left)
{
    // The last column has to end exactly at 2150, where the court column begins, so the left edge
    // is worked out from the rounded width. Three sets give width 150 and left 1700; four give
    // 112.5, rounded to 112, and left 1702. Zero or fewer sets count as one, which also avoids the
    // division by zero.
    sets = std::max(1, sets);
    width = int(std::nearbyint(450.0 / sets)); // the default rounding mode: halves to the even neighbour
    left = 2150 - sets * width;
}

QString MatchFormDrawName(const TMatch* match, int edition)
{
    if (!match || !match->FDraw)
        return QString();
    QString name = match->FDraw->DrawName();
    const bool consolation = match->IsConsolation();
    // Consolation draws in other editions keep their plain name.
    if (consolation && (edition == 1 || edition == 2 || edition == 5 || edition == 6 || edition == 7)) {
        name += QStringLiteral("Consolation");
        // The word is added first and "Main Draw", nine characters, cut out after that. "MS Main
        // Draw" becomes "MS Main DrawConsolation" and then "MS Consolation"; the space before the
        // removed words is what separates the two parts. Edition 1 keeps the full text.
        if (edition != 1) {
            const int at = name.indexOf(QStringLiteral("Main Draw"));
            if (at >= 0)
                name.remove(at, 9);
        }
    }
    return name;
}

double MatchFormShownTime(const TMatch* match)
{
    if (!match)
        return 0;
    // A play time of exactly midnight cannot be told from one without a time, so it too gives way
    // to the first order-of-play item. That branch returns a bare time, while the play time below
    // still carries its date; drop the date before comparing two results.
    if (TimeOf(match->FPlayTime) == 0 && match->FOrderOfPlayItems && match->FOrderOfPlayItems->Count() > 0)
        return TimeOf(match->FOrderOfPlayItems->Get(0)->FTime);
    return match->FPlayTime;
}

bool TQRMatchFormLabel::HasOtherMatchThatDay(const TPlayer* player) const
{
    if (!player || !Match)
        return false;
    // Gathers the player's scheduled matches anew on each call and compares whole days, so the
    // time does not matter. The strip's own match is left out by its address. The standard form
    // marks such a player with a star.
    TMatchList scheduled;
    player->ScheduledMatches(&scheduled);
    for (const TMatch* m : scheduled)
        if (m != Match && std::floor(m->FPlayTime) == std::floor(Match->FPlayTime))
            return true;
    return false;
}

void TQRMatchFormLabel::Print(double ofsX, double ofsY)
{
    // Nothing is drawn before the final pass or without a match. A match that has no tournament
    // gets the standard form.
    if (!QRPrinter().FinalPass() || !Match)
        return;
    const QRect cell = PrintRect(ofsX, ofsY);
    const TTournament* t = Match->GetTournament();
    if (t && t->FSport == 2)
        PrintBadmintonForm(cell);
    else
        PrintStandardForm(cell);
}

void TQRMatchFormLabel::PrintBadmintonForm(const QRect& cell)
{
    TQRPrinter& printer = QRPrinter();
    // Filled in the order of TStrip's members, so a new member must not go in between. The font is
    // the report's own, with Tahoma 10 for a label outside a report.
    TStrip s{printer, printer.Canvas(), cell.topLeft(), std::lround(Width) / 2717.0,
             ParentReport() ? ParentReport()->Font : QFont(QStringLiteral("Tahoma"), 10)};
    s.Canvas.Brush = Qt::NoBrush;
    s.Canvas.FontColor = Qt::black;
    s.At(0, 55, QStringLiteral("Event:"), 8, false);
    s.At(150, 60, Match->FDraw ? Match->FDraw->DrawName() : QString(), 10, true);
    s.At(0, 125, QStringLiteral("Nr:"), 8, false);
    s.At(150, 130, Match->FRoundName + QStringLiteral(" - ") + Match->MatchNrStr(), 10, true);
    s.At(0, 195, QStringLiteral("Date:"), 8, false);
    s.At(150, 200, Match->FPlayTime != 0 ? DateToDisplayText(Match->FPlayTime) : QString(), 10, true);
    s.At(450, 195, QStringLiteral("Time:"), 8, false);
    s.At(550, 200, TimeToDisplayText(MatchFormShownTime(Match)), 10, true);
    s.At(2200, 55, QStringLiteral("Court:"), 8, false);
    // Measured while the 8 point font of "Court:" is still set, which gives the top of that
    // caption. The larger court name then starts at the same top edge instead of sharing the
    // bottom edge.
    const int courtTop = s.Y(55) - int(s.Canvas.TextHeight(QStringLiteral("0")));
    s.Canvas.Font = FormFont(s.Base, 10, true);
    s.Canvas.TextOut(s.X(2350), courtTop, Match->FCourt ? Match->FCourt->FName : QString());
    const auto official = [&](const TOfficial* o, double captionY, const QString& caption) {
        s.At(2200, captionY, caption, 8, false);
        // Taken directly after the caption for the same reason as the court's top. The caption is
        // printed even without an official, leaving room to write a name in.
        const int top = s.Y(captionY) - int(s.Canvas.TextHeight(QStringLiteral("0")));
        if (!o)
            return;
        QString name = o->FLName();
        if (o->FCountry)
            name += QStringLiteral(" (%1)").arg(o->FCountry->FCode);
        s.Canvas.Font = FormFont(s.Base, 10, true);
        const QRect box(s.X(2350), top, s.X(2750) - s.X(2350), printer.YSize(100));
        // The name must fit between 2350 and 2750, so it is shrunk with its country code already
        // added.
        ShrinkFormText(s.Canvas, name, box.width());
        s.Canvas.TextRect(box, name, FormLine | int(Qt::AlignLeft | Qt::AlignTop));
    };
    official(Match->FOfficial1, 102, QStringLiteral("Umpire:"));
    official(Match->FOfficial2, 149, QStringLiteral("S. Judge:"));
    s.At(2200, 195, QStringLiteral("Called: "), 8, false);

    // One box per side, at 750 to 1250 and 1650 to 2150, with the score grid between them. The
    // dotted line parts the two players, the solid one sets off the region below.
    for (double left : {750.0, 1650.0}) {
        s.Outline(left, 0, left + 500, 210);
        s.Inner(left, 70, left + 500, 70, Qt::DotLine);
        s.Inner(left, 140, left + 500, 140);
    }
    s.Outline(1300, 0, 1600, 210);
    s.Inner(1300, 70, 1600, 70);
    s.Inner(1300, 140, 1600, 140);
    s.Inner(1380, 0, 1380, 210);
    s.Canvas.Font = FormFont(s.Base, 8, false);
    // Each game has a row 70 high: game 1 runs from 0 to 70, game 3 from 140 to 210, matching the
    // lines drawn above.
    for (int game = 0; game < 3; ++game) {
        s.Canvas.TextRect(s.Box(1300, 70 * game, 1360, 70 * game + 70), QString::number(game + 1),
                          FormLine | int(Qt::AlignCenter));
        s.Canvas.TextRect(s.Box(1360, 70 * game, 1600, 70 * game + 70), QStringLiteral(":"),
                          FormLine | int(Qt::AlignCenter));
    }

    const bool reversed = Match->FReverseHomeAway;
    for (int side = 0; side < 2; ++side) {
        // True when this side shows the second entry. Normally left is entry 1 and right entry 2;
        // with home and away reversed, side 0 gives false != true, so entry 2 stands left.
        const bool second = (side == 1) != reversed;
        const double x = side == 0 ? 770 : 1670;
        const TEntry* entry = second ? Match->Entry2() : Match->Entry1();
        QString first;
        QString partner;
        QString region1;
        QString region2;
        if (entry) {
            first = entry->FPlayer1 ? entry->FPlayer1->FLName() : QString();
            partner = entry->FPlayer2 ? entry->FPlayer2->FLName() : QString();
            region1 = PlayerRegionName(entry->FPlayer1, ShowExtraInfo);
            region2 = PlayerRegionName(entry->FPlayer2, ShowExtraInfo);
        } else {
            // While no entry is known, the match's own text for that side takes the first player's
            // line, and partner and regions stay empty.
            first = second ? Match->Team2(false, false, true) : Match->Team1(false, false, true);
        }
        s.Canvas.Font = FormFont(s.Base, 8, false);
        s.Canvas.TextOut(s.X(x), s.Y(20), first);
        s.Canvas.TextOut(s.X(x), s.Y(90), partner);
        const int flags = FormLine | int(Qt::AlignLeft | Qt::AlignTop);
        // Two different regions get a line each, at 141 and 176. Partners from the same region, or
        // a pair with only one region known, get a single line at 160.
        if (!region1.isEmpty() && !region2.isEmpty() && region1 != region2) {
            s.Canvas.TextRect(s.Box(x, 141, x + 480, 210), region1, flags);
            s.Canvas.TextRect(s.Box(x, 176, x + 480, 210), region2, flags);
        } else if (!region2.isEmpty() && region1.isEmpty()) {
            s.Canvas.TextRect(s.Box(x, 160, x + 480, 210), region2, flags);
        } else {
            s.Canvas.TextRect(s.Box(x, 160, x + 480, 210), region1, flags);
        }
    }
    s.CutLine();
}

void TQRMatchFormLabel::PrintStandardForm(const QRect& cell)
{
    TQRPrinter& printer = QRPrinter();
    TStrip s{printer, printer.Canvas(), cell.topLeft(), 1,
             ParentReport() ? ParentReport()->Font : QFont(QStringLiteral("Tahoma"), 10)};
    s.Canvas.Brush = Qt::NoBrush;
    s.Canvas.FontColor = Qt::black;
    s.At(0, 55, QStringLiteral("Event:"), 8, false);
    {
        const QString draw = MatchFormDrawName(Match, Edition());
        s.Canvas.Font = FormFont(s.Base, 10, true);
        // The name has 350 units, from 150 up to the "Location:" caption at 500. The height is
        // measured after the shrinking, so the bottom edge stays at 60 at whatever size results.
        ShrinkFormText(s.Canvas, draw, printer.XSize(350));
        const int h = int(s.Canvas.TextHeight(QStringLiteral("0")));
        s.Canvas.TextRect(QRect(s.X(150), s.Y(60) - h, printer.XSize(350), h), draw,
                          FormLine | int(Qt::AlignLeft | Qt::AlignTop));
    }
    s.At(0, 125, QStringLiteral("Nr:"), 8, false);
    s.At(150, 130, Match->FRoundName + QStringLiteral(" - ") + Match->MatchNrStr(), 10, true);
    s.At(0, 195, QStringLiteral("Date:"), 8, false);
    s.At(150, 200, Match->FPlayTime != 0 ? DateToDisplayText(Match->FPlayTime) : QString(), 10, true);
    s.At(500, 55, QStringLiteral("Location:"), 8, false);
    const TLocation* location = Match->CalcLocation();
    s.At(650, 60, location ? location->FName : QString(), 10, true);
    s.At(500, 195, QStringLiteral("Time:"), 8, false);
    s.At(650, 200, TimeToDisplayText(MatchFormShownTime(Match)), 10, true);

    const TScoringFormat* format = Match->GetMatchScoringFormat();
    // A match without a scoring format still gets one set column.
    const int sets = std::max(1, format ? format->FNumSets : 1);
    int C = 0;
    int L = 0;
    MatchFormSetColumns(sets, C, L);
    // The names' frame ends 50 before the first set column. With three sets that is 1650, with the
    // grid running from 1700 to 2150 and the court column from there to 2250.
    s.Outline(850, 70, L - 50, 210);
    s.Inner(850, 140, L - 50, 140);
    s.Outline(L, 70, 2250, 210);
    for (int i = 1; i <= sets; ++i)
        s.Inner(L + i * C, 70, L + i * C, 210);
    // Stops at 2150, so the court cell is one box across both rows.
    s.Inner(L, 140, 2150, 140);
    s.Canvas.Font = FormFont(s.Base, 6, true);
    for (int i = 1; i <= sets; ++i)
        s.Canvas.TextRect(s.Box(L + (i - 1) * C, 0, L + i * C, 70), QString::number(i),
                          FormLine | int(Qt::AlignHCenter | Qt::AlignBottom));
    s.Canvas.TextRect(s.Box(2150, 0, 2250, 70), CourtTerms[0], FormLine | int(Qt::AlignHCenter | Qt::AlignBottom));
    if (Match->FCourt)
        s.Canvas.TextRect(s.Box(2150, 90, 2250, 200), Match->FCourt->FName, FormLine | int(Qt::AlignCenter));

    const bool reversed = Match->FReverseHomeAway;
    for (int side = 0; side < 2; ++side) {
        const bool second = (side == 1) != reversed;
        const double top = side == 0 ? 70 : 140;
        const TEntry* entry = second ? Match->Entry2() : Match->Entry1();
        // Draws one player in the current row: name above, club below, or the country code without
        // a club. A missing player leaves the place empty.
        const auto slot = [&](const TPlayer* player, double x, const QString& suffix) {
            if (!player)
                return;
            QString name = player->FLName();
            if (HasOtherMatchThatDay(player))
                name = QLatin1Char('*') + name;
            name += suffix;
            // Set anew for each name, since the club line before it leaves 6 points on the canvas.
            // The star and the seed are added before the shrinking so that they count towards the
            // 400 available.
            s.Canvas.Font = FormFont(s.Base, 8, false);
            s.Canvas.Font.setUnderline(player->AmountDue() > Currency());
            ShrinkFormText(s.Canvas, name, s.X(x + 400) - s.X(x));
            s.Canvas.TextRect(s.Box(x, top, x + 400, top + 40), name, FormLine | int(Qt::AlignLeft | Qt::AlignVCenter));
            const QString club =
                player->FClub ? player->FClub->FName : (player->FCountry ? player->FCountry->FCode : QString());
            s.Canvas.Font = FormFont(s.Base, 6, false);
            s.Canvas.TextRect(s.Box(x, top + 40, x + 400, top + 70), club,
                              FormLine | int(Qt::AlignLeft | Qt::AlignVCenter));
        };
        if (entry) {
            const QString seed = SeedText(entry, Match);
            // The seed belongs to the entry as a whole, so it follows the first player only.
            slot(entry->FPlayer1, 870, seed.isEmpty() ? QString() : QStringLiteral(" [%1]").arg(seed));
            slot(entry->FPlayer2, 1270, QString());
        } else {
            s.Canvas.Font = FormFont(s.Base, 8, false);
            s.Canvas.TextRect(s.Box(870, top, 1270, top + 40),
                              second ? Match->Team2(false, false, true) : Match->Team1(false, false, true),
                              FormLine | int(Qt::AlignLeft | Qt::AlignVCenter));
        }
    }

    const TMatch* winnerTo = Match->FWinnerTo;
    // A next match that is not yet planned has play time 0 and gets no block at all, not even the
    // caption.
    if (winnerTo && winnerTo->FPlayTime != 0) {
        s.Canvas.Font = FormFont(s.Base, 8, false);
        s.Canvas.TextOut(s.X(2300), s.Y(0), QStringLiteral("Winner:"));
        s.Canvas.Font = FormFont(s.Base, 8, true);
        s.Canvas.TextOut(s.X(2300), s.Y(40), DateTimeToDisplayText(winnerTo->FPlayTime));
    }
    // The loser's next match is reached in two steps, from the first source's FLoserTo to that
    // match's FWinnerTo. If a link is missing, the block is left out.
    const TMatch* loserRow = Match->FSource1 ? Match->FSource1->FLoserTo : nullptr;
    const TMatch* loserNext = loserRow ? loserRow->FWinnerTo : nullptr;
    if (loserNext && loserNext->FPlayTime != 0) {
        s.Canvas.Font = FormFont(s.Base, 8, false);
        s.Canvas.TextOut(s.X(2300), s.Y(100), QStringLiteral("Loser:"));
        s.Canvas.Font = FormFont(s.Base, 8, true);
        s.Canvas.TextOut(s.X(2300), s.Y(140), DateTimeToDisplayText(loserNext->FPlayTime));
    }
    s.CutLine();
}

TqrMatchForm::TqrMatchForm()
{
    GraphicReport = true;
    Page.PaperSize = QPageSize(QPageSize::Letter);
    Page.Orientation = QPageLayout::Landscape;
    Page.TopMargin = Page.BottomMargin = Page.LeftMargin = Page.RightMargin = 12.7;
    Font = QFont(QStringLiteral("Tahoma"), 10);
    LastPageFooter = true;
    PrintIfEmpty = true;
    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    // Bands are measured in millimetres, the parts on them in tenths. That is why the footer is
    // 74.08 high on a band of 7.408, and why sizes are multiplied by 10 below.
    DetailBand1->Height = 24.606;
    QRMatchFormLabel1 = DetailBand1->Add<TQRMatchFormLabel>();
    QRMatchFormLabel1->Name = QStringLiteral("QRMatchFormLabel1");
    PageFooterBand1 = AddBand(rbPageFooter);
    PageFooterBand1->Name = QStringLiteral("PageFooterBand1");
    PageFooterBand1->Height = 7.408;
    PageFooterBand1->Frame.DrawTop = true;
    QROrvaneFooter1 = PageFooterBand1->Add<TQROrvaneFooter>();
    QROrvaneFooter1->Name = QStringLiteral("QROrvaneFooter1");
    QROrvaneFooter1->Height = 74.08;
    // Widths are set here rather than once in the constructor, because the paper and orientation
    // can change after it. Resetting the index lets the same report run through its list again.
    // The handlers hold this report's address, so it must not be copied or moved.
    BeforePrint = [this](TQuickRep*, bool&) {
        index = 0;
        QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
        ReportTitle = ApplicationTitle();
        QRMatchFormLabel1->Width = (Page.Width() - Page.LeftMargin - Page.RightMargin) * 10;
        QRMatchFormLabel1->Height = DetailBand1->Height * 10;
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        // Without a list, or past its end, this ends the report. The one label is reused for each
        // strip, so its match has to be replaced before the band is printed.
        moreData = MatchList && index < MatchList->Count();
        if (!moreData)
            return;
        QRMatchFormLabel1->Match = MatchList->Get(index);
        QRMatchFormLabel1->ShowExtraInfo = ShowExtraInfo;
        ++index;
    };
}

void TqrMatchForm::Init(TMatchList* matchList)
{
    MatchList = matchList;
}
