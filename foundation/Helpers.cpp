/*
 * Turns dates, times, amounts, names and numbers into display texts, and adds small comparisons,
 * bit operations and digit checks. Date and time texts depend on the two shared display styles and
 * on the shared format settings, so SetEnglishDateNames has to run before a text that must show
 * English names is made. Both amount functions take their digits from FixedDigits and differ in
 * grouping and in how the sign is placed. The routines here keep no state of their own between
 * calls beyond those two styles.
 */
#include "foundation/Helpers.h"

#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/system/Services.h"

#include <cmath>
#include <limits>

uint8_t DateDisplayStyle = 0;
uint8_t TimeDisplayStyle = 0;

void SetEnglishDateNames()
{
    // The invariant settings carry the program's own English names.
    const TFormatSettings english = TFormatSettings::Invariant();
    // A reference, so the assignments change the shared settings themselves. Just the four name
    // lists are replaced; separators and date patterns stay as they were.
    TFormatSettings& settings = FormatSettings();
    settings.ShortMonthNames = english.ShortMonthNames;
    settings.LongMonthNames = english.LongMonthNames;
    settings.ShortDayNames = english.ShortDayNames;
    settings.LongDayNames = english.LongDayNames;
}

QString DateToDisplayText(TDateTime value)
{
    // 0 stands for "no date" and gives an empty text instead of the calendar's day zero.
    if (value == 0)
        return QString();
    switch (DateDisplayStyle) {
    case 1: return FormatDateTime(QStringLiteral("ddd"), value);
    case 2: return FormatDateTime(QStringLiteral("ddddd"), value);
    case 3: return FormatDateTime(QStringLiteral("dd mmm yyyy"), value);
    default: return FormatDateTime(QStringLiteral("ddd ddddd"), value);
    }
}

QString TimeToDisplayText(TDateTime value)
{
    // A value without a fraction counts as a date without a time, so exactly midnight shows
    // nothing.
    if (Frac(value) == 0.0)
        return QString();
    switch (TimeDisplayStyle) {
    case 1:
    case 3: return FormatDateTime(QStringLiteral("hh:nn"), value);
    case 2: return FormatDateTime(QStringLiteral("hh:nn AM/PM"), value);
    default: return FormatDateTime(QStringLiteral("t"), value);
    }
}

QString DateTimeToDisplayText(TDateTime value)
{
    // The blank is added even when one part is empty: a date without a time ends in a blank.
    return DateToDisplayText(value) + QLatin1Char(' ') + TimeToDisplayText(value);
}

QString DateToShortDayText(TDateTime value)
{
    // Always weekday and short date, whatever DateDisplayStyle says; 0 still gives an empty text.
    return value == 0 ? QString() : FormatDateTime(QStringLiteral("ddd ddddd"), value);
}

QString DateToLongDayText(TDateTime value)
{
    return value == 0 ? QString() : FormatDateTime(QStringLiteral("dddd ddddd"), value);
}

QString DayNameText(TDateTime value) { return FormatDateTime(QStringLiteral("ddd"), value); }

QString TimeToHHNN(TDateTime value) { return FormatDateTime(QStringLiteral("hh:nn"), value); }

namespace {
// The amount rounded half away from zero to the given decimals, as digits with the locale's separators.
QString FixedDigits(Currency amount, int decimals, bool thousands, bool& negative)
{
    // Raw counts ten-thousandths, so there are no more than four decimals to show. With 2
    // decimals, raw 12350 (1.2350) is divided by 100: 123 with 50 left over, which rounds up to
    // 124 and prints as 1.24.
    decimals = std::clamp(decimals, 0, 4);
    int64_t raw = amount.Raw();
    negative = raw < 0;
    // The detour through raw + 1 keeps the negation in range for the lowest 64-bit value, which
    // has no positive counterpart.
    uint64_t a = negative ? uint64_t(-(raw + 1)) + 1 : uint64_t(raw);
    uint64_t div = 1;
    for (int i = decimals; i < 4; ++i)
        div *= 10;
    uint64_t v = a / div;
    if ((a % div) * 2 >= div)
        ++v;
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // An amount that rounds to zero loses its sign: raw -40 at two decimals gives 0.00, not -0.00.
    if (v == 0)
        negative = false;
    const TFormatSettings& fs = FormatSettings();
    QString whole = QString::number(v / scale);
    // Separators go in from the right, so the positions still to come do not shift: 1234567 is
    // split at 4 and then at 1.
    if (thousands && !fs.ThousandSeparator.isNull())
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, fs.ThousandSeparator);
    if (decimals == 0)
        return whole;
    // The fraction is padded on the left, or 105 hundredths would print as 1.5 instead of 1.05.
    return whole + fs.DecimalSeparator + QString::number(v % scale).rightJustified(decimals, QLatin1Char('0'));
}
}  // namespace

