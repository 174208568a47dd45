/*
 * Calls a few libcrypto functions through pointers looked up by name at run time. Entry takes the
 * pointer's type from the OpenSSL headers, and the callers keep the result in a local static, so a
 * lookup is made once and a null result stays for the rest of the run. The byte comparison needs
 * no library.
 */
#include "platform/system/CryptoLibrary.h"
#include "platform/system/LateLibrary.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/opensslv.h>
#include <openssl/rand.h>

static_assert(OPENSSL_VERSION_MAJOR == 3, "the library name below is OpenSSL 3's");

namespace {
// The library whose headers this program is built with.
constexpr char kLibraryName[] = "libcrypto.so.3";

template <class F> F Entry(const char* name)
{
    return LateLibrary<kLibraryName>().Entry<F>(name);
}
} // namespace

QString CryptoLibraryName()
{
    return QLatin1String(kLibraryName);
}

bool DerivePbkdf2Sha256(const QByteArray& secret, const QByteArray& salt, int iterations, QByteArray& key)
{
    static const auto derive = Entry<decltype(&PKCS5_PBKDF2_HMAC)>("PKCS5_PBKDF2_HMAC");
    static const auto sha256 = Entry<decltype(&EVP_sha256)>("EVP_sha256");
    if (!derive || !sha256 || key.isEmpty())
        return false;
    // Derived into a buffer of its own, so a refusal leaves key as it was. The caller sizes key
    // beforehand: 32 bytes in give 32 derived bytes.
    QByteArray out(key.size(), '\0');
    if (derive(secret.constData(), int(secret.size()), reinterpret_cast<const unsigned char*>(salt.constData()),
               int(salt.size()), iterations, sha256(), int(out.size()), reinterpret_cast<unsigned char*>(out.data())) != 1)
        return false;
    key = out;
    return true;
}

bool FillRandomBytes(QByteArray& bytes)
{
    static const auto random = Entry<decltype(&RAND_bytes)>("RAND_bytes");
    return random && random(reinterpret_cast<unsigned char*>(bytes.data()), int(bytes.size())) == 1;
}

bool SameBytesInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Every byte is looked at; volatile keeps the compiler from stopping at the first difference.
    volatile unsigned char difference = 0;
    // Differing bits pile up: 0x41 against 0x43 leaves 0x02, which no later byte can clear. Two
    // empty arrays count as equal.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference = difference | (static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]));
    return difference == 0;
}

QString CryptoLibraryVersionText()
{
    static const auto version = Entry<decltype(&OpenSSL_version)>("OpenSSL_version");
    const char* text = version ? version(OPENSSL_VERSION) : nullptr;
    return text ? QString::fromLatin1(text) : QString();
}
