/*
 * Converts numbers, texts and byte encodings, and compares and trims strings. Floating-point,
 * boolean and currency parsing share NormalizeNumber, which checks the syntax and replaces the
 * decimal separator before anything is converted. The throwing parsers are thin layers that raise
 * EConvertError where the conversion beneath them reports failure, and the Def forms give the
 * caller's fallback instead. Comparisons come in two kinds: CompareText and CompareStr go by
 * character codes, while the Ansi functions use collators kept per thread.
 */
#include "platform/rtl/SysUtils.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QCollator>
#include <QLocale>
#include <QRandomGenerator>
#include <cmath>
#include <cfenv>
#include <cstdio>
#include <cstdlib>

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The caller's rounding mode is put
// back afterwards. The rounded value must fit in int64_t, as C++ does not define the conversion
// otherwise.
int64_t Round(double value)
{
    // nearbyint follows the current rounding mode, which is round-half-even unless someone changed it.
    const int old = std::fegetround();
    if (old != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    if (old != FE_TONEAREST)
        std::fesetround(old);
    return static_cast<int64_t>(r);
}

// Cuts towards zero, so -1.7 gives -1. The same range condition holds as for Round.
int64_t Trunc(double value) { return static_cast<int64_t>(std::trunc(value)); }

// The result keeps the sign of the value: -1.75 gives -0.75.
double Frac(double value) { return value - std::trunc(value); }

// Changes only a to z; accented letters stay as they are. AnsiUpperCase handles those by the
// locale's rules.
QString UpperCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

QString LowerCase(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + 32);
    return r;
}

QString AnsiUpperCase(const QString& s) { return QLocale().toUpper(s); }
QString AnsiLowerCase(const QString& s) { return QLocale().toLower(s); }

// Folds only ASCII letters, to upper case, then compares code units. The folding direction shows
// in the order: "_" (0x5F) comes after "a", which counts as 0x41. When one text begins with the
// other, the shorter comes first. Callers may rely on the sign only, not on the size of the
// result.
int CompareText(const QString& a, const QString& b)
{
    const int n = std::min(a.size(), b.size());
    for (int i = 0; i < n; ++i) {
        ushort x = a[i].unicode(), y = b[i].unicode();
        if (x >= 'a' && x <= 'z') x -= 32;
        if (y >= 'a' && y <= 'z') y -= 32;
        if (x != y)
            return int(x) - int(y);
    }
    return int(a.size()) - int(b.size());
}

bool SameText(const QString& a, const QString& b) { return CompareText(a, b) == 0; }

int CompareStr(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseSensitive);
}

namespace {
// Each thread builds its two collators on first use and keeps them, so a sort does not create one
// per comparison and threads need no lock between them.
QCollator& Collator(bool ignoreCase)
{
    thread_local QCollator ci = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    thread_local QCollator cs = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return ignoreCase ? ci : cs;
}
}  // namespace

