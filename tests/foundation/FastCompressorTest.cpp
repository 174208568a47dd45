/*
 * Pins the fast compressor at three levels: the codec that turns one chunk into a block, the block
 * calls that put a length before each block, and the stream calls whose record adds an 8-byte
 * header. Several expected blocks are spelled out byte by byte, so a change of the encoding shows
 * up even if a round trip still works. Damaged input must be refused at each level: the codec and
 * the block call return -1, the stream call raises with a fixed text.
 */
#include "foundation/CFast.h"
#include "foundation/LZRW1KH.h"
#include "tests/foundation/CompressorTestData.h"

#include <gtest/gtest.h>
#include <vector>

using namespace compressor_test;

namespace {
QByteArray Block(const QByteArray& chunk)
{
    std::vector<uint8_t> out(LZRW1KHBufferSize);
    const int32_t n =
        LZRW1KHCompress(reinterpret_cast<const uint8_t*>(chunk.constData()), out.data(), int32_t(chunk.size()));
    return QByteArray(reinterpret_cast<const char*>(out.data()), n);
}

// -1 for a damaged block, else the output.
std::pair<int32_t, QByteArray> Unblock(const QByteArray& block, int32_t capacity = LZRW1KHBufferSize)
{
    std::vector<uint8_t> out(size_t(std::max(capacity, 1)));
    const int32_t n = LZRW1KHDecompress(reinterpret_cast<const uint8_t*>(block.constData()), out.data(),
                                        int32_t(block.size()), capacity);
    return {n, n < 0 ? QByteArray() : QByteArray(reinterpret_cast<const char*>(out.data()), n)};
}

// Makes the chunk method callable from a test, so that it can be given a size which CompressStream
// would split up beforehand.
class ExposedFast : public TCompressorFast {
public:
    using TCompressorFast::CompressChunk;
};

void ExpectCompressorError(const QByteArray& record, const char* text)
{
    // Only the text is compared, so the check does not depend on which class derived from
    // Exception was raised.
    try {
        Decompress(cmFast, record);
        ADD_FAILURE() << "no error, expected " << text;
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QLatin1String(text));
    }
}
} // namespace

TEST(FastCodec, EqualBytesGiveRunsALiteralAndAShortCopy)
{
    const QByteArray chunk(32768, 'z');
    // Three leading bytes, eight items of four bytes, one literal and a copy of two bytes make up
    // the 38 bytes counted below.
    QByteArray expected("\x40\xFF\x40", 3);
    for (int i = 0; i < 8; ++i)
        expected.append(QByteArray("\x00\x0F\xEF", 3)).append('z');
    expected.append('z').append(QByteArray("\x00\x14", 2));
    EXPECT_EQ(Block(chunk), expected);
    EXPECT_EQ(Unblock(expected).second, chunk);

    const QByteArray record = Compress(cmFast, chunk);
    EXPECT_EQ(record.size(), 8 + 4 + 38);
    // Offset 4 of the record counts everything after the 8-byte header, 4 + 38 = 42, and offset 8
    // holds the length of the first block.
    EXPECT_EQ(LE32At(record, 4), 42);
    EXPECT_EQ(LE32At(record, 8), 38);
}

TEST(FastCodec, IncompressibleChunksAreCopied)
{
    const QByteArray random = RandomBytes(32768, 5);
    const QByteArray block = Block(random);
    ASSERT_EQ(block.size(), 32769);
    // The leading 0x80 marks a chunk that is stored as it is, so 32768 bytes take 32769 and the
    // output buffer must be larger than the chunk.
    EXPECT_EQ(uint8_t(block[0]), 0x80);
    EXPECT_EQ(block.mid(1), random);

    EXPECT_EQ(Block(QByteArray("\x91\x17", 2)), QByteArray("\x80\x91\x17", 3));
    EXPECT_EQ(Block(QByteArray("Q")), QByteArray("\x80Q"));
    EXPECT_EQ(Unblock(QByteArray("\x80Q")).second, QByteArray("Q"));
    EXPECT_EQ(Unblock(QByteArray("\x80")), std::make_pair(0, QByteArray()));
    // Neither an empty block nor a lone marker counts as damage; both decode to zero bytes.
    EXPECT_EQ(Unblock(QByteArray()).first, 0);
}

