// Result cards: 21 to a landscape page in bands of a seventh of the column, a score column per set (one
// more in table tennis, the last one heavier), owing players underlined, the next-match icons by location,
// the new-time marker, and long names shrunk to the engine's floor and then cut off.
#include "reports/matches/forms/MatchResultLabel.h"
#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "foundation/Helpers.h"
#include "reports/framework/OrvaneQRTools.h"
#include "reports/framework/QROrvaneHeader.h"
#include "tests/support/DrawRows.h"

#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A draw of four in which only the first semi-final, row 2001, has players: Ames and Baker. Its
// winner goes on to the final in row 1001, which the next-match test relies on. Tests put First
// into Matches as often as they need cards, then print.
class MatchResultLabelTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The reports and the model may read the global tournament, so it has to be T before
        // anything is added.
        ASSERT_EQ(::Tournament, &T);
        Event = T.Events->Add();
        Event->FName = QStringLiteral("MS");
        Event->FEventType = gtSingles;
        Draw = MakeDrawOfRows(&T, dtElimination, 4,
                              {{3001, 0, 0, 2001, 0},
                               {3002, 0, 0, 2001, 0},
                               {3003, 0, 0, 2002, 0},
                               {3004, 0, 0, 2002, 0},
                               {2001, 3001, 3002, 1001, 0},
                               {2002, 3003, 3004, 1001, 0},
                               {1001, 2001, 2002, 0, 0}});
        Draw->FName = QStringLiteral("Main Draw");
        Draw->SetEvent(Event);
        Format = T.ScoringFormats->Add();
        Format->FNumSets = 3;
        First = RowOfDraw(Draw, 2001);
        First->FScoringFormat = Format;
        First->FPlayTime = EncodeDate(2026, 6, 1) + EncodeTime(10, 0, 0, 0);
        Ames = Side(3001, QStringLiteral("Ames"));
        Side(3002, QStringLiteral("Baker"));
    }
    // Puts a new player with an entry of his own on the given row of the draw, and returns the
    // player so that a test can change him before printing.
    TPlayer* Side(int planning, const QString& name)
    {
        TPlayer* p = T.Players->Add();
        p->FName = name;
        TEntry* entry = T.Entries->Add();
        entry->SetEvent(Event);
        entry->SetPlayer1(p);
        RowOfDraw(Draw, planning)->SetEntry(entry);
        return p;
    }
    TLocation* LocationWithCourt(const QString& name)
    {
        TLocation* location = T.Locations->Add();
        location->FName = name;
        TCourt* court = T.Courts->Add();
        court->FName = name + QStringLiteral(" 1");
        court->SetLocation(location);
        return location;
    }
    // Prints the matches; the cards' page count.
    int Print(TqrMatchResults& report)
    {
        // Init takes the address of Matches, so the list is a fixture member that outlives the
        // reports of the tests. It must come before Prepare, which lays out the pages.
        report.Init(&Matches);
        return report.Prepare();
    }
    // Counts texts that are equal as a whole; a longer text that merely contains the words doesn't
    // count.
    static int Count(const TCanvasRecord& page, const QString& text)
    {
        int n = 0;
        for (const TCanvasOp* op : page.Texts())
            n += op->Text == text ? 1 : 0;
        return n;
    }
    // The first text with exactly these words, or nullptr, so callers assert on it before use. The
    // pointer leads into the report's page and must not outlive the report.
    static const TCanvasOp* TextOp(const TCanvasRecord& page, const QString& text)
    {
        for (const TCanvasOp* op : page.Texts())
            if (op->Text == text)
                return op;
        return nullptr;
    }
    // The card icons drawn on the page, left to right: 2 or 3, -1 for another picture.
    static std::vector<int> Icons(const TCanvasRecord& page, const QRectF& within)
    {
        // Draws the picture from the image list on a transparent bitmap, to be compared pixel by
        // pixel with what the page holds. Both sides use the same format, because QImage treats
        // images of different formats as unequal.
        const auto reference = [](int index) {
            const TImageList& images = ResultCardImages();
            QImage bitmap(images.Width(), images.Height(), QImage::Format_ARGB32_Premultiplied);
            bitmap.fill(Qt::transparent);
            QPainter painter(&bitmap);
            images.Draw(painter, 0, 0, index);
            painter.end();
            return bitmap;
        };
        std::vector<std::pair<double, int>> found;
        for (const TCanvasOp& op : page.Ops)
            if (op.Kind == TCanvasOpKind::Image && within.contains(op.Rect.center())) {
                const QImage image = op.Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                found.emplace_back(op.Rect.left(), image == reference(2) ? 2 : image == reference(3) ? 3 : -1);
            }
        // Operations are recorded in drawing order, so sorting by the left edge is what makes the
        // result read from left to right.
        std::sort(found.begin(), found.end());
        std::vector<int> kinds;
        for (const auto& [x, kind] : found)
            kinds.push_back(kind);
        return kinds;
    }
    // The vertical score-column lines of the first card: x and pen width, left to right.
    static std::vector<std::pair<double, double>> ScoreColumns(TqrMatchResults& report)
    {
        const TCanvasRecord& page = report.QRPrinter().Page(1);
        const QRect card = report.QRMatchResultLabel1->PrintRect(report.Page.LeftMargin * 10,
                                                                 (report.Page.TopMargin + 25.4) * 10);
        // The names take the first 70 percent of the card and the score columns the rest. The
        // allowance of 30 keeps the first line, which would otherwise fall just left of the limit.
        const double x70 = card.left() + 0.7 * card.width() - 30; // the card's own box is inset
        std::vector<std::pair<double, double>> lines;
        // Keeps lines that are vertical to within half a unit, start in the score part and have
        // their centre inside the first card. The margin of 10 on the right leaves out the card's
        // own border.
        for (const TCanvasOp& op : page.Ops)
            if (op.Kind == TCanvasOpKind::Line && std::abs(op.Rect.left() - op.Rect.right()) < 0.5 &&
                op.Rect.left() >= x70 && op.Rect.left() < card.right() - 10 && card.contains(op.Rect.center().toPoint()))
                lines.emplace_back(op.Rect.left(), op.Pen.widthF());
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // The reports get only pointers to these objects, so the tournament has to live as long as the
    // test does.
    TTournament T;
    TEvent* Event = nullptr;
    TDraw* Draw = nullptr;
    TScoringFormat* Format = nullptr;
    TMatch* First = nullptr;
    TPlayer* Ames = nullptr;
    TMatchList Matches;
};

