/*
 * Packs message text into gzip members of UTF-8 and unpacks them again, either whole or only up to
 * a given head size. The whole-text path works through memory streams, while the head path drives
 * zlib itself so that it can stop once its buffer is full. Damage and emptiness both come back as
 * an empty text, so a caller tells them apart by whether the payload had any bytes.
 */
#include "network/TextCodec.h"

#include "foundation/CGZIP.h"

#include <QStringDecoder>
#include <zlib.h>

std::unique_ptr<TMemoryStream> CompressText(const QString& AText)
{
    auto result = std::make_unique<TMemoryStream>();
    if (AText.isEmpty())
        return result;
    TMemoryStream source(AText.toUtf8());
    GZipCompressStream(source, *result);
    result->SetPosition(0);
    return result;
}

QString DecompressText(TStream& AStream, int AMaxSize)
{
    if (AStream.Size() == 0)
        return QString();
    TMemoryStream target;
    try {
        // Rewinds first, so that the member is read from its start wherever the caller left the
        // position.
        AStream.SetPosition(0);
        GZipDecompressStream(AStream, target, AMaxSize);
    } catch (const std::exception&) {
        return QString();
    }
    // Stateless, so that a character cut off at the very end counts as an error.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(target.Data());
    if (decoder.hasError())
        return QString();
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString DecompressTextHead(const QByteArray& APayload, int AHeadSize, bool& AWhole)
{
    AWhole = false;
    if (APayload.isEmpty()) {
        AWhole = true;
        return QString();
    }
    z_stream zs{};
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) // a gzip wrapper only
        return QString();
    QByteArray head(AHeadSize, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(APayload.constData()));
    zs.avail_in = uInt(APayload.size());
    zs.next_out = reinterpret_cast<Bytef*>(head.data());
    zs.avail_out = uInt(head.size());
    // With a head of 65536, a member of 300 bytes ends in Z_STREAM_END with 65236 bytes of room
    // left, and the head is cut to 300; a member of 100000 fills the buffer and leaves avail_out
    // at 0.
    const int rc = inflate(&zs, Z_FINISH);
    head.truncate(head.size() - qsizetype(zs.avail_out));
    inflateEnd(&zs);
    // Z_STREAM_END has checked the member's CRC; a full buffer is a head; anything else is damage.
    if (rc == Z_STREAM_END)
        AWhole = true;
    else if (zs.avail_out != 0 || (rc != Z_OK && rc != Z_BUF_ERROR))
        return QString();
    // Stateful: a sequence cut by the head's end waits for bytes that never come, and is no error.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           AWhole ? QStringDecoder::Flag::Stateless : QStringDecoder::Flag::Default);
    QString text = decoder.decode(head);
    if (decoder.hasError())
        return QString();
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
