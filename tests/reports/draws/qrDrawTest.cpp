// The draw report: page titles by edition, the footer that belongs to each page's section, the footer
// band of the general edition, the print time, the banner, a real PDF and the preview window.
#include "tests/reports/draws/DrawReportFixture.h"

#include "platform/system/Services.h"
#include "reports/draws/qrDraw.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvaneImage.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// Runs the whole draw report over the fixture's list of sections and reads the result from the
// recorded pages, a PDF file or the preview. A test sets the edition first, fills Sections, passes
// the list to Init and then calls Prepare or Print. Titles and PageHas read the outcome, and
// Titles prepares the report itself. Sections is shared by all reports of a test, so it has to be
// emptied before another set of pages is built.
class DrawReportRunTest : public DrawReportTest {
  protected:
    // The header title of each page of the report, in page order; its first line is printed on the page.
    static QStringList Titles(TqrDraw& report)
    {
        QStringList titles;
        // The header's title changes from page to page, so it is read as soon as the detail band
        // has printed. Passes before the final one are skipped, as they would list the same pages
        // twice.
        report.DetailBand1->AfterPrint = [&](TQRBand*, bool) {
            if (report.QRPrinter().FinalPass())
                titles << report.QROrvaneHeader1->ReportTitle;
        };
        report.Prepare();
        // The handler holds a reference to the local list, so it has to be removed before the
        // function returns; a later Prepare would otherwise write to a list that is gone.
        report.DetailBand1->AfterPrint = nullptr;
        // The title's box breaks a long first line; the page starts it where the title starts.
        for (int page = 1; page <= report.QRPrinter().RecordedPages() && page <= titles.size(); ++page) {
            // Pages count from 1 and the list from 0. Eight characters are short enough to stay in
            // the first piece of a broken line. The loop stops at the shorter of the two counts; a
            // missing title shows up when the caller compares the lists.
            const QString start = titles[page - 1].left(8);
            bool found = false;
            for (const QString& text : PageOps(report.QRPrinter().Page(page)).Texts())
                found = found || text.startsWith(start);
            EXPECT_TRUE(found) << page << " " << start.toStdString();
        }
        return titles;
    }
    static bool PageHas(TqrDraw& report, int page, const QString& text)
    {
        // Matches a complete text, not a part of one, so callers have to include the leading
        // blank, as in " 111".
        return PageOps(report.QRPrinter().Page(page)).Texts().contains(text);
    }
};

TEST_F(DrawReportRunTest, FederationPagesOfOneViewAreNumberedAndARevisedDrawSaysSo)
{
    ScopedEdition seniors(6);
    TDraw* draw = LoadedDraw(dtElimination, 128);
    TOrvaneDraw* view = ViewOf(draw);
    Cut(view, 64);
    ASSERT_EQ(Sections.Count(), 3);
    const QString name = view->DrawName().toUpper();
    TqrDraw report;
    report.Init(&Sections);
    // The blank after the page count is written even when nothing follows it; in a revised draw
    // the word REVISED comes right after it.
    EXPECT_EQ(Titles(report), (QStringList{name + "\nPage 1 of 3 ", name + "\nPage 2 of 3 ", name + "\nPage 3 of 3 "}));

    draw->FRevised = true;
    // Without this the three old sections would still be in the list and the titles would count to
    // 5 instead of 2.
    Sections.FreeSections();
    Section(view, 1, 4, 1, 2);
    Section(view, 1, 4, 2, 2);
    report.Init(&Sections);
    EXPECT_EQ(Titles(report), (QStringList{name + "\nPage 1 of 2 REVISED", name + "\nPage 2 of 2 REVISED"}));

    // A view with one section has no page numbers.
    Sections.FreeSections();
    Section(view, 1, 8);
    report.Init(&Sections);
    EXPECT_EQ(Titles(report), (QStringList{name + "\nREVISED"}));
}

