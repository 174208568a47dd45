/*
 * Wraps zlib's streaming calls for three formats: gzip files, plain zlib streams and the archive's
 * gzip-mode records. All of them run through Deflate and Inflate, which move data in 32 KB pieces
 * and differ per format by the window bits passed in. The gzip functions add their own header and
 * a trailer with CRC-32 and length, so they use raw deflate. Records use the zlib format inside
 * the frame of TStreamCompressor. zlib's error codes become exceptions in ZLibCheck, and the gzip
 * reader reports them as "Data error".
 */
#include "foundation/CGZIP.h"

#include <vector>
#include <zlib.h>

namespace {
constexpr int ChunkSize = 32768;
// zlib reads negative window bits as raw deflate without header or checksum; the positive value
// below adds the zlib header and Adler-32.
constexpr int RawDeflate = -15;
constexpr int ZLibFormat = 15;
constexpr double UnixDateDelta = 25569.0;
constexpr double SecsPerDay = 86400.0;

int ZLibLevel(TZCompressionLevel ALevel)
{
    switch (ALevel) {
    case zcNone:
        return 0;
    case zcFastest:
        return 1;
    case zcDefault:
        return Z_DEFAULT_COMPRESSION;
    case zcMax:
        return 9;
    }
    // Reached for a value outside the enumeration, for instance one made by a cast.
    return Z_DEFAULT_COMPRESSION;
}

// Ties deflateEnd to scope, so zlib's memory is released when a read or write throws. If
// deflateInit2 fails, the constructor throws and the destructor does not run.
struct DeflateStream {
    z_stream zs{};
    DeflateStream(int level, int windowBits)
    {
        ZLibCheck(deflateInit2(&zs, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY));
    }
    ~DeflateStream() { deflateEnd(&zs); }
};

struct InflateStream {
    z_stream zs{};
    explicit InflateStream(int windowBits) { ZLibCheck(inflateInit2(&zs, windowBits)); }
    ~InflateStream() { inflateEnd(&zs); }
};

// Deflates the source from its position to its end into Dest; the CRC-32 and count of the input bytes
// come back when asked for.
void Deflate(TStream& Source, TStream& Dest, int level, int windowBits, uLong* crc = nullptr, uint32_t* count = nullptr)
{
    DeflateStream d(level, windowBits);
    std::vector<Bytef> in(ChunkSize), out(ChunkSize);
    int flush = Z_NO_FLUSH;
    do {
        const int64_t n = Source.Read(in.data(), ChunkSize);
        if (crc)
            *crc = crc32(*crc, in.data(), uInt(n));
        if (count)
            *count += uint32_t(n);
        // The end is recognized by a read of 0 bytes, so short reads do no harm. A 40000-byte
        // source read in full pieces gives 32768, 7232 and 0, and the last pass flushes what zlib
        // still holds.
        flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
        d.zs.next_in = in.data();
        d.zs.avail_in = uInt(n);
        do {
            d.zs.next_out = out.data();
            d.zs.avail_out = ChunkSize;
            const int rc = deflate(&d.zs, flush);
            // If the previous call exactly filled the output buffer, the next may find nothing to
            // do and return Z_BUF_ERROR, which is harmless here.
            if (rc != Z_BUF_ERROR)
                ZLibCheck(rc);
            Dest.WriteBuffer(out.data(), ChunkSize - d.zs.avail_out);
        } while (d.zs.avail_out == 0);
    } while (flush != Z_FINISH);
}

// Inflates one stream from the source's position into Dest and leaves the source right after the
// compressed data. False when the output would pass maxSize (0 or more); nothing past it is written.
// zlib's failures raise through ZLibCheck; data that stop before the stream's end give "buffer error".
bool Inflate(TStream& Source, TStream& Dest, int windowBits, int64_t maxSize, uLong* crc = nullptr,
             int64_t* total = nullptr)
{
    InflateStream z(windowBits);
    std::vector<Bytef> in(ChunkSize), out(ChunkSize);
    int64_t written = 0;
    for (;;) {
        const int64_t n = Source.Read(in.data(), ChunkSize);
        const int flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.zs.next_in = in.data();
        z.zs.avail_in = uInt(n);
        int rc = Z_OK;
        do {
            z.zs.next_out = out.data();
            z.zs.avail_out = ChunkSize;
            rc = inflate(&z.zs, flush);
            // Z_NEED_DICT is positive and would pass ZLibCheck, but no dictionary is available, so
            // it is treated as bad data.
            if (rc == Z_NEED_DICT)
                rc = Z_DATA_ERROR;
            if (rc == Z_BUF_ERROR && flush == Z_NO_FLUSH)
                break; // this piece is used up
            ZLibCheck(rc);
            const int64_t produced = ChunkSize - z.zs.avail_out;
            // Tested before the write, so Dest never exceeds the limit. With maxSize 40000 and
            // 32768 bytes written, a further 10000 would make 42768, and the call returns false
            // with the first 32768 left in Dest. A negative maxSize means no limit.
            if (maxSize >= 0 && written + produced > maxSize)
                return false;
            if (crc)
                *crc = crc32(*crc, out.data(), uInt(produced));
            Dest.WriteBuffer(out.data(), produced);
            written += produced;
            if (total)
                *total = written;
        } while (rc != Z_STREAM_END && z.zs.avail_out == 0);
        if (rc == Z_STREAM_END) {
            // The last read usually takes bytes beyond the compressed data. If 500 are unused, the
            // source steps back 500, so the caller finds what follows, such as the gzip trailer;
            // this needs a seekable source.
            if (z.zs.avail_in > 0)
                Source.Seek(-int64_t(z.zs.avail_in), TSeekOrigin::soCurrent);
            return true;
        }
        // Finishing without input and without the stream's end: inflate reports a buffer error above, so
        // this is reached only for a piece that still had input.
    }
}

[[noreturn]] void GZipDataError()
{
    throw EDecompressionError(QStringLiteral("Data error"));
}

// Written byte by byte, so the order does not depend on the host.
void WriteLE32(TStream& Dest, uint32_t v)
{
    const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    Dest.WriteBuffer(b, 4);
}

uint32_t LE32(const uint8_t* b)
{
    // The bytes 78 56 34 12 (hex) give 0x12345678. Widening to uint32_t before the shift keeps a
    // high top byte out of the sign bit of an int.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// A zero-terminated text in the ANSI code page, up to the 0 byte or the source's end.
QString ReadZeroTerminated(TStream& Source)
{
    QByteArray bytes;
    char c = 0;
    while (Source.Read(&c, 1) == 1 && c != 0)
        bytes.append(c);
    return FromWindows1252(bytes);
}
} // namespace

int ZLibCheck(int ACode)
{
    // Zero and positive codes are returned, since Z_STREAM_END is a normal result; negative ones
    // raise zlib's own text.
    if (ACode < 0)
        throw ECompressionError(QString::fromLatin1(zError(ACode)));
    return ACode;
}

void GZipWriteStream(TStream& Source, TStream& Dest, const QString& AFileName, TDateTime ADateTime,
                     const QString& AComment)
{
    // The flags tell a reader which optional fields follow the fixed ten bytes, so they must agree
    // with the writes below: name first, then comment, both zero-terminated.
    uint8_t flags = 0;
    if (!AFileName.isEmpty())
        flags |= 0x08;
    if (!AComment.isEmpty())
        flags |= 0x10;
    // Converts days to Unix seconds: 25570.5 is 1.5 days after the start of 1970 and gives 129600.
    // A date of 0 is stored as 0, gzip's mark for no time.
    const uint32_t mtime = ADateTime == 0 ? 0 : uint32_t(Round((ADateTime - UnixDateDelta) * SecsPerDay));
    const uint8_t header[10] = {
        0x1F, 0x8B, 8, flags, uint8_t(mtime), uint8_t(mtime >> 8), uint8_t(mtime >> 16), uint8_t(mtime >> 24), 0, 0};
    Dest.WriteBuffer(header, sizeof header);
    if (flags & 0x08)
        Dest.WriteBytes(ToWindows1252(AFileName) + '\0');
    if (flags & 0x10)
        Dest.WriteBytes(ToWindows1252(AComment) + '\0');
    uLong crc = crc32(0, nullptr, 0);
    // Wraps at 4 GB, as the gzip length field holds the size modulo 2^32.
    uint32_t count = 0;
    Deflate(Source, Dest, Z_DEFAULT_COMPRESSION, RawDeflate, &crc, &count);
    WriteLE32(Dest, uint32_t(crc));
    WriteLE32(Dest, count);
}

void GZipCompressStream(TStream& Source, TStream& Dest)
{
    GZipWriteStream(Source, Dest, QString(), 0, QString());
}

// Optional fields are read in the order the format fixes, because they carry no tags and a skipped
// step would shift all that follows. Dest receives data before the trailer is checked, so after an
// exception its contents must not be used.
void GZipReadStream(TStream& Source, TStream& Dest, QString& AFileName, TDateTime& ADateTime, QString& AComment,
                    int64_t AMaxSize)
{
    AFileName.clear();
    AComment.clear();
    uint8_t header[10];
    // Requires the gzip signature and method 8 (deflate). Flag values from 32 up set reserved
    // bits, which could announce fields this reader cannot skip.
    if (Source.Read(header, 10) != 10 || header[0] != 0x1F || header[1] != 0x8B || header[2] != 8 || header[3] >= 32)
        GZipDataError();
    const uint8_t flags = header[3];
    const uint32_t mtime = LE32(header + 4);
    ADateTime = mtime == 0 ? 0 : double(mtime) / SecsPerDay + UnixDateDelta;
    if (flags & 0x04) {
        uint8_t len[2];
        if (Source.Read(len, 2) != 2)
            GZipDataError();
        // The extra field's length is little-endian: bytes 5 and 1 skip 261 bytes.
        Source.Seek(len[0] | len[1] << 8, TSeekOrigin::soCurrent);
    }
    if (flags & 0x08)
        AFileName = ReadZeroTerminated(Source);
    if (flags & 0x10)
        AComment = ReadZeroTerminated(Source);
    // The optional header checksum is stepped over without being compared.
    if (flags & 0x02)
        Source.Seek(2, TSeekOrigin::soCurrent);
    if (Source.Position() >= Source.Size())
        GZipDataError();

    uLong crc = crc32(0, nullptr, 0);
    int64_t written = 0;
    try {
        if (!Inflate(Source, Dest, RawDeflate, AMaxSize, &crc, &written))
            GZipDataError();
    } catch (const ECompressionError&) {
        // Gives callers one error for damaged data, whether zlib or the checks here found it.
        GZipDataError();
    }
    if (Source.Position() >= Source.Size())
        Source.Seek(-8, TSeekOrigin::soCurrent);
    uint8_t trailer[8];
    if (Source.Read(trailer, 8) != 8)
        GZipDataError();
    // The length is compared in its low 32 bits, matching how GZipWriteStream stores it.
    if (LE32(trailer) != uint32_t(crc) || LE32(trailer + 4) != uint32_t(written))
        GZipDataError();
}

void GZipDecompressStream(TStream& Source, TStream& Dest, int64_t AMaxSize)
{
    QString name, comment;
    TDateTime dateTime = 0;
    GZipReadStream(Source, Dest, name, dateTime, comment, AMaxSize);
}

void ZLibCompressStream(TStream& Source, TStream& Dest, TZCompressionLevel ALevel)
{
    Deflate(Source, Dest, ZLibLevel(ALevel), ZLibFormat);
}

void ZLibDecompressStream(TStream& Source, TStream& Dest, int64_t AMaxSize)
{
    // Output beyond AMaxSize raises the same error as damaged data, so callers cannot tell the two
    // apart by the code.
    if (!Inflate(Source, Dest, ZLibFormat, AMaxSize))
        ZLibCheck(Z_DATA_ERROR);
}

void TCompressorGZip::CompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize)
{
    CompressRecord(Source, Dest, ASourceSize, FHeader, [&] {
        // The header gets the number of bytes really consumed. Deflate reads to the source's end,
        // so ASourceSize does not limit the input.
        const int64_t sourceStart = Source.Position();
        ZLibCompressStream(Source, Dest, zcMax);
        return Source.Position() - sourceStart;
    });
}

void TCompressorGZip::DecompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize)
{
    DecompressRecord(Source, Dest, ASourceSize, FHeader, [&] {
        // The stored size also caps the output, so a record cannot unpack to more than it
        // promises. A negative size becomes 0, because Inflate would take it as no limit. Too much
        // output fails here; too little is caught by DecompressRecord's length check.
        const int32_t size = FHeader.OriginalDataSize();
        if (!Inflate(Source, Dest, ZLibFormat, size < 0 ? 0 : size))
            throw ECompressorError(QString::fromLatin1(CompressorCorruptText));
    });
}
