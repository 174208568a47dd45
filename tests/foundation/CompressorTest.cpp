/*
 * Pins down what the four compressor modes share: the factory's table, the record header, the
 * error texts and the handling of stream positions. Data goes through Compress and Decompress from
 * the shared test header, which make a new compressor for each call, while tests that need
 * progress calls or stream positions drive a compressor directly. The store mode is the exception
 * throughout, since it writes no header and depends on the byte count passed to it.
 */
#include "foundation/CBasic.h"
#include "foundation/CFast.h"
#include "foundation/CGZIP.h"
#include "foundation/CGood.h"
#include "tests/foundation/CompressorTestData.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace compressor_test;

namespace {
// Tests that loop over this list cover the store mode too, so they must not assume a header.
const TCompressMode AllModes[] = {cmStore, cmFast, cmGood, cmGZip};

// The defaulted comparison lets a whole vector of recorded calls be checked at once, including
// their number and order.
struct ProgressCall {
    int32_t offset, total;
    TIOAction action;
    bool operator==(const ProgressCall&) const = default;
};
} // namespace

TEST(CompressorFramework, TableMapsEveryModeAndNothingElse)
{
    // The cast checks the concrete class and fails on a null result as well. The temporary owner
    // lives until the end of the full expression, so the raw pointer is valid for the comparison.
    EXPECT_NE(dynamic_cast<TCompressorNull*>(CreateCompressor(cmStore).get()), nullptr);
    EXPECT_NE(dynamic_cast<TCompressorFast*>(CreateCompressor(cmFast).get()), nullptr);
    EXPECT_NE(dynamic_cast<TCompressorGood*>(CreateCompressor(cmGood).get()), nullptr);
    EXPECT_NE(dynamic_cast<TCompressorGZip*>(CreateCompressor(cmGZip).get()), nullptr);
    // Values just outside the table on either side give a null pointer, not an exception, so a
    // caller with an unchecked mode must test the result.
    EXPECT_EQ(CreateCompressor(4), nullptr);
    EXPECT_EQ(CreateCompressor(-1), nullptr);
}

TEST(CompressorFramework, RecordsStartWithVersionTypeAndSize)
{
    const QByteArray data = RepetitiveBytes(5000);
    // The size field at offset 4 differs by codec: the fast one stores the number of bytes after
    // the 8-byte header, the other two the length of the source, here 5000.
    struct Case {
        TCompressMode mode;
        int16_t type;
        bool sizeIsSource;
    };
    for (const Case c : {Case{cmFast, 1, false}, Case{cmGood, 2, true}, Case{cmGZip, 3, true}}) {
        const QByteArray record = Compress(c.mode, data);
        ASSERT_GE(record.size(), 8);
        // The version is put together from two bytes, low byte first. The casts to uint8_t keep a
        // byte of 0x80 or more from being sign-extended.
        EXPECT_EQ(uint8_t(record[0]) | uint8_t(record[1]) << 8, 100) << c.mode;
        EXPECT_EQ(uint8_t(record[2]) | uint8_t(record[3]) << 8, c.type) << c.mode;
        EXPECT_EQ(LE32At(record, 4), c.sizeIsSource ? 5000 : record.size() - 8) << c.mode;
    }
}

TEST(CompressorFramework, StoreCopiesExactlyTheGivenBytesWithoutHeader)
{
    TMemoryStream source(QByteArray("abcdefgh")), dest;
    std::vector<ProgressCall> calls;
    TCompressorNull store;
    store.SetOnProgress([&](int32_t o, int32_t t, TIOAction a) { calls.push_back({o, t, a}); });
    // The count is smaller than the source on purpose: 5 of the 8 bytes are copied, the source
    // stops at position 5, and progress is reported once at 0 and once at 5.
    store.CompressStream(source, dest, 5);
    EXPECT_EQ(dest.Data(), QByteArray("abcde"));
    EXPECT_EQ(source.Position(), 5);
    EXPECT_EQ(calls, (std::vector<ProgressCall>{{0, 5, IOWrite}, {5, 5, IOWrite}}));

    // An empty stored entry writes nothing either way; a record longer than the source is a read error.
    TMemoryStream empty, out;
    store.DecompressStream(empty, out, 0);
    EXPECT_EQ(out.Size(), 0);
    TMemoryStream shortSource(QByteArray("ab"));
    EXPECT_THROW(store.DecompressStream(shortSource, out, 3), EReadError);

    QByteArray block;
    const uint8_t bytes[] = {1, 2, 3};
    EXPECT_EQ(store.CompressBlock(bytes, block, 3), 3);
    // The explicit length takes the three bytes as they are, without looking for a terminating
    // zero.
    EXPECT_EQ(block, QByteArray("\x01\x02\x03", 3));
}

