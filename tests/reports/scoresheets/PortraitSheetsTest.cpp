// The squash, table-tennis and volleyball sheets: taller than the band, one per portrait page, read on the
// recording canvas and, for whole days, as PDF.
#include "model/entries/Entries.h"
#include "tests/reports/scoresheets/ScoreSheetFixture.h"
#include "tests/support/PdfPrinter.h"
#include "tests/support/PdfTools.h"

#include <QTemporaryDir>
#include <algorithm>
#include <functional>

namespace {

// Prints squash, table-tennis and volleyball sheets and compares the recorded drawing operations
// with expected positions and texts. PrintSheet does the work: it sets the sport, puts one match
// into Matches, builds a new Report over that list and prepares it. Kind, Text, HasLine and
// TwoLineSides then read page 1 of the latest Report, so a test must finish its checks on one
// sheet before it prints the next. The whole-day test leaves these helpers aside: it prints PDF
// files and reads them back with the PDF tools.
const TDateTime SheetDay = EncodeDate(2026, 5, 1);

class PortraitSheetsTest : public ScoreSheetTest {
  protected:
    // Prints the match's sheet; fields may be changed after the report filled them.
    void PrintSheet(int sport, TMatch* match, const std::function<void(TQRTelFormulier&)>& change = {})
    {
        // The sport must be set before the report is built, because the constructor already picks
        // the page orientation from it.
        T->FSport = TSport(sport);
        Matches.Clear();
        Matches.Add(match);
        Report = std::make_unique<TqrScoreSheet>();
        Report->SetMatchList(&Matches);
        // The handler stays in the report after this call, so it captures its own copy of change.
        if (change)
            Report->DetailBand1->BeforePrint = [this, change](TQRBand*, bool&) { change(*Report->QRTelFormulier1); };
        // Prepare returns the page count, so a sheet that spills onto a second page fails here. A
        // failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_EQ(Prepare(*Report), 1);
    }
    TMatch* Doubles()
    {
        TDraw* draw = NewEventDraw(QStringLiteral("Men's Doubles"), gtDoubles);
        TMatch* match = TwoLineMatch(draw, AddEntry(draw->FEvent, P1, P2), AddEntry(draw->FEvent, P3, P4),
                                     SheetDay + EncodeTime(10, 0, 0, 0));
        T->ScheduledMatches->Add(match);
        return match;
    }
    TMatch* Singles() { return Scheduled(QStringLiteral("Singles"), SheetDay + EncodeTime(10, 0, 0, 0)); }
    // X and Y are the same sum because the left and top margins are equal. X(0) is 127 * 300 / 254
    // = 150 pixels, X(370) is 497 * 300 / 254 = 587.
    static double X(double tenths) { return Px(Margin + tenths); }
    static double Y(double tenths) { return Px(Margin + tenths); }
    std::vector<const TCanvasOp*> Kind(TCanvasOpKind kind) const { return Ops(*Report, 1, kind); }
    const TCanvasOp* Text(const QString& text) const { return FindText(*Report, 1, text); }
    // Boxes in which the partner's name stands on the line below the player's (the canvas records each line
    // of a text on its own).
    int TwoLineSides(const QString& player, const QString& partner) const
    {
        int found = 0;
        const auto texts = Report->QRPrinter().Page(1).Texts();
        // Left edges are compared exactly, so both lines of a box must start at the same x; the
        // gap between them may be off by less than a pixel.
        for (const TCanvasOp* first : texts)
            for (const TCanvasOp* second : texts)
                if (first->Text == player && second->Text == partner && first->Rect.left() == second->Rect.left() &&
                    qAbs(second->Rect.top() - first->Rect.bottom()) < 1)
                    ++found;
        return found;
    }
    bool HasLine(double x1, double y1, double x2, double y2) const
    {
        for (const TCanvasOp* op : Kind(TCanvasOpKind::Line))
            if (qRound(op->Rect.left()) == qRound(x1) && qRound(op->Rect.top()) == qRound(y1) &&
                qRound(op->Rect.right()) == qRound(x2) && qRound(op->Rect.bottom()) == qRound(y2))
                return true;
        return false;
    }
    QString WritePicture(const char* name) const
    {
        QImage picture(40, 10, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const QString file = Dir.filePath(QLatin1String(name));
        // The format is given explicitly, so a file named header.jpg holds PNG data too. EXPECT is
        // used because ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(picture.save(file, "PNG"));
        return file;
    }

    // Declared before Report, which is handed the address of this list, so that the report is
    // destroyed first.
    TMatchList Matches;
    std::unique_ptr<TqrScoreSheet> Report;
    QTemporaryDir Dir;
};

TEST_F(PortraitSheetsTest, SquashNameRowFollowsDoublesAndGameColumnsAreFixed)
{
    // Doubles has to come last: the checks after the loop read the Report that the final round
    // leaves behind.
    for (const bool doubles : {false, true}) {
        PrintSheet(spSquash, doubles ? Doubles() : Singles());
        // The names take 6.0 mm in doubles and 5.0 mm in singles, counted from 700, so the line
        // below them is at 760 or 750. The next two checks ask for the right one and rule out the
        // other.
        const double nameRow = doubles ? 60 : 50;
        EXPECT_TRUE(HasLine(X(0), Y(700 + nameRow), X(1850), Y(700 + nameRow))) << doubles;
        EXPECT_FALSE(HasLine(X(0), Y(700 + (doubles ? 50 : 60)), X(1850), Y(700 + (doubles ? 50 : 60)))) << doubles;
        std::vector<int> columns;
        // Rectangles running from 600 to 2400 are taken as the game columns. Five widths of 370
        // make up the 1850 that the name line spans; comparing the whole vector also fixes their
        // number and drawing order.
        for (const TCanvasOp* op : Kind(TCanvasOpKind::Rectangle))
            if (qRound(op->Rect.top()) == qRound(Y(600)) && qRound(op->Rect.bottom()) == qRound(Y(2400)))
                columns.push_back(qRound(op->Rect.left()));
        EXPECT_EQ(columns, (std::vector<int>{qRound(X(0)), qRound(X(370)), qRound(X(740)), qRound(X(1110)),
                                             qRound(X(1480))}));
        for (const char* title : {"1st game", "2nd game", "3rd game", "4th game", "5th game"})
            EXPECT_TRUE(Text(QLatin1String(title))) << title;
    }
    // Doubles: both partners on their own lines; the duration stays empty.
    EXPECT_EQ(TwoLineSides(P1->FormatName(), P2->FormatName()), 6) << "the side box and the five game columns";
    ASSERT_TRUE(Text(QStringLiteral(" Duration")));
    // The value area is taken as x from 1500 and y from 460 to 510, with one pixel of slack for
    // rounding.
    for (const TCanvasOp* op : Report->QRPrinter().Page(1).Texts())
        if (op->Rect.left() >= X(1500) - 1 && op->Rect.top() >= Y(460) - 1 && op->Rect.bottom() <= Y(510) + 1) {
            EXPECT_TRUE(op->Text.trimmed().isEmpty()) << op->Text.toStdString();
        }
}

TEST_F(PortraitSheetsTest, TableTennisColumnsPicturesAndSinglesRows)
{
    // Five games: six equal columns in the right half.
    PrintSheet(spTableTennis, Singles(), [](TQRTelFormulier& sheet) { sheet.BestOfSets = 5; });
    const double left = X(0);
    const double right = left + Px(Report->QRTelFormulier1->Width);
    const double middle = left + std::floor((right - left) / 2);
    // Line k stands k/6 of the way from middle to right, rounded down. With a right half of 1000
    // pixels, k = 1 gives 166 and k = 5 gives 833; rounding to nearest would put the first at 167
    // and miss.
    for (int k = 1; k <= 5; ++k) {
        const double x = middle + std::floor(k * (right - middle) / 6);
        EXPECT_TRUE(HasLine(x, Y(710), x, Y(990))) << k;
    }
    // The line before the sixth column also continues upwards, from 710 to 640.
    EXPECT_TRUE(HasLine(middle + std::floor(5 * (right - middle) / 6), Y(640),
                        middle + std::floor(5 * (right - middle) / 6), Y(710)));

    // Singles: 14.0 mm rows, and nothing of the partners even when the fields hold something.
    PrintSheet(spTableTennis, Singles(), [](TQRTelFormulier& sheet) {
        // Slot 1 is the first side's player and must be printed; slots 2 and 4 are the partners,
        // which a singles sheet has to ignore.
        sheet.BackNr1 = QStringLiteral("11");
        sheet.BackNr2 = QStringLiteral("12");
        sheet.BackNr4 = QStringLiteral("14");
        sheet.T1P2 = QStringLiteral("Partner One");
        sheet.T2P2 = QStringLiteral("Partner Two");
        sheet.Club2 = QStringLiteral("Club Two");
        sheet.Club4 = QStringLiteral("Club Four");
        // A match number of 0 suppresses the whole "Match No:" text; the sheets below set 7 and
        // get it.
        sheet.MatchNr = 0;
    });
    const TCanvasOp* back = Text(QStringLiteral("11"));
    ASSERT_TRUE(back);
    // 710 and 850 fall on pixels 989 and 1154, so the row is 165 pixels high.
    EXPECT_EQ(qRound(back->Rect.height()), qRound(Y(850) - Y(710)));
    for (const char* absent : {"12", "14", " Partner One", " Partner Two", " Club Two", " Club Four"})
        EXPECT_FALSE(Text(QLatin1String(absent))) << absent;
    for (const TCanvasOp* op : Report->QRPrinter().Page(1).Texts())
        EXPECT_FALSE(op->Text.startsWith(QStringLiteral("Match No:")));

    // Without pictures: the names and the logo; with both: the pictures only.
    const QString logo = WritePicture("logo.png");
    // The inner lambda holds header and footer by reference. That works because PrintSheet
    // prepares the report before it returns; the handler must not run again after this call.
    const auto pictures = [&](const QString& header, const QString& footer) {
        PrintSheet(spTableTennis, Singles(), [&](TQRTelFormulier& sheet) {
            sheet.HeaderLogo = header;
            sheet.FooterLogo = footer;
            sheet.TournamentLogo = logo;
            sheet.MatchNr = 7;
        });
    };
    // Neither file exists, and a picture that cannot be loaded counts as no picture.
    pictures(Dir.filePath(QStringLiteral("none.jpg")), Dir.filePath(QStringLiteral("none2.jpg")));
    EXPECT_TRUE(Text(QStringLiteral("Spring Open")));
    EXPECT_TRUE(Text(QStringLiteral("Main Draw")));
    EXPECT_TRUE(Text(QStringLiteral("Match No: 7")));
    EXPECT_EQ(Kind(TCanvasOpKind::Image).size(), 1u) << "the logo, no footer";
    pictures(WritePicture("header.jpg"), WritePicture("footer.jpg"));
    EXPECT_FALSE(Text(QStringLiteral("Spring Open")));
    EXPECT_EQ(Kind(TCanvasOpKind::Image).size(), 2u) << "header and footer, no logo";
}

TEST_F(PortraitSheetsTest, VolleyballPointRowsAndSideTexts)
{
    // Thirty rows share the 1600 between 750 and 2350, and each edge is rounded from its exact
    // value: 803.33 gives 803, 856.67 gives 857. Adding a rounded 53 thirty times would end at
    // 2340 instead.
    EXPECT_EQ(SetSheetPointRowEdge(0), 750);
    EXPECT_EQ(SetSheetPointRowEdge(1), 803);
    EXPECT_EQ(SetSheetPointRowEdge(2), 857);
    EXPECT_EQ(SetSheetPointRowEdge(3), 910);
    EXPECT_EQ(SetSheetPointRowEdge(30), 2350);

    PrintSheet(spVolleyball, Doubles());
    for (const int edge : {803, 857, 910, 2350})
        EXPECT_TRUE(HasLine(X(0), Y(edge), X(370), Y(edge))) << edge;
    EXPECT_EQ(TwoLineSides(P1->FormatName(), P2->FormatName()), 6) << "the side box and the five set columns";
    EXPECT_EQ(TwoLineSides(P3->FormatName(), P4->FormatName()), 6);

    // A partner without the doubles flag: one line.
    PrintSheet(spVolleyball, Doubles(), [](TQRTelFormulier& sheet) { sheet.IsDoubles = false; });
    // The partner's name is still filled in, so both names are joined by a blank instead of being
    // stacked.
    const TCanvasOp* one = Text(P1->FormatName() + QLatin1Char(' ') + P2->FormatName());
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->Flags & Qt::TextSingleLine);
    // An empty club still writes one blank at the right of the side box.
    int blanks = 0;
    // Each test adds 0 or 1, so the expected 2 stands for one blank per side.
    for (const TCanvasOp* op : Report->QRPrinter().Page(1).Texts())
        blanks += op->Text == QStringLiteral(" ") && (op->Flags & Qt::AlignRight);
    EXPECT_EQ(blanks, 2);
}

TEST_F(PortraitSheetsTest, WholeDaysPrintOneSheetPerPortraitPage)
{
    struct Case {
        int Sport;
        const char* Marks[2];
    };
    const Case cases[] = {{spSquash, {"1st game", "Winner:"}},
                          {spTableTennis, {"Ball Selection Y/N", "Registration Check"}},
                          {spVolleyball, {"Referee Signature", "Set #5"}}};
    for (const Case& c : cases) {
        T->FSport = TSport(c.Sport);
        TMatchList matches;
        for (int i = 0; i < 3; ++i)
            matches.Add(Scheduled(QStringLiteral("Day %1 %2").arg(c.Sport).arg(i), SheetDay + EncodeTime(9 + i, 0, 0, 0)));
        // One file per sport, so no round reads the pages of another.
        const QString file = Dir.filePath(QStringLiteral("day%1.pdf").arg(c.Sport));
        auto printer = std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), file);
        TqrScoreSheet report;
        report.AssignPrinter(printer);
        report.SetMatchList(&matches);
        ASSERT_TRUE(report.Print());
        const PdfToolResult info = PdfInfo(file);
        ASSERT_TRUE(info.Ran);
        EXPECT_EQ(PdfInfoField(info, QStringLiteral("Pages")), QStringLiteral("3")) << c.Sport;
        // A4 is 210 mm or 595 points wide in portrait; a landscape page would report about 842
        // first.
        EXPECT_TRUE(PdfInfoField(info, QStringLiteral("Page size")).startsWith(QStringLiteral("595"))) << c.Sport;
        const PdfToolResult text = PdfText(file);
        ASSERT_TRUE(text.Ran);
        // Form feeds separate the pages, and skipping empty parts drops the piece after the last
        // one. The size check below keeps the page index in range.
        const QStringList pages = text.Output.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        ASSERT_GE(pages.size(), 3);
        for (int page = 0; page < 3; ++page)
            for (const char* mark : c.Marks)
                EXPECT_TRUE(pages[page].contains(QLatin1String(mark))) << c.Sport << " " << page << " " << mark;
    }
}

} // namespace
