/*
 * Works out why the planning engine left a match without a time, and sums this up over a run as
 * text for the user. TAutoPlan::PlanMatch hands over its engine right after a failed search or
 * validity test; PlanEngineBlocks reads the availability rows, bounds and limit lines still in
 * that engine and returns a mask with one bit per reason. TPlanRefusals counts the matches behind
 * each bit and keeps the limits used, and Text lists the reasons by those counts. The engine must
 * therefore still hold the state of its last search when Add is called.
 */
#include "scheduling/PlanRefusal.h"

#include "model/OrvaneTournament.h"
#include "model/core/SportTerminology.h"
#include "platform/rtl/SysUtils.h"
#include "scheduling/PlanCells.h"
#include "platform/system/Services.h"
#include "scheduling/PlanEngine.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using PlanCells::AfterCell;
using PlanCells::BeforeCell;
using PlanCells::IsCell;

// A day without a row in the engine reads as not blocked, so a bitmap that was never filled adds
// no reason.
bool RowBit(const TPlanRows& rows, int y, int x)
{
    return y >= 0 && size_t(y) < rows.size() && AvailabilityBitSet(rows[size_t(y)], x);
}

// The slots of the day that the rest time alone blocks: those too close to a slot the participants already
// play at, or to the feeding or following match. The engine's rest row also holds the daily limits, which
// block whole days; this tells the two apart.
TAvailabilityBits RestOnlyRow(const TPlanEngine& engine, int y, const TTournamentTimes& times, int daySlots,
                              TDateTime date)
{
    // With no rest time the row stays empty, and the caller then takes every bit of the engine's
    // rest row for a daily limit.
    TAvailabilityBits row;
    if (engine.FRestTime <= 0 || y < 0 || size_t(y) >= engine.MatchAvailability.size())
        return row;
    for (int s = 0; s < daySlots; ++s) {
        const TDateTime anchorTime = TimeOf(times[s]->FTime);
        const bool anchor = AvailabilityBitSet(engine.MatchAvailability[size_t(y)], s) ||
                            CompareDateTime(date + anchorTime, engine.FMatchBefore) == 0 ||
                            CompareDateTime(date + anchorTime, engine.FMatchAfter) == 0;
        if (!anchor)
            continue;
        // The comparison is strict: with a rest of 150 minutes and an anchor at 10:00, 12:00 (120
        // minutes) is blocked and 12:30 (exactly 150) is free. Times are fractions of a day, so
        // the difference is rounded to whole minutes to keep floating-point error from tipping
        // that edge. The anchor blocks itself too, at distance 0.
        for (int t = 0; t < daySlots; ++t)
            if (Round(std::fabs(TimeOf(times[t]->FTime) - anchorTime) * 24 * 60) < engine.FRestTime)
                SetAvailabilityBit(row, t);
    }
    return row;
}

// The daily limits a player reached on the date, by the engine's limit lines. A day the rest row blocks
// beyond the rest time without a line was closed by the per-event count of that day.
TPlanBlocks DayLimitBlocks(const TPlanEngine& engine, TDateTime date)
{
    TPlanBlocks blocks = 0;
    for (int i = 0; i < engine.PlanInfoList.Count(); ++i) {
        const TPlanInfo* info = engine.PlanInfoList[i];
        if (!IsSameDay(info->FDate, date))
            continue;
        switch (info->FPlanInfoType) {
        case pitMaxMatchesPerDay:
            blocks |= PlanBlockBit(pbMaxMatchesPerDay);
            break;
        case pitMaxSinglesPerDay:
            blocks |= PlanBlockBit(pbMaxSinglesPerDay);
            break;
        case pitMaxMatchesPerEvent:
            blocks |= PlanBlockBit(pbMaxMatchesPerEvent);
            break;
        default:
            break;
        }
    }
    return blocks ? blocks : PlanBlockBit(pbMaxMatchesPerEvent);
}

// Names the bounds that the found slot breaks, with x as the slot in the day and y as the day. The
// draw's end does not count when planning is forced. If neither bound explains the refusal, the
// general reason is returned, so the mask is never empty.
TPlanBlocks RefusedTimeBlocks(const TPlanEngine& engine)
{
    const int x = engine.Selection.x();
    const int y = engine.Selection.y();
    TPlanBlocks blocks = 0;
    if (!engine.FForcePlanning && !BeforeCell(x, y, engine.EndDateXY))
        blocks |= PlanBlockBit(pbDrawEnd);
    if (!BeforeCell(x, y, engine.MatchAfterXY))
        blocks |= PlanBlockBit(pbNextMatch);
    return blocks ? blocks : PlanBlockBit(pbNoTimeLeft);
}

