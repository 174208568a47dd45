/*
 * Supplies the parts the archive's codecs build on: header reading and writing, the frame around a
 * whole-entry codec, plain copying and the choice of a codec by mode. A framed record is written
 * with a header first, then its data, and then the header again once the size is known. Reading
 * goes the other way: the header is checked, the data decoded, and the output length compared with
 * the stored size. Errors leave as exceptions, and the stream pointers held during a framed call
 * are cleared on both exits.
 */
#include "foundation/CBasic.h"

#include "foundation/CFast.h"
#include "foundation/CGZIP.h"
#include "foundation/CGood.h"

#include <algorithm>

const char* const CompressorCorruptText = "Archive Corrupt, extracted file corrupt";

namespace {
constexpr int16_t CompressorHeaderVersion = 100;
}

// Both fields are copied as they lie in memory, so the file's little-endian layout relies on a
// little-endian host.
void TCompressorHeader::LoadFromStream(TStream& AStream)
{
    if (AStream.Read(&FVersion, 2) != 2 || AStream.Read(&FCompressorType, 2) != 2)
        throw ECompressorHeaderError(QStringLiteral("Cannot read header"));
}

void TCompressorHeader::SaveToStream(TStream& AStream)
{
    if (AStream.Write(&FVersion, 2) != 2 || AStream.Write(&FCompressorType, 2) != 2)
        throw ECompressorHeaderError(QStringLiteral("Cannot write header"));
}

void TCompressorHeaderSized::SaveToStream(TStream& AStream)
{
    // Set again on every save, since loading a header overwrites both fields with what the stream
    // held.
    FVersion = CompressorHeaderVersion;
    FCompressorType = FType;
    TCompressorHeader::SaveToStream(AStream);
    // A size that did not reach the disk would leave a record that reads back as something else.
    if (AStream.Write(&FDataSize, 4) != 4)
        throw ECompressorHeaderError(QStringLiteral("Cannot write header"));
}

void TCompressorHeaderSized::LoadFromStream(TStream& AStream)
{
    TCompressorHeader::LoadFromStream(AStream);
    // Version and type are checked before the size is read, so a foreign record is refused before
    // its size field is taken for a length.
    if (FVersion != CompressorHeaderVersion)
        throw ECompressorHeaderError(QStringLiteral("Version error."));
    if (FCompressorType != FType)
        throw ECompressorHeaderError(QStringLiteral("Compressor type error."));
    // A record cut inside its size would otherwise decode as an empty file without complaint.
    if (AStream.Read(&FDataSize, 4) != 4)
        throw ECompressorHeaderError(QStringLiteral("Cannot read header"));
}

// The new header must be as long as the old one, since it overwrites it in place. With a header at
// 100 and Dest at 350, an 8-byte header replaces bytes 100 to 107 and Dest returns to 350, ready
// for the next record.
void RewriteHeader(TCompressorHeader& AHeader, TStream& Dest, int64_t AHeaderPosition)
{
    const int64_t endPos = Dest.Position();
    Dest.Seek(AHeaderPosition, TSeekOrigin::soBeginning);
    AHeader.SaveToStream(Dest);
    Dest.Seek(endPos, TSeekOrigin::soBeginning);
}

int32_t TCompressor::CompressBlock(const uint8_t*, QByteArray&, int32_t)
{
    throw EAbstractError(QStringLiteral("Abstract Error"));
}

int32_t TCompressor::DecompressBlock(const uint8_t*, QByteArray&, int32_t)
{
    throw EAbstractError(QStringLiteral("Abstract Error"));
}

void TCompressor::DoProgress(int32_t AOffset, int32_t ATotalSize, TIOAction AIOAction)
{
    // Calling an empty std::function would throw, so a compressor without a listener skips the
    // event.
    if (FOnProgress)
        FOnProgress(AOffset, ATotalSize, AIOAction);
}

