#pragma once
// The rules by which the match lists paint and search their rows, kept free of widgets so that each can
// be checked by itself: the status square of a player, the separator between two rows, the break clock,
// the layout of a side's names, the search, the highlight colour and the minutes a court was played on.
#include "platform/rtl/DateTime.h"

#include <QColor>
#include <QRect>
#include <QString>

class TMatch;
class TPlayer;

namespace MatchRules {

// The blank a side keeps at the end that faces the other side's column.
constexpr int KSideMargin = 2;

inline const QColor PlayingColor{255, 201, 0};
inline const QColor CheckedInColor{79, 186, 51};
inline const QColor WarnedColor{15, 159, 234};
inline const QColor MissingColor{223, 59, 38};

// The check-in bit of a player position (1 to 4) in the match's status.
int CheckInBit(int position);
// Whether the player at that position counts as checked in: with check-in type 1 his own flag, else the
// match's bit.
bool IsCheckedIn(const TMatch& match, int position, const TPlayer& player, int checkInType);
// The colour of the player's status square; invalid (no square) with the squares off or without a player.
QColor PlayerStatusColor(const TMatch& match, int position, const TPlayer* player, bool showMatchColors,
                         int checkInType);
// A "1" is written in the square while the player has not checked in once.
bool ShowFirstCheckInMark(bool showFirstCheckIn, const TPlayer* player);

// The line along the top of a row after its predecessor's play time: none, 3 px black for another day,
// 1 px grey for another time of the same day.
struct TSeparator {
    int Width = 0;
    QColor Color;
};
TSeparator MatchSeparator(TDateTime previous, TDateTime current);

// The background of a row: the system highlight or the match's darkened colour when selected, the
// match's colour or the window colour otherwise.
QColor RowBackground(int highlight, bool selected, const QColor& systemHighlight, const QColor& window);

// The pie of a break clock: six degrees a minute, at most a full circle.
int ClockAngle(int breakMinutes);

// Where the two parts of a side (A the first player, B "+" and the partner) go in its cell. Side 1 is
// right-aligned (B ends 2 px before the right edge, A ends where B begins), side 2 left-aligned (A starts
// 2 px after the left edge, B follows). When both do not fit, half the cell is each part's share.
struct TSideLayout {
    QRect A;
    QRect B;
};
TSideLayout LayoutSide(const QRect& cell, int widthA, int widthB, bool side1);

// A search text matches a row when it occurs, ignoring case, in the display text of side 1 or side 2;
// an empty text matches nothing.
bool MatchesSearch(const QString& text, const QString& team1, const QString& team2);

// Whole minutes between the start and now, rounded; what a freed court records as the match's duration.
int RoundedMinutes(TDateTime start, TDateTime now);

} // namespace MatchRules
