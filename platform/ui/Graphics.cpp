#include "platform/ui/Graphics.h"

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
