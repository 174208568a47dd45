#pragma once
// Date-times are days since 30 December 1899 in a double: the fraction is the time of day, 0 means "not set".
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

using TDateTime = double;

constexpr double MSecsPerDay = 86400000.0;

// The locale's names and separators that date, time and number texts follow. One program-wide copy;
// tests replace it in scope with ScopedFormatSettings so texts do not depend on the machine's locale.
struct TFormatSettings {
    QStringList ShortDayNames;    // Sunday first, as the day-of-week numbering 1..7
    QStringList LongDayNames;
    QStringList ShortMonthNames;  // January first
    QStringList LongMonthNames;
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, d mmmm yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QChar DecimalSeparator = QLatin1Char('.');
    QChar ThousandSeparator = QLatin1Char(',');
    QString CurrencyString = QStringLiteral("$");
    int CurrencyFormat = 0;  // 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"
    int NegCurrFormat = 0;   // 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", ... as the Windows locale codes
    int CurrencyDecimals = 2;

    // English names, "/" and ":" separators, "dd/mm/yyyy" short date, "." decimal separator.
    static TFormatSettings Invariant();
    // Taken from the user's locale.
    static TFormatSettings FromLocale(const class QLocale& locale);
};

TFormatSettings& FormatSettings();

class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const TFormatSettings& settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
    TFormatSettings FSaved;
};

TDateTime EncodeDate(int year, int month, int day);  // raises EConvertError for an invalid date
TDateTime EncodeTime(int hour, int minute, int second, int msec);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime& result);
// Before 1899-12-30 the time of day is subtracted, so the fraction still reads as the time of day.
bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec, TDateTime& result);
void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& msec);

TDateTime DateOf(TDateTime value);  // whole days
TDateTime TimeOf(TDateTime value);  // time of day, always positive
int YearOf(TDateTime value);
int MonthOf(TDateTime value);
int DayOf(TDateTime value);
int DayOfWeek(TDateTime value);  // 1 = Sunday ... 7 = Saturday
TDateTime IncDay(TDateTime value, int days);
bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
// Moves the date by whole months, keeping the time; the day is limited to the length of the target month.
TDateTime IncMonth(TDateTime value, int months);
// The last millisecond (23:59:59.999) of the value's year or month.
TDateTime EndOfTheYear(TDateTime value);
TDateTime EndOfTheMonth(TDateTime value);
// Same month, day and time in another year; raises EConvertError when that date does not exist
// (29 February into a year without one).
TDateTime RecodeYear(TDateTime value, int year);
bool IsSameDay(TDateTime a, TDateTime b);
// Date-times less than a millisecond apart are equal (-1, 0, 1).
int CompareDateTime(TDateTime a, TDateTime b);

QDate DateTimeToQDate(TDateTime value);
QTime DateTimeToQTime(TDateTime value);
QDateTime DateTimeToQDateTime(TDateTime value);  // local time, no zone conversion
TDateTime QDateToDateTime(const QDate& date);
TDateTime QTimeToDateTime(const QTime& time);
TDateTime QDateTimeToDateTime(const QDateTime& dateTime);

// Delphi-style patterns: d dd ddd dddd ddddd dddddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz t tt
// am/pm a/p ampm, "/" the date separator, ":" the time separator, quoted text in '' or "".
// "m"/"mm" right after an hour stands for minutes.
QString FormatDateTime(const QString& pattern, TDateTime value);
QString FormatDateTime(const QString& pattern, TDateTime value, const TFormatSettings& fs);
// Reads a date in any form the program shows one: day, month and year in the order of the short date
// format, between any separators, the month also by its short or long name ("15 Apr 2001", "April 15,
// 2001"), and a day name allowed when it is the date's own ("Sun 15 Apr 2001"). A year of one or two
// digits falls within fifty years of thisYear. False, with the value untouched, for anything else:
// other words, a missing or extra number, a date that does not exist.
bool TryStrToDate(const QString& text, TDateTime& value, int thisYear);
QString DateToStr(TDateTime value);  // short date
QString TimeToStr(TDateTime value);  // long time
QString DateTimeToStr(TDateTime value);
