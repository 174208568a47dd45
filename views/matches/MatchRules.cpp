// The painting and search rules of the match lists.
#include "views/matches/MatchRules.h"

#include "controls/MatchHighlightColor.h"
#include "model/OrvaneTournament.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

namespace MatchRules {

namespace {
// Answers the questions the painting asks about colours, line widths, angles and areas, without
// drawing anything itself. The functions keep no state: the result follows from the arguments. For
// a player's status, PlayerStatusColor asks IsCheckedIn, which may look up a bit through
// CheckInBit.
constexpr int DegreesPerMinute = 6;
constexpr int FullCircle = 360;
constexpr double MinutesPerDay = 24.0 * 60.0;
} // namespace

int CheckInBit(int position)
{
    // Position 3 gives 4; a position outside 1 to 4 gives 0, which no status can match.
    return position >= 1 && position <= 4 ? 1 << (position - 1) : 0;
}

bool IsCheckedIn(const TMatch& match, int position, const TPlayer& player, int checkInType)
{
    // With type 1 the check-in belongs to the player and holds for every match; otherwise it is a
    // bit of this match alone.
    if (checkInType == 1)
        return player.FCheckedIn;
    return (match.FStatus & CheckInBit(position)) != 0;
}

QColor PlayerStatusColor(const TMatch& match, int position, const TPlayer* player, bool showMatchColors,
                         int checkInType)
{
    if (!showMatchColors || !player)
        return QColor();
    // The first state that applies wins, so a player on court shows as playing even if never
    // checked in.
    if (player->IsOnCourt())
        return PlayingColor;
    if (IsCheckedIn(match, position, *player, checkInType))
        return CheckedInColor;
    if (match.IsPlayerWarned(const_cast<TPlayer*>(player)))
        return WarnedColor;
    return MissingColor;
}

bool ShowFirstCheckInMark(bool showFirstCheckIn, const TPlayer* player)
{
    return showFirstCheckIn && player && !player->FFirstCheckIn;
}

TSeparator MatchSeparator(TDateTime previous, TDateTime current)
{
    // The whole part of a TDateTime is the day: 45000.9 to 45001.1 gives the thick line, 45000.5
    // to 45000.6 the thin one.
    if (std::floor(previous) != std::floor(current))
        return {3, QColor(Qt::black)};
    if (previous != current)
        return {1, QColor(Qt::gray)};
    return {};
}

QColor RowBackground(int highlight, bool selected, const QColor& systemHighlight, const QColor& window)
{
    const bool coloured = highlight >= 1 && highlight <= 6;
    if (selected)
        return coloured ? MatchHighlightColor(highlight, true) : systemHighlight;
    return coloured ? MatchHighlightColor(highlight, false) : window;
}

int ClockAngle(int breakMinutes)
{
    // 15 minutes give 90 degrees; from 60 on the circle stays full.
    return std::clamp(breakMinutes, 0, FullCircle / DegreesPerMinute) * DegreesPerMinute;
}

TSideLayout LayoutSide(const QRect& cell, int widthA, int widthB, bool side1)
{
    const int available = cell.width() - KSideMargin;
    const int half = available / 2;
    // With 200 available, 150 and 80 become 120 and 80, while 150 and 150 become 100 each.
    if (widthA + widthB > available) {
        if (widthA > half && widthB > half) {
            widthA = half;
            widthB = half;
        } else if (widthA > half) {
            widthA = std::max(0, available - widthB);
        } else {
            widthB = std::max(0, available - widthA);
        }
    }
    TSideLayout layout;
    if (side1) {
        const int endB = cell.left() + cell.width() - KSideMargin;
        layout.B = QRect(endB - widthB, cell.top(), widthB, cell.height());
        layout.A = QRect(layout.B.left() - widthA, cell.top(), widthA, cell.height());
    } else {
        layout.A = QRect(cell.left() + KSideMargin, cell.top(), widthA, cell.height());
        layout.B = QRect(layout.A.left() + widthA, cell.top(), widthB, cell.height());
    }
    return layout;
}

bool MatchesSearch(const QString& text, const QString& team1, const QString& team2)
{
    // An empty text is contained in every name and would match all.
    if (text.isEmpty())
        return false;
    const QString lower = text.toLower();
    return team1.toLower().contains(lower) || team2.toLower().contains(lower);
}

int RoundedMinutes(TDateTime start, TDateTime now)
{
    // The difference is in days: 0.0625 gives 90 minutes.
    return int(Round((now - start) * MinutesPerDay));
}

} // namespace MatchRules
