/*
 * Handles moments stored as a double: whole days from 30 December 1899, with the time of day in
 * the fraction. Encoding builds that number from calendar parts after checking them; decoding goes
 * through Split, which rounds to milliseconds before anything is read from the value. Formatting
 * walks a pattern letter by letter and may call itself for the short and long patterns of the
 * settings, and the date reader takes its names and its day, month and year order from those
 * settings too. One settings object is shared by the whole program, and ScopedFormatSettings
 * replaces it for the length of a scope.
 */
#include "platform/rtl/DateTime.h"

#include "platform/rtl/SysUtils.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {
// A function-local constant: other files' global initialisers encode dates too, and a namespace-scope
// QDate might not be constructed yet when they run.
const QDate& Epoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}

// Filled from the system locale on first use, then handed out by reference, so a change made
// through it is seen by later formatting and parsing. No lock guards it: a change must not overlap
// formatting or parsing on another thread.
TFormatSettings& Current()
{
    static TFormatSettings settings = TFormatSettings::FromLocale(QLocale::system());
    return settings;
}

// Qt's date patterns to ours: M->m, m->n, ap->am/pm; other letters keep their meaning.
QString QtToDelphiPattern(const QString& qt)
{
    QString out;
    bool quoted = false;
    for (int i = 0; i < qt.size(); ++i) {
        const QChar c = qt[i];
        // Qt quotes literal text with single quotes; the result uses double ones. Letters between
        // them are copied unchanged, so a literal "M" does not turn into a month field.
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out += QLatin1Char('"');
            continue;
        }
        if (quoted) {
            out += c;
            continue;
        }
        if (c == QLatin1Char('M')) out += QLatin1Char('m');
        else if (c == QLatin1Char('m')) out += QLatin1Char('n');
        else if (c == QLatin1Char('H')) out += QLatin1Char('h');
        else if (c == QLatin1Char('A') || c == QLatin1Char('a')) {
            // Skips the P of a two-letter marker, so that "AP" and a lone "A" both give one
            // "ampm", a form FormatInto recognises.
            if (i + 1 < qt.size() && (qt[i + 1] == QLatin1Char('P') || qt[i + 1] == QLatin1Char('p'))) ++i;
            out += QStringLiteral("ampm");
        } else out += c;
    }
    return out;
}
}  // namespace

TFormatSettings TFormatSettings::Invariant()
{
    TFormatSettings fs;
    fs.ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    fs.LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    fs.ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    fs.LongMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                         "July",    "August",   "September", "October", "November", "December"};
    return fs;
}

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return Invariant();
    // Starting from the invariant settings gives a value to what the locale does not supply.
    // LongDateFormat, for one, is not set below and keeps its default.
    TFormatSettings fs = Invariant();
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d;  // Qt counts Monday = 1
        fs.ShortDayNames[d] = locale.dayName(qtDay, QLocale::ShortFormat);
        fs.LongDayNames[d] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    for (int m = 0; m < 12; ++m) {
        fs.ShortMonthNames[m] = locale.monthName(m + 1, QLocale::ShortFormat);
        fs.LongMonthNames[m] = locale.monthName(m + 1, QLocale::LongFormat);
    }
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    // The first character that is no letter is taken as the separator: "dd.MM.yyyy" gives a full
    // stop. A pattern of letters alone leaves the default in place.
    for (QChar c : shortDate)
        if (!c.isLetter()) {
            fs.DateSeparator = c;
            break;
        }
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    for (QChar c : shortTime)
        if (!c.isLetter()) {
            fs.TimeSeparator = c;
            break;
        }
    fs.ShortDateFormat = QtToDelphiPattern(shortDate);
    fs.ShortTimeFormat = QtToDelphiPattern(shortTime);
    // In Qt's pattern "t" stands for the time zone, but FormatInto would read it as the short time
    // pattern and print the time a second time. The trim removes the blank it leaves behind.
    fs.LongTimeFormat = QtToDelphiPattern(locale.timeFormat(QLocale::LongFormat)).remove(QLatin1Char('t')).trimmed();
    fs.TimeAMString = locale.amText();
    fs.TimePMString = locale.pmText();
    fs.DecimalSeparator = locale.decimalPoint().isEmpty() ? QLatin1Char('.') : locale.decimalPoint()[0];
    fs.ThousandSeparator = locale.groupSeparator().isEmpty() ? QLatin1Char(',') : locale.groupSeparator()[0];
    fs.CurrencyString = locale.currencySymbol();
    const QString sample = locale.toCurrencyString(1.0);
    const bool symbolFirst = sample.startsWith(fs.CurrencyString);
    const bool spaced = sample.contains(QChar(0x00A0)) || sample.contains(QLatin1Char(' '));
    // Bit 0 says the symbol follows the number and bit 1 that a space parts them, judged from a
    // formatted sample: "$1.00" gives 0, and "1,00 €" gives 1 + 2 = 3.
    fs.CurrencyFormat = (symbolFirst ? 0 : 1) + (spaced ? 2 : 0);
    fs.NegCurrFormat = symbolFirst ? 1 : 5;
    return fs;
}

