/*
 * A painter opened on the device draws through the device's one engine, which keeps the latest pen
 * and transform and stamps them on each text as it arrives. Shapes, lines and pixmaps are dropped.
 * The list is not cleared when a painting begins, so the texts of several paintings on one device
 * add up in drawing order.
 */
#pragma once
// A canvas for tests: records the texts drawn on it (with font, colour and position) instead of
// rasterising them, so a test can check what a picture says.
#include "platform/report/Canvas.h"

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
    // Claiming all features keeps QPainter from emulating transforms itself; this engine applies
    // them to the positions.
    RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        // A state update carries only what changed; the dirty flags tell which parts may be taken
        // over, and the rest keeps its last value.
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
        // With a translation of (10, 20), a text drawn at (5, 5) is recorded at (15, 25).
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
    int metric(PaintDeviceMetric m) const override { return FixedDeviceMetric(m, QSize(FWidth, FHeight), 96); }

  private:
    int FWidth;
    int FHeight;
    // Mutable because paintEngine() is const in Qt yet has to hand out a pointer through which the
    // engine is changed.
    mutable RecordingPaintEngine FEngine;
};
