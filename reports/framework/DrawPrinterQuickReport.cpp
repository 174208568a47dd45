/*
 * Lays draws out on pages and renders each page as a picture for the printer, a PDF document or a
 * shared job. The outputs first set the orientation, then call CalculatePages, then fetch page
 * after page from PageToMetaFile, which relies on the rectangles and counts left by that
 * calculation. A single draw may spread over several pages both across and down; several draws are
 * stacked in one column of pages.
 */
#include "reports/framework/DrawPrinterQuickReport.h"

#include "platform/rtl/SysUtils.h"
#include "platform/system/Folders.h"
#include "reports/framework/DrawPrinter.h"

#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace {

// a / b rounded up, for a >= 0 and b > 0.
int CeilDiv(int a, int b)
{
    // 2100 over 1000 gives 3, while 2000 over 1000 gives exactly 2.
    if (a <= 0 || b <= 0)
        return 0;
    return (a + b - 1) / b;
}

// Ends the print job however the printing ends.
class TEndDocGuard {
  public:
    explicit TEndDocGuard(TOrvanePrinter& printer) : FPrinter(printer) {}
    ~TEndDocGuard() { FPrinter.EndDoc(); }
    TEndDocGuard(const TEndDocGuard&) = delete;
    TEndDocGuard& operator=(const TEndDocGuard&) = delete;

  private:
    TOrvanePrinter& FPrinter;
};

} // namespace

TqrDrawPrinter::TqrDrawPrinter()
{
    FTitle = ApplicationTitle();
}

// All draws share one orientation, that of the first in the list.
void TqrDrawPrinter::SetOrientation()
{
    if (!DrawList.empty())
        FPage->SetOrientation(DrawList.front()->PaperOrientation());
}

// The height a picture gets when it is stretched to the full printable width. At a printable width
// of 2000, a picture of 1000 by 150 printer pixels becomes 300 high. An empty picture gives 0 and
// so takes no room.
int TqrDrawPrinter::Fit(const TReportPicture& picture) const
{
    if (picture.IsEmpty())
        return 0;
    const int w = FPage->XPos(picture.Width());
    if (w <= 0)
        return 0;
    return int(Round(double(FPage->PrintableWidth()) / w * FPage->YPos(picture.Height())));
}

void TqrDrawPrinter::CalculatePages()
{
    // Reset first, so that each early return leaves 0 pages and no rectangles from an earlier
    // layout.
    FNrXPages = FNrYPages = FNrPages = 0;
    SrcRect = HeaderRect = FooterRect = QRect();
    if (DrawList.empty())
        return;
    FPage->Init();
    if (DrawList.size() == 1)
        CalculateOneDraw(*DrawList.front());
    else
        CalculateDraws();
}

void TqrDrawPrinter::CalculateOneDraw(const TPrintDraw& draw)
{
    const TReportPicture& body = draw.MetaFile();
    const int bodyW = FPage->XPos(body.Width());
    const int bodyH = FPage->YPos(body.Height());
    // A view that painted nothing has nothing to print (and nothing to scale by).
    if (body.IsEmpty() || bodyW <= 0 || bodyH <= 0)
        return;
    const int PW = FPage->PrintableWidth();
    const int PL = FPage->PrintableLength();
    if (PW <= 0 || PL <= 0)
        return;

    int BW = int(Round(double(bodyW) * draw.Zoom() / 100));
    int BH = int(Round(double(bodyH) * draw.Zoom() / 100));
    const int HH = Fit(draw.HeaderMetaFile());
    const int FH = Fit(draw.FooterMetaFile());
    // Fitting replaces the zoomed size: full width first, then narrower if the height doesn't
    // suffice. With 2000 by 2800 printable, a header of 200, a footer of 100 and a body of 1000 by
    // 2000, full width would need a height of 4000; only 2500 is left, so the body becomes 1250 by
    // 2500.
    if (draw.FitToPage()) {
        BW = PW;
        BH = Fit(body);
        if (PL - HH - FH < BH) {
            BH = std::max(0, PL - HH - FH);
            BW = int(Round(double(BH) / bodyH * bodyW));
        }
    }

    // Header and footer add to the height only, since they are one page wide. A body 4500 wide on
    // pages of 2000 needs 3 across.
    FNrXPages = std::max(1, CeilDiv(BW, PW));
    FNrYPages = std::max(1, CeilDiv(BH + HH + FH, PL));
    FNrPages = FNrXPages * FNrYPages;

    int dx = 0;
    int dy = 0;
    if (draw.Center()) {
        dy = ((PL - HH) * FNrYPages - BH) / 2;
        dx = BW < PW ? 0 : (PW * FNrXPages - BW) / 2;
    }
    // The rectangles lie on one large area made of all pages together; PageToMetaFile cuts the
    // single page out of it.
    HeaderRect = QRect(dx, dy, PW, HH);
    SrcRect = QRect(dx, dy + HH, BW, BH);
    FooterRect = QRect(dx, dy + HH + BH, PW, FH);
}

