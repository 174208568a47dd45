// The player update from the federation master list, on a copy of the empty player database the build makes.
#include "federation/MasterListUpdate.h"

#include "database/Datamod.h"
#include "model/OrvaneTournament.h"
#include "platform/db/Command.h"
#include "platform/system/Edition.h"
#include "tests/support/BuildPaths.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

// Runs the update and the loaders against a real database file, one fresh copy per test, and
// checks which fields of a player change. SetUp opens the copy and points the global DM at it,
// since the functions under test receive just a player or nothing at all; TearDown takes that
// pointer away again. Tests insert list rows with plain SQL, choose an edition, set a member ID or
// federation ID on a new player and call the function. The save hooks stand in for storage by
// handing out IDs and counting saved rankings.
class MasterListUpdateTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        T = std::make_unique<TTournament>();
        ASSERT_TRUE(FDir.isValid());
        const QString file = FDir.filePath(QStringLiteral("zj.pd"));
        // Working on a copy keeps the generated database empty for the other tests.
        ASSERT_TRUE(QFile::copy(build_paths::GeneratedDataDir() + QStringLiteral("/zj.pd"), file));
        // A copied file takes over the permissions of its source, so write access is granted here
        // before the inserts need it.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        FModule.ADOConnection2.Open(file, DatabasePassword());
        DM = &FModule;
        // Mimics a first save: a player without an ID gets the next number, and one that has an ID
        // keeps it when saved again.
        T->FOnSavePlayer = [this](TPlayer* p) {
            if (p->ID() == 0)
                p->SetID(++FLastID);
        };
        T->FOnSaveRankingEntry = [this](TRankingEntry*) { ++FRankingSaves; };
        NL = T->Countries->Add();
        // The list rows name the country as NL, so it is found by its ISO code and not by the code
        // NED.
        NL->FCode = QStringLiteral("NED");
        NL->FISOCode = QStringLiteral("NL");
    }
    void TearDown() override
    {
        // The global pointer is cleared before the connection closes, so nothing can reach the
        // module through it once this fixture is gone.
        DM = nullptr;
        FModule.ADOConnection2.Close();
    }
    void Execute(const QString& sql) { FModule.ADOConnection2.Execute(sql); }
    TPlayer* AddPlayer()
    {
        TPlayer* p = T->Players->Add();
        p->FPlayerType = pkPerson;
        return p;
    }

    std::unique_ptr<TTournament> T;
    // Members are destroyed in reverse order, so the database module below goes before the folder
    // that holds its file.
    QTemporaryDir FDir;
    TDM FModule;
    TCountry* NL = nullptr;
    // The last ID handed out; the first player saved gets 1.
    int FLastID = 0;
    int FRankingSaves = 0;
};

TEST_F(MasterListUpdateTest, APlayerIsFoundByMemberIDOrByAUniqueFederationIDAndElseLeftAlone)
{
    ScopedEdition edition(6);
    // The double quote in the member ID and the lower-case name are deliberate: the ID must come
    // through the lookup unchanged.
    Execute(QStringLiteral("insert into players (memberid, playerid, name, firstname, country, historicfines, "
                           "suspended, membershipcompleted) values ('M\"1', 'P1', 'jansen', 'jan', 'NL', 7.5, 1, 1)"));
    Execute(QStringLiteral("insert into players (memberid, playerid, name) values ('M2', 'TWICE', 'a')"));
    // Two rows now share one federation ID, so it no longer identifies a person.
    Execute(QStringLiteral("insert into players (memberid, playerid, name) values ('M3', 'TWICE', 'b')"));

    // This player has neither ID, so there is nothing to look up and his name must stay.
    TPlayer* nobody = AddPlayer();
    nobody->FName = QStringLiteral("Keep");
    UpdatePlayerFromMasterList(nobody);
    EXPECT_EQ(nobody->FName, QStringLiteral("Keep"));
    EXPECT_FALSE(nobody->FValidated);

    TPlayer* twice = AddPlayer();
    twice->FForeignID = QStringLiteral("TWICE");
    UpdatePlayerFromMasterList(twice);
    EXPECT_TRUE(twice->FMemberID.isEmpty());
    EXPECT_FALSE(twice->FValidated);

    TPlayer* byForeign = AddPlayer();
    byForeign->FForeignID = QStringLiteral("P1");
    UpdatePlayerFromMasterList(byForeign);
    // Found by federation ID, the player also receives the member ID from the row.
    EXPECT_EQ(byForeign->FMemberID, QStringLiteral("M\"1"));
    // Compared in upper case, so the test does not depend on how the update capitalises names.
    EXPECT_EQ(byForeign->FName.toUpper(), QStringLiteral("JANSEN"));
    EXPECT_EQ(byForeign->FCountry, NL);
    EXPECT_EQ(byForeign->FHistoricFines, Currency::FromDouble(7.5));
    EXPECT_TRUE(byForeign->FSuspended);
    EXPECT_TRUE(byForeign->FMemberShipCompleted);
    EXPECT_TRUE(byForeign->FValidated);
}

