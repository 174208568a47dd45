// The score-sheet report: which matches a day's run takes, the bands per match, the fields it fills, the
// page it prints on, and the marks it leaves after a run to the printer (not after a preview).
#include "model/entries/Entries.h"
#include "platform/report/Canvas.h"
#include "reports/framework/QROrvanePreview.h"
#include "reports/scoresheets/PrintScoreSheets.h"
#include "tests/reports/scoresheets/ScoreSheetFixture.h"
#include "tests/support/PdfPrinter.h"

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// Checks the score-sheet report from selection to printed marks. CollectScoreSheetMatches turns a
// TScoreSheetSelection into a match list, TqrScoreSheet prints that list, and FillPlayerFields
// copies one match into the TQRTelFormulier that does the drawing. The tests take these steps
// separately: filters on the list, page order and paper on the prepared report, side fields
// without any report, and FScoreSheetPrinted after preview and print. The last two tests cover the
// dotted leader and the loading of pictures on their own.
const TDateTime ReportDay = EncodeDate(2026, 5, 1);

class ScoreSheetReportTest : public ScoreSheetTest {
  protected:
    // A selection that lets the whole first day through, 00:00 to 23:59, with the filters at their
    // defaults. Tests narrow it by changing single fields.
    TScoreSheetSelection Day1Selection() const
    {
        TScoreSheetSelection selection;
        selection.Day = Day1;
        selection.Time1 = 0;
        selection.Time2 = EncodeTime(23, 59, 0, 0);
        return selection;
    }
    // Scheduled gives each match an event of its own, so the event name identifies the match in
    // the expected lists.
    static QStringList Events(const TMatchList& matches)
    {
        QStringList names;
        for (const TMatch* match : matches)
            names << match->FDraw->FEvent->FName;
        return names;
    }
};

TEST_F(ScoreSheetReportTest, TimeWindowIncludesBothEndsToTheMillisecond)
{
    // One millisecond before the window opens, so a comparison by whole minutes or with a loose
    // tolerance would wrongly let it in.
    Scheduled(QStringLiteral("At 09:59:59"), ReportDay + EncodeTime(9, 59, 59, 999));
    Scheduled(QStringLiteral("At 10:00"), ReportDay + EncodeTime(10, 0, 0, 0));
    Scheduled(QStringLiteral("At 12:00"), ReportDay + EncodeTime(12, 0, 0, 0));
    Scheduled(QStringLiteral("At 12:00:01"), ReportDay + EncodeTime(12, 0, 1, 0));
    // Its time of day, 11:00, lies inside the window, so it is the date that must keep it out.
    Scheduled(QStringLiteral("Next day"), EncodeDate(2026, 5, 2) + EncodeTime(11, 0, 0, 0));
    TScoreSheetSelection selection = Day1Selection();
    selection.Time1 = EncodeTime(10, 0, 0, 0);
    selection.Time2 = EncodeTime(12, 0, 0, 0);
    TMatchList matches;
    CollectScoreSheetMatches(selection, matches);
    // Sorting by time makes the comparison independent of the order in which the matches were
    // collected.
    matches.SortTimeMatchOrder();
    EXPECT_EQ(Events(matches), (QStringList{QStringLiteral("At 10:00"), QStringLiteral("At 12:00")}));
}

