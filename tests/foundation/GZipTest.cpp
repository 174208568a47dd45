/*
 * Checks the gzip and zlib stream code, and the record compressor that stores zlib data, by round
 * trips, fixed bytes and direct calls of zlib on the same data. The helpers wrap byte arrays in
 * memory streams, so that a test passes plain bytes in and gets plain bytes back. Failure tests
 * mostly damage good output at a known offset and compare the exception's message. Some tests also
 * look at the source position, because a reader must leave the bytes behind its own stream unread.
 */
#include "foundation/CGZIP.h"
#include "platform/rtl/DateTime.h"
#include "tests/foundation/CompressorTestData.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace compressor_test;

namespace {
QByteArray GZip(const QByteArray& data, const QString& name = QString(), TDateTime when = 0,
                const QString& comment = QString())
{
    TMemoryStream source(data), dest;
    GZipWriteStream(source, dest, name, when, comment);
    return dest.Data();
}

QByteArray GUnzip(const QByteArray& member, int64_t maxSize = GZipMaxDecompressedSize)
{
    TMemoryStream source(member), dest;
    GZipDecompressStream(source, dest, maxSize);
    return dest.Data();
}

// Passes only if GUnzip throws EDecompressionError with exactly this message. Another exception
// type is not caught here and fails the test by itself.
void ExpectDataError(const QByteArray& member, const char* what, int64_t maxSize = GZipMaxDecompressedSize)
{
    try {
        GUnzip(member, maxSize);
        ADD_FAILURE() << what;
    } catch (const EDecompressionError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Data error")) << what;
    }
}
} // namespace

TEST(GZip, EmptySourceIsTwentyBytes)
{
    TMemoryStream source, dest;
    GZipCompressStream(source, dest);
    // Ten header bytes, the two-byte empty deflate block 03 00, then four zero bytes each for the
    // CRC and the length. The explicit 20 is needed because the array would otherwise end at the
    // first zero byte.
    EXPECT_EQ(dest.Data(), QByteArray("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x00\x03\x00"
                                      "\x00\x00\x00\x00\x00\x00\x00\x00",
                                      20));
}

TEST(GZip, NameDateAndCommentTravelWithTheMember)
{
    const TDateTime when = EncodeDateTime(2020, 1, 1, 12, 0, 0, 0);
    const QByteArray member = GZip("hello", QStringLiteral("café.xml"), when, QStringLiteral("a note"));
    // 0x18 is 0x08 for a stored name plus 0x10 for a stored comment.
    EXPECT_EQ(uint8_t(member[3]), 0x18);
    // Midnight UTC of that day is 1577836800 and twelve hours add 43200, so the date is stored
    // without a time zone shift.
    EXPECT_EQ(LE32At(member, 4), 1577880000);
    // The name follows the ten fixed bytes in Latin-1, where é is the single byte E9: eight
    // characters and the closing zero make nine bytes.
    EXPECT_EQ(member.mid(10, 9), QByteArray("caf\xE9.xml\0", 9));

    TMemoryStream source(member), dest;
    QString name, comment;
    TDateTime date = 0;
    GZipReadStream(source, dest, name, date, comment);
    EXPECT_EQ(dest.Data(), QByteArray("hello"));
    EXPECT_EQ(name, QStringLiteral("café.xml"));
    EXPECT_EQ(comment, QStringLiteral("a note"));
    // A TDateTime counts days, so 1e-9 allows a difference of less than a tenth of a millisecond.
    EXPECT_NEAR(date, when, 1e-9);

    TMemoryStream plain(GZip("x")), out;
    // The variables still hold values from the first member. A member without name and date must
    // clear them, or a caller that reuses its variables would see old data.
    name = QStringLiteral("stale");
    GZipReadStream(plain, out, name, date, comment);
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(date, 0);
}

