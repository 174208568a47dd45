#include "platform/report/Printers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

// A printer of the system, read through Qt's printer support.
class TSystemPrinterDevice : public IReportPrinterDevice {
  public:
    explicit TSystemPrinterDevice(const QPrinterInfo& info) : FInfo(info), FPrinter(info, QPrinter::HighResolution) {}
    QString Name() const override { return FInfo.printerName(); }
    QPageSize PaperSize() const override { return FPrinter.pageLayout().pageSize(); }
    QPageLayout::Orientation Orientation() const override { return FPrinter.pageLayout().orientation(); }
    QMarginsF UnprintableMargins() const override
    {
        QPageLayout mm(FPrinter.pageLayout());
        mm.setUnits(QPageLayout::Millimeter);
        return mm.minimumMargins();
    }
    int Resolution() const override { return FPrinter.resolution(); }
    std::unique_ptr<QPagedPaintDevice> StartJob(const QString& title, const QPageLayout& layout) override
    {
        auto printer = std::make_unique<QPrinter>(FInfo, QPrinter::HighResolution);
        printer->setDocName(title);
        printer->setFullPage(true);
        printer->setPageLayout(layout);
        return printer;
    }

  private:
    QPrinterInfo FInfo;
    QPrinter FPrinter;
};

class TSystemPrinterService : public IPrinterService {
  public:
    QStringList PrinterNames() const override { return QPrinterInfo::availablePrinterNames(); }
    QString DefaultPrinterName() const override { return QPrinterInfo::defaultPrinterName(); }
    std::shared_ptr<IReportPrinterDevice> Printer(const QString& name) const override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        if (info.isNull())
            return {};
        return std::make_shared<TSystemPrinterDevice>(info);
    }
};

std::shared_ptr<IPrinterService>& InstalledPrinterService()
{
    static std::shared_ptr<IPrinterService> service;
    return service;
}

QString& ChosenPrinterName()
{
    static QString name;
    return name;
}

} // namespace

QRectF IReportPrinterDevice::PrintableArea() const
{
    QPageLayout layout(PaperSize(), Orientation(), QMarginsF());
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF m = UnprintableMargins();
    return paper.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
}

IPrinterService& PrinterService()
{
    static TSystemPrinterService system;
    auto& installed = InstalledPrinterService();
    if (installed)
        return *installed;
    return system;
}

std::shared_ptr<IPrinterService> SetPrinterService(std::shared_ptr<IPrinterService> service)
{
    ChosenPrinterName().clear();
    std::swap(service, InstalledPrinterService());
    return service;
}

std::shared_ptr<IReportPrinterDevice> CurrentPrinter()
{
    IPrinterService& service = PrinterService();
    const QStringList names = service.PrinterNames();
    QString name = ChosenPrinterName();
    if (name.isEmpty() || !names.contains(name))
        name = service.DefaultPrinterName();
    if (name.isEmpty() && !names.isEmpty())
        name = names.first();
    if (name.isEmpty())
        return {};
    return service.Printer(name);
}

void SetCurrentPrinter(const QString& name)
{
    ChosenPrinterName() = name;
}