// Stacks the blocks of header, body and footer and stores each place in its draw. Take pages 1000
// high and blocks of 600 and 500: the second would cross the end of page 1, so it starts at 1000
// on page 2, ends at 1500, and two pages result.
void TqrDrawPrinter::CalculateDraws()
{
    const int PW = FPage->PrintableWidth();
    const int PL = FPage->PrintableLength();
    FNrXPages = 1;
    // y runs down the pages laid one under the other; pageTop is the top of the page the last block ended on.
    int y = 0;
    int pageTop = 0;
    int bottom = 0;
    bool pageUsed = false;
    for (size_t i = 0; i < DrawList.size(); ++i) {
        TPrintDraw& draw = *DrawList[i];
        // Cleared before the checks, so a skipped draw keeps page 0 and PageToMetaFile leaves it
        // out.
        draw.PrintPage = 0;
        draw.PrintTop = 0;
        draw.PrintSizeRect = QRect();
        const TReportPicture& body = draw.MetaFile();
        const int bodyW = FPage->XPos(body.Width());
        const int bodyH = FPage->YPos(body.Height());
        if (body.IsEmpty() || bodyW <= 0 || bodyH <= 0 || PW <= 0 || PL <= 0)
            continue;
        const int HH = Fit(draw.HeaderMetaFile());
        const int FH = Fit(draw.FooterMetaFile());
        // A body zoomed wider than the page is limited to its width, and the height follows in
        // proportion, since this layout has a single column.
        const int w = std::min(int(Round(double(bodyW) * draw.Zoom() / 100)), PW);
        const int h = int(Round(double(w) / bodyW * bodyH));
        draw.PrintSizeRect = QRect(0, 0, w, h);
        const int block = h + HH + FH;
        // A block that would cross the end of the page starts the next one; on a page that holds nothing yet
        // it stays (moving it would only leave an empty page). A block taller than a page runs on over the
        // pages after it rather than being cut at the end of its first.
        if (pageUsed && y + block > pageTop + PL) {
            pageTop += PL;
            y = pageTop;
        }
        draw.PrintTop = y;
        draw.PrintPage = y / PL + 1;
        bottom = y + block;
        // Subtracting 1 counts a block that ends exactly at 1000 as ending on the first page of
        // that height, not on the second.
        pageTop = bottom > 0 ? (bottom - 1) / PL * PL : 0;
        y = bottom + DrawGap;
        pageUsed = true;
    }
    // Counted from the end of the last block, so the gap after it can't add an empty page.
    FNrYPages = pageUsed ? std::max(1, CeilDiv(bottom, PL)) : 0;
    FNrPages = FNrYPages;
}

