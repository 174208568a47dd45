// Match cards: the set columns of the scoring format and sport, the next-match lines, the sides and their
// detail, and the pages of six and eight cards with a new column or page where the grouping changes.
#include "reports/matches/cards/MatchCard.h"
#include "reports/matches/cards/MatchCards.h"
#include "foundation/Helpers.h"
#include "model/OrvaneTournament.h"
#include "reports/framework/OrvaneQRTools.h"
#include "tests/support/DrawRows.h"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

// Lays out real match cards for a small tournament held in memory and checks what lands on the
// recorded pages. The fixture builds a draw of four with a five-set format; a test puts sides on
// the first rows with Side(), hands matches to Cards(), and then searches the drawing operations
// of a page through Text() and CardsOn(). The global tournament must be the fixture's own T, and
// options of a report have to be set before Cards() prepares it. The label is also tested alone,
// without a report, for its lines of text.
class MatchCardsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The global pointer has to lead to T before anything is added; if it does not, SetUp
        // stops here.
        ASSERT_EQ(::Tournament, &T);
        Event = T.Events->Add();
        Event->FName = QStringLiteral("Men's Singles");
        Event->FEventType = gtSingles;
        // Rows 3001 to 3004 are the places of the four entries. 3001 and 3002 feed match 2001,
        // 3003 and 3004 feed 2002, and both of those feed 1001, so 1001 has no next match.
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
        Semi = RowOfDraw(Draw, 2001);
        Final = RowOfDraw(Draw, 1001);
        Format = T.ScoringFormats->Add();
        Format->FNumSets = 5;
        // Only the three rows that are fed by two others get the format; the entry rows are not
        // played.
        for (TMatch* m : {Semi, RowOfDraw(Draw, 2002), Final})
            m->FScoringFormat = Format;
    }
    TPlayer* Player(const QString& name, const QString& state = QString())
    {
        TPlayer* p = T.Players->Add();
        p->FName = name;
        p->FState = state;
        return p;
    }
    // Places an entry on a first row such as 3001, from where the match it feeds takes its side.
    // Without a partner the second player is never set, which is how a singles entry is made.
    TEntry* Side(int planning, TPlayer* first, TPlayer* partner = nullptr)
    {
        TEntry* entry = T.Entries->Add();
        entry->SetEvent(Event);
        entry->SetPlayer1(first);
        if (partner)
            entry->SetPlayer2(partner);
        RowOfDraw(Draw, planning)->SetEntry(entry);
        return entry;
    }
    // Prepares the report with the matches; the page count.
    int Cards(TqrMatchCards& report, std::initializer_list<TMatch*> matches)
    {
        // The list is a member, so it outlives the local reports that receive its address.
        // Clearing it lets one test call Cards() several times, and the same match may be given
        // more than once to fill a page.
        Matches.Clear();
        for (TMatch* m : matches)
            Matches.Add(m);
        report.Init(&Matches);
        return report.Prepare();
    }
    static std::vector<const TCanvasOp*> TextsOf(TqrMatchCards& report, int page = 1)
    {
        return report.QRPrinter().Page(page).Texts();
    }
    // Finds the first text that is exactly equal, and returns null when the page has none. Callers
    // therefore assert on the result before they read its font or flags.
    static const TCanvasOp* Text(TqrMatchCards& report, const QString& text, int page = 1)
    {
        for (const TCanvasOp* op : TextsOf(report, page))
            if (op->Text == text)
                return op;
        return nullptr;
    }
    // The cutting lines of a page: the dashed rectangles, one a card.
    static std::vector<QRectF> CardsOn(TqrMatchCards& report, int page)
    {
        std::vector<QRectF> cards;
        // The pen style tells the cutting lines from the set boxes, which are rectangles with a
        // solid pen.
        for (const TCanvasOp& op : report.QRPrinter().Page(page).Ops)
            if (op.Kind == TCanvasOpKind::Rectangle && op.Pen.style() != Qt::SolidLine)
                cards.push_back(op.Rect);
        return cards;
    }

    // Declared first, so it is built before the other members and destroyed after them; the
    // pointers below refer to objects added to its lists.
    TTournament T;
    TEvent* Event = nullptr;
    TDraw* Draw = nullptr;
    TMatch* Semi = nullptr;
    TMatch* Final = nullptr;
    TScoringFormat* Format = nullptr;
    TMatchList Matches;
};

