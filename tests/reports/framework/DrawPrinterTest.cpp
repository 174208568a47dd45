// Draw pictures laid out over printer pages: geometry, pagination, page rendering, printing and PDF.
#include "reports/framework/DrawPrinter.h"
#include "platform/rtl/SysUtils.h"
#include "reports/framework/DrawPrinterPreview.h"
#include "reports/framework/DrawPrinterQuickReport.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"

#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A view painting filled rectangles of chosen sizes (96-dpi layout pixels); 0 paints nothing.
class TRectView : public IPrintableView {
  public:
    // Header and footer sizes default to 0, so a test that names only the body gets a view without
    // either.
    TRectView(int w, int h, int headerW = 0, int headerH = 0, int footerW = 0, int footerH = 0)
        : W(w), H(h), HeaderW(headerW), HeaderH(headerH), FooterW(footerW), FooterH(footerH)
    {
    }
    TReportPicture PaintToPicture() override { return Paint(W, H, Qt::blue); }
    TReportPicture PaintHeaderToPicture() override { return Paint(HeaderW, HeaderH, Qt::red); }
    TReportPicture PaintFooterToPicture() override { return Paint(FooterW, FooterH, Qt::green); }
    int HeaderType() const override { return 1; }

    // Kept public so that a test can work out the expected printer pixels from the layout size, as
    // ZoomScalesTheBody does with W.
    int W, H, HeaderW, HeaderH, FooterW, FooterH;

  private:
    static TReportPicture Paint(int w, int h, Qt::GlobalColor color)
    {
        // One zero side is enough to give the empty picture, so TRectView(0, 300) counts as a view
        // without a body.
        if (w <= 0 || h <= 0)
            return TReportPicture();
        TReportPicture picture(w, h);
        picture.Canvas().Brush = QBrush(color);
        picture.Canvas().FillRect(QRectF(0, 0, w, h));
        return picture;
    }
};

constexpr double InchMM = 25.4;

// Puts a single 600-dpi A4 printer in place of the program's printers for each test. Its output
// goes to job.pdf in a temporary folder, where a test can inspect it.
class DrawPrinterTest : public ::testing::Test {
  protected:
    DrawPrinterTest()
    {
        FPrinter =
            std::make_shared<TPdfFilePrinter>(QStringLiteral("A4 600"), FDir.filePath(QStringLiteral("job.pdf")));
        // With no unprintable border the margin is the plain half inch, 300 pixels at 600 dpi. The
        // printable area is then 4361 x 6416 pixels in portrait, and the worked numbers in these
        // tests start from it.
        FPrinter->Unprintable = QMarginsF(0, 0, 0, 0);
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(FPrinter);
        FService = std::make_unique<ScopedPrinterService>(service);
    }

    // The page of the injected printer in the given orientation.
    TPage Page(QPageLayout::Orientation orientation = QPageLayout::Portrait)
    {
        // The orientation is set before Init, so that the sizes Init works out are those of the
        // turned paper.
        TPage page;
        page.SetOrientation(orientation);
        page.Init();
        return page;
    }
    // Layout pixels that come to at most the given printer pixels (and more than one pixel less).
    static int Layout(int printerPixels) { return printerPixels * 96 / 600; }

    // Members are destroyed in reverse order: the printer service goes first, then the printer,
    // and the folder holding its file last.
    QTemporaryDir FDir;
    std::shared_ptr<TPdfFilePrinter> FPrinter;
    std::unique_ptr<ScopedPrinterService> FService;
};

// The rectangles pictures were stretched into on a page, in drawing order.
std::vector<QRect> PictureRects(const TReportPicture& page)
{
    // Works on the recorded drawing operations instead of rendered pixels, so a rectangle may lie
    // partly or wholly outside the page. Tests rely on this to see how far a strip was shifted.
    std::vector<QRect> rects;
    for (const TCanvasOp& op : page.Record()->Ops)
        if (op.Kind == TCanvasOpKind::Picture)
            rects.push_back(op.Rect.toRect());
    return rects;
}