TEST_F(ScoreSheetReportTest, FiltersLeaveOutCompletedUnknownPrintedAndOtherEventsAndLocations)
{
    TMatch* plain = Scheduled(QStringLiteral("Plain"), ReportDay + EncodeTime(10, 0, 0, 0));
    TMatch* done = Scheduled(QStringLiteral("Done"), ReportDay + EncodeTime(10, 0, 0, 0));
    // A decided match is missing from the expected names in all six cases, even the first, where
    // no filter is set.
    Decide(done, wnSide1);
    TMatch* unknown = Scheduled(QStringLiteral("Unknown"), ReportDay + EncodeTime(10, 0, 0, 0));
    // Without an entry on side 2 the opponent is not known yet, which is what SkipUnknown filters
    // on.
    unknown->FSource2->SetEntry(nullptr);
    TMatch* printed = Scheduled(QStringLiteral("Printed"), ReportDay + EncodeTime(10, 0, 0, 0));
    printed->FScoreSheetPrinted = true;
    TLocation* elsewhere = T->Locations->Add();
    elsewhere->FName = QStringLiteral("Elsewhere");
    TCourt* far = T->Courts->Add();
    far->FName = QStringLiteral("Far court");
    far->SetLocation(elsewhere);
    TMatch* away = Scheduled(QStringLiteral("Away"), ReportDay + EncodeTime(10, 0, 0, 0));
    away->SetCourt(far);
    // Its draw is played at the chosen location, but its court is not.
    away->SetLocation(Location);
    // Plain gets a court at the chosen location. Unknown and Printed are given no court in this
    // test, and the expected list for that location leaves them out.
    plain->SetCourt(Court1);

    struct Case {
        bool SkipUnknown;
        bool SkipPrinted;
        const TEvent* Event;
        const TLocation* Location;
        QStringList Expected;
    };
    // The last two rows show that the location of the court decides: Away has Location set on the
    // match itself, yet it is found under "Elsewhere", where its court lies.
    const Case cases[] = {
        {false, false, nullptr, nullptr, {"Plain", "Unknown", "Printed", "Away"}},
        {true, false, nullptr, nullptr, {"Plain", "Printed", "Away"}},
        {false, true, nullptr, nullptr, {"Plain", "Unknown", "Away"}},
        {true, true, plain->FDraw->FEvent, nullptr, {"Plain"}},
        {false, false, nullptr, Location, {"Plain"}},
        {false, false, nullptr, elsewhere, {"Away"}},
    };
    for (const Case& c : cases) {
        TScoreSheetSelection selection = Day1Selection();
        selection.SkipUnknown = c.SkipUnknown;
        selection.SkipPrinted = c.SkipPrinted;
        selection.Event = c.Event;
        selection.Location = c.Location;
        TMatchList matches;
        CollectScoreSheetMatches(selection, matches);
        // Names and expectation are both sorted, so the cases compare content and not order.
        QStringList names = Events(matches);
        names.sort();
        QStringList expected = c.Expected;
        expected.sort();
        EXPECT_EQ(names, expected) << c.SkipUnknown << c.SkipPrinted;
    }
}