TEST(FastCodec, DamagedBlocksAreRefusedInsteadOfOverrunning)
{
    struct Case {
        const char* what;
        QByteArray block;
        int32_t capacity;
    };
    // The limits are reached from both sides: some blocks end too early, others need more output
    // than the capacity allows. The run that is cut in one case is complete in the next, where
    // 4000 bytes are too few for it. In the last case sixteen literals use up the first control
    // word, so the final two bytes are a second one without items.
    const Case cases[] = {
        // control word says "code", the copy reaches 5 bytes back into an output of 1 byte
        {"copy before the output's start",
         QByteArray("\x40\x40\x00"
                    "A"
                    "\x00\x50",
                    6),
         100},
        {"code cut by the block's end", QByteArray("\x40\x80\x00\x01", 4), 100},
        {"run cut by the block's end", QByteArray("\x40\x80\x00\x00\x0F\xEF", 6), 100},
        {"run past the output area",
         QByteArray("\x40\x80\x00\x00\x0F\xEF"
                    "a",
                    7),
         4000},
        {"literal past the output area",
         QByteArray("\x40\x00\x00"
                    "abc",
                    6),
         2},
        {"copied block past the output area",
         QByteArray("\x80"
                    "abc",
                    4),
         2},
        {"control word with nothing after it",
         QByteArray("\x40\x00\x00"
                    "abcdefghijklmnop"
                    "\x00\x00",
                    21),
         100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Unblock(c.block, c.capacity).first, -1) << c.what;
    // Sound blocks right at the limit still decode.
    EXPECT_EQ(Unblock(QByteArray("\x40\x00\x00"
                                 "ab",
                                 5),
                      2)
                  .second,
              QByteArray("ab"));
    // A run whose count bytes are zero still stands for 16 bytes, which fill the capacity of 16
    // exactly.
    EXPECT_EQ(Unblock(QByteArray("\x40\x80\x00\x00\x00\x00"
                                 "r",
                                 7),
                      16)
                  .second,
              QByteArray(16, 'r'));
}

TEST(FastCompressor, DamagedRecordsRaiseTheirErrors)
{
    const QByteArray record = Compress(cmFast, RepetitiveBytes(100000));
    QByteArray longChunk = record;
    // Offset 8 is the first block's length. A value that is too large has its own error, while the
    // negative one below counts as corruption and would slip past a check of the upper bound
    // alone.
    PutLE32(longChunk, 8, 32784);
    ExpectCompressorError(longChunk, "Chunk size too large.");
    // The first cut falls in the data of the last block, the second in the middle of the four-byte
    // length at offset 8.
    ExpectCompressorError(record.left(record.size() - 10), "Read Error.");
    ExpectCompressorError(record.left(10), "Read Error.");
    QByteArray negative = record;
    PutLE32(negative, 8, -4);
    ExpectCompressorError(negative, "Archive Corrupt, extracted file corrupt");
    QByteArray badCopy = Compress(cmFast, QByteArray(40, 'a') + "bcd" + QByteArray(40, 'a'));
    // The block starts at offset 12 with its marker, followed by the control word at 13 and 14 and
    // the first item at 15. Setting all control bits makes that item a copy while there is no
    // output yet to copy from.
    ASSERT_GT(badCopy.size(), 20);
    badCopy[15] = char(0x7F); // an item turned into a copy from far before the output's start
    badCopy[16] = char(0xF0);
    badCopy[13] = char(0xFF);
    badCopy[14] = char(0xFF);
    ExpectCompressorError(badCopy, "Archive Corrupt, extracted file corrupt");
}

TEST(FastCompressor, SourceShorterThanPromisedAndOversizedChunks)
{
    TMemoryStream source(QByteArray("abc")), dest;
    try {
        TCompressorFast().CompressStream(source, dest, 10);
        ADD_FAILURE();
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unexpected EOF."));
    }
    // Both buffers are larger than the size to be refused, so a missing check would fail the test
    // without running past them.
    std::vector<uint8_t> in(40000), out(40015);
    try {
        ExposedFast().CompressChunk(in.data(), out.data(), 32769);
        ADD_FAILURE();
    } catch (const ECompressorError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Chuck size too large."));
    }
}

TEST(FastCompressor, BlockOperationsFrameChunksWithoutHeader)
{
    const QByteArray data = RepetitiveBytes(80000);
    TCompressorFast fast;
    QByteArray packed, unpacked;
    const int32_t n = fast.CompressBlock(reinterpret_cast<const uint8_t*>(data.constData()), packed, 80000);
    EXPECT_EQ(n, packed.size());
    // The 80000 bytes become three chunks of 32768, 32768 and 14464. Without its 8-byte header,
    // the stream record is the same series of lengths and blocks.
    EXPECT_EQ(Compress(cmFast, data).mid(8), packed);
    EXPECT_EQ(fast.DecompressBlock(reinterpret_cast<const uint8_t*>(packed.constData()), unpacked, n), 80000);
    EXPECT_EQ(unpacked, data);
    // The old content shows that the output is replaced even when there is nothing to compress.
    QByteArray nothing("stale");
    EXPECT_EQ(fast.CompressBlock(nullptr, nothing, 0), 0);
    EXPECT_TRUE(nothing.isEmpty());
    // A block length that runs past the area, or a damaged block, fails with -1.
    EXPECT_EQ(fast.DecompressBlock(reinterpret_cast<const uint8_t*>(packed.constData()), unpacked, n - 1), -1);
    QByteArray broken = packed;
    // The same damage as in the record test, with offsets eight lower because there is no header:
    // marker at 4, control word at 5 and 6, copy item at 7 and 8.
    broken[4] = char(0x40);
    broken[5] = char(0xFF);
    broken[6] = char(0xFF);
    broken[7] = 0;
    broken[8] = char(0x50);
    EXPECT_EQ(fast.DecompressBlock(reinterpret_cast<const uint8_t*>(broken.constData()), unpacked, n), -1);
}

TEST(FastCompressor, ProgressReportsEachChunkReadAndWritten)
{
    const QByteArray data = RandomBytes(40000);
    TMemoryStream source(data), dest;
    TCompressorFast fast;
    std::vector<std::tuple<int32_t, int32_t, TIOAction>> calls;
    fast.SetOnProgress([&](int32_t o, int32_t t, TIOAction a) { calls.emplace_back(o, t, a); });
    fast.CompressStream(source, dest, 40000);
    // The chunks are 32768 and 7232 bytes long. Each is reported with the offset at which it
    // starts, first for reading and then for writing; one last write report with 40000 marks the
    // end.
    const decltype(calls) expected = {{0, 40000, IORead},
                                      {0, 40000, IOWrite},
                                      {32768, 40000, IORead},
                                      {32768, 40000, IOWrite},
                                      {40000, 40000, IOWrite}};
    EXPECT_EQ(calls, expected);
}
