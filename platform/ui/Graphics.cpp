#include "platform/ui/Graphics.h"

#include "platform/rtl/SysUtils.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace {
int& ScreenDpiSetting()
{
    static int dpi = 0;
    return dpi;
}
} // namespace

int ScreenPixelsPerInch()
{
    if (ScreenDpiSetting() > 0)
        return ScreenDpiSetting();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return int(std::lround(screen->logicalDotsPerInch()));
    return 96;
}

int SetScreenPixelsPerInch(int dpi)
{
    const int previous = ScreenDpiSetting();
    ScreenDpiSetting() = dpi > 0 ? dpi : 0;
    return previous;
}

int TImageList::Add(const QPixmap& picture)
{
    if (picture.width() == FWidth && picture.height() == FHeight)
        FImages.append(picture);
    else
        FImages.append(picture.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    return Count() - 1;
}

QPixmap TImageList::Picture(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return FImages.at(index);
}

void TImageList::Draw(QPainter& canvas, int x, int y, int index) const
{
    if (index < 0 || index >= Count())
        return;
    canvas.drawPixmap(x, y, FImages.at(index));
}

QRect ProportionalRect(int pictureWidth, int pictureHeight, int x, int y, int w, int h)
{
    if (pictureWidth == 0 || pictureHeight == 0)
        return {};
    const double ratio = double(pictureWidth) / double(pictureHeight);
    int drawnWidth;
    int drawnHeight;
    if (pictureWidth > pictureHeight) {
        drawnWidth = w;
        drawnHeight = int(Trunc(w / ratio));
        if (drawnHeight > h) {
            drawnHeight = h;
            drawnWidth = int(Trunc(h * ratio));
        }
    } else {
        drawnHeight = h;
        drawnWidth = int(Trunc(h * ratio));
        if (drawnWidth > w) {
            drawnWidth = w;
            drawnHeight = int(Trunc(w / ratio));
        }
    }
    return QRect(x + (w - drawnWidth) / 2, y + (h - drawnHeight) / 2, drawnWidth, drawnHeight);
}
