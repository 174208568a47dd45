/*
 * Paints two folders and, while active, a sheet whose place follows from FFrame alone. The timer
 * advances the frame and asks for a repaint; SetActive starts or stops it and goes back to frame
 * 0.
 */
#include "platform/ui/Animate.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int FrameCount = 20;

void DrawFolder(QPainter& p, const QRect& r)
{
    p.setPen(QColor(150, 120, 30));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(r.adjusted(0, 6, 0, 0));
    p.drawRect(QRect(r.left(), r.top(), r.width() / 3, 8));
}
} // namespace

TAnimate::TAnimate(QWidget* parent) : QWidget(parent), FTimer(new QTimer(this))
{
    FTimer->setInterval(60);
    connect(FTimer, &QTimer::timeout, this, [this] {
        // Wraps from 19 to 0, so t in paintEvent runs from exactly 0 to exactly 1.
        FFrame = (FFrame + 1) % FrameCount;
        update();
    });
}

void TAnimate::SetActive(bool on)
{
    if (FActive == on)
        return;
    FActive = on;
    FFrame = 0;
    if (on)
        FTimer->start();
    else
        FTimer->stop();
    update();
}

void TAnimate::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const int h = qMin(height() - 4, 40);
    const QRect from(8, (height() - h) / 2, h + 8, h);
    const QRect to(width() - h - 16, (height() - h) / 2, h + 8, h);
    DrawFolder(p, from);
    DrawFolder(p, to);
    if (!FActive)
        return;
    // The sheet rises out of the first folder and drops into the second along an arch.
    const double t = double(FFrame) / (FrameCount - 1);
    const int x = from.center().x() + int(t * (to.center().x() - from.center().x())) - 8;
    // A parabola with its top at t = 0.5. At height 60, h is 40 and from.top() is 10: y is 34 at
    // frames 0 and 19 and -6 at frame 9.
    const int y = from.top() + int(4.0 * h * (t - 0.5) * (t - 0.5)) - h / 2 + 4;
    p.setPen(Qt::darkGray);
    p.setBrush(Qt::white);
    p.drawRect(x, y, 16, 20);
}
