/*
 * Turns drawing calls into small step values and runs them, either at once on a QPainter or later
 * from a record. A TCanvas method copies the pen, brush or font it needs into a TCanvasOp and
 * passes it to the virtual Execute, so changing those fields afterwards affects later steps only.
 * The painter canvas hands the step to ExecuteCanvasOp; the recording canvas appends it to its
 * record, and Replay later feeds the steps to the same function in the same order. Text is
 * measured on an unpainted 1200 dpi device and the results are scaled to the canvas's resolution.
 */
#include "platform/report/Canvas.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>

namespace {

// A device that is never painted on: it only tells the font metrics the resolution to measure at.
class TMeasureDevice : public QPaintDevice {
  public:
    explicit TMeasureDevice(int dpi) : FDpi(dpi) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

  protected:
    // The size is nominal, twelve inches square: 14400 pixels at 1200 dpi.
    int metric(PaintDeviceMetric m) const override { return FixedDeviceMetric(m, QSize(FDpi * 12, FDpi * 12), FDpi); }

  private:
    int FDpi;
};

// Text is measured at one fine resolution and scaled to the canvas's: at screen resolutions the font engine
// rounds glyph advances to whole pixels, which would make a line break differ between preview and paper.
constexpr int MeasureDpi = 1200;

const QPaintDevice* MeasureDevice()
{
    // One device serves the whole program, so the returned pointer stays valid after the call.
    static const TMeasureDevice device(MeasureDpi);
    return &device;
}

// The results are in measuring pixels, so callers must scale them to the canvas before use.
QFontMetricsF CanvasMetrics(const QFont& font)
{
    return QFontMetricsF(CanvasFont(font), MeasureDevice());
}

// A text broken into lines as it is drawn into a box of a width (canvas pixels).
struct TBrokenText {
    struct Line {
        QString Text;
        double Top;   // from the block's top
        double Width; // natural width
    };
    std::vector<Line> Lines;
    double Height = 0;
    double Width = 0; // of the widest line
};

// With word wrap set, even a short text takes the line-breaking path, since its width is not known
// yet; a newline counts only when single-line output was not asked for.
bool IsMultiLine(const QString& text, int flags)
{
    return (flags & Qt::TextWordWrap) || (!(flags & Qt::TextSingleLine) && text.contains(QLatin1Char('\n')));
}

// The layout works in measuring pixels: the width is scaled up on the way in and the results are
// scaled down on the way out. At 96 dpi the scale is 12.5, so a box 200 wide is laid out at 2500,
// and a line measuring 1250 there is reported as 100.
TBrokenText BreakText(const QFont& font, const QString& text, int flags, double width, int dpiX, int dpiY)
{
    const double scaleX = double(MeasureDpi) / dpiX;
    const double scaleY = double(MeasureDpi) / dpiY;
    QString laidOut = text;
    // QTextLayout starts a new line at a line separator, not at a newline. One character replaces
    // one character, so the positions in the text stay the same.
    laidOut.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laidOut, CanvasFont(font), MeasureDevice());
    QTextOption option;
    option.setWrapMode((flags & Qt::TextWordWrap) ? QTextOption::WordWrap : QTextOption::ManualWrap);
    // Blanks at a line's end count only when asked for: they then keep an aligned text off the box's edge.
    const bool keepBlanks = flags & Qt::TextIncludeTrailingSpaces;
    if (keepBlanks)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    // Lines step by the font's height, the height a single line is measured with.
    const double lineHeight = CanvasMetrics(font).height() / scaleY;
    TBrokenText broken;
    layout.beginLayout();
    // The width must be set before the next line is created, because it decides how much text this
    // line takes and where the next one starts.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width * scaleX);
        line.setPosition(QPointF(0, broken.Height * scaleY));
        QString part = laidOut.mid(line.textStart(), line.textLength());
        // A line's text can still hold the separator that ended it. That is dropped in both modes,
        // while other blanks at the end stay when they were asked for.
        while (!part.isEmpty() && ((!keepBlanks && part.back().isSpace()) || part.back() == QChar::LineSeparator))
            part.chop(1);
        const double natural = line.naturalTextWidth() / scaleX;
        broken.Lines.push_back({part, broken.Height, natural});
        broken.Width = std::max(broken.Width, natural);
        // The running height is the next line's top and, after the loop, the block's height: three
        // lines of 16 get the tops 0, 16 and 32 and a height of 48.
        broken.Height += lineHeight;
    }
    layout.endLayout();
    return broken;
}

} // namespace

