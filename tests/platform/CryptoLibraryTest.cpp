// libcrypto is opened on the first call that needs it: the key derivation gives the published results, the
// random bytes come, the comparison looks at every byte, and the version is the library's.
#include "platform/system/CryptoLibrary.h"

#include <gtest/gtest.h>

TEST(CryptoLibraryTest, KeyDerivationGivesThePublishedResults)
{
    // PBKDF2-HMAC-SHA-256 test vectors (RFC 7914, and the widely used c = 4096 one of the same family).
    const struct {
        const char* Password;
        const char* Salt;
        int Iterations;
        int Length;
        const char* Hex;
    } cases[] = {
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"password", "salt", 4096, 32, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"},
    };
    for (const auto& c : cases) {
        QByteArray key(c.Length, '\0');
        ASSERT_TRUE(DerivePbkdf2Sha256(c.Password, c.Salt, c.Iterations, key)) << c.Password;
        EXPECT_EQ(key.toHex(), QByteArray(c.Hex)) << c.Password;
    }
    // No length asked for is refused, not answered with an empty key.
    QByteArray none;
    EXPECT_FALSE(DerivePbkdf2Sha256("password", "salt", 1, none));
}

TEST(CryptoLibraryTest, RandomBytesComparisonAndVersion)
{
    QByteArray first(16, '\0');
    QByteArray second(16, '\0');
    ASSERT_TRUE(FillRandomBytes(first));
    ASSERT_TRUE(FillRandomBytes(second));
    EXPECT_NE(first, QByteArray(16, '\0'));
    EXPECT_NE(first, second);

    const struct {
        QByteArray A;
        QByteArray B;
        bool Same;
    } comparisons[] = {
        {"verifier", "verifier", true}, {"verifier", "verifiex", false}, {"xerifier", "verifier", false},
        {"verifier", "verifie", false}, {"", "", true},                  {QByteArray("a\0b", 3), QByteArray("a\0c", 3), false},
    };
    for (const auto& c : comparisons)
        EXPECT_EQ(SameBytesInConstantTime(c.A, c.B), c.Same) << c.A.toHex().constData() << " " << c.B.toHex().constData();

    EXPECT_TRUE(CryptoLibraryVersionText().startsWith(QLatin1String("OpenSSL 3."))) << CryptoLibraryVersionText().toStdString();
}
