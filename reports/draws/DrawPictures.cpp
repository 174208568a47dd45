/*
 * Turns what a draw view paints into pictures made of report canvas commands. TOrvaneDrawPrintView
 * asks the view for a QPicture recording, and PictureOf replays it with a QPainter on a
 * TCanvasPaintDevice. That device hands the painter a TCanvasPaintEngine, which keeps the current
 * pen, brush and transform and maps each primitive itself before passing it to the canvas.
 */
#include "reports/draws/DrawPictures.h"

#include "controls/OrvaneDraw.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QTextItem>
#include <algorithm>
#include <cmath>

namespace {

// A paint device whose painter records onto a report canvas: what a view paints with a QPainter becomes the
// canvas's own lines, areas, texts and images, so the printed view stays sharp at any resolution and its
// texts stay texts in a PDF.
class TCanvasPaintEngine : public QPaintEngine {
  public:
    // Claiming all features makes QPainter pass coordinates untransformed, so each draw method has
    // to apply FTransform. The canvas is held by reference and must outlive the engine.
    explicit TCanvasPaintEngine(TCanvas& canvas) : QPaintEngine(QPaintEngine::AllFeatures), FCanvas(canvas) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& state) override
    {
        // Only the flagged parts have changed; the others keep the value of an earlier call.
        const QPaintEngine::DirtyFlags flags = state.state();
        if (flags & QPaintEngine::DirtyPen)
            FPen = state.pen();
        if (flags & QPaintEngine::DirtyBrush)
            FBrush = state.brush();
        if (flags & QPaintEngine::DirtyTransform)
            FTransform = state.transform();
        if (flags & QPaintEngine::DirtyBrushOrigin)
            FBrushOrigin = state.brushOrigin();
    }

    void drawLines(const QLineF* lines, int lineCount) override
    {
        if (FPen.style() == Qt::NoPen)
            return;
        FCanvas.Pen = ScaledPen();
        for (int i = 0; i < lineCount; ++i) {
            const QPointF a = FTransform.map(lines[i].p1());
            const QPointF b = FTransform.map(lines[i].p2());
            FCanvas.MoveTo(a.x(), a.y());
            FCanvas.LineTo(b.x(), b.y());
        }
    }

    void drawRects(const QRectF* rects, int rectCount) override
    {
        for (int i = 0; i < rectCount; ++i) {
            const QRectF r = FTransform.mapRect(rects[i]);
            // The area is filled before the outline is drawn, so the fill cannot cover the line.
            // The brush is then switched off to keep Rectangle from filling again.
            if (FBrush.style() != Qt::NoBrush) {
                FCanvas.Brush = FBrush;
                FCanvas.FillRect(r);
            }
            if (FPen.style() != Qt::NoPen) {
                FCanvas.Pen = ScaledPen();
                FCanvas.Brush = Qt::NoBrush;
                FCanvas.Rectangle(r);
            }
        }
    }

