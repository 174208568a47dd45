// The federation's entry, player and withdrawal lists on the recording canvas: rows per page and the padding
// to whole pages, the numbers of empty rows, the nation groups of the national-ranking list, the partner's
// line of a doubles row, the labels laid out from the columns with the filler column, the footers per
// edition, the withdrawal report without rows, and each report written as a PDF.
#include "federation/QVFListColumns.h"
#include "federation/ReportQVFList.h"
#include "model/finance/Summaries.h"
#include "model/players/Officials.h"
#include "platform/system/Edition.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"
#include "reports/framework/QROrvanePrev.h"
#include "tests/model/ModelFixture.h"
#include "tests/support/ListReport.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"

#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Passed as the orientation argument of the report builders. It decides how many rows a page
// holds: 32 singles rows in portrait, 20 in landscape.
constexpr int Portrait = 0;
constexpr int Landscape = 1;

// Layout pixels (96 to the inch) in tenths of a millimetre, the unit of the labels' positions.
double LayoutTenths(int pixels)
{
    // For example, 96 pixels are one inch or 254 tenths, and a row of 23 pixels is about 61
    // tenths. Band heights are in whole millimetres, so comparisons with them divide by 10 again.
    return PixelsToMM(pixels) * 10;
}

// A test picks an edition, makes an event, fills Entries and List, and has EntryReport build the
// report from them. Labels, frames and row counts can be checked straight after that, but the
// printed texts exist only once Prepare has recorded the pages. ColumnTexts and AllTexts read
// those recorded pages, so they must come after Prepare.
class QVFListReportTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Columns = std::make_unique<TReportColumns>(T.get());
    }

    TEvent* MakeEvent(int gender, int gameType)
    {
        // UseColumns and the column builders look columns up in this catalogue, so MakeEvent has
        // to run before them.
        T->EntryColumns->InitEntryColumns();
        TEvent* event = T->Events->Add();
        event->FName = gameType == gtDoubles ? "Men's Doubles" : "Men's Singles";
        event->FGender = gender;
        event->FEventType = gameType;
        return event;
    }

    TPlayer* Player(const QString& name, const QString& firstName)
    {
        TPlayer* p = AddPlayer(name, 1);
        p->FFirstName = firstName;
        return p;
    }

    // count entries of new players "Player01", "Player02", ... (with partners "Second01" ... in doubles).
    void AddEntries(TEvent* event, int count)
    {
        for (int i = 1; i <= count; ++i) {
            // The number is padded to two digits, so 3 gives "Player03" and 31 gives "Player31".
            // Counting restarts at 01 with every call, so a second call without clearing Entries
            // would repeat the names.
            const QString n = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
            TPlayer* partner = event->IsDoubles() ? Player("Second" + n, "S") : nullptr;
            Entries.Add(AddEntry(event, Player("Player" + n, "F"), partner));
        }
    }

    // The catalogue columns of the IDs, listed in that order.
    void UseColumns(std::initializer_list<int> ids)
    {
        // Only the list is emptied. Columns keeps those added by earlier calls, which does no harm
        // because the report is laid out from List.
        List.Clear();
        for (int id : ids)
            List.Add(Columns->AddColumn(T->EntryColumns->ItemByID(id)));
    }

    std::unique_ptr<TqrQVFList> EntryReport(const TEvent* event, int type, int orientation,
                                            const QString& title = "Sign In Sheet")
    {
        // The rows, padding included, are worked out here and not in Prepare, so Entries, its
        // FStage and List must be complete before this call. The deadline text is empty and
        // switched off.
        auto report = MakeEntryReport(event, type, {}, "Centre Court", EncodeDate(2026, 5, 1), false, orientation,
                                      "Referee", title, List, &Entries);
        report->UseFontFamily(QStringLiteral("DejaVu Sans"));
        return report;
    }

    // The non-blank texts printed inside the label's column on the page, top to bottom, below the captions.
    static QStringList ColumnTexts(const TQuickRep& report, int page, const TQVFListLabel* label)
    {
        const TQRPrinter& printer = report.QRPrinter();
        // A label's Left is in tenths of a millimetre from the margin, while the margin itself is
        // in millimetres, hence the factor 10. XSize then converts the sum to the units of the
        // recorded rectangles.
        const double left = printer.XSize(report.Page.LeftMargin * 10 + label->Left);
        const double right = printer.XSize(report.Page.LeftMargin * 10 + label->Left + label->Width);
        std::vector<const TCanvasOp*> inside;
        for (const TCanvasOp* op : printer.Page(page).Texts()) {
            const double x = op->Rect.center().x();
            // A text belongs to the column that holds its centre, so its own width and alignment
            // do not matter. The right edge is excluded, which keeps a text on a shared border
            // from counting twice. The size of 8 points selects the cells, as the captions are set
            // in 7.
            if (x >= left && x < right && !op->Text.trimmed().isEmpty() && op->Font.pointSize() == 8)
                inside.push_back(op);
        }
        // The sort is stable, so texts at the same height stay in the order they were recorded.
        std::stable_sort(inside.begin(), inside.end(),
                         [](const TCanvasOp* a, const TCanvasOp* b) { return a->Rect.top() < b->Rect.top(); });
        QStringList texts;
        for (const TCanvasOp* op : inside)
            texts << op->Text.trimmed();
        return texts;
    }

    static QStringList AllTexts(const TQuickRep& report)
    {
        QStringList texts;
        for (int page = 1; page <= report.QRPrinter().RecordedPages(); ++page)
            texts << PageTexts(report.QRPrinter(), page);
        return texts;
    }

    static QStringList Numbers(int from, int to)
    {
        QStringList numbers;
        // Both ends are included; if from is greater than to, the list is empty.
        for (int i = from; i <= to; ++i)
            numbers << QString::number(i);
        return numbers;
    }

    std::unique_ptr<TReportColumns> Columns;
    TReportColumnList List;
    TEntryList Entries;
};

