#include "network/TextCodec.h"

#include "foundation/CGZIP.h"

#include <QStringDecoder>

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
        AStream.SetPosition(0);
        GZipDecompressStream(AStream, target, AMaxSize);
    } catch (const std::exception&) {
        return QString();
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(target.Data());
    if (decoder.hasError())
        return QString();
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}
