#pragma once
// Fixed-point number texts as the Delphi runtime writes them (FloatToStrF with the fixed format).
#include "platform/rtl/DateTime.h"

#include <QString>

// The value with exactly `digits` decimals after the locale's decimal separator and at most `precision`
// significant digits (rounded half away from zero on the value's decimal digits; missing digits are zeros).
// A value with more than `precision` digits before the separator is written in exponent notation instead
// ("1.2345E10"). Not-a-number and infinities give "NAN", "INF" and "-INF".
QString FloatToStrFixed(double value, int precision, int digits);
QString FloatToStrFixed(double value, int precision, int digits, const TFormatSettings& fs);
