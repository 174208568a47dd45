#pragma once
// The program's version number and the layout of the version block its file carries. Kept free of Qt so
// that the source holding the block compiles on its own in a moment (it is never taken from a compiler
// cache: its build stamp would be an older build's).
#include <cstdint>

// The program's version: shown on the splash and in the About box, written to the action log and into the
// program file's version block.
constexpr int ProgramVersionMajor = 2025;
constexpr int ProgramVersionMinor = 3;

// The fixed-size part of a version resource (52 bytes, little-endian 32-bit values).
struct TVSFixedFileInfo {
    uint32_t dwSignature = 0;  // 0xFEEF04BD
    uint32_t dwStrucVersion = 0;
    uint32_t dwFileVersionMS = 0;
    uint32_t dwFileVersionLS = 0;  // upper half: days since 1 Jan 2000; lower half: time in 2-second units
    uint32_t dwProductVersionMS = 0;
    uint32_t dwProductVersionLS = 0;
    uint32_t dwFileFlagsMask = 0;
    uint32_t dwFileFlags = 0;
    uint32_t dwFileOS = 0;
    uint32_t dwFileType = 0;
    uint32_t dwFileSubtype = 0;
    uint32_t dwFileDateMS = 0;
    uint32_t dwFileDateLS = 0;
};
static_assert(sizeof(TVSFixedFileInfo) == 52);

constexpr uint32_t VersionBlockSignature = 0xFEEF04BD;
constexpr uint32_t VersionBlockStrucVersion = 0x00010000;

// The section of the program file (or of the shared library that holds it) that carries the block and
// nothing else. The reader looks the section up by this name, so bytes elsewhere in the file that happen to
// look like a block (the signature is also an operand of the reader's own code) are never taken for it.
#define ZJ_VERSION_BLOCK_SECTION ".zj_version"
