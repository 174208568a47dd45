/*
 * Prints large match signs, one or two a page, with both sides, time, court and empty score boxes.
 * TQRMatchSign divides its height into 18 equal rows and places everything by row number, so the
 * same drawing fits both sizes. TqrMatchSigns steps through the match list and hands each match
 * and the display switches to its one sign. Call Init before SetSignsPerPage, since Init goes back
 * to one sign a page.
 */
#include "reports/matches/cards/MatchSigns.h"

#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "model/players/PlayerTexts.h"
#include "platform/system/Folders.h"
#include "reports/framework/OrvaneQRTools.h"

#include <QFileInfo>
#include <QImage>
#include <cmath>

namespace {

// Tahoma whose character cell is the given height in printer pixels.
QFont SignFont(int cellPixels, int dpi, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    // Pixels become points at 72 to the inch: 100 pixels at 600 dpi give 12 points. The lower
    // bounds keep a zero resolution from dividing by zero and the size above zero, which QFont
    // requires.
    font.setPointSizeF(std::max(1.0, cellPixels * 72.0 / std::max(1, dpi)));
    font.setBold(bold);
    return font;
}

// A seed belongs to an entry within one stage, so the entry's list is searched for the stage of
// this match's draw. No draw, no list or no such stage gives an empty string.
QString SeedOf(const TEntry* entry, const TMatch* match)
{
    if (!entry || !match->FDraw || !entry->FStageEntries)
        return QString();
    for (const TStageEntry* stageEntry : *entry->FStageEntries)
        if (stageEntry->FStage == match->FDraw->FStage)
            return stageEntry->Seed();
    return QString();
}

} // namespace

QString TQRMatchSign::Title() const
{
    if (!FMatch)
        return QString();
    QString title = FMatch->DrawName();
    if (FShowRound)
        title += QStringLiteral(" - ") + FMatch->FRoundName;
    if (FShowMatchNr)
        title += QStringLiteral(" - ") + FMatch->MatchNrStr();
    return title;
}

// Builds "Name (Region) [2]", leaving out the parts that are empty. The side serves only to pick
// the entry that holds the seed.
QString TQRMatchSign::PlayerLine(const TPlayer* player, bool withSeed, int side) const
{
    if (!player)
        return QString();
    QString line = player->FLName();
    const TTournament* t = FMatch ? FMatch->GetTournament() : nullptr;
    const QString region = PlayerRegionName(player, t ? t->FScoreSheetInfo : 0);
    if (!region.isEmpty())
        line += QStringLiteral(" (%1)").arg(region);
    if (withSeed && FMatch) {
        const QString seed = SeedOf(side == 1 ? FMatch->Entry1() : FMatch->Entry2(), FMatch);
        if (!seed.isEmpty())
            line += QStringLiteral(" [%1]").arg(seed);
    }
    return line;
}

