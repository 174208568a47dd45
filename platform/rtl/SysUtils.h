#pragma once
// Runtime basics the model leans on: exceptions with Delphi-like texts, rounding, and text helpers.
#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <stdexcept>

struct TFormatSettings;
class Currency;

// Base of every error the system raises on purpose; Message is what a user may be shown.
class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}
    const QString& Message() const { return FMessage; }

private:
    QString FMessage;
};

#define ZJ_DECLARE_EXCEPTION(Name, Base)                                 \
    class Name : public Base {                                           \
    public:                                                              \
        using Base::Base;                                                \
    };

ZJ_DECLARE_EXCEPTION(EListError, Exception)
ZJ_DECLARE_EXCEPTION(EConvertError, Exception)
ZJ_DECLARE_EXCEPTION(ERangeError, Exception)
ZJ_DECLARE_EXCEPTION(EIntOverflow, Exception)
// Floating-point faults, such as rounding the logarithm of zero.
ZJ_DECLARE_EXCEPTION(EMathError, Exception)
ZJ_DECLARE_EXCEPTION(EInvalidOp, EMathError)
ZJ_DECLARE_EXCEPTION(EStreamError, Exception)
ZJ_DECLARE_EXCEPTION(EReadError, EStreamError)
ZJ_DECLARE_EXCEPTION(EWriteError, EStreamError)
ZJ_DECLARE_EXCEPTION(EFOpenError, EStreamError)
ZJ_DECLARE_EXCEPTION(EFCreateError, EStreamError)
// A silent abort (cancel): callers stop quietly, nothing is shown to the user.
ZJ_DECLARE_EXCEPTION(EAbort, Exception)
// An operation a class does not provide was called ("Abstract Error").
ZJ_DECLARE_EXCEPTION(EAbstractError, Exception)

// Round half to even, as the Delphi runtime does (2.5 -> 2, 3.5 -> 4).
int64_t Round(double value);
// Toward zero.
int64_t Trunc(double value);
// Fraction with the sign of the value (Frac(-1.25) = -0.25).
double Frac(double value);

// ASCII-only case folding: only A-Z / a-z change, as UpperCase/LowerCase do.
QString UpperCase(const QString& s);
QString LowerCase(const QString& s);
// Locale-aware case folding.
QString AnsiUpperCase(const QString& s);
QString AnsiLowerCase(const QString& s);
// Ordinal comparison ignoring the case of A-Z only; <0, 0, >0.
int CompareText(const QString& a, const QString& b);
bool SameText(const QString& a, const QString& b);
// Ordinal, case-sensitive.
int CompareStr(const QString& a, const QString& b);
// Locale-aware comparisons (collation of the user's locale).
int AnsiCompareText(const QString& a, const QString& b);
int AnsiCompareStr(const QString& a, const QString& b);
bool AnsiSameText(const QString& a, const QString& b);

// Trim removes every character up to and including the blank (control characters too).
QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);

// 1-based positions as the formulas of the system use them; 0 means not found.
int Pos(const QString& sub, const QString& s);
// Copy(s, 1-based index, count); out-of-range parts are clipped, never an error.
QString Copy(const QString& s, int index, int count);

QString IntToStr(int64_t value);
int StrToInt(const QString& s);  // raises EConvertError
int StrToIntDef(const QString& s, int def);
int64_t StrToInt64Def(const QString& s, int64_t def);
QString QuotedStr(const QString& s);

// Windows-1252 ("ANSI code page") text files.
QByteArray ToWindows1252(const QString& s);  // unmappable characters become '?'
QString FromWindows1252(const QByteArray& bytes);
// The bytes as UTF-8 into out, which has room for three bytes for each; returns the end of what was written.
char* Windows1252ToUtf8(QByteArrayView bytes, char* out);

// A new random (version 4) GUID as 38 characters: upper-case hex grouped 8-4-4-4-12 in braces.
QString NewGuidString();
// The same without the braces: 36 characters.
QString NewBareGuidString();

// A number is true when it is not zero; otherwise "True" or "False" in any letter case.
// StrToBool raises EConvertError "'%s' is not a valid boolean value".
bool TryStrToBool(const QString& s, bool& value);
bool StrToBool(const QString& s);
// Decimal text with the locale's decimal separator, optional sign and exponent; blanks around are allowed, thousand
// separators are not. The forms without settings use the user's locale.
bool TryStrToFloat(const QString& s, double& value);
bool TryStrToFloat(const QString& s, double& value, const TFormatSettings& fs);
double StrToFloat(const QString& s);  // raises EConvertError "'%s' is not a valid floating point value"
// A currency amount in the same number syntax, rounded to four decimals.
bool TryStrToCurr(const QString& s, Currency& value, const TFormatSettings& fs);
// The general format: up to 15 significant digits, no trailing zeros, the locale's separator, scientific below
// 0.0001 or beyond 15 integer digits: "12.5", "0.1", "1E-5", "1.5E20".
QString FloatToStr(double value);
QString FloatToStr(double value, const TFormatSettings& fs);