// Runs the same match through three pairs of sport and set count, and compares both the headings
// and the boxes below them.
TEST_F(MatchCardsTest, TheSetColumnsFollowTheFormatAndTableTennisAddsTheResult)
{
    Side(3001, Player(QStringLiteral("Ames")));
    Side(3002, Player(QStringLiteral("Baker")));
    struct Case {
        int sport;
        int sets;
        QStringList headings;
    };
    // The two leading blanks belong to the heading. The loop below uses them to pick the headings
    // out of all the texts of the card.
    const Case cases[] = {
        {0, 5, {"  1", "  2", "  3", "  4", "  5"}},
        {spTableTennis, 5, {"  1", "  2", "  3", "  4", "  5", "  Result"}},
        {0, 0, {"  1"}}, // no sets: one column instead of a division by zero
    };
    for (const Case& c : cases) {
        // Sport and format are changed on the shared tournament before the report is built, so
        // each case gets a fresh report with its own settings.
        T.FSport = TSport(c.sport);
        Format->FNumSets = c.sets;
        TqrMatchCards report;
        ASSERT_EQ(Cards(report, {Semi}), 1);
        QStringList headings;
        double headingFont = 0;
        for (const TCanvasOp* op : TextsOf(report))
            if (op->Text.startsWith(QStringLiteral("  "))) {
                headings << op->Text;
                headingFont = op->Font.pointSizeF();
            }
        EXPECT_EQ(headings, c.headings) << "sport " << c.sport << ", " << c.sets << " sets";
        // This is the size of the last heading found; the comparison of the lists above shows that
        // there was at least one.
        EXPECT_LE(headingFont, 5);
        // Two boxes a column; the result's boxes have the heavier pen.
        const QRect card = report.QRMatchCardLabel1->PrintRect(report.Page.LeftMargin * 10, report.Page.TopMargin * 10);
        // The 80 is in the tenths the card is measured in, where a band of 70 holds a label of
        // 700. YSize turns it into the units of the recorded rectangles.
        const int boxHeight = report.QRPrinter().YSize(80);
        std::vector<double> pens;
        // A set box is solid, as high as computed give or take one unit of rounding, and starts in
        // the right half of the card. The other rectangles fall out by one of these tests.
        for (const TCanvasOp& op : report.QRPrinter().Page(1).Ops)
            if (op.Kind == TCanvasOpKind::Rectangle && op.Pen.style() == Qt::SolidLine &&
                std::abs(op.Rect.height() - boxHeight) <= 1 && op.Rect.left() >= card.left() + card.width() / 2)
                pens.push_back(op.Pen.widthF());
        // One box for each side in a column: five headings give 10 pens, six with the result give
        // 12, and the single column of zero sets gives 2. It must be an assertion, because front()
        // and back() below need a filled vector.
        ASSERT_EQ(int(pens.size()), 2 * c.headings.size());
        if (c.sport == spTableTennis) {
            EXPECT_GT(pens.back(), pens.front());
            // The widths are in device units, so the double width may be off by up to one unit.
            EXPECT_NEAR(pens.back(), 2 * pens.front(), 1.0) << "0.2 mm against 0.1 mm";
            // The boxes of the result come last in drawing order, so both of the last two pens
            // must be the heavy one.
            EXPECT_DOUBLE_EQ(pens[pens.size() - 2], pens.back());
        } else {
            EXPECT_DOUBLE_EQ(pens.front(), pens.back());
        }
    }
}

// Uses the label without a report. Its lines are worked out from the match at each call, so
// changing the match between two calls is enough to see the next state.
TEST_F(MatchCardsTest, TheNextMatchLinesNeedAPlayTime)
{
    TQRMatchCardLabel card;
    card.FMatch = Semi;
    EXPECT_EQ(card.WinnerLine(), QString()) << "the final has no time yet";
    // A date is a whole number of days and a time a fraction of one, so 15:00 adds 0.625 to the
    // day. The time belongs to the final, since the semi-final's winner line tells when the winner
    // plays next.
    Final->FPlayTime = EncodeDate(2026, 6, 2) + EncodeTime(15, 0, 0, 0);
    Final->FMatchNr = 12;
    EXPECT_EQ(card.WinnerLine(), QStringLiteral("Winner: ") + DateTimeToDisplayText(Final->FPlayTime));
    // The number 12 was already set for the line above and did not show; the number appears only
    // with this switch.
    card.FShowMatchNr = true;
    EXPECT_EQ(card.WinnerLine(), QStringLiteral("Winner: ") + DateTimeToDisplayText(Final->FPlayTime) +
                                     QStringLiteral(" (#12)"));
    // Match 1001 leads nowhere, so there is no next match to take a time from, although the final
    // itself has one by now.
    card.FMatch = Final;
    EXPECT_EQ(card.WinnerLine(), QString()) << "a final has no winner line";
    EXPECT_EQ(card.LoserLine(), QString());
    Final->FRoundName = QStringLiteral("Final");
    // The switch for the number is still on from above, so the line has three parts: draw, round
    // and number.
    EXPECT_EQ(card.DrawLine(), Draw->DrawName() + QStringLiteral(" - Final - #12"));
    Final->FMatchNr = 0;
    EXPECT_EQ(card.DrawLine(), Draw->DrawName() + QStringLiteral(" - Final - "))
        << "no number: the line ends in the separator";
    card.FShowMatchNr = false;
    EXPECT_EQ(card.DrawLine(), Draw->DrawName() + QStringLiteral(" - Final"));
}