// The resolution must be above zero because the millimetre sizes divide by it. They are cut to
// whole numbers: 14400 pixels at 1200 dpi are 304.8 mm, reported as 304.
int FixedDeviceMetric(QPaintDevice::PaintDeviceMetric metric, const QSize& size, int dpi)
{
    switch (metric) {
    case QPaintDevice::PdmWidth:
        return size.width();
    case QPaintDevice::PdmHeight:
        return size.height();
    case QPaintDevice::PdmWidthMM:
        return int(size.width() * 25.4 / dpi);
    case QPaintDevice::PdmHeightMM:
        return int(size.height() * 25.4 / dpi);
    case QPaintDevice::PdmDpiX:
    case QPaintDevice::PdmDpiY:
    case QPaintDevice::PdmPhysicalDpiX:
    case QPaintDevice::PdmPhysicalDpiY:
        return dpi;
    case QPaintDevice::PdmNumColors:
        return 0x7fffffff;
    case QPaintDevice::PdmDepth:
        return 32;
    case QPaintDevice::PdmDevicePixelRatio:
        return 1;
    case QPaintDevice::PdmDevicePixelRatioScaled:
        // Qt expects the pixel ratio multiplied by this factor so that fractions fit an int; the
        // bare factor therefore stands for a ratio of 1.
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

// Measuring and drawing both pass through here, which keeps their glyph advances in step; a font
// setting changed in one place only would make text miss its measured box. The caller's font is
// left as it was.
QFont CanvasFont(const QFont& font)
{
    QFont f(font);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

// The pointers lead into Ops, so they are good only until a step is added or the record goes away.
// Texts inside nested pictures are not listed.
std::vector<const TCanvasOp*> TCanvasRecord::Texts() const
{
    std::vector<const TCanvasOp*> texts;
    for (const TCanvasOp& op : Ops)
        if (op.Kind == TCanvasOpKind::Text)
            texts.push_back(&op);
    return texts;
}

void TCanvasRecord::Replay(QPainter& painter, const QRectF& target) const
{
    // The size is divided by below, so a record without an area draws nothing.
    if (Size.width() <= 0 || Size.height() <= 0)
        return;
    painter.save();
    // The offset is set before the scale and so is not scaled itself. An 800 by 600 record
    // replayed onto a 400 by 300 target at (10, 20) puts its point (100, 100) at (60, 70).
    painter.translate(target.topLeft());
    painter.scale(target.width() / Size.width(), target.height() / Size.height());
    for (const TCanvasOp& op : Ops)
        ExecuteCanvasOp(painter, op, Dpi);
    painter.restore();
}

// Pen, brush, font and clip stay set on the painter after the call; Replay wraps its steps in save
// and restore for that reason.
void ExecuteCanvasOp(QPainter& painter, const TCanvasOp& op, int recordDpi)
{
    switch (op.Kind) {
    case TCanvasOpKind::Text: {
        QFont font = CanvasFont(op.Font);
        // The painter sizes point fonts at its device's resolution and then applies its transform, which
        // already maps record pixels to device pixels: size the font as if the device had the record's.
        const int deviceDpi = painter.device() ? painter.device()->logicalDpiY() : recordDpi;
        // A 10 point font recorded at 96 dpi becomes 1.6 points on a 600 dpi device, and both come
        // to about 13.3 pixels before the transform. A font sized in pixels reports a negative
        // point size and is left alone.
        if (font.pointSizeF() > 0 && deviceDpi > 0 && deviceDpi != recordDpi)
            font.setPointSizeF(font.pointSizeF() * recordDpi / deviceDpi);
        painter.setFont(font);
        painter.setPen(op.Pen);
        painter.setBrush(Qt::NoBrush);
        if (op.Angle != 0) {
            // The origin moves to the corner first, so the text turns around that corner and its
            // box starts at zero. The restore keeps the turn from reaching later steps.
            painter.save();
            painter.translate(op.Rect.topLeft());
            painter.rotate(op.Angle);
            painter.drawText(QRectF(QPointF(0, 0), op.Rect.size()), op.Flags, op.Text);
            painter.restore();
        } else {
            painter.drawText(op.Rect, op.Flags, op.Text);
        }
        break;
    }
    case TCanvasOpKind::Line:
        painter.setPen(op.Pen);
        painter.drawLine(op.Rect.topLeft(), op.Rect.bottomRight());
        break;
    case TCanvasOpKind::Rectangle:
        painter.setPen(op.Pen);
        painter.setBrush(op.Brush);
        painter.drawRect(op.Rect);
        break;
    case TCanvasOpKind::Ellipse:
        painter.setPen(op.Pen);
        painter.setBrush(op.Brush);
        painter.drawEllipse(op.Rect);
        break;
    case TCanvasOpKind::Fill:
        painter.fillRect(op.Rect, op.Brush);
        break;
    case TCanvasOpKind::Image:
        painter.drawImage(op.Rect, op.Image, op.Source);
        break;
    case TCanvasOpKind::Picture:
        // A nested picture replays at its own resolution and restores the painter, so a clip set
        // inside it ends with it.
        if (op.Picture)
            op.Picture->Replay(painter, op.Rect);
        break;
    case TCanvasOpKind::Clip:
        // A new clip replaces the one before it, so clips do not nest and one Unclip ends clipping
        // altogether.
        painter.setClipRect(op.Rect);
        break;
    case TCanvasOpKind::Unclip:
        painter.setClipping(false);
        break;
    }
}

// A resolution of zero or less falls back to 96, as the measuring divides by these values.
TCanvas::TCanvas(int dpiX, int dpiY) : FDpiX(dpiX > 0 ? dpiX : 96), FDpiY(dpiY > 0 ? dpiY : 96) {}

TCanvas::~TCanvas() = default;

double TCanvas::TextWidth(const QString& text) const
{
    // An advance of 1500 at 1200 dpi is 120 pixels on a 96 dpi canvas.
    return CanvasMetrics(Font).horizontalAdvance(text) * FDpiX / MeasureDpi;
}

// The canvas keeps the smaller font, so a caller that needs the old size must save it first. From
// 10 points with a lowest of 7.5 the sizes tried are 9, 8 and 7.5; there it stops even if the text
// is still too wide.
void TCanvas::ShrinkToWidth(const QString& text, double width, double lowest)
{
    const QStringList lines = QString(text)
                                  .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                  .split(QRegularExpression(QStringLiteral("[\r\n]")));
    // This measures with the font as it stands at the call, so it has to run again after each step
    // down.
    const auto widest = [this, &lines] {
        double most = 0;
        for (const QString& line : lines)
            most = std::max(most, TextWidth(line));
        return most;
    };
    while (widest() > width && Font.pointSizeF() > lowest)
        Font.setPointSizeF(std::max(lowest, Font.pointSizeF() - 1));
}

// The height depends on the font alone: an empty text is as tall as a full line.
double TCanvas::TextHeight(const QString& text) const
{
    Q_UNUSED(text);
    return CanvasMetrics(Font).height() * FDpiY / MeasureDpi;
}

// This uses the same test and the same breaking as TextRect, so the two agree on the lines. The
// height of r plays no part, and a single line may come out wider than r.
QRectF TCanvas::TextExtent(const QRectF& r, const QString& text, int flags) const
{
    if (!IsMultiLine(text, flags))
        return QRectF(r.topLeft(), QSizeF(TextWidth(text), TextHeight(text)));
    const TBrokenText broken = BreakText(Font, text, flags, r.width(), FDpiX, FDpiY);
    return QRectF(r.topLeft(), QSizeF(broken.Width, broken.Height));
}

namespace {
TCanvasOp AreaOp(TCanvasOpKind kind, const QRectF& r)
{
    TCanvasOp op;
    op.Kind = kind;
    op.Rect = r;
    return op;
}
} // namespace

TCanvasOp TCanvas::TextOp(const QRectF& r, const QString& text, int flags) const
{
    TCanvasOp op = AreaOp(TCanvasOpKind::Text, r);
    op.Text = text;
    op.Flags = flags;
    op.Font = Font;
    op.Pen = QPen(FontColor);
    return op;
}

void TCanvas::TextOut(double x, double y, const QString& text)
{
    const QRectF box(x, y, TextWidth(text), TextHeight(text));
    Execute(TextOp(box, text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip));
}

// A single line goes to the painter with the caller's flags. A broken text is placed as a block
// here: 48 high in a box from 10 to 110, it starts at 62 when aligned to the bottom and at 36 when
// centred.
void TCanvas::TextRect(const QRectF& r, const QString& text, int flags)
{
    if (!IsMultiLine(text, flags)) {
        Execute(TextOp(r, text, flags));
        return;
    }
    // The lines are broken here, once, and each is recorded on its own: a device that measures a little
    // differently then cannot break them elsewhere.
    const TBrokenText broken = BreakText(Font, text, flags, r.width(), DpiX(), DpiY());
    const double blockHeight = broken.Height;
    const double lineHeight = TextHeight(text);
    double top = r.top();
    if (flags & Qt::AlignBottom)
        top = r.bottom() - blockHeight;
    else if (flags & Qt::AlignVCenter)
        top = r.top() + (r.height() - blockHeight) / 2;
    // Wrapping and vertical alignment are already settled and must not be applied again to a
    // single line. Horizontal alignment stays, and works because a line's box has the full width
    // of r.
    const int lineFlags = (flags & ~int(Qt::TextWordWrap | Qt::AlignVertical_Mask)) | Qt::AlignTop | Qt::TextSingleLine;
    for (const TBrokenText::Line& line : broken.Lines) {
        const QRectF lineRect(r.left(), top + line.Top, r.width(), lineHeight);
        // Without TextDontClip the box cuts the text off: lines below it are left out.
        if (!(flags & Qt::TextDontClip) && lineRect.top() >= r.bottom())
            break;
        // An empty line records nothing but still takes up its height, since the tops were fixed
        // during breaking.
        if (!line.Text.isEmpty())
            Execute(TextOp(lineRect, line.Text, lineFlags));
    }
}

void TCanvas::TextOutRotated(double x, double y, const QString& text, double angle)
{
    // The box is measured and stored unturned; the angle is applied when the step is drawn.
    TCanvasOp op = TextOp(QRectF(x, y, TextWidth(text), TextHeight(text)), text,
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip);
    op.Angle = angle;
    Execute(op);
}

void TCanvas::MoveTo(double x, double y)
{
    FPenPos = QPointF(x, y);
}

void TCanvas::LineTo(double x, double y)
{
    // The rectangle only carries two points. Going from (50, 50) to (10, 80) gives it a width of
    // -40, and its bottom-right corner is still (10, 80), so it must not be normalized.
    TCanvasOp op = AreaOp(TCanvasOpKind::Line, QRectF(FPenPos, QPointF(x, y)));
    op.Pen = Pen;
    Execute(op);
    FPenPos = QPointF(x, y);
}

void TCanvas::Rectangle(const QRectF& r)
{
    TCanvasOp op = AreaOp(TCanvasOpKind::Rectangle, r);
    op.Pen = Pen;
    op.Brush = Brush;
    Execute(op);
}

void TCanvas::Ellipse(const QRectF& r)
{
    TCanvasOp op = AreaOp(TCanvasOpKind::Ellipse, r);
    op.Pen = Pen;
    op.Brush = Brush;
    Execute(op);
}

void TCanvas::FillRect(const QRectF& r)
{
    TCanvasOp op = AreaOp(TCanvasOpKind::Fill, r);
    op.Brush = Brush;
    Execute(op);
}

void TCanvas::StretchImage(const QRectF& target, const QImage& image, const QRectF& source)
{
    if (image.isNull())
        return;
    TCanvasOp op = AreaOp(TCanvasOpKind::Image, target);
    op.Image = image;
    op.Source = source;
    Execute(op);
}

// The step shares the record instead of copying it: the record stays alive with the step, and
// anything drawn into it before the replay shows up too.
void TCanvas::StretchPicture(const QRectF& target, const std::shared_ptr<const TCanvasRecord>& picture)
{
    if (!picture)
        return;
    TCanvasOp op = AreaOp(TCanvasOpKind::Picture, target);
    op.Picture = picture;
    Execute(op);
}

void TCanvas::SetClipRect(const QRectF& r)
{
    Execute(AreaOp(TCanvasOpKind::Clip, r));
}

void TCanvas::RemoveClip()
{
    Execute(AreaOp(TCanvasOpKind::Unclip, QRectF()));
}

// Only a reference is kept, so the painter must outlive the canvas.
TPainterCanvas::TPainterCanvas(QPainter& painter)
    : TCanvas(painter.device() ? painter.device()->logicalDpiX() : 96,
              painter.device() ? painter.device()->logicalDpiY() : 96),
      FPainter(painter)
{
}

void TPainterCanvas::Execute(const TCanvasOp& op)
{
    ExecuteCanvasOp(FPainter, op, DpiY());
}

TRecordingCanvas::TRecordingCanvas(const QSizeF& size, int dpi)
    : TCanvas(dpi, dpi), FRecord(std::make_shared<TCanvasRecord>())
{
    FRecord->Size = size;
    // Taken from the base class, which has already replaced an unusable resolution, so measuring
    // and replay use the same value.
    FRecord->Dpi = DpiY();
}

// Pointers given out by SharedRecord earlier keep leading to the record handed over, which gets no
// further steps from this canvas. Pen, font and pen position carry on unchanged.
std::shared_ptr<TCanvasRecord> TRecordingCanvas::TakeRecord()
{
    auto record = std::make_shared<TCanvasRecord>();
    record->Size = FRecord->Size;
    record->Dpi = FRecord->Dpi;
    std::swap(record, FRecord);
    return record;
}

void TRecordingCanvas::Execute(const TCanvasOp& op)
{
    FRecord->Ops.push_back(op);
}