TEST_F(QVFListReportTest, SignInSheetsHoldTheirRowsPerPage)
{
    struct Case {
        int Edition;
        int Orientation;
        int GameType;
        // Counts entries, not printed lines. A doubles entry takes two lines, so its page holds
        // half as many: 10 instead of 20, or 16 instead of 32.
        int Rows;
    };
    // The general edition prints both footers: its pages have the least room.
    const Case cases[] = {
        {6, Landscape, gtSingles, 20}, {6, Landscape, gtDoubles, 10}, {6, Portrait, gtSingles, 32},
        {6, Portrait, gtDoubles, 16},  {0, Landscape, gtSingles, 20}, {0, Portrait, gtDoubles, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "edition " << c.Edition << " orientation " << c.Orientation << " type "
                                        << c.GameType);
        // Lives until the end of the pass, so the edition is in force while the report is built as
        // well as while it is prepared.
        const ScopedEdition edition(c.Edition);
        Entries.Clear();
        TEvent* event = MakeEvent(gdMen, c.GameType);
        Columns->Clear();
        CreateSignInColumns(event, *Columns, *T->EntryColumns, 1);
        ListReportColumns(*Columns, List);
        // One row more than a page and a half: padded to two whole pages.
        AddEntries(event, c.Rows + c.Rows / 2 + 1);
        auto report = EntryReport(event, 1, c.Orientation);
        EXPECT_EQ(report->MaxLinesPerPage, c.Rows);
        // With 20 rows a page there are 20 + 10 + 1 = 31 entries, padded to 40. Portrait doubles
        // have 16 + 8 + 1 = 25, padded to 32.
        EXPECT_EQ(int(report->Rows().size()), 2 * c.Rows);
        ASSERT_EQ(report->Prepare(), 2);
        const TQVFListLabel* number = report->CellLabels.front();
        EXPECT_EQ(ColumnTexts(*report, 1, number), Numbers(1, c.Rows));
        // Numbering runs on across the page break and through the padding: with 20 rows a page,
        // the second page shows 21 to 40 although the last entry is number 31.
        EXPECT_EQ(ColumnTexts(*report, 2, number), Numbers(c.Rows + 1, 2 * c.Rows));
        // The last entry stands on the second page, followed by empty rows.
        const auto name = *std::find_if(report->CellLabels.begin(), report->CellLabels.end(),
                                        [](const TQVFListLabel* label) { return label->Tag == 55; });
        // The partner's name is printed in the same horizontal span as the player's, so in doubles
        // the lowest text of this column is the last partner, "Second31" style, not "Player31".
        const QStringList names = ColumnTexts(*report, 2, name);
        // Must stop the test here, since back() on an empty list is undefined.
        ASSERT_FALSE(names.isEmpty());
        const QString last = c.GameType == gtDoubles ? QStringLiteral("Second%1") : QStringLiteral("Player%1");
        EXPECT_EQ(names.back(), last.arg(c.Rows + c.Rows / 2 + 1, 2, 10, QLatin1Char('0')));
    }
}

