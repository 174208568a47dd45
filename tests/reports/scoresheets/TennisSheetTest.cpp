// The tennis sheets on the recording canvas: the pens by destination, the point-by-point sheets of sets 1
// to 3 and the chair umpire's scorecard.
#include "model/entries/Entries.h"
#include "tests/reports/scoresheets/ScoreSheetFixture.h"
#include "tests/support/PdfPrinter.h"

#include <QTemporaryDir>
#include <algorithm>

namespace {

// Prints tennis score sheets and checks the drawing operations the report leaves on its pages, so
// positions, texts and pen widths are compared without looking at pixels. Most tests go through
// PrintMatch, which builds a new report for one match and measures the form. The coordinate
// helpers then turn form points into device pixels, and the finders pick the lines, texts and
// circles lying there. Those helpers rest on the report and half width that PrintMatch sets, so it
// has to run first. The pen test builds its own report instead, because it compares a preview run
// with a printed one.
const TDateTime TennisDay = EncodeDate(2026, 5, 1);

class TennisSheetTest : public ScoreSheetTest {
  protected:
    void SetUp() override
    {
        ScoreSheetTest::SetUp();
        // Set after the base SetUp, so nothing done there can overwrite the sport.
        T->FSport = spTennis;
    }

    // Prints the match's two pages: 1 the set 3 sheet and the scorecard, 2 the set 1 and 2 sheets.
    void PrintMatch(TMatch* match)
    {
        Matches.Clear();
        Matches.Add(match);
        Report = std::make_unique<TqrScoreSheet>();
        // A new report replaces the last one, so operations found in earlier pages must be looked
        // up again after each call.
        Report->SetMatchList(&Matches);
        // ASSERT_EQ returns from the function it stands in, which is why this helper has to return
        // void.
        ASSERT_EQ(Prepare(*Report), 2);
        Half = int(Round(Report->QRTelFormulier1->Width)) / 2;
    }
    // Device pixels of the forms' points: the scorecard and set 2 start 13.0 mm right of the fold, sets 1
    // and 3 117.0 mm left of it; all 5.0 mm below the band's top.
    double Fold() const { return Px(Half + Margin); }
    // Form points are tenths of a millimetre. The scorecard on page 1 and set 2 on page 2 share
    // this origin; the two names only tell which page a test is reading.
    double CardX(double x) const { return Fold() + Px(130) + Px(x); }
    // Counts from the sheet's left edge: LeftX(780) is 1170 - 780 = 390 units, or 39.0 mm, left of
    // the fold.
    double LeftX(double x) const { return Fold() - Px(1170) + Px(x); }
    double RightX(double x) const { return Fold() + Px(130) + Px(x); }
    static double FormY(double y) { return Px(Margin) + Px(50) + Px(y); }

    // Both sides are rounded to whole pixels before comparing. Pass the left or upper end first. A
    // line drawn twice is returned twice, which the tally check relies on.
    std::vector<const TCanvasOp*> Lines(int page, double x1, double y1, double x2, double y2) const
    {
        std::vector<const TCanvasOp*> found;
        for (const TCanvasOp* op : Ops(*Report, page, TCanvasOpKind::Line))
            if (qRound(op->Rect.left()) == qRound(x1) && qRound(op->Rect.top()) == qRound(y1) &&
                qRound(op->Rect.right()) == qRound(x2) && qRound(op->Rect.bottom()) == qRound(y2))
                found.push_back(op);
        return found;
    }
    // The texts of a page lying in the horizontal band [x1, x2).
    QStringList TextsBetween(int page, double x1, double x2) const
    {
        // Only a text's left edge decides its band, however far it runs on. The one pixel of slack
        // keeps a text that starts on the border from being lost to rounding.
        QStringList texts;
        for (const TCanvasOp* op : Report->QRPrinter().Page(page).Texts())
            if (op->Rect.left() >= x1 - 1 && op->Rect.left() < x2)
                texts << op->Text;
        return texts;
    }
    // Selects by the left edge too, but without the pixel of slack.
    std::vector<const TCanvasOp*> Circles(int page, double x1, double x2) const
    {
        std::vector<const TCanvasOp*> found;
        for (const TCanvasOp* op : Ops(*Report, page, TCanvasOpKind::Ellipse))
            if (op->Rect.left() >= x1 && op->Rect.left() < x2)
                found.push_back(op);
        return found;
    }