TEST_F(ScoreSheetReportTest, TennisMatchesTakeTwoPagesScorecardFirst)
{
    T->FSport = spTennis;
    TMatchList matches;
    for (int i = 0; i < 3; ++i)
        matches.Add(Scheduled(QStringLiteral("Event %1").arg(i), ReportDay + EncodeTime(10 + i, 0, 0, 0)));
    TqrScoreSheet report;
    report.SetMatchList(&matches);
    std::vector<int> pages;
    QStringList names;
    report.DetailBand1->BeforePrint = [&](TQRBand*, bool&) {
        // The handler may run in more than one pass over the pages; recording just the final one
        // keeps each page from being listed twice.
        if (report.QRPrinter().FinalPass()) {
            pages.push_back(report.QRTelFormulier1->TennisPage);
            names << report.QRTelFormulier1->EventName;
        }
    };
    // Three matches at two pages each. The band is printed twice for a match before the next match
    // starts, so the event names come in pairs.
    EXPECT_EQ(Prepare(report), 6);
    // TennisPage is 1 for the page that comes first and 0 for the second, so the value is not a
    // running page number.
    EXPECT_EQ(pages, (std::vector<int>{1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(names, (QStringList{"Event 0 - Main Draw", "Event 0 - Main Draw", "Event 1 - Main Draw",
                                  "Event 1 - Main Draw", "Event 2 - Main Draw", "Event 2 - Main Draw"}));
    // In tennis the number is the round name alone.
    EXPECT_EQ(report.QRTelFormulier1->NoString, matches.Get(2)->FRoundName);
}

TEST_F(ScoreSheetReportTest, PaperFollowsTheSportAndUnknownSportsPrintEmptyPages)
{
    const std::pair<int, QPageLayout::Orientation> cases[] = {
        {spTennis, QPageLayout::Landscape},     {spSquash, QPageLayout::Portrait},
        {spBadminton, QPageLayout::Landscape},  {spTableTennis, QPageLayout::Portrait},
        {spVolleyball, QPageLayout::Portrait},  {spPadel, QPageLayout::Landscape},
    };
    for (const auto& [sport, orientation] : cases) {
        T->FSport = TSport(sport);
        // The orientation is checked without preparing anything, so it has to be settled in the
        // constructor; the sport is therefore set first.
        TqrScoreSheet report;
        EXPECT_EQ(report.Page.Orientation, orientation) << sport;
        EXPECT_DOUBLE_EQ(report.Page.LeftMargin, 12.7);
        // An A4 landscape page is 210 mm high, and two margins of 12.7 leave 184.6. The band of
        // 184.4 just fits; making it higher than that would push it off the page.
        EXPECT_DOUBLE_EQ(report.DetailBand1->Height, 184.4);
    }

    T->FSport = spPadel;
    TMatchList matches;
    matches.Add(Scheduled(QStringLiteral("Padel"), ReportDay + EncodeTime(10, 0, 0, 0)));
    TqrScoreSheet report;
    report.SetMatchList(&matches);
    ASSERT_EQ(Prepare(report), 1);
    // Padel has a paper orientation but no sheet drawing: the page is there and the Sport field is
    // filled, yet no operation is recorded.
    EXPECT_TRUE(report.QRPrinter().Page(1).Ops.empty());
    EXPECT_EQ(report.QRTelFormulier1->Sport, int(spPadel));

    // An empty list still gives one empty page.
    TMatchList none;
    TqrScoreSheet empty;
    empty.SetMatchList(&none);
    EXPECT_EQ(Prepare(empty), 1);
}

TEST_F(ScoreSheetReportTest, FillsTheSidesAsTheMatchShowsThem)
{
    // With this setting the club field shows the player's country code, "NED" below.
    T->FScoreSheetInfo = 1;
    TCountry* ned = T->Countries->Add();
    ned->FCode = QStringLiteral("NED");
    P1->FCountry = ned;
    P1->FBackNr = 7;
    TDraw* draw = NewEventDraw(QStringLiteral("Doubles"), gtDoubles);
    TMatch* match = TwoLineMatch(draw, AddEntry(draw->FEvent, P1, P2), AddEntry(draw->FEvent, P3, P4),
                                 ReportDay + EncodeTime(10, 0, 0, 0));
    TQRTelFormulier sheet;
    // The call is static and takes a bare sheet, so the fields can be checked without a report or
    // a page.
    TqrScoreSheet::FillPlayerFields(sheet, match, 1);
    EXPECT_EQ(QStringList({sheet.T1P1, sheet.T1P2, sheet.T2P1, sheet.T2P2}),
              QStringList({P1->FormatName(), P2->FormatName(), P3->FormatName(), P4->FormatName()}));
    EXPECT_EQ(sheet.BackNr1, QStringLiteral("7"));
    // The second player was given no back number, and the field stays empty instead of showing 0.
    EXPECT_TRUE(sheet.BackNr2.isEmpty());
    EXPECT_EQ(sheet.Club1, QStringLiteral("NED"));

    // Home and away reversed: side 2 is printed first.
    match->FReverseHomeAway = true;
    // The same sheet is filled again, so old values must be overwritten: the 7 moves from BackNr1
    // to BackNr3, and BackNr1 has to become empty.
    TqrScoreSheet::FillPlayerFields(sheet, match, 1);
    EXPECT_EQ(sheet.T1P1, P3->FormatName());
    EXPECT_EQ(sheet.T2P1, P1->FormatName());
    EXPECT_EQ(sheet.BackNr3, QStringLiteral("7"));
    EXPECT_EQ(sheet.Club3, QStringLiteral("NED"));
    EXPECT_TRUE(sheet.BackNr1.isEmpty());

    // A side still to come shows the match's text for it, and no names.
    match->FReverseHomeAway = false;
    match->FSource2->SetEntry(nullptr);
    TqrScoreSheet::FillPlayerFields(sheet, match, 1);
    EXPECT_TRUE(sheet.T2P1.isEmpty());
    EXPECT_TRUE(sheet.T2P2.isEmpty());
    // The text for the missing side goes into the club field of that side's first player, slot 3,
    // while both name fields are cleared.
    EXPECT_EQ(sheet.Club3, match->Team2(false, false, false));
}

TEST_F(ScoreSheetReportTest, APrinterRunMarksEveryMatchAPreviewNone)
{
    QTemporaryDir dir;
    auto printers = std::make_shared<TTestPrinterService>();
    printers->Add(std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), dir.filePath(QStringLiteral("s.pdf"))));
    ScopedPrinterService service(printers);
    RecordEvents();
    TMatch* first = Scheduled(QStringLiteral("First"), ReportDay + EncodeTime(10, 0, 0, 0));
    TMatch* second = Scheduled(QStringLiteral("Second"), ReportDay + EncodeTime(11, 0, 0, 0));
    TMatchList matches;
    matches.Add(first);
    // An empty place in the list takes a page of its own, which makes three pages for two matches.
    // The marking after the run has to skip it.
    matches.Add(nullptr);
    matches.Add(second);

    TqrScoreSheet report;
    SetupReportPrinter(report);
    report.SetMatchList(&matches);
    // Scheduling the matches may already have logged events; clearing here leaves just what the
    // report causes.
    Log.clear();
    // Preparing the pages alone must neither set a mark nor save a match.
    EXPECT_EQ(report.Prepare(), 3);
    EXPECT_FALSE(report.IsPrinted);
    EXPECT_FALSE(first->FScoreSheetPrinted);
    EXPECT_FALSE(second->FScoreSheetPrinted);
    EXPECT_TRUE(Log.isEmpty());

    ASSERT_TRUE(report.Print());
    EXPECT_TRUE(report.IsPrinted);
    EXPECT_TRUE(first->FScoreSheetPrinted);
    EXPECT_TRUE(second->FScoreSheetPrinted);
    // One save for each real match and none for the empty place.
    EXPECT_EQ(Log, (QStringList{"SaveMatch", "SaveMatch"}));

    // Printed sheets are left out of the next run that skips them.
    TScoreSheetSelection selection = Day1Selection();
    selection.SkipPrinted = true;
    TMatchList again;
    CollectScoreSheetMatches(selection, again);
    // Both matches lie within the selected day, so it is their printed marks alone that empty the
    // list.
    EXPECT_EQ(again.Count(), 0);
}

TEST_F(ScoreSheetReportTest, PrintingFromThePreviewMarksTheMatches)
{
    QTemporaryDir dir;
    auto printers = std::make_shared<TTestPrinterService>();
    auto pdf = std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), dir.filePath(QStringLiteral("p.pdf")));
    printers->Add(pdf);
    ScopedPrinterService service(printers);
    TMatch* match = Scheduled(QStringLiteral("Previewed"), ReportDay + EncodeTime(10, 0, 0, 0));
    TMatchList matches;
    matches.Add(match);
    TqrScoreSheet report;
    SetupReportPrinter(report);
    report.SetMatchList(&matches);

    // A QPointer becomes null if the window is destroyed on closing, so the delete at the end is
    // valid in either case. The window has no parent that would delete it.
    QPointer<TQROrvanePreview> window = TQROrvanePreview::CreatePreview(nullptr, report);
    window->ShowPreview();
    EXPECT_EQ(window->PageCount(), 1);
    EXPECT_FALSE(match->FScoreSheetPrinted) << "a preview marks nothing";
    // The print button's action is looked up by object name, so renaming it in the preview breaks
    // this test.
    auto* print = window->findChild<QAction*>(QStringLiteral("dxBtnPrint"));
    ASSERT_TRUE(print);
    // trigger() runs the connected code directly, so the job count and the mark can be checked on
    // the next lines.
    print->trigger();
    EXPECT_EQ(pdf->Jobs, 1);
    EXPECT_TRUE(match->FScoreSheetPrinted);
    window->close();
    delete window.data();
}