// First asks the label for the detail text alone, then looks for the same texts on a prepared
// page.
TEST_F(MatchCardsTest, SidesShowTheNamesTheCaptionAndTheDetailOnce)
{
    Event->FEventType = gtDoubles;
    Side(3001, Player(QStringLiteral("Ames"), QStringLiteral("NY")), Player(QStringLiteral("Cole"), QStringLiteral("ny")));
    Side(3002, Player(QStringLiteral("Baker"), QStringLiteral("NY")), Player(QStringLiteral("Dunn"), QStringLiteral("NJ")));
    TQRMatchCardLabel label;
    label.FMatch = Semi;
    label.FShowExtraInfo = 3;
    // The states are "NY" and "ny": they count as equal whatever the case, and the first spelling
    // is the one shown. The other side has two different states, so both appear with a blank
    // between them.
    EXPECT_EQ(label.DetailText(Semi->Entry1()->FPlayer1, Semi->Entry1()->FPlayer2), QStringLiteral("NY"));
    EXPECT_EQ(label.DetailText(Semi->Entry2()->FPlayer1, Semi->Entry2()->FPlayer2), QStringLiteral("NY NJ"));

    TqrMatchCards report;
    // The report has its own setting for the detail, apart from the one given to the single label
    // above. The value 3 shows the state.
    report.ShowExtraInfo = 3;
    ASSERT_EQ(Cards(report, {Semi, Final}), 1);
    const TEntry* one = Semi->Entry1();
    ASSERT_TRUE(Text(report, one->FPlayer1->FormatName()));
    EXPECT_TRUE(Text(report, QStringLiteral("+") + one->FPlayer2->FormatName()));
    EXPECT_TRUE(Text(report, QStringLiteral("NY NJ")));
    // The final's sides are not known: its captions at seven points or less, and no detail.
    const QString caption = Final->Team1(false, false, false);
    // Text() compares for equality, so an empty caption would prove nothing about the final's
    // card.
    ASSERT_FALSE(caption.isEmpty());
    const TCanvasOp* op = Text(report, caption);
    ASSERT_TRUE(op);
    EXPECT_LE(op->Font.pointSizeF(), 7);
    EXPECT_TRUE(Text(report, QStringLiteral("Please circle the winner")));
}

// Two sides on one card, one far too long and one short, show both the lower limit of shrinking
// and that the smaller font is not carried over.
TEST_F(MatchCardsTest, ALongNameShrinksToTheFloorAndTheNextTextHasItsOwnSize)
{
    // The repeated word makes a name of 140 letters, too long for the card even at the smallest
    // size.
    const QString longName = QString(QStringLiteral("Wolfeschlegelsteinhausenbergerdorff")).repeated(4);
    Side(3001, Player(longName));
    Side(3002, Player(QStringLiteral("Baker")));
    TqrMatchCards report;
    ASSERT_EQ(Cards(report, {Semi}), 1);
    const TEntry* one = Semi->Entry1();
    const TCanvasOp* name = Text(report, one->FPlayer1->FormatName());
    ASSERT_TRUE(name);
    EXPECT_DOUBLE_EQ(name->Font.pointSizeF(), ShrinkToFitMinimumPointSize);
    // Without this flag the painter keeps the text inside its rectangle, so the rest of the name
    // cannot run into the neighbouring boxes.
    EXPECT_EQ(name->Flags & Qt::TextDontClip, 0) << "what still does not fit is clipped";
    const TCanvasOp* other = Text(report, Semi->Entry2()->FPlayer1->FormatName());
    ASSERT_TRUE(other);
    // The second side is drawn after the long name and must be back at the normal 10 points.
    EXPECT_DOUBLE_EQ(other->Font.pointSizeF(), 10);
}

