/*
 * Measures a page in printer pixels and paints pictures into its printable part. BeginDoc reads
 * the page from the current printer and starts a job with that layout; PrintMetaFile then paints
 * on the open page, NewPage moves on and EndDoc closes the job. TSharedPrintJob instead keeps one
 * device and painter for several outputs, and PrintMetaFileOn can draw on that painter using the
 * calling printer's own page. In both classes the painter is ended before the device it paints on
 * is released.
 */
#include "reports/framework/OrvanePrinter.h"

#include "platform/report/Printers.h"
#include "platform/rtl/SysUtils.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

namespace {

// 210 mm at 600 dpi is 4960.6, so 4961 pixels.
int MMToPixels(double mm, int dpi)
{
    return int(Round(mm / 25.4 * dpi));
}

} // namespace

// --- TPage ---

void TPage::Init()
{
    // Holds the printer while the raw pointer is in use.
    const std::shared_ptr<IReportPrinterDevice> printer = CurrentPrinter();
    Init(printer.get());
}

void TPage::Init(const IReportPrinterDevice* printer)
{
    QMarginsF border;
    int dpi = 600;
    QPageLayout::Orientation native = QPageLayout::Portrait;
    FPaper = QPageSize(QPageSize::A4);
    if (printer) {
        FPaper = printer->PaperSize();
        // At least 1, because PrintMetaFileOn divides by it.
        dpi = std::max(1, printer->Resolution());
        native = printer->Orientation();
        border = printer->UnprintableMargins();
    }
    // The margins are given as left, top, right, bottom. A border of 3, 4, 5, 12 becomes 12, 3, 4,
    // 5: the old bottom edge is now on the left.
    if (native != FOrientation)
        // The paper turned by a quarter: the border turns with it.
        border = QMarginsF(border.bottom(), border.left(), border.top(), border.right());
    QSizeF paper = FPaper.size(QPageSize::Millimeter);
    if (FOrientation == QPageLayout::Landscape)
        paper.transpose();

    FPrinterDPI = QPoint(dpi, dpi);
    FScreenDPI = QPoint(PrintLayoutDpi, PrintLayoutDpi);
    FPhysicalWidth = MMToPixels(paper.width(), dpi);
    FPhysicalLength = MMToPixels(paper.height(), dpi);
    FPhysicalLeftMargin = MMToPixels(border.left(), dpi);
    FPhysicalTopMargin = MMToPixels(border.top(), dpi);
    FWidth = FPhysicalWidth - FPhysicalLeftMargin - MMToPixels(border.right(), dpi);
    FLength = FPhysicalLength - FPhysicalTopMargin - MMToPixels(border.bottom(), dpi);
    // Taken as the remainder, so both borders and the width add up exactly to the paper.
    FPhysicalRightMargin = FPhysicalWidth - FWidth - FPhysicalLeftMargin;
    FPhysicalBottomMargin = FPhysicalLength - FLength - FPhysicalTopMargin;
    // Counted from the paper's edge, not from the border: 300 pixels at 600 dpi.
    FLeftMargin = FRightMargin = int(Round(FPrinterDPI.x() * 0.5));
    FTopMargin = FBottomMargin = int(Round(FPrinterDPI.y() * 0.5));
}

int TPage::XPos(int x) const
{
    // At 600 dpi, 10 layout pixels are 62.5 and give 62.
    return int(Round(double(x) / FScreenDPI.x() * FPrinterDPI.x()));
}

int TPage::YPos(int y) const
{
    return int(Round(double(y) / FScreenDPI.y() * FPrinterDPI.y()));
}

int TPage::PrintableWidth() const
{
    // Only the part of the margin beyond the border is taken off. On 4961 pixels with borders of
    // 100, FWidth is 4761 and each side loses 200 more, leaving 4361. With borders of 350 nothing
    // more is lost and 4261 remain.
    return FWidth - std::max(0, FLeftMargin - FPhysicalLeftMargin) - std::max(0, FRightMargin - FPhysicalRightMargin);
}

int TPage::PrintableLength() const
{
    return FLength - std::max(0, FTopMargin - FPhysicalTopMargin) - std::max(0, FBottomMargin - FPhysicalBottomMargin);
}

QRect TPage::PrintTarget() const
{
    const int left = std::max(0, FLeftMargin - FPhysicalLeftMargin);
    const int top = std::max(0, FTopMargin - FPhysicalTopMargin);
    return QRect(left, top, PrintableWidth(), PrintableLength());
}

