/*
 * Finds the printer a report goes to and opens print jobs on it. PrinterService gives the
 * installed service or else the system's, which is wrapped so that a PDF printer is offered as
 * well. CurrentPrinter settles on a name from that service and asks it for a device, whose
 * StartJob returns something to paint pages on. The installed service and the chosen name are
 * shared by the whole program, and replacing the service clears the name.
 */
#include "platform/report/Printers.h"

#include "platform/ui/FileChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// A printer of the system, read through Qt's printer support.
class TSystemPrinterDevice : public IReportPrinterDevice {
  public:
    // This QPrinter is kept for reading the printer's settings; a job gets one of its own, so a
    // job's layout does not change what is reported here.
    explicit TSystemPrinterDevice(const QPrinterInfo& info) : FInfo(info), FPrinter(info, QPrinter::HighResolution) {}
    QString Name() const override { return FInfo.printerName(); }
    QPageSize PaperSize() const override { return FPrinter.pageLayout().pageSize(); }
    QPageLayout::Orientation Orientation() const override { return FPrinter.pageLayout().orientation(); }
    QMarginsF UnprintableMargins() const override
    {
        // The units are changed on a copy, which leaves the printer's own layout as it is.
        QPageLayout mm(FPrinter.pageLayout());
        mm.setUnits(QPageLayout::Millimeter);
        return mm.minimumMargins();
    }
    int Resolution() const override { return FPrinter.resolution(); }
    std::unique_ptr<QPagedPaintDevice> StartJob(const QString& title, const QPageLayout& layout) override
    {
        auto printer = std::make_unique<QPrinter>(FInfo, QPrinter::HighResolution);
        printer->setDocName(title);
        // Full page puts the origin at the paper's corner instead of at the margins, which is
        // where callers count from.
        printer->setFullPage(true);
        printer->setPageLayout(layout);
        return printer;
    }

  private:
    QPrinterInfo FInfo;
    QPrinter FPrinter;
};

// The printer that writes each job to a PDF file the user names when the job starts.
class TPdfPrinterDevice : public IReportPrinterDevice {
  public:
    QString Name() const override { return PdfPrinterName(); }
    QPageSize PaperSize() const override
    {
        // The paper of the user's country, as a new printer driver would be set up.
        return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                                 : QPageSize(QPageSize::A4);
    }
    QPageLayout::Orientation Orientation() const override { return QPageLayout::Portrait; }
    QMarginsF UnprintableMargins() const override { return {}; }
    int Resolution() const override { return 600; }
    std::unique_ptr<QPagedPaintDevice> StartJob(const QString& title, const QPageLayout& layout) override
    {
        // An open modal dialog comes first as the owner, because a file dialog belonging to a
        // window behind it could end up blocked or hidden. With no window at all the owner is
        // null.
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner)
            owner = QApplication::activeWindow();
        const QString fileName =
            SaveFileNameWithExtension(owner, QStringLiteral("Save Print Output As"), SuggestedFile(title),
                                      QStringLiteral("PDF Document (*.pdf)"), QStringLiteral(".pdf"));
        if (fileName.isEmpty())
            return {};
        // Remembered only once a name was chosen, so a cancelled job leaves the last folder in
        // place.
        FFolder = QFileInfo(fileName).absolutePath();
        auto pdf = std::make_unique<QPdfWriter>(fileName);
        // Callers turn millimetres into pixels with Resolution, so the file must use the same
        // value: at 600 dpi one millimetre is about 23.6 pixels.
        pdf->setResolution(Resolution());
        pdf->setTitle(title);
        pdf->setCreator(QApplication::applicationName());
        pdf->setPageLayout(layout);
        return pdf;
    }

  private:
    // The job's title as a file name, in the folder chosen last (the documents folder at first).
    QString SuggestedFile(const QString& title) const
    {
        QString name = title;
        // Characters that file systems refuse or read as path separators become underscores:
        // "Sales 1/2: June" turns into "Sales 1_2_ June".
        name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")), QStringLiteral("_"));
        name = name.trimmed();
        // A leading dot would make the file hidden on Unix desktops, and an empty title would
        // leave nothing but the extension.
        if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
            name = QStringLiteral("Document");
        QString folder = FFolder;
        if (folder.isEmpty())
            folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QDir(folder).filePath(name + QStringLiteral(".pdf"));
    }

    QString FFolder;
};

class TPdfPrinterService : public IPrinterService {
  public:
    // The wrapped service may be null; the PDF printer is then the only one offered.
    explicit TPdfPrinterService(std::shared_ptr<IPrinterService> installed) : FInstalled(std::move(installed)) {}
    QStringList PrinterNames() const override
    {
        QStringList names = FInstalled ? FInstalled->PrinterNames() : QStringList();
        if (!names.contains(PdfPrinterName()))
            names << PdfPrinterName();
        return names;
    }
    // The PDF printer is not reported as the default. With no other printer this is empty, and
    // CurrentPrinter falls through to the first name, which is then the PDF printer.
    QString DefaultPrinterName() const override { return FInstalled ? FInstalled->DefaultPrinterName() : QString(); }
    std::shared_ptr<IReportPrinterDevice> Printer(const QString& name) const override
    {
        // The wrapped service is asked first, so a printer of its own with the same name wins, in
        // line with PrinterNames listing that name once.
        if (FInstalled)
            if (auto printer = FInstalled->Printer(name))
                return printer;
        if (name == PdfPrinterName())
            return FPdf;
        return {};
    }

  private:
    std::shared_ptr<IPrinterService> FInstalled;
    // One device serves all requests for this printer, which is how the folder chosen last
    // survives from job to job.
    std::shared_ptr<TPdfPrinterDevice> FPdf = std::make_shared<TPdfPrinterDevice>();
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

// An empty pointer means that the system's service is in use.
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

// The layout swaps the paper's sides for landscape, so the margins must be given for that same
// orientation. A4 upright with margins of 5 gives an area at (5, 5) of 200 by 287.
QRectF IReportPrinterDevice::PrintableArea() const
{
    QPageLayout layout(PaperSize(), Orientation(), QMarginsF());
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF m = UnprintableMargins();
    return paper.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
}

QString PdfPrinterName()
{
    return QStringLiteral("Save as PDF");
}

std::shared_ptr<IPrinterService> WithPdfPrinter(std::shared_ptr<IPrinterService> installed)
{
    return std::make_shared<TPdfPrinterService>(std::move(installed));
}

IPrinterService& PrinterService()
{
    // Built once and kept while another service is installed, so restoring it brings back the same
    // object. The reference returned for an installed service is good only while something still
    // owns that service.
    static const std::shared_ptr<IPrinterService> system = WithPdfPrinter(std::make_shared<TSystemPrinterService>());
    auto& installed = InstalledPrinterService();
    if (installed)
        return *installed;
    return *system;
}

std::shared_ptr<IPrinterService> SetPrinterService(std::shared_ptr<IPrinterService> service)
{
    // The name was picked from the old service's printers and may mean nothing to the new one.
    ChosenPrinterName().clear();
    std::swap(service, InstalledPrinterService());
    return service;
}

std::shared_ptr<IReportPrinterDevice> CurrentPrinter()
{
    IPrinterService& service = PrinterService();
    const QStringList names = service.PrinterNames();
    QString name = ChosenPrinterName();
    // The list is read afresh on each call. A chosen name that has vanished is passed over but not
    // erased, so the choice takes effect again if the printer returns.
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
    // The name is not checked here; CurrentPrinter does that when it is used, and an empty name
    // drops the choice.
    ChosenPrinterName() = name;
}
