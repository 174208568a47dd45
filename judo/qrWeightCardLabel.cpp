/*
 * Draws a judoka's weigh card straight onto the report canvas. Print works inside the inset card
 * area in a fixed order: logo, outer frame, title, then the rows that WeightCardRows supplies,
 * each box placed under the one before. The title and the values go through DrawTextFitted, which
 * shrinks the font for one text and puts it back. The layout constants are tenths of a millimetre
 * until the printer's XSize and YSize turn them into canvas units.
 */
#include "judo/qrWeightCardLabel.h"

#include "judo/ReportWeighList.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Graphics.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/RasterPicture.h"

#include <QFileInfo>

namespace {

// Lengths in tenths of a millimetre.
constexpr int CardInset = 20;
constexpr int LogoSize = 200;
constexpr int TitleHeight = 300;
constexpr int RowHeight = 100;

constexpr int OneLineCentred = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;

QFont CardFont(int points, bool bold)
{
    QFont font(JudoFormFontFamily(), points);
    font.setBold(bold);
    return font;
}

QString WeighTimeText(const TEventScheduleBlock* block)
{
    if (!block)
        return QString();
    return FormatDateTime(QStringLiteral("hh:nn"), block->FWeighStart) + QStringLiteral(" - ") +
           FormatDateTime(QStringLiteral("hh:nn"), block->FWeighFinish);
}

} // namespace

QString WithoutMnemonics(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    // "A && B" becomes "A & B" and "R&D" becomes "RD"; an "&" at the very end has no partner and
    // disappears too.
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                shown += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        shown += text[i];
    }
    return shown;
}

void DrawTextFitted(TCanvas& canvas, const QString& text, const QRect& r, bool prefix)
{
    if (text.isEmpty())
        return;
    const QString measured = prefix ? WithoutMnemonics(text) : text;
    const QFont remembered = canvas.Font;
    // The size is checked before each step, so the steps never take it below the minimum. A text
    // may therefore still be too wide when the loop ends.
    while (canvas.TextWidth(measured) > r.width() && canvas.Font.pointSizeF() - 1 >= ShrinkToFitMinimumPointSize)
        canvas.Font.setPointSizeF(canvas.Font.pointSizeF() - 1);
    canvas.TextRect(r, text, OneLineCentred | (prefix ? int(Qt::TextShowMnemonic) : 0));
    canvas.Font = remembered;
}

QList<TWeightCardRow> WeightCardRows(const TPlayer* player)
{
    const TEntry* first = player && player->FEntries->Count() > 0 ? player->FEntries->GetEntry(0) : nullptr;
    const TEvent* event = first ? first->FEvent : nullptr;
    // The order here is the order on the card. Each lookup is guarded, so a judoka without club,
    // country, entry or block still gets all six captions.
    QList<TWeightCardRow> rows = {
        {QStringLiteral("Player ID"), player ? QString::number(player->ID()) : QString(), false},
        {QStringLiteral("Name"), player ? player->FormatName() : QString(), false},
        {QStringLiteral("Club"), player && player->FClub ? player->FClub->FName : QString(), true},
        {QStringLiteral("Country"), player && player->FCountry ? player->FCountry->FCode : QString(), true},
        {QStringLiteral("Event"), event ? event->FullName() : QString(), true},
        {QStringLiteral("Weigh Time"), event ? WeighTimeText(event->FBlock) : QString(), true},
    };
    return rows;
}

void TQRWeightCardLabel::Print(double ofsX, double ofsY)
{
    if (!Drawing())
        return;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const auto x = [&printer](int tenths) { return printer.XSize(tenths); };
    const auto y = [&printer](int tenths) { return printer.YSize(tenths); };
    const QRect area = PrintRect(ofsX, ofsY);
    const QRect card = area.adjusted(x(CardInset), y(CardInset), -x(CardInset), -y(CardInset));
    const TTournament* t = ::Tournament;
    canvas.FontColor = Qt::black;
    canvas.Pen = QPen(Qt::black);
    canvas.Brush = Qt::NoBrush;

    // The logo only from a raster picture (the file name comes from the tournament file, which may have been
    // made elsewhere); one that cannot be read is left out, its place kept.
    int titleLeft = card.left();
    const QString logoName = t ? t->FLogo.trimmed() : QString();
    // With a file there, the title starts 20 mm further right even when the picture cannot be
    // loaded; without one it has the full width.
    if (!logoName.isEmpty() && QFileInfo(logoName).isFile()) {
        titleLeft += x(LogoSize);
        const QImage logo = LoadRasterPicture(logoName);
        if (!logo.isNull())
            DrawPictureProportional(canvas, logo, card.left(), card.top(), x(LogoSize), y(LogoSize));
    }

    SetReportPen(&printer, canvas, psSolid, 4);
    // Without a brush the frame is only an outline and leaves the logo drawn before it visible.
    canvas.Brush = Qt::NoBrush;
    canvas.Rectangle(card);
    SetReportPen(&printer, canvas, psSolid, 1);

    canvas.Font = CardFont(12, true);
    const QString title = t && t->TournamentInformation ? t->TournamentInformation->FTournamentName : QString();
    DrawTextFitted(canvas, title,
                   QRect(QPoint(titleLeft, card.top()), QPoint(card.right(), card.top() + y(TitleHeight))), false);

    // The title takes 30 mm and each row 10 mm, so the six rows end 90 mm below the card's top
    // edge.
    int top = card.top() + y(TitleHeight);
    for (const TWeightCardRow& row : WeightCardRows(FPlayer)) {
        const QRect box(QPoint(card.left(), top), QPoint(card.right(), top + y(RowHeight)));
        canvas.Rectangle(box);
        // Set anew for each row, because the caption below leaves the small font behind.
        canvas.Font = CardFont(12, true);
        DrawTextFitted(canvas, row.Value, box, row.Prefix);
        canvas.Font = CardFont(5, false);
        // The caption shares the value's box, in its top left corner; the leading space keeps it
        // off the frame line.
        canvas.TextRect(box, QLatin1Char(' ') + row.Caption,
                        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces);
        top += y(RowHeight);
    }
}
