/*
 * Prints round-robin groups as two reports, a form with boxes for rounds and results and an
 * overview of players and scheduled matches, and holds the helpers and custom-drawn labels for
 * this. Each report builds its bands in its constructor and hooks handlers to them that supply the
 * rows during printing. The detail handler steps to the next draw, keeps it in MyDraw and resets
 * the row counters; the sub-detail handlers count on from there until they report no more data.
 * Init must supply the draw list first, as no group is printed without one. The judo label draws a
 * complete group sheet by itself from its draw.
 */
#include "reports/draws/roundrobin/qrRoundRobinForm.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/system/Folders.h"
#include "reports/draws/roundrobin/qrDrawStandings.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"

#include <algorithm>
#include <cmath>

namespace {

QFont FormFont(int points, bool bold)
{
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    return font;
}

constexpr int Centred = int(Qt::AlignCenter | Qt::TextSingleLine);
constexpr int LeftCentred = int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
// The trailing blanks count towards the text width here, so a caption ending in a blank keeps that
// distance from the right edge instead of touching the frame.
constexpr int RightCentred =
    int(Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces);

// Clears the brush first, so the rectangle is only an outline and does not paint over text already
// drawn inside it. The brush stays cleared for the caller.
void FrameBox(TCanvas& canvas, const QRect& r)
{
    canvas.Brush = Qt::NoBrush;
    canvas.Rectangle(QRectF(r));
}

// Position and width are given in design units, which StandingsTenths converts to the tenths the
// printables use. The height follows from the font: 12 points give 24 units. ParentFont is
// switched off so that the label keeps its own font. The band owns the label; the returned pointer
// is for setting captions later.
TQRCustomLabel* AddFormLabel(TQRBand* band, const QString& name, int left, int top, int width, int points,
                             bool bold = false, bool right = false)
{
    auto* label = band->Add<TQRCustomLabel>();
    label->Name = name;
    label->Left = StandingsTenths(left);
    label->Top = StandingsTenths(top);
    label->Width = StandingsTenths(width);
    label->Height = StandingsTenths(points * 2);
    label->AutoSize = false;
    label->WordWrap = false;
    label->ParentFont = false;
    label->Font = FormFont(points, bold);
    label->Alignment = right ? Qt::AlignRight : Qt::AlignLeft;
    return label;
}

// Shared page setup of both reports. The bands and their contents are handed back through the
// reference parameters, so the report's own members point to them afterwards. Widths are not set
// here: each report's BeforePrint sets them from the bands.
void AddHeaderAndFooter(TQuickRep& report, TQRBand*& header, TQROrvaneHeader*& orvaneHeader, TQRBand*& footer,
                        TQROrvaneFooter*& orvaneFooter)
{
    report.Page.PaperSize = QPageSize(QPageSize::A4);
    report.Page.Orientation = QPageLayout::Portrait;
    report.Page.LeftMargin = report.Page.RightMargin = report.Page.TopMargin = report.Page.BottomMargin = 12.7;
    report.Font = FormFont(8, false);
    report.ReportTitle = ApplicationTitle();
    header = report.AddBand(rbPageHeader);
    header->Name = QStringLiteral("PageHeaderBand1");
    header->Height = TQROrvaneHeader::HeaderHeight();
    orvaneHeader = header->Add<TQROrvaneHeader>();
    orvaneHeader->Name = QStringLiteral("QROrvaneHeader1");
    orvaneHeader->Font1 = FormFont(16, true);
    orvaneHeader->Font2 = FormFont(12, true);
    footer = report.AddBand(rbPageFooter);
    footer->Name = QStringLiteral("PageFooterBand1");
    // Band heights are in millimetres, while the printables inside a band are measured in tenths
    // of a millimetre, hence the division by 10 here and at the other bands.
    footer->Height = StandingsTenths(32) / 10;
    footer->Frame.DrawTop = true;
    orvaneFooter = footer->Add<TQROrvaneFooter>();
    orvaneFooter->Name = QStringLiteral("QROrvaneFooter1");
    orvaneFooter->Top = StandingsTenths(4);
    orvaneFooter->Height = StandingsTenths(24);
}

// Changes the family only, so the sizes and weights chosen at construction stay. In the bands it
// reaches just the TQRCustomLabel objects; the dynamic_cast passes over other printables.
void SetFamily(TQuickRep& report, TQROrvaneHeader* header, const QString& family)
{
    report.Font.setFamily(family);
    header->Font1.setFamily(family);
    header->Font2.setFamily(family);
    for (TQRBandType type : {rbDetail, rbSubDetail, rbGroupHeader})
        if (TQRBand* band = report.Band(type))
            for (const auto& printable : band->Printables())
                if (auto* label = dynamic_cast<TQRCustomLabel*>(printable.get()))
                    label->Font.setFamily(family);
}

QString PlayerWithClub(const TPlayer* player, bool clubInBrackets)
{
    if (!player)
        return QString();
    QString text = player->LFName();
    if (clubInBrackets && player->FClub)
        text += QStringLiteral(" (") + player->FClub->FName + QLatin1Char(')');
    return text;
}

} // namespace