TEST_F(ScoreSheetReportTest, DottedLeaderWritesDotsUpToTheEnd)
{
    TRecordingCanvas canvas(QSizeF(2000, 2000), 300);
    canvas.Font = QFont(QStringLiteral("DejaVu Sans"), 10);
    // The numbers are start, end and height. The first leader has no room, 500 to 500, and the
    // second starts beyond its end, 600 to 400; both must still write their text.
    TQRTelFormulier::DrawDottedLeader(canvas, QStringLiteral("Name"), 500, 500, 10);
    TQRTelFormulier::DrawDottedLeader(canvas, QStringLiteral("Name"), 600, 400, 40);
    ASSERT_EQ(canvas.Record().Texts().size(), 2u) << "text only, no dot";
    EXPECT_EQ(canvas.Record().Texts()[0]->Text, QStringLiteral("Name"));

    TRecordingCanvas dots(QSizeF(2000, 2000), 300);
    dots.Font = QFont(QStringLiteral("DejaVu Sans"), 10);
    TQRTelFormulier::DrawDottedLeader(dots, QString(), 100, 400, 10);
    ASSERT_EQ(dots.Record().Texts().size(), 1u);
    const TCanvasOp* line = dots.Record().Texts()[0];
    const double dot = dots.TextWidth(QStringLiteral("."));
    // The count depends on the width of a dot in the font, so it is taken from the result and
    // checked against the measured width. With dots 13 pixels wide, 24 of them would fit the rule:
    // the last starts at 100 + 23 * 13 = 399, the next would start at 412.
    const int count = int(line->Text.size());
    EXPECT_EQ(line->Text, QString(count, QLatin1Char('.')));
    // The last dot starts left of the end and the next one would not.
    EXPECT_LT(100 + (count - 1) * dot, 400);
    EXPECT_GE(100 + count * dot, 400);

    // With a text the dots start right after it.
    TRecordingCanvas after(QSizeF(2000, 2000), 300);
    after.Font = QFont(QStringLiteral("DejaVu Sans"), 10);
    TQRTelFormulier::DrawDottedLeader(after, QStringLiteral("Court"), 100, 400, 10);
    ASSERT_EQ(after.Record().Texts().size(), 2u);
    // The second text is the row of dots. Its left edge is the start plus the measured width of
    // "Court", with a small tolerance for floating-point sums.
    EXPECT_NEAR(after.Record().Texts()[1]->Rect.left(), 100 + after.TextWidth(QStringLiteral("Court")), 0.01);
}

} // namespace

