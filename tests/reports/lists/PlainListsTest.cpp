// The plain lists: rows filled from their records in order, group headings, the club total, and each list
// written to PDF and read back, and shown in the preview window.
#include "reports/lists/PlainLists.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Folders.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvanePrev.h"
#include "reports/framework/QROrvanePreview.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfTools.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The tests build a small tournament in T, hand a list of its records to a report, and check the
// outcome on two levels: the texts recorded on the printer's pages and the text pdftotext reads
// back from an exported PDF. Each report goes through Init with its records, then Prepare, and
// only then can Texts or PdfPages read it, since both work on what Prepare left in the report's
// printer. The last test takes the same kind of report into the preview window instead.
class PlainListsTest : public ::testing::Test {
  protected:
    // The event type defaults to singles; tests that need doubles pass gtDoubles.
    TEvent* AddEvent(const QString& name, int type = gtSingles)
    {
        TEvent* event = T.Events->Add();
        event->FName = name;
        event->FEventType = type;
        // Count is read after Add has grown the collection, so the numbers start at 1: a test's
        // first event gets 1 and its second 2.
        event->FID = T.Events->Count();
        return event;
    }
    TDraw* AddDraw(TEvent* event, const QString& name, int drawType, int consolation = 0)
    {
        TDraw* draw = T.Draws->Add();
        draw->FName = name;
        // The type arrives as a plain int and is cast without a range check, so callers should
        // pass one of the dt constants.
        draw->FDrawType = TDrawType(drawType);
        draw->FConsolation = consolation;
        draw->SetEvent(event);
        return draw;
    }
    // Without a club the player stays unattached, which is what the "<None>" row and the blank
    // club column are tested with. The gender shows in the partner wanted list, where 2 prints as
    // F and 0 as a blank.
    TPlayer* AddPlayer(const QString& name, TClub* club = nullptr, int gender = 1)
    {
        TPlayer* p = T.Players->Add();
        p->FName = name;
        p->FGender = gender;
        if (club)
            p->SetClub(club);
        return p;
    }
    TClub* AddClub(const QString& name)
    {
        TClub* club = T.Clubs->Add();
        club->FName = name;
        return club;
    }
    // The font family has to be set before Prepare, because the texts are laid out and recorded
    // there. The result is the number of pages, which tests compare with the page count of the
    // PDF.
    static int Prepare(TListReportBase& report)
    {
        report.UseFontFamily(QStringLiteral("DejaVu Sans"));
        return report.Prepare();
    }
    // The texts of page 1 after the header block (title and tournament lines).
    static QStringList Texts(TListReportBase& report, int page = 1) { return PageTexts(report.QRPrinter(), page); }
    // The PDF of the prepared report as text, pages split.
    QStringList PdfPages(TListReportBase& report)
    {
        // The name is the same on every call, so a test that exports twice works with the latest
        // file. The temporary directory is removed together with the fixture.
        const QString file = Dir.filePath(QStringLiteral("list.pdf"));
        // EXPECT is used here because the fatal ASSERT macros need a function returning void. A
        // failed export or a missing tool is therefore recorded and the code runs on; the caller's
        // ASSERT on the number of pages then ends the test.
        EXPECT_TRUE(ExportReportToPdf(report.QRPrinter(), file));
        const PdfToolResult text = PdfText(file);
        EXPECT_TRUE(text.Ran) << "pdftotext (poppler-utils) must be installed";
        // The document is titled with the list's own title, as its pages are headed, not the program's.
        EXPECT_EQ(PdfInfoField(PdfInfo(file), QStringLiteral("Title")),
                  report.QROrvaneHeader1->ReportTitle.simplified());
        EXPECT_NE(PdfInfoField(PdfInfo(file), QStringLiteral("Title")), ApplicationTitle());
        // The PDF's fonts join "fi" and "fl" into one glyph, which the text read-back keeps.
        QString output = text.Output;
        // Without this a search for "Qualification" would miss, as its "fi" comes back as the
        // single character U+FB01.
        output.replace(QChar(0xFB01), QStringLiteral("fi")).replace(QChar(0xFB02), QStringLiteral("fl"));
        // pdftotext closes each page with a form feed, which would leave an empty string after the
        // last page; SkipEmptyParts drops it, so one page gives a list of size 1. A page without
        // any text at all would also vanish from the count.
        return output.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    }
    // Whether the texts appear in this order in the text.
    static bool InOrder(const QString& text, const QStringList& items)
    {
        // Position from which the next item is searched. Other text may lie between the items, and
        // an empty item list counts as in order.
        qsizetype at = 0;
        for (const QString& item : items) {
            at = text.indexOf(item, at);
            if (at < 0)
                return false;
            // Moving past the match keeps items from overlapping and makes a repeated item need a
            // second occurrence: the notes test lists "Modified:" twice and so needs two of them,
            // each before its own note.
            at += item.size();
        }
        return true;
    }

