/*
 * Turns bands and their printables into recorded pages, then replays those onto a painter or a
 * paged device. TQuickRep::Run sends the same layout code through two passes, so data and
 * before-print handlers fire in both and must answer alike for the page count to hold. RunPass
 * pulls records through OnNeedData and hands bands to PrintBand, which moves the shared cursor FY
 * and breaks columns and pages. TQRPrinter keeps the page state and needs BeginPass, BeginPage,
 * EndPage and EndPass in that order. Band heights and page measures are millimetres but positions
 * are tenths, hence the factors of 10.
 */
#include "platform/report/QuickRep.h"

#include "platform/report/Printers.h"
#include "platform/rtl/SysUtils.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Band positions are compared in tenths of a millimetre; sums of band heights carry rounding noise.
constexpr double BandFitTolerance = 1e-6;

QPageLayout FullPageLayout(const QPageSize& paper, QPageLayout::Orientation orientation)
{
    // Zero margins in full-page mode put the painter's origin at the paper's corner. The report
    // adds the margins of TQRPage itself, so a margin here would shift everything twice.
    QPageLayout layout(paper, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

// The height of the enabled child bands printed after band (tenths of a millimetre): a band placed from
// the page's bottom leaves room for them above the margin.
double ChildrenHeight(const TQRBand* band)
{
    double height = 0;
    for (const TQRBand* child = band->Child(); child; child = child->Child())
        if (child->Enabled)
            height += child->RunHeight();
    return height;
}

} // namespace

// --- TQRPrinter ---

TQRPrinter::TQRPrinter() : FLayout(FullPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait)) {}

TQRPrinter::~TQRPrinter() = default;

void TQRPrinter::SetResolution(int dpi)
{
    // A canvas is sized for one resolution, so a change discards it and the next use builds a new
    // one. Zero or negative values are ignored, which keeps the divisions by FResolution valid.
    if (dpi > 0 && dpi != FResolution) {
        FResolution = dpi;
        FCanvas.reset();
    }
}

int TQRPrinter::XSize(double tenths) const
{
    // There are 254 tenths of a millimetre to the inch: 100 tenths at 600 dpi is 236.2, so 236
    // pixels.
    return int(Round(tenths * FResolution / 254.0));
}

int TQRPrinter::YSize(double tenths) const
{
    return int(Round(tenths * FResolution / 254.0));
}

double TQRPrinter::XUnits(double pixels) const
{
    return pixels * 254.0 / FResolution;
}

QSizeF TQRPrinter::PaperPixels() const
{
    const QSizeF mm = FLayout.fullRect(QPageLayout::Millimeter).size();
    return mm * (FResolution / 25.4);
}

TCanvas& TQRPrinter::Canvas()
{
    // Text can be measured before the first BeginPage, so a canvas is made on demand.
    if (!FCanvas)
        FCanvas = std::make_unique<TRecordingCanvas>(PaperPixels(), FResolution);
    return *FCanvas;
}

void TQRPrinter::BeginPass(bool final, TQRExportFilter* filter)
{
    FFinalPass = final;
    // Holding the filter back in the prepare pass keeps texts from being exported twice.
    FExportFilter = final ? filter : nullptr;
    FPageNumber = 0;
    // The pages of the previous run stay readable until the final pass begins.
    if (final)
        FPages.clear();
}

void TQRPrinter::BeginPage()
{
    ++FPageNumber;
    FCanvas = std::make_unique<TRecordingCanvas>(PaperPixels(), FResolution);
    if (FExportFilter)
        FExportFilter->StartPage(FPageNumber);
}

void TQRPrinter::EndPage()
{
    // In the prepare pass the page's record is simply dropped; that pass serves to advance
    // FPageNumber.
    if (FFinalPass)
        FPages.push_back(FCanvas->TakeRecord());
}

void TQRPrinter::EndPass()
{
    // The filter belongs to the caller, so the pointer must not outlive the run. FFinalPass is
    // left as it is, and PageCount() goes on giving the report's total after a run.
    FExportFilter = nullptr;
}

void TQRPrinter::PaintPage(int number, QPainter& painter, const QRectF& target) const
{
    // Numbers start at 1; one outside the recorded pages makes vector::at throw std::out_of_range.
    Page(number).Replay(painter, target);
}

