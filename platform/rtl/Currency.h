#pragma once
// Money as a 64-bit fixed-point number with four decimals, so sums are exact.
#include <QString>
#include <cstdint>
#include <compare>

class Currency {
public:
    static constexpr int64_t Scale = 10000;

    constexpr Currency() = default;
    // From a whole number of units.
    constexpr Currency(int units) : FValue(int64_t(units) * Scale) {}
    static constexpr Currency FromRaw(int64_t raw)
    {
        Currency c;
        c.FValue = raw;
        return c;
    }
    // Rounded to four decimals, half to even as the runtime converts.
    static Currency FromDouble(double value);
    // "12.5", "-3.1416"; '.' or ',' as decimal separator. Returns false when the text is no number.
    static bool TryParse(const QString& text, Currency& result);

    constexpr int64_t Raw() const { return FValue; }
    double ToDouble() const { return double(FValue) / Scale; }
    // Plain text with the given number of decimals (rounded half to even) and '.' as separator.
    QString ToString(int decimals = 2) const;

    constexpr Currency operator-() const { return FromRaw(-FValue); }
    constexpr Currency operator+(Currency o) const { return FromRaw(FValue + o.FValue); }
    constexpr Currency operator-(Currency o) const { return FromRaw(FValue - o.FValue); }
    constexpr Currency operator*(int64_t n) const { return FromRaw(FValue * n); }
    Currency operator*(double f) const { return FromDouble(ToDouble() * f); }
    Currency operator/(double f) const { return FromDouble(ToDouble() / f); }
    Currency& operator+=(Currency o)
    {
        FValue += o.FValue;
        return *this;
    }
    Currency& operator-=(Currency o)
    {
        FValue -= o.FValue;
        return *this;
    }
    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool operator==(const Currency&) const = default;
    constexpr bool IsZero() const { return FValue == 0; }

private:
    int64_t FValue = 0;
};
