// Recorded pages replayed onto devices, pictures, and the printer service with an injected printer.
#include "platform/report/Picture.h"
#include "platform/report/Printers.h"
#include "platform/report/QuickRep.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "tests/support/RecordingPaintDevice.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A record replayed at its own size onto white pixels.
QImage ReplayedOnWhite(const TCanvasRecord& record)
{
    // The image is exactly the record's size in its own units, so one recorded unit becomes one
    // pixel and the tests can probe pixels at the coordinates they drew with. A new QImage holds
    // undefined pixels, which is why it is filled before anything is painted.
    QImage image(record.Size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block because it has to finish before the image is
        // returned.
        QPainter painter(&image);
        record.Replay(painter, QRectF(QPointF(0, 0), record.Size));
    }
    return image;
}

TEST(ReportCanvasTest, ReplayScalesPositionsAndKeepsTheFontSize)
{
    // An A4 page at 600 dpi. The text's top left corner at (600, 1200) is therefore one inch from
    // the left and two inches from the top.
    TRecordingCanvas canvas(QSizeF(4960, 7016), 600);
    canvas.Font = QFont(QStringLiteral("DejaVu Sans"), 12);
    canvas.TextOut(600, 1200, QStringLiteral("Replayed"));
    // A fatal assertion, since the next line indexes the first text and would read past the end of
    // an empty result.
    ASSERT_EQ(canvas.Record().Texts().size(), 1u);
    EXPECT_EQ(canvas.Record().Texts()[0]->Rect.topLeft(), QPointF(600, 1200));

    // the same page at 96 dpi: an inch from the left, two inches (less the ascent) down to the baseline
    RecordingPaintDevice device(794, 1123);
    {
        QPainter painter(&device);
        // The target rectangle is the page converted from 600 to 96 dpi, so every position shrinks
        // by the same factor: x = 600 * 96 / 600 = 96 and the top at 1200 * 96 / 600 = 192.
        canvas.Record().Replay(painter, QRectF(0, 0, 4960 * 96 / 600.0, 7016 * 96 / 600.0));
    }
    ASSERT_EQ(device.Texts().size(), 1u);
    const RecordedText& text = device.Texts()[0];
    EXPECT_EQ(text.Text, QStringLiteral("Replayed"));
    EXPECT_NEAR(text.Position.x(), 96, 0.5);
    EXPECT_GT(text.Position.y(), 192);
    // The recorded rectangle starts at the top of the text, while the device receives the
    // baseline, which lies lower by the ascent. At 96 dpi 12 points are 16 pixels, so the baseline
    // falls between 192 and 208, with one pixel to spare.
    EXPECT_LT(text.Position.y(), 192 + 16 + 1);
    // The painter's transform shrinks by 96/600, so the font is enlarged by 600/96 to print at 12 points.
    EXPECT_NEAR(text.Font.pointSizeF(), 12.0 * 600 / 96, 0.01);
}

TEST(ReportCanvasTest, MeasuringDoesNotDependOnTheReplayDevice)
{
    // Two canvases that differ only in resolution: a width measured at 600 dpi, scaled by 96/600,
    // has to agree with the width measured at 96 dpi within one percent.
    TRecordingCanvas low(QSizeF(100, 100), 96);
    TRecordingCanvas high(QSizeF(100, 100), 600);
    low.Font = high.Font = QFont(QStringLiteral("DejaVu Sans"), 10);
    const QString text = QStringLiteral("Tournament of the year 2026");
    EXPECT_NEAR(high.TextWidth(text) * 96 / 600, low.TextWidth(text), low.TextWidth(text) * 0.01);
    // Hinting rounds glyph advances to the pixel grid of one resolution. With it switched off the
    // widths scale in proportion, and line breaks chosen while recording hold at other
    // resolutions.
    EXPECT_EQ(CanvasFont(low.Font).hintingPreference(), QFont::PreferNoHinting);
    // word breaks: a box just too narrow for the text on one line takes two lines at both resolutions
    const QRectF lowBox = low.TextExtent(QRectF(0, 0, low.TextWidth(text) - 2, 1000), text, Qt::TextWordWrap);
    // The same box as the low one, scaled by 600/96. If measuring depended on the resolution, the
    // text could fit on one line here and need two there.
    const QRectF highBox =
        high.TextExtent(QRectF(0, 0, (low.TextWidth(text) - 2) * 600 / 96, 10000), text, Qt::TextWordWrap);
    EXPECT_NEAR(lowBox.height(), 2 * low.TextHeight(text), 2);
    EXPECT_NEAR(highBox.height(), 2 * high.TextHeight(text), 8);
}