namespace {

// A plain TEST, since loading a picture needs neither a tournament nor a report.
TEST(ScoreSheetPictureTest, PicturesAreReadAsRasterPicturesOnly)
{
    QTemporaryDir dir;
    // Writes the bytes unchanged and returns the full path. The QFile closes when the lambda ends,
    // so the content is on disk before anything loads it.
    const auto write = [&dir](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    // No format is given, so Qt takes PNG from the file's extension.
    ASSERT_TRUE(red.save(png));
    // A raster picture under another extension is still read by its content.
    const QString renamed = write("header.jpg", [&] {
        QFile file(png);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }());
    const QString svg = write("logo.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                                         "<rect width=\"10\" height=\"10\"/></svg>");
    const QString broken = write("footer.jpg", "not a picture");

    EXPECT_EQ(LoadRasterPicture(png).size(), QSize(4, 2));
    // Blanks around the path are removed before the file is opened.
    EXPECT_EQ(LoadRasterPicture(QStringLiteral("  ") + renamed + QStringLiteral(" ")).size(), QSize(4, 2));
    // An SVG is refused although it is a well-formed picture; like the broken, missing and folder
    // paths, it gives a null image and no error.
    EXPECT_TRUE(LoadRasterPicture(svg).isNull());
    EXPECT_TRUE(LoadRasterPicture(broken).isNull());
    EXPECT_TRUE(LoadRasterPicture(dir.filePath(QStringLiteral("missing.jpg"))).isNull());
    EXPECT_TRUE(LoadRasterPicture(QString()).isNull());
    EXPECT_TRUE(LoadRasterPicture(dir.path()).isNull()) << "a folder";
}

} // namespace