TEST_F(DrawPrinterTest, MarginsAreHalfAnInchOrTheUnprintableBorder)
{
    // Borders are in millimetres. 4 mm is less than half an inch (12.7 mm), so the half-inch
    // margin wins.
    FPrinter->Unprintable = QMarginsF(4, 4, 4, 4);
    TPage page = Page();
    EXPECT_EQ(page.LeftMargin(), 300);
    EXPECT_EQ(page.TopMargin(), 300);
    EXPECT_EQ(page.RightMargin(), 300);
    EXPECT_EQ(page.BottomMargin(), 300);
    EXPECT_EQ(page.PhysicalWidth(), 4961);  // 210 mm
    EXPECT_EQ(page.PhysicalLength(), 7016); // 297 mm
    // 4 / 25.4 * 600 = 94.49, rounded to 94.
    EXPECT_EQ(page.PhysicalLeftMargin(), 94);
    // Half an inch from the paper edge.
    EXPECT_EQ(page.PrintTarget().left() + page.PhysicalLeftMargin(), 300);
    EXPECT_EQ(page.PrintTarget().top() + page.PhysicalTopMargin(), 300);
    // The paper width less 300 pixels on each side.
    EXPECT_EQ(page.PrintableWidth(), 4961 - 600);
    EXPECT_EQ(page.PrintableLength(), 7016 - 600);

    // A 0.6-inch border is wider than the margin: the body starts at the border.
    FPrinter->Unprintable = QMarginsF(0.6 * InchMM, 0.6 * InchMM, 0.6 * InchMM, 0.6 * InchMM);
    // The page is built anew because the border was changed after the first one was initialised.
    page = Page();
    EXPECT_EQ(page.PhysicalLeftMargin(), 360);
    // PrintTarget is measured from the corner of the printable area, not of the paper, so a body
    // starting at the border sits at 0, 0.
    EXPECT_EQ(page.PrintTarget().topLeft(), QPoint(0, 0));
    // 0.6 inch is 360 pixels, taken off on both sides.
    EXPECT_EQ(page.PrintableWidth(), 4961 - 720);
    EXPECT_EQ(page.PrintableWidth(), page.Width());
}

TEST_F(DrawPrinterTest, LandscapeTurnsThePaper)
{
    // Width and length swap, while the half-inch margins stay the same on each side.
    const TPage page = Page(QPageLayout::Landscape);
    EXPECT_EQ(page.PhysicalWidth(), 7016);
    EXPECT_EQ(page.PhysicalLength(), 4961);
    EXPECT_EQ(page.PrintableWidth(), 7016 - 600);
}

TEST_F(DrawPrinterTest, PositionsRoundHalfToEven)
{
    const TPage page = Page();
    // 1 layout pixel is 6.25 printer pixels: 2 -> 12.5 -> 12, 6 -> 37.5 -> 38.
    EXPECT_EQ(page.XPos(2), 12);
    EXPECT_EQ(page.XPos(6), 38);
    // 96 layout pixels are one inch, so no rounding is involved.
    EXPECT_EQ(page.YPos(96), 600);
}

// Lays out a job with a single draw, the case in which a body may spread over several pages across
// and down.
class OneDrawTest : public DrawPrinterTest {
  protected:
    // Adds the view to FJob, applies the settings and paginates. The result refers to the printer
    // inside FJob. A second call would add a second draw, so tests that compare two layouts create
    // another TDrawPrinter.
    TqrDrawPrinter& Paginate(TRectView& view, int zoom = 100, bool fit = false, bool center = false)
    {
        TPrintDraw& draw = FJob.Add(view);
        draw.SetZoom(zoom);
        draw.SetFitToPage(fit);
        draw.SetCenter(center);
        // The settings must be in place before this, and PreparePreview follows it; the page
        // counts and rectangles are read after both.
        FJob.Preview();
        FJob.QrDraw().PreparePreview();
        return FJob.QrDraw();
    }
    TDrawPrinter FJob;
    // Initialised after the base constructor has installed the test printer, and declared before
    // PW and PL, which are computed from it.
    const TPage FPage = Page();
    const int PW = FPage.PrintableWidth();
    const int PL = FPage.PrintableLength();
};

