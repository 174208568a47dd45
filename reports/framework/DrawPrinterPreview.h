#pragma once
// The set-up every PDF document of the program gets, so that all of them carry the same properties.
#include <QString>

class QPdfWriter;

// The maker's web address, the author of every PDF document.
QString PdfAuthor();
// Creator: the application title; author (in the document's XMP metadata); creation date: now; A4 paper
// without margins. Qt compresses the content streams and falls back to another installed font for
// characters the used font lacks.
void InitPdfDocument(QPdfWriter& pdf);
// The document title, in the document information and in the XMP metadata.
void SetPdfTitle(QPdfWriter& pdf, const QString& title);
