/*
 * Paints the footer of a draw sheet: logo, seeded players, replacements, protected rankings, and
 * the date, representatives and referee. Print checks that there is a draw and a non-empty
 * rectangle, then PrintFooter draws the boxes from left to right in millimetre offsets from the
 * rectangle's corner. TDrawFooterInfo is built afresh for each painting and gathers the seeds and
 * up to two protected-ranking players from the event's entries and the draw's matches. The edition
 * selects the box layout and the number of replacement rows.
 */
#include "reports/draws/DrawFooter.h"

#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "model/finance/TournamentInformation.h"
#include "platform/report/Canvas.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Edition.h"
#include "reports/draws/DrawPictures.h"
#include "reports/framework/OrvaneQRTools.h"

#include <QFileInfo>

namespace {

// Two columns of eight lines; it caps both the entries collected and the lines printed.
constexpr int MaxSeedLines = 16;
// Counting trailing spaces keeps the blank at the end of the right-aligned draw date as a gap
// before the frame.
constexpr int FooterOneLine = Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces;

const TStageEntry* StageEntryOf(const TEntry* entry, const TStage* stage)
{
    return entry && entry->FStageEntries ? entry->FStageEntries->FindStage(stage) : nullptr;
}

// Rows a replacement list may fill: the professional footer leaves room for the protected rankings.
int ReplacementRowLimit(int edition)
{
    switch (edition) {
    case 1:
        return 6;
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
        return 8;
    default:
        // A negative limit means no limit; PrintFooter tests for it.
        return -1;
    }
}

QString PlayerName(const TPlayer* player, bool withCountry)
{
    if (!player)
        return QStringLiteral(" ");
    QString text = QLatin1Char(' ') + player->FormatName();
    if (withCountry && player->FCountry)
        text += QStringLiteral(" (%1)").arg(player->FCountry->FCode);
    return text;
}

QString LFNameOf(const TPlayer* player)
{
    return player ? player->LFName() : QString();
}

// The main-stage draw of an event that also has draws in another stage gets its lucky losers from there.
bool HasLuckyLosers(const TDraw& draw)
{
    if (!draw.FStage || draw.FStage->FStageType != stMainDraw || !draw.FEvent || !draw.FEvent->FDraws)
        return false;
    // One draw in a different stage is enough; otherwise the heading reads Alternates.
    for (const TDraw* other : *draw.FEvent->FDraws)
        if (other->FStage != draw.FStage)
            return true;
    return false;
}

} // namespace

// --- TDrawFooterInfo ---

TDrawFooterInfo::TDrawFooterInfo(const TDraw* draw, bool consolation) : Seeds(std::make_unique<TEntryList>())
{
    (void)consolation;
    // Seeds already exists here, so a footer without draw or event still gets an empty list to
    // walk.
    if (!draw || !draw->FEvent)
        return;
    TStage* stage = draw->FStage;
    Seeds->FStage = stage;
    if (draw->FEvent->FEntries)
        for (TEntry* entry : *draw->FEvent->FEntries) {
            const TStageEntry* stageEntry = StageEntryOf(entry, stage);
            // Skips entries that are unseeded in this stage (seed 0) or have no matches.
            if (!stageEntry || stageEntry->FSeed1 == 0 || !entry->FMatches || entry->FMatches->Count() == 0)
                continue;
            if (!Seeds->Contains(entry))
                Seeds->Add(entry);
        }
    Seeds->SortSeedRanking();
    // Must follow the sort, so that trimming from the end keeps the first 16 in sorted order: of
    // 20 seeds the final 4 go.
    while (Seeds->Count() > MaxSeedLines)
        Seeds->Delete(Seeds->Count() - 1);

    // The two D flags count in men's doubles alone; the plain flags count in any event.
    const bool doublesOfMen = draw->FEvent->IsDoubles() && draw->FEvent->FGender == gdMen;
    // Fills PR1, then PR2, and ignores later players, so the draw's match order decides who is
    // shown.
    const auto take = [this](TPlayer* player) {
        if (!PR1)
            PR1 = player;
        else if (!PR2)
            PR2 = player;
    };
    if (draw->FMatches)
        for (const TMatch* match : *draw->FMatches) {
            const TEntry* entry = match->FEntry;
            // Rows with a source are left out, so just entries standing in a source-less row are
            // examined.
            if (match->FSource1 || !entry)
                continue;
            if (entry->FPlayer1 && (entry->FProtectedRanking1 || (doublesOfMen && entry->FProtectedRanking1D)))
                take(entry->FPlayer1);
            if (entry->FPlayer2 && (entry->FProtectedRanking2 || (doublesOfMen && entry->FProtectedRanking2D)))
                take(entry->FPlayer2);
        }
}