    // As a fixture member it outlives the reports and record lists local to a test, which point at
    // its records. Every test gets a new fixture, so IDs and collections start afresh.
    TTournament T;
    QTemporaryDir Dir;
};

TEST_F(PlainListsTest, DrawListGroupsTheDrawsUnderTheirEventAndLeavesEmptyColumnsEmpty)
{
    TEvent* singles = AddEvent(QStringLiteral("Boys Singles"));
    TEvent* doubles = AddEvent(QStringLiteral("Girls Doubles"), gtDoubles);
    // This draw carries both optional values, a consolation type and a play-off size, while the
    // other two leave them at their defaults, so filled and empty columns are seen in one list.
    TDraw* main = AddDraw(singles, QStringLiteral("Main"), dtElimination, ctFirstRound);
    main->FPlayOffSize = 4;
    TDraw* pool = AddDraw(singles, QStringLiteral("Pool A"), dtRoundRobin);
    TDraw* other = AddDraw(doubles, QStringLiteral("Final"), dtElimination);
    // The rows follow the order of this list, so both singles draws are added side by side to come
    // under one heading.
    TDrawList draws;
    for (TDraw* d : {main, pool, other})
        draws.Add(d);

    TqrDraws report;
    report.Init(&draws);
    ASSERT_EQ(Prepare(report), 1);
    const QStringList texts = Texts(report);
    // Joining the texts with bars lets one string show neighbouring cells together, and an empty
    // cell appears as two bars in a row.
    EXPECT_TRUE(InOrder(texts.join(QLatin1Char('|')),
                        {singles->FullName(), QStringLiteral("Main"), QStringLiteral("Elimination"), QStringLiteral("4"),
                         QStringLiteral("First Round"), QStringLiteral("Pool A"), QStringLiteral("Round Robin"),
                         doubles->FullName(), QStringLiteral("Final")}))
        << texts.join(QLatin1Char('|')).toStdString();
    // One heading per event, however many draws it has.
    EXPECT_EQ(texts.count(singles->FullName()), 1);
    // Play-off sizes of 0 and the qualification column print nothing.
    EXPECT_TRUE(texts.join(QLatin1Char('|')).contains(QStringLiteral("|Pool A|0||Round Robin||||")));

    // The PDF check also covers the title and column headings, which must stand before the first
    // event heading.
    const QStringList pages = PdfPages(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("Draws"), QStringLiteral("Name"), QStringLiteral("Qualification"),
                                   singles->FullName(), QStringLiteral("Main"), QStringLiteral("Pool A"),
                                   doubles->FullName(), QStringLiteral("Final")}))
        << pages[0].toStdString();
}

TEST_F(PlainListsTest, ClubListCountsThePlayersWithoutClubOnlyWhenThereAreAny)
{
    TClub* alpha = AddClub(QStringLiteral("TC Alpha"));
    TClub* beta = AddClub(QStringLiteral("TC Beta"));
    TClub* gamma = AddClub(QStringLiteral("TC Gamma"));
    // Two players for Alpha and one each for Beta and Gamma make the expected total 2 + 1 + 1 = 4.
    AddPlayer(QStringLiteral("Ames"), alpha);
    AddPlayer(QStringLiteral("Baker"), alpha);
    AddPlayer(QStringLiteral("Clark"), beta);
    AddPlayer(QStringLiteral("Dunn"), gamma);
    TClubList clubs;
    for (TClub* c : {alpha, beta, gamma})
        clubs.Add(c);
    {
        // The report lives in its own block, so it is gone before the club list is extended below
        // for the second run.
        TqrClubList report;
        report.Init(&clubs);
        ASSERT_EQ(Prepare(report), 1);
        const QString row = Texts(report).join(QLatin1Char('|'));
        EXPECT_FALSE(row.contains(QStringLiteral("<None>")));
        // Name and count are matched as one text, such as "TC Alpha|2", so a count printed beside
        // the wrong club fails.
        EXPECT_TRUE(InOrder(row, {QStringLiteral("TC Alpha|2"), QStringLiteral("TC Beta|1"), QStringLiteral("TC Gamma|1"),
                                  QStringLiteral("total|4")}))
            << row.toStdString();
    }
    AddPlayer(QStringLiteral("Evans"));
    AddPlayer(QStringLiteral("Frank"));
    // A null entry stands for the players without a club and prints as "<None>". With Evans and
    // Frank its count is 2, which lifts the total from 4 to 6.
    clubs.Add(nullptr);
    TqrClubList report;
    report.Init(&clubs);
    ASSERT_EQ(Prepare(report), 1);
    EXPECT_EQ(report.Total(), 6);
    const QStringList pages = PdfPages(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("Clubs"), QStringLiteral("TC Alpha"), QStringLiteral("TC Gamma"),
                                   QStringLiteral("<None>"), QStringLiteral("2"), QStringLiteral("total"),
                                   QStringLiteral("6")}))
        << pages[0].toStdString();

    // An empty list prints its headings and a total of 0.
    TClubList none;
    TqrClubList empty;
    empty.Init(&none);
    ASSERT_EQ(Prepare(empty), 1);
    EXPECT_TRUE(InOrder(Texts(empty).join(QLatin1Char('|')), {QStringLiteral("Players"), QStringLiteral("total|0")}));
}

