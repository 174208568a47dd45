// The court overview strip and its balloon: rows of icons for all courts, hits through the icon
// rectangles, names and positions, the busy icon, the dimming of other locations, the hint asked of the
// host, the balloon's place, outline, alpha and lines, and the events passed to the host.
#include "controls/CourtOverview.h"
#include "foundation/Helpers.h"
#include "platform/system/Services.h"
#include "tests/model/ModelFixture.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Both numbers index the 80 pictures that SetUp puts into the list. The free picture is used as it
// stands, while the busy one is the start of a run: a match type index of 3 selects picture 72 + 2
// = 74.
constexpr int OverviewFreeIcon = 10;
constexpr int OverviewBusyIcon = 72;

// Every picture of the test list is one flat colour of its own, so a pixel tells which icon lies there.
QColor OverviewIconColour(int index)
{
    // Index 10 gives (30, 180, 100) and index 79 gives (237, 42, 100), so all 80 colours stay in
    // range and none is the pure black or white that the name test counts. Red would leave the
    // range above index 85.
    return QColor(3 * index, 200 - 2 * index, 100);
}

} // namespace

// The strip 160 pixels wide (four icons of 32 a row) at the left screen edge, with an image list of 80
// flat pictures; the model fixture's courts 1 and 2 at "Centre".
class CourtOverviewTest : public ModelTest {
  protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The time style is a global that outlives the fixture, so the old value is kept here and
        // put back in TearDown; otherwise later tests would run with style 1.
        SavedTimeStyle = TimeDisplayStyle;
        TimeDisplayStyle = 1;
        BuildGraph();
        for (int i = 0; i < 80; ++i) {
            QPixmap picture(32, 32);
            picture.fill(OverviewIconColour(i));
            Icons.Add(picture);
        }
        // A size in pixels keeps the names equally large whatever the screen's resolution, which
        // the checks on single pixels below the name depend on.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        font.setBold(true);
        O.setFont(font);
        O.SetImageList(&Icons);
        O.SetCourtImageIndex(OverviewFreeIcon);
        O.SetCourtBusyImageIndex(OverviewBusyIcon);
        // The strip stands 300 down to leave room for the balloon above it: with a height of 84
        // the balloon's top lies at 304 - 84 - 2 = 218.
        O.move(0, 300);
        O.resize(160, 40);
        O.show();
        // HostText is read at each call, so a test can change the answer between two mouse moves,
        // and Asked records for which courts, and how often, the question came.
        O.OnGetHintText = [this](QWidget*, TCourt* court, QString& text) {
            Asked.push_back(court);
            text = HostText;
        };
    }
    void TearDown() override { TimeDisplayStyle = SavedTimeStyle; }

    // Courts after the fixture's two, named "Court 3", "Court 4", ...
    void AddCourts(int count, TLocation* location = nullptr)
    {
        for (int i = 0; i < count; ++i) {
            TCourt* court = T->Courts->Add();
            // The count is taken after Add, so it already includes the new court: the first one
            // added to the fixture's two becomes "Court 3".
            court->FName = QStringLiteral("Court %1").arg(T->Courts->Count());
            court->SetLocation(location);
        }
    }
    TCourt* Court(int index) const { return T->Courts->GetItem(index); }
    // Tests call this before they read any ItemRect, and again after adding courts, because the
    // rectangles they check belong to the last painting. The deep copy keeps two pictures
    // independent, so that one taken earlier can be compared with a later one.
    QImage Paint()
    {
        O.CalcSize();
        return O.PaintOffScreen().copy();
    }
    void MoveTo(int x, int y)
    {
        // The event carries the position both in the strip's coordinates and on the screen.
        // sendEvent delivers it before it returns, so the balloon and the mouse court can be
        // checked right after the call.
        QMouseEvent event(QEvent::MouseMove, QPointF(x, y), O.mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&O, &event);
    }
    // The point is taken from the court's rectangle, so the court must have been painted since it
    // was added.
    void MoveOnto(const TCourt* court) { MoveTo(court->ItemRect.Left + 5, court->ItemRect.Top + 5); }
    // A match of a new men's doubles event, started at the time.
    TMatch* StartedMatch(TDateTime start)
    {
        // Gender and type are set on the new event because the busy icon and the title line "Men's
        // Doubles" are derived from them. A start of 0 stands for a match without a start time.
        TMatch* match = MatchInNewEvent(QStringLiteral("Men's Doubles"), P1, Day1->FDate + EncodeTime(10, 0, 0, 0));
        match->FDraw->FEvent->FGender = gdMen;
        match->FDraw->FEvent->FEventType = gtDoubles;
        match->FStartTime = start;
        return match;
    }

    TImageList Icons{32, 32};
    TCourtOverview O;
    std::vector<TCourt*> Asked;
    QString HostText = QStringLiteral("on court");
    uint8_t SavedTimeStyle = 0;
};