TEST_F(QVFListReportTest, EmptyRowsOfAChipListShowTheirNumbers)
{
    const ScopedEdition edition(6);
    TEvent* event = MakeEvent(gdMen, gtSingles);
    TStage* stage = T->Stages->Add();
    stage->SetEvent(event);
    stage->FStageType = stMainDraw;
    AddEntries(event, 5);
    // Chips start at 11 so that they differ from the row numbers 1 to 5, and the check below can
    // tell which of the two was printed.
    for (int i = 0; i < 5; ++i)
        OnStage(Entries.GetEntry(i), stage)->FChip = 11 + i;
    Entries.FStage = stage;
    List.Add(Columns->AddColumn(T->EntryColumns->ItemByID(1)));
    CreateChipListColumns(event, *Columns, *T->EntryColumns, 0);
    // Starts at 1 because the number column at index 0 was listed by hand above; starting at 0
    // would list it twice.
    for (int i = 1; i < Columns->Count(); ++i)
        List.Add(Columns->GetItem(i));

    auto report = EntryReport(event, 2, Portrait, "Chip List");
    ASSERT_EQ(report->Prepare(), 1);
    EXPECT_EQ(int(report->Rows().size()), 32);
    EXPECT_EQ(ColumnTexts(*report, 1, report->CellLabels[0]), Numbers(1, 32));
    ASSERT_EQ(report->CellLabels[1]->Tag, 201);
    // Rows 1 to 5 hold entries and print their chips 11 to 15. Rows 6 to 32 are padding and print
    // their own row number in the chip column, so the column reads 11 to 15 and then 6 to 32.
    EXPECT_EQ(ColumnTexts(*report, 1, report->CellLabels[1]), Numbers(11, 15) + Numbers(6, 32));
    EXPECT_EQ(ColumnTexts(*report, 1, report->CellLabels[2]).size(), 5) << "empty rows leave the names blank";
}

TEST_F(QVFListReportTest, TheNationalRankingListGroupsByRankingCountryWithoutPadding)
{
    const ScopedEdition edition(6);
    TEvent* event = MakeEvent(gdMen, gtSingles);
    AddEntries(event, 8);
    // One code per entry, in list order. The last entry gets no ranking country, to see what
    // grouping does with it.
    const char* codes[] = {"BEL", "BEL", "BEL", "NED", "NED", "NED", "FRA", nullptr};
    QHash<QString, TCountry*> countries;
    for (int i = 0; i < 8; ++i) {
        if (!codes[i])
            continue;
        // Looking up a new code inserts a null pointer, and the reference lets the lines below
        // fill it in. Entries with the same code thus share one country object.
        TCountry*& country = countries[codes[i]];
        if (!country) {
            country = T->Countries->Add();
            country->FCode = codes[i];
        }
        Entries.GetEntry(i)->FPlayer1->FRankingCountry = country;
    }
    CreateNationalRankingColumns(event, *Columns, *T->EntryColumns, 0);
    ListReportColumns(*Columns, List);

    auto report = EntryReport(event, 99, Portrait, "National Ranking");
    EXPECT_EQ(int(report->Rows().size()), 8) << "not padded";
    EXPECT_GT(report->QRGroup1->Height, 0);
    ASSERT_EQ(report->Prepare(), 1);
    ASSERT_EQ(report->GroupLabels.size(), report->CellLabels.size());
    ASSERT_EQ(report->GroupLabels[0]->Tag, 902);
    ASSERT_EQ(report->GroupLabels[1]->Tag, 901);
    // The group rows print bold: the only bold texts of the chip-range and nation columns.
    QStringList ranges;
    QStringList nations;
    for (const TCanvasOp* op : report->QRPrinter().Page(1).Texts()) {
        if (!op->Font.bold() || op->Text.trimmed().isEmpty())
            continue;
        const double x = op->Rect.center().x();
        const TQRPrinter& printer = report->QRPrinter();
        // Uses the same half-open column test as ColumnTexts, which cannot serve here because it
        // does not tell bold texts from the others.
        const auto inside = [&](const TQVFListLabel* label) {
            return x >= printer.XSize(report->Page.LeftMargin * 10 + label->Left) &&
                   x < printer.XSize(report->Page.LeftMargin * 10 + label->Left + label->Width);
        };
        if (op->Font.pointSize() != 8)
            continue;
        if (inside(report->GroupLabels[0]))
            ranges << op->Text.trimmed();
        else if (inside(report->GroupLabels[1]))
            nations << op->Text.trimmed();
    }
    // Three BEL entries take places 1 to 3, three NED entries 4 to 6, and the single FRA entry
    // prints as "7", not "7-7". The eighth entry, without a country, is among the eight rows but
    // gets no group line.
    EXPECT_EQ(ranges, (QStringList{"1-3", "4-6", "7"}));
    EXPECT_EQ(nations, (QStringList{"BEL (3)", "NED (3)", "FRA (1)"}));
}

