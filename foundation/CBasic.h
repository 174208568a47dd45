#pragma once
// What every compressor of the archive shares: the record header, the progress event, the two error
// classes, the store compressor and the table from a compression mode to its compressor.
// A compressor object serves one entry: it is made, used for one call and freed.
#include "platform/rtl/Stream.h"
#include "platform/rtl/SysUtils.h"

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>

// Whether a progress listener is told about reading input or writing output.
enum TIOAction : uint8_t { IOIdle = 0, IORead = 1, IOWrite = 2 };

using TProgressEvent = std::function<void(int32_t AOffset, int32_t ATotalSize, TIOAction AIOAction)>;

// The compression of one archive entry; the value is stored in the entry as one byte.
enum TCompressMode : uint8_t { cmStore = 0, cmFast = 1, cmGood = 2, cmGZip = 3 };

ZJ_DECLARE_EXCEPTION(ECompressorError, Exception)
ZJ_DECLARE_EXCEPTION(ECompressorHeaderError, Exception)

// Text of every codec that finds its output does not match what the record promised.
extern const char* const CompressorCorruptText;

// The first 4 bytes of every compressed record: version and compressor type, little-endian.
class TCompressorHeader {
public:
    virtual ~TCompressorHeader() = default;
    // Raises ECompressorHeaderError "Cannot read header" on a short read.
    virtual void LoadFromStream(TStream& AStream);
    // Raises ECompressorHeaderError "Cannot write header" on a short write.
    virtual void SaveToStream(TStream& AStream);

    int16_t Version() const { return FVersion; }
    void SetVersion(int16_t AValue) { FVersion = AValue; }
    int16_t CompressorType() const { return FCompressorType; }
    void SetCompressorType(int16_t AValue) { FCompressorType = AValue; }

protected:
    int16_t FVersion = 0;
    int16_t FCompressorType = 0;
};

// The codecs' 8-byte header: version 100, their own type, then one int32 whose meaning is theirs.
class TCompressorHeaderSized : public TCompressorHeader {
public:
    explicit TCompressorHeaderSized(int16_t AType) : FType(AType) {}
    // Raises ECompressorHeaderError "Cannot read header", "Version error." or "Compressor type error.".
    void LoadFromStream(TStream& AStream) override;
    // Sets version 100 and the codec's type first.
    void SaveToStream(TStream& AStream) override;
    int32_t DataSize() const { return FDataSize; }
    void SetDataSize(int32_t AValue) { FDataSize = AValue; }

private:
    int16_t FType;
    int32_t FDataSize = 0;
};

class TCompressor {
public:
    virtual ~TCompressor() = default;
    // Compresses Source from its position into one record at Dest's position; Dest must be seekable.
    virtual void CompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize) = 0;
    // Reads one record of ASourceSize bytes (header included) at Source's position into Dest.
    virtual void DecompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize) = 0;
    // The same between memory buffers: Dest receives the output; the result is its length, or -1 on
    // failure. Codecs without block operations raise EAbstractError.
    virtual int32_t CompressBlock(const uint8_t* Source, QByteArray& Dest, int32_t ASourceSize);
    virtual int32_t DecompressBlock(const uint8_t* Source, QByteArray& Dest, int32_t ASourceSize);

    const TProgressEvent& OnProgress() const { return FOnProgress; }
    void SetOnProgress(TProgressEvent AValue) { FOnProgress = std::move(AValue); }

protected:
    void DoProgress(int32_t AOffset, int32_t ATotalSize, TIOAction AIOAction);

private:
    TProgressEvent FOnProgress;
};

// What the codecs that make one stream of a whole entry (good and zlib) share: the call's streams and
// progress state, and the frame around their encoder and decoder.
class TStreamCompressor : public TCompressor {
protected:
    // Header with a provisional size, progress (0, size, IORead), AEncode (which returns the number of
    // source bytes it consumed), the header rewritten with that number, progress (size, size, IOWrite).
    void CompressRecord(TStream& Source, TStream& Dest, int32_t ASourceSize, TCompressorHeaderSized& AHeader,
                        const std::function<int64_t()>& AEncode);
    // Header read and checked, progress (0, record size, IORead), ADecode, then the output checked against
    // the header's size (ECompressorError "Archive Corrupt, extracted file corrupt"). Progress (record
    // size, record size, IOWrite) ends the call whatever happened.
    void DecompressRecord(TStream& Source, TStream& Dest, int32_t ASourceSize, TCompressorHeaderSized& AHeader,
                          const std::function<void()>& ADecode);

    int32_t ProgressOffset = 0;
    int32_t ProgressSize = 0;
    int32_t SourceStreamStartPosition = 0;
    int32_t SourceStreamSize = 0;
    TStream* SourceStream = nullptr;
    TStream* DestStream = nullptr;
    TIOAction IOAction = IOIdle;
};

// Writes AHeader again at AHeaderPosition and returns to where Dest stood.
void RewriteHeader(TCompressorHeader& AHeader, TStream& Dest, int64_t AHeaderPosition);

// Store: the bytes unchanged, no header.
class TCompressorNull : public TCompressor {
public:
    void CompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize) override;
    void DecompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize) override;
    int32_t CompressBlock(const uint8_t* Source, QByteArray& Dest, int32_t ASourceSize) override;
    int32_t DecompressBlock(const uint8_t* Source, QByteArray& Dest, int32_t ASourceSize) override;
};

// The compressor of a stored mode value; none for a value outside the table.
std::unique_ptr<TCompressor> CreateCompressor(int AMode);

// Copies exactly ACount bytes (nothing for 0 or less); a short read raises EReadError, a short write
// EWriteError.
void CopyStreamBytes(TStream& Source, TStream& Dest, int64_t ACount);