TEST_F(CourtOverviewTest, TheHeightFollowsEveryRowOfIcons)
{
    struct Case {
        int courts;
        int width;
        int perRow;
        int rows;
    };
    // An icon takes 38 pixels and the borders 8 in all: 160 holds (160 - 8) / 38 = 4, and 199 just
    // holds 5, which need 198. Width 20 holds none, yet one per row is the minimum. Rows round up,
    // so 5 courts at 4 a row need 2.
    const Case cases[] = {
        {1, 160, 4, 1},  {4, 160, 4, 1},  {5, 160, 4, 2}, {10, 160, 4, 3},
        {20, 160, 4, 5}, {20, 199, 5, 4}, {3, 20, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.courts << " courts at width " << c.width);
        // The cases share one court list, so it is first cut down to the wanted count and then
        // filled up. After the loop the difference passed to AddCourts cannot be negative.
        while (T->Courts->Count() > c.courts)
            T->Courts->Remove(Court(T->Courts->Count() - 1));
        AddCourts(c.courts - T->Courts->Count());
        O.resize(c.width, O.height());
        O.CalcSize();
        EXPECT_EQ(O.IconsPerRow(), c.perRow);
        // A row is 40 high, the icon's 32 and 8 below it, with 6 between rows: one row gives 44,
        // two give 90 and five give 4 + 200 + 24 = 228.
        EXPECT_EQ(O.height(), 4 + c.rows * 40 + 6 * (c.rows - 1));
        Paint();
        // Every icon lies inside the strip, where it can be seen, clicked and dropped on.
        for (TCourt* court : *T->Courts) {
            EXPECT_LE(court->ItemRect.Bottom, O.height()) << court->FName.toStdString();
            // In the case of width 20 the single icon needs 46 pixels and sticks out on the right,
            // so only its bottom edge is checked.
            if (c.perRow * 38 + 8 <= c.width) {
                EXPECT_LE(court->ItemRect.Right, O.width()) << court->FName.toStdString();
            }
        }
        // The last court lies in the last row, and rows start 46 apart: the fifth of 5 courts at 4
        // a row has its top at 4 + 46 = 50.
        EXPECT_EQ(Court(c.courts - 1)->ItemRect.Top, 4 + (c.rows - 1) * 46);
    }
    while (T->Courts->Count() > 0)
        T->Courts->Remove(Court(0));
    // No courts is a case of its own: with 0 rows the height formula above would give 4 + 0 - 6 =
    // -2.
    O.CalcSize();
    EXPECT_EQ(O.height(), 8) << "without courts a border's height stays";
}

TEST_F(CourtOverviewTest, EveryIconIsHitThroughItsRectangle)
{
    // Ten courts fill rows of 4, 4 and 2, so both the change of row and an unfilled last row are
    // covered. Court index 5, for example, starts at x 42 and y 50.
    AddCourts(8);
    Paint();
    for (int i = 0; i < T->Courts->Count(); ++i) {
        const TCourt* court = Court(i);
        const auto& r = court->ItemRect;
        EXPECT_EQ(r.Left, 4 + 38 * (i % 4)) << i;
        EXPECT_EQ(r.Top, 4 + 46 * (i / 4)) << i;
        EXPECT_EQ(r.Right - r.Left, 38) << i;
        EXPECT_EQ(r.Bottom - r.Top, 32) << i;
        EXPECT_EQ(O.ItemAt(r.Left, r.Top), court) << i;
        // The rectangles exclude their right and bottom edges. Court 0 spans x 4 to 41, and x 42
        // already belongs to its neighbour, so no point hits two courts.
        EXPECT_EQ(O.ItemAt(r.Right - 1, r.Bottom - 1), court) << i;
        EXPECT_NE(O.ItemAt(r.Left, r.Bottom), court) << i << ": the bottom edge is outside";
    }
    EXPECT_EQ(O.ItemAt(2, 2), nullptr) << "the border";
    // The first row's rectangles end at y 36 and the second row starts at 50, so y 40 lies in the
    // gap although x 10 is within a column.
    EXPECT_EQ(O.ItemAt(10, 40), nullptr) << "between two rows";

    TTournament* saved = ::Tournament;
    ::Tournament = nullptr;
    // The global tournament is null only around this check. It has to remain an EXPECT, since a
    // failing ASSERT would leave the function before the pointer is put back.
    EXPECT_EQ(O.ItemAt(10, 10), nullptr) << "nothing is hit without a tournament";
    ::Tournament = saved;
}