TEST(CompressorFramework, HeaderErrorsNameTheirCause)
{
    struct Case {
        QByteArray record;
        TCompressMode reader;
        const char* text;
    };
    const QByteArray fast = Compress(cmFast, QByteArray("hello hello hello"));
    // Byte 0 is the low byte of the version, so 99 and 101 are the neighbours of the valid 100 on
    // both sides. The version must match exactly; a newer one is refused like an older one.
    QByteArray v99 = fast, v101 = fast;
    v99[0] = 99;
    v101[0] = 101;
    const Case cases[] = {
        {v99, cmFast, "Version error."},
        {v101, cmFast, "Version error."},
        {fast, cmGood, "Compressor type error."},
        {fast, cmGZip, "Compressor type error."},
        {fast.left(3), cmFast, "Cannot read header"},
        {fast.left(3), cmGood, "Cannot read header"},
        // Cut inside the size: the record cannot say how much follows.
        {fast.left(6), cmFast, "Cannot read header"},
        {Compress(cmGZip, "x").left(7), cmGZip, "Cannot read header"},
    };
    for (const Case& c : cases) {
        // Just the header error is caught here. Any other exception leaves the test body and fails
        // the test, and a normal return reaches ADD_FAILURE.
        try {
            Decompress(c.reader, c.record);
            ADD_FAILURE() << c.text;
        } catch (const ECompressorHeaderError& e) {
            EXPECT_EQ(e.Message(), QLatin1String(c.text));
        }
    }
}

TEST(CompressorFramework, BlockOperationsOfStreamOnlyCodecsAreAbstract)
{
    QByteArray out;
    const uint8_t byte = 7;
    // The good and gzip codecs work on streams; their block calls throw instead of returning a
    // size.
    EXPECT_THROW(TCompressorGood().CompressBlock(&byte, out, 1), EAbstractError);
    EXPECT_THROW(TCompressorGZip().DecompressBlock(&byte, out, 1), EAbstractError);
}

// One instance per mode and kind of input, so a sharded test run spreads the slow good codec over processes.
class CompressorRoundTrip : public ::testing::TestWithParam<std::tuple<TCompressMode, int>> {};

TEST_P(CompressorRoundTrip, EveryModeRoundTripsTheSizesThatMatter)
{
    // Kind 0 is random data, which hardly shrinks and so tries the codecs' handling of
    // incompressible input; kind 1 is repetitive data with many matches.
    const auto [mode, kind] = GetParam();
    // Around the fast codec's chunk and the zlib routines' piece size, and a few megabytes.
    const qsizetype sizes[] = {0, 1, 2, 32767, 32768, 32769, 3 * 1024 * 1024 + 17};
    for (const qsizetype size : sizes) {
        // The good codec is slow under the sanitizers; one large input of each kind is enough.
        const QByteArray data = kind == 0 ? RandomBytes(size, uint32_t(size)) : RepetitiveBytes(size);
        const QByteArray record = Compress(mode, data);
        EXPECT_EQ(Decompress(mode, record), data) << "mode " << int(mode) << " size " << size << " kind " << kind;
    }
}

// Four modes times two kinds give eight instances, each running through all the sizes.
INSTANTIATE_TEST_SUITE_P(CompressorFramework, CompressorRoundTrip,
                         ::testing::Combine(::testing::ValuesIn(AllModes), ::testing::Values(0, 1)));

TEST(CompressorFramework, RecordsFollowedByOtherBytesDecodeAndStopAtTheirEnd)
{
    const QByteArray data = RepetitiveBytes(70000);
    for (const TCompressMode mode : AllModes) {
        const QByteArray record = Compress(mode, data);
        // The trailing bytes stand for the next record in an archive. A decoder that reads on
        // would either add them to the output or leave the source at the wrong place.
        TMemoryStream source(record + QByteArray("NEXT RECORD"));
        TMemoryStream dest;
        CreateCompressor(mode)->DecompressStream(source, dest, int32_t(record.size()));
        EXPECT_EQ(dest.Data(), data) << int(mode);
        if (mode != cmGood) { // the good codec may read two bytes ahead, as its format allows
            EXPECT_EQ(source.Position(), record.size()) << int(mode);
        }
    }
}

TEST(CompressorFramework, RecordIsWrittenAtTheDestinationsPosition)
{
    const QByteArray data = RepetitiveBytes(40000);
    for (const TCompressMode mode : AllModes) {
        TMemoryStream source(data), dest(QByteArray("PREFIX"));
        // A new stream over existing bytes stands at position 0, so without this seek the record
        // would be written over the prefix.
        dest.Seek(0, TSeekOrigin::soEnd);
        CreateCompressor(mode)->CompressStream(source, dest, int32_t(data.size()));
        EXPECT_TRUE(dest.Data().startsWith("PREFIX")) << int(mode);
        // A codec that goes back to fill in a header field must return to the end, or the next
        // record would overwrite this one.
        EXPECT_EQ(dest.Position(), dest.Size()) << int(mode);
        // Skips the six bytes of PREFIX, so the record must also decode when cut out of its
        // surroundings.
        EXPECT_EQ(Decompress(mode, dest.Data().mid(6)), data) << int(mode);
    }
}
