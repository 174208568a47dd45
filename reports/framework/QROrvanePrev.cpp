#include "reports/framework/QROrvanePrev.h"

#include "platform/report/QuickRep.h"
#include "reports/framework/DrawPrinterPreview.h"

#include <QPdfWriter>

bool ExportReportToPdf(const TQRPrinter& printer, const QString& fileName)
{
    QPdfWriter pdf(fileName);
    InitPdfDocument(pdf);
    // The pages' own title where they have one; else the job's.
    SetPdfTitle(pdf, printer.DocumentTitle.isEmpty() ? printer.Title : printer.DocumentTitle);
    pdf.setPageLayout(printer.PageLayout());
    return printer.RenderTo(pdf);
}