TEST_F(CourtOverviewTest, ACourtWithoutANameShowsItsPosition)
{
    AddCourts(1);
    // The number is the court's position counted from 1, so index 2 must show "3".
    const struct {
        int index;
        QString number;
    } cases[] = {{0, "1"}, {2, "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        TCourt* court = Court(c.index);
        court->FName.clear();
        // Whole pictures are compared: an empty name must paint exactly like the position typed in
        // as a name. The "X" afterwards proves that the name reaches the picture at all, without
        // which the equality would say nothing.
        const QImage unnamed = Paint();
        court->FName = c.number;
        EXPECT_EQ(Paint(), unnamed);
        court->FName = QStringLiteral("X");
        EXPECT_NE(Paint(), unnamed);
    }
}

TEST_F(CourtOverviewTest, TheNameIsBlackWithAWhiteOutlineOverTheIcon)
{
    const QImage picture = Paint();
    // With the variable set, the picture is also saved into that folder for a look by eye; the
    // checks don't depend on it.
    if (qEnvironmentVariableIsSet("ZJ_SAVE_RENDERINGS"))
        picture.save(QDir(qEnvironmentVariable("ZJ_SAVE_RENDERINGS")).filePath("court-overview-names.png"));
    const auto& r = Court(0)->ItemRect;
    int black = 0;
    int white = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            // Only pure black and pure white count. Blended pixels at the edges of the strokes and
            // the flat icon colour fall into neither sum.
            const QColor c(picture.pixel(x, y));
            black += c == Qt::black;
            white += c == Qt::white;
        }
    EXPECT_GT(black, 10);
    EXPECT_GT(white, black) << "the outline surrounds every stroke";
    // Below the name the free-court icon shows.
    EXPECT_EQ(QColor(picture.pixel(r.Left + 5, r.Bottom - 2)), OverviewIconColour(OverviewFreeIcon));
}

TEST_F(CourtOverviewTest, ABusyCourtShowsTheIconOfItsEventsMatchType)
{
    TMatch* match = StartedMatch(0);
    // The number 3 is what the expected icon rests on, 72 + 3 - 1 = 74. A change in the event's
    // numbering stops the test here instead of showing up as a puzzling colour below.
    ASSERT_EQ(match->FDraw->FEvent->MatchTypeIconIndex(), 3);
    Court(1)->FMatch = match;
    const QImage picture = Paint();
    auto iconColour = [&](const TCourt* court) {
        return QColor(picture.pixel(court->ItemRect.Left + 5, court->ItemRect.Bottom - 2));
    };
    EXPECT_EQ(iconColour(Court(0)), OverviewIconColour(OverviewFreeIcon));
    EXPECT_EQ(iconColour(Court(1)), OverviewIconColour(OverviewBusyIcon + 2));
    // The icons stand 3 pixels into their rectangle.
    EXPECT_EQ(QColor(picture.pixel(Court(1)->ItemRect.Left + 3, Court(1)->ItemRect.Bottom - 1)),
              OverviewIconColour(OverviewBusyIcon + 2));
    // One pixel further left the strip's own background shows, which pins the inset to exactly 3.
    EXPECT_EQ(QColor(picture.pixel(Court(1)->ItemRect.Left + 2, Court(1)->ItemRect.Bottom - 1)),
              O.palette().color(QPalette::Button));
}

