/*
 * Writes and reads texts as a count followed by the payload. The stream routines go through
 * WriteChecked, ReadChecked or ReadPayload, which turn a short transfer into an exception. Nothing
 * is rewound, so after a failure the stream stays wherever the failed call left it.
 */
#include "foundation/CStream.h"

#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace {
void WriteChecked(TStream& AStream, const void* ABuffer, int64_t ACount)
{
    if (ACount > 0 && AStream.Write(ABuffer, ACount) != ACount)
        throw EWriteError(QString());
}

void ReadChecked(TStream& AStream, void* ABuffer, int64_t ACount)
{
    if (ACount > 0 && AStream.Read(ABuffer, ACount) != ACount)
        throw EReadError(QString());
}

// Reads ACount payload bytes. The count comes from the file, so the text grows with what actually
// arrives instead of being sized from the count up front: a lying count fails at the stream's end.
QByteArray ReadPayload(TStream& AStream, int64_t ACount)
{
    constexpr int64_t Piece = 65536;
    QByteArray out;
    // A count of 100000 is read as 65536 and then 34464 bytes; 0 or less runs no pass and gives an
    // empty array.
    while (ACount > 0) {
        const int64_t n = std::min(ACount, Piece);
        const qsizetype at = out.size();
        out.resize(at + qsizetype(n));
        const int64_t got = AStream.Read(out.data() + at, n);
        if (got != n)
            throw EReadError(QString());
        ACount -= n;
    }
    return out;
}
} // namespace

void StreamWriteShortString(const QString& AText, TStream& AStream)
{
    // 255 is the most the one-byte prefix can hold. The check comes before the first write, so a
    // refused text leaves the stream untouched.
    if (AText.size() > 255)
        throw Exception(QStringLiteral("Strings longer than 255 characters cannot be converted."));
    const QByteArray bytes = ToWindows1252(AText);
    const uint8_t length = uint8_t(bytes.size());
    WriteChecked(AStream, &length, 1);
    WriteChecked(AStream, bytes.constData(), length);
}

void StreamReadShortString(TStream& AStream, QString& AResult)
{
    uint8_t length = 0;
    ReadChecked(AStream, &length, 1);
    AResult = FromWindows1252(ReadPayload(AStream, length));
}

void StreamWriteUnicodeString(const QString& AText, TStream& AStream)
{
    const int32_t count = int32_t(AText.size());
    WriteChecked(AStream, &count, 4);
    WriteChecked(AStream, AText.utf16(), int64_t(count) * 2);
}

void StreamReadUnicodeString(TStream& AStream, QString& AResult)
{
    int32_t count = 0;
    ReadChecked(AStream, &count, 4);
    // Cleared before the payload is read, so a payload cut short leaves an empty text, whereas the
    // other two readers keep the caller's old text in that case.
    AResult.clear();
    if (count <= 0)
        return;
    // Widened before doubling: a count of 1073741824 makes 2147483648 bytes, which an int32 cannot
    // hold.
    const QByteArray bytes = ReadPayload(AStream, int64_t(count) * 2);
    AResult = QString(reinterpret_cast<const QChar*>(bytes.constData()), count);
}

void StreamWriteAnsiString(const QByteArray& AText, TStream& AStream)
{
    const int32_t length = int32_t(std::min<qsizetype>(AText.size(), 255));
    WriteChecked(AStream, &length, 4);
    WriteChecked(AStream, AText.constData(), length);
}

void StreamReadAnsiString(TStream& AStream, QByteArray& AResult)
{
    int32_t length = 0;
    ReadChecked(AStream, &length, 4);
    AResult = length <= 0 ? QByteArray() : ReadPayload(AStream, length);
}