// With an odd number of players one sits out each round, so it takes as many rounds as players: 5
// players need 5 rounds, 4 need 3. A draw size of 0 gives -1, which callers must treat as no
// rounds, as the tests rounds > 0 and FRound < rounds do.
int RoundRobinRounds(const TDraw* draw)
{
    if (!draw)
        return 0;
    return draw->FDrawSize % 2 == 1 ? draw->FDrawSize : draw->FDrawSize - 1;
}

// Refills the caller's list, which ends up empty for a null draw. The order matters:
// TQrRRFormRoundLabel finds its matches purely by position in this list, so the matches of a round
// must stand together and the rounds must follow each other.
void RoundRobinFormMatches(const TDraw* draw, TMatchList& matches)
{
    matches.Clear();
    if (!draw)
        return;
    for (TMatch* m : *draw->FMatches)
        if (m->IsMatch())
            matches.Add(m);
    matches.SortRoundNr();
}

// Finds the earliest play time in one pass and gathers the courts of all scheduled matches, not
// just those of the first one. A play time of 0 stands for not scheduled, which is why 0 also
// serves as the start value of the search. Without a scheduled match the text is empty, even if
// courts are assigned.
QString RoundRobinFirstMatchText(const TDraw* draw)
{
    if (!draw)
        return QString();
    TDateTime first = 0;
    TCourtList courts;
    for (const TMatch* m : *draw->FMatches) {
        if (!m->IsMatch() || m->FPlayTime == 0)
            continue;
        if (first == 0 || m->FPlayTime < first)
            first = m->FPlayTime;
        // Each court is listed once, however many matches of the group are played on it.
        if (m->FCourt && courts.IndexOf(m->FCourt) < 0)
            courts.Add(m->FCourt);
    }
    if (first == 0)
        return QString();
    QString text = DateTimeToDisplayText(first);
    if (courts.Count() > 0) {
        courts.Sort();
        // Every court name gets a blank on both sides, so courts 1 and 2 read " 1  2 " after the
        // colon.
        text += QStringLiteral("  ") + CourtTerms[0] + QLatin1Char(':');
        for (const TCourt* court : courts)
            text += QLatin1Char(' ') + court->FName + QLatin1Char(' ');
    }
    return text;
}

// ---- the printables ---------------------------------------------------------------------------------