TEST(ReportCanvasTest, WrappedTextIsRecordedLineByLine)
{
    TRecordingCanvas canvas(QSizeF(4960, 7016), 600);
    canvas.Font = QFont(QStringLiteral("DejaVu Sans"), 10);
    // Wide enough for the first two words with five units to spare, but not for the third, so the
    // only break comes before "Final".
    const double width = canvas.TextWidth(QStringLiteral("Mixed Doubles")) + 5;
    const double h = canvas.TextHeight(QStringLiteral("0"));
    const QString text = QStringLiteral("Mixed Doubles Final");
    // The box passed in is only 10 units high, yet the extent is two full lines: its height limits
    // nothing, only its width decides the breaks.
    EXPECT_EQ(canvas.TextExtent(QRectF(0, 0, width, 10), text, Qt::TextWordWrap).height(), 2 * h);

    // The box runs from y = 100 to 600. With bottom alignment the block of two lines is pushed
    // down as a whole, so the last line ends at 600 and the first stands one line height above it.
    canvas.TextRect(QRectF(100, 100, width, 500), text, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap);
    // a box of one line height cuts the second line off
    canvas.TextRect(QRectF(100, 1000, width, h), text, Qt::AlignLeft | Qt::TextWordWrap);
    const auto texts = canvas.Record().Texts();
    // Two lines from the first call and one from the second, whose box has no room for "Final".
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0]->Text, QStringLiteral("Mixed Doubles"));
    EXPECT_EQ(texts[1]->Text, QStringLiteral("Final"));
    EXPECT_NEAR(texts[1]->Rect.bottom(), 600, 1e-6) << "flush with the bottom";
    EXPECT_NEAR(texts[1]->Rect.top() - texts[0]->Rect.top(), h, 1e-6);
    // Each piece is recorded as a single line, so the breaks are settled at recording time and Qt
    // will not wrap the text again on replay.
    EXPECT_TRUE(texts[0]->Flags & Qt::TextSingleLine);
    EXPECT_EQ(texts[2]->Text, QStringLiteral("Mixed Doubles"));
}

TEST(ReportCanvasTest, PictureOfDeclaredSizeIsStretchedIntoItsRectangle)
{
    // The declared 100 by 50 is the picture's own coordinate space, and StretchDraw maps that
    // whole space, not just the painted part, onto the target rectangle.
    TReportPicture picture(100, 50);
    picture.Canvas().Brush = QBrush(Qt::red);
    picture.Canvas().FillRect(QRectF(0, 0, 50, 50)); // the left half
    ASSERT_FALSE(picture.IsEmpty());

    TRecordingCanvas page(QSizeF(400, 400), 96);
    picture.StretchDraw(page, QRectF(100, 100, 200, 100));
    // The picture enters the page as one operation of its own kind; its inner drawing is not
    // spread out into the page's list.
    ASSERT_EQ(page.Record().Ops.size(), 1u);
    EXPECT_EQ(page.Record().Ops[0].Kind, TCanvasOpKind::Picture);

    const QImage image = ReplayedOnWhite(page.Record());
    // The scale is 200/100 = 2, so the red left half covers x from 100 to 200 and y from 100 to
    // 200. The first two probes lie just inside opposite corners of that square; the others lie in
    // the unpainted right half, below the target and left of it.
    EXPECT_EQ(image.pixelColor(105, 105), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(195, 195), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(205, 150), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(150, 205), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(95, 150), QColor(Qt::white));

    // A picture without size or content must add no operation at all, not even an empty one.
    TRecordingCanvas other(QSizeF(10, 10), 96);
    TReportPicture().StretchDraw(other, QRectF(0, 0, 10, 10));
    EXPECT_TRUE(other.Record().Ops.empty());
}