TEST_F(DrawReportRunTest, AConsolationTitleLosesMainDrawAndGainsConsolationOutsideTheRegionalEdition)
{
    TDraw* draw = LoadedDraw(dtElimination, 16, ctFirstRound, nullptr, QStringLiteral("Main Draw A"));
    TOrvaneDraw* consolation = ViewOf(draw, vdConsolation);
    ASSERT_NE(consolation, nullptr);
    Section(consolation, 1, 4);
    for (int edition : {6, 5}) {
        ScopedEdition scoped(edition);
        // The expected title is built in steps: upper case, then the added word in edition 6, then
        // the first "MAIN DRAW" cut out by its 9 characters. A name part "MAIN DRAW A" thus
        // becomes " A CONSOLATION", with its blank left in front.
        QString expected = consolation->DrawName().toUpper();
        ASSERT_TRUE(expected.contains(QStringLiteral("MAIN DRAW"))) << expected.toStdString();
        if (edition == 6)
            expected += QStringLiteral(" CONSOLATION");
        const int at = expected.indexOf(QStringLiteral("MAIN DRAW"));
        if (at >= 0)
            expected.remove(at, 9);
        TqrDraw report;
        report.Init(&Sections);
        EXPECT_EQ(Titles(report), QStringList{expected + "\n"}) << edition;
        // This prepares the same report a second time, so it also shows that the title is not
        // changed further by another run. value(0) gives an empty string if no page was printed.
        const QString title = Titles(report).value(0);
        EXPECT_FALSE(title.contains(QStringLiteral("MAIN DRAW"))) << edition;
        EXPECT_EQ(title.contains(QStringLiteral("CONSOLATION")), edition == 6) << edition;
    }
}

TEST_F(DrawReportRunTest, EachPageCarriesTheFooterOfItsOwnSection)
{
    ScopedEdition seniors(6);
    TDraw* first = LoadedDraw(dtElimination, 16, ctNone, nullptr, QStringLiteral("First"));
    TDraw* second = LoadedDraw(dtElimination, 16, ctNone, nullptr, QStringLiteral("Second"));
    first->FLastDirectAcceptance = QStringLiteral("111");
    second->FLastDirectAcceptance = QStringLiteral("222");
    Section(ViewOf(first), 1, 5);
    Section(ViewOf(second), 1, 5);
    TqrDraw report;
    report.Init(&Sections);
    ASSERT_EQ(report.Prepare(), 2);
    // Each page is checked for its own value and against the other one, so a footer that stayed on
    // the first or the last section would fail on one of the two pages.
    EXPECT_TRUE(PageHas(report, 1, QStringLiteral(" 111")));
    EXPECT_FALSE(PageHas(report, 1, QStringLiteral(" 222")));
    EXPECT_TRUE(PageHas(report, 2, QStringLiteral(" 222")));
    EXPECT_FALSE(PageHas(report, 2, QStringLiteral(" 111")));
    // The federation header shows no print time.
    for (int page = 1; page <= 2; ++page)
        for (const QString& text : PageOps(report.QRPrinter().Page(page)).Texts())
            EXPECT_FALSE(text.startsWith(QStringLiteral("Printed:"))) << page;
}

TEST_F(DrawReportRunTest, TheGeneralEditionPrintsTheFooterOnlyForDrawsThatAskAndThePrintTime)
{
    ScopedEdition general(0);
    // The clock is fixed because the expected print time is built from Now() after the report has
    // run; with a running clock the seconds could differ.
    ScopedClock clock(QDateTime(QDate(2026, 5, 12), QTime(9, 41, 7)));
    TDraw* withFooter = LoadedDraw(dtElimination, 16, ctNone, nullptr, QStringLiteral("With"));
    TDraw* without = LoadedDraw(dtElimination, 16, ctNone, nullptr, QStringLiteral("Without"));
    withFooter->FFooter = 1;
    Section(ViewOf(without), 1, 5);
    // The draw without a footer comes first, so the footer has to be decided anew for each page
    // and not once from the first section.
    Section(ViewOf(withFooter), 1, 5);
    TqrDraw report;
    report.Init(&Sections);
    EXPECT_DOUBLE_EQ(report.PageFooterBand1->Height, TqrDraw::FooterBandHeight());
    ASSERT_EQ(report.Prepare(), 2);
    EXPECT_FALSE(PageHas(report, 1, QStringLiteral(" Draw date/time:")));
    EXPECT_TRUE(PageHas(report, 2, QStringLiteral(" Draw date/time:")));
    const QString printed = QStringLiteral("Printed: ") + DateTimeToStr(Now());
    EXPECT_TRUE(PageHas(report, 1, printed));
    EXPECT_TRUE(PageHas(report, 2, printed));

    // The section of the page without a footer reaches further down.
    const auto lowestLine = [&](int page) {
        double lowest = 0;
        // Takes the larger of the two ends, since a line may be recorded from bottom to top.
        // Heights grow downwards, so the largest value is the lowest point.
        for (const TCanvasOp* op : PageOps(report.QRPrinter().Page(page)).Of(TCanvasOpKind::Line))
            lowest = std::max(lowest, std::max(op->Rect.top(), op->Rect.bottom()));
        return lowest;
    };
    const auto footerTop = [&](int page) {
        double top = 1e9;
        for (const TCanvasOp* op : PageOps(report.QRPrinter().Page(page)).Of(TCanvasOpKind::Rectangle))
            top = std::min(top, op->Rect.top());
        return top;
    };
    // Compares across pages: the bracket of page 1 reaches below the height at which the footer of
    // page 2 begins, so the free space was really used. footerTop may take any rectangle because
    // the bracket draws none, as the next check shows for page 1.
    EXPECT_GT(lowestLine(1), footerTop(2));
    EXPECT_EQ(PageOps(report.QRPrinter().Page(1)).Of(TCanvasOpKind::Rectangle).size(), 0u);
}

