#include "federation/OrvaneSEPA.h"
#include "platform/rtl/SysUtils.h"

#include <gtest/gtest.h>

TEST(IsValidIBAN, ChecksTheWholeNumberAfterTheCheckDigits)
{
    struct Case {
        const char* Text;
        bool Valid;
    };
    const Case cases[] = {
        {"NL91ABNA0417164300", true},           // 18 characters
        {"NL91ABNA0417164301", false},          // one digit changed
        {"nl91ABNA0417164300", false},          // lower-case country
        {"FR1420041010050500013M02606", true},  // 27 characters, a letter inside
        {"FR1420041010050500013M02607", false}, // the last character takes part
        {"NL91ABNA041716", false},              // 15 characters or fewer
        {"NL91ABNA04171 4300", false},          // a blank cannot be read
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidIBAN(QString::fromLatin1(c.Text)), c.Valid) << c.Text;
}

TEST(TestModulo97, LettersCountAsTwoDigitsAndOtherCharactersRaise)
{
    EXPECT_EQ(TestModulo97(QStringLiteral("97")), 0);
    EXPECT_EQ(TestModulo97(QStringLiteral("100")), 3);
    EXPECT_EQ(TestModulo97(QStringLiteral("A")), 10);  // "10"
    EXPECT_EQ(TestModulo97(QStringLiteral("Z9")), 68); // 359 mod 97
    try {
        TestModulo97(QStringLiteral("12a"));
        ADD_FAILURE() << "no error for a lower-case letter";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TestModulo97(12a): invalid data"));
    }
}
