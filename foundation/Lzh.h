#pragma once
// LZHUF: LZSS over a 4096-byte ring buffer with binary-tree match search; literals and match lengths
// are coded with an adaptive Huffman code, match positions with a fixed code for their upper 6 bits.
// Differences from the published codec: the whole ring buffer starts as blanks, coding starts at
// position 4036, and the stream carries no size (the caller keeps it).
#include "platform/rtl/SysUtils.h"

#include <cstdint>
#include <functional>

ZJ_DECLARE_EXCEPTION(ElzhException, Exception)

// Byte source and sink of the codec: a buffer and a count in, the count moved out. The codec always
// asks for or hands over one byte; a source that returns 0 has nothing more.
using TLzhGetBytes = std::function<uint16_t(void* ABuffer, uint16_t ACount)>;
using TLzhPutBytes = std::function<uint16_t(const void* ABuffer, uint16_t ACount)>;

// Encodes everything the source delivers; returns the number of bytes read.
int32_t LZHEncode(const TLzhGetBytes& AGetBytes, const TLzhPutBytes& APutBytes);
// Decodes until ASize bytes have been produced (a last match may run a little past it). When the source
// has no more bytes it reads 0 bits; bounding that is the source's business.
void LZHDecode(int32_t ASize, const TLzhGetBytes& AGetBytes, const TLzhPutBytes& APutBytes);
