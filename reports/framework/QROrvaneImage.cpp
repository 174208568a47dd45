/*
 * Prints a picture, scaled in proportion, inside the item's rectangle. With automatic size on, a
 * new picture also sets the item's width and height, counting 96 picture pixels to the inch.
 */
#include "reports/framework/QROrvaneImage.h"

#include "reports/framework/OrvaneQRTools.h"

namespace {
// Layout pixels at 96 per inch in tenths of a millimetre.
double PixelsToTenths(int pixels)
{
    return pixels * 254.0 / 96.0;
}
} // namespace

TQROrvaneImage::TQROrvaneImage()
{
    // 105 pixels come to about 277.8 tenths of a millimetre.
    Width = PixelsToTenths(105);
    Height = PixelsToTenths(105);
}

void TQROrvaneImage::SetPicture(const QImage& picture)
{
    FPicture = picture;
    ImagePictureChanged();
}

void TQROrvaneImage::SetAutoSize(bool value)
{
    FAutoSize = value;
    ImagePictureChanged();
}

void TQROrvaneImage::SetCenter(bool value)
{
    if (FCenter == value)
        return;
    FCenter = value;
    ImagePictureChanged();
}

void TQROrvaneImage::SetStretch(bool value)
{
    if (FStretch == value)
        return;
    FStretch = value;
    ImagePictureChanged();
}

void TQROrvaneImage::ImagePictureChanged()
{
    // An empty picture leaves the former size, so the item does not collapse to nothing.
    if (FAutoSize && FPicture.width() > 0 && FPicture.height() > 0) {
        Width = PixelsToTenths(FPicture.width());
        Height = PixelsToTenths(FPicture.height());
    }
}

void TQROrvaneImage::Print(double ofsX, double ofsY)
{
    if (!Drawing())
        return;
    const QRect r = PrintRect(ofsX, ofsY);
    DrawPictureProportional(QRPrinter().Canvas(), FPicture, r.x(), r.y(), r.width(), r.height());
    // Painted after the picture, so the border stays on top.
    Frame.Paint(QRPrinter(), r);
}