    // Outlines only: the views draw no filled shapes other than rectangles.
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override
    {
        if (FPen.style() == Qt::NoPen || pointCount < 2)
            return;
        FCanvas.Pen = ScaledPen();
        const QPointF first = FTransform.map(points[0]);
        FCanvas.MoveTo(first.x(), first.y());
        for (int i = 1; i < pointCount; ++i) {
            const QPointF p = FTransform.map(points[i]);
            FCanvas.LineTo(p.x(), p.y());
        }
        // Closes the shape: points A, B, C give A-B, B-C and then C-A. A polyline stays open.
        if (mode != PolylineMode)
            FCanvas.LineTo(first.x(), first.y());
    }

    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        FCanvas.StretchImage(FTransform.mapRect(r), pm.toImage(), sr);
    }

    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        FCanvas.StretchImage(FTransform.mapRect(r), image, sr);
    }

    void drawTextItem(const QPointF& p, const QTextItem& textItem) override
    {
        const QString text = textItem.text();
        if (text.isEmpty())
            return;
        QFont font = textItem.font();
        // The canvas knows nothing of the transform, so the vertical scale goes into the font: 10
        // points at scale 2 become 20. A font has either a point size or a pixel size, hence the
        // two branches. Pixel sizes are whole numbers and must stay above zero: 12 pixels at 0.05
        // would truncate to 0 and become 1.
        const double scale = FTransform.m22();
        if (scale > 0 && scale != 1) {
            if (font.pointSizeF() > 0)
                font.setPointSizeF(font.pointSizeF() * scale);
            else if (font.pixelSize() > 0)
                font.setPixelSize(std::max(1, int(font.pixelSize() * scale)));
        }
        FCanvas.Font = font;
        FCanvas.FontColor = FPen.color();
        // The item is placed by its baseline; the canvas writes from the top-left corner.
        const QPointF at = FTransform.map(p);
        // Measured with the scaled font on this device, so the shift fits the text as written: a
        // baseline at 50 with an ascent of 12 gives a top of 38.
        const double ascent = QFontMetricsF(CanvasFont(font), paintDevice()).ascent();
        FCanvas.TextOut(at.x(), at.y() - ascent, text);
    }

  private:
    QPen ScaledPen() const
    {
        QPen pen = FPen;
        // The root of the determinant is the mean scale of both axes: 2 by 2 gives 4 and so 2,
        // turning a width of 1 into 2. The absolute value covers mirrored transforms. A width of 0
        // is left alone, being Qt's hairline pen.
        const double scale = std::sqrt(std::abs(FTransform.determinant()));
        if (pen.widthF() > 0 && scale > 0)
            pen.setWidthF(pen.widthF() * scale);
        return pen;
    }

    TCanvas& FCanvas;
    QPen FPen;
    QBrush FBrush;
    QPointF FBrushOrigin;
    QTransform FTransform;
};

class TCanvasPaintDevice : public QPaintDevice {
  public:
    TCanvasPaintDevice(TCanvas& canvas, const QSize& size) : FEngine(canvas), FSize(size) {}
    ~TCanvasPaintDevice() override = default;
    QPaintEngine* paintEngine() const override { return &FEngine; }

  protected:
    int metric(PaintDeviceMetric m) const override { return FixedDeviceMetric(m, FSize, 96); }

  private:
    // Mutable because Qt asks for the engine through a const method but expects a pointer it can
    // change.
    mutable TCanvasPaintEngine FEngine;
    QSize FSize;
};

// The recording as a picture of its size in layout pixels.
TReportPicture PictureOf(const QPicture* recording, int width, int height)
{
    // A missing recording or an empty area gives an empty picture, so callers need no check of
    // their own.
    if (!recording || width <= 0 || height <= 0)
        return TReportPicture();
    TReportPicture picture(width, height);
    TCanvasPaintDevice device(picture.Canvas(), QSize(width, height));
    QPainter painter(&device);
    painter.drawPicture(0, 0, *recording);
    // Painting is finished before the picture is handed back, while device and canvas still exist.
    painter.end();
    return picture;
}

} // namespace

TReportPicture TOrvaneDrawPrintView::PaintToPicture()
{
    const std::unique_ptr<QPicture> recording = FView->PaintToMetaFile();
    // The size covers all columns and rows, not just a visible part; a view without any gives an
    // empty picture.
    return PictureOf(recording.get(), FView->TotalColWidth(), FView->TotalRowHeight());
}

TReportPicture TOrvaneDrawPrintView::PaintHeaderToPicture()
{
    const std::unique_ptr<QPicture> recording = FView->PaintHeaderToMetaFile();
    return PictureOf(recording.get(), 690, 100);
}

TReportPicture TOrvaneDrawPrintView::PaintFooterToPicture()
{
    const std::unique_ptr<QPicture> recording = FView->PaintFooterToMetaFile();
    return PictureOf(recording.get(), 690, 1);
}

int TOrvaneDrawPrintView::HeaderType() const
{
    return FView->FHeaderType;
}
