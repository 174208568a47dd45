#pragma once
// The account checks of the bank files: an IBAN is tested by its ISO 7064 mod 97-10 check digits.
#include <QString>

// The remainder modulo 97 of the number the text spells, each letter standing for the two digits 10
// ("A") to 35 ("Z"). Raises EConvertError "TestModulo97(%s): invalid data" for any other character
// (lower-case letters and blanks included).
int TestModulo97(const QString& text);
// Longer than 15 characters, two capital letters in front, and the check digits hold over the whole
// number (characters 5 to the end, then the country, then the check digits).
bool IsValidIBAN(const QString& iban);