TEST_F(MasterListUpdateTest, TheBeachEditionLeavesTheCountryAndTheProfessionalEditionTakesItsRankings)
{
    Execute(QStringLiteral("insert into players (memberid, name, country, ranking1, proranking2, rankingcountry, "
                           "nationalranking) values ('B1', 'Zand', 'NL', 12, 34, 'NL', 5)"));
    // A country that differs from the list's NL, so an update that touched it would show.
    TCountry* other = T->Countries->Add();
    other->FISOCode = QStringLiteral("BE");
    {
        ScopedEdition edition(8);
        TPlayer* p = AddPlayer();
        p->FMemberID = QStringLiteral("B1");
        p->FCountry = other;
        UpdatePlayerFromMasterList(p);
        EXPECT_EQ(p->FCountry, other);
        EXPECT_TRUE(p->FValidated);
        // The row has a ranking of 12, which edition 8 must not take over although it does
        // validate the player.
        EXPECT_EQ(p->FRanking1, 0);
    }
    {
        ScopedEdition edition(1);
        TPlayer* p = AddPlayer();
        // Written in lower case on purpose: the member ID is found whatever its case.
        p->FMemberID = QStringLiteral("b1");
        UpdatePlayerFromMasterList(p);
        EXPECT_EQ(p->FCountry, NL);
        EXPECT_EQ(p->FRanking1, 12);
        // The list's first ranking goes to two fields, the general one and the singles one.
        EXPECT_EQ(p->FRankingSi7Day, 12);
        EXPECT_EQ(p->FProRankingDo7Day, 34);
        EXPECT_EQ(p->FRankingCountry, NL);
        EXPECT_EQ(p->FNationalRanking, 5);
    }
}

TEST_F(MasterListUpdateTest, RankingsOfKnownCategoriesAreCopiedOncePerCategoryAndTheRatingIsLoaded)
{
    TRankingCategory* known = T->RankingCategories->Add();
    known->FName = QStringLiteral("MS 45");
    // The first list differs from the known category in case alone and must match it. The second
    // has no counterpart in the tournament.
    Execute(QStringLiteral("insert into rankingcategory (id, name) values (1, 'ms 45'), (2, 'Unknown')"));
    // The doubled apostrophe is SQL escaping, so the stored ID is P'1. The loaders must escape it
    // likewise in their own queries.
    Execute(QStringLiteral("insert into rankingentry (rankingcategory, playerid, rank, points) values "
                           "(1, 'P''1', 3, 120.5), (2, 'P''1', 9, 1)"));
    Execute(QStringLiteral("insert into playerqvr (playerid, singlespoints, doublespoints) values ('P''1', 4.5, 6)"));
    TPlayer* p = AddPlayer();
    p->FForeignID = QStringLiteral("P'1");
    // Loading twice must update the same entry and not add a second one.
    for (int run = 0; run < 2; ++run)
        LoadPlayerRankingsFromPlayerDB(p);
    EXPECT_NE(p->ID(), 0); // saved before the entries name him
    ASSERT_EQ(p->FRankingEntries->Count(), 1);
    EXPECT_EQ(p->FRankingEntries->GetRankingEntry(0)->FRankingCategory, known);
    EXPECT_EQ(p->FRankingEntries->GetRankingEntry(0)->FRank, 3);
    EXPECT_DOUBLE_EQ(p->FRankingEntries->GetRankingEntry(0)->FPoints, 120.5);
    // One save per run for the known category; the entry of the unknown list is not saved.
    EXPECT_EQ(FRankingSaves, 2);

    LoadPlayerRatingFromPlayerDB(p);
    ASSERT_TRUE(p->FTPlayerQVR);
    EXPECT_DOUBLE_EQ(p->FTPlayerQVR->FQVRSinglesPoints, 4.5);
    EXPECT_DOUBLE_EQ(p->FTPlayerQVR->FQVRDoublesPoints, 6);
}

