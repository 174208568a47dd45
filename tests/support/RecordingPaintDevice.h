#pragma once
// A canvas for tests: records the texts drawn on it (with font, colour and position) instead of
// rasterising them, so a test can check what a picture says.
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTextItem>
#include <vector>

struct RecordedText {
    QString Text;
    QFont Font;
    QColor Colour;
    QPointF Position; // the baseline start, in device coordinates
};

class RecordingPaintEngine : public QPaintEngine {
  public:
    RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            FPen = state.pen();
        if (state.state() & QPaintEngine::DirtyTransform)
            FTransform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        Texts.push_back({item.text(), item.font(), FPen.color(), FTransform.map(p)});
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<RecordedText> Texts;

  private:
    QPen FPen;
    QTransform FTransform;
};

class RecordingPaintDevice : public QPaintDevice {
  public:
    RecordingPaintDevice(int width, int height) : FWidth(width), FHeight(height) {}
    ~RecordingPaintDevice() override = default;
    QPaintEngine* paintEngine() const override { return &FEngine; }
    const std::vector<RecordedText>& Texts() const { return FEngine.Texts; }

  protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return FWidth;
        case PdmHeight:
            return FHeight;
        case PdmWidthMM:
            return FWidth * 254 / 960;
        case PdmHeightMM:
            return FHeight * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

  private:
    int FWidth;
    int FHeight;
    mutable RecordingPaintEngine FEngine;
};
