/*
 * Builds display names by joining stored last, first and middle names, without keeping any state.
 * The forms with given names in front share one helper and differ only in first-name text and
 * separator.
 */
#include "model/players/PersonNames.h"

#include "platform/rtl/SysUtils.h"

namespace model {

QString NameInitial(const QString& name)
{
    return Trim(name).left(1);
}

QString SurnameFirstName(const QString& last, const QString& first, const QString& middle, const QString& separator,
                         const QString& firstText)
{
    QString result = Trim(last);
    // Presence is tested on first, not on firstText, which is added untrimmed: a first name of one
    // blank still brings the separator with it.
    if (!first.isEmpty())
        result += separator + firstText;
    const QString trimmedMiddle = Trim(middle);
    if (!trimmedMiddle.isEmpty())
        result += QLatin1Char(' ') + trimmedMiddle;
    return result;
}

namespace {

// FirstText and Separator when the first name is present, the trimmed middle name and a blank, then
// the last name as stored.
QString GivenNamesFirst(const QString& last, const QString& first, const QString& middle, const QString& firstText,
                        const QString& separator)
{
    // An empty first name makes firstText empty too, so nothing precedes the middle name. Smith,
    // John and Paul give "John Paul Smith".
    QString result = firstText;
    if (!first.isEmpty())
        result += separator;
    const QString trimmedMiddle = Trim(middle);
    if (!trimmedMiddle.isEmpty())
        result += trimmedMiddle + QLatin1Char(' ');
    return result + last;
}

}  // namespace

QString FirstNameFirst(const QString& last, const QString& first, const QString& middle)
{
    return GivenNamesFirst(last, first, middle, Trim(first), QStringLiteral(" "));
}

QString InitialFirstName(const QString& last, const QString& first, const QString& middle)
{
    return GivenNamesFirst(last, first, middle, NameInitial(first), QStringLiteral(". "));
}

QString SurnameInitial(const QString& last, const QString& first)
{
    // The last name is not trimmed here. Li and Na give "Li N. " with the closing blank; an empty
    // first name leaves "Li ".
    return last + QLatin1Char(' ') + NameInitial(first) + (first.isEmpty() ? QString() : QStringLiteral(". "));
}

}  // namespace model