TFormatSettings& FormatSettings() { return Current(); }

// The old settings are copied before they are overwritten in place, so references already obtained
// from FormatSettings() see the temporary values too. Nested scopes must end in reverse order, as
// locals do, or an older copy would be restored over a newer one.
ScopedFormatSettings::ScopedFormatSettings(const TFormatSettings& settings) : FSaved(Current())
{
    Current() = settings;
}

ScopedFormatSettings::~ScopedFormatSettings() { Current() = FSaved; }

// The result is the signed day count from the epoch: 30 December 1899 is 0, 1 January 1900 is 2,
// and earlier dates are negative. On failure the result is left untouched.
bool TryEncodeDate(int year, int month, int day, TDateTime& result)
{
    const QDate d(year, month, day);
    if (!d.isValid() || year < 1 || year > 9999)
        return false;
    result = double(Epoch().daysTo(d));
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime r = 0;
    if (!TryEncodeDate(year, month, day, r))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return r;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    // The time becomes a fraction of a day from 0 up to, but not including, 1: 06:00 is 21600000
    // ms, or 0.25.
    result = (double(hour) * 3600000.0 + minute * 60000.0 + second * 1000.0 + msec) / MSecsPerDay;
    return true;
}

bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec, TDateTime& result)
{
    TDateTime date = 0, time = 0;
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, msec, time))
        return false;
    // The fraction is subtracted before the epoch so that truncation still yields the right day:
    // 29 December 1899 at 06:00 is -1 - 0.25 = -1.25. Adding it would give -0.75, which truncates
    // to day 0.
    result = date >= 0 ? date + time : date - time;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime result = 0;
    if (!TryEncodeTime(hour, minute, second, msec, result))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return result;
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    // Validate both parts with their own messages, then combine as the fraction convention demands.
    const TDateTime date = EncodeDate(year, month, day);
    const TDateTime time = EncodeTime(hour, minute, second, msec);
    return date >= 0 ? date + time : date - time;
}

namespace {
// Milliseconds since the epoch, with the Delphi convention that the fraction of a negative
// value is still the (positive) time of day.
void Split(TDateTime value, qint64& days, qint64& msOfDay)
{
    // Truncation goes toward zero, so -1.25 gives day -1, and the absolute remainder 0.25 gives
    // 21600000 ms, 06:00 on that day. Rounding down instead would give day -2.
    days = qint64(std::trunc(value));
    double frac = std::fabs(value - double(days));
    msOfDay = Round(frac * MSecsPerDay);
    // Rounding can fill up the whole day: a positive value a tenth of a millisecond short of
    // midnight rounds to 24 hours. Without this carry DecodeTime would report hour 24.
    if (msOfDay >= qint64(MSecsPerDay)) {
        msOfDay -= qint64(MSecsPerDay);
        days += value < 0 ? -1 : 1;
    }
}
}  // namespace