TEST_F(DrawReportRunTest, TheBannerPrintsUnderTheFooterAboveTheBottomMargin)
{
    ScopedEdition seniors(6);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString banner = QDir(folder.path()).filePath(QStringLiteral("banner.png"));
    QImage picture(400, 50, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(banner));
    // Has to be set before the report is created: the last check of this test reads the picture of
    // a report that was never given to Init.
    FTournament.FDrawBanner = banner;
    Section(ViewOf(LoadedDraw(dtElimination, 8)), 1, 4);
    TqrDraw report;
    EXPECT_DOUBLE_EQ(report.FooterBannerBand->Height, TqrDraw::BannerBandHeight());
    report.Init(&Sections);
    ASSERT_EQ(report.Prepare(), 1);
    const PageOps page(report.QRPrinter().Page(1));
    const std::vector<const TCanvasOp*> images = page.Of(TCanvasOpKind::Image);
    ASSERT_FALSE(images.empty());
    // Page sizes are in millimetres and the record is in pixels, with 25.4 mm to the inch; at 300
    // dots per inch that makes about 11.8 pixels per millimetre.
    const double pixelsPerMM = report.QRPrinter().Resolution() / 25.4;
    const double bottom = (report.Page.Length() - report.Page.BottomMargin) * pixelsPerMM;
    // The banner band is the lowest on the page, so its picture is taken as the last one recorded,
    // after any images of the header or the section.
    const TCanvasOp* bannerImage = images.back();
    EXPECT_LE(bannerImage->Rect.bottom(), bottom + 1);
    EXPECT_GE(bannerImage->Rect.top(), bottom - TqrDraw::BannerBandHeight() * pixelsPerMM - 1);

    // A banner file that is no picture leaves the band's picture empty.
    QFile text(QDir(folder.path()).filePath(QStringLiteral("banner.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    FTournament.FDrawBanner = text.fileName();
    TqrDraw plain;
    EXPECT_TRUE(plain.QROrvaneImage1->Picture().isNull());
}

TEST_F(DrawReportRunTest, AThreeSectionJobWritesThreePdfPagesAndPreviews)
{
    ScopedEdition seniors(6);
    TDraw* draw = LoadedDraw(dtElimination, 128);
    FillLines(draw, 128);
    TOrvaneDraw* view = ViewOf(draw);
    Cut(view, 64);
    ASSERT_EQ(Sections.Count(), 3);

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = QDir(folder.path()).filePath(QStringLiteral("draws.pdf"));
    TqrDraw report;
    report.AssignPrinter(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), file, 300));
    report.Init(&Sections);
    ASSERT_TRUE(report.Print());
    const PdfToolResult info = PdfInfo(file);
    ASSERT_TRUE(info.Ran);
    EXPECT_EQ(PdfInfoField(info, QStringLiteral("Pages")), QStringLiteral("3"));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran);
    // The PDF's font may join "fi" into one glyph; its text reads it back as the ligature.
    const QString output = text.Output.normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(output.contains(view->DrawName().toUpper()));
    for (const char* title : {"Round of 128", "Round of 16", "Quarterfinals", "Final", "Winner"})
        EXPECT_TRUE(output.contains(QString::fromLatin1(title))) << title;
    EXPECT_TRUE(output.contains(QStringLiteral("Player 01")));
    // The first and the last line of the draw stand in different halves, so finding both shows
    // that neither half was dropped. Padding to two digits leaves 128 as it is.
    EXPECT_TRUE(output.contains(QStringLiteral("Player 128")));

    QPointer<TQROrvanePreview> window = TQROrvanePreview::CreatePreview(nullptr, report);
    window->ShowPreview();
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("dxBarStatic2"))->text(), QStringLiteral("Page 1 of 3"));
    // QPointer does not own the window, so it is deleted by hand, and here, while the report it
    // was created with still exists. Had the window already gone, the pointer would be null and
    // the delete would do nothing.
    delete window.data();
}

} // namespace