bool TQRPrinter::RenderTo(QPagedPaintDevice& device) const
{
    // Leaves before a painter is opened, so the device is not touched when there is nothing to
    // print.
    if (FPages.empty())
        return true;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Beginning the painter already opens the device's first page, so newPage() is called from the
    // second page on.
    for (size_t i = 0; i < FPages.size(); ++i) {
        if (i > 0)
            device.newPage();
        const TCanvasRecord& page = *FPages[i];
        // Scales by the ratio of resolutions: a page 4960 pixels wide recorded at 600 dpi fills
        // 2480 pixels on a 300 dpi device.
        const QRectF target(0, 0, page.Size.width() * device.logicalDpiX() / page.Dpi,
                            page.Size.height() * device.logicalDpiY() / page.Dpi);
        page.Replay(painter, target);
    }
    return painter.end();
}

// --- TQRFrame ---

void TQRFrame::Paint(TQRPrinter& printer, const QRect& r) const
{
    if (!AnyFrame())
        return;
    TCanvas& canvas = printer.Canvas();
    const QPen previous = canvas.Pen;
    // A thin line at a low resolution would round to zero, so the pen is at least one pixel: width
    // 1 at 96 dpi is 0.38 pixels and becomes 1.
    canvas.Pen = QPen(Color, std::max(1, printer.XSize(Width)), Style, Qt::FlatCap, Qt::MiterJoin);
    // The edges are computed from the size because QRect::right() and bottom() lie one pixel
    // further in.
    const int right = r.x() + r.width();
    const int bottom = r.y() + r.height();
    if (DrawTop) {
        canvas.MoveTo(r.x(), r.y());
        canvas.LineTo(right, r.y());
    }
    if (DrawBottom) {
        canvas.MoveTo(r.x(), bottom);
        canvas.LineTo(right, bottom);
    }
    if (DrawLeft) {
        canvas.MoveTo(r.x(), r.y());
        canvas.LineTo(r.x(), bottom);
    }
    if (DrawRight) {
        canvas.MoveTo(right, r.y());
        canvas.LineTo(right, bottom);
    }
    canvas.Pen = previous;
}

// --- TQRPrintable ---

TQRPrintable::TQRPrintable() = default;

TQRPrintable::~TQRPrintable() = default;

TQuickRep* TQRPrintable::ParentReport() const
{
    return FParent ? FParent->ParentReport() : nullptr;
}

TQRPrinter& TQRPrintable::QRPrinter() const
{
    // Needs a printable that sits on a band; callers check ParentReport() first, since there is no
    // report to dereference otherwise.
    return ParentReport()->QRPrinter();
}

QRect TQRPrintable::PrintRect(double ofsX, double ofsY) const
{
    const TQRPrinter& printer = QRPrinter();
    const int left = printer.XSize(Left + ofsX);
    const int top = printer.YSize(Top + ofsY);
    // Both edges are rounded and then subtracted, so adjoining cells share an edge without gaps.
    // At 600 dpi two cells 172 wide have edges at 0, 406 and 813, making the second 407 pixels
    // wide and the first 406.
    return QRect(left, top, printer.XSize(Left + ofsX + Width) - left, printer.YSize(Top + ofsY + Height) - top);
}

void TQRPrintable::Print(double ofsX, double ofsY)
{
    if (Drawing())
        Frame.Paint(QRPrinter(), PrintRect(ofsX, ofsY));
}

bool TQRPrintable::Drawing() const
{
    // The order matters: QRPrinter() may be called only once a parent report is known to exist.
    return Enabled && ParentReport() && QRPrinter().FinalPass();
}

void TQRPrintable::ExportText(const QPoint& at, const QString& text, const QFont& font, const QColor& color,
                              Qt::Alignment alignment) const
{
    if (!Enabled || !ParentReport())
        return;
    TQRPrinter& printer = QRPrinter();
    if (!printer.ExportFilter() || !printer.FinalPass())
        return;
    TQRExportText item;
    item.Page = printer.PageNumber();
    item.X = printer.XUnits(at.x());
    // XUnits serves for the vertical position too, as one resolution applies to both axes.
    item.Y = printer.XUnits(at.y());
    item.Font = font;
    item.Color = color;
    item.Alignment = alignment;
    item.Text = text;
    printer.ExportFilter()->AddText(item);
}