void DecodeDate(TDateTime value, int& year, int& month, int& day)
{
    qint64 days, ms;
    Split(value, days, ms);
    const QDate d = Epoch().addDays(days);
    year = d.year();
    month = d.month();
    day = d.day();
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec)
{
    qint64 days, ms;
    Split(value, days, ms);
    hour = int(ms / 3600000);
    minute = int(ms / 60000 % 60);
    second = int(ms / 1000 % 60);
    msec = int(ms % 1000);
}

// Both follow the convention for negative values: -1.25 has the date -1 and the time 0.25. Unlike
// Split they do not round to milliseconds, so a tiny remainder after midnight is kept in the time.
TDateTime DateOf(TDateTime value) { return std::trunc(value); }
TDateTime TimeOf(TDateTime value) { return std::fabs(Frac(value)); }

int YearOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return y;
}

int MonthOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return m;
}

int DayOf(TDateTime value)
{
    int y, m, d;
    DecodeDate(value, y, m, d);
    return d;
}

int DayOfWeek(TDateTime value)
{
    // Turns Qt's Monday = 1 to Sunday = 7 into Sunday = 1 to Saturday = 7: Sunday is 7 % 7 + 1 =
    // 1, and Monday is 1 % 7 + 1 = 2. Formatting and parsing subtract or add 1 to reach the name
    // lists, which begin with Sunday.
    return DateTimeToQDate(value).dayOfWeek() % 7 + 1;
}

TDateTime IncDay(TDateTime value, int days) { return value + days; }

bool IsLeapYear(int year) { return QDate::isLeapYear(year); }

int DaysInAMonth(int year, int month) { return QDate(year, month, 1).daysInMonth(); }

namespace {
// The date part replaced, the time of day kept (before the epoch the fraction counts from midnight too).
TDateTime WithDate(TDateTime date, TDateTime timeSource)
{
    const TDateTime time = TimeOf(timeSource);
    return date >= 0 ? date + time : date - time;
}
}  // namespace

// Counts in whole months, then clamps the day to the target month: 31 January 2023 plus 1 gives
// total 24277, year 2023, month 2 and day 28. The clamp is not undone by stepping back, which
// gives 28 January. A target outside the years 1 to 9999 ends in the EConvertError of EncodeDate.
TDateTime IncMonth(TDateTime value, int months)
{
    int year, month, day;
    DecodeDate(value, year, month, day);
    const int total = year * 12 + (month - 1) + months;
    // Floor division, so that going back across the year boundary lands in December.
    year = total >= 0 ? total / 12 : (total - 11) / 12;
    month = total - year * 12 + 1;
    day = std::min(day, DaysInAMonth(year, month));
    return WithDate(EncodeDate(year, month, day), value);
}

TDateTime EndOfTheYear(TDateTime value)
{
    // The last whole millisecond of the year, so a value later within that millisecond still
    // compares greater.
    return EncodeDateTime(YearOf(value), 12, 31, 23, 59, 59, 999);
}

TDateTime EndOfTheMonth(TDateTime value)
{
    int year, month, day;
    DecodeDate(value, year, month, day);
    return EncodeDateTime(year, month, DaysInAMonth(year, month), 23, 59, 59, 999);
}

TDateTime RecodeYear(TDateTime value, int year)
{
    int oldYear, month, day;
    DecodeDate(value, oldYear, month, day);
    TDateTime date = 0;
    // The day is not clamped here, unlike in IncMonth: moving 29 February 2024 to 2023 throws.
    if (!TryEncodeDate(year, month, day, date))
        throw EConvertError(QStringLiteral("Invalid date"));
    return WithDate(date, value);
}

bool IsSameDay(TDateTime a, TDateTime b) { return DateTimeToQDate(a) == DateTimeToQDate(b); }

