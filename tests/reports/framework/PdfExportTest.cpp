// Reports written as PDF documents, read back with the poppler tools.
#include "platform/system/Folders.h"
#include "platform/system/Services.h"
#include "reports/framework/DrawPrinterPreview.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Exports small list reports to PDF and checks the files from outside, through the text that
// pdfinfo and pdftotext print. Most tests set up a report, pass it to Write and look at the page
// count, page size, metadata or text order. The file lies in a temporary directory that belongs to
// the test and goes with it. Where the tools do not run, the tests that need them fail at once
// with an ASSERT.
class PdfExportTest : public ::testing::Test {
  protected:
    // Lays the report out and exports it, so title and orientation must be set before the call.
    // The name is fixed: a second call in one test overwrites the first file. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    QString Write(TTestListReport& report)
    {
        const QString file = FDir.filePath(QStringLiteral("report.pdf"));
        report.Prepare();
        EXPECT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
        return file;
    }

    QTemporaryDir FDir;
};

// "595.276 x 841.89 pts (A4)" -> 595.276, 841.89
QSizeF PageSizePoints(const PdfToolResult& info)
{
    const QStringList parts = PdfInfoField(info, QStringLiteral("Page size")).split(QLatin1Char(' '));
    // An absent field splits into a single part; the invalid size returned then fails the checks
    // on width and height.
    if (parts.size() < 3)
        return {};
    return QSizeF(parts[0].toDouble(), parts[2].toDouble());
}

TEST_F(PdfExportTest, ThreePagesOfA4WithTheProgramAsCreator)
{
    TTestListReport report(50);
    const QString file = Write(report);
    const PdfToolResult info = PdfInfo(file);
    ASSERT_TRUE(info.Ran) << "pdfinfo (poppler-utils) must be installed";
    EXPECT_EQ(PdfInfoField(info, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_EQ(PdfInfoField(info, QStringLiteral("Creator")), QStringLiteral("QVF Masters Brackora"));
    EXPECT_EQ(PdfInfoField(info, QStringLiteral("Title")), QStringLiteral("Player List"));
    const QSizeF size = PageSizePoints(info);
    // A4 is 595.28 x 841.89 points; the tolerance of 1 also lets whole points pass.
    EXPECT_NEAR(size.width(), 595, 1);
    EXPECT_NEAR(size.height(), 842, 1);
}

TEST_F(PdfExportTest, AuthorIsInTheXmpMetadata)
{
    TTestListReport report(1);
    // The title holds the characters that XML must escape: &, < and >.
    report.ReportTitle = QStringLiteral("Boys & Girls <U12>");
    const PdfToolResult meta = PdfInfo(Write(report), {QStringLiteral("-meta")});
    ASSERT_TRUE(meta.Ran);
    EXPECT_TRUE(meta.Output.contains(QStringLiteral("<rdf:li>%1</rdf:li>").arg(PdfAuthor())));
    EXPECT_TRUE(meta.Output.contains(QStringLiteral("<xmp:CreatorTool>QVF Masters Brackora</xmp:CreatorTool>")));
    EXPECT_TRUE(meta.Output.contains(QStringLiteral("Boys &amp; Girls &lt;U12&gt;")));
}

TEST_F(PdfExportTest, TextKeepsItsOrder)
{
    TTestListReport report(50);
    const PdfToolResult text = PdfText(Write(report));
    ASSERT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
    // pdftotext ends a page with a form feed, so the split can leave one more piece after the last
    // page. That is why the size is checked as at least 3.
    const QStringList pages = text.Output.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    int previous = -1;
    for (const QString& name : report.Names) {
        const int at = text.Output.indexOf(name);
        ASSERT_GT(at, previous) << name.toStdString();
        previous = at;
    }
    const QStringList firstLines = pages[1].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(firstLines.size(), 3);
    EXPECT_TRUE(firstLines[0].contains(QStringLiteral("Player List")));
    EXPECT_TRUE(firstLines[1].contains(QStringLiteral("Name")));
    EXPECT_TRUE(firstLines[1].contains(QStringLiteral("Club")));
    EXPECT_TRUE(firstLines[1].indexOf(QStringLiteral("Name")) < firstLines[1].indexOf(QStringLiteral("Club")));
    EXPECT_TRUE(firstLines.last().contains(QStringLiteral("Page 2 of 3")));
}

TEST_F(PdfExportTest, LandscapeReportGivesLandscapePages)
{
    TTestListReport report(3);
    report.Page.Orientation = QPageLayout::Landscape;
    const PdfToolResult info = PdfInfo(Write(report));
    ASSERT_TRUE(info.Ran);
    const QSizeF size = PageSizePoints(info);
    EXPECT_NEAR(size.width(), 842, 1);
    EXPECT_NEAR(size.height(), 595, 1);
}

TEST_F(PdfExportTest, UnwritableFileIsReported)
{
    TTestListReport report(3);
    report.Prepare();
    // The directory "missing" does not exist, so the file cannot be opened. Write is not used here
    // because it expects success.
    EXPECT_FALSE(ExportReportToPdf(report.QRPrinter(), FDir.filePath(QStringLiteral("missing/report.pdf"))));
}

TEST_F(PdfExportTest, InitPdfDocumentSetsCreatorAndA4)
{
    SetApplicationTitle(QStringLiteral("Tennis Brackora"));
    QPdfWriter pdf(FDir.filePath(QStringLiteral("empty.pdf")));
    // Starting from Letter shows that InitPdfDocument itself sets A4.
    pdf.setPageSize(QPageSize(QPageSize::Letter));
    InitPdfDocument(pdf);
    // Back to the edition's own title: setting the title read before would fix it for every later test.
    SetApplicationTitle(QString());
    EXPECT_EQ(pdf.creator(), QStringLiteral("Tennis Brackora"));
    EXPECT_EQ(pdf.pageLayout().pageSize().id(), QPageSize::A4);
    EXPECT_TRUE(pdf.documentXmpMetadata().contains(PdfAuthor().toUtf8()));
}

} // namespace
