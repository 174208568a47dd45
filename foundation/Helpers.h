#pragma once
// Small routines used across the program: display texts of dates, times and amounts (following the two
// program-wide display styles), date comparison with midnight as end of day, names, trimming, numbers, bits.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QString>
#include <cstdint>

// Copied from the program options when they are loaded or saved.
// Date: 1 weekday name, 2 the locale's short date, 3 "dd mmm yyyy", other "ddd ddddd".
extern uint8_t DateDisplayStyle;
// Time: 1 and 3 "hh:nn", 2 "hh:nn AM/PM", other the locale's short time.
extern uint8_t TimeDisplayStyle;

// Puts the program's own English month and day names ("Jan", "January", "Sun", "Sunday" ...) into the format
// settings that every date text follows.
void SetEnglishDateNames();

QString DateToDisplayText(TDateTime value);
QString TimeToDisplayText(TDateTime value);
QString DateTimeToDisplayText(TDateTime value);
QString DateToShortDayText(TDateTime value);
QString DateToLongDayText(TDateTime value);
QString DayNameText(TDateTime value);
QString TimeToHHNN(TDateTime value);
QString CurrencyToText(Currency amount);
QString AmountToText(Currency amount);

// -1, 0 or 1; a time of exactly hh:nn = 00:00 counts as 23:59:59 of its day.
int CompareDateTimeMidnightAsEnd(TDateTime a, TDateTime b);

// -1, 0 or 1 as a is below, equal to or above b; exact, so the sort keys of list orders can chain it.
template <class T>
int CompareValues(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A pseudo-random integer from low to high inclusive (the injected random source). Raises ERangeError
// when high is below low and EIntOverflow when the range does not fit in 32 bits.
int RandomBetween(int low, int high);

QString CapitalizeName(const QString& text);
QString RemoveAccents(const QString& text);
int CompareTextIgnoreAccents(const QString& a, const QString& b);
// Only the blank (code 32) is trimmed; tabs and other white space stay.
QString TrimLeftBlanks(const QString& text);
QString TrimRightBlanks(const QString& text);
QString TrimBlanks(const QString& text);
// Without the characters a worksheet name may not hold: * . / ? [ \ ]
QString CleanSheetName(const QString& text);
// Both "." and "," count as the decimal separator; anything unreadable gives 0.
double TextToFloat(const QString& text);
QString IntToTextBlankZero(int value);

// Bit numbers are taken modulo 32.
bool BitIsSet(uint32_t set, int bit);
uint32_t SetBit(uint32_t set, int bit);
uint32_t ClearBit(uint32_t set, int bit);
// 1 bits among bits 0 .. n-1, n from 0 to 32.
int CountBits(uint32_t set, int n);

// No draw position has a number to show, and every match is numbered.
int DrawPositionNumber(int drawSize, int round, int position);
bool IsUnnumberedMatch(int drawSize, int round, int position);

// An international number of digits: "+31 (0)6 12345678" and "0612345678" with country code "31" both give
// "0031612345678". A result shorter than six characters is empty.
QString NormalizePhoneNumber(const QString& number, const QString& countryCode);
// Dutch account rule: 1 to 7 digits are giro numbers and valid; 9, 10 or 100 and more digits must pass the
// 11-test; any other length, or any character but a digit, is invalid.
bool IsValidBankAccount(const QString& account);
// The number itself below 10, otherwise the digital root of the sum of its decimal digits.
int DigitalRoot(int64_t value);
// True when the digits weighted 1, 2, 3 ... from the last sum to a multiple of 11 (all text must be digits).
bool PassesElevenTest(const QString& digits);
// Without the characters a file name may not hold: " ' * / : ; < = > ? \ |
QString RemoveInvalidFileNameChars(const QString& text);