QString CurrencyToText(Currency amount)
{
    const TFormatSettings& fs = FormatSettings();
    bool negative = false;
    const QString n = FixedDigits(amount, fs.CurrencyDecimals, true, negative);
    // The sign travels apart from the digits because the format settings decide where it goes
    // around the currency symbol.
    return PlaceCurrencyString(n, negative, fs);
}

QString AmountToText(Currency amount)
{
    bool negative = false;
    const QString n = FixedDigits(amount, FormatSettings().CurrencyDecimals, false, negative);
    // No symbol and no thousands separators, and the minus is always in front: -1234.5 with two
    // decimals gives -1234.50 under a "." separator.
    return negative ? QLatin1Char('-') + n : n;
}

int CompareDateTimeMidnightAsEnd(TDateTime a, TDateTime b)
{
    // Sorts by time ask this for every pair they compare; most pairs need no decoding. Equal values are
    // equal, and a value clear of midnight (a margin beyond the minute that moves, and beyond rounding up
    // to the next day) is never moved, so two such values compare plainly.
    if (a == b)
        return 0;
    const auto clearOfMidnight = [](TDateTime v) {
        // Below 1 the quick test is not used: in a negative TDateTime the fraction still counts
        // forward from the start of the day, so v - floor(v) would not be the time.
        if (v < 1)
            return false;
        const double f = v - std::floor(v);
        constexpr double twoMinutes = 2.0 / (24 * 60);
        return f > twoMinutes && f < 1 - twoMinutes;
    };
    // Both values must be clear, since moving just one of them can already reverse the order.
    if (clearOfMidnight(a) && clearOfMidnight(b))
        return CompareDateTime(a, b);
    auto adjust = [](TDateTime v) {
        int h, n, s, ms;
        DecodeTime(v, h, n, s, ms);
        // Everything within the minute 00:00 moves to 23:59:59 of the same date and keeps its
        // milliseconds. So 00:00 on the 5th sorts after 23:00 on the 5th but before 00:01 on the
        // 6th.
        if (h == 0 && n == 0)
            return DateOf(v) + EncodeTime(23, 59, 59, ms);
        return v;
    };
    const TDateTime x = adjust(a);
    const TDateTime y = adjust(b);
    const double oneMs = 1.0 / MSecsPerDay;
    // Within one day the times are compared with a tolerance of a millisecond, as an encoded time
    // and a stored one can differ in their last bits.
    if (DateOf(x) == DateOf(y)) {
        const double tx = TimeOf(x), ty = TimeOf(y);
        if (std::fabs(tx - ty) < oneMs)
            return 0;
        return tx < ty ? -1 : 1;
    }
    return CompareDateTime(x, y);
}

int RandomBetween(int low, int high)
{
    if (high < low)
        throw ERangeError(QStringLiteral("Range check error"));
    // Computed in 64 bits, because the span from the lowest to the highest int is 4294967296 and
    // would overflow an int.
    const int64_t range = int64_t(high) - int64_t(low) + 1;
    if (range > std::numeric_limits<int32_t>::max())
        throw EIntOverflow(QStringLiteral("Integer overflow"));
    return low + Random(int(range));
}

QString CapitalizeName(const QString& text)
{
    QString r = text;
    for (qsizetype i = 0; i < r.size(); ++i) {
        // A letter is a capital when no letter stands before it, so "jan-willem o'NEIL" becomes
        // "Jan-Willem O'Neil". Looking back at r, which is already changed, is fine because a
        // change of case leaves a letter a letter.
        if (i == 0 || !r[i - 1].isLetter())
            r[i] = r[i].toUpper();
        else
            r[i] = r[i].toLower();
    }
    return r;
}