TEST_F(OneDrawTest, BodyTwiceTheWidthTakesTwoPagesAcrossOrOneFitted)
{
    // Layout(8722) is 1395, or about 8719 printer pixels: wider than one page of 4361 but within
    // two.
    TRectView view(Layout(2 * PW), Layout(PL / 2));
    TqrDrawPrinter& printer = Paginate(view);
    EXPECT_EQ(printer.NrXPages(), 2);
    EXPECT_EQ(printer.NrYPages(), 1);
    EXPECT_EQ(printer.NrPages(), 2);
    // SrcRect covers the whole strip across both pages, not the part on one of them.
    EXPECT_GT(printer.SrcRect.width(), PW);

    TDrawPrinter fitted;
    TPrintDraw& draw = fitted.Add(view);
    draw.SetFitToPage(true);
    fitted.Preview();
    fitted.QrDraw().PreparePreview();
    EXPECT_EQ(fitted.QrDraw().NrPages(), 1);
    // Fitting scales the body to exactly the page width, so the strip no longer needs a second
    // column.
    EXPECT_EQ(fitted.QrDraw().SrcRect.width(), PW);
}

TEST_F(OneDrawTest, ZoomScalesTheBody)
{
    TRectView view(Layout(2 * PW), Layout(PL / 2));
    TqrDrawPrinter& printer = Paginate(view, 50);
    EXPECT_EQ(printer.NrPages(), 1);
    // 1395 layout pixels become 8719 printer pixels. Half of that, 4359.5, rounds to 4360, one
    // less than the page width, so a single page is enough.
    EXPECT_EQ(printer.SrcRect.width(), int(Round(FPage.XPos(view.W) * 0.5)));
}

TEST_F(OneDrawTest, TallFittedBodyGetsNarrowerThanThePage)
{
    // At full page width this body would be over 200000 pixels high, so here the height sets the
    // scale and not the width.
    TRectView view(100, 5000, 200, 20, 200, 10);
    TqrDrawPrinter& printer = Paginate(view, 100, true);
    const int HH = printer.HeaderRect.height();
    const int FH = printer.FooterRect.height();
    // The header is stretched to the page width and its height grows in proportion: 4361 / 1250 *
    // 125 gives 436. The footer gives 4361 / 1250 * 62, which is 216.
    EXPECT_EQ(HH, int(Round(double(PW) / FPage.XPos(200) * FPage.YPos(20))));
    EXPECT_EQ(FH, int(Round(double(PW) / FPage.XPos(200) * FPage.YPos(10))));
    EXPECT_EQ(printer.NrPages(), 1);
    // The body gets the height that header and footer leave: 6416 - 436 - 216 = 5764.
    EXPECT_EQ(printer.SrcRect.height(), PL - HH - FH);
    EXPECT_LT(printer.SrcRect.width(), PW);
    // The width shrinks by the same factor as the height: 5764 / 31250 * 625 gives 115.
    EXPECT_EQ(printer.SrcRect.width(), int(Round(double(PL - HH - FH) / FPage.YPos(5000) * FPage.XPos(100))));
    // Header, body and footer stacked.
    EXPECT_EQ(printer.SrcRect.top(), HH);
    EXPECT_EQ(printer.FooterRect.top(), HH + printer.SrcRect.height());
}

TEST_F(OneDrawTest, CentringANarrowBodyMovesItOnlyVertically)
{
    TRectView view(200, 300);
    TqrDrawPrinter& printer = Paginate(view, 100, false, true);
    const int BH = FPage.YPos(300);
    EXPECT_EQ(printer.SrcRect.left(), 0);
    // The body is 1875 pixels high, so (6416 - 1875) / 2 puts its top at 2270, with the odd pixel
    // dropped by the integer division.
    EXPECT_EQ(printer.SrcRect.top(), (PL - BH) / 2);

    // The same view without centring stays in the top left corner, so the shift above comes from
    // the setting.
    TDrawPrinter plain;
    plain.Add(view);
    plain.Preview();
    plain.QrDraw().PreparePreview();
    EXPECT_EQ(plain.QrDraw().SrcRect.topLeft(), QPoint(0, 0));
}

