/*
 * Draws result cards, three columns of seven to a page, for a list of matches. TqrMatchResults
 * sizes the label and gives it the icons before printing, then loads it with one match per request
 * for data and compares that match with the one before to decide on the corner mark. The label
 * draws frame, header, players and set grid from fractions of its own size and leaves each
 * player's line to DrawPlayerLine. The list must be given through Init and outlive the printing;
 * its order decides both the order of the cards and where the marks fall.
 */
#include "reports/matches/forms/MatchResultLabel.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "model/players/PlayerTexts.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Folders.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/matches/forms/FormText.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <cmath>

namespace {

constexpr int OneLine = int(Qt::TextSingleLine | Qt::TextHideMnemonic);

// A small arrow (next match) and a small house (another location), drawn here so the cards need no
// picture files.
QPixmap DrawIcon(int kind)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    // The kinds are the indexes used with ResultCardImages: 2 is the house, 3 the arrow. Kinds 0
    // and 1 stay fully transparent and just hold their places in the list.
    if (kind == 2) {
        painter.setBrush(QColor(200, 200, 200));
        painter.drawPolygon(QPolygon({{4, 14}, {16, 4}, {28, 14}}));
        painter.drawRect(8, 14, 16, 14);
    } else if (kind == 3) {
        painter.setBrush(Qt::black);
        painter.drawRect(4, 13, 14, 6);
        painter.drawPolygon(QPolygon({{18, 6}, {29, 16}, {18, 26}}));
    }
    return pixmap;
}

// The order-of-play item for the date of the match's own play time; null without a match or
// without items.
const TOrderOfPlayItem* ItemOnOwnDate(const TMatch* match)
{
    return match && match->FOrderOfPlayItems ? match->FOrderOfPlayItems->ItemByDate(match->FPlayTime) : nullptr;
}

} // namespace

const TImageList& ResultCardImages()
{
    // Built on the first call and kept until the program ends, so labels may hold its address.
    // QPixmap needs the GUI application to exist by then.
    static const TImageList images = [] {
        TImageList list(32, 32);
        for (int i = 0; i < 4; ++i)
            list.Add(DrawIcon(i));
        return list;
    }();
    return images;
}

bool NewTimeIndicator(const TMatch* previous, const TMatch* match)
{
    if (!previous || !match)
        return false;
    // The play times are compared with their dates. If they are equal, a different round number in
    // the order of play still counts as a new time: 10:00 in round 1 followed by 10:00 in round 2
    // gives true. If either match lacks an item, equal times give false.
    if (previous->FPlayTime != match->FPlayTime)
        return true;
    const TOrderOfPlayItem* a = ItemOnOwnDate(previous);
    const TOrderOfPlayItem* b = ItemOnOwnDate(match);
    return a && b && a->RoundNr() != b->RoundNr();
}

void TQRMatchResultLabel::Print(double ofsX, double ofsY)
{
    DrawResultLabel(ofsX, ofsY);
}