TEST_F(PlainListsTest, PartnerWantedPrintsGenderClubAndCountryOrBlanks)
{
    TEvent* doubles = AddEvent(QStringLiteral("Mixed"), gtDoubles);
    TClub* club = AddClub(QStringLiteral("TC Alpha"));
    TPlayer* ames = AddPlayer(QStringLiteral("Ames"), club, 2);
    // Baker has no club and gender 0, so the row checks the blanks, while Ames fills both columns.
    TPlayer* baker = AddPlayer(QStringLiteral("Baker"), nullptr, 0);
    TEntryList entries;
    // Each entry gets a first player only, so both lack a partner.
    for (TPlayer* p : {ames, baker}) {
        TEntry* e = T.Entries->Add();
        e->SetEvent(doubles);
        e->SetPlayer1(p);
        entries.Add(e);
    }
    TqrPartnerWanted report;
    report.Init(&entries);
    ASSERT_EQ(Prepare(report), 1);
    // Read after Prepare, so it is the orientation the pages were prepared with.
    EXPECT_EQ(report.Page.Orientation, QPageLayout::Landscape);
    const QString row = Texts(report).join(QLatin1Char('|'));
    // Blank cells print as a single space and not as an empty text, hence "| | | " after Baker's
    // name. Ames has F and a club, with only the country blank.
    EXPECT_TRUE(InOrder(row, {ames->FormatName() + QStringLiteral("|F|TC Alpha| "), baker->FormatName() + QStringLiteral("| | | ")}))
        << row.toStdString();
    const QStringList pages = PdfPages(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("Partner Wanted"), QStringLiteral("Gender"), ames->FormatName(),
                                   QStringLiteral("TC Alpha"), baker->FormatName()}));
}

TEST_F(PlainListsTest, StrengthLeavesAnUnrankedEventsAverageEmptyUnderTheOverviewTitle)
{
    TEvent* ranked = AddEvent(QStringLiteral("Open"));
    ranked->FNumRanked = 3;
    ranked->FGrading = 7;
    // The ranking fields stay untouched here. The row is expected to read "Novice", an empty text
    // and 0, whereas the row of the ranked event shows its 3 and 7 side by side.
    TEvent* unranked = AddEvent(QStringLiteral("Novice"));
    TEventList events;
    events.Add(ranked);
    events.Add(unranked);
    TqrStrength report;
    report.Init(&events);
    ASSERT_EQ(Prepare(report), 1);
    const QString row = Texts(report).join(QLatin1Char('|'));
    EXPECT_TRUE(row.contains(QStringLiteral("Novice||0|")) || row.endsWith(QStringLiteral("Novice||0|")))
        << row.toStdString();
    EXPECT_TRUE(row.contains(QStringLiteral("|3|7"))) << row.toStdString();
    const QStringList pages = PdfPages(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("Tournament Overview"), QStringLiteral("Avg Rank"),
                                   QStringLiteral("Open"), QStringLiteral("Novice")}));
}

