/*
 * Provides drawing basics: the screen resolution, an image list, fitting a picture into a box,
 * colour conversions and pie slices. The image list takes ready pictures through Add or has a
 * callback make them when Picture or Draw first needs them. Colours hold red in the low byte,
 * green in the second and blue in the third.
 */
#include "platform/ui/Graphics.h"

#include "platform/rtl/SysUtils.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace {
int& ScreenDpiSetting()
{
    static int dpi = 0;
    return dpi;
}
} // namespace

// A resolution set by SetScreenPixelsPerInch wins over the primary screen's; 96 serves when there
// is no GUI application or no screen.
int ScreenPixelsPerInch()
{
    if (ScreenDpiSetting() > 0)
        return ScreenDpiSetting();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return int(std::lround(screen->logicalDotsPerInch()));
    return 96;
}

// Returns 0 when no override was set; passing that 0 back later returns to the screen's own value.
int SetScreenPixelsPerInch(int dpi)
{
    const int previous = ScreenDpiSetting();
    ScreenDpiSetting() = dpi > 0 ? dpi : 0;
    return previous;
}

QPixmap TImageList::Fitted(const QPixmap& picture) const
{
    if (picture.width() == FWidth && picture.height() == FHeight)
        return picture;
    return picture.scaled(FWidth, FHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

int TImageList::Add(const QPixmap& picture)
{
    FImages.append(Fitted(picture));
    // FUnmade runs parallel to FImages, one flag per picture, because Made looks up both with the
    // same index.
    FUnmade.push_back(false);
    return Count() - 1;
}

void TImageList::SetPictures(int count, std::function<QPixmap(int)> make)
{
    // Must come before FMake is set, as Clear drops the callback.
    Clear();
    FMake = std::move(make);
    FImages.resize(std::max(count, 0));
    FUnmade.assign(size_t(FImages.size()), true);
}

void TImageList::Clear()
{
    FImages.clear();
    FUnmade.clear();
    FMake = nullptr;
}

// The index must be in range; Picture and Draw check it first. The reference points into FImages,
// so use it before the list changes.
const QPixmap& TImageList::Made(int index) const
{
    if (FUnmade[size_t(index)]) {
        // Cleared before the callback runs, so a callback that asks for its own index gets the
        // still empty picture instead of recursing without end.
        FUnmade[size_t(index)] = false;
        if (FMake)
            FImages[index] = Fitted(FMake(index));
    }
    return FImages.at(index);
}

QPixmap TImageList::Picture(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    return Made(index);
}

void TImageList::Draw(QPainter& canvas, int x, int y, int index) const
{
    if (index < 0 || index >= Count())
        return;
    canvas.drawPixmap(x, y, Made(index));
}

// Fills the box along the picture's longer side, and switches to the other side if the result
// would stick out. A 200 x 100 picture in a 50 x 20 box first gets 50 x 25, which is too high,
// then 40 x 20, centred with 5 pixels free on the left and right. A picture without width or
// height gives an empty rectangle, which also avoids dividing by zero.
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

TColor LightenColor(TColor color, int percent)
{
    const double share = std::min(percent, 100) / 100.0;
    // Moves a channel by the given share of its distance to 255: at 50 percent, 55 becomes 155 and
    // 255 stays.
    const auto lighten = [share](int c) { return int(std::nearbyint(c + share * (255 - c))); };
    return RGB(lighten(int(color & 0xFF)), lighten(int((color >> 8) & 0xFF)), lighten(int((color >> 16) & 0xFF)));
}

namespace {

struct NamedColorEntry {
    const char* name;
    TColor color;
};
constexpr NamedColorEntry NamedColorTable[] = {
    {"clBlack", RGB(0, 0, 0)},          {"clMaroon", RGB(128, 0, 0)},    {"clGreen", RGB(0, 128, 0)},
    {"clOlive", RGB(128, 128, 0)},      {"clNavy", RGB(0, 0, 128)},      {"clPurple", RGB(128, 0, 128)},
    {"clTeal", RGB(0, 128, 128)},       {"clGray", RGB(128, 128, 128)},  {"clSilver", RGB(192, 192, 192)},
    {"clRed", RGB(255, 0, 0)},          {"clLime", RGB(0, 255, 0)},      {"clYellow", RGB(255, 255, 0)},
    {"clBlue", RGB(0, 0, 255)},         {"clFuchsia", RGB(255, 0, 255)}, {"clAqua", RGB(0, 255, 255)},
    {"clWhite", RGB(255, 255, 255)},
};

} // namespace

QString ColorToString(TColor color)
{
    for (const NamedColorEntry& entry : NamedColorTable)
        if (entry.color == color)
            return QString::fromLatin1(entry.name);
    // The digits read blue, green, red, since red is the low byte: red 1, green 2, blue 3 gives
    // "$00030201". StringToColor reads this form back.
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

TColor StringToColor(const QString& text)
{
    for (const NamedColorEntry& entry : NamedColorTable)
        if (text.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.color;
    bool ok = false;
    // Parsed in 64 bits, so that "$FFFFFFFF" fits and a larger or negative number reaches the
    // range check instead of wrapping.
    const qlonglong value = text.startsWith(QLatin1Char('$')) ? text.mid(1).toLongLong(&ok, 16) : text.toLongLong(&ok, 10);
    if (!ok || value < 0 || value > 0xFFFFFFFFLL)
        throw EConvertError(QStringLiteral("'%1' is not a valid colour value").arg(text));
    return TColor(value);
}

namespace {

// The direction of a point seen from the centre, in degrees counter-clockwise from three o'clock.
double PieSliceDirection(const QPoint& centre, const QPoint& point)
{
    return std::atan2(double(centre.y() - point.y()), double(point.x() - centre.x())) * 180.0 / M_PI;
}

} // namespace

// Takes angles in degrees clockwise from twelve o'clock, while drawPie counts counter-clockwise
// from three o'clock in sixteenths of a degree. From 0 to 90, the end point lies at three o'clock
// and the start point at twelve, so from is 0, span is 90 and drawPie gets 0 and 1440.
void DrawPieSlice(QPainter& painter, const QPoint& centre, int radius, double startAngle, double endAngle)
{
    auto pointAt = [&](double angle) {
        const double radians = angle * M_PI / 180.0;
        return QPoint(centre.x() + int(std::nearbyint(radius * std::sin(radians))),
                      centre.y() - int(std::nearbyint(radius * std::cos(radians))));
    };
    // The system's pie runs counter-clockwise from its first point to its second: from the end point back
    // to the start point.
    const double from = PieSliceDirection(centre, pointAt(endAngle));
    double span = std::fmod(PieSliceDirection(centre, pointAt(startAngle)) - from, 360.0);
    // The difference turns negative where the directions jump from 180 to -180: a slice from 180
    // to 270 gives -90 - 180 = -270, which becomes 90. Coinciding points give 0, which becomes the
    // whole circle, as for 0 to 360.
    if (span <= 0)
        span += 360.0;
    painter.drawPie(QRect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                    int(std::nearbyint(from * 16)), int(std::nearbyint(span * 16)));
}
