#pragma once
// Money typed into the set-up dialogs, read and shown in the user's locale.
#include "platform/rtl/Currency.h"

#include <QString>

// The text as an amount in the locale's number format (group separators allowed), rounded to the four
// decimals money keeps; false for an empty text or one that is no number.
bool LocaleTextToAmount(const QString& text, Currency& amount);
// Fixed-point text with the decimals given and the locale's decimal separator, without group separators.
QString AmountToLocaleText(Currency amount, int decimals);