// The federation's juniors' list "BS 18" is the beach edition's own category "BS18", known by whom it ranks; a
// list of a kind the tournament has no category for loads into nobody and is named as left out.
TEST_F(MasterListUpdateTest, AListIsKnownByItsNameOrByWhomItRanksAndAnUnknownOneIsNamed)
{
    ScopedEdition beach(8);
    // Called after the edition is set, because the categories wanted here are those of the beach
    // edition.
    InitRankingCategories();
    TRankingCategory* boys = T->RankingCategories->ItemByName(QStringLiteral("BS18"));
    ASSERT_NE(boys, nullptr);
    // The name BS 18 has a blank that the category BS18 lacks, so the match has to come from
    // gender, game type and the upper age of 18.
    Execute(QStringLiteral("insert into rankingcategory (id, name, gender, gametype, minage, maxage) values "
                           "(1, 'BS 18', 4, 1, 0, 18), (2, 'XD', 3, 2, 0, 0), (3, 'MS', 1, 1, 0, 0), "
                           "(4, 'WS', 2, 1, 0, 0)"));
    // The mixed list has an entry but no category to go to, which leaves two of the three entries
    // to load. The women's list gets no entry at all.
    Execute(QStringLiteral("insert into rankingentry (rankingcategory, playerid, rank, points) values "
                           "(1, 'B1', 2, 50), (2, 'B1', 7, 10), (3, 'B1', 4, 20)"));
    TPlayer* p = AddPlayer();
    p->FForeignID = QStringLiteral("B1");
    LoadPlayerRankingsFromPlayerDB(p);
    ASSERT_EQ(p->FRankingEntries->Count(), 2);
    EXPECT_EQ(p->FRankingEntries->RankingCategoryRank(boys), 2);
    EXPECT_EQ(p->FRankingEntries->RankingCategoryRank(T->RankingCategories->ItemByName(QStringLiteral("MS"))), 4);
    // The women's list ranks nobody: only the mixed one is left out.
    EXPECT_EQ(RankingListsWithoutCategory(), QStringList{QStringLiteral("XD")});
}

TEST_F(MasterListUpdateTest, AJuniorUnknownByMemberIDIsMatchedOnlyInTheJuniorsEdition)
{
    Execute(QStringLiteral("insert into players (memberid, playerid, name, firstname, qvf18ranking) values "
                           "('J1', 'PJ1', 'Brien', 'Sean', 17)"));
    QList<TPlayer*> asked;
    TMasterListMatch answer{QStringLiteral("J1"), QStringLiteral("PJ1")};
    // The matcher replaces the one in use and returns it for restoring later. It records whom it
    // is asked about and gives back whatever answer holds at that moment, so the loop can change
    // the reply between cases.
    const TJuniorMatcher saved = SetJuniorMatcher([&](TPlayer* p) {
        asked << p;
        return answer;
    });
    // Edition 2 asks and updates if someone is chosen, or asks and leaves the player alone if not.
    // Edition 6 must not ask even though an answer is ready.
    const struct {
        int Edition;
        bool Chosen;
        bool Asked;
        bool Updated;
    } cases[] = {{2, true, true, true}, {2, false, true, false}, {6, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Edition);
        ScopedEdition edition(c.Edition);
        asked.clear();
        // An empty match stands for nobody chosen.
        answer = c.Chosen ? TMasterListMatch{QStringLiteral("J1"), QStringLiteral("PJ1")} : TMasterListMatch{};
        TPlayer* p = AddPlayer();
        p->FMemberID = QStringLiteral("UNKNOWN");
        p->FName = QStringLiteral("Keep");
        UpdatePlayerFromMasterList(p);
        EXPECT_EQ(asked, c.Asked ? QList<TPlayer*>{p} : QList<TPlayer*>{});
        EXPECT_EQ(p->FValidated, c.Updated);
        EXPECT_EQ(p->FMemberID, c.Updated ? QStringLiteral("J1") : QStringLiteral("UNKNOWN"));
        // A match brings both IDs, and the junior ranking of 17 shows that the row itself was then
        // read.
        EXPECT_EQ(p->FForeignID, c.Updated ? QStringLiteral("PJ1") : QString());
        EXPECT_EQ(p->FSeedRankingJunior, c.Updated ? 17 : 0);
    }
    // A known member id needs no matching.
    {
        ScopedEdition edition(2);
        asked.clear();
        TPlayer* p = AddPlayer();
        p->FMemberID = QStringLiteral("J1");
        UpdatePlayerFromMasterList(p);
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_TRUE(p->FValidated);
    }
    // The lambda refers to local variables of this test, so it must not stay installed after the
    // test returns.
    SetJuniorMatcher(saved);
}

