#pragma once
// The printers a report can go to. The program asks one service for the installed printers and keeps one
// of them as the current printer; tests install a service of their own (a machine without printers has
// none to offer).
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
    // layout's full page); the job is complete when the painter on it ends.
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

// The service in use: the system's printers (QPrinterInfo) unless one was installed.
IPrinterService& PrinterService();
// Installs a service and returns the previous one (nullptr restores the system's); the current printer
// choice is cleared.
std::shared_ptr<IPrinterService> SetPrinterService(std::shared_ptr<IPrinterService> service);

// The printer currently selected for the program: the one chosen with SetCurrentPrinter while it is still
// installed, else the default printer, else the first one; none on a machine without printers.
std::shared_ptr<IReportPrinterDevice> CurrentPrinter();
void SetCurrentPrinter(const QString& name);
