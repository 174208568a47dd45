// The page set-up window of one printed draw, offscreen.
#include "reports/framework/DrawPageSetup.h"
#include "reports/framework/DrawPrinter.h"
#include "reports/framework/DrawPrinterQuickReport.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Drives the page set-up window through its named widgets and checks the results in the window's
// own draw, the preview bitmap, the caller's draw and the written PDF. Each test adds a view
// painted as a solid blue box to a print job and opens the window on the draw that the job
// returns. The window works on a copy, so changes reach the caller's draw on OK. The fixture
// installs a test printer with fixed paper first, which keeps page sizes independent of the
// machine's printers. The view has no header or footer, so what is painted is the body alone.
class TBoxView : public IPrintableView {
  public:
    TBoxView(int w, int h) : W(w), H(h) {}
    TReportPicture PaintToPicture() override
    {
        TReportPicture picture(W, H);
        picture.Canvas().Brush = QBrush(Qt::blue);
        picture.Canvas().FillRect(QRectF(0, 0, W, H));
        return picture;
    }
    TReportPicture PaintHeaderToPicture() override { return {}; }
    TReportPicture PaintFooterToPicture() override { return {}; }
    int HeaderType() const override { return 0; }
    int W, H;
};

class DrawPageSetupTest : public ::testing::Test {
  protected:
    DrawPageSetupTest()
    {
        FPrinter =
            std::make_shared<TPdfFilePrinter>(QStringLiteral("A4 600"), FDir.filePath(QStringLiteral("job.pdf")));
        // The printer is registered and the service installed before a test body runs, because
        // pages and previews take their measures from the current printer.
        auto service = std::make_shared<TTestPrinterService>();
        service->Add(FPrinter);
        FService = std::make_unique<ScopedPrinterService>(service);
    }
    template <class T> T* Find(QWidget& form, const char* name)
    {
        T* widget = form.findChild<T*>(QLatin1String(name));
        // EXPECT is used because ASSERT does not compile in a function that returns a value. The
        // name in the message tells which widget was not found.
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // A view that spans across x down pages at zoom 100.
    TBoxView PagesView(int across, int down)
    {
        // The page's printable size is in dots at 600 per inch and the view's in pixels at 96 per
        // inch. If the printable width were 4800 dots, a page would hold 768 pixels, and two
        // across would ask for 818: the extra 50 just reach into the second page. One page across
        // gives 50 pixels.
        TPage page;
        page.Init();
        return TBoxView((across - 1) * page.PrintableWidth() * 96 / 600 + 50,
                        (down - 1) * page.PrintableLength() * 96 / 600 + 50);
    }

    // Members are built in this order and destroyed in reverse: the directory exists before the
    // printer's file path is made and outlives the printer, and the service is withdrawn first.
    QTemporaryDir FDir;
    std::shared_ptr<TPdfFilePrinter> FPrinter;
    std::unique_ptr<ScopedPrinterService> FService;
};

TEST_F(DrawPageSetupTest, OpensWithTheDrawsZoomAndStepsByTen)
{
    TBoxView view(300, 200);
    TDrawPrinter job;
    TPrintDraw& draw = job.Add(view);
    TFormDrawPrinterPreview form(nullptr, draw);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Page Setup"));
    auto* zoom = Find<QComboBox>(form, "cbZoom");
    QStringList values;
    for (int i = 0; i < zoom->count(); ++i)
        values << zoom->itemText(i);
    EXPECT_EQ(values, QStringList({"10", "25", "50", "75", "100", "200", "400"}));
    EXPECT_EQ(zoom->currentIndex(), 4);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("100"));

    // The step is ten per cent whatever the list offers: 110 is not among its entries and appears
    // as edited text.
    Find<QPushButton>(form, "btnZoomIn")->click();
    EXPECT_EQ(form.EditedDraw().Zoom(), 110);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("110"));
    // Two clicks lead from 110 by way of 100 to 90, not to the listed 75.
    Find<QPushButton>(form, "btnZoomOut")->click();
    Find<QPushButton>(form, "btnZoomOut")->click();
    EXPECT_EQ(form.EditedDraw().Zoom(), 90);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("90"));
    EXPECT_EQ(draw.Zoom(), 100) << "the caller's draw changes only on OK";
}

