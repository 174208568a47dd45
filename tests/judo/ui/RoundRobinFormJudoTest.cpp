// The judo pool form: a landscape page per pool titled with the pool's name, starting on the first page, the
// pool sheet filling the page between header and footer, and the form read back from a PDF file.
#include "judo/ui/ReportRoundRobinFormJudo.h"
#include "reports/draws/roundrobin/qrRoundRobinForm.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/judo/JudoPlanningFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"
#include "tests/support/ScriptedFileChooser.h"

#include <QTemporaryDir>

namespace {

// Checks the pool form at two levels: the pages recorded by the report's printer, and the text and
// page data that the PDF tools read from a written file. Pool builds a stored draw with named
// judokas, and the tests collect such draws in a list for the report or for the preview and print
// functions. LineText gives the text to look for on a sheet. A report goes through Init and then
// Prepare before its pages are inspected or exported.
class RoundRobinFormJudoTest : public JudoPlanningTest {
  protected:
    // A stored pool of the category with a judoka on every line.
    TDraw* Pool(TEvent* event, const QString& name, int size)
    {
        TStage* stage = event->FStages->ItemByStageType(stMainDraw);
        // The draw is filled in and saved before CreateDraw, and loaded again before its lines are
        // looked up, since the entry matches used below come from those steps.
        TDraw* draw = FTournament.Draws->Add();
        draw->FName = name;
        draw->SetEvent(event);
        draw->SetStage(stage);
        draw->FDrawType = uint8_t(dtRoundRobin);
        draw->FDrawSize = size;
        draw->SetPosition(FTournament.Draws->Count());
        draw->Save();
        FModule.CreateDraw(draw);
        FModule.LoadDraw(draw);
        for (int line = 1; line <= size; ++line) {
            TMatch* row = draw->EntryMatchByLineNr(line);
            // ASSERT cannot be used in a function that returns a value, so a missing line is
            // reported here and then skipped instead of being dereferenced.
            EXPECT_NE(row, nullptr);
            if (!row)
                continue;
            // The pool's name is part of the judoka's name, as in "Pool A Judoka 2", so a name
            // found on a page also tells which pool it belongs to.
            row->SetEntry(AddJudoka(event, QStringLiteral("%1 Judoka %2").arg(name).arg(line), 30 + line));
            row->Save();
        }
        return draw;
    }
    // The text a pool sheet writes for the judoka on a line.
    static QString LineText(const TDraw* draw, int line)
    {
        // The leading blank belongs to the text as the sheet writes it. Page texts are compared
        // whole, so it must be there, while the PDF checks trim it off.
        return QLatin1Char(' ') + draw->EntryMatchByLineNr(line)->FEntry->FPlayer1->LFName();
    }
};

TEST_F(RoundRobinFormJudoTest, ThreePoolsPrintThreeLandscapePagesTitledWithTheirNamesFromTheFirstPageOn)
{
    TEvent* category = AddCategory(QStringLiteral("-30 kg"));
    TDrawList draws;
    // Sizes 3, 4 and 5 differ so that the last line of each sheet is a different line number.
    draws.Add(Pool(category, QStringLiteral("Pool A"), 3));
    draws.Add(Pool(category, QStringLiteral("Pool B"), 4));
    draws.Add(Pool(category, QStringLiteral("Pool C"), 5));

    TqrRoundRobinFormJudo report;
    report.Init(&draws);
    ASSERT_EQ(report.Prepare(), 3) << "a page per pool, none blank";
    EXPECT_EQ(report.Page.Orientation, QPageLayout::Landscape);
    for (int page = 1; page <= 3; ++page) {
        // Pages count from 1 and draws from 0.
        const TDraw* draw = draws.GetDraw(page - 1);
        const QStringList texts = PageTexts(report.QRPrinter(), page);
        const TCanvasRecord& record = report.QRPrinter().Page(page);
        EXPECT_GT(record.Size.width(), record.Size.height()) << page;
        for (const TDraw* other : draws)
            EXPECT_EQ(texts.contains(other->DrawName()), other == draw) << page;
        EXPECT_TRUE(texts.contains(LineText(draw, 1))) << page;
        EXPECT_TRUE(texts.contains(LineText(draw, draw->FDrawSize))) << page;
        EXPECT_FALSE(texts.contains(QStringLiteral("Round Robin Form"))) << "each page carries its pool's name";
    }
    // The sheet fills the page between the header and the footer.
    const double width = report.Page.Width() - report.Page.LeftMargin - report.Page.RightMargin;
    const double height = report.Page.Length() - report.Page.TopMargin - report.Page.BottomMargin -
                          TQROrvaneHeader::HeaderHeight() - report.PageFooterBand1->Height;
    EXPECT_NEAR(report.QrRoundRobinJudo1->Width, width * 10, 1e-6);
    EXPECT_NEAR(report.QrRoundRobinJudo1->Height, height * 10, 1e-6);
    // One sheet control serves all pages in turn, so after Prepare it still holds the last pool,
    // index 2.
    EXPECT_EQ(report.QrRoundRobinJudo1->FDraw, draws.GetDraw(2));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pools.pdf"));
    // The export writes the pages that Prepare has already recorded, so it has to come after it.
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
    for (const TDraw* draw : draws) {
        EXPECT_TRUE(text.Output.contains(draw->DrawName())) << draw->DrawName().toStdString();
        EXPECT_TRUE(text.Output.contains(LineText(draw, 2).trimmed()));
    }
    const PdfToolResult info = PdfInfo(file);
    EXPECT_EQ(PdfInfoField(info, QStringLiteral("Pages")), QStringLiteral("3"));
    // This is A4 landscape in points. Only the start is compared because pdfinfo adds the unit and
    // may add the paper name.
    EXPECT_TRUE(PdfInfoField(info, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595")))
        << PdfInfoField(info, QStringLiteral("Page size")).toStdString();
}

TEST_F(RoundRobinFormJudoTest, OnePoolPrintsOnePageAndNoPoolsPreviewNothing)
{
    TEvent* category = AddCategory(QStringLiteral("-30 kg"));
    TDrawList draws;
    draws.Add(Pool(category, QStringLiteral("Pool A"), 4));
    TqrRoundRobinFormJudo report;
    report.Init(&draws);
    ASSERT_EQ(report.Prepare(), 1);
    EXPECT_TRUE(PageTexts(report.QRPrinter(), 1).contains(draws.GetDraw(0)->DrawName()));

    TDrawList none;
    // An empty list and a null list must both be turned down with false, without a preview.
    EXPECT_FALSE(PreviewRoundRobinFormJudo(&none));
    EXPECT_FALSE(PreviewRoundRobinFormJudo(nullptr));
}

TEST_F(RoundRobinFormJudoTest, PrintedWithoutAPrinterThePoolFormGoesToThePdfFileTheUserNames)
{
    TEvent* category = AddCategory(QStringLiteral("-30 kg"));
    TDrawList draws;
    draws.Add(Pool(category, QStringLiteral("Pool A"), 4));
    // No printer of the system: only the one that writes PDF files, which asks for the file.
    ScopedPrinterService printers(WithPdfPrinter(std::make_shared<TTestPrinterService>()));
    ASSERT_EQ(PrinterService().PrinterNames(), QStringList{PdfPrinterName()});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("pool.pdf"));
    ScopedFileChooser chooser;
    // The chooser answers from this list instead of opening a dialog, and records each request so
    // that the test can count them.
    chooser->Answers = {file};

    EXPECT_TRUE(PrintRoundRobinFormJudo(&draws));
    ASSERT_EQ(chooser->Requests.size(), 1);
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran) << "no PDF at " << file.toStdString();
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Pool A")));
    EXPECT_TRUE(text.Output.contains(LineText(draws.GetDraw(0), 1).trimmed()));

    TDrawList none;
    // The count includes the request of the first print, so it has to stay at 1 here.
    EXPECT_FALSE(PrintRoundRobinFormJudo(&none));
    EXPECT_EQ(chooser->Requests.size(), 1) << "nothing to print asks for no file";
}

} // namespace
