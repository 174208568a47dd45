// Pages per second of a 200-page list report written to PDF through the report engine (both passes, the
// recording and the replay), and the time against drawing the same texts straight onto a PDF writer in the
// same run. A first argument keeps the engine's PDF under that file name.
#include "platform/report/QuickRep.h"
#include "reports/framework/DrawPrinterPreview.h"
#include "reports/framework/QROrvanePrev.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Lays out a generated list as a banded report, exports it to PDF and then redraws the recorded
// texts without the engine. The report has no data source: FIndex is the row cursor, moved by
// OnNeedData and read by the label callbacks to make up each row's texts. Prepare has to run
// first, because both the export and the direct drawing read the pages it recorded in the report's
// printer. The exit code also tells whether the page count came out as planned.
constexpr int ReportPages = 200;
constexpr int LinesPerPage = 49; // 5 mm lines between a 20 mm header with a 6 mm column header and an 8 mm footer

class TBenchListReport : public TQuickRep {
  public:
    TBenchListReport()
    {
        Font = QFont(QStringLiteral("DejaVu Sans"), 9);
        ReportTitle = QStringLiteral("Entry List");
        Page.TopMargin = Page.BottomMargin = 8;
        // Returns the cursor to just before the first row, so that a fresh run over the data
        // starts at row 0 again.
        BeforePrint = [this](TQuickRep*, bool&) { FIndex = -1; };
        // The increment comes before the test, so the first call yields row 0 and the last row is
        // 200 * 49 - 1 = 9799. The call that reaches 9800 ends the data.
        OnNeedData = [this](TQuickRep*, bool& more) { more = ++FIndex < ReportPages * LinesPerPage; };
        TQRBand* header = AddBand(rbPageHeader);
        header->Height = 20;
        Cell(header, 0, 800)->Caption = ReportTitle;
        TQRBand* columns = AddBand(rbColumnHeader);
        columns->Height = 6;
        columns->Frame.DrawBottom = true;
        // The four columns adjoin (0, 150, 850, 1450, ending at 1850), and the detail band repeats
        // the same positions and widths. Change both bands together.
        Cell(columns, 0, 150)->Caption = QStringLiteral("No.");
        Cell(columns, 150, 700)->Caption = QStringLiteral("Name");
        Cell(columns, 850, 600)->Caption = QStringLiteral("Club");
        Cell(columns, 1450, 400)->Caption = QStringLiteral("Event");
        TQRBand* detail = AddBand(rbDetail);
        detail->Height = 5;
        Cell(detail, 0, 150)->OnPrint = [this](TQRCustomLabel*, QString& t) { t = QString::number(FIndex + 1); };
        Cell(detail, 150, 700)->OnPrint = [this](TQRCustomLabel*, QString& t) {
            t = QStringLiteral("Player %1, Firstname").arg(FIndex + 1);
        };
        Cell(detail, 850, 600)->OnPrint = [this](TQRCustomLabel*, QString& t) {
            // The club number cycles through 1 to 37: row 36 gives Club 37 and row 37 gives Club 1
            // again.
            t = QStringLiteral("Club %1").arg(FIndex % 37 + 1);
        };
        Cell(detail, 1450, 400)->OnPrint = [this](TQRCustomLabel*, QString& t) {
            t = FIndex % 2 ? QStringLiteral("Men's Singles") : QStringLiteral("Women's Singles");
        };
        TQRBand* footer = AddBand(rbPageFooter);
        footer->Height = 8;
        Cell(footer, 0, 800)->OnPrint = [this](TQRCustomLabel*, QString& t) {
            t = QStringLiteral("Page %1 of %2").arg(PageNumber()).arg(QRPrinter().PageCount());
        };
    }

  private:
    TQRCustomLabel* Cell(TQRBand* band, double left, double width)
    {
        // Top and height are the same for every label, so callers choose only the position and
        // width and then set a caption or a callback on the result.
        auto* label = band->Add<TQRCustomLabel>();
        label->Left = left;
        label->Top = 5;
        label->Width = width;
        label->Height = 40;
        label->WordWrap = false;
        return label;
    }

    int FIndex = -1;
};

// The recorded texts drawn straight onto a PDF writer at its own resolution: the least any PDF output of
// these pages costs.
void DrawTextsDirectly(const TQRPrinter& printer, const QString& file)
{
    QPdfWriter pdf(file);
    InitPdfDocument(pdf);
    QPainter painter(&pdf);
    // Converts recorded coordinates to the writer's resolution. If the writer had 1200 dots per
    // inch and the printer 300, the factor would be 4 and x = 100 would become 400.
    const double scale = double(pdf.resolution()) / printer.Resolution();
    for (int page = 1; page <= printer.RecordedPages(); ++page) {
        // A PDF writer starts with its first page open, so a new one is needed only from page 2
        // on; otherwise the file would begin with a blank page.
        if (page > 1)
            pdf.newPage();
        for (const TCanvasOp* text : printer.Page(page).Texts()) {
            QFont font = CanvasFont(text->Font);
            painter.setFont(font);
            painter.setPen(text->Pen);
            const QRectF r = text->Rect;
            painter.drawText(QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale), text->Flags,
                             text->Text);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object is created, since Qt picks its platform plugin
    // there. It lets the benchmark run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString engineFile = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("engine.pdf"));

    TBenchListReport report;
    QElapsedTimer timer;
    timer.start();
    const int pages = report.Prepare();
    const qint64 prepared = timer.elapsed();
    if (!ExportReportToPdf(report.QRPrinter(), engineFile)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(engineFile));
        return 1;
    }
    // The timer has not been restarted since Prepare, so this figure includes the preparation as
    // well as the export.
    const qint64 engine = timer.elapsed();

    timer.restart();
    DrawTextsDirectly(report.QRPrinter(), dir.filePath(QStringLiteral("direct.pdf")));
    // At least 1 ms, because the value is a divisor in the ratio below.
    const qint64 direct = std::max<qint64>(1, timer.elapsed());

    std::printf("%-8s %14s %14s %14s %14s %22s\n", "pages", "prepare ms", "engine ms", "pages/s", "direct ms",
                "engine / direct time");
    std::printf("%-8d %14lld %14lld %14.1f %14lld %22.2f\n", pages, qint64(prepared), qint64(engine),
                pages * 1000.0 / std::max<qint64>(1, engine), qint64(direct), double(engine) / double(direct));
    // 0 means the expected 200 pages, 2 another page count, and 1 above a PDF that could not be
    // written.
    return pages == ReportPages ? 0 : 2;
}