int CompareDateTime(TDateTime a, TDateTime b)
{
    // Values less than a millisecond apart count as equal, which absorbs the rounding noise of
    // fractions. Equality therefore does not carry over: 0 and 0.6 ms are equal, as are 0.6 and
    // 1.2 ms, but 0 and 1.2 ms are not.
    if (std::fabs(a - b) < 1.0 / MSecsPerDay)
        return 0;
    return a < b ? -1 : 1;
}

QDate DateTimeToQDate(TDateTime value)
{
    qint64 days, ms;
    Split(value, days, ms);
    return Epoch().addDays(days);
}

QTime DateTimeToQTime(TDateTime value)
{
    qint64 days, ms;
    Split(value, days, ms);
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    return QDateTime(DateTimeToQDate(value), DateTimeToQTime(value));
}

TDateTime QDateToDateTime(const QDate& date)
{
    // An invalid date gives 0, the same number as 30 December 1899, so a caller that must tell
    // them apart has to check beforehand.
    return date.isValid() ? double(Epoch().daysTo(date)) : 0.0;
}

TDateTime QTimeToDateTime(const QTime& time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() / MSecsPerDay : 0.0;
}

TDateTime QDateTimeToDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const double days = double(Epoch().daysTo(dateTime.date()));
    const double t = QTimeToDateTime(dateTime.time());
    // Before the epoch the fraction still counts forward from midnight.
    return days < 0 ? days - t : days + t;
}

namespace {
QString Pad(int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); }

bool StartsWithCI(const QString& s, int i, const char* what)
{
    const QString w = QString::fromLatin1(what);
    // Near the end of the text mid returns fewer characters, which simply do not match, so no
    // length check is needed.
    return SameText(s.mid(i, w.size()), w);
}