TEST_F(DrawPageSetupTest, ZoomTextThatIsNoWholeNumberChangesNothing)
{
    TBoxView view(300, 200);
    TDrawPrinter job;
    TFormDrawPrinterPreview form(nullptr, job.Add(view));
    auto* zoom = Find<QComboBox>(form, "cbZoom");
    // A valid 250 comes first, so a refused text can be told from a fall back to the default of
    // 100.
    zoom->setEditText(QStringLiteral("250"));
    EXPECT_EQ(form.EditedDraw().Zoom(), 250);
    // Trailing letters, no digits, an empty text and a fraction are refused, and so are whole
    // numbers outside the range, 1 and 2001.
    for (const char* text : {"100abc", "abc", "", "12.5", "1", "2001"}) {
        const int renders = form.RenderCount();
        zoom->setEditText(QLatin1String(text));
        EXPECT_EQ(form.EditedDraw().Zoom(), 250) << text;
        // toInt gives 0 for a text that is not entirely a whole number, so the render count is
        // compared for the first four texts and not for 1 and 2001.
        if (QString::fromLatin1(text).toInt() == 0) {
            EXPECT_EQ(form.RenderCount(), renders) << text;
        }
    }
    // "+" from 1995 is ignored.
    zoom->setEditText(QStringLiteral("1995"));
    // The step would give 2005, which is out of range like 2001 above. The zoom is not cut to the
    // limit but stays as it was.
    Find<QPushButton>(form, "btnZoomIn")->click();
    EXPECT_EQ(form.EditedDraw().Zoom(), 1995);
    EXPECT_EQ(zoom->currentText(), QStringLiteral("1995"));
}

TEST_F(DrawPageSetupTest, FitToPageDisablesTheZoomAndRendersOnePage)
{
    // At zoom 100 this view needs two pages each way, so a single page below proves that it was
    // scaled down.
    TBoxView view = PagesView(2, 2);
    TDrawPrinter job;
    TFormDrawPrinterPreview form(nullptr, job.Add(view));
    auto* fit = Find<QCheckBox>(form, "cbFitToPage");
    fit->click();
    EXPECT_TRUE(form.EditedDraw().FitToPage());
    EXPECT_FALSE(Find<QPushButton>(form, "btnZoomIn")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(form, "btnZoomOut")->isEnabled());
    EXPECT_FALSE(Find<QComboBox>(form, "cbZoom")->isEnabled());
    // The edited draw is laid out by a separate report, which gives the number of pages that would
    // really be printed.
    TqrDrawPrinter printer;
    printer.AddDraw(form.EditedDraw());
    printer.PreparePreview();
    EXPECT_EQ(printer.NrPages(), 1);
    fit->click();
    EXPECT_TRUE(Find<QPushButton>(form, "btnZoomIn")->isEnabled());
    EXPECT_TRUE(Find<QComboBox>(form, "cbZoom")->isEnabled());
}

// Columns (or rows) of the image where at least a fifth of the pixels are silver.
int SilverLines(const QImage& image, bool vertical)
{
    const QRgb silver = qRgb(192, 192, 192);
    // The outer loop walks the lines to be judged and the inner one the pixels along each line.
    const int outer = vertical ? image.width() : image.height();
    const int inner = vertical ? image.height() : image.width();
    int lines = 0;
    for (int a = 0; a < outer; ++a) {
        int count = 0;
        for (int b = 0; b < inner; ++b)
            if ((vertical ? image.pixel(a, b) : image.pixel(b, a)) == silver)
                ++count;
        // A dotted line colours just part of its length, so a fifth is enough: 100 of 500 pixels.
        // Neighbouring lines are counted one by one, so a result of 1 also means that the line is
        // one pixel thick.
        if (count * 5 >= inner)
            ++lines;
    }
    return lines;
}

TEST_F(DrawPageSetupTest, TwoByTwoDrawShowsOneDottedLineEachWay)
{
    TBoxView view = PagesView(2, 2);
    TDrawPrinter job;
    TFormDrawPrinterPreview form(nullptr, job.Add(view));
    form.resize(900, 700);
    form.show();
    const QImage& paper = form.PaperBitmap();
    // On a tiny bitmap the share of silver pixels would say nothing about the page lines.
    ASSERT_GT(paper.width(), 100);
    ASSERT_GT(paper.height(), 100);
    EXPECT_EQ(SilverLines(paper, true), 1);
    EXPECT_EQ(SilverLines(paper, false), 1);
    // Four page cells, each with blue body in it.
    const QRgb blue = qRgb(0, 0, 255);
    // The halves leave no gap when the size is odd: a width of 401 gives columns 0 to 199 and 200
    // to 400. The search in a cell ends at the first blue pixel.
    int cells = 0;
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r) {
            bool found = false;
            for (int x = c * paper.width() / 2; x < (c + 1) * paper.width() / 2 && !found; ++x)
                for (int y = r * paper.height() / 2; y < (r + 1) * paper.height() / 2 && !found; ++y)
                    found = paper.pixel(x, y) == blue;
            cells += found;
        }
    EXPECT_EQ(cells, 4);

    // One page: no line.
    Find<QCheckBox>(form, "cbFitToPage")->click();
    // The bitmap is asked for anew, since the click has rendered the preview again.
    EXPECT_EQ(SilverLines(form.PaperBitmap(), true), 0);
    EXPECT_EQ(SilverLines(form.PaperBitmap(), false), 0);
}