TEST_F(MasterListUpdateTest, APlayerWithoutFederationIDLoadsNoRatingAndNoRankings)
{
    // The import writes members without public player id; their empty id must not reach other players.
    TRankingCategory* known = T->RankingCategories->Add();
    known->FName = QStringLiteral("MS 45");
    Execute(QStringLiteral("insert into rankingcategory (id, name) values (1, 'MS 45')"));
    // This row and the next are stored under an empty ID, so a lookup with an empty ID would find
    // them and give the player somebody else's figures.
    Execute(QStringLiteral("insert into rankingentry (rankingcategory, playerid, rank, points) values (1, '', 3, 1)"));
    Execute(QStringLiteral("insert into playerqvr (playerid, singlespoints, doublespoints) values ('', 4.5, 6)"));
    // An ID of blanks alone must be treated like an empty one.
    for (const char* id : {"", "  "}) {
        TPlayer* p = AddPlayer();
        p->FForeignID = QLatin1String(id);
        LoadPlayerRatingFromPlayerDB(p);
        LoadPlayerRankingsFromPlayerDB(p);
        // A rating object may exist or not, as long as it holds no points.
        EXPECT_EQ(p->FTPlayerQVR ? p->FTPlayerQVR->FQVRSinglesPoints : 0.0, 0.0) << '"' << id << '"';
        EXPECT_EQ(p->FRankingEntries->Count(), 0) << '"' << id << '"';
    }
}

// The online entries refresh their entrants from the list (edition 5, and organisations 83, 102 and 126 in the
// general edition); the list the online service sends carries no contact data, so empty columns are the rule.
TEST_F(MasterListUpdateTest, ContactDataTheListDoesNotHaveIsKeptAndWhatItHasIsTaken)
{
    // The four rows cover columns left unset, columns that are empty or hold blanks, full data,
    // and an e-mail address alone.
    Execute(QStringLiteral("insert into players (memberid, name) values ('BARE', 'Bare')"));
    Execute(QStringLiteral("insert into players (memberid, name, phonehome, mobile, email) values "
                           "('BLANK', 'Blank', '', '  ', '')"));
    Execute(QStringLiteral("insert into players (memberid, name, phonehome, mobile, email) values "
                           "('FULL', 'Full', '010-1234', '06-55555', 'anna@list.example')"));
    Execute(QStringLiteral("insert into players (memberid, name, email) values ('MAIL', 'Mail', 'anna@list.example')"));
    // Each field is decided by itself: for MAIL the address comes from the list while phone and
    // mobile keep the player's own values. Blanks count as no data, so BLANK changes nothing.
    const struct {
        const char* MemberID;
        const char* Phone;
        const char* Mobile;
        const char* Email;
    } cases[] = {
        {"BARE", "030-999", "06-12345678", "anna@example.org"},
        {"BLANK", "030-999", "06-12345678", "anna@example.org"},
        {"FULL", "010-1234", "06-55555", "anna@list.example"},
        {"MAIL", "030-999", "06-12345678", "anna@list.example"},
    };
    for (const int edition : {5, 0}) {
        ScopedEdition scoped(edition);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.MemberID) + " in edition " + std::to_string(edition));
            // A new player for each case, so contact data taken over in one pass cannot hide a
            // fault in the next.
            TPlayer* p = AddPlayer();
            p->FMemberID = QLatin1String(c.MemberID);
            p->FPhone = QStringLiteral("030-999");
            p->FMobile = QStringLiteral("06-12345678");
            p->FEmail = QStringLiteral("anna@example.org");
            UpdatePlayerFromMasterList(p);
            EXPECT_TRUE(p->FValidated);
            EXPECT_EQ(p->FPhone, QLatin1String(c.Phone));
            EXPECT_EQ(p->FMobile, QLatin1String(c.Mobile));
            EXPECT_EQ(p->FEmail, QLatin1String(c.Email));
        }
    }
}
