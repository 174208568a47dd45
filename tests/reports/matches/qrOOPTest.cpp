// The grid report: its titles by edition and page, the header-text band, the banner under the footer line,
// the footer block with its notes, release time and officials, and the grid written as a PDF file.
#include "tests/reports/matches/OOPReportFixture.h"

#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvaneImage.h"
#include "reports/framework/QROrvaneLabel.h"
#include "reports/framework/QROrvanePrev.h"
#include "reports/matches/QROOPPrintables.h"
#include "reports/matches/qrOOP.h"
#include "reports/matches/qrOOPPlayerList.h"
#include "tests/support/PdfTools.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds the day's grid report and checks its band heights in millimetres, its drawing operations
// in pixels and, in the last test, the text of the exported PDF. Tests first set the texts,
// officials or banner on the model, then call GridReport, which cuts the day into Sections and
// hands them to a new report, and finally prepare it. Sections belongs to the fixture and is not
// emptied by GridReport, so a test that builds a second grid clears it before doing so.
class GridReportTest : public OOPReportTest {
  protected:
    // A report on the day cut for the print courts; built after the tournament's banner is set.
    std::unique_ptr<TqrOOP> GridReport(int courts = 3)
    {
        // The order matters: the courts are chosen first, the day is then cut for this very
        // report, and Init comes last because it takes the resulting sections.
        auto report = std::make_unique<TqrOOP>();
        UsePrintCourts(courts);
        Cut(*report);
        report->ShowHeader = !Oop->FHeaderText.isEmpty();
        report->Init(&Sections);
        return report;
    }

    // The footer block's rectangle on a page.
    static QRect FooterRect(const TOOPReportBase& report)
    {
        // The footer band ends at the bottom margin, so its top is found by going back from the
        // page's end. On A4 with the 18.5 mm footer that is 297 - 12.7 - 18.5 = 265.8 mm, passed
        // on as 2658 tenths; the rectangle comes back in pixels.
        const double bottom = report.Page.Length() - report.Page.BottomMargin - report.PageFooterBand1->Height;
        return report.QROOPFooter1->PrintRect(report.Page.LeftMargin * 10, bottom * 10);
    }

    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString file = Dir.filePath(name);
        QFile out(file);
        // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return file;
    }
    QString WritePng(const QString& name)
    {
        // Ten times as wide as high, the shape of a banner strip.
        QImage image(400, 40, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        const QString file = Dir.filePath(name);
        EXPECT_TRUE(image.save(file, "PNG"));
        return file;
    }

    // GoogleTest builds a new fixture for each test, so every test has its own directory, which is
    // deleted with its files when the fixture goes.
    QTemporaryDir Dir;
};