void TQRMatchResultLabel::DrawResultLabel(double ofsX, double ofsY)
{
    if (!Drawing())
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QRect outer = PrintRect(ofsX, ofsY);
    // Half a millimetre is left free on each side, so neighbouring cards stand one millimetre
    // apart.
    const int half = printer.XSize(5);
    const QRect B = outer.adjusted(half, printer.YSize(5), -half, -printer.YSize(5));
    const int L = B.left();
    const int T = B.top();
    // Taken from the width because QRect::right() is one less than the true edge.
    const int R = L + B.width();
    const int Bottom = T + B.height();
    const int W = B.width();
    const int H = B.height();
    // Turns a share of the card's height into a position. The header ends at 0.15, the sides meet
    // at 0.5 and the footer starts at 0.85; going through one function makes fills, texts and
    // lines round alike.
    const auto y = [&](double f) { return T + int(std::lround(f * H)); };
    // Names take the left 70 percent, the set columns the rest.
    const int X70 = L + int(std::lround(0.7 * W));
    const int mm2 = printer.XSize(20);
    const QFont base = ParentReport() ? ParentReport()->Font : QFont(QStringLiteral("Tahoma"), 10);

    canvas.FontColor = Qt::black;
    canvas.Pen = QPen(Qt::black);
    canvas.Brush = Qt::NoBrush;
    SetReportPen(&printer, canvas, 0, 3);
    canvas.Rectangle(QRectF(L, T, W, H));

    canvas.Brush = QColor(240, 240, 240);
    canvas.FillRect(QRectF(L, T, W, y(0.15) - T));
    canvas.FillRect(QRectF(L, y(0.85), W, Bottom - y(0.85)));
    canvas.Brush = Qt::white;

    if (ShowNewTimeIndicator) {
        // A filled corner triangle, drawn as a picture: the canvas has no polygons.
        QImage triangle(64, 64, QImage::Format_ARGB32);
        // The transparent half lets the grey header show beside the triangle.
        triangle.fill(Qt::transparent);
        QPainter painter(&triangle);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPolygon(QPolygon({{0, 0}, {64, 0}, {0, 64}}));
        painter.end();
        canvas.StretchImage(QRectF(L, T, mm2, printer.YSize(20)), triangle, QRectF(0, 0, 64, 64));
    }

    SetReportPen(&printer, canvas, 0, 1);
    canvas.Brush = Qt::NoBrush;
    canvas.Font = FormFont(base, 6, false);
    canvas.TextRect(QRect(X70, T, R - X70, y(0.15) - T), QLatin1Char(' ') + CourtTerms[0],
                    OneLine | int(Qt::AlignLeft | Qt::AlignVCenter));

    DrawImageListImage(canvas, Images, 3, QRect(L, y(0.85), W, Bottom - y(0.85)));
    canvas.Font = FormFont(base, 6, false);
    canvas.TextRect(QRect(L + mm2, y(0.85), R - L - mm2, Bottom - y(0.85)),
                    Match ? TimeToDisplayText(Match->FPlayTime) : QString(),
                    OneLine | int(Qt::AlignLeft | Qt::AlignVCenter));

    QString header;
    // A label without a match still draws its frame, captions and grid, as an empty card.
    if (Match) {
        header = QLatin1Char(' ') + Match->DrawName() + QStringLiteral(" - ") + Match->FRoundName;
        if (ShowMatchNr)
            header += QStringLiteral(" - ") + Match->MatchNrStr();
    }
    canvas.TextRect(QRect(L + mm2, T, R - L - mm2, y(0.15) - T), header,
                    OneLine | int(Qt::AlignLeft | Qt::AlignVCenter));

    // The sides; reversed home and away puts the second entry on top.
    if (Match) {
        canvas.Font = FormFont(base, 8, false);
        // The height of a line at 8 points, measured before DrawPlayerLine starts changing the
        // font.
        const int O = int(std::lround(canvas.TextHeight(QStringLiteral("0"))));
        const bool reversed = Match->FReverseHomeAway;
        for (int side = 0; side < 2; ++side) {
            // Side 0 is the upper half. Unlike on the strips, a side without an entry stays blank.
            const bool second = (side == 1) != reversed;
            const TEntry* entry = second ? Match->Entry2() : Match->Entry1();
            if (!entry)
                continue;
            const int S = side == 0 ? y(0.15) : y(0.5);
            const int E = side == 0 ? y(0.5) : y(0.85);
            const int M = S + int(std::lround(0.5 * (E - S)));
            const TPlayer* p1 = entry->FPlayer1;
            const TPlayer* p2 = entry->FPlayer2;
            // The event decides; a second player only counts when the entry has no event. A
            // doubles entry with one player missing therefore keeps the two-line layout.
            const bool doubles = entry->FEvent ? entry->FEvent->IsDoubles() : p2 != nullptr;
            const auto line = [&](const TPlayer* player, int top, int bottom) {
                if (player)
                    DrawPlayerLine(player, QRect(L + mm2, top, X70 - L - mm2, bottom - top), player->AmountDue() > 0,
                                   PlayerRegionName(player, ShowExtraInfo));
            };
            if (doubles) {
                // Partners stand directly above and below the middle of their half. On a card 1000
                // high starting at 0, the upper half runs from 150 to 500, so the lines meet at
                // 325.
                line(p1, M - O, M);
                line(p2, M, M + O);
            } else {
                // A single player's line ends at three quarters of the half: on the same card 150
                // + 263 = 413.
                const int base75 = S + int(std::lround(0.75 * (E - S)));
                line(p1, base75 - O, base75);
            }
        }
    }

    SetReportPen(&printer, canvas, 0, 1);
    canvas.MoveTo(L, y(0.5));
    canvas.LineTo(X70, y(0.5));

    // An empty card takes its number of sets from the open tournament. With neither a format nor a
    // tournament the number is 0 and no grid is drawn.
    const TTournament* tournament = Match ? Match->GetTournament() : ::Tournament;
    const TScoringFormat* format = Match ? Match->GetMatchScoringFormat() : nullptr;
    int sets = format ? format->FNumSets : (tournament ? tournament->NumSets : 0);
    const bool tableTennis = tournament && tournament->FSport == 3;
    // Table tennis gets one column more than its sets, set apart by the heavier pen used for the
    // last column.
    if (tableTennis)
        ++sets;
    if (sets > 0) {
        // Whole division: 1000 units for three sets give columns of 333, and the unit left over
        // falls to the last one. Only left edges are drawn, as the frame closes the grid at the
        // right.
        const int width = (R - X70) / sets;
        for (int i = 0; i < sets; ++i) {
            const int x = X70 + i * width;
            SetReportPen(&printer, canvas, 0, tableTennis && i == sets - 1 ? 2 : 1);
            canvas.MoveTo(x, y(0.5));
            canvas.LineTo(x + width, y(0.5));
            canvas.MoveTo(x, y(0.15));
            canvas.LineTo(x, y(0.85));
        }
    }

    // The frame is drawn again because the grey fills and the grid lines have run over the first
    // one.
    SetReportPen(&printer, canvas, 0, 3);
    canvas.Brush = Qt::NoBrush;
    canvas.Rectangle(QRectF(L, T, W, H));
    SetReportPen(&printer, canvas, 0, 1);
}