TEST_F(PlainListsTest, OverviewTakesTheSportsColumnWordsAndPrintsTheAverageWithTwoDecimals)
{
    // A reference to the tournament's own list, so the row added next belongs to T and not to the
    // test.
    TEventInfoList& rows = *T.EventInfoList;
    TEventInfo* row = rows.Add();
    row->FEventName = QStringLiteral("Men's Singles");
    row->FNumEntries = 16;
    row->FGames = 42;
    row->FAvgMinutes = 12.5;
    TqrOverview report;
    // Both captions are set before Prepare so that they land in the heading row, between
    // "Walkovers" and "Minutes".
    report.SetsCaption = QStringLiteral("Games");
    report.GamesCaption = QStringLiteral("Points");
    report.Init(&rows);
    ASSERT_EQ(Prepare(report), 1);
    const QString text = Texts(report).join(QLatin1Char('|'));
    // Read against the headings, 42 from FGames stands under "Points", the untouched minutes print
    // as 0, and the average 12.5 is padded to 12.50.
    EXPECT_TRUE(InOrder(text, {QStringLiteral("Walkovers|Games|Points|Minutes|Avg."), QStringLiteral("Men's Singles|16|"),
                               QStringLiteral("|42|0|12.50")}))
        << text.toStdString();
    const QStringList pages = PdfPages(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("Tournament Overview"), QStringLiteral("Points"),
                                   QStringLiteral("Men's Singles"), QStringLiteral("12.50")}));
}

TEST_F(PlainListsTest, NotesStrikeOutTheTimeOfACheckedNote)
{
    TPlayer* ames = AddPlayer(QStringLiteral("Ames"));
    ames->FPhone = QStringLiteral("555-1234");
    TNote* open = T.Notes->Add();
    open->FPlayer = ames;
    open->FNote = QStringLiteral("Call about the shuttles");
    open->FTimeStamp = EncodeDateTime(2026, 5, 1, 9, 30, 0, 0);
    TNote* done = T.Notes->Add();
    // Only this note is checked, and it comes second in the list, so its time must be the last one
    // collected below.
    done->FChecked = true;
    done->FNote = QStringLiteral("Book the hall");
    done->FTimeStamp = EncodeDateTime(2026, 5, 2, 10, 0, 0, 0);
    TNoteList notes;
    notes.Add(open);
    notes.Add(done);
    TqrNotes report;
    report.Init(&notes);
    ASSERT_EQ(Prepare(report), 1);
    std::vector<bool> struck;
    // Collects the strike-out flag of each text that looks like a date or time, leaving out the
    // "Modified" labels, which contain a colon too. Header lines may match as well, so only the
    // last two flags are judged: the open note's, then the checked one's.
    for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
        if (op->Text.contains(QStringLiteral("2026")) || op->Text.contains(QStringLiteral(":")))
            if (!op->Text.startsWith(QStringLiteral("Modified")))
                struck.push_back(op->Font.strikeOut());
    // Must be an ASSERT, because size() - 2 below would wrap around to a huge index with fewer
    // than two flags.
    ASSERT_GE(struck.size(), 2u);
    EXPECT_FALSE(struck[struck.size() - 2]);
    EXPECT_TRUE(struck.back());
    const QStringList pages = PdfPages(report);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(InOrder(pages[0], {QStringLiteral("Notes"), ames->FormatName(), QStringLiteral("555-1234"),
                                   QStringLiteral("Modified:"), QStringLiteral("Call about the shuttles"),
                                   QStringLiteral("Modified:"), QStringLiteral("Book the hall")}))
        << pages[0].toStdString();
}

TEST_F(PlainListsTest, AListOfManyDrawsOpensInThePreviewOnItsFirstPage)
{
    TEvent* event = AddEvent(QStringLiteral("Open"));
    TDrawList draws;
    for (int i = 0; i < 120; ++i)
        draws.Add(AddDraw(event, QStringLiteral("Draw %1").arg(i + 1), dtElimination));
    TqrDraws report;
    report.Init(&draws);
    // QPointer turns null by itself if the window is destroyed on closing, in which case the
    // delete at the end acts on null and does nothing.
    QPointer<TQROrvanePreview> window = TQROrvanePreview::CreatePreview(nullptr, report);
    window->ShowPreview();
    // Taken from the window after it is shown; this test does not call Prepare itself. The exact
    // number depends on the layout, so only more than one page is required and the label is
    // compared with the same number.
    const int pages = window->PageCount();
    EXPECT_GT(pages, 1);
    // The label is found by its object name, so renaming it in the window breaks this lookup.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("dxBarStatic2"))->text(),
              QStringLiteral("Page 1 of %1").arg(pages));
    window->close();
    delete window.data();
}

} // namespace