TEST_F(QVFListReportTest, TheSecondLineOfADoublesRowShowsThePartnerButNotTheTeamValues)
{
    const ScopedEdition edition(0);
    TEvent* event = MakeEvent(gdMen, gtDoubles);
    AddEntries(event, 1);
    TEntry* entry = Entries.GetEntry(0);
    entry->FAcceptTieBreak = 7;
    entry->FAcceptType = acMain;
    entry->FAcceptPosition = 3;
    // Player and partner are given opposite values, so a second line that repeated the player's
    // data would show up in the checks.
    entry->FPlayer1->FValidated = true;
    entry->FPlayer2->FValidated = false;
    entry->FPlayer2->FRanking1 = 44;
    UseColumns({1, 57, 55, 35, 24, 29, 40});

    auto report = EntryReport(event, 7, Landscape, "Main Draw Roster");
    ASSERT_EQ(report->CellLabels.size(), 8u) << "seven columns and the filler";
    ASSERT_EQ(report->SecondLineLabels.size(), 8u);
    std::vector<int> tags;
    for (const TQVFListLabel* label : report->SecondLineLabels)
        tags.push_back(label->Tag);
    // A label of the second line carries its column's ID plus 1000, so 55 becomes 1055. The filler
    // keeps 0.
    EXPECT_EQ(tags, (std::vector<int>{1001, 1057, 1055, 1035, 1024, 1029, 1040, 0}));
    ASSERT_EQ(report->Prepare(), 1);

    // The argument is a position in the UseColumns call above, not an ID: 1 stands for column 57,
    // 2 for 55, 3 for 35, 4 for 24 and 5 for 29.
    const auto lines = [&](int column) { return ColumnTexts(*report, 1, report->CellLabels[size_t(column)]); };
    EXPECT_EQ(lines(2).mid(0, 2), (QStringList{"Player01", "Second01"}));
    EXPECT_EQ(lines(1).mid(0, 1), (QStringList{"X"})) << "the unvalidated partner is flagged, the player not";
    // The ranking was set for the partner only. ColumnTexts skips blanks, so the partner's 44
    // comes first although it stands on the second line.
    EXPECT_EQ(lines(3).mid(0, 1), (QStringList{"44"}));
    EXPECT_EQ(lines(4).mid(0, 1), (QStringList{"7"})) << "the team's tie-break prints once";
    const QStringList order = lines(5);
    ASSERT_FALSE(order.isEmpty());
    // Counts the first text within its own column, so the check holds whatever wording the order
    // has: a repeat on the partner's line would make it 2.
    EXPECT_EQ(order.count(order.front()), 1) << "the team's order prints once";
    // The second line of a row hangs under the first, its frame open at the top.
    const TQVFListLabel* first = report->CellLabels[2];
    const TQVFListLabel* second = report->SecondLineLabels[2];
    EXPECT_EQ(second->Left, first->Left);
    EXPECT_DOUBLE_EQ(second->Top, first->Top + first->Height);
    // Only one of the two touching edges is drawn: the upper label has a thin dashed bottom and
    // the lower one no top. The solid line of width 3 comes below the partner and closes the
    // entry.
    EXPECT_EQ(first->OrvaneFrame().Bottom().Width(), 1);
    EXPECT_EQ(first->OrvaneFrame().Bottom().Style(), psDash);
    EXPECT_EQ(second->OrvaneFrame().Top().Width(), 0);
    EXPECT_EQ(second->OrvaneFrame().Bottom().Width(), 3);
    // The band must be as high as both lines together, 2 x 23 pixels or about 12.2 mm.
    EXPECT_DOUBLE_EQ(report->DetailBand1->Height, 2 * LayoutTenths(23) / 10);
}

