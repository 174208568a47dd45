#pragma once
// Reads an .xlsx workbook (a zip of XML parts): sheet names in workbook order, cell values (shared and
// inline texts, numbers, Booleans, error codes) and whether a cell's font is bold. Formulas give their
// cached value. Raises ESheetError when the file is not a readable workbook, ESheetLimitError when it goes
// beyond one of the limits.
#include "platform/sheet/Workbook.h"

TWorkbook ReadXlsxWorkbook(const QString& fileName, const TSheetLimits& limits = TSheetLimits());
