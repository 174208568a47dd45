#pragma once
// Version text and build date of a program file, date-range texts for headers, and general checks.
#include "platform/rtl/DateTime.h"

#include <QString>
#include <cstdint>

class QComboBox;

// The program's version: shown on the splash and in the About box, written to the action log and into the
// program file's version block.
constexpr int ProgramVersionMajor = 2025;
constexpr int ProgramVersionMinor = 3;
// "2025.3".
QString ProgramVersionText();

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

uint16_t HiWord(uint32_t value);
uint16_t LoWord(uint32_t value);

// Clears the block; when the file carries a version block, copies it and returns true.
bool ReadFixedFileInfo(const QString& fileName, TVSFixedFileInfo& info);
// The version block this program was built with (the one ReadFixedFileInfo finds in the zj file).
const TVSFixedFileInfo& ProgramFixedFileInfo();
// The file this program's code was loaded from: the program itself, or in a tree of shared libraries the
// library that holds the version block. Empty when neither can be found.
QString ProgramVersionFileName();
QString FileVersionText(const TVSFixedFileInfo& info);
QString BuildDateText(const TVSFixedFileInfo& info);

QString DateRangeText(TDateTime first, TDateTime last);

// The object attached to the selected item (stored as a pointer in the item's user data); def when
// nothing is selected.
void* ComboSelectedObject(const QComboBox* combo, void* def);
void* ComboExSelectedObject(const QComboBox* combo, void* def);

bool IsValidEmailAddress(const QString& text);
