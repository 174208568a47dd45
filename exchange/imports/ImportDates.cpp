/*
 * Turns the date texts of imported lists into date values, with 0 standing for no date. Both
 * parsers split the text into day, month and year, pass short years through ExpandTwoDigitYear,
 * and leave it to TryEncodeDate to refuse days that don't exist, such as 31 February.
 */
#include "exchange/imports/ImportDates.h"

#include "platform/system/Services.h"

#include <QRegularExpression>

int ExpandTwoDigitYear(int twoDigitYear)
{
    const int currentYear = YearOf(Now());
    // Integer division drops the last two digits: 2026 gives 2000. With that clock 26 becomes
    // 2026, while 27 first becomes 2027 and then falls back to 1927.
    const int century = currentYear / 100 * 100;
    const int year = century + twoDigitYear;
    return year <= currentYear ? year : year - 100;
}

TDateTime DateFromDigits(const QString& text)
{
    // Compares with the ASCII digits, so a sign, a blank or a digit of another script rejects the
    // whole text.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    int day = 0, month = 0, year = 0;
    if (text.size() == 6) {
        day = text.mid(0, 2).toInt();
        month = text.mid(2, 2).toInt();
        year = ExpandTwoDigitYear(text.mid(4, 2).toInt());
    } else if (text.size() == 8) {
        day = text.mid(0, 2).toInt();
        month = text.mid(2, 2).toInt();
        year = text.mid(4, 4).toInt();
    } else
        return 0;
    TDateTime result = 0;
    return TryEncodeDate(year, month, day, result) ? result : 0;
}

TDateTime ShortDateTextToDate(const QString& text)
{
    static const QRegularExpression numbers(QStringLiteral("^\\s*(\\d{1,4})\\D+(\\d{1,4})\\D+(\\d{1,4})\\s*$"));
    const QRegularExpressionMatch m = numbers.match(text);
    if (!m.hasMatch())
        return 0;
    // The order of day, month and year as the short date format writes them.
    const QString format = FormatSettings().ShortDateFormat.toLower();
    struct Part {
        int Position;
        char Kind;
    };
    // The first position of each letter in the format gives the order of the numbers. With
    // yyyy-mm-dd the positions are 0, 5 and 8, so 2010-5-3 is read as year 2010, month 5, day 3.
    Part parts[3] = {{int(format.indexOf(QLatin1Char('d'))), 'd'},
                     {int(format.indexOf(QLatin1Char('m'))), 'm'},
                     {int(format.indexOf(QLatin1Char('y'))), 'y'}};
    if (parts[0].Position < 0 || parts[1].Position < 0 || parts[2].Position < 0)
        return 0;
    std::sort(std::begin(parts), std::end(parts), [](const Part& a, const Part& b) { return a.Position < b.Position; });
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        const QString digits = m.captured(i + 1);
        const int value = digits.toInt();
        switch (parts[i].Kind) {
        case 'd': day = value; break;
        case 'm': month = value; break;
        // The count of digits decides, not the value: 05 is expanded, 0005 is taken as the year 5.
        default: year = digits.size() <= 2 ? ExpandTwoDigitYear(value) : value; break;
        }
    }
    TDateTime result = 0;
    return TryEncodeDate(year, month, day, result) ? result : 0;
}
