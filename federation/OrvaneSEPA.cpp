#include "federation/OrvaneSEPA.h"

#include "platform/rtl/SysUtils.h"

namespace {
const QString KModuloAlphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

bool IsCapital(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

// "A" = "10" ... "Z" = "35".
QString IBANCountryDigits(const QString& country)
{
    QString digits;
    for (QChar c : country)
        digits += QString::number(c.unicode() - 'A' + 10);
    return digits;
}
} // namespace

int TestModulo97(const QString& text)
{
    int r = 0;
    for (QChar c : text) {
        int v = KModuloAlphabet.indexOf(c);
        if (v < 0)
            throw EConvertError(QStringLiteral("TestModulo97(%1): invalid data").arg(text));
        if (v > 9) {
            r = r * 10 + v / 10;
            v = v % 10;
        }
        r = (r * 10 + v) % 97;
    }
    return r;
}

bool IsValidIBAN(const QString& iban)
{
    if (iban.length() <= 15 || !IsCapital(iban[0]) || !IsCapital(iban[1]))
        return false;
    const QString rearranged = iban.mid(4) + IBANCountryDigits(iban.left(2)) + iban.mid(2, 2);
    try {
        return TestModulo97(rearranged) == 1;
    } catch (const EConvertError&) {
        return false;
    }
}