void TQrRRFormEntryLabel::Print(double ofsX, double ofsY)
{
    if (!Drawing())
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QRect r = PrintRect(ofsX, ofsY);
    const auto mm = [&printer](double tenths) { return printer.XSize(tenths); };
    canvas.FontColor = Qt::black;
    canvas.Pen = QPen(Qt::black);
    SetReportPen(&printer, canvas, 0, 4);
    FrameBox(canvas, r);
    SetReportPen(&printer, canvas, 0, 1);

    const QRect nr(r.left(), r.top(), mm(60), r.height());
    canvas.Font = FormFont(8, true);
    canvas.TextRect(nr, FLineNr == 0 ? QStringLiteral("Nr") : QString::number(FLineNr), Centred);
    FrameBox(canvas, nr);

    canvas.Font = FormFont(8, false);
    const QRect player(r.left() + mm(60), r.top(), mm(360), r.height());
    const QRect club(r.left() + mm(420), r.top(), mm(300), r.height());
    FrameBox(canvas, player);
    FrameBox(canvas, club);
    const auto write = [&canvas](const QRect& box, const QString& text) {
        if (!text.isEmpty())
            canvas.TextRect(box, QLatin1Char(' ') + text, LeftCentred);
    };
    if (FLineNr == 0) {
        write(player, QStringLiteral("Player"));
        // The row is looked up in the condition itself, so a missing draw, an unknown line and a
        // line without an entry all end the same way: the frames are drawn but no text is written.
        write(club, QStringLiteral("Club"));
    } else if (const TMatch* row = FDraw ? FDraw->EntryMatchByLineNr(FLineNr) : nullptr; row && row->FEntry) {
        const TEntry* entry = row->FEntry;
        const auto clubOf = [](const TPlayer* p) { return p && p->FClub ? p->FClub->DisplayName() : QString(); };
        if (entry->FEvent && entry->FEvent->IsDoubles()) {
            // Doubles put the two players one above the other in the same row. The lower half
            // takes the remaining height, so an odd pixel height leaves no gap: 25 pixels split
            // into 12 and 13.
            const int half = r.height() / 2;
            const auto upper = [&](const QRect& box) { return QRect(box.left(), box.top(), box.width(), half); };
            const auto lower = [&](const QRect& box) {
                return QRect(box.left(), box.top() + half, box.width(), box.height() - half);
            };
            write(upper(player), entry->FPlayer1 ? entry->FPlayer1->LFName() : QString());
            write(upper(club), clubOf(entry->FPlayer1));
            write(lower(player), entry->FPlayer2 ? entry->FPlayer2->LFName() : QString());
            write(lower(club), clubOf(entry->FPlayer2));
        } else {
            write(player, entry->FPlayer1 ? entry->FPlayer1->LFName() : QString());
            write(club, clubOf(entry->FPlayer1));
        }
    }

    // For a draw that is not a round robin the row ends after the club column, without round and
    // result boxes.
    if (!FDraw || !FDraw->IsRoundRobin())
        return;
    const int rounds = RoundRobinRounds(FDraw);
    if (rounds > 0) {
        // 840 is the sum of the fixed columns, 720 on the left and 120 on the right. On a row 1846
        // tenths wide, 5 rounds share 1006 tenths, about 201 each. The width stays a fraction and
        // each left edge is rounded from it separately, so rounding errors do not add up across
        // the columns.
        const double w = double(r.width() - mm(840)) / rounds;
        for (int i = 1; i <= rounds; ++i) {
            const QRect column(r.left() + mm(720) + int(std::lround((i - 1) * w)), r.top(), int(std::lround(w)),
                               r.height());
            FrameBox(canvas, column);
            if (FLineNr == 0)
                canvas.TextRect(column, QStringLiteral("R%1").arg(i), Centred);
        }
    }
    // QRect::right() is the last pixel inside the rectangle, so one is added to get the true right
    // edge before measuring back from it.
    const QRect result(r.right() + 1 - mm(120), r.top(), mm(120), r.height());
    FrameBox(canvas, result);
    if (FLineNr == 0)
        canvas.TextRect(result, QStringLiteral("Result"), Centred);
}