QString MatchesText(int count, const QString& kind = QString())
{
    return QStringLiteral("%1 %2%3").arg(count).arg(kind,
                                                    count == 1 ? QStringLiteral("match") : QStringLiteral("matches"));
}

} // namespace

// With a found time only that one slot is judged; otherwise every slot the search could have used
// is examined again. The result is 0 only without a tournament, as each other path falls back to
// pbNoTimeLeft.
TPlanBlocks PlanEngineBlocks(const TPlanEngine& engine, bool found)
{
    const TTournament* t = engine.FTournament;
    if (!t)
        return 0;
    if (found)
        return RefusedTimeBlocks(engine);
    const TTournamentDays& days = *t->TournamentDays;
    if (days.Count() == 0)
        return PlanBlockBit(pbNoTimeLeft);
    // The same times as the search, skipped by the same bounds.
    const TDateTime now = Now();
    const TDateTime today = DateOf(now);
    // Past times are skipped only while the tournament still has today or a later day; once its
    // last day is over, the present time no longer limits anything.
    const bool nowApplies = today <= DateOf(days.GetItem(days.Count() - 1)->FDate);
    // The first day sets the slot count, capped at 96; a day with fewer times lowers it for itself
    // below, so times[x] stays in range.
    const int slotCount = std::min(days.GetItem(0)->FTournamentTimes->Count(), 96);
    TPlanBlocks all = 0;
    TPlanBlocks alone = 0;
    for (int y = 0; y < days.Count(); ++y) {
        const TTournamentDay* day = days.GetItem(y);
        const TDateTime date = DateOf(day->FDate);
        if ((nowApplies && date < today) || (engine.FForceTournamentDay && engine.FForceTournamentDay != day))
            continue;
        const TTournamentTimes& times = *day->FTournamentTimes;
        const int daySlots = std::min(slotCount, times.Count());
        const TAvailabilityBits restOnly = RestOnlyRow(engine, y, times, daySlots, date);
        // One rest-row bit that the rest time cannot explain marks the whole day. With 150 minutes
        // of rest around a match at 10:00, a bit at 18:00 must come from a daily limit, and that
        // limit is then charged to every slot of the day.
        bool limitDay = false;
        for (int x = 0; x < daySlots && !limitDay; ++x)
            limitDay = RowBit(engine.RestAvailability, y, x) && !AvailabilityBitSet(restOnly, x);
        const TPlanBlocks limits = limitDay ? DayLimitBlocks(engine, date) : 0;
        for (int x = 0; x < daySlots; ++x) {
            if (nowApplies && date == today && TimeOf(times[x]->FTime) < TimeOf(now))
                continue;
            // Slots outside these bounds are passed over without a reason. When they rule out
            // every slot, both masks stay 0 and the result is pbNoTimeLeft.
            if (!AfterCell(x, y, engine.StartDateXY, false) || !AfterCell(x, y, engine.MatchBeforeXY, false) ||
                !AfterCell(x, y, engine.MatchNotBeforeXY, true))
                continue;
            TPlanBlocks slot = limits;
            if (AvailabilityBitSet(restOnly, x))
                slot |= PlanBlockBit(pbRestTime);
            if (RowBit(engine.PlayerAvailability, y, x))
                slot |= PlanBlockBit(pbPlayerAvailability);
            if (RowBit(engine.EventAvailability, y, x))
                slot |= PlanBlockBit(pbEventDates);
            if (RowBit(engine.CourtAvailability, y, x))
                slot |= PlanBlockBit(pbCourt);
            if (RowBit(engine.MatchAvailability, y, x))
                slot |= PlanBlockBit(pbOtherMatch);
            if (RowBit(engine.SinglesDoublesAvailability, y, x))
                slot |= PlanBlockBit(pbSinglesBeforeDoubles);
            // Subtracting 1 clears the lowest set bit in the AND: 0100 & 0011 is 0, so there is a
            // single reason, while 0110 & 0101 leaves 0100, so there are several. The test for 0
            // keeps out slots without any reason.
            all |= slot;
            // One bit alone: lifting that one thing would have freed the time.
            if (slot != 0 && (slot & (slot - 1)) == 0)
                alone |= slot;
        }
    }
    // Single reasons win over the full collection: if one slot lacks only a court and all others
    // fail on both court and rest time, just the court is reported.
    if (alone)
        return alone;
    return all ? all : PlanBlockBit(pbNoTimeLeft);
}

