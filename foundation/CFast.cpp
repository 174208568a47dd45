/*
 * Cuts the source into chunks, compresses them independently and stores them as length-prefixed
 * blocks. The stream methods put a header in front, whose size is filled in after the last block;
 * the block methods work in memory without a header. Both pairs go through CompressChunk and
 * DecompressChunk, which hold the size limits. The stream methods report failure by exception,
 * whereas the block methods turn exceptions derived from Exception into -1.
 */
#include "foundation/CFast.h"

#include "foundation/LZRW1KH.h"

#include <algorithm>
#include <cstring>

// Work space for the block methods, large enough for one compressed or one unpacked chunk; the
// stream methods allocate their own.
TCompressorFast::TCompressorFast() : Buffer(LZRW1KHBufferSize) {}

// Dest must have room for LZRW1KHBufferSize bytes, since a block can come out longer than its
// chunk.
int32_t TCompressorFast::CompressChunk(const uint8_t* Source, uint8_t* Dest, int32_t ASourceSize)
{
    if (ASourceSize > LZRW1KHMaxChunk)
        throw ECompressorError(QStringLiteral("Chuck size too large."));
    return LZRW1KHCompress(Source, Dest, ASourceSize);
}

int32_t TCompressorFast::DecompressChunk(const uint8_t* Source, uint8_t* Dest, int32_t ASourceSize)
{
    if (ASourceSize > LZRW1KHBufferSize)
        throw ECompressorError(QStringLiteral("Chunk size too large."));
    // The last argument is the capacity of Dest, so callers must pass a buffer of at least
    // LZRW1KHBufferSize bytes. A negative result means the block could not be decoded.
    const int32_t n = LZRW1KHDecompress(Source, Dest, ASourceSize, LZRW1KHBufferSize);
    if (n < 0)
        throw ECompressorError(QString::fromLatin1(CompressorCorruptText));
    return n;
}

void TCompressorFast::CompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize)
{
    std::vector<uint8_t> input(LZRW1KHBufferSize), output(LZRW1KHBufferSize);
    // Kept for RewriteHeader, because the packed size is unknown until all blocks are written.
    const int64_t headerPos = Dest.Position();
    FHeader.SaveToStream(Dest);
    const int64_t dataPos = Dest.Position();
    int32_t done = 0;
    while (done < ASourceSize) {
        DoProgress(done, ASourceSize, IORead);
        // A source of 70000 bytes gives chunks of 32768, 32768 and 4464 bytes when the reads are
        // full.
        const int32_t wanted = std::min(ASourceSize - done, LZRW1KHMaxChunk);
        // A short read is accepted and simply makes a smaller chunk; getting nothing before
        // ASourceSize is reached is an error.
        const int32_t got = int32_t(Source.Read(input.data(), wanted));
        if (got <= 0)
            throw EStreamError(QStringLiteral("Unexpected EOF."));
        const int32_t blockLength = CompressChunk(input.data(), output.data(), got);
        DoProgress(done, ASourceSize, IOWrite);
        if (Dest.Write(&blockLength, 4) != 4 || Dest.Write(output.data(), blockLength) != blockLength)
            throw EStreamError(QStringLiteral("Write Error."));
        done += got;
    }
    // Counts the 4-byte length fields too: two blocks of 1000 and 500 bytes give 1508.
    // DecompressStream counts the same way to find the end.
    FHeader.SetPackedDataSize(int32_t(Dest.Position() - dataPos));
    RewriteHeader(FHeader, Dest, headerPos);
    DoProgress(ASourceSize, ASourceSize, IOWrite);
}

void TCompressorFast::DecompressStream(TStream& Source, TStream& Dest, int32_t)
{
    std::vector<uint8_t> block(LZRW1KHBufferSize), output(LZRW1KHBufferSize);
    FHeader.LoadFromStream(Source);
    const int32_t packed = FHeader.PackedDataSize();
    int64_t done = 0;
    while (done < packed) {
        DoProgress(int32_t(done), packed, IORead);
        int32_t blockLength = 0;
        if (Source.Read(&blockLength, 4) != 4)
            throw EStreamError(QStringLiteral("Read Error."));
        // Checked before the block is read: a length field is outside input and sizes the read.
        if (blockLength > LZRW1KHBufferSize)
            throw ECompressorError(QStringLiteral("Chunk size too large."));
        // A negative length must not reach the read below, where it would serve as a byte count.
        if (blockLength < 0)
            throw ECompressorError(QString::fromLatin1(CompressorCorruptText));
        if (Source.Read(block.data(), blockLength) != blockLength)
            throw EStreamError(QStringLiteral("Read Error."));
        // Held in 64 bits so that adding a block length cannot overflow near the int32 limit.
        done += int64_t(blockLength) + 4;
        const int32_t n = DecompressChunk(block.data(), output.data(), blockLength);
        // The last block may run past the promised size, so the reported offset is capped at the
        // total.
        DoProgress(int32_t(std::min<int64_t>(done, packed)), packed, IOWrite);
        if (Dest.Write(output.data(), n) != n)
            throw EStreamError(QStringLiteral("Write Error."));
    }
    DoProgress(int32_t(std::min<int64_t>(done, packed)), packed, IOWrite);
}

// Empty input yields an empty Dest and 0, which differs from the -1 of a failure.
int32_t TCompressorFast::CompressBlock(const uint8_t* Source, QByteArray& Dest, int32_t ASourceSize)
{
    Dest.clear();
    try {
        for (int32_t done = 0; done < ASourceSize;) {
            const int32_t n = std::min(ASourceSize - done, LZRW1KHMaxChunk);
            const int32_t blockLength = CompressChunk(Source + done, Buffer.data(), n);
            Dest.append(reinterpret_cast<const char*>(&blockLength), 4);
            Dest.append(reinterpret_cast<const char*>(Buffer.data()), blockLength);
            done += n;
        }
    } catch (const Exception&) {
        return -1;
    }
    return int32_t(Dest.size());
}

// Walks the blocks until the input is used up. On -1, Dest may still hold the chunks decoded
// before the failure, so the result must be tested before Dest is used.
int32_t TCompressorFast::DecompressBlock(const uint8_t* Source, QByteArray& Dest, int32_t ASourceSize)
{
    Dest.clear();
    try {
        int64_t used = 0;
        while (used < ASourceSize) {
            if (ASourceSize - used < 4)
                return -1;
            int32_t blockLength = 0;
            // memcpy is used because a length field can fall on an unaligned address after an
            // odd-sized block.
            std::memcpy(&blockLength, Source + used, 4);
            // The block must fit in what remains after its length field: with 100 input bytes and
            // used at 60, the largest accepted length is 36.
            if (blockLength < 0 || blockLength > ASourceSize - used - 4)
                return -1;
            const int32_t n = DecompressChunk(Source + used + 4, Buffer.data(), blockLength);
            Dest.append(reinterpret_cast<const char*>(Buffer.data()), n);
            used += 4 + int64_t(blockLength);
        }
    } catch (const Exception&) {
        return -1;
    }
    return int32_t(Dest.size());
}
