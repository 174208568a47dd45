/*
 * Converts between amounts and text in QLocale's default locale; a text that cannot be converted
 * leaves the caller's amount untouched.
 */
#include "setup/SetupAmounts.h"

#include <QLocale>
#include <cmath>

bool LocaleTextToAmount(const QString& text, Currency& amount)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    // Beyond this the fixed-point amount would overflow.
    if (!ok || !std::isfinite(value) || std::fabs(value) > 9e14)
        return false;
    amount = Currency::FromDouble(value);
    return true;
}

QString AmountToLocaleText(Currency amount, int decimals)
{
    QLocale locale;
    // In an English locale 1234.5 with two decimals gives "1234.50", not "1,234.50".
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(amount.ToDouble(), 'f', decimals);
}
