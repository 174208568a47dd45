/*
 * Converts money between text, doubles and the raw integer count of ten-thousandths. Parsing and
 * printing work on digits and integers without passing through a double, and both settle a tie
 * toward the even neighbour. Parsing writes its result only once the whole text has been accepted.
 */
#include "platform/rtl/Currency.h"

#include "platform/rtl/SysUtils.h"

#include <QRegularExpression>
#include <algorithm>

Currency Currency::FromDouble(double value) { return FromRaw(Round(value * Scale)); }

bool Currency::TryParse(const QString& text, Currency& result)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return false;
    bool neg = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        neg = t[0] == QLatin1Char('-');
        t.remove(0, 1);
    }
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.isEmpty() && frac.isEmpty())
        return false;
    for (QChar c : whole + frac)
        if (!c.isDigit())
            return false;
    // Fourteen digits times 10000 stay below 10 to the 18th, which int64_t holds.
    if (whole.size() > 14)
        return false;
    int64_t raw = whole.isEmpty() ? 0 : whole.toLongLong() * Scale;
    // Digits beyond the fourth decimal round half to even.
    QString four = frac.left(4).leftJustified(4, QLatin1Char('0'));
    raw += four.toLongLong();
    if (frac.size() > 4) {
        const QString rest = frac.mid(4);
        const int first = rest[0].digitValue();
        bool moreThanHalf = first > 5 || (first == 5 && rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]"))));
        // With 1.00005 raw is 10000, even, and stays; with 1.00015 it is 10001, odd, and becomes
        // 10002.
        bool exactlyHalf = first == 5 && !moreThanHalf;
        if (moreThanHalf || (exactlyHalf && (raw % 2) != 0))
            ++raw;
    }
    result = FromRaw(neg ? -raw : raw);
    return true;
}

QString Currency::ToString(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    int64_t div = 1;
    for (int i = decimals; i < 4; ++i)
        div *= 10;
    int64_t v = FValue / div;
    const int64_t rem = FValue % div;
    // Half to even on the dropped digits.
    const int64_t twice = (rem < 0 ? -rem : rem) * 2;
    // 1.2350 at two decimals gives v = 123 and a remainder of 50, exactly half of 100; 123 is odd,
    // so the text is 1.24.
    if (twice > div || (twice == div && (v % 2) != 0))
        v += FValue < 0 ? -1 : 1;
    // The sign comes from the rounded value, so -0.0010 at two decimals prints 0.00 without a
    // minus.
    const bool neg = v < 0;
    const uint64_t a = neg ? uint64_t(-v) : uint64_t(v);
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    QString s = QString::number(a / scale);
    if (decimals > 0)
        s += QLatin1Char('.') + QString::number(a % scale).rightJustified(decimals, QLatin1Char('0'));
    return neg ? QLatin1Char('-') + s : s;
}
