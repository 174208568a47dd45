// The staging rows of the imports: the gender number, the look-up by member id and the names written
// family name first.
#include "exchange/imports/ImportPlayer.h"
#include "model/OrvaneTournament.h"

#include <gtest/gtest.h>

// Fills staging rows in memory and checks what they give back: a gender number, a look-up by
// member id and the flag for names written family name first.
TEST(ImportPlayer, GenderIDFromTheFirstLetter)
{
    const struct {
        const char* Gender;
        int ID;
    } cases[] = {{"M", 1}, {"male", 1}, {"F", 2}, {"f", 2}, {"V", 0}, {"W", 0}, {"X", 0}, {"", 0}, {" M", 0}};
    TImportPlayer row;
    for (const auto& c : cases) {
        row.Gender = QString::fromLatin1(c.Gender);
        // The number is worked out at each call, so one row can serve all cases. The letter must
        // come first: " M" gives 0.
        EXPECT_EQ(row.GenderID(), c.ID) << c.Gender;
    }
}

TEST(ImportPlayer, FindMemberIDIgnoresCaseButNotBlanks)
{
    TImportPlayers rows;
    rows.Add()->MemberID = "";
    TImportPlayer* first = rows.Add();
    first->MemberID = "AB12";
    rows.Add()->MemberID = "ab12"; // the same id again: the first added is found
    EXPECT_EQ(rows.FindMemberID("ab12"), first);
    EXPECT_EQ(rows.FindMemberID(" ab12"), nullptr);
    EXPECT_EQ(rows.FindMemberID("   "), nullptr) << "a blank id finds no row, not even one with an empty id";
    EXPECT_EQ(rows.FindMemberID(""), nullptr);
    EXPECT_EQ(rows.FindMemberID("AB1"), nullptr);

    TImportRankings rankings;
    rankings.Add()->MemberID = "x9";
    TImportRanking* r = rankings.Add();
    r->MemberID = "Y7";
    EXPECT_EQ(rankings.FindMemberID("y7"), r);
    EXPECT_EQ(rankings.FindMemberID("\t"), nullptr);
}

TEST(ImportPlayer, AsianNamesFollowTheOrganisationAtCreation)
{
    TTournament tournament;
    TImportPlayers rows;
    // The flag is set when Add makes the row, so the later change to 1 does not reach the first
    // row. The rows are not handed the tournament, but take its organisation all the same.
    tournament.FOrganization = TImportPlayer::AsianNameOrganization;
    TImportPlayer* asian = rows.Add();
    tournament.FOrganization = 1;
    TImportPlayer* other = rows.Add();
    EXPECT_TRUE(asian->HasAsianName);
    EXPECT_FALSE(other->HasAsianName);
}

TEST(ImportPlayer, DefaultColumnNamesInTheirOrder)
{
    const QStringList& names = ImportColumnNames();
    // The count, both ends and two neighbours are checked, so a name added or dropped shows up.
    ASSERT_EQ(names.size(), 56);
    EXPECT_EQ(names.first(), "Member ID");
    EXPECT_EQ(names[20], "DOB");
    EXPECT_EQ(names[21], "Date of Birth");
    EXPECT_EQ(names.last(), "Para Status");
}
