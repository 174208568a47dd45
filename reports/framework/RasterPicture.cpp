/*
 * Turns a file name into an image, or a null image when the name, the detected format or the
 * decoding fails.
 */
#include "reports/framework/RasterPicture.h"

#include <QFileInfo>
#include <QImageReader>

namespace {
bool IsRasterFormat(const QByteArray& format)
{
    static const QByteArray formats[] = {"png", "jpeg", "jpg", "bmp", "gif",  "webp", "tiff", "tif", "ico",
                                         "cur", "ppm",  "pgm", "pbm", "tga", "wbmp", "icns", "mng"};
    for (const QByteArray& f : formats)
        if (format == f)
            return true;
    return false;
}
} // namespace

QImage LoadRasterPicture(const QString& fileName)
{
    const QString name = fileName.trimmed();
    if (name.isEmpty() || !QFileInfo(name).isFile())
        return QImage();
    QImageReader reader(name);
    // The extension is ignored, so vector content saved as logo.png reports its real format and is
    // refused by the list.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead() || !IsRasterFormat(reader.format().toLower()))
        return QImage();
    return reader.read();
}