TEST_F(OneDrawTest, PagesShowTheirPartOfTheStrip)
{
    // The body is about 12769 pixels high and would fit in two pages of 6416 (12832 together). The
    // header adds 125 pixels, which pushes the strip to 12894 and onto a third row.
    TRectView view(Layout(2 * PW), Layout(2 * PL) - 10, Layout(PW), 20);
    TqrDrawPrinter& printer = Paginate(view);
    ASSERT_EQ(printer.NrXPages(), 2);
    ASSERT_EQ(printer.NrYPages(), 3);
    const int HH = printer.HeaderRect.height();
    // Page 1: header at the top, body below it.
    std::vector<QRect> rects = PictureRects(printer.PageToMetaFile(1));
    ASSERT_EQ(rects.size(), 2U);
    EXPECT_EQ(rects[0], QRect(0, 0, PW, HH));
    EXPECT_EQ(rects[1].topLeft(), QPoint(0, HH));
    // Page 5 (first column, third row): the strip shifted up by two page lengths.
    rects = PictureRects(printer.PageToMetaFile(5));
    // Pages are numbered across before down, so with two columns page 5 opens the third row. The
    // body top is 125 - 12832 = -12707, which leaves its last 62 pixels on the page.
    ASSERT_EQ(rects.size(), 2U);
    EXPECT_EQ(rects[1].topLeft(), QPoint(0, HH - 2 * PL));
    // Page 2 (second column): shifted left by a page width.
    rects = PictureRects(printer.PageToMetaFile(2));
    EXPECT_EQ(rects[1].topLeft(), QPoint(-PW, HH));
    const TReportPicture page = printer.PageToMetaFile(1);
    // The page picture has the size of the printable area, without the margins.
    EXPECT_EQ(page.Width(), PW);
    EXPECT_EQ(page.Height(), PL);
}

TEST_F(OneDrawTest, EmptyViewPrintsNothing)
{
    // A height alone does not make a body: with width 0 the view paints an empty picture.
    TRectView view(0, 300);
    TqrDrawPrinter& printer = Paginate(view);
    EXPECT_EQ(printer.NrPages(), 0);
    const QString file = FDir.filePath(QStringLiteral("empty.pdf"));
    {
        // The block destroys the writer before the test looks for the file.
        QPdfWriter pdf(file);
        InitPdfDocument(pdf);
        EXPECT_FALSE(FJob.PrintPDF(pdf));
    }
    EXPECT_FALSE(QFile::exists(file));
    // Nothing to print is not a failure: Print returns true without starting a job. PrintPDF
    // reports the same situation as false.
    EXPECT_TRUE(FJob.Print());
    EXPECT_EQ(FPrinter->Jobs, 0);
}

TEST_F(DrawPrinterTest, ZoomOutsideTwoToTwoThousandIsIgnored)
{
    struct Case {
        int Start;
        int Set;
        int Expected;
    };
    // Both limits are accepted, and a value just past either one leaves the old zoom of 100
    // instead of being clamped to the limit.
    for (const Case& c : {Case{100, 1, 100}, Case{100, 2001, 100}, Case{100, 2, 2}, Case{100, 2000, 2000},
                          Case{100, 0, 100}, Case{100, -50, 100}}) {
        TPrintDraw draw;
        draw.SetZoom(c.Start);
        draw.SetZoom(c.Set);
        EXPECT_EQ(draw.Zoom(), c.Expected) << c.Set;
    }
    TPrintDraw draw;
    // A step that would leave the range is dropped whole: ZoomIn at 1995 does not stop at 2000.
    // ZoomOut goes down by 10, so from 5 it would reach -5 and changes nothing.
    draw.SetZoom(1995);
    draw.ZoomIn();
    EXPECT_EQ(draw.Zoom(), 1995);
    draw.ZoomOut();
    EXPECT_EQ(draw.Zoom(), 1985);
    draw.SetZoom(5);
    draw.ZoomOut();
    EXPECT_EQ(draw.Zoom(), 5);
}