TEST(GZip, MemberIsReadWithPlainZlibAndTheOtherWayRound)
{
    const QByteArray data = RepetitiveBytes(200000);
    const QByteArray member = GZip(data);
    // zlib's own gzip reader (window bits 16 + 15) accepts what we write.
    z_stream zs{};
    ASSERT_EQ(inflateInit2(&zs, 31), Z_OK);
    // The ten spare bytes leave room for output that is too long, which the total_out check would
    // then show.
    QByteArray out(data.size() + 10, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(member.constData()));
    zs.avail_in = uInt(member.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    // One call is enough because the whole input and enough output space are there. Z_STREAM_END
    // also means that zlib found the CRC and length in the trailer correct.
    EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(qsizetype(zs.total_out), data.size());
    inflateEnd(&zs);
    EXPECT_EQ(out.left(data.size()), data);
    EXPECT_EQ(GUnzip(member), data);
}

TEST(GZip, OptionalHeaderFieldsAreSkipped)
{
    QByteArray member = GZip("payload");
    // FLG 0x04 with a 3-byte extra field and 0x02 with a header CRC, inserted after the fixed header.
    member[3] = char(0x06);
    // 03 00 is the little-endian length of xyz, and AB CD stands where the header CRC belongs.
    // That CRC is a fixed value, not computed from this header, and the member must still be read.
    member.insert(10, QByteArray("\x03\x00xyz\xAB\xCD", 7));
    EXPECT_EQ(GUnzip(member), QByteArray("payload"));
}

TEST(GZip, DamagedMembersAreDataErrors)
{
    const QByteArray member = GZip(RepetitiveBytes(5000));
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray badId = member, badMethod = member, badFlags = member, badData = member, badCrc = member,
               badSize = member;
    // Each copy gets one changed byte, so every case reaches a different check. Offset 40 lies
    // behind the ten-byte header, in the deflate data.
    badId[1] = 0;
    badMethod[2] = 7;
    badFlags[3] = 0x20;
    badData[40] = char(badData[40] ^ 0x55);
    // The last eight bytes are the CRC and then the length, both little-endian. Size minus 6 is
    // thus the third CRC byte, and size minus 1 the top length byte, which is 0 for 5000 bytes.
    badCrc[member.size() - 6] = char(badCrc[member.size() - 6] ^ 1);
    badSize[member.size() - 1] = 1;
    // The flag announces an extra field, but only the first of its two length bytes is present.
    QByteArray shortExtra("\x1F\x8B\x08\x04\x00\x00\x00\x00\x00\x00\x05", 11);
    const Case cases[] = {
        {"signature", badId},
        {"method", badMethod},
        {"flags", badFlags},
        {"data", badData},
        {"crc", badCrc},
        {"size", badSize},
        {"short header", member.left(9)},
        {"short extra", shortExtra},
        {"header only", member.left(10)},
        {"cut in the data", member.left(30)},
        {"cut in the trailer", member.left(member.size() - 3)},
    };
    for (const Case& c : cases)
        ExpectDataError(c.bytes, c.what);
}

TEST(GZip, MemberThatInflatesPastTheLimitIsRefused)
{
    const QByteArray member = GZip(QByteArray(4 * 1024 * 1024, '\0'));
    ExpectDataError(member, "bomb", 1024 * 1024);
    // The limit is inclusive: output of exactly 4 MiB passes with a limit of 4 MiB.
    EXPECT_EQ(GUnzip(member, 4 * 1024 * 1024).size(), 4 * 1024 * 1024);
}

TEST(GZip, BytesAfterTheMemberStayUnread)
{
    const QByteArray member = GZip(RepetitiveBytes(100000));
    TMemoryStream source(member + "TAIL"), dest;
    GZipDecompressStream(source, dest);
    EXPECT_EQ(dest.Data(), RepetitiveBytes(100000));
    // Inflating may read ahead in blocks, so the position has to end right behind the trailer and
    // not where the last read stopped.
    EXPECT_EQ(source.Position(), member.size());
}

TEST(ZLib, EveryLevelRoundTripsAndLeavesTheSourceAfterTheStream)
{
    const QByteArray data = RepetitiveBytes(300000);
    for (const TZCompressionLevel level : {zcNone, zcFastest, zcDefault, zcMax}) {
        TMemoryStream source(data), packed;
        ZLibCompressStream(source, packed, level);
        // Holds the buffer's capacity on entry and the number of bytes written on return. A stream
        // that inflates to more than the source would fail with Z_BUF_ERROR.
        uLongf size = uLongf(data.size());
        QByteArray plain(data.size(), Qt::Uninitialized);
        EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &size,
                             reinterpret_cast<const Bytef*>(packed.Data().constData()), uLong(packed.Size())),
                  Z_OK);
        EXPECT_EQ(plain, data);

        TMemoryStream in(packed.Data() + "more"), out;
        ZLibDecompressStream(in, out);
        EXPECT_EQ(out.Data(), data) << int(level);
        EXPECT_EQ(in.Position(), packed.Size()) << int(level);
    }
}

