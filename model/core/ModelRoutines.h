#pragma once
// Small routines that dialogs, reports and every part of the model share: captions of play-off sizes, ages,
// the draw wizard's consolation check, texts that are empty for 0, checked sums and the feeds' attributes.
// They need the model's types only, so that any folder of the model may call them.
#include "model/core/ModelTypes.h"
#include "platform/rtl/FloatFormat.h"

#include <initializer_list>

// "3-4", "3-4, 5-8", ... up to "3-4, 5-8, 9-16, 17-32, 33-64" for the play-off sizes 4 to 64; empty for any
// other size.
QString PlayOffPlacesText(int playOffSize);
// Boys are men and girls women; every other gender stays as it is.
int AdultGender(int gender);
// A ranking of 0 (none) as 999999, so that the unranked sort after every ranked one.
int RankOrLast(int rank);
// The federation's rules hold: in the federation editions, and for the organisations that follow them.
bool UsesFederationRules(int edition, int organization);
// Whole years from the birth date to the reference date; a birthday on the reference date counts.
int AgeOnDate(TDateTime birthDate, TDateTime referenceDate);
// Whether the draw wizard may combine the consolation type with the play-off size: no consolation when the
// play-off covers the whole main draw, and no first-match or triple-plate consolation when it covers half.
bool ConsolationPlayOffAllowed(int consolationType, int playOffSize, int consolationPlayOffSize, int lastFeedInRound,
                               int mainDrawSize);
// Empty for 0; "dd mmm yyyy" in the federation editions, the locale's short date in the others.
QString DateToEditionText(TDateTime value);
// Empty for 0, else the value in the given format of the locale.
QString FloatToTextBlankZero(TFloatFormat format, int precision, int digits, double value);
// a + b; raises EIntOverflow when the sum leaves the 32-bit range, as the points sums are checked.
int CheckedAdd(int a, int b);
// Appends name="value" with a leading blank, as the feeds write their attributes; the value is escaped, so
// that no name or score can end the attribute or change the element.
void AppendFeedAttribute(QString& xml, QStringView name, const QString& value);
void AppendFeedAttribute(QString& xml, QStringView name, int value);
// The player on name line 1 to 4 of an order-of-play cell, counted from the middle outwards: lines 1 and 2
// show the side listed first (in doubles its partner next to the middle, its first player outside), lines 3
// and 4 the other side (first player next to the middle). A singles cell uses lines 1 and 3 only.
TPlayer* PlayerOnCellLine(bool doubles, int lineNr, TPlayer* upper1, TPlayer* upper2, TPlayer* lower1, TPlayer* lower2);
// An acceptance-method code as the orders compare it: an empty code as "zzzz", after every code.
QString AcceptCodeOrLast(const QString& code);
// The first nonzero result of the keys on a and b, in order; the keys after it are not evaluated.
template <class T, class... Keys> int FirstKeyDifference(const T* a, const T* b, Keys... keys)
{
    int result = 0;
    ((result = result != 0 ? result : keys(a, b)), ...);
    return result;
}
