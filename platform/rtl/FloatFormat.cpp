/*
 * Turns doubles into text by way of their decimal digits: DecimalDigits splits a value into a
 * digit string and a point position, RoundDigits shortens the string, and the layout code places
 * the digits that are left. The digits carry no sign, so the layouts take it from the value.
 * Number text is built on the fixed text and currency on the number text, so rounding is settled
 * before separators and the currency string go in.
 */
#include "platform/rtl/FloatFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// The value's decimal digits with the position of the decimal point: value = 0.d1d2d3... * 10^exponent.
// Seventeen significant digits hold every double exactly enough to round as the runtime does.
void DecimalDigits(double value, std::string& digits, int& exponent)
{
    // Sixteen decimals plus the digit before the point make the 17 digits. That leading digit is
    // also why 1 is added to the exponent: 1234.5 is written as 1.2345000000000000e+03 and becomes
    // digits 12345 with exponent 4.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 16);
    const std::string text(buffer, result.ptr);
    const size_t e = text.find('e');
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            digits += text[i];
    exponent = std::stoi(text.substr(e + 1)) + 1;
    // Without trailing zeros the string's length tells how many digits matter, and zero is the
    // empty string.
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// Keeps the first `count` digits, rounding half up on the next one; a carry can add a leading 1.
void RoundDigits(std::string& digits, int& exponent, int count)
{
    // A negative count means the value is too small to round up: 0.0004 to two decimals has
    // exponent -3, so count is -1 and the result is zero.
    if (count < 0) {
        digits.clear();
        return;
    }
    if (int(digits.size()) <= count)
        return;
    // The decision rests on the 17 digits, not on the number as typed: 1.005 is held as
    // 1.0049999999999999, so two decimals give 1.00.
    const bool up = digits[size_t(count)] >= '5';
    digits.resize(size_t(count));
    if (up) {
        int i = count - 1;
        // The carry runs left through nines. 0.996 cut to two digits goes from 99 to 00, gets a 1
        // in front and exponent 1, and reads 1. With count 0 the loop is skipped and the 1 is
        // inserted directly, which is how 0.6 becomes 1 without decimals.
        while (i >= 0 && digits[size_t(i)] == '9') {
            digits[size_t(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++digits[size_t(i)];
        } else {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    // The carry leaves zeros behind, and GeneralText relies on their being gone.
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

} // namespace

QString FloatToStrFixed(double value, int precision, int digits)
{
    return FloatToStrFixed(value, precision, digits, FormatSettings());
}

QString FloatToStrFixed(double value, int precision, int digits, const TFormatSettings& fs)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    precision = std::clamp(precision, 1, 17);
    digits = std::clamp(digits, 0, 18);

    std::string mantissa;
    int exponent = 0;
    if (value != 0)
        DecimalDigits(value, mantissa, exponent);
    // Exponent plus decimals is the number of digits down to the last decimal place: 1234.567 with
    // two decimals keeps 4 + 2 digits, 123457. The precision caps it.
    RoundDigits(mantissa, exponent, std::min(precision, exponent + digits));

    QString text;
    if (mantissa.empty()) {
        // Rounded to zero: no sign.
        text = QStringLiteral("0");
        if (digits > 0)
            text += fs.DecimalSeparator + QString(digits, QLatin1Char('0'));
        return text;
    }
    if (value < 0)
        text = QStringLiteral("-");

    // Tested after rounding, because a carry can lengthen the integer part: 99.9 with precision 2
    // and no decimals becomes 100, which no longer fits and is written 1E2.
    if (exponent > precision) {
        text += QLatin1Char(mantissa[0]);
        if (mantissa.size() > 1)
            text += fs.DecimalSeparator + QString::fromLatin1(mantissa.data() + 1, int(mantissa.size()) - 1);
        text += QStringLiteral("E") + QString::number(exponent - 1);
        return text;
    }

    // Positions outside the digits read as zero on both sides. For 0.05 the exponent is -1, so the
    // decimals come from positions -1 and 0 and give 05; positions past the end supply the
    // trailing zeros.
    auto digitAt = [&](int i) {
        return i >= 0 && i < int(mantissa.size()) ? QLatin1Char(mantissa[size_t(i)]) : QLatin1Char('0');
    };
    if (exponent <= 0) {
        text += QLatin1Char('0');
    } else {
        for (int i = 0; i < exponent; ++i)
            text += digitAt(i);
    }
    if (digits > 0) {
        text += fs.DecimalSeparator;
        for (int i = 0; i < digits; ++i)
            text += digitAt(exponent + i);
    }
    return text;
}

namespace {

// The sign is written apart from the padded number, so the zeros go between them: -5 with two
// digits gives E-05.
QString ExponentText(int exponent, int minDigits, bool plusSign)
{
    QString text = QStringLiteral("E");
    if (exponent < 0)
        text += QLatin1Char('-');
    else if (plusSign)
        text += QLatin1Char('+');
    return text + QString::number(std::abs(exponent)).rightJustified(minDigits, QLatin1Char('0'));
}

// Precision must be at least 1, which FloatToStrF ensures; a nonzero value then keeps at least one
// digit and all.front() is valid.
QString GeneralText(double value, int precision, int digits, const TFormatSettings& fs)
{
    if (value == 0)
        return QStringLiteral("0");
    std::string mantissa;
    int exponent = 0;
    DecimalDigits(value, mantissa, exponent);
    RoundDigits(mantissa, exponent, precision);
    QString text = value < 0 ? QStringLiteral("-") : QString();
    const QString all = QString::fromLatin1(mantissa.data(), int(mantissa.size()));
    // The exponent counts from before the first digit, so 0.0001 has exponent -3 and stays plain,
    // while 0.00001 has -4 and becomes 1E-5.
    if (exponent > precision || exponent < -3) {
        text += all.front();
        if (all.size() > 1)
            text += fs.DecimalSeparator + all.mid(1);
        return text + ExponentText(exponent - 1, digits, false);
    }
    if (exponent <= 0)
        return text + QLatin1Char('0') + fs.DecimalSeparator + QString(-exponent, QLatin1Char('0')) + all;
    // The digits end before the decimal point, so the integer part is filled up with zeros: 1200
    // has digits 12 and exponent 4.
    if (all.size() <= exponent)
        return text + all + QString(exponent - int(all.size()), QLatin1Char('0'));
    return text + all.left(exponent) + fs.DecimalSeparator + all.mid(exponent);
}

QString ExponentFormatText(double value, int precision, int digits, const TFormatSettings& fs)
{
    std::string mantissa;
    // Starting at 1 makes zero come out with a printed exponent of 0, such as 0.00E+00 for
    // precision 3 and two exponent digits.
    int exponent = 1;
    if (value != 0) {
        DecimalDigits(value, mantissa, exponent);
        RoundDigits(mantissa, exponent, precision);
    }
    // Puts back the zeros that rounding trimmed, as this format shows exactly precision digits.
    mantissa.resize(size_t(precision), '0');
    QString text = value < 0 ? QStringLiteral("-") : QString();
    text += QLatin1Char(mantissa[0]);
    if (precision > 1)
        text += fs.DecimalSeparator + QString::fromLatin1(mantissa.data() + 1, precision - 1);
    return text + ExponentText(exponent - 1, digits, true);
}

// Fixed text with the integer digits grouped by thousands; exponent texts stay as they are.
QString NumberText(double value, int precision, int digits, const TFormatSettings& fs)
{
    QString text = FloatToStrFixed(value, precision, digits, fs);
    if (text.contains(QLatin1Char('E')) || fs.ThousandSeparator.isNull())
        return text;
    const qsizetype start = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    qsizetype end = text.indexOf(fs.DecimalSeparator, start);
    if (end < 0)
        end = text.size();
    // Works from right to left so that an insertion does not shift the places still to come.
    // Stopping at start keeps a separator from landing before the first digit: -123456 becomes
    // -123,456, not -,123,456.
    for (qsizetype i = end - 3; i > start; i -= 3)
        text.insert(i, fs.ThousandSeparator);
    return text;
}

} // namespace

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& fs)
{
    // Handled before the switch, as these values have no digits to lay out; in currency format
    // they appear without the currency string.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    precision = std::clamp(precision, 1, 17);
    switch (format) {
    case ffGeneral:
        return GeneralText(value, precision, std::clamp(digits, 0, 4), fs);
    case ffExponent:
        return ExponentFormatText(value, precision, std::clamp(digits, 0, 4), fs);
    case ffNumber:
        return NumberText(value, precision, digits, fs);
    case ffCurrency: {
        QString amount = NumberText(value, precision, digits, fs);
        // The sign is read from the rounded text, not from the value, so -0.001 with two decimals
        // is 0.00 and takes the positive format.
        const bool negative = amount.startsWith(QLatin1Char('-'));
        if (negative)
            amount.remove(0, 1);
        return PlaceCurrencyString(amount, negative, fs);
    }
    case ffFixed:
        break;
    }
    return FloatToStrFixed(value, precision, digits, fs);
}

QString PlaceCurrencyString(const QString& n, bool negative, const TFormatSettings& fs)
{
    const QString& c = fs.CurrencyString;
    // In both switches the default serves code 0 and also any code outside the known range.
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 1: return n + c;
        case 2: return c + QLatin1Char(' ') + n;
        case 3: return n + QLatin1Char(' ') + c;
        default: return c + n;
        }
    }
    // The sixteen negative forms of the Windows locale settings.
    switch (fs.NegCurrFormat) {
    case 1: return QLatin1Char('-') + c + n;
    case 2: return c + QLatin1Char('-') + n;
    case 3: return c + n + QLatin1Char('-');
    case 4: return QLatin1Char('(') + n + c + QLatin1Char(')');
    case 5: return QLatin1Char('-') + n + c;
    case 6: return n + QLatin1Char('-') + c;
    case 7: return n + c + QLatin1Char('-');
    case 8: return QLatin1Char('-') + n + QLatin1Char(' ') + c;
    case 9: return QLatin1Char('-') + c + QLatin1Char(' ') + n;
    case 10: return n + QLatin1Char(' ') + c + QLatin1Char('-');
    case 11: return c + QLatin1Char(' ') + n + QLatin1Char('-');
    case 12: return c + QStringLiteral(" -") + n;
    case 13: return n + QStringLiteral("- ") + c;
    case 14: return QStringLiteral("(") + c + QLatin1Char(' ') + n + QLatin1Char(')');
    case 15: return QLatin1Char('(') + n + QLatin1Char(' ') + c + QLatin1Char(')');
    default: return QLatin1Char('(') + c + n + QLatin1Char(')');
    }
}
