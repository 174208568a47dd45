#pragma once
// Where the checked-out sources are, for benchmarks that read files under data/. The path is compiled into
// one generated file of the build tree only, so that every benchmark compiles the same in a checkout
// elsewhere and a compiler cache serves it.
#include <QString>

extern const char zj_bench_source_dir[];

namespace bench_paths {
// the top of the checked-out sources
inline QString SourceDir() { return QString::fromUtf8(zj_bench_source_dir); }
} // namespace bench_paths
