#pragma once
// The fast compressor (cmFast): the source cut into chunks of at most 32768 bytes, each compressed on its
// own with LZRW1-KH. Record: the 8-byte header whose size is the number of bytes of all chunk records
// that follow, then per chunk an int32 block length and the block.
#include "foundation/CBasic.h"

#include <vector>

class TCompressorHeaderFast : public TCompressorHeaderSized {
public:
    TCompressorHeaderFast() : TCompressorHeaderSized(1) {}
    int32_t PackedDataSize() const { return DataSize(); }
    void SetPackedDataSize(int32_t AValue) { SetDataSize(AValue); }
};

class TCompressorFast : public TCompressor {
public:
    TCompressorFast();
    void CompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize) override;
    // ASourceSize is not needed: the header says how many chunk bytes follow.
    void DecompressStream(TStream& Source, TStream& Dest, int32_t ASourceSize) override;
    // Chunk records without a header; -1 when anything fails.
    int32_t CompressBlock(const uint8_t* Source, QByteArray& Dest, int32_t ASourceSize) override;
    int32_t DecompressBlock(const uint8_t* Source, QByteArray& Dest, int32_t ASourceSize) override;

    const TCompressorHeaderFast& Header() const { return FHeader; }

protected:
    // Raise ECompressorError "Chuck size too large." (more than 32768 input bytes) and "Chunk size too
    // large." (a block above 32783 bytes); a damaged block raises the corrupt-archive error.
    int32_t CompressChunk(const uint8_t* Source, uint8_t* Dest, int32_t ASourceSize);
    int32_t DecompressChunk(const uint8_t* Source, uint8_t* Dest, int32_t ASourceSize);

private:
    std::vector<uint8_t> Buffer;
    TCompressorHeaderFast FHeader;
};
