// The badminton sheet on the recording canvas: its grid follows the band's width, the score column has a row
// per game of the match's own format, and empty fields give dotted lines.
#include "model/players/Officials.h"
#include "tests/reports/scoresheets/ScoreSheetFixture.h"

#include <algorithm>

namespace {

class BadmintonSheetTest : public ScoreSheetTest {
  protected:
    // The frames (outlined rectangles) of the page whose top edge is at y (tenths from the sheet's top).
    static std::vector<const TCanvasOp*> FramesAt(const TQuickRep& report, double y)
    {
        std::vector<const TCanvasOp*> found;
        for (const TCanvasOp* op : Ops(report, 1, TCanvasOpKind::Rectangle))
            if (qRound(op->Rect.top()) == Px(Margin + y))
                found.push_back(op);
        return found;
    }
};

TEST_F(BadmintonSheetTest, GridColumnsFollowTheBandWidth)
{
    EXPECT_EQ(TQRTelFormulier::BadmintonGridColumn(2717), 65);
    EXPECT_EQ(TQRTelFormulier::BadmintonGridColumn(2716), 65);
    EXPECT_EQ(TQRTelFormulier::BadmintonGridRight(2717), 2705) << "270.5 mm";
    EXPECT_EQ(TQRTelFormulier::BadmintonGridColumn(2000), 45);
    EXPECT_EQ(TQRTelFormulier::BadmintonGridRight(2000), 2005);

    TMatchList matches;
    matches.Add(Scheduled(QStringLiteral("Men's Singles A"), EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0)));
    TqrScoreSheet report;
    report.SetMatchList(&matches);
    ASSERT_EQ(Prepare(report), 1);
    // A4 landscape inside 12.7 mm margins.
    EXPECT_DOUBLE_EQ(report.QRTelFormulier1->Width, 2716);

    // Six grid blocks, each framed from the sheet's left edge to one pixel past 270.5 mm.
    for (const double top : {450, 660, 870, 1080, 1290, 1500}) {
        const auto frames = FramesAt(report, top);
        ASSERT_EQ(frames.size(), 1u) << top;
        EXPECT_EQ(qRound(frames[0]->Rect.left()), Px(Margin));
        EXPECT_EQ(qRound(frames[0]->Rect.right()), Px(Margin + 2705) + 1) << top;
        EXPECT_EQ(qRound(frames[0]->Rect.bottom()), Px(Margin + top + 200));
    }
    // 36 light column lines and the heavy one after the second column in each block.
    int columnLines = 0;
    for (const TCanvasOp* op : Ops(report, 1, TCanvasOpKind::Line))
        if (op->Rect.left() == op->Rect.right() && qRound(op->Rect.top()) == Px(Margin + 450))
            ++columnLines;
    EXPECT_EQ(columnLines, 37);
}

TEST_F(BadmintonSheetTest, ScoreColumnHasARowPerGameOfTheMatchFormat)
{
    struct Case {
        int TournamentSets;
        int FormatSets; // 0: the match has no format of its own (the tournament's default format)
        int Rows;
        double Bottom;  // tenths of a millimetre from the sheet's top
    };
    const Case cases[] = {{3, 0, 3, 320}, {3, 5, 5, 410}, {5, 3, 3, 320}};
    for (const Case& c : cases) {
        T->NumSets = c.TournamentSets;
        TMatch* match = Scheduled(QStringLiteral("Event %1 %2").arg(c.TournamentSets).arg(c.FormatSets),
                                  EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0));
        if (c.FormatSets) {
            TScoringFormat* format = T->ScoringFormats->Add();
            format->FNumSets = c.FormatSets;
            match->FScoringFormat = format;
        }
        TMatchList matches;
        matches.Add(match);
        TqrScoreSheet report;
        report.SetMatchList(&matches);
        ASSERT_EQ(Prepare(report), 1);
        EXPECT_EQ(report.QRTelFormulier1->BestOfSets, c.Rows) << c.TournamentSets << " " << c.FormatSets;
        EXPECT_EQ(Texts(report, 1).count(QStringLiteral(":")), c.Rows);
        const auto frames = FramesAt(report, 110);
        // The two side boxes, their corner boxes and the score column start at 11.0 mm.
        ASSERT_EQ(frames.size(), 5u);
        const auto column = std::find_if(frames.begin(), frames.end(), [](const TCanvasOp* op) {
            return op->Brush.style() != Qt::NoBrush && op->Brush.color() == QColor(Qt::white);
        });
        ASSERT_NE(column, frames.end());
        EXPECT_EQ(qRound((*column)->Rect.bottom()), Px(Margin + c.Bottom)) << c.TournamentSets << " " << c.FormatSets;
    }
}