TEST_F(CourtOverviewTest, TheIconsOfOtherLocationsAreDarker)
{
    TLocation* north = T->Locations->Add();
    // One court gets the other location and the next gets none, so the strip shows the fixture's
    // courts, a court elsewhere and a court with a null location.
    AddCourts(1, north);
    AddCourts(1);
    const QImage plain = Paint();
    O.SetLocation(Location);
    const QImage filtered = Paint();
    if (qEnvironmentVariableIsSet("ZJ_SAVE_RENDERINGS"))
        filtered.save(QDir(qEnvironmentVariable("ZJ_SAVE_RENDERINGS")).filePath("court-overview-dimmed.png"));
    for (const TCourt* court : *T->Courts) {
        // A court without a location counts as being elsewhere, since its null pointer differs
        // from the filter, and is dimmed too.
        const bool dimmed = court->FLocation != Location;
        // On the icon, and in the strip below it.
        for (const QPoint p : {QPoint(court->ItemRect.Left + 5, court->ItemRect.Bottom - 2),
                               QPoint(court->ItemRect.Left + 5, court->ItemRect.Bottom + 3)}) {
            const QColor before(plain.pixel(p));
            const QColor after(filtered.pixel(p));
            if (!dimmed) {
                EXPECT_EQ(after, before) << court->FName.toStdString();
                continue;
            }
            // Dimming scales each channel by 205 / 255: the free icon's green of 180 becomes 144
            // and its red of 30 becomes 24. The tolerance of 1 allows for a different rounding
            // when blending.
            for (auto [b, a] : {std::pair(before.red(), after.red()), std::pair(before.green(), after.green()),
                                std::pair(before.blue(), after.blue())})
                EXPECT_NEAR(a, b * 205 / 255, 1) << court->FName.toStdString();
        }
    }
    O.SetLocation(nullptr);
    EXPECT_EQ(Paint(), plain) << "no filter dims nothing";
}

TEST_F(CourtOverviewTest, TheHostsTextDecidesWhetherTheBalloonShows)
{
    AddCourts(2);
    Paint();
    MoveOnto(Court(0));
    EXPECT_EQ(Asked, std::vector<TCourt*>{Court(0)});
    EXPECT_EQ(O.MouseCourt(), Court(0));
    EXPECT_TRUE(O.HintWindow->isVisible());
    EXPECT_EQ(O.HintWindow->Data(), Court(0));

    // Twenty pixels in is still inside the same rectangle of 38 by 32, so this is a move within
    // one court.
    MoveTo(Court(0)->ItemRect.Left + 20, Court(0)->ItemRect.Top + 20);
    EXPECT_EQ(Asked.size(), 1u) << "the host is asked again only on another court";

    // A blank answer hides the balloon but does not undo the hover: the host has been asked and
    // the court under the mouse is still updated.
    HostText = QStringLiteral(" \t\r\n ");
    MoveOnto(Court(1));
    EXPECT_EQ(Asked.size(), 2u);
    EXPECT_FALSE(O.HintWindow->isVisible()) << "blanks and control characters show no balloon";
    EXPECT_EQ(O.MouseCourt(), Court(1));

    HostText = QStringLiteral("on court");
    MoveOnto(Court(2));
    EXPECT_TRUE(O.HintWindow->isVisible());
    // The point lies in the border, over no court. That clears the mouse court and hides the
    // balloon without a question to the host, so Asked stays at 3.
    MoveTo(1, 1);
    EXPECT_FALSE(O.HintWindow->isVisible());
    EXPECT_EQ(O.MouseCourt(), nullptr);
    EXPECT_EQ(Asked.size(), 3u);

    // The border cleared the mouse court, so coming back to the same court counts as a new one and
    // shows the balloon again.
    MoveOnto(Court(2));
    EXPECT_TRUE(O.HintWindow->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&O, &leave);
    EXPECT_FALSE(O.HintWindow->isVisible());
    EXPECT_EQ(O.MouseCourt(), nullptr);

    MoveOnto(Court(2));
    ASSERT_TRUE(O.HintWindow->isVisible());
    O.hide();
    EXPECT_FALSE(O.HintWindow->isVisible()) << "the balloon goes with the strip";
}