void TQRMatchSign::Print(double ofsX, double ofsY)
{
    if (!Drawing() || !FMatch)
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QRect S = PrintRect(ofsX, ofsY);
    const int dpi = printer.Resolution();
    // One row of the sign: a height of 1800 pixels gives 100. Rows 0 to 2 hold the title, 2 to 8
    // side 1, 8 to 12 time, court and score boxes, 12 to 18 side 2.
    const int u = int(std::lround(S.height() / 18.0));
    const auto rows = [&](int from, int to, int left, int right) {
        return QRect(left, S.top() + from * u, right - left, (to - from) * u);
    };
    canvas.Pen = QPen(Qt::black);
    canvas.FontColor = Qt::black;
    canvas.Brush = Qt::NoBrush;
    const TTournament* t = FMatch->GetTournament();

    // The logo on the right of the title; a file that is missing or no picture leaves the title the width.
    int titleRight = S.right();
    if (t && !t->FLogo.trimmed().isEmpty() && QFileInfo(t->FLogo).isFile()) {
        const QImage logo(t->FLogo);
        if (!logo.isNull() && logo.height() > 0) {
            // The logo is scaled to the two title rows: a picture of 400 by 200 with u = 50
            // becomes 200 pixels wide, and the title loses that much.
            const int width = int(std::lround(double(logo.width()) * 2 * u / logo.height()));
            DrawPictureProportional(canvas, logo, S.right() - width, S.top(), width, 2 * u);
            titleRight = S.right() - width;
        }
    }
    constexpr int single = int(Qt::TextSingleLine | Qt::TextHideMnemonic);
    canvas.Font = SignFont(2 * u, dpi, true);
    DrawTextShrinkToFit(canvas, Title(), rows(0, 2, S.left(), titleRight),
                        int(Qt::AlignLeft | Qt::AlignVCenter) | single);
    SetReportPen(&printer, canvas, 0, 4);
    canvas.MoveTo(S.left(), S.top() + 2 * u);
    canvas.LineTo(S.right(), S.top() + 2 * u);

    // The event decides; without one, a second player on either side makes it doubles.
    const bool doubles = FMatch->FDraw && FMatch->FDraw->FEvent ? FMatch->FDraw->FEvent->IsDoubles()
                                                                : (FMatch->Player2() || FMatch->Player4());
    const auto player = [&](const QString& text, int from, int to) {
        canvas.Font = SignFont(3 * u, dpi, false);
        DrawTextShrinkToFit(canvas, text, rows(from, to, S.left(), S.right()),
                            int(Qt::AlignLeft | Qt::AlignVCenter) | single);
    };
    // Side 1 grows upwards from the middle block, side 2 downwards.
    if (doubles)
        player(PlayerLine(FMatch->Player1(), false, 1), 2, 5);
    // The row next to the middle block is always used: by Player2 in doubles, by Player1 in
    // singles. It also carries the seed, so a pair shows its seed once.
    player(PlayerLine(doubles ? FMatch->Player2() : FMatch->Player1(), true, 1), 5, 8);
    player(PlayerLine(FMatch->Player3(), true, 2), 12, 15);
    if (doubles)
        player(PlayerLine(FMatch->Player4(), false, 2), 15, 18);

    // 5 mm in from the edge, which leaves room for the heavy bar drawn there at the end.
    const int textLeft = S.left() + printer.XSize(50);
    canvas.Font = SignFont(u, dpi, false);
    DrawTextShrinkToFit(canvas, FMatch->PlayTimeAsString() + QStringLiteral("  "), rows(8, 10, textLeft, S.right()),
                        int(Qt::AlignLeft | Qt::AlignBottom | Qt::TextIncludeTrailingSpaces) | single);
    if (FMatch->FCourt)
        DrawTextShrinkToFit(canvas, CourtTerms[0] + QStringLiteral(": ") + FMatch->FCourt->FName,
                            rows(10, 12, textLeft, S.right()), int(Qt::AlignLeft | Qt::AlignTop) | single);

    const TScoringFormat* format = FMatch->GetMatchScoringFormat();
    const int sets = format ? format->FNumSets : 0;
    for (int i = 0; i < sets; ++i) {
        // Squares of two rows, counted back from the right edge so that the last ends on it: 3
        // sets with u = 100 and the edge at 3000 start at 2400, 2600 and 2800. Without a scoring
        // format no boxes are drawn.
        const int left = S.right() - 2 * u * sets + 2 * u * i;
        canvas.Rectangle(QRectF(left, S.top() + 8 * u, 2 * u, 2 * u));
        canvas.Rectangle(QRectF(left, S.top() + 10 * u, 2 * u, 2 * u));
    }
    // A heavy bar on the left edge beside the middle two rows of the centre block; the pen then
    // returns to the normal width.
    SetReportPen(&printer, canvas, 0, 12);
    canvas.MoveTo(S.left(), S.top() + 9 * u);
    canvas.LineTo(S.left(), S.top() + 11 * u);
    SetReportPen(&printer, canvas, 0, 4);
}

TqrMatchSigns::TqrMatchSigns()
{
    GraphicReport = true;
    Page.PaperSize = QPageSize(QPageSize::A4);
    Page.Orientation = QPageLayout::Landscape;
    Page.TopMargin = Page.BottomMargin = 12;
    Page.LeftMargin = Page.RightMargin = 5;
    ReportTitle = ApplicationTitle();
    DetailBand1 = AddBand(rbDetail);
    DetailBand1->Name = QStringLiteral("DetailBand1");
    QRMatchSign1 = DetailBand1->Add<TQRMatchSign>();
    QRMatchSign1->Name = QStringLiteral("QRMatchSign1");
    // Must follow the creation of band and sign, as it sizes both.
    SetSignsPerPage(1);
    BeforePrint = [this](TQuickRep*, bool&) {
        FRow = 0;
        ReportTitle = ApplicationTitle();
        // Taken again from the band at the start of each run, because the page may have changed
        // since the sign was sized.
        QRMatchSign1->Width = DetailBand1->Width() * 10;
    };
    OnNeedData = [this](TQuickRep*, bool& moreData) {
        moreData = MatchList && FRow < MatchList->Count();
        if (!moreData)
            return;
        QRMatchSign1->FMatch = MatchList->Get(FRow++);
        QRMatchSign1->FShowRound = ShowRound;
        QRMatchSign1->FShowMatchNr = ShowMatchNr;
    };
}

void TqrMatchSigns::Init(TMatchList* matchList)
{
    MatchList = matchList;
    SetSignsPerPage(1);
}

void TqrMatchSigns::SetSignsPerPage(int count)
{
    if (count == 2) {
        Page.Orientation = QPageLayout::Portrait;
        DetailBand1->Frame.DrawTop = true;
        // A4 upright gives (297 - 24) / 2 = 136.5, cut to 136 so that two bands fit. The sign
        // itself takes 110 mm of that, and the rest stays free below it.
        DetailBand1->Height = std::floor((Page.Length() - Page.BottomMargin - Page.TopMargin) / 2);
        QRMatchSign1->Height = 1100;
    } else {
        Page.Orientation = QPageLayout::Landscape;
        DetailBand1->Frame.DrawTop = false;
        // One millimetre under the printable length: A4 landscape gives 210 - 24 - 1 = 185, so the
        // sign is 1850 tenths high. Any count other than 2 ends up here.
        DetailBand1->Height = Page.Length() - Page.BottomMargin - Page.TopMargin - 1;
        QRMatchSign1->Height = DetailBand1->Height * 10;
    }
    QRMatchSign1->Width = (Page.Width() - Page.LeftMargin - Page.RightMargin) * 10;
}
