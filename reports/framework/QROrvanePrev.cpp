#include "reports/framework/QROrvanePrev.h"

#include "platform/report/QuickRep.h"
#include "reports/framework/DrawPrinterPreview.h"

#include <QPdfWriter>

bool ExportReportToPdf(const TQRPrinter& printer, const QString& fileName)
{
    QPdfWriter pdf(fileName);
    InitPdfDocument(pdf);
    SetPdfTitle(pdf, printer.Title);
    pdf.setPageLayout(printer.PageLayout());
    return printer.RenderTo(pdf);
}
