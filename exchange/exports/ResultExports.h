#pragma once
// The result workbooks handed to federations and rating bodies. Each export takes the full path of the
// file to write and returns nothing; it raises ESheetError when the file cannot be written, the target
// then as it was. The exports only read the model, apart from the list sorts their formats ask for.
#include <QString>

class TResultWorkbook;

// The general results workbook: one sheet "Results", one row per match.
void ExportResultsXLS(const QString& fileName);
// Badminton: BWF ("Singles" and "Doubles", one row per place of a draw), Badminton Finland ("Results") and
// Badminton USA ("Results" and "Events").
void ExportIBFResults(const QString& fileName);
void ExportBadmintonFinlandResults(const QString& fileName);
void ExportBadmintonUSAResults(const QString& fileName);
// Table tennis: the ITTF workbook with the sheets "Singles" and "Doubles".
void ExportITTFResults(const QString& fileName);
void WriteITTFSinglesSheet(TResultWorkbook& book);
void WriteITTFDoublesSheet(TResultWorkbook& book);
// Tennis, squash and officials: Tennis Finland, Tennis Australia, LFS ("Results"), the Dutch squash
// federation ("Sheet1") and the USTA's officiating workbook ("Results").
void ExportTennisFinlandResults(const QString& fileName);
void ExportTennisAustraliaResults(const QString& fileName);
void ExportLFSResults(const QString& fileName);
void ExportSquashNLResults(const QString& fileName);
void ExportUSTAResults(const QString& fileName);
