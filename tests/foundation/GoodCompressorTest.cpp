/*
 * Tests the cmGood record format, an eight-byte header with the source size at offset 4 followed
 * by LZH code, and the callback-driven codec beneath it. Records are made with Compress, changed
 * in the size field or cut short, and decoded again to see that a wrong size ends in an exception.
 * Other tests watch the progress calls and drive the codec directly, comparing its output with the
 * body of a record.
 */
#include "foundation/CGood.h"
#include "foundation/Lzh.h"
#include "tests/foundation/CompressorTestData.h"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

using namespace compressor_test;

namespace {
void ExpectCorrupt(const QByteArray& record, const char* what)
{
    try {
        Decompress(cmGood, record);
        ADD_FAILURE() << what;
    } catch (const ECompressorError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Archive Corrupt, extracted file corrupt")) << what;
    }
}
} // namespace

TEST(GoodCompressor, EqualBytesRoundTripWithTheSourceSizeInTheHeader)
{
    const QByteArray data(1000, 'q');
    const QByteArray record = Compress(cmGood, data);
    EXPECT_EQ(LE32At(record, 4), 1000);
    EXPECT_LT(record.size(), 100);
    EXPECT_EQ(Decompress(cmGood, record), data);
}

TEST(GoodCompressor, EmptySourceIsTheCodeOfOneBlank)
{
    const QByteArray record = Compress(cmGood, QByteArray());
    // Eight header bytes and two bytes of code. The size of 0 in the header is what makes the
    // decoder return nothing.
    ASSERT_EQ(record.size(), 10);
    EXPECT_EQ(LE32At(record, 4), 0);
    EXPECT_EQ(Decompress(cmGood, record), QByteArray());
}

TEST(GoodCompressor, EncoderTakesTheWholeRestOfTheSource)
{
    const QByteArray data = RepetitiveBytes(5000);
    TMemoryStream source(data), dest;
    // The count of 10 does not limit the encoder: all 5000 bytes are read, and the header states
    // the number really read.
    TCompressorGood().CompressStream(source, dest, 10);
    EXPECT_EQ(LE32At(dest.Data(), 4), 5000);
    EXPECT_EQ(Decompress(cmGood, dest.Data()), data);
}

TEST(GoodCompressor, SizesThatDoNotMatchTheStreamAreCorrupt)
{
    const QByteArray data(1000, 'q');
    const QByteArray record = Compress(cmGood, data);
    QByteArray shorter = record, huge = record, negative = record;
    // The last match runs past the smaller size.
    PutLE32(shorter, 4, 999);
    ExpectCorrupt(shorter, "size one short");
    // A lying size would make the decoder run on zero bits; it stops two bytes past the record instead.
    PutLE32(huge, 4, 2000000000);
    ExpectCorrupt(huge, "huge size");
    PutLE32(negative, 4, -5);
    ExpectCorrupt(negative, "negative size");
    // Random bytes hardly shrink, so 5000 bytes are only a part of the record while its header
    // still promises 20000.
    ExpectCorrupt(Compress(cmGood, RandomBytes(20000)).left(5000), "cut record");

    // Without a record size the stream's end bounds the decoder the same way.
    TMemoryStream source(huge), dest;
    EXPECT_THROW(TCompressorGood().DecompressStream(source, dest, 0), ECompressorError);
}

TEST(GoodCompressor, ProgressAlternatesEveryThousandSourceBytes)
{
    TMemoryStream source(RepetitiveBytes(3500)), dest;
    TCompressorGood good;
    std::vector<std::tuple<int32_t, int32_t, TIOAction>> calls;
    good.SetOnProgress([&](int32_t o, int32_t t, TIOAction a) { calls.emplace_back(o, t, a); });
    good.CompressStream(source, dest, 3500);
    // The first call is a read at 0 and the last a write at the full size. The calls at each
    // thousand in between alternate, starting with a read: 1000 read, 2000 write, 3000 read.
    const decltype(calls) expected = {
        {0, 3500, IORead}, {1000, 3500, IORead}, {2000, 3500, IOWrite}, {3000, 3500, IORead}, {3500, 3500, IOWrite}};
    EXPECT_EQ(calls, expected);

    // Decompressing ends with the record's size, also after a failure.
    calls.clear();
    QByteArray broken = dest.Data();
    // A size of 1 GiB cannot be met by this record, so decoding must fail, yet the last progress
    // call still reports the end.
    PutLE32(broken, 4, 1 << 30);
    TMemoryStream in(broken), out;
    EXPECT_THROW(good.DecompressStream(in, out, int32_t(broken.size())), ECompressorError);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), std::make_tuple(0, int32_t(broken.size()), IORead));
    EXPECT_EQ(calls.back(), std::make_tuple(int32_t(broken.size()), int32_t(broken.size()), IOWrite));
}

TEST(GoodCompressor, CodecTalksToItsCallbacksOneByteAtATime)
{
    const QByteArray data = RepetitiveBytes(20000);
    qsizetype readAt = 0;
    QByteArray encoded;
    bool oneByte = true;
    // The reader returns 0 at the end of the data, which is how the encoder learns that the source
    // is finished. Its result is the number of source bytes taken.
    const int32_t read = LZHEncode(
        [&](void* b, uint16_t n) -> uint16_t {
            oneByte = oneByte && n == 1;
            if (readAt >= data.size())
                return 0;
            *static_cast<char*>(b) = data[readAt++];
            return 1;
        },
        [&](const void* b, uint16_t n) -> uint16_t {
            oneByte = oneByte && n == 1;
            encoded.append(static_cast<const char*>(b), n);
            return n;
        });
    EXPECT_TRUE(oneByte);
    EXPECT_EQ(read, 20000);
    // Skipping the eight header bytes shows that the compressor adds only the header to the
    // codec's output.
    EXPECT_EQ(encoded, Compress(cmGood, data).mid(8));

    QByteArray decoded;
    qsizetype at = 0;
    // The decoder gets the output size from its caller, since the code itself comes without the
    // header that holds it.
    LZHDecode(
        20000,
        [&](void* b, uint16_t) -> uint16_t {
            if (at >= encoded.size())
                return 0;
            *static_cast<char*>(b) = encoded[at++];
            return 1;
        },
        [&](const void* b, uint16_t n) -> uint16_t {
            decoded.append(static_cast<const char*>(b), n);
            return n;
        });
    EXPECT_EQ(decoded, data);
    EXPECT_LE(at, encoded.size());
}