// Appends to the text already in out, which lets a nested pattern write straight into the same
// result. The depth starts at 0 and expansion stops at 2, so a short date pattern that itself
// contains "ddddd" ends instead of recursing forever.
void FormatInto(QString& out, const QString& pattern, TDateTime value, const TFormatSettings& fs, int depth)
{
    int year, month, day, hour, minute, second, msec;
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
    const int dow = DayOfWeek(value);

    // A 12-hour clock applies to every hour in the pattern when it has any AM/PM marker.
    const bool twelve = pattern.contains(QLatin1String("am/pm"), Qt::CaseInsensitive) ||
                        pattern.contains(QLatin1String("a/p"), Qt::CaseInsensitive) ||
                        pattern.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
    // On a 12-hour clock 0 and 12 both show as 12, and 13 shows as 1. A nested pattern looks for
    // its own marker, so it may use a different clock from the pattern around it.
    int hour12 = hour % 12;
    if (hour12 == 0) hour12 = 12;
    const int shownHour = twelve ? hour12 : hour;

    // Tells minutes from months, as both may be written "m". In "hh:mm" the colon branch leaves
    // the flag set, so "mm" prints minutes; in "dd/mm" the day has cleared it, so "mm" prints the
    // month.
    bool lastWasHour = false;
    int i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        // Counts how often the letter repeats from the current position, ignoring case; the length
        // of the run chooses the form of the field.
        auto run = [&](QChar ch) {
            int n = 0;
            while (i + n < pattern.size() && pattern[i + n].toLower() == ch) ++n;
            return n;
        };
        // Quoted text is copied as it stands, and only the same kind of quote closes it. Without a
        // closing quote the rest of the pattern is literal, and i passes the end, which finishes
        // the loop.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            int j = i + 1;
            while (j < pattern.size() && pattern[j] != c) ++j;
            out += pattern.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('/')) { out += fs.DateSeparator; ++i; continue; }
        if (c == QLatin1Char(':')) { out += fs.TimeSeparator; ++i; continue; }
        if (lc == QLatin1Char('a')) {
            if (StartsWithCI(pattern, i, "am/pm")) {
                // The test uses the 24-hour value, since the shown hour no longer tells morning
                // from afternoon.
                out += hour < 12 ? fs.TimeAMString : fs.TimePMString;
                i += 5;
            } else if (StartsWithCI(pattern, i, "a/p")) {
                const bool upper = pattern[i].isUpper();
                QString m = hour < 12 ? QStringLiteral("a") : QStringLiteral("p");
                out += upper ? m.toUpper() : m;
                i += 3;
            } else if (StartsWithCI(pattern, i, "ampm")) {
                out += hour < 12 ? fs.TimeAMString : fs.TimePMString;
                i += 4;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        if (lc == QLatin1Char('d')) {
            const int n = run(QLatin1Char('d'));
            i += n;
            switch (n) {
            case 1: out += QString::number(day); break;
            case 2: out += Pad(day, 2); break;
            // The weekday counts from 1 and the list from 0. A list that is too short gives an
            // empty text from value() rather than an access outside it.
            case 3: out += fs.ShortDayNames.value(dow - 1); break;
            case 4: out += fs.LongDayNames.value(dow - 1); break;
            case 5: if (depth < 2) FormatInto(out, fs.ShortDateFormat, value, fs, depth + 1); break;
            default: if (depth < 2) FormatInto(out, fs.LongDateFormat, value, fs, depth + 1); break;
            }
            lastWasHour = false;
            continue;
        }
        if (lc == QLatin1Char('m')) {
            const int n = run(QLatin1Char('m'));
            i += n;
            // Only one or two letters can mean minutes; "mmm" and longer stay month names even
            // right after an hour.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(minute) : Pad(minute, 2);
            } else {
                switch (n) {
                case 1: out += QString::number(month); break;
                case 2: out += Pad(month, 2); break;
                case 3: out += fs.ShortMonthNames.value(month - 1); break;
                default: out += fs.LongMonthNames.value(month - 1); break;
                }
            }
            lastWasHour = false;
            continue;
        }
        if (lc == QLatin1Char('y')) {
            const int n = run(QLatin1Char('y'));
            i += n;
            // One or two letters print the last two digits and longer runs at least four: 2005
            // becomes "05" or "2005".
            out += n <= 2 ? Pad(year % 100, 2) : Pad(year, 4);
            lastWasHour = false;
            continue;
        }
        if (lc == QLatin1Char('h')) {
            const int n = run(QLatin1Char('h'));
            i += n;
            out += n == 1 ? QString::number(shownHour) : Pad(shownHour, 2);
            lastWasHour = true;
            continue;
        }
        if (lc == QLatin1Char('n')) {
            const int n = run(QLatin1Char('n'));
            i += n;
            out += n == 1 ? QString::number(minute) : Pad(minute, 2);
            lastWasHour = false;
            continue;
        }
        if (lc == QLatin1Char('s')) {
            const int n = run(QLatin1Char('s'));
            i += n;
            out += n == 1 ? QString::number(second) : Pad(second, 2);
            lastWasHour = false;
            continue;
        }
        if (lc == QLatin1Char('z')) {
            const int n = run(QLatin1Char('z'));
            i += n;
            out += n == 1 ? QString::number(msec) : Pad(msec, 3);
            lastWasHour = false;
            continue;
        }
        if (lc == QLatin1Char('t')) {
            const int n = run(QLatin1Char('t'));
            i += n;
            // One "t" takes the short time pattern, two or more the long one.
            if (depth < 2)
                FormatInto(out, n == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, value, fs, depth + 1);
            lastWasHour = false;
            continue;
        }
        // Separators between an hour and "m" keep the minute meaning alive.
        if (!(c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('-')))
            lastWasHour = false;
        out += c;
        ++i;
    }
}
}  // namespace

QString FormatDateTime(const QString& pattern, TDateTime value, const TFormatSettings& fs)
{
    QString out;
    FormatInto(out, pattern, value, fs, 0);
    return out;
}