// Three columns of seven make 21 cards, so 22 matches are the smallest number that needs a second
// page, with one card on it.
TEST_F(MatchResultLabelTest, SevenCardsAColumnAndThreeColumnsAPage)
{
    for (int i = 0; i < 22; ++i)
        Matches.Add(First);
    TqrMatchResults report;
    EXPECT_EQ(Print(report), 2);
    EXPECT_NEAR(report.DetailBand1->Height, 23.99, 0.005) << "on A4";
    const QString court = QStringLiteral(" MS - "); // the header of every card
    EXPECT_EQ(Count(report.QRPrinter().Page(1), court), 21);
    EXPECT_EQ(Count(report.QRPrinter().Page(2), court), 1);
    EXPECT_EQ(report.QROrvaneHeader1->ReportTitle.left(13), QStringLiteral("Results Form "));

    // No cards still prints a page with the header alone.
    Matches.Clear();
    // A new report is used for the empty list, and its title is then the bare "Results Form"
    // without the addition that follows it when there are cards.
    TqrMatchResults empty;
    EXPECT_EQ(Print(empty), 1);
    EXPECT_EQ(Count(empty.QRPrinter().Page(1), court), 0);
    EXPECT_EQ(empty.QROrvaneHeader1->ReportTitle, QStringLiteral("Results Form"));
}

// Three sets give three lines in the default sport. Sport 3 with five sets gives 5 + 1 = 6.
TEST_F(MatchResultLabelTest, AScoreColumnPerSetAndOneMoreInTableTennis)
{
    Matches.Add(First);
    {
        TqrMatchResults report;
        Print(report);
        const auto columns = ScoreColumns(report);
        ASSERT_EQ(columns.size(), 3u);
    }
    T.FSport = 3;
    Format->FNumSets = 5;
    TqrMatchResults report;
    Print(report);
    const auto columns = ScoreColumns(report);
    ASSERT_EQ(columns.size(), 6u);
    const double thin = report.QRPrinter().XSize(1);
    // The loop stops before the last column, the extra one, which is checked on its own for a pen
    // of double width.
    for (size_t i = 0; i + 1 < columns.size(); ++i)
        EXPECT_NEAR(columns[i].second, thin, 1) << "column " << i;
    EXPECT_NEAR(columns.back().second, report.QRPrinter().XSize(2), 1);
    // The checks above allow one unit either way, so at a coarse resolution equal pens could pass
    // both. This one demands a real difference.
    EXPECT_GT(columns.back().second, columns.front().second);
}

TEST_F(MatchResultLabelTest, AnOwingPlayerIsUnderlined)
{
    // A negative discount raises the amount due, so Ames owes money without any fees having to be
    // set up. Baker gets none and serves as the comparison.
    Ames->FDiscount = Currency::FromDouble(-10);
    ASSERT_GT(Ames->AmountDue(), Currency());
    Matches.Add(First);
    TqrMatchResults report;
    Print(report);
    const TCanvasRecord& page = report.QRPrinter().Page(1);
    const TCanvasOp* owing = TextOp(page, Ames->FormatName());
    const TCanvasOp* paid = TextOp(page, RowOfDraw(Draw, 3002)->FEntry->FPlayer1->FormatName());
    ASSERT_TRUE(owing && paid);
    EXPECT_TRUE(owing->Font.underline());
    EXPECT_FALSE(paid->Font.underline());
    EXPECT_TRUE(owing->Font.bold());
}