TEST(ZLib, FailuresCarryZlibsMessages)
{
    // Codes that are no errors come back unchanged; the negative codes below throw.
    EXPECT_EQ(ZLibCheck(Z_OK), Z_OK);
    EXPECT_EQ(ZLibCheck(Z_STREAM_END), Z_STREAM_END);
    struct Case {
        int code;
        const char* text;
    };
    for (const Case c : {Case{Z_ERRNO, "file error"}, Case{Z_STREAM_ERROR, "stream error"},
                         Case{Z_DATA_ERROR, "data error"}, Case{Z_MEM_ERROR, "insufficient memory"},
                         Case{Z_BUF_ERROR, "buffer error"}, Case{Z_VERSION_ERROR, "incompatible version"}}) {
        try {
            ZLibCheck(c.code);
            ADD_FAILURE() << c.text;
        } catch (const ECompressionError& e) {
            EXPECT_EQ(e.Message(), QLatin1String(c.text));
        }
    }

    TMemoryStream source(RepetitiveBytes(50000)), packed;
    ZLibCompressStream(source, packed, zcDefault);
    struct Damage {
        const char* what;
        QByteArray bytes;
        const char* text;
        int64_t limit;
    };
    QByteArray badHeader = packed.Data();
    // The low four bits of the first zlib byte name the method, and deflate is 8, so 0x12 is
    // rejected before any data is inflated.
    badHeader[0] = 0x12;
    const Damage damages[] = {
        {"header", badHeader, "data error", -1},
        {"cut", packed.Data().left(packed.Size() / 2), "buffer error", -1},
        {"past the limit", packed.Data(), "data error", 1000},
    };
    for (const Damage& d : damages) {
        TMemoryStream in(d.bytes), out;
        try {
            ZLibDecompressStream(in, out, d.limit);
            ADD_FAILURE() << d.what;
        } catch (const ECompressionError& e) {
            EXPECT_EQ(e.Message(), QLatin1String(d.text)) << d.what;
        }
    }
}

TEST(ZLibCompressor, RecordIsLevelNineZlibBehindTheHeader)
{
    const QByteArray data = RepetitiveBytes(100000);
    const QByteArray record = Compress(cmGZip, data);
    // Worst-case size for the buffer; compress2 replaces it with the real length, which the
    // comparison below uses.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray direct(qsizetype(size), Qt::Uninitialized);
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(direct.data()), &size,
                        reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), 9),
              Z_OK);
    // The record header takes eight bytes. Although the method is called cmGZip, what follows is a
    // zlib stream, without a gzip header or trailer.
    EXPECT_EQ(record.mid(8), direct.left(qsizetype(size)));
}

TEST(ZLibCompressor, OutputBeyondTheHeaderSizeIsCorrupt)
{
    const QByteArray record = Compress(cmGZip, RepetitiveBytes(100000));
    // The true size is 100000. One less and one more must both fail, so the stored size has to
    // match the output exactly.
    for (const int32_t size : {99999, 100001, 0, -1}) {
        QByteArray lying = record;
        PutLE32(lying, 4, size);
        try {
            Decompress(cmGZip, lying);
            ADD_FAILURE() << size;
        } catch (const ECompressorError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Archive Corrupt, extracted file corrupt")) << size;
        }
    }
}
