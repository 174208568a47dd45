#pragma once
// Where the checked-out sources are, for benchmarks that read files under data/. The path is compiled into
// one generated file of the build tree only, so that every benchmark compiles the same in a checkout
// elsewhere and a compiler cache serves it.
#include <QDir>
#include <QFile>
#include <QString>

extern const char zj_bench_source_dir[];

namespace bench_paths {
// the top of the checked-out sources
inline QString SourceDir() { return QString::fromUtf8(zj_bench_source_dir); }

// The shared large file: the first argument that is not an option, else shared/data/large-2000.zj in the
// sources' folder or a folder above it; empty when there is none.
inline QString SharedLargeFile(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] != '-')
            return QString::fromLocal8Bit(argv[i]);
    QDir dir(SourceDir());
    for (int up = 0; up < 4; ++up) {
        const QString candidate = dir.filePath(QStringLiteral("shared/data/large-2000.zj"));
        if (QFile::exists(candidate))
            return candidate;
        if (!dir.cdUp())
            break;
    }
    return {};
}
} // namespace bench_paths