TEST_F(CourtOverviewTest, ABalloonAtTheLeftScreenEdgeMovesRightAndItsTailStillPointsAtTheIcon)
{
    Paint();
    TCourtHintWindow* hint = O.HintWindow;
    // Before it is first shown the balloon has alpha 1, and once the move has shown it, 254.
    EXPECT_EQ(hint->CurrAlpha(), 1);
    MoveOnto(Court(0));
    ASSERT_TRUE(hint->isVisible());
    const QPoint icon = O.mapToGlobal(QPoint(Court(0)->ItemRect.Left, Court(0)->ItemRect.Top));
    // The shift is only tested if the centred balloon would start left of the screen. With a width
    // of 200 and the icon at x 4 it would start at 4 - 100 + 16 = -80.
    ASSERT_LT(icon.x(), 40) << "the strip stands at the left screen edge";
    const int w = hint->HintWidth;
    const int h = hint->HintHeight;
    EXPECT_EQ(hint->pos(), QPoint(0, icon.y() - h - 2));
    // XOffset holds how far the balloon was pushed, as a negative number: -80 in that example. The
    // tail's tip is moved by the same amount, to 100 - 80 = 20, which is again 16 right of the
    // icon's edge.
    EXPECT_EQ(hint->XOffset, icon.x() - w / 2 + 16);
    EXPECT_LT(hint->XOffset, 0);
    // The outline has seven points in a fixed order: index 4 is the tip, and 3 and 5 are the
    // tail's right and left ends on the body's lower edge, 10 above the tip.
    const QPolygon outline = hint->BalloonPoints();
    ASSERT_EQ(outline.size(), 7);
    const QPoint tip = outline[4];
    EXPECT_EQ(tip, QPoint(w / 2 + hint->XOffset, h));
    EXPECT_EQ(hint->pos() + tip, icon + QPoint(16, -2)) << "16 right of the icon's edge, 2 above it";
    EXPECT_EQ(outline[3], tip + QPoint(10, -10));
    EXPECT_EQ(outline[5], tip + QPoint(-10, -10));
    EXPECT_EQ(hint->CurrAlpha(), 254);

    // Away from the edge the balloon stands centred over the tail's spot.
    O.move(400, 300);
    // The third court starts at 4 + 76 = 80 in the strip, so at x 480 on the screen. A balloon 200
    // wide then starts at 396 and needs no shift.
    AddCourts(1);
    Paint();
    MoveOnto(Court(2));
    const QPoint icon3 = O.mapToGlobal(QPoint(Court(2)->ItemRect.Left, Court(2)->ItemRect.Top));
    EXPECT_EQ(hint->XOffset, 0);
    EXPECT_EQ(hint->pos(), QPoint(icon3.x() - hint->HintWidth / 2 + 16, icon3.y() - hint->HintHeight - 2));
}

