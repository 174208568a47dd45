// Throughput of every archive compression mode on a 50 MB mixed buffer, and the cost of the zlib mode
// compared with calling zlib directly at the same level (the mode should stay within 10% of it).
#include "foundation/CBasic.h"
#include "platform/rtl/Stream.h"

#include <chrono>
#include <cstdio>
#include <random>
#include <zlib.h>

namespace {
// 52,428,800 bytes, which fits the int32_t sizes passed to the compressors.
constexpr qsizetype BufferSize = 50 * 1024 * 1024;

// Thirds of random bytes, text-like records and long runs, interleaved in 64 KiB pieces.
QByteArray MixedBuffer()
{
    // The fixed seed gives one build the same buffer on each run, so its figures can be compared
    // between runs.
    std::mt19937 rng(42);
    static const char* words[] = {"match ", "court ", "draw ", "entry ", "player ", "round ", "seed ", "6-4 "};
    QByteArray out;
    out.reserve(BufferSize);
    int kind = 0;
    while (out.size() < BufferSize) {
        QByteArray piece;
        while (piece.size() < 65536) {
            switch (kind) {
            case 0:
                piece.append(char(rng() & 0xFF));
                break;
            case 1:
                piece.append(words[rng() % 8]).append(QByteArray::number(int(rng() % 500)));
                break;
            default:
                // A run is 0 to 1,999 bytes of one value from 0 to 3; an empty one adds nothing
                // and the loop goes on.
                piece.append(QByteArray(int(rng() % 2000), char(rng() % 4)));
                break;
            }
        }
        // Text and runs can overshoot 64 KiB, so each piece is cut to exactly that length.
        out.append(piece.left(65536));
        kind = (kind + 1) % 3;
    }
    // Cuts nothing at the present size, which is exactly 800 pieces; it matters once BufferSize is
    // no multiple of 64 KiB.
    out.truncate(BufferSize);
    return out;
}

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Runs f once and returns the elapsed seconds, on a clock that never goes backwards.
template <class F> double Time(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return Seconds(std::chrono::steady_clock::now() - start);
}

// Always counts the unpacked bytes, so packing and unpacking speeds share one scale: 2 seconds
// give 25 MB/s either way.
double MBps(double seconds)
{
    return double(BufferSize) / (1024.0 * 1024.0) / seconds;
}
} // namespace

int main()
{
    const QByteArray data = MixedBuffer();
    std::printf("%-8s %12s %12s %10s\n", "mode", "pack MB/s", "unpack MB/s", "ratio");
    // Indexed by the mode's value, so the order here must follow the modes from cmStore to cmGZip.
    const char* names[] = {"store", "fast", "good", "zlib"};
    double zlibModePack = 0, zlibModeUnpack = 0;
    for (int mode = cmStore; mode <= cmGZip; ++mode) {
        TMemoryStream source(data), record, output;
        const double pack = Time([&] { CreateCompressor(mode)->CompressStream(source, record, int32_t(data.size())); });
        // Rewinds the stream so that unpacking starts at the first packed byte.
        record.SetPosition(0);
        const double unpack =
            Time([&] { CreateCompressor(mode)->DecompressStream(record, output, int32_t(record.Size())); });
        // Compared outside the timed calls; a mode that does not give the data back ends the run
        // with exit code 1.
        if (output.Data() != data) {
            std::printf("%s: round trip FAILED\n", names[mode]);
            return 1;
        }
        // The ratio is the packed size as a share of the original, so smaller is better: 10 MB
        // left of 50 prints 20.0%.
        std::printf("%-8s %12.1f %12.1f %9.1f%%\n", names[mode], MBps(pack), MBps(unpack),
                    100.0 * double(record.Size()) / double(data.size()));
        if (mode == cmGZip) {
            zlibModePack = pack;
            zlibModeUnpack = unpack;
        }
    }

    // The bound is zlib's worst case, so the output buffer is large enough even for data that does
    // not shrink. compress2 then replaces it with the real packed size, which uncompress and the
    // ratio below use.
    uLongf packedSize = compressBound(uLong(data.size()));
    QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
    const double directPack = Time([&] {
        compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()), 9);
    });
    QByteArray unpacked(data.size(), Qt::Uninitialized);
    uLongf unpackedSize = uLongf(data.size());
    const double directUnpack = Time([&] {
        uncompress(reinterpret_cast<Bytef*>(unpacked.data()), &unpackedSize,
                   reinterpret_cast<const Bytef*>(packed.constData()), packedSize);
    });
    std::printf("%-8s %12.1f %12.1f %9.1f%%\n", "zlib -9", MBps(directPack), MBps(directUnpack),
                100.0 * double(packedSize) / double(data.size()));
    // Above 1 the archive mode is slower than zlib itself: 2.2 s against 2.0 s prints 1.100, the
    // edge of the 10% allowed.
    std::printf("zlib mode time / direct zlib time: pack %.3f, unpack %.3f\n", zlibModePack / directPack,
                zlibModeUnpack / directUnpack);
    return 0;
}