int AnsiCompareText(const QString& a, const QString& b)
{
    const int r = Collator(true).compare(a, b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int AnsiCompareStr(const QString& a, const QString& b)
{
    const int r = Collator(false).compare(a, b);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool AnsiSameText(const QString& a, const QString& b) { return AnsiCompareText(a, b) == 0; }

// Everything up to the space character counts as blank, control characters included. For a text of
// two spaces, first ends at 2 and last stays at 1, so the length is 0 and the result empty.
QString Trim(const QString& s)
{
    int first = 0, last = int(s.size()) - 1;
    while (first <= last && s[first].unicode() <= ' ') ++first;
    while (last >= first && s[last].unicode() <= ' ') --last;
    return s.mid(first, last - first + 1);
}

QString TrimLeft(const QString& s)
{
    int first = 0;
    while (first < s.size() && s[first].unicode() <= ' ') ++first;
    return s.mid(first);
}

QString TrimRight(const QString& s)
{
    int last = int(s.size()) - 1;
    while (last >= 0 && s[last].unicode() <= ' ') --last;
    return s.left(last + 1);
}

// Positions count from 1, and indexOf's -1 for a miss becomes 0. An empty search text is also
// reported as not found, where indexOf alone would find it at the start.
int Pos(const QString& sub, const QString& s)
{
    if (sub.isEmpty())
        return 0;
    return int(s.indexOf(sub)) + 1;
}

// The index counts from 1: Copy("abcd", 2, 2) gives "bc". An index below 1 is raised to 1 without
// shortening count, and a count past the end is cut there.
QString Copy(const QString& s, int index, int count)
{
    if (index < 1)
        index = 1;
    if (count <= 0 || index > s.size())
        return QString();
    return s.mid(index - 1, count);
}

QString IntToStr(int64_t value) { return QString::number(value); }

int StrToInt(const QString& s)
{
    bool ok = false;
    const QString t = s.trimmed();
    int v = 0;
    // A leading "$" marks hexadecimal, so "$1F" gives 31. Either form must fit in a signed int, so
    // "$80000000" is refused.
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toInt(&ok, 16);
    else
        v = t.toInt(&ok, 10);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return v;
}

int StrToIntDef(const QString& s, int def)
{
    try {
        return StrToInt(s);
    } catch (const EConvertError&) {
        return def;
    }
}

// Reads decimal only; a "$" number, which StrToIntDef accepts, gives the default here.
int64_t StrToInt64Def(const QString& s, int64_t def)
{
    bool ok = false;
    const qlonglong v = s.trimmed().toLongLong(&ok);
    return ok ? v : def;
}

QString QuotedStr(const QString& s)
{
    QString r = s;
    r.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + r + QLatin1Char('\'');
}

namespace {
// Code points of Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned bytes.
const char16_t kCp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
}  // namespace

// ASCII and 0xA0 to 0xFF keep their value, and the rest is looked up in the table, whose index is
// the byte minus 0x80: the euro sign at index 0 becomes 0x80. Characters without a byte become
// "?", and one stored as a surrogate pair becomes two.
QByteArray ToWindows1252(const QString& s)
{
    QByteArray out;
    out.reserve(s.size());
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // These five have no table entry. Passing them through lets bytes read by FromWindows1252
        // be written back unchanged.
        const bool unassigned = u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D;
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || unassigned) {
            out.append(char(u));
            continue;
        }
        char mapped = '?';
        for (int i = 0; i < 32; ++i)
            if (kCp1252High[i] == u && u != 0) {
                mapped = char(0x80 + i);
                break;
            }
        out.append(mapped);
    }
    return out;
}

QString FromWindows1252(const QByteArray& bytes)
{
    // Only bytes 0x80-0x9F differ from Latin-1: the text is read as Latin-1, which Qt does many bytes at a
    // time (a whole list file goes through here), and those few are mapped after.
    if (bytes.isEmpty())
        return QString(0, Qt::Uninitialized);
    QString out = QString::fromLatin1(bytes);
    char16_t* to = reinterpret_cast<char16_t*>(out.data());
    // The subtraction wraps in 16 bits, so one comparison tests both ends of the range: 0x41
    // becomes 0xFFC1 and is left alone, while 0x80 to 0x9F become table indexes 0 to 31.
    for (qsizetype i = 0, n = out.size(); i < n; ++i)
        if (char16_t(to[i] - 0x80) < 0x20) {
            // Unassigned bytes pass through as the C1 control of the same value, as Windows does.
            if (const char16_t u = kCp1252High[to[i] - 0x80])
                to[i] = u;
        }
    return out;
}

// The caller provides the room, up to three bytes for each input byte. The result points just past
// the last byte written, and no terminating zero is added.
char* Windows1252ToUtf8(QByteArrayView bytes, char* out)
{
    for (const char b : bytes) {
        const auto c = uchar(b);
        if (c < 0x80) {
            *out++ = char(c);
            continue;
        }
        // Unassigned bytes pass through as the C1 control of the same value, as in FromWindows1252.
        const char16_t u = c < 0xA0 && kCp1252High[c - 0x80] ? kCp1252High[c - 0x80] : char16_t(c);
        // Below 0x800 two bytes are enough: 0xE9 becomes C3 A9. The larger table entries take
        // three, so byte 0x80, the euro sign, becomes E2 82 AC. No entry needs four.
        if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

namespace {
// Every match of a new draw gets a code, so the text is written straight from a per-thread generator seeded
// from the system's random source, instead of a system call and three string passes per code.
QString FormatNewGuid(bool braces)
{
    thread_local QRandomGenerator generator = QRandomGenerator::securelySeeded();
    quint8 bytes[16];
    // Four 32-bit values fill all 16 bytes; the two lines below then overwrite the fixed version
    // and variant bits.
    generator.fillRange(reinterpret_cast<quint32*>(bytes), 4);
    bytes[6] = quint8((bytes[6] & 0x0F) | 0x40); // version 4: random
    bytes[8] = quint8((bytes[8] & 0x3F) | 0x80); // the standard variant
    static constexpr char16_t hex[] = u"0123456789ABCDEF";
    // 32 digits and 4 dashes make 36 characters, and braces add 2. The text starts uninitialized,
    // so the writes below must fill exactly this length.
    QString text(braces ? 38 : 36, Qt::Uninitialized);
    QChar* out = text.data();
    if (braces)
        *out++ = u'{';
    for (int i = 0; i < 16; ++i) {
        // Dashes before these bytes give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *out++ = u'-';
        *out++ = QChar(hex[bytes[i] >> 4]);
        *out++ = QChar(hex[bytes[i] & 0x0F]);
    }
    if (braces)
        *out++ = u'}';
    return text;
}
} // namespace

QString NewGuidString()
{
    return FormatNewGuid(true);
}

QString NewBareGuidString()
{
    return FormatNewGuid(false);
}

QString FloatToStr(double value) { return FloatToStr(value, FormatSettings()); }

QString FloatToStr(double value, const TFormatSettings& fs)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Catches negative zero too, which would otherwise come out with a minus sign.
    if (value == 0)
        return QStringLiteral("0");
    // 15 significant digits, then the decimal exponent of the form 0.ddd x 10^exponent decides the layout.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", value);
    const QString sci = QString::fromLatin1(buf);
    const bool negative = sci.startsWith(QLatin1Char('-'));
    const qsizetype e = sci.indexOf(QLatin1Char('e'));
    QString digits = sci.mid(negative ? 1 : 0, e - (negative ? 1 : 0)).remove(QLatin1Char('.'));
    // printf puts one digit before the point, while the layout below counts from 0.ddd, hence the
    // added 1. For 1234.5 the digits are 12345 and the exponent 4, so four digits go before the
    // separator.
    const int exponent = sci.mid(e + 1).toInt() + 1;
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    QString out = negative ? QStringLiteral("-") : QString();
    // Scientific form starts at 1E15, and below 0.0001: 0.00012 has exponent -3 and is written out
    // with three zeros after the separator, while 0.000012 has -4 and becomes 1.2E-5.
    if (exponent > 15 || exponent < -3) {
        out += digits[0];
        if (digits.size() > 1)
            out += fs.DecimalSeparator + digits.mid(1);
        out += QLatin1Char('E') + QString::number(exponent - 1);
    } else if (exponent <= 0) {
        out += QLatin1Char('0') + QString(fs.DecimalSeparator) + QString(-exponent, QLatin1Char('0')) + digits;
    } else if (digits.size() <= exponent) {
        // The trailing zeros were stripped from the digits, so whole numbers get them back here:
        // 1200 has digits 12 and exponent 4, and two zeros are added.
        out += digits + QString(exponent - digits.size(), QLatin1Char('0'));
    } else {
        out += digits.left(exponent) + fs.DecimalSeparator + digits.mid(exponent);
    }
    return out;
}

namespace {
// Checks the number syntax (sign, digits with one decimal separator, exponent) and gives it back with "." as
// separator, ready for the C conversion.
bool NormalizeNumber(const QString& s, QChar decimalSeparator, QByteArray& out)
{
    const QString t = Trim(s);
    const int n = int(t.size());
    int i = 0;
    out.clear();
    const auto sign = [&] {
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            out.append(char(t[i++].unicode()));
    };
    const auto digits = [&] {
        int count = 0;
        for (; i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++count)
            out.append(char(t[i++].unicode()));
        return count;
    };
    sign();
    // Digits on both sides of the separator are counted together, so "5." and ".5" pass while a
    // lone separator does not.
    int mantissa = digits();
    if (i < n && t[i] == decimalSeparator) {
        out.append('.');
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        out.append('e');
        ++i;
        sign();
        if (digits() == 0)
            return false;
    }
    // Anything left over, such as a thousands separator or a unit, makes the whole text invalid.
    return i == n;
}
}  // namespace

bool TryStrToFloat(const QString& s, double& value) { return TryStrToFloat(s, value, FormatSettings()); }

bool TryStrToFloat(const QString& s, double& value, const TFormatSettings& fs)
{
    QByteArray normal;
    if (!NormalizeNumber(s, fs.DecimalSeparator, normal))
        return false;
    char* end = nullptr;
    const double v = std::strtod(normal.constData(), &end);
    // A well-formed number can still be too large: "1E400" overflows to infinity and is refused.
    // On failure value keeps what it had.
    if (std::isinf(v))
        return false;
    value = v;
    return true;
}

double StrToFloat(const QString& s)
{
    double v = 0;
    if (!TryStrToFloat(s, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(s));
    return v;
}

// Numbers are tried first and any non-zero one is true, so "0.5" is true. The words match in any
// ASCII case but are not trimmed: " 1 " is accepted, " True" is not.
bool TryStrToBool(const QString& s, bool& value)
{
    double number = 0;
    if (TryStrToFloat(s, number)) {
        value = number != 0;
        return true;
    }
    if (SameText(s, QStringLiteral("True"))) {
        value = true;
        return true;
    }
    if (SameText(s, QStringLiteral("False"))) {
        value = false;
        return true;
    }
    return false;
}

bool StrToBool(const QString& s)
{
    bool v = false;
    if (!TryStrToBool(s, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(s));
    return v;
}

bool TryStrToCurr(const QString& s, Currency& value, const TFormatSettings& fs)
{
    QByteArray normal;
    if (!NormalizeNumber(s, fs.DecimalSeparator, normal))
        return false;
    // Without an exponent the decimal text goes straight to Currency, so its digits do not pass
    // through a binary double. Only the exponent form takes that route.
    if (!normal.contains('e'))
        return Currency::TryParse(QString::fromLatin1(normal), value);
    // An overflow gives infinity here, which the range test below refuses, so it needs no check of
    // its own.
    const double v = std::strtod(normal.constData(), nullptr);
    // The fixed-point range is about 9.2E14.
    if (!(std::fabs(v) < 922337203685477.0))
        return false;
    value = Currency::FromDouble(v);
    return true;
}