// The final is set one hour after the semi-final, so it is a next match on the same day for both
// players. At the annex, Ames's line shows icon 3 and then icon 2; at the hall, where the first
// match is played too, only icon 3 remains.
TEST_F(MatchResultLabelTest, TheNextMatchAtAnotherLocationGetsTheLocationIcon)
{
    TLocation* hall = LocationWithCourt(QStringLiteral("Hall"));
    TLocation* annex = LocationWithCourt(QStringLiteral("Annex"));
    First->FLocation = hall;
    TMatch* next = RowOfDraw(Draw, 1001);
    next->FPlayTime = First->FPlayTime + EncodeTime(1, 0, 0, 0);
    // Without a next match no icons would be expected at all, so this is settled before the cards
    // are printed.
    ASSERT_EQ(First->PlayerNextMatchOnThisDay(Ames), next);
    Matches.Add(First);
    for (auto [where, expected] : {std::make_pair(annex, std::vector<int>{3, 2}),
                                   std::make_pair(hall, std::vector<int>{3})}) {
        next->FLocation = where;
        TqrMatchResults report;
        Print(report);
        const TCanvasRecord& page = report.QRPrinter().Page(1);
        const TCanvasOp* name = TextOp(page, Ames->FormatName());
        ASSERT_TRUE(name);
        // A band as high as the name and practically endless in width limits the search to Ames's
        // line; Baker has icons of his own on the next one.
        const QRectF line(0, name->Rect.top(), 1e9, name->Rect.height());
        EXPECT_EQ(Icons(page, line), expected) << where->FName.toStdString();
        // The text is matched whole, including the closing space, and has to appear once for Ames
        // and once for Baker.
        EXPECT_EQ(Count(page, QStringLiteral("MS ") + TimeToDisplayText(next->FPlayTime) + QLatin1Char(' ')), 2)
            << "both players go on to the final";
    }
}

// Two hundred wide letters can't fit at any readable size, so the shrinking must stop at the floor
// and the rest of the name be clipped.
TEST_F(MatchResultLabelTest, ALongNameShrinksNoFurtherThanTheFloorAndIsCutOff)
{
    Ames->FName = QString(200, QLatin1Char('W'));
    Matches.Add(First);
    TqrMatchResults report;
    Print(report);
    const TCanvasOp* name = TextOp(report.QRPrinter().Page(1), Ames->FormatName());
    ASSERT_TRUE(name);
    EXPECT_DOUBLE_EQ(name->Font.pointSizeF(), ShrinkToFitMinimumPointSize);
    const QRect card = report.QRMatchResultLabel1->PrintRect(report.Page.LeftMargin * 10,
                                                             (report.Page.TopMargin + 25.4) * 10);
    // The text's rectangle has to end where the score columns begin, with one unit allowed for
    // rounding. With TextDontClip set, Qt would paint beyond the rectangle in spite of that limit.
    EXPECT_LE(name->Rect.right(), card.left() + 0.7 * card.width() + 1) << "kept in the names column";
    EXPECT_FALSE(name->Flags & Qt::TextDontClip);
}

// Goes through the cases in turn on one pair of matches: no previous card, equal times without an
// order of play, the same line, another line, and lastly another time. The changes build on each
// other, so their order matters.
TEST(NewTimeIndicator, ANewTimeOrAnotherOrderOfPlayLine)
{
    TTournament T;
    TMatch* a = T.Matches->Add();
    TMatch* b = T.Matches->Add();
    a->FPlayTime = b->FPlayTime = EncodeDate(2026, 6, 1) + EncodeTime(10, 0, 0, 0);
    EXPECT_FALSE(NewTimeIndicator(nullptr, a)) << "the first card";
    EXPECT_FALSE(NewTimeIndicator(a, b)) << "same time, no order of play";
    // The same time on the same line, then on another line of that day's order of play.
    TTournamentDay* day = T.TournamentDays->Add();
    day->FDate = EncodeDate(2026, 6, 1);
    TOrderOfPlay* oop = T.OrderOfPlays->Add();
    oop->FTournamentDay = day;
    TOrderOfPlayItem* first = T.OrderOfPlayItems->Add();
    first->FOrderOfPlay = oop;
    first->FPlanning = 1001;
    TOrderOfPlayItem* second = T.OrderOfPlayItems->Add();
    second->FOrderOfPlay = oop;
    second->FPlanning = 1002;
    a->FOrderOfPlayItems->Add(first);
    b->FOrderOfPlayItems->Add(second);
    EXPECT_FALSE(NewTimeIndicator(a, b)) << "line 1 on two courts";
    second->FPlanning = 2002;
    EXPECT_TRUE(NewTimeIndicator(a, b)) << "line 1, then line 2";
    b->FPlayTime += EncodeTime(0, 30, 0, 0);
    second->FPlanning = 1002;
    EXPECT_TRUE(NewTimeIndicator(a, b));
}

} // namespace
