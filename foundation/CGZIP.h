#pragma once
// Stream routines on the zlib library: one gzip member (RFC 1952) between streams, as the network links
// frame their messages, and the zlib format (RFC 1950), which the archive's zlib compressor (cmGZip,
// despite its name) stores for each entry. Nothing here is shared, so any thread may call it.
#include "foundation/CBasic.h"
#include "platform/rtl/DateTime.h"

ZJ_DECLARE_EXCEPTION(EZLibError, Exception)
ZJ_DECLARE_EXCEPTION(ECompressionError, EZLibError)
ZJ_DECLARE_EXCEPTION(EDecompressionError, EZLibError)

enum TZCompressionLevel : uint8_t { zcNone, zcFastest, zcDefault, zcMax };

// What one gzip member may unpack to at most; a member that inflates further is refused as damaged, so
// a small hostile message cannot fill the memory.
constexpr int64_t GZipMaxDecompressedSize = int64_t(256) * 1024 * 1024;

// Writes one member for the source from its position to its end; an empty name or comment is left out,
// a date-time of 0 gives MTIME 0.
void GZipWriteStream(TStream& Source, TStream& Dest, const QString& AFileName, TDateTime ADateTime,
                     const QString& AComment);
void GZipCompressStream(TStream& Source, TStream& Dest);
// Reads one member at the source's position and appends its bytes at the destination's position; bytes
// after the member stay unread. Every failure raises EDecompressionError "Data error".
void GZipReadStream(TStream& Source, TStream& Dest, QString& AFileName, TDateTime& ADateTime, QString& AComment,
                    int64_t AMaxSize = GZipMaxDecompressedSize);
void GZipDecompressStream(TStream& Source, TStream& Dest, int64_t AMaxSize = GZipMaxDecompressedSize);

// Compresses the source from its position to its end in the zlib format.
void ZLibCompressStream(TStream& Source, TStream& Dest, TZCompressionLevel ALevel);
// Inflates one zlib stream at the source's position and leaves the source right after it. With AMaxSize
// 0 or more, output beyond it is refused ("data error").
void ZLibDecompressStream(TStream& Source, TStream& Dest, int64_t AMaxSize = -1);
// A negative zlib result raises ECompressionError with zlib's own message; others pass through.
int ZLibCheck(int ACode);

class TCompressorHeaderGZip : public TCompressorHeaderSized {
public:
    TCompressorHeaderGZip() : TCompressorHeaderSized(3) {}
    int32_t OriginalDataSize() const { return DataSize(); }
    void SetOriginalDataSize(int32_t AValue) { SetDataSize(AValue); }
};

// Record: the 8-byte header whose size is the number of source bytes, then a zlib stream at level 9.
class TCompressorGZip : public TStreamCompressor {
public:
    void CompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize) override;
    // Raises ECompressorError "Archive Corrupt, extracted file corrupt" when the output is not the header's
    // size; inflating stops as soon as it would pass that size.
    void DecompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize) override;

    const TCompressorHeaderGZip& Header() const { return FHeader; }

private:
    TCompressorHeaderGZip FHeader;
};