TEST_F(GridReportTest, TheTitleNamesTheDayAndThePageOnlyWhenThereAreSeveral)
{
    struct Case {
        int Edition;
        int Courts;
        QString LastTitle;
    };
    // Ten courts need three pages and three courts fit on one, where the page number is dropped.
    // Editions 6 and 1 separate the day with a carriage return and the page with a comma; editions
    // 5 and 0 use plain spaces for both.
    const Case cases[] = {
        {6, 3, "ORDER OF PLAY\rFriday 01 May 2026"},
        {6, 10, "ORDER OF PLAY\rFriday 01 May 2026, Page 3 of 3"},
        {1, 10, "ORDER OF PLAY\rFriday 01 May 2026, Page 3 of 3"},
        {5, 10, "ORDER OF PLAY Friday 01 May 2026 Page 3 of 3"},
        {0, 10, "ORDER OF PLAY Friday 01 May 2026 Page 3 of 3"},
        {0, 3, "ORDER OF PLAY Friday 01 May 2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Edition);
        ScopedEdition edition(c.Edition);
        Sections.Clear();
        std::unique_ptr<TqrOOP> report = GridReport(c.Courts);
        const int pages = Prepare(*report);
        EXPECT_EQ(pages, c.Courts == 10 ? 3 : 1);
        // The header's title is rewritten for each page, so after preparing it holds the last
        // page's. That is why the cases expect "Page 3 of 3".
        EXPECT_EQ(report->QROrvaneHeader1->ReportTitle, c.LastTitle);
        // The report's own title is a different property from the header's and stays the
        // application title in every edition.
        EXPECT_EQ(report->ReportTitle, ApplicationTitle());
    }

    // On paper the carriage return starts the day's line, and the second page names itself.
    ScopedEdition seniors(6);
    // The loop's last case left its sections behind.
    Sections.Clear();
    std::unique_ptr<TqrOOP> report = GridReport(10);
    ASSERT_EQ(Prepare(*report), 3);
    EXPECT_NE(FindText(*report, 2, QStringLiteral("ORDER OF PLAY")), nullptr);
    EXPECT_TRUE(Texts(*report, 2).join(QLatin1Char(' ')).contains(QStringLiteral("Friday 01 May 2026, Page 2 of 3")));
}

TEST_F(GridReportTest, AnEmptyHeaderTextLeavesTheBandOutAndTheGridTaller)
{
    Oop->FHeaderText.clear();
    std::unique_ptr<TqrOOP> plain = GridReport();
    ASSERT_EQ(Prepare(*plain), 1);
    EXPECT_FALSE(plain->ShowHeader);

    Oop->FHeaderText = QStringLiteral("Finals Day");
    Oop->FHeaderTextColor = RGB(200, 0, 0);
    // The plain report is already prepared; the checks below read its band heights and recorded
    // page, so the sections can be refilled for the second one.
    Sections.Clear();
    std::unique_ptr<TqrOOP> headed = GridReport();
    ASSERT_EQ(Prepare(*headed), 1);

    // The header text band is 9.5 mm high, and the grid gives up exactly that much.
    EXPECT_NEAR(plain->DetailBand1->Height - headed->DetailBand1->Height, 9.5, 1e-9);
    // Page length less both margins, the 25.4 mm page header and the 18.5 mm footer: 227.7 mm,
    // against 218.2 mm with the header text.
    EXPECT_NEAR(plain->DetailBand1->Height, 297 - 2 * 12.7 - 25.4 - 18.5, 1e-9);
    // Band heights are in millimetres and the section's in tenths, so 227.7 becomes 2277.
    EXPECT_EQ(plain->QROOPSection1->Height, plain->DetailBand1->Height * 10);
    EXPECT_EQ(FindText(*plain, 1, QStringLiteral("Finals Day")), nullptr);

    const TCanvasOp* text = FindText(*headed, 1, QStringLiteral("Finals Day"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Pen.color(), QColor(200, 0, 0));
    EXPECT_TRUE(text->Font.bold());
    EXPECT_LE(text->Font.pointSize(), 16);
    // The grid starts under the header text in the one and under the page header in the other.
    const auto sectionTop = [](const TqrOOP& report) {
        // The grid is recognised by its heavy 0.4 mm frame. The height test is needed because the
        // footer block's outer frame has the same pen but is only 11.1 mm high.
        for (const TCanvasOp* op : Ops(report, 1, TCanvasOpKind::Rectangle))
            if (op->Pen.width() == Pixels(4) && op->Rect.height() > 1000)
                return op->Rect.top();
        // Should neither report have such a frame, the difference below is 0 and the check still
        // fails.
        return -1.0;
    };
    // The same 9.5 mm as above, now measured on the page in pixels with one pixel for rounding.
    EXPECT_NEAR(sectionTop(*headed) - sectionTop(*plain), Pixels(95), 1);
}

TEST_F(GridReportTest, TheBannerIsReadOnlyFromAnExistingRasterPicture)
{
    struct Case {
        const char* What;
        QString File;
        double FooterHeight;
        bool Image;
    };
    const QString svg =
        WriteFile(QStringLiteral("banner.svg"), "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                                                "<rect width='10' height='10'/></svg>");
    // Space and picture are decided separately. A file that exists makes the footer 12.7 mm higher
    // (18.5 to 31.2), even if it is broken or an SVG; only a raster picture that can be read is
    // drawn there. No name, or the name of a file that is gone, leaves the footer as it was.
    const Case cases[] = {
        {"none", QString(), 18.5, false},
        {"missing", Dir.filePath(QStringLiteral("gone.png")), 18.5, false},
        {"picture", WritePng(QStringLiteral("banner.png")), 31.2, true},
        {"unreadable", WriteFile(QStringLiteral("broken.png"), "not a picture"), 31.2, false},
        {"drawing", svg, 31.2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        T->FDrawBanner = c.File;
        Sections.Clear();
        std::unique_ptr<TqrOOP> report = GridReport();
        ASSERT_EQ(Prepare(*report), 1);
        EXPECT_NEAR(report->PageFooterBand1->Height, c.FooterHeight, 1e-9);
        // What the footer gains the grid loses: 227.7 mm without a banner file, 215.0 mm with one.
        EXPECT_NEAR(report->DetailBand1->Height, 297 - 2 * 12.7 - 25.4 - c.FooterHeight, 1e-9);
        const auto images = Ops(*report, 1, TCanvasOpKind::Image);
        EXPECT_EQ(images.size(), c.Image ? 1u : 0u);
        // The size check above does not stop the test, so an empty list must be ruled out before
        // images[0] is used.
        if (c.Image && !images.empty()) {
            // Under the footer line, inside the bottom margin's edge.
            const QRect footer = FooterRect(*report);
            // The footer line lies 18.5 mm below the footer's top, the height of a footer without
            // banner. The lower limit is the bottom margin at 284.3 mm. Both allow a pixel for
            // rounding.
            EXPECT_GE(images[0]->Rect.top(), footer.top() + Pixels(185) - 1);
            EXPECT_LE(images[0]->Rect.bottom(), Pixels((297 - 12.7) * 10) + 1);
        }
    }
}

TEST_F(GridReportTest, TheFooterBlockShowsNotesReleaseAndOfficials)
{
    Oop->FText1 = QStringLiteral("Last match on any court may be moved");
    Oop->FText2 = QStringLiteral("Singles sign-in before:");
    Oop->FText3 = QStringLiteral("Doubles sign-in before:");
    Oop->FReleased = EncodeDateTime(2024, 7, 12, 10, 30, 0, 0);
    Info->FRefereeTitle = QStringLiteral("Referee");
    Info->FDirector = QStringLiteral("Dan Director");
    Info->FReferee = QStringLiteral("Rita Referee");
    std::unique_ptr<TqrOOP> report = GridReport();
    ASSERT_EQ(Prepare(*report), 1);
    const QRect f = FooterRect(*report);
    EXPECT_EQ(f.height(), Pixels(111));

    // Eight thin frames are expected: two rows of four cells, for the notes, the release, the
    // director and the referee.
    int frames = 0;
    bool outer = false;
    for (const TCanvasOp* op : Ops(*report, 1, TCanvasOpKind::Rectangle)) {
        // The heavy frame must match the block exactly, while the thin ones only have to lie
        // inside it, with one pixel to spare at the bottom.
        if (op->Rect == QRectF(f) && op->Pen.width() == Pixels(4))
            outer = true;
        if (op->Pen.width() == Pixels(1) && op->Rect.top() >= f.top() && op->Rect.bottom() <= f.bottom() + 1)
            ++frames;
    }
    EXPECT_TRUE(outer);
    EXPECT_EQ(frames, 8);

    // Not f.right(), which for a QRect is left + width - 1 and would put every column one pixel
    // off.
    const int R = f.left() + f.width();
    // The upper row is 4.0 mm high, which leaves 7.1 mm of the 11.1 mm block for the lower row and
    // its two lines of text.
    const int middle = f.top() + Pixels(40);
    struct Expected {
        QString Text;
        int Left;
        bool Top;
        int Points;
        bool Bold;
    };
    // Columns are measured from the right edge: the release starts 90 mm, the director 60 mm and
    // the referee 30 mm before it, and the notes take the rest. Only the first note is bold and in
    // 8 points.
    const Expected texts[] = {
        {" Last match on any court may be moved", f.left(), true, 8, true},
        {" Order of Play released", R - Pixels(900), true, 7, false},
        {" Tournament Director", R - Pixels(600), true, 7, false},
        {" Referee", R - Pixels(300), true, 7, false},
        {" Singles sign-in before:", f.left(), false, 7, false},
        {" Doubles sign-in before:", f.left(), false, 7, false},
        {" 12 JUL 2024 10:30", R - Pixels(900), false, 7, false},
        {" Dan Director", R - Pixels(600), false, 7, false},
        {" Rita Referee", R - Pixels(300), false, 7, false},
    };
    for (const Expected& e : texts) {
        const TCanvasOp* op = FindText(*report, 1, e.Text);
        ASSERT_NE(op, nullptr) << e.Text.toStdString();
        EXPECT_EQ(op->Rect.left(), e.Left) << e.Text.toStdString();
        // Upper cells start exactly at the block's top. Lower texts may stand on either of two
        // lines, so they only have to be below the middle; the checks after the loop settle which
        // line.
        if (e.Top)
            EXPECT_EQ(op->Rect.top(), f.top()) << e.Text.toStdString();
        else
            EXPECT_GE(op->Rect.top(), middle) << e.Text.toStdString();
        EXPECT_EQ(op->Font.pointSize(), e.Points) << e.Text.toStdString();
        EXPECT_EQ(op->Font.bold(), e.Bold) << e.Text.toStdString();
    }
    // The second note and the officials' names stand on the cells' second lines; the release is centred.
    const TCanvasOp* second = FindText(*report, 1, QStringLiteral(" Doubles sign-in before:"));
    EXPECT_GT(second->Rect.top(), FindText(*report, 1, QStringLiteral(" Singles sign-in before:"))->Rect.top());
    const TCanvasOp* released = FindText(*report, 1, QStringLiteral(" 12 JUL 2024 10:30"));
    EXPECT_EQ(released->Rect.top(), second->Rect.top());
    EXPECT_TRUE(released->Flags & Qt::AlignHCenter);
    EXPECT_EQ(FindText(*report, 1, QStringLiteral(" Dan Director"))->Rect.top(), second->Rect.top());
}

TEST_F(GridReportTest, AnUnreleasedDayLeavesTheReleaseCellEmptyAndAListWithoutOrderOfPlayTheNotes)
{
    Oop->FText1 = QStringLiteral("Note one");
    // Zero stands for a day that has not been released.
    Oop->FReleased = 0;
    std::unique_ptr<TqrOOP> grid = GridReport();
    ASSERT_EQ(Prepare(*grid), 1);
    const QRect f = FooterRect(*grid);
    const int R = f.left() + f.width();
    // The lower release cell alone: 30 mm wide and below the 4.0 mm caption row, so the caption
    // above it does not count as content.
    const QRectF releaseCell(R - Pixels(900), f.top() + Pixels(40), Pixels(300), f.height() - Pixels(40));
    EXPECT_TRUE(TextsIn(*grid, 1, releaseCell).empty());
    EXPECT_NE(FindText(*grid, 1, QStringLiteral(" Note one")), nullptr);

    // The alphabetical list's footer has no order of play: its note cells stay empty, its release shows.
    TPlayerList players;
    players.Add(P1);
    TqrOOPPlayerList list;
    list.ReportDate = Day1->FDate;
    list.Init(&players, nullptr);
    // Init gets no order of play here, so the release time is put straight on the footer.
    list.QROOPFooter1->Released = EncodeDateTime(2024, 7, 12, 10, 30, 0, 0);
    ASSERT_EQ(Prepare(list), 1);
    const QRect lf = FooterRect(list);
    // Everything left of the release column, over both rows.
    const QRectF notes(lf.left(), lf.top(), lf.width() - Pixels(900), lf.height());
    EXPECT_TRUE(TextsIn(list, 1, notes).empty());
    EXPECT_NE(FindText(list, 1, QStringLiteral(" 12 JUL 2024 10:30")), nullptr);
    EXPECT_NE(FindText(list, 1, QStringLiteral(" Order of Play released")), nullptr);
}

TEST_F(GridReportTest, TheGridAsPdfHoldsTheDaysTitleAndItsCells)
{
    ScopedEdition seniors(6);
    Place(1, Court2, Semi1);
    std::unique_ptr<TqrOOP> report = GridReport(10);
    ASSERT_EQ(report->Prepare(), 3);
    const QString file = Dir.filePath(QStringLiteral("oop.pdf"));
    // The export writes the pages recorded by Prepare, so the report must be prepared first.
    ASSERT_TRUE(ExportReportToPdf(report->QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
    // pdftotext ends each page with a form feed, so the split gives one entry per page; the empty
    // piece after the last is skipped.
    const QStringList pages = text.Output.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // Fatal, because pages[2] is read below.
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("ORDER OF PLAY")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Friday 01 May 2026, Page 1 of 3")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Anna Ames")));
    // With ten courts the last one lands on the third page, which shows that the later pages reach
    // the file too.
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Court 10")));
    EXPECT_EQ(PdfInfoField(PdfInfo(file), QStringLiteral("Pages")), QStringLiteral("3"));
}

} // namespace
