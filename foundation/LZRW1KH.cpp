#include "foundation/LZRW1KH.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint8_t FlagCompressed = 0x40;
constexpr uint8_t FlagCopied = 0x80;
constexpr int HashSize = 4096;
constexpr int MaxOffset = 4096;
constexpr int MinMatch = 3;
constexpr int MaxMatch = 18;
constexpr int MaxRun = 4095;
constexpr int MinRun = 16;

// Allocated once per thread for its life, reset at the start of every block.
thread_local int16_t HashTable[HashSize];

int HashIndex(const uint8_t* in, int x, int n)
{
    // Near the end of a block the second and third bytes may lie past the input; there no match can
    // reach 3 bytes anyway, so any value will do and 0 keeps the read inside the input.
    const unsigned b0 = in[x];
    const unsigned b1 = x + 1 < n ? in[x + 1] : 0;
    const unsigned b2 = x + 2 < n ? in[x + 2] : 0;
    const unsigned h = (((((b0 << 4) ^ b1) << 4) ^ b2) << 4) & 0xFFFF;
    return int(((h & 0xFFF) * 3679) & 0xFFF);
}

// Looks up the last position with the same hash and records x in its place.
bool GetMatch(const uint8_t* in, int x, int n, int& pos, int& len)
{
    const int index = HashIndex(in, x, n);
    const int p = HashTable[index];
    HashTable[index] = int16_t(x);
    if (p == -1 || x - p >= MaxOffset)
        return false;
    len = 0;
    while (len < MaxMatch && x + len < n && in[x + len] == in[p + len])
        ++len;
    pos = p;
    return len >= MinMatch;
}
} // namespace

int32_t LZRW1KHCompress(const uint8_t* Source, uint8_t* Dest, int32_t ASourceSize)
{
    const int n = ASourceSize;
    std::fill(std::begin(HashTable), std::end(HashTable), int16_t(-1));
    Dest[0] = FlagCompressed;
    int x = 0, y = 3, z = 1, bits = 0;
    uint32_t control = 0;
    while (x < n && y <= n) {
        if (bits > 15) {
            Dest[z] = uint8_t(control >> 8);
            Dest[z + 1] = uint8_t(control);
            z = y;
            y += 2;
            bits = 0;
        }
        int run = 1;
        while (run < MaxRun && x + run < n && Source[x + run] == Source[x])
            ++run;
        int pos = 0, len = 0;
        if (run >= MinRun) {
            const int count = run - MinRun;
            Dest[y] = 0;
            Dest[y + 1] = uint8_t(count >> 8);
            Dest[y + 2] = uint8_t(count);
            Dest[y + 3] = Source[x];
            y += 4;
            x += run;
            control = ((control << 1) | 1) & 0xFFFF;
        } else if (GetMatch(Source, x, n, pos, len)) {
            const int code = (x - pos) * 16 + (len - MinMatch);
            Dest[y] = uint8_t(code >> 8);
            Dest[y + 1] = uint8_t(code);
            y += 2;
            x += len;
            control = ((control << 1) | 1) & 0xFFFF;
        } else {
            Dest[y++] = Source[x++];
            control = (control << 1) & 0xFFFF;
        }
        ++bits;
    }
    control = (control << (16 - bits)) & 0xFFFF;
    Dest[z] = uint8_t(control >> 8);
    Dest[z + 1] = uint8_t(control);
    if (y > n) {
        Dest[0] = FlagCopied;
        if (n > 0)
            std::memcpy(Dest + 1, Source, size_t(n));
        y = n + 1;
    }
    return y;
}

int32_t LZRW1KHDecompress(const uint8_t* Source, uint8_t* Dest, int32_t ASourceSize, int32_t ADestSize)
{
    const int m = ASourceSize;
    if (m < 2)
        return 0;
    if (Source[0] == FlagCopied) {
        if (m - 1 > ADestSize)
            return -1;
        std::memcpy(Dest, Source + 1, size_t(m - 1));
        return m - 1;
    }
    // A two-byte block holds half a control word and no item: nothing to decode.
    unsigned control = (unsigned(Source[1]) << 8) | (m > 2 ? Source[2] : 0);
    int x = 3, y = 0, bitsLeft = 16;
    while (x < m) {
        if (bitsLeft == 0) {
            if (x + 2 >= m)
                return -1;
            control = (unsigned(Source[x]) << 8) | Source[x + 1];
            x += 2;
            bitsLeft = 16;
        }
        if ((control & 0x8000) == 0) {
            if (y >= ADestSize)
                return -1;
            Dest[y++] = Source[x++];
        } else {
            if (x + 1 >= m)
                return -1;
            const int offset = Source[x] * 16 + (Source[x + 1] >> 4);
            if (offset == 0) {
                if (x + 3 >= m)
                    return -1;
                const int count = ((Source[x + 1] << 8) | Source[x + 2]) + MinRun;
                if (count > ADestSize - y)
                    return -1;
                std::memset(Dest + y, Source[x + 3], size_t(count));
                y += count;
                x += 4;
            } else {
                const int len = (Source[x + 1] & 0x0F) + MinMatch;
                if (offset > y || len > ADestSize - y)
                    return -1;
                // Byte by byte: the copy may overlap the bytes it writes.
                for (int k = 0; k < len; ++k, ++y)
                    Dest[y] = Dest[y - offset];
                x += 2;
            }
        }
        control <<= 1;
        --bitsLeft;
    }
    return y;
}