// Draws the matches of one round as rows below each other, starting at FMatchIndex in the list
// from RoundRobinFormMatches. A label without a draw prints nothing, which is how the form leaves
// the right half blank after an odd number of rounds.
void TQrRRFormRoundLabel::Print(double ofsX, double ofsY)
{
    if (!Drawing() || !FDraw)
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QRect r = PrintRect(ofsX, ofsY);
    const auto mm = [&printer](double tenths) { return printer.XSize(tenths); };
    // Integer division gives the matches per round also for an odd size: 5 players make 2 matches,
    // with one player free. Sizes below 2 leave no row, and returning here also prevents a
    // division by zero in the row height.
    const int rows = FDraw->FDrawSize / 2;
    if (rows <= 0)
        return;
    const int rowHeight = int(std::lround(double(r.height()) / rows));
    canvas.FontColor = Qt::black;
    canvas.Pen = QPen(Qt::black);
    SetReportPen(&printer, canvas, 0, 4);
    FrameBox(canvas, r);
    TMatchList matches;
    RoundRobinFormMatches(FDraw, matches);
    SetReportPen(&printer, canvas, 0, 1);
    for (int k = 0; k < rows; ++k) {
        const int index = FMatchIndex + k;
        // If the list is shorter than expected the row is still framed and numbered, but without
        // sides and set boxes.
        const TMatch* match = index < matches.Count() ? matches.Get(index) : nullptr;
        const QRect row(r.left(), r.top() + k * rowHeight, r.width(), rowHeight);
        FrameBox(canvas, row);
        canvas.Font = FormFont(8, false);
        canvas.TextRect(QRect(row.left(), row.top(), mm(60), row.height()), QString::number(index + 1), Centred);
        canvas.Font = FormFont(8, true);
        // FPlanning holds both sides in one number, the first in the thousands and the second in
        // the remainder: 2003 prints as "2-3 ".
        if (match)
            canvas.TextRect(QRect(row.left() + mm(60), row.top(), mm(120), row.height()),
                            QStringLiteral("%1-%2 ").arg(match->FPlanning / 1000).arg(match->FPlanning % 1000),
                            RightCentred);
        const TScoringFormat* format = match ? match->GetMatchScoringFormat() : nullptr;
        const int sets = format ? format->FNumSets : 0;
        if (sets > 0) {
            // The set boxes share the width left by the number (60), the sides (120) and the
            // result box (150), 330 in all. Without a scoring format there are no sets, and the
            // space between stays open.
            const double w = double(row.width() - mm(330)) / sets;
            for (int s = 0; s < sets; ++s)
                FrameBox(canvas, QRect(row.left() + mm(180) + int(std::lround(s * w)), row.top(), int(std::lround(w)),
                                       row.height()));
        }
        FrameBox(canvas, QRect(row.right() + 1 - mm(150), row.top(), mm(150), row.height()));
    }
}