TEST(ReportCanvasTest, ClipCutsTheReplay)
{
    TRecordingCanvas page(QSizeF(100, 100), 96);
    // Setting and removing the clip are replayed in their place among the fills. The first fill
    // covers the page but shows only left of x = 50; the small square at (90, 90) is drawn after
    // the removal and appears, although it lies outside the former clip.
    page.SetClipRect(QRectF(0, 0, 50, 100));
    page.Brush = QBrush(Qt::blue);
    page.FillRect(QRectF(0, 0, 100, 100));
    page.RemoveClip();
    page.FillRect(QRectF(90, 90, 10, 10));
    const QImage image = ReplayedOnWhite(page.Record());
    EXPECT_EQ(image.pixelColor(25, 50), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(75, 50), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(95, 95), QColor(Qt::blue));
}

// Installs a service with two printers that write PDF files into a temporary folder. Office is
// added first and keeps the default paper and resolution; Desk prints Letter at 300 dpi, so a test
// can tell from paper or resolution which printer was used.
class PrinterServiceTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // usable folder.
        ASSERT_TRUE(FDir.isValid());
        FService = std::make_shared<TTestPrinterService>();
        FOffice = std::make_shared<TPdfFilePrinter>(QStringLiteral("Office"), FDir.filePath(QStringLiteral("o.pdf")));
        FDesk = std::make_shared<TPdfFilePrinter>(QStringLiteral("Desk"), FDir.filePath(QStringLiteral("d.pdf")), 300);
        FDesk->Paper = QPageSize(QPageSize::Letter);
        FService->Add(FOffice);
        FService->Add(FDesk);
        FScoped = std::make_unique<ScopedPrinterService>(FService);
    }

    // Members are destroyed in reverse order: the installed scope ends first, while the service
    // and printers still exist, and the folder is removed last, after the printers whose files lie
    // in it.
    QTemporaryDir FDir;
    std::shared_ptr<TTestPrinterService> FService;
    std::shared_ptr<TPdfFilePrinter> FOffice;
    std::shared_ptr<TPdfFilePrinter> FDesk;
    std::unique_ptr<ScopedPrinterService> FScoped;
};

TEST_F(PrinterServiceTest, CurrentPrinterIsTheChosenOneWhileInstalledElseTheDefault)
{
    EXPECT_EQ(PrinterService().PrinterNames(), (QStringList{"Office", "Desk"}));
    EXPECT_EQ(CurrentPrinter()->Name(), QStringLiteral("Office"));
    SetCurrentPrinter(QStringLiteral("Desk"));
    EXPECT_EQ(CurrentPrinter()->Name(), QStringLiteral("Desk"));
    // A name that is not installed is no error and gives no null printer; the default takes over,
    // and a later change of the default is followed.
    SetCurrentPrinter(QStringLiteral("Gone"));
    EXPECT_EQ(CurrentPrinter()->Name(), QStringLiteral("Office"));
    FService->DefaultName = QStringLiteral("Desk");
    EXPECT_EQ(CurrentPrinter()->Name(), QStringLiteral("Desk"));
    FService->DefaultName = QStringLiteral("");
    EXPECT_EQ(CurrentPrinter()->Name(), QStringLiteral("Office")) << "no default: the first one";
}

TEST_F(PrinterServiceTest, PrintableAreaIsThePaperLessTheUnprintableBorder)
{
    // The area is in millimetres: A4 is 210 by 297, and a border of 4 on each side leaves 202 by
    // 289.
    const QRectF area = FOffice->PrintableArea();
    EXPECT_NEAR(area.left(), 4, 1e-9);
    EXPECT_NEAR(area.top(), 4, 1e-9);
    EXPECT_NEAR(area.width(), 202, 0.01);
    EXPECT_NEAR(area.height(), 289, 0.01);
}

TEST_F(PrinterServiceTest, AssignedPrinterGivesItsPaperAndResolution)
{
    TTestListReport report(3);
    // Assigning the printer changes the page's paper at once, before Prepare, so the layout is
    // made for Letter. Prepare then records at the printer's 300 dpi, which makes the page 8.5 *
    // 300 = 2550 units wide.
    report.AssignPrinter(FDesk);
    EXPECT_EQ(report.Page.PaperSize.id(), QPageSize::Letter);
    report.Prepare();
    EXPECT_EQ(report.QRPrinter().Resolution(), 300);
    EXPECT_NEAR(report.QRPrinter().Page(1).Size.width(), 8.5 * 300, 0.5);
}