QString FormatDateTime(const QString& pattern, TDateTime value)
{
    return FormatDateTime(pattern, value, FormatSettings());
}

namespace {

// A month or day name the date reader knows: its text and which month (1 = January) or weekday (1 = Sunday).
struct TDateName {
    QString Text;
    bool Month = false;
    int Number = 0;
};

// The names of the settings and the English ones, each also without a closing full stop, longest first so
// that "April" is found before "Apr" and "11月" before "1月".
std::vector<TDateName> DateNames(const TFormatSettings& fs)
{
    // The English names do not change and are built once; those of the settings are read again on
    // each call, because the settings may have been replaced in between.
    static const TFormatSettings english = TFormatSettings::Invariant();
    std::vector<TDateName> names;
    for (const TFormatSettings* settings : {&fs, &english}) {
        const auto add = [&](const QStringList& list, bool month) {
            for (int i = 0; i < list.size(); ++i) {
                QString text = list[i].trimmed();
                // An empty name must not get in: FindWord would find it at the start of "3 Apr"
                // and so report a month or weekday that is not there.
                if (text.isEmpty())
                    continue;
                // The position in the list gives the number, so the lists must start with January
                // and Sunday. A name such as "Jan." is entered a second time as "Jan", with the
                // same number.
                names.push_back({text, month, i + 1});
                if (text.endsWith(QLatin1Char('.')) && text.size() > 1) {
                    text.chop(1);
                    names.push_back({text, month, i + 1});
                }
            }
        };
        add(settings->LongMonthNames, true);
        add(settings->ShortMonthNames, true);
        add(settings->LongDayNames, false);
        add(settings->ShortDayNames, false);
    }
    // FindWord lets a digit stand before a name, so "1月" would match inside "11月" if it were tried
    // first. The sort is stable, so among names of equal length those of the settings come before
    // the English ones.
    std::stable_sort(names.begin(), names.end(),
                     [](const TDateName& a, const TDateName& b) { return a.Text.size() > b.Text.size(); });
    return names;
}

// Finds the name as a word of its own (no letter right before or after it), ignoring case; -1 when absent.
qsizetype FindWord(const QString& text, const QString& word)
{
    for (qsizetype from = 0;;) {
        const qsizetype at = text.indexOf(word, from, Qt::CaseInsensitive);
        if (at < 0)
            return -1;
        const qsizetype end = at + word.size();
        // A hit inside a longer word is passed over and the search goes on one character later:
        // for "Mar" in "Market 3 Mar" the hit at 0 is refused and the one at 9 returned.
        if ((at == 0 || !text[at - 1].isLetter()) && (end >= text.size() || !text[end].isLetter()))
            return at;
        from = at + 1;
    }
}

} // namespace

