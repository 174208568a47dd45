// The tournament header, footer and sign-in deadline box, read from the recorded pages of a players list and
// from a PDF file written from it.
#include "tests/reports/framework/PlayersReportFixture.h"

#include "model/core/EnumTexts.h"
#include "platform/report/Picture.h"
#include "platform/system/Edition.h"
#include "platform/system/Services.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/support/PdfTools.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Shared set-up for the header and footer tests. The base fixture provides the tournament T, and a
// test changes T or Info, builds a TPlayersReport, calls Prepare and then reads the drawing
// operations recorded for a page. The edition has to be set before the report is built, because
// the height of the page header band is already fixed right after construction.
class HeaderTest : public TournamentReportTest {
  protected:
    void SetUp() override
    {
        // Has to come first: the next line already reads T, which the base fixture sets up.
        TournamentReportTest::SetUp();
        Info = T->TournamentInformation;
        Info->FTournamentName = QStringLiteral("Brackton Open");
    }

    // Replaces the report's title after the report has set its own.
    static void SetTitle(TPlayersReport& report, const QString& title)
    {
        // The current handler is copied before the member is overwritten, and the lambda keeps its
        // own copy, since this local ends with the function. The report itself is captured by
        // reference, which holds because the handler is stored in that same report.
        auto before = report.BeforePrint;
        report.BeforePrint = [&report, before, title](TQuickRep* sender, bool& print) {
            // The earlier handler runs first because it sets the report's own title; in the other
            // order it would overwrite the one given here. It is called without a check, so the
            // report must already have a handler.
            before(sender, print);
            report.Header->ReportTitle = title;
        };
    }

    // Writes a picture of a single colour into the temporary directory and returns its full path,
    // ready to be used as FLogo. The file exists only as long as the fixture. RGB32 has no
    // transparency and PNG is lossless, so a test can compare the colour exactly.
    QString WritePng(const QString& name, int width, int height, const QColor& color)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(color);
        const QString file = Dir.filePath(name);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so cannot be
        // used in a function that returns a QString.
        EXPECT_TRUE(image.save(file, "PNG"));
        return file;
    }

    // Points at the general information record of T and does not own it; null until SetUp has run.
    TTournamentInformation* Info = nullptr;
    // Removed with its contents when the fixture is destroyed. Google Test builds a new fixture
    // for each test, so files of the same name in different tests do not meet.
    QTemporaryDir Dir;
};

TEST(HeaderHeightTest, FederationEditionsHaveTheTallerHeader)
{
    struct Case {
        int Edition;
        int Pixels;
    };
    // The pixels are taken at 96 per inch: 96 pixels are 25.4 mm, and 76 pixels are 76 * 25.4 / 96
    // = 20.108333 mm. Editions 0, 3 and 4 have the lower header.
    const Case cases[] = {{0, 76}, {1, 96}, {2, 96}, {3, 76}, {4, 76}, {5, 96}, {6, 96}, {7, 96}, {8, 96}};
    for (const Case& c : cases) {
        ScopedEdition edition(c.Edition);
        EXPECT_EQ(TQROrvaneHeader::HeaderHeightPixels(), c.Pixels) << c.Edition;
        EXPECT_NEAR(TQROrvaneHeader::HeaderHeight(), c.Pixels == 96 ? 25.4 : 20.108333, 1e-6) << c.Edition;
    }
}

