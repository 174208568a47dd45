#include "controls/ScheduleHeading.h"

#include "controls/OrvaneTable.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

namespace {

void SetScheduleHeadingFont(QPainter& canvas, int size)
{
    QFont f = canvas.font();
    f.setPointSize(size);
    f.setBold(false);
    f.setItalic(false);
    canvas.setFont(f);
}

int ScheduleHeadingTextWidth(const QPainter& canvas, const QString& text)
{
    return QFontMetrics(canvas.font(), canvas.device()).horizontalAdvance(text);
}

// One point smaller at a time while the text is wider than the room and the size above 8.
void ShrinkScheduleHeadingFont(QPainter& canvas, const QString& text, int width)
{
    QFont f = canvas.font();
    while (ScheduleHeadingTextWidth(canvas, text) > width && f.pointSize() > 8) {
        f.setPointSize(f.pointSize() - 1);
        canvas.setFont(f);
    }
}

// A single-line text at the top of a rectangle given by its edges.
void ScheduleHeadingTextIn(QPainter& canvas, int left, int top, int right, int bottom, Qt::Alignment horizontal,
                           const QString& text)
{
    canvas.drawText(QRect(left, top, right - left, bottom - top), int(horizontal | Qt::AlignTop | Qt::TextSingleLine),
                    text);
}

} // namespace

void PaintScheduleHeading(QPainter& Canvas, int X, int Y, int AWidth, const TScheduleHeading& Heading)
{
    Canvas.save();
    Canvas.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    Canvas.setBrush(Qt::NoBrush);
    SetScheduleHeadingFont(Canvas, 8);
    const int U = QFontMetrics(Canvas.font(), Canvas.device()).height() + 2;
    int W = AWidth;
    // The outline covers the pixels from X to X + W - 1, as a rectangle to X + W does on the original canvas.
    Canvas.drawRect(QRect(X, Y, W - 1, 6 * U - 1));

    if (!Heading.Logo.isNull()) {
        TCustomOrvaneTable::DrawPictureFitted(Canvas, Heading.Logo, X + W - 6 * U, Y, 6 * U, 6 * U);
        Canvas.drawLine(X + W - 1, Y, X + W - 1, Y + 6 * U);
        W -= 6 * U;
        Canvas.drawLine(X + W - 1, Y, X + W - 1, Y + 6 * U);
    }

    const QString title = QLatin1Char(' ') + Heading.Title;
    SetScheduleHeadingFont(Canvas, Heading.TitleSize);
    ShrinkScheduleHeadingFont(Canvas, title, W);
    Canvas.drawText(X, Y + QFontMetrics(Canvas.font(), Canvas.device()).ascent(), title);

    const int bandTop = Y + int(Round(2.5 * U));
    Canvas.drawLine(X, Y + 5 * U, X + W - 1, Y + 5 * U);
    const QString subtitle = QLatin1Char(' ') + Heading.Subtitle;
    SetScheduleHeadingFont(Canvas, 24);
    ShrinkScheduleHeadingFont(Canvas, subtitle, W);
    ScheduleHeadingTextIn(Canvas, X, bandTop, X + W, Y + 5 * U, Qt::AlignLeft, subtitle);

    SetScheduleHeadingFont(Canvas, 8);
    ScheduleHeadingTextIn(Canvas, X, Y + 4 * U, X + W, Y + 5 * U, Qt::AlignRight,
                          FormatDateTime(QStringLiteral("ddddd tt"), Now()) + QLatin1Char(' '));
    ScheduleHeadingTextIn(Canvas, X, Y + 5 * U, X + W, Y + 6 * U, Qt::AlignRight, Heading.Website + QLatin1Char(' '));
    ScheduleHeadingTextIn(Canvas, X, Y + 5 * U, X + W, Y + 6 * U, Qt::AlignHCenter, ProductTitle);
    Canvas.restore();
}

QImage ScheduleHeadingLogo(const TTournament& Tournament, bool FromPicture)
{
    if (FromPicture)
        return Tournament.FLogoPicture ? *Tournament.FLogoPicture : QImage();
    const QString name = Tournament.FLogo.trimmed();
    if (name.isEmpty() || !QFileInfo::exists(name))
        return QImage();
    // A file that is no picture reads as a null image: the heading is drawn without a logo.
    return QImage(name);
}
