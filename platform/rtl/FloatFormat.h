#pragma once
// Number texts as the Delphi runtime writes them with FloatToStrF: general, exponent, fixed, number and
// currency formats.
#include "platform/rtl/DateTime.h"

#include <QString>

// The value with exactly `digits` decimals after the locale's decimal separator and at most `precision`
// significant digits (rounded half away from zero on the value's decimal digits; missing digits are zeros).
// A value with more than `precision` digits before the separator is written in exponent notation instead
// ("1.2345E10"). Not-a-number and infinities give "NAN", "INF" and "-INF".
QString FloatToStrFixed(double value, int precision, int digits);
QString FloatToStrFixed(double value, int precision, int digits, const TFormatSettings& fs);

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// General: at most `precision` significant digits without trailing zeros, exponent notation ("1.5E20",
// "1E-5", at least `digits` exponent digits) when the integer part has more than `precision` digits or the
// value is below 0.0001. Exponent: one digit, the separator and precision - 1 digits, then "E+" or "E-" and
// at least `digits` exponent digits. Fixed: as FloatToStrFixed. Number: fixed with thousand separators.
// Currency: number with `digits` decimals, placed around the currency string as the locale's currency
// formats say.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs);

// An amount's digits (without sign) placed with the currency string by the locale's positive or negative
// currency format.
QString PlaceCurrencyString(const QString& amount, bool negative, const TFormatSettings& fs);
