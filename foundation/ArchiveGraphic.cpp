#include "foundation/ArchiveGraphic.h"

#include "foundation/Archive.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"

#include <QImage>

void LoadGraphicFromArchive(QImage& graphic, const QString& name)
{
    TMemoryStream stream;
    ExtractFromSystemArchive(name, stream); // nothing is written for a missing member
    // The format (BMP, PNG, JPEG) comes from the data itself; an empty stream gives an empty picture.
    graphic = QImage();
    if (stream.Size() > 0)
        graphic.loadFromData(stream.Data());
}

void LoadStringsFromArchive(TStringList& strings, const QString& name)
{
    TMemoryStream stream;
    ExtractFromSystemArchive(name, stream);
    strings.SetText(TEncoding::DecodeText(stream.Data(), TEncoding::UTF8()));
}