void TStreamCompressor::CompressRecord(TStream& Source, TStream& Dest, int32_t ASourceSize,
                                       TCompressorHeaderSized& AHeader, const std::function<int64_t()>& AEncode)
{
    SourceStream = &Source;
    DestStream = &Dest;
    // Remembered because the record may start anywhere in Dest, for instance after earlier
    // entries.
    const int64_t headerPos = Dest.Position();
    // This first write reserves the header's space; its size field is replaced after encoding.
    AHeader.SaveToStream(Dest);
    AHeader.SetDataSize(ASourceSize);
    ProgressOffset = 0;
    ProgressSize = ASourceSize;
    DoProgress(0, ASourceSize, IORead);
    IOAction = IORead;
    try {
        AHeader.SetDataSize(int32_t(AEncode()));
    } catch (...) {
        // The pointers refer to the caller's streams and must not outlive the call. On this path
        // the header is not rewritten, so what Dest holds is not a finished record.
        SourceStream = DestStream = nullptr;
        throw;
    }
    RewriteHeader(AHeader, Dest, headerPos);
    DoProgress(ProgressSize, ProgressSize, IOWrite);
    SourceStream = DestStream = nullptr;
}

void TStreamCompressor::DecompressRecord(TStream& Source, TStream& Dest, int32_t ASourceSize,
                                         TCompressorHeaderSized& AHeader, const std::function<void()>& ADecode)
{
    SourceStream = &Source;
    DestStream = &Dest;
    SourceStreamStartPosition = int32_t(Source.Position());
    SourceStreamSize = ASourceSize;
    ProgressSize = ASourceSize;
    // Shared by the normal and the failing exit, so a listener gets the closing event in both
    // cases.
    auto finish = [this] {
        SourceStream = DestStream = nullptr;
        DoProgress(ProgressSize, ProgressSize, IOWrite);
    };
    try {
        AHeader.LoadFromStream(Source);
        ProgressOffset = 0;
        DoProgress(0, ASourceSize, IORead);
        // Taken as a base because Dest need not start empty: output running from 1000 to 1500 must
        // match a stored size of 500.
        const int64_t destStart = Dest.Position();
        IOAction = IORead;
        ADecode();
        if (Dest.Position() - destStart != AHeader.DataSize())
            throw ECompressorError(QString::fromLatin1(CompressorCorruptText));
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void CopyStreamBytes(TStream& Source, TStream& Dest, int64_t ACount)
{
    char buffer[65536];
    while (ACount > 0) {
        // Copies at most 64 KB per round: 150000 bytes go as 65536, 65536 and 18928.
        const int64_t n = std::min<int64_t>(ACount, sizeof buffer);
        Source.ReadBuffer(buffer, n);
        Dest.WriteBuffer(buffer, n);
        ACount -= n;
    }
}

void TCompressorNull::CompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize)
{
    DoProgress(0, ASourceSize, IOWrite);
    CopyStreamBytes(Source, Dest, ASourceSize);
    DoProgress(ASourceSize, ASourceSize, IOWrite);
}

void TCompressorNull::DecompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize)
{
    DoProgress(0, ASourceSize, IORead);
    CopyStreamBytes(Source, Dest, ASourceSize);
    DoProgress(ASourceSize, ASourceSize, IORead);
}

int32_t TCompressorNull::CompressBlock(const uint8_t* Source, QByteArray& Dest, int32_t ASourceSize)
{
    // QByteArray takes a negative length as a request to measure a zero-terminated string, so a
    // negative size is raised to 0.
    const int32_t n = std::max(ASourceSize, 0);
    Dest = QByteArray(reinterpret_cast<const char*>(Source), n);
    return ASourceSize;
}

int32_t TCompressorNull::DecompressBlock(const uint8_t* Source, QByteArray& Dest, int32_t ASourceSize)
{
    return CompressBlock(Source, Dest, ASourceSize);
}

// The mode comes as an int, so a byte read from an archive can be passed unchecked; the caller
// must test the result for null.
std::unique_ptr<TCompressor> CreateCompressor(int AMode)
{
    switch (AMode) {
    case cmStore:
        return std::make_unique<TCompressorNull>();
    case cmFast:
        return std::make_unique<TCompressorFast>();
    case cmGood:
        return std::make_unique<TCompressorGood>();
    case cmGZip:
        return std::make_unique<TCompressorGZip>();
    default:
        return nullptr;
    }
}
