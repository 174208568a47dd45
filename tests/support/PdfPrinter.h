/*
 * Lets report code print without hardware by standing in for both the printer and the service that
 * looks printers up. A test adds printers to a service and installs it through the scoped object;
 * a caller then finds a printer by name and starts a job on it. The job hands back a PDF writer to
 * paint on, while the printer keeps the job count and the last title for checking.
 */
#pragma once
// A printer for tests: a print job writes a PDF file. Machines without printers (CI) get one this way.
#include "platform/report/Printers.h"

#include <QPdfWriter>

class TPdfFilePrinter : public IReportPrinterDevice {
  public:
    TPdfFilePrinter(const QString& name, const QString& fileName, int resolution = 600)
        : FName(name), FFileName(fileName), FResolution(resolution)
    {
    }
    QString Name() const override { return FName; }
    QPageSize PaperSize() const override { return Paper; }
    QPageLayout::Orientation Orientation() const override { return QPageLayout::Portrait; }
    QMarginsF UnprintableMargins() const override { return Unprintable; }
    int Resolution() const override { return FResolution; }
    std::unique_ptr<QPagedPaintDevice> StartJob(const QString& title, const QPageLayout& layout) override
    {
        ++Jobs;
        JobTitle = title;
        // Each job writes to the same file name, so a second job replaces the first one's output.
        auto pdf = std::make_unique<QPdfWriter>(FFileName);
        // Must agree with Resolution(): at 600, one inch is 600 device units, and a caller scaling
        // by another value would draw at the wrong size.
        pdf->setResolution(FResolution);
        pdf->setTitle(title);
        pdf->setPageLayout(layout);
        return pdf;
    }

    QPageSize Paper{QPageSize::A4};
    QMarginsF Unprintable{4, 4, 4, 4};
    int Jobs = 0;
    QString JobTitle;

  private:
    QString FName;
    QString FFileName;
    int FResolution;
};

// Offers the given printers; the first one is the default unless told otherwise.
class TTestPrinterService : public IPrinterService {
  public:
    void Add(std::shared_ptr<IReportPrinterDevice> printer) { FPrinters.push_back(std::move(printer)); }
    QString DefaultName;

    QStringList PrinterNames() const override
    {
        QStringList names;
        for (const auto& printer : FPrinters)
            names << printer->Name();
        return names;
    }
    QString DefaultPrinterName() const override
    {
        // Tests for null, not empty: setting DefaultName to "" reports an empty default name even
        // with printers present.
        if (!DefaultName.isNull())
            return DefaultName;
        return FPrinters.empty() ? QString() : FPrinters.front()->Name();
    }
    std::shared_ptr<IReportPrinterDevice> Printer(const QString& name) const override
    {
        // With duplicate names the one added first wins; an unknown name gives a null pointer.
        for (const auto& printer : FPrinters)
            if (printer->Name() == name)
                return printer;
        return {};
    }

  private:
    std::vector<std::shared_ptr<IReportPrinterDevice>> FPrinters;
};

// Installs a printer service for the lifetime of the object.
class ScopedPrinterService {
  public:
    explicit ScopedPrinterService(std::shared_ptr<IPrinterService> service)
        : FPrevious(SetPrinterService(std::move(service)))
    {
    }
    // Nested scopes must end in reverse order, or an older service is put back too early.
    ~ScopedPrinterService() { SetPrinterService(FPrevious); }
    ScopedPrinterService(const ScopedPrinterService&) = delete;
    ScopedPrinterService& operator=(const ScopedPrinterService&) = delete;

  private:
    std::shared_ptr<IPrinterService> FPrevious;
};