TEST_F(QVFListReportTest, LabelsAreLaidOutFromTheColumns)
{
    const ScopedEdition edition(6);
    TEvent* event = MakeEvent(gdMen, gtSingles);
    UseColumns({1, 55, 26});
    auto report = EntryReport(event, 1, Portrait);
    // Three columns plus the filler, which closes the gap up to the edge of the band.
    ASSERT_EQ(report->CaptionLabels.size(), 4u);
    ASSERT_EQ(report->CellLabels.size(), 4u);
    EXPECT_TRUE(report->SecondLineLabels.empty());
    EXPECT_TRUE(report->GroupLabels.empty());
    EXPECT_EQ(report->QRGroup1->Height, 0);

    // Column widths in pixels. Summed up as the loop goes, they put the columns at 0, 30 and 185
    // pixels, so a wrong width also shifts the columns after it.
    const int widths[] = {30, 155, 50};
    double x = 0;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TQVFListLabel* caption = report->CaptionLabels[size_t(i)];
        const TQVFListLabel* cell = report->CellLabels[size_t(i)];
        EXPECT_DOUBLE_EQ(caption->Left, x);
        EXPECT_DOUBLE_EQ(cell->Left, x);
        EXPECT_DOUBLE_EQ(cell->Width, LayoutTenths(widths[i]));
        EXPECT_DOUBLE_EQ(caption->Height, LayoutTenths(36));
        EXPECT_DOUBLE_EQ(cell->Height, LayoutTenths(23));
        EXPECT_EQ(caption->Font.pointSize(), 7);
        EXPECT_EQ(cell->Font.pointSize(), 8);
        EXPECT_EQ(cell->Font.bold(), i == 0) << "the first column is bold";
        // Captions are centred whatever their cells do; the number cells further down are
        // right-aligned and the names left-aligned.
        EXPECT_EQ(caption->Alignment, Qt::AlignHCenter);
        EXPECT_EQ(caption->OrvaneFrame().Top().Width(), 8);
        EXPECT_EQ(caption->OrvaneFrame().Bottom().Width(), 8);
        // Width 8 marks the outer edge of the table and 3 the lines inside it, so only the first
        // column has the heavy left side.
        EXPECT_EQ(caption->OrvaneFrame().Left().Width(), i == 0 ? 8 : 3);
        EXPECT_EQ(cell->OrvaneFrame().Left().Width(), i == 0 ? 8 : 3);
        EXPECT_EQ(cell->OrvaneFrame().Right().Width(), 3);
        EXPECT_EQ(cell->OrvaneFrame().Bottom().Width(), 3);
        x += LayoutTenths(widths[i]);
    }
    EXPECT_EQ(report->CellLabels[0]->Tag, 1);
    EXPECT_EQ(report->CellLabels[2]->Tag, 26);
    EXPECT_EQ(report->CellLabels[0]->Alignment, Qt::AlignRight);
    EXPECT_EQ(report->CellLabels[1]->Alignment, Qt::AlignLeft);
    EXPECT_EQ(report->CaptionLabels[2]->Caption, "Sign In\nNat.Rank\n7 day");
    EXPECT_EQ(report->QROrvaneHeader1->ReportTitle, "") << "set when the report runs";
    // The title is already in capitals once the report is built, while the header takes its own
    // copy only during the run.
    EXPECT_EQ(report->Title, "SIGN IN SHEET");

    ASSERT_GE(report->Prepare(), 1);
    const QStringList texts = PageTexts(report->QRPrinter(), 1);
    // The caption's lines print one under the other.
    EXPECT_TRUE(texts.join('|').contains("Sign In|Nat.Rank|7 day")) << texts.join('|').toStdString();
}

TEST_F(QVFListReportTest, AFillerColumnClosesNarrowColumnsAtTheBandsEdge)
{
    const ScopedEdition edition(6);
    TEvent* event = MakeEvent(gdMen, gtSingles);
    UseColumns({1, 55, 56});
    auto narrow = EntryReport(event, 1, Portrait);
    EXPECT_TRUE(narrow->HasFiller());
    ASSERT_EQ(narrow->CaptionLabels.size(), 4u);
    const TQVFListLabel* filler = narrow->CaptionLabels.back();
    EXPECT_EQ(filler->Caption, "");
    EXPECT_EQ(narrow->CellLabels.back()->Tag, 0);
    const double bandWidth = narrow->DetailBand1->Width() * 10;
    // One pixel of tolerance, since the filler's width is derived from the band's width and need
    // not meet its edge exactly.
    EXPECT_NEAR(filler->Left + filler->Width, bandWidth, LayoutTenths(1));
    EXPECT_EQ(filler->OrvaneFrame().Right().Width(), 8) << "the filler closes the table";
    // The heavy closing line moves from the last real column to the filler, so the column before
    // it keeps an inner line of width 3.
    EXPECT_EQ(narrow->CaptionLabels[2]->OrvaneFrame().Right().Width(), 3);

    // Columns wider than the band get no filler and run past it; the last one closes the table.
    Columns->Clear();
    List.Clear();
    // Five columns of 160 pixels make 800, about 212 mm, which is more than the portrait band
    // offers.
    for (int i = 0; i < 5; ++i)
        List.Add(Columns->Add(0, QStringLiteral("Wide"), {}, 'L', 160, 160));
    auto wide = EntryReport(event, 1, Portrait);
    EXPECT_FALSE(wide->HasFiller());
    ASSERT_EQ(wide->CaptionLabels.size(), 5u);
    const TQVFListLabel* last = wide->CaptionLabels.back();
    EXPECT_GT(last->Left + last->Width, wide->DetailBand1->Width() * 10);
    EXPECT_EQ(last->OrvaneFrame().Right().Width(), 8);
    EXPECT_EQ(List.Count(), 5) << "the caller's list is not changed";
}

