/*
 * Supplies the compressor and archive tests with generated input, one-call compression and
 * decompression over memory streams, 32-bit access to record fields, and small file and error
 * checks. The generators take a seed, so a failing input can be made again. The functions are
 * inline or templates because several test programs' sources include this header.
 */
#pragma once
// Inputs, round-trip and file helpers shared by the compressor and archive tests.
#include "foundation/AGCT.h"
#include "foundation/CBasic.h"
#include "platform/rtl/Stream.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>

namespace compressor_test {

inline QByteArray RandomBytes(qsizetype size, uint32_t seed = 1)
{
    std::mt19937 rng(seed);
    // The buffer starts uninitialized, which is fine because the loop writes each byte.
    QByteArray out(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char(rng() & 0xFF);
    return out;
}

// Long runs, short repeats and a little noise: what text and database pages look like to a codec.
inline QByteArray RepetitiveBytes(qsizetype size, uint32_t seed = 2)
{
    std::mt19937 rng(seed);
    static const char words[][8] = {"match", "court", "draw", "entry", "player", "round", "seed"};
    QByteArray out;
    out.reserve(size);
    while (out.size() < size) {
        switch (rng() % 4) {
        case 0:
            out.append(QByteArray(int(rng() % 300), char('a' + rng() % 3)));
            break;
        case 1:
            out.append(words[rng() % 7]).append(' ');
            break;
        case 2:
            out.append(char(rng() & 0xFF));
            break;
        default:
            out.append(QByteArray::number(int(rng() % 1000))).append(';');
            break;
        }
    }
    // The last piece may overshoot, by up to 299 bytes for a run, so the result is cut to the
    // exact size.
    out.truncate(size);
    return out;
}

inline QByteArray Compress(TCompressMode mode, const QByteArray& data)
{
    TMemoryStream source(data), dest;
    // The count is an int32_t, so test data must stay below 2 GB.
    CreateCompressor(mode)->CompressStream(source, dest, int32_t(data.size()));
    return dest.Data();
}

inline QByteArray Decompress(TCompressMode mode, const QByteArray& record)
{
    TMemoryStream source(record), dest;
    CreateCompressor(mode)->DecompressStream(source, dest, int32_t(record.size()));
    return dest.Data();
}

inline int32_t LE32At(const QByteArray& b, qsizetype at)
{
    int32_t v = 0;
    // Copying with memcpy allows any offset, aligned or not. The caller must make sure that at + 4
    // lies within the array.
    std::memcpy(&v, b.constData() + at, 4);
    return v;
}

inline void PutLE32(QByteArray& b, qsizetype at, int32_t v)
{
    // The non-const data() detaches a shared array first, so other copies keep their bytes.
    std::memcpy(b.data() + at, &v, 4);
}

inline QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    // A missing file and an empty one both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed assertion leaves just this function, which is why it returns void; the calling test
    // goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

template <class T> void ExpectArchiveError(T&& action, const char* text)
{
    try {
        // A normal return is a failure, and exceptions of other types pass through to the test.
        action();
        ADD_FAILURE() << text;
    } catch (const EArchiveError& e) {
        EXPECT_EQ(e.Message(), QLatin1String(text));
    }
}

} // namespace compressor_test