TEST_F(HeaderTest, FederationHeaderOnTheFirstPageAndNoStandardFooter)
{
    ScopedEdition edition(6);
    Info->FCircuit = QStringLiteral("Talvery Masters Tour");
    Info->FRefereeTitle = QStringLiteral("Referee");
    Info->FReferee = QStringLiteral("Jan Smit");
    T->FWeekOf = EncodeDate(2026, 3, 9);
    T->FLocation = QStringLiteral("Brackton,NED");
    T->ClubName = QStringLiteral("TC Brackton");
    T->FWebsite = QStringLiteral("www.tc-brackton.example");
    // Sixty players are enough to fill more than one page, which the ASSERT on Prepare confirms.
    TPlayersReport report(60);
    EXPECT_DOUBLE_EQ(report.PageHeader->Height, 25.4);
    ASSERT_GE(report.Prepare(), 2);

    // The list holds pointers to operations that belong to the report's printer, so they are of
    // use only while the report exists and its pages are not recorded anew.
    const auto texts = PageTextOps(report.QRPrinter(), 1);
    const int left = report.HeaderLeft();
    const int top = report.HeaderTop();
    const TCanvasOp* name = FindText(texts, QStringLiteral("Brackton Open"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->Rect.topLeft(), QPointF(left, top));
    EXPECT_EQ(name->Font.pointSize(), 16);
    EXPECT_TRUE(name->Font.bold());

    const TCanvasOp* circuit = FindText(texts, QStringLiteral("Talvery Masters Tour"));
    ASSERT_TRUE(circuit);
    EXPECT_EQ(circuit->Rect.topLeft(), QPointF(left, top + report.Y(8)));
    EXPECT_TRUE(circuit->Font.italic());

    struct Pair {
        QString Caption;
        QString Value;
        double X;
    };
    // Each pair is a 6 point caption 18 mm below the header's top with its 8 point value 3 mm
    // lower, both starting at the same distance from the left edge. The month of the week's date
    // is printed in capitals.
    const Pair pairs[] = {{QStringLiteral("Week of"), QStringLiteral("09 MAR 2026"), 0},
                          {QStringLiteral("City,Country"), QStringLiteral("Brackton,NED"), 25}};
    for (const Pair& p : pairs) {
        const TCanvasOp* caption = FindText(texts, p.Caption);
        const TCanvasOp* value = FindText(texts, p.Value);
        // Stops the test before a missing text is dereferenced in the lines below; an EXPECT would
        // carry on with the null pointer.
        ASSERT_TRUE(caption && value) << p.Caption.toStdString();
        EXPECT_EQ(caption->Rect.topLeft(), QPointF(left + report.X(p.X), top + report.Y(18)));
        EXPECT_EQ(value->Rect.topLeft(), QPointF(left + report.X(p.X), top + report.Y(21)));
        EXPECT_EQ(caption->Font.pointSize(), 6);
        EXPECT_EQ(value->Font.pointSize(), 8);
    }

    const TCanvasOp* title = FindText(texts, QStringLiteral("Players"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Rect.topLeft(), QPointF(left + report.X(80), top + report.Y(8)));
    EXPECT_EQ(title->Font.pointSize(), 10);

    // The referee and the title are right-aligned with a trailing blank.
    const TCanvasOp* refereeTitle = FindText(texts, QStringLiteral("Referee "));
    const TCanvasOp* referee = FindText(texts, QStringLiteral("Jan Smit "));
    ASSERT_TRUE(refereeTitle && referee);
    // QRectF stores the left edge and the width, so right() is a sum that can differ in its last
    // digits. Hence the small tolerance here, while left and top edges are compared exactly.
    EXPECT_NEAR(refereeTitle->Rect.right(), report.HeaderRight(), 1e-6);
    EXPECT_NEAR(referee->Rect.right(), report.HeaderRight(), 1e-6);
    EXPECT_EQ(referee->Rect.top(), top + report.Y(21));

    // The first player comes below the header's band.
    const TCanvasOp* first = FindText(texts, QStringLiteral(" Player 001"));
    ASSERT_TRUE(first);
    // 25.4 mm is the height of the federation header band, so a row starting higher up would be
    // printed over the header.
    EXPECT_GE(first->Rect.top(), top + report.Y(25.4));

    // The standard footer prints nothing in a federation edition.
    for (int page = 1; page <= report.QRPrinter().RecordedPages(); ++page)
        for (const TCanvasOp& op : report.QRPrinter().Page(page).Ops)
            EXPECT_LT(op.Rect.top(), report.FooterTop()) << op.Text.toStdString();
}

TEST_F(HeaderTest, GeneralHeaderAndTheStandardFooterOnTheSecondPage)
{
    ScopedEdition edition(0);
    // The footer prints the current date and time, so the clock is fixed before the pages are
    // prepared; the second page is expected to show exactly 09/03/2026 14:30:05.
    ScopedClock clock(QDateTime(QDate(2026, 3, 9), QTime(14, 30, 5)));
    T->FCity = QStringLiteral("Paris");
    T->FCountry = QStringLiteral("France");
    T->FTournamentWebsite = QStringLiteral("www.brackton-open.example");
    T->ClubName = QStringLiteral("TC Brackton");
    T->FWebsite = QStringLiteral("www.tc-brackton.example");
    TPlayersReport report(60);
    EXPECT_NEAR(report.PageHeader->Height, 20.108333, 1e-6);
    ASSERT_GE(report.Prepare(), 2);

    const int left = report.HeaderLeft();
    const int top = report.HeaderTop();
    const int right = report.HeaderRight();
    const auto texts = PageTextOps(report.QRPrinter(), 1);
    const TCanvasOp* name = FindText(texts, QStringLiteral("Brackton Open"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->Rect.topLeft(), QPointF(left, top));
    // TextAfter goes by the order in which the texts were recorded and not by their place on the
    // page. The check therefore also fixes that the title is drawn directly after the tournament's
    // name.
    const TCanvasOp* title = TextAfter(texts, QStringLiteral("Brackton Open"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->Text, QStringLiteral("Players"));
    EXPECT_EQ(title->Rect.left(), left);
    EXPECT_GT(title->Rect.top(), name->Rect.top());
    EXPECT_TRUE(title->Font.bold() && title->Font.italic());

    // Without days the date caption has no value: the next text is the next caption.
    const TCanvasOp* dateCaption = FindText(texts, QStringLiteral("Date"));
    ASSERT_TRUE(dateCaption);
    EXPECT_EQ(dateCaption->Rect.left(), left);
    ASSERT_TRUE(TextAfter(texts, QStringLiteral("Date")));
    EXPECT_EQ(TextAfter(texts, QStringLiteral("Date"))->Text, QStringLiteral("City, Country"));

    // The value is found through its caption, as the text recorded next. Caption and value share
    // the same left edge, 40 mm from the header's left, with the value below.
    const TCanvasOp* place = TextAfter(texts, QStringLiteral("City, Country"));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->Text, QStringLiteral("Paris, France"));
    EXPECT_EQ(place->Rect.left(), left + report.X(40));
    EXPECT_GT(place->Rect.top(), FindText(texts, QStringLiteral("City, Country"))->Rect.top());
    EXPECT_EQ(place->Font.pointSize(), 8);
    const TCanvasOp* website = TextAfter(texts, QStringLiteral("Website"));
    ASSERT_TRUE(website);
    EXPECT_EQ(website->Text, QStringLiteral("www.brackton-open.example"));
    EXPECT_EQ(website->Rect.left(), left + report.X(80));

    // The line across the header, 0.3 mm above its bottom, 0.5 mm wide.
    const int bottom = report.Y(12.7 + TQROrvaneHeader::HeaderHeight());
    // The page may hold other lines as well, so it is enough that one of them has both the
    // expected ends and the expected pen width.
    bool headerLine = false;
    for (const TCanvasOp* line : PageOps(report.QRPrinter(), 1, TCanvasOpKind::Line))
        headerLine = headerLine || (line->Rect == QRectF(QPointF(left, bottom - report.Y(0.3)),
                                                         QPointF(right, bottom - report.Y(0.3))) &&
                                    line->Pen.width() == report.X(0.5));
    EXPECT_TRUE(headerLine);

    const auto footer = PageTextOps(report.QRPrinter(), 2);
    // Page number and time form a single text with ten blanks between them, so the whole string
    // has to be searched for at once.
    const QString pageLine =
        QStringLiteral("Page 2") + QString(10, QLatin1Char(' ')) + QStringLiteral("09/03/2026 14:30:05");
    const TCanvasOp* page = FindText(footer, pageLine);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->Rect.left(), left);
    EXPECT_GT(page->Rect.top(), report.FooterTop());
    EXPECT_FALSE(page->Font.bold());
    const TCanvasOp* program = FindText(footer, QStringLiteral("Tennis Brackora"));
    ASSERT_TRUE(program);
    EXPECT_NEAR(program->Rect.right(), right, 1e-6);
    // The footer has two rows: club and club website start at the footer's top, page number and
    // program name share a lower row. In both rows the right-hand text ends at the header's right
    // edge.
    EXPECT_EQ(program->Rect.top(), page->Rect.top());
    const TCanvasOp* club = FindText(footer, QStringLiteral("TC Brackton"));
    const TCanvasOp* clubSite = FindText(footer, QStringLiteral("www.tc-brackton.example"));
    ASSERT_TRUE(club && clubSite);
    EXPECT_EQ(club->Rect.topLeft(), QPointF(left, report.FooterTop()));
    EXPECT_TRUE(club->Font.bold());
    EXPECT_NEAR(clubSite->Rect.right(), right, 1e-6);
    EXPECT_EQ(clubSite->Rect.top(), report.FooterTop());
}

TEST_F(HeaderTest, CityAndCountryAreJoinedOnlyWhenBothAreGiven)
{
    ScopedEdition edition(0);
    struct Case {
        QString City;
        QString Country;
        QString Printed; // empty: nothing printed under the caption
    };
    const Case cases[] = {{QStringLiteral("Paris"), QStringLiteral("France"), QStringLiteral("Paris, France")},
                          {QStringLiteral("Paris"), QString(), QStringLiteral("Paris")},
                          {QString(), QStringLiteral("France"), QStringLiteral("France")},
                          {QString(), QString(), QString()}};
    // The tournament is kept from one round to the next while the report is new, so both fields
    // are assigned each time, the empty ones included.
    for (const Case& c : cases) {
        T->FCity = c.City;
        T->FCountry = c.Country;
        TPlayersReport report(1);
        report.Prepare();
        // The list is a temporary, but its elements point to operations held by the report's
        // printer, so the pointer found can still be read after this line.
        const TCanvasOp* next = TextAfter(PageTextOps(report.QRPrinter(), 1), QStringLiteral("City, Country"));
        ASSERT_TRUE(next);
        // When neither city nor country is given, no empty text is recorded either, and the text
        // after the caption is the next caption, Website.
        EXPECT_EQ(next->Text, c.Printed.isEmpty() ? QStringLiteral("Website") : c.Printed) << c.City.toStdString();
    }
}

TEST_F(HeaderTest, DatesRunFromTheFirstToTheLastTournamentDay)
{
    ScopedEdition edition(0);
    // Only the first and the last day show in the result: the 9th and the 15th are printed, the
    // 12th leaves no trace. Month and year appear once, as both ends lie in the same month.
    T->TournamentDays->Add()->FDate = EncodeDate(2026, 3, 9);
    T->TournamentDays->Add()->FDate = EncodeDate(2026, 3, 12);
    T->TournamentDays->Add()->FDate = EncodeDate(2026, 3, 15);
    TPlayersReport report(1);
    report.Prepare();
    const TCanvasOp* dates = TextAfter(PageTextOps(report.QRPrinter(), 1), QStringLiteral("Date"));
    ASSERT_TRUE(dates);
    EXPECT_EQ(dates->Text, QStringLiteral("09 - 15 Mar 2026"));
}

TEST_F(HeaderTest, LongNamesShrinkToTheEditionsSmallestSizeAndRunOn)
{
    struct Case {
        int Edition;
        int Smallest;
    };
    for (const Case& c : {Case{0, 7}, Case{6, 8}}) {
        ScopedEdition edition(c.Edition);
        // The short name fits at the full 16 points. 300 capital W are too wide even at the
        // smallest size, so the shrinking has to stop at the edition's limit, 7 or 8 points, with
        // the name still printed whole and from the same corner.
        for (const QString& name : {QStringLiteral("Brackton Open"), QString(300, QLatin1Char('W'))}) {
            Info->FTournamentName = name;
            TPlayersReport report(1);
            report.Prepare();
            const TCanvasOp* op = FindText(PageTextOps(report.QRPrinter(), 1), name);
            ASSERT_TRUE(op) << c.Edition;
            // The length only tells the two names apart: 13 characters against 300.
            EXPECT_EQ(op->Font.pointSize(), name.size() > 100 ? c.Smallest : 16) << c.Edition;
            EXPECT_EQ(op->Rect.topLeft(), QPointF(report.HeaderLeft(), report.HeaderTop()));
        }
    }
}

TEST_F(HeaderTest, FederationNameMakesRoomForTheLogo)
{
    ScopedEdition edition(6);
    T->FLogoPicture = std::make_unique<QImage>(200, 100, QImage::Format_RGB32);
    T->FLogoPicture->fill(Qt::blue);
    // A file logo is not used by the federation header.
    T->FLogo = WritePng(QStringLiteral("logo.png"), 50, 50, Qt::red);

    TPlayersReport report(1);
    // The logo is 13 mm high and keeps its proportions, so the picture of 200 by 100 pixels
    // becomes twice as wide as high, about 26 mm. That width is taken from the room for the name.
    const int logoHeight = report.Y(13);
    const int logoWidth = 2 * logoHeight;
    const int full = report.HeaderRight() - report.HeaderLeft();
    // A name that fits the header's width at 16 points, but not the width left of the logo.
    TRecordingCanvas measure(QSizeF(100, 100), report.QRPrinter().Resolution());
    // Uses the header's own font and the printer's resolution, so that the widths measured here
    // agree with those the report works with when it chooses the size.
    measure.Font = report.Header->Font1;
    measure.Font.setPointSize(16);
    const QString words = QStringLiteral("Brackton Seniors Open ").repeated(20);
    QString name;
    // Adds one character at a time until the name is just wider than the room beside the logo. The
    // sample text has 440 characters, and the ASSERT below makes sure the result still fits the
    // full width, so that any smaller size can only come from the logo.
    for (const QChar c : words) {
        name += c;
        if (measure.TextWidth(name) > full - logoWidth)
            break;
    }
    ASSERT_LT(measure.TextWidth(name), full);
    // Set after the report was built, because the measuring needs the report's printer and font.
    // This is early enough: the header reads the name when the pages are prepared.
    Info->FTournamentName = name;
    report.Prepare();

    const TCanvasOp* op = FindText(PageTextOps(report.QRPrinter(), 1), name);
    ASSERT_TRUE(op);
    EXPECT_LT(op->Font.pointSize(), 16);
    const auto images = PageOps(report.QRPrinter(), 1, TCanvasOpKind::Image);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->Rect, QRectF(report.HeaderRight() - logoWidth, report.HeaderTop(), logoWidth, logoHeight));
    // The recorded picture keeps its own 200 by 100 pixels; only the target rectangle gives the
    // printed size.
    EXPECT_EQ(images[0]->Image.size(), QSize(200, 100));
}

// The general and the women's record carry different names, prize money and IDs, so each printed
// text shows which record it came from. The same women's event is set in every case of the loop,
// and the edition alone decides: edition 1 takes the women's record, editions 2 and 6 the general
// one.
TEST_F(HeaderTest, FederationExtrasFollowTheEditionAndTheEventsRecord)
{
    Info->FTournamentName = QStringLiteral("General Open");
    Info->FPrizeMoney = 5000;
    Info->FCategory = 24;
    Info->FTournamentID = QStringLiteral("T-100");
    T->WomensInformation->FTournamentName = QStringLiteral("Women's Open");
    T->WomensInformation->FPrizeMoney = 30000;
    T->WomensInformation->FHospitality = true;
    T->WomensInformation->FTournamentID = QStringLiteral("W-200");
    TEvent* women = T->Events->Add();
    women->FGender = gdWomen;
    // Fixes the name of category 24 first. If the grade table changes, the test stops here and not
    // with a misleading failure in the header's checks.
    ASSERT_EQ(TournamentGradeName(24), QStringLiteral("Grade 3"));

    struct Case {
        int Edition;
        QString Name;
        QString Caption; // at 80 mm; empty: none
        QString Value;
        QString Key;
    };
    // In edition 1 the prize money of 30000 gets the suffix +H, as FHospitality is set on the
    // women's record. Edition 2 prints the grade in the same place, and edition 6 prints neither.
    const Case cases[] = {
        {1, QStringLiteral("Women's Open"), QStringLiteral("Prize Money US$"), QStringLiteral("30000+H"),
         QStringLiteral("W-200")},
        {2, QStringLiteral("General Open"), QStringLiteral("Grade"), QStringLiteral("Grade 3"),
         QStringLiteral("T-100")},
        {6, QStringLiteral("General Open"), QString(), QString(), QStringLiteral("T-100")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Edition);
        ScopedEdition edition(c.Edition);
        TPlayersReport report(1);
        // The header reads the event while printing, so it can be set after construction, but it
        // must be there before Prepare.
        report.Header->QVFEvent = women;
        report.Prepare();
        const auto texts = PageTextOps(report.QRPrinter(), 1);
        const int left = report.HeaderLeft();
        const int top = report.HeaderTop();
        EXPECT_TRUE(FindText(texts, c.Name));
        const bool prize = !c.Caption.isEmpty();
        // Both captions are looked for in each edition, so that one appearing in the wrong edition
        // is noticed too, not just one that is missing.
        EXPECT_EQ(FindText(texts, QStringLiteral("Prize Money US$")) != nullptr, c.Edition == 1);
        EXPECT_EQ(FindText(texts, QStringLiteral("Grade")) != nullptr, c.Edition == 2);
        if (prize) {
            const TCanvasOp* caption = FindText(texts, c.Caption);
            const TCanvasOp* value = FindText(texts, c.Value);
            ASSERT_TRUE(caption && value);
            EXPECT_EQ(caption->Rect.topLeft(), QPointF(left + report.X(80), top + report.Y(18)));
            EXPECT_EQ(value->Rect.topLeft(), QPointF(left + report.X(80), top + report.Y(21)));
        }
        const TCanvasOp* keyCaption = FindText(texts, QStringLiteral("Tourn. Key"));
        const TCanvasOp* key = FindText(texts, c.Key);
        ASSERT_TRUE(keyCaption && key);
        EXPECT_EQ(keyCaption->Rect.topLeft(), QPointF(left + report.X(105), top + report.Y(18)));
        EXPECT_EQ(key->Rect.topLeft(), QPointF(left + report.X(105), top + report.Y(21)));
    }

    // Without an ID, a week or a referee only the week's caption remains.
    ScopedEdition edition(6);
    Info->FTournamentID.clear();
    // This report gets no event, and the ID was cleared in the general record, which edition 6
    // reads. The women's record still has its ID, so a key caption here would mean that the wrong
    // record was used.
    TPlayersReport report(1);
    report.Prepare();
    const auto texts = PageTextOps(report.QRPrinter(), 1);
    EXPECT_FALSE(FindText(texts, QStringLiteral("Tourn. Key")));
    ASSERT_TRUE(TextAfter(texts, QStringLiteral("Week of")));
    EXPECT_EQ(TextAfter(texts, QStringLiteral("Week of"))->Text, QStringLiteral("City,Country"));
    // Referee and referee title are the header texts printed with a trailing blank, so a text
    // ending in a blank within the 25.4 mm of the header would be one of them. Texts further down
    // the page are left out of the check.
    for (const TCanvasOp* op : texts)
        EXPECT_FALSE(op->Text.endsWith(QLatin1Char(' ')) && op->Rect.top() < report.HeaderTop() + report.Y(25.4))
            << "no referee without one: " << op->Text.toStdString();
}

TEST_F(HeaderTest, FederationTitleWrapsInItsBoxAndPrintsAnAmpersand)
{
    ScopedEdition edition(6);
    const QString title = QStringLiteral("Boys & Girls Singles, Doubles and Mixed: Round Robin Stages and Consolation");
    TPlayersReport report(1);
    SetTitle(report, title);
    report.Prepare();
    // The title's box runs from 80 to 145 mm, which leaves 65 mm and is too narrow for this title
    // on one line at 10 points.
    const int left = report.HeaderLeft() + report.X(80);
    const int right = report.HeaderLeft() + report.X(145);
    QStringList lines;
    for (const TCanvasOp* op : PageTextOps(report.QRPrinter(), 1)) {
        // Left edge and font size together pick out the lines of the title among all texts of the
        // page.
        if (op->Rect.left() != left || op->Font.pointSize() != 10)
            continue;
        lines << op->Text;
        EXPECT_LE(op->Rect.right(), right);
        EXPECT_GE(op->Rect.top(), report.HeaderTop() + report.Y(8));
        // With this flag Qt would take the ampersand as a shortcut mark, drop it and underline the
        // character after it.
        EXPECT_FALSE(op->Flags & Qt::TextShowMnemonic);
    }
    // An ASSERT, because the next check reads the first line and would fail on an empty list.
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Boys & Girls")));
    // Lines break at blanks and the blank is dropped, so joining them with one blank must give
    // back the whole title. This shows that no word was cut off or lost.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), title);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("title.pdf"));
    // The same text is read back from a written PDF, since the ampersand could still be lost on
    // the way from the recorded page to the file.
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
    EXPECT_TRUE(text.Output.contains(QStringLiteral("Boys & Girls")));
}

TEST_F(HeaderTest, GeneralLogoFileFillsTheHeightAboveTheLine)
{
    ScopedEdition edition(0);
    // The blanks around the path are intended: they have to be trimmed before the file is opened,
    // or no logo would be found.
    T->FLogo = QStringLiteral("  ") + WritePng(QStringLiteral("logo.png"), 200, 100, Qt::red) + QStringLiteral(" ");
    TPlayersReport report(1);
    report.Prepare();
    const int top = report.HeaderTop();
    const int bottom = report.Y(12.7 + TQROrvaneHeader::HeaderHeight());
    const int height = bottom - report.Y(1) - top;
    const int width = int(Round(200.0 * height / 100));
    const auto images = PageOps(report.QRPrinter(), 1, TCanvasOpKind::Image);
    ASSERT_EQ(images.size(), 1u);
    // One device unit of tolerance, because height and width are rounded separately.
    EXPECT_NEAR(images[0]->Rect.left(), report.HeaderRight() - width, 1);
    EXPECT_EQ(images[0]->Rect.top(), top);
    EXPECT_NEAR(images[0]->Rect.width(), width, 1);
    EXPECT_NEAR(images[0]->Rect.height(), height, 1);
    // The red pixel proves that the picture really comes from the file written above.
    EXPECT_EQ(images[0]->Image.pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(HeaderTest, LogoFilesThatAreNoRasterPictureGiveNoLogo)
{
    ScopedEdition edition(0);
    // The tournament's own picture is not used in place of a named file either.
    T->FLogoPicture = std::make_unique<QImage>(100, 50, QImage::Format_RGB32);
    T->FLogoPicture->fill(Qt::blue);
    // Writes the content into the temporary directory and returns the path. The QFile is local to
    // the lambda, so the file is flushed and closed on return, before a report tries to read it.
    const auto write = [this](const QString& name, const QByteArray& content) {
        QFile file(Dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    // Besides files whose content is no usable raster picture, the list has a path where no file
    // exists and the path of a directory. Each must lead to a page without a logo and not to an
    // error.
    const QString files[] = {
        write(QStringLiteral("logo.svg"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                                          "<rect width=\"40\" height=\"20\" fill=\"red\"/></svg>"),
        // a vector drawing named as a raster picture is still not decoded
        write(QStringLiteral("disguised.png"), "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
                                               "<rect width=\"40\" height=\"20\" fill=\"red\"/></svg>"),
        write(QStringLiteral("logo.wmf"), QByteArray::fromHex("d7cdc69a0000") + QByteArray(200, '\x01')),
        write(QStringLiteral("broken.png"), QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(20, '\0')),
        Dir.filePath(QStringLiteral("missing.png")),
        Dir.path(),
    };
    for (const QString& file : files) {
        T->FLogo = file;
        TPlayersReport report(1);
        report.Prepare();
        EXPECT_TRUE(PageOps(report.QRPrinter(), 1, TCanvasOpKind::Image).empty()) << file.toStdString();
        // A logo that cannot be used must not stop the rest of the header, so the tournament's
        // name still has to be there.
        EXPECT_TRUE(FindText(PageTextOps(report.QRPrinter(), 1), QStringLiteral("Brackton Open")));
    }
}

TEST_F(HeaderTest, WithoutALogoFileTheTournamentsPictureIsThirteenMillimetresHigh)
{
    ScopedEdition edition(0);
    TPlayersReport report(1);
    report.Prepare();
    EXPECT_TRUE(PageOps(report.QRPrinter(), 1, TCanvasOpKind::Image).empty()) << "no picture, no logo";

    T->FLogoPicture = std::make_unique<QImage>(100, 50, QImage::Format_RGB32);
    T->FLogoPicture->fill(Qt::blue);
    // The same report is prepared a second time. Page 1 now shows the picture, so its pages are
    // recorded anew and the picture is looked up at printing time, not when the report is built.
    report.Prepare();
    const int height = report.Y(13);
    const auto images = PageOps(report.QRPrinter(), 1, TCanvasOpKind::Image);
    ASSERT_EQ(images.size(), 1u);
    // 100 by 50 pixels give a width of twice the 13 mm height, with the right edge at the header's
    // right.
    EXPECT_EQ(images[0]->Rect, QRectF(report.HeaderRight() - 2 * height, report.HeaderTop(), 2 * height, height));
}

// The smallest view that can supply a header: a drawing of 400 by 96 with one diagonal line, so
// that something is recorded. Body and footer stay empty, and the header type is whatever the test
// passes in.
class TStubDrawView : public IPrintableView {
  public:
    explicit TStubDrawView(int headerType) : FHeaderType(headerType) {}
    TReportPicture PaintToPicture() override { return {}; }
    TReportPicture PaintHeaderToPicture() override
    {
        TReportPicture picture(400, 96);
        picture.Canvas().MoveTo(0, 0);
        picture.Canvas().LineTo(400, 96);
        return picture;
    }
    TReportPicture PaintFooterToPicture() override { return {}; }
    int HeaderType() const override { return FHeaderType; }

  private:
    int FHeaderType;
};

TEST_F(HeaderTest, DrawViewHeaderReplacesTheGeneralHeaderOnly)
{
    struct Case {
        int Edition;
        int HeaderType;
        bool ViewHeader;
    };
    // In edition 0 the types 1 to 3 replace the general header, while 0 and 4, just outside that
    // range, leave it in place. In edition 6 the view is ignored even with type 2.
    const Case cases[] = {{0, 1, true}, {0, 2, true}, {0, 3, true}, {0, 0, false}, {0, 4, false}, {6, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.HeaderType);
        ScopedEdition edition(c.Edition);
        // Declared before the report, which keeps only a pointer to it; locals are destroyed in
        // reverse order, so the view outlives the report.
        TStubDrawView view(c.HeaderType);
        TPlayersReport report(1);
        report.Header->OrvaneDraw = &view;
        report.Prepare();
        const auto pictures = PageOps(report.QRPrinter(), 1, TCanvasOpKind::Picture);
        const bool name = FindText(PageTextOps(report.QRPrinter(), 1), QStringLiteral("Brackton Open")) != nullptr;
        EXPECT_EQ(name, !c.ViewHeader) << c.Edition;
        // An ASSERT on the exact count, as the first picture is accessed below when one is
        // expected.
        ASSERT_EQ(pictures.size(), c.ViewHeader ? 1u : 0u) << c.Edition;
        if (c.ViewHeader) {
            // stretched over 25.4 mm, whatever the band's height
            const int top = report.HeaderTop();
            // The general band is only about 20.1 mm high, yet the picture ends 25.4 mm below the
            // 12.7 mm margin. As elsewhere, the bottom edge is converted as a whole and the top
            // subtracted afterwards.
            EXPECT_EQ(pictures[0]->Rect, QRectF(report.HeaderLeft(), top, report.HeaderRight() - report.HeaderLeft(),
                                                report.Y(12.7 + 25.4) - top));
            // The height of a control is counted in tenths of a millimetre, that of a band in
            // millimetres: 254 here is the same length as the 25.4 of the federation band.
            EXPECT_DOUBLE_EQ(report.Header->Height, 254);
        }
    }
}

TEST_F(HeaderTest, AnExportTakesOnlyTheHeadersTitleAndTheLabelsText)
{
    ScopedClock clock(QDateTime(QDate(2026, 3, 9), QTime(14, 30, 5)));
    T->FCity = QStringLiteral("Paris");
    T->ClubName = QStringLiteral("TC Brackton");
    for (const int ed : {0, 6}) {
        ScopedEdition edition(ed);
        TPlayersReport report(2);
        TRecordingExport filter;
        report.ExportToFilter(filter);
        QStringList texts;
        for (const TQRExportText& item : filter.Items)
            texts << item.Text;
        // City, club, captions and the date are not exported, in either edition. The players
        // appear without the leading blank they have on the printed page.
        EXPECT_EQ(texts,
                  QStringList({QStringLiteral("Players"), QStringLiteral("Player 001"), QStringLiteral("Player 002")}))
            << ed;
        ASSERT_FALSE(filter.Items.empty());
        // The title is exported at 127 tenths of a millimetre, the 12.7 mm page margin, in both
        // directions. Its place within the printed header, 80 mm to the right in edition 6, plays
        // no part.
        EXPECT_NEAR(filter.Items[0].X, 127, 0.5);
        EXPECT_NEAR(filter.Items[0].Y, 127, 0.5);
    }
}

TEST_F(HeaderTest, SignatureFooterFramesCaptionSignatureAndReferee)
{
    ScopedEdition edition(6);
    Info->FReferee = QStringLiteral("Jan Smit");
    TPlayersReport report(1);
    // Type and caption are set after construction and before Prepare, which draws the footer.
    report.Footer->FFooterType = ftQVFSignature;
    report.Footer->FCaption = QStringLiteral("Tournament referee");
    report.Prepare();

    const int left = report.HeaderLeft();
    const int right = report.HeaderRight();
    const int top = report.FooterTop();
    // The page is 210 mm high, so less the 12.7 mm margin the box ends 197.3 mm from the top.
    const int bottom = report.Y(210 - 12.7);
    const int captionBottom = top + report.Y(4);
    const auto boxes = PageOps(report.QRPrinter(), 1, TCanvasOpKind::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Rect, QRectF(left, top, right - left, bottom - top));
    EXPECT_EQ(boxes[0]->Pen.width(), report.X(0.4));
    EXPECT_EQ(boxes[0]->Brush.style(), Qt::NoBrush);

    std::vector<QRectF> lines;
    for (const TCanvasOp* line : PageOps(report.QRPrinter(), 1, TCanvasOpKind::Line)) {
        // Lines above the footer's top belong to other parts of the page and are skipped.
        if (line->Rect.top() >= top) {
            lines.push_back(line->Rect);
            EXPECT_EQ(line->Pen.width(), report.X(0.3));
        }
    }
    const std::vector<QRectF> expected = {
        QRectF(QPointF(left, captionBottom), QPointF(right, captionBottom)),
        QRectF(QPointF(right - report.X(90), top), QPointF(right - report.X(90), bottom)),
        QRectF(QPointF(right - report.X(50), top), QPointF(right - report.X(50), bottom))};
    EXPECT_EQ(lines, expected);

    const auto texts = PageTextOps(report.QRPrinter(), 1);
    struct Cell {
        QString Text;
        QRectF Rect;
        int Vertical;
    };
    // The caption's cell runs to the right edge of the box and not just to the line at 50 mm, so
    // its rectangle overlaps that of the signature caption. The referee's name stands at the
    // bottom of the right-hand column, which leaves the space above it free. The leading blank
    // keeps each text off the line to its left.
    const Cell cells[] = {
        {QStringLiteral(" Tournament referee"),
         QRectF(QPointF(right - report.X(90), top), QPointF(right, captionBottom)), Qt::AlignVCenter},
        {QStringLiteral(" Signature"), QRectF(QPointF(right - report.X(50), top), QPointF(right, captionBottom)),
         Qt::AlignVCenter},
        {QStringLiteral(" Jan Smit"), QRectF(QPointF(right - report.X(50), captionBottom), QPointF(right, bottom)),
         Qt::AlignBottom},
    };
    for (const Cell& cell : cells) {
        const TCanvasOp* op = FindText(texts, cell.Text);
        ASSERT_TRUE(op) << cell.Text.toStdString();
        EXPECT_EQ(op->Rect, cell.Rect) << cell.Text.toStdString();
        EXPECT_TRUE(op->Flags & cell.Vertical);
        EXPECT_TRUE(op->Flags & Qt::TextSingleLine);
        EXPECT_EQ(op->Font.pointSize(), 6);
    }
}

TEST(HeaderWithoutTournamentTest, NothingIsDrawnWithoutAnOpenTournament)
{
    // This test uses no fixture, so no tournament is opened for it. The check makes sure that no
    // other test has left one behind, as the result would then mean nothing.
    ASSERT_EQ(::Tournament, nullptr);
    TPlayersReport report(1);
    report.Footer->FFooterType = ftQVFSignature;
    report.Prepare();
    const auto texts = PageTextOps(report.QRPrinter(), 1);
    // The player's row is the only text: the header, its title and even the signature footer asked
    // for above stay empty, while the report itself still prints.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text, QStringLiteral(" Player 001"));
}

TEST_F(HeaderTest, PlayersReportAsPdfShowsTheTournamentAndTheTitle)
{
    ScopedEdition edition(6);
    T->FWeekOf = EncodeDate(2026, 3, 9);
    TPlayersReport report(60);
    report.Prepare();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("players.pdf"));
    ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
    // pdftotext ends each page with a form feed, so the part before the first one is the text of
    // page 1.
    const QString first = text.Output.split(QLatin1Char('\f')).value(0);
    EXPECT_TRUE(first.contains(QStringLiteral("Brackton Open")));
    EXPECT_TRUE(first.contains(QStringLiteral("Players")));
    EXPECT_TRUE(first.contains(QStringLiteral("09 MAR 2026")));
    // Compares positions in the extracted text, so the header must come before the first player. A
    // missing name would give -1 and pass here, but the check for the name above catches that.
    EXPECT_LT(first.indexOf(QStringLiteral("Brackton Open")), first.indexOf(QStringLiteral("Player 001")));
}

// A PDF is titled with the title its pages are headed with, in either layout; the print job keeps the
// program's title. A title on two lines becomes one.
TEST_F(HeaderTest, PdfIsTitledWithTheReportsOwnTitle)
{
    struct Case {
        int Edition;
        QString Title;
        QString PdfTitle;
    };
    // The last two cases show the clean-up for the PDF: two blanks in a row become one, and the
    // carriage return that splits a title into two lines becomes a blank.
    const Case cases[] = {
        {0, QStringLiteral("Players"), QStringLiteral("Players")},
        {6, QStringLiteral("Players"), QStringLiteral("Players")},
        {0, QStringLiteral("Matches  Centre"), QStringLiteral("Matches Centre")},
        {6, QStringLiteral("Sign In\rSaturday"), QStringLiteral("Sign In Saturday")},
    };
    for (const Case& c : cases) {
        ScopedEdition edition(c.Edition);
        TPlayersReport report(3);
        // There are two titles: this one belongs to the report and goes to the print job, while
        // SetTitle changes the one the header prints. They are made different so that a mix-up
        // shows.
        report.ReportTitle = QStringLiteral("Tennis Brackora");
        SetTitle(report, c.Title);
        report.Prepare();
        EXPECT_EQ(report.QRPrinter().Title, QStringLiteral("Tennis Brackora"));
        // Each case writes to the same file name, so the file is replaced and then read before the
        // next round.
        const QString file = Dir.filePath(QStringLiteral("titled.pdf"));
        ASSERT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
        const PdfToolResult info = PdfInfo(file);
        ASSERT_TRUE(info.Ran) << "pdfinfo (poppler-utils) must be installed";
        EXPECT_EQ(PdfInfoField(info, QStringLiteral("Title")), c.PdfTitle) << c.Edition << " " << c.Title.toStdString();
    }
}

// --- the sign-in deadline box ---

class DeadlineTest : public ::testing::Test {
  protected:
    // Puts the deadline box alone into the page header of a bare report, with no tournament and no
    // players. The band's height is given in millimetres, the box in tenths: 1900 by 150 is 190 by
    // 15 mm, which fits into the 20 mm band.
    DeadlineTest()
    {
        Report.Font = QFont(QStringLiteral("DejaVu Sans"), 8);
        TQRBand* band = Report.AddBand(rbPageHeader);
        band->Height = 20;
        // The band creates the box; Deadline only refers to it and is not deleted here.
        Deadline = band->Add<TQRQVFDeadlineHeader>();
        Deadline->Width = 1900;
        Deadline->Height = 150;
    }

    // Prints the box with its present fields and returns the texts of page 1. The pointers lead
    // into the report's recorded page, so they should be used before the next call, which records
    // it again.
    std::vector<const TCanvasOp*> Print()
    {
        Report.Prepare();
        return PageTextOps(Report.QRPrinter(), 1);
    }
    // Converts millimetres to device units; XSize takes tenths of a millimetre, hence the factor
    // 10.
    int X(double mm) const { return Report.QRPrinter().XSize(mm * 10); }

    TQuickRep Report;
    TQRQVFDeadlineHeader* Deadline;
};

TEST_F(DeadlineTest, DayDateTimeAndPlaceAreLeftOutWhenNotGiven)
{
    struct Case {
        TDateTime When;
        QString Place;
        QString FreeText;
        QStringList Texts;
    };
    // The box draws all its captions first and then the values, so each expected list begins with
    // these five, whether or not a value follows.
    const QStringList captions = {QStringLiteral("Day"), QStringLiteral("Date"), QStringLiteral("Time"),
                                  QStringLiteral("Place"), QStringLiteral(" Sign-in deadline:")};
    // A TDateTime holds the day in its whole part and the time in its fraction. A plain date has
    // no fraction and prints no time, and a plain time has day zero and prints neither weekday nor
    // date. A free text replaces everything else, captions included.
    const Case cases[] = {
        {EncodeDate(2026, 3, 9), QStringLiteral("Court 1"), QString(),
         captions + QStringList{QStringLiteral("Monday"), QStringLiteral("09 Mar 2026"), QStringLiteral("Court 1")}},
        {EncodeDateTime(2026, 3, 9, 18, 30, 0, 0), QString(), QString(),
         captions + QStringList{QStringLiteral("Monday"), QStringLiteral("09 Mar 2026"), QStringLiteral("18:30")}},
        {EncodeTime(9, 5, 0, 0), QString(), QString(), captions + QStringList{QStringLiteral("09:05")}},
        {EncodeDate(2026, 3, 9),
         QStringLiteral("Court 1"),
         QStringLiteral("See the notice board"),
         {QStringLiteral(" See the notice board")}},
    };
    // The box is the same in every round, so all three fields are set each time; otherwise a value
    // from the case before would be printed again.
    for (const Case& c : cases) {
        Deadline->FDateTime = c.When;
        Deadline->FPlace = c.Place;
        Deadline->FFreeText = c.FreeText;
        QStringList texts;
        for (const TCanvasOp* op : Print())
            texts << op->Text;
        EXPECT_EQ(texts, c.Texts);
    }
}

TEST_F(DeadlineTest, ColumnsStandAtTheirPlacesInAThickFrame)
{
    Deadline->FDateTime = EncodeDateTime(2026, 3, 9, 18, 30, 0, 0);
    Deadline->FPlace = QStringLiteral("Court 1");
    const auto texts = Print();
    const int left = X(10);
    // X is used for vertical distances too, which relies on the printer having the same resolution
    // in both directions. The box starts at the 10 mm margins of the bare report.
    const int top = X(10);
    const int right = X(10 + 190);
    struct Column {
        QString Caption;
        QString Value;
        double X;
    };
    // The distances count from the left edge of the box: Day at 50 mm stands 60 mm from the edge
    // of the page.
    const Column columns[] = {{QStringLiteral("Day"), QStringLiteral("Monday"), 50},
                              {QStringLiteral("Date"), QStringLiteral("09 Mar 2026"), 90},
                              {QStringLiteral("Time"), QStringLiteral("18:30"), 125},
                              {QStringLiteral("Place"), QStringLiteral("Court 1"), 150}};
    for (const Column& c : columns) {
        const TCanvasOp* caption = FindText(texts, c.Caption);
        const TCanvasOp* value = FindText(texts, c.Value);
        ASSERT_TRUE(caption && value) << c.Caption.toStdString();
        EXPECT_EQ(caption->Rect.topLeft(), QPointF(left + X(c.X), top));
        // Each caption's rectangle reaches to the right edge of the box and does not end at the
        // next column.
        EXPECT_EQ(caption->Rect.right(), right);
        EXPECT_EQ(caption->Font.pointSize(), 6);
        EXPECT_TRUE(caption->Font.bold());
        EXPECT_EQ(value->Rect.topLeft(), QPointF(left + X(c.X), top + X(3)));
        EXPECT_EQ(value->Font.pointSize(), 12);
    }
    const TCanvasOp* label = FindText(texts, QStringLiteral(" Sign-in deadline:"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Rect.topLeft(), QPointF(left, top + X(3)));
    const auto boxes = PageOps(Report.QRPrinter(), 1, TCanvasOpKind::Rectangle);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Pen.width(), X(0.8));
    // The box's height of 150 tenths puts its bottom at 25 mm. That position is converted as a
    // whole before the top is subtracted, so both edges match the rounding used on the page.
    EXPECT_EQ(boxes[0]->Rect, QRectF(left, top, right - left, X(10 + 15) - top));
}

TEST_F(DeadlineTest, APlaceTooWideShrinksDownToFivePoints)
{
    Deadline->FDateTime = EncodeDate(2026, 3, 9);
    // The place column starts 150 mm into a box of 190 mm, so 40 mm are left for the text.
    const double room = X(10 + 190) - X(10 + 150);
    TRecordingCanvas measure(QSizeF(100, 100), Report.QRPrinter().Resolution());
    measure.Font = Report.Font;
    // The measuring font must match the printed one in family, weight and resolution, or the
    // widths compared below would say nothing about the printed text.
    measure.Font.setBold(true);
    const auto width = [&measure](const QString& text, int points) {
        measure.Font.setPointSize(points);
        return measure.TextWidth(text);
    };
    struct Case {
        QString Place;
        bool Lowered;
        bool Fits;
    };
    // The three cases are a place that fits at 12 points, one that fits after shrinking, and one
    // of 200 capital W that does not fit even at the smallest size.
    const Case cases[] = {{QStringLiteral("Court 1"), false, true},
                          {QStringLiteral("Sportpark Brackton, Hall 2"), true, true},
                          {QString(200, QLatin1Char('W')), true, false}};
    for (const Case& c : cases) {
        Deadline->FPlace = c.Place;
        const TCanvasOp* op = FindText(Print(), c.Place);
        ASSERT_TRUE(op);
        const int size = op->Font.pointSize();
        EXPECT_EQ(size < 12, c.Lowered) << size;
        EXPECT_EQ(width(c.Place, size) <= room, c.Fits) << size;
        if (c.Lowered && c.Fits) {
            // One point more would be too wide, so the size found is the largest that fits.
            EXPECT_GT(width(c.Place, size + 1), room) << "lowered no further than needed";
        }
        if (!c.Fits) {
            // The shrinking stops at 5 points; the text is still printed in full, although it is
            // wider than the column.
            EXPECT_EQ(size, 5);
        }
    }
}

} // namespace
