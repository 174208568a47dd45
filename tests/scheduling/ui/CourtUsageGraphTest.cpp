// The court usage graph: its value scale and the colours of what a paint shows.
#include "scheduling/ui/CourtUsageGraph.h"
#include "platform/ui/Graphics.h"
#include "tests/scheduling/ui/PlanDialogFixture.h"

namespace {

class CourtUsageGraphTest : public PlanWindowTest {
  protected:
    TTournamentDay* Day1() const { return T->TournamentDays->GetItem(0); }

    // Courts of their own, so that the available count per slot is exactly the number asked for.
    void CourtsInAll(int count)
    {
        while (T->Courts->Count() < count)
            AddCourt("Extra", nullptr);
    }

    // A scheduled match of its own at the time, on the court.
    TMatch* MatchOn(TCourt* court, TDateTime time)
    {
        TMatch* m = MatchInNewEvent(QStringLiteral("At %1").arg(T->Matches->Count()),
                                    AddPlayer(QStringLiteral("P%1").arg(T->Players->Count()), 1), time);
        m->SetCourt(court);
        return m;
    }

    int Pixels(const QImage& image, const QColor& colour, int tolerance = 0) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - colour.red()) <= tolerance &&
                    std::abs(c.green() - colour.green()) <= tolerance &&
                    std::abs(c.blue() - colour.blue()) <= tolerance)
                    ++n;
            }
        return n;
    }

    // A bar's colour as it shows: blended faintly into the background.
    QColor Blended(TColor bar) const
    {
        const QColor base = Graph.palette().color(QPalette::Base);
        const QColor b = ColorToQColor(bar);
        const auto mix = [](int under, int over) {
            return int(std::lround(under * (230.0 / 255) + over * (25.0 / 255)));
        };
        return QColor(mix(base.red(), b.red()), mix(base.green(), b.green()), mix(base.blue(), b.blue()));
    }

    void Show()
    {
        Graph.resize(400, 120);
        Graph.SetTournament(T.get());
        Graph.SetTournamentDay(Day1());
    }

    TCourtUsageGraph Graph;
};

TEST_F(CourtUsageGraphTest, TheScaleStepsByTheCourtsAvailable)
{
    const struct {
        int courts;
        int top;
        int step;
    } cases[] = {{3, 3, 1}, {10, 10, 1}, {11, 12, 2}, {14, 14, 2}, {21, 25, 5}};
    for (const auto& c : cases) {
        CourtsInAll(c.courts);
        Show();
        int top = 0, step = 0;
        Graph.CalculateScale(top, step);
        EXPECT_EQ(top, c.top) << c.courts << " courts";
        EXPECT_EQ(step, c.step) << c.courts << " courts";
    }
}

TEST_F(CourtUsageGraphTest, UnlimitedCourtsScaleByWhatIsUsed)
{
    T->FCourtAvailability = caUnlimited;
    for (TCourt* court : {Court1, Court2, Court3})
        MatchOn(court, At(1, 10));
    Show();
    // Court 1 alone plans: one used of its own, three on every court.
    Graph.UpdatePlanCourts(nullptr, Court1);
    int top = 0, step = 0;
    Graph.CalculateScale(top, step);
    EXPECT_EQ(top, 4) << "the larger count plus one, not the unlimited availability";
    EXPECT_EQ(step, 1);
    const QImage& image = Graph.PaintOffScreen();
    EXPECT_GT(Pixels(image, ColorToQColor(12287249)), 0) << "the usage line of slots with free courts";
}

TEST_F(CourtUsageGraphTest, AnOverbookedSlotIsLightRed)
{
    // North's two courts, three matches at ten: one more than the slot offers.
    MatchOn(Court1, At(1, 10));
    MatchOn(Court2, At(1, 10));
    MatchOn(Court1, At(1, 10));
    Graph.resize(400, 120);
    Graph.SetTournament(T.get());
    Graph.SetTournamentDay(Day1());
    Graph.UpdatePlanCourts(North, nullptr);
    ASSERT_LT(Day1()->FTournamentTimes->GetItem(2)->PlanCourtsFree(), 0);
    const QImage& image = Graph.PaintOffScreen();
    EXPECT_GT(Pixels(image, ColorToQColor(8421631)), 0) << "line";
    EXPECT_GT(Pixels(image, Blended(8421631), 2), 0) << "bar";

    // The same day without the third match has a full slot, and nothing light red.
    T->Matches->GetItem(T->Matches->Count() - 1)->SetPlayTime(0);
    Graph.Recalculate();
    const QImage& full = Graph.PaintOffScreen();
    EXPECT_EQ(Pixels(full, ColorToQColor(8421631)), 0);
    EXPECT_GT(Pixels(full, ColorToQColor(8572546)), 0) << "the line of a slot with no free court";
}

TEST_F(CourtUsageGraphTest, TheSelectedSlotIsShadedAndADayIsNeeded)
{
    Graph.resize(400, 120);
    Graph.SetTournament(T.get());
    const QImage empty = Graph.PaintOffScreen();
    EXPECT_EQ(Pixels(empty, empty.pixelColor(0, 0)), empty.width() * empty.height()) << "no day: background only";

    Graph.SetTournamentDay(Day1());
    const QImage plain = Graph.PaintOffScreen();
    Graph.SetTournamentTime(Day1()->FTournamentTimes->GetItem(3));
    const QImage shaded = Graph.PaintOffScreen();
    // A quarter-dark shade over the slot: the same picture with a darker column.
    const int darker = [&] {
        int n = 0;
        for (int y = 0; y < plain.height(); ++y)
            for (int x = 0; x < plain.width(); ++x)
                n += qGray(shaded.pixel(x, y)) < qGray(plain.pixel(x, y)) - 20;
        return n;
    }();
    EXPECT_GT(darker, 100);
}

} // namespace