    // The report is given this list's address, so the list is declared first and destroyed last.
    TMatchList Matches;
    std::unique_ptr<TqrScoreSheet> Report;
    // Half the form's width in tenths of a millimetre, 0 until PrintMatch has run.
    int Half = 0;
};

TEST_F(TennisSheetTest, PenWidthsFollowTheDestination)
{
    struct Case {
        int Width;
        bool ToPrinter;
        int Dpi;
        int Pixels;
    };
    // On screen a width stays as it is; on a printer it grows with the resolution, so 2 becomes 16
    // at 600 dpi and 8 at 300. Width 0 still gives one pixel on either.
    const Case cases[] = {{2, false, 600, 2}, {1, false, 600, 1}, {2, true, 600, 16}, {1, true, 600, 8},
                          {2, true, 300, 8},  {0, true, 600, 1},  {0, false, 600, 1}, {2, true, 96, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(TQRTelFormulier::ScaledPenWidthFor(c.Width, c.ToPrinter, c.Dpi), c.Pixels)
            << c.Width << " " << c.ToPrinter << " " << c.Dpi;

    // The report's own run says where it goes: the preview's pages, then the printer's.
    QTemporaryDir dir;
    auto printer = std::make_shared<TPdfFilePrinter>(QStringLiteral("PDF"), dir.filePath(QStringLiteral("t.pdf")));
    TMatchList matches;
    matches.Add(Scheduled(QStringLiteral("Singles"), TennisDay + EncodeTime(10, 0, 0, 0)));
    TqrScoreSheet report;
    report.AssignPrinter(printer);
    report.SetMatchList(&matches);
    std::vector<int> widths;
    // Notes one width per detail band, and only in the final pass, so that any earlier pass adds
    // no entries.
    report.DetailBand1->BeforePrint = [&](TQRBand*, bool&) {
        if (report.QRPrinter().FinalPass())
            widths.push_back(report.QRTelFormulier1->ScaledPenWidth(2));
    };
    report.Prepare();
    ASSERT_TRUE(report.Print());
    // Two pages for each run: Prepare gives 2, 2 and Print gives 16, 16.
    EXPECT_EQ(widths, (std::vector<int>{2, 2, 16, 16}));
    // The heavy frames of the printed pages are 16 pixels wide.
    int heavy = 0;
    for (const TCanvasOp* op : Ops(report, 1, TCanvasOpKind::Rectangle))
        heavy += op->Pen.width() == 16;
    EXPECT_GT(heavy, 0);
}

TEST_F(TennisSheetTest, SetOneSheetHasTwelveGamesATieBreakAndBallChangesBelowOddGamesFromSeven)
{
    PrintMatch(Scheduled(QStringLiteral("Singles"), TennisDay + EncodeTime(10, 0, 0, 0)));
    const int page = 2;
    const QStringList left = TextsBetween(page, LeftX(0), Fold());
    const QStringList right = TextsBetween(page, RightX(0), RightX(1100));
    EXPECT_TRUE(left.contains(QStringLiteral(" SET No. 1")));
    EXPECT_TRUE(right.contains(QStringLiteral(" SET No. 2")));
    EXPECT_FALSE(left.contains(QStringLiteral("SCORECARD")) || right.contains(QStringLiteral("SCORECARD")));
    EXPECT_TRUE(left.contains(QStringLiteral(" No Ad")));
    EXPECT_FALSE(left.contains(QStringLiteral(" Adv. Set")));
    // The list compares whole texts, so "1" is not found inside "10". The tie-break takes number
    // 13.
    for (int game = 1; game <= 13; ++game)
        EXPECT_TRUE(left.contains(QString::number(game))) << game;
    EXPECT_FALSE(left.contains(QStringLiteral("14")));
    EXPECT_TRUE(left.contains(QStringLiteral(" EXTENDED GAMES")));

    // One set column, x 780 to 850, headed 1.
    EXPECT_EQ(Lines(page, LeftX(780), FormY(1600), LeftX(780), FormY(1740)).size(), 1u);
    // Columns are 70 units wide, so a second one would have its left edge at 710.
    EXPECT_TRUE(Lines(page, LeftX(710), FormY(1600), LeftX(710), FormY(1740)).empty());
    const TCanvasOp* header = nullptr;
    // Without a break the last fitting "1" wins, since a game number may also pass the filter; the
    // centre check below confirms that it is the column's header.
    for (const TCanvasOp* op : Report->QRPrinter().Page(page).Texts())
        if (op->Text == QStringLiteral("1") && op->Rect.bottom() <= FormY(1600) + 1 && op->Rect.left() < Fold())
            header = op;
    ASSERT_TRUE(header);
    EXPECT_NEAR(header->Rect.center().x(), (LeftX(780) + LeftX(850)) / 2, 2);

    // Ball changes below games 7, 9, 11 and the tie-break (13) on set 1; below every game on set 2.
    std::vector<int> tops;
    for (const TCanvasOp* op : Circles(page, LeftX(0), Fold()))
        tops.push_back(qRound(op->Rect.top()));
    // Rows are 90 units apart, so game n has its circle at 180 + 90 * (n - 1): game 7 gives 720
    // and 13 gives 1260.
    EXPECT_EQ(tops, (std::vector<int>{qRound(FormY(720)), qRound(FormY(900)), qRound(FormY(1080)),
                                      qRound(FormY(1260))}));
    EXPECT_EQ(Circles(page, RightX(0), RightX(1100)).size(), 12u);
}

TEST_F(TennisSheetTest, SetThreeSheetHasThreeSetColumnsSixteenGamesAndItsMarks)
{
    PrintMatch(Scheduled(QStringLiteral("Singles"), TennisDay + EncodeTime(10, 0, 0, 0)));
    const int page = 1;
    const QStringList left = TextsBetween(page, LeftX(0), Fold());
    EXPECT_TRUE(left.contains(QStringLiteral(" SET No. 3")));
    EXPECT_TRUE(left.contains(QStringLiteral(" Adv. Set")));
    EXPECT_TRUE(left.contains(QStringLiteral(" Match Tie-Break")));
    EXPECT_FALSE(left.contains(QStringLiteral(" No Ad")));
    EXPECT_FALSE(left.contains(QStringLiteral(" EXTENDED GAMES")));
    for (int game = 1; game <= 16; ++game)
        EXPECT_TRUE(left.contains(QString::number(game))) << game;
    EXPECT_TRUE(TextsBetween(page, CardX(0), CardX(1200)).contains(QStringLiteral("SCORECARD")));

    // Three columns of 70 units end at 850; a fourth would start at 570, which is checked next.
    for (const double x : {640, 710, 780})
        EXPECT_EQ(Lines(page, LeftX(x), FormY(1600), LeftX(x), FormY(1740)).size(), 1u) << x;
    EXPECT_TRUE(Lines(page, LeftX(570), FormY(1600), LeftX(570), FormY(1740)).empty());
    // The heavy line after game 12.
    const auto after12 = Lines(page, LeftX(100), FormY(1200), LeftX(950), FormY(1200));
    // Row 1 starts at 120, so game 12 ends at 120 + 12 * 90 = 1200.
    ASSERT_EQ(after12.size(), 1u);
    EXPECT_EQ(after12[0]->Pen.width(), 2);
    // The tally's half-row lines are drawn again heavy in rows 4, 7, 10, 13 and 16.
    std::vector<int> heavyRows;
    // Each half-row line lies 45 units below its row's top: row 4 (i = 3) gives 165 + 270 = 435.
    for (int i = 0; i < 16; ++i) {
        const auto lines = Lines(page, LeftX(0), FormY(165 + 90 * i), LeftX(100), FormY(165 + 90 * i));
        // The thin line and the heavy one over it are separate operations at the same place, so
        // one of width 2 is enough.
        if (std::any_of(lines.begin(), lines.end(), [](const TCanvasOp* op) { return op->Pen.width() == 2; }))
            heavyRows.push_back(i + 1);
    }
    EXPECT_EQ(heavyRows, (std::vector<int>{4, 7, 10, 13, 16}));
    EXPECT_EQ(Circles(page, LeftX(0), Fold()).size(), 16u);
}

TEST_F(TennisSheetTest, ScorecardCaptionsTheAssociationAndLeavesSinglesPartnersEmpty)
{
    TMatch* match = Scheduled(QStringLiteral("Singles"), TennisDay + EncodeTime(10, 0, 0, 0));
    const std::pair<int, QString> cases[] = {{0, QStringLiteral(" Country")}, {1, QStringLiteral(" Country")},
                                             {2, QStringLiteral(" County")},  {3, QStringLiteral(" Country")},
                                             {4, QStringLiteral(" Club")}};
    for (const auto& [info, caption] : cases) {
        T->FScoreSheetInfo = info;
        PrintMatch(match);
        const QStringList card = TextsBetween(1, CardX(0), CardX(1200));
        // Counts whole texts, so " County" and " Country" are never mixed up.
        EXPECT_EQ(card.count(caption), 2) << info;
    }

    // Singles: the second name lines and their association cells stay empty.
    T->FScoreSheetInfo = 1;
    // The loop ended with the club caption, so the card is printed again with the new setting.
    PrintMatch(match);
    const QString first = Report->QRTelFormulier1->T1P1;
    // An empty name would match any blank text in the search below.
    ASSERT_FALSE(first.isEmpty());
    const TCanvasOp* name = nullptr;
    for (const TCanvasOp* op : Report->QRPrinter().Page(1).Texts())
        if (op->Text == first && op->Rect.left() >= CardX(0))
            name = op;
    ASSERT_TRUE(name);
    EXPECT_EQ(qRound(name->Rect.left()), qRound(CardX(50)));
    EXPECT_EQ(qRound(name->Rect.top()), qRound(FormY(880)));
    // Any text at these heights fails, even a blank one. 970 is one 90-unit row below the first
    // name at 880.
    for (const TCanvasOp* op : Report->QRPrinter().Page(1).Texts())
        for (const double y : {970.0, 1240.0})
            EXPECT_FALSE(qRound(op->Rect.top()) == qRound(FormY(y)) && op->Rect.left() >= CardX(0))
                << op->Text.toStdString();
}

TEST_F(TennisSheetTest, LongNamesShrinkToFourPointsAtTheLeast)
{
    TMatch* match = Scheduled(QStringLiteral("Singles"), TennisDay + EncodeTime(10, 0, 0, 0));
    struct Case {
        QString Name;
        double Points;
    };
    // Points 0 marks a name whose exact size is left open: it must shrink below 8 pt but stay
    // within 4 to 7. The last name has 156 characters and reaches the lower limit.
    const Case cases[] = {{QStringLiteral("Open"), 8},
                          {QStringLiteral("The Grand International Spring Open"), 0},
                          {QString(QStringLiteral("Very Long Tournament Name ")).repeated(6), 4}};
    for (const Case& c : cases) {
        T->TournamentInformation->FTournamentName = c.Name;
        PrintMatch(match);
        const TCanvasOp* title = FindText(*Report, 1, c.Name);
        ASSERT_TRUE(title);
        const double points = title->Font.pointSizeF();
        if (c.Points > 0) {
            EXPECT_EQ(points, c.Points) << c.Name.toStdString();
        } else {
            EXPECT_TRUE(points >= 4 && points <= 7) << points;
        }
        // The size goes back to 8 pt for the next text.
        const TCanvasOp* date = FindText(*Report, 1, Report->QRTelFormulier1->PlayDateString);
        ASSERT_TRUE(date);
        EXPECT_EQ(date->Font.pointSizeF(), 8);
    }

    // The point sheet's names stop at 4 pt and are cut off at their box.
    P1->FName = QString(QStringLiteral("Longname")).repeated(20);
    TDraw* draw = NewEventDraw(QStringLiteral("Long"), gtSingles);
    TMatch* longMatch = TwoLineMatch(draw, AddEntry(draw->FEvent, P1), AddEntry(draw->FEvent, P2),
                                     TennisDay + EncodeTime(12, 0, 0, 0));
    PrintMatch(longMatch);
    const TCanvasOp* sideName = nullptr;
    for (const TCanvasOp* op : Report->QRPrinter().Page(2).Texts())
        if (op->Text == P1->FormatName())
            sideName = op;
    ASSERT_TRUE(sideName);
    EXPECT_EQ(sideName->Font.pointSizeF(), 4);
    // Qt clips text to its rectangle unless this flag is set.
    EXPECT_FALSE(sideName->Flags & Qt::TextDontClip);
    // The box may be 64.0 mm wide at most, with one pixel for rounding.
    EXPECT_LE(sideName->Rect.width(), LeftX(640) - LeftX(0) + 1);
}

} // namespace
