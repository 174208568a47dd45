#pragma once
// The libraries that write .xlsx files and read .xls and .xlsx files are opened when a file of their kind is
// first written or read, not when the program starts: with what libxlsxwriter pulls in (libcrypto among
// them) they are loading and binding that the first window never needs. SheetLibraries.cpp defines their
// entry points as their headers declare them, so the readers and the writer use the plain APIs.
#include <QString>

enum class TSheetLibrary { XlsxWriter, FreeXL, Minizip };

// Raises ESheetError "<file>: <doing>: <library file> cannot be opened" when the library cannot be opened,
// so that a missing library is not taken for a file the library would have refused.
void RequireSheetLibrary(TSheetLibrary library, const QString& fileName, const QString& doing);
