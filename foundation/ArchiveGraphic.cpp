#include "foundation/ArchiveGraphic.h"

#include "foundation/Archive.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/Stream.h"
#include "platform/rtl/StringList.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace {
// The format the data starts like. Qt finds the format of unnamed data by loading every image format plugin
// it has and asking each (TIFF, WebP, ICNS... and their libraries): a good part of the start, for a splash
// picture that is a bitmap. The formats the archive holds are told by their first bytes, so that only the one
// reader loads; other data is left to Qt's own search.
const char* PictureFormatOf(const QByteArray& data)
{
    if (data.startsWith("BM"))
        return "BMP";
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return "PNG";
    if (data.startsWith("\xff\xd8\xff"))
        return "JPEG";
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return "GIF";
    return nullptr;
}
} // namespace

void LoadGraphicFromArchive(QImage& graphic, const QString& name)
{
    TMemoryStream stream;
    ExtractFromSystemArchive(name, stream); // nothing is written for a missing member
    // The format (BMP, PNG, JPEG) comes from the data itself; an empty stream gives an empty picture.
    graphic = QImage();
    if (stream.Size() == 0)
        return;
    const QByteArray& data = stream.Data();
    const char* format = PictureFormatOf(data);
    // Data that only starts like a format is still read the way Qt finds it.
    if (!format || !graphic.loadFromData(data, format))
        graphic.loadFromData(data);
}

void LoadStringsFromArchive(TStringList& strings, const QString& name)
{
    TMemoryStream stream;
    ExtractFromSystemArchive(name, stream);
    strings.SetText(TEncoding::DecodeText(stream.Data(), TEncoding::UTF8()));
}

void LoadJPEGFromArchive(QImage& picture, const QString& name)
{
    TMemoryStream stream;
    ExtractFromSystemArchive(name, stream);
    picture = QImage();
    if (stream.Size() > 0)
        picture.loadFromData(stream.Data(), "JPEG");
}

void LoadStreamFromArchive(TMemoryStream& stream, const QString& name)
{
    if (ExtractFromSystemArchive(name, stream))
        stream.SetPosition(0);
}

bool IsValidArchive(const QString& fileName)
{
    TArchive archive;
    archive.Open(fileName);
    bool valid = true;
    for (int32_t i = 0; i < archive.FAT().Count() && valid; ++i) {
        TMemoryStream member;
        try {
            archive.ExtractFileToStream(member, i);
            valid = member.Size() == archive.FAT().Files(i)->Size();
        } catch (const Exception&) {
            valid = false;
        }
    }
    return valid;
}

QString SystemArchiveProblem()
{
    return SystemArchiveProblem(ProgramFolder());
}

QString SystemArchiveProblem(const QString& folder)
{
    const QString file = QDir(folder).filePath(QString::fromLatin1(SystemArchiveName));
    if (!QFileInfo(file).isFile())
        return QStringLiteral("The system data file %1 was not found in %2.\r\nPictures and templates are missing "
                              "until it is put there.")
            .arg(QLatin1String(SystemArchiveName), QDir::toNativeSeparators(folder));
    bool valid = false;
    try {
        valid = IsValidArchive(file);
    } catch (const std::exception&) {
        valid = false;
    }
    if (valid)
        return QString();
    return QStringLiteral("The system data file %1 cannot be read.\r\nPictures and templates are missing until it "
                          "is replaced.")
        .arg(QDir::toNativeSeparators(file));
}
