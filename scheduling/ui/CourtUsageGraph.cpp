/*
 * Charts how many planning courts each time slot of one day has and uses. Changing the tournament
 * or location rebuilds the planning courts and has the tournament recount its slots, while
 * changing the day or selected time only repaints. Painting just reads the counts held by the
 * slots: paintEvent draws the frame and takes the inside from PaintOffScreen, which gets its axis
 * from CalculateScale. Tournament, day, time and location are borrowed pointers, so they must stay
 * alive or be replaced before the next paint.
 */
#include "scheduling/ui/CourtUsageGraph.h"

#include "model/OrvaneTournament.h"
#include "platform/ui/Graphics.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr TColor FreeColor = 12287249;      // a slot with free courts
constexpr TColor FullBarColor = 2667610;    // bar of a slot without a free court
constexpr TColor FullLineColor = 8572546;   // line of a slot without a free court
constexpr TColor OverbookedColor = 8421631; // more used than available
constexpr TColor CapacityColor = 8355711;
constexpr TColor GridColor = 16050905;
constexpr int BarOpacity = 25;   // of 255
constexpr int ShadeOpacity = 63; // of 255
constexpr int EdgeWidth = 2;     // the sunken edge

// Delphi's Round: halves to even.
int RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, by default nearest with ties to even: 2.5 gives
    // 2 and 3.5 gives 4.
    return int(std::nearbyint(value));
}

// The sign of PlanCourtsFree decides: -1 is overbooked, 0 is full, 1 still has room.
TColor BarColorOf(const TTournamenttime* slot)
{
    if (slot->PlanCourtsFree() < 0)
        return OverbookedColor;
    return slot->PlanCourtsFree() == 0 ? FullBarColor : FreeColor;
}

// Uses the same limits as BarColorOf; only a full slot gets a different colour, so a change to the
// limits belongs in both.
TColor LineColorOf(const TTournamenttime* slot)
{
    if (slot->PlanCourtsFree() < 0)
        return OverbookedColor;
    return slot->PlanCourtsFree() == 0 ? FullLineColor : FreeColor;
}

} // namespace

