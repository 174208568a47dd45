#include "reports/draws/DrawPictures.h"

#include "controls/OrvaneDraw.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPicture>
#include <algorithm>
#include <cmath>

namespace {

bool IsRasterFormat(const QByteArray& format)
{
    static const QByteArray formats[] = {"png", "jpeg", "jpg", "bmp", "gif", "webp", "tiff", "tif",
                                         "ico", "cur",  "ppm", "pgm", "pbm", "tga", "wbmp"};
    for (const QByteArray& f : formats)
        if (format == f)
            return true;
    return false;
}

// The pixels a view's picture is drawn with at most: twice the layout resolution where that fits, so that
// it is sharp on paper without the memory of a full printer resolution; a long draw gets fewer.
constexpr double MaxPicturePixels = 24e6;

// The recording as a picture of its size in layout pixels.
TReportPicture PictureOf(const QPicture* recording, int width, int height)
{
    if (!recording || width <= 0 || height <= 0)
        return TReportPicture();
    TReportPicture picture(width, height);
    const double scale = std::min(2.0, std::sqrt(MaxPicturePixels / (double(width) * height)));
    QImage image(std::max(1, int(width * scale)), std::max(1, int(height * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.scale(double(image.width()) / width, double(image.height()) / height);
        painter.drawPicture(0, 0, *recording);
    }
    picture.Canvas().StretchImage(QRectF(0, 0, width, height), image, image.rect());
    return picture;
}

} // namespace

QImage LoadRasterPicture(const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return QImage();
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead() || !IsRasterFormat(reader.format().toLower()))
        return QImage();
    return reader.read();
}

TReportPicture TOrvaneDrawPrintView::PaintToPicture()
{
    const std::unique_ptr<QPicture> recording = FView->PaintToMetaFile();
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
