#pragma once
// Version text and build date of a program file, date-range texts for headers, and general checks.
#include "foundation/VersionBlock.h"
#include "platform/rtl/DateTime.h"

#include <QString>
#include <cstdint>

class QComboBox;

// "2025.3".
QString ProgramVersionText();

uint16_t HiWord(uint32_t value);
uint16_t LoWord(uint32_t value);

// Clears the block; when the file is a program or shared library with a version block in the section made
// for it, copies that block and returns true. Any other file, or one whose section is missing, doubled or
// holds no block, gives false: bytes elsewhere in the file are never taken for the block.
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