TEST_F(PrinterServiceTest, PrintSendsThePreparedPagesToThePrinter)
{
    TTestListReport report(50);
    // No printer is assigned and Prepare is not called, so Print has to lay out the report itself
    // and choose the current printer, Office.
    ASSERT_TRUE(report.Print());
    EXPECT_EQ(FOffice->Jobs, 1);
    EXPECT_EQ(FOffice->JobTitle, QStringLiteral("Player List"));
    const PdfToolResult info = PdfInfo(FDir.filePath(QStringLiteral("o.pdf")));
    ASSERT_TRUE(info.Ran) << "pdfinfo (poppler-utils) must be installed";
    EXPECT_EQ(PdfInfoField(info, QStringLiteral("Pages")), QStringLiteral("3"));
    const PdfToolResult text = PdfText(FDir.filePath(QStringLiteral("o.pdf")));
    ASSERT_TRUE(text.Ran);
    // pdftotext ends each page with a form feed, so the split can leave an extra empty piece at
    // the end. That is why the size is checked with "at least".
    const QStringList pages = text.Output.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Page 2 of 3")));
    // These two checks fix the page break: player 21 is the last on the first page. "Page 2 of 3"
    // also shows that the total is known by the time the second page is written.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Player 21")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("Player 22")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Player 50")));
}

TEST_F(PrinterServiceTest, SetupReportPrinterTakesTheSelectedPrinterAndItsPaper)
{
    TTestListReport report(3);
    SetCurrentPrinter(QStringLiteral("Desk"));
    SetupReportPrinter(report);
    ASSERT_NE(report.Printer(), nullptr);
    EXPECT_EQ(report.Printer()->Name(), QStringLiteral("Desk"));
    EXPECT_EQ(report.Page.PaperSize.id(), QPageSize::Letter);
    SetCurrentPrinter(QStringLiteral("Office"));
    // A second setup has to replace both the printer and the paper of the first, or the report
    // would go to Office laid out for Letter.
    SetupReportPrinter(report);
    EXPECT_EQ(report.Printer()->Name(), QStringLiteral("Office"));
    EXPECT_EQ(report.Page.PaperSize.id(), QPageSize::A4);
}

TEST(PrinterServiceWithoutPrintersTest, NothingToPrintOn)
{
    ScopedPrinterService none(std::make_shared<TTestPrinterService>());
    // With no printers at all the current printer is null, so callers must check it. Print reports
    // this case by returning false.
    EXPECT_EQ(CurrentPrinter(), nullptr);
    TTestListReport report(3);
    EXPECT_FALSE(report.Print());
}

// The system's printers always include the one that writes PDF files, so a machine without a printer still
// previews and prints to a file.
TEST(PdfPrinterTest, TheSystemServiceOffersThePdfPrinter)
{
    // A null service selects the system's own printers. Which ones are installed depends on the
    // machine, so only the PDF printer is looked for by name.
    ScopedPrinterService system(nullptr);
    EXPECT_TRUE(PrinterService().PrinterNames().contains(PdfPrinterName()));
    const auto pdf = PrinterService().Printer(PdfPrinterName());
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->Name(), QStringLiteral("Save as PDF"));
    EXPECT_NE(CurrentPrinter(), nullptr);
}

TEST(PdfPrinterTest, WithoutOtherPrintersItIsTheCurrentOneAndComesAfterTheInstalledOnes)
{
    QTemporaryDir dir;
    auto installed = std::make_shared<TTestPrinterService>();
    ScopedPrinterService none(WithPdfPrinter(installed));
    EXPECT_EQ(PrinterService().PrinterNames(), QStringList{PdfPrinterName()});
    ASSERT_NE(CurrentPrinter(), nullptr);
    EXPECT_EQ(CurrentPrinter()->Name(), PdfPrinterName());
    // The printer is added to the inner service after it was wrapped. The wrapper must ask it
    // afresh for its names, keep the PDF printer last, and give up PDF as the current printer once
    // a real one exists.
    installed->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("Office"), dir.filePath(QStringLiteral("o.pdf"))));
    EXPECT_EQ(PrinterService().PrinterNames(), (QStringList{"Office", PdfPrinterName()}));
    EXPECT_EQ(CurrentPrinter()->Name(), QStringLiteral("Office"));
    SetCurrentPrinter(PdfPrinterName());
    EXPECT_EQ(CurrentPrinter()->Name(), PdfPrinterName());
}