TEST_F(BadmintonSheetTest, OfficialsShowTheirCountryAndEmptyFieldsGiveDottedLines)
{
    TMatch* match = Scheduled(QStringLiteral("Women's Singles"), EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0));
    TOfficial* umpire = T->Officials->Add();
    umpire->FFirstName = QStringLiteral("Ann");
    umpire->FName = QStringLiteral("Reed");
    TCountry* country = T->Countries->Add();
    country->FCode = QStringLiteral("NED");
    umpire->FCountry = country;
    match->SetOfficial1(umpire);
    TOfficial* judge = T->Officials->Add();
    judge->FFirstName = QStringLiteral("Bo");
    judge->FName = QStringLiteral("Lind");
    match->SetOfficial2(judge);
    match->SetCourt(Court1);

    TMatchList matches;
    matches.Add(match);
    matches.Add(nullptr);
    TqrScoreSheet report;
    report.SetMatchList(&matches);
    ASSERT_EQ(Prepare(report), 2);
    const QStringList sheet = Texts(report, 1);
    EXPECT_TRUE(sheet.contains(QStringLiteral("Ann Reed (NED)"))) << sheet.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("Bo Lind")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Court 1")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Spring Open")));
    // The three times have no value: three dotted lines.
    const auto dotted = [](const QStringList& texts) {
        return int(std::count_if(texts.begin(), texts.end(), [](const QString& text) {
            return !text.isEmpty() && text.count(QLatin1Char('.')) == text.size();
        }));
    };
    EXPECT_EQ(dotted(sheet), 3);

    // The blank sheet after the match keeps nothing of it: dotted lines for court, officials and times, and
    // no country suffix.
    const QStringList blank = Texts(report, 2);
    EXPECT_EQ(dotted(blank), 6);
    for (const QString& text : blank)
        EXPECT_FALSE(text.contains(QStringLiteral("Reed")) || text.contains(QStringLiteral("Court 1")) ||
                     text.contains(QStringLiteral("Player")) || text.contains(QLatin1Char('(')))
            << text.toStdString();
}

TEST_F(BadmintonSheetTest, ShadingFillsOnlyTheShadedBoxes)
{
    TMatchList matches;
    matches.Add(Scheduled(QStringLiteral("Mixed"), EncodeDate(2026, 5, 1) + EncodeTime(10, 0, 0, 0)));
    const std::pair<int, QColor> cases[] = {
        {0, QColor(Qt::white)}, {1, QColor(0xE0, 0xE0, 0xE0)}, {2, QColor(0xC0, 0xC0, 0xC0)}, {3, QColor(0x80, 0x80, 0x80)}};
    for (const auto& [shading, colour] : cases) {
        Configuration().ScoreSheetShading = shading;
        TqrScoreSheet report;
        report.SetMatchList(&matches);
        ASSERT_EQ(Prepare(report), 1);
        EXPECT_EQ(TQRTelFormulier::ShadingColor(shading), colour);
        // Side 2's box and corner box, and the side 2 half of each of the six grid blocks.
        int shaded = 0;
        for (const TCanvasOp& op : report.QRPrinter().Page(1).Ops)
            if ((op.Kind == TCanvasOpKind::Rectangle || op.Kind == TCanvasOpKind::Fill) &&
                op.Brush.style() != Qt::NoBrush && op.Brush.color() == colour)
                ++shaded;
        // White also fills the score column.
        EXPECT_EQ(shaded, shading == 0 ? 9 : 8) << shading;
    }
}

TEST_F(BadmintonSheetTest, PartnersOfOneRegionShareTheRegionLine)
{
    const auto lines = [&](const QString& club1, const QString& club2) {
        TqrScoreSheet report;
        TMatchList matches;
        matches.Add(nullptr);
        report.SetMatchList(&matches);
        // Fill the region texts after the report has filled the band.
        report.DetailBand1->BeforePrint = [&report, club1, club2](TQRBand*, bool&) {
            report.QRTelFormulier1->Club1 = club1;
            report.QRTelFormulier1->Club2 = club2;
        };
        Prepare(report);
        std::vector<int> tops;
        for (const TCanvasOp* op : report.QRPrinter().Page(1).Texts())
            if (op->Text == club1 || op->Text == club2)
                tops.push_back(qRound(op->Rect.top()));
        return tops;
    };
    EXPECT_EQ(lines(QStringLiteral("North"), QStringLiteral("North")), std::vector<int>{Px(Margin + 270)});
    EXPECT_EQ(lines(QStringLiteral("North"), QStringLiteral("South")),
              (std::vector<int>{Px(Margin + 251), Px(Margin + 286)}));
}

} // namespace