QPageLayout TPage::JobLayout() const
{
    // No margins and full-page mode put the origin at the paper's corner; PrintMetaFileOn adds the
    // border itself.
    QPageLayout layout(FPaper, FOrientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

// --- TOrvanePrinter ---

TOrvanePrinter::TOrvanePrinter() : FPage(std::make_unique<TPage>()) {}

TOrvanePrinter::~TOrvanePrinter()
{
    EndDoc();
}

bool TOrvanePrinter::BeginDoc()
{
    // A job still running is ended first, so its output is not mixed with the new one.
    EndDoc();
    FCancelled = false;
    FDevice = CurrentPrinter();
    if (!FDevice)
        return false;
    // Must come before StartJob, as JobLayout uses the paper read here.
    FPage->Init(FDevice.get());
    FJob = FDevice->StartJob(FTitle, FPage->JobLayout());
    if (!FJob) {
        // A job that does not start counts as cancelled; a missing printer or a failing painter
        // does not.
        FCancelled = true;
        return false;
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(FJob.get())) {
        FJob.reset();
        return false;
    }
    FPainter = std::move(painter);
    return true;
}

void TOrvanePrinter::EndDoc()
{
    // The painter has to end while its device still exists, hence this order.
    if (FPainter)
        FPainter->end();
    FPainter.reset();
    FJob.reset();
    FDevice.reset();
}

void TOrvanePrinter::NewPage()
{
    // BeginDoc already opens the first page, so three pages need two calls.
    if (FJob)
        FJob->newPage();
}

void TOrvanePrinter::PrintMetaFile(const TReportPicture& picture)
{
    // The painter is set only while a job exists, so this test covers both.
    if (FPainter)
        PrintMetaFileOn(*FPainter, *FJob, picture);
}

void TOrvanePrinter::PrintMetaFileOn(QPainter& painter, const QPagedPaintDevice& job,
                                     const TReportPicture& picture) const
{
    // The job paints from the paper's corner in its own resolution; the page is measured in printer pixels
    // from the corner of the printable area.
    painter.save();
    // A job of 1200 dpi with a page measured at 600 is scaled by 2.
    painter.scale(double(job.logicalDpiX()) / FPage->PrinterDPI().x(),
                  double(job.logicalDpiY()) / FPage->PrinterDPI().y());
    // Follows the scaling, so the offset counts in printer pixels. It moves the origin to the
    // corner PrintTarget is measured from.
    painter.translate(FPage->PhysicalLeftMargin(), FPage->PhysicalTopMargin());
    const QRect target = FPage->PrintTarget();
    TPainterCanvas canvas(painter);
    canvas.SetClipRect(target.adjusted(-3, -3, 3, 3));
    picture.StretchDraw(canvas, target);
    canvas.RemoveClip();
    painter.restore();
}

// --- TSharedPrintJob ---

TSharedPrintJob::TSharedPrintJob() = default;

TSharedPrintJob::~TSharedPrintJob()
{
    Finish();
}

bool TSharedPrintJob::Start(IReportPrinterDevice& printer, const QString& title, const QPageLayout& layout)
{
    Finish();
    FCancelled = false;
    FPages = 0;
    FJob = printer.StartJob(title, layout);
    FCancelled = !FJob;
    return FJob != nullptr;
}

QPainter* TSharedPrintJob::NextPage(const QPageLayout& layout)
{
    if (!FJob)
        return nullptr;
    // The paper of a page is set before the page starts: before painting begins on the first, before the
    // new page on every other.
    FJob->setPageLayout(layout);
    // Beginning to paint opens the first page by itself, so newPage serves only the later ones. If
    // it fails, the count stays 0 and the next call tries again.
    if (FPages == 0) {
        auto painter = std::make_unique<QPainter>();
        if (!painter->begin(FJob.get()))
            return nullptr;
        FPainter = std::move(painter);
    } else if (!FJob->newPage()) {
        return nullptr;
    }
    ++FPages;
    // The same painter serves every page and stays owned by the job; callers must undo their
    // transforms, as PrintMetaFileOn does.
    return FPainter.get();
}

bool TSharedPrintJob::Finish()
{
    // True also when no page was painted. The page count and the cancelled mark stay readable
    // until the next Start.
    bool ok = true;
    if (FPainter)
        ok = FPainter->end();
    FPainter.reset();
    FJob.reset();
    return ok;
}