TCourtUsageGraph::TCourtUsageGraph(QWidget* AOwner) : QWidget(AOwner), FPlanCourts(std::make_unique<TCourtList>())
{
    // Everything is painted from the off-screen picture: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

TCourtUsageGraph::~TCourtUsageGraph() = default;

void TCourtUsageGraph::Invalidate()
{
    update();
}

void TCourtUsageGraph::SetTournamentDay(TTournamentDay* Value)
{
    FTournamentDay = Value;
    Invalidate();
}

void TCourtUsageGraph::SetTournamentTime(TTournamenttime* Value)
{
    FTournamentTime = Value;
    Invalidate();
}

void TCourtUsageGraph::SetTournament(TTournament* Value)
{
    // Must be set before UpdatePlanCourts, which takes the courts from it.
    FTournament = Value;
    UpdatePlanCourts(nullptr, nullptr);
}

// A null location falls back to all courts of the tournament, or to none without a tournament.
void TCourtUsageGraph::SetLocation(TLocation* Value)
{
    FLocation = Value;
    UpdatePlanCourts(Value, nullptr);
}

void TCourtUsageGraph::UpdatePlanCourts(TLocation* Location, TCourt* Court)
{
    // Clearing first makes each call replace the earlier choice instead of adding to it.
    FPlanCourts->Clear();
    if (Court)
        FPlanCourts->Add(Court);
    else if (Location)
        for (TCourt* court : *Location->FCourts)
            FPlanCourts->Add(court);
    else if (FTournament)
        for (TCourt* court : *FTournament->Courts)
            FPlanCourts->Add(court);
    Recalculate();
}

void TCourtUsageGraph::Recalculate()
{
    if (FTournament)
        FTournament->CalculateCourtAvailability(FPlanCourts.get(), FLocation);
    Invalidate();
}

void TCourtUsageGraph::CalculateScale(int& Top, int& Step) const
{
    // Starting at 1 keeps the top value above zero, since PaintOffScreen divides the plot height
    // by it.
    int m = 1;
    if (FTournament && FTournamentDay) {
        const bool unlimited = FTournament->FCourtAvailability == caUnlimited;
        for (const TTournamenttime* slot : *FTournamentDay->FTournamentTimes) {
            // With unlimited courts a slot using 4 lifts a scale of 1 to 5, which leaves one line
            // of headroom.
            if (unlimited) {
                // The availability is a huge number then: the scale follows what is used.
                if (m < slot->FPlanCourtsUsed)
                    m = slot->FPlanCourtsUsed + 1;
                if (m < slot->FTotalCourtsUsed)
                    m = slot->FTotalCourtsUsed + 1;
            } else {
                // Usage counts beside availability, so an overbooked slot still fits the scale.
                m = std::max({m, slot->PlanCourtsAvailable(), slot->FPlanCourtsUsed});
            }
        }
    }
    // The top is rounded up to a whole number of steps: 8 stays 8 with step 1, 13 becomes 14 with
    // step 2, and 23 becomes 25 with step 5.
    Step = m > 20 ? 5 : m > 10 ? 2 : 1;
    Top = (m + Step - 1) / Step * Step;
}

const QImage& TCourtUsageGraph::PaintOffScreen()
{
    const QRect area = rect().adjusted(EdgeWidth, EdgeWidth, -EdgeWidth, -EdgeWidth);
    // An image without width or height could not be painted on, hence at least one pixel each way.
    const QSize size(std::max(area.width(), 1), std::max(area.height(), 1));
    if (BmpOffScreen.size() != size)
        BmpOffScreen = QImage(size, QImage::Format_RGB32);
    // While this is set paintEvent returns at once, so a nested paint cannot touch the image in
    // use.
    PaintBusy = true;
    BmpOffScreen.fill(palette().color(QPalette::Base));
    QPainter canvas(&BmpOffScreen);
    canvas.setFont(font());
    const QFontMetrics metrics(font());
    const int textHeight = metrics.height();
    const int left = metrics.horizontalAdvance(QStringLiteral("0000")) + MarginLeft;
    const int top = MarginTop;
    const int right = size.width() - MarginRight;
    const int bottom =
        size.height() - RoundHalfEven(1.5 * metrics.boundingRect(QStringLiteral("0")).height()) - MarginBottom;

    if (FTournament && FTournamentDay) {
        const TTournamentTimes& times = *FTournamentDay->FTournamentTimes;
        // A day without slots counts as one here, which avoids a division by zero and still draws
        // an empty grid.
        const int n = std::max(times.Count(), 1);
        const double w = double(right - left) / n;
        // Edges are rounded from the exact position rather than by adding up rounded widths, so
        // x1(i) equals x0(i + 1) and no gaps build up. With left 30, right 130 and three slots the
        // edges are 30, 63, 97 and 130.
        const auto x0 = [&](int i) { return left + RoundHalfEven(i * w); };
        const auto x1 = [&](int i) { return left + RoundHalfEven((i + 1) * w); };
        int m = 1, s = 1;
        CalculateScale(m, s);
        const double u = double(bottom - top) / m;
        const auto y = [&](int v) { return bottom - RoundHalfEven(v * u); };
        const int slotCount = times.Count();
        const int lastX = x1(n - 1);

        // The values of the axis, from the top down, leaving out those that would crowd the one above.
        std::vector<int> values;
        // With text 16 pixels high, 10 pixels per court and a top of 8, the 7 lies only 10 pixels
        // below the 8 and is dropped while the 6 lies 20 below and stays, giving 8, 6, 4, 2. A
        // previous of -1 means nothing is kept yet.
        for (int v = m, previous = -1; v >= 1; v -= s) {
            if (previous >= 0)
                while (v >= 1 && y(v) - previous < textHeight)
                    v -= s;
            if (v < 1)
                break;
            values.push_back(v);
            previous = y(v);
        }

        canvas.setPen(QPen(ColorToQColor(GridColor), 1));
        for (int v : values)
            canvas.drawLine(left, y(v), lastX, y(v));
        for (int i = 0; i < slotCount; ++i)
            canvas.drawLine(x0(i), top, x0(i), bottom);
        canvas.drawLine(lastX, top, lastX, bottom);

        // The bars are blended in faintly so the lines stay readable over them.
        QImage overlay(size, QImage::Format_RGB32);
        overlay.fill(Qt::white);
        {
            // The inner block ends this painter before the overlay is drawn onto the canvas.
            QPainter bars(&overlay);
            bars.setPen(Qt::NoPen);
            for (int i = 0; i < slotCount; ++i) {
                const TTournamenttime* slot = times[i];
                bars.setBrush(ColorToQColor(BarColorOf(slot)));
                // QRect includes both corner points, hence the - 1 on the right and bottom. A slot
                // with nothing used gets a height of zero and shows no bar.
                bars.drawRect(QRect(QPoint(x0(i), y(slot->FPlanCourtsUsed)), QPoint(x1(i) - 1, bottom - 1)));
            }
        }
        canvas.setOpacity(BarOpacity / 255.0);
        canvas.drawImage(0, 0, overlay);
        canvas.setOpacity(1.0);

        canvas.setPen(QPen(ColorToQColor(CapacityColor), 3));
        for (int i = 0; i < slotCount; ++i) {
            const int yi = y(times[i]->PlanCourtsAvailable());
            if (i > 0)
                canvas.drawLine(x0(i), y(times[i - 1]->PlanCourtsAvailable()), x0(i), yi);
            canvas.drawLine(x0(i), yi, x1(i), yi);
        }

        QPen usage(ColorToQColor(FreeColor), 2);
        for (int i = 0; i < slotCount; ++i) {
            const TTournamenttime* slot = times[i];
            const int yi = y(slot->FPlanCourtsUsed);
            // The vertical joint takes the colour of the higher of its two slots: the new one when
            // usage rises, the one before when it falls.
            if (i > 0) {
                const TTournamenttime* before = times[i - 1];
                if (slot->FPlanCourtsUsed > before->FPlanCourtsUsed)
                    usage.setColor(ColorToQColor(LineColorOf(slot)));
                else if (slot->FPlanCourtsUsed < before->FPlanCourtsUsed)
                    usage.setColor(ColorToQColor(LineColorOf(before)));
                canvas.setPen(usage);
                canvas.drawLine(x0(i), y(before->FPlanCourtsUsed), x0(i), yi);
            }
            usage.setColor(ColorToQColor(LineColorOf(slot)));
            canvas.setPen(usage);
            // Starting one pixel early overlaps the two-pixel joint, so the corner has no notch.
            canvas.drawLine(i > 0 ? x0(i) - 1 : x0(i), yi, x1(i), yi);
        }

        canvas.setPen(QPen(Qt::black, 1));
        QRect shade;
        int previousRight = std::numeric_limits<int>::min();
        for (int i = 0; i < slotCount; ++i) {
            canvas.drawLine(x0(i), bottom, x0(i), bottom + 3);
            if (i == slotCount - 1)
                canvas.drawLine(x1(i), bottom, x1(i), bottom + 3);
            const QString text = times[i]->AsString();
            const int textWidth = metrics.horizontalAdvance(text);
            const int slotWidth = x1(i) - x0(i);
            const int labelLeft = textWidth <= slotWidth ? x0(i) + (slotWidth - textWidth) / 2 : x0(i);
            // A label that would run into the last one drawn is skipped. With slots 20 wide and
            // text 35 wide, labels start at 0 and 40, and the one at 20 is left out.
            if (labelLeft >= previousRight) {
                canvas.drawText(QRect(labelLeft, bottom + 3, textWidth, textHeight), Qt::AlignLeft | Qt::AlignTop,
                                text);
                previousRight = labelLeft + textWidth;
            }
            // Compared by pointer, so a selected time that is not in this day's list leaves the
            // rectangle invalid and nothing is shaded.
            if (times[i] == FTournamentTime)
                shade = QRect(QPoint(x0(i), top), QPoint(x1(i) - 1, bottom - 1));
        }
        canvas.drawLine(left, bottom, lastX, bottom);

        for (int v : values) {
            canvas.drawLine(left - 3, y(v), left, y(v));
            canvas.drawText(QRect(0, y(v) - 10, left, 20), Qt::AlignRight | Qt::AlignVCenter,
                            QString::number(v) + QStringLiteral("  "));
        }
        canvas.drawLine(left, bottom, left, top);

        // Done last so the shade darkens bars, lines and grid alike.
        if (shade.isValid()) {
            canvas.setOpacity(ShadeOpacity / 255.0);
            canvas.fillRect(shade, Qt::black);
            canvas.setOpacity(1.0);
        }
    }
    canvas.end();
    PaintBusy = false;
    return BmpOffScreen;
}

void TCourtUsageGraph::paintEvent(QPaintEvent*)
{
    if (PaintBusy || !isVisible())
        return;
    QPainter painter(this);
    // The sunken edge: dark above and left, light below and right.
    const QPalette& p = palette();
    const QRect r = rect();
    painter.fillRect(r, p.color(QPalette::Window));
    painter.setPen(p.color(QPalette::Dark));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(p.color(QPalette::Light));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    // The two edges leave no inside at this width, so the frame is all that is drawn.
    if (width() <= 3)
        return;
    painter.drawImage(EdgeWidth, EdgeWidth, PaintOffScreen());
}