TEST(PdfPrinterTest, AJobWritesThePdfFileChosenWhenItStartsAndACancelledChoicePrintsNothing)
{
    QTemporaryDir dir;
    ScopedPrinterService none(WithPdfPrinter(std::make_shared<TTestPrinterService>()));
    ScopedFileChooser chooser;
    const QString file = dir.filePath(QStringLiteral("list"));
    // One answer for two jobs: the first Print consumes it, and the second finds none, which
    // counts as a cancelled dialog.
    chooser->Answers = {file};
    TTestListReport report(30);
    ASSERT_TRUE(report.Print());
    ASSERT_EQ(chooser->Requests.size(), 1);
    EXPECT_EQ(chooser->Requests[0].Kind, QStringLiteral("save"));
    // The dialog proposes the report's title as file name, and the same title ends up in the PDF's
    // metadata.
    EXPECT_TRUE(chooser->Requests[0].Start.endsWith(QStringLiteral("/Player List.pdf"))) << chooser->Requests[0].Start.toStdString();
    EXPECT_TRUE(chooser->Requests[0].Filter.contains(QStringLiteral("*.pdf")));
    const PdfToolResult text = PdfText(file + QStringLiteral(".pdf"));
    ASSERT_TRUE(text.Ran) << "the chosen name gets the extension";
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Player 30")));
    EXPECT_EQ(PdfInfoField(PdfInfo(file + QStringLiteral(".pdf")), QStringLiteral("Title")), QStringLiteral("Player List"));

    // The next job starts in the folder chosen last; cancelling it is no failure and writes nothing.
    EXPECT_TRUE(report.Print());
    ASSERT_EQ(chooser->Requests.size(), 2);
    EXPECT_EQ(chooser->Requests[1].Start, dir.filePath(QStringLiteral("Player List.pdf")));
    // Only the first job's file is in the folder. A cancelled job must not leave an empty file
    // behind, although Print returned true.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("list.pdf")});
}

} // namespace

TEST(ReportCanvasTest, EllipsesAreRecordedAndReplayedWithPenAndBrush)
{
    TRecordingCanvas canvas(QSizeF(100, 100), 96);
    canvas.Pen = QPen(Qt::black, 2);
    canvas.Brush = QBrush(Qt::white);
    canvas.Ellipse(QRectF(10, 10, 80, 80));
    // Outline and fill are one operation that carries its own pen and brush, so later changes to
    // the canvas cannot alter it.
    ASSERT_EQ(canvas.Record().Ops.size(), 1u);
    const TCanvasOp& op = canvas.Record().Ops.front();
    EXPECT_EQ(op.Kind, TCanvasOpKind::Ellipse);
    EXPECT_EQ(op.Rect, QRectF(10, 10, 80, 80));
    EXPECT_EQ(op.Pen.width(), 2);

    QImage page(100, 100, QImage::Format_RGB32);
    // Gray differs from both the white brush and the black pen, so each probe tells untouched
    // paper, fill and outline apart.
    page.fill(Qt::gray);
    {
        QPainter painter(&page);
        canvas.Record().Replay(painter, QRectF(0, 0, 100, 100));
    }
    EXPECT_EQ(page.pixelColor(50, 50), QColor(Qt::white)) << "filled inside";
    // The circle has its centre at (50, 50) and radius 40. The point (12, 12) is about 54 away,
    // outside the outline, while (50, 10) lies on it.
    EXPECT_EQ(page.pixelColor(12, 12), QColor(Qt::gray)) << "the corners of the box stay";
    EXPECT_EQ(page.pixelColor(50, 10), QColor(Qt::black)) << "the outline";
}