TDrawFooterInfo::~TDrawFooterInfo() = default;

QImage DrawFooterLogo()
{
    const TTournament* t = ::Tournament;
    if (!t)
        return QImage();
    // An existing file wins over the stored picture, which is used otherwise; with neither, the
    // image is null and the logo box stays empty.
    if (QFileInfo(t->FDrawNationalLogo).isFile())
        return LoadRasterPicture(t->FDrawNationalLogo);
    return t->FLogoPicture ? *t->FLogoPicture : QImage();
}

// --- TQRDrawFooter ---

TQRDrawFooter::TQRDrawFooter()
{
    // 65 by 65 layout pixels until the report sizes it.
    Width = 65 * 254.0 / 96.0;
    Height = 65 * 254.0 / 96.0;
}

void TQRDrawFooter::PaintDesign(TCanvas& canvas, const QRect& r, const QString& name)
{
    canvas.Brush = Qt::NoBrush;
    canvas.Rectangle(r);
    canvas.MoveTo(r.left(), r.top());
    canvas.LineTo(r.left() + r.width(), r.top() + r.height());
    canvas.MoveTo(r.left(), r.top() + r.height());
    canvas.LineTo(r.left() + r.width(), r.top());
    canvas.TextOut(r.left() + 2, r.top() + 2, name);
}

void TQRDrawFooter::Print(double ofsX, double ofsY)
{
    if (!Drawing() || !Draw)
        return;
    const QRect r = PrintRect(ofsX, ofsY);
    if (r.height() <= 0 || r.width() <= 0)
        return;
    PrintFooter(r, IsFederationEdition(Edition()));
}