// Works from the right edge inwards: the next match's text, then the icons, then the name in the
// space left over. The extra text follows the name, so the name has to be measured before the font
// changes.
void TQRMatchResultLabel::DrawPlayerLine(const TPlayer* player, QRect r, bool owes, const QString& extra)
{
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QFont base = ParentReport() ? ParentReport()->Font : QFont(QStringLiteral("Tahoma"), 10);
    const QString name = player->FormatName();
    // The edge just past the rectangle. It stays there, giving the name the full width, when the
    // player has no further match that day.
    int nameRight = r.right() + 1;
    if (const TMatch* next = Match ? Match->PlayerNextMatchOnThisDay(player) : nullptr) {
        QString text;
        const TLocation* other = nullptr;
        const QString eventName = next->FDraw && next->FDraw->FEvent ? next->FDraw->FEvent->FName : QString();
        // With an order-of-play item the round number is shown instead of a time, and the location
        // is that of the item's court. If no court is set, no house can appear.
        if (const TOrderOfPlayItem* item = ItemOnOwnDate(next)) {
            text = eventName + QStringLiteral(" #") + QString::number(item->RoundNr()) + QLatin1Char(' ');
            if (const TCourt* court = item->Court())
                other = court->FLocation;
        } else {
            text = eventName + QLatin1Char(' ') + TimeToDisplayText(next->FPlayTime) + QLatin1Char(' ');
            other = next->CalcLocation();
        }
        canvas.Font = FormFont(base, 6, false);
        const int flags = OneLine | int(Qt::AlignRight | Qt::AlignBottom | Qt::TextIncludeTrailingSpaces);
        canvas.TextRect(r, text, flags);
        const int box = int(std::lround(canvas.TextHeight(QStringLiteral("0"))));
        const int textWidth = int(std::ceil(canvas.TextWidth(text)));
        // Placed directly left of the text. With the edge at 1000, a text 200 wide and a box of
        // 30, it starts at 770. If the next match is elsewhere, the house goes there and the arrow
        // moves to 740, which then limits the name.
        QRect icon(r.right() + 1 - textWidth - box, r.bottom() + 1 - box, box, box);
        const TLocation* here = Match->CalcLocation();
        if (here && other && here != other) {
            DrawImageListImage(canvas, Images, 2, icon);
            icon.translate(-box, 0);
        }
        DrawImageListImage(canvas, Images, 3, icon);
        nameRight = icon.left();
    }

    canvas.Font = FormFont(base, 8, true);
    // Text and icons can be wider than the line; the name then gets no space rather than a
    // negative one.
    const int space = std::max(0, nameRight - r.left());
    ShrinkFormText(canvas, name, space);
    canvas.Font.setUnderline(owes);
    // A name still too wide at the smallest size is cut off at the icons.
    canvas.TextRect(QRect(r.left(), r.top(), space, r.height()), name, OneLine | int(Qt::AlignLeft | Qt::AlignVCenter));
    // Measured in the size the name was finally drawn in, with a space as the gap. A long name can
    // push the left edge past the right one, so the width is limited again below.
    r.setLeft(r.left() + int(std::ceil(canvas.TextWidth(name + QLatin1Char(' ')))));
    canvas.Font = FormFont(base, 6, false);
    const int h = int(std::lround(canvas.TextHeight(QStringLiteral("0"))));
    canvas.TextRect(QRect(r.left(), r.bottom() + 1 - h, std::max(0, r.width()), h), extra + QLatin1Char(' '),
                    OneLine | int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextIncludeTrailingSpaces));
}

