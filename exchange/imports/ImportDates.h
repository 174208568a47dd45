#pragma once
// The date texts of imported player lists: digits without separators ("310199", "01021998") and dates in the
// user's short date form. Shared by the entries import and the player-database import so that both read a
// two-digit year alike.
#include "platform/rtl/DateTime.h"

#include <QString>

// The four-digit year of a two-digit one: 20YY when that year is not after the clock's current year, else
// 19YY. Lists of players are written for people alive now, so "05" in 2026 is a child, "99" an adult.
int ExpandTwoDigitYear(int twoDigitYear);

// Six digits DDMMYY (the year as ExpandTwoDigitYear gives it) or eight digits DDMMYYYY; 0 for any other text
// and for a day that does not exist.
TDateTime DateFromDigits(const QString& text);

// A date in the order of the user's short date format with any non-digit between the numbers (day, month
// and year; a year of one or two digits as ExpandTwoDigitYear); 0 when the text is no such date.
TDateTime ShortDateTextToDate(const QString& text);
