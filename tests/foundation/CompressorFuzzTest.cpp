// Seeded random damage to sound records of every decoder: each must end in success or one of the
// system's own errors, never in a crash, an overrun (the sanitizers watch) or a hang (the loop is bounded
// by count and by time).
#include "foundation/CGZIP.h"
#include "foundation/CStream.h"
#include "tests/foundation/CompressorTestData.h"

#include <chrono>
#include <gtest/gtest.h>
#include <random>

using namespace compressor_test;

namespace {
constexpr int Rounds = 400;
constexpr auto TimeBudget = std::chrono::seconds(20);

QByteArray Damage(QByteArray bytes, std::mt19937& rng)
{
    switch (rng() % 4) {
    case 0: // flip a few bytes
        for (int i = 0, n = 1 + int(rng() % 8); i < n && !bytes.isEmpty(); ++i)
            bytes[qsizetype(rng() % bytes.size())] = char(rng() & 0xFF);
        break;
    case 1: // cut
        bytes.truncate(qsizetype(rng() % (bytes.size() + 1)));
        break;
    case 2: // lie in a 32-bit field near the start (sizes, lengths)
        if (bytes.size() >= 12)
            PutLE32(bytes, qsizetype(rng() % 9), int32_t(rng()));
        break;
    default: // garbage appended
        bytes.append(RandomBytes(qsizetype(rng() % 64), rng()));
        break;
    }
    return bytes;
}

template <class Decode> void Fuzz(const char* name, const QByteArray& sound, Decode decode)
{
    std::mt19937 rng(0x5EED);
    const auto start = std::chrono::steady_clock::now();
    int failures = 0;
    for (int round = 0; round < Rounds && std::chrono::steady_clock::now() - start < TimeBudget; ++round) {
        const QByteArray bytes = Damage(sound, rng);
        try {
            decode(bytes);
        } catch (const Exception&) {
            ++failures;
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << " round " << round << ": foreign exception " << e.what();
        }
    }
    // Most damage is noticed; a flipped literal byte in the store-like forms is not, which is fine.
    EXPECT_GT(failures, 0) << name;
}
} // namespace

TEST(DecoderFuzz, CompressorRecordsSurviveRandomDamage)
{
    const QByteArray data = RepetitiveBytes(60000, 9);
    for (const TCompressMode mode : {cmFast, cmGood, cmGZip}) {
        const QByteArray record = Compress(mode, data);
        Fuzz(mode == cmFast   ? "fast"
             : mode == cmGood ? "good"
                              : "zlib",
             record, [mode](const QByteArray& bytes) { Decompress(mode, bytes); });
    }
}

TEST(DecoderFuzz, GZipMembersSurviveRandomDamage)
{
    TMemoryStream source(RepetitiveBytes(60000, 10)), member;
    GZipWriteStream(source, member, QStringLiteral("feed.xml"), 45000.5, QStringLiteral("c"));
    Fuzz("gzip", member.Data(), [](const QByteArray& bytes) {
        TMemoryStream in(bytes), out;
        GZipDecompressStream(in, out, 1 << 20);
    });
}

TEST(DecoderFuzz, StreamStringsSurviveRandomDamage)
{
    TMemoryStream s;
    StreamWriteShortString(QStringLiteral("zj_mail.htm"), s);
    StreamWriteUnicodeString(QStringLiteral("mail\\templates"), s);
    StreamWriteAnsiString("OL1.0", s);
    Fuzz("strings", s.Data(), [](const QByteArray& bytes) {
        TMemoryStream in(bytes);
        QString a, b;
        QByteArray c;
        StreamReadShortString(in, a);
        StreamReadUnicodeString(in, b);
        StreamReadAnsiString(in, c);
    });
}
