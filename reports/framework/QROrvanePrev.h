#pragma once
// What the print preview does with a prepared report besides showing it.
#include <QString>

class TQRPrinter;

// Writes the recorded pages into a new PDF file set up by InitPdfDocument, titled with the report's title, on
// the report's paper and orientation; false when the file cannot be written.
bool ExportReportToPdf(const TQRPrinter& printer, const QString& fileName);