// Draws the whole group as one grid: a head four rows high with the matches as columns, then a row
// per player. The columns are laid out from the right edge, three for the totals and before them
// one per match; the name column gets whatever remains on the left.
void TQrRoundRobinJudo::Print(double ofsX, double ofsY)
{
    if (!Drawing() || !FDraw)
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QRect r = PrintRect(ofsX, ofsY);
    const int H = printer.YSize(90);
    canvas.FontColor = Qt::black;
    canvas.Pen = QPen(Qt::black);
    canvas.Font = FormFont(8, false);
    SetReportPen(&printer, canvas, 0, 4);
    FrameBox(canvas, r);
    FrameBox(canvas, QRect(r.left(), r.top(), r.width(), 4 * H));
    FrameBox(canvas, QRect(r.left(), r.top() + 4 * H, r.width(), r.height() - 4 * H));

    TMatchList matches;
    const TCourt* court = nullptr;
    for (TMatch* m : *FDraw->FMatches)
        if (m->IsMatch()) {
            matches.Add(m);
            // Keeps the first court met in the order of the draw, before the matches are sorted;
            // only this one is named in the head.
            if (!court && m->FCourt)
                court = m->FCourt;
        }
    matches.SortMatchNrTime();
    const int c = matches.Count();
    // Narrows the columns in steps of 2 tenths until one fits into the width divided by c + 8, but
    // not below 2. Of those shares c + 3 go to matches and totals and one to the line number, so
    // at least four remain for the name. With 10 matches on 1846 tenths a share is about 102.6,
    // giving 102; with 3 matches the full 120 fits.
    int unit = 120;
    while (unit > 2 && printer.XSize(unit) > int(std::lround(double(r.width()) / (c + 8))))
        unit -= 2;
    LastUnit = unit;
    const int W = printer.XSize(unit);

    if (court) {
        canvas.Font = FormFont(8, true);
        canvas.TextRect(QRect(r.left(), r.top() + H, r.width(), H),
                        QStringLiteral("  ") + CourtTerms[0] + QLatin1Char(':') + court->FName + QStringLiteral("  "),
                        int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces));
        canvas.Font = FormFont(8, false);
    }
    SetReportPen(&printer, canvas, 0, 2);
    const QString titles[] = {QStringLiteral("Position"), QStringLiteral("Points"), QStringLiteral("Matches Won")};
    // Counts from the right edge, so Position stands outermost, then Points, then Matches Won.
    for (int i = 0; i < 3; ++i) {
        const QRect column(r.right() + 1 - (i + 1) * W, r.top(), W, 4 * H);
        FrameBox(canvas, column);
        DrawRotatedText(canvas, titles[i] + QLatin1Char(' '), column);
    }
    const int x0 = r.right() + 1 - (c + 3) * W;
    for (int i = 0; i < c; ++i) {
        const TMatch* m = matches.Get(i);
        const QRect number(x0 + i * W, r.top() + 2 * H, W, H);
        const QRect sides(x0 + i * W, r.top() + 3 * H, W, H);
        FrameBox(canvas, number);
        FrameBox(canvas, sides);
        canvas.TextRect(number, QString::number(i + 1), Centred);
        canvas.TextRect(sides,
                        QStringLiteral("%1-%2")
                            .arg(m->FSource1 ? m->FSource1->FPlanning / 1000 : 0)
                            .arg(m->FSource2 ? m->FSource2->FPlanning / 1000 : 0),
                        Centred);
    }
    SetReportPen(&printer, canvas, 0, 2);
    for (int j = 1; j <= FDraw->FDrawSize; ++j) {
        const int top = r.top() + 4 * H + (j - 1) * H;
        const QRect numberBox(r.left(), top, W, H);
        FrameBox(canvas, numberBox);
        canvas.TextRect(numberBox, QString::number(j), Centred);
        const QRect nameBox(r.left() + W, top, x0 - r.left() - W, H);
        FrameBox(canvas, nameBox);
        const TMatch* line = FDraw->EntryMatchByLineNr(j);
        if (line && line->FEntry && line->FEntry->FPlayer1)
            canvas.TextRect(nameBox, QLatin1Char(' ') + PlayerWithClub(line->FEntry->FPlayer1, true), LeftCentred);
        for (int i = 0; i < 3; ++i)
            FrameBox(canvas, QRect(r.right() + 1 - (i + 1) * W, top, W, H));
        for (int i = 0; i < c; ++i) {
            const TMatch* m = matches.Get(i);
            const bool plays = (m->FSource1 && m->FSource1->FPlanning / 1000 == j) ||
                               (m->FSource2 && m->FSource2->FPlanning / 1000 == j);
            canvas.Brush = plays ? QBrush(Qt::NoBrush) : QBrush(QColor(0xC0, 0xC0, 0xC0));
            canvas.Rectangle(QRectF(x0 + i * W, top, W, H));
        }
        // Stops the grey fill from carrying over into whatever is drawn next.
        canvas.Brush = Qt::NoBrush;
    }
}

// ---- TqrRoundRobinForm ------------------------------------------------------------------------------