TEST_F(QVFListReportTest, FederationEditionsPrintOnlyTheSignatureFooter)
{
    // Edition 0 is the one that prints both footers; 6 and 1 drop the standard one.
    for (int e : {0, 6, 1}) {
        SCOPED_TRACE(e);
        const ScopedEdition edition(e);
        Entries.Clear();
        TEvent* event = MakeEvent(gdMen, gtSingles);
        UseColumns({1, 55});
        AddEntries(event, 2);
        auto report = EntryReport(event, 1, Landscape);
        EXPECT_EQ(report->QROrvaneFooter1->FFooterType, ftQVFSignature);
        EXPECT_EQ(report->QROrvaneFooter1->FCaption, "Referee");
        EXPECT_EQ(report->QROrvaneFooter2->FFooterType, ftStandard);
        // Top and Height are in tenths of a millimetre, the band's height is in millimetres. The
        // second footer stands below the first, so leaving it out shortens the band by exactly its
        // height.
        const double footers = (report->QROrvaneFooter2->Top + report->QROrvaneFooter2->Height) / 10;
        if (e == 0)
            EXPECT_DOUBLE_EQ(report->PageFooterBand1->Height, footers);
        else
            EXPECT_DOUBLE_EQ(report->PageFooterBand1->Height, footers - report->QROrvaneFooter2->Height / 10);
        ASSERT_EQ(report->Prepare(), 1);
        const QStringList texts = PageTexts(report->QRPrinter(), 1);
        // On a string list, contains compares whole texts, so the leading blank that the footer
        // prints is needed for a match.
        EXPECT_TRUE(texts.contains(" Referee")) << texts.join('|').toStdString();
        // Only the start is compared, because the page number may be followed by more text.
        const bool standard =
            std::any_of(texts.begin(), texts.end(), [](const QString& t) { return t.startsWith("Page 1"); });
        EXPECT_EQ(standard, e == 0);
    }
}

TEST_F(QVFListReportTest, TheDeadlineLinePrintsWhenAsked)
{
    const ScopedEdition edition(6);
    TEvent* event = MakeEvent(gdMen, gtSingles);
    UseColumns({1, 55});
    for (bool show : {false, true}) {
        auto report = MakeEntryReport(event, 1, "Sign in at the desk", "Centre Court", EncodeDate(2026, 5, 1), show,
                                      Portrait, "Referee", "Sign In Sheet", List, &Entries);
        // The header receives the text in both passes; the flag decides only whether it is
        // printed, which the recorded texts show further down.
        EXPECT_EQ(report->QRQVFDeadlineHeader1->FFreeText, "Sign in at the desk");
        EXPECT_EQ(report->QRQVFDeadlineHeader1->FPlace, "Centre Court");
        report->Prepare();
        const QString all = AllTexts(*report).join('|');
        EXPECT_EQ(all.contains("Sign in at the desk"), show) << all.toStdString();
    }
}

TEST_F(QVFListReportTest, AnEmptyListPrintsOnePageWithoutRows)
{
    const ScopedEdition edition(6);
    TEvent* event = MakeEvent(gdMen, gtSingles);
    UseColumns({1, 55});
    auto report = EntryReport(event, 1, Portrait);
    // Padding fills up a started page. Without entries there is none to fill, so no numbered empty
    // rows appear, yet the report still yields a page.
    EXPECT_TRUE(report->Rows().empty()) << "nothing to pad";
    ASSERT_EQ(report->Prepare(), 1);
    EXPECT_TRUE(ColumnTexts(*report, 1, report->CellLabels[0]).isEmpty());
}

// Adds the player and withdrawal reports to the same fixture. The base class's tests do not run
// again for it, since a TEST_F belongs only to the fixture it names.
class QVFPlayerReportTest : public QVFListReportTest {
  protected:
    std::unique_ptr<TqrPlayerList> WithdrawalReport(int type, const TWithdrawalList& withdrawals)
    {
        // Fills both Columns and List, so no separate ListReportColumns call is needed. The
        // withdrawals are passed on by address, and the tests keep them alive for as long as they
        // use the report.
        CreateWithdrawalColumns(*Columns, List);
        auto report = MakePlayerReport(type, &withdrawals, "Withdrawals must be reported\nbefore the draw", true,
                                       Landscape, "Supervisor", "Withdrawals", List);
        report->UseFontFamily(QStringLiteral("DejaVu Sans"));
        return report;
    }
};

