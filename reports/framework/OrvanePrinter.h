#pragma once
// The page of the current printer with fixed half-inch margins, and a minimal printer that prints one page
// picture inside those margins. Lengths are printer pixels, or 96-dpi layout pixels of the printed views.
#include "platform/report/Picture.h"

#include <QPageLayout>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

class IReportPrinterDevice;
class QPagedPaintDevice;
class QPainter;

// The layout resolution the views paint their pictures at, whatever the screen: the printed result must not
// depend on the screen it was started from.
constexpr int PrintLayoutDpi = 96;

class TPage {
  public:
    // Reads the geometry of the current printer in the page's orientation. Without any printer the page is
    // A4 at 600 dpi without an unprintable border, so that a PDF can still be written.
    void Init();
    // Same, for a given printer.
    void Init(const IReportPrinterDevice* printer);

    // Layout pixels to printer pixels, rounded half to even.
    int XPos(int x) const;
    int YPos(int y) const;
    // The printable part: half an inch from the paper edge, or the printer's unprintable border when that
    // is larger.
    int PrintableWidth() const;
    int PrintableLength() const;
    // Where the printable part lies in the printer's printable area.
    QRect PrintTarget() const;

    QPageLayout::Orientation Orientation() const { return FOrientation; }
    void SetOrientation(QPageLayout::Orientation orientation) { FOrientation = orientation; }
    // The paper in the page's orientation, for starting a print job.
    QPageLayout JobLayout() const;

    int TopMargin() const { return FTopMargin; }
    int LeftMargin() const { return FLeftMargin; }
    int RightMargin() const { return FRightMargin; }
    int BottomMargin() const { return FBottomMargin; }
    int Length() const { return FLength; }
    int Width() const { return FWidth; }
    int PhysicalLeftMargin() const { return FPhysicalLeftMargin; }
    int PhysicalRightMargin() const { return FPhysicalRightMargin; }
    int PhysicalTopMargin() const { return FPhysicalTopMargin; }
    int PhysicalBottomMargin() const { return FPhysicalBottomMargin; }
    int PhysicalLength() const { return FPhysicalLength; }
    int PhysicalWidth() const { return FPhysicalWidth; }
    QPoint PrinterDPI() const { return FPrinterDPI; }
    QPoint ScreenDPI() const { return FScreenDPI; }

  private:
    int FTopMargin = 0;
    int FLeftMargin = 0;
    int FRightMargin = 0;
    int FLength = 0; // printable length of the device
    int FBottomMargin = 0;
    int FWidth = 0; // printable width of the device
    int FPhysicalLeftMargin = 0;
    int FPhysicalRightMargin = 0;
    int FPhysicalBottomMargin = 0;
    int FPhysicalTopMargin = 0;
    int FPhysicalLength = 0;
    int FPhysicalWidth = 0;
    QPoint FPrinterDPI{600, 600};
    QPoint FScreenDPI{PrintLayoutDpi, PrintLayoutDpi};
    QPageLayout::Orientation FOrientation = QPageLayout::Portrait;
    QPageSize FPaper{QPageSize::A4};
};

// One print job that several outputs (reports, draw printers) add their pages to, each page on the paper it
// asks for. The PDF printer writes each job to a file of its own; a run that prints several things in one go
// writes them this way into one file.
class TSharedPrintJob {
  public:
    TSharedPrintJob();
    ~TSharedPrintJob();
    TSharedPrintJob(const TSharedPrintJob&) = delete;
    TSharedPrintJob& operator=(const TSharedPrintJob&) = delete;

    // Starts the job on the printer (the PDF printer asks for its file here); false when the user cancelled
    // (Cancelled() then says so) or the job cannot start.
    bool Start(IReportPrinterDevice& printer, const QString& title, const QPageLayout& layout);
    bool Cancelled() const { return FCancelled; }
    // The painter of the next page, laid out on the paper given; null when the job did not start.
    QPainter* NextPage(const QPageLayout& layout);
    QPagedPaintDevice* Device() const { return FJob.get(); }
    int Pages() const { return FPages; }
    // Ends the job, which writes its output; false when it failed.
    bool Finish();

  private:
    std::unique_ptr<QPagedPaintDevice> FJob;
    std::unique_ptr<QPainter> FPainter;
    int FPages = 0;
    bool FCancelled = false;
};

class TOrvanePrinter {
  public:
    TOrvanePrinter();
    virtual ~TOrvanePrinter();
    TOrvanePrinter(const TOrvanePrinter&) = delete;
    TOrvanePrinter& operator=(const TOrvanePrinter&) = delete;

    TPage& Page() { return *FPage; }
    const TPage& Page() const { return *FPage; }
    QString Title() const { return FTitle; }
    void SetTitle(const QString& title) { FTitle = title; }

    // Starts a job titled FTitle on the current printer and reads its page; false when there is no printer
    // or the job cannot be started, or the user cancelled it (Cancelled() then says so).
    bool BeginDoc();
    bool Cancelled() const { return FCancelled; }
    // Ends the job (nothing when none runs).
    void EndDoc();
    void NewPage();
    // Stretches the page picture into the printable part, clipped to it grown by 3 pixels on every side.
    void PrintMetaFile(const TReportPicture& picture);
    bool Printing() const { return FPainter != nullptr; }
    // The same onto a page of another job, measured by this printer's page.
    void PrintMetaFileOn(QPainter& painter, const QPagedPaintDevice& job, const TReportPicture& picture) const;

  protected:
    std::unique_ptr<TPage> FPage;
    QString FTitle;

  private:
    std::shared_ptr<IReportPrinterDevice> FDevice;
    std::unique_ptr<QPagedPaintDevice> FJob;
    std::unique_ptr<QPainter> FPainter;
    bool FCancelled = false;
};