TqrRoundRobinForm::TqrRoundRobinForm()
{
    GraphicReport = true;
    AddHeaderAndFooter(*this, PageHeaderBand1, QROrvaneHeader1, PageFooterBand1, QROrvaneFooter1);
    const double bandWidth = (Page.Width() - Page.LeftMargin - Page.RightMargin) * 10;

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = StandingsTenths(48) / 10;
    lblEvent = AddFormLabel(DetailBand1, QStringLiteral("lblEvent"), 0, 4, 600, 12, true);
    lblFirstMatch = AddFormLabel(DetailBand1, QStringLiteral("lblFirstMatch"), 0, 28, 600, 8);

    QRSubDetailEntries = AddBand(rbSubDetail);
    QRSubDetailEntries->Name = QStringLiteral("QRSubDetailEntries");
    QRSubDetailEntries->Height = StandingsTenths(24) / 10;
    QrRRFormEntryLabel1 = QRSubDetailEntries->Add<TQrRRFormEntryLabel>();
    QrRRFormEntryLabel1->Name = QStringLiteral("QrRRFormEntryLabel1");
    QrRRFormEntryLabel1->Width = bandWidth;
    QrRRFormEntryLabel1->Height = StandingsTenths(24);
    QRSubDetailEntries->OnNeedData = [this](bool& moreData) {
        moreData = MyDraw && FEntry <= MyDraw->FDrawSize;
        if (moreData)
            QrRRFormEntryLabel1->FLineNr = FEntry++;
    };

    QRSubDetailRounds = AddBand(rbSubDetail);
    QRSubDetailRounds->Name = QStringLiteral("QRSubDetailRounds");
    QRLabel1 = AddFormLabel(QRSubDetailRounds, QStringLiteral("QRLabel1"), 8, 12, 200, 10, true);
    QRLabel2 = AddFormLabel(QRSubDetailRounds, QStringLiteral("QRLabel2"), 8, 12, 200, 10, true);
    QrRRFormRoundLabel1 = QRSubDetailRounds->Add<TQrRRFormRoundLabel>();
    QrRRFormRoundLabel1->Name = QStringLiteral("QrRRFormRoundLabel1");
    QrRRFormRoundLabel2 = QRSubDetailRounds->Add<TQrRRFormRoundLabel>();
    QrRRFormRoundLabel2->Name = QStringLiteral("QrRRFormRoundLabel2");
    // Each row of this band carries two rounds side by side. With 5 players and 2 matches per
    // round the rows hold rounds 1 and 2 from match index 0 and 2, rounds 3 and 4 from 4 and 6,
    // and round 5 alone from 8.
    QRSubDetailRounds->OnNeedData = [this](bool& moreData) {
        const int rounds = RoundRobinRounds(MyDraw);
        moreData = MyDraw && FRound < rounds;
        if (!moreData)
            return;
        const int perRound = MyDraw->FDrawSize / 2;
        const double captions = StandingsTenths(36);
        const double blocks = StandingsTenths(perRound * 24);
        // The height depends on the draw size, so it is set anew for every row: 36 units for the
        // captions and 24 for each match. Both labels must get the same measures, as they divide
        // their own height by the number of matches.
        QRSubDetailRounds->Height = (captions + blocks) / 10;
        for (TQrRRFormRoundLabel* label : {QrRRFormRoundLabel1, QrRRFormRoundLabel2}) {
            label->Top = captions;
            label->Height = blocks;
        }
        FLastRound = FRound;
        QrRRFormRoundLabel1->FDraw = MyDraw;
        QrRRFormRoundLabel1->FRoundNr = FRound + 1;
        QrRRFormRoundLabel1->FMatchIndex = FMatch;
        QRLabel1->Caption = QStringLiteral("Round %1").arg(FRound + 1);
        ++FRound;
        FMatch += perRound;
        if (FRound < rounds) {
            FLastRound = FRound;
            QrRRFormRoundLabel2->FDraw = MyDraw;
            QrRRFormRoundLabel2->FRoundNr = FRound + 1;
            QrRRFormRoundLabel2->FMatchIndex = FMatch;
            QRLabel2->Caption = QStringLiteral("Round %1").arg(FRound + 1);
            ++FRound;
        } else {
            // With no round left for the right half, its draw and caption must be cleared, or the
            // round of the previous row would be printed there again.
            QrRRFormRoundLabel2->FDraw = nullptr;
            QRLabel2->Caption.clear();
        }
        // Steps past the right half's matches. After a lone last round this overshoots, which has
        // no effect because no further row follows and the next draw starts again at 0.
        FMatch += perRound;
    };

    // Starts from the first draw again at each print run; -1 makes the first increment land on
    // index 0. The widths are worked out here as well as in the constructor, so page settings
    // changed in between are taken into account.
    BeforePrint = [this](TQuickRep*, bool&) {
        FDrawIndex = -1;
        MyDraw = nullptr;
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
        QROrvaneHeader1->ReportTitle = QStringLiteral("Round Robin Form");
        ReportTitle = ApplicationTitle();
        const double width = (Page.Width() - Page.LeftMargin - Page.RightMargin) * 10;
        QrRRFormEntryLabel1->Width = width;
        QrRRFormRoundLabel1->Left = 0;
        QrRRFormRoundLabel1->Width = width / 2;
        QrRRFormRoundLabel2->Left = width / 2;
        QrRRFormRoundLabel2->Width = width - width / 2;
        QRLabel1->Left = StandingsTenths(8);
        QRLabel2->Left = QrRRFormRoundLabel2->Left + StandingsTenths(8);
    };
    // Supplies one detail row per draw. The index is tested before it is increased, so the first
    // draw stays on the page already begun.
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = DrawList && FDrawIndex + 1 < DrawList->Count();
        if (!moreData)
            return;
        // Every group from the second on starts a page of its own.
        if (FDrawIndex >= 0)
            NewColumn();
        MyDraw = DrawList->Get(++FDrawIndex);
        // These counters belong to the current draw and must be reset before its sub-detail bands
        // ask for data, otherwise they would go on from the end of the previous group.
        FEntry = 0;
        FRound = 0;
        FMatch = 0;
        QrRRFormEntryLabel1->FDraw = MyDraw;
        lblEvent->Caption = MyDraw->DrawName();
        lblFirstMatch->Caption = RoundRobinFirstMatchText(MyDraw);
    };
}