TEST_F(DrawPageSetupTest, CancelLeavesTheCallersDrawOkGivesTheSettingsBack)
{
    TBoxView view(300, 200);
    TDrawPrinter job;
    TPrintDraw& draw = job.Add(view);
    {
        // The block destroys the window before the caller's draw is checked, so damage done to
        // shared pictures on closing would show.
        TFormDrawPrinterPreview form(nullptr, draw);
        Find<QComboBox>(form, "cbOrientation")->setCurrentIndex(1);
        EXPECT_EQ(form.EditedDraw().PaperOrientation(), QPageLayout::Landscape);
        Find<QPushButton>(form, "btnCancel")->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(draw.PaperOrientation(), QPageLayout::Portrait);
    EXPECT_FALSE(draw.MetaFile().IsEmpty()) << "the window's copy shared the pictures and let go of them";
    {
        TFormDrawPrinterPreview form(nullptr, draw);
        Find<QComboBox>(form, "cbOrientation")->setCurrentIndex(1);
        Find<QCheckBox>(form, "cbCenter")->click();
        Find<QPushButton>(form, "btnOK")->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // Both settings made in the window arrive together with OK, and the pictures are still there
    // after the second window has closed.
    EXPECT_EQ(draw.PaperOrientation(), QPageLayout::Landscape);
    EXPECT_TRUE(draw.Center());
    EXPECT_FALSE(draw.MetaFile().IsEmpty());
}

TEST_F(DrawPageSetupTest, PdfWritesTheWholeJobWithItsOwnSettings)
{
    TBoxView first(300, 200);
    TBoxView second(300, 200);
    TDrawPrinter job;
    TPrintDraw& draw = job.Add(first);
    job.Add(second);
    ScopedFileChooser chooser;
    const QString file = FDir.filePath(QStringLiteral("draws"));
    // The single answer has no extension; the file is looked for below with ".pdf" added.
    chooser->Answers.push_back(file);
    TFormDrawPrinterPreview form(nullptr, draw);
    form.show();
    // Not confirmed: the job stays in portrait.
    Find<QComboBox>(form, "cbOrientation")->setCurrentIndex(1);
    Find<QPushButton>(form, "btnPDF")->click();
    // Writing the PDF does not close the window.
    EXPECT_TRUE(form.isVisible());
    const PdfToolResult info = PdfInfo(file + QStringLiteral(".pdf"));
    ASSERT_TRUE(info.Ran) << "pdfinfo (poppler-utils) must be installed";
    EXPECT_EQ(PdfInfoField(info, QStringLiteral("Pages")), QStringLiteral("1"));
    // A4 is 595 by 842 points, so a width of 595 means portrait. The landscape chosen in the
    // window did not reach the job.
    EXPECT_TRUE(PdfInfoField(info, QStringLiteral("Page size")).startsWith(QStringLiteral("595")));
    ASSERT_EQ(chooser->Requests.size(), 1);
    EXPECT_EQ(chooser->Requests[0].Filter, QStringLiteral("pdf (*.pdf)"));

    // Cancelled file dialog: nothing is written.
    const int requests = chooser->Requests.size();
    // The one scripted answer is used up by now, so this request gets none and counts as
    // cancelled.
    Find<QPushButton>(form, "btnPDF")->click();
    EXPECT_EQ(chooser->Requests.size(), requests + 1);
}

TEST_F(DrawPageSetupTest, LockedPreviewIsNotRenderedAgain)
{
    TBoxView view(300, 200);
    TDrawPrinter job;
    TFormDrawPrinterPreview form(nullptr, job.Add(view));
    const int renders = form.RenderCount();
    // The lock holds back the drawing of the preview but not the edit: the click still changes the
    // draw.
    form.PreviewLockCount = 1;
    Find<QCheckBox>(form, "cbCenter")->click();
    EXPECT_EQ(form.RenderCount(), renders);
    EXPECT_TRUE(form.EditedDraw().Center());
    form.PreviewLockCount = 0;
    Find<QCheckBox>(form, "cbCenter")->click();
    // Exactly one more rendering: setting the count back to zero does not make up for the one held
    // back, and the next change draws again.
    EXPECT_EQ(form.RenderCount(), renders + 1);
}

} // namespace
