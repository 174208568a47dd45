#pragma once
// LZRW1-KH: byte-oriented LZ77 over chunks of at most 32768 bytes, with a 4096-entry hash table,
// 12-bit offsets, lengths 3 to 18 and a run code for long repeats of one byte.
// Block: flag 0x40 (compressed) or 0x80 (copied); a compressed block holds 16-bit control words (high
// byte first) whose bits, from the top, say literal (0) or code (1) for the items that follow.
#include <cstdint>

constexpr int32_t LZRW1KHMaxChunk = 32768;
// A chunk's output area: the chunk plus room for the encoder to overshoot before it falls back to copying.
constexpr int32_t LZRW1KHBufferSize = LZRW1KHMaxChunk + 15;

// Compresses ASourceSize (at most 32768) bytes; Dest must hold ASourceSize + 15 bytes. Returns the block
// length. The hash table is per thread, so compressions on different threads do not disturb each other.
int32_t LZRW1KHCompress(const uint8_t* Source, uint8_t* Dest, int32_t ASourceSize);

// Decodes a block of ASourceSize bytes into Dest, which holds ADestSize bytes. Returns the number of
// output bytes, or -1 when the block is damaged: an item cut off by the block's end, a copy from before
// the output's start, or more output than Dest holds.
int32_t LZRW1KHDecompress(const uint8_t* Source, uint8_t* Dest, int32_t ASourceSize, int32_t ADestSize);