TEST_F(QVFPlayerReportTest, AnEmptyWithdrawalReportPrintsHeaderMemoAndFooter)
{
    const ScopedEdition edition(6);
    for (int type : {103, 104}) {
        SCOPED_TRACE(type);
        TWithdrawalList withdrawals;
        auto report = WithdrawalReport(type, withdrawals);
        EXPECT_EQ(report->Title, "WITHDRAWALS");
        ASSERT_EQ(report->Prepare(), 1);
        const QStringList texts = PageTexts(report->QRPrinter(), 1);
        EXPECT_TRUE(texts.contains("WITHDRAWALS")) << texts.join('|').toStdString();
        // Joined with line feeds, the memo is found whether its two lines were recorded as one
        // text or as two.
        EXPECT_TRUE(texts.join('\n').contains("Withdrawals must be reported\nbefore the draw"))
            << texts.join('|').toStdString();
        EXPECT_TRUE(texts.contains(" Supervisor"));
        EXPECT_TRUE(ColumnTexts(*report, 1, report->CellLabels[0]).isEmpty());
        // No event was made in this test, so the header has none to show and the report must cope
        // with the null.
        EXPECT_EQ(report->QROrvaneHeader1->QVFEvent, nullptr);
    }
}

TEST_F(QVFPlayerReportTest, WithdrawalRowsAndTheHeadersEventOfTheMensReport)
{
    const ScopedEdition edition(6);
    // The women's event is made first, so a header that simply took the first event would fail the
    // men's check below.
    TEvent* women = MakeEvent(gdWomen, gtSingles);
    TEvent* men = MakeEvent(gdMen, gtSingles);
    TWithdrawalList withdrawals;
    for (const char* name : {"Ames", "Baker"}) {
        TWithDrawal* w = T->Withdrawals->Add();
        w->SetPlayer(Player(name, "A"));
        w->SetEvent(men);
        w->FReason = QStringLiteral("Injury of %1").arg(name);
        withdrawals.Add(w);
    }
    auto report = WithdrawalReport(101, withdrawals);
    EXPECT_EQ(report->QROrvaneHeader1->QVFEvent, men);
    ASSERT_EQ(report->Prepare(), 1);
    EXPECT_EQ(ColumnTexts(*report, 1, report->CellLabels[0]), (QStringList{"1", "2"}));
    // The index is the column's place from the left and the tag its ID; here both happen to be 6.
    ASSERT_EQ(report->CellLabels[6]->Tag, 6);
    EXPECT_EQ(ColumnTexts(*report, 1, report->CellLabels[6]), (QStringList{"Injury of Ames", "Injury of Baker"}));

    auto womens = WithdrawalReport(102, withdrawals);
    // All the withdrawals belong to the men's event, yet type 102 shows the women's. The header's
    // event thus follows from the report type and not from the rows.
    EXPECT_EQ(womens->QROrvaneHeader1->QVFEvent, women);
}

