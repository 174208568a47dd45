#pragma once
// Where the checked-out sources and the build's own outputs are, for tests that read them. The paths are
// compiled into one generated file of the build tree only, so that every other test compiles the same in
// a checkout elsewhere and a compiler cache serves it.
#include <QString>

namespace build_paths {
QString SourceDir();        // the top of the checked-out sources
QString GeneratedDataDir(); // files the build makes for the system data archive
QString SystemArchive();    // the system data archive the build packs
QString ArchiveTool();      // the zjarc program
QString KillWriter();       // the writer the kill test runs and kills
QString Program();          // the zj program
} // namespace build_paths