void TQRDrawFooter::PrintFooter(const QRect& r, bool federation)
{
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const TDraw& draw = *Draw;
    const TTournament* t = ::Tournament;
    const int edition = Edition();
    const bool doubles = draw.FEvent && draw.FEvent->IsDoubles();
    const int L = r.x();
    const int T = r.y();
    const int Rt = r.x() + r.width();
    const int B = r.y() + r.height();
    // X and Y turn millimetres from the footer's top left corner into printer units; XSize and
    // YSize take tenths, so X(22) asks for 220.
    const auto X = [&](double mm) { return L + printer.XSize(mm * 10); };
    const auto Y = [&](double mm) { return T + printer.YSize(mm * 10); };
    // Right and bottom are exclusive: a QRect built from two points includes both, so edges 10 and
    // 20 give pixels 10 to 19 and neighbouring cells do not overlap.
    const auto cell = [&](int left, int top, int right, int bottom) {
        return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    };
    const auto text = [&](int left, int top, int right, int bottom, const QString& s, int align) {
        canvas.TextRect(cell(left, top, right, bottom), s, align | Qt::AlignVCenter | FooterOneLine);
    };
    const auto outline = [&](int left, int top, int right, int bottom) {
        canvas.Rectangle(QRect(QPoint(left, top), QPoint(right, bottom)));
    };
    const auto bold = [&](bool on) { canvas.Font.setBold(on); };

    canvas.Font = ParentReport() ? ParentReport()->Font : QFont(QStringLiteral("Tahoma"));
    canvas.Font.setBold(false);
    canvas.Font.setItalic(false);
    canvas.Font.setPointSize(6);
    canvas.FontColor = Qt::black;
    canvas.Pen = QPen(Qt::black);
    canvas.Brush = Qt::NoBrush;
    SetReportPen(&printer, canvas, psSolid, 2);
    outline(L, T, Rt, federation ? B : B - 1);

    const TDrawFooterInfo info(&draw, false);

    // Logo box.
    const QImage logo = DrawFooterLogo();
    // A null image has no size, so this test also guards the divisions below.
    if (logo.width() >= 1 && logo.height() >= 1) {
        int left = L;
        int top = T;
        int w = X(22) - L;
        int h = B - T;
        // Width of the logo when scaled to the full height. For a 220 × 300 box and a 400 × 200
        // logo that is 600, too wide, so it is fitted to the width instead: height 110, moved down
        // by 95. A 100 × 200 logo gives 150 and moves right by 35.
        const int atHeight = int(Round(double(h) / logo.height() * logo.width()));
        if (atHeight > w) {
            const int narrowed = int(Round(double(w) / logo.width() * logo.height()));
            top += (h - narrowed) / 2;
            h = narrowed;
        } else {
            left += (w - atHeight) / 2;
            w = atHeight;
        }
        const int mm1 = printer.XSize(10);
        DrawPictureProportional(canvas, logo, left + mm1, top + mm1, w - 2 * mm1, h - 2 * mm1);
    }
    outline(L, T, X(22), B);

    // Seeded players.
    outline(X(22), T, federation ? X(96) : X(146), B);
    bold(true);
    text(X(22), T, X(27), Y(4), QStringLiteral("#"), Qt::AlignHCenter);
    text(X(27), T, X(59), Y(4), QStringLiteral("Seeded Players"), Qt::AlignLeft);
    bold(false);
    // Sixteen lines fill two columns, which end at 96 mm for a federation and at 84 mm otherwise,
    // so the names do not run into the replacements box at 96 mm.
    const double columnStep = federation ? 37 : (146 - 22) / 4.0;
    const auto seedRow = [&](int n, const QString& number, const QString& name) {
        // With n = 10 the line falls in the second column, third row, 10 mm from the top: 4 + 2 ×
        // 3.
        const double column = 22 + (n / 8) * columnStep;
        const int top = Y(4 + (n % 8) * 3);
        const int bottom = Y(4 + (n % 8) * 3 + 3);
        // A partner's line passes a null string, so the number cell is skipped.
        if (!number.isNull())
            text(X(column), top, X(column + 5), bottom, number, Qt::AlignHCenter);
        const double nameRight = federation ? column + 5 + 32 : column + columnStep;
        text(X(column + 5), top, X(nameRight), bottom, name, Qt::AlignLeft);
    };
    int n = 0;
    // In doubles a pair takes two lines, so eight full pairs reach the limit.
    for (const TEntry* entry : *info.Seeds) {
        if (n >= MaxSeedLines)
            break;
        const TStageEntry* stageEntry = StageEntryOf(entry, draw.FStage);
        if (entry->FPlayer1) {
            seedRow(n, stageEntry ? stageEntry->Seed() : QString(), entry->FPlayer1->FormatName());
            ++n;
        }
        if (doubles && entry->FPlayer2) {
            seedRow(n, QString(), entry->FPlayer2->FormatName());
            ++n;
        }
    }

    // Lucky losers or alternates.
    outline(X(96), T, X(146), B);
    bold(true);
    text(X(96), T, X(101), Y(4), QStringLiteral("#"), Qt::AlignHCenter);
    text(X(100), T, X(123), Y(4), HasLuckyLosers(draw) ? QStringLiteral("Lucky Losers") : QStringLiteral("Alternates"),
         Qt::AlignLeft);
    text(X(123), T, X(146), Y(4), QStringLiteral("Replacing"), Qt::AlignLeft);
    bold(false);
    const int limit = ReplacementRowLimit(edition);
    n = 0;
    // Rows are 3 mm high and start 4 mm down. A limit of 6 ends at 4 + 6 × 3 = 22 mm, just where
    // the protected-ranking box of edition 1 begins.
    if (draw.FReplacements)
        for (int i = 0; i < draw.FReplacements->Count() && (limit < 0 || n < limit); ++i) {
            const TReplacement* replacement = draw.FReplacements->Get(i);
            int top = Y(4 + n * 3);
            int bottom = Y(4 + n * 3 + 3);
            // Numbers count printed rows for a federation and replacements otherwise: the second
            // doubles pair shows 3 or 2.
            text(X(96), top, X(100), bottom, QString::number(federation ? n + 1 : i + 1), Qt::AlignHCenter);
            text(X(100), top, X(123), bottom, LFNameOf(replacement->FPlayer1), Qt::AlignLeft);
            text(X(123), top, X(146), bottom, LFNameOf(replacement->FReplacing1), Qt::AlignLeft);
            ++n;
            // Partners take an unnumbered row of their own, which counts towards the limit.
            if (doubles) {
                top = Y(4 + n * 3);
                bottom = Y(4 + n * 3 + 3);
                text(X(100), top, X(123), bottom, LFNameOf(replacement->FPlayer2), Qt::AlignLeft);
                text(X(123), top, X(146), bottom, LFNameOf(replacement->FReplacing2), Qt::AlignLeft);
                ++n;
            }
        }

    // Protected rankings.
    if (federation && edition == 1) {
        outline(X(96), Y(22), X(146), B);
        outline(X(96), Y(22), X(146), Y(25));
        bold(true);
        text(X(96), Y(22), X(100), Y(25), QStringLiteral("#"), Qt::AlignHCenter);
        text(X(100), Y(22), X(148), Y(25),
             draw.FEvent && draw.FEvent->FGender == gdWomen ? QStringLiteral("Special Ranking: Name")
                                                            : QStringLiteral("Protected Ranking: Name"),
             Qt::AlignLeft);
        bold(false);
        if (info.PR1) {
            text(X(96), Y(25), X(100), B, QStringLiteral("1"), Qt::AlignHCenter);
            text(X(100), Y(25), X(124), B, info.PR1->LFName(), Qt::AlignLeft);
        }
        if (info.PR2) {
            text(X(120), Y(25), X(124), B, QStringLiteral("2"), Qt::AlignHCenter);
            text(X(124), Y(25), X(148), B, info.PR2->LFName(), Qt::AlignLeft);
        }
    }

    // Date, acceptance, representatives and signature.
    const int a = X(146);
    bold(true);
    text(a, T, Rt, Y(4), QStringLiteral(" Draw date/time:"), Qt::AlignLeft);
    bold(false);
    QString date = QStringLiteral(" ");
    // Zero means no date is set, leaving the right side blank. Upper case applies to the date part
    // alone, as the time is appended afterwards.
    if (draw.FDrawDate != 0)
        date += FormatDateTime(QStringLiteral("dd mmm yyyy "), draw.FDrawDate).toUpper() +
                TimeToDisplayText(draw.FDrawDate) + QLatin1Char(' ');
    text(a, T, Rt, Y(4), date, Qt::AlignRight);
    bold(true);
    text(a, Y(4), Rt, Y(7), QStringLiteral(" Last Direct Acceptance"), Qt::AlignLeft);
    bold(false);
    text(a, Y(7), Rt, Y(10), QLatin1Char(' ') + draw.FLastDirectAcceptance, Qt::AlignLeft);
    outline(a, Y(10), Rt, Y(19));
    bold(true);
    text(a, Y(10), Rt, Y(13), QStringLiteral(" Player representatives"), Qt::AlignLeft);
    bold(false);
    // The country code is added for federation editions.
    text(a, Y(13), Rt, Y(16), PlayerName(draw.FRepresentative1, federation), Qt::AlignLeft);
    text(a, Y(16), Rt, Y(19), PlayerName(draw.FRepresentative2, federation), Qt::AlignLeft);
    bold(true);
    text(a, Y(19), Rt, Y(22), QStringLiteral(" Signature"), Qt::AlignLeft);
    bold(false);
    // The referee of the general information, whatever the edition.
    const QString referee = t && t->TournamentInformation ? t->TournamentInformation->FReferee : QString();
    // The strip from 22 to 25 mm stays free between the Signature heading and the referee's name.
    text(a, Y(25), Rt, Y(28), QLatin1Char(' ') + referee, Qt::AlignLeft);
}