TEST_F(QVFPlayerReportTest, ThePlayerListNumbersItsPlayers)
{
    const ScopedEdition edition(6);
    TPlayerList players;
    for (const char* name : {"Ames", "Baker", "Clark"})
        players.Add(Player(name, "A"));
    CreatePlayerListColumns(*Columns, List);
    auto report = MakePlayerReport(106, &players, {}, false, Portrait, "Referee", "Player List", List);
    report->UseFontFamily(QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(report->MaxLinesPerPage, 32);
    EXPECT_FALSE(report->HasFiller()) << "eleven columns fill more than a portrait page";
    ASSERT_EQ(report->Prepare(), 1);
    // Just three numbers on a page with room for 32: unlike the sign-in sheet, the player list is
    // not padded with numbered rows.
    EXPECT_EQ(ColumnTexts(*report, 1, report->CellLabels[0]), (QStringList{"1", "2", "3"}));
    ASSERT_EQ(report->CellLabels[1]->Tag, 39);
    const QStringList names = ColumnTexts(*report, 1, report->CellLabels[1]);
    ASSERT_EQ(names.size(), 3);
    // Looks for a part of the text only, as the cell may hold more than the family name.
    EXPECT_TRUE(names[0].contains("Ames")) << names.join('|').toStdString();
    EXPECT_FALSE(AllTexts(*report).join('|').contains("Withdrawals")) << "no memo without the flag";
}

TEST_F(QVFListReportTest, TheEntryListAsPdf)
{
    const ScopedEdition edition(6);
    TEvent* event = MakeEvent(gdMen, gtDoubles);
    AddEntries(event, 3);
    CreateSignInColumns(event, *Columns, *T->EntryColumns, 0);
    ListReportColumns(*Columns, List);
    auto report = EntryReport(event, 1, Landscape);
    // The export draws the pages recorded here, so Prepare has to come first.
    ASSERT_EQ(report->Prepare(), 1);
    QTemporaryDir dir;
    const QString file = dir.filePath("signin.pdf");
    ASSERT_TRUE(ExportReportToPdf(report->QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran);
    // Runs of blanks and line breaks become single blanks, so a caption that was broken over two
    // lines, such as "Team Member's", can still be found.
    const QString output = text.Output.simplified();
    for (const char* expected : {"SIGN IN SHEET", "Player01", "Second01", "Player03", "Team Member's", "Referee"})
        EXPECT_TRUE(output.contains(QLatin1String(expected))) << expected << "\n" << output.toStdString();
}

TEST_F(QVFPlayerReportTest, ThePlayerListAsPdf)
{
    const ScopedEdition edition(6);
    TPlayerList players;
    players.Add(Player("Ames", "Anna"));
    CreatePlayerListColumns(*Columns, List);
    // Here the memo's flag is true, so its text is expected in the PDF along with the title and
    // the captions.
    auto report = MakePlayerReport(106, &players, "Bring your racket", true, Landscape, "Referee", "Player List", List);
    ASSERT_EQ(report->Prepare(), 1);
    QTemporaryDir dir;
    const QString file = dir.filePath("players.pdf");
    ASSERT_TRUE(ExportReportToPdf(report->QRPrinter(), file));
    const PdfToolResult text = PdfText(file);
    ASSERT_TRUE(text.Ran);
    const QString output = text.Output.simplified();
    for (const char* expected : {"PLAYER LIST", "Ames", "Bring your racket", "Looking", "Contact Details"})
        EXPECT_TRUE(output.contains(QLatin1String(expected))) << expected << "\n" << output.toStdString();
}

// Installs a printer that writes the file as the only (and so the current) printer.
std::shared_ptr<TPdfFilePrinter> OnlyPrinter(const QString& fileName)
{
    return std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), fileName);
}

// Only the caller's copy of the pointer is moved into the service. The test keeps its own and can
// still read Jobs from the printer after the report has been sent.
std::shared_ptr<TTestPrinterService> Offering(std::shared_ptr<TPdfFilePrinter> printer)
{
    auto printers = std::make_shared<TTestPrinterService>();
    printers->Add(std::move(printer));
    return printers;
}

TEST_F(QVFPlayerReportTest, PrintingSendsEachListToTheCurrentPrinter)
{
    const ScopedEdition edition(6);
    QTemporaryDir dir;
    const QString entriesFile = dir.filePath("entries.pdf");
    const QString playersFile = dir.filePath("players.pdf");
    {
        auto printer = OnlyPrinter(entriesFile);
        // Replaces the printer service for this block only. The print call has to stay inside it,
        // and the block for the players installs a service with a printer of its own.
        const ScopedPrinterService installed(Offering(printer));
        TEvent* event = MakeEvent(gdMen, gtSingles);
        AddEntries(event, 2);
        UseColumns({1, 55, 56});
        PrintEntryReport(false, event, 1, {}, "Centre Court", EncodeDate(2026, 5, 1), false, Portrait, "Referee",
                         "Sign In Sheet", List, &Entries);
        EXPECT_EQ(printer->Jobs, 1);
    }
    {
        auto printer = OnlyPrinter(playersFile);
        const ScopedPrinterService installed(Offering(printer));
        TPlayerList players;
        players.Add(Player("Ames", "Anna"));
        CreatePlayerListColumns(*Columns, List);
        PrintPlayerReport(false, 106, &players, {}, false, Landscape, "Referee", "Player List", List);
        EXPECT_EQ(printer->Jobs, 1);
    }
    const struct {
        QString File;
        const char* Expected[2];
    } outputs[] = {{entriesFile, {"SIGN IN SHEET", "Player02"}}, {playersFile, {"PLAYER LIST", "Ames"}}};
    // The files are read after both blocks have ended, when the printers and their services are
    // gone and the PDFs are finished.
    for (const auto& output : outputs) {
        const PdfToolResult text = PdfText(output.File);
        ASSERT_TRUE(text.Ran) << output.File.toStdString();
        for (const char* expected : output.Expected)
            EXPECT_TRUE(text.Output.contains(QLatin1String(expected))) << expected;
    }
}

} // namespace