// The limits are copied because PlanMatch's engine is gone by the time the text is built. Each
// call overwrites them, so the text quotes those of the last engine added.
void TPlanRefusals::Add(const TPlanEngine& engine, bool found)
{
    FRestTime = engine.FRestTime;
    FMaxMatchesPerDay = engine.FMaxMatchesPerDay;
    FMaxMatchesPerEvent = engine.FMaxMatchesPerEvent;
    FEventMaxMatchesPeriod = engine.FEventMaxMatchesPeriod;
    FMaxSinglesPerDay = engine.FMaxSinglesPerDay;
    Add(PlanEngineBlocks(engine, found));
}

// A match counts once under each of its reasons, so the counts per reason can add up to more than
// FCount. An empty mask still counts as a refused match.
void TPlanRefusals::Add(TPlanBlocks blocks)
{
    ++FCount;
    for (int b = 0; b < pbBlockCount; ++b)
        if (blocks & PlanBlockBit(TPlanBlock(b)))
            ++FMatches[size_t(b)];
}

// The copied limits stay as they were; Text returns nothing at a count of 0, and the next Add with
// an engine replaces them.
void TPlanRefusals::Clear()
{
    FCount = 0;
    FMatches.fill(0);
}

QString TPlanRefusals::BlockText(TPlanBlock block) const
{
    const QString court = CourtTerms[1].isEmpty() ? QStringLiteral("court") : CourtTerms[1];
    switch (block) {
    case pbRestTime:
        return QStringLiteral("the rest time of %1 minutes between a player's matches").arg(FRestTime);
    case pbMaxMatchesPerDay:
        return QStringLiteral("the maximum of %1 per day per player").arg(MatchesText(FMaxMatchesPerDay));
    case pbMaxMatchesPerEvent: {
        // A period without a name leaves the sentence ending at "per player", with no trailing
        // space.
        const QString period = EventMaxMatchesPeriodName(FEventMaxMatchesPeriod).toLower();
        return QStringLiteral("the maximum of %1 per event per player%2")
            .arg(MatchesText(FMaxMatchesPerEvent), period.isEmpty() ? QString() : QLatin1Char(' ') + period);
    }
    case pbMaxSinglesPerDay:
        // The kind brings its own trailing space, giving "2 singles matches"; the default empty
        // kind gives "2 matches".
        return QStringLiteral("the maximum of %1 per day per player")
            .arg(MatchesText(FMaxSinglesPerDay, QStringLiteral("singles ")));
    case pbCourt:
        return QStringLiteral("no free %1 at the time").arg(court);
    case pbOtherMatch:
        return QStringLiteral("a player's other match at the same time");
    case pbPlayerAvailability:
        return QStringLiteral("a player's availability");
    case pbEventDates:
        return QStringLiteral("the event's dates or availability");
    case pbSinglesBeforeDoubles:
        return QStringLiteral("singles before doubles");
    case pbNoTimeLeft:
        return QStringLiteral("no time left after the start time, the draw's start date, the earlier round or "
                              "the present time");
    case pbDrawEnd:
        return QStringLiteral("the draw's end date");
    case pbNextMatch:
        return QStringLiteral("the time of the next match of its players");
    default:
        return QString();
    }
}

QString TPlanRefusals::Text() const
{
    if (FCount == 0)
        return QString();
    std::vector<int> blocks;
    for (int b = 0; b < pbBlockCount; ++b)
        if (FMatches[size_t(b)] > 0)
            blocks.push_back(b);
    // Most frequent reason first; the stable sort keeps reasons with equal counts in the order of
    // their TPlanBlock values. If one match failed on rest time alone and another on rest time and
    // court, rest time leads with 2 matches and the court follows with 1.
    std::stable_sort(blocks.begin(), blocks.end(),
                     [this](int a, int b) { return FMatches[size_t(a)] > FMatches[size_t(b)]; });
    QString text =
        FCount == 1 ? QStringLiteral("What kept the match that was not scheduled from every time:")
                    : QStringLiteral("What kept the %1 matches that were not scheduled from every time:").arg(FCount);
    for (int b : blocks)
        text += QStringLiteral("\r\n- %1 (%2)").arg(BlockText(TPlanBlock(b)), MatchesText(FMatches[size_t(b)]));
    return text;
}
