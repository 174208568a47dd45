#pragma once
// Where the checked-out sources and the build's own outputs are, for tests that read them. The paths are
// compiled into one generated file of the build tree only, so that every other test compiles the same in
// a checkout elsewhere and a compiler cache serves it.
#include <QString>

extern const char zj_build_source_dir[];
extern const char zj_build_generated_data_dir[];
extern const char zj_build_system_archive[];
extern const char zj_build_archive_tool[];
extern const char zj_build_kill_writer[];
extern const char zj_build_program[];

namespace build_paths {
// the top of the checked-out sources
inline QString SourceDir() { return QString::fromUtf8(zj_build_source_dir); }
// files the build makes for the system data archive
inline QString GeneratedDataDir() { return QString::fromUtf8(zj_build_generated_data_dir); }
// the system data archive the build packs
inline QString SystemArchive() { return QString::fromUtf8(zj_build_system_archive); }
// the zjarc program
inline QString ArchiveTool() { return QString::fromUtf8(zj_build_archive_tool); }
// the writer the kill test runs and kills
inline QString KillWriter() { return QString::fromUtf8(zj_build_kill_writer); }
// the zj program
inline QString Program() { return QString::fromUtf8(zj_build_program); }
} // namespace build_paths