TEST_F(MatchCardsTest, EightAPageStandUprightInTwoColumnsOfFour)
{
    Side(3001, Player(QStringLiteral("Ames")));
    Side(3002, Player(QStringLiteral("Baker")));
    TqrMatchCards report;
    // A fixed paper size keeps the layout from depending on a default of the machine.
    report.Page.PaperSize = QPageSize(QPageSize::A4);
    EXPECT_EQ(report.Page.Orientation, QPageLayout::Landscape);
    EXPECT_DOUBLE_EQ(report.DetailBand1->Height, 62.18);
    // One call changes the orientation, the height of the band and the height of the label
    // together. Four bands of 70 take 280 of the 297 mm of an upright A4 page.
    report.SetCardsPerPage(8);
    EXPECT_EQ(report.Page.Orientation, QPageLayout::Portrait);
    EXPECT_DOUBLE_EQ(report.DetailBand1->Height, 70);
    EXPECT_DOUBLE_EQ(report.QRMatchCardLabel1->Height, 700);
    // Nine cards are one more than a page holds, so 8 stand on the first page and 1 on the second.
    ASSERT_EQ(Cards(report, {Semi, Semi, Semi, Semi, Semi, Semi, Semi, Semi, Semi}), 2);
    const std::vector<QRectF> cards = CardsOn(report, 1);
    ASSERT_EQ(cards.size(), 8u);
    std::set<int> lefts;
    std::set<int> tops;
    for (const QRectF& r : cards) {
        // Rounding to whole units keeps tiny differences in the coordinates from counting as
        // another column or row.
        lefts.insert(int(std::lround(r.left())));
        tops.insert(int(std::lround(r.top())));
    }
    // Eight cards with only two left edges and four top edges can only be a grid of two by four,
    // given that no two lie on each other.
    EXPECT_EQ(lefts.size(), 2u);
    EXPECT_EQ(tops.size(), 4u);
    EXPECT_EQ(CardsOn(report, 2).size(), 1u);
}

// Three reports over nearly the same matches: grouped by day, not grouped, and grouped by event.
TEST_F(MatchCardsTest, ANewDayStartsTheNextColumnAndANewEventTheNextPage)
{
    Side(3001, Player(QStringLiteral("Ames")));
    Side(3002, Player(QStringLiteral("Baker")));
    TMatch* other = RowOfDraw(Draw, 2002);
    // Same hour on two days, so the two matches differ in the day and not in the time of day.
    Semi->FPlayTime = EncodeDate(2026, 6, 1) + EncodeTime(10, 0, 0, 0);
    other->FPlayTime = EncodeDate(2026, 6, 2) + EncodeTime(10, 0, 0, 0);
    {
        TqrMatchCards report;
        // Group type 0 is the day. Despite the name of the switch in the next line, a change of
        // day only moves on to the next column, so the page count stays 1.
        report.GroupType = 0;
        report.NewPageAfterGroup = true;
        ASSERT_EQ(Cards(report, {Semi, other}), 1);
        const std::vector<QRectF> cards = CardsOn(report, 1);
        ASSERT_EQ(cards.size(), 2u);
        // The margin of 2 allows for cards that share a cutting line or overlap by rounding.
        EXPECT_GT(cards[1].left(), cards[0].right() - 2) << "day 2 in the next column";
        EXPECT_NEAR(cards[1].top(), cards[0].top(), 1) << "at its top";
    }
    {
        TqrMatchCards report; // without the choice the second card follows under the first
        ASSERT_EQ(Cards(report, {Semi, other}), 1);
        const std::vector<QRectF> cards = CardsOn(report, 1);
        ASSERT_EQ(cards.size(), 2u);
        EXPECT_NEAR(cards[1].left(), cards[0].left(), 1);
        EXPECT_GT(cards[1].top(), cards[0].top());
    }
    {
        TEvent* second = T.Events->Add();
        // Planning numbers repeat between draws: this one has its own 2001, 2002 and 1001. Rows
        // are therefore looked up within a draw.
        TDraw* draw = MakeDrawOfRows(&T, dtElimination, 2, {{2001, 0, 0, 1001, 0}, {2002, 0, 0, 1001, 0}, {1001, 2001, 2002, 0, 0}});
        draw->SetEvent(second);
        TqrMatchCards report;
        // Group type 2 is the event. The first two matches share an event and stay on page 1
        // although their days differ; only the third, of the second event, opens page 2.
        report.GroupType = 2;
        report.NewPageAfterGroup = true;
        EXPECT_EQ(Cards(report, {Semi, other, RowOfDraw(draw, 1001)}), 2) << "a new event starts a page";
        EXPECT_EQ(CardsOn(report, 2).size(), 1u);
    }
}

} // namespace
