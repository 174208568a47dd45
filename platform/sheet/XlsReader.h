#pragma once
// Reads an .xls workbook (the binary format of older spreadsheet programs) into the same workbook as the
// .xlsx reader: sheet names in file order and cell values. Dates and times become serial days again, so a
// date cell is a number as in .xlsx. Raises ESheetError when the file is not a readable workbook or is
// protected by a password, ESheetLimitError when it goes beyond one of the limits.
#include "platform/sheet/Workbook.h"

TWorkbook ReadXlsWorkbook(const QString& fileName, const TSheetLimits& limits = TSheetLimits());

// Either kind, told by the file's first bytes (a zip is an .xlsx, a compound document an .xls) and by its
// extension when those say neither.
TWorkbook ReadWorkbook(const QString& fileName, const TSheetLimits& limits = TSheetLimits());
