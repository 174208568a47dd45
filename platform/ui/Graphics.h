#pragma once
// Colours as the system stores them and the image lists that windows share.
#include <QColor>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

// An RGB colour value: red in the lowest byte, then green, then blue; always drawn opaque.
using TColor = uint32_t;

constexpr TColor RGB(int r, int g, int b)
{
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}
inline QColor ColorToQColor(TColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
inline TColor QColorToColor(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// The stored text of a colour: its name where it has one ("clBlue"), else "$" and eight hexadecimal digits
// with blue in the high byte ("$000080FF" is orange).
QString ColorToString(TColor color);
// The inverse, which also takes decimal numbers ("255" is clRed); raises EConvertError for any other text.
TColor StringToColor(const QString& text);

// The colour moved towards white by percent (at most 100): each of red, green and blue becomes
// c + percent/100 × (255 - c), rounded half to even.
TColor LightenColor(TColor color, int percent);

// The pie slice of the circle around centre that runs clockwise from startAngle to endAngle (degrees, counted
// clockwise from twelve o'clock), drawn with the painter's pen and brush. The slice is bounded by the lines to
// the points of both angles rounded to whole pixels; equal angles draw the whole circle.
void DrawPieSlice(QPainter& painter, const QPoint& centre, int radius, double startAngle, double endAngle);

// The box a picture of pictureWidth × pictureHeight takes when drawn as large as fits into (x, y, w, h), its
// aspect ratio kept and centred (sizes truncated); empty for a picture without width or height.
QRect ProportionalRect(int pictureWidth, int pictureHeight, int x, int y, int w, int h);

// Line styles as the system stores them (in this order).
enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate };

// Screen pixels per inch: the primary screen's logical resolution (96 without a screen) unless set.
int ScreenPixelsPerInch();
// Sets the screen resolution the program scales to (0 reads the screen again); returns the previous setting.
int SetScreenPixelsPerInch(int dpi);

// Pictures of one size, addressed by index; windows hand the same list to several controls.
class TImageList {
  public:
    TImageList(int width = 16, int height = 16) : FWidth(width), FHeight(height) {}
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return int(FImages.size()); }
    // Pictures of another size are scaled to the list's size; returns the new index.
    int Add(const QPixmap& picture);
    // Replaces the pictures by count pictures that make(index) paints when one is first drawn or asked
    // for: a list of some hundred pictures, of which a window shows a few, costs nothing to fill.
    void SetPictures(int count, std::function<QPixmap(int)> make);
    void Clear();
    // An index outside the list gives a null pixmap.
    QPixmap Picture(int index) const;
    // Draws picture index with its top-left corner at (x, y); nothing for an index outside the list.
    void Draw(QPainter& canvas, int x, int y, int index) const;

  private:
    const QPixmap& Made(int index) const;
    QPixmap Fitted(const QPixmap& picture) const;

    int FWidth;
    int FHeight;
    mutable QList<QPixmap> FImages;
    // The pictures still to be made by FMake, by index.
    mutable std::vector<bool> FUnmade;
    std::function<QPixmap(int)> FMake;
};
