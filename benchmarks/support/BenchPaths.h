#pragma once
// Where the checked-out sources are, for benchmarks that read files under data/. The path is compiled into
// one generated file of the build tree only, so that every benchmark compiles the same in a checkout
// elsewhere and a compiler cache serves it.
#include <QString>

namespace bench_paths {
QString SourceDir(); // the top of the checked-out sources
} // namespace bench_paths