QString RemoveAccents(const QString& text)
{
    // Decomposing splits an accented letter into its base letter and combining marks, and the loop
    // drops the marks. Letters without such a decomposition, like ø, stay as they are. The final
    // recomposition joins whatever else was split.
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString kept;
    kept.reserve(decomposed.size());
    for (QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            kept.append(c);
    return kept.normalized(QString::NormalizationForm_C);
}

int CompareTextIgnoreAccents(const QString& a, const QString& b)
{
    return CompareText(RemoveAccents(a), RemoveAccents(b));
}

QString TrimLeftBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

QString TrimRightBlanks(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString TrimBlanks(const QString& text) { return TrimRightBlanks(TrimLeftBlanks(text)); }

QString CleanSheetName(const QString& text)
{
    QString r;
    for (QChar c : text)
        if (!QStringLiteral("*./?[\\]").contains(c))
            r.append(c);
    return r;
}

double TextToFloat(const QString& text)
{
    // Both separators become the one decimal point, so a text with a thousands separator fails (gives 0).
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t = Trim(t);
    if (t.isEmpty())
        return 0;
    for (QChar c : t)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+') ||
              c == QLatin1Char('e') || c == QLatin1Char('E')))
            return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

QString IntToTextBlankZero(int value) { return value == 0 ? QString() : QString::number(value); }

// The mask keeps the shift below 32, beyond which C++ leaves the result undefined. Bit 33 is
// therefore bit 1, and -1 is bit 31.
bool BitIsSet(uint32_t set, int bit) { return (set >> (unsigned(bit) & 31u)) & 1u; }
uint32_t SetBit(uint32_t set, int bit) { return set | (1u << (unsigned(bit) & 31u)); }
uint32_t ClearBit(uint32_t set, int bit) { return set & ~(1u << (unsigned(bit) & 31u)); }

int CountBits(uint32_t set, int n)
{
    int count = 0;
    // Without the upper limit, bit numbers from 32 on would wrap around and count the low bits
    // again.
    for (int i = 0; i < std::clamp(n, 0, 32); ++i)
        if (BitIsSet(set, i))
            ++count;
    return count;
}

int DrawPositionNumber(int, int, int) { return 0; }
bool IsUnnumberedMatch(int, int, int) { return false; }

QString NormalizePhoneNumber(const QString& number, const QString& countryCode)
{
    QString text = number;
    // Blanks and control characters at either end.
    while (!text.isEmpty() && text.front().unicode() <= ' ')
        text.remove(0, 1);
    while (!text.isEmpty() && text.back().unicode() <= ' ')
        text.chop(1);
    if (text.isEmpty())
        return {};
    // "+31 (0)6 12345678" becomes "0031 )6 12345678": the "(0" goes while the bracket still marks
    // that zero as optional. The digit filter below then removes the bracket and the blanks.
    if (text.startsWith(QLatin1Char('+'))) {
        text = QStringLiteral("00") + text.mid(1);
        text.remove(QStringLiteral("(0"));
    }
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    // Two leading zeros mean the number is international already. One leading zero is replaced by
    // 00 and the country code, and a number without one gets them put in front.
    if (digits.size() >= 2) {
        if (digits[0] == QLatin1Char('0') && digits[1] != QLatin1Char('0'))
            digits = QStringLiteral("00") + countryCode + digits.mid(1);
        else if (digits[0] != QLatin1Char('0'))
            digits = QStringLiteral("00") + countryCode + digits;
    }
    return digits.size() < 6 ? QString() : digits;
}

bool PassesElevenTest(const QString& digits)
{
    int64_t sum = 0;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = digits[n - 1 - i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        // For 123456789 the weighted sum is 9 + 16 + 21 + 24 + 25 + 24 + 21 + 16 + 9 = 165, which
        // is 15 times 11, so it passes. An empty text sums to 0 and passes too.
        sum += int64_t(i + 1) * (c.unicode() - '0');
    }
    return sum % 11 == 0;
}

bool IsValidBankAccount(const QString& account)
{
    const QString text = account.trimmed();
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const qsizetype n = text.size();
    // The empty text has to be caught here, as it gets through the digit loop above and would
    // count as a short number below.
    if (n == 0 || n == 8 || (n >= 11 && n <= 99))
        return false;
    if (n <= 7)
        return true;
    return PassesElevenTest(text);
}

int DigitalRoot(int64_t value)
{
    // 9875 goes to 29, then 11, then 2. The inner loop uses value up, so the sum has to be put
    // back before the next test.
    while (value >= 10) {
        int64_t sum = 0;
        for (; value > 0; value /= 10)
            sum += value % 10;
        value = sum;
    }
    return int(value);
}

QString RemoveInvalidFileNameChars(const QString& text)
{
    static const QString invalid = QStringLiteral("\"'*/:;<=>?\\|");
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
        if (!invalid.contains(c))
            result += c;
    return result;
}