// Keeps only the pointer, so the list has to live until printing is finished; it is read draw by
// draw during the run.
void TqrRoundRobinForm::Init(const TDrawList* drawList)
{
    DrawList = drawList;
}

void TqrRoundRobinForm::UseFontFamily(const QString& family)
{
    SetFamily(*this, QROrvaneHeader1, family);
}

// ---- TqrRoundRobinOverview --------------------------------------------------------------------------

TqrRoundRobinOverview::TqrRoundRobinOverview() : MatchList(std::make_unique<TMatchList>())
{
    AddHeaderAndFooter(*this, PageHeaderBand1, QROrvaneHeader1, PageFooterBand1, QROrvaneFooter1);

    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    DetailBand1->Height = StandingsTenths(32) / 10;
    lblEvent = AddFormLabel(DetailBand1, QStringLiteral("lblEvent"), 0, 4, 600, 12, true);

    SubDetailEntries = AddBand(rbSubDetail);
    SubDetailEntries->Name = QStringLiteral("SubDetailEntries");
    SubDetailEntries->Height = StandingsTenths(16) / 10;
    lblPlayer1 = AddFormLabel(SubDetailEntries, QStringLiteral("lblPlayer1"), 0, 0, 220, 8);
    lblPhone1 = AddFormLabel(SubDetailEntries, QStringLiteral("lblPhone1"), 224, 0, 120, 8);
    lblPlayer2 = AddFormLabel(SubDetailEntries, QStringLiteral("lblPlayer2"), 350, 0, 220, 8);
    lblPhone2 = AddFormLabel(SubDetailEntries, QStringLiteral("lblPhone2"), 574, 0, 120, 8);
    // FEntry is increased before the lookup, so the lines run from 1 to the draw size, without a
    // heading row as in the form. All four captions are written on each row, so a line without an
    // entry, or a missing second player, does not show the text of the row before.
    SubDetailEntries->OnNeedData = [this](bool& moreData) {
        moreData = MyDraw && FEntry < MyDraw->FDrawSize;
        if (!moreData)
            return;
        ++FEntry;
        const TMatch* line = MyDraw->EntryMatchByLineNr(FEntry);
        const TEntry* entry = line ? line->FEntry : nullptr;
        const TPlayer* p1 = entry ? entry->FPlayer1 : nullptr;
        const TPlayer* p2 = entry ? entry->FPlayer2 : nullptr;
        lblPlayer1->Caption = p1 ? p1->FormatName() : QString();
        lblPhone1->Caption = p1 ? p1->FMobile : QString();
        lblPlayer2->Caption = p2 ? p2->FormatName() : QString();
        lblPhone2->Caption = p2 ? p2->FMobile : QString();
    };

    SubDetailMatches = AddBand(rbSubDetail);
    SubDetailMatches->Name = QStringLiteral("SubDetailMatches");
    SubDetailMatches->Height = StandingsTenths(16) / 10;
    // The heading belongs to the match band through its header band and so needs no data handler
    // of its own.
    GroupHeaderMatches = SubDetailMatches->HeaderBand();
    GroupHeaderMatches->Name = QStringLiteral("GroupHeaderMatches");
    GroupHeaderMatches->Height = StandingsTenths(28) / 10;
    AddFormLabel(GroupHeaderMatches, QStringLiteral("QRLabel1"), 0, 4, 200, 12, true)->Caption =
        QStringLiteral("Matches");
    lblDate = AddFormLabel(SubDetailMatches, QStringLiteral("lblDate"), 0, 0, 160, 8);
    lblTeam1 = AddFormLabel(SubDetailMatches, QStringLiteral("lblTeam1"), 165, 0, 170, 8, false, true);
    lblTeam2 = AddFormLabel(SubDetailMatches, QStringLiteral("lblTeam2"), 341, 0, 245, 8);
    lblCourt = AddFormLabel(SubDetailMatches, QStringLiteral("lblCourt"), 592, 0, 110, 8);
    SubDetailMatches->OnNeedData = [this](bool& moreData) {
        moreData = FMatch < MatchList->Count();
        if (!moreData)
            return;
        const TMatch* m = MatchList->Get(FMatch++);
        lblDate->Caption = m->PlayTimeAsString();
        lblTeam1->Caption = m->Team1(false, false, false);
        lblTeam2->Caption = m->Team2(false, false, false);
        lblCourt->Caption = m->FCourt ? m->FCourt->FName : QString();
        // A day break under the last match of a day.
        const TMatch* next = FMatch < MatchList->Count() ? MatchList->Get(FMatch) : nullptr;
        // The whole part of a play time is the day and the fraction the time of day, so 45000.75
        // and 45001.40 fall on different days and get a line between them. The flag is set for
        // every row, which also removes the line of an earlier row; the last match has no
        // successor and gets none.
        SubDetailMatches->Frame.DrawBottom = next && std::floor(next->FPlayTime) != std::floor(m->FPlayTime);
    };

    BeforePrint = [this](TQuickRep*, bool&) {
        FDrawIndex = -1;
        MyDraw = nullptr;
        QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
        QROrvaneFooter1->Width = PageFooterBand1->Width() * 10;
        QROrvaneHeader1->ReportTitle = QStringLiteral("Round Robin Overview");
        ReportTitle = ApplicationTitle();
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = DrawList && FDrawIndex + 1 < DrawList->Count();
        if (!moreData)
            return;
        if (FDrawIndex >= 0)
            NewColumn();
        MyDraw = DrawList->Get(++FDrawIndex);
        FEntry = 0;
        FMatch = 0;
        lblEvent->Caption = MyDraw->DrawName();
        // Collects the scheduled matches of this draw only; those without a play time are left out
        // of the overview. Sorting by time is what makes the day break work, since it compares
        // each match just with the next one.
        MatchList->Clear();
        for (TMatch* m : *MyDraw->FMatches)
            if (m->IsMatch() && m->FPlayTime != 0)
                MatchList->Add(m);
        MatchList->SortTime();
    };
}

// Destroying the unique_ptr to TMatchList needs the complete type, which is known at this point.
TqrRoundRobinOverview::~TqrRoundRobinOverview() = default;

// The list is not copied and must outlive the print run.
void TqrRoundRobinOverview::Init(const TDrawList* drawList)
{
    DrawList = drawList;
}

void TqrRoundRobinOverview::UseFontFamily(const QString& family)
{
    SetFamily(*this, QROrvaneHeader1, family);
}
