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
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// Keeps the first `count` digits, rounding half up on the next one; a carry can add a leading 1.
void RoundDigits(std::string& digits, int& exponent, int count)
{
    if (count < 0) {
        digits.clear();
        return;
    }
    if (int(digits.size()) <= count)
        return;
    const bool up = digits[size_t(count)] >= '5';
    digits.resize(size_t(count));
    if (up) {
        int i = count - 1;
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

    if (exponent > precision) {
        text += QLatin1Char(mantissa[0]);
        if (mantissa.size() > 1)
            text += fs.DecimalSeparator + QString::fromLatin1(mantissa.data() + 1, int(mantissa.size()) - 1);
        text += QStringLiteral("E") + QString::number(exponent - 1);
        return text;
    }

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
