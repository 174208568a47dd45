/*
 * Packs one entry into a record and unpacks it again, with the LZHUF coder pulling its input
 * through GetBytes and pushing its output through PutBytes. Both directions share the write buffer
 * and the source limits, so each run sets the limits and empties the buffer before the coder
 * starts. FlushWriteBuffer has to follow the coder, or the tail of the output stays in memory.
 */
#include "foundation/CGood.h"

#include "foundation/Lzh.h"

#include <cstring>

namespace {
constexpr int CompressorHeaderSize = 8;
// The decoder keeps a 16-bit bit buffer topped up, so a sound stream makes it read at most two bytes past
// its end; asking for more means the record is cut short or its size lies.
constexpr int MaxSourceOverrun = 2;
} // namespace

uint16_t TCompressorGood::GetBytes(void* ABuffer, uint16_t ACount)
{
    uint16_t wanted = ACount;
    // A record of 100 bytes leaves 92 after its header. With 10 of them left, a request for 64 is
    // cut to 10, so bytes of the next record are not taken.
    if (SourceLeft >= 0 && wanted > SourceLeft)
        wanted = uint16_t(SourceLeft);
    const uint16_t got = wanted > 0 ? uint16_t(SourceStream->Read(ABuffer, wanted)) : 0;
    if (SourceLeft >= 0)
        SourceLeft -= got;
    // Missing bytes add up over the whole run: two requests that each lack one byte pass, a third
    // raises.
    if (CountOverrun && got < ACount && (SourceOverrun += ACount - got) > MaxSourceOverrun)
        throw ECompressorError(QString::fromLatin1(CompressorCorruptText));
    ProgressOffset += got;
    if (ProgressOffset % 1000 == 0) {
        DoProgress(ProgressOffset, ProgressSize, IOAction);
        IOAction = IOAction == IORead ? IOWrite : IORead;
    }
    return got;
}

uint16_t TCompressorGood::PutBytes(const void* ABuffer, uint16_t ACount)
{
    // With 10000 bytes held, 300 more would make 10300, over 10240, so the buffer is written out
    // first. This also keeps the output in order when a larger block then bypasses the buffer.
    if (WriteBufferPosition + ACount > WriteBufferSize)
        FlushWriteBuffer();
    if (ACount > WriteBufferSize) {
        DestStream->WriteBuffer(ABuffer, ACount);
    } else {
        std::memcpy(WriteBuffer.data() + WriteBufferPosition, ABuffer, ACount);
        WriteBufferPosition += ACount;
    }
    return ACount;
}

void TCompressorGood::FlushWriteBuffer()
{
    if (WriteBufferPosition > 0) {
        if (DestStream->Write(WriteBuffer.data(), WriteBufferPosition) != WriteBufferPosition)
            throw ECompressorError(QStringLiteral("Cannot Flush Buffer"));
        WriteBufferPosition = 0;
    }
}

void TCompressorGood::CompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize)
{
    SourceLeft = -1;
    CountOverrun = false;
    WriteBufferPosition = 0;
    CompressRecord(Source, Dest, ASourceSize, FHeader, [this] {
        const int32_t consumed = LZHEncode([this](void* b, uint16_t n) { return GetBytes(b, n); },
                                           [this](const void* b, uint16_t n) { return PutBytes(b, n); });
        FlushWriteBuffer();
        return consumed;
    });
}

void TCompressorGood::DecompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize)
{
    WriteBufferPosition = 0;
    DecompressRecord(Source, Dest, ASourceSize, FHeader, [&] {
        // The decoder reads no further than the record when its size is known.
        SourceLeft = ASourceSize >= CompressorHeaderSize ? int64_t(ASourceSize) - CompressorHeaderSize : -1;
        SourceOverrun = 0;
        CountOverrun = true;
        LZHDecode(
            FHeader.OriginalDataSize(), [this](void* b, uint16_t n) { return GetBytes(b, n); },
            [this](const void* b, uint16_t n) { return PutBytes(b, n); });
        FlushWriteBuffer();
    });
}