// --- TQRCustomLabel ---

TQRCustomLabel::TQRCustomLabel()
{
    Height = 34.4; // 13 pixels at 96 dpi
}

QFont TQRCustomLabel::PrintFont() const
{
    if (ParentFont && ParentReport())
        return ParentReport()->Font;
    return Font;
}

int TQRCustomLabel::TextFlags() const
{
    // Just the horizontal part of Alignment is used; text starts at the top of its box whatever
    // vertical flag is set.
    int flags = int(Alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextExpandTabs;
    flags |= WordWrap ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
    return flags;
}

double TQRCustomLabel::StretchedHeight() const
{
    // Without AutoStretch, or before the label is on a band, the height is the design height.
    // Otherwise the caption is measured in the label's width with practically unlimited height,
    // and the result is never less than Height. The canvas font is put back because measuring may
    // happen between drawing steps.
    if (!AutoStretch || !ParentReport())
        return Height;
    TQRPrinter& printer = QRPrinter();
    TCanvas& canvas = printer.Canvas();
    const QFont previous = canvas.Font;
    canvas.Font = PrintFont();
    const QRectF box = canvas.TextExtent(QRectF(0, 0, printer.XSize(Width), 1e6), Caption, TextFlags());
    canvas.Font = previous;
    return std::max(Height, printer.XUnits(box.height()));
}

QString ElidedText(const TCanvas& canvas, const QString& text, double width)
{
    if (canvas.TextWidth(text) <= width)
        return text;
    const QString ellipsis(QChar(0x2026));
    QString shown = text;
    // Cuts one character at a time, counting the ellipsis in the width. If not even one character
    // fits beside it, the result is empty rather than a lone ellipsis.
    while (!shown.isEmpty() && canvas.TextWidth(shown + ellipsis) > width)
        shown.chop(1);
    return shown.trimmed().isEmpty() ? QString() : shown.trimmed() + ellipsis;
}

QString TQRCustomLabel::PrintText()
{
    // The handler edits a copy, so its change does not build up in Caption over passes and
    // records.
    QString text = Caption;
    if (OnPrint)
        OnPrint(this, text);
    return text;
}

void TQRCustomLabel::Print(double ofsX, double ofsY)
{
    if (!ParentReport())
        return;
    // Asked for ahead of the Drawing() test, so OnPrint runs in both passes and also for a
    // disabled label.
    const QString text = PrintText();
    TQRPrinter& printer = QRPrinter();
    QRect r = PrintRect(ofsX, ofsY);
    // The bottom edge is rounded from its page position, as in PrintRect, so it meets a band edge
    // at the same height.
    if (AutoStretch)
        r.setHeight(printer.YSize(Top + ofsY + StretchedHeight()) - r.y());
    const QFont font = PrintFont();
    if (Drawing()) {
        TCanvas& canvas = printer.Canvas();
        canvas.Font = font;
        canvas.FontColor = FontColor;
        if (!Transparent) {
            canvas.Brush = QBrush(Color);
            canvas.FillRect(r);
        }
        canvas.Brush = Qt::NoBrush;
        QRect box = r;
        // Only the text's box is widened; background and frame keep r. It grows away from the
        // aligned edge: a right-aligned box at 100, 50 wide, that needs 80 gets its left edge at
        // 149 + 1 - 80 = 70. Centred text keeps its box.
        if (AutoSize && !WordWrap) {
            const int needed = int(std::ceil(canvas.TextWidth(text)));
            if (needed > box.width()) {
                if (Alignment & Qt::AlignRight)
                    box.setLeft(box.right() + 1 - needed);
                else if (!(Alignment & Qt::AlignHCenter))
                    box.setWidth(needed);
            }
        }
        // Shrinking precedes the ellipsis, because ElidedText measures with the font the canvas
        // holds at that moment.
        if (ShrinkToFit)
            canvas.ShrinkToWidth(text, box.width(), 6);
        canvas.TextRect(box, Ellipsis && !WordWrap ? ElidedText(canvas, text, box.width()) : text, TextFlags());
        Frame.Paint(printer, r);
    }
    // The filter gets the whole text in the label's own font, neither elided nor shrunk.
    // ExportText makes its own checks, so it can stand outside the drawing block.
    ExportText(r.topLeft(), text, font, FontColor, Alignment);
}

TQRMemo::TQRMemo()
{
    AutoStretch = true;
    WordWrap = true;
}

// --- TQRBand ---

TQRBand::TQRBand(TQuickRep* report, TQRBandType type) : FReport(report), FType(type) {}

TQRBand::~TQRBand() = default;

TQRBand* TQRBand::ChildBand()
{
    if (!FChild) {
        // The child belongs to this band and is not entered in the report's band list, so
        // TQuickRep::Band() does not find it; it prints through its parent.
        FChild = std::make_unique<TQRBand>(FReport, rbChild);
        FChild->FParentBand = this;
    }
    return FChild.get();
}

TQRBand* TQRBand::HeaderBand()
{
    if (!FHeader) {
        FHeader = std::make_unique<TQRBand>(FReport, rbSubDetailHeader);
        FHeader->FParentBand = this;
    }
    return FHeader.get();
}

TQRBand* TQRBand::FooterBand()
{
    if (!FFooter) {
        FFooter = std::make_unique<TQRBand>(FReport, rbGroupFooter);
        FFooter->FParentBand = this;
    }
    return FFooter.get();
}

void TQRBand::Adopt(std::unique_ptr<TQRPrintable> printable)
{
    // This link is what lets the printable reach the report and its printer; without it
    // ParentReport() gives null and nothing is drawn.
    printable->FParent = this;
    FPrintables.push_back(std::move(printable));
}

bool TQRBand::SpansPage() const
{
    // A child takes the span of the band it hangs on, through a chain of children if need be, so
    // one below a page header is as wide as the header.
    if (FType == rbChild && FParentBand)
        return FParentBand->SpansPage();
    return FType == rbPageHeader || FType == rbPageFooter;
}

double TQRBand::Width() const
{
    const TQRPage& page = FReport->Page;
    if (SpansPage())
        return page.Width() - page.LeftMargin - page.RightMargin;
    return FReport->ColumnWidth();
}

double TQRBand::RunHeight() const
{
    // Starts from Height in tenths and grows for enabled, stretching printables alone: with Height
    // 10, a memo at Top 20 that needs 130 gives max(100, 150) = 150.
    double height = Height * 10;
    for (const auto& printable : FPrintables)
        if (printable->Enabled && printable->Stretches())
            height = std::max(height, printable->Top + printable->StretchedHeight());
    return height;
}

void TQRBand::PrintAt(double ofsX, double ofsY)
{
    TQRPrinter& printer = FReport->QRPrinter();
    // TQRFrame::Paint does not look at the pass, so it is tested here. The frame goes down before
    // the printables, whose backgrounds may cover it.
    if (printer.FinalPass() && Frame.AnyFrame()) {
        const int left = printer.XSize(ofsX);
        const int top = printer.YSize(ofsY);
        Frame.Paint(printer, QRect(left, top, printer.XSize(ofsX + Width() * 10) - left,
                                   printer.YSize(ofsY + RunHeight()) - top));
    }
    for (const auto& printable : FPrintables)
        printable->Print(ofsX, ofsY);
}

// --- TQRPage ---

double TQRPage::Width() const
{
    // The paper size does not know the orientation, so landscape swaps the sides: A4 is then 297
    // wide and 210 long.
    const QSizeF size = PaperSize.size(QPageSize::Millimeter);
    return Orientation == QPageLayout::Landscape ? size.height() : size.width();
}

double TQRPage::Length() const
{
    const QSizeF size = PaperSize.size(QPageSize::Millimeter);
    return Orientation == QPageLayout::Landscape ? size.width() : size.height();
}

// --- TQuickRep ---

TQuickRep::TQuickRep() : Font(QStringLiteral("Tahoma"), 10) {}

TQuickRep::~TQuickRep() = default;

TQRBand* TQuickRep::AddBand(TQRBandType type)
{
    // The report owns the band through a pointer of its own, so the returned address stays valid
    // as more bands are added.
    FBands.push_back(std::make_unique<TQRBand>(this, type));
    return FBands.back().get();
}

TQRBand* TQuickRep::Band(TQRBandType type) const
{
    for (const auto& band : FBands)
        if (band->BandType() == type)
            return band.get();
    return nullptr;
}

void TQuickRep::AssignPrinter(std::shared_ptr<IReportPrinterDevice> printer)
{
    FPrinterDevice = std::move(printer);
    // Assigning null just removes the printer; paper and resolution stay as they were last set.
    if (FPrinterDevice) {
        Page.PaperSize = FPrinterDevice->PaperSize();
        FQRPrinter.SetResolution(FPrinterDevice->Resolution());
    }
}

int TQuickRep::Prepare()
{
    return Run(nullptr);
}

int TQuickRep::ExportToFilter(TQRExportFilter& filter)
{
    return Run(&filter);
}

int TQuickRep::Run(TQRExportFilter* filter)
{
    // A handler that starts the report again during a run gets the pages recorded so far instead
    // of a nested run, which would overwrite the cursor and page state.
    if (FRunning)
        return FQRPrinter.RecordedPages();
    // Clears the flag on every way out, also when a handler throws; otherwise the report could
    // never run again.
    struct RunningFlag {
        bool& Flag;
        explicit RunningFlag(bool& flag) : Flag(flag) { Flag = true; }
        ~RunningFlag() { Flag = false; }
    } running(FRunning);

    FQRPrinter.Title = ReportTitle;
    FQRPrinter.DocumentTitle.clear();
    FQRPrinter.SetPageLayout(FullPageLayout(Page.PaperSize, Page.Orientation));
    // Unlike SetResolution, SetPageLayout keeps the canvas, so it is dropped here; a before-print
    // handler that measures text would otherwise get one of the old paper size.
    FQRPrinter.FCanvas.reset();
    RunPass(false, nullptr);
    // The prepare pass leaves its last page number behind, and that is the total the final pass
    // shows as PageCount().
    FQRPrinter.FPageCount = FQRPrinter.FPageNumber;
    if (OnProgress)
        OnProgress(0);
    RunPass(true, filter);
    FQRPrinter.FPageCount = FQRPrinter.RecordedPages();
    // EndPage reports progress page by page, so a report without pages has to announce its end
    // here.
    if (OnProgress && FQRPrinter.FPageCount == 0)
        OnProgress(100);
    return FQRPrinter.FPageCount;
}

bool TQuickRep::Print()
{
    std::shared_ptr<IReportPrinterDevice> device = FPrinterDevice ? FPrinterDevice : CurrentPrinter();
    if (!device)
        return false;
    // Marks the run as meant for the printer while handlers may ask ToPrinter(), and resets the
    // mark on each return.
    struct PrinterRun {
        bool& Flag;
        explicit PrinterRun(bool& flag) : Flag(flag) { Flag = true; }
        ~PrinterRun() { Flag = false; }
    } toPrinter(FQRPrinter.FToPrinter);
    Prepare();
    // An empty report starts no job and counts as success.
    if (FQRPrinter.RecordedPages() == 0)
        return true;
    std::unique_ptr<QPagedPaintDevice> job = device->StartJob(ReportTitle, FQRPrinter.PageLayout());
    // No job: the user cancelled the printer's file choice, which is no failure to report.
    if (!job)
        return true;
    return FQRPrinter.RenderTo(*job);
}

void TQuickRep::RunPass(bool final, TQRExportFilter* filter)
{
    FQRPrinter.BeginPass(final, filter);
    FRecordNumber = 0;
    // Forgetting the keys makes the first record of the pass open every group, even if its keys
    // equal the last ones of the previous pass.
    for (const auto& band : FBands)
        band->FHasKey = false;

    bool printReport = true;
    if (BeforePrint)
        BeforePrint(this, printReport);
    if (!printReport) {
        FQRPrinter.EndPass();
        return;
    }
    // The first record is asked for before a page is started, so an empty report with PrintIfEmpty
    // off leaves no page behind. With it on, headers, summary and footer still print.
    bool moreData = false;
    if (OnNeedData)
        OnNeedData(this, moreData);
    if (!moreData && !PrintIfEmpty) {
        FQRPrinter.EndPass();
        return;
    }

    StartPage();
    while (moreData) {
        ++FRecordNumber;
        // The outermost group whose key changed ends, with every group inside it, before the new headers.
        std::vector<TQRBand*> groups;
        std::vector<QString> keys;
        // Index of the outermost group to reopen, or -1. With two groups, a new outer key gives 0:
        // footers 1 and 0 print, then headers 0 and 1. A new inner key alone gives 1 and leaves
        // the outer group open. A group without OnGroupKey has an empty key and opens once, at the
        // first record.
        int changed = -1;
        for (const auto& band : FBands) {
            if (band->BandType() != rbGroupHeader)
                continue;
            const QString key = band->OnGroupKey ? band->OnGroupKey() : QString();
            if (changed < 0 && (!band->FHasKey || key != band->FLastKey))
                changed = int(groups.size());
            groups.push_back(band.get());
            keys.push_back(key);
        }
        if (changed >= 0) {
            // OnNeedData has already moved on and FRecordNumber is already raised, so footers of
            // ended groups print while the report stands on the next record. They must come before
            // FLastKey is overwritten.
            PrintGroupFooters(changed);
            for (int i = changed; i < int(groups.size()); ++i) {
                groups[i]->FLastKey = keys[i];
                groups[i]->FHasKey = true;
                PrintBand(groups[i]);
            }
        }
        PrintBand(Band(rbDetail));
        PrintSubDetails();
        moreData = false;
        if (OnNeedData)
            OnNeedData(this, moreData);
    }
    // Closes all groups still open, innermost first, ahead of the summary.
    PrintGroupFooters(0);
    PrintBand(Band(rbSummary));
    EndPage(true);
    FQRPrinter.EndPass();
    // Fires once per run, after the final pass; a pass that ended early above does not reach it.
    if (final && AfterPrint)
        AfterPrint(this);
}

bool TQuickRep::BandWantsToPrint(TQRBand* band)
{
    // Accepts null, so callers can pass Band() results unchecked. A disabled band gets neither
    // event.
    if (!band || !band->Enabled)
        return false;
    bool print = true;
    if (band->BeforePrint)
        band->BeforePrint(band, print);
    if (!print && band->AfterPrint)
        band->AfterPrint(band, false);
    return print;
}

double TQuickRep::PrintFixedBand(TQRBand* band, double x, double y, bool fromBottom)
{
    // Does no fit check and never breaks the page: StartPage and EndPage call it, so a break here
    // would recurse. A band left out takes no height, and its child is left out with it.
    if (!BandWantsToPrint(band))
        return 0;
    // Measured after the before-print event, which may have changed Height.
    double height = band->RunHeight();
    // With the bottom at 2870, a footer of 100 and a child of 50, the footer starts at 2720 and
    // the child at 2820. The child is then placed from the top, because y already allows for it.
    if (fromBottom)
        y -= height + ChildrenHeight(band);
    band->PrintAt(x, y);
    if (band->AfterPrint)
        band->AfterPrint(band, true);
    if (band->FChild)
        height += PrintFixedBand(band->FChild.get(), x, y + height, false);
    return height;
}

void TQuickRep::StartPage()
{
    // Must come first: it raises the page number tested below and supplies the canvas the header
    // draws on.
    FQRPrinter.BeginPage();
    FY = Page.TopMargin * 10;
    if (FQRPrinter.PageNumber() > 1 || FirstPageHeader)
        FY += PrintFixedBand(Band(rbPageHeader), Page.LeftMargin * 10, FY, false);
    FColumn = 0;
    FColumnTop = FY;
    StartColumn();
}

void TQuickRep::StartColumn()
{
    // Each column restarts below the page header. FBodyTop then marks where an empty column
    // begins, which PrintBand uses to tell whether anything has been printed in it.
    FY = FColumnTop;
    FY += PrintFixedBand(Band(rbColumnHeader), ColumnLeft(FColumn), FY, false);
    FBodyTop = FY;
}

void TQuickRep::EndPage(bool lastPage)
{
    // The footer has to print before the printer's EndPage takes the page's record.
    if (!lastPage || LastPageFooter)
        PrintFixedBand(Band(rbPageFooter), Page.LeftMargin * 10, (Page.Length() - Page.BottomMargin) * 10, true);
    FQRPrinter.EndPage();
    // Page 3 of 8 reports 37. The cap matters if the final pass makes more pages than the prepare
    // pass counted.
    if (FQRPrinter.FinalPass() && OnProgress && FQRPrinter.FPageCount > 0)
        OnProgress(std::min(100, FQRPrinter.PageNumber() * 100 / FQRPrinter.FPageCount));
}

double TQuickRep::ColumnWidth() const
{
    const int columns = std::max(1, Page.Columns);
    // Millimetres: 210 wide with margins of 10, three columns and a space of 5 gives (190 - 10) /
    // 3 = 60. ColumnLeft(1) is then (10 + 65) * 10 = 750 tenths.
    return (Page.Width() - Page.LeftMargin - Page.RightMargin - (columns - 1) * Page.ColumnSpace) / columns;
}

double TQuickRep::ColumnLeft(int column) const
{
    return (Page.LeftMargin + column * (ColumnWidth() + Page.ColumnSpace)) * 10;
}

double TQuickRep::ColumnBottom() const
{
    // Room for an enabled footer is kept on all pages, also on a last page that omits it. On A4
    // with a margin of 10, a footer of 10 and a child of 5, bands must end at 2870 - 150 = 2720.
    double bottom = (Page.Length() - Page.BottomMargin) * 10;
    if (TQRBand* footer = Band(rbPageFooter); footer && footer->Enabled)
        bottom -= footer->Height * 10 + ChildrenHeight(footer);
    return bottom;
}

double TQuickRep::SpaceLeft() const
{
    return (ColumnBottom() - FY) / 10;
}

void TQuickRep::NewColumn()
{
    // A column count below 1 is treated as one column, so the move goes straight to a new page.
    if (FColumn + 1 < std::max(1, Page.Columns)) {
        ++FColumn;
        StartColumn();
    } else {
        NewPage();
    }
}

void TQuickRep::NewPage()
{
    EndPage(false);
    StartPage();
}

void TQuickRep::PrintBand(TQRBand* band)
{
    // The before-print event comes ahead of any break and is not repeated after one, so a handler
    // may see the page number of the page being left.
    if (!BandWantsToPrint(band))
        return;
    const bool atColumnTop = FY <= FBodyTop + BandFitTolerance;
    // A forced break is skipped when the band would already be first on its page, which avoids an
    // empty page. For a forced column, being at the top of the current one is enough.
    if (band->ForceNewPage && (FColumn > 0 || !atColumnTop))
        NewPage();
    else if (band->ForceNewColumn && !atColumnTop)
        NewColumn();
    // With a bottom of 2720, a band of 100 at FY 2700 would end at 2800 and moves to the next
    // column. The move is made once at most, so an oversized band cannot cause endless breaks.
    const double height = band->RunHeight();
    // A band taller than a whole column prints anyway, at the top of one.
    if (FY + height > ColumnBottom() + BandFitTolerance && FY > FBodyTop + BandFitTolerance)
        NewColumn();
    band->PrintAt(band->SpansPage() ? Page.LeftMargin * 10 : ColumnLeft(FColumn), FY);
    // The cursor moves before the after-print event, so a handler asking SpaceLeft() sees what
    // remains below this band.
    FY += height;
    if (band->AfterPrint)
        band->AfterPrint(band, true);
    // The child makes its own fit check, so it can land in the next column, apart from its parent.
    if (band->FChild)
        PrintBand(band->FChild.get());
}

void TQuickRep::PrintGroupFooters(int first)
{
    std::vector<TQRBand*> groups;
    // Built in the same order as the list in RunPass, so the index passed as first means the same
    // group.
    for (const auto& band : FBands)
        if (band->BandType() == rbGroupHeader)
            groups.push_back(band.get());
    // Groups without a key were never opened in this pass, so the first record prints no footers.
    for (int i = int(groups.size()) - 1; i >= first; --i)
        if (groups[i]->FHasKey && groups[i]->FFooter)
            PrintBand(groups[i]->FFooter.get());
}

void TQuickRep::PrintSubDetails()
{
    for (const auto& band : FBands) {
        if (band->BandType() != rbSubDetail || !band->Enabled)
            continue;
        bool first = true;
        for (;;) {
            bool moreData = false;
            // The handler must answer false at some point, as nothing else ends this loop. Without
            // a handler the band does not print.
            if (band->OnNeedData)
                band->OnNeedData(moreData);
            if (!moreData)
                break;
            // The header waits for the first yes, so a detail record without sub-records prints no
            // header.
            if (first && band->FHeader)
                PrintBand(band->FHeader.get());
            first = false;
            PrintBand(band.get());
        }
    }
}

void SetupReportPrinter(TQuickRep& report)
{
    report.AssignPrinter(CurrentPrinter());
}
