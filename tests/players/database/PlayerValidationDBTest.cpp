/*
 * Checks that validating players against a player database finds them by member ID, fills in what
 * they lack and reports a status for them. A test adds database rows and players, then calls
 * ValidatePlayersAgainstDB on the tournament T and the fixture's connection. The outcome is read
 * from the returned rows, from the player objects, which the call changes in place, and from the
 * transaction at the moment it commits.
 */
#include "players/database/PlayerValidationDB.h"

#include "model/core/Transaction.h"
#include "model/players/Clubs.h"
#include "model/players/Players.h"
#include "platform/rtl/DateTime.h"
#include "platform/system/Edition.h"
#include "tests/players/database/PlayerDatabaseFixture.h"

namespace {

class PlayerValidationDBTest : public PlayerDatabaseTest {
  protected:
    // Finds a player's row by pointer, so players sharing a member ID, such as found and twin,
    // stay apart. A player without a row gives "(missing)", which equals no expected status, so
    // the check fails with a readable text.
    QString StatusOf(const QList<TPlayerValidationRow>& rows, const TPlayer* p)
    {
        for (const TPlayerValidationRow& row : rows)
            if (row.Player == p)
                return row.Status;
        return QStringLiteral("(missing)");
    }
    ScopedClock Clock{QDateTime(QDate(2024, 6, 1), QTime(12, 0))};
};

TEST_F(PlayerValidationDBTest, MemberIDsMatchExactlyAndFoundPlayersAreCompleted)
{
    AddRow({{"memberid", "AB12"},
            {"gender", 2},
            {"dob", double(EncodeDate(1990, 1, 1))},
            {"club", "TC Blue"},
            {"clubid", "B7"}});
    AddRow({{"memberid", "CD34"}, {"gender", 1}, {"club", ""}});
    // Differs from the row's AB12 in case alone, which must be enough for "Not found" and must
    // leave the gender at 0.
    TPlayer* lower = AddPlayer(QStringLiteral("Lower"), 0);
    lower->FMemberID = QStringLiteral("ab12");
    TPlayer* found = AddPlayer(QStringLiteral("Found"), 0);
    found->FMemberID = QStringLiteral("AB12");
    // Shares its ID with found but already has a gender and a birth date, so of the values checked
    // here only the club is new.
    TPlayer* twin = AddPlayer(QStringLiteral("Twin"), gdMen);
    twin->FMemberID = QStringLiteral("AB12");
    twin->FDateOfBirth = EncodeDate(1980, 5, 5);
    TPlayer* clubless = AddPlayer(QStringLiteral("Clubless"), gdMen);
    clubless->FMemberID = QStringLiteral("CD34");
    TClub* own = AddClub(QStringLiteral("Own"));
    clubless->SetClub(own);
    TPlayer* empty = AddPlayer(QStringLiteral("Empty"));
    // Both start at values the checks reject, so a commit that never happens is noticed. The hook
    // reads the list during the commit, while the transaction still holds the players to save.
    int committed = -1;
    TPlayerListType kind = pltValidate;
    T->FOnCommitTransaction = [&] {
        committed = T->Transaction()->PlayerListSave->Count();
        kind = T->Transaction()->PlayerListType;
    };

    ScopedEdition general(0);
    const QList<TPlayerValidationRow> rows = ValidatePlayersAgainstDB(*T, &FModule.ADOConnection2);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(StatusOf(rows, lower), QStringLiteral("Not found"));
    EXPECT_EQ(StatusOf(rows, found), QStringLiteral("Updated"));
    EXPECT_EQ(StatusOf(rows, twin), QStringLiteral("Updated"));
    EXPECT_EQ(StatusOf(rows, empty), QStringLiteral("Empty Member ID"));
    EXPECT_EQ(lower->FGender, 0);
    EXPECT_EQ(found->FGender, gdWomen);
    EXPECT_EQ(found->FDateOfBirth, EncodeDate(1990, 1, 1));
    // Known values stay.
    EXPECT_EQ(twin->FGender, gdMen);
    EXPECT_EQ(twin->FDateOfBirth, EncodeDate(1980, 5, 5));
    // The club is made once and shared; a row without club leaves the player's own.
    ASSERT_NE(found->FClub, nullptr);
    EXPECT_EQ(found->FClub->FName, QStringLiteral("TC Blue"));
    EXPECT_EQ(found->FClub, twin->FClub);
    EXPECT_EQ(clubless->FClub, own);
    // Every player is saved, in one batch of the validation's kind.
    EXPECT_EQ(committed, 5);
    EXPECT_EQ(kind, pltValidateDB);
    EXPECT_FALSE(T->Transaction()->InTransaction());
}

TEST_F(PlayerValidationDBTest, Organisation52TakesTheRankingGroupNumbersByAge)
{
    T->FOrganization = 52;
    AddRow({{"memberid", "J1"},
            {"dtbrgjuak", 111},
            {"dtbrgsen", 999},
            {"numwins", 7},
            {"nummatches", 9},
            {"rankingstatus", "A"},
            {"dtbrlj", true}});
    struct Case {
        int Age;
        int Ranking;
    };
    for (const Case c : {Case{18, 111}, Case{25, 5}, Case{35, 999}}) {
        T->Players->Clear();
        TPlayer* p = AddPlayer(QStringLiteral("Junior"), gdMen);
        p->FMemberID = QStringLiteral("J1");
        // Age 18 gives 1 January 2005, so the player is 19 on the fixed day and takes 111 from
        // dtbrgjuak. Age 25 gives 1998, and the 5 set below stays. Age 35 gives 1988, and 999 is
        // taken from dtbrgsen.
        p->FDateOfBirth = EncodeDate(2024 - c.Age - 1, 1, 1);
        p->FRanking1 = p->FRanking2 = 5;
        ValidatePlayersAgainstDB(*T, &FModule.ADOConnection2);
        EXPECT_EQ(p->FRanking1, c.Ranking) << c.Age;
        EXPECT_EQ(p->FRanking2, c.Ranking) << c.Age;
        EXPECT_EQ(p->FNumWins, 7);
        EXPECT_EQ(p->FNumMatches, 9);
        EXPECT_EQ(p->FRankingStatus, QStringLiteral("A"));
        EXPECT_TRUE(p->FDTBRLJ);
    }
}

} // namespace
