#pragma once
#include <QImage>
#include <QString>

// A picture named by the tournament file (a logo, banner or footer), read only when its content is a raster
// format: vector files would run a renderer over outside content. A null image when the name (blanks
// trimmed) is empty, is no file, or is not such a picture.
QImage LoadRasterPicture(const QString& fileName);