TqrMatchResults::TqrMatchResults()
{
    GraphicReport = true;
    Page.Orientation = QPageLayout::Landscape;
    Page.Columns = 3;
    Page.ColumnSpace = 0;
    Page.TopMargin = Page.BottomMargin = 8;
    Page.LeftMargin = Page.RightMargin = 6;
    Font = QFont(QStringLiteral("Tahoma"), 10);
    FirstPageHeader = true;
    PrintIfEmpty = true;
    ReportTitle = ApplicationTitle();
    PageHeaderBand1 = AddBand(rbPageHeader);
    PageHeaderBand1->Name = QStringLiteral("PageHeaderBand1");
    PageHeaderBand1->Height = 25.4;
    QROrvaneHeader1 = PageHeaderBand1->Add<TQROrvaneHeader>();
    QROrvaneHeader1->Name = QStringLiteral("QROrvaneHeader1");
    QROrvaneHeader1->Height = 254;
    QROrvaneHeader1->Font1 = QFont(QStringLiteral("Tahoma"), 16, QFont::Bold);
    QROrvaneHeader1->Font2 = QFont(QStringLiteral("Tahoma"), 12, QFont::Bold);
    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    QRMatchResultLabel1 = DetailBand1->Add<TQRMatchResultLabel>();
    QRMatchResultLabel1->Name = QStringLiteral("QRMatchResultLabel1");
    // Both handlers keep this report's address, so it must not be copied or moved once built.
    BeforePrint = [this](TQuickRep*, bool&) { QuickRepBeforePrint(); };
    OnNeedData = [this](TQuickRep*, bool& moreData) { QuickRepNeedData(moreData); };
}

void TqrMatchResults::Init(TMatchList* matchList)
{
    MatchList = matchList;
    QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
}

void TqrMatchResults::QuickRepBeforePrint()
{
    index = 0;
    // The height left between header and margins is shared by seven cards. With a page length of
    // 210 that is (210 - 25.4 - 16) / 7 - 0.1, about 23.99; the tenth taken off leaves 0.7 mm
    // spare, so rounding does not push the seventh card out of its column.
    DetailBand1->Height = (Page.Length() - PageHeaderBand1->Height - Page.BottomMargin - Page.TopMargin) / 7 - 0.1;
    QRMatchResultLabel1->Height = DetailBand1->Height * 10;
    // In tenths of a millimetre, a third of the printable width: 950 for a page 297 wide.
    QRMatchResultLabel1->Width = (Page.Width() - Page.LeftMargin - Page.RightMargin) / 3 * 10;
    QRMatchResultLabel1->Images = &ResultCardImages();
    QROrvaneHeader1->Width = PageHeaderBand1->Width() * 10;
    ReportTitle = ApplicationTitle();
    QString title = QStringLiteral("Results Form");
    // The day in the title comes from the first match alone, so the list should hold matches of
    // one day.
    if (MatchList && MatchList->Count() > 0)
        title += QLatin1Char(' ') + DateToLongDayText(MatchList->Get(0)->FPlayTime);
    if (Location)
        title += QLatin1Char(' ') + Location->FName;
    QROrvaneHeader1->ReportTitle = title;
}

void TqrMatchResults::QuickRepNeedData(bool& moreData)
{
    moreData = MatchList && index < MatchList->Count();
    if (!moreData)
        return;
    TMatch* match = MatchList->Get(index);
    // The first card has nothing before it and never gets the mark. The index must still point at
    // the current match here, so it is raised last.
    QRMatchResultLabel1->ShowNewTimeIndicator = index > 0 && NewTimeIndicator(MatchList->Get(index - 1), match);
    QRMatchResultLabel1->Match = match;
    QRMatchResultLabel1->ShowExtraInfo = ShowExtraInfo;
    QRMatchResultLabel1->ShowMatchNr = ShowMatchNr;
    ++index;
}
