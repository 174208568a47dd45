/*
 * Runs IsValidMemberID over a table of organisation, number and expected verdict, so another edge
 * case needs only another row. Valid numbers sit beside near misses that differ by one digit, the
 * length, the prefix or a letter.
 */
#include "model/core/Organizations.h"

#include <gtest/gtest.h>

TEST(MemberIdTest, EachOrganisationsRule)
{
    struct Case {
        int organization;
        const char* memberID;
        bool valid;
    };
    // 121 divides by 11 and 120 does not, which separates the first two rows. The leading zeros of
    // 00012345 count as digits. Organisation 5 in the last row accepts even a text without digits.
    const Case cases[] = {
        // Digits weighted 1, 2, 3 ... from the last: 12345678 sums to 120, 12345679 to 121.
        {KOrganizationKNLTB, "12345679", true},
        {KOrganizationKNLTB, "12345678", false},
        {KOrganizationKNLTB, "01234567", false},
        {KOrganizationKNLTB, "123456790", false},
        {KOrganizationKNLTB, "abc", false},
        {KOrganizationKNLTBRule1, "12345679", true},
        {KOrganizationKNLTBRule21, "12345678", false},
        // 1 5 3 1 5 6 7 2 (every second digit x 7, digital root) sum to 30, root 3.
        {KOrganizationLTA, "123456783", true},
        {KOrganizationLTA, "123456784", false},
        {KOrganizationLTA, "12345678", false},
        {KOrganizationLTA, "0", false},
        {KOrganizationTennisAustralia, "61123456789", true},
        {KOrganizationTennisAustralia, "66123456789", true},
        {KOrganizationTennisAustralia, "62123456789", false},
        {KOrganizationTennisAustralia, "6112345678", false},
        {KOrganizationEightDigits, "00012345", true},
        {KOrganizationEightDigits, "1234567a", false},
        {KOrganizationEightDigits, "1234567", false},
        {5, "anything", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValidMemberID(QString::fromLatin1(c.memberID), c.organization), c.valid)
            << c.organization << " " << c.memberID;
}
