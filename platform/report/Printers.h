#pragma once
// The printers a report can go to. The program asks one service for the installed printers and keeps one
// of them as the current printer; tests install a service of their own. Beside the system's printers the
// program always offers a printer that writes PDF files, as the desktops it came from do, so that a machine
// without a printer still previews and prints to a file.
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QString>
#include <QStringList>
#include <memory>

// One installed printer.
class IReportPrinterDevice {
  public:
    virtual ~IReportPrinterDevice() = default;
    virtual QString Name() const = 0;
    // The paper the printer is set to and the part of it the printer cannot print on (millimetres).
    virtual QPageSize PaperSize() const = 0;
    virtual QPageLayout::Orientation Orientation() const = 0;
    virtual QMarginsF UnprintableMargins() const = 0;
    // Printer pixels per inch.
    virtual int Resolution() const = 0;
    // Starts a job: the pages are painted onto the device from the paper's top-left corner (millimetres of
    // layout's full page); the job is complete when the painter on it ends. None when the user cancelled the
    // job (a printer that writes a file asks for its name first): nothing is printed, and nothing failed.
    virtual std::unique_ptr<QPagedPaintDevice> StartJob(const QString& title, const QPageLayout& layout) = 0;

    // The printable area of the paper in millimetres from its top-left corner, in the printer's orientation.
    QRectF PrintableArea() const;
};

class IPrinterService {
  public:
    virtual ~IPrinterService() = default;
    virtual QStringList PrinterNames() const = 0;
    // Empty when there is none.
    virtual QString DefaultPrinterName() const = 0;
    // None for an unknown name.
    virtual std::shared_ptr<IReportPrinterDevice> Printer(const QString& name) const = 0;
};

// The name of the printer that writes PDF files.
QString PdfPrinterName();
// A service offering the printers of the one given and, after them, the printer that writes PDF files (unless
// one of them has its name). That printer asks for the file through the program-wide file chooser when a job
// starts.
std::shared_ptr<IPrinterService> WithPdfPrinter(std::shared_ptr<IPrinterService> installed);

// The service in use: the system's printers (QPrinterInfo) and the PDF printer, unless one was installed.
IPrinterService& PrinterService();
// Installs a service and returns the previous one (nullptr restores the system's); the current printer
// choice is cleared.
std::shared_ptr<IPrinterService> SetPrinterService(std::shared_ptr<IPrinterService> service);

// The printer currently selected for the program: the one chosen with SetCurrentPrinter while it is still
// installed, else the default printer, else the first one; none only when the service offers no printer.
std::shared_ptr<IReportPrinterDevice> CurrentPrinter();
void SetCurrentPrinter(const QString& name);
