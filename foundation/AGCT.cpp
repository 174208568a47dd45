/*
 * Supplies the exact-length stream calls, version check and text helpers that the archive units
 * build on. A short read or write becomes an EArchiveError carrying the caller's text.
 */
#include "foundation/AGCT.h"

void ArchiveWrite(TStream& AStream, const void* ABuffer, int64_t ACount, const char* AError)
{
    if (AStream.Write(ABuffer, ACount) != ACount)
        throw EArchiveError(QString::fromLatin1(AError));
}

void ArchiveRead(TStream& AStream, void* ABuffer, int64_t ACount, const char* AError)
{
    if (AStream.Read(ABuffer, ACount) != ACount)
        throw EArchiveError(QString::fromLatin1(AError));
}

void TArchiveCustomHeader::SaveToStream(TStream& AStream)
{
    ArchiveWrite(AStream, &FVersion, 4, "Write error.");
}

void TArchiveCustomHeader::LoadFromStream(TStream& AStream)
{
    ArchiveRead(AStream, &FVersion, 4, "Read error.");
    // CorrectVersion starts at 0, so it has to be set before loading or a header of version 102
    // would be refused. Older versions pass.
    if (FVersion > CorrectVersion)
        throw EArchiveError(QStringLiteral("Version error."));
}

QString RemoveTrailingBackslash(const QString& AText)
{
    if (AText.size() >= 256)
        throw ERangeError(QStringLiteral("Range check error"));
    const qsizetype n = AText.size();
    // The length test also keeps n - 2 in range. "DATA\" becomes "DATA", while "C:\" stays whole.
    if (n < 3 || !AText.endsWith(QLatin1Char('\\')) || AText[n - 2] == QLatin1Char(':'))
        return AText;
    return AText.left(n - 1);
}

QString RemoveLeadingBackslash(const QString& AText)
{
    return AText.startsWith(QLatin1Char('\\')) ? AText.mid(1) : AText;
}

QString AddTrailingBackslash(const QString& AText)
{
    // Empty text stays empty, so the archive root does not turn into a lone backslash.
    if (AText.isEmpty() || AText.endsWith(QLatin1Char('\\')))
        return AText;
    return AText + QLatin1Char('\\');
}

QString PadRight(const QString& AText, int AWidth)
{
    return AText.leftJustified(AWidth, QLatin1Char(' '));
}

QString PadLeft(const QString& AText, int AWidth)
{
    return AText.rightJustified(AWidth, QLatin1Char(' '));
}
