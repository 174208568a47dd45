#pragma once
// The few cryptographic routines the program needs (the password check of protected files, the version the
// system information reports), from OpenSSL's libcrypto, opened on first use: the library binds about a
// hundred pages of its own at load, a good part of the start, for a routine most starts never call.
#include <QByteArray>
#include <QString>

// The library's file name, for the messages of a failed load.
QString CryptoLibraryName();

// PBKDF2 with HMAC-SHA-256 over the secret and salt, filling key (its size is the length wanted); false,
// the key untouched, when the library cannot be loaded or refuses.
bool DerivePbkdf2Sha256(const QByteArray& secret, const QByteArray& salt, int iterations, QByteArray& key);

// Fills bytes from the library's random generator; false when the library cannot be loaded or has no
// entropy to give.
bool FillRandomBytes(QByteArray& bytes);

// Whether the two are equal, in a time that does not depend on where they differ (a password's verifier).
bool SameBytesInConstantTime(const QByteArray& a, const QByteArray& b);

// "OpenSSL 3.0.x 1 Nov 2022"; empty when the library cannot be loaded.
QString CryptoLibraryVersionText();