TEST_F(CourtOverviewTest, TheBalloonIsATranslucentToolTipCutToItsOutline)
{
    Court(0)->FMatch = StartedMatch(0);
    Paint();
    MoveOnto(Court(0));
    TCourtHintWindow* hint = O.HintWindow;
    ASSERT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->windowType(), Qt::ToolTip);
    EXPECT_TRUE(hint->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(hint->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_TRUE(hint->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_FALSE(hint->isActiveWindow());
    EXPECT_NEAR(hint->windowOpacity(), 254 / 255.0, 0.01);

    const int w = hint->HintWidth;
    const int h = hint->HintHeight;
    const int s = TCourtHintWindow::ShadowOffset;
    const int tip = w / 2 + hint->XOffset;
    // The window is larger than the balloon by the shadow on the right and at the bottom only, so
    // the balloon's own coordinates still start at 0, 0.
    EXPECT_EQ(hint->size(), QSize(w + s, h + s));
    const QImage& image = hint->Bitmap();
    if (qEnvironmentVariableIsSet("ZJ_SAVE_RENDERINGS"))
        image.save(QDir(qEnvironmentVariable("ZJ_SAVE_RENDERINGS")).filePath("court-hint.png"));
    ASSERT_EQ(image.size(), QSize(w + s, h + s));
    ASSERT_TRUE(image.hasAlphaChannel());
    // The points follow from the outline: the body ends at h - 10 and only the tail reaches down
    // to h. The shadow is the shape moved right and down, so it shows beside and under the body
    // but leaves the upper right corner clear.
    const struct {
        const char* where;
        QPoint at;
        int alpha;
    } cases[] = {
        {"body", QPoint(w / 2, (h - 10) / 2), 255},
        {"title band", QPoint(8, 8), 255},
        {"tail", QPoint(tip, h - 3), 255},
        {"beside the tail, under the body", QPoint(2, h - 2), 0},
        {"the shadow right of the body", QPoint(w + 2, h / 2), 60},
        {"the shadow under the body", QPoint(w / 4, h - 10 + 2), 60},
        {"the corner above the shadow", QPoint(w + 2, 1), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qAlpha(image.pixel(c.at)), c.alpha) << c.where;
    EXPECT_EQ(QColor(image.pixel(w / 2, 20)), QColor(205, 230, 247)) << "the title band";
    EXPECT_EQ(QColor(image.pixel(w / 2, h - 14)), QColor(Qt::white)) << "the body";

    // The window shows the balloon and its shadow only.
    const QRegion mask = hint->mask();
    EXPECT_TRUE(mask.contains(QPoint(w / 2, (h - 10) / 2)));
    EXPECT_TRUE(mask.contains(QPoint(tip, h - 3)));
    EXPECT_TRUE(mask.contains(QPoint(w + 2, h / 2)));
    EXPECT_FALSE(mask.contains(QPoint(2, h - 2)));
    EXPECT_FALSE(mask.contains(QPoint(w + 2, 1)));
}

TEST_F(CourtOverviewTest, TheBalloonBuildsItsOwnLinesForAMatch)
{
    ScopedClock clock(QDateTime(QDate(2026, 5, 1), QTime(10, 7, 30)));
    TMatch* match = StartedMatch(Day1->FDate + EncodeTime(10, 0, 0, 0));
    Court(0)->FMatch = match;
    // The text must not be blank, or no balloon would show. For a court with a match it serves
    // only as that permission, and its words are replaced by the balloon's own lines.
    HostText = QStringLiteral("the host's own words");
    Paint();
    MoveOnto(Court(0));
    const TCourtHintWindow* hint = O.HintWindow;
    const QString team1 = match->Team1(false, false, true);
    const QString team2 = match->Team2(false, false, true);
    // The expected second line is built with the same calls as the balloon's, so this makes sure
    // that a real name is in it and not two empty strings being compared.
    ASSERT_TRUE(team1.contains("Ames"));
    EXPECT_EQ(hint->S1, match->FDraw->FEvent->FullName());
    EXPECT_EQ(hint->S1, "Men's Doubles");
    EXPECT_EQ(hint->S2, team1 + " - " + team2);
    EXPECT_EQ(hint->S3, "Start: 10:00 (8 minutes)") << "7 minutes 30 seconds round to the even 8";
    for (const QString* line : {&hint->S1, &hint->S2, &hint->S3})
        EXPECT_FALSE(line->contains("host")) << "the host's text is not shown";
    EXPECT_GE(hint->HintWidth, 200);
    EXPECT_EQ(hint->HintHeight, 84);
}

// The title line is written a point larger than the others: a category name longer than the other lines
// widens the balloon to hold it whole in that font.
TEST_F(CourtOverviewTest, TheBalloonHoldsALongCategoryWholeInTheTitleFont)
{
    ScopedClock clock(QDateTime(QDate(2026, 5, 1), QTime(10, 7, 30)));
    TMatch* match = StartedMatch(Day1->FDate + EncodeTime(10, 0, 0, 0));
    match->FDraw->FEvent->FName = QStringLiteral("Seniors Women -48 kg Open Category International Cup");
    Court(0)->FMatch = match;
    Paint();
    MoveOnto(Court(0));
    const TCourtHintWindow* hint = O.HintWindow;
    ASSERT_TRUE(hint->S1.startsWith(QStringLiteral("Seniors Women -48 kg"))) << hint->S1.toStdString();
    QFont title = QToolTip::font();
    title.setBold(true);
    // A Qt font is sized in points or in pixels, and pointSizeF is -1 for one set in pixels. The
    // step of one is therefore added in the unit the font really uses.
    if (title.pointSizeF() > 0)
        title.setPointSizeF(title.pointSizeF() + 1);
    else
        title.setPixelSize(title.pixelSize() + 1);
    // The line is written from x 10 to the balloon's right edge.
    EXPECT_LE(QFontMetrics(title).horizontalAdvance(hint->S1), hint->HintWidth - 10) << hint->S1.toStdString();
}

TEST_F(CourtOverviewTest, TheBalloonBuildsItsOwnLinesForARubber)
{
    ScopedClock clock(QDateTime(QDate(2026, 5, 1), QTime(11, 15, 20)));
    GiveFirstNames();
    // The team match has no start time, so the 11:15 in the third line can only come from the
    // rubber. At 11:15:20 the 20 seconds round to 0 minutes.
    TMatch* teamMatch = StartedMatch(0);
    teamMatch->FRoundName = QStringLiteral("Round 1");
    TSubMatch* rubber = T->SubMatches->Add();
    rubber->SetMatch(teamMatch);
    rubber->FMatchType = mtcMixedDoubles;
    rubber->FMatchTypeNo = 1;
    rubber->SetTeam1Players(P1, P2, nullptr);
    rubber->SetTeam2Players(P3, P4, nullptr);
    rubber->FStartTime = Day1->FDate + EncodeTime(11, 15, 0, 0);
    // The rubber wins over the team match on the same court.
    Court(0)->FMatch = teamMatch;
    Court(0)->FSubMatch = rubber;
    Paint();
    MoveOnto(Court(0));
    const TCourtHintWindow* hint = O.HintWindow;
    // The sides are built from the players as the rubber stores them, and either order within a
    // pair is accepted, because the order passed in need not be the order kept.
    auto side = [](TPlayer* a, TPlayer* b) { return a->FLName() + "+" + b->FLName(); };
    const QString side1 = side(rubber->FTeam1Player1, rubber->FTeam1Player2);
    const QString side2 = side(rubber->FTeam2Player1, rubber->FTeam2Player2);
    EXPECT_TRUE(side1 == "Anna Ames+Bea Baker" || side1 == "Bea Baker+Anna Ames") << side1.toStdString();
    EXPECT_TRUE(side2 == "Cleo Clark+Dora Dunn" || side2 == "Dora Dunn+Cleo Clark") << side2.toStdString();
    EXPECT_EQ(hint->S1, teamMatch->FDraw->DrawName() + " - Round 1");
    EXPECT_EQ(hint->S2, teamMatch->Team1(false, false, true) + " - " + teamMatch->Team2(false, false, true));
    // "XD1" joins the match type and its number. The rubber and the start share the third line,
    // split by a line break, while the first two lines still describe the team match.
    EXPECT_EQ(hint->S3, "XD1 : " + side1 + " - " + side2 + "\r\nStart: 11:15 (0 minutes)");
    // The start line is measured (and drawn) as one line, its break a blank.
    QFont bold = QToolTip::font();
    bold.setBold(true);
    QString oneLine = hint->S3;
    oneLine.replace("\r\n", " ");
    EXPECT_GE(hint->HintWidth, QFontMetrics(bold).horizontalAdvance(oneLine) + 20);
}

TEST_F(CourtOverviewTest, ElapsedMinutesAreNeverNegativeAndRoundHalfToEven)
{
    const QDateTime now(QDate(2026, 5, 1), QTime(12, 0, 0));
    ScopedClock clock(now);
    // Exact halves go to the even minute: 450 seconds are 7.5 and give 8, but 390 are 6.5 and give
    // 6. One second either side, 389 and 391, rounds normally to 6 and 7. A start 300 seconds
    // ahead gives 0, not -5.
    const struct {
        int secondsAgo;
        int minutes;
    } cases[] = {
        {450, 8}, {390, 6}, {389, 6}, {391, 7}, {30, 0}, {90, 2}, {29, 0}, {59, 1}, {0, 0}, {-300, 0}, {7200, 120},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TCourtHintWindow::ElapsedMinutes(QDateTimeToDateTime(now.addSecs(-c.secondsAgo))), c.minutes)
            << c.secondsAgo << " seconds ago";
    // Zero has to be caught before any subtraction, or the minutes would be counted from the
    // calendar's zero day.
    EXPECT_EQ(TCourtHintWindow::ElapsedMinutes(0), 0) << "no start time";
}

TEST_F(CourtOverviewTest, WithoutACourtTheBalloonHasNoLines)
{
    TCourtHintWindow hint;
    hint.S1 = QStringLiteral("old");
    // The data passed is an object, but not a court. The lines must then be emptied, including the
    // old one, and the size falls back to 200 by 84.
    hint.CalcHintRect(500, QStringLiteral("text"), Location);
    EXPECT_EQ(hint.S1, "");
    EXPECT_EQ(hint.S2, "");
    EXPECT_EQ(hint.S3, "");
    EXPECT_EQ(hint.HintWidth, 200);
    EXPECT_EQ(hint.HintHeight, 84);

    // A long line widens the balloon to the line and 20 more, the title line measured in its own font, bold
    // and a point larger.
    TMatch* match = StartedMatch(0);
    match->FDraw->FEvent->FName = QString(60, QLatin1Char('W'));
    Court(0)->FMatch = match;
    hint.CalcHintRect(500, QStringLiteral("text"), Court(0));
    QFont title = QToolTip::font();
    title.setBold(true);
    if (title.pointSizeF() > 0)
        title.setPointSizeF(title.pointSizeF() + 1);
    else
        title.setPixelSize(title.pixelSize() + 1);
    // The width follows the measured line and not the 500 passed in.
    EXPECT_EQ(hint.HintWidth, QFontMetrics(title).horizontalAdvance(hint.S1) + 20);
    EXPECT_GT(hint.HintWidth, 200);
}

TEST_F(CourtOverviewTest, ClicksAndDropsGoToTheHost)
{
    Paint();
    std::vector<QString> seen;
    O.OnMouseDown = [&](QWidget*, Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
        seen.push_back(QStringLiteral("down %1 %2 %3").arg(int(button)).arg(x).arg(y));
    };
    O.OnClick = [&](QWidget*) { seen.push_back("click"); };
    O.OnDblClick = [&](QWidget*) { seen.push_back("double"); };
    // The drag handler reads this variable by reference at each call, and the drag helper below
    // sets it just before it sends an event.
    bool accept = false;
    O.OnDragOver = [&](QWidget*, QObject*, int x, int y, bool& Accept) {
        seen.push_back(QStringLiteral("over %1 %2").arg(x).arg(y));
        EXPECT_TRUE(Accept) << "a drag starts accepted";
        Accept = accept;
    };
    TCourt* dropped = nullptr;
    O.OnDragDrop = [&](QWidget*, QObject*, int x, int y) { dropped = O.ItemAt(x, y); };

    // Court 1 starts at x 42 and y 4, so the point is 46, 8, the numbers in the expected texts
    // below.
    const QPoint at(Court(1)->ItemRect.Left + 4, Court(1)->ItemRect.Top + 4);
    auto mouse = [&](QEvent::Type type, Qt::MouseButton button) {
        // Qt reports the buttons still held after the event, so a release carries none while a
        // press or double click carries its own button.
        QMouseEvent event(type, QPointF(at), O.mapToGlobal(QPointF(at)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
        QApplication::sendEvent(&O, &event);
    };
    mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton);
    mouse(QEvent::MouseButtonDblClick, Qt::LeftButton);
    // The right button reaches the host as a press with number 2, but its release must not count
    // as a click.
    mouse(QEvent::MouseButtonPress, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, Qt::RightButton);
    // A double click reports itself before its press, and its release is no click.
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("down 1 46 8"), "click", "double",
                                          QStringLiteral("down 1 46 8"), QStringLiteral("down 2 46 8")}));
    seen.clear();
    // A release without a press before it is no click either.
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_TRUE(seen.empty());

    // The host refuses where the drag comes in and takes it over the court; the drop lands there.
    QMimeData data;
    // Enter and move events derive from QDropEvent in Qt, so one helper can send all three kinds
    // and read back whether the strip accepted them.
    auto drag = [&](QDropEvent& event, bool accepted) {
        accept = accepted;
        QApplication::sendEvent(&O, &event);
        return event.isAccepted();
    };
    QDragEnterEvent enter(QPoint(1, 1), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(drag(enter, false)) << "the enter is taken so that the moves keep coming";
    EXPECT_EQ(enter.dropAction(), Qt::IgnoreAction);
    QDragMoveEvent refused(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(drag(refused, false));
    // The host's last answer was a refusal, so the drop must not be passed on, even though it lies
    // over a court.
    QDropEvent early(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    drag(early, false);
    EXPECT_EQ(dropped, nullptr) << "no drop where the host refused";

    QDragEnterEvent again(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(drag(again, true));
    QDragMoveEvent taken(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(drag(taken, true));
    QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    drag(drop, true);
    EXPECT_EQ(dropped, Court(1));
    // Four questions for six events: the two enters and the two moves ask the host, the drops
    // don't. Whether a drop is passed on therefore rests on the answer to the move before it.
    EXPECT_EQ(seen, (std::vector<QString>{"over 1 1", "over 46 8", "over 46 8", "over 46 8"}));
}
