#pragma once
// The good compressor (cmGood): a whole entry as one LZHUF bit stream behind the 8-byte header whose
// size is the number of source bytes. Slower than the fast compressor, and it compresses better.
#include "foundation/CBasic.h"

#include <vector>

class TCompressorHeaderGood : public TCompressorHeaderSized {
public:
    TCompressorHeaderGood() : TCompressorHeaderSized(2) {}
    int32_t OriginalDataSize() const { return DataSize(); }
    void SetOriginalDataSize(int32_t AValue) { SetDataSize(AValue); }
};

class TCompressorGood : public TStreamCompressor {
public:
    // Compresses the source from its position to its end, whatever ASourceSize says.
    void CompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize) override;
    // Raises ECompressorError "Archive Corrupt, extracted file corrupt" when the output does not come to
    // the header's size, or when decoding needs more than the record holds.
    void DecompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize) override;

    const TCompressorHeaderGood& Header() const { return FHeader; }

private:
    uint16_t GetBytes(void* ABuffer, uint16_t ACount);
    uint16_t PutBytes(const void* ABuffer, uint16_t ACount);
    void FlushWriteBuffer();

    static constexpr int WriteBufferSize = 10240;

    TCompressorHeaderGood FHeader;
    std::vector<uint8_t> WriteBuffer = std::vector<uint8_t>(WriteBufferSize);
    int WriteBufferPosition = 0;
    // While decompressing: bytes of the record still to read (-1: up to the stream's end), and how many
    // bytes the decoder asked for past them (the encoder meets the source's end many times, by design).
    int64_t SourceLeft = -1;
    int SourceOverrun = 0;
    bool CountOverrun = false;
};