// A page number out of range gives a blank picture of page size.
TReportPicture TqrDrawPrinter::PageToMetaFile(int page) const
{
    const int PW = FPage->PrintableWidth();
    const int PL = FPage->PrintableLength();
    TReportPicture picture(PW, PL, FPage->PrinterDPI().x());
    if (page < 1 || page > FNrPages || DrawList.empty())
        return picture;
    TCanvas& canvas = picture.Canvas();
    canvas.SetClipRect(QRectF(0, 0, PW, PL));
    if (DrawList.size() == 1) {
        const TPrintDraw& draw = *DrawList.front();
        const int c = (page - 1) % FNrXPages;
        const int r = (page - 1) / FNrXPages;
        // Moves the wanted page to the origin, and the clip drops the rest. Page 5 with three
        // across is column 1 of row 1, so everything shifts left and up by one page.
        const QPoint shift(-c * PW, -r * PL);
        if (HeaderRect.height() > 0)
            draw.HeaderMetaFile().StretchDraw(canvas, HeaderRect.translated(shift));
        draw.MetaFile().StretchDraw(canvas, SrcRect.translated(shift));
        if (FooterRect.height() > 0)
            draw.FooterMetaFile().StretchDraw(canvas, FooterRect.translated(shift));
    } else {
        // Every block that reaches onto the page, at its place there: one taller than a page shows its next
        // part on each following page.
        const int top = (page - 1) * PL;
        for (const TPrintDraw* draw : DrawList) {
            if (draw->PrintPage <= 0)
                continue;
            const int HH = Fit(draw->HeaderMetaFile());
            const int FH = Fit(draw->FooterMetaFile());
            int y = draw->PrintTop - top;
            // Skips a block that lies wholly below or above this page.
            if (y >= PL || y + HH + draw->PrintSizeRect.height() + FH <= 0)
                continue;
            if (HH > 0)
                draw->HeaderMetaFile().StretchDraw(canvas, QRect(0, y, PW, HH));
            y += HH;
            draw->MetaFile().StretchDraw(canvas, draw->PrintSizeRect.translated(0, y));
            y += draw->PrintSizeRect.height();
            if (FH > 0)
                draw->FooterMetaFile().StretchDraw(canvas, QRect(0, y, PW, FH));
        }
    }
    canvas.RemoveClip();
    return picture;
}

bool TqrDrawPrinter::Print()
{
    // Having nothing to print counts as success here, and no job is started for it.
    if (DrawList.empty())
        return true;
    SetOrientation();
    CalculatePages();
    if (FNrPages == 0)
        return true;
    if (!BeginDoc())
        return Cancelled();
    // Created only once BeginDoc has succeeded, so EndDoc is not called for a job that never
    // started.
    TEndDocGuard guard(*this);
    CalculatePages();
    for (int p = 1; p <= FNrPages; ++p) {
        // The first page is already open after BeginDoc; a new one here would leave a blank sheet
        // in front.
        if (p > 1)
            NewPage();
        PrintMetaFile(PageToMetaFile(p));
    }
    return true;
}

bool TqrDrawPrinter::PrintPDF(QPdfWriter& pdf)
{
    if (DrawList.empty())
        return false;
    SetOrientation();
    CalculatePages();
    if (FNrPages == 0)
        return false;
    // Must come before the page size is read and the painter begins: turning to landscape swaps
    // width and height.
    pdf.setPageOrientation(FPage->Orientation());
    const QRectF points = pdf.pageLayout().fullRect(QPageLayout::Point);
    // The page canvas works in pixels at 96 per inch (0.75 point each), with a margin of 36 of them.
    const QRectF target(QPointF(36, 36),
                        QPointF(Round(points.width() / 0.75) - 36, Round(points.height() / 0.75) - 36));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    // Makes one painter unit 1/96 inch whatever the writer's resolution; at 1200 dots per inch the
    // factor is 12.5. Portrait A4, about 595 by 842 points, then has a target from 36, 36 to 757,
    // 1087.
    painter.scale(pdf.logicalDpiX() / 96.0, pdf.logicalDpiY() / 96.0);
    for (int p = 1; p <= FNrPages; ++p) {
        if (p > 1)
            pdf.newPage();
        TPainterCanvas canvas(painter);
        PageToMetaFile(p).StretchDraw(canvas, target);
    }
    return painter.end();
}

bool TqrDrawPrinter::PrintInto(TSharedPrintJob& job)
{
    if (DrawList.empty())
        return false;
    SetOrientation();
    CalculatePages();
    for (int p = 1; p <= FNrPages; ++p) {
        // The page is requested with this printer's own layout, so its orientation need not match
        // that of other outputs in the job.
        QPainter* painter = job.NextPage(FPage->JobLayout());
        if (!painter)
            return false;
        PrintMetaFileOn(*painter, *job.Device(), PageToMetaFile(p));
    }
    return FNrPages > 0;
}

// Call it after the draws are added and before page counts or pages are read; it does the layout
// without starting a job.
void TqrDrawPrinter::PreparePreview()
{
    SetOrientation();
    CalculatePages();
}