TEST_F(DrawPrinterTest, AssignCopiesSettingsAndSharesPictures)
{
    TRectView view(200, 100);
    TDrawPrinter job;
    TPrintDraw& draw = job.Add(view);
    draw.SetZoom(75);
    draw.SetCenter(true);
    draw.SetFitToPage(true);
    draw.SetPaperOrientation(QPageLayout::Landscape);
    TPrintDraw copy;
    copy.Assign(draw);
    EXPECT_EQ(copy.Zoom(), 75);
    EXPECT_TRUE(copy.Center());
    EXPECT_TRUE(copy.FitToPage());
    EXPECT_EQ(copy.PaperOrientation(), QPageLayout::Landscape);
    // Both draws point to the same recording, as the pictures are shared and not painted again.
    EXPECT_EQ(copy.MetaFile().Record(), draw.MetaFile().Record());
    // Releasing drops the copy's hold on the pictures; the source draw keeps its own.
    copy.ReleaseMetaFiles();
    EXPECT_TRUE(copy.MetaFile().IsEmpty());
    EXPECT_FALSE(draw.MetaFile().IsEmpty());
    // The draw refers to the view itself, so the view has to outlive the job it was added to.
    EXPECT_EQ(draw.OrvaneTable(), &view);
    EXPECT_EQ(draw.DrawPrinter(), &job);
}

// Covers jobs with several draws, which are stacked down the pages. Each test builds its own job
// and takes PW and PL for its expected positions.
class SeveralDrawsTest : public DrawPrinterTest {
  protected:
    const TPage FPage = Page();
    const int PW = FPage.PrintableWidth();
    const int PL = FPage.PrintableLength();
};