// Reads a date in three steps: names are blanked out, the remaining numbers are collected, then
// each number is given its role. The value is written only on success; thisYear serves to place
// years of one or two digits.
bool TryStrToDate(const QString& text, TDateTime& value, int thisYear)
{
    const TFormatSettings& fs = FormatSettings();
    // Names first, taken out of the text as they are found (a name may hold digits, as "4月" does); what
    // remains must be numbers between separators.
    QString rest = text.trimmed();
    int month = 0;
    int weekDay = 0;
    for (const TDateName& name : DateNames(fs)) {
        // At most one month and one weekday are taken. A second name of the same kind stays in the
        // text, and its letters make the scan below refuse it.
        int& found = name.Month ? month : weekDay;
        if (found)
            continue;
        if (const qsizetype at = FindWord(rest, name.Text); at >= 0) {
            found = name.Number;
            // Blanks of the same length keep the text on both sides apart, so numbers around a
            // name cannot run together into one.
            rest.replace(at, name.Text.size(), QString(name.Text.size(), QLatin1Char(' ')));
        }
    }
    QStringList numbers;
    for (qsizetype i = 0; i < rest.size();) {
        const QChar c = rest[i];
        if (c.isLetter())
            return false;
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            qsizetype j = i;
            while (j < rest.size() && rest[j] >= QLatin1Char('0') && rest[j] <= QLatin1Char('9'))
                ++j;
            numbers << rest.mid(i, j - i);
            i = j;
        } else {
            if (c.isDigit()) // digits of another script are not read
                return false;
            // Other characters just separate, whichever they are and however many: "2001-04-15"
            // and "15. 4. 2001" both give three numbers, and a minus is not read as a sign.
            ++i;
        }
    }
    // A named month leaves the day and the year; without one three numbers are needed. The year
    // can therefore not be left out.
    if (numbers.size() != (month ? 2 : 3))
        return false;

    // The order of day, month and year as the short date writes them; day-month-year when it names none.
    const QString pattern = fs.ShortDateFormat.toLower();
    auto at = [&](QChar c, int fallback) {
        const int i = pattern.indexOf(c);
        return i < 0 ? fallback : i;
    };
    // Sorting by position in the pattern gives the reading order: "m/d/yyyy" has m at 0, d at 2
    // and y at 4, so the numbers are month, day, year. The fallbacks 0, 1 and 2 stand in for
    // letters the pattern lacks.
    std::vector<std::pair<int, char>> order{{at(QLatin1Char('d'), 0), 'd'}, {at(QLatin1Char('y'), 2), 'y'}};
    if (!month)
        order.push_back({at(QLatin1Char('m'), 1), 'm'});
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Beside a month name a number of three or four digits is the year wherever it stands ("Apr 15, 2001").
    if (month && (numbers[0].size() > 2) != (numbers[1].size() > 2))
        order = numbers[0].size() > 2 ? std::vector<std::pair<int, char>>{{0, 'y'}, {1, 'd'}}
                                      : std::vector<std::pair<int, char>>{{0, 'd'}, {1, 'y'}};

    int day = 0;
    int year = 0;
    for (size_t k = 0; k < order.size(); ++k) {
        const QString& digits = numbers[int(k)];
        // Longer runs are refused before toInt, so the conversion cannot overflow.
        if (digits.size() > 4)
            return false;
        const int number = digits.toInt();
        switch (order[k].second) {
        case 'd':
            day = number;
            break;
        case 'm':
            month = number;
            break;
        default:
            year = number;
            if (digits.size() <= 2) {
                // Puts a short year into the hundred years from thisYear - 49 to thisYear + 50.
                // With 2024, 74 stays 2074, while 75 gives 2075, past the limit, and becomes 1975.
                // With 2060, 05 gives 2005, which is too far back, and becomes 2105.
                year = thisYear / 100 * 100 + number;
                if (year > thisYear + 50)
                    year -= 100;
                else if (year <= thisYear - 50)
                    year += 100;
            }
            break;
        }
    }
    TDateTime date = 0;
    // The single numbers were not range-checked above; a month of 13, a day of 0 or 31 April is
    // refused here.
    if (!TryEncodeDate(year, month, day, date))
        return false;
    // A weekday in the text must agree with the date: "Mon 15 Apr 2024" is accepted, "Tue 15 Apr
    // 2024" is not.
    if (weekDay && DayOfWeek(date) != weekDay)
        return false;
    value = date;
    return true;
}

// Five "d" expand to ShortDateFormat and "tt" to LongTimeFormat, so these texts follow the shared
// settings in force at the call.
QString DateToStr(TDateTime value) { return FormatDateTime(QStringLiteral("ddddd"), value); }
QString TimeToStr(TDateTime value) { return FormatDateTime(QStringLiteral("tt"), value); }
QString DateTimeToStr(TDateTime value)
{
    // The time is left out at exactly midnight, as the runtime does.
    if (TimeOf(value) == 0.0)
        return DateToStr(value);
    return FormatDateTime(QStringLiteral("ddddd tt"), value);
}