TEST_F(SeveralDrawsTest, SmallDrawsShareAPageTwelvePixelsApart)
{
    TRectView a(100, 50), b(200, 80, 300, 10), c(150, 40);
    TDrawPrinter job;
    for (TRectView* view : {&a, &b, &c})
        job.Add(*view);
    job.Preview();
    TqrDrawPrinter& printer = job.QrDraw();
    printer.PreparePreview();
    EXPECT_EQ(printer.NrPages(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(job.Draw(i).PrintPage, 1);
    const int ha = FPage.YPos(50);
    // PrintSizeRect holds the body without its header, which is why the header height HHb is added
    // separately below.
    const int hb = job.Draw(1).PrintSizeRect.height();
    EXPECT_EQ(job.Draw(0).PrintSizeRect, QRect(0, 0, FPage.XPos(100), ha));
    // As with a single draw, the header is stretched to the page width: 4361 / 1875 * 62 gives
    // 144.
    const int HHb = int(Round(double(PW) / FPage.XPos(300) * FPage.YPos(10)));
    const std::vector<QRect> rects = PictureRects(printer.PageToMetaFile(1));
    ASSERT_EQ(rects.size(), 4U); // body a, header b, body b, body c
    EXPECT_EQ(rects[0].top(), 0);
    // Body a is 312 pixels high, so the header of b starts at 324 and its body at 468.
    EXPECT_EQ(rects[1], QRect(0, ha + 12, PW, HHb));
    EXPECT_EQ(rects[2].top(), ha + 12 + HHb);
    EXPECT_EQ(rects[3].top(), ha + 12 + HHb + hb + 12);
}

TEST_F(SeveralDrawsTest, DrawCrossingThePageEndStartsTheNextPage)
{
    // The big draw is about 6288 pixels high, less than a page, so it is moved and not split. With
    // a small draw of 312 and the gap of 12 it comes to 6612, over the 6416 available, both before
    // and after it.
    TRectView small(100, 50), big(Layout(PW), Layout(PL) - 20), last(100, 50);
    TDrawPrinter job;
    job.Add(small);
    job.Add(big);
    job.Add(last);
    job.Preview();
    job.QrDraw().PreparePreview();
    EXPECT_EQ(job.Draw(0).PrintPage, 1);
    EXPECT_EQ(job.Draw(1).PrintPage, 2);
    EXPECT_EQ(job.Draw(2).PrintPage, 3);
    EXPECT_EQ(job.QrDraw().NrPages(), 3);
    // The big draw is at the top of its page.
    const std::vector<QRect> rects = PictureRects(job.QrDraw().PageToMetaFile(2));
    ASSERT_EQ(rects.size(), 1U);
    EXPECT_EQ(rects[0].top(), 0);
}

// A draw taller than a page is split over the pages it needs instead of being cut at the end of its first;
// it starts at the top of a page, and the next draw follows below its end. No page stays empty.
TEST_F(SeveralDrawsTest, DrawTallerThanAPageRunsOnOverTheNextPages)
{
    struct Case {
        const char* Name;
        bool SmallFirst;
    } cases[] = {{"first on its page", false}, {"after a small draw", true}};
    for (const Case& c : cases) {
        // Two and a half pages: about 16038 pixels, ending 3206 pixels down the third page, with
        // ample room for the draw that follows.
        TRectView before(100, 50), tall(Layout(PW), Layout(5 * PL / 2)), after(100, 50);
        TDrawPrinter job;
        if (c.SmallFirst)
            job.Add(before);
        job.Add(tall);
        job.Add(after);
        job.Preview();
        TqrDrawPrinter& printer = job.QrDraw();
        printer.PreparePreview();
        // A small draw in front keeps page 1 to itself and moves the tall one to page 2.
        const int first = c.SmallFirst ? 2 : 1;
        const TPrintDraw& tallDraw = job.Draw(c.SmallFirst ? 1 : 0);
        const TPrintDraw& afterDraw = job.Draw(c.SmallFirst ? 2 : 1);
        const int h = tallDraw.PrintSizeRect.height();
        // These two checks make sure the draw needs exactly three pages, which the page numbers
        // below depend on.
        ASSERT_GT(h, 2 * PL) << c.Name;
        ASSERT_LT(h, 3 * PL) << c.Name;
        EXPECT_EQ(tallDraw.PrintPage, first) << c.Name;
        // Three pages for the tall draw; the small one fits below its end on the third.
        EXPECT_EQ(afterDraw.PrintPage, first + 2) << c.Name;
        EXPECT_EQ(printer.NrPages(), first + 2) << c.Name;
        for (int part = 0; part < 3; ++part) {
            const std::vector<QRect> rects = PictureRects(printer.PageToMetaFile(first + part));
            ASSERT_FALSE(rects.empty()) << c.Name << " page " << first + part;
            // Each page draws the whole picture at full height, shifted up by the pages already
            // shown: 0, -6416, -12832.
            EXPECT_EQ(rects[0].top(), -part * PL) << c.Name << " the part of page " << part + 1;
            EXPECT_EQ(rects[0].height(), h) << c.Name;
        }
        const std::vector<QRect> last = PictureRects(printer.PageToMetaFile(first + 2));
        ASSERT_EQ(last.size(), 2U) << c.Name;
        // The end of the tall draw on its third page, h - 2 * PL, plus the usual gap.
        EXPECT_EQ(last[1].top(), h - 2 * PL + TqrDrawPrinter::DrawGap) << c.Name;
        if (c.SmallFirst) {
            const std::vector<QRect> firstPage = PictureRects(printer.PageToMetaFile(1));
            EXPECT_EQ(firstPage.size(), 1U) << "the small draw alone";
        }
    }
}

TEST_F(SeveralDrawsTest, EmptyViewsPrintNothing)
{
    TRectView empty(300, 0), small(100, 50);
    TDrawPrinter job;
    job.Add(empty);
    job.Add(small);
    job.Preview();
    job.QrDraw().PreparePreview();
    // Page 0 marks a draw that is on no page. Its neighbour still starts on page 1.
    EXPECT_EQ(job.Draw(0).PrintPage, 0);
    EXPECT_EQ(job.Draw(1).PrintPage, 1);
    EXPECT_EQ(PictureRects(job.QrDraw().PageToMetaFile(1)).size(), 1U);

    TDrawPrinter nothing;
    nothing.Add(empty);
    nothing.Add(empty);
    nothing.Preview();
    nothing.QrDraw().PreparePreview();
    EXPECT_EQ(nothing.QrDraw().NrPages(), 0);
}

TEST_F(SeveralDrawsTest, WideDrawIsNarrowedToThePage)
{
    // Three pages wide and without FitToPage. A single draw would spread across columns, but among
    // several draws it is scaled down to one page width.
    TRectView wide(Layout(3 * PW), 100), small(100, 50);
    TDrawPrinter job;
    job.Add(wide);
    job.Add(small);
    job.Preview();
    job.QrDraw().PreparePreview();
    EXPECT_EQ(job.Draw(0).PrintSizeRect.width(), PW);
    EXPECT_EQ(job.QrDraw().NrXPages(), 1);
}

// "595.276 x 841.89 pts (A4)" -> 595.276, 841.89
QSizeF DrawPdfPageSize(const PdfToolResult& info)
{
    // Splitting at the spaces gives the width as part 0, the "x" as part 1 and the height as part
    // 2.
    const QStringList parts = PdfInfoField(info, QStringLiteral("Page size")).split(QLatin1Char(' '));
    // A missing or malformed field gives an invalid size, so the comparison fails instead of
    // reading past the list.
    if (parts.size() < 3)
        return {};
    return QSizeF(parts[0].toDouble(), parts[2].toDouble());
}

TEST_F(DrawPrinterTest, DrawSpanningFourPagesGivesAFourPagePdf)
{
    for (const QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const TPage page = Page(orientation);
        // Just under two pages each way, measured on the page of the same orientation, so the draw
        // takes 2 x 2 pages.
        TRectView view(Layout(2 * page.PrintableWidth()), Layout(2 * page.PrintableLength()));
        TDrawPrinter job;
        job.Add(view).SetPaperOrientation(orientation);
        const QString file = FDir.filePath(QStringLiteral("draw%1.pdf").arg(int(orientation)));
        {
            QPdfWriter pdf(file);
            InitPdfDocument(pdf);
            // No preview was made before, so PrintPDF has to lay out the job itself.
            ASSERT_TRUE(job.PrintPDF(pdf));
        }
        const PdfToolResult info = PdfInfo(file);
        ASSERT_TRUE(info.Ran) << "pdfinfo (poppler-utils) must be installed";
        EXPECT_EQ(PdfInfoField(info, QStringLiteral("Pages")), QStringLiteral("4"));
        const QSizeF size = DrawPdfPageSize(info);
        const bool landscape = orientation == QPageLayout::Landscape;
        // In points of 1/72 inch, 210 mm is about 595 and 297 mm about 842.
        EXPECT_NEAR(size.width(), landscape ? 842 : 595, 1);
        EXPECT_NEAR(size.height(), landscape ? 595 : 842, 1);
    }
}

TEST_F(DrawPrinterTest, PrintSendsEveryPageInOneJob)
{
    const TPage page = Page();
    TRectView view(Layout(2 * page.PrintableWidth()), 200);
    TDrawPrinter job;
    job.Add(view);
    EXPECT_TRUE(job.Print());
    // Two pages go out as one job, not one job per page.
    EXPECT_EQ(FPrinter->Jobs, 1);
    EXPECT_EQ(FPrinter->JobTitle, job.QrDraw().Title());
    const PdfToolResult info = PdfInfo(FDir.filePath(QStringLiteral("job.pdf")));
    ASSERT_TRUE(info.Ran);
    EXPECT_EQ(PdfInfoField(info, QStringLiteral("Pages")), QStringLiteral("2"));
}

TEST(DrawPrinterNoPrinterTest, PrintWithoutAPrinterFails)
{
    // A plain TEST, because the fixture would install a printer. This service has none, and Print
    // reports that with false.
    ScopedPrinterService none(std::make_shared<TTestPrinterService>());
    TRectView view(100, 100);
    TDrawPrinter job;
    job.Add(view);
    EXPECT_FALSE(job.Print());
}

} // namespace
